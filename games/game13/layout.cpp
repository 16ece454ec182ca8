// Game 13's view layout. The drawing area is 800 x 480; the inventory column takes x >= 700, the
// play furniture the band above y = 80 and the back button below y = 440, so every view's clips
// lie in x 20..690, y 90..435.
#include "games/game13/game13.hpp"

namespace game13 {

namespace {

using framework::LayoutClip;
using platform::Rect;

// Room views: a grid of six columns and four rows.
Rect cell(int k) { return {20.0 + (k % 6) * 112, 90.0 + (k / 6) * 86, 100, 76}; }
// Close-ups: the main clip, or a small pickup.
const Rect kStage{100, 100, 500, 300};
const Rect kPickup{300, 200, 100, 80};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    auto at = [&](const std::string& name, const std::string& symbol, Rect r, const std::string& view) {
        l.push_back({name, symbol, r, {view}});
    };
    // A room's hotspots and pictures, one grid cell each, in order.
    auto room = [&](const char* view, std::vector<std::pair<std::string, std::string>> clips) {
        for (size_t i = 0; i < clips.size(); ++i)
            at(clips[i].first, clips[i].second, cell(static_cast<int>(i)), view);
    };
    auto hotspots = [](std::vector<int> zooms, std::vector<std::string> rooms) {
        std::vector<std::pair<std::string, std::string>> h;
        for (int k : zooms) h.push_back({"zoom" + std::to_string(k), "g13.hotspot"});
        for (const auto& r : rooms) h.push_back({r, "g13.hotspot"});
        return h;
    };
    auto props = [](std::vector<std::pair<std::string, std::string>> h, std::vector<int> ids) {
        for (int id : ids) h.push_back({"pt" + std::to_string(id), "g13.prop" + std::to_string(id)});
        return h;
    };

    room("main1", props(hotspots({1, 2, 3, 4, 5, 6, 11, 12}, {"main2"}), {2, 3, 4, 6}));
    room("main2", props(hotspots({7, 8, 9, 10, 37, 38, 39, 40}, {"main1"}), {7, 8, 10}));
    at("overlay", "g13.overlay", {20, 400, 670, 30}, "main2");
    auto m5 =
        props(hotspots({15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 29, 32, 34}, {"main3"}), {13, 15});
    m5.push_back({"door2mc", "g13.door2"});
    room("main5", m5);
    auto m6 = hotspots({26, 28, 30, 31, 33, 35, 36}, {});
    m6.push_back({"door2mc", "g13.door2Back"});
    room("main6", m6);
    // The shore with the boat, and the water between the two shores.
    room("main3", {{"lbut1", "g13.button"},
                   {"rbut1", "g13.button"},
                   {"zoom13", "g13.hotspot"},
                   {"zoom14", "g13.hotspot"},
                   {"boy", "g13.picture"},
                   {"boat1", "g13.shoreBoat"},  // before the fish: a shot fish sends it off
                   {"fish", "g13.fish"}});
    room("main4", {{"lbut", "g13.button"}, {"rbut", "g13.button"}, {"boat", "g13.travelBoat"}});

    // Close-ups: coins and buttons lying openly.
    for (int id : {2, 3, 4, 6, 7, 8, 10})
        at("pt" + std::to_string(id), "g13.item", kPickup, "zoom" + std::to_string(id));
    at("pt13", "g13.item", kPickup, "zoom16");
    at("pt15", "g13.item", kPickup, "zoom18");
    // Click clips and doors.
    at("woodmc", "g13.wood", kStage, "zoom1");
    at("shellmc", "g13.shell", kStage, "zoom5");
    at("capmc", "g13.cap", kStage, "zoom9");
    at("door1mc", "g13.door1a", kStage, "zoom13");
    at("door1mc", "g13.door1b", kStage, "zoom14");
    at("drawer1", "g13.drawer1", kStage, "zoom17");
    at("drawer2", "g13.drawer2", kStage, "zoom19");
    at("drummc", "g13.drum", kStage, "zoom26");
    // Drop targets.
    at("manMc", "g13.man", kStage, "zoom11");
    at("wmc", "g13.chainedBoat", kStage, "zoom12");
    at("cmc", "g13.pieceBoard", kStage, "zoom20");
    at("bmc", "g13.batteryHolder", kStage, "zoom24");
    at("fmc", "g13.frameHolder", kStage, "zoom34");
    // The locks.
    for (const auto& k : locks()) at("lock", "g13.lock" + std::to_string(k.step), kStage, k.view);
    // Inner windows.
    at("bracemc", "g13.bracelet", kStage, "iner2");
    at("clicker", "g13.clicker", kStage, "iner3");
    at("gmc", "g13.gun", kStage, "iner7");
    at("arrows", "g13.arrowClue", kStage, "iner9");
    return l;
}

std::vector<framework::AddressedPath> addressed() {
    std::vector<framework::AddressedPath> a = {
        {"main3", "lbut1"},          {"main3", "rbut1"},         {"main3", "boat1.bmc.p1"},
        {"main3", "boat1.bmc.p2"},   {"main3", "boy"},           {"main4", "boat"},
        {"main4", "lbut"},           {"main4", "rbut"},          {"zoom11", "manMc.key.pt11"},
        {"zoom12", "wmc.boat"},      {"zoom24", "bmc.needle"},   {"iner7", "gmc.pt28"},
        {"iner9", "arrows.but1"},    {"iner3", "clicker.mc1"},   {"zoom13", "door1mc.door1"},
        {"zoom14", "door1mc.door1"}, {"main5", "door2mc.door2"}, {"zoom1", "woodmc.wood"},
        {"zoom5", "shellmc.shell"},  {"zoom9", "capmc.cap"},     {"zoom17", "drawer1.dr1"},
        {"zoom19", "drawer2.dr2"},   {"zoom26", "drummc.drum"},  {"iner2", "bracemc.brace"},
    };
    for (const auto& r : drops()) {
        a.push_back({r.view, r.target});
        a.push_back({r.view, r.hit});
        for (const auto& s : r.state) a.push_back({r.view, s.clip});
        for (const auto& s : r.steps) a.push_back({r.view, s.clip});
    }
    for (const auto& k : locks())
        for (int i = 1; i <= k.controls; ++i)
            a.push_back({k.view, std::string("lock.") + (k.sequence ? "S" : "N") + std::to_string(i)});
    return a;
}

}  // namespace game13
