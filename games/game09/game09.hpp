// Catalogue game 9: three rooms, 18 items, eight inner windows, seven dial puzzles.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace game09 {

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();
std::vector<framework::ItemDef> items();
// The taken flags by item id (index 0 unused).
const std::vector<std::string>& takenFlags();
// The taken flag of an item id (1 to 18); empty for any other id.
std::string takenFlag(int item);
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> removals();
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// One dial puzzle: its row and the symbol that carries it.
struct DialPuzzle {
    const char* symbol;
    int endFrame;      // the reward frame "end", the clip's last
    bool inRoom;       // a small lock in a room view, beside the hotspots it holds
    const char* clue;  // the text symbol showing its whole answer; empty: none
    bool cluePerDial;  // its clue animations show its dials one text each
    framework::patterns::DialPuzzleRow row;
};
// The six plain dial puzzles, then the lock close-up and the two lock twins of the cabinet lock.
std::vector<DialPuzzle> dialPuzzles();

// Scene clips: registers every pattern row with its layout; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp): the clips each view of the game clip holds.
std::vector<framework::LayoutClip> viewLayout();
// What the player is shown: view captions, the clips' kinds, the clues (presentation.cpp).
framework::PresentationTable presentation();
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressed();

}  // namespace game09
