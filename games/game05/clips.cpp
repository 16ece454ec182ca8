// Game 5's scene clips: one pattern row per clip, registered with its layout.
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game05/game05.hpp"
#include "games/game05/layout.hpp"

namespace game05 {

using namespace framework::patterns;
using framework::ClipRows;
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
                        .solvedFlag = d.solved,
                        .removes = d.removes,
                        .timeline = frames().unlockAt(d.end).sound(2, d.sound),
                        .reward = framework::pickup(d.item, takenFlag(d.item), "mc")});
    return rows;
}

SequenceLockRow sequenceLock() {
    SequenceLockRow r;
    r.buttons = 8;
    r.token = SequenceLockRow::Token::Name;
    r.answer = "n2n3n5n8";
    r.wiredIf = "i18_Hit";
    r.pressSound = "click";
    r.onWrong = SequenceLockRow::OnWrong::Disable;
    r.solvedFlag = "Dhit4";
    r.removes = {19};
    r.solveDelayMs = 0;
    r.timeline = frames().unlockAt(21).sound(2, "draw");
    r.reward = framework::pickup(8, takenFlag(8), "mc");
    return r;
}

namespace {

ClipRows<PickupRow> pickups() {
    ClipRows<PickupRow> out;
    for (const auto& p : kPickups)
        out.push_back({.layout = art::animation(p.symbol, 1, false, false),
                       .row = {.pickup = {.part = "self", .item = p.item, .taken = takenFlag(p.item)}}});
    // The key pickup clip, sharing `key_taken` with the latch container.
    out.push_back(
        {.layout = art::keyPickup(), .row = {.pickup = {.part = "mc", .item = 10, .taken = "key_taken"}}});
    return out;
}

ClipRows<ClickClipRow> clicks() {
    const auto offered = offers();
    ClipRows<ClickClipRow> out;
    for (const auto& c : kClicks)
        out.push_back({.layout = art::animation(c.symbol, c.end, true, c.item > 0),
                       .row = {.openedFlag = c.opened,
                               .timeline = c.unlocksAtEnd ? frames().unlockAt(c.end).sounds(c.sounds)
                                                          : frames().neverUnlocks().sounds(c.sounds),
                               .reward = offered.at(c.symbol)}});
    // The latches, each opening on its child `oc`, and then asking the container to open.
    for (const auto& [symbol, flag] : {std::pair{"g5.latch1", "Ahit4"}, std::pair{"g5.latch2", "Ahit5"}})
        out.push_back({.layout = art::latch(symbol),
                       .row = {.clickable = "oc",
                               .openedFlag = flag,
                               .also = {Effect::call("parent", "fun")},
                               .timeline = frames().unlockAt(2)}});
    return out;
}

ClipRows<RevealRow> reveals() {
    const auto offered = offers();
    ClipRows<RevealRow> out;
    for (const auto& t : kReveals)
        out.push_back({.layout = art::animation(t.symbol, t.end, false, true),
                       .row = {.restoreIf = t.trigger,
                               .timeline = frames().unlockAt(t.end).sounds(t.sounds),
                               .reward = offered.at(t.symbol)}});
    return out;
}

// The chain target of "zoom9", its display twin, and the glass target of "iner6".
ClipRows<StateRow> states() {
    const StateRow chain{.restoreIf = "i13_Hit", .timeline = frames().neverUnlocks()};
    return {
        {.layout = art::chainTarget("g5.chainTarget", true), .row = chain},
        {.layout = art::chainTarget("g5.chainTwin", false), .row = chain},
        {.layout = art::animation("g5.glassTarget", 18, false, false),
         .row = {.restoreIf = "i16_Hit", .timeline = frames().neverUnlocks()}},
    };
}

// The bottle lock clip: its last frame sends the player to "main1".
ClipRows<LockClipRow> lockClips() {
    return {{.layout = art::animation("g5.bottleLock", 33, false, false),
             .row = {.restoreIf = "i21_Hit", .timeline = frames().neverUnlocks(), .view = "main1"}}};
}

// The latch container: opens once both latches are open, offering the key at frame 14; the twin
// opens silently.
ClipRows<FirstViewRow> firstViews() {
    const FirstViewRow container{.start = FirstViewRow::Start::Both,
                                 .condition = "Ahit4 & Ahit5",
                                 .openedFlag = "Ahit6",
                                 .flagAtStart = false,
                                 .timeline = frames().unlockAt(14).sound(2, "slide"),
                                 .reward = framework::pickup(10, takenFlag(10), "mc")};
    FirstViewRow twin = container;
    twin.timeline = frames().unlockAt(14);
    return {
        {.layout = art::latchContainer("g5.latchContainer", true), .row = container},
        {.layout = art::latchContainer("g5.latchContainerTwin", false), .row = twin},
    };
}

ClipRows<DialPuzzleRow> dialLocks() {
    ClipRows<DialPuzzleRow> out;
    const auto dials = dialPuzzles();
    for (size_t i = 0; i < dials.size(); ++i)
        out.push_back({.layout = art::dialPuzzle(kDials[i].symbol, kDials[i].dial, kDials[i].end, i > 0),
                       .row = dials[i]});
    return out;
}

ClipRows<SequenceLockRow> sequenceLocks() { return {{.layout = art::sequenceLock(), .row = sequenceLock()}}; }

ClipRows<StagedTargetRow> stagedTargets() {
    // The ball holder: any ball fills the next step; the fourth step offers chain 2.
    StagedTargetRow balls{.timeline = frames().unlockAt(51),
                          .reward = framework::pickup(13, takenFlag(13), "mc")};
    for (const BallStage& b : ballStages())
        balls.stops.push_back(
            Stop::byDrop(*b.restsOn ? Target::label(b.restsOn) : Target::frameNo(1), b.flag).locking(false));
    balls.stops.push_back(Stop::rest(Target::label("s4")).locking(false));
    return {
        {.layout = art::ballHolder(), .row = balls},
        // The liquid target: a click opens it to "end", the liquid plays it on from frame 19.
        {.layout = art::liquidTarget(),
         .row =
             {.stops = {Stop::byClick(Target::frameNo(1), "Dhit3", "self").sound("click").locking(false),
                        Stop::byDrop(Target::label("end"), "i18_Hit").from(Goto::playFrom(19)).locking(false),
                        Stop::rest(Target::frameNo(75)).locking(false)},
              .timeline = frames().lock(19, 75)}},
    };
}

// The coin panel and its eight slots; the coin rules open it.
ClipRows<SlotRow> coinSlots() {
    ClipRows<SlotRow> out;
    for (int k = 1; k <= 8; ++k) {
        const std::string n = std::to_string(k), symbol = "g5.coinSlot" + n;
        out.push_back({.layout = art::coinSlot(symbol.c_str()),
                       .row = {.positionFlag = "i" + n + "_Hit", .timeline = frames().neverUnlocks()}});
    }
    return out;
}

ClipRows<SlotBoardRow> boards() {
    SlotBoardRow b{.timeline = frames().unlockAt(13).sound(2, "slide"),
                   .reward = framework::pickup(21, takenFlag(21), "mc")};
    for (int k = 1; k <= 8; ++k) {
        b.slots.push_back("a" + std::to_string(k));
        b.positionFlags.push_back("i" + std::to_string(k) + "_Hit");
    }
    return {{.layout = art::coinPanel(), .row = b}};
}

// "main1" bird: the closing animation, started by the view once the bottle is placed.
ClipRows<ExitDoorRow> exits() {
    ExitDoorRow r{
        .start = ExitDoorRow::Start::ViewHook, .trigger = "i21_Hit", .timeline = frames().unlockAt(92)};
    r.timeline.lockOn.assign(std::begin(kBirdLockOn), std::end(kBirdLockOn));
    return {{.layout = art::animation("g5.bird", 92, false, false), .row = r}};
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    art::definePlainSymbols(lib);
    defineLayout(lib, art::bottleStand());
    return framework::registerRows(lib, pickups(), clicks(), reveals(), states(), lockClips(), firstViews(),
                                   dialLocks(), sequenceLocks(), stagedTargets(), coinSlots(), boards(),
                                   exits());
}

}  // namespace game05
