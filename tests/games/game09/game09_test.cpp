// Game 9 through its module: the walkthrough under a recording host, leave and continue, the
// drop rules, the removal rules, the dial puzzles and the cabinet lock, the doors, and the
// layout against the tables.
#include "games/game09/game09.hpp"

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

// The number is a slot position counted from 1, not an item id. Once an item is used up, the ones
// behind it move forward, so a script can drag slotPath(1) several times and move a different item
// each time.
std::string slotPath(int k) { return kSlots + "i" + std::to_string(k); }

// The module in the headless player, driven line by line.
class Game : public gametest::Game {
public:
    // The first three values go in the same order that game 10's fixture spells out by name: store
    // name, store key, flag names. takenFlag is passed as a function, not called here, and maps an
    // item id to the name of its taken flag.
    Game() : gametest::Game({"9", "abcd", game09::flags(), game09::takenFlag}) {}

    using gametest::Game::resume;
    // Declaring this overload would hide the resume overloads of the base class, which is why the
    // using line above has to stay. shownAt is the view that really appears, which can differ from
    // the label resumed at: a game saved in zoom28 with i18_Hit set shows main3.
    void resume(const std::string& label, const std::vector<int>& held, const std::vector<std::string>& flags,
                const std::string& shownAt) {
        gametest::Game::resume(label, held, flags, nullptr, shownAt);
    }
};

// Clicks that turn the dials of `clip` from frame 1 to `answer`.
std::vector<std::string> turn(const std::string& clip, const std::vector<int>& answer) {
    // A dial starts at frame 1 and each click moves it one frame, so dial k needs answer[k] - 1
    // clicks and an answer of 1 needs none. For {1, 3, 4, 5} the list has no click on n1, two on
    // n2, three on n3 and four on n4, nine in all. The dials must still be at frame 1, or the
    // clicks overshoot.
    std::vector<std::string> l;
    for (size_t k = 0; k < answer.size(); ++k)
        for (int i = 1; i < answer[k]; ++i)
            l.push_back("click gameMc." + clip + ".n" + std::to_string(k + 1));
    return l;
}

// ---------------------------------------------------------------- whole game

TEST(Game09Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    g.playWalkthrough(&host);
    // Fatal on purpose: if the walkthrough has not come back to the start view, the host calls and
    // the store below say nothing about a finished game.
    ASSERT_EQ(g.view(), "start");
    gametest::expectCalledInOrder(host, "checkRFun", "shared_object(9)");
    // A finished game leaves no keys behind, so the title has nothing to continue.
    EXPECT_TRUE(g.store().empty());
}

TEST(Game09Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(g, {.marks = 5, .checkTimeText = false});
}

// ---------------------------------------------------------------- drop rules

TEST(Game09Drops, PositionsTargetsAndGuards) {
    // Each case gives a name, the view, the held items in slot order, the flags already set, the
    // script, the flags that must end true and those that must end false. Hit flags follow the
    // order of the drops, not the item: dropping items 5 and 3 sets i3_Hit and i4_Hit and leaves
    // i5_Hit false. The pairs "wait 290" and "wait 20" bracket the 300 ms delay, with nothing
    // changed at 290 ms and the change done at 310 ms.
    const std::vector<gametest::Case> cases = {
        {"pen 3 first fills position 1, pen 1 then position 2",
         "zoom9",
         {5, 3},
         {},
         {"drag " + slotPath(1) + " gameMc.A", "expect slot 1 3", "frames 20", "expect frame gameMc.A.a1 19",
          "expect frame gameMc.A.a2 1", "drag " + slotPath(1) + " gameMc.A", "expect slot 1 0",
          "expect frame gameMc.A 1"},
         {"i3_Hit", "i4_Hit"},
         {"i5_Hit"}},
        {"the third pen leads to zoom10 300 ms later, where the drawer opens",
         "zoom9",
         {4},
         {"i3_Hit", "i4_Hit"},
         {"drag " + slotPath(1) + " gameMc.A", "wait 290", "expect view zoom9", "wait 20",
          "expect view zoom10", "frames 17", "expect frame gameMc.drawer 17", "click gameMc.drawer.mc",
          "wait 1500", "expect slot 1 6"},
         {"i5_Hit", "Ahit2", "mobile_taken"},
         {}},
        {"leaving within the 300 ms stays away; the holder and the drawer restore",
         "zoom9",
         {4},
         {"i3_Hit", "i4_Hit"},
         {"drag " + slotPath(1) + " gameMc.A", "wait 100", "click gameMc.downbtn", "wait 400",
          "expect view main2", "click gameMc.zoom9", "expect frame gameMc.A 2", "click gameMc.downbtn",
          "click gameMc.zoom10", "frames 17", "expect frame gameMc.drawer 17"},
         {"i5_Hit", "Ahit2"},
         {}},
        {"a pen dropped in another view stays",
         "zoom10",
         {3},
         {},
         {"drag " + slotPath(1) + " gameMc.drawer", "expect slot 1 3", "expect frame gameMc.drawer 1"},
         {},
         {"i3_Hit"}},
        {"shapes fill the board in order; the fourth opens it 300 ms later on the key",
         "zoom27",
         {15, 14, 13, 12},
         {},
         {"drag " + slotPath(1) + " gameMc.A", "drag " + slotPath(1) + " gameMc.A",
          "drag " + slotPath(1) + " gameMc.A", "expect flag i14_Hit true", "expect flag i15_Hit false",
          "drag " + slotPath(1) + " gameMc.A", "wait 290", "expect frame gameMc.A 1", "wait 20", "frames 17",
          "expect frame gameMc.A 18", "expect sound slide", "click gameMc.A.mc", "wait 1500",
          "expect slot 1 18"},
         {"i12_Hit", "i13_Hit", "i14_Hit", "i15_Hit", "key_taken"},
         {}},
        {"the key on the lock but outside its hit area stays",
         "zoom28",
         {18},
         {},
         {"drag " + slotPath(1) + " gameMc.A", "expect slot 1 18", "expect view zoom28"},
         {},
         {"i18_Hit"}},
        {"the iron box is taken at frame 1 only; the target then rests at s1",
         "zoom23",
         {17},
         {},
         {"drag " + slotPath(1) + " gameMc.A", "expect slot 1 0", "frames 18", "expect frame gameMc.A s1",
          "click gameMc.downbtn", "click gameMc.zoom23", "expect frame gameMc.A s1"},
         {"i17_Hit"},
         {"Ahit3"}},
        {"the eraser is refused by the closed paper and while it opens",
         "iner6",
         {11, 10},
         {},
         {"drag " + slotPath(1) + " gameMc.A", "expect slot 1 11", "click gameMc.A", "frames 4",
          "drag " + slotPath(1) + " gameMc.A", "expect slot 1 11", "frames 6", "expect frame gameMc.A end",
          "drag " + slotPath(1) + " gameMc.A", "expect slot 1 10", "expect visible " + slotPath(1) + " false",
          "frames 45", "expect frame gameMc.A 55"},
         {"Ahit11", "i11_Hit"},
         {}},
        {"items with a window are never dragged",
         "zoom23",
         {16},
         {},
         {"drag " + slotPath(1) + " gameMc.A", "expect view iner7", "expect frame gameMc.A 1"},
         {},
         {"i17_Hit"}},
    };
    // The iner views are windows over a room, so a case that begins in one needs a room to return
    // to. With main2 named here, closing such a window leads to main2.
    gametest::playCases<Game>(cases, {.windowsFrom = "main2"});
}

// ---------------------------------------------------------------- windows and removals

TEST(Game09Windows, RemovalsOnCloseAndAtStart) {
    // These cases pin down when a container leaves the slots. In the last one item 9 holds slot 1,
    // so the pickup lands in slot 2; closing the window removes item 9 and item 15 moves up to
    // slot 1, leaving slot 2 at 0. In the second, item 10's own window is open, so pressing items
    // 16 and 6 must change neither the view nor the slots.
    const std::vector<gametest::Case> cases = {
        {"closing iner1 before the click keeps card 1, and it opens again",
         "iner1",
         {1},
         {},
         {"click gameMc.closeBtn", "expect view main2", "expect slot 1 1", "click " + slotPath(1),
          "expect view iner1"},
         {},
         {"Ahit7"}},
        {"a window item pressed inside a window opens nothing and does not drag",
         "iner6",
         {16, 6, 10},
         {},
         {"click " + slotPath(1), "expect view iner6", "drag " + slotPath(2) + " gameMc.A",
          "expect view iner6", "expect slot 2 6"},
         {},
         {}},
        {"the shape board's pickup in a window goes to a free slot; closing removes the chain",
         "iner5",
         {9},
         {},
         {"click gameMc.A", "frames 24", "click gameMc.A.mc", "wait 1500", "expect slot 2 15",
          "click gameMc.closeBtn", "expect slot 1 15", "expect slot 2 0"},
         {"Ahit10", "shape4_taken"},
         {}},
    };
    gametest::playCases<Game>(cases, {.windowsFrom = "main2"});

    // One resumed game: what is held and flagged when it is left, and what must still be held once
    // it is shown again.
    struct Start {
        const char* name;
        std::vector<int> held;
        std::vector<std::string> flags;
        std::vector<int> after;
    };
    // Here the removal has to happen on resuming, with no window being closed. Only the bag's row
    // lists a flag; the card and the chain rows are set up just by holding the container together
    // with its content. The last row is the counterpart, where no content is held or flagged and
    // all three containers must survive.
    const std::vector<Start> starts = {
        {"card 1 goes once card 2 is taken", {1, 2}, {}, {2}},
        {"the bag goes once the book is taken (left with iner8 open)", {7, 8}, {"Ahit13"}, {8}},
        {"the chain goes once shape 4 is taken", {9, 15}, {}, {15}},
        {"containers stay while their content is not taken", {1, 7, 9}, {}, {1, 7, 9}},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.name);
        Game g;
        g.resume("main2", s.held, s.flags);
        // Comparing the whole list checks the order too: with {7, 8} held, item 8 must be the only
        // one left and stand first.
        EXPECT_EQ(g.held(), s.after);
    }
}

// ---------------------------------------------------------------- dial puzzles

struct DialCase {
    const char* view;
    // The frame each dial must show, counted from 1, in the order n1, n2 and so on.
    std::vector<int> answer;
    // Must not be empty, because the first half of the test drops the last entry by taking end() -
    // 1. The entry whose absence is to be tested therefore goes last.
    std::vector<std::string> needs;
    const char* solved;
    std::vector<int> held;  // all of them leave on solving
    // Looked for in slot 1, which holds only because every item in held has left by then.
    int reward;
};

// Each puzzle is played twice in separate games, first with its last need withheld and then with
// all of them, so the same clicks must fail in one and succeed in the other.
TEST(Game09Dials, AnswersOpenOnlyWithTheirNeeds) {
    const std::vector<DialCase> cases = {
        {"zoom2", {2, 10, 10, 8}, {"Ahit8"}, "puzzlesolved1", {2}, 3},
        {"zoom6", {2, 13, 2}, {"Ahit9"}, "puzzlesolved2", {6}, 7},
        {"zoom8", {2, 3, 7, 11, 12}, {"Bhit5"}, "puzzlesolved3", {8}, 9},
        {"zoom11", {1, 3, 4, 5}, {"Ahit6", "Dhit2"}, "puzzlesolved5", {}, 16},
        {"zoom25", {1, 2, 3, 4}, {"Chit1"}, "puzzlesolved7", {}, 13},
        {"zoom18", {4, 5, 8}, {"i11_Hit"}, "puzzlesolved10", {10}, 12},
    };
    const auto rows = game09::dialPuzzles();
    // Fatal because the loop below indexes rows by case. The table has three more rows than there
    // are cases, and those are not compared here.
    ASSERT_EQ(rows.size(), cases.size() + 3);
    // Rows and cases are matched by position, so the cases must keep the table's order; a new
    // puzzle put in the middle of the table shifts every later comparison.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(rows[i].row.answer, cases[i].answer) << cases[i].solved;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.solved);
        {  // Every need but the last: the answer opens nothing, and the dials start afresh.
            Game g;
            // For zoom11 this resumes with Ahit6 alone and without Dhit2; the other puzzles have a
            // single need and so resume with no flags.
            g.resume(c.view, c.held, {c.needs.begin(), c.needs.end() - 1});
            g.mustAll(turn("A", c.answer));
            // Longer than the 300 ms after which a solved puzzle starts to open, so an opening
            // that came late would be caught as well.
            g.must("wait 400");
            g.must(std::string("expect flag ") + c.solved + " false");
            g.must("expect frame gameMc.A 1");
            g.must("click gameMc.downbtn");
            g.must("click gameMc." + std::string(c.view));
            // Looks at the last dial, for example n4 for a four-part answer. None of the answers
            // ends in 1, so that dial had been turned and frame 1 proves it was reset by leaving
            // the view.
            g.must("expect frame gameMc.A.n" + std::to_string(c.answer.size()) + " 1");
        }
        {  // All needs: solved at the last click, the clue item leaves, the reward waits at "end".
            Game g;
            g.resume(c.view, c.held, c.needs);
            g.mustAll(turn("A", c.answer));
            // Checked before any wait: the flag and the removal of the clue item belong to the
            // last click itself, and only the opening animation comes later. A player who leaves
            // during the delay has already solved the puzzle.
            g.must(std::string("expect flag ") + c.solved + " true");
            EXPECT_EQ(g.held(), std::vector<int>{});
            // The opening starts after 300 ms and then needs its frames, so the reward cannot be
            // clicked before both have passed.
            g.must("wait 300");
            g.must("frames 22");
            g.must("expect frame gameMc.A end");
            g.must("click gameMc.A.mc");
            g.must("wait 1500");
            g.must("expect slot 1 " + std::to_string(c.reward));
            // Coming back must show the puzzle open but with its reward hidden, otherwise the item
            // could be taken a second time.
            g.must("click gameMc.downbtn");
            g.must("click gameMc." + std::string(c.view));
            g.must("expect frame gameMc.A end");
            g.must("expect visible gameMc.A.mc false");
        }
    }
}

TEST(Game09CabinetLock, CloseUpAndTwins) {
    // The fourth dial already stands at its answer, so the list has 2 + 3 + 4 = 9 clicks and the
    // lock is completed by the last click on n3. This list is for the clip named lock; the
    // close-up in zoom20 names its clip A and builds its own.
    const std::vector<std::string> answer = turn("lock", {3, 4, 5, 1});
    const std::vector<gametest::Case> cases = {
        {"the close-up needs the flask's clue",
         "zoom20",
         {16},
         {},
         turn("A", {3, 4, 5, 1}),
         {},
         {"puzzlesolved6"}},
        {"the close-up takes the flask and shows zoom21 at once, where the cabinet opens",
         "zoom20",
         {16},
         {"Ahit12"},
         [] {
             // The turns come from a function and the checks are literals, so a lambda called on
             // the spot joins them. There is no wait between the last click and "expect view
             // zoom21", which is what proves that the change is immediate.
             auto l = turn("A", {3, 4, 5, 1});
             for (const char* x :
                  {"expect view zoom21", "expect slot 1 0", "frames 21", "expect frame gameMc.A 22",
                   "click gameMc.downbtn", "expect view main3", "expect frame gameMc.lock end"})
                 l.push_back(x);
             return l;
         }(),
         {"puzzlesolved6", "Ahit1"},
         {}},
        {"a twin needs no clue, keeps the flask and shows zoom22 300 ms later",
         "main3",
         {16},
         {},
         [&] {
             // Works on a copy, so the shared answer list stays as it was. Right after the last
             // click the view must still be main3, and zoom22 only follows after the wait. The
             // flask keeps slot 1, which is why the iron box arrives in slot 2.
             auto l = answer;
             for (const char* x : {"expect view main3", "wait 300", "expect view zoom22", "expect slot 1 16",
                                   "frames 21", "click gameMc.A.mc", "wait 1500", "expect slot 2 17",
                                   "click gameMc.downbtn", "expect view main1"})
                 l.push_back(x);
             return l;
         }(),
         {"puzzlesolved6", "Ahit1", "ironbox_taken"},
         {}},
        {"the iron box is offered by every source until taken once",
         "zoom15",
         {},
         {"puzzlesolved6", "Ahit1"},
         {"expect frame gameMc.lock end", "click gameMc.lock.mc", "wait 1500", "expect slot 1 17",
          "click gameMc.downbtn", "expect frame gameMc.lock end", "expect visible gameMc.lock.mc false",
          "click gameMc.zoom16", "expect frame gameMc.A 22", "expect visible gameMc.A.mc false"},
         {"ironbox_taken"},
         {}},
        {"leaving the cabinet while it opens replays it in any of its views",
         "zoom21",
         {},
         {"puzzlesolved6"},
         {"frames 5", "click gameMc.downbtn", "click gameMc.zoom16", "expect flag Ahit1 false", "frames 21",
          "expect frame gameMc.A 22"},
         {"Ahit1"},
         {}},
    };
    gametest::playCases<Game>(cases, {.windowsFrom = "main2"});
}

// ---------------------------------------------------------------- doors, clue clips, views

TEST(Game09Views, DoorsCluesAndBackTargets) {
    // Several cases depend on exact counts. Door 1 is back at frame 2 when main1 is shown again,
    // so 11 more frames bring it to 13, and Dhit1 is still false before that. In the book case two
    // clicks are made before the window is closed and four after it reopens; if the count carried
    // over, the flag would be set by the third of those, so finding it false after the fourth
    // shows that the count restarts.
    const std::vector<gametest::Case> cases = {
        {"after the first turn the handle waits at end for oc",
         "zoom7",
         {},
         {"Ahit4"},
         {"expect frame gameMc.handle end", "click gameMc.downbtn", "expect frame gameMc.door 1"},
         {},
         {"Ahit5"}},
        {"after the second turn the handle rests at end1 and does not jump",
         "zoom7",
         {},
         {"Ahit4", "Ahit5"},
         {"expect frame gameMc.handle end1", "frames 30", "expect view zoom7"},
         {},
         {}},
        {"door 1 replays its opening until it reaches its end",
         "main1",
         {},
         {"Ahit4", "Ahit5"},
         {"frames 5", "click gameMc.door.zoom7", "click gameMc.downbtn", "expect frame gameMc.door 2",
          "expect flag Dhit1 false", "frames 11", "expect frame gameMc.door 13", "click gameMc.door.main2",
          "expect view main2"},
         {"Dhit1"},
         {}},
        {"zoom12 stores its clue flag; zoom24's back button returns to zoom23",
         "zoom12",
         {},
         {"i17_Hit", "Ahit3"},
         {"expect store Bhit2 true", "click gameMc.downbtn", "click gameMc.zoom23",
          "expect frame gameMc.A end", "click gameMc.A.zoom24", "expect store Chit1 true",
          "click gameMc.downbtn", "expect view zoom23"},
         {"Bhit2", "Chit1"},
         {}},
        {"the book clue counts five clicks within one showing",
         "iner4",
         {8},
         {},
         {"click gameMc.A", "click gameMc.A", "frames 6", "click gameMc.closeBtn", "click " + slotPath(1),
          "expect frame gameMc.A 1", "click gameMc.A", "click gameMc.A", "frames 6", "click gameMc.A",
          "frames 6", "click gameMc.A", "frames 6", "expect flag Bhit5 false", "click gameMc.A"},
         {"Bhit5"},
         {}},
        {"a clue of dial puzzle 5 replays on every click and shows no opened state",
         "zoom17",
         {},
         {"Ahit6"},
         {"expect frame gameMc.clue1 1", "click gameMc.clue1", "frames 47", "expect frame gameMc.clue1 1",
          "click gameMc.clue1", "expect frame gameMc.clue1 2"},
         {"Ahit6"},
         {"Dhit2"}},
        {"the key in the exit lock leads to main3 and the end",
         "zoom28",
         {},
         {"i18_Hit"},
         {"frames 91", "expect view cong", "expect store saved absent"},
         {},
         {},
         {},
         "main3"},
    };
    gametest::playCases<Game>(cases, {.windowsFrom = "main2"});
}

// ---------------------------------------------------------------- tables and layout

// Every gated dial puzzle's clue: the clue clips of the card, the mobile, the book and the flask
// windows, the erased clue paper, the iron box's note, and dial puzzle 5's two clue animations.
TEST(Game09Clues, EachDialPuzzlesClueShowsBeforeThePuzzleIsNeeded) {
    // Each entry names the puzzle, the view that shows its clue, the clue text, the start of the
    // script line that turns its dials and the view where it is solved. The texts repeat the
    // answers used in the tests above, so both change together. Puzzle 5 takes four entries
    // because its answer 1 3 4 5 is split over zoom17 and zoom26, one dial per clue.
    const std::vector<gametest::CluedPuzzle> clues = {
        {"puzzle 1", "iner2", "2 10 10 8", "", {}, "click gameMc.A.n", "zoom2"},
        {"puzzle 2", "iner3", "2 13 2", "", {}, "click gameMc.A.n", "zoom6"},
        {"puzzle 3", "iner4", "2 3 7 11 12", "", {}, "click gameMc.A.n", "zoom8"},
        {"puzzle 5, dial 1", "zoom17", "first: 1", "", {}, "click gameMc.A.n", "zoom11"},
        {"puzzle 5, dial 2", "zoom17", "second: 3", "", {}, "click gameMc.A.n", "zoom11"},
        {"puzzle 5, dial 3", "zoom26", "third: 4", "", {}, "click gameMc.A.n", "zoom11"},
        {"puzzle 5, dial 4", "zoom26", "fourth: 5", "", {}, "click gameMc.A.n", "zoom11"},
        {"puzzle 7", "zoom24", "1 2 3 4", "", {}, "click gameMc.A.n", "zoom25"},
        {"puzzle 10", "iner6", "4 5 8", "", {}, "click gameMc.A.n", "zoom18"},
        {"cabinet lock", "iner7", "3 4 5 1", "", {}, "click gameMc.A.n", "zoom20"},
    };
    // The harness receives a function that makes a game instead of a finished one, and owns what
    // it returns.
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<Game>(); }, clues);
}

TEST(Game09Tables, FlagsAreResetAndRestoredAlike) {
    const auto tables = game09::tables();
    std::set<std::string> names(tables.flags.begin(), tables.flags.end());
    // A set drops duplicates, so equal sizes prove that no flag is listed twice.
    EXPECT_EQ(names.size(), tables.flags.size());
    // With neither optional list present, there is no second set of names that could drift away
    // from tables.flags.
    EXPECT_FALSE(tables.resetList.has_value());
    EXPECT_FALSE(tables.restoreList.has_value());
    // A flag that a drop sets but the table does not list, for instance through a misspelling,
    // would be missing from the common list. The taken flags of the items are held to the same
    // rule below.
    for (const auto& d : tables.drops)
        for (const auto& f : d.flagsSet) EXPECT_TRUE(names.count(f)) << f;
    for (const auto& item : tables.items) EXPECT_TRUE(names.count(game09::takenFlag(item.id))) << item.id;
}

TEST(Game09Tables, ASavedGameWithoutFlagKeysResumesWithEveryFlagFalse) {
    Game g;
    // Nothing held and no flags given, so every value read below has to come from the default.
    g.resume("zoom9", {}, {});
    // currentlabel is left out because it is not a true or false flag.
    for (const auto& [name, value] : g.flags())
        if (name != "currentlabel") {
            EXPECT_EQ(value, "false") << name;
        }
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game09Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    // Both the views directly behind a lock and those reached only through them are listed, so
    // nearly everything opened from main2 appears along with main2 itself. A view that is moved
    // behind a lock, or out from behind one, has to be changed here too.
    const std::vector<std::string> locked = {
        "main2",   // behind door 1, open once its handle is turned twice
        "zoom5",   // in main2, behind door 1
        "zoom6",   // in main2, behind door 1
        "zoom8",   // in main2, behind door 1
        "zoom9",   // in main2, behind door 1
        "zoom10",  // in main2, behind door 1
        "zoom12",  // in main2, behind door 1
        "zoom17",  // in main2, behind door 1
        "zoom18",  // in main2, behind door 1
        "zoom19",  // in main2, behind door 1
        "zoom23",  // in main2, behind door 1
        "zoom22",  // behind the cabinet lock: its twins show it once solved
        "zoom24",  // inside the iron box target of zoom23, open once the iron box is in
        "iner1",   // window of item 1: opens only from its slot
        "iner2",   // window of item 2: opens only from its slot
        "iner3",   // window of item 6: opens only from its slot
        "iner4",   // window of item 8: opens only from its slot
        "iner5",   // window of item 9: opens only from its slot
        "iner6",   // window of item 10: opens only from its slot
        "iner7",   // window of item 16: opens only from its slot
        "iner8",   // window of item 7: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}
