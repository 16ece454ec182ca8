// Catalogue game 7: two rooms joined by a locked door, 25 items, eight inner windows, seven dial
// puzzles, stepper dials, three sequence locks, a tile path and a wall clock.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace game07 {

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();
std::vector<framework::ItemDef> items();
// The taken flag of each item, indexed by item id (entry 0 empty).
const std::vector<std::string>& takenFlags();
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> removals();
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// Puzzle rows (clips.cpp).
std::vector<framework::patterns::DialPuzzleRow> dialPuzzles();      // puzzles 1, 2, 3, 6, 7, 8, 9
framework::patterns::DialPuzzleRow stepperPuzzle();                 // puzzle 5
std::vector<framework::patterns::SequenceLockRow> sequenceLocks();  // puzzles 4, 10, 13
framework::patterns::SwapPuzzleRow pathPuzzle();                    // puzzle 15
framework::patterns::DialPuzzleRow clockLock();                     // puzzle 14 in "zoom10"
framework::patterns::DialPuzzleRow clockTwin();                     // puzzle 14 in "main2"
// The answer of puzzle K as its clue gives it away: dial frames, or buttons in the order pressed.
std::vector<int> answerOf(int puzzle);

// Scene clips: registers every pattern row with its layout; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp): the clips each view of the game clip holds.
std::vector<framework::LayoutClip> viewLayout();
// What the player is shown: view captions, the clips' kinds, the clues (presentation.cpp).
framework::PresentationTable presentation();
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressed();

}  // namespace game07
