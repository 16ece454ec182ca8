// Catalogue game 11: four rooms, seven dial puzzles, an order puzzle that uncovers four
// close-ups, a radio powered by four batteries, and a last door opened by a baton and a key.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/common.hpp"
#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "framework/vocab.hpp"

namespace game11 {

constexpr int kCatalogue = 11;

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();  // the 49 Boolean flags, in the record's order
std::vector<framework::ItemDef> items();
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// One dial puzzle and where it stands.
struct Lock {
    int number;                // K of `numK_Corrected`
    const char* view;          // the view that holds it
    const char* instance;      // its instance name there
    std::vector<int> answer;   // answer frames, `N1` first
    const char* clue;          // its prerequisite flag
    std::vector<int> removes;  // items used up when it is solved
    int lastFrame;             // the open frame, where it stops
    std::vector<int> lockOn;   // frames that switch the input lock on
    int lockOff;               // the frame that switches it off (0: none)
    const char* sound;         // played at frame 2 (empty: none)
    int reward;                // item offered on `oc` (0: none)
    const char* taken;         // its taken flag
    bool room = false;         // the room copy: open, it holds the way to the close-ups behind it
};
const std::vector<Lock>& locks();  // the seven puzzles, then the room copy of the third
std::string lockSymbol(const Lock& l);
// The puzzle rows of a lock and of the order puzzle.
framework::patterns::DialPuzzleRow lockRow(const Lock& l);
framework::patterns::SequenceLockRow orderRow();

// A display twin of an opened puzzle: shows it open and offers the same reward.
struct Twin {
    int number;
    const char* view;
    int dials;
    int frames;  // its open frame is the last
    int reward;
    const char* taken;
};
const std::vector<Twin>& twins();

// Scene clips (clips.cpp): registers every clip symbol; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp).
std::vector<framework::LayoutClip> viewLayout();
// The layout of a clip symbol by its name; every symbol clips.cpp registers has one.
extern const framework::LayoutBook clipLayout;
// Plain symbols the layouts place (hotspots, hit areas, item pictures, dials, clue texts).
void definePlainSymbols(platform::SymbolLibrary& lib);
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressedPaths();

// The order puzzle's answer: the ids of its buttons, pressed in this order.
inline constexpr const char* kOrderAnswer = "2468";

// The clue pictures that scene clips show (their texts: presentation()).
inline constexpr const char* kClueLoop = "g11.clue.loop";    // lock 1's, zoom1
inline constexpr const char* kClueRadio = "g11.clue.radio";  // lock 3's, the working radio

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// Frames of every dial: enough for the largest answer frame (10).
constexpr int kDialFrames = 10;

}  // namespace game11
