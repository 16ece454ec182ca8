// Game 4's layout. The drawing area is 800 x 480; the inventory column takes x >= 700 and the
// play furniture the band above y = 80, so every view's clips lie in x 20..690, y 85..435.
#include "games/game04/layout.hpp"

#include <string>

#include "games/game04/game04.hpp"

namespace game04 {

namespace art {

using platform::Rect;
using platform::Role;

namespace {

void text(platform::SymbolLibrary& lib, const char* name, const char* t) {
    platform::Symbol& s = lib.define(name);
    s.role = Role::Text;
    s.isText = true;
    s.text = t;
}

}  // namespace

void definePlainSymbols(platform::SymbolLibrary& lib) {
    lib.define("g4.hotspot").role = Role::Hotspot;
    lib.define("g4.link").role = Role::Button;
    lib.define("g4.button").role = Role::Button;
    lib.define("g4.item").role = Role::Item;
    lib.define("g4.hit").role = Role::Scene;
    lib.define("g4.picture").role = Role::Scene;
    lib.define("g4.dial", kDialFrames).role = Role::Button;
    // The clues as the pictures show them: the dial values left to right.
    text(lib, "g4.text.clue1", "4 1 2 3");
    text(lib, "g4.text.clue2", "3 4 2");
    text(lib, "g4.text.clue3", "2 1 3");
    text(lib, "g4.text.clue4", "8 9");
    text(lib, "g4.text.clue5.1", "first: 3");
    text(lib, "g4.text.clue5.2", "second: 3");
    text(lib, "g4.text.clue5.3", "third: 2");
    text(lib, "g4.text.clue6", "7 6 10 9");
    text(lib, "g4.text.clue7", "6 5 6");
    text(lib, "g4.text.clue8", "4 1 3 2");
}

Layout dialPuzzle(const char* symbol, int dials, int endFrame, bool pickup) {
    Layout l{symbol, endFrame};
    l.label(endFrame, "end");
    for (int k = 1; k <= dials; ++k)
        l.place("n" + std::to_string(k), "g4.dial", {20.0 + (k - 1) * 110, 30, 90, 90});
    if (pickup) l.place("mc", "g4.item", {190, 160, 80, 70}, endFrame);
    return l;
}

// The circle lock's dials as seen from the cabinet, above the hotspot that leads to it.
Layout cabinet() {
    Layout l{"g4.cabinet", 16};
    l.label(16, "end");
    for (int k = 1; k <= 4; ++k)
        l.place("n" + std::to_string(k), "g4.dial", {20.0 + (k - 1) * 60, 20, 50, 50});
    l.place("zoom15", "g4.hotspot", {20, 90, 230, 80});
    l.place("mc", "g4.item", {320, 160, 80, 70}, 16);
    return l;
}

Layout boxLid() {
    Layout l{"g4.boxLid", 17};
    l.label(17, "end");
    l.place("mc", "g4.item", {110, 90, 80, 70}, 17);
    return l;
}

Layout compartment() {
    Layout l{"g4.compartment", 15};
    l.label(15, "end");
    l.place("oc", "g4.button", {20, 20, 120, 60});
    l.place("mc", "g4.item", {180, 120, 80, 70}, 15);
    return l;
}

Layout paperPiece(int k) { return Layout{"g4.paperPiece" + std::to_string(k), 1}; }

Layout assembly() {
    Layout l{"g4.assembly", 16};
    l.label(16, "end");
    l.place("clue", "g4.text.clue8", {100, 60, 200, 40}, 16);
    return l;
}

Layout leverTarget() {
    Layout l{"g4.leverTarget", 26};
    l.place("mc", "g4.item", {110, 90, 80, 70}, 26);
    return l;
}

// The door opens on the clue of the 2-dial puzzle.
Layout keyDoor() {
    Layout l{"g4.keyDoor", 51};
    l.place("A1", "g4.hit", {80, 80, 140, 140});
    l.place("clue", "g4.text.clue4", {260, 120, 120, 40}, 51);
    return l;
}

Layout keyDoorTwin() {
    Layout l{"g4.keyDoorTwin", 51};
    l.label(51, "s1");
    l.place("clue", "g4.text.clue4", {260, 120, 120, 40}, 51);
    return l;
}

Layout exitLock() {
    Layout l{"g4.exitLock", 20};
    l.place("A1", "g4.hit", {80, 80, 140, 140});
    return l;
}

Layout exitDoor() { return Layout{"g4.exitDoor", 88}; }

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
const Rect kClue{250, 200, 200, 40};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    auto at = [&](const char* name, const std::string& symbol, Rect r, std::vector<std::string> views) {
        l.push_back({name, symbol, r, std::move(views)});
    };
    auto hotspots = [&](const char* view, std::vector<std::pair<const char*, Rect>> spots) {
        for (auto& [name, r] : spots) at(name, "g4.hotspot", r, {view});
    };
    auto link = [&](const char* name, Rect r, const char* view) { at(name, "g4.link", r, {view}); };

    hotspots("main1", {{"zoom1", cell(0, 0)},
                       {"zoom2", cell(1, 0)},
                       {"zoom5", cell(2, 0)},
                       {"zoom10", cell(3, 0)},
                       {"zoom11", cell(0, 1)},
                       {"zoom14", cell(1, 1)},
                       {"zoom22", cell(2, 1)},
                       {"zoom26", cell(3, 1)},
                       {"zoom27", cell(0, 2)},
                       {"zoom28", cell(1, 2)}});
    link("main3", kLinkLeft, "main1");
    link("main2", kLinkRight, "main1");

    // "main2": the exit door on the left, the hotspots around it.
    at("door", "g4.exitDoor", {40, 90, 110, 190}, {"main2"});
    hotspots("main2", {{"zoom3", cell(1, 0)},
                       {"zoom6", cell(2, 0)},
                       {"zoom7", cell(3, 0)},
                       {"zoom8", cell(1, 1)},
                       {"zoom9", cell(2, 1)},
                       {"zoom12", cell(3, 1)},
                       {"zoom19", cell(0, 2)},
                       {"zoom21", cell(1, 2)},
                       {"zoom24", cell(2, 2)},
                       {"zoom25", cell(3, 2)}});
    link("main1", kLinkMid, "main2");
    link("main3", kLinkRight, "main2");

    hotspots("main3", {{"zoom4", cell(0, 0)},
                       {"zoom13", cell(1, 0)},
                       {"zoom16", cell(2, 0)},
                       {"zoom17", cell(3, 0)},
                       {"zoom18", cell(0, 1)},
                       {"zoom20", cell(1, 1)},
                       {"zoom23", cell(2, 1)}});
    link("main1A", kLinkLeft, "main3");
    link("main2", kLinkRight, "main3");

    // The dial puzzles.
    const auto puzzles = dialPuzzles();
    for (size_t i = 0; i < puzzles.size(); ++i)
        at(puzzles[i].clip, "g4.dialPuzzle" + std::to_string(i + 1), kStage, {puzzles[i].view});

    // Clue views.
    at("clue", "g4.text.clue1", kClue, {"zoom1"});
    at("clue", "g4.text.clue2", {150, 200, 200, 40}, {"zoom3"});
    at("clue2", "g4.text.clue3", {400, 200, 200, 40}, {"zoom3"});
    at("clue", "g4.text.clue5.3", kClue, {"zoom9", "zoom13"});
    at("clue", "g4.text.clue5.1", kClue, {"zoom11"});
    at("clue", "g4.text.clue5.2", kClue, {"zoom12"});
    at("clue", "g4.text.clue7", kClue, {"zoom26"});

    // Drop targets, the cabinet, the door twin.
    at("A", "g4.leverTarget", {200, 100, 300, 250}, {"zoom6"});
    at("A", "g4.keyDoor", {150, 100, 400, 280}, {"zoom8"});
    at("A", "g4.keyDoorTwin", {150, 100, 400, 280}, {"zoom21"});
    at("A", "g4.cabinet", {100, 100, 500, 300}, {"zoom16"});
    at("A", "g4.exitLock", {200, 100, 300, 280}, {"zoom24"});

    // "zoom29" sets no back target; no hotspot leads there, but it keeps a way out.
    link("main1", kLinkLeft, "zoom29");

    // Inner windows.
    at("A", "g4.boxLid", {200, 100, 300, 250}, {"iner1"});
    at("A", "g4.compartment", {200, 100, 300, 250}, {"iner2"});
    at("circle", "g4.picture", {150, 120, 200, 200}, {"iner3"});
    at("clue", "g4.text.clue6", {400, 200, 200, 40}, {"iner3"});
    const char* pieces[] = {"p1", "p2", "p3", "p4", "p5"};
    for (int k = 1; k <= 5; ++k)
        at(pieces[k - 1], "g4.paperPiece" + std::to_string(k), {40.0 + (k - 1) * 130, 100, 110, 90},
           {"iner4"});
    at("A", "g4.assembly", {150, 220, 400, 180}, {"iner4"});
    return l;
}

std::vector<framework::AddressedPath> addressed() {
    std::vector<framework::AddressedPath> a = {
        {"main2", "door"}, {"zoom6", "A"},     {"zoom6", "A.mc"},      {"zoom8", "A"},     {"zoom8", "A.A1"},
        {"zoom21", "A"},   {"zoom16", "A"},    {"zoom16", "A.zoom15"}, {"zoom16", "A.mc"}, {"zoom16", "A.n4"},
        {"zoom24", "A"},   {"zoom24", "A.A1"}, {"iner1", "A"},         {"iner1", "A.mc"},  {"iner2", "A.oc"},
        {"iner2", "A.mc"}, {"iner4", "A"},     {"iner4", "p1"},        {"iner4", "p5"},
    };
    for (const auto& p : dialPuzzles()) {
        const std::string clip = p.clip;
        a.push_back({p.view, clip + ".n" + std::to_string(p.row.dials)});
        if (!p.row.reward.empty()) a.push_back({p.view, clip + ".mc"});
    }
    return a;
}

}  // namespace game04
