/*
 * Supplies the display symbols the framework adds to a game and checks a game's tables against the
 * library. A name asked of the library reaches FrameworkDefiner, which finds it in a sorted table
 * of generic symbols or builds the game clip, a link button or a clue row from the tables, and
 * then has the Presenter give it its looks. The game's own symbols come later, through a resolver.
 * checkLayout completes the library first, then follows placements from GameMc and returns what it
 * finds as text. Definer and resolver refer to the tables, which must outlive the library.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "framework/furniture.hpp"
#include "framework/game.hpp"
#include "framework/presentation.hpp"
#include "framework/screen.hpp"
#include "platform/scrollbar.hpp"

namespace framework {

using platform::Rect;
using platform::Role;
using platform::Symbol;
using platform::SymbolLibrary;

namespace {

// Height of one inventory row. A slot is 60 high and starts 5 into its row, so 10 remain between
// neighbouring slots.
constexpr double kSlotPitch = 70;

// A clip that only shows something: the view's name, an inner window's panel, a clue.
class ShownOnlyMc : public platform::Clip {
public:
    void init() override {
        // Two flags are set because the clip and the children inside it are switched off
        // separately for the mouse.
        mouseEnabled = false;
        mouseChildren = false;
    }
};

// A note of the furniture: hidden until the furniture gives it a text.
class NoteMc : public ShownOnlyMc {
public:
    void init() override {
        // The base call must stay: it is what keeps a note from taking clicks once it becomes
        // visible.
        ShownOnlyMc::init();
        visible = false;
    }
};

int maxItem(const GameTables& s) {
    // Starts at 1 so that a game without items still gives its item symbols one frame. The result
    // is the highest id, not the number of items: ids 1, 2 and 5 give 5, since frames are numbered
    // by item id.
    int m = 1;
    for (const auto& i : s.items) m = std::max(m, i.id);
    return m;
}

// Lets a game move a piece of furniture by naming it in its rects; a name without an entry keeps
// the framework's default place.
Rect rectOr(const GameTables& s, const std::string& name, Rect def) {
    auto it = s.furniture.rects.find(name);
    return it == s.furniture.rects.end() ? def : it->second;
}

// Defines a symbol whose clips are made as objects of class T. The factory captures nothing, so T
// needs a default constructor, and settings taken from the tables have to be captured by a factory
// written out by hand, as for soundMc.
template <class T>
void classSymbol(SymbolLibrary& lib, const std::string& name, int frames, Role role = Role::Scene) {
    Symbol& s = lib.define(name, frames);
    s.role = role;
    s.factory = [] { return std::make_shared<T>(); };
}

// Returns the symbol by reference so that callers can go on to set its states or look in the same
// expression.
Symbol& simple(SymbolLibrary& lib, const std::string& name, int frames, Role role) {
    Symbol& s = lib.define(name, frames);
    s.role = role;
    return s;
}

Symbol& text(SymbolLibrary& lib, const std::string& name, const std::string& initial = {}) {
    Symbol& s = lib.define(name, 1);
    s.role = Role::Text;
    s.isText = true;
    s.text = initial;
    return s;
}

// A text that takes no click: titles, how to play, the end's words.
Symbol& shownText(SymbolLibrary& lib, const std::string& name, const std::string& initial) {
    classSymbol<ShownOnlyMc>(lib, name, 1, Role::Text);
    // Asks for the symbol just defined by classSymbol again, to add its text settings; the factory
    // and role set there stay in force.
    Symbol& s = lib.define(name);
    s.isText = true;
    s.text = initial;
    s.look.kind = platform::Kind::Text;
    return s;
}

// Names in frame order: entry 0 belongs to item 1, entry k - 1 to frame k. Ids missing from the
// item table get an entry too, as leaving one out would shift the names of the items after it onto
// the wrong frames.
std::vector<std::string> itemNames(const GameTables& tables) {
    const int items = maxItem(tables);
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(items));
    for (int id = 1; id <= items; ++id) names.push_back(itemName(tables, id));
    return names;
}

// The generic symbols, each made alone when first looked up.
using Define = void (*)(SymbolLibrary&, const GameTables&);
// One row of the lookup table. The function repeats the name as a literal, because a plain
// function pointer cannot capture it; both spellings must agree, or looking up the row's name
// would define a different symbol.
struct Generic {
    std::string_view name;
    Define define;
};

// The table is built once, on first use, and shared by the games in the process. Anything that
// differs from game to game therefore has to come from the GameTables argument and not be stored
// in a row.
const std::vector<Generic>& generics() {
    static const std::vector<Generic> table = [] {
        std::vector<Generic> g = {
            {"fw.button",
             [](SymbolLibrary& lib, const GameTables&) { simple(lib, "fw.button", 1, Role::Button); }},
            {"fw.switch",
             [](SymbolLibrary& lib, const GameTables&) {
                 // The labels follow the frames: "on" for frame 1 and "off" for frame 2.
                 simple(lib, "fw.switch", 2, Role::Button).states = {"on", "off"};
             }},
            {"fw.indicator",
             [](SymbolLibrary& lib, const GameTables&) { simple(lib, "fw.indicator", 2, Role::Panel); }},
            {"fw.text", [](SymbolLibrary& lib, const GameTables&) { text(lib, "fw.text"); }},
            // Empty until "0:0" or the first tick of a continued game.
            {"fw.timeText", [](SymbolLibrary& lib, const GameTables&) { text(lib, "fw.timeText"); }},
            // Inventory column.
            {"containermc",
             [](SymbolLibrary& lib, const GameTables& tables) {
                 const int items = maxItem(tables);
                 classSymbol<ContainerMc>(lib, "containermc", items, Role::Slot);
                 // Same frame count as given to classSymbol above; this call fetches that symbol
                 // to add its children and look.
                 Symbol& slot = lib.define("containermc", items);
                 // Copies the placement on purpose, as the tables are const and the end frame may
                 // need filling in.
                 for (platform::Placement p : tables.furniture.slotChildren) {
                     // A last frame of 0 or less means "up to the last item". With 12 items, a
                     // child given as first 3 and last 0 is placed on frames 3 to 12.
                     if (p.last <= 0) p.last = items;
                     slot.placements.push_back(p);
                 }
                 // Held slots show the name of the item on their frame.
                 slot.look.kind = platform::Kind::HeldItem;
                 slot.states = itemNames(tables);
             }},
            {"tweenMc",
             [](SymbolLibrary& lib, const GameTables& tables) {
                 // The flying item shows the name of its item.
                 Symbol& flyer = simple(lib, "tweenMc", maxItem(tables), Role::Item);
                 flyer.look.kind = platform::Kind::HeldItem;
                 flyer.states = itemNames(tables);
             }},
            {"fw.mcContainer",
             [](SymbolLibrary& lib, const GameTables&) {
                 Symbol& container = lib.define("fw.mcContainer", 1);
                 container.role = Role::Panel;
                 container.placements.reserve(kSlots);
                 // Names the slots i1, i2 and so on, from the top down. Slot 1 lies at y 5, slot 2
                 // at 1 * 70 + 5 = 75, slot 3 at 145.
                 for (int k = 1; k <= kSlots; ++k)
                     container.place("i" + std::to_string(k), "containermc",
                                     {5, (k - 1) * kSlotPitch + 5, 60, 60});
             }},
            {"fw.mcContent",
             [](SymbolLibrary& lib, const GameTables&) {
                 Symbol& content = lib.define("fw.mcContent", 1);
                 content.role = Role::Panel;
                 content.place("mcContainer", "fw.mcContainer", {0, 0, 70, kSlots * kSlotPitch});
             }},
            {"fw.scrollbar",
             [](SymbolLibrary& lib, const GameTables& tables) {
                 Symbol& bar = lib.define("fw.scrollbar", 1);
                 bar.role = Role::Panel;
                 // The factory runs long after this function has returned, so it keeps the
                 // runtime's address and a copy of the rectangle. The runtime must still exist
                 // when a bar is created.
                 platform::Runtime* rt = &lib.runtime();
                 // Uses the same name and default as the placement in defineGameMc, so the bar is
                 // built at the size of the place it gets there.
                 Rect barRect = rectOr(tables, "mcScrollbar", screen::kScrollbar);
                 bar.factory = [rt, barRect] {
                     return platform::ScrollBar::create(*rt, barRect.w, barRect.h, 40);
                 };
             }},
            {"fw.captionPics",
             [](SymbolLibrary& lib, const GameTables& tables) {
                 // The caption pictures show the name of the item on their frame.
                 Symbol& captionPics = simple(lib, "fw.captionPics", maxItem(tables), Role::Item);
                 captionPics.look.kind = platform::Kind::Text;
                 captionPics.states = itemNames(tables);
             }},
            {"fw.text_mc",
             [](SymbolLibrary& lib, const GameTables&) {
                 Symbol& pages = lib.define("fw.text_mc", 1);
                 pages.role = Role::Panel;
                 pages.place("e", "fw.captionPics", {0, 0, 60, 24});
             }},
            // Sound panel.
            {"fw.volumeslider",
             [](SymbolLibrary& lib, const GameTables&) {
                 Symbol& slider = lib.define("fw.volumeslider", 1);
                 slider.role = Role::Panel;
                 slider.place("mc", "fw.button", {0, 0, 20, 20});
             }},
            {"soundMc",
             [](SymbolLibrary& lib, const GameTables& tables) {
                 Symbol& panel = lib.define("soundMc", 1);
                 panel.role = Role::Panel;
                 // Copied out of the tables so that the factory needs no reference to them when a
                 // panel is made.
                 const bool traceKnob = tables.furniture.traceSoundKnob;
                 panel.factory = [traceKnob] {
                     auto p = std::make_shared<SoundPanelMc>();
                     p->traceKnob = traceKnob;
                     return p;
                 };
                 // Below the panel's title bar; Close sits at the bar's right end.
                 panel.place("bgsoundBtn", "fw.switch", {20, 40, 130, 34});
                 panel.place("musicMc", "fw.indicator", {160, 42, 30, 30});
                 panel.place("effectsoundBtn", "fw.switch", {20, 86, 130, 34});
                 panel.place("effectMc", "fw.indicator", {160, 88, 30, 30});
                 panel.place("volumeslider", "fw.volumeslider", {20, 140, 220, 20});
                 panel.place("deviceTxt", "fw.text", {20, 168, 260, 24});  // says when there is no device
                 panel.place("_closeBtn", "fw.button", {230, 2, 66, 22});
             }},
            // Furniture.
            {"PauseOverlayMc",
             [](SymbolLibrary& lib, const GameTables&) {
                 Symbol& pause = lib.define("PauseOverlayMc", 2);
                 pause.role = Role::Panel;
                 pause.factory = [] { return std::make_shared<PauseOverlayMc>(); };
                 // The button is placed on frame 2 alone; frame 1 of the overlay is empty.
                 pause.place("MC", "fw.button", {350, 220, 100, 40}, 2, 2);
             }},
            {"MenuConfirmMc",
             [](SymbolLibrary& lib, const GameTables&) {
                 Symbol& menu = lib.define("MenuConfirmMc", 2);
                 menu.factory = [] { return std::make_shared<MenuConfirmMc>(); };
                 // Frame 1 is the closed state with just the menu button. The question and its
                 // answers exist on frame 2, so changing frame is enough to open or close them.
                 menu.place("MainMeneumc", "fw.button", {0, 0, 80, 28}, 1, 1);
                 // The question over the dimmed view, in the middle of the drawing area, answers
                 // below it.
                 menu.place("confirmPanel", "fw.window", {10, 162, 300, 130}, 2, 2);
                 // Question and answers share the panel's centre line: the panel runs from x 10 to
                 // 310, centre 160; the question from 35 to 285; the two buttons together from 80
                 // to 240. The panel is placed before them so that it lies underneath.
                 menu.place("question", "fw.menuQuestion", {35, 200, 250, 30}, 2, 2);
                 menu.place("yesBtn", "fw.button", {80, 244, 70, 32}, 2, 2);
                 menu.place("noBtn", "fw.button", {170, 244, 70, 32}, 2, 2);
             }},
            {"fw.menuQuestion",
             [](SymbolLibrary& lib, const GameTables&) {
                 shownText(lib, "fw.menuQuestion", "Leave this game for the main menu?");
             }},
            {"WalkthroughBtn",
             [](SymbolLibrary& lib, const GameTables&) {
                 classSymbol<WalkthroughBtn>(lib, "WalkthroughBtn", 1, Role::Button);
             }},
            {"RateBtn", [](SymbolLibrary& lib,
                           const GameTables&) { classSymbol<RateBtn>(lib, "RateBtn", 1, Role::Button); }},
            {"fw.note",
             [](SymbolLibrary& lib, const GameTables&) {
                 shownText(lib, "fw.note", "");
                 // Replaces the factory that shownText has just set, so this line must come after
                 // it. Otherwise the note would be a plain ShownOnlyMc and would start out
                 // visible.
                 lib.define("fw.note").factory = [] { return std::make_shared<NoteMc>(); };
             }},
            {"HandCursorMc",
             [](SymbolLibrary& lib, const GameTables&) {
                 classSymbol<HandCursorMc>(lib, "HandCursorMc", 1, Role::Hotspot);
             }},
            {"MouseOffMc",
             [](SymbolLibrary& lib, const GameTables&) {
                 classSymbol<MouseOffMc>(lib, "MouseOffMc", 1, Role::Scene);
             }},
            {"HintPanelMc",
             [](SymbolLibrary& lib, const GameTables&) {
                 // Frame 2 has no children here. Frame 3 holds the two choices and the short note,
                 // frame 4 the long text and a button of its own.
                 Symbol& hint = lib.define("HintPanelMc", 4);
                 hint.factory = [] { return std::make_shared<HintPanelMc>(); };
                 // Open, its choices and notes lie in the bottom band right of the back button,
                 // the choices right of the caption: they cover nothing that takes a click (an
                 // inner window's title bar and close button, the play area, the column).
                 hint.place("mcc", "fw.button", {0, 0, 60, 28}, 1, 1);
                 hint.place("buttonMc", "fw.button", {0, 0, 60, 28}, 3, 3);
                 hint.place("txtBtn", "fw.button", {174, 436, 92, 28}, 3, 3);
                 hint.place("videobtn", "WalkthroughBtn", {270, 436, 98, 28}, 3, 3);
                 hint.place("buttonMc1", "fw.button", {0, 0, 60, 28}, 4, 4);
                 // Positions are relative to the panel's own place, hence the negative x. On frame
                 // 3 the note runs from -144 to 170 and stops 4 short of txtBtn at 174; on frame 4
                 // no choices are placed, so the text may run on to 370.
                 hint.place("hintNote", "fw.note", {-144, 433, 314, 38}, 3, 3);
                 hint.place("hintText", "fw.note", {-144, 433, 514, 38}, 4, 4);
             }},
            {"fw.dragContent",
             [](SymbolLibrary& lib, const GameTables&) {
                 simple(lib, "fw.dragContent", 1, Role::Text).isText = true;
             }},
            {"fw.viewName",
             [](SymbolLibrary& lib, const GameTables&) {
                 classSymbol<ShownOnlyMc>(lib, "fw.viewName", 1, Role::Text);
                 lib.define("fw.viewName").look.kind = platform::Kind::ViewBar;
             }},
            {"fw.window",
             [](SymbolLibrary& lib, const GameTables&) {
                 classSymbol<ShownOnlyMc>(lib, "fw.window", 1, Role::Panel);
                 lib.define("fw.window").look.kind = platform::Kind::Window;
             }},
            {"fw.scroller",
             [](SymbolLibrary& lib, const GameTables&) { simple(lib, "fw.scroller", 1, Role::Button); }},
            {"fw.dragTrack",
             [](SymbolLibrary& lib, const GameTables&) {
                 Symbol& track = lib.define("fw.dragTrack", 1);
                 track.role = Role::Panel;
                 track.place("scroller_mc", "fw.scroller", {4, 3, 12, 30});
             }},
            {"DragScrollMc",
             [](SymbolLibrary& lib, const GameTables&) {
                 Symbol& drag = lib.define("DragScrollMc", 1);
                 drag.role = Role::Panel;
                 drag.factory = [] { return std::make_shared<DragScrollMc>(); };
                 // The content is taller (800) than the mask (384), and the difference is what can
                 // be scrolled. Mask and track have the same height, so the track stands exactly
                 // beside the visible part.
                 drag.place("content_mc", "fw.dragContent", {0, 0, 260, 800});
                 drag.place("mask_mc", "fw.button", {0, 0, 260, 384});
                 drag.place("scrollbar_mc", "fw.dragTrack", {264, 0, 20, 384});
             }},
            // Shell clips.
            {"fw.gameTitle",
             [](SymbolLibrary& lib, const GameTables& tables) {
                 shownText(lib, "fw.gameTitle", gameTitle(tables));
             }},
            {"fw.howToPlay",
             [](SymbolLibrary& lib, const GameTables&) {
                 shownText(lib, "fw.howToPlay",
                           "Tap a thing to look closer or to pick it up.\n"
                           "Drag an item from the column on the right to where it belongs.\n"
                           "An item with a magnifying glass opens when pressed: use it by dropping "
                           "other items into it.");
             }},
            {"fw.escaped",
             [](SymbolLibrary& lib, const GameTables&) { shownText(lib, "fw.escaped", "You escaped"); }},
        };
        // genericNamed searches by halves and relies on this order. Sorting here lets the rows
        // above stay grouped by subject, and a new row may be added anywhere among them.
        std::sort(g.begin(), g.end(), [](const Generic& a, const Generic& b) { return a.name < b.name; });
        return g;
    }();
    return table;
}

// Binary search by exact name. lower_bound gives the first row not less than the name, which may
// be a different one or the end, so both are tested. The returned pointer stays valid because the
// table is never changed after it is built.
const Generic* genericNamed(std::string_view name) {
    const auto& g = generics();
    auto it = std::lower_bound(g.begin(), g.end(), name,
                               [](const Generic& e, std::string_view n) { return e.name < n; });
    return it != g.end() && it->name == name ? &*it : nullptr;
}

constexpr std::string_view kLinkPrefix = "fw.link.", kCluePrefix = "fw.clue.";

// A string shorter than the prefix is fine: substr then gives what there is, and the comparison
// fails.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The clue row shown by the framework's symbol "fw.clue.<k>" (k from 1), when it places one.
const ClueRow* placedClue(const GameTables& tables, const Presenter& at, size_t k) {
    // Clue numbers start at 1 while the rows start at 0, so number 1 is row 0. Zero has to be
    // refused before the subtraction, since an unsigned 0 - 1 would wrap round to a huge index.
    if (k < 1 || k > tables.presentation.clues.size()) return nullptr;
    const ClueRow& c = tables.presentation.clues[k - 1];
    // The framework places a clue itself when the row names no symbol but does name a view that
    // has a frame. These conditions must match the ones in defineGameMc, or a placement would
    // refer to a symbol that cannot be made.
    return c.symbol.empty() && !c.view.empty() && at.frameOf(c.view) ? &c : nullptr;
}

// Gives the first row with that name, so link buttons sharing a name also share that row's setting
// key and kind.
const LinkButtonDef* linkNamed(const GameTables& tables, std::string_view name) {
    for (const auto& l : tables.furniture.links)
        if (l.name == name) return &l;
    return nullptr;
}

// Lays out the whole game on one clip with a frame for each shell screen and view. Placements made
// earlier lie below later ones, so the order of the blocks is the stacking order: window panels,
// the game's clips, clues, navigation, view names, then shell and play furniture. Moving a block
// changes what covers what.
void defineGameMc(SymbolLibrary& lib, const GameTables& tables, const Presenter& at) {
    const int frames = gameClipFrames(tables);
    Symbol& g = lib.define("GameMc", frames);
    g.role = Role::Scene;
    g.label(tables.shell.start, "start").label(tables.shell.inst, "inst").label(tables.shell.game, "game");
    g.label(tables.shell.cong, "cong");
    for (const auto& v : tables.views)
        if (v.frame >= 1 && v.frame <= frames) g.label(v.frame, v.label);
    // The play range ends one frame before "cong". With the game frame at 3 and cong at 40, play
    // clips are placed on frames 3 to 39.
    const int firstPlay = tables.shell.game, lastPlay = tables.shell.cong - 1;
    // A view counts as an inner window by its label's prefix or by being listed among the windows.
    // Either way it gets the panel, with its name in the title, and no separate name bar.
    auto isWindow = [&tables](const std::string& l) {
        return l.rfind("iner", 0) == 0 || std::any_of(tables.windows.begin(), tables.windows.end(),
                                                      [&l](const InnerWindowDef& w) { return w.label == l; });
    };
    // An estimate that spares the list from growing many times, not a limit. A play row takes one
    // placement however many frames it spans, other rows one for each view they name.
    size_t count = tables.presentation.clues.size() + 2 * tables.views.size() + 30;
    for (const auto& c : tables.layout) count += c.play ? 1 : c.views.size();
    for (const auto& l : tables.furniture.links) count += l.views.size();
    g.placements.reserve(count);

    // An inner window is a titled panel under its contents.
    for (const auto& v : tables.views) {
        if (v.frame < 1 || v.frame > frames || !isWindow(v.label)) continue;
        g.place("fw_window", "fw.window", rectOr(tables, "fw_window", screen::kWindow), v.frame, v.frame);
        // place() has just appended the panel, so back() is that placement; nothing may be placed
        // between the two lines.
        g.placements.back().look.caption = at.caption(v.label);
    }

    // The game's own clips, below the furniture.
    for (const auto& c : tables.layout) {
        if (c.play) {
            // One placement across the play range, instead of one for each view.
            g.place(c.name, c.symbol, c.rect, firstPlay, lastPlay);
            continue;
        }
        for (const auto& view : c.views) {
            const int f = at.frameOf(view);
            // Frame 0 stands for an unknown view. The row is skipped for that view with a trace
            // message, and its other views are still placed.
            if (!f) {
                platform::trace("layout: \"" + c.name + "\" names an unknown view \"" + view + "\"");
                continue;
            }
            g.place(c.name, c.symbol, c.rect, f, f);
        }
    }
    int clueNo = 0;
    for (const auto& c : tables.presentation.clues) {
        // Counts before the row can be skipped, so the number is always the row's position in the
        // table. If row 1 brings its own symbol and row 2 is placed here, row 2 becomes
        // "fw.clue.2", which placedClue turns back into index 1.
        ++clueNo;
        if (!c.symbol.empty() || c.view.empty()) continue;
        const int f = at.frameOf(c.view);
        if (!f) {
            platform::trace("presentation: a clue names an unknown view \"" + c.view + "\"");
            continue;
        }
        g.place("fw_clue" + std::to_string(clueNo), std::string(kCluePrefix) + std::to_string(clueNo), c.rect,
                f, f);
    }
    for (const auto& v : tables.views) {
        if (v.frame < 1 || v.frame > frames) continue;
        // A back button appears just where the view has somewhere to go back to. A game that turns
        // the automatic buttons off has to place its own "downbtn", which checkLayout looks for.
        if (tables.autoBackButtons && !v.back.empty())
            g.place("downbtn", "fw.button", rectOr(tables, "downbtn", screen::kBack), v.frame, v.frame);
        if (tables.autoCloseButtons && isWindow(v.label))
            g.place("closeBtn", "fw.button", rectOr(tables, "closeBtn", screen::kClose), v.frame, v.frame);
    }
    for (const auto& l : tables.furniture.links)
        for (const auto& view : l.views)
            if (const int f = at.frameOf(view))
                g.place(l.name, std::string(kLinkPrefix) + l.name, l.rect, f, f);

    // The view's name, in a bar clear of the timer (an inner window carries it in its title).
    for (const auto& v : tables.views) {
        if (v.frame < 1 || v.frame > frames || isWindow(v.label)) continue;
        g.place("fw_viewName", "fw.viewName", rectOr(tables, "fw_viewName", screen::kViewName), v.frame,
                v.frame);
        g.placements.back().look.caption = at.caption(v.label);
    }

    // Shell clips.
    g.place("fw_title", "fw.gameTitle", rectOr(tables, "fw_title", screen::kGameTitle), tables.shell.start,
            tables.shell.start);
    g.place("fw_howto", "fw.howToPlay", rectOr(tables, "fw_howto", screen::kHowTo), tables.shell.inst,
            tables.shell.inst);
    g.place("fw_escaped", "fw.escaped", rectOr(tables, "fw_escaped", screen::kEscaped), tables.shell.cong,
            tables.shell.cong);
    g.place("playbtn", "fw.button", rectOr(tables, "playbtn", screen::kNewGame), tables.shell.start,
            tables.shell.start);
    g.place("continuebtn", "fw.button", rectOr(tables, "continuebtn", screen::kContinue), tables.shell.start,
            tables.shell.start);
    g.place("backbtn", "fw.button", rectOr(tables, "backbtn", screen::kHowToBack), tables.shell.inst,
            tables.shell.inst);
    g.place("score", "fw.text", rectOr(tables, "score", screen::kScore), tables.shell.cong,
            tables.shell.cong);
    g.place("playagnbtn", "fw.button", rectOr(tables, "playagnbtn", screen::kPlayAgain), tables.shell.cong,
            tables.shell.cong);
    g.place("MainMeneumc", "fw.button", rectOr(tables, "MainMeneumc", screen::kMainMenu), tables.shell.cong,
            tables.shell.cong);

    // Play furniture, on every frame from the set-up frame to the one before "cong".
    if (lastPlay >= firstPlay) {
        g.place("timeText", "fw.timeText", rectOr(tables, "timeText", screen::kTimer), firstPlay, lastPlay);
        g.place("pausebut", "fw.button", rectOr(tables, "pausebut", screen::kPause), firstPlay, lastPlay);
        g.place("btnMute", "fw.button", rectOr(tables, "btnMute", screen::kMute), firstPlay, lastPlay);
        if (tables.furniture.menuConfirm)
            g.place("menuMc", "MenuConfirmMc", rectOr(tables, "menuMc", screen::kMenu), firstPlay, lastPlay);
        if (tables.furniture.hintPanel)
            g.place("hintMc", "HintPanelMc", rectOr(tables, "hintMc", screen::kHint), firstPlay, lastPlay);
        if (tables.furniture.rateButton) {
            g.place("rateBtn", "RateBtn", rectOr(tables, "rateBtn", screen::kRate), firstPlay, lastPlay);
            g.place("rateNote", "fw.note", rectOr(tables, "rateNote", screen::kRateNote), firstPlay,
                    lastPlay);
        }
        // The item caption differs by family: family A gets a clip whose frames follow the items,
        // the others a plain text field. Both take the same default place, but a game overrides
        // each under its own name.
        if (tables.family == Family::A)
            g.place("text_mc", "fw.text_mc", rectOr(tables, "text_mc", screen::kCaption), firstPlay,
                    lastPlay);
        else
            g.place("txtObject", "fw.text", rectOr(tables, "txtObject", screen::kCaption), firstPlay,
                    lastPlay);
        g.place("mcContent", "fw.mcContent", rectOr(tables, "mcContent", screen::kInventory), firstPlay,
                lastPlay);
        g.place("mcScrollbar", "fw.scrollbar", rectOr(tables, "mcScrollbar", screen::kScrollbar), firstPlay,
                lastPlay);
        g.place("soundmc", "soundMc", rectOr(tables, "soundmc", screen::kSoundPanel), firstPlay, lastPlay);
        // Placed last among the play furniture, so the overlay lies above the rest of it.
        g.place("pauseMc", "PauseOverlayMc", rectOr(tables, "pauseMc", screen::kPauseOverlay), firstPlay,
                lastPlay);
    }
}

// The framework's part of a library: every symbol made, with its presentation, when it is first
// looked up.
struct FrameworkDefiner : std::enable_shared_from_this<FrameworkDefiner> {
    // Keeps a reference, not a copy. The definer lives as long as the library's callbacks that
    // hold it, so the tables must live at least as long.
    explicit FrameworkDefiner(const GameTables& t) : tables(t) {}
    const GameTables& tables;
    // Made on first need and then kept, so listing or testing plain generic names costs no
    // Presenter. It is mutable because const lookups such as clueNumber may be the first to need
    // it.
    mutable std::unique_ptr<Presenter> presenter;

    const Presenter& present() const {
        if (!presenter) presenter = std::make_unique<Presenter>(tables);
        return *presenter;
    }

    // Tells whether define() would make a symbol of this name, without making it. A new kind of
    // name has to be added here, in define() and in names() together.
    bool knows(std::string_view name) const {
        if (name == "GameMc" || genericNamed(name)) return true;
        if (startsWith(name, kLinkPrefix))
            return linkNamed(tables, name.substr(kLinkPrefix.size())) != nullptr;
        if (startsWith(name, kCluePrefix)) return clueNumber(name) > 0;
        return false;
    }

    // Turns a clue symbol's name into its row number, or 0 if the framework makes no such clue.
    // The name must already be known to begin with the clue prefix.
    size_t clueNumber(std::string_view name) const {
        const std::string_view n = name.substr(kCluePrefix.size());
        // Accepts one spelling for each number: "fw.clue.7" gives 7, while "fw.clue.07" and
        // "fw.clue.7a" give 0. The limit of six digits also keeps the conversion below from
        // overflowing and throwing.
        if (n.empty() || n.size() > 6 || n[0] == '0' ||
            !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        const size_t k = std::stoul(std::string(n));
        return placedClue(tables, present(), k) ? k : 0;
    }

    // Makes one symbol and gives it its presentation; an unknown name is left undefined. GameMc
    // returns early because its presentation takes steps of its own, while the other kinds meet at
    // the last line.
    void define(SymbolLibrary& lib, const std::string& name) {
        if (name == "GameMc") {
            defineGameMc(lib, tables, present());
            present().kindAndClue(lib, name);
            // The looks of its many placements are derived as the views that show them are first
            // shown.
            lib.define(name, lib.find(name)->frames).deriveLook =
                [self = shared_from_this()](platform::Placement& p) { self->present().derive(p, "GameMc"); };
            // The lookups of this pass see the framework's symbols alone, as the game's own have
            // no presentation yet.
            auto mine = [this](const std::string& n) { return knows(n); };
            present().places(lib, mine, mine);
            return;
        }
        if (const Generic* g = genericNamed(name)) {
            g->define(lib, tables);
        } else if (startsWith(name, kLinkPrefix)) {
            const LinkButtonDef* l = linkNamed(tables, std::string_view(name).substr(kLinkPrefix.size()));
            if (!l) return;
            Symbol& s = lib.define(name, 1);
            s.role = Role::Button;
            s.look = {platform::Kind::Furniture, l->social ? "Social" : "More games"};
            // Copies of the row's values, so the factory depends neither on the row nor on the
            // tables.
            std::string key = l->settingKey;
            bool social = l->social;
            s.factory = [key, social] { return std::make_shared<LinkButton>(key, social); };
        } else if (startsWith(name, kCluePrefix)) {
            const size_t k = clueNumber(name);
            if (!k) return;
            const ClueRow& c = tables.presentation.clues[k - 1];
            classSymbol<ShownOnlyMc>(lib, name, 1, Role::Text);
            Symbol& s = lib.define(name);
            s.isText = true;
            // Fills in the symbol from the clue's row; the shared presentation step at the end of
            // the function comes after it.
            showClue(s, tables, c);
        } else {
            return;
        }
        present().symbol(lib, name);
    }

    // Lists the names define() can make. buildLibraryLazily uses the list to keep the game's
    // presentation pass away from these symbols, so a name left out here would be treated as one
    // of the game's own.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& g : generics()) out.emplace_back(g.name);
        out.emplace_back("GameMc");
        for (const auto& l : tables.furniture.links) out.push_back(std::string(kLinkPrefix) + l.name);
        for (size_t k = 1; k <= tables.presentation.clues.size(); ++k)
            if (placedClue(tables, present(), k)) out.push_back(std::string(kCluePrefix) + std::to_string(k));
        return out;
    }
};

}  // namespace

void defineFrameworkSymbols(SymbolLibrary& lib, const GameTables& tables) {
    // Both callbacks share this one definer and keep it alive, so they also share its Presenter.
    auto d = std::make_shared<FrameworkDefiner>(tables);
    lib.setDefiner([d](SymbolLibrary& l, const std::string& name) { d->define(l, name); },
                   [d] { return d->names(); });
}

// The eager form: it sets up the same callbacks as buildLibraryLazily and then completes the
// library at once.
void buildLibrary(SymbolLibrary& lib, const GameTables& tables) {
    buildLibraryLazily(lib, tables);
    lib.complete();
}

namespace {

// The game's own symbols, with their presentation, when a view first needs one; `done` are the
// symbols whose presentation is the framework's.
void deferGameSymbols(SymbolLibrary& lib, const GameTables& tables, std::set<std::string> done) {
    // The set is moved into the callback, but the tables are held by reference and must still
    // exist when the resolver runs.
    lib.setResolver([&tables, done = std::move(done)](SymbolLibrary& l) {
        // The game may have no symbol function. When it has one, it must run before the
        // presentation, which works on the symbols it defines.
        if (tables.symbols) tables.symbols(l);
        applyPresentation(l, tables, done);
    });
}

}  // namespace

void buildLibraryLazily(SymbolLibrary& lib, const GameTables& tables) {
    defineFrameworkSymbols(lib, tables);
    // A definer on the stack will do for listing names, as names() never asks for a shared pointer
    // to itself. define() must not be called on such an object.
    const std::vector<std::string> names = FrameworkDefiner(tables).names();
    deferGameSymbols(lib, tables, std::set<std::string>(names.begin(), names.end()));
}

std::shared_ptr<const FrameworkSymbols> frameworkSymbols(platform::Runtime& rt,
                                                         const std::shared_ptr<const GameTables>& tables) {
    // Keeps one set of framework symbols per runtime and tables, handed out as a pointer to const
    // void. The cast below relies on the maker returning a FrameworkSymbols and nothing else.
    auto made = rt.sharedFor(tables, [&rt, &tables] {
        auto part = std::make_shared<FrameworkSymbols>(rt);
        // The definer inside refers to *tables without owning them, so the shared part must not be
        // used after the tables are gone.
        defineFrameworkSymbols(part->lib, *tables);
        return std::shared_ptr<const void>(std::move(part));
    });
    return std::static_pointer_cast<const FrameworkSymbols>(made);
}

void buildLibraryOver(SymbolLibrary& lib, const FrameworkSymbols&, const GameTables& tables) {
    // Only the game's own symbols are ever defined here, so none has its presentation yet.
    deferGameSymbols(lib, tables, {});
}

// ---------------------------------------------------------------- layout check

namespace {

// State of one checkLayout run. It is set up from a brace list, so tables and lib must remain the
// first two members, in this order; the others start empty.
struct Checker {
    const GameTables& tables;
    const SymbolLibrary& lib;
    const Symbol* game = nullptr;
    // Frame of each label on the game clip, shell screens included. checkLayout fills it before
    // making a check that names a view.
    std::map<std::string, int> frameOf;
    std::vector<std::string> problems;
    // Keys of the broken references already told, so that one found along several routes appears
    // once.
    std::set<std::string> reported;

    void problem(std::string s) { problems.push_back(std::move(s)); }

    // A child named `name` placed by `sym` on frame f (any frame when f is 0).
    const platform::Placement* placed(const Symbol& sym, const std::string& name, int f) const {
        for (const auto& p : sym.placements)
            if (p.name == name && (f == 0 || (f >= p.first && f <= p.last))) return &p;
        return nullptr;
    }

    bool exists(const std::string& view, const std::string& path) const {
        auto it = frameOf.find(view);
        return it != frameOf.end() && below(game, it->second, path);
    }

    // The path of children placed below a clip of `sym` showing frame f (any frame when f is 0).
    bool below(const Symbol* sym, int f, const std::string& path) const {
        // An empty path names nothing, so it counts as not placed.
        if (path.empty()) return false;
        size_t start = 0;
        while (true) {
            size_t dot = path.find('.', start);
            std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (!sym) return false;
            // Follows the path one name at a time. For "hintMc.txtBtn" on frame 12, hintMc must be
            // placed on frame 12 of the game clip; txtBtn is then found in HintPanelMc although it
            // is placed just on that clip's frame 3.
            const platform::Placement* p = placed(*sym, part, f);
            if (!p) return false;
            // The last name needs a placement but its symbol is not looked up here; the walk at
            // the end of checkLayout reports unknown symbols.
            if (dot == std::string::npos) return true;
            // An unknown symbol gives null, which the next round turns into "not placed".
            sym = lib.find(p->symbol);
            f = 0;  // nested children may appear on any frame of their parent
            start = dot + 1;
        }
    }

    void need(const std::string& what, const std::string& view, const std::string& path) {
        if (!frameOf.count(view)) {
            problem(what + ": unknown view \"" + view + "\"");
            // Stops here so that a misspelt view gives one message and not a second about the
            // path.
            return;
        }
        if (!exists(view, path)) problem(what + ": \"" + path + "\" is not placed in view \"" + view + "\"");
    }

    // The references the rows of `sym` make (`Symbol::reaches`), from its clip `at` in `view`
    // (frame vf of the game clip) inside a clip of `parent` showing frame pf; then its children's.
    void reachesFrom(const std::string& view, int vf, const Symbol& parent, int pf, const Symbol& sym,
                     const std::string& at, int depth) {
        for (const auto& ref : sym.reaches) {
            bool ok = false;
            if (ref.rfind("parent.", 0) == 0)
                ok = below(&parent, pf, ref.substr(7));
            else if (ref.rfind("game.", 0) == 0)
                ok = below(game, vf, ref.substr(5));
            else
                ok = below(&sym, 0, ref);
            // insert() runs only for a broken reference and says whether its key is new, so clips
            // of one name in one view do not repeat the message.
            if (!ok && reported.insert(view + " " + at + " " + ref).second)
                problem("\"" + at + "\" in view \"" + view + "\" reaches \"" + ref +
                        "\", which is not placed");
        }
        // Ends the descent when symbols contain each other. The test comes after the references
        // are checked, so a clip at depth 17 still has its own looked at, but not its children.
        if (depth > 16) return;  // a symbol placed inside itself
        for (const auto& p : sym.placements)
            if (const Symbol* child = lib.find(p.symbol))
                reachesFrom(view, vf, sym, 0, *child, at + "." + p.name, depth + 1);
    }

    void needView(const std::string& what, const std::string& view) {
        // An empty name means that no view was given, which is allowed.
        if (!view.empty() && !frameOf.count(view)) problem(what + ": unknown view \"" + view + "\"");
    }
};

bool tagIsItem(const GameTables& s, const std::string& tag) {
    // The tag must both yield a positive id and belong to an item in the tables.
    const int id = itemOfTag(tag);
    return id > 0 && hasItem(s, id);
}

}  // namespace

std::vector<std::string> checkLayout(const GameTables& tables, const SymbolLibrary& lib) {
    // Needed before the first find: the library may have been built lazily, and symbols not made
    // yet could be taken for missing ones.
    lib.complete();
    Checker c{tables, lib};
    c.game = lib.find("GameMc");
    if (!c.game) return {"no GameMc symbol in the library"};
    for (const auto& [f, l] : c.game->labels) {
        // The later of two equal labels wins in the map, so checks after this one use that label's
        // frame.
        if (c.frameOf.count(l)) c.problem("label \"" + l + "\" is on two frames");
        c.frameOf[l] = f;
    }
    const int frames = c.game->frames;
    std::set<int> shellFrames = {tables.shell.start, tables.shell.inst, tables.shell.game, tables.shell.cong};
    if (tables.shell.start != 1) c.problem("the title view must be frame 1");
    if (!(tables.shell.start < tables.shell.inst && tables.shell.inst < tables.shell.game &&
          tables.shell.game < tables.shell.cong))
        c.problem("shell frames out of order");
    std::set<std::string> seen;
    for (const auto& v : tables.views) {
        if (v.frame < 1 || v.frame > frames) c.problem("view \"" + v.label + "\": frame out of range");
        if (shellFrames.count(v.frame)) c.problem("view \"" + v.label + "\": on a shell frame");
        // Views lie strictly between the game frame and cong. With 3 and 40 they may use 4 to 39;
        // a view on frame 3 is reported here and as being on a shell frame too.
        if (v.frame <= tables.shell.game || v.frame >= tables.shell.cong)
            c.problem("view \"" + v.label + "\": outside the play frames");
        // The set also serves the layout check further down, where a view not found in it is
        // skipped.
        if (!seen.insert(v.label).second) c.problem("view \"" + v.label + "\" listed twice");
        c.needView("back target of \"" + v.label + "\"", v.back);
        // Holds whether the button comes from the framework or from the game's layout, as just its
        // placement is looked for.
        if (!v.back.empty()) c.need("back button", v.label, "downbtn");
        for (const auto& f : v.funClips) c.need("view hook", v.label, f);
        // A pickup is found by its clip's name, made from the item id: item 7 needs a clip "pt7".
        for (const auto& p : v.pickups) c.need("game-clip pickup", v.label, "pt" + std::to_string(p.id));
        // Either name will do for the close button: "closeBtn", which the framework places, or
        // "clstn".
        if (v.label.rfind("iner", 0) == 0 && !c.exists(v.label, "closeBtn") && !c.exists(v.label, "clstn"))
            c.problem("inner window \"" + v.label + "\" has no close button");
    }
    if (!c.frameOf.count("main1")) c.problem("no view \"main1\"");
    for (const auto& w : tables.windows) {
        c.needView("inner window", w.label);
        if (w.label.rfind("iner", 0) != 0)
            c.problem("inner window \"" + w.label + "\" must be labelled iner...");
        for (const auto& t : w.tags)
            if (!tagIsItem(tables, t))
                c.problem("inner window \"" + w.label + "\": unknown item tag \"" + t + "\"");
    }
    for (const auto& r : tables.startRemovals)
        if (!hasItem(tables, r.item)) c.problem("start removal: unknown item " + std::to_string(r.item));
    for (const auto& r : tables.closeRemovals)
        if (!hasItem(tables, r.item)) c.problem("close removal: unknown item " + std::to_string(r.item));
    // Must stay a named local: routes refers into it and is used again at the end of the function.
    const FamilyConfig cfg = familyConfig(tables.family, tables.tweaks, tables.routes);
    const auto& routes = cfg.routes;
    // Checks the game's own routes row by row. The family's routes are tested below, and just
    // where a placed clip bears a route's name.
    if (tables.routes)
        for (const auto& r : *tables.routes) {
            c.needView("route \"" + r.name + "\"", r.view);
            c.needView("route \"" + r.name + "\"", r.otherwise);
        }
    size_t n = 0;
    for (const auto& d : tables.drops) {
        // Rules have no name, so messages count them from 1 in table order.
        std::string what = "drop rule " + std::to_string(++n);
        for (const auto& t : d.items)
            if (!tagIsItem(tables, t)) c.problem(what + ": unknown item tag \"" + t + "\"");
        if (d.target.empty()) c.problem(what + ": no target");
        c.need(what + " target", d.view, d.target);
        if (!d.hit.empty()) c.need(what + " hit clip", d.view, d.hit);
        for (const auto& g : d.state) c.need(what + " guard", d.view, g.clip);
        for (const auto& s : d.steps)
            if (s.kind != Step::None) c.need(what + " step", d.view, s.clip.empty() ? d.target : s.clip);
        if (d.completion) {
            for (const auto& s : d.completion->steps)
                if (s.kind != Step::None)
                    c.need(what + " completion", d.view, s.clip.empty() ? d.target : s.clip);
            c.needView(what + " completion view", d.completion->view);
        }
    }
    for (const auto& a : tables.addressed) c.need("addressed", a.view, a.path);
    // A look row names a clip placed where the row says: in the symbol `in`, in its view, or in
    // some view of the game clip.
    for (const LookRow& r : tables.presentation.clips) {
        const std::string what = "look row \"" + r.clip + "\"";
        if (!r.in.empty()) {
            const Symbol* in = lib.find(r.in);
            if (!in)
                c.problem(what + ": unknown symbol \"" + r.in + "\"");
            else if (!c.placed(*in, r.clip, 0))
                c.problem(what + ": \"" + r.clip + "\" is not placed in \"" + r.in + "\"");
        } else if (!r.view.empty()) {
            c.need(what, r.view, r.clip);
        } else if (!c.placed(*c.game, r.clip, 0)) {
            c.problem(what + ": \"" + r.clip + "\" is placed in no view");
        }
    }
    // Starts from each labelled frame and the clips placed on it, so a reference is tested in each
    // view that shows the clip. A clip may reach its neighbours in one view and miss them in
    // another.
    for (const auto& [view, f] : c.frameOf)
        for (const auto& p : c.game->placements)
            if (const Symbol* s = lib.find(p.symbol); s && f >= p.first && f <= p.last)
                c.reachesFrom(view, f, *c.game, f, *s, p.name, 0);
    // The game's clips on play views lie in the play area; a back button it places itself stands
    // where the framework puts it.
    auto inside = [](const Rect& r, const Rect& a) {
        // Shared edges count as inside, so a clip may fill the whole area.
        return r.x >= a.x && r.y >= a.y && r.x + r.w <= a.x + a.w && r.y + r.h <= a.y + a.h;
    };
    auto where = [](const Rect& r) {
        auto n = [](double v) { return std::to_string(std::lround(v)); };
        return "{" + n(r.x) + ", " + n(r.y) + ", " + n(r.w) + ", " + n(r.h) + "}";
    };
    for (const auto& l : tables.layout) {
        const bool back = l.name == "downbtn";
        // A play row belongs to no single view, so one empty name stands in to make the loop run
        // once.
        for (const std::string& view : l.play ? std::vector<std::string>{""} : l.views) {
            if (!l.play && !seen.count(view)) continue;  // a shell view
            const std::string at = l.play ? "every play view" : "view \"" + view + "\"";
            const Rect backAt = rectOr(tables, "downbtn", screen::kBack);
            // Two rectangles that each lie inside the other are equal, so this asks for the exact
            // place, including a place the game has set for "downbtn" itself.
            if (back && !(inside(l.rect, backAt) && inside(backAt, l.rect)))
                c.problem("\"downbtn\" in " + at + " is not where the back button stands");
            else if (!back && !inside(l.rect, screen::kPlay))
                c.problem("\"" + l.name + "\" in " + at + " at " + where(l.rect) +
                          " is outside the play area");
        }
    }
    // Tests clues that bring their own symbol as well, since the condition asks just for a view.
    for (const auto& cl : tables.presentation.clues)
        if (!cl.view.empty() && !inside(cl.rect, screen::kPlay))
            c.problem("the clue in view \"" + cl.view + "\" at " + where(cl.rect) +
                      " is outside the play area");
    // Every placement must name a known symbol; names containing "zoom" must lead to a view.
    std::set<std::string> routeNames;
    for (const auto& r : routes) routeNames.insert(r.name);
    // Walks from the game clip through the symbols placed in it. The visited names keep a symbol
    // used in many places from being searched twice, and let the walk end when symbols contain
    // each other.
    std::vector<const Symbol*> todo = {c.game};
    std::set<std::string> visited = {"GameMc"};
    while (!todo.empty()) {
        const Symbol* s = todo.back();
        todo.pop_back();
        for (const auto& p : s->placements) {
            const Symbol* child = lib.find(p.symbol);
            if (!child) {
                // Without a symbol there is nothing to descend into, so the remaining tests are
                // skipped for this placement.
                c.problem("\"" + p.name + "\" in " + s->name + ": unknown symbol \"" + p.symbol + "\"");
                continue;
            }
            // Such a name is accepted if it is a route or is itself a view's label, which then
            // serves as the target.
            if (p.name.find("zoom") != std::string::npos && !routeNames.count(p.name) &&
                !c.frameOf.count(p.name))
                c.problem("hotspot \"" + p.name + "\" in " + s->name + " names no view");
            // Goes through the whole list, so with several routes of one name the targets of each
            // are tested. An empty target is allowed.
            for (const auto& r : routes)
                if (r.name == p.name)
                    for (const std::string* v : {&r.view, &r.otherwise})
                        if (!v->empty() && !c.frameOf.count(*v))
                            c.problem("hotspot \"" + p.name + "\" in " + s->name +
                                      " routes to unknown view \"" + *v + "\"");
            if (visited.insert(child->name).second) todo.push_back(child);
        }
    }
    return c.problems;
}

}  // namespace framework
