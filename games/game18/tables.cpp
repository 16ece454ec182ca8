// Game 18's flags, items, inner windows, removal rules, views and drop rules.
#include "games/game18/game18.hpp"
#include "platform/runtime.hpp"

namespace game18 {

using namespace framework;

namespace {

// Item id -> its caption and pickup flag.
struct Item {
    const char* caption;
    const char* taken;
};
const Item kItems[] = {
    {"Feather", "feather_taken1"},   {"Feather", "feather_taken2"},
    {"Feather", "feather_taken3"},   {"Feather", "feather_taken4"},
    {"Knife", "knife_taken1"},       {"Key", "key_taken1"},
    {"Handle", "hammer_taken1"},     {"Bullet", "bullet_taken1"},
    {"Bullet", "bullet_taken2"},     {"Bullet", "bullet_taken3"},
    {"Bullet", "bullet_taken4"},     {"Dart", "arrow_taken1"},
    {"Dart", "arrow_taken2"},        {"Dart", "arrow_taken3"},
    {"Rope", "rope_taken1"},         {"Magnifier", "magnifier_taken1"},
    {"Clue Paper", "scroll_taken1"}, {"Bottle", "bottle_taken1"},
    {"Glass", "glas_taken1"},        {"Gun", "gun_taken1"},
    {"Diamond", "dia_taken1"},       {"Diamond", "dia_taken2"},
    {"Diamond", "dia_taken3"},       {"Envelope", "letter_taken1"},
    {"Cards", "cards_taken1"},       {"Anchor", "anchor_taken1"},
    {"Rope", "rop_taken2"},          {"Gun", "gung_taken2"},
    {"Card", "rummy_taken1"},        {"Card", "rummy_taken2"},
    {"Card", "rummy_taken3"},        {"Card", "rummy_taken4"},
    {"Cigar", "cigarette_taken1"},   {"Rope with Anchor", "anchorrope_taken1"},
};
constexpr int kItemCount = static_cast<int>(sizeof kItems / sizeof kItems[0]);

}  // namespace

std::vector<std::string> flags() {
    std::vector<std::string> f;
    for (const Item& it : kItems) f.push_back(it.taken);
    for (int item : {1, 6, 7, 14, 12, 13, 15, 16, 18, 8, 9, 10, 11, 27, 28, 34})
        f.push_back("i" + std::to_string(item) + "_Hit");
    appendNumbered(f, "dinkhit", 1, 4);
    f.push_back("dinksolved1");
    appendNumbered(f, "pinkhit", 1, 3);
    f.push_back("pinksolved1");
    appendNumbered(f, "cinkhit", 1, 4);
    f.push_back("cinksolved1");
    appendNumbered(f, "Clue_saw", 1, 5);
    f.push_back("murlo_saw1");
    f.push_back("bulbb_saw1");
    appendNumbered(f, "num", 1, 5, "_Corrected");
    f.push_back("bulbpuz_solvd1");
    f.push_back("murlo_solved1");
    appendNumbered(f, "puzzle_solvd", 1, 14);
    return f;
}

std::vector<ItemDef> items() {
    std::vector<ItemDef> v;
    for (int id = 1; id <= kItemCount; ++id) v.push_back({id, kItems[id - 1].caption});
    return v;
}

std::vector<InnerWindowDef> windows() {
    return {{{"i33"}, "iner1"}, {{"i19"}, "iner2"}, {{"i17"}, "iner3"}, {{"i24"}, "iner4"},
            {{"i25"}, "iner5"}, {{"i20"}, "iner6"}, {{"i26"}, "iner7"}};
}

// The cards go once all four cards are taken, the gun once it is loaded and taken, the anchor
// once the rope is tied to it and taken.
std::vector<RemovalRule> removals() {
    return {{25, {{"rummy_taken1", "rummy_taken2", "rummy_taken3", "rummy_taken4"}}},
            {20, {{"gung_taken2"}}},
            {26, {{"anchorrope_taken1"}}}};
}

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({"main1", 22});
    // Back target of "zoom1" ... "zoom33".
    static const char* const back[] = {
        "main1", "main1", "main2", "main3", "main2", "main3", "main2", "main3", "main3", "main2", "main3",
        "main2", "main1", "main3", "main3", "main3", "main2", "main2", "main2", "main1", "main2", "main2",
        "main3", "main3", "main3", "main3", "main2", "main3", "main1", "main1", "main2", "main3", "main3",
    };
    for (int k = 1; k <= 33; ++k) {
        ViewDef z;
        z.label = "zoom" + std::to_string(k);
        z.frame = 22 + k;
        z.back = back[k - 1];
        if (k == 20) z.clueFlags = {"murlo_saw1"};
        if (k == 29) z.clueFlags = {"bulbb_saw1"};
        v.push_back(z);
    }
    for (int k = 2; k <= 4; ++k) v.push_back({"main" + std::to_string(k), 54 + k});
    const int inner[] = {59, 60, 63, 61, 62, 64, 65};
    for (int k = 1; k <= 7; ++k) {
        ViewDef w{"iner" + std::to_string(k), inner[k - 1]};
        if (k == 3) w.clueFlags = {"Clue_saw4"};
        v.push_back(w);
    }
    return v;
}

namespace {

// One item plays one target standing on frame 1 (or resting on `label`); its hit area is `f`.
DropRule step(const std::string& view, std::vector<std::string> tags, const std::string& flag,
              const std::string& target, const std::string& label = {}) {
    DropRule r;
    r.view = view;
    r.items = std::move(tags);
    r.flagsFalse = {flag};
    if (label.empty()) {
        r.state = {{target, 1, {}}};
    } else {
        r.state = {{target, 0, label}};
        r.steps = {{target, Step::PlayFromLabel, 0, label + "1"}};
    }
    r.target = target;
    r.hit = target + ".f";
    r.flagsSet = {flag};
    return r;
}

// Item `tag` fills slot k of a board still on frame 1; the set is tested through
// checkvariables and the board opens 500 ms after the last item.
DropRule slot(const std::string& view, const std::string& tag, const std::string& board, int k,
              const std::string& prefix, int count, const std::string& group) {
    const std::string n = std::to_string(k), path = board + ".i" + n;
    DropRule r;
    r.view = view;
    r.items = {tag};
    r.flagsFalse = {prefix + n};
    r.state = {{board, 1, {}}};
    r.target = path;
    r.hit = path;
    r.flagsSet = {prefix + n};
    r.steps = {{path, Step::PlayFrom, 2, {}}};
    Completion c;
    c.count = count;
    c.prefix = prefix;
    c.groupFlag = group;
    c.delayMs = 500;
    c.steps = {{board, Step::PlayFrom, 2, {}}};
    r.completion = c;
    return r;
}

}  // namespace

std::vector<DropRule> drops() {
    const std::vector<std::string> bullets = {"i8", "i9", "i10", "i11"};
    std::vector<DropRule> d = {step("zoom2", {"i5"}, "i1_Hit", "KAnim")};
    {  // The key cupboard opens only while its holder rests on frame 1 too.
        DropRule r = step("zoom3", {"i6"}, "i6_Hit", "KAnim.K");
        r.state.insert(r.state.begin(), StateGuard{"KAnim", 1, {}});
        d.push_back(r);
    }
    for (DropRule r : {
             step("zoom4", {"i7"}, "i7_Hit", "HAnim"),
             step("zoom8", {"i14"}, "i14_Hit", "AAnim"),
             step("zoom8", {"i12"}, "i12_Hit", "AAnim", "a"),
             step("zoom8", {"i13"}, "i13_Hit", "AAnim", "b"),
             step("zoom9", {"i15"}, "i15_Hit", "RAnim"),
             step("zoom27", {"i28"}, "i28_Hit", "GAnim", "a"),
             step("zoom27", {"i34"}, "i34_Hit", "GAnim", "b"),
             step("iner1", {"i16"}, "i16_Hit", "LAnim"),
             step("iner2", {"i18"}, "i18_Hit", "CAnim"),
             step("iner6", bullets, "i8_Hit", "BAnim"),
             step("iner6", bullets, "i9_Hit", "BAnim", "a"),
             step("iner6", bullets, "i10_Hit", "BAnim", "b"),
             step("iner6", bullets, "i11_Hit", "BAnim", "c"),
             step("iner7", {"i27"}, "i27_Hit", "RAnim"),
         })
        d.push_back(r);
    for (int k = 1; k <= 4; ++k)
        d.push_back(slot("zoom12", "i" + std::to_string(k), "pinkAnim", k, "dinkhit", 4, "dinksolved1"));
    for (int k = 1; k <= 3; ++k)
        d.push_back(
            slot("zoom21", "i" + std::to_string(20 + k), "pinkAnim1", k, "pinkhit", 3, "pinksolved1"));
    for (int k = 1; k <= 4; ++k)
        d.push_back(
            slot("zoom24", "i" + std::to_string(28 + k), "pinkAnim2", k, "cinkhit", 4, "cinksolved1"));
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = kCatalogue;
    s.family = Family::B;
    s.tweaks.routesWithout = {"bzoom1"};
    s.tweaks.routesFirst = {{"bmain2", "main2", {}, {}}};
    s.storeName = "rober";
    s.shell = {1, 11, 21, 70};
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"itemcollect", "change", "slide", "Drawopen", "cupboard", "dart", "finaldart", "Gunshot"};
    s.layout = viewLayout();
    s.addressed = addressedPaths();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 18: " + e);
    };
    return s;
}

}  // namespace game18
