// Game 18's flags, items, inner windows, removal rules, views and drop rules.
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
// The position in this array is the item id minus one: entry 0 is item 1 and the last, "Rope with
// Anchor", is item 34. Drops, windows and removal rules name items by these numbers, so a row
// inserted in the middle would shift every later id.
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

// Collects the names of the flags the game uses: first one pickup flag per item, then the flags
// for items put to use, then those of clues, locks and puzzles. A flag named in drops() or views()
// has to be spelled the same here.
std::vector<std::string> flags() {
    std::vector<std::string> f;
    for (const Item& it : kItems) f.push_back(it.taken);
    // These numbers belong to the hit flags in drops(), not strictly to the item used: the knife
    // is item 5, but its rule at "zoom2" sets "i1_Hit", so the list holds 1 and not 5.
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
    // The same text as LightsPuzzleMc::kNeeds. Showing "zoom29" sets it, and the lights puzzle
    // does not open without it.
    f.push_back("bulbb_saw1");
    appendNumbered(f, "num", 1, 5, "_Corrected");
    // The same text as LightsPuzzleMc::kSolvedFlag; the two have to change together.
    f.push_back("bulbpuz_solvd1");
    f.push_back("murlo_solved1");
    appendNumbered(f, "puzzle_solvd", 1, 14);
    return f;
}

// Ids run upward from 1 without gaps, so item id stands at index id - 1. presentation() relies on
// this when it looks up captions.
std::vector<ItemDef> items() {
    std::vector<ItemDef> v;
    for (int id = 1; id <= kItemCount; ++id) v.push_back({id, kItems[id - 1].caption});
    return v;
}

// An id outside 1 to 34 gives an empty string instead of reading past the table: takenFlag(4) is
// "feather_taken4", while takenFlag(0) and takenFlag(35) are "".
std::string takenFlag(int item) { return item >= 1 && item <= kItemCount ? kItems[item - 1].taken : ""; }

// Each tag is "i" followed by the id of the item that opens the window. presentation() drops the
// first letter and parses the rest as a number, so "i33" becomes 33, the cigar, and a tag of
// another form would break it.
std::vector<InnerWindowDef> windows() {
    return {{{"i33"}, "iner1"}, {{"i19"}, "iner2"}, {{"i17"}, "iner3"}, {{"i24"}, "iner4"},
            {{"i25"}, "iner5"}, {{"i20"}, "iner6"}, {{"i26"}, "iner7"}};
}

// The cards go once all four cards are taken, the gun once it is loaded and taken, the anchor
// once the rope is tied to it and taken.
std::vector<RemovalRule> removals() {
    return {{25, {{takenFlag(29), takenFlag(30), takenFlag(31), takenFlag(32)}}},
            {20, {{takenFlag(28)}}},
            {26, {{takenFlag(34)}}}};
}

namespace {

constexpr int kFirstRoomFrame = 22;  // "main1"; "main2" to "main4" follow the zoom views
constexpr int kZooms = 33;           // "zoomK" lies on frame kFirstRoomFrame + K
// 22 + 33 + 1 = 56, the frame after "zoom33" on 55. "main3" and "main4" take 57 and 58, and the
// inner windows start at 59, so a change in the number of zoom views also means new frames for the
// inner windows.
constexpr int kOtherRoomsFrame = kFirstRoomFrame + kZooms + 1;  // "main2"

}  // namespace

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({"main1", kFirstRoomFrame});
    // Back target of "zoom1" ... "zoom33".
    const std::vector<std::string> back = {
        "main1", "main1", "main2", "main3", "main2", "main3", "main2", "main3", "main3", "main2", "main3",
        "main2", "main1", "main3", "main3", "main3", "main2", "main2", "main2", "main1", "main2", "main2",
        "main3", "main3", "main3", "main3", "main2", "main3", "main1", "main1", "main2", "main3", "main3",
    };
    // The back list is read by position, so it needs one entry per zoom view: its third entry,
    // "main2", belongs to "zoom3" on frame 25.
    append(v, numberedViews("zoom", kZooms, kFirstRoomFrame, Records::Default, back));
    // The zoom views that set a clue flag each time they are shown.
    withClueFlags(v, {{"zoom20", "murlo_saw1"}, {"zoom29", "bulbb_saw1"}});
    for (int k = 2; k <= 4; ++k) v.push_back({"main" + std::to_string(k), kOtherRoomsFrame + k - 2});
    // The frames are written out because they do not follow the label numbers: "iner4" lies on 61,
    // before "iner3" on 63. "iner3" is also the inner window that carries a clue flag.
    const ViewDef inner[] = {
        {.label = "iner1", .frame = 59},
        {.label = "iner2", .frame = 60},
        {.label = "iner3", .frame = 63, .clueFlags = {"Clue_saw4"}},
        {.label = "iner4", .frame = 61},
        {.label = "iner5", .frame = 62},
        {.label = "iner6", .frame = 64},
        {.label = "iner7", .frame = 65},
    };
    v.insert(v.end(), std::begin(inner), std::end(inner));
    return v;
}

// Builds the single drops by hand and the collections from boards(). Where one target takes
// several items, whileOn sets the order: at "zoom8" dart 14 goes first, dart 12 needs label "a"
// and dart 13 needs label "b".
std::vector<DropRule> drops() {
    const std::vector<std::string> bullets = {"i8", "i9", "i10", "i11"};
    std::vector<DropRule> d = {
        useUp("zoom2", "i5", "KAnim", "i1_Hit"),
        // The key cupboard opens only while its holder rests on frame 1 too.
        useUp("zoom3", "i6", "KAnim.K", "i6_Hit").whileOn("KAnim", 1),
        useUp("zoom4", "i7", "HAnim", "i7_Hit"),
        useUp("zoom8", "i14", "AAnim", "i14_Hit"),
        useUp("zoom8", "i12", "AAnim", "i12_Hit").whileOn("a").then(playFrom("AAnim", "a1")),
        useUp("zoom8", "i13", "AAnim", "i13_Hit").whileOn("b").then(playFrom("AAnim", "b1")),
        useUp("zoom9", "i15", "RAnim", "i15_Hit"),
        useUp("zoom27", "i28", "GAnim", "i28_Hit").whileOn("a").then(playFrom("GAnim", "a1")),
        useUp("zoom27", "i34", "GAnim", "i34_Hit").whileOn("b").then(playFrom("GAnim", "b1")),
        useUp("iner1", "i16", "LAnim", "i16_Hit"),
        useUp("iner2", "i18", "CAnim", "i18_Hit"),
        // Any bullet loads the gun; the flags count the loads.
        useUp("iner6", "i8", "BAnim", "i8_Hit").anyOf(bullets),
        useUp("iner6", "i9", "BAnim", "i9_Hit").anyOf(bullets).whileOn("a").then(playFrom("BAnim", "a1")),
        useUp("iner6", "i10", "BAnim", "i10_Hit").anyOf(bullets).whileOn("b").then(playFrom("BAnim", "b1")),
        useUp("iner6", "i11", "BAnim", "i11_Hit").anyOf(bullets).whileOn("c").then(playFrom("BAnim", "c1")),
        useUp("iner7", "i27", "RAnim", "i27_Hit"),
    };
    // Item k of a collection fills its slot `ik` while the board stands on frame 1; the set is
    // tested through checkvariables and the board opens 500 ms after the last item.
    for (const Board& b : boards()) {
        // One completion is filled per board and attached to each of its slot rules, so whichever
        // item goes in last can finish the set.
        Completion c;
        c.count = static_cast<int>(b.slotFrames.size());
        c.prefix = b.prefix;
        c.groupFlag = b.group;
        c.delayMs = 500;
        c.steps = {playFrom(b.instance)};
        for (int k = 1; k <= c.count; ++k) {
            // The item number counts on from the board's first item while the slot and flag count
            // from 1: with firstItem 21 and k = 3, item "i23" goes to slot ".i3" and sets the flag
            // prefix + "3".
            const std::string n = std::to_string(k), slot = std::string(b.instance) + ".i" + n;
            d.push_back(useUp(b.view, "i" + std::to_string(b.firstItem + k - 1), b.instance, b.prefix + n)
                            .hitOn(slot)
                            .then(playFrom(slot))
                            .completes(c));
        }
    }
    return d;
}

// Gathers everything the framework needs to run the game in one record. The same removal rules
// serve both startRemovals and closeRemovals.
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
    s.presentation = presentation();
    // Runs later, when a symbol library is handed in. Whatever registerClips returns is only
    // traced, so an entry there does not stop the registration.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 18: " + e);
    };
    return s;
}

}  // namespace game18
