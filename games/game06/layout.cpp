// Game 6's layout, within the play regions of framework/screen.hpp.
#include <map>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game06/game06.hpp"
#include "platform/runtime.hpp"

namespace game06 {

using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Kind;
using platform::Rect;

namespace {

// The first hotspot of a corner of a view: close-ups the game clip does not carry by name.
constexpr platform::Rect kCornerCell{10, 10, 70, 75};

constexpr int kDialFrames = 9;  // the highest answer frame of any dial (lock 4's third dial)

// A click clip's and a lone pickup's place in a close-up; corners of a room right of its grid.
constexpr Rect kClickClip{200, 100, 300, 240};
constexpr Rect kPickup{300, 180, 80, 80};
constexpr framework::screen::Grid kCornerRight{{420, 60, 245, 95}, 0, 115, 1};

// A row of dials (or their pictures) across the top of a clip.
void dials(Layout& l, int count, int first, int last) {
    for (int k = 1; k <= count; ++k)
        l.place("N" + std::to_string(k), "g6.dial", {20.0 + (k - 1) * 58, 20, 50, 50}, first, last);
}

// The twelve order-lock buttons in a 4 x 3 grid.
void buttons(Layout& l, int first, int last) {
    for (int k = 0; k < 12; ++k)
        l.place("S" + std::to_string(k + 1), "g6.button", {20.0 + (k % 4) * 70, 20.0 + (k / 4) * 60, 60, 50},
                first, last);
}

// A drop target with its hit child `f`.
Layout target(const char* symbol, int frames) {
    Layout s{symbol, frames};
    s.place("f", "g6.hit", {30, 40, 200, 160});
    return s;
}

std::vector<Layout> buildLayouts() {
    std::vector<Layout> all;
    for (const Lock& l : locks()) {
        Layout s{"g6.lock" + std::to_string(l.number), 1};
        dials(s, static_cast<int>(l.answer.size()), 1, 1);
        all.push_back(s);
    }
    Layout order{"g6.orderLock", 1};
    buttons(order, 1, 1);
    all.push_back(order);

    for (const Cupboard& c : cupboards()) {
        Layout s{"g6.cup" + std::to_string(c.number), c.lastFrame};
        if (c.number == 8) {
            buttons(s, 1, 0);
            // The open door leads to the second room.
            s.place("main2", "g6.hotspot", {300, 60, 110, 220}, c.lastFrame, c.lastFrame);
        } else if (c.number != 7) {
            const auto& l = locks()[c.number - 1];
            dials(s, static_cast<int>(l.answer.size()), 1, 0);
        }
        if (c.item) s.place("oc", "g6.item", {170, 120, 80, 70}, c.lastFrame, c.lastFrame);
        // Cupboard 1 holds the key to the second room's door, a pickup of its own.
        if (c.number == 1) s.place("oc", "g6.pickup6", {170, 120, 80, 70}, c.lastFrame, c.lastFrame);
        if (c.clue) {
            // The open cupboard shows the note and leads on to its close-up.
            s.place("clue", clueSymbol(6), {170, 130, 200, 30}, c.lastFrame, c.lastFrame);
            s.place("zoom28", "g6.hotspot", {400, 60, 110, 120}, c.lastFrame, c.lastFrame);
        }
        all.push_back(s);
    }

    for (int item : {2, 4, 5, 6, 8, 9}) {
        Layout s{"g6.pickup" + std::to_string(item), 1};
        s.place("oc", "g6.item", {0, 0, 60, 60});
        all.push_back(s);
    }
    for (int item : {2, 5, 9}) all.push_back(Layout{"g6.prop" + std::to_string(item), 1});

    Layout remote = target("g6.remoteTarget", 44);
    remote.place("zoom11", "g6.hotspot", {250, 60, 110, 100}, 44, 44);
    all.push_back(remote);
    Layout keyDoor = target("g6.keyDoor", 34);
    keyDoor.place("main3", "g6.hotspot", {250, 40, 120, 200}, 34, 34);
    all.push_back(keyDoor);
    Layout keyTarget = target("g6.keyTarget", 31);
    keyTarget.place("clue", clueSymbol(3), {240, 60, 170, 30}, 31, 31);
    all.push_back(keyTarget);
    Layout brush = target("g6.brushTarget", 47);
    brush.place("clue", clueSymbol(4), {240, 60, 130, 30}, 47, 47);
    all.push_back(brush);
    all.push_back(target("g6.finalDoorTwin", 43));

    Layout wire = target("g6.wireTarget", 39);
    wire.label(14, "a").label(15, "a1");
    wire.place("mc", "g6.switch", {260, 60, 80, 80}, 14, 39);
    wire.place("clue", clueSymbol(2), {240, 160, 130, 30}, 39, 39);
    all.push_back(wire);
    Layout sw{"g6.switchTwin", 2};
    sw.place("mc", "g6.switch", {40, 40, 100, 100});
    all.push_back(sw);

    Layout wheel = target("g6.wheelMount", 37);
    wheel.label(6, "a").label(7, "a1");
    // The cover stands beside the place it opens, so that place reads while it is closed.
    wheel.place("mc", "g6.cover", {250, 40, 150, 160}, 1, 1);
    all.push_back(wheel);
    Layout wheelTwin{"g6.wheelTwin", 37};
    wheelTwin.label(6, "a").label(7, "a1");
    all.push_back(wheelTwin);

    // The bow slots stand further apart than an item is wide, so a bow meets one slot only.
    Layout board{"g6.bowBoard", 21};
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        all.push_back(Layout{"g6.bowSlot" + n, 14});
        board.place("i" + n, "g6.bowSlot" + n, {20.0 + (k - 1) * 150, 30, 80, 80});
    }
    board.place("oc", "g6.pickup8", {180, 180, 80, 70}, 21, 21);
    all.push_back(board);

    Layout drawer{"g6.drawer", 19};
    drawer.place("mc", "g6.mc", {40, 40, 160, 100}, 1, 1);
    drawer.place("oc", "g6.pickup4", {80, 60, 80, 70}, 19, 19);
    all.push_back(drawer);
    Layout box{"g6.bowBox", 20};
    box.place("mc", "g6.mc", {40, 40, 160, 100}, 1, 1);
    box.place("oc", "g6.item", {80, 60, 80, 70}, 20, 20);
    all.push_back(box);

    // The final door rests on "a" once opened; from there its hotspot leads through the door.
    Layout finalDoor = target("g6.finalDoor", 22);
    finalDoor.label(21, "a");
    finalDoor.place("zoom34", "g6.hotspot", {250, 60, 110, 100}, 21, 21);
    all.push_back(finalDoor);
    all.push_back(Layout{"g6.doorAnim", 23});
    all.push_back(Layout{"g6.escape", 24});

    return all;
}

}  // namespace

const std::vector<Prop>& props() {
    static const std::vector<Prop> all = {
        {2, "main1", {450, 290, 40, 40}}, {5, "zoom6", {580, 100, 40, 40}}, {9, "main4", {140, 180, 40, 40}}};
    return all;
}

std::string clueSymbol(int lock) { return lock ? "g6.clue.lock" + std::to_string(lock) : "g6.clue.order"; }

const framework::LayoutBook clipLayout(buildLayouts, "game 6", "g6.missing");

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g6");
    defineAs(lib, "g6.mc", Kind::PuzzleButton);
    defineAs(lib, "g6.cover", Kind::PuzzleButton);
    defineAs(lib, "g6.switch", Kind::PuzzleButton, 2);
    defineAs(lib, "g6.dial", Kind::Dial, kDialFrames);
    defineAs(lib, "g6.button", Kind::PuzzleButton, 2);
    // The clue pictures; their texts come from the locks' answers (presentation.cpp).
    framework::defineText(lib, clueSymbol(0), "");
    for (const Lock& l : locks()) framework::defineText(lib, clueSymbol(l.number), "");
    framework::defineHotspotStrip(lib, "g6.corner.main1", "g6.hotspot", {"zoom37", "zoom38", "zoom39"},
                                  kCornerCell, 80);
    framework::defineHotspotStrip(lib, "g6.corner.main3", "g6.hotspot", {"zoom21", "zoom35", "zoom36"},
                                  kCornerCell, 80);
    framework::defineHotspotStrip(lib, "g6.corner.main4", "g6.hotspot", {"zoom14"}, kCornerCell, 80);
    framework::defineHotspotStrip(lib, "g6.corner.zoom6", "g6.hotspot", {"zoom7", "zoom8"}, kCornerCell, 80);
}

std::vector<LayoutClip> viewLayout() {
    using namespace framework::screen;
    std::vector<LayoutClip> v;
    Placer place(v, "g6.hotspot", "g6.hotspot");

    // Rooms: close-up hotspots in a grid, the rooms they lead to at the edges. The second room
    // is reached through cupboard 8 and the third through the key door only; the third room
    // leads back to the others and on to the fourth.
    const std::map<std::string, std::vector<int>> zooms = {
        {"main1", {1, 2, 9, 12, 15, 18, 23, 29}},
        {"main2", {4, 5, 6, 10, 22, 24, 31, 32, 33}},
        {"main3", {16, 19, 26}},
    };
    for (const auto& [room, list] : zooms) {
        std::vector<std::string> names;
        for (int z : list) names.push_back("zoom" + std::to_string(z));
        place.grid(room, names, kWideRoomGrid);
    }
    place.link("main1", kLinkLeft, "main2");
    place.link("main1", kLinkLeft, "main3")
        .link("main2", kLinkMid, "main3")
        .link("main4", kLinkRight, "main3");
    place.link("main3", kLinkLeft, "main4");
    place.at("corner", "g6.corner.main1", kCornerRight.cell(0, 1), {"main1"});
    place.at("corner", "g6.corner.main3", kCornerRight.cell(0, 0), {"main3"});
    place.at("corner", "g6.corner.main4", kWideRoomGrid.cell(0, 0), {"main4"});
    place.at("corner", "g6.corner.zoom6", {480, 300, 165, 95}, {"zoom6"});
    for (const Prop& p : props()) place.at("prop", "g6.prop" + std::to_string(p.item), p.rect, {p.view});

    // Close-ups.
    for (const Lock& l : locks()) place.at("lock", "g6.lock" + std::to_string(l.number), kScene, {l.view});
    place.at("lock", "g6.orderLock", kScene, {"zoom2"});
    for (const Cupboard& c : cupboards())
        place.at("cupboard", "g6.cup" + std::to_string(c.number), kScene, {c.view});
    place.at("clue", clueSymbol(0), kClueLine, {"zoom1"});
    place.at("clue", clueSymbol(1), kClueLine, {"zoom11"});
    place.at("clue", clueSymbol(6), kClueLine, {"zoom28"});
    place.at("wheel", "g6.wheelTwin", kScene, {"zoom4"});
    place.at("door", "g6.finalDoorTwin", kScene, {"zoom5"});
    place.at("WAnim", "g6.wireTarget", {60, 80, 400, 220}, {"zoom6"});
    place.at("switch", "g6.switchTwin", kClickClip, {"zoom7"});
    place.at("pickup", "g6.pickup5", kPickup, {"zoom8"});
    place.at("drawer", "g6.drawer", kClickClip, {"zoom9"});
    place.at("RAnim", "g6.remoteTarget", kScene, {"zoom10"});
    place.at("pickup", "g6.pickup9", kPickup, {"zoom14"});
    place.at("KAnim", "g6.keyDoor", kScene, {"zoom15"});
    place.at("KAnim", "g6.keyTarget", kScene, {"zoom18"});
    place.at("pinkAnim", "g6.bowBoard", {140, 70, 420, 320}, {"zoom22"});
    place.at("box", "g6.bowBox", kClickClip, {"zoom23"});
    place.at("CAnim", "g6.wheelMount", kScene, {"zoom31"});
    place.at("KAnim", "g6.finalDoor", kScene, {"zoom33"});
    place.at("door", "g6.doorAnim", {140, 80, 200, 280}, {"zoom34"});
    place.at("GRT", "g6.escape", {360, 80, 200, 280}, {"zoom34"});
    place.at("pickup", "g6.pickup2", kPickup, {"zoom37"});

    // Inner windows.
    place.at("BAnim", "g6.brushTarget", kScene, {"iner1"});
    place.at("clue", clueSymbol(5), kClueLine, {"iner2"});
    return v;
}

}  // namespace game06
