// Game 10's view layout. The drawing area is 800 x 480; the inventory column takes x >= 700, the
// play furniture the band above y = 80 and the back button below y = 440, so every view's clips
// lie in x 20..690, y 90..435.
#include "games/game10/game10.hpp"

namespace game10 {

namespace {

using framework::LayoutClip;
using platform::Rect;

// Room views: a grid of six columns and four rows.
Rect cell(int k) { return {20.0 + (k % 6) * 112, 90.0 + (k / 6) * 86, 100, 76}; }
// Close-ups: the main clip, or two clips side by side, or a small pickup clip.
const Rect kStage{100, 100, 500, 300};
const Rect kLeft{20, 110, 320, 300};
const Rect kRight{360, 110, 320, 300};
const Rect kPickup{300, 200, 100, 80};
const Rect kPickupLeft{120, 200, 100, 80};
const Rect kPickupRight{480, 200, 100, 80};
const Rect kInstructions{100, 120, 600, 260};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    auto at = [&](const char* name, const std::string& symbol, Rect r, const char* view) {
        l.push_back({name, symbol, r, {view}});
    };
    // A room's hotspots, links, twins and props, one grid cell each, in order.
    auto room = [&](const char* view, std::vector<std::pair<const char*, std::string>> clips) {
        for (size_t i = 0; i < clips.size(); ++i)
            at(clips[i].first, clips[i].second, cell(static_cast<int>(i)), view);
    };
    const std::string hs = "g10.hotspot";
    at("ins_txtbox", "g10.pages", kInstructions, "inst");

    room("main1", {{"zoom1", hs},
                   {"zoom2", hs},
                   {"zoom3", hs},
                   {"zoom4", hs},
                   {"zoom5", hs},
                   {"zoom6", hs},
                   {"zoom12", hs},
                   {"zoom13", hs},
                   {"zoom17", hs},
                   {"main2", hs},
                   {"dor2", "g10.dor2Twin"},
                   {"dor3", "g10.dor3Twin"},
                   {"dor4", "g10.dor4Long"},
                   {"LAnim", "g10.ladderTwin"},
                   {"prop1", "g10.prop1"},
                   {"prop2", "g10.prop2"},
                   {"prop5", "g10.prop5"},
                   {"prop12", "g10.prop12"},
                   {"prop13", "g10.prop13"}});
    at("overlay", "g10.overlay", {20, 400, 670, 30}, "main1");
    room("main2", {{"zoom7", hs},
                   {"zoom8", hs},
                   {"zoom9", hs},
                   {"zoom10", hs},
                   {"zoom11", hs},
                   {"zoom24", hs},
                   {"zoom30", hs},
                   {"main1", hs},
                   {"BAnim", "g10.smokeTwin"},
                   {"dor5", "g10.dor5Twin"},
                   {"prop8", "g10.prop8"},
                   {"prop14", "g10.prop14"},
                   {"prop15", "g10.prop15"},
                   {"prop17", "g10.prop17"},
                   {"prop18", "g10.prop18"},
                   {"prop27", "g10.prop27"}});
    room("main3", {{"zoom14", hs},
                   {"zoom15", hs},
                   {"zoom16", hs},
                   {"main1", hs},
                   {"lock", "g10.main4LockTwin"},
                   {"prop16", "g10.prop16"}});
    room("main4", {{"zoom18", hs},
                   {"zoom19", hs},
                   {"zoom20", hs},
                   {"zoom21", hs},
                   {"zoom23", hs},
                   {"zoom25", hs},
                   {"zoom27", hs},
                   {"zoom28", hs},
                   {"zoom29", hs},
                   {"dor11", "g10.dor11Twin"},
                   {"fruit", "g10.fruitRevealTwin"},
                   {"clue", "g10.clueRevealTwin"},
                   {"prop21", "g10.prop21"}});

    // Room 1's close-ups.
    at("skull", "g10.pick1", kPickup, "zoom1");
    at("stone", "g10.pick2", kPickup, "zoom2");
    at("dor2", "g10.dor2", kStage, "zoom3");
    at("bowl", "g10.pick5", kPickup, "zoom4");
    at("dor3", "g10.dor3", kStage, "zoom5");
    at("dor4", "g10.dor4", kStage, "zoom6");
    at("stones", "g10.pick11", kPickupLeft, "zoom12");
    at("sticks", "g10.pick13", kPickupRight, "zoom12");
    at("LAnim", "g10.ladder", kStage, "zoom13");
    at("stones", "g10.pick12", kPickupLeft, "zoom17");
    at("stones2", "g10.pick11b", kPickupRight, "zoom17");
    // Room 2's.
    at("coconut", "g10.pick8", kPickup, "zoom7");
    at("dor5", "g10.dor5", kStage, "zoom8");
    at("sticks", "g10.pick14", kPickup, "zoom9");
    at("hook", "g10.pick15", kPickup, "zoom10");
    at("firestick", "g10.pick17", kPickup, "zoom11");
    at("ironbox", "g10.pick18", kPickup, "zoom24");
    at("BAnim", "g10.smokeBomb", kLeft, "zoom30");
    at("mouth", "g10.mouth", kRight, "zoom30");
    at("plate", "g10.pick27", kPickup, "zoom31");
    at("final", "g10.finalScene", kStage, "zoom32");
    // Room 3's.
    at("cloth", "g10.pick16", kPickup, "zoom14");
    at("dor6", "g10.dor6", kStage, "zoom15");
    // Room 4's.
    at("dor8", "g10.burner", kStage, "zoom18");
    at("stone", "g10.pick21", kPickup, "zoom19");
    at("dor11", "g10.dor11", kStage, "zoom20");
    at("fruit", "g10.fruitReveal", kStage, "zoom22");
    at("pinkAnim", "g10.bottleBoard", kStage, "zoom25");
    at("clue", "g10.clueReveal", kStage, "zoom26");
    at("lock", "g10.bottleLockTwin", kStage, "zoom28");
    for (const auto& d : dialPuzzles()) at(d.instance, d.symbol, kStage, d.view);

    // Inner windows.
    at("dor1", "g10.dor1", kStage, "iner1");
    at("dor7", "g10.firePlace", kStage, "iner4");
    at("LAnim", "g10.ladderMaking", kStage, "iner5");
    at("dor10", "g10.ironBox", kStage, "iner6");
    at("lid", "g10.ironBoxLid", kStage, "iner7");
    at("BAnim", "g10.bottleBreak", kStage, "iner9");
    return l;
}

std::vector<framework::AddressedPath> addressed() {
    std::vector<framework::AddressedPath> a = {
        {"inst", "ins_txtbox"},     {"zoom13", "LAnim.bmain3"},
        {"main2", "BAnim.zoom32"},  {"zoom30", "mouth.mc"},
        {"zoom30", "mouth.zoom31"}, {"zoom16", "lock.mc"},
        {"iner4", "dor7.burn"},     {"zoom18", "dor8.mc"},
        {"zoom18", "dor8.fc"},      {"zoom18", "dor8.pt1"},
        {"iner6", "dor10.mc"},      {"iner6", "dor10.mc1"},
        {"iner6", "dor10.pt1"},     {"iner7", "lid.mc"},
        {"iner7", "lid.mc1"},       {"iner5", "LAnim.oc"},
        {"iner9", "BAnim.b1"},      {"iner9", "BAnim.b4"},
        {"zoom29", "PAnim.oc"},     {"iner3", "Wooden_Box_01copy.pt1"},
        {"zoom23", "lock.pt1"},     {"zoom6", "dor4.pt1"},
        {"main1", "dor4.pt1"},      {"zoom22", "fruit.pt1"},
        {"zoom32", "final"},
    };
    for (const auto& r : drops()) {
        a.push_back({r.view, r.target});
        a.push_back({r.view, r.hit});
        for (const auto& s : r.steps) a.push_back({r.view, s.clip});
    }
    for (const auto& d : dialPuzzles())
        for (int k = 1; k <= 4; ++k)
            a.push_back({d.view, std::string(d.instance) + ".N" + std::to_string(k)});
    return a;
}

}  // namespace game10
