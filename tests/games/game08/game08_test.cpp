// Game 8 through its module: the walkthrough under a recording host, leave and continue, the
// drop rules and boards, the dial puzzles, the doors and locks, the mug, and the layout.
#include "games/game08/game08.hpp"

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

// Slots count from 1, so slotPath(2) is kSlots followed by "i2". A slot path names a place, not an
// item: when an earlier item leaves, the same path holds whatever moved up into it.
std::string slotPath(int k) { return kSlots + "i" + std::to_string(k); }

// The module in the headless player, driven line by line.
class Game : public gametest::Game {
public:
    // The harness gets this game's own flag list and a lookup from item id to taken flag. The
    // lookup indexes takenFlags() directly, without a bounds check, so each item id a test hands
    // out needs an entry in that table.
    Game()
        : gametest::Game(
              {"8", "abcd", game08::flags(), [](int item) { return game08::takenFlags()[item]; }}) {}
};

// ---------------------------------------------------------------- whole game

TEST(Game08Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    // The host has to be attached before the script runs, since the check below looks for a call
    // recorded along the way.
    g.root().getAccess(&host, framework::Settings{});
    EXPECT_EQ(g.root().catalogueNumber(), 8);
    g.mustAll(scriptLines("walkthrough.play"));
    // A finished game ends back at the "start" view. ASSERT stops here because the later checks
    // mean nothing if the walkthrough halted halfway.
    ASSERT_EQ(g.view(), "start");
    EXPECT_NE(std::find(host.seen.begin(), host.seen.end(), "shared_object(8)"), host.seen.end());
    // Finishing wipes the saved game, so nothing is left to continue from.
    EXPECT_TRUE(g.store().empty());
}

TEST(Game08Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    // The settle wait of 205 is the same wait the door cases below use after "continue" before
    // they look at the view.
    gametest::replayLeavingAndContinuing(g, {.marks = 3,
                                             .setupView = "",
                                             .setupWait = 0,
                                             .settleWait = 205,
                                             .checkSlotsVisible = false,
                                             .checkClock = false});
}

// ---------------------------------------------------------------- drops and boards

TEST(Game08Drops, BoardsFillInOrderAndOpenLater) {
    // Two paths are enough because no case below holds more than two items. A drop closes the gap,
    // which is why some cases drag from slot 1 twice in a row.
    const std::string s1 = slotPath(1), s2 = slotPath(2);
    // Each case gives a title, the starting view, the held items, the flags already set, the
    // script, then the flags that must be true and those that must be false at the end. Board
    // flags count placements, not identities: dropping items 15 and 13 sets i13_Hit and i14_Hit,
    // while i15_Hit waits for a third statue. The opening delay is bracketed: after 290 ms the
    // board is still on frame 1, and 20 ms more takes it past 300.
    gametest::playCases<Game>({
        {"statue 3 first fills a1, statue 1 next fills a2",
         "zoom28",
         {15, 13},
         {},
         {"drag " + s1 + " gameMc.A", "expect slot 1 13", "frames 13", "expect frame gameMc.A.a1 14",
          "expect frame gameMc.A.a2 1", "drag " + s1 + " gameMc.A", "expect slot 1 0", "frames 16",
          "expect frame gameMc.A.a2 17", "expect frame gameMc.A 1"},
         {"i13_Hit", "i14_Hit"},
         {"i15_Hit"}},
        {"the third statue leaves at once, the board opens 300 ms later",
         "zoom28",
         {14},
         {"i13_Hit", "i14_Hit"},
         {"drag " + s1 + " gameMc.A", "expect slot 1 0", "wait 290", "expect frame gameMc.A 1", "wait 20",
          "frames 1", "expect sound slide", "frames 20", "expect frame gameMc.A 18", "click gameMc.A.mc",
          "wait 1500", "expect slot 1 4"},
         {"i15_Hit", "key4_taken"},
         {}},
        {"leaving within the delay opens nothing; the next visit shows the board open",
         "zoom18",
         {8},
         {"i6_Hit", "i7_Hit"},
         {"drag " + s1 + " gameMc.A", "wait 100", "click gameMc.downbtn", "wait 400", "expect view main2",
          "click gameMc.zoom18", "expect frame gameMc.A 21", "expect visible gameMc.A.mc true"},
         {"i8_Hit"},
         {}},
        {"a toy on the statue board and a statue on the symbol target: both stay",
         "zoom28",
         {6, 13},
         {},
         {"drag " + s1 + " gameMc.A", "expect slot 1 6", "click gameMc.downbtn", "click gameMc.zoom27",
          "drag " + s2 + " gameMc.A", "expect slot 2 13", "expect frame gameMc.A 1"},
         {},
         {"i6_Hit", "i13_Hit", "i16_Hit"}},
        {"key 3 on the door-1 lock, key 1 on the door-2 lock: refused",
         "zoom4",
         {3},
         {},
         {"drag " + s1 + " gameMc.A.A1", "expect slot 1 3", "expect frame gameMc.A 1"},
         {},
         {"i3_Hit", "i1_Hit"}},
        {"the food needs the room view's target",
         "main2",
         {18, 2},
         {},
         {"drag " + s2 + " gameMc.slap", "expect slot 2 2", "drag " + s1 + " gameMc.slap", "expect slot 1 2",
          "frames 64", "click gameMc.slap.mc", "wait 1500", "expect slot 2 19", "click gameMc.zoom7",
          "expect visible gameMc.box false"},
         {"i18_Hit", "box_taken"},
         {"i2_Hit"}},
        {"the box pickup taken first: the food target offers no second box",
         "zoom7",
         {18},
         {},
         {"click gameMc.box", "wait 1500", "expect slot 2 19", "click gameMc.downbtn",
          "drag " + s1 + " gameMc.slap", "frames 64", "expect frame gameMc.slap 65",
          "expect visible gameMc.slap.mc false", "expect slot 2 0"},
         {"i18_Hit"},
         {}},
        {"a drop on a target still playing is refused",
         "zoom21",
         {12, 12},
         {},
         {"drag " + s1 + " gameMc.A", "frames 5", "drag " + s1 + " gameMc.A", "expect slot 1 12"},
         {"i12_Hit"},
         {}},
    });
}

TEST(Game08Drops, EveryDropLeavesTheStoredColumnWithoutGaps) {
    Game g;
    // Item 2 sits in slot 2 of four, so its drop leaves a gap in the middle, with items both
    // before and after it.
    g.resume("zoom6", {10, 2, 8, 15}, {});
    g.must("drag " + slotPath(2) + " gameMc.A");
    // Item 10 keeps its place, while 8 and 15 each move up by one.
    EXPECT_EQ(g.held(), (std::vector<int>{10, 8, 15}));
    const auto r = g.records();
    // The stored records must match the slots on screen, or a continued game would show a
    // different column. Each filled record carries the item number and its "i" name.
    EXPECT_EQ(r[0], "[true,true,10,\"i10\"]");
    EXPECT_EQ(r[1], "[true,true,8,\"i8\"]");
    EXPECT_EQ(r[2], "[true,true,15,\"i15\"]");
    // The column shrank from four to three, so the last record must be emptied; a leftover copy of
    // item 15 here would duplicate it.
    EXPECT_EQ(r[3], "[]");
}

// ---------------------------------------------------------------- dial puzzles

TEST(Game08Dials, AnswersOpenOnlyWithTheirPrerequisite) {
    // P5a and P5b are two copies of one puzzle in different views, so each needs its own entry.
    const std::map<std::string, std::string> viewOf = {{"P1", "zoom2"},  {"P2", "zoom8"},   {"P3", "zoom10"},
                                                       {"P4", "zoom26"}, {"P5a", "zoom12"}, {"P5b", "zoom20"},
                                                       {"P6", "zoom23"}};
    // The answers are written out again here instead of being read from the game, so an accidental
    // change to the game's table fails the test. One digit stands for one dial, in the order n1,
    // n2 and so on.
    const std::map<std::string, std::vector<int>> answers = {
        {"P1", {4, 5, 6, 2}},  {"P2", {5, 4, 3, 2, 1}}, {"P3", {4, 1, 2, 1}}, {"P4", {6, 3, 9, 5}},
        {"P5a", {6, 5, 4, 3}}, {"P5b", {6, 5, 4, 3}},   {"P6", {4, 3, 2, 1}}};
    // Puzzles that consume an item when solved, with that item's id. The others are played with
    // empty slots.
    const std::map<std::string, int> used = {{"P2", 19}, {"P4", 10}};
    // The loop follows the game's own table. A puzzle added there without entries in the two maps
    // above makes at() throw, so the maps must be extended along with it.
    for (const auto& d : game08::dialPuzzles()) {
        SCOPED_TRACE(d.handle);
        ASSERT_EQ(d.row.answer, answers.at(d.handle));
        const std::string view = viewOf.at(d.handle);
        // Every dial starts on 1 and a click moves it up by one, so digit d takes d - 1 clicks. P1
        // with 4 5 6 2 needs 3 + 4 + 5 + 1 = 13 clicks. This holds only for a freshly shown
        // puzzle.
        auto turn = [&](Game& g) {
            for (size_t k = 0; k < d.row.answer.size(); ++k)
                for (int i = 1; i < d.row.answer[k]; ++i) g.must("click gameMc.A.n" + std::to_string(k + 1));
        };
        std::vector<int> held;
        // Item 2 is a bystander behind the used item. It shows that solving removes the used item
        // alone and that the rest move up.
        if (used.count(d.handle)) held = {used.at(d.handle), 2};
        const auto needs = d.row.needs.names();
        // With the right digits but no prerequisite flags, nothing may happen. The 400 ms wait
        // outlasts the 300 ms opening delay, so a late opening would be caught too.
        if (!needs.empty()) {
            Game g;
            g.resume(view, held, {});
            turn(g);
            g.must("wait 400");
            g.must("expect flag " + d.row.solvedFlag + " false");
            g.must("expect frame gameMc.A 1");
        }
        // A new game is needed because the dials of the one above have already been turned. This
        // one starts with the prerequisite flags set.
        Game g;
        g.resume(view, held, needs);
        turn(g);
        // The flag is set by the last click itself, without waiting for the opening, so leaving
        // during the delay does not lose the solution.
        g.must("expect flag " + d.row.solvedFlag + " true");
        // The used item leaves at the solving click, before the opening.
        if (!held.empty()) {
            EXPECT_EQ(g.held(), std::vector<int>{2});
        }
        // Solved but not yet moving: the opening starts only after the delay, so the clip still
        // rests on frame 1.
        g.must("expect frame gameMc.A 1");
        g.must("wait 300");
        g.must("frames 30");
        g.must("expect frame gameMc.A end");
        g.must("click gameMc.A.mc");
        g.must("wait 1500");
        // With no used item the reward lands in slot 1. Otherwise item 2 has moved up into slot 1
        // and the reward takes slot 2.
        g.must("expect slot " + std::to_string(held.empty() ? 1 : 2) + " " +
               std::to_string(d.row.reward.pickups[0].item));
        // Solved: every later showing opens at "end" with the reward gone; the dials are idle.
        g.must("click gameMc.downbtn");
        // Leaving and coming back builds the view from the stored flags, which proves that the
        // open state does not depend on the animation having just played.
        g.must("click gameMc." + view);
        g.must("expect frame gameMc.A end");
        g.must("expect visible gameMc.A.mc false");
    }
}

TEST(Game08Dials, TheBallPuzzleCopiesShareTheirState) {
    // Both cases make the same fourteen clicks, 5 + 4 + 3 + 2 for the answer 6 5 4 3, with no
    // flags set. In zoom12 they solve the puzzle, and zoom20 then shows it open with the reward
    // still to take, as i11_Hit is unset. In zoom20 the prerequisite is absent, so the dials just
    // stay on the answer, and a new visit puts them back on 1.
    gametest::playCases<Game>({
        {"solving the first copy shows the second solved",
         "zoom12",
         {},
         {},
         {"click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n1",
          "click gameMc.A.n1", "click gameMc.A.n2", "click gameMc.A.n2", "click gameMc.A.n2",
          "click gameMc.A.n2", "click gameMc.A.n3", "click gameMc.A.n3", "click gameMc.A.n3",
          "click gameMc.A.n4", "click gameMc.A.n4", "click gameMc.downbtn", "click gameMc.zoom20",
          "expect frame gameMc.A end", "expect visible gameMc.A.mc true"},
         {"puzzlesolved5"},
         {"i11_Hit"}},
        {"dials left on the answer open only at a later click with the flag set",
         "zoom20",
         {},
         {},
         {"click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n1", "click gameMc.A.n1",
          "click gameMc.A.n1", "click gameMc.A.n2", "click gameMc.A.n2", "click gameMc.A.n2",
          "click gameMc.A.n2", "click gameMc.A.n3", "click gameMc.A.n3", "click gameMc.A.n3",
          "click gameMc.A.n4", "click gameMc.A.n4", "expect frame gameMc.A.n4 3", "click gameMc.downbtn",
          "click gameMc.zoom20", "expect frame gameMc.A.n1 1"},
         {},
         {"puzzlesolved5"}},
    });
}

// ---------------------------------------------------------------- doors, locks, the dog, the end

TEST(Game08Doors, LocksPassOnAndDoorsOpenOnce) {
    // Unlocking and opening are stored separately: the i flag is set when the key turns, the Ahit
    // flag only when the door has finished opening. With i1_Hit alone, leaving main1 after 5
    // frames keeps Ahit1 false, so the door starts again at frame 2 and 20 frames later rests on
    // 22. With both flags set it shows open at once. Door 1 rests open on frame 22, door 2 on 21.
    gametest::playCases<Game>({
        {"an unlocked door-1 lock sends the player straight to main1, whose door is open",
         "main1",
         {},
         {"i1_Hit", "Ahit1"},
         {"click gameMc.zoom2", "click gameMc.downbtn", "expect frame gameMc.door 22",
          "click gameMc.door.main2", "expect view main2", "click gameMc.main1", "expect view main1",
          "expect frame gameMc.door 22"},
         {},
         {}},
        {"leaving main1 while door 1 opens: the opening plays again",
         "main1",
         {},
         {"i1_Hit"},
         {"frames 5", "click gameMc.zoom1", "expect flag Ahit1 false", "click gameMc.downbtn",
          "expect frame gameMc.door 2", "frames 20", "expect frame gameMc.door 22"},
         {"Ahit1"},
         {}},
        {"zoom9 of an unlocked door 2 shows main2 at once",
         "main2",
         {},
         {"i1_Hit", "Ahit1", "i3_Hit", "Ahit2"},
         {"click gameMc.zoom3", "expect flag Chit2 true", "click gameMc.downbtn",
          "expect frame gameMc.door 21", "click gameMc.door.main3", "expect view main3"},
         {},
         {}},
        {"a closed door offers no passage and its hook changes nothing",
         "main2",
         {},
         {"i1_Hit", "Ahit1"},
         {"expect frame gameMc.door 1", "expect visible gameMc.door.main3 false", "frames 10",
          "expect frame gameMc.door 1"},
         {},
         {"Ahit2"}},
        {"the second copies of both doors rest closed, though both doors are open",
         "main2",
         {},
         {"i1_Hit", "Ahit1", "i3_Hit", "Ahit2"},
         {"frames 30", "expect frame gameMc.door1 1", "click gameMc.door.main3", "expect view main3",
          "frames 30", "expect frame gameMc.door2 1", "expect visible gameMc.door2.main3 false"},
         {},
         {}},
        {"the dog shows from key 4 placed to key 5 turned",
         "main3",
         {},
         {"i4_Hit"},
         {"expect visible gameMc.dog true", "frames 3", "click gameMc.zoom10", "click gameMc.downbtn",
          "expect visible gameMc.dog true"},
         {},
         {}},
        {"leaving zoom9 while the door-2 lock turns: Continue shows zoom9, which passes on to main2",
         "zoom9",
         {3},
         {"i1_Hit", "Ahit1"},
         {"drag " + slotPath(1) + " gameMc.A.A1", "expect flag i3_Hit true", "expect view zoom9",
          "expect store labelname zoom9", "leave", "reload", "continue", "wait 205", "expect view main2",
          "expect store labelname main2", "frames 30", "expect frame gameMc.door 21"},
         {"Ahit2"},
         {}},
        {"leaving in zoom33, which records nothing, resumes at the close-up before it",
         "zoom30",
         {},
         {},
         {"click gameMc.zoom33", "expect view zoom33", "expect store labelname zoom30", "reload", "continue",
          "wait 205", "expect view zoom30"},
         {},
         {}},
        {"zoom32 leads back to main3 from the close-up that offered it",
         "zoom20",
         {},
         {},
         {"click gameMc.zoom32", "expect view zoom32", "expect store labelname zoom20",
          "click gameMc.downbtn", "expect view main3"},
         {},
         {}},
    });
}

TEST(Game08Doors, TheExitDoorHoldsTheLockAndEndsTheGame) {
    Game g;
    // Both i4_Hit and i5_Hit are set, so opening zoom33 passes straight on to main3 and the final
    // door starts by itself.
    g.resume("zoom30", {}, {"i4_Hit", "i5_Hit"});
    g.must("click gameMc.zoom33");
    g.must("expect view main3");
    g.must("expect visible gameMc.dog false");
    g.must("expect frame gameMc.door 2");
    // The samples run from 2 to 72 in steps of 7, eleven in all. At each one the root must be
    // locked and a click on the way back to main2 must do nothing, so the player cannot walk out
    // of the ending.
    for (int f = 2; f < 79; f += 7) {
        EXPECT_TRUE(g.root().locked()) << "frame " << g.at("gameMc.door")->currentFrame();
        g.must("click gameMc.main2A");
        g.must("expect view main3");
        g.must("frames 7");
    }
    // The loop has advanced 77 frames, from 2 to 79. These last few carry the door past its end
    // and into the closing view.
    g.must("frames 5");
    g.must("expect view cong");
    // The lock must be released on arrival, or the closing view would ignore all clicks. The saved
    // game is cleared at the same point.
    EXPECT_FALSE(g.root().locked());
    EXPECT_TRUE(g.store().empty());
}

// ---------------------------------------------------------------- inner windows and the mug

TEST(Game08Windows, TheMugLeavesOnceKey5IsTaken) {
    {
        SCOPED_TRACE("taken but the window never closed: the mug goes at the start of play");
        Game g;
        // Key 5 is already held together with the mug, item 17, so the mug is dropped while the
        // game resumes and key 5 moves up to slot 1.
        g.resume("main3", {17, 5}, {"i4_Hit"});
        EXPECT_EQ(g.held(), std::vector<int>{5});
        EXPECT_EQ(g.records()[1], "[]");
    }
    {
        SCOPED_TRACE("closing the window before key 5 is taken keeps the mug");
        Game g;
        // Key 5 is not among the held items here, so closing the mug's window must leave both
        // slots as they were.
        g.resume("main3", {8, 17}, {"i4_Hit"});
        g.mustAll(
            {"click " + slotPath(2), "expect view iner3", "click gameMc.closeBtn", "expect view main3"});
        EXPECT_EQ(g.held(), (std::vector<int>{8, 17}));
        g.mustAll({"expect visible " + slotPath(2) + " true"});
    }
    {
        SCOPED_TRACE("inside a window the box, book and mug slots open nothing and do not drag");
        Game g;
        // The three items that have windows fill slots 1 to 3. Once iner1 is open, clicking slot 2
        // or dragging from slot 3 must leave the view and the column unchanged.
        g.resume("main2", {19, 10, 17}, {"i4_Hit"});
        g.mustAll({"click " + slotPath(1), "expect view iner1", "click " + slotPath(2), "expect view iner1",
                   "drag " + slotPath(3) + " gameMc.A", "expect view iner1", "expect slot 3 17",
                   "click gameMc.closeBtn", "expect view main2"});
        EXPECT_EQ(g.held(), (std::vector<int>{19, 10, 17}));
    }
    {
        SCOPED_TRACE("a clue seen and left at once stays seen");
        Game g;
        g.resume("main1", {10}, {});
        // The flag is set by the click on the clue, not by the end of its animation. Closing the
        // window straight away therefore still counts, and reopening shows the clip at its end.
        g.mustAll({"click " + slotPath(1), "click gameMc.A", "click gameMc.closeBtn",
                   "expect flag Ahit6 true", "click " + slotPath(1), "expect frame gameMc.A end"});
    }
}

TEST(Game08Store, NewGameAfterAnAbandonedGameStartsClean) {
    Game g;
    // The abandoned game leaves three traces to look for: a held item, a door both unlocked and
    // opened, and the extra flag Bhit1.
    g.resume("zoom20", {4}, {"i1_Hit", "Ahit1", "Bhit1"});
    // The reload comes after the game was given up, so the new game starts from what was stored
    // and not from what was still in memory. Bhit1 must be absent from the store altogether, and
    // door 1 must be back on frame 1.
    g.mustAll({"click gameMc.menuMc.MainMeneumc", "click gameMc.menuMc.yesBtn", "reload",
               "click gameMc.playbtn", "click gameMc.backbtn", "wait 600", "expect view main1",
               "expect flag i1_Hit false", "expect store Bhit1 absent", "expect slot 1 0",
               "expect frame gameMc.door 1"});
}

// ---------------------------------------------------------------- tables and layout

// Every gated dial puzzle's clue: the clue views, the clue clips in the box's and the book's
// windows, and the placed circle for the ball puzzle.
TEST(Game08Clues, EachDialPuzzlesClueShowsBeforeThePuzzleIsNeeded) {
    // A row pairs a puzzle with the view showing its clue, the digits to read there, the click
    // prefix to which the dial number is added, and the puzzle's view. The digits repeat the
    // answers in the dial test, so a changed answer has to be updated in both places. P5 has a
    // single row, for the copy in zoom20.
    const std::vector<gametest::CluedPuzzle> clues = {
        {"P1", "zoom1", "4 5 6 2", "", {}, "click gameMc.A.n", "zoom2"},
        {"P2", "iner1", "5 4 3 2 1", "", {}, "click gameMc.A.n", "zoom8"},
        {"P3", "zoom11", "4 1 2 1", "", {}, "click gameMc.A.n", "zoom10"},
        {"P4", "iner2", "6 3 9 5", "", {}, "click gameMc.A.n", "zoom26"},
        {"P5", "zoom19", "6 5 4 3", "", {}, "click gameMc.A.n", "zoom20"},
        {"P6", "zoom22", "4 3 2 1", "", {}, "click gameMc.A.n", "zoom23"},
    };
    // The helper takes a factory instead of a game, so it can create games of its own.
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<Game>(); }, clues);
}

TEST(Game08Tables, EveryFlagTheRulesNameIsDeclared) {
    const auto tables = game08::tables();
    std::set<std::string> names(tables.flags.begin(), tables.flags.end());
    // A set drops duplicates, so equal sizes prove that no flag is declared twice.
    EXPECT_EQ(names.size(), tables.flags.size());
    for (const auto& d : tables.drops)
        for (const auto& f : d.flagsSet) EXPECT_TRUE(names.count(f)) << f;
    // A misspelt name in a rule would otherwise refer to a flag the game never declared. The
    // message prints the name that failed.
    for (const auto& v : tables.views)
        for (const auto& f : v.clueFlags) EXPECT_TRUE(names.count(f)) << f;
    // Item ids start at 1, as 0 is what the scripts expect of an empty slot, so entry 0 is
    // skipped.
    for (size_t id = 1; id < game08::takenFlags().size(); ++id)
        EXPECT_TRUE(names.count(game08::takenFlags()[id]));
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game08Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    // The note beside a view names its nearest lock. Views in main3 lie beyond main2, so reaching
    // them takes both doors. A new view placed behind a lock belongs in this list as well.
    const std::vector<std::string> locked = {
        "main2",   // behind door 1: key 1 in the door-1 lock
        "zoom3",   // in main2, behind door 1
        "zoom5",   // in main2, behind door 1
        "zoom6",   // in main2, behind door 1
        "zoom7",   // in main2, behind door 1
        "zoom8",   // in main2, behind door 1
        "zoom9",   // in main2, behind door 1
        "zoom14",  // in main2, behind door 1
        "zoom18",  // in main2, behind door 1
        "zoom26",  // in main2, behind door 1
        "zoom29",  // in main2, behind door 1
        "zoom31",  // in main2, behind door 1
        "main3",   // behind door 2: key 3 in the door-2 lock
        "zoom10",  // in main3, behind door 2
        "zoom11",  // in main3, behind door 2
        "zoom12",  // in main3, behind door 2
        "zoom13",  // in main3, behind door 2
        "zoom19",  // in main3, behind door 2
        "zoom20",  // in main3, behind door 2
        "zoom27",  // in main3, behind door 2
        "zoom28",  // in main3, behind door 2
        "zoom30",  // in main3, behind door 2
        "zoom22",  // inside the ball target of zoom21, open once the ball is in
        "iner1",   // window of item 19: opens only from its slot
        "iner2",   // window of item 10: opens only from its slot
        "iner3",   // window of item 17: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}
