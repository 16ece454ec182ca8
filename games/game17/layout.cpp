// Game 17's layout, within the play regions of framework/screen.hpp.
#include <string>

#include "framework/screen.hpp"
#include "games/game17/game17.hpp"

namespace game17 {

namespace {

using framework::LayoutClip;
using platform::Rect;

using framework::screen::Grid;
using framework::screen::Placer;

// Room grid of zoom hotspots: six columns, four rows; below it the row of links to the other
// rooms (every room leads to all seven others).
constexpr Grid kRooms{{15, 88, 105, 68}, 113, 76, 6};
constexpr Grid kLinks{{30, 396, 80, 36}, 92, 0, 7};
// The main clip of a close-up, a pickup, a clue text.
constexpr Rect kStage{100, 90, 500, 310};
constexpr Rect kPickup{300, 200, 100, 70};
constexpr Rect kClue{250, 200, 220, 40};

// Zoom views shown from each room; the rest are reached from inside other views.
const std::pair<const char*, std::vector<int>> kRoomZooms[] = {
    {"main1", {1, 2, 3, 4, 5, 7, 15, 18, 25, 26}},
    {"main2", {8, 9, 10, 11, 13, 22, 24}},
    {"main3", {6, 14, 16, 17, 19, 20, 21, 27, 28, 29, 30, 31, 32, 33, 34, 42}},
    {"main4", {45, 46, 47}},
    {"main5", {}},
    {"main6", {35, 37, 38, 40}},
    {"main7", {39, 41}},
    {"main8", {43}},
};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    Placer place(l, "g17.hotspot", "g17.link");
    auto at = [&](const char* name, const char* symbol, Rect r, const char* view) {
        place.at(name, symbol, r, {view});
    };
    for (const auto& [room, zooms] : kRoomZooms) {
        for (size_t i = 0; i < zooms.size(); ++i)
            place.hotspot("zoom" + std::to_string(zooms[i]), kRooms.cell(static_cast<int>(i)), room);
        int next = 0;
        for (int k = 1; k <= 8; ++k) {
            const std::string to = "main" + std::to_string(k);
            if (to != room) place.link(to, kLinks.cell(next++), room);
        }
    }
    at("zoom36", "g17.hotspot", kRooms.cell(2, 1), "zoom47");
    at("zoom44", "g17.hotspot", kRooms.cell(2, 1), "zoom43");
    at("twin", "g17.cutTwin", kRooms.cell(4, 2), "main1");

    // Close-ups of the first room.
    at("hacksaw", "g17.hacksaw", kPickup, "zoom1");
    at("box", "g17.orangeBox", kStage, "zoom2");
    at("box", "g17.redBox", kStage, "zoom3");
    at("hanim", "g17.firstCut", kStage, "zoom4");
    at("box", "g17.violetBox", kStage, "zoom5");
    at("box", "g17.gauzeBox", kStage, "zoom7");
    at("bucket", "g17.bucket", kPickup, "zoom18");

    // Close-ups of the second room.
    at("danim", "g17.diamondFrame", kStage, "zoom8");
    at("kanim", "g17.keyBox", kStage, "zoom9");
    at("clue", "g17.text.counters", kClue, "zoom10");
    at("lock", "g17.counterLock", kStage, "zoom11");
    at("zoom12", "g17.lockWay", {20, 330, 70, 70}, "zoom11");
    at("paper", "g17.cluePaper", kStage, "zoom12");
    at("cut", "g17.cutClick", kStage, "zoom13");

    // Close-ups of the third room.
    at("hanim", "g17.secondCut", kStage, "zoom14");
    at("box", "g17.elevenDials", kStage, "zoom16");
    at("nanim", "g17.netHeat", kStage, "zoom17");
    at("lever", "g17.lampClick", kStage, "zoom19");
    at("lanim", "g17.apparatusHolder", kStage, "zoom20");
    at("box", "g17.fourDials", kStage, "zoom21");
    at("magnifier", "g17.magnifier", kPickup, "zoom27");

    at("slide", "g17.sliding", kStage, "zoom35");
    // The sliding puzzle's clue on the first clue paper, and beside the puzzle once the paper
    // has been found (the second saw cut takes the paper away).
    at("clue", "g17.cellsCopy", {20, 320, 70, 85}, "zoom35");
    const int rows = static_cast<int>(slidingPuzzle().answer.size()) / kCellsRow;
    for (int k = 1; k <= rows; ++k) {
        const std::string name = k == 1 ? "clue" : "clue" + std::to_string(k);
        l.push_back({name, cellsClue(k), {kClue.x, kClue.y + 45.0 * (k - 1), kClue.w, kClue.h}, {"iner1"}});
    }

    // Inner windows.
    at("box", "g17.matchBox", kStage, "iner2");
    at("manim", "g17.magnifierGauze", kStage, "iner3");
    at("clue", "g17.text.lamp", kClue, "iner4");
    at("fanim", "g17.lampLight", kStage, "iner5");
    return l;
}

framework::FurnitureDef furniture() { return {}; }

std::vector<framework::AddressedPath> addressed() {
    return {
        {"zoom20", "lanim.exit"}, {"zoom11", "zoom12"}, {"zoom35", "slide.i10"},
        {"zoom35", "slide.mc1"},  {"main1", "twin"},
    };
}

}  // namespace game17
