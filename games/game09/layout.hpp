// Game 9's artwork layout: the frames, labels and children of each scene clip.
#pragma once

#include <string>
#include <vector>

#include "framework/dial_locks.hpp"
#include "framework/patterns/common.hpp"

namespace game09::art {

using framework::patterns::Layout;

// Plain symbols the scene clips place (dials, item pictures, hit areas, hotspots, texts).
void definePlainSymbols(platform::SymbolLibrary& lib);

// The text symbol showing one dial of dial puzzle 5's answer.
std::string dial5Clue(int dial);

// Pickup clips standing in views (one frame, the clip itself is clicked).
Layout pickup(const char* symbol);

Layout doorHandle();  // "zoom7": rests at "end" (14) and "end1" (33)
Layout door1();       // "main1" door, with the hotspots zoom7 and main2
Layout exitLock();    // "zoom28" A, hit child A1
Layout exitDoor();    // "main3" door
Layout penHolder();   // "zoom9" A, pen slots a1 to a3
Layout drawer();      // "zoom10"
Layout shapeBoard();  // "zoom27" A, shape slots a1 to a4
Layout boardSlot(const char* symbol, int frames);
Layout cabinet();        // "zoom16", "zoom21", "zoom22" A
Layout cluePaper();      // "iner6" A: "end" at 10, erased at 55
Layout ironBoxTarget();  // "zoom23" A: "s1" at 19, "end" at 91 with the hotspot zoom24
Layout bookClue();       // "iner4"
// A click clip of `frames` frames whose last is "end"; an optional reward `mc`, an optional
// button `oc` on frame 1 and an optional clue text on the end frame.
Layout clickClip(const char* symbol, int frames, bool reward, bool button, const char* clue);
// Clue texts one under another.
Layout clueTexts(const char* symbol, const std::vector<std::string>& clues);
// A repeatable clue animation whose frames after the first show clue texts, one under another;
// its rest frame 1 holds `seen`, the same texts shown once the animation has been played.
Layout repeatClue(const char* symbol, int frames, const char* seen, const std::vector<std::string>& clues);
// The dial puzzles: their dials in a row, the reward `mc` below; a lock in a room: the reward
// beside the dials, then the hotspots zoom20 and zoom21.
framework::DialLockArt dialLock(bool inRoom);

// Frames of a dial (every answer frame is 13 or less).
constexpr int kDialFrames = 13;

}  // namespace game09::art
