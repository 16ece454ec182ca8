// Game 10 through its module: the walkthrough under a recording host, leave and continue, the
// dial locks, the drop rules, the containers, the crafting steps, the title and the layout.
#include "games/game10/game10.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "game_harness.hpp"

namespace {

using gametest::kSlots;
using gametest::scriptLines;
using Calls = gametest::RecordingHost;

const std::string kSlot = "gameMc.mcContent.mcContainer.i";

// The module in the headless player, driven line by line.
class Game : public gametest::Game {
public:
    Game()
        : gametest::Game(
              {.storeName = "10", .storeKey = "jail", .flagNames = game10::flags(), .resumeWait = 10}) {}

    bool flag(const std::string& name) { return flags()[name] == "true"; }
};

// The clicks that turn each dial of a lock from frame 1 to its answer.
std::string turns(const std::string& lock, const std::vector<int>& answer) {
    std::string s;
    for (size_t k = 1; k <= answer.size(); ++k)
        for (int c = 1; c < answer[k - 1]; ++c) s += "click gameMc." + lock + ".N" + std::to_string(k) + "\n";
    return s;
}

// ---------------------------------------------------------------- whole game

TEST(Game10Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    g.playWalkthrough(&host);
    ASSERT_EQ(g.view(), "start");
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(10)"}));
    EXPECT_TRUE(g.store().empty());
}

TEST(Game10Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(g, {.marks = 5,
                                             .setupView = "",
                                             .setupWait = 0,
                                             .settleWait = 10,
                                             .checkClock = false,
                                             .checkCurrentLabel = false});
}

// ---------------------------------------------------------------- title and store

TEST(Game10Title, ContinueOnlyWithASavedGameAndNewGameStartsClean) {
    {  // Keys without "saved": no Continue, every flag false.
        Game g;
        auto s = g.store();
        s.set("langvar", int32_t(1));
        s.set("skull_taken1", true);
        g.runtime().stores().commit();
        g.must("reload\nexpect view start\nexpect visible gameMc.continuebtn false");
        EXPECT_FALSE(g.flag("skull_taken1"));
        g.sound().clearHistory();
        g.must("click gameMc.playbtn\nexpect view inst");
        // A new game inherits no stale key, and stores its language.
        EXPECT_EQ(g.store().getBool("skull_taken1"), std::nullopt);
        EXPECT_EQ(g.store().getInt("langvar"), std::optional<int32_t>(1));
        g.must("click gameMc.backbtn");
        EXPECT_EQ(g.view(), "game");  // at once, without a sound
        EXPECT_TRUE(g.sound().history().empty());
    }
    {  // A saved game: Continue restores the flags; New game over it clears the store.
        Game g;
        ASSERT_EQ(g.continueAt("zoom3", {}, {"skull_taken1", "open4"}), "zoom3");
        EXPECT_TRUE(g.flag("open4"));
        EXPECT_FALSE(g.flag("open5"));
        EXPECT_EQ(g.seconds(), 10);
        g.must("reload\nexpect visible gameMc.continuebtn true\nclick gameMc.playbtn\nexpect view inst");
        EXPECT_FALSE(g.flag("open4"));
        EXPECT_EQ(g.store().getBool("open4"), std::nullopt);
        EXPECT_EQ(g.store().getInt("langvar"), std::optional<int32_t>(1));
        EXPECT_EQ(g.store().getText("saved"), std::nullopt);
    }
}

// ---------------------------------------------------------------- dial locks

TEST(Game10Locks, DialLocksOpenOnTheirAnswersOnlyWithTheirClues) {
    for (const auto& d : game10::dialPuzzles()) {
        const auto& r = d.row;
        const std::string lock = d.instance;
        for (bool clue : {false, true}) {
            SCOPED_TRACE(std::string(d.handle) + (clue ? " with" : " without") + " its clue");
            Game g;
            std::vector<std::string> flags;
            if (clue) flags.push_back(r.needs.text());
            if (r.waitFrame) flags.push_back(r.waitIf.text());
            std::vector<int> held = r.removes;
            // The box lock stands in the box's window, opened from a room view.
            const bool window = std::string(d.view).rfind("iner", 0) == 0;
            if (window) held.push_back(9);
            ASSERT_EQ(g.continueAt(window ? "main2" : d.view, held, flags), window ? "main2" : d.view);
            if (window) g.must("click " + kSlot + std::to_string(held.size()) + "\nexpect view " + d.view);
            g.sound().clearHistory();
            g.must(turns(lock, r.answer));
            EXPECT_EQ(g.flag(r.solvedFlag), clue);
            EXPECT_TRUE(g.sound().wasPlayed("change"));
            if (!clue) {
                g.must("wait 1000");
                EXPECT_EQ(g.view(), d.view);
                if (!r.removes.empty()) {
                    EXPECT_EQ(g.slot(1), r.removes.front());
                }
                continue;
            }
            EXPECT_EQ(g.store().getBool(r.solvedFlag), std::optional<bool>(true));
            if (!r.removes.empty()) {
                EXPECT_NE(g.slot(1), r.removes.front());
            }
            const int before = g.frame("gameMc." + lock);
            g.must("click gameMc." + lock + ".N1\nwait 290");  // dials are dead now
            EXPECT_EQ(g.frame("gameMc." + lock + ".N1"), r.answer[0]);
            EXPECT_EQ(g.view(), d.view);
            EXPECT_EQ(g.frame("gameMc." + lock), before);
            g.must("wait 2000");
            if (!r.solveView.empty()) {
                EXPECT_EQ(g.view(), r.solveView);
                continue;
            }
            EXPECT_EQ(g.frame("gameMc." + lock), d.frames);
            EXPECT_FALSE(g.locked());
        }
    }
}

TEST(Game10Locks, SolvedLocksRestoreOrForwardAtOnce) {
    for (const auto& d : game10::dialPuzzles()) {
        if (std::string(d.view).rfind("iner", 0) == 0) continue;
        SCOPED_TRACE(d.handle);
        Game g;
        std::vector<std::string> flags = {d.row.solvedFlag};
        if (d.row.waitFrame) flags.push_back(d.row.waitIf.text());
        const std::string shown = g.continueAt(d.view, {}, flags);
        if (!d.row.solveView.empty()) {
            EXPECT_EQ(shown, d.row.solveView);
            continue;
        }
        EXPECT_EQ(shown, d.view);
        EXPECT_EQ(g.frame("gameMc." + std::string(d.instance)), d.frames);
        EXPECT_FALSE(g.locked());
    }
}

TEST(Game10Locks, LeavingDuringTheDelayLeavesInputFreeAndTheNextShowingForwards) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom27", {}, {"Clue15_saw"}), "zoom27");
    g.must(turns("lock", {3, 2, 4, 5}) + "wait 100\nclick gameMc.downbtn\nwait 500");
    EXPECT_EQ(g.view(), "main4");
    EXPECT_FALSE(g.locked());
    g.must("click gameMc.zoom27");
    EXPECT_EQ(g.view(), "zoom26");
}

// ---------------------------------------------------------------- drop rules

TEST(Game10Drops, OnlyTheRightItemOnTheRightTargetInItsStateMatches) {
    struct Case {
        const char* name;
        const char* view;
        std::vector<int> held;  // the dragged item in slot 1
        std::vector<std::string> flags;
        std::string lines;    // ends with one drop of slot 1
        const char* flagSet;  // null: nothing matches and the item goes back
    };
    const std::string drag = "drag " + kSlot + "1 ";
    const Case cases[] = {
        {"the shell before the water", "zoom6", {4}, {}, drag + "gameMc.dor4.f", nullptr},
        {"the shell after the water", "zoom6", {4}, {"water_hit1"}, drag + "gameMc.dor4.f", "i4_Hit"},
        {"the water on the shell's hit child", "zoom6", {6}, {}, drag + "gameMc.dor4.f", nullptr},
        {"the scorpion beside its target", "zoom3", {3}, {}, drag + "gameMc.timeText", nullptr},
        {"the scorpion in another view", "zoom5", {3}, {}, drag + "gameMc.dor3.ss", nullptr},
        {"the bowl again", "zoom5", {5}, {"cup1_hit1"}, drag + "gameMc.dor3.ss", nullptr},
        {"the firestick on the closed burner", "zoom18", {23}, {}, drag + "gameMc.dor8.ss", nullptr},
        {"the firestick on the open burner", "zoom18", {23}, {"open1"}, drag + "gameMc.dor8.ss", "fire_hit1"},
        {"the firestick on the iron box without coal",
         "main4",
         {23, 18},
         {"open2"},
         "click " + kSlot + "2\n" + drag + "gameMc.dor10.ss1",
         nullptr},
        {"the coal on the closed iron box",
         "main4",
         {24, 18},
         {},
         "click " + kSlot + "2\n" + drag + "gameMc.dor10.ss",
         nullptr},
        {"the coal on the open iron box",
         "main4",
         {24, 18},
         {"open2"},
         "click " + kSlot + "2\n" + drag + "gameMc.dor10.ss",
         "black_hit1"},
        {"the rope while a burnt item waits",
         "main2",
         {10, 13},
         {"stickcloth_hit1", "fired_done2"},
         "click " + kSlot + "2\n" + drag + "gameMc.dor7.f",
         nullptr},
        {"the rope before the strike",
         "main2",
         {10, 13},
         {},
         "click " + kSlot + "2\n" + drag + "gameMc.dor7.f",
         "rope_hit1"},
        {"the burnt rope before the sticks",
         "main2",
         {22, 15},
         {},
         "click " + kSlot + "2\n" + drag + "gameMc.LAnim.f",
         nullptr},
        {"a broken bottle on the board", "zoom25", {32}, {}, drag + "gameMc.pinkAnim.f", "dinkhit3"},
        {"the smoke bomb on the plate lock", "zoom29", {28}, {}, drag + "gameMc.PAnim.f", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        ASSERT_EQ(g.continueAt(c.view, c.held, c.flags), c.view);
        platform::Clip* s = g.at(kSlot + "1");
        ASSERT_NE(s, nullptr);
        const double x = s->x, y = s->y;
        const auto before = g.flags();
        g.must(c.lines);
        if (!c.flagSet) {
            EXPECT_EQ(g.flags(), before);
            EXPECT_EQ(g.slot(1), c.held.front());
            EXPECT_TRUE(s->visible);
        } else {
            EXPECT_TRUE(g.flag(c.flagSet));
            EXPECT_EQ(g.store().getBool(c.flagSet), std::optional<bool>(true));
            EXPECT_FALSE(s->visible);
        }
        EXPECT_EQ(s->x, x);
        EXPECT_EQ(s->y, y);
    }
}

TEST(Game10Drops, TheBoardCompletesOnWhicheverBottleComesFourth) {
    for (int last : {30, 31, 32, 33}) {
        SCOPED_TRACE("bottle " + std::to_string(last) + " last");
        Game g;
        std::vector<std::string> flags;
        for (int k = 1; k <= 4; ++k)
            if (29 + k != last) flags.push_back("dinkhit" + std::to_string(k));
        ASSERT_EQ(g.continueAt("zoom25", {last}, flags), "zoom25");
        g.must("drag " + kSlot + "1 gameMc.pinkAnim.f");
        EXPECT_EQ(g.store().getBool("dinksolved1"), std::optional<bool>(true));
        g.must("wait 450");
        EXPECT_EQ(g.frame("gameMc.pinkAnim"), 1);
        EXPECT_FALSE(g.flag("Clue15_saw"));
        g.must("wait 100");
        EXPECT_EQ(g.frame("gameMc.pinkAnim"), 2);
        EXPECT_TRUE(g.flag("Clue15_saw"));
    }
    // Left during the delay: the next showing of the board shows it complete.
    Game g;
    ASSERT_EQ(g.continueAt("zoom25", {30}, {"dinkhit2", "dinkhit3", "dinkhit4"}), "zoom25");
    g.must("drag " + kSlot + "1 gameMc.pinkAnim.f\nclick gameMc.downbtn\nwait 600");
    EXPECT_FALSE(g.flag("Clue15_saw"));
    g.must("click gameMc.zoom25");
    EXPECT_EQ(g.frame("gameMc.pinkAnim"), 2);
    EXPECT_TRUE(g.flag("Clue15_saw"));
}

// ---------------------------------------------------------------- containers and crafting

TEST(Game10Inventory, ContainersLeaveOnlyOnceEmptied) {
    struct Case {
        int item;
        std::vector<std::string> flags;
        bool removed;
    };
    const Case cases[] = {
        {1, {}, false},
        {1, {"scorpion1_taken1"}, true},
        {13, {"rope_taken2"}, false},
        {13, {"firetorch_taken1"}, false},
        {13, {"rope_taken2", "firetorch_taken1"}, true},
        {21, {"broken_taken1", "broken_taken2", "broken_taken3"}, false},
        {21, {"broken_taken1", "broken_taken2", "broken_taken3", "broken_taken4"}, true},
        {11, {"stone2_taken1", "stone3_taken1"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " with " + std::to_string(c.flags.size()) + " flags");
        Game g;
        // Continue removes an emptied container before any view shows.
        ASSERT_EQ(g.continueAt("main1", {c.item, 2}, c.flags), "main1");
        EXPECT_EQ(g.slot(1), c.removed ? 2 : c.item);
    }
    // Closing the skull's window: before the scorpion is taken the skull stays, after it leaves.
    Game g;
    ASSERT_EQ(g.continueAt("main1", {1, 2}, {"stone1_hit1"}), "main1");
    g.must("click " + kSlot + "1\nexpect view iner1\nclick gameMc.closeBtn\nexpect view main1");
    EXPECT_EQ(g.slot(1), 1);
    g.must("click " + kSlot + "1\nclick gameMc.dor1.pt1\nwait 800\nclick gameMc.closeBtn");
    EXPECT_EQ(g.slot(1), 2);
    EXPECT_EQ(g.slot(2), 3);
    // A window item pressed inside another window opens nothing and returns to its place.
    ASSERT_EQ(g.continueAt("main1", {1, 13}, {}), "main1");
    g.must("click " + kSlot + "1\nexpect view iner1\nclick " + kSlot + "2\nexpect view iner1");
    EXPECT_TRUE(g.at(kSlot + "2")->visible);
}

TEST(Game10Crafting, TheBurnerHandsTheFirestickBackHalfASecondAfterTheCoal) {
    Game g;
    // Left while the firestick was lent: it shows in its slot again and the coal waits.
    ASSERT_EQ(g.continueAt("zoom18", {23}, {"open1", "fire_hit1"}), "zoom18");
    EXPECT_EQ(g.frame("gameMc.dor8"), 33);
    EXPECT_TRUE(g.at(kSlot + "1")->visible);
    g.must("click gameMc.dor8.pt1");
    EXPECT_TRUE(g.locked());
    EXPECT_FALSE(g.at("gameMc.dor8.fc")->visible);
    g.must("wait 800");
    EXPECT_FALSE(g.locked());
    EXPECT_EQ(g.slot(1), 23);
    EXPECT_EQ(g.slot(2), 24);
    // The coal taken, the burner shows itself empty.
    g.must("click gameMc.downbtn\nclick gameMc.zoom18");
    EXPECT_FALSE(g.at("gameMc.dor8.pt1")->visible);
    EXPECT_FALSE(g.at("gameMc.dor8.fc")->visible);
}

// The lent firestick stays hidden, input free, while the coal waits in the burner; the coal is
// offered again after a walk away, and taking it hands the firestick back.
TEST(Game10Crafting, TheLentFirestickWaitsForTheCoalEvenAfterAWalkAway) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom18", {11, 18, 23}, {"open1"}), "zoom18");
    g.must("drag " + kSlot + "3 gameMc.dor8.ss\nwait 1500");
    EXPECT_EQ(g.frame("gameMc.dor8"), 33);
    EXPECT_FALSE(g.locked());
    EXPECT_EQ(g.slot(3), 23);
    EXPECT_FALSE(g.at(kSlot + "3")->visible);
    g.must("click gameMc.downbtn\nexpect view main4\nclick gameMc.zoom18\nexpect view zoom18");
    EXPECT_EQ(g.frame("gameMc.dor8"), 33);
    EXPECT_FALSE(g.at(kSlot + "3")->visible);
    ASSERT_TRUE(g.at("gameMc.dor8.pt1")->visible);
    g.must("click gameMc.dor8.pt1\nwait 800");
    EXPECT_FALSE(g.locked());
    EXPECT_EQ(g.held(), (std::vector<int>{11, 18, 23, 24}));
    EXPECT_TRUE(g.at(kSlot + "3")->visible);
}

TEST(Game10Crafting, TheFirePlaceTakesOneBurnAtATime) {
    Game g;
    ASSERT_EQ(g.continueAt("main2", {13, 10, 17}, {}), "main2");
    g.must("click " + kSlot + "1\ndrag " + kSlot + "2 gameMc.dor7.f\nwait 1200");
    EXPECT_EQ(g.frame("gameMc.dor7"), 2);
    EXPECT_TRUE(g.flag("fired_done1"));
    // While the burnt rope waits and for a second after it is taken, the stick is refused.
    g.must("drag " + kSlot + "2 gameMc.dor7.f");
    EXPECT_FALSE(g.flag("stickcloth_hit1"));
    g.must("click gameMc.dor7.burn.pt1\nwait 900\ndrag " + kSlot + "2 gameMc.dor7.f");
    EXPECT_FALSE(g.flag("stickcloth_hit1"));
    g.must("wait 200\ndrag " + kSlot + "2 gameMc.dor7.f");
    EXPECT_TRUE(g.flag("stickcloth_hit1"));
    // A burn seen once shows its end on the next showing, with its item.
    g.must("wait 700\nclick gameMc.closeBtn\nclick " + kSlot + "1");
    EXPECT_EQ(g.frame("gameMc.dor7"), 3);
    EXPECT_EQ(g.frame("gameMc.dor7.burn"), 14);
    EXPECT_FALSE(g.locked());
    EXPECT_TRUE(g.at("gameMc.dor7.burn.oc")->visible);
}

TEST(Game10Ending, TheSmokeTwinOffersTheFinalSceneOnlyAfterTheBomb) {
    for (bool bomb : {false, true}) {
        SCOPED_TRACE(bomb ? "after the bomb" : "before the bomb");
        Game g;
        ASSERT_EQ(g.continueAt("main2", {},
                               bomb ? std::vector<std::string>{"i28_Hit"} : std::vector<std::string>{}),
                  "main2");
        EXPECT_EQ(g.frame("gameMc.BAnim"), bomb ? 19 : 1);
        EXPECT_EQ(g.at("gameMc.BAnim.zoom32") != nullptr, bomb);
    }
    // A game left in the final scene plays it again and ends with the store empty.
    Game g;
    ASSERT_EQ(g.continueAt("zoom32", {}, {"i28_Hit"}), "zoom32");
    EXPECT_TRUE(g.locked());
    g.must("wait 2000");
    const int seconds = g.seconds();
    EXPECT_TRUE(g.store().empty());
    g.must("wait 400");  // the play timer stopped with the last frame
    EXPECT_EQ(g.seconds(), seconds);
    EXPECT_EQ(g.view(), "zoom32");
    g.must("wait 200\nexpect view cong");
    g.must("reload\nexpect visible gameMc.continuebtn false");
}

// ---------------------------------------------------------------- pickups and twins

TEST(Game10Pickups, BothStonesPickupsOfZoom17GiveTheirItemsWhileShown) {
    // Either order: the second click gives its own item although the first set the shared flag.
    for (const auto& [first, second, firstItem, secondItem] :
         {std::tuple{"stones2", "stones", 11, 12}, std::tuple{"stones", "stones2", 12, 11}}) {
        SCOPED_TRACE(first);
        Game g;
        ASSERT_EQ(g.continueAt("zoom17", {}, {}), "zoom17");
        g.must(std::string("click gameMc.") + first + ".pt1\nwait 800");
        EXPECT_EQ(g.slot(1), firstItem);
        EXPECT_TRUE(g.flag("stone3_taken1"));
        g.must(std::string("click gameMc.") + second + ".pt1\nwait 800");
        EXPECT_EQ(g.slot(2), secondItem);
        EXPECT_FALSE(g.at(std::string("gameMc.") + second + ".pt1")->visible);
        EXPECT_FALSE(g.locked());
        // From the next showing on, neither is offered and the prop of item 12 is gone.
        g.must("click gameMc.downbtn");
        EXPECT_FALSE(g.at("gameMc.prop12")->visible);
        g.must("click gameMc.zoom17");
        EXPECT_FALSE(g.at("gameMc.stones.pt1")->visible);
        EXPECT_FALSE(g.at("gameMc.stones2.pt1")->visible);
        EXPECT_EQ(g.held().size(), 2u);
    }
    // Once the shared flag is stored, a later showing offers neither: no third item.
    Game g;
    ASSERT_EQ(g.continueAt("zoom17", {12}, {"stone3_taken1"}), "zoom17");
    g.must("click gameMc.stones2.pt1\nwait 800");
    EXPECT_EQ(g.held(), std::vector<int>{12});
    // The first stones pickup keeps a flag of its own.
    g.must("click gameMc.downbtn\nclick gameMc.zoom12\nclick gameMc.stones.pt1\nwait 800");
    EXPECT_EQ(g.slot(2), 11);
}

TEST(Game10Pickups, DisplayTwinsShowTheEndStateFromTheFlags) {
    struct Case {
        const char* view;
        std::vector<std::string> flags;
        const char* clip;
        int frame;
        const char* item;  // the offered picture; empty: none
        bool itemShown;
    };
    const Case cases[] = {
        {"main1", {}, "dor2", 1, "", false},
        {"main1", {"scorpion_hit1"}, "dor2", 107, "dor2.pt1", true},
        {"main1", {"scorpion_hit1", "conch_taken1"}, "dor2", 107, "dor2.pt1", false},
        {"main1", {"water_hit1"}, "dor4", 87, "", false},
        {"main1", {"water_hit1", "i4_Hit"}, "dor4", 130, "dor4.pt1", true},
        {"main1", {"i29_Hit"}, "LAnim", 15, "", false},
        {"main2", {"coconut_hit1", "box1_taken1"}, "dor5", 60, "dor5.pt1", false},
        {"main3", {"puzzlesolved2"}, "lock", 9, "", false},
        {"main4", {"puzzlesolved3"}, "fruit", 15, "fruit.pt1", true},
        {"main4", {"puzzlesolved3", "veg_taken1"}, "fruit", 15, "fruit.pt1", false},
        {"main4", {"puzzlesolved7"}, "clue", 12, "", false},
        {"main4", {"ironbox_hit2"}, "dor11", 52, "dor11.pt1", true},
        {"zoom28", {"puzzlesolved5"}, "lock", 9, "lock.pt1", true},
        {"zoom28", {"puzzlesolved5", "bottle_taken1"}, "lock", 9, "lock.pt1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.clip + " " + std::to_string(c.flags.size()));
        Game g;
        ASSERT_EQ(g.continueAt(c.view, {}, c.flags), c.view);
        EXPECT_EQ(g.frame(std::string("gameMc.") + c.clip), c.frame);
        EXPECT_FALSE(g.locked());
        if (*c.item) {
            ASSERT_NE(g.at(std::string("gameMc.") + c.item), nullptr);
            EXPECT_EQ(g.at(std::string("gameMc.") + c.item)->visible, c.itemShown);
        }
    }
    // The clue twin stores nothing; the clue reveal itself stores its clue again on every showing.
    Game g;
    ASSERT_EQ(g.continueAt("main4", {}, {"puzzlesolved7"}), "main4");
    EXPECT_FALSE(g.flag("Clue11_saw"));
}

// ---------------------------------------------------------------- clues

// Each dial lock's clue, where the game shows it: reached from a continued game holding what
// the clue needs, shown again after the view is left and shown anew.
TEST(Game10Clues, EachLockShowsItsClueWhereItsClueIsSeen) {
    struct Case {
        game10::DialLock lock;
        const char* at;  // the view continued at
        std::vector<int> held;
        std::vector<std::string> flags;
        std::string open, leave;  // the lines that show the clue's view and leave it
    };
    const std::string window = "click " + kSlot + "1";
    const Case cases[] = {
        {game10::kBoxLock, "main2", {7, 9}, {}, window, "click gameMc.closeBtn"},
        {game10::kMain4Lock, "main3", {}, {"paper1_hit1"}, "click gameMc.zoom15", "click gameMc.downbtn"},
        {game10::kZoom22Lock, "main4", {26}, {"open4", "open5"}, window, "click gameMc.closeBtn"},
        {game10::kBottleLock, "main4", {19}, {}, window, "click gameMc.closeBtn"},
        {game10::kZoom26Lock,
         "main4",
         {},
         {"dinkhit1", "dinkhit2", "dinkhit3", "dinkhit4", "dinksolved1"},
         "click gameMc.zoom25",
         "click gameMc.downbtn"},
        {game10::kSmokeLock,
         "main4",
         {},
         {"puzzlesolved6", "puzzlesolved7"},
         "click gameMc.zoom27",
         "click gameMc.downbtn"},
    };
    const auto dials = game10::dialPuzzles();
    for (const auto& c : cases) {
        const auto& d = dials[c.lock];
        const std::string clue = framework::formatClue({.answer = d.row.answer});
        SCOPED_TRACE(std::string(d.handle) + ": " + clue);
        Game g;
        ASSERT_EQ(g.continueAt(c.at, c.held, c.flags), c.at);
        EXPECT_FALSE(gametest::clueOnScreen(g, clue));
        for (int showing = 1; showing <= 2; ++showing) {
            g.must(c.open + "\nwait 1500");
            EXPECT_TRUE(gametest::clueOnScreen(g, clue)) << g.view() << " showing " << showing;
            EXPECT_TRUE(g.flag(d.row.needs.text()));
            gametest::expectNoLeaksOnScreen(g);
            g.must(c.leave);
        }
    }
}

// In the walkthrough's order of play every lock's clue is visible in the view that shows it
// before its first dial turns, and no instance name reaches the player.
TEST(Game10Clues, TheWalkthroughSeesEachClueBeforeItsLock) {
    const std::map<std::string, std::string> clueView = {{"box", "iner2"},     {"main4", "zoom15"},
                                                         {"zoom22", "iner7"},  {"bottle", "iner8"},
                                                         {"zoom26", "zoom25"}, {"smoke", "zoom26"}};
    std::vector<gametest::CluedPuzzle> puzzles;
    for (const auto& d : game10::dialPuzzles())
        puzzles.push_back({d.handle,
                           clueView.at(d.handle),
                           framework::formatClue({.answer = d.row.answer}),
                           "",
                           {},
                           "click gameMc." + std::string(d.instance) + ".N",
                           d.view});
    EXPECT_EQ(puzzles.size(), clueView.size());
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<Game>(); }, puzzles);
}

// The clue of the main4 lock appears when the cloth plays the tablet, as the walkthrough does it.
TEST(Game10Clues, TheTabletShowsItsClueAtTheEndOfItsAnimation) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom15", {16}, {}), "zoom15");
    const std::string clue =
        framework::formatClue({.answer = game10::dialPuzzles()[game10::kMain4Lock].row.answer});
    EXPECT_FALSE(gametest::clueOnScreen(g, clue));
    g.must("drag " + kSlot + "1 gameMc.dor6.ss\nwait 1500");
    EXPECT_TRUE(gametest::clueOnScreen(g, clue));
}

// ---------------------------------------------------------------- layout

TEST(Game10Layout, EveryDialTurnsFarEnoughForItsAnswer) {
    const auto tables = game10::tables();
    Game g;
    platform::SymbolLibrary lib(g.runtime());
    framework::buildLibrary(lib, tables);
    for (const auto& d : game10::dialPuzzles()) {
        const platform::Symbol* s = lib.find(d.symbol);
        ASSERT_NE(s, nullptr) << d.symbol;
        for (const auto& p : s->placements)
            if (p.name.size() == 2 && p.name[0] == 'N') {
                EXPECT_GE(lib.find(p.symbol)->frames, d.row.answer[p.name[1] - '1'])
                    << d.handle << " " << p.name;
            }
    }
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game10Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "main3",   // behind the ladder, stood up in zoom13
        "zoom14",  // in main3, behind the ladder
        "zoom15",  // in main3, behind the ladder
        "zoom16",  // in main3, behind the ladder
        "main4",   // behind the main4 lock: its button is wired once the lock opens
        "zoom18",  // in main4, behind its lock
        "zoom19",  // in main4, behind its lock
        "zoom20",  // in main4, behind its lock
        "zoom21",  // in main4, behind its lock
        "zoom23",  // in main4, behind its lock
        "zoom25",  // in main4, behind its lock
        "zoom27",  // in main4, behind its lock
        "zoom28",  // in main4, behind its lock
        "zoom29",  // in main4, behind its lock
        "zoom22",  // behind the zoom22 lock: shown once it is solved
        "zoom26",  // behind the zoom26 lock: shown once it is solved
        "zoom31",  // inside the mouth of zoom30, shown once a click has opened it
        "zoom32",  // on the smoke twin of main2, shown once the smoke bomb has gone off
        "iner1",   // window of item 1: opens only from its slot
        "iner2",   // window of item 7: opens only from its slot
        "iner3",   // window of item 9: opens only from its slot
        "iner4",   // window of item 13: opens only from its slot
        "iner5",   // window of item 15: opens only from its slot
        "iner6",   // window of item 18: opens only from its slot
        "iner7",   // window of item 26: opens only from its slot
        "iner8",   // window of item 19: opens only from its slot
        "iner9",   // window of item 21: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}
