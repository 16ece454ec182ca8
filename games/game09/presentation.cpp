// Game 9 as the player sees it: view captions, the clips' kinds and the dial puzzles' clues.
#include "framework/clue_format.hpp"
#include "framework/vocab.hpp"
#include "games/game09/game09.hpp"
#include "games/game09/layout.hpp"

namespace game09 {

using framework::ClueFormat;
using framework::LookRow;
using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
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
    p.clips = {
        {"main1A", "main3", "", Kind::RoomLink, "First room"},
        {"door", "main1", "", Kind::Door, "Door to the second room"},
        {"door", "main3", "", Kind::Door, "Exit door"},
        {"lock", "main3", "", Kind::Door, "Cabinet lock"},
        {"A", "zoom28", "", Kind::Door, "Exit lock"},
        {"oc", "", "g9.doorHandle", Kind::PuzzleButton, "Handle"},
        {"oc", "", "g9.ironBoxTarget", Kind::PuzzleButton, "Lid"},
        {"oc", "", "g9.mobileClue", Kind::PuzzleButton, "Button"},
        {"handle", "zoom7", "", Kind::Unset, "Door handle"},
        {"clue1", "zoom17", "", Kind::Unset, "Picture"},
        {"clue2", "zoom26", "", Kind::Unset, "Picture"},
        {"seen", "", "g9.dial5Clue1", Kind::Unset, "Clue"},
        {"seen", "", "g9.bookClue", Kind::Unset, "Clue"},
        {"A", "iner1", "", Kind::Unset, "Turn the card"},
        {"A", "iner2", "", Kind::Unset, "Turn the card"},
        {"A", "iner4", "", Kind::Unset, "Open the book"},
        {"A", "iner5", "", Kind::Unset, "Look at the chain"},
        {"A", "iner6", "", Kind::Unset, "Folded paper"},
        {"A", "iner7", "", Kind::Unset, "Look at the flask"},
        {"A", "iner8", "", Kind::Unset, "Open the bag"},
        {"card1", "zoom1", "", Kind::Pickup, "", 1},
        {"pen2", "zoom3", "", Kind::Pickup, "", 4},
        {"eraser", "zoom4", "", Kind::Pickup, "", 11},
        {"pen3", "zoom5", "", Kind::Pickup, "", 5},
        {"cluepaper", "zoom13", "", Kind::Pickup, "", 10},
        {"shape3", "zoom14", "", Kind::Pickup, "", 14},
        // Where items are dropped.
        {"A", "zoom9", "", Kind::Unset, "Three holes"},
        {"A", "zoom23", "", Kind::Unset, "Stand"},
        {"A", "zoom27", "", Kind::Unset, "Four hollows"},
        {"A1", "", "g9.exitLock", Kind::Unset, "Keyhole"},
    };
    // Each dial puzzle's clue shows its answer where its prerequisite is met; dial puzzle 5's
    // two clue animations show two dials each.
    for (const DialPuzzle& d : dialPuzzles()) {
        if (*d.clue)
            p.clues.push_back(framework::clueOf(d.row, {.symbol = d.clue, .caption = "Numbers"}, d.symbol));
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
