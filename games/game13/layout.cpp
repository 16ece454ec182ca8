// Game 13's view layout, within the play regions of framework/screen.hpp.
#include <tuple>

#include "framework/screen.hpp"
#include "games/game13/game13.hpp"

namespace game13 {

namespace {

using framework::LayoutClip;
using framework::screen::Grid;
using framework::screen::kLinkLeft;
using framework::screen::kLinkRight;
using framework::screen::kStage;
using platform::Rect;

// Room views: six cells a row between the edge links.
constexpr Grid kRooms{{74, 90, 86, 76}, 94, 86, 6};
constexpr Rect kPickup{300, 200, 100, 80};

// A room's clips in its grid, in order: close-up hotspots, item props, then other clips.
struct Room {
    const char* view;
    std::vector<int> zooms;
    std::vector<int> props;
    std::vector<std::pair<const char*, const char*>> clips;  // instance, symbol
};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    framework::screen::Placer place(l, "g13.hotspot", "g13.hotspot");
    const Room rooms[] = {
        {"main1", {1, 2, 3, 4, 5, 6, 11, 12}, {2, 3, 4, 6}, {}},
        {"main2", {7, 8, 9, 10, 37, 38, 39, 40}, {7, 8, 10}, {}},
        {"main5",
         {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 29, 32, 34},
         {13, 15},
         {{"door2mc", "g13.door2"}}},
        {"main6", {26, 28, 30, 31, 33, 35, 36}, {}, {{"door2mc", "g13.door2Back"}}},
        // The far shore (its boat and fish are placed below), and the water between the shores.
        {"main3",
         {},
         {},
         {{"lbut1", "g13.button"},
          {"rbut1", "g13.button"},
          {"zoom13", "g13.hotspot"},
          {"zoom14", "g13.hotspot"},
          {"boy", "g13.picture"}}},
        {"main4", {}, {}, {{"lbut", "g13.button"}, {"rbut", "g13.button"}, {"boat", "g13.travelBoat"}}},
    };
    for (const Room& r : rooms) {
        int cell = 0;
        for (int z : r.zooms) place.hotspot("zoom" + std::to_string(z), kRooms.cell(cell++), r.view);
        for (int id : r.props)
            place.at("pt" + std::to_string(id), "g13.prop" + std::to_string(id), kRooms.cell(cell++),
                     {r.view});
        for (const auto& [name, symbol] : r.clips) place.at(name, symbol, kRooms.cell(cell++), {r.view});
    }
    // The shore boat takes two cells beside the fish: its position, heading and paddles. It comes
    // before the fish, whose shot, restored, sends the boat off.
    const Rect boatCell = kRooms.cell(7);
    place.at("boat1", "g13.shoreBoat", {boatCell.x, boatCell.y, boatCell.w + kRooms.stepX, boatCell.h},
             {"main3"});
    place.at("fish", "g13.fish", kRooms.cell(6), {"main3"});
    place.link("main2", kLinkRight, "main1");
    place.link("main1", kLinkLeft, "main2");
    place.link("main3", kLinkLeft, "main5");
    place.at("overlay", "g13.overlay", {20, 400, 670, 30}, {"main2"});

    // Close-ups: coins and buttons lying openly.
    for (int id : {2, 3, 4, 6, 7, 8, 10})
        place.at("pt" + std::to_string(id), "g13.item", kPickup, {"zoom" + std::to_string(id)});
    const std::tuple<const char*, const char*, const char*> closeUps[] = {
        {"pt13", "g13.item", "zoom16"},
        {"pt15", "g13.item", "zoom18"},
    };
    for (const auto& [name, symbol, view] : closeUps) place.at(name, symbol, kPickup, {view});
    const std::tuple<const char*, const char*, const char*> stages[] = {
        // Click clips and doors.
        {"woodmc", "g13.wood", "zoom1"},
        {"shellmc", "g13.shell", "zoom5"},
        {"capmc", "g13.cap", "zoom9"},
        {"door1mc", "g13.door1a", "zoom13"},
        {"door1mc", "g13.door1b", "zoom14"},
        {"drawer1", "g13.drawer1", "zoom17"},
        {"drawer2", "g13.drawer2", "zoom19"},
        {"drummc", "g13.drum", "zoom26"},
        // Drop targets.
        {"manMc", "g13.man", "zoom11"},
        {"wmc", "g13.chainedBoat", "zoom12"},
        {"cmc", "g13.pieceBoard", "zoom20"},
        {"bmc", "g13.batteryHolder", "zoom24"},
        {"fmc", "g13.frameHolder", "zoom34"},
        // Inner windows.
        {"bracemc", "g13.bracelet", "iner2"},
        {"clicker", "g13.clicker", "iner3"},
        {"gmc", "g13.gun", "iner7"},
        {"arrows", "g13.arrowClue", "iner9"},
    };
    for (const auto& [name, symbol, view] : stages) place.at(name, symbol, kStage, {view});
    for (const auto& k : locks()) place.at("lock", "g13.lock" + std::to_string(k.step), kStage, {k.view});
    return l;
}

std::vector<framework::AddressedPath> addressed() {
    return {
        {"main3", "boat1.bmc.p1"},
        {"main3", "boat1.bmc.p2"},
        {"iner9", "arrows.but1"},
    };
}

}  // namespace game13
