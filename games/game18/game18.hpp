// Catalogue game 18: a gun loaded bullet by bullet, a dart board, feather, diamond and card
// collections, five dial locks, a lights puzzle, a rotation puzzle and a gun-and-rope ending.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/common.hpp"
#include "framework/tables.hpp"

namespace game18 {

constexpr int kCatalogue = 18;

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();  // the 92 Boolean flags, in the record's order
std::vector<framework::ItemDef> items();
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> removals();  // the start list and the close list alike
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// One dial lock: where it stands, its answer, its clue and what it uses up and gives.
struct Dial {
    int number;               // K of `numK_Corrected`
    const char* view;         // the zoom view that holds it
    std::vector<int> answer;  // answer frames, `N1` first
    const char* clue;         // the clue flag it needs
    int removes;              // item used up when it is solved (0: none)
    int soundFrame;           // frame of its opening sound
    const char* sound;
    int openFrame;  // the last frame, where the reward waits; the lock goes off one frame before
    int reward;     // item id offered on `oc` (0: none)
    const char* taken;
};
const std::vector<Dial>& dials();

// The rotation puzzle's tiles `N1` ... `N5`: start and answer frames.
const std::vector<int>& rotationStart();
const std::vector<int>& rotationAnswer();

// Scene clips (clips.cpp): registers every clip symbol; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp).
std::vector<framework::LayoutClip> viewLayout();
// The layout of a clip symbol by its name; every symbol clips.cpp registers has one.
const framework::patterns::Layout& clipLayout(const std::string& symbol);
// Plain symbols the layouts place (hotspots, hit areas, item pictures, dials, bulbs, clues).
void definePlainSymbols(platform::SymbolLibrary& lib);
// Instance paths that the clip rows address, per view, for the layout check.
std::vector<framework::AddressedPath> addressedPaths();

}  // namespace game18
