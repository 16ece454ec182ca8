// Catalogue game 5: three rooms, 27 items, eight inner windows, a four-lever lock, three dial
// puzzles, a sequence lock, a two-latch container, a ball holder and an eight-coin panel.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace game05 {

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();
std::vector<framework::ItemDef> items();
// The taken flag of item `id` (1 to 27).
std::string takenFlag(int id);
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> removals();
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// The ball holder's steps: where it rests ("": frame 1), the flag the next ball sets, the frame
// it plays on from.
struct BallStage {
    const char* restsOn;
    const char* flag;
    int from;
};
const std::vector<BallStage>& ballStages();

// What the click clips and reveals offer on their child "mc", by symbol.
std::map<std::string, framework::patterns::Reward> offers();
// The lever lock and the three dial puzzles, in that order.
std::vector<framework::patterns::DialPuzzleRow> dialPuzzles();
framework::patterns::SequenceLockRow sequenceLock();

// The clue texts of the lever lock, the three dial puzzles (in the order of dialPuzzles()) and
// the sequence lock.
inline constexpr const char* kClueSymbols[] = {"g5.text.levers", "g5.text.dials5", "g5.text.dials4",
                                               "g5.text.dials6", "g5.text.buttons"};

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// Scene clips: registers every pattern row with its layout; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp): the clips each view of the game clip holds.
std::vector<framework::LayoutClip> viewLayout();
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressed();

}  // namespace game05
