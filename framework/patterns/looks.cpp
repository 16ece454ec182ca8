#include "framework/patterns/looks.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "framework/patterns/common.hpp"
#include "framework/presentation.hpp"

namespace framework::patterns {

using platform::Clip;
using platform::Kind;

std::string itemsName(const GameTables& tables, const DropRule& r) {
    std::vector<std::string> names;
    for (const std::string& tag : r.items)
        if (const int id = itemOfTag(tag); id > 0) names.push_back(itemName(tables, id));
    return sharedName(names);
}

bool takesNow(GameMc& g, const DropRule& r) {
    for (const auto& f : r.flagsFalse)
        if (g.flag(f)) return false;
    for (const auto& s : r.state) {
        Clip* c = g.find(s.clip);
        if (!c || c->isPlaying()) return false;
        if (s.frame > 0 && c->currentFrame() != s.frame) return false;
        if (!s.label.empty() && c->currentLabel() != s.label) return false;
    }
    return true;
}

namespace {

bool shows(const Clip* c) {
    for (; c; c = c->parent())
        if (!c->visible || c->discarded()) return false;
    return true;
}

// A lent item is out while its slot still holds it, hidden.
bool lentOut(GameMc& g, const DropRule& r) {
    for (int k = 1; k <= kSlots; ++k) {
        ContainerMc* s = g.placed(k) ? g.slot(k) : nullptr;
        if (!s || s->visible) continue;
        if (std::find(r.items.begin(), r.items.end(), "i" + std::to_string(s->currentFrame())) !=
            r.items.end())
            return true;
    }
    return false;
}

std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// The target offers what became of the item ("Jug with milk" for the jug): it holds it no more.
// The words of a name, in lower case, a plural's "s" dropped ("Bottles" -> bottle).
std::vector<std::string> stems(const std::string& name) {
    std::vector<std::string> out;
    std::istringstream in(lower(name));
    for (std::string w; in >> w;) {
        if (w.size() > 3 && w.back() == 's') w.pop_back();
        out.push_back(w);
    }
    return out;
}

bool offersMadeOf(GameMc& g, const Clip& c, const std::vector<std::string>& of) {
    if (auto* p = dynamic_cast<const PatternClip*>(&c))
        for (int item : p->offered()) {
            const auto words = stems(itemName(g.tables(), item));
            if (std::all_of(of.begin(), of.end(), [&](const std::string& w) {
                    return std::find(words.begin(), words.end(), w) != words.end();
                }))
                return true;
        }
    return std::any_of(c.children().begin(), c.children().end(),
                       [&](const auto& k) { return offersMadeOf(g, *k, of); });
}

// The target, or a clip in it, offers what became of the item ("Jug with milk" for the jug,
// "Broken bottle" for the bottles): it holds the item no more.
bool madeInto(GameMc& g, const Clip* target, const std::string& name) {
    const auto of = stems(name);
    return target && !of.empty() && offersMadeOf(g, *target, of);
}

bool held(GameMc& g, const DropRule& r, const Clip* target, const std::string& name) {
    if (r.flagsSet.empty()) return false;
    for (const auto& f : r.flagsSet)
        if (!g.flag(f)) return false;
    if (madeInto(g, target, name)) return false;
    return r.slot == SlotUse::Use || lentOut(g, r);
}

// The clip that shows what the rule put in place.
Clip* keeper(GameMc& g, const DropRule& r, Clip* hit, Clip* target) {
    for (const auto& s : r.steps) {
        if (s.clip.empty()) continue;
        Clip* c = g.find(s.clip);
        if (c && hit && c != hit && hit->holds(c) && shows(c) && c->w > 0) return c;
    }
    if (hit && shows(hit) && hit->w > 0) return hit;
    if (target && shows(target) && target->w > 0) return target;
    return nullptr;
}

// The clip or a clip above it below the game clip acts on a click.
bool live(const Clip& c, const Clip& game) {
    for (const Clip* p = &c; p && p != &game; p = p->parent())
        if (p->buttonMode || platform::takesClick(*p)) return true;
    return false;
}

// A hit area lies below the clip.
bool holdsHit(const Clip& c, const std::map<Clip*, bool>& hits) {
    return std::any_of(hits.begin(), hits.end(),
                       [&c](const auto& h) { return h.first != &c && c.holds(h.first); });
}

// Pattern clips bring their parts up to date. Below one whose controls do not act (a twin, a
// solved puzzle), a dial or a button that takes no click is drawn as a picture. A place that no
// rule of the view fills is a part to tap while it takes a click, and a picture when it lies in
// no hit area of a rule either.
void showClipStates(Clip& c, const Clip& game, PatternClip* owner, const std::map<Clip*, bool>& hits,
                    bool inHit) {
    if (!c.visible) return;
    inHit = inHit || hits.count(&c) > 0;
    const Kind base = c.symbol() ? c.symbol()->look.kind : Kind::Unset;
    if ((base == Kind::Dial || base == Kind::PuzzleButton) &&
        (c.look.kind == base || c.look.kind == Kind::Decor))
        c.look.kind = owner && !owner->controlsLive() && !live(c, game) ? Kind::Decor : base;
    else if (c.look.kind == Kind::Place && !hits.count(&c) && (c.buttonMode || platform::takesClick(c)))
        c.look.kind = Kind::Scene;  // a part to tap
    else if (c.look.kind == Kind::Place && !inHit && !holdsHit(c, hits))
        c.look.kind = Kind::Decor;
    if (auto* p = dynamic_cast<PatternClip*>(&c)) {
        p->showState();
        owner = p;
    }
    for (const auto& k : c.children()) showClipStates(*k, game, owner, hits, inHit);
}

// The view a click on a clip of this name shows; empty: none.
std::string routeOf(GameMc& g, const std::string& name) {
    for (const auto& r : g.config().routes)
        if (r.name == name) return !r.when || r.when(g) ? r.view : r.otherwise;
    return name.find("zoom") != std::string::npos ? name : std::string();
}

// Something in the clip is left to do: an item to take (in reach or not), a clue to read (or
// one to come), anything that takes a click.
bool leftToDo(const Clip& c) {
    if (c.discarded()) return false;
    const Kind k = platform::shown(c).kind;
    if (k == Kind::Clue) return true;  // a clue hidden until its puzzle takes the answer counts too
    if (!c.visible) return false;
    if (k == Kind::Pickup || k == Kind::Clue || c.buttonMode || platform::takesClick(c)) return true;
    return std::any_of(c.children().begin(), c.children().end(), [](const auto& k) { return leftToDo(*k); });
}

// A close-up has nothing left to do once every rule of it has taken its item and nothing in it
// takes a click; its hotspots in the rooms are then drawn without the look-closer mark.
void markDone(GameMc& g, const std::string& view) {
    if (view.rfind("zoom", 0) == 0) {
        bool todo = std::any_of(g.tables().drops.begin(), g.tables().drops.end(), [&](const DropRule& r) {
            return r.view == view && std::any_of(r.flagsFalse.begin(), r.flagsFalse.end(),
                                                 [&](const std::string& f) { return !g.flag(f); });
        });
        for (const auto& c : g.children()) {
            if (todo) break;
            if (c->name() != "downbtn" && !furnitureLook(c->name())) todo = leftToDo(*c);
        }
        g.setViewDone(view, !todo);
        return;
    }
    if (g.doneViews.empty()) return;
    std::vector<Clip*> stack;
    for (const auto& c : g.children()) stack.push_back(c.get());
    while (!stack.empty()) {
        Clip* c = stack.back();
        stack.pop_back();
        if (!c->visible) continue;
        if (c->look.kind == Kind::Hotspot && g.doneViews.count(routeOf(g, c->name())))
            c->look.kind = Kind::Decor;
        for (const auto& k : c->children()) stack.push_back(k.get());
    }
}

}  // namespace

void showState(GameMc& g) {
    if (!g.inPlay()) return;
    const GameTables& tables = g.tables();
    const std::string view = g.view();
    // The game clip's pickups with a condition are out of reach until it holds.
    for (const ViewDef& v : tables.views) {
        if (v.label != view) continue;
        for (const GamePickup& p : v.pickups) {
            if (p.needs.empty()) continue;
            Clip* c = g.child("pt" + std::to_string(p.id));
            const Kind k = c ? platform::shown(*c).kind : Kind::Unset;
            if (k == Kind::Pickup || k == Kind::Decor)
                c->look.kind = g.flag(p.needs) ? Kind::Pickup : Kind::Decor;
        }
    }
    struct Place {
        bool takes = false;
        bool managed = false;
    };
    std::map<Clip*, Place> places;
    std::map<Clip*, std::vector<std::string>> holds;
    for (const DropRule& r : tables.drops) {
        if (r.view != view) continue;
        Clip* target = g.find(r.target);
        Clip* hit = r.hit.empty() ? target : g.find(r.hit);
        if (hit) {
            Place& p = places[hit];
            p.takes = p.takes || takesNow(g, r);
            const Kind k = platform::shown(*hit).kind;
            p.managed = p.managed || k == Kind::Place || k == Kind::Scene || k == Kind::Decor;
            holds.emplace(hit, std::vector<std::string>{});
        } else if (!target) {
            continue;
        }
        for (const auto& s : r.steps)
            if (Clip* c = s.clip.empty() ? nullptr : g.find(s.clip))
                holds.emplace(c, std::vector<std::string>{});
        if (target) holds.emplace(target, std::vector<std::string>{});
        const std::string name = itemsName(tables, r);
        if (!held(g, r, target, name)) continue;
        if (Clip* c = keeper(g, r, hit, target)) {
            std::vector<std::string>& names = holds[c];
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    std::map<Clip*, bool> hits;
    for (const auto& [c, p] : places) hits.emplace(c, true);
    for (const auto& k : g.children()) showClipStates(*k, g, nullptr, hits, false);
    for (auto& [c, p] : places) {
        if (!p.managed) continue;
        if (p.takes)
            c->look.kind = Kind::Place;
        else if (c->buttonMode || platform::takesClick(*c))
            c->look.kind = Kind::Scene;  // a thing to tap
        else
            c->look.kind = Kind::Decor;  // a picture of what it is now
    }
    for (auto& [c, names] : holds) {
        std::string text;
        for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
        c->look.holds = text;
    }
    markDone(g, view);
}

}  // namespace framework::patterns
