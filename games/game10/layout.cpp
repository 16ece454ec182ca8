// Game 10's view layout, within the play regions of framework/screen.hpp.
#include <tuple>

#include "framework/screen.hpp"
#include "games/game10/game10.hpp"

namespace game10 {

namespace {

using framework::LayoutClip;
using framework::screen::Grid;
using framework::screen::kLinkLeft;
using framework::screen::kLinkRight;
using framework::screen::kStage;
using platform::Rect;

// Room views: six cells a row between the edge links.
constexpr Grid kRooms{{74, 90, 86, 76}, 94, 86, 6};
// Close-ups: two clips side by side, or a small pickup clip.
constexpr Rect kLeft{20, 110, 320, 300};
// Begins 20 units past the right edge of kLeft (20 + 320 = 340), so two clips stand side by side
// without overlap; zoom30 uses the pair for BAnim and mouth.
constexpr Rect kRight{360, 110, 320, 300};
// Its middle lies at x = 350, halfway between the middles of the two places below, 170 and 530.
constexpr Rect kPickup{300, 200, 100, 80};
// Used with kPickupRight in zoom12 and zoom17, the close-ups that offer two pickups at once; in
// the single place kPickup one would cover the other.
constexpr Rect kPickupLeft{120, 200, 100, 80};
constexpr Rect kPickupRight{480, 200, 100, 80};
constexpr Rect kInstructions{100, 120, 600, 260};

}  // namespace

// Every step writes through `place` into `l`: room clips first, then the fixed links and boxes,
// then the close-ups, and last the dial puzzles. The instance names given here are the ones
// drops() and presentation() address, so a rename has to be made there as well.
std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    framework::screen::Placer place(l, "g10.hotspot", "g10.hotspot");
    // A room's clips, one grid cell each, in order: hotspots by name, the rest by symbol.
    const std::pair<const char*, std::vector<std::pair<const char*, std::string>>> rooms[] = {
        {"main1",
         {{"zoom1", ""},
          {"zoom2", ""},
          {"zoom3", ""},
          {"zoom4", ""},
          {"zoom5", ""},
          {"zoom6", ""},
          {"zoom12", ""},
          {"zoom13", ""},
          {"zoom17", ""},
          {"dor2", "g10.dor2Twin"},
          {"dor3", "g10.dor3Twin"},
          {"dor4", "g10.dor4Long"},
          {"LAnim", "g10.ladderTwin"},
          {"prop1", "g10.prop1"},
          {"prop2", "g10.prop2"},
          {"prop5", "g10.prop5"},
          {"prop12", "g10.prop12"},
          {"prop13", "g10.prop13"}}},
        {"main2",
         {{"zoom7", ""},
          {"zoom8", ""},
          {"zoom9", ""},
          {"zoom10", ""},
          {"zoom11", ""},
          {"zoom24", ""},
          {"zoom30", ""},
          {"BAnim", "g10.smokeTwin"},
          {"dor5", "g10.dor5Twin"},
          {"prop8", "g10.prop8"},
          {"prop14", "g10.prop14"},
          {"prop15", "g10.prop15"},
          {"prop17", "g10.prop17"},
          {"prop18", "g10.prop18"},
          {"prop27", "g10.prop27"}}},
        {"main3",
         {{"zoom14", ""},
          {"zoom15", ""},
          {"zoom16", ""},
          {"lock", "g10.main4LockTwin"},
          {"prop16", "g10.prop16"}}},
        {"main4",
         {{"zoom18", ""},
          {"zoom19", ""},
          {"zoom20", ""},
          {"zoom21", ""},
          {"zoom23", ""},
          {"zoom25", ""},
          {"zoom27", ""},
          {"zoom28", ""},
          {"zoom29", ""},
          {"dor11", "g10.dor11Twin"},
          {"fruit", "g10.fruitRevealTwin"},
          {"clue", "g10.clueRevealTwin"},
          {"prop21", "g10.prop21"}}},
    };
    // A clip's position in its list decides its cell, so an entry inserted in the middle moves all
    // those behind it, while one added at the end leaves the rest where they are.
    for (const auto& [view, clips] : rooms)
        for (size_t i = 0; i < clips.size(); ++i) {
            const auto& [name, symbol] = clips[i];
            // Cells count from 0 in rows of six: zoom13 has index 7 in main1 and lands in the
            // second cell of the second row. The 18 clips of main1 fill three rows exactly.
            const Rect r = kRooms.cell(static_cast<int>(i));
            if (symbol.empty())
                place.hotspot(name, r, view);
            else
                place.at(name, symbol, r, {view});
        }
    // Each call names the target, the edge and then the view that holds the link. Only main1,
    // main2 and main3 take part: the way up to main3 is the `bmain3` part of the ladder clip, and
    // main4 gets its way back from views().
    place.link("main2", kLinkRight, "main1");
    place.link("main1", kLinkLeft, "main2");
    place.link("main1", kLinkLeft, "main3");
    place.at("ins_txtbox", "g10.pages", kInstructions, {"inst"});
    place.at("overlay", "g10.overlay", {20, 400, 670, 30}, {"main1"});

    // An instance name is unique only within its view: "stones" stands in both zoom12 and zoom17
    // with different symbols, and LAnim in zoom13 and iner5. View and name must therefore be read
    // together, as the drop rules do.
    const std::tuple<const char*, const char*, Rect, const char*> closeUps[] = {
        // Room 1's.
        {"skull", "g10.pick1", kPickup, "zoom1"},
        {"stone", "g10.pick2", kPickup, "zoom2"},
        {"dor2", "g10.dor2", kStage, "zoom3"},
        {"bowl", "g10.pick5", kPickup, "zoom4"},
        {"dor3", "g10.dor3", kStage, "zoom5"},
        {"dor4", "g10.dor4", kStage, "zoom6"},
        {"stones", "g10.pick11", kPickupLeft, "zoom12"},
        {"sticks", "g10.pick13", kPickupRight, "zoom12"},
        {"LAnim", "g10.ladder", kStage, "zoom13"},
        {"stones", "g10.pick12", kPickupLeft, "zoom17"},
        {"stones2", "g10.pick11b", kPickupRight, "zoom17"},
        // Room 2's.
        {"coconut", "g10.pick8", kPickup, "zoom7"},
        {"dor5", "g10.dor5", kStage, "zoom8"},
        {"sticks", "g10.pick14", kPickup, "zoom9"},
        {"hook", "g10.pick15", kPickup, "zoom10"},
        {"firestick", "g10.pick17", kPickup, "zoom11"},
        {"ironbox", "g10.pick18", kPickup, "zoom24"},
        {"BAnim", "g10.smokeBomb", kLeft, "zoom30"},
        {"mouth", "g10.mouth", kRight, "zoom30"},
        {"plate", "g10.pick27", kPickup, "zoom31"},
        {"final", "g10.finalScene", kStage, "zoom32"},
        // Room 3's.
        {"cloth", "g10.pick16", kPickup, "zoom14"},
        {"dor6", "g10.dor6", kStage, "zoom15"},
        // Room 4's.
        {"dor8", "g10.burner", kStage, "zoom18"},
        {"stone", "g10.pick21", kPickup, "zoom19"},
        {"dor11", "g10.dor11", kStage, "zoom20"},
        {"fruit", "g10.fruitReveal", kStage, "zoom22"},
        {"pinkAnim", "g10.bottleBoard", kStage, "zoom25"},
        {"clue", "g10.clueReveal", kStage, "zoom26"},
        {"lock", "g10.bottleLockTwin", kStage, "zoom28"},
        // Inner windows.
        {"dor1", "g10.dor1", kStage, "iner1"},
        {"dor7", "g10.firePlace", kStage, "iner4"},
        {"LAnim", "g10.ladderMaking", kStage, "iner5"},
        {"dor10", "g10.ironBox", kStage, "iner6"},
        {"lid", "g10.ironBoxLid", kStage, "iner7"},
        {"BAnim", "g10.bottleBreak", kStage, "iner9"},
    };
    for (const auto& [name, symbol, r, view] : closeUps) place.at(name, symbol, r, {view});
    // The puzzles bring their own view and instance, so their places are kept with their rows.
    // PAnim in zoom29, which a drop rule targets, has no entry in the table above and has to come
    // from here.
    for (const auto& d : dialPuzzles()) place.at(d.instance, d.symbol, kStage, {d.view});
    return l;
}

// The first part of a path is an instance that viewLayout() places in that view, the rest a child
// inside it: "dor7.burn" is the child `burn` of the fire place in iner4.
std::vector<framework::AddressedPath> addressed() {
    return {
        {"inst", "ins_txtbox"}, {"zoom16", "lock.mc"}, {"iner4", "dor7.burn"},
        {"iner9", "BAnim.b1"},  {"iner9", "BAnim.b4"},
    };
}

}  // namespace game10
