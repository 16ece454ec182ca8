// Game 7's layout, within the play regions of framework/screen.hpp.
#include "games/game07/layout.hpp"

#include <string>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game07/game07.hpp"

namespace game07 {

namespace art {

using platform::Kind;
using platform::Rect;

namespace {
// In the clip's own coordinates. This box ends at y 260 while kClue starts at 250, so a clip with
// both needs another spot for its item, as in dialLock().
const Rect kItem{200, 190, 80, 70};  // an offered item inside a clip
const Rect kClue{20, 250, 300, 36};  // a clue text inside a clip
}  // namespace

// Definition and placement both take the name from here: puzzle 3 gives "g7.clue.puzzle3".
// definePlainSymbols() defines just the clues presentation() lists, so a clue placed in a clip
// needs a row there.
std::string clueSymbol(int puzzle) { return "g7.clue.puzzle" + std::to_string(puzzle); }

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g7");
    defineAs(lib, "g7.link", Kind::RoomLink);
    defineAs(lib, "g7.button", Kind::PuzzleButton);
    defineAs(lib, "g7.dial", Kind::Dial, kDialFrames);
    defineAs(lib, "g7.display", Kind::Dial, kDialFrames);
    defineAs(lib, "g7.hand", Kind::Dial, kHandFrames);
    // A lamp shows whether it is lit; a tile whether it carries the path piece.
    platform::Symbol& lamp = defineAs(lib, "g7.lamp", Kind::PuzzleButton, 2);
    lamp.states = {"off", "lit"};
    platform::Symbol& tile = defineAs(lib, "g7.tile", Kind::PuzzleButton, 2);
    tile.states = {"path", ""};
    // The clue pictures; their texts come from the puzzles' answers (presentation.cpp).
    for (const auto& c : presentation().clues) framework::defineText(lib, c.symbol, "");
}

Layout single(const char* symbol) { return Layout{symbol, 1}; }

// A1 has no frame range and is there from the start, ready for a drop; `mc` begins on the last
// frame, so the item appears once the clip has reached its end.
Layout reveal(const char* symbol, int frames, bool hitChild) {
    Layout l{symbol, frames};
    if (hitChild) l.place("A1", "g7.hit", {300, 60, 200, 120});
    l.place("mc", "g7.item", kItem, frames);
    return l;
}

// The item exists on frame 43 only: at "s1" it is on offer, at "s2" it is gone. If a label moves,
// the item's range must move with it.
Layout netTarget() {
    Layout l{"g7.netTarget", 44};
    l.label(43, "s1");
    l.label(44, "s2");
    l.place("mc", "g7.item", kItem, 43, 43);
    return l;
}

Layout cardSlot() {
    Layout l{"g7.cardSlot", 29};
    l.place("clue", clueSymbol(3), kClue, 29);
    return l;
}

// The clues sit inside the two children, which have timelines of their own (47 and 30 frames), so
// one can be revealed without the other.
Layout holder() {
    Layout l{"g7.holder", 2};
    l.place("A1", "g7.wipe", {20, 20, 200, 200});
    l.place("A2", "g7.paperLaid", {260, 20, 200, 200});
    return l;
}

// The clue is 180 wide, not kClue's 300, because holder() gives this clip a box 200 wide: it runs
// from x 10 to 190. The same holds for paperLaid().
Layout wipe() {
    Layout l{"g7.wipe", 47};
    l.place("clue", clueSymbol(13), {10, 80, 180, 36}, 47);
    return l;
}

Layout paperLaid() {
    Layout l{"g7.paperLaid", 30};
    l.place("clue", clueSymbol(2), {10, 80, 180, 36}, 30);
    return l;
}

// The slots lie far enough apart that a released slot (60 x 60) never meets two of them.
Layout symbolBoard() {
    // The gaps are 100 across (110 to 210) and 70 down (110 to 180), both wider than the 60 of a
    // released slot. Keep them so when moving a slot.
    Layout l{"g7.symbolBoard", 22};
    l.place("a1", "g7.boardSlot1", {20, 20, 90, 90});
    l.place("a2", "g7.boardSlot2", {210, 20, 90, 90});
    l.place("a3", "g7.boardSlot3", {20, 180, 90, 90});
    l.place("a4", "g7.boardSlot4", {210, 180, 90, 90});
    l.place("mc", "g7.item", {400, 110, 80, 70}, 22);
    return l;
}

Layout boardSlot(const char* symbol, int frames) { return Layout{symbol, frames}; }

// The timeline has two stages: `oc` can be clicked on frame 32 alone, and the clue shows from 33
// to the end at 47. The two never share a frame.
Layout cokeTarget() {
    Layout l{"g7.cokeTarget", 47};
    l.label(32, "s1");
    l.place("oc", "g7.hit", {150, 60, 120, 120}, 32, 32);
    l.place("clue", clueSymbol(1), kClue, 33);
    return l;
}

Layout handBack() { return Layout{"g7.handBack", 43}; }

// A clip of its own beside handBack() in "iner2". The clue fills it from 0, 0 at 400 x 32, the
// size viewLayout() gives the clip, so change both together.
Layout magnified() {
    Layout l{"g7.magnified", 1};
    l.place("clue", clueSymbol(14), {0, 0, 400, 32});
    return l;
}

Layout clueReveal(const char* symbol, int endFrame, const std::string& clue) {
    Layout l{symbol, endFrame};
    l.label(endFrame, "end");
    l.place("clue", clue, kClue, endFrame);
    return l;
}

Layout jewelBox() { return framework::endClip("g7.jewelBox", 5, 5, "g7.item", kItem); }

Layout lock(const char* symbol, int frames) {
    Layout l{symbol, frames};
    l.place("A1", "g7.hit", {150, 60, 200, 180});
    return l;
}

// Closed, the door offers only its lock's close-up; open, only the way into room 2.
Layout firstDoor() {
    Layout l{"g7.firstDoor", 17};
    // The two ranges meet without overlapping: frames 1 to 16 show the lock's hotspot, frame 17
    // the passage. A new frame count means changing both ranges.
    l.place("zoom20", "g7.hotspot", {30, 110, 80, 70}, 1, 16);
    l.place("main3", "g7.hotspot", {20, 50, 100, 220}, 17);
    return l;
}

Layout exitDoor() { return Layout{"g7.exitDoor", 106}; }

// Six dials still fit in one row: the last starts at 20 + 5 * 80 = 420 and ends at 490. The items
// end at y 220, clear of the clue at 250.
framework::DialLockArt dialLock() {
    return {.dial = "g7.dial",
            .firstDial = {20, 30, 70, 70},
            .dialStep = 80,
            .item = "g7.item",
            .firstItem = {120, 150, 80, 70},
            .itemStep = 120,
            .shownAt = kClue};
}

Layout stepperPuzzle() {
    Layout l{"g7.stepper", 21};
    l.label(21, "end");
    // Each button is centred under its display: for k = 3 they start at x 250 and 240, 60 and 80
    // wide. The 20.0 and 30.0 make the sums floating point, as the braces allow no narrowing from
    // int.
    for (int k = 1; k <= 4; ++k) {
        l.place("s" + std::to_string(k), "g7.display", {20.0 + (k - 1) * 110, 20, 80, 80});
        l.place("n" + std::to_string(k), "g7.button", {30.0 + (k - 1) * 110, 120, 60, 40});
    }
    l.place("mc", "g7.item", kItem, 21);
    return l;
}

Layout sequenceLock(const char* symbol, int buttons, int endFrame, const char* buttonSymbol) {
    Layout l{symbol, endFrame};
    l.label(endFrame, "end");
    // Rows of four, by integer division: button 4 lands at (350, 20), button 5 starts the second
    // row at (20, 100). Eight buttons end at y 160, above the item at 190.
    for (int k = 1; k <= buttons; ++k)
        l.place("n" + std::to_string(k), buttonSymbol,
                {20.0 + ((k - 1) % 4) * 110, 20.0 + ((k - 1) / 4) * 80, 80, 60});
    l.place("mc", "g7.item", kItem, endFrame);
    return l;
}

// Tile 1 on the left; tiles 2, 3, 4, 6, 7, 5 form a loop; 6, 8, 9, 10, 11 lead to the right.
Layout pathPuzzle() {
    Layout l{"g7.pathPuzzle", 25};
    // Entry k - 1 belongs to tile k, so the order follows the tile numbers, not the positions:
    // tile 5 at (120, 160) lies left of tile 4 at (180, 40).
    const Rect at[] = {{0, 100, 50, 50},   {60, 100, 50, 50},  {120, 40, 50, 50},  {180, 40, 50, 50},
                       {120, 160, 50, 50}, {240, 100, 50, 50}, {180, 160, 50, 50}, {300, 100, 50, 50},
                       {360, 100, 50, 50}, {420, 100, 50, 50}, {480, 100, 50, 50}};
    for (int k = 1; k <= 11; ++k) l.place("n" + std::to_string(k), "g7.tile", at[k - 1]);
    l.place("mc", "g7.item", {200, 220, 80, 70}, 25);
    return l;
}

Layout clock(const char* symbol, bool twin) {
    Layout l{symbol, 2};
    l.label(2, "end");
    l.place("s1", "g7.hand", {20, 20, 80, 80});
    l.place("s2", "g7.hand", {120, 20, 80, 80});
    l.place("n1", "g7.button", {30, 110, 60, 40});
    l.place("n2", "g7.button", {130, 110, 60, 40});
    // The room twin also leads somewhere: one area opens the lock "zoom10" on frame 1 and the
    // opened clock "zoom9" on frame 2, where the prop appears too. Hands and buttons are named
    // alike in both versions.
    if (twin) {
        l.place("zoom10", "g7.hotspot", {220, 20, 70, 130}, 1, 1);
        l.place("zoom9", "g7.hotspot", {220, 20, 70, 130}, 2, 2);
        l.place("mc", "g7.compassProp", {300, 60, 50, 40}, 2, 2);
    }
    return l;
}

Layout openedClock() {
    Layout l{"g7.openedClock", 1};
    l.place("n1", "g7.button", {30, 160, 60, 40});
    l.place("n2", "g7.button", {130, 160, 60, 40});
    l.place("mc", "g7.item", {100, 40, 80, 70});
    return l;
}

}  // namespace art

namespace {

using framework::LayoutClip;
using platform::Rect;

// Room hotspot grid: five columns, right of a door on the left.
constexpr framework::screen::Grid kGrid{{200, 90, 80, 80}, 100, 100, 5};
const Rect kDoor{30, 90, 140, 290};
const Rect kPickup{300, 200, 110, 80};

}  // namespace

std::vector<LayoutClip> viewLayout() {
    using namespace framework::screen;
    // A clip is identified by view and instance name together, since "A", "door" and "reveal"
    // recur across views. presentation() uses the same pairs, so a clip renamed here must be
    // renamed there.
    std::vector<LayoutClip> l;
    Placer place(l, "g7.hotspot", "g7.link");

    // Room 1. The first door of "main1" holds the lock's close-up and, once open, room 2.
    place.at("door", "g7.firstDoor", kDoor, {"main1"});
    place.grid("main1", {"zoom1", "zoom3", "zoom6", "zoom8", "zoom14", "zoom17", "zoom18"}, kGrid);
    place.link("main2", kLinkRight, "main1");
    // Ten hotspots fill two rows of five, ending at y 270, above the clock at 300. An eleventh
    // would start a third row at 290 and overlap the clock.
    place.grid(
        "main2",
        {"zoom2", "zoom4", "zoom5", "zoom7", "zoom11", "zoom12", "zoom13", "zoom15", "zoom16", "zoom19"},
        kGrid);
    place.at("clock", "g7.clockTwin", {200, 300, 360, 90}, {"main2"});
    place.link("main1", kLinkLeft, "main2");

    // Room 2, and the way back to room 1.
    place.grid("main3", {"zoom21", "zoom23", "zoom25", "zoom26", "zoom27", "zoom30"}, kGrid);
    place.link("main1A", kLinkLeft, "main3");
    place.link("main4", kLinkRight, "main3");
    place.at("door", "g7.exitDoor", kDoor, {"main4"});
    place.grid("main4", {"zoom22", "zoom24", "zoom28", "zoom29", "zoom31"}, kGrid);
    place.link("main3A", kLinkRight, "main4");

    // Pickups.
    place.at("Duster", "g7.dusterPickup", kPickup, {"zoom1"});
    place.at("coke", "g7.cokePickup", kPickup, {"zoom4"});
    place.at("lever", "g7.leverPickup", kPickup, {"zoom5"});
    place.at("paper", "g7.paperPickup", kPickup, {"zoom11"});

    // Drop targets and locks.
    place.at("A", "g7.holder", kStage, {"zoom2"});
    place.at("A", "g7.leverDrawer", kStage, {"zoom6"});
    place.at("A", "g7.cupboard", kStage, {"zoom8"});
    place.at("A", "g7.spannerTarget", kStage, {"zoom14"});
    place.at("A", "g7.netTarget", kStage, {"zoom15"});
    place.at("A", "g7.cardSlot", kStage, {"zoom16"});
    place.at("A", "g7.firstDoorLock", kStage, {"zoom20"});
    place.at("A", "g7.fanDrawer", kStage, {"zoom25"});
    place.at("A", "g7.symbolBoard", kStage, {"zoom29"});
    place.at("A", "g7.exitLock", kStage, {"zoom31"});

    // Puzzles.
    place.at("A", "g7.puzzle1", kStage, {"zoom3"});
    place.at("A", "g7.puzzle4", kStage, {"zoom17"});
    place.at("A", "g7.puzzle13", kStage, {"zoom7"});
    place.at("A", "g7.puzzle2", kStage, {"zoom12"});
    place.at("A", "g7.puzzle3", kStage, {"zoom13"});
    place.at("A", "g7.openedClock", kStage, {"zoom9"});
    place.at("wallclock", "g7.clockLock", kStage, {"zoom10"});
    place.at("A", "g7.puzzle7", kStage, {"zoom22"});
    place.at("A", "g7.stepper", kStage, {"zoom23"});
    place.at("A", "g7.puzzle10", kStage, {"zoom24"});
    place.at("A", "g7.puzzle9", kStage, {"zoom26"});
    place.at("A", "g7.puzzle6", kStage, {"zoom27"});
    place.at("A", "g7.puzzle8", kStage, {"zoom28"});
    place.at("A", "g7.pathPuzzle", kStage, {"zoom30"});

    // Clue views.
    place.at("clue", art::clueSymbol(4), kClueBox, {"zoom18"});
    place.at("clue", art::clueSymbol(5), kClueBox, {"zoom21"});

    // Inner windows.
    place.at("A", "g7.cokeTarget", kStage, {"iner1"});
    place.at("A", "g7.handBack", kStage, {"iner2"});
    place.at("magnified", "g7.magnified", {150, 402, 400, 32}, {"iner2"});
    place.at("A", "g7.paperTarget", kStage, {"iner3"});
    place.at("jewelbox", "g7.jewelBox", kStage, {"iner4"});
    place.at("reveal", "g7.reveal5", kStage, {"iner5"});
    // Window and symbol numbers do not run in step: "iner6" holds g7.reveal7 and "iner8" holds
    // g7.reveal6.
    place.at("reveal", "g7.reveal7", kStage, {"iner6"});
    place.at("reveal", "g7.reveal8", kStage, {"iner7"});
    place.at("reveal", "g7.reveal6", kStage, {"iner8"});
    return l;
}

// View and instance name of the four pickups, spelled exactly as viewLayout() places them; a
// pickup renamed there must change here too.
std::vector<framework::AddressedPath> addressed() {
    return {
        {"zoom1", "Duster"},
        {"zoom4", "coke"},
        {"zoom5", "lever"},
        {"zoom11", "paper"},
    };
}

}  // namespace game07
