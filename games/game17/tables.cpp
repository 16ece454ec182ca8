// Game 17's logic tables: flags, items, inner windows, removals, views and drop rules.
#include "framework/game.hpp"
#include "games/game17/game17.hpp"
#include "platform/runtime.hpp"

namespace game17 {

using namespace framework;

namespace {

// clang-format off
// Taken flag and caption of each item id, from 1.
const char* const kTaken[] = {
    "hacksaw", "orangediamond", "whitediamond", "reddiamond", "violetdiamond", "yellowkey",
    "cluepaper", "tab", "magnifier", "net", "heatednet", "blackclue", "hammer", "lamp",
    "firestick", "firelamp", "matchbox",
};

const char* const kCaptions[] = {
    "Hacksaw", "Diamond", "Diamond", "Diamond", "Diamond", "Key", "Clue paper", "Bucket",
    "Magnifier", "Wire gauze", "Wire gauze", "Clue paper", "Hammer", "Spirit Lamp", "Firestick",
    "Spirit Lamp", "Match box",
};

// Drop flags, in the order of the drop rules.
const char* const kDropFlags[] = {
    "hacksaw_hit1", "hacksaw_hit2", "diamond_hit1", "diamond_hit2", "diamond_hit3", "diamond_hit4",
    "yellowkey_hit", "tub_hit", "net_hit", "firestick_hit1", "firestick_hit2", "firelamp_hit",
    "hammer_hit", "magnifier_hit",
};

// Back target of zoom view K, K = 1 to 47.
const char* const kBack[] = {
    "main1", "main1", "main1", "main1", "main1", "main3", "main1", "main2",   // 1-8
    "main2", "main2", "main2", "main2", "main2", "main3", "main1", "main3",   // 9-16
    "main3", "main1", "main3", "main3", "main3", "main2", "main2", "main2",   // 17-24
    "main1", "main1", "main3", "main3", "main3", "main3", "main3", "main3",   // 25-32
    "main3", "main3", "main6", "zoom47", "main6", "main6", "main7", "main6",  // 33-40
    "main7", "main3", "main8", "zoom43", "main4", "main4", "main4",           // 41-47
};
// clang-format on

constexpr int kItems = 17;

}  // namespace

std::string takenFlag(int item) { return item >= 1 && item <= kItems ? kTaken[item - 1] : ""; }

std::vector<std::string> flags() {
    std::vector<std::string> f;
    appendNumbered(f, "puzzlesolved", 1, 17);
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
    return {
        {{"i7"}, "iner1"}, {{"i17"}, "iner2"}, {{"i11"}, "iner3"}, {{"i12"}, "iner4"}, {{"i14"}, "iner5"}};
}

// The match box and the unlit lamp leave once what they gave is taken; a lent tool leaves
// once both of its uses are done.
std::vector<RemovalRule> closeRemovals() { return {{17, {{"firestick"}}}, {14, {{"firelamp"}}}}; }

std::vector<RemovalRule> startRemovals() {
    auto r = closeRemovals();
    r.push_back({1, {{"hacksaw_hit1", "hacksaw_hit2"}}});
    r.push_back({15, {{"firestick_hit1", "firestick_hit2"}}});
    return r;
}

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({"main1", 13});
    for (int k = 2; k <= 7; ++k) v.push_back({"main" + std::to_string(k), 12 + k});
    ViewDef main8{"main8", 20};
    main8.records = Records::No;
    v.push_back(main8);
    for (int k = 1; k <= 47; ++k) {
        ViewDef z;
        z.label = "zoom" + std::to_string(k);
        z.frame = 22 + k;
        z.back = kBack[k - 1];
        if (k == 10) z.clueFlags = {"puzzlesolved15"};
        if (k == 12) z.clueFlags = {"puzzlesolved17"};
        if (k == 23) z.clueFlags = {"puzzlesolved14"};
        v.push_back(z);
    }
    for (int k = 1; k <= 5; ++k) v.push_back({"iner" + std::to_string(k), 69 + k});
    return v;
}

namespace {

StateGuard atFrame(const char* clip, int frame) { return {clip, frame, {}}; }
StateGuard atLabel(const char* clip, const char* label) { return {clip, 0, label}; }

// A rule: the item in its view on the target (or its hit child) in the given state.
DropRule rule(const char* view, const char* tag, const char* flag, const char* target, StateGuard state,
              int playFrom, SlotUse slot = SlotUse::Use, const char* hit = "") {
    DropRule r;
    r.view = view;
    r.items = {tag};
    r.flagsFalse = {flag};
    r.state = {state};
    r.target = target;
    r.hit = hit;
    r.slot = slot;
    r.flagsSet = {flag};
    r.steps = {TargetStep{target, Step::PlayFrom, playFrom, {}}};
    return r;
}

// A diamond on the frame: it fills its own slot; the fourth opens the frame at once.
DropRule diamond(const char* tag, int slot) {
    const std::string flag = "diamond_hit" + std::to_string(slot);
    DropRule r = rule("zoom8", tag, flag.c_str(), "danim", atFrame("danim", 1), 2);
    r.steps = {TargetStep{"danim.d" + std::to_string(slot), Step::PlayFrom, 2, {}}};
    Completion c;
    c.count = 4;
    c.prefix = "diamond_hit";
    c.groupFlag = "puzzlesolved1";
    c.steps = {TargetStep{"danim", Step::PlayFrom, 2, {}}};
    r.completion = c;
    return r;
}

}  // namespace

std::vector<DropRule> drops() {
    constexpr SlotUse lent = SlotUse::Keep;
    std::vector<DropRule> d = {
        rule("zoom4", "i1", "hacksaw_hit1", "hanim", atFrame("hanim", 1), 2, lent, "hanim.hit"),
        rule("zoom14", "i1", "hacksaw_hit2", "hanim", atFrame("hanim", 1), 2, lent),
        diamond("i5", 1),
        diamond("i4", 2),
        diamond("i2", 3),
        diamond("i3", 4),
        rule("zoom9", "i6", "yellowkey_hit", "kanim", atFrame("kanim", 1), 2),
        rule("zoom14", "i8", "tub_hit", "hanim", atLabel("hanim", "end"), 30),
        rule("zoom17", "i10", "net_hit", "nanim", atFrame("nanim", 1), 2),
        rule("zoom17", "i15", "firestick_hit1", "nanim", atLabel("nanim", "end"), 8, lent),
        rule("iner5", "i15", "firestick_hit2", "fanim", atFrame("fanim", 1), 2, lent),
        rule("zoom20", "i16", "firelamp_hit", "lanim.l1", atFrame("lanim.l1", 1), 2),
        rule("zoom20", "i13", "hammer_hit", "lanim.l1", atLabel("lanim.l1", "end"), 45),
        rule("iner3", "i9", "magnifier_hit", "manim", atFrame("manim", 1), 2),
    };
    d[1].flagsTrue = {"puzzlesolved9"};  // the second cut waits for its click clip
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
    s.presentation = presentation();
    s.startRemovals = startRemovals();
    s.closeRemovals = closeRemovals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"itemcollect"};
    s.furniture = furniture();
    s.layout = viewLayout();
    s.addressed = addressed();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 17: " + e);
    };
    return s;
}

}  // namespace game17
