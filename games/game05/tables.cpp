// Game 5's logic tables: flags, items, inner windows, removals, views and drop rules.
#include "framework/game.hpp"
#include "framework/vocab.hpp"
#include "games/game05/game05.hpp"
#include "platform/runtime.hpp"

namespace game05 {

using namespace framework;

namespace {

// Item k's caption and taken flag, k = 1 ... 27.
struct Item {
    const char* caption;
    // removals() repeats some of these names by hand, "machstick_taken" among them, so a spelling
    // changed here must be changed there too.
    const char* taken;
};

// clang-format off
const Item kItems[] = {
    {"coin 1", "coin1_taken"},      {"coin 2", "coin2_taken"},         {"coin 3", "coin3_taken"},
    {"coin 4", "coin4_taken"},      {"coin 5", "coin5_taken"},         {"coin 6", "coin6_taken"},
    {"coin 7", "coin7_taken"},      {"coin 8", "coin8_taken"},         {"clue paper", "cluepaper1_taken"},
    {"key", "key_taken"},           {"box", "box_taken"},              {"chain 1", "chain1_taken"},
    {"chain 2", "chain2_taken"},    {"matchbox", "matchbox_taken"},    {"candle", "candle_taken"},
    {"glass", "glass_taken"},       {"iron", "iron_taken"},            {"liquid", "liquid_taken"},
    {"sword", "sword_taken"},       {"banknote", "doller_taken"},      {"bottle", "bottle_taken"},
    {"snail", "snail_taken"},       {"ball 1", "ball1_taken"},         {"ball 2", "ball2_taken"},
    {"ball 3", "ball3_taken"},      {"ball 4", "ball4_taken"},         {"matchstick", "machstick_taken"},
};
// clang-format on

constexpr int kItemCount = sizeof(kItems) / sizeof(kItems[0]);

}  // namespace

// Ids count from 1 and the array from 0, so takenFlag(27) reads kItems[26]. An id outside 1 to 27
// gives an empty string instead of reading past the array.
std::string takenFlag(int id) { return id >= 1 && id <= kItemCount ? kItems[id - 1].taken : ""; }

std::vector<std::string> flags() {
    std::vector<std::string> f = {"Chit2",   "Dhit4",   "Dhit3",   "Dhit8",   "Ahit13",  "i10_Hit",
                                  "i13_Hit", "i16_Hit", "i17_Hit", "i18_Hit", "i21_Hit", "i27_Hit"};
    appendNumbered(f, "puzzlesolved", 1, 4);
    appendNumbered(f, "Ahit", 1, 11);
    appendNumbered(f, "Bhit", 1, 4);
    appendNumbered(f, "i", 1, 8, "_Hit");
    appendNumbered(f, "i", 23, 26, "_Hit");
    for (const auto& it : kItems) f.push_back(it.taken);
    return f;
}

std::vector<ItemDef> items() {
    std::vector<ItemDef> v;
    // An item's id is its row's position, and the rules address it as "i" plus that id, so a row
    // inserted in the middle would shift the items after it.
    for (int k = 1; k <= kItemCount; ++k) v.push_back({k, kItems[k - 1].caption});
    return v;
}

std::vector<InnerWindowDef> windows() {
    return {
        {{"i9"}, "iner1"},  {{"i11"}, "iner2"}, {{"i22"}, "iner3"}, {{"i12"}, "iner4"},
        {{"i14"}, "iner5"}, {{"i15"}, "iner6"}, {{"i19"}, "iner7"}, {{"i20"}, "iner8"},
    };
}

// The same five rules at the start of play and when the opener's window closes.
std::vector<RemovalRule> removals() {
    // Each rule pairs an opener item with taken flags. Item 22 opens "iner3", where balls 23 to 26
    // lie, so its rule lists their four flags. Items 9, 15 and 19 open windows too but have no
    // rule here.
    return {
        {11, {{"snail_taken"}}},  {22, {{"ball1_taken", "ball2_taken", "ball3_taken", "ball4_taken"}}},
        {12, {{"chain2_taken"}}}, {14, {{"machstick_taken"}}},
        {20, {{"coin3_taken"}}},
    };
}

std::vector<ViewDef> views() {
    std::vector<ViewDef> v = {
        {.label = "main1", .frame = 23, .funClips = {"bird"}},
        {.label = "main2", .frame = 24},
        {.label = "main3", .frame = 25},
    };
    // Zoom K lies on frame 28 + K; "zoom32" sets no back target of its own.
    // clang-format off
    const std::vector<std::string> back = {
        "main1", "main1", "main2",  "main3", "main3", "zoom5",  "main3",  "main2",  // 1-8
        "main1", "zoom9", "main2",  "main3", "main1", "main1",  "main1",  "main1",  // 9-16
        "main1", "main3", "main2",  "main1", "main1", "main1",  "main3",  "zoom11", // 17-24
        "main1", "main1", "zoom18", "zoom18", "main3", "main2", "main2",  "",       // 25-32
    };
    // clang-format on
    append(v, numberedViews("zoom", 32, 28, Records::Default, back));
    // Names its view by label, so it has to follow the append that adds the zoom rows.
    withClueFlags(v, "zoom10", {"Chit2"});
    // These take frames 61 to 68, straight after "zoom32" on 28 + 32 = 60; a thirty-third zoom
    // view would land on the frame of "iner1".
    return append(v, numberedViews("iner", 8, 60, Records::No));
}

const std::vector<BallStage>& ballStages() {
    static const std::vector<BallStage> stages = {
        {"", "i23_Hit", 2}, {"s1", "i24_Hit", 12}, {"s2", "i25_Hit", 23}, {"s3", "i26_Hit", 35}};
    return stages;
}

// The part that is hit and the part that plays can differ. The bottle (i21) hits and plays `A.A1`,
// but the liquid (i18) hits `A.A1` and plays `A` itself from frame 19, just past the "end" label
// it must be resting on.
std::vector<DropRule> drops() {
    const std::vector<std::string> balls = {"i23", "i24", "i25", "i26"};
    std::vector<DropRule> d = {
        useUp("zoom9", "i13", "A", "i13_Hit").hitOn("A").then(playFrom("A")),
        useUp("zoom15", "i27", "A", "i27_Hit").hitOn("A").then(playFrom("A")),
        useUp("zoom26", "i21", "A", "i21_Hit").hitOn("A.A1").then(playFrom("A.A1")),
        useUp("iner6", "i16", "A", "i16_Hit").hitOn("A").then(playFrom("A")),
        useUp("zoom22", "i17", "A", "i17_Hit").hitOn("A").then(playFrom("A")),
        useUp("iner2", "i10", "A", "i10_Hit").hitOn("A").then(playFrom("A")),
        useUp("iner7", "i18", "A", "i18_Hit").whileOn("end").hitOn("A.A1").then(playFrom("A", 19)),
    };
    // The ball holder: whichever ball, the holder's resting place picks the step.
    for (const BallStage& s : ballStages()) {
        // The flag records the step, not the ball: if i25 is dropped first, it sets "i23_Hit" and
        // plays from frame 2, and the next ball, whichever it is, sets "i24_Hit".
        UseUp r =
            useUp("iner4", balls.front(), "A", s.flag).anyOf(balls).hitOn("A").then(playFrom("A", s.from));
        // An empty restsOn means frame 1, which carries no label to test, so that rule goes
        // without the condition.
        if (*s.restsOn) r.whileOn(s.restsOn);
        d.push_back(r);
    }
    // Coin k fits slot ak alone; the eighth opens the panel 300 ms later, while "zoom25" lasts.
    Completion panel;
    appendNumbered(panel.allFlags, "i", 1, 8, "_Hit");
    panel.delayMs = 300;
    panel.steps = {playFrom("A")};
    for (int k = 1; k <= 8; ++k) {
        const std::string n = std::to_string(k), slot = "A.a" + n;
        // For k = 3 this takes i3 on `A.a3` and sets "i3_Hit", one of the flags in panel.allFlags.
        // Every coin's rule carries the same completion, so the coins may go in any order and the
        // last one opens the panel.
        d.push_back(useUp("zoom25", "i" + n, "A", "i" + n + "_Hit")
                        .hitOn(slot)
                        .then(playFrom(slot))
                        .completes(panel));
    }
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = 5;
    s.family = Family::A;
    s.storeName = "abcd";
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"click", "slide", "cboard", "draw", "itemcollect"};
    s.layout = viewLayout();
    s.addressed = addressed();
    s.presentation = presentation();
    // The clips are registered only when the framework calls this with its library, while the
    // tables above are built at once. A rejected row is traced, and the game goes on without
    // stopping here.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 5: " + e);
    };
    return s;
}

}  // namespace game05
