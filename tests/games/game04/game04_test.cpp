// Game 4 through its module: the walkthrough, leave and continue, the drop rules, the removal
// rules, the dial puzzles, the shared openers, the clue-paper board, the end chain, and the
// layout against the tables.
#include "games/game04/game04.hpp"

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

// A slot's clip path is this prefix followed by its number, counted from 1, so slot 2 is
// "gameMc.mcContent.mcContainer.i2".
const std::string kSlot = "gameMc.mcContent.mcContainer.i";

// Indexed by item id, so the order must follow the ids: item 6 is "box_taken" and item 11
// "circle_taken". Ids start at 1. Entry 0 is a null pointer that only holds the place and must not
// be turned into a std::string.
const char* const kTaken[] = {nullptr,
                              "cluepaper1_taken",
                              "cluepaper2_taken",
                              "cluepaper3_taken",
                              "cluepaper4_taken",
                              "cluepaper5_taken",
                              "box_taken",
                              "lever_taken",
                              "kittar_taken",
                              "key1_taken",
                              "key2_taken",
                              "circle_taken"};

// The module in the headless player, driven line by line.
class Game : public gametest::Game {
public:
    // The view check on resume is switched off here because begin() makes its own: a saved view
    // may pass on to another one, as zoom24 does to main2 once i10_Hit is set.
    Game()
        : gametest::Game({.storeName = "4",
                          .storeKey = "abcd",
                          .flagNames = game04::flags(),
                          .takenFlag = [](int item) { return std::string(kTaken[item]); },
                          .resumeChecksView = false}) {}

    void lines(const std::vector<std::string>& ls) { mustAll(ls); }
};

// A saved game resumed in `view`; an inner window is opened from "main1" by pressing the held
// item in `opener` (slot number).
struct Setup {
    // With an opener this is the window expected after the press, not the view resumed, which is
    // then "main1".
    const char* view;
    // Item ids in slot order: {7, 9} puts item 7 in slot 1 and item 9 in slot 2.
    std::vector<int> held;
    std::vector<std::string> flags;
    // Slots count from 1, so 0 is free to mean that no window is opened and the game resumes
    // straight in `view`.
    int opener = 0;
    const char* lands = nullptr;  // the view shown after the set-up, when not `view`
};

// Brings a new game to the state of `s`. For {"iner1", {6, 8}, {}, 1} it resumes main1 holding
// items 6 and 8, clicks slot 1 and expects iner1. The ASSERT returns from this function only, so a
// caller that goes on to play lines has to check HasFatalFailure() itself.
void begin(Game& g, const Setup& s) {
    g.resume(s.opener ? "main1" : s.view, s.held, s.flags);
    if (s.opener) g.must("click " + kSlot + std::to_string(s.opener));
    ASSERT_EQ(g.view(), s.lands ? s.lands : s.view) << g.tail();
}

// ---------------------------------------------------------------- whole game

TEST(Game04Walkthrough, EndsOnTheScoreWithTheCompletionMark) {
    Game g;
    Calls host;
    g.playWalkthrough(&host);
    ASSERT_EQ(g.view(), "start");
    // The completion mark is looked for among the calls the host recorded. Its position in the
    // list does not matter.
    EXPECT_NE(std::find(host.seen.begin(), host.seen.end(), "shared_object(4)"), host.seen.end());
    // Reaching the end clears the save, so nothing may be left in the store to continue from.
    EXPECT_TRUE(g.store().empty());
}

TEST(Game04Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(g, {.marks = 6, .checkClock = false});
}

// ---------------------------------------------------------------- scenario tables

struct Case {
    const char* name;
    Setup setup;
    std::vector<std::string> lines;  // played after the set-up; each must pass
    std::vector<int> after;          // items held afterwards, slot by slot
};

// Each case gets its own Game, so no flag, item or view carries over to the next. A fatal failure
// ends the whole table and the cases after it do not run, while a mismatch in the held items is
// only recorded and the loop goes on.
void play(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        begin(g, c.setup);
        // An ASSERT inside begin() does not stop this function. Without the check the lines would
        // be played in the wrong view and bury the first failure under later ones.
        if (testing::Test::HasFatalFailure()) return;
        g.lines(c.lines);
        if (testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(g.held(), c.after);
    }
}

std::string slot(int k) { return kSlot + std::to_string(k); }

// Moves the held slot to a drawing-area point and releases it there.
std::vector<std::string> dropAt(int k, int x, int y) {
    // The point comes from the move line. The release names gameMc.downbtn, not a drop target, so
    // the tests can let go just beside a target and show that nothing fires.
    return {"press " + slot(k), "move " + std::to_string(x) + " " + std::to_string(y),
            "release gameMc.downbtn"};
}

// Joins the parts in order. A case has a single list of lines, so the ones made by dropAt() must
// be merged with the literal ones.
std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> r;
    for (auto& p : parts) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// A drop counts only when three things agree: the item, the view and the exact clip. A miss must
// leave both the flag and the slot as they were. A hit sets the flag, saves it and takes the item
// out.
TEST(Game04Drops, EachItemOnlyOnItsTargetOnce) {
    // Used items close the gap: with {7, 9} the lever leaves slot 1 and key 1 moves into it, so
    // slot 1 then reads 9. An emptied slot reads 0. In the last case {1, 9, 3, 4} loses item 9
    // from slot 2 and becomes {1, 3, 4}, and the reload shows that this order was saved too. The
    // case with i7_Hit already set holds the lever again on purpose, to prove that a spent rule
    // neither takes the item nor moves the target from its resting frame.
    play({
        {"the lever beside the target, then on it",
         {"zoom6", {7, 9}, {}},
         concat({dropAt(1, 650, 420),
                 {"expect flag i7_Hit false", "expect slot 1 7", "drag " + slot(1) + " gameMc.A",
                  "expect flag i7_Hit true", "expect store i7_Hit true", "expect slot 1 9",
                  "expect frame gameMc.A 2"}}),
         {9}},
        {"key 1 on the door but beside its child A1, then on A1",
         {"zoom8", {9}, {}},
         concat({dropAt(1, 520, 350),
                 {"expect flag i9_Hit false", "expect slot 1 9", "drag " + slot(1) + " gameMc.A.A1",
                  "expect flag i9_Hit true", "expect slot 1 0"}}),
         {}},
        {"key 2 on the exit lock beside A1, then on A1",
         {"zoom24", {10}, {}},
         concat(
             {dropAt(1, 470, 350),
              {"expect flag i10_Hit false", "drag " + slot(1) + " gameMc.A.A1", "expect flag i10_Hit true"}}),
         {}},
        {"key 2 in zoom8 and key 1 in zoom24 fire nothing",
         {"zoom8", {10, 9}, {}},
         {"drag " + slot(1) + " gameMc.A.A1", "expect flag i10_Hit false", "click gameMc.downbtn",
          "click gameMc.zoom24", "drag " + slot(2) + " gameMc.A.A1", "expect flag i9_Hit false",
          "expect frame gameMc.A 1"},
         {10, 9}},
        {"the lever in another view stays",
         {"zoom8", {7}, {}},
         {"drag " + slot(1) + " gameMc.A", "expect flag i7_Hit false"},
         {7}},
        {"a rule never fires twice: the target rests at its end",
         {"zoom6", {7}, {"i7_Hit"}},
         {"expect frame gameMc.A 26", "drag " + slot(1) + " gameMc.A", "expect frame gameMc.A 26"},
         {7}},
        {"a window item is not dragged: its press opens the window, no rule fires",
         {"zoom6", {8, 7}, {}},
         {"press " + slot(1), "expect view iner2", "move 350 225", "release gameMc.A",
          "expect flag i7_Hit false", "click gameMc.closeBtn", "expect view zoom6",
          "expect frame gameMc.A 1"},
         {8, 7}},
        {"the items after the used slot move down, and Continue shows them so",
         {"zoom8", {1, 9, 3, 4}, {}},
         {"drag " + slot(2) + " gameMc.A.A1", "expect slot 2 3", "expect slot 3 4", "expect slot 4 0",
          "reload", "continue", "wait 250", "expect slot 2 3", "expect slot 3 4"},
         {1, 3, 4}},
    });
}

// Box 6 is tied to clue paper 4 and kittar 8 to clue paper 5. Each goes at two moments only, at
// start and when its own window closes, and only if its paper has been taken.
TEST(Game04Containers, LeaveAtStartAndOnClosingOnlyOnceTheirPaperIsTaken) {
    // The first three cases play no lines, so the removal comes from resuming alone. In the
    // close-after-paper case the box is still in slot 1 when the paper arrives, which is why the
    // paper lands in slot 3 after {6, 7}; closing then drops the box and leaves {7, 4}. The 17
    // frames let the lid open before its paper is clicked, and the wait lets the pickup reach its
    // slot.
    play({
        {"the box goes at start once clue paper 4 is taken", {"main1", {6, 4}, {"Ahit3"}}, {}, {4}},
        {"the kittar goes at start once clue paper 5 is taken", {"main1", {8, 9, 5}, {"Ahit3"}}, {}, {9, 5}},
        {"both go at start, the box first", {"main1", {6, 8, 4, 5}, {"Ahit3"}}, {}, {4, 5}},
        {"closing the box's window before the paper keeps the box",
         {"iner1", {6}, {}, 1},
         {"click gameMc.closeBtn", "expect view main1", "expect visible " + slot(1) + " true"},
         {6}},
        {"closing it after the paper removes the box before the view shows",
         {"iner1", {6, 7}, {}, 1},
         {"click gameMc.A", "frames 17", "click gameMc.A.mc", "wait 1500", "expect slot 3 4",
          "click gameMc.closeBtn", "expect view main1"},
         {7, 4}},
        {"closing the circle's or a paper's window removes nothing",
         {"iner3", {11, 1}, {}, 1},
         {"click gameMc.closeBtn", "click " + slot(2), "expect view iner4", "click gameMc.closeBtn"},
         {11, 1}},
        {"a window item pressed inside a window does nothing",
         {"iner4", {1, 6, 8}, {}, 1},
         {"click " + slot(2), "expect view iner4", "click " + slot(3), "expect view iner4",
          "expect visible " + slot(2) + " true", "click gameMc.closeBtn", "expect view main1"},
         {1, 6, 8}},
    });
}

// Both openings hang on the one flag Ahit3, so opening either shows the other open as well. The
// lid sets it with one click; the compartment needs a click on A, which does not set it, and then
// one on A.oc.
TEST(Game04Openers, TheBoxLidAndTheCompartmentShareTheirOpening) {
    // The first case ends with the kittar's window still open, so item 8 stays although its paper
    // is taken: {6, 8, 5}. The second closes the box's window after taking paper 4, so the box
    // goes and {8, 4} remains. In the third, three frames are too few to finish the opening, yet
    // the next showing rests at the end because the flag is set at the click.
    play({
        {"the lid first: the compartment shows open with clue paper 5 offered",
         {"iner1", {6, 8}, {}, 1},
         {"expect frame gameMc.A 1", "click gameMc.A", "expect sound click", "expect flag Ahit3 true",
          "click gameMc.closeBtn", "click " + slot(2), "expect view iner2", "expect frame gameMc.A end",
          "expect visible gameMc.A.mc true", "click gameMc.A.mc", "wait 1500", "expect slot 3 5"},
         {6, 8, 5}},
        {"the compartment first: the lid shows open with clue paper 4 offered",
         {"iner2", {6, 8}, {}, 2},
         {"click gameMc.A", "expect flag Ahit3 false", "click gameMc.A.oc", "expect flag Ahit3 true",
          "frames 15", "expect frame gameMc.A end", "click gameMc.closeBtn", "click " + slot(1),
          "expect frame gameMc.A end", "click gameMc.A.mc", "wait 1500", "click gameMc.closeBtn"},
         {8, 4}},
        {"leaving before the end shows the opener open on the next showing",
         {"iner1", {6}, {}, 1},
         {"click gameMc.A", "frames 3", "click gameMc.closeBtn", "click " + slot(1),
          "expect frame gameMc.A end"},
         {6}},
    });
}

TEST(Game04Board, PiecesShowTheirPapersAndTheAssemblyWaitsForAllFive) {
    // Any paper opens the board, so the cases below use different opener slots.
    const std::vector<int> all = {1, 2, 3, 4, 5};
    // Puzzle 8 wants 4 1 3 2 and the dials start at 1, hence three clicks on n1, none on n2, two
    // on n3 and one on n4. Solving it removes the five papers from the slots but leaves their
    // taken flags true. The taken flag, not the slot, therefore records that a paper was found.
    play({
        {"four papers: the missing piece is hidden and the assembly is inert",
         {"iner4", {1, 2, 4, 5}, {}, 1},
         {"expect visible gameMc.p3 false", "expect visible gameMc.p4 true", "click gameMc.A",
          "expect flag Dhit1 false", "expect frame gameMc.A 1"},
         {1, 2, 4, 5}},
        {"five papers: one click assembles them",
         {"iner4", all, {}, 3},
         {"click gameMc.A", "expect flag Dhit1 true", "frames 16", "expect frame gameMc.A end",
          "expect visible gameMc.A.clue true"},
         all},
        {"after puzzle 8 the papers are gone, and the board would keep its state",
         {"zoom19", all, {"Dhit1"}},
         {"click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n3",
          "click gameMc.A.n3", "click gameMc.A.n4", "expect flag puzzlesolved8 true",
          "expect flag cluepaper1_taken true"},
         {}},
    });
    Game g;
    begin(g, {"iner4", {1, 2, 4, 5}, {}, 1});
    // With paper 3 not held the assembly must not even behave as a button, which the script lines
    // above do not show, so the clip is read directly.
    EXPECT_FALSE(g.at("gameMc.A")->buttonMode);
}

// ---------------------------------------------------------------- dial puzzles

TEST(Game04Dials, AnswersOpenOnlyWithAllTheirNeeds) {
    // Paired with expect[] below by position, so the order of this table matters to the test.
    const auto puzzles = game04::dialPuzzles();
    // What each puzzle needs, the items it takes, and what it gives.
    struct Expect {
        // The frame each dial must show, first dial first. Frames count from 1, the position a
        // dial starts in.
        std::vector<int> answer;
        // Flags that must all be set before the answer opens anything.
        std::vector<std::string> needs;
        // Items held at the start. Where others are mixed in, such as item 7 among the papers,
        // they show that solving takes only its own items.
        std::vector<int> held;
        // The item id picked up from the opened clip, or 0 where the puzzle gives none.
        int reward;
    };
    // The loop singles out index 5, the circle lock, and index 7, the clue-paper board, by number.
    // Inserting or moving a row means changing those numbers too.
    const Expect expect[] = {
        {{4, 1, 2, 3}, {"Chit1"}, {}, 6},
        {{3, 4, 2}, {"Chit2"}, {}, 7},
        {{2, 1, 3}, {"Chit2"}, {}, 9},
        {{8, 9}, {"i9_Hit"}, {}, 1},
        {{3, 3, 2}, {"Bhit1", "Bhit2", "Bhit3"}, {}, 11},
        {{7, 6, 10, 9}, {"Chit6"}, {7, 11, 9}, 0},
        {{6, 5, 6}, {"Chit5"}, {}, 3},
        {{4, 1, 3, 2}, {"Dhit1"}, {1, 2, 7, 3, 4, 5}, 10},
    };
    // The loop reads expect[i] for every puzzle, so a longer puzzle table would run past the
    // array. The ASSERT stops the test before that.
    ASSERT_EQ(puzzles.size(), std::size(expect)) << "a puzzle without its expectations";
    // Takes dials resting at frame 1 to the answer with one click per step, so a value v costs v -
    // 1 clicks: 4 1 2 3 is 3, 0, 1 and 2 clicks on n1 to n4. Called on dials already turned, it
    // would overshoot.
    auto turn = [](Game& g, const game04::DialPuzzle& p) {
        for (size_t k = 0; k < p.row.answer.size(); ++k)
            for (int i = 1; i < p.row.answer[k]; ++i)
                g.must("click gameMc." + std::string(p.clip) + ".n" + std::to_string(k + 1));
    };
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const auto& p = puzzles[i];
        const Expect& e = expect[i];
        const std::string clip = std::string("gameMc.") + p.clip;
        SCOPED_TRACE(p.row.solvedFlag);
        // turn() plays the answer from the game's own table, so a wrong answer there would still
        // solve. This comparison is what catches it.
        EXPECT_EQ(p.row.answer, e.answer);
        // Every need but one: the answer opens nothing, the dials stay.
        for (size_t skip = 0; skip < e.needs.size(); ++skip) {
            Game g;
            std::vector<std::string> some = e.needs;
            // A puzzle with one need is tried with no flags at all, and puzzle 5 with its three
            // needs is tried three times, each time lacking a different one.
            some.erase(some.begin() + static_cast<long>(skip));
            g.resume(p.view, e.held, some);
            turn(g, p);
            // Longer than the delay before a solved puzzle opens, so a wrong opening would show in
            // the frame checks that follow.
            g.must("wait 400");
            g.must("expect flag " + p.row.solvedFlag + " false");
            g.must("expect frame " + clip + " 1");
            // The first dial still stands on its answer: a refused answer does not reset the
            // dials.
            g.must("expect frame " + clip + ".n1 " + std::to_string(e.answer[0]));
            EXPECT_EQ(g.held(), e.held);
        }
        // All needs: solved at the last click.
        Game g;
        g.resume(p.view, e.held, e.needs);
        turn(g, p);
        g.must("expect flag " + p.row.solvedFlag + " true");
        // The flag is saved at the solving click, before the opening delay has run, so leaving
        // during the delay loses nothing.
        g.must("expect store " + p.row.solvedFlag + " true");
        if (i == 5) {  // the circle lock: straight to the cabinet, the circle gone
            g.must("expect view zoom16");
            // Only the circle, item 11, is used up: {7, 11, 9} becomes {7, 9}.
            EXPECT_EQ(g.held(), (std::vector<int>{7, 9}));
            g.must("frames 16");
            g.must("expect frame gameMc.A end");
            g.must("click gameMc.A.zoom15");
            g.must("expect frame gameMc.A end");
            // The click on gameMc.A.zoom15 led into zoom15, whose way back is the cabinet and not
            // a room.
            g.must("click gameMc.downbtn");
            g.must("expect view zoom16");
            // This puzzle has no delayed opening and no item to take, so the steps below do not
            // apply.
            continue;
        }
        // Apart from the circle lock handled above and the papers below, solving takes nothing
        // from the slots.
        std::vector<int> left = e.held;
        if (i == 7) left = {7};  // the five papers leave, compacted one by one
        EXPECT_EQ(g.held(), left);
        // Brackets the delay: after 290 the clip has not moved, and after 10 more and 24 frames it
        // has reached its end.
        g.must("wait 290");
        g.must("expect frame " + clip + " 1");
        g.must("wait 10");
        g.must("frames 24");
        g.must("expect frame " + clip + " end");
        // Shown again before the item is taken: "end" with the item on offer.
        g.must("click gameMc.downbtn");
        // The hotspot in the room carries the name of the view it opens, so the view's name also
        // serves as the clip to click.
        g.must("click gameMc." + std::string(p.view));
        g.must("expect frame " + clip + " end");
        g.must("expect visible " + clip + ".mc true");
        g.must("click " + clip + ".mc");
        g.must("wait 1500");
        // The pickup goes to the first free slot. After puzzle 8 only item 7 is left, so key 2,
        // item 10, lands in slot 2; with nothing held it is slot 1.
        g.must("expect slot " + std::to_string(left.size() + 1) + " " + std::to_string(e.reward));
        g.must("click gameMc.downbtn");
        g.must("click gameMc." + std::string(p.view));
        g.must("expect frame " + clip + " end");
        // A third showing, now with the item taken: the clip stays open but must not offer the
        // item again.
        g.must("expect visible " + clip + ".mc false");
    }
}

TEST(Game04Dials, ANeedSetLaterCountsAtTheNextClickOnTheAnswer) {
    Game g;
    // Puzzle 2 (3, 4, 2) with its dials on 3, 4, 1 before the clue; the clue view, then back.
    g.resume("zoom4", {}, {});
    // Two clicks bring n1 to 3, three bring n2 to 4 and one brings n3 to 2. That is the full
    // answer, and it stays unsolved because Chit2 is not set yet.
    for (const char* l : {"click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n2", "click gameMc.A.n2",
                          "click gameMc.A.n2", "click gameMc.A.n3", "expect flag puzzlesolved2 false"})
        g.must(l);
    // Chit2 is set just by showing zoom3, with no click inside that view.
    for (const char* l :
         {"click gameMc.downbtn", "click gameMc.main2", "click gameMc.zoom3", "expect flag Chit2 true",
          "click gameMc.downbtn", "click gameMc.main3", "click gameMc.zoom4"})
        g.must(l);
    // The dials come back at frame 1; the answer solves at its last click.
    g.must("expect frame gameMc.A.n1 1");
    // The same clicks now solve. Before the last one the dials read 3 4 1, so the flag must still
    // be false. Puzzle 3 needs Chit2 as well, and its flag is checked to show that only the puzzle
    // played is solved.
    for (const char* l : {"click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n2", "click gameMc.A.n2",
                          "click gameMc.A.n2", "expect flag puzzlesolved2 false", "click gameMc.A.n3",
                          "expect flag puzzlesolved2 true", "expect flag puzzlesolved3 false"})
        g.must(l);
}

// ---------------------------------------------------------------- restores

TEST(Game04Restores, PuzzlesTheCabinetAndTheEndChainComeBackFromTheirFlags) {
    // In the first case the delay runs out while main1 is shown, which must not change the view,
    // and the solved flag alone restores the open clip. The cabinet differs: Ahit1 is set only
    // when its opening reaches the end, so leaving after 5 frames makes it start over from frame
    // 2. In the zoom24 case the opener is written as 0 just to reach `lands`, since the game
    // passes on to main2. There the click on main1 has no effect while the door runs, and the save
    // is gone by the time cong shows.
    play({
        {"a puzzle left during its delay rests at \"end\" with its item on the next showing",
         {"zoom2", {}, {"Chit1"}},
         {"click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n3",
          "click gameMc.A.n4", "click gameMc.A.n4", "expect flag puzzlesolved1 true", "wait 100",
          "click gameMc.downbtn", "wait 400", "expect view main1", "click gameMc.zoom2",
          "expect frame gameMc.A end", "expect visible gameMc.A.mc true"},
         {}},
        {"a cabinet left before its end opens again from frame 2",
         {"zoom16", {}, {"puzzlesolved6"}},
         {"frames 5", "click gameMc.downbtn", "expect flag Ahit1 false", "click gameMc.zoom16",
          "expect frame gameMc.A 2", "frames 14", "expect frame gameMc.A end", "expect flag Ahit1 true",
          "expect store Ahit1 true"},
         {}},
        {"without the circle lock the cabinet stays shut",
         {"zoom16", {}, {"Chit6"}},
         {"frames 20", "expect frame gameMc.A 1", "expect visible gameMc.A.mc false"},
         {}},
        {"once opened it rests open and its paper, once taken, is gone",
         {"zoom16", {2}, {"puzzlesolved6", "Ahit1"}},
         {"expect frame gameMc.A end", "expect visible gameMc.A.mc false"},
         {2}},
        {"zoom15 goes back to zoom16, not to a room",
         {"zoom15", {}, {}},
         {"click gameMc.downbtn", "expect view zoom16", "click gameMc.downbtn", "expect view main3"},
         {}},
        {"Continue at zoom24 after key 2 passes on to main2 and runs the door to the end",
         {"zoom24", {}, {"i10_Hit", "key2_taken"}, 0, "main2"},
         {"expect store labelname main2", "click gameMc.main1", "expect view main2", "frames 90",
          "expect view cong", "expect store saved absent"},
         {}},
        {"main2 without key 2 used leaves the door shut",
         {"main2", {}, {}},
         {"frames 30", "expect frame gameMc.door 1", "click gameMc.main1", "expect view main1"},
         {}},
    });
}

// ---------------------------------------------------------------- tables and layout

// Every zoom view is reached from the room of its back target (or, for "zoom15", from the
// cabinet), so "downbtn" never opens a way the hotspots do not.
TEST(Game04Layout, EveryZoomViewIsReachedFromItsBackTarget) {
    const auto tables = game04::tables();
    // Maps a clip's name to the views it is placed in. A hotspot is named after the view it opens,
    // so looking up a view's label gives the places that lead to it.
    std::map<std::string, std::set<std::string>> from;
    for (const auto& c : tables.layout)
        for (const auto& v : c.views) from[c.name].insert(v);
    for (const auto& v : tables.views) {
        // rfind with position 0 tests for the prefix "zoom". Views without a back target have
        // nothing to compare and are passed over.
        if (v.label.rfind("zoom", 0) != 0 || v.back.empty()) continue;
        if (v.label == "zoom15") {
            // zoom15 is opened from a clip inside the cabinet, so only its back target is checked.
            EXPECT_EQ(v.back, "zoom16");
            continue;
        }
        // The set must hold exactly the back target. A second room leading here fails, and so does
        // a view no hotspot leads to, because operator[] then yields an empty set.
        EXPECT_EQ(from[v.label], std::set<std::string>{v.back}) << v.label;
    }
}

TEST(Game04Tables, FlagsItemsAndWindows) {
    const auto tables = game04::tables();
    std::set<std::string> names(tables.flags.begin(), tables.flags.end());
    // The set drops repeats, so a difference in size means that a flag is declared twice.
    EXPECT_EQ(names.size(), tables.flags.size());
    for (const auto& item : tables.items) {
        // Must come before the lookup in kTaken, which has no bounds check of its own. A negative
        // id fails as well, since it becomes a very large size_t.
        ASSERT_LT(size_t(item.id), std::size(kTaken));
        EXPECT_TRUE(names.count(kTaken[item.id])) << item.id;
    }
    // A flag set by a drop rule, or by a view's clue below, has to be declared in the flag table;
    // a misspelt name shows up here.
    for (const auto& d : tables.drops)
        for (const auto& f : d.flagsSet) EXPECT_TRUE(names.count(f)) << f;
    for (const auto& v : tables.views)
        for (const auto& f : v.clueFlags) EXPECT_TRUE(names.count(f)) << f;
    // Eight items open a window; the lever and both keys are dragged.
    std::set<std::string> windowed;
    // Gathers the tags of all windows. i7, i9 and i10 must stay out of the set, because pressing a
    // window item opens its window and it could not be dragged to a target.
    for (const auto& w : tables.windows) windowed.insert(w.tags.begin(), w.tags.end());
    EXPECT_EQ(windowed, (std::set<std::string>{"i1", "i2", "i3", "i4", "i5", "i6", "i8", "i11"}));
}

// Each dial puzzle's clue shows its answer where the play reveals it, before the puzzle is solved.
TEST(Game4Screen, EveryPuzzlesClueShowsBeforeItsPuzzleIsNeeded) {
    // Each row gives a label, the view showing the clue, the text expected there and the flag of
    // the puzzle it serves. zoom3 carries the clues of puzzles 2 and 3, while puzzle 5 has its
    // answer 3 3 2 spread over three views, one dial each. The texts repeat the answers in
    // expect[] of the dial test, so changing an answer means changing both.
    gametest::expectCluesAlongWalkthrough(
        [] { return std::make_unique<Game>(); },
        {
            {"puzzle 1", "zoom1", "4 1 2 3", "puzzlesolved1"},
            {"puzzle 2", "zoom3", "3 4 2", "puzzlesolved2"},
            {"puzzle 3", "zoom3", "2 1 3", "puzzlesolved3"},
            {"puzzle 4", "zoom8", "8 9", "puzzlesolved4"},
            {"puzzle 5, first dial", "zoom11", "first: 3", "puzzlesolved5"},
            {"puzzle 5, second dial", "zoom12", "second: 3", "puzzlesolved5"},
            {"puzzle 5, third dial", "zoom9", "third: 2", "puzzlesolved5"},
            {"circle lock", "iner3", "7 6 10 9", "puzzlesolved6"},
            {"puzzle 7", "zoom26", "6 5 6", "puzzlesolved7"},
            {"puzzle 8", "iner4", "4 1 3 2", "puzzlesolved8"},
        });
}

// Along the walkthrough every place an item is dropped is named by what it shows, and nothing
// drawn to be used (a place, a button, a hotspot, a link, a door, a pickup) is left blank.
TEST(Game4Screen, EveryPlaceNamesWhatItShowsAndNothingToUseIsBlank) {
    Game g;
    const gametest::SeenAlong seen = gametest::seenAlongWalkthrough(g);
    // Compared with an empty set, not just tested for emptiness, so that a failure prints what was
    // left blank.
    EXPECT_EQ(seen.uncaptioned, std::set<std::string>{});
    // Keys are the view and the clip path joined by a space. The three places are the targets of
    // the lever, key 1 and key 2 in the drop tests.
    const std::pair<std::string, std::string> places[] = {
        {"zoom6 gameMc.A", "Slot"},
        {"zoom8 gameMc.A.A1", "Keyhole of the door"},
        {"zoom24 gameMc.A.A1", "Keyhole of the exit lock"},
    };
    for (const auto& [where, caption] : places) {
        // Stops here when the place was not seen, since at() below would throw on an absent key.
        ASSERT_TRUE(seen.places.count(where)) << where << " never shown";
        EXPECT_EQ(seen.places.at(where), caption) << where;
    }
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game04Navigation, LocksHoldAndEveryViewHasAWayBack) {
    // Plays through the harness's base class with default options, not the Game class above, and
    // sets up no items or flags.
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "iner1",  // window of item 6: opens only from its slot
        "iner2",  // window of item 8: opens only from its slot
        "iner3",  // window of item 11: opens only from its slot
        "iner4",  // window of items 1, 2, 3, 4 or 5: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}
