// Game 3's layout, within the play regions of framework/screen.hpp: what each view holds and
// where, and the frames, labels and children of every clip symbol.
#include "games/game03/layout.hpp"

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game03/game03.hpp"

namespace game03 {

using framework::AddressedPath;
using framework::endClip;
using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Rect;
using namespace framework::screen;

namespace {

const char* kHotspot = "g3.hotspot";

// A switch and the reveal beside it that it opens.
constexpr Rect kSwitch{120, 160, 120, 120};
constexpr Rect kReveal{360, 120, 220, 220};
// Four clue clips in a row, two clips side by side.
constexpr Grid kFourInARow{{70, 170, 110, 110}, 150, 0, 4};
constexpr Grid kTwoSideBySide{{123, 140, 180, 180}, 274, 0, 2};
// A clue text on the rest frame of a clip: one of the clue clips, or a larger clip.
constexpr Rect kClueOnClip{5, 35, 100, 40};
constexpr Rect kClueOnStage{100, 100, 200, 40};
constexpr Rect kSequenceClue{10, 70, 380, 60};

struct Room {
    const char* view;
    std::vector<std::string> zooms;
    const char* left;
    const char* right;
};

// The rooms in a ring: the previous at the left edge, the next at the right.
const Room kRooms[] = {
    {"main1", {"zoom4", "zoom5", "zoom7", "zoom8", "zoom9", "zoom13", "zoom19"}, "main3", "main2"},
    {"main2", {"zoom1", "zoom2", "zoom6", "zoom10", "zoom14", "zoom17", "zoom18"}, "main1", "main3"},
    {"main3",
     {"zoom3", "zoom11", "zoom12", "zoom15", "zoom16", "zoom20", "zoom21", "zoom22"},
     "main2",
     "main1A"},
};

struct Switch {
    const char* view;
    const char* name;
};
const Switch kSwitches[] = {
    {"zoom1", "moonSwitch"}, {"zoom3", "arrowSwitch"}, {"zoom4", "starSwitch"}, {"zoom19", "clockSwitch"}};

struct Staged {
    const char* view;
    const char* name;
};
// The clips that take a close-up's stage, by the name of their symbol.
const Staged kStaged[] = {
    {"zoom5", "standClue"},      {"zoom6", "fan4Lock"},   {"zoom7", "bookDrawer"}, {"zoom8", "standLock"},
    {"zoom10", "sprayClue"},     {"zoom11", "bookCover"}, {"zoom13", "fan1Lock"},  {"zoom14", "sprayLock"},
    {"zoom15", "cluePaperLock"}, {"zoom16", "paperLock"}, {"zoom21", "fan2Lock"},  {"zoom23", "exitDoor"},
};

struct DialLayout {
    const char* name;
    int frames;
    int dials;
    bool reward;
};
const DialLayout kDialLayouts[] = {
    {"standLock", 2, 4, true},  {"fan1Lock", 10, 4, true},  {"fan4Lock", 2, 4, true},
    {"sprayLock", 15, 4, true}, {"bookLock", 10, 4, false}, {"cluePaperLock", 10, 3, true},
    {"fan2Lock", 10, 4, true},
};

}  // namespace

std::string clueSymbol(const std::string& puzzle, int dial) {
    const std::string s = "g3.text." + puzzle;
    return dial ? s + "." + std::to_string(dial) : s;
}

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    Placer place(l, kHotspot, kHotspot);
    for (const Room& r : kRooms) {
        place.grid(r.view, r.zooms, kRoomGrid);
        place.link(r.left, kLinkLeft, r.view).link(r.right, kLinkRight, r.view);
    }
    for (const Switch& s : kSwitches) {
        const std::string symbol = std::string("g3.") + s.name;
        place.at(s.name, symbol, kSwitch, {s.view}).at("A", symbol + ".reveal", kReveal, {s.view});
    }
    // The fan 4 clues in a close-up; the fan 1 clues in the stand's window and the order of the
    // sixteen buttons in clue paper 2's window, so that each is read only while the item that
    // its puzzle takes is held.
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        place.at("fan4Clue" + n, "g3.fan4Clue" + n, kFourInARow.cell(k - 1), {"zoom2"});
        place.at("fan1Clue" + n, "g3.fan1Clue" + n, kFourInARow.cell(k - 1), {"iner1"});
    }
    place.at("showSwitch1", "g3.showSwitch1", kTwoSideBySide.cell(0), {"zoom17"})
        .at("showSwitch2", "g3.showSwitch2", kTwoSideBySide.cell(1), {"zoom17"});
    place.at("cluePaperReveal", "g3.cluePaperReveal", kTwoSideBySide.cell(1), {"zoom18"});
    place.at("paperClue", "g3.paperClue", {150, 120, 400, 200}, {"iner4"});

    const Rect stage{150, 70, 400, 330};
    for (const Staged& s : kStaged) place.at(s.name, std::string("g3.") + s.name, stage, {s.view});
    place.at("A", "g3.board", {60, 90, 580, 300}, {"zoom12"});
    place.at("A", "g3.paperTarget", {200, 100, 300, 260}, {"zoom20"});
    place.at("A", "g3.fanHolder", {60, 110, 580, 220}, {"zoom22"});
    place.at("A", "g3.book", {180, 80, 340, 320}, {"iner2"});
    return l;
}

std::vector<AddressedPath> addressedPaths() {
    return {
        {"zoom1", "moonSwitch"},    {"zoom3", "arrowSwitch"},  {"zoom4", "starSwitch"},
        {"zoom19", "clockSwitch"},  {"zoom2", "fan4Clue1"},    {"iner1", "fan1Clue1"},
        {"zoom2", "fan4Clue2"},     {"iner1", "fan1Clue2"},    {"zoom2", "fan4Clue3"},
        {"iner1", "fan1Clue3"},     {"zoom2", "fan4Clue4"},    {"iner1", "fan1Clue4"},
        {"zoom17", "showSwitch1"},  {"zoom17", "showSwitch2"}, {"zoom18", "cluePaperReveal"},
        {"iner4", "paperClue"},     {"zoom5", "standClue"},    {"zoom10", "sprayClue"},
        {"zoom7", "bookDrawer"},    {"zoom11", "bookCover"},   {"zoom11", "bookCover.bookLock"},
        {"zoom11", "bookCover.oc"}, {"zoom11", "bookCover.A"}, {"zoom23", "exitDoor"},
    };
}

// ---------------------------------------------------------------- clip symbols

namespace {

std::vector<Layout> buildLayouts() {
    std::vector<Layout> all;
    // Switches and their reveals: the item appears on the reveal's last frame.
    for (const Switch& s : kSwitches) {
        const std::string symbol = std::string("g3.") + s.name;
        all.push_back(endClip(symbol, 2, 2));
        all.push_back(endClip(symbol + ".reveal", 20, 20, kPart, {60, 60, 100, 100}));
    }
    all.push_back(endClip("g3.cluePaperReveal", 2, 0, kPart, {40, 40, 100, 100}));
    // Click clips; the clue clips show their puzzle's clue on their rest frame.
    all.push_back(endClip("g3.bookDrawer", 2, 2, kPart, {150, 120, 100, 100}));
    all.push_back(Layout{"g3.standClue", 31}
                      .label(31, "end")
                      .place("oc", kButton, {150, 240, 100, 60})
                      .place("clue", clueSymbol("standLock"), kClueOnStage, 31));
    all.push_back(Layout{"g3.sprayClue", 20}
                      .label(20, "end")
                      .place("oc", kButton, {150, 240, 100, 60})
                      .place("clue", clueSymbol("sprayLock"), kClueOnStage, 20));
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        all.push_back(Layout{"g3.fan1Clue" + n, 6}.label(6, "end").place("clue", clueSymbol("fan1Lock", k),
                                                                         kClueOnClip, 6));
        all.push_back(Layout{"g3.fan4Clue" + n, 2}.label(2, "end").place("clue", clueSymbol("fan4Lock", k),
                                                                         kClueOnClip, 2));
    }
    all.push_back(
        Layout{"g3.paperClue", 2}.label(2, "end").place("clue", clueSymbol("paperLock"), kSequenceClue, 2));
    all.push_back(Layout{"g3.showSwitch1", 2}.label(2, "end").place("oc", kButton, {40, 120, 100, 50}));
    all.push_back(endClip("g3.showSwitch2", 2, 2));
    // The board of four slots and the third fan; the slots stand further apart than an item is
    // wide, so a drop meets one slot only.
    Layout board{"g3.board", 10};
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        board.place("a" + n, "g3.boardSlot" + n, {20.0 + (k - 1) * 150, 30, 80, 80});
        all.push_back(Layout{"g3.boardSlot" + n, 10});
    }
    all.push_back(board.place("mc", kPart, {240, 170, 100, 100}, 10));
    // The book in its inner window, the paper target and the book cover's state clip: each
    // shows, once played to its rest, the clue of the puzzle it opens.
    all.push_back(
        Layout{"g3.book", 40}.label(2, "s1").place("clue", clueSymbol("bookLock"), {70, 260, 200, 40}, 40));
    all.push_back(Layout{"g3.paperTarget", 10}.place("clue", clueSymbol("fan2Lock"), {50, 200, 200, 40}, 10));
    all.push_back(
        Layout{"g3.coverState", 30}.place("clue", clueSymbol("cluePaperLock"), {30, 120, 200, 40}, 30));
    // The lock holder: the book lock on frame 1, the opened cover with its button on frame 2.
    all.push_back(Layout{"g3.bookCover", 2}
                      .label(2, "end")
                      .place("bookLock", "g3.bookLock", {0, 0, 400, 330}, 1, 1)
                      .place("A", "g3.coverState", {20, 20, 260, 290}, 2, 2)
                      .place("oc", kButton, {300, 130, 90, 60}, 2, 2));
    // Dial puzzles: dials in a row, the reward on the rest frame.
    for (const DialLayout& d : kDialLayouts) {
        Layout dials{std::string("g3.") + d.name, d.frames};
        dials.label(d.frames, "end");
        for (int k = 1; k <= d.dials; ++k)
            dials.place("n" + std::to_string(k), kDial, {30.0 + (k - 1) * 90, 60, 70, 70}, 1, 1);
        if (d.reward) dials.place("mc", kPart, {150, 180, 100, 100}, d.frames, d.frames);
        all.push_back(dials);
    }
    // The sixteen-button lock.
    Layout paper{"g3.paperLock", 10};
    paper.label(10, "end");
    for (int k = 0; k < 16; ++k)
        paper.place("n" + std::to_string(k + 1), kPressButton,
                    {20.0 + (k % 4) * 95, 20.0 + (k / 4) * 75, 80, 60}, 1, 1);
    all.push_back(paper.place("mc", kPart, {150, 130, 100, 100}, 10, 10));
    // The fan holder and its sockets; the exit door.
    Layout holder{"g3.fanHolder", 1};
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        holder.place("a" + n, "g3.fanSocket" + n, {25.0 + (k - 1) * 140, 50, 110, 110});
        all.push_back(Layout{"g3.fanSocket" + n, 16}.label(5, "s1").label(16, "end"));
    }
    all.push_back(holder);
    Layout door{"g3.exitDoor", 87};
    door.stopAtStart = false;
    all.push_back(door);
    return all;
}

}  // namespace

const framework::LayoutBook clipLayout(buildLayouts, "game 3", "g3.missing");

void definePartSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    defineAs(lib, kHotspot, platform::Kind::Hotspot);
    defineAs(lib, kPart, platform::Kind::Pickup);
    defineAs(lib, kButton, platform::Kind::PuzzleButton);
    defineAs(lib, kDial, platform::Kind::Dial, kDialFrames);
    // A button's press animation runs from frame 2 and rests on its last frame.
    platform::Symbol& press = defineAs(lib, kPressButton, platform::Kind::PuzzleButton, 4);
    press.script(4, [](platform::Clip& c) { c.stop(); });
    // The clue texts; the clues themselves are the puzzles' answers (presentation.cpp).
    for (const auto& d : dialLocks()) {
        if (d.cluePerDial)
            for (int k = 1; k <= d.row.dials; ++k) framework::defineText(lib, clueSymbol(d.name, k), "");
        else
            framework::defineText(lib, clueSymbol(d.name), "");
    }
    framework::defineText(lib, clueSymbol("paperLock"), "");
}

}  // namespace game03
