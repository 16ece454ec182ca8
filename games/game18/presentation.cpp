// Game 18 as the player sees it: view captions, clues and the clips' kinds.
#include "games/game18/game18.hpp"

namespace game18 {

using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Cabin"},
        {"main2", "Saloon"},
        {"main3", "Hold"},
        {"main4", "Deck"},
        {"zoom1", "Hat"},
        {"zoom2", "Knife drawer"},
        {"zoom3", "Cupboard"},
        {"zoom4", "Place for a handle"},
        {"zoom5", "Key"},
        {"zoom6", "Bullet"},
        {"zoom7", "Letter box"},
        {"zoom8", "Dart board"},
        {"zoom9", "Deer head"},
        {"zoom10", "Feather box"},
        {"zoom11", "Darts"},
        {"zoom12", "Board for four feathers"},
        {"zoom13", "Clue box"},
        {"zoom14", "Lock with four dials"},
        {"zoom15", "Eight bulbs"},
        {"zoom16", "Lock with four dials"},
        {"zoom17", "Glass and paper"},
        {"zoom18", "Lock with four dials"},
        {"zoom19", "Lock with eight switches"},
        {"zoom20", "Marks on the wall"},
        {"zoom21", "Board for three diamonds"},
        {"zoom22", "Diamond box"},
        {"zoom23", "Drawer"},
        {"zoom24", "Board for four cards"},
        {"zoom25", "Cards box"},
        {"zoom26", "Lock with four dials"},
        {"zoom27", "Exit"},
        {"zoom28", "Rope and bullet"},
        {"zoom29", "Lamp"},
        {"zoom30", "Feather"},
        {"zoom31", "Drawer"},
        {"zoom32", "Feather"},
        {"zoom33", "Five tiles"},
        {"iner1", "Cigar"},
        {"iner2", "Glass"},
        {"iner3", "Clue paper"},
        {"iner4", "Envelope"},
        {"iner5", "Cards"},
        {"iner6", "Gun"},
        {"iner7", "Anchor"},
    };
    p.symbols = {
        {"g18.hotspot", Kind::Hotspot},
        {"g18.link", Kind::RoomLink},
        {"g18.item", Kind::Pickup},
        {"g18.dialFace", Kind::Dial},
        {"g18.switch", Kind::Switch},
        {"g18.bulb", Kind::PuzzleButton},
        // Texts of their own: the switches' positions and the lights' state.
        {clueSymbol(dials()[kSwitchDial]), Kind::Clue},
        {kLightsClue, Kind::Clue},
    };
    for (size_t k = 0; k < dials().size(); ++k)
        if (k != kSwitchDial)
            p.clues.push_back(
                {.symbol = clueSymbol(dials()[k]), .answer = dials()[k].answer, .caption = "Clue"});
    p.clues.push_back({.symbol = kTilesClue, .answer = rotationAnswer(), .caption = "Tiles"});
    return p;
}

}  // namespace game18
