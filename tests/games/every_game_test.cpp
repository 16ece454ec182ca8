// The checks every built game passes alike, run on its module: its tables name only what they
// declare, its own clips register, every instance its tables and its clips' rows address is
// placed in the view that addresses it, and the clips of each view lie inside the play area,
// apart from each other, so each can be tapped and each drop target reached. A new game is
// checked as soon as it is built.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/player.hpp"
#include "framework/game.hpp"
#include "framework/screen.hpp"
#include "platform/runtime.hpp"
#include "tests/framework/walkthroughs.hpp"

namespace {

// What a game keeps on purpose, by its number.
struct Kept {
    // Lines of the layout check: game 3 keeps the window of its missing item 12 and the paper
    // rule of a view its layout does not hold.
    std::vector<std::string> layoutProblems;
    std::set<std::string> unknownTags;  // item tags named with no item behind them
    // Clips that may stand over others or outside the play area: texts scrolled or shown over
    // a view, a back button moved into the view.
    std::set<std::string> free;
};

const std::map<int, Kept> kKept = {
    {3,
     {.layoutProblems = {"inner window \"iner3\": unknown item tag \"i12\"",
                         "drop rule 5 target: unknown view \"zoom27\"",
                         "drop rule 5 guard: unknown view \"zoom27\""},
      .unknownTags = {"i12"}}},
    {8, {.free = {"downbtn"}}},
    {10, {.free = {"ins_txtbox"}}},
    {12, {.free = {"scrollText"}}},
};

const Kept& keptBy(int game) {
    static const Kept none;
    auto it = kKept.find(game);
    return it == kKept.end() ? none : it->second;
}

class EveryGame : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        platform::setTraceSink([this](const std::string& m) { traced.push_back(m); });
        ASSERT_TRUE(player.start(err)) << err;
        root = dynamic_cast<framework::GameRootMc*>(player.module());
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override { platform::setTraceSink({}); }

    std::vector<std::string> traced;  // what the game reported while it loaded and built its clips
    app::Player player{app::PlayerOptions{.moduleFile = walkthroughs::moduleFile(GetParam())}};
    std::string err;
    framework::GameRootMc* root = nullptr;
};

// Each flag, item and view is declared once; every flag a rule, a removal or a view names is
// declared (as a flag or a member), and every item tag a rule or a window names is an item.
TEST_P(EveryGame, TablesNameOnlyWhatTheyDeclare) {
    const framework::GameTables& t = root->tables();
    const Kept& kept = keptBy(GetParam());
    std::set<std::string> declared(t.flags.begin(), t.flags.end());
    EXPECT_EQ(declared.size(), t.flags.size()) << "a flag is declared twice";
    for (const auto& m : t.members) EXPECT_TRUE(declared.insert(m.name).second) << m.name << " is a flag too";
    std::set<int> ids;
    for (const auto& i : t.items) EXPECT_TRUE(ids.insert(i.id).second) << "item " << i.id << " twice";
    std::set<std::string> labels;
    for (const auto& v : t.views)
        EXPECT_TRUE(labels.insert(v.label).second) << "view " << v.label << " twice";

    std::vector<std::pair<std::string, std::string>> flags;  // (where, flag)
    auto named = [&](const std::string& where, const std::vector<std::string>& names) {
        for (const auto& f : names) flags.emplace_back(where, f);
    };
    std::vector<std::pair<std::string, std::string>> tags;  // (where, item tag)
    for (const auto& d : t.drops) {
        const std::string where = "drop rule in " + d.view + " on " + d.target;
        named(where, d.flagsFalse);
        named(where, d.flagsTrue);
        named(where, d.flagsSet);
        if (d.completion) {
            named(where, d.completion->allFlags);
            if (!d.completion->groupFlag.empty()) named(where, {d.completion->groupFlag});
        }
        for (const auto& tag : d.items) tags.emplace_back(where, tag);
    }
    for (const auto* rules : {&t.startRemovals, &t.closeRemovals})
        for (const auto& r : *rules) {
            const std::string where = "removal of item " + std::to_string(r.item);
            named(where, r.when.allTrue);
            named(where, r.when.allFalse);
            EXPECT_TRUE(framework::hasItem(t, r.item)) << where;
        }
    for (const auto& v : t.views) {
        named("view " + v.label, v.clueFlags);
        for (const auto& p : v.pickups) {
            named("view " + v.label, {p.flag});
            if (!p.needs.empty()) named("view " + v.label, {p.needs});
            EXPECT_TRUE(framework::hasItem(t, p.id)) << "view " << v.label << " offers item " << p.id;
        }
    }
    if (t.resetList) named("reset list", *t.resetList);
    if (t.restoreList) named("restore list", *t.restoreList);
    for (const auto& w : t.windows)
        for (const auto& tag : w.tags) tags.emplace_back("window " + w.label, tag);
    for (const auto& [where, f] : flags)
        EXPECT_TRUE(declared.count(f)) << where << ": flag " << f << " undeclared";
    for (const auto& [where, tag] : tags) {
        if (!kept.unknownTags.count(tag)) {
            EXPECT_TRUE(framework::hasItem(t, framework::itemOfTag(tag))) << where << ": no item " << tag;
        }
    }
}

// Every pattern row of the game's own clips registers (a rejected row is reported as it is
// built), and every path the tables and the placed clips' rows address is placed where it is
// addressed.
TEST_P(EveryGame, OwnClipsRegisterAndEveryAddressedInstanceIsPlaced) {
    platform::SymbolLibrary lib(player.runtime());
    framework::buildLibrary(lib, root->tables());
    EXPECT_EQ(traced, std::vector<std::string>{});
    EXPECT_EQ(framework::checkLayout(root->tables(), lib), keptBy(GetParam()).layoutProblems);
}

// Within each view the game's clips stay inside the play area (clear of the furniture: the
// inventory column, the buttons above, the back button below) and clear of each other.
TEST_P(EveryGame, ClipsOfAViewAreApartAndInsideThePlayArea) {
    const Kept& kept = keptBy(GetParam());
    const platform::Rect area = framework::screen::kPlay;
    std::map<std::string, std::vector<const framework::LayoutClip*>> byView;
    for (const auto& c : root->tables().layout)
        if (!kept.free.count(c.name))
            for (const auto& v : c.views) byView[v].push_back(&c);
    for (const auto& [view, clips] : byView) {
        for (size_t i = 0; i < clips.size(); ++i) {
            const auto& r = clips[i]->rect;
            EXPECT_TRUE(r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
                        r.y + r.h <= area.y + area.h)
                << view << " " << clips[i]->name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
            for (size_t j = i + 1; j < clips.size(); ++j)
                EXPECT_FALSE(r.intersects(clips[j]->rect))
                    << view << " " << clips[i]->name << " " << clips[j]->name;
        }
    }
}

// What a placed clip's row reaches is checked where the clip stands: a child the row reaches
// taken out of its symbol, or a clip of the game clip reached as a sibling ("parent.B") or on
// the game clip ("game.hole") taken out of the layout, is reported.
TEST_P(EveryGame, WhatAPlacedClipReachesMustBePlaced) {
    const framework::GameTables& tables = root->tables();
    platform::SymbolLibrary lib(player.runtime());
    framework::buildLibrary(lib, tables);
    lib.complete();
    ASSERT_EQ(framework::checkLayout(tables, lib), keptBy(GetParam()).layoutProblems);
    auto reported = [](const std::vector<std::string>& problems, const std::string& ref) {
        for (const auto& p : problems)
            if (p.find("reaches \"" + ref + "\", which is not placed") != std::string::npos) return true;
        return false;
    };
    auto outside = [](const std::string& ref) {
        return ref.rfind("parent.", 0) == 0 || ref.rfind("game.", 0) == 0;
    };
    // The symbols standing below the game clip.
    std::set<std::string> placed;
    std::vector<std::string> todo = {"GameMc"};
    while (!todo.empty()) {
        const platform::Symbol* s = lib.find(todo.back());
        todo.pop_back();
        for (const auto& p : s->placements)
            if (lib.find(p.symbol) && placed.insert(p.symbol).second) todo.push_back(p.symbol);
    }
    std::vector<std::pair<std::string, std::string>> childRefs;  // symbol, reference
    for (const auto& name : placed)
        for (const auto& ref : lib.find(name)->reaches)
            if (!outside(ref)) childRefs.emplace_back(name, ref);
    EXPECT_FALSE(childRefs.empty()) << "no placed clip reaches a child";
    for (const auto& [name, ref] : childRefs) {
        platform::Symbol& s = lib.define(name, lib.find(name)->frames);
        const std::vector<platform::Placement> kept = s.placements;
        std::erase_if(s.placements, [&](const auto& p) { return p.name == ref.substr(0, ref.find('.')); });
        EXPECT_TRUE(reported(framework::checkLayout(tables, lib), ref)) << name << " without " << ref;
        s.placements = kept;
    }
    // Clips of the layout reached from a clip standing beside them on the game clip.
    for (const auto& clip : tables.layout) {
        const platform::Symbol* s = lib.find(clip.symbol);
        for (const auto& ref : s ? s->reaches : std::vector<std::string>{}) {
            if (!outside(ref)) continue;
            const std::string rest = ref.substr(ref.find('.') + 1);
            framework::GameTables without = tables;
            std::erase_if(without.layout,
                          [&](const auto& l) { return l.name == rest.substr(0, rest.find('.')); });
            platform::SymbolLibrary other(player.runtime());
            framework::buildLibrary(other, without);
            EXPECT_TRUE(reported(framework::checkLayout(without, other), ref))
                << clip.name << " reaching " << ref;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Built, EveryGame, testing::ValuesIn(walkthroughs::gamesBuilt()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "game" + std::to_string(info.param);
                         });

}  // namespace
