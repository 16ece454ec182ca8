// A game's presentation: captions and kinds of its placed clips, its clues.
#include "framework/presentation.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "framework/game.hpp"
#include "framework/patterns/common.hpp"
#include "framework/registry.hpp"

namespace framework {

using platform::Kind;
using platform::Placement;
using platform::Presentation;
using platform::Symbol;
using platform::SymbolLibrary;

namespace {

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

std::string numberAfter(const std::string& s, size_t from) {
    std::string n;
    for (size_t i = from; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n += s[i];
    return n;
}

// The ordinal words, for dials ("first: 9") and for close-ups told apart in reading order.
constexpr const char* kOrdinals[] = {"first", "second",  "third",  "fourth", "fifth",
                                     "sixth", "seventh", "eighth", "ninth",  "tenth"};

const char* ordinal(int k) {
    return k >= 1 && k <= static_cast<int>(std::size(kOrdinals)) ? kOrdinals[k - 1] : nullptr;
}

std::string ordinalLine(int k, const std::string& value) {
    const char* o = ordinal(k);
    return (o ? std::string(o) : "dial " + std::to_string(k)) + ": " + value;
}

}  // namespace

std::string formatClue(const ClueRow& clue) {
    const auto& a = clue.answer;
    auto value = [&clue](int v) {
        const bool word = v >= 0 && static_cast<size_t>(v) < clue.words.size() && !clue.words[v].empty();
        return word ? clue.words[static_cast<size_t>(v)] : std::to_string(v);
    };
    if (clue.dial > 0) {
        if (clue.dial > static_cast<int>(a.size())) return {};
        const int v = a[static_cast<size_t>(clue.dial - 1)];
        return clue.format == ClueFormat::Ordinal ? ordinalLine(clue.dial, value(v)) : value(v);
    }
    std::string out;
    auto add = [&](const std::string& part, const char* sep) {
        if (!out.empty()) out += sep;
        out += part;
    };
    switch (clue.format) {
        case ClueFormat::Values:
            for (int v : a) add(value(v), " ");
            break;
        case ClueFormat::Lines:
            for (int v : a) add(value(v), "\n");
            break;
        case ClueFormat::Ordinal:
            for (size_t k = 0; k < a.size(); ++k)
                add(ordinalLine(static_cast<int>(k + 1), value(a[k])), "\n");
            break;
        case ClueFormat::Order:
            for (int v : a) add(value(v), " > ");
            break;
    }
    return out;
}

namespace {

// A puzzle's shape: the row's, else an answer of as many values, told as values or as an order.
std::string shapeOf(const ClueRow& c) {
    if (!c.shape.empty()) return c.shape;
    return (c.format == ClueFormat::Order ? "order " : "values ") + std::to_string(c.answer.size());
}

// The puzzle a clue row answers, for telling puzzles apart.
std::string puzzleOf(const ClueRow& c) {
    if (!c.solved.empty()) return c.solved;
    if (!c.lock.empty()) return "@" + c.lock;
    // Rows naming no puzzle: those of one caption and shape show parts of one puzzle.
    return "#" + c.caption + "|" + shapeOf(c);
}

// The marked puzzles in the order of their first clue rows, with their marks.
std::vector<std::pair<std::string, std::string>> marks(const PresentationTable& p) {
    static const char* const colours[] = {"Red",    "Blue",   "Green", "Yellow",
                                          "Purple", "Orange", "White", "Black"};
    static const char* const symbols[] = {"star", "circle", "triangle", "square",
                                          "moon", "heart",  "cross",    "diamond"};
    std::vector<std::string> puzzles;
    std::map<std::string, std::string> shape;
    std::map<std::string, int> ofShape;
    for (const ClueRow& c : p.clues) {
        const std::string k = puzzleOf(c);
        if (shape.count(k)) continue;
        shape[k] = shapeOf(c);
        ++ofShape[shapeOf(c)];
        puzzles.push_back(k);
    }
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& k : puzzles) {
        if (ofShape[shape[k]] < 2) continue;
        const size_t n = out.size();
        out.emplace_back(k, std::string(colours[n % std::size(colours)]) + " " +
                                symbols[(n + n / std::size(colours)) % std::size(symbols)]);
    }
    return out;
}

std::string lowerFirst(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace

std::string clueMark(const PresentationTable& p, const ClueRow& clue) {
    const std::string k = puzzleOf(clue);
    for (const auto& [puzzle, mark] : marks(p))
        if (puzzle == k) return mark;
    return {};
}

std::string lockMark(const GameTables& t, const std::string& view) {
    if (view.empty()) return {};
    auto standsIn = [&t, &view](const std::string& lock) {
        if (lock == view) return true;
        return std::any_of(t.layout.begin(), t.layout.end(), [&](const LayoutClip& l) {
            return l.symbol == lock && std::find(l.views.begin(), l.views.end(), view) != l.views.end();
        });
    };
    for (const ClueRow& c : t.presentation.clues)
        if (!c.lock.empty() && standsIn(c.lock))
            if (std::string m = clueMark(t.presentation, c); !m.empty()) return m;
    return {};
}

std::string shownClue(const PresentationTable& p, const ClueRow& clue) {
    const std::string mark = clueMark(p, clue);
    const std::string text = formatClue(clue);
    if (mark.empty()) return text;
    // "Red star: 5 7 9 10"; a clue of lines under its mark; "Red star, first: 9".
    if (text.find('\n') != std::string::npos) return mark + "\n" + text;
    return mark + (text.find(':') != std::string::npos ? ", " : ": ") + text;
}

std::string gameTitle(const GameTables& tables) {
    if (!tables.presentation.title.empty()) return tables.presentation.title;
    return "Game " + std::to_string(tables.catalogue);
}

namespace {
// A view's caption when the table gives none.
std::string defaultCaption(const std::string& view) {
    if (startsWith(view, "main")) {
        std::string n = numberAfter(view, 4);
        return n.empty() ? "Room" : "Room " + n;
    }
    if (startsWith(view, "iner")) return "Window";
    return "Close look";
}
}  // namespace

std::string viewCaption(const GameTables& tables, const std::string& view) {
    auto it = tables.presentation.views.find(view);
    std::string c = it != tables.presentation.views.end() ? it->second : defaultCaption(view);
    // A marked puzzle's view carries its clue's mark.
    if (std::string m = lockMark(tables, view); !m.empty()) c += ", " + lowerFirst(m);
    return c;
}

int gameClipFrames(const GameTables& tables) {
    int n = std::max(tables.frames, tables.shell.cong);
    for (const auto& v : tables.views) n = std::max(n, v.frame);
    return n;
}

bool hasItem(const GameTables& tables, int id) {
    return std::any_of(tables.items.begin(), tables.items.end(),
                       [id](const ItemDef& i) { return i.id == id; });
}

int itemOfTag(const std::string& tag) {
    if (tag.size() < 2 || tag.size() > 6 || tag[0] != 'i') return 0;
    int k = 0;
    for (size_t i = 1; i < tag.size(); ++i) {
        if (tag[i] < '0' || tag[i] > '9') return 0;
        k = k * 10 + (tag[i] - '0');
    }
    return k;
}

std::string itemName(const GameTables& tables, int id) {
    auto it = tables.presentation.items.find(id);
    if (it != tables.presentation.items.end()) return it->second;
    for (const auto& i : tables.items)
        if (i.id == id && !i.caption.empty()) {
            // A name on a slot or a pickup starts with a capital, as every other caption does; the
            // hover text keeps the caption as it is.
            std::string name = i.caption;
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
            return name;
        }
    return "Item " + std::to_string(id);
}

const platform::Presentation* furnitureLook(const std::string& instance) {
    static const std::unordered_map<std::string, platform::Presentation> looks = {
        {"playbtn", {Kind::Furniture, "New game"}},
        {"continuebtn", {Kind::Furniture, "Continue"}},
        {"backbtn", {Kind::Furniture, "Play"}},
        {"score", {Kind::Text, "Score"}},
        {"playagnbtn", {Kind::Furniture, "Play again"}},
        {"MainMeneumc", {Kind::Furniture, "Main menu"}},
        {"timeText", {Kind::Text, "Time"}},
        {"pausebut", {Kind::Furniture, "Pause"}},
        {"btnMute", {Kind::Furniture, "Sound"}},
        {"menuMc", {Kind::Panel, "Menu"}},
        {"hintMc", {Kind::Panel, "Hint"}},
        {"rateBtn", {Kind::Furniture, "Rate"}},
        {"text_mc", {Kind::Panel, ""}},
        {"txtObject", {Kind::Text, "Item"}},
        {"mcContent", {Kind::Panel, ""}},  // the held slots fill it: no caption under them
        {"mcContainer", {Kind::Panel, ""}},
        {"mcScrollbar", {Kind::Panel, ""}},
        {"soundmc", {Kind::Window, "Sound"}},
        {"bgsoundBtn", {Kind::Switch, "Music"}},
        {"effectsoundBtn", {Kind::Switch, "Effects"}},
        {"musicMc", {Kind::Indicator, ""}},  // frame 1 on, frame 2 off
        {"effectMc", {Kind::Indicator, ""}},
        {"volumeslider", {Kind::Panel, "Volume"}},
        {"_closeBtn", {Kind::Furniture, "Close"}},
        {"pauseMc", {Kind::Window, "Paused"}},
        {"MC", {Kind::Furniture, "Resume"}},
        {"yesBtn", {Kind::Furniture, "Yes"}},
        {"noBtn", {Kind::Furniture, "No"}},
        {"confirmPanel", {Kind::Window, "Main menu"}},
        {"mcc", {Kind::Furniture, "Hint"}},
        {"buttonMc", {Kind::Furniture, "Close hint"}},
        {"txtBtn", {Kind::Furniture, "Text hint"}},
        {"videobtn", {Kind::Furniture, "Walkthrough"}},
        {"buttonMc1", {Kind::Furniture, "Close hint"}},
        {"content_mc", {Kind::Text, ""}},
        {"mask_mc", {Kind::Decor, ""}},
        {"scrollbar_mc", {Kind::Panel, ""}},
        {"scroller_mc", {Kind::Furniture, ""}},  // a thumb too narrow for a word
        {"closeBtn", {Kind::Furniture, "Close"}},
    };
    auto it = looks.find(instance);
    return it == looks.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- applying it to the library

namespace {}  // namespace

// Names to values in one flat array ordered by hash: a lookup compares hashes and, on a match,
// the name once. Equal names keep the order they were added in.
template <class T>
class NameIndex {
public:
    struct Entry {
        size_t hash;
        std::string_view name;
        T value;
    };
    void reserve(size_t n) { entries_.reserve(n); }
    void add(std::string_view name, T value) { entries_.push_back({hashOf(name), name, std::move(value)}); }
    void seal() {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
    }
    // The entries named `name`, in the order they were added; [first, last).
    std::pair<const Entry*, const Entry*> all(std::string_view name) const {
        const size_t h = hashOf(name);
        auto it = std::lower_bound(entries_.begin(), entries_.end(), h,
                                   [](const Entry& e, size_t v) { return e.hash < v; });
        while (it != entries_.end() && it->hash == h && it->name != name) ++it;
        auto end = it;
        while (end != entries_.end() && end->hash == h && end->name == name) ++end;
        return {entries_.data() + (it - entries_.begin()), entries_.data() + (end - entries_.begin())};
    }
    const T* find(std::string_view name) const {
        auto [first, last] = all(name);
        return first == last ? nullptr : &first->value;
    }

private:
    static size_t hashOf(std::string_view s) { return std::hash<std::string_view>{}(s); }
    std::vector<Entry> entries_;
};

struct Presenter::Context {
    const GameTables& tables;
    // The routes' names and views. Only copies are kept: the route conditions may be the game
    // module's code, and this can outlive the module until the runtime drops it.
    std::vector<std::pair<std::string, std::string>> routeViews;
    NameIndex<int> frames;                       // view label -> frame of the game clip
    NameIndex<const std::string*> captions;      // view label -> the table's caption
    NameIndex<const LookRow*> rows;              // clip name -> its rows, in table order
    NameIndex<std::string_view> routes;          // hotspot name -> view of its first route with one
    std::vector<std::pair<int, size_t>> backAt;  // frame -> index of a view shown there with a way back

    explicit Context(const GameTables& t) : tables(t) {
        // The shell's labels, and the views on the game clip's frames; of two views with one
        // label the later counts (the first added is found).
        const int total = gameClipFrames(t);
        frames.reserve(t.views.size() + 4);
        for (auto v = t.views.rbegin(); v != t.views.rend(); ++v)
            if (v->frame >= 1 && v->frame <= total) frames.add(v->label, v->frame);
        frames.add("start", t.shell.start);
        frames.add("inst", t.shell.inst);
        frames.add("game", t.shell.game);
        frames.add("cong", t.shell.cong);
        frames.seal();
        captions.reserve(t.presentation.views.size());
        for (const auto& [view, caption] : t.presentation.views) captions.add(view, &caption);
        captions.seal();
        // A clue's lock is a view, or the puzzle's symbol standing in the views the layout puts it.
        for (const ClueRow& c : t.presentation.clues) {
            const std::string m = c.lock.empty() ? std::string() : clueMark(t.presentation, c);
            if (m.empty()) continue;
            if (frames.find(c.lock)) lockMarks.emplace(c.lock, lowerFirst(m));
            for (const LayoutClip& l : t.layout)
                if (l.symbol == c.lock)
                    for (const std::string& v : l.views) lockMarks.emplace(v, lowerFirst(m));
        }
        rows.reserve(t.presentation.clips.size());
        for (const auto& r : t.presentation.clips) rows.add(r.clip, &r);
        rows.seal();
        FamilyConfig cfg = familyConfig(t.family, t.tweaks, t.routes);
        for (auto& r : cfg.routes)
            if (!r.view.empty()) routeViews.emplace_back(std::move(r.name), std::move(r.view));
        routes.reserve(routeViews.size());
        for (const auto& [name, view] : routeViews) routes.add(name, view);
        routes.seal();
        for (size_t i = 0; i < t.views.size(); ++i)
            if (const int* f = frames.find(t.views[i].label); f && !t.views[i].back.empty())
                backAt.emplace_back(*f, i);
        std::stable_sort(backAt.begin(), backAt.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        tellApart();
    }

    bool isView(const std::string& label) const { return frames.find(label) != nullptr; }

    std::string caption(const std::string& view) const {
        if (auto it = apart.find(view); it != apart.end()) return it->second;
        return tableCaption(view);
    }

    std::string tableCaption(const std::string& view) const {
        const std::string* const* c = captions.find(view);
        std::string out = c ? **c : defaultCaption(view);
        if (auto m = lockMarks.find(view); m != lockMarks.end()) out += ", " + m->second;
        return out;
    }

    // The views of marked puzzles -> their marks, as a caption ends ("red star").
    std::unordered_map<std::string, std::string> lockMarks;

    // Close-ups of one caption whose hotspots stand in one view ("Lock with four dials" twice in a
    // room) are told apart by where their hotspots stand: ", left" and ", right" (", top" and
    // ", bottom" for one above the other), ", left", ", middle" and ", right" for three in a row,
    // else ", first", ", second" ... in reading order. A close-up keeps the first such name.
    std::unordered_map<std::string, std::string> apart;

    void tellApart() {
        struct Spot {
            platform::Rect rect;
            std::string target;
            int row = 0;  // in reading order: the index of the row's first spot from the top
        };
        std::map<std::pair<std::string, std::string>, std::vector<Spot>> groups;  // (view, caption)
        for (const LayoutClip& c : tables.layout) {
            const std::string target = targetOf(c.name);
            if (target.find("zoom") == std::string::npos) continue;
            for (const std::string& view : c.views) {
                auto& g = groups[{view, tableCaption(target)}];
                if (std::none_of(g.begin(), g.end(), [&](const Spot& s) { return s.target == target; }))
                    g.push_back({c.rect, target, 0});
            }
        }
        for (auto& [key, g] : groups) {
            if (g.size() < 2 || g.size() > std::size(kOrdinals)) continue;
            auto cx = [](const Spot& s) { return s.rect.x + s.rect.w / 2; };
            auto cy = [](const Spot& s) { return s.rect.y + s.rect.h / 2; };
            const bool oneRow = std::all_of(g.begin(), g.end(), [&](const Spot& s) {
                return std::abs(cy(s) - cy(g.front())) < std::min(s.rect.h, g.front().rect.h) / 2;
            });
            std::vector<const char*> words;
            if (g.size() == 2 && !oneRow && std::abs(cx(g[0]) - cx(g[1])) < std::abs(cy(g[0]) - cy(g[1]))) {
                std::sort(g.begin(), g.end(), [&](const Spot& a, const Spot& b) { return cy(a) < cy(b); });
                words = {"top", "bottom"};
            } else if (oneRow && g.size() <= 3) {
                std::sort(g.begin(), g.end(), [&](const Spot& a, const Spot& b) { return cx(a) < cx(b); });
                words = g.size() == 2 ? std::vector<const char*>{"left", "right"}
                                      : std::vector<const char*>{"left", "middle", "right"};
            } else {
                // Reading order: rows from the top (a row takes what stands within half a height of
                // its first spot), each from the left.
                std::sort(g.begin(), g.end(), [&](const Spot& a, const Spot& b) { return cy(a) < cy(b); });
                for (size_t i = 0, first = 0; i < g.size(); ++i) {
                    if (cy(g[i]) - cy(g[first]) >= g[first].rect.h / 2) first = i;
                    g[i].row = static_cast<int>(first);
                }
                std::sort(g.begin(), g.end(), [&](const Spot& a, const Spot& b) {
                    return std::pair(a.row, cx(a)) < std::pair(b.row, cx(b));
                });
                words.assign(std::begin(kOrdinals), std::begin(kOrdinals) + g.size());
            }
            for (size_t i = 0; i < g.size(); ++i) apart.emplace(g[i].target, key.second + ", " + words[i]);
        }
    }

    // The view a click on a clip of this name leads to; empty: none.
    std::string targetOf(const std::string& name) const {
        if (const std::string_view* v = routes.find(name)) return std::string(*v);
        if (isView(name) && (name.find("zoom") != std::string::npos || startsWith(name, "main"))) return name;
        return {};
    }

    // The view labels shown on the frames of a game-clip placement.
    bool shownIn(const Placement& p, const std::string& view) const {
        const int* f = frames.find(view);
        return f && *f >= p.first && *f <= p.last;
    }

    const LookRow* rowFor(const Placement& p, const std::string& in, bool onGame) const {
        for (auto [it, end] = rows.all(p.name); it != end; ++it) {
            const LookRow& r = *it->value;
            if (r.in.empty() ? !onGame : r.in != in) continue;
            if (!r.view.empty() && !(onGame && shownIn(p, r.view))) continue;
            return &r;
        }
        return nullptr;
    }

    // `offered`: the item the registered row of `in` offers on this placement (0: none).
    void derive(Placement& p, const std::string& in, bool furniture, int offered = 0) const {
        const bool onGame = in == "GameMc";
        const LookRow* r = rowFor(p, in, onGame);
        if (r && r->kind != Kind::Unset) p.look.kind = r->kind;
        if (const int item = r ? r->item : offered; item > 0) {
            p.look.caption = itemName(tables, item);
            if (p.look.kind == Kind::Unset) p.look.kind = Kind::Pickup;
            return;
        }
        if (r) {
            p.look.caption = r->caption;
            return;
        }
        if (p.look.set()) return;  // framework clips carry their own
        if (furniture) {
            if (const platform::Presentation* f = furnitureLook(p.name)) {
                p.look = *f;
                return;
            }
        }
        if (onGame && p.name == "downbtn") {
            // The first view with a way back among those the placement's frames show.
            size_t first = tables.views.size();
            auto it = std::lower_bound(backAt.begin(), backAt.end(), p.first,
                                       [](const auto& e, int f) { return e.first < f; });
            for (; it != backAt.end() && it->first <= p.last; ++it) first = std::min(first, it->second);
            p.look = first < tables.views.size()
                         ? Presentation{Kind::BackLink, "Back to " + caption(tables.views[first].back)}
                         : Presentation{Kind::BackLink, "Back"};
            return;
        }
        if (onGame) {
            // "pt<id>" takes item <id>; "prop<id>" pictures it in the scene until it is taken.
            for (auto [prefix, kind] : {std::pair{"pt", Kind::Pickup}, std::pair{"prop", Kind::Decor}}) {
                const size_t at = std::char_traits<char>::length(prefix);
                if (!startsWith(p.name, prefix)) continue;
                const std::string n = numberAfter(p.name, at);
                if (n.empty() || n.size() != p.name.size() - at || n.size() > 6) continue;
                const int id = std::stoi(n);
                if (kind == Kind::Decor && !hasItem(tables, id)) continue;
                p.look = {kind, itemName(tables, id)};
                return;
            }
        }
        std::string target = targetOf(p.name);
        if (target.empty()) return;
        const bool room = startsWith(target, "main");
        p.look = {room ? Kind::RoomLink : Kind::Hotspot, caption(target)};
    }
};

namespace {

Symbol& edit(SymbolLibrary& lib, const std::string& name) { return lib.define(name, lib.find(name)->frames); }

bool isFurnitureSymbol(const std::string& name) {
    static const char* const names[] = {"GameMc",        "soundMc",     "PauseOverlayMc",
                                        "MenuConfirmMc", "HintPanelMc", "DragScrollMc"};
    return startsWith(name, "fw.") ||
           std::any_of(std::begin(names), std::end(names), [&name](const char* n) { return name == n; });
}

}  // namespace

Presenter::Presenter(const GameTables& tables) : ctx_(std::make_unique<Context>(tables)) {}
Presenter::~Presenter() = default;

int Presenter::frameOf(const std::string& label) const {
    const int* f = ctx_->frames.find(label);
    return f ? *f : 0;
}

std::string Presenter::caption(const std::string& view) const { return ctx_->caption(view); }

void Presenter::kindAndClue(SymbolLibrary& lib, const std::string& name) const {
    const GameTables& tables = ctx_->tables;
    if (auto it = tables.presentation.symbols.find(name); it != tables.presentation.symbols.end())
        edit(lib, name).look.kind = it->second;
    // Clues carried by the game's own text symbols.
    for (const auto& c : tables.presentation.clues) {
        if (c.symbol != name) continue;
        showClue(edit(lib, name), tables, c);
    }
}

void Presenter::placements(SymbolLibrary& lib, const std::string& name) const {
    const bool furniture = isFurnitureSymbol(name);
    Symbol& s = edit(lib, name);
    // What its registered row offers: the symbol itself, wherever it is placed, or a child.
    const std::vector<patterns::PickupPart>& offers = offeredBy(s);
    auto offered = [&offers](const std::string& part) {
        for (const auto& o : offers)
            if (o.part == part) return o.item;
        return 0;
    };
    if (const int item = offered("self"); item > 0) {
        if (s.look.kind == Kind::Unset) s.look.kind = Kind::Pickup;
        if (s.look.caption.empty()) s.look.caption = itemName(ctx_->tables, item);
    }
    for (auto& p : s.placements) ctx_->derive(p, name, furniture, offered(p.name));
}

void Presenter::derive(Placement& p, const std::string& in) const {
    ctx_->derive(p, in, isFurnitureSymbol(in));
}

void Presenter::symbol(SymbolLibrary& lib, const std::string& name) const {
    kindAndClue(lib, name);
    placements(lib, name);
}

void Presenter::places(SymbolLibrary& lib, const std::function<bool(const std::string&)>& editing,
                       const std::function<bool(const std::string&)>& visible) const {
    auto find = [&lib, &visible](const std::string& name) {
        return !visible || visible(name) ? lib.find(name) : nullptr;
    };
    // Where a drop rule takes an item, the player sees a place: a hit area that would show as a
    // backdrop or a decoration is drawn as one. Only the symbols `editing` names are changed.
    for (const auto& d : ctx_->tables.drops) {
        const int* frame = ctx_->frames.find(d.view);
        if (!frame) continue;
        const std::string& path = d.hit.empty() ? d.target : d.hit;
        std::string in = "GameMc";
        for (size_t start = 0; !path.empty();) {
            const size_t dot = path.find('.', start);
            const std::string_view part = std::string_view(path).substr(
                start, dot == std::string::npos ? std::string::npos : dot - start);
            const Symbol* sym = find(in);
            if (!sym) break;
            const Placement* found = nullptr;
            for (const auto& p : sym->placements)
                if (p.name == part && (in != "GameMc" || (*frame >= p.first && *frame <= p.last))) found = &p;
            if (!found) break;
            if (dot == std::string::npos) {
                const auto index = static_cast<size_t>(found - sym->placements.data());
                sym->lookOf(index);  // a look derived later would undo the change below
                const Symbol* of = find(found->symbol);
                Kind k = found->look.kind;
                if (k == Kind::Unset && of) k = of->look.kind;
                if (k == Kind::Unset && of && !of->isText && of->role == platform::Role::Scene)
                    k = Kind::Scene;
                const bool unseen = k == Kind::Scene || k == Kind::Decor;
                if (unseen && editing(in)) {
                    edit(lib, in).placements[index].look.kind = Kind::Place;
                } else if (unseen && found->look.kind == Kind::Unset && editing(found->symbol)) {
                    // Placed on the shared game clip: its symbol, made for this place, shows it.
                    edit(lib, found->symbol).look.kind = Kind::Place;
                }
                break;
            }
            in = found->symbol;
            start = dot + 1;
        }
    }
}

std::string clueGate(const GameTables& t, const ClueRow& c) {
    // A whole answer shows only while its puzzle takes it.
    if (c.dial == 0 || c.needs.empty() || c.needs.find_first_of("|!") != std::string::npos) return c.needs;
    const std::vector<std::string> needs = patterns::Cond(c.needs).names();
    // One dial's part of it shows from the step that reveals that part: the flag of the condition
    // its own view sets as it shows, else the condition's flag for its part of the dials (the
    // flags in dial order, each for as many dials).
    std::set<std::string> views;
    if (!c.view.empty()) views.insert(c.view);
    if (!c.symbol.empty())
        for (const LayoutClip& l : t.layout)
            if (l.symbol == c.symbol) views.insert(l.views.begin(), l.views.end());
    std::set<std::string> set;
    std::string gate;
    for (const ViewDef& v : t.views) {
        if (!views.count(v.label)) continue;
        for (const std::string& f : v.clueFlags)
            if (std::find(needs.begin(), needs.end(), f) != needs.end() && set.insert(f).second)
                gate += (gate.empty() ? "" : " & ") + f;
    }
    if (!gate.empty()) return gate;
    const size_t n = needs.size(), dials = c.answer.size();
    if (n > 1 && dials % n == 0 && static_cast<size_t>(c.dial) <= dials)
        return needs[static_cast<size_t>(c.dial - 1) / (dials / n)];
    return c.needs;
}

namespace {

// The gated clue clips alive, for a flag set between frames.
struct Gated {
    std::weak_ptr<platform::Clip> clip;
    std::function<void(platform::Clip&)> update;
};
std::vector<Gated>& gatedClues() {
    static std::vector<Gated> all;
    return all;
}

// Drops the clips gone from the list.
void forgetGone() {
    auto& all = gatedClues();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Gated& c) { return c.clip.expired(); }),
              all.end());
}

}  // namespace

void refreshClues(GameMc& g) {
    forgetGone();
    auto& all = gatedClues();
    for (size_t i = 0; i < all.size(); ++i)
        if (platform::ClipPtr c = all[i].clip.lock(); c && GameMc::of(*c) == &g) all[i].update(*c);
}

void showClue(Symbol& s, const GameTables& t, const ClueRow& c) {
    s.text = shownClue(t.presentation, c);
    s.look = {Kind::Clue, c.caption};
    const std::string gate = clueGate(t, c);
    if (gate.empty()) return;
    auto needs = std::make_shared<const patterns::Cond>(gate);
    if (!needs->valid()) platform::trace("presentation: clue condition \"" + gate + "\": " + needs->error());
    std::function<platform::ClipPtr()> make = s.factory;
    if (!make) make = [] { return std::make_shared<platform::Clip>(); };
    s.factory = [make, needs] {
        platform::ClipPtr clip = make();
        // Hidden while the puzzle would refuse the answer; shown again once it takes it, unless
        // something else hid it meanwhile.
        auto hidden = std::make_shared<bool>(false);
        auto update = [needs, hidden](platform::Clip& c) {
            GameMc* g = GameMc::of(c);
            // A flag the view now shown sets as it shows counts already: its clue is the reveal.
            auto set = [g](const std::string& f) {
                if (g->flag(f)) return true;
                const std::string view = g->view();
                for (const ViewDef& v : g->tables().views)
                    if (v.label == view)
                        return std::find(v.clueFlags.begin(), v.clueFlags.end(), f) != v.clueFlags.end();
                return false;
            };
            const bool holds = g && needs->eval(set);
            if (!holds && c.visible) {
                c.visible = false;
                *hidden = true;
                c.runtime().markChanged();
            } else if (holds && *hidden) {
                c.visible = true;
                *hidden = false;
                c.runtime().markChanged();
            }
        };
        auto onEvent = [update](platform::Event& e) {
            if (e.currentTarget) update(*e.currentTarget);
        };
        clip->on(platform::EventType::Added, "clueGate", onEvent);
        clip->on(platform::EventType::EnterFrame, "clueGate", onEvent);
        if (gatedClues().size() >= 256) forgetGone();
        gatedClues().push_back({clip, update});
        return clip;
    };
}

void applyPresentation(SymbolLibrary& lib, const GameTables& tables, const std::set<std::string>& done) {
    const Presenter pr(tables);
    for (const auto& [name, kind] : tables.presentation.symbols)
        if (lib.has(name)) edit(lib, name).look.kind = kind;
    for (const auto& c : tables.presentation.clues) {
        if (c.symbol.empty() || !lib.has(c.symbol)) continue;
        showClue(edit(lib, c.symbol), tables, c);
    }
    std::vector<std::string> names;
    for (const auto& [name, sym] : lib.all())
        if (!done.count(name)) names.push_back(name);
    for (const auto& name : names) pr.placements(lib, name);
    const std::set<std::string> editing(names.begin(), names.end());
    pr.places(lib, [&editing](const std::string& n) { return editing.count(n) > 0; });
}

}  // namespace framework
