// Catalogue game 6: four rooms, six dial locks and an order lock that open cupboards, a bow
// board, a wheel mount and a final door whose animation ends the game.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/common.hpp"
#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "framework/vocab.hpp"

namespace game06 {

constexpr int kCatalogue = 6;

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();  // the Boolean progress flags, in the record's order
std::vector<framework::ItemDef> items();
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// A dial lock: it stands in its lock view and, once solved, sends the player to its cupboard.
struct Lock {
    int number;                // K of `numK_Corrected` and `Clue_sawK`
    const char* view;          // the lock view
    std::vector<int> answer;   // answer frames, `N1` first
    std::vector<int> removes;  // items used up when it is solved
    const char* sound;         // played with the delayed jump ("" for none)
    const char* cupboardView;
};
const std::vector<Lock>& locks();

// The order lock's buttons pressed in this order (by button number) open cupboard 8.
const std::vector<int>& orderAnswer();
framework::patterns::SequenceLockRow orderLockRow();

// A cupboard: opens on its first showing once its condition holds, then stays open.
struct Cupboard {
    int number;  // K of `cup_opendK`
    const char* view;
    const char* opensWhen;
    const char* sound;  // at frame 2 ("" for none)
    int lockOff;        // the frame that releases the input lock
    int lastFrame;      // the rest frame
    int item;           // offered on `oc` at the rest frame (0: none)
    const char* taken;  // its taken flag
    const char* clue;   // clue flag set at the rest frame (null: none)
};
const std::vector<Cupboard>& cupboards();

// Scene clips (clips.cpp): registers every clip symbol; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp).
std::vector<framework::LayoutClip> viewLayout();
// The layout of a clip symbol by its name; every symbol clips.cpp registers has one.
extern const framework::LayoutBook clipLayout;
// The text symbol showing lock K's clue; K = 0: the order lock's.
std::string clueSymbol(int lock);
// An item's picture in a view, where a close-up of the same place offers the item; placed as
// "prop" (symbol "g6.prop<item>").
struct Prop {
    int item;
    const char* view;
    platform::Rect rect;
};
const std::vector<Prop>& props();
// Plain symbols the layouts place (hotspots, hit areas, dials, buttons, clue texts, corners).
void definePlainSymbols(platform::SymbolLibrary& lib);
// What the player is shown: view captions, item names, the clips' kinds, the clues
// (presentation.cpp).
framework::PresentationTable presentation();

}  // namespace game06
