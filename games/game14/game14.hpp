// Catalogue game 14: three joined rooms and a fourth, eight dial puzzles (one with twin clips),
// two order locks, three three-slot boxes, a lent tape and an exit door.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/common.hpp"
#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "framework/vocab.hpp"

namespace game14 {

constexpr int kCatalogue = 14;

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();  // the 65 Boolean progress flags, in the record's order
std::vector<framework::ItemDef> items();
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> removals();  // the start list and the close list alike
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// A dial puzzle clip: where it stands, its answer, its clue and what it opens to.
struct Dial {
    const char* symbol;        // clip symbol ("g14.dial3b" for the second clip of puzzle 3)
    int number;                // K of `numK_Corrected`
    const char* view;          // the view that holds it
    std::vector<int> answer;   // answer frames, `N1` first
    const char* needs;         // prerequisite clue flag ("" for none)
    std::vector<int> removes;  // items taken away on solving, in order
    const char* sound;         // at frame 2 ("" for none)
    bool locks;                // input off from frame 2 to the frame before the open frame
    int openFrame;             // the last frame
    int item;                  // offered on `oc` at the open frame (0: none)
    const char* taken;         // its taken flag
    const char* clue;          // clue flag set at the open frame (null: none)
};
const std::vector<Dial>& dials();
// The puzzle row of a dial puzzle clip.
framework::patterns::DialPuzzleRow dialRow(const Dial& d);

// The twelve-button lock: the buttons' digits in the order that opens it (its clue shows them).
constexpr int kTwelveButtons = 12;
constexpr int kEightButtons = 8;
const std::vector<int>& lampLockOrder();
framework::patterns::SequenceLockRow lock12Row();
framework::patterns::SequenceLockRow lock8Row();

// A click clip opened by its trigger `mc`.
struct Click {
    int number;  // K of `puzzle_solvdK`
    const char* view;
    const char* sound;  // at frame 2 ("" for none)
    bool locks;         // input off from frame 2 to the frame before the open frame
    int openFrame;
    int item;  // offered on `oc` at the open frame (0: none)
    const char* taken;
    const char* clue;  // clue flag set at the open frame (null: none)
};
const std::vector<Click>& clicks();

// A free pickup and the view of its prop (the same item pictured elsewhere).
struct Pickup {
    int item;
    const char* taken;
    const char* view;
    const char* propView;
};
const std::vector<Pickup>& pickups();

// A three-slot box: its view, group flag, position-flag prefix and slot rules.
struct Box {
    const char* symbol;
    const char* view;
    const char* prefix;  // position flags prefix + 1 .. 3
    const char* group;
    // Item tags each slot takes, slot 1 first. Boxes whose slots take any of the items list all
    // three for every slot; the rules test slots 1, 2, 3 in order.
    std::vector<std::vector<std::string>> slotItems;
    int slotFrames;  // last frame of its slot clips
    const char* sound;
    bool locks;
    int openFrame;
    int item;  // the reward on `oc`
    const char* taken;
};
const std::vector<Box>& boxes();

// Scene clips (clips.cpp): registers every clip symbol; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp).
std::vector<framework::LayoutClip> viewLayout();
// The layout of a clip symbol by its name; every symbol clips.cpp registers has one.
extern const framework::LayoutBook clipLayout;
// Plain symbols the layouts place (hotspots, hit areas, dials, buttons, lamps, clue texts).
void definePlainSymbols(platform::SymbolLibrary& lib);
// The symbols of the clue texts that clue flag `flag` stands for (one per dial clip needing it).
std::vector<std::string> clueSymbols(const std::string& flag);
// The clue text symbol of a dial clip and of the twelve-button lock.
std::string clueSymbol(const Dial& d);
inline const char* kLampLockClue = "g14.clue.lock12";

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

}  // namespace game14
