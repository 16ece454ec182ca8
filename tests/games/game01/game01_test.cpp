// Game 1 through its module: the walkthrough under a recording host, leave and continue,
// the set drop rules, the removal rules, the dial puzzles, and the layout against the tables.
#include "games/game01/game01.hpp"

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

class Game : public gametest::Game {
public:
    Game() : gametest::Game({"1", "abcd", game01::flags()}) {}
};

// ---------------------------------------------------------------- whole game

TEST(Game01Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    g.playWalkthrough(&host);
    ASSERT_EQ(g.view(), "start");
    gametest::expectCalledInOrder(host, "checkRFun", "shared_object(1)");
    EXPECT_TRUE(g.store().empty());
}

TEST(Game01Walkthrough, ScoreOnTheEndView) {
    Game g;
    // Frame by frame, so that the seconds played are known the frame before the end view.
    int played = 0;
    for (const auto& l : scriptLines("walkthrough.play")) {
        if (l.rfind("frames ", 0) == 0) {
            for (int n = std::stoi(l.substr(7)); n > 0 && g.view() != "cong"; --n) {
                played = g.seconds();
                g.must("frames 1");
            }
        } else {
            g.must(l);
        }
        if (g.view() == "cong") break;
    }
    ASSERT_EQ(g.view(), "cong");
    const int s = std::max(1, played);
    const int score = 1000 + static_cast<int>((1000000 + s / 2) / s);
    EXPECT_EQ(g.at("gameMc.score")->text, std::to_string(score));
}

TEST(Game01Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(g, {.marks = 4});
}

// ---------------------------------------------------------------- drop rules

TEST(Game01Drops, SetsFillTheirPositions) {
    const std::vector<gametest::Case> cases = {
        {"rectangle 3 is not taken by a1",
         "zoom15",
         {22},
         {},
         {"drag " + kSlots + "i1 gameMc.A.a1", "expect slot 1 22", "expect visible " + kSlots + "i1 true"},
         {},
         {"i20_Hit", "i21_Hit", "i22_Hit", "i23_Hit"}},
        {"rectangle 1 over a2 with a1 free fills a2",
         "zoom15",
         {20},
         {},
         {"drag " + kSlots + "i1 gameMc.A.a2", "expect slot 1 0", "expect frame gameMc.A.a1 1"},
         {"i21_Hit"},
         {"i20_Hit"}},
        {"rectangle 2 over a filled a1 is not taken",
         "zoom15",
         {21},
         {"i20_Hit"},
         {"drag " + kSlots + "i1 gameMc.A.a1", "expect slot 1 21"},
         {},
         {"i21_Hit"}},
        {"the fourth rectangle opens the board at once",
         "zoom15",
         {23},
         {"i20_Hit", "i21_Hit", "i22_Hit"},
         {"drag " + kSlots + "i1 gameMc.A.a4", "expect frame gameMc.A 2"},
         {"i23_Hit"},
         {}},
        {"scale 2 fills a1 first",
         "zoom18",
         {17, 16},
         {},
         {"drag " + kSlots + "i1 gameMc.A.a1", "expect slot 1 16", "expect frame gameMc.A 1",
          "drag " + kSlots + "i1 gameMc.A.a1", "expect slot 1 16", "drag " + kSlots + "i1 gameMc.A.a2",
          "expect frame gameMc.A 2"},
         {"i16_Hit", "i17_Hit"},
         {}},
        {"chisel 3 first takes position a1",
         "zoom20",
         {11},
         {},
         {"drag " + kSlots + "i1 gameMc.A.A1", "expect slot 1 0"},
         {"i9_Hit"},
         {"i10_Hit", "i11_Hit"}},
        {"chisel 4 never takes a1 to a3",
         "zoom20",
         {12},
         {},
         {"drag " + kSlots + "i1 gameMc.A.A1", "expect slot 1 0"},
         {"i12_Hit"},
         {"i9_Hit"}},
        {"chisels 1 to 3 never take a4",
         "zoom20",
         {9},
         {"i9_Hit", "i10_Hit", "i11_Hit"},
         {"drag " + kSlots + "i1 gameMc.A.A1", "expect slot 1 9"},
         {},
         {"i12_Hit"}},
        {"the fourth chisel opens the board 300 ms later",
         "zoom20",
         {10},
         {"i9_Hit", "i11_Hit", "i12_Hit"},
         {"drag " + kSlots + "i1 gameMc.A.A1", "wait 290", "expect frame gameMc.A 1", "wait 300",
          "expect frame gameMc.A 4"},
         {"i10_Hit"},
         {}},
        {"leaving within the 300 ms opens nothing; the next visit shows it open",
         "zoom20",
         {12},
         {"i9_Hit", "i10_Hit", "i11_Hit"},
         {"drag " + kSlots + "i1 gameMc.A.A1", "wait 100", "click gameMc.downbtn", "wait 400",
          "expect view main1", "click gameMc.zoom20", "expect frame gameMc.A 4"},
         {"i12_Hit"},
         {}},
        {"the rope is lent again and handed back again",
         "zoom3",
         {2, 3},
         {"i2_Hit"},
         {"drag " + kSlots + "i1 gameMc.A", "expect visible " + kSlots + "i1 false", "expect slot 2 3",
          "frames 140", "expect slot 1 2", "expect visible " + kSlots + "i1 true", "expect frame gameMc.A 1"},
         {"i2_Hit"},
         {}},
        {"with shoe 2 alone the window shows shoe 2 alone",
         "iner4",
         {8},
         {"shoe2_taken"},
         {"expect visible gameMc.A false", "expect visible gameMc.B true", "expect frame gameMc.B 1"},
         {},
         {}},
        {"the hammer is taken only over shoe 1",
         "iner4",
         {5, 7},
         {"shoe1_taken"},
         {"drag " + kSlots + "i1 gameMc.closeBtn", "expect slot 1 5", "drag " + kSlots + "i1 gameMc.A.A1",
          "expect slot 1 7"},
         {"i5_Hit"},
         {}},
    };
    gametest::playCases<Game>(cases);
}

struct RemovalCase {
    const char* name;
    std::vector<int> held;
    std::vector<std::string> flags;
    std::vector<std::string> lines;
    std::vector<int> after;  // items held afterwards, slot by slot
};

TEST(Game01Removals, OnCloseAndAtStart) {
    const std::vector<RemovalCase> cases = {
        {"the pouch goes at start once the clue paper is taken",
         {1, 19},
         {"cluepaper_taken", "Ahit1"},
         {},
         {19}},
        {"the stick goes at start once the hammer is taken", {6, 5}, {"hammer_taken", "i4_Hit"}, {}, {5}},
        {"the rope goes at start once dial puzzle 2 is solved", {2, 3}, {"puzzlesolved2"}, {}, {3}},
        {"the rectangle stays at start with three rectangles taken",
         {14, 20, 21, 22},
         {"i15_Hit", "rectangle1_taken", "rectangle2_taken", "rectangle3_taken"},
         {},
         {14, 20, 21, 22}},
        {"the rectangle goes at start with all four taken",
         {14, 20, 21, 22, 23},
         {"i15_Hit", "rectangle1_taken", "rectangle2_taken", "rectangle3_taken", "rectangle4_taken"},
         {},
         {20, 21, 22, 23}},
        {"closing the rectangle's window with three taken keeps it",
         {14, 20, 21, 22},
         {"i15_Hit", "rectangle1_taken", "rectangle2_taken", "rectangle3_taken"},
         {"click " + kSlots + "i1", "expect view iner5", "click gameMc.closeBtn", "expect view main1"},
         {14, 20, 21, 22}},
        {"closing it after the fourth pickup removes it",
         {14, 20, 21, 22},
         {"i15_Hit", "rectangle1_taken", "rectangle2_taken", "rectangle3_taken"},
         {"click " + kSlots + "i1", "frames 1", "click gameMc.A.mc4", "wait 1500", "click gameMc.closeBtn"},
         {20, 21, 22, 23}},
        {"closing the pouch's window after the clue paper removes the pouch",
         {1},
         {},
         {"click " + kSlots + "i1", "click gameMc.pouch", "frames 35", "click gameMc.pouch.mc", "wait 1500",
          "click gameMc.closeBtn", "expect view main1"},
         {19}},
        {"closing the clue paper's window removes nothing",
         {19},
         {"cluepaper_taken", "Ahit1"},
         {"click " + kSlots + "i1", "expect view iner2", "click gameMc.closeBtn"},
         {19}},
        {"closing a shoe's window keeps the shoes",
         {7, 8},
         {"shoe1_taken", "shoe2_taken", "i5_Hit"},
         {"click " + kSlots + "i2", "expect view iner4", "click gameMc.closeBtn"},
         {7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        std::vector<std::string> flags = c.flags;
        for (int id : c.held) {
            static const char* taken[] = {nullptr,
                                          "pouch_taken",
                                          "rope_taken",
                                          "wood_taken",
                                          "hammerhead_taken",
                                          "hammer_taken",
                                          "stick_taken",
                                          "shoe1_taken",
                                          "shoe2_taken",
                                          "chisel1_taken",
                                          "chisel2_taken",
                                          "chisel3_taken",
                                          "chisel4_taken",
                                          "balance_taken",
                                          "rectangle_taken",
                                          "savol_taken",
                                          "scale1_taken",
                                          "scale2_taken",
                                          "key_taken",
                                          "cluepaper_taken",
                                          "rectangle1_taken",
                                          "rectangle2_taken",
                                          "rectangle3_taken",
                                          "rectangle4_taken"};
            flags.push_back(taken[id]);
        }
        g.resume("main1", c.held, flags);
        for (const auto& l : c.lines) g.must(l);
        std::vector<int> after;
        for (const auto& s : g.root().slots())
            if (s.item) after.push_back(s.item);
        EXPECT_EQ(after, c.after);
    }
}

// ---------------------------------------------------------------- dial puzzles

struct DialCase {
    const char* view;
    const char* clip;
    std::vector<int> answer;
    std::vector<std::string> needs;
    const char* solved;
    std::vector<int> held;  // all of them leave on solving
    int reward;
};

TEST(Game01Dials, AnswersOpenOnlyWithTheirNeeds) {
    const std::vector<DialCase> cases = {
        {"zoom6", "A", {3, 5, 4, 2}, {"Ahit2"}, "puzzlesolved1", {19}, 2},
        {"zoom9", "A", {5, 7, 9, 10}, {"i2_Hit"}, "puzzlesolved2", {2}, 3},
        // Only shoe 1 held: it leaves, and removing the absent shoe 2 does nothing.
        {"zoom12", "wooden_Box_Bigcopy", {2, 1, 3, 4}, {"i5_Hit"}, "puzzlesolved3", {7}, 9},
        {"zoom14", "A", {9, 10, 3}, {"Bhit1", "Bhit2", "Bhit3"}, "puzzlesolved4", {}, 10},
        {"zoom17",
         "Wooden_Box",
         {9, 10, 4, 6},
         {"Bhit4", "Bhit5", "Bhit6", "Bhit7"},
         "puzzlesolved5",
         {},
         11},
    };
    auto turn = [](Game& g, const DialCase& c) {
        for (size_t k = 0; k < c.answer.size(); ++k)
            for (int i = 1; i < c.answer[k]; ++i)
                g.must("click gameMc." + std::string(c.clip) + ".n" + std::to_string(k + 1));
    };
    // The tables hold the same answers.
    const auto rows = game01::dialPuzzles();
    ASSERT_EQ(rows.size(), cases.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].answer, cases[i].answer) << cases[i].solved;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.solved);
        // Every need but the last: the answer opens nothing.
        {
            Game g;
            std::vector<std::string> some(c.needs.begin(), c.needs.end() - 1);
            g.resume(c.view, c.held, some);
            turn(g, c);
            g.must("wait 400");
            g.must(std::string("expect flag ") + c.solved + " false");
            g.must("expect frame gameMc." + std::string(c.clip) + " 1");
        }
        // All needs: solved at the last click, the used items leave, the reward waits at "end".
        {
            Game g;
            g.resume(c.view, c.held, c.needs);
            turn(g, c);
            g.must(std::string("expect flag ") + c.solved + " true");
            for (const auto& s : g.root().slots()) EXPECT_EQ(s.item, 0) << "slot " << s.slot;
            g.must("wait 300");
            g.must("frames 30");
            g.must("expect frame gameMc." + std::string(c.clip) + " end");
            g.must("click gameMc." + std::string(c.clip) + ".mc");
            g.must("wait 1500");
            g.must("expect slot 1 " + std::to_string(c.reward));
        }
    }
}

// ---------------------------------------------------------------- tables and layout

TEST(Game01Layout, TitleCarriesTwelveStoreLinks) {
    Game g;
    ASSERT_EQ(g.view(), "start");
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        platform::Clip* link = g.at("gameMc.moreGames" + std::to_string(k));
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->visible);
    }
    g.must("click gameMc.playbtn\nclick gameMc.backbtn\nwait 600\nexpect view main1");
    EXPECT_EQ(g.at("gameMc.moreGames1"), nullptr);
}

TEST(Game01Tables, FlagsAreResetAndRestoredAlike) {
    const auto tables = game01::tables();
    std::set<std::string> names(tables.flags.begin(), tables.flags.end());
    EXPECT_EQ(names.size(), tables.flags.size());
    EXPECT_FALSE(tables.resetList.has_value());
    EXPECT_FALSE(tables.restoreList.has_value());
    // Every flag a drop rule or a removal names is one of them.
    for (const auto& d : tables.drops)
        for (const auto& f : d.flagsSet) EXPECT_TRUE(names.count(f)) << f;
    for (const auto& r : tables.startRemovals)
        for (const auto& f : r.when.allTrue) EXPECT_TRUE(names.count(f)) << f;
}

// Each dial puzzle's clue shows its answer where the play reveals it, before the puzzle is solved.
TEST(Game1Screen, EveryPuzzlesClueShowsBeforeItsPuzzleIsNeeded) {
    gametest::expectCluesAlongWalkthrough(
        [] { return std::make_unique<Game>(); },
        {
            {"dial puzzle 1", "iner2", "3 5 4 2", "puzzlesolved1",
             [](gametest::Game& g) { g.must("click " + gametest::slotHolding(g, 19)); }},
            {"dial puzzle 2", "zoom3", "5 7 9 10", "puzzlesolved2"},
            {"dial puzzle 3", "iner4", "2 1 3 4", "puzzlesolved3"},
            {"dial puzzle 4, first mark", "zoom22", "first: 9", "puzzlesolved4"},
            {"dial puzzle 4, second mark", "zoom23", "second: 10", "puzzlesolved4"},
            {"dial puzzle 4, third mark", "zoom24", "third: 3", "puzzlesolved4"},
            {"dial puzzle 5, first mark", "zoom25", "first: 9", "puzzlesolved5"},
            {"dial puzzle 5, second mark", "zoom26", "second: 10", "puzzlesolved5"},
            {"dial puzzle 5, third mark", "zoom27", "third: 4", "puzzlesolved5"},
            {"dial puzzle 5, fourth mark", "zoom28", "fourth: 6", "puzzlesolved5"},
        });
}

// Along the walkthrough every place an item is dropped is named by what it shows, and nothing
// drawn to be used (a place, a button, a hotspot, a link, a door, a pickup) is left blank.
TEST(Game1Screen, EveryPlaceNamesWhatItShowsAndNothingToUseIsBlank) {
    Game g;
    const gametest::SeenAlong seen = gametest::seenAlongWalkthrough(g);
    EXPECT_EQ(seen.uncaptioned, std::set<std::string>{});
    const std::pair<std::string, std::string> places[] = {
        {"zoom5 gameMc.A", "Gap"},         {"zoom15 gameMc.A.a1", "Slot 1"},
        {"zoom15 gameMc.A.a4", "Slot 4"},  {"zoom18 gameMc.A.a2", "Right hook"},
        {"zoom20 gameMc.A.A1", "Grooves"}, {"zoom21 gameMc.A.A1", "Keyhole"},
        {"iner4 gameMc.A.A1", "Heel"},
    };
    for (const auto& [where, caption] : places) {
        ASSERT_TRUE(seen.places.count(where)) << where << " never shown";
        EXPECT_EQ(seen.places.at(where), caption) << where;
    }
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game01Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "zoom22",  // on the balance target of zoom11, open once its weight is in
        "zoom23",  // on the balance target of zoom11, open once its weight is in
        "zoom24",  // on the balance target of zoom11, open once its weight is in
        "zoom25",  // on the scale board of zoom18, open once both scales are in
        "zoom26",  // on the scale board of zoom18, open once both scales are in
        "zoom27",  // on the scale board of zoom18, open once both scales are in
        "zoom28",  // on the scale board of zoom18, open once both scales are in
        "iner1",   // window of item 1: opens only from its slot
        "iner2",   // window of item 19: opens only from its slot
        "iner3",   // window of item 6: opens only from its slot
        "iner4",   // window of items 7 or 8: opens only from its slot
        "iner5",   // window of item 14: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}
