// Game 1's layout. The drawing area is 800 x 480; the inventory column takes x >= 700 and the
// play furniture the band above y = 80, so every view's clips lie in x 20..690, y 80..435.
#include "games/game01/layout.hpp"

#include <string>

#include "games/game01/game01.hpp"

namespace game01 {

namespace art {

using platform::Rect;
using platform::Role;

void definePlainSymbols(platform::SymbolLibrary& lib) {
    lib.define("g1.hotspot").role = Role::Hotspot;
    lib.define("g1.link").role = Role::Button;
    lib.define("g1.item").role = Role::Item;
    lib.define("g1.hit").role = Role::Scene;
    lib.define("g1.dial", kDialFrames).role = Role::Button;
    auto text = [&](const char* name, const char* t) {
        platform::Symbol& s = lib.define(name);
        s.role = Role::Text;
        s.isText = true;
        s.text = t;
    };
    // The clues as the pictures show them: one dial value per line, dials left to right.
    text("g1.text.cluepaper", "3 5 4 2");
    text("g1.text.rope", "5 7 9 10");
    text("g1.text.soles", "2 1 3 4");
    text("g1.text.dial4.1", "first: 9");
    text("g1.text.dial4.2", "second: 10");
    text("g1.text.dial4.3", "third: 3");
    text("g1.text.dial5.1", "first: 9");
    text("g1.text.dial5.2", "second: 10");
    text("g1.text.dial5.3", "third: 4");
    text("g1.text.dial5.4", "fourth: 6");
}

Layout pickup(const char* symbol) { return Layout{symbol, 1}; }

Layout ropeHandBack() { return Layout{"g1.ropeHandBack", 137}; }

Layout hammerHeadReveal() {
    Layout l{"g1.hammerHeadReveal", 23};
    l.place("mc", "g1.item", {110, 90, 80, 70}, 23);
    return l;
}

Layout hammerReveal() {
    Layout l{"g1.hammerReveal", 20};
    l.place("mc", "g1.item", {160, 100, 80, 70}, 20);
    return l;
}

Layout rectanglesReveal() {
    Layout l{"g1.rectanglesReveal", 96};
    l.place("mc", "g1.item", {20, 110, 90, 70}, 96);
    l.place("mc2", "g1.item", {140, 110, 90, 70}, 96);
    l.place("mc3", "g1.item", {260, 110, 90, 70}, 96);
    l.place("mc4", "g1.item", {380, 110, 90, 70}, 96);
    return l;
}

Layout balanceTarget() {
    Layout l{"g1.balanceTarget", 28};
    l.place("zoom22", "g1.hotspot", {20, 170, 100, 70}, 28);
    l.place("zoom23", "g1.hotspot", {150, 170, 100, 70}, 28);
    l.place("zoom24", "g1.hotspot", {280, 170, 100, 70}, 28);
    return l;
}

Layout shoe1() {
    Layout l{"g1.shoe1", 76};
    l.place("A1", "g1.hit", {60, 60, 150, 150});
    return l;
}

Layout shoe2() { return Layout{"g1.shoe2", 70}; }

Layout pouchClick() {
    Layout l{"g1.pouch", 31};
    l.label(31, "end");
    l.place("mc", "g1.item", {110, 90, 80, 70}, 31);
    return l;
}

Layout coverClick() {
    Layout l{"g1.cover", 30};
    l.label(30, "end");
    return l;
}

// Boards: the position children are far enough apart that a released slot (60 x 60) never
// meets two of them.
Layout rectangleBoard() {
    Layout l{"g1.rectangleBoard", 21};
    l.place("a1", "g1.rectSlot1", {20, 20, 90, 90});
    l.place("a2", "g1.rectSlot2", {210, 20, 90, 90});
    l.place("a3", "g1.rectSlot3", {20, 210, 90, 90});
    l.place("a4", "g1.rectSlot4", {210, 210, 90, 90});
    l.place("mc", "g1.item", {420, 120, 80, 70}, 21);
    return l;
}

Layout scaleBoard() {
    Layout l{"g1.scaleBoard", 22};
    l.place("a1", "g1.scaleSlot1", {20, 20, 100, 100});
    l.place("a2", "g1.scaleSlot2", {250, 20, 100, 100});
    l.place("zoom25", "g1.hotspot", {20, 210, 90, 70}, 22);
    l.place("zoom26", "g1.hotspot", {140, 210, 90, 70}, 22);
    l.place("zoom27", "g1.hotspot", {260, 210, 90, 70}, 22);
    l.place("zoom28", "g1.hotspot", {380, 210, 90, 70}, 22);
    return l;
}

Layout chiselBoard() {
    Layout l{"g1.chiselBoard", 4};
    l.place("a1", "g1.chiselSlot1", {20, 20, 60, 60});
    l.place("a2", "g1.chiselSlot2", {100, 20, 60, 60});
    l.place("a3", "g1.chiselSlot3", {180, 20, 60, 60});
    l.place("a4", "g1.chiselSlot4", {260, 20, 60, 60});
    l.place("A1", "g1.hit", {380, 100, 150, 150});
    l.place("mc", "g1.item", {100, 200, 80, 70}, 4);
    return l;
}

Layout boardSlot(const char* symbol, int frames) { return Layout{symbol, frames}; }

Layout dialPuzzle(const char* symbol, int dials, int endFrame) {
    Layout l{symbol, endFrame};
    l.label(endFrame, "end");
    for (int k = 1; k <= dials; ++k)
        l.place("n" + std::to_string(k), "g1.dial", {20.0 + (k - 1) * 110, 30, 90, 90});
    l.place("mc", "g1.item", {190, 160, 80, 70}, endFrame);
    return l;
}

Layout doorLock() {
    Layout l{"g1.doorLock", 13};
    l.place("A1", "g1.hit", {80, 80, 140, 140});
    return l;
}

Layout exitDoor() { return Layout{"g1.exitDoor", 87}; }

}  // namespace art

namespace {

using framework::LayoutClip;
using platform::Rect;

// Room hotspot grid: four columns, three rows.
Rect cell(int col, int row) { return {40.0 + col * 150, 90.0 + row * 110, 110, 80}; }
const Rect kLinkLeft{20, 395, 120, 36};
const Rect kLinkMid{200, 395, 120, 36};
const Rect kLinkRight{560, 395, 120, 36};
// The main clip of a close-up.
const Rect kStage{100, 100, 500, 300};
const Rect kBoard{60, 90, 560, 330};
const Rect kPickup{300, 200, 110, 80};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    auto at = [&](const char* name, const char* symbol, Rect r, std::vector<std::string> views) {
        l.push_back({name, symbol, r, std::move(views)});
    };
    auto hotspot = [&](const char* name, Rect r, const char* view) { at(name, "g1.hotspot", r, {view}); };
    auto link = [&](const char* name, Rect r, const char* view) { at(name, "g1.link", r, {view}); };

    // "main1"
    hotspot("zoom3", cell(0, 0), "main1");
    hotspot("zoom5", cell(1, 0), "main1");
    hotspot("zoom6", cell(2, 0), "main1");
    hotspot("zoom9", cell(3, 0), "main1");
    hotspot("zoom10", cell(0, 1), "main1");
    hotspot("zoom13", cell(1, 1), "main1");
    hotspot("zoom17", cell(2, 1), "main1");
    hotspot("zoom18", cell(3, 1), "main1");
    hotspot("zoom20", cell(0, 2), "main1");
    link("main3", kLinkLeft, "main1");
    link("main2", kLinkRight, "main1");

    // "main2": the exit door on the left, the hotspots to its right.
    at("door", "g1.exitDoor", {40, 90, 140, 290}, {"main2"});
    hotspot("zoom2", cell(1, 0), "main2");
    hotspot("zoom4", cell(2, 0), "main2");
    hotspot("zoom7", cell(3, 0), "main2");
    hotspot("zoom11", cell(1, 1), "main2");
    hotspot("zoom14", cell(2, 1), "main2");
    hotspot("zoom19", cell(3, 1), "main2");
    hotspot("zoom21", cell(1, 2), "main2");
    link("main1", kLinkMid, "main2");
    link("main3", kLinkRight, "main2");

    // "main3"
    hotspot("zoom1", cell(0, 0), "main3");
    hotspot("zoom8", cell(1, 0), "main3");
    hotspot("zoom12", cell(2, 0), "main3");
    hotspot("zoom15", cell(3, 0), "main3");
    hotspot("zoom16", cell(0, 1), "main3");
    link("main1A", kLinkLeft, "main3");
    link("main2", kLinkRight, "main3");

    // Close-ups with pickups.
    at("pouch", "g1.pouchPickup", kPickup, {"zoom1"});
    at("stick", "g1.stickPickup", kPickup, {"zoom2"});
    at("shoe1", "g1.shoe1Pickup", kPickup, {"zoom4"});
    at("shoe2", "g1.shoe2Pickup", kPickup, {"zoom8"});
    at("balance", "g1.balancePickup", kPickup, {"zoom10"});
    at("rectangle", "g1.rectanglePickup", kPickup, {"zoom13"});
    at("savol", "g1.savolPickup", kPickup, {"zoom16"});
    at("scale1", "g1.scale1Pickup", {180, 200, 110, 80}, {"zoom19"});
    at("scale2", "g1.scale2Pickup", {420, 200, 110, 80}, {"zoom19"});

    // The cover that opens for the first dial puzzle, and the five dial puzzles.
    at("cover", "g1.cover", kStage, {"zoom7"});
    at("A", "g1.dialPuzzle1", kStage, {"zoom6"});
    at("A", "g1.dialPuzzle2", kStage, {"zoom9"});
    at("wooden_Box_Bigcopy", "g1.dialPuzzle3", kStage, {"zoom12"});
    at("A", "g1.dialPuzzle4", kStage, {"zoom14"});
    at("Wooden_Box", "g1.dialPuzzle5", kStage, {"zoom17"});

    // Drop targets.
    at("A", "g1.ropeHandBack", {200, 100, 300, 250}, {"zoom3"});
    at("clue", "g1.text.rope", {220, 370, 260, 30}, {"zoom3"});
    at("A", "g1.hammerHeadReveal", {200, 100, 300, 250}, {"zoom5"});
    at("A", "g1.balanceTarget", {100, 90, 420, 300}, {"zoom11"});
    at("A", "g1.rectangleBoard", kBoard, {"zoom15"});
    at("A", "g1.scaleBoard", kBoard, {"zoom18"});
    at("A", "g1.chiselBoard", kBoard, {"zoom20"});
    at("A", "g1.doorLock", {200, 100, 300, 280}, {"zoom21"});

    // Clue views.
    at("clue", "g1.text.dial4.1", {250, 200, 200, 40}, {"zoom22"});
    at("clue", "g1.text.dial4.2", {250, 200, 200, 40}, {"zoom23"});
    at("clue", "g1.text.dial4.3", {250, 200, 200, 40}, {"zoom24"});
    at("clue", "g1.text.dial5.1", {250, 200, 200, 40}, {"zoom25"});
    at("clue", "g1.text.dial5.2", {250, 200, 200, 40}, {"zoom26"});
    at("clue", "g1.text.dial5.3", {250, 200, 200, 40}, {"zoom27"});
    at("clue", "g1.text.dial5.4", {250, 200, 200, 40}, {"zoom28"});

    // "zoom32" sets no back target; no hotspot leads there, but it keeps a way out.
    link("main1", kLinkLeft, "zoom32");

    // Inner windows.
    at("pouch", "g1.pouch", {200, 100, 300, 250}, {"iner1"});
    at("paper", "g1.text.cluepaper", {250, 200, 200, 40}, {"iner2"});
    at("A", "g1.hammerReveal", {150, 100, 400, 280}, {"iner3"});
    at("A", "g1.shoe1", {60, 100, 280, 280}, {"iner4"});
    at("B", "g1.shoe2", {380, 100, 280, 280}, {"iner4"});
    at("soles", "g1.text.soles", {250, 395, 200, 30}, {"iner4"});
    at("A", "g1.rectanglesReveal", {100, 100, 500, 300}, {"iner5"});
    return l;
}

std::vector<framework::AddressedPath> addressed() {
    return {
        {"main2", "door"},
        {"zoom3", "A"},
        {"zoom5", "A"},
        {"zoom5", "A.mc"},
        {"zoom11", "A"},
        {"zoom11", "A.zoom22"},
        {"zoom11", "A.zoom23"},
        {"zoom11", "A.zoom24"},
        {"zoom15", "A.a1"},
        {"zoom15", "A.a2"},
        {"zoom15", "A.a3"},
        {"zoom15", "A.a4"},
        {"zoom15", "A.mc"},
        {"zoom18", "A.a1"},
        {"zoom18", "A.a2"},
        {"zoom18", "A.zoom25"},
        {"zoom18", "A.zoom26"},
        {"zoom18", "A.zoom27"},
        {"zoom18", "A.zoom28"},
        {"zoom20", "A.A1"},
        {"zoom20", "A.a1"},
        {"zoom20", "A.a2"},
        {"zoom20", "A.a3"},
        {"zoom20", "A.a4"},
        {"zoom20", "A.mc"},
        {"zoom21", "A.A1"},
        {"iner1", "pouch.mc"},
        {"iner3", "A.mc"},
        {"iner4", "A"},
        {"iner4", "A.A1"},
        {"iner4", "B"},
        {"iner5", "A.mc"},
        {"iner5", "A.mc2"},
        {"iner5", "A.mc3"},
        {"iner5", "A.mc4"},
        {"zoom6", "A.mc"},
        {"zoom9", "A.mc"},
        {"zoom12", "wooden_Box_Bigcopy.mc"},
        {"zoom14", "A.mc"},
        {"zoom17", "Wooden_Box.mc"},
        {"zoom6", "A.n4"},
        {"zoom9", "A.n4"},
        {"zoom12", "wooden_Box_Bigcopy.n4"},
        {"zoom14", "A.n3"},
        {"zoom17", "Wooden_Box.n4"},
    };
}

}  // namespace game01
