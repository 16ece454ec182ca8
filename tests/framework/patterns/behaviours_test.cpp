// Pattern behaviours a change could drop without any other test noticing: the click clip's
// guard and the reveal's display twin.
#include "world.hpp"

namespace pt {
namespace {

using platform::EventType;

TEST(ClickClip, GuardKeepsItClosedAndWiredUntilItHolds) {
    World w;
    plain(w.lib, "part", 1);
    Layout l{"drawer", 12, {{12, "end"}}, {}};
    l.place("mc", "part", {0, 0, 30, 30});
    ClickClipRow r;
    r.openedFlag = "Ahit2";
    r.guard = "key_Hit";
    ASSERT_TRUE(registerClickClip(w.lib, l, r));
    w.view("zoom2", {at("B", "drawer", 100, 100, 40, 40)});
    FakeGame& g = w.start(Family::A);
    w.show("zoom2");
    w.click("B");
    EXPECT_FALSE(w.stored("Ahit2"));
    EXPECT_EQ(w.frame("B"), 1);
    EXPECT_TRUE(g.sounds.empty());
    g.flags.insert("key_Hit");
    w.click("B");
    EXPECT_TRUE(w.stored("Ahit2"));
    EXPECT_EQ(w.frame("B"), 2);
}

// A display twin shows the same reward as its original but takes nothing itself.
TEST(Reveal, DisplayTwinShowsItsRewardWithoutWiringIt) {
    for (bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "twin" : "original");
        World w;
        plain(w.lib, "part", 1);
        Layout reveal{"reveal", 4, {}, {}};
        reveal.place("mc", "part", {0, 0, 30, 30}, 4);
        RevealRow rr;
        rr.restoreIf = "i3_Hit";
        rr.reward.pickups = {{"mc", 4, "hammerhead_taken", {}}};
        rr.twin = twin;
        ASSERT_TRUE(registerReveal(w.lib, reveal, rr));
        w.view("zoom5", {at("A", "reveal", 100, 100, 0, 0)});
        FakeGame& g = w.start(Family::A);
        g.flags = {"i3_Hit"};
        w.show("zoom5");
        Clip* part = w.at("A.mc");
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->visible);
        EXPECT_EQ(part->hasListener(EventType::Click), !twin);
        w.click("A.mc");
        w.rt.advance(700);
        EXPECT_EQ(g.inventory.size(), twin ? 0u : 1u);
    }
}

}  // namespace
}  // namespace pt
