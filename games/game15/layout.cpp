// Game 15's layout, within the play regions of framework/screen.hpp. Room links stand at the
// left edge; the far bank's hub keeps the doors to its five rooms in its grid.
#include <string>

#include "framework/screen.hpp"
#include "games/game15/game15.hpp"

namespace game15 {

namespace {

using framework::LayoutClip;
using framework::screen::Grid;
using framework::screen::kLinkLeft;
using platform::Rect;

// Room grid: five columns, four rows, between the edge links.
constexpr Grid kGrid{{70, 88, 104, 76}, 114, 88, 5};
Rect cell(int col, int row) { return kGrid.cell(col, row); }
// Two cells wide.
Rect wide(int col, int row) {
    Rect r = kGrid.cell(col, row);
    r.w += kGrid.stepX;
    return r;
}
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
    framework::screen::Placer place(l, "g15.hotspot", "g15.link");
    // "main1": the near bank. The cut way and the water to the launch stand among the hotspots.
    place.grid("main1", {"zoom1", "zoom2", "zoom3"}, kGrid);
    place.at("zoom4", "g15.cutWay", cell(3, 0), {"main1"});
    place.hotspot("zoom5", cell(4, 0), "main1");
    place.grid("main1", {"zoom6", "zoom7", "zoom8", "zoom9", "zoom10"}, kGrid, 5);
    place.grid("main1", {"zoom11", "zoom12", "zoom13", "zoom14", "zoom15"}, kGrid, 10);
    place.grid("main1", {"zoom20", "zoom25"}, kGrid, 15);
    place.at("boatway", "g15.crossing", wide(2, 3), {"main1"});
    place.at("bird", "g15.vd", cell(4, 3), {"main1"});

    // "main2", behind the door: the torch place and its hole.
    place.at("tanim", "g15.torch", wide(0, 0), {"main2"});
    place.at("hole", "g15.hole", cell(2, 0), {"main2"});
    place.grid("main2", {"zoom16", "zoom17", "zoom18", "zoom19", "zoom21"}, kGrid, 5);
    place.grid("main2", {"zoom22", "zoom23", "zoom24"}, kGrid, 10);
    place.link("main1", kLinkLeft, "main2");

    // "main3": the far bank, where the boat lands and the vehicle stands.
    place.grid("main3", {"zoom27", "zoom28", "zoom29", "zoom30", "zoom31"}, kGrid);
    place.grid("main3", {"zoom32", "zoom33", "zoom34", "zoom42"}, kGrid, 5);
    // The vehicle's frame 1 frees input: it comes before the arrival, which then holds the lock.
    place.at("vehicle", "g15.vehicle", wide(0, 2), {"main3"});
    place.at("arrival", "g15.arrival", cell(4, 1), {"main3"});
    place.link("main4", cell(2, 2), "main3");
    place.link("main5", cell(3, 2), "main3");
    place.link("main6", cell(4, 2), "main3");
    place.link("main7", cell(0, 3), "main3");
    place.link("main8", cell(1, 3), "main3");
    place.link("main1", kLinkLeft, "main3");

    // Rooms of the far bank, each back to "main3".
    place.grid("main4", {"zoom45", "zoom46", "zoom47"}, kGrid);
    place.at("bird", "g15.vd", cell(4, 0), {"main4"});
    place.grid("main6", {"zoom35", "zoom37", "zoom38", "zoom40"}, kGrid);
    place.grid("main7", {"zoom39", "zoom41"}, kGrid);
    place.grid("main8", {"zoom43"}, kGrid);
    for (const char* room : {"main4", "main5", "main6", "main7", "main8"})
        place.link("main3", kLinkLeft, room);
    place.hotspot("zoom36", cell(2, 1), "zoom47");
    place.hotspot("zoom44", cell(2, 1), "zoom43");

    // Close-ups of the near bank.
    place.at("grasscutter", "g15.grasscutter", kPickup, {"zoom1"});
    place.at("canim", "g15.grass", kStage, {"zoom2"});
    place.at("kanim", "g15.knifeCut", kStage, {"zoom3"});
    place.at("woods", "g15.woodsTwin", kStage, {"zoom4"});
    place.at("jug", "g15.jug", kPickup, {"zoom5"});
    place.at("janim", "g15.milking", kStage, {"zoom6"});
    place.at("bowl", "g15.bowl", kPickup, {"zoom7"});
    place.at("banim", "g15.bowlTarget", kStage, {"zoom8"});
    place.at("kanim", "g15.door", kStage, {"zoom9"});
    place.at("ladder", "g15.ladder", kPickup, {"zoom10"});
    place.at("plate", "g15.plate", kPickup, {"zoom11"});
    place.at("woodbowl", "g15.woodbowl", kPickup, {"zoom12"});
    place.at("redwood2", "g15.redwood2", kPickup, {"zoom13"});
    place.at("lanim", "g15.ladderTarget", kStage, {"zoom14"});
    place.at("redwood1", "g15.redwood1", kPickupLeft, {"zoom15"});
    place.at("machine", "g15.machine", kPickupRight, {"zoom15"});
    place.at("rope2", "g15.rope2", kPickup, {"zoom20"});
    place.at("firewood", "g15.firewood", kPickup, {"zoom25"});
    place.at("banim", "g15.launch", kStage, {"zoom26"});

    // Close-ups behind the door.
    place.at("clue", "g15.clue", kStage, {"zoom16"});
    place.at("jump", "g15.jump", kStage, {"zoom17"});
    place.at("glow", "g15.torchTwin3", {20, 410, 100, 28}, {"zoom17"});
    place.at("box", "g15.paddleBox", kStage, {"zoom18"});
    place.at("flame", "g15.torchTwin1", {620, 100, 70, 200}, {"zoom18"});
    place.at("pipe", "g15.pipe", kPickupLeft, {"zoom19"});
    place.at("paddlewood", "g15.paddlewood", kPickupRight, {"zoom19"});
    place.at("smoke", "g15.torchTwin2", kSide, {"zoom19"});
    place.at("clue", "g15.text.nails", kClue, {"zoom21"});
    place.at("box", "g15.nailsBox", kStage, {"zoom22"});
    place.at("clue", "g15.text.rope", kClue, {"zoom23"});
    place.at("jumpTwin", "g15.jumpTwin", kSide, {"zoom23"});
    place.at("box", "g15.ropeBox", kStage, {"zoom24"});

    // Close-ups of the far bank.
    place.at("tyreTwin", "g15.tyreTwin", kStage, {"zoom27"});
    place.at("tanim", "g15.wheel", kStage, {"zoom28"});
    place.at("tyre", "g15.tyreClip", kStage, {"zoom29"});
    place.at("banim", "g15.bottleTarget", kStage, {"zoom30"});
    place.at("fanim", "g15.fuelCap", kStage, {"zoom31"});
    place.at("keyTwin", "g15.ignitionTwin", kStage, {"zoom32"});
    place.at("kanim", "g15.ignition", kStage, {"zoom33"});
    place.at("spanner", "g15.spanner", kPickup, {"zoom34"});
    place.at("grid", "g15.grid", kStage, {"zoom35"});
    for (size_t k = 0; k < kGridRowsTested; ++k) {
        const std::string name = k ? "clue" + std::to_string(k + 1) : "clue";
        l.push_back(
            {name, "g15.text.grid" + std::to_string(k + 1), {250, 150.0 + 50 * k, 220, 40}, {"zoom36"}});
    }
    // Under the tested rows the board is blank.
    l.push_back({"blank", "g15.picture", {250, 150.0 + 50 * kGridRowsTested, 220, 40}, {"zoom36"}});
    place.at("bottle", "g15.bottle", kPickup, {"zoom42"});

    // Inner windows: the benches.
    place.at("manim", "g15.powderBench", kBench, {"iner1"});
    place.at("wanim", "g15.torchBench", kBench, {"iner2"});
    place.at("panim", "g15.paddleBench", kBench, {"iner3"});
    place.at("banim", "g15.boatBench", kBench, {"iner4"});
    return l;
}

framework::FurnitureDef furniture() {
    framework::FurnitureDef f;
    f.links.push_back({"moreGames", false, "more_games.1", {20, 420, 140, 36}, {"start"}});
    return f;
}

std::vector<framework::AddressedPath> addressed() {
    return {
        {"main1", "zoom4"},   {"main1", "boatway"}, {"zoom16", "clue"},  {"zoom17", "jump"},
        {"main3", "arrival"}, {"main3", "vehicle"}, {"zoom36", "blank"},
    };
}

}  // namespace game15
