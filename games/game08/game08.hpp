// Catalogue game 8: three rooms in a row behind two locked doors, 19 items, three inner windows,
// six dial puzzles, two three-item boards, a dog and an exit door.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace game08 {

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();
// The taken flag of each item, indexed by item id (entry 0 empty).
const std::vector<std::string>& takenFlags();
std::vector<framework::ItemDef> items();
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> removals();
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// The dial puzzles P1 to P6, the ball puzzle in its two copies (clips.cpp).
struct DialPuzzle {
    const char* handle;  // "P1" ... "P6", "P5a", "P5b"
    const char* symbol;
    const char* clue;  // the text symbol showing its answer; empty: another copy's
    int end;           // the resting frame, labelled "end"
    framework::patterns::DialPuzzleRow row;
};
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

}  // namespace game08
