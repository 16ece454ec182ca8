// Game 14 through its module: the walkthrough under a recording host, leave and continue, the
// dial puzzles and order locks, the drop rules and boxes, the lent tape, the windows, the exit and
// the layout.
#include "games/game14/game14.hpp"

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

using platform::List;

const std::string kSlot = "gameMc.mcContent.mcContainer.i";

// The module in the headless player, driven line by line.
class Game : public gametest::Game {
public:
    Game()
        : gametest::Game({.storeName = "14",
                          .storeKey = "music",
                          .flagNames = game14::flags(),
                          .hotspotSymbol = "g14.hotspot"}) {}

    bool flag(const std::string& name) { return flags()[name] == "true"; }
    // Drags a slot so that its centre comes to rest at (x, y) in the drawing area, and lets go.
    void dropAt(int slot, double x, double y) {
        platform::Clip* s = at(kSlot + std::to_string(slot));
        ASSERT_NE(s, nullptr);
        platform::Rect b = s->bounds();
        const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
        runtime().pointerMove(cx, cy);
        runtime().pointerDown(cx, cy);
        for (int i = 1; i <= 20; ++i) runtime().pointerMove(cx + (x - cx) * i / 20, cy + (y - cy) * i / 20);
        runtime().pointerUp(x, y);
    }
};

// The clicks that turn each dial of the view's puzzle from frame 1 to its answer.
std::string turns(const std::vector<int>& answer) {
    std::string s;
    for (size_t k = answer.size(); k >= 1; --k)
        for (int c = 1; c < answer[k - 1]; ++c) s += "click gameMc.dial.N" + std::to_string(k) + "\n";
    return s;
}

std::string presses(const std::vector<int>& buttons) {
    std::string s;
    for (int b : buttons) s += "click gameMc.lock.S" + std::to_string(b) + "\n";
    return s;
}

// ---------------------------------------------------------------- whole game

TEST(Game14Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    g.playWalkthrough(&host);
    ASSERT_EQ(g.view(), "start");
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(14)"}));
    EXPECT_TRUE(g.store().empty());
    EXPECT_FALSE(g.at("gameMc.continuebtn")->visible);
}

TEST(Game14Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(
        g, {.marks = 6, .setupView = "", .setupWait = 0, .settleWait = 205, .checkClock = false});
}

TEST(Game14Walkthrough, NoClipReleasesALockAnotherTookOnArrival) {
    Game g;
    gametest::expectNoArrivalLockReleasedByAnother(g);
}

// ---------------------------------------------------------------- shell

TEST(Game14Shell, NewGameContinueAndTheStoreOfAnotherGame) {
    {  // A first start: no Continue; New game writes "langvar" only; "main1" writes no "saved".
        Game g;
        g.must("expect visible gameMc.continuebtn false\nclick gameMc.playbtn\nexpect view inst");
        EXPECT_EQ(g.store().getInt("langvar"), std::optional<int32_t>(1));
        EXPECT_FALSE(g.store().get("saved").has_value());
        g.must("click gameMc.backbtn\nclick gameMc.backbtn\nwait 250\nexpect view main1");
        EXPECT_EQ(g.store().getText("labelname"), std::optional<std::string>("main1"));
        EXPECT_FALSE(g.store().get("saved").has_value());
        EXPECT_EQ(g.records(), std::vector<std::string>(66, "[]"));
        g.must("reload\nexpect visible gameMc.continuebtn false");
    }
    {  // New game over a saved game resets the flags and clears the store.
        Game g;
        ASSERT_EQ(g.continueAt("zoom9", {9}, {"puzzle_solvd2", "silver_taken2"}), "zoom9");
        g.must("reload\nexpect visible gameMc.continuebtn true\nclick gameMc.playbtn");
        EXPECT_FALSE(g.store().get("puzzle_solvd2").has_value());
        EXPECT_FALSE(g.store().get("saved").has_value());
        EXPECT_FALSE(g.flag("puzzle_solvd2"));
        g.must("click gameMc.backbtn\nwait 250\nexpect view main1\nexpect slot 1 0");
    }
    {  // A saved game of catalogue game 2, under the same store name, is not seen.
        Game g;
        auto other = g.runtime().stores().open("2", "music");
        other.set("saved", std::string("saved"));
        other.set("labelname", std::string("zoom3"));
        other.set("paper_taken1", true);
        g.runtime().stores().commit();
        g.must("reload\nexpect visible gameMc.continuebtn false");
        EXPECT_FALSE(g.flag("paper_taken1"));
    }
    {  // Continue into a zoom view: its back button works at once.
        Game g;
        ASSERT_EQ(g.continueAt("zoom17", {}, {}), "zoom17");
        g.must("click gameMc.downbtn\nexpect view main2");
    }
}

TEST(Game14Shell, Scores) {
    EXPECT_EQ(framework::GameMc::score(1000), 2000);
    EXPECT_EQ(framework::GameMc::score(3), 1000 + 333333);
}

// ---------------------------------------------------------------- dial puzzles

TEST(Game14Dials, EachOpensOnItsAnswerOnlyWithItsClue) {
    for (const auto& d : game14::dials()) {
        const std::string k = std::to_string(d.number), solved = "num" + k + "_Corrected";
        for (bool clue : {false, true}) {
            if (!clue && !*d.needs) continue;
            SCOPED_TRACE(std::string(d.symbol) + (clue ? " with" : " without") + " its clue");
            Game g;
            std::vector<std::string> flags;
            if (clue && *d.needs) flags.push_back(d.needs);
            std::vector<int> held = d.removes;
            held.push_back(14);  // an item no puzzle takes
            ASSERT_EQ(g.continueAt(d.view, held, flags), d.view);
            g.sound().clearHistory();
            const std::string all = turns(d.answer);
            const size_t last = all.rfind("click");
            g.must(all.substr(0, last));
            EXPECT_FALSE(g.flag(solved));
            g.must(all.substr(last));
            EXPECT_TRUE(g.sound().wasPlayed("change"));
            EXPECT_EQ(g.flag(solved), clue);
            if (!clue) {
                g.must("wait 1500");
                EXPECT_EQ(g.frame("gameMc.dial"), 1);
                EXPECT_EQ(g.held(), held);
                continue;
            }
            EXPECT_EQ(g.store().getBool(solved), std::optional<bool>(true));
            EXPECT_EQ(g.held(), std::vector<int>{14});  // the clue items leave at once, in order
            g.must("wait 450");
            EXPECT_EQ(g.frame("gameMc.dial"), 1);
            g.must("wait 60");
            EXPECT_GT(g.frame("gameMc.dial"), 1);
            EXPECT_EQ(g.locked(), d.locks);
            g.must("wait 800");
            EXPECT_FALSE(g.locked());
            EXPECT_EQ(g.frame("gameMc.dial"), d.openFrame);
            if (*d.sound) {
                EXPECT_TRUE(g.sound().wasPlayed(d.sound));
            }
            if (d.clue) {
                EXPECT_EQ(g.store().getBool(d.clue), std::optional<bool>(true));
            }
            if (d.item) {
                g.must("click gameMc.dial.oc\nwait 800");
                EXPECT_EQ(g.held(), (std::vector<int>{14, d.item}));
                EXPECT_TRUE(g.flag(d.taken));
            }
            // Shown again it stands open at once and offers nothing twice.
            g.must("click gameMc.downbtn");
            const std::string hotspot = "gameMc." + std::string(d.view);
            if (!g.at(hotspot)) g.addHotspot(d.view);
            g.must("click " + hotspot);
            ASSERT_EQ(g.view(), d.view);
            EXPECT_EQ(g.frame("gameMc.dial"), d.openFrame);
            if (d.item) {
                EXPECT_FALSE(g.at("gameMc.dial.oc")->visible);
            }
        }
    }
}

TEST(Game14Dials, LeavingWithinTheDelayShowsTheOpenPuzzleNextTime) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom26", {}, {}), "zoom26");  // dial puzzle 8 needs no clue
    g.must(turns({8, 5}) + "wait 300\nclick gameMc.downbtn\nwait 1000");
    EXPECT_EQ(g.view(), "main3");
    EXPECT_TRUE(g.flag("num8_Corrected"));
    EXPECT_FALSE(g.locked());
    g.must("click gameMc.zoom25");  // the lock of zoom25 is not open: this stays on zoom25
    EXPECT_EQ(g.view(), "zoom25");
    ASSERT_EQ(g.continueAt("zoom26", {}, {"num8_Corrected"}), "zoom26");
    EXPECT_EQ(g.frame("gameMc.dial"), 10);
    g.must("click gameMc.dial.oc\nwait 800");
    EXPECT_EQ(g.held(), std::vector<int>{20});
}

TEST(Game14Dials, TwinClipsOfPuzzleThreeShareTheSolvedFlag) {
    {  // Solved through the second clip the clue paper stays; the first clip then stands open.
        Game g;
        ASSERT_EQ(g.continueAt("zoom11", {7}, {"Clue_saw2"}), "zoom11");
        g.must(turns({3, 4, 1, 2}) + "wait 600");
        EXPECT_EQ(g.frame("gameMc.dial"), 2);
        EXPECT_EQ(g.held(), std::vector<int>{7});
        g.must("click gameMc.dial.oc\nwait 800\nclick gameMc.downbtn\nclick gameMc.zoom10");
        EXPECT_EQ(g.frame("gameMc.dial"), 7);
        EXPECT_FALSE(g.at("gameMc.dial.oc")->visible);
        EXPECT_EQ(g.held(), (std::vector<int>{7, 8}));
    }
    {  // The first clip does not take the second clip's clue.
        Game g;
        ASSERT_EQ(g.continueAt("zoom10", {7}, {"Clue_saw2"}), "zoom10");
        g.must(turns({3, 4, 1, 2}));
        EXPECT_FALSE(g.flag("num3_Corrected"));
    }
}

// ---------------------------------------------------------------- order locks

TEST(Game14Locks, OrderLocksTakeTheirButtonsInOrder) {
    struct Case {
        const char* name;
        const char* view;
        std::vector<std::string> flags;
        std::vector<int> presses;
        std::string entry;
        std::vector<int> pressed;  // buttons shown on frame 2
        int lamps;                 // lamps lit
        bool sound;
        bool solved;
    };
    const Case cases[] = {
        {"twelve: before its clue", "zoom6", {}, {1, 2, 3, 4, 5}, "", {}, 0, false, false},
        {"twelve: the answer",
         "zoom6",
         {"order_saw2"},
         {1, 2, 3, 4, 5},
         "12345",
         {1, 2, 3, 4, 5},
         4,
         true,
         true},
        {"twelve: three right", "zoom6", {"order_saw2"}, {1, 2, 3}, "123", {1, 2, 3}, 2, true, false},
        {"twelve: a button twice", "zoom6", {"order_saw2"}, {1, 1}, "", {}, 0, true, false},
        {"twelve: S10 first", "zoom6", {"order_saw2"}, {10}, "", {}, 0, true, false},
        {"twelve: wrong after four", "zoom6", {"order_saw2"}, {1, 2, 3, 4, 6}, "", {}, 0, true, false},
        {"eight: the answer",
         "zoom28",
         {},
         {1, 2, 3, 4, 5, 6, 7, 8},
         "S1S2S3S4S5S6S7S8",
         {1, 2, 3, 4, 5, 6, 7, 8},
         0,
         true,
         true},
        {"eight: wrong after seven", "zoom28", {}, {1, 2, 3, 4, 5, 6, 7, 7}, "", {}, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        ASSERT_EQ(g.continueAt(c.view, {}, c.flags), c.view);
        g.sound().clearHistory();
        g.must(presses(c.presses));
        auto* lock = dynamic_cast<framework::patterns::SequenceLockMc*>(g.at("gameMc.lock"));
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->st(), c.entry);
        EXPECT_EQ(g.sound().wasPlayed("change"), c.sound);
        const int buttons = std::string(c.view) == "zoom6" ? 12 : 8;
        for (int b = 1; b <= buttons; ++b) {
            const bool on = std::find(c.pressed.begin(), c.pressed.end(), b) != c.pressed.end();
            EXPECT_EQ(g.frame("gameMc.lock.S" + std::to_string(b)), on ? 2 : 1) << "S" << b;
        }
        if (buttons == 12) {
            for (int l = 1; l <= 4; ++l)
                EXPECT_EQ(g.frame("gameMc.lock.L" + std::to_string(l)), l <= c.lamps ? 2 : 1) << "L" << l;
        }
        EXPECT_EQ(g.flag(buttons == 12 ? "order_clikd2" : "order_clikd1"), c.solved);
        // The twelve-button lock opens 500 ms after its last press, the eight-button one 200 ms.
        g.must(buttons == 12 ? "wait 450" : "wait 150");
        EXPECT_EQ(g.frame("gameMc.lock"), 1);
        g.must("wait 100\nwait 600");
        EXPECT_EQ(g.frame("gameMc.lock"), c.solved ? 10 : 1);
        if (c.solved) {
            g.must("click gameMc.lock.oc\nwait 800");
            EXPECT_EQ(g.held(), std::vector<int>{buttons == 12 ? 5 : 10});
        }
    }
}

// ---------------------------------------------------------------- drop rules and boxes

TEST(Game14Drops, OnlyTheRightItemOnTheRightTargetMatches) {
    struct Case {
        const char* name;
        const char* view;
        int item;
        const char* onto;
        const char* flagSet;  // null: nothing matches and the item goes back
    };
    const Case cases[] = {
        {"the door key on the door", "zoom4", 5, "KAnim.f", "i5_Hit"},
        {"the cupboard key on the door", "zoom4", 16, "KAnim.f", nullptr},
        {"the door key beside the door", "zoom4", 5, "downbtn", nullptr},
        {"the scissors key on the cupboard", "zoom18", 16, "KAnim.f", "i16_Hit"},
        {"the symbol on the symbol lock", "zoom21", 17, "SAnim.f", "i17_Hit"},
        {"the arrow key on the symbol lock", "zoom21", 19, "SAnim.f", nullptr},
        {"the arrow key on the lock of zoom25", "zoom25", 19, "KAnim.f", "i19_Hit"},
        {"the last key on the exit door", "zoom27", 20, "KAnim.f", "i20_Hit"},
        {"the door key on the exit door", "zoom27", 5, "KAnim.f", nullptr},
        {"a bobbin case on the bobbin box", "zoom12", 9, "pinkAnim.i3", "dinkhit3"},
        {"a pen on the bobbin box", "zoom12", 2, "pinkAnim.i1", nullptr},
        {"a pen on the pens box", "zoom23", 4, "pinkAnim.i2", "pinkhit2"},
        {"scissor 15 in slot 1", "zoom17", 15, "pinkAnim.i1", "sinkhit1"},
        {"scissor 13 in slot 1", "zoom17", 13, "pinkAnim.i1", nullptr},
        {"scissor 14 in slot 2", "zoom17", 14, "pinkAnim.i2", nullptr},
        {"scissor 14 in slot 3", "zoom17", 14, "pinkAnim.i3", "sinkhit3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        ASSERT_EQ(g.continueAt(c.view, {c.item}, {}), c.view);
        platform::Clip* s = g.at(kSlot + "1");
        ASSERT_NE(s, nullptr);
        const double x = s->x, y = s->y;
        // Let go over the middle of the clip: a box slot is then the only one touched.
        const platform::Rect onto = g.at(std::string("gameMc.") + c.onto)->bounds();
        g.dropAt(1, onto.x + onto.w / 2, onto.y + onto.h / 2);
        if (!c.flagSet) {
            EXPECT_EQ(g.held(), std::vector<int>{c.item});
            EXPECT_TRUE(s->visible);
            for (const auto& f : game14::flags())
                if (f.find("hit") != std::string::npos || f.find("_Hit") != std::string::npos) {
                    EXPECT_FALSE(g.flag(f)) << f;
                }
        } else {
            EXPECT_TRUE(g.flag(c.flagSet));
            EXPECT_EQ(g.store().getBool(c.flagSet), std::optional<bool>(true));
            EXPECT_EQ(g.slot(1), 0);
            EXPECT_FALSE(s->visible);
            EXPECT_EQ(g.store().getList("inven1"), std::optional<List>(List{}));
        }
        EXPECT_EQ(s->x, x);
        EXPECT_EQ(s->y, y);
    }
}

// A scissor that touches another scissor's slot, from whichever side it comes, or is dragged
// there by the script's drag (which lets go at the first touch), never touches its own slot.
TEST(Game14Drops, AScissorOnAnotherScissorsSlotNeverReachesItsOwn) {
    struct Case {
        int item;
        const char* onto;
    };
    const Case cases[] = {{13, "i1"}, {13, "i3"}, {15, "i2"}, {14, "i2"}, {15, "i3"}, {14, "i1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " onto " + c.onto);
        Game g;
        ASSERT_EQ(g.continueAt("zoom17", {c.item}, {}), "zoom17");
        const std::string onto = std::string("gameMc.pinkAnim.") + c.onto;
        const platform::Rect r = g.at(onto)->bounds();
        const double half = g.at(kSlot + "1")->bounds().w / 2;
        for (double x : {r.x - half + 1, r.x + r.w + half - 1}) g.dropAt(1, x, r.y + r.h / 2);
        g.must("drag " + kSlot + "1 " + onto);
        EXPECT_EQ(g.held(), std::vector<int>{c.item});
        for (const char* f : {"sinkhit1", "sinkhit2", "sinkhit3"}) EXPECT_FALSE(g.flag(f)) << f;
    }
}

TEST(Game14Drops, AnyOrderBoxesFillTheLowestFreeSlotTheItemTouches) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom12", {8, 9}, {}), "zoom12");
    platform::Rect s2 = g.at("gameMc.pinkAnim.i2")->bounds(), s3 = g.at("gameMc.pinkAnim.i3")->bounds();
    // Over slots 2 and 3 of an empty box: slot 2.
    g.dropAt(1, (s2.x + s2.w + s3.x) / 2, s2.y + s2.h / 2);
    EXPECT_TRUE(g.flag("dinkhit2"));
    EXPECT_FALSE(g.flag("dinkhit1"));
    EXPECT_FALSE(g.flag("dinkhit3"));
    EXPECT_EQ(g.held(), std::vector<int>{9});
    // Over slot 2 only, now full: back to the inventory.
    g.dropAt(1, s2.x + s2.w / 2, s2.y + s2.h / 2);
    EXPECT_EQ(g.held(), std::vector<int>{9});
    EXPECT_FALSE(g.flag("dinkhit1"));
    EXPECT_FALSE(g.flag("dinkhit3"));
    // A box with slots filled shows them on their last frames, the rest on frame 1.
    g.must("click gameMc.downbtn\nclick gameMc.zoom12");
    EXPECT_EQ(g.frame("gameMc.pinkAnim.i1"), 1);
    EXPECT_EQ(g.frame("gameMc.pinkAnim.i2"), 12);
    EXPECT_EQ(g.frame("gameMc.pinkAnim.i3"), 1);
}

TEST(Game14Drops, BoxOpensHalfASecondAfterItsThirdItemOrOnTheNextShowing) {
    for (bool stay : {true, false}) {
        SCOPED_TRACE(stay ? "staying" : "leaving at once");
        Game g;
        ASSERT_EQ(g.continueAt("zoom17", {13}, {"sinkhit1", "sinkhit3"}), "zoom17");
        g.must("drag " + kSlot + "1 gameMc.pinkAnim.i2");
        EXPECT_EQ(g.store().getBool("sinksolved1"), std::optional<bool>(true));
        if (stay) {
            g.must("wait 450");
            EXPECT_EQ(g.frame("gameMc.pinkAnim"), 1);
            g.must("wait 100");
            EXPECT_GT(g.frame("gameMc.pinkAnim"), 1);
            EXPECT_TRUE(g.locked());
            g.must("wait 600");
        } else {
            g.must("click gameMc.downbtn\nwait 800\nclick gameMc.zoom17");
        }
        EXPECT_FALSE(g.locked());
        EXPECT_EQ(g.frame("gameMc.pinkAnim"), 10);
        g.must("click gameMc.pinkAnim.oc\nwait 800");
        EXPECT_EQ(g.held(), std::vector<int>{16});
    }
}

// ---------------------------------------------------------------- the lent tape and the windows

TEST(Game14Tape, LentToTheClothAndGivenBackInItsSlot) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom13", {21, 12, 2, 11}, {}), "zoom13");
    g.must("click " + kSlot + "2\nexpect view iner5");
    // Another window's item does nothing inside a window, and is not dragged.
    g.must("press " + kSlot + "4\nrelease " + kSlot + "4");
    EXPECT_EQ(g.view(), "iner5");
    EXPECT_TRUE(g.at(kSlot + "4")->visible);
    const auto records = g.records();
    g.must("drag " + kSlot + "1 gameMc.TAnim.f");
    EXPECT_TRUE(g.flag("i21_Hit"));
    EXPECT_FALSE(g.at(kSlot + "1")->visible);
    EXPECT_EQ(g.records(), records);  // lent: no record changes
    EXPECT_TRUE(g.locked());
    g.must("wait 5500");
    EXPECT_TRUE(g.locked());
    EXPECT_FALSE(g.flag("Clue_saw4"));
    g.must("wait 300");
    EXPECT_FALSE(g.locked());
    EXPECT_TRUE(g.at(kSlot + "1")->visible);
    EXPECT_EQ(g.held(), (std::vector<int>{21, 12, 2, 11}));
    EXPECT_EQ(g.frame("gameMc.TAnim"), 137);
    EXPECT_TRUE(g.flag("Clue_saw4"));
    // Again on the next visit: the animation starts over and hands the tape back again.
    g.must("click gameMc.closeBtn\nexpect view zoom13\nclick " + kSlot + "2\nexpect view iner5");
    EXPECT_EQ(g.frame("gameMc.TAnim"), 1);
    g.must("drag " + kSlot + "1 gameMc.TAnim.f\nwait 6000");
    EXPECT_EQ(g.held(), (std::vector<int>{21, 12, 2, 11}));
    EXPECT_TRUE(g.at(kSlot + "1")->visible);
}

TEST(Game14Tape, LeavingDuringTheAnimationKeepsTheTape) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom13", {21, 12}, {}), "zoom13");
    g.must("click " + kSlot + "2\nexpect view iner5\ndrag " + kSlot + "1 gameMc.TAnim.f\nwait 1000");
    g.must("reload\ncontinue\nwait 250");
    EXPECT_EQ(g.view(), "zoom13");
    EXPECT_EQ(g.held(), (std::vector<int>{21, 12}));
    EXPECT_TRUE(g.at(kSlot + "1")->visible);
    EXPECT_FALSE(g.flag("Clue_saw4"));
    EXPECT_FALSE(g.locked());
}

TEST(Game14Windows, TapeRollIsUsedUpOnceItsTapeIsTaken) {
    {  // Closing its window after the tape was taken removes the roll and compacts.
        Game g;
        ASSERT_EQ(g.continueAt("zoom12", {2, 11, 3}, {}), "zoom12");
        g.must("click " + kSlot + "2\nexpect view iner4\nclick gameMc.closeBtn\nexpect view zoom12");
        EXPECT_EQ(g.held(), (std::vector<int>{2, 11, 3}));
        g.must("click " + kSlot + "2\nclick gameMc.clip.mc\nwait 600\nclick gameMc.clip.oc\nwait 800");
        EXPECT_EQ(g.held(), (std::vector<int>{2, 11, 3, 21}));
        g.must("click gameMc.closeBtn");
        EXPECT_EQ(g.view(), "zoom12");
        EXPECT_EQ(g.held(), (std::vector<int>{2, 3, 21}));
        EXPECT_EQ(g.store().getList("inven4"), std::optional<List>(List{}));
    }
    {  // A stored game whose tape was taken starts without the roll.
        Game g;
        ASSERT_EQ(g.continueAt("zoom12", {11, 21}, {"scrtape_taken1"}), "zoom12");
        EXPECT_EQ(g.held(), std::vector<int>{21});
    }
}

TEST(Game14Windows, ClueWindowsSetTheirFlagsAndRecordNothing) {
    struct Case {
        int item;
        const char* window;
        const char* clue;  // null: none
    };
    const Case cases[] = {
        {1, "iner1", nullptr}, {6, "iner2", "Clue_saw2"}, {7, "iner3", nullptr}, {18, "iner6", "Clue_saw7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        Game g;
        ASSERT_EQ(g.continueAt("zoom9", {c.item}, {}), "zoom9");
        g.must("click " + kSlot + "1\nexpect view " + c.window);
        if (c.clue) {
            EXPECT_EQ(g.store().getBool(c.clue), std::optional<bool>(true));
        }
        EXPECT_EQ(g.store().getText("labelname"), std::optional<std::string>("zoom9"));
        g.must("click gameMc.closeBtn\nexpect view zoom9\nexpect visible " + kSlot + "1 true");
    }
}

// ---------------------------------------------------------------- clues

// The clued puzzles: where each clue stands and how a player gets it on the screen (a window
// from its item's slot, a close-up continued into and entered again from its room).
std::vector<gametest::CluedPuzzle> clued() {
    const framework::GameTables& tables = game14::tables();
    using game14::clueSymbol;
    using game14::dials;
    using gametest::firstSlotWindow;
    const std::string close = "click gameMc.closeBtn";
    const std::string tape = "\ndrag " + kSlot + "2 gameMc.TAnim.f\nwait 6000";
    using gametest::backAndIn;
    using gametest::inView;
    // clang-format off
    return {
        {"lamp lock", "zoom5", gametest::clueTextOf(tables, game14::kLampLockClue), "order_clikd2", {}, "", "", {"zoom5", {}, {}, inView("zoom5"), backAndIn("zoom5")}},
        {"dial 1", "iner1", gametest::clueTextOf(tables, clueSymbol(dials()[0])), "num1_Corrected", {}, "", "", {"zoom9", {1}, {"puzzle_solvd3"}, firstSlotWindow("iner1"), close}},
        {"dial 2", "iner2", gametest::clueTextOf(tables, clueSymbol(dials()[1])), "num2_Corrected", {}, "", "", {"zoom9", {6}, {}, firstSlotWindow("iner2"), close}},
        {"dial 3", "iner3", gametest::clueTextOf(tables, clueSymbol(dials()[2])), "num3_Corrected", {}, "", "", {"zoom9", {7}, {"puzzle_solvd4"}, firstSlotWindow("iner3"), close}},
        {"dial 3, second clip", "iner2", gametest::clueTextOf(tables, clueSymbol(dials()[3])), "num3_Corrected", {}, "", "", {"zoom9", {6}, {}, firstSlotWindow("iner2"), close}},
        {"dial 4", "iner5", gametest::clueTextOf(tables, clueSymbol(dials()[4])), "num4_Corrected", {}, "", "", {"zoom9", {12, 21}, {}, firstSlotWindow("iner5") + tape, close}},
        {"dial 5", "zoom18", gametest::clueTextOf(tables, clueSymbol(dials()[5])), "num5_Corrected", {}, "", "", {"zoom18", {}, {"i16_Hit"}, inView("zoom18"), backAndIn("zoom18")}},
        {"dial 6", "zoom15", gametest::clueTextOf(tables, clueSymbol(dials()[6])), "num6_Corrected", {}, "", "", {"zoom15", {}, {"num5_Corrected"}, inView("zoom15"), backAndIn("zoom15")}},
        {"dial 7", "iner6", gametest::clueTextOf(tables, clueSymbol(dials()[7])), "num7_Corrected", {}, "", "", {"zoom9", {18}, {}, firstSlotWindow("iner6"), close}},
    };
    // clang-format on
}

// Each clue is seen where it stands before its puzzle is solved in the walkthrough, and stays
// readable after its view closes and opens again.
TEST(Game14Clues, EachIsSeenBeforeItsPuzzleIsNeededAndReadableAgain) {
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<Game>(); }, clued());
}

// ---------------------------------------------------------------- views and routes

TEST(Game14Routes, BackTargetsPassingLocksAndRouteNames) {
    struct Case {
        const char* from;
        std::vector<std::string> flags;
        const char* shown;  // the view shown after continuing
        const char* click;
        const char* view;
    };
    const Case cases[] = {
        {"zoom22", {"i17_Hit", "door_opend"}, "zoom22", "downbtn", "main2"},
        {"zoom21", {"i17_Hit", "door_opend"}, "zoom22", "downbtn", "main2"},
        {"zoom25", {"i19_Hit"}, "zoom26", "downbtn", "main3"},
        {"zoom18", {}, "zoom18", "downbtn", "main1"},
        {"zoom23", {}, "zoom23", "downbtn", "main1"},
        {"zoom17", {}, "zoom17", "downbtn", "main2"},
        {"zoom4", {"i5_Hit"}, "zoom4", "KAnim.main2", "main2"},
        {"main1", {}, "main1", "door.zoom4", "zoom4"},
        {"main1", {"i5_Hit"}, "main1", "door.main2", "main2"},
        {"zoom9", {}, "zoom9", "bzoom3", "zoom9"},
        {"zoom9", {}, "zoom9", "bzoom27", "zoom27"},
        {"zoom9", {}, "zoom9", "bzoom32", "zoom32"},
        {"zoom9", {}, "zoom9", "iner2", "iner2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.click);
        Game g;
        ASSERT_EQ(g.continueAt(c.from, {}, c.flags), c.shown);
        const std::string path = std::string("gameMc.") + c.click;
        if (!g.at(path)) g.addHotspot(c.click);
        g.sound().clearHistory();
        g.must("click " + path);
        EXPECT_EQ(g.view(), c.view);
        EXPECT_EQ(g.sound().wasPlayed("arrowsnd"), std::string(c.view) != c.from);
    }
    // The closed door's twin offers no way into room 2.
    Game g;
    ASSERT_EQ(g.continueAt("main1", {}, {}), "main1");
    EXPECT_EQ(g.at("gameMc.door.main2"), nullptr);
}

// A key used on a lock that leads on, and the game left while the lock still opens: the key is
// spent, so Continue passes the lock to the view behind it with input free.
TEST(Game14Routes, LeavingWhileALockOpensContinuesBehindIt) {
    struct Case {
        const char* view;
        int item;
        const char* onto;
        const char* behind;
    };
    const Case cases[] = {
        {"zoom21", 17, "SAnim.f", "zoom22"},
        {"zoom25", 19, "KAnim.f", "zoom26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        Game g;
        ASSERT_EQ(g.continueAt(c.view, {6, c.item}, {}), c.view);
        g.must(std::string("drag ") + kSlot + "2 gameMc." + c.onto);
        ASSERT_TRUE(g.locked());
        EXPECT_EQ(g.view(), c.view);
        g.must("leave\nreload\ncontinue\nwait 2000");
        EXPECT_EQ(g.view(), c.behind);
        EXPECT_EQ(g.store().getText("labelname"), std::optional<std::string>(c.behind));
        EXPECT_EQ(g.held(), std::vector<int>{6});
        EXPECT_FALSE(g.locked());
    }
}

// ---------------------------------------------------------------- the compartment and the exit

TEST(Game14End, CompartmentOpensOnceAfterTheSymbolLock) {
    {
        Game g;
        ASSERT_EQ(g.continueAt("zoom21", {17}, {}), "zoom21");
        g.must("drag " + kSlot + "1 gameMc.SAnim.f");
        EXPECT_TRUE(g.locked());
        g.must("wait 500");
        EXPECT_EQ(g.view(), "zoom22");
        EXPECT_TRUE(g.locked());
        g.must("wait 500");
        EXPECT_FALSE(g.locked());
        EXPECT_TRUE(g.flag("door_opend"));
        EXPECT_EQ(g.frame("gameMc.compartment"), 10);
    }
    {  // Left while it opened: it plays again on the next showing.
        Game g;
        ASSERT_EQ(g.continueAt("zoom22", {}, {"i17_Hit"}), "zoom22");
        EXPECT_GT(g.frame("gameMc.compartment"), 1);
        EXPECT_FALSE(g.flag("door_opend"));
        g.must("wait 500\nclick gameMc.compartment.oc\nwait 800");
        EXPECT_EQ(g.held(), std::vector<int>{4});
    }
}

TEST(Game14End, LastKeyEndsTheGameWithInputOffThroughout) {
    Game g;
    Calls host;
    ASSERT_EQ(g.continueAt("zoom27", {20}, {"finkey_taken1"}, &host), "zoom27");
    g.must("drag " + kSlot + "1 gameMc.KAnim.f");
    int played = 0;
    for (int ms = 0; ms < 4000 && g.view() != "cong"; ms += 20) {
        EXPECT_TRUE(g.locked()) << ms << " ms";
        played = g.seconds();
        g.must("wait 20");
    }
    ASSERT_EQ(g.view(), "cong");
    EXPECT_FALSE(g.locked());
    EXPECT_TRUE(g.store().empty());
    EXPECT_EQ(g.at("gameMc.score")->text, std::to_string(framework::GameMc::score(played)));
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(14)"}));
}

TEST(Game14End, StoredDropOfTheLastKeyEndsAtOnce) {
    Game g;
    g.continueAt("zoom27", {}, {"i20_Hit"});
    EXPECT_EQ(g.view(), "zoom27");
    EXPECT_TRUE(g.locked());
    g.must("wait 500");
    EXPECT_EQ(g.view(), "cong");
    EXPECT_FALSE(g.locked());
    EXPECT_TRUE(g.store().empty());
}

// ---------------------------------------------------------------- layout

TEST(Game14Layout, DialsTurnFarEnoughAndNoLockIsBypassed) {
    framework::GameTables tables = game14::tables();
    Game g;
    platform::SymbolLibrary lib(g.runtime());
    framework::buildLibrary(lib, tables);

    for (const auto& d : game14::dials()) {
        const platform::Symbol* clip = lib.find(d.symbol);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frames, d.openFrame);
        for (const auto& p : clip->placements)
            if (p.name.size() > 1 && p.name[0] == 'N') {
                EXPECT_GE(lib.find(p.symbol)->frames, d.answer[std::stoi(p.name.substr(1)) - 1]) << d.symbol;
            }
    }
    // Room 2 opens only through the door, room 3 only from room 2, room 4 only from room 3; the
    // views behind the two locks have no hotspot at all.
    const platform::Symbol* game = lib.find("GameMc");
    ASSERT_NE(game, nullptr);
    auto holders = [&](const std::string& name) {
        std::set<std::string> h;
        for (const auto& [sym, s] : lib.all())
            for (const auto& p : s.placements)
                if (p.name == name) h.insert(sym == "GameMc" ? game->labels.at(p.first) : sym);
        return h;
    };
    EXPECT_EQ(holders("main2"), (std::set<std::string>{"g14.door", "g14.doorTwin"}));
    EXPECT_EQ(holders("bmain2"), (std::set<std::string>{"main3"}));
    EXPECT_EQ(holders("main3"), (std::set<std::string>{"main2", "main4"}));
    EXPECT_EQ(holders("main4"), (std::set<std::string>{"main3"}));
    for (const char* hidden : {"zoom22", "zoom26", "main", "bzoom27", "bzoom9", "bzoom32"})
        EXPECT_TRUE(holders(hidden).empty()) << hidden;
    // Every other close-up has a hotspot somewhere.
    for (int k = 1; k <= 33; ++k)
        if (k != 22 && k != 26) {
            EXPECT_FALSE(holders("zoom" + std::to_string(k)).empty()) << "zoom" << k;
        }
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game14Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "main2",   // behind the door of zoom4, opened by item 5
        "zoom8",   // in main2, behind the door of zoom4
        "zoom9",   // in main2, behind the door of zoom4
        "zoom10",  // in main2, behind the door of zoom4
        "zoom11",  // in main2, behind the door of zoom4
        "zoom12",  // in main2, behind the door of zoom4
        "zoom13",  // in main2, behind the door of zoom4
        "zoom17",  // in main2, behind the door of zoom4
        "zoom27",  // in main2, behind the door of zoom4
        "zoom28",  // in main2, behind the door of zoom4
        "zoom29",  // in main2, behind the door of zoom4
        "zoom31",  // in main2, behind the door of zoom4
        "zoom22",  // behind the symbol lock of zoom21, opened by item 17
        "zoom26",  // behind the cupboard lock of zoom25, opened by item 19
        "iner1",   // window of item 1: opens only from its slot
        "iner2",   // window of item 6: opens only from its slot
        "iner3",   // window of item 7: opens only from its slot
        "iner4",   // window of item 11: opens only from its slot
        "iner5",   // window of item 12: opens only from its slot
        "iner6",   // window of item 18: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}

// ---------------------------------------------------------------- what the player sees

// A drop place says what it shows, a target what it is; an item lying in a room is named as the
// item; the lamps of the twelve-button lock read off or on.
TEST(Game14Screen, DropPlacesPropsAndLampsSayWhatTheyAre) {
    using platform::Kind;
    gametest::expectShownClips<Game>({
        {"zoom4", {}, "KAnim", Kind::Door, "Door to the workshop"},
        {"zoom4", {}, "f", Kind::Place, "Keyhole of the workshop door"},
        {"zoom21", {}, "f", Kind::Place, "Hollow in the lock"},
        {"zoom27", {}, "KAnim", Kind::Door, "Exit door"},
        {"zoom12", {}, "i1", Kind::Place, "Slot"},
        {"zoom17", {}, "i3", Kind::Place, "Slot 3"},
        {"zoom23", {}, "i2", Kind::Place, "Slot"},
        {"main1", {}, "prop6", Kind::Decor, "Scale"},
        {"zoom6", {}, "L1", Kind::Switch, "Lamp"},
    });
}

// A lamp reads "on" once the entry has grown to its length, and every lamp goes off again at a
// wrong press.
TEST(Game14Screen, TheLampsShowHowFarTheEntryHasGrown) {
    Game g;
    g.resume("zoom6", {}, {"order_saw2"});
    if (::testing::Test::HasFatalFailure()) return;
    auto lamps = [&] {
        std::string s;
        for (const auto& [clip, shown] : gametest::onScreen(g))
            if (shown.kind == platform::Kind::Switch) s += clip->name() + "=" + shown.text + " ";
        return s;
    };
    EXPECT_EQ(lamps(), "L1=off L2=off L3=off L4=off ");
    g.must(presses({1, 2, 3}));
    EXPECT_EQ(lamps(), "L1=on L2=on L3=off L4=off ");
    g.must(presses({9}));
    EXPECT_EQ(lamps(), "L1=off L2=off L3=off L4=off ");
}
