// Catalogue game 18: a gun loaded bullet by bullet, a dart board, feather, diamond and card
// collections, five dial locks, a lights puzzle, a rotation puzzle and a gun-and-rope ending.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/patterns/common.hpp"
#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "framework/vocab.hpp"

namespace game18 {

constexpr int kCatalogue = 18;

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();  // the 92 Boolean flags, in the record's order
std::vector<framework::ItemDef> items();
std::string takenFlag(int item);  // the pickup flag of an item id
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> removals();  // the start list and the close list alike
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// The items lying in a view (a pickup clip each), and those also pictured elsewhere until
// taken (an item prop each).
const std::vector<int>& pickupItems();
const std::vector<int>& propItems();

// What a rest frame gives: an item offered on `oc`, or a clue flag set (its clue text shown).
struct Gift {
    int item = 0;           // 0: no item; taken flag: its item's
    const char* clue = "";  // the clue flag; empty: none
};

// A clip a drop rule plays once, with its hit part `f`; it rests on its last frame and keeps
// the input lock from frame 2 until the frame before.
struct Reveal {
    const char* symbol;
    const char* trigger;  // the rule's flag, which restores it
    int lastFrame;
    std::map<int, std::string> sounds;
    bool rewards;  // false: a state clip without a reward
    Gift gift;
};
const std::vector<Reveal>& reveals();

// A click clip opened by its child `mc`.
struct Click {
    const char* symbol;
    int number;         // K of `puzzle_solvdK`
    int lastFrame;      // the rest frame
    bool plays;         // false: shows its last frame at once, unlocked
    bool locks;         // input lock from frame 2 until the frame before the last
    const char* sound;  // at frame 2 (empty: none)
    Gift gift;
    const char* leadsTo = "";  // a hotspot to this view stands on the last frame (empty: none)
};
const std::vector<Click>& clicks();

// A collection: slots `i1` upward filled one item each, opened 500 ms after the last.
struct Board {
    const char* symbol;
    const char* instance;
    const char* view;
    int firstItem;                // slot k takes item firstItem + k - 1
    const char* prefix;           // slot k's flag is prefix + k
    std::vector<int> slotFrames;  // each slot's rest frame
    const char* group;
    int openFrame;  // the last frame, where the reward waits
    std::map<int, std::string> sounds;
    Gift gift;
};
const std::vector<Board>& boards();

// A step animation of the rotation puzzle's tiles: the frame that turns them and its rest frame.
struct RotationStep {
    int callFrame;
    int restFrame;
};
const std::vector<RotationStep>& rotationSteps();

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
    Gift gift;
    const char* on;  // what the lock stands on, where its room holds another ("": none)
};
const std::vector<Dial>& dials();
// The puzzle rows of a dial lock and of the rotation puzzle.
framework::patterns::DialPuzzleRow dialRow(const Dial& d);
framework::patterns::RotationPuzzleRow rotationRow();
// The positions of the switch lock's switches, by frame (entry 0 unused).
const std::vector<std::string>& switchPositions();

// The last frames of the staged targets.
constexpr int kGlassFrames = 91;
constexpr int kDartsFrames = 52;
constexpr int kGunFrames = 45;
constexpr int kFinaleFrames = 255;
// The clue flag the glass's last frame sets.
constexpr const char* kGlassClue = "Clue_saw3";
// The last frame of the rotation puzzle, where its reward waits.
constexpr int kRotationFrames = 10;

// The rotation puzzle's tiles `N1` ... `N5`: start and answer frames.
const std::vector<int>& rotationStart();
const std::vector<int>& rotationAnswer();

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// Scene clips (clips.cpp): registers every clip symbol; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp).
std::vector<framework::LayoutClip> viewLayout();
// The layout of a clip symbol by its name; every symbol clips.cpp registers has one.
extern const framework::LayoutBook clipLayout;
// The text symbol showing the clue that sets `clueFlag`.
std::string clueSymbol(const std::string& clueFlag);
// Plain symbols the layouts place (hotspots, hit areas, item pictures, dials, bulbs, clues).
void definePlainSymbols(platform::SymbolLibrary& lib);
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressedPaths();

}  // namespace game18
