// Game 12 through its module: the walkthrough under a recording host, leave and continue, the
// flag record, the dial and swap puzzles, the drop rules, the containers, routes and the layout.
#include "games/game12/game12.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "game_harness.hpp"

namespace {

using gametest::kSlots;
using gametest::scriptLines;
using Calls = gametest::RecordingHost;

class Game : public gametest::Game {
public:
    Game()
        : gametest::Game({.storeName = "12",
                          .storeKey = "detective",
                          .flagNames = game12::flags(),
                          .hotspotSymbol = "g12.hotspot"}) {}
};

// ---------------------------------------------------------------- layout and record

TEST(Game12Layout, DialsTurnFarEnoughAndOnlyTheKeyDoorLeadsOn) {
    Game g;
    framework::GameTables tables = game12::tables();
    platform::SymbolLibrary lib(g.player().runtime());
    framework::buildLibrary(lib, tables);

    // Every dial turns far enough for its answer.
    for (const auto& d : game12::dials())
        for (const auto& p : lib.find("g12.dial" + std::to_string(d.number))->placements)
            if (p.name[0] == 'N') {
                SCOPED_TRACE("dial puzzle " + std::to_string(d.number) + " " + p.name);
                EXPECT_GE(lib.find(p.symbol)->frames, d.answer[std::stoi(p.name.substr(1)) - 1]);
            }
    // Only the opened key door leads into "main3"; the slot layout holds its `oc`.
    std::set<std::string> holders;
    for (const auto& [name, sym] : lib.all())
        for (const auto& p : sym.placements)
            if (p.name == "main3") holders.insert(name);
    EXPECT_EQ(holders, std::set<std::string>{"g12.keyDoor"});
    const auto& slotParts = lib.find("containermc")->placements;
    ASSERT_EQ(slotParts.size(), 1u);
    EXPECT_EQ(slotParts[0].name, "oc");
    EXPECT_EQ(slotParts[0].last, 29);
}

TEST(Game12Record, ContinueRestoresEveryFlagFromItsOwnKey) {
    const auto names = game12::flags();
    ASSERT_GT(names.size(), 48u);
    EXPECT_EQ(names.front(), "wheel_taken1");
    EXPECT_EQ(names[48], "i29_Hit");
    EXPECT_EQ(names.back(), "order_solved1");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Each flag alone: it, and nothing else, comes back true.
    Game g;
    for (size_t i = 0; i < names.size(); i += 7) {
        SCOPED_TRACE(names[i]);
        g.resume("zoom12", {}, {names[i]});
        for (const auto& n : names) EXPECT_EQ(g.flag(n), n == names[i]) << n;
        EXPECT_EQ(g.seconds(), 10);
    }
}

TEST(Game12Furniture, SoundPanelTracesItsKnobOnceAndHintsReachTheLauncher) {
    std::vector<std::string> traced;
    platform::setTraceSink([&](const std::string& m) {
        if (m.find("volumeslider") != std::string::npos) traced.push_back(m);
    });
    Game g;
    Calls host;
    g.root().getAccess(&host, framework::Settings{});
    g.mustAll({"click gameMc.playbtn", "click gameMc.backbtn", "wait 300", "expect view main1",
               "click gameMc.zoom1", "click gameMc.downbtn"});
    platform::setTraceSink(nullptr);
    EXPECT_EQ(traced, std::vector<std::string>{"volumeslider.mc.y 0"});
    g.mustAll({"click gameMc.hintMc.mcc", "expect frame gameMc.hintMc 3", "click gameMc.hintMc.videobtn",
               "click gameMc.rateBtn"});
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "walkthroughFun(12)", "rFun"}));
}

// ---------------------------------------------------------------- whole game

TEST(Game12Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    g.playWalkthrough(&host);
    ASSERT_EQ(g.view(), "start");
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(12)"}));
    EXPECT_TRUE(g.store().empty());
}

TEST(Game12Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(g, {.marks = 4});
}

// ---------------------------------------------------------------- puzzles

TEST(Game12Puzzles, DialsOpenOnTheirAnswersOnlyWithTheirClues) {
    Game g;
    for (const auto& d : game12::dials()) {
        for (bool clue : {false, true}) {
            const std::string k = std::to_string(d.number), dial = "gameMc.dial" + k;
            SCOPED_TRACE("dial puzzle " + k + (clue ? " with" : " without") + " its clue");
            std::vector<std::string> flags;
            if (clue) flags.push_back("Clue_saw" + k);
            g.resume(d.view, d.removes, flags);  // the clue items it uses up are held
            std::vector<std::string> turns;
            for (size_t t = 0; t < d.answer.size(); ++t)
                for (int c = 1; c < d.answer[t]; ++c)
                    turns.push_back("click " + dial + ".N" + std::to_string(t + 1));
            g.mustAll(turns);
            EXPECT_EQ(g.flag("num" + k + "_Corrected"), clue);
            EXPECT_EQ(g.slot(1), clue || d.removes.empty() ? 0 : d.removes.front());
            g.must("wait 450");
            EXPECT_EQ(g.frame(dial), 1);
            g.must("wait 1500");
            EXPECT_EQ(g.frame(dial), clue ? d.openFrame : 1);
            EXPECT_FALSE(g.root().locked());
            if (!clue || !d.reward) continue;
            g.mustAll({"click " + dial + ".oc", "wait 800"});
            EXPECT_TRUE(g.flag(d.taken));
            EXPECT_EQ(g.slot(1), d.reward);
        }
    }
}

TEST(Game12Puzzles, SwapTilesWaitForTheOrderClueAndDeselect) {
    Game g;
    g.resume("zoom21", {8}, {});
    g.player().sound().clearHistory();
    g.mustAll({"click gameMc.swap.M1", "click gameMc.swap.M2", "wait 1300"});
    EXPECT_FALSE(g.player().sound().wasPlayed("change"));
    EXPECT_EQ(g.frame("gameMc.swap.M1"), 1);

    g.resume("zoom21", {8}, {"order_saw1"});
    // The same tile twice: deselected, no exchange; then M1 <-> M2 and M2 <-> M3 solve it.
    g.mustAll({"click gameMc.swap.M1", "click gameMc.swap.M1", "wait 700"});
    EXPECT_EQ(g.frame("gameMc.swap.M1"), 1);
    EXPECT_DOUBLE_EQ(g.at("gameMc.swap.M1")->scaleX, 1.0);
    g.mustAll({"click gameMc.swap.M1", "click gameMc.swap.M2", "wait 1300"});
    EXPECT_EQ(g.frame("gameMc.swap.M1"), 2);
    EXPECT_EQ(g.frame("gameMc.swap.M2"), 1);
    EXPECT_FALSE(g.flag("order_solved1"));
    EXPECT_EQ(g.slot(1), 8);
    // The second tile of an exchange comes to the front and grows to 1.1 with the first.
    g.mustAll({"click gameMc.swap.M2", "click gameMc.swap.M3", "wait 250"});
    platform::Clip* board = g.at("gameMc.swap");
    platform::Clip* second = g.at("gameMc.swap.M3");
    EXPECT_EQ(board->childIndex(second), board->children().size() - 1);
    EXPECT_GT(second->scaleX, 1.0);
    EXPECT_GT(second->scaleY, 1.0);
    g.must("wait 950");
    EXPECT_TRUE(g.flag("order_solved1"));
    EXPECT_EQ(g.slot(1), 0);
    g.must("wait 500");
    EXPECT_EQ(g.frame("gameMc.swap"), 4);
    g.mustAll({"click gameMc.swap.oc", "wait 800"});
    EXPECT_EQ(g.slot(1), 9);
}

// ---------------------------------------------------------------- drop rules

TEST(Game12Drops, StepsTakeTheirItemsInTurnOnly) {
    const std::string drag = "drag " + kSlots;
    const std::vector<gametest::Case> cases = {
        {"handle before the wheel",
         "zoom2",
         {2},
         {},
         {drag + "i1 gameMc.SAnim.f"},
         {},
         {"i2_Hit"},
         std::vector<int>{2}},
        {"band aid before the ointment",
         "zoom27",
         {20, 19},
         {},
         {drag + "i1 gameMc.MAnim.M.f", drag + "i2 gameMc.MAnim.M.f"},
         {},
         {"i20_Hit", "i19_Hit"},
         std::vector<int>{20, 19}},
        {"scissor after the ointment only",
         "zoom27",
         {19},
         {"i21_Hit"},
         {drag + "i1 gameMc.MAnim.M.f"},
         {},
         {"i19_Hit"},
         std::vector<int>{19}},
        {"rope sets i29_Hit",
         "zoom10",
         {28},
         {},
         {drag + "i1 gameMc.RAnim.f"},
         {"i29_Hit"},
         {},
         std::vector<int>{}},
        {"any straw bundle is the first",
         "zoom24",
         {17, 15},
         {},
         {drag + "i1 gameMc.FAnim.f"},
         {"i15_Hit"},
         {"i16_Hit"},
         std::vector<int>{15}},
        {"a shoe on another shoe's slot",
         "zoom11",
         {4},
         {},
         {drag + "i1 gameMc.pinkAnim.i1"},
         {},
         {"dinkhit1", "dinkhit2"},
         std::vector<int>{4}},
        {"a shoe on its own slot",
         "zoom11",
         {4},
         {},
         {drag + "i1 gameMc.pinkAnim.i2"},
         {"dinkhit2"},
         {"dinksolved1"},
         std::vector<int>{}},
        {"a medal anywhere on the board",
         "zoom18",
         {26},
         {},
         {drag + "i1 gameMc.pinkAnim1.i1"},
         {"cinkhit3"},
         {"cinkhit1"},
         std::vector<int>{}},
        {"a coin fills the slot it meets",
         "zoom19",
         {11},
         {},
         {drag + "i1 gameMc.pinkAnim2.i3"},
         {"ginkhit3"},
         {"ginkhit1"},
         std::vector<int>{}},
        {"a coin on a filled slot",
         "zoom19",
         {9},
         {"ginkhit2"},
         {drag + "i1 gameMc.pinkAnim2.i2"},
         {},
         {"ginkhit1", "ginkhit3"},
         std::vector<int>{9}},
        {"the key elsewhere than the door",
         "zoom20",
         {14},
         {},
         {drag + "i1 gameMc.downbtn"},
         {},
         {"i14_Hit"},
         std::vector<int>{14}},
    };
    gametest::playCases<Game>(cases, {.settleMs = 100});
}

TEST(Game12Drops, BoardOpensHalfASecondAfterItsLastItemEvenIfLeft) {
    Game g;
    g.resume("zoom19", {10}, {"ginkhit1", "ginkhit3"});
    EXPECT_EQ(g.frame("gameMc.pinkAnim2.i1"), 9);
    g.must("drag " + kSlots + "i1 gameMc.pinkAnim2.i2");
    EXPECT_TRUE(g.flag("ginksolved1"));
    EXPECT_EQ(g.store().getBool("ginksolved1"), std::optional<bool>(true));
    g.must("wait 450");
    EXPECT_EQ(g.frame("gameMc.pinkAnim2"), 1);
    g.must("wait 100");
    EXPECT_GT(g.frame("gameMc.pinkAnim2"), 1);
    EXPECT_TRUE(g.root().locked());
    g.must("wait 600");
    EXPECT_EQ(g.frame("gameMc.pinkAnim2"), 10);
    EXPECT_FALSE(g.root().locked());

    // Left during the wait: shown open on the next visit, without the animation.
    g.resume("zoom11", {6}, {"dinkhit1", "dinkhit2", "dinkhit3"});
    g.mustAll({"drag " + kSlots + "i1 gameMc.pinkAnim.i4", "click gameMc.downbtn", "wait 600"});
    EXPECT_EQ(g.view(), "main2");
    EXPECT_FALSE(g.root().locked());
    g.must("click gameMc.zoom11");
    EXPECT_EQ(g.frame("gameMc.pinkAnim"), 9);
    g.mustAll({"click gameMc.pinkAnim.oc", "wait 800"});
    EXPECT_EQ(g.held(), std::vector<int>{7});
}

TEST(Game12Drops, TargetsAndTheirCopiesRestoreFromTheirFlags) {
    struct Case {
        const char* resumeAt;
        std::vector<std::string> flags;
        const char* shown;  // the view shown after the restore
        const char* clip;   // empty: the view alone is checked
        int frame;
    };
    const Case cases[] = {
        {"main1", {"i1_Hit"}, "main1", "cart", 10},
        {"main1", {"i1_Hit", "i2_Hit"}, "main1", "cart", 36},
        {"zoom2", {"i1_Hit"}, "zoom2", "SAnim", 10},
        {"zoom24", {"i15_Hit"}, "zoom24", "FAnim", 8},
        {"zoom24", {"i15_Hit", "i16_Hit"}, "zoom24", "FAnim", 14},
        {"zoom24", {"i15_Hit", "i16_Hit", "i17_Hit"}, "zoom25", "FAnim", 28},
        {"zoom25", {"i15_Hit", "i16_Hit"}, "zoom25", "FAnim", 14},
        {"zoom27", {"i21_Hit", "i20_Hit"}, "zoom27", "MAnim.M", 40},
        {"zoom27", {"i21_Hit", "i20_Hit", "i19_Hit"}, "zoom28", "", 0},
        {"zoom10", {"i29_Hit"}, "zoom10", "RAnim", 18},
        {"zoom20", {"i14_Hit"}, "zoom20", "KAnim", 9},
        {"zoom18", {"cinkhit1", "cinksolved1"}, "zoom18", "pinkAnim1.i1", 8},
        {"zoom18", {"cinkhit1", "cinksolved1"}, "zoom18", "pinkAnim1", 3},
        {"zoom13", {"puzzle_solvd1"}, "zoom13", "click1", 14},
    };
    Game g;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.resumeAt) + " " + c.clip);
        auto s = g.store();
        s.clear();
        s.set("saved", std::string("saved"));
        s.set("labelname", std::string(c.resumeAt));
        for (const auto& f : c.flags) s.set(f, true);
        g.player().runtime().stores().commit();
        g.mustAll({"reload", "continue", "wait 250"});
        EXPECT_EQ(g.view(), c.shown);
        if (*c.clip) {
            EXPECT_EQ(g.frame("gameMc." + std::string(c.clip)), c.frame);
        }
    }
}

// ---------------------------------------------------------------- containers and routes

// ---------------------------------------------------------------- clues

// Each puzzle's clue, where the game shows it: reached from a continued game holding what the
// clue needs, and shown again after its view is left and shown anew.
TEST(Game12Clues, EachPuzzleShowsItsClueWhereItsClueIsSeen) {
    struct Case {
        const char* puzzle;
        std::vector<int> answer;
        const char* at;  // the view continued at; the barn records nothing, so its close-up
        std::vector<int> held;
        std::string open, leave;  // the lines that show the clue and leave its view
        std::string play;         // the first time: the clicks that play the clue's clip
    };
    const auto& d = game12::dials();
    const std::string window = "click gameMc.mcContent.mcContainer.i1";
    const std::string close = "click gameMc.closeBtn", back = "click gameMc.downbtn";
    const Case cases[] = {
        {"dial 1", d[0].answer, "main1", {}, "click gameMc.zoom3", back},
        {"dial 2", d[1].answer, "zoom7", {}, "click gameMc.zoom6", back},
        {"dial 3", d[2].answer, "zoom7", {}, "click gameMc.zoom8", back},
        {"dial 4",
         d[3].answer,
         "zoom7",
         {},
         "click gameMc.zoom13",
         back,
         "click gameMc.click1.mc\nwait 1500"},
        {"dial 5", d[4].answer, "main1", {12}, window, close, "click gameMc.click4.mc\nwait 1500"},
        {"dial 6", d[5].answer, "main1", {18}, window, close, "click gameMc.click6.mc\nwait 1500"},
        {"swap", game12::swapAnswer(), "main1", {8}, window, close, "click gameMc.click3.mc\nwait 1500"},
    };
    for (const auto& c : cases) {
        const std::string clue = framework::formatClue({.answer = c.answer});
        SCOPED_TRACE(std::string(c.puzzle) + ": " + clue);
        Game g;
        g.resume(c.at, c.held, {});
        if (::testing::Test::HasFatalFailure()) return;
        if (g.view() != "main1") g.must(back);  // into the barn
        EXPECT_FALSE(gametest::clueOnScreen(g, clue));
        for (int showing = 1; showing <= 2; ++showing) {
            g.must(c.open);
            if (showing == 1 && !c.play.empty()) g.must(c.play);
            EXPECT_TRUE(gametest::clueOnScreen(g, clue)) << g.view() << " showing " << showing;
            gametest::expectNoLeaksOnScreen(g);
            g.must(c.leave);
        }
    }
}

// In the walkthrough's order of play every puzzle's clue is visible in the view that shows it
// before its first turn, and no instance name reaches the player.
TEST(Game12Clues, TheWalkthroughSeesEachClueBeforeItsPuzzle) {
    const std::map<int, std::string> clueView = {{1, "zoom3"},  {2, "zoom6"}, {3, "zoom8"},
                                                 {4, "zoom13"}, {5, "iner3"}, {6, "iner5"}};
    std::vector<gametest::CluedPuzzle> puzzles;
    for (const auto& d : game12::dials()) {
        const std::string dial = "dial" + std::to_string(d.number);
        puzzles.push_back({dial,
                           clueView.at(d.number),
                           framework::formatClue({.answer = d.answer}),
                           "",
                           {},
                           "click gameMc." + dial + ".N",
                           d.view});
    }
    puzzles.push_back({"swap",
                       "iner2",
                       framework::formatClue({.answer = game12::swapAnswer()}),
                       "",
                       {},
                       "click gameMc.swap.M",
                       "zoom21"});
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<Game>(); }, puzzles);
}

TEST(Game12Containers, EmptiedContainersLeaveOnCloseOrAtTheNextStart) {
    struct Case {
        const char* what;
        std::vector<int> held;
        std::vector<std::string> flags;
        std::vector<int> afterStart;
    };
    const std::vector<std::string> medals = {"dollar_taken1", "dollar_taken2", "dollar_taken3",
                                             "dollar_taken4"};
    const Case cases[] = {
        {"both medicines taken", {7, 20, 21}, {"medecine_taken1", "medecine_taken2"}, {20, 21}},
        {"one medicine taken", {7, 20}, {"medecine_taken1"}, {7, 20}},
        {"all medals taken", {13, 24, 25, 26, 27}, medals, {24, 25, 26, 27}},
        {"three medals taken",
         {13, 24, 25, 26},
         {"dollar_taken1", "dollar_taken2", "dollar_taken3"},
         {13, 24, 25, 26}},
    };
    Game g;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g.resume("zoom16", c.held, c.flags);
        EXPECT_EQ(g.held(), c.afterStart);
    }
    // Emptied in its window and closed there: the box leaves at once.
    g.resume("zoom16", {13, 24, 25, 26},
             {"breefcase_taken1", "dollar_taken1", "dollar_taken2", "dollar_taken3"});
    g.mustAll({"click " + kSlots + "i1", "expect view iner4", "click gameMc.medal4.oc", "wait 800"});
    EXPECT_EQ(g.held(), (std::vector<int>{13, 24, 25, 26, 27}));
    // A window item pressed inside a window does nothing.
    g.mustAll({"click " + kSlots + "i2", "expect view iner4", "click gameMc.closeBtn", "expect view zoom16"});
    EXPECT_EQ(g.held(), (std::vector<int>{24, 25, 26, 27}));
}

TEST(Game12Routes, RouteListTakesTheFirstMatchingName) {
    const std::pair<const char*, const char*> cases[] = {
        {"bzoom3", "zoom12"},  {"bzoom1", "zoom1"},  {"bzoom9", "zoom9"}, {"bzoom32", "zoom32"},
        {"bzoom27", "zoom27"}, {"bmain2", "main2"},  {"main4", "main4"},  {"main", "zoom12"},
        {"iner2", "iner2"},    {"zoom31", "zoom31"}, {"barn", "zoom12"},
    };
    Game g;
    for (const auto& [name, view] : cases) {
        SCOPED_TRACE(name);
        g.resume("zoom12", {}, {});
        g.player().sound().clearHistory();
        g.addHotspot(name);
        g.must(std::string("click gameMc.") + name);
        EXPECT_EQ(g.view(), view);
        EXPECT_EQ(g.player().sound().wasPlayed("arrowsnd"), std::string(view) != "zoom12");
    }
    // Back from "zoom31" leads to "zoom9", from there to "main2"; rooms record no label.
    g.resume("zoom31", {}, {});
    g.mustAll({"click gameMc.downbtn", "expect view zoom9", "click gameMc.downbtn", "expect view main2"});
    EXPECT_EQ(g.store().getText("labelname"), std::optional<std::string>("zoom9"));
}

TEST(Game12Routes, BackButtonsNeverOpenARoomBehindALock) {
    // The cart stands in main1 and leads into main2; the medal board is reached before the key
    // door, so its back button must not open main3.
    const std::pair<const char*, const char*> cases[] = {{"zoom2", "main1"}, {"zoom18", "main2"}};
    for (const auto& [from, back] : cases) {
        SCOPED_TRACE(from);
        Game g;
        g.resume(from, {}, {});
        g.must("click gameMc.downbtn");
        EXPECT_EQ(g.view(), back);
    }
}

TEST(Game12Ending, ContinuedAtTheEndViewPlaysTheEndAgain) {
    Game g;
    Calls host;
    g.resume("zoom28", {}, {}, &host);
    EXPECT_TRUE(g.root().locked());
    g.must("wait 1200");
    EXPECT_EQ(g.view(), "zoom28");
    EXPECT_TRUE(g.store().empty());
    EXPECT_TRUE(g.root().locked());
    const int seconds = g.seconds();
    g.must("wait 500");
    EXPECT_EQ(g.view(), "cong");
    EXPECT_FALSE(g.root().locked());
    EXPECT_EQ(g.at("gameMc.score")->text, std::to_string(framework::GameMc::score(seconds)));
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(12)"}));
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
// Fails until the back targets of "zoom2" and "zoom18" stop opening "main2" and "main3".
TEST(Game12Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "main2",   // behind the cart: wheel and handle fitted
        "zoom6",   // in main2, behind the cart
        "zoom7",   // in main2, behind the cart
        "zoom8",   // in main2, behind the cart
        "zoom9",   // in main2, behind the cart
        "zoom10",  // in main2, behind the cart
        "zoom11",  // in main2, behind the cart
        "zoom12",  // in main2, behind the cart
        "zoom13",  // in main2, behind the cart
        "zoom14",  // in main2, behind the cart
        "zoom15",  // in main2, behind the cart
        "zoom16",  // in main2, behind the cart
        "zoom17",  // in main2, behind the cart
        "zoom19",  // in main2, behind the cart
        "zoom20",  // in main2, behind the cart
        "zoom21",  // in main2, behind the cart
        "zoom22",  // in main2, behind the cart
        "zoom23",  // in main2, behind the cart
        "zoom26",  // in main2, behind the cart
        "zoom31",  // inside zoom9, in main2 behind the cart
        "main3",   // behind the key door of zoom20
        "zoom18",  // in main3, behind the key door
        "zoom27",  // in main3, behind the key door
        "zoom29",  // in main3, behind the key door
        "zoom30",  // in main3, behind the key door
        "zoom32",  // in main3, behind the key door
        "zoom33",  // in main3, behind the key door
        "zoom25",  // behind the straw target: shown once the third bundle is in
        "zoom28",  // behind the treatment: shown once its third step is done
        "iner1",   // window of item 7: opens only from its slot
        "iner2",   // window of item 8: opens only from its slot
        "iner3",   // window of item 12: opens only from its slot
        "iner4",   // window of item 13: opens only from its slot
        "iner5",   // window of item 18: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}
