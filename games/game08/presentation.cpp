// Game 8 as the player sees it: view captions, the clips' kinds and the dial puzzles' clues.
#include "framework/vocab.hpp"
#include "games/game08/game08.hpp"

namespace game08 {

using framework::LookRow;
using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "First room"},
        {"main2", "Second room"},
        {"main3", "Third room"},
        {"zoom1", "Note"},
        {"zoom2", "Lock with four dials"},
        {"zoom3", "Key hole"},
        {"zoom4", "Door lock"},
        {"zoom5", "Key"},
        {"zoom6", "Key hole"},
        {"zoom7", "Box"},
        {"zoom8", "Lock with five dials"},
        {"zoom9", "Door lock"},
        {"zoom10", "Lock with four dials"},
        {"zoom11", "Note"},
        {"zoom12", "Lock with four dials"},
        {"zoom13", "Toy board and circle"},
        {"zoom14", "Basket"},
        {"zoom15", "Book"},
        {"zoom16", "Toy"},
        {"zoom17", "Symbol"},
        {"zoom18", "Board for three toys"},
        {"zoom19", "Circle slot"},
        {"zoom20", "Lock with four dials"},
        {"zoom21", "Ball stand"},
        {"zoom22", "Note"},
        {"zoom23", "Lock with four dials"},
        {"zoom24", "Statue"},
        {"zoom25", "Corner"},
        {"zoom26", "Lock with four dials"},
        {"zoom27", "Symbol slot"},
        {"zoom28", "Board for three statues"},
        {"zoom29", "Food bowl"},
        {"zoom30", "Corner"},
        {"zoom31", "Food bowl"},
        {"zoom32", "Key hole"},
        {"zoom33", "Exit lock"},
        {"iner1", "Box"},
        {"iner2", "Book"},
        {"iner3", "Mug"},
    };
    p.clips = {
        {"main2A", "main3", "", Kind::RoomLink, "Second room"},
        {"door", "main1", "", Kind::Door, "Door to the second room"},
        {"door", "main2", "", Kind::Door, "Door to the third room"},
        {"door", "main3", "", Kind::Door, "Exit door"},
        {"door1", "main2", "", Kind::Door, "Door to the first room"},
        {"door2", "main3", "", Kind::Door, "Door to the second room"},
        {"dog", "main3", "", Kind::Decor, "Dog"},
        {"A", "zoom4", "", Kind::Door, "Door lock"},
        {"A", "zoom9", "", Kind::Door, "Door lock"},
        {"A", "zoom33", "", Kind::Door, "Exit lock"},
        {"key", "zoom5", "", Kind::Pickup, "", 2},
        {"toy", "zoom16", "", Kind::Pickup, "", 8},
        {"book", "zoom15", "", Kind::Pickup, "", 10},
        {"statue", "zoom24", "", Kind::Pickup, "", 15},
        {"symbol", "zoom17", "", Kind::Pickup, "", 16},
        {"box", "zoom7", "", Kind::Pickup, "", 19},
        {"mc", "", "g8.mugInside", Kind::Pickup, "", 5},
        {"A", "iner1", "", Kind::Unset, "Open the box"},
        {"A", "iner2", "", Kind::Unset, "Open the book"},
        {"slap", "main2", "", Kind::Unset, "Place for the food"},
        {"A1", "", "g8.door1Lock", Kind::Unset, "Keyhole for key 1"},
        {"A1", "", "g8.door2Lock", Kind::Unset, "Keyhole for key 3"},
        {"A1", "", "g8.exitLock", Kind::Unset, "Keyhole for key 5"},
        {"A1", "", "g8.circleTarget", Kind::Unset, "Slot for the circle"},
    };
    // Where each item is dropped.
    const std::pair<const char*, const char*> places[] = {
        {"zoom6", "Keyhole for key 2"},
        {"zoom14", "Place for the cat"},
        {"zoom21", "Place for the ball"},
        {"zoom27", "Slot for the symbol"},
        {"zoom32", "Keyhole for key 4"},
        {"zoom18", "Places for the three toys"},
        {"zoom28", "Places for the three statues"},
    };
    for (const auto& [view, caption] : places)
        p.clips.push_back({.clip = "A", .view = view, .caption = caption});
    // Each dial puzzle's clue shows its answer, dial by dial; the two copies of the ball puzzle
    // share one.
    for (const DialPuzzle& d : dialPuzzles())
        if (*d.clue)
            p.clues.push_back(framework::clueOf(d.row, {.symbol = d.clue, .caption = "Numbers"}, d.symbol));
    return p;
}

}  // namespace game08
