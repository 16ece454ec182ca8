// Game 14's layout. The drawing area is 800 x 480; the inventory column takes x >= 700, the play
// furniture the band above y = 40 and the back button and caption the band below y = 436, so
// every view's clips lie in x 20..690, y 50..430 (inner windows keep clear of "closeBtn" at the
// top right).
//
// Room 1 ("main1") reaches room 2 only through the door of "zoom4" (and its twin in the room);
// room 2 leads back to room 1 and on to room 3, room 3 back to room 2 and on to room 4. "zoom22"
// and "zoom26" are reached only through the locks in front of them.
#include <map>

#include "games/game14/game14.hpp"
#include "platform/runtime.hpp"

namespace game14 {

using framework::AddressedPath;
using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Rect;
using platform::Role;

namespace {

constexpr int kDialFrames = 9;  // the highest answer frame of any dial is 8

// What the clue pictures show.
const std::map<std::string, std::string> kClues = {
    {"g14.clue.lock12", "1 2 3 4 5"},  {"g14.clue.lock8", "1 2 3 4 5 6 7 8"}, {"g14.clue.dial1", "2 1 4 3"},
    {"g14.clue.dial2", "2 1 3 1 4 1"}, {"g14.clue.dial3", "3 4 1 2"},         {"g14.clue.dial4", "5 4 8 7"},
    {"g14.clue.dial5", "4 3 1 2"},     {"g14.clue.dial6", "4 5 3"},           {"g14.clue.dial7", "3 4 1 2"},
    {"g14.clue.dial8", "8 5"},
};

const Rect kScene{140, 80, 420, 280};
const Rect kSmall{200, 100, 300, 240};
const Rect kItem{300, 180, 80, 80};
const Rect kClue{250, 200, 200, 30};

// Buttons in rows of four across the top of a lock.
void buttons(Layout& l, int count) {
    for (int k = 0; k < count; ++k)
        l.place("S" + std::to_string(k + 1), "g14.button", {20.0 + (k % 4) * 70, 20.0 + (k / 4) * 60, 60, 50},
                1, 1);
}

// A drop target with its hit child `f` on every frame.
Layout target(const char* symbol, int frames) {
    Layout s{symbol, frames};
    s.place("f", "g14.hit", {30, 40, 200, 160});
    return s;
}

std::map<std::string, Layout> buildLayouts() {
    std::vector<Layout> all;
    for (const Dial& d : dials()) {
        Layout s{d.symbol, d.openFrame};
        for (size_t k = 1; k <= d.answer.size(); ++k)
            s.place("N" + std::to_string(k), "g14.dial", {20.0 + (k - 1) * 58, 20, 50, 50}, 1, 1);
        if (d.item) s.place("oc", "g14.item", {170, 120, 80, 70}, d.openFrame, d.openFrame);
        if (d.clue) s.place("clue", "g14.clue.dial6", {170, 130, 200, 30}, d.openFrame, d.openFrame);
        all.push_back(s);
    }

    Layout lock12{"g14.lock12", 10};
    buttons(lock12, 12);
    for (int k = 1; k <= 4; ++k)
        lock12.place("L" + std::to_string(k), "g14.lamp", {300, 20.0 + (k - 1) * 40, 30, 30}, 1, 1);
    lock12.place("oc", "g14.item", {170, 120, 80, 70}, 10, 10);
    all.push_back(lock12);
    Layout lock8{"g14.lock8", 10};
    buttons(lock8, 8);
    lock8.place("oc", "g14.item", {170, 120, 80, 70}, 10, 10);
    all.push_back(lock8);

    for (const Click& c : clicks()) {
        Layout s{"g14.click" + std::to_string(c.number), c.openFrame};
        s.place("mc", "g14.mc", {40, 40, 160, 100}, 1, 1);
        if (c.item) s.place("oc", "g14.item", {80, 60, 80, 70}, c.openFrame, c.openFrame);
        if (c.number == 3) s.place("clue", "g14.clue.dial1", {20, 20, 200, 30}, c.openFrame, c.openFrame);
        if (c.number == 4) s.place("clue", "g14.clue.dial3", {20, 20, 200, 30}, c.openFrame, c.openFrame);
        all.push_back(s);
    }

    for (const Pickup& p : pickups()) {
        const std::string n = std::to_string(p.item);
        Layout s{"g14.pickup" + n, 1};
        s.place("oc", "g14.item", {0, 0, 60, 60});
        all.push_back(s);
        all.push_back(Layout{"g14.prop" + n, 1});
    }

    Layout compartment{"g14.compartment", 10};
    compartment.place("oc", "g14.item", {170, 120, 80, 70}, 10, 10);
    all.push_back(compartment);

    // Box slots stand closer than an item is wide, so one item can touch two slots.
    for (const Box& b : boxes()) {
        Layout board{b.symbol, b.openFrame};
        for (int k = 1; k <= 3; ++k) {
            const std::string n = std::to_string(k), slot = std::string(b.symbol) + ".slot" + n;
            all.push_back(Layout{slot, b.slotFrames});
            board.place("i" + n, slot, {20.0 + (k - 1) * 70, 30, 50, 50}, 1, 1);
        }
        board.place("oc", "g14.item", {180, 180, 80, 70}, b.openFrame, b.openFrame);
        all.push_back(board);
    }

    // The door opens into room 2; its twin in room 1 leads to the door's close-up and, once the
    // door is open, into room 2.
    Layout door = target("g14.door", 26);
    door.place("main2", "g14.hotspot", {250, 40, 120, 200}, 26, 26);
    all.push_back(door);
    Layout twin{"g14.doorTwin", 26};
    twin.place("zoom4", "g14.hotspot", {10, 10, 100, 75}, 1, 26);
    twin.place("main2", "g14.hotspot", {130, 10, 100, 75}, 26, 26);
    all.push_back(twin);

    Layout cupboard = target("g14.cupboard", 16);
    cupboard.place("clue", "g14.clue.dial5", {240, 60, 130, 30}, 16, 16);
    all.push_back(cupboard);
    all.push_back(target("g14.symbolLock", 12));
    all.push_back(Layout{"g14.symbolLockTwin", 12});
    all.push_back(target("g14.cupLock", 11));
    all.push_back(Layout{"g14.cupLockTwin", 11});
    Layout tape = target("g14.tape", 137);
    tape.place("clue", "g14.clue.dial4", {240, 60, 130, 30}, 137, 137);
    all.push_back(tape);
    all.push_back(target("g14.exit", 33));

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

// A corner of a room with hotspots to close-ups that the game clip does not carry by name.
void corner(platform::SymbolLibrary& lib, const std::string& symbol, std::vector<std::string> zooms) {
    platform::Symbol& s = lib.define(symbol);
    s.role = Role::Scene;
    for (size_t k = 0; k < zooms.size(); ++k) s.place(zooms[k], "g14.hotspot", {10.0 + k * 80, 5, 70, 45});
}

}  // namespace

const Layout& clipLayout(const std::string& symbol) {
    static const Layout none{"g14.missing", 1};
    auto it = layouts().find(symbol);
    if (it != layouts().end()) return it->second;
    platform::trace("game 14: no layout for \"" + symbol + "\"");
    return none;
}

void definePlainSymbols(platform::SymbolLibrary& lib) {
    lib.define("g14.hotspot").role = Role::Hotspot;
    lib.define("g14.hit").role = Role::Scene;
    lib.define("g14.item").role = Role::Item;
    lib.define("g14.mc").role = Role::Button;
    lib.define("g14.dial", kDialFrames).role = Role::Button;
    lib.define("g14.button", 2).role = Role::Button;
    platform::Symbol& lamp = lib.define("g14.lamp", 2);
    lamp.role = Role::Panel;
    lamp.script(2, [](platform::Clip& c) { c.stop(); });  // a lit lamp stays lit
    for (const auto& [name, text] : kClues) {
        platform::Symbol& s = lib.define(name);
        s.role = Role::Text;
        s.isText = true;
        s.text = text;
    }
    corner(lib, "g14.corner.main2", {"zoom8", "zoom28", "zoom29", "zoom31"});
    corner(lib, "g14.corner.main3", {"zoom30", "zoom32", "zoom33"});
}

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> v;
    auto put = [&](const char* name, const std::string& symbol, Rect r, const std::string& view) {
        v.push_back({name, symbol, r, {view}});
    };

    // Rooms: close-up hotspots in a grid, the rooms they lead to along the bottom.
    const std::map<std::string, std::vector<int>> zooms = {
        {"main1", {1, 2, 3, 5, 6, 7, 18, 23}},
        {"main2", {9, 10, 11, 12, 13, 17, 27}},
        {"main3", {14, 15, 16, 19, 20, 21, 24, 25}},
    };
    for (const auto& [room, list] : zooms)
        for (size_t i = 0; i < list.size(); ++i)
            v.push_back({"zoom" + std::to_string(list[i]),
                         "g14.hotspot",
                         cell(static_cast<int>(i % 5), static_cast<int>(i / 5)),
                         {room}});
    const std::map<std::string, std::vector<std::string>> links = {
        {"main2", {"main1", "main3"}},
        {"main3", {"bmain2", "main4"}},
        {"main4", {"main3"}},
    };
    for (const auto& [room, list] : links)
        for (size_t i = 0; i < list.size(); ++i)
            v.push_back({list[i], "g14.hotspot", {30.0 + i * 130, 360, 115, 50}, {room}});
    put("door", "g14.doorTwin", {420, 175, 245, 95}, "main1");
    put("corner", "g14.corner.main2", {30, 290, 330, 55}, "main2");
    put("corner", "g14.corner.main3", {30, 290, 250, 55}, "main3");
    // Pictures of items that a close-up of the same place offers.
    for (size_t i = 0; i < pickups().size(); ++i) {
        const Pickup& p = pickups()[i];
        const Rect r{420.0 + i * 50, 300, 40, 40};
        v.push_back({"prop" + std::to_string(p.item), "g14.prop" + std::to_string(p.item), r, {p.propView}});
    }

    // Close-ups.
    for (const Dial& d : dials()) put("dial", d.symbol, kScene, d.view);
    put("lock", "g14.lock12", kScene, "zoom6");
    put("lock", "g14.lock8", kScene, "zoom28");
    const char* clickNames[] = {"drawer", "tray", "clip", "clip", "clip"};
    for (const Click& c : clicks())
        put(clickNames[c.number - 1], "g14.click" + std::to_string(c.number), kSmall, c.view);
    for (const Pickup& p : pickups()) put("pickup", "g14.pickup" + std::to_string(p.item), kItem, p.view);
    for (const Box& b : boxes()) put("pinkAnim", b.symbol, {140, 70, 420, 320}, b.view);
    put("compartment", "g14.compartment", kSmall, "zoom22");
    put("KAnim", "g14.door", kScene, "zoom4");
    put("KAnim", "g14.cupboard", kScene, "zoom18");
    put("SAnim", "g14.symbolLock", kScene, "zoom21");
    put("twin", "g14.symbolLockTwin", kSmall, "zoom19");
    put("KAnim", "g14.cupLock", kScene, "zoom25");
    put("twin", "g14.cupLockTwin", kSmall, "zoom24");
    put("KAnim", "g14.exit", kScene, "zoom27");
    put("clue", "g14.clue.lock12", kClue, "zoom5");
    put("clue", "g14.clue.lock8", kClue, "zoom30");
    put("clue", "g14.clue.dial8", {250, 380, 200, 30}, "zoom26");

    // Inner windows.
    put("TAnim", "g14.tape", kScene, "iner5");
    put("clue", "g14.clue.dial2", kClue, "iner2");
    put("clue2", "g14.clue.dial3", {250, 250, 200, 30}, "iner2");
    put("clue", "g14.clue.dial7", kClue, "iner6");
    return v;
}

std::vector<AddressedPath> addressedPaths() {
    std::vector<AddressedPath> a;
    for (const Dial& d : dials()) {
        for (size_t k = 1; k <= d.answer.size(); ++k) a.push_back({d.view, "dial.N" + std::to_string(k)});
        if (d.item) a.push_back({d.view, "dial.oc"});
    }
    for (int k = 1; k <= 12; ++k) a.push_back({"zoom6", "lock.S" + std::to_string(k)});
    for (int k = 1; k <= 4; ++k) a.push_back({"zoom6", "lock.L" + std::to_string(k)});
    for (int k = 1; k <= 8; ++k) a.push_back({"zoom28", "lock.S" + std::to_string(k)});
    a.push_back({"zoom6", "lock.oc"});
    a.push_back({"zoom28", "lock.oc"});
    const char* clickNames[] = {"drawer", "tray", "clip", "clip", "clip"};
    for (const Click& c : clicks()) {
        const std::string name = clickNames[c.number - 1];
        a.push_back({c.view, name + ".mc"});
        if (c.item) a.push_back({c.view, name + ".oc"});
    }
    for (const Pickup& p : pickups()) a.push_back({p.view, "pickup.oc"});
    for (const Box& b : boxes()) a.push_back({b.view, "pinkAnim.oc"});
    a.push_back({"zoom22", "compartment.oc"});
    a.push_back({"zoom4", "KAnim.main2"});
    a.push_back({"main1", "door.zoom4"});
    a.push_back({"main1", "door.main2"});
    return a;
}

}  // namespace game14
