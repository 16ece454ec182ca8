// What every game's captions give away, along each game's walkthrough: a place is named by what
// it shows, never by the item it takes, and a view by what one sees there, never by what it gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/player.hpp"
#include "framework/game.hpp"
#include "framework/module.hpp"
#include "platform/clip.hpp"
#include "tests/framework/walkthroughs.hpp"

namespace {

// The words of a text, in lower case: "Place for the rope, then" -> place, for, the, rope, then.
std::vector<std::string> wordsOf(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            cur += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!cur.empty()) {
            out.push_back(cur);
            cur.clear();
        }
    }
    return out;
}

bool allDigits(const std::string& w) {
    return !w.empty() && w.find_first_not_of("0123456789") == std::string::npos;
}

// `caption` names the item `name`: its words stand in it in a row, the last one maybe in the
// plural; a name ending in a number ("Feather 4") is named by its stem alone too.
bool namesItem(const std::string& caption, const std::string& name) {
    const std::vector<std::string> c = wordsOf(caption);
    std::vector<std::string> n = wordsOf(name);
    auto within = [&c](const std::vector<std::string>& n) {
        if (n.empty() || n.size() > c.size()) return false;
        for (size_t at = 0; at + n.size() <= c.size(); ++at) {
            bool all = true;
            for (size_t k = 0; k < n.size() && all; ++k) {
                const std::string& w = c[at + k];
                all = w == n[k] || (k + 1 == n.size() && (w == n[k] + "s" || w == n[k] + "es"));
            }
            if (all) return true;
        }
        return false;
    };
    if (within(n)) return true;
    if (n.size() < 2 || !allDigits(n.back())) return false;
    n.pop_back();
    return within(n);
}

struct NamesCase {
    const char* caption;
    const char* item;
    bool names;
};

// The screen lines of one kind: their captions.
std::multiset<std::string> captionsOf(app::Player& p, const std::string& kind) {
    std::multiset<std::string> out;
    for (const auto& line : platform::screenLines(p.runtime().root())) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || line.compare(0, tab, kind) != 0) continue;
        const size_t end = line.find('\t', tab + 1);
        out.insert(line.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1));
    }
    return out;
}

// The path a drag line drops onto ("drag A B" -> B), or "".
std::string dropPath(const std::string& line) {
    std::istringstream in(line);
    std::string verb, from, to;
    in >> verb >> from >> to;
    return verb == "drag" ? to : "";
}

// What one game's walkthrough shows, line by line.
struct Seen {
    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> gained;      // view -> item names gained there
    std::map<std::string, std::multiset<std::string>> lying;  // view -> pickups shown on arrival
    std::map<std::string, std::set<std::string>> ways;        // view -> captions of hotspots to it
};

// The captions of the hotspots shown under `c` that are named after a view, by that view.
void hotspotsBelow(const platform::Clip& c, const std::set<std::string>& views,
                   std::map<std::string, std::set<std::string>>& out) {
    if (!c.visible || c.discarded()) return;
    if (views.count(c.name())) {
        const platform::Shown s = platform::shown(c);
        if (s.kind == platform::Kind::Hotspot) out[c.name()].insert(s.caption);
    }
    for (const auto& ch : c.children()) hotspotsBelow(*ch, views, out);
}

void addOnce(std::vector<std::string>& out, const std::string& e) {
    if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
}

// Plays game `n`'s walkthrough; after each line checks every place of the view that a drop rule
// tests while no drag of the walkthrough has reached it yet (a filled place may show what it
// holds), and records what each view offered and gave.
Seen playAlong(int n, const framework::GameTables& t, app::Player& p) {
    Seen seen;
    std::set<std::string> dropped;       // "<view> gameMc.<path>" a walkthrough line dropped onto
    std::map<std::string, size_t> most;  // item name -> most slots the column showed with it
    for (const auto& name : captionsOf(p, "held-item")) ++most[name];
    std::string view = p.module()->viewLabel();
    std::set<std::string> labels;
    for (const auto& v : t.views) labels.insert(v.label);
    std::ostringstream out;
    const auto lines = walkthroughs::walkthrough(n);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string before = view;
        if (!p.runLine(lines[i], int(i + 1), out) || !p.module()) break;
        if (const std::string to = dropPath(lines[i]); !to.empty()) dropped.insert(before + " " + to);
        view = p.module()->viewLabel();
        if (view != before && !seen.lying.count(view)) {
            // In reach or in sight out of reach (drawn as a picture of it).
            seen.lying[view] = captionsOf(p, "pickup");
            for (const auto& c : captionsOf(p, "decor")) seen.lying[view].insert(c);
        }
        hotspotsBelow(p.runtime().root(), labels, seen.ways);
        // A slot hidden while its window is open shows again on closing: only a count of one name
        // beyond any the column held before is a new item.
        const std::multiset<std::string> now = captionsOf(p, "held-item");
        for (const auto& name : now)
            if (now.count(name) > most[name]) {
                seen.gained[before].insert(name);
                most[name] = now.count(name);
            }
        for (const auto& d : t.drops) {
            if (d.view != view) continue;
            for (const std::string& part : {d.hit.empty() ? d.target : d.hit, d.target}) {
                const std::string path = "gameMc." + part;
                platform::Clip* clip = dropped.count(view + " " + path) ? nullptr : p.resolve(path);
                if (!clip || !clip->visible) continue;
                const std::string caption = platform::shown(*clip).caption;
                for (const auto& tag : d.items) {
                    const std::string item = framework::itemName(t, framework::itemOfTag(tag));
                    if (namesItem(caption, item))
                        addOnce(seen.problems, "game " + std::to_string(n) + ", " + view + ": " + part +
                                                   " reads \"" + caption + "\" and takes the " + item);
                }
            }
        }
    }
    return seen;
}

}  // namespace

TEST(Captions, ACaptionNamesAnItemByItsWordsOrItsStem) {
    const NamesCase cases[] = {
        {"Place for the rope", "Rope", true},
        {"Places for the three pens", "Pen", true},
        {"Places for the four boxes", "Box", true},
        {"Place for feather 4", "Feather 4", true},
        {"Places for the feathers", "Feather 4", true},
        {"Place for the loaded gun, then the rope", "Loaded gun", true},
        {"Keyhole", "Key", false},
        {"Keyhole of the cupboard", "Cupboard key", false},
        {"Hook", "Hook rope", false},
        {"Bar to saw", "Hacksaw", false},
        {"Slot 4", "Feather 4", false},
        {"Gun", "Loaded gun", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesItem(c.caption, c.item), c.names) << c.caption << " / " << c.item;
}

// A player reads a place by its caption: naming the item that goes there (or the order of several)
// would solve the puzzle for them. Along every walkthrough, no place a drop rule tests names an
// item the rule takes; no view that holds such a place names one either, and no view names an
// item it gives that was not lying in it when it was first shown.
TEST(Captions, NoPlaceOrViewGivesAwayWhatGoesThereOrWhatItGives) {
    const std::vector<int> built = walkthroughs::gamesBuilt();
    size_t games = 0;
    for (int n : built) {
        const std::string module = walkthroughs::moduleFile(n);
        if (!std::filesystem::exists(module) || walkthroughs::walkthrough(n).empty()) continue;
        SCOPED_TRACE("game " + std::to_string(n));
        app::Player p(app::PlayerOptions{.moduleFile = module});
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        auto* root = dynamic_cast<framework::GameRootMc*>(p.module());
        ASSERT_NE(root, nullptr);
        const framework::GameTables* t = &root->tables();
        Seen seen = playAlong(n, *t, p);
        std::map<std::string, std::set<std::string>> takes;  // view -> item names its places take
        for (const auto& d : t->drops)
            for (const auto& tag : d.items)
                takes[d.view].insert(framework::itemName(*t, framework::itemOfTag(tag)));
        std::map<std::string, std::string> opener;  // window -> the name of the item that opens it
        for (const auto& w : t->windows)
            if (!w.tags.empty())
                opener[w.label] = framework::itemName(*t, framework::itemOfTag(w.tags.front()));
        for (const auto& v : t->views) {
            // The view's own caption, and those of the hotspots that lead to it.
            std::set<std::string> captions = seen.ways[v.label];
            captions.insert(framework::viewCaption(*t, v.label));
            for (const auto& caption : captions) {
                const std::string what = "game " + std::to_string(n) + ": view " + v.label +
                                         " or a hotspot to it reads \"" + caption + "\"";
                // A window named after the item that opens it shows that item, whatever it gives.
                const bool showsOpener = opener.count(v.label) && namesItem(caption, opener[v.label]);
                for (const auto& item : takes[v.label])
                    if (namesItem(caption, item)) addOnce(seen.problems, what + ", and it takes the " + item);
                for (const auto& item : seen.gained[v.label])
                    if (namesItem(caption, item) && !seen.lying[v.label].count(item) && !showsOpener)
                        addOnce(seen.problems, what + ", and it gives the " + item);
            }
        }
        for (const auto& e : seen.problems) ADD_FAILURE() << e;
        ++games;
    }
    EXPECT_EQ(games, built.size());
}
