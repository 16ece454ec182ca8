// A small game clip that hosts pattern clips, on a virtual clock, driven by real pointer input.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/patterns/patterns.hpp"
#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

namespace pt {

using namespace framework::patterns;
using framework::Family;
using framework::FamilyTweaks;
using platform::Clip;
using platform::Placement;
using platform::Rect;

// Hosts the pattern clips in a small game clip whose actions can be read back from a log, a flag
// set and a store. Views are queued with view(), and start() turns them into labelled frames and
// puts the clip on stage. Clicks then go through the runtime's pointer dispatch to the clips,
// which call back into the game as their Host. Call view() before start(), because later views get
// no frame, and start() before anything that reads the game, whose pointer is null until then.
struct World;

// Views are frames of this clip; the flag record is a set, the save store a real store.
class FakeGame : public platform::Clip, public Host {
public:
    explicit FakeGame(World& w) : w_(w) {}
    platform::Clip& gameClip() override { return *this; }
    const ClipStyle& clipStyle() override { return style; }
    // Reads the set alone, so a value written straight to the store is not seen here.
    bool flag(const std::string& name) override { return flags.count(name) > 0; }
    void setFlag(const std::string& name) override;
    // The lock is a single switch, not a count: one unlock() ends any number of lock() calls.
    void lock() override { mouseChildren = false; }
    void unlock() override { mouseChildren = true; }
    bool locked() override { return !mouseChildren; }
    void playsound(const std::string& name) override { sounds.push_back(name); }
    bool clickFunction(int item, const std::string& taken) override;
    // Only logs the call; no clip changes, so tests check the log.
    void visiblefalse(int item) override { log.push_back("visiblefalse " + std::to_string(item)); }
    void visibletrue(int item) override { log.push_back("visibletrue " + std::to_string(item)); }
    void showView(const std::string& label) override {
        log.push_back("view " + label);
        gotoAndStop(label);
    }
    void removel() override { log.push_back("removel"); }
    void clearStore() override;
    // With n = 3 and prefix "a" this needs a1, a2 and a3; n = 0 is true with no flag set.
    bool checkvariables(int n, const std::string& prefix) override {
        for (int i = 1; i <= n; ++i)
            if (!flag(prefix + std::to_string(i))) return false;
        return true;
    }

    ClipStyle style = framework::patterns::clipStyle(Family::A);
    std::set<std::string> flags;
    std::vector<std::string> sounds, log;
    std::vector<int> inventory;
    int freeSlots = 66;

private:
    World& w_;
};

struct World {
    platform::VirtualClock clock;
    platform::Sound sound;
    platform::StoreManager stores{""};
    platform::Services services;
    // Built from references to the four members above, so they must stay declared before it.
    platform::Runtime rt{clock, sound, stores, services};
    platform::SymbolLibrary lib{rt};
    platform::Store store = stores.open("1", "abcd");
    FakeGame* game = nullptr;
    std::vector<std::pair<std::string, std::vector<Placement>>> views;

    // A view of the game clip holding the given clips.
    void view(const std::string& label, std::vector<Placement> clips) {
        views.push_back({label, std::move(clips)});
    }

    // Builds the game clip (frame 1 "start", then the views, then "cong") and puts it on stage.
    FakeGame& start(Family f = Family::A, const FamilyTweaks& tweaks = {}) {
        // Two views give four frames: "start" is 1, the views are 2 and 3, "cong" is 4.
        platform::Symbol& s = lib.define("game", static_cast<int>(views.size()) + 2);
        s.label(1, "start");
        for (size_t i = 0; i < views.size(); ++i) {
            int frame = static_cast<int>(i) + 2;
            s.label(frame, views[i].first);
            for (Placement p : views[i].second) {
                // Overrides the frame range given by the caller, so the clip stands only in its
                // own view's frame.
                p.first = p.last = frame;
                s.placements.push_back(p);
            }
        }
        s.label(static_cast<int>(views.size()) + 2, "cong");
        // Captures this World, so it must stay at the same address once started.
        s.factory = [this] { return std::make_shared<FakeGame>(*this); };
        auto g = lib.create("game", "gameMc");
        game = static_cast<FakeGame*>(rt.root().addChild(g));
        game->w = platform::kStageWidth;
        game->h = platform::kStageHeight;
        // Frame 1 has no placements, so the style is set before a view is shown.
        game->style = clipStyle(f, tweaks);
        return *game;
    }

    void show(const std::string& label) { game->gotoAndStop(label); }
    Clip* at(const std::string& path) const { return game->find(path); }
    template <class T>
    T* as(const std::string& path) const {
        // Null both for a missing clip and for one of another type.
        return dynamic_cast<T*>(at(path));
    }

    // Press and release at the centre of the clip, through the runtime's dispatch.
    void click(const std::string& path) {
        Clip* c = at(path);
        // A failure leaves only this helper; the calling test runs on.
        ASSERT_NE(c, nullptr) << path;
        // Taken once before the press, so the release hits the same point even if the press moves
        // the clip. Bounds at 100, 50 of size 40 by 40 give 120, 70.
        platform::Rect b = c->bounds();
        rt.pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        rt.pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    }
    void clicks(const std::string& path, int n) {
        for (int i = 0; i < n; ++i) click(path);
    }
    int frame(const std::string& path) const {
        Clip* c = at(path);
        return c ? c->currentFrame() : -1;
    }
    std::string viewLabel() const { return game->currentLabel(); }
    // A missing key reads as false, the same as a stored false.
    bool stored(const std::string& key) const { return store.getBool(key).value_or(false); }
};

inline void FakeGame::setFlag(const std::string& name) {
    flags.insert(name);
    w_.store.set(name, true);
}

inline bool FakeGame::clickFunction(int item, const std::string& taken) {
    log.push_back("clickFunction " + std::to_string(item));
    // A full inventory refuses the item after logging the call, without locking or setting the
    // flag.
    if (freeSlots <= 0) return false;
    // The slot is taken at once, so with one slot left a second call before the item lands is
    // refused.
    --freeSlots;
    lock();
    // The flight and the pop-in: the flag lands with the item.
    delay(700, [this, item, taken] {
        setFlag(taken);
        inventory.push_back(item);
        unlock();
    });
    return true;
}

inline void FakeGame::clearStore() {
    log.push_back("clearStore");
    // Empties the store but not the flag set: afterwards flag() can still be true where stored()
    // is false.
    w_.store.clear();
}

// A plain clip symbol of n frames (dials, tiles, buttons, pickup parts).
inline void plain(platform::SymbolLibrary& lib, const std::string& name, int frames) {
    lib.define(name, frames);
}

inline Placement at(const std::string& name, const std::string& symbol, double x, double y, double w = 40,
                    double h = 40) {
    return Placement{name, symbol, {x, y, w, h}, 1, 1};
}

}  // namespace pt
