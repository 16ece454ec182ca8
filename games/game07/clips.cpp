// Game 7's scene clips: one pattern row per clip, registered with its layout.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "games/game07/game07.hpp"
#include "games/game07/layout.hpp"

namespace game07 {

using namespace framework::patterns;

namespace {

Timeline unlockAt(int frame, std::vector<int> lockOn = {}, std::map<int, std::string> sounds = {}) {
    Timeline t;
    t.lockOn = std::move(lockOn);
    t.lockOff = std::vector<int>{frame};
    t.sounds = std::move(sounds);
    return t;
}

Timeline noLock(std::map<int, std::string> sounds = {}) {
    Timeline t;
    t.lockOff = std::vector<int>{};
    t.sounds = std::move(sounds);
    return t;
}

Reward offer(int item) {
    Reward r;
    r.pickups.push_back({"mc", item, takenFlags()[item], {}});
    return r;
}

struct DialRow {
    int puzzle;
    std::vector<int> answer;
    const char* needs;
    std::vector<int> removes;
    const char* sound;
    int soundFrame;
    int end;
    std::vector<int> rewards;  // on `mc`, then `mc2`
    const char* clue;
};

const DialRow kDials[] = {
    {1, {3, 1, 4, 2}, "Ahit2", {3}, "draw", 3, 20, {6}, ""},
    {2, {4, 10, 7, 9}, "i25_Hit", {}, "draw", 3, 20, {13}, ""},
    {3, {4, 6, 7}, "i24_Hit", {}, "slide", 2, 20, {16, 17}, ""},
    {6, {3, 1, 2}, "Ahit6", {23}, "slide", 2, 20, {21}, ""},
    {7, {2, 3, 1}, "Ahit7", {21}, "cboard", 3, 20, {}, "g7.text.fiveButtons"},
    {8, {2, 4, 1, 3}, "Ahit8", {22}, "draw", 2, 20, {9}, ""},
    {9, {1, 2, 1, 2, 1, 1}, "Ahit5", {20}, "cboard", 2, 18, {18}, ""},
};

std::vector<std::string> rewardParts(size_t n) {
    std::vector<std::string> parts;
    for (size_t i = 0; i < n; ++i) parts.push_back(i == 0 ? "mc" : "mc" + std::to_string(i + 1));
    return parts;
}

struct SequenceRow {
    int puzzle;
    int buttons;
    const char* answer;
    const char* needs;
    int soundFrame;
    int end;
    int reward;
    bool lamps;  // pressed lamps light up, a wrong press puts them all out
};

const SequenceRow kSequences[] = {
    {4, 2, "n1n2n2n1n1", "Bhit1", 2, 17, 7, false},
    {10, 5, "n4n1n5n3", "puzzlesolved7", 3, 17, 19, false},
    {13, 8, "n1n2n3n4n5n6", "i1_Hit", 2, 20, 2, true},
};

std::string puzzleSymbol(int k) { return "g7.puzzle" + std::to_string(k); }

DialPuzzleRow clock(const char* needs, std::vector<int> removes, int delayMs) {
    DialPuzzleRow r;
    r.dials = 2;
    r.letter = "n";
    r.stepper = true;
    r.displayLetter = "s";
    r.handCursor = false;
    r.answer = {2, 10};
    r.needs = needs;
    r.solvedFlag = "puzzlesolved14";
    r.removes = std::move(removes);
    r.delayMs = delayMs;
    r.solveView = "zoom9";
    r.restoreTo = Target::label("end");
    r.f1Unlock = true;
    r.timeline = noLock();
    return r;
}

}  // namespace

std::vector<DialPuzzleRow> dialPuzzles() {
    std::vector<DialPuzzleRow> rows;
    for (const auto& d : kDials) {
        DialPuzzleRow r;
        r.dials = static_cast<int>(d.answer.size());
        r.answer = d.answer;
        r.needs = d.needs;
        r.solvedFlag = "puzzlesolved" + std::to_string(d.puzzle);
        r.removes = d.removes;
        r.delayMs = 300;
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = unlockAt(d.end, {}, {{d.soundFrame, d.sound}});
        const auto parts = rewardParts(d.rewards.size());
        for (size_t i = 0; i < parts.size(); ++i)
            r.reward.pickups.push_back({parts[i], d.rewards[i], takenFlags()[d.rewards[i]], {}});
        rows.push_back(r);
    }
    return rows;
}

DialPuzzleRow stepperPuzzle() {
    DialPuzzleRow r;
    r.dials = 4;
    r.stepper = true;
    r.displayLetter = "s";
    r.handCursor = false;
    r.answer = {5, 7, 3, 1};
    r.needs = "Bhit2";
    r.solvedFlag = "puzzlesolved5";
    r.delayMs = 300;
    r.restoreTo = Target::label("end");
    r.f1Unlock = true;
    r.timeline = unlockAt(21, {}, {{2, "slide"}});
    r.reward = offer(20);
    return r;
}

std::vector<SequenceLockRow> sequenceLocks() {
    std::vector<SequenceLockRow> rows;
    for (const auto& s : kSequences) {
        SequenceLockRow r;
        r.buttons = s.buttons;
        r.letter = "n";
        r.token = SequenceLockRow::Token::Name;
        r.answer = s.answer;
        r.handCursor = s.lamps;
        r.needs = s.needs;
        r.feedback = s.lamps ? SequenceLockRow::Feedback::ShowEveryPress : SequenceLockRow::Feedback::None;
        r.onWrong = s.lamps ? SequenceLockRow::OnWrong::Reset : SequenceLockRow::OnWrong::ClearOnly;
        r.solvedFlag = "puzzlesolved" + std::to_string(s.puzzle);
        r.solveDelayMs = 0;
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = unlockAt(s.end, {}, {{s.soundFrame, "slide"}});
        r.reward = offer(s.reward);
        rows.push_back(r);
    }
    return rows;
}

SwapPuzzleRow pathPuzzle() {
    SwapPuzzleRow r;
    r.form = SwapPuzzleRow::Form::Neighbour;
    for (int k = 1; k <= 11; ++k) r.tiles.push_back("n" + std::to_string(k));
    r.startFrames = {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    r.adjacency = {{1, {2}},    {2, {1, 3, 5}}, {3, {2, 4}},  {4, {3, 6}},   {5, {2, 7}}, {6, {4, 8, 7}},
                   {7, {5, 6}}, {8, {6, 9}},    {9, {8, 10}}, {10, {9, 11}}, {11, {10}}};
    r.target = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    r.clickSound = "click";
    r.solvedFlag = "puzzlesolved15";
    r.delayMs = 300;
    r.opens = Goto::playFrom(2);
    r.restoreTo = Target::last();
    r.f1Unlock = false;
    r.timeline = unlockAt(25, {}, {{2, "slide"}});
    r.reward = offer(8);
    return r;
}

DialPuzzleRow clockLock() { return clock("i10_Hit", {2, 10}, 0); }
DialPuzzleRow clockTwin() { return clock("", {}, 300); }

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    art::definePlainSymbols(lib);

    const std::pair<const char*, int> pickups[] = {
        {"g7.dusterPickup", 1}, {"g7.cokePickup", 3}, {"g7.leverPickup", 4}, {"g7.paperPickup", 12}};
    for (const auto& [symbol, item] : pickups) {
        PickupRow r;
        r.pickup = {"self", item, takenFlags()[item], {}};
        r.f1Unlock = true;
        keep(registerPickup(lib, art::single(symbol), r));
    }

    struct RevealDef {
        const char* symbol;
        int frames;
        bool hitChild;
        const char* trigger;
        std::vector<int> lockOn;
        std::map<int, std::string> sounds;
        int item;
    };
    const RevealDef reveals[] = {
        {"g7.leverDrawer", 36, true, "i4_Hit", {}, {{23, "draw"}}, 5},
        {"g7.cupboard", 31, false, "i6_Hit", {}, {{18, "cboard"}}, 10},
        {"g7.spannerTarget", 127, false, "i13_Hit", {2}, {}, 14},
        {"g7.fanDrawer", 34, false, "i8_Hit", {}, {{17, "draw"}}, 23},
        {"g7.paperTarget", 112, false, "i11_Hit", {2}, {}, 25},
    };
    for (const auto& s : reveals) {
        RevealRow r;
        r.restoreIf = s.trigger;
        r.timeline = unlockAt(s.frames, s.lockOn, s.sounds);
        r.reward = offer(s.item);
        keep(registerReveal(lib, art::reveal(s.symbol, s.frames, s.hitChild), r));
    }

    {  // "zoom15" A: offers the box at "s1", moves on to "s2" once it is taken.
        StagedTargetRow r;
        StagedStop rest{Target::label("s1"), StagedStop::By::Flag, "box_taken"};
        rest.segmentLock = false;
        rest.pickups = offer(15).pickups;
        rest.afterPickup = {Effect::start("self", Goto::show("s2"), 300)};
        StagedStop idle{Target::frameNo(1), StagedStop::By::Drop, "i14_Hit"};
        idle.segmentLock = false;
        r.stops = {idle, rest, StagedStop{Target::label("s2")}};
        r.f1Unlock = false;
        r.timeline = unlockAt(43);
        keep(registerStagedTarget(lib, art::netTarget(), r));
    }
    {  // "iner1" A: the coke bottle, opened by the opener, then clicked for the clue.
        StagedTargetRow r;
        StagedStop idle{Target::frameNo(1), StagedStop::By::Drop, "i5_Hit"};
        idle.segmentLock = false;
        StagedStop open{Target::label("s1"), StagedStop::By::Click, "Ahit2"};
        open.part = "oc";
        open.segment = Goto::playFrom(33);
        open.clickSound = "click";
        open.segmentLock = false;
        r.stops = {idle, open, StagedStop{Target::frameNo(47)}};
        r.f1Unlock = false;
        r.timeline = unlockAt(32);
        keep(registerStagedTarget(lib, art::cokeTarget(), r));
    }

    auto state = [&](const Layout& layout, const char* trigger, Timeline t) {
        StateRow r;
        r.restoreIf = trigger;
        r.timeline = std::move(t);
        keep(registerState(lib, layout, r));
    };
    state(art::cardSlot(), "i24_Hit", unlockAt(29));
    state(art::holder(), "i1_Hit", noLock());
    {
        Timeline t = noLock();
        t.effects = {{46, Effect::start("parent", Goto::show(2))}};  // the holder takes the paper now
        state(art::wipe(), "i1_Hit", t);
    }
    state(art::paperLaid(), "i25_Hit", noLock());

    const std::pair<const char*, int> slots[] = {
        {"g7.boardSlot1", 23}, {"g7.boardSlot2", 20}, {"g7.boardSlot3", 22}, {"g7.boardSlot4", 21}};
    for (int k = 0; k < 4; ++k) {
        SlotRow r;
        r.positionFlag = "i" + std::to_string(16 + k) + "_Hit";
        r.timeline = unlockAt(slots[k].second);
        keep(registerSlot(lib, art::boardSlot(slots[k].first, slots[k].second), r));
    }
    {  // "zoom29" A: opens once the fourth symbol is in.
        SlotBoardRow r;
        r.slots = {"a1", "a2", "a3", "a4"};
        r.positionFlags = {"i16_Hit", "i17_Hit", "i18_Hit", "i19_Hit"};
        r.completion = BoardCompletion::Rule;
        r.timeline = unlockAt(22, {}, {{3, "slide"}});
        r.reward = offer(22);
        keep(registerSlotBoard(lib, art::symbolBoard(), r));
    }

    {  // "iner2" A: the magnifier shown over the pipe, handed back (or kept once the clock is open).
        HandBackRow r;
        r.handBack.item = 10;
        r.handBack.frame = 41;
        r.handBack.usedUp = "puzzlesolved14";
        r.handBack.end = 43;
        r.handBack.backTo = Target::frameNo(1);
        r.timeline = unlockAt(43, {2});
        keep(registerHandBack(lib, art::handBack(), r));
    }

    struct ClickDef {
        const char* symbol;
        const char* flag;
        int end;
        const char* clue;
        int item;
    };
    const ClickDef clicks[] = {
        {"g7.reveal5", "Ahit5", 2, "g7.text.clue1", 0},
        {"g7.reveal7", "Ahit7", 2, "g7.text.clue2", 0},
        {"g7.reveal8", "Ahit8", 2, "g7.text.clue3", 0},
        {"g7.reveal6", "Ahit6", 22, "g7.text.fan", 0},
        {"g7.jewelBox", "Dhit1", 5, "", 24},
    };
    for (const auto& c : clicks) {
        ClickClipRow r;
        r.clickable = "self";
        r.openedFlag = c.flag;
        r.clickSound = "click";
        r.opens = Goto::playFrom(2);
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.handCursor = true;
        r.timeline = unlockAt(c.end);
        if (c.item) r.reward = offer(c.item);
        keep(registerClickClip(lib, c.item ? art::jewelBox() : art::clueReveal(c.symbol, c.end, c.clue), r));
    }

    auto lockClip = [&](const char* symbol, int frames, const char* trigger, const char* view) {
        LockClipRow r;
        r.restoreIf = trigger;
        r.timeline = noLock();
        r.view = view;
        keep(registerLockClip(lib, art::lock(symbol, frames), r));
    };
    lockClip("g7.firstDoorLock", 20, "i7_Hit", "main1");
    lockClip("g7.exitLock", 14, "i9_Hit", "main4");

    {  // "main1" door: opens the first time "main1" is shown after the key was turned.
        FirstViewRow r;
        r.start = FirstViewRow::Start::ViewHook;
        r.condition = "i7_Hit";
        r.openedFlag = "Ahit1";
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.timeline = noLock({{2, "door"}});
        keep(registerFirstView(lib, art::firstDoor(), r));
    }
    {  // "main4" door: the exit.
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::ViewHook;
        r.trigger = "i9_Hit";
        r.timeline = noLock({{2, "slide"}});
        r.timeline.lockOn = {2, 9, 44, 50, 58, 67, 75, 85, 96};
        r.end = EndStep::A;
        keep(registerExitDoor(lib, art::exitDoor(), r));
    }

    const auto dials = dialPuzzles();
    for (size_t i = 0; i < dials.size(); ++i) {
        const DialRow& d = kDials[i];
        const std::string symbol = puzzleSymbol(d.puzzle);
        keep(registerDialPuzzle(
            lib,
            art::dialPuzzle(symbol.c_str(), dials[i].dials, d.end, rewardParts(d.rewards.size()), d.clue),
            dials[i]));
    }
    keep(registerDialPuzzle(lib, art::stepperPuzzle(), stepperPuzzle()));
    const auto sequences = sequenceLocks();
    for (size_t i = 0; i < sequences.size(); ++i) {
        const SequenceRow& s = kSequences[i];
        const std::string symbol = puzzleSymbol(s.puzzle);
        keep(registerSequenceLock(
            lib, art::sequenceLock(symbol.c_str(), s.buttons, s.end, s.lamps ? "g7.lamp" : "g7.button"),
            sequences[i]));
    }
    keep(registerSwapPuzzle(lib, art::pathPuzzle(), pathPuzzle()));

    keep(registerDialPuzzle(lib, art::clock("g7.clockLock", false), clockLock()));
    keep(registerDialPuzzle(lib, art::clock("g7.clockTwin", true), clockTwin()));
    {  // The compass inside the room twin, once open.
        ItemPropRow r;
        r.hideIf = "campus_taken";
        keep(registerItemProp(lib, art::single("g7.compassProp"), r));
    }
    {  // "zoom9": the opened clock offers the compass.
        PickupRow r;
        r.pickup = {"mc", 11, "campus_taken", {}};
        r.f1Unlock = true;
        keep(registerPickup(lib, art::openedClock(), r));
    }
    return keep.list;
}

}  // namespace game07
