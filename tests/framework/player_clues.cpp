// Clues as a player meets them, in every game: along its walkthrough an answer shows only while
// its puzzle takes it, and every puzzle solved has had its answer on the screen before.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/player.hpp"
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
