// Game 1's logic tables: flags, items, inner windows, removals, views and drop rules.
#include "framework/game.hpp"
#include "framework/vocab.hpp"
#include "games/game01/game01.hpp"
#include "platform/runtime.hpp"

namespace game01 {

using namespace framework;

// clang-format off
std::vector<std::string> flags() {
    // Flags are tied to their users by spelling. Each "_Hit" flag belongs to one rule of drops(),
    // and for the boards the number stands for a position: "i21_Hit" marks the second rectangle
    // place as filled, whichever piece lies there.
    return {
        "puzzlesolved1", "puzzlesolved2", "puzzlesolved3", "puzzlesolved4", "puzzlesolved5",
        "i2_Hit", "i3_Hit", "i13_Hit", "i18_Hit", "i5_Hit", "i15_Hit", "i4_Hit",
        "i20_Hit", "i21_Hit", "i22_Hit", "i23_Hit",
        "i16_Hit", "i17_Hit",
        "i9_Hit", "i10_Hit", "i11_Hit", "i12_Hit",
        "Ahit1", "Ahit2",
        "Bhit1", "Bhit2", "Bhit3", "Bhit4", "Bhit5", "Bhit6", "Bhit7",
        "pouch_taken", "rope_taken", "wood_taken", "hammerhead_taken", "hammer_taken", "stick_taken",
        "shoe1_taken", "shoe2_taken", "chisel1_taken", "chisel2_taken", "chisel3_taken", "chisel4_taken",
        "balance_taken", "rectangle_taken", "savol_taken", "scale1_taken", "scale2_taken", "key_taken",
        "cluepaper_taken", "rectangle1_taken", "rectangle2_taken", "rectangle3_taken", "rectangle4_taken",
    };
}

// Item N is written "iN" in windows() and drops(), so renumbering an item means changing those
// strings too.
std::vector<ItemDef> items() {
    return {
        {1, "pouch"},              {2, "rope"},               {3, "wood"},
        {4, "hammer head"},        {5, "hammer"},             {6, "stick"},
        {7, "shoe"},               {8, "second shoe"},        {9, "chisel"},
        {10, "second chisel"},     {11, "third chisel"},      {12, "fourth chisel"},
        {13, "balance"},           {14, "rectangle"},         {15, "savol"},
        {16, "scale"},             {17, "second scale"},      {18, "key"},
        {19, "clue paper"},        {20, "rectangle piece 1"}, {21, "rectangle piece 2"},
        {22, "rectangle piece 3"}, {23, "rectangle piece 4"},
    };
}
// clang-format on

std::vector<InnerWindowDef> windows() {
    // Items 7 and 8 lead to one window because "iner4" shows both shoes side by side.
    return {
        {{"i1"}, "iner1"}, {{"i19"}, "iner2"}, {{"i6"}, "iner3"}, {{"i7", "i8"}, "iner4"}, {{"i14"}, "iner5"},
    };
}

namespace {
// Item 14 depends on these four flags together. Both removal lists use the same constant, so they
// cannot drift apart.
const std::vector<std::string> kAllRectangles = {"rectangle1_taken", "rectangle2_taken", "rectangle3_taken",
                                                 "rectangle4_taken"};
}

// Item 2 goes by a puzzle flag, unlike the others. Its drop rule lends the rope and can repeat,
// and the knots it shows are the clue to puzzle 2, so the rope has a use until that puzzle is
// solved.
std::vector<RemovalRule> startRemovals() {
    return {
        {1, {{"cluepaper_taken"}}},
        {6, {{"hammer_taken"}}},
        {2, {{"puzzlesolved2"}}},
        {14, {kAllRectangles}},
    };
}

// Items 1, 6 and 14 each have an inner window in windows(). Item 2 has none, so its rule stands in
// startRemovals() alone.
std::vector<RemovalRule> closeRemovals() {
    return {
        {1, {{"cluepaper_taken"}}},
        {6, {{"hammer_taken"}}},
        {14, {kAllRectangles}},
    };
}

std::vector<ViewDef> views() {
    // Frames are shared out without gaps: rooms on 23 to 25, zooms from 29 to 60, inner windows
    // from 61 to 65. One more zoom would land on the frame of "iner1" unless the base of the inner
    // windows moves as well.
    std::vector<ViewDef> v = {
        {.label = "main1", .frame = 23},
        {.label = "main2", .frame = 24, .funClips = {"door"}},
        {.label = "main3", .frame = 25},
    };

    // Zoom K lies on frame 28 + K; the back targets follow the rooms that hold the hotspots.
    const std::vector<std::string> back = {
        "main3",  "main2",  "main1",  "main2",  "main1",  "main1",  "main2",  "main3",  // 1-8
        "main1",  "main1",  "main2",  "main3",  "main1",  "main2",  "main3",  "main3",  // 9-16
        "main1",  "main1",  "main2",  "main1",  "main2",                                // 17-21
        "zoom11", "zoom11", "zoom11", "zoom18", "zoom18", "zoom18", "zoom18",           // 22-28
        "main3",  "main2",  "main2",  ""};                                              // 29-32
    // The list must hold one entry per zoom, 32 in all, in number order: "zoom22" takes entry 22,
    // "zoom11", so leaving a pan returns to the stand and not to the room. The zooms have to be in
    // v before the loop below names them.
    append(v, numberedViews("zoom", 32, 28, Records::Default, back));
    // The zooms of the second row of boxes, "zoom22" ... "zoom28", set "Bhit1" ... "Bhit7".
    for (int k = 1; k <= 7; ++k)
        withClueFlags(v, "zoom" + std::to_string(21 + k), {"Bhit" + std::to_string(k)});
    // The inner windows get no back list; they are opened from items, not from a room.
    return append(v, numberedViews("iner", 5, 60, Records::No));
}

std::vector<DropRule> drops() {
    // The boards open once every position is filled: the rectangles and scales at once, the
    // chisels after a delay.
    Completion rectangles{.allFlags = {"i20_Hit", "i21_Hit", "i22_Hit", "i23_Hit"}, .steps = {playFrom("A")}};
    // Both scale rules carry this completion and it names both flags, so the scales may be hung in
    // either order.
    Completion scales{.allFlags = {"i16_Hit", "i17_Hit"}, .steps = {playFrom("A")}};
    Completion chisels{
        .allFlags = {"i9_Hit", "i10_Hit", "i11_Hit", "i12_Hit"}, .delayMs = 300, .steps = {playFrom("A")}};
    // The first three chisels can stand in for one another; the fourth has a rule of its own that
    // takes only "i12".
    const std::vector<std::string> chisel123 = {"i9", "i10", "i11"};
    // In the board rules the item given first is just one of those accepted, while the flag names
    // the place: piece 21 dropped on a1 counts for "i20_Hit". Pieces 20 and 21 fit the upper
    // places, 22 and 23 the lower ones. The three rules for chisels 9 to 11 share items and hit
    // area, and differ only in the flag and the child they play.
    return {
        useUp("zoom3", "i2", "A", "i2_Hit").hitOn("A").lend().repeats(),
        useUp("zoom5", "i3", "A", "i3_Hit").hitOn("A"),
        useUp("zoom11", "i13", "A", "i13_Hit").hitOn("A"),
        useUp("zoom21", "i18", "A", "i18_Hit").hitOn("A.A1"),
        useUp("iner4", "i5", "A", "i5_Hit").hitOn("A.A1"),
        useUp("iner5", "i15", "A", "i15_Hit").hitOn("A"),
        useUp("iner3", "i4", "A", "i4_Hit").hitOn("A"),
        // One position of a set each: the board `A` still on frame 1, the position child plays.
        useUp("zoom15", "i20", "A", "i20_Hit")
            .anyOf({"i20", "i21"})
            .hitOn("A.a1")
            .then(playFrom("A.a1"))
            .completes(rectangles),
        useUp("zoom15", "i20", "A", "i21_Hit")
            .anyOf({"i20", "i21"})
            .hitOn("A.a2")
            .then(playFrom("A.a2"))
            .completes(rectangles),
        useUp("zoom15", "i22", "A", "i22_Hit")
            .anyOf({"i22", "i23"})
            .hitOn("A.a3")
            .then(playFrom("A.a3"))
            .completes(rectangles),
        useUp("zoom15", "i22", "A", "i23_Hit")
            .anyOf({"i22", "i23"})
            .hitOn("A.a4")
            .then(playFrom("A.a4"))
            .completes(rectangles),
        useUp("zoom18", "i16", "A", "i16_Hit")
            .anyOf({"i16", "i17"})
            .hitOn("A.a1")
            .then(playFrom("A.a1"))
            .completes(scales),
        useUp("zoom18", "i16", "A", "i17_Hit")
            .anyOf({"i16", "i17"})
            .hitOn("A.a2")
            .then(playFrom("A.a2"))
            .completes(scales),
        useUp("zoom20", "i9", "A", "i9_Hit")
            .anyOf(chisel123)
            .hitOn("A.A1")
            .then(playFrom("A.a1"))
            .completes(chisels),
        useUp("zoom20", "i9", "A", "i10_Hit")
            .anyOf(chisel123)
            .hitOn("A.A1")
            .then(playFrom("A.a2"))
            .completes(chisels),
        useUp("zoom20", "i9", "A", "i11_Hit")
            .anyOf(chisel123)
            .hitOn("A.A1")
            .then(playFrom("A.a3"))
            .completes(chisels),
        useUp("zoom20", "i12", "A", "i12_Hit").hitOn("A.A1").then(playFrom("A.a4")).completes(chisels),
    };
}

namespace {

// Twelve store links on the title, in two rows below its buttons.
FurnitureDef furniture() {
    FurnitureDef f;
    // Six links to a row. (k - 1) / 6 is integer division, giving row 0 for k up to 6 and row 1
    // after that: k = 6 lands at x = 20 + 5 * 125 = 645, y = 380, and k = 7 at x = 20, y = 425.
    // Links are 115 wide on a step of 125, which leaves 10 between them.
    for (int k = 1; k <= 12; ++k)
        f.links.push_back({"moreGames" + std::to_string(k),
                           false,
                           "more_games." + std::to_string(k),
                           {20.0 + ((k - 1) % 6) * 125, 380.0 + ((k - 1) / 6) * 45, 115, 36},
                           {"start"}});
    return f;
}

}  // namespace

// Collects the separate tables into one value. They refer to each other by strings only, so the
// order of these assignments does not matter.
GameTables tables() {
    GameTables s;
    s.catalogue = 1;
    s.family = Family::A;
    s.storeName = "abcd";
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = startRemovals();
    s.closeRemovals = closeRemovals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"click", "slide", "itemcollect"};
    s.layout = viewLayout();
    s.presentation = presentation();
    s.furniture = furniture();
    // A callback, since the symbol library is handed in later by the caller. The layout above can
    // be built before any symbol exists because it holds just names. A rejected row is traced and
    // does not stop the rest.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 1: " + e);
    };
    return s;
}

}  // namespace game01
