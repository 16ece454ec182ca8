// Catalogue game 13: a shore with a rowing boat, ten coins paid to a man for a key, a chain of
// eleven locks, a piece board with a chain, an arrow clue, and a shot fish that sends the boat off.
#pragma once

#include <string>
#include <vector>

#include "framework/game.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace game13 {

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

// The eleven locks in the order of play (clips.cpp).
struct Lock {
    int step;                 // the k of "puzzlesolved" + k
    bool sequence;            // sequence lock, else dial puzzle
    int controls;             // dials or buttons
    std::vector<int> answer;  // dial faces (dial puzzles)
    const char* entry;        // answer string (sequence locks)
    const char* needs;
    int removes;       // 0: none
    bool plays;        // six-frame opening, else a two-frame "show"
    bool openSound;    // "copen" before the open frame shows
    int item;          // the item the open lock offers
    const char* view;  // where the lock stands
};
const std::vector<Lock>& locks();
// The lock of "puzzlesolved" + step.
const Lock& lock(int step);

// The clue pictures that scene clips show (their texts: presentation()).
inline constexpr const char* kClueBracelet = "g13.clue.bracelet";  // lock 5's, iner2
inline constexpr const char* kClueClicker = "g13.clue.clicker";    // lock 6's, iner3
inline constexpr const char* kClueFrame = "g13.clue.frame";        // lock 11's, zoom34

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// The paddles' state in main3 (rowing, or moored at positions 4 and 7).
void checkfun(framework::GameMc& g);
// The boat arrows of main4 and main3.
void leftfun(framework::GameMc& g);
void rightfun(framework::GameMc& g);
void leftfun1(framework::GameMc& g);
void rightfun1(framework::GameMc& g);

// Scene clips: registers every pattern row and one-off clip; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp): the clips each view of the game clip holds.
std::vector<framework::LayoutClip> viewLayout();
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressed();

}  // namespace game13
