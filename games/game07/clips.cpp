// Game 7's scene clips: one pattern row per clip, registered with its layout.
#include "framework/dial_locks.hpp"
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game07/game07.hpp"
#include "games/game07/layout.hpp"

namespace game07 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::Frames;
using framework::frames;
using framework::pickup;
using framework::Stop;

namespace {

// Reward parts "mc", "mc2", ... offering `items` in turn.
Reward offers(const std::vector<int>& items) {
    Reward r;
    // The first part is plain "mc" and numbering starts at 2, so items 16 and 17 become "mc" and
    // "mc2". takenFlags() is indexed by the item number itself, so each item passed in needs an
    // entry there.
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string part = i == 0 ? "mc" : "mc" + std::to_string(i + 1);
        r.pickups.push_back({part, items[i], takenFlags()[static_cast<size_t>(items[i])], {}});
    }
    return r;
}

// A dial puzzle: its number names its symbol and its solved flag.
struct DialRow {
    int puzzle;
    framework::DialLock lock;
};

// Rows leave the symbol and the solved flag unset; lockOf() fills them in. `needs` names a flag
// that another clip sets, and its number need not match the puzzle: puzzle 9 waits for `Ahit5`,
// the flag of the clip that shows clue 9. The array is built during static initialization and
// calls offers(), so takenFlags() must already work at that point.
const DialRow kDials[] = {
    {.puzzle = 1,
     .lock = {.end = 20,
              .row = {.answer = {3, 1, 4, 2},
                      .needs = "Ahit2",
                      .removes = {3},
                      .timeline = frames().sound(3, "draw"),
                      .reward = offers({6})}}},
    {.puzzle = 2,
     .lock = {.end = 20,
              .row = {.answer = {4, 10, 7, 9},
                      .needs = "i25_Hit",
                      .timeline = frames().sound(3, "draw"),
                      .reward = offers({13})}}},
    {.puzzle = 3,
     .lock = {.end = 20,
              .row = {.answer = {4, 6, 7},
                      .needs = "i24_Hit",
                      .timeline = frames().sound(2, "slide"),
                      .reward = offers({16, 17})}}},
    {.puzzle = 6,
     .lock = {.end = 20,
              .row = {.answer = {3, 1, 2},
                      .needs = "Ahit6",
                      .removes = {23},
                      .timeline = frames().sound(2, "slide"),
                      .reward = offers({21})}}},
    {.puzzle = 7,
     // Its end frame shows the clue of puzzle 10.
     .lock = {.end = 20,
              .shows = art::clueSymbol(10),
              .row = {.answer = {2, 3, 1},
                      .needs = "Ahit7",
                      .removes = {21},
                      .timeline = frames().sound(3, "cboard")}}},
    {.puzzle = 8,
     .lock = {.end = 20,
              .row = {.answer = {2, 4, 1, 3},
                      .needs = "Ahit8",
                      .removes = {22},
                      .timeline = frames().sound(2, "draw"),
                      .reward = offers({9})}}},
    {.puzzle = 9,
     .lock = {.end = 18,
              .row = {.answer = {1, 2, 1, 2, 1, 1},
                      .needs = "Ahit5",
                      .removes = {20},
                      .timeline = frames().sound(2, "cboard"),
                      .reward = offers({18})}}},
};

// The sequence locks take their symbols from here too, so a puzzle number may stand in kDials or
// in kSequences but not in both.
std::string puzzleSymbol(int k) { return "g7.puzzle" + std::to_string(k); }

// Works on a copy and derives both names from the number: puzzle 3 gets the symbol "g7.puzzle3"
// and the flag "puzzlesolved3". Other rows refer to such flags by their literal text, as puzzle 10
// does with `puzzlesolved7`, so renumbering a puzzle means changing those as well.
framework::DialLock lockOf(const DialRow& d) {
    framework::DialLock lock = d.lock;
    lock.symbol = puzzleSymbol(d.puzzle);
    lock.row.solvedFlag = "puzzlesolved" + std::to_string(d.puzzle);
    return lock;
}

// Both dialPuzzles() and dialLocks() start from this table, so the puzzle rows and the registered
// clips get the same completed locks.
std::vector<framework::DialLock> dialTable() {
    std::vector<framework::DialLock> table;
    for (const DialRow& d : kDials) table.push_back(lockOf(d));
    return table;
}

// One row feeds two places: sequenceLocks() turns it into the lock's logic, and
// sequenceLockClips() takes the symbol, button count, end frame and button look from it.
struct SequenceRow {
    int puzzle;
    int buttons;
    std::vector<int> presses;  // button numbers in the order pressed
    const char* needs;
    int soundFrame;
    int end;
    int reward;
    bool lamps;  // pressed lamps light up, a wrong press puts them all out
};

// Presses may repeat a button or leave some out: puzzle 4 asks for five presses on two buttons,
// and puzzle 13 has eight buttons but never asks for 7 or 8. Puzzle 10 can only follow puzzle 7,
// whose end frame shows its clue.
const SequenceRow kSequences[] = {
    {4, 2, {1, 2, 2, 1, 1}, "Bhit1", 2, 17, 7, false},
    {10, 5, {4, 1, 5, 3}, "puzzlesolved7", 3, 17, 19, false},
    {13, 8, {1, 2, 3, 4, 5, 6}, "i1_Hit", 2, 20, 2, true},
};

// The row shared by the clock lock and its twin. Answer, solved flag and solve view are fixed here
// so that the two cannot drift apart; only the condition, the items used up and the delay differ.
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
    // The opened clock in this view is where pickups() offers item 11.
    r.solveView = "zoom9";
    r.restoreTo = Target::label("end");
    r.f1Unlock = true;
    r.timeline = frames().neverUnlocks();
    return r;
}

}  // namespace

// Covers the kDials rows only; the stepper and clock puzzles are built by functions of their own.
std::vector<DialPuzzleRow> dialPuzzles() { return framework::dialPuzzleRows(dialTable()); }

// Puzzle 5. It stands outside kDials because it sets row fields that table does not use, such as
// `stepper`, `displayLetter` and the solve delay. Its reward, item 20, is the one puzzle 9 uses
// up.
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
    r.timeline = frames().unlockAt(21).sound(2, "slide");
    r.reward = pickup(20, takenFlags(), "mc");
    return r;
}

std::vector<SequenceLockRow> sequenceLocks() {
    std::vector<SequenceLockRow> rows;
    for (const auto& s : kSequences) {
        SequenceLockRow r;
        r.buttons = s.buttons;
        r.token = SequenceLockRow::Token::Name;
        // The answer is one run of button names, not a list of numbers. With L for the row's
        // default letter, puzzle 10 becomes L4L1L5L3, which is why the token kind above is Name.
        for (int press : s.presses) r.answer += r.letter + std::to_string(press);
        r.handCursor = s.lamps;
        r.needs = s.needs;
        // `lamps` switches the hand cursor, the feedback and the reaction to a wrong press
        // together. Puzzle 13 is the one row that sets it; the other two show no feedback and only
        // clear what was entered.
        r.feedback = s.lamps ? SequenceLockRow::Feedback::ShowEveryPress : SequenceLockRow::Feedback::None;
        r.onWrong = s.lamps ? SequenceLockRow::OnWrong::Reset : SequenceLockRow::OnWrong::ClearOnly;
        r.solvedFlag = "puzzlesolved" + std::to_string(s.puzzle);
        r.solveDelayMs = 0;
        // The input lock is released at the clip's end frame, which sequenceLockClips() also gives
        // to the layout, so both follow `end`.
        r.timeline = frames().unlockAt(s.end).sound(s.soundFrame, "slide");
        r.reward = pickup(s.reward, takenFlags(), "mc");
        rows.push_back(r);
    }
    return rows;
}

SwapPuzzleRow pathPuzzle() {
    SwapPuzzleRow r;
    r.form = SwapPuzzleRow::Form::Neighbour;
    for (int k = 1; k <= 11; ++k) r.tiles.push_back("n" + std::to_string(k));
    // Only `n1` starts on frame 1; the other ten tiles start on frame 2.
    r.startFrames = {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    // Every link is written at both of its ends, so adding or removing one means editing two
    // entries. Tiles 2, 3, 4, 6, 7 and 5 form a ring, and 8 to 11 a single line behind tile 6.
    r.adjacency = {{1, {2}},    {2, {1, 3, 5}}, {3, {2, 4}},  {4, {3, 6}},   {5, {2, 7}}, {6, {4, 8, 7}},
                   {7, {5, 6}}, {8, {6, 9}},    {9, {8, 10}}, {10, {9, 11}}, {11, {10}}};
    // The last tile, `n11`, has to reach frame 1, the frame `n1` starts on. By the links above
    // that takes at least eight steps, for example 1, 2, 5, 7, 6, 8, 9, 10, 11; going round by 3
    // and 4 is just as long.
    r.target = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    r.clickSound = "click";
    r.solvedFlag = "puzzlesolved15";
    r.restoreTo = Target::last();
    r.f1Unlock = false;
    r.timeline = frames().unlockAt(25).sound(2, "slide");
    r.reward = pickup(8, takenFlags(), "mc");
    return r;
}

// Looks through both tables first, then the puzzles built by functions. For a sequence lock it
// returns button numbers, so puzzle 10 gives 4, 1, 5, 3 rather than the joined names. A number
// with no answer list, such as the path puzzle's 15, gives an empty vector, which callers must
// expect.
std::vector<int> answerOf(int puzzle) {
    for (const auto& d : kDials)
        if (d.puzzle == puzzle) return d.lock.row.answer;
    for (const auto& s : kSequences)
        if (s.puzzle == puzzle) return s.presses;
    if (puzzle == 5) return stepperPuzzle().answer;
    if (puzzle == 14) return clockLock().answer;
    return {};
}

// Solving the real lock uses up items 2 and 10, and handBacks() relies on that for item 10.
DialPuzzleRow clockLock() { return clock("i10_Hit", {2, 10}, 0); }
// The twin uses up no items and has a delay of 300 ms, but sets the same `puzzlesolved14`.
DialPuzzleRow clockTwin() { return clock("", {}, 300); }

namespace {

ClipRows<PickupRow> pickups() {
    ClipRows<PickupRow> out;
    // These clips are themselves the thing picked up, hence the part "self"; the opened clock
    // below offers its item on a child part instead.
    for (const auto& [symbol, item] : {std::pair{"g7.dusterPickup", 1}, std::pair{"g7.cokePickup", 3},
                                       std::pair{"g7.leverPickup", 4}, std::pair{"g7.paperPickup", 12}})
        out.push_back({.layout = art::single(symbol),
                       .row = {.pickup = {.part = "self", .item = item, .taken = takenFlags()[item]}}});
    // "zoom9": the opened clock offers the compass.
    out.push_back({.layout = art::openedClock(),
                   .row = {.pickup = {.part = "mc", .item = 11, .taken = "campus_taken"}}});
    return out;
}

// The compass inside the room twin, once open.
ClipRows<ItemPropRow> itemProps() {
    // The flag is the one the `zoom9` pickup sets, so taking the compass there hides this picture
    // too.
    return {{.layout = art::single("g7.compassProp"), .row = {.hideIf = "campus_taken"}}};
}

// A clip that plays once its trigger flag is set and ends by offering an item. `hitChild` goes to
// the layout alone, `trigger` and `item` to the row alone.
struct RevealDef {
    const char* symbol;
    int frames;
    bool hitChild;
    const char* trigger;
    Timeline timeline;
    int item;
};

// In each row the frame that releases the input lock equals the frame count, 36 and 36 for the
// lever drawer, so a change of length has to be made in both places. Several rewards lead on to
// other clips: item 14 goes to the net target, and item 25 to the flag puzzle 2 waits for.
ClipRows<RevealRow> reveals() {
    const RevealDef defs[] = {
        {"g7.leverDrawer", 36, true, "i4_Hit", frames().unlockAt(36).sound(23, "draw"), 5},
        {"g7.cupboard", 31, false, "i6_Hit", frames().unlockAt(31).sound(18, "cboard"), 10},
        {"g7.spannerTarget", 127, false, "i13_Hit", frames().lock(2, 127), 14},
        {"g7.fanDrawer", 34, false, "i8_Hit", frames().unlockAt(34).sound(17, "draw"), 23},
        {"g7.paperTarget", 112, false, "i11_Hit", frames().lock(2, 112), 25},
    };
    ClipRows<RevealRow> out;
    for (const auto& s : defs)
        out.push_back({.layout = art::reveal(s.symbol, s.frames, s.hitChild),
                       .row = {.restoreIf = s.trigger,
                               .timeline = s.timeline,
                               .reward = pickup(s.item, takenFlags(), "mc")}});
    return out;
}

ClipRows<StagedTargetRow> stagedTargets() {
    // The stops are listed in playing order, each with the place where the clip rests and what
    // moves it on. The last stop of each clip gives a place only, since nothing follows it. The
    // click on the bottle sets `Ahit2`, without which puzzle 1 stays locked.
    return {
        // "zoom15" A: offers the box at "s1", moves on to "s2" once it is taken.
        {.layout = art::netTarget(),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "i14_Hit").locking(false),
                           StagedStop{.at = Target::label("s1"),
                                      .by = StagedStop::By::Flag,
                                      .flag = "box_taken",
                                      .segmentLock = false,
                                      .pickups = pickup(15, takenFlags(), "mc").pickups,
                                      .afterPickup = {Effect::start("self", Goto::show("s2"), 300)}},
                           StagedStop{Target::label("s2")}},
                 .timeline = frames().unlockAt(43)}},
        // "iner1" A: the coke bottle, opened by the opener, then clicked for the clue.
        {.layout = art::cokeTarget(),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "i5_Hit").locking(false),
                           Stop::byClick(Target::label("s1"), "Ahit2", "oc", Goto::playFrom(33))
                               .sound("click")
                               .locking(false),
                           StagedStop{Target::frameNo(47)}},
                 .f1Unlock = false,
                 .timeline = frames().unlockAt(32)}},
    };
}

// State clips: the card slot, the holder in "zoom2" and its two pictures.
ClipRows<StateRow> states() {
    // Three of these flags are also the `needs` of a puzzle: `i24_Hit` of puzzle 3, `i1_Hit` of
    // puzzle 13 and `i25_Hit` of puzzle 2. The holder and the wiping picture both restore on
    // `i1_Hit`, so they come back in matching states.
    return {
        {.layout = art::cardSlot(), .row = {.restoreIf = "i24_Hit", .timeline = frames().unlockAt(29)}},
        {.layout = art::holder(), .row = {.restoreIf = "i1_Hit", .timeline = frames().neverUnlocks()}},
        // The holder takes the paper once it is wiped.
        {.layout = art::wipe(),
         .row = {.restoreIf = "i1_Hit",
                 .timeline = frames().neverUnlocks().at(46, Effect::start("parent", Goto::show(2)))}},
        {.layout = art::paperLaid(), .row = {.restoreIf = "i25_Hit", .timeline = frames().neverUnlocks()}},
    };
}

ClipRows<SlotRow> slots() {
    const std::pair<const char*, int> defs[] = {
        {"g7.boardSlot1", 23}, {"g7.boardSlot2", 20}, {"g7.boardSlot3", 22}, {"g7.boardSlot4", 21}};
    ClipRows<SlotRow> out;
    // Slot and item numbers run side by side: k = 0 is "g7.boardSlot1" with `i16_Hit`, k = 3 is
    // "g7.boardSlot4" with `i19_Hit`. The number in each pair serves as both length and unlock
    // frame.
    for (int k = 0; k < 4; ++k)
        out.push_back({.layout = art::boardSlot(defs[k].first, defs[k].second),
                       .row = {.positionFlag = "i" + std::to_string(16 + k) + "_Hit",
                               .timeline = frames().unlockAt(defs[k].second)}});
    return out;
}

// "zoom29" A: opens once the fourth symbol is in.
ClipRows<SlotBoardRow> boards() {
    // The flags must stay in slot order and match those in slots(). Items 16 and 17 come from
    // puzzle 3, 18 from puzzle 9 and 19 from puzzle 10, so the board cannot be filled before all
    // three are solved. Its reward, item 22, is used up by puzzle 8.
    return {{.layout = art::symbolBoard(),
             .row = {.slots = {"a1", "a2", "a3", "a4"},
                     .positionFlags = {"i16_Hit", "i17_Hit", "i18_Hit", "i19_Hit"},
                     .timeline = frames().unlockAt(22).sound(3, "slide"),
                     .reward = pickup(22, takenFlags(), "mc")}}};
}

// "iner2": what the magnifier showed on the pipe stays readable once it has been used there.
ClipRows<FlagShowRow> flagShows() { return {{.layout = art::magnified(), .row = {.shownIf = "i10_Hit"}}}; }

// "iner2" A: the magnifier shown over the pipe, handed back (or kept once the clock is open).
ClipRows<HandBackRow> handBacks() {
    // Item 10 returns at frame 41, and the clip goes back to frame 1 after frame 43, ready for
    // another use. `puzzlesolved14` ends this because the clock lock removes item 10 when solved;
    // handing it back later would return a spent item.
    return {{.layout = art::handBack(),
             .row = {.handBack = {.item = 10,
                                  .frame = 41,
                                  .usedUp = "puzzlesolved14",
                                  .end = 43,
                                  .backTo = Target::frameNo(1)},
                     // what it showed stays readable
                     .timeline = frames().lock(2, 43).at(41, Effect::call("parent.magnified"))}}};
}

// A row shows a clue or offers an item: exactly one of `clueOf` and `item` is non-zero in each,
// and clicks() chooses by `item`.
struct ClickDef {
    const char* symbol;
    const char* flag;
    int end;
    int clueOf;  // the puzzle whose clue it shows (0: none)
    int item;
};
// Symbol and flag share a number that is not always the puzzle's: "g7.reveal5" sets `Ahit5` but
// shows the clue of puzzle 9.
const ClickDef kClicks[] = {
    {"g7.reveal5", "Ahit5", 2, 9, 0},  {"g7.reveal7", "Ahit7", 2, 7, 0},   {"g7.reveal8", "Ahit8", 2, 8, 0},
    {"g7.reveal6", "Ahit6", 22, 6, 0}, {"g7.jewelBox", "Dhit1", 5, 0, 24},
};

// art::jewelBox() takes no arguments, so changing that row's `end` moves only the unlock frame and
// the layout has to be kept in step by hand. The other rows pass `end` to both.
ClipRows<ClickClipRow> clicks() {
    ClipRows<ClickClipRow> out;
    for (const auto& c : kClicks)
        out.push_back(
            {.layout = c.item ? art::jewelBox() : art::clueReveal(c.symbol, c.end, art::clueSymbol(c.clueOf)),
             .row = {.openedFlag = c.flag,
                     .timeline = frames().unlockAt(c.end),
                     .reward = c.item ? pickup(c.item, takenFlags(), "mc") : Reward{}}});
    return out;
}

// The first door's lock and the exit lock: their key sends the game clip to the room view.
ClipRows<LockClipRow> lockClips() {
    // The keys are rewards: item 7 from puzzle 4 and item 9 from puzzle 8. The same two flags
    // start the doors in firstViews() and exits() when the view named here is shown, so the turned
    // key leads straight to its opening door.
    return {
        {.layout = art::lock("g7.firstDoorLock", 20),
         .row = {.restoreIf = "i7_Hit", .timeline = frames().neverUnlocks(), .view = "main1"}},
        {.layout = art::lock("g7.exitLock", 14),
         .row = {.restoreIf = "i9_Hit", .timeline = frames().neverUnlocks(), .view = "main4"}},
    };
}

// "main1" door: opens the first time "main1" is shown after the key was turned.
ClipRows<FirstViewRow> firstViews() {
    // `i7_Hit` alone could not tell the first showing from a later one, so `Ahit1` records that
    // the door has opened.
    return {{.layout = art::firstDoor(),
             .row = {.start = FirstViewRow::Start::ViewHook,
                     .condition = "i7_Hit",
                     .openedFlag = "Ahit1",
                     .timeline = frames().neverUnlocks().sound(2, "door")}}};
}

// "main4" door: the exit.
ClipRows<ExitDoorRow> exits() {
    Frames t = frames().neverUnlocks().sound(2, "slide");
    // The calls change `t` in place, so all nine frames gather on the one timeline that the row
    // then takes.
    for (int on : {2, 9, 44, 50, 58, 67, 75, 85, 96}) t.lockFrom(on);
    return {{.layout = art::exitDoor(),
             .row = {.start = ExitDoorRow::Start::ViewHook, .trigger = "i9_Hit", .timeline = t}}};
}

// Registers every dial puzzle: the kDials locks through the framework helper, then puzzle 5 and
// the two clocks. The clocks need separate symbols and layouts although they share one solved
// flag.
ClipRows<DialPuzzleRow> dialLocks() {
    ClipRows<DialPuzzleRow> out = framework::dialLockClips(dialTable(), art::dialLock());
    out.push_back({.layout = art::stepperPuzzle(), .row = stepperPuzzle()});
    out.push_back({.layout = art::clock("g7.clockLock", false), .row = clockLock()});
    out.push_back({.layout = art::clock("g7.clockTwin", true), .row = clockTwin()});
    return out;
}

ClipRows<SequenceLockRow> sequenceLockClips() {
    ClipRows<SequenceLockRow> out;
    const auto sequences = sequenceLocks();
    // Logic and layout are paired by index. This holds because sequenceLocks() pushes exactly one
    // row per kSequences entry, in order; skipping or sorting rows there would give a lock another
    // puzzle's symbol.
    for (size_t i = 0; i < sequences.size(); ++i) {
        const SequenceRow& s = kSequences[i];
        const std::string symbol = puzzleSymbol(s.puzzle);
        out.push_back(
            {.layout = art::sequenceLock(symbol.c_str(), s.buttons, s.end, s.lamps ? "g7.lamp" : "g7.button"),
             .row = sequences[i]});
    }
    return out;
}

ClipRows<SwapPuzzleRow> swapPuzzles() { return {{.layout = art::pathPuzzle(), .row = pathPuzzle()}}; }

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    // The plain symbols come first, so they are already in `lib` when the rows whose layouts can
    // place them are registered.
    art::definePlainSymbols(lib);
    // A clip builder takes effect only by being listed here, so a new one has to be added to these
    // arguments.
    return framework::registerRows(lib, pickups(), itemProps(), reveals(), stagedTargets(), states(), slots(),
                                   boards(), flagShows(), handBacks(), clicks(), lockClips(), firstViews(),
                                   exits(), dialLocks(), sequenceLockClips(), swapPuzzles());
}

}  // namespace game07
