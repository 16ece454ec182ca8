// Game 4 as the player sees it: view captions, item names, clues and the clips' kinds.
#include "framework/clue_format.hpp"
#include "framework/vocab.hpp"
#include "games/game04/game04.hpp"

namespace game04 {

using framework::ClueFormat;
using framework::LookRow;
using platform::Kind;

// Builds the captions and clues from the same dialPuzzles() rows that the locks use, so a changed
// answer or dial count carries over without an edit here.
framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Hall"},      {"main2", "Door room"},   {"main3", "Back room"},   {"zoom1", "Note"},
        {"zoom3", "Two notes"}, {"zoom6", "Narrow slot"}, {"zoom8", "Locked door"}, {"zoom9", "Note"},
        {"zoom11", "Note"},     {"zoom12", "Note"},       {"zoom13", "Note"},       {"zoom16", "Cabinet"},
        {"zoom21", "Door"},     {"zoom24", "Exit lock"},  {"zoom26", "Note"},       {"iner1", "Box"},
        {"iner2", "Kittar"},    {"iner3", "Circle"},      {"iner4", "Clue papers"},
    };
    // These views hold no clip in viewLayout(), so they share one neutral caption.
    for (const char* view : {"zoom5", "zoom18", "zoom20", "zoom22", "zoom23", "zoom25", "zoom27", "zoom28"})
        p.views[view] = "Corner";
    const auto puzzles = dialPuzzles();
    for (const auto& d : puzzles)
        p.views[d.view] = "Lock with " + framework::countWord(d.row.dials) + " dials";
    // Must come after the loop, which has already given this view the general dial caption. The
    // constant is a puzzle number counted from 1, hence index 5 and view "zoom15".
    p.views[puzzles[kCircleLock - 1].view] = "Circle lock";
    // These kinds go by symbol and so follow the symbol wherever it is placed; the rows below pick
    // out single instances.
    p.symbols = {
        {"g4.keyDoor", Kind::Door},          {"g4.keyDoorTwin", Kind::Door},
        {"g4.exitLock", Kind::Door},         {"g4.exitDoor", Kind::Door},
        {"g4.cabinet", Kind::Door},          {"g4.boxLid", Kind::PuzzleButton},
        {"g4.assembly", Kind::PuzzleButton},
    };
    // A row finds its clip by view, or with `.in` by the symbol that contains it. Many clips are
    // called "A", so the name alone would not tell them apart.
    p.clips = {
        {.clip = "door", .view = "main2", .kind = Kind::Door, .caption = "Exit door"},
        {.clip = "main1A", .view = "main3", .kind = Kind::RoomLink, .caption = "Hall"},
        {.clip = "circle", .view = "iner3", .kind = Kind::Decor, .caption = "Circle"},
        {.clip = "A", .view = "iner4", .kind = Kind::PuzzleButton, .caption = "Assemble the papers"},
        {.clip = "A", .view = "iner1", .caption = "Lid of the box"},
        {.clip = "oc", .in = "g4.compartment", .caption = "Compartment"},
        {.clip = "A", .view = "zoom6", .caption = "Slot"},
        {.clip = "A", .view = "zoom8", .caption = "Locked door"},
        {.clip = "A1", .in = "g4.keyDoor", .caption = "Keyhole of the door"},
        {.clip = "A", .view = "zoom21", .caption = "Door"},
        {.clip = "A", .view = "zoom16", .caption = "Cabinet"},
        {.clip = "A", .view = "zoom24", .caption = "Exit lock"},
        {.clip = "A1", .in = "g4.exitLock", .caption = "Keyhole of the exit lock"},
    };
    // The cabinet pictures the circle lock's dials; they turn only in the lock's own view.
    for (int k = 1; k <= 4; ++k)
        p.clips.push_back(LookRow{.clip = "n" + std::to_string(k), .in = "g4.cabinet", .kind = Kind::Decor});
    // The names must match the "p1" to "p5" that viewLayout() places in "iner4".
    for (int k = 1; k <= 5; ++k)
        p.clips.push_back(LookRow{.clip = "p" + std::to_string(k),
                                  .view = "iner4",
                                  .kind = Kind::Decor,
                                  .caption = "Piece of paper " + std::to_string(k)});
    // Each clue shows its puzzle's answer; one puzzle's clue comes a dial a picture.
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const int puzzle = static_cast<int>(i + 1);
        const auto& d = puzzles[i];
        if (puzzle != kOneDialPerClue) {
            // The last argument is the view of the lock, not the one where the clue hangs: puzzle
            // 1 passes "zoom2", though its clue is placed in "zoom1".
            p.clues.push_back(
                framework::clueOf(d.row, {.symbol = clueSymbol(puzzle), .caption = "Clue"}, d.view));
            continue;
        }
        // Puzzle 5 has the answer {3, 3, 2}, so this adds three clue rows. Dials 1 and 2 share the
        // value 3, and only the dial number passed with each row tells them apart. Dials count
        // from 1 here, as in clueSymbol(), where 0 would mean the whole clue.
        for (int k = 1; k <= d.row.dials; ++k)
            p.clues.push_back(framework::clueOf(d.row,
                                                {.symbol = clueSymbol(puzzle, k),
                                                 .format = ClueFormat::Ordinal,
                                                 .dial = k,
                                                 .caption = "Clue"},
                                                d.view));
    }
    return p;
}

}  // namespace game04
