// Catalogue game 1: three rooms, 23 items, five inner windows, five dial puzzles.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace game01 {

// The whole game as the framework runs it.
framework::GameTables tables();

// Logic tables (tables.cpp).
std::vector<std::string> flags();
std::vector<framework::ItemDef> items();
std::vector<framework::InnerWindowDef> windows();
std::vector<framework::RemovalRule> startRemovals();
std::vector<framework::RemovalRule> closeRemovals();
std::vector<framework::ViewDef> views();
std::vector<framework::DropRule> drops();

// What the player is shown (presentation.cpp).
framework::PresentationTable presentation();

// The five dial puzzles, in the order of their solved flags.
std::vector<framework::patterns::DialPuzzleRow> dialPuzzles();

// Scene clips: registers every pattern row with its layout; one line per rejected row.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib);

// Layout (layout.cpp): the clips each view of the game clip holds.
std::vector<framework::LayoutClip> viewLayout();

}  // namespace game01
