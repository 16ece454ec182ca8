// Game 8's layout, within the play regions of framework/screen.hpp.
#include "games/game08/layout.hpp"

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game08/game08.hpp"

namespace game08 {

namespace art {

using framework::endClip;
using platform::Kind;
using platform::Rect;

namespace {
const Rect kItem{200, 190, 80, 70};  // an offered item inside a clip
const Rect kClue{20, 250, 300, 36};  // a clue text inside a clip
const Rect kHit{150, 60, 200, 180};  // a hit child, clear of its clip's edges
}  // namespace

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g8");
    defineAs(lib, "g8.link", Kind::RoomLink);
    defineAs(lib, "g8.dial", Kind::Dial, kDialFrames);
    // The clue pictures; their texts come from the puzzles' answers (presentation.cpp).
    for (const auto& c : presentation().clues) framework::defineText(lib, c.symbol, "");
}

Layout single(const char* symbol) { return Layout{symbol, 1}; }

Layout offersChild(const char* symbol) {
    Layout l{symbol, 1};
    l.place("mc", "g8.item", kItem);
    return l;
}

Layout clue(const char* symbol, int end, const char* text) {
    Layout l{symbol, end};
    l.label(end, "end");
    l.place("clue", text, kClue, end);
    return l;
}

Layout reveal(const char* symbol, int frames) { return endClip(symbol, frames, 0, "g8.item", kItem); }

Layout roomReveal(const char* symbol, int frames) {
    return endClip(symbol, frames, 0, "g8.item", {120, 34, 76, 54});  // below the caption
}

Layout state(const char* symbol, int frames, bool hitChild, const char* restName, const char* restSymbol) {
    Layout l{symbol, frames};
    if (hitChild) l.place("A1", "g8.hit", kHit);
    if (*restName) l.place(restName, restSymbol, {20, 20, 110, 80}, frames);
    return l;
}

// The slots lie apart along the top; the reward waits below them.
Layout board(const char* symbol, int frames, const char* slotSymbol) {
    Layout l{symbol, frames};
    for (int k = 1; k <= 3; ++k)
        l.place("a" + std::to_string(k), std::string(slotSymbol) + std::to_string(k),
                {20.0 + (k - 1) * 170, 20, 110, 110});
    l.place("mc", "g8.item", kItem, frames);
    return l;
}

Layout boardSlot(const char* symbol, int frames) { return Layout{symbol, frames}; }

Layout lock(const char* symbol, int frames) {
    Layout l{symbol, frames};
    l.place("A1", "g8.hit", kHit);
    return l;
}

// Closed, a door offers only its lock's close-up; open, only the way on.
Layout door(const char* symbol, int frames, const char* lockHotspot, const char* passage) {
    Layout l{symbol, frames};
    if (*lockHotspot) l.place(lockHotspot, "g8.hotspot", {30, 110, 80, 70}, 1, 1);
    if (*passage) l.place(passage, "g8.hotspot", {20, 50, 100, 220}, frames);
    return l;
}

Layout dog() { return Layout{"g8.dog", 12}; }

Layout exitDoor() { return Layout{"g8.exitDoor", 79}; }

framework::DialLockArt dialLock() {
    return {.dial = "g8.dial",
            .firstDial = {20, 30, 70, 70},
            .dialStep = 80,
            .item = "g8.item",
            .firstItem = kItem};
}

}  // namespace art

namespace {

using framework::LayoutClip;
using platform::Rect;

// Room hotspot grid: five columns, two rows, between a door on the left and the way back on the
// right; the third row holds the room's own scene clips.
constexpr framework::screen::Grid kGrid{{200, 90, 75, 80}, 90, 100, 5};
const Rect kDoor{30, 90, 140, 290};
const Rect kDoorCopy{520, 290, 100, 95};  // the far side of the door the room was entered by
const Rect kRoomClip{300, 290, 200, 90};  // a room's own drop target or animal
// Two clips side by side in a close-up.
const Rect kLeft{20, 100, 320, 300};
const Rect kRight{360, 100, 320, 300};
const Rect kPickup{300, 200, 110, 80};
// A hotspot inside a close-up, beside its main clip.
const Rect kCorner{610, 100, 80, 80};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    using namespace framework::screen;
    std::vector<LayoutClip> l;
    Placer place(l, "g8.hotspot", "g8.link");

    // The rooms in a row: door 1 leads from "main1" into "main2", door 2 on into "main3"; the
    // way back stands at the right edge.
    place.at("door", "g8.door1", kDoor, {"main1"});
    place.grid("main1",
               {"zoom1", "zoom2", "zoom15", "zoom16", "zoom17", "zoom21", "zoom23", "zoom24", "zoom25"},
               kGrid);
    place.at("door", "g8.door2", kDoor, {"main2"});
    place.at("slap", "g8.foodTarget", kRoomClip, {"main2"});
    place.at("door1", "g8.door1b", kDoorCopy, {"main2"});
    place.grid(
        "main2",
        {"zoom3", "zoom5", "zoom6", "zoom7", "zoom8", "zoom14", "zoom18", "zoom26", "zoom29", "zoom31"},
        kGrid);
    place.link("main1", kLinkRight, "main2");
    place.at("door", "g8.exitDoor", kDoor, {"main3"});
    place.at("dog", "g8.dog", kRoomClip, {"main3"});
    place.at("door2", "g8.door2b", kDoorCopy, {"main3"});
    place.grid("main3",
               {"zoom10", "zoom11", "zoom12", "zoom13", "zoom19", "zoom20", "zoom27", "zoom28", "zoom30"},
               kGrid);
    place.link("main2A", kLinkRight, "main3");

    // Room 1.
    place.at("clue", "g8.text.P1", kClueBox, {"zoom1"});
    place.at("A", "g8.puzzleP1", kStage, {"zoom2"});
    place.at("A", "g8.door1Lock", kStage, {"zoom4"});
    place.at("book", "g8.bookPickup", kPickup, {"zoom15"});
    place.at("toy", "g8.toy3Pickup", kPickup, {"zoom16"});
    place.at("symbol", "g8.symbolPickup", kPickup, {"zoom17"});
    place.at("A", "g8.ballTarget", kStage, {"zoom21"});
    place.at("clue", "g8.text.P6", kClueBox, {"zoom22"});
    place.at("A", "g8.puzzleP6", kStage, {"zoom23"});
    place.at("statue", "g8.statue3Pickup", kPickup, {"zoom24"});

    // Room 2.
    place.at("B", "g8.key2TargetTwin", kStage, {"zoom3"});
    place.at("key", "g8.key2Pickup", kPickup, {"zoom5"});
    place.at("A", "g8.key2Target", kStage, {"zoom6"});
    place.at("box", "g8.boxPickup", kPickup, {"zoom7"});
    place.at("A", "g8.puzzleP2", kStage, {"zoom8"});
    place.at("A", "g8.door2Lock", kStage, {"zoom9"});
    place.at("A", "g8.catTarget", kStage, {"zoom14"});
    place.at("A", "g8.toyBoard", kStage, {"zoom18"});
    place.at("A", "g8.puzzleP4", kStage, {"zoom26"});
    place.at("B", "g8.foodTargetShort", kStage, {"zoom29"});
    place.at("B", "g8.foodTargetLong", kStage, {"zoom31"});

    // Room 3.
    place.at("A", "g8.puzzleP3", kStage, {"zoom10"});
    place.at("clue", "g8.text.P3", kClueBox, {"zoom11"});
    place.at("A", "g8.puzzleP5a", kStage, {"zoom12"});
    place.at("B", "g8.toyBoardTwin", kLeft, {"zoom13"});
    place.at("C", "g8.circleTargetTwin", kRight, {"zoom13"});
    place.at("A", "g8.circleTarget", kStage, {"zoom19"});
    place.at("A", "g8.puzzleP5b", kStage, {"zoom20"});
    place.at("zoom32", "g8.hotspot", kCorner, {"zoom20"});
    place.at("A", "g8.symbolTarget", kStage, {"zoom27"});
    place.at("A", "Squrriel_Leaver_Puzzle", kStage, {"zoom28"});
    place.at("zoom33", "g8.hotspot", kCorner, {"zoom30"});
    // Neither view has a script of its own: their back control shows the back target of the
    // close-up that offered them ("main3").
    place.at("A", "g8.key4Target", kStage, {"zoom32"});
    place.at("A", "g8.exitLock", kStage, {"zoom33"});
    place.at("downbtn", "fw.button", kBack, {"zoom32", "zoom33"});

    // Inner windows.
    place.at("A", "g8.boxClue", kStage, {"iner1"});
    place.at("A", "g8.bookClue", kStage, {"iner2"});
    place.at("A", "g8.mugInside", kStage, {"iner3"});
    return l;
}

std::vector<framework::AddressedPath> addressed() {
    return {
        {"zoom32", "downbtn"},
        {"zoom33", "downbtn"},
    };
}

}  // namespace game08
