// Game 10's logic tables: flags, items, inner windows, removals, views and drop rules.
#include "framework/game.hpp"
#include "games/game10/game10.hpp"
#include "platform/runtime.hpp"

namespace game10 {

using namespace framework;

// clang-format off
const std::vector<std::string>& takenFlags() {
    static const std::vector<std::string> taken = {
        "",
        "skull_taken1",     "stone1_taken1",    "scorpion1_taken1", "conch_taken1",   "cup1_taken1",
        "water_taken1",     "conch2_taken1",    "coconut_taken1",   "box1_taken1",    "rope_taken1",
        "stone2_taken1",    "stone3_taken1",    "hay_taken1",       "stick_taken1",   "rod_taken1",
        "paper1_taken1",    "stickcloth_taken1", "ironbox_taken1",  "veg_taken1",     "bottle_taken1",
        "stone4_taken1",    "rope_taken2",      "firetorch_taken1", "black_taken1",   "ironbox_taken2",
        "ironbox_taken3",   "plate_taken1",     "bomb_taken1",      "ladder_taken1",  "broken_taken1",
        "broken_taken2",    "broken_taken3",    "broken_taken4",
    };
    return taken;
}
// clang-format on

std::vector<std::string> flags() {
    std::vector<std::string> f(takenFlags().begin() + 1, takenFlags().end());
    for (const char* n : {"stone1_hit1",  "scorpion_hit1", "cup1_hit1",   "water_hit1",   "i4_Hit",
                          "coconut_hit1", "paper1_hit1",   "stone3_hit1", "rope_hit1",    "stickcloth_hit1",
                          "fire_hit1",    "black_hit1",    "fire_hit2",   "ironbox_hit2", "i29_Hit",
                          "i27_Hit",      "i28_Hit",       "i14_Hit",     "i22_Hit",      "i20_Hit"})
        f.push_back(n);
    appendNumbered(f, "dinkhit", 1, 4);
    f.push_back("dinksolved1");
    appendNumbered(f, "puzzlesolved", 1, 7);
    f.push_back("puzzlesolved11");
    for (int k : {11, 12, 13, 14, 15, 20}) f.push_back("Clue" + std::to_string(k) + "_saw");
    appendNumbered(f, "open", 1, 5);
    for (const char* n : {"mouth_opend", "fired_done1", "fired_done2"}) f.push_back(n);
    return f;
}

// clang-format off
std::vector<ItemDef> items() {
    return {
        {1, "Skull"},   {2, "Stone"},      {3, "Scorpion"},   {4, "Shell"},   {5, "Bowl"},
        {6, "Water"},   {7, "Shell"},      {8, "Tender Coconut"}, {9, "Box"}, {10, "Rope"},
        {11, "Stones"}, {12, "Stones"},    {13, "Sticks"},    {14, "Sticks"}, {15, "Hook"},
        {16, "Cloth"},  {17, "Firestick"}, {18, "Ironbox"},   {19, "Fruits"}, {20, "Bottles"},
        {21, "Stone"},  {22, "Rope"},      {23, "Firestick"}, {24, "coal"},   {25, "Ironbox"},
        {26, "Ironbox"}, {27, "Plate"},    {28, "Smoke bomb"}, {29, "Ladder"}, {30, "Broken Bottle"},
        {31, "Broken Bottle"}, {32, "Broken Bottle"}, {33, "Broken Bottle"},
    };
}
// clang-format on

std::vector<InnerWindowDef> windows() {
    return {{{"i1"}, "iner1"},  {{"i7"}, "iner2"},  {{"i9"}, "iner3"},
            {{"i13"}, "iner4"}, {{"i15"}, "iner5"}, {{"i18"}, "iner6"},
            {{"i26"}, "iner7"}, {{"i19"}, "iner8"}, {{"i21"}, "iner9"}};
}

// A container leaves the column once everything it held has been taken out.
std::vector<RemovalRule> removals() {
    return {
        {1, {{"scorpion1_taken1"}}},
        {9, {{"rope_taken1"}}},
        {13, {{"firetorch_taken1", "rope_taken2"}}},
        {15, {{"ladder_taken1"}}},
        {18, {{"ironbox_taken2"}}},
        {21, {{"broken_taken1", "broken_taken2", "broken_taken3", "broken_taken4"}}},
    };
}

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    for (int k = 1; k <= 3; ++k) v.push_back({"main" + std::to_string(k), 19 + k});
    v.push_back({"main4", 23, Records::Default, "main3"});
    // Zoom K lies on frame 24 + K; its back target is the view that holds its hotspot.
    // clang-format off
    const char* back[] = {
        "main1", "main1", "main1", "main1", "main1", "main1", "main2", "main2", "main2", "main2",   // 1-10
        "main2", "main1", "main1", "main3", "main3", "main3", "main1", "main4", "main4", "main4",   // 11-20
        "main4", "main4", "main4", "main2", "main4", "main4", "main4", "main4", "main4", "main2",   // 21-30
        "zoom30", "main2"};                                                                        // 31-32
    // clang-format on
    for (int k = 1; k <= 32; ++k)
        v.push_back({"zoom" + std::to_string(k), 24 + k, Records::Default, back[k - 1]});
    for (int k = 1; k <= 9; ++k) v.push_back({"iner" + std::to_string(k), 58 + k, Records::No});
    v[v.size() - 8].clueFlags = {"Clue20_saw"};  // iner2, the second shell's window
    v[v.size() - 2].clueFlags = {"Clue14_saw"};  // iner8, the fruits' window
    return v;
}

namespace {

// The target stops on `frame` (or on `label`), the slot meets `hit`, the rule's flag is set and
// the target plays from frame 2 unless steps say otherwise.
DropRule rule(const char* view, const char* item, const char* flag, const char* target, int frame,
              const char* label, const char* hit, std::vector<TargetStep> steps = {}) {
    DropRule r;
    r.view = view;
    r.items = {item};
    r.flagsFalse = {flag};
    r.state = {{target, frame, label}};
    r.target = target;
    r.hit = hit;
    r.flagsSet = {flag};
    r.steps = std::move(steps);
    return r;
}

TargetStep playFrom(const char* clip, const char* label) { return {clip, Step::PlayFromLabel, 0, label}; }
TargetStep show(const char* clip, int frame) { return {clip, Step::ShowFrame, frame, {}}; }
TargetStep play(const char* clip, int frame) { return {clip, Step::PlayFrom, frame, {}}; }

}  // namespace

std::vector<DropRule> drops() {
    std::vector<DropRule> d = {
        rule("iner1", "i2", "stone1_hit1", "dor1", 1, "", "dor1.ss"),
        rule("zoom3", "i3", "scorpion_hit1", "dor2", 1, "", "dor2.ss"),
        rule("zoom5", "i5", "cup1_hit1", "dor3", 1, "", "dor3.ss"),
        rule("zoom6", "i6", "water_hit1", "dor4", 1, "", "dor4.ss"),
        rule("zoom6", "i4", "i4_Hit", "dor4", 0, "a", "dor4.f", {playFrom("dor4", "a1")}),
        rule("zoom8", "i8", "coconut_hit1", "dor5", 1, "", "dor5.ss"),
        rule("zoom15", "i16", "paper1_hit1", "dor6", 1, "", "dor6.ss"),
        rule("iner4", "i12", "stone3_hit1", "dor7", 1, "", "dor7.s1.ss", {play("dor7.s1", 2)}),
        rule("iner4", "i10", "rope_hit1", "dor7", 1, "", "dor7.f", {show("dor7", 2)}),
        rule("iner4", "i17", "stickcloth_hit1", "dor7", 1, "", "dor7.f", {show("dor7", 3)}),
        rule("zoom18", "i23", "fire_hit1", "dor8", 2, "", "dor8.ss", {play("dor8", 3)}),
        rule("iner6", "i23", "fire_hit2", "dor10", 0, "a2", "dor10.ss1", {playFrom("dor10", "a3")}),
        rule("iner6", "i24", "black_hit1", "dor10", 2, "", "dor10.ss", {play("dor10", 3)}),
        rule("zoom20", "i25", "ironbox_hit2", "dor11", 1, "", "dor11.ss"),
        rule("zoom13", "i29", "i29_Hit", "LAnim", 1, "", "LAnim.f"),
        rule("zoom29", "i27", "i27_Hit", "PAnim", 1, "", "PAnim.f"),
        rule("zoom30", "i28", "i28_Hit", "BAnim", 1, "", "BAnim.f"),
        rule("iner5", "i14", "i14_Hit", "LAnim", 1, "", "LAnim.f"),
        rule("iner5", "i22", "i22_Hit", "LAnim", 0, "a", "LAnim.f", {playFrom("LAnim", "a1")}),
        rule("iner9", "i20", "i20_Hit", "BAnim", 1, "", "BAnim.f"),
    };
    d[10].slot = SlotUse::Keep;  // the firestick is lent to the burner
    // The bottle board: each broken bottle fills its own slot; the fourth, in any order, completes
    // the board, which plays 500 ms later.
    Completion done;
    done.count = 4;
    done.prefix = "dinkhit";
    done.groupFlag = "dinksolved1";
    done.delayMs = 500;
    done.steps = {play("pinkAnim", 2)};
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k), item = "i" + std::to_string(29 + k), slot = "pinkAnim.i" + n;
        DropRule r = rule("zoom25", item.c_str(), ("dinkhit" + n).c_str(), "pinkAnim", 1, "", "pinkAnim.f",
                          {play(slot.c_str(), 2)});
        r.completion = done;
        d.push_back(r);
    }
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = 10;
    s.family = Family::C;
    s.tweaks.visibletrueUnlocks = true;
    s.storeName = "jail";
    s.shell = {1, 10, 19, 69};
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"change", "slide", "itemcollect", "scratch", "bottlebreak", "ironboxinwater", "smokebomb"};
    s.layout = viewLayout();
    s.addressed = addressed();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 10: " + e);
    };
    return s;
}

}  // namespace game10
