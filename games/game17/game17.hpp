// Catalogue game 17: eight rooms, two lent tools, a diamond frame, two dial puzzles, a
// two-counter lock, a sliding puzzle on ten cells and a lamp-and-hammer apparatus.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace game17 {

constexpr int kCatalogue = 17;

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();
std::vector<framework::ItemDef> items();
// The taken flag of an item id (1 to 17).
std::string takenFlag(int item);
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> startRemovals();
std::vector<framework::RemovalRule> closeRemovals();
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// The two-counter lock, the eleven-dial and the four-dial puzzle.
std::vector<framework::patterns::DialPuzzleRow> dialPuzzles();

// The sliding puzzle: cells "i1" ... "i10", frame 1 of a cell is the blank.
struct SlidingRow {
    std::vector<int> start;             // frame of each cell at the start
    std::vector<int> answer;            // frame of each cell when solved
    std::vector<std::vector<int>> adj;  // neighbours of cell k at index k - 1
    std::string solvedFlag;
    int delayMs = 300;
    int reward = 0;  // item offered by `mc1` on the open frame
};
SlidingRow slidingPuzzle();
// The cell of `adj` next to `cell` that shows the blank, given each cell's frame; 0 if none.
int blankNeighbour(const SlidingRow& row, const std::vector<int>& frames, int cell);

// The sliding puzzle's clue, a row of five cells a line (1: the blank): on the first clue paper,
// which the second saw cut takes away, and in the puzzle's own view once that paper was taken.
constexpr int kCellsRow = 5;
std::string cellsClue(int row);  // row 1 or 2
// The clue texts of the two-counter lock and the two dial puzzles, in the order of dialPuzzles().
inline const char* const kDialClues[] = {"g17.text.counters", "g17.text.dials", "g17.text.lamp"};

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

}  // namespace game17
