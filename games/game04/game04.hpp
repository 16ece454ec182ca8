// Catalogue game 4: three rooms, eight dial puzzles, five clue papers assembled in a window,
// two container items, an exit lock and an exit door.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace game04 {

constexpr int kCatalogue = 4;

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();
std::vector<framework::ItemDef> items();
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> removals();  // at the start of play and on closing a window
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// A dial puzzle with the view and instance that hold it.
struct DialPuzzle {
    const char* view;
    const char* clip;
    int endFrame;  // frame labelled "end"
    framework::patterns::DialPuzzleRow row;
};

// The eight dial puzzles, puzzle K at index K - 1 (its solved flag "puzzlesolvedK"); the circle
// lock is the jump lock to the cabinet, the paper lock the one the assembled paper opens.
constexpr size_t kCircleLock = 6;
constexpr size_t kPaperLock = 8;
std::vector<DialPuzzle> dialPuzzles();

// What the openers offer on their child "mc", by symbol (the cabinet, the box lid, the kittar
// compartment and the lever's target).
const std::map<std::string, framework::patterns::Reward>& openerRewards();

// The text symbol showing puzzle `puzzle`'s clue, or one dial's of it (dial 1 first).
std::string clueSymbol(int puzzle, int dial = 0);
// The puzzle whose clue pictures show one dial each, in different views.
constexpr int kOneDialPerClue = 5;

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// Scene clips (clips.cpp): registers every pattern row with its layout; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp): the clips each view of the game clip holds.
std::vector<framework::LayoutClip> viewLayout();
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressed();

}  // namespace game04
