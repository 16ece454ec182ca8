// Catalogue game 16: four rooms behind two locked doors, 24 items, five inner windows, four dial
// puzzles, a press-count lock, three self-checking slot boards, a rotation grid, a swap puzzle in
// the five-object box and a three-step treatment that ends the game.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace game16 {

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();
// The taken flag of each item, indexed by item id (entry 0 empty).
const std::vector<std::string>& takenFlags();
std::vector<framework::ItemDef> items();
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> startRemovals();
std::vector<framework::RemovalRule> closeRemovals();
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();
std::vector<framework::RouteDef> doorRoutes();

// The clue texts: the two clue views, the switch's second position, the drawer's light, the clue
// sheet (a row of three tiles a line) and the second scroll.
inline const char* kClueView1 = "g16.clue.view1";
inline const char* kClueView3 = "g16.clue.view3";
inline const char* kClueSwitch = "g16.clue.switch";
inline const char* kClueLight = "g16.clue.light";
inline const char* kClueScroll = "g16.clue.scroll";
constexpr int kGridRow = 3;
std::string clueSheetRow(int k);  // k = 1 to 3

// The four dial puzzles (clips.cpp), with where each stands.
struct DialPuzzle {
    const char* symbol;
    const char* view;
    const char* instance;
    int frames;
    framework::patterns::DialPuzzleRow row;
    const char* clue;  // the symbol of its clue text (null: none)
};
std::vector<DialPuzzle> dialPuzzles();
// The press-count lock: how often each of its buttons is pressed, in turn.
const std::vector<int>& pressCounts();
// The items whose pictures stand in the rooms (hidden once taken), and the symbol of each picture.
const std::vector<int>& pictureItems();
std::string pictureSymbol(int item);
framework::patterns::SequenceLockRow pressCountLock();
framework::patterns::RotationPuzzleRow rotationGrid();
framework::patterns::SwapPuzzleRow swapPuzzle();

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// Scene clips: registers every pattern row and one-off clip; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp): the clips each view of the game clip holds.
std::vector<framework::LayoutClip> viewLayout();
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressed();

}  // namespace game16
