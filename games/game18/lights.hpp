// The eight-bulb lights puzzle: pressing a bulb advances its two partners one state of four;
// the puzzle opens when every bulb shows its first state and its clue has been seen.
#pragma once

#include <array>
#include <string>

#include "framework/patterns/common.hpp"

namespace game18 {

class LightsPuzzleMc : public framework::patterns::PatternClip {
public:
    static constexpr int kBulbs = 8;
    static constexpr int kStates = 4;
    static constexpr int kSolvedState = 1;  // the frame every bulb shows when it is solved
    static constexpr int kSolveDelayMs = 200;
    static constexpr int kOpenFrame = 12;
    static constexpr const char* kNeeds = "bulbb_saw1";  // the clue flag a solve needs
    static constexpr const char* kSolvedFlag = "bulbpuz_solvd1";
    // `arr`: start frame by bulb number; `adjarr`: the partners a press advances (entry 0 empty).
    static const std::array<int, kBulbs + 1> arr;
    static const std::array<std::array<int, 2>, kBulbs + 1> adjarr;

    void frameScript(int frame) override;
    // Press on bulb k: its partners move one state on; then the check.
    void clk_fun(int k);
    bool solved() const { return solved_; }

private:
    void checkfun();
    platform::Clip* bulb(int k);
    bool solved_ = false;
};

// Registers the lights puzzle's symbol with its layout.
framework::patterns::RowCheck registerLightsPuzzle(platform::SymbolLibrary& lib,
                                                   const framework::patterns::Layout& layout);

}  // namespace game18
