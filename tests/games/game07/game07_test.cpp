// Game 7 through its module: the walkthrough under a recording host, leave and continue, the
// drop rules, the inner windows and their removals, the puzzles, the doors, and the layout.
#include "games/game07/game07.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "framework/patterns/puzzles.hpp"
#include "framework/screen.hpp"
#include "game_harness.hpp"

namespace {

using gametest::kSlots;
using gametest::scriptLines;
using Calls = gametest::RecordingHost;

// Slots count from 1 and name a position, not an item: with {1, 25} held, slot(1) is item 1. When
// an item leaves, the later ones move up, so after item 1 is used slot(1) drags item 25. "expect
// slot 1 0" reads an empty slot.
std::string slot(int k) { return kSlots + "i" + std::to_string(k); }

// The module in the headless player, driven line by line.
class Game : public gametest::Game {
public:
    // The lambda maps an item id to the flag that records it as taken, by indexing takenFlags()
    // directly. That relies on each item id being below the table's size, which
    // FlagsItemsAndRulesAgree asserts.
    Game()
        : gametest::Game(
              {"7", "abcd", game07::flags(), [](int item) { return game07::takenFlags()[item]; }}) {}

    using gametest::Game::must;
    using gametest::Game::resume;
    // Declaring must here would hide the base class's single-line must, so the using-declaration
    // above has to stay for calls with one string to compile. The same holds for resume below.
    void must(const std::vector<std::string>& lines) { mustAll(lines); }
    // This overload is for a saved game that does not stay where it was left: `label` is the view
    // resumed and `lands` the view the player must end up in. Resuming zoom20 with its lock
    // already turned, for example, lands in main1. Callers passing three arguments use the base
    // version.
    void resume(const std::string& label, const std::vector<int>& held, const std::vector<std::string>& flags,
                const std::string& lands) {
        gametest::Game::resume(label, held, flags, nullptr, lands);
    }
    // Resumes at `view`; an inner window is opened from "main1" by pressing its item, held last.
    void enter(const std::string& view, const std::vector<int>& held, const std::vector<std::string>& flags) {
        // rfind with position 0 can match only at the very start, so this is a prefix test:
        // "iner2" is a window, "zoom2" and "main1" are not.
        const bool window = view.rfind("iner", 0) == 0;
        resume(window ? "main1" : view, held, flags);
        if (window) {
            // The item that opens the window must be the last one in `held`, because its slot
            // number is taken from the list's size. For iner2 with {10, 2} held, slot 2 is pressed
            // and that is item 2. An empty list would press a slot 0, so a window always needs at
            // least its own item.
            must("click " + kSlots + "i" + std::to_string(held.size()));
            // A failed ASSERT returns from enter only, and the calling test goes on. The method is
            // written this->view() because the parameter `view` hides it.
            ASSERT_EQ(this->view(), view) << tail();
        }
    }
};

// Lines pressing each control `letter`k of `clip` presses[k-1] times.
std::vector<std::string> presses(const std::string& clip, const std::vector<int>& counts) {
    // Controls are pressed left to right, all presses of n1 before the first of n2, and a count of
    // 0 adds no line. With {2, 0, 3, 1} the result is n1 twice, n3 three times and n4 once, six
    // lines in all.
    std::vector<std::string> l;
    for (size_t k = 0; k < counts.size(); ++k)
        for (int i = 0; i < counts[k]; ++i)
            l.push_back("click gameMc." + clip + ".n" + std::to_string(k + 1));
    return l;
}

// ---------------------------------------------------------------- whole game

TEST(Game07Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    g.playWalkthrough(&host);
    // Finishing the game goes back to the "start" view, and the store must then be empty: a
    // completed game leaves no save behind that could be continued.
    ASSERT_EQ(g.view(), "start");
    gametest::expectCalledInOrder(host, "checkRFun", "shared_object(7)");
    EXPECT_TRUE(g.store().empty());
}

TEST(Game07Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(g, {.marks = 6, .checkTimeText = false});
}

// ---------------------------------------------------------------- drop rules

TEST(Game07Drops, RulesTakeOnlyWhatTheirGuardsAllow) {
    // Each case reads: name, view, held items, flags already set, lines to play, flags that must
    // be set afterwards, flags that must not be, and optionally the exact items held at the end.
    // Frame counts sit on both sides of an animation's end: the wipe rests at frame 47, so a paper
    // dropped after 20 frames is refused and one dropped after 50 is taken. "wait 290" followed by
    // "wait 20" brackets a 300 ms delay the same way, at 290 and 310 ms.
    const std::vector<gametest::Case> cases = {
        {"the second paper before the duster is not taken",
         "zoom2",
         {25},
         {},
         {"drag " + slot(1) + " gameMc.A", "expect slot 1 25", "expect visible " + slot(1) + " true"},
         {},
         {"i25_Hit"}},
        {"the second paper during the wipe is not taken, after it is",
         "zoom2",
         {1, 25},
         {},
         {"drag " + slot(1) + " gameMc.A", "frames 20", "drag " + slot(1) + " gameMc.A", "expect slot 1 25",
          "frames 30", "expect frame gameMc.A 2", "drag " + slot(1) + " gameMc.A", "expect slot 1 0"},
         {"i1_Hit", "i25_Hit"}},
        {"after Continue with the duster used the holder takes the paper at once",
         "zoom2",
         {25},
         {"i1_Hit"},
         {"expect frame gameMc.A 2", "expect frame gameMc.A.A1 47", "drag " + slot(1) + " gameMc.A",
          "expect slot 1 0", "frames 30", "expect frame gameMc.A.A2 30"},
         {"i25_Hit"}},
        {"left during the wipe, the holder shows it done on return",
         "zoom2",
         {1, 25},
         {},
         {"drag " + slot(1) + " gameMc.A", "frames 10", "click gameMc.downbtn", "click gameMc.zoom2",
          "expect frame gameMc.A 2", "expect frame gameMc.A.A1 47", "drag " + slot(1) + " gameMc.A",
          "expect slot 1 0"},
         {"i1_Hit", "i25_Hit"}},
        {"the symbols fill the board in any order; it opens 300 ms after the fourth",
         "zoom29",
         {19, 17, 16, 18},
         {},
         {"drag " + slot(1) + " gameMc.A", "drag " + slot(1) + " gameMc.A", "drag " + slot(1) + " gameMc.A",
          "wait 1000", "expect frame gameMc.A 1", "expect frame gameMc.A.a4 21",
          "expect frame gameMc.A.a2 20", "drag " + slot(1) + " gameMc.A", "wait 290",
          "expect frame gameMc.A 1", "frames 25", "expect frame gameMc.A 22", "click gameMc.A.mc",
          "wait 1500", "expect slot 1 22"},
         {"i16_Hit", "i17_Hit", "i18_Hit", "i19_Hit", "cluepaper3_taken"}},
        {"leaving within the 300 ms opens nothing; the next visit shows the board open",
         "zoom29",
         {19},
         {"i16_Hit", "i17_Hit", "i18_Hit"},
         {"drag " + slot(1) + " gameMc.A", "wait 100", "click gameMc.downbtn", "wait 400",
          "expect view main4", "click gameMc.zoom29", "expect frame gameMc.A 22", "click gameMc.A.mc",
          "wait 1500", "expect slot 1 22"},
         {"i19_Hit"}},
        {"the magnifier released away from the hand-back stays",
         "iner2",
         {10, 2},
         {},
         {"drag " + slot(1) + " gameMc.closeBtn", "expect slot 1 10", "expect visible " + slot(1) + " true"},
         {},
         {"i10_Hit"}},
        {"the magnifier is lent and handed back, again and again",
         "iner2",
         {10, 2},
         {},
         {"drag " + slot(1) + " gameMc.A", "expect visible " + slot(1) + " false", "expect slot 1 10",
          "expect store inven1 [true,true,10,\"i10\"]", "frames 45", "expect visible " + slot(1) + " true",
          "expect frame gameMc.A 1", "drag " + slot(1) + " gameMc.A", "frames 45",
          "expect visible " + slot(1) + " true"},
         {"i10_Hit"},
         {},
         std::vector<int>{10, 2}},
        {"after the room twin opened the clock, the hand-back keeps the magnifier",
         "iner2",
         {10, 2},
         {"puzzlesolved14"},
         {"drag " + slot(1) + " gameMc.A", "frames 45", "expect frame gameMc.A 1"},
         {"i10_Hit"},
         {},
         std::vector<int>{2}},
        {"the box taken, the net target shows s2 300 ms after the click, and later at once",
         "zoom15",
         {},
         {"i14_Hit"},
         {"expect frame gameMc.A s1", "click gameMc.A.mc", "wait 290", "expect frame gameMc.A s1", "wait 20",
          "expect frame gameMc.A s2", "wait 1500", "expect slot 1 15", "click gameMc.downbtn",
          "click gameMc.zoom15", "expect frame gameMc.A s2"},
         {"box_taken"}},
        {"a key over the wrong lock is not taken",
         "zoom31",
         {7},
         {},
         {"drag " + slot(1) + " gameMc.A.A1", "expect slot 1 7"},
         {},
         {"i9_Hit", "i7_Hit"}},
    };
    // The magnifier cases separate hidden from gone. While lent, item 10 is invisible but still
    // fills slot 1 and is still stored, so a game left at that moment keeps it. Held {10, 2} at
    // the end means it came back; with puzzlesolved14 set beforehand the end is {2}, so there
    // "keeps" means the item does not return to the slots.
    gametest::playCases<Game>(cases);
}

// ---------------------------------------------------------------- inner windows

TEST(Game07Windows, ContainersLeaveOnceEmptied) {
    // A container item goes only when its window closes after its content is out. In the second
    // case item 11 is used on the paper, item 25 is picked up, and closing then removes item 12,
    // leaving {25}. The two Continue cases play no lines at all: they start with the container and
    // its content both held, as if the game was left before the window closed, and the removal has
    // to happen while the game starts. In the case with {12, 3}, item 12 opens a window of its
    // own, but pressing it while iner1 is open must change nothing.
    const std::vector<gametest::Case> cases = {
        {"closing the paper's window before the second paper keeps the paper",
         "iner3",
         {12},
         {},
         {"click gameMc.closeBtn", "expect view main1"},
         {},
         {},
         std::vector<int>{12}},
        {"closing it after the second paper removes the paper",
         "iner3",
         {11, 12},
         {},
         {"drag " + slot(1) + " gameMc.A", "frames 115", "click gameMc.A.mc", "wait 1500",
          "click gameMc.closeBtn", "expect view main1"},
         {"i11_Hit", "paper2_taken"},
         {},
         std::vector<int>{25}},
        {"closing the box's window before the card keeps the box",
         "iner4",
         {15},
         {},
         {"click gameMc.closeBtn"},
         {},
         {},
         std::vector<int>{15}},
        {"closing it after the card removes the box",
         "iner4",
         {15},
         {},
         {"click gameMc.jewelbox", "frames 8", "click gameMc.jewelbox.mc", "wait 1500",
          "click gameMc.closeBtn"},
         {"Dhit1", "card_taken"},
         {},
         std::vector<int>{24}},
        {"Continue with the second paper taken removes the paper at start",
         "main2",
         {12, 25},
         {"i11_Hit"},
         {},
         {},
         {},
         std::vector<int>{25}},
        {"Continue with the card taken removes the box at start",
         "main2",
         {15, 24},
         {"Dhit1"},
         {},
         {},
         {},
         std::vector<int>{24}},
        {"a window item pressed inside a window does nothing",
         "iner1",
         {12, 3},
         {},
         {"click " + slot(1), "expect view iner1", "expect visible " + slot(1) + " true",
          "click gameMc.closeBtn", "expect view main1", "expect visible " + slot(2) + " true"},
         {},
         {},
         std::vector<int>{12, 3}},
        {"a clue reveal clicked once shows its end on every later opening",
         "iner8",
         {23},
         {},
         {"click gameMc.reveal", "frames 25", "click gameMc.closeBtn", "click " + slot(1),
          "expect frame gameMc.reveal end"},
         {"Ahit6"},
         {}},
    };
    gametest::playCases<Game>(cases);
}

// ---------------------------------------------------------------- puzzles

struct DialCase {
    // The view's name is also the name of the hotspot that leads to it: the test leaves with
    // downbtn and returns by clicking gameMc.<view>. A new row therefore needs a view whose way
    // back has such a hotspot.
    const char* view;
    // One value per control, n1 first, counted from 1: the frame the dial must show, not the
    // number of presses.
    std::vector<int> answer;
    // Flags that must already be set for the right answer to count. The first half of the test
    // leaves them out and expects nothing to open.
    std::vector<std::string> needs;
    const char* solved;
    std::vector<int> held;     // all of them leave on solving
    std::vector<int> rewards;  // offered on `mc`, `mc2`
};

TEST(Game07Puzzles, DialAnswersOpenOnlyWithTheirNeeds) {
    // Row order matters, since the rows are compared by index with the game's own tables: first
    // the rows of dialPuzzles() in their order, then the stepper puzzle. That is why zoom23, which
    // sets puzzlesolved5, stands last.
    const std::vector<DialCase> cases = {
        {"zoom3", {3, 1, 4, 2}, {"Ahit2"}, "puzzlesolved1", {3}, {6}},
        {"zoom12", {4, 10, 7, 9}, {"i25_Hit"}, "puzzlesolved2", {}, {13}},
        {"zoom13", {4, 6, 7}, {"i24_Hit"}, "puzzlesolved3", {}, {16, 17}},
        {"zoom27", {3, 1, 2}, {"Ahit6"}, "puzzlesolved6", {23}, {21}},
        {"zoom22", {2, 3, 1}, {"Ahit7"}, "puzzlesolved7", {21}, {}},
        {"zoom28", {2, 4, 1, 3}, {"Ahit8"}, "puzzlesolved8", {22}, {9}},
        {"zoom26", {1, 2, 1, 2, 1, 1}, {"Ahit5"}, "puzzlesolved9", {20}, {18}},
        {"zoom23", {5, 7, 3, 1}, {"Bhit2"}, "puzzlesolved5", {}, {20}},  // the stepper dials
    };
    std::vector<std::vector<int>> tabled;
    for (const auto& r : game07::dialPuzzles()) tabled.push_back(r.answer);
    tabled.push_back(game07::stepperPuzzle().answer);
    // This has to be an ASSERT, because the loop below indexes both lists with the same i and
    // would run past the shorter one if the sizes differed.
    ASSERT_EQ(tabled.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(tabled[i], cases[i].answer) << cases[i].solved;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.solved);
        std::vector<int> turns;
        // Dials start on 1 and each press moves one step, so value a takes a - 1 presses. The
        // answer {3, 1, 4, 2} becomes {2, 0, 3, 1}, and a dial whose answer is 1 is not touched.
        for (int a : c.answer) turns.push_back(a - 1);
        {  // Without the need the answer opens nothing; leaving resets the dials.
            Game g;
            g.resume(c.view, c.held, {});
            g.must(presses("A", turns));
            // The opening animation starts 300 ms after the solving press, so the wait must be
            // longer than that before frame 1 can prove that nothing was going to open.
            g.must("wait 400");
            g.must(std::string("expect flag ") + c.solved + " false");
            g.must("expect frame gameMc.A 1");
            g.must({"click gameMc.downbtn", "click gameMc." + std::string(c.view),
                    "expect frame gameMc.A.n1 1"});
        }
        {  // With it: solved at the last press, the used items leave, the rewards wait at "end".
            Game g;
            g.resume(c.view, c.held, c.needs);
            g.must(presses("A", turns));
            // The flag is checked with no wait after the last press: solving is recorded at once
            // and only the picture follows later. A player who leaves during the delay has still
            // solved the puzzle.
            g.must(std::string("expect flag ") + c.solved + " true");
            // Checked before any reward is picked up, so the list must be empty here. It also
            // means the first reward lands in slot 1 and the second in slot 2, which the loop
            // below counts on.
            EXPECT_EQ(g.held(), std::vector<int>{});
            g.must({"wait 300", "frames 30", "expect frame gameMc.A end"});
            for (size_t i = 0; i < c.rewards.size(); ++i) {
                // The first reward clip has no number and the second is mc2; there is no mc1. For
                // puzzle 3, `mc` puts item 16 in slot 1 and `mc2` puts item 17 in slot 2. The 1500
                // ms wait lets each pick-up finish before its slot is read.
                g.must(i == 0 ? "click gameMc.A.mc" : "click gameMc.A.mc" + std::to_string(i + 1));
                g.must("wait 1500");
                g.must("expect slot " + std::to_string(i + 1) + " " + std::to_string(c.rewards[i]));
            }
        }
    }
    // Rewards are recorded one by one. With symbol1_taken set the first clip must be hidden on the
    // open board, while the second can still be taken and goes to slot 1, as nothing else is held.
    gametest::playCases<Game>({{"puzzle 3 with one symbol taken offers the other on a later visit",
                                "zoom13",
                                {},
                                {"puzzlesolved3", "symbol1_taken"},
                                {"expect frame gameMc.A end", "expect visible gameMc.A.mc false",
                                 "click gameMc.A.mc2", "wait 1500", "expect slot 1 17"},
                                {"symbol2_taken"}}});
}

TEST(Game07Puzzles, SequenceLocksCompareEachPress) {
    // These locks judge the order of presses rather than final positions. In the
    // wrong-second-press case the entry 1, 1 is cleared, and the remaining presses 1, 2, 2, 1, 1
    // are a full right answer. For the lamps, a press out of order also clears the row: after 1,
    // 2, 1 all are out, and 3, 4, 5, 6 cannot solve it because the sequence must begin again at 1.
    // The cases without their needed flag play the right presses and still expect the lock to stay
    // shut, even when the sequence is entered a second time.
    const std::vector<gametest::Case> cases = {
        {"puzzle 4 opens at once on its five presses",
         "zoom17",
         {},
         {"Bhit1"},
         {"click gameMc.A.n1", "click gameMc.A.n2", "click gameMc.A.n2", "click gameMc.A.n1",
          "click gameMc.A.n1", "expect flag puzzlesolved4 true", "frames 20", "expect frame gameMc.A end",
          "click gameMc.A.mc", "wait 1500", "expect slot 1 7"},
         {"puzzlesolved4"}},
        {"a wrong second press clears the entry and is not a first press",
         "zoom17",
         {},
         {"Bhit1"},
         {"click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n2",
          "click gameMc.A.n2", "click gameMc.A.n1", "click gameMc.A.n1"},
         {"puzzlesolved4"}},
        {"puzzle 4 without its clue stays shut",
         "zoom17",
         {},
         {},
         {"click gameMc.A.n1", "click gameMc.A.n2", "click gameMc.A.n2", "click gameMc.A.n1",
          "click gameMc.A.n1", "frames 20", "expect frame gameMc.A 1"},
         {},
         {"puzzlesolved4"}},
        {"puzzle 10 without puzzle 7: the right presses, a fifth press, the right presses again",
         "zoom24",
         {},
         {},
         {"click gameMc.A.n4", "click gameMc.A.n1", "click gameMc.A.n5", "click gameMc.A.n3",
          "click gameMc.A.n4", "click gameMc.A.n4", "click gameMc.A.n1", "click gameMc.A.n5",
          "click gameMc.A.n3"},
         {},
         {"puzzlesolved10"}},
        {"puzzle 10 after puzzle 7 opens on its four presses",
         "zoom24",
         {},
         {"puzzlesolved7"},
         {"click gameMc.A.n4", "click gameMc.A.n1", "click gameMc.A.n5", "click gameMc.A.n3", "frames 20",
          "click gameMc.A.mc", "wait 1500", "expect slot 1 19"},
         {"puzzlesolved10"}},
        {"puzzle 13 lights its lamps in order and opens on the sixth",
         "zoom7",
         {},
         {"i1_Hit"},
         {"click gameMc.A.n1", "click gameMc.A.n2", "click gameMc.A.n3", "click gameMc.A.n4",
          "click gameMc.A.n5", "expect frame gameMc.A.n5 2", "expect flag puzzlesolved13 false",
          "click gameMc.A.n6", "frames 20", "click gameMc.A.mc", "wait 1500", "expect slot 1 2"},
         {"puzzlesolved13"}},
        {"lamp 7 puts every lamp out",
         "zoom7",
         {},
         {"i1_Hit"},
         {"click gameMc.A.n1", "click gameMc.A.n2", "click gameMc.A.n7", "expect frame gameMc.A.n1 1",
          "expect frame gameMc.A.n2 1", "expect frame gameMc.A.n7 1", "click gameMc.A.n1",
          "click gameMc.A.n2", "click gameMc.A.n3", "click gameMc.A.n4", "click gameMc.A.n5",
          "click gameMc.A.n6"},
         {"puzzlesolved13"}},
        {"a lit lamp pressed again out of order puts them out",
         "zoom7",
         {},
         {"i1_Hit"},
         {"click gameMc.A.n1", "click gameMc.A.n2", "click gameMc.A.n1", "expect frame gameMc.A.n1 1",
          "expect frame gameMc.A.n2 1", "click gameMc.A.n3", "click gameMc.A.n4", "click gameMc.A.n5",
          "click gameMc.A.n6"},
         {},
         {"puzzlesolved13"}},
    };
    gametest::playCases<Game>(cases);
}

// Turns a walk over tiles into the presses that carry a piece along it. Each inner tile is pressed
// twice, once to finish one exchange and once to begin the next: {1, 2, 3} gives n1, n2, n2, n3.
// Writing the bound as i + 1 < size avoids the unsigned wrap that size - 1 would give for an empty
// path.
std::vector<std::string> pairs(const std::vector<int>& path) {
    std::vector<std::string> l;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        l.push_back("click gameMc.A.n" + std::to_string(path[i]));
        l.push_back("click gameMc.A.n" + std::to_string(path[i + 1]));
    }
    return l;
}

TEST(Game07Puzzles, PathTilesExchangeOnlyWithNeighbours) {
    // Takes the first list by value and returns it with the second appended, so calls can be
    // nested to chain several stretches of lines.
    auto then = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Frame 1 marks the tile holding the path piece and frame 2 a tile without it; at the start
    // the piece is on tile 1. Two presses exchange the tiles' frames only when the tiles adjoin: 1
    // with 2 works, 1 with 3 does not. The solving walk 1, 2, 5, 7, 6, 8, 9, 10 makes seven
    // exchanges and must not solve anything yet; the eighth, 10 with 11, does. Positions are not
    // saved, so leaving an unsolved board puts the piece back on tile 1.
    const std::vector<gametest::Case> cases = {
        {"a tile pressed twice exchanges nothing and is forgotten",
         "zoom30",
         {},
         {},
         {"click gameMc.A.n1", "click gameMc.A.n1", "expect frame gameMc.A.n1 1", "click gameMc.A.n2",
          "click gameMc.A.n1", "expect frame gameMc.A.n2 1", "expect frame gameMc.A.n1 2"}},
        {"tiles 1 and 3 are no neighbours",
         "zoom30",
         {},
         {},
         {"click gameMc.A.n1", "click gameMc.A.n3", "expect frame gameMc.A.n1 1",
          "expect frame gameMc.A.n3 2"}},
        {"through the lower side of the loop the last pair solves it",
         "zoom30",
         {},
         {},
         then(then(pairs({1, 2, 5, 7, 6, 8, 9, 10}), {"expect flag puzzlesolved15 false"}),
              {"click gameMc.A.n10", "click gameMc.A.n11", "expect flag puzzlesolved15 true", "wait 290",
               "expect frame gameMc.A 1", "wait 20", "frames 30", "expect frame gameMc.A 25",
               "click gameMc.A.mc", "wait 1500", "expect slot 1 8"}),
         {"puzzlesolved15"}},
        {"left midway, the tiles are back on their start frames",
         "zoom30",
         {},
         {},
         then(pairs({1, 2, 3}), {"click gameMc.downbtn", "click gameMc.zoom30", "expect frame gameMc.A.n1 1",
                                 "expect frame gameMc.A.n3 2"}),
         {},
         {"puzzlesolved15"}},
    };
    gametest::playCases<Game>(cases);
}

// A player reads the lamps and the path piece off the screen, not off frame numbers.
TEST(Game07Puzzles, LampsAndTilesShowTheirState) {
    // A path that finds no clip gives a null pointer; returning a marker text instead makes the
    // comparison fail with a readable message rather than crash the test program.
    auto text = [](Game& g, const std::string& path) {
        platform::Clip* c = g.at(path);
        return c ? platform::shown(*c).text : std::string("(no clip)");
    };
    {
        Game g;
        g.enter("zoom7", {}, {});
        g.mustAll({"click gameMc.A.n1", "click gameMc.A.n2"});
        EXPECT_EQ(text(g, "gameMc.A.n1"), "lit");
        EXPECT_EQ(text(g, "gameMc.A.n2"), "lit");
        EXPECT_EQ(text(g, "gameMc.A.n3"), "off");
        // Lamp 8 is not part of the sequence 1 to 6, so pressing it clears the row just as lamp 7
        // does in the sequence cases.
        g.must("click gameMc.A.n8");
        EXPECT_EQ(text(g, "gameMc.A.n1"), "off");
    }
    {
        Game g;
        g.enter("zoom30", {}, {});
        EXPECT_EQ(text(g, "gameMc.A.n1"), "path");
        EXPECT_EQ(text(g, "gameMc.A.n2"), "");
        g.mustAll({"click gameMc.A.n1", "click gameMc.A.n2"});
        EXPECT_EQ(text(g, "gameMc.A.n1"), "");
        EXPECT_EQ(text(g, "gameMc.A.n2"), "path");
    }
}

// The clock's answer is drawn only where the magnifier shows it over the pipe: a new game reads it
// nowhere, not in the room with the clock's twin nor in the empty picture frame beside it.
TEST(Game07Puzzles, ANewGameReadsTheClocksAnswerNowhere) {
    for (const char* view : {"main2", "zoom10", "zoom19"}) {
        SCOPED_TRACE(view);
        Game g;
        g.enter(view, {}, {});
        // "2 10" is the same clue text that the clue table lists for puzzle 14 in window iner2.
        // The two must change together, or this check would look for a text that is drawn nowhere
        // and pass for the wrong reason.
        EXPECT_FALSE(gametest::clueOnScreen(g, "2 10"));
    }
}

TEST(Game07Puzzles, WallClockOpensThroughTheLockOrTheTwin) {
    // Both hands start on 1, so one press and nine presses set them to 2 and 10. The same answer
    // is used on two clocks: `wallclock` is the lock in zoom10 and `clock` is its twin in the room
    // main2.
    const std::vector<std::string> lockHands = presses("wallclock", {1, 9});
    const std::vector<std::string> twinHands = presses("clock", {1, 9});
    auto then = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Both clocks set puzzlesolved14 but follow different rules. The lock in zoom10 needs i10_Hit,
    // uses up items 2 and 10 and shows zoom9 at once; after the compass is taken only {11} is
    // held. The twin in main2 needs no flag, leaves the items alone and moves to zoom9 after 300
    // ms. Its flag is set on the last press, so leaving main2 early cancels only the jump: on
    // return the clock stands at its end frame and its own hotspot leads to zoom9.
    const std::vector<gametest::Case> cases = {
        {"the clock lock without the magnifier shown over the pipe opens nothing",
         "zoom10",
         {2, 10},
         {},
         then(lockHands, {"expect view zoom10", "expect frame gameMc.wallclock 1"}),
         {},
         {"puzzlesolved14"},
         std::vector<int>{2, 10}},
        {"with it the lock takes the pipe and the magnifier and shows the open clock at once",
         "zoom10",
         {2, 10},
         {"i10_Hit"},
         then(lockHands, {"expect view zoom9", "click gameMc.A.mc", "wait 1500", "click gameMc.downbtn",
                          "expect view main2"}),
         {"puzzlesolved14", "campus_taken"},
         {},
         std::vector<int>{11}},
        {"the room twin opens without it, keeps the items and shows zoom9 300 ms later",
         "main2",
         {2, 10},
         {},
         then(twinHands, {"expect flag puzzlesolved14 true", "wait 290", "expect view main2", "wait 20",
                          "expect view zoom9"}),
         {},
         {},
         std::vector<int>{2, 10}},
        {"leaving main2 within the 300 ms: no jump, and the twin shows itself open",
         "main2",
         {},
         {},
         then(twinHands, {"click gameMc.main1", "wait 400", "expect view main1", "click gameMc.main2",
                          "expect frame gameMc.clock end", "expect visible gameMc.clock.mc true",
                          "click gameMc.clock.zoom9", "expect view zoom9"}),
         {"puzzlesolved14"}},
        {"the twin's compass picture is gone once the compass is taken",
         "main2",
         {},
         {"puzzlesolved14", "campus_taken"},
         {"expect frame gameMc.clock end", "expect visible gameMc.clock.mc false"}},
    };
    gametest::playCases<Game>(cases);
}

// ---------------------------------------------------------------- doors

TEST(Game07Doors, TheFirstDoorJoinsTheRoomsAndTheExitEnds) {
    // Two flags describe the first door: i7_Hit says the key was turned, Ahit1 that the opening
    // was seen to its last frame, 17. After 10 frames Ahit1 is still unset, after 20 it is stored.
    // Leaving after 5 frames stores nothing, and the 20 frames spent in main2 do not count, so the
    // opening plays again from its start. With both flags set the door is at frame 17 immediately.
    // The exit door needs between 60 and 110 frames before the view becomes "cong", and by then
    // the save is gone.
    const std::vector<gametest::Case> cases = {
        {"before the key the first door stays closed and offers only its lock",
         "main1",
         {},
         {},
         {"frames 30", "expect frame gameMc.door 1", "expect visible gameMc.door.main3 false",
          "click gameMc.door.zoom20", "expect view zoom20"},
         {},
         {"Ahit1"}},
        {"the key turned, the door opens on the next showing and stores its flag at the end",
         "main1",
         {},
         {"i7_Hit"},
         {"frames 10", "expect flag Ahit1 false", "frames 10", "expect frame gameMc.door 17",
          "click gameMc.door.main3", "expect view main3"},
         {"Ahit1"}},
        {"an opening cut short starts again on the next showing",
         "main1",
         {},
         {"i7_Hit"},
         {"frames 5", "click gameMc.main2", "frames 20", "expect flag Ahit1 false", "click gameMc.main1",
          "frames 20", "expect frame gameMc.door 17"},
         {"Ahit1"}},
        {"once opened, the door shows open at once",
         "main1",
         {},
         {"i7_Hit", "Ahit1"},
         {"expect frame gameMc.door 17"}},
        {"the first-door lock once turned sends the player back to main1",
         "main1",
         {},
         {"i7_Hit", "Ahit1"},
         {"click gameMc.zoom6", "click gameMc.downbtn", "click gameMc.door.main3", "click gameMc.main1A",
          "expect view main1"}},
        {"Continue at main4 with the exit lock turned plays the exit door to the end view",
         "main4",
         {},
         {"i9_Hit", "Ahit1", "i7_Hit"},
         {"frames 60", "expect view main4", "frames 50", "expect view cong", "expect store saved absent"}},
    };
    gametest::playCases<Game>(cases);

    // A game left on a lock that was turned moves on at once.
    for (auto [lockView, room] : {std::pair{"zoom20", "main1"}, std::pair{"zoom31", "main4"}}) {
        SCOPED_TRACE(lockView);
        Game g;
        // lockView is a plain character pointer, so one side of the comparison is made a
        // std::string to compare the text instead of the addresses. zoom20 is the lock of item 7
        // and must land in main1; zoom31 is the lock of item 9 and must land in main4.
        g.resume(lockView, {}, {lockView == std::string("zoom20") ? "i7_Hit" : "i9_Hit", "Ahit1"}, room);
    }
}

// ---------------------------------------------------------------- tables and layout

// Every gated puzzle's clue, in the view or window its clue stands in: clue views, the rest
// frames of drop targets and clue reveals, puzzle 7's open end for puzzle 10, and the pipe's
// window once the magnifier was used on it for the clock.
TEST(Game07Clues, EachPuzzlesClueShowsBeforeThePuzzleIsNeeded) {
    // Each row names the puzzle, the view where its clue appears, the clue as drawn, and at the
    // end the start of the lines that press its controls and the view they are in. Values
    // separated by spaces are dial settings, while ">" marks an order of presses. The texts must
    // agree with the answers used above: "3 1 4 2" is the zoom3 row of the dial cases, and "4 > 1
    // > 5 > 3" is the sequence that opens zoom24.
    const std::vector<gametest::CluedPuzzle> clues = {
        {"puzzle 1", "iner1", "3 1 4 2", "", {}, "click gameMc.A.n", "zoom3"},
        {"puzzle 2", "zoom2", "4 10 7 9", "", {}, "click gameMc.A.n", "zoom12"},
        {"puzzle 3", "zoom16", "4 6 7", "", {}, "click gameMc.A.n", "zoom13"},
        {"puzzle 4", "zoom18", "1 > 2 > 2 > 1 > 1", "", {}, "click gameMc.A.n", "zoom17"},
        {"puzzle 5", "zoom21", "5 7 3 1", "", {}, "click gameMc.A.n", "zoom23"},
        {"puzzle 6", "iner8", "3 1 2", "", {}, "click gameMc.A.n", "zoom27"},
        {"puzzle 7", "iner6", "2 3 1", "", {}, "click gameMc.A.n", "zoom22"},
        {"puzzle 8", "iner7", "2 4 1 3", "", {}, "click gameMc.A.n", "zoom28"},
        {"puzzle 9", "iner5", "1 2 1 2 1 1", "", {}, "click gameMc.A.n", "zoom26"},
        {"puzzle 10", "zoom22", "4 > 1 > 5 > 3", "", {}, "click gameMc.A.n", "zoom24"},
        {"puzzle 13", "zoom2", "1 > 2 > 3 > 4 > 5 > 6", "", {}, "click gameMc.A.n", "zoom7"},
        {"puzzle 14", "iner2", "2 10", "", {}, "click gameMc.wallclock.n", "zoom10"},
    };
    // The helper receives a function that builds a Game instead of a finished one, so it can start
    // from a fresh player whenever it needs to.
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<Game>(); }, clues);
}

TEST(Game07Tables, FlagsItemsAndRulesAgree) {
    const auto tables = game07::tables();
    std::set<std::string> names(tables.flags.begin(), tables.flags.end());
    // The set drops repeated names, so equal sizes prove that no flag is listed twice.
    EXPECT_EQ(names.size(), tables.flags.size());
    EXPECT_FALSE(tables.resetList.has_value());
    EXPECT_FALSE(tables.restoreList.has_value());
    for (const auto& i : tables.items) {
        // An ASSERT, since the next line indexes the table with this id. The cast to size_t turns
        // a negative id into a huge number, which fails here as well.
        ASSERT_LT(size_t(i.id), game07::takenFlags().size());
        EXPECT_TRUE(names.count(game07::takenFlags()[i.id])) << i.id;
    }
    std::set<std::pair<std::string, std::string>> viewItem;
    for (const auto& d : tables.drops) {
        for (const auto& f : d.flagsSet) EXPECT_TRUE(names.count(f)) << f;
        // insert() reports false for a pair already present, so an item may have at most one drop
        // rule in a view. The same item may still appear in the rules of different views.
        for (const auto& t : d.items) EXPECT_TRUE(viewItem.insert({d.view, t}).second) << d.view << " " << t;
    }
    // No rule takes an item that opens a window.
    std::set<std::string> windowTags;
    // All window tags are collected before any rule is checked, so the result does not depend on
    // the order of the windows in the table.
    for (const auto& w : tables.windows) windowTags.insert(w.tags.begin(), w.tags.end());
    for (const auto& d : tables.drops)
        for (const auto& t : d.items) EXPECT_FALSE(windowTags.count(t)) << t;
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game07Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    // zoom20 is left out on purpose of the list's meaning: the closed first door offers that lock
    // to a plain click, as the door cases show. zoom31, the exit lock, is listed because it is
    // reached only from room 2.
    const std::vector<std::string> locked = {
        "main3",   // behind the first door of main1: yellow key 1 in its lock
        "main4",   // in room 2, behind the first door
        "zoom21",  // in room 2, behind the first door
        "zoom22",  // in room 2, behind the first door
        "zoom23",  // in room 2, behind the first door
        "zoom24",  // in room 2, behind the first door
        "zoom25",  // in room 2, behind the first door
        "zoom26",  // in room 2, behind the first door
        "zoom27",  // in room 2, behind the first door
        "zoom28",  // in room 2, behind the first door
        "zoom29",  // in room 2, behind the first door
        "zoom30",  // in room 2, behind the first door
        "zoom31",  // in room 2, behind the first door
        "zoom9",   // behind the wall clock: its hotspot shows on the opened clock
        "iner1",   // window of item 3: opens only from its slot
        "iner2",   // window of item 2: opens only from its slot
        "iner3",   // window of item 12: opens only from its slot
        "iner4",   // window of item 15: opens only from its slot
        "iner5",   // window of item 20: opens only from its slot
        "iner6",   // window of item 21: opens only from its slot
        "iner7",   // window of item 22: opens only from its slot
        "iner8",   // window of item 23: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}
