// Catalogue game 2: four rooms, tile lids, click clips, a pen counter and a
// trophy shelf whose key opens the exit lock.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/common.hpp"
#include "framework/tables.hpp"
#include "framework/vocab.hpp"

namespace game02 {

constexpr int kCatalogue = 2;

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();  // the Boolean flags, in the record's order
std::vector<framework::MemberDef> members();
std::vector<framework::ItemDef> items();
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> removals();  // the start list and the close list alike
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// One tile lid: where it stands and what solves it. The lids that use up an item stand in
// close-ups, and their clues in that item's window, so they are solved only while the item is
// held and their reward stays within reach.
struct Lid {
    int number;                // K of `numK_Corrected`
    const char* view;          // the view or window that holds it
    std::vector<int> answer;   // answer frames, `N1` first
    std::vector<int> removes;  // items used up when it is solved
    int lastFrame;             // the rest frame, where the reward waits
    bool slideSound;           // "slide" at frame 2
    int reward;                // item id offered on `oc`
    const char* taken;         // its taken flag
};
const std::vector<Lid>& lids();

// What a rest frame gives: the clue of a lid (its `Clue_sawK` set, its clue text shown) or an
// item offered on `oc`.
struct Gift {
    int clueOf = 0;  // K of the lid; 0: no clue
    int item = 0;    // 0: no item
    const char* taken = "";
};

// A click clip opened by its child `mc`.
struct Click {
    int number;  // K of `puzzle_solvdK`
    int lastFrame;
    Gift gift;
};
const std::vector<Click>& clicks();

// A drop target of a use-up rule, with its hit child `f`.
struct Drop {
    const char* symbol;
    bool reveal;  // false: a state clip without a reward
    const char* trigger;
    int lastFrame;
    int slideFrame;  // 0: silent
    Gift gift;
};
const std::vector<Drop>& dropTargets();

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// Scene clips (clips.cpp): registers every clip symbol; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp).
std::vector<framework::LayoutClip> viewLayout();
// The layout of a clip symbol by its name; every symbol clips.cpp registers has one.
extern const framework::LayoutBook clipLayout;
// The text symbol showing tile lid `lid`'s clue.
std::string clueSymbol(int lid);
// Plain symbols the layouts place (hotspots, hit areas, item pictures, clue texts, tiles).
void definePlainSymbols(platform::SymbolLibrary& lib);
// Instance paths the game addresses that no clip row reaches and no look row names (its own code,
// scripts), per view, for the layout check; what the rows reach or name, the check reads from them.
std::vector<framework::AddressedPath> addressedPaths();

}  // namespace game02
