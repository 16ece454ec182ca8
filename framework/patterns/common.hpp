// Shared vocabulary of the clip patterns: conditions, targets, steps, rewards, timelines,
// the clip style of a family, and the base class every pattern clip derives from.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/game.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace framework::patterns {

// A flag condition: flag names joined by & (and), | (or), ! (not) and parentheses,
// e.g. "i16_Hit & i17_Hit" or "i4_Hit & !i5_Hit". The empty condition holds always.
class Cond {
public:
    Cond() = default;
    Cond(const char* text);  // NOLINT: tables write conditions as plain strings
    Cond(std::string text);  // NOLINT
    bool empty() const { return text_.empty(); }
    bool valid() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& text() const { return text_; }
    // An invalid condition never holds.
    bool eval(const std::function<bool(const std::string&)>& flag) const;
    std::vector<std::string> names() const;

    struct Node;

private:
    std::string text_, error_;
    std::shared_ptr<const Node> root_;
};

// Where a restore jumps, or a rest frame.
struct Target {
    enum class Kind { Family, Last, Label, Frame, View };
    Kind kind = Kind::Family;
    std::string name;  // label or view
    int frame = 0;
    static Target family() { return {}; }  // the family's restore label, else the last frame
    static Target last() { return {Kind::Last, {}, 0}; }
    static Target label(std::string l) { return {Kind::Label, std::move(l), 0}; }
    static Target frameNo(int f) { return {Kind::Frame, {}, f}; }
    static Target view(std::string v) { return {Kind::View, std::move(v), 0}; }
};

// A move of a clip's timeline.
struct Goto {
    enum class Kind { PlayFrom, Show, PlayOn, Stop };
    Kind kind = Kind::PlayFrom;
    int frame = 2;
    std::string label;  // used instead of frame when not empty
    static Goto playFrom(int f) { return {Kind::PlayFrom, f, {}}; }
    static Goto playFrom(std::string l) { return {Kind::PlayFrom, 0, std::move(l)}; }
    static Goto show(int f) { return {Kind::Show, f, {}}; }
    static Goto show(std::string l) { return {Kind::Show, 0, std::move(l)}; }
    static Goto playOn() { return {Kind::PlayOn, 0, {}}; }
    static Goto stopHere() { return {Kind::Stop, 0, {}}; }
};

// How an exit ends the game. ShowAtOnce: the input lock released, the listeners torn down and
// "cong" shown at once. ClearThenWait: the lock on, the listeners torn down and the save store
// cleared, then "cong" after the exit's wait, the lock held through it.
enum class EndStep { ShowAtOnce, ClearThenWait };

// One effect a clip causes, optionally after a delay (owned by the clip: a discarded
// clip's delayed steps do nothing).
// Clip references: "self", "parent", "parent.B", "game.zoom3.A", or a child path "mc.oc".
struct Effect {
    enum class Kind { Go, SetFlag, Show, Remove, View, Sound, Call, Lock, Unlock, EndGame, Hide };
    Kind kind = Kind::Go;
    std::string ref;   // clip reference (Go, Call)
    Goto go;           // Go
    std::string name;  // flag, view, sound, operation name
    int item = 0;      // Show, Remove
    int delayMs = 0;
    EndStep end = EndStep::ShowAtOnce;
    int waitMs = -1;  // EndGame: end step B's wait; -1: the family's

    static Effect start(std::string clip, Goto g, int delayMs = 0);
    static Effect flag(std::string name, int delayMs = 0);
    static Effect show(int item, int delayMs = 0);    // visibletrue
    static Effect remove(int item, int delayMs = 0);  // visiblefalse
    static Effect view(std::string label, int delayMs = 0);
    static Effect sound(std::string name, int delayMs = 0);
    // Calls a named operation of a pattern clip: "fun", a board check, "che_fun1".
    static Effect call(std::string clip, std::string op = "fun", int delayMs = 0);
    static Effect lock();
    static Effect unlock();
    // The end of the game as the exit door does it (waitMs: end step B's wait, -1: the family's).
    static Effect endGame(EndStep e, int waitMs = -1);
    // Hides a clip (a child path or reference).
    static Effect hide(std::string clip, int delayMs = 0);
};

// A pickup part: "self" or a child path, its item and taken flag, and an optional guard
// (the click takes the item only while the guard holds).
struct PickupPart {
    std::string part = "self";
    int item = 0;
    std::string taken;
    Cond guard;
    // The taken flag also marks another item's pickup: while the part is on offer, a flag set by
    // that other pickup does not refuse this one.
    bool flagShared = false;
};

// What a rest frame gives each time it is shown.
struct Reward {
    std::vector<PickupPart> pickups;
    std::vector<Effect> effects;      // clue flags, a view, clips started, items shown or removed
    std::vector<Effect> afterPickup;  // steps that follow a pickup of the reward in the same click
    bool empty() const { return pickups.empty() && effects.empty(); }
};

// A lent item given back (or used up) by a segment of a timeline.
struct HandBack {
    int item = 0;
    int frame = 0;                       // the hand-back frame
    Cond usedUp;                         // holds: visiblefalse, else visibletrue; empty: always visibletrue
    int end = 0;                         // the segment's last frame (0: the clip's last frame)
    Target backTo = Target::frameNo(1);  // where the end sends the clip
    std::string clueFlag;                // set: the end stops there with this flag set and stored instead
};

struct FrameEffect {
    int frame = 0;
    Effect effect;
};

// Per-frame behaviour of a clip's animation.
struct Timeline {
    std::vector<int> lockOn;
    // nullopt: the family's place next to the rest frame (the rest frame itself in families
    // A and A', the frame before it in B and C); an empty list: the clip never unlocks.
    std::optional<std::vector<int>> lockOff;
    std::map<int, std::string> sounds;
    std::vector<FrameEffect> effects;
    std::vector<HandBack> handBacks;
};

// Who completes a slot board. The rule forms: the filling drop rule's completion test (the
// position flags one by one, or checkvariables) sets the group flag and plays the board after its
// delay; the board itself only restores. SelfCheck: the board's check, called by its slots' last
// frames and by its own frame 1.
enum class BoardCompletion {
    Rule,       // the board's drop rules test its position flags
    SelfCheck,  // the board tests them itself
};

struct ClipStyle {
    std::string restoreLabel = "end";  // empty: the last frame
    bool f1Unlock = true;              // in clips that take clicks
    bool unlockBeforeRest = false;     // false: in the rest frame's own script
    std::string clickPart = "self";    // click clips
    bool clickHandCursor = true;
    std::string clickSound = "click";
    Goto clickOpens = Goto::playFrom(2);
    int clickDelayMs = 0;
    EndStep exit = EndStep::ShowAtOnce;
    int exitDelayMs = 0;
    BoardCompletion board = BoardCompletion::Rule;
    int solveDelayMs = 300;  // puzzles that open after a delay
    std::string dialLetter = "n";
};

// The clip style of a family, with a game's tweaks applied.
ClipStyle clipStyle(Family family, const FamilyTweaks& tweaks = {});

// What a scene clip needs of its game. The game clip (or an adapter over it) provides it.
class Host {
public:
    virtual ~Host() = default;
    virtual platform::Clip& gameClip() = 0;
    virtual const ClipStyle& clipStyle() = 0;
    virtual bool flag(const std::string& name) = 0;
    // Sets the flag true in the flag record, then writes it to the save store.
    virtual void setFlag(const std::string& name) = 0;
    virtual void lock() = 0;    // enablefalse
    virtual void unlock() = 0;  // enabletrue
    virtual bool locked() = 0;
    virtual void playsound(const std::string& name) = 0;
    // The pickup; false when it was refused (no free slot).
    virtual bool clickFunction(int item, const std::string& takenFlag) = 0;
    virtual void visiblefalse(int item) = 0;
    virtual void visibletrue(int item) = 0;
    virtual void showView(const std::string& label) = 0;
    virtual void removel() = 0;
    virtual void clearStore() = 0;
    virtual bool checkvariables(int count, const std::string& prefix) = 0;
    // What a player calls the item ("Rope"); empty where the host has no names.
    virtual std::string itemName(int) { return {}; }
    // What a drop that sets `flag` puts in place, as a player calls it: the name the items its
    // drop rules take go by together (sharedName); empty where no rule sets the flag.
    virtual std::string placedName(const std::string&) { return {}; }
    // Runs the end of the game after its wait; a host torn down during the wait runs it first.
    virtual void endAfter(double ms, std::function<void()> end) { gameClip().delay(ms, std::move(end)); }
};

// The name several items go by together: the one name they all have, else the words every
// name shares but articles ("Chisel", "Second chisel" -> "Chisel"; "toy 1", "toy 2" -> "Toy"),
// else "Filled"; empty for no names.
std::string sharedName(const std::vector<std::string>& names);

// A Host over a clip that is not one itself (the game clip); null when the clip is no game clip.
std::unique_ptr<Host> adaptHost(platform::Clip& c);

// The layout of a pattern clip's symbol: frames, labels and children.
struct Layout {
    std::string symbol;
    int frames = 1;
    std::map<int, std::string> labels;
    std::vector<platform::Placement> children;
    bool stopAtStart = true;
    // A child placement; last 0 means up to the last frame.
    Layout& place(std::string inst, std::string sym, platform::Rect r, int first = 1, int last = 0);
    Layout& label(int frame, std::string l);
};

// The result of registering a row: empty error means the symbol was registered.
struct RowCheck {
    std::string error;
    // The clip references the row makes ("mc.oc", "parent.B", "game.hole"): a child path is
    // checked against the layout here by its first child, the rest where the symbol is placed.
    std::vector<std::string> reaches;
    explicit operator bool() const { return error.empty(); }
};

// Collects the refusals of a game's row registrations: keep(registerX(...)).
struct RowErrors {
    std::vector<std::string> list;
    void operator()(const RowCheck& c) {
        if (!c) list.push_back(c.error);
    }
};

// Base of every pattern clip.
class PatternClip : public SceneClip {
public:
    using platform::Clip::frameOf;
    // The view hook.
    void fun() override {}
    // A named operation ("fun", a board check, "che_fun1"); false when the clip has none.
    virtual bool invoke(const std::string& op);
    // Brings the looks of its parts up to their state (called every frame while shown): a pickup
    // whose guard does not hold is drawn out of reach, not as a pickup.
    virtual void showState();
    // The dials, buttons and places it holds act now: false for a display twin, a clip that wires
    // none of them, and a solved puzzle. The player sees them as pictures then.
    virtual bool controlsLive() { return true; }
    // The items it offered on this showing (taken or not).
    const std::vector<int>& offered() const { return offered_; }

    Host* host();
    const ClipStyle& style();

protected:
    bool flag(const std::string& name);
    void setFlag(const std::string& name);
    bool holds(const Cond& c);  // the empty condition holds
    void lock();
    void unlock();
    void sound(const std::string& name);

    platform::Clip* resolve(const std::string& ref);
    void apply(platform::Clip& c, const Goto& g);
    void run(const Effect& s);
    void run(const std::vector<Effect>& steps);
    // Runs fn after ms on this clip (at once when ms <= 0).
    void later(int ms, std::function<void()> fn);

    // Pickup wiring of one part; after: steps that follow the pickup in the same click.
    void wirePickup(const PickupPart& p, bool displayOnly, const std::vector<Effect>& after = {});
    void giveReward(const Reward& r, bool displayOnly);

    // Frame of a target in this clip; 0 for a view target or a missing label.
    int frameOf(const Target& t);
    // The rest frame a restore target names: its frame, or the last frame for a view.
    int restFrame(const Target& t) { return t.kind == Target::Kind::View ? totalFrames() : frameOf(t); }
    // A restore jump (no sound and no lock-on while it runs). A view target sends the game
    // clip there. Returns false when this clip was discarded or superseded by it.
    bool restoreTo(const Target& t);
    // The lock, sound, step and hand-back entries of a frame. restFrame places the family's
    // default unlock.
    void runTimeline(int frame, const Timeline& tl, int restFrame);
    int defaultUnlockFrame(int restFrame);

    void endGame(EndStep e, int delayMs);

    bool restoring() const { return restoring_; }

private:
    bool restoring_ = false;
    // The pickup parts wired with a guard, whose look follows it.
    std::vector<std::pair<std::weak_ptr<platform::Clip>, Cond>> guarded_;
    std::vector<int> offered_;
    std::unique_ptr<Host> adapted_;
    bool searched_ = false;
    Host* host_ = nullptr;
};

// A pattern clip of a row, which its symbol's clips share.
template <class Row>
class RowClip : public PatternClip {
public:
    explicit RowClip(std::shared_ptr<const Row> r) : row_(std::move(r)) {}

protected:
    std::shared_ptr<const Row> row_;
};

// Where a row leaves f1Unlock empty: frame 1 does not unlock, or unlocks as the family does.
enum class FirstUnlock { No, Family };

// Base of the patterns that rest at frame 1 and at a rest frame. Its frame script runs the
// timeline's entries of the frame; then frame 1 stops, unlocks where the row (else the class's
// default) says so and calls atFirstFrame(); any other frame goes to atFrame(), and the rest
// frame, unless atFrame() took it, stops and calls atRest().
class RestingClip : public PatternClip {
public:
    void frameScript(int frame) override;

protected:
    // What the shared frame script reads of a row. The timeline belongs to the row, which lives
    // as long as the clip.
    struct Script {
        const Timeline* timeline = nullptr;
        Target rest = Target::last();
        std::optional<bool> f1Unlock;  // the row's choice; empty: the class's default
        FirstUnlock byDefault = FirstUnlock::No;
    };
    explicit RestingClip(Script s) : script_(std::move(s)) {}

    virtual void atFirstFrame() {}
    // A frame other than 1; true when it is handled there and the rest frame's stop is skipped.
    virtual bool atFrame(int) { return false; }
    virtual void atRest() {}

    using PatternClip::restFrame;
    int restFrame() { return restFrame(script_.rest); }
    // Restores to `to` when `c` is given and holds.
    void restoreWhen(const Cond& c, const Target& to);

private:
    Script script_;
};

// A resting pattern clip of a row whose restore target is its rest frame: the row's timeline,
// restoreTo and f1Unlock (where it has one) feed the shared frame script.
template <class Row, FirstUnlock Default = FirstUnlock::No>
class RestingRowClip : public RestingClip {
public:
    explicit RestingRowClip(std::shared_ptr<const Row> r) : RestingClip(scriptOf(*r)), row_(std::move(r)) {}

protected:
    std::shared_ptr<const Row> row_;

private:
    static Script scriptOf(const Row& r) {
        Script s{.timeline = &r.timeline, .rest = r.restoreTo, .byDefault = Default};
        if constexpr (requires { r.f1Unlock; }) s.f1Unlock = r.f1Unlock;
        return s;
    }
};

// Registers symbol layout + factory for a pattern row.
platform::Symbol& defineLayout(platform::SymbolLibrary& lib, const Layout& layout);
// Checks that a label named by a row exists in the layout.
std::string checkLabel(const Layout& layout, const Target& t, const char* what);
// The named flags of a count: prefix + 1 .. prefix + n.
std::vector<std::string> numberedFlags(const std::string& prefix, int n);

template <class Mc, class Row>
void attachFactory(platform::Symbol& s, const Row& row) {
    auto shared = std::make_shared<const Row>(row);
    s.factory = [shared] { return std::make_shared<Mc>(shared); };
}

// Watches every take (true) and release (false) of the input lock by a scene clip; tests use it
// to find a clip that releases a lock another clip took. An empty watcher stops watching.
void watchLocks(std::function<void(const platform::Clip& by, bool on)> watcher);

}  // namespace framework::patterns
