// Game 5's layout. The drawing area is 800 x 480; the inventory column takes x >= 700 and the
// play furniture the band above y = 80, so every view's clips lie in x 20..690, y 85..435.
#include "games/game05/layout.hpp"

#include <string>

#include "games/game05/game05.hpp"

namespace game05 {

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

const Rect kMc{60, 60, 80, 70};

}  // namespace

void definePlainSymbols(platform::SymbolLibrary& lib) {
    lib.define("g5.hotspot").role = Role::Hotspot;
    lib.define("g5.link").role = Role::Button;
    lib.define("g5.button").role = Role::Button;
    lib.define("g5.item").role = Role::Item;
    lib.define("g5.hit").role = Role::Scene;
    lib.define("g5.dial", kDialFrames).role = Role::Button;
    lib.define("g5.lever", kLeverFrames).role = Role::Button;
    // The clues as the pictures show them: the positions left to right, the buttons in order.
    text(lib, "g5.text.levers", "up down up down");
    text(lib, "g5.text.dials5", "4 3 1 2");
    text(lib, "g5.text.dials4", "4 3 2 1");
    text(lib, "g5.text.dials6", "4 3 2 1");
    text(lib, "g5.text.buttons", "2 3 5 8");
}

Layout animation(const char* symbol, int frames, bool endLabel, bool pickup) {
    Layout l{symbol, frames};
    if (endLabel) l.label(frames, "end");
    if (pickup) l.place("mc", "g5.item", kMc, frames);
    return l;
}

Layout keyPickup() {
    Layout l{"g5.keyPickup", 1};
    l.place("mc", "g5.item", {15, 5, 80, 70});
    return l;
}

Layout chainTarget(const char* symbol, bool hotspot) {
    Layout l{symbol, 21};
    if (hotspot) l.place("zoom10", "g5.hotspot", {100, 110, 100, 80}, 21);
    return l;
}

Layout latch(const char* symbol) {
    Layout l{symbol, 2};
    l.label(2, "end");
    l.place("oc", "g5.button", {0, 0, 60, 60});
    return l;
}

Layout latchContainer(const char* symbol, bool hotspot) {
    Layout l{symbol, 14};
    l.place("latch1", "g5.latch1", {20, 20, 60, 60});
    l.place("latch2", "g5.latch2", {220, 20, 60, 60});
    l.place("mc", "g5.item", {110, 110, 80, 70}, 14);
    if (hotspot) l.place("zoom6", "g5.hotspot", {100, 200, 100, 70}, 14);
    return l;
}

Layout dialPuzzle(const char* symbol, const char* dial, int endFrame, bool pickup) {
    Layout l{symbol, endFrame};
    l.label(endFrame, "end");
    for (int k = 1; k <= 4; ++k) l.place("n" + std::to_string(k), dial, {20.0 + (k - 1) * 110, 30, 90, 90});
    if (pickup) l.place("mc", "g5.item", {190, 160, 80, 70}, endFrame);
    return l;
}

Layout sequenceLock() {
    Layout l{"g5.sequenceLock", 21};
    l.label(21, "end");
    for (int k = 0; k < 8; ++k)
        l.place("n" + std::to_string(k + 1), "g5.button", {20.0 + (k % 4) * 90, 20.0 + (k / 4) * 90, 70, 70});
    l.place("mc", "g5.item", {150, 200, 80, 70}, 21);
    return l;
}

Layout ballHolder() {
    Layout l{"g5.ballHolder", 51};
    l.label(11, "s1").label(22, "s2").label(34, "s3").label(51, "s4");
    l.place("mc", "g5.item", {210, 200, 80, 70}, 51);
    return l;
}

Layout liquidTarget() {
    Layout l{"g5.liquidTarget", 75};
    l.label(18, "end");
    l.place("A1", "g5.hit", {150, 60, 160, 160});
    return l;
}

// The coin slots lie far enough apart that a released slot (60 x 60) never meets two of them.
Layout coinPanel() {
    Layout l{"g5.coinPanel", 13};
    for (int k = 0; k < 8; ++k) {
        const std::string n = std::to_string(k + 1);
        l.place("a" + n, "g5.coinSlot" + n, {20.0 + (k % 4) * 130, 20.0 + (k / 4) * 150, 80, 80});
    }
    l.place("mc", "g5.item", {240, 255, 80, 60}, 13);
    return l;
}

Layout coinSlot(const char* symbol) { return Layout{symbol, 17}; }

Layout bottleStand() {
    Layout l{"g5.bottleStand", 1};
    l.place("A1", "g5.bottleLock", {150, 50, 200, 200});
    return l;
}

}  // namespace art

namespace {

using framework::LayoutClip;
using platform::Rect;

// Room hotspot grid: four columns, three rows.
Rect cell(int col, int row) { return {40.0 + col * 150, 90.0 + row * 110, 110, 80}; }
const Rect kLinkLeft{20, 395, 120, 36};
const Rect kLinkMid{200, 395, 120, 36};
const Rect kLinkRight{560, 395, 120, 36};
// The main clip of a close-up, and a second clip beside it.
const Rect kStage{100, 100, 500, 300};
const Rect kLeft{60, 110, 300, 300};
const Rect kRight{420, 150, 200, 200};
const Rect kPickupLeft{120, 200, 110, 80};
const Rect kPickupRight{440, 200, 110, 80};
const Rect kClue{250, 200, 200, 40};
const Rect kClueLow{420, 380, 200, 30};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    auto at = [&](const char* name, const char* symbol, Rect r, std::vector<std::string> views) {
        l.push_back({name, symbol, r, std::move(views)});
    };
    auto hotspot = [&](const char* name, Rect r, const char* view) { at(name, "g5.hotspot", r, {view}); };
    auto link = [&](const char* name, Rect r, const char* view) { at(name, "g5.link", r, {view}); };

    // "main1": twelve close-ups, the closing animation over the floor.
    const char* main1[] = {"zoom1",  "zoom2",  "zoom9",  "zoom13", "zoom14", "zoom15",
                           "zoom16", "zoom17", "zoom21", "zoom22", "zoom25", "zoom26"};
    for (int i = 0; i < 12; ++i) hotspot(main1[i], cell(i % 4, i / 4), "main1");
    at("bird", "g5.bird", {340, 395, 200, 36}, {"main1"});
    link("main3", kLinkLeft, "main1");
    link("main2", kLinkRight, "main1");

    // "main2"
    hotspot("zoom3", cell(0, 0), "main2");
    hotspot("zoom8", cell(1, 0), "main2");
    hotspot("zoom11", cell(2, 0), "main2");
    link("main1", kLinkMid, "main2");
    link("main3", kLinkRight, "main2");

    // "main3"
    hotspot("zoom4", cell(0, 0), "main3");
    hotspot("zoom5", cell(1, 0), "main3");
    hotspot("zoom7", cell(2, 0), "main3");
    hotspot("zoom18", cell(3, 0), "main3");
    hotspot("zoom23", cell(0, 1), "main3");
    link("main1A", kLinkLeft, "main3");
    link("main2", kLinkRight, "main3");

    // Click clips and pickups.
    at("coin1", "g5.coin1", kLeft, {"zoom1"});
    at("coin2", "g5.coin2", kLeft, {"zoom2"});
    at("paper", "g5.cluePaper", kLeft, {"zoom3"});
    at("glass", "g5.glassPickup", kPickupRight, {"zoom3"});
    at("chain1", "g5.chain1", kLeft, {"zoom7"});
    at("matchbox", "g5.matchbox", kLeft, {"zoom8"});
    at("box", "g5.boxPickup", kPickupRight, {"zoom8"});
    at("iron", "g5.iron", kLeft, {"zoom14"});
    at("drawer", "g5.drawer", kRight, {"zoom16"});
    at("sword", "g5.swordPickup", kPickupLeft, {"zoom21"});
    at("dollar", "g5.dollarPickup", kPickupRight, {"zoom21"});
    at("liquid", "g5.liquid", kRight, {"zoom23"});

    // The latch container and its twin, and the key pickup behind the hotspot `zoom6`.
    at("latchbox", "g5.latchContainer", kLeft, {"zoom5"});
    at("latchbox", "g5.latchContainerTwin", kLeft, {"zoom4"});
    at("key", "g5.keyPickup", {300, 200, 110, 80}, {"zoom6"});

    // Puzzles.
    at("Squrriel_Leaver_Puzzle", "g5.leverLock", kStage, {"zoom11"});
    at("dials", "g5.coin5Dials", kStage, {"zoom13"});
    at("dials", "g5.coin4Dials", kStage, {"zoom17"});
    at("dials", "g5.coin6Dials", kStage, {"zoom18"});
    at("buttons", "g5.sequenceLock", {40, 110, 370, 300}, {"zoom23"});

    // Drop targets.
    at("A", "g5.chainTarget", kLeft, {"zoom9"});
    at("chain", "g5.chainTwin", kLeft, {"zoom16"});
    at("A", "g5.candleHolder", kLeft, {"zoom15"});
    at("A", "g5.ironTarget", kLeft, {"zoom22"});
    at("A", "g5.coinPanel", {60, 90, 560, 330}, {"zoom25"});
    at("A", "g5.bottleStand", {100, 100, 500, 300}, {"zoom26"});

    // Clues.
    at("clue", "g5.text.levers", kClue, {"zoom10"});
    at("clue", "g5.text.dials5", kClueLow, {"zoom16"});

    // Inner windows.
    at("clue", "g5.text.dials4", kClue, {"iner1"});
    at("A", "g5.boxContent", kStage, {"iner2"});
    at("ball1", "g5.ball1", {40, 120, 140, 140}, {"iner3"});
    at("ball2", "g5.ball2", {200, 120, 140, 140}, {"iner3"});
    at("ball3", "g5.ball3", {360, 120, 140, 140}, {"iner3"});
    at("ball4", "g5.ball4", {520, 120, 140, 140}, {"iner3"});
    at("A", "g5.ballHolder", kStage, {"iner4"});
    at("matchstick", "g5.matchstick", kLeft, {"iner5"});
    at("A", "g5.glassTarget", kLeft, {"iner6"});
    at("clue", "g5.text.dials6", {420, 200, 200, 40}, {"iner6"});
    at("A", "g5.liquidTarget", {60, 100, 480, 290}, {"iner7"});
    at("clue", "g5.text.buttons", {250, 400, 200, 30}, {"iner7"});
    at("coin3", "g5.coin3", kLeft, {"iner8"});
    return l;
}

std::vector<framework::AddressedPath> addressed() {
    std::vector<framework::AddressedPath> a = {
        {"main1", "bird"},
        {"zoom5", "latchbox.latch1.oc"},
        {"zoom5", "latchbox.latch2.oc"},
        {"zoom5", "latchbox.mc"},
        {"zoom5", "latchbox.zoom6"},
        {"zoom4", "latchbox.latch1.oc"},
        {"zoom4", "latchbox.latch2.oc"},
        {"zoom4", "latchbox.mc"},
        {"zoom6", "key.mc"},
        {"zoom9", "A.zoom10"},
        {"zoom16", "chain"},
        {"zoom15", "A.mc"},
        {"zoom22", "A.mc"},
        {"zoom26", "A.A1"},
        {"iner2", "A.mc"},
        {"iner4", "A.mc"},
        {"iner6", "A"},
        {"iner7", "A.A1"},
        {"zoom25", "A.mc"},
        {"zoom23", "buttons.mc"},
        {"zoom23", "liquid.mc"},
        {"zoom11", "Squrriel_Leaver_Puzzle.n4"},
        {"zoom13", "dials.mc"},
        {"zoom17", "dials.mc"},
        {"zoom18", "dials.mc"},
        {"zoom13", "dials.n4"},
        {"zoom17", "dials.n4"},
        {"zoom18", "dials.n4"},
        {"zoom23", "buttons.n8"},
    };
    for (int k = 1; k <= 8; ++k) a.push_back({"zoom25", "A.a" + std::to_string(k)});
    const std::pair<const char*, const char*> clicks[] = {
        {"zoom1", "coin1"},    {"zoom2", "coin2"}, {"zoom3", "paper"}, {"zoom7", "chain1"},
        {"zoom8", "matchbox"}, {"zoom14", "iron"}, {"iner8", "coin3"}, {"iner5", "matchstick"},
        {"iner3", "ball1"},    {"iner3", "ball2"}, {"iner3", "ball3"}, {"iner3", "ball4"},
    };
    for (const auto& [view, clip] : clicks) a.push_back({view, std::string(clip) + ".mc"});
    return a;
}

}  // namespace game05
