// Game 4's artwork layout: the frames, labels and children of each scene clip.
#pragma once

#include "framework/patterns/common.hpp"

namespace game04::art {

using framework::patterns::Layout;

// Plain symbols the scene clips and views place (dials, item pictures, hit areas, hotspots, texts).
void definePlainSymbols(platform::SymbolLibrary& lib);

// A dial puzzle of `dials` dials whose "end" is frame `endFrame` (its last); `pickup`: the
// end frame holds the pickup part `mc`.
Layout dialPuzzle(const char* symbol, int dials, int endFrame, bool pickup);
Layout cabinet();          // "zoom16" A
Layout boxLid();           // "iner1"
Layout compartment();      // "iner2"
Layout paperPiece(int k);  // "iner4" piece k
Layout assembly();         // "iner4"
Layout leverTarget();      // "zoom6" A
Layout keyDoor();          // "zoom8" A
Layout keyDoorTwin();      // the door as another view shows it
Layout exitLock();         // "zoom24" A
Layout exitDoor();         // "main2" door

// Frames of a dial (every answer frame is 10 or less).
constexpr int kDialFrames = 10;

}  // namespace game04::art
