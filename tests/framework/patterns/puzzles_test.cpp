/*
 * Plays dial puzzles, sequence locks, swap puzzles and rotation puzzles through clicks on a fake
 * game and checks frames, sounds, stored flags and timing. A test fills in a row and a layout,
 * registers them with the World's library, places the symbol in a view, starts a game family and
 * shows the view. That order matters, since the clip is set up from the row and the current flags
 * when its view is shown. Time moves only through advance and advanceFrames, so delays can be
 * checked to the millisecond.
 */
#include "world.hpp"

namespace pt {
namespace {

// A dial puzzle in view "zoom1": dials n1..nK of `dialFrames` frames, opening to "end" at 24
// with a pickup on `mc`.
DialPuzzleRow dialRow(std::vector<int> answer, Cond needs = {}) {
    // The number of dials follows from the answer, so a test varies one list. The two numbers in
    // removes are deliberately not in rising order: the test below checks that they are taken in
    // the order of the row.
    DialPuzzleRow r;
    r.dials = static_cast<int>(answer.size());
    r.answer = std::move(answer);
    r.needs = std::move(needs);
    r.solvedFlag = "puzzlesolved1";
    r.removes = {19, 7};
    r.timeline.sounds = {{2, "slide"}};
    r.reward.pickups = {{"mc", 2, "rope_taken", {}}};
    return r;
}

// Defines the symbols, registers the puzzle and adds two views: zoom1 with the puzzle as P, and an
// empty zoom2 to leave for and come back from.
void buildDials(World& w, const DialPuzzleRow& row, int dialFrames, const std::string& letter = "n") {
    plain(w.lib, "dial", dialFrames);
    plain(w.lib, "part", 1);
    Layout l{"box", 24, {{24, "end"}}, {}};
    for (int k = 1; k <= row.dials; ++k) l.place(letter + std::to_string(k), "dial", {40.0 * k, 0, 30, 30});
    // The reward exists on frame 24 alone, the "end" frame, so it can be clicked only when the box
    // is open.
    l.place("mc", "part", {0, 40, 30, 30}, 24, 24);
    // The second call runs only when the first has failed, to fetch the error text for the
    // message.
    ASSERT_TRUE(registerDialPuzzle(w.lib, l, row)) << registerDialPuzzle(w.lib, l, row).error;
    w.view("zoom1", {at("P", "box", 100, 100, 0, 0)});
    w.view("zoom2", {});
}

struct DialCase {
    const char* what;
    std::vector<int> answer;
    int dialFrames;
    std::vector<int> clicks;  // per dial, in dial order
    bool needsSet;
    std::vector<int> frames;  // the dials afterwards
    bool solved;
};

// Each case clicks the dials a given number of times and compares where they stand and whether the
// puzzle is solved. A dial starts on frame 1 and moves one frame per click, so 2, 4, 3 and 1
// clicks give 3, 5, 4 and 2. On the last frame it stays: nine clicks leave a dial of 5 frames on
// 5.
TEST(DialPuzzle, SolvesOnlyOnItsAnswerWithItsNeedsAndNeverWraps) {
    const DialCase cases[] = {
        {"answer reached", {3, 5, 4, 2}, 10, {2, 4, 3, 1}, true, {3, 5, 4, 2}, true},
        {"needs missing", {3, 5, 4, 2}, 10, {2, 4, 3, 1}, false, {3, 5, 4, 2}, false},
        {"last frame holds", {5, 2}, 5, {9, 0}, true, {5, 1}, false},
        {"turned past its answer", {3, 2}, 10, {4, 1}, true, {5, 2}, false},
        {"answer frame 1 clicked", {1, 2}, 10, {1, 1}, true, {2, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        buildDials(w, dialRow(c.answer, "Ahit2"), c.dialFrames);
        FakeGame& g = w.start();
        // The flag goes in before the view is shown; the case without it turns the dials to the
        // right answer and must still stay unsolved.
        if (c.needsSet) g.flags.insert("Ahit2");
        w.show("zoom1");
        for (size_t k = 0; k < c.clicks.size(); ++k) w.clicks("P.n" + std::to_string(k + 1), c.clicks[k]);
        std::vector<int> frames;
        for (size_t k = 0; k < c.answer.size(); ++k) frames.push_back(w.frame("P.n" + std::to_string(k + 1)));
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(w.stored("puzzlesolved1"), c.solved);
        // A click on a dial that is already on its last frame sounds too, so the third case
        // expects nine sounds although the dial moves only four times.
        int clicked = 0;
        for (int n : c.clicks) clicked += n;
        // Every click sounds until the solve; nothing else sounds before the opening.
        EXPECT_EQ(std::count(g.sounds.begin(), g.sounds.end(), "click"), clicked);
        // An unsolved puzzle must stay closed however long one waits: a full second passes, well
        // over the 300 ms an opening needs.
        if (!c.solved) {
            w.rt.advance(1000);
            EXPECT_EQ(w.frame("P"), 1);
            EXPECT_TRUE(g.log.empty());
            continue;
        }
        // Removes in order, then the opening after the family delay, with its sound at frame 2.
        EXPECT_EQ(g.log, (std::vector<std::string>{"visiblefalse 19", "visiblefalse 7"}));
        // 299 ms must leave the box closed and one more must open it, straight on frame 2, where
        // its sound belongs.
        w.rt.advance(299);
        EXPECT_EQ(w.frame("P"), 1);
        w.rt.advance(1);
        EXPECT_EQ(w.frame("P"), 2);
        EXPECT_EQ(g.sounds.back(), "slide");
        // Thirty frames are more than the box has, so it must have stopped on 24 by itself, where
        // the reward takes its click.
        w.rt.advanceFrames(30);
        EXPECT_EQ(w.at("P")->currentLabel(), "end");
        EXPECT_FALSE(w.at("P")->isPlaying());
        w.click("P.mc");
        EXPECT_EQ(g.log.back(), "clickFunction 2");
    }
}

// Flags that arrive after the dials are set do not solve the puzzle by themselves; the next click
// on a dial does, even when that dial cannot move.
TEST(DialPuzzle, ClickAfterTheClueRechecksTheDialsWhereTheyStand) {
    World w;
    buildDials(w, dialRow({5, 5}, "Ahit2 & Bhit1"), 5);
    FakeGame& g = w.start();
    w.show("zoom1");
    // Four clicks bring each dial from 1 to 5, its last frame and its answer, but both flags in
    // needs are still missing.
    w.clicks("P.n1", 4);
    w.clicks("P.n2", 4);
    EXPECT_FALSE(w.stored("puzzlesolved1"));
    g.flags = {"Ahit2", "Bhit1"};
    w.click("P.n1");  // on its last frame: stays, and the check passes now
    EXPECT_EQ(w.frame("P.n1"), 5);
    EXPECT_TRUE(w.stored("puzzlesolved1"));
    // The dials take no more clicks.
    size_t sounds = g.sounds.size();
    w.click("P.n2");
    EXPECT_EQ(g.sounds.size(), sounds);
}

// Shows a puzzle whose flag is already set. It must go to its restored state without sound and
// leave the game unlocked.
TEST(DialPuzzle, SolvedPuzzleRestoresQuietlyAndJumpLocksPassOn) {
    struct Case {
        const char* what;
        Target restore;
        Family family;
        std::string view;  // where the game clip stands afterwards
        int frame;         // the puzzle's frame when it stays
    };
    // Label "end" and the last frame are both 24 in this layout, so families A and B agree. Frame
    // 0 marks the jump lock, whose own frame is not checked because the game has moved on to
    // zoom2.
    const Case cases[] = {
        {"family A: label end", Target::family(), Family::A, "zoom1", 24},
        {"family B: last frame", Target::family(), Family::B, "zoom1", 24},
        {"jump lock: passes on", Target::view("zoom2"), Family::B, "zoom2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        DialPuzzleRow row = dialRow({2, 2});
        row.restoreTo = c.restore;
        // The row names no letter, so the family decides what the dials are called: n in A, N in
        // B.
        buildDials(w, row, 5, c.family == Family::A ? "n" : "N");
        FakeGame& g = w.start(c.family);
        g.flags.insert("puzzlesolved1");
        w.show("zoom1");
        EXPECT_EQ(w.viewLabel(), c.view);
        EXPECT_TRUE(g.sounds.empty());
        EXPECT_FALSE(g.locked());
        if (c.frame) {
            EXPECT_EQ(w.frame("P"), c.frame);
            // The rope has not been taken, so the restored box must still offer it.
            EXPECT_TRUE(w.at("P.mc")->hasListener(platform::EventType::Click));
        }
    }
}

// The flag is stored at the solving click, but the opening comes later. If the player has left by
// then, the timer must neither sound nor change the view, and the next visit shows the box open
// from the flag.
TEST(DialPuzzle, DelayedOpeningOfALeftViewDoesNothing) {
    World w;
    buildDials(w, dialRow({2, 2}), 5);
    FakeGame& g = w.start();
    w.show("zoom1");
    w.click("P.n1");
    w.click("P.n2");
    EXPECT_TRUE(w.stored("puzzlesolved1"));
    w.show("zoom2");
    w.rt.advance(1000);
    EXPECT_EQ(w.viewLabel(), "zoom2");
    EXPECT_EQ(std::count(g.sounds.begin(), g.sounds.end(), "slide"), 0);
    w.show("zoom1");
    EXPECT_EQ(w.at("P")->currentLabel(), "end");
}

// Registration checks the row against the layout before any game starts. Four rows fail, each for
// a different reason; the last one asks for frame 4 of a dial with four frames, the highest that
// still fits.
TEST(DialPuzzle, RowsWithoutFramesForTheirAnswerAreRefused) {
    World w;
    plain(w.lib, "dial", 4);
    Layout l{"box", 24, {{24, "end"}}, {}};
    l.place("n1", "dial", {0, 0, 10, 10}).place("n2", "dial", {20, 0, 10, 10});
    l.place("mc", "dial", {0, 20, 10, 10}, 24);
    EXPECT_FALSE(registerDialPuzzle(w.lib, l, dialRow({2, 5})));         // n2 has 4 frames
    EXPECT_FALSE(registerDialPuzzle(w.lib, l, dialRow({2, 2, 2})));      // no n3
    EXPECT_FALSE(registerDialPuzzle(w.lib, l, dialRow({2})));            // one dial
    EXPECT_FALSE(registerDialPuzzle(w.lib, l, dialRow({2, 2}, "a &")));  // bad needs
    EXPECT_TRUE(registerDialPuzzle(w.lib, l, dialRow({2, 4})));
}

// In the stepper form the n buttons take the clicks and the a displays beside them turn. Solving
// sends the player to zoom2 instead of opening a box.
TEST(DialPuzzle, StepperJumpLockSendsThePlayerOn) {
    World w;
    plain(w.lib, "btn", 1);
    plain(w.lib, "disp", 6);
    Layout l{"stepper", 3, {}, {}};
    for (int k = 1; k <= 3; ++k) {
        l.place("n" + std::to_string(k), "btn", {40.0 * k, 60, 30, 30});
        l.place("a" + std::to_string(k), "disp", {40.0 * k, 0, 30, 30});
    }
    DialPuzzleRow r;
    r.dials = 3;
    r.stepper = true;
    r.displayLetter = "a";
    r.letter = "n";
    r.handCursor = false;
    r.answer = {2, 6, 3};
    r.clickSound = "change";
    r.solvedFlag = "num1_Corrected";
    r.solveView = "zoom2";
    // With no delay the solving click itself changes the view, so the test looks at zoom2 without
    // advancing the clock.
    r.delayMs = 0;
    r.restoreTo = Target::view("zoom2");
    ASSERT_TRUE(registerDialPuzzle(w.lib, l, r));
    w.view("zoom1", {at("P", "stepper", 0, 0, 0, 0)});
    w.view("zoom2", {});
    FakeGame& g = w.start(Family::B, {.exitDelayMs = 200});
    w.show("zoom1");
    EXPECT_FALSE(w.at("P.n1")->buttonMode);
    w.clicks("P.n1", 2);
    // The display goes from 1 to 6 with five clicks and holds there for the other two, which still
    // sound: 2 + 7 + 2 makes the 11 counted below.
    w.clicks("P.n2", 7);  // stays on 6
    EXPECT_EQ(w.frame("P.a2"), 6);
    w.clicks("P.n3", 2);
    EXPECT_EQ(w.viewLabel(), "zoom1");  // a1 went past its answer
    EXPECT_EQ(g.sounds.size(), 11u);
    w.show("zoom2");
    w.show("zoom1");  // a new visit: every display back on frame 1
    EXPECT_EQ(w.frame("P.a1"), 1);
    // One, five and two clicks bring the fresh displays to 2, 6 and 3. Had a1 kept frame 3 from
    // the first visit, this could not solve the lock.
    w.click("P.n1");
    w.clicks("P.n2", 5);
    w.clicks("P.n3", 2);
    EXPECT_TRUE(w.stored("num1_Corrected"));
    EXPECT_EQ(w.viewLabel(), "zoom2");
    w.show("zoom1");  // restored: passes straight on
    EXPECT_EQ(w.viewLabel(), "zoom2");
}

// ---------------------------------------------------------------- sequence locks

struct SeqCase {
    const char* what;
    int buttons;
    std::string letter;
    SequenceLockRow::Token token;
    std::string answer;
    SequenceLockRow::OnWrong onWrong;
    bool needsSet;
    std::vector<int> presses;
    std::string entry;
    bool solved;
    int firstButtonFrame;  // frame of the first pressed button afterwards
};

// The entry grows with each press and must stay a beginning of the answer; otherwise onWrong
// decides what happens. The lock is solved when the whole answer is there and needs holds. By Id a
// button adds one character, as button 11 adds "a"; by Name it adds its whole name, such as "n2".
TEST(SequenceLock, ComparesEachPressWhereItLandsAndSolvesOnTheWholeAnswer) {
    using T = SequenceLockRow::Token;
    using W = SequenceLockRow::OnWrong;
    std::string s16;
    for (int k = 1; k <= 16; ++k) s16 += "S" + std::to_string(k);
    // In the S cases the comparison is by characters: after S9, "S1" is the beginning of the "S10"
    // that is due, so the press passes. The next S1 puts an S where the 0 should be, and the entry
    // is emptied. After a wrong press Reset puts the buttons back on frame 1, ClearOnly leaves
    // them and accepts the next press, and Disable ignores later presses.
    const SeqCase cases[] = {
        {"4631 by ids", 12, "n", T::Id, "4631", W::Reset, true, {4, 6, 3, 1}, "4631", true, 2},
        {"4631, a wrong third press resets", 12, "n", T::Id, "4631", W::Reset, true, {4, 6, 6}, "", false, 1},
        {"wrong press, clear only", 12, "n", T::Id, "4631", W::ClearOnly, true, {4, 6, 6, 4}, "4", false, 2},
        {"wrong press disables the lock",
         12,
         "n",
         T::Id,
         "4631",
         W::Disable,
         true,
         {4, 6, 6, 4},
         "",
         false,
         2},
        {"n2n3n5n8 by names", 8, "n", T::Name, "n2n3n5n8", W::Reset, true, {2, 3, 5, 8}, "n2n3n5n8", true, 2},
        {"n2n3n5n8, n4 for n3", 8, "n", T::Name, "n2n3n5n8", W::Reset, true, {2, 4}, "", false, 1},
        {"id a from the tenth button", 12, "n", T::Id, "4a", W::Reset, true, {4, 11}, "4a", true, 2},
        {"S1 where S10 is due passes its own test",
         16,
         "S",
         T::Name,
         s16,
         W::Reset,
         true,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 1},
         "S1S2S3S4S5S6S7S8S9S1",
         false,
         2},
        {"and is caught at the next press",
         16,
         "S",
         T::Name,
         s16,
         W::Reset,
         true,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 1},
         "",
         false,
         1},
        {"full entry with the clue missing stays",
         12,
         "n",
         T::Id,
         "4631",
         W::Reset,
         false,
         {4, 6, 3, 1},
         "4631",
         false,
         2},
        {"and the next press empties it",
         12,
         "n",
         T::Id,
         "4631",
         W::Reset,
         false,
         {4, 6, 3, 1, 2},
         "",
         false,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        plain(w.lib, "key", 2);
        SequenceLockRow row;
        row.buttons = c.buttons;
        row.letter = c.letter;
        row.token = c.token;
        row.answer = c.answer;
        row.onWrong = c.onWrong;
        row.needs = "clue1";
        row.feedback = SequenceLockRow::Feedback::ShowOnRight;
        row.solvedFlag = "order_clikd1";
        Layout l{"lock", 10, {{10, "end"}}, {}};
        for (int k = 1; k <= c.buttons; ++k)
            l.place(c.letter + std::to_string(k), "key", {30.0 * k, 0, 25, 25});
        ASSERT_TRUE(registerSequenceLock(w.lib, l, row));
        w.view("zoom3", {at("L", "lock", 0, 100, 0, 0)});
        FakeGame& g = w.start();
        if (c.needsSet) g.flags.insert("clue1");
        w.show("zoom3");
        for (int p : c.presses) w.click("L." + c.letter + std::to_string(p));
        auto* lock = w.as<SequenceLockMc>("L");
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->st(), c.entry);
        EXPECT_EQ(w.stored("order_clikd1"), c.solved);
        // A pressed button shows frame 2 and returns to 1 only through Reset, which is how the
        // cases tell Reset from ClearOnly and Disable.
        EXPECT_EQ(w.frame("L." + c.letter + std::to_string(c.presses[0])), c.firstButtonFrame);
        // Enough for a solved lock to start its opening; an unsolved one must still be on frame 1.
        w.rt.advance(10);
        EXPECT_EQ(w.frame("L") > 1, c.solved);
    }
}

// The two conditions are read at different times: wiredIf when the view is shown, pressGuard at
// each press.
TEST(SequenceLock, PressGuardAndWiringConditionHoldItBack) {
    World w;
    plain(w.lib, "key", 2);
    SequenceLockRow row;
    row.buttons = 4;
    row.answer = "n1n2";
    row.pressGuard = "power";
    row.wiredIf = "cover_open";
    row.solvedFlag = "seq";
    Layout l{"lock", 5, {}, {}};
    for (int k = 1; k <= 4; ++k) l.place("n" + std::to_string(k), "key", {30.0 * k, 0, 25, 25}, 1, 1);
    ASSERT_TRUE(registerSequenceLock(w.lib, l, row));
    w.view("zoom3", {at("L", "lock", 0, 100, 0, 0)});
    w.view("zoom4", {});
    FakeGame& g = w.start();
    w.show("zoom3");
    EXPECT_FALSE(w.at("L.n1")->hasListener(platform::EventType::Click));
    g.flags.insert("cover_open");
    // Setting the flag alone wires nothing. The view has to be left and shown again before the
    // buttons get their listeners.
    w.show("zoom4");
    w.show("zoom3");
    // Wired but without power: the press adds nothing to the entry and makes no sound.
    w.click("L.n1");
    EXPECT_EQ(w.as<SequenceLockMc>("L")->st(), "");
    EXPECT_TRUE(g.sounds.empty());
    // This flag needs no second visit, since the guard is asked again at the next press.
    g.flags.insert("power");
    w.click("L.n1");
    w.click("L.n2");
    EXPECT_TRUE(w.stored("seq"));
}

// A lamp lights when the entry equals its prefix: l1 after the second press, l2 after the fourth,
// which also solves the lock.
TEST(SequenceLock, ProgressLampsLightOnTheirPrefixesAndGoOutOnAWrongPress) {
    World w;
    plain(w.lib, "key", 2);
    plain(w.lib, "lamp", 5);
    SequenceLockRow row;
    row.buttons = 4;
    row.letter = "S";
    row.answer = "S1S1S2S2";
    row.lamps = {{"S1S1", "l1"}, {"S1S1S2S2", "l2"}};
    row.solvedFlag = "lamps";
    row.solveDelayMs = 200;
    row.solveSound = "unlock";
    row.solveGo = Goto::show(2);
    Layout l{"lock", 5, {}, {}};
    for (int k = 1; k <= 4; ++k) l.place("S" + std::to_string(k), "key", {30.0 * k, 0, 25, 25});
    l.place("l1", "lamp", {0, 50, 10, 10}).place("l2", "lamp", {20, 50, 10, 10});
    ASSERT_TRUE(registerSequenceLock(w.lib, l, row));
    w.view("zoom3", {at("L", "lock", 0, 100, 0, 0)});
    FakeGame& g = w.start(Family::B);
    w.show("zoom3");
    w.click("L.S1");
    w.click("L.S1");
    EXPECT_EQ(w.frame("L.l1"), 2);
    w.click("L.S3");  // wrong: entry, buttons and lamps back to the start
    EXPECT_EQ(w.frame("L.l1"), 1);
    // The wrong press emptied the entry, so the whole answer has to be pressed again; continuing
    // with S2 S2 would not do.
    for (const char* b : {"L.S1", "L.S1", "L.S2", "L.S2"}) w.click(b);
    EXPECT_EQ(w.frame("L.l2"), 2);
    EXPECT_TRUE(w.stored("lamps"));
    // The buttons go dead at the solving press, before the delay runs, so no press can disturb the
    // 200 ms wait.
    EXPECT_FALSE(w.at("L.S1")->hasListener(platform::EventType::Click));
    w.rt.advance(199);
    EXPECT_EQ(w.frame("L"), 1);
    w.rt.advance(1);
    // Goto::show(2) puts the lock on frame 2 and leaves it standing there, although the clip has
    // five frames.
    EXPECT_EQ(w.frame("L"), 2);
    EXPECT_FALSE(w.at("L")->isPlaying());
    EXPECT_EQ(g.sounds.back(), "unlock");
}

// ---------------------------------------------------------------- swap puzzles

void buildSwap(World& w, SwapPuzzleRow row) {
    plain(w.lib, "tile", 4);
    Layout l{"swap", 6, {}, {}};
    for (size_t k = 0; k < row.tiles.size(); ++k) l.place(row.tiles[k], "tile", {60.0 * k, 0, 50, 50});
    row.solvedFlag = "swapped";
    ASSERT_TRUE(registerSwapPuzzle(w.lib, l, row));
    w.view("zoom5", {at("S", "swap", 100, 100, 0, 0)});
}

// Reads the current frames in the order of the paths, so that a whole board can be compared at
// once.
std::vector<int> frames(World& w, const std::vector<std::string>& paths) {
    std::vector<int> out;
    for (const auto& p : paths) out.push_back(w.frame(p));
    return out;
}

TEST(SwapPuzzle, NeighbourFormExchangesOnlyNeighbours) {
    World w;
    SwapPuzzleRow row;
    row.form = SwapPuzzleRow::Form::Neighbour;
    row.tiles = {"n1", "n2", "n3"};
    row.startFrames = {1, 2, 3};
    row.adjacency = {{1, {2}}, {2, {1, 3}}, {3, {2}}};
    // A 0 leaves a tile out of the check: the board counts as solved at 2, 3, 1, where only the
    // third tile has to show a given frame.
    row.target = {0, 0, 1};
    buildSwap(w, row);
    FakeGame& g = w.start();
    w.show("zoom5");
    const std::vector<std::string> tiles = {"S.n1", "S.n2", "S.n3"};
    w.click("S.n1");
    // The refused click also drops the first tile. If n1 were still held, the next click on n1
    // would not begin a new pair.
    w.click("S.n3");  // no neighbour of n1: nothing, the hold is released
    EXPECT_EQ(frames(w, tiles), (std::vector<int>{1, 2, 3}));
    w.click("S.n1");
    w.click("S.n2");
    EXPECT_EQ(frames(w, tiles), (std::vector<int>{2, 1, 3}));
    // Tile n2 now shows frame 1 and n3 shows 3; exchanging them puts the 1 on the third tile, as
    // the target asks.
    w.click("S.n2");
    w.click("S.n3");
    EXPECT_EQ(frames(w, tiles), (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(w.stored("swapped"));
    // The two clicks of the refused pair sound as well, hence six.
    EXPECT_EQ(std::count(g.sounds.begin(), g.sounds.end(), "click"), 6);
    w.rt.advance(300);
    EXPECT_EQ(w.frame("S"), 2);
}

TEST(SwapPuzzle, GlowFormIgnoresClicksDuringItsWait) {
    World w;
    SwapPuzzleRow row;
    row.form = SwapPuzzleRow::Form::Glow;
    row.tiles = {"a", "b", "c"};
    row.startFrames = {1, 2, 3};
    row.target = {3, 2, 1};
    buildSwap(w, row);
    w.start(Family::CPrime);
    w.show("zoom5");
    w.click("S.a");
    w.click("S.c");
    // Both tiles glow during the 200 ms before the exchange, and nothing has moved yet.
    EXPECT_TRUE(w.at("S.a")->glow && w.at("S.c")->glow);
    w.click("S.b");  // during the wait
    // The click is dropped, not kept for later: b does not glow, and after the exchange it still
    // shows frame 2.
    EXPECT_FALSE(w.at("S.b")->glow);
    w.rt.advance(199);
    EXPECT_EQ(frames(w, {"S.a", "S.b", "S.c"}), (std::vector<int>{1, 2, 3}));
    w.rt.advance(1);
    EXPECT_EQ(frames(w, {"S.a", "S.b", "S.c"}), (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(w.at("S.a")->glow || w.at("S.c")->glow);
    EXPECT_TRUE(w.stored("swapped"));
}

TEST(SwapPuzzle, TweenFormSwapsHomesAndFramesUnderItsGuard) {
    World w;
    SwapPuzzleRow row;
    row.form = SwapPuzzleRow::Form::Tween;
    row.tiles = {"M1", "M2", "M3"};
    row.startFrames = {1, 2, 3};
    row.target = {2, 1, 3};
    row.guard = "tools_ready";
    buildSwap(w, row);
    FakeGame& g = w.start(Family::B);
    w.show("zoom5");
    w.click("S.M1");
    EXPECT_TRUE(g.sounds.empty());  // guard clear
    g.flags.insert("tools_ready");
    // The tiles move during a swap, so their places are noted before it begins.
    const double x1 = w.at("S.M1")->x, x2 = w.at("S.M2")->x;
    w.click("S.M1");
    w.rt.advance(500);
    EXPECT_DOUBLE_EQ(w.at("S.M1")->scaleX, 1.1);
    // The swap takes two halves of 500 ms. After the first, M1 stands where M2 was; after the
    // second it is back at its own x and normal size, but shows M2's frame 2.
    w.click("S.M2");
    w.rt.advance(250);
    w.click("S.M3");  // the puzzle takes no input while the swap runs
    w.rt.advance(250);
    EXPECT_DOUBLE_EQ(w.at("S.M1")->x, x2);
    w.rt.advance(500);
    EXPECT_DOUBLE_EQ(w.at("S.M1")->x, x1);
    EXPECT_DOUBLE_EQ(w.at("S.M1")->scaleX, 1);
    EXPECT_EQ(frames(w, {"S.M1", "S.M2", "S.M3"}), (std::vector<int>{2, 1, 3}));
    // The frames are already right here, but the flag must wait for the later check, which also
    // hides the tiles.
    EXPECT_FALSE(w.stored("swapped"));  // the check runs 100 ms later
    w.rt.advance(100);
    EXPECT_TRUE(w.stored("swapped"));
    EXPECT_FALSE(w.at("S.M1")->visible);
    // Only the clicks on M1 and M2 that made the swap sounded; the one under the closed guard and
    // the one on M3 during the swap were silent.
    EXPECT_EQ(std::count(g.sounds.begin(), g.sounds.end(), "change"), 2);
    w.rt.advance(10);
    EXPECT_EQ(w.frame("S"), 2);
}

// ---------------------------------------------------------------- rotation puzzles

TEST(RotationPuzzle, WheelButtonMovesEveryPictureOnePlace) {
    World w;
    plain(w.lib, "tile", 9);
    plain(w.lib, "btn", 3);
    RotationPuzzleRow row;
    row.form = RotationPuzzleRow::Form::WheelButtons;
    Layout l{"grid", 8, {{8, "a2"}}, {}};
    for (int k = 1; k <= 9; ++k) {
        row.tiles.push_back("i" + std::to_string(k));
        // Three tiles to a row: tile 5 gets column (5 - 1) % 3 = 1 and line (5 - 1) / 3 = 1, so it
        // stands at 40, 40.
        l.place("i" + std::to_string(k), "tile", {40.0 * ((k - 1) % 3), 40.0 * ((k - 1) / 3), 35, 35}, 1, 1);
    }
    l.place("n1", "btn", {200, 0, 30, 30}, 1, 1);
    row.startFrames = {9, 2, 1, 5, 6, 1, 1, 1, 1};
    // The order of a wheel is the order of travel. Each tile takes the picture of the one listed
    // before it, and the first takes that of the last: 1 gives to 2, 2 to 5, 5 to 4 and 4 to 1.
    row.wheels = {{"n1", {1, 2, 5, 4}}};
    row.target = {5, 9, 1, 6, 2, 1, 1, 1, 1};
    row.solvedFlag = "rot";
    ASSERT_TRUE(registerRotationPuzzle(w.lib, l, row));
    w.view("zoom6", {at("R", "grid", 100, 100, 0, 0)});
    FakeGame& g = w.start(Family::CPrime);
    w.show("zoom6");
    w.click("R.n1");
    // Wheel 1, 2, 5, 4 showed 9, 2, 6, 5; now 5, 9, 2, 6.
    EXPECT_EQ(frames(w, {"R.i1", "R.i2", "R.i5", "R.i4"}), (std::vector<int>{5, 9, 2, 6}));
    EXPECT_EQ(g.sounds, (std::vector<std::string>{"click"}));
    // The turn is checked within the click, so the flag is stored at once; the grid itself is
    // playing after another 200 ms.
    EXPECT_TRUE(w.stored("rot"));
    w.rt.advance(200);
    EXPECT_TRUE(w.at("R")->isPlaying());
}

// Here a click does not turn the tiles itself. It starts the small step clip inside the tile, and
// that clip's frame 13 makes the turn.
TEST(RotationPuzzle, StepTilesTurnFromTheirStepClipsCall) {
    World w;
    Layout step{"step", 20, {}, {}};
    ASSERT_TRUE(registerRotationStep(w.lib, step, RotationStepRow{13, 0}));
    // The step clip lies on all six frames of the tile, so it stays in place when the turn changes
    // the tile's frame.
    w.lib.define("tile", 6).place("m", "step", {0, 0, 5, 5}, 1, 6);
    RotationPuzzleRow row;
    row.form = RotationPuzzleRow::Form::StepTiles;
    Layout l{"five", 4, {}, {}};
    for (int k = 1; k <= 5; ++k) {
        row.tiles.push_back("N" + std::to_string(k));
        l.place("N" + std::to_string(k), "tile", {45.0 * k, 0, 40, 40});
    }
    row.startFrames = {1, 2, 3, 4, 5};
    row.wheels = {{"N1", {1, 2, 3}}, {"N4", {3, 4, 5}}};
    // Tile 5 takes no click of its own, although the wheel of N4 includes it.
    row.fixed = {5};
    row.target = {3, 1, 2, 4, 5};
    row.solvedFlag = "steps";
    ASSERT_TRUE(registerRotationPuzzle(w.lib, l, row));
    w.view("zoom7", {at("R", "five", 0, 100, 0, 0)});
    FakeGame& g = w.start(Family::B);
    w.show("zoom7");
    EXPECT_FALSE(w.at("R.N5")->hasListener(platform::EventType::Click));
    w.click("R.N1");
    EXPECT_EQ(g.sounds, (std::vector<std::string>{"change"}));
    // The click puts the step clip on frame 2, so ten frames bring it to 12, one short of the
    // turn, and the pictures must not have moved.
    w.rt.advanceFrames(10);  // step clip at frame 12
    EXPECT_EQ(frames(w, {"R.N1", "R.N2", "R.N3"}), (std::vector<int>{1, 2, 3}));
    w.rt.advanceFrames(1);  // frame 13: che_fun1
    // The wheel of N1 moves 1, 2, 3 one place on to 3, 1, 2. With tiles 4 and 5 untouched that is
    // the target, so the flag is stored on the same frame.
    EXPECT_EQ(frames(w, {"R.N1", "R.N2", "R.N3"}), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(w.stored("steps"));
    w.rt.advanceFrames(10);
    // The step clip comes to rest on frame 18 and does not run on to its last frame, 20.
    EXPECT_EQ(w.frame("R.N1.m"), 18);
    EXPECT_FALSE(w.at("R.N1.m")->isPlaying());
}

}  // namespace
}  // namespace pt
