// What a player sees of every game, from `screen`, along each game's walkthrough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/player.hpp"
#include "framework/game.hpp"
#include "framework/module.hpp"
#include "platform/runtime.hpp"
#include "tests/framework/walkthroughs.hpp"

namespace {

using walkthroughs::alongEveryWalkthrough;
using walkthroughs::gamesBuilt;

const std::string kGameOne = std::string(MODULE_DIR) + "/1.so";

std::string run(app::Player& p, const std::string& script, int* status) {
    std::istringstream in(script);
    std::ostringstream out;
    *status = p.run(in, out, false);
    return out.str();
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> f;
    std::string cur;
    for (char c : line) {
        if (c == '\t') {
            f.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    f.push_back(cur);
    return f;
}

// Instance names that read as code, not words: "i13", "zoom5", "backbtn", "MC", "pauseMc".
bool codeLike(const std::string& n) {
    static const std::regex code(
        "[a-z]+[0-9]+[A-Za-z0-9_]*|[A-Z]{2,}[0-9]*|[a-z]+[A-Z][A-Za-z0-9]*|.*_.*|.*btn.*");
    return n.size() >= 2 && std::regex_match(n, code);
}

void namesBelow(const platform::Clip& c, std::set<std::string>& out) {
    if (codeLike(c.name())) out.insert(c.name());
    if (codeLike(c.symbolName())) out.insert(c.symbolName());
    for (const auto& ch : c.children()) namesBelow(*ch, out);
}

// Problems of one screen: instance names or frame numbers in what the player reads, held slots
// without an item name.
std::vector<std::string> problems(app::Player& p, const std::string& where) {
    std::vector<std::string> out;
    std::set<std::string> names;
    namesBelow(p.runtime().root(), names);
    static const std::regex frameNo("#[0-9]+|\\[[a-z]+[0-9]*\\]");
    static const std::regex word("[A-Za-z0-9_]+");
    for (const auto& line : platform::screenLines(p.runtime().root())) {
        auto f = fields(line);
        if (f.size() != 4) {
            out.push_back(where + ": malformed line " + line);
            continue;
        }
        const std::string shownText = f[1] + " " + f[2];
        if (std::regex_search(shownText, frameNo))
            out.push_back(where + ": frame number in \"" + line + "\"");
        for (auto it = std::sregex_iterator(shownText.begin(), shownText.end(), word);
             it != std::sregex_iterator(); ++it)
            if (names.count(it->str()))
                out.push_back(where + ": instance name \"" + it->str() + "\" in \"" + line + "\"");
        if (f[0] == "held-item" && f[1].empty()) out.push_back(where + ": a held slot names no item");
    }
    return out;
}

// Clips a player can tap but cannot tell apart: a hand over a clip with neither caption nor text
// (a scroll thumb needs no word), and hotspots that only read "Close look".
void unnamedClickables(const platform::Clip& c, double alpha, const std::string& view,
                       std::set<std::string>& out) {
    if (!c.visible || c.discarded()) return;
    alpha *= c.alpha;
    if (alpha <= 0) return;
    if (c.w > 0 && c.h > 0) {
        const platform::Shown s = platform::shown(c);
        const bool thumb = c.name() == "thumb" || c.name() == "scroller_mc";
        if (s.hand && s.caption.empty() && s.text.empty() && !thumb)
            out.insert(view + ": " + c.path() + " (in " + (c.parent() ? c.parent()->symbolName() : "") +
                       ") has no caption");
        if (s.caption == "Close look") out.insert(view + ": " + c.path() + " reads \"Close look\"");
    }
    for (const auto& ch : c.children()) unnamedClickables(*ch, alpha, view, out);
}

}  // namespace

// Along every game's walkthrough, after each line, every clip that gives the hand says what it is
// and no hotspot reads only "Close look".
TEST(Screen, EveryClickableNamedAlongEachWalkthrough) {
    const int games = alongEveryWalkthrough([](app::Player& p, std::vector<std::string>& found) {
        std::set<std::string> unnamed;
        unnamedClickables(p.runtime().root(), 1.0, p.module()->viewLabel(), unnamed);
        for (const auto& e : unnamed)
            if (std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
        return true;
    });
    EXPECT_EQ(games, int(gamesBuilt().size()));
}

// Every game's title, instructions, rooms, close-ups and windows along its walkthrough, checked
// after each change of view: nothing shows an instance name or frame number, every held slot
// names its item. The debug overlay does show them.
TEST(Screen, NoInstanceNameOrFrameNumberAndEveryHeldSlotNamedAlongEachWalkthrough) {
    std::string last;
    int views = 0;
    const int games = alongEveryWalkthrough(
        [&](app::Player& p, std::vector<std::string>& found) {
            const std::string v = p.module()->viewLabel();
            if (v != last) {
                last = v;
                ++views;
                for (auto& e : problems(p, "view " + v)) found.push_back(e);
            }
            return found.size() < 20;
        },
        [&](std::vector<std::string>&) {
            EXPECT_GE(views, 3);
            last.clear();
            views = 0;
        });
    EXPECT_GE(games, 2);
}

// Where a game uses an item: the places that take it (view and hit clip of each drop rule that
// accepts it) and the windows a press on it opens.
std::set<std::string> usesOf(const framework::GameTables& t, int item) {
    const std::string tag = "i" + std::to_string(item);
    std::set<std::string> uses;
    for (const auto& d : t.drops)
        if (std::find(d.items.begin(), d.items.end(), tag) != d.items.end())
            uses.insert("drop on " + d.view + "." + (d.hit.empty() ? d.target : d.hit));
    for (const auto& w : t.windows)
        if (std::find(w.tags.begin(), w.tags.end(), tag) != w.tags.end()) uses.insert("opens " + w.label);
    return uses;
}

// A player tells held items apart only by the name on their slots, so items of one name do the
// same things: no place or press wants one of them only.
TEST(Screen, ItemsThatReadAlikeWorkAlikeInEveryGame) {
    int games = 0;
    for (int n : gamesBuilt()) {
        app::Player p(app::PlayerOptions{.moduleFile = walkthroughs::moduleFile(n)});
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        auto* root = dynamic_cast<framework::GameRootMc*>(p.module());
        ASSERT_NE(root, nullptr);
        const framework::GameTables& t = root->tables();
        std::map<std::string, std::vector<int>> byName;
        for (const auto& item : t.items) {
            std::string name = framework::itemName(t, item.id);  // "bowl" and "Bowl" read alike
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            byName[name].push_back(item.id);
        }
        for (const auto& [name, items] : byName) {
            const auto first = usesOf(t, items.front());
            for (int k : items)
                EXPECT_EQ(usesOf(t, k), first) << "game " << n << ": items " << items.front() << " and " << k
                                               << " both read \"" << name << "\"";
        }
        ++games;
    }
    EXPECT_EQ(games, int(gamesBuilt().size()));
}

// `wheel N` turns the wheel where the pointer is: over the inventory column it scrolls it a slot
// a notch; a count that is no number is a bad line.
TEST(Screen, TheWheelScrollsTheColumnUnderThePointer) {
    if (!std::filesystem::exists(kGameOne)) GTEST_SKIP() << "no game 1 module";
    app::Player p(app::PlayerOptions{.moduleFile = kGameOne});
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    int status = 0;
    std::string out =
        run(p,
            "click gameMc.playbtn\nclick gameMc.backbtn\nwait 1000\nmove 750 200\nwheel -2\nwait "
            "600\nmove 300 200\nwheel -1\nwait 600\n",
            &status);
    EXPECT_EQ(status, 0) << out;
    platform::Clip* column = p.resolve("gameMc.mcContent.mcContainer");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->y, -140);  // the second turn was not over the column
    out = run(p, "wheel up\n", &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("error line 1: wheel needs N"), std::string::npos) << out;
}

TEST(Screen, DebugOverlayShowsInstanceNamesAndFrames) {
    if (!std::filesystem::exists(kGameOne)) GTEST_SKIP() << "no game 1 module";
    app::Player p(app::PlayerOptions{.moduleFile = kGameOne});
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    std::ostringstream out;
    ASSERT_TRUE(p.runLine("screen debug", 1, out));
    EXPECT_NE(out.str().find("playbtn"), std::string::npos) << out.str();
    std::ostringstream plain;
    ASSERT_TRUE(p.runLine("screen", 2, plain));
    EXPECT_EQ(plain.str().find("playbtn"), std::string::npos) << plain.str();
    EXPECT_NE(plain.str().find("New game"), std::string::npos) << plain.str();
    EXPECT_NE(plain.str().find("Game 1"), std::string::npos) << plain.str();
    EXPECT_FALSE(p.runLine("screen all", 3, out));
}
