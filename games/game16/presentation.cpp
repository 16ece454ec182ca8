// Game 16 as the player sees it: view captions, clues and the clips' kinds.
#include <array>

#include "framework/clue_format.hpp"
#include "framework/vocab.hpp"
#include "games/game16/game16.hpp"

namespace game16 {

using framework::ClueFormat;
using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Ward"},
        {"main2", "Office"},
        {"main3", "Store room"},
        {"main4", "Treatment room"},
        {"zoom1", "Numbers on the wall"},
        {"zoom2", "Lock with four dials"},
        {"zoom3", "Symbol"},
        {"zoom4", "Symbol"},
        {"zoom5", "Symbol"},
        {"zoom6", "Symbol"},
        {"zoom7", "Board with four hollows"},
        {"zoom8", "Door to the office"},
        {"zoom9", "Numbers on the desk"},
        {"zoom10", "Lock with four dials"},
        {"zoom11", "Two-way switch"},
        {"zoom12", "Grid of nine tiles"},
        {"zoom13", "Light"},
        {"zoom14", "Clue paper"},
        {"zoom15", "Board with a clip"},
        {"zoom16", "Lock with four dials"},
        {"zoom17", "Nurse symbol"},
        {"zoom18", "Pillow"},
        {"zoom19", "Box with five hollows"},
        {"zoom20", "Door to the store room"},
        {"zoom21", "Pillow"},
        {"zoom22", "Symbol"},
        {"zoom23", "Symbol"},
        {"zoom24", "Board with three hollows"},
        {"zoom25", "Torch"},
        {"zoom26", "Drawer"},
        {"zoom27", "Lock with three buttons"},
        {"zoom28", "Cotton"},
        {"zoom29", "Patient"},
        {"zoom30", "Shelf"},
        {"iner1", "First scroll"},
        {"iner2", "Locker with three dials"},
        {"iner3", "Key stand"},
        {"iner5", "Second scroll"},
        {"iner6", "Medicine"},
    };
    // Items that share a caption but are used apart read apart in the column: the keys by their
    // metal, the scrolls in the order they are found, the symbols by what they are and
    // the syringes before and after the medicine.
    p.items = {
        {8, "Brass key"},     {16, "Iron key"},      {1, "First scroll"},
        {9, "Second scroll"}, {20, "Empty syringe"}, {24, "Filled syringe"},
    };
    for (int id : {2, 3, 4, 5}) p.items[id] = "Symbol button";
    for (int id : {17, 18, 19}) p.items[id] = "Symbol tile";
    p.symbols = {
        // A tile shows which picture it holds: the clues name the pictures by number.
        {"g16.tile5", Kind::Dial},
        {"g16.tile9", Kind::Dial},
        {"g16.door1", Kind::Door},
        {"g16.door2", Kind::Door},
    };
    for (const auto& d : dialPuzzles())
        // A lock with no clue of its own carries its answer, scratched on it in its own view.
        p.clues.push_back(
            d.clue ? framework::clueOf(d.row, {.symbol = d.clue, .caption = "Clue"}, d.symbol)
                   : framework::clueOf(
                         d.row,
                         {.view = d.view, .rect = {200, 400, 300, 26}, .caption = "Scratched on the locker"},
                         d.symbol));
    p.clues.push_back(framework::clueOf(pressCountLock(), {.symbol = kClueLight,
                                                           .answer = pressCounts(),
                                                           .format = ClueFormat::Ordinal,
                                                           .caption = "Presses"}));
    const auto grid = rotationGrid().target;
    for (int k = 1; k <= kGridRow; ++k) {
        const auto from = grid.begin() + (k - 1) * kGridRow;
        p.clues.push_back(framework::clueOf(
            rotationGrid(),
            {.symbol = clueSheetRow(k), .answer = {from, from + kGridRow}, .caption = "Clue"}));
    }
    p.clues.push_back(framework::clueOf(swapPuzzle(), {.symbol = kClueScroll, .caption = "Clue"}));
    // The items' pictures in the rooms (and beside the patient) take no click: they are drawn as
    // pictures, not as pickups.
    for (int item : pictureItems())
        for (const auto& c : viewLayout())
            if (c.symbol == pictureSymbol(item))
                for (const auto& view : c.views)
                    p.clips.push_back(
                        {.clip = c.name, .view = view, .in = "GameMc", .kind = Kind::Decor, .item = item});
    // What a tap opens or turns.
    const std::array<std::array<const char*, 3>, 7> parts = {{{"scrl1", "g16.scroll1", "Scroll"},
                                                              {"scrl2", "g16.scroll2", "Scroll"},
                                                              {"pillow", "g16.pillow", "Pillow"},
                                                              {"pillow1", "g16.pillow1", "Pillow"},
                                                              {"dr1", "g16.drawer", "Drawer"},
                                                              {"swi1", "g16.switch", "Switch"},
                                                              {"swi2", "g16.switch", "Switch"}}};
    for (const auto& [clip, in, caption] : parts)
        p.clips.push_back({.clip = clip, .in = in, .caption = caption});
    p.clips.push_back({.clip = "dr2", .in = "g16.medicine", .caption = "Fill the syringe"});
    p.clips.push_back({.clip = "dmc", .view = "zoom8", .caption = "Door to the office"});
    p.clips.push_back({.clip = "kmc", .view = "zoom20", .caption = "Door to the store room"});
    // Each button of the grid turns the four tiles in its corner of the grid.
    const char* const corners[] = {"Turn top left", "Turn top right", "Turn bottom left",
                                   "Turn bottom right"};
    for (int k = 1; k <= 4; ++k)
        p.clips.push_back({.clip = "n" + std::to_string(k), .in = "g16.grid", .caption = corners[k - 1]});
    // Where each item is dropped, by what it shows.
    const std::array<std::array<const char*, 3>, 9> places = {{
        {"bhit", "g16.symbols4", "Four hollows"},
        {"khit", "g16.door1", "Keyhole of the office door"},
        {"shit", "g16.sheetBoard", "Clip"},
        {"bhit", "g16.objectBox", "Five hollows"},
        {"khit", "g16.door2", "Keyhole of the store room door"},
        {"shit", "g16.symbols3", "Three hollows"},
        {"thit", "g16.drawer", "Dark back of the drawer"},
        {"shit", "g16.medicine", "Seal of the bottle"},
        {"shit", "g16.treatment", "Patient's arm"},
    }};
    for (const auto& [clip, in, caption] : places)
        p.clips.push_back({.clip = clip, .in = in, .caption = caption});
    p.clips.push_back({.clip = "sheet", .in = "g16.treatment", .caption = "Pull back the sheet"});
    return p;
}

}  // namespace game16
