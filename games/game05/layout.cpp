// Game 5's layout, within the play regions of framework/screen.hpp.
#include "games/game05/layout.hpp"

#include <iterator>
#include <string>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game05/game05.hpp"

namespace game05 {

namespace art {

using platform::Kind;
using platform::Rect;

namespace {

const Rect kMc{60, 60, 80, 70};

}  // namespace

// The clue symbols get empty texts here; presentation() builds the wording from the puzzle rows,
// so the answers are not written out a second time.
void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    using framework::defineText;
    framework::defineCommonSymbols(lib, "g5");
    defineAs(lib, "g5.link", Kind::RoomLink);
    defineAs(lib, "g5.button", Kind::PuzzleButton);
    defineAs(lib, "g5.dial", Kind::Dial, kDialFrames);
    platform::Symbol& lever = defineAs(lib, "g5.lever", Kind::Switch, kLeverFrames);
    // Frame 1 of a lever reads "up" and frame 2 "down". presentation() takes the clue's words from
    // the same array, so a change there alters lever and clue together.
    lever.states = {std::begin(kLeverPositions), std::end(kLeverPositions)};
    // The clue pictures; their texts are the puzzles' answers (presentation.cpp).
    for (const char* clue : kClueSymbols) defineText(lib, clue, "");
}

Layout animation(const char* symbol, int frames, bool endLabel, bool pickup) {
    // A label frame of 0 and an empty pickup symbol stand for "none"; kMc is passed either way.
    return framework::endClip(symbol, frames, endLabel ? frames : 0, pickup ? "g5.item" : "", kMc);
}

Layout keyPickup() {
    Layout l{"g5.keyPickup", 1};
    l.place("mc", "g5.item", {15, 5, 80, 70});
    return l;
}

Layout chainTarget(const char* symbol, bool hotspot) {
    Layout l{symbol, 21};
    // The hotspot sits on frame 21, the last one, so the way to `zoom10` appears only once the
    // clip has played to its end.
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
    // Both latches are placed without a frame of their own, while the pickup and the hotspot are
    // tied to frame 14, the last: the container offers neither until it has opened fully.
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
    // Names count from 1 and k from 0, in two rows of four. For k = 5 the button is n6, in column
    // 5 % 4 = 1 of row 5 / 4 = 1, so x = 20 + 90 = 110 and y = 110. The second row ends at y =
    // 180, above the pickup at 200.
    for (int k = 0; k < 8; ++k)
        l.place("n" + std::to_string(k + 1), "g5.button", {20.0 + (k % 4) * 90, 20.0 + (k / 4) * 90, 70, 70});
    l.place("mc", "g5.item", {150, 200, 80, 70}, 21);
    return l;
}

Layout ballHolder() {
    Layout l{"g5.ballHolder", 51};
    // Each label marks where the holder rests after a ball, and ballStages() starts the next run
    // one frame later: s1 at 11 is followed by a start at 12, s2 at 22 by 23, s3 at 34 by 35. If a
    // label moves, its stage must move too.
    l.label(11, "s1").label(22, "s2").label(34, "s3").label(51, "s4");
    l.place("mc", "g5.item", {210, 200, 80, 70}, 51);
    return l;
}

Layout liquidTarget() {
    Layout l{"g5.liquidTarget", 75};
    // drops() takes the liquid while the clip rests on "end" and plays on from frame 19, so this
    // label and that start frame have to move together.
    l.label(18, "end");
    l.place("A1", "g5.hit", {150, 60, 160, 160});
    return l;
}

// The coin slots lie far enough apart that a released slot (60 x 60) never meets two of them.
Layout coinPanel() {
    Layout l{"g5.coinPanel", 13};
    // Slot names match the paths "A.a1" to "A.a8" in drops(). For k = 6 the slot is a7, in column
    // 2 of row 1: x = 20 + 2 * 130 = 280, y = 20 + 150 = 170.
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
    // The stand has a single frame, so what moves is its child: the bottle's drop rule hits and
    // plays `A.A1`, not `A`.
    l.place("A1", "g5.bottleLock", {150, 50, 200, 200});
    return l;
}

}  // namespace art

namespace {

using framework::LayoutClip;
using platform::Rect;

using namespace framework::screen;

// A close-up's clip and a second clip beside it.
const Rect kLeft{60, 110, 300, 300};
const Rect kRight{420, 150, 200, 200};
const Rect kPickupLeft{120, 200, 110, 80};
const Rect kPickupRight{440, 200, 110, 80};
// In "zoom16" this strip lies under the drawer, which fills kRight down to y = 150 + 200 = 350,
// and to the right of kLeft, which ends at x = 60 + 300 = 360.
const Rect kClueLow{420, 380, 200, 30};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    Placer place(l, "g5.hotspot", "g5.link");

    // "main1": twelve close-ups, the closing animation over the floor.
    place.grid("main1",
               {"zoom1", "zoom2", "zoom9", "zoom13", "zoom14", "zoom15", "zoom16", "zoom17", "zoom21",
                "zoom22", "zoom25", "zoom26"},
               kRoomGrid);
    place.at("bird", "g5.bird", {340, 395, 200, 36}, {"main1"});
    place.link("main3", kLinkLeft, "main1");
    place.link("main2", kLinkRight, "main1");

    // "main2"
    place.grid("main2", {"zoom3", "zoom8", "zoom11"}, kRoomGrid);
    place.link("main1", kLinkMid, "main2");
    place.link("main3", kLinkRight, "main2");

    // "main3"
    place.grid("main3", {"zoom4", "zoom5", "zoom7", "zoom18", "zoom23"}, kRoomGrid);
    // This link is named `main1A`, unlike the `main1` link in "main2", and presentation() gives it
    // its room-link kind and caption by that name and view. Renaming it here alone would leave
    // that row without its clip.
    place.link("main1A", kLinkLeft, "main3");
    place.link("main2", kLinkRight, "main3");

    // Click clips and pickups.
    place.at("coin1", "g5.coin1", kLeft, {"zoom1"});
    place.at("coin2", "g5.coin2", kLeft, {"zoom2"});
    place.at("paper", "g5.cluePaper", kLeft, {"zoom3"});
    place.at("glass", "g5.glassPickup", kPickupRight, {"zoom3"});
    place.at("chain1", "g5.chain1", kLeft, {"zoom7"});
    place.at("matchbox", "g5.matchbox", kLeft, {"zoom8"});
    place.at("box", "g5.boxPickup", kPickupRight, {"zoom8"});
    place.at("iron", "g5.iron", kLeft, {"zoom14"});
    place.at("drawer", "g5.drawer", kRight, {"zoom16"});
    place.at("sword", "g5.swordPickup", kPickupLeft, {"zoom21"});
    place.at("dollar", "g5.dollarPickup", kPickupRight, {"zoom21"});
    place.at("liquid", "g5.liquid", kRight, {"zoom23"});

    // The latch container and its twin, and the key pickup behind the hotspot `zoom6`.
    place.at("latchbox", "g5.latchContainer", kLeft, {"zoom5"});
    // The twin shares the instance name `latchbox` with the container in "zoom5", so only the view
    // tells the two apart.
    place.at("latchbox", "g5.latchContainerTwin", kLeft, {"zoom4"});
    place.at("key", "g5.keyPickup", {300, 200, 110, 80}, {"zoom6"});

    // Puzzles.
    place.at("Squrriel_Leaver_Puzzle", "g5.leverLock", kStage, {"zoom11"});
    place.at("dials", "g5.coin5Dials", kStage, {"zoom13"});
    place.at("dials", "g5.coin4Dials", kStage, {"zoom17"});
    place.at("dials", "g5.coin6Dials", kStage, {"zoom18"});
    place.at("buttons", "g5.sequenceLock", {40, 110, 370, 300}, {"zoom23"});

    // Drop targets.
    place.at("A", "g5.chainTarget", kLeft, {"zoom9"});
    place.at("chain", "g5.chainTwin", kLeft, {"zoom16"});
    place.at("A", "g5.candleHolder", kLeft, {"zoom15"});
    place.at("A", "g5.ironTarget", kLeft, {"zoom22"});
    place.at("A", "g5.coinPanel", kBoard, {"zoom25"});
    place.at("A", "g5.bottleStand", kStage, {"zoom26"});

    // Clues.
    place.at("clue", "g5.text.levers", kClueBox, {"zoom10"});
    place.at("clue", "g5.text.dials5", kClueLow, {"zoom16"});

    // Inner windows.
    place.at("clue", "g5.text.dials4", kClueBox, {"iner1"});
    place.at("A", "g5.boxContent", kStage, {"iner2"});
    place.at("ball1", "g5.ball1", {40, 120, 140, 140}, {"iner3"});
    place.at("ball2", "g5.ball2", {200, 120, 140, 140}, {"iner3"});
    place.at("ball3", "g5.ball3", {360, 120, 140, 140}, {"iner3"});
    place.at("ball4", "g5.ball4", {520, 120, 140, 140}, {"iner3"});
    place.at("A", "g5.ballHolder", kStage, {"iner4"});
    place.at("matchstick", "g5.matchstick", kLeft, {"iner5"});
    place.at("A", "g5.glassTarget", kLeft, {"iner6"});
    place.at("clue", "g5.text.dials6", {420, 200, 200, 40}, {"iner6"});
    place.at("A", "g5.liquidTarget", {60, 100, 480, 290}, {"iner7"});
    place.at("clue", "g5.text.buttons", {250, 400, 200, 30}, {"iner7"});
    place.at("coin3", "g5.coin3", kLeft, {"iner8"});
    return l;
}

// The chain in "zoom16" is listed because no drop rule or caption row names it, whereas its
// counterpart `A` in "zoom9" has both.
std::vector<framework::AddressedPath> addressed() {
    return {
        {"zoom16", "chain"},
    };
}

}  // namespace game05
