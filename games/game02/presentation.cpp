// Game 2 as the player sees it: view captions, item names, clues and the clips' kinds.
#include "framework/clue_format.hpp"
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
        {"zoom3", "Recess in the wall"},
        {"zoom4", "Hollow in the floor"},
        {"zoom6", "Dark screen"},
        {"zoom8", "Locked chest"},
        {"zoom10", "Narrow slot"},
        {"zoom13", "Drawer"},
        {"zoom14", "Locked cabinet"},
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
    // Where the hover text names the item too loosely (every key reads "Key").
    p.items = {
        {1, "Symbol tile"}, {2, "Second symbol tile"}, {5, "Small key"},      {6, "Music player"},
        {9, "Brass key"},   {10, "Gold trophy"},       {11, "Silver trophy"}, {12, "Bronze trophy"},
        {13, "Cup"},        {14, "Small trophy"},      {15, "Gold key"},      {17, "Clue paper"},
    };
    p.symbols = {
        {"g2.exitLock", Kind::Door},
        {"g2.door", Kind::Door},
    };
    for (const char* prop : {"prop11", "prop12", "prop13", "prop14"})
        p.clips.push_back(LookRow{.clip = prop, .kind = Kind::Decor, .caption = "Trophy still there"});
    // The hit child of each drop target, by what it shows.
    const std::pair<const char*, const char*> places[] = {
        {"g2.state3", "Recess"},  {"g2.reveal4", "Hollow"},
        {"g2.reveal6", "Screen"}, {"g2.reveal8", "Keyhole of the chest"},
        {"g2.reveal10", "Slot"},  {"g2.reveal14", "Keyhole of the cabinet"},
        {"g2.shelf", "Shelf"},    {"g2.exitLock", "Keyhole of the exit door"},
    };
    for (const auto& [target, caption] : places)
        p.clips.push_back({.clip = "f", .in = target, .caption = caption});
    p.clips.push_back({.clip = "KAnim", .view = "zoom21", .caption = "Exit lock"});
    p.clips.push_back({.clip = "door", .view = "zoom22", .caption = "Exit door"});
    p.clips.push_back({.clip = "nook", .caption = "Nook"});
    // The second drawing of the exit lock, its bolt, takes nothing: its hit child is no place.
    p.clips.push_back(
        {.clip = "f", .in = "g2.lockAnim", .kind = Kind::Decor, .caption = "Bolt of the exit lock"});
    // Each click clip opens the thing its view shows.
    for (const Click& c : clicks()) {
        const char* thing[] = {"", "drawer", "music player", "CD pouch", "drawer", "clue paper"};
        if (c.number >= 1 && c.number <= 5)
            p.clips.push_back({.clip = "mc",
                               .in = "g2.click" + std::to_string(c.number),
                               .caption = std::string("Open the ") + thing[c.number]});
    }
    // The box holds six click pens; each shows whether it has been pressed.
    p.clips.push_back({.clip = "pens", .view = "iner1", .kind = Kind::Decor, .caption = "Six click pens"});
    for (int k = 1; k <= 6; ++k)
        p.clips.push_back(
            {.clip = "N" + std::to_string(k), .in = "g2.pens", .caption = "Pen " + std::to_string(k)});
    // Each lid's clue is its answer, one tile value per position.
    for (const Lid& l : lids())
        p.clues.push_back(framework::clueOf(framework::numberedLock(l.number, l.answer, l.removes).row,
                                            {.symbol = clueSymbol(l.number), .caption = "Clue"}, l.view));
    return p;
}

}  // namespace game02
