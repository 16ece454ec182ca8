// Game 15's logic tables: flags, items, benches, removals, views and drop rules.
#include "framework/game.hpp"
#include "games/game15/game15.hpp"
#include "platform/runtime.hpp"

namespace game15 {

using namespace framework;

namespace {

// clang-format off
// Taken flag of each item id, from 1.
const char* const kTaken[] = {
    "grasscutter", "knife", "woods", "jug", "jugwithmilk", "bowl", "yellowkey", "firewood",
    "plate", "woodbowl", "ladder", "redwood1", "redwood2", "machine", "pipe", "paddlehead",
    "paddlewood", "nails", "hammer", "rope1", "rope2", "tyre", "spanner", "bottle",
    "fuel", "blackkey", "woodpowder", "firetorch", "paddle", "boat1",
};

const char* const kCaptions[] = {
    "Grass cutter", "Knife", "Woods", "Jug", "Jug with milk", "Bowl", "Key", "Firewood",
    "Wood piece", "bowl", "Ladder", "Wood", "Wood", "Pump drill", "Pipe", "Paddle head",
    "Paddle wood", "Nails", "Hammer", "Rope", "Rope", "Tyre", "Spanner", "Bottle",
    "Fuel", "Key", "Wood powder", "Fire torch", "Paddle", "Boat",
};

// Drop flags, in the order of the drop rules.
const char* const kDropFlags[] = {
    "grasscutter_hit", "knife_hit", "jug_hit", "bowl_hit", "milk_hit", "firetorch_hit",
    "ladder_hit", "boat_hit", "yellowkey_hit", "tyre_hit", "spanner_hit", "bottle_hit",
    "fuel_hit", "blackkey_hit", "machine_hit", "woodbowl_hit", "woodpowder_hit", "pipe_hit",
    "paddlewood_hit", "nails_hit1", "hammer_hit", "wood_hit1", "wood_hit2", "rope_hit1",
    "rope_hit2", "paddle_hit",
};
// clang-format on

constexpr int kItems = 30;

}  // namespace

std::string takenFlag(int item) { return item >= 1 && item <= kItems ? kTaken[item - 1] : ""; }

std::vector<std::string> flags() {
    std::vector<std::string> f;
    appendNumbered(f, "puzzlesolved", 1, 14);
    f.insert(f.end(), std::begin(kTaken), std::end(kTaken));
    f.insert(f.end(), std::begin(kDropFlags), std::end(kDropFlags));
    return f;
}

std::vector<ItemDef> items() {
    std::vector<ItemDef> v;
    for (int id = 1; id <= kItems; ++id) v.push_back({id, kCaptions[id - 1]});
    return v;
}

std::vector<InnerWindowDef> windows() {
    return {{{"i9"}, "iner1"}, {{"i8"}, "iner2"}, {{"i16"}, "iner3"}, {{"i3"}, "iner4"}};
}

// Each bench item leaves once the bench's product is taken: at every start and on closing.
std::vector<RemovalRule> removals() {
    return {{9, {{"woodpowder"}}}, {8, {{"firetorch"}}}, {16, {{"paddle"}}}, {3, {{"boat1"}}}};
}

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({"main1", 13});
    for (int k = 2; k <= 7; ++k) v.push_back({"main" + std::to_string(k), 12 + k});
    ViewDef main8{"main8", 20};
    main8.records = Records::No;
    v.push_back(main8);

    // Back target of zoom view K, K = 1 to 47.
    const char* const back[] = {
        "main1", "main1",  "main1", "main1", "main1", "main1", "main1", "main1",  // 1-8
        "main1", "main1",  "main1", "main1", "main1", "main1", "main1",           // 9-15
        "main2", "main2",  "main2", "main2", "main1",                             // 16-20
        "main2", "main2",  "main2", "main2", "main1", "main1",                    // 21-26
        "main3", "main3",  "main3", "main3", "main3", "main3", "main3", "main3",  // 27-34
        "main6", "zoom47", "main6", "main6", "main7", "main6", "main7", "main3",  // 35-42
        "main8", "zoom43", "main4", "main4", "main4",                             // 43-47
    };
    for (int k = 1; k <= 47; ++k) {
        ViewDef z;
        z.label = "zoom" + std::to_string(k);
        z.frame = 22 + k;
        z.back = back[k - 1];
        if (k == 21) z.clueFlags = {"puzzlesolved13"};
        if (k == 23) z.clueFlags = {"puzzlesolved14"};
        v.push_back(z);
    }
    for (int k = 1; k <= 4; ++k) v.push_back({"iner" + std::to_string(k), 69 + k});
    return v;
}

namespace {

StateGuard atFrame(const char* clip, int frame) { return {clip, frame, {}}; }
StateGuard atLabel(const char* clip, const char* label) { return {clip, 0, label}; }

// A using rule: the item in its view on the target (or its hit child) in the given state.
DropRule rule(const char* view, std::vector<std::string> tags, const char* flag, const char* target,
              StateGuard state, int playFrom, const char* hit = "") {
    DropRule r;
    r.view = view;
    r.items = std::move(tags);
    r.flagsFalse = {flag};
    r.state = {state};
    r.target = target;
    r.hit = hit;
    r.flagsSet = {flag};
    r.steps = {TargetStep{target, Step::PlayFrom, playFrom, {}}};
    return r;
}

// A wood on the boat bench: it fills the next slot child; the second completes the bench.
DropRule wood(const char* flag, const char* slot, std::vector<std::string> needs) {
    DropRule r = rule("iner4", {"i12", "i13"}, flag, "banim", atFrame("banim", 1), 2);
    r.flagsTrue = std::move(needs);
    r.steps = {TargetStep{slot, Step::PlayFrom, 2, {}}};
    Completion c;
    c.count = 2;
    c.prefix = "wood_hit";
    c.groupFlag = "puzzlesolved5";
    c.steps = {TargetStep{"banim", Step::PlayFrom, 2, {}}};
    r.completion = c;
    return r;
}

}  // namespace

std::vector<DropRule> drops() {
    std::vector<DropRule> d = {
        rule("zoom2", {"i1"}, "grasscutter_hit", "canim", atFrame("canim", 1), 2),
        rule("zoom3", {"i2"}, "knife_hit", "kanim", atFrame("kanim", 1), 2),
        rule("zoom6", {"i4"}, "jug_hit", "janim", atLabel("janim", "end"), 19),
        rule("zoom8", {"i6"}, "bowl_hit", "banim", atFrame("banim", 1), 2),
        rule("zoom8", {"i5"}, "milk_hit", "banim", atLabel("banim", "end"), 4),
        rule("main2", {"i28"}, "firetorch_hit", "tanim", atFrame("tanim", 1), 2, "tanim.hit"),
        rule("zoom14", {"i11"}, "ladder_hit", "lanim", atFrame("lanim", 1), 2),
        rule("zoom26", {"i30"}, "boat_hit", "banim", atFrame("banim", 1), 2),
        rule("zoom9", {"i7"}, "yellowkey_hit", "kanim", atFrame("kanim", 1), 2, "kanim.hit"),
        rule("zoom28", {"i22"}, "tyre_hit", "tanim", atFrame("tanim", 1), 2, "tanim.hit"),
        rule("zoom28", {"i23"}, "spanner_hit", "tanim", atLabel("tanim", "end"), 4, "tanim.hit"),
        rule("zoom30", {"i24"}, "bottle_hit", "banim", atFrame("banim", 1), 2),
        rule("zoom31", {"i25"}, "fuel_hit", "fanim", atFrame("fanim", 2), 3),
        rule("zoom33", {"i26"}, "blackkey_hit", "kanim", atFrame("kanim", 1), 2),
        rule("iner1", {"i14"}, "machine_hit", "manim", atFrame("manim", 1), 2),
        rule("iner1", {"i10"}, "woodbowl_hit", "manim", atLabel("manim", "end"), 3),
        rule("iner2", {"i27"}, "woodpowder_hit", "wanim", atFrame("wanim", 1), 2),
        rule("iner2", {"i15"}, "pipe_hit", "wanim", atLabel("wanim", "end"), 51),
        rule("iner3", {"i17"}, "paddlewood_hit", "panim", atFrame("panim", 1), 2),
        rule("iner3", {"i18"}, "nails_hit1", "panim", atLabel("panim", "end"), 3),
        rule("iner3", {"i19"}, "hammer_hit", "panim", atLabel("panim", "end1"), 4),
        wood("wood_hit1", "banim.w1", {}),
        wood("wood_hit2", "banim.w2", {"wood_hit1"}),
        rule("iner4", {"i20", "i21"}, "rope_hit1", "banim", atLabel("banim", "end"), 3),
        rule("iner4", {"i20", "i21"}, "rope_hit2", "banim", atLabel("banim", "end1"), 26),
        rule("iner4", {"i29"}, "paddle_hit", "banim", atLabel("banim", "end2"), 48),
    };
    d[13].flagsTrue = {"tyre_hit", "fuel_hit", "spanner_hit"};  // the key starts a ready vehicle
    d[18].steps = {TargetStep{"panim", Step::ShowFrame, 2, {}}};
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = kCatalogue;
    s.family = Family::APrime;
    s.tweaks.scrollWindow = 450;
    s.storeName = "abcd";
    s.shell = {1, 7, 12, 92};
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"click", "itemcollect", "cupboard", "slide", "knife", "door", "hammer", "boat"};
    s.furniture = furniture();
    s.presentation = presentation();
    s.layout = viewLayout();
    s.addressed = addressed();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 15: " + e);
    };
    return s;
}

}  // namespace game15
