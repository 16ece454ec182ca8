// Game 8 as the player sees it: view captions, the clips' kinds and the dial puzzles' clues.
#include "framework/vocab.hpp"
#include "games/game08/game08.hpp"

namespace game08 {

using framework::LookRow;
using platform::Kind;

// Builds a fresh table on each call and keeps no state; tables() stores the result in the game's
// presentation field. Views and clips are literal rows, while clues are derived from
// dialPuzzles(), so a changed puzzle answer needs no second edit here.
framework::PresentationTable presentation() {
    framework::PresentationTable p;
    // The first string must match a view label from views() or an inner window's label; "iner1",
    // for example, is the window that item 19 opens. Captions may repeat, as "Locked cupboard"
    // does for "zoom3" and "zoom6", because the label tells the rows apart.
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
    // Instance names such as "door" and "A" recur across views, so a row pairs the name with its
    // view, or with the symbol that holds it through .in. The "A1" rows cover the nested targets
    // that drops() addresses as "A.A1". Rows without .kind keep the field's default.
    p.clips = {
        {.clip = "main2A", .view = "main3", .kind = Kind::RoomLink, .caption = "Second room"},
        {.clip = "door", .view = "main1", .kind = Kind::Door, .caption = "Door to the second room"},
        {.clip = "door", .view = "main2", .kind = Kind::Door, .caption = "Door to the third room"},
        {.clip = "door", .view = "main3", .kind = Kind::Door, .caption = "Exit door"},
        {.clip = "door1", .view = "main2", .kind = Kind::Door, .caption = "Door to the first room"},
        {.clip = "door2", .view = "main3", .kind = Kind::Door, .caption = "Door to the second room"},
        {.clip = "dog", .view = "main3", .kind = Kind::Decor, .caption = "Dog"},
        {.clip = "A", .view = "zoom4", .kind = Kind::Door, .caption = "Door lock"},
        {.clip = "A", .view = "zoom9", .kind = Kind::Door, .caption = "Door lock"},
        {.clip = "A", .view = "zoom33", .kind = Kind::Door, .caption = "Exit lock"},
        {.clip = "A", .view = "iner1", .caption = "Open the box"},
        {.clip = "A", .view = "iner2", .caption = "Open the book"},
        {.clip = "slap", .view = "main2", .caption = "Bowl"},
        {.clip = "A1", .in = "g8.door1Lock", .caption = "Keyhole of the first door"},
        {.clip = "A1", .in = "g8.door2Lock", .caption = "Keyhole of the second door"},
        {.clip = "A1", .in = "g8.exitLock", .caption = "Keyhole of the exit door"},
        {.clip = "A1", .in = "g8.circleTarget", .caption = "Slot"},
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
    // This must follow the assignment to p.clips above, which replaces the whole list. These views
    // are the ones where drops() hits "A" itself, so a new rule of that sort needs a row in places
    // to get its caption.
    for (const auto& [view, caption] : places)
        p.clips.push_back({.clip = "A", .view = view, .caption = caption});
    // Each dial puzzle's clue shows its answer, dial by dial; the two copies of the ball puzzle
    // share one.
    for (const DialPuzzle& d : dialPuzzles())
        if (*d.clue)
            p.clues.push_back(framework::clueOf(d.row, {.symbol = d.clue, .caption = "Numbers"}, d.symbol));
    // Clues stand in dialPuzzles() order here, at most one per puzzle: an entry with an empty clue
    // string was skipped, though its pointer must still be valid because the test reads through
    // it.
    return p;
}

}  // namespace game08
