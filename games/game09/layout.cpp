// Game 9's layout. The drawing area is 800 x 480; the inventory column takes x >= 700 and the
// play furniture the band above y = 80, so every view's clips lie in x 20..690, y 80..435.
#include "games/game09/layout.hpp"

#include <string>

#include "games/game09/game09.hpp"

namespace game09 {

namespace art {

using platform::Rect;
using platform::Role;

void definePlainSymbols(platform::SymbolLibrary& lib) {
    lib.define("g9.hotspot").role = Role::Hotspot;
    lib.define("g9.link").role = Role::Button;
    lib.define("g9.button").role = Role::Button;
    lib.define("g9.item").role = Role::Item;
    lib.define("g9.hit").role = Role::Scene;
    lib.define("g9.dial", kDialFrames).role = Role::Button;
    lib.define("g9.dialPicture", kDialFrames).role = Role::Scene;
    auto text = [&](const char* name, const char* t) {
        platform::Symbol& s = lib.define(name);
        s.role = Role::Text;
        s.isText = true;
        s.text = t;
    };
    // The clues as the pictures show them: one dial value per dial, left to right.
    text("g9.text.card2", "2 10 10 8");
    text("g9.text.mobile", "2 13 2");
    text("g9.text.book", "2 3 7 11 12");
    text("g9.text.dial5first", "1 3 - -");
    text("g9.text.dial5second", "- - 4 5");
    text("g9.text.box", "1 2 3 4");
    text("g9.text.paper", "4 5 8");
    text("g9.text.flask", "3 4 5 1");
}

Layout pickup(const char* symbol) { return Layout{symbol, 1}; }

Layout doorHandle() {
    Layout l{"g9.doorHandle", 33};
    l.label(14, "end");
    l.label(33, "end1");
    l.place("oc", "g9.button", {180, 100, 140, 100}, 14, 14);
    return l;
}

Layout door1() {
    Layout l{"g9.door1", 13};
    l.place("zoom7", "g9.hotspot", {20, 20, 100, 70});
    l.place("main2", "g9.hotspot", {20, 140, 100, 120}, 13);
    return l;
}

Layout exitLock() {
    Layout l{"g9.exitLock", 21};
    l.place("A1", "g9.hit", {180, 90, 140, 120});
    return l;
}

Layout exitDoor() { return Layout{"g9.exitDoor", 92}; }

// Boards: the slot children are far enough apart that a released slot never meets two of them.
Layout penHolder() {
    Layout l{"g9.penHolder", 2};
    l.place("a1", "g9.penSlot1", {40, 60, 100, 200});
    l.place("a2", "g9.penSlot2", {200, 60, 100, 200});
    l.place("a3", "g9.penSlot3", {360, 60, 100, 200});
    return l;
}

Layout drawer() {
    Layout l{"g9.drawer", 17};
    l.place("mc", "g9.item", {210, 120, 80, 70}, 17);
    return l;
}

Layout shapeBoard() {
    Layout l{"g9.shapeBoard", 18};
    l.place("a1", "g9.shapeSlot1", {20, 20, 100, 100});
    l.place("a2", "g9.shapeSlot2", {380, 20, 100, 100});
    l.place("a3", "g9.shapeSlot3", {20, 180, 100, 100});
    l.place("a4", "g9.shapeSlot4", {380, 180, 100, 100});
    l.place("mc", "g9.item", {210, 115, 80, 70}, 18);
    return l;
}

Layout boardSlot(const char* symbol, int frames) { return Layout{symbol, frames}; }

Layout cabinet() {
    Layout l{"g9.cabinet", 22};
    for (int k = 1; k <= 4; ++k)
        l.place("n" + std::to_string(k), "g9.dialPicture", {30.0 + (k - 1) * 70, 20, 50, 50});
    l.place("mc", "g9.item", {210, 160, 80, 70}, 22);
    return l;
}

Layout cluePaper() {
    Layout l{"g9.cluePaper", 55};
    l.label(10, "end");
    l.place("clue", "g9.text.paper", {150, 120, 200, 40}, 55);
    return l;
}

Layout ironBoxTarget() {
    Layout l{"g9.ironBoxTarget", 91};
    l.label(19, "s1");
    l.label(91, "end");
    l.place("oc", "g9.button", {180, 100, 140, 100}, 19, 19);
    l.place("zoom24", "g9.hotspot", {180, 100, 140, 100}, 91);
    return l;
}

Layout bookClue() {
    Layout l{"g9.bookClue", 60};
    l.place("clue", "g9.text.book", {150, 120, 200, 40}, 21, 60);
    return l;
}

Layout clickClip(const char* symbol, int frames, bool reward, bool button, const char* clue) {
    Layout l{symbol, frames};
    l.label(frames, "end");
    if (reward) l.place("mc", "g9.item", {210, 120, 80, 70}, frames);
    if (button) l.place("oc", "g9.button", {190, 200, 120, 60}, 1, 1);
    if (clue) l.place("clue", clue, {150, 40, 200, 40}, frames);
    return l;
}

Layout repeatClue(const char* symbol, int frames, const char* clue) {
    Layout l{symbol, frames};
    l.place("clue", clue, {150, 120, 200, 40}, 2);
    return l;
}

Layout dialPuzzle(const char* symbol, int dials, int endFrame, bool reward, bool hotspots) {
    Layout l{symbol, endFrame};
    l.label(endFrame, "end");
    if (hotspots) {  // a small lock in a room: the dials, the reward, then the two hotspots
        for (int k = 1; k <= dials; ++k)
            l.place("n" + std::to_string(k), "g9.dial", {5.0 + (k - 1) * 50, 15, 45, 55});
        if (reward) l.place("mc", "g9.item", {205, 15, 55, 55}, endFrame);
        l.place("zoom20", "g9.hotspot", {270, 15, 95, 55});
        l.place("zoom21", "g9.hotspot", {375, 15, 95, 55});
        return l;
    }
    for (int k = 1; k <= dials; ++k)
        l.place("n" + std::to_string(k), "g9.dial", {20.0 + (k - 1) * 95, 30, 80, 90});
    if (reward) l.place("mc", "g9.item", {210, 170, 80, 70}, endFrame);
    return l;
}

}  // namespace art

namespace {

using framework::LayoutClip;
using platform::Rect;

// Room hotspot grid right of the door column: four columns, three rows.
Rect cell(int col, int row) { return {200.0 + col * 120, 90.0 + row * 100, 100, 80}; }
const Rect kDoor{40, 90, 140, 290};
const Rect kLinkLeft{200, 395, 120, 36};
const Rect kLinkRight{560, 395, 120, 36};
// The main clip of a close-up.
const Rect kStage{100, 100, 500, 300};
const Rect kPickup{300, 200, 110, 80};
const Rect kClue{250, 200, 200, 40};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    auto at = [&](const char* name, const char* symbol, Rect r, std::vector<std::string> views) {
        l.push_back({name, symbol, r, std::move(views)});
    };
    auto hotspot = [&](const char* name, Rect r, const char* view) { at(name, "g9.hotspot", r, {view}); };
    auto link = [&](const char* name, Rect r, const char* view) { at(name, "g9.link", r, {view}); };

    // "main1": door 1 holds the ways to the handle and, open, into "main2".
    at("door", "g9.door1", kDoor, {"main1"});
    hotspot("zoom1", cell(0, 0), "main1");
    hotspot("zoom2", cell(1, 0), "main1");
    hotspot("zoom3", cell(2, 0), "main1");
    hotspot("zoom13", cell(0, 1), "main1");
    hotspot("zoom26", cell(1, 1), "main1");

    // "main2": reached only through door 1; it leads on to "main3".
    hotspot("zoom5", cell(0, 0), "main2");
    hotspot("zoom6", cell(1, 0), "main2");
    hotspot("zoom8", cell(2, 0), "main2");
    hotspot("zoom9", cell(3, 0), "main2");
    hotspot("zoom10", cell(0, 1), "main2");
    hotspot("zoom12", cell(1, 1), "main2");
    hotspot("zoom17", cell(2, 1), "main2");
    hotspot("zoom18", cell(3, 1), "main2");
    hotspot("zoom19", cell(0, 2), "main2");
    hotspot("zoom23", cell(1, 2), "main2");
    link("main1", kLinkLeft, "main2");
    link("main3", kLinkRight, "main2");

    // "main3": the exit door on the left, the first lock twin below the hotspots.
    at("door", "g9.exitDoor", kDoor, {"main3"});
    hotspot("zoom4", cell(0, 0), "main3");
    hotspot("zoom11", cell(1, 0), "main3");
    hotspot("zoom14", cell(2, 0), "main3");
    hotspot("zoom15", cell(3, 0), "main3");
    hotspot("zoom16", cell(0, 1), "main3");
    hotspot("zoom25", cell(1, 1), "main3");
    hotspot("zoom27", cell(2, 1), "main3");
    hotspot("zoom28", cell(3, 1), "main3");
    at("lock", "g9.lockTwin1", {200, 295, 480, 90}, {"main3"});
    link("main1A", kLinkLeft, "main3");

    // Plain pickups.
    at("card1", "g9.card1Pickup", kPickup, {"zoom1"});
    at("pen2", "g9.pen2Pickup", kPickup, {"zoom3"});
    at("eraser", "g9.eraserPickup", kPickup, {"zoom4"});
    at("pen3", "g9.pen3Pickup", kPickup, {"zoom5"});
    at("cluepaper", "g9.cluepaperPickup", kPickup, {"zoom13"});
    at("shape3", "g9.shape3Pickup", kPickup, {"zoom14"});

    // Dial puzzles and the cabinet lock.
    at("A", "g9.dialPuzzle1", kStage, {"zoom2"});
    at("A", "g9.dialPuzzle2", kStage, {"zoom6"});
    at("A", "g9.cbdoor", kStage, {"zoom8"});
    at("A", "g9.dialPuzzle5", kStage, {"zoom11"});
    at("A", "g9.dialPuzzle10", kStage, {"zoom18"});
    at("A", "g9.dialPuzzle7", kStage, {"zoom25"});
    at("A", "g9.lockCloseUp", kStage, {"zoom20"});
    at("lock", "g9.lockTwin2", kStage, {"zoom15"});
    at("A", "g9.cabinet", kStage, {"zoom16", "zoom21", "zoom22"});

    // Doors, boards, targets and the two clue animations of dial puzzle 5.
    at("handle", "g9.doorHandle", kStage, {"zoom7"});
    at("A", "g9.penHolder", kStage, {"zoom9"});
    at("drawer", "g9.drawer", kStage, {"zoom10"});
    at("clue1", "g9.dial5Clue1", kStage, {"zoom17"});
    at("A", "g9.ironBoxTarget", kStage, {"zoom23"});
    at("clue", "g9.text.box", kClue, {"zoom24"});
    at("clue2", "g9.dial5Clue2", kStage, {"zoom26"});
    at("A", "g9.shapeBoard", kStage, {"zoom27"});
    at("A", "g9.exitLock", kStage, {"zoom28"});

    // "zoom29" sets no back target; no hotspot leads there, but it keeps a way out.
    link("main1", kLinkLeft, "zoom29");

    // Inner windows.
    at("A", "g9.card1Window", kStage, {"iner1"});
    at("A", "g9.card2Clue", kStage, {"iner2"});
    at("A", "g9.mobileClue", kStage, {"iner3"});
    at("A", "g9.bookClue", kStage, {"iner4"});
    at("A", "g9.chainWindow", kStage, {"iner5"});
    at("A", "g9.cluePaper", kStage, {"iner6"});
    at("A", "g9.flaskClue", kStage, {"iner7"});
    at("A", "g9.bagWindow", kStage, {"iner8"});
    return l;
}

std::vector<framework::AddressedPath> addressed() {
    std::vector<framework::AddressedPath> a = {
        {"main1", "door"},        {"main1", "door.zoom7"},  {"main1", "door.main2"}, {"main3", "door"},
        {"main3", "lock.zoom20"}, {"main3", "lock.zoom21"}, {"main3", "lock.mc"},    {"zoom7", "handle.oc"},
        {"zoom9", "A"},           {"zoom9", "A.a1"},        {"zoom9", "A.a2"},       {"zoom9", "A.a3"},
        {"zoom10", "drawer.mc"},  {"zoom15", "lock.mc"},    {"zoom20", "A"},         {"zoom23", "A"},
        {"zoom23", "A.oc"},       {"zoom23", "A.zoom24"},   {"zoom27", "A"},         {"zoom27", "A.a1"},
        {"zoom27", "A.a2"},       {"zoom27", "A.a3"},       {"zoom27", "A.a4"},      {"zoom27", "A.mc"},
        {"zoom28", "A"},          {"zoom28", "A.A1"},       {"iner1", "A.mc"},       {"iner3", "A.oc"},
        {"iner5", "A.mc"},        {"iner6", "A"},           {"iner8", "A.mc"},
    };
    for (const char* v : {"zoom16", "zoom21", "zoom22"}) a.push_back({v, "A.mc"});
    // The dials of every dial clip, and the reward of the plain puzzles.
    const std::pair<const char*, int> dials[] = {{"zoom2", 4},  {"zoom6", 3},  {"zoom8", 5}, {"zoom11", 4},
                                                 {"zoom18", 3}, {"zoom25", 4}, {"zoom20", 4}};
    for (const auto& [v, n] : dials) {
        a.push_back({v, "A.n" + std::to_string(n)});
        if (std::string(v) != "zoom20") a.push_back({v, "A.mc"});
    }
    a.push_back({"main3", "lock.n4"});
    a.push_back({"zoom15", "lock.n4"});
    return a;
}

}  // namespace game09
