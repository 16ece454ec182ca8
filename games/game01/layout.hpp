// Game 1's artwork layout: the frames, labels and children of each scene clip.
#pragma once

#include "framework/dial_locks.hpp"
#include "framework/patterns/common.hpp"

namespace game01::art {

using framework::patterns::Layout;

// Plain symbols the scene clips place (dials, item pictures, hit areas, hotspots, texts).
void definePlainSymbols(platform::SymbolLibrary& lib);

// Pickup clips standing in views (one frame, the clip itself is clicked).
Layout pickup(const char* symbol);

Layout ropeHandBack();      // "zoom3" A
Layout hammerHeadReveal();  // "zoom5" A
Layout hammerReveal();      // "iner3" A
Layout rectanglesReveal();  // "iner5" A
Layout balanceTarget();     // "zoom11" A
Layout shoe1();             // "iner4" A
Layout shoe2();             // "iner4" B
Layout pouchClick();        // "iner1" pouch
Layout coverClick();        // the click clip of Ahit2
Layout rectangleBoard();    // "zoom15" A
Layout scaleBoard();        // "zoom18" A
Layout chiselBoard();       // "zoom20" A
// A slot clip of a board, `frames` long.
Layout boardSlot(const char* symbol, int frames);
// The dial puzzles: their dials in a row, the reward below.
framework::DialLockArt dialLock();
Layout doorLock();  // "zoom21" A
Layout exitDoor();  // "main2" door

// Frames of a dial (every answer frame is 10 or less).
constexpr int kDialFrames = 10;

}  // namespace game01::art
