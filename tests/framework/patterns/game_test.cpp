// Pattern clips inside a real game module: flags reach the flag record and the save store,
// pickups and removals reach the inventory, the exit door reaches the end view.
#include "framework/game.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/patterns/patterns.hpp"
#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

namespace {

using namespace framework;
using namespace framework::patterns;

// Stands in for the launcher and keeps checkRFun and shared_object as text, in the order they
// arrive. The other calls do nothing. The last test compares the list to see that each came
// exactly once.
class Launcher : public LauncherBridge {
public:
    void responseFun() override {}
    void rFun() override {}
    void checkRFun() override { calls.push_back("checkRFun"); }
    void shared_object(int n) override { calls.push_back("shared_object(" + std::to_string(n) + ")"); }
    void walkthroughFun(int) override {}
    void MainMenu() override {}
    std::vector<std::string> calls;
};

// Completion a: the rule tests the position flags one by one; b: checkvariables with a group flag.
GameTables tables(bool checkvariables = false, std::optional<EndStep> end = std::nullopt) {
    // Describes a small complete game: main1 with a key and a dial puzzle, main2 with the exit
    // door, and zoom1 with two items and the board they fit. The parameters change how the board
    // is judged complete and how the door ends the game; the rest is the same for every test.
    GameTables s;
    s.catalogue = 1;
    s.family = Family::A;
    s.storeName = "abcd";
    s.shell = {1, 2, 3, 10};
    s.flags = {"key_taken", "rope_taken", "puzzlesolved1", "i18_Hit", "coin_taken",
               "gem_taken", "pos1",       "pos2",          "grp",     "Clue15_saw"};
    s.items = {{1, "a key"}, {2, "a rope"}, {3, "a coin"}, {4, "a gem"}};
    s.views = {
        {"main1", 4, Records::Default, "", {}, {}, {}, {}},
        {"main2", 5, Records::Default, "", {}, {"door"}, {}, {}},
        {"zoom1", 6, Records::Default, "main1", {}, {}, {}, {}},
    };
    // Both drop rules below get this same completion, so the slot filled last finishes the board,
    // whichever it is.
    Completion done;
    // A count of 2 with the prefix "pos" covers pos1 and pos2, the flags the other form lists by
    // name. The delays differ, 500 against 300 ms, so a test can tell which form ran.
    if (checkvariables) {
        done.count = 2;
        done.prefix = "pos";
        done.groupFlag = "grp";
        done.delayMs = 500;
    } else {
        done.allFlags = {"pos1", "pos2"};
        done.delayMs = 300;
    }
    done.steps = {{"B", Step::PlayFrom, 2, {}}};
    // Rule k takes item k + 2: the coin, item 3, goes into a1 and the gem, item 4, into a2.
    // flagsFalse and flagsSet name the same flag, so a rule applies while its place is empty and
    // stops applying once it is filled.
    for (int k = 1; k <= 2; ++k) {
        DropRule r;
        r.view = "zoom1";
        r.items = {"i" + std::to_string(k + 2)};
        r.flagsFalse = {"pos" + std::to_string(k)};
        r.target = "B";
        r.hit = "B.a" + std::to_string(k);
        r.flagsSet = {"pos" + std::to_string(k)};
        r.steps = {{"B.a" + std::to_string(k), Step::PlayFrom, 2, {}}};
        r.completion = done;
        s.drops.push_back(r);
    }
    s.layout = {
        {"pk", "p.key", {100, 100, 50, 50}, {"main1"}, false},
        {"P", "p.dials", {300, 100, 0, 0}, {"main1"}, false},
        {"main2", "HandCursorMc", {600, 100, 60, 60}, {"main1"}, false},
        {"door", "p.door", {100, 100, 200, 200}, {"main2"}, false},
        {"pk3", "p.coin", {100, 50, 40, 40}, {"zoom1"}, false},
        {"pk4", "p.gem", {160, 50, 40, 40}, {"zoom1"}, false},
        {"B", "p.board", {300, 150, 0, 0}, {"zoom1"}, false},
    };
    // The function leaves with the returned tables and runs later, so it captures the two
    // parameters by value.
    s.symbols = [checkvariables, end](platform::SymbolLibrary& lib) {
        PickupRow coin, gem;
        coin.pickup = {"self", 3, "coin_taken", {}};
        gem.pickup = {"self", 4, "gem_taken", {}};
        registerPickup(lib, Layout{"p.coin", 1, {}, {}}, coin);
        registerPickup(lib, Layout{"p.gem", 1, {}, {}}, gem);
        for (int k = 1; k <= 2; ++k) {
            SlotRow slot;
            slot.positionFlag = "pos" + std::to_string(k);
            registerSlot(lib, Layout{"p.slot" + std::to_string(k), 6, {}, {}}, slot);
        }
        SlotBoardRow board;
        board.slots = {"a1", "a2"};
        board.positionFlags = {"pos1", "pos2"};
        // The board names the group flag only when the completion above sets it; otherwise its two
        // position flags alone tell that it is full.
        board.groupFlag = checkvariables ? "grp" : "";
        board.timeline.sounds = {{2, "slide"}};
        board.reward.effects = {Effect::flag("Clue15_saw")};
        Layout bl{"p.board", 8, {}, {}};
        bl.place("a1", "p.slot1", {0, 0, 60, 60}).place("a2", "p.slot2", {80, 0, 60, 60});
        registerSlotBoard(lib, bl, board);

        PickupRow key;
        key.pickup = {"self", 1, "key_taken", {}};
        registerPickup(lib, Layout{"p.key", 1, {}, {}}, key);
        lib.define("p.dial", 5);
        lib.define("p.part", 1);
        Layout dials{"p.dials", 12, {{12, "end"}}, {}};
        dials.place("n1", "p.dial", {0, 0, 40, 40}).place("n2", "p.dial", {50, 0, 40, 40});
        // The part exists from frame 12 on, the "end" frame, so the rope cannot be clicked while
        // the box is closed.
        dials.place("mc", "p.part", {0, 60, 40, 40}, 12);
        DialPuzzleRow d;
        d.dials = 2;
        d.answer = {3, 2};
        // The right answer solves nothing until the key has been taken. Solving then removes item
        // 1, the key, from the inventory.
        d.needs = "key_taken";
        d.solvedFlag = "puzzlesolved1";
        d.removes = {1};
        d.reward.pickups = {{"mc", 2, "rope_taken", {}}};
        registerDialPuzzle(lib, dials, d);
        ExitDoorRow door;
        door.trigger = "i18_Hit";
        door.timeline.lockOn = {2, 10};
        door.end = end;
        // Only this end step is given a wait here. The last test picks its times, 0, 250 and 600
        // ms, around these 500.
        if (end == EndStep::ClearThenWait) door.delayMs = 500;
        registerExitDoor(lib, Layout{"p.door", 20, {}, {}}, door);
    };
    return s;
}

// Runs a real game module on a virtual clock, so that time passes only when a test advances it. rt
// is built from the four members above it, which must therefore be declared before it. launcher
// comes last and would be destroyed first, but the destructor's body unloads the module before any
// member goes.
struct Game {
    platform::VirtualClock clock;
    platform::Sound sound;
    platform::StoreManager stores{""};
    platform::Services services;
    platform::Runtime rt{clock, sound, stores, services};
    std::shared_ptr<GameRootMc> root;
    Launcher launcher;

    explicit Game(bool checkvariables = false, std::optional<EndStep> end = std::nullopt) {
        root.reset(static_cast<GameRootMc*>(createGameModule(&rt, tables(checkvariables, end))));
        rt.root().addChild(root);
        root->getAccess(&launcher, Settings{});
    }
    ~Game() { unload(); }
    // The module taken off the stage, as the launcher does when the application quits.
    void unload() {
        // An empty root means that the module has already gone, so a test may take it off the
        // stage and reset it itself before the destructor runs.
        if (!root) return;
        rt.root().removeChild(root.get());
        root.reset();
        rt.purgeDead();
    }
    GameMc& g() { return *root->gameMc; }
    platform::Store store() { return stores.open("1", "abcd"); }
    // Sends a press and a release at the middle of the clip's bounds. The result tells only that
    // the clip was found, not that the click did anything.
    bool click(const std::string& path) {
        platform::Clip* c = g().find(path);
        if (!c) return false;
        platform::Rect b = c->bounds();
        rt.pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        rt.pointerUp(b.x + b.w / 2, b.y + b.h / 2);
        return true;
    }
    // Drags inventory slot k onto the centre of a clip.
    bool drag(int k, const std::string& onto) {
        // i1 is the first place in the inventory column, whatever item lies there, while "i3" in a
        // drop rule means item 3.
        platform::Clip* from = g().find("mcContent.mcContainer.i" + std::to_string(k));
        platform::Clip* to = g().find(onto);
        if (!from || !to) return false;
        platform::Rect a = from->bounds(), b = to->bounds();
        rt.pointerDown(a.x + a.w / 2, a.y + a.h / 2);
        // The move comes between press and release, so that the item is over its target when it is
        // let go.
        rt.pointerMove(b.x + b.w / 2, b.y + b.h / 2);
        rt.pointerUp(b.x + b.w / 2, b.y + b.h / 2);
        return true;
    }
    // Goes through "inst" and back, then waits out the game's own delay and 5 ms more. Afterwards
    // the game stands in main1, which the first test asserts.
    void newGame() {
        click("playbtn");
        click("backbtn");
        rt.advance(g().config().instDelayMs + 5);
    }
    // A place shows its item by frame, so the frame is the item's number: 1 for the key, 2 for the
    // rope. An empty or absent place gives 0.
    int slotItem(int k) {
        ContainerMc* s = g().slot(k);
        return s && g().placed(k) ? s->currentFrame() : 0;
    }
    // Reads the save store and not the game's flag record, so a test can check the two apart. A
    // key that is not there counts as false.
    bool stored(const std::string& key) { return store().getBool(key).value_or(false); }
};

TEST(PatternsInAGame, PickupPuzzleAndExitRunOnTheGameClip) {
    Game w;
    w.newGame();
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

    // The second visit puts the dials back on frame 1. Without it the same three clicks would turn
    // them from 3 and 2 to 5 and 3, past the answer.
    w.g().showView("main2");
    w.g().showView("main1");
    w.click("P.n1");
    w.click("P.n1");
    w.click("P.n2");
    EXPECT_TRUE(w.g().flag("puzzlesolved1"));
    EXPECT_TRUE(w.stored("puzzlesolved1"));
    EXPECT_EQ(w.slotItem(1), 0);  // the key left the column
    // 300 ms for the wait before the opening, then 12 frames to bring the box to its "end" label,
    // where the rope can be clicked.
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

    // Set while main1 is shown, the flag starts nothing yet; the door looks at it when main2 is
    // shown.
    w.g().setFlag("i18_Hit");
    w.g().showView("main2");  // the view hook starts the door
    EXPECT_TRUE(w.g().data().locked());
    // The door has 20 frames. No end step was chosen, so the end view follows with no further
    // wait, the lock is lifted and the store holds no "saved" text.
    w.rt.advanceFrames(20);
    EXPECT_EQ(w.g().view(), "cong");
    EXPECT_FALSE(w.g().data().locked());
    EXPECT_FALSE(w.store().getText("saved").has_value());
}

TEST(PatternsInAGame, RuleTestedBoardsOpenAfterTheirDelayAndRestore) {
    for (bool checkvariables : {false, true}) {
        SCOPED_TRACE(checkvariables ? "checkvariables and a group flag" : "position flags one by one");
        Game w(checkvariables);
        w.newGame();
        w.g().showView("zoom1");
        ASSERT_TRUE(w.click("pk3"));
        w.rt.advance(700);
        ASSERT_TRUE(w.click("pk4"));
        w.rt.advance(700);
        // Coin and gem lie in places 1 and 2 in the order they were taken.
        ASSERT_EQ(w.slotItem(2), 4);
        // Once the coin is used, the gem moves up from place 2 to place 1. That is why the second
        // drag starts from place 1 as well.
        ASSERT_TRUE(w.drag(1, "B.a1"));
        EXPECT_TRUE(w.stored("pos1"));
        EXPECT_EQ(w.slotItem(1), 4);  // compacted
        w.rt.advanceFrames(6);
        EXPECT_EQ(w.g().find("B.a1")->currentFrame(), 6);
        ASSERT_TRUE(w.drag(1, "B.a2"));
        EXPECT_TRUE(w.stored("pos2"));
        EXPECT_EQ(w.stored("grp"), checkvariables);
        const double wait = checkvariables ? 500 : 300;
        // Stops 1 ms short of the delay, where the board must still be on frame 1; the next
        // millisecond starts it. This catches a delay that is too short as well as one that is too
        // long.
        w.rt.advance(wait - 1);
        EXPECT_EQ(w.g().find("B")->currentFrame(), 1);
        w.rt.advance(1);
        EXPECT_GT(w.g().find("B")->currentFrame(), 1);
        EXPECT_EQ(w.sound.history().back().name, "slide");
        w.rt.advanceFrames(8);
        EXPECT_EQ(w.g().find("B")->currentFrame(), 8);
        EXPECT_TRUE(w.stored("Clue15_saw"));
        // The second visit runs no frames, so board and slot must go straight to their last
        // frames, 8 and 6, from the stored flags.
        w.g().showView("main1");
        w.g().showView("zoom1");
        EXPECT_EQ(w.g().find("B")->currentFrame(), 8);
        EXPECT_EQ(w.g().find("B.a2")->currentFrame(), 6);
    }
}

// A filled slot shows what fills it, and again when its view is shown anew; an empty one nothing.
TEST(PatternsInAGame, AFilledSlotNamesWhatItHolds) {
    Game w;
    w.newGame();
    w.g().showView("zoom1");
    ASSERT_TRUE(w.click("pk3"));
    w.rt.advance(700);
    ASSERT_TRUE(w.drag(1, "B.a1"));
    w.rt.advanceFrames(6);
    // The text is the name from the item table, "a coin", with its first letter raised.
    EXPECT_EQ(w.g().find("B.a1")->look.holds, "A coin");
    EXPECT_EQ(w.g().find("B.a2")->look.holds, "");
    w.g().showView("main1");
    w.g().showView("zoom1");
    EXPECT_EQ(w.g().find("B.a1")->look.holds, "A coin");
    EXPECT_EQ(w.g().find("B.a2")->look.holds, "");
}

// Slots that take any of several items name them by what their names share.
TEST(SharedName, NamesWhatSeveralItemsHaveInCommon) {
    // What counts is whole words at the start or the end, whatever their case: "Chisel" ends each
    // of its three names, "toy" starts the others while their numbers differ. A shared article is
    // not enough, so "a coin" and "a gem" give "Filled", as do names with nothing in common.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, ""},
        {{"Star"}, "Star"},
        {{"Horse Shoe", "Horse Shoe"}, "Horse Shoe"},
        {{"Chisel", "Second chisel", "Third chisel"}, "Chisel"},
        {{"toy 1", "toy 2", "toy 3"}, "Toy"},
        {{"Rectangle piece 1", "Rectangle piece 2"}, "Rectangle piece"},
        {{"a coin", "a gem"}, "Filled"},
        {{"Key", "Rope"}, "Filled"},
    };
    for (const auto& [names, want] : cases)
        EXPECT_EQ(sharedName(names), want) << testing::PrintToString(names);
}

// End step B clears the store before its wait: leaving during the wait must still reach the
// end view and tell the launcher the game is complete, once.
TEST(PatternsInAGame, EndStepBCompletesWhenTheModuleGoesDuringItsWait) {
    struct Case {
        const char* name;
        double waitBeforeUnload;  // ms after the door's last frame
    } cases[] = {{"quit at once", 0}, {"quit mid-wait", 250}, {"quit after the wait", 600}};
    // With a wait of 500 ms, 0 and 250 leave during it and 600 after it has run out. All three
    // must end alike.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game w(false, EndStep::ClearThenWait);
        w.newGame();
        w.g().setFlag("i18_Hit");
        w.g().showView("main2");
        w.rt.advanceFrames(20);
        ASSERT_EQ(w.g().view(), "main2");  // the wait: store cleared, no end view yet
        EXPECT_FALSE(w.store().getText("saved").has_value());
        w.rt.advance(c.waitBeforeUnload);
        // The raw pointer stays usable after removeChild because w.root still holds the module; it
        // must not be used after the reset below.
        platform::Clip* game = w.root->gameMc;
        w.rt.root().removeChild(w.root.get());
        EXPECT_EQ(game->currentLabel(), "cong");
        // Both calls must have come by the time the root is off the stage. In the third case the
        // wait had already ended the game, and leaving must not add a second pair.
        EXPECT_EQ(w.launcher.calls, (std::vector<std::string>{"checkRFun", "shared_object(1)"}));
        w.root.reset();
        w.rt.purgeDead();
        // Twice the length of the wait: a timer left over from the door would call the launcher
        // again here.
        w.rt.advance(1000);
        EXPECT_EQ(w.launcher.calls.size(), 2u);
    }
}

}  // namespace
