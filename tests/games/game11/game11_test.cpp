// Game 11 through the headless player: layout, dial puzzles, order puzzle, radio, drop rules,
// twins, clue loop, the last door, and leaving and continuing along the walkthrough.
#include "games/game11/game11.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "app/player.hpp"
#include "framework/game.hpp"
#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "game_harness.hpp"

namespace {

using platform::List;

const std::string kSlot = "gameMc.mcContent.mcContainer.i";

using Bridge = gametest::RecordingHost;

// Clicks that turn each dial of `inst` from frame 1 onto its answer.
std::string turns(const std::string& inst, const std::vector<int>& answer) {
    std::string s;
    for (size_t k = 0; k < answer.size(); ++k)
        for (int c = 1; c < answer[k]; ++c) s += "click gameMc." + inst + ".N" + std::to_string(k + 1) + "\n";
    return s;
}

class Game11 : public ::testing::Test {
protected:
    void SetUp() override {
        app::PlayerOptions o;
        o.moduleFile = GAME_MODULE;
        player = std::make_unique<app::Player>(o);
        std::string err;
        ASSERT_TRUE(player->start(err)) << err;
    }

    // Runs script lines; false (with the player's output in `out`) at the first failure.
    bool run(const std::string& lines) {
        std::istringstream in(lines);
        std::string line;
        while (std::getline(in, line)) {
            std::ostringstream o;
            bool ok = player->runLine(line, ++lineNo, o);
            out += o.str();
            if (!ok) return false;
        }
        return true;
    }

    platform::Store store() { return player->runtime().stores().open("11", "detective"); }
    bool flag(const std::string& name) {
        for (const auto& [k, v] : player->module()->flags())
            if (k == name) return v == "true";
        ADD_FAILURE() << "no member " << name;
        return false;
    }
    int slotItem(int k) {
        for (const auto& s : player->module()->slots())
            if (s.slot == k) return s.item;
        return 0;
    }
    int frameOf(const std::string& path) {
        platform::Clip* c = player->resolve(path);
        return c ? c->currentFrame() : -1;
    }
    bool visible(const std::string& path) {
        platform::Clip* c = player->resolve(path);
        return c && c->visible;
    }
    std::string view() { return player->module()->viewLabel(); }
    bool locked() { return player->module()->locked(); }

    // A game under way, resumed at `label` with these flags set and these items in slots 1, 2, ...
    // "main2" records nothing: it is entered from its close-up "zoom3".
    [[nodiscard]] bool resume(const std::string& label, const std::vector<std::string>& flags,
                              const std::vector<int>& items, Bridge* bridge = nullptr) {
        store().clear();
        platform::Store s = store();
        const bool room = label == "main2";
        s.set("saved", std::string("saved"));
        s.set("labelname", room ? std::string("zoom3") : label);
        s.set("timeCount", int32_t{40});
        for (const auto& f : flags) s.set(f, true);
        for (size_t k = 0; k < items.size(); ++k)
            s.set("inven" + std::to_string(k + 1),
                  List{true, true, static_cast<int32_t>(items[k]), "i" + std::to_string(items[k])});
        if (!run("reload")) return false;
        if (bridge) player->module()->getAccess(bridge, framework::Settings{});
        if (!run("continue\nwait 300")) return false;
        if (room && !run("click gameMc.downbtn")) return false;
        return view() == label;
    }
    // Leaves, comes back with Continue and shows `label` again.
    [[nodiscard]] bool again(const std::string& label) {
        if (!run("leave\nreload\ncontinue\nwait 300")) return false;
        if (label == "main2" && !run("click gameMc.downbtn")) return false;
        return view() == label;
    }

    std::unique_ptr<app::Player> player;
    std::string out;
    int lineNo = 0;
};

// ---------------------------------------------------------------- tables and layout

TEST_F(Game11, DialsTurnFarEnoughAndHeldCloseUpsOpenOnlyWithTheirHolder) {
    framework::GameTables tables = game11::tables();
    platform::SymbolLibrary lib(player->runtime());
    framework::buildLibrary(lib, tables);

    // Every dial turns far enough for its answer.
    for (const auto& l : game11::locks())
        for (int a : l.answer) EXPECT_LE(a, game11::kDialFrames) << l.instance;

    // The close-ups that the cover or the room lock hold are reachable only once they are open:
    // nothing else places their hotspots, and they stand on the holder's last frame only.
    struct Held {
        std::vector<std::string> names;
        std::string holder;
    };
    const Held held[] = {{{"zoom2", "zoom4", "zoom11", "zoom16"}, "g11.cover"},
                         {{"zoom8", "zoom15", "zoom18", "zoom20", "zoom21"}, "g11.lock3room"}};
    for (const auto& h : held) {
        const platform::Symbol* holder = lib.find(h.holder);
        ASSERT_NE(holder, nullptr);
        for (const auto& n : h.names) {
            SCOPED_TRACE(n);
            std::set<std::string> holders;
            for (const auto& [sym, s] : lib.all())
                for (const auto& p : s.placements)
                    if (p.name == n) {
                        holders.insert(sym);
                        if (sym == h.holder) {
                            EXPECT_EQ(p.first, holder->frames);
                        }
                    }
            EXPECT_EQ(holders, std::set<std::string>{h.holder});
        }
    }
}

// ---------------------------------------------------------------- dial puzzles

TEST_F(Game11, LocksOpenOnTheirAnswersOnlyWithTheirClues) {
    for (const auto& l : game11::locks()) {
        for (bool clue : {false, true}) {
            const std::string inst = l.instance, path = "gameMc." + inst;
            SCOPED_TRACE(inst + (clue ? " with" : " without") + " its clue");
            // The locks behind the room lock are reached once it is open.
            std::vector<std::string> flags = {"num3_Corrected"};
            if (l.number == 3) flags.clear();
            if (clue) flags.push_back(l.clue);
            ASSERT_TRUE(resume(l.view, flags, l.removes)) << out;
            player->sound().clearHistory();
            ASSERT_TRUE(run(turns(inst, l.answer))) << out;
            const std::string solved = "num" + std::to_string(l.number) + "_Corrected";
            EXPECT_EQ(flag(solved), clue);
            EXPECT_TRUE(player->sound().wasPlayed("change"));
            if (!clue) {
                ASSERT_TRUE(run("wait 3000"));
                EXPECT_EQ(frameOf(path), 1);
                EXPECT_EQ(slotItem(1), l.removes.empty() ? 0 : l.removes.front());
                continue;
            }
            EXPECT_EQ(store().getBool(solved), std::optional<bool>(true));
            EXPECT_EQ(slotItem(1), 0);  // used up at the solve
            ASSERT_TRUE(run("wait 450"));
            EXPECT_EQ(frameOf(path), 1);
            ASSERT_TRUE(run("wait 100"));
            EXPECT_GT(frameOf(path), 1);
            EXPECT_EQ(locked(), !l.lockOn.empty());
            ASSERT_TRUE(run("wait 1000"));
            EXPECT_EQ(frameOf(path), l.lastFrame);
            EXPECT_FALSE(locked());
            if (*l.sound) {
                EXPECT_TRUE(player->sound().wasPlayed(l.sound)) << l.sound;
            }
            if (l.reward) {
                ASSERT_TRUE(run("click " + path + ".oc\nwait 800")) << out;
                EXPECT_TRUE(flag(l.taken));
                EXPECT_EQ(slotItem(1), l.reward);
            }
            // Shown again, it stands open at once, its reward taken.
            ASSERT_TRUE(again(l.view)) << out;
            EXPECT_EQ(frameOf(path), l.lastFrame);
            if (l.reward) {
                EXPECT_FALSE(visible(path + ".oc"));
            }
        }
    }
}

TEST_F(Game11, DialsRestartAndALeftWaitOpensOnTheNextShowing) {
    // Dials of an unsolved lock start again at frame 1; a late clue needs a further click.
    ASSERT_TRUE(resume("zoom6", {}, {})) << out;
    ASSERT_TRUE(run(turns("lock1", {3, 1, 4, 2}))) << out;
    EXPECT_EQ(frameOf("gameMc.lock1.N1"), 3);
    ASSERT_TRUE(again("zoom6")) << out;
    EXPECT_EQ(frameOf("gameMc.lock1.N1"), 1);

    // Left within the 500 ms: no opening, no sound, no lock; open with its reward next time.
    ASSERT_TRUE(resume("zoom15", {"num3_Corrected", "Clue_saw5"}, {10})) << out;
    player->sound().clearHistory();
    ASSERT_TRUE(run(turns("lock5", {10, 6, 5, 7, 9}) + "wait 200\nclick gameMc.downbtn\nwait 1000")) << out;
    EXPECT_EQ(view(), "main2");
    EXPECT_FALSE(locked());
    EXPECT_FALSE(player->sound().wasPlayed("slide"));
    ASSERT_TRUE(run("click gameMc.lock3room.zoom15")) << out;
    EXPECT_EQ(frameOf("gameMc.lock5"), 10);
    EXPECT_TRUE(visible("gameMc.lock5.oc"));
}

TEST_F(Game11, ThirdLockUsesUpTheRadioOnlyInItsCloseUp) {
    const std::vector<std::string> radioDone = {"phone_taken1", "puzzle_solvd7", "puzzle_solvd8",
                                                "i2_Hit",       "i3_Hit",        "i4_Hit",
                                                "i5_Hit",       "Clue_saw3"};
    struct Case {
        const char* view;
        const char* inst;
        const char* other;  // the copy in the other view
        int slot1;          // item in slot 1 after the solve
    };
    const Case cases[] = {{"zoom3", "lock3", "lock3room", 0}, {"main2", "lock3room", "lock3", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inst);
        ASSERT_TRUE(resume(c.view, radioDone, {6})) << out;
        ASSERT_TRUE(run(turns(c.inst, {2, 4, 1, 3}) + "wait 1500")) << out;
        EXPECT_EQ(slotItem(1), c.slot1);
        EXPECT_EQ(frameOf(std::string("gameMc.") + c.inst), 14);
        ASSERT_TRUE(
            run(std::string("click gameMc.") + (c.view == std::string("zoom3") ? "downbtn" : "zoom3")))
            << out;
        EXPECT_EQ(frameOf(std::string("gameMc.") + c.other), 14);
        if (c.slot1 == 6) {
            // The radio still opens its window, where it shows its finished state.
            ASSERT_TRUE(run("click " + kSlot + "1\nexpect view iner2\nexpect frame gameMc.WAnim 3")) << out;
        }
    }
}

TEST_F(Game11, TwinsShowTheOpenedPuzzleAndShareItsReward) {
    for (const auto& t : game11::twins()) {
        const std::string k = std::to_string(t.number), twin = "gameMc.twin" + k;
        SCOPED_TRACE("twin " + k);
        // Unsolved: it rests shut, its dials dead.
        ASSERT_TRUE(resume(t.view, {}, {})) << out;
        ASSERT_TRUE(run("click " + twin + ".N1")) << out;
        EXPECT_EQ(frameOf(twin), 1);
        EXPECT_EQ(frameOf(twin + ".N1"), 1);
        // Solved: open with the reward; taken here, it is gone from the puzzle.
        ASSERT_TRUE(resume(t.view, {"num" + k + "_Corrected", "num3_Corrected"}, {})) << out;
        EXPECT_EQ(frameOf(twin), t.frames);
        ASSERT_TRUE(run("click " + twin + ".oc\nwait 800")) << out;
        EXPECT_EQ(slotItem(1), t.reward);
        EXPECT_TRUE(flag(t.taken));
        const auto& lock = game11::locks()[t.number - 1];
        ASSERT_TRUE(
            run("click gameMc.downbtn\nclick gameMc.main2\nclick gameMc.lock3room." + std::string(lock.view)))
            << out;
        EXPECT_EQ(frameOf(std::string("gameMc.") + lock.instance), lock.lastFrame);
        EXPECT_FALSE(visible(std::string("gameMc.") + lock.instance + ".oc"));
    }
}

// ---------------------------------------------------------------- order puzzle and cover

TEST_F(Game11, OrderPuzzleTakesTheEvenButtonsUpward) {
    struct Case {
        std::vector<int> presses;
        bool clue;
        bool solved;
        std::set<int> pressed;  // buttons shown pressed afterwards (unsolved)
    };
    const Case cases[] = {
        {{2, 4, 6, 8}, true, true, {}},
        {{2, 4, 6, 8}, false, false, {}},
        {{2, 4}, true, false, {2, 4}},
        {{2, 4, 2, 4, 6, 8}, true, false, {}},
        {{2, 4, 2, 2, 4, 6, 8}, true, true, {}},
        {{2, 2}, true, false, {}},
        {{10, 2, 4, 6, 8}, true, true, {}},
        {{2, 4, 6, 10}, true, false, {}},
        {{1, 3, 5}, true, false, {}},
    };
    for (const auto& c : cases) {
        std::string presses;
        for (int p : c.presses) presses += " " + std::to_string(p);
        SCOPED_TRACE("presses" + presses + (c.clue ? "" : " without the clue"));
        std::vector<std::string> flags = {"board_taken1"};
        if (c.clue) flags.push_back("order_saw1");
        ASSERT_TRUE(resume("zoom9", flags, {1})) << out;
        player->sound().clearHistory();
        std::string lines;
        for (int p : c.presses) lines += "click gameMc.order.S" + std::to_string(p) + "\n";
        ASSERT_TRUE(run(lines)) << out;
        EXPECT_EQ(player->sound().wasPlayed("change"), c.clue);
        EXPECT_EQ(flag("order_clikd1"), c.solved);
        EXPECT_EQ(slotItem(1), c.solved ? 0 : 1);
        if (!c.solved) {
            for (int k = 1; k <= 10; ++k)
                EXPECT_EQ(frameOf("gameMc.order.S" + std::to_string(k)), c.pressed.count(k) ? 2 : 1) << k;
        }
        ASSERT_TRUE(run("wait 250")) << out;
        EXPECT_EQ(frameOf("gameMc.order"), c.solved ? 2 : 1);
        ASSERT_TRUE(run("click gameMc.downbtn")) << out;
        EXPECT_EQ(frameOf("gameMc.cover"), c.solved ? 2 : 1);
        EXPECT_EQ(player->resolve("gameMc.cover.zoom2") != nullptr, c.solved);
    }
}

TEST_F(Game11, OrderPuzzleStartsEmptyOnEveryShowingAndKeepsASolveLeftInItsWait) {
    ASSERT_TRUE(resume("zoom9", {"order_saw1"}, {})) << out;
    ASSERT_TRUE(run("click gameMc.order.S2\nclick gameMc.order.S4")) << out;
    ASSERT_TRUE(again("zoom9")) << out;
    EXPECT_EQ(frameOf("gameMc.order.S2"), 1);
    ASSERT_TRUE(run("click gameMc.order.S6\nclick gameMc.order.S8")) << out;
    EXPECT_FALSE(flag("order_clikd1"));
    // The clue is tested at each press: seen meanwhile, the next press counts.
    ASSERT_TRUE(resume("zoom9", {}, {})) << out;
    ASSERT_TRUE(
        run("click gameMc.order.S2\nclick gameMc.downbtn\nclick gameMc.main4\nclick gameMc.main1\n"
            "click gameMc.zoom9\nclick gameMc.order.S2\nclick gameMc.order.S4\n"
            "click gameMc.order.S6\nclick gameMc.order.S8\nclick gameMc.downbtn"))
        << out;
    EXPECT_TRUE(flag("order_clikd1"));
    ASSERT_TRUE(run("click gameMc.zoom9")) << out;
    EXPECT_EQ(frameOf("gameMc.order"), 2);
}

// ---------------------------------------------------------------- radio and drop rules

TEST_F(Game11, BatteriesFillTheCompartmentInTheOrderTheyAreDropped) {
    // The radio stands second: the first battery's drop moves its hidden slot to the first place.
    ASSERT_TRUE(resume("zoom1", {"phone_taken1"}, {5, 6, 2, 4, 3})) << out;
    auto drop = [](int slot) { return "drag " + kSlot + std::to_string(slot) + " gameMc.WAnim.W.f\n"; };
    ASSERT_TRUE(run("click " + kSlot + "2\nexpect view iner2")) << out;
    // Refused while the radio is closed, and while its compartment is closed or opening.
    ASSERT_TRUE(run("drag " + kSlot + "1 gameMc.WAnim.mc\nclick gameMc.WAnim.mc\n" + drop(1))) << out;
    EXPECT_EQ(slotItem(1), 5);
    ASSERT_TRUE(run("click gameMc.WAnim.W.mc1\nwait 100")) << out;
    EXPECT_TRUE(locked());
    ASSERT_TRUE(run(drop(1) + "wait 400")) << out;
    EXPECT_FALSE(locked());
    EXPECT_EQ(slotItem(1), 5);
    EXPECT_FALSE(flag("i2_Hit"));
    // Each battery fills the next place, whichever it is; none is taken while a place fills.
    const char* next[] = {"b", "c", "d", "e"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(run(drop(k == 0 ? 1 : 2))) << out;
        for (int f = 2; f <= 5; ++f) EXPECT_EQ(flag("i" + std::to_string(f) + "_Hit"), f <= k + 2) << f;
        EXPECT_EQ(slotItem(1), 6);
        EXPECT_FALSE(visible(kSlot + "1"));
        if (k < 3) {
            EXPECT_TRUE(locked());
            ASSERT_TRUE(run(drop(2))) << out;
            EXPECT_EQ(flag("i" + std::to_string(k + 3) + "_Hit"), false);
            ASSERT_TRUE(run("wait 300\nexpect frame gameMc.WAnim.W " + std::string(next[k]))) << out;
        }
        if (k == 1) {
            // Shown again after two batteries, the compartment waits at the third place.
            ASSERT_TRUE(run("click gameMc.closeBtn\nexpect visible " + kSlot + "1 true\nclick " + kSlot +
                            "1\nexpect frame gameMc.WAnim 2\nexpect frame gameMc.WAnim.W c"))
                << out;
        }
    }
    ASSERT_TRUE(run("wait 800")) << out;
    EXPECT_EQ(frameOf("gameMc.WAnim"), 3);
    EXPECT_TRUE(flag("Clue_saw3"));
    EXPECT_FALSE(locked());
    EXPECT_EQ(slotItem(2), 0);
    ASSERT_TRUE(run("click gameMc.closeBtn\nexpect view zoom1")) << out;
    EXPECT_TRUE(visible(kSlot + "1"));
    // Every later showing of its window finds the radio working.
    ASSERT_TRUE(run("click " + kSlot + "1\nexpect view iner2\nexpect frame gameMc.WAnim 3")) << out;
}

TEST_F(Game11, ItemsOpenOnlyTheTargetOfTheirOwnView) {
    struct Case {
        const char* view;
        int item;
        const char* to;  // drop point
        std::vector<std::string> flags;
        const char* sets;  // the flag the drop sets (empty: refused)
    };
    const Case cases[] = {
        {"zoom12", 7, "SAnim.f", {}, "i7_Hit"},     {"zoom12", 8, "SAnim.f", {}, ""},
        {"zoom12", 7, "downbtn", {}, ""},           {"zoom13", 8, "SAnim.f", {}, "i8_Hit"},
        {"zoom13", 7, "SAnim.f", {}, ""},           {"zoom14", 9, "KAnim.f", {}, "i9_Hit"},
        {"zoom14", 11, "KAnim.f", {}, ""},          {"zoom17", 11, "KAnim.f", {}, "i11_Hit"},
        {"zoom17", 9, "KAnim.f", {}, ""},           {"zoom21", 15, "HAnim.f", {}, ""},
        {"zoom21", 13, "HAnim.f", {}, "i13_Hit"},   {"zoom21", 15, "HAnim.f", {"i13_Hit"}, "i15_Hit"},
        {"zoom21", 13, "HAnim.f", {"i13_Hit"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " item " + std::to_string(c.item) + " on " + c.to);
        std::vector<std::string> flags = c.flags;
        flags.push_back("num3_Corrected");
        ASSERT_TRUE(resume(c.view, flags, {c.item, 2})) << out;
        const std::string target = std::string(c.to).substr(0, std::string(c.to).find('.'));
        ASSERT_TRUE(run("drag " + kSlot + "1 gameMc." + c.to)) << out;
        const bool taken = *c.sets;
        if (taken) {
            EXPECT_TRUE(flag(c.sets));
        }
        if (taken) {
            EXPECT_EQ(store().getBool(c.sets), std::optional<bool>(true));
        }
        // Used up and the column compacted, or back in its slot.
        EXPECT_EQ(slotItem(1), taken ? 2 : c.item);
        EXPECT_EQ(slotItem(2), taken ? 0 : 2);
        ASSERT_TRUE(run("wait 100")) << out;
        if (!taken) {
            EXPECT_EQ(frameOf("gameMc." + target), c.flags.empty() ? 1 : 13);
        }
        if (taken) {
            EXPECT_TRUE(locked());
        }
    }
}

TEST_F(Game11, RevealsGiveTheirItemOnceAndRestoreOpen) {
    struct Case {
        const char* view;
        const char* inst;
        int item;
        int frames;
        int reward;
    };
    const Case cases[] = {
        {"zoom12", "SAnim", 7, 61, 8},
        {"zoom13", "SAnim", 8, 13, 9},
        {"zoom14", "KAnim", 9, 9, 10},
        {"zoom17", "KAnim", 11, 12, 12},
    };
    for (const auto& c : cases) {
        const std::string path = std::string("gameMc.") + c.inst;
        SCOPED_TRACE(c.view);
        ASSERT_TRUE(resume(c.view, {}, {c.item})) << out;
        ASSERT_TRUE(run("drag " + kSlot + "1 " + path + ".f\nwait 3000")) << out;
        EXPECT_EQ(frameOf(path), c.frames);
        EXPECT_FALSE(locked());
        ASSERT_TRUE(again(c.view)) << out;
        EXPECT_EQ(frameOf(path), c.frames);
        ASSERT_TRUE(run("click " + path + ".oc\nwait 800")) << out;
        EXPECT_EQ(slotItem(1), c.reward);
        ASSERT_TRUE(again(c.view)) << out;
        EXPECT_FALSE(visible(path + ".oc"));
    }
}

// ---------------------------------------------------------------- clue clips

TEST_F(Game11, ClueLoopCountsOnlyAWholePass) {
    ASSERT_TRUE(resume("zoom1", {}, {})) << out;
    ASSERT_TRUE(run("wait 3000\nclick gameMc.downbtn\nclick gameMc.zoom1\nwait 3000")) << out;
    EXPECT_FALSE(flag("Clue_saw1"));
    ASSERT_TRUE(run("wait 1000")) << out;
    EXPECT_TRUE(flag("Clue_saw1"));
    EXPECT_EQ(store().getBool("Clue_saw1"), std::optional<bool>(true));
    ASSERT_TRUE(run("wait 100")) << out;
    EXPECT_LT(frameOf("gameMc.loop"), 90);  // it keeps looping
}

TEST_F(Game11, DrawersAndNotesRestoreOpen) {
    // A drawer left while it opens shows open with its item; an emptied one opens silently.
    ASSERT_TRUE(resume("zoom2", {"order_clikd1"}, {})) << out;
    ASSERT_TRUE(run("click gameMc.drawer1.mc")) << out;
    EXPECT_TRUE(flag("puzzle_solvd1"));
    ASSERT_TRUE(again("zoom2")) << out;
    player->sound().clearHistory();
    EXPECT_EQ(frameOf("gameMc.drawer1"), 3);
    ASSERT_TRUE(run("click gameMc.drawer1.oc\nwait 800")) << out;
    EXPECT_EQ(slotItem(1), 4);
    ASSERT_TRUE(again("zoom2")) << out;
    EXPECT_FALSE(visible("gameMc.drawer1.oc"));
    EXPECT_FALSE(player->sound().wasPlayed("Drawopen"));
    // A note opened earlier shows open and stores its clue again.
    ASSERT_TRUE(resume("zoom19", {"puzzle_solvd4"}, {})) << out;
    EXPECT_EQ(frameOf("gameMc.note4"), 2);
    EXPECT_EQ(store().getBool("Clue_saw5"), std::optional<bool>(true));
}

// ---------------------------------------------------------------- hint

// The hint names a lock only while every part of its clue is there to read: a clue paper or a
// badge not held yet keeps its lock out of the hint, whatever note told of it.
TEST_F(Game11, TheHintNamesOnlyALockWhoseClueIsThereToRead) {
    struct Case {
        std::vector<std::string> flags;
        std::vector<int> items;
        const char* names;   // in the hint
        const char* absent;  // not in it
    };
    const std::vector<std::string> early = {"num1_Corrected", "board_taken1",  "phone_taken1", "purse_taken1",
                                            "puzzle_solvd3",  "puzzle_solvd4", "Clue_saw5"};
    auto plus = [&early](std::vector<std::string> more) {
        more.insert(more.end(), early.begin(), early.end());
        return more;
    };
    const Case cases[] = {
        // The note of the five dials read, its paper not found: the ten buttons, once both halves
        // of their order show, are the next step.
        {plus({"order_saw1"}), {1, 6, 14}, "ten buttons", "five dials"},
        {early, {1, 6, 14}, "", "five dials"},
        // The paper held, behind the open Hall lock: now the five dials are.
        {plus({"order_clikd1", "num3_Corrected", "num4_Corrected", "wtscroll_taken1"}),
         {6, 14, 10},
         "five dials",
         ""},
        // The badge held and its note read: the nine dials; without the badge, not.
        {plus({"order_clikd1", "num3_Corrected", "Clue_saw7", "num5_Corrected"}), {6, 14}, "nine dials", ""},
        {plus({"order_clikd1", "num3_Corrected", "Clue_saw7", "num5_Corrected"}), {6}, "", "nine dials"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flags));
        ASSERT_TRUE(resume("zoom19", c.flags, c.items)) << out;
        ASSERT_TRUE(run("click gameMc.hintMc.mcc\nclick gameMc.hintMc.txtBtn")) << out;
        platform::Clip* t = player->resolve("gameMc.hintMc.hintText");
        ASSERT_TRUE(t && t->visible);
        if (*c.names) {
            EXPECT_NE(t->text.find(c.names), std::string::npos) << t->text;
        }
        if (*c.absent) {
            EXPECT_EQ(t->text.find(c.absent), std::string::npos) << t->text;
        }
    }
}

// ---------------------------------------------------------------- shell and ending

// ---------------------------------------------------------------- clues

// Each puzzle's clue, where the game shows it: reached from a continued game holding what the
// clue needs, and shown again after its view is left and shown anew.
TEST_F(Game11, EachPuzzleShowsItsClueWhereItsClueIsSeen) {
    struct Case {
        const char* carrier;  // the clue's caption
        const char* at;       // the view continued at
        std::vector<std::string> flags;
        std::vector<int> held;
        std::string open, leave;  // the lines that show the clue and leave its view
    };
    const std::string window = "click " + kSlot + "1";
    const std::string close = "click gameMc.closeBtn";
    const std::string back = "click gameMc.downbtn";
    const std::vector<std::string> radioDone = {"phone_taken1", "puzzle_solvd7", "puzzle_solvd8", "i2_Hit",
                                                "i3_Hit",       "i4_Hit",        "i5_Hit"};
    const Case cases[] = {
        {"Loop of pictures", "main1", {}, {}, "click gameMc.zoom1", back},
        {"Marks on the cupboard", "main1", {}, {}, "click gameMc.zoom5", back},
        {"Walky Talky", "main1", radioDone, {6}, window, close},
        {"Marks", "main1", {"order_clikd1"}, {}, "click gameMc.cover.zoom11", back},
        {"First clue paper", "main1", {}, {10}, window, close},
        {"Second clue paper", "main1", {}, {12}, window, close},
        {"Detective Batch", "main1", {}, {14}, window, close},
        {"Clue Board", "main1", {}, {1}, window, close},
        {"Marks on the wall", "main1", {}, {}, "click gameMc.main4", "click gameMc.main1"},
    };
    const auto clues = game11::presentation().clues;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carrier) + " from " + c.at);
        // The game holds what the clue's puzzle needs: a clue shows only once its puzzle takes it.
        std::vector<std::string> flags = c.flags;
        for (const auto& row : clues)
            if (row.caption == c.carrier)
                for (const auto& f : framework::patterns::Cond(row.needs).names()) flags.push_back(f);
        ASSERT_TRUE(resume(c.at, flags, c.held)) << out;
        for (int showing = 1; showing <= 2; ++showing) {
            ASSERT_TRUE(run(c.open + "\nwait 100")) << out;
            platform::Clip* game = player->resolve("gameMc");
            ASSERT_NE(game, nullptr);
            // Every clue this carrier bears is shown; the held paper tells which of two papers.
            int shown = 0;
            for (const auto& row : clues)
                if (row.caption == c.carrier && gametest::clueOnScreen(*game, framework::formatClue(row)))
                    ++shown;
            EXPECT_GE(shown, 1) << view() << " showing " << showing;
            EXPECT_EQ(gametest::leaksOnScreen(*game, view()), std::vector<std::string>{});
            ASSERT_TRUE(run(c.leave)) << out;
        }
    }
}

// In the walkthrough's order of play every puzzle's clue is visible in the view that shows it
// before its first press, and no instance name reaches the player.
TEST_F(Game11, TheWalkthroughSeesEachClueBeforeItsPuzzle) {
    const std::map<int, std::string> clueView = {{1, "zoom1"}, {2, "zoom5"}, {3, "iner2"}, {4, "zoom11"},
                                                 {5, "iner3"}, {6, "iner4"}, {7, "iner5"}};
    std::vector<gametest::CluedPuzzle> puzzles;
    // The walkthrough opens the third lock by its room copy.
    for (const auto& l : game11::locks())
        if (l.room || l.number != 3)
            puzzles.push_back({"lock " + std::to_string(l.number),
                               clueView.at(l.number),
                               framework::formatClue({.answer = l.answer}),
                               "",
                               {},
                               "click gameMc." + std::string(l.instance) + ".N",
                               l.view});
    // The order puzzle's clue: its first half on the clue board, its second on the wall.
    const std::string order = "click gameMc.order.S";
    puzzles.push_back({"order puzzle, board", "iner1", "first: 2", "", {}, order, "zoom9"});
    puzzles.push_back({"order puzzle, wall", "main4", "fourth: 8", "", {}, order, "zoom9"});
    gametest::expectCluesAlongWalkthrough([] { return std::make_unique<gametest::Game>(gametest::Config{}); },
                                          puzzles);
}

// The order puzzle's clue, half on the board and half on the wall, spells its answer.
TEST_F(Game11, TheOrderCluesSpellTheOrderPuzzlesAnswer) {
    ASSERT_TRUE(resume("main1", {"order_saw1"}, {1})) << out;
    ASSERT_TRUE(run("click " + kSlot + "1\nwait 100")) << out;
    std::string seenOrder;
    for (const auto& t : gametest::cluesOnScreen(player->runtime().root())) seenOrder += t + "\n";
    ASSERT_TRUE(run("click gameMc.closeBtn\nclick gameMc.main4\nwait 100")) << out;
    for (const auto& t : gametest::cluesOnScreen(player->runtime().root())) seenOrder += t + "\n";
    // Each half carries the mark the order puzzle shares with it, where it has one.
    const auto p = game11::presentation();
    const std::string mark = framework::clueMark(p, p.clues.back());
    const std::string before = mark.empty() ? "" : mark + ", ";
    EXPECT_EQ(seenOrder, before + "first: 2\n" + before + "second: 4\n" + before + "third: 6\n" + before +
                             "fourth: 8\n");
    EXPECT_EQ(std::string(game11::kOrderAnswer), "2468");
}

TEST_F(Game11, NewGameClearsASavedGame) {
    ASSERT_TRUE(resume("zoom6", {"Clue_saw1", "num1_Corrected", "order_saw1"}, {1})) << out;
    ASSERT_TRUE(
        run("leave\nreload\nexpect visible gameMc.continuebtn true\nclick gameMc.playbtn\n"
            "expect view inst\nclick gameMc.backbtn\nclick gameMc.backbtn\nwait 300\nexpect view main1"))
        << out;
    for (const auto& f : game11::flags()) EXPECT_FALSE(flag(f)) << f;
    EXPECT_FALSE(store().getBool("num1_Corrected"));
    EXPECT_EQ(store().getInt("langvar"), std::optional<int32_t>(1));
    EXPECT_EQ(slotItem(1), 0);
    ASSERT_TRUE(run("wait 2000")) << out;
    EXPECT_EQ(player->module()->seconds(), 2);  // one play timer
}

TEST_F(Game11, ContinueAtTheLastDoorWithBothDropsEndsTheGameAtOnce) {
    Bridge bridge;
    ASSERT_TRUE(resume("zoom21", {"i13_Hit", "i15_Hit"}, {}, &bridge)) << out;
    EXPECT_TRUE(store().empty());
    EXPECT_TRUE(locked());
    const int seconds = player->module()->seconds();
    ASSERT_TRUE(run("wait 200\nexpect view zoom21\nwait 400\nexpect view cong")) << out;
    EXPECT_EQ(player->module()->seconds(), 0);  // the end view resets the record
    platform::Clip* score = player->resolve("gameMc.score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text, std::to_string(framework::GameMc::score(seconds)));
    EXPECT_EQ(bridge.seen, (std::vector<std::string>{"responseFun", "checkRFun", "shared_object(11)"}));
    ASSERT_TRUE(run("reload\nexpect visible gameMc.continuebtn false")) << out;
}

// ---------------------------------------------------------------- leave and continue

TEST_F(Game11, LeavingAlongTheWalkthroughComesBackWhereItWas) {
    std::ifstream in(std::string(GAME_SCRIPTS) + "/walkthrough.play");
    ASSERT_TRUE(in) << "no walkthrough";
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    struct Mark {
        const char* after;  // leave after the first line with this text (from the last mark on)
        const char* view;   // where Continue resumes
        std::vector<int> slots;
        std::vector<std::string> flags;
        const char* back;  // script lines that check the restored clips and return to where play was
    };
    const Mark marks[] = {
        {"expect flag i2_Hit true",
         "main1",
         {6, 5, 2, 3},
         {"puzzle_solvd7", "puzzle_solvd8", "i2_Hit"},
         "click gameMc.mcContent.mcContainer.i1\nexpect view iner2\nexpect frame gameMc.WAnim.W b"},
        {"expect frame gameMc.lock3room 14",
         "main1",
         {6},
         {"num3_Corrected", "Clue_saw3"},
         "click gameMc.main2\nexpect frame gameMc.lock3room 14"},
        {"expect flag i13_Hit true",
         "zoom21",
         {6, 15},
         {"rod_taken1", "i13_Hit"},
         "expect frame gameMc.HAnim a"},
    };
    size_t at = 0;
    for (const auto& m : marks) {
        SCOPED_TRACE(m.after);
        std::string script;
        for (; at < lines.size(); ++at) {
            script += lines[at] + "\n";
            if (lines[at] == m.after) break;
        }
        ASSERT_LT(at, lines.size());
        ++at;
        ASSERT_TRUE(run(script + "wait 1000")) << out;
        const int seconds = player->module()->seconds();
        ASSERT_TRUE(run("leave\nreload\ncontinue\nwait 300")) << out;
        EXPECT_EQ(view(), m.view);
        EXPECT_EQ(player->module()->seconds(), seconds);
        for (size_t k = 0; k < m.slots.size(); ++k) EXPECT_EQ(slotItem(static_cast<int>(k) + 1), m.slots[k]);
        EXPECT_EQ(slotItem(static_cast<int>(m.slots.size()) + 1), 0);
        for (const auto& f : m.flags) EXPECT_TRUE(flag(f)) << f;
        ASSERT_TRUE(run(m.back)) << out;
    }
    std::string rest;
    for (; at < lines.size(); ++at) rest += lines[at] + "\n";
    ASSERT_TRUE(run(rest)) << out;
}

}  // namespace

// No view behind a lock, a used item or a solved puzzle opens to clicks alone.
TEST(Game11Navigation, LocksHoldAndEveryViewHasAWayBack) {
    gametest::Game g({});
    const std::vector<std::string> locked = {
        "zoom2",   // on the area cover, shown once the order puzzle is solved
        "zoom4",   // on the area cover, shown once the order puzzle is solved
        "zoom11",  // on the area cover, shown once the order puzzle is solved
        "zoom16",  // on the area cover, shown once the order puzzle is solved
        "zoom26",  // inside zoom16, on the area cover
        "zoom8",   // on the room copy of dial puzzle D3, shown once it is open
        "zoom15",  // on the room copy of dial puzzle D3, shown once it is open
        "zoom18",  // on the room copy of dial puzzle D3, shown once it is open
        "zoom20",  // on the room copy of dial puzzle D3, shown once it is open
        "zoom21",  // on the room copy of dial puzzle D3, shown once it is open
        "iner1",   // window of item 1: opens only from its slot
        "iner2",   // window of item 6: opens only from its slot
        "iner3",   // window of item 10: opens only from its slot
        "iner4",   // window of item 12: opens only from its slot
        "iner5",   // window of item 14: opens only from its slot
    };
    gametest::expectLocksHold(g, locked);
}
