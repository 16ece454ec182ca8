// Behaviours of the game clip that a change could drop without any other test noticing: the
// pickup's end, give-back and the lock, the sound panel, the inventory's scrolling, the end of
// play, the title, the families' sounds and the drag-scroll panel.
#include <gtest/gtest.h>

#include "fixture.hpp"

using namespace fixture;
using platform::EventType;

namespace {

World& started(World& w, Family f = Family::A, int game = 1) {
    w.load(tables(f, game));
    w.newGame();
    return w;
}

// ---------------------------------------------------------------- pickup and give-back

TEST(PickupEnd, MarksTheGameSavedWhateverTheViewRecorded) {
    World w;
    started(w);
    w.store().remove("saved");
    w.pick("pk1");
    EXPECT_EQ(w.slotItem(1), 1);
    EXPECT_EQ(w.store().getText("saved"), "saved");
}

TEST(GiveBack, ReleasesTheInputLockOnlyWhereTheGameAsksForIt) {
    for (bool unlocks : {false, true}) {
        SCOPED_TRACE(unlocks);
        World w;
        GameTables t = tables(Family::A);
        t.tweaks.visibletrueUnlocks = unlocks;
        w.load(t);
        w.newGame();
        w.pick("pk1");
        w.g().slot(1)->visible = false;  // lent to a target
        w.data().enablefalse();
        w.g().visibletrue(1);
        EXPECT_TRUE(w.g().slot(1)->visible);
        EXPECT_EQ(w.data().locked(), !unlocks);
    }
}

// ---------------------------------------------------------------- sound panel

TEST(SoundPanel, MusicOffStopsEverySoundAndTheEffectsSwitchShowsItsState) {
    World w;
    started(w);
    Clip* panel = w.at("soundmc");
    ASSERT_NE(panel, nullptr);
    const int loop = w.sound.play("cupboard", true);
    ASSERT_TRUE(w.sound.playing(loop));
    auto* p = dynamic_cast<SoundPanelMc*>(panel);
    ASSERT_NE(p, nullptr);
    p->bgcontrol();  // music off
    EXPECT_FALSE(w.sound.playing(loop));
    EXPECT_EQ(panel->child("bgsoundBtn")->currentFrame(), 2);
    EXPECT_EQ(panel->child("musicMc")->currentFrame(), 2);
    for (int frame : {2, 1}) {
        p->effectcontrol();
        EXPECT_EQ(w.data().effctsound, frame == 1);
        EXPECT_EQ(panel->child("effectsoundBtn")->currentFrame(), frame);
        EXPECT_EQ(panel->child("effectMc")->currentFrame(), frame);
    }
}

// A press anywhere on a row of the panel, the switch with its label or the lamp beside it,
// toggles the row; without a sound device the panel says so and shows every switch off.
TEST(SoundPanel, AWholeRowTogglesAndWithoutADeviceTheSwitchesShowOff) {
    struct NoDevice : platform::SoundBackend {
        void start(int, const std::string&, bool, double) override {}
        void setVolume(int, double) override {}
        void stop(int) override {}
        bool available() const override { return false; }
    };
    struct Row {
        const char* part;
        const char* shows;  // the switch that shows the row's state
        bool Data::*setting;
    };
    const Row rows[] = {{"bgsoundBtn", "bgsoundBtn", &Data::bgsoundon},
                        {"musicMc", "bgsoundBtn", &Data::bgsoundon},
                        {"effectsoundBtn", "effectsoundBtn", &Data::effctsound},
                        {"effectMc", "effectsoundBtn", &Data::effctsound}};
    World w;
    started(w);
    Clip* panel = w.at("soundmc");
    ASSERT_NE(panel, nullptr);
    panel->visible = true;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.part);
        const bool was = w.data().*r.setting;
        ASSERT_TRUE(w.click(std::string("soundmc.") + r.part));
        EXPECT_NE(w.data().*r.setting, was);
        EXPECT_EQ(panel->child(r.shows)->currentFrame(), was ? 2 : 1);
    }
    w.data().bgsoundon = w.data().effctsound = true;
    EXPECT_EQ(panel->child("deviceTxt")->text, "");
    NoDevice none;
    w.sound.setBackend(&none);
    w.rt.advanceFrames(1);
    EXPECT_EQ(panel->child("deviceTxt")->text, "No sound device");
    for (const char* n : {"bgsoundBtn", "musicMc", "effectsoundBtn", "effectMc"})
        EXPECT_EQ(panel->child(n)->currentFrame(), 2) << n << " shows on";
    EXPECT_TRUE(w.data().bgsoundon) << "the setting is kept for a device that comes back";
    w.sound.setBackend(nullptr);
}

// ---------------------------------------------------------------- inventory column

TEST(InventoryScroll, FlightAimsAtTheSlotWhereTheScrolledColumnShowsIt) {
    World w;
    started(w);
    w.g().update(1);
    w.rt.advance(500);
    const double nums = w.g().nums;
    ASSERT_LT(nums, 0);
    w.g().clickFunction(4, "gem_taken");
    Clip* flyer = w.g().child("tweenMc");
    ASSERT_NE(flyer, nullptr);
    platform::ClipPtr keep = flyer->weak_from_this().lock();
    w.rt.advance(500);
    EXPECT_EQ(keep->y, nums + w.g().slot(1)->y + 70);
}

TEST(InventoryScroll, OffsetRoundsHalfUp) {
    World w;
    started(w);
    const double span = kSlots * 70.0 - 410;  // the container's height less the window
    struct Case {
        double units;  // span * fraction
        double offset;
    } cases[] = {{10.5, -11}, {10.49, -10}, {0.5, -1}, {0.4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        w.g().update(c.units / span);
        EXPECT_EQ(w.g().nums, c.offset);
    }
}

// ---------------------------------------------------------------- end of play

TEST(EndOfPlay, RemovelUnhooksSlotPressesThePausePressAndInFamiliesBAndCTheHover) {
    struct Case {
        Family family;
        int game;
        bool hoverUnhooked;
    } cases[] = {{Family::A, 1, false}, {Family::B, 2, true}, {Family::C, 8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        World w;
        started(w, c.family, c.game);
        Clip* s = w.g().slot(1);
        Clip* pause = w.at("pausebut");
        ASSERT_TRUE(s && pause);
        ASSERT_TRUE(s->hasListener(EventType::Press));
        ASSERT_TRUE(pause->hasListener(EventType::Press));
        w.g().removel();
        EXPECT_FALSE(s->hasListener(EventType::Press));
        EXPECT_FALSE(pause->hasListener(EventType::Press));
        EXPECT_EQ(!s->hasListener(EventType::HoverIn), c.hoverUnhooked);
        EXPECT_EQ(!s->hasListener(EventType::HoverOut), c.hoverUnhooked);
    }
}

TEST(Title, ClearsThePause) {
    World w;
    started(w);
    w.g().pauseGame();
    ASSERT_TRUE(w.g().pausevar);
    w.g().showView("start");
    EXPECT_FALSE(w.g().pausevar);
}

// ---------------------------------------------------------------- family sounds

TEST(FamilySounds, ContinueSoundsInFamiliesAAndBOnly) {
    struct Case {
        Family family;
        int game;
        const char* sound;  // empty: none
    } cases[] = {{Family::A, 1, "button"}, {Family::B, 2, "arrowsnd"}, {Family::C, 8, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        World w;
        w.load(tables(c.family, c.game));
        w.store().set("saved", std::string("saved"));
        w.store().set("labelname", std::string("main1"));
        w.load(tables(c.family, c.game));
        ASSERT_TRUE(w.at("continuebtn")->visible);
        w.sound.clearHistory();
        w.click("continuebtn");
        EXPECT_EQ(w.sound.history().size(), std::string(c.sound).empty() ? 0u : 1u);
        if (!w.sound.history().empty()) {
            EXPECT_EQ(w.sound.history()[0].name, c.sound);
        }
    }
}

// New game in family A' sounds after the earlier game is cleared, at the cleared volume.
TEST(FamilySounds, NewGameSoundsBeforeOrAfterTheClear) {
    struct Case {
        Family family;
        int game;
        double volume;
    } cases[] = {{Family::A, 1, 0.25}, {Family::APrime, 15, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        World w;
        w.load(tables(c.family, c.game));
        w.store().set("saved", std::string("saved"));
        w.data().volumse = 0.25;
        w.sound.clearHistory();
        w.click("playbtn");
        ASSERT_EQ(w.sound.history().size(), 1u);
        EXPECT_EQ(w.sound.history()[0].volume, c.volume);
    }
}

TEST(FamilySounds, ClosingAWindowPlaysTheNavigationSound) {
    struct Case {
        Family family;
        int game;
        const char* sound;
    } cases[] = {{Family::A, 1, "button"}, {Family::B, 2, "arrowsnd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        World w;
        started(w, c.family, c.game);
        w.pick("pk2");  // item 2 opens its window
        w.press("mcContent.mcContainer.i1");
        w.releaseAt({600, 400});
        ASSERT_EQ(w.view(), "iner1");
        w.sound.clearHistory();
        w.click("closeBtn");
        EXPECT_EQ(w.view(), "main1");
        ASSERT_EQ(w.sound.history().size(), 1u);
        EXPECT_EQ(w.sound.history()[0].name, c.sound);
    }
}

// ---------------------------------------------------------------- drag-scroll panel

// A drag-scroll panel placed in the game clip of a started game.
platform::ClipPtr dragScrollPanel(World& w) {
    started(w);
    platform::ClipPtr panel = w.root->library().create("DragScrollMc", "panel");
    w.g().addChild(panel);
    panel->x = 400;
    panel->y = 40;
    return panel;
}

TEST(DragScroll, ScrollerMovesTheTextUntilReleased) {
    World w;
    platform::ClipPtr panel = dragScrollPanel(w);
    Clip* scroller = panel->find("scrollbar_mc.scroller_mc");
    Clip* content = panel->child("content_mc");
    ASSERT_TRUE(scroller && content);
    const double top = scroller->y;
    const platform::Point at = World::centre(*scroller);
    w.rt.pointerDown(at.x, at.y);
    w.rt.pointerMove(at.x, at.y + 189);  // half the track
    w.rt.advanceFrames(1);
    EXPECT_EQ(scroller->y, top + 189);
    EXPECT_EQ(content->y, -(189.0 / 378) * (800 - 384 + 40));
    w.rt.pointerUp(at.x, at.y + 189);
    const double shown = content->y;
    w.rt.pointerMove(at.x, at.y + 300);
    w.rt.advanceFrames(1);
    EXPECT_EQ(scroller->y, top + 189);
    EXPECT_EQ(content->y, shown);
}

// The text is seen and touched only through the panel's window, however far it is scrolled.
TEST(DragScroll, TextShowsAndTakesPressesOnlyInsideTheWindow) {
    World w;
    platform::ClipPtr panel = dragScrollPanel(w);
    Clip* content = panel->child("content_mc");
    ASSERT_NE(content, nullptr);
    content->text = "Long instructions";
    // The window is 260 x 384 at (400, 40); the text 800 high.
    for (double scrolled : {0.0, -228.0}) {
        SCOPED_TRACE("scrolled " + std::to_string(scrolled));
        content->y = scrolled;
        EXPECT_EQ(w.rt.hitTarget(450, 100), content);
        EXPECT_EQ(w.rt.hitTarget(450, 420), content);
        EXPECT_NE(w.rt.hitTarget(450, 430), content);  // the text goes on below the window
        int texts = 0;
        for (const auto& l : platform::screenLines(*panel))
            texts += l.find("Long instructions") != std::string::npos;
        EXPECT_EQ(texts, 1);
    }
    content->y = -800;  // wholly above the window: not shown
    for (const auto& l : platform::screenLines(*panel))
        EXPECT_EQ(l.find("Long instructions"), std::string::npos);
}

// Instructions a game shows in a scroll panel: the how-to lines go into the panel's text, the
// panel's mask is not drawn over them, and nothing lies on top of the panel.
TEST(DragScroll, InstructionsInAScrollPanelShowTheHowToInsideIt) {
    for (bool panel : {false, true}) {
        SCOPED_TRACE(panel ? "scroll panel" : "none");
        World w;
        GameTables s = tables();
        if (panel) s.layout.push_back({"scrollText", "DragScrollMc", {250, 10, 290, 384}, {"inst"}, false});
        w.load(std::move(s));
        w.click("playbtn");
        ASSERT_EQ(w.view(), "inst");
        Clip* howto = w.at("fw_howto");
        ASSERT_NE(howto, nullptr);
        EXPECT_NE(howto->text.find("Drag an item"), std::string::npos);
        EXPECT_EQ(howto->visible, !panel);
        if (panel) {
            EXPECT_EQ(w.at("scrollText.content_mc")->text, howto->text);
            EXPECT_FALSE(w.at("scrollText.mask_mc")->visible);
        }
    }
}

}  // namespace
