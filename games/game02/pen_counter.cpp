/*
 * Counts pens as they are pressed and moves the clip to its solved frame once six are counted.
 * Frame 1 restores each toggle from its own flag and attaches the click handler; a click raises
 * the stored count, sets that pen's flag and leaves the toggle pressed. Frame 2 locks the toggles
 * and sets the clue flag.
 */
#include "games/game02/pen_counter.hpp"

#include <cstdlib>

#include "framework/game.hpp"

namespace game02 {

using platform::Clip;
using platform::EventType;

namespace {
const char* const kCount = "pen_count";
const char* const kClue = "Clue_saw2";

std::string toggleName(int k) { return "N" + std::to_string(k); }
std::string penFlag(int k) { return "pen_clk" + std::to_string(k); }
}  // namespace

int PenCounterMc::parseCount(const std::string& text) {
    // Nine digits at most fit in an int, so atoi cannot overflow: "4" gives 4, while "-1" and ""
    // give 0.
    if (text.empty() || text.size() > 9) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    return std::atoi(text.c_str());
}

int PenCounterMc::count() const {
    framework::GameMc* g = game();
    if (!g) return 0;
    auto v = g->data().value(kCount);
    const auto* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s ? parseCount(*s) : 0;
}

void PenCounterMc::setCount(int n) {
    framework::GameMc* g = game();
    if (!g) return;
    const std::string text = std::to_string(n);
    g->data().setValue(kCount, text);
    g->storeSet(kCount, text);
}

void PenCounterMc::frameScript(int frame) {
    stop();
    if (frame == 2) {
        for (int k = 1; k <= kPens; ++k)
            if (Clip* t = child(toggleName(k))) {
                t->off(EventType::Click, "clk_fun");
                t->buttonMode = false;
                t->gotoAndStop(2);
            }
        setFlag(kClue);
        return;
    }
    if (frame != 1) return;
    bool all = true;
    for (int k = 1; k <= kPens; ++k) all = all && flag(penFlag(k));
    // Either record is enough: six set flags or a stored count of six.
    if (all || count() == kPens) {
        gotoAndStop(2);
        return;
    }
    for (int k = 1; k <= kPens; ++k) {
        Clip* t = child(toggleName(k));
        if (!t) continue;
        t->gotoAndStop(flag(penFlag(k)) ? 2 : 1);
        t->buttonMode = true;
        // The handler holds the toggle weakly, and the lock keeps it alive while the click is
        // handled.
        std::weak_ptr<Clip> wt = t->weak_from_this();
        t->on(EventType::Click, "clk_fun", [this, wt](platform::Event&) {
            if (auto keep = wt.lock(); keep && !discarded()) clk_fun(*keep);
        });
    }
}

void PenCounterMc::clk_fun(Clip& toggle) {
    // Pens restored as pressed also get a handler but rest on frame 2, so this test keeps them
    // from counting twice.
    if (toggle.currentFrame() != 1) return;
    const int n = count() + 1;
    setCount(n);
    // Toggle "N3" yields "3", hence the flag "pen_clk3".
    setFlag("pen_clk" + toggle.name().substr(1));
    toggle.gotoAndStop(2);
    toggle.off(EventType::Click, "clk_fun");
    toggle.buttonMode = false;
    if (n >= kPens) later(kSolveDelayMs, [this] { gotoAndStop(2); });
}

framework::patterns::RowCheck registerPenCounter(platform::SymbolLibrary& lib,
                                                 const framework::patterns::Layout& layout) {
    std::string error;
    if (layout.frames != 2) error = "PenCounterMc \"" + layout.symbol + "\": needs exactly 2 frames";
    for (int k = 1; k <= PenCounterMc::kPens && error.empty(); ++k) {
        bool placed = false;
        for (const auto& p : layout.children) placed = placed || p.name == toggleName(k);
        if (!placed) error = "PenCounterMc \"" + layout.symbol + "\": no toggle " + toggleName(k);
    }
    // A rejected layout returns before its symbol is defined.
    if (!error.empty()) {
        platform::trace(error);
        return {error};
    }
    platform::Symbol& s = framework::patterns::defineLayout(lib, layout);
    s.factory = [] { return std::make_shared<PenCounterMc>(); };
    return {};
}

}  // namespace game02
