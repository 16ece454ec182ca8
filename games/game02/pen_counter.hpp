// The six-pen counter: each pen counts once when pressed; six pressed pens reveal a clue.
#pragma once

#include <string>

#include "framework/patterns/common.hpp"

namespace game02 {

// Frame 1 is the open state, frame 2 (the last) the solved state. Its toggles `N1` to `N6`
// show an unpressed pen on frame 1 and a pressed one on frame 2.
class PenCounterMc : public framework::patterns::PatternClip {
public:
    static constexpr int kPens = 6;
    static constexpr int kSolveDelayMs = 200;

    void frameScript(int frame) override;
    // The click handler of a toggle.
    void clk_fun(platform::Clip& toggle);
    // `pen_count` as a number: 0 when it is no whole non-negative number.
    int count() const;

    // Reads a stored pen count ("4"); 0 for anything that is not a whole number from 0.
    static int parseCount(const std::string& text);

private:
    void setCount(int n);
};

// Registers the pen counter's symbol with its layout.
framework::patterns::RowCheck registerPenCounter(platform::SymbolLibrary& lib,
                                                 const framework::patterns::Layout& layout);

}  // namespace game02
