// Game 1's logic tables: flags, items, inner windows, removals, views and drop rules.
#include "framework/game.hpp"
#include "games/game01/game01.hpp"
#include "platform/runtime.hpp"

namespace game01 {

using namespace framework;

// clang-format off
std::vector<std::string> flags() {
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

std::vector<ItemDef> items() {
    return {
        {1, "pouch"},        {2, "rope"},         {3, "wood"},         {4, "hammer head"},
        {5, "hammer"},       {6, "stick"},        {7, "shoe 1"},       {8, "shoe 2"},
        {9, "chisel 1"},     {10, "chisel 2"},    {11, "chisel 3"},    {12, "chisel 4"},
        {13, "balance"},     {14, "rectangle"},   {15, "savol"},       {16, "scale 1"},
        {17, "scale 2"},     {18, "key"},         {19, "clue paper"},  {20, "rectangle 1"},
        {21, "rectangle 2"}, {22, "rectangle 3"}, {23, "rectangle 4"},
    };
}
// clang-format on

std::vector<InnerWindowDef> windows() {
    return {
        {{"i1"}, "iner1"}, {{"i19"}, "iner2"}, {{"i6"}, "iner3"}, {{"i7", "i8"}, "iner4"}, {{"i14"}, "iner5"},
    };
}

namespace {
const std::vector<std::string> kAllRectangles = {"rectangle1_taken", "rectangle2_taken", "rectangle3_taken",
                                                 "rectangle4_taken"};
}

std::vector<RemovalRule> startRemovals() {
    return {
        {1, {{"cluepaper_taken"}}},
        {6, {{"hammer_taken"}}},
        {2, {{"puzzlesolved2"}}},
        {14, {kAllRectangles}},
    };
}

std::vector<RemovalRule> closeRemovals() {
    return {
        {1, {{"cluepaper_taken"}}},
        {6, {{"hammer_taken"}}},
        {14, {kAllRectangles}},
    };
}

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    auto room = [&](const char* label, int frame) { v.push_back({label, frame}); };
    room("main1", 23);
    room("main2", 24);
    room("main3", 25);
    v[1].funClips = {"door"};

    // Zoom K lies on frame 28 + K; the back targets follow the rooms that hold the hotspots.
    const char* back[] = {
        "main3",  "main2",  "main1",  "main2",  "main1",  "main1",  "main2",  "main3",  // 1-8
        "main1",  "main1",  "main2",  "main3",  "main1",  "main2",  "main3",  "main3",  // 9-16
        "main1",  "main1",  "main2",  "main1",  "main2",                                // 17-21
        "zoom11", "zoom11", "zoom11", "zoom18", "zoom18", "zoom18", "zoom18",           // 22-28
        "main3",  "main2",  "main2",  ""};                                              // 29-32
    for (int k = 1; k <= 32; ++k) {
        ViewDef z;
        z.label = "zoom" + std::to_string(k);
        z.frame = 28 + k;
        z.back = back[k - 1];
        if (k >= 22 && k <= 28) z.clueFlags = {"Bhit" + std::to_string(k - 21)};
        v.push_back(z);
    }
    for (int k = 1; k <= 5; ++k) {
        ViewDef w;
        w.label = "iner" + std::to_string(k);
        w.frame = 60 + k;
        w.records = Records::No;
        v.push_back(w);
    }
    return v;
}

namespace {

StateGuard atFrame1(const char* clip = "A") { return {clip, 1, {}}; }

DropRule single(const char* view, const char* item, const char* flag, const char* hit,
                SlotUse slot = SlotUse::Use) {
    DropRule r;
    r.view = view;
    r.items = {item};
    if (slot == SlotUse::Use) r.flagsFalse = {flag};
    r.state = {atFrame1()};
    r.target = "A";
    r.hit = hit;
    r.slot = slot;
    r.flagsSet = {flag};
    return r;
}

// One position of a set: the board `A` must still stand on frame 1; the position child plays.
DropRule position(const char* view, std::vector<std::string> tags, const char* flag, const char* hit,
                  const char* child, const Completion& done) {
    DropRule r;
    r.view = view;
    r.items = std::move(tags);
    r.flagsFalse = {flag};
    r.state = {atFrame1()};
    r.target = "A";
    r.hit = hit;
    r.flagsSet = {flag};
    r.steps = {TargetStep{child, Step::PlayFrom, 2, {}}};
    r.completion = done;
    return r;
}

Completion boardOpens(std::vector<std::string> all, double delayMs) {
    Completion c;
    c.allFlags = std::move(all);
    c.delayMs = delayMs;
    c.steps = {TargetStep{"A", Step::PlayFrom, 2, {}}};
    return c;
}

}  // namespace

std::vector<DropRule> drops() {
    const Completion rectangles = boardOpens({"i20_Hit", "i21_Hit", "i22_Hit", "i23_Hit"}, 0);
    const Completion scales = boardOpens({"i16_Hit", "i17_Hit"}, 0);
    const Completion chisels = boardOpens({"i9_Hit", "i10_Hit", "i11_Hit", "i12_Hit"}, 300);
    const std::vector<std::string> chisel123 = {"i9", "i10", "i11"};
    return {
        single("zoom3", "i2", "i2_Hit", "A", SlotUse::Keep),
        single("zoom5", "i3", "i3_Hit", "A"),
        single("zoom11", "i13", "i13_Hit", "A"),
        single("zoom21", "i18", "i18_Hit", "A.A1"),
        single("iner4", "i5", "i5_Hit", "A.A1"),
        single("iner5", "i15", "i15_Hit", "A"),
        single("iner3", "i4", "i4_Hit", "A"),
        position("zoom15", {"i20", "i21"}, "i20_Hit", "A.a1", "A.a1", rectangles),
        position("zoom15", {"i20", "i21"}, "i21_Hit", "A.a2", "A.a2", rectangles),
        position("zoom15", {"i22", "i23"}, "i22_Hit", "A.a3", "A.a3", rectangles),
        position("zoom15", {"i22", "i23"}, "i23_Hit", "A.a4", "A.a4", rectangles),
        position("zoom18", {"i16", "i17"}, "i16_Hit", "A.a1", "A.a1", scales),
        position("zoom18", {"i16", "i17"}, "i17_Hit", "A.a2", "A.a2", scales),
        position("zoom20", chisel123, "i9_Hit", "A.A1", "A.a1", chisels),
        position("zoom20", chisel123, "i10_Hit", "A.A1", "A.a2", chisels),
        position("zoom20", chisel123, "i11_Hit", "A.A1", "A.a3", chisels),
        position("zoom20", {"i12"}, "i12_Hit", "A.A1", "A.a4", chisels),
    };
}

namespace {

// Twelve store links on the title, in two rows below its buttons.
FurnitureDef furniture() {
    FurnitureDef f;
    for (int k = 1; k <= 12; ++k)
        f.links.push_back({"moreGames" + std::to_string(k),
                           false,
                           "more_games." + std::to_string(k),
                           {20.0 + ((k - 1) % 6) * 125, 380.0 + ((k - 1) / 6) * 45, 115, 36},
                           {"start"}});
    return f;
}

}  // namespace

GameTables tables() {
    GameTables s;
    s.catalogue = 1;
    s.family = Family::A;
    s.storeName = "abcd";
    s.shell = {1, 11, 22, 76};
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = startRemovals();
    s.closeRemovals = closeRemovals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"click", "slide", "itemcollect"};
    s.layout = viewLayout();
    s.addressed = addressed();
    s.presentation = presentation();
    s.furniture = furniture();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 1: " + e);
    };
    return s;
}

}  // namespace game01
