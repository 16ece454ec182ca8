// Game 11's layout, within the play regions of framework/screen.hpp.
//
// The close-ups of the first room are reached from it directly, except four that the area cover
// holds until the order puzzle is solved; the second room's lock, once open, leads to the
// close-ups of the last part of the game, the last door among them.
#include <map>
#include <tuple>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game11/game11.hpp"
#include "platform/runtime.hpp"

namespace game11 {

using framework::AddressedPath;
using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Kind;
using platform::Rect;

namespace {

// The notes that say which paper tells which lock.
const std::pair<const char*, const char*> kNotes[] = {
    {"g11.text.note4", "Five dials: read the clue paper"},
    {"g11.text.note5", "Four dials: read the second paper"},
    {"g11.text.note6", "Nine dials: read the badge"},
    {"g11.text.empty", "Open: nothing inside"},
};

// The close-up hotspots that the area cover and the open room lock hold.
const char* const kCovered[] = {"zoom2", "zoom4", "zoom11", "zoom16"};
const char* const kBehindLock[] = {"zoom8", "zoom15", "zoom18", "zoom20", "zoom21"};

Layout dials(const std::string& symbol, int count, int frames) {
    Layout s{symbol, frames};
    return framework::placeRow(s, "N", "g11.dial", {20, 20, 40, 50}, 46, count, 1, 1);
}

Layout lock(const Lock& l) {
    Layout s = dials(lockSymbol(l), static_cast<int>(l.answer.size()), l.lastFrame);
    if (l.reward) s.place("oc", "g11.item", {170, 120, 80, 70}, l.lastFrame);
    // Open and empty, so that an opened lock does not look gone.
    if (!l.reward && !l.room) s.place("empty", "g11.text.empty", {110, 120, 200, 30}, l.lastFrame);
    if (l.room)
        for (int i = 0; i < 5; ++i)
            s.place(kBehindLock[i], "g11.hotspot", {10.0 + i * 82, 100, 75, 80}, l.lastFrame);
    return s;
}

// A click clip opened by its child `mc`; its last frame offers an item or shows a clue.
Layout clickClip(const char* symbol, int lastFrame, const char* text = nullptr) {
    Layout s = framework::clickLayout(symbol, lastFrame, "g11.mc", {20, 10, 160, 60});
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

std::vector<Layout> buildLayouts() {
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
    loop.place("clue", kClueLoop, {20, 20, 200, 40});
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
    radio.place("clue", kClueRadio, {40, 40, 200, 30}, 3);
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

    return all;
}

// Room views: five cells a row between the edge links, the area cover under them.
constexpr framework::screen::Grid kRooms{{74, 56, 100, 78}, 112, 88, 5};
constexpr Rect kCover{90, 316, 520, 76};

}  // namespace

const framework::LayoutBook clipLayout(buildLayouts, "game 11", "g11.missing");

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g11");
    defineAs(lib, "g11.mc", Kind::PuzzleButton);
    defineAs(lib, "g11.dial", Kind::Dial, kDialFrames);
    defineAs(lib, "g11.button", Kind::PuzzleButton, 2);
    for (const auto& [name, text] : kNotes) framework::defineText(lib, name, text);
    // The clue pictures of scene clips; their texts come from the answers (presentation.cpp).
    for (const char* c : {kClueLoop, kClueRadio}) framework::defineText(lib, c, "");
}

std::vector<LayoutClip> viewLayout() {
    using framework::screen::kLinkLeft;
    using framework::screen::kLinkMid;
    using framework::screen::kLinkRight;
    std::vector<LayoutClip> v;
    framework::screen::Placer place(v, "g11.hotspot", "g11.hotspot");

    // Rooms: close-up hotspots in a grid; every room leads to the other three, the one before
    // it on the left, the one after on the right and the one across in the middle.
    const std::map<std::string, std::vector<int>> zooms = {
        {"main1", {1, 5, 6, 7, 9, 10, 19, 22, 23, 24, 25}},
        {"main2", {}},
        {"main3", {12, 13, 14, 17}},
        {"main4", {}},
    };
    constexpr int kRoomCount = 4;
    for (int k = 1; k <= kRoomCount; ++k) {
        const std::string room = "main" + std::to_string(k);
        std::vector<std::string> names;
        for (int z : zooms.at(room)) names.push_back("zoom" + std::to_string(z));
        place.grid(room, names, kRooms);
        place.link("main" + std::to_string((k + 2) % kRoomCount + 1), kLinkLeft, room);
        place.link("main" + std::to_string(k % kRoomCount + 1), kLinkRight, room);
        place.link("main" + std::to_string((k + 1) % kRoomCount + 1), kLinkMid, room);
    }
    const Rect scene{140, 80, 420, 280};
    const Rect drawer{200, 120, 300, 200};
    const Rect note{200, 120, 300, 120};
    const Rect wide{140, 60, 440, 200};
    const std::tuple<const char*, const char*, Rect, const char*> clips[] = {
        {"cover", "g11.cover", kCover, "main1"},
        {"phoneProp", "g11.phoneProp", {200, 250, 60, 40}, "main1"},
        {"zoom3", "g11.hotspot", {580, 60, 110, 80}, "main2"},
        // Close-ups.
        {"loop", "g11.clueLoop", scene, "zoom1"},
        {"drawer1", "g11.drawer1", drawer, "zoom2"},
        {"drawer2", "g11.drawer2", drawer, "zoom4"},
        {"drawer3", "g11.drawer3", drawer, "zoom25"},
        {"phone", "g11.phone", {300, 180, 80, 80}, "zoom7"},
        {"order", "g11.order", {140, 100, 420, 200}, "zoom9"},
        {"battery1", "g11.battery1", {450, 250, 80, 80}, "zoom11"},
        {"battery2", "g11.battery2", {200, 180, 80, 80}, "zoom16"},
        {"zoom26", "g11.hotspot", {420, 120, 120, 100}, "zoom16"},
        {"SAnim", "g11.scissorTarget", scene, "zoom12"},
        {"SAnim", "g11.starTarget", scene, "zoom13"},
        {"KAnim", "g11.keyTarget", scene, "zoom14"},
        {"KAnim", "g11.secondKeyTarget", scene, "zoom17"},
        {"note4", "g11.note4", note, "zoom19"},
        {"note6", "g11.note6", {140, 290, 300, 100}, "zoom20"},
        {"HAnim", "g11.door", scene, "zoom21"},
        {"note5", "g11.note5", note, "zoom26"},
        // Inner windows: the radio; the clue board, the papers and the badge carry clue texts.
        {"WAnim", "g11.radio", {140, 90, 420, 280}, "iner2"},
    };
    for (const auto& [name, symbol, r, view] : clips) place.at(name, symbol, r, {view});
    for (const Lock& l : locks())
        place.at(l.instance, lockSymbol(l),
                 l.room                ? Rect{140, 60, 420, 280}
                 : l.answer.size() > 6 ? wide
                                       : scene,
                 {l.view});
    for (const Twin& t : twins())
        place.at("twin" + std::to_string(t.number), "g11.twin" + std::to_string(t.number),
                 t.dials > 6 ? wide : scene, {t.view});
    return v;
}

std::vector<AddressedPath> addressedPaths() {
    return {
        {"zoom1", "loop"},
        {"main1", "cover"},
    };
}

}  // namespace game11
