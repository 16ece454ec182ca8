// Game 9's layout, within the play regions of framework/screen.hpp.
#include "games/game09/layout.hpp"

#include <string>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game09/game09.hpp"

namespace game09 {

namespace art {

using platform::Kind;
using platform::Rect;

std::string dial5Clue(int dial) { return "g9.text.dial5." + std::to_string(dial); }

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g9");
    defineAs(lib, "g9.link", Kind::RoomLink);
    defineAs(lib, "g9.button", Kind::PuzzleButton);
    defineAs(lib, "g9.dial", Kind::Dial, kDialFrames);
    defineAs(lib, "g9.dialPicture", Kind::Decor, kDialFrames);
    // The clue pictures; their texts come from the puzzles' answers (presentation.cpp).
    for (const auto& c : presentation().clues) framework::defineText(lib, c.symbol, "");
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
    l.place("zoom7", "g9.hotspot", {20, 50, 100, 70});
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

Layout drawer() { return framework::endClip("g9.drawer", 17, 0, "g9.item", {210, 120, 80, 70}); }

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
    l.label(22, "end");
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

// The clue shows from frame 21; once the five clicks have been made, the rest frames show it too.
Layout bookClue() {
    Layout l{"g9.bookClue", 60};
    const Rect text{150, 120, 200, 40};
    l.place("seen", "g9.bookSeen", text, 1, 20);
    l.place("clue", "g9.text.book", text, 21, 60);
    return l;
}

Layout clickClip(const char* symbol, int frames, bool reward, bool button, const char* clue) {
    Layout l = framework::endClip(symbol, frames, frames, reward ? "g9.item" : "", {210, 120, 80, 70});
    if (button) l.place("oc", "g9.button", {190, 200, 120, 60}, 1, 1);
    if (clue) l.place("clue", clue, {150, 40, 200, 40}, frames);
    return l;
}

Layout clueTexts(const char* symbol, const std::vector<std::string>& clues) {
    Layout l{symbol, 1};
    for (size_t k = 0; k < clues.size(); ++k)
        l.place("clue" + std::to_string(k + 1), clues[k], {0, 20 + 45.0 * k, 200, 40});
    return l;
}

Layout repeatClue(const char* symbol, int frames, const char* seen, const std::vector<std::string>& clues) {
    Layout l{symbol, frames};
    const Rect texts{150, 120, 200, 110};
    l.place("seen", seen, texts, 1, 1);
    for (size_t k = 0; k < clues.size(); ++k)
        l.place("clue" + std::to_string(k + 1), clues[k], {texts.x, texts.y + 50.0 * k, 200, 40}, 2, frames);
    return l;
}

framework::DialLockArt dialLock(bool inRoom) {
    if (!inRoom)
        return {.dial = "g9.dial",
                .firstDial = {20, 30, 80, 90},
                .dialStep = 95,
                .item = "g9.item",
                .firstItem = {210, 170, 80, 70}};
    // A small lock in a room: the dials, the reward, then the two hotspots.
    return {.dial = "g9.dial",
            .firstDial = {5, 25, 45, 55},
            .dialStep = 50,
            .item = "g9.item",
            .firstItem = {205, 25, 55, 55},
            .also = {{.name = "zoom20", .symbol = "g9.hotspot", .rect = {270, 25, 95, 55}, .last = 0},
                     {.name = "zoom21", .symbol = "g9.hotspot", .rect = {375, 25, 95, 55}, .last = 0}}};
}

}  // namespace art

namespace {

using framework::LayoutClip;
using platform::Rect;

// Room hotspot grid right of the door column: four columns, three rows, clear of the edge links.
constexpr framework::screen::Grid kGrid{{200, 90, 95, 80}, 110, 100, 4};
const Rect kDoor{40, 90, 140, 290};
const Rect kPickup{300, 200, 110, 80};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    using namespace framework::screen;
    std::vector<LayoutClip> l;
    Placer place(l, "g9.hotspot", "g9.link");

    // "main1": door 1 holds the ways to the handle and, open, into "main2".
    place.at("door", "g9.door1", kDoor, {"main1"});
    place.grid("main1", {"zoom1", "zoom2", "zoom3"}, kGrid).grid("main1", {"zoom13", "zoom26"}, kGrid, 4);

    // "main2": reached only through door 1; it leads on to "main3".
    place.grid(
        "main2",
        {"zoom5", "zoom6", "zoom8", "zoom9", "zoom10", "zoom12", "zoom17", "zoom18", "zoom19", "zoom23"},
        kGrid);
    place.link("main1", kLinkLeft, "main2");
    place.link("main3", kLinkRight, "main2");

    // "main3": the exit door on the left, the first lock twin below the hotspots, the way back
    // at the right edge.
    place.at("door", "g9.exitDoor", kDoor, {"main3"});
    place.grid("main3", {"zoom4", "zoom11", "zoom14", "zoom15", "zoom16", "zoom25", "zoom27", "zoom28"},
               kGrid);
    place.at("lock", "g9.lockTwin1", {200, 305, 440, 90}, {"main3"});
    place.link("main1A", kLinkRight, "main3");

    // Plain pickups.
    place.at("card1", "g9.card1Pickup", kPickup, {"zoom1"});
    place.at("pen2", "g9.pen2Pickup", kPickup, {"zoom3"});
    place.at("eraser", "g9.eraserPickup", kPickup, {"zoom4"});
    place.at("pen3", "g9.pen3Pickup", kPickup, {"zoom5"});
    place.at("cluepaper", "g9.cluepaperPickup", kPickup, {"zoom13"});
    place.at("shape3", "g9.shape3Pickup", kPickup, {"zoom14"});

    // Dial puzzles and the cabinet lock.
    place.at("A", "g9.dialPuzzle1", kStage, {"zoom2"});
    place.at("A", "g9.dialPuzzle2", kStage, {"zoom6"});
    place.at("A", "g9.cbdoor", kStage, {"zoom8"});
    place.at("A", "g9.dialPuzzle5", kStage, {"zoom11"});
    place.at("A", "g9.dialPuzzle10", kStage, {"zoom18"});
    place.at("A", "g9.dialPuzzle7", kStage, {"zoom25"});
    place.at("A", "g9.lockCloseUp", kStage, {"zoom20"});
    place.at("lock", "g9.lockTwin2", kStage, {"zoom15"});
    place.at("A", "g9.cabinet", kStage, {"zoom16", "zoom21", "zoom22"});

    // Doors, boards, targets and the two clue animations of dial puzzle 5.
    place.at("handle", "g9.doorHandle", kStage, {"zoom7"});
    place.at("A", "g9.penHolder", kStage, {"zoom9"});
    place.at("drawer", "g9.drawer", kStage, {"zoom10"});
    place.at("clue1", "g9.dial5Clue1", kStage, {"zoom17"});
    place.at("A", "g9.ironBoxTarget", kStage, {"zoom23"});
    place.at("clue", "g9.text.box", kClueBox, {"zoom24"});
    place.at("clue2", "g9.dial5Clue2", kStage, {"zoom26"});
    place.at("A", "g9.shapeBoard", kStage, {"zoom27"});
    place.at("A", "g9.exitLock", kStage, {"zoom28"});

    // "zoom29" sets no back target; no hotspot leads there, but it keeps a way out.
    place.link("main1", kLinkLeft, "zoom29");

    // Inner windows.
    place.at("A", "g9.card1Window", kStage, {"iner1"});
    place.at("A", "g9.card2Clue", kStage, {"iner2"});
    place.at("A", "g9.mobileClue", kStage, {"iner3"});
    place.at("A", "g9.bookClue", kStage, {"iner4"});
    place.at("A", "g9.chainWindow", kStage, {"iner5"});
    place.at("A", "g9.cluePaper", kStage, {"iner6"});
    place.at("A", "g9.flaskClue", kStage, {"iner7"});
    place.at("A", "g9.bagWindow", kStage, {"iner8"});
    return l;
}

std::vector<framework::AddressedPath> addressed() {
    return {
        {"zoom20", "A"},
    };
}

}  // namespace game09
