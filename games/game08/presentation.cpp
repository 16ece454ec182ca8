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
        {"zoom3", "Locked cupboard"},
        {"zoom4", "Door lock"},
        {"zoom5", "Key"},
        {"zoom6", "Locked cupboard"},
        {"zoom7", "Box"},
        {"zoom8", "Lock with five dials"},
        {"zoom9", "Door lock"},
        {"zoom10", "Lock with four dials"},
        {"zoom11", "Note"},
        {"zoom12", "Lock with four dials"},
        {"zoom13", "Board and slot"},
        {"zoom14", "Basket"},
        {"zoom15", "Book"},
        {"zoom16", "Toy"},
        {"zoom17", "Symbol"},
        {"zoom18", "Board with three hollows"},
        {"zoom19", "Slot in the wall"},
        {"zoom20", "Lock with four dials"},
        {"zoom21", "Stand"},
        {"zoom22", "Note"},
        {"zoom23", "Lock with four dials"},
        {"zoom24", "Statue"},
        {"zoom25", "Corner"},
        {"zoom26", "Lock with four dials"},
        {"zoom27", "Carved slot"},
        {"zoom28", "Board with three plinths"},
        {"zoom29", "Bowl"},
        {"zoom30", "Corner"},
        {"zoom31", "Bowl"},
        {"zoom32", "Locked cabinet"},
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
        {"slap", "main2", "", Kind::Unset, "Bowl"},
        {"A1", "", "g8.door1Lock", Kind::Unset, "Keyhole of the first door"},
        {"A1", "", "g8.door2Lock", Kind::Unset, "Keyhole of the second door"},
        {"A1", "", "g8.exitLock", Kind::Unset, "Keyhole of the exit door"},
        {"A1", "", "g8.circleTarget", Kind::Unset, "Slot"},
    };
    // Where items are dropped, by what they show.
    const std::pair<const char*, const char*> places[] = {
        {"zoom6", "Keyhole of the cupboard"},
        {"zoom14", "Basket"},
        {"zoom21", "Stand"},
        {"zoom27", "Carved slot"},
        {"zoom32", "Keyhole of the cabinet"},
        {"zoom18", "Three hollows"},
        {"zoom28", "Three plinths"},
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
