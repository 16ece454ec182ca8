// Game 14 as the player sees it: view captions, item names, clues and the clips' kinds.
#include "framework/clue_format.hpp"
#include "framework/vocab.hpp"
#include "games/game14/game14.hpp"

namespace game14 {

using framework::ClueFormat;
using framework::ClueRow;
using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Sewing room"},
        {"main2", "Workshop"},
        {"main3", "Store room"},
        {"main4", "Back room"},
        {"zoom1", "Clue paper"},
        {"zoom2", "Lock with four dials"},
        {"zoom3", "Scale"},
        {"zoom4", "Door to the workshop"},
        {"zoom5", "Numbers on the wall"},
        {"zoom6", "Lock with twelve buttons"},
        {"zoom7", "Lock with six dials"},
        {"zoom8", "Drawer"},
        {"zoom9", "Tray"},
        {"zoom10", "Drawer with four dials"},
        {"zoom11", "Second lock of the drawer"},
        {"zoom12", "Flat box with three slots"},
        {"zoom13", "Cloth"},
        {"zoom14", "Scissor"},
        {"zoom15", "Cupboard with four dials"},
        {"zoom16", "Cupboard with three dials"},
        {"zoom17", "Long box with three slots"},
        {"zoom18", "Locked cupboard"},
        {"zoom19", "Lock with a hollow"},
        {"zoom20", "Drawer with four dials"},
        {"zoom21", "Lock with a hollow"},
        {"zoom22", "Compartment"},
        {"zoom23", "Narrow box with three slots"},
        {"zoom24", "Cupboard lock"},
        {"zoom25", "Cupboard lock"},
        {"zoom26", "Lock with two dials"},
        {"zoom27", "Exit door"},
        {"zoom28", "Lock with eight buttons"},
        {"zoom29", "Lock with four dials"},
        // The store room's corner holds three shelves in a row.
        {"zoom30", "Shelf, left"},
        {"zoom31", "Scissor"},
        {"zoom32", "Shelf, middle"},
        {"zoom33", "Shelf, right"},
        {"iner1", "Clue paper"},
        {"iner2", "Scale"},
        {"iner3", "Drawer clue paper"},
        {"iner4", "Tape roll"},
        {"iner5", "Triangle cloth"},
        {"iner6", "Clue cloth"},
    };
    // Items that share a caption but are used apart, named after their look, where they come from
    // or what they are (the hover caption keeps the shared name).
    p.items = {
        {5, "Brass key"},      {16, "Small key"},        {19, "Arrow key"},
        {20, "Big key"},       {7, "Drawer clue paper"}, {11, "Tape roll"},
        {21, "Piece of tape"}, {12, "Triangle cloth"},   {18, "Clue cloth"},
    };
    p.symbols = {
        {"g14.lamp", Kind::Switch},      {"g14.doorTwin", Kind::Door},       {"g14.cupboard", Kind::Door},
        {"g14.symbolLock", Kind::Door},  {"g14.symbolLockTwin", Kind::Door}, {"g14.cupLock", Kind::Door},
        {"g14.cupLockTwin", Kind::Door}, {"g14.exit", Kind::Door},           {"g14.door", Kind::Door},
    };
    for (const Pickup& k : pickups())
        p.clips.push_back({.clip = "prop" + std::to_string(k.item),
                           .view = k.propView,
                           .kind = Kind::Decor,
                           .item = k.item});
    // The drop targets, and the part of each an item is dropped on.
    struct Target {
        const char *view, *clip, *symbol, *what, *where;
    };
    const Target targets[] = {
        {"zoom4", "KAnim", "g14.door", "Door to the workshop", "Keyhole of the workshop door"},
        {"zoom18", "KAnim", "g14.cupboard", "Locked cupboard", "Keyhole of the locked cupboard"},
        {"zoom21", "SAnim", "g14.symbolLock", "Lock with a hollow", "Hollow in the lock"},
        {"zoom25", "KAnim", "g14.cupLock", "Cupboard lock", "Keyhole of the cupboard lock"},
        {"zoom27", "KAnim", "g14.exit", "Exit door", "Keyhole of the exit door"},
        {"iner5", "TAnim", "g14.tape", "Triangle cloth", "Tear in the cloth"},
    };
    for (const Target& t : targets) {
        p.clips.push_back({.clip = t.clip, .view = t.view, .caption = t.what});
        p.clips.push_back({.clip = "f", .in = t.symbol, .caption = t.where});
    }
    // A box's slots are too small for more than a word.
    for (const char* box : {"g14.bobbinBox", "g14.penBox"})
        for (int k = 1; k <= 3; ++k)
            p.clips.push_back({.clip = "i" + std::to_string(k), .in = box, .caption = "Slot"});
    // Each scissor fits its own slot of the scissors box: item 15 slot 1, 13 slot 2, 14 slot 3.
    framework::numberBySlot(p, "Scissor", "g14.scissorBox", {15, 13, 14}, "Slot");
    // The lamps of the twelve-button lock light as the entry grows.
    for (size_t k = 1; k < lampLockOrder().size(); ++k)
        p.clips.push_back({.clip = "L" + std::to_string(k), .in = "g14.lock12", .caption = "Lamp"});
    p.clips.push_back(
        {.clip = "door", .view = "main1", .kind = Kind::Door, .caption = "Door to the workshop"});
    // What the click clip opened in each view is.
    const char* const opens[] = {
        "", "Open the drawer", "Open the tray", "Unfold the paper", "Unfold the paper", "Unroll the tape"};
    for (const Click& c : clicks())
        if (c.number >= 1 && c.number <= 5)
            p.clips.push_back(
                {.clip = "mc", .in = "g14.click" + std::to_string(c.number), .caption = opens[c.number]});

    // A dial puzzle that needs no clue flag carries its answer itself, scratched on the lock.
    for (const Dial& d : dials())
        p.clues.push_back(
            *d.needs ? framework::clueOf(dialRow(d), {.symbol = clueSymbol(d), .caption = "Clue"}, d.symbol)
                     : framework::clueOf(
                           dialRow(d),
                           {.view = d.view, .rect = {200, 402, 300, 26}, .caption = "Scratched on the lock"},
                           d.symbol));
    // The eight-button lock carries its order on itself.
    p.clues.push_back(framework::clueOf(lock8Row(),
                                        {.view = "zoom28",
                                         .rect = {200, 402, 300, 26},
                                         .format = ClueFormat::Order,
                                         .caption = "Arrows on the lock"},
                                        "g14.lock8"));
    p.clues.push_back(framework::clueOf(
        lock12Row(), {.symbol = kLampLockClue, .format = ClueFormat::Order, .caption = "Order"},
        "g14.lock12"));
    return p;
}

}  // namespace game14
