// Game 5 through its module: the walkthrough under a recording host, leave and continue, the
// drop rules, the removal rules, the puzzles, the end chain, and the layout against the tables.
#include "games/game05/game05.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "framework/screen.hpp"
#include "game_harness.hpp"

namespace {

using gametest::kSlots;
using gametest::scriptLines;
using Calls = gametest::RecordingHost;

// Slots count from 1 and close up when an item leaves, so `slot(1)` can mean another item later in
// the same script. Held {23, 24, 12}: once 23 is dropped, `slot(1)` holds 24.
std::string slot(int k) { return kSlots + "i" + std::to_string(k); }

// The module in the headless player, driven line by line.
class Game : public gametest::Game {
public:
    // `takenFlag` is passed as a function, not called: it maps an item number to the name of that
    // item's taken flag, as the restore test below also uses it.
    Game() : gametest::Game({"5", "abcd", game05::flags(), game05::takenFlag}) {}

    // Non-fatal: a failing line is reported and the caller decides.
    bool must(const std::string& line) {
        // The line runs once, outside the macro, so its result can be both reported and returned.
        // `tail()` is streamed only when the expectation fails.
        const bool ok = run(line);
        EXPECT_TRUE(ok) << line << "\n" << tail();
        return ok;
    }
    // Stops at the first failing line.
    bool mustAll(const std::vector<std::string>& lines) {
        // Later lines depend on the state earlier ones leave, so running on after a failure would
        // only add misleading reports.
        for (const auto& l : lines)
            if (!must(l)) return false;
        // An empty list succeeds, which the removal rows without any lines rely on.
        return true;
    }
};

// ---------------------------------------------------------------- whole game

TEST(Game05Walkthrough, EndsOnTheEndViewUnderARecordingHost) {
    Game g;
    Calls host;
    // The host is attached before the first script line, so calls made early in the play are
    // recorded too.
    g.root().getAccess(&host, framework::Settings{});
    for (const auto& l : scriptLines("walkthrough.play")) {
        // The failure is already recorded by `must`; returning here only keeps the checks on the
        // end state from failing as well.
        if (!g.must(l)) return;
    }
    ASSERT_EQ(g.view(), "cong");
    // Only the presence of these two calls is checked, so extra calls or another order do not fail
    // the test.
    EXPECT_NE(std::find(host.seen.begin(), host.seen.end(), "checkRFun"), host.seen.end());
    EXPECT_NE(std::find(host.seen.begin(), host.seen.end(), "shared_object(5)"), host.seen.end());
    // Reaching the end view has to clear the saved game as well as the inventory, otherwise
    // Continue could reopen a finished game.
    EXPECT_TRUE(g.store().empty());
    EXPECT_EQ(g.held(), std::vector<int>{});
}

TEST(Game05Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(g, {.marks = 3, .endView = "cong", .checkClock = false});
}

TEST(Game05Walkthrough, NewGameOverASavedGameStartsBare) {
    Game g;
    // The saved game is deliberately full: two items, an opened chain target, the opened latch
    // container and a placed bottle. Any of these leaking into the new game shows up below.
    g.resume("zoom9", {12, 13}, {"i13_Hit", "Ahit4", "Ahit5", "Ahit6", "key_taken", "i21_Hit"});
    // Frame 1 of the latch container is the telling check: with Ahit4, Ahit5 and Ahit6 still set
    // it would rest at frame 14. The bird at frame 1 does the same for i21_Hit, which otherwise
    // starts the closing animation.
    g.mustAll({"click gameMc.menuMc.MainMeneumc", "click gameMc.menuMc.yesBtn", "reload",
               "click gameMc.playbtn", "click gameMc.backbtn", "wait 600", "expect view main1",
               "expect frame gameMc.bird 1", "click gameMc.main3", "click gameMc.zoom5",
               "expect frame gameMc.latchbox 1"});
    // Both sides are checked: the store must hold no value for the flag, not even a stored false,
    // and the running game must read it as false.
    for (const auto& f : game05::flags()) {
        EXPECT_FALSE(g.store().get(f).has_value()) << f;
        g.must("expect flag " + f + " false");
    }
    EXPECT_EQ(g.held(), std::vector<int>{});
}

// ---------------------------------------------------------------- drop rules

TEST(Game05Drops, RulesTakeOnlyTheirItemInTheirState) {
    // A row reads: name, view, items held from slot 1 on, flags set beforehand, lines to play,
    // flags that must be true afterwards, flags that must still be false. The ball flags count
    // placements and do not identify the ball: with i23_Hit and i24_Hit set, dropping item 26 sets
    // i25_Hit and leaves i26_Hit false. Likewise item 25 dropped as the fourth ball sets i26_Hit.
    const std::vector<gametest::Case> cases = {
        {"coin 3 over slot a5 is refused",
         "zoom25",
         {3},
         {},
         {"drag " + slot(1) + " gameMc.A.a5", "expect slot 1 3", "expect frame gameMc.A.a5 1"},
         {},
         {"i3_Hit", "i5_Hit"}},
        {"coin 3 over slot a3 fills it",
         "zoom25",
         {3},
         {},
         {"drag " + slot(1) + " gameMc.A.a3", "expect slot 1 0", "frames 16", "expect frame gameMc.A.a3 17",
          "expect frame gameMc.A 1"},
         {"i3_Hit"},
         {}},
        {"seven coins leave the panel shut",
         "zoom25",
         {7},
         {"i1_Hit", "i2_Hit", "i3_Hit", "i4_Hit", "i5_Hit"},
         {"drag " + slot(1) + " gameMc.A.a7", "wait 400", "expect frame gameMc.A 1"},
         {"i7_Hit"},
         {"i6_Hit"}},
        {"leaving within the 300 ms opens nothing; the next visit shows the panel open",
         "zoom25",
         {8},
         {"i1_Hit", "i2_Hit", "i3_Hit", "i4_Hit", "i5_Hit", "i6_Hit", "i7_Hit"},
         {"drag " + slot(1) + " gameMc.A.a8", "wait 100", "click gameMc.downbtn", "wait 400",
          "expect view main1", "click gameMc.zoom25", "expect frame gameMc.A 13",
          "expect frame gameMc.A.a8 17", "click gameMc.A.mc", "wait 1500", "expect slot 1 21"},
         {"i8_Hit"},
         {}},
        {"a ball while the holder moves fills nothing",
         "iner4",
         {23, 24, 12},
         {},
         {"drag " + slot(1) + " gameMc.A", "frames 3", "drag " + slot(1) + " gameMc.A", "expect slot 1 24",
          "frames 10", "expect frame gameMc.A s1"},
         {"i23_Hit"},
         {"i24_Hit"}},
        {"with two balls placed the holder rests at s2 and the next ball is the third",
         "iner4",
         {26, 12},
         {"i23_Hit", "i24_Hit"},
         {"expect frame gameMc.A s2", "drag " + slot(1) + " gameMc.A", "expect slot 2 0"},
         {"i25_Hit"},
         {"i26_Hit"}},
        {"with three balls placed the fourth gives chain 2",
         "iner4",
         {25, 12},
         {"i23_Hit", "i24_Hit", "i25_Hit"},
         {"expect frame gameMc.A s3", "drag " + slot(1) + " gameMc.A", "frames 17",
          "expect frame gameMc.A s4", "click gameMc.A.mc", "wait 1500", "expect slot 2 13"},
         {"i26_Hit", "chain2_taken"},
         {}},
        {"the liquid before the target was opened is refused",
         "iner7",
         {18, 19},
         {},
         {"drag " + slot(1) + " gameMc.A.A1", "expect slot 1 18", "expect frame gameMc.A 1"},
         {},
         {"i18_Hit"}},
        {"the opened target takes the liquid on A1",
         "iner7",
         {18, 19},
         {"Dhit3"},
         {"expect frame gameMc.A end", "drag " + slot(1) + " gameMc.A.A1", "expect slot 1 19", "frames 56",
          "expect frame gameMc.A 75"},
         {"i18_Hit"},
         {}},
        {"the bottle on the stand but off its lock clip is refused",
         "zoom26",
         {21},
         {},
         {"drag " + slot(1) + " gameMc.A", "expect slot 1 21", "expect frame gameMc.A.A1 1"},
         {},
         {"i21_Hit"}},
        {"the glass drags inside the candle's window; the sword's slot is inert there",
         "iner6",
         {16, 19, 15},
         {},
         {"click " + slot(2), "expect view iner6", "expect visible " + slot(2) + " true",
          "drag " + slot(1) + " gameMc.A", "expect slot 1 19"},
         {"i16_Hit"},
         {}},
        {"chain 2 on an opened chain target is refused",
         "zoom9",
         {13},
         {"i13_Hit"},
         {"expect frame gameMc.A 21", "drag " + slot(1) + " gameMc.A", "expect slot 1 13"},
         {},
         {}},
    };
    // The template argument is this file's `Game`, so the cases run with Game 5's store and flag
    // names.
    gametest::playCases<Game>(cases);
}

// One removal scenario: the game is resumed at main1 with `held` and `flags`, `lines` are played,
// and the inventory is compared with `after`.
struct RemovalCase {
    const char* name;
    // In slot order, so the first entry is what `slot(1)` clicks at the start.
    std::vector<int> held;
    std::vector<std::string> flags;
    // Empty when the removal at start is itself what the row checks.
    std::vector<std::string> lines;
    std::vector<int> after;  // items held afterwards, slot by slot
};

// Used-up items leave at two moments, when a saved game starts and when an item's window closes.
// The rows cover both, along with items that must survive each.
TEST(Game05Removals, OnCloseAndAtStart) {
    // In the first row 11, 12, 14 and 20 go because the flags say their contents are taken, while
    // 22 and 9 stay and move up to slots 1 and 2. The snail, item 22, needs all four balls taken:
    // three keep it. The third row lists no flags and still expects 22 to go, so holding 23 to 26
    // has to count as having taken them.
    const std::vector<RemovalCase> cases = {
        {"the containers whose contents are taken go at start",
         {11, 22, 12, 14, 20, 9},
         {"snail_taken", "chain2_taken", "machstick_taken", "coin3_taken"},
         {},
         {22, 9}},
        {"the snail stays at start with three balls taken",
         {22, 23, 24, 25},
         {"ball1_taken", "ball2_taken", "ball3_taken"},
         {},
         {22, 23, 24, 25}},
        {"the snail goes at start with all four taken", {22, 23, 24, 25, 26}, {}, {}, {23, 24, 25, 26}},
        {"closing the snail's window with three balls keeps it, with the fourth removes it",
         {23, 24, 25, 22},
         {"Dhit8", "Ahit13", "Bhit1"},
         {"click " + slot(4), "expect view iner3", "click gameMc.closeBtn", "expect view main1",
          "click " + slot(4), "click gameMc.ball4", "frames 14", "click gameMc.ball4.mc", "wait 1500",
          "click gameMc.closeBtn", "expect view main1"},
         {23, 24, 25, 26}},
        {"closing the dollar's window after coin 3 removes only the dollar",
         {20, 15, 9},
         {"Bhit4"},
         {"click " + slot(1), "expect view iner8", "click gameMc.coin3.mc", "wait 1500",
          "click gameMc.closeBtn"},
         {15, 9, 3}},
        {"the clue paper, the candle and the sword stay on closing",
         {9, 15, 19},
         {},
         {"click " + slot(1), "click gameMc.closeBtn", "click " + slot(2), "click gameMc.closeBtn",
          "click " + slot(3), "click gameMc.closeBtn"},
         {9, 15, 19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game per row keeps flags and items of one row out of the next.
        Game g;
        // The removal at start has already happened when this returns, so the slot numbers in
        // `lines` refer to the inventory after it.
        g.resume("main1", c.held, c.flags);
        g.mustAll(c.lines);
        // Comparing vectors checks the order too: the remaining items must close up without being
        // shuffled.
        EXPECT_EQ(g.held(), c.after);
    }
}

// The application closed in the dollar's window after coin 3: Continue resumes where the window
// was opened and the dollar is gone.
TEST(Game05Removals, ClosedInsideAWindowResumesAtItsOpener) {
    // The window's close button is never clicked here, so the removal on closing cannot have run.
    // Item 20 has to go through the removal at start, driven by the stored fact that coin 3 was
    // taken.
    Game g;
    g.resume("zoom21", {20}, {});
    // The first click starts the coin's clip, 17 frames bring it to where `mc` can be clicked, and
    // 1500 ms let the pickup finish before the reload. Continue then needs its own short wait
    // before the view is checked.
    g.mustAll({"click " + slot(1), "expect view iner8", "click gameMc.coin3", "frames 17",
               "click gameMc.coin3.mc", "wait 1500", "reload", "continue", "wait 250", "expect view zoom21"});
    EXPECT_EQ(g.held(), std::vector<int>{3});
}

// ---------------------------------------------------------------- puzzles

struct DialCase {
    // The view that holds the puzzle and where the game is resumed.
    const char* view;
    // The clip under `gameMc` that holds the dials n1, n2 and so on, and `mc`, where a reward is
    // offered once it is open.
    const char* clip;
    // Entry k is the frame dial n(k+1) must show. The dials start at frame 1, so an entry of 1
    // means that dial is left alone.
    std::vector<int> answer;
    // The flag that must already be set for the right answer to count.
    const char* needs;
    // The flag set by solving. It can be another puzzle's `needs`: puzzlesolved2 is set at zoom11
    // and required at zoom13.
    const char* solved;
    std::vector<int> held;  // all of them leave on solving
    int reward;             // 0: none
};

// The right answer is entered twice for each puzzle, in separate games: first with the other
// prerequisites only, then with its own only. Together the runs show that the prerequisite is both
// necessary and sufficient.
TEST(Game05Puzzles, DialsOpenOnlyWithTheirOwnPrerequisite) {
    // The rows must stay in the order of `game05::dialPuzzles()`, because the answers are compared
    // by index.
    const std::vector<DialCase> cases = {
        {"zoom11", "Squrriel_Leaver_Puzzle", {1, 2, 1, 2}, "Chit2", "puzzlesolved2", {}, 0},
        {"zoom13", "dials", {4, 3, 1, 2}, "puzzlesolved2", "puzzlesolved3", {}, 5},
        {"zoom17", "dials", {4, 3, 2, 1}, "Ahit11", "puzzlesolved1", {9}, 4},
        {"zoom18", "dials", {4, 3, 2, 1}, "i16_Hit", "puzzlesolved4", {15}, 6},
    };
    const auto rows = game05::dialPuzzles();
    // This must stop the test on a mismatch, since the loop after it indexes `cases` by the size
    // of `rows`.
    ASSERT_EQ(rows.size(), cases.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].answer, cases[i].answer) << cases[i].solved;
    // Clicks dial k+1 one time fewer than its answer, as it starts at 1. For {4, 3, 1, 2} that is
    // 3, 2, 0 and 1 clicks, and the last of them completes the answer.
    auto turn = [](Game& g, const DialCase& c) {
        for (size_t k = 0; k < c.answer.size(); ++k)
            for (int i = 1; i < c.answer[k]; ++i)
                g.must("click gameMc." + std::string(c.clip) + ".n" + std::to_string(k + 1));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.solved);
        // The other puzzles' prerequisites but not its own: nothing opens.
        {
            Game g;
            std::vector<std::string> others;
            // The puzzle's own solved flag is left out as well. For zoom11 the list would
            // otherwise contain puzzlesolved2, which zoom13 needs, and the game would resume with
            // zoom11 already solved. The `std::string` conversions make this compare text, not
            // pointers.
            for (const auto& o : cases)
                if (std::string(o.needs) != c.needs && std::string(o.needs) != c.solved)
                    others.push_back(o.needs);
            g.resume(c.view, c.held, others);
            turn(g, c);
            // Longer than the 300 ms between solving and opening, so a clip that opened wrongly
            // would have moved by the frame check.
            g.must("wait 400");
            g.must(std::string("expect flag ") + c.solved + " false");
            g.must("expect frame gameMc." + std::string(c.clip) + " 1");
            // A refused answer must not use up the item either.
            EXPECT_EQ(g.held(), c.held);
        }
        {
            Game g;
            g.resume(c.view, c.held, {c.needs});
            turn(g, c);
            // The flag and the item removal are checked before any wait: both take effect with the
            // last click, and only the opening animation is delayed.
            g.must(std::string("expect flag ") + c.solved + " true");
            EXPECT_EQ(g.held(), std::vector<int>{});
            // Pins the delay at 300 ms: at 299 ms the clip still stands on frame 1, and 2 ms later
            // the opening may start, with 25 frames to reach its end.
            g.mustAll({"wait 299", "expect frame gameMc." + std::string(c.clip) + " 1", "wait 2", "frames 25",
                       "expect frame gameMc." + std::string(c.clip) + " end"});
            // The lever puzzle gives no item. For the others the inventory is empty by now, so the
            // reward lands in slot 1.
            if (c.reward) {
                g.mustAll({"click gameMc." + std::string(c.clip) + ".mc", "wait 1500",
                           "expect slot 1 " + std::to_string(c.reward)});
            }
        }
    }
}

// One entry attempt at the sequence lock in zoom23, always resumed with item 19 held.
struct SequenceCase {
    const char* name;
    std::vector<std::string> flags;
    std::vector<std::string> lines;
    // Decides both expectations: whether Dhit4 is set and whether item 19 is used up.
    bool solved;
};

TEST(Game05Puzzles, SequenceLockTakesTwoThreeFiveEightAndLocksOutOnAWrongPress) {
    // Turns button numbers into one click line each, in the order given.
    auto press = [](std::vector<int> ks) {
        std::vector<std::string> v;
        for (int k : ks) v.push_back("click gameMc.buttons.n" + std::to_string(k));
        return v;
    };
    // Takes `a` by value and appends to that copy, so the calls can be nested as in the last row.
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The lockout rows enter the full right answer after the mistake and still expect failure,
    // which shows that a wrong press locks the buttons and does not merely clear the entry. In the
    // last row 2, 3, 4 locks them, and leaving and returning to zoom23 makes 2, 3, 5, 8 work: the
    // lockout lasts for one showing.
    const std::vector<SequenceCase> cases = {
        {"the answer opens it", {"i18_Hit"}, press({2, 3, 5, 8}), true},
        {"without the liquid the buttons do nothing", {}, press({2, 3, 5, 8}), false},
        {"n3 first locks every button", {"i18_Hit"}, join(press({3}), press({2, 3, 5, 8})), false},
        {"n2, n2 locks at the second press", {"i18_Hit"}, join(press({2, 2}), press({2, 3, 5, 8})), false},
        {"the view shown again gives a fresh entry",
         {"i18_Hit"},
         join(join(press({2, 3, 4}), {"click gameMc.downbtn", "click gameMc.zoom23"}), press({2, 3, 5, 8})),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        // i18_Hit, where a row sets it, stands for the poured liquid that makes the buttons
        // respond.
        g.resume("zoom23", {19}, c.flags);
        g.mustAll(c.lines);
        g.must(std::string("expect flag Dhit4 ") + (c.solved ? "true" : "false"));
        EXPECT_EQ(g.held(), c.solved ? std::vector<int>{} : std::vector<int>{19});
        // Item 19 has left, so the coin offered by the opened lock arrives in slot 1.
        if (c.solved) g.mustAll({"frames 20", "click gameMc.buttons.mc", "wait 1500", "expect slot 1 8"});
    }
}

// One scenario for the latch container or the key's pickup clip, resumed with an empty inventory.
struct LatchCase {
    const char* name;
    const char* view;
    std::vector<std::string> flags;
    std::vector<std::string> lines;
};

// The same key, item 10, is offered in two places, `latchbox.mc` and `key.mc` in zoom6. Both
// depend on key_taken, so taking it in one place must hide it in the other.
TEST(Game05Puzzles, LatchContainerAndTheKeyPickupShareTheKey) {
    // Ahit4 and Ahit5 record the two latches, Ahit6 the finished opening. With only the first two
    // set the container starts at frame 1 and plays 13 frames to 14, which sets Ahit6. With all
    // three it rests at 14 at once.
    const std::vector<LatchCase> cases = {
        {"one latch open leaves the container shut",
         "zoom4",
         {},
         {"click gameMc.latchbox.latch1.oc", "frames 15", "expect frame gameMc.latchbox 1",
          "expect frame gameMc.latchbox.latch1 end", "expect flag Ahit6 false"}},
        {"both latches open but the opening cut short: it opens again on the next showing",
         "zoom5",
         {"Ahit4", "Ahit5"},
         {"expect flag Ahit6 false", "frames 13", "expect frame gameMc.latchbox 14", "expect flag Ahit6 true",
          "click gameMc.latchbox.mc", "wait 1500", "expect slot 1 10"}},
        {"the key taken from the pickup clip is gone from the opened container",
         "zoom4",
         {"Ahit4", "Ahit5", "Ahit6", "key_taken"},
         {"expect frame gameMc.latchbox 14", "expect visible gameMc.latchbox.mc false",
          "expect frame gameMc.latchbox.latch2 end"}},
        {"the key taken from the container is gone from the pickup clip",
         "zoom6",
         {"key_taken"},
         {"expect visible gameMc.key.mc false"}},
        {"the pickup clip offers the key until it is taken",
         "zoom6",
         {},
         {"click gameMc.key.mc", "wait 1500", "expect slot 1 10", "expect flag key_taken true",
          "click gameMc.downbtn", "click gameMc.latchbox.latch1.oc", "click gameMc.latchbox.latch2.oc",
          "frames 13", "expect visible gameMc.latchbox.mc false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        // Nothing is held even where key_taken is set, so the flag alone has to hide the key.
        g.resume(c.view, {}, c.flags);
        g.mustAll(c.lines);
    }
}

TEST(Game05EndChain, BottleSavedAtZoom26ReplaysTheClosingAnimation) {
    Game g;
    // First the opposite case: without the bottle placed, the bird must stay on frame 1 as frames
    // pass.
    g.resume("main1", {}, {});
    g.must("expect frame gameMc.bird 1");
    g.must("frames 5");
    g.must("expect frame gameMc.bird 1");
    // Continue with the bottle placed: zoom26 passes straight on to main1 and the bird flies.
    auto s = g.store();
    // The state is written straight into the store: the view to continue at, and the flag of the
    // placed bottle.
    s.set("labelname", std::string("zoom26"));
    s.set("i21_Hit", true);
    // The values must be committed before the reload, since Continue reads what was saved.
    g.player().runtime().stores().commit();
    // The click on main2 must have no effect while the bird flies. The flight is bounded on both
    // sides: after 3 + 77 = 80 frames the view is still main1, and 12 frames later it is cong.
    g.mustAll({"reload", "continue", "wait 205", "expect view main1", "expect flag i21_Hit true", "frames 3",
               "click gameMc.main2", "expect view main1", "frames 77", "expect view main1", "frames 12",
               "expect view cong"});
    // This route to the end view clears the saved game just as the full walkthrough does.
    EXPECT_TRUE(g.store().empty());
}

// One clip that gives an item, with the flags that mark it as opened.
struct RestoreCase {
    const char* view;
    // Named relative to `gameMc`; the item is offered on the `mc` inside it.
    const char* clip;
    std::vector<std::string> flags;  // the clip's opened or trigger flag
    const char* rest;                // the frame (or label) it restores to
    int item;                        // offered on `mc`
};

// Each clip that gives an item shows its end at once on a later showing, offering the item on
// `mc` until the item's taken flag is set.
TEST(Game05Clips, OpenedClipsRestoreToTheirEndWithTheirItem) {
    // `rest` is text because it may be a label or a frame number: most clips stop at `end`, the
    // iron at frame 2 and the coin panel at 13. The panel counts as opened only with all eight
    // coin flags, and the latch container is given both latches and its opened flag.
    const std::vector<RestoreCase> cases = {
        {"zoom1", "coin1", {"Ahit1"}, "end", 1},
        {"zoom2", "coin2", {"Ahit2"}, "end", 2},
        {"zoom3", "paper", {"Ahit3"}, "end", 9},
        {"zoom7", "chain1", {"Ahit7"}, "end", 12},
        {"zoom8", "matchbox", {"Ahit8"}, "end", 14},
        {"zoom14", "iron", {"Ahit9"}, "2", 17},
        {"zoom23", "liquid", {"Ahit10"}, "end", 18},
        {"zoom15", "A", {"i27_Hit"}, "21", 15},
        {"zoom22", "A", {"i17_Hit"}, "21", 7},
        {"zoom25",
         "A",
         {"i1_Hit", "i2_Hit", "i3_Hit", "i4_Hit", "i5_Hit", "i6_Hit", "i7_Hit", "i8_Hit"},
         "13",
         21},
        {"zoom13", "dials", {"puzzlesolved3"}, "end", 5},
        {"zoom23", "buttons", {"Dhit4"}, "end", 8},
        {"zoom5", "latchbox", {"Ahit4", "Ahit5", "Ahit6"}, "14", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.clip);
        const std::string clip = std::string("gameMc.") + c.clip;
        // The rest frame must be the same in both rounds; only the visibility of `mc` differs.
        for (bool taken : {false, true}) {
            Game g;
            // A copy, so the taken flag added here does not alter the shared row.
            auto flags = c.flags;
            if (taken) flags.push_back(game05::takenFlag(c.item));
            g.resume(c.view, {}, flags);
            // If the clip does not rest as expected, the pickup below would only fail again for
            // the same reason, so the round ends here.
            if (!g.mustAll({"expect frame " + clip + " " + c.rest,
                            "expect visible " + clip + ".mc " + (taken ? "false" : "true")}))
                continue;
            // No item was held on resuming, so the picked-up one must appear in slot 1.
            if (!taken)
                g.mustAll({"click " + clip + ".mc", "wait 1500", "expect slot 1 " + std::to_string(c.item)});
        }
    }
}

// ---------------------------------------------------------------- tables and layout

TEST(Game05Tables, SeventyFlagsAndEveryItemLeavesOnce) {
    const auto tables = game05::tables();
    // The set serves twice: a smaller size than the list reveals a duplicated flag name, and the
    // loops below look names up in it.
    std::set<std::string> names(tables.flags.begin(), tables.flags.end());
    EXPECT_EQ(names.size(), tables.flags.size());
    // A drop rule that sets an undeclared flag, for instance a misspelt one, is caught here.
    for (const auto& d : tables.drops)
        for (const auto& f : d.flagsSet) EXPECT_TRUE(names.count(f)) << f;
    // The same check for the flags that the removals at start wait on.
    for (const auto& r : tables.startRemovals)
        for (const auto& f : r.when.allTrue) EXPECT_TRUE(names.count(f)) << f;
    // Every dragged item leaves through exactly one rule (each of the four pieces 23 to 26 through
    // any of four); the items with a window are never dragged.
    std::map<std::string, int> rulesFor;
    // Counts, per item tag such as "i23", how many drop rules accept it.
    for (const auto& d : tables.drops)
        for (const auto& t : d.items) ++rulesFor[t];
    std::set<std::string> windowed;
    for (const auto& w : tables.windows)
        for (const auto& t : w.tags) windowed.insert(t);
    for (const auto& item : tables.items) {
        const int id = item.id;
        const std::string tag = "i" + std::to_string(id);
        if (windowed.count(tag)) {
            // `count` looks the tag up without adding it, so a window item with any drop rule at
            // all is reported.
            EXPECT_EQ(rulesFor.count(tag), 0u) << tag;
        } else {
            // `operator[]` yields 0 for a tag no rule mentions, so an item that could never be
            // used fails too, as 0 against 1.
            EXPECT_EQ(rulesFor[tag], id >= 23 && id <= 26 ? 4 : 1) << tag;
        }
    }
}

// Each puzzle's clue shows its answer where the play reveals it, before the puzzle is solved.
TEST(Game5Screen, EveryPuzzlesClueShowsBeforeItsPuzzleIsNeeded) {
    // A row reads: name, view showing the clue, the text expected there, the flag its puzzle sets,
    // and for some an extra step that brings the clue up again. The step for item 9 looks its slot
    // up at that moment, because the slot depends on which items have left before it.
    gametest::expectCluesAlongWalkthrough(
        [] { return std::make_unique<Game>(); },
        {
            {"lever lock", "zoom10", "up down up down", "puzzlesolved2"},
            {"coin-5 dials", "zoom16", "4 3 1 2", "puzzlesolved3",
             [](gametest::Game& g) { g.must("click gameMc.downbtn\nclick gameMc.zoom16"); }},
            {"coin-4 dials", "iner1", "4 3 2 1", "puzzlesolved1",
             [](gametest::Game& g) { g.must("click " + gametest::slotHolding(g, 9)); }},
            {"coin-6 dials", "iner6", "4 3 2 1", "puzzlesolved4"},
            {"coin-8 buttons", "iner7", "2 3 5 8", "Dhit4"},
        });
}

// The levers read up or down, the words their clue is written in, not frame numbers.
TEST(Game5Screen, LeversReadInTheWordsOfTheirClue) {
    Game g;
    // Levers 2 and 4 are clicked once and levers 1 and 3 not at all, which is also the puzzle's
    // answer {1, 2, 1, 2}: frame 1 reads "up" and frame 2 "down".
    g.mustAll({"click gameMc.playbtn", "click gameMc.backbtn", "wait 600", "click gameMc.main2",
               "click gameMc.zoom11", "click gameMc.Squrriel_Leaver_Puzzle.n2",
               "click gameMc.Squrriel_Leaver_Puzzle.n4"});
    std::vector<std::string> levers;
    // Keeps only the clips n1, n2 and so on that sit directly in the puzzle, so other text on the
    // screen cannot enter the list. The comparison below also relies on the levers being listed in
    // their order.
    for (const auto& [clip, s] : gametest::onScreen(g))
        if (clip->name().size() == 2 && clip->name()[0] == 'n' && clip->parent() &&
            clip->parent()->name() == "Squrriel_Leaver_Puzzle")
            levers.push_back(s.text);
    EXPECT_EQ(levers, (std::vector<std::string>{"up", "down", "up", "down"}));
}

// Along the walkthrough every place an item is dropped is named by what it shows, and nothing
// drawn to be used (a place, a button, a hotspot, a link, a door, a pickup) is left blank.
TEST(Game5Screen, EveryPlaceNamesWhatItShowsAndNothingToUseIsBlank) {
    Game g;
    const gametest::SeenAlong seen = gametest::seenAlongWalkthrough(g);
    // Comparing with an empty set, not just testing for emptiness, makes a failure print the names
    // of the blank clips.
    EXPECT_EQ(seen.uncaptioned, std::set<std::string>{});
    // The keys join the view and the clip path with a space, since a path such as `gameMc.A`
    // occurs in several views with different meanings.
    const std::pair<std::string, std::string> places[] = {
        {"zoom9 gameMc.A", "Hook"},      {"zoom25 gameMc.A.a1", "Slot 1"}, {"zoom25 gameMc.A.a8", "Slot 8"},
        {"zoom26 gameMc.A.A1", "Stand"}, {"iner6 gameMc.A", "Flame"},
    };
    for (const auto& [where, caption] : places) {
        // The lookup with `at` on the next line would throw for a missing key, so the test stops
        // here with a readable message.
        ASSERT_TRUE(seen.places.count(where)) << where << " never shown";
        EXPECT_EQ(seen.places.at(where), caption) << where;
    }
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game05Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    // Views that clicks alone must not reach. A view placed behind a new lock or item window
    // belongs in this list, with its reason beside it.
    const std::vector<std::string> locked = {
        "zoom6",   // inside the latch container of zoom5, open once both latches are
        "zoom10",  // inside the chain target of zoom9, open once chain 2 is in
        "iner1",   // window of item 9: opens only from its slot
        "iner2",   // window of item 11: opens only from its slot
        "iner3",   // window of item 22: opens only from its slot
        "iner4",   // window of item 12: opens only from its slot
        "iner5",   // window of item 14: opens only from its slot
        "iner6",   // window of item 15: opens only from its slot
        "iner7",   // window of item 19: opens only from its slot
        "iner8",   // window of item 20: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}
