// Game 18's flags, items, inner windows, removal rules, views and drop rules.
#include <iterator>
#include <map>

#include "framework/vocab.hpp"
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

namespace {

// Frames of the game clip: "main1", zoom view K at kZoomFrames + K, rooms 2 to 4 at
// kRoomFrames + K; the inner windows lie after them in the order of kWindowFrames.
constexpr int kMain1Frame = 22;
constexpr int kZoomFrames = kMain1Frame;
constexpr int kZooms = 33;
constexpr int kRoomFrames = 54;
constexpr int kRooms = 4;
constexpr int kWindowFrames[] = {59, 60, 63, 61, 62, 64, 65};  // "iner1" ... "iner7"

}  // namespace

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({"main1", kMain1Frame});
    // Back target of "zoom1" ... "zoom33".
    static const char* const back[] = {
        "main1", "main1", "main2", "main3", "main2", "main3", "main2", "main3", "main3", "main2", "main3",
        "main2", "main1", "main3", "main3", "main3", "main2", "main2", "main2", "main1", "main2", "main2",
        "main3", "main3", "main3", "main3", "main2", "main3", "main1", "main1", "main2", "main3", "main3",
    };
    // What showing a view sets, besides recording it.
    const std::map<std::string, std::string> clueFlag = {
        {"zoom20", "murlo_saw1"}, {"zoom29", "bulbb_saw1"}, {"iner3", "Clue_saw4"}};
    auto clues = [&](const std::string& view) {
        auto it = clueFlag.find(view);
        return it == clueFlag.end() ? std::vector<std::string>{} : std::vector<std::string>{it->second};
    };
    for (int k = 1; k <= kZooms; ++k) {
        ViewDef z;
        z.label = "zoom" + std::to_string(k);
        z.frame = kZoomFrames + k;
        z.back = back[k - 1];
        z.clueFlags = clues(z.label);
        v.push_back(z);
    }
    for (int k = 2; k <= kRooms; ++k) v.push_back({"main" + std::to_string(k), kRoomFrames + k});
    for (size_t k = 0; k < std::size(kWindowFrames); ++k) {
        ViewDef w{"iner" + std::to_string(k + 1), kWindowFrames[k]};
        w.clueFlags = clues(w.label);
        v.push_back(w);
    }
    return v;
}

std::vector<DropRule> drops() {
    const std::vector<std::string> bullets = {"i8", "i9", "i10", "i11"};
    // A target resting on a label plays on from the label's next segment ("a" -> "a1").
    auto onLabel = [](const std::string& target, const std::string& label) {
        return TargetStep{target, Step::PlayFromLabel, 0, label + "1"};
    };
    std::vector<DropRule> d = {useUp("zoom2", "i5", "KAnim", "i1_Hit")};
    {  // The key cupboard opens only while its holder rests on frame 1 too.
        DropRule r = useUp("zoom3", "i6", "KAnim.K", "i6_Hit");
        r.state.insert(r.state.begin(), StateGuard{"KAnim", 1, {}});
        d.push_back(r);
    }
    const std::vector<DropRule> steps = {
        useUp("zoom4", "i7", "HAnim", "i7_Hit"),
        useUp("zoom8", "i14", "AAnim", "i14_Hit"),
        useUp("zoom8", "i12", "AAnim", "i12_Hit").whileOn("a").then(onLabel("AAnim", "a")),
        useUp("zoom8", "i13", "AAnim", "i13_Hit").whileOn("b").then(onLabel("AAnim", "b")),
        useUp("zoom9", "i15", "RAnim", "i15_Hit"),
        useUp("zoom27", "i28", "GAnim", "i28_Hit").whileOn("a").then(onLabel("GAnim", "a")),
        useUp("zoom27", "i34", "GAnim", "i34_Hit").whileOn("b").then(onLabel("GAnim", "b")),
        useUp("iner1", "i16", "LAnim", "i16_Hit"),
        useUp("iner2", "i18", "CAnim", "i18_Hit"),
        useUp("iner6", "i8", "BAnim", "i8_Hit").anyOf(bullets),
        useUp("iner6", "i9", "BAnim", "i9_Hit").anyOf(bullets).whileOn("a").then(onLabel("BAnim", "a")),
        useUp("iner6", "i10", "BAnim", "i10_Hit").anyOf(bullets).whileOn("b").then(onLabel("BAnim", "b")),
        useUp("iner6", "i11", "BAnim", "i11_Hit").anyOf(bullets).whileOn("c").then(onLabel("BAnim", "c")),
        useUp("iner7", "i27", "RAnim", "i27_Hit"),
    };
    d.insert(d.end(), steps.begin(), steps.end());

    // Boards: each item fills one slot of a board still on frame 1; the set is tested through
    // checkvariables and the board opens 500 ms after the last item.
    struct Board {
        const char* view;
        const char* board;
        int firstItem;  // slot k takes item firstItem + k
        int slots;
        const char* prefix;
        const char* group;
    };
    const Board boards[] = {{"zoom12", "pinkAnim", 0, 4, "dinkhit", "dinksolved1"},
                            {"zoom21", "pinkAnim1", 20, 3, "pinkhit", "pinksolved1"},
                            {"zoom24", "pinkAnim2", 28, 4, "cinkhit", "cinksolved1"}};
    for (const Board& b : boards) {
        Completion done;
        done.count = b.slots;
        done.prefix = b.prefix;
        done.groupFlag = b.group;
        done.delayMs = 500;
        done.steps = {playFrom(b.board)};
        for (int k = 1; k <= b.slots; ++k) {
            const std::string n = std::to_string(k), path = std::string(b.board) + ".i" + n;
            d.push_back(useUp(b.view, "i" + std::to_string(b.firstItem + k), path, b.prefix + n)
                            .hitOn(path)
                            .whileOn(0)
                            .whileOn(b.board, 1)
                            .then(playFrom(path))
                            .completes(done));
        }
    }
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
    s.presentation = presentation();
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
