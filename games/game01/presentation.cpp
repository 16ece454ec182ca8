// Game 1 as the player sees it: view captions, item names, clues and the clips' kinds.
#include "games/game01/game01.hpp"

namespace game01 {

using framework::ClueFormat;
using framework::ClueRow;
using framework::LookRow;
using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Hall"},
        {"main2", "Door room"},
        {"main3", "Store room"},
        {"zoom1", "Pouch"},
        {"zoom2", "Stick"},
        {"zoom3", "Hand with a rope"},
        {"zoom4", "Shoe"},
        {"zoom5", "Hammer head"},
        {"zoom6", "Lock with four dials"},
        {"zoom7", "Cover"},
        {"zoom8", "Shoe"},
        {"zoom9", "Box with four dials"},
        {"zoom10", "Balance"},
        {"zoom11", "Stand for the balance"},
        {"zoom12", "Big box with four dials"},
        {"zoom13", "Rectangle"},
        {"zoom14", "Lock with three dials"},
        {"zoom15", "Board with four places"},
        {"zoom16", "Savol"},
        {"zoom17", "Wooden box with four dials"},
        {"zoom18", "Board for two scales"},
        {"zoom19", "Scales"},
        {"zoom20", "Board for four chisels"},
        {"zoom21", "Door lock"},
        {"zoom22", "Left pan"},
        {"zoom23", "Middle pan"},
        {"zoom24", "Right pan"},
        {"zoom25", "First mark"},
        {"zoom26", "Second mark"},
        {"zoom27", "Third mark"},
        {"zoom28", "Fourth mark"},
        {"iner1", "Pouch"},
        {"iner2", "Clue paper"},
        {"iner3", "Hammer"},
        {"iner4", "Shoes"},
        {"iner5", "Rectangle"},
    };
    p.symbols = {
        {"g1.hotspot", Kind::Hotspot}, {"g1.link", Kind::RoomLink}, {"g1.item", Kind::Pickup},
        {"g1.hit", Kind::Decor},       {"g1.dial", Kind::Dial},     {"g1.exitDoor", Kind::Door},
        {"g1.doorLock", Kind::Door},
    };
    p.clips = {
        {"pouch", "zoom1", "", Kind::Pickup, "", 1},
        {"stick", "zoom2", "", Kind::Pickup, "", 6},
        {"shoe1", "zoom4", "", Kind::Pickup, "", 7},
        {"shoe2", "zoom8", "", Kind::Pickup, "", 8},
        {"balance", "zoom10", "", Kind::Pickup, "", 13},
        {"rectangle", "zoom13", "", Kind::Pickup, "", 14},
        {"savol", "zoom16", "", Kind::Pickup, "", 15},
        {"scale1", "zoom19", "", Kind::Pickup, "", 16},
        {"scale2", "zoom19", "", Kind::Pickup, "", 17},
        {"door", "main2", "", Kind::Door, "Exit door"},
        {"pouch", "iner1", "", Kind::PuzzleButton, "Open the pouch"},
        {"main1A", "main3", "", Kind::RoomLink, "Hall"},
        {"A", "zoom21", "", Kind::Door, "Door lock"},
        {"mc", "", "g1.dialPuzzle1", Kind::Pickup, "", 2},
        {"mc", "", "g1.dialPuzzle2", Kind::Pickup, "", 3},
        {"mc", "", "g1.dialPuzzle3", Kind::Pickup, "", 9},
        {"mc", "", "g1.dialPuzzle4", Kind::Pickup, "", 10},
        {"mc", "", "g1.dialPuzzle5", Kind::Pickup, "", 11},
    };
    const auto dials = dialPuzzles();
    auto clue = [&](const char* symbol, size_t puzzle, ClueFormat f, int dial, const char* caption) {
        ClueRow c;
        c.symbol = symbol;
        c.answer = dials[puzzle].answer;
        c.format = f;
        c.dial = dial;
        c.caption = caption;
        p.clues.push_back(c);
    };
    clue("g1.text.cluepaper", 0, ClueFormat::Values, 0, "Clue paper");
    clue("g1.text.rope", 1, ClueFormat::Values, 0, "Knots on the rope");
    clue("g1.text.soles", 2, ClueFormat::Values, 0, "Marks on the soles");
    for (int k = 1; k <= 3; ++k)
        clue(("g1.text.dial4." + std::to_string(k)).c_str(), 3, ClueFormat::Ordinal, k, "Mark");
    for (int k = 1; k <= 4; ++k)
        clue(("g1.text.dial5." + std::to_string(k)).c_str(), 4, ClueFormat::Ordinal, k, "Mark");
    return p;
}

}  // namespace game01
