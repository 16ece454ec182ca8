// Pattern clips inside a real game module: flags reach the flag record and the save store,
// pickups and removals reach the inventory, the exit door reaches the end view.
#include "framework/game.hpp"

#include <gtest/gtest.h>

#include "framework/patterns/patterns.hpp"
#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

namespace {

using namespace framework;
using namespace framework::patterns;

class Launcher : public LauncherBridge {
public:
    void responseFun() override {}
    void rFun() override {}
    void checkRFun() override {}
    void shared_object(int) override {}
    void walkthroughFun(int) override {}
    void MainMenu() override {}
};

GameSpec spec() {
    GameSpec s;
    s.catalogue = 1;
    s.family = Family::A;
    s.storeName = "abcd";
    s.shell = {1, 2, 3, 10};
    s.flags = {"key_taken", "rope_taken", "puzzlesolved1", "i18_Hit"};
    s.items = {{1, "a key"}, {2, "a rope"}};
    s.views = {
        {"main1", 4, Records::Default, "", {}, {}, {}, {}},
        {"main2", 5, Records::Default, "", {}, {"door"}, {}, {}},
    };
    s.layout = {
        {"pk", "p.key", {100, 100, 50, 50}, {"main1"}, false},
        {"P", "p.dials", {300, 100, 0, 0}, {"main1"}, false},
        {"main2", "HandCursorMc", {600, 100, 60, 60}, {"main1"}, false},
        {"door", "p.door", {100, 100, 200, 200}, {"main2"}, false},
    };
    s.symbols = [](platform::SymbolLibrary& lib) {
        PickupRow key;
        key.pickup = {"self", 1, "key_taken", {}};
        registerPickup(lib, Layout{"p.key", 1, {}, {}}, key);
        lib.define("p.dial", 5);
        lib.define("p.part", 1);
        Layout dials{"p.dials", 12, {{12, "end"}}, {}};
        dials.place("n1", "p.dial", {0, 0, 40, 40}).place("n2", "p.dial", {50, 0, 40, 40});
        dials.place("mc", "p.part", {0, 60, 40, 40}, 12);
        DialPuzzleRow d;
        d.dials = 2;
        d.answer = {3, 2};
        d.needs = "key_taken";
        d.solvedFlag = "puzzlesolved1";
        d.removes = {1};
        d.reward.pickups = {{"mc", 2, "rope_taken", {}}};
        registerDialPuzzle(lib, dials, d);
        ExitDoorRow door;
        door.trigger = "i18_Hit";
        door.timeline.lockOn = {2, 10};
        registerExitDoor(lib, Layout{"p.door", 20, {}, {}}, door);
    };
    return s;
}

struct Game {
    platform::VirtualClock clock;
    platform::Sound sound;
    platform::StoreManager stores{""};
    platform::Services services;
    platform::Runtime rt{clock, sound, stores, services};
    std::shared_ptr<GameRootMc> root;
    Launcher launcher;

    Game() {
        root.reset(static_cast<GameRootMc*>(createGameModule(&rt, spec())));
        rt.root().addChild(root);
        root->getAccess(&launcher, Settings{});
    }
    ~Game() {
        rt.root().removeChild(root.get());
        root.reset();
        rt.purgeDead();
    }
    GameMc& g() { return *root->gameMc; }
    platform::Store store() { return stores.open("1", "abcd"); }
    bool click(const std::string& path) {
        platform::Clip* c = g().find(path);
        if (!c) return false;
        platform::Rect b = c->bounds();
        rt.pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        rt.pointerUp(b.x + b.w / 2, b.y + b.h / 2);
        return true;
    }
    int slotItem(int k) {
        ContainerMc* s = g().slot(k);
        return s && g().placed(k) ? s->currentFrame() : 0;
    }
    bool stored(const std::string& key) { return store().getBool(key).value_or(false); }
};

TEST(PatternsInAGame, PickupPuzzleAndExitRunOnTheGameClip) {
    Game w;
    ASSERT_TRUE(w.click("playbtn"));
    ASSERT_TRUE(w.click("backbtn"));
    w.rt.advance(w.g().config().instDelayMs + 5);
    ASSERT_EQ(w.g().view(), "main1");

    // The dials take clicks, but without the key the answer opens nothing.
    w.click("P.n1");
    w.click("P.n1");
    w.click("P.n2");
    EXPECT_FALSE(w.g().flag("puzzlesolved1"));

    ASSERT_TRUE(w.click("pk"));
    w.rt.advance(700);
    EXPECT_EQ(w.slotItem(1), 1);
    EXPECT_TRUE(w.g().flag("key_taken"));
    EXPECT_TRUE(w.stored("key_taken"));
    EXPECT_FALSE(w.g().data().locked());

    w.g().showView("main2");
    w.g().showView("main1");
    w.click("P.n1");
    w.click("P.n1");
    w.click("P.n2");
    EXPECT_TRUE(w.g().flag("puzzlesolved1"));
    EXPECT_TRUE(w.stored("puzzlesolved1"));
    EXPECT_EQ(w.slotItem(1), 0);  // the key left the column
    w.rt.advance(300);
    w.rt.advanceFrames(12);
    EXPECT_EQ(w.g().find("P")->currentLabel(), "end");
    ASSERT_TRUE(w.click("P.mc"));
    w.rt.advance(700);
    EXPECT_EQ(w.slotItem(1), 2);

    // Restored on the next visit: open, its pickup gone.
    w.g().showView("main2");
    w.g().showView("main1");
    EXPECT_EQ(w.g().find("P")->currentLabel(), "end");
    EXPECT_FALSE(w.g().find("P.mc")->visible);

    w.g().setFlag("i18_Hit");
    w.g().showView("main2");  // the view hook starts the door
    EXPECT_TRUE(w.g().data().locked());
    w.rt.advanceFrames(20);
    EXPECT_EQ(w.g().view(), "cong");
    EXPECT_FALSE(w.g().data().locked());
    EXPECT_FALSE(w.store().getText("saved").has_value());
}

}  // namespace
