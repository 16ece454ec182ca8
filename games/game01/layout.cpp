// Game 1's layout, within the play regions of framework/screen.hpp.
#include "games/game01/layout.hpp"

#include <string>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game01/game01.hpp"

namespace game01 {

namespace art {

using framework::endClip;
using platform::Kind;
using platform::Rect;

// Symbols are matched by name alone, so a symbol renamed here must also change in the layouts
// below, in viewLayout() and in the clue rows of presentation().
void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    using framework::defineText;
    framework::defineCommonSymbols(lib, "g1");
    defineAs(lib, "g1.link", Kind::RoomLink);
    defineAs(lib, "g1.dial", Kind::Dial, kDialFrames);
    // The clue pictures; their texts are the dial puzzles' answers (presentation.cpp).
    for (const char* clue : {"g1.text.cluepaper", "g1.text.rope", "g1.text.soles"}) defineText(lib, clue, "");
    // One text for each dial of puzzles 4 and 5, three and four. presentation() builds the same
    // names from its own counters: k = 2 here gives "g1.text.dial4.2", the second mark of puzzle
    // 4.
    for (int k = 1; k <= 3; ++k) defineText(lib, "g1.text.dial4." + std::to_string(k), "");
    for (int k = 1; k <= 4; ++k) defineText(lib, "g1.text.dial5." + std::to_string(k), "");
}

Layout pickup(const char* symbol) { return Layout{symbol, 1}; }

// Has no children: the rope clue is placed beside this clip in "zoom3", at y = 370, below the
// clip's lower edge at 100 + 250 = 350.
Layout ropeHandBack() { return Layout{"g1.ropeHandBack", 137}; }

Layout hammerHeadReveal() { return endClip("g1.hammerHeadReveal", 23, 0, "g1.item", {110, 90, 80, 70}); }

Layout hammerReveal() { return endClip("g1.hammerReveal", 20, 0, "g1.item", {160, 100, 80, 70}); }

// The four pieces are placed with 96, the clip's own length, so they belong to its last frame. If
// the length changes, the four numbers must follow.
Layout rectanglesReveal() {
    Layout l{"g1.rectanglesReveal", 96};
    l.place("mc", "g1.item", {20, 110, 90, 70}, 96);
    l.place("mc2", "g1.item", {140, 110, 90, 70}, 96);
    l.place("mc3", "g1.item", {260, 110, 90, 70}, 96);
    l.place("mc4", "g1.item", {380, 110, 90, 70}, 96);
    return l;
}

// The children carry view labels because they are the hotspots to those views. They sit inside the
// board on its last frame, so "zoom22" to "zoom24" are reached only after it has played to the
// end.
Layout balanceTarget() {
    Layout l{"g1.balanceTarget", 28};
    l.place("zoom22", "g1.hotspot", {20, 170, 100, 70}, 28);
    l.place("zoom23", "g1.hotspot", {150, 170, 100, 70}, 28);
    l.place("zoom24", "g1.hotspot", {280, 170, 100, 70}, 28);
    return l;
}

// The drop rule for "iner4" tests "A.A1", so this child has to keep its name. It is the heel, not
// the whole shoe, that takes the item.
Layout shoe1() {
    Layout l{"g1.shoe1", 76};
    l.place("A1", "g1.hit", {60, 60, 150, 150});
    return l;
}

Layout shoe2() { return Layout{"g1.shoe2", 70}; }

Layout pouchClick() { return endClip("g1.pouch", 31, 31, "g1.item", {110, 90, 80, 70}); }

Layout coverClick() { return endClip("g1.cover", 30, 30); }

// Boards: the position children are far enough apart that a released slot (60 x 60) never
// meets two of them.
Layout rectangleBoard() {
    // Slot 1 ends at 20 + 90 = 110 and slot 2 starts at 210. That gap of 100 is wider than a
    // released slot, and the rows are spaced the same way. The reward waits for frame 21, the last
    // one.
    Layout l{"g1.rectangleBoard", 21};
    l.place("a1", "g1.rectSlot1", {20, 20, 90, 90});
    l.place("a2", "g1.rectSlot2", {210, 20, 90, 90});
    l.place("a3", "g1.rectSlot3", {20, 210, 90, 90});
    l.place("a4", "g1.rectSlot4", {210, 210, 90, 90});
    l.place("mc", "g1.item", {420, 120, 80, 70}, 21);
    return l;
}

// The hooks are 250 - 120 = 130 apart. The four mark hotspots come with frame 22, which the board
// reaches after both scales hang and the completion in drops() plays it.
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

// The slots can stand just 20 apart because the chisel rules all test the one area A1, well to
// their right; a1 to a4 are only played, never tested.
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

// Four dials start at x = 20, 130, 240 and 350, each 90 wide, which leaves 20 between neighbours.
// The reward starts at y = 160, below the dials' lower edge at 120.
framework::DialLockArt dialLock() {
    return {.dial = "g1.dial",
            .firstDial = {20, 30, 90, 90},
            .dialStep = 110,
            .item = "g1.item",
            .firstItem = {190, 160, 80, 70}};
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
using namespace framework::screen;

const Rect kPickup{300, 200, 110, 80};   // a pickup standing alone in a close-up
const Rect kTarget{200, 100, 300, 250};  // a drop target's drawing
const Rect kClueLow{250, 395, 200, 30};  // a clue under the clips of a window

}  // namespace

// Each entry joins a clip name, a symbol and the views that show it. The clip names are what
// drops() and presentation() look up, and the same name, such as "A", can serve many views.
std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    Placer place(l, "g1.hotspot", "g1.link");

    // These are the nine zooms whose back target in views() is "main1". A hotspot moved to another
    // room needs its back entry moved too, or the player returns to the wrong room.
    place.grid("main1",
               {"zoom3", "zoom5", "zoom6", "zoom9", "zoom10", "zoom13", "zoom17", "zoom18", "zoom20"},
               kRoomGrid);
    place.link("main3", kLinkLeft, "main1").link("main2", kLinkRight, "main1");

    // "main2": the exit door on the left, the hotspots to its right.
    place.at("door", "g1.exitDoor", {40, 90, 140, 290}, {"main2"});
    // The last argument is the starting cell. Starting at 1, 5 and 9 leaves cells 0, 4 and 8 free,
    // which keeps the column at the door empty.
    place.grid("main2", {"zoom2", "zoom4", "zoom7"}, kRoomGrid, 1)
        .grid("main2", {"zoom11", "zoom14", "zoom19"}, kRoomGrid, 5)
        .grid("main2", {"zoom21"}, kRoomGrid, 9);
    place.link("main1", kLinkMid, "main2").link("main3", kLinkRight, "main2");

    place.grid("main3", {"zoom1", "zoom8", "zoom12", "zoom15", "zoom16"}, kRoomGrid);
    // No view is labelled "main1A"; presentation() gives this clip its kind and the caption
    // "Hall".
    place.link("main1A", kLinkLeft, "main3").link("main2", kLinkRight, "main3");

    // Close-ups with pickups.
    place.at("pouch", "g1.pouchPickup", kPickup, {"zoom1"});
    place.at("stick", "g1.stickPickup", kPickup, {"zoom2"});
    place.at("shoe1", "g1.shoe1Pickup", kPickup, {"zoom4"});
    place.at("shoe2", "g1.shoe2Pickup", kPickup, {"zoom8"});
    place.at("balance", "g1.balancePickup", kPickup, {"zoom10"});
    place.at("rectangle", "g1.rectanglePickup", kPickup, {"zoom13"});
    place.at("savol", "g1.savolPickup", kPickup, {"zoom16"});
    // Two pickups share this view, so neither uses kPickup: the first ends at x = 290 and the
    // second starts at 420.
    place.at("scale1", "g1.scale1Pickup", {180, 200, 110, 80}, {"zoom19"});
    place.at("scale2", "g1.scale2Pickup", {420, 200, 110, 80}, {"zoom19"});

    // The cover that opens for the first dial puzzle, and the five dial puzzles.
    place.at("cover", "g1.cover", kStage, {"zoom7"});
    // The view chosen for each puzzle must agree with lockViews in presentation(), which lists
    // them in puzzle order: puzzle 3 is in "zoom12" in both places.
    place.at("A", "g1.dialPuzzle1", kStage, {"zoom6"});
    place.at("A", "g1.dialPuzzle2", kStage, {"zoom9"});
    place.at("wooden_Box_Bigcopy", "g1.dialPuzzle3", kStage, {"zoom12"});
    place.at("A", "g1.dialPuzzle4", kStage, {"zoom14"});
    place.at("Wooden_Box", "g1.dialPuzzle5", kStage, {"zoom17"});

    // Drop targets.
    place.at("A", "g1.ropeHandBack", kTarget, {"zoom3"});
    place.at("clue", "g1.text.rope", {220, 370, 260, 30}, {"zoom3"});
    place.at("A", "g1.hammerHeadReveal", kTarget, {"zoom5"});
    place.at("A", "g1.balanceTarget", {100, 90, 420, 300}, {"zoom11"});
    place.at("A", "g1.rectangleBoard", kBoard, {"zoom15"});
    place.at("A", "g1.scaleBoard", kBoard, {"zoom18"});
    place.at("A", "g1.chiselBoard", kBoard, {"zoom20"});
    place.at("A", "g1.doorLock", {200, 100, 300, 280}, {"zoom21"});

    // Clue views: the three marks of puzzle 4 and the four of puzzle 5.
    for (int k = 1; k <= 3; ++k)
        place.at("clue", "g1.text.dial4." + std::to_string(k), kClueBox, {"zoom" + std::to_string(21 + k)});
    // k = 1 gives "zoom25" and k = 4 gives "zoom28", the four views that scaleBoard() holds
    // hotspots for.
    for (int k = 1; k <= 4; ++k)
        place.at("clue", "g1.text.dial5." + std::to_string(k), kClueBox, {"zoom" + std::to_string(24 + k)});

    // "zoom32" sets no back target; no hotspot leads there, but it keeps a way out.
    place.link("main1", kLinkLeft, "zoom32");

    // Inner windows.
    place.at("pouch", "g1.pouch", kTarget, {"iner1"});
    place.at("paper", "g1.text.cluepaper", kClueBox, {"iner2"});
    place.at("A", "g1.hammerReveal", {150, 100, 400, 280}, {"iner3"});
    place.at("A", "g1.shoe1", {60, 100, 280, 280}, {"iner4"});
    place.at("B", "g1.shoe2", {380, 100, 280, 280}, {"iner4"});
    // The shoes end at y = 380 and kClueLow starts at 395, so the marks stay clear of both clips.
    place.at("soles", "g1.text.soles", kClueLow, {"iner4"});
    place.at("A", "g1.rectanglesReveal", kStage, {"iner5"});
    return l;
}

}  // namespace game01
