/*
 * Looks up timeline symbols, turns them into a live tree of clips and answers what that tree shows
 * and where it can be hit. A lookup tries the library's own symbols, its base, the definer and
 * last the one-off resolver; create() then binds a clip, calls init() and arrives at frame 1.
 * Frame changes go through arrive(), which swaps placed children and runs scripts, and which a
 * nested jump or a removal cuts short. Parents own children by shared pointer, while parent_ is a
 * plain back-pointer. Hit tests and screenLines() narrow one mask area on the way down.
 */
#include "platform/clip.hpp"

#include <algorithm>

#include "platform/runtime.hpp"

namespace platform {

// ---------------------------------------------------------------- library

Symbol& SymbolLibrary::define(const std::string& name, int frames) {
    // An existing entry is kept with its labels, scripts and placements. The returned reference
    // survives later definitions, since map nodes do not move.
    auto it = symbols_.find(name);
    if (it == symbols_.end() && definer_) {
        // A name the definer knows is made first, so the caller changes the definer's symbol.
        runDefiner(name);
        it = symbols_.find(name);
    }
    if (it == symbols_.end()) {
        // The base's symbol is copied whole, so changes through the returned reference stay in
        // this library.
        const Symbol* shared = base_ ? base_->find(name) : nullptr;
        it = symbols_.emplace(name, shared ? *shared : Symbol{}).first;
    }
    Symbol& s = it->second;
    s.name = name;
    // Zero or negative counts become 1. A repeat call sets the count again: define("a", 5)
    // followed by define("a") leaves one frame.
    s.frames = std::max(1, frames);
    return s;
}

void SymbolLibrary::setDefiner(std::function<void(SymbolLibrary&, const std::string&)> definer,
                               std::function<std::vector<std::string>()> all) {
    definer_ = std::move(definer);
    definable_ = std::move(all);
}

// Here or in the base, with the definer asked for a name neither has.
const Symbol* SymbolLibrary::findHere(const std::string& name) const {
    // The library's own symbol hides one of the same name in the base, and the definer is asked
    // only when both lack it.
    if (auto it = symbols_.find(name); it != symbols_.end()) return &it->second;
    if (base_)
        if (const Symbol* b = base_->find(name)) return b;
    if (!definer_) return nullptr;
    runDefiner(name);
    // The definer may have declined the name, so the map is searched again instead of assuming an
    // entry.
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

void SymbolLibrary::runDefiner(const std::string& name) const {
    // A definer may call define() or find() for the very name it is making. The nested request
    // returns here, which ends loops such as A asking for B and B asking for A.
    if (std::find(defining_.begin(), defining_.end(), name) != defining_.end()) return;
    defining_.push_back(name);
    // The library is never made const where it lives; lookups through a const view fill it in.
    definer_(const_cast<SymbolLibrary&>(*this), name);
    defining_.pop_back();
}

const Symbol* SymbolLibrary::find(const std::string& name) const {
    if (const Symbol* s = findHere(name)) return s;
    if (!resolver_) return nullptr;
    // One missing name is enough to run the whole resolver. The second findHere() then sees its
    // definitions and asks the definer once more.
    resolve();
    return findHere(name);
}

const std::map<std::string, Symbol>& SymbolLibrary::all() const {
    complete();
    return symbols_;
}

void SymbolLibrary::resolve() const {
    if (!resolver_) return;
    // Taken out first: lookups made by the resolver see the library as it is.
    auto resolver = std::move(resolver_);
    // A moved-from std::function has an unspecified state, so it is cleared by hand; the tests of
    // resolver_ depend on it being empty.
    resolver_ = nullptr;
    resolver(const_cast<SymbolLibrary&>(*this));
}

void SymbolLibrary::complete() const {
    // The resolver goes first, so findHere() below skips the definer for names that the resolver
    // has already made.
    resolve();
    if (definable_) {
        auto names = std::move(definable_);
        // Cleared before the walk, so a nested complete() does not start the same list again.
        definable_ = nullptr;
        for (const std::string& n : names()) findHere(n);
    }
    // Looks come last, to include the symbols just added by the resolver and the definer.
    for (const auto& [name, sym] : symbols_) sym.finishLooks();
}

namespace {
// Makes and binds a clip but leaves out init() and the first arrival, so arrive() can set its
// position, size and parent before either runs.
ClipPtr makeUnarrived(const SymbolLibrary& lib, const std::string& symbol, const std::string& instanceName,
                      Runtime& rt, ClipPtr instance = nullptr) {
    const Symbol* sym = lib.find(symbol);
    ClipPtr c;
    if (!sym) {
        trace("unknown symbol \"" + symbol + "\" (instance \"" + instanceName +
              "\"): an empty clip stands in");
        // A caller's own instance is kept even for an unknown symbol. Bound without a symbol, it
        // has one frame and gets no placed children.
        c = instance ? std::move(instance) : std::make_shared<Clip>();
        c->bind(&lib, nullptr, &rt);
    } else {
        // The caller's instance comes first, then the symbol's factory, then a plain Clip, which
        // also covers a factory that returns null.
        c = instance ? std::move(instance) : sym->factory ? sym->factory() : nullptr;
        if (!c) c = std::make_shared<Clip>();
        c->bind(&lib, sym, &rt);
        c->role = sym->role;
        c->look = sym->look;
        c->isText = sym->isText;
        c->text = sym->text;
        // Set before the first arrival, so a script on frame 1 can still stop the clip.
        if (!sym->stopAtStart) c->play();
    }
    c->setName(instanceName);
    return c;
}
}  // namespace

ClipPtr SymbolLibrary::create(const std::string& symbol, const std::string& instanceName) const {
    ClipPtr c = makeUnarrived(*this, symbol, instanceName, rt_);
    // init() must precede the arrival, because the arrival can already run frame 1 scripts that
    // rely on what init() set up. The clip has no parent yet at this point, unlike a child made by
    // arrive().
    c->init();
    c->arriveAtStart();
    return c;
}

ClipPtr SymbolLibrary::create(const std::string& symbol, ClipPtr instance,
                              const std::string& instanceName) const {
    ClipPtr c = makeUnarrived(*this, symbol, instanceName, rt_, std::move(instance));
    c->init();
    c->arriveAtStart();
    return c;
}

// ---------------------------------------------------------------- clip

Clip::Clip() = default;

Clip::~Clip() {
    // A child may outlive its parent through another ClipPtr, so its plain back-pointer is
    // cleared. The child is not discarded here.
    for (auto& c : children_) c->parent_ = nullptr;
}

// Only the pointers are stored, so the library, symbol and runtime must outlive their use by the
// clip.
void Clip::bind(const SymbolLibrary* lib, const Symbol* sym, Runtime* rt) {
    lib_ = lib;
    symbol_ = sym;
    rt_ = rt;
}

// Requires a bound runtime; test hasRuntime() first where a clip may lack one.
Runtime& Clip::runtime() const { return *rt_; }

void Clip::changed() {
    if (rt_) rt_->markChanged();
}

std::string Clip::currentLabel() const {
    if (!symbol_) return {};
    // upper_bound gives the first label after the frame, so the one before it applies. With labels
    // on frames 1 and 10, frame 7 finds 10 and steps back to 1; begin() means no label has started
    // yet.
    auto it = symbol_->labels.upper_bound(frame_);
    if (it == symbol_->labels.begin()) return {};
    return std::prev(it)->second;
}

std::string Clip::frameLabel() const {
    if (!symbol_) return {};
    auto it = symbol_->labels.find(frame_);
    return it == symbol_->labels.end() ? std::string() : it->second;
}

std::optional<int> Clip::frameOf(const std::string& label) const {
    if (!symbol_ || label.empty()) return std::nullopt;
    // The map is ordered by frame, so a label used twice resolves to its earliest frame.
    for (const auto& [f, l] : symbol_->labels)
        if (l == label) return f;
    return std::nullopt;
}

void Clip::arriveAtStart() {
    frame_ = 1;
    // Calls arrive() directly: frame_ is already 1, and gotoAndStop(1) would take that as no move
    // and build nothing.
    arrive(1);
}

void Clip::gotoAndStop(int frame) {
    // Cleared before the arrival, so a script on the target frame may call play() and have it
    // last.
    playing_ = false;
    frame = std::clamp(frame, 1, totalFrames());
    // A jump to the current frame neither rebuilds children nor reruns scripts. The clamp comes
    // first, so frame 9 of a 5-frame clip already on 5 counts as no move.
    if (frame != frame_) arrive(frame);
}

void Clip::gotoAndStop(const std::string& label) {
    auto f = frameOf(label);
    if (!f) {
        // An unknown label leaves both the frame and the playing state as they were; an empty one
        // does so without a trace.
        if (!label.empty()) trace("gotoAndStop: \"" + name_ + "\" has no label \"" + label + "\"");
        return;
    }
    gotoAndStop(*f);
}

void Clip::gotoAndPlay(int frame) {
    // Set before the arrival, so a stop() in the target frame's script wins.
    playing_ = true;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != frame_) arrive(frame);
}

void Clip::gotoAndPlay(const std::string& label) {
    auto f = frameOf(label);
    if (!f) {
        if (!label.empty()) trace("gotoAndPlay: \"" + name_ + "\" has no label \"" + label + "\"");
        return;
    }
    gotoAndPlay(*f);
}

void Clip::nextFrame() {
    playing_ = false;
    // On the last frame the clip just stops; only advance() wraps round.
    if (frame_ < totalFrames()) arrive(frame_ + 1);
}

void Clip::prevFrame() {
    playing_ = false;
    if (frame_ > 1) arrive(frame_ - 1);
}

void Clip::advance() {
    if (!playing_ || discarded_) return;
    // Past the end the timeline wraps: on frame 3 of 3, 4 exceeds 3 and next becomes 1.
    int next = frame_ + 1 > totalFrames() ? 1 : frame_ + 1;
    // A one-frame clip wraps onto itself, and skipping that keeps its script from running on every
    // tick.
    if (next != frame_) arrive(next);
}

void Clip::arrive(int f) {
    // Scripts and handlers below may drop the last owner of this clip, so it is held until the
    // arrival ends. lock() gives null, not an exception, for a clip that no shared_ptr owns.
    ClipPtr keep = weak_from_this().lock();
    // Each arrival takes a number. If number 5 runs a script that jumps, the nested arrival takes
    // 6, and the outer one sees the mismatch and returns before doing more work for the old frame.
    const uint64_t my = ++arrivals_;
    frame_ = f;
    changed();
    auto superseded = [&] { return arrivals_ != my || discarded_; };
    if (symbol_ && lib_ && rt_) {
        // Children whose span ends here leave first.
        std::vector<Clip*> leaving;
        // The leaving clips are gathered first because removeChild() changes children_ and can run
        // handlers.
        for (auto& c : children_) {
            // Children added at run time have index -1 and stay whatever the frame.
            if (c->placementIndex_ < 0) continue;
            const Placement& p = symbol_->placements[c->placementIndex_];
            if (f < p.first || f > p.last) leaving.push_back(c.get());
        }
        for (Clip* c : leaving) {
            // A handler may already have removed a later clip of this list; removeChild() only
            // compares addresses before it finds a match, so such an entry is passed over.
            removeChild(c);
            if (superseded()) return;
        }
        // Then entering children are made at their frame 1, in depth order.
        for (int i = 0; i < static_cast<int>(symbol_->placements.size()); ++i) {
            const Placement& p = symbol_->placements[i];
            if (f < p.first || f > p.last) continue;
            // A child whose span covers both the old and the new frame stays with its state. One
            // that was removed or moved to another parent no longer matches its index, so a later
            // arrival inside the span makes a new one.
            bool present = std::any_of(children_.begin(), children_.end(),
                                       [i](const ClipPtr& c) { return c->placementIndex_ == i; });
            if (present) continue;
            ClipPtr c = makeUnarrived(*lib_, p.symbol, p.name, *rt_);
            c->x = p.rect.x;
            c->y = p.rect.y;
            c->w = p.rect.w;
            c->h = p.rect.h;
            const Presentation& look = symbol_->lookOf(static_cast<size_t>(i));
            // The placement overrides kind and caption where it sets them; its holds and opens are
            // not copied.
            if (look.kind != Kind::Unset) c->look.kind = look.kind;
            if (!look.caption.empty()) c->look.caption = look.caption;
            c->placementIndex_ = i;
            // Depth: above every placed child of a lower placement index.
            size_t at = 0;
            // With children of placements 0 and 3 present and i = 2, only the first passes the
            // test, so at becomes 1 and the new clip goes between them.
            for (size_t k = 0; k < children_.size(); ++k)
                if (children_[k]->placementIndex_ >= 0 && children_[k]->placementIndex_ < i) at = k + 1;
            children_.insert(children_.begin() + static_cast<long>(at), c);
            // The parent is set before init() and the first arrival, so the child's code can
            // already reach it.
            c->parent_ = this;
            c->init();
            c->arriveAtStart();
            // The child's code may have moved or discarded this clip, so the arrival is checked
            // after the child arrives and again after its Added handlers.
            if (superseded()) return;
            if (!c->discarded_) {
                // Added follows the child's own frame 1 arrival, so its handlers find the children
                // of that frame in place.
                Event e{EventType::Added, c.get(), c.get()};
                c->dispatch(e);
            }
            if (superseded()) return;
        }
    }
    if (symbol_) {
        auto it = symbol_->scripts.find(f);
        if (it != symbol_->scripts.end()) {
            // Copied, so the running function stays alive if the symbol's script for this frame is
            // replaced meanwhile.
            FrameScript s = it->second;
            s(*this);
            if (superseded()) return;
        }
    }
    // Also reached without a symbol, but skipped when the symbol's script has moved or discarded
    // the clip.
    frameScript(f);
}

// ---------------------------------------------------------------- tree

Clip* Clip::child(const std::string& n) const {
    // Where siblings share a name, the lowest in depth order is returned.
    for (auto& c : children_)
        if (c->name_ == n) return c.get();
    return nullptr;
}

ClipPtr Clip::childPtr(const std::string& n) const {
    for (auto& c : children_)
        if (c->name_ == n) return c;
    return nullptr;
}

Clip* Clip::find(const std::string& dottedPath) const {
    const Clip* cur = this;
    size_t start = 0;
    // The <= lets a trailing dot be seen as an empty part: "a." gives null, as do "" and "a..b".
    while (cur && start <= dottedPath.size()) {
        size_t dot = dottedPath.find('.', start);
        std::string part =
            dottedPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty()) return nullptr;
        cur = cur->child(part);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return const_cast<Clip*>(cur);
}

Clip* Clip::addChild(ClipPtr c) { return addChildAt(std::move(c), children_.size()); }

Clip* Clip::addChildAt(ClipPtr c, size_t index) {
    if (!c) return nullptr;
    // Moving between parents sends no Removed event and does not discard the clip.
    if (c->parent_) c->parent_->detach(c.get());
    // From here on the clip counts as added at run time, so the timeline no longer takes it away
    // at the end of a span.
    c->placementIndex_ = -1;
    // Clamped after the detach, which may have shortened this very list: re-adding one of three
    // children asks for index 3, and only 2 is valid by then.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), c);
    c->parent_ = this;
    // Only the added clip receives the runtime; its descendants are left as they are.
    if (!c->rt_) c->rt_ = rt_;
    changed();
    Event e{EventType::Added, c.get(), c.get()};
    c->dispatch(e);
    return c.get();
}

void Clip::detach(Clip* c) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [c](const ClipPtr& p) { return p.get() == c; });
    if (it == children_.end()) return;
    // Holds the clip past the erase, which could otherwise destroy it before its parent_ is
    // cleared.
    ClipPtr keep = *it;
    children_.erase(it);
    keep->parent_ = nullptr;
}

void Clip::removeChild(Clip* c) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [c](const ClipPtr& p) { return p.get() == c; });
    if (it == children_.end()) return;
    ClipPtr keep = *it;
    children_.erase(it);
    changed();
    // Removed goes out before discardTree() clears the listeners. Its handlers can still read
    // parent(), though the parent no longer lists the clip. Descendants get no Removed event of
    // their own.
    Event e{EventType::Removed, c, c};
    c->dispatch(e);
    c->discardTree();
    c->parent_ = nullptr;
}

void Clip::discardTree() {
    if (discarded_) return;
    // Set before the runtime is told, so a nested call for the same clip returns at once.
    discarded_ = true;
    ++arrivals_;  // any arrival still running on this clip stops
    playing_ = false;
    if (rt_) rt_->clipDiscarded(*this);
    // This can happen inside one of the clip's own handlers; dispatch() runs copies, so the
    // running function is not destroyed.
    listeners_.clear();
    // The children stay in the list but are discarded too, so code still holding one can test
    // discarded().
    for (auto& c : children_) c->discardTree();
}

void Clip::bringToFront(Clip* c) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [c](const ClipPtr& p) { return p.get() == c; });
    if (it == children_.end()) return;
    ClipPtr keep = *it;
    children_.erase(it);
    // The placement index is kept, so a placed clip still leaves when its span ends.
    children_.push_back(keep);
    changed();
}

size_t Clip::childIndex(const Clip* c) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return i;
    // A clip that is not a child gives the child count, so compare with that and not with -1.
    return children_.size();
}

bool Clip::onStage() const {
    if (!rt_ || discarded_) return false;
    const Clip* top = this;
    while (top->parent_) top = top->parent_;
    return top == &rt_->root();
}

bool Clip::holds(const Clip* c) const {
    // True for the clip itself and false for null, so callers can pass a dragged pointer without
    // testing it.
    for (; c; c = c->parent_)
        if (c == this) return true;
    return false;
}

std::string Clip::path() const {
    std::vector<const Clip*> chain;
    // The topmost clip is left out, so the result can be given to its find(): a door in a room
    // under the root gives "room.door", and the root itself an empty string.
    for (const Clip* c = this; c && c->parent_; c = c->parent_) chain.push_back(c);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '.';
        out += (*it)->name_;
    }
    return out;
}

// ---------------------------------------------------------------- geometry

Point Clip::localToGlobal(Point p) const {
    // Scale comes before offset, from the inside out. Local x 10 in a clip at 5 with scale 2
    // becomes 25, and a parent at 100 with scale 1 makes it 125.
    for (const Clip* c = this; c; c = c->parent_) {
        p.x = p.x * c->scaleX + c->x;
        p.y = p.y * c->scaleY + c->y;
    }
    return p;
}

Point Clip::globalToLocal(Point p) const {
    std::vector<const Clip*> chain;
    for (const Clip* c = this; c; c = c->parent_) chain.push_back(c);
    // Undoes localToGlobal() from the outermost clip inwards: 125 less 100 is 25, then less 5 and
    // halved is 10. A zero scale cannot be undone and yields 0.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Clip* c = *it;
        p.x = c->scaleX != 0 ? (p.x - c->x) / c->scaleX : 0;
        p.y = c->scaleY != 0 ? (p.y - c->y) / c->scaleY : 0;
    }
    return p;
}

namespace {
void unite(Rect& acc, bool& any, const Rect& r) {
    if (r.empty()) return;
    // The flag marks that nothing has been gathered yet; without it the default rectangle would
    // pull the origin into the box.
    if (!any) {
        acc = r;
        any = true;
        return;
    }
    // Boxes {0,0,10,10} and {20,5,10,10} have corners 0,0 and 30,15, giving {0,0,30,15}.
    double x1 = std::min(acc.x, r.x), y1 = std::min(acc.y, r.y);
    double x2 = std::max(acc.x + acc.w, r.x + r.w), y2 = std::max(acc.y + acc.h, r.y + r.h);
    acc = {x1, y1, x2 - x1, y2 - y1};
}
}  // namespace

Rect Clip::bounds() const {
    Rect acc;
    bool any = false;
    if (w > 0 && h > 0) {
        Point a = localToGlobal({0, 0}), b = localToGlobal({w, h});
        // A negative scale swaps the corners, so the smaller one and the absolute size are taken.
        unite(acc, any, {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    for (auto& c : children_)
        if (c->visible) unite(acc, any, c->bounds());
    // With nothing to measure, the result is a zero-size box at the clip's own origin, which
    // unite() ignores in the parent.
    if (!any) {
        Point a = localToGlobal({0, 0});
        return {a.x, a.y, 0, 0};
    }
    return acc;
}

// ---------------------------------------------------------------- masks

void Clip::setMask(Rect local) {
    maskRect_ = local;
    maskClip_.reset();
    hasMaskClip_ = false;
    changed();
}

void Clip::setMask(Clip* maskClip) {
    if (!maskClip) {
        clearMask();
        return;
    }
    maskRect_.reset();
    // The weak pointer does not keep the mask clip alive. hasMaskClip_ records that one was set,
    // so masked() stays true after it has gone, while maskBounds() then gives nullopt.
    maskClip_ = maskClip->weak_from_this();
    hasMaskClip_ = true;
    changed();
}

void Clip::clearMask() {
    maskRect_.reset();
    maskClip_.reset();
    hasMaskClip_ = false;
    changed();
}

std::optional<Rect> Clip::maskBounds() const {
    if (maskRect_) {
        const Rect& r = *maskRect_;
        // A negative width or height counts as zero, which makes an empty mask and not a mirrored
        // one.
        Point a = localToGlobal({r.x, r.y}),
              b = localToGlobal({r.x + std::max(0.0, r.w), r.y + std::max(0.0, r.h)});
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    if (hasMaskClip_)
        if (auto m = maskClip_.lock(); m && !m->discarded()) return m->bounds();
    return std::nullopt;
}

std::optional<Rect> areaUnder(const Clip& c, const std::optional<Rect>& area, const Clip* dragged) {
    // The limits from above are dropped at the dragged clip, but its own mask still applies below.
    std::optional<Rect> out = &c == dragged ? std::nullopt : area;
    if (!c.masked()) return out;
    std::optional<Rect> own = c.maskBounds();
    if (!own) return out;
    // nullopt means unlimited, while an empty rectangle means nothing shows. An area {0,0,100,100}
    // under a mask {50,50,100,100} leaves {50,50,50,50}.
    return out ? out->intersection(*own) : *own;
}

std::optional<Rect> Clip::visibleArea() const {
    std::vector<const Clip*> chain;
    for (const Clip* c = this; c; c = c->parent_) chain.push_back(c);
    const Clip* dragged = rt_ ? rt_->dragged() : nullptr;
    std::optional<Rect> area;
    // Goes from the root down, so reaching the dragged clip throws away what the clips above it
    // contributed.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) area = areaUnder(**it, area, dragged);
    return area;
}

namespace {
bool ownShapeContains(const Clip& c, double sx, double sy) {
    if (c.w <= 0 || c.h <= 0) return false;
    Point l = c.globalToLocal({sx, sy});
    // Left and top edges are inside, right and bottom ones outside, so shapes that touch do not
    // both claim the shared edge.
    return l.x >= 0 && l.x < c.w && l.y >= 0 && l.y < c.h;
}

bool hitWithin(const Clip& c, double sx, double sy, std::optional<Rect> area, const Clip* dragged) {
    // An invisible clip hides its whole subtree. Alpha and the mouse switches play no part in this
    // test.
    if (!c.visible) return false;
    area = areaUnder(c, area, dragged);
    // Everything under a mask lies inside it, but for a clip being dragged out of it.
    if (area && !area->contains(sx, sy) && !c.holds(dragged)) return false;
    if (ownShapeContains(c, sx, sy)) return true;
    for (auto& ch : c.children())
        if (hitWithin(*ch, sx, sy, area, dragged)) return true;
    return false;
}

}  // namespace

bool Clip::hitTestPoint(double sx, double sy) const {
    const Clip* dragged = rt_ ? rt_->dragged() : nullptr;
    std::optional<Rect> above;
    // The walk starts at this clip, so the masks of its ancestors are collected beforehand.
    if (parent_) above = parent_->visibleArea();
    return hitWithin(*this, sx, sy, above, dragged);
}

// ---------------------------------------------------------------- drag

void Clip::startDrag(std::optional<Rect> b) {
    if (rt_) rt_->beginDrag(*this, b);
}

void Clip::stopDrag() {
    if (rt_) rt_->endDrag(*this);
}

// ---------------------------------------------------------------- events

void Clip::on(EventType t, const std::string& key, Handler h) {
    if (discarded_) return;
    // A second handler under the same type and key is dropped and the first one stays; call off()
    // first to replace it.
    for (auto& l : listeners_)
        if (l.type == t && l.key == key) return;  // idempotent
    listeners_.push_back({t, key, std::move(h)});
}

void Clip::off(EventType t, const std::string& key) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Listener& l) { return l.type == t && l.key == key; }),
                     listeners_.end());
}

bool Clip::hasListener(EventType t) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [t](const Listener& l) { return l.type == t; });
}

void Clip::dispatch(Event& e) {
    // Removed still reaches a discarded clip; other events do not.
    if (discarded_ && e.type != EventType::Removed) return;
    // Handlers are copied: a handler may remove its own clip or listener.
    std::vector<Handler> run;
    for (auto& l : listeners_)
        if (l.type == e.type) run.push_back(l.fn);
    ClipPtr keep = weak_from_this().lock();
    e.currentTarget = this;
    for (auto& h : run) {
        // The list was fixed beforehand, so a handler that an earlier one took off still gets this
        // event. The stopped flag is not read here.
        h(e);
        if (discarded_ && e.type != EventType::Removed) break;
    }
}

uint64_t Clip::delay(double ms, std::function<void()> fn) {
    // Without a runtime, or once discarded, nothing is scheduled and the id is 0.
    if (!rt_ || discarded_) return 0;
    return rt_->setTimeout(this, ms, std::move(fn));
}

uint64_t Clip::every(double ms, std::function<void()> fn) {
    if (!rt_ || discarded_) return 0;
    return rt_->setInterval(this, ms, std::move(fn));
}

void Clip::cancelTimer(uint64_t id) {
    if (rt_) rt_->cancel(id);
}

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Unset:
            return "unset";
        case Kind::Scene:
            return "scene";
        case Kind::RoomLink:
            return "room-link";
        case Kind::BackLink:
            return "back-link";
        case Kind::Hotspot:
            return "hotspot";
        case Kind::Pickup:
            return "pickup";
        case Kind::HeldItem:
            return "held-item";
        case Kind::Clue:
            return "clue";
        case Kind::Dial:
            return "dial";
        case Kind::PuzzleButton:
            return "puzzle-button";
        case Kind::Switch:
            return "switch";
        case Kind::Furniture:
            // The printed name differs from the enumerator here, as it does for ViewBar.
            return "button";
        case Kind::Text:
            return "text";
        case Kind::Door:
            return "door";
        case Kind::Decor:
            return "decor";
        case Kind::Panel:
            return "panel";
        case Kind::Window:
            return "window";
        case Kind::ViewBar:
            return "view-name";
        case Kind::Progress:
            return "progress";
        case Kind::Indicator:
            return "indicator";
        case Kind::Place:
            return "place";
    }
    // Reached only by a value outside the enumerators.
    return "decor";
}

namespace {
Kind kindOfRole(const Clip& c) {
    // The text flag outranks the role, so a text field with another role still reads as text.
    if (c.isText) return Kind::Text;
    switch (c.role) {
        case Role::Scene:
            return Kind::Scene;
        case Role::Hotspot:
            return Kind::Hotspot;
        case Role::Button:
            return Kind::Furniture;
        case Role::Slot:
            return Kind::HeldItem;
        case Role::Item:
            return Kind::Pickup;
        case Role::Text:
            return Kind::Text;
        case Role::Panel:
            return Kind::Panel;
    }
    return Kind::Decor;
}
}  // namespace

Shown shown(const Clip& c) {
    Shown s;
    s.kind = c.look.kind == Kind::Unset ? kindOfRole(c) : c.look.kind;
    s.caption = c.look.caption;
    s.holds = c.look.holds;
    const Symbol* sym = c.symbol();
    const int f = c.currentFrame();
    switch (s.kind) {
        case Kind::Dial:
            // A dial without text of its own shows its frame number.
            s.text = c.text.empty() ? std::to_string(f) : c.text;
            break;
        case Kind::Switch:
            // Frames count from 1 and states from 0, so frame 2 reads states[1]. A frame without a
            // state falls back to the clip's text.
            if (sym && f >= 1 && f <= static_cast<int>(sym->states.size()))
                s.text = sym->states[static_cast<size_t>(f - 1)];
            else
                s.text = c.text;
            break;
        case Kind::Progress: {
            const int n = c.totalFrames();
            // Frame 5 of 11 gives 4 * 100 / 10 = 40%. The first frame gives 0% and the last 100%,
            // fractions are cut off, and a single frame counts as full and avoids a division by
            // zero.
            s.text = std::to_string(n > 1 ? (f - 1) * 100 / (n - 1) : 100) + "%";
            break;
        }
        case Kind::Indicator:
            if (sym && f >= 1 && f <= static_cast<int>(sym->states.size()))
                s.text = sym->states[static_cast<size_t>(f - 1)];
            else
                s.text = f == 1 ? "on" : "off";
            break;
        case Kind::HeldItem:
            // A held slot is named by its item: the state caption of its frame.
            if (sym && f >= 1 && f <= static_cast<int>(sym->states.size()))
                s.caption = sym->states[static_cast<size_t>(f - 1)];
            s.text = c.text;
            break;
        default:
            if (sym && !sym->states.empty() && f >= 1 && f <= static_cast<int>(sym->states.size()))
                s.text = sym->states[static_cast<size_t>(f - 1)];
            else
                s.text = c.text;
            break;
    }
    s.holds = c.look.holds;
    s.hand = takesClick(c);
    // Starts at the clip itself and climbs until some clip has buttonMode, so everything inside a
    // button gets the hand.
    for (const Clip* p = &c; p && !s.hand; p = p->parent()) s.hand = p->buttonMode;
    s.opens = c.look.opens;
    s.playing = c.isPlaying() && c.totalFrames() > 1;
    return s;
}

bool takesClick(const Clip& c) {
    // A clip with children counts only when mouseChildren is off, since otherwise they take the
    // input.
    return c.mouseEnabled && (!c.mouseChildren || c.children().empty()) &&
           (c.hasListener(EventType::Click) || c.hasListener(EventType::Press));
}

namespace {
std::string oneLine(const std::string& s) {
    std::string out;
    // Tabs separate the columns of a screen line and a newline would split it, so neither may stay
    // in a text.
    for (char ch : s) {
        if (ch == '\n')
            out += " / ";
        else if (ch == '\t')
            out += ' ';
        else
            out += ch;
    }
    return out;
}

void collectShown(const Clip& c, double alpha, std::optional<Rect> area, const Clip* dragged, bool debug,
                  std::vector<std::string>& out) {
    if (!c.visible || c.discarded()) return;
    // Alpha multiplies down the tree, so a fully transparent clip hides its descendants as well.
    alpha *= c.alpha;
    if (alpha <= 0) return;
    area = areaUnder(c, area, dragged);
    if (area && area->empty() && !c.holds(dragged)) return;  // nothing under an empty mask shows
    // A clip without a shape of its own prints no line, but its children are still visited below.
    if (c.w > 0 && c.h > 0) {
        Point a = c.localToGlobal({0, 0}), b = c.localToGlobal({c.w, c.h});
        const Rect own{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        // Only the clip's own line depends on this overlap; children may lie elsewhere and are
        // tested for themselves.
        if (!area || own.intersects(*area)) {
            Shown s = shown(c);
            std::string text = oneLine(s.text);
            // A text "open" with "Rope" held prints "open; holds: Rope"; without a text it is
            // "holds: Rope".
            if (!s.holds.empty()) text += (text.empty() ? "holds: " : "; holds: ") + oneLine(s.holds);
            std::string line = std::string(kindName(s.kind)) + "\t" + oneLine(s.caption) + "\t" + text +
                               "\t" + (s.hand ? "hand" : "arrow");
            if (debug) line += "\t" + debugLabel(c);
            out.push_back(std::move(line));
        }
    }
    for (const auto& ch : c.children()) collectShown(*ch, alpha, area, dragged, debug, out);
}
}  // namespace

std::vector<std::string> screenLines(const Clip& root, bool debug) {
    std::vector<std::string> out;
    const Clip* dragged = root.hasRuntime() ? root.runtime().dragged() : nullptr;
    std::optional<Rect> above;
    // Masks above the starting clip still count, but the visibility and alpha of its ancestors are
    // not looked at.
    if (root.parent()) above = root.parent()->visibleArea();
    collectShown(root, 1.0, above, dragged, debug, out);
    return out;
}

std::string debugLabel(const Clip& c) {
    // An unnamed clip goes by its symbol's name. The frame number is added only when no label
    // applies and there is more than one frame.
    std::string s = c.name().empty() ? c.symbolName() : c.name();
    std::string label = c.currentLabel();
    if (!label.empty())
        s += " [" + label + "]";
    else if (c.totalFrames() > 1)
        s += " #" + std::to_string(c.currentFrame());
    return s;
}

}  // namespace platform
