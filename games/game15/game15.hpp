// Catalogue game 15: eight rooms on two banks, four crafting benches, a boat and a vehicle.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace game15 {

constexpr int kCatalogue = 15;

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();
std::vector<framework::ItemDef> items();
// The taken flag of an item id (1 to 30).
std::string takenFlag(int item);
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> removals();
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// The four dial puzzles: nails and hammer, rope, paddle head, grid lock.
std::vector<framework::patterns::DialPuzzleRow> dialPuzzles();

// A clue text: its symbol, the puzzle of dialPuzzles() it gives away and the dials it shows
// (`from` and `count`; the grid lock's clue shows its tested cells a row of five at a time).
struct ClueText {
    std::string symbol;
    size_t puzzle;
    size_t from = 0, count = 0;  // count 0: every dial
};
constexpr size_t kGridRow = 5;
constexpr size_t kGridRowsTested = 3;
std::vector<ClueText> clueTexts();

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// Scene clips (clips.cpp): registers every row with its artwork; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp): the clips each view of the game clip holds.
std::vector<framework::LayoutClip> viewLayout();
framework::FurnitureDef furniture();
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressed();

}  // namespace game15
