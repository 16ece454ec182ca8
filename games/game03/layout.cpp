// Game 3's layout: what each view holds and where, and the frames, labels and children of
// every clip symbol. The play area is x 0..700, y 40..436 (the inventory column stands on the
// right, the furniture on top, the back button bottom left).
#include "games/game03/layout.hpp"

#include <map>

#include "games/game03/game03.hpp"

namespace game03 {

using framework::AddressedPath;
using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Rect;

namespace {

const char* kHotspot = "g3.hotspot";

// A hotspot box on a 4 x 2 grid of a room view.
Rect cell(int k) { return {30.0 + (k % 4) * 165, 60.0 + (k / 4) * 140, 140, 110}; }

}  // namespace

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> l;
    auto hotspots = [&](const std::string& room, std::vector<std::string> zooms,
                        std::vector<std::string> links) {
        for (size_t k = 0; k < zooms.size(); ++k)
            l.push_back({zooms[k], kHotspot, cell(static_cast<int>(k)), {room}});
        for (size_t k = 0; k < links.size(); ++k)
            l.push_back({links[k], kHotspot, {200.0 + k * 220, 360, 160, 60}, {room}});
    };
    hotspots("main1", {"zoom4", "zoom5", "zoom7", "zoom8", "zoom9", "zoom13", "zoom19"}, {"main2", "main3"});
    hotspots("main2", {"zoom1", "zoom2", "zoom6", "zoom10", "zoom14", "zoom17", "zoom18"},
             {"main1", "main3"});
    hotspots("main3", {"zoom3", "zoom11", "zoom12", "zoom15", "zoom16", "zoom20", "zoom21", "zoom22"},
             {"main1A", "main2"});

    // A switch with its reveal `A` beside it.
    auto switchPair = [&](const std::string& view, const std::string& sw) {
        l.push_back({sw, "g3." + sw, {120, 160, 120, 120}, {view}});
        l.push_back({"A", "g3." + sw + ".reveal", {360, 120, 220, 220}, {view}});
    };
    switchPair("zoom1", "moonSwitch");
    switchPair("zoom3", "arrowSwitch");
    switchPair("zoom4", "starSwitch");
    switchPair("zoom19", "clockSwitch");

    auto row = [&](const std::string& view, std::vector<std::string> names, double y, double w) {
        double gap = (640 - names.size() * w) / (names.size() + 1);
        for (size_t k = 0; k < names.size(); ++k)
            l.push_back({names[k], "g3." + names[k], {30 + gap + k * (w + gap), y, w, w}, {view}});
    };
    row("zoom2", {"fan4Clue1", "fan4Clue2", "fan4Clue3", "fan4Clue4"}, 170, 110);
    row("zoom9", {"fan1Clue1", "fan1Clue2", "fan1Clue3", "fan1Clue4"}, 170, 110);
    row("zoom17", {"showSwitch1", "showSwitch2"}, 140, 180);
    row("zoom18", {"paperClue", "cluePaperReveal"}, 140, 180);

    const Rect stage{150, 70, 400, 330};
    for (auto [view, name] : std::vector<std::pair<std::string, std::string>>{{"zoom5", "standClue"},
                                                                              {"zoom6", "fan4Lock"},
                                                                              {"zoom7", "bookDrawer"},
                                                                              {"zoom8", "standLock"},
                                                                              {"zoom10", "sprayClue"},
                                                                              {"zoom11", "bookCover"},
                                                                              {"zoom13", "fan1Lock"},
                                                                              {"zoom14", "sprayLock"},
                                                                              {"zoom15", "cluePaperLock"},
                                                                              {"zoom16", "paperLock"},
                                                                              {"zoom21", "fan2Lock"},
                                                                              {"zoom23", "exitDoor"}})
        l.push_back({name, "g3." + name, stage, {view}});
    l.push_back({"A", "g3.board", {60, 90, 580, 300}, {"zoom12"}});
    l.push_back({"A", "g3.paperTarget", {200, 100, 300, 260}, {"zoom20"}});
    l.push_back({"A", "g3.fanHolder", {60, 110, 580, 220}, {"zoom22"}});
    l.push_back({"A", "g3.book", {180, 80, 340, 320}, {"iner2"}});
    return l;
}

std::vector<AddressedPath> addressedPaths() {
    std::vector<AddressedPath> a;
    auto add = [&](const std::string& view, std::vector<std::string> paths) {
        for (auto& p : paths) a.push_back({view, p});
    };
    add("zoom1", {"moonSwitch", "A", "A.mc"});
    add("zoom3", {"arrowSwitch", "A", "A.mc"});
    add("zoom4", {"starSwitch", "A", "A.mc"});
    add("zoom19", {"clockSwitch", "A", "A.mc"});
    add("zoom2", {"fan4Clue1", "fan4Clue2", "fan4Clue3", "fan4Clue4"});
    add("zoom9", {"fan1Clue1", "fan1Clue2", "fan1Clue3", "fan1Clue4"});
    add("zoom17", {"showSwitch1", "showSwitch1.oc", "showSwitch2"});
    add("zoom18", {"paperClue", "cluePaperReveal", "cluePaperReveal.mc"});
    add("zoom5", {"standClue", "standClue.oc"});
    add("zoom10", {"sprayClue", "sprayClue.oc"});
    add("zoom7", {"bookDrawer", "bookDrawer.mc"});
    add("zoom11", {"bookCover", "bookCover.bookLock", "bookCover.oc", "bookCover.A"});
    for (auto [view, lock, dials] :
         std::vector<std::tuple<std::string, std::string, int>>{{"zoom8", "standLock", 4},
                                                                {"zoom13", "fan1Lock", 4},
                                                                {"zoom6", "fan4Lock", 4},
                                                                {"zoom14", "sprayLock", 4},
                                                                {"zoom15", "cluePaperLock", 3},
                                                                {"zoom21", "fan2Lock", 4}}) {
        a.push_back({view, lock + ".mc"});
        for (int k = 1; k <= dials; ++k) a.push_back({view, lock + ".n" + std::to_string(k)});
    }
    for (int k = 1; k <= 4; ++k) a.push_back({"zoom11", "bookCover.bookLock.n" + std::to_string(k)});
    for (int k = 1; k <= 16; ++k) a.push_back({"zoom16", "paperLock.n" + std::to_string(k)});
    a.push_back({"zoom16", "paperLock.mc"});
    add("zoom12", {"A.a1", "A.a2", "A.a3", "A.a4", "A.mc"});
    add("zoom20", {"A"});
    add("zoom22", {"A.a1", "A.a2", "A.a3", "A.a4"});
    add("zoom23", {"exitDoor"});
    add("iner2", {"A"});
    return a;
}

// ---------------------------------------------------------------- clip symbols

namespace {

std::map<std::string, Layout> buildLayouts() {
    std::map<std::string, Layout> m;
    auto def = [&](const std::string& sym, int frames) -> Layout& {
        Layout& l = m[sym];
        l.symbol = sym;
        l.frames = frames;
        return l;
    };
    // Switches and their reveals: the item appears on the reveal's last frame.
    for (const char* sw : {"starSwitch", "clockSwitch", "moonSwitch", "arrowSwitch"}) {
        def(std::string("g3.") + sw, 2).label(2, "end");
        def(std::string("g3.") + sw + ".reveal", 20)
            .label(20, "end")
            .place("mc", kPart, {60, 60, 100, 100}, 20);
    }
    def("g3.cluePaperReveal", 2).place("mc", kPart, {40, 40, 100, 100}, 2);
    // Click clips.
    def("g3.bookDrawer", 2).label(2, "end").place("mc", kPart, {150, 120, 100, 100}, 2);
    def("g3.standClue", 31).label(31, "end").place("oc", kButton, {150, 240, 100, 60});
    def("g3.sprayClue", 20).label(20, "end").place("oc", kButton, {150, 240, 100, 60});
    for (int k = 1; k <= 4; ++k) {
        def("g3.fan1Clue" + std::to_string(k), 6).label(6, "end");
        def("g3.fan4Clue" + std::to_string(k), 2).label(2, "end");
    }
    def("g3.paperClue", 2).label(2, "end");
    def("g3.showSwitch1", 2).label(2, "end").place("oc", kButton, {40, 120, 100, 50});
    def("g3.showSwitch2", 2).label(2, "end");
    // The board of four slots and the third fan; the slots stand further apart than an item is
    // wide, so a drop meets one slot only.
    Layout& board = def("g3.board", 10);
    for (int k = 1; k <= 4; ++k)
        board.place("a" + std::to_string(k), "g3.boardSlot" + std::to_string(k),
                    {20.0 + (k - 1) * 150, 30, 80, 80});
    board.place("mc", kPart, {240, 170, 100, 100}, 10);
    for (int k = 1; k <= 4; ++k) def("g3.boardSlot" + std::to_string(k), 10);
    // The book in its inner window, the paper target and the book cover's state clip.
    def("g3.book", 40).label(2, "s1");
    def("g3.paperTarget", 10);
    def("g3.coverState", 30);
    // The lock holder: the book lock on frame 1, the opened cover with its button on frame 2.
    def("g3.bookCover", 2)
        .label(2, "end")
        .place("bookLock", "g3.bookLock", {0, 0, 400, 330}, 1, 1)
        .place("A", "g3.coverState", {20, 20, 260, 290}, 2, 2)
        .place("oc", kButton, {300, 130, 90, 60}, 2, 2);
    // Dial puzzles: dials in a row, the reward on the rest frame.
    auto dials = [&](const std::string& name, int frames, int restFrame, int count, bool reward) {
        Layout& d = def("g3." + name, frames).label(restFrame, "end");
        for (int k = 1; k <= count; ++k)
            d.place("n" + std::to_string(k), kDial, {30.0 + (k - 1) * 90, 60, 70, 70}, 1, 1);
        if (reward) d.place("mc", kPart, {150, 180, 100, 100}, restFrame, restFrame);
    };
    dials("standLock", 2, 2, 4, true);
    dials("fan1Lock", 10, 10, 4, true);
    dials("fan4Lock", 2, 2, 4, true);
    dials("sprayLock", 15, 15, 4, true);
    dials("bookLock", 10, 10, 4, false);
    dials("cluePaperLock", 10, 10, 3, true);
    dials("fan2Lock", 10, 10, 4, true);
    // The sixteen-button lock.
    Layout& paper = def("g3.paperLock", 10).label(10, "end");
    for (int k = 0; k < 16; ++k)
        paper.place("n" + std::to_string(k + 1), kPressButton,
                    {20.0 + (k % 4) * 95, 20.0 + (k / 4) * 75, 80, 60}, 1, 1);
    paper.place("mc", kPart, {150, 130, 100, 100}, 10, 10);
    // The fan holder and its sockets; the exit door.
    Layout& holder = def("g3.fanHolder", 1);
    for (int k = 1; k <= 4; ++k)
        holder.place("a" + std::to_string(k), "g3.fanSocket" + std::to_string(k),
                     {25.0 + (k - 1) * 140, 50, 110, 110});
    for (int k = 1; k <= 4; ++k) def("g3.fanSocket" + std::to_string(k), 16).label(5, "s1").label(16, "end");
    Layout& door = def("g3.exitDoor", 87);
    door.stopAtStart = false;
    return m;
}

}  // namespace

const Layout& clipLayout(const std::string& symbol) {
    static const std::map<std::string, Layout> layouts = buildLayouts();
    static const Layout none;
    auto it = layouts.find(symbol);
    if (it == layouts.end()) {
        platform::trace("game 3: no layout for \"" + symbol + "\"");
        return none;
    }
    return it->second;
}

void definePartSymbols(platform::SymbolLibrary& lib) {
    lib.define(kHotspot, 1).role = platform::Role::Hotspot;
    lib.define(kPart, 1).role = platform::Role::Item;
    lib.define(kButton, 1).role = platform::Role::Button;
    lib.define(kDial, kDialFrames).role = platform::Role::Button;
    // A button's press animation runs from frame 2 and rests on its last frame.
    platform::Symbol& press = lib.define(kPressButton, 4);
    press.role = platform::Role::Button;
    press.script(4, [](platform::Clip& c) { c.stop(); });
}

}  // namespace game03
