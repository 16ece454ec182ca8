// Game 8's artwork layout: the frames, labels and children of each scene clip.
#pragma once

#include <string>

#include "framework/dial_locks.hpp"
#include "framework/patterns/common.hpp"

namespace game08::art {

using framework::patterns::Layout;

// Plain symbols the scene clips place (dials, item pictures, hit areas, hotspots, clue texts).
void definePlainSymbols(platform::SymbolLibrary& lib);

// A one-frame clip that is itself clicked (pickups).
Layout single(const char* symbol);
// A one-frame clip whose child `mc` is clicked (the key-5 pickup in the mug's window).
Layout offersChild(const char* symbol);

// A clue clip: frames 2 to `end` reveal the clue text, which rests on `end`, labelled "end".
Layout clue(const char* symbol, int end, const char* text);
// A drop target of `frames` frames whose item child `mc` waits on its last frame.
Layout reveal(const char* symbol, int frames);
// The food target `slap`, small enough for a room view.
Layout roomReveal(const char* symbol, int frames);
// A state clip; `hitChild` places `A1` on every frame; `rest` places a child (a hotspot or a clue
// text, by symbol) on the last frame only.
Layout state(const char* symbol, int frames, bool hitChild, const char* restName = "",
             const char* restSymbol = "");
// A three-slot board of `frames` frames with its slots `a1` to `a3` and the reward child `mc`.
Layout board(const char* symbol, int frames, const char* slotSymbol);
Layout boardSlot(const char* symbol, int frames);
// A lock clip with its hit child `A1`.
Layout lock(const char* symbol, int frames);
// A door: the lock hotspot on its closed frame, the passage on its open (last) frame.
Layout door(const char* symbol, int frames, const char* lockHotspot, const char* passage);
Layout dog();
Layout exitDoor();

// The dial puzzles: their dials `n1` ... in a row, the reward `mc` below.
framework::DialLockArt dialLock();

// Frames of a dial (every answer frame lies within them).
constexpr int kDialFrames = 10;

}  // namespace game08::art
