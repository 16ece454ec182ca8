// Game 6's scene clips: one pattern row per clip, registered with its layout.
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game06/game06.hpp"

namespace game06 {

using namespace framework::patterns;
using framework::ClipRows;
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
    std::string answer;
    for (int press : orderAnswer()) answer += std::to_string(press);
    return {.buttons = 12,
            .letter = "S",
            .token = SequenceLockRow::Token::Id,
            .letterFrom = 10,
            .answer = answer,
            .pressGuard = "order_saw1",
            .pressSound = "change",
            .feedback = SequenceLockRow::Feedback::ShowOnRight,
            .onWrong = SequenceLockRow::OnWrong::Reset,
            .solvedFlag = "order_clikd1",
            .solveDelayMs = 200,
            .solveView = "zoom3",
            .restoreTo = Target::view("zoom3")};
}

namespace {

// Dial locks: each jumps to its cupboard view, 500 ms after the solving click.
ClipRows<DialPuzzleRow> dialLocks() {
    ClipRows<DialPuzzleRow> out;
    for (const Lock& l : locks()) {
        DialPuzzleRow r = framework::numberedLock(l.number, l.answer, l.removes);
        r.solveView = l.cupboardView;
        r.solveSound = l.sound;
        r.restoreTo = Target::view(l.cupboardView);
        out.push_back({.layout = clipLayout("g6.lock" + std::to_string(l.number)), .row = r});
    }
    return out;
}

ClipRows<SequenceLockRow> sequenceLocks() {
    return {{.layout = clipLayout("g6.orderLock"), .row = orderLockRow()}};
}

ClipRows<FirstViewRow> firstViews() {
    ClipRows<FirstViewRow> out;
    for (const Cupboard& c : cupboards())
        out.push_back({.layout = clipLayout("g6.cup" + std::to_string(c.number)),
                       .row = {.condition = c.opensWhen,
                               .openedFlag = "cup_opend" + std::to_string(c.number),
                               .timeline = frames().lock(2, c.lockOff).sound(2, c.sound),
                               .reward = c.clue   ? clue(c.clue)
                                         : c.item ? pickup(c.item, c.taken)
                                                  : Reward{}}});
    return out;
}

ClipRows<PickupRow> pickups() {
    const Pickup defs[] = {{2, "tie_taken2"}, {4, "cable_taken1"}, {5, "remote_taken1"},
                           {6, "key_taken1"}, {8, "brush_taken1"}, {9, "tooth_taken1"}};
    ClipRows<PickupRow> out;
    for (const Pickup& p : defs)
        out.push_back({.layout = clipLayout("g6.pickup" + std::to_string(p.item)),
                       .row = {.pickup = {.part = "oc", .item = p.item, .taken = p.taken}}});
    return out;
}

ClipRows<ItemPropRow> itemProps() {
    ClipRows<ItemPropRow> out;
    for (const Pickup& p : {Pickup{2, "tie_taken2"}, Pickup{5, "remote_taken1"}, Pickup{9, "tooth_taken1"}})
        out.push_back({.layout = clipLayout("g6.prop" + std::to_string(p.item)),
                       .row = {.part = "self", .hideIf = p.taken}});
    return out;
}

// Drop targets with one animation: the reveals give their reward, the state clips nothing.
const DropTarget kTargets[] = {
    {"g6.remoteTarget", false, "i5_Hit", 44, {}, {}},
    {"g6.keyDoor", false, "i6_Hit", 34, {{15, "dooropen"}}, {}},
    {"g6.keyTarget", true, "i7_Hit", 31, {}, clue("Clue_saw3")},
    {"g6.brushTarget", true, "i8_Hit", 47, {}, clue("Clue_saw4")},
    {"g6.finalDoorTwin", false, "i12_Hit", 43, {}, {}},
};

ClipRows<StateRow> states() {
    ClipRows<StateRow> out;
    for (const DropTarget& t : kTargets)
        if (!t.reveal)
            out.push_back({.layout = clipLayout(t.symbol),
                           .row = {.restoreIf = t.trigger,
                                   .timeline = frames().lock(2, t.lastFrame - 1).sounds(t.sounds)}});
    return out;
}

ClipRows<RevealRow> reveals() {
    ClipRows<RevealRow> out;
    for (const DropTarget& t : kTargets)
        if (t.reveal)
            out.push_back({.layout = clipLayout(t.symbol),
                           .row = {.restoreIf = t.trigger,
                                   .timeline = frames().lock(2, t.lastFrame - 1).sounds(t.sounds),
                                   .reward = t.reward}});
    return out;
}

ClipRows<StagedTargetRow> stagedTargets() {
    return {
        // The wire target: the wire brings it to "a", where its switch plays it on to the clue. The
        // switch shows itself pressed from the frame after "a" on.
        {.layout = clipLayout("g6.wireTarget"),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "i4_Hit"),
                           Stop::byClick(Target::label("a"), "puzzle_solvd2", "mc", Goto::playFrom("a1")),
                           Stop::rest(Target::frameNo(39))},
                 .timeline = frames()
                                 .at(15, Effect::start("mc", Goto::show(2)))
                                 .at(39, Effect::start("mc", Goto::show(2))),
                 .reward = clue("Clue_saw2")}},
        // The wheel mount: its cover opens it to "a"; the wheel plays it on and leads to "zoom32".
        {.layout = clipLayout("g6.wheelMount"),
         .row = {.stops = {Stop::byClick(Target::frameNo(1), "puzzle_solvd4", "mc"),
                           Stop::byDrop(Target::label("a"), "i11_Hit").from(Goto::playFrom("a1")),
                           Stop::rest(Target::frameNo(37))},
                 .reward = {.effects = {Effect::view("zoom32")}}}},
        // Its twin in another view shows the same state and leads nowhere.
        {.layout = clipLayout("g6.wheelTwin"),
         .row = {.stops = {StagedStop{.at = Target::frameNo(1),
                                      .by = StagedStop::By::Flag,
                                      .flag = "puzzle_solvd4",
                                      .segmentLock = false},
                           StagedStop{.at = Target::label("a"),
                                      .by = StagedStop::By::Flag,
                                      .flag = "i11_Hit",
                                      .segment = Goto::playFrom("a1")},
                           Stop::rest(Target::frameNo(37))}}},
    };
}

ClipRows<ClickClipRow> clicks() {
    return {
        // The switch's close-up: the same switch, pressed here or there.
        {.layout = clipLayout("g6.switchTwin"),
         .row = {.openedFlag = "puzzle_solvd2", .opens = Goto::playOn()}},
        // The drawer; what it holds is a pickup of its own.
        {.layout = clipLayout("g6.drawer"),
         .row = {.openedFlag = "puzzle_solvd1", .timeline = frames().lock(2, 18).sound(2, "Drawopen")}},
        // The bow box offers the first bow once open.
        {.layout = clipLayout("g6.bowBox"),
         .row = {.openedFlag = "puzzle_solvd5",
                 .timeline = frames().lock(2, 19),
                 .reward = pickup(1, "tie_taken1")}},
    };
}

// The bow board and its three bow slots.
SlotBoardRow bowBoard() {
    SlotBoardRow board = framework::checkedBoard(3);
    board.timeline = frames().lock(2, 20).sound(2, "Drawopen");
    return board;
}

ClipRows<SlotBoardRow> boards() { return {{.layout = clipLayout("g6.bowBoard"), .row = bowBoard()}}; }

// The end chain: the final door sends the player to "zoom34", where the door animation plays
// the final animation, which ends the game.
ClipRows<LockClipRow> lockClips() {
    return {{.layout = clipLayout("g6.finalDoor"),
             .row = {.restoreIf = "i12_Hit",
                     .restoreTo = Target::label("a"),
                     .timeline = frames().lockFrom(2).neverUnlocks(),
                     .view = "zoom34",
                     .sendAt = 20}}};
}

ClipRows<ExitDoorRow> exits() {
    return {
        {.layout = clipLayout("g6.doorAnim"),
         .row = {.start = ExitDoorRow::Start::Shown,
                 .timeline = frames()
                                 .lockFrom(1)
                                 .sound(1, "dooropen")
                                 .at(22, Effect::start("parent.GRT", Goto::playFrom(2))),
                 .endsGame = false}},
        {.layout = clipLayout("g6.escape"),
         .row = {.start = ExitDoorRow::Start::Drop,
                 .trigger = "great_escape",
                 .timeline = frames().lockFrom(2),
                 .delayMs = 200,
                 .flagFirst = "great_escape"}},
    };
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    definePlainSymbols(lib);
    return framework::registerRows(lib, dialLocks(), sequenceLocks(), firstViews(), pickups(), itemProps(),
                                   states(), reveals(), stagedTargets(), clicks(),
                                   framework::boardSlots(clipLayout, "g6.bowSlot", bowBoard()), boards(),
                                   lockClips(), exits());
}

}  // namespace game06
