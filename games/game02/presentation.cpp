// Game 2 as the player sees it: item names, clues and the clips' kinds.
#include "games/game02/game02.hpp"

namespace game02 {

using framework::ClueFormat;
using framework::ClueRow;
using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.items = {
        {1, "Symbol tile"},  {2, "Second symbol tile"}, {3, "Box"},
        {4, "Remote"},       {5, "Small key"},          {6, "Music player"},
        {7, "Stick"},        {8, "CD pouch"},           {9, "Brass key"},
        {10, "Gold trophy"}, {11, "Silver trophy"},     {12, "Bronze trophy"},
        {13, "Cup"},         {14, "Small trophy"},      {15, "Exit key"},
        {16, "Trumpet"},     {17, "Clue paper"},
    };
    p.symbols = {
        {"g2.hotspot", Kind::Hotspot},  {"g2.hit", Kind::Decor},     {"g2.item", Kind::Pickup},
        {"g2.mc", Kind::PuzzleButton},  {"g2.tile", Kind::Dial},     {"g2.tile26", Kind::Dial},
        {"g2.pen", Kind::PuzzleButton}, {"g2.exitLock", Kind::Door}, {"g2.door", Kind::Door},
    };
    // Each lid's clue is its answer.
    for (const auto& l : lids()) {
        ClueRow c;
        c.symbol = "g2.clue.lid" + std::to_string(l.number);
        c.answer = l.answer;
        c.format = ClueFormat::Values;
        c.caption = "Clue";
        p.clues.push_back(c);
    }
    return p;
}

}  // namespace game02
