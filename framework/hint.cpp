// The hint panel's text: a next step the player can take now, read from the tables.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "framework/furniture.hpp"
#include "framework/game.hpp"
#include "framework/patterns/common.hpp"
#include "framework/presentation.hpp"

namespace framework {

namespace {

std::string lowerFirst(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

// The room a view belongs to: the view itself when it is a room, else the first room on its way
// back; empty when none is found.
std::string roomOf(const GameTables& t, const std::string& view) {
    std::map<std::string, const ViewDef*> byLabel;
    for (const auto& v : t.views) byLabel.emplace(v.label, &v);
    std::string at = view;
    for (int hop = 0; hop < 32 && !at.empty(); ++hop) {
        if (at.rfind("main", 0) == 0) return at;
        auto it = byLabel.find(at);
        if (it == byLabel.end()) return {};
        at = it->second->back;
    }
    return {};
}

// A room as a hint names it: "the Hall", but "Room 2" (a name with a number has no article).
std::string named(const std::string& caption) {
    return !caption.empty() && std::isdigit(static_cast<unsigned char>(caption.back())) ? caption
                                                                                        : "the " + caption;
}

// Where a view is, as a hint says it: the room it belongs to, or the item whose window it is.
std::string where(const GameTables& t, const std::string& view) {
    if (const std::string room = roomOf(t, view); !room.empty()) return "in " + named(viewCaption(t, room));
    for (const InnerWindowDef& w : t.windows)
        if (w.label == view)
            for (const std::string& tag : w.tags)
                if (const int id = itemOfTag(tag); id > 0)
                    return "in the window of the " + lowerFirst(itemName(t, id));
    return {};
}

// The view a clue's lock stands in: the lock itself, or the first view the layout puts it in.
std::string lockView(const GameTables& t, const std::string& lock) {
    if (std::any_of(t.views.begin(), t.views.end(), [&](const ViewDef& v) { return v.label == lock; }))
        return lock;
    for (const LayoutClip& l : t.layout)
        if (l.symbol == lock && !l.views.empty()) return l.views.front();
    return {};
}

bool holds(GameMc& g, const std::string& cond) {
    return patterns::Cond(cond).eval([&g](const std::string& f) { return g.flag(f); });
}

// The views the player can get to: from the first room through what the layout places in a view
// (and what those clips hold, at any depth) that leads to another, and back targets; `now`: under
// the routes' conditions as they stand, else as if every route were open. A hotspot a clip holds
// counts whatever the clip's frame: that is not known while the clip is not shown.
std::set<std::string> viewsInReach(GameMc& g, bool now) {
    const GameTables& t = g.tables();
    std::set<std::string> labels;
    for (const auto& v : t.views) labels.insert(v.label);
    auto leadsTo = [&](const std::string& name) -> std::string {
        for (const auto& r : g.config().routes)
            if (r.name == name) return !now || !r.when || r.when(g) ? r.view : r.otherwise;
        if (labels.count(name) && (name.find("zoom") != std::string::npos || name.rfind("main", 0) == 0))
            return name;
        return {};
    };
    const platform::SymbolLibrary* lib = g.library();
    std::set<std::string> reached;
    std::vector<std::string> todo = {"main1"};
    // What a clip of the symbol holds that leads somewhere.
    std::function<void(const std::string&, std::set<std::string>&)> inside =
        [&](const std::string& symbol, std::set<std::string>& seen) {
            const platform::Symbol* s = lib && seen.insert(symbol).second ? lib->find(symbol) : nullptr;
            if (!s) return;
            for (const platform::Placement& p : s->placements) {
                todo.push_back(leadsTo(p.name));
                inside(p.symbol, seen);
            }
        };
    while (!todo.empty()) {
        const std::string v = todo.back();
        todo.pop_back();
        if (v.empty() || !reached.insert(v).second) continue;
        for (const LayoutClip& c : t.layout) {
            if (std::find(c.views.begin(), c.views.end(), v) == c.views.end()) continue;
            todo.push_back(leadsTo(c.name));
            std::set<std::string> seen;
            inside(c.symbol, seen);
        }
        for (const ViewDef& d : t.views)
            if (d.label == v) todo.push_back(d.back);
    }
    return reached;
}

// An inner window is open to the player while an item that opens it is held.
bool windowOpen(const GameTables& t, const std::string& view, const std::function<bool(int)>& isHeld) {
    for (const InnerWindowDef& w : t.windows)
        if (w.label == view)
            for (const std::string& tag : w.tags)
                if (const int id = itemOfTag(tag); id > 0 && isHeld(id)) return true;
    return false;
}

// A window that only waits for an item: it holds drop places, and none has taken its item yet,
// so until a fitting item is held (which the drop step names) there is nothing to do in it.
bool waitsForAnItem(GameMc& g, const std::string& view) {
    bool places = false;
    for (const DropRule& d : g.tables().drops) {
        if (d.view != view) continue;
        places = true;
        const std::vector<std::string>& done = d.flagsSet.empty() ? d.flagsFalse : d.flagsSet;
        if (!done.empty() &&
            std::all_of(done.begin(), done.end(), [&g](const std::string& f) { return g.flag(f); }))
            return false;
    }
    return places;
}

}  // namespace

std::string nextStepHint(GameMc& g) {
    const GameTables& t = g.tables();
    std::vector<int> held;
    for (int k = 1; k <= 66; ++k)
        if (g.placed(k))
            if (ContainerMc* s = g.slot(k); s && s->visible) held.push_back(s->currentFrame());
    auto isHeld = [&held](int id) { return std::find(held.begin(), held.end(), id) != held.end(); };
    // A view the layout leads to only through a route whose condition fails is out of reach; one
    // it never leads to is reached some other way (a clip that shows it), so it is not ruled out.
    const std::set<std::string> reach = viewsInReach(g, true), ways = viewsInReach(g, false);
    std::set<std::string> windows;
    for (const InnerWindowDef& w : t.windows) windows.insert(w.label);
    auto open = [&](const std::string& view) {
        if (view == g.view() || reach.count(view)) return true;
        if (windows.count(view)) return windowOpen(t, view, isHeld);
        return !ways.count(view);
    };
    // A held item that a place the player can get to takes now.
    for (const DropRule& d : t.drops) {
        const bool ready = std::none_of(d.flagsFalse.begin(), d.flagsFalse.end(),
                                        [&g](const std::string& f) { return g.flag(f); }) &&
                           std::all_of(d.flagsTrue.begin(), d.flagsTrue.end(),
                                       [&g](const std::string& f) { return g.flag(f); });
        if (!ready || (d.test && !d.test(g)) || (!d.view.empty() && !open(d.view))) continue;
        for (const std::string& tag : d.items) {
            const int id = itemOfTag(tag);
            if (id <= 0 || !isHeld(id)) continue;
            const std::string at = where(t, d.view);
            return "Something " + (at.empty() ? "" : at + " ") + "takes the " + lowerFirst(itemName(t, id)) +
                   ".";
        }
    }
    // A puzzle that takes its answer now, standing where the player can get to, with every part
    // of its clue there to read.
    for (const ClueRow& c : t.presentation.clues) {
        if (c.solved.empty() || g.flag(c.solved) || !holds(g, c.needs)) continue;
        const std::string view = lockView(t, c.lock);
        if (view.empty() || !open(view)) continue;
        const bool readable =
            std::all_of(t.presentation.clues.begin(), t.presentation.clues.end(), [&](const ClueRow& part) {
                if (part.solved != c.solved) return true;
                const std::string at = part.view.empty() ? lockView(t, part.symbol) : part.view;
                return at.empty() || open(at);
            });
        if (!readable) continue;
        const std::string at = where(t, view);
        const std::string lock = lowerFirst(viewCaption(t, view));
        // "the lock with four dials, red star, can be opened now"
        return (at.empty() ? "The " : "In " + at.substr(3) + ", the ") + lock +
               (lock.find(',') != std::string::npos ? "," : "") + " can be opened now: its clue is on show.";
    }
    // A held item with a window of its own: what it holds may be the way on, unless the window
    // only waits for an item the player does not hold.
    for (int id : held)
        for (const InnerWindowDef& w : t.windows)
            if (std::find(w.tags.begin(), w.tags.end(), "i" + std::to_string(id)) != w.tags.end() &&
                !waitsForAnItem(g, w.label))
                return "Look inside the " + lowerFirst(itemName(t, id)) + " and try everything it holds.";
    return "Look closer at everything in each room, and take what you can.";
}

}  // namespace framework
