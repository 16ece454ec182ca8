/*
 * Drives a whole game through the fixture's World: real tables are loaded, then clicks, drags and
 * a hand-advanced clock move the game while the tests read views, slots, flags, the store, the
 * sound history and the launcher's calls. No real time passes, so a delay is checked by stopping
 * just short of it and then stepping over it. The store outlives a second load on the same World,
 * and that is how leaving and coming back is played. Histories that gather over time, such as
 * sounds and launcher calls, are cleared just before the step under test. The later tests run
 * tables of checks for navigation, layout and module creation.
 */
#include <gtest/gtest.h>

#include <limits>

#include "fixture.hpp"

using namespace fixture;
using platform::List;

namespace {

// One long session in which each block starts from the state the block above left, so the steps
// cannot be reordered. The slot numbers, the elapsed seconds and the current view all carry over
// from one block to the next.
TEST(Shell, PlaysThroughNewGameZoomPickupDropWindowContinuePauseAndEnd) {
    World w;
    w.load(tables());
    // ASSERT rather than EXPECT, because the rest of the session means nothing if the title did
    // not come up.
    ASSERT_EQ(w.view(), "start");
    EXPECT_FALSE(w.at("continuebtn")->visible);
    EXPECT_EQ(w.launcher.calls, std::vector<std::string>{"responseFun"});

    // New game -> instructions -> set-up after 500 ms -> main1 5 ms later, "0:0".
    w.click("playbtn");
    EXPECT_EQ(w.view(), "inst");
    w.click("backbtn");
    w.click("backbtn");  // a second press changes nothing
    // 499 ms and then 1 ms pin the delay to 500 exactly: a shorter one would fail the check
    // between them, a longer one the check after them.
    w.rt.advance(499);
    EXPECT_EQ(w.view(), "inst");
    w.rt.advance(1);
    EXPECT_EQ(w.view(), "game");
    w.rt.advance(5);
    EXPECT_EQ(w.view(), "main1");
    EXPECT_EQ(w.at("timeText")->text, "0:0");
    EXPECT_EQ(w.store().getText("labelname"), "main1");
    EXPECT_EQ(w.store().getText("saved"), "saved");
    EXPECT_EQ(w.data().currentlabel, "main1");
    // The cast is unchecked, so the fixture's clip "hooked" has to stay a Hooked. A count of 1
    // also shows that the second press of backbtn did not enter main1 twice.
    EXPECT_EQ(static_cast<Hooked*>(w.at("hooked"))->calls, 1);
    EXPECT_TRUE(w.data().bgsoundon && w.data().effctsound);
    EXPECT_TRUE(w.sound.wasPlayed("soundBg"));

    // Zoom and back: recorded with its back target, navigation sound.
    w.sound.clearHistory();
    // The history was emptied first because entering main1 has already played sounds; what is
    // found below comes from this click.
    ASSERT_TRUE(w.click("zoom1"));
    EXPECT_EQ(w.view(), "zoom1");
    EXPECT_EQ(w.g().backFrame, "main1");
    EXPECT_EQ(w.store().getText("labelname"), "zoom1");
    EXPECT_TRUE(w.sound.wasPlayed("button"));
    // zoom2 is reached from inside zoom1, so the two downbtn presses further down climb back one
    // level at a time: zoom2, zoom1, main1.
    w.click("zoom2");
    EXPECT_TRUE(w.data().flag("clue1"));
    EXPECT_EQ(w.store().getBool("clue1"), true);
    w.click("downbtn");
    EXPECT_EQ(w.view(), "zoom1");
    w.click("downbtn");
    EXPECT_EQ(w.view(), "main1");

    // Pickup: slot 1, its record, flag and "saved"; locked until 700 ms.
    w.click("pk1");
    EXPECT_TRUE(w.data().locked());
    // The item is in its slot by 500 ms although input stays locked until 700. The waits add up as
    // 500 + 199 + 1, so the lock is seen closed at 699 and open at 700.
    w.rt.advance(500);
    EXPECT_EQ(w.slotItem(1), 1);
    EXPECT_EQ(w.store().getList("inven1"), (List{true, true, int32_t{1}, std::string("i1")}));
    EXPECT_EQ(w.store().getBool("key_taken"), true);
    w.rt.advance(199);
    EXPECT_TRUE(w.data().locked());
    w.rt.advance(1);
    EXPECT_FALSE(w.data().locked());
    // A second source of the same item gives nothing.
    w.pick("pk5");
    // The item came in through pk1, so pk5 must leave slot 2 at 0 instead of adding a duplicate.
    EXPECT_EQ(w.slotItem(2), 0);

    // Drop the key on A in zoom1: used, flag set, A plays from 2, slot home and hidden.
    w.click("zoom1");
    Clip* slot1 = w.at("mcContent.mcContainer.i1");
    // Read before the drag, because dragging moves this same clip; afterwards it has to stand at
    // these coordinates again, even though it is hidden.
    const double homeX = slot1->x, homeY = slot1->y;
    ASSERT_TRUE(w.drag(1, "A"));
    EXPECT_TRUE(w.data().flag("door_Hit"));
    EXPECT_EQ(w.store().getBool("door_Hit"), true);
    EXPECT_TRUE(w.at("A")->isPlaying());
    EXPECT_EQ(w.at("A")->currentFrame(), 2);
    EXPECT_FALSE(w.g().placed(1));
    EXPECT_FALSE(slot1->visible);
    EXPECT_EQ(slot1->x, homeX);
    EXPECT_EQ(slot1->y, homeY);
    // A used slot compares equal to an empty list, so its old item cannot come back on the next
    // load.
    EXPECT_EQ(w.store().getList("inven1"), List{});

    // Inner window: the box opens iner1, the coin inside is taken, closing removes the box.
    w.click("downbtn");
    w.pick("pk2");
    // The key's slot was freed by the drop, so the box lands in slot 1 and not in slot 2. The
    // click on i1 that follows depends on this.
    ASSERT_EQ(w.slotItem(1), 2);
    w.click("mcContent.mcContainer.i1");
    EXPECT_EQ(w.view(), "iner1");
    EXPECT_EQ(w.g().lastFrame, "main1");
    EXPECT_EQ(w.g().lastobj, "i1");
    EXPECT_FALSE(w.at("mcContent.mcContainer.i1")->visible);
    w.pick("pk3");
    // The opened box is hidden but still occupies slot 1, so the coin goes to slot 2.
    EXPECT_EQ(w.slotItem(2), 3);
    w.click("closeBtn");
    EXPECT_EQ(w.view(), "main1");
    // Closing the window removes the box and the slots close up: the coin moves from slot 2 to
    // slot 1 and slot 2 becomes empty. The stored records have to move with it, as the two list
    // checks below show.
    EXPECT_EQ(w.slotItem(1), 3);
    EXPECT_EQ(w.slotItem(2), 0);
    EXPECT_TRUE(w.at("mcContent.mcContainer.i1")->visible);
    EXPECT_EQ(w.store().getList("inven1"), (List{true, true, int32_t{3}, std::string("i3")}));
    EXPECT_EQ(w.store().getList("inven2"), List{});

    // Leave at zoom1 after some seconds and load again: Continue restores everything.
    w.click("zoom1");
    // Runs the clock for what is missing to 65 counted seconds. With 5 already counted, for
    // example, it advances 60000 ms. The exact count is then kept in a variable, and the checks
    // after the reload are relative to it.
    w.rt.advance(65000 - w.data().timeCount * 1000.0);
    const int seconds = w.data().timeCount;
    EXPECT_GE(seconds, 65);
    w.load(tables());
    ASSERT_EQ(w.view(), "start");
    EXPECT_TRUE(w.at("continuebtn")->visible);
    EXPECT_EQ(w.data().currentlabel, "zoom1");
    EXPECT_EQ(w.data().timeCount, seconds);
    EXPECT_TRUE(w.data().flag("door_Hit"));
    w.click("continuebtn");
    // The second press would start a second timer if the button acted twice. The count after one
    // more second shows whether it did: one timer gives seconds + 1, two would give more.
    w.click("continuebtn");
    w.rt.advance(205);
    EXPECT_EQ(w.view(), "zoom1");
    EXPECT_EQ(w.slotItem(1), 3);
    EXPECT_EQ(w.at("A")->currentFrame(), 1);  // the fixture's target has no restore of its own
    // "0:0" is the text of a new game, so a continued game must already show its restored time
    // here.
    EXPECT_NE(w.at("timeText")->text, "0:0");
    w.rt.advance(1000);
    EXPECT_EQ(w.data().timeCount, seconds + 1);  // one timer only
    EXPECT_EQ(w.at("timeText")->text, GameMc::timeText(seconds + 1));

    // Pause: 30 s add nothing, music stopped; resume restarts it.
    w.click("pausebut");
    EXPECT_TRUE(w.g().pausevar);
    EXPECT_EQ(w.at("pauseMc")->currentFrame(), 2);
    // Thirty seconds would add about thirty ticks if the timer were still running. After the
    // resume a single second adds exactly one, so the paused time is not made up later either.
    w.rt.advance(30000);
    EXPECT_EQ(w.data().timeCount, seconds + 1);
    w.sound.clearHistory();
    w.click("pauseMc.MC");
    EXPECT_FALSE(w.g().pausevar);
    EXPECT_TRUE(w.sound.wasPlayed("soundBg"));
    w.rt.advance(1000);
    EXPECT_EQ(w.data().timeCount, seconds + 2);

    // Exit: end view with the score, store empty, rating check before the completion mark.
    w.click("downbtn");
    // The session is still in zoom1, while the exit is reached through main2, so it takes downbtn
    // and then main2 to get there.
    w.click("main2");
    w.launcher.calls.clear();
    // Taken before the click, so the score on the end view is compared with the time at which the
    // player left.
    const int at = w.data().timeCount;
    w.click("exit");
    EXPECT_EQ(w.view(), "cong");
    EXPECT_EQ(w.at("score")->text, std::to_string(GameMc::score(at)));
    EXPECT_TRUE(w.store().empty());
    EXPECT_EQ(w.launcher.calls, (std::vector<std::string>{"checkRFun", "shared_object(1)"}));
    w.click("MainMeneumc");
    EXPECT_EQ(w.launcher.calls.back(), "MainMenu");
    w.click("playagnbtn");
    EXPECT_EQ(w.view(), "start");
    // The end emptied the store, so the title has nothing to continue.
    EXPECT_FALSE(w.at("continuebtn")->visible);
}

// The score for 128 seconds is 1000 + 1000000 / 128 = 8812.5, expected as 8813. Game number 7 is
// used so that shared_object(7) shows the mark carries the game's own number and not a fixed 1.
TEST(Shell, ExitAfter128SecondsScores8813AndTellsTheLauncherInOrder) {
    World w;
    w.load(tables(Family::A, 7));
    w.newGame();
    w.rt.advance(65000);
    EXPECT_EQ(w.at("timeText")->text, "01:05");
    // 65 s and 63 s make the 128 counted seconds; the ASSERT stops the test if the score would be
    // worked out from another time.
    w.rt.advance(63000);
    ASSERT_EQ(w.data().timeCount, 128);
    w.click("main2");
    w.launcher.calls.clear();
    w.click("exit");
    EXPECT_EQ(w.at("score")->text, "8813");
    EXPECT_TRUE(w.store().empty());
    EXPECT_EQ(w.launcher.calls, (std::vector<std::string>{"checkRFun", "shared_object(7)"}));
    // Input must be free on the end view, or its buttons could not be pressed.
    EXPECT_FALSE(w.data().locked());
    w.load(tables(Family::A, 7));
    EXPECT_FALSE(w.at("continuebtn")->visible);
}

// Each row puts one hotspot into main1, clicks it and names the view that must follow. A row
// expecting "main1" means the hotspot has no route in that family, so the click leaves the view
// alone.
TEST(Router, FamilyRouteListsInTheirOrder) {
    // Tweaks as games write them: a conditional route first, and a family route dropped.
    const FamilyTweaks cabinet{
        .routesFirst = {{"bzoom3", "zoom4", [](GameMc& g) { return g.flag("i2_Hit"); }, "zoom3"}}};
    // routesWithout takes bzoom1 out of the family's own list, which is why game 14 stays in main1
    // where game 2 goes to zoom1.
    const FamilyTweaks noZoom1{.routesFirst = {{"bmain2", "main2", {}, {}}}, .routesWithout = {"bzoom1"}};
    struct Case {
        Family family;
        int game;
        const char* hotspot;
        bool i2Hit;
        const char* view;
        FamilyTweaks tweaks = {};
    } cases[] = {
        {Family::A, 1, "main2B", false, "main2"},
        {Family::A, 1, "bmain5", false, "main1"},
        {Family::A, 1, "iner2", false, "main1"},
        {Family::A, 1, "clstn", false, "main1"},
        {Family::APrime, 15, "main2A", false, "main2"},
        {Family::B, 2, "bzoom1", false, "zoom1", cabinet},
        {Family::B, 14, "bzoom1", false, "main1", noZoom1},
        {Family::B, 2, "bzoom3", false, "zoom3", cabinet},
        {Family::B, 6, "bzoom3", true, "zoom4", cabinet},
        {Family::B, 11, "bzoom3", true, "main1"},
        {Family::B, 2, "iner2", false, "iner2", cabinet},
        {Family::C, 10, "main2", false, "main2"},
        {Family::C, 10, "main2B", false, "main1"},
    };
    // A fresh World for each row keeps flags and stored keys of one row out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hotspot) + " in game " + std::to_string(c.game));
        GameTables s = tables(c.family, c.game);
        s.tweaks = c.tweaks;
        s.flags.push_back("i2_Hit");
        // These three views are added so that the rows have somewhere to go; without them a
        // missing route and a missing view would look alike.
        s.views.push_back({"zoom3", 9, Records::Default, "main1", {}, {}, {}, {}});
        s.views.push_back({"zoom4", 10, Records::Default, "main1", {}, {}, {}, {}});
        s.views.push_back({"iner2", 11, Records::Default, "", {}, {}, {}, {}});
        s.layout.push_back({c.hotspot, "HandCursorMc", {200, 300, 60, 60}, {"main1"}, false});
        World w;
        w.load(std::move(s));
        w.newGame();
        // Chooses the branch of the conditional route: with the flag set, bzoom3 leads to zoom4,
        // and without it to the fallback zoom3. Game 11 has the flag but not the tweak, so it
        // stays in main1.
        if (c.i2Hit) w.data().setFlag("i2_Hit", true);
        w.sound.clearHistory();
        ASSERT_TRUE(w.click(c.hotspot));
        EXPECT_EQ(w.view(), c.view);
        // Compares two truths: the history is empty exactly when the view did not change. A click
        // without a route must not play the navigation sound.
        EXPECT_EQ(w.sound.history().empty(), std::string(c.view) == "main1");
        // An inner window opened from a hotspot has no slot behind it, so lastobj is empty,
        // whereas opening it from the box sets "i1". lastFrame is what closeBtn returns to.
        if (std::string(c.view) == "iner2") {
            EXPECT_EQ(w.g().lastFrame, "main1");
            EXPECT_EQ(w.g().lastobj, "");
            w.click("closeBtn");
            EXPECT_EQ(w.view(), "main1");
        }
    }
}

// The expected scores follow 1000 + 1000000 / seconds, rounded: 3600 gives 1277.8, so 1278, and 3
// gives 334333. Zero scores the same as one second, which avoids a division by zero. Minutes are
// padded to two digits but not cut or split into hours, so 6000 seconds read "100:00".
TEST(Shell, ScoreAndTimeText) {
    struct Case {
        int seconds;
        int score;
    } cases[] = {{0, 1001000}, {1, 1001000}, {128, 8813}, {3600, 1278}, {3, 334333}};
    for (const auto& c : cases) EXPECT_EQ(GameMc::score(c.seconds), c.score) << c.seconds;
    struct Text {
        int seconds;
        const char* text;
    } texts[] = {{5, "00:05"}, {60, "01:00"}, {65, "01:05"}, {599, "09:59"}, {6000, "100:00"}};
    for (const auto& t : texts) EXPECT_EQ(GameMc::timeText(t.seconds), t.text);
}

// One row for each family tested. The "saved" marker decides whether Continue is offered, and the
// families write it at different moments: on entering main1, on a timer tick, on both or on
// neither.
TEST(Shell, FamiliesDifferInDelaysSoundsAndRecording) {
    struct Case {
        Family family;
        int game;
        double instDelay;
        const char* nav;
        bool main1Saved;    // "saved" after entering main1 only
        bool savedByTimer;  // "saved" after one counted tick in main2
    } cases[] = {
        {Family::A, 1, 500, "button", true, true},
        {Family::APrime, 15, 200, "arrowsnd", false, true},
        {Family::B, 2, 200, "arrowsnd", false, false},
        {Family::C, 10, 0, "arrowsnd", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        World w;
        w.load(tables(c.family, c.game));
        w.click("playbtn");
        w.click("backbtn");
        // Family C has no delay, so there is no moment just before it to check.
        if (c.instDelay > 0) {
            w.rt.advance(c.instDelay - 1);
            EXPECT_EQ(w.view(), "inst");
        }
        // The 6 ms are the last one of the delay plus the 5 ms until main1. For family A that is
        // 499 + 6 = 505.
        w.rt.advance(6);
        EXPECT_EQ(w.view(), "main1");
        EXPECT_EQ(w.store().getText("saved").has_value(), c.main1Saved);
        w.load(tables(c.family, c.game));  // left after main1 only: Continue offered or not
        EXPECT_EQ(w.at("continuebtn")->visible, c.main1Saved);
        w.newGame();
        w.sound.clearHistory();
        w.click("main2");
        EXPECT_TRUE(w.sound.wasPlayed(c.nav));
        // Removing the marker first means that if it is there after the next second, the timer
        // wrote it.
        w.store().remove("saved");
        w.rt.advance(1000);
        EXPECT_EQ(w.store().getText("saved").has_value(), c.savedByTimer);
        // The play time is stored in all four rows, including those where the tick writes no
        // marker.
        EXPECT_EQ(w.store().getInt("timeCount"), 1);
    }
}

// A store can hold flags and times without the "saved" marker. Such leftovers must not offer
// Continue, and a new game has to wipe them so that door_Hit does not start out set.
TEST(Shell, NewGameClearsAnyStoredKeyAndTwoGamesNeverShareAStore) {
    World w;
    w.load(tables(Family::B, 2));
    w.newGame();
    w.click("main2");
    w.rt.advance(3000);
    w.g().setFlag("door_Hit");
    EXPECT_FALSE(w.store().getText("saved"));  // family B rooms write no marker
    w.load(tables(Family::B, 2));
    EXPECT_FALSE(w.at("continuebtn")->visible);
    w.click("playbtn");
    EXPECT_FALSE(w.store().getBool("door_Hit"));
    // Comparing the full key list catches leftovers of any name; "langvar" is what the new game
    // itself writes after clearing.
    EXPECT_EQ(w.store().keys(), std::vector<std::string>{"langvar"});

    // Game 3 and game 1 both name their store "abcd".
    World a;
    a.load(tables(Family::A, 1));
    a.newGame();
    a.g().setFlag("door_Hit");
    // A store is found by game number and name together, so opening "abcd" for game 3 sees nothing
    // of what game 1 wrote under that name.
    auto other = a.stores.open("3", "abcd");
    EXPECT_TRUE(other.empty());
    a.load(tables(Family::A, 3));
    EXPECT_FALSE(a.at("continuebtn")->visible);
    EXPECT_FALSE(a.data().flag("door_Hit"));
}

// The stored label is outside data: it may name a view that does not exist, one that is not a
// place to resume, or not be text at all. In each of these rows Continue falls back to main1
// instead of failing.
TEST(Shell, ContinueValidatesTheStoredLabel) {
    struct Case {
        platform::Value label;
        const char* view;
    } cases[] = {
        {std::string("zoom1"), "zoom1"}, {std::string("zoom9"), "main1"},  // unknown
        {std::string("iner1"), "main1"},                                   // no recording view
        {std::string("cong"), "main1"},  {int32_t{4}, "main1"},            // malformed
    };
    for (const auto& c : cases) {
        World w;
        w.load(tables());
        auto st = w.store();
        st.set("saved", std::string("saved"));
        st.set("labelname", c.label);
        st.set("timeCount", int32_t{-5});
        // Stored values are read at load, so what was just written takes effect only through this
        // second load. The negative time written with it reads as 0.
        w.load(tables());
        EXPECT_EQ(w.data().timeCount, 0);
        w.click("continuebtn");
        w.rt.advance(205);
        EXPECT_EQ(w.view(), c.view) << platform::describeValue(c.label);
    }
}

// Two pauses meet here: the launcher's, through setPausevar and soundreset, and the player's own
// overlay. The launcher's Continue ends the pause unless the overlay is open, and then the game
// stays paused and silent.
TEST(Shell, LauncherPauseAndContinueWithAndWithoutTheOverlay) {
    World w;
    w.load(tables());
    // On the title: nothing plays after the launcher's Continue.
    w.root->setPausevar(true);
    w.sound.clearHistory();
    w.root->soundreset();
    EXPECT_FALSE(w.g().pausevar);
    EXPECT_TRUE(w.sound.history().empty());
    w.newGame();
    struct Case {
        bool overlay;
        bool pausedAfter;
        bool music;
    } cases[] = {{false, false, true}, {true, true, false}};
    // The order of the rows matters: the second leaves the overlay open, and the click after the
    // loop closes it.
    for (const auto& c : cases) {
        if (c.overlay) w.click("pausebut");
        w.root->setPausevar(true);
        const int t = w.data().timeCount;
        w.rt.advance(3000);
        EXPECT_EQ(w.data().timeCount, t);
        w.sound.clearHistory();
        w.root->soundreset();
        EXPECT_EQ(w.g().pausevar, c.pausedAfter);
        EXPECT_EQ(w.sound.wasPlayed("soundBg"), c.music);
    }
    w.click("pauseMc.MC");
    EXPECT_FALSE(w.g().pausevar);
}

TEST(Shell, MenuConfirmAndFurnitureReachTheLauncher) {
    World w;
    w.load(tables(Family::A, 7));
    w.newGame();
    w.click("menuMc.MainMeneumc");
    w.click("menuMc.noBtn");
    // Answering no puts the menu back on its first frame, so it can be opened again further down.
    EXPECT_EQ(w.at("menuMc")->currentFrame(), 1);
    w.click("hintMc.mcc");
    w.click("hintMc.videobtn");
    w.click("rateBtn");
    w.click("menuMc.MainMeneumc");
    // The hint, video and rating buttons may have called the launcher already. Cleared here, the
    // list shows that yes sends "MainMenu" and nothing else, in particular no completion mark.
    w.launcher.calls.clear();
    const int before = w.data().timeCount;
    w.click("menuMc.yesBtn");
    EXPECT_EQ(w.launcher.calls, std::vector<std::string>{"MainMenu"});
    w.rt.advance(3000);
    EXPECT_EQ(w.data().timeCount, before);  // removel stopped the timer
    // Leaving through the menu keeps the saved game, unlike the exit, which empties the store.
    EXPECT_TRUE(w.store().getText("saved"));

    // Alone: every launcher call is a no-op, the game still plays.
    World alone;
    // The false loads the game without a launcher. The same buttons are then pressed through to
    // the end view to show that none of them depends on one.
    alone.load(tables(Family::A, 7), false);
    alone.newGame();
    alone.click("rateBtn");
    alone.click("hintMc.mcc");
    alone.click("hintMc.videobtn");
    alone.click("main2");
    alone.click("exit");
    EXPECT_EQ(alone.view(), "cong");
    alone.click("MainMeneumc");
    EXPECT_TRUE(alone.launcher.calls.empty());
}

// The hint panel goes from frame 1 to 3, on to 4 and back to 1. Opening it a second time must give
// 3 again and not the frame it was left on.
TEST(Shell, HintPanelFramesAndLinkButtons) {
    World w;
    GameTables s = tables();
    s.furniture.links = {{"more1", false, "more1", {450, 400, 60, 30}, {"main1"}},
                         {"social", true, "social", {520, 400, 60, 30}, {"main1"}}};
    w.load(std::move(s));
    w.newGame();
    w.click("hintMc.mcc");
    EXPECT_EQ(w.at("hintMc")->currentFrame(), 3);
    w.click("hintMc.txtBtn");
    EXPECT_EQ(w.at("hintMc")->currentFrame(), 4);
    w.click("hintMc.buttonMc1");
    EXPECT_EQ(w.at("hintMc")->currentFrame(), 1);
    w.click("hintMc.mcc");
    EXPECT_EQ(w.at("hintMc")->currentFrame(), 3);
    w.click("more1");
    w.click("social");  // no address in the settings: nothing opens
    EXPECT_EQ(w.browser.opened, std::vector<std::string>{"https://example.org/more"});
}

TEST(Shell, VolumeSliderMovesInSteps) {
    World w;
    w.load(tables(Family::B, 2));
    w.newGame();
    w.click("btnMute");
    ASSERT_TRUE(w.at("soundmc")->visible);
    Clip* knob = w.at("soundmc.volumeslider.mc");
    auto p = World::centre(*knob);
    w.rt.pointerDown(p.x, p.y);
    // 100.4 is deliberately not a round distance: the volume must still come out as exactly 0.5,
    // so the value is snapped to a step and does not follow the pointer continuously.
    w.rt.pointerMove(p.x - 100.4, p.y);
    // One frame is run after each pointer move, before the volume is read.
    w.rt.advanceFrames(1);
    EXPECT_DOUBLE_EQ(w.data().volumse, 0.5);
    w.rt.pointerMove(p.x - 400, p.y);  // clamped to the track
    w.rt.advanceFrames(1);
    EXPECT_DOUBLE_EQ(w.data().volumse, 0);
    w.rt.pointerUp(p.x - 400, p.y);
    // Family B effects ignore the slider.
    w.sound.clearHistory();
    w.g().playsound("click");
    ASSERT_EQ(w.sound.history().size(), 1u);
    // The slider stands at 0 at this point, yet the effect is played at full volume; effects are
    // silenced by their own button below.
    EXPECT_EQ(w.sound.history()[0].volume, 1);
    w.click("soundmc.effectsoundBtn");
    w.sound.clearHistory();
    w.g().playsound("click");
    EXPECT_TRUE(w.sound.history().empty());
    w.click("soundmc._closeBtn");
    EXPECT_FALSE(w.at("soundmc")->visible);
}

TEST(Shell, InputLockIsOneStateAndBlocksHotspots) {
    World w;
    w.load(tables());
    w.newGame();
    // Locked twice and unlocked once: a counter would still be at 1 and block zoom1. Since the
    // lock is a single state, one enabletrue opens it however many calls closed it.
    w.data().enablefalse();
    w.data().enablefalse();
    w.click("zoom1");
    EXPECT_EQ(w.view(), "main1");
    w.data().enabletrue();
    EXPECT_FALSE(w.data().locked());
    w.click("zoom1");
    EXPECT_EQ(w.view(), "zoom1");
}

// The untouched fixture must give an empty report. The second half then breaks a copy of the
// tables in several places and expects one message per fault, nine in all.
TEST(Layout, FixturePassesAndBrokenTablesAreReported) {
    World w;
    w.load(tables());
    EXPECT_EQ(checkLayout(w.root->tables(), w.root->library()), std::vector<std::string>{});

    GameTables bad = tables();
    bad.drops[0].hit = "A.nothere";
    bad.views[2].back = "main9";
    // This row causes two messages: no route knows zoom7, and its rectangle at 0, 0 lies outside
    // the play area.
    bad.layout.push_back({"zoom7", "HandCursorMc", {0, 0, 10, 10}, {"main2"}, false});
    bad.layout.push_back({"downbtn", "fw.button", {10, 400, 170, 34}, {"main1"}, false});
    bad.windows[0].tags.push_back("i99");
    // The three look rows fail in different ways: the first names a view, the second a library
    // clip, and the third no place at all, so that one is searched for in all views.
    bad.presentation.clips.push_back({.clip = "gone", .view = "zoom1", .caption = "Gone"});
    bad.presentation.clips.push_back({.clip = "gone", .in = "fw.button", .caption = "Gone"});
    bad.presentation.clips.push_back({.clip = "nowhere", .caption = "Nowhere"});
    World b;
    // Tables with such faults still load; checkLayout reports on them separately, and nothing is
    // refused here.
    b.load(bad);
    auto problems = checkLayout(b.root->tables(), b.root->library());
    const char* expected[] = {"\"A.nothere\" is not placed in view \"zoom1\"",
                              "unknown view \"main9\"",
                              "hotspot \"zoom7\"",
                              "unknown item tag \"i99\"",
                              "\"zoom7\" in view \"main2\" at {0, 0, 10, 10} is outside the play area",
                              "\"downbtn\" in view \"main1\" is not where the back button stands",
                              "look row \"gone\": \"gone\" is not placed in view \"zoom1\"",
                              "look row \"gone\": \"gone\" is not placed in \"fw.button\"",
                              "look row \"nowhere\": \"nowhere\" is placed in no view"};
    // The count is checked as well as the texts, so an extra, unexpected message also fails the
    // test. Matching by substring leaves the order and the rest of the wording free.
    ASSERT_EQ(problems.size(), std::size(expected));
    for (const char* e : expected) {
        bool found = false;
        for (const auto& p : problems) found = found || p.find(e) != std::string::npos;
        EXPECT_TRUE(found) << e;
    }
}

// Creation answers with a null pointer instead of a half-built module, so a caller has to test the
// result.
TEST(Module, BadTablesGiveNoModule) {
    platform::VirtualClock clock;
    platform::Sound sound;
    platform::StoreManager stores{""};
    platform::Services services;
    platform::Runtime rt{clock, sound, stores, services};
    EXPECT_EQ(createGameModule(nullptr, tables()), nullptr);
    GameTables s = tables();
    s.storeName.clear();
    EXPECT_EQ(createGameModule(&rt, s), nullptr);
    // Starts again from good tables, so the shell numbers, where 5 is followed by 4, are the one
    // thing wrong in the last attempt.
    s = tables();
    s.shell = {1, 5, 4, 20};
    EXPECT_EQ(createGameModule(&rt, s), nullptr);
}

}  // namespace

namespace {

TEST(Shell, GameClipPickupsZoomGuardAndNewGameOfGames13And16) {
    GameTables s = tables(Family::CPrime, 13);
    s.views[0].pickups = {{4, "gem_taken"}};
    s.layout.push_back({"pt4", "t.target", {200, 300, 50, 50}, {"main1"}, false});
    // The guard returns true to let the player through. It refuses just zoom1, and that only while
    // "spare" is unset.
    s.zoomGuard = [](GameMc& g, const std::string& name) { return name != "zoom1" || g.flag("spare"); };
    World w;
    w.load(s);
    auto st = w.store();
    // A flag without the "saved" marker stands for a leftover store, which a new game has to clear
    // all the same.
    st.set("door_Hit", true);
    w.click("playbtn");
    EXPECT_TRUE(w.store().empty());  // cleared without "saved", no "langvar" written
    w.click("backbtn");
    EXPECT_EQ(w.view(), "game");  // family C: at once
    w.rt.advance(5);
    ASSERT_EQ(w.view(), "main1");
    w.click("pt4");
    // The clip disappears at the click, before its item is checked in the slot after the 700 ms
    // wait.
    EXPECT_FALSE(w.at("pt4")->visible);
    w.rt.advance(700);
    EXPECT_EQ(w.slotItem(1), 4);
    EXPECT_TRUE(w.data().flag("gem_taken"));
    w.click("zoom1");
    EXPECT_EQ(w.view(), "main1");  // the guard holds it back
    w.data().setFlag("spare", true);
    w.click("zoom1");
    EXPECT_EQ(w.view(), "zoom1");
    w.click("downbtn");
    EXPECT_FALSE(w.at("pt4")->visible);  // taken: hidden on every later visit
}

}  // namespace

namespace {

// A stored play time outside a sane range reads as absent; the clock then runs on from 0.
TEST(Shell, ContinueValidatesTheStoredPlayTime) {
    struct Case {
        int32_t stored;
        int32_t read;
    } cases[] = {
        {125, 125},
        {kMaxPlaySeconds, kMaxPlaySeconds},
        {-5, 0},
        {kMaxPlaySeconds + 1, 0},
        {std::numeric_limits<int32_t>::max(), 0},
        {std::numeric_limits<int32_t>::min(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        World w;
        w.load(tables());
        auto st = w.store();
        st.set("saved", std::string("saved"));
        st.set("labelname", std::string("main1"));
        st.set("timeCount", c.stored);
        w.load(tables());
        EXPECT_EQ(w.data().timeCount, c.read);
        w.click("continuebtn");
        // 205 ms bring the game back into its view and 1000 ms give one tick. The limit applies
        // when loading and not while counting, so the row that starts at kMaxPlaySeconds ends one
        // above it.
        w.rt.advance(1205);
        EXPECT_EQ(w.data().timeCount, c.read + 1);
        EXPECT_EQ(w.store().getInt("timeCount"), c.read + 1);
    }
}

}  // namespace
