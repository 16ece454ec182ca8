// The formats of a clue row (framework/presentation_table.hpp declares the type alone).
#pragma once

#include "framework/presentation_table.hpp"

namespace framework {

// How a clue row turns a puzzle's answer into text.
enum class ClueFormat {
    Values,   // "3 5 4 2"
    Lines,    // one value per line
    Ordinal,  // "first: 9" (with `dial` set: that dial alone)
    Order,    // "3 > 1 > 2": the order of the answer's positions
};

// A ClueRow's format is value-initialised: the zero value is the default format.
static_assert(ClueFormat{} == ClueFormat::Values);

}  // namespace framework
