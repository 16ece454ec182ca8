// Game 2's layout, within the play regions of framework/screen.hpp.
#include <algorithm>
#include <map>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game02/game02.hpp"
#include "platform/runtime.hpp"

namespace game02 {

using framework::AddressedPath;
using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Kind;
using platform::Rect;

namespace {

constexpr int kTileFrames = 9;       // enough for every answer but tile lid 4's
constexpr int kLongTileFrames = 26;  // tile lid 4 (answer up to 26)

Layout lid(const Lid& l) {
    Layout s{"g2.lid" + std::to_string(l.number), l.lastFrame};
    const bool longTiles = *std::max_element(l.answer.begin(), l.answer.end()) > kTileFrames;
    for (size_t k = 1; k <= l.answer.size(); ++k)
        s.place("N" + std::to_string(k), longTiles ? "g2.tile26" : "g2.tile",
                {20.0 + (k - 1) * 65, 20, 55, 55}, 1, 1);
    s.place("oc", "g2.item", {150, 120, 140, 70}, l.lastFrame);
    return s;
}

// A click clip opened by its child `mc`; its rest frame shows a clue or offers an item.
Layout clickClip(const Click& c) {
    Layout s{"g2.click" + std::to_string(c.number), c.lastFrame};
    s.place("mc", "g2.mc", {40, 40, 160, 100}, 1, 1);
    if (c.gift.item) s.place("oc", "g2.item", {40, 60, 140, 70}, c.lastFrame);
    if (c.gift.clueOf) s.place("clue", clueSymbol(c.gift.clueOf), {20, 20, 200, 30}, c.lastFrame);
    return s;
}

// A drop target with its hit child `f`; its rest frame shows a clue or offers an item.
Layout target(const Drop& t) {
    Layout s{t.symbol, t.lastFrame};
    s.place("f", "g2.hit", {30, 40, 200, 140});
    if (t.gift.item) s.place("oc", "g2.item", {260, 60, 140, 70}, t.lastFrame);
    // The state clip (the recess) gives nothing: at rest it says what it now holds.
    if (!t.reveal) s.place("done", "g2.text.set", {30, 190, 200, 30}, t.lastFrame);
    if (t.gift.clueOf) s.place("clue", clueSymbol(t.gift.clueOf), {240, 60, 130, 30}, t.lastFrame);
    return s;
}

std::vector<Layout> buildLayouts() {
    std::vector<Layout> all;
    for (const Lid& l : lids()) all.push_back(lid(l));
    for (const Click& c : clicks()) all.push_back(clickClip(c));
    for (const Drop& t : dropTargets()) all.push_back(target(t));
    for (int k = 2; k <= 5; ++k) all.push_back(Layout{"g2.trophy" + std::to_string(k), 1});
    for (int k = 11; k <= 14; ++k) all.push_back(Layout{"g2.prop" + std::to_string(k), 1});
    all.push_back(Layout{"g2.paper", 1});

    const int slotFrames[] = {15, 15, 15, 17, 21};
    Layout shelf{"g2.shelf", 42};
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        // Each space of the shelf shows whether a trophy stands in it.
        Layout slot{"g2.shelfSlot" + n, slotFrames[k - 1]};
        slot.place("space", "g2.text.space", {0, 0, 60, 60}, 1, 1);
        slot.place("space", "g2.text.standing", {0, 0, 60, 60}, 2);
        all.push_back(slot);
        shelf.place("i" + n, "g2.shelfSlot" + n, {20.0 + (k - 1) * 78, 20, 60, 60});
    }
    shelf.place("f", "g2.hit", {20, 100, 380, 110});
    shelf.place("oc", "g2.item", {140, 230, 140, 60}, 42);
    all.push_back(shelf);

    Layout pens{"g2.pens", 2};
    for (int k = 1; k <= 6; ++k)
        pens.place("N" + std::to_string(k), "g2.pen", {20.0 + (k - 1) * 65, 30, 55, 90});
    pens.place("clue", clueSymbol(2), {20, 140, 300, 30}, 2);
    all.push_back(pens);

    // The exit lock rests on "a" once opened; from there its hotspot leads through the door.
    Layout lock{"g2.exitLock", 62};
    lock.label(26, "a");
    lock.place("f", "g2.hit", {30, 40, 200, 160});
    lock.place("zoom22", "g2.hotspot", {250, 60, 110, 100}, 26, 26);
    all.push_back(lock);
    Layout lockAnim{"g2.lockAnim", 62};
    lockAnim.place("f", "g2.hit", {20, 20, 140, 120});
    all.push_back(lockAnim);
    Layout door{"g2.door", 37};
    door.stopAtStart = false;
    all.push_back(door);

    return all;
}

}  // namespace

std::string clueSymbol(int lid) { return "g2.clue.lid" + std::to_string(lid); }

const framework::LayoutBook clipLayout(buildLayouts, "game 2", "g2.missing");

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g2");
    defineAs(lib, "g2.mc", Kind::PuzzleButton);
    defineAs(lib, "g2.tile", Kind::Dial, kTileFrames);
    defineAs(lib, "g2.tile26", Kind::Dial, kLongTileFrames);
    defineAs(lib, "g2.pen", Kind::PuzzleButton, 2).states = {"not pressed", "pressed"};  // counts once
    // The clue pictures; their texts are the lids' answers (presentation.cpp).
    for (const Lid& l : lids()) framework::defineText(lib, clueSymbol(l.number), "");
    framework::defineText(lib, "g2.text.set", "Symbol tile set in the recess");
    framework::defineText(lib, "g2.text.space", "Empty space");
    framework::defineText(lib, "g2.text.standing", "Trophy");
    // Corners of rooms 1 and 4 that lead to the close-ups of the trophies.
    platform::Symbol& nook1 = defineAs(lib, "g2.nook1", Kind::Decor);
    nook1.place("zoom24", "g2.hotspot", {10, 10, 95, 75});
    platform::Symbol& nook4 = defineAs(lib, "g2.nook4", Kind::Decor);
    nook4.place("zoom23", "g2.hotspot", {10, 10, 110, 75});
    nook4.place("zoom25", "g2.hotspot", {130, 10, 110, 75});
    nook4.place("zoom26", "g2.hotspot", {250, 10, 110, 75});
}

std::vector<LayoutClip> viewLayout() {
    using framework::screen::kScene;
    std::vector<LayoutClip> v;
    framework::screen::Placer place(v, "g2.hotspot", "g2.hotspot");

    // Rooms: close-up hotspots in a grid; the rooms stand in a ring, the previous one at the
    // left edge, the next one at the right, the one opposite at the bottom middle.
    const std::map<std::string, std::vector<int>> zooms = {
        {"main1", {1, 2, 3, 6, 9, 12, 14, 19}},
        {"main2", {4, 11, 13, 16, 18, 20}},
        {"main3", {5, 7, 10, 17, 21}},
        {"main4", {8, 15}},
    };
    constexpr int kRooms = 4;
    for (int k = 1; k <= kRooms; ++k) {
        const std::string room = "main" + std::to_string(k);
        std::vector<std::string> names;
        for (int z : zooms.at(room)) names.push_back("zoom" + std::to_string(z));
        place.grid(room, names, framework::screen::kWideRoomGrid);
        const std::string previous = "main" + std::to_string((k + kRooms - 2) % kRooms + 1);
        const std::string next = "main" + std::to_string(k % kRooms + 1);
        const std::string opposite = "main" + std::to_string((k + 1) % kRooms + 1);
        place.link(previous, framework::screen::kLinkLeft, room)
            .link(next, framework::screen::kLinkRight, room)
            .link(opposite, framework::screen::kLinkMid, room);
    }
    place.at("nook", "g2.nook1", framework::screen::kWideRoomGrid.cell(3, 1), {"main1"});
    place.at("nook", "g2.nook4", {280, 175, 362, 95}, {"main4"});
    // Pictures of the trophies that the nooks' close-ups offer.
    place.at("prop12", "g2.prop12", {450, 280, 40, 40}, {"main1"});
    place.at("prop11", "g2.prop11", {335, 280, 40, 40}, {"main4"});
    place.at("prop13", "g2.prop13", {455, 280, 40, 40}, {"main4"});
    place.at("prop14", "g2.prop14", {575, 280, 40, 40}, {"main4"});

    // Close-ups.
    for (const Lid& l : lids())
        place.at(("lid" + std::to_string(l.number)).c_str(), "g2.lid" + std::to_string(l.number), kScene,
                 {l.view});
    place.at("click1", "g2.click1", {200, 100, 300, 240}, {"zoom2"});
    place.at("click4", "g2.click4", {200, 100, 300, 240}, {"zoom13"});
    place.at("KAnim", "g2.state3", kScene, {"zoom3"});
    place.at("AAnim", "g2.reveal4", kScene, {"zoom4"});
    place.at("clue", clueSymbol(1), {570, 100, 110, 30}, {"zoom4"});
    place.at("RAnim", "g2.reveal6", kScene, {"zoom6"});
    place.at("KAnim", "g2.reveal8", kScene, {"zoom8"});
    place.at("SAnim", "g2.reveal10", kScene, {"zoom10"});
    place.at("KAnim", "g2.reveal14", kScene, {"zoom14"});
    place.at("pinkAnim", "g2.shelf", {140, 70, 420, 320}, {"zoom20"});
    place.at("lockAnim", "g2.lockAnim", {500, 100, 180, 160}, {"zoom21"});
    place.at("KAnim", "g2.exitLock", {60, 90, 400, 260}, {"zoom21"});
    place.at("door", "g2.door", {200, 80, 300, 300}, {"zoom22"});
    for (int k = 2; k <= 5; ++k)
        place.at("trophy", "g2.trophy" + std::to_string(k), {280, 180, 140, 80},
                 {"zoom" + std::to_string(21 + k)});

    // Inner windows: the clues of the lids that use up the window's item, and the clue paper.
    place.at("pens", "g2.pens", {140, 100, 420, 200}, {"iner1"});
    place.at("click2", "g2.click2", {200, 100, 300, 240}, {"iner2"});
    place.at("click3", "g2.click3", {200, 100, 300, 240}, {"iner3"});
    place.at("paper", "g2.paper", {280, 180, 140, 80}, {"iner4"});
    place.at("click5", "g2.click5", {200, 100, 300, 240}, {"iner5"});
    return v;
}

std::vector<AddressedPath> addressedPaths() {
    return {
        {"iner1", "pens.N1"}, {"iner1", "pens.N2"}, {"iner1", "pens.N3"}, {"iner1", "pens.N4"},
        {"iner1", "pens.N5"}, {"iner1", "pens.N6"}, {"zoom23", "trophy"}, {"zoom24", "trophy"},
        {"zoom25", "trophy"}, {"zoom26", "trophy"}, {"iner4", "paper"},
    };
}

}  // namespace game02
