// Game 15's layout. The drawing area is 800 x 480; the inventory column takes x >= 700 and the
// play furniture the band above y = 80, so every view's clips lie in x 0..700, y 80..440.
#include <string>

#include "games/game15/game15.hpp"

namespace game15 {

namespace {

using framework::LayoutClip;
using platform::Rect;

// Room grid: five columns, four rows.
Rect cell(int col, int row) { return {15.0 + col * 137, 88.0 + row * 88, 120, 76}; }
// Two cells wide.
Rect wide(int col, int row) { return {15.0 + col * 137, 88.0 + row * 88, 257, 76}; }
// The main clip of a close-up, the board of a bench, a pickup and its neighbours.
const Rect kStage{100, 90, 500, 310};
const Rect kBench{60, 90, 560, 330};
const Rect kPickup{300, 200, 100, 70};
const Rect kPickupLeft{120, 200, 100, 70};
const Rect kPickupRight{480, 200, 100, 70};
const Rect kSide{20, 330, 120, 90};
const Rect kClue{250, 200, 220, 40};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    auto at = [&](const char* name, const char* symbol, Rect r, const char* view) {
        l.push_back({name, symbol, r, {view}});
    };
    auto hotspot = [&](const std::string& name, Rect r, const char* view) {
        l.push_back({name, "g15.hotspot", r, {view}});
    };
    auto link = [&](const std::string& name, Rect r, const char* view) {
        l.push_back({name, "g15.link", r, {view}});
    };
    auto zoomRow = [&](const char* view, std::vector<int> zooms, int row) {
        for (size_t c = 0; c < zooms.size(); ++c)
            hotspot("zoom" + std::to_string(zooms[c]), cell(static_cast<int>(c), row), view);
    };

    // "main1": the near bank. The cut way and the water to the launch stand among the hotspots.
    zoomRow("main1", {1, 2, 3}, 0);
    at("zoom4", "g15.cutWay", cell(3, 0), "main1");
    hotspot("zoom5", cell(4, 0), "main1");
    zoomRow("main1", {6, 7, 8, 9, 10}, 1);
    zoomRow("main1", {11, 12, 13, 14, 15}, 2);
    zoomRow("main1", {20, 25}, 3);
    at("boatway", "g15.crossing", wide(2, 3), "main1");
    at("bird", "g15.vd", cell(4, 3), "main1");

    // "main2", behind the door: the torch place and its hole.
    at("tanim", "g15.torch", wide(0, 0), "main2");
    at("hole", "g15.hole", cell(2, 0), "main2");
    zoomRow("main2", {16, 17, 18, 19, 21}, 1);
    zoomRow("main2", {22, 23, 24}, 2);
    link("main1", cell(0, 3), "main2");

    // "main3": the far bank, where the boat lands and the vehicle stands.
    zoomRow("main3", {27, 28, 29, 30, 31}, 0);
    zoomRow("main3", {32, 33, 34, 42}, 1);
    // The vehicle's frame 1 frees input: it comes before the arrival, which then holds the lock.
    at("vehicle", "g15.vehicle", wide(0, 2), "main3");
    at("arrival", "g15.arrival", cell(4, 1), "main3");
    link("main4", cell(2, 2), "main3");
    link("main5", cell(3, 2), "main3");
    link("main6", cell(4, 2), "main3");
    link("main7", cell(0, 3), "main3");
    link("main8", cell(1, 3), "main3");
    link("main1", cell(2, 3), "main3");

    // Rooms of the far bank, each back to "main3".
    zoomRow("main4", {45, 46, 47}, 0);
    at("bird", "g15.vd", cell(4, 0), "main4");
    zoomRow("main6", {35, 37, 38, 40}, 0);
    zoomRow("main7", {39, 41}, 0);
    zoomRow("main8", {43}, 0);
    for (const char* room : {"main4", "main5", "main6", "main7", "main8"}) link("main3", cell(0, 3), room);
    hotspot("zoom36", cell(2, 1), "zoom47");
    hotspot("zoom44", cell(2, 1), "zoom43");

    // Close-ups of the near bank.
    at("grasscutter", "g15.grasscutter", kPickup, "zoom1");
    at("canim", "g15.grass", kStage, "zoom2");
    at("kanim", "g15.knifeCut", kStage, "zoom3");
    at("woods", "g15.woodsTwin", kStage, "zoom4");
    at("jug", "g15.jug", kPickup, "zoom5");
    at("janim", "g15.milking", kStage, "zoom6");
    at("bowl", "g15.bowl", kPickup, "zoom7");
    at("banim", "g15.bowlTarget", kStage, "zoom8");
    at("kanim", "g15.door", kStage, "zoom9");
    at("ladder", "g15.ladder", kPickup, "zoom10");
    at("plate", "g15.plate", kPickup, "zoom11");
    at("woodbowl", "g15.woodbowl", kPickup, "zoom12");
    at("redwood2", "g15.redwood2", kPickup, "zoom13");
    at("lanim", "g15.ladderTarget", kStage, "zoom14");
    at("redwood1", "g15.redwood1", kPickupLeft, "zoom15");
    at("machine", "g15.machine", kPickupRight, "zoom15");
    at("rope2", "g15.rope2", kPickup, "zoom20");
    at("firewood", "g15.firewood", kPickup, "zoom25");
    at("banim", "g15.launch", kStage, "zoom26");

    // Close-ups behind the door.
    at("clue", "g15.clue", kStage, "zoom16");
    at("jump", "g15.jump", kStage, "zoom17");
    at("glow", "g15.torchTwin3", {20, 410, 100, 28}, "zoom17");
    at("box", "g15.paddleBox", kStage, "zoom18");
    at("flame", "g15.torchTwin1", {620, 100, 70, 200}, "zoom18");
    at("pipe", "g15.pipe", kPickupLeft, "zoom19");
    at("paddlewood", "g15.paddlewood", kPickupRight, "zoom19");
    at("smoke", "g15.torchTwin2", kSide, "zoom19");
    at("clue", "g15.text.nails", kClue, "zoom21");
    at("box", "g15.nailsBox", kStage, "zoom22");
    at("clue", "g15.text.rope", kClue, "zoom23");
    at("jumpTwin", "g15.jumpTwin", kSide, "zoom23");
    at("box", "g15.ropeBox", kStage, "zoom24");

    // Close-ups of the far bank.
    at("tyreTwin", "g15.tyreTwin", kStage, "zoom27");
    at("tanim", "g15.wheel", kStage, "zoom28");
    at("tyre", "g15.tyreClip", kStage, "zoom29");
    at("banim", "g15.bottleTarget", kStage, "zoom30");
    at("fanim", "g15.fuelCap", kStage, "zoom31");
    at("keyTwin", "g15.ignitionTwin", kStage, "zoom32");
    at("kanim", "g15.ignition", kStage, "zoom33");
    at("spanner", "g15.spanner", kPickup, "zoom34");
    at("grid", "g15.grid", kStage, "zoom35");
    at("clue", "g15.text.grid", {150, 200, 400, 40}, "zoom36");
    at("bottle", "g15.bottle", kPickup, "zoom42");

    // Inner windows: the benches.
    at("manim", "g15.powderBench", kBench, "iner1");
    at("wanim", "g15.torchBench", kBench, "iner2");
    at("panim", "g15.paddleBench", kBench, "iner3");
    at("banim", "g15.boatBench", kBench, "iner4");
    return l;
}

framework::FurnitureDef furniture() {
    framework::FurnitureDef f;
    f.links.push_back({"moreGames", false, "more_games.1", {20, 420, 140, 36}, {"start"}});
    return f;
}

std::vector<framework::AddressedPath> addressed() {
    return {
        {"main1", "zoom4"},      {"main1", "boatway"},   {"zoom2", "canim.mc"},  {"zoom3", "kanim.mc"},
        {"zoom4", "woods.mc"},   {"zoom6", "janim.mc"},  {"zoom8", "banim.mc"},  {"zoom9", "kanim.main2"},
        {"main2", "hole"},       {"main2", "tanim.hit"}, {"zoom16", "clue"},     {"zoom17", "jump"},
        {"zoom18", "box.n4"},    {"zoom18", "box.mc"},   {"zoom22", "box.n3"},   {"zoom22", "box.mc"},
        {"zoom22", "box.mc1"},   {"zoom24", "box.n4"},   {"zoom24", "box.mc"},   {"zoom35", "grid.n25"},
        {"zoom35", "grid.mc"},   {"zoom26", "banim"},    {"main3", "arrival"},   {"main3", "vehicle"},
        {"zoom28", "tanim.hit"}, {"zoom29", "tyre.mc"},  {"zoom30", "banim.mc"}, {"zoom31", "fanim"},
        {"zoom33", "kanim"},     {"iner1", "manim.mc"},  {"iner2", "wanim.mc"},  {"iner3", "panim.mc"},
        {"iner4", "banim.w1"},   {"iner4", "banim.w2"},  {"iner4", "banim.mc"},
    };
}

}  // namespace game15
