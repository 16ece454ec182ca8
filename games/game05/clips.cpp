// Game 5's scene clips: one pattern row per clip, registered with its layout.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game05/game05.hpp"
#include "games/game05/layout.hpp"

namespace game05 {

using namespace framework::patterns;
using framework::frames;
using framework::Stop;

namespace {

struct Pickup {
    const char* symbol;
    int item;
};

const Pickup kPickups[] = {
    {"g5.swordPickup", 19}, {"g5.dollarPickup", 20}, {"g5.glassPickup", 16}, {"g5.boxPickup", 11}};

// A click clip: it opens at once on a click on itself and rests at "end", its last frame.
struct Click {
    const char* symbol;
    const char* opened;
    int item;  // 0: gives nothing
    std::map<int, std::string> sounds;
    int end;
    bool unlocksAtEnd;
};

const Click kClicks[] = {
    {"g5.coin1", "Ahit1", 1, {{2, "cboard"}}, 16, true},
    {"g5.coin2", "Ahit2", 2, {{2, "cboard"}}, 15, true},
    {"g5.coin3", "Bhit4", 3, {}, 18, true},
    {"g5.cluePaper", "Ahit3", 9, {{2, "cboard"}}, 17, true},
    {"g5.chain1", "Ahit7", 12, {{5, "cboard"}}, 14, true},
    {"g5.matchbox", "Ahit8", 14, {{2, "cboard"}}, 19, true},
    {"g5.matchstick", "Bhit3", 27, {}, 36, true},
    {"g5.iron", "Ahit9", 17, {}, 2, true},
    {"g5.liquid", "Ahit10", 18, {{2, "draw"}}, 19, true},
    {"g5.ball1", "Dhit8", 23, {}, 15, false},
    {"g5.ball2", "Ahit13", 24, {}, 15, false},
    {"g5.ball3", "Bhit1", 25, {}, 15, false},
    {"g5.ball4", "Bhit2", 26, {}, 15, false},
    {"g5.drawer", "Ahit11", 0, {}, 11, true},
};

// A drop target restored to its last frame by the flag of its rule.
struct Target5 {
    const char* symbol;
    const char* trigger;
    std::map<int, std::string> sounds;
    int end;
    int item;  // reveals only
};

const Target5 kReveals[] = {
    {"g5.candleHolder", "i27_Hit", {}, 21, 15},
    {"g5.ironTarget", "i17_Hit", {{2, "slide"}}, 21, 7},
    {"g5.boxContent", "i10_Hit", {{29, "cboard"}}, 34, 22},
};

const int kBirdLockOn[] = {2, 5, 8, 11, 15, 19, 23, 27, 31, 35, 40, 44, 48, 53, 58, 62, 72, 77, 82, 87, 90};

struct Dials {
    const char* symbol;
    const char* dial;
    int end;
};

// The art of the rows of dialPuzzles(), in the same order.
const Dials kDials[] = {{"g5.leverLock", "g5.lever", 15},
                        {"g5.coin5Dials", "g5.dial", 19},
                        {"g5.coin4Dials", "g5.dial", 20},
                        {"g5.coin6Dials", "g5.dial", 20}};

}  // namespace

std::map<std::string, Reward> offers() {
    std::map<std::string, Reward> out;
    for (const auto& c : kClicks) out[c.symbol] = framework::pickup(c.item, takenFlag(c.item), "mc");
    for (const auto& t : kReveals) out[t.symbol] = framework::pickup(t.item, takenFlag(t.item), "mc");
    return out;
}

std::vector<DialPuzzleRow> dialPuzzles() {
    // What varies from lock to lock; the rest is the same for all four.
    struct Dials {
        std::vector<int> answer;
        const char* needs;
        const char* solved;
        std::vector<int> removes;
        const char* sound;  // at frame 2
        int end;            // the unlock frame
        int item;           // 0: offers nothing
    };
    const Dials dials[] = {
        {{1, 2, 1, 2}, "Chit2", "puzzlesolved2", {}, "slide", 15, 0},
        {{4, 3, 1, 2}, "puzzlesolved2", "puzzlesolved3", {}, "cboard", 19, 5},
        {{4, 3, 2, 1}, "Ahit11", "puzzlesolved1", {9}, "cboard", 20, 4},
        {{4, 3, 2, 1}, "i16_Hit", "puzzlesolved4", {15}, "slide", 20, 6},
    };
    std::vector<DialPuzzleRow> rows;
    for (const Dials& d : dials)
        rows.push_back({.dials = 4,
                        .answer = d.answer,
                        .needs = d.needs,
                        .clickSound = "click",
                        .solvedFlag = d.solved,
                        .removes = d.removes,
                        .delayMs = 300,
                        .restoreTo = Target::label("end"),
                        .f1Unlock = true,
                        .timeline = frames().unlockAt(d.end).sound(2, d.sound),
                        .reward = framework::pickup(d.item, takenFlag(d.item), "mc")});
    return rows;
}

SequenceLockRow sequenceLock() {
    SequenceLockRow r;
    r.buttons = 8;
    r.letter = "n";
    r.token = SequenceLockRow::Token::Name;
    r.answer = "n2n3n5n8";
    r.wiredIf = "i18_Hit";
    r.pressSound = "click";
    r.onWrong = SequenceLockRow::OnWrong::Disable;
    r.solvedFlag = "Dhit4";
    r.removes = {19};
    r.solveDelayMs = 0;
    r.restoreTo = Target::label("end");
    r.f1Unlock = true;
    r.timeline = frames().unlockAt(21).sound(2, "draw");
    r.reward = framework::pickup(8, takenFlag(8), "mc");
    return r;
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    art::definePlainSymbols(lib);

    for (const auto& p : kPickups) {
        PickupRow r;
        r.pickup = {"self", p.item, takenFlag(p.item), {}};
        r.f1Unlock = true;
        keep(registerPickup(lib, art::animation(p.symbol, 1, false, false), r));
    }
    {  // The key pickup clip, sharing `key_taken` with the latch container.
        PickupRow r;
        r.pickup = {"mc", 10, "key_taken", {}};
        r.f1Unlock = true;
        keep(registerPickup(lib, art::keyPickup(), r));
    }

    const auto offered = offers();
    for (const auto& c : kClicks) {
        ClickClipRow r;
        r.clickable = "self";
        r.openedFlag = c.opened;
        r.clickSound = "click";
        r.opens = Goto::playFrom(2);
        r.openDelayMs = 0;
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = c.unlocksAtEnd ? frames().unlockAt(c.end).sounds(c.sounds)
                                    : frames().neverUnlocks().sounds(c.sounds);
        r.reward = offered.at(c.symbol);
        keep(registerClickClip(lib, art::animation(c.symbol, c.end, true, c.item > 0), r));
    }

    for (const auto& t : kReveals) {
        RevealRow r;
        r.restoreIf = t.trigger;
        r.f1Unlock = false;
        r.timeline = frames().unlockAt(t.end).sounds(t.sounds);
        r.reward = offered.at(t.symbol);
        keep(registerReveal(lib, art::animation(t.symbol, t.end, false, true), r));
    }
    {  // The chain target of "zoom9", its display twin, and the glass target of "iner6".
        StateRow r;
        r.restoreIf = "i13_Hit";
        r.f1Unlock = false;
        r.timeline = frames().neverUnlocks();
        keep(registerState(lib, art::chainTarget("g5.chainTarget", true), r));
        keep(registerState(lib, art::chainTarget("g5.chainTwin", false), r));
        r.restoreIf = "i16_Hit";
        keep(registerState(lib, art::animation("g5.glassTarget", 18, false, false), r));
    }
    {  // The bottle lock clip: its last frame sends the player to "main1".
        LockClipRow r;
        r.restoreIf = "i21_Hit";
        r.timeline = frames().neverUnlocks();
        r.view = "main1";
        keep(registerLockClip(lib, art::animation("g5.bottleLock", 33, false, false), r));
        defineLayout(lib, art::bottleStand());
    }

    {  // The latches, each opening on its child `oc`, and then asking the container to open.
        const char* latches[][2] = {{"g5.latch1", "Ahit4"}, {"g5.latch2", "Ahit5"}};
        for (const auto& [symbol, flag] : latches) {
            ClickClipRow r;
            r.clickable = "oc";
            r.openedFlag = flag;
            r.clickSound = "click";
            r.opens = Goto::playFrom(2);
            r.openDelayMs = 0;
            r.also = {Effect::call("parent", "fun")};
            r.restoreTo = Target::label("end");
            r.f1Unlock = true;
            r.timeline = frames().unlockAt(2);
            keep(registerClickClip(lib, art::latch(symbol), r));
        }
    }
    {  // The latch container: opens once both latches are open, offering the key at frame 14.
        FirstViewRow r;
        r.start = FirstViewRow::Start::Both;
        r.condition = "Ahit4 & Ahit5";
        r.openedFlag = "Ahit6";
        r.flagAtStart = false;
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.timeline = frames().unlockAt(14).sound(2, "slide");
        r.reward = framework::pickup(10, takenFlag(10), "mc");
        keep(registerFirstView(lib, art::latchContainer("g5.latchContainer", true), r));
        r.timeline = frames().unlockAt(14);  // the twin opens silently
        keep(registerFirstView(lib, art::latchContainer("g5.latchContainerTwin", false), r));
    }

    const auto dials = dialPuzzles();
    for (size_t i = 0; i < dials.size(); ++i)
        keep(registerDialPuzzle(lib, art::dialPuzzle(kDials[i].symbol, kDials[i].dial, kDials[i].end, i > 0),
                                dials[i]));
    keep(registerSequenceLock(lib, art::sequenceLock(), sequenceLock()));

    {  // The ball holder: any ball fills the next step; the fourth step offers chain 2.
        StagedTargetRow r;
        for (const BallStage& b : ballStages())
            r.stops.push_back(Stop::byDrop(*b.restsOn ? Target::label(b.restsOn) : Target::frameNo(1), b.flag)
                                  .locking(false));
        r.stops.push_back(Stop::rest(Target::label("s4")).locking(false));
        r.f1Unlock = false;
        r.timeline = frames().unlockAt(51);
        r.reward = framework::pickup(13, takenFlag(13), "mc");
        keep(registerStagedTarget(lib, art::ballHolder(), r));
    }
    {  // The liquid target: a click opens it to "end", the liquid plays it on from frame 19.
        StagedTargetRow r;
        r.stops = {Stop::byClick(Target::frameNo(1), "Dhit3", "self").sound("click").locking(false),
                   Stop::byDrop(Target::label("end"), "i18_Hit").from(Goto::playFrom(19)).locking(false),
                   Stop::rest(Target::frameNo(75)).locking(false)};
        r.f1Unlock = true;
        r.timeline = frames().lock(19, 75);
        keep(registerStagedTarget(lib, art::liquidTarget(), r));
    }

    {  // The coin panel and its eight slots; the coin rules open it.
        SlotBoardRow b;
        for (int k = 1; k <= 8; ++k) {
            const std::string n = std::to_string(k), symbol = "g5.coinSlot" + n;
            SlotRow s;
            s.positionFlag = "i" + n + "_Hit";
            s.timeline = frames().neverUnlocks();
            keep(registerSlot(lib, art::coinSlot(symbol.c_str()), s));
            b.slots.push_back("a" + n);
            b.positionFlags.push_back(s.positionFlag);
        }
        b.completion = BoardCompletion::Rule;
        b.timeline = frames().unlockAt(13).sound(2, "slide");
        b.reward = framework::pickup(21, takenFlag(21), "mc");
        keep(registerSlotBoard(lib, art::coinPanel(), b));
    }

    {  // "main1" bird: the closing animation, started by the view once the bottle is placed.
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::ViewHook;
        r.trigger = "i21_Hit";
        r.timeline = frames().unlockAt(92);
        r.timeline.lockOn.assign(std::begin(kBirdLockOn), std::end(kBirdLockOn));
        keep(registerExitDoor(lib, art::animation("g5.bird", 92, false, false), r));
    }
    return keep.list;
}

}  // namespace game05
