/*
 * Drives a tree of clips through time and pointer input. Time enters through pump(), advance() or
 * advanceFrames(), which lead to runDue(): it runs due timers and frame ticks in time order, and a
 * tick applies tweens, advances playing clips and sends EnterFrame. Pointer calls find the clip
 * under a point and send events from it up through its parents. Timers, tweens, drag and hover
 * hold clips weakly, so they lock a clip before use. Each callback, tick or pointer call ends with
 * endTurn().
 */
#include "platform/runtime.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include "platform/sound.hpp"
#include "platform/store.hpp"

namespace platform {

namespace {
std::function<void(const std::string&)>& traceSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

// Negative and NaN delays become 0; 1.5 ms gives 1500.
int64_t msToUs(double ms) { return static_cast<int64_t>(std::llround(std::max(0.0, ms) * 1000.0)); }

// Time of frame tick k (k >= 1), exact for 24 frames per second.
int64_t tickTime(int64_t k) { return k * 1000000 / kFrameRate; }
}  // namespace

void trace(const std::string& msg) {
    if (traceSink())
        traceSink()(msg);
    else
        std::cerr << "vandrel: " << msg << '\n';
}

void setTraceSink(std::function<void(const std::string&)> sink) { traceSink() = std::move(sink); }

RealClock::RealClock()
    : start_(std::chrono::duration_cast<std::chrono::microseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count()) {}

int64_t RealClock::nowUs() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count() -
           start_;
}

Runtime::Runtime(Clock& clock, Sound& sound, StoreManager& stores, Services& services)
    : clock_(clock), sound_(sound), stores_(stores), services_(services) {
    root_ = std::make_shared<Clip>();
    root_->bind(nullptr, nullptr, this);
    root_->setName("root");
    lastPumped_ = clock_.nowUs();
    // Ticks before now count as done, so a runtime built on a late clock has none to catch up: at
    // 1000000 us frameIndex_ is 24 and tick 25 comes next, at 1041666 us.
    frameIndex_ = lastPumped_ * kFrameRate / 1000000;
}

Runtime::~Runtime() {
    // Handlers may refer to modules that are going away with us: drop everything quietly.
    timers_.clear();
    tweens_.clear();
    std::vector<ClipPtr> kids = root_->children();
    for (auto& c : kids) root_->removeChild(c.get());
    // Catches whatever was scheduled while the children were removed.
    timers_.clear();
    tweens_.clear();
}

// ---------------------------------------------------------------- time

int64_t Runtime::nextDueUs() const {
    int64_t next = tickTime(frameIndex_ + 1);
    for (const auto& t : timers_) next = std::min(next, t.due);
    return next;
}

// A late pump skips nothing: 100 ms after the start it runs ticks 1 and 2, for 41666 and 83333 us.
void Runtime::pump() { runDue(clock_.nowUs()); }

void Runtime::advance(double ms) {
    auto* vc = dynamic_cast<VirtualClock*>(&clock_);
    if (!vc) {
        trace("advance() needs a virtual clock");
        return;
    }
    int64_t until = std::max(lastPumped_, vc->nowUs()) + msToUs(ms);
    runDue(until);
    vc->set(until);
}

void Runtime::advanceFrames(int n) {
    for (int i = 0; i < n; ++i) {
        auto* vc = dynamic_cast<VirtualClock*>(&clock_);
        if (!vc) return;
        int64_t t = tickTime(frameIndex_ + 1);
        runDue(t);
        vc->set(t);
    }
}

// Handles one event per pass and searches afresh each time, because a callback may add or cancel
// timers. A timer due at the same microsecond as a tick goes first, so a tween ending on a tick
// reaches its target before the frame handlers run.
void Runtime::runDue(int64_t until) {
    auto* vc = dynamic_cast<VirtualClock*>(&clock_);
    for (;;) {
        int64_t tick = tickTime(frameIndex_ + 1);
        // Earliest timer, ties broken by creation order.
        const Timer* first = nullptr;
        for (const auto& t : timers_)
            if (!first || t.due < first->due || (t.due == first->due && t.seq < first->seq)) first = &t;
        if (first && first->due <= until && first->due <= tick) {
            int64_t at = first->due;
            uint64_t id = first->id;
            if (vc) vc->set(std::max(vc->nowUs(), at));
            lastPumped_ = std::max(lastPumped_, at);
            auto it =
                std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
            // Holding the owner here keeps the clip alive until its callback has returned.
            std::shared_ptr<Clip> owner = it->owner.lock();
            if (it->hasOwner && (!owner || owner->discarded())) {
                timers_.erase(it);
                continue;
            }
            // Copied out, since the callback may grow timers_ or cancel this very timer while it
            // runs.
            std::function<void()> fn = it->fn;
            if (it->periodUs > 0) {
                // Counted from the due time, not from now, so an interval does not drift: 10 ms
                // first pumped at 35 ms fires for 10, 20 and 30. Rearming before the call lets the
                // callback cancel its own interval.
                it->due += it->periodUs;
                it->seq = ++seq_;
            } else {
                timers_.erase(it);
            }
            fn();
            ++changes_;
            endTurn();
            continue;
        }
        if (tick <= until) {
            if (vc) vc->set(std::max(vc->nowUs(), tick));
            lastPumped_ = std::max(lastPumped_, tick);
            ++frameIndex_;
            frameTick();
            endTurn();
            continue;
        }
        break;
    }
    lastPumped_ = std::max(lastPumped_, until);
}

void Runtime::frameTick() {
    // runDue() has just set this to the tick's time, so tweens follow the schedule even when
    // pumping is late.
    const int64_t now = lastPumped_;
    // Tweens.
    if (!tweens_.empty()) ++changes_;
    for (auto& t : tweens_) applyTween(t, now);
    // Playing clips advance one frame; clips made during this tick wait for the next.
    std::vector<std::weak_ptr<Clip>> playing, entering;
    // Walks parents before children. Both lists are complete before any handler runs, and are weak
    // because a handler may discard clips further on.
    std::vector<Clip*> stack{root_.get()};
    while (!stack.empty()) {
        Clip* c = stack.back();
        stack.pop_back();
        if (c->isPlaying()) playing.push_back(c->weak_from_this());
        if (c->hasListener(EventType::EnterFrame)) entering.push_back(c->weak_from_this());
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
    if (!playing.empty()) ++changes_;
    // Each clip is checked again, as one that advanced earlier in this tick may have taken it off
    // the stage.
    for (auto& w : playing)
        if (auto c = w.lock(); c && !c->discarded() && c->onStage()) c->advance();
    for (auto& w : entering) {
        if (auto c = w.lock(); c && !c->discarded() && c->onStage()) {
            Event e{EventType::EnterFrame, c.get(), c.get()};
            c->dispatch(e);
        }
    }
}

// ---------------------------------------------------------------- timers

uint64_t Runtime::setTimeout(Clip* owner, double ms, std::function<void()> fn) {
    int64_t now = std::max(lastPumped_, clock_.nowUs());
    if (!dynamic_cast<VirtualClock*>(&clock_)) now = clock_.nowUs();
    // hasOwner tells a timer made without an owner from one whose owner has died; the weak pointer
    // locks to null in both cases.
    Timer t{nextId_++, now + msToUs(ms), 0, {}, owner != nullptr, std::move(fn), ++seq_};
    if (owner) t.owner = owner->weak_from_this();
    timers_.push_back(std::move(t));
    return timers_.back().id;
}

uint64_t Runtime::setInterval(Clip* owner, double ms, std::function<void()> fn) {
    // At least 1 ms: a period of 0 would mark the timer as one-shot.
    int64_t period = std::max<int64_t>(1000, msToUs(ms));
    uint64_t id = setTimeout(owner, ms, std::move(fn));
    timers_.back().periodUs = period;
    // Swaps the requested first delay for the raised one: 0.2 ms would be due at now + 200 us, and
    // becomes now + 1000.
    timers_.back().due = timers_.back().due - msToUs(ms) + period;
    return id;
}

void Runtime::cancel(uint64_t id) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; }),
                  timers_.end());
}

size_t Runtime::pendingTimers() const { return timers_.size(); }

// ---------------------------------------------------------------- tweens

double Runtime::easeValue(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::ExpoOut:
            // Without the exact 1 the curve would end at 1 - 2^-10, about 0.999.
            return t >= 1 ? 1 : 1 - std::pow(2.0, -10.0 * t);
        case Ease::Default:
        default:
            return 1 - (1 - t) * (1 - t);  // quadratic ease-out
    }
}

namespace {
double& prop(Clip& c, TweenProp p) {
    switch (p) {
        case TweenProp::X:
            return c.x;
        case TweenProp::Y:
            return c.y;
        case TweenProp::ScaleX:
            return c.scaleX;
        case TweenProp::ScaleY:
            return c.scaleY;
        case TweenProp::Alpha:
        default:
            return c.alpha;
    }
}
}  // namespace

void Runtime::applyTween(Tween& t, int64_t now) {
    auto c = t.clip.lock();
    if (!c) return;
    double span = static_cast<double>(std::max<int64_t>(1, t.end - t.start));
    double k = easeValue(t.ease, static_cast<double>(now - t.start) / span);
    // Worked out from the start value each time, so missed ticks add no error: from 0 to 100 with
    // Ease::Default is 75 halfway.
    prop(*c, t.prop) = t.from + (t.to - t.from) * k;
}

// Starts from the property's present value and ends through its own timer, while frameTick() fills
// in the steps between. A tween shorter than a frame may get no step and still reaches its target
// on time.
void Runtime::tween(Clip& c, TweenProp p, double to, double ms, Ease e, std::function<void()> onComplete) {
    // A new tween of the same property replaces the running one.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].clip.lock().get() == &c && tweens_[i].prop == p) {
            // The old completion timer goes too, so the replaced tween's onComplete never runs.
            cancel(tweens_[i].timer);
            tweens_.erase(tweens_.begin() + static_cast<long>(i));
            break;
        }
    }
    int64_t now = std::max(lastPumped_, clock_.nowUs());
    if (!dynamic_cast<VirtualClock*>(&clock_)) now = clock_.nowUs();
    Tween t{c.weak_from_this(), p, prop(c, p), to, now, now + msToUs(ms), e, std::move(onComplete), 0};
    std::weak_ptr<Clip> wc = c.weak_from_this();
    // setTimeout() below takes this very id, so nothing that draws on nextId_ may come between.
    // The lambda is built before t.timer is set.
    uint64_t serial = nextId_;  // identifies this tween for its completion timer
    t.timer = setTimeout(&c, ms, [this, wc, p, serial] {
        for (size_t i = 0; i < tweens_.size(); ++i) {
            if (tweens_[i].timer == serial && tweens_[i].prop == p) {
                // Taken out of the list before the callback, which may itself start or cancel
                // tweens.
                Tween done = std::move(tweens_[i]);
                tweens_.erase(tweens_.begin() + static_cast<long>(i));
                if (auto cl = wc.lock()) prop(*cl, p) = done.to;
                if (done.done) done.done();
                return;
            }
        }
    });
    tweens_.push_back(std::move(t));
}

// Leaves the properties where they stand, without calling onComplete, and also clears out tweens
// whose clip has died.
void Runtime::cancelTweens(Clip& c) {
    for (size_t i = 0; i < tweens_.size();) {
        auto owner = tweens_[i].clip.lock();
        if (!owner || owner.get() == &c) {
            cancel(tweens_[i].timer);
            tweens_.erase(tweens_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

size_t Runtime::runningTweens() const { return tweens_.size(); }

// ---------------------------------------------------------------- input

namespace {
bool ownShapeHit(const Clip& c, double x, double y) {
    if (c.w <= 0 || c.h <= 0) return false;
    Point l = c.globalToLocal({x, y});
    // Right and bottom edges are outside, so clips side by side do not both claim the shared edge.
    return l.x >= 0 && l.x < c.w && l.y >= 0 && l.y < c.h;
}

// `area`: where the masks above `c` let it be touched (nullopt: anywhere).
Clip* findTarget(Clip* c, double x, double y, std::optional<Rect> area, const Clip* dragged) {
    if (!c->visible || c->discarded()) return nullptr;
    area = areaUnder(*c, area, dragged);
    // The whole subtree lies inside the mask, but for a clip being dragged out of it.
    if (area && !area->contains(x, y) && !c->holds(dragged)) return nullptr;
    // An inner window takes every press that nothing drawn over it takes: what it dims is out of
    // reach while it shows.
    const bool window = c->look.kind == Kind::Window && c->w > 0 && c->h > 0;
    // The children are not tried: the clip answers for itself, and a window takes any point that
    // gets this far.
    if (!c->mouseChildren) return window || (c->mouseEnabled && c->hitTestPoint(x, y)) ? c : nullptr;
    // Goes from the last child to the first, so later children win; the clip itself is asked only
    // when none takes the point.
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Clip* t = findTarget(it->get(), x, y, area, dragged)) return t;
    return window || (c->mouseEnabled && ownShapeHit(*c, x, y)) ? c : nullptr;
}
}  // namespace

// The root is reported as null; pointerDown() and pointerUp() put it back as the target, while
// wheel and hover treat null as nothing hit.
Clip* Runtime::hitTarget(double x, double y) const {
    Clip* t = findTarget(root_.get(), x, y, std::nullopt, dragged());
    return t == root_.get() ? nullptr : t;
}

bool Runtime::handCursorAt(double x, double y) const {
    Clip* t = hitTarget(x, y);
    if (t && takesClick(*t)) return true;
    for (Clip* c = t; c; c = c->parent())
        if (c->buttonMode) return true;
    return false;
}

void Runtime::dispatchBubbling(Clip* target, EventType type, double x, double y, double wheel) {
    if (!target) return;
    // The path is fixed and held by shared pointers before the first handler runs, so a handler
    // may move or discard clips on it without breaking the walk.
    std::vector<ClipPtr> path;
    for (Clip* c = target; c; c = c->parent()) {
        auto p = c->weak_from_this().lock();
        if (p) path.push_back(p);
    }
    Event e{type, target, target, x, y};
    e.wheel = wheel;
    for (auto& c : path) {
        if (c->discarded()) continue;
        c->dispatch(e);
        if (e.stopped) break;
    }
}

// Compares the chain under the pointer, innermost clip first, with the previous one. Moving
// between two buttons of one panel sends HoverOut to the first and HoverIn to the second; the
// panel gets neither.
void Runtime::updateHover(double x, double y) {
    std::vector<ClipPtr> now;
    for (Clip* c = hitTarget(x, y); c; c = c->parent())
        if (auto p = c->weak_from_this().lock()) now.push_back(p);
    auto contains = [](const auto& v, const Clip* c) {
        return std::any_of(v.begin(), v.end(), [c](const auto& w) {
            if constexpr (std::is_same_v<std::decay_t<decltype(w)>, ClipPtr>)
                return w.get() == c;
            else
                return w.lock().get() == c;
        });
    };
    std::vector<std::weak_ptr<Clip>> old = hoverChain_;
    // Stored before any handler runs, so a nested call compares with the new chain.
    hoverChain_.clear();
    for (auto& c : now) hoverChain_.push_back(c);
    for (auto& w : old) {
        auto c = w.lock();
        if (c && !c->discarded() && !contains(now, c.get())) {
            Event e{EventType::HoverOut, c.get(), c.get(), x, y};
            c->dispatch(e);
        }
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        auto& c = *it;
        if (!c->discarded() && !contains(old, c.get())) {
            Event e{EventType::HoverIn, c.get(), c.get(), x, y};
            c->dispatch(e);
        }
    }
}

void Runtime::moveDrag(double x, double y) {
    auto c = drag_.clip.lock();
    if (!c) return;
    if (c->discarded()) {
        drag_ = {};
        return;
    }
    Point p = c->parent() ? c->parent()->globalToLocal({x, y}) : Point{x, y};
    // Keeps the grabbed spot under the pointer: a clip at 100 grabbed at 110 has grab 10, and a
    // pointer at 150 puts it at 140.
    double nx = p.x - drag_.grab.x, ny = p.y - drag_.grab.y;
    if (drag_.bounds) {
        const Rect& b = *drag_.bounds;
        nx = std::clamp(nx, b.x, b.x + std::max(0.0, b.w));
        ny = std::clamp(ny, b.y, b.y + std::max(0.0, b.h));
    }
    c->x = nx;
    c->y = ny;
}

void Runtime::pointerDown(double x, double y) {
    pointer_ = {x, y};
    ++changes_;
    Clip* t = hitTarget(x, y);
    if (!t) t = root_.get();  // the stage itself takes what no clip takes
    pressed_ = t->weak_from_this();
    dispatchBubbling(t, EventType::Press, x, y);
    endTurn();
}

void Runtime::pointerUp(double x, double y) {
    pointer_ = {x, y};
    ++changes_;
    // The drag gets its last step before Release handlers can end it.
    moveDrag(x, y);
    Clip* t = hitTarget(x, y);
    if (!t) t = root_.get();
    auto pressed = pressed_.lock();
    pressed_.reset();
    // Keeps the target alive past the Release handlers, so that t can still be read below.
    ClipPtr keep = t ? t->weak_from_this().lock() : nullptr;
    dispatchBubbling(t, EventType::Release, x, y);
    if (t && pressed.get() == t && !t->discarded()) dispatchBubbling(t, EventType::Click, x, y);
    endTurn();
}

void Runtime::pointerMove(double x, double y) {
    pointer_ = {x, y};
    ++changes_;
    // Comes before the hover check, which must see the dragged clip in its new place.
    moveDrag(x, y);
    updateHover(x, y);
    endTurn();
}

void Runtime::pointerWheel(double x, double y, double notches) {
    pointer_ = {x, y};
    ++changes_;
    // While something is dragged the wheel moves nothing under it.
    if (Clip* t = dragged() ? nullptr : hitTarget(x, y)) dispatchBubbling(t, EventType::Wheel, x, y, notches);
    endTurn();
}

void Runtime::beginDrag(Clip& c, std::optional<Rect> bounds) {
    // Uses the last pointer position, which each pointer call stores before it dispatches.
    Point p = c.parent() ? c.parent()->globalToLocal(pointer_) : pointer_;
    drag_.clip = c.weak_from_this();
    drag_.grab = {p.x - c.x, p.y - c.y};
    drag_.bounds = bounds;
}

void Runtime::endDrag(Clip& c) {
    if (drag_.clip.lock().get() == &c) drag_ = {};
}

// Tween completion timers go as well, since tween() makes the clip their owner. Timers made
// without an owner stay; those whose owner has expired are dropped too.
void Runtime::clipDiscarded(Clip& c) {
    if (drag_.clip.lock().get() == &c) drag_ = {};
    Clip* raw = &c;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [raw](const Timer& t) {
                                     if (!t.hasOwner) return false;
                                     auto o = t.owner.lock();
                                     return !o || o.get() == raw;
                                 }),
                  timers_.end());
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [raw](const Tween& t) {
                                     auto o = t.clip.lock();
                                     return !o || o.get() == raw;
                                 }),
                  tweens_.end());
}

std::shared_ptr<const void> Runtime::sharedFor(const std::shared_ptr<const void>& owner,
                                               const std::function<std::shared_ptr<const void>()>& make) {
    for (auto it = shared_.begin(); it != shared_.end();)
        it = it->second.owner.expired() ? shared_.erase(it) : std::next(it);
    Shared& s = shared_[owner.get()];
    // Neither pointer ordering before the other means that both share one control block, and so
    // are the same owner; an equal address alone does not prove it.
    const bool same = !s.owner.owner_before(owner) && !owner.owner_before(s.owner) && !s.owner.expired();
    if (!same || !s.value) s = {owner, make()};
    return s.value;
}

// Sweeps all clips, unlike clipDiscarded(). Timers without an owner survive, so those pointing
// into code about to be unloaded must be cancelled by id.
void Runtime::purgeDead() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const Timer& t) {
                                     if (!t.hasOwner) return false;
                                     auto o = t.owner.lock();
                                     return !o || o->discarded();
                                 }),
                  timers_.end());
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const Tween& t) {
                                     auto o = t.clip.lock();
                                     return !o || o->discarded();
                                 }),
                  tweens_.end());
    // The next move sends HoverIn afresh, and a release after this gives no Click.
    hoverChain_.clear();
    pressed_.reset();
}

// One commit covers a whole frame tick, while each timer callback gets its own.
void Runtime::endTurn() { stores_.commit(); }

}  // namespace platform
