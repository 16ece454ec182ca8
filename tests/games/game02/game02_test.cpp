// Game 2 through the headless player: layout, tile lids, routes, trophy shelf, pen counter, end.
#include "games/game02/game02.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "app/player.hpp"
#include "framework/game.hpp"
#include "framework/screen.hpp"
#include "game_harness.hpp"
#include "games/game02/pen_counter.hpp"

namespace {

using platform::List;
using platform::Value;

using Bridge = gametest::RecordingHost;

// Fixture that drives one player through script lines. Tests seed the store with resume(), click
// and drag by clip path, then read the result from three places: the module's flags and slots, the
// clips' frames, and the store. gtest builds a new fixture for each test, but a loop inside one
// test keeps the same player, so such loops clear the store before every pass.
class Game2 : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, which is why the tests use `player`
    // without checking that it started.
    void SetUp() override {
        app::PlayerOptions o;
        o.moduleFile = GAME_MODULE;
        player = std::make_unique<app::Player>(o);
        std::string err;
        ASSERT_TRUE(player->start(err)) << err;
    }

    // Runs script lines; false (with the player's output in `out`) at the first failure.
    bool run(const std::string& lines) {
        // Line numbers begin at 1 again on each call, so a number in the output counts from the
        // start of the string passed here, not from the start of the test.
        std::istringstream in(lines);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            std::ostringstream o;
            bool ok = player->runLine(line, ++n, o);
            // Appended before the result is checked, so the failing line's own output reaches the
            // `<< out` messages. The text gathers over all calls in a test.
            out += o.str();
            if (!ok) return false;
        }
        return true;
    }

    // Tests write through one returned object and read through another, so they rely on each open
    // of this pair of names reaching the same data.
    platform::Store store() { return player->runtime().stores().open("2", "music"); }

    // The value comes back as text, so "(none)" keeps an absent name apart from a flag that is
    // "false" and from an empty value.
    std::string member(const std::string& name) {
        for (const auto& [k, v] : player->module()->flags())
            if (k == name) return v;
        return "(none)";
    }
    // An absent name gives "(none)" and therefore reads as false too: EXPECT_FALSE(flag(...)) also
    // passes for a name the module does not list.
    bool flag(const std::string& name) { return member(name) == "true"; }
    // Slots are matched by their own number, not by their position in the list. A number with no
    // slot gives 0, the value the tests also expect for an empty slot.
    int slotItem(int k) {
        for (const auto& s : player->module()->slots())
            if (s.slot == k) return s.item;
        return 0;
    }
    // Gives -1 when the path leads to no clip, so a wrong path fails against every frame the tests
    // expect, which are 1 or higher.
    int frameOf(const std::string& path) {
        platform::Clip* c = player->resolve(path);
        return c ? c->currentFrame() : -1;
    }

    // A game under way, resumed at `label` with these flags set and these items in slots 1, 2, ...
    [[nodiscard]] bool resume(const std::string& label, const std::vector<std::string>& flags,
                              const std::vector<int>& items,
                              const std::function<void(platform::Store&)>& more = {},
                              const std::function<void()>& afterReload = {}) {
        // Writes the saved state by hand instead of playing up to it. The list order decides the
        // slots: items {14, 12} become inven1 = {true, true, 14, "i14"} and inven2 = {true, true,
        // 12, "i12"}. The item number is therefore at index 2 of a record, where the trumpet test
        // reads it back.
        platform::Store s = store();
        s.set("saved", std::string("saved"));
        s.set("labelname", label);
        for (const auto& f : flags) s.set(f, true);
        for (size_t k = 0; k < items.size(); ++k)
            s.set("inven" + std::to_string(k + 1),
                  List{true, true, static_cast<int32_t>(items[k]), "i" + std::to_string(items[k])});
        // `more` runs after the flags and items, so it can add to them or replace them, and before
        // the reload, so that its values are in the store when the game is continued.
        if (more) more(s);
        if (!run("reload")) return false;
        // The gap between reload and continue is for work on the module that is about to play; the
        // ending test hands over its host here.
        if (afterReload) afterReload();
        // Landing in another view counts as a failure as well, so a true result means that play
        // really stands at `label`.
        return run("continue\nwait 300") && player->module()->viewLabel() == label;
    }

    // A hotspot of that name on the game clip, above the view.
    void addHotspot(const std::string& name) {
        // The symbol is the same for each hotspot and only the instance name differs, so what a
        // click on it does in the route test depends on the name alone. ASSERT_NE leaves just this
        // helper; the calling test goes on.
        platform::Clip* game = player->resolve("gameMc");
        ASSERT_NE(game, nullptr);
        platform::ClipPtr hot = game->library()->create("g2.hotspot", name);
        hot->x = 300;
        hot->y = 380;
        hot->w = 80;
        hot->h = 40;
        game->addChild(hot);
    }

    std::unique_ptr<app::Player> player;
    std::string out;
};

// ---------------------------------------------------------------- layout

TEST_F(Game2, TilesTurnFarEnoughAndOnlyTheOpenedExitLockLeadsOn) {
    // The library is built straight from the tables, without playing. The fixture's player serves
    // only to lend its runtime.
    framework::GameTables tables = game02::tables();
    platform::SymbolLibrary lib(player->runtime());
    framework::buildLibrary(lib, tables);
    // Every tile turns far enough for its answer, and only the opened exit lock leads to "zoom22".
    for (const auto& l : game02::lids()) {
        const platform::Symbol* lid = lib.find("g2.lid" + std::to_string(l.number));
        ASSERT_NE(lid, nullptr);
        // answer[k] belongs to the tile named "N" plus k + 1. The answer is the frame a tile has
        // to reach, so an answer of 3 needs a tile symbol with at least three frames; with two,
        // the lid could not be solved.
        for (size_t k = 0; k < l.answer.size(); ++k)
            for (const auto& p : lid->placements)
                if (p.name == "N" + std::to_string(k + 1)) {
                    SCOPED_TRACE("tile lid " + std::to_string(l.number) + " " + p.name);
                    EXPECT_GE(lib.find(p.symbol)->frames, l.answer[k]);
                }
    }
    // Collects every symbol that holds a placement named "zoom22". Comparing the whole set catches
    // both a missing way out and a second one that would lead around the lock.
    std::set<std::string> holders;
    for (const auto& [name, sym] : lib.all())
        for (const auto& p : sym.placements)
            if (p.name == "zoom22") holders.insert(name);
    EXPECT_EQ(holders, std::set<std::string>{"g2.exitLock"});
}

// ---------------------------------------------------------------- tile lids

TEST_F(Game2, TileLidsOpenOnTheirAnswersOnlyWithTheirClues) {
    // Each lid is played twice with the same clicks. The clue flag is the one difference between
    // the passes, so it alone accounts for the lid opening or staying shut.
    for (const auto& l : game02::lids()) {
        for (bool clue : {false, true}) {
            const std::string k = std::to_string(l.number), lid = "gameMc.lid" + k;
            SCOPED_TRACE("tile lid " + k + (clue ? " with" : " without") + " its clue");
            // The pass before has stored flags, items and perhaps a solved lid; without the clear
            // they would still be there on the next continue.
            store().clear();
            std::vector<std::string> flags;
            if (clue) flags.push_back("Clue_saw" + k);
            ASSERT_TRUE(resume(l.view, flags, l.removes)) << out;  // the items it uses up are held
            // Dropped after the resume, so the sound checks below see what this pass plays and not
            // what an earlier lid played.
            player->sound().clearHistory();
            // A tile starts at 1 and each click turns it one further, so it takes answer - 1
            // clicks. An answer of 3, 1 gives two clicks on N1 and none on N2.
            std::string turns;
            for (size_t t = 0; t < l.answer.size(); ++t)
                for (int c = 1; c < l.answer[t]; ++c)
                    turns += "click " + lid + ".N" + std::to_string(t + 1) + "\n";
            ASSERT_TRUE(run(turns)) << out;
            EXPECT_EQ(flag("num" + k + "_Corrected"), clue);
            if (!clue) {
                // Three seconds is far beyond the 500 ms delay of a solved lid, so a lid still at
                // frame 1 is refused and not merely late. The items it would use up have to be in
                // place as well.
                ASSERT_TRUE(run("wait 3000"));
                EXPECT_EQ(frameOf(lid), 1);
                EXPECT_EQ(slotItem(1), l.removes.empty() ? 0 : l.removes.front());
                continue;
            }
            // Used up at the solve, opened 500 ms later, the reward offered at the last frame.
            EXPECT_EQ(slotItem(1), 0);
            // 450 ms is just short of the 500 ms delay, so the lid must not have moved yet. The
            // next wait takes the total to 3450 ms, enough for the opening to finish.
            ASSERT_TRUE(run("wait 450"));
            EXPECT_EQ(frameOf(lid), 1);
            ASSERT_TRUE(run("wait 3000"));
            EXPECT_EQ(frameOf(lid), l.lastFrame);
            // Compared with the table and not simply expected, since a lid may be marked as
            // opening without this sound.
            EXPECT_EQ(player->sound().wasPlayed("slide"), l.slideSound);
            EXPECT_TRUE(player->sound().wasPlayed("change"));
            ASSERT_TRUE(run("click " + lid + ".oc\nwait 800")) << out;
            EXPECT_TRUE(flag(l.taken));
            // The used items have left the column, so the reward lands in slot 1.
            EXPECT_EQ(slotItem(1), l.reward);
            // Shown again, the lid stands open with its reward taken.
            ASSERT_TRUE(run("click gameMc.downbtn\nclick gameMc." + std::string(l.view))) << out;
            EXPECT_EQ(frameOf(lid), l.lastFrame);
            platform::Clip* oc = player->resolve(lid + ".oc");
            ASSERT_NE(oc, nullptr);
            // The lid's frame alone would not show that the reward is gone; a visible `oc` could
            // be clicked and the item taken again.
            EXPECT_FALSE(oc->visible);
        }
    }
}

// ---------------------------------------------------------------- removal rule

TEST_F(Game2, TrumpetGoesAtTheStartOfPlayOnceItsPaperIsTaken) {
    // With the paper taken, items {16, 17} come back as 17 alone, moved up to slot 1. Without it,
    // 16 stays. In both cases slot 2 ends empty.
    for (bool paper : {false, true}) {
        SCOPED_TRACE(paper ? "paper taken" : "paper not taken");
        store().clear();
        std::vector<std::string> flags = {"trumpet_taken1"};
        if (paper) flags.push_back("paper_taken1");
        ASSERT_TRUE(resume("zoom12", flags, paper ? std::vector<int>{16, 17} : std::vector<int>{16})) << out;
        EXPECT_EQ(slotItem(1), paper ? 17 : 16);
        EXPECT_EQ(slotItem(2), 0);
        // The stored record is checked as well as the column: the removal has to be written back,
        // or the next continue would start from the old items. Index 2 is the item number, as
        // resume() writes it.
        auto rec = store().getList("inven1");
        ASSERT_TRUE(rec && rec->size() == 4);
        EXPECT_EQ(std::get<int32_t>((*rec)[2]), paper ? 17 : 16);
    }
}

// ---------------------------------------------------------------- routes

TEST_F(Game2, RouteListTakesTheFirstMatchingName) {
    // `i2Hit` sets the flag "i2_Hit" before the click; "bzoom3" appears with and without it,
    // because the flag changes its target.
    struct Case {
        const char* name;
        bool i2Hit;
        const char* view;  // the view shown after the click
    };
    // "bzoom3" leads to zoom3, or to zoom4 once "i2_Hit" is set. Names that match no route leave
    // the player on zoom17, the starting view. They include near misses such as "bzoom32", which
    // must not be taken for "bzoom3", and "main", which has no room number.
    const Case cases[] = {
        {"bzoom3", false, "zoom3"},   {"bzoom3", true, "zoom4"},   {"bzoom9", false, "zoom9"},
        {"bzoom1", false, "zoom1"},   {"bmain2", false, "main2"},  {"main4", false, "main4"},
        {"iner2", false, "iner2"},    {"main", false, "zoom17"},   {"bzoom32", false, "zoom17"},
        {"bzoom27", false, "zoom17"}, {"zoom33", false, "zoom17"}, {"chest", false, "zoom17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.i2Hit ? " with i2_Hit" : ""));
        store().clear();
        ASSERT_TRUE(
            resume("zoom17", c.i2Hit ? std::vector<std::string>{"i2_Hit"} : std::vector<std::string>{}, {}))
            << out;
        // Added after resume() because it goes onto the game clip that is in play at that moment,
        // not into the tables.
        addHotspot(c.name);
        ASSERT_TRUE(run(std::string("click gameMc.") + c.name)) << out;
        EXPECT_EQ(player->module()->viewLabel(), c.view);
    }
    // A window opened by its route returns to the view it was opened from.
    store().clear();
    ASSERT_TRUE(resume("zoom17", {}, {})) << out;
    addHotspot("iner2");
    ASSERT_TRUE(run("click gameMc.iner2\nexpect view iner2\nclick gameMc.closeBtn\nexpect view zoom17"))
        << out;
}

// ---------------------------------------------------------------- trophy shelf

TEST_F(Game2, ShelfOpensHalfASecondAfterTheFifthTrophyInAnyOrder) {
    // The trophies are deliberately out of number order. The column closes up after a drop, so the
    // loop can drag from slot 1 each time: first item 14, then 12, 10, 13 and 11.
    ASSERT_TRUE(resume("zoom20", {}, {14, 12, 10, 13, 11})) << out;
    for (int i = 0; i < 5; ++i) {
        // Checked ahead of every drop, the fifth included, so four trophies are shown not to be
        // enough.
        EXPECT_FALSE(flag("dinksolved1"));
        ASSERT_TRUE(run("drag gameMc.mcContent.mcContainer.i1 gameMc.pinkAnim.f")) << out;
    }
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(flag("dinkhit" + std::to_string(k)));
    // The flag is set and stored at the fifth drop itself, before the shelf has moved. The next
    // test depends on this order, as it leaves during the delay.
    EXPECT_TRUE(flag("dinksolved1"));
    EXPECT_EQ(store().getBool("dinksolved1"), std::optional<bool>(true));
    EXPECT_EQ(slotItem(1), 0);
    ASSERT_TRUE(run("wait 450"));
    // 450 ms after the drop the shelf still rests; 100 ms later, at 550 ms, it is under way.
    // Together the two checks place the start at about 500 ms.
    EXPECT_EQ(frameOf("gameMc.pinkAnim"), 1);
    ASSERT_TRUE(run("wait 100"));
    EXPECT_GT(frameOf("gameMc.pinkAnim"), 1);
    // Input is locked while the shelf opens and must be free again once frame 42 is reached, or
    // the click on `oc` could not take item 15.
    EXPECT_TRUE(player->module()->locked());
    ASSERT_TRUE(run("wait 2000\nclick gameMc.pinkAnim.oc\nwait 800")) << out;
    EXPECT_EQ(frameOf("gameMc.pinkAnim"), 42);
    EXPECT_FALSE(player->module()->locked());
    EXPECT_EQ(slotItem(1), 15);
}

// Covers the gap between solving and opening: the flag is already stored, but the animation has
// not begun when the view is left.
TEST_F(Game2, ShelfLeftDuringItsDelayOpensOnTheNextShowing) {
    ASSERT_TRUE(resume("zoom20",
                       {"trophy_taken1", "trophy_taken2", "trophy_taken3", "trophy_taken4", "trophy_taken5",
                        "dinkhit1", "dinkhit2", "dinkhit3", "dinkhit4"},
                       {14}))
        << out;
    // A space whose flag is set comes back filled, here i1 at frame 15; the space still waiting
    // for item 14 stands at frame 1.
    EXPECT_EQ(frameOf("gameMc.pinkAnim.i1"), 15);
    EXPECT_EQ(frameOf("gameMc.pinkAnim.i5"), 1);
    // The 600 ms run out in main2, past the 500 ms delay. The delayed opening must not lock the
    // room or change the view from there.
    ASSERT_TRUE(run("drag gameMc.mcContent.mcContainer.i1 gameMc.pinkAnim.f\nclick gameMc.downbtn\nwait 600"))
        << out;
    EXPECT_EQ(player->module()->viewLabel(), "main2");
    EXPECT_FALSE(player->module()->locked());
    ASSERT_TRUE(run("click gameMc.zoom20")) << out;
    // On the next showing the shelf stands at its final frame at once, without playing, and the
    // last space holds its trophy.
    EXPECT_EQ(frameOf("gameMc.pinkAnim"), 42);
    EXPECT_EQ(frameOf("gameMc.pinkAnim.i5"), 21);
    ASSERT_TRUE(run("click gameMc.pinkAnim.oc\nwait 800")) << out;
    EXPECT_TRUE(flag("cupkey_taken1"));
}

// ---------------------------------------------------------------- pen counter

TEST_F(Game2, PenCountComesBackFromItsStoredText) {
    // `restored` is null where the test leaves the value after Continue unchecked; `counted` is
    // then compared in both the store and the module.
    struct Case {
        const char* what;
        std::optional<Value> stored;  // "pen_count" in the store
        const char* restored;         // the member after Continue (null: a malformed value, kept as read)
        const char* counted;          // stored after pens 5 and 6 are pressed
        bool clue;                    // the sixth pen counted
    };
    // The count comes from the stored text and not from the four pens already marked as pressed.
    // Text "4" plus two presses makes 6 and sets the clue. Absent, unreadable or stored as a
    // number, it counts as 0, so the same two presses reach 2 and the clue stays off.
    const Case cases[] = {
        {"absent", std::nullopt, "0", "2", false},
        {"\"4\"", Value{std::string("4")}, "4", "6", true},
        {"not a number", Value{std::string("four")}, nullptr, "2", false},
        {"a number, not text", Value{int32_t{4}}, "0", "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().clear();
        ASSERT_TRUE(resume("zoom17", {"pen_clk1", "pen_clk2", "pen_clk3", "pen_clk4"}, {3},
                           [&](platform::Store& s) {
                               if (c.stored) s.set("pen_count", *c.stored);
                           }))
            << out;
        ASSERT_TRUE(run("click gameMc.mcContent.mcContainer.i1\nexpect view iner1")) << out;
        if (c.restored) {
            EXPECT_EQ(member("pen_count"), c.restored);
        }
        // The pens come from their own flags, so four of them show as pressed in every case, even
        // where the count begins again at 0.
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(frameOf("gameMc.pens.N" + std::to_string(k)), k <= 4 ? 2 : 1);
        ASSERT_TRUE(run("click gameMc.pens.N5\nclick gameMc.pens.N6\nwait 250")) << out;
        EXPECT_EQ(store().getText("pen_count"), std::optional<std::string>(c.counted));
        EXPECT_EQ(member("pen_count"), c.counted);
        EXPECT_EQ(flag("Clue_saw2"), c.clue);
        EXPECT_EQ(frameOf("gameMc.pens"), c.clue ? 2 : 1);
    }
}

// Either source is enough by itself when the window opens: the text "6" with no pen marked, or six
// marked pens with no count stored.
TEST_F(Game2, PenCounterRestoresSolvedFromItsCountOrItsPens) {
    for (bool byCount : {true, false}) {
        SCOPED_TRACE(byCount ? "pen_count 6" : "six pens");
        store().clear();
        std::vector<std::string> pens;
        if (!byCount)
            for (int k = 1; k <= 6; ++k) pens.push_back("pen_clk" + std::to_string(k));
        ASSERT_TRUE(resume("zoom17", pens, {3}, [&](platform::Store& s) {
            if (byCount) s.set("pen_count", std::string("6"));
        })) << out;
        ASSERT_TRUE(run("click gameMc.mcContent.mcContainer.i1\nexpect view iner1")) << out;
        EXPECT_EQ(frameOf("gameMc.pens"), 2);
        // With the count alone, no pen flag was saved, yet all six pens have to show as pressed to
        // match the solved state.
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(frameOf("gameMc.pens.N" + std::to_string(k)), 2);
        EXPECT_TRUE(flag("Clue_saw2"));
        EXPECT_EQ(store().getBool("Clue_saw2"), std::optional<bool>(true));
    }
}

// The whole text has to be digits. A sign, a point, a leading space or an empty text gives 0, and
// so does 99999999999, which does not fit a 32-bit int. A value above the six pens, such as 12, is
// kept and not cut down.
TEST(PenCount, ParsesOnlyWholeNumbers) {
    const std::pair<const char*, int> cases[] = {{"0", 0},    {"4", 4},          {"6", 6},   {"12", 12},
                                                 {"", 0},     {"-1", 0},         {"4.5", 0}, {" 4", 0},
                                                 {"four", 0}, {"99999999999", 0}};
    for (const auto& [text, n] : cases)
        EXPECT_EQ(game02::PenCounterMc::parseCount(text), n) << '"' << text << '"';
}

// ---------------------------------------------------------------- ending

TEST_F(Game2, ExitLockAndDoorEndTheGameWithStepB) {
    Bridge bridge;
    ASSERT_TRUE(resume(
        "zoom21", {"cupkey_taken1"}, {15}, [](platform::Store& s) { s.set("timeCount", int32_t{99}); },
        [&] { player->module()->getAccess(&bridge, framework::Settings{}); }))
        << out;
    // Anywhere else the key stays in its slot.
    ASSERT_TRUE(run("drag gameMc.mcContent.mcContainer.i1 gameMc.lockAnim.f")) << out;
    // The drop on another target must leave the key where it was, since the next line drags it
    // from slot 1 again.
    EXPECT_EQ(slotItem(1), 15);
    // Two checks around the change of view: at 500 ms the lock is still playing in zoom21 with
    // input locked, and at 1100 ms zoom22 is shown, still locked because the door follows without
    // a click.
    ASSERT_TRUE(run("drag gameMc.mcContent.mcContainer.i1 gameMc.KAnim.f\nwait 500")) << out;
    EXPECT_TRUE(player->module()->locked());
    EXPECT_EQ(player->module()->viewLabel(), "zoom21");
    ASSERT_TRUE(run("wait 600")) << out;
    EXPECT_EQ(player->module()->viewLabel(), "zoom22");
    EXPECT_TRUE(player->module()->locked());
    EXPECT_EQ(store().getText("labelname"), std::optional<std::string>("zoom22"));
    ASSERT_TRUE(run("wait 1450")) << out;  // the door's frame 37
    // The saved game is erased when the door finishes, while zoom22 is still on show. A quit after
    // this point finds nothing to continue.
    EXPECT_TRUE(store().empty());
    EXPECT_EQ(player->module()->viewLabel(), "zoom22");
    EXPECT_TRUE(player->module()->locked());
    // Read before the last view appears, so the score shown there can be worked out again from the
    // same number of seconds.
    const int seconds = player->module()->seconds();
    ASSERT_TRUE(run("wait 600")) << out;
    EXPECT_EQ(player->module()->viewLabel(), "cong");
    EXPECT_FALSE(player->module()->locked());
    platform::Clip* score = player->resolve("gameMc.score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text, std::to_string(framework::GameMc::score(seconds)));
    // The store began with a timeCount of 99, so reaching 100 shows that the clock went on from
    // the saved time and did not restart.
    EXPECT_GE(seconds, 100);
    // The whole list is compared, so an extra call, a missing one or a different order fails.
    EXPECT_EQ(bridge.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(2)"}));
}

TEST_F(Game2, QuitBetweenTheExitLockAndTheDoorCanStillBeFinished) {
    // The walkthrough up to the key dropped on the exit lock.
    std::ifstream in(std::string(GAME_SCRIPTS) + "/walkthrough.play");
    ASSERT_TRUE(in) << "no walkthrough";
    std::string line, script;
    bool atLock = false;
    while (std::getline(in, line)) {
        script += line + "\n";
        // The script is cut by content and not by position: the first "drag " line after entering
        // zoom21 is the key on the lock. Drags before that click are kept but do not end the copy.
        if (line == "click gameMc.zoom21") atLock = true;
        if (atLock && line.rfind("drag ", 0) == 0) break;
    }
    ASSERT_TRUE(atLock);
    // Leaves 300 ms after the drop. The lock is still playing then, as the test above finds zoom21
    // on show at 500 ms, so the saved label has to be zoom21 and not zoom22.
    ASSERT_TRUE(run(script + "wait 300\nleave\nreload")) << out;
    EXPECT_EQ(store().getText("labelname"), std::optional<std::string>("zoom21"));
    // The interrupted lock comes back open at the frame labelled "a". The key is already used, so
    // a shut lock would leave the player stuck.
    ASSERT_TRUE(run("continue\nwait 300\nexpect view zoom21\nexpect frame gameMc.KAnim a")) << out;
    EXPECT_FALSE(player->module()->locked());
    // The automatic change of view was lost with the quit, so the player clicks through the open
    // lock. The 2100 ms cover the door as timed above: 1450 ms until the store is emptied and 600
    // ms to the last view.
    ASSERT_TRUE(run("click gameMc.KAnim.zoom22\nexpect view zoom22\nwait 2100\nexpect view cong")) << out;
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game02Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "zoom22",  // behind the exit lock of zoom21
        "iner1",   // window of item 3: opens only from its slot
        "iner2",   // window of item 6: opens only from its slot
        "iner3",   // window of item 8: opens only from its slot
        "iner4",   // window of item 16: opens only from its slot
        "iner5",   // window of item 17: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}

namespace {

// Each tile lid's clue shows its answer where the play reveals it, before the lid is solved.
TEST(Game2Screen, EveryLidsClueShowsBeforeItsLidIsNeeded) {
    // Each row names the lid, the view its clue is in, the text the clue shows and the flag set by
    // solving the lid. The second row points at iner1, the window of the pens, which is where the
    // pen counter sets Clue_saw2.
    gametest::expectCluesAlongWalkthrough(
        [] {
            return std::make_unique<gametest::Game>(gametest::Config{.storeName = "2", .storeKey = "music"});
        },
        {
            {"tile lid 1", "zoom4", "1 2 3 4", "num1_Corrected"},
            {"tile lid 2", "iner1", "1 2 3 4 5 6", "num2_Corrected"},
            {"tile lid 3", "zoom6", "8 3 6 8", "num3_Corrected"},
            {"tile lid 4", "iner2", "16 13 26 21", "num4_Corrected"},
            {"tile lid 5", "zoom10", "1 2 3", "num5_Corrected"},
            {"tile lid 6", "iner5", "1 2 3 4 5", "num6_Corrected"},
            {"tile lid 7", "zoom14", "2 3 4", "num7_Corrected"},
            {"tile lid 8", "iner3", "2 3 4 5", "num8_Corrected"},
        });
}

// The rooms' links stand at the screen's link regions and lead to the other three rooms.
TEST(Game2Screen, RoomLinksStandAtTheEdgesAndTheMiddle) {
    // Links are found by a name beginning with "main" and by standing in that one room alone. For
    // main2 the targets must be exactly main1, main3 and main4; a missing link or one back to the
    // room itself fails.
    const auto t = game02::tables();
    for (int k = 1; k <= 4; ++k) {
        const std::string room = "main" + std::to_string(k);
        std::set<std::string> targets;
        for (const auto& c : t.layout)
            if (c.name.rfind("main", 0) == 0 && c.views == std::vector<std::string>{room}) {
                // All four numbers must match exactly, so a link one unit off its region is
                // reported.
                auto is = [&c](const platform::Rect& r) {
                    return c.rect.x == r.x && c.rect.y == r.y && c.rect.w == r.w && c.rect.h == r.h;
                };
                const bool atRegion = is(framework::screen::kLinkLeft) || is(framework::screen::kLinkRight) ||
                                      is(framework::screen::kLinkMid);
                EXPECT_TRUE(atRegion) << room << " " << c.name;
                targets.insert(c.name);
            }
        std::set<std::string> others;
        for (int j = 1; j <= 4; ++j)
            if (j != k) others.insert("main" + std::to_string(j));
        EXPECT_EQ(targets, others) << room;
    }
}

// Along the walkthrough every place an item is dropped is named by what it shows, and nothing
// drawn to be used (a place, a button, a hotspot, a link, a door, a pickup) is left blank.
TEST(Game2Screen, EveryPlaceNamesWhatItShowsAndNothingToUseIsBlank) {
    gametest::Game g(gametest::Config{.storeName = "2", .storeKey = "music"});
    const gametest::SeenAlong seen = gametest::seenAlongWalkthrough(g);
    EXPECT_EQ(seen.uncaptioned, std::set<std::string>{});
    const std::pair<std::string, std::string> places[] = {
        {"zoom3 gameMc.KAnim.f", "Recess"},
        {"zoom8 gameMc.KAnim.f", "Keyhole of the chest"},
        {"zoom20 gameMc.pinkAnim.f", "Shelf"},
        {"zoom21 gameMc.KAnim.f", "Keyhole of the exit door"},
    };
    for (const auto& [where, caption] : places) {
        // Checked before at(), which throws on a missing key; this way the message names the place
        // that was not seen.
        ASSERT_TRUE(seen.places.count(where)) << where << " never shown";
        EXPECT_EQ(seen.places.at(where), caption) << where;
    }
}

}  // namespace

namespace {

// The hint's text once the hint panel's text page is open.
std::string hintAfter(app::Player& p) {
    // Failures come back as text in brackets, so the caller's comparison with the expected hint
    // shows what went wrong.
    std::ostringstream o;
    for (const char* l : {"click gameMc.hintMc.mcc", "click gameMc.hintMc.txtBtn"})
        if (!p.runLine(l, 1, o)) return "(no hint: " + o.str() + ")";
    platform::Clip* c = p.resolve("gameMc.hintMc.hintText");
    return c && c->visible ? c->text : std::string("(not shown)");
}

}  // namespace

// With nothing to drop and no clue on show, the hint sends the player into a held item's window
// (the box of the pens); once a clue shows, the lock it opens comes first.
TEST_F(Game2, HintLooksInsideAHeldWindowWhenNothingElseIsReady) {
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        std::vector<int> items;
        std::function<void(platform::Store&)> more;
        const char* hint;
    };
    // The first and third cases hold the same box and differ in the pens and their clue, so they
    // show the order of precedence: an open clue outranks a held window. The middle case gives the
    // general hint that is left when neither applies.
    const Case cases[] = {
        {"box held, pens unpressed",
         {"circle_taken1"},
         {3},
         {},
         "Look inside the box and try everything it holds."},
        {"nothing held", {}, {}, {}, "Look closer at everything in each room, and take what you can."},
        {"pens counted",
         {"circle_taken1", "Clue_saw2", "pen_clk1", "pen_clk2", "pen_clk3", "pen_clk4", "pen_clk5",
          "pen_clk6"},
         {3},
         [](platform::Store& s) { s.set("pen_count", std::string("6")); },
         "In Room 3, the lid with six tiles can be opened now: its clue is on show."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().clear();
        ASSERT_TRUE(resume("zoom17", c.flags, c.items, c.more)) << out;
        EXPECT_EQ(hintAfter(*player), c.hint);
    }
}

// What a drop leaves shows at rest: the recess names the tile set in it, each space of the
// trophy shelf whether a trophy stands there.
TEST_F(Game2, RestingTargetsShowWhatTheyHold) {
    // A clip that exists but is hidden counts as not shown, so leftover text in it cannot satisfy
    // a check.
    auto textOf = [this](const std::string& path) {
        platform::Clip* c = player->resolve(path);
        return c && c->visible ? c->text : std::string("(not shown)");
    };
    ASSERT_TRUE(resume("zoom3", {"i1_Hit"}, {})) << out;
    EXPECT_EQ(textOf("gameMc.KAnim.done"), "Symbol tile set in the recess");
    store().clear();
    ASSERT_TRUE(resume("zoom3", {}, {1})) << out;
    EXPECT_EQ(textOf("gameMc.KAnim.done"), "(not shown)");

    store().clear();
    // Spaces 1 and 4 are filled, and the items held are those of the other spaces: 11, 12 and 14
    // for 2, 3 and 5. Slot 2 holds 12, so dropping it has to fill space 3 and not the first empty
    // one.
    ASSERT_TRUE(resume("zoom20", {"dinkhit1", "dinkhit4"}, {11, 12, 14})) << out;
    const char* shown[] = {"Trophy", "Empty space", "Empty space", "Trophy", "Empty space"};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(textOf("gameMc.pinkAnim.i" + std::to_string(k) + ".space"), shown[k - 1]) << k;
    ASSERT_TRUE(run("drag gameMc.mcContent.mcContainer.i2 gameMc.pinkAnim.f\nwait 1000")) << out;
    EXPECT_EQ(textOf("gameMc.pinkAnim.i3.space"), "Trophy");
}
