#include <gtest/gtest.h>

#include "fixture.hpp"
#include "framework/vocab.hpp"

using namespace fixture;
using platform::List;
using platform::Value;

namespace {

// Fills slots 1..n with the given items as the end of a pickup does.
void fill(World& w, const std::vector<int>& items) {
    int k = 1;
    for (int id : items) w.g().OncompleteFunction(k++, id, nullptr, "");
    w.rt.advance(200);
}

std::vector<int> held(World& w) {
    std::vector<int> out;
    for (int k = 1; k <= kSlots; ++k)
        if (w.g().placed(k)) out.push_back(w.slotItem(k));
    return out;
}

// The stored records agree with the slots.
void expectRecordsMatch(World& w) {
    auto st = w.store();
    for (int k = 1; k <= kSlots; ++k) {
        auto rec = st.getList("inven" + std::to_string(k));
        ASSERT_TRUE(rec) << k;
        if (!w.g().placed(k)) {
            EXPECT_EQ(*rec, List{}) << k;
            continue;
        }
        int id = w.slotItem(k);
        EXPECT_EQ(*rec, (List{true, true, int32_t{id}, "i" + std::to_string(id)})) << k;
    }
}

World& started(World& w, Family f = Family::A, int game = 1) {
    w.load(tables(f, game));
    w.newGame();
    return w;
}

TEST(Inventory, CompactionMovesLaterItemsUpAndRewritesRecords) {
    struct Case {
        const char* name;
        std::vector<int> items;
        int hiddenSlot;  // 0: none
        int remove;
        std::vector<int> after;
        std::string lastobj;
        int lastSlotFrame;  // picture left in the slot the last item left (0: not checked)
    } cases[] = {
        {"middle", {1, 2, 3, 4}, 0, 2, {1, 3, 4}, "", 4},
        {"last", {1, 2, 3, 4}, 0, 4, {1, 2, 3}, "", 4},
        {"hidden opener follows", {1, 2, 3}, 3, 2, {1, 3}, "i2", 3},
        {"not shown", {1, 2}, 0, 5, {1, 2}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        started(w);
        fill(w, c.items);
        if (c.hiddenSlot) w.g().slot(c.hiddenSlot)->visible = false;
        w.g().visiblefalse(c.remove);
        EXPECT_EQ(held(w), c.after);
        EXPECT_EQ(w.g().lastobj, c.lastobj);
        const int freed = static_cast<int>(c.after.size()) + 1;
        if (c.lastSlotFrame) {
            EXPECT_FALSE(w.g().slot(freed)->visible);
            EXPECT_EQ(w.g().slot(freed)->currentFrame(), c.lastSlotFrame);
        }
        if (c.hiddenSlot) {
            EXPECT_FALSE(w.g().slot(2)->visible);
        }
        expectRecordsMatch(w);
    }
}

// The set-up frame comes before the start of play builds the column: it shows no slot, neither
// the items of a game that ended nor a fresh slot's first picture, in every family.
TEST(Inventory, TheColumnIsEmptyUntilPlayStartsEvenAfterAnEndedGame) {
    for (Family f : {Family::A, Family::B, Family::C, Family::CPrime}) {
        SCOPED_TRACE(static_cast<int>(f));
        World w;
        w.load(tables(f));
        auto atSetUp = [&] {
            w.click("playbtn");
            w.click("backbtn");
            w.rt.advance(w.g().config().instDelayMs);
            ASSERT_EQ(w.view(), "game");
            EXPECT_EQ(held(w), std::vector<int>{});
            EXPECT_TRUE(w.root->slots().empty());
            for (int k = 1; k <= kSlots; ++k) {
                ContainerMc* s = w.g().slot(k);
                EXPECT_TRUE(s && !s->visible) << k;
            }
            w.rt.advance(5);
            EXPECT_EQ(w.view(), "main1");
        };
        atSetUp();
        fill(w, {1, 2});
        ASSERT_EQ(held(w), (std::vector<int>{1, 2}));
        w.click("main2");
        w.click("exit");
        ASSERT_EQ(w.view(), "cong");
        w.click("playagnbtn");
        ASSERT_EQ(w.view(), "start");
        atSetUp();
        EXPECT_EQ(held(w), std::vector<int>{});
        expectRecordsMatch(w);
    }
}

TEST(Inventory, RemovalAndGiveBackGuards) {
    World w;
    started(w);
    fill(w, {1, 2});
    w.g().visiblefalse(2);
    // The emptied slot still shows item 2: removing it again changes nothing.
    w.g().visiblefalse(2);
    EXPECT_EQ(held(w), std::vector<int>{1});
    // visibletrue acts only on a held slot.
    w.g().visibletrue(2);
    EXPECT_EQ(held(w), std::vector<int>{1});
    EXPECT_FALSE(w.g().slot(2)->visible);
    // An item the game does not have is refused.
    w.g().clickFunction(99, "spare");
    EXPECT_EQ(w.g().child("tweenMc"), nullptr);
    EXPECT_FALSE(w.data().locked());
    w.g().slot(1)->visible = false;
    w.g().visibletrue(1);
    EXPECT_TRUE(w.g().slot(1)->visible);
    expectRecordsMatch(w);

    // A full column refuses a pickup and releases the lock; a compaction of 66 rewrites all.
    World full;
    started(full);
    std::vector<int> many;
    for (int k = 0; k < kSlots; ++k) many.push_back(k % 5 + 1);
    fill(full, many);
    EXPECT_EQ(full.g().checkEmpyplace(), 0);
    full.data().enablefalse();
    full.g().clickFunction(3, "coin_taken");
    EXPECT_FALSE(full.data().locked());
    EXPECT_FALSE(full.data().flag("coin_taken"));
    full.g().visiblefalse(1);
    EXPECT_EQ(held(full).size(), 65u);
    expectRecordsMatch(full);
}

TEST(Inventory, PickupAimsAtTheFirstFreeSlotWhileScrolled) {
    World w;
    started(w);
    fill(w, {1, 2, 3, 4, 5});
    w.g().update(1);
    const double nums = w.g().nums;
    EXPECT_EQ(nums, -(kSlots * 70.0 - 410));
    w.rt.advance(500);
    EXPECT_EQ(w.at("mcContent.mcContainer")->y, nums);
    w.g().update(0);
    EXPECT_EQ(w.g().nums, 0);
    w.g().update(1);
    w.g().clickFunction(4, "gem_taken");
    Clip* flyer = w.g().child("tweenMc");
    ASSERT_TRUE(flyer);
    w.rt.advance(499);
    w.rt.advance(1);
    EXPECT_EQ(w.slotItem(6), 4);
    EXPECT_TRUE(w.data().flag("gem_taken"));
    EXPECT_EQ(w.g().child("tweenMc"), nullptr);

    // A game may shorten the scroll window.
    World g3;
    GameTables narrow = tables(Family::A, 3);
    narrow.tweaks.scrollWindow = 450;
    g3.load(std::move(narrow));
    g3.newGame();
    g3.g().update(1);
    EXPECT_EQ(g3.g().nums, -(kSlots * 70.0 - 450));
}

// A pickup's flight holds its slot: when something else takes the lock off mid-flight, a second
// pickup flies to the next slot, and a removal meanwhile closes the gap before the item lands.
TEST(Inventory, AFlightInProgressKeepsItsSlotAndLandsWithoutAGap) {
    {
        SCOPED_TRACE("second pickup during the flight");
        World w;
        started(w);
        w.g().clickFunction(1, "key_taken");
        w.rt.advance(100);
        w.data().enabletrue();  // a clip's own frame lets go of the lock
        w.g().clickFunction(2, "box_taken");
        w.rt.advance(1000);
        EXPECT_EQ(held(w), (std::vector<int>{1, 2}));
        EXPECT_FALSE(w.data().locked());
        expectRecordsMatch(w);
    }
    {
        SCOPED_TRACE("removal during the flight");
        World w;
        started(w);
        fill(w, {1, 2, 3});
        w.g().clickFunction(4, "gem_taken");
        w.rt.advance(100);
        w.g().visiblefalse(2);
        w.rt.advance(1000);
        EXPECT_EQ(held(w), (std::vector<int>{1, 3, 4}));
        EXPECT_TRUE(w.g().placed(3));
        expectRecordsMatch(w);
    }
}

// A wheel notch over the column or its bar scrolls it by one slot; under the input lock, or
// while an item is dragged, the wheel moves nothing.
TEST(Inventory, TheWheelScrollsTheColumnSlotBySlot) {
    World w;
    started(w);
    fill(w, {1, 2, 3, 4, 5});
    const platform::Point column = World::centre(*w.at("mcContent.mcContainer.i2"));
    const platform::Point bar = World::centre(*w.at("mcScrollbar"));
    w.rt.pointerWheel(column.x, column.y, -1);
    EXPECT_EQ(w.g().nums, -70);
    w.rt.pointerWheel(bar.x, bar.y, -2);
    EXPECT_EQ(w.g().nums, -210);
    w.rt.pointerWheel(column.x, column.y, 5);  // past the top
    EXPECT_EQ(w.g().nums, 0);
    w.data().enablefalse();
    w.rt.pointerWheel(column.x, column.y, -1);
    EXPECT_EQ(w.g().nums, 0);
    w.data().enabletrue();
    w.rt.advance(500);
    Clip* slot = w.at("mcContent.mcContainer.i1");
    const platform::Point held = World::centre(*slot);
    w.rt.pointerMove(held.x, held.y);
    w.rt.pointerDown(held.x, held.y);
    ASSERT_TRUE(w.rt.dragging(slot));
    w.rt.pointerWheel(held.x, held.y, -1);
    EXPECT_EQ(w.g().nums, 0);
    w.rt.pointerUp(held.x, held.y);
}

// The column shows its slots through a fixed window: a slot scrolled out of it is neither shown
// nor pressed, one dragged out of it still follows the pointer.
TEST(Inventory, OnlySlotsInsideTheColumnsWindowShowAndTakePresses) {
    for (double window : {410.0, 450.0}) {
        SCOPED_TRACE("window " + std::to_string(window));
        World w;
        GameTables t = tables(Family::A, 1);
        t.tweaks.scrollWindow = window;
        w.load(std::move(t));
        w.newGame();
        fill(w, {1, 2, 3, 4, 5, 6, 7, 8});
        Clip* content = w.at("mcContent");
        auto shownSlots = [&] {
            int n = 0;
            for (const auto& l : platform::screenLines(*content)) n += l.rfind("held-item", 0) == 0;
            return n;
        };
        auto reached = [&](int k) {
            Clip* s = w.at("mcContent.mcContainer.i" + std::to_string(k));
            const platform::Point c = World::centre(*s);
            return w.rt.hitTarget(c.x, c.y) == s;
        };
        // Slot k spans 70 (k - 1) + 5 to + 65 of the column; the shorter window reaches the end of
        // 6, which it would cut; 7 lies partly in the longer one, where the drawing area ends.
        EXPECT_EQ(shownSlots(), window == 410 ? 6 : 7);
        EXPECT_TRUE(reached(1));
        EXPECT_FALSE(reached(8));
        w.g().update(290 / (kSlots * 70.0 - window));  // slots 6 to 10 in view
        w.rt.advance(500);
        EXPECT_FALSE(reached(1));
        EXPECT_TRUE(reached(8));
        EXPECT_EQ(shownSlots(), 4);  // 5 partly, 6 to 8
        // Dragged out into the room, the slot is still what the pointer holds.
        Clip* s8 = w.at("mcContent.mcContainer.i8");
        const platform::Point from = World::centre(*s8);
        w.rt.pointerMove(from.x, from.y);
        w.rt.pointerDown(from.x, from.y);
        w.rt.pointerMove(300, 200);
        EXPECT_EQ(w.rt.hitTarget(300, 200), s8);
        EXPECT_EQ(shownSlots(), 4);
        w.rt.pointerUp(300, 200);
        EXPECT_FALSE(w.rt.dragging(s8));
        EXPECT_TRUE(reached(8));  // back in its place
    }
}

TEST(DropRules, MatchOnViewItemGuardsTargetStateAndHitBox) {
    struct Case {
        const char* name;
        int item;
        std::function<void(World&)> before;
        std::string onto;  // empty: released far from any target
        bool fires;
    } cases[] = {
        {"fires", 1, {}, "A", true},
        {"own flag set", 1, [](World& w) { w.g().setFlag("door_Hit"); }, "A", false},
        {"target stopped elsewhere", 1, [](World& w) { w.at("A")->gotoAndStop(3); }, "A", false},
        {"target playing through frame 1", 1, [](World& w) { w.at("A")->play(); }, "A", false},
        {"other item", 4, {}, "A", false},
        {"no overlap", 1, {}, "", false},
        {"hidden target", 1, [](World& w) { w.at("A")->visible = false; }, "A", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        started(w);
        fill(w, {c.item, 3});
        w.click("zoom1");
        if (c.before) c.before(w);
        Clip* s = w.g().slot(1);
        const double hx = s->x, hy = s->y;
        const bool flagBefore = w.data().flag("door_Hit");
        w.press("mcContent.mcContainer.i1");
        w.releaseAt(c.onto.empty() ? platform::Point{600, 150} : World::centre(*w.at(c.onto)));
        EXPECT_EQ(w.data().flag("door_Hit") && !flagBefore, c.fires);
        EXPECT_EQ(s->x, hx);
        EXPECT_EQ(s->y, hy);
        if (c.fires) {
            EXPECT_EQ(held(w), std::vector<int>{3});  // the coin moved up into the slot
            EXPECT_TRUE(s->visible);
            EXPECT_EQ(w.store().getBool("door_Hit"), true);
        } else {
            EXPECT_EQ(held(w), (std::vector<int>{c.item, 3}));
            EXPECT_TRUE(s->visible);
        }
        expectRecordsMatch(w);
    }
}

TEST(DropRules, GlowLightsOnlyTheTargetThatWouldTakeTheDraggedItemWhileOverIt) {
    struct Case {
        const char* name;
        int item;
        std::function<void(World&)> before;
        bool lights;
    } cases[] = {
        {"taken", 1, {}, true},
        {"other item", 4, {}, false},
        {"own flag set", 1, [](World& w) { w.g().setFlag("door_Hit"); }, false},
        {"target stopped elsewhere", 1, [](World& w) { w.at("A")->gotoAndStop(3); }, false},
    };
    const int frame = 1000 / platform::kFrameRate + 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        started(w);
        fill(w, {c.item, 3});
        w.click("zoom1");
        if (c.before) c.before(w);
        Clip* a = w.at("A");
        const platform::Point over = World::centre(*a), away{600, 150};
        w.press("mcContent.mcContainer.i1");
        w.rt.advance(frame);
        EXPECT_FALSE(a->glow);  // still in the column
        w.rt.pointerMove(over.x, over.y);
        w.rt.advance(frame);
        EXPECT_EQ(a->glow, c.lights);
        w.rt.pointerMove(away.x, away.y);
        w.rt.advance(frame);
        EXPECT_FALSE(a->glow);  // left it
        w.rt.pointerMove(over.x, over.y);
        w.rt.advance(frame);
        EXPECT_EQ(a->glow, c.lights);
        w.rt.pointerUp(over.x, over.y);
        EXPECT_FALSE(a->glow);  // the drag ended
        w.rt.advance(frame);
        EXPECT_FALSE(a->glow);
    }
}

TEST(DropRules, GlowEndsWithTheDragAndLeavesAGlowOfTheGameAlone) {
    const int frame = 1000 / platform::kFrameRate + 1;
    // The input lock puts the light out while it lasts; a release the game clip never hears (under
    // the lock) ends the drag and the light.
    World w;
    started(w);
    fill(w, {1, 3});
    w.click("zoom1");
    Clip* a = w.at("A");
    const platform::Point over = World::centre(*a);
    w.press("mcContent.mcContainer.i1");
    w.rt.pointerMove(over.x, over.y);
    w.rt.advance(frame);
    ASSERT_TRUE(a->glow);
    w.data().enablefalse();
    w.rt.advance(frame);
    EXPECT_FALSE(a->glow);  // locked: a release now would take nothing
    w.data().enabletrue();
    w.rt.advance(frame);
    EXPECT_TRUE(a->glow);
    w.data().enablefalse();
    w.g().endDrag(false);
    EXPECT_FALSE(a->glow);
    w.data().enabletrue();

    // A target the game lit itself stays lit after the drag passed over it.
    a->glow = true;
    w.press("mcContent.mcContainer.i1");
    w.rt.pointerMove(over.x, over.y);
    w.rt.advance(frame);
    w.rt.pointerMove(600, 150);
    w.rt.advance(frame);
    EXPECT_TRUE(a->glow);
    w.rt.pointerUp(600, 150);
    EXPECT_TRUE(a->glow);
}

// What a card shows of its item: the look-closer mark while its item opens a window when
// pressed, wherever the item moves in the column; a lent item grows back into its slot.
TEST(Inventory, CardsMarkItemsThatOpenAWindowAndShowALentItemComingBack) {
    World w;
    started(w);
    fill(w, {1, 2, 3});  // item 2 opens a window
    auto opens = [&](int k) { return platform::shown(*w.g().slot(k)).opens; };
    EXPECT_FALSE(opens(1));
    EXPECT_TRUE(opens(2));
    EXPECT_FALSE(opens(3));
    w.g().visiblefalse(1);  // the column closes up: item 2 moves to slot 1
    EXPECT_TRUE(opens(1));
    EXPECT_FALSE(opens(2));
    // Lent and handed back, the card starts small and grows to its size.
    w.g().slot(2)->visible = false;
    w.g().visibletrue(3);
    ContainerMc* back = w.g().slot(2);
    EXPECT_TRUE(back->visible);
    EXPECT_LT(back->scaleX, 1);
    w.rt.advance(200);
    EXPECT_EQ(back->scaleX, 1);
    EXPECT_EQ(back->scaleY, 1);
}

// The column's window shows each slot whole: at the default height the sixth slot, which it
// would cut, is inside it; a window that would reach past the drawing area stays as set.
TEST(Inventory, TheColumnsWindowReachesTheEndOfTheSlotItWouldCut) {
    for (double window : {410.0, 450.0}) {
        SCOPED_TRACE("window " + std::to_string(window));
        World w;
        GameTables t = tables(Family::A, 1);
        t.tweaks.scrollWindow = window;
        w.load(std::move(t));
        w.newGame();
        fill(w, {1, 2, 3, 4, 5, 6, 7, 8});
        const auto area = w.at("mcContent")->maskBounds();
        ASSERT_TRUE(area);
        const platform::Rect six = w.at("mcContent.mcContainer.i6")->bounds();
        EXPECT_LE(six.y + six.h, area->y + area->h) << "the sixth slot is cut";
        EXPECT_LE(area->y + area->h, platform::kStageHeight + (window == 450 ? 50 : 0));
        EXPECT_EQ(area->h, window == 410 ? 415 : 450);
    }
}

// Dragged, the column's scroll bar moves the column no further than shows the last held slot
// whole: at the end of the thumb's way the column still shows held items, and a removal that
// leaves it showing none of them brings them back into view.
TEST(Inventory, TheScrollBarStopsAtTheLastHeldSlot) {
    for (double window : {410.0, 450.0})
        for (int items : {3, 8, 20}) {
            SCOPED_TRACE("window " + std::to_string(window) + ", items " + std::to_string(items));
            World w;
            GameTables t = tables(Family::A, 1);
            t.tweaks.scrollWindow = window;
            w.load(std::move(t));
            w.newGame();
            std::vector<int> ids;
            for (int i = 1; i <= items; ++i) ids.push_back(i);
            fill(w, ids);
            Clip* thumb = w.at("mcScrollbar.thumb");
            ASSERT_TRUE(thumb);
            auto dragThumb = [&](double dy) {
                const platform::Point c = World::centre(*thumb);
                w.rt.pointerMove(c.x, c.y);
                w.rt.pointerDown(c.x, c.y);
                w.rt.pointerMove(c.x, c.y + dy);
                w.rt.advance(50);
                w.rt.pointerUp(c.x, c.y + dy);
                w.rt.advance(500);
            };
            const double end = std::max(0, items - 6) * 70.0;
            dragThumb(4);
            EXPECT_GE(w.g().nums, -end);
            dragThumb(480);
            EXPECT_EQ(w.g().nums, -end);
            const auto area = w.at("mcContent")->maskBounds();
            ASSERT_TRUE(area);
            const platform::Rect last = w.at("mcContent.mcContainer.i" + std::to_string(items))->bounds();
            EXPECT_GE(last.y, area->y);
            EXPECT_LE(last.y + last.h, area->y + area->h) << "the last held slot is not shown whole";
            if (items <= 6) continue;
            w.g().visiblefalse(w.slotItem(items));  // one used up: the column stays where it is
            w.rt.advance(500);
            EXPECT_EQ(w.g().nums, -end);
            for (int i = 1; i <= items - 5; ++i) w.g().visiblefalse(w.slotItem(1));
            w.rt.advance(500);
            const platform::Rect fourth = w.at("mcContent.mcContainer.i4")->bounds();
            EXPECT_GT(fourth.y + fourth.h, area->y) << "scrolled past the four items left";
        }
}

// After the wheel scrolls the column under a still pointer, the caption names the item now under
// it, as the card does; off the held slots it names none.
TEST(Inventory, AfterAWheelScrollTheCaptionNamesTheItemUnderThePointer) {
    for (Family f : {Family::B, Family::C}) {
        SCOPED_TRACE(static_cast<int>(f));
        World w;
        started(w, f, 2);
        fill(w, {1, 2, 3});
        Clip* caption = w.at("txtObject");
        ASSERT_NE(caption, nullptr);
        auto named = [&] { return caption->visible ? caption->text : ""; };
        const platform::Point p = World::centre(*w.g().slot(2));
        w.rt.pointerMove(p.x, p.y);
        EXPECT_EQ(named(), platform::shown(*w.g().slot(2)).caption);
        w.rt.pointerWheel(p.x, p.y, -1);  // one slot down: slot 3 comes under the pointer
        w.rt.advance(600);
        EXPECT_EQ(named(), platform::shown(*w.g().slot(3)).caption);
        w.rt.pointerWheel(p.x, p.y, -1);  // nothing held under it any more
        w.rt.advance(600);
        EXPECT_EQ(named(), "");
    }
}

TEST(DropRules, KeepRuleLendsTheItemWithoutWritingRecords) {
    World w;
    started(w);
    fill(w, {3});
    auto before = w.store().getList("inven1");
    w.drag(1, "C");
    EXPECT_TRUE(w.data().flag("coin_Hit"));
    EXPECT_TRUE(w.g().placed(1));
    EXPECT_FALSE(w.g().slot(1)->visible);
    EXPECT_EQ(w.store().getList("inven1"), before);
    w.g().visibletrue(3);
    EXPECT_TRUE(w.g().slot(1)->visible);
    // No flag guard: lending again fires again.
    w.data().setFlag("coin_Hit", false);
    w.drag(1, "C");
    EXPECT_TRUE(w.data().flag("coin_Hit"));
}

// The board's two positions as rules of a game: shared hit clip and flags written out
// (the fixture), or a hit clip per position and `checkvariables` over "pen1", "pen2".
GameTables perPositionBoard() {
    GameTables s = tables();
    for (int i : {2, 3}) {
        DropRule& r = s.drops[i];
        const std::string pos = i == 2 ? "1" : "2";
        r.hit = "B.a" + pos;
        r.flagsFalse = {"pen" + pos};
        r.flagsSet = {"pen" + pos};
        r.completion->allFlags.clear();
        r.completion->count = 2;
        r.completion->prefix = "pen";
    }
    return s;
}

TEST(DropRules, FillingOrderTakesOnePositionAndCompletesAfterTheDelayOfTheVisit) {
    struct Case {
        const char* name;
        bool perPosition;
        bool leave;  // leave the view within the delay
    } cases[] = {{"shared hit, stays", false, false},
                 {"shared hit, leaves", false, true},
                 {"hit per position, stays", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.load(c.perPosition ? perPositionBoard() : tables());
        w.newGame();
        fill(w, {3, 4});
        w.click("main2");
        const std::string first = c.perPosition ? "pen1" : "a1_Hit",
                          second = c.perPosition ? "pen2" : "a2_Hit";
        if (c.perPosition) {
            // Over a2 only: a2 takes it although a1 is free.
            w.drag(1, "B.a2");
            EXPECT_FALSE(w.data().flag(first));
            EXPECT_TRUE(w.data().flag(second));
            EXPECT_TRUE(w.at("B.a2")->isPlaying());
            EXPECT_EQ(held(w), std::vector<int>{4});
            w.drag(1, "B.a2");  // a2 is full: not taken
            EXPECT_EQ(held(w), std::vector<int>{4});
            w.drag(1, "B.a1");
        } else {
            w.drag(1, "B");
            EXPECT_TRUE(w.data().flag(first));
            EXPECT_FALSE(w.data().flag(second));  // one release, one position
            EXPECT_TRUE(w.at("B.a1")->isPlaying());
            EXPECT_EQ(held(w), std::vector<int>{4});
            w.drag(1, "B");
        }
        EXPECT_TRUE(w.data().flag(first) && w.data().flag(second));
        EXPECT_TRUE(w.data().flag("board_done"));
        EXPECT_TRUE(held(w).empty());
        EXPECT_EQ(w.at("B")->currentFrame(), 1);
        if (c.leave) {
            w.click("main1");
            w.rt.advance(100);
            w.click("main2");  // shown again before the delay ends
        }
        w.rt.advance(300);
        EXPECT_EQ(w.at("B")->currentFrame() > 1, !c.leave);
        EXPECT_EQ(w.store().getBool("board_done"), true);
    }
}

// The key on the board of main2 while its first position rests on the label "half": it lets
// that position play on from there.
GameTables labelGuardedBoard() {
    GameTables s = tables();
    s.symbols = [symbols = s.symbols](platform::SymbolLibrary& lib) {
        symbols(lib);
        lib.define("t.pos", 5).labels = {{3, "half"}};
    };
    s.drops.push_back(useUp("main2", "i1", "B", "spare")
                          .whileOn(0)
                          .hitOn("B")
                          .whileOn("B.a1", "half")
                          .then(playOn("B.a1")));
    return s;
}

TEST(DropRules, AGuardOnAnotherClipsLabelAndAPlayOnStep) {
    struct Case {
        const char* name;
        std::function<void(Clip&)> position;
        bool fires;
    } cases[] = {
        {"rests on the label", [](Clip& a1) { a1.gotoAndStop("half"); }, true},
        {"rests before it", [](Clip& a1) { a1.gotoAndStop(2); }, false},
        {"plays through the label", [](Clip& a1) { a1.gotoAndPlay("half"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.load(labelGuardedBoard());
        w.newGame();
        fill(w, {1});
        w.click("main2");
        Clip* a1 = w.at("B.a1");
        ASSERT_NE(a1, nullptr);
        c.position(*a1);
        const int from = a1->currentFrame();
        w.drag(1, "B");
        EXPECT_EQ(w.data().flag("spare"), c.fires);
        EXPECT_EQ(held(w).empty(), c.fires);
        if (!c.fires) continue;
        EXPECT_EQ(w.store().getBool("spare"), true);
        EXPECT_TRUE(a1->isPlaying());
        EXPECT_EQ(a1->currentFrame(), from);  // on from where it stands
        w.rt.advance(50);
        EXPECT_GT(a1->currentFrame(), from);
    }
}

// A flag set false is stored false, so that Continue does not bring back its old value; an
// undeclared name sets and stores nothing.
TEST(Data, AFlagSetFalseIsStoredFalse) {
    World w;
    started(w);
    w.g().setFlag("spare");
    EXPECT_EQ(w.store().getBool("spare"), true);
    w.g().setFlag("spare", false);
    EXPECT_FALSE(w.data().flag("spare"));
    EXPECT_EQ(w.store().getBool("spare"), false);
    w.g().setFlag("nothere", false);
    EXPECT_FALSE(w.store().getBool("nothere"));
}

TEST(Windows, PressOpensInsideIsInertAndContinueRemovesEmptiedContainers) {
    World w;
    started(w);
    w.pick("pk2");
    w.pick("pk6");
    ASSERT_EQ(held(w), (std::vector<int>{2, 5}));
    w.click("mcContent.mcContainer.i1");
    ASSERT_EQ(w.view(), "iner1");
    // A press on the map (which has a window too) inside a window does nothing.
    Clip* map = w.g().slot(2);
    const double mx = map->x, my = map->y;
    w.press("mcContent.mcContainer.i2");
    w.rt.pointerMove(300, 300);
    w.rt.pointerUp(300, 300);
    EXPECT_EQ(w.view(), "iner1");
    EXPECT_TRUE(map->visible);
    EXPECT_EQ(map->x, mx);
    EXPECT_EQ(map->y, my);
    EXPECT_EQ(w.g().lastobj, "i1");
    // Take the coin and leave inside the window: Continue resumes at main1 without the box.
    w.pick("pk3");
    w.load(tables());
    w.click("continuebtn");
    w.rt.advance(205);
    EXPECT_EQ(w.view(), "main1");
    EXPECT_EQ(held(w), (std::vector<int>{5, 3}));
    EXPECT_TRUE(w.g().slot(1)->visible);
}

TEST(Windows, CloseShowsTheOpenerOnlyWhileItHoldsAnItem) {
    World w;
    started(w);
    w.pick("pk6");
    w.click("mcContent.mcContainer.i1");
    ASSERT_EQ(w.view(), "iner1");
    w.g().visiblefalse(5);  // used up inside its own window
    w.click("closeBtn");
    EXPECT_EQ(w.view(), "main1");
    EXPECT_FALSE(w.g().slot(1)->visible);
    EXPECT_TRUE(held(w).empty());
}

TEST(Continue, SlotRecordsAreValidated) {
    struct Case {
        const char* name;
        Value record;
        int item;  // 0: empty slot
    } cases[] = {
        {"good", List{true, true, int32_t{4}, std::string("i4")}, 4},
        {"three elements", List{true, true, int32_t{4}}, 0},
        {"wrong types", List{std::string("x"), true, int32_t{4}, std::string("i4")}, 0},
        {"no frame for the id", List{true, true, int32_t{99}, std::string("i99")}, 0},
        {"tag of another item", List{true, true, int32_t{4}, std::string("i3")}, 0},
        {"not a list", int32_t{4}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        started(w);
        fill(w, {1, 2, 3, 5});
        auto st = w.store();
        st.set("inven3", c.record);
        w.load(tables());
        w.click("continuebtn");
        w.rt.advance(205);
        EXPECT_EQ(w.slotItem(3), c.item);
        EXPECT_EQ(w.slotItem(4), 5);
        EXPECT_EQ(w.g().slot(3)->visible, c.item != 0);
    }
}

TEST(Captions, EachFamilyShowsItsForm) {
    struct Case {
        Family family;
        int game;
        const char* field;
    } cases[] = {{Family::A, 1, "text_mc"},
                 {Family::B, 2, "txtObject"},
                 {Family::APrime, 15, "txtObject"},
                 {Family::C, 10, "txtObject"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        World w;
        started(w, c.family, c.game);
        fill(w, {4});
        Clip* caption = w.at(c.field);
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->visible, c.family == Family::B || c.family == Family::APrime);
        auto p = World::centre(*w.g().slot(1));
        w.rt.pointerMove(p.x, p.y);
        EXPECT_TRUE(caption->visible);
        if (c.family == Family::A) {
            EXPECT_EQ(caption->child("e")->currentFrame(), 4);
        } else {
            EXPECT_EQ(caption->text, "A gem");
        }
        w.rt.pointerMove(300, 300);
        if (c.family == Family::A || c.family == Family::C) {
            EXPECT_FALSE(caption->visible);
        } else {
            EXPECT_EQ(caption->text, "");
        }
    }
}

TEST(Data, FlagsByNameMembersAndResets) {
    World w;
    w.load(tables());
    Data& d = w.data();
    EXPECT_FALSE(d.flag("nothere"));
    EXPECT_FALSE(d.setFlag("nothere", true));
    EXPECT_FALSE(d.has("nothere"));
    EXPECT_TRUE(d.setFlag("spare", true));
    EXPECT_TRUE(d.setFlag("door_Hit", true));
    EXPECT_EQ(d.value("door_Hit"), Value{true});
    EXPECT_TRUE(d.setValue("counter", int32_t{7}));
    EXPECT_FALSE(d.setValue("counter", std::string("7")));
    EXPECT_TRUE(d.setValue("timeCount", int32_t{12}));
    EXPECT_EQ(d.timeCount, 12);
    d.volumse = 0.25;
    d.bgsoundon = true;
    d.resets();
    EXPECT_FALSE(d.flag("door_Hit"));
    EXPECT_TRUE(d.flag("spare"));  // not on the reset list
    EXPECT_EQ(d.value("counter"), Value{int32_t{0}});
    EXPECT_EQ(d.volumse, 1);
    EXPECT_FALSE(d.bgsoundon);
    EXPECT_EQ(d.currentlabel, "main1");
    EXPECT_EQ(d.stageIns, &w.g());
    EXPECT_TRUE(w.store().empty());  // resets writes nothing

    EXPECT_FALSE(w.g().checkvariables(0, "pen"));
    d.setFlag("pen1", true);
    EXPECT_TRUE(w.g().checkvariables(1, "pen"));
    EXPECT_FALSE(w.g().checkvariables(2, "pen"));
    d.setFlag("pen2", true);
    EXPECT_TRUE(w.g().checkvariables(2, "pen"));
}

}  // namespace

namespace {

// A release always ends the drag, also when the input lock came on during it (a delayed lock of
// a drop rule): the slot goes home, and the drop is tested only if the lock allows.
TEST(DropRules, ReleaseUnderTheInputLockEndsTheDrag) {
    struct Case {
        const char* name;
        bool lockedAtRelease;
        bool fires;
    } cases[] = {{"lock still on", true, false}, {"lock over before the release", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        started(w);
        fill(w, {1});
        w.click("zoom1");
        Clip* s = w.g().slot(1);
        const double hx = s->x, hy = s->y;
        w.press("mcContent.mcContainer.i1");
        w.data().enablefalse();
        if (!c.lockedAtRelease) w.data().enabletrue();
        w.releaseAt(World::centre(*w.at("A")));
        EXPECT_EQ(w.data().flag("door_Hit"), c.fires);
        w.data().enabletrue();
        // The slot no longer follows the pointer, and the next tap is a tap.
        w.rt.pointerMove(600, 300);
        EXPECT_EQ(s->x, hx);
        EXPECT_EQ(s->y, hy);
        EXPECT_FALSE(w.g().clicked);
        EXPECT_EQ(w.g().globalMc, nullptr);
        w.click("zoom2");
        EXPECT_EQ(w.view(), "zoom2");
    }
}

}  // namespace
