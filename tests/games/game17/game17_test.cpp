// Game 17 through its module: the walkthrough under a recording host, leave and continue,
// the drop rules and lent tools, the removal rules, the locks and the sliding puzzle, resuming
// in the middle of a chain, and the layout against the tables.
#include "games/game17/game17.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "game_harness.hpp"

namespace {

using gametest::kSlots;
using gametest::scriptLines;
using Calls = gametest::RecordingHost;

// Builds the path of an inventory slot. The argument is the slot's position counted from 1, not an
// item id: with items {11, 12, 9} held, slot(2) is where item 12 lies.
std::string slot(int k) { return kSlots + "i" + std::to_string(k); }

// The module in the headless player, driven line by line.
class Game : public gametest::Game {
public:
    // resumeWait matches the "wait 6" that the scripted continues below use. The view after a
    // resume is not always the one asked for: zoom11 with its lock solved and zoom12 unseen passes
    // straight on to zoom12, so cases that start there could not pass a check on the resumed view.
    Game()
        : gametest::Game({.storeName = "17",
                          .storeKey = "abcd",
                          .flagNames = game17::flags(),
                          .takenFlag = game17::takenFlag,
                          .resumeWait = 6,
                          .resumeChecksView = false}) {}
};

// Makes one script line that drags slot k onto a clip. The target is a path below gameMc, so
// nested clips are written with a dot: drag(1, "lanim.l1") drops the first slot on
// gameMc.lanim.l1.
std::string drag(int k, const std::string& to) { return "drag " + slot(k) + " gameMc." + to; }

// ---------------------------------------------------------------- whole game

TEST(Game17Walkthrough, EndsOnTheScoreUnderARecordingHost) {
    Game g;
    Calls host;
    // The recording host has to be attached before the first script line, because the order of
    // calls checked below is read from what it saw during the whole run.
    g.root().getAccess(&host, framework::Settings{});
    EXPECT_EQ(g.root().catalogueNumber(), 17);
    // The "# leave" and "# close" lines of the script pass through must here as well and have no
    // effect; only the next test acts on them.
    for (const auto& l : scriptLines("walkthrough.play")) g.must(l);
    ASSERT_EQ(g.view(), "start");
    auto checkR = std::find(host.seen.begin(), host.seen.end(), "checkRFun");
    auto shared = std::find(host.seen.begin(), host.seen.end(), "shared_object(17)");
    // Both searches must succeed before the positions are compared. If shared_object(17) were
    // never called, its iterator would be end(), which lies after every real entry, and the order
    // check would pass without proving anything.
    ASSERT_NE(checkR, host.seen.end());
    ASSERT_NE(shared, host.seen.end());
    EXPECT_LT(checkR - host.seen.begin(), shared - host.seen.begin());
    // Once the ending has led back to the start view, no saved game may be left behind.
    EXPECT_TRUE(g.store().empty());
}

// Plays the walkthrough and, at each mark, leaves the game and continues it: "# leave" by the
// menu confirm, "# close" by dropping the module mid-step. A mark may name the view play
// resumes at (view=).
TEST(Game17Walkthrough, LeaveAndContinueResumeEverything) {
    Game g;
    int marks = 0;
    for (const auto& l : scriptLines("walkthrough.play")) {
        // Both prefixes are exactly seven characters long, which is why substr(7) below yields the
        // rest of the mark for either kind, and an empty string for a bare mark.
        const bool leave = l.rfind("# leave", 0) == 0, close = l.rfind("# close", 0) == 0;
        if (!leave && !close) {
            g.must(l);
            continue;
        }
        SCOPED_TRACE(l);
        ++marks;
        // By default play should resume at the view last recorded in the store. The fallback "?"
        // names no view, so a store without the entry makes the comparison after continuing fail
        // instead of slipping through. A word such as view=zoom12 in the mark overrides the
        // recorded view.
        std::string resumeAt = g.store().getText("labelname").value_or("?");
        std::istringstream words(l.substr(7));
        for (std::string w; words >> w;)
            if (w.rfind("view=", 0) == 0) resumeAt = w.substr(5);
        // The snapshot is taken before the menu or the reload touches anything. The currentlabel
        // entry is the one flag that may differ after continuing, since the recorded view need not
        // be the view on screen, so it is set to the expected view and the whole map can then be
        // compared at once.
        auto flags = g.flags();
        flags["currentlabel"] = resumeAt;
        const auto records = g.records();
        const int seconds = g.seconds();
        const auto held = g.held();
        // A "# close" mark skips the menu clicks and goes straight to the reload, so whatever is
        // continued then must already have been in the store at that moment.
        if (leave) {
            g.must("click gameMc.menuMc.MainMeneumc");
            g.must("click gameMc.menuMc.yesBtn");
        }
        g.must("reload");
        g.must("expect visible gameMc.continuebtn true");
        g.must("continue");
        EXPECT_EQ(g.view(), "game");  // Continue enters the set-up at once
        g.must("wait 6");
        EXPECT_EQ(g.view(), resumeAt);
        EXPECT_EQ(g.flags(), flags);
        EXPECT_EQ(g.records(), records);
        EXPECT_EQ(g.seconds(), seconds);
        // A tool lent when the game was left is shown again: its record was never rewritten.
        EXPECT_EQ(g.held(), held);
        // Item 0 stands for an empty slot, which may be hidden. Each slot that holds something
        // must be visible, including one whose tool was hidden because it was lent when the game
        // was left.
        for (const auto& s : g.root().slots()) {
            if (s.item) {
                EXPECT_TRUE(s.visible) << "slot " << s.slot;
            }
        }
        // The clock was equal to the saved value just above, so one more second here shows that it
        // runs on from there and neither restarts nor stands still.
        g.must("wait 1000");
        EXPECT_EQ(g.seconds(), seconds + 1);
    }
    // Guards the test itself: were the marks dropped from the script or spelt differently, no
    // leave would be played and every check in the loop would be skipped unnoticed.
    EXPECT_EQ(marks, 5);
    EXPECT_EQ(g.view(), "start");
}

TEST(Game17Shell, NewGameOverASavedGameStartsAfresh) {
    Game g;
    // Gives the new game something to wipe: two held items, a flag from a drop and a flag from a
    // puzzle, all in the store before the game is left through the menu.
    g.resume("zoom14", {1, 8}, {"hacksaw_hit1", "puzzlesolved9"});
    g.must("click gameMc.menuMc.MainMeneumc");
    g.must("click gameMc.menuMc.yesBtn");
    g.must("reload");
    g.must("expect visible gameMc.continuebtn true");
    // Play is chosen although Continue is on offer. The old progress has to be cleared on this
    // path, through the inst view and its back button, before main1 opens.
    g.must("click gameMc.playbtn");
    g.must("expect view inst");
    g.must("expect sound arrowsnd");
    g.must("click gameMc.backbtn");
    g.must("wait 206");
    EXPECT_EQ(g.view(), "main1");
    EXPECT_EQ(g.held(), std::vector<int>{});
    EXPECT_EQ(g.seconds(), 0);
    // Flags are kept as text, so a cleared flag reads "false". Only currentlabel is skipped,
    // because it holds a view name and never a truth value.
    for (const auto& [k, v] : g.flags()) {
        if (k != "currentlabel") {
            EXPECT_EQ(v, "false") << k;
        }
    }
    // The saved entry has to be absent altogether; an entry with an empty or false text would
    // still count as a value here.
    EXPECT_FALSE(g.store().getText("saved").has_value());
}

// ---------------------------------------------------------------- navigation

TEST(Game17Views, BackTargetsRecordingAndClueViews) {
    // The fields of a case run: name, starting view, held items, flags set beforehand, script
    // lines, flags that must be true at the end, flags that must still be false. The main8 case
    // shows that the recorded view can lag behind the screen: in main8 the store still says main3,
    // and after a visit to zoom43 and zoom44 it says zoom43 while main8 is shown again.
    const std::vector<gametest::Case> cases = {
        {"zoom36 leads back to zoom47, then main4",
         "main4",
         {},
         {},
         {"click gameMc.zoom47", "click gameMc.zoom36", "expect view zoom36", "click gameMc.downbtn",
          "expect view zoom47", "click gameMc.downbtn", "expect view main4"},
         {},
         {}},
        {"zoom44 leads back to zoom43, then main8, which records nothing",
         "main3",
         {},
         {},
         {"click gameMc.main8", "expect view main8", "expect store labelname main3", "click gameMc.zoom43",
          "click gameMc.zoom44", "click gameMc.downbtn", "expect view zoom43", "click gameMc.downbtn",
          "expect view main8", "expect store labelname zoom43"},
         {},
         {}},
        {"an inner window opened in main8 closes back to main8",
         "main3",
         {7},
         {},
         {"click gameMc.main8", "click " + slot(1), "expect view iner1", "click gameMc.closeBtn",
          "expect view main8", "expect visible " + slot(1) + " true"},
         {},
         {}},
        {"the clue views set their flags",
         "main2",
         {},
         {},
         {"click gameMc.zoom10", "click gameMc.downbtn"},
         {"puzzlesolved15"},
         {"puzzlesolved17"}},
        {"the solved lock's hotspot stays hidden before the solve",
         "zoom11",
         {},
         {},
         {"expect visible gameMc.zoom12 false"},
         {},
         {}},
    };
    // Passing this file's Game as the template argument runs the cases with the module's own
    // store, flag names and resume settings.
    gametest::playCases<Game>(cases);
}

// ---------------------------------------------------------------- drop rules and lent tools

TEST(Game17Drops, OnlyTheRightStateTakesAnItem) {
    // A refused drop is shown from two sides: the item is still in its slot and the flag the drop
    // would set is still false. The last two cases differ by one flag. With diamonds 1, 3 and 4
    // already in, item 4 sets diamond_hit2 and puzzlesolved1 together and empties the slot; with
    // only 1 and 3 in, the same drop sets diamond_hit2 alone, the frame stays on 1 and just hollow
    // d2 plays to its end.
    const std::vector<gametest::Case> cases = {
        {"the hacksaw waits for the second cut's click",
         "zoom14",
         {1},
         {},
         {drag(1, "hanim"), "expect slot 1 1", "expect visible " + slot(1) + " true"},
         {},
         {"hacksaw_hit2"}},
        {"the bucket waits for the second cut",
         "zoom14",
         {8},
         {"puzzlesolved9"},
         {drag(1, "hanim"), "expect slot 1 8"},
         {},
         {"tub_hit"}},
        {"the firestick waits for the gauze",
         "zoom17",
         {15},
         {},
         {drag(1, "nanim"), "expect slot 1 15"},
         {},
         {"firestick_hit1"}},
        {"the hammer waits for the lit lamp",
         "zoom20",
         {13},
         {},
         {drag(1, "lanim.l1"), "expect slot 1 13"},
         {},
         {"hammer_hit"}},
        {"the key does nothing in another view",
         "zoom8",
         {6},
         {},
         {drag(1, "danim"), "expect slot 1 6"},
         {},
         {"yellowkey_hit"}},
        {"the hacksaw dropped beside the cut does nothing",
         "zoom4",
         {1},
         {},
         {drag(1, "txtObject"), "expect slot 1 1"},
         {},
         {"hacksaw_hit1"}},
        {"the magnifier pressed in another window neither opens nor drags",
         "iner3",
         {11, 12, 9},
         {},
         {"click " + slot(2), "expect view iner3", drag(2, "manim"), "expect slot 2 12"},
         {},
         {"magnifier_hit"}},
        {"the fourth diamond, whichever, opens the frame in the same release",
         "zoom8",
         {4},
         {"diamond_hit1", "diamond_hit3", "diamond_hit4"},
         {drag(1, "danim"), "expect slot 1 0", "frames 2", "expect frame gameMc.danim end",
          "expect visible gameMc.danim.mc true"},
         {"diamond_hit2", "puzzlesolved1"},
         {}},
        {"three diamonds keep the frame shut",
         "zoom8",
         {4},
         {"diamond_hit1", "diamond_hit3"},
         {drag(1, "danim"), "frames 4", "expect frame gameMc.danim 1", "expect frame gameMc.danim.d2 end",
          "expect frame gameMc.danim.d4 1"},
         {"diamond_hit2"},
         {"puzzlesolved1"}},
    };
    gametest::playCases<Game>(cases);
}

TEST(Game17Drops, EachDiamondFillsItsOwnSlot) {
    // Pairs of item id and hollow number. The two do not run in parallel: item 5 belongs in d1 and
    // item 2 in d3, so neither number can be worked out from the other.
    const std::pair<int, int> diamonds[] = {{5, 1}, {4, 2}, {2, 3}, {3, 4}};
    for (const auto& [item, filled] : diamonds) {
        SCOPED_TRACE(item);
        // Each diamond gets a new game. In a shared one the flags of the earlier diamonds would
        // stay true and the checks that the other three hollows are untouched would fail.
        Game g;
        g.resume("zoom8", {item}, {});
        // The drop goes onto the whole frame, not onto one hollow, so the item alone decides which
        // hollow is filled. It is slot 1 each time because nothing else is held.
        g.must(drag(1, "danim"));
        g.must("frames 4");
        for (int k = 1; k <= 4; ++k) {
            const std::string d = "gameMc.danim.d" + std::to_string(k);
            g.must("expect frame " + d + (k == filled ? " end" : " 1"));
            g.must("expect flag diamond_hit" + std::to_string(k) + (k == filled ? " true" : " false"));
        }
    }
}

// Either use of a lent tool may come first: the first to finish gives it back in its slot,
// the second takes it out and the later items move up.
TEST(Game17Drops, LentToolsComeBackOnceInEitherOrder) {
    // While a tool is lent its slot is hidden but keeps the item id. In the first case items 1 and
    // 8 are held: the cut in zoom14 hides slot 1, after 27 frames the saw shows there again, and
    // the cut in zoom4 then uses it up, so item 8 moves from slot 2 to slot 1 and slot 2 reads 0.
    // The clue paper case checks that the hiding follows the tool: item 7 leaves slot 1, the saw
    // moves there from slot 2, and it is slot 1 that is now invisible.
    const std::vector<gametest::Case> cases = {
        {"hacksaw: second cut first",
         "zoom14",
         {1, 8},
         {"puzzlesolved9"},
         {drag(1, "hanim"), "expect visible " + slot(1) + " false", "frames 27",
          "expect frame gameMc.hanim end", "expect slot 1 1", "expect visible " + slot(1) + " true",
          "click gameMc.downbtn", "click gameMc.main1", "click gameMc.zoom4", drag(1, "hanim.hit"),
          "frames 29", "expect slot 1 8", "expect slot 2 0"},
         {"hacksaw_hit1", "hacksaw_hit2"},
         {}},
        {"hacksaw: first cut first",
         "zoom4",
         {1, 8},
         {},
         {drag(1, "hanim.hit"), "frames 29", "expect slot 1 1", "expect visible " + slot(1) + " true"},
         {"hacksaw_hit1"},
         {"hacksaw_hit2"}},
        {"firestick: lamp first",
         "iner5",
         {14, 15},
         {},
         {drag(2, "fanim"), "frames 15", "expect frame gameMc.fanim end", "expect slot 2 15",
          "expect visible " + slot(2) + " true"},
         {"firestick_hit2"},
         {"firestick_hit1"}},
        {"firestick: gauze last",
         "zoom17",
         {15, 8},
         {"net_hit", "firestick_hit2"},
         {drag(1, "nanim"), "frames 81", "expect frame gameMc.nanim end1", "expect slot 1 8",
          "expect slot 2 0"},
         {"firestick_hit1"},
         {}},
        {"the second cut takes the clue paper as it starts",
         "zoom14",
         {7, 1},
         {"puzzlesolved9"},
         {drag(2, "hanim"), "expect slot 1 1", "expect slot 2 0", "expect visible " + slot(1) + " false"},
         {"hacksaw_hit2"},
         {}},
        {"without the clue paper the second cut takes nothing else",
         "zoom14",
         {1, 8},
         {"puzzlesolved9"},
         {drag(1, "hanim"), "frames 27", "expect slot 1 1", "expect slot 2 8"},
         {"hacksaw_hit2"},
         {"cluepaper"}},
    };
    gametest::playCases<Game>(cases);
}

TEST(Game17Removals, ItemsLeaveOnceWhatTheyHeldIsTaken) {
    using V = std::vector<int>;
    // Cases without script lines test the clean-up done on resuming: the held list is already
    // different once the game has been continued. The others test the clean-up done when an item's
    // window closes. The pairs mark the boundaries: the saw goes with both hit flags set but stays
    // with one, and the match box goes after the firestick was taken from it but stays when only
    // puzzlesolved10 is set. The after list is compared in slot order, so it also shows that the
    // remaining items moved up.
    const std::vector<gametest::Case> cases = {
        {.name = "the match box at start",
         .view = "main1",
         .held = {17, 15},
         .flags = {"puzzlesolved10", "puzzlesolved11"},
         .after = V{15}},
        {.name = "the unlit lamp at start",
         .view = "main1",
         .held = {14, 16},
         .flags = {"firestick_hit2"},
         .after = V{16}},
        {.name = "a used-up hacksaw at start",
         .view = "main1",
         .held = {1, 8},
         .flags = {"hacksaw_hit1", "hacksaw_hit2"},
         .after = V{8}},
        {.name = "a used-up firestick at start",
         .view = "main1",
         .held = {15},
         .flags = {"firestick_hit1", "firestick_hit2"},
         .after = V{}},
        {.name = "a hacksaw used once stays",
         .view = "main1",
         .held = {1},
         .flags = {"hacksaw_hit1"},
         .after = V{1}},
        {.name = "closing the match box after taking the firestick",
         .view = "main1",
         .held = {17},
         .flags = {"puzzlesolved10", "puzzlesolved11"},
         .lines = {"click " + slot(1), "expect frame gameMc.box end", "click gameMc.box.mc", "wait 1000",
                   "click gameMc.closeBtn", "expect view main1"},
         .after = V{15}},
        {.name = "closing the match box before keeps it",
         .view = "main1",
         .held = {17},
         .flags = {"puzzlesolved10"},
         .lines = {"click " + slot(1), "expect frame gameMc.box 2", "click gameMc.closeBtn",
                   "expect view main1"},
         .after = V{17}},
        {.name = "closing the lamp's window after taking the lit lamp",
         .view = "main1",
         .held = {14, 15},
         .flags = {"firestick_hit1"},
         .lines = {"click " + slot(1), drag(2, "fanim"), "frames 15", "click gameMc.fanim.mc", "wait 1000",
                   "click gameMc.closeBtn"},
         .after = V{16}},
    };
    gametest::playCases<Game>(cases);
}

// ---------------------------------------------------------------- locks and the sliding puzzle

TEST(Game17Locks, AnswersOpenOnlyWithTheirPrerequisites) {
    const auto rows = game17::dialPuzzles();
    // One lock to try: the view it stands in, the index of its row in the dial table, and the item
    // that is used up by solving it. The counter lock in zoom11 uses no item, so its list is
    // empty.
    struct Case {
        const char* view;
        size_t row;
        std::vector<int> held;
    };
    const Case cases[] = {{"zoom11", 0, {}}, {"zoom16", 1, {11}}, {"zoom21", 2, {12}}};
    // This has to stop the test, not just report, because the rows are indexed by the cases below
    // and a shorter table would be read past its end.
    ASSERT_EQ(rows.size(), std::size(cases)) << "a lock without its case";
    // Dials start at 1 and each click moves one step on, so an answer of 8 takes seven clicks and
    // an answer of 1 takes none. Stepper rows are clicked under lock, the others under box; the
    // dial numbers count from 1 while the answer array counts from 0.
    auto turn = [](Game& g, const framework::patterns::DialPuzzleRow& r) {
        for (int k = 1; k <= r.dials; ++k)
            for (int i = 1; i < r.answer[k - 1]; ++i)
                g.must("click gameMc." + std::string(r.stepper ? "lock" : "box") + ".n" + std::to_string(k));
    };
    for (const auto& c : cases) {
        const auto& r = rows[c.row];
        SCOPED_TRACE(c.view);
        {  // without the prerequisite the answer does nothing
            // The same clicks are made as in the block below, with the same item held. The only
            // difference is the prerequisite flag, so a solve here could only mean that the
            // prerequisite was ignored.
            Game g;
            g.resume(c.view, c.held, {});
            turn(g, r);
            g.must("expect flag " + r.solvedFlag + " false");
            EXPECT_EQ(g.held(), c.held);
        }
        {  // with it the answer solves and the used item leaves at once
            Game g;
            // The prerequisite is itself the name of a flag, so it can be handed over as the
            // single flag set before the game resumes.
            g.resume(c.view, c.held, {r.needs.text()});
            turn(g, r);
            g.must("expect flag " + r.solvedFlag + " true");
            EXPECT_EQ(g.held(), std::vector<int>{});
        }
    }
}

// Dial positions belong to the visit, not to the saved game: leaving by the down button and coming
// back puts the dial on frame 1, although two clicks had brought it to 3.
TEST(Game17Locks, HalfSetDialsStartAgainOnReturn) {
    Game g;
    g.resume("zoom16", {}, {"magnifier_hit"});
    g.must("click gameMc.box.n1");
    g.must("click gameMc.box.n1");
    g.must("expect frame gameMc.box.n1 3");
    g.must("click gameMc.downbtn");
    g.must("click gameMc.zoom16");
    g.must("expect frame gameMc.box.n1 1");
}

TEST(Game17Locks, TheSolvedCounterLockSendsOnUntilZoom12WasSeen) {
    // The counters set to 8 and 9 (the lock solved), then the lines given.
    auto solvedThen = [](std::vector<std::string> then) {
        // The counters start at 1, so seven clicks bring the first to 8 and eight bring the second
        // to 9. The extra lines follow at once, with no wait, which places them inside the delay
        // before the lock sends the player on.
        std::vector<std::string> l(7, "click gameMc.lock.n1");
        l.insert(l.end(), 8, "click gameMc.lock.n2");
        l.insert(l.end(), then.begin(), then.end());
        return l;
    };
    // puzzlesolved6 means the lock is solved, and puzzlesolved17 becomes true once zoom12 has been
    // shown. With the first set and the second not, entering zoom11 leads on to zoom12; with both
    // set, zoom11 stays open, shows 8 and 9 and offers the zoom12 hotspot. In the second case the
    // wait of 400 outlasts the 300 ms, yet main2 remains on screen, so a pending jump must not
    // fire in another view. The last case proves that the same jump is made up for after
    // continuing.
    const std::vector<gametest::Case> cases = {
        {"before zoom12 was seen",
         "zoom11",
         {},
         {"puzzlesolved6", "puzzlesolved15"},
         {"expect view zoom12", "click gameMc.downbtn", "click gameMc.zoom11", "expect view zoom11",
          "expect frame gameMc.lock.a1 8", "expect frame gameMc.lock.a2 9",
          "expect visible gameMc.zoom12 true"},
         {"puzzlesolved17"},
         {}},
        {"left during the 300 ms",
         "zoom11",
         {},
         {"puzzlesolved15"},
         solvedThen({"click gameMc.downbtn", "wait 400", "expect view main2", "click gameMc.zoom11",
                     "expect view zoom12"}),
         {"puzzlesolved6", "puzzlesolved17"},
         {}},
        {"left during the 300 ms and continued",
         "zoom11",
         {},
         {"puzzlesolved15"},
         solvedThen({"expect view zoom11", "expect store labelname zoom11", "leave", "reload", "continue",
                     "wait 6", "expect view zoom12", "expect store labelname zoom12"}),
         {"puzzlesolved6", "puzzlesolved17"},
         {}},
    };
    gametest::playCases<Game>(cases);
}

// Checks the table and the neighbour search without a player or a view, so a wrong link shows up
// here apart from any drawing or clicking.
TEST(Game17Sliding, AClickMovesOnlyIntoANeighbouringBlank) {
    const auto row = game17::slidingPuzzle();
    struct Case {
        int cell;
        int moves;  // the neighbour that receives the picture, 0: none
    };
    // Start layout: the blank in cell 1.
    const Case cases[] = {{2, 1}, {3, 1}, {4, 1}, {1, 0}, {5, 0}, {10, 0}, {0, 0}, {11, 0}};
    for (const auto& c : cases) EXPECT_EQ(game17::blankNeighbour(row, row.start, c.cell), c.moves) << c.cell;
    // The graph is symmetric with 16 edges.
    int edges = 0;
    // Cells are numbered from 1 and the adjacency lists are stored from 0, hence the k - 1 and e -
    // 1. For each link from k to e the list of e is searched for k; a one-way link would let a
    // picture slide out but not back.
    for (int k = 1; k <= 10; ++k)
        for (int e : row.adj[k - 1]) {
            ++edges;
            const auto& back = row.adj[e - 1];
            EXPECT_NE(std::find(back.begin(), back.end(), k), back.end()) << k << "-" << e;
        }
    // Each of the 16 edges is met twice, once from either end.
    EXPECT_EQ(edges, 32);
}

// The cells are drawn as tiles that share an edge exactly where a picture can slide between them,
// so a player sees which cell moves into the gap; no two cells overlap, and they read in order.
TEST(Game17Sliding, CellsTouchExactlyWhereAPictureCanSlide) {
    Game g;
    platform::SymbolLibrary lib(g.player().runtime());
    // Any string returned by the registration fails the test here, before the clip is looked up,
    // so the geometry is never measured on a faulty set of clips.
    ASSERT_EQ(game17::registerClips(lib), std::vector<std::string>{});
    const platform::Symbol* sliding = lib.find("g17.sliding");
    ASSERT_NE(sliding, nullptr);
    // Collects the rectangles of the placements named i1 to i10 and passes over whatever else the
    // clip contains.
    std::map<int, platform::Rect> cell;
    for (const auto& pl : sliding->placements)
        for (int k = 1; k <= 10; ++k)
            if (pl.name == "i" + std::to_string(k)) cell[k] = pl.rect;
    // All ten cells must be present before they are read by index below: the map would otherwise
    // quietly insert an empty rectangle for an absent cell and compare that.
    ASSERT_EQ(cell.size(), 10u);
    const auto row = game17::slidingPuzzle();
    constexpr double gutter = 8, side = 20;  // at most this far apart, along at least this much
    // Length that two spans share along one axis; a negative result is the width of the gap
    // between them. Spans 0 to 50 and 30 to 80 give 20, spans 0 to 50 and 54 to 104 give -4, a gap
    // of 4.
    auto overlap = [](double a, double aw, double b, double bw) {
        return std::min(a + aw, b + bw) - std::max(a, b);
    };
    // Takes each pair once with a below b, which is also what gives the reading order check its
    // direction: a must come first. Tiles of one row need exactly equal tops, since a tile even
    // slightly higher counts as earlier.
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b) {
            const platform::Rect &r = cell[a], &q = cell[b];
            // Two tiles cover common ground only if they share a length on both axes. They touch
            // if they share at least 20 on one axis and are separated on the other by a gap above
            // 0 and up to 8. A gap of exactly 0 counts as neither, so tiles drawn flush against
            // each other would not pass as neighbours.
            const double across = overlap(r.x, r.w, q.x, q.w), down = overlap(r.y, r.h, q.y, q.h);
            EXPECT_FALSE(across > 0 && down > 0) << "cells " << a << " and " << b << " overlap";
            const bool touch = (across >= side && down < 0 && -down <= gutter) ||
                               (down >= side && across < 0 && -across <= gutter);
            const auto& next = row.adj[a - 1];
            const bool neighbours = std::find(next.begin(), next.end(), b) != next.end();
            // The comparison works in both directions: a tile that looks adjacent but has no link
            // fails, and so does a link between tiles that lie apart.
            EXPECT_EQ(touch, neighbours) << "cells " << a << " and " << b;
            // The clue lists the cells in reading order: left to right, top to bottom.
            EXPECT_TRUE(r.y < q.y || (r.y == q.y && r.x < q.x)) << "cell " << b << " reads before " << a;
        }
}

TEST(Game17Sliding, PlayedInTheView) {
    // Frame 1 of a cell is the blank, and a picture keeps its frame as it travels: a click on i2
    // leaves i1 on frame 2 and i2 on frame 1. The layout lives only as long as the visit, while
    // the solved state comes from its flag, so the solved puzzle opens on its end frame and still
    // offers the hammer if that was not taken.
    const std::vector<gametest::Case> cases = {
        {"a cell without a blank neighbour moves nothing",
         "zoom35",
         {},
         {},
         {"click gameMc.slide.i5", "expect frame gameMc.slide.i5 6", "expect frame gameMc.slide.i1 1",
          "click gameMc.slide.i2", "expect frame gameMc.slide.i1 2", "expect frame gameMc.slide.i2 1"},
         {},
         {"puzzlesolved16"}},
        {"moves are forgotten on leaving",
         "zoom35",
         {},
         {},
         {"click gameMc.slide.i2", "click gameMc.downbtn", "click gameMc.zoom35",
          "expect frame gameMc.slide.i1 1", "expect frame gameMc.slide.i2 2"},
         {},
         {}},
        {"solved but the hammer not taken",
         "zoom35",
         {},
         {"puzzlesolved16"},
         {"expect frame gameMc.slide end", "expect visible gameMc.slide.mc1 true", "click gameMc.slide.mc1",
          "wait 1000", "expect slot 1 13"},
         {"hammer"},
         {}},
    };
    gametest::playCases<Game>(cases);
}

// ---------------------------------------------------------------- resuming inside chains

TEST(Game17Resume, ClipsRestoreToTheirFurthestState) {
    // Each case hands over only a view, held items and flags, so the clip has to work out its
    // frame from the flags alone. In zoom14 hacksaw_hit2 with tub_hit gives end1, where t1 can be
    // clicked; puzzlesolved2 on top gives end2, and the magnifier flag then hides the pickup.
    // Steps that were pending must still work, such as the second click on the match box. The
    // ending needs no click: with hammer_hit set, 28 frames lead to cong.
    const std::vector<gametest::Case> cases = {
        {"first cut done and clicked offers the white diamond",
         "zoom4",
         {},
         {"hacksaw_hit1", "puzzlesolved14"},
         {"expect frame gameMc.hanim end1", "expect visible gameMc.hanim.mc true"},
         {},
         {"whitediamond"}},
        {"bucket in, not clicked: t1 waits",
         "zoom14",
         {},
         {"hacksaw_hit2", "tub_hit"},
         {"expect frame gameMc.hanim end1", "click gameMc.hanim.t1", "frames 34",
          "expect frame gameMc.hanim end2"},
         {"puzzlesolved2"},
         {}},
        {"the magnifier taken at the pickup is gone from the cut",
         "zoom14",
         {},
         {"hacksaw_hit2", "tub_hit", "puzzlesolved2", "magnifier"},
         {"expect frame gameMc.hanim end2", "expect visible gameMc.hanim.mc false"},
         {},
         {}},
        {"the half-open match box arms its second click",
         "iner2",
         {17},
         {"puzzlesolved10"},
         {"expect frame gameMc.box 2", "click gameMc.box", "frames 14", "expect frame gameMc.box end"},
         {"puzzlesolved11"},
         {}},
        {"an opened violet box shows its diamond with input on",
         "zoom5",
         {},
         {"puzzlesolved5"},
         {"expect frame gameMc.box end", "click gameMc.box.mc", "wait 1000", "expect slot 1 5"},
         {"violetdiamond"},
         {}},
        {"left during the ending, the end plays again",
         "zoom20",
         {},
         {"firelamp_hit", "hammer_hit"},
         {"expect frame gameMc.lanim end", "frames 28", "expect view cong"},
         {},
         {}},
        {"the first clue paper is offered once the lock is solved",
         "zoom12",
         {},
         {"puzzlesolved6", "puzzlesolved17"},
         {"expect frame gameMc.paper 2", "click gameMc.paper.mc", "wait 1000", "expect slot 1 7"},
         {"cluepaper"},
         {}},
    };
    gametest::playCases<Game>(cases);
}

// The box animation needs 15 frames in all. After three of them the input must be locked; after
// the other twelve the clip is at its end and the lock must be released, or the player could not
// click what the box offers.
TEST(Game17Resume, AnimationsHoldTheInputLock) {
    Game g;
    g.resume("zoom5", {}, {});
    g.must("click gameMc.box");
    g.must("frames 3");
    EXPECT_TRUE(g.root().locked());
    g.must("frames 12");
    g.must("expect frame gameMc.box end");
    EXPECT_FALSE(g.root().locked());
}

// ---------------------------------------------------------------- clues

// The module in the harness's player, for the clue checks.
class ClueGame : public gametest::Game {
public:
    // Differs from Game above only in leaving resumeChecksView at its default instead of switching
    // it off.
    ClueGame()
        : gametest::Game({.storeName = "17",
                          .storeKey = "abcd",
                          .flagNames = game17::flags(),
                          .takenFlag = game17::takenFlag,
                          .resumeWait = 6}) {}
};

// The clued puzzles: the clue view of the counters, the magnifier on the heated gauze, the
// second clue paper and the sliding puzzle's clue. The first clue paper, which carries the
// sliding puzzle's clue, is cut away by the second saw cut, so the clue stands in the puzzle's
// view too: it is checked there after that cut, with no clue paper held.
std::vector<gametest::CluedPuzzle> clued() {
    // An entry names the puzzle, the view where its clue stands, the clue text, taken from the
    // module's tables instead of being retyped, and the flag that marks the puzzle solved. The
    // group at the end sets up the second reading: starting view, held items, flags, the way in
    // and the way out. Entries opened with firstSlotWindow depend on the right item being the only
    // one held, so that slot 1 opens iner3 for item 11, iner4 for item 12 and iner1 for item 7.
    const framework::GameTables& tables = game17::tables();
    using gametest::backAndIn;
    using gametest::firstSlotWindow;
    using gametest::inView;
    const std::string close = "click gameMc.closeBtn", sliding = game17::slidingPuzzle().solvedFlag;
    // The state after the second saw cut. The cluepaper flag stays set although the paper is no
    // longer held, and the entries that use this list resume with no items at all.
    const std::vector<std::string> cutAway = {"hacksaw_hit1",  "hacksaw_hit2",  "tub_hit",
                                              "puzzlesolved2", "puzzlesolved6", "cluepaper"};
    // clang-format off
    return {
        {"two-counter lock", "zoom10", gametest::clueTextOf(tables, game17::kDialClues[0]), "puzzlesolved6", {}, "", "", {"zoom10", {}, {}, inView("zoom10"), backAndIn("zoom10")}},
        {"eleven dials", "iner3", gametest::clueTextOf(tables, game17::kDialClues[1]), "puzzlesolved7", {}, "", "", {"zoom9", {11}, {"magnifier_hit"}, firstSlotWindow("iner3"), close}},
        {"four dials", "iner4", gametest::clueTextOf(tables, game17::kDialClues[2]), "puzzlesolved8", {}, "", "", {"zoom9", {12}, {"puzzlesolved12"}, firstSlotWindow("iner4"), close}},
        {"sliding puzzle, row 1", "iner1", gametest::clueTextOf(tables, game17::cellsClue(1)), sliding, {}, "", "", {"zoom9", {7}, {"puzzlesolved6"}, firstSlotWindow("iner1"), close}},
        {"sliding puzzle, row 2", "iner1", gametest::clueTextOf(tables, game17::cellsClue(2)), sliding, {}, "", "", {"zoom9", {7}, {"puzzlesolved6"}, firstSlotWindow("iner1"), close}},
        {"sliding puzzle, row 1, paper cut away", "zoom35", gametest::clueTextOf(tables, game17::cellsClue(1)), sliding, {}, "", "", {"zoom35", {}, cutAway, inView("zoom35"), backAndIn("zoom35")}},
        {"sliding puzzle, row 2, paper cut away", "zoom35", gametest::clueTextOf(tables, game17::cellsClue(2)), sliding, {}, "", "", {"zoom35", {}, cutAway, inView("zoom35"), backAndIn("zoom35")}},
    };
    // clang-format on
}

// Each clue is seen where it stands before its puzzle is solved in the walkthrough, and stays
// readable after its view closes and opens again.
TEST(Game17Clues, EachIsSeenBeforeItsPuzzleIsNeededAndReadableAgain) {
    // Passes a way to make games instead of one game, so the helper can start from a fresh state
    // whenever it needs one.
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<ClueGame>(); }, clued());
}

// Beside the puzzle the cells' clue stands only once the first clue paper, which carries it, has
// been found; it stays there after the second saw cut takes the paper away.
TEST(Game17Clues, TheCellsClueStandsBesideThePuzzleOnlyOnceThePaperWasFound) {
    const framework::GameTables& tables = game17::tables();
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        bool shown;
    };
    // The second and third cases differ only in cluepaper, so it is that flag, not the solved
    // lock, that brings up the clue. No case holds any item, which shows that the flag counts and
    // not the paper in a slot.
    const Case cases[] = {
        {"a new game", {}, false},
        {"the counter lock solved, the paper not taken", {"puzzlesolved6"}, false},
        {"the paper taken", {"puzzlesolved6", "cluepaper"}, true},
        {"the paper cut away",
         {"hacksaw_hit1", "hacksaw_hit2", "tub_hit", "puzzlesolved2", "puzzlesolved6", "cluepaper"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClueGame g;
        g.resume("zoom35", {}, c.flags);
        ASSERT_EQ(g.view(), "zoom35") << g.tail();
        // Both rows of the clue are compared with the same expectation, so a clue that appears
        // only in part fails too.
        for (int row = 1; row <= 2; ++row)
            EXPECT_EQ(gametest::clueOnScreen(g, gametest::clueTextOf(tables, game17::cellsClue(row))),
                      c.shown)
                << row;
    }
}

TEST(Game17Walkthrough, NoClipReleasesALockAnotherTookOnArrival) {
    ClueGame g;
    gametest::expectNoArrivalLockReleasedByAnother(g);
}

// ---------------------------------------------------------------- tables and layout

TEST(Game17Tables, FlagsItemsAndRules) {
    const auto tables = game17::tables();
    std::set<std::string> names(tables.flags.begin(), tables.flags.end());
    // The set drops repeated names, so equal sizes mean that no flag is listed twice.
    EXPECT_EQ(names.size(), tables.flags.size());
    // A flag named by a drop but not listed among the module's flags, for instance through a
    // typing error, is caught here by its name.
    for (const auto& d : tables.drops)
        for (const auto& f : d.flagsSet) EXPECT_TRUE(names.count(f)) << f;
    // Each item needs its taken flag in the list as well, because the harness is given these same
    // flag names together with takenFlag.
    for (const auto& item : tables.items) EXPECT_TRUE(names.count(game17::takenFlag(item.id))) << item.id;
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game17Navigation, LocksHoldAndEveryViewHasAWayBack) {
    // This is the harness's own class with an empty configuration, not the Game defined above: it
    // is given no store name, flag names or resume settings.
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "zoom12",  // behind the two-counter lock: its hotspot shows once it is solved
        "iner1",   // window of item 7: opens only from its slot
        "iner2",   // window of item 17: opens only from its slot
        "iner3",   // window of item 11: opens only from its slot
        "iner4",   // window of item 12: opens only from its slot
        "iner5",   // window of item 14: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}

// ---------------------------------------------------------------- what the player sees

// A drop place says what it shows; the counter lock's buttons say what they do.
TEST(Game17Screen, DropPlacesAndCounterButtonsSayWhatTheyAre) {
    using platform::Kind;
    // Clips are listed by their own names, not by full paths: hit is the one reached as hanim.hit
    // in the drop tests, and n1 is the button under lock. The function at the end hands over the
    // root clip of the running player, from which the names are looked up.
    gametest::expectShownClips<Game>(
        {
            {"zoom4", {}, "hit", Kind::Place, "Iron bar"},
            {"zoom8", {}, "danim", Kind::Place, "Frame with four hollows"},
            {"zoom8", {}, "d4", Kind::Place, "Hollow"},
            {"zoom9", {}, "kanim", Kind::Place, "Keyhole"},
            {"zoom17", {}, "nanim", Kind::Place, "Burner"},
            {"zoom20", {}, "l1", Kind::Place, "Apparatus"},
            {"zoom11", {}, "n1", Kind::Furniture, "Step"},
        },
        [](Game& g) -> const platform::Clip& { return g.player().runtime().root(); });
}
