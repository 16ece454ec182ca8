// Game 16's view layout. The drawing area is 800 x 480; the inventory column takes x >= 700, the
// play furniture the band above y = 90 and the back button below y = 440, so every view's clips
// lie in x 20..690, y 90..435.
#include "games/game16/game16.hpp"

namespace game16 {

namespace {

using framework::LayoutClip;
using platform::Rect;

// Room views: a grid of six columns and four rows.
Rect cell(int k) { return {20.0 + (k % 6) * 112, 90.0 + (k / 6) * 86, 100, 76}; }
const Rect kStage{100, 100, 500, 300};
const Rect kLeft{20, 110, 320, 300};
const Rect kPickup{300, 200, 100, 80};
const Rect kPickupRight{480, 200, 100, 80};

std::string pt(int id) { return "pt" + std::to_string(id); }
std::string pic(int id) { return "g16.pic" + std::to_string(id); }

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    auto at = [&](const std::string& name, const std::string& symbol, Rect r, const char* view) {
        l.push_back({name, symbol, r, {view}});
    };
    // A room's hotspots, then the pictures of the items still lying in it, one cell each.
    auto room = [&](const char* view, std::vector<std::string> hotspots, std::vector<int> pictures) {
        int k = 0;
        for (const auto& h : hotspots) at(h, "g16.hotspot", cell(k++), view);
        for (int id : pictures) at(pt(id), pic(id), cell(k++), view);
    };
    auto zooms = [](std::initializer_list<int> ks) {
        std::vector<std::string> v;
        for (int k : ks) v.push_back("zoom" + std::to_string(k));
        return v;
    };
    auto plus = [](std::vector<std::string> a, std::initializer_list<const char*> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    room("main1", zooms({1, 2, 3, 4, 5, 6, 7, 8, 12, 13}), {2, 3, 4, 5, 11});
    room("main2", plus(zooms({9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 25}), {"main1"}), {12, 15, 21, 14});
    room("main3", plus(zooms({21, 22, 23, 24, 26, 27, 28, 29, 30}), {"main2", "main4"}), {19, 18, 17, 23});
    room("main4", {"main3"}, {});

    // Game-clip pickups of the zoom views.
    const std::pair<int, const char*> picks[] = {
        {2, "zoom3"},   {3, "zoom4"},   {4, "zoom5"},   {5, "zoom6"},   {11, "zoom13"}, {12, "zoom14"},
        {14, "zoom17"}, {18, "zoom22"}, {19, "zoom23"}, {21, "zoom25"}, {23, "zoom28"}};
    for (const auto& [id, view] : picks) at(pt(id), "g16.item", kPickup, view);
    at("pillowMc", "g16.pillow", kLeft, "zoom18");
    at(pt(15), "g16.item", kPickupRight, "zoom18");
    at("pillowMc", "g16.pillow1", kLeft, "zoom21");
    at(pt(17), "g16.item", kPickupRight, "zoom21");

    for (const auto& d : dialPuzzles()) at(d.instance, d.symbol, kStage, d.view);
    at("dmc", "g16.symbols4", kStage, "zoom7");
    at("dmc", "g16.door1", kStage, "zoom8");
    at("swi", "g16.switch", kStage, "zoom11");
    at("grid", "g16.grid", kStage, "zoom12");
    at("bmc", "g16.sheetBoard", kStage, "zoom15");
    at("bmc", "g16.objectBox", kStage, "zoom19");
    at("kmc", "g16.door2", kStage, "zoom20");
    at("smc", "g16.symbols3", kStage, "zoom24");
    at("dmc", "g16.drawer", kStage, "zoom26");
    at("lock7", "g16.pressLock", kStage, "zoom27");
    at("gmc", "g16.exit", kStage, "zoom29");
    at(pt(18), pic(18), {20, 110, 70, 60}, "zoom29");
    at(pt(19), pic(19), {20, 180, 70, 60}, "zoom29");

    // Inner windows.
    at("scroll1", "g16.scroll1", kStage, "iner1");
    at("keystand", "g16.keystand", kStage, "iner3");
    at("scroll2", "g16.scroll2", kStage, "iner5");
    at("mmc", "g16.medicine", kStage, "iner6");
    return l;
}

std::vector<framework::AddressedPath> addressed() {
    std::vector<framework::AddressedPath> a = {
        {"zoom8", "dmc.main2"},         {"zoom20", "kmc.main3"},    {"zoom11", "swi.swi1"},
        {"zoom11", "swi.swi2"},         {"zoom26", "dmc.dr1"},      {"zoom18", "pillowMc.pillow"},
        {"zoom21", "pillowMc.pillow1"}, {"iner1", "scroll1.scrl1"}, {"iner5", "scroll2.scrl2"},
        {"iner3", "keystand.pt8"},      {"iner6", "mmc.dr2"},       {"iner6", "mmc.pt24"},
        {"zoom29", "gmc.gmc1.sheet"},   {"zoom7", "dmc.pt6"},       {"zoom24", "smc.pt20"},
        {"zoom12", "grid.pt13"},        {"zoom19", "bmc.sw.pt16"},  {"zoom27", "lock7.pt22"},
    };
    for (int k = 1; k <= 3; ++k) a.push_back({"zoom27", "lock7.S" + std::to_string(k)});
    for (int k = 1; k <= 4; ++k) a.push_back({"zoom12", "grid.n" + std::to_string(k)});
    for (int k = 1; k <= 9; ++k) a.push_back({"zoom12", "grid.i" + std::to_string(k)});
    for (int k = 1; k <= 5; ++k) a.push_back({"zoom19", "bmc.sw.i" + std::to_string(k)});
    for (const auto& d : dialPuzzles()) {
        a.push_back({d.view, std::string(d.instance) + ".pt" + std::to_string(d.row.reward.pickups[0].item)});
        for (int k = 1; k <= d.row.dials; ++k)
            a.push_back({d.view, std::string(d.instance) + ".N" + std::to_string(k)});
    }
    return a;
}

}  // namespace game16
