// Game 8's logic tables: flags, items, inner windows, removals, views and drop rules.
#include <map>

#include "framework/game.hpp"
#include "framework/vocab.hpp"
#include "games/game08/game08.hpp"
#include "platform/runtime.hpp"

namespace game08 {

using namespace framework;

const std::vector<std::string>& takenFlags() {
    static const std::vector<std::string> taken = {
        "",           "key1_taken",    "key2_taken",    "key3_taken",    "key4_taken",   "key5_taken",
        "toy1_taken", "toy2_taken",    "toy3_taken",    "cat_taken",     "book_taken",   "circle_taken",
        "ball_taken", "statue1_taken", "statue2_taken", "statue3_taken", "symbol_taken", "mug_taken",
        "food_taken", "box_taken",
    };
    return taken;
}

std::vector<std::string> flags() {
    std::vector<std::string> f;
    for (int k = 1; k <= 6; ++k) f.push_back("puzzlesolved" + std::to_string(k));
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 18})
        f.push_back("i" + std::to_string(k) + "_Hit");
    for (const char* n : {"Ahit1", "Ahit2", "Ahit5", "Ahit6", "Bhit1", "Bhit2", "Bhit3", "Chit2", "Chit6"})
        f.push_back(n);
    // The pickup flags in the record's order.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 9, 10, 11, 12, 16, 17, 18, 19})
        f.push_back(takenFlags()[id]);
    return f;
}

// clang-format off
std::vector<ItemDef> items() {
    return {
        {1, "key 1"},     {2, "key 2"},     {3, "key 3"},     {4, "key 4"},     {5, "key 5"},
        {6, "toy 1"},     {7, "toy 2"},     {8, "toy 3"},     {9, "cat"},       {10, "book"},
        {11, "circle"},   {12, "ball"},     {13, "statue 1"}, {14, "statue 2"}, {15, "statue 3"},
        {16, "symbol"},   {17, "mug"},      {18, "food"},     {19, "box"},
    };
}
// clang-format on

std::vector<InnerWindowDef> windows() { return {{{"i19"}, "iner1"}, {{"i10"}, "iner2"}, {{"i17"}, "iner3"}}; }

// The mug is used up once key 5 is taken out of it.
std::vector<RemovalRule> removals() { return {{17, {{"key5_taken"}}}}; }

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({.label = "main1", .frame = 23, .funClips = {"door"}});
    v.push_back({.label = "main2", .frame = 24, .funClips = {"door"}});
    v.push_back({.label = "main3", .frame = 25, .funClips = {"dog", "door"}});

    // Zoom K lies on frame 27 + K; its back target is the view that holds its hotspot.
    const std::vector<std::string> back = {
        "main1", "main1",  "main2", "main1", "main2", "main2", "main2", "main2", "main2", "main3",  // 1-10
        "main3", "main3",  "main3", "main2", "main1", "main1", "main1", "main2", "main3", "main3",  // 11-20
        "main1", "zoom21", "main1", "main1", "main1", "main2", "main3", "main3", "main2", "main3",  // 21-30
        "main2"};                                                                                   // 31
    append(v, numberedViews("zoom", 33, 27, Records::Default, back));
    // The key-4 target and the exit lock: no view script.
    for (const char* z : {"zoom32", "zoom33"}) viewRow(v, z).records = Records::No;
    // The clue views and the flag each sets.
    withClueFlags(v, {{"zoom1", "Bhit1"}, {"zoom3", "Chit2"}, {"zoom11", "Bhit2"}, {"zoom22", "Bhit3"}});
    // A frame whose script stores its flag only; no hotspot leads there.
    v.push_back({"frame62", 62, Records::No, "", {"Chit6"}});
    return append(v, numberedViews("iner", 3, 62, Records::No));
}

std::vector<DropRule> drops() {
    std::vector<DropRule> d = {
        useUp("zoom4", "i1", "A", "i1_Hit").hitOn("A.A1"),       // door-1 lock
        useUp("zoom6", "i2", "A", "i2_Hit").hitOn("A"),          // key-2 target
        useUp("zoom19", "i11", "A", "i11_Hit").hitOn("A.A1"),    // circle target
        useUp("main2", "i18", "slap", "i18_Hit").hitOn("slap"),  // food target
        useUp("zoom9", "i3", "A", "i3_Hit").hitOn("A.A1"),       // door-2 lock
        useUp("zoom14", "i9", "A", "i9_Hit").hitOn("A"),         // cat target
        useUp("zoom21", "i12", "A", "i12_Hit").hitOn("A"),       // ball target
        useUp("zoom27", "i16", "A", "i16_Hit").hitOn("A"),       // symbol target
        useUp("zoom32", "i4", "A", "i4_Hit").hitOn("A"),         // key-4 target
        useUp("zoom33", "i5", "A", "i5_Hit").hitOn("A.A1"),      // exit lock
    };
    // The three positions of a board `A`, in filling order: any of its items takes the first
    // free position and plays that slot child; the third opens the board 300 ms later.
    struct Board {
        const char* view;
        std::vector<std::string> items;
        std::vector<std::string> positions;
    };
    const Board boards[] = {
        {"zoom28", {"i13", "i14", "i15"}, {"i13_Hit", "i14_Hit", "i15_Hit"}},
        {"zoom18", {"i6", "i7", "i8"}, {"i6_Hit", "i7_Hit", "i8_Hit"}},
    };
    for (const Board& b : boards) {
        Completion done;
        done.allFlags = b.positions;
        done.delayMs = 300;
        done.steps = {playFrom("A")};
        for (size_t i = 0; i < b.positions.size(); ++i)
            d.push_back(useUp(b.view, "", "A", b.positions[i])
                            .anyOf(b.items)
                            .hitOn("A")
                            .then(playFrom("A.a" + std::to_string(i + 1)))
                            .completes(done));
    }
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = 8;
    s.family = Family::A;
    s.storeName = "abcd";
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"click", "slide", "itemcollect", "cboard", "door"};
    s.layout = viewLayout();
    s.addressed = addressed();
    s.presentation = presentation();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 8: " + e);
    };
    return s;
}

}  // namespace game08
