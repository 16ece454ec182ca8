// Game 2's flags, items, inner windows, removal rule, views and drop rules.
#include "framework/vocab.hpp"
#include "games/game02/game02.hpp"
#include "platform/runtime.hpp"

namespace game02 {

using namespace framework;

std::vector<std::string> flags() {
    std::vector<std::string> f = {"gittarkey_taken1", "achu_taken1",   "circle_taken1", "remote_taken1",
                                  "gkey_taken1",      "ipod_taken1",   "stick_taken1",  "pouch_taken1",
                                  "wkey_taken1",      "trophy_taken1", "trophy_taken2", "trophy_taken3",
                                  "trophy_taken4",    "trophy_taken5", "cupkey_taken1", "trumpet_taken1",
                                  "paper_taken1"};
    appendNumbered(f, "num", 1, 8, "_Corrected");
    appendNumbered(f, "Clue_saw", 1, 8);
    for (int item : {1, 2, 4, 5, 7, 9, 15}) f.push_back("i" + std::to_string(item) + "_Hit");
    appendNumbered(f, "puzzle_solvd", 1, 6);
    appendNumbered(f, "dinkhit", 1, 5);
    f.push_back("dinksolved1");
    appendNumbered(f, "pen_clk", 1, 6);
    return f;
}

// The pens pressed so far, kept as the decimal text it is stored as; the pen counter reads it
// as a number.
std::vector<MemberDef> members() { return {{"pen_count", std::string("0"), "pen_count"}}; }

std::vector<ItemDef> items() {
    return {
        {1, "Symbol"},  {2, "Symbol"},   {3, "Box"},  {4, "Remote"},   {5, "Key"},         {6, "Ipod"},
        {7, "Stick"},   {8, "CD pouch"}, {9, "Key"},  {10, "Trophy"},  {11, "Trophy"},     {12, "Trophy"},
        {13, "Trophy"}, {14, "Trophy"},  {15, "Key"}, {16, "Trumpet"}, {17, "Clue Paper"},
    };
}

std::vector<InnerWindowDef> windows() {
    return {
        {{"i3"}, "iner1"}, {{"i6"}, "iner2"}, {{"i8"}, "iner3"}, {{"i16"}, "iner4"}, {{"i17"}, "iner5"},
    };
}

// The trumpet goes once its clue paper is taken.
std::vector<RemovalRule> removals() { return {{16, {{"paper_taken1"}}}}; }

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({"main1", 22});
    // Back target of "zoom1" ... "zoom26" (room number).
    append(v, numberedViews(
                  "zoom", 26, 22, Records::Default,
                  roomBacks({1, 1, 1, 2, 3, 1, 3, 4, 1, 3, 2, 1, 2, 1, 4, 2, 3, 2, 1, 2, 3, 4, 4, 1, 4, 4})));
    withClueFlags(v, "zoom4", {"Clue_saw1"});
    for (int k = 2; k <= 4; ++k) v.push_back({"main" + std::to_string(k), 47 + k});
    return append(v, numberedViews("iner", 5, 51));
}

std::vector<DropRule> drops() {
    std::vector<DropRule> d = {
        useUp("zoom3", "i1", "KAnim", "i1_Hit"),    useUp("zoom4", "i2", "AAnim", "i2_Hit"),
        useUp("zoom6", "i4", "RAnim", "i4_Hit"),    useUp("zoom8", "i5", "KAnim", "i5_Hit"),
        useUp("zoom10", "i7", "SAnim", "i7_Hit"),   useUp("zoom14", "i9", "KAnim", "i9_Hit"),
        useUp("zoom21", "i15", "KAnim", "i15_Hit"),
    };
    // The trophy shelf: trophy k (item 9 + k) has its own slot child; every trophy is tested
    // against the shelf's hit child, and the last one placed opens the shelf 500 ms later.
    Completion shelf;
    shelf.count = 5;
    shelf.prefix = "dinkhit";
    shelf.groupFlag = "dinksolved1";
    shelf.delayMs = 500;
    shelf.steps = {playFrom("pinkAnim")};
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        d.push_back(useUp("zoom20", "i" + std::to_string(9 + k), "pinkAnim", "dinkhit" + n)
                        .then(playFrom("pinkAnim.i" + n))
                        .completes(shelf));
    }
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = kCatalogue;
    s.family = Family::B;
    // Once "i2" is used in zoom4, the zoom3 hotspot leads there instead.
    s.tweaks.routesFirst = {{"bzoom3", "zoom4", [](GameMc& g) { return g.flag("i2_Hit"); }, "zoom3"}};
    s.storeName = "music";
    s.shell = {1, 11, 21, 62};
    s.flags = flags();
    s.members = members();
    s.items = items();
    s.windows = windows();
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"itemcollect", "change", "slide", "dooropen"};
    s.layout = viewLayout();
    s.addressed = addressedPaths();
    s.presentation = presentation();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 2: " + e);
    };
    return s;
}

}  // namespace game02
