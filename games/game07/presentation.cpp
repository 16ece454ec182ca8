// Game 7 as the player sees it: view captions, the clips' kinds and the puzzles' clues.
#include "framework/clue_format.hpp"
#include "framework/vocab.hpp"
#include "games/game07/game07.hpp"
#include "games/game07/layout.hpp"

namespace game07 {

using framework::ClueFormat;
using framework::LookRow;
using platform::Kind;

// Builds the whole table anew on each call. definePlainSymbols() calls it too and makes a text
// symbol for each clue row, so adding a clue also adds a symbol. The puzzle row functions used
// below must not call back into it, or the calls would never end.
framework::PresentationTable presentation() {
    framework::PresentationTable p;
    // Keyed by view name. "zoom19" has a caption although viewLayout() places no clip in it: the
    // player finds just an empty frame there.
    p.views = {
        {"main1", "First room"},
        {"main2", "First room, far wall"},
        {"main3", "Second room"},
        {"main4", "Second room, exit wall"},
        {"zoom1", "Duster"},
        {"zoom2", "Holder"},
        {"zoom3", "Lock with four dials"},
        {"zoom4", "Coke bottle"},
        {"zoom5", "Lever"},
        {"zoom6", "Drawer with a slot"},
        {"zoom7", "Eight lamps"},
        {"zoom8", "Cupboard"},
        {"zoom9", "Open clock"},
        {"zoom10", "Wall clock"},
        {"zoom11", "Paper"},
        {"zoom12", "Lock with four dials"},
        {"zoom13", "Lock with three dials"},
        {"zoom14", "Bolt"},
        {"zoom15", "Shelf out of reach"},
        {"zoom16", "Narrow slot"},
        {"zoom17", "Two buttons"},
        {"zoom18", "Note"},
        {"zoom19", "Empty picture frame"},
        {"zoom20", "Door lock"},
        {"zoom21", "Note"},
        {"zoom22", "Lock with three dials"},
        {"zoom23", "Four displays"},
        {"zoom24", "Five buttons"},
        {"zoom25", "Drawer"},
        {"zoom26", "Lock with six dials"},
        {"zoom27", "Lock with three dials"},
        {"zoom28", "Lock with four dials"},
        {"zoom29", "Board with four hollows"},
        {"zoom30", "Tile path"},
        {"zoom31", "Exit lock"},
        {"iner1", "Coke bottle"},
        {"iner2", "Pipe"},
        {"iner3", "Paper"},
        {"iner4", "Box"},
        {"iner5", "Clue paper 1"},
        {"iner6", "Clue paper 2"},
        {"iner7", "Clue paper 3"},
        {"iner8", "Fan"},
    };
    // Rows address a clip in one of two ways: `.view` names an instance in that view, `.in` names
    // a child of a symbol, wherever that symbol is placed. Rows without `.kind`, such as the
    // papers to unfold, leave it at its default.
    p.clips = {
        {.clip = "main1A", .view = "main3", .kind = Kind::RoomLink, .caption = "First room"},
        {.clip = "main3A", .view = "main4", .kind = Kind::RoomLink, .caption = "Second room"},
        {.clip = "door", .view = "main1", .kind = Kind::Door, .caption = "Door to the second room"},
        {.clip = "door", .view = "main4", .kind = Kind::Door, .caption = "Exit door"},
        {.clip = "A", .view = "zoom20", .kind = Kind::Door, .caption = "Door lock"},
        {.clip = "A", .view = "zoom31", .kind = Kind::Door, .caption = "Exit lock"},
        {.clip = "clock", .view = "main2", .kind = Kind::Decor, .caption = "Wall clock"},
        {.clip = "jewelbox", .view = "iner4", .caption = "Open the box"},
        {.clip = "reveal", .view = "iner5", .caption = "Unfold the paper"},
        {.clip = "reveal", .view = "iner6", .caption = "Unfold the paper"},
        {.clip = "reveal", .view = "iner7", .caption = "Unfold the paper"},
        {.clip = "reveal", .view = "iner8", .caption = "Open the fan"},
        {.clip = "oc", .in = "g7.cokeTarget", .kind = Kind::PuzzleButton, .caption = "Opened bottle"},
        // The opened clock's buttons turn nothing.
        {.clip = "n1", .in = "g7.openedClock", .kind = Kind::Decor},
        {.clip = "n2", .in = "g7.openedClock", .kind = Kind::Decor},
    };
    // The wall clock's buttons, on the lock and on its room twin, each turn one hand.
    for (const char* clock : {"g7.clockLock", "g7.clockTwin"})
        for (int k = 1; k <= 2; ++k)
            p.clips.push_back(
                {.clip = "n" + std::to_string(k), .in = clock, .caption = "Turn hand " + std::to_string(k)});
    // Where items are dropped, by what they show.
    const std::pair<const char*, const char*> places[] = {
        {"iner1", "Bottle cap"},
        {"iner2", "Little window of the pipe"},
        {"iner3", "Drawing on the paper"},
        {"zoom2", "Dusty holder"},
        {"zoom8", "Keyhole of the cupboard"},
        {"zoom14", "Bolt"},
        {"zoom15", "Shelf out of reach"},
        {"zoom16", "Slot"},
        {"zoom25", "Keyhole of the drawer"},
        {"zoom29", "Four hollows"},
    };
    // In each of these views the target itself is called "A", so the view alone tells the rows
    // apart.
    for (const auto& [view, caption] : places)
        p.clips.push_back({.clip = "A", .view = view, .caption = caption});
    // In these three clips the item goes onto the child A1, so the rows go by symbol. The
    // enclosing "A" of "zoom20" and "zoom31" has its own row above, with kind Door.
    p.clips.push_back({.clip = "A1", .in = "g7.leverDrawer", .caption = "Slot in the drawer"});
    p.clips.push_back({.clip = "A1", .in = "g7.firstDoorLock", .caption = "Keyhole of the door"});
    p.clips.push_back({.clip = "A1", .in = "g7.exitLock", .caption = "Keyhole of the exit"});

    // Each clue shows its puzzle's answer: dial values, or the buttons in the order pressed.
    struct Clued {
        // The K in "puzzlesolvedK", not a position in the list: the numbers skip from 10 to 13.
        int puzzle;
        ClueFormat format;
        const char* caption;
    };
    // The format follows the type of puzzle: Order for the sequence locks 4, 10 and 13, where the
    // order of presses counts, and Values for dials, displays and hands. The tile path, puzzle 15,
    // gets no clue.
    const Clued clued[] = {
        {.puzzle = 1, .format = ClueFormat::Values, .caption = "Numbers under the cap"},
        {.puzzle = 2, .format = ClueFormat::Values, .caption = "Numbers on the paper"},
        {.puzzle = 3, .format = ClueFormat::Values, .caption = "Numbers on the card"},
        {.puzzle = 4, .format = ClueFormat::Order, .caption = "Button order"},
        {.puzzle = 5, .format = ClueFormat::Values, .caption = "Display numbers"},
        {.puzzle = 6, .format = ClueFormat::Values, .caption = "Numbers on the fan"},
        {.puzzle = 7, .format = ClueFormat::Values, .caption = "Numbers on the paper"},
        {.puzzle = 8, .format = ClueFormat::Values, .caption = "Numbers on the paper"},
        {.puzzle = 9, .format = ClueFormat::Values, .caption = "Numbers on the paper"},
        {.puzzle = 10, .format = ClueFormat::Order, .caption = "Button order"},
        {.puzzle = 13, .format = ClueFormat::Order, .caption = "Lamp order"},
        {.puzzle = 14, .format = ClueFormat::Values, .caption = "Clock hands"},
    };
    // Each clue reads its puzzle's row, found by the puzzle's solved flag.
    auto clueOf = [](int puzzle, framework::ClueRow c) {
        // Puzzle 3 gives "puzzlesolved3" and "g7.puzzle3". The whole flag is compared, so puzzle 1
        // cannot match the row of puzzle 10.
        const std::string solved = "puzzlesolved" + std::to_string(puzzle);
        const std::string lock = "g7.puzzle" + std::to_string(puzzle);
        for (const auto& r : dialPuzzles())
            if (r.solvedFlag == solved) return framework::clueOf(r, c, lock);
        for (const auto& r : sequenceLocks())
            if (r.solvedFlag == solved) return framework::clueOf(r, c, lock);
        // A braced list in a range-for needs elements of one type, and both functions return a
        // DialPuzzleRow; pathPuzzle() returns another type and could not join them. Puzzle 14 is
        // read from the lock in "zoom10", not from its twin.
        for (const auto& r : {stepperPuzzle(), clockLock()})
            if (r.solvedFlag == solved) return framework::clueOf(r, c, lock);
        // Reached when no row carries the solved flag. `c` is the lambda's own copy, so filling in
        // the answer changes nothing for the caller until it is returned.
        c.answer = answerOf(puzzle);
        return c;
    };
    // The rows keep the order of `clued`. For puzzle 3 the symbol is "g7.clue.puzzle3", the one
    // cardSlot() places on its last frame.
    for (const Clued& c : clued)
        p.clues.push_back(clueOf(
            c.puzzle, {.symbol = art::clueSymbol(c.puzzle), .format = c.format, .caption = c.caption}));
    return p;
}

}  // namespace game07
