// Game 3 as the player sees it: view captions, item names, clues and the clips' kinds.
#include "framework/clue_format.hpp"
#include "framework/vocab.hpp"
#include "games/game03/game03.hpp"

namespace game03 {

using framework::ClueFormat;
using framework::LookRow;
using platform::Kind;

// Fills four tables: view captions, kinds by symbol, kinds and captions by placed clip, and clue
// texts. The first three are keyed by names that layout.cpp and tables.cpp also spell out, so a
// rename has to be made in both places. The clues are worked out from the puzzle rows of
// dialLocks() and paperLockRow(), so a changed answer carries through to its clue without an edit
// here.
framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"zoom1", "Switch"},
        {"zoom2", "Four cards"},
        {"zoom3", "Switch"},
        {"zoom4", "Switch"},
        {"zoom5", "Hidden note"},
        {"zoom6", "Lock with four dials"},
        {"zoom7", "Drawer"},
        {"zoom8", "Lock with four dials"},
        {"zoom9", "Corner"},
        {"zoom10", "Hidden note"},
        {"zoom11", "Book lock"},
        {"zoom12", "Board with four slots"},
        {"zoom13", "Lock with four dials"},
        {"zoom14", "Lock with four dials"},
        {"zoom15", "Lock with three dials"},
        {"zoom16", "Sixteen buttons"},
        {"zoom17", "Two switches"},
        {"zoom18", "Shelf"},
        {"zoom19", "Switch"},
        {"zoom20", "Frame"},
        {"zoom21", "Lock with four dials"},
        {"zoom22", "Holder with four sockets"},
        {"zoom23", "Exit door"},
        {"iner1", "Stand"},
        {"iner2", "Book"},
        {"iner4", "Clue paper"},
    };
    // A kind given here belongs to the symbol, so the rows for moonSwitch or bookDrawer below need
    // only a caption. g3.showSwitch1 is not listed: its button is the child "oc", whose symbol
    // g3.button definePartSymbols() already defines as a PuzzleButton.
    p.symbols = {
        {"g3.exitDoor", Kind::Door},
        {"g3.starSwitch", Kind::PuzzleButton},
        {"g3.clockSwitch", Kind::PuzzleButton},
        {"g3.moonSwitch", Kind::PuzzleButton},
        {"g3.arrowSwitch", Kind::PuzzleButton},
        {"g3.showSwitch2", Kind::PuzzleButton},
        {"g3.bookDrawer", Kind::PuzzleButton},
        {"g3.paperClue", Kind::PuzzleButton},
    };
    // A clip name alone is enough where it is unique. "A" stands in several views, so its rows add
    // the view; "oc" is a child of four symbols, so its rows add the symbol in .in. "main1A" is
    // the right-hand link that layout.cpp places in main3, and its row gives both kind and
    // caption.
    p.clips = {
        {.clip = "main1A", .view = "main3", .kind = Kind::RoomLink, .caption = "Room 1"},
        {.clip = "A", .view = "zoom22", .kind = Kind::Door, .caption = "Holder"},
        {.clip = "A", .view = "iner2", .caption = "Blank page"},
        {.clip = "moonSwitch", .caption = "Moon switch"},
        {.clip = "arrowSwitch", .caption = "Arrow switch"},
        {.clip = "starSwitch", .caption = "Star switch"},
        {.clip = "clockSwitch", .caption = "Clock switch"},
        {.clip = "oc", .in = "g3.showSwitch1", .caption = "Left switch"},
        {.clip = "showSwitch2", .caption = "Right switch"},
        {.clip = "bookDrawer", .caption = "Drawer"},
        {.clip = "paperClue", .caption = "Unfold the paper"},
        {.clip = "oc", .in = "g3.standClue", .caption = "Note"},
        {.clip = "oc", .in = "g3.sprayClue", .caption = "Note"},
        {.clip = "oc", .in = "g3.bookCover", .caption = "Button"},
        {.clip = "bookCover", .kind = Kind::Decor, .caption = "Book cover"},
        {.clip = "exitDoor", .caption = "Exit door"},
        {.clip = "A", .view = "zoom20", .caption = "Frame"},
        // Each picture has its own slot on the board.
        {.clip = "a1", .in = "g3.board", .caption = "Slot 1"},
        {.clip = "a2", .in = "g3.board", .caption = "Slot 2"},
        {.clip = "a3", .in = "g3.board", .caption = "Slot 3"},
        {.clip = "a4", .in = "g3.board", .caption = "Slot 4"},
    };
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        p.clips.push_back(LookRow{.clip = "fan1Clue" + n, .kind = Kind::PuzzleButton, .caption = "Card"});
        p.clips.push_back(LookRow{.clip = "fan4Clue" + n, .kind = Kind::PuzzleButton, .caption = "Card"});
        // The sockets share the names a1 to a4 with the board's slots, so without .in these rows
        // could not be told from the "Slot" rows above.
        p.clips.push_back(
            LookRow{.clip = "a" + n, .in = "g3.fanHolder", .kind = Kind::PuzzleButton, .caption = "Socket"});
    }
    // Each clue shows its puzzle's answer: a dial a card for the two fan locks, the sixteen
    // buttons in the order they are pressed.
    for (const DialLock& d : dialLocks()) {
        // definePartSymbols() branches on the same flag when it defines the text symbols, and
        // buildLayouts() places those names, so a lock that changes its flag needs its clue
        // placement changed too.
        if (!d.cluePerDial) {
            p.clues.push_back(framework::clueOf(d.row, {.symbol = clueSymbol(d.name), .caption = "Clue"},
                                                std::string("g3.") + d.name));
            continue;
        }
        // Dials count from 1 because clueSymbol() takes 0 to mean the whole clue. For fan1Lock, k
        // = 2 gives "g3.text.fan1Lock.2", which the layout puts on the last frame of the card
        // g3.fan1Clue2.
        for (int k = 1; k <= d.row.dials; ++k)
            p.clues.push_back(framework::clueOf(d.row,
                                                {.symbol = clueSymbol(d.name, k),
                                                 .format = ClueFormat::Ordinal,
                                                 .dial = k,
                                                 .caption = "Clue"},
                                                std::string("g3.") + d.name));
    }
    // The sequence lock has a row type of its own and is not among dialLocks(), so its clue is
    // added separately.
    p.clues.push_back(framework::clueOf(
        paperLockRow(),
        {.symbol = clueSymbol("paperLock"), .format = ClueFormat::Order, .caption = "Order of the buttons"}));
    return p;
}

}  // namespace game03
