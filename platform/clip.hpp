// Timeline clips: frames, labels, frame scripts, child placements, input switches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Runtime;
class Clip;
class SymbolLibrary;

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool intersects(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    // The part of this rectangle inside `o` (empty when they do not meet).
    Rect intersection(const Rect& o) const {
        const double x1 = std::max(x, o.x), y1 = std::max(y, o.y);
        const double x2 = std::min(x + w, o.x + o.w), y2 = std::min(y + h, o.y + o.h);
        return {x1, y1, std::max(0.0, x2 - x1), std::max(0.0, y2 - y1)};
    }
};

// How the placeholder renderer colours a clip.
enum class Role { Scene, Hotspot, Button, Slot, Item, Text, Panel };

// What a placed clip is to the player. Unset: the renderer falls back to the clip's Role.
enum class Kind {
    Unset,
    Scene,         // the backdrop of a view
    RoomLink,      // leads to another room (an arrow at the screen edge)
    BackLink,      // leads back from a close-up
    Hotspot,       // opens a close-up ("look closer")
    Pickup,        // an item lying in the view
    HeldItem,      // an inventory slot
    Clue,          // shows a clue
    Dial,          // a puzzle dial; shows its value
    PuzzleButton,  // a button of a puzzle
    Switch,        // a two-state button; shows its state
    Furniture,     // a button of the screen furniture ("New game", "Pause")
    Text,          // a text field
    Door,          // a door or lock
    Decor,         // decoration, takes no click
    Panel,         // a furniture panel (sound panel, hint panel)
    Window,        // an inner window: a titled panel over the dimmed view
    ViewBar,       // the name of the view being shown
    Progress,      // a bar filling with its frames (the loading bar)
    Indicator,     // a lamp beside a switch: lit on frame 1, unlit on frame 2; takes no click
    Place,         // where an item is dropped (a slot on a board, a keyhole)
};

// The kind's name as `screen` prints it ("room-link").
const char* kindName(Kind k);

// The presentation of a clip: its kind and a caption a player understands. On a symbol it is
// the default of every clip made from it; on a placement it overrides the symbol's.
struct Presentation {
    Kind kind = Kind::Unset;
    std::string caption;
    std::string holds;  // what the clip holds, drawn inside it ("Rope"); set at run time
    bool set() const { return kind != Kind::Unset || !caption.empty(); }
    bool opens = false;  // a press opens a view of it (an item's own window): the look-closer mark
};

enum class EventType { Press, Release, Click, HoverIn, HoverOut, Added, Removed, EnterFrame, Wheel };

struct Event {
    EventType type{};
    Clip* target = nullptr;         // the clip the event started at
    Clip* currentTarget = nullptr;  // the clip whose handler runs
    double stageX = 0, stageY = 0;  // pointer in drawing-area coordinates
    bool stopped = false;           // set by a handler: the clips further up get no turn
    double wheel = 0;               // Wheel: notches turned, positive away from the user (up)
};

using Handler = std::function<void(Event&)>;
using FrameScript = std::function<void(Clip&)>;
using ClipPtr = std::shared_ptr<Clip>;

// One child placement of a symbol's timeline.
struct Placement {
    std::string name;    // instance name
    std::string symbol;  // symbol to instantiate
    Rect rect;           // position (x, y) in the parent and own size (w, h)
    int first = 1;       // first frame of the span
    int last = 1;        // last frame of the span (inclusive)
    Presentation look;   // overrides the symbol's where set
};

// A clip class: its frames, labels, scripts and children.
struct Symbol {
    std::string name;
    int frames = 1;
    std::map<int, std::string> labels;   // frame -> label
    std::map<int, FrameScript> scripts;  // frame -> script
    std::vector<Placement> placements;   // in depth order (first is bottom)
    Role role = Role::Scene;
    Presentation look;
    // Captions of the frames a player reads as state (a switch's "on", "off"), frame 1 first.
    std::vector<std::string> states;
    std::string text;  // initial text of a text field
    bool isText = false;
    bool stopAtStart = true;           // false: the clip plays from frame 1
    std::function<ClipPtr()> factory;  // custom C++ class for the symbol; default Clip
    // The clip paths its clips' code reaches, as their definer writes them ("mc.oc", "parent.B"):
    // read by the definer's layout checks, never by the runtime.
    std::vector<std::string> reaches;
    // Set where the looks of the placements are derived when first needed: it fills in one
    // placement's look, once per placement, before a clip is made from it or by finishLooks().
    std::function<void(Placement&)> deriveLook;

    // The look of placement i, derived first where that is pending.
    const Presentation& lookOf(size_t i) const {
        if (deriveLook) derive(i);
        return placements[i].look;
    }
    // Derives every pending look.
    void finishLooks() const {
        if (deriveLook)
            for (size_t i = 0; i < placements.size(); ++i) derive(i);
    }

    Symbol& label(int frame, std::string l) {
        labels[frame] = std::move(l);
        return *this;
    }
    Symbol& script(int frame, FrameScript s) {
        scripts[frame] = std::move(s);
        return *this;
    }
    Symbol& place(std::string inst, std::string sym, Rect r, int first = 1, int last = -1) {
        placements.push_back({std::move(inst), std::move(sym), r, first, last < 0 ? first : last});
        return *this;
    }

private:
    void derive(size_t i) const {
        if (derived_.size() < placements.size()) derived_.resize(placements.size());
        if (derived_[i]) return;
        derived_[i] = true;
        // A symbol lives in its library, never const: a const view fills in what is pending.
        deriveLook(const_cast<Placement&>(placements[i]));
    }
    mutable std::vector<bool> derived_;
};

// The symbols of one module (or of the launcher). Lives as long as any clip made from it.
class SymbolLibrary {
public:
    explicit SymbolLibrary(Runtime& rt) : rt_(rt) {}
    // A library over a shared base: it finds the base's symbols it does not define itself, and
    // never changes them: defining a name the base has copies the base's symbol here first.
    SymbolLibrary(Runtime& rt, std::shared_ptr<const SymbolLibrary> base) : rt_(rt), base_(std::move(base)) {}
    Symbol& define(const std::string& name, int frames = 1);
    // A name not defined yet (here or in the base) first runs the pending resolver, if any.
    const Symbol* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    // Creates a clip of the symbol at its frame 1 (children created, frame-1 script run).
    // Unknown symbol: a trace and an empty clip of that name, never a crash.
    ClipPtr create(const std::string& symbol, const std::string& instanceName = {}) const;
    // The same with a clip the caller made (of the class the symbol's factory would make).
    ClipPtr create(const std::string& symbol, ClipPtr instance, const std::string& instanceName) const;
    Runtime& runtime() const { return rt_; }
    // Every symbol defined in this library: runs the pending resolver first. A base's symbols
    // are listed by the base.
    const std::map<std::string, Symbol>& all() const;

    // Defers the rest of the library: the resolver runs once, on the first lookup of a name not
    // yet defined, on all() or on complete(). It may define symbols and change their fields, but
    // must not add or remove placements of symbols defined before it runs (clips being made may
    // be walking them).
    void setResolver(std::function<void(SymbolLibrary&)> resolver) { resolver_ = std::move(resolver); }
    // Defines single names on demand: the definer runs on every lookup of a name not yet defined
    // (here or in the base), before the resolver, and may define that name (or decline it);
    // `all` lists every name it can define, for complete() and all(). The same rule on
    // placements holds as for the resolver.
    void setDefiner(std::function<void(SymbolLibrary&, const std::string&)> definer,
                    std::function<std::vector<std::string>()> all);
    // Runs the pending resolver now and defines every name the definer knows.
    void complete() const;
    // The resolver has run (the definer may still define names when they are first looked up).
    bool resolved() const { return !resolver_; }

private:
    void resolve() const;
    const Symbol* findHere(const std::string& name) const;

    Runtime& rt_;
    std::shared_ptr<const SymbolLibrary> base_;
    std::map<std::string, Symbol> symbols_;
    mutable std::function<void(SymbolLibrary&)> resolver_;
    void runDefiner(const std::string& name) const;

    std::function<void(SymbolLibrary&, const std::string&)> definer_;
    mutable std::function<std::vector<std::string>()> definable_;
    mutable std::vector<std::string> defining_;  // names the definer is making now
};

class Clip : public std::enable_shared_from_this<Clip> {
public:
    Clip();
    virtual ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // --- identity
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const Symbol* symbol() const { return symbol_; }
    std::string symbolName() const { return symbol_ ? symbol_->name : std::string(); }
    const SymbolLibrary* library() const { return lib_; }
    Runtime& runtime() const;
    bool hasRuntime() const { return rt_ != nullptr; }

    // --- timeline
    int currentFrame() const { return frame_; }
    int totalFrames() const { return symbol_ ? symbol_->frames : 1; }
    // Nearest label at or before the current frame; empty if none.
    std::string currentLabel() const;
    // Label exactly on the current frame; empty if none.
    std::string frameLabel() const;
    std::optional<int> frameOf(const std::string& label) const;
    bool isPlaying() const { return playing_; }
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void nextFrame();
    void prevFrame();
    // The timeline advance of one tick of a playing clip.
    void advance();

    // --- display
    bool visible = true;
    double x = 0, y = 0;
    double w = 0, h = 0;  // own shape size (local units); 0 = no own shape
    double scaleX = 1, scaleY = 1;
    double alpha = 1;
    bool mouseEnabled = true;   // own input
    bool mouseChildren = true;  // children input
    bool buttonMode = false;    // hand cursor
    bool glow = false;
    Role role = Role::Scene;
    Presentation look;  // from the placement or symbol; the framework may change it at run time
    bool isText = false;
    std::string text;

    // --- tree
    Clip* parent() const { return parent_; }
    const std::vector<ClipPtr>& children() const { return children_; }
    Clip* child(const std::string& name) const;       // direct child by instance name
    Clip* find(const std::string& dottedPath) const;  // "a.b.c" below this clip
    ClipPtr childPtr(const std::string& name) const;
    Clip* addChild(ClipPtr c);  // on top
    Clip* addChildAt(ClipPtr c, size_t index);
    void removeChild(Clip* c);  // discards it (removed event)
    void bringToFront(Clip* c);
    size_t childIndex(const Clip* c) const;
    bool discarded() const { return discarded_; }
    bool onStage() const;             // reachable from the runtime's root
    bool holds(const Clip* c) const;  // c is this clip or below it
    std::string path() const;         // dotted instance path from the root

    // --- geometry
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Bounding box of own shape and visible children, drawing-area coordinates; masks aside.
    Rect bounds() const;
    // Box against box, masks aside: a drop lands where the item is let go, even when it was
    // dragged out of a scrolled panel.
    bool hitTestObject(const Clip& other) const { return bounds().intersects(other.bounds()); }
    // Own shape or any visible child, drawing-area coords, inside the masks over it.
    bool hitTestPoint(double sx, double sy) const;

    // --- mask: drawing and hit-testing of this clip and everything under it are limited to it.
    // Either a rectangle in the clip's own coordinates, or a clip whose drawing-area bounds are
    // taken at each use (it need not be drawn itself). A mask clip that is gone masks nothing.
    // A clip being dragged, with its subtree, follows the pointer out of the masks above it.
    void setMask(Rect local);
    void setMask(Clip* maskClip);
    void clearMask();
    bool masked() const { return maskRect_.has_value() || hasMaskClip_; }
    // This clip's own mask in drawing-area coordinates; nullopt: none.
    std::optional<Rect> maskBounds() const;
    // Where this clip can show: its own mask and those of its ancestors, intersected, in
    // drawing-area coordinates; nullopt: nothing limits it.
    std::optional<Rect> visibleArea() const;

    // --- dragging
    void startDrag(std::optional<Rect> bounds = std::nullopt);  // follows the pointer from the grab point
    void stopDrag();

    // --- events
    void on(EventType t, const std::string& key, Handler h);  // idempotent per (type, key)
    void off(EventType t, const std::string& key);
    bool hasListener(EventType t) const;
    void dispatch(Event& e);  // runs own handlers for e (no bubbling)

    // --- timers and tweens owned by this clip (die with it)
    uint64_t delay(double ms, std::function<void()> fn);
    uint64_t every(double ms, std::function<void()> fn);
    void cancelTimer(uint64_t id);

    // Hook for C++ clip classes: runs on arrival at a frame after the symbol's own script.
    virtual void frameScript(int /*frame*/) {}
    // Called once when the clip is created from its symbol, before its first arrival.
    virtual void init() {}

    // Internal: set by SymbolLibrary.
    void bind(const SymbolLibrary* lib, const Symbol* sym, Runtime* rt);
    void arriveAtStart();

protected:
    void arrive(int frame);

private:
    friend class Runtime;
    friend class SymbolLibrary;
    void discardTree();
    void detach(Clip* c);
    void changed();  // tells the runtime the picture may have changed

    std::string name_;
    const Symbol* symbol_ = nullptr;
    const SymbolLibrary* lib_ = nullptr;
    Runtime* rt_ = nullptr;
    int frame_ = 1;
    bool playing_ = false;
    bool discarded_ = false;
    uint64_t arrivals_ = 0;
    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    int placementIndex_ = -1;  // index of the parent's placement that made it; -1 if added at run time
    struct Listener {
        EventType type;
        std::string key;
        Handler fn;
    };
    std::vector<Listener> listeners_;
    std::optional<Rect> maskRect_;  // own coordinates
    std::weak_ptr<Clip> maskClip_;
    bool hasMaskClip_ = false;
};

// What a player sees of one clip: its kind (Role-derived when unset), caption, the text or
// state it shows, and whether it gives the hand cursor. Never an instance name or frame number.
struct Shown {
    bool playing = false;  // plays its timeline: it is moving between frames it rests on
    bool opens = false;    // Presentation::opens
    Kind kind = Kind::Decor;
    std::string caption;
    std::string text;   // text field text, clue text, dial value, switch state, progress "40%"
    std::string holds;  // what a place holds (Presentation::holds)
    bool hand = false;
};
Shown shown(const Clip& c);
// The clip acts on a click or a press itself (it is not a container routing its children's):
// it gives the hand cursor, as does a clip in hand-cursor mode and everything inside one.
bool takesClick(const Clip& c);

// What a player sees under `root`, one line per drawn clip in drawing order:
// "kind<TAB>caption<TAB>text<TAB>hand|arrow" (line breaks in texts as " / "); what a clip holds
// follows its text as "holds: Rope". `debug` appends the debug overlay's label.
std::vector<std::string> screenLines(const Clip& root, bool debug = false);

// The area left by `area` (nullopt: unlimited) once the mask of `c` applies; `dragged` is the
// clip being dragged, which masks above it do not limit. Walks of the display tree use it to pass
// the visible area down.
std::optional<Rect> areaUnder(const Clip& c, const std::optional<Rect>& area, const Clip* dragged);

// The debug label of a clip: instance name and label or frame ("pauseMc #2").
std::string debugLabel(const Clip& c);

}  // namespace platform
