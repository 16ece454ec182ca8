// Catalogue game 10: four outdoor room views, 33 items with captions, nine inner windows (four of
// them crafting windows), 24 drop rules, six four-dial puzzles, fire, ladder and iron-box chains,
// and a smoke bomb that opens the final scene.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace game10 {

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

// The six dial puzzles (clips.cpp).
struct DialPuzzle {
    const char* handle;  // "box", "main4", "zoom22", "bottle", "zoom26", "smoke"
    const char* symbol;
    const char* view;      // where it is placed
    const char* instance;  // its instance name there
    int frames;
    framework::patterns::DialPuzzleRow row;
};
std::vector<DialPuzzle> dialPuzzles();

// Scene clips: registers every pattern row with its layout; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp): the clips each view of the game clip holds.
std::vector<framework::LayoutClip> viewLayout();
// Instance paths that the tables and scene clips address in their views, for the layout check.
std::vector<framework::AddressedPath> addressed();

}  // namespace game10
