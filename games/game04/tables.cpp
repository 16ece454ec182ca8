// Game 4's logic tables: flags, items, inner windows, removals, views and drop rules.
#include "framework/game.hpp"
#include "framework/vocab.hpp"
#include "games/game04/game04.hpp"
#include "platform/runtime.hpp"

namespace game04 {

using namespace framework;

// clang-format off
std::vector<std::string> flags() {
    return {
        "puzzlesolved1", "puzzlesolved2", "puzzlesolved3", "puzzlesolved4",
        "puzzlesolved5", "puzzlesolved6", "puzzlesolved7", "puzzlesolved8",
        "i7_Hit", "i9_Hit", "i10_Hit",
        "Ahit1", "Ahit3", "Dhit1",
        "Chit1", "Chit2", "Chit5", "Chit6", "Bhit1", "Bhit2", "Bhit3",
        "cluepaper1_taken", "cluepaper2_taken", "cluepaper3_taken", "cluepaper4_taken", "cluepaper5_taken",
        "box_taken", "lever_taken", "kittar_taken", "key1_taken", "key2_taken", "circle_taken",
    };
}

std::vector<ItemDef> items() {
    return {
        {1, "clue paper 1"}, {2, "clue paper 2"}, {3, "clue paper 3"}, {4, "clue paper 4"},
        {5, "clue paper 5"}, {6, "box"},          {7, "lever"},        {8, "kittar"},
        {9, "brass key"},    {10, "iron key"},    {11, "circle"},
    };
}
// clang-format on

std::vector<InnerWindowDef> windows() {
    return {
        {{"i6"}, "iner1"},
        {{"i8"}, "iner2"},
        {{"i11"}, "iner3"},
        {{"i1", "i2", "i3", "i4", "i5"}, "iner4"},
    };
}

std::vector<RemovalRule> removals() {
    return {
        {6, {{"cluepaper4_taken"}}},
        {8, {{"cluepaper5_taken"}}},
    };
}

std::vector<ViewDef> views() {
    std::vector<ViewDef> v = {
        {.label = "main1", .frame = 23},
        {.label = "main2", .frame = 24, .funClips = {"door"}},
        {.label = "main3", .frame = 25},
    };

    // Zoom K lies on frame 27 + K; its back target is the room whose hotspot leads to it.
    const std::vector<std::string> back = {
        "main1", "main1", "main2", "main3", "main1",  "main2", "main2", "main2", "main2", "main1",  // 1-10
        "main1", "main2", "main3", "main1", "zoom16", "main3", "main3", "main3", "main2", "main3",  // 11-20
        "main2", "main1", "main3", "main2", "main2",  "main1", "main1", "main1",                    // 21-28
    };
    append(v, numberedViews("zoom", 28, 27, Records::Default, back));
    viewRow(v, "zoom16").funClips = {"A"};
    // The view after the zoom views records itself like a room and has no back target.
    v.push_back({"zoom29", 56, Records::LabelAndSaved});

    // Inner windows record nothing; the circle's window is the one that shows the clue of
    // the circle lock.
    append(v, numberedViews("iner", 4, 59, Records::No));
    return withClueFlags(v, {{"zoom1", "Chit1"},
                             {"zoom3", "Chit2"},
                             {"zoom26", "Chit5"},
                             {"zoom11", "Bhit1"},
                             {"zoom12", "Bhit2"},
                             {"zoom9", "Bhit3"},
                             {"zoom13", "Bhit3"},
                             {"iner3", "Chit6"}});
}

std::vector<DropRule> drops() {
    return {
        useUp("zoom6", "i7", "A", "i7_Hit").hitOn("A"),
        useUp("zoom8", "i9", "A", "i9_Hit").hitOn("A.A1"),
        useUp("zoom24", "i10", "A", "i10_Hit").hitOn("A.A1"),
    };
}

GameTables tables() {
    GameTables s;
    s.catalogue = kCatalogue;
    s.family = Family::A;
    s.storeName = "abcd";
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"click", "itemcollect"};
    s.layout = viewLayout();
    s.addressed = addressed();
    s.presentation = presentation();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 4: " + e);
    };
    return s;
}

}  // namespace game04
