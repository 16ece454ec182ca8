// Game 6's layout. The drawing area is 800 x 480; the inventory column takes x >= 700, the play
// furniture the band above y = 40 and the back button and caption the band below y = 436, so
// every view's clips lie in x 20..690, y 50..430 (inner windows keep clear of "closeBtn" at the
// top right).
#include <map>

#include "games/game06/game06.hpp"
#include "platform/runtime.hpp"

namespace game06 {

using framework::AddressedPath;
using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Rect;
using platform::Role;

namespace {

constexpr int kDialFrames = 9;  // the highest answer frame of any dial (lock 4's third dial)

// What the clue pictures show: the answer of the lock they belong to.
const std::map<std::string, std::string> kClues = {
    {"g6.clue.order", "4 6 3 1"},       {"g6.clue.lock1", "4 2 1 3"}, {"g6.clue.lock2", "4 1 2 3"},
    {"g6.clue.lock3", "3 6 1 4 2 5 1"}, {"g6.clue.lock4", "6 3 9"},   {"g6.clue.lock5", "6 1 2 5 4 6"},
    {"g6.clue.lock6", "5 4 6 3"},
};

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

std::map<std::string, Layout> buildLayouts() {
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
        if (c.clue) s.place("clue", "g6.clue.lock6", {170, 130, 200, 30}, c.lastFrame, c.lastFrame);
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
    keyTarget.place("clue", "g6.clue.lock3", {240, 60, 170, 30}, 31, 31);
    all.push_back(keyTarget);
    Layout brush = target("g6.brushTarget", 47);
    brush.place("clue", "g6.clue.lock4", {240, 60, 130, 30}, 47, 47);
    all.push_back(brush);
    all.push_back(target("g6.finalDoorTwin", 43));

    Layout wire = target("g6.wireTarget", 39);
    wire.label(14, "a").label(15, "a1");
    wire.place("mc", "g6.switch", {260, 60, 80, 80}, 14, 39);
    wire.place("clue", "g6.clue.lock2", {240, 160, 130, 30}, 39, 39);
    all.push_back(wire);
    Layout sw{"g6.switchTwin", 2};
    sw.place("mc", "g6.switch", {40, 40, 100, 100});
    all.push_back(sw);

    Layout wheel = target("g6.wheelMount", 37);
    wheel.label(6, "a").label(7, "a1");
    wheel.place("mc", "g6.cover", {20, 30, 220, 180}, 1, 1);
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

    std::map<std::string, Layout> byName;
    for (auto& l : all) byName.emplace(l.symbol, std::move(l));
    return byName;
}

const std::map<std::string, Layout>& layouts() {
    static const std::map<std::string, Layout> byName = buildLayouts();
    return byName;
}

// Cell c (0..4), row r (0..1) of a room's hotspot grid.
Rect cell(int c, int r) { return {30.0 + c * 130, 60.0 + r * 115, 115, 95}; }

// A corner of a view with hotspots to close-ups that the game clip does not carry by name.
void corner(platform::SymbolLibrary& lib, const std::string& symbol, std::vector<std::string> zooms) {
    platform::Symbol& s = lib.define(symbol);
    s.role = Role::Scene;
    for (size_t k = 0; k < zooms.size(); ++k) s.place(zooms[k], "g6.hotspot", {10.0 + k * 80, 10, 70, 75});
}

}  // namespace

const Layout& clipLayout(const std::string& symbol) {
    static const Layout none{"g6.missing", 1};
    auto it = layouts().find(symbol);
    if (it != layouts().end()) return it->second;
    platform::trace("game 6: no layout for \"" + symbol + "\"");
    return none;
}

void definePlainSymbols(platform::SymbolLibrary& lib) {
    lib.define("g6.hotspot").role = Role::Hotspot;
    lib.define("g6.hit").role = Role::Scene;
    lib.define("g6.item").role = Role::Item;
    lib.define("g6.mc").role = Role::Button;
    lib.define("g6.cover").role = Role::Button;
    lib.define("g6.switch", 2).role = Role::Button;
    lib.define("g6.dial", kDialFrames).role = Role::Button;
    lib.define("g6.button", 2).role = Role::Button;
    for (const auto& [name, text] : kClues) {
        platform::Symbol& s = lib.define(name);
        s.role = Role::Text;
        s.isText = true;
        s.text = text;
    }
    corner(lib, "g6.corner.main1", {"zoom37", "zoom38", "zoom39"});
    corner(lib, "g6.corner.main3", {"zoom21", "zoom35", "zoom36"});
    corner(lib, "g6.corner.main4", {"zoom14"});
    corner(lib, "g6.corner.zoom6", {"zoom7", "zoom8"});
}

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> v;
    auto put = [&](const char* name, const std::string& symbol, Rect r, const char* view) {
        v.push_back({name, symbol, r, {view}});
    };

    // Rooms: close-up hotspots in a grid, the rooms it leads to along the bottom. The second
    // room is reached through cupboard 8 and the third through the key door only; the third room
    // leads back to the others and on to the fourth.
    const std::map<std::string, std::vector<int>> zooms = {
        {"main1", {1, 2, 9, 12, 15, 18, 23, 29}},
        {"main2", {4, 5, 6, 10, 22, 24, 28, 31, 32, 33}},
        {"main3", {16, 19, 26}},
    };
    for (const auto& [room, list] : zooms)
        for (size_t i = 0; i < list.size(); ++i)
            v.push_back({"zoom" + std::to_string(list[i]),
                         "g6.hotspot",
                         cell(static_cast<int>(i % 5), static_cast<int>(i / 5)),
                         {room}});
    const std::map<std::string, std::vector<std::string>> links = {
        {"main2", {"main1"}},
        {"main3", {"main1", "main2", "main4"}},
        {"main4", {"main3"}},
    };
    for (const auto& [room, list] : links)
        for (size_t i = 0; i < list.size(); ++i)
            v.push_back({list[i], "g6.hotspot", {30.0 + i * 130, 350, 115, 50}, {room}});
    put("corner", "g6.corner.main1", {420, 175, 245, 95}, "main1");
    put("corner", "g6.corner.main3", {420, 60, 245, 95}, "main3");
    put("corner", "g6.corner.main4", {30, 60, 95, 95}, "main4");
    put("corner", "g6.corner.zoom6", {480, 300, 165, 95}, "zoom6");
    // Pictures of items that a close-up of the same place offers.
    put("prop", "g6.prop2", {450, 290, 40, 40}, "main1");
    put("prop", "g6.prop5", {580, 100, 40, 40}, "zoom6");
    put("prop", "g6.prop9", {60, 180, 40, 40}, "main4");

    // Close-ups.
    const Rect scene{140, 80, 420, 280};
    for (const Lock& l : locks()) put("lock", "g6.lock" + std::to_string(l.number), scene, l.view);
    put("lock", "g6.orderLock", scene, "zoom2");
    for (const Cupboard& c : cupboards()) put("cupboard", "g6.cup" + std::to_string(c.number), scene, c.view);
    put("clue", "g6.clue.order", {250, 200, 200, 30}, "zoom1");
    put("clue", "g6.clue.lock1", {250, 200, 200, 30}, "zoom11");
    put("clue", "g6.clue.lock6", {250, 200, 200, 30}, "zoom28");
    put("wheel", "g6.wheelTwin", scene, "zoom4");
    put("door", "g6.finalDoorTwin", scene, "zoom5");
    put("WAnim", "g6.wireTarget", {60, 80, 400, 220}, "zoom6");
    put("switch", "g6.switchTwin", {200, 100, 300, 240}, "zoom7");
    put("pickup", "g6.pickup5", {300, 180, 80, 80}, "zoom8");
    put("drawer", "g6.drawer", {200, 100, 300, 240}, "zoom9");
    put("RAnim", "g6.remoteTarget", scene, "zoom10");
    put("pickup", "g6.pickup9", {300, 180, 80, 80}, "zoom14");
    put("KAnim", "g6.keyDoor", scene, "zoom15");
    put("KAnim", "g6.keyTarget", scene, "zoom18");
    put("pinkAnim", "g6.bowBoard", {140, 70, 420, 320}, "zoom22");
    put("box", "g6.bowBox", {200, 100, 300, 240}, "zoom23");
    put("CAnim", "g6.wheelMount", scene, "zoom31");
    put("KAnim", "g6.finalDoor", scene, "zoom33");
    put("door", "g6.doorAnim", {140, 80, 200, 280}, "zoom34");
    put("GRT", "g6.escape", {360, 80, 200, 280}, "zoom34");
    put("pickup", "g6.pickup2", {300, 180, 80, 80}, "zoom37");

    // Inner windows.
    put("BAnim", "g6.brushTarget", scene, "iner1");
    put("clue", "g6.clue.lock5", {250, 200, 200, 30}, "iner2");
    return v;
}

std::vector<AddressedPath> addressedPaths() {
    std::vector<AddressedPath> a;
    for (const Lock& l : locks())
        for (size_t k = 1; k <= l.answer.size(); ++k) a.push_back({l.view, "lock.N" + std::to_string(k)});
    for (int k = 1; k <= 12; ++k) a.push_back({"zoom2", "lock.S" + std::to_string(k)});
    for (const Cupboard& c : cupboards())
        if (c.item) a.push_back({c.view, "cupboard.oc"});
    a.push_back({"zoom3", "cupboard.main2"});
    a.push_back({"zoom13", "cupboard.oc.oc"});
    a.push_back({"zoom6", "WAnim.mc"});
    a.push_back({"zoom7", "switch.mc"});
    a.push_back({"zoom9", "drawer.mc"});
    a.push_back({"zoom9", "drawer.oc.oc"});
    a.push_back({"zoom10", "RAnim.zoom11"});
    a.push_back({"zoom15", "KAnim.main3"});
    a.push_back({"zoom22", "pinkAnim.oc.oc"});
    a.push_back({"zoom23", "box.mc"});
    a.push_back({"zoom23", "box.oc"});
    a.push_back({"zoom31", "CAnim.mc"});
    a.push_back({"zoom34", "door"});
    a.push_back({"zoom34", "GRT"});
    for (const char* view : {"zoom8", "zoom14", "zoom37"}) a.push_back({view, "pickup.oc"});
    return a;
}

}  // namespace game06
