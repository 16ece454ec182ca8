// Game 9 as the player sees it: view captions, the clips' kinds and the dial puzzles' clues.
#include "framework/clue_format.hpp"
#include "framework/vocab.hpp"
#include "games/game09/game09.hpp"
#include "games/game09/layout.hpp"

namespace game09 {

using framework::ClueFormat;
using framework::LookRow;
using platform::Kind;

// Builds the table that tables() stores as the game's presentation. Views and clips are matched by
// plain strings, so a label or clip name here has to be spelled exactly as in views() and the
// layouts; the compiler cannot catch a mismatch.
framework::PresentationTable presentation() {
    framework::PresentationTable p;
    // One row for each label that views() defines: main1 to main3, zoom1 to zoom29 and iner1 to
    // iner8, 40 in all. A view added there needs its row here. Captions repeat (zoom12, zoom19 and
    // zoom29 are all "Corner"), so only the label identifies a view.
    p.views = {
        {"main1", "First room"},
        {"main2", "Second room"},
        {"main3", "Third room"},
        {"zoom1", "Card"},
        {"zoom2", "Lock with four dials"},
        {"zoom3", "Pen"},
        {"zoom4", "Eraser"},
        {"zoom5", "Pen"},
        {"zoom6", "Lock with three dials"},
        {"zoom7", "Door handle"},
        {"zoom8", "Cupboard with five dials"},
        {"zoom9", "Holder with three holes"},
        {"zoom10", "Drawer"},
        {"zoom11", "Lock with four dials"},
        {"zoom12", "Corner"},
        {"zoom13", "Clue paper"},
        {"zoom14", "Shape"},
        {"zoom15", "Cabinet lock"},
        {"zoom16", "Cabinet"},
        {"zoom17", "Picture"},
        {"zoom18", "Lock with three dials"},
        {"zoom19", "Corner"},
        {"zoom20", "Cabinet lock"},
        {"zoom21", "Cabinet"},
        {"zoom22", "Cabinet"},
        {"zoom23", "Stand"},
        {"zoom24", "Note in the box"},
        {"zoom25", "Lock with four dials"},
        {"zoom26", "Picture"},
        {"zoom27", "Board with four hollows"},
        {"zoom28", "Exit lock"},
        {"zoom29", "Corner"},
        {"iner1", "Card"},
        {"iner2", "Card"},
        {"iner3", "Mobile"},
        {"iner4", "Book"},
        {"iner5", "Chain"},
        {"iner6", "Clue paper"},
        {"iner7", "Flask"},
        {"iner8", "Bag"},
    };
    // Clip names such as "A", "oc" and "door" occur in several places, so each row also narrows
    // the match, by the view (.view) or by the symbol that holds the clip (.in). "door" in main1
    // leads to the second room, while "door" in main3 is the exit. A row without .kind keeps that
    // field's default.
    p.clips = {
        {.clip = "main1A", .view = "main3", .kind = Kind::RoomLink, .caption = "First room"},
        {.clip = "door", .view = "main1", .kind = Kind::Door, .caption = "Door to the second room"},
        {.clip = "door", .view = "main3", .kind = Kind::Door, .caption = "Exit door"},
        {.clip = "lock", .view = "main3", .kind = Kind::Door, .caption = "Cabinet lock"},
        {.clip = "A", .view = "zoom28", .kind = Kind::Door, .caption = "Exit lock"},
        {.clip = "oc", .in = "g9.doorHandle", .kind = Kind::PuzzleButton, .caption = "Handle"},
        {.clip = "oc", .in = "g9.ironBoxTarget", .kind = Kind::PuzzleButton, .caption = "Lid"},
        {.clip = "oc", .in = "g9.mobileClue", .kind = Kind::PuzzleButton, .caption = "Button"},
        {.clip = "handle", .view = "zoom7", .caption = "Door handle"},
        {.clip = "clue1", .view = "zoom17", .caption = "Picture"},
        {.clip = "clue2", .view = "zoom26", .caption = "Picture"},
        {.clip = "seen", .in = "g9.dial5Clue1", .caption = "Clue"},
        {.clip = "seen", .in = "g9.bookClue", .caption = "Clue"},
        {.clip = "A", .view = "iner1", .caption = "Turn the card"},
        {.clip = "A", .view = "iner2", .caption = "Turn the card"},
        {.clip = "A", .view = "iner4", .caption = "Open the book"},
        {.clip = "A", .view = "iner5", .caption = "Look at the chain"},
        {.clip = "A", .view = "iner6", .caption = "Folded paper"},
        {.clip = "A", .view = "iner7", .caption = "Look at the flask"},
        {.clip = "A", .view = "iner8", .caption = "Open the bag"},
        // Where items are dropped.
        {.clip = "A", .view = "zoom9", .caption = "Three holes"},
        {.clip = "A", .view = "zoom23", .caption = "Stand"},
        {.clip = "A", .view = "zoom27", .caption = "Four hollows"},
        {.clip = "A1", .in = "g9.exitLock", .caption = "Keyhole"},
    };
    // Each dial puzzle's clue shows its answer where its prerequisite is met; dial puzzle 5's
    // two clue animations show two dials each.
    for (const DialPuzzle& d : dialPuzzles()) {
        // Tests the first character, so clue may be empty but must not be null. No dial is named
        // in this row, as the one symbol stands for the whole answer.
        if (*d.clue)
            p.clues.push_back(framework::clueOf(d.row, {.symbol = d.clue, .caption = "Numbers"}, d.symbol));
        // Dials count from 1 here, as in dial5Clue(), so the loop includes d.row.dials itself:
        // four dials give k = 1 to 4 and four rows, each with its own text symbol. This test is
        // independent of the one above, so a puzzle with both settings would get both sorts of
        // row.
        if (d.cluePerDial)
            for (int k = 1; k <= d.row.dials; ++k)
                p.clues.push_back(framework::clueOf(d.row,
                                                    {.symbol = art::dial5Clue(k),
                                                     .format = ClueFormat::Ordinal,
                                                     .dial = k,
                                                     .caption = "Number"},
                                                    d.symbol));
    }
    return p;
}

}  // namespace game09
