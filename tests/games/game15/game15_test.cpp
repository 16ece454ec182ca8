// Game 15 through its module: the walkthrough under a recording host, leave and continue,
// the drop rules and benches, the pickups, the removal rules, the dial puzzles, resuming in
// the middle of a chain, and the layout against the tables.
#include "games/game15/game15.hpp"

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

// Path of the item clip in inventory slot k, counted from 1, as the script lines spell it. In the
// tests below the slots follow the held list: with {8, 15} held, slot(2) is the place of item 15.
std::string slot(int k) { return kSlots + "i" + std::to_string(k); }

// The module in the headless player, driven line by line.
class Game : public gametest::Game {
public:
    // Some saved states move on by themselves when continued: zoom26 with boat_hit set ends up in
    // main3. A resumed game therefore cannot be required to stand in the view it was given, and
    // the tests that care about the view check it in their own lines.
    Game()
        : gametest::Game({.storeName = "15",
                          .storeKey = "abcd",
                          .flagNames = game15::flags(),
                          .takenFlag = game15::takenFlag,
                          .resumeWait = 6,
                          .resumeChecksView = false}) {}
};

// ---------------------------------------------------------------- whole game

TEST(Game15Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    // The host is handed over before the first script line, so that the calls made from the start
    // of play on are recorded for the order check below.
    g.root().getAccess(&host, framework::Settings{});
    EXPECT_EQ(g.root().catalogueNumber(), 15);
    for (const auto& l : scriptLines("walkthrough.play")) g.must(l);
    // The walkthrough ends where a new game begins, back in "start". If it stopped elsewhere, the
    // checks on the host calls and the store would say nothing about a finished game, so this one
    // ends the test.
    ASSERT_EQ(g.view(), "start");
    gametest::expectCalledInOrder(host, "checkRFun", "shared_object(15)");
    // A finished game must leave nothing behind to continue from.
    EXPECT_TRUE(g.store().empty());
}

TEST(Game15Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(
        g, {.marks = 4, .setupView = "game", .setupWait = 0, .checkTimeText = false});
}

TEST(Game15Walkthrough, NoClipReleasesALockAnotherTookOnArrival) {
    Game g;
    gametest::expectNoArrivalLockReleasedByAnother(g);
}

// ---------------------------------------------------------------- clues

// The clued puzzles: the two clue views, the clue animation behind the jump, and the grid's
// board (a row of five tested cells on each line), each continued into and entered again.
std::vector<gametest::CluedPuzzle> clued() {
    const framework::GameTables& tables = game15::tables();
    using gametest::backAndIn;
    using gametest::inView;
    // The paddle head clue is an animation in zoom16 that runs only once the torch is in place.
    // Continuing straight into that view shows the clue only with these flags set; with
    // puzzlesolved10 alone the clip rests on frame 1, as the resume cases below check.
    const std::vector<std::string> animated = {"firetorch_hit", "puzzlesolved10", "puzzlesolved11"};
    // clang-format off
    return {
        {"nails and hammer", "zoom21", gametest::clueTextOf(tables, "g15.text.nails"), "puzzlesolved7", {}, "", "", {"zoom21", {}, {}, inView("zoom21"), backAndIn("zoom21")}},
        {"rope", "zoom23", gametest::clueTextOf(tables, "g15.text.rope"), "puzzlesolved8", {}, "", "", {"zoom23", {}, {}, inView("zoom23"), backAndIn("zoom23")}},
        {"paddle head", "zoom16", gametest::clueTextOf(tables, "g15.text.paddle"), "puzzlesolved6", {}, "", "", {"zoom16", {}, animated, inView("zoom16"), backAndIn("zoom16")}},
        {"grid, row 1", "zoom36", gametest::clueTextOf(tables, "g15.text.grid1"), "puzzlesolved9", {}, "", "", {"zoom36", {}, {}, inView("zoom36"), backAndIn("zoom36")}},
        {"grid, row 2", "zoom36", gametest::clueTextOf(tables, "g15.text.grid2"), "puzzlesolved9", {}, "", "", {"zoom36", {}, {}, inView("zoom36"), backAndIn("zoom36")}},
        {"grid, row 3", "zoom36", gametest::clueTextOf(tables, "g15.text.grid3"), "puzzlesolved9", {}, "", "", {"zoom36", {}, {}, inView("zoom36"), backAndIn("zoom36")}},
    };
    // clang-format on
}

// Each clue is seen where it stands before its puzzle is solved in the walkthrough, and stays
// readable after its view closes and opens again.
TEST(Game15Clues, EachIsSeenBeforeItsPuzzleIsNeededAndReadableAgain) {
    // The harness gets a factory rather than a game, so it can build a fresh one whenever it needs
    // a clean state to continue into.
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<Game>(); }, clued());
}

// Starts from a save with items and flags in it, goes through the menu to a new game, and checks
// that items, time, flags and the saved text are all gone.
TEST(Game15Shell, NewGameOverASavedGameStartsAfresh) {
    Game g;
    g.resume("zoom28", {22, 23}, {"tyre_hit", "puzzlesolved2", "boat_hit"});
    g.must("click gameMc.menuMc.MainMeneumc");
    g.must("click gameMc.menuMc.yesBtn");
    // The reload comes between the menu and the new game: the continue button showing afterwards
    // proves that going back to the menu alone did not erase the save. Only then is play pressed
    // instead of continue.
    g.must("reload");
    g.must("expect visible gameMc.continuebtn true");
    g.must("click gameMc.playbtn");
    g.must("expect view inst");
    g.must("expect sound arrowsnd");
    g.must("click gameMc.backbtn");
    // The view is read only after this wait, since leaving the instructions does not have to land
    // in main1 at once.
    g.must("wait 206");
    EXPECT_EQ(g.view(), "main1");
    EXPECT_EQ(g.held(), std::vector<int>{});
    EXPECT_EQ(g.seconds(), 0);
    // After a new start each flag must read "false" again. The entry currentlabel is left out of
    // the comparison because it is not held to a true or false value.
    for (const auto& [k, v] : g.flags()) {
        if (k != "currentlabel") {
            EXPECT_EQ(v, "false") << k;
        }
    }
    EXPECT_FALSE(g.store().getText("saved").has_value());
}

// ---------------------------------------------------------------- navigation

TEST(Game15Views, BackTargetsRecordingAndRoutes) {
    // A row holds its name, the starting view, the items held, the flags set, the lines to play,
    // the flags that must be true afterwards and those that must still be false. The main8 row
    // shows the recording rule: stepping back from zoom44 to zoom43 stores zoom43, and stepping on
    // to main8 leaves that label standing. The bird row counts frames: a click shows frame 2, nine
    // frames later it is 11, one more returns it to 1, and there it stays.
    const std::vector<gametest::Case> cases = {
        {"zoom36 leads back to zoom47, then main4",
         "main4",
         {},
         {"puzzlesolved2"},
         {"click gameMc.zoom47", "click gameMc.zoom36", "expect view zoom36", "click gameMc.downbtn",
          "expect view zoom47", "click gameMc.downbtn", "expect view main4"},
         {},
         {}},
        {"zoom44 leads back to zoom43, then main8, which records nothing",
         "main3",
         {},
         {"puzzlesolved2"},
         {"click gameMc.main8", "expect view main8", "expect store labelname main3", "click gameMc.zoom43",
          "click gameMc.zoom44", "click gameMc.downbtn", "expect view zoom43", "click gameMc.downbtn",
          "expect view main8", "expect store labelname zoom43"},
         {},
         {}},
        {"the clue views set their flags at once",
         "main2",
         {},
         {},
         {"click gameMc.zoom21", "click gameMc.downbtn", "click gameMc.zoom23", "click gameMc.downbtn"},
         {"puzzlesolved13", "puzzlesolved14"},
         {}},
        {"the cut way stays hidden until the knife has cut",
         "main1",
         {},
         {},
         {"expect visible gameMc.zoom4 false"},
         {},
         {}},
        {"the decoration plays once through and rests on frame 1 again",
         "main1",
         {},
         {},
         {"click gameMc.bird", "expect frame gameMc.bird 2", "frames 9", "expect frame gameMc.bird 11",
          "frames 1", "expect frame gameMc.bird 1", "frames 5", "expect frame gameMc.bird 1",
          "click gameMc.bird", "expect frame gameMc.bird 2", "expect view main1"},
         {},
         {}},
        {"before the crossing the water leads to the launch",
         "main1",
         {},
         {},
         {"click gameMc.boatway", "expect view zoom26", "expect store labelname zoom26"},
         {},
         {}},
    };
    gametest::playCases<Game>(cases);
}

// ---------------------------------------------------------------- drop rules and benches

TEST(Game15Drops, OnlyTheRightStageTakesAnItem) {
    // Builds one drag line from a slot number and a target below gameMc: drag(1, "kanim") drags
    // the item in slot 1 onto gameMc.kanim.
    const auto drag = [](int k, const std::string& to) { return "drag " + slot(k) + " gameMc." + to; };
    // A refused drop must leave the item in its slot and the flag unset; an accepted one empties
    // the slot, which then reads 0. The iner views are windows opened from a held item, so that
    // item is listed first and the dragged one sits in slot 2. The key needs three flags, and
    // three rows each leave out a different one, so dropping any single condition from the rule
    // fails a row. On the boat bench the order is both woods, both ropes, then the paddle.
    const std::vector<gametest::Case> cases = {
        {"the spanner waits for the tyre",
         "zoom28",
         {23},
         {},
         {drag(1, "tanim.hit"), "expect slot 1 23"},
         {},
         {"spanner_hit"}},
        {"the key waits for the tyre",
         "zoom33",
         {26},
         {"fuel_hit", "spanner_hit"},
         {drag(1, "kanim"), "expect slot 1 26", "expect frame gameMc.kanim 1"},
         {},
         {"blackkey_hit"}},
        {"the key waits for the fuel",
         "zoom33",
         {26},
         {"tyre_hit", "spanner_hit"},
         {drag(1, "kanim")},
         {},
         {"blackkey_hit"}},
        {"the key waits for the spanner",
         "zoom33",
         {26},
         {"tyre_hit", "fuel_hit"},
         {drag(1, "kanim")},
         {},
         {"blackkey_hit"}},
        {"the key starts a ready vehicle",
         "zoom33",
         {26},
         {"tyre_hit", "fuel_hit", "spanner_hit"},
         {drag(1, "kanim"), "expect slot 1 0", "frames 20", "expect view main3"},
         {"blackkey_hit"},
         {}},
        {"the fuel waits for the open cap",
         "zoom31",
         {25},
         {},
         {drag(1, "fanim"), "expect slot 1 25"},
         {},
         {"fuel_hit"}},
        {"the bowl is no boat: each rule tests its own view",
         "zoom26",
         {6},
         {},
         {drag(1, "banim"), "expect slot 1 6", "expect view zoom26"},
         {},
         {"bowl_hit", "boat_hit"}},
        {"the jug waits for the milking click",
         "zoom6",
         {4},
         {},
         {drag(1, "janim"), "expect slot 1 4"},
         {},
         {"jug_hit"}},
        {"the milk waits for the bowl",
         "zoom8",
         {5},
         {},
         {drag(1, "banim"), "expect slot 1 5"},
         {},
         {"milk_hit"}},
        {"the pipe waits for the wood powder",
         "iner2",
         {8, 15},
         {},
         {drag(2, "wanim"), "expect slot 2 15"},
         {},
         {"pipe_hit"}},
        {"the nails wait for the paddle wood", "iner3", {16, 18}, {}, {drag(2, "panim")}, {}, {"nails_hit1"}},
        {"the hammer waits for the nails",
         "iner3",
         {16, 19},
         {"paddlewood_hit"},
         {drag(2, "panim"), "expect frame gameMc.panim end"},
         {},
         {"hammer_hit"}},
        {"the paddle wood shows the bench's frame 2 at once",
         "iner3",
         {16, 17},
         {},
         {drag(2, "panim"), "expect frame gameMc.panim 2", "expect slot 2 0"},
         {"paddlewood_hit"},
         {}},
        {"a rope waits for both woods",
         "iner4",
         {3, 20},
         {"wood_hit1"},
         {drag(2, "banim"), "expect slot 2 20"},
         {},
         {"rope_hit1"}},
        {"the paddle waits for both ropes",
         "iner4",
         {3, 29},
         {"wood_hit1", "wood_hit2", "puzzlesolved5", "rope_hit1"},
         {drag(2, "banim"), "expect frame gameMc.banim end1"},
         {},
         {"paddle_hit"}},
        {"the first wood, whichever, fills w1",
         "iner4",
         {3, 12},
         {},
         {drag(2, "banim"), "expect frame gameMc.banim 1", "frames 16", "expect frame gameMc.banim.w1 end",
          "expect frame gameMc.banim.w2 1"},
         {"wood_hit1"},
         {"wood_hit2", "puzzlesolved5"}},
        {"the second wood completes the bench in the same release",
         "iner4",
         {3, 13},
         {"wood_hit1"},
         {drag(2, "banim"), "expect frame gameMc.banim end", "expect slot 2 0"},
         {"wood_hit2", "puzzlesolved5"},
         {}},
        {"either rope is the first",
         "iner4",
         {3, 20},
         {"wood_hit1", "wood_hit2", "puzzlesolved5"},
         {drag(2, "banim"), "frames 23", "expect frame gameMc.banim end1"},
         {"rope_hit1"},
         {"rope_hit2"}},
        {"the wood piece pressed inside another window neither opens nor drags",
         "iner2",
         {8, 9},
         {},
         {"click " + slot(2), "expect view iner2", "expect visible " + slot(2) + " true", drag(2, "wanim"),
          "expect slot 2 9"},
         {},
         {"woodpowder_hit"}},
    };
    gametest::playCases<Game>(cases);
}

TEST(Game15Pickups, GatesAndSharedFlags) {
    // A pickup is checked after a wait of 1000, when the item has reached its slot. The third row
    // covers a flag shared by two views: taking the woods in zoom4 sets woods, and the clip in
    // zoom3 must then hide its copy, or the item could be taken twice. In the last row the nails,
    // item 18, are already held, so only the hammer's part of the open box may show.
    const std::vector<gametest::Case> cases = {
        {"wood and pump drill give nothing before the ladder",
         "zoom15",
         {},
         {},
         {"click gameMc.redwood1.mc", "click gameMc.machine.mc", "wait 1000", "expect slot 1 0",
          "expect visible gameMc.redwood1.mc true"},
         {},
         {"redwood1", "machine"}},
        {"after the ladder they are taken",
         "zoom15",
         {},
         {"ladder_hit"},
         {"click gameMc.machine.mc", "wait 1000", "expect slot 1 14",
          "expect visible gameMc.machine.mc false"},
         {"machine"},
         {}},
        {"the woods taken from the twin are gone from the knife clip",
         "zoom4",
         {},
         {"knife_hit", "grasscutter_hit"},
         {"click gameMc.woods.mc", "wait 1000", "click gameMc.downbtn", "click gameMc.zoom3",
          "expect frame gameMc.kanim end", "expect visible gameMc.kanim.mc false", "expect view zoom3"},
         {"woods"},
         {}},
        {"nails and hammer are offered apart",
         "zoom22",
         {18},
         {"puzzlesolved7", "puzzlesolved13"},
         {"expect frame gameMc.box end", "expect visible gameMc.box.mc false",
          "expect visible gameMc.box.mc1 true"},
         {},
         {"hammer"}},
    };
    gametest::playCases<Game>(cases);
}

TEST(Game15Removals, BenchItemsLeaveOnceTheirProductIsTaken) {
    // This test compares the whole list of held items at the end, not flags, so it has its own row
    // type. The flags here are starting state only.
    struct Case {
        const char* name;
        std::vector<int> held;
        std::vector<std::string> flags;
        std::vector<std::string> lines;
        std::vector<int> after;
    };
    // The rule under test: an item used as a bench leaves the inventory once its product is held,
    // not merely once the product is made. With {16, 29} held, 16 goes at the start; with {16, 8}
    // and the same flag it stays, because 29 is not held yet. Removing it then would lock the
    // player out of the window where the product lies. The last two rows check the same rule when
    // the window is closed during play.
    const std::vector<Case> cases = {
        {"the wood piece at start", {9, 27}, {"machine_hit", "woodbowl_hit"}, {}, {27}},
        {"the firewood at start", {8, 28}, {"woodpowder_hit", "pipe_hit"}, {}, {28}},
        {"the paddle head at start", {16, 29}, {"hammer_hit"}, {}, {29}},
        {"the woods at start", {3, 30}, {"paddle_hit"}, {}, {30}},
        {"a bench item stays while its product lies on the bench", {16, 8}, {"hammer_hit"}, {}, {16, 8}},
        {"closing the bench after taking the product",
         {9},
         {"machine_hit", "woodbowl_hit"},
         {"click " + slot(1), "expect frame gameMc.manim end1", "click gameMc.manim.mc", "wait 1000",
          "click gameMc.closeBtn", "expect view main1"},
         {27}},
        {"closing the bench without it keeps the item",
         {9},
         {"machine_hit"},
         {"click " + slot(1), "expect frame gameMc.manim end", "click gameMc.closeBtn", "expect view main1"},
         {9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        // The rows without lines are decided here: the removals at the start of a continued game
        // have to happen within this call.
        g.resume("main1", c.held, c.flags);
        for (const auto& l : c.lines) g.must(l);
        EXPECT_EQ(g.held(), c.after);
    }
}

// ---------------------------------------------------------------- dial puzzles

TEST(Game15Dials, AnswersOpenOnlyWithTheirClues) {
    // The field need names the clue flag without which the right answer must do nothing; it is
    // empty for the puzzle that asks for no clue. The rewards are listed in the order in which
    // they are taken from the opened clip.
    struct Case {
        const char* view;
        std::string need;
        const char* solved;
        std::vector<int> rewards;
        const char* sound;
    };
    // The rows stand in the same order as those of game15::dialPuzzles(), because one index reads
    // both lists. A puzzle added or moved there has to be added or moved here as well.
    const std::vector<Case> cases = {
        {"zoom22", "puzzlesolved13", "puzzlesolved7", {18, 19}, "cupboard"},
        {"zoom24", "puzzlesolved14", "puzzlesolved8", {20}, "cupboard"},
        {"zoom18", "puzzlesolved11", "puzzlesolved6", {16}, "cupboard"},
        {"zoom35", "", "puzzlesolved9", {26}, "slide"},
    };
    const auto rows = game15::dialPuzzles();
    // The loop below indexes rows by the positions of cases, so a difference in length has to end
    // the test before it reads past the end.
    ASSERT_EQ(rows.size(), cases.size());
    const std::string clip = "gameMc.box";
    // Sets each dial by clicking. A fresh dial stands on frame 1 and a click moves it one frame
    // on, so an answer of 4 takes three clicks, while 1 and 0 take none. This only works on
    // untouched dials, which is why the test with the clue begins with a new game.
    auto turn = [](Game& g, const std::string& c, const std::vector<int>& answer) {
        for (size_t k = 0; k < answer.size(); ++k)
            for (int i = 1; i < answer[k]; ++i) g.must("click " + c + ".n" + std::to_string(k + 1));
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.solved);
        // The view is a plain char pointer, so one side is made a std::string to compare the text
        // and not the addresses.
        const std::string box = c.view == std::string("zoom35") ? "gameMc.grid" : clip;
        if (!c.need.empty()) {  // the answer without the clue opens nothing
            Game g;
            g.resume(c.view, {}, {"puzzlesolved2"});
            turn(g, box, rows[i].answer);
            // Gives the clip time to open before it is checked to be closed; without the wait a
            // late opening would go unnoticed.
            g.must("wait 400");
            g.must(std::string("expect flag ") + c.solved + " false");
            g.must("expect frame " + box + " 1");
        }
        Game g;
        // Where no clue is needed, puzzlesolved2 is simply given twice, so that no empty flag name
        // gets into the list.
        g.resume(c.view, {}, {"puzzlesolved2", c.need.empty() ? "puzzlesolved2" : c.need});
        // Of the 25 cells, 1 to 15 make up the three tested rows of five. Cells 16 to 25 are
        // turned k % 4 times, so 17 gets one click, 19 three and 20 none, and the grid must open
        // all the same. This comes before the answer, because the dials no longer turn once the
        // puzzle is solved.
        if (rows[i].dials == 25)  // the untested cells take any frame
            for (int k = 16; k <= 25; ++k)
                for (int n = 0; n < k % 4; ++n) g.must("click " + box + ".n" + std::to_string(k));
        turn(g, box, rows[i].answer);
        g.must(std::string("expect flag ") + c.solved + " true");
        g.must(std::string("expect sound ") + c.sound);
        // One more click on the first dial must not move it after the solution. The expected frame
        // is the answer itself, or 1 when the answer is 0, since a dial that was never turned
        // shows frame 1.
        g.must("click " + box + ".n1");
        g.must("expect frame " + box + ".n1 " + std::to_string(std::max(1, rows[i].answer[0])));
        g.must("wait 300");
        g.must("frames 12");
        g.must("expect frame " + box + " end");
        // The first reward lies in the part mc and the second in mc1. Starting from empty hands
        // they fill slots 1 and 2, so zoom22 must give 18 and then 19.
        for (size_t k = 0; k < c.rewards.size(); ++k) {
            g.must("click " + box + (k == 0 ? ".mc" : ".mc1"));
            g.must("wait 1000");
            g.must("expect slot " + std::to_string(k + 1) + " " + std::to_string(c.rewards[k]));
        }
        // Leaves the view and enters it again: the clip must come up in its open state from the
        // solved flag, not only by having played its opening.
        g.must("click gameMc.downbtn");
        g.must(std::string("click gameMc.") + c.view);
        g.must("expect frame " + box + " end");
    }
}

// ---------------------------------------------------------------- resuming in a chain

TEST(Game15Resume, InterruptedStepsFinishOnContinue) {
    // Each row saves a state in which a step has begun but its consequence may still be due. With
    // boat_hit set and puzzlesolved2 not, continuing in zoom26 must play the landing in main3 and
    // set the missing flag. Other rows check that a finished step shows its result on entry, and
    // that an unfinished one does not run ahead: the clue animation stays on frame 1 without the
    // torch, and puzzlesolved11 stays false.
    const std::vector<gametest::Case> cases = {
        {"a launched boat lands again",
         "zoom26",
         {},
         {"boat_hit"},
         {"expect view main3", "frames 57", "expect frame gameMc.arrival end"},
         {"puzzlesolved2"},
         {}},
        {"a turned key drives the vehicle off",
         "zoom33",
         {},
         {"tyre_hit", "fuel_hit", "spanner_hit", "blackkey_hit", "puzzlesolved2", "boat_hit"},
         {"expect view main3", "frames 60", "expect view cong"},
         {},
         {}},
        {"the knife's cut resumes in zoom3 with the woods",
         "zoom3",
         {},
         {"knife_hit", "grasscutter_hit"},
         {"frames 5", "expect view zoom3", "expect frame gameMc.kanim end",
          "expect visible gameMc.kanim.mc true"},
         {},
         {"woods"}},
        {"the clue animation waits for the torch",
         "zoom16",
         {},
         {"puzzlesolved10"},
         {"frames 30", "expect frame gameMc.clue 1"},
         {},
         {"puzzlesolved11"}},
        {"the torch's result shows the hole on every visit",
         "main2",
         {},
         {"firetorch_hit"},
         {"expect frame gameMc.tanim end", "expect frame gameMc.hole 2"},
         {},
         {}},
        {"the mounted tyre shows on the vehicle",
         "main3",
         {},
         {"tyre_hit", "puzzlesolved2", "boat_hit"},
         {"expect frame gameMc.vehicle 2"},
         {},
         {}},
        {"opened bottle target and fuel cap take no second click",
         "zoom30",
         {},
         {"bottle_hit", "puzzlesolved3", "fuel", "puzzlesolved2"},
         {"expect frame gameMc.banim end1", "expect visible gameMc.banim.mc false", "click gameMc.banim",
          "expect frame gameMc.banim end1"},
         {},
         {}},
    };
    gametest::playCases<Game>(cases);
}

// ---------------------------------------------------------------- tables and layout

TEST(Game15Resume, TheCrossingArrivalHoldsTheLockToItsEnd) {
    Game g;
    g.continueAt("zoom26", {}, {"boat_hit"});
    ASSERT_EQ(g.view(), "main3");
    // Makes sure the arrival has only just begun. Had it already run far, the loop below would
    // check few frames or none and still pass.
    ASSERT_LT(g.frame("gameMc.arrival"), 10);
    // Advances a single frame at a time so that a lock released for even one frame on the way is
    // caught, and the message names the frame where it happened.
    while (g.frame("gameMc.arrival") < 56) {
        ASSERT_TRUE(g.locked()) << "arrival frame " << g.frame("gameMc.arrival");
        g.must("frames 1");
    }
    // The lock is checked again only a few frames past 56, once the arrival has run out; by then
    // the player must have control back.
    g.must("frames 3");
    EXPECT_FALSE(g.locked());
}

TEST(Game15Tables, FlagsItemsAndRules) {
    const auto tables = game15::tables();
    // A set drops repeated names, so equal sizes prove that no flag is listed twice.
    std::set<std::string> names(tables.flags.begin(), tables.flags.end());
    EXPECT_EQ(names.size(), tables.flags.size());
    std::set<std::string> used;
    // A flag set by a drop must be one of the declared flags, which catches a misspelt name in the
    // rules. The items named by the drops are gathered on the way for the check at the end.
    for (const auto& d : tables.drops) {
        for (const auto& f : d.flagsSet) EXPECT_TRUE(names.count(f)) << f;
        used.insert(d.items.begin(), d.items.end());
    }
    // Drops name items as text such as "i9", while removals hold the bare number, so the prefix is
    // added to make both comparable. An item found in neither list would stay in the inventory to
    // the end.
    for (const auto& r : tables.startRemovals) used.insert("i" + std::to_string(r.item));
    // Every item is used up in the end.
    for (const auto& item : tables.items) EXPECT_TRUE(used.count("i" + std::to_string(item.id))) << item.id;
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game15Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    // A lock also covers whatever is entered from behind it, so the views inside main2 and main3
    // are listed along with those two. The reason beside each name tells which lock holds it; a
    // new view behind one of them belongs in this list too.
    const std::vector<std::string> locked = {
        "main2",   // behind the door of zoom9, opened by the yellow key
        "zoom16",  // in main2, behind the door of zoom9
        "zoom17",  // in main2, behind the door of zoom9
        "zoom18",  // in main2, behind the door of zoom9
        "zoom19",  // in main2, behind the door of zoom9
        "zoom21",  // in main2, behind the door of zoom9
        "zoom22",  // in main2, behind the door of zoom9
        "zoom23",  // in main2, behind the door of zoom9
        "zoom24",  // in main2, behind the door of zoom9
        "main3",   // across the water: the boat launched from zoom26
        "zoom27",  // in main3, across the water
        "zoom28",  // in main3, across the water
        "zoom29",  // in main3, across the water
        "zoom30",  // in main3, across the water
        "zoom31",  // in main3, across the water
        "zoom32",  // in main3, across the water
        "zoom33",  // in main3, across the water
        "zoom34",  // in main3, across the water
        "zoom42",  // in main3, across the water
        "iner1",   // window of item 9: opens only from its slot
        "iner2",   // window of item 8: opens only from its slot
        "iner3",   // window of item 16: opens only from its slot
        "iner4",   // window of item 3: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}

// ---------------------------------------------------------------- what the player sees

// Every drop target says what it is, and a hit part or a slot what it shows.
TEST(Game15Screen, DropPlacesAndTargetsSayWhatTheyAre) {
    using platform::Kind;
    // A row gives the view, the flags it is entered with, the clip, its kind and its caption. The
    // same clip name occurs in several views with different captions, "hit" being the keyhole, the
    // bracket and the hub, so a caption belongs to the pair of view and clip. The thicket is
    // entered with grasscutter_hit set.
    gametest::expectShownClips<Game>({
        {"zoom2", {}, "canim", Kind::Place, "Tall grass"},
        {"zoom3", {"grasscutter_hit"}, "kanim", Kind::Place, "Thicket"},
        {"zoom9", {}, "hit", Kind::Place, "Keyhole of the cave door"},
        {"zoom14", {}, "lanim", Kind::Place, "Foot of the tree"},
        {"main2", {}, "hit", Kind::Place, "Bracket on the wall"},
        {"zoom28", {}, "hit", Kind::Place, "Hub"},
        {"zoom33", {}, "kanim", Kind::Place, "Ignition"},
    });
}

// What a clip shows now is said where its look alone would not tell: the wall before and after
// the torch, a target tapped or filled, the wheel, the blank rows of the board, the vehicle.
TEST(Game15Screen, PicturesSayWhatAClipShowsNow) {
    using platform::Kind;
    const std::vector<std::string> across = {"puzzlesolved2", "boat_hit"};
    // Adds the two flags of the finished crossing to a row's own, for the views beyond the water:
    // over({"tyre_hit"}) gives tyre_hit, puzzlesolved2 and boat_hit. The list comes in by value,
    // so appending to it changes no one else's.
    auto over = [&across](std::vector<std::string> f) {
        f.insert(f.end(), across.begin(), across.end());
        return f;
    };
    gametest::expectShownClips<Game>({
        {"zoom16", {}, "dark", Kind::Decor, "Too dark to make out"},
        {"zoom16", {"firetorch_hit"}, "high", Kind::Decor, "Pictures too high to make out from here"},
        {"zoom6", {"puzzlesolved1"}, "still", Kind::Decor, "The goat stands still"},
        {"zoom8", {"bowl_hit", "milk_hit"}, "empty", Kind::Decor, "Empty bowl"},
        {"zoom30", over({"bottle_hit"}), "under", Kind::Decor, "Bottle under the tap"},
        {"zoom31", over({"puzzlesolved4"}), "off", Kind::Decor, "Cap off"},
        {"zoom27", over({}), "bare", Kind::Decor, "Wheel without a tyre"},
        {"zoom27", over({"tyre_hit"}), "fitted", Kind::Decor, "Tyre on the wheel"},
        {"zoom36", {}, "blank", Kind::Decor, "No marks for rows 4 and 5"},
        {"main3", over({}), "vehicle", Kind::Decor, "Vehicle"},
    });
}

// The wall pictures keep their look-closer mark while their clue is still to come, also after a
// visit in the dark.
TEST(Game15Screen, TheWallPicturesStayToDoUntilTheirClueIsShown) {
    // Three states in which the clue has not been shown yet: untouched, visited in the dark, and
    // the torch placed but the pictures not looked at since.
    for (const auto& flags :
         std::vector<std::vector<std::string>>{{}, {"puzzlesolved10"}, {"firetorch_hit"}}) {
        // The first state has no flags, and front() on an empty vector is undefined, so it gets a
        // label of its own.
        SCOPED_TRACE(flags.empty() ? "nothing done" : flags.front());
        Game g;
        g.resume("zoom16", {}, flags);
        // A fatal assertion inside a helper returns only from that helper. Without this check the
        // test would go on with a game that never reached its state.
        if (::testing::Test::HasFatalFailure()) return;
        // The mark belongs to the way into zoom16, which is seen from main2, so the view has to be
        // left before the screen is read.
        g.must("click gameMc.downbtn");
        ASSERT_EQ(g.view(), "main2");
        const auto shown = gametest::onScreen(g);
        const auto it = std::find_if(shown.begin(), shown.end(),
                                     [](const auto& s) { return s.first->name() == "zoom16"; });
        // The iterator is dereferenced next, so a missing clip has to stop the test here.
        ASSERT_NE(it, shown.end());
        EXPECT_EQ(it->second.kind, platform::Kind::Hotspot);
    }
}

// Along the walkthrough, the boat bench shows every wood and rope put on it until the boat is
// made: the second wood and the second rope each change what it says.
TEST(Game15Screen, TheBoatBenchShowsEveryWoodAndRopeOnIt) {
    // Pairs a flag with a caption that must show once it is set. Both woods hang on wood_hit2
    // because the first wood leaves banim on frame 1, which is not among the frames checked; both
    // captions can be asked for only after the second.
    const std::pair<const char*, const char*> on[] = {
        {"wood_hit2", "Wood on the left rest"},
        {"wood_hit2", "Wood on the right rest"},
        {"rope_hit1", "Rope tied on the left"},
        {"rope_hit2", "Rope tied on the right"},
    };
    // The frames on which the bench rests and can be judged. The clip is skipped while it moves
    // between them: from 2, with both woods on, the first rope takes it 23 frames further to 25.
    const std::set<int> stops = {2, 25, 47};
    Game g;
    std::set<std::string> seen;
    for (const auto& l : scriptLines("walkthrough.play")) {
        g.must(l);
        if (::testing::Test::HasFatalFailure()) return;
        if (g.view() != "iner4" || g.flag("paddle_hit") || !stops.count(g.frame("gameMc.banim"))) continue;
        std::set<std::string> captions;
        for (const auto& [clip, s] : gametest::onScreen(g)) captions.insert(s.caption);
        // Everything placed so far is asked for again at each stop, not just the newest piece.
        // After the first rope both woods and that rope must show, so a rope that hid a wood would
        // fail here.
        for (const auto& [flag, caption] : on) {
            if (!g.flag(flag)) continue;
            EXPECT_TRUE(captions.count(caption)) << caption << " after: " << l;
            seen.insert(caption);
        }
    }
    // Guards against passing without checking anything: if the walkthrough never rested on the
    // bench with some flag set, that caption would be missing from seen and the count would fall
    // short of four.
    EXPECT_EQ(seen.size(), std::size(on));
}
