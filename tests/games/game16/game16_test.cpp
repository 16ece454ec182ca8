// Game 16 through its module: the walkthrough under a recording host, leave and continue, the
// title, the locks and puzzles, the guarded drop rules, the lent torch, the ending and the layout.
#include "games/game16/game16.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "framework/screen.hpp"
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
              {.storeName = "16", .storeKey = "silent", .flagNames = game16::flags(), .resumeWait = 10}) {}

    bool visible(const std::string& path) {
        platform::Clip* c = at(path);
        return c && c->visible;
    }
    bool flag(const std::string& name) { return flags()[name] == "true"; }
};

std::string repeat(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\n";
    return s;
}

// The clicks that turn each dial of a lock from frame 1 to its answer.
std::string turns(const std::string& lock, const std::vector<int>& answer) {
    std::string s;
    for (size_t k = 1; k <= answer.size(); ++k)
        s += repeat("click gameMc." + lock + ".N" + std::to_string(k), answer[k - 1] - 1);
    return s;
}

std::string drag(int slot, const std::string& to) {
    return "drag " + kSlot + std::to_string(slot) + " gameMc." + to;
}

// ---------------------------------------------------------------- whole game

TEST(Game16Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    g.playWalkthrough(&host);
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(16)"}));
    EXPECT_TRUE(g.store().empty());
    EXPECT_FALSE(g.locked());
}

TEST(Game16Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(g, {.marks = 4,
                                             .endView = "cong",
                                             .setupView = "",
                                             .setupWait = 0,
                                             .settleWait = 10,
                                             .checkClock = false,
                                             .checkCurrentLabel = false});
}

// ---------------------------------------------------------------- title and store

TEST(Game16Title, NewGameAlwaysClearsAndContinueRestoresOnlyStoredFlags) {
    {  // Keys without "saved": no Continue; New game still clears every key, at once and silently.
        Game g;
        auto s = g.store();
        s.set("bag_taken", true);
        g.runtime().stores().commit();
        g.must("reload\nexpect view start\nexpect visible gameMc.continuebtn false");
        EXPECT_FALSE(g.flag("bag_taken"));
        g.sound().clearHistory();
        g.must("click gameMc.playbtn\nexpect view inst");
        EXPECT_TRUE(g.store().empty());
        g.must("click gameMc.backbtn");
        EXPECT_EQ(g.view(), "game");
        EXPECT_TRUE(g.sound().history().empty());
        g.must("wait 10\nexpect view main1");
        EXPECT_EQ(g.store().getInt("langvar"), std::nullopt);
    }
    {  // A saved game: stored flags come back, absent keys read false; New game over it clears it.
        Game g;
        ASSERT_EQ(g.continueAt("zoom17", {14}, {"nurse_taken", "roomkey_hitted"}), "zoom17");
        EXPECT_TRUE(g.flag("roomkey_hitted"));
        EXPECT_FALSE(g.flag("key_hitted1"));
        EXPECT_EQ(g.seconds(), 10);
        g.must("click gameMc.downbtn\nexpect view main2");  // the resumed view's back target works
        g.must("reload\nexpect visible gameMc.continuebtn true\nclick gameMc.playbtn\nexpect view inst");
        EXPECT_FALSE(g.flag("roomkey_hitted"));
        EXPECT_TRUE(g.store().empty());
        g.must("click gameMc.backbtn\nwait 10\nexpect view main1");
        EXPECT_TRUE(g.held().empty());
    }
}

TEST(Game16Title, DoorHotspotsLeadOnOnlyOnceTheDoorIsOpen) {
    struct Case {
        const char* from;
        const char* hotspot;
        const char* openFlag;
        const char* next;
    };
    for (const Case c : {Case{"main1", "zoom8", "roomkey_hitted", "main2"},
                         Case{"main2", "zoom20", "key_hitted1", "main3"}}) {
        for (bool open : {false, true}) {
            SCOPED_TRACE(std::string(c.hotspot) + (open ? " open" : " locked"));
            Game g;
            std::vector<std::string> flags;
            if (open) flags.push_back(c.openFlag);
            ASSERT_EQ(g.continueAt(c.from, {}, flags), c.from);
            g.must(std::string("click gameMc.") + c.hotspot);
            EXPECT_EQ(g.view(), open ? c.next : c.hotspot);
            EXPECT_EQ(g.store().getText("labelname"), std::optional<std::string>(g.view()));
        }
    }
}

// ---------------------------------------------------------------- locks and puzzles

TEST(Game16Locks, DialPuzzlesOpenOnTheirAnswersOnlyWithTheirClues) {
    for (const auto& d : game16::dialPuzzles()) {
        const auto& r = d.row;
        const std::string lock = d.instance;
        const bool window = std::string(d.view) == "iner2";
        for (bool clue : {false, true}) {
            if (!clue && r.needs.empty()) continue;
            SCOPED_TRACE(lock + (clue ? " with" : " without") + " its clue");
            Game g;
            std::vector<std::string> flags;
            if (clue && !r.needs.empty()) flags.push_back(r.needs.text());
            // The key stand's lock stands in the locker's window.
            ASSERT_EQ(g.continueAt(window ? "main1" : d.view,
                                   window ? std::vector<int>{6} : std::vector<int>{}, flags),
                      window ? "main1" : d.view);
            if (window) g.must("click " + kSlot + "1\nexpect view iner2");
            g.sound().clearHistory();
            g.must(turns(lock, r.answer));
            EXPECT_EQ(g.flag(r.solvedFlag), clue);
            if (!clue) {
                g.must("wait 1000");
                EXPECT_EQ(g.frame("gameMc." + lock), 1);
                continue;
            }
            EXPECT_EQ(g.store().getBool(r.solvedFlag), std::optional<bool>(true));
            const int item = r.reward.pickups[0].item;
            g.must("click gameMc." + lock + ".N2\nwait 290");  // the dials no longer listen
            EXPECT_EQ(g.frame("gameMc." + lock + ".N2"), r.answer[1]);
            EXPECT_EQ(g.frame("gameMc." + lock), 1);
            g.must("wait 700");
            EXPECT_FALSE(g.locked());
            g.must("click gameMc." + lock + ".pt" + std::to_string(item) + "\nwait 800");
            EXPECT_EQ(g.held().back(), item);
            // The puzzle that gives the first scroll sounds "click" twice on its solving click.
            const auto& h = g.sound().history();
            EXPECT_EQ(std::count_if(h.begin(), h.end(), [](const auto& p) { return p.name == "click"; }),
                      std::accumulate(r.answer.begin(), r.answer.end(), 0) - r.dials + (lock == "lock1"));
        }
    }
}

TEST(Game16Locks, PressCountLockCountsPressesAndUsesTheTorchUp) {
    struct Case {
        const char* name;
        bool torchLit;
        std::string before;  // presses before the answer
        bool solved;
    };
    const std::string s1 = "click gameMc.lock7.S1\n";
    const Case cases[] = {
        {"answer after the light", true, "", true},
        {"answer before the light", false, "", false},
        {"a fifth S1 empties the entry", true, repeat("click gameMc.lock7.S1", 5), true},
        {"a wrong button empties the entry", true, s1 + s1 + "click gameMc.lock7.S3\n", true},
    };
    const std::string answer = repeat("click gameMc.lock7.S1", 4) + repeat("click gameMc.lock7.S2", 7) +
                               repeat("click gameMc.lock7.S3", 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        std::vector<std::string> flags = {"torch_taken"};
        if (c.torchLit) flags.push_back("torch_hitted");
        ASSERT_EQ(g.continueAt("zoom27", {20, 21}, flags), "zoom27");
        g.must(c.before + answer);
        EXPECT_EQ(g.flag("puzzlesolved7"), c.solved);
        // Solved, the torch leaves at once and the inventory closes up.
        EXPECT_EQ(g.held(), c.solved ? std::vector<int>({20}) : std::vector<int>({20, 21}));
        g.must("wait 700");
        EXPECT_EQ(g.frame("gameMc.lock7"), c.solved ? 9 : 1);
        EXPECT_FALSE(g.locked());
    }
    {  // The full answer before the light, one more press, then the light: the answer starts anew.
        Game g;
        ASSERT_EQ(g.continueAt("zoom27", {21}, {"torch_taken"}), "zoom27");
        g.must(answer);
        EXPECT_FALSE(g.flag("puzzlesolved7"));
        g.must("reload\ncontinue\nwait 10");
        EXPECT_EQ(g.frame("gameMc.lock7"), 1);
    }
    {  // Solved, the lock restores on its pickup frame and the torch never comes back.
        Game g;
        ASSERT_EQ(g.continueAt("zoom27", {21}, {"torch_taken", "torch_hitted", "puzzlesolved7"}), "zoom27");
        EXPECT_EQ(g.frame("gameMc.lock7"), 9);
        EXPECT_TRUE(g.held().empty());
        g.must("click gameMc.lock7.pt22\nwait 800");
        EXPECT_EQ(g.held(), std::vector<int>{22});
    }
}

TEST(Game16Locks, TheSwitchTogglesWithExactlyOneClickFlagAndKeepsItsClue) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom11", {}, {}), "zoom11");
    const char* moves[] = {"swi1", "swi2", "swi1", "swi2"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(moves[i]);
        const bool toSecond = i % 2 == 0;
        g.must(std::string("click gameMc.swi.") + moves[i] + "\nwait 199");
        EXPECT_EQ(g.frame("gameMc.swi"), toSecond ? 1 : 2);
        g.must("wait 1");
        EXPECT_EQ(g.frame("gameMc.swi"), toSecond ? 2 : 1);
        EXPECT_EQ(g.flag("swi1_click"), toSecond);
        EXPECT_EQ(g.flag("swi2_click"), !toSecond);
        EXPECT_EQ(g.store().getBool("swi1_click"), std::optional<bool>(toSecond));
        EXPECT_EQ(g.store().getBool("swi2_click"), std::optional<bool>(!toSecond));
        EXPECT_TRUE(g.flag("clue_seen5"));
        // Leaving and coming back restores the position.
        g.must("click gameMc.downbtn\nclick gameMc.zoom11");
        EXPECT_EQ(g.frame("gameMc.swi"), toSecond ? 2 : 1);
    }
    g.must("reload\ncontinue\nwait 10");
    EXPECT_EQ(g.frame("gameMc.swi"), 1);
    EXPECT_TRUE(g.flag("clue_seen5"));
}

TEST(Game16Puzzles, RotationGridTurnsBlocksAndNeedsTheClue) {
    const std::vector<std::string> tiles = {"i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9"};
    auto frames = [&](Game& g) {
        std::vector<int> v;
        for (const auto& t : tiles) v.push_back(g.frame("gameMc.grid." + t));
        return v;
    };
    const std::vector<int> start = {9, 2, 7, 5, 6, 3, 8, 4, 1};
    {  // Four presses of one button bring its block back; one quarter turn is clockwise.
        Game g;
        ASSERT_EQ(g.continueAt("zoom12", {}, {"sheet_hitted"}), "zoom12");
        g.must("click gameMc.grid.n1");
        EXPECT_EQ(frames(g), (std::vector<int>{5, 9, 7, 6, 2, 3, 8, 4, 1}));
        g.must(repeat("click gameMc.grid.n1", 3));
        EXPECT_EQ(frames(g), start);
        g.must(repeat("click gameMc.grid.n3", 4) + repeat("click gameMc.grid.n2", 4));
        EXPECT_EQ(frames(g), start);
    }
    for (bool clue : {false, true}) {
        SCOPED_TRACE(clue ? "with the clue paper" : "without it");
        Game g;
        ASSERT_EQ(g.continueAt("zoom12", {},
                               clue ? std::vector<std::string>{"sheet_hitted"} : std::vector<std::string>{}),
                  "zoom12");
        g.must("click gameMc.grid.n1\nclick gameMc.grid.n4\nclick gameMc.grid.n4");
        EXPECT_EQ(frames(g), (std::vector<int>{5, 9, 7, 6, 1, 4, 8, 3, 2}));
        EXPECT_EQ(g.flag("puzzlesolved6"), clue);
        g.must("wait 800");
        EXPECT_EQ(g.frame("gameMc.grid"), clue ? 9 : 1);
        // Shown again, an unsolved grid starts from its start frames.
        g.must("click gameMc.downbtn\nclick gameMc.zoom12");
        if (clue) {
            EXPECT_EQ(g.frame("gameMc.grid"), 9);
        } else {
            EXPECT_EQ(frames(g), start);
        }
    }
}

TEST(Game16Puzzles, SwapPuzzleSwapsPairsNeedsTheScrollAndUsesItUp) {
    const std::vector<std::string> filled = {"allobjects_hitted", "object_hitted1", "object_hitted2",
                                             "object_hitted3",    "object_hitted4", "object_hitted5"};
    auto tiles = [](Game& g) {
        std::vector<int> v;
        for (int k = 1; k <= 5; ++k) v.push_back(g.frame("gameMc.bmc.i" + std::to_string(k)));
        return v;
    };
    for (bool scroll : {false, true}) {
        SCOPED_TRACE(scroll ? "with the scroll read" : "without it");
        Game g;
        auto flags = filled;
        if (scroll) flags.push_back("scrl2_click");
        ASSERT_EQ(g.continueAt("zoom19", {9}, flags), "zoom19");
        EXPECT_EQ(g.frame("gameMc.bmc"), 2);
        EXPECT_EQ(tiles(g), (std::vector<int>{4, 2, 5, 3, 1}));
        // A third tile clicked during the wait is not swapped.
        g.must("click gameMc.bmc.i1\nclick gameMc.bmc.i5\nclick gameMc.bmc.i4\nwait 200");
        EXPECT_EQ(tiles(g), (std::vector<int>{1, 2, 5, 3, 4}));
        EXPECT_TRUE(g.at("gameMc.bmc.i4")->glow);  // lit, not swapped, until swapped or shown again
        EXPECT_FALSE(g.at("gameMc.bmc.i1")->glow || g.at("gameMc.bmc.i5")->glow);
        g.must("click gameMc.bmc.i2\nclick gameMc.bmc.i3\nwait 200");
        EXPECT_EQ(tiles(g), (std::vector<int>{1, 5, 2, 3, 4}));
        EXPECT_EQ(g.flag("puzzlesolved4"), scroll);
        EXPECT_EQ(g.held(), scroll ? std::vector<int>{} : std::vector<int>{9});
        g.must("wait 800");
        EXPECT_EQ(g.frame("gameMc.bmc"), scroll ? 12 : 2);
        EXPECT_FALSE(g.locked());
        if (!scroll) {  // shown again, the puzzle starts from its start frames
            g.must("click gameMc.downbtn\nclick gameMc.zoom19");
            EXPECT_EQ(tiles(g), (std::vector<int>{4, 2, 5, 3, 1}));
        }
    }
}

// The clues name the tiles' pictures by number, so every tile shows the picture it holds, also
// after a turn or a swap has moved it.
TEST(Game16Puzzles, EveryTileShowsThePictureItHolds) {
    auto unreadable = [](Game& g, const std::string& puzzle, int tiles) {
        std::vector<std::string> bad;
        for (int k = 1; k <= tiles; ++k) {
            const std::string path = puzzle + ".i" + std::to_string(k);
            platform::Clip* t = g.at(path);
            if (!t || platform::shown(*t).text != std::to_string(t->currentFrame())) bad.push_back(path);
        }
        return bad;
    };
    Game g;
    ASSERT_EQ(g.continueAt("zoom12", {}, {}), "zoom12");
    EXPECT_EQ(unreadable(g, "gameMc.grid", 9), std::vector<std::string>{});
    g.must("click gameMc.grid.n1");
    EXPECT_EQ(unreadable(g, "gameMc.grid", 9), std::vector<std::string>{});

    Game box;
    ASSERT_EQ(box.continueAt("zoom19", {9},
                             {"allobjects_hitted", "object_hitted1", "object_hitted2", "object_hitted3",
                              "object_hitted4", "object_hitted5"}),
              "zoom19");
    EXPECT_EQ(unreadable(box, "gameMc.bmc", 5), std::vector<std::string>{});
    box.must("click gameMc.bmc.i1\nclick gameMc.bmc.i5\nwait 200");
    EXPECT_EQ(unreadable(box, "gameMc.bmc", 5), std::vector<std::string>{});
}

// The rooms show the items still lying in them as pictures that take no click: nothing there
// looks like a pickup, and each picture keeps its item's name.
TEST(Game16Views, RoomPicturesOfItemsAreNoPickups) {
    const std::map<std::string, std::vector<std::string>> pictures = {
        {"main1", {"Symbol button", "Symbol button", "Symbol button", "Symbol button", "Light"}},
        {"main2", {"Clue Paper", "First Aid Bag", "Torch", "Nurse Symbol"}},
        {"main3", {"Symbol tile", "Symbol tile", "Symbol tile", "Cotton"}},
    };
    for (const auto& [view, names] : pictures) {
        SCOPED_TRACE(view);
        Game g;
        ASSERT_EQ(g.continueAt(view, {}, {"roomkey_hitted", "key_hitted1"}), view);
        std::vector<std::string> shownNames;
        for (const auto& [clip, s] : gametest::onScreen(g)) {
            EXPECT_NE(s.kind, platform::Kind::Pickup) << clip->name();
            if (clip->name().rfind("pt", 0) == 0) shownNames.push_back(s.caption);
        }
        EXPECT_EQ(shownNames, names);
    }
}

// With effects switched off on the sound panel, play is silent: navigation, a dial's click and a
// pickup play nothing, and the views, dials and pickups work all the same.
TEST(Game16Sound, EffectsOffKeepNavigationDialsAndPickupsSilent) {
    Game g;
    g.must("click gameMc.playbtn\nclick gameMc.backbtn\nwait 100");
    ASSERT_EQ(g.view(), "main1");
    g.must("click gameMc.btnMute\nclick gameMc.soundmc.effectsoundBtn\nclick gameMc.soundmc._closeBtn");
    ASSERT_FALSE(g.flag("effctsound"));
    g.must("click gameMc.zoom2\nclick gameMc.lock1.N1\nclick gameMc.downbtn\nclick gameMc.zoom3");
    g.must("click gameMc.pt2\nwait 1000\nclick gameMc.downbtn");
    EXPECT_EQ(g.view(), "main1");
    EXPECT_EQ(g.held(), std::vector<int>{2});
    for (const char* s : {"arrowsnd", "click", "itemcollect"}) EXPECT_FALSE(g.sound().wasPlayed(s)) << s;
}

TEST(Game16Boards, BoardsOpenAfterTheirLastSlotInAnyOrder) {
    struct Case {
        const char* view;
        const char* board;
        const char* hit;
        std::vector<int> items;  // dropped in this order, each from slot 1
        const char* group;
        int openFrame;
    };
    const Case cases[] = {
        {"zoom7", "dmc", "bhit", {5, 3, 2, 4}, "allbuttons_hitted", 10},
        {"zoom24", "smc", "shit", {19, 17, 18}, "allsymbols_hitted", 8},
        {"zoom19", "bmc", "bhit", {15, 14, 13, 11, 10}, "allobjects_hitted", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        Game g;
        ASSERT_EQ(g.continueAt(c.view, c.items, {}), c.view);
        for (size_t i = 0; i < c.items.size(); ++i) {
            g.must(drag(1, std::string(c.board) + "." + c.hit));
            EXPECT_TRUE(g.locked());  // the slot animates with input locked
            EXPECT_FALSE(g.flag(c.group));
            g.must("wait 600");
        }
        g.must("wait 500");
        EXPECT_TRUE(g.flag(c.group));
        EXPECT_EQ(g.frame(std::string("gameMc.") + c.board), c.openFrame);
        EXPECT_FALSE(g.locked());
        EXPECT_TRUE(g.held().empty());
    }
    {  // Play ended during the last slot's animation: the next display completes the board.
        Game g;
        ASSERT_EQ(g.continueAt("zoom7", {},
                               {"button_hitted1", "button_hitted2", "button_hitted3", "button_hitted4"}),
                  "zoom7");
        g.must("wait 600");
        EXPECT_TRUE(g.flag("allbuttons_hitted"));
        EXPECT_EQ(g.frame("gameMc.dmc"), 10);
        EXPECT_FALSE(g.locked());
    }
}

// ---------------------------------------------------------------- drop rules and the torch

// The five-object box is one clip: its slots on frame 1, its swap puzzle from frame 2, the key on
// frame 12; a display completes a box whose last slot was filled but whose group flag was not
// stored, and a solved box shows its key until it is taken.
TEST(Game16Boards, TheBoxIsOneClipFromItsSlotsToItsKey) {
    const std::vector<std::string> objects = {"object_hitted1", "object_hitted2", "object_hitted3",
                                              "object_hitted4", "object_hitted5"};
    {
        Game g;
        ASSERT_EQ(g.continueAt("zoom19", {}, objects), "zoom19");
        EXPECT_TRUE(g.flag("allobjects_hitted"));
        EXPECT_EQ(g.frame("gameMc.bmc"), 2);
        EXPECT_EQ(g.frame("gameMc.bmc.i1"), 4);
        EXPECT_EQ(g.frame("gameMc.bmc.b1"), 13);  // the filled slots stay in the box
    }
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "key taken" : "key not taken");
        auto flags = objects;
        flags.insert(flags.end(), {"allobjects_hitted", "puzzlesolved4"});
        if (taken) flags.push_back("key_taken1");
        Game g;
        ASSERT_EQ(g.continueAt("zoom19", {}, flags), "zoom19");
        EXPECT_EQ(g.frame("gameMc.bmc"), 12);
        EXPECT_EQ(g.visible("gameMc.bmc.pt16"), !taken);
        EXPECT_FALSE(g.locked());
    }
}

TEST(Game16Drops, RulesActOnlyWhereTheirTargetRests) {
    struct Case {
        const char* name;
        const char* view;
        int item;
        std::vector<std::string> flags;
        const char* hit;
        const char* flag;
        bool acts;
    };
    const Case cases[] = {
        {"torch on the closed drawer", "zoom26", 21, {}, "dmc.dr1", "torch_hitted", false},
        {"torch on the open drawer", "zoom26", 21, {"dr1_click"}, "dmc.thit", "torch_hitted", true},
        {"cotton before the sheet", "zoom29", 23, {}, "gmc.gmc1.shit", "cotton_hitted", false},
        {"cotton after the sheet", "zoom29", 23, {"sheet_click"}, "gmc.gmc1.shit", "cotton_hitted", true},
        {"syringe before the cotton",
         "zoom29",
         24,
         {"sheet_click"},
         "gmc.gmc1.shit",
         "readysyringe_hitted",
         false},
        {"syringe after the cotton",
         "zoom29",
         24,
         {"sheet_click", "cotton_hitted"},
         "gmc.gmc1.shit",
         "readysyringe_hitted",
         true},
        {"second key on the first door", "zoom8", 16, {}, "dmc.khit", "key_hitted1", false},
        {"room key on the first door", "zoom8", 8, {}, "dmc.khit", "roomkey_hitted", true},
        {"clue paper beside the board", "zoom15", 12, {}, "pt2", "sheet_hitted", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        if (std::string(c.hit) == "pt2") {  // a spot of the view away from the board
            ASSERT_EQ(g.continueAt(c.view, {c.item}, c.flags), c.view);
            g.must("drag " + kSlot + "1 gameMc.downbtn");
        } else {
            ASSERT_EQ(g.continueAt(c.view, {c.item}, c.flags), c.view);
            g.must(drag(1, c.hit));
        }
        EXPECT_EQ(g.flag(c.flag), c.acts);
        g.must("wait 4000");  // the last treatment step ends the game
        // A rule that did not act leaves the item usable; the lent torch comes back.
        const bool kept = !c.acts || c.item == 21;
        EXPECT_EQ(g.held(), kept ? std::vector<int>{c.item} : std::vector<int>{});
        if (kept) {
            EXPECT_TRUE(g.visible(kSlot + "1"));
        }
        EXPECT_FALSE(g.locked());
    }
}

TEST(Game16Drops, TheTorchIsLentAgainOnEveryDropAndItsRecordNeverChanges) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom26", {20, 21}, {"dr1_click", "torch_taken"}), "zoom26");
    EXPECT_EQ(g.frame("gameMc.dmc"), 16);
    const std::string torchRecord = g.records()[1];
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The lock holds from the drop on: Back at once would leave the torch hidden for good.
        g.must(drag(2, "dmc.thit"));
        EXPECT_TRUE(g.locked());
        g.must("click gameMc.downbtn\nexpect view zoom26\nwait 100");
        EXPECT_FALSE(g.visible(kSlot + "2"));
        EXPECT_TRUE(g.locked());
        EXPECT_EQ(g.held(), (std::vector<int>{20, 21}));
        EXPECT_EQ(g.records()[1], torchRecord);
        g.must("wait 2500");
        EXPECT_TRUE(g.visible(kSlot + "2"));
        EXPECT_FALSE(g.locked());
        EXPECT_EQ(g.frame("gameMc.dmc"), 16);
    }
    EXPECT_TRUE(g.flag("torch_hitted"));
}

TEST(Game16Drops, ContinueFromAnInnerWindowResumesAtItsOpenerWithTheItemShown) {
    Game g;
    ASSERT_EQ(g.continueAt("zoom27", {20, 22}, {}), "zoom27");
    g.must("click " + kSlot + "2\nexpect view iner6\nexpect visible " + kSlot + "2 false");
    g.must("click " + kSlot + "2\nexpect view iner6");  // a second press inside does nothing
    g.must("reload\ncontinue\nwait 10");
    EXPECT_EQ(g.view(), "zoom27");
    EXPECT_TRUE(g.visible(kSlot + "2"));
    EXPECT_EQ(g.held(), (std::vector<int>{20, 22}));
}

TEST(Game16Drops, TheRoomKeyWaitsForTheScrollAndTakesScrollAndStandAway) {
    Game g;
    ASSERT_EQ(g.continueAt("main1", {1, 7}, {}), "main1");
    g.must("click " + kSlot + "2\nexpect view iner3\nclick gameMc.keystand.pt8\nwait 800");
    EXPECT_FALSE(g.flag("roomkey_taken"));
    EXPECT_TRUE(g.visible("gameMc.keystand.pt8"));
    g.must("click gameMc.closeBtn\nexpect view main1");
    EXPECT_EQ(g.held(), (std::vector<int>{1, 7}));
    g.must("click " + kSlot + "1\nclick gameMc.scroll1.scrl1\nwait 800\nclick gameMc.closeBtn");
    g.must("click " + kSlot + "2\nclick gameMc.keystand.pt8\nwait 800");
    EXPECT_TRUE(g.flag("roomkey_taken"));
    EXPECT_EQ(g.held(), (std::vector<int>{7, 8}));  // the scroll is used up once the key landed
    g.must("click gameMc.closeBtn\nexpect view main1");
    EXPECT_EQ(g.held(), (std::vector<int>{8}));
    EXPECT_TRUE(g.visible(kSlot + "1"));
}

TEST(Game16Drops, StartOfPlayRemovesUsedUpContainers) {
    Game g;
    ASSERT_EQ(g.continueAt("main1", {21, 1, 6, 7, 9, 22, 8},
                           {"puzzlesolved7", "keystand_taken", "roomkey_taken", "puzzlesolved4",
                            "readysyringe_taken"}),
              "main1");
    EXPECT_EQ(g.held(), std::vector<int>{8});
}

// ---------------------------------------------------------------- ending

TEST(Game16Ending, ContinueDuringTheTreatmentFinishesTheGame) {
    for (const char* last : {"readysyringe_hitted", "anim_over1"}) {
        SCOPED_TRACE(last);
        Game g;
        std::vector<std::string> flags = {"sheet_click", "cotton_hitted", "readysyringe_hitted"};
        if (std::string(last) == "anim_over1") flags.push_back(last);
        ASSERT_EQ(g.continueAt("zoom29", {}, flags), "zoom29");
        // Before the end, the last treatment step plays again; after it, the ending replays.
        const bool replay = std::string(last) == "readysyringe_hitted";
        g.must("wait 300");
        EXPECT_TRUE(g.locked());
        if (replay) {
            EXPECT_EQ(g.frame("gameMc.gmc"), 1);
            EXPECT_GT(g.frame("gameMc.gmc.gmc1"), 25);
            EXPECT_LT(g.frame("gameMc.gmc.gmc1"), 68);
        }
        g.must(replay ? "wait 3500" : "wait 1500");
        EXPECT_EQ(g.view(), "cong");
        EXPECT_FALSE(g.locked());
        EXPECT_TRUE(g.store().empty());
    }
}

// ---------------------------------------------------------------- clues

// The clued puzzles: the two clue views, the switch in its second position, the drawer's light
// (the lent torch dropped in), the placed clue sheet (a row of the grid a line) and the second
// scroll, each entered, left and entered again.
std::vector<gametest::CluedPuzzle> clued() {
    const framework::GameTables& tables = game16::tables();
    using gametest::backAndIn;
    using gametest::inView;
    const std::string light = inView("zoom26") + "\ndrag " + kSlot + "1 gameMc.dmc.thit\nframes 10";
    const std::string scroll = gametest::firstSlotWindow("iner5");
    // clang-format off
    return {
        {"dial lock 1", "zoom1", gametest::clueTextOf(tables, game16::kClueView1), "puzzlesolved1", {}, "", "", {"zoom1", {}, {}, inView("zoom1"), backAndIn("zoom1")}},
        {"dial lock 3", "zoom9", gametest::clueTextOf(tables, game16::kClueView3), "puzzlesolved3", {}, "", "", {"zoom9", {}, {}, inView("zoom9"), backAndIn("zoom9")}},
        {"dial lock 5", "zoom11", gametest::clueTextOf(tables, game16::kClueSwitch), "puzzlesolved5", {}, "", "", {"zoom11", {}, {"swi1_click"}, inView("zoom11"), backAndIn("zoom11")}},
        {"press-count lock", "zoom26", gametest::clueTextOf(tables, game16::kClueLight), "puzzlesolved7", {}, "", "", {"zoom26", {21}, {"dr1_click"}, light, "wait 3000\n" + backAndIn("zoom26")}, true},
        {"rotation grid, row 1", "zoom15", gametest::clueTextOf(tables, game16::clueSheetRow(1)), "puzzlesolved6", {}, "", "", {"zoom15", {}, {"sheet_hitted"}, inView("zoom15"), backAndIn("zoom15")}},
        {"rotation grid, row 2", "zoom15", gametest::clueTextOf(tables, game16::clueSheetRow(2)), "puzzlesolved6", {}, "", "", {"zoom15", {}, {"sheet_hitted"}, inView("zoom15"), backAndIn("zoom15")}},
        {"rotation grid, row 3", "zoom15", gametest::clueTextOf(tables, game16::clueSheetRow(3)), "puzzlesolved6", {}, "", "", {"zoom15", {}, {"sheet_hitted"}, inView("zoom15"), backAndIn("zoom15")}},
        {"swap puzzle", "iner5", gametest::clueTextOf(tables, game16::kClueScroll), "puzzlesolved4", {}, "", "", {"zoom9", {9}, {"scrl2_click"}, scroll, "click gameMc.closeBtn"}},
    };
    // clang-format on
}

// Each clue is seen where it stands before its puzzle is solved in the walkthrough, and stays
// readable after its view closes and opens again.
TEST(Game16Clues, EachIsSeenBeforeItsPuzzleIsNeededAndReadableAgain) {
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<Game>(); }, clued());
}

TEST(Game16Walkthrough, NoClipReleasesALockAnotherTookOnArrival) {
    Game g;
    gametest::expectNoArrivalLockReleasedByAnother(g);
}

// ---------------------------------------------------------------- tables and layout

TEST(Game16Layout, EveryDialTurnsFarEnoughForItsAnswer) {
    const auto tables = game16::tables();
    Game g;
    platform::SymbolLibrary lib(g.runtime());
    framework::buildLibrary(lib, tables);
    for (const auto& d : game16::dialPuzzles()) {
        const platform::Symbol* s = lib.find(d.symbol);
        ASSERT_NE(s, nullptr) << d.symbol;
        for (const auto& p : s->placements)
            if (p.name.size() == 2 && p.name[0] == 'N') {
                EXPECT_GE(lib.find(p.symbol)->frames, d.row.answer[p.name[1] - '1'])
                    << d.instance << " " << p.name;
            }
    }
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game16Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "main2",   // behind the first door of zoom8, opened by the room key
        "zoom9",   // in main2, behind the first door
        "zoom10",  // in main2, behind the first door
        "zoom11",  // in main2, behind the first door
        "zoom14",  // in main2, behind the first door
        "zoom15",  // in main2, behind the first door
        "zoom16",  // in main2, behind the first door
        "zoom17",  // in main2, behind the first door
        "zoom18",  // in main2, behind the first door
        "zoom19",  // in main2, behind the first door
        "zoom20",  // in main2, behind the first door
        "zoom25",  // in main2, behind the first door
        "main3",   // behind the second door of zoom20, opened by the key
        "zoom21",  // in main3, behind the second door
        "zoom22",  // in main3, behind the second door
        "zoom23",  // in main3, behind the second door
        "zoom24",  // in main3, behind the second door
        "zoom26",  // in main3, behind the second door
        "zoom27",  // in main3, behind the second door
        "zoom28",  // in main3, behind the second door
        "zoom29",  // in main3, behind the second door
        "zoom30",  // in main3, behind the second door
        "iner1",   // window of item 1: opens only from its slot
        "iner2",   // window of item 6: opens only from its slot
        "iner3",   // window of item 7: opens only from its slot
        "iner5",   // window of item 9: opens only from its slot
        "iner6",   // window of item 22: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}

// ---------------------------------------------------------------- what the player sees

// A drop place says what it shows; a door what it leads to.
TEST(Game16Screen, DropPlacesAndDoorsSayWhatTheyAre) {
    using platform::Kind;
    gametest::expectShownClips<Game>({
        {"zoom7", {}, "bhit", Kind::Place, "Four hollows"},
        {"zoom8", {}, "dmc", Kind::Door, "Door to the office"},
        {"zoom8", {}, "khit", Kind::Place, "Keyhole of the office door"},
        {"zoom15", {}, "shit", Kind::Place, "Clip"},
        {"zoom19", {}, "bhit", Kind::Place, "Five hollows"},
        {"zoom20", {}, "kmc", Kind::Door, "Door to the store room"},
        {"zoom20", {}, "khit", Kind::Place, "Keyhole of the store room door"},
        {"zoom24", {}, "shit", Kind::Place, "Three hollows"},
        {"zoom12", {}, "n1", Kind::PuzzleButton, "Turn top left"},
        {"zoom12", {}, "n4", Kind::PuzzleButton, "Turn bottom right"},
    });
}
