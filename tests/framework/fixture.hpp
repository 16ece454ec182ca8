// A small game for the framework tests: two rooms, a zoom view with a drop target, a clue
// view, an inner window with a pickup inside, a two-position board and an exit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/furniture.hpp"
#include "framework/game.hpp"
#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

namespace fixture {

using namespace framework;
using platform::Clip;
using platform::Rect;

// Takes an item on click, as a pickup clip does.
class Pickup : public SceneClip {
public:
    Pickup(int id, std::string flag) : id_(id), flag_(std::move(flag)) {}
    // Frame 1 decides from the stored flag whether there is still something to take. With the flag
    // set, the clip hides and returns before it hooks the click, so a view built again after the
    // pickup cannot hand out the item twice.
    void frameScript(int frame) override {
        if (frame != 1) return;
        stop();
        GameMc* g = game();
        if (!g) return;
        if (g->flag(flag_)) {
            visible = false;
            return;
        }
        buttonMode = true;
        on(platform::EventType::Click, "take", [this](platform::Event&) {
            GameMc* gm = game();
            gm->playsound("itemcollect");
            // Starts the item's flight to a free slot; the slot and the flag are filled in when
            // the flight lands, not here. Hiding the clip and unhooking the click at once keep a
            // second click from starting another flight meanwhile.
            gm->clickFunction(id_, flag_);
            visible = false;
            off(platform::EventType::Click, "take");
        });
    }

private:
    int id_;
    std::string flag_;
};

// Ends the game on click, as an exit door does at the end of its animation.
class Exit : public SceneClip {
public:
    void frameScript(int frame) override {
        if (frame != 1) return;
        on(platform::EventType::Click, "exit", [this](platform::Event&) {
            GameMc* g = game();
            // Play is shut down before the end view shows: removel takes the press listeners off
            // the slots and the pause button.
            g->removel();
            g->showView("cong");
        });
    }
};

// Counts its view hook calls.
class Hooked : public SceneClip {
public:
    void fun() override { ++calls; }
    int calls = 0;
};

// Builds the tables afresh and returns them by value, so a test can change tweaks, layout or drops
// before World::load without touching other tests.
inline GameTables tables(Family family = Family::A, int catalogue = 1, std::string store = "abcd") {
    GameTables s;
    s.catalogue = catalogue;
    s.family = family;
    s.storeName = std::move(store);
    s.shell = {1, 2, 3, 20};
    s.flags = {"key_taken", "box_taken",  "coin_taken", "gem_taken", "door_Hit",  "coin_Hit", "a1_Hit",
               "a2_Hit",    "board_done", "clue1",      "spare",     "map_taken", "pen1",     "pen2"};
    // Shorter than the flag list on purpose of the tests: spare, map_taken, pen1 and pen2 are
    // declared but not listed, so they keep their values through Data::resets, while door_Hit goes
    // back to false.
    s.resetList = std::vector<std::string>{"key_taken", "box_taken", "coin_taken", "gem_taken",  "door_Hit",
                                           "coin_Hit",  "a1_Hit",    "a2_Hit",     "board_done", "clue1"};
    // The initial value also fixes the type: setValue takes an int32_t 7 for counter and refuses
    // the string "7".
    s.members = {{"counter", platform::Value{int32_t{0}}, "counter", true, true}};
    s.items = {{1, "a key"}, {2, "a box"}, {3, "a coin"}, {4, "a gem"}, {5, "a map"}};
    s.windows = {{{"i2", "i5"}, "iner1"}};
    // Item 2 is the box whose window holds the coin. Once coin_taken is set the box counts as
    // emptied, and Continue drops it: slots holding 2, 5, 3 come back as 5, 3.
    s.startRemovals = {{2, {{"coin_taken"}, {}, {}}}};
    s.closeRemovals = {{2, {{"coin_taken"}, {}, {}}}};
    s.views = {
        {"main1", 4, Records::Default, "", {}, {"hooked"}, {}, {}},
        {"main2", 5, Records::Default, "", {}, {}, {}, {}},
        {"zoom1", 6, Records::Default, "main1", {}, {}, {}, {}},
        {"zoom2", 7, Records::Default, "zoom1", {"clue1"}, {}, {}, {}},
        {"iner1", 8, Records::Default, "", {}, {}, {}, {}},
    };
    // The key on A. A must rest on frame 1: stopped on frame 3, or playing through frame 1, it
    // refuses the key. The rule names no slot use, so the item is used up and later items move up.
    DropRule door;
    door.view = "zoom1";
    door.items = {"i1"};
    door.flagsFalse = {"door_Hit"};
    door.state = {{"A", 1, ""}};
    door.target = "A";
    door.flagsSet = {"door_Hit"};
    // The coin is lent to C: its slot is hidden but stays occupied, and its record is not
    // rewritten, until visibletrue(3) shows it again. With no flagsFalse guard the rule can fire
    // again after that.
    DropRule lend;
    lend.view = "main1";
    lend.items = {"i3"};
    lend.target = "C";
    lend.slot = SlotUse::Keep;
    lend.flagsSet = {"coin_Hit"};
    // Shared by both positions of the board. The drop that makes the second flag true sets
    // board_done at once; B plays from frame 2 after 300 ms, and not if the view was left in
    // between, even when it is shown again before the delay ends.
    Completion board;
    board.allFlags = {"a1_Hit", "a2_Hit"};
    board.groupFlag = "board_done";
    board.delayMs = 300;
    board.steps = {{"B", Step::PlayFrom, 2, {}}};
    DropRule a1;
    a1.view = "main2";
    a1.items = {"i3", "i4"};
    a1.flagsFalse = {"a1_Hit"};
    a1.state = {{"B", 1, ""}};
    a1.target = "B";
    // The hit area is the whole board, not one position, so a1 and a2 both match a release
    // anywhere on B and their own flags tell them apart.
    a1.hit = "B";
    a1.flagsSet = {"a1_Hit"};
    a1.steps = {{"B.a1", Step::PlayFrom, 2, {}}};
    a1.completion = board;
    // Copied after the completion is set, so whichever position is filled last finishes the board.
    // Just the guard, the flag and the step differ from a1.
    DropRule a2 = a1;
    a2.flagsFalse = {"a2_Hit"};
    a2.flagsSet = {"a2_Hit"};
    a2.steps = {{"B.a2", Step::PlayFrom, 2, {}}};
    // Order matters. One release fires one rule, so the first coin or gem goes to a1, and the next
    // falls through to a2 because a1_Hit now blocks a1. Tests also change the board rules by their
    // indexes 2 and 3.
    s.drops = {door, lend, a1, a2};
    // Clips may share a rectangle when they belong to different views: zoom1 in main1, zoom2 in
    // zoom1 and main1 in main2 all lie at 50, 100.
    s.layout = {
        {"zoom1", "HandCursorMc", {50, 100, 80, 80}, {"main1"}, false},
        {"main2", "HandCursorMc", {150, 100, 80, 80}, {"main1"}, false},
        {"pk1", "t.pick1", {250, 100, 50, 50}, {"main1"}, false},
        {"pk2", "t.pick2", {320, 100, 50, 50}, {"main1"}, false},
        {"pk4", "t.pick4", {390, 100, 50, 50}, {"main1"}, false},
        {"pk5", "t.pick1b", {460, 100, 50, 50}, {"main1"}, false},
        {"pk6", "t.pick5", {530, 100, 50, 50}, {"main1"}, false},
        {"C", "t.target", {50, 250, 100, 100}, {"main1"}, false},
        {"hooked", "t.hooked", {600, 400, 10, 10}, {"main1"}, false},
        {"zoom2", "HandCursorMc", {50, 100, 80, 80}, {"zoom1"}, false},
        {"A", "t.target", {300, 200, 120, 120}, {"zoom1"}, false},
        {"main1", "HandCursorMc", {50, 100, 80, 80}, {"main2"}, false},
        {"B", "t.board", {200, 200, 200, 100}, {"main2"}, false},
        {"exit", "t.exit", {600, 300, 60, 60}, {"main2"}, false},
        {"pk3", "t.pick3", {300, 200, 50, 50}, {"iner1"}, false},
    };
    // Captures nothing, so it can run after tables has returned; a test may also wrap it to define
    // further symbols.
    s.symbols = [](platform::SymbolLibrary& lib) {
        auto pick = [&lib](const std::string& name, int id, std::string flag) {
            platform::Symbol& p = lib.define(name, 1);
            p.role = platform::Role::Item;
            // The factory outlives this call, so it holds its own copies of id and flag; lib,
            // captured by reference in pick, is used just while the symbols are being defined.
            p.factory = [id, flag] { return std::make_shared<Pickup>(id, flag); };
        };
        pick("t.pick1", 1, "key_taken");
        pick("t.pick1b", 1, "key_taken");  // a second source of the same item
        pick("t.pick2", 2, "box_taken");
        pick("t.pick3", 3, "coin_taken");
        pick("t.pick4", 4, "gem_taken");
        pick("t.pick5", 5, "map_taken");
        lib.define("t.target", 10).role = platform::Role::Scene;
        lib.define("t.pos", 5).role = platform::Role::Scene;
        platform::Symbol& b = lib.define("t.board", 10);
        // The positions span 0 to 90 and 110 to 200 of the board's width of 200. The gap of 20
        // lets a drop on the centre of a2, at 155, be told from one on a1.
        b.place("a1", "t.pos", {0, 0, 90, 100}, 1, 10);
        b.place("a2", "t.pos", {110, 0, 90, 100}, 1, 10);
        lib.define("t.exit", 1).factory = [] { return std::make_shared<Exit>(); };
        lib.define("t.hooked", 1).factory = [] { return std::make_shared<Hooked>(); };
    };
    return s;
}

// The launcher side of the boundary, recording every call.
class FakeLauncher : public LauncherBridge {
public:
    void responseFun() override { calls.push_back("responseFun"); }
    void rFun() override { calls.push_back("rFun"); }
    void checkRFun() override { calls.push_back("checkRFun"); }
    void shared_object(int n) override { calls.push_back("shared_object(" + std::to_string(n) + ")"); }
    void walkthroughFun(int n) override { calls.push_back("walkthroughFun(" + std::to_string(n) + ")"); }
    void MainMenu() override { calls.push_back("MainMenu"); }
    std::vector<std::string> calls;
};

// A runtime on a virtual clock with one game module on its stage.
struct World {
    // Members are built in this order and destroyed in reverse, so the clock, sound, stores and
    // services exist before rt is made from them and outlast it.
    platform::VirtualClock clock;
    platform::Sound sound;
    platform::StoreManager stores{""};
    platform::RecordingBrowser browser;
    platform::Services services{&browser, nullptr, nullptr, nullptr, nullptr};
    platform::Runtime rt{clock, sound, stores, services};
    std::shared_ptr<GameRootMc> root;
    FakeLauncher launcher;

    // Replaces the running module but keeps the stores, the clock and the sound. Loading twice
    // therefore acts like leaving the game and opening it again, which is how the tests reach
    // Continue with saved progress.
    void load(GameTables s, bool hosted = true) {
        unload();
        // createGameModule returns a raw pointer; root takes ownership of it here, before the
        // stage gets its share.
        root.reset(static_cast<GameRootMc*>(createGameModule(&rt, std::move(s))));
        rt.root().addChild(root);
        if (hosted) {
            Settings set;
            set.addresses["more1"] = "https://example.org/more";
            root->getAccess(&launcher, set);
        }
    }
    // Does nothing without a module, so load and the destructor can both call it. The stage's
    // reference and then this one are dropped before purgeDead runs.
    void unload() {
        if (!root) return;
        rt.root().removeChild(root.get());
        root.reset();
        rt.purgeDead();
    }
    // Runs before any member is destroyed, so the launcher, declared after root, is still alive
    // while the module goes.
    ~World() { unload(); }

    GameMc& g() { return *root->gameMc; }
    Data& data() { return root->data(); }
    std::string view() { return g().view(); }
    // Opens the store under the loaded module's own number and name, so tests read the records the
    // game writes. Needs a loaded module.
    platform::Store store() {
        return stores.open(std::to_string(root->WalkThrough_url_no), root->saveStoreName());
    }
    Clip* at(const std::string& path) { return g().find(path); }

    static platform::Point centre(const Clip& c) {
        Rect b = c.bounds();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    // Press and release at the clip's centre through the runtime's pointer dispatch.
    bool click(const std::string& path) {
        // True says that the clip was found, not that it took the press: the runtime delivers that
        // to whatever lies at the point. The centre is taken beforehand, and the clip is not
        // touched after the press, whose handlers may change the view.
        Clip* c = at(path);
        if (!c) return false;
        auto p = centre(*c);
        rt.pointerDown(p.x, p.y);
        rt.pointerUp(p.x, p.y);
        return true;
    }
    bool press(const std::string& path) {
        Clip* c = at(path);
        if (!c) return false;
        auto p = centre(*c);
        rt.pointerDown(p.x, p.y);
        return true;
    }
    void releaseAt(platform::Point p) {
        // The move comes first so that a dragged slot is at p when the release tests the drop.
        rt.pointerMove(p.x, p.y);
        rt.pointerUp(p.x, p.y);
    }
    // Drags the slot onto the centre of a clip (the slot's centre follows the pointer).
    bool drag(int slot, const std::string& onto) {
        Clip* to = at(onto);
        // The number is a place in the column, not an item id. After a drop that uses up slot 1,
        // dragging slot 1 again takes the item that moved up.
        if (!press("mcContent.mcContainer.i" + std::to_string(slot)) || !to) return false;
        releaseAt(centre(*to));
        return true;
    }
    // New game from the title to the first room view.
    void newGame() {
        click("playbtn");
        click("backbtn");
        // After instDelayMs the game is still on its set-up view "game"; the extra 5 ms let play
        // start and bring up main1.
        rt.advance(g().config().instDelayMs + 5);
    }
    // Picks up an item through its pickup clip and waits for the slot's pop-in.
    void pick(const std::string& path) {
        click(path);
        // The flight takes 500 ms; the other 200 cover the pop-in.
        rt.advance(700);
    }
    int slotItem(int k) {
        ContainerMc* s = g().slot(k);
        // A held slot's frame number is its item id. An emptied slot keeps its last picture, so
        // the frame counts only while the slot is placed; 0 stands for an empty or missing slot.
        return s && g().placed(k) ? s->currentFrame() : 0;
    }
};

}  // namespace fixture
