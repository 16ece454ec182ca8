// Game 10 as the player sees it: view captions, the clips' kinds, the items offered and the clues.
#include <tuple>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game10/game10.hpp"

namespace game10 {

using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Beach"},
        {"main2", "Palm grove"},
        {"main3", "Cliff top"},
        {"main4", "Cave"},
        {"zoom1", "Skull"},
        {"zoom2", "Stone"},
        {"zoom3", "Rock pool"},
        {"zoom4", "Bowl"},
        {"zoom5", "Spring"},
        {"zoom6", "Hollow in the rock"},
        {"zoom7", "Tender coconut"},
        {"zoom8", "Crab's nest"},
        {"zoom9", "Sticks"},
        {"zoom10", "Hook"},
        {"zoom11", "Firestick"},
        {"zoom12", "Stones and sticks"},
        {"zoom13", "Wall below the cliff"},
        {"zoom14", "Cloth"},
        {"zoom15", "Stone tablet"},
        {"zoom16", "Cave lock with four dials"},
        {"zoom17", "Two heaps of stones"},
        {"zoom18", "Burner"},
        {"zoom19", "Stone"},
        {"zoom20", "Water basin"},
        {"zoom21", "Lock with four dials"},
        {"zoom22", "Covered basket"},
        {"zoom23", "Crate lock with four dials"},
        {"zoom24", "Ironbox"},
        {"zoom25", "Board with four holders"},
        {"zoom26", "Hidden marks"},
        {"zoom27", "Chest lock with four dials"},
        {"zoom28", "Crate lock"},
        {"zoom29", "Stone lock with four dials"},
        {"zoom30", "Stone face"},
        {"zoom31", "Inside the mouth"},
        {"zoom32", "Way out"},
        {"iner1", "Skull"},
        {"iner2", "Marked shell"},
        {"iner3", "Box"},
        {"iner4", "Fire place"},
        {"iner5", "Hook"},
        {"iner6", "Ironbox"},
        {"iner7", "Ironbox"},
        {"iner8", "Fruits"},
        {"iner9", "Cave stone"},
    };
    p.clips = {
        {.clip = "mc", .in = "g10.ironBox", .caption = "Open the iron box"},
        {.clip = "mc1", .in = "g10.ironBox", .caption = "Open the inner lid"},
        {.clip = "mc", .in = "g10.ironBoxLid", .caption = "Lift the lid"},
        {.clip = "mc1", .in = "g10.ironBoxLid", .caption = "Open the lid"},
        {.clip = "mc", .in = "g10.main4Lock", .caption = "Open the lock"},
        {.clip = "mc", .in = "g10.burner", .caption = "Open the burner"},
        {.clip = "mc", .in = "g10.mouth", .caption = "Open the mouth"},
        {.clip = "final", .view = "zoom32", .kind = Kind::Door, .caption = "Way out"},
        {.clip = "overlay", .view = "main1", .kind = Kind::Decor, .caption = "Waves"},
        {.clip = "bmain3", .in = "g10.ladder", .kind = Kind::RoomLink, .caption = "Cliff top"},
        {.clip = "zoom32", .in = "g10.smokeTwin", .kind = Kind::Hotspot, .caption = "Way out"},
        {.clip = "zoom31", .in = "g10.mouth", .kind = Kind::Hotspot, .caption = "Inside the mouth"},
    };
    // A pickup clip offers its item in its part `pt1` (or `oc`); the clip around it takes no click.
    const std::pair<const char*, const char*> holders[] = {
        {"skull", "zoom1"},   {"stone", "zoom2"},   {"bowl", "zoom4"},       {"stones", "zoom12"},
        {"sticks", "zoom12"}, {"stones", "zoom17"}, {"stones2", "zoom17"},   {"coconut", "zoom7"},
        {"sticks", "zoom9"},  {"hook", "zoom10"},   {"firestick", "zoom11"}, {"ironbox", "zoom24"},
        {"plate", "zoom31"},  {"cloth", "zoom14"},  {"stone", "zoom19"},
    };
    for (const auto& [clip, view] : holders)
        p.clips.push_back({.clip = clip, .view = view, .kind = Kind::Scene});
    // Items that share a name in the column but are used apart: the stones that strike the fire
    // (12, not the heap's other stones 11), the sticks from the hay, whose window holds the fire
    // place (13, not the ladder's sticks 14), the iron box heated (25) and then cooled (26), the
    // stone for the skull (2, from the beach) and the one the bottles break on (21, in the cave),
    // the shell from the pool (4) and the one with the marks (7), the rope from the box (10) and
    // the one burnt from it (22), and the cloth stick (17) and the firestick lit from it (23).
    p.items = {
        {12, "Stones to strike"},   {13, "Sticks from the hay"}, {25, "Hot ironbox"},
        {26, "Cooled ironbox"},     {2, "Beach stone"},          {21, "Cave stone"},
        {4, "Shell from the pool"}, {7, "Marked shell"},         {10, "Rope from the box"},
        {22, "Burnt rope"},         {17, "Unlit firestick"},     {23, "Burning firestick"},
    };
    // Where items are dropped: the hit areas, by the clip that holds them and what they show.
    const std::tuple<const char*, const char*, const char*> places[] = {
        {"g10.dor1", "ss", "Top of the skull"},
        {"g10.dor2", "ss", "Rock pool"},
        {"g10.dor3", "ss", "Spring"},
        {"g10.dor4", "ss", "Hollow in the rock"},
        {"g10.dor4", "f", "Dent in the rock"},
        {"g10.dor5", "ss", "Crab's nest"},
        {"g10.dor6", "ss", "Dusty tablet"},
        {"g10.dor11", "ss", "Water basin"},
        {"g10.strike", "ss", "Tinder"},
        {"g10.firePlace", "f", "Hearth"},
        {"g10.burner", "ss", "Wick of the burner"},
        {"g10.ironBox", "ss", "Grate"},
        {"g10.ironBox", "ss1", "Vent"},
        {"g10.ladder", "f", "Wall below the cliff"},
        {"g10.ladderMaking", "f", "Hook"},
        {"g10.bottleBreak", "f", "Sharp edge of the stone"},
        {"g10.bottleBoard", "f", "Four holders"},
        {"g10.smokeLock", "f", "Round recess"},
        {"g10.smokeBomb", "f", "Crack in the stone face"},
    };
    for (const auto& [symbol, part, caption] : places)
        p.clips.push_back({.clip = part, .in = symbol, .caption = caption});
    // The smoke bomb's room copy takes nothing.
    p.clips.push_back({.clip = "f", .in = "g10.smokeTwin", .kind = Kind::Scene});
    // The pieces the broken bottle leaves, each a pickup clip of its own.
    for (int k = 1; k <= 4; ++k)
        p.clips.push_back(
            {.clip = "b" + std::to_string(k), .in = "g10.bottleBreak", .kind = Kind::Pickup, .item = 29 + k});

    // Each dial lock's clue, where the game shows it.
    const auto dials = dialPuzzles();
    auto clueOf = [&dials](DialLock lock, framework::ClueRow c) {
        return framework::clueOf(dials[lock].row, std::move(c), dials[lock].view);
    };
    p.clues = {
        clueOf(kBoxLock,
               {.view = "iner2", .rect = framework::screen::kClueLine, .caption = "Marks inside the shell"}),
        clueOf(kMain4Lock, {.symbol = kClueMain4, .caption = "Marks on the tablet"}),
        clueOf(kZoom22Lock, {.symbol = kClueZoom22, .caption = "Marks under the lid"}),
        clueOf(kBottleLock,
               {.view = "iner8", .rect = framework::screen::kClueLine, .caption = "Marks on the fruits"}),
        clueOf(kZoom26Lock, {.symbol = kClueZoom26, .caption = "Marks on the board"}),
        clueOf(kSmokeLock, {.symbol = kClueSmoke, .caption = "Hidden marks"}),
    };
    return p;
}

}  // namespace game10
