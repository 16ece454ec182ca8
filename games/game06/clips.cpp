// Game 6's scene clips: one pattern row per clip, registered with its layout.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game06/game06.hpp"

namespace game06 {

using namespace framework::patterns;
using framework::clue;
using framework::frames;
using framework::pickup;
using framework::Stop;

namespace {

// A clip that takes its item once and never again.
struct Pickup {
    int item;
    const char* taken;
};

// A drop target with one animation.
struct DropTarget {
    const char* symbol;
    bool reveal;  // false: a state clip that gives nothing
    const char* trigger;
    int lastFrame;
    std::map<int, std::string> sounds;
    Reward reward;
};

}  // namespace

const std::vector<Lock>& locks() {
    static const std::vector<Lock> table = {
        {1, "zoom12", {4, 2, 1, 3}, {}, "", "zoom13"},
        {2, "zoom16", {4, 1, 2, 3}, {}, "cupboard", "zoom17"},
        {3, "zoom19", {3, 6, 1, 4, 2, 5, 1}, {}, "", "zoom20"},
        {4, "zoom24", {6, 3, 9}, {9}, "", "zoom25"},
        {5, "zoom26", {6, 1, 2, 5, 4, 6}, {10}, "cupboard", "zoom27"},
        {6, "zoom29", {5, 4, 6, 3}, {}, "", "zoom30"},
    };
    return table;
}

const std::vector<int>& orderAnswer() {
    static const std::vector<int> presses = {4, 6, 3, 1};
    return presses;
}

const std::vector<Cupboard>& cupboards() {
    static const std::vector<Cupboard> table = {
        {1, "zoom13", "num1_Corrected", "Drawopen", 23, 24, 0, nullptr, nullptr},
        {2, "zoom17", "num2_Corrected", "", 23, 24, 7, "key_taken2", nullptr},
        {3, "zoom20", "num3_Corrected", "Drawopen", 17, 18, 3, "tie_taken3", nullptr},
        {4, "zoom25", "num4_Corrected", "", 24, 25, 10, "pill_taken1", nullptr},
        {5, "zoom27", "num5_Corrected", "", 24, 25, 0, nullptr, "Clue_saw6"},
        {6, "zoom30", "num6_Corrected", "", 24, 25, 11, "wheel_taken1", nullptr},
        {7, "zoom32", "i11_Hit", "", 4, 5, 12, "finalkey_taken1", nullptr},
        {8, "zoom3", "order_clikd1", "dooropen", 24, 25, 0, nullptr, nullptr},
    };
    return table;
}

// The order lock: buttons 1 to 9 enter their digit, 10 to 12 enter "a".
SequenceLockRow orderLockRow() {
    SequenceLockRow r;
    r.buttons = 12;
    r.letter = "S";
    r.token = SequenceLockRow::Token::Id;
    r.letterFrom = 10;
    for (int press : orderAnswer()) r.answer += std::to_string(press);
    r.pressGuard = "order_saw1";
    r.pressSound = "change";
    r.feedback = SequenceLockRow::Feedback::ShowOnRight;
    r.onWrong = SequenceLockRow::OnWrong::Reset;
    r.solvedFlag = "order_clikd1";
    r.solveDelayMs = 200;
    r.solveView = "zoom3";
    r.restoreTo = Target::view("zoom3");
    r.f1Unlock = false;
    return r;
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    definePlainSymbols(lib);

    // Dial locks: each jumps to its cupboard view, 500 ms after the solving click.
    for (const Lock& l : locks()) {
        const std::string k = std::to_string(l.number);
        DialPuzzleRow r = framework::numberedLock(l.number, l.answer, l.removes);
        r.solveView = l.cupboardView;
        r.solveSound = l.sound;
        r.restoreTo = Target::view(l.cupboardView);
        keep(registerDialPuzzle(lib, clipLayout("g6.lock" + k), r));
    }
    keep(registerSequenceLock(lib, clipLayout("g6.orderLock"), orderLockRow()));

    for (const Cupboard& c : cupboards()) {
        FirstViewRow r;
        r.condition = c.opensWhen;
        r.openedFlag = "cup_opend" + std::to_string(c.number);
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.timeline = frames().lock(2, c.lockOff).sound(2, c.sound);
        if (c.item) r.reward = pickup(c.item, c.taken);
        if (c.clue) r.reward = clue(c.clue);
        keep(registerFirstView(lib, clipLayout("g6.cup" + std::to_string(c.number)), r));
    }

    const Pickup pickups[] = {{2, "tie_taken2"}, {4, "cable_taken1"}, {5, "remote_taken1"},
                              {6, "key_taken1"}, {8, "brush_taken1"}, {9, "tooth_taken1"}};
    for (const Pickup& p : pickups) {
        PickupRow r;
        r.pickup = {"oc", p.item, p.taken, {}};
        r.f1Unlock = false;
        keep(registerPickup(lib, clipLayout("g6.pickup" + std::to_string(p.item)), r));
    }
    for (const Pickup& p : {Pickup{2, "tie_taken2"}, Pickup{5, "remote_taken1"}, Pickup{9, "tooth_taken1"}}) {
        ItemPropRow r;
        r.part = "self";
        r.hideIf = p.taken;
        keep(registerItemProp(lib, clipLayout("g6.prop" + std::to_string(p.item)), r));
    }

    const DropTarget targets[] = {
        {"g6.remoteTarget", false, "i5_Hit", 44, {}, {}},
        {"g6.keyDoor", false, "i6_Hit", 34, {{15, "dooropen"}}, {}},
        {"g6.keyTarget", true, "i7_Hit", 31, {}, clue("Clue_saw3")},
        {"g6.brushTarget", true, "i8_Hit", 47, {}, clue("Clue_saw4")},
        {"g6.finalDoorTwin", false, "i12_Hit", 43, {}, {}},
    };
    for (const DropTarget& t : targets) {
        if (!t.reveal) {
            StateRow r;
            r.restoreIf = t.trigger;
            r.restoreTo = Target::last();
            r.timeline = frames().lock(2, t.lastFrame - 1).sounds(t.sounds);
            keep(registerState(lib, clipLayout(t.symbol), r));
            continue;
        }
        RevealRow r;
        r.restoreIf = t.trigger;
        r.restoreTo = Target::last();
        r.timeline = frames().lock(2, t.lastFrame - 1).sounds(t.sounds);
        r.reward = t.reward;
        keep(registerReveal(lib, clipLayout(t.symbol), r));
    }

    {  // The wire target: the wire brings it to "a", where its switch plays it on to the clue.
        StagedTargetRow r;
        r.stops = {Stop::byDrop(Target::frameNo(1), "i4_Hit"),
                   Stop::byClick(Target::label("a"), "puzzle_solvd2", "mc", Goto::playFrom("a1")),
                   Stop::rest(Target::frameNo(39))};
        // The switch shows itself pressed from the frame after "a" on.
        r.timeline.effects = {{15, Effect::start("mc", Goto::show(2))},
                              {39, Effect::start("mc", Goto::show(2))}};
        r.reward = clue("Clue_saw2");
        keep(registerStagedTarget(lib, clipLayout("g6.wireTarget"), r));
    }
    {  // The switch's close-up: the same switch, pressed here or there.
        ClickClipRow r;
        r.clickable = "mc";
        r.openedFlag = "puzzle_solvd2";
        r.clickSound = "";
        r.opens = Goto::playOn();
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.handCursor = true;
        keep(registerClickClip(lib, clipLayout("g6.switchTwin"), r));
    }
    {  // The wheel mount: its cover opens it to "a"; the wheel plays it on and leads to "zoom32".
        StagedTargetRow r;
        r.stops = {Stop::byClick(Target::frameNo(1), "puzzle_solvd4", "mc"),
                   Stop::byDrop(Target::label("a"), "i11_Hit").from(Goto::playFrom("a1")),
                   Stop::rest(Target::frameNo(37))};
        r.reward.effects = {Effect::view("zoom32")};
        keep(registerStagedTarget(lib, clipLayout("g6.wheelMount"), r));
    }
    {  // Its twin in another view shows the same state and leads nowhere.
        StagedTargetRow r;
        r.stops = {StagedStop{.at = Target::frameNo(1),
                              .by = StagedStop::By::Flag,
                              .flag = "puzzle_solvd4",
                              .segmentLock = false},
                   StagedStop{.at = Target::label("a"),
                              .by = StagedStop::By::Flag,
                              .flag = "i11_Hit",
                              .segment = Goto::playFrom("a1")},
                   Stop::rest(Target::frameNo(37))};
        keep(registerStagedTarget(lib, clipLayout("g6.wheelTwin"), r));
    }

    // The bow board and its three bow slots.
    SlotBoardRow board = framework::checkedBoard(3);
    framework::registerBoardSlots(lib, clipLayout, "g6.bowSlot", board, keep);
    board.timeline = frames().lock(2, 20).sound(2, "Drawopen");
    keep(registerSlotBoard(lib, clipLayout("g6.bowBoard"), board));

    {  // The drawer; what it holds is a pickup of its own.
        ClickClipRow r;
        r.clickable = "mc";
        r.openedFlag = "puzzle_solvd1";
        r.clickSound = "";
        r.opens = Goto::playFrom(2);
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.handCursor = true;
        r.timeline = frames().lock(2, 18).sound(2, "Drawopen");
        keep(registerClickClip(lib, clipLayout("g6.drawer"), r));
    }
    {  // The bow box offers the first bow once open.
        ClickClipRow r;
        r.clickable = "mc";
        r.openedFlag = "puzzle_solvd5";
        r.clickSound = "";
        r.opens = Goto::playFrom(2);
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.handCursor = true;
        r.timeline = frames().lock(2, 19);
        r.reward = pickup(1, "tie_taken1");
        keep(registerClickClip(lib, clipLayout("g6.bowBox"), r));
    }

    // The end chain: the final door sends the player to "zoom34", where the door animation plays
    // the final animation, which ends the game.
    {
        LockClipRow r;
        r.restoreIf = "i12_Hit";
        r.restoreTo = Target::label("a");
        r.timeline = frames().lockFrom(2).neverUnlocks();
        r.view = "zoom34";
        r.sendAt = 20;
        keep(registerLockClip(lib, clipLayout("g6.finalDoor"), r));
    }
    {
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::Shown;
        r.timeline = frames().lockFrom(1).sound(1, "dooropen");
        r.timeline.effects = {{22, Effect::start("parent.GRT", Goto::playFrom(2))}};
        r.endsGame = false;
        keep(registerExitDoor(lib, clipLayout("g6.doorAnim"), r));
    }
    {
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::Drop;
        r.trigger = "great_escape";
        r.timeline = frames().lockFrom(2);
        r.flagFirst = "great_escape";
        r.end = EndStep::B;
        r.delayMs = 200;
        keep(registerExitDoor(lib, clipLayout("g6.escape"), r));
    }
    return keep.list;
}

}  // namespace game06
