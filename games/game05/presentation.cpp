// Game 5 as the player sees it: view captions, clues and the clips' kinds.
#include <iterator>
#include <string>

#include "framework/vocab.hpp"
#include "games/game05/game05.hpp"
#include "games/game05/layout.hpp"

namespace game05 {

using framework::ClueRow;
using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Hall"},
        {"main2", "Side room"},
        {"main3", "Back room"},
        {"zoom1", "Little cupboard"},
        {"zoom2", "Little cupboard"},
        {"zoom3", "Little cupboard and glass"},
        {"zoom4", "Box with two latches"},
        {"zoom5", "Box with two latches"},
        {"zoom6", "Key"},
        {"zoom7", "Little cupboard"},
        {"zoom8", "Little cupboard and box"},
        {"zoom9", "Bare hook"},
        {"zoom10", "Note"},
        {"zoom11", "Lock with four levers"},
        {"zoom14", "Covered shelf"},
        {"zoom15", "Holder on the wall"},
        {"zoom16", "Drawer"},
        {"zoom21", "Sword and banknote"},
        {"zoom22", "Crumpled cloth"},
        {"zoom23", "Drawer and eight buttons"},
        {"zoom25", "Panel with eight slots"},
        {"zoom26", "Stand"},
        {"iner1", "Clue paper"},
        {"iner2", "Box"},
        {"iner3", "Snail"},
        {"iner4", "Chain"},
        {"iner5", "Matchbox"},
        {"iner6", "Candle"},
        {"iner7", "Sword"},
        {"iner8", "Banknote"},
    };
    for (const char* view : {"zoom13", "zoom17", "zoom18"}) p.views[view] = "Lock with four dials";
    p.symbols = {
        {"g5.latch1", Kind::Decor},
        {"g5.latch2", Kind::Decor},
        {"g5.bird", Kind::Decor},
    };
    p.clips = {
        {.clip = "main1A", .view = "main3", .kind = Kind::RoomLink, .caption = "Hall"},
        {.clip = "drawer", .view = "zoom16", .caption = "Drawer"},
        {.clip = "A", .view = "iner7", .caption = "Blade"},
        {.clip = "A1", .in = "g5.liquidTarget", .caption = "Hole"},
        // The other places a drop takes an item, by what they show.
        {.clip = "A", .view = "zoom9", .caption = "Hook"},
        {.clip = "A", .view = "zoom15", .caption = "Wick"},
        {.clip = "A", .view = "zoom22", .caption = "Cloth"},
        {.clip = "A1", .in = "g5.bottleStand", .caption = "Stand"},
        {.clip = "A", .view = "iner2", .caption = "Keyhole"},
        {.clip = "A", .view = "iner4", .caption = "Four hollows"},
        {.clip = "A", .view = "iner6", .caption = "Flame"},
    };
    for (int k = 1; k <= 8; ++k)
        p.clips.push_back(
            {.clip = "a" + std::to_string(k), .in = "g5.coinPanel", .caption = "Slot " + std::to_string(k)});
    // The clips opened by a click that gives their item read as what is opened, a cupboard, a
    // drawer or a cover, where the item lies inside; the others as the item in sight.
    const std::pair<const char*, const char*> closed[] = {
        {"coin1", "Little cupboard"},  {"coin2", "Little cupboard"},    {"paper", "Little cupboard"},
        {"chain1", "Little cupboard"}, {"matchbox", "Little cupboard"}, {"iron", "Cover"},
        {"liquid", "Drawer"},
    };
    for (const auto& [clip, caption] : closed)
        p.clips.push_back({.clip = clip, .kind = platform::Kind::Scene, .caption = caption});
    const std::pair<const char*, int> givers[] = {
        {"coin3", 3}, {"ball1", 23}, {"ball2", 24}, {"ball3", 25}, {"ball4", 26}, {"matchstick", 27},
    };
    for (const auto& [clip, item] : givers) p.clips.push_back({.clip = clip, .item = item});
    // Each clue shows its puzzle's answer: the levers up or down, the dials left to right, the
    // buttons in the order they are pressed.
    const auto dials = dialPuzzles();
    // The dial locks, in the order of dialPuzzles().
    const char* const locks[] = {"g5.leverLock", "g5.coin5Dials", "g5.coin4Dials", "g5.coin6Dials"};
    // Each latch opens on its knob.
    for (const char* latch : {"g5.latch1", "g5.latch2"})
        p.clips.push_back({.clip = "oc", .in = latch, .caption = "Latch"});
    p.clues.push_back(framework::clueOf(dials[0],
                                        {.symbol = kClueSymbols[0],
                                         .caption = "Clue",
                                         .words = {"", art::kLeverPositions[0], art::kLeverPositions[1]}},
                                        locks[0]));
    for (size_t i = 1; i < dials.size(); ++i)
        p.clues.push_back(
            framework::clueOf(dials[i], {.symbol = kClueSymbols[i], .caption = "Clue"}, locks[i]));
    p.clues.push_back(framework::clueOf(
        sequenceLock(), ClueRow{.symbol = kClueSymbols[dials.size()], .caption = "Clue"}, "g5.sequenceLock"));
    return p;
}

}  // namespace game05
