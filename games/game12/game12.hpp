// Catalogue game 12: a farm with a cart to mend, three slot boards, six dial puzzles, a swap
// puzzle and a three-step treatment that ends the game.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/common.hpp"
#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "framework/vocab.hpp"

namespace game12 {

constexpr int kCatalogue = 12;

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();  // the 72 Boolean flags, in the record's order
std::vector<framework::ItemDef> items();
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> removals();  // the start list and the close list alike
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();
framework::FurnitureDef furniture();  // layout.cpp

// One dial puzzle: where it stands, its answer, its clue and what it gives.
struct Dial {
    int number;                             // K of `numK_Corrected` and `Clue_sawK`
    const char* view;                       // the zoom view that holds it
    std::vector<int> answer;                // answer frames, `N1` first
    std::vector<int> removes;               // clue items used up when it is solved
    framework::patterns::Timeline opening;  // its lock and sound frames as it opens
    int openFrame;                          // the last frame, where the reward waits
    int reward;                             // item id offered on `oc` (0: none)
    const char* taken;                      // its taken flag
};
const std::vector<Dial>& dials();
// The puzzle rows of a dial and of the swap puzzle.
framework::patterns::DialPuzzleRow dialRow(const Dial& d);
framework::patterns::SwapPuzzleRow swapRow();

// The clue pictures of the click clips (their texts: presentation()).
inline constexpr const char* kClueDial4 = "g12.clue.dial4";  // the fourth dial puzzle's, zoom13
inline constexpr const char* kClueDial5 = "g12.clue.dial5";  // the fifth's, in the book's window
inline constexpr const char* kClueDial6 = "g12.clue.dial6";  // the sixth's, iner5
inline constexpr const char* kClueOrder = "g12.clue.order";  // the swap puzzle's, iner2

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// The swap puzzle's tiles `M1` ... `M3` solve it on these frames.
const std::vector<int>& swapAnswer();

// Scene clips (clips.cpp): registers every clip symbol; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp).
std::vector<framework::LayoutClip> viewLayout();
// The layout of a clip symbol by its name; every symbol clips.cpp registers has one.
extern const framework::LayoutBook clipLayout;
// Plain symbols the layouts place (hotspots, hit areas, item pictures, dials, tiles, clues).
void definePlainSymbols(platform::SymbolLibrary& lib);
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressedPaths();

}  // namespace game12
