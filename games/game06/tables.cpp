// Game 6's flags, items, inner windows, views and drop rules.
#include "games/game06/game06.hpp"
#include "platform/runtime.hpp"

namespace game06 {

using namespace framework;

std::vector<std::string> flags() {
    std::vector<std::string> f;
    appendNumbered(f, "num", 1, 6, "_Corrected");
    f.push_back("order_clikd1");
    appendNumbered(f, "cup_opend", 1, 8);
    appendNumbered(f, "Clue_saw", 1, 6);
    f.push_back("order_saw1");
    for (int k : {1, 2, 4, 5}) f.push_back("puzzle_solvd" + std::to_string(k));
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
    for (int k = 37; k <= 39; ++k) {
        ViewDef z;
        z.label = "zoom" + std::to_string(k);
        z.frame = k - 14;
        z.back = "main1";
        v.push_back(z);
    }
    // Back target of "zoom1" ... "zoom36".
    static const char* const back[] = {
        "main1", "main1",  "main1", "main2", "main2", "main2", "zoom6", "zoom6", "main1",
        "main2", "zoom10", "main1", "main1", "main4", "main1", "main3", "main3", "main1",
        "main3", "main3",  "main3", "main2", "main1", "main2", "main2", "main3", "main3",
        "main2", "main1",  "main1", "main2", "main2", "main2", "main3", "main3", "main3",
    };
    for (int k = 1; k <= 36; ++k) {
        ViewDef z;
        z.label = "zoom" + std::to_string(k);
        z.frame = 25 + k;
        z.back = back[k - 1];
        if (k == 1) z.clueFlags = {"order_saw1"};
        if (k == 11) z.clueFlags = {"Clue_saw1"};
        if (k == 28) z.clueFlags = {"Clue_saw6"};
        v.push_back(z);
    }
    v.push_back({"main2", 62});
    v.push_back({"main3", 63});
    v.push_back({"main4", 64});
    v.push_back({"iner1", 65});
    ViewDef tablet{"iner2", 70};
    tablet.clueFlags = {"Clue_saw5"};
    v.push_back(tablet);
    return v;
}

namespace {

// One item plays one target, which must still stand on frame 1; its hit area is the child `f`.
DropRule single(const std::string& view, const std::string& tag, const std::string& target) {
    DropRule r;
    r.view = view;
    r.items = {tag};
    r.flagsFalse = {tag + "_Hit"};
    r.state = {{target, 1, {}}};
    r.target = target;
    r.hit = target + ".f";
    r.flagsSet = {tag + "_Hit"};
    return r;
}

}  // namespace

std::vector<DropRule> drops() {
    std::vector<DropRule> d = {
        single("zoom15", "i6", "KAnim"), single("zoom6", "i4", "WAnim"),   single("zoom10", "i5", "RAnim"),
        single("zoom18", "i7", "KAnim"), single("zoom31", "i11", "CAnim"), single("zoom33", "i12", "KAnim"),
        single("iner1", "i8", "BAnim"),
    };
    // The wheel mount takes the wheel only while it rests on "a", and plays on from "a1".
    DropRule& wheel = d[4];
    wheel.state = {{"CAnim", 0, "a"}};
    wheel.steps = {{"CAnim", Step::PlayFromLabel, 0, "a1"}};

    // The bow board: bow k (item k) fits bow slot k only; the third bow opens the board 500 ms later.
    Completion board;
    board.count = 3;
    board.prefix = "dinkhit";
    board.groupFlag = "dinksolved1";
    board.delayMs = 500;
    board.steps = {{"pinkAnim", Step::PlayFrom, 2, {}}};
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k), slot = "pinkAnim.i" + n;
        DropRule r;
        r.view = "zoom22";
        r.items = {"i" + n};
        r.flagsFalse = {"dinkhit" + n};
        r.state = {{"pinkAnim", 1, {}}};
        r.target = slot;
        r.hit = slot;
        r.flagsSet = {"dinkhit" + n};
        r.steps = {{slot, Step::PlayFrom, 2, {}}};
        r.completion = board;
        d.push_back(r);
    }
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = kCatalogue;
    s.family = Family::B;
    // Once "i2" is used in zoom4, the zoom3 hotspot leads there instead.
    s.tweaks.routesFirst = {{"bzoom3", "zoom4", [](GameMc& g) { return g.flag("i2_Hit"); }, "zoom3"}};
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
    s.addressed = addressedPaths();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 6: " + e);
    };
    return s;
}

}  // namespace game06
