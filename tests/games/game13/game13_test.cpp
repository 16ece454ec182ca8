// Game 13 through its module: the walkthrough, leave and continue, the title, the locks, the boat,
// the drop rules and the layout.
#include "games/game13/game13.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "game_harness.hpp"

namespace {

using gametest::kSlots;
using gametest::scriptLines;
using Calls = gametest::RecordingHost;

// The module in the headless player, driven line by line.
class Game : public gametest::Game {
public:
    Game() : gametest::Game({"13", "silent", names()}) {}

    // A saved game: the flags set, the items held in slots 1, 2, ..., continued.
    std::string resume(const std::string& label, const std::vector<int>& held,
                       const std::vector<std::string>& flags, const std::string& framelab = "") {
        save(label, held, flags);
        if (!framelab.empty()) {
            store().set("framelab", framelab);
            runtime().stores().commit();
        }
        EXPECT_TRUE(run("reload\ncontinue\nwait 10")) << tail();
        return view();
    }
    bool flag(const std::string& name) { return flags()[name] == "true"; }
    // Items shown, slot by slot.
    std::vector<int> held() {
        std::vector<int> h;
        for (const auto& s : root().slots())
            if (s.item && s.visible) h.push_back(s.item);
        return h;
    }

private:
    // The progress flags and the frame label stored with them.
    static std::vector<std::string> names() {
        auto n = game13::flags();
        n.push_back("framelab");
        return n;
    }
};

std::string clicks(const std::string& path, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += "click gameMc." + path + "\n";
    return s;
}

// The clicks that turn each dial of a lock from frame 1 to its answer.
std::string turns(const game13::Lock& k) {
    std::string s;
    for (size_t d = 0; d < k.answer.size(); ++d)
        s += clicks("lock.N" + std::to_string(d + 1), k.answer[d] - 1);
    return s;
}

// The presses of a sequence lock's answer ("S1S2S10" -> S1, S2, S10).
std::string presses(const std::string& entry) {
    std::string s;
    for (size_t i = 0; i < entry.size();) {
        size_t j = entry.find('S', i + 1);
        if (j == std::string::npos) j = entry.size();
        s += "click gameMc.lock." + entry.substr(i, j - i) + "\n";
        i = j;
    }
    return s;
}

std::vector<std::string> needs(const game13::Lock& k) {
    std::vector<std::string> f;
    std::istringstream in(k.needs);
    for (std::string w; in >> w;)
        if (w != "&") f.push_back(w);
    return f;
}

// ---------------------------------------------------------------- whole game

TEST(Game13Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    g.playWalkthrough(&host);
    EXPECT_EQ(g.view(), "cong");
    EXPECT_FALSE(g.root().locked());
    EXPECT_EQ(host.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(13)"}));
    EXPECT_TRUE(g.store().empty());
    g.must("reload\nexpect visible gameMc.continuebtn false");
}

TEST(Game13Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    gametest::replayLeavingAndContinuing(g, {.marks = 6,
                                             .endView = "cong",
                                             .setupView = "",
                                             .setupWait = 0,
                                             .settleWait = 10,
                                             .checkRecords = false,
                                             .checkSlotsVisible = false,
                                             .checkClock = false,
                                             .checkCurrentLabel = false});
}

// ---------------------------------------------------------------- title and store

TEST(Game13Title, PlayAlwaysClearsTheStore) {
    Game g;
    // Flags without "saved": no Continue, and Play still clears them.
    auto s = g.store();
    s.set("coin_taken1", true);
    g.runtime().stores().commit();
    g.must("reload\nexpect visible gameMc.continuebtn false\nclick gameMc.playbtn\nexpect view inst");
    EXPECT_TRUE(g.store().empty());
    // A saved game is discarded by Play; leaving on the instructions leaves nothing to continue.
    EXPECT_EQ(g.resume("zoom2", {1}, {"coin_taken1", "boat_click"}, "a5"), "zoom2");
    g.must("click gameMc.menuMc.MainMeneumc\nclick gameMc.menuMc.yesBtn\nreload");
    g.must("expect visible gameMc.continuebtn true\nclick gameMc.playbtn\nexpect view inst");
    EXPECT_TRUE(g.store().empty());
    g.must("reload\nexpect visible gameMc.continuebtn false");
}

// ---------------------------------------------------------------- the locks

TEST(Game13Locks, EachLockOpensOnItsAnswerOnlyWithItsClues) {
    for (const auto& k : game13::locks()) {
        SCOPED_TRACE("lock " + std::to_string(k.step));
        const std::string solved = "puzzlesolved" + std::to_string(k.step);
        const std::string entry = k.sequence ? presses(k.entry) : turns(k);
        const std::vector<int> held = k.removes ? std::vector<int>{k.removes} : std::vector<int>{};
        const auto clues = needs(k);
        {  // Every clue but the last: the answer opens nothing.
            Game g;
            g.resume(k.view, held, std::vector<std::string>(clues.begin(), clues.end() - 1));
            g.must(entry + "wait 700");
            EXPECT_FALSE(g.flag(solved));
            EXPECT_EQ(g.frame("gameMc.lock"), 1);
        }
        Game g;
        g.resume(k.view, held, clues);
        g.must(entry);
        EXPECT_TRUE(g.flag(solved));
        EXPECT_EQ(g.held(), std::vector<int>{});  // the clue item is gone at the solve
        g.must("wait 700");
        platform::Clip* lock = g.at("gameMc.lock");
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->currentFrame(), lock->totalFrames());
        EXPECT_FALSE(g.root().locked());
        g.must("click gameMc.lock.pt" + std::to_string(k.item) + "\nwait 800");
        EXPECT_EQ(g.held(), std::vector<int>{k.item});
    }
}

TEST(Game13Locks, SequenceEntriesCompareOnlyTheirLastCharacter) {
    struct Case {
        int step;
        std::string presses;
        std::set<int> down;  // buttons shown pressed afterwards
    };
    const Case cases[] = {
        {7, "S1S1S2", {}},     // the third press should be S1: the entry clears
        {7, "S1S1S2S1", {1}},  // and the next S1 starts a new entry
        {4, "S1S2S3S4S5S6S7S8S9S1S11", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},  // accepted, yet not the answer
        {10, "S1S1S2S2S2S2S3S3S1", {}},  // past the answer's end (the clue missing): cleared
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses);
        const auto& k = game13::locks()[c.step - 1];
        Game g;
        g.resume(k.view, {k.removes}, c.step == 10 ? std::vector<std::string>{} : needs(k));
        g.must(presses(c.presses));
        for (int b = 1; b <= k.controls; ++b)
            EXPECT_EQ(g.frame("gameMc.lock.S" + std::to_string(b)), c.down.count(b) ? 2 : 1) << "S" << b;
        EXPECT_FALSE(g.flag("puzzlesolved" + std::to_string(c.step)));
    }
}

TEST(Game13Locks, LeavingDuringTheOpeningDelayStillOpensTheLock) {
    const auto& k = game13::locks()[0];
    Game g;
    g.resume(k.view, {}, needs(k));
    g.must(turns(k) + "click gameMc.downbtn\nwait 700");
    EXPECT_TRUE(g.flag("puzzlesolved1"));
    g.must("click gameMc.zoom21");
    EXPECT_EQ(g.frame("gameMc.lock"), 2);
    EXPECT_TRUE(g.at("gameMc.lock.pt12")->visible);
}

// ---------------------------------------------------------------- the boat

TEST(Game13Boat, MooringsOpenOnlyAtTheirPositions) {
    Game g;
    g.resume("main3", {}, {});
    for (int pos = 1; pos <= 7; ++pos) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(g.frame("gameMc.boat1.bmc"), pos);
        EXPECT_EQ(g.at("gameMc.rbut1")->visible, pos != 7);
        for (auto [zoom, at] : {std::pair{"zoom13", 4}, std::pair{"zoom14", 7}}) {
            g.must(std::string("click gameMc.") + zoom);
            EXPECT_EQ(g.view(), pos == at ? zoom : "main3");
            if (pos == at) g.must("click gameMc.downbtn");
        }
        EXPECT_EQ(g.frame("gameMc.boat1.bmc"), pos);
        if (pos < 7) g.must("press gameMc.rbut1\nrelease gameMc.rbut1");
    }
    // Left at the farthest position, the boat comes back there with the forward arrow hidden.
    g.must("click gameMc.zoom14\nclick gameMc.downbtn");
    EXPECT_EQ(g.frame("gameMc.boat1.bmc"), 7);
    EXPECT_FALSE(g.at("gameMc.rbut1")->visible);
}

TEST(Game13Boat, RowingBackFromTheSecondPositionCrossesTheWater) {
    Game g;
    g.resume("main3", {}, {"boat_click"}, "a3");
    EXPECT_EQ(g.frame("gameMc.boat1.bmc"), 3);
    g.must("press gameMc.lbut1\nrelease gameMc.lbut1");
    EXPECT_EQ(g.frame("gameMc.boat1.bmc"), 2);
    g.must("press gameMc.lbut1\nrelease gameMc.boat");  // the press alone leaves the shore
    EXPECT_EQ(g.view(), "main4");
    EXPECT_EQ(g.frame("gameMc.boat"), 5);
    EXPECT_TRUE(g.flag("back_move"));
    // Rowed back to "a1", the boat recorded nothing there: the stored place is still position 2.
    EXPECT_EQ(g.store().getText("framelab"), std::optional<std::string>("a2"));
    g.must("click gameMc.rbut");  // one forward click returns to the shore just left
    EXPECT_EQ(g.view(), "main3");
    EXPECT_EQ(g.frame("gameMc.boat1.bmc"), 2);
    // From the first shore's side the boat starts at frame 2; one back click returns.
    g.must(
        "press gameMc.lbut1\nrelease gameMc.boat\nclick gameMc.lbut\nclick gameMc.lbut\nclick gameMc.lbut");
    g.must("click gameMc.lbut");
    EXPECT_EQ(g.view(), "main1");
    EXPECT_FALSE(g.flag("direct"));
}

// Both boats' direction pictures follow every move while their view stays shown.
TEST(Game13Boat, DirectionPicturesFollowEachMove) {
    Game g;
    g.resume("main3", {}, {"boat_click"}, "a3");
    struct Step {
        const char* line;
        const char* boat;  // the boat whose pictures are checked
        bool back;
    };
    const Step steps[] = {
        {"press gameMc.lbut1\nrelease gameMc.lbut1", "gameMc.boat1.bmc", true},
        {"press gameMc.rbut1\nrelease gameMc.rbut1", "gameMc.boat1.bmc", false},
        {"press gameMc.lbut1\nrelease gameMc.lbut1\npress gameMc.lbut1\nrelease gameMc.lbut", "gameMc.boat",
         true},
        {"click gameMc.rbut\nclick gameMc.lbut1\nclick gameMc.lbut", "gameMc.boat", true},
        {"click gameMc.rbut", "gameMc.boat", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        g.must(s.line);
        g.must("frames 3");
        const std::string boat = s.boat;
        EXPECT_EQ(g.at(boat + ".bwd")->visible, s.back);
        EXPECT_EQ(g.at(boat + ".fwd")->visible, !s.back);
    }
}

// ---------------------------------------------------------------- drop rules

TEST(Game13Drops, ItemsMissingTheirTargetOrStateStayHeld) {
    struct Case {
        const char* view;
        int item;
        const char* onto;
        std::vector<std::string> flags;
        const char* flag;  // stays false
    };
    const Case cases[] = {
        {"zoom12", 11, "wmc.boat", {}, "key_hitted1"},           // beside the hit child
        {"zoom12", 11, "wmc", {"key_hitted1"}, "coin_hitted1"},  // boat already freed
        {"main3", 28, "boat1", {"readygun_taken"}, "gun_shot"},  // not on the fish
        {"zoom20",
         13,
         "cmc.chit",
         {"piece_hitted1", "piece_hitted2", "piece_hitted3", "piece_hitted4", "allpieces_hitted"},
         "allchain"},                                    // board in its chain phase
        {"zoom24", 25, "bmc.bhit", {}, "frame_hitted"},  // wrong item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.onto);
        Game g;
        g.resume(c.view, {c.item}, c.flags);
        g.run(std::string("drag gameMc.mcContent.mcContainer.i1 gameMc.") + c.onto + "\nwait 300");
        EXPECT_EQ(g.held(), std::vector<int>{c.item});
        EXPECT_FALSE(g.flag(c.flag));
        if (std::string(c.flag) == "key_hitted1") {
            EXPECT_EQ(g.frame("gameMc.wmc"), 1);
        }
    }
}

TEST(Game13Drops, ButtonsFillThePiecesInNumberOrder) {
    Game g;
    g.resume("zoom20", {16, 14, 15, 13}, {});
    for (int n = 1; n <= 4; ++n) {
        g.must("drag gameMc.mcContent.mcContainer.i1 gameMc.cmc.chit");
        EXPECT_TRUE(g.flag("piece_hitted" + std::to_string(n)));
        if (n < 4) {
            EXPECT_FALSE(g.flag("piece_hitted" + std::to_string(n + 1)));
        }
        EXPECT_EQ(g.frame("gameMc.cmc"), 1);  // the chain phase comes at the end of the animation
        g.must("wait 400");
    }
    EXPECT_EQ(g.frame("gameMc.cmc"), 2);
    // A link pressed five times and left starts again; the flag comes only at its tenth frame.
    g.must(clicks("cmc.N2", 5) + "click gameMc.downbtn\nclick gameMc.zoom20");
    EXPECT_EQ(g.frame("gameMc.cmc.c2"), 1);
    g.must(clicks("cmc.N2", 9));
    EXPECT_TRUE(g.flag("chain2"));
    EXPECT_FALSE(g.flag("allchain"));
}

// A piece dropped while the one before is still on its way in: the first to arrive finds all
// four in place, but the board waits for the last, which holds the input lock until it is in.
TEST(Game13Drops, ThePieceBoardWaitsForItsLastPieceToComeIn) {
    for (const char* gap : {"wait 90", "wait 110"}) {  // the third is unlocked but not yet in
        SCOPED_TRACE(gap);
        Game g;
        g.resume("zoom20", {16, 14, 15, 13}, {});
        g.must("drag gameMc.mcContent.mcContainer.i1 gameMc.cmc.chit\nwait 400");
        g.must("drag gameMc.mcContent.mcContainer.i1 gameMc.cmc.chit\nwait 400");
        g.must("drag gameMc.mcContent.mcContainer.i1 gameMc.cmc.chit\n" + std::string(gap));
        ASSERT_FALSE(g.locked());
        g.must("drag gameMc.mcContent.mcContainer.i1 gameMc.cmc.chit");
        g.must("wait 1000");
        EXPECT_FALSE(g.locked());
        EXPECT_TRUE(g.flag("piece_hitted4"));
        EXPECT_TRUE(g.flag("allpieces_hitted"));
        EXPECT_EQ(g.frame("gameMc.cmc"), 2);
    }
}

// ---------------------------------------------------------------- state restore

TEST(Game13Restore, EveryClipShowsItsStateFromTheFlagsAtOnce) {
    struct Case {
        const char* view;
        std::vector<std::string> flags;
        const char* clip;
        int frame;
    };
    std::vector<std::string> seven = {"coin_hitted1", "coin_hitted2", "coin_hitted3", "coin_hitted4",
                                      "coin_hitted5", "coin_hitted6", "coin_hitted7"};
    const Case cases[] = {
        {"zoom11", seven, "manMc", 8},
        {"zoom11", {"coin_hitted1", "key_taken1"}, "manMc", 12},
        {"zoom12", {"key_hitted1"}, "wmc", 11},
        {"zoom24", {"battery_hitted", "needle_click"}, "bmc", 19},  // the reading is never restored
        {"zoom34", {"frame_hitted"}, "fmc", 10},
        {"zoom1", {"wood_click"}, "woodmc", 5},
        {"zoom13", {"door1_click"}, "door1mc", 2},  // both door-1 clips share the flag
        {"zoom14", {"door1_click"}, "door1mc", 2},
        {"main6", {}, "door2mc", 1},
        {"main6", {"door2_click"}, "door2mc", 2},
        {"main3", {}, "fish", 1},
        {"main3", {"readygun_taken"}, "fish", 2},
        {"zoom20", {"piece_hitted1", "piece_hitted2", "piece_hitted3", "piece_hitted4"}, "cmc", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.clip + " " + std::to_string(c.frame));
        Game g;
        g.resume(c.view, {}, c.flags);
        EXPECT_EQ(g.frame(std::string("gameMc.") + c.clip), c.frame);
        EXPECT_FALSE(g.root().locked());
    }
}

TEST(Game13Restore, StepsThatStoreNothingStartAgain) {
    Game g;
    g.resume("zoom24", {}, {"battery_hitted"});
    g.must("click gameMc.bmc.needle\nclick gameMc.bmc.needle\nwait 3000");  // the second click does nothing
    EXPECT_EQ(g.frame("gameMc.bmc"), 69);
    EXPECT_TRUE(g.flag("needle_click"));
    // The three-step clicker left after one step is back at step 1.
    g.resume("zoom1", {20}, {});
    g.must("click gameMc.mcContent.mcContainer.i1\nclick gameMc.clicker.mc1\nwait 700");
    EXPECT_EQ(g.frame("gameMc.clicker"), 8);
    g.must("click gameMc.closeBtn\nclick gameMc.mcContent.mcContainer.i1");
    EXPECT_EQ(g.frame("gameMc.clicker"), 1);
    EXPECT_FALSE(g.flag("clue_seen6"));
}

TEST(Game13Ending, ContinuedDuringTheShotTheGameStillEnds) {
    Game g;
    g.resume("main3", {}, {"readygun_taken", "gun_shot"});
    EXPECT_TRUE(g.flag("anim_over1"));
    EXPECT_EQ(g.frame("gameMc.boat1"), 2);
    g.must("wait 4400\nexpect view cong");
    EXPECT_FALSE(g.root().locked());
}

// ---------------------------------------------------------------- clues

// Each lock's clue, where the game shows it: reached from a continued game holding what the clue
// needs, and shown again after its view is left and shown anew (the clicker plays again).
TEST(Game13Clues, EachLockShowsItsClueWhereItsClueIsSeen) {
    struct Case {
        int lock;
        const char* at;  // the view continued at
        std::vector<int> held;
        std::vector<std::string> flags;
        std::string open, leave;  // the lines that show the clue and leave its view
    };
    const std::string window = "click gameMc.mcContent.mcContainer.i1";
    const std::string close = "click gameMc.closeBtn";
    const Case cases[] = {
        {2, "main1", {12}, {}, window, close},
        {2, "main5", {}, {}, "click gameMc.zoom22", "click gameMc.downbtn"},
        {4, "main1", {18}, {}, window, close},
        {5, "main1", {19}, {"brace_click"}, window, close},
        {6, "main1", {20}, {}, window + "\n" + clicks("clicker.mc1\nwait 700", 3), close},
        {7, "main1", {21}, {}, window, close},
        {8, "main1", {22}, {}, window, close},
        {8, "main6", {}, {}, "click gameMc.zoom30", "click gameMc.downbtn"},
        {9, "main1", {23}, {}, window, close},
        {10, "main1", {24}, {}, window, close},
        {11, "main5", {}, {"frame_hitted"}, "click gameMc.zoom34", "click gameMc.downbtn"},
    };
    for (const auto& c : cases) {
        const game13::Lock& k = game13::lock(c.lock);
        const std::vector<int> answer =
            k.sequence ? framework::pressOrder(k.entry, "S", k.controls) : k.answer;
        SCOPED_TRACE("lock " + std::to_string(c.lock) + " from " + c.at);
        // The game holds what the lock needs: a clue shows only once its lock takes it.
        std::vector<std::string> flags = c.flags;
        for (const auto& f : framework::patterns::Cond(k.needs).names()) flags.push_back(f);
        Game g;
        ASSERT_EQ(g.resume(c.at, c.held, flags), c.at);
        for (int showing = 1; showing <= 2; ++showing) {
            g.must(c.open + "\nwait 100");
            // A clue of an order reads "1 > 2 > 3"; of dial faces "1 2 3".
            bool shown = false;
            for (std::string t : gametest::cluesOnScreen(g)) {
                for (size_t at; (at = t.find(" > ")) != std::string::npos;) t.replace(at, 3, " ");
                // A mark it shares with its lock comes first.
                if (const size_t mark = t.find(": "); mark != std::string::npos) t = t.substr(mark + 2);
                shown = shown || t == framework::formatClue({.answer = answer});
            }
            EXPECT_TRUE(shown) << g.view() << " showing " << showing;
            gametest::expectNoLeaksOnScreen(g);
            g.must(c.leave);
        }
    }
}

// In the walkthrough's order of play every clued lock's clue is visible before its first press.
TEST(Game13Clues, TheWalkthroughSeesEachClueBeforeItsLock) {
    // Where each lock's clue stands. Locks 2 and 8 show theirs in a close-up and in a window, and
    // take it once both were seen: the walkthrough reads it in the window it sees last.
    const std::map<int, std::vector<std::string>> clueViews = {
        {2, {"iner1"}}, {4, {"iner8"}}, {5, {"iner2"}},  {6, {"iner3"}},  {7, {"iner9"}},
        {8, {"iner4"}}, {9, {"iner5"}}, {10, {"iner6"}}, {11, {"zoom34"}}};
    std::vector<gametest::CluedPuzzle> puzzles;
    for (const auto& [step, views] : clueViews) {
        const game13::Lock& k = game13::lock(step);
        const std::vector<int> answer =
            k.sequence ? framework::pressOrder(k.entry, "S", k.controls) : k.answer;
        std::string clue = framework::formatClue({.answer = answer});
        if (step == 4) {  // the clue board shows the order of the presses
            clue.clear();
            for (int v : answer) clue += (clue.empty() ? "" : " > ") + std::to_string(v);
        }
        for (const auto& view : views)
            puzzles.push_back({"lock " + std::to_string(step) + " in " + view,
                               view,
                               clue,
                               "",
                               {},
                               std::string("click gameMc.") + (k.sequence ? "lock.S" : "lock.N"),
                               k.view});
    }
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<Game>(); }, puzzles);
}

// The clues' texts are the answers the locks test, in their order.
TEST(Game13Clues, TheCluesSpellTheAnswers) {
    const auto p = game13::presentation();
    for (const auto& c : p.clues) {
        bool found = false;
        for (const auto& k : game13::locks())
            found = found ||
                    c.answer == (k.sequence ? framework::pressOrder(k.entry, "S", k.controls) : k.answer);
        EXPECT_TRUE(found) << c.caption;
    }
    EXPECT_EQ(framework::pressOrder(game13::lock(7).entry, "S", game13::lock(7).controls),
              (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 4, 4}));
    EXPECT_EQ(framework::pressOrder(game13::lock(4).entry, "S", game13::lock(4).controls).back(), 16);
}

// ---------------------------------------------------------------- layout

TEST(Game13Layout, EveryDialTurnsFarEnoughForItsLock) {
    const auto tables = game13::tables();
    Game g;
    platform::SymbolLibrary lib(g.runtime());
    framework::buildLibrary(lib, tables);
    for (const auto& k : game13::locks())
        for (int face : k.answer) EXPECT_GE(lib.find("g13.dial")->frames, face) << "lock " << k.step;
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game13Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "main4",   // behind the chained boat of zoom12, freed by the key
        "main3",   // across the water from main4, behind the chained boat
        "zoom13",  // in main3, open only with the boat moored at position 4
        "zoom14",  // in main3, open only with the boat moored at position 7
        "main5",   // behind door 1, open once clicked
        "main6",   // behind door 2, open once clicked
        "zoom15",  // in main5, behind door 1
        "zoom16",  // in main5, behind door 1
        "zoom17",  // in main5, behind door 1
        "zoom18",  // in main5, behind door 1
        "zoom19",  // in main5, behind door 1
        "zoom20",  // in main5, behind door 1
        "zoom21",  // in main5, behind door 1
        "zoom22",  // in main5, behind door 1
        "zoom23",  // in main5, behind door 1
        "zoom24",  // in main5, behind door 1
        "zoom25",  // in main5, behind door 1
        "zoom27",  // in main5, behind door 1
        "zoom29",  // in main5, behind door 1
        "zoom32",  // in main5, behind door 1
        "zoom34",  // in main5, behind door 1
        "zoom26",  // in main6, behind door 2
        "zoom28",  // in main6, behind door 2
        "zoom30",  // in main6, behind door 2
        "zoom31",  // in main6, behind door 2
        "zoom33",  // in main6, behind door 2
        "zoom35",  // in main6, behind door 2
        "zoom36",  // in main6, behind door 2
        "iner1",   // window of item 12: opens only from its slot
        "iner2",   // window of item 19: opens only from its slot
        "iner3",   // window of item 20: opens only from its slot
        "iner4",   // window of item 22: opens only from its slot
        "iner5",   // window of item 23: opens only from its slot
        "iner6",   // window of item 24: opens only from its slot
        "iner7",   // window of item 27: opens only from its slot
        "iner8",   // window of item 18: opens only from its slot
        "iner9",   // window of item 21: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}

// ---------------------------------------------------------------- what the player sees

// A drop place says what it shows; a coin or button lying in a room, taken only in its close-up,
// is drawn as a thing in the room, not as a pickup.
TEST(Game13Screen, DropPlacesAndRoomPropsSayWhatTheyAre) {
    using platform::Kind;
    gametest::expectShownClips<Game>({
        {"zoom11", {}, "chit", Kind::Place, "Open hand of the man"},
        {"zoom12", {}, "khit", Kind::Place, "Lock of the chain"},
        {"zoom20", {}, "chit", Kind::Place, "Four holes"},
        {"zoom24", {}, "bhit", Kind::Place, "Holder"},
        {"zoom34", {}, "fhit", Kind::Place, "Bracket"},
        {"main3", {"readygun_taken"}, "ghit", Kind::Place, "Fish"},
        {"main3", {}, "p1", Kind::Decor, "Paddle"},
        {"main3", {}, "bmc", Kind::Dial, "Boat at"},
        {"main3", {}, "fwd", Kind::Decor, "Rowing on"},
        {"main1", {}, "pt2", Kind::Decor, "Coin"},
        {"main2", {}, "pt7", Kind::Decor, "Coin"},
        {"main5", {}, "pt13", Kind::Decor, "Button"},
    });
}

// The shore boat shows the position it is rowed to, so a player can find the two moorings.
TEST(Game13Screen, TheShoreBoatShowsItsPosition) {
    Game g;
    ASSERT_EQ(g.resume("main3", {}, {}), "main3") << g.tail();
    auto position = [&] {
        for (const auto& [clip, shown] : gametest::onScreen(g))
            if (clip->name() == "bmc") return shown.text;
        return std::string("none");
    };
    EXPECT_EQ(position(), "1");
    g.must(clicks("rbut1", 3));
    EXPECT_EQ(position(), "4");
    g.must("click gameMc.zoom13\nexpect view zoom13");
}

namespace {

// What a clip of the view shows (its state text), by instance name; "none" when not on screen.
std::string shownText(Game& g, const std::string& name) {
    for (const auto& [clip, shown] : gametest::onScreen(g))
        if (clip->name() == name) return shown.text;
    return "none";
}

}  // namespace

// The man says how many of the ten coins he has, and each chain link how far it is pulled: nine
// presses finish a link, and a player sees every one of them.
TEST(Game13Screen, CountsShowOnTheManAndTheChainLinks) {
    Game g;
    ASSERT_EQ(g.resume("zoom11", {}, {}), "zoom11") << g.tail();
    EXPECT_EQ(shownText(g, "manMc"), "Asks for 10 coins");
    ASSERT_EQ(g.resume("zoom11", {}, {"coin_hitted1", "coin_hitted2", "coin_hitted3"}), "zoom11") << g.tail();
    EXPECT_EQ(shownText(g, "manMc"), "3 of 10 coins given");

    ASSERT_EQ(
        g.resume("zoom20", {},
                 {"piece_hitted1", "piece_hitted2", "piece_hitted3", "piece_hitted4", "allpieces_hitted"}),
        "zoom20")
        << g.tail();
    EXPECT_EQ(shownText(g, "c1"), "0%");
    g.must(clicks("cmc.N1", 4));
    EXPECT_EQ(shownText(g, "c1"), "44%");
    EXPECT_EQ(shownText(g, "c2"), "0%");
    g.must(clicks("cmc.N1", 5));
    EXPECT_EQ(shownText(g, "c1"), "100%");
    EXPECT_TRUE(g.flag("chain1"));
}

// The hint sends the player into the empty gun only while it holds something to do: the needle
// to drop in, then the loaded gun to take.
TEST(Game13Screen, HintLooksInsideTheGunOnlyWhileItHoldsSomethingToDo) {
    struct Case {
        const char* what;
        std::vector<int> held;
        std::vector<std::string> flags;
        const char* hint;
    };
    const Case cases[] = {
        {"empty gun, no needle",
         {27},
         {"gun_taken"},
         "Look closer at everything in each room, and take what you can."},
        {"empty gun and needle",
         {27, 26},
         {"gun_taken", "needle_taken"},
         "Something in the window of the empty gun takes the needle."},
        {"gun loaded, loaded gun not taken",
         {27},
         {"gun_taken", "needle_taken", "needle_hitted"},
         "Look inside the empty gun and try everything it holds."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        ASSERT_EQ(g.resume("main6", c.held, c.flags), "main6") << g.tail();
        g.must("click gameMc.hintMc.mcc\nclick gameMc.hintMc.txtBtn");
        platform::Clip* t = g.at("gameMc.hintMc.hintText");
        ASSERT_TRUE(t && t->visible);
        EXPECT_EQ(t->text, c.hint);
    }
}
