/*
 * Runs a puzzle of eight bulbs in which pressing one advances two others to their next state.
 * Frame 1 sets the start states and the press handlers, and each press ends in a check of all
 * bulbs. Once they match and the clue flag is set, the solved flag is stored and the clip plays to
 * its open frame, which offers the reward. A clip entered with the solved flag already set jumps
 * straight to that frame.
 */
#include "games/game18/lights.hpp"

#include "framework/vocab.hpp"
#include "games/game18/game18.hpp"

namespace game18 {

using framework::patterns::Reward;
using framework::patterns::RowCheck;
using framework::patterns::Timeline;
using platform::Clip;
using platform::EventType;

namespace {
const char* const kSolved = LightsPuzzleMc::kSolvedFlag;
const char* const kClue = LightsPuzzleMc::kNeeds;

std::string bulbName(int k) { return "N" + std::to_string(k); }

const Timeline& opening() {
    static const Timeline t =
        framework::frames().lock(2, LightsPuzzleMc::kOpenFrame - 1).sound(2, "cupboard");
    return t;
}

const Reward& anchor() {
    static const Reward r = framework::pickup(26, takenFlag(26));
    return r;
}
}  // namespace

// Start state of each bulb, by bulb number; entry 0 is unused.
const std::array<int, LightsPuzzleMc::kBulbs + 1> LightsPuzzleMc::arr = {0, 1, 1, 3, 1, 1, 3, 1, 1};
// The two bulbs that a press on bulb k advances, never k itself: pressing 1 from the start moves
// bulbs 2 and 8 from state 1 to 2.
const std::array<std::array<int, 2>, LightsPuzzleMc::kBulbs + 1> LightsPuzzleMc::adjarr = {{
    {0, 0},
    {2, 8},
    {3, 5},
    {1, 7},
    {6, 1},
    {2, 3},
    {4, 8},
    {4, 6},
    {7, 5},
}};

Clip* LightsPuzzleMc::bulb(int k) { return child(bulbName(k)); }

void LightsPuzzleMc::frameScript(int frame) {
    runTimeline(frame, opening(), kOpenFrame);
    if (discarded()) return;
    if (frame == kOpenFrame) {
        stop();
        giveReward(anchor(), false);
        return;
    }
    if (frame != 1) return;
    stop();
    solved_ = false;
    if (flag(kSolved)) {
        solved_ = true;
        gotoAndStop(kOpenFrame);
        return;
    }
    for (int k = 1; k <= kBulbs; ++k) {
        Clip* b = bulb(k);
        if (!b) continue;
        b->gotoAndStop(arr[k]);
        b->buttonMode = true;
        b->on(EventType::Press, "clk_fun", [this, k](platform::Event&) {
            if (!discarded()) clk_fun(k);
        });
    }
}

// The modulo wraps a bulb in its last state round to 1.
void LightsPuzzleMc::clk_fun(int k) {
    if (solved_ || k < 1 || k > kBulbs) return;
    sound("change");
    for (int p : adjarr[k])
        if (Clip* b = bulb(p)) b->gotoAndStop(b->currentFrame() % kStates + 1);
    checkfun();
}

void LightsPuzzleMc::checkfun() {
    for (int k = 1; k <= kBulbs; ++k) {
        Clip* b = bulb(k);
        if (!b || b->currentFrame() != kSolvedState) return;
    }
    // Without the clue a correct pattern does nothing and the bulbs stay live; only a later press
    // checks again.
    if (!flag(kClue)) return;
    solved_ = true;
    // Stored before the delay, so leaving during the opening still restores the solved state.
    setFlag(kSolved);
    for (int k = 1; k <= kBulbs; ++k)
        if (Clip* b = bulb(k)) {
            b->off(EventType::Press, "clk_fun");
            b->buttonMode = false;
        }
    later(kSolveDelayMs, [this] { gotoAndPlay(2); });
}

RowCheck registerLightsPuzzle(platform::SymbolLibrary& lib, const framework::patterns::Layout& layout) {
    std::string error;
    if (layout.frames != LightsPuzzleMc::kOpenFrame)
        error = "LightsPuzzleMc \"" + layout.symbol + "\": needs exactly " +
                std::to_string(LightsPuzzleMc::kOpenFrame) + " frames";
    // A missing bulb would make checkfun fail for good, so the layout is rejected before anything
    // is defined.
    for (int k = 1; k <= LightsPuzzleMc::kBulbs && error.empty(); ++k) {
        const platform::Placement* placed = nullptr;
        for (const auto& p : layout.children)
            if (p.name == bulbName(k)) placed = &p;
        if (!placed) error = "LightsPuzzleMc \"" + layout.symbol + "\": no bulb " + bulbName(k);
    }
    if (!error.empty()) {
        platform::trace(error);
        return {error};
    }
    platform::Symbol& s = framework::patterns::defineLayout(lib, layout);
    s.factory = [] { return std::make_shared<LightsPuzzleMc>(); };
    return {};
}

}  // namespace game18
