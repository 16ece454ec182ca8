// Game 7's artwork layout: the frames, labels and children of each scene clip.
#pragma once

#include <string>
#include <vector>

#include "framework/dial_locks.hpp"
#include "framework/patterns/common.hpp"

namespace game07::art {

using framework::patterns::Layout;

// Plain symbols the scene clips place (dials, buttons, item pictures, hit areas, hotspots, clues).
void definePlainSymbols(platform::SymbolLibrary& lib);

// The text symbol showing puzzle K's clue.
std::string clueSymbol(int puzzle);

// A one-frame clip that is itself clicked (pickups, props).
Layout single(const char* symbol);

// A drop target of `frames` frames whose item child `mc` waits on its last frame.
Layout reveal(const char* symbol, int frames, bool hitChild = false);
Layout netTarget();                                // "zoom15" A
Layout cardSlot();                                 // "zoom16" A
Layout holder();                                   // "zoom2" A
Layout wipe();                                     // the holder's A1
Layout paperLaid();                                // the holder's A2
Layout symbolBoard();                              // "zoom29" A
Layout boardSlot(const char* symbol, int frames);  // its a1 ... a4
Layout cokeTarget();                               // "iner1" A
Layout handBack();                                 // "iner2" A
Layout magnified();                                // "iner2" under A: the clock's clue
Layout clueReveal(const char* symbol, int endFrame, const std::string& clue);
Layout jewelBox();                            // "iner4"
Layout lock(const char* symbol, int frames);  // "zoom20" A, "zoom31" A
Layout firstDoor();                           // "main1" door
Layout exitDoor();                            // "main4" door

// Puzzles. The dial puzzles: their dials in a row, the reward's parts below, a clue under them.
framework::DialLockArt dialLock();
Layout stepperPuzzle();  // puzzle 5
Layout sequenceLock(const char* symbol, int buttons, int endFrame, const char* buttonSymbol);
Layout pathPuzzle();                          // puzzle 15
Layout clock(const char* symbol, bool twin);  // the clock lock and its room twin
Layout openedClock();                         // "zoom9"

// Frames of a dial, a display and a clock hand (every answer frame lies within them).
constexpr int kDialFrames = 10;
constexpr int kHandFrames = 12;

}  // namespace game07::art
