// Game 18 through its module: the walkthrough under a recording host, leave and continue, the
// flag record, the locks and puzzles, the drop rules, the containers, routes and the layout.
#include "games/game18/game18.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "game_harness.hpp"

namespace {

using gametest::kSlots;
using gametest::scriptLines;
using Calls = gametest::RecordingHost;

class Game : public gametest::Game {
public:
    Game()
        : gametest::Game({.storeName = "18",
                          .storeKey = "rober",
                          .flagNames = game18::flags(),
                          .hotspotSymbol = "g18.hotspot"}) {}

    // Resumes at a view; an inner window ("iner6") is opened from "zoom25" by pressing the slot
    // of its item, which then is held first.
    void enter(const std::string& view, std::vector<int> items, const std::vector<std::string>& flags) {
        static const std::map<std::string, int> opener = {{"iner1", 33}, {"iner2", 19}, {"iner3", 17},
                                                          {"iner4", 24}, {"iner5", 25}, {"iner6", 20},
                                                          {"iner7", 26}};
        auto it = opener.find(view);
        if (it == opener.end()) return resume(view, items, flags);
        items.insert(items.begin(), it->second);
        resume("zoom25", items, flags);
        if (::testing::Test::HasFatalFailure()) return;
        must("click " + kSlots + "i1");
        ASSERT_EQ(this->view(), view) << tail();
    }
};

// ---------------------------------------------------------------- layout and record

TEST(Game18Layout, DialsTurnFarEnoughAndOnlyThePassageLeadsOn) {
    Game g;
    framework::GameTables tables = game18::tables();
    platform::SymbolLibrary lib(g.player().runtime());
    framework::buildLibrary(lib, tables);
    // Every dial turns far enough for its answer.
    for (const auto& d : game18::dials())
        for (const auto& p : lib.find("g18.dial" + std::to_string(d.number))->placements)
            if (p.name[0] == 'N') {
                SCOPED_TRACE("dial lock " + std::to_string(d.number) + " " + p.name);
                EXPECT_GE(lib.find(p.symbol)->frames, d.answer[std::stoi(p.name.substr(1)) - 1]);
            }
    // Only the opened passage leads into "main2".
    std::set<std::string> holders;
    for (const auto& [name, sym] : lib.all())
        for (const auto& p : sym.placements)
            if (p.name == "main2") holders.insert(name);
    EXPECT_EQ(holders, std::set<std::string>{"g18.passage"});
}

TEST(Game18Record, ContinueRestoresEveryFlagFromItsOwnKey) {
    const auto names = game18::flags();
    ASSERT_GT(names.size(), 33u);
    EXPECT_EQ(names.front(), "feather_taken1");
    EXPECT_EQ(names[33], "anchorrope_taken1");
    EXPECT_EQ(names.back(), "puzzle_solvd14");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Each flag alone: it, and nothing else, comes back true.
    Game g;
    std::vector<std::string> probe;
    for (size_t i = 0; i < names.size(); i += 9) probe.push_back(names[i]);
    probe.push_back("murlo_saw1");
    probe.push_back("murlo_solved1");
    for (const auto& one : probe) {
        SCOPED_TRACE(one);
        g.resume("zoom5", {}, {one});
        for (const auto& n : names) EXPECT_EQ(g.flag(n), n == one) << n;
        EXPECT_EQ(g.seconds(), 10);
    }
}

TEST(Game18Record, OnlyZoomViewsMarkAGameSaved) {
    Game g;
    g.mustAll({"click gameMc.playbtn", "click gameMc.backbtn", "wait 300", "expect view main1", "wait 1100"});
    EXPECT_EQ(g.store().getText("saved"), std::nullopt);
    EXPECT_EQ(g.store().getText("labelname"), std::optional<std::string>("main1"));
    g.mustAll({"reload", "expect visible gameMc.continuebtn false"});
    // One zoom view shown, then the room it returns to: Continue resumes in the zoom view.
    g.mustAll({"click gameMc.playbtn", "click gameMc.backbtn", "wait 300", "click gameMc.main3",
               "click gameMc.zoom4", "click gameMc.downbtn", "expect view main3"});
    EXPECT_EQ(g.store().getText("saved"), std::optional<std::string>("saved"));
    for (const auto& n : game18::flags()) EXPECT_FALSE(g.store().get(n).has_value()) << n;
    g.mustAll({"reload", "expect visible gameMc.continuebtn true", "continue", "wait 250",
               "expect view zoom4", "click gameMc.downbtn", "expect view main3"});
}

// ---------------------------------------------------------------- whole game

TEST(Game18Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    g.playWalkthrough(&host);
    ASSERT_EQ(g.view(), "cong");
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(18)"}));
    EXPECT_TRUE(g.store().empty());
    g.must("click gameMc.playagnbtn");
    g.must("expect visible gameMc.continuebtn false");
}

TEST(Game18Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(g, {.marks = 6, .endView = "cong", .checkUnlocked = true});
}

// ---------------------------------------------------------------- locks and puzzles

// Clicks that bring every dial of a lock from frame 1 to its answer.
std::vector<std::string> dialClicks(const game18::Dial& d) {
    std::vector<std::string> v;
    for (size_t k = 0; k < d.answer.size(); ++k)
        for (int n = 1; n < d.answer[k]; ++n)
            v.push_back("click gameMc.dial" + std::to_string(d.number) + ".N" + std::to_string(k + 1));
    return v;
}

TEST(Game18Puzzles, LocksOpenOnTheirAnswersOnlyWithTheirClues) {
    Game g;
    for (const auto& d : game18::dials()) {
        const std::string k = std::to_string(d.number), solved = "num" + k + "_Corrected";
        SCOPED_TRACE("lock " + k);
        std::vector<int> held = {6};
        if (d.removes) held = {d.removes, 6};
        // Without the clue the answer does nothing.
        g.resume(d.view, held, {});
        g.mustAll(dialClicks(d));
        EXPECT_FALSE(g.flag(solved));
        // With it: solved and stored at once, the item used up, open after 500 ms.
        g.resume(d.view, held, {d.clue});
        EXPECT_EQ(g.frame("gameMc.dial" + k + ".N1"), 1);
        g.mustAll(dialClicks(d));
        EXPECT_TRUE(g.flag(solved));
        EXPECT_EQ(g.store().getBool(solved), std::optional<bool>(true));
        EXPECT_EQ(g.held(), std::vector<int>{6});
        g.must("click gameMc.dial" + k + ".N1");  // listeners gone
        EXPECT_EQ(g.frame("gameMc.dial" + k + ".N1"), d.answer[0]);
        g.must("wait 450");
        EXPECT_EQ(g.frame("gameMc.dial" + k), 1);
        g.must("wait 1200");
        EXPECT_EQ(g.frame("gameMc.dial" + k), d.openFrame);
        EXPECT_FALSE(g.root().locked());
        if (d.gift.item) {
            g.mustAll({"click gameMc.dial" + k + ".oc", "wait 800"});
            EXPECT_EQ(g.held(), (std::vector<int>{6, d.gift.item}));
        }
    }
}

TEST(Game18Puzzles, BulbsAdvanceTheirPartnersAndOpenOnlyWithTheClue) {
    Game g;
    auto bulbs = [&] {
        std::vector<int> f;
        for (int k = 1; k <= 8; ++k) f.push_back(g.frame("gameMc.lights.N" + std::to_string(k)));
        return f;
    };
    auto press = [&](int k) {
        const std::string p = "gameMc.lights.N" + std::to_string(k);
        g.mustAll({"press " + p, "release " + p});
    };
    g.resume("zoom15", {}, {});
    EXPECT_EQ(bulbs(), (std::vector<int>{1, 1, 3, 1, 1, 3, 1, 1}));
    press(3);  // N1 and N7
    press(6);  // N4 and N8
    EXPECT_EQ(bulbs(), (std::vector<int>{2, 1, 3, 2, 1, 3, 2, 2}));
    for (int n = 0; n < 3; ++n) press(3);
    EXPECT_EQ(bulbs(), (std::vector<int>{1, 1, 3, 2, 1, 3, 1, 2}));  // 4 -> 1
    // The solution without the clue: all dark, nothing opens.
    g.resume("zoom15", {}, {});
    for (int k : {2, 2, 3, 3, 4, 4, 8, 8}) press(k);
    EXPECT_EQ(bulbs(), std::vector<int>(8, 1));
    EXPECT_FALSE(g.flag("bulbpuz_solvd1"));
    // A new showing starts again; with the clue the same presses open it after 200 ms.
    g.resume("zoom15", {}, {"bulbb_saw1"});
    EXPECT_EQ(bulbs()[2], 3);
    for (int k : {8, 4, 3, 2, 2, 3, 4, 8}) press(k);
    EXPECT_TRUE(g.flag("bulbpuz_solvd1"));
    g.must("wait 150");
    EXPECT_EQ(g.frame("gameMc.lights"), 1);
    g.must("wait 800");
    EXPECT_EQ(g.frame("gameMc.lights"), 12);
    EXPECT_FALSE(g.root().locked());
}

TEST(Game18Puzzles, TilesTurnWhenTheirStepAnimationCallsAndOpenWithTheClue) {
    Game g;
    auto tiles = [&] {
        std::vector<int> f;
        for (int k = 1; k <= 5; ++k) f.push_back(g.frame("gameMc.rotation.N" + std::to_string(k)));
        return f;
    };
    g.resume("zoom33", {}, {});
    EXPECT_EQ(tiles(), game18::rotationStart());
    g.must("click gameMc.rotation.N3");  // takes no click
    g.must("click gameMc.rotation.N1");
    EXPECT_EQ(tiles(), game18::rotationStart());  // nothing turns before the call frame
    EXPECT_FALSE(g.root().locked());
    g.must("wait 1000");
    EXPECT_EQ(tiles(), (std::vector<int>{2, 5, 4, 3, 6}));  // N1 takes N2's picture, N4 N1's
    // A second click before the call restarts the step: one turn.
    g.resume("zoom33", {}, {});
    g.mustAll({"click gameMc.rotation.N1", "wait 100", "click gameMc.rotation.N1", "wait 1000"});
    EXPECT_EQ(tiles(), (std::vector<int>{2, 5, 4, 3, 6}));
    // Another tile clicked before the call: both calls turn along the tile clicked last.
    g.resume("zoom33", {}, {});
    g.mustAll({"click gameMc.rotation.N1", "click gameMc.rotation.N2", "wait 1000"});
    EXPECT_EQ(tiles(), (std::vector<int>{3, 4, 6, 2, 5}));
    // The fewest clicks, without the clue: in order, but closed.
    const char* const solution[] = {"N2", "N1", "N1", "N5", "N1", "N2"};
    g.resume("zoom33", {}, {});
    for (const char* t : solution) g.mustAll({std::string("click gameMc.rotation.") + t, "wait 1000"});
    EXPECT_EQ(tiles(), game18::rotationAnswer());
    EXPECT_FALSE(g.flag("murlo_solved1"));
    g.resume("zoom33", {}, {"murlo_saw1"});
    for (const char* t : solution) g.mustAll({std::string("click gameMc.rotation.") + t, "wait 1000"});
    EXPECT_TRUE(g.flag("murlo_solved1"));
    g.must("wait 800");
    EXPECT_EQ(g.frame("gameMc.rotation"), 10);
    g.mustAll({"click gameMc.rotation.oc", "wait 800"});
    EXPECT_EQ(g.held(), std::vector<int>{21});
}

// ---------------------------------------------------------------- drop rules

TEST(Game18Drops, TargetsTakeTheirItemsInTurnOnly) {
    const std::string drag = "drag " + kSlots;
    const std::vector<std::string> threeLoads = {"i8_Hit", "i9_Hit", "i10_Hit"};
    const std::vector<gametest::Case> cases = {
        {"darts 12 and 13 before 14",
         "zoom8",
         {12, 13},
         {},
         {drag + "i1 gameMc.AAnim.f", drag + "i2 gameMc.AAnim.f"},
         {},
         {"i12_Hit", "i13_Hit"},
         std::vector<int>{12, 13}},
        {"dart 14 first",
         "zoom8",
         {13, 14},
         {},
         {drag + "i2 gameMc.AAnim.f"},
         {"i14_Hit"},
         {},
         std::vector<int>{13}},
        {"dart 13 on the second turn",
         "zoom8",
         {13},
         {"i14_Hit"},
         {drag + "i1 gameMc.AAnim.f"},
         {},
         {"i13_Hit"},
         std::vector<int>{13}},
        {"any bullet loads first",
         "iner6",
         {11},
         {},
         {drag + "i2 gameMc.BAnim.f"},
         {"i8_Hit"},
         {},
         std::vector<int>{20}},
        {"a bullet on the loaded gun",
         "iner6",
         {8},
         {"i8_Hit", "i9_Hit", "i10_Hit", "i11_Hit"},
         {drag + "i2 gameMc.BAnim.f"},
         {},
         {},
         std::vector<int>{20, 8}},
        {"the fourth load, whichever bullet",
         "iner6",
         {9},
         threeLoads,
         {drag + "i2 gameMc.BAnim.f"},
         {"i11_Hit"},
         {},
         std::vector<int>{20}},
        {"a feather on another feather's slot",
         "zoom12",
         {3},
         {},
         {drag + "i1 gameMc.pinkAnim.i2"},
         {},
         {"dinkhit2", "dinkhit3"},
         std::vector<int>{3}},
        {"a feather on its own slot",
         "zoom12",
         {3},
         {},
         {drag + "i1 gameMc.pinkAnim.i3"},
         {"dinkhit3"},
         {"dinksolved1"},
         std::vector<int>{}},
        {"the loaded gun before the opening click",
         "zoom27",
         {28},
         {},
         {drag + "i1 gameMc.GAnim.f"},
         {},
         {"i28_Hit"},
         std::vector<int>{28}},
        {"the rope with anchor before the gun",
         "zoom27",
         {34},
         {"puzzle_solvd14"},
         {drag + "i1 gameMc.GAnim.f"},
         {},
         {"i34_Hit"},
         std::vector<int>{34}},
        {"the key on a closed cupboard",
         "zoom3",
         {6},
         {},
         {drag + "i1 gameMc.KAnim.K.f"},
         {"i6_Hit"},
         {},
         std::vector<int>{}},
        {"the key beside the cupboard",
         "zoom3",
         {6},
         {},
         {drag + "i1 gameMc.downbtn"},
         {},
         {"i6_Hit"},
         std::vector<int>{6}},
        {"the bottle into the glass",
         "iner2",
         {18},
         {},
         {drag + "i2 gameMc.CAnim.f"},
         {"i18_Hit"},
         {"puzzle_solvd7"},
         std::vector<int>{19}},
    };
    gametest::playCases<Game>(cases, {.windowsFrom = "zoom25", .settleMs = 100});
}

TEST(Game18Drops, BoardOpensHalfASecondAfterItsLastItemEvenIfLeft) {
    Game g;
    g.resume("zoom21", {22}, {"pinkhit1", "pinkhit3"});
    EXPECT_EQ(g.frame("gameMc.pinkAnim1.i1"), 16);
    g.must("drag " + kSlots + "i1 gameMc.pinkAnim1.i2");
    EXPECT_TRUE(g.flag("pinksolved1"));
    EXPECT_EQ(g.store().getBool("pinksolved1"), std::optional<bool>(true));
    g.must("wait 450");
    EXPECT_EQ(g.frame("gameMc.pinkAnim1"), 1);
    EXPECT_FALSE(g.root().locked());
    g.must("wait 100");
    EXPECT_GT(g.frame("gameMc.pinkAnim1"), 1);
    EXPECT_TRUE(g.root().locked());
    g.must("wait 600");
    EXPECT_EQ(g.frame("gameMc.pinkAnim1"), 13);
    EXPECT_FALSE(g.root().locked());

    // Left during the wait: shown open on the next visit, without the animation.
    g.resume("zoom24", {32}, {"cinkhit1", "cinkhit2", "cinkhit3"});
    g.mustAll({"drag " + kSlots + "i1 gameMc.pinkAnim2.i4", "click gameMc.downbtn", "wait 600"});
    EXPECT_EQ(g.view(), "main3");
    EXPECT_FALSE(g.root().locked());
    g.must("click gameMc.zoom24");
    EXPECT_EQ(g.frame("gameMc.pinkAnim2"), 21);
    g.mustAll({"click gameMc.pinkAnim2.oc", "wait 800"});
    EXPECT_EQ(g.held(), std::vector<int>{11});
}

TEST(Game18Drops, TargetsRestoreToTheStepReached) {
    struct Case {
        const char* view;
        std::vector<std::string> flags;
        const char* clip;
        int frame;
    };
    const Case cases[] = {
        {"zoom8", {"i14_Hit"}, "AAnim", 17},
        {"zoom8", {"i14_Hit", "i12_Hit", "i13_Hit"}, "AAnim", 52},
        {"iner6", {"i8_Hit", "i9_Hit"}, "BAnim", 18},
        {"iner6", {"i8_Hit", "i9_Hit", "i10_Hit", "i11_Hit"}, "BAnim", 45},
        {"iner2", {"i18_Hit"}, "CAnim", 2},
        {"iner2", {"i18_Hit", "puzzle_solvd7"}, "CAnim", 91},
        {"zoom27", {"puzzle_solvd14", "i28_Hit"}, "GAnim", 114},
        {"zoom3", {"i6_Hit"}, "KAnim.K", 43},
        {"zoom2", {"i1_Hit"}, "KAnim", 54},
        {"zoom9", {"i15_Hit"}, "RAnim", 45},
        {"zoom12", {"dinkhit1", "dinkhit3"}, "pinkAnim.i3", 18},
        {"zoom31", {"puzzle_solvd5"}, "drawerCopy", 10},
        {"zoom23", {"puzzle_solvd5"}, "drawer", 19},
        {"zoom1", {"puzzle_solvd2"}, "hat", 23},
        {"main1", {"puzzle_solvd13"}, "passage", 2},
    };
    Game g;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.clip);
        g.enter(c.view, {}, c.flags);
        EXPECT_EQ(g.frame("gameMc." + std::string(c.clip)), c.frame);
        EXPECT_FALSE(g.root().locked());
    }
    // The glass restored on "a" still waits for its click, then stores the clue.
    g.enter("iner2", {}, {"i18_Hit"});
    g.mustAll({"click gameMc.CAnim.mc", "wait 4200"});
    EXPECT_TRUE(g.flag("Clue_saw3"));
}

// ---------------------------------------------------------------- containers and routes

TEST(Game18Containers, EmptiedContainersLeaveOnCloseOrAtTheNextStart) {
    struct Case {
        const char* what;
        std::vector<int> held;
        std::vector<std::string> flags;
        std::vector<int> afterStart;
    };
    const std::vector<std::string> cards = {"rummy_taken1", "rummy_taken2", "rummy_taken3", "rummy_taken4"};
    const Case cases[] = {
        {"all cards taken", {25, 29, 30, 31, 32}, cards, {29, 30, 31, 32}},
        {"three cards taken",
         {25, 29, 30, 31},
         {"rummy_taken1", "rummy_taken2", "rummy_taken3"},
         {25, 29, 30, 31}},
        {"the loaded gun taken", {20, 28}, {"gung_taken2"}, {28}},
        {"the gun not yet loaded", {20, 8}, {"i8_Hit"}, {20, 8}},
        {"the rope with anchor taken", {26, 34}, {"anchorrope_taken1"}, {34}},
    };
    Game g;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g.resume("zoom25", c.held, c.flags);
        EXPECT_EQ(g.held(), c.afterStart);
    }
    // Three cards taken in the window keep the cards; the fourth and close removes them.
    g.resume("zoom25", {25}, {"cards_taken1", "puzzle_solvd6"});
    g.must("click " + kSlots + "i1");
    ASSERT_EQ(g.view(), "iner5");
    for (int k = 1; k <= 3; ++k)
        g.mustAll({"click gameMc.card" + std::to_string(k) + ".mc",
                   "click gameMc.card" + std::to_string(k) + ".oc", "wait 800"});
    // A window item pressed inside a window opens nothing and is not dragged.
    g.mustAll({"click " + kSlots + "i1", "expect view iner5", "click gameMc.closeBtn", "expect view zoom25"});
    EXPECT_EQ(g.held(), (std::vector<int>{25, 29, 30, 31}));
    g.mustAll({"click " + kSlots + "i1", "click gameMc.card4.mc", "click gameMc.card4.oc", "wait 800",
               "click gameMc.closeBtn"});
    EXPECT_EQ(g.held(), (std::vector<int>{29, 30, 31, 32}));
    // The gun's window closed before the loaded gun is taken keeps the gun, loaded as far as it was.
    g.resume("zoom25", {20}, {"i8_Hit", "i9_Hit", "i10_Hit", "i11_Hit"});
    g.mustAll({"click " + kSlots + "i1", "expect frame gameMc.BAnim 45", "click gameMc.closeBtn"});
    EXPECT_EQ(g.held(), std::vector<int>{20});
}

TEST(Game18Routes, RouteListTakesTheFirstMatchingName) {
    const std::pair<const char*, const char*> cases[] = {
        {"bzoom3", "zoom5"},   {"bmain2", "main2"}, {"bzoom9", "zoom9"}, {"bzoom32", "zoom32"},
        {"bzoom27", "zoom27"}, {"main4", "main4"},  {"iner2", "iner2"},  {"zoom31", "zoom31"},
        {"cellar", "zoom5"},   {"main", "zoom5"},
    };
    Game g;
    for (const auto& [name, view] : cases) {
        SCOPED_TRACE(name);
        g.resume("zoom5", {}, {});
        g.player().sound().clearHistory();
        g.addHotspot(name);
        g.must(std::string("click gameMc.") + name);
        EXPECT_EQ(g.view(), view);
        EXPECT_EQ(g.player().sound().wasPlayed("arrowsnd"), std::string(view) != "zoom5");
    }
}

TEST(Game18Ending, ResumedDuringTheClosingAnimationEndsTheGame) {
    Game g;
    Calls host;
    g.resume("zoom27", {}, {"puzzle_solvd14", "i28_Hit", "i34_Hit"}, &host);
    EXPECT_EQ(g.frame("gameMc.GAnim"), 255);
    EXPECT_TRUE(g.store().empty());
    const int seconds = g.seconds();
    g.must("wait 500");
    EXPECT_EQ(g.view(), "cong");
    EXPECT_FALSE(g.root().locked());
    EXPECT_EQ(g.at("gameMc.score")->text, std::to_string(framework::GameMc::score(seconds)));
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(18)"}));
}

TEST(Game18Ending, InputStaysLockedFromTheClosingAnimationToTheEndView) {
    Game g;
    g.resume("zoom27", {34}, {"puzzle_solvd14", "i28_Hit"});
    EXPECT_EQ(g.frame("gameMc.GAnim"), 114);
    EXPECT_FALSE(g.root().locked());
    g.must("drag " + kSlots + "i1 gameMc.GAnim.f");
    EXPECT_TRUE(g.flag("i34_Hit"));
    g.must("wait 300");
    EXPECT_TRUE(g.root().locked());
    // The closing animation runs 140 frames; the game clears its store on the last one.
    for (int waited = 300; waited < 8000 && g.frame("gameMc.GAnim") < 255; waited += 100) g.must("wait 100");
    ASSERT_EQ(g.frame("gameMc.GAnim"), 255);
    EXPECT_EQ(g.view(), "zoom27");
    EXPECT_TRUE(g.root().locked());
    EXPECT_TRUE(g.store().empty());
    const int seconds = g.seconds();
    g.must("wait 300");
    EXPECT_EQ(g.seconds(), seconds);  // the timer stopped
    EXPECT_TRUE(g.root().locked());
    g.must("wait 300");
    EXPECT_EQ(g.view(), "cong");
    EXPECT_EQ(g.at("gameMc.score")->text, std::to_string(framework::GameMc::score(seconds)));
    EXPECT_FALSE(g.root().locked());
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game18Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "main2",   // behind the passage, whose hotspot shows once it is clicked open
        "zoom3",   // in main2, behind the passage
        "zoom5",   // in main2, behind the passage
        "zoom7",   // in main2, behind the passage
        "zoom10",  // in main2, behind the passage
        "zoom12",  // in main2, behind the passage
        "zoom17",  // in main2, behind the passage
        "zoom18",  // in main2, behind the passage
        "zoom19",  // in main2, behind the passage
        "zoom21",  // in main2, behind the passage
        "zoom22",  // in main2, behind the passage
        "zoom27",  // in main2, behind the passage
        "zoom31",  // in main2, behind the passage
        "iner1",   // window of item 33: opens only from its slot
        "iner2",   // window of item 19: opens only from its slot
        "iner3",   // window of item 17: opens only from its slot
        "iner4",   // window of item 24: opens only from its slot
        "iner5",   // window of item 25: opens only from its slot
        "iner6",   // window of item 20: opens only from its slot
        "iner7",   // window of item 26: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}

namespace {

// Each lock's and puzzle's clue shows its answer where the play reveals it, before it is solved.
// A clue box stores its opened flag at the click and lifts the input lock one frame before its
// last frame gives the clue. A player who leaves in that frame, at once or after Back to a room
// view that records nothing, continues at the box's view, which shows the box open and gives the
// clue, as any later visit would; Back to "main1", which records, continues there without it.
TEST(Game18Clues, ABoxLeftJustBeforeItsClueFrameGivesTheClueWhereContinueShowsIt) {
    struct Case {
        const char* view;
        const char* box;
        const char* clue;
        int lastFrame;
        bool back;  // Back before leaving
        const char* resumes;
    };
    const Case cases[] = {
        {"zoom13", "clueBox", "Clue_saw1", 22, false, "zoom13"},
        {"zoom7", "letterBox", "Clue_saw5", 27, false, "zoom7"},
        {"zoom7", "letterBox", "Clue_saw5", 27, true, "zoom7"},  // back to "main2"
        {"zoom13", "clueBox", "Clue_saw1", 22, true, "main1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.back ? " after Back" : ""));
        Game g;
        g.resume(c.view, {}, {});
        if (::testing::Test::HasFatalFailure()) return;
        const std::string box = std::string("gameMc.") + c.box;
        g.must("click " + box + ".mc");
        ASSERT_TRUE(g.locked());
        for (int f = 0; f < 100 && g.locked(); ++f) g.must("frames 1");
        ASSERT_FALSE(g.locked());
        ASSERT_EQ(g.frame(box), c.lastFrame - 1);
        if (c.back) g.must("click gameMc.downbtn");
        EXPECT_FALSE(g.flag(c.clue));
        g.mustAll({"leave", "reload", "continue", "wait 250"});
        ASSERT_EQ(g.view(), c.resumes);
        const bool given = c.view == std::string(c.resumes);
        EXPECT_EQ(g.flag(c.clue), given);
        EXPECT_EQ(g.store().getBool(c.clue).value_or(false), given);
        if (given) {
            EXPECT_EQ(g.frame(box), c.lastFrame);
        }
    }
}

TEST(Game18Screen, EveryCluedPuzzlesClueShowsBeforeItIsNeeded) {
    gametest::expectCluesAlongWalkthrough(
        [] { return std::make_unique<Game>(); },
        {
            {"dart lock", "zoom13", "1 2 3 4", "num1_Corrected"},
            {"cigar lock", "iner1", "7 4 6 9", "num2_Corrected"},
            {"glass lock", "iner2", "2 1 4 3", "num3_Corrected"},
            {"switch lock", "iner3", "up up up up down down down down", "num4_Corrected"},
            {"envelope lock", "zoom7", "2 3 1 4", "num5_Corrected"},
            {"rotation puzzle", "zoom20", "2 3 4 5 6", "murlo_solved1"},
            {"lights puzzle", "zoom29", "1 1 1 1 1 1 1 1", "bulbpuz_solvd1"},
        });
}

// ---------------------------------------------------------------- what the player sees

// A drop place is named by what it shows: a target's hit part, or a collection's numbered slot.
TEST(Game18Screen, DropPlacesSayWhatTheyShow) {
    using platform::Kind;
    gametest::expectShownClips<Game>({
        {"zoom2", {}, "f", Kind::Place, "Gap of the drawer"},
        {"zoom3", {}, "f", Kind::Place, "Keyhole"},
        {"zoom4", {}, "f", Kind::Place, "Bare spindle"},
        {"zoom8", {}, "f", Kind::Place, "Target"},
        {"zoom9", {}, "f", Kind::Place, "Antlers"},
        // The finale takes its first item once its first click is made.
        {"zoom27", {"puzzle_solvd14"}, "f", Kind::Place, "Open window"},
        {"zoom12", {}, "i4", Kind::Place, "Slot 4"},
        {"zoom21", {}, "i1", Kind::Place, "Slot 1"},
        {"zoom24", {}, "i2", Kind::Place, "Slot 2"},
    });
}

}  // namespace
