// Game 1 as the player sees it: view captions, item names, clues and the clips' kinds.
#include "framework/clue_format.hpp"
#include "framework/vocab.hpp"
#include "games/game01/game01.hpp"

namespace game01 {

using framework::ClueFormat;
using platform::Kind;

// Captions are keyed by the labels that views() builds. It also builds "zoom29" to "zoom32", which
// have no caption here, as no hotspot in the layout leads to them.
framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Hall"},
        {"main2", "Door room"},
        {"main3", "Store room"},
        {"zoom1", "Pouch"},
        {"zoom2", "Stick"},
        {"zoom3", "Open hand"},
        {"zoom4", "Shoe"},
        {"zoom5", "Gap in the wall"},
        {"zoom6", "Lock with four dials"},
        {"zoom7", "Cover"},
        {"zoom8", "Shoe"},
        {"zoom9", "Box with four dials"},
        {"zoom10", "Balance"},
        {"zoom11", "Stand"},
        {"zoom12", "Big box with four dials"},
        {"zoom13", "Rectangle"},
        {"zoom14", "Lock with three dials"},
        {"zoom15", "Board with four places"},
        {"zoom16", "Savol"},
        {"zoom17", "Wooden box with four dials"},
        {"zoom18", "Board with two hooks"},
        {"zoom19", "Scales"},
        {"zoom20", "Board with four grooves"},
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
        {"iner3", "Stick"},
        {"iner4", "Shoes"},
        {"iner5", "Rectangle"},
    };
    // These kinds go with the symbol, wherever it is placed; the list below instead addresses
    // single clips.
    p.symbols = {
        {"g1.exitDoor", Kind::Door},
        {"g1.doorLock", Kind::Door},
    };
    // A clip is picked in one of two ways: .view names the view it stands in, .in names the symbol
    // it is a child of. Names alone would not do, since "A1" is a child of the shoe, the door lock
    // and the chisel board, with a different caption in each.
    p.clips = {
        {.clip = "door", .view = "main2", .kind = Kind::Door, .caption = "Exit door"},
        {.clip = "pouch", .view = "iner1", .kind = Kind::PuzzleButton, .caption = "Open the pouch"},
        {.clip = "main1A", .view = "main3", .kind = Kind::RoomLink, .caption = "Hall"},
        {.clip = "A", .view = "zoom21", .kind = Kind::Door, .caption = "Door lock"},
        {.clip = "A", .view = "zoom3", .caption = "Open hand"},
        {.clip = "cover", .view = "zoom7", .caption = "Cover"},
        // The places a drop takes an item, by what they show.
        {.clip = "A", .view = "zoom5", .caption = "Gap"},
        {.clip = "A", .view = "zoom11", .caption = "Stand"},
        {.clip = "A1", .in = "g1.doorLock", .caption = "Keyhole"},
        {.clip = "A", .view = "iner3", .caption = "End of the stick"},
        {.clip = "A", .view = "iner4", .caption = "Shoe"},
        {.clip = "B", .view = "iner4", .caption = "Second shoe"},
        {.clip = "A1", .in = "g1.shoe1", .caption = "Heel"},
        {.clip = "A", .view = "iner5", .caption = "Edge of the rectangle"},
        {.clip = "a1", .in = "g1.rectangleBoard", .caption = "Slot 1"},
        {.clip = "a2", .in = "g1.rectangleBoard", .caption = "Slot 2"},
        {.clip = "a3", .in = "g1.rectangleBoard", .caption = "Slot 3"},
        {.clip = "a4", .in = "g1.rectangleBoard", .caption = "Slot 4"},
        {.clip = "a1", .in = "g1.scaleBoard", .caption = "Left hook"},
        {.clip = "a2", .in = "g1.scaleBoard", .caption = "Right hook"},
        {.clip = "A1", .in = "g1.chiselBoard", .caption = "Grooves"},
    };
    // Each clue shows its dial puzzle's answer: whole on the paper, the rope and the soles, one
    // mark a view for puzzles 4 and 5.
    const auto dials = dialPuzzles();
    // The view each dial puzzle stands in.
    const char* const lockViews[] = {"zoom6", "zoom9", "zoom12", "zoom14", "zoom17"};
    using framework::clueOf;
    // Indexes start at 0 while puzzle names start at 1, so dials[2] is puzzle 3 and goes with
    // lockViews[2], "zoom12". The answer comes from the puzzle row itself and is not repeated
    // here. This assignment has to stay ahead of the loop below, because it replaces the whole
    // list.
    p.clues = {
        clueOf(dials[0], {.symbol = "g1.text.cluepaper", .caption = "Clue paper"}, lockViews[0]),
        clueOf(dials[1], {.symbol = "g1.text.rope", .caption = "Knots on the rope"}, lockViews[1]),
        clueOf(dials[2], {.symbol = "g1.text.soles", .caption = "Marks on the soles"}, lockViews[2]),
    };
    // Here puzzle is an index, hence the + 1 in the name: puzzle = 4 with k = 2 gives
    // "g1.text.dial5.2", showing dial 2 of puzzle 5, which is in "zoom17". The number of marks
    // follows the puzzle row, but definePlainSymbols() and viewLayout() have 3 and 4 written out,
    // so a puzzle with another number of dials needs a change there as well.
    for (size_t puzzle : {3u, 4u})
        for (int k = 1; k <= dials[puzzle].dials; ++k)
            p.clues.push_back(
                clueOf(dials[puzzle],
                       {.symbol = "g1.text.dial" + std::to_string(puzzle + 1) + "." + std::to_string(k),
                        .format = ClueFormat::Ordinal,
                        .dial = k,
                        .caption = "Mark"},
                       lockViews[puzzle]));
    return p;
}

}  // namespace game01
