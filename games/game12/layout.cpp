// Game 12's layout. The drawing area is 800 x 480; the inventory column takes x >= 700, the play
// furniture the band above y = 40 and the back button and caption the band below y = 436, so
// every view's clips lie in x 20..690, y 50..430 (inner windows keep clear of "closeBtn" at
// the top right). Rooms hold their hotspots in a grid and their pictures in a strip below it.
#include <map>

#include "games/game12/game12.hpp"
#include "platform/runtime.hpp"

namespace game12 {

using framework::AddressedPath;
using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Rect;
using platform::Role;

namespace {

constexpr int kDialFrames = 4;  // the largest answer frame of every dial puzzle

// The clue texts, as the pictures show them.
const std::map<std::string, std::string> kClues = {
    {"g12.clue.dial1", "1 4 2 3"}, {"g12.clue.dial2", "1 4 3 2"}, {"g12.clue.dial3", "1 4 2 3"},
    {"g12.clue.dial4", "1 2 3 4"}, {"g12.clue.dial5", "2 1 3"},   {"g12.clue.dial6", "1 2 3 4"},
    {"g12.clue.order", "2 3 1"},
};

Layout withHit(const std::string& symbol, int frames) {
    Layout s{symbol, frames};
    s.place("f", "g12.hit", {30, 40, 200, 140});
    return s;
}

Layout dial(const Dial& d) {
    Layout s{"g12.dial" + std::to_string(d.number), d.openFrame};
    for (size_t k = 1; k <= d.answer.size(); ++k)
        s.place("N" + std::to_string(k), "g12.dialFace", {20.0 + (k - 1) * 70, 20, 60, 60}, 1, 1);
    if (d.reward) s.place("oc", "g12.item", {160, 110, 80, 70}, d.openFrame);
    return s;
}

Layout clickClip(int k, int frames, const char* clueText = nullptr) {
    Layout s{"g12.click" + std::to_string(k), frames};
    s.place("mc", "g12.mc", {20, 20, 160, 100}, 1, 1);
    if (clueText) s.place("clue", clueText, {20, 130, 160, 30}, frames);
    return s;
}

// The gaps between slots are wider than an inventory slot, so a dropped item overlaps one slot.
Layout board(const char* symbol, int frames, int slots) {
    Layout s{symbol, frames};
    for (int k = 1; k <= slots; ++k)
        s.place("i" + std::to_string(k), std::string(symbol) + "Slot" + std::to_string(k),
                {20.0 + (k - 1) * 115, 20, 50, 80});
    s.place("oc", "g12.item", {160, 150, 80, 70}, frames);
    return s;
}

std::map<std::string, Layout> buildLayouts() {
    std::vector<Layout> all;
    for (int id : {1, 2, 8, 12, 13, 15, 16, 17, 20, 21, 24, 25, 26, 27, 28}) {
        Layout p{"g12.pickup" + std::to_string(id), 1};
        p.place("oc", "g12.item", {0, 0, 70, 60});
        all.push_back(p);
    }
    for (int id : {28, 8, 12, 13, 15, 16, 17}) all.push_back(Layout{"g12.prop" + std::to_string(id), 1});
    all.push_back(Layout{"g12.cartTwin", 2});
    all.push_back(Layout{"g12.doorTwin", 2});

    // The cart: wheel to "a", handle on to the mended cart, whose hotspot leads to "main2".
    for (const char* symbol : {"g12.cart", "g12.cartCopy"}) {
        const bool copy = std::string(symbol) == "g12.cartCopy";
        Layout s = copy ? Layout{symbol, 36} : withHit(symbol, 36);
        s.label(10, "a").label(11, "a1");
        if (copy) s.place("zoom2", "g12.hotspot", {0, 0, 150, 80});
        s.place("main2", "g12.hotspot", copy ? Rect{160, 0, 130, 80} : Rect{250, 60, 110, 100}, 36);
        all.push_back(s);
    }
    for (const char* symbol : {"g12.straw", "g12.strawCopy"}) {
        const bool copy = std::string(symbol) == "g12.strawCopy";
        Layout s = copy ? Layout{symbol, 28} : withHit(symbol, 28);
        s.label(8, "a").label(9, "a1").label(14, "b").label(15, "b1");
        if (copy) s.place("oc", "g12.item", {260, 60, 80, 70}, 28);
        all.push_back(s);
    }
    {
        Layout m = withHit("g12.treat", 56);
        m.label(18, "a").label(19, "a1").label(40, "b").label(41, "b1");
        all.push_back(m);
        Layout holder{"g12.treatHolder", 1};
        holder.place("M", "g12.treat", {0, 0, 420, 280});
        all.push_back(holder);
    }
    {
        Layout r = withHit("g12.rope", 18);
        r.place("oc", "g12.item", {260, 60, 80, 70}, 18);
        all.push_back(r);
        Layout k = withHit("g12.keyDoor", 9);
        k.place("main3", "g12.hotspot", {250, 60, 110, 100}, 9);
        all.push_back(k);
    }

    all.push_back(board("g12.shoes", 9, 4));
    all.push_back(board("g12.medals", 3, 4));
    all.push_back(board("g12.coins", 10, 3));
    const int shoeFrames[] = {6, 6, 6, 6}, medalFrames[] = {8, 9, 9, 9}, coinFrames[] = {9, 9, 9};
    for (int k = 1; k <= 4; ++k) {
        all.push_back(Layout{"g12.shoesSlot" + std::to_string(k), shoeFrames[k - 1]});
        all.push_back(Layout{"g12.medalsSlot" + std::to_string(k), medalFrames[k - 1]});
        if (k <= 3) all.push_back(Layout{"g12.coinsSlot" + std::to_string(k), coinFrames[k - 1]});
    }

    all.push_back(clickClip(1, 14, "g12.clue.dial4"));
    all.push_back(clickClip(2, 2));
    all.push_back(clickClip(3, 10, "g12.clue.order"));
    Layout book = clickClip(4, 3, "g12.clue.dial5");
    book.label(3, "a");
    all.push_back(book);
    all.push_back(clickClip(5, 2));
    all.push_back(clickClip(6, 10, "g12.clue.dial6"));

    for (const Dial& d : dials()) all.push_back(dial(d));
    Layout swap{"g12.swap", 4};
    for (int k = 1; k <= 3; ++k)
        swap.place("M" + std::to_string(k), "g12.tile", {30.0 + (k - 1) * 110, 40, 90, 90}, 1, 1);
    swap.place("oc", "g12.item", {160, 160, 80, 70}, 4);
    all.push_back(swap);

    Layout end{"g12.end", 28};
    end.stopAtStart = false;
    all.push_back(end);

    std::map<std::string, Layout> byName;
    for (auto& l : all) byName.emplace(l.symbol, std::move(l));
    return byName;
}

const std::map<std::string, Layout>& layouts() {
    static const std::map<std::string, Layout> byName = buildLayouts();
    return byName;
}

// Cell c (0..5), row r (0..2) of a room's hotspot grid.
Rect cell(int c, int r) { return {30.0 + c * 110, 55.0 + r * 95, 100, 80}; }
// Place p (0..5) of a room's strip below the grid.
Rect strip(int p) { return {30.0 + p * 110, 350, 100, 70}; }

}  // namespace

const Layout& clipLayout(const std::string& symbol) {
    static const Layout none{"g12.missing", 1};
    auto it = layouts().find(symbol);
    if (it != layouts().end()) return it->second;
    platform::trace("game 12: no layout for \"" + symbol + "\"");
    return none;
}

void definePlainSymbols(platform::SymbolLibrary& lib) {
    lib.define("g12.hotspot").role = Role::Hotspot;
    lib.define("g12.hit").role = Role::Scene;
    lib.define("g12.item").role = Role::Item;
    lib.define("g12.slotPart").role = Role::Scene;
    lib.define("g12.mc").role = Role::Button;
    lib.define("g12.dialFace", kDialFrames).role = Role::Button;
    lib.define("g12.tile", 3).role = Role::Button;
    for (const auto& [name, text] : kClues) {
        platform::Symbol& s = lib.define(name);
        s.role = Role::Text;
        s.isText = true;
        s.text = text;
    }
    // The corner of "zoom9" that leads to its close-up.
    platform::Symbol& nook = lib.define("g12.nook");
    nook.role = Role::Scene;
    nook.place("zoom31", "g12.hotspot", {0, 0, 120, 90});
    // The ways between rooms that no scene clip offers.
    platform::Symbol& toRoom1 = lib.define("g12.toRoom1");
    toRoom1.role = Role::Scene;
    toRoom1.place("main1", "g12.hotspot", {0, 0, 100, 70});
    platform::Symbol& toRoom2 = lib.define("g12.toRoom2");
    toRoom2.role = Role::Scene;
    toRoom2.place("bmain2", "g12.hotspot", {0, 0, 100, 70});
}

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> v;
    auto put = [&](const std::string& name, const std::string& symbol, Rect r, const std::string& view) {
        v.push_back({name, symbol, r, {view}});
    };
    auto grid = [&](const std::string& room, const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i)
            put(names[i], "g12.hotspot", cell(static_cast<int>(i % 6), static_cast<int>(i / 6)), room);
    };

    // The instructions scroll in a drag-scroll panel.
    put("scrollText", "DragScrollMc", {250, 10, 290, 384}, "inst");

    // Rooms.
    grid("main1", {"zoom1", "zoom3", "zoom4", "zoom5", "zoom24", "main4"});
    put("cart", "g12.cartCopy", {30, 150, 300, 80}, "main1");
    put("prop28", "g12.prop28", strip(0), "main1");
    put("prop17", "g12.prop17", strip(1), "main1");
    grid("main2", {"zoom6", "zoom7", "zoom8", "zoom9", "zoom10", "zoom11", "zoom12", "zoom13", "zoom14",
                   "zoom16", "zoom17", "zoom18", "zoom19", "zoom20", "zoom21", "zoom22", "zoom23", "zoom26"});
    put("room1", "g12.toRoom1", strip(0), "main2");
    put("cart", "g12.cartTwin", strip(1), "main2");
    put("prop8", "g12.prop8", strip(2), "main2");
    put("prop12", "g12.prop12", strip(3), "main2");
    put("prop13", "g12.prop13", strip(4), "main2");
    put("prop15", "g12.prop15", strip(5), "main2");
    grid("main3", {"zoom18", "zoom27"});
    put("room2", "g12.toRoom2", strip(0), "main3");
    put("door", "g12.doorTwin", strip(1), "main3");
    put("wheel", "g12.pickup1", {300, 200, 70, 60}, "main4");
    put("room1", "g12.toRoom1", strip(0), "main4");

    // Close-ups of the first room.
    const Rect scene{140, 80, 420, 280};
    put("handle", "g12.pickup2", {200, 150, 70, 60}, "zoom1");
    put("straw3", "g12.pickup17", {400, 150, 70, 60}, "zoom1");
    put("clue", "g12.clue.dial1", {250, 200, 200, 30}, "zoom3");
    put("rope", "g12.pickup28", {200, 150, 70, 60}, "zoom5");
    put("click5", "g12.click5", {380, 100, 200, 200}, "zoom5");
    put("FAnim", "g12.straw", scene, "zoom24");
    put("FAnim", "g12.strawCopy", scene, "zoom25");

    // Close-ups of the second room.
    put("SAnim", "g12.cart", scene, "zoom2");
    put("clue", "g12.clue.dial2", {250, 200, 200, 30}, "zoom6");
    put("clue", "g12.clue.dial3", {250, 200, 200, 30}, "zoom8");
    put("nook", "g12.nook", {160, 120, 120, 90}, "zoom9");
    put("prop16", "g12.prop16", {160, 250, 100, 70}, "zoom9");
    put("click2", "g12.click2", {380, 100, 200, 200}, "zoom9");
    put("straw2", "g12.pickup16", {300, 200, 70, 60}, "zoom31");
    put("RAnim", "g12.rope", scene, "zoom10");
    put("pinkAnim", "g12.shoes", scene, "zoom11");
    put("click1", "g12.click1", {250, 100, 200, 200}, "zoom13");
    put("box", "g12.pickup13", {300, 200, 70, 60}, "zoom16");
    put("scroll", "g12.pickup8", {300, 200, 70, 60}, "zoom17");
    put("pinkAnim1", "g12.medals", scene, "zoom18");
    put("pinkAnim2", "g12.coins", scene, "zoom19");
    put("KAnim", "g12.keyDoor", scene, "zoom20");
    put("swap", "g12.swap", scene, "zoom21");
    put("book", "g12.pickup12", {300, 200, 70, 60}, "zoom22");
    put("straw1", "g12.pickup15", {540, 300, 70, 60}, "zoom26");
    for (const Dial& d : dials())
        put("dial" + std::to_string(d.number), "g12.dial" + std::to_string(d.number), {140, 80, 380, 230},
            d.view);

    // Close-ups of the third room.
    put("MAnim", "g12.treatHolder", scene, "zoom27");
    put("endAnim", "g12.end", scene, "zoom28");

    // Inner windows.
    put("bandAid", "g12.pickup20", {200, 150, 70, 60}, "iner1");
    put("ointment", "g12.pickup21", {320, 150, 70, 60}, "iner1");
    put("click3", "g12.click3", {250, 100, 200, 200}, "iner2");
    put("click4", "g12.click4", {250, 100, 200, 200}, "iner3");
    for (int k = 0; k < 4; ++k)
        put("medal" + std::to_string(k + 1), "g12.pickup" + std::to_string(24 + k),
            {160.0 + k * 100, 150, 70, 60}, "iner4");
    put("click6", "g12.click6", {250, 100, 200, 200}, "iner5");
    return v;
}

std::vector<AddressedPath> addressedPaths() {
    std::vector<AddressedPath> a;
    for (const Dial& d : dials()) {
        const std::string name = "dial" + std::to_string(d.number);
        for (size_t k = 1; k <= d.answer.size(); ++k) a.push_back({d.view, name + ".N" + std::to_string(k)});
        if (d.reward) a.push_back({d.view, name + ".oc"});
    }
    const char* clickViews[] = {"zoom13", "zoom9", "iner2", "iner3", "zoom5", "iner5"};
    for (int k = 1; k <= 6; ++k) a.push_back({clickViews[k - 1], "click" + std::to_string(k) + ".mc"});
    for (int k = 1; k <= 3; ++k) a.push_back({"zoom21", "swap.M" + std::to_string(k)});
    for (const auto& [view, path] : std::vector<std::pair<const char*, const char*>>{
             {"zoom21", "swap.oc"},      {"zoom10", "RAnim.oc"},     {"zoom11", "pinkAnim.oc"},
             {"zoom18", "pinkAnim1.oc"}, {"zoom19", "pinkAnim2.oc"}, {"zoom25", "FAnim.oc"},
             {"zoom20", "KAnim.main3"},  {"zoom2", "SAnim.main2"},   {"main1", "cart.zoom2"},
             {"main1", "cart.main2"},    {"zoom9", "nook.zoom31"},   {"zoom28", "endAnim"},
             {"main4", "wheel.oc"},      {"zoom1", "handle.oc"},     {"zoom1", "straw3.oc"},
             {"zoom5", "rope.oc"},       {"zoom31", "straw2.oc"},    {"zoom16", "box.oc"},
             {"zoom17", "scroll.oc"},    {"zoom22", "book.oc"},      {"zoom26", "straw1.oc"},
             {"iner1", "bandAid.oc"},    {"iner1", "ointment.oc"},   {"iner4", "medal1.oc"},
             {"iner4", "medal2.oc"},     {"iner4", "medal3.oc"},     {"iner4", "medal4.oc"}})
        a.push_back({view, path});
    return a;
}

}  // namespace game12
