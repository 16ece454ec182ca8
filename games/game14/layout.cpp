// Game 14's layout, within the play regions of framework/screen.hpp.
//
// Room 1 ("main1") reaches room 2 only through the door of "zoom4" (and its twin in the room);
// room 2 leads back to room 1 and on to room 3, room 3 back to room 2 and on to room 4. "zoom22"
// and "zoom26" are reached only through the locks in front of them.
#include <map>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game14/game14.hpp"
#include "platform/runtime.hpp"

namespace game14 {

using framework::AddressedPath;
using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Kind;
using platform::Rect;
using platform::Role;
using namespace framework::screen;

namespace {

// The first hotspot of a corner of a view: close-ups the game clip does not carry by name.
constexpr platform::Rect kCornerCell{10, 5, 70, 45};

constexpr int kDialFrames = 9;  // the highest answer frame of any dial is 8

const Rect kSmall{200, 100, 300, 240};   // a click clip, a twin, the compartment
const Rect kItem{300, 180, 80, 80};      // a free pickup
const Rect kBox{140, 70, 420, 320};      // a three-slot box
const Rect kOpenItem{170, 120, 80, 70};  // the reward of an open dial or lock
const Rect kOpenClue{170, 130, 200, 30};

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

std::vector<Layout> buildLayouts() {
    std::vector<Layout> all;
    for (const Dial& d : dials()) {
        Layout s{d.symbol, d.openFrame};
        for (size_t k = 1; k <= d.answer.size(); ++k)
            s.place("N" + std::to_string(k), "g14.dial", {20.0 + (k - 1) * 58, 20, 50, 50}, 1, 1);
        if (d.item) s.place("oc", "g14.item", kOpenItem, d.openFrame, d.openFrame);
        if (d.clue)
            for (const auto& clue : clueSymbols(d.clue))
                s.place("clue", clue, kOpenClue, d.openFrame, d.openFrame);
        all.push_back(s);
    }

    Layout lock12{"g14.lock12", 10};
    buttons(lock12, kTwelveButtons);
    for (size_t k = 1; k < lampLockOrder().size(); ++k)
        lock12.place("L" + std::to_string(k), "g14.lamp", {300, 20.0 + (k - 1) * 40, 90, 30}, 1, 1);
    lock12.place("oc", "g14.item", kOpenItem, 10, 10);
    all.push_back(lock12);
    Layout lock8{"g14.lock8", 10};
    buttons(lock8, kEightButtons);
    lock8.place("oc", "g14.item", kOpenItem, 10, 10);
    all.push_back(lock8);

    for (const Click& c : clicks()) {
        Layout s{"g14.click" + std::to_string(c.number), c.openFrame};
        s.place("mc", "g14.mc", {40, 40, 160, 100}, 1, 1);
        if (c.item) s.place("oc", "g14.item", {80, 60, 80, 70}, c.openFrame, c.openFrame);
        if (c.clue)
            for (const auto& clue : clueSymbols(c.clue))
                s.place("clue", clue, {20, 20, 200, 30}, c.openFrame, c.openFrame);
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
    compartment.place("oc", "g14.item", kOpenItem, 10, 10);
    all.push_back(compartment);

    // Slots that take any of the box's items stand closer than an item is wide, so one item can
    // touch two slots; slots that take one item each stand farther apart than an item is wide, so
    // an item brought onto another item's slot, from any side, never touches its own.
    for (const Box& b : boxes()) {
        Layout board{b.symbol, b.openFrame};
        const double pitch = b.slotItems[0].size() == 1 ? 140 : 70;
        for (int k = 1; k <= 3; ++k) {
            const std::string n = std::to_string(k), slot = std::string(b.symbol) + ".slot" + n;
            all.push_back(Layout{slot, b.slotFrames});
            board.place("i" + n, slot, {20.0 + (k - 1) * pitch, 30, 50, 50}, 1, 1);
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
    twin.place("zoom4", "g14.hotspot", {10, 28, 100, 60}, 1, 26);
    twin.place("main2", "g14.hotspot", {130, 28, 100, 60}, 26, 26);
    all.push_back(twin);

    Layout cupboard = target("g14.cupboard", 16);
    for (const auto& clue : clueSymbols("Clue_saw5"))
        cupboard.place("clue", clue, {240, 60, 130, 30}, 16, 16);
    all.push_back(cupboard);
    all.push_back(target("g14.symbolLock", 12));
    all.push_back(Layout{"g14.symbolLockTwin", 12});
    all.push_back(target("g14.cupLock", 11));
    all.push_back(Layout{"g14.cupLockTwin", 11});
    Layout tape = target("g14.tape", 137);
    for (const auto& clue : clueSymbols("Clue_saw4")) tape.place("clue", clue, {240, 60, 130, 30}, 137, 137);
    all.push_back(tape);
    all.push_back(target("g14.exit", 33));

    return all;
}

}  // namespace

const framework::LayoutBook clipLayout(buildLayouts, "game 14", "g14.missing");

std::string clueSymbol(const Dial& d) { return "g14.clue." + std::string(d.symbol).substr(4); }

std::vector<std::string> clueSymbols(const std::string& flag) {
    std::vector<std::string> v;
    for (const Dial& d : dials())
        if (flag == d.needs) v.push_back(clueSymbol(d));
    return v;
}

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g14");
    defineAs(lib, "g14.link", Kind::RoomLink);
    defineAs(lib, "g14.mc", Kind::PuzzleButton);
    defineAs(lib, "g14.dial", Kind::Dial, kDialFrames);
    defineAs(lib, "g14.button", Kind::PuzzleButton, 2);
    platform::Symbol& lamp = lib.define("g14.lamp", 2);
    lamp.role = Role::Panel;
    lamp.states = {"off", "on"};
    lamp.script(2, [](platform::Clip& c) { c.stop(); });  // a lit lamp stays lit
    // The clue texts; presentation.cpp writes them from the answers.
    for (const Dial& d : dials())
        if (*d.needs) framework::defineText(lib, clueSymbol(d), "");
    framework::defineText(lib, kLampLockClue, "");
    framework::defineHotspotStrip(lib, "g14.corner.main2", "g14.hotspot",
                                  {"zoom8", "zoom28", "zoom29", "zoom31"}, kCornerCell, 80);
    framework::defineHotspotStrip(lib, "g14.corner.main3", "g14.hotspot", {"zoom30", "zoom32", "zoom33"},
                                  kCornerCell, 80);
}

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> v;
    Placer place(v, "g14.hotspot", "g14.link");

    // Rooms: close-up hotspots in a grid, the rooms they lead to at the edges.
    place.grid("main1", {"zoom1", "zoom2", "zoom3", "zoom5", "zoom6", "zoom7", "zoom18", "zoom23"},
               kWideRoomGrid);
    place.grid("main2", {"zoom9", "zoom10", "zoom11", "zoom12", "zoom13", "zoom17", "zoom27"}, kWideRoomGrid);
    place.grid("main3", {"zoom14", "zoom15", "zoom16", "zoom19", "zoom20", "zoom21", "zoom24", "zoom25"},
               kWideRoomGrid);
    place.link("main1", kLinkLeft, "main2").link("main3", kLinkRight, "main2");
    place.link("bmain2", kLinkLeft, "main3").link("main4", kLinkRight, "main3");
    place.link("main3", kLinkLeft, "main4");
    place.at("door", "g14.doorTwin", {420, 280, 220, 95}, {"main1"});
    place.at("corner", "g14.corner.main2", {80, 290, 330, 55}, {"main2"});
    place.at("corner", "g14.corner.main3", {80, 290, 250, 55}, {"main3"});
    // Pictures of items that a close-up of the same place offers.
    for (size_t i = 0; i < pickups().size(); ++i) {
        const Pickup& p = pickups()[i];
        const std::string n = std::to_string(p.item);
        place.at("prop" + n, "g14.prop" + n, {80.0 + i * 50, 360, 40, 40}, {p.propView});
    }

    // Close-ups.
    for (const Dial& d : dials()) place.at("dial", d.symbol, kScene, {d.view});
    place.at("lock", "g14.lock12", kScene, {"zoom6"});
    place.at("lock", "g14.lock8", kScene, {"zoom28"});
    const char* clickNames[] = {"drawer", "tray", "clip", "clip", "clip"};
    for (const Click& c : clicks())
        place.at(clickNames[c.number - 1], "g14.click" + std::to_string(c.number), kSmall, {c.view});
    for (const Pickup& p : pickups())
        place.at("pickup", "g14.pickup" + std::to_string(p.item), kItem, {p.view});
    for (const Box& b : boxes()) place.at("pinkAnim", b.symbol, kBox, {b.view});
    place.at("compartment", "g14.compartment", kSmall, {"zoom22"});
    place.at("KAnim", "g14.door", kScene, {"zoom4"});
    place.at("KAnim", "g14.cupboard", kScene, {"zoom18"});
    place.at("SAnim", "g14.symbolLock", kScene, {"zoom21"});
    place.at("twin", "g14.symbolLockTwin", kSmall, {"zoom19"});
    place.at("KAnim", "g14.cupLock", kScene, {"zoom25"});
    place.at("twin", "g14.cupLockTwin", kSmall, {"zoom24"});
    place.at("KAnim", "g14.exit", kScene, {"zoom27"});
    place.at("clue", kLampLockClue, kClueLine, {"zoom5"});

    // Inner windows that show a clue.
    place.at("TAnim", "g14.tape", kScene, {"iner5"});
    const std::vector<std::string> iner2 = clueSymbols("Clue_saw2");
    for (size_t k = 0; k < iner2.size(); ++k)
        place.at(k ? "clue" + std::to_string(k + 1) : "clue", iner2[k],
                 {kClueLine.x, kClueLine.y + 50.0 * k, kClueLine.w, kClueLine.h}, {"iner2"});
    for (const auto& clue : clueSymbols("Clue_saw7")) place.at("clue", clue, kClueLine, {"iner6"});
    return v;
}

}  // namespace game14
