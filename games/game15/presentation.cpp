// Game 15 as the player sees it: view captions, clues and the clips' kinds.
#include "games/game15/game15.hpp"

namespace game15 {

using framework::ClueRow;
using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Near bank"},
        {"main2", "Cave"},
        {"main3", "Far bank"},
        {"main4", "Hut"},
        {"main5", "Path"},
        {"main6", "Shed"},
        {"main7", "Yard"},
        {"main8", "Hill"},
        {"zoom1", "Grass cutter"},
        {"zoom2", "Tall grass"},
        {"zoom3", "Knife in the grass"},
        {"zoom4", "Woods"},
        {"zoom5", "Jug"},
        {"zoom6", "Goat"},
        {"zoom7", "Bowl"},
        {"zoom8", "Place for a bowl"},
        {"zoom9", "Door to the cave"},
        {"zoom10", "Ladder"},
        {"zoom11", "Wood piece"},
        {"zoom12", "Wooden bowl"},
        {"zoom13", "Wood"},
        {"zoom14", "Tree"},
        {"zoom15", "Wood and a pump drill"},
        {"zoom16", "Wall pictures"},
        {"zoom17", "Ledge"},
        {"zoom18", "Box with four dials"},
        {"zoom19", "Pipe and paddle wood"},
        {"zoom20", "Rope"},
        {"zoom21", "Marks on the wall"},
        {"zoom22", "Box with three dials"},
        {"zoom23", "Marks on the rock"},
        {"zoom24", "Box with four dials"},
        {"zoom25", "Firewood"},
        {"zoom26", "Boat launch"},
        {"zoom27", "Vehicle wheel"},
        {"zoom28", "Wheel hub"},
        {"zoom29", "Tyre"},
        {"zoom30", "Fuel can"},
        {"zoom31", "Fuel cap"},
        {"zoom32", "Vehicle"},
        {"zoom33", "Ignition"},
        {"zoom34", "Spanner"},
        {"zoom35", "Lock with 25 cells"},
        {"zoom36", "Marks on the board"},
        {"zoom37", "Corner"},
        {"zoom38", "Corner"},
        {"zoom39", "Corner"},
        {"zoom40", "Corner"},
        {"zoom41", "Corner"},
        {"zoom42", "Bottle"},
        {"zoom43", "Rocks"},
        {"zoom44", "Corner"},
        {"zoom45", "Corner"},
        {"zoom46", "Corner"},
        {"zoom47", "Board"},
        {"iner1", "Bench for the wood powder"},
        {"iner2", "Bench for the fire torch"},
        {"iner3", "Bench for the paddle"},
        {"iner4", "Bench for the boat"},
    };
    p.symbols = {
        {"g15.hotspot", Kind::Hotspot},   {"g15.link", Kind::RoomLink}, {"g15.item", Kind::Pickup},
        {"g15.hit", Kind::Decor},         {"g15.dial", Kind::Dial},     {"g15.cell", Kind::Dial},
        {"g15.crossing", Kind::RoomLink}, {"g15.vd", Kind::Decor},      {"g15.door", Kind::Door},
        {"g15.cutWay", Kind::Hotspot},
    };
    p.clips = {
        {.clip = "boatway", .view = "main1", .kind = Kind::RoomLink, .caption = "Across the water"},
        {.clip = "zoom4", .view = "main1", .kind = Kind::Hotspot, .caption = "Woods"},
        {.clip = "bird", .kind = Kind::Decor, .caption = "Bird"},
        {.clip = "vehicle", .view = "main3", .kind = Kind::Door, .caption = "Vehicle"},
    };
    const auto puzzles = dialPuzzles();
    for (const ClueText& c : clueTexts()) {
        const std::vector<int>& a = puzzles[c.puzzle].answer;
        const auto from = a.begin() + static_cast<long>(c.from);
        p.clues.push_back({.symbol = c.symbol,
                           .answer = c.count ? std::vector<int>(from, from + static_cast<long>(c.count)) : a,
                           .caption = "Clue"});
    }
    return p;
}

}  // namespace game15
