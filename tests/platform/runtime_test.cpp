/*
 * Exercises the runtime that displays and drives clips: timelines, pointer input, drags, masks,
 * timers, tweens, symbol libraries, change counting, sound and the scroll bar. Tests that need a
 * scene build a World of their own, define symbols in its library, show one as a clip under the
 * root, then move the pointer or the clock by hand and compare what was recorded. Time passes only
 * through the advance calls, so results do not depend on the speed of the machine. Symbols have to
 * be complete before they are shown, because the script of frame 1 runs while the clip is being
 * shown.
 */
#include "platform/runtime.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/scrollbar.hpp"
#include "platform/services.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

using namespace platform;

namespace {

// The order of the members matters: rt is built from references to the four above it, and lib from
// rt. C++ builds members in the order they are declared and destroys them in reverse, so the
// runtime goes before the services it uses.
struct World {
    VirtualClock clock;
    Sound sound;
    StoreManager stores{""};
    Services services;
    Runtime rt{clock, sound, stores, services};
    SymbolLibrary lib{rt};
    std::vector<std::string> log;

    // The root holds on to the clip; the pointer returned here is only for looking at it and must
    // not be deleted.
    Clip* show(const std::string& symbol, const std::string& name = "top") {
        return rt.root().addChild(lib.create(symbol, name));
    }
    // Presses at the centre of c in drawing-area coordinates, so the event goes to whatever is
    // topmost there. That need not be c, and the masking and cover tests depend on it.
    void click(Clip& c) {
        Rect b = c.bounds();
        rt.pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        rt.pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    }
};

TEST(Timeline, ScriptsRunOnPlayAndJumpButNotOnSameFrameOrPastTheEnd) {
    World w;
    Symbol& s = w.lib.define("counter", 3);
    s.label(2, "two");
    // f is captured by value, since the loop variable is gone by the time the scripts run; w by
    // reference, as it outlives the clip.
    for (int f = 1; f <= 3; ++f) s.script(f, [&w, f](Clip&) { w.log.push_back("f" + std::to_string(f)); });
    Clip* c = w.show("counter");
    EXPECT_EQ(w.log, (std::vector<std::string>{"f1"}));

    c->gotoAndStop("two");  // jump
    c->gotoAndStop(2);      // same frame: no arrival
    c->nextFrame();         // to 3
    c->nextFrame();         // last frame: stays, runs nothing
    EXPECT_EQ(c->currentFrame(), 3);
    // "f1" comes from showing the clip, "f2" from the jump and "f3" from the first nextFrame();
    // the other two calls add nothing.
    EXPECT_EQ(w.log, (std::vector<std::string>{"f1", "f2", "f3"}));

    // Unknown and empty labels change nothing; numbers are clamped.
    c->gotoAndStop("nope");
    c->gotoAndStop("");
    EXPECT_EQ(c->currentFrame(), 3);
    c->gotoAndStop(99);
    EXPECT_EQ(c->currentFrame(), 3);
    c->gotoAndStop(-4);
    EXPECT_EQ(c->currentFrame(), 1);

    // Playing wraps past the last frame, one frame per tick, scripts on every arrival.
    w.log.clear();
    c->gotoAndPlay(2);
    w.rt.advanceFrames(3);
    // The first "f2" is the arrival made by gotoAndPlay(2) itself. The three ticks then reach
    // frame 3, wrap to frame 1 and come to frame 2.
    EXPECT_EQ(w.log, (std::vector<std::string>{"f2", "f3", "f1", "f2"}));
    EXPECT_EQ(c->currentLabel(), "two");
}

TEST(Timeline, CurrentLabelIsNearestAtOrBefore) {
    World w;
    Symbol& s = w.lib.define("l", 10);
    s.label(3, "a").label(7, "b");
    Clip* c = w.show("l");
    // The labels stand on frames 3 and 7, so frame 1 has none before it and gives an empty label,
    // while 5 still counts as "a" and 10 as "b".
    std::vector<std::pair<int, std::string>> cases{{1, ""}, {3, "a"}, {5, "a"}, {7, "b"}, {10, "b"}};
    for (auto& [f, want] : cases) {
        c->gotoAndStop(f);
        EXPECT_EQ(c->currentLabel(), want) << "frame " << f;
    }
}

TEST(Timeline, ViewChildrenAreMadeAfreshWhileSpanningChildrenKeepState) {
    World w;
    w.lib.define("door", 5);
    Symbol& view = w.lib.define("game", 3);
    view.label(1, "v1").label(2, "v2").label(3, "v3");
    view.place("door", "door", {10, 10, 50, 50}, 1, 1);    // view 1 only
    view.place("door", "door", {10, 10, 50, 50}, 2, 2);    // a separate placement on view 2
    view.place("panel", "door", {0, 400, 800, 80}, 1, 3);  // spans every view
    Clip* g = w.show("game");
    g->child("door")->gotoAndStop(4);
    g->child("panel")->gotoAndStop(5);
    // Holding the old door keeps it alive after the view drops it. Only so can it be asked whether
    // it was discarded, and its address cannot be reused by the new door.
    ClipPtr firstDoor = g->childPtr("door");

    g->gotoAndStop("v2");
    ASSERT_NE(g->child("door"), nullptr);
    EXPECT_TRUE(firstDoor->discarded());
    EXPECT_NE(g->child("door"), firstDoor.get());
    // The old door stood on frame 4; the new one is back at frame 1 though it has the same name
    // and symbol. The panel, whose placement covers both frames, stays at 5.
    EXPECT_EQ(g->child("door")->currentFrame(), 1);
    EXPECT_EQ(g->child("panel")->currentFrame(), 5);

    g->gotoAndStop("v3");
    EXPECT_EQ(g->child("door"), nullptr);
    g->gotoAndStop("v1");
    EXPECT_EQ(g->child("door")->currentFrame(), 1);
    // Depth follows the placement order: the door stays below the panel.
    EXPECT_LT(g->childIndex(g->child("door")), g->childIndex(g->child("panel")));
}

TEST(Timeline, ChildSendingItsParentElsewhereSupersedesTheArrival) {
    World w;
    // This script runs while the parent is still setting up frame 2, and sends the parent to frame
    // 3 from inside that arrival.
    w.lib.define("bouncer").script(1, [&w](Clip& c) {
        w.log.push_back("bouncer");
        c.parent()->gotoAndStop("main1");
    });
    Symbol& g = w.lib.define("game", 3);
    g.label(1, "start").label(2, "saved").label(3, "main1");
    g.place("bouncer", "bouncer", {0, 0, 10, 10}, 2, 2);
    // Uses the same symbol, so had it been made, "bouncer" would stand in the log twice.
    g.place("late", "bouncer", {0, 0, 10, 10}, 2, 2);
    g.script(2, [&w](Clip&) { w.log.push_back("saved-script"); });
    g.script(3, [&w](Clip&) { w.log.push_back("main1-script"); });
    Clip* c = w.show("game");
    c->gotoAndStop("saved");
    EXPECT_EQ(c->currentLabel(), "main1");
    // The jump ends the arrival at "saved" early: "late" is not made, the script of frame 2 does
    // not run, and only the frame finally reached runs its own.
    EXPECT_EQ(w.log, (std::vector<std::string>{"bouncer", "main1-script"}));
    EXPECT_EQ(c->child("bouncer"), nullptr);
    EXPECT_EQ(c->child("late"), nullptr);
}

TEST(Input, ClickBubblesWithTargetAndRespectsSwitchesAndVisibility) {
    World w;
    w.lib.define("btn").role = Role::Button;
    Symbol& panel = w.lib.define("panel");
    panel.place("btn", "btn", {10, 10, 40, 40});
    // Placed after btn on the same rectangle, so it lies on top and decides who gets the click.
    panel.place("cover", "btn", {10, 10, 40, 40});
    Clip* p = w.show("panel", "panel");
    Clip* btn = p->child("btn");
    Clip* cover = p->child("cover");
    std::vector<std::string> seen;
    // Records who handled the event, the clip that was hit and the clip whose handler is running.
    // "panel:btn/panel" is a click on btn that has bubbled up to the panel.
    auto rec = [&](const char* who) {
        return [&seen, who](Event& e) {
            seen.push_back(std::string(who) + ":" + e.target->name() + "/" + e.currentTarget->name());
        };
    };
    btn->on(EventType::Click, "k", rec("btn"));
    btn->on(EventType::Click, "k", rec("dup"));  // same key: ignored
    p->on(EventType::Click, "k", rec("panel"));

    cover->visible = false;  // hidden clips are transparent
    w.click(*btn);
    EXPECT_EQ(seen, (std::vector<std::string>{"btn:btn/btn", "panel:btn/panel"}));

    seen.clear();
    cover->visible = true;  // topmost now takes it
    w.click(*btn);
    // cover has no handler but is still the target. The click bubbles from it to the panel and
    // does not pass through to the button beneath.
    EXPECT_EQ(seen, (std::vector<std::string>{"panel:cover/panel"}));

    seen.clear();
    cover->mouseEnabled = false;  // own input off: the click falls through to the button
    w.click(*btn);
    EXPECT_EQ(seen, (std::vector<std::string>{"btn:btn/btn", "panel:btn/panel"}));

    seen.clear();
    p->mouseChildren = false;  // the panel takes its children's events
    w.click(*btn);
    EXPECT_EQ(seen, (std::vector<std::string>{"panel:panel/panel"}));

    seen.clear();
    // mouseChildren is still off from the step before; both have to be off for the click to be
    // lost altogether.
    p->mouseEnabled = false;  // both switches off: nothing inside gets anything
    w.click(*btn);
    EXPECT_TRUE(seen.empty());

    seen.clear();
    p->mouseEnabled = p->mouseChildren = true;
    btn->off(EventType::Click, "k");
    // The key names the handler to take away. The click still hits btn and bubbles, so the panel's
    // own handler is the only one left to run.
    w.click(*btn);
    EXPECT_EQ(seen, (std::vector<std::string>{"panel:btn/panel"}));
}

// The hand shows over whatever acts on a click or a press itself, with or without hand-cursor
// mode; over a panel that only routes its children's clicks, or a release-only clip, it does not.
TEST(Input, TheHandShowsOverWhatTakesAClick) {
    World w;
    w.lib.define("box").role = Role::Scene;
    Symbol& panel = w.lib.define("routing panel");
    panel.place("clicked", "box", {10, 10, 40, 40});
    panel.place("pressed", "box", {60, 10, 40, 40});
    panel.place("released", "box", {110, 10, 40, 40});
    panel.place("plain", "box", {160, 10, 40, 40});
    Clip* p = w.show("routing panel", "panel");
    // The panel gets a size of its own, so that x = 250 hits the panel itself where no box lies.
    // The boxes cover y 10 to 50, and 30 passes through their middle.
    p->w = 300;
    p->h = 100;
    // A click handler on the parent also hears bubbled clicks. It must not turn on the hand over
    // "plain" or over the bare panel, or the whole area would look clickable.
    p->on(EventType::Click, "route", [](Event&) {});
    p->child("clicked")->on(EventType::Click, "k", [](Event&) {});
    p->child("pressed")->on(EventType::Press, "k", [](Event&) {});
    p->child("released")->on(EventType::Release, "k", [](Event&) {});
    struct Case {
        const char* what;
        double x;
        bool hand;
    } cases[] = {{"clicked", 30, true},
                 {"pressed", 80, true},
                 {"released", 130, false},
                 {"plain", 180, false},
                 {"the panel between", 250, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(w.rt.handCursorAt(c.x, 30), c.hand) << c.what;
        // "the panel between" is no child's name, so child() finds nothing and only the pointer
        // check applies to that case.
        if (Clip* k = p->child(c.what)) {
            EXPECT_EQ(shown(*k).hand, c.hand) << c.what;
        }
    }
    p->buttonMode = true;  // hand-cursor mode covers everything inside
    EXPECT_TRUE(w.rt.handCursorAt(180, 30));
    EXPECT_TRUE(shown(*p->child("plain")).hand);
}

TEST(Input, ClickNeedsPressAndReleaseOnTheSameTarget) {
    World w;
    Symbol& s = w.lib.define("two");
    s.place("a", "x", {0, 0, 50, 50});
    s.place("b", "x", {100, 0, 50, 50});
    // Defined after the placements that use it: a placement holds only the symbol's name, which is
    // looked up when the clip is made.
    w.lib.define("x");
    Clip* t = w.show("two");
    std::vector<std::string> seen;
    for (auto n : {"a", "b"})
        for (auto ev : {EventType::Press, EventType::Release, EventType::Click})
            t->child(n)->on(ev, "k", [&seen, n, ev](Event&) {
                seen.push_back(std::string(n) + (ev == EventType::Press     ? "P"
                                                 : ev == EventType::Release ? "R"
                                                                            : "C"));
            });
    w.rt.pointerDown(10, 10);
    w.rt.pointerUp(110, 10);
    // A press on a and a release on b reach their own targets but make no click on either.
    EXPECT_EQ(seen, (std::vector<std::string>{"aP", "bR"}));
    seen.clear();
    w.rt.pointerDown(10, 10);
    w.rt.pointerUp(10, 10);
    // The click comes last, after the release that completes it.
    EXPECT_EQ(seen, (std::vector<std::string>{"aP", "aR", "aC"}));
}

TEST(Input, HandlerRemovingItsOwnClipIsSafe) {
    World w;
    Symbol& g = w.lib.define("g", 2);
    g.place("hot", "x", {0, 0, 50, 50}, 1, 1);
    w.lib.define("x");
    Clip* c = w.show("g");
    int clicks = 0;
    c->child("hot")->on(EventType::Click, "k", [&](Event& e) {
        ++clicks;
        // The parent is looked up before the jump, which drops the clip from the parent while its
        // handler is still running. The runtime has to keep clip and handler usable until the
        // event is over.
        e.currentTarget->parent()->gotoAndStop(2);  // discards this very clip
    });
    w.click(*c->child("hot"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(c->child("hot"), nullptr);
}

TEST(Input, HoverInAndOut) {
    World w;
    w.lib.define("x");
    Clip* a = w.show("x", "a");
    // With 20 by 20 at the origin, (5, 5) and (6, 6) are inside and (50, 50) is outside. The
    // second move stays on the same clip and so reports no new hover.
    a->w = a->h = 20;
    std::vector<std::string> seen;
    a->on(EventType::HoverIn, "k", [&](Event&) { seen.push_back("in"); });
    a->on(EventType::HoverOut, "k", [&](Event&) { seen.push_back("out"); });
    w.rt.pointerMove(5, 5);
    w.rt.pointerMove(6, 6);
    w.rt.pointerMove(50, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"in", "out"}));
}

TEST(Drag, FollowsTheGrabPointWithinBoundsUntilStopped) {
    World w;
    w.lib.define("x");
    Clip* a = w.show("x", "a");
    a->x = 100;
    a->y = 100;
    a->w = a->h = 20;
    // The rectangle limits the clip's own position, not the pointer: x and y may each run from 50
    // to 150.
    a->on(EventType::Press, "k", [a](Event&) { a->startDrag(Rect{50, 50, 100, 100}); });
    w.rt.pointerMove(105, 110);
    w.rt.pointerDown(105, 110);  // grab 5, 10 inside the clip
    w.rt.pointerMove(125, 130);
    // The grab offset stays fixed: 125 - 5 = 120 across and 130 - 10 = 120 down.
    EXPECT_DOUBLE_EQ(a->x, 120);
    EXPECT_DOUBLE_EQ(a->y, 120);
    w.rt.pointerMove(500, 0);  // clamped to the bounds
    // The pointer asks for 500 - 5 = 495 and 0 - 10 = -10, which are held at 150 and 50.
    EXPECT_DOUBLE_EQ(a->x, 150);
    EXPECT_DOUBLE_EQ(a->y, 50);
    w.rt.pointerUp(500, 0);  // a release alone does not end the drag
    w.rt.pointerMove(100, 100);
    // Still following after the release: 100 - 5 = 95. Only stopDrag() ends it, so the next move
    // leaves 95 in place.
    EXPECT_DOUBLE_EQ(a->x, 95);
    a->stopDrag();
    w.rt.pointerMove(300, 300);
    EXPECT_DOUBLE_EQ(a->x, 95);
}

TEST(Geometry, BoundsAndHitTestInDrawingAreaCoordinates) {
    World w;
    w.lib.define("x");
    Clip* p = w.show("x", "p");
    p->x = 100;
    p->scaleX = p->scaleY = 2;
    auto c = w.lib.create("x", "c");
    c->x = 10;
    c->w = c->h = 10;
    Clip* ch = p->addChild(c);
    Rect b = ch->bounds();
    // The parent's scale applies to both offset and size: 100 + 2 * 10 = 120, and 2 * 10 = 20
    // wide, which puts the right edge at 140.
    EXPECT_DOUBLE_EQ(b.x, 120);
    EXPECT_DOUBLE_EQ(b.w, 20);
    Clip* o = w.show("x", "o");
    o->x = 135;
    o->w = o->h = 5;
    EXPECT_TRUE(ch->hitTestObject(*o));
    o->x = 140;
    // At 135 the 5-wide clip overlaps the child by its full width; at 140 the two only share an
    // edge, which is not a hit.
    EXPECT_FALSE(ch->hitTestObject(*o));
    Point l = ch->globalToLocal({130, 10});
    // The way back undoes offset and scale: (130 - 120) / 2 = 5 across and 10 / 2 = 5 down.
    EXPECT_DOUBLE_EQ(l.x, 5);
    EXPECT_DOUBLE_EQ(l.y, 5);
}

// A panel at (100, 100) showing a 200 x 100 window onto a column of four 100-high rows.
struct MaskedPanel {
    World w;
    Clip* panel = nullptr;
    Clip* content = nullptr;
    std::vector<std::string> clicks;

    // The same window is made in two ways: by a clip that masks the content, or by a rectangle set
    // on the panel. The tests expect both to behave alike, in drawing and in taking clicks.
    explicit MaskedPanel(bool maskClip) {
        w.lib.define("row").role = Role::Button;
        Symbol& col = w.lib.define("column");
        for (int k = 1; k <= 4; ++k)
            col.place("row" + std::to_string(k), "row", {0, (k - 1) * 100.0, 200, 100});
        w.lib.define("window");
        w.lib.define("panel")
            .place("content", "column", {0, 0, 0, 0})
            .place("win", "window", {0, 0, 200, 100});
        panel = w.show("panel", "panel");
        panel->x = panel->y = 100;
        content = panel->child("content");
        for (int k = 1; k <= 4; ++k) {
            Clip* r = content->child("row" + std::to_string(k));
            r->text = "row " + std::to_string(k);
            // The handler keeps this and r, so the MaskedPanel has to stay where it was built for
            // as long as its rows can be clicked.
            r->on(EventType::Click, "log", [this, r](Event&) { clicks.push_back(r->name()); });
        }
        Clip* win = panel->child("win");
        win->visible = false;  // bounds the window, never drawn
        if (maskClip)
            content->setMask(win);
        else
            panel->setMask(Rect{0, 0, 200, 100});
    }
    // Picks the rows out of the text description of the screen. The cut of five characters fits
    // "row " and one digit, so it serves for up to nine rows.
    std::vector<std::string> rowsShown() const {
        std::vector<std::string> out;
        for (const auto& l : screenLines(*panel))
            if (auto at = l.find("row "); at != std::string::npos) out.push_back(l.substr(at, 5));
        return out;
    }
    void click(double x, double y) {
        w.rt.pointerDown(x, y);
        w.rt.pointerUp(x, y);
    }
};

TEST(Mask, ScrolledContentShowsAndTakesClicksOnlyInsideItsWindow) {
    for (bool maskClip : {true, false}) {
        SCOPED_TRACE(maskClip ? "mask clip" : "mask rectangle");
        MaskedPanel m(maskClip);
        using Rows = std::vector<std::string>;
        // Rows wholly below the window are not shown.
        EXPECT_EQ(m.rowsShown(), Rows{"row 1"});
        m.content->y = -150;  // scrolled: row 2 partly, row 3 half inside
        EXPECT_EQ(m.rowsShown(), (Rows{"row 2", "row 3"}));
        // With the content at -150 in a panel at 100, row 2 covers y 50 to 150, row 3 150 to 250
        // and row 4 250 to 350, while the window shows 100 to 200. So y = 110 falls on row 2, 199
        // on row 3, and 90 on a part of row 2 that is scrolled out.
        struct Case {
            double x, y;
            const char* row;  // what a press there reaches; null: nothing of the panel
        } cases[] = {
            {150, 110, "row2"},  {150, 199, "row3"},
            {299, 160, "row3"},  {150, 90, nullptr},  // above the window, where row 2 lies scrolled out
            {150, 201, nullptr},                      // below it, over row 3's lower half
            {150, 260, nullptr},                      // row 4, wholly outside
            {310, 150, nullptr},                      // beside it
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
            Clip* t = m.w.rt.hitTarget(c.x, c.y);
            // No target and a null row both become an empty name, so one comparison covers hits
            // and misses.
            EXPECT_EQ(t ? t->name() : std::string(), c.row ? c.row : "");
            m.clicks.clear();
            m.click(c.x, c.y);
            EXPECT_EQ(m.clicks, c.row ? Rows{c.row} : Rows{});
            // Asked about the content directly, the hit test keeps to the mask as well, so a point
            // on a hidden row does not count.
            EXPECT_EQ(m.content->hitTestPoint(c.x, c.y), c.row != nullptr);
        }
        // Unmasked, everything shows and takes clicks again.
        m.content->clearMask();
        // Only one of the two masks was set in this round; clearing both serves either way of
        // masking.
        m.panel->clearMask();
        EXPECT_EQ(m.rowsShown(), (Rows{"row 1", "row 2", "row 3", "row 4"}));
        // The same point gave nothing under the mask; row 4 lies there from y = 250.
        EXPECT_EQ(m.w.rt.hitTarget(150, 260), m.content->child("row4"));
    }
}

TEST(Mask, NestedMasksIntersectAndADraggedClipLeavesThemBehind) {
    MaskedPanel m(true);
    // The panel's own mask covers x 100 to 200 in the drawing area and the mask clip 100 to 300. A
    // point has to lie in both, so 150 hits and 250 does not.
    m.panel->setMask(Rect{0, 0, 100, 100});  // the left half of the window
    EXPECT_EQ(m.w.rt.hitTarget(150, 150), m.content->child("row1"));
    EXPECT_EQ(m.w.rt.hitTarget(250, 150), nullptr);
    ASSERT_TRUE(m.content->visibleArea().has_value());
    // The visible area is the overlap of the two masks in drawing-area coordinates, hence 100 wide
    // instead of 200.
    const Rect a = *m.content->visibleArea();
    EXPECT_DOUBLE_EQ(a.x, 100);
    EXPECT_DOUBLE_EQ(a.w, 100);
    EXPECT_DOUBLE_EQ(a.h, 100);
    // Dragged out of the window, a row still shows and is hit where the pointer takes it.
    Clip* row = m.content->child("row1");
    row->on(EventType::Press, "drag", [row](Event&) { row->startDrag(); });
    m.w.rt.pointerMove(150, 150);
    m.w.rt.pointerDown(150, 150);
    // The pointer is now outside both masks. The row being dragged is exempt from them; the other
    // rows are not listed, because the first slot they leave free belongs to row 1.
    m.w.rt.pointerMove(450, 350);
    EXPECT_EQ(m.w.rt.hitTarget(450, 350), row);
    EXPECT_EQ(m.rowsShown(), std::vector<std::string>{"row 1"});
    row->stopDrag();
    // Ending the drag puts the row under the masks again, and as it lies outside them it is
    // neither hit nor shown.
    EXPECT_EQ(m.w.rt.hitTarget(450, 350), nullptr);
    EXPECT_TRUE(m.rowsShown().empty());
    // A mask clip that is gone masks nothing.
    m.panel->clearMask();
    m.panel->removeChild(m.panel->child("win"));
    // The content is not scrolled here, so row 2 covers y 200 to 300. It lies below the former
    // window and can be hit only because the mask clip's removal also ended its effect.
    EXPECT_EQ(m.w.rt.hitTarget(150, 260), m.content->child("row2"));
}

TEST(Time, TimersOfADiscardedClipNeverFireAndOrderIsKept) {
    World w;
    w.lib.define("x");
    Clip* a = w.show("x", "a");
    Clip* b = w.show("x", "b");
    std::vector<std::string> fired;
    a->delay(100, [&] { fired.push_back("a100"); });
    b->delay(50, [&] { fired.push_back("b50"); });
    b->delay(50, [&] { fired.push_back("b50-second"); });
    uint64_t rep = b->every(30, [&] { fired.push_back("rep"); });
    // Removed before any time has passed, so its timer for 100 ms is still waiting and has to be
    // dropped with the clip.
    w.rt.root().removeChild(a);
    w.rt.advance(70);
    b->cancelTimer(rep);
    w.rt.advance(100);
    // The repeating timer fires at 30 and 60, and the two at 50 ms in the order they were set. It
    // is cancelled at 70, before its next turn at 90, and nothing follows up to 170.
    EXPECT_EQ(fired, (std::vector<std::string>{"rep", "b50", "b50-second", "rep"}));
    EXPECT_EQ(w.rt.pendingTimers(), 0u);
}

TEST(Time, TweenCompletesAtItsDurationAndANewOneReplacesIt) {
    World w;
    w.lib.define("x");
    Clip* a = w.show("x", "a");
    int64_t doneAt = -1;
    w.rt.tween(*a, TweenProp::X, 100, 500, Ease::ExpoOut, [&] { doneAt = w.clock.nowUs(); });
    w.rt.advance(250);
    EXPECT_GT(a->x, 50);  // exponential ease-out is past half way at half time
    EXPECT_LT(a->x, 100);
    w.rt.advance(250);
    // The clock counts microseconds: 500 ms are 500000, the exact end of the tween.
    EXPECT_EQ(doneAt, 500000);
    EXPECT_DOUBLE_EQ(a->x, 100);

    bool firstDone = false, secondDone = false;
    w.rt.tween(*a, TweenProp::Y, 50, 500, Ease::Default, [&] { firstDone = true; });
    w.rt.advance(100);
    // A second tween on the same property takes the place of the first, whose completion handler
    // is then never called.
    w.rt.tween(*a, TweenProp::Y, 10, 200, Ease::Default, [&] { secondDone = true; });
    // 600 ms is longer than the 400 the first tween had left and the 200 of the second, so a first
    // tween still alive would have finished and shown itself.
    w.rt.advance(600);
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(secondDone);
    EXPECT_DOUBLE_EQ(a->y, 10);
}

TEST(Time, TickOrderIsTimersThenTweensThenPlayThenEnterFrame) {
    World w;
    // Lets the clip play as soon as it is shown, so the tick has a frame to move.
    w.lib.define("anim", 4).stopAtStart = false;
    Clip* a = w.show("anim", "a");
    std::vector<std::string> order;
    // Due within the first frame period.
    a->delay(40, [&] { order.push_back("timer@" + std::to_string(a->currentFrame())); });
    a->on(EventType::EnterFrame, "k",
          [&](Event&) { order.push_back("enter@" + std::to_string(a->currentFrame())); });
    w.rt.advanceFrames(1);
    // The timer still sees frame 1, the enter-frame handler already frame 2: playing on happens
    // between the two.
    EXPECT_EQ(order, (std::vector<std::string>{"timer@1", "enter@2"}));
}

TEST(Symbols, UnknownSymbolGivesAnEmptyClipAndATrace) {
    World w;
    std::vector<std::string> traces;
    setTraceSink([&](const std::string& m) { traces.push_back(m); });
    auto c = w.lib.create("nothing-here", "n");
    // The sink is shared by the whole process and the handler refers to a local vector, so it has
    // to be taken off before this test returns.
    setTraceSink(nullptr);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "n");
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("nothing-here"), std::string::npos);
}

TEST(Symbols, DeferredSymbolsAreDefinedOnceByTheFirstLookupThatNeedsThem) {
    // What starts the resolver: a name not yet defined, a walk of every symbol, or a forced build.
    const std::vector<std::function<void(SymbolLibrary&)>> triggers = {
        [](SymbolLibrary& l) { EXPECT_TRUE(l.has("late")); },
        [](SymbolLibrary& l) { EXPECT_EQ(l.all().count("late"), 1u); },
        [](SymbolLibrary& l) { l.complete(); },
        [](SymbolLibrary& l) { EXPECT_EQ(l.create("holder")->children().size(), 1u); },
    };
    for (size_t t = 0; t < triggers.size(); ++t) {
        World w;
        w.lib.define("early");
        // Placing a child whose symbol does not exist yet starts nothing; the name is needed only
        // when a clip is made from holder, as the last trigger does.
        w.lib.define("holder").place("child", "late", {0, 0, 10, 10});
        int runs = 0;
        w.lib.setResolver([&runs](SymbolLibrary& l) {
            ++runs;
            EXPECT_FALSE(l.has("missing"));  // a lookup inside the resolver does not run it again
            l.define("late", 3).text = "made late";
        });
        // A name already defined is answered without the resolver, so the count is still 0 when
        // the trigger runs.
        EXPECT_TRUE(w.lib.has("early"));
        EXPECT_EQ(runs, 0) << "trigger " << t;
        triggers[t](w.lib);
        EXPECT_EQ(runs, 1) << "trigger " << t;
        ASSERT_NE(w.lib.find("late"), nullptr);
        EXPECT_EQ(w.lib.find("late")->frames, 3);
        // Once it has run, the resolver is not tried again for a name that is still unknown, and
        // complete() does not repeat it either.
        EXPECT_FALSE(w.lib.has("missing"));
        w.lib.complete();
        EXPECT_EQ(runs, 1) << "trigger " << t;
        EXPECT_TRUE(w.lib.resolved());
    }
}

// A library over a shared base: every root of one loaded game uses the same framework symbols.
TEST(Symbols, ALibraryOverABaseFindsItsSymbolsAndNeverChangesThem) {
    World w;
    auto base = std::make_shared<SymbolLibrary>(w.rt);
    base->define("panel", 2).place("knob", "knob", {0, 0, 10, 10});
    base->define("knob").text = "base";
    SymbolLibrary a(w.rt, base), b(w.rt, base);
    a.setResolver([](SymbolLibrary& l) { l.define("late").text = "a's own"; });
    EXPECT_EQ(a.find("panel"), base->find("panel"));  // shared, not copied
    // The knob comes from the base here, since a has no symbol of that name yet.
    EXPECT_EQ(a.create("panel")->find("knob")->text, "base");
    a.define("knob").text = "changed in a";
    EXPECT_EQ(a.find("knob")->text, "changed in a");
    EXPECT_EQ(b.find("knob")->text, "base");
    EXPECT_EQ(base->find("knob")->text, "base");
    // The panel is the base's symbol and names its child only as "knob". The name is looked up in
    // the library that makes the clip, so a change in a shows inside a shared panel.
    EXPECT_EQ(a.create("panel")->find("knob")->text, "changed in a");  // a's children use a's symbol
    EXPECT_EQ(a.find("panel")->frames, 2);
    EXPECT_EQ(a.find("late")->text, "a's own");  // a name neither has runs the resolver
    EXPECT_FALSE(b.has("late"));
    EXPECT_FALSE(base->has("late"));
    EXPECT_EQ(a.all().count("panel"), 0u);  // the base lists its own
    EXPECT_EQ(a.all().count("knob"), 1u);
}

// A definer makes single names on demand, whichever lookup asks first; names it declines stay
// unknown, and a full build makes every name it lists.
TEST(Symbols, ADefinerMakesEachNameWhenFirstNeededAndCompleteMakesTheRest) {
    // The third trigger defines a name that the definer can make. It is made first and then
    // returned for changing, which gives "made and changed" instead of a bare new symbol.
    const std::vector<std::function<void(SymbolLibrary&)>> triggers = {
        [](SymbolLibrary& l) { EXPECT_EQ(l.find("knob")->text, "made"); },
        [](SymbolLibrary& l) { EXPECT_EQ(l.create("panel")->find("knob")->text, "made"); },
        [](SymbolLibrary& l) { l.define("knob").text += " and changed"; },  // changes the made one
    };
    for (size_t t = 0; t < triggers.size(); ++t) {
        World w;
        std::vector<std::string> asked;
        w.lib.define("panel").place("knob", "knob", {0, 0, 10, 10});
        w.lib.setDefiner(
            [&asked](SymbolLibrary& l, const std::string& name) {
                asked.push_back(name);
                // Returning without defining anything is how a definer declines a name.
                if (name != "knob" && name != "lamp") return;
                l.define(name, 2).text = "made";
                EXPECT_EQ(l.find(name)->frames, 2);  // a lookup while making it asks no more
            },
            [] {
                // The list is used for the full build, which cannot guess names; "other" is not in
                // it and stays unknown.
                return std::vector<std::string>{"knob", "lamp"};
            });
        triggers[t](w.lib);
        EXPECT_EQ(asked, std::vector<std::string>{"knob"}) << "trigger " << t;
        EXPECT_EQ(w.lib.find("knob")->text, t == 2 ? "made and changed" : "made");
        EXPECT_FALSE(w.lib.has("other"));
        EXPECT_EQ(w.lib.all().count("lamp"), 1u);  // the full build
        // One question per name: "knob" is not asked for again by the full build, "other" was
        // asked and declined, and "lamp" is made last.
        EXPECT_EQ(asked, (std::vector<std::string>{"knob", "other", "lamp"})) << "trigger " << t;
    }

    // Through a library over it, and before the resolver of the library over it.
    World w;
    auto base = std::make_shared<SymbolLibrary>(w.rt);
    int made = 0;
    base->setDefiner(
        [&made](SymbolLibrary& l, const std::string& name) {
            if (name == "shared") l.define(name).text = "base " + std::to_string(++made);
        },
        [] { return std::vector<std::string>{"shared"}; });
    SymbolLibrary a(w.rt, base), b(w.rt, base);
    bool resolved = false;
    a.setResolver([&resolved](SymbolLibrary&) { resolved = true; });
    EXPECT_EQ(a.find("shared")->text, "base 1");
    // The base's definer had the name, so the resolver of a was not needed.
    EXPECT_FALSE(resolved);
    EXPECT_EQ(b.find("shared"), a.find("shared"));
    // b gets a symbol of its own to change; the one that a and the base share keeps its text, and
    // the count shows that it was made only once.
    b.define("shared").text = "b's own";
    EXPECT_EQ(base->find("shared")->text, "base 1");
    EXPECT_EQ(made, 1);
}

// Looks derived on demand: each placement's once, before the first clip made from it; a full
// build derives the rest, and a look changed after its derivation stays.
TEST(Symbols, PendingLooksAreDerivedOnceBeforeAClipIsMadeFromThem) {
    World w;
    Symbol& holder = w.lib.define("holder", 2);
    holder.place("a", "leaf", {0, 0, 10, 10}, 1, 1).place("b", "leaf", {0, 0, 10, 10}, 2, 2);
    w.lib.define("leaf");
    std::vector<std::string> derived;
    // Called with one placement at a time, when a clip is about to be made from it, so a look may
    // depend on the placement's name.
    holder.deriveLook = [&derived](Placement& p) {
        derived.push_back(p.name);
        p.look = {Kind::Hotspot, "Look at " + p.name};
    };
    ClipPtr c = w.lib.create("holder");
    // Only "a" is on frame 1; "b" is derived when frame 2 is reached.
    EXPECT_EQ(derived, std::vector<std::string>{"a"});
    EXPECT_EQ(shown(*c->child("a")).caption, "Look at a");
    c->gotoAndStop(2);
    c->gotoAndStop(1);
    // Going back to frame 1 makes the clip "a" afresh but uses the look already derived.
    EXPECT_EQ(derived, (std::vector<std::string>{"a", "b"}));
    // Defining an existing name again gives the same symbol to change, and the full build that
    // follows must not derive this look a second time and overwrite the change.
    w.lib.define("holder", 2).placements[0].look.kind = Kind::Place;
    w.lib.complete();
    EXPECT_EQ(derived, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(w.lib.find("holder")->lookOf(0).kind, Kind::Place);
    c->gotoAndStop(2);
    EXPECT_EQ(shown(*c->child("b")).caption, "Look at b");
}

TEST(Runtime, SharedValuesLiveAsLongAsTheirOwner) {
    World w;
    int made = 0;
    // Numbers its values, so two calls can be told apart both by pointer and by content.
    auto make = [&made] { return std::make_shared<const int>(++made); };
    auto owner = std::make_shared<const int>(0);
    auto first = w.rt.sharedFor(owner, make);
    EXPECT_EQ(w.rt.sharedFor(owner, make), first);
    auto other = std::make_shared<const int>(0);
    EXPECT_NE(w.rt.sharedFor(other, make), first);
    EXPECT_EQ(made, 2);
    // A dead owner's value is never handed to a new owner, even at the same address.
    const void* at = owner.get();
    owner.reset();
    first.reset();
    // Tries up to 64 times to get a new owner at the freed address, where a lookup by address
    // alone would find the old value. The checks below hold whether or not that succeeds.
    for (int i = 0; i < 64 && (!owner || owner.get() != at); ++i) owner = std::make_shared<const int>(0);
    // The comparison takes place after sharedFor() has run, so made is already the new count of 3;
    // the dead owner's value was 1 and would fail.
    EXPECT_EQ(*std::static_pointer_cast<const int>(w.rt.sharedFor(owner, make)), made);
    EXPECT_EQ(made, 3);
}

// Only http and https pass, in either letter case and with something after the slashes. Spaces,
// line breaks and a leading '-' are refused, so an address cannot be taken for an option or for a
// second argument.
TEST(Services, BrowserAcceptsOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"https://example.org/a?b=c", true},
                 {"HTTP://example.org", true},
                 {"http://", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://a b", false},
                 {"-https://x", false},
                 {"", false},
                 {"https://x\n--x", false}};
    for (auto& c : cases) EXPECT_EQ(Browser::acceptable(c.url), c.ok) << c.url;
    RecordingBrowser b;
    EXPECT_FALSE(b.open("ftp://x"));
    EXPECT_TRUE(b.open("https://x"));
    // The refused address is not recorded, so open() tests the address before it acts.
    EXPECT_EQ(b.opened, (std::vector<std::string>{"https://x"}));
}

TEST(Changes, EverythingThatCanChangeThePictureMovesTheCountAndQuietTicksDoNot) {
    World w;
    w.lib.define("box").place("a", "leaf", {0, 0, 20, 20}).place("b", "leaf", {30, 0, 20, 20});
    w.lib.define("leaf", 3);
    Clip* top = w.show("box");
    top->w = top->h = 100;
    Clip* a = top->child("a");
    w.rt.advanceFrames(1);

    // Stopped clips, no tweens or timers: ticks change nothing.
    uint64_t before = w.rt.changes();
    w.rt.advanceFrames(5);
    EXPECT_EQ(w.rt.changes(), before);

    // The cases run in order on one scene and some need the one before: "child removed" takes away
    // the "c" that "child added" put in, and the release follows the press.
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"timer ran",
         [&] {
             w.rt.setTimeout(nullptr, 10, [] {});
             w.rt.advance(20);
         }},
        {"tween ran",
         [&] {
             w.rt.tween(*a, TweenProp::X, 50, 500);
             w.rt.advanceFrames(2);
         }},
        {"playing clip advanced",
         [&] {
             a->play();
             w.rt.advanceFrames(1);
             a->stop();
         }},
        {"frame jump", [&] { a->gotoAndStop(a->currentFrame() == 1 ? 2 : 1); }},
        {"child added", [&] { top->addChild(w.lib.create("leaf", "c")); }},
        {"child removed", [&] { top->removeChild(top->child("c")); }},
        {"brought to front", [&] { top->bringToFront(a); }},
        {"pointer moved", [&] { w.rt.pointerMove(5, 5); }},
        {"pointer pressed", [&] { w.rt.pointerDown(5, 5); }},
        {"pointer released", [&] { w.rt.pointerUp(5, 5); }},
        {"set by hand",
         [&] {
             // visible is a plain field, so a write to it is followed by markChanged() to move the
             // count.
             a->visible = false;
             w.rt.markChanged();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.rt.advanceFrames(30);  // tweens and timers of earlier cases are over
        before = w.rt.changes();
        c.act();
        // Only growth is required, as one action may count several changes.
        EXPECT_GT(w.rt.changes(), before);
    }
    w.rt.advanceFrames(30);
    before = w.rt.changes();
    w.rt.advanceFrames(5);
    EXPECT_EQ(w.rt.changes(), before);
}

// Idle time runs from the last input. 39.9 is below the limit of 40 and 40 reaches it; at 80 the
// period has already fired. New input at 81 starts another, which is due at 121.
TEST(Services, IdleFiresOncePerIdlePeriod) {
    Application app;
    int idles = 0;
    app.setIdleThreshold(40);
    app.onIdle([&] { ++idles; });
    app.inputSeen(0);
    EXPECT_FALSE(app.tick(39.9));
    EXPECT_TRUE(app.tick(40));  // the window draws again after the idle handler ran
    EXPECT_FALSE(app.tick(80));
    EXPECT_EQ(idles, 1);
    app.inputSeen(81);
    app.tick(121);
    EXPECT_EQ(idles, 2);
}

TEST(Sound, UnknownNamesPlayNothingAndStopAllClearsChannels) {
    Sound s;
    s.registerName("button");
    EXPECT_EQ(s.play("nope"), -1);
    int ch = s.play("button", true, 2.0);
    EXPECT_TRUE(s.playing(ch));
    // A volume above 1 is held at 1, so 2.0 is recorded as 1.0.
    EXPECT_DOUBLE_EQ(s.history().back().volume, 1.0);
    s.stopAll();
    EXPECT_FALSE(s.playing(ch));
    // Stopping the channels leaves the history alone, so a sound can still be found there after it
    // has ended.
    EXPECT_TRUE(s.wasPlayed("button"));
    EXPECT_FALSE(s.wasPlayed("nope"));
}

TEST(Sound, ABackendAttachedLateStartsTheLoopsAlreadyOnButNoOneShots) {
    struct Recorder : SoundBackend {
        std::vector<std::string> started;
        void start(int, const std::string& name, bool loop, double volume) override {
            // Volumes are written in whole tenths, so 0.5 shows as 5 and the default as 10.
            started.push_back(name + (loop ? " loop " : " once ") + std::to_string(int(volume * 10)));
        }
        void setVolume(int, double) override {}
        void stop(int) override {}
    } backend;
    Sound s;
    for (const char* n : {"music", "click", "wind"}) s.registerName(n);
    s.play("music", true, 0.5);
    s.play("click");
    int wind = s.play("wind", true);
    // Stopped before there is a backend, so this loop must not start when one is attached; only
    // "music" is still on then.
    s.stop(wind);
    s.setBackend(&backend);
    EXPECT_EQ(backend.started, (std::vector<std::string>{"music loop 5"}));
    s.play("click");
    EXPECT_EQ(backend.started.back(), "click once 10");
}

TEST(ScrollBar, ReportsFractionWhileDragged) {
    World w;
    auto bar = ScrollBar::create(w.rt, 20, 200, 50);
    w.rt.root().addChild(bar);
    double last = -1;
    bar->onChange([&](double f) { last = f; });
    w.rt.pointerMove(10, 10);
    w.rt.pointerDown(10, 10);
    // The grab is 10 below the thumb's top, so the top follows to 85 - 10 = 75. With a 50-long
    // thumb on a 200-long bar the travel is 150, which gives 0.5.
    w.rt.pointerMove(10, 85);  // thumb top at 75 of 150
    w.rt.advanceFrames(1);
    EXPECT_NEAR(last, 0.5, 1e-9);
    // No move comes before this release, so its own position has to be taken into account; 400 is
    // far past the end and is held at 1.0.
    w.rt.pointerUp(10, 400);
    EXPECT_DOUBLE_EQ(bar->position(), 1.0);
    EXPECT_DOUBLE_EQ(last, 1.0);
}

// A wheel notch over the bar moves the thumb by its step and reports it; at an end, or while
// the thumb is held, the wheel changes nothing.
TEST(ScrollBar, WheelMovesTheThumbByItsStep) {
    World w;
    auto bar = ScrollBar::create(w.rt, 20, 200, 50);
    w.rt.root().addChild(bar);
    std::vector<double> reported;
    bar->onChange([&](double f) { reported.push_back(f); });
    bar->setStep(0.25);
    w.rt.pointerWheel(10, 100, -1);  // down
    w.rt.pointerWheel(10, 100, -2);
    EXPECT_DOUBLE_EQ(bar->position(), 0.75);
    w.rt.pointerWheel(10, 100, -3);  // past the bottom: held there
    w.rt.pointerWheel(10, 100, -1);  // at the bottom: no change to report
    // In steps of 0.25, one notch gives 0.25 and two more 0.75; three more would give 1.5 and are
    // held at 1.0. The last notch at the bottom reports nothing.
    EXPECT_EQ(reported, (std::vector<double>{0.25, 0.75, 1.0}));
    w.rt.pointerWheel(10, 100, 1);
    EXPECT_DOUBLE_EQ(bar->position(), 0.75);
    w.rt.pointerWheel(300, 100, 1);  // not over the bar
    EXPECT_DOUBLE_EQ(bar->position(), 0.75);
    // A point 10 inside the thumb: at 0.75 of the 150 travel its top stands at 112.5, so the press
    // lands on it at 122.5.
    const double thumbY = bar->thumb()->y + 10;
    w.rt.pointerMove(10, thumbY);
    w.rt.pointerDown(10, thumbY);
    w.rt.pointerWheel(10, thumbY, 1);
    EXPECT_DOUBLE_EQ(bar->position(), 0.75);
    // Released where it was pressed, so the drag itself moves nothing and the ignored notch is not
    // made up for afterwards.
    w.rt.pointerUp(10, thumbY);
    EXPECT_DOUBLE_EQ(bar->position(), 0.75);
}

}  // namespace
