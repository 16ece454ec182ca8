// The runtime: display tree, clock, frame tick, timers, tweens, pointer input, services.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clip.hpp"

namespace platform {

class Sound;
class StoreManager;
struct Services;

constexpr double kStageWidth = 800;
constexpr double kStageHeight = 480;
constexpr int kFrameRate = 24;

// Microseconds since the runtime started.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowUs() const = 0;
};

// Advanced by hand: tests and the headless player.
class VirtualClock : public Clock {
public:
    int64_t nowUs() const override { return now_; }
    void set(int64_t us) { now_ = us; }

private:
    int64_t now_ = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    int64_t nowUs() const override;

private:
    int64_t start_;
};

enum class TweenProp { X, Y, ScaleX, ScaleY, Alpha };
enum class Ease { Default, ExpoOut, Linear };

// Logs a diagnostic line to the console sink (standard error); never shown to the player.
void trace(const std::string& msg);
// Replaces the sink (tests capture traces). Pass nullptr to restore standard error.
void setTraceSink(std::function<void(const std::string&)> sink);

class Runtime {
public:
    // The runtime does not own the clock, sound, stores or services.
    Runtime(Clock& clock, Sound& sound, StoreManager& stores, Services& services);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Clip& root() { return *root_; }
    Clock& clock() { return clock_; }
    Sound& sound() { return sound_; }
    StoreManager& stores() { return stores_; }
    Services& services() { return services_; }
    int64_t nowUs() const { return clock_.nowUs(); }

    // --- time: runs every timer, tween and frame tick due up to the clock's now, in order.
    // A virtual clock is moved forward step by step so each callback sees its own time.
    void pump();
    // Virtual clock only: advance by ms, pumping on the way.
    void advance(double ms);
    void advanceFrames(int n);
    // Time of the next frame tick or timer due, whichever is first.
    int64_t nextDueUs() const;

    // --- timers (owner: the clip whose discard cancels them; null: the runtime itself)
    uint64_t setTimeout(Clip* owner, double ms, std::function<void()> fn);
    uint64_t setInterval(Clip* owner, double ms, std::function<void()> fn);
    void cancel(uint64_t id);
    size_t pendingTimers() const;

    // --- tweens: a new tween of the same clip and property replaces a running one.
    void tween(Clip& c, TweenProp p, double to, double ms, Ease e = Ease::Default,
               std::function<void()> onComplete = {});
    void cancelTweens(Clip& c);
    size_t runningTweens() const;

    // --- pointer input in drawing-area coordinates; each call is one turn.
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void pointerMove(double x, double y);
    // A mouse wheel turned by `notches` (positive: up) with the pointer at (x, y): a Wheel event
    // bubbles from the clip a press there would reach; nothing while a clip is being dragged.
    void pointerWheel(double x, double y, double notches);
    Point pointer() const { return pointer_; }
    // The clip that a press at (x, y) would reach, or null.
    Clip* hitTarget(double x, double y) const;
    bool handCursorAt(double x, double y) const;
    bool dragging(const Clip* c) const { return drag_.clip.lock().get() == c; }
    Clip* dragged() const { return drag_.clip.lock().get(); }

    // --- turns: every store write of a turn is committed at its end.
    void endTurn();

    // --- change tracking: counts what may have changed the picture (timers and tweens that ran,
    // playing clips, input, tree and frame changes). Fields that handlers set directly are not
    // counted; code that sets them outside a callback of the runtime calls markChanged().
    uint64_t changes() const { return changes_; }
    void markChanged() { ++changes_; }

    // --- values shared for the life of this runtime and of their owner: made by `make` on the
    // first call for `owner`, handed out again while the owner lives (a game module's framework
    // symbols, made once for its tables). An owner made later at a dead one's address gets its
    // own value.
    std::shared_ptr<const void> sharedFor(const std::shared_ptr<const void>& owner,
                                          const std::function<std::shared_ptr<const void>()>& make);

    // Drops every pending callback and tween whose owner was discarded.
    // Call before unloading the code that the callbacks point into.
    void purgeDead();

    // Internal, used by Clip.
    void beginDrag(Clip& c, std::optional<Rect> bounds);
    void endDrag(Clip& c);
    void clipDiscarded(Clip& c);

private:
    struct Timer {
        uint64_t id;
        int64_t due;
        int64_t periodUs;  // 0: one-shot
        std::weak_ptr<Clip> owner;
        bool hasOwner;
        std::function<void()> fn;
        uint64_t seq;
    };
    struct Tween {
        std::weak_ptr<Clip> clip;
        TweenProp prop;
        double from, to;
        int64_t start, end;
        Ease ease;
        std::function<void()> done;
        uint64_t timer;  // completion timer at the exact end time
    };
    struct Drag {
        std::weak_ptr<Clip> clip;
        Point grab;  // pointer minus clip position, in parent coordinates
        std::optional<Rect> bounds;
    };

    struct Shared {
        std::weak_ptr<const void> owner;
        std::shared_ptr<const void> value;
    };
    std::map<const void*, Shared> shared_;

    void runDue(int64_t until);
    void frameTick();
    void applyTween(Tween& t, int64_t now);
    void finishTween(size_t index);
    void dispatchBubbling(Clip* target, EventType type, double x, double y, double wheel = 0);
    void updateHover(double x, double y);
    void moveDrag(double x, double y);
    static double easeValue(Ease e, double t);

    Clock& clock_;
    Sound& sound_;
    StoreManager& stores_;
    Services& services_;
    ClipPtr root_;
    std::vector<Timer> timers_;
    std::vector<Tween> tweens_;
    uint64_t nextId_ = 1;
    uint64_t seq_ = 0;
    int64_t frameIndex_ = 0;  // ticks done
    int64_t lastPumped_ = 0;
    Point pointer_;
    std::weak_ptr<Clip> pressed_;
    std::vector<std::weak_ptr<Clip>> hoverChain_;
    Drag drag_;
    uint64_t changes_ = 0;
};

}  // namespace platform
