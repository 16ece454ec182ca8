// Game 12's layout, within the play regions of framework/screen.hpp. Rooms hold their hotspots
// in a grid and their pictures in a strip below it.
#include <map>

#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game12/game12.hpp"
#include "platform/runtime.hpp"

namespace game12 {

using framework::AddressedPath;
using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Kind;
using platform::Rect;
using platform::Role;

namespace {

// An answer above 4 would need a frame the dial face does not have.
constexpr int kDialFrames = 4;  // the largest answer frame of every dial puzzle

Layout withHit(const std::string& symbol, int frames) {
    Layout s{symbol, frames};
    s.place("f", "g12.hit", {30, 40, 200, 140});
    return s;
}

// The clip is exactly openFrame frames long, so the reward sits on its last frame. Dial 1 has
// reward 0 and gets no "oc".
Layout dial(const Dial& d) {
    Layout s{"g12.dial" + std::to_string(d.number), d.openFrame};
    framework::placeRow(s, "N", "g12.dialFace", {20, 20, 60, 60}, 70, static_cast<int>(d.answer.size()), 1,
                        1);
    if (d.reward) s.place("oc", "g12.item", {160, 110, 80, 70}, d.openFrame);
    return s;
}

// The frame count serves twice, as the clip's length and as the frame of the clue, so the clue
// belongs to the opened state. A null clueText places none, as for clips 2 and 5.
Layout clickClip(int k, int frames, const char* clueText = nullptr) {
    Layout s = framework::clickLayout("g12.click" + std::to_string(k), frames, "g12.mc", {20, 20, 160, 100});
    if (clueText) s.place("clue", clueText, {20, 130, 160, 30}, frames);
    return s;
}

// The gaps between slots are wider than an inventory slot, so a dropped item overlaps one slot.
Layout board(const char* symbol, int frames, int slots) {
    Layout s{symbol, frames};
    // Slots are 50 wide and start 115 apart, which leaves gaps of 65. The fourth starts at 20 + 3
    // * 115 = 365 and ends at 415, inside the 420 wide scene rectangle that viewLayout() gives the
    // boards.
    for (int k = 1; k <= slots; ++k)
        s.place("i" + std::to_string(k), std::string(symbol) + "Slot" + std::to_string(k),
                {20.0 + (k - 1) * 115, 20, 50, 80});
    s.place("oc", "g12.item", {160, 150, 80, 70}, frames);
    return s;
}

// Frame counts and labels here must agree with the timelines in clips.cpp: a clip with lock(2, 8)
// has 9 frames, the last being its open state.
std::vector<Layout> buildLayouts() {
    std::vector<Layout> all;
    // The same ids as kPickups in clips.cpp, whose rows look up their layouts by this name.
    for (int id : {1, 2, 8, 12, 13, 15, 16, 17, 20, 21, 24, 25, 26, 27, 28}) {
        Layout p{"g12.pickup" + std::to_string(id), 1};
        p.place("oc", "g12.item", {0, 0, 70, 60});
        all.push_back(p);
    }
    for (int id : {28, 8, 12, 13, 15, 16, 17}) all.push_back(Layout{"g12.prop" + std::to_string(id), 1});
    all.push_back(Layout{"g12.cartTwin", 2});
    all.push_back(Layout{"g12.doorTwin", 2});

    // The cart: wheel to "a", handle on to the mended cart, whose hotspot leads to "main2".
    for (const auto& [symbol, copy] : {std::pair{"g12.cart", false}, std::pair{"g12.cartCopy", true}}) {
        // The copy has no drop area, since it follows flags rather than drops.
        Layout s = copy ? Layout{symbol, 36} : withHit(symbol, 36);
        // The first step plays from frame 2 to the rest at 10; the second starts at 11, which
        // stages() addresses as "a1", and ends at 36.
        s.label(10, "a").label(11, "a1");
        if (copy) s.place("zoom2", "g12.hotspot", {0, 0, 150, 80});
        // The copy's rectangles fit the 300 by 80 space it gets in main1, while the target has the
        // 420 by 280 scene.
        s.place("main2", "g12.hotspot", copy ? Rect{160, 0, 130, 80} : Rect{250, 60, 110, 100}, 36);
        all.push_back(s);
    }
    for (const auto& [symbol, copy] : {std::pair{"g12.straw", false}, std::pair{"g12.strawCopy", true}}) {
        Layout s = copy ? Layout{symbol, 28} : withHit(symbol, 28);
        // The three steps run over frames 2 to 8, 9 to 14 and 15 to 28.
        s.label(8, "a").label(9, "a1").label(14, "b").label(15, "b1");
        // Only the copy offers the item, because finishing the target switches to the view that
        // holds the copy.
        if (copy) s.place("oc", "g12.item", {260, 60, 80, 70}, 28);
        all.push_back(s);
    }
    {
        Layout m = withHit("g12.treat", 56);
        m.label(18, "a").label(19, "a1").label(40, "b").label(41, "b1");
        all.push_back(m);
        Layout holder{"g12.treatHolder", 1};
        // MAnim in zoom27 is this holder, so the treatment clip sits one level down, as its child
        // M.
        holder.place("M", "g12.treat", {0, 0, 420, 280});
        all.push_back(holder);
    }
    {
        Layout r = withHit("g12.rope", 18);
        r.place("oc", "g12.item", {260, 60, 80, 70}, 18);
        all.push_back(r);
        Layout k = withHit("g12.keyDoor", 9);
        // The way to main3 sits on frame 9, the open one, just past the lock range of 2 to 8.
        k.place("main3", "g12.hotspot", {250, 60, 110, 100}, 9);
        all.push_back(k);
    }

    all.push_back(board("g12.shoes", 9, 4));
    all.push_back(board("g12.medals", 3, 4));
    all.push_back(board("g12.coins", 10, 3));
    // Frame count of each slot, indexed by k - 1. Medal slot 1 has 8 frames, the other medal slots
    // 9.
    const int shoeFrames[] = {6, 6, 6, 6}, medalFrames[] = {8, 9, 9, 9}, coinFrames[] = {9, 9, 9};
    for (int k = 1; k <= 4; ++k) {
        all.push_back(Layout{"g12.shoesSlot" + std::to_string(k), shoeFrames[k - 1]});
        all.push_back(Layout{"g12.medalsSlot" + std::to_string(k), medalFrames[k - 1]});
        // The coin board has three slots, and k = 4 would read past the end of coinFrames.
        if (k <= 3) all.push_back(Layout{"g12.coinsSlot" + std::to_string(k), coinFrames[k - 1]});
    }

    all.push_back(clickClip(1, 14, kClueDial4));
    all.push_back(clickClip(2, 2));
    all.push_back(clickClip(3, 10, kClueOrder));
    Layout book = clickClip(4, 3, kClueDial5);
    // Frame 3 is also the last, so the restore to "a" in clicks() lands on the open book.
    book.label(3, "a");
    all.push_back(book);
    all.push_back(clickClip(5, 2));
    all.push_back(clickClip(6, 10, kClueDial6));

    for (const Dial& d : dials()) all.push_back(dial(d));
    Layout swap{"g12.swap", 4};
    framework::placeRow(swap, "M", "g12.tile", {30, 40, 90, 90}, 110, 3, 1, 1);
    swap.place("oc", "g12.item", {160, 160, 80, 70}, 4);
    all.push_back(swap);

    Layout end{"g12.end", 28};
    // Lets the clip run on from frame 1, as exits() starts it when its view is shown.
    end.stopAtStart = false;
    all.push_back(end);

    return all;
}

// Room views: six cells a row between the edge links, the rooms' pictures in a strip below.
constexpr framework::screen::Grid kRooms{{74, 55, 86, 80}, 94, 95, 6};
// The 18 links of main2 fill three rows of kRooms, which end at 55 + 2 * 95 + 80 = 325, above this
// strip at 345. A nineteenth would start a row at 340 and run into the strip.
constexpr framework::screen::Grid kStrip{{74, 345, 86, 70}, 94, 0, 6};

}  // namespace

// The book gets the function, not a finished list. buildLayouts() reads dials() from clips.cpp,
// whose table is a local static built on first use, so the order in which the two files initialise
// does not matter to it.
const framework::LayoutBook clipLayout(buildLayouts, "game 12", "g12.missing");

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g12");
    defineAs(lib, "g12.slotPart", Kind::Decor);
    defineAs(lib, "g12.mc", Kind::PuzzleButton);
    defineAs(lib, "g12.dialFace", Kind::Dial, kDialFrames);
    // Three frames cover both the start frames and the answer of the swap puzzle.
    defineAs(lib, "g12.tile", Kind::Dial, 3);
    // The clue pictures of the click clips; their texts come from the answers (presentation.cpp).
    for (const char* c : {kClueDial4, kClueDial5, kClueDial6, kClueOrder}) framework::defineText(lib, c, "");
    // The corner of "zoom9" that leads to its close-up.
    platform::Symbol& nook = lib.define("g12.nook");
    nook.role = Role::Scene;
    nook.place("zoom31", "g12.hotspot", {0, 0, 120, 90});
    // The ways between rooms that no scene clip offers, as room links.
    const Rect link{0, 0, framework::screen::kLinkLeft.w, framework::screen::kLinkLeft.h};
    // The hotspot starts at 0, 0 because viewLayout() puts the whole clip at kLinkLeft; only the
    // size comes from there.
    platform::Symbol& toRoom1 = lib.define("g12.toRoom1");
    toRoom1.role = Role::Scene;
    toRoom1.place("main1", "g12.hotspot", link);
    platform::Symbol& toRoom2 = lib.define("g12.toRoom2");
    toRoom2.role = Role::Scene;
    toRoom2.place("bmain2", "g12.hotspot", link);
}

std::vector<LayoutClip> viewLayout() {
    using framework::screen::kLinkLeft;
    using framework::screen::kLinkRight;
    std::vector<LayoutClip> v;
    framework::screen::Placer place(v, "g12.hotspot", "g12.hotspot");
    auto put = [&](const std::string& name, const std::string& symbol, Rect r, const std::string& view) {
        place.at(name, symbol, r, {view});
    };

    // The instructions scroll in a drag-scroll panel.
    put("scrollText", "DragScrollMc", {250, 10, 290, 384}, "inst");

    // Rooms.
    place.grid("main1", {"zoom1", "zoom3", "zoom4", "zoom5", "zoom24"}, kRooms);
    place.link("main4", kLinkRight, "main1");
    // The cart appears three times: this copy in main1, the drop target in zoom2 and the twin in
    // main2, all tied to the cart's step flags.
    put("cart", "g12.cartCopy", {74, 150, 300, 80}, "main1");
    put("prop28", "g12.prop28", kStrip.cell(0), "main1");
    put("prop17", "g12.prop17", kStrip.cell(1), "main1");
    place.grid("main2",
               {"zoom6", "zoom7", "zoom8", "zoom9", "zoom10", "zoom11", "zoom12", "zoom13", "zoom14",
                "zoom16", "zoom17", "zoom18", "zoom19", "zoom20", "zoom21", "zoom22", "zoom23", "zoom26"},
               kRooms);
    put("room1", "g12.toRoom1", kLinkLeft, "main2");
    put("cart", "g12.cartTwin", kStrip.cell(0), "main2");
    put("prop8", "g12.prop8", kStrip.cell(1), "main2");
    put("prop12", "g12.prop12", kStrip.cell(2), "main2");
    put("prop13", "g12.prop13", kStrip.cell(3), "main2");
    put("prop15", "g12.prop15", kStrip.cell(4), "main2");
    place.grid("main3", {"zoom18", "zoom27"}, kRooms);
    put("room2", "g12.toRoom2", kLinkLeft, "main3");
    put("door", "g12.doorTwin", kStrip.cell(0), "main3");
    put("wheel", "g12.pickup1", {300, 200, 70, 60}, "main4");
    put("room1", "g12.toRoom1", kLinkLeft, "main4");

    // Close-ups of the first room.
    const Rect scene{140, 80, 420, 280};
    put("handle", "g12.pickup2", {200, 150, 70, 60}, "zoom1");
    put("straw3", "g12.pickup17", {400, 150, 70, 60}, "zoom1");
    put("rope", "g12.pickup28", {200, 150, 70, 60}, "zoom5");
    put("click5", "g12.click5", {380, 100, 200, 200}, "zoom5");
    // One instance name serves two views: the target in zoom24 and, once that is filled, the copy
    // in zoom25.
    put("FAnim", "g12.straw", scene, "zoom24");
    put("FAnim", "g12.strawCopy", scene, "zoom25");

    // Close-ups of the second room.
    put("SAnim", "g12.cart", scene, "zoom2");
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
    // Each dial's view comes from its row in dials(), so a dial is moved there, not here.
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
    // Medal 1 is pickup 24 at x 160, and medal 4 is pickup 27 at x 460.
    for (int k = 0; k < 4; ++k)
        put("medal" + std::to_string(k + 1), "g12.pickup" + std::to_string(24 + k),
            {160.0 + k * 100, 150, 70, 60}, "iner4");
    put("click6", "g12.click6", {250, 100, 200, 200}, "iner5");
    return v;
}

// The title's link buttons and the slot layout.
framework::FurnitureDef furniture() {
    // The store links sit six to a row, and integer division picks the row: link 8 has column 7 %
    // 6 = 1 and row 7 / 6 = 1, so x is 145 and y is 425.
    framework::FurnitureDef f;
    // Twelve store links and the social page, on the title.
    for (int k = 1; k <= 12; ++k)
        f.links.push_back({"moreGames" + std::to_string(k),
                           false,
                           "more_games." + std::to_string(k),
                           {20.0 + ((k - 1) % 6) * 125, 380.0 + ((k - 1) / 6) * 45, 115, 36},
                           {"start"}});
    f.links.push_back({"socialBtn", true, "social_url", {660, 20, 120, 36}, {"start"}});
    // The slot layout holds an item picture `oc`, and the sound panel traces its knob.
    f.slotChildren = {{"oc", "g12.slotPart", {48, 48, 12, 12}, 1, 0}};
    f.traceSoundKnob = true;
    return f;
}

// These names must follow the instances set above: "nook" and "endAnim" in viewLayout(), and the
// nook's child "zoom31" in definePlainSymbols().
std::vector<AddressedPath> addressedPaths() {
    return {
        {"zoom9", "nook.zoom31"},
        {"zoom28", "endAnim"},
    };
}

}  // namespace game12
