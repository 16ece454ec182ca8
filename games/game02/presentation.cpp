// Game 2 as the player sees it: view captions, item names, clues and the clips' kinds.
#include "framework/vocab.hpp"
#include "games/game02/game02.hpp"

namespace game02 {

using framework::ClueFormat;
using framework::LookRow;
using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"zoom2", "Drawer"},
        {"zoom3", "Place for a symbol"},
        {"zoom4", "Place for a symbol"},
        {"zoom6", "Place for the remote"},
        {"zoom8", "Lock for a key"},
        {"zoom10", "Place for the stick"},
        {"zoom13", "Drawer"},
        {"zoom14", "Lock for a key"},
        {"zoom20", "Trophy shelf"},
        {"zoom21", "Exit lock"},
        {"zoom22", "Exit door"},
        // The nook's three trophies stand in a row.
        {"zoom23", "Trophy, left"},
        {"zoom24", "Trophy"},
        {"zoom25", "Trophy, middle"},
        {"zoom26", "Trophy, right"},
        {"iner1", "Box"},
        {"iner2", "Music player"},
        {"iner3", "CD pouch"},
        {"iner4", "Trumpet"},
        {"iner5", "Clue paper"},
    };
    for (const char* view : {"zoom17", "zoom18", "zoom19"}) p.views[view] = "Corner";
    for (const Lid& l : lids())
        p.views[l.view] = "Lid with " + framework::countWord(static_cast<int>(l.answer.size())) + " tiles";
    p.items = {
        {1, "Symbol tile"},  {2, "Second symbol tile"}, {3, "Box"},
        {4, "Remote"},       {5, "Small key"},          {6, "Music player"},
        {7, "Stick"},        {8, "CD pouch"},           {9, "Brass key"},
        {10, "Gold trophy"}, {11, "Silver trophy"},     {12, "Bronze trophy"},
        {13, "Cup"},         {14, "Small trophy"},      {15, "Exit key"},
        {16, "Trumpet"},     {17, "Clue paper"},
    };
    p.symbols = {
        {"g2.mc", Kind::PuzzleButton},  {"g2.tile", Kind::Dial},     {"g2.tile26", Kind::Dial},
        {"g2.pen", Kind::PuzzleButton}, {"g2.exitLock", Kind::Door}, {"g2.nook1", Kind::Decor},
        {"g2.nook4", Kind::Decor},
    };
    for (const char* prop : {"prop11", "prop12", "prop13", "prop14"})
        p.clips.push_back(LookRow{.clip = prop, .kind = Kind::Decor, .caption = "Trophy"});
    p.clips.push_back(LookRow{.clip = "paper", .view = "iner4", .kind = Kind::Pickup, .item = 17});
    // The hit child of each drop target says which item goes there.
    const std::pair<const char*, const char*> places[] = {
        {"g2.state3", "Place for the symbol tile"}, {"g2.reveal4", "Place for the second symbol tile"},
        {"g2.reveal6", "Place for the remote"},     {"g2.reveal8", "Keyhole for the small key"},
        {"g2.reveal10", "Place for the stick"},     {"g2.reveal14", "Keyhole for the brass key"},
        {"g2.shelf", "Place for the trophies"},     {"g2.exitLock", "Keyhole for the exit key"},
    };
    for (const auto& [target, caption] : places)
        p.clips.push_back({.clip = "f", .in = target, .caption = caption});
    p.clips.push_back({.clip = "KAnim", .view = "zoom21", .caption = "Exit lock"});
    p.clips.push_back({.clip = "door", .view = "zoom22", .caption = "Exit door"});
    p.clips.push_back({.clip = "nook", .caption = "Nook"});
    // The second drawing of the exit lock takes nothing: its hit child is no place.
    p.clips.push_back({.clip = "f", .in = "g2.lockAnim", .kind = Kind::Decor});
    // Each click clip opens the thing its view shows.
    for (const Click& c : clicks()) {
        const char* thing[] = {"", "drawer", "music player", "CD pouch", "drawer", "clue paper"};
        if (c.number >= 1 && c.number <= 5)
            p.clips.push_back({.clip = "mc",
                               .in = "g2.click" + std::to_string(c.number),
                               .caption = std::string("Open the ") + thing[c.number]});
    }
    for (int k = 1; k <= 6; ++k)
        p.clips.push_back(
            {.clip = "N" + std::to_string(k), .in = "g2.pens", .caption = "Pen " + std::to_string(k)});
    // Each lid's clue is its answer, one tile value per position.
    for (const Lid& l : lids())
        p.clues.push_back(framework::clueOf(framework::numberedLock(l.number, l.answer, l.removes),
                                            {.symbol = clueSymbol(l.number), .caption = "Clue"}, l.view));
    return p;
}

}  // namespace game02
