// Catalogue game 3: three rooms, seven dial puzzles, a sixteen-button sequence lock and a
// holder for four fans whose sockets end the game.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "framework/vocab.hpp"

namespace game03 {

constexpr int kCatalogue = 3;

// The whole game as tables.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> progressFlags();  // the 55 flags that are reset and restored
std::vector<std::string> unusedFlags();    // declared by the record, never set or read
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// Scene clips (clips.cpp): registers every clip symbol of the game into the library and
// returns the problems of rows that could not be registered.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);
// The sixteen-button lock's row.
framework::patterns::SequenceLockRow paperLockRow();
// A dial puzzle: the name of its clip and symbol, its row, and whether its clue comes one dial a
// clue clip.
struct DialLock {
    const char* name;
    framework::patterns::DialPuzzleRow row;
    bool cluePerDial = false;
};
std::vector<DialLock> dialLocks();
// What the switches' reveals, the book drawer, the board and the clue paper's reveal offer on
// their child "mc", by symbol.
const std::map<std::string, framework::patterns::Reward>& offers();
// The text symbol showing `puzzle`'s clue, or one dial's of it (dial 1 first).
std::string clueSymbol(const std::string& puzzle, int dial = 0);

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// Layout (layout.cpp).
std::vector<framework::LayoutClip> viewLayout();
// The layout of a clip symbol by its name; every symbol clips.cpp registers has one.
extern const framework::LayoutBook clipLayout;
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressedPaths();

}  // namespace game03
