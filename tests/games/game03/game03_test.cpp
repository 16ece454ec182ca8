// Game 3: layout, the sixteen-button lock, the drop rules, and leaving and continuing at the end.
#include "games/game03/game03.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/player.hpp"
#include "framework/game.hpp"
#include "framework/patterns/puzzles.hpp"
#include "game_harness.hpp"

namespace {

using framework::GameMc;
using framework::GameRootMc;

// A game 3 module in the headless player, started into play.
class Game {
public:
    // gtest's fatal assertions cannot be used in a constructor, so the result is kept in started_
    // and each test asserts it before going on. The opening clicks pass the start screens and end
    // in main1, the view the tests begin from.
    Game() : p_(app::PlayerOptions{.moduleFile = GAME_MODULE}) {
        std::string err;
        started_ = p_.start(err);
        EXPECT_TRUE(started_) << err;
        if (started_) run("click gameMc.playbtn\nclick gameMc.backbtn\nwait 600\nexpect view main1\n");
    }
    // Runs player lines; true when every line passed. The output goes to the failure message.
    bool run(const std::string& script) {
        // Failures are recorded here too, so callers that ignore the result still fail the test.
        // The result lets others stop early with ASSERT_TRUE.
        std::istringstream in(script);
        std::ostringstream out;
        bool ok = p_.run(in, out, false) == 0;
        EXPECT_TRUE(ok) << out.str();
        return ok;
    }
    // Null if the module is of another type or did not start. game() and flag() dereference it
    // directly, so call them only once started() is true.
    GameRootMc* root() { return dynamic_cast<GameRootMc*>(p_.module()); }
    GameMc& game() { return *root()->gameMc; }
    bool flag(const std::string& f) { return root()->data().flag(f); }
    // Puts items into the column as pickups do, in order.
    void give(std::initializer_list<std::pair<int, const char*>> items) {
        // The 800 ms let one pickup finish before the next begins, which makes the slots follow
        // the order of the list: items 6, 13, 9 stand in slots 1, 2, 3.
        for (auto [id, taken] : items) {
            game().clickFunction(id, taken);
            p_.runtime().advance(800);
        }
    }
    // Jumps straight to the view, past any locks or hotspots on the way, so a test can begin at
    // the puzzle it is about.
    void show(const std::string& view) {
        game().showView(view);
        p_.runtime().advance(50);
    }
    app::Player& player() { return p_; }
    bool started() const { return started_; }

private:
    app::Player p_;
    bool started_ = false;
};

// Turns button numbers into click lines in the order given, repeats included: {1, 11} gives a
// click on n1 and then one on n11.
std::string presses(std::initializer_list<int> buttons) {
    std::string s;
    for (int b : buttons) s += "click gameMc.paperLock.n" + std::to_string(b) + "\n";
    return s;
}

// Both ends count, so inOrder(1, 16) is the full answer and inOrder(1, 9) stops just before the
// first button with two digits.
std::string inOrder(int from, int to) {
    std::string s;
    for (int b = from; b <= to; ++b) s += "click gameMc.paperLock.n" + std::to_string(b) + "\n";
    return s;
}

// The walkthrough's lines up to the given comment line.
std::string walkthroughUpTo(const std::string& marker) {
    // The marker has to equal the whole line and is itself left out of the result. If it is not
    // there, the test is marked as failed, but the whole file is still returned.
    std::ifstream in(std::string(GAME_SCRIPTS) + "/walkthrough.play");
    std::string line, out;
    while (std::getline(in, line)) {
        if (line == marker) return out;
        out += line + "\n";
    }
    ADD_FAILURE() << "no line \"" << marker << "\" in walkthrough.play";
    return out;
}

std::string fileText(const std::string& name) {
    // A file that cannot be opened is recorded as a failure and gives an empty text; the caller
    // carries on.
    std::ifstream in(std::string(GAME_SCRIPTS) + "/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---------------------------------------------------------------- layout

TEST(Game03Layout, HotspotsLeadFromTheFirstRoomToEveryZoomViewButTheEnding) {
    // Walks the layout as a graph, without clicking: views are the nodes and named placements the
    // links. It starts in main1 and collects every view it can get to.
    Game g;
    ASSERT_TRUE(g.started());
    const auto& tables = g.root()->tables();
    const platform::Symbol* gameSym = g.root()->library().find("GameMc");
    ASSERT_NE(gameSym, nullptr);
    // The symbol stores its labels by frame; the walk needs them the other way round, from a
    // view's name to its frame.
    std::map<std::string, int> frameOf;
    for (const auto& [f, l] : gameSym->labels) frameOf[l] = f;
    // Decides which placements count as links. "main1A" is a second name for the way to main1;
    // otherwise the name must be a view's label and begin with "main" or "zoom". An empty result
    // means that the placement leads nowhere.
    auto routeOf = [&](const std::string& name) -> std::string {
        if (name == "main1A") return "main1";
        if (frameOf.count(name) && (name.rfind("main", 0) == 0 || name.rfind("zoom", 0) == 0)) return name;
        return {};
    };
    // The allowed area runs from x 0 to 700 and from y 40 to 436.
    const platform::Rect play{0, 40, 700, 396};
    std::set<std::string> seen = {"main1"};
    std::vector<std::string> todo = {"main1"};
    while (!todo.empty()) {
        std::string view = todo.back();
        todo.pop_back();
        const int f = frameOf[view];
        std::vector<platform::Rect> boxes;
        for (const auto& p : gameSym->placements) {
            // A placement covers a range of frames, and one outside this view's frame is not on
            // show here. Without this test, hotspots of different views would be reported as
            // overlapping.
            if (f < p.first || f > p.last) continue;
            std::string to = routeOf(p.name);
            if (to.empty()) continue;
            // A hotspot lies inside the play area and overlaps no other hotspot of its view.
            EXPECT_TRUE(p.rect.x >= play.x && p.rect.y >= play.y && p.rect.x + p.rect.w <= play.x + play.w &&
                        p.rect.y + p.rect.h <= play.y + play.h)
                << p.name << " in " << view;
            // Compared with the boxes gathered so far and then added to them, so each pair within
            // a view is tested once.
            for (const auto& b : boxes) EXPECT_FALSE(b.intersects(p.rect)) << p.name << " in " << view;
            boxes.push_back(p.rect);
            // insert() reports true only for a new view. Each view is therefore queued once, and
            // the walk ends even though rooms link back to each other.
            if (seen.insert(to).second) todo.push_back(to);
        }
    }
    // The check works both ways: ordinary views have to be reachable, while the "iner" windows and
    // zoom23 must not be, because a plain hotspot to one of them would bypass its item or lock.
    for (const auto& v : tables.views) {
        bool reachable = seen.count(v.label) > 0;
        bool byHotspot = v.label.rfind("iner", 0) != 0 && v.label != "zoom23";
        EXPECT_EQ(reachable, byHotspot) << v.label;
    }
    EXPECT_FALSE(frameOf.count("zoom27"));
}

// ---------------------------------------------------------------- the sixteen-button lock

TEST(Game03PaperLock, OnlyTheLastCharacterOfEachPressIsComparedAndOnlyTheAnswerOpens) {
    // `entry` is the text the lock should hold after the presses, and `chit1` says whether the
    // clue's flag is set first.
    struct Case {
        const char* what;
        bool chit1;
        std::string presses;
        std::string entry;
        bool solved;
    };
    const std::string nine = inOrder(1, 9);
    // The answer is n1n2...n16 joined, and each press is judged by its last character at the place
    // it lands. After nine presses the entry has 18 characters; n1 makes 20, and character 20 of
    // the answer is the 1 of n10, so it passes. n11 then ends at 23, again a 1, while n10 would
    // put a 0 there. n12 ends at 26, where the answer has a 1 and not a 2. The full answer has 39
    // characters, so one more press lands past its end.
    const Case cases[] = {
        {"a first press other than n1 clears", true, presses({2}), "", false},
        {"n1 starts the entry", true, presses({1}), "n1", false},
        {"a repeated button differs", true, presses({1, 1}), "", false},
        {"n1 where n10 is due passes its test", true, nine + presses({1}), "n1n2n3n4n5n6n7n8n9n1", false},
        {"then n11 passes again", true, nine + presses({1, 11}), "n1n2n3n4n5n6n7n8n9n1n11", false},
        {"then n10 differs", true, nine + presses({1, 10}), "", false},
        {"then n12 differs", true, nine + presses({1, 11, 12}), "", false},
        {"the answer without the clue stays on show", false, inOrder(1, 16),
         "n1n2n3n4n5n6n7n8n9n10n11n12n13n14n15n16", false},
        {"the next press lands past the answer", false, inOrder(1, 16) + presses({1}), "", false},
        {"the answer with the clue opens", true, inOrder(1, 16), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for every case, since an entry or a flag left by the last one would change
        // what the next press means.
        Game g;
        ASSERT_TRUE(g.started());
        if (c.chit1) g.game().setFlag("Chit1");
        g.show("zoom16");
        ASSERT_TRUE(g.run(c.presses));
        auto* lock = dynamic_cast<framework::patterns::SequenceLockMc*>(g.game().find("paperLock"));
        ASSERT_NE(lock, nullptr);
        // The lock must take its answer from the table row, or the entries above would be tested
        // against another text.
        EXPECT_EQ(lock->strs(), game03::paperLockRow().answer);
        EXPECT_EQ(g.flag("puzzlesolved8"), c.solved);
        if (c.solved) {
            // The solved case ends here: the lock plays to its end frame with its sound, and the
            // checks below are for a lock that stayed shut.
            EXPECT_TRUE(g.run("wait 800\nexpect frame gameMc.paperLock end\nexpect sound slide\n"));
            continue;
        }
        EXPECT_EQ(lock->st(), c.entry);
        EXPECT_TRUE(g.run("expect sound arrowsnd\nexpect frame gameMc.paperLock 1\n"));
        // An emptied entry has to release all sixteen buttons as well; one left pressed would show
        // a press that no longer counts.
        if (c.entry.empty()) {
            for (int b = 1; b <= 16; ++b) EXPECT_EQ(lock->button(b)->currentFrame(), 1) << "n" << b;
        }
    }
}

TEST(Game03PaperLock, SolvingTakesOutTheCluePaperOnlyWhenHeldAndTheEntryDiesWithTheView) {
    {
        Game g;
        ASSERT_TRUE(g.started());
        // Item 13 stands between two others, so its removal also shows the column closing up: 6
        // stays in slot 1, 9 moves from slot 3 to slot 2, and slot 3 is empty.
        g.give({{6, "star_taken"}, {13, "cluepaper2_taken"}, {9, "arrow_taken"}});
        g.game().setFlag("Chit1");
        g.show("zoom16");
        ASSERT_TRUE(g.run(inOrder(1, 16) + "expect slot 1 6\nexpect slot 2 9\nexpect slot 3 0\n"));
    }
    {
        Game g;
        ASSERT_TRUE(g.started());
        // The same solve without item 13. The lock still opens, and the removal must not take the
        // item that happens to be there.
        g.give({{6, "star_taken"}});
        g.game().setFlag("Chit1");
        g.show("zoom16");
        ASSERT_TRUE(g.run(inOrder(1, 16) + "expect flag puzzlesolved8 true\nexpect slot 1 6\n"));
    }
    {
        Game g;
        ASSERT_TRUE(g.started());
        g.game().setFlag("Chit1");
        g.show("zoom16");
        // Half the answer is entered, then the view is left and shown again. Had the entry
        // survived, buttons 9 to 16 would complete it, which the last step of this block tries.
        ASSERT_TRUE(g.run(inOrder(1, 8) + "click gameMc.downbtn\nclick gameMc.zoom16\n"));
        auto* lock = dynamic_cast<framework::patterns::SequenceLockMc*>(g.game().find("paperLock"));
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->st(), "");
        for (int b = 1; b <= 16; ++b) EXPECT_EQ(lock->button(b)->currentFrame(), 1) << "n" << b;
        // The old entry does not carry over: the rest of the order alone does not open it.
        ASSERT_TRUE(g.run(inOrder(9, 16) + "expect flag puzzlesolved8 false\n"));
    }
}

// ---------------------------------------------------------------- drop rules

TEST(Game03Drops, RulesTakeOnlyTheirItemOnTheirTargetInTheirState) {
    // Ends in "i" on purpose: the next piece of each script begins with the slot number, so slot +
    // "1 gameMc.A.a1" drags slot 1 onto a1.
    const std::string slot = "gameMc.mcContent.mcContainer.i";
    // The items are picked up in order before the view is shown, so the first one stands in slot 1
    // at the start of the script.
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> items;
        std::string view;
        std::string script;
    };
    // The symbols pair up as 6 with a1, 7 with a2, 8 with a3 and 9 with a4. In the second case
    // they are held as 9, 6, 8, 7, and as the column closes up, dragging slot 1 each time goes to
    // a4, a1, a3, a2. The board still rests 250 ms after the fourth and stands at frame 10 after
    // 850 ms. Fans follow the place and not the item: whichever comes first fills a1 and sets
    // i2_Hit, the next fills a2 and sets i3_Hit.
    const Case cases[] = {
        {"the clock is refused on a1 and used on a2",
         {{7, "clock_taken"}},
         "zoom12",
         "drag " + slot +
             "1 gameMc.A.a1\nexpect flag i7_Hit false\nexpect slot 1 7\n"
             "drag " +
             slot +
             "1 gameMc.A.a2\nexpect flag i7_Hit true\nexpect slot 1 0\n"
             "wait 600\nexpect frame gameMc.A.a2 10\nexpect frame gameMc.A 1\n"},
        {"three symbols play only their slots; the fourth opens the board 300 ms later",
         {{9, "arrow_taken"}, {6, "star_taken"}, {8, "moon_taken"}, {7, "clock_taken"}},
         "zoom12",
         "drag " + slot + "1 gameMc.A.a4\ndrag " + slot + "1 gameMc.A.a1\ndrag " + slot +
             "1 gameMc.A.a3\nwait 500\nexpect frame gameMc.A 1\n"
             "drag " +
             slot +
             "1 gameMc.A.a2\nwait 250\nexpect frame gameMc.A 1\nwait 600\n"
             "expect frame gameMc.A 10\nexpect sound slide\n"},
        {"a board left before its delay ends stands open on the next visit",
         {{6, "star_taken"}, {7, "clock_taken"}, {8, "moon_taken"}, {9, "arrow_taken"}},
         "zoom12",
         "drag " + slot + "1 gameMc.A.a1\ndrag " + slot + "1 gameMc.A.a2\ndrag " + slot +
             "1 gameMc.A.a3\n"
             "drag " +
             slot +
             "1 gameMc.A.a4\nclick gameMc.downbtn\nwait 600\nexpect view main3\n"
             "click gameMc.zoom12\nexpect frame gameMc.A 10\nexpect visible gameMc.A.mc true\n"
             "click gameMc.A.mc\nwait 800\nexpect slot 1 4\n"},
        {"the first fan fills a1 whichever it is, the next a2",
         {{5, "fan4_taken"}, {4, "fan3_taken"}},
         "zoom22",
         "drag " + slot +
             "1 gameMc.A\nexpect flag i2_Hit true\nexpect flag i3_Hit false\n"
             "wait 300\nexpect frame gameMc.A.a1 s1\nexpect frame gameMc.A.a2 1\nexpect slot 1 4\n"
             "drag " +
             slot + "1 gameMc.A\nexpect flag i3_Hit true\nexpect flag i4_Hit false\nexpect slot 1 0\n"},
        {"a fan released away from the holder stays",
         {{2, "fan1_taken"}},
         "zoom22",
         "drag " + slot + "1 gameMc.downbtn\nexpect flag i2_Hit false\nexpect slot 1 2\n"},
        {"the spray needs the book at s1",
         {{11, "book_taken"}, {10, "sparay_taken"}},
         "zoom7",
         "click " + slot +
             "1\nexpect view iner2\n"
             "drag " +
             slot +
             "2 gameMc.A\nexpect flag i10_Hit false\nexpect slot 2 10\n"
             "click gameMc.A\nexpect flag Bhit7 true\nexpect frame gameMc.A s1\n"
             "drag " +
             slot +
             "2 gameMc.A\nexpect flag i10_Hit true\nwait 2000\nexpect frame gameMc.A 40\n"
             "click gameMc.closeBtn\nexpect view zoom7\nexpect visible " +
             slot + "1 true\n"},
        {"the paper is used once at its target",
         {{14, "paper_taken"}},
         "zoom20",
         "drag " + slot +
             "1 gameMc.A\nexpect flag i14_Hit true\nexpect slot 1 0\nwait 600\n"
             "expect frame gameMc.A 10\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        ASSERT_TRUE(g.started());
        // One item per call, since the list is only known at run time; give() waits out each
        // pickup, so the slots still follow the order of the case.
        for (auto& i : c.items) g.give({i});
        g.show(c.view);
        EXPECT_TRUE(g.run(c.script));
    }
}

// ---------------------------------------------------------------- leaving and continuing

struct Snapshot {
    std::string view;
    std::vector<std::pair<int, int>> slots;  // slot, item
    std::vector<std::pair<std::string, std::string>> flags;
    int seconds = 0;
    // Compares all four members, so the order of slots and flags and the exact second have to
    // match too.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(app::Player& p) {
    Snapshot s;
    framework::ModuleRoot* m = p.module();
    s.view = m->viewLabel();
    // A hidden slot is recorded as 0, so an item number still standing in an unseen slot does not
    // count as a difference.
    for (const auto& sl : m->slots()) s.slots.push_back({sl.slot, sl.visible ? sl.item : 0});
    // These three names are left out, so a change in them across leaving and continuing does not
    // fail the comparison.
    for (const auto& f : m->flags())
        if (f.first != "volumse" && f.first != "bgsoundon" && f.first != "effctsound") s.flags.push_back(f);
    s.seconds = m->seconds();
    return s;
}

// Lets gtest print both snapshots when they differ. Only flags that are "true" are listed, so a
// difference in some other value is caught by the comparison but does not appear in this text.
std::ostream& operator<<(std::ostream& o, const Snapshot& s) {
    o << s.view << " at " << s.seconds << "s, slots";
    for (auto [k, i] : s.slots) o << " " << k << ":" << i;
    o << ", set";
    for (const auto& [k, v] : s.flags)
        if (v == "true") o << " " << k;
    return o;
}

TEST(Game03Continue, EveryStageOfThePlayComesBackAfterLeaving) {
    // At each section of the walkthrough the game is left and continued; the view, the column,
    // the flags and the seconds come back, and the rest of the walkthrough plays on from there.
    app::Player p(app::PlayerOptions{.moduleFile = GAME_MODULE});
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    // Stops before the sockets; continuing from there on is covered by the ending test below.
    std::istringstream script(walkthroughUpTo("# sockets"));
    std::string line;
    int n = 0, checked = 0;
    bool playing = false;
    std::ostringstream out;
    while (std::getline(script, line)) {
        ++n;
        // Sections are marked by lines beginning with "# ". Those before main1 is first shown are
        // passed over, because there is no game under way to come back to yet.
        if (playing && line.rfind("# ", 0) == 0) {
            Snapshot before = snapshot(p);
            // The seconds are part of the snapshot, so this trip must not add to them: the 300 ms
            // after continuing have to leave the count as it was.
            ASSERT_TRUE(p.runLine("leave", n, out) && p.runLine("reload", n, out) &&
                        p.runLine("continue", n, out) && p.runLine("wait 300", n, out))
                << out.str();
            Snapshot after = snapshot(p);
            EXPECT_EQ(after, before) << "before line " << n << ": " << line;
            ++checked;
        }
        // Play goes on in the continued game and not in a fresh one, so a loss that the snapshot
        // does not show can still break a later line of the walkthrough.
        ASSERT_TRUE(p.runLine(line, n, out)) << out.str();
        if (line == "expect view main1") playing = true;
    }
    // Guards against a test that passes without checking: if the section marks were changed or
    // removed, the loop would run through and compare nothing.
    EXPECT_GE(checked, 12);
}

// ---------------------------------------------------------------- leaving at the end

TEST(Game03Ending, ContinueAfterTheSocketsOrDuringTheDoorReachesTheEnd) {
    // Both scripts begin at the same point of play, just before the sockets. Each gets its own
    // player, because the first run ends the game.
    const std::string prefix = walkthroughUpTo("# sockets");
    for (const char* script : {"continue_at_zoom22.script", "continue_at_zoom23.script"}) {
        SCOPED_TRACE(script);
        app::Player p(app::PlayerOptions{.moduleFile = GAME_MODULE});
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        std::istringstream in(prefix + fileText(script));
        std::ostringstream out;
        EXPECT_EQ(p.run(in, out, false), 0) << out.str();
    }
}

// ---------------------------------------------------------------- items that leave

// The stand and clue paper 2 leave only through the puzzle that takes them, in every order of
// play: the clues those puzzles need are read nowhere but in the item's own window, so the item
// is held when its puzzle is solved (taken first, clue read, puzzle solved); a puzzle tried
// before its clue does not open.
TEST(Game03Items, EachTakenItemIsHeldWhenThePuzzleThatTakesItIsSolved) {
    // `window` is the view the item opens from its slot, `solve` the clicks that open the lock in
    // `lockView`, and `solved` the flag that must follow.
    struct Case {
        const char* puzzle;
        int item;
        const char* taken;
        const char* window;
        std::vector<std::string> clues;  // the clips that set what the puzzle needs
        const char* lockView;
        std::string solve;
        const char* solved;
    };
    // For fan1Lock, n1 is clicked twice, n2 three times, n3 once and n4 not at all. Counting from
    // 1, that sets 3, 4, 2, 1, the numbers its four clue cards show in the test further down. For
    // paperLock the clicks are the sixteen buttons in order.
    const Case cases[] = {
        {"fan1Lock",
         1,
         "stand_taken",
         "iner1",
         {"fan1Clue1", "fan1Clue2", "fan1Clue3", "fan1Clue4"},
         "zoom13",
         "click gameMc.fan1Lock.n1\nclick gameMc.fan1Lock.n1\nclick gameMc.fan1Lock.n2\nclick "
         "gameMc.fan1Lock.n2\n"
         "click gameMc.fan1Lock.n2\nclick gameMc.fan1Lock.n3\n",
         "puzzlesolved2"},
        {"paperLock",
         13,
         "cluepaper2_taken",
         "iner4",
         {"paperClue"},
         "zoom16",
         inOrder(1, 16),
         "puzzlesolved8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        Game g;
        ASSERT_TRUE(g.started());
        // Visits every other view to show that the clue is not on display there. This is what ties
        // the puzzle to its item: the player has to hold the item in order to read the clue.
        for (const auto& v : game03::views()) {
            // The exit view plays the ending; the windows open from their items only.
            if (v.label == "zoom23" || v.label.rfind("iner", 0) == 0) continue;
            g.show(v.label);
            for (const auto& clue : c.clues) {
                // A clip that is absent from the view is as good as a hidden one; only a visible
                // clue fails.
                platform::Clip* clip = g.game().child(clue);
                EXPECT_FALSE(clip && clip->visible) << clue << " in " << v.label;
            }
        }
        // Tried before its clue, the puzzle stays shut.
        g.show(c.lockView);
        // The right clicks without the clue. The flag has to stay false, or the item could be
        // picked up after its puzzle was already solved and would then never leave.
        g.run(c.solve);
        EXPECT_FALSE(g.flag(c.solved));
        // The item taken, its window shows the clue; the puzzle then takes the item.
        g.give({{c.item, c.taken}});
        g.run("click gameMc.mcContent.mcContainer.i1\nexpect view " + std::string(c.window));
        // Clicking each clue sets what the lock asks for; fan1Lock has four of them to click.
        for (const auto& clue : c.clues) g.run("click gameMc." + clue);
        g.run("wait 300\nclick gameMc.closeBtn");
        // The first try has already turned the buttons, so the same clicks work only if the lock
        // starts over when its view is shown again.
        g.show(c.lockView);
        g.run(c.solve + "wait 800");
        EXPECT_TRUE(g.flag(c.solved));
        // All the slots are searched, not just the first, so an item that had moved within the
        // column would be found too.
        for (const auto& slot : g.root()->slots())
            EXPECT_NE(slot.item, c.item) << "the item stays in the column";
    }
}

// ---------------------------------------------------------------- clues

// Each puzzle's clue shows its answer where the play reveals it, before the puzzle is solved.
TEST(Game03Screen, EveryPuzzlesClueShowsBeforeItsPuzzleIsNeeded) {
    auto game = [] {
        return std::make_unique<gametest::Game>(gametest::Config{"3", "abcd", game03::progressFlags()});
    };
    // Cards of one lock share its flag: all four rows of fan1Lock end with puzzlesolved2, so each
    // card has to show before that lock opens. Where a row has a function at the end, it makes the
    // moves that bring up the clue: clicking the slot that holds item 11 for the book, or leaving
    // the view and entering it again.
    gametest::expectCluesAlongWalkthrough(
        game, {
                  {"standLock", "zoom5", "3 4 1 2", "puzzlesolved1"},
                  {"fan1Lock, first card", "iner1", "first: 3", "puzzlesolved2"},
                  {"fan1Lock, second card", "iner1", "second: 4", "puzzlesolved2"},
                  {"fan1Lock, third card", "iner1", "third: 2", "puzzlesolved2"},
                  {"fan1Lock, fourth card", "iner1", "fourth: 1", "puzzlesolved2"},
                  {"fan4Lock, first card", "zoom2", "first: 3", "puzzlesolved3"},
                  {"fan4Lock, second card", "zoom2", "second: 4", "puzzlesolved3"},
                  {"fan4Lock, third card", "zoom2", "third: 2", "puzzlesolved3"},
                  {"fan4Lock, fourth card", "zoom2", "fourth: 1", "puzzlesolved3"},
                  {"sprayLock", "zoom10", "4 5 3 2", "puzzlesolved4"},
                  {"bookLock", "iner2", "2 4 1 3", "puzzlesolved5",
                   [](gametest::Game& g) { g.must("click " + gametest::slotHolding(g, 11) + "\nwait 100"); }},
                  {"cluePaperLock", "zoom11", "5 7 4", "puzzlesolved6",
                   [](gametest::Game& g) { g.must("click gameMc.downbtn\nclick gameMc.zoom11\nwait 100"); }},
                  {"paperLock", "iner4",
                   "1 > 2 > 3 > 4 > 5 > 6 > 7 > 8 > 9 > 10 > 11 > 12 > 13 > 14 > 15 > 16", "puzzlesolved8"},
                  {"fan2Lock", "zoom20", "10 6 6 7", "puzzlesolved9",
                   [](gametest::Game& g) { g.must("click gameMc.downbtn\nclick gameMc.zoom20\nwait 100"); }},
              });
}

// Along the walkthrough every place an item is dropped is named by what it shows, and nothing
// drawn to be used (a place, a button, a hotspot, a link, a door, a pickup) is left blank.
TEST(Game03Screen, EveryPlaceNamesWhatItShowsAndNothingToUseIsBlank) {
    gametest::Game g(gametest::Config{"3", "abcd", game03::progressFlags()});
    const gametest::SeenAlong seen = gametest::seenAlongWalkthrough(g);
    EXPECT_EQ(seen.uncaptioned, std::set<std::string>{});
    const std::pair<std::string, std::string> places[] = {
        {"zoom12 gameMc.A.a1", "Slot 1"}, {"zoom12 gameMc.A.a2", "Slot 2"}, {"zoom12 gameMc.A.a3", "Slot 3"},
        {"zoom12 gameMc.A.a4", "Slot 4"}, {"zoom20 gameMc.A", "Frame"},
    };
    for (const auto& [where, caption] : places) {
        ASSERT_TRUE(seen.places.count(where)) << where << " never shown";
        EXPECT_EQ(seen.places.at(where), caption) << where;
    }
}

// Each fan socket reads what it holds: empty, a fan, the fan clicked on.
TEST(Game03Screen, FanSocketsReadWhatTheyHold) {
    gametest::Game g(gametest::Config{"3", "abcd", game03::progressFlags()});
    // Fans 1 and 2 in (a1 clicked), fans 3 and 4 still to come.
    ASSERT_EQ(g.continueAt("zoom22", {4, 5}, {"i2_Hit", "i3_Hit", "Chit5"}), "zoom22");
    auto socketText = [&g](int k) { return platform::shown(*g.at("gameMc.A.a" + std::to_string(k))).text; };
    const std::string expected[] = {"on", "fan", "empty", "empty"};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(socketText(k), expected[k - 1]) << "a" << k;
    // The slot is looked up by its item, not by number. Item 4 goes into a3, the first empty
    // socket, and reads "fan" and not "on" because it has not been clicked.
    g.must("drag " + gametest::slotHolding(g, 4) + " gameMc.A\nwait 500");
    EXPECT_EQ(socketText(3), "fan");
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game03Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "zoom23",  // behind the fan holder of zoom22: all four fans in and clicked
        "iner1",   // window of item 1: opens only from its slot
        "iner2",   // window of item 11: opens only from its slot
        "iner3",   // window of item 12: opens only from its slot
        "iner4",   // window of item 13: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}
