// The hint panel's text: a next step the player can take now, read from the tables.
#include <algorithm>
#include <cctype>
#include <map>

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

}  // namespace

std::string nextStepHint(GameMc& g) {
    const GameTables& t = g.tables();
    std::vector<int> held;
    for (int k = 1; k <= 66; ++k)
        if (g.placed(k))
            if (ContainerMc* s = g.slot(k); s && s->visible) held.push_back(s->currentFrame());
    auto isHeld = [&held](int id) { return std::find(held.begin(), held.end(), id) != held.end(); };
    // A held item that a place takes now.
    for (const DropRule& d : t.drops) {
        const bool ready = std::none_of(d.flagsFalse.begin(), d.flagsFalse.end(),
                                        [&g](const std::string& f) { return g.flag(f); }) &&
                           std::all_of(d.flagsTrue.begin(), d.flagsTrue.end(),
                                       [&g](const std::string& f) { return g.flag(f); });
        if (!ready || (d.test && !d.test(g))) continue;
        for (const std::string& tag : d.items) {
            const int id = itemOfTag(tag);
            if (id <= 0 || !isHeld(id)) continue;
            const std::string at = where(t, d.view);
            return "Something " + (at.empty() ? "" : at + " ") + "takes the " + lowerFirst(itemName(t, id)) +
                   ".";
        }
    }
    // A puzzle that takes its answer now.
    for (const ClueRow& c : t.presentation.clues) {
        if (c.solved.empty() || g.flag(c.solved) || !holds(g, c.needs)) continue;
        const std::string view = lockView(t, c.lock);
        if (view.empty()) continue;
        const std::string at = where(t, view);
        const std::string lock = lowerFirst(viewCaption(t, view));
        // "the lock with four dials, red star, can be opened now"
        return (at.empty() ? "The " : "In " + at.substr(3) + ", the ") + lock +
               (lock.find(',') != std::string::npos ? "," : "") + " can be opened now: its clue is on show.";
    }
    // A held item with a window of its own: what it holds may be the way on.
    for (int id : held)
        for (const InnerWindowDef& w : t.windows)
            if (std::find(w.tags.begin(), w.tags.end(), "i" + std::to_string(id)) != w.tags.end())
                return "Look inside the " + lowerFirst(itemName(t, id)) + " and try everything it holds.";
    return "Look closer at everything in each room, and take what you can.";
}

}  // namespace framework
