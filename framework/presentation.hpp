// Applies a game's presentation table to its symbol library.
#pragma once

#include <map>
#include <set>
#include <string>

#include "framework/tables.hpp"

namespace framework {

// Sets the kind and caption of every placement the table or its defaults describe, and the text
// of the clue symbols. `frameOf` maps the game clip's view labels to their frames. The placements
// of the symbols named in `done` were done before and are left alone.
void applyPresentation(platform::SymbolLibrary& lib, const GameTables& tables,
                       const std::map<std::string, int>& frameOf, const std::set<std::string>& done);

// The furniture captions, by instance name ("playbtn" -> "New game"); empty when none.
const platform::Presentation* furnitureLook(const std::string& instance);

}  // namespace framework
