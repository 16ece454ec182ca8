// Clues as a player meets them, in every game: along its walkthrough an answer shows only while
// its puzzle takes it, and every puzzle solved has had its answer on the screen before.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/player.hpp"
#include "framework/furniture.hpp"
#include "framework/game.hpp"
#include "framework/patterns/puzzles.hpp"
#include "framework/presentation.hpp"
#include "platform/clip.hpp"
#include "tests/framework/walkthroughs.hpp"

namespace {

using framework::ClueRow;
using framework::GameTables;

framework::GameRootMc* rootOf(app::Player& p) { return dynamic_cast<framework::GameRootMc*>(p.module()); }

// The clue row a clip shows, found by the clip's symbol (the game's text symbol, or the
// framework's "fw.clue.<k>" for row k); null: none.
const ClueRow* rowOf(const GameTables& t, const platform::Clip& c) {
    const std::string& s = c.symbolName();
    const std::string placed = "fw.clue.";
    if (s.rfind(placed, 0) == 0) {
        const size_t k = std::stoul(s.substr(placed.size()));
        return k >= 1 && k <= t.presentation.clues.size() ? &t.presentation.clues[k - 1] : nullptr;
    }
    for (const ClueRow& r : t.presentation.clues)
        if (r.symbol == s) return &r;
    return nullptr;
}

// What the player sees: clips drawn (visible all the way up, not transparent, with a size).
void drawn(const platform::Clip& c, double alpha, std::vector<const platform::Clip*>& out) {
    if (!c.visible || c.discarded()) return;
    alpha *= c.alpha;
    if (alpha <= 0) return;
    if (c.w > 0 && c.h > 0) out.push_back(&c);
    for (const auto& k : c.children()) drawn(*k, alpha, out);
}

// The code locks of the patterns on the screen (dial puzzles and sequence locks, whose answers no
// picture of the lock itself shows): solved flag -> what it needs. Tiles that are swapped or
// turned show their own state; they are held to their clue rows where they have some.
std::map<std::string, std::string> locksOnScreen(const std::vector<const platform::Clip*>& clips) {
    namespace pt = framework::patterns;
    std::map<std::string, std::string> out;
    for (const platform::Clip* c : clips) {
        if (auto* d = dynamic_cast<const pt::DialPuzzleMc*>(c))
            out.emplace(d->row().solvedFlag, d->row().needs.text());
        if (auto* q = dynamic_cast<const pt::SequenceLockMc*>(c))
            out.emplace(q->row().solvedFlag, q->row().needs.text());
    }
    return out;
}

bool holds(framework::GameMc& g, const std::string& cond) {
    return framework::patterns::Cond(cond).eval([&g](const std::string& f) { return g.flag(f); });
}

// The puzzle's answer is on the screen when a row showing it whole was seen, or every row
// showing a part of it (one dial, or a row of its cells).
bool answerSeen(const std::vector<const ClueRow*>& rows, const std::set<const ClueRow*>& seen) {
    size_t whole = 0;
    for (const ClueRow* r : rows) whole = std::max(whole, r->answer.size());
    bool all = true;
    for (const ClueRow* r : rows) {
        const bool isWhole = r->dial == 0 && r->answer.size() == whole;
        if (isWhole && seen.count(r)) return true;
        if (!isWhole) all = all && seen.count(r);
    }
    return all && std::any_of(rows.begin(), rows.end(),
                              [&](const ClueRow* r) { return r->dial != 0 || r->answer.size() < whole; });
}

TEST(Clues, AlongEveryWalkthroughAnAnswerShowsOnlyWhileItsPuzzleTakesItAndBeforeItIsSolved) {
    // Per game: the rows seen so far, the puzzles met, and those solved.
    std::set<const ClueRow*> seen;
    std::map<std::string, std::string> met;  // solved flag -> what the puzzle needs
    std::set<std::string> solved;
    const int games = walkthroughs::alongEveryWalkthrough(
        [&](app::Player& p, std::vector<std::string>& problems) {
            framework::GameRootMc* root = rootOf(p);
            if (!root || !root->gameMc) return true;
            framework::GameMc& g = *root->gameMc;
            const GameTables& t = root->tables();
            std::vector<const platform::Clip*> clips;
            drawn(p.runtime().root(), 1.0, clips);
            const std::string view = g.view();
            for (const platform::Clip* c : clips) {
                if (platform::shown(*c).kind != platform::Kind::Clue) continue;
                const ClueRow* r = rowOf(t, *c);
                if (!r) continue;
                EXPECT_EQ(c->text, framework::shownClue(t.presentation, *r)) << "in " << view;
                // A whole answer needs what its puzzle needs; one dial of it, the step revealing it.
                const std::string gate = r->dial == 0 ? r->needs : framework::clueGate(t, *r);
                if (!holds(g, gate))
                    problems.push_back(view + ": \"" + c->text + "\" (" + r->caption + ") shows while \"" +
                                       gate + "\" does not hold");
                seen.insert(r);
            }
            for (const auto& [flag, needs] : locksOnScreen(clips)) met.emplace(flag, needs);
            // A puzzle solved now: its answer was on the screen before.
            std::map<std::string, std::vector<const ClueRow*>> byPuzzle;
            for (const ClueRow& r : t.presentation.clues)
                if (!r.solved.empty()) byPuzzle[r.solved].push_back(&r);
            for (const auto& [flag, rows] : byPuzzle) met.emplace(flag, rows.front()->needs);
            for (const auto& [flag, needs] : met) {
                if (flag.empty() || solved.count(flag) || !g.flag(flag)) continue;
                solved.insert(flag);
                auto it = byPuzzle.find(flag);
                if (it == byPuzzle.end())
                    problems.push_back("puzzle " + flag + " solved in " + view + " has no clue");
                else if (!answerSeen(it->second, seen))
                    problems.push_back("puzzle " + flag + " solved in " + view + " before its answer showed");
            }
            return true;
        },
        [&](std::vector<std::string>&) {
            seen.clear();
            met.clear();
            solved.clear();
        });
    EXPECT_GT(games, 0);
}

}  // namespace

namespace {

// The views a new game reaches by the layout alone: from the first room, through the clips the
// layout places that lead somewhere with no condition (a clip named after a view, or a route
// without one) and back targets. The rest of the play views, inner windows aside, lie behind a
// lock: a condition, a solved puzzle's way on, an opened clip's hotspot.
std::set<std::string> lockedViews(const GameTables& t) {
    const framework::FamilyConfig cfg = framework::familyConfig(t.family, t.tweaks, t.routes);
    std::map<std::string, std::string> way;  // clip name -> the view its first route opens ("" : locked)
    for (const auto& r : cfg.routes) way.emplace(r.name, r.when ? std::string() : r.view);
    std::set<std::string> labels, windows;
    for (const auto& v : t.views) labels.insert(v.label);
    for (const auto& w : t.windows) windows.insert(w.label);
    auto leadsTo = [&](const std::string& name) -> std::string {
        if (auto it = way.find(name); it != way.end()) return it->second;
        if (labels.count(name) && (name.find("zoom") != std::string::npos || name.rfind("main", 0) == 0))
            return name;
        return {};
    };
    std::set<std::string> reached;
    std::vector<std::string> todo = {"main1"};
    while (!todo.empty()) {
        const std::string v = todo.back();
        todo.pop_back();
        if (!reached.insert(v).second) continue;
        for (const auto& c : t.layout)
            if (!c.play && std::find(c.views.begin(), c.views.end(), v) != c.views.end())
                if (std::string to = leadsTo(c.name); !to.empty()) todo.push_back(to);
        for (const auto& d : t.views)
            if (d.label == v && !d.back.empty()) todo.push_back(d.back);
    }
    std::set<std::string> locked;
    for (const auto& l : labels)
        if (!reached.count(l) && !windows.count(l) && l.rfind("iner", 0) != 0 &&
            l.find("zoom") != std::string::npos)
            locked.insert(l);
        else if (!reached.count(l) && l.rfind("main", 0) == 0)
            locked.insert(l);
    return locked;
}

// A new game's play, replayed up to a state and driven on by clicks and drags.
class Explorer {
public:
    explicit Explorer(const std::string& module) : module_(module) {}

    // Plays `path` from a new game; false when a line fails.
    bool replay(const std::vector<std::string>& path) {
        player_ = std::make_unique<app::Player>(app::PlayerOptions{.moduleFile = module_});
        std::string err;
        if (!player_->start(err)) return false;
        for (const char* l : {"click gameMc.playbtn", "click gameMc.backbtn", "wait 600"})
            if (!run(l)) return false;
        for (const auto& l : path)
            if (!run(l) || !run("wait 700")) return false;
        return true;
    }
    app::Player& player() { return *player_; }

    // The taps a player can make here (the topmost clip under a grid of points and under the
    // middle of every drawn clip), and every held item dragged onto every place of this view.
    std::vector<std::string> moves(const GameTables& t, const std::string& view) {
        std::vector<std::string> out;
        platform::Clip* base = player_->module();
        if (!base) return out;
        std::set<platform::Clip*> seen;
        auto& rt = player_->runtime();
        const std::string prefix = base->path() + ".";
        auto take = [&](double x, double y) {
            platform::Clip* c = rt.hitTarget(x, y);
            if (!c || !seen.insert(c).second) return;
            std::string p = c->path();
            if (p.rfind(prefix, 0) != 0) return;
            p = p.substr(prefix.size());
            for (const char* furniture : {"menuMc", "soundmc", "hintMc", "pausebut", "btnMute", "rateBtn",
                                          "mcScrollbar", "timeText", "pauseMc"})
                if (p.find(furniture) != std::string::npos) return;
            if (p != "gameMc" && player_->resolve(p) == c) out.push_back("click " + p);
        };
        for (double x = 25; x < platform::kStageWidth; x += 50)
            for (double y = 24; y < platform::kStageHeight; y += 48) take(x, y);
        std::vector<const platform::Clip*> clips;
        drawn(*base, 1.0, clips);
        for (const platform::Clip* c : clips) {
            const platform::Rect b = c->bounds();
            take(b.x + b.w / 2, b.y + b.h / 2);
        }
        if (auto* root = rootOf(*player_))
            for (const auto& s : root->slots()) {
                if (!s.visible) continue;
                for (const auto& d : t.drops)
                    if (d.view == view && player_->resolve("gameMc." + (d.hit.empty() ? d.target : d.hit)))
                        out.push_back("drag gameMc.mcContent.mcContainer.i" + std::to_string(s.slot) +
                                      " gameMc." + (d.hit.empty() ? d.target : d.hit));
            }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    bool run(const std::string& line) {
        std::ostringstream out;
        return player_->runLine(line, 1, out);
    }
    std::string module_;
    std::unique_ptr<app::Player> player_;
};

TEST(Clues, FromANewGameTapsAndHeldItemsShowNoAnswerEarlyAndOpenNoLockedViewFree) {
    // States a breadth-first walk from a new game reaches by tapping and dragging, a few per game.
    constexpr size_t kStates = 60;
    int games = 0;
    for (int n = 1; n <= 18; ++n) {
        const std::string module = std::string(MODULE_DIR) + "/" + std::to_string(n) + ".so";
        if (!std::filesystem::exists(module)) continue;
        SCOPED_TRACE("game " + std::to_string(n));
        ++games;
        Explorer ex(module);
        std::deque<std::vector<std::string>> todo = {{}};
        std::set<std::string> states;
        std::set<std::string> locked;
        while (!todo.empty() && states.size() < kStates) {
            const std::vector<std::string> path = todo.front();
            todo.pop_front();
            if (!ex.replay(path)) continue;
            framework::GameRootMc* root = rootOf(ex.player());
            if (!root || !root->gameMc) continue;
            framework::GameMc& g = *root->gameMc;
            const GameTables& t = root->tables();
            if (locked.empty()) locked = lockedViews(t);
            const std::string view = g.view();
            std::string key = view;
            std::vector<std::string> set;
            for (const auto& [name, value] : root->flags())
                if (value == "true") set.push_back(name);
            for (const auto& f : set) key += " " + f;
            for (const auto& s : root->slots()) key += " i" + std::to_string(s.item);
            if (!states.insert(key).second) continue;
            // No answer shows before its puzzle takes it.
            std::vector<const platform::Clip*> clips;
            drawn(ex.player().runtime().root(), 1.0, clips);
            for (const platform::Clip* c : clips) {
                if (platform::shown(*c).kind != platform::Kind::Clue) continue;
                if (const ClueRow* r = rowOf(t, *c)) {
                    const std::string gate = r->dial == 0 ? r->needs : framework::clueGate(t, *r);
                    EXPECT_TRUE(holds(g, gate)) << view << ": \"" << c->text << "\" shows while \"" << gate
                                                << "\" does not hold, after " << testing::PrintToString(path);
                }
            }
            // A view behind a lock is not reached by taps that set nothing but what views set.
            if (locked.count(view)) {
                std::set<std::string> byViews;
                for (const auto& v : t.views) byViews.insert(v.clueFlags.begin(), v.clueFlags.end());
                const bool anyKey = std::any_of(set.begin(), set.end(), [&](const std::string& f) {
                    return !byViews.count(f) && f.find("_taken") == std::string::npos;
                });
                EXPECT_TRUE(anyKey) << view << " is behind a lock, reached by "
                                    << testing::PrintToString(path);
            }
            for (const auto& m : ex.moves(t, view)) {
                std::vector<std::string> next = path;
                next.push_back(m);
                todo.push_back(std::move(next));
            }
        }
        // Game 6's note of its sixth lock stands behind cupboard 5.
        if (n == 6) {
            EXPECT_TRUE(locked.count("zoom28")) << "the note of the sixth lock is reached freely";
        }
    }
    EXPECT_GT(games, 0);
}

}  // namespace

namespace {

std::string textAt(app::Player& p, const std::string& path) {
    platform::Clip* c = p.resolve(path);
    return c && c->visible ? c->text : std::string("(not shown)");
}

// The hint's text page names a next step in words of the game and never an answer; where no
// browser or store can be opened, the walkthrough and rate buttons say so.
TEST(Clues, TheHintNamesANextStepAndTheButtonsThatCannotOpenSaySo) {
    int games = 0;
    for (int n = 1; n <= 18; ++n) {
        const std::string module = std::string(MODULE_DIR) + "/" + std::to_string(n) + ".so";
        if (!std::filesystem::exists(module)) continue;
        SCOPED_TRACE("game " + std::to_string(n));
        ++games;
        Explorer ex(module);
        ASSERT_TRUE(ex.replay({}));
        app::Player& p = ex.player();
        framework::GameRootMc* root = rootOf(p);
        ASSERT_TRUE(root && root->gameMc);
        if (!root->tables().furniture.hintPanel) continue;
        std::ostringstream out;
        for (const char* l : {"click gameMc.hintMc.mcc", "click gameMc.hintMc.videobtn"})
            ASSERT_TRUE(p.runLine(l, 1, out)) << out.str();
        EXPECT_EQ(textAt(p, "gameMc.hintMc.hintNote"), framework::kNoBrowserForWalkthrough);
        ASSERT_TRUE(p.runLine("click gameMc.hintMc.txtBtn", 1, out)) << out.str();
        const std::string hint = textAt(p, "gameMc.hintMc.hintText");
        EXPECT_FALSE(hint.empty());
        EXPECT_NE(hint, "(not shown)");
        for (const ClueRow& r : root->tables().presentation.clues)
            EXPECT_EQ(hint.find(framework::formatClue(r)), std::string::npos) << hint;
        if (root->tables().furniture.rateButton) {
            ASSERT_TRUE(p.runLine("click gameMc.rateBtn", 1, out)) << out.str();
            EXPECT_EQ(textAt(p, "gameMc.rateNote"), framework::kNoStoreForRating);
        }
    }
    EXPECT_GT(games, 0);
}

}  // namespace
