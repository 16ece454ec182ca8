/*
 * Parses flag conditions, builds effect and layout records, and carries out the behaviour that
 * scene clips share. A clip finds its game through host(), which walks up the parents and keeps
 * the result; flags, locks, sounds, views and item changes then go through that Host. Timelines,
 * rewards and pickups end in run(), which turns an Effect into a call on the host or on a clip
 * named by a reference. Many of these calls can discard the clip that makes them, so the code
 * checks discarded() or a weak pointer before it goes on. While restoreTo() jumps, restoring_
 * keeps timeline locks and timeline sounds from firing again.
 */
#include "framework/patterns/common.hpp"

#include <algorithm>
#include <cctype>

#include "platform/runtime.hpp"

namespace framework::patterns {

using platform::Clip;
using platform::trace;

// ---------------------------------------------------------------- conditions

struct Cond::Node {
    // A Flag node is a leaf and uses name; the other kinds use kids. Not has exactly one kid,
    // while And and Or have two or more, because the parser returns a lone operand without
    // wrapping it.
    enum class Op { Flag, Not, And, Or } op = Op::Flag;
    std::string name;
    std::vector<std::shared_ptr<const Node>> kids;
};

namespace {

// Recursive descent parser for flag conditions: '|' binds loosest, then '&', then '!', with
// parentheses for grouping. "a | b & !c" becomes Or(a, And(b, Not(c))). A null node means failure
// and passes straight up through the callers, with the reason left in error_.
class CondParser {
public:
    explicit CondParser(const std::string& s) : s_(s) {}

    // Text left over after a complete expression is an error too. For "a b" the tree for a is
    // built, pos_ stops at index 2, and the message says unexpected 'b' at 3, since positions are
    // reported from 1.
    std::shared_ptr<const Cond::Node> parse(std::string& error) {
        auto n = parseOr();
        skip();
        if (!n && error_.empty()) error_ = "expected a flag name";
        if (n && pos_ < s_.size()) error_ = std::string("unexpected '") + s_[pos_] + "'";
        if (!error_.empty()) {
            error = "condition \"" + s_ + "\": " + error_ + " at " + std::to_string(pos_ + 1);
            return nullptr;
        }
        return n;
    }

private:
    using NodeP = std::shared_ptr<const Cond::Node>;
    void skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Skips spaces before it looks, so callers need not. On a mismatch nothing but those spaces is
    // consumed, which lets the next alternative be tried from the same place.
    bool eat(char c) {
        skip();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Parses one precedence level, with next parsing the operands of the tighter level. A chain
    // stays flat: "a & b & c" gives one And node with three kids, not nested pairs.
    NodeP join(Cond::Node::Op op, NodeP (CondParser::*next)(), char sym) {
        NodeP first = (this->*next)();
        if (!first) return nullptr;
        if (!eat(sym)) return first;
        auto n = std::make_shared<Cond::Node>();
        n->op = op;
        n->kids.push_back(first);
        do {
            NodeP k = (this->*next)();
            if (!k) return nullptr;
            n->kids.push_back(k);
        } while (eat(sym));
        return n;
    }
    NodeP parseOr() { return join(Cond::Node::Op::Or, &CondParser::parseAnd, '|'); }
    NodeP parseAnd() { return join(Cond::Node::Op::And, &CondParser::parseUnary, '&'); }
    // Handles '!' by calling itself, so "!!a" is accepted, and restarts at parseOr inside
    // parentheses, so a group may hold a full expression.
    NodeP parseUnary() {
        if (!error_.empty()) return nullptr;
        if (eat('!')) {
            NodeP k = parseUnary();
            if (!k) return nullptr;
            auto n = std::make_shared<Cond::Node>();
            n->op = Cond::Node::Op::Not;
            n->kids.push_back(k);
            return n;
        }
        if (eat('(')) {
            NodeP k = parseOr();
            if (!k) return nullptr;
            if (!eat(')')) {
                error_ = "missing ')'";
                return nullptr;
            }
            return k;
        }
        // Names are runs of letters, digits and underscores, and may start with a digit. An empty
        // run is the error case: "a &" ends at index 3 and reports that a flag name was expected
        // at 4.
        skip();
        size_t start = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
            ++pos_;
        if (pos_ == start) {
            error_ = pos_ < s_.size() ? std::string("unexpected '") + s_[pos_] + "'" : "expected a flag name";
            return nullptr;
        }
        auto n = std::make_shared<Cond::Node>();
        n->name = s_.substr(start, pos_ - start);
        return n;
    }

    // Borrowed, not copied: the string must outlive the parser. Cond passes its own text_ to a
    // parser that is local to the constructor.
    const std::string& s_;
    size_t pos_ = 0;
    std::string error_;
};

bool evalNode(const Cond::Node& n, const std::function<bool(const std::string&)>& flag) {
    switch (n.op) {
        case Cond::Node::Op::Flag:
            return flag(n.name);
        case Cond::Node::Op::Not:
            return !evalNode(*n.kids[0], flag);
        case Cond::Node::Op::And:
            return std::all_of(n.kids.begin(), n.kids.end(),
                               [&](const auto& k) { return evalNode(*k, flag); });
        case Cond::Node::Op::Or:
        default:
            return std::any_of(n.kids.begin(), n.kids.end(),
                               [&](const auto& k) { return evalNode(*k, flag); });
    }
}

// Gathers names in order of first appearance without duplicates: "b & (a | b)" gives b, then a.
void collect(const Cond::Node& n, std::vector<std::string>& out) {
    if (n.op == Cond::Node::Op::Flag) {
        if (std::find(out.begin(), out.end(), n.name) == out.end()) out.push_back(n.name);
        return;
    }
    for (const auto& k : n.kids) collect(*k, out);
}

// True for the empty string as well, since there is no character to fail the test.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

Cond::Cond(const char* text) : Cond(std::string(text ? text : "")) {}

// Text of spaces alone is stored as empty, so it counts as no condition and not as a syntax error.
// The parser gets text_ because the parameter has been moved from by then.
Cond::Cond(std::string text) : text_(blank(text) ? std::string() : std::move(text)) {
    if (text_.empty()) return;
    CondParser p(text_);
    root_ = p.parse(error_);
}

// No condition holds, while a condition that failed to parse does not: text without a root is the
// mark of a failed parse.
bool Cond::eval(const std::function<bool(const std::string&)>& flag) const {
    if (text_.empty()) return true;
    if (!root_) return false;
    return evalNode(*root_, flag);
}

std::vector<std::string> Cond::names() const {
    std::vector<std::string> out;
    if (root_) collect(*root_, out);
    return out;
}

// ---------------------------------------------------------------- steps

Effect Effect::start(std::string clip, Goto g, int delayMs) {
    return {.kind = Kind::Go, .ref = std::move(clip), .go = std::move(g), .delayMs = delayMs};
}

Effect Effect::flag(std::string name, int delayMs) {
    return {.kind = Kind::SetFlag, .name = std::move(name), .delayMs = delayMs};
}

Effect Effect::show(int item, int delayMs) { return {.kind = Kind::Show, .item = item, .delayMs = delayMs}; }

Effect Effect::remove(int item, int delayMs) {
    return {.kind = Kind::Remove, .item = item, .delayMs = delayMs};
}

Effect Effect::view(std::string label, int delayMs) {
    return {.kind = Kind::View, .name = std::move(label), .delayMs = delayMs};
}

Effect Effect::sound(std::string name, int delayMs) {
    return {.kind = Kind::Sound, .name = std::move(name), .delayMs = delayMs};
}

Effect Effect::call(std::string clip, std::string op, int delayMs) {
    return {.kind = Kind::Call, .ref = std::move(clip), .name = std::move(op), .delayMs = delayMs};
}

Effect Effect::lock() { return {.kind = Kind::Lock}; }

Effect Effect::unlock() { return {.kind = Kind::Unlock}; }

Effect Effect::hide(std::string clip, int delayMs) {
    return {.kind = Kind::Hide, .ref = std::move(clip), .delayMs = delayMs};
}

// The wait goes into waitMs, not delayMs: run() starts the ending at once and PatternClip::endGame
// does the waiting. A negative wait takes the delay from the clip style.
Effect Effect::endGame(EndStep e, int waitMs) { return {.kind = Kind::EndGame, .end = e, .waitMs = waitMs}; }

// ---------------------------------------------------------------- layout

Layout& Layout::place(std::string inst, std::string sym, platform::Rect r, int first, int last) {
    children.push_back({std::move(inst), std::move(sym), r, first, last});
    return *this;
}

Layout& Layout::label(int frame, std::string l) {
    labels[frame] = std::move(l);
    return *this;
}

// Replaces the symbol's labels, placements and stop setting with those of the layout. The old
// placements are cleared first so that the symbol holds this layout's children alone.
platform::Symbol& defineLayout(platform::SymbolLibrary& lib, const Layout& layout) {
    platform::Symbol& s = lib.define(layout.symbol, layout.frames);
    s.labels = layout.labels;
    s.placements.clear();
    for (const auto& p : layout.children) {
        platform::Placement q = p;
        // A last frame of zero or less means the child stays to the end of the symbol.
        if (q.last <= 0) q.last = s.frames;
        s.placements.push_back(q);
    }
    s.stopAtStart = layout.stopAtStart;
    return s;
}

// Returns an empty string when the target fits the layout, otherwise a message that starts with
// what. With 40 frames, frame targets 0 and 41 are refused. Family and Last targets pass, since
// they can fall back on the last frame.
std::string checkLabel(const Layout& layout, const Target& t, const char* what) {
    if (t.kind == Target::Kind::Label) {
        for (const auto& [f, l] : layout.labels)
            if (l == t.name) return {};
        return std::string(what) + ": the layout of \"" + layout.symbol + "\" has no label \"" + t.name +
               "\"";
    }
    if (t.kind == Target::Kind::Frame && (t.frame < 1 || t.frame > layout.frames))
        return std::string(what) + ": frame " + std::to_string(t.frame) + " is outside \"" + layout.symbol +
               "\" (1 to " + std::to_string(layout.frames) + ")";
    if (t.kind == Target::Kind::View && t.name.empty()) return std::string(what) + ": empty view label";
    return {};
}

// Numbers from 1: prefix "main" with n = 3 gives main1, main2, main3. Zero or a negative n gives
// an empty list.
std::vector<std::string> numberedFlags(const std::string& prefix, int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// ---------------------------------------------------------------- pattern clip

Host* PatternClip::host() {
    // The nearest ancestor that is a Host, or that adaptHost can wrap, wins and is cached. An
    // adapter is kept in adapted_, so the pointer in host_ lives no longer than this clip.
    if (host_ && !discarded()) return host_;
    for (Clip* c = parent(); c; c = c->parent()) {
        if (auto* h = dynamic_cast<Host*>(c)) return host_ = h;
        if (!adapted_) adapted_ = adaptHost(*c);
        if (adapted_) return host_ = adapted_.get();
    }
    // Limits the trace to one message; the search itself is repeated on later calls, so a clip
    // asked before it stands in a game can still find its host.
    if (!searched_) {
        searched_ = true;
        trace("scene clip \"" + name() + "\" (" + symbolName() + ") stands in no game clip");
    }
    return nullptr;
}

const ClipStyle& PatternClip::style() {
    static const ClipStyle fallback;  // immutable defaults, shared by clips with no game
    Host* h = host();
    return h ? h->clipStyle() : fallback;
}

// The return value says whether the operation was known; run() traces a false one.
bool PatternClip::invoke(const std::string& op) {
    if (op == "fun") {
        fun();
        return true;
    }
    return false;
}

// Reads false when the clip has no host or the name is empty.
bool PatternClip::flag(const std::string& name) {
    Host* h = host();
    return h && !name.empty() && h->flag(name);
}

void PatternClip::setFlag(const std::string& name) {
    if (Host* h = host(); h && !name.empty()) h->setFlag(name);
}

// An invalid condition is traced and counts as not met, so a typing error in a guard keeps things
// closed rather than open.
bool PatternClip::holds(const Cond& c) {
    if (!c.valid()) {
        trace("scene clip \"" + name() + "\": " + c.error());
        return false;
    }
    return c.eval([this](const std::string& n) { return flag(n); });
}

namespace {
// One slot for the whole process: a new watcher replaces the one before, and an empty function
// turns watching off.
std::function<void(const platform::Clip&, bool)>& lockWatcher() {
    static std::function<void(const platform::Clip&, bool)> w;
    return w;
}
}  // namespace

void watchLocks(std::function<void(const platform::Clip& by, bool on)> watcher) {
    lockWatcher() = std::move(watcher);
}

// The watcher is told first, and also when no host is found. The ending in endGame() locks through
// the host directly, so the watcher does not hear of that one.
void PatternClip::lock() {
    if (lockWatcher()) lockWatcher()(*this, true);
    if (Host* h = host()) h->lock();
}

void PatternClip::unlock() {
    if (lockWatcher()) lockWatcher()(*this, false);
    if (Host* h = host()) h->unlock();
}

void PatternClip::sound(const std::string& name) {
    if (name.empty()) return;
    if (Host* h = host()) h->playsound(name);
}

// An empty reference or "self" is this clip; "parent" and "game" may be followed by a dotted path;
// other references are looked up from this clip. A failed lookup is traced and gives null, so
// callers must test the result.
Clip* PatternClip::resolve(const std::string& ref) {
    Clip* c = nullptr;
    if (ref.empty() || ref == "self") return this;
    auto below = [](Clip* from, const std::string& rest) -> Clip* {
        if (!from) return nullptr;
        return rest.empty() ? from : from->find(rest);
    };
    // Tells "not this head" (nullopt) from "the head itself" (empty string). "parent.door" leaves
    // "door", while "parents" does not match because the dot is required, and goes to find()
    // instead.
    auto split = [&](const std::string& head) -> std::optional<std::string> {
        if (ref == head) return std::string();
        if (ref.rfind(head + ".", 0) == 0) return ref.substr(head.size() + 1);
        return std::nullopt;
    };
    if (auto rest = split("parent")) {
        c = below(parent(), *rest);
    } else if (auto rest2 = split("game")) {
        Host* h = host();
        c = below(h ? &h->gameClip() : nullptr, *rest2);
    } else {
        c = find(ref);
    }
    if (!c) trace("scene clip \"" + name() + "\": no clip \"" + ref + "\"");
    return c;
}

// For the two goto kinds a label, when present, wins over the frame number.
void PatternClip::apply(Clip& c, const Goto& g) {
    switch (g.kind) {
        case Goto::Kind::PlayFrom:
            if (g.label.empty())
                c.gotoAndPlay(g.frame);
            else
                c.gotoAndPlay(g.label);
            break;
        case Goto::Kind::Show:
            if (g.label.empty())
                c.gotoAndStop(g.frame);
            else
                c.gotoAndStop(g.label);
            break;
        case Goto::Kind::PlayOn:
            c.play();
            break;
        case Goto::Kind::Stop:
            c.stop();
            break;
    }
}

// Without a wait, fn runs before later() returns, so the caller must be ready for its effects, its
// own discarding included.
void PatternClip::later(int ms, std::function<void()> fn) {
    if (ms <= 0) {
        fn();
        return;
    }
    delay(ms, std::move(fn));
}

void PatternClip::run(const Effect& s) {
    if (s.delayMs > 0) {
        // The copy is needed because s is a reference that may be gone when the timer fires. Its
        // delay is zeroed so that the second pass acts instead of waiting again.
        Effect now = s;
        now.delayMs = 0;
        delay(s.delayMs, [this, now] { run(now); });
        return;
    }
    Host* h = host();
    switch (s.kind) {
        case Effect::Kind::Go:
            if (Clip* c = resolve(s.ref)) apply(*c, s.go);
            break;
        case Effect::Kind::SetFlag:
            setFlag(s.name);
            break;
        case Effect::Kind::Show:
            if (h) h->visibletrue(s.item);
            break;
        case Effect::Kind::Remove:
            if (h) h->visiblefalse(s.item);
            break;
        case Effect::Kind::View:
            if (h) h->showView(s.name);
            break;
        case Effect::Kind::Sound:
            sound(s.name);
            break;
        case Effect::Kind::Call:
            if (Clip* c = resolve(s.ref)) {
                bool done = false;
                // A PatternClip decides for itself which operations it knows; another SceneClip
                // offers "fun" alone.
                if (auto* p = dynamic_cast<PatternClip*>(c))
                    done = p->invoke(s.name);
                else if (auto* sc = dynamic_cast<SceneClip*>(c); sc && s.name == "fun")
                    done = (sc->fun(), true);
                if (!done) trace("scene clip \"" + c->name() + "\" has no operation \"" + s.name + "\"");
            }
            break;
        case Effect::Kind::Lock:
            lock();
            break;
        case Effect::Kind::Unlock:
            unlock();
            break;
        case Effect::Kind::EndGame:
            endGame(s.end, s.waitMs);
            break;
        case Effect::Kind::Hide:
            if (Clip* c = resolve(s.ref)) c->visible = false;
            break;
    }
}

// Delays do not add up: two steps of 500 ms both fire 500 ms after this call, and a step without
// delay that follows them runs first. A step may discard the clip, hence the test before the next
// one.
void PatternClip::run(const std::vector<Effect>& steps) {
    for (const auto& s : steps) {
        if (discarded()) return;
        run(s);
    }
}

// Puts one item on offer at a part, or hides the part if its taken flag is set. With displayOnly
// the part is shown but gets no click handler here. Otherwise a click checks flag and guard again,
// hands the item to the host and then runs the after steps.
void PatternClip::wirePickup(const PickupPart& p, bool displayOnly, const std::vector<Effect>& after) {
    Clip* part = resolve(p.part);
    if (!part) return;
    if (std::find(offered_.begin(), offered_.end(), p.item) == offered_.end()) offered_.push_back(p.item);
    // The clip around an offering part is drawn by that part alone, not as a second pickup.
    if (part != this && platform::shown(*this).kind == platform::Kind::Pickup) {
        look.kind = platform::Kind::Scene;
        if (part->look.caption.empty()) part->look.caption = look.caption;
        look.caption.clear();
        part->look.kind = platform::Kind::Pickup;
    }
    // Covers a clip built again after the item was taken: the flag, not the clip, remembers it.
    if (flag(p.taken)) {
        part->visible = false;
        part->off(platform::EventType::Click, "pickup");
        return;
    }
    part->visible = true;
    // An offer reads as the item it gives, unless its layout names it otherwise.
    if (part->look.caption.empty())
        if (Host* h = host()) {
            part->look.caption = h->itemName(p.item);
            if (part->look.kind == platform::Kind::Unset) part->look.kind = platform::Kind::Pickup;
        }
    if (displayOnly) return;
    part->buttonMode = holds(p.guard);
    if (!p.guard.empty()) {
        // Wiring the same part again replaces its guard, so showState() does not judge it by two
        // conditions.
        auto same = [part](const auto& g) { return g.first.lock().get() == part; };
        guarded_.erase(std::remove_if(guarded_.begin(), guarded_.end(), same), guarded_.end());
        guarded_.emplace_back(part->weak_from_this(), p.guard);
        showState();
    }
    // The part can lie outside this clip, through a "parent" or "game" reference, and its handler
    // could then outlive the clip. Both are held weakly, and the locked pointers keep them alive
    // during the click.
    std::weak_ptr<Clip> wpart = part->weak_from_this();
    std::weak_ptr<Clip> wself = weak_from_this();
    part->on(platform::EventType::Click, "pickup", [this, p, after, wpart, wself](platform::Event&) {
        auto pc = wpart.lock();
        auto keep = wself.lock();
        if (!pc || !keep || discarded()) return;
        // Two clips may offer one item: the flag decides at the click.
        const bool takenElsewhere = flag(p.taken);
        // With a shared flag the click still brings the item; without one, a flag set elsewhere
        // means the offer is over.
        if (takenElsewhere && !p.flagShared) {
            pc->visible = false;
            pc->off(platform::EventType::Click, "pickup");
            return;
        }
        if (!holds(p.guard)) return;
        Host* h = host();
        if (!h) return;
        sound("itemcollect");
        // A flag already set by the other pickup stays set: the flight only brings the item.
        if (!h->clickFunction(p.item, takenElsewhere ? std::string() : p.taken))
            return;  // refused: stays on offer
        pc->visible = false;
        pc->buttonMode = false;
        pc->off(platform::EventType::Click, "pickup");
        run(after);
    });
}

// Switches guarded parts between Pickup and Decor as their guards change. Parts shown as another
// kind are left alone, so a look set elsewhere is not overwritten.
void PatternClip::showState() {
    for (const auto& [w, guard] : guarded_) {
        auto part = w.lock();
        if (!part || part->discarded()) continue;
        const platform::Kind k = platform::shown(*part).kind;
        if (k == platform::Kind::Pickup || k == platform::Kind::Decor)
            part->look.kind = holds(guard) ? platform::Kind::Pickup : platform::Kind::Decor;
    }
}

// Pickups are wired before the effects run. The afterPickup steps go with each pickup, so with two
// items they run once for each one taken.
void PatternClip::giveReward(const Reward& r, bool displayOnly) {
    for (const auto& p : r.pickups) {
        wirePickup(p, displayOnly, r.afterPickup);
        if (discarded()) return;
    }
    if (!displayOnly) run(r.effects);
}

// Returns 0 when the target has no frame here: a missing label or a view. Frame numbers are
// clamped, so 50 in a clip of 40 frames gives 40. A Family target falls back on the last frame
// when the style's label is absent.
int PatternClip::frameOf(const Target& t) {
    switch (t.kind) {
        case Target::Kind::Family: {
            const std::string& l = style().restoreLabel;
            if (!l.empty())
                if (auto f = Clip::frameOf(l)) return *f;
            return totalFrames();
        }
        case Target::Kind::Last:
            return totalFrames();
        case Target::Kind::Label: {
            auto f = Clip::frameOf(t.name);
            return f ? *f : 0;
        }
        case Target::Kind::Frame:
            return std::clamp(t.frame, 1, totalFrames());
        case Target::Kind::View:
        default:
            return 0;
    }
}

// Jumps to a saved state without replaying timeline locks and sounds. For a frame target that
// exists, true means the clip survived the jump and still stands on that frame, as a frame script
// may have moved it on.
bool PatternClip::restoreTo(const Target& t) {
    std::weak_ptr<Clip> self = weak_from_this();
    if (t.kind == Target::Kind::View) {
        if (Host* h = host()) h->showView(t.name);
        return !self.expired() && !discarded();
    }
    int f = frameOf(t);
    if (f <= 0) {
        trace("scene clip \"" + name() + "\": no restore frame \"" + t.name + "\"");
        return !discarded();
    }
    restoring_ = true;
    gotoAndStop(f);
    // The jump can destroy this clip, so no member, restoring_ included, may be touched before
    // this test.
    if (self.expired()) return false;
    restoring_ = false;
    return !discarded() && currentFrame() == f;
}

// With a rest frame of 20 the unlock falls on 19 or 20, depending on the style.
int PatternClip::defaultUnlockFrame(int restFrame) {
    return style().unlockBeforeRest ? restFrame - 1 : restFrame;
}

// Works through one frame in a fixed order: lock, unlock, sound, effects, hand-backs. Unlocks,
// effects and hand-backs also run during a restore; locks and sounds do not.
void PatternClip::runTimeline(int frame, const Timeline& tl, int restFrame) {
    std::weak_ptr<Clip> self = weak_from_this();
    // The weak pointer is asked first, because discarded() must not be called on a destroyed clip.
    auto gone = [&] { return self.expired() || discarded(); };
    if (!restoring_ && std::find(tl.lockOn.begin(), tl.lockOn.end(), frame) != tl.lockOn.end()) lock();
    // A lockOff list, even an empty one, replaces the default unlock. The default needs a frame
    // above 1: a rest frame of 2 with unlockBeforeRest gives 1 and does nothing here, as frame 1
    // has its own rule in RestingClip::frameScript.
    if (tl.lockOff) {
        if (std::find(tl.lockOff->begin(), tl.lockOff->end(), frame) != tl.lockOff->end()) unlock();
    } else if (int uf = restFrame > 0 ? defaultUnlockFrame(restFrame) : 0; uf > 1 && frame == uf) {
        unlock();
    }
    if (!restoring_)
        if (auto it = tl.sounds.find(frame); it != tl.sounds.end()) sound(it->second);
    for (const auto& fs : tl.effects) {
        if (fs.frame != frame) continue;
        run(fs.effect);
        if (gone()) return;
    }
    for (const auto& hb : tl.handBacks) {
        if (hb.frame == frame) {
            if (Host* h = host()) {
                // The test for an empty condition matters: an empty Cond holds, so without it a
                // hand-back with no usedUp would remove its item instead of returning it.
                if (!hb.usedUp.empty() && holds(hb.usedUp))
                    h->visiblefalse(hb.item);
                else
                    h->visibletrue(hb.item);
            }
            if (gone()) return;
        }
        // An end of zero or less means the clip's last frame. There the clip either stops and sets
        // the clue flag, or jumps back to backTo if that names a frame.
        int end = hb.end > 0 ? hb.end : totalFrames();
        if (end == frame) {
            if (!hb.clueFlag.empty()) {
                stop();
                setFlag(hb.clueFlag);
            } else {
                int back = frameOf(hb.backTo);
                if (back > 0) gotoAndStop(back);
            }
            if (gone()) return;
        }
    }
}

// The timeline runs first and may discard the clip. Frame 1 then returns early, so a clip whose
// rest frame is 1 gets atFirstFrame() but not atRest().
void RestingClip::frameScript(int frame) {
    const int rest = restFrame();
    runTimeline(frame, *script_.timeline, rest);
    if (discarded()) return;
    if (frame == 1) {
        stop();
        // An explicit f1Unlock in the script decides; otherwise the style does, and only for clips
        // whose default is Family.
        if (script_.f1Unlock.value_or(script_.byDefault == FirstUnlock::Family && style().f1Unlock)) unlock();
        atFirstFrame();
        return;
    }
    // When atFrame() returns true it has dealt with the frame, and the stop and atRest() are
    // skipped even on the rest frame.
    if (atFrame(frame) || frame != rest) return;
    stop();
    atRest();
}

void RestingClip::restoreWhen(const Cond& c, const Target& to) {
    // An empty condition means "no restore" here, although holds() would accept it; without the
    // first test such a clip would be restored at once.
    if (!c.empty() && holds(c)) restoreTo(to);
}

// Ends the game and shows the view "cong", either at once or after a wait. A negative delayMs
// takes the style's exit delay, and 0 finishes within this call. The store is cleared on the
// waiting path alone.
void PatternClip::endGame(EndStep e, int delayMs) {
    Host* h = host();
    if (!h) return;
    stop();
    if (e == EndStep::ShowAtOnce) {
        h->unlock();
        h->removel();
        h->showView("cong");
        return;
    }
    int ms = delayMs >= 0 ? delayMs : style().exitDelayMs;
    // The lock holds through the wait on every path, restores included. The wait belongs to the
    // game clip: the player cannot leave (router unhooked, input locked), and the end must come.
    h->lock();
    h->removel();
    h->clearStore();
    Clip& game = h->gameClip();
    std::weak_ptr<Clip> wgame = game.weak_from_this();
    // Captures the game clip weakly and nothing of this clip, which may be gone when the wait
    // ends. The host is found anew because an adapter behind h belongs to this clip and would go
    // with it; a fresh adapter lives just for this call.
    auto finish = [wgame] {
        auto g = wgame.lock();
        if (!g || g->discarded()) return;
        Host* gh = dynamic_cast<Host*>(g.get());
        std::unique_ptr<Host> adapted;
        if (!gh) {
            adapted = adaptHost(*g);
            gh = adapted.get();
        }
        if (!gh) return;
        gh->unlock();
        gh->showView("cong");
    };
    if (ms <= 0)
        finish();
    else
        h->endAfter(ms, finish);
}

}  // namespace framework::patterns
