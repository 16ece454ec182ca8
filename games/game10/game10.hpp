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
    std::string link;  // a child of the open lock that leads on ("mc"); empty: none
    framework::patterns::DialPuzzleRow row;
};
// The puzzles in the order dialPuzzles() lists them.
enum DialLock { kBoxLock, kMain4Lock, kZoom22Lock, kBottleLock, kZoom26Lock, kSmokeLock };
std::vector<DialPuzzle> dialPuzzles();

// The clue pictures that scene clips show (their texts: presentation()).
inline constexpr const char* kClueMain4 = "g10.clue.main4";    // dor6's tablet, zoom15
inline constexpr const char* kClueZoom22 = "g10.clue.zoom22";  // the iron box lid, iner7
inline constexpr const char* kClueZoom26 = "g10.clue.zoom26";  // the bottle board, zoom25
inline constexpr const char* kClueSmoke = "g10.clue.smoke";    // the clue reveal, zoom26

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// Scene clips: registers every pattern row with its layout; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp): the clips each view of the game clip holds.
std::vector<framework::LayoutClip> viewLayout();
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressed();

}  // namespace game10
