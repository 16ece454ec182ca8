// What a click changed shows on the screen, along every game's walkthrough: a place shows what it
// holds, a tap never lands on a clip drawn as a place nor a drop on one drawn otherwise, a pickup
// shows as one only while a click takes it, and controls that do not act are pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/player.hpp"
#include "framework/game.hpp"
#include "framework/patterns/common.hpp"
#include "framework/patterns/looks.hpp"
#include "tests/framework/walkthroughs.hpp"

namespace {

using platform::Clip;
using platform::Kind;

std::string moduleOf(int n) { return std::string(MODULE_DIR) + "/" + std::to_string(n) + ".so"; }

framework::GameMc* gameOf(app::Player& p) {
    auto* root = dynamic_cast<framework::GameRootMc*>(p.module());
    return root ? root->gameMc : nullptr;
}

bool showing(const Clip* c) {
    for (; c; c = c->parent())
        if (!c->visible || c->discarded() || c->alpha <= 0) return false;
    return true;
}

// Every clip drawn under the game clip.
void drawn(Clip& c, std::vector<Clip*>& out) {
    if (!c.visible || c.discarded() || c.alpha <= 0) return;
    if (c.w > 0 && c.h > 0) out.push_back(&c);
    for (const auto& k : c.children()) drawn(*k, out);
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> w;
    app::splitWords(line, w);
    return w;
}

std::vector<std::string> playable(int n) {
    std::vector<std::string> lines;
    for (const auto& l : walkthroughs::walkthrough(n))
        if (!l.empty() && l[0] != '#') lines.push_back(l);
    return lines;
}

class AlongTheWalkthrough : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(moduleOf(GetParam())) || playable(GetParam()).empty())
            GTEST_SKIP() << "no game " << GetParam();
    }
    // A player that has run the first `count` lines of the walkthrough.
    std::unique_ptr<app::Player> playedTo(size_t count) {
        auto p = std::make_unique<app::Player>(app::PlayerOptions{moduleOf(GetParam()), false, {}, {}});
        std::string err;
        EXPECT_TRUE(p->start(err)) << err;
        const auto lines = playable(GetParam());
        std::ostringstream out;
        for (size_t i = 0; i < count && i < lines.size(); ++i)
            if (!p->runLine(lines[i], int(i + 1), out)) ADD_FAILURE() << out.str();
        return p;
    }
};

// After every drop the walkthrough makes that a rule takes, a clip of the view shows the item
// the rule took; a tap never lands on a clip drawn as a place, and a drop that is taken lands on
// one; a close-up whose hotspot lost its look-closer mark has nothing left in it to do.
TEST_P(AlongTheWalkthrough, TapsLandOnThingsDropsOnPlacesThatThenShowWhatTheyHold) {
    auto p = playedTo(0);
    const auto lines = playable(GetParam());
    std::ostringstream out;
    std::vector<std::string> bad;
    for (size_t i = 0; i < lines.size() && bad.size() < 20; ++i) {
        framework::GameMc* g = gameOf(*p);
        ASSERT_NE(g, nullptr);
        const auto w = words(lines[i]);
        const std::string view = g->view();
        // The flags the view's rules set, before the line.
        std::vector<std::pair<const framework::DropRule*, bool>> rules;
        std::map<const framework::DropRule*, Kind> hitKind;
        for (const auto& r : g->tables().drops) {
            if (r.view != view || r.flagsSet.empty()) continue;
            rules.emplace_back(&r, g->flag(r.flagsSet.front()));
            Clip* hit = g->find(r.hit.empty() ? r.target : r.hit);
            hitKind[&r] = hit ? platform::shown(*hit).kind : Kind::Unset;
        }
        bool unmarked = false;  // a close-up's hotspot drawn without its look-closer mark
        if (w.size() == 2 && w[0] == "click")
            if (Clip* c = p->resolve(w[1]); c && showing(c)) {
                const platform::Shown s = platform::shown(*c);
                if (s.kind == Kind::Place)
                    bad.push_back("line " + std::to_string(i + 1) + ": taps a place, " + s.caption);
                unmarked = s.kind == Kind::Decor && s.hand && c->name().find("zoom") != std::string::npos;
            }
        ASSERT_TRUE(p->runLine(lines[i], int(i + 1), out)) << out.str();
        g = gameOf(*p);
        if (g && unmarked && g->view() != view) {
            // It has nothing left to take or fill (a close-up that a lock sends on to the next one
            // may show there the clue of a lock already opened).
            std::vector<Clip*> clips;
            drawn(*g, clips);
            for (Clip* c : clips) {
                const Kind k = platform::shown(*c).kind;
                if (k == Kind::Pickup || k == Kind::Place)
                    bad.push_back("line " + std::to_string(i + 1) + ": " + g->view() + " shows a " +
                                  platform::kindName(k) + " behind a hotspot without its mark");
            }
        }
        if (!g || w.empty() || w[0] != "drag" || g->view() != view) continue;
        for (const auto& [r, was] : rules) {
            if (was || !g->flag(r->flagsSet.front())) continue;
            // This rule took the item.
            if (hitKind[r] != Kind::Place && hitKind[r] != Kind::Door && hitKind[r] != Kind::Unset)
                bad.push_back("line " + std::to_string(i + 1) + ": a drop lands on a " +
                              platform::kindName(hitKind[r]));
            const std::string name = framework::patterns::itemsName(g->tables(), *r);
            std::vector<Clip*> clips;
            drawn(*g, clips);
            const bool shown = std::any_of(clips.begin(), clips.end(), [&](Clip* c) {
                return c->look.holds.find(name) != std::string::npos;
            });
            if (!shown) bad.push_back("line " + std::to_string(i + 1) + ": nothing shows it holds " + name);
        }
    }
    EXPECT_EQ(bad, std::vector<std::string>{});
}

// A clip drawn as a pickup gives its item to a click at once, at every line where the walkthrough
// first shows it: it is never drawn as one before its condition holds.
TEST_P(AlongTheWalkthrough, APickupIsDrawnAsOneOnlyWhileAClickTakesIt) {
    auto p = playedTo(0);
    const auto lines = playable(GetParam());
    std::ostringstream out;
    std::set<std::string> tried;
    std::vector<std::pair<size_t, std::string>> probes;  // (lines run, pickup path)
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(p->runLine(lines[i], int(i + 1), out)) << out.str();
        framework::GameMc* g = gameOf(*p);
        if (!g || !g->inPlay() || g->data().locked()) continue;
        std::vector<Clip*> clips;
        drawn(*g, clips);
        for (Clip* c : clips) {
            if (platform::shown(*c).kind != Kind::Pickup || !showing(c)) continue;
            // Items the column holds are held items; a pickup lies in a view.
            if (dynamic_cast<framework::ContainerMc*>(c)) continue;
            std::string path = c->path();
            if (const size_t at = path.find("gameMc."); at != std::string::npos) path.erase(0, at);
            if (tried.insert(g->view() + " " + path).second) probes.emplace_back(i + 1, path);
        }
    }
    std::vector<std::string> bad;
    for (const auto& [count, path] : probes) {
        auto q = playedTo(count);
        Clip* c = q->resolve(path);
        ASSERT_NE(c, nullptr) << path;
        auto held = [&q] {
            int n = 0;
            for (const auto& s : q->module()->slots()) n += s.item > 0;
            return n;
        };
        const int before = held();
        std::ostringstream o;
        q->runLine("click " + path, 0, o);
        q->runLine("wait 1000", 0, o);
        // Taken, it leaves the view (the column may give up the item it came from).
        c = q->resolve(path);
        const bool offered = c && showing(c) && platform::shown(*c).kind == Kind::Pickup;
        if (held() == before && offered)
            bad.push_back("after line " + std::to_string(count) + ": " + path + " gives nothing");
    }
    EXPECT_EQ(bad, std::vector<std::string>{});
}

// Under a clip whose controls do not act (a display twin, a solved puzzle), no dial or button is
// drawn as live unless a click reaches it: a solved puzzle's dials never read their start faces.
TEST_P(AlongTheWalkthrough, TwinsAndSolvedPuzzlesAreDrawnAsPictures) {
    auto p = playedTo(0);
    const auto lines = playable(GetParam());
    std::ostringstream out;
    std::set<std::string> bad;
    std::function<void(Clip&, framework::patterns::PatternClip*, framework::GameMc&)> walk;
    walk = [&](Clip& c, framework::patterns::PatternClip* owner, framework::GameMc& g) {
        if (!c.visible || c.discarded()) return;
        const platform::Shown s = platform::shown(c);
        const bool control = s.kind == Kind::Dial || s.kind == Kind::PuzzleButton;
        if (owner && control && !owner->controlsLive() && !s.hand && c.w > 0)
            bad.insert(g.view() + " " + c.path() + ": a " + platform::kindName(s.kind) +
                       " that takes nothing");
        if (auto* pc = dynamic_cast<framework::patterns::PatternClip*>(&c)) owner = pc;
        for (const auto& k : c.children()) walk(*k, owner, g);
    };
    for (size_t i = 0; i < lines.size() && bad.size() < 20; ++i) {
        ASSERT_TRUE(p->runLine(lines[i], int(i + 1), out)) << out.str();
        framework::GameMc* g = gameOf(*p);
        if (!g || !g->inPlay()) continue;
        for (const auto& k : g->children()) walk(*k, nullptr, *g);
    }
    EXPECT_EQ(bad, std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Games, AlongTheWalkthrough, testing::Range(1, 19),
                         [](const testing::TestParamInfo<int>& i) {
                             return "game" + std::to_string(i.param);
                         });

}  // namespace
