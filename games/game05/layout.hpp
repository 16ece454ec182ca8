// Game 5's artwork layout: the frames, labels and children of each scene clip.
#pragma once

#include "framework/patterns/common.hpp"

namespace game05::art {

using framework::patterns::Layout;

// Plain symbols the scene clips place (dials, levers, buttons, item pictures, hotspots, texts).
void definePlainSymbols(platform::SymbolLibrary& lib);

// A clip clicked or played as a whole, `frames` long; "end" on its last frame when `endLabel`,
// the pickup child `mc` there when `pickup`.
Layout animation(const char* symbol, int frames, bool endLabel, bool pickup);
Layout keyPickup();                                       // the key pickup clip, clicked on `mc`
Layout chainTarget(const char* symbol, bool hotspot);     // the hotspot `zoom10` on the open frame
Layout latch(const char* symbol);                         // clicked on `oc`; "end" on frame 2
Layout latchContainer(const char* symbol, bool hotspot);  // two latches, `mc`, maybe `zoom6`
Layout dialPuzzle(const char* symbol, const char* dial, int endFrame, bool pickup);
Layout sequenceLock();
Layout ballHolder();
Layout liquidTarget();
Layout coinPanel();
Layout coinSlot(const char* symbol);
Layout bottleStand();  // "zoom26" A, holding the bottle lock clip `A1`

// Frames of a dial and of a lever (every dial answer is 4 or less, every lever answer 2 or less).
constexpr int kDialFrames = 6;
constexpr int kLeverFrames = 2;
// What a lever shows on each of its frames; its clue is written in the same words.
inline const char* const kLeverPositions[kLeverFrames] = {"up", "down"};

}  // namespace game05::art
