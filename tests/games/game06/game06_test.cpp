// Game 6 through its module: the walkthrough under a recording host, leave and continue, the
// locks and cupboards, the drop rules, the inner windows, the end chain and the layout.
#include "games/game06/game06.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "framework/patterns/puzzles.hpp"
#include "game_harness.hpp"

namespace {

using gametest::kSlots;
using gametest::scriptLines;
using Calls = gametest::RecordingHost;

using platform::List;

const std::string kSlot = "gameMc.mcContent.mcContainer.i";

// The module in the headless player, driven line by line.
class Game : public gametest::Game {
public:
    Game()
        : gametest::Game({.storeName = "6",
                          .storeKey = "detective",
                          .flagNames = game06::flags(),
                          .hotspotSymbol = "g6.hotspot"}) {}

    bool flag(const std::string& name) { return flags()[name] == "true"; }
};

// The clicks that turn each dial of a lock from frame 1 to its answer, last dial first.
std::string turns(const std::vector<int>& answer) {
    std::string s;
    for (size_t k = answer.size(); k >= 1; --k)
        for (int c = 1; c < answer[k - 1]; ++c) s += "click gameMc.lock.N" + std::to_string(k) + "\n";
    return s;
}

// ---------------------------------------------------------------- whole game

TEST(Game06Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    g.playWalkthrough(&host);
    ASSERT_EQ(g.view(), "start");
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(6)"}));
    EXPECT_TRUE(g.store().empty());
}

TEST(Game06Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(
        g, {.marks = 4, .setupView = "", .setupWait = 0, .settleWait = 205, .checkClock = false});
}

// ---------------------------------------------------------------- locks and cupboards

TEST(Game06Locks, DialLocksOpenOnTheirAnswersOnlyWithTheirClues) {
    for (const auto& l : game06::locks()) {
        const std::string k = std::to_string(l.number);
        const auto& cup = game06::cupboards()[l.number - 1];
        for (bool clue : {false, true}) {
            SCOPED_TRACE("lock " + k + (clue ? " with" : " without") + " its clue");
            Game g;
            std::vector<std::string> flags;
            if (clue) flags.push_back("Clue_saw" + k);
            ASSERT_EQ(g.continueAt(l.view, l.removes, flags), l.view);
            g.sound().clearHistory();
            std::string all = turns(l.answer);
            const size_t last = all.rfind("click");
            g.must(all.substr(0, last));
            EXPECT_FALSE(g.flag("num" + k + "_Corrected"));
            g.must(all.substr(last));
            EXPECT_EQ(g.flag("num" + k + "_Corrected"), clue);
            EXPECT_TRUE(g.sound().wasPlayed("change"));
            if (!clue) {
                g.must("wait 2000");
                EXPECT_EQ(g.view(), l.view);
                EXPECT_EQ(g.slot(1), l.removes.empty() ? 0 : l.removes.front());
                g.must("click gameMc.lock.N1");  // the dials stay live
                EXPECT_EQ(g.frame("gameMc.lock.N1"), std::min(l.answer[0] + 1, 9));
                continue;
            }
            EXPECT_EQ(g.store().getBool("num" + k + "_Corrected"), std::optional<bool>(true));
            EXPECT_EQ(g.slot(1), 0);  // the used-up item leaves before the jump
            if (!l.removes.empty()) {
                EXPECT_EQ(g.store().getList("inven1"), std::optional<List>(List{}));
            }
            g.must("wait 450");
            EXPECT_EQ(g.view(), l.view);
            g.must("wait 60");
            EXPECT_EQ(g.view(), l.cupboardView);
            EXPECT_EQ(g.sound().wasPlayed("cupboard"), std::string(l.sound) == "cupboard");
            // The first showing opens the cupboard with input locked, then it rests open.
            EXPECT_TRUE(g.locked());
            g.must("wait 1200");
            EXPECT_FALSE(g.locked());
            EXPECT_EQ(g.frame("gameMc.cupboard"), cup.lastFrame);
            EXPECT_TRUE(g.flag("cup_opend" + k));
            // The lock view now forwards at once and silently; the cupboard shows open at once.
            g.sound().clearHistory();
            g.must("click gameMc.downbtn");
            g.must("click gameMc." + std::string(l.view));
            EXPECT_EQ(g.view(), l.cupboardView);
            EXPECT_EQ(g.frame("gameMc.cupboard"), cup.lastFrame);
            EXPECT_FALSE(g.locked());
            EXPECT_FALSE(g.sound().wasPlayed("cupboard"));
        }
    }
}

TEST(Game06Locks, LeavingWithinTheDelayGivesNoJumpAndTheNextShowingForwards) {
    const auto& l = game06::locks()[1];  // lock 2 plays "cupboard" on its jump
    Game g;
    ASSERT_EQ(g.continueAt(l.view, {}, {"Clue_saw2"}), l.view);
    g.sound().clearHistory();
    g.must(turns(l.answer) + "wait 300\nclick gameMc.downbtn\nwait 1000");
    EXPECT_EQ(g.view(), "main3");
    EXPECT_FALSE(g.sound().wasPlayed("cupboard"));
    g.must("click gameMc.zoom16");
    EXPECT_EQ(g.view(), "zoom17");
    EXPECT_FALSE(g.sound().wasPlayed("cupboard"));
    EXPECT_TRUE(g.locked());  // cupboard 2 opens on this first showing
    g.must("wait 1200\nclick gameMc.cupboard.oc\nwait 800");
    EXPECT_EQ(g.slot(1), 7);
    // Opening cupboard 2 changed nothing for the others.
    for (int k : {1, 3, 4, 5, 6, 7, 8}) EXPECT_FALSE(g.flag("cup_opend" + std::to_string(k)));
}

TEST(Game06Locks, OrderLockTakesFourSixThreeOne) {
    struct Case {
        const char* name;
        bool clue;
        std::vector<int> presses;
        std::string entry;         // after the presses
        std::vector<int> pressed;  // buttons shown pressed
        bool solved;
    };
    const Case cases[] = {
        {"the answer", true, {4, 6, 3, 1}, "4631", {4, 6, 3, 1}, true},
        {"a wrong third press", true, {4, 6, 6}, "", {}, false},
        {"a wrong press, then a start again", true, {4, 6, 6, 4}, "4", {4}, false},
        {"a letter button", true, {4, 10}, "", {}, false},
        {"S12 first", true, {12}, "", {}, false},
        {"the answer without the clue", false, {4, 6, 3, 1}, "", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        ASSERT_EQ(g.continueAt("zoom2", {},
                               c.clue ? std::vector<std::string>{"order_saw1"} : std::vector<std::string>{}),
                  "zoom2");
        g.sound().clearHistory();
        for (int b : c.presses) g.must("click gameMc.lock.S" + std::to_string(b));
        auto* lock = dynamic_cast<framework::patterns::SequenceLockMc*>(g.at("gameMc.lock"));
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->st(), c.entry);
        EXPECT_EQ(g.sound().wasPlayed("change"), c.clue);
        for (int b = 1; b <= 12; ++b) {
            const bool pressed = std::find(c.pressed.begin(), c.pressed.end(), b) != c.pressed.end();
            EXPECT_EQ(g.frame("gameMc.lock.S" + std::to_string(b)), pressed ? 2 : 1) << "S" << b;
        }
        EXPECT_EQ(g.flag("order_clikd1"), c.solved);
        g.must("wait 150");
        EXPECT_EQ(g.view(), "zoom2");
        g.must("wait 100");
        EXPECT_EQ(g.view(), c.solved ? "zoom3" : "zoom2");
    }
}

// ---------------------------------------------------------------- drop rules

TEST(Game06Drops, OnlyTheRightItemOnTheRightTargetInItsStateMatches) {
    struct Case {
        const char* name;
        const char* view;
        std::vector<int> held;
        std::vector<std::string> flags;
        std::string lines;    // ends with one drop of slot 1
        const char* flagSet;  // null: nothing matches and the item goes back
    };
    const Case cases[] = {
        {"the wheel before the cover", "zoom31", {11}, {}, "drag " + kSlot + "1 gameMc.CAnim.f", nullptr},
        {"the wheel after the cover",
         "zoom31",
         {11},
         {},
         "click gameMc.CAnim.mc\nwait 300\ndrag " + kSlot + "1 gameMc.CAnim.f",
         "i11_Hit"},
        {"bow 1 on bow slot 2", "zoom22", {1}, {}, "drag " + kSlot + "1 gameMc.pinkAnim.i2", nullptr},
        {"bow 2 on bow slot 1", "zoom22", {2}, {}, "drag " + kSlot + "1 gameMc.pinkAnim.i1", nullptr},
        {"bow 3 on bow slot 3", "zoom22", {3}, {}, "drag " + kSlot + "1 gameMc.pinkAnim.i3", "dinkhit3"},
        {"the wire beside its target", "zoom6", {4}, {}, "drag " + kSlot + "1 gameMc.corner", nullptr},
        {"the wire on its target", "zoom6", {4}, {}, "drag " + kSlot + "1 gameMc.WAnim.f", "i4_Hit"},
        {"the remote on the wire target", "zoom6", {5}, {}, "drag " + kSlot + "1 gameMc.WAnim.f", nullptr},
        {"key 6 on the key target", "zoom18", {6}, {}, "drag " + kSlot + "1 gameMc.KAnim.f", nullptr},
        {"key 7 on the key target", "zoom18", {7}, {}, "drag " + kSlot + "1 gameMc.KAnim.f", "i7_Hit"},
        {"key 12 on the final door", "zoom33", {12}, {}, "drag " + kSlot + "1 gameMc.KAnim.f", "i12_Hit"},
        {"key 6 on the key door", "zoom15", {6}, {}, "drag " + kSlot + "1 gameMc.KAnim.f", "i6_Hit"},
        {"the remote on its target", "zoom10", {5}, {}, "drag " + kSlot + "1 gameMc.RAnim.f", "i5_Hit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        ASSERT_EQ(g.continueAt(c.view, c.held, c.flags), c.view);
        platform::Clip* s = g.at(kSlot + "1");
        ASSERT_NE(s, nullptr);
        const double x = s->x, y = s->y;
        g.must(c.lines);
        if (!c.flagSet) {
            for (const char* f : {"i11_Hit", "dinkhit1", "dinkhit2", "dinkhit3", "i4_Hit", "i7_Hit"})
                EXPECT_FALSE(g.flag(f)) << f;
            EXPECT_EQ(g.slot(1), c.held.front());
            EXPECT_TRUE(s->visible);
        } else {
            EXPECT_TRUE(g.flag(c.flagSet));
            EXPECT_EQ(g.store().getBool(c.flagSet), std::optional<bool>(true));
            EXPECT_EQ(g.slot(1), 0);
            EXPECT_FALSE(s->visible);
        }
        EXPECT_EQ(s->x, x);
        EXPECT_EQ(s->y, y);
    }
}

TEST(Game06Drops, BowBoardOpensHalfASecondAfterTheThirdBowInAnyOrder) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom22", {3, 1, 2}, {"tie_taken1", "tie_taken2", "tie_taken3"}), "zoom22");
    for (int bow : {3, 1, 2}) {
        EXPECT_FALSE(g.flag("dinksolved1"));
        g.must("drag " + kSlot + "1 gameMc.pinkAnim.i" + std::to_string(bow));
        EXPECT_TRUE(g.flag("dinkhit" + std::to_string(bow)));
    }
    EXPECT_EQ(g.store().getBool("dinksolved1"), std::optional<bool>(true));
    EXPECT_EQ(g.slot(1), 0);
    g.must("wait 450");
    EXPECT_EQ(g.frame("gameMc.pinkAnim"), 1);
    g.must("wait 100");
    EXPECT_GT(g.frame("gameMc.pinkAnim"), 1);
    EXPECT_TRUE(g.locked());
    g.must("wait 1000");
    EXPECT_EQ(g.frame("gameMc.pinkAnim"), 21);
    EXPECT_FALSE(g.locked());
    g.must("click gameMc.pinkAnim.oc.oc\nwait 800");
    EXPECT_EQ(g.slot(1), 8);
}

TEST(Game06Drops, BowBoardLeftDuringItsDelayShowsItselfOpenNextTime) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom22", {2}, {"dinkhit1", "dinkhit3", "tie_taken1", "tie_taken2", "tie_taken3"}),
              "zoom22");
    EXPECT_EQ(g.frame("gameMc.pinkAnim.i1"), 14);
    EXPECT_EQ(g.frame("gameMc.pinkAnim.i2"), 1);
    g.must("drag " + kSlot + "1 gameMc.pinkAnim.i2\nclick gameMc.downbtn\nwait 800");
    EXPECT_EQ(g.view(), "main2");
    EXPECT_FALSE(g.locked());
    g.must("click gameMc.zoom22");
    EXPECT_EQ(g.frame("gameMc.pinkAnim"), 21);
    EXPECT_EQ(g.frame("gameMc.pinkAnim.i2"), 14);
}

// ---------------------------------------------------------------- staged targets

TEST(Game06Targets, SwitchTwinFirstThenTheWireRunsOnToTheClue) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom7", {4}, {"cable_taken1"}), "zoom7");
    g.must("click gameMc.switch.mc");
    EXPECT_TRUE(g.flag("puzzle_solvd2"));
    g.must("wait 200");
    EXPECT_EQ(g.frame("gameMc.switch"), 2);
    g.must("click gameMc.downbtn\nexpect view zoom6\ndrag " + kSlot + "1 gameMc.WAnim.f");
    EXPECT_TRUE(g.locked());
    g.must("wait 600");
    EXPECT_EQ(g.frame("gameMc.WAnim"), 39);
    EXPECT_FALSE(g.locked());
    EXPECT_TRUE(g.flag("Clue_saw2"));
    EXPECT_EQ(g.frame("gameMc.WAnim.mc"), 2);
}

TEST(Game06Targets, StateRestoresAcrossShowings) {
    struct Case {
        const char* view;
        std::vector<std::string> flags;
        const char* clip;
        std::string frame;       // number or label
        const char* shownAfter;  // the view shown then (a forward)
    };
    const Case cases[] = {
        {"zoom6", {"i4_Hit"}, "gameMc.WAnim", "a", "zoom6"},
        {"zoom6", {"i4_Hit", "puzzle_solvd2"}, "gameMc.WAnim", "39", "zoom6"},
        {"zoom31", {"puzzle_solvd4"}, "gameMc.CAnim", "a", "zoom31"},
        {"zoom31", {"puzzle_solvd4", "i11_Hit", "cup_opend7"}, "gameMc.cupboard", "5", "zoom32"},
        {"zoom4", {"puzzle_solvd4"}, "gameMc.wheel", "a", "zoom4"},
        {"zoom4", {"puzzle_solvd4", "i11_Hit"}, "gameMc.wheel", "37", "zoom4"},
        {"zoom33", {"i12_Hit"}, "gameMc.KAnim", "a", "zoom33"},
        {"zoom5", {"i12_Hit"}, "gameMc.door", "43", "zoom5"},
        {"zoom10", {"i5_Hit"}, "gameMc.RAnim", "44", "zoom10"},
        {"zoom18", {"i7_Hit"}, "gameMc.KAnim", "31", "zoom18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.flags.back());
        Game g;
        EXPECT_EQ(g.continueAt(c.view, {}, c.flags), c.shownAfter);
        platform::Clip* clip = g.at(c.clip);
        ASSERT_NE(clip, nullptr);
        if (std::isdigit(static_cast<unsigned char>(c.frame[0])))
            EXPECT_EQ(clip->currentFrame(), std::stoi(c.frame));
        else
            EXPECT_EQ(clip->currentLabel(), c.frame);
        EXPECT_FALSE(clip->isPlaying());
        EXPECT_FALSE(g.locked());
    }
}

// ---------------------------------------------------------------- inner windows and routes

TEST(Game06Windows, TheOtherWindowsSlotDoesNothingInsideAWindow) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom14", {9, 10}, {}), "zoom14");
    g.must("click " + kSlot + "1\nexpect view iner1\npress " + kSlot + "2");
    EXPECT_EQ(g.view(), "iner1");
    g.must("release " + kSlot + "2");
    EXPECT_EQ(g.view(), "iner1");
    EXPECT_TRUE(g.at(kSlot + "2")->visible);
    EXPECT_FALSE(g.flag("Clue_saw5"));
    g.must("click gameMc.closeBtn");
    EXPECT_EQ(g.view(), "zoom14");
    EXPECT_TRUE(g.at(kSlot + "1")->visible);
    g.must("click " + kSlot + "2\nexpect view iner2");
    EXPECT_TRUE(g.flag("Clue_saw5"));
    EXPECT_EQ(g.store().getBool("Clue_saw5"), std::optional<bool>(true));
    g.must("click gameMc.closeBtn");
    EXPECT_EQ(g.view(), "zoom14");
}

TEST(Game06Windows, BrushDropInTheWindowMovesTheOpenerAlong) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom14", {8, 9}, {}), "zoom14");
    g.must("click " + kSlot + "2\nexpect view iner1\ndrag " + kSlot + "1 gameMc.BAnim.f");
    EXPECT_EQ(g.slot(1), 9);
    EXPECT_FALSE(g.at(kSlot + "1")->visible);
    g.must("wait 2000\nclick gameMc.closeBtn");
    EXPECT_EQ(g.view(), "zoom14");
    EXPECT_TRUE(g.at(kSlot + "1")->visible);
    EXPECT_EQ(g.slot(2), 0);
}

TEST(Game06Routes, BackButtonsAndRouteNames) {
    struct Case {
        const char* from;
        const char* click;
        const char* view;
    };
    const Case cases[] = {
        {"zoom7", "downbtn", "zoom6"},
        {"zoom8", "downbtn", "zoom6"},
        {"zoom11", "downbtn", "zoom10"},
        {"zoom14", "downbtn", "main4"},
        {"zoom28", "downbtn", "main2"},
        {"zoom37", "downbtn", "main1"},
        // Router names that no clip of the game carries, on a hotspot added for the test.
        {"zoom12", "bzoom3", "zoom3"},
        {"zoom12", "bzoom27", "zoom27"},
        {"zoom12", "bmain2", "main2"},
        {"zoom12", "iner2", "iner2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.click);
        Game g;
        ASSERT_EQ(g.continueAt(c.from, {}, {}), c.from);
        const std::string path = std::string("gameMc.") + c.click;
        if (!g.at(path)) g.addHotspot(c.click);
        g.must("click " + path);
        EXPECT_EQ(g.view(), c.view);
    }
    // The tablet's window opened by its route closes to the view it was opened from.
    Game g;
    ASSERT_EQ(g.continueAt("zoom12", {}, {}), "zoom12");
    g.addHotspot("iner2");
    g.must("click gameMc.iner2\nexpect view iner2\nclick gameMc.closeBtn\nexpect view zoom12");
}

// ---------------------------------------------------------------- end chain

TEST(Game06End, FinalKeyLeadsLockedThroughZoom34ToTheEndView) {
    Game g;
    Calls host;
    ASSERT_EQ(g.continueAt("zoom33", {12}, {"finalkey_taken1"}, &host), "zoom33");
    g.must("drag " + kSlot + "1 gameMc.KAnim.f");
    bool sawZoom34 = false, sawEscape = false;
    int played = 0;
    for (int ms = 0; ms < 4000 && g.view() != "cong"; ms += 20) {
        EXPECT_TRUE(g.locked()) << ms << " ms, view " << g.view();
        sawZoom34 = sawZoom34 || g.view() == "zoom34";
        sawEscape = sawEscape || g.flag("great_escape");
        played = g.seconds();
        g.must("wait 20");
    }
    EXPECT_TRUE(sawZoom34);
    EXPECT_TRUE(sawEscape);
    ASSERT_EQ(g.view(), "cong");
    EXPECT_FALSE(g.locked());
    EXPECT_TRUE(g.store().empty());
    EXPECT_FALSE(g.flag("great_escape"));
    EXPECT_GE(played, 10);
    EXPECT_EQ(g.at("gameMc.score")->text, std::to_string(framework::GameMc::score(played)));
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(6)"}));
}

TEST(Game06End, ClosingAtAnyMomentOfTheEndChainStillReachesTheEnd) {
    // Up to the store's clear before the end view.
    for (int at = 0; at <= 2500; at += 100) {
        SCOPED_TRACE(std::to_string(at) + " ms after the final key");
        Game g;
        ASSERT_EQ(g.continueAt("zoom33", {12}, {"finalkey_taken1"}), "zoom33");
        g.must("drag " + kSlot + "1 gameMc.KAnim.f");
        if (at) g.must("wait " + std::to_string(at));
        if (g.view() == "cong") continue;
        g.must("reload\ncontinue\nwait 300");
        // A resumed final door rests open and leads on through its hotspot.
        if (g.view() == "zoom33") g.must("click gameMc.KAnim.zoom34");
        for (int ms = 0; ms < 4000 && g.view() != "cong"; ms += 100) g.must("wait 100");
        EXPECT_EQ(g.view(), "cong");
    }
}

TEST(Game06End, StoredEscapeEndsTheGameOnTheNextShowing) {
    Game g;
    g.continueAt("zoom34", {}, {"i12_Hit", "great_escape"});
    EXPECT_TRUE(g.view() == "zoom34" || g.view() == "cong");
    g.must("wait 250");
    EXPECT_EQ(g.view(), "cong");
    EXPECT_FALSE(g.locked());
}

// ---------------------------------------------------------------- clues

// Every lock's clue where its clue flag is set: a view, a target's rest frame or a window.
TEST(Game06Clues, EachLocksClueShowsBeforeTheLockIsNeeded) {
    const std::vector<gametest::CluedPuzzle> clues = {
        {"order lock", "zoom1", "4 > 6 > 3 > 1", "", {}, "click gameMc.lock.S", "zoom2"},
        {"lock 1", "zoom11", "4 2 1 3", "", {}, "click gameMc.lock.N", "zoom12"},
        {"lock 2", "zoom6", "4 1 2 3", "", {}, "click gameMc.lock.N", "zoom16"},
        {"lock 3", "zoom18", "3 6 1 4 2 5 1", "", {}, "click gameMc.lock.N", "zoom19"},
        {"lock 4", "iner1", "6 3 9", "", {}, "click gameMc.lock.N", "zoom24"},
        {"lock 5", "iner2", "6 1 2 5 4 6", "", {}, "click gameMc.lock.N", "zoom26"},
        {"lock 6", "zoom28", "5 4 6 3", "", {}, "click gameMc.lock.N", "zoom29"},
    };
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<Game>(); }, clues);
}

// Cupboard 5 shows lock 6's clue as well, and the tablet's window shows lock 5's on every opening.
TEST(Game06Clues, CupboardFiveAndTheTabletShowTheirClues) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom27", {}, {"num5_Corrected", "cup_opend5"}), "zoom27");
    EXPECT_TRUE(gametest::clueOnScreen(g, "5 4 6 3"));
    g.resume("main1", {10}, {});
    g.must("click " + kSlot + "1");
    ASSERT_EQ(g.view(), "iner2");
    EXPECT_TRUE(gametest::clueOnScreen(g, "6 1 2 5 4 6"));
    g.must("click gameMc.closeBtn\nclick " + kSlot + "1");
    EXPECT_TRUE(gametest::clueOnScreen(g, "6 1 2 5 4 6"));
}

// ---------------------------------------------------------------- layout

TEST(Game06Layout, DialsTurnFarEnoughAndNoDoorIsBypassed) {
    framework::GameTables tables = game06::tables();
    Game g;
    platform::SymbolLibrary lib(g.runtime());
    framework::buildLibrary(lib, tables);

    // Every dial turns far enough for its answer.
    for (const auto& l : game06::locks()) {
        const platform::Symbol* lock = lib.find("g6.lock" + std::to_string(l.number));
        ASSERT_NE(lock, nullptr);
        for (size_t k = 0; k < l.answer.size(); ++k)
            for (const auto& p : lock->placements) {
                if (p.name == "N" + std::to_string(k + 1)) {
                    EXPECT_GE(lib.find(p.symbol)->frames, l.answer[k]);
                }
            }
    }
    // The second room opens only through cupboard 8 (and from the third room), the third only
    // through the key door (and from the fourth), lock 6's clue view only from cupboard 5's view.
    const platform::Symbol* game = lib.find("GameMc");
    ASSERT_NE(game, nullptr);
    auto holders = [&](const std::string& name) {
        std::set<std::string> h;
        for (const auto& [sym, s] : lib.all())
            for (const auto& p : s.placements)
                if (p.name == name) h.insert(sym == "GameMc" ? game->labels.at(p.first) : sym);
        return h;
    };
    EXPECT_EQ(holders("main2"), (std::set<std::string>{"g6.cup8", "main3"}));
    EXPECT_EQ(holders("main3"), (std::set<std::string>{"g6.keyDoor", "main4"}));
    EXPECT_EQ(holders("main4"), (std::set<std::string>{"main3"}));
    // Lock 6's note is reached from the open cupboard 5 alone.
    EXPECT_EQ(holders("zoom28"), (std::set<std::string>{"g6.cup5"}));
    for (const char* cupboardView : {"zoom3", "zoom13", "zoom17", "zoom20", "zoom25", "zoom27", "zoom30"})
        EXPECT_TRUE(holders(cupboardView).empty()) << cupboardView;
}

// Along the walkthrough every place an item is dropped is named by what it shows, and nothing
// drawn to be used (a place, a button, a hotspot, a link, a door, a pickup) is left blank.
TEST(Game6Screen, EveryPlaceNamesWhatItShowsAndNothingToUseIsBlank) {
    Game g;
    const gametest::SeenAlong seen = gametest::seenAlongWalkthrough(g);
    EXPECT_EQ(seen.uncaptioned, std::set<std::string>{});
    const std::pair<std::string, std::string> places[] = {
        {"zoom6 gameMc.WAnim.f", "Socket"},
        {"zoom15 gameMc.KAnim.f", "Keyhole of the locked door"},
        {"zoom22 gameMc.pinkAnim.i1", "First peg"},
        {"zoom22 gameMc.pinkAnim.i3", "Third peg"},
        {"zoom33 gameMc.KAnim.f", "Keyhole of the last door"},
        {"zoom31 gameMc.CAnim.f", "Axle"},
    };
    for (const auto& [where, caption] : places) {
        ASSERT_TRUE(seen.places.count(where)) << where << " never shown";
        EXPECT_EQ(seen.places.at(where), caption) << where;
    }
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game06Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "zoom3",   // behind the order lock: shown once it is solved
        "main2",   // behind cupboard 8 of zoom3, the door the order lock opens
        "zoom4",   // in main2, behind cupboard 8
        "zoom5",   // in main2, behind cupboard 8
        "zoom6",   // in main2, behind cupboard 8
        "zoom10",  // in main2, behind cupboard 8
        "zoom22",  // in main2, behind cupboard 8
        "zoom24",  // in main2, behind cupboard 8
        "zoom28",  // in the open cupboard 5, behind lock 5
        "zoom31",  // in main2, behind cupboard 8
        "zoom32",  // in main2, behind cupboard 8
        "zoom33",  // in main2, behind cupboard 8
        "zoom7",   // in zoom6, in main2 behind cupboard 8
        "zoom8",   // in zoom6, in main2 behind cupboard 8
        "zoom11",  // inside the remote target of zoom10, open once its item is in
        "zoom13",  // behind lock 1: shown once it is solved
        "zoom17",  // behind lock 2: shown once it is solved
        "zoom20",  // behind lock 3: shown once it is solved
        "zoom25",  // behind lock 4: shown once it is solved
        "zoom27",  // behind lock 5: shown once it is solved
        "zoom30",  // behind lock 6: shown once it is solved
        "main3",   // behind the key door of zoom15
        "zoom16",  // in main3, behind the key door
        "zoom19",  // in main3, behind the key door
        "zoom21",  // in main3, behind the key door
        "zoom26",  // in main3, behind the key door
        "zoom35",  // in main3, behind the key door
        "zoom36",  // in main3, behind the key door
        "zoom34",  // behind the final door of zoom33
        "iner1",   // window of item 9: opens only from its slot
        "iner2",   // window of item 10: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}
