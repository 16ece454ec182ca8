// Game 7's logic tables: flags, items, inner windows, removals, views and drop rules.
#include "framework/game.hpp"
#include "framework/vocab.hpp"
#include "games/game07/game07.hpp"
#include "platform/runtime.hpp"

namespace game07 {

using namespace framework;

// Builds game 7's logic as plain data: functions that each return one table, and tables(), which
// gathers them into the GameTables value. The parts are joined only by strings and numbers. Item
// id k is an index into takenFlags(), the k in a flag such as "i5_Hit" and the k in a dragged item
// such as "i5", while drop rules and windows name views by the labels that views() creates.
// Renaming or renumbering an item, flag or view therefore means changing every table that mentions
// it.
const std::vector<std::string>& takenFlags() {
    // Built once, on the first call, so the returned reference stays valid. Entry 0 is a
    // placeholder that lets item ids index directly: taken[12] is "paper_taken" for item 12.
    // Insert in the middle and later items get the wrong flag.
    static const std::vector<std::string> taken = {
        "",
        "doester_taken",
        "pipe_taken",
        "coke_taken",
        "lever_taken",
        "opener_taken",
        "whitekey1_taken",
        "yellowkey1_taken",
        "whitekey2_taken",
        "yellowkey2_taken",
        "magnifier_taken",
        "campus_taken",
        "paper_taken",
        "spanner_taken",
        "net_taken",
        "box_taken",
        "symbol1_taken",
        "symbol2_taken",
        "symbol3_taken",
        "symbol4_taken",
        "cluepaper1_taken",
        "cluepaper2_taken",
        "cluepaper3_taken",
        "fan_taken",
        "card_taken",
        "paper2_taken",
    };
    return taken;
}

// Returns 64 names: 13 for puzzles, 17 for drops, 9 for other hits and 25 taken flags.
std::vector<std::string> flags() {
    std::vector<std::string> f;
    // 11 and 12 are absent from the list, so no flag exists for those two numbers.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15}) f.push_back("puzzlesolved" + std::to_string(k));
    // These are the same 17 ids whose "_Hit" flags drops() sets, so a new drop rule needs its id
    // here too.
    for (int k : {1, 25, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 24})
        f.push_back("i" + std::to_string(k) + "_Hit");
    for (const char* n : {"Ahit1", "Ahit2", "Ahit5", "Ahit6", "Ahit7", "Ahit8", "Bhit1", "Bhit2", "Dhit1"})
        f.push_back(n);
    const auto& taken = takenFlags();
    // Starts at the second entry, since the placeholder at index 0 would add an empty flag name.
    f.insert(f.end(), taken.begin() + 1, taken.end());
    return f;
}

// clang-format off
std::vector<ItemDef> items() {
    // The ids run from 1 to 25 in the order of takenFlags(); the names here are free text, but the
    // ids are not.
    return {
        {1, "duster"},        {2, "pipe"},          {3, "coke bottle"},   {4, "lever"},
        {5, "opener"},        {6, "white key 1"},   {7, "yellow key 1"},  {8, "white key 2"},
        {9, "yellow key 2"},  {10, "magnifier"},    {11, "compass"},      {12, "paper"},
        {13, "spanner"},      {14, "net"},          {15, "box"},          {16, "symbol 1"},
        {17, "symbol 2"},     {18, "symbol 3"},     {19, "symbol 4"},     {20, "clue paper 1"},
        {21, "clue paper 2"}, {22, "clue paper 3"}, {23, "fan"},          {24, "card"},
        {25, "second paper"},
    };
}
// clang-format on

std::vector<InnerWindowDef> windows() {
    // The number after "i" is an item id: the coke bottle, item 3, goes with "iner1", where
    // drops() lets the opener "i5" be used. The eight labels must match the eight "iner" views
    // made in views().
    return {
        {{"i3"}, "iner1"},  {{"i2"}, "iner2"},  {{"i12"}, "iner3"}, {{"i15"}, "iner4"},
        {{"i20"}, "iner5"}, {{"i21"}, "iner6"}, {{"i22"}, "iner7"}, {{"i23"}, "iner8"},
    };
}

// The paper leaves once the second paper is taken, the box once the card is.
std::vector<RemovalRule> removals() { return {{12, {{"paper2_taken"}}}, {15, {{"card_taken"}}}}; }

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({.label = "main1", .frame = 23, .funClips = {"door"}});
    v.push_back({.label = "main2", .frame = 24});
    v.push_back({.label = "main3", .frame = 25});
    v.push_back({.label = "main4", .frame = 26, .funClips = {"door"}});

    // Zoom K lies on frame 28 + K; its back target is the room view that holds its hotspot.
    const std::vector<std::string> back = {
        "main1", "main2", "main1", "main2", "main2", "main1", "main2", "main1", "main2", "main2",  // 1-10
        "main2", "main2", "main2", "main1", "main2", "main2", "main1", "main1", "main2", "main1",  // 11-20
        "main3", "main4", "main3", "main4", "main3", "main3", "main3", "main4", "main4", "main3",  // 21-30
        "main4"};                                                                                  // 31
    // With base 28, "zoom1" lies on frame 29 and "zoom31" on frame 59. The back list needs one
    // entry for each of the 31 views, in order.
    append(v, numberedViews("zoom", 31, 28, Records::Default, back));
    // Follows the zoom views because it refers to them by label; both flags are declared in
    // flags().
    withClueFlags(v, {{"zoom18", "Bhit1"}, {"zoom21", "Bhit2"}});
    return append(v, numberedViews("iner", 8, 60, Records::No));
}

std::vector<DropRule> drops() {
    // The four-symbol board opens 300 ms after its fourth symbol.
    Completion board;
    // All four flags are required, so the symbols may be placed in any order and the last one
    // completes the board.
    board.allFlags = {"i16_Hit", "i17_Hit", "i18_Hit", "i19_Hit"};
    board.delayMs = 300;
    board.steps = {playFrom("A")};
    // In the "zoom6" row, for example, item "i4" is used on clip "A", with its child "A.A1" as the
    // hit area, and sets "i4_Hit" before "A" plays. The four "zoom29" rows each play their own
    // part, "A.a1" to "A.a4", and share one completion that plays "A" itself.
    return {
        // The magnifier is lent to the pipe, as often as it is dropped there.
        useUp("iner2", "i10", "A", "i10_Hit").hitOn("A").then(playFrom("A")).lend().repeats(),
        useUp("iner1", "i5", "A", "i5_Hit").hitOn("A").then(playFrom("A")),
        useUp("iner3", "i11", "A", "i11_Hit").hitOn("A").then(playFrom("A")),
        useUp("zoom6", "i4", "A", "i4_Hit").hitOn("A.A1").then(playFrom("A")),
        useUp("zoom8", "i6", "A", "i6_Hit").hitOn("A").then(playFrom("A")),
        useUp("zoom14", "i13", "A", "i13_Hit").hitOn("A").then(playFrom("A")),
        useUp("zoom15", "i14", "A", "i14_Hit").hitOn("A").then(playFrom("A")),
        useUp("zoom16", "i24", "A", "i24_Hit").hitOn("A").then(playFrom("A")),
        useUp("zoom20", "i7", "A", "i7_Hit").hitOn("A.A1").then(playFrom("A")),
        useUp("zoom25", "i8", "A", "i8_Hit").hitOn("A").then(playFrom("A")),
        // The holder wipes with the duster on frame 1 and takes the second paper on frame 2.
        useUp("zoom2", "i1", "A", "i1_Hit").hitOn("A").then(playFrom("A.A1")),
        useUp("zoom2", "i25", "A", "i25_Hit").whileOn(2).hitOn("A").then(playFrom("A.A2")),
        useUp("zoom31", "i9", "A", "i9_Hit").hitOn("A.A1").then(playFrom("A")),
        useUp("zoom29", "i16", "A", "i16_Hit").hitOn("A").then(playFrom("A.a1")).completes(board),
        useUp("zoom29", "i17", "A", "i17_Hit").hitOn("A").then(playFrom("A.a2")).completes(board),
        useUp("zoom29", "i18", "A", "i18_Hit").hitOn("A").then(playFrom("A.a3")).completes(board),
        useUp("zoom29", "i19", "A", "i19_Hit").hitOn("A").then(playFrom("A.a4")).completes(board),
    };
}

GameTables tables() {
    GameTables s;
    s.catalogue = 7;
    s.family = Family::A;
    s.storeName = "abcd";
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    // The same two rules serve both at the start and on closing, each field with its own list, so
    // a change in removals() reaches both.
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"click", "slide", "itemcollect", "draw", "cboard", "door"};
    s.layout = viewLayout();
    s.addressed = addressed();
    s.presentation = presentation();
    // Registration waits until this callback is given a symbol library. It captures nothing, so it
    // can outlive this call, and each message that registerClips returns goes to the trace under
    // the game's prefix.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 7: " + e);
    };
    return s;
}

}  // namespace game07
