// Game 4's layout, within the play regions of framework/screen.hpp.
#include "games/game04/layout.hpp"

#include <string>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game04/game04.hpp"

namespace game04 {

namespace art {

using framework::endClip;
using platform::Kind;
using platform::Rect;

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g4");
    defineAs(lib, "g4.link", Kind::RoomLink);
    defineAs(lib, "g4.button", Kind::PuzzleButton);
    defineAs(lib, "g4.picture", Kind::Decor);
    defineAs(lib, "g4.dial", Kind::Dial, kDialFrames);
    // The clue pictures; their texts are the puzzles' answers (presentation.cpp).
    const auto puzzles = dialPuzzles();
    // Puzzle numbers start at 1, so index 4 is puzzle 5. Its three dials get "g4.text.clue5.1" to
    // "g4.text.clue5.3"; every other puzzle gets a single symbol such as "g4.text.clue1".
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const int puzzle = static_cast<int>(i + 1);
        if (puzzle != kOneDialPerClue) {
            framework::defineText(lib, clueSymbol(puzzle), "");
            continue;
        }
        for (int k = 1; k <= puzzles[i].row.dials; ++k) framework::defineText(lib, clueSymbol(puzzle, k), "");
    }
}

// Dials are named "n1" onwards and stand 110 apart, so the fourth starts at x = 20 + 3 * 110 =
// 350. The pickup part is placed at `endFrame`, the frame a solved lock rests on; dialLocks()
// leaves it out when the row has no reward.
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
    // The count of four must match the circle lock's answer {7, 6, 10, 9}, and presentation()
    // loops over the same four names to make them plain pictures.
    Layout l{"g4.cabinet", 16};
    l.label(16, "end");
    for (int k = 1; k <= 4; ++k)
        l.place("n" + std::to_string(k), "g4.dial", {20.0 + (k - 1) * 60, 20, 50, 50});
    l.place("zoom15", "g4.hotspot", {20, 90, 230, 80});
    l.place("mc", "g4.item", {320, 160, 80, 70}, 16);
    return l;
}

Layout boxLid() { return endClip("g4.boxLid", 17, 17, "g4.item", {110, 90, 80, 70}); }

// The row in clicks() makes "oc" the clickable part, whereas the box lid is clicked on itself. The
// reward goes on "mc", so both names must stay in step with clips.cpp.
Layout compartment() {
    Layout l{"g4.compartment", 15};
    l.label(15, "end");
    l.place("oc", "g4.button", {20, 20, 120, 60});
    l.place("mc", "g4.item", {180, 120, 80, 70}, 15);
    return l;
}

Layout paperPiece(int k) { return Layout{"g4.paperPiece" + std::to_string(k), 1}; }

// The paper lock's clue appears only on the last frame. Opening this clip also sets "Dhit1", the
// flag that lock needs, so the clue and the right to use it arrive together.
Layout assembly() {
    Layout l{"g4.assembly", 16};
    l.label(16, "end");
    l.place("clue", clueSymbol(8), {100, 60, 200, 40}, 16);
    return l;
}

Layout leverTarget() { return endClip("g4.leverTarget", 26, 0, "g4.item", {110, 90, 80, 70}); }

// The door opens on the clue of the 2-dial puzzle.
Layout keyDoor() {
    // "A1" is the keyhole that the drop rule addresses as "A.A1". The drop sets "i9_Hit", which
    // puzzle 4 needs, and the door's last frame shows that puzzle's clue.
    Layout l{"g4.keyDoor", 51};
    l.place("A1", "g4.hit", {80, 80, 140, 140});
    l.place("clue", clueSymbol(4), {260, 120, 120, 40}, 51);
    return l;
}

// There is no "A1" here because no drop rule targets this view. The row in states() restores the
// clip to "s1" by name, so the label must stay on the open frame.
Layout keyDoorTwin() {
    Layout l{"g4.keyDoorTwin", 51};
    l.label(51, "s1");
    l.place("clue", clueSymbol(4), {260, 120, 120, 40}, 51);
    return l;
}

Layout exitLock() {
    Layout l{"g4.exitLock", 20};
    l.place("A1", "g4.hit", {80, 80, 140, 140});
    return l;
}

// The frame count must cover the lock frames listed in kDoorLockOn, the last of which is 85.
Layout exitDoor() { return Layout{"g4.exitDoor", 88}; }

}  // namespace art

// Dial 0 means the whole clue: (4) gives "g4.text.clue4" and (5, 3) gives "g4.text.clue5.3".
// Defining, placing and captioning the clues all go through here, so the names cannot drift apart.
std::string clueSymbol(int puzzle, int dial) {
    const std::string s = "g4.text.clue" + std::to_string(puzzle);
    return dial ? s + "." + std::to_string(dial) : s;
}

namespace {

using framework::LayoutClip;
using platform::Rect;

using namespace framework::screen;

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    Placer place(l, "g4.hotspot", "g4.link");

    // Each hotspot bears the name of the view it leads to. The rooms chosen here must agree with
    // the back targets in views(); "zoom15" is in no room because the cabinet's own hotspot leads
    // to it.
    place.grid(
        "main1",
        {"zoom1", "zoom2", "zoom5", "zoom10", "zoom11", "zoom14", "zoom22", "zoom26", "zoom27", "zoom28"},
        kRoomGrid);
    place.link("main3", kLinkLeft, "main1");
    place.link("main2", kLinkRight, "main1");

    // "main2": the exit door on the left, the hotspots around it.
    place.at("door", "g4.exitDoor", {40, 90, 110, 190}, {"main2"});
    // The starting cells 1 and 5 put the hotspots in 1 to 3 and 5 to 11, which keeps 0 and 4 clear
    // for the door.
    place.grid("main2", {"zoom3", "zoom6", "zoom7"}, kRoomGrid, 1)
        .grid("main2", {"zoom8", "zoom9", "zoom12", "zoom19", "zoom21", "zoom24", "zoom25"}, kRoomGrid, 5);
    place.link("main1", kLinkMid, "main2");
    place.link("main3", kLinkRight, "main2");

    place.grid("main3", {"zoom4", "zoom13", "zoom16", "zoom17", "zoom18", "zoom20", "zoom23"}, kRoomGrid);
    // The instance is called "main1A", not "main1", so presentation() gives it its kind and
    // caption in a row of its own.
    place.link("main1A", kLinkLeft, "main3");
    place.link("main2", kLinkRight, "main3");

    // The dial puzzles.
    const auto puzzles = dialPuzzles();
    // The symbol name is built from the index just as dialLocks() builds it; both depend on the
    // order of dialPuzzles().
    for (size_t i = 0; i < puzzles.size(); ++i)
        place.at(puzzles[i].clip, "g4.dialPuzzle" + std::to_string(i + 1), kStage, {puzzles[i].view});

    // Clue views.
    place.at("clue", clueSymbol(1), kClueBox, {"zoom1"});
    // This view shows the clues of puzzles 2 and 3, and visiting it sets "Chit2", which both of
    // them need.
    place.at("clue", clueSymbol(2), {150, 200, 200, 40}, {"zoom3"});
    place.at("clue2", clueSymbol(3), {400, 200, 200, 40}, {"zoom3"});
    // Dial 3's clue hangs in two views, and either one sets "Bhit3". Dials 1 and 2 go with "Bhit1"
    // and "Bhit2" in the same way, and puzzle 5 needs all three flags.
    place.at("clue", clueSymbol(5, 3), kClueBox, {"zoom9", "zoom13"});
    place.at("clue", clueSymbol(5, 1), kClueBox, {"zoom11"});
    place.at("clue", clueSymbol(5, 2), kClueBox, {"zoom12"});
    place.at("clue", clueSymbol(7), kClueBox, {"zoom26"});

    // Drop targets, the cabinet, the door twin.
    place.at("A", "g4.leverTarget", {200, 100, 300, 250}, {"zoom6"});
    place.at("A", "g4.keyDoor", {150, 100, 400, 280}, {"zoom8"});
    place.at("A", "g4.keyDoorTwin", {150, 100, 400, 280}, {"zoom21"});
    place.at("A", "g4.cabinet", {100, 100, 500, 300}, {"zoom16"});
    place.at("A", "g4.exitLock", {200, 100, 300, 280}, {"zoom24"});

    // "zoom29" sets no back target; no hotspot leads there, but it keeps a way out.
    place.link("main1", kLinkLeft, "zoom29");

    // Inner windows.
    place.at("A", "g4.boxLid", {200, 100, 300, 250}, {"iner1"});
    place.at("A", "g4.compartment", {200, 100, 300, 250}, {"iner2"});
    place.at("circle", "g4.picture", {150, 120, 200, 200}, {"iner3"});
    place.at("clue", clueSymbol(6), {400, 200, 200, 40}, {"iner3"});
    const char* pieces[] = {"p1", "p2", "p3", "p4", "p5"};
    // Piece k shows once "cluepaperK_taken" is set, so the pieces can appear in any order and each
    // keeps its own place.
    for (int k = 1; k <= 5; ++k)
        place.at(pieces[k - 1], "g4.paperPiece" + std::to_string(k), {40.0 + (k - 1) * 130, 100, 110, 90},
                 {"iner4"});
    place.at("A", "g4.assembly", {150, 220, 400, 180}, {"iner4"});
    return l;
}

// Paths start at the view: "A.n4" is the fourth dial inside the cabinet, which is placed as "A".
// Renaming either part means changing the path too.
std::vector<framework::AddressedPath> addressed() {
    return {
        {"zoom16", "A.n4"},
        {"iner4", "p1"},
        {"iner4", "p5"},
    };
}

}  // namespace game04
