// Game 16's view layout, within the play regions of framework/screen.hpp.
#include "framework/screen.hpp"
#include "games/game16/game16.hpp"

namespace game16 {

namespace {

using framework::LayoutClip;
using platform::Rect;
using namespace framework::screen;

// Room views: a grid of six columns and four rows between the edge links.
constexpr Grid kGrid{{70, 90, 86, 76}, 96, 86, 6};
// Its right edge is at x 340 (20 + 320), past the left edge of kPickup at 300, so an item that
// shares a view with a pillow takes kPickupRight instead.
const Rect kLeft{20, 110, 320, 300};
const Rect kPickup{300, 200, 100, 80};
const Rect kPickupRight{480, 200, 100, 80};

// The instance name of an item's clip, used for its picture in a room as well as for its pickup in
// a zoom view. The pickup records in views() go by the same names, so the two must change
// together.
std::string pt(int id) { return "pt" + std::to_string(id); }

}  // namespace

// Besides placing the clips, this list is what presentation() searches by symbol to mark the item
// pictures as Decor; a picture placed under another symbol would lose that entry.
std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    Placer place(l, "g16.hotspot", "g16.link");
    // A room's hotspots, then the pictures of the items still lying in it, one cell each.
    auto pictures = [&](const char* view, int from, std::vector<int> ids) {
        for (int id : ids) place.at(pt(id), pictureSymbol(id), kGrid.cell(from++), {view});
    };
    place.grid("main1",
               {"zoom1", "zoom2", "zoom3", "zoom4", "zoom5", "zoom6", "zoom7", "zoom8", "zoom12", "zoom13"},
               kGrid);
    // The number is the first cell after the hotspots: main1 has ten of them, so its five pictures
    // take cells 10 to 14. A hotspot added to a room must raise this number too, or it shares a
    // cell with a picture.
    pictures("main1", 10, {2, 3, 4, 5, 11});
    place.grid("main2",
               {"zoom9", "zoom10", "zoom11", "zoom14", "zoom15", "zoom16", "zoom17", "zoom18", "zoom19",
                "zoom20", "zoom25"},
               kGrid);
    pictures("main2", 11, {12, 15, 21, 14});
    // One link joins main1 and main2, and one joins main2 and main3, while main3 and main4 get a
    // pair. The ways into main2 and main3 are the door hotspots, which doorRoutes() opens once the
    // key flags are set.
    place.link("main1", kLinkLeft, "main2");
    place.grid("main3",
               {"zoom21", "zoom22", "zoom23", "zoom24", "zoom26", "zoom27", "zoom28", "zoom29", "zoom30"},
               kGrid);
    pictures("main3", 9, {19, 18, 17, 23});
    place.link("main2", kLinkLeft, "main3").link("main4", kLinkRight, "main3");
    place.link("main3", kLinkLeft, "main4");

    // The clue views.
    place.at("clue", kClueView1, kClueLine, {"zoom1"});
    place.at("clue", kClueView3, kClueLine, {"zoom9"});

    // Game-clip pickups of the zoom views.
    const std::pair<int, const char*> picks[] = {
        {2, "zoom3"},   {3, "zoom4"},   {4, "zoom5"},   {5, "zoom6"},   {11, "zoom13"}, {12, "zoom14"},
        {14, "zoom17"}, {18, "zoom22"}, {19, "zoom23"}, {21, "zoom25"}, {23, "zoom28"}};
    // Items 15 and 17 are not in this list: they lie with the pillows and are placed beside them
    // below.
    for (const auto& [id, view] : picks) place.at(pt(id), "g16.item", kPickup, {view});
    place.at("pillowMc", "g16.pillow", kLeft, {"zoom18"});
    place.at(pt(15), "g16.item", kPickupRight, {"zoom18"});
    place.at("pillowMc", "g16.pillow1", kLeft, {"zoom21"});
    place.at(pt(17), "g16.item", kPickupRight, {"zoom21"});

    for (const auto& d : dialPuzzles()) place.at(d.instance, d.symbol, kStage, {d.view});
    place.at("dmc", "g16.symbols4", kStage, {"zoom7"});
    place.at("dmc", "g16.door1", kStage, {"zoom8"});
    place.at("swi", "g16.switch", kStage, {"zoom11"});
    place.at("grid", "g16.grid", kStage, {"zoom12"});
    place.at("bmc", "g16.sheetBoard", kStage, {"zoom15"});
    place.at("bmc", "g16.objectBox", kStage, {"zoom19"});
    place.at("kmc", "g16.door2", kStage, {"zoom20"});
    place.at("smc", "g16.symbols3", kStage, {"zoom24"});
    place.at("dmc", "g16.drawer", kStage, {"zoom26"});
    place.at("lock7", "g16.pressLock", kStage, {"zoom27"});
    place.at("gmc", "g16.exit", kStage, {"zoom29"});
    place.at(pt(18), pictureSymbol(18), {20, 110, 70, 60}, {"zoom29"});
    place.at(pt(19), pictureSymbol(19), {20, 180, 70, 60}, {"zoom29"});

    // Inner windows.
    place.at("scroll1", "g16.scroll1", kStage, {"iner1"});
    place.at("keystand", "g16.keystand", kStage, {"iner3"});
    place.at("scroll2", "g16.scroll2", kStage, {"iner5"});
    place.at("mmc", "g16.medicine", kStage, {"iner6"});
    return l;
}

std::vector<framework::AddressedPath> addressed() {
    // The first part of each path is the instance name that viewLayout() gives the switch in
    // zoom11.
    return {
        {"zoom11", "swi.swi1"},
        {"zoom11", "swi.swi2"},
    };
}

}  // namespace game16
