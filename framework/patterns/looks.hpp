// What the player sees of the state of the view shown now, derived from the tables each frame:
// what a place holds, whether a drop target takes an item now, whether a pickup is in reach.
#pragma once

#include <string>
#include <vector>

#include "framework/game.hpp"

namespace framework::patterns {

// Updates the looks of the clips of the view the game clip shows: every pattern clip's own
// (showState), then the hit areas of the view's drop rules. A hit area is a place while one of
// its rules can take an item now (its own flag unset, its target stopped where the rule needs
// it), a thing to tap while it takes a click instead, and a picture otherwise. A rule's flags,
// once set, put its items on the clip that keeps them (the step clip inside the hit area, else
// the hit area, else the target, whichever shows), a lent item only while it is out of the
// column.
void showState(GameMc& g);

// The name the items of a rule go by together, as the column shows them ("Rope").
std::string itemsName(const GameTables& tables, const DropRule& r);

// The rule's target stands where the rule needs it and its own flags are unset: with the right
// item over its hit area, a release would pass it (further conditions aside).
bool takesNow(GameMc& g, const DropRule& r);

}  // namespace framework::patterns
