// Names shared by game 3's layout and its clip rows.
#pragma once

#include "platform/clip.hpp"

namespace game03 {

constexpr const char* kPart = "g3.part";                // a pickup part
constexpr const char* kButton = "g3.button";            // a child button `oc`
constexpr const char* kDial = "g3.dial";                // a dial of a dial puzzle
constexpr const char* kPressButton = "g3.pressButton";  // a button of the sequence lock
constexpr int kDialFrames = 10;

// The plain symbols the clip layouts place (parts, buttons, dials, hotspots).
void definePartSymbols(platform::SymbolLibrary& lib);

}  // namespace game03
