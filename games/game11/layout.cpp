// Game 11's layout. The drawing area is 800 x 480; the inventory column takes x >= 700, the play
// furniture the band above y = 40 and the back button and caption the band below y = 436, so
// every view's clips lie in x 20..690, y 50..430 (inner windows keep clear of "closeBtn" at
// the top right).
//
// The close-ups of the first room are reached from it directly, except four that the area cover
// holds until the order puzzle is solved; the second room's lock, once open, leads to the
// close-ups of the last part of the game, the last door among them.
#include <map>

#include "games/game11/game11.hpp"
#include "platform/runtime.hpp"

namespace game11 {

using framework::AddressedPath;
using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Rect;
using platform::Role;

namespace {

// The clue texts, as the pictures show them.
const std::map<std::string, std::string> kTexts = {
    {"g11.text.loop", "3 1 4 2"},
    {"g11.text.cupboard", "3 1 7 8 2 4"},
    {"g11.text.radio", "2 4 1 3"},
    {"g11.text.drawer", "2 7 4 6 5"},
    {"g11.text.paper1", "10 6 5 7 9"},
    {"g11.text.paper2", "6 3 7 5"},
    {"g11.text.badge", "5 3 6 3 1 6 4 2 3"},
    {"g11.text.board", "2 4 _ _"},
    {"g11.text.wall", "_ _ 6 8"},
    {"g11.text.note4", "Five dials: read the clue paper"},
    {"g11.text.note5", "Four dials: read the second paper"},
    {"g11.text.note6", "Nine dials: read the badge"},
};

// The close-up hotspots that the area cover and the open room lock hold.
const char* const kCovered[] = {"zoom2", "zoom4", "zoom11", "zoom16"};
const char* const kBehindLock[] = {"zoom8", "zoom15", "zoom18", "zoom20", "zoom21"};

Layout dials(const std::string& symbol, int count, int frames) {
    Layout s{symbol, frames};
    for (int k = 1; k <= count; ++k)
        s.place("N" + std::to_string(k), "g11.dial", {20.0 + (k - 1) * 46, 20, 40, 50}, 1, 1);
    return s;
}

Layout lock(const Lock& l) {
    Layout s = dials(lockSymbol(l), static_cast<int>(l.answer.size()), l.lastFrame);
    if (l.reward) s.place("oc", "g11.item", {170, 120, 80, 70}, l.lastFrame);
    if (std::string(l.view) == "main2")
        for (int i = 0; i < 5; ++i)
            s.place(kBehindLock[i], "g11.hotspot", {10.0 + i * 82, 100, 75, 80}, l.lastFrame);
    return s;
}

// A click clip opened by its child `mc`; its last frame offers an item or shows a clue.
Layout clickClip(const char* symbol, int lastFrame, const char* text = nullptr) {
    Layout s{symbol, lastFrame};
    s.place("mc", "g11.mc", {20, 10, 160, 60}, 1, 1);
    if (text)
        s.place("clue", text, {20, 10, 260, 30}, lastFrame);
    else
        s.place("oc", "g11.item", {40, 20, 80, 60}, lastFrame);
    return s;
}

// A drop target with its hit child `f`; its last frame offers an item.
Layout target(const char* symbol, int lastFrame) {
    Layout s{symbol, lastFrame};
    s.place("f", "g11.hit", {30, 40, 200, 140});
    s.place("oc", "g11.item", {260, 60, 80, 70}, lastFrame);
    return s;
}

Layout offers(const char* symbol, Rect part) {
    Layout s{symbol, 1};
    s.place("oc", "g11.item", part);
    return s;
}

std::map<std::string, Layout> buildLayouts() {
    std::vector<Layout> all;
    for (const Lock& l : locks()) all.push_back(lock(l));
    for (const Twin& t : twins()) {
        Layout s = dials("g11.twin" + std::to_string(t.number), t.dials, t.frames);
        s.place("oc", "g11.item", {170, 120, 80, 70}, t.frames);
        all.push_back(s);
    }
    all.push_back(target("g11.scissorTarget", 61));
    all.push_back(target("g11.starTarget", 13));
    all.push_back(target("g11.keyTarget", 9));
    all.push_back(target("g11.secondKeyTarget", 12));
    all.push_back(clickClip("g11.drawer1", 3));
    all.push_back(clickClip("g11.drawer2", 3));
    all.push_back(clickClip("g11.drawer3", 3));
    all.push_back(clickClip("g11.note4", 2, "g11.text.note4"));
    all.push_back(clickClip("g11.note5", 2, "g11.text.note5"));
    all.push_back(clickClip("g11.note6", 2, "g11.text.note6"));
    all.push_back(offers("g11.phone", {0, 0, 80, 80}));
    all.push_back(offers("g11.battery1", {0, 0, 80, 80}));
    all.push_back(offers("g11.battery2", {0, 0, 80, 80}));
    all.push_back(offers("g11.phoneProp", {0, 0, 60, 40}));

    Layout loop{"g11.clueLoop", 90};
    loop.stopAtStart = false;
    loop.place("clue", "g11.text.loop", {20, 20, 200, 40});
    all.push_back(loop);

    Layout order{"g11.order", 2};
    for (int k = 1; k <= 10; ++k)
        order.place("S" + std::to_string(k), "g11.button",
                    {20.0 + ((k - 1) % 5) * 80, 20.0 + ((k - 1) / 5) * 90, 70, 70}, 1, 1);
    all.push_back(order);

    Layout cover{"g11.cover", 2};
    for (int i = 0; i < 4; ++i) cover.place(kCovered[i], "g11.hotspot", {i * 130.0, 0, 115, 80}, 2);
    all.push_back(cover);

    Layout radio{"g11.radio", 3};
    radio.place("mc", "g11.mc", {40, 40, 160, 100}, 1, 1);
    radio.place("W", "g11.compartment", {20, 10, 380, 250}, 2, 2);
    radio.place("clue", "g11.text.radio", {40, 40, 200, 30}, 3);
    all.push_back(radio);

    Layout compartment{"g11.compartment", 45};
    compartment.label(10, "a").label(11, "a1").label(16, "b").label(17, "b1");
    compartment.label(22, "c").label(23, "c1").label(29, "d").label(30, "d1").label(45, "e");
    compartment.place("mc1", "g11.mc", {20, 20, 120, 80}, 1, 1);
    compartment.place("f", "g11.hit", {160, 40, 200, 160});
    all.push_back(compartment);

    Layout door{"g11.door", 58};
    door.label(13, "a").label(14, "a1");
    door.place("f", "g11.hit", {100, 40, 220, 200});
    all.push_back(door);

    std::map<std::string, Layout> byName;
    for (auto& l : all) byName.emplace(l.symbol, std::move(l));
    return byName;
}

const std::map<std::string, Layout>& layouts() {
    static const std::map<std::string, Layout> byName = buildLayouts();
    return byName;
}

// Cell c (0..4), row r (0..2) of a room's hotspot grid.
Rect cell(int i) { return {30.0 + (i % 5) * 130, 60.0 + (i / 5) * 95, 115, 80}; }

}  // namespace

const Layout& clipLayout(const std::string& symbol) {
    static const Layout none{"g11.missing", 1};
    auto it = layouts().find(symbol);
    if (it != layouts().end()) return it->second;
    platform::trace("game 11: no layout for \"" + symbol + "\"");
    return none;
}

void definePlainSymbols(platform::SymbolLibrary& lib) {
    lib.define("g11.hotspot").role = Role::Hotspot;
    lib.define("g11.hit").role = Role::Scene;
    lib.define("g11.item").role = Role::Item;
    lib.define("g11.mc").role = Role::Button;
    lib.define("g11.dial", kDialFrames).role = Role::Button;
    lib.define("g11.button", 2).role = Role::Button;
    for (const auto& [name, text] : kTexts) {
        platform::Symbol& s = lib.define(name);
        s.role = Role::Text;
        s.isText = true;
        s.text = text;
    }
}

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> v;
    auto put = [&](const std::string& name, const std::string& symbol, Rect r, const std::string& view) {
        v.push_back({name, symbol, r, {view}});
    };

    // Rooms: close-up hotspots in a grid, the other rooms along the bottom.
    const std::map<std::string, std::vector<int>> zooms = {
        {"main1", {1, 5, 6, 7, 9, 10, 19, 22, 23, 24, 25}},
        {"main2", {}},
        {"main3", {12, 13, 14, 17}},
        {"main4", {}},
    };
    for (const auto& [room, list] : zooms) {
        for (size_t i = 0; i < list.size(); ++i)
            put("zoom" + std::to_string(list[i]), "g11.hotspot", cell(static_cast<int>(i)), room);
        int slot = 0;
        for (int k = 1; k <= 4; ++k) {
            const std::string other = "main" + std::to_string(k);
            if (other != room) put(other, "g11.hotspot", {30.0 + slot++ * 130, 350, 115, 50}, room);
        }
    }
    put("cover", "g11.cover", {160, 250, 520, 80}, "main1");
    put("phoneProp", "g11.phoneProp", {620, 360, 60, 40}, "main1");
    put("zoom3", "g11.hotspot", {580, 60, 110, 80}, "main2");
    put("clue", "g11.text.wall", {250, 150, 200, 40}, "main4");

    // Close-ups.
    const Rect scene{140, 80, 420, 280};
    for (const Lock& l : locks()) {
        const bool room = std::string(l.view) == "main2";
        const bool wide = l.answer.size() > 6;
        put(l.instance, lockSymbol(l),
            room   ? Rect{140, 60, 420, 280}
            : wide ? Rect{140, 60, 440, 200}
                   : scene,
            l.view);
    }
    for (const Twin& t : twins())
        put("twin" + std::to_string(t.number), "g11.twin" + std::to_string(t.number),
            t.dials > 6 ? Rect{140, 60, 440, 200} : scene, t.view);
    put("loop", "g11.clueLoop", scene, "zoom1");
    put("drawer1", "g11.drawer1", {200, 120, 300, 200}, "zoom2");
    put("drawer2", "g11.drawer2", {200, 120, 300, 200}, "zoom4");
    put("drawer3", "g11.drawer3", {200, 120, 300, 200}, "zoom25");
    put("clue", "g11.text.cupboard", {250, 150, 200, 40}, "zoom5");
    put("phone", "g11.phone", {300, 180, 80, 80}, "zoom7");
    put("order", "g11.order", {140, 100, 420, 200}, "zoom9");
    put("clue", "g11.text.drawer", {250, 150, 200, 40}, "zoom11");
    put("battery1", "g11.battery1", {450, 250, 80, 80}, "zoom11");
    put("battery2", "g11.battery2", {200, 180, 80, 80}, "zoom16");
    put("zoom26", "g11.hotspot", {420, 120, 120, 100}, "zoom16");
    put("SAnim", "g11.scissorTarget", scene, "zoom12");
    put("SAnim", "g11.starTarget", scene, "zoom13");
    put("KAnim", "g11.keyTarget", scene, "zoom14");
    put("KAnim", "g11.secondKeyTarget", scene, "zoom17");
    put("note4", "g11.note4", {200, 120, 300, 120}, "zoom19");
    put("note6", "g11.note6", {140, 290, 300, 100}, "zoom20");
    put("HAnim", "g11.door", scene, "zoom21");
    put("note5", "g11.note5", {200, 120, 300, 120}, "zoom26");

    // Inner windows: the clue board, the radio, the two clue papers and the badge.
    put("clue", "g11.text.board", {250, 150, 200, 40}, "iner1");
    put("WAnim", "g11.radio", {140, 90, 420, 280}, "iner2");
    put("clue", "g11.text.paper1", {250, 150, 200, 40}, "iner3");
    put("clue", "g11.text.paper2", {250, 150, 200, 40}, "iner4");
    put("clue", "g11.text.badge", {220, 150, 260, 40}, "iner5");
    return v;
}

std::vector<AddressedPath> addressedPaths() {
    std::vector<AddressedPath> a;
    for (const Lock& l : locks()) {
        for (size_t k = 1; k <= l.answer.size(); ++k)
            a.push_back({l.view, std::string(l.instance) + ".N" + std::to_string(k)});
        if (l.reward) a.push_back({l.view, std::string(l.instance) + ".oc"});
    }
    for (const Twin& t : twins()) a.push_back({t.view, "twin" + std::to_string(t.number) + ".oc"});
    const std::pair<const char*, const char*> clicks[] = {
        {"zoom2", "drawer1"}, {"zoom4", "drawer2"}, {"zoom25", "drawer3"},
        {"zoom19", "note4"},  {"zoom26", "note5"},  {"zoom20", "note6"},
    };
    for (const auto& [view, name] : clicks) a.push_back({view, std::string(name) + ".mc"});
    for (const auto& [view, name] :
         {std::pair{"zoom2", "drawer1"}, {"zoom4", "drawer2"}, {"zoom25", "drawer3"}})
        a.push_back({view, std::string(name) + ".oc"});
    a.push_back({"zoom7", "phone.oc"});
    a.push_back({"zoom11", "battery1.oc"});
    a.push_back({"zoom16", "battery2.oc"});
    a.push_back({"main1", "phoneProp.oc"});
    a.push_back({"zoom1", "loop"});
    for (int k = 1; k <= 10; ++k) a.push_back({"zoom9", "order.S" + std::to_string(k)});
    a.push_back({"main1", "cover"});
    for (const char* z : {"zoom12", "zoom13"}) a.push_back({z, "SAnim.oc"});
    for (const char* z : {"zoom14", "zoom17"}) a.push_back({z, "KAnim.oc"});
    a.push_back({"iner2", "WAnim.mc"});
    a.push_back({"iner2", "WAnim.W.mc1"});
    return a;
}

}  // namespace game11
