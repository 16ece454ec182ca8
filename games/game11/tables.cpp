// Game 11's flags, items, inner windows, views and drop rules.
#include "framework/vocab.hpp"
#include "games/game11/game11.hpp"
#include "platform/runtime.hpp"

namespace game11 {

using namespace framework;

// The list position is the record's position, so a new flag in the middle shifts those after it.
// The parts add up to 49: 15 named here, 8 puzzle_solvd, 10 item hits, 7 num, 7 Clue_saw and 2 for
// the order puzzle.
std::vector<std::string> flags() {
    std::vector<std::string> f = {"board_taken1",   "battery_taken1",  "battery_taken2", "battery_taken3",
                                  "battery_taken4", "phone_taken1",    "scissor_taken1", "star_taken1",
                                  "key_taken1",     "wtscroll_taken1", "bkey_taken2",    "pscrl_taken1",
                                  "rod_taken1",     "purse_taken1",    "finkey_taken1"};
    appendNumbered(f, "puzzle_solvd", 1, 8);
    // The hit flags that drops() sets: the six single-purpose items first, then the four battery
    // places, i2_Hit to i5_Hit.
    for (int item : {7, 8, 9, 11, 13, 15, 2, 3, 4, 5}) f.push_back("i" + std::to_string(item) + "_Hit");
    // Seven are enough for the eight rows of locks(), because the room copy carries the number of
    // the third puzzle.
    appendNumbered(f, "num", 1, 7, "_Corrected");
    appendNumbered(f, "Clue_saw", 1, 7);
    f.push_back("order_saw1");
    f.push_back("order_clikd1");
    return f;
}

// Names repeat here (9, 11 and 15 are all "Key"), so only the id tells such items apart;
// presentation() gives the keys and clue papers distinct names by id.
std::vector<ItemDef> items() {
    return {
        {1, "Clue Board"},   {2, "Battery"},          {3, "Battery"}, {4, "Battery"},
        {5, "Battery"},      {6, "Walky Talky"},      {7, "Scissor"}, {8, "Star"},
        {9, "Key"},          {10, "Clue Paper"},      {11, "Key"},    {12, "Clue Paper"},
        {13, "Baton Stick"}, {14, "Detective Batch"}, {15, "Key"},
    };
}

// Window numbers do not follow item numbers: i6 opens iner2, the view where drops() accepts the
// batteries. Each window named here needs its view from the numberedViews call in views().
std::vector<InnerWindowDef> windows() {
    return {
        {{"i1"}, "iner1"}, {{"i6"}, "iner2"}, {{"i10"}, "iner3"}, {{"i12"}, "iner4"}, {{"i14"}, "iner5"},
    };
}

// Rows are built in rising frame order: main1 at 22, the close-ups from 23 to 48, then the other
// rooms.
std::vector<ViewDef> views() {
    struct Zoom {
        const char* label;
        int frame;
        // Usually the room, but zoom26 returns to zoom16, so leaving it for main1 takes two steps.
        const char* back;
        const char* clue;  // set each time the view is shown (empty: none)
    };
    // The recording close-ups, in frame order.
    static const Zoom zooms[] = {
        {"zoom1", 23, "main1", ""},           {"zoom2", 24, "main1", ""},
        {"zoom3", 25, "main2", ""},           {"zoom4", 26, "main1", ""},
        {"zoom12", 27, "main3", ""},          {"zoom5", 28, "main1", "Clue_saw2"},
        {"zoom13", 29, "main3", ""},          {"zoom6", 30, "main1", ""},
        {"zoom7", 31, "main1", ""},           {"zoom9", 32, "main1", ""},
        {"zoom8", 33, "main2", ""},           {"zoom10", 34, "main1", ""},
        {"zoom11", 35, "main1", "Clue_saw4"}, {"zoom14", 36, "main3", ""},
        {"zoom16", 37, "main1", ""},          {"zoom19", 38, "main1", ""},
        {"zoom22", 39, "main1", ""},          {"zoom15", 40, "main2", ""},
        {"zoom17", 41, "main3", ""},          {"zoom26", 42, "zoom16", ""},
        {"zoom18", 43, "main2", ""},          {"zoom23", 44, "main1", ""},
        {"zoom20", 45, "main2", ""},          {"zoom21", 46, "main2", ""},
        {"zoom24", 47, "main1", ""},          {"zoom25", 48, "main1", ""},
    };
    std::vector<ViewDef> v;
    v.push_back({"main1", 22, Records::Label});
    for (const Zoom& z : zooms) {
        ViewDef s;
        s.label = z.label;
        s.frame = z.frame;
        s.records = Records::LabelAndSaved;
        s.back = z.back;
        // The test reads the first character, so a row without a clue must hold "" and not a null
        // pointer.
        if (*z.clue) s.clueFlags = {z.clue};
        v.push_back(s);
    }
    v.push_back({"main2", 49, Records::No});
    v.push_back({"main3", 50, Records::No});
    // The room of the order clue records nothing and sets its clue each time it is shown.
    ViewDef clue{"main4", 55, Records::No};
    clue.clueFlags = {"order_saw1"};
    v.push_back(clue);
    return append(v, numberedViews("iner", 5, 55, Records::No));
}

std::vector<DropRule> drops() {
    // Both zoom21 rows drop on HAnim. The key's row also needs the clip to stand on label a, frame
    // 13 of g11.door, and then plays it from a1, frame 14.
    std::vector<DropRule> d = {
        useUp("zoom12", "i7", "SAnim", "i7_Hit"),
        useUp("zoom13", "i8", "SAnim", "i8_Hit"),
        useUp("zoom14", "i9", "KAnim", "i9_Hit"),
        useUp("zoom17", "i11", "KAnim", "i11_Hit"),
        useUp("zoom21", "i13", "HAnim", "i13_Hit"),
        useUp("zoom21", "i15", "HAnim", "i15_Hit").whileOn("a").then(playFrom("HAnim", "a1")),
    };
    // The radio's compartment takes any battery at the place it waits at: the k-th battery in
    // sets the k-th place flag, whichever battery it is.
    const char* places[] = {"a", "b", "c", "d"};
    // For k = 0 the flag is i2_Hit and the labels are a and a1; for k = 3 they are i5_Hit, d and
    // d1. Dropping battery i5 first therefore still sets i2_Hit.
    for (int k = 0; k < 4; ++k) {
        const std::string flag = "i" + std::to_string(k + 2) + "_Hit";
        // The rule starts from i2 and anyOf widens it to all four batteries. The condition on
        // WAnim matches the layout, which places W on frame 2 of the radio only.
        d.push_back(useUp("iner2", "i2", "WAnim.W", flag)
                        .anyOf({"i2", "i3", "i4", "i5"})
                        .whileOn(places[k])
                        .whileOn("WAnim", 2)
                        .then(playFrom("WAnim.W", std::string(places[k]) + "1")));
    }
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = kCatalogue;
    s.family = Family::B;
    s.storeName = "detective";
    s.shell = {1, 11, 21, 63};
    // The router knows the four rooms and the close-ups, and no other name.
    s.routes = std::vector<RouteDef>{};
    // The empty vector assigned above must come first, since the rooms are added through the
    // arrow. Each room's name serves as both of the first two route fields.
    for (int k = 1; k <= 4; ++k) {
        const std::string room = "main" + std::to_string(k);
        s.routes->push_back({room, room, {}, {}});
    }
    s.tweaks.hasClstn = false;
    s.flags = flags();
    // Kept in the record like the other generic members; nothing reads or stores it.
    s.members = {{"vilambaram", false, "", false, false}};
    s.items = items();
    s.windows = windows();
    s.views = views();
    s.drops = drops();
    s.sounds = {"itemcollect", "change", "slide", "Drawopen", "cupboard"};
    s.layout = viewLayout();
    s.addressed = addressedPaths();
    s.presentation = presentation();
    // The callback captures nothing, so it stays valid after this function returns. Rejected clip
    // rows are only traced, so a bad row shows up in the trace and not as a failure here.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 11: " + e);
    };
    return s;
}

}  // namespace game11
