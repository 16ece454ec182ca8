// Game 6's flags, items, inner windows, views and drop rules.
#include "framework/vocab.hpp"
#include "games/game06/game06.hpp"
#include "platform/runtime.hpp"

namespace game06 {

using namespace framework;

// The push order is the record's order, so a flag inserted in the middle shifts the place of every
// flag behind it.
std::vector<std::string> flags() {
    std::vector<std::string> f;
    appendNumbered(f, "num", 1, 6, "_Corrected");
    f.push_back("order_clikd1");
    appendNumbered(f, "cup_opend", 1, 8);
    appendNumbered(f, "Clue_saw", 1, 6);
    f.push_back("order_saw1");
    for (int k : {1, 2, 4, 5}) f.push_back("puzzle_solvd" + std::to_string(k));
    // One flag for each single-item rule in drops(). The bows use `dinkhit1` to `dinkhit3` and the
    // group flag `dinksolved1` instead.
    for (int item : {6, 4, 5, 7, 11, 12, 8}) f.push_back("i" + std::to_string(item) + "_Hit");
    appendNumbered(f, "dinkhit", 1, 3);
    f.push_back("dinksolved1");
    f.push_back("great_escape");
    const char* taken[] = {"tie_taken1",    "tie_taken2",  "tie_taken3",   "cable_taken1",
                           "remote_taken1", "key_taken1",  "key_taken2",   "brush_taken1",
                           "tooth_taken1",  "pill_taken1", "wheel_taken1", "finalkey_taken1"};
    f.insert(f.end(), std::begin(taken), std::end(taken));
    return f;
}

// The three bows share one name here, and so do the three keys 6, 7 and 12; presentation() gives
// them the names that tell them apart.
std::vector<ItemDef> items() {
    return {
        {1, "Bow"}, {2, "Bow"},   {3, "Bow"},      {4, "Wire"},    {5, "Remote"}, {6, "Key"},
        {7, "Key"}, {8, "Brush"}, {9, "Toothset"}, {10, "Tablet"}, {11, "Wheel"}, {12, "Key"},
    };
}

std::vector<InnerWindowDef> windows() { return {{{"i9"}, "iner1"}, {{"i10"}, "iner2"}}; }

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({"main1", 22});
    // Three corners of the first room, each a close-up of its own.
    for (int k = 37; k <= 39; ++k)
        v.push_back({"zoom" + std::to_string(k), k - 14, Records::Default, "main1"});
    // Back target of "zoom1" ... "zoom36".
    const std::vector<std::string> back = {
        "main1", "main1",  "main1", "main2", "main2", "main2", "zoom6", "zoom6", "main1",
        "main2", "zoom10", "main1", "main1", "main4", "main1", "main3", "main3", "main1",
        "main3", "main3",  "main3", "main2", "main1", "main2", "main2", "main3", "main3",
        "main2", "main1",  "main1", "main2", "main2", "main2", "main3", "main3", "main3",
    };
    // Entry 0 of `back` belongs to `zoom1`, so the list needs one entry per view, 36 in all: entry
    // 6 sends `zoom7` back to `zoom6`, and entry 10 sends `zoom11` back to `zoom10`.
    append(v, numberedViews("zoom", 36, 25, Records::Default, back));
    v.push_back({"main2", 62});
    v.push_back({"main3", 63});
    v.push_back({"main4", 64});
    v.push_back({"iner1", 65});
    v.push_back({"iner2", 70});
    // These four views show a clue text of their own. Clues 2, 3 and 4 appear on the last frame of
    // the wire, key and brush targets instead (layout.cpp), so no view is paired with their flags
    // here.
    return withClueFlags(
        v,
        {{"zoom1", "order_saw1"}, {"zoom11", "Clue_saw1"}, {"zoom28", "Clue_saw6"}, {"iner2", "Clue_saw5"}});
}

std::vector<DropRule> drops() {
    // The bow board: bow k (item k) fits bow slot k only, while the board is shut; the third
    // bow opens the board 500 ms later.
    Completion board;
    // The count and the prefix must agree with the loop below, whose rules use `dinkhit1` to
    // `dinkhit3`.
    board.count = 3;
    board.prefix = "dinkhit";
    board.groupFlag = "dinksolved1";
    board.delayMs = 500;
    board.steps = {playFrom("pinkAnim")};
    std::vector<DropRule> d = {
        useUp("zoom15", "i6", "KAnim", "i6_Hit"),
        useUp("zoom6", "i4", "WAnim", "i4_Hit"),
        useUp("zoom10", "i5", "RAnim", "i5_Hit"),
        useUp("zoom18", "i7", "KAnim", "i7_Hit"),
        // The wheel mount takes the wheel only while it rests on "a", and plays on from "a1".
        useUp("zoom31", "i11", "CAnim", "i11_Hit").whileOn("a").then(playFrom("CAnim", "a1")),
        useUp("zoom33", "i12", "KAnim", "i12_Hit"),
        useUp("iner1", "i8", "BAnim", "i8_Hit"),
    };
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k), slot = "pinkAnim.i" + n;
        // For k = 2, item `i2` goes on `pinkAnim.i2` with the flag `dinkhit2`. The slot itself is
        // the hit area, because its layout has no child `f` as the other targets have. Frame 1 is
        // the shut board, which the completion step plays away from.
        d.push_back(useUp("zoom22", "i" + n, slot, "dinkhit" + n)
                        .whileOn(0)
                        .whileOn("pinkAnim", 1)
                        .hitOn(slot)
                        .then(playFrom(slot))
                        .completes(board));
    }
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = kCatalogue;
    s.family = Family::B;
    s.tweaks.routesFirst = {{"bzoom3", "zoom3"}};
    s.tweaks.exitDelayMs = 200;
    s.storeName = "detective";
    s.shell = {1, 11, 21, 74};
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.views = views();
    s.drops = drops();
    s.sounds = {"itemcollect", "change", "Drawopen", "dooropen", "cupboard"};
    s.layout = viewLayout();
    s.presentation = presentation();
    // Registration is passed on as a callback because it needs the framework's symbol library. A
    // rejected row does not stop the game here; its trace line is the sign to look for.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 6: " + e);
    };
    return s;
}

}  // namespace game06
