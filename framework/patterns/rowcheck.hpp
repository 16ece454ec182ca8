// Validation of pattern rows at registration (internal to the patterns).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "framework/patterns/common.hpp"
#include "platform/runtime.hpp"

namespace framework::patterns {

// Runs a register function's checks on a row against its layout and keeps the first failure. The
// caller builds it with the layout, calls the check methods in the order errors should be
// reported, and ends with done(), which puts the pattern and symbol names in front of the error
// and returns it with the clip references gathered by part(). Larger pieces break down into
// smaller checks: reward() goes through pickup() and steps(), which reach part(). The layout is
// held by reference, so it must outlive the checker.
class Checker {
public:
    Checker(const Layout& layout, const char* pattern) : layout_(layout), pattern_(pattern) {
        require(!layout.symbol.empty(), "the layout has no symbol name");
        require(layout.frames >= 1, "the layout has no frames");
    }
    // Once err_ is filled, later failures are dropped, so the order of the calls decides which
    // message the caller gets.
    void require(bool ok, const std::string& msg) {
        if (err_.empty() && !ok) err_ = msg;
    }
    void cond(const Cond& c, const char* what) {
        if (!c.valid()) require(false, std::string(what) + ": " + c.error());
    }
    // The result of checkLabel goes straight into err_, so the test in front is what keeps an
    // earlier error from being overwritten.
    void target(const Target& t, const char* what) {
        if (err_.empty()) err_ = checkLabel(layout_, t, what);
    }
    void frame(int f, const char* what) {
        require(f >= 1 && f <= layout_.frames, std::string(what) + ": frame " + std::to_string(f) +
                                                   " outside 1 to " + std::to_string(layout_.frames));
    }
    // PlayOn and Stop name no frame, so they pass at once. For the other kinds a label takes
    // precedence over the frame number.
    void go(const Goto& g, const char* what) {
        if (g.kind == Goto::Kind::PlayOn || g.kind == Goto::Kind::Stop) return;
        if (!g.label.empty())
            target(Target::label(g.label), what);
        else
            frame(g.frame, what);
    }
    // A clip reference of the row, kept for the layout check where the symbol is placed. A child
    // path must start at a child the layout places; "parent..." and "game..." resolve there.
    void part(const std::string& ref, const char* what) {
        if (ref.empty() || ref == "self" || ref == "parent" || ref == "game") return;
        if (std::find(reaches_.begin(), reaches_.end(), ref) == reaches_.end()) reaches_.push_back(ref);
        if (ref.rfind("parent.", 0) == 0 || ref.rfind("game.", 0) == 0) return;
        // Only the first step of a path can be looked up here: "door.lid" is tested as "door", and
        // a path without a dot is tested whole.
        std::string head = ref.substr(0, ref.find('.'));
        bool found = false;
        for (const auto& p : layout_.children) found = found || p.name == head;
        require(found, std::string(what) + ": no child \"" + head + "\" in the layout");
    }
    void pickup(const PickupPart& p) {
        part(p.part, "pickup part");
        require(p.item > 0, "pickup with item id " + std::to_string(p.item));
        require(!p.taken.empty(), "pickup of item " + std::to_string(p.item) + " without a taken flag");
        cond(p.guard, "pickup guard");
    }
    void steps(const std::vector<Effect>& s) {
        for (const auto& st : s) {
            if (st.kind == Effect::Kind::SetFlag)
                require(!st.name.empty(), "a flag step without a flag name");
            if (st.kind == Effect::Kind::View) require(!st.name.empty(), "a view step without a view label");
            if (st.kind == Effect::Kind::Show || st.kind == Effect::Kind::Remove)
                require(st.item > 0, "an inventory step with item id " + std::to_string(st.item));
            require(st.delayMs >= 0, "a step with a negative delay");
            if (st.kind == Effect::Kind::Go || st.kind == Effect::Kind::Call || st.kind == Effect::Kind::Hide)
                part(st.ref, "step clip");
        }
    }
    void reward(const Reward& r) {
        for (const auto& p : r.pickups) pickup(p);
        steps(r.effects);
        steps(r.afterPickup);
    }
    void timeline(const Timeline& tl) {
        for (int f : tl.lockOn) frame(f, "lock-on frame");
        if (tl.lockOff)
            for (int f : *tl.lockOff) frame(f, "lock-off frame");
        for (const auto& [f, s] : tl.sounds) {
            frame(f, "sound frame");
            require(!s.empty(), "an empty sound name");
        }
        for (const auto& fs : tl.effects) frame(fs.frame, "step frame");
        // The steps are copied out of their frame entries so that steps() can check them just like
        // those of a reward.
        std::vector<Effect> s;
        for (const auto& fs : tl.effects) s.push_back(fs.effect);
        steps(s);
        for (const auto& hb : tl.handBacks) {
            require(hb.item > 0, "hand-back of item id " + std::to_string(hb.item));
            frame(hb.frame, "hand-back frame");
            // An end of 0 means the row sets none; HandBackMc then takes the clip's last frame.
            if (hb.end > 0) frame(hb.end, "hand-back end");
            cond(hb.usedUp, "used-up condition");
            target(hb.backTo, "hand-back return");
        }
    }
    // Call it once, after the other checks: it writes the prefix into err_ itself, so a second
    // call would prefix and trace the message again.
    RowCheck done() {
        if (!err_.empty()) {
            err_ = std::string(pattern_) + " \"" + layout_.symbol + "\": " + err_;
            platform::trace(err_);
        }
        return {err_, reaches_};
    }

private:
    const Layout& layout_;
    const char* pattern_;
    std::string err_;
    std::vector<std::string> reaches_;
};

}  // namespace framework::patterns
