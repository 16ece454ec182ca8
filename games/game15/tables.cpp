// Game 15's logic tables: flags, items, benches, removals, views and drop rules.
#include "framework/game.hpp"
#include "framework/vocab.hpp"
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

// Runs parallel to kTaken: the caption of item id n stands at index n - 1, as its taken flag does.
// A new item needs an entry at the same place in both arrays, or the later ids get another item's
// caption. Captions repeat (ids 7 and 26 both read "Key"), so they can't identify an item.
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

}  // namespace

// Ids count from 1, so item 27 gives "woodpowder", the flag that removals() waits for.
std::string takenFlag(int item) { return numbered(kTaken, item); }

// Collects the three flag groups that the other tables refer to by name: the numbered puzzle
// flags, the taken flags and the drop flags. A flag newly named in views(), removals() or drops()
// has to be added to one of these groups as well.
std::vector<std::string> flags() {
    std::vector<std::string> f;
    appendNumbered(f, "puzzlesolved", 1, 14);
    appendAll(f, kTaken);
    appendAll(f, kDropFlags);
    return f;
}

std::vector<ItemDef> items() { return numberedItems(kCaptions); }

std::vector<InnerWindowDef> windows() {
    // The items that open a window are the ones removals() takes away: i9, i8, i16 and i3 lead to
    // iner1 to iner4 in that order.
    return {{{"i9"}, "iner1"}, {{"i8"}, "iner2"}, {{"i16"}, "iner3"}, {{"i3"}, "iner4"}};
}

// Each bench item leaves once the bench's product is taken: at every start and on closing.
std::vector<RemovalRule> removals() {
    // The conditions are the taken flags of items 27 to 30, not the drop flags. "woodpowder" means
    // the powder was picked up, while "woodpowder_hit" belongs to its later drop in iner2; mixing
    // them up would keep bench item 9 for too long.
    return {{9, {{"woodpowder"}}}, {8, {{"firetorch"}}}, {16, {{"paddle"}}}, {3, {{"boat1"}}}};
}

// View numbers run on from group to group: main1 to main8 take 13 to 20, the zooms start at 22 and
// the iner views at 69. The start values are written by hand, so adding a view inside a group
// means moving the ones after it.
std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({"main1", 13});
    // Continues from main1's 13: k = 2 gives 14 and k = 7 gives 19. main8 stays outside the loop
    // because it also carries Records::No.
    for (int k = 2; k <= 7; ++k) v.push_back({"main" + std::to_string(k), 12 + k});
    v.push_back({"main8", 20, Records::No});

    // Back target of zoom view K, K = 1 to 47.
    const std::vector<std::string> back = {
        "main1", "main1",  "main1", "main1", "main1", "main1", "main1", "main1",  // 1-8
        "main1", "main1",  "main1", "main1", "main1", "main1", "main1",           // 9-15
        "main2", "main2",  "main2", "main2", "main1",                             // 16-20
        "main2", "main2",  "main2", "main2", "main1", "main1",                    // 21-26
        "main3", "main3",  "main3", "main3", "main3", "main3", "main3", "main3",  // 27-34
        "main6", "zoom47", "main6", "main6", "main7", "main6", "main7", "main3",  // 35-42
        "main8", "zoom43", "main4", "main4", "main4",                             // 43-47
    };
    // The list holds one target per zoom, zoom K at index K - 1, and 47 zooms from 22 end at 68,
    // just before the iner views. A target may itself be a zoom: zoom36 goes back to zoom47, whose
    // own target is main4.
    append(v, numberedViews("zoom", 47, 22, Records::Default, back));
    // Comes after the zooms are appended because it names two of them.
    withClueFlags(v, {{"zoom21", "puzzlesolved13"}, {"zoom23", "puzzlesolved14"}});
    return append(v, numberedViews("iner", 4, 69));
}

namespace {

// A wood on the boat bench: it fills the next slot child; the second completes the bench.
DropRule wood(const char* flag, const char* slot, std::vector<std::string> needs) {
    // Either wood fits either rule, so the flag records which slot was filled, not which item was
    // used: dropping i13 first still sets wood_hit1 and fills banim.w1.
    DropRule r = useUp("iner4", "i12", "banim", flag)
                     .anyOf({"i12", "i13"})
                     .hitOn("")
                     .whileOn(1)
                     .then(playFrom("banim", 2));
    // Both wood rules accept the same items on the same banim frame. Requiring wood_hit1 for the
    // second keeps the slots filling in order, w1 before w2.
    r.flagsTrue = std::move(needs);
    r.steps = {TargetStep{slot, Step::PlayFrom, 2, {}}};
    Completion c;
    // Count and prefix together name wood_hit1 and wood_hit2. With both set, the group flag
    // puzzlesolved5 goes with them and banim itself plays from 2; a single wood moves just its
    // slot child.
    c.count = 2;
    c.prefix = "wood_hit";
    c.groupFlag = "puzzlesolved5";
    c.steps = {TargetStep{"banim", Step::PlayFrom, 2, {}}};
    r.completion = c;
    return r;
}

}  // namespace

std::vector<DropRule> drops() {
    // Rules that share a clip are kept in sequence by whileOn, which names where the clip must
    // stand. On the boat bench the woods go in at frame 1, the ropes at "end" and "end1", and the
    // paddle at "end2". The two rope rules accept the same two items and differ by that position,
    // so either rope may go first. The rules follow the order of kDropFlags.
    std::vector<DropRule> d = {
        useUp("zoom2", "i1", "canim", "grasscutter_hit").hitOn("").whileOn(1).then(playFrom("canim", 2)),
        useUp("zoom3", "i2", "kanim", "knife_hit").hitOn("").whileOn(1).then(playFrom("kanim", 2)),
        useUp("zoom6", "i4", "janim", "jug_hit").hitOn("").whileOn("end").then(playFrom("janim", 19)),
        useUp("zoom8", "i6", "banim", "bowl_hit").hitOn("").whileOn(1).then(playFrom("banim", 2)),
        useUp("zoom8", "i5", "banim", "milk_hit").hitOn("").whileOn("end").then(playFrom("banim", 4)),
        useUp("main2", "i28", "tanim", "firetorch_hit")
            .hitOn("tanim.hit")
            .whileOn(1)
            .then(playFrom("tanim", 2)),
        useUp("zoom14", "i11", "lanim", "ladder_hit").hitOn("").whileOn(1).then(playFrom("lanim", 2)),
        useUp("zoom26", "i30", "banim", "boat_hit").hitOn("").whileOn(1).then(playFrom("banim", 2)),
        useUp("zoom9", "i7", "kanim", "yellowkey_hit")
            .hitOn("kanim.hit")
            .whileOn(1)
            .then(playFrom("kanim", 2)),
        useUp("zoom28", "i22", "tanim", "tyre_hit").hitOn("tanim.hit").whileOn(1).then(playFrom("tanim", 2)),
        useUp("zoom28", "i23", "tanim", "spanner_hit")
            .hitOn("tanim.hit")
            .whileOn("end")
            .then(playFrom("tanim", 4)),
        useUp("zoom30", "i24", "banim", "bottle_hit").hitOn("").whileOn(1).then(playFrom("banim", 2)),
        useUp("zoom31", "i25", "fanim", "fuel_hit").hitOn("").whileOn(2).then(playFrom("fanim", 3)),
        useUp("zoom33", "i26", "kanim", "blackkey_hit")
            .hitOn("")
            .whileOn(1)
            .needs({"tyre_hit", "fuel_hit", "spanner_hit"})  // the key starts a ready vehicle
            .then(playFrom("kanim", 2)),
        useUp("iner1", "i14", "manim", "machine_hit").hitOn("").whileOn(1).then(playFrom("manim", 2)),
        useUp("iner1", "i10", "manim", "woodbowl_hit").hitOn("").whileOn("end").then(playFrom("manim", 3)),
        useUp("iner2", "i27", "wanim", "woodpowder_hit").hitOn("").whileOn(1).then(playFrom("wanim", 2)),
        useUp("iner2", "i15", "wanim", "pipe_hit").hitOn("").whileOn("end").then(playFrom("wanim", 51)),
        useUp("iner3", "i17", "panim", "paddlewood_hit").hitOn("").whileOn(1).then(showFrame("panim", 2)),
        useUp("iner3", "i18", "panim", "nails_hit1").hitOn("").whileOn("end").then(playFrom("panim", 3)),
        useUp("iner3", "i19", "panim", "hammer_hit").hitOn("").whileOn("end1").then(playFrom("panim", 4)),
        wood("wood_hit1", "banim.w1", {}),
        wood("wood_hit2", "banim.w2", {"wood_hit1"}),
        useUp("iner4", "i20", "banim", "rope_hit1")
            .anyOf({"i20", "i21"})
            .hitOn("")
            .whileOn("end")
            .then(playFrom("banim", 3)),
        useUp("iner4", "i20", "banim", "rope_hit2")
            .anyOf({"i20", "i21"})
            .hitOn("")
            .whileOn("end1")
            .then(playFrom("banim", 26)),
        useUp("iner4", "i29", "banim", "paddle_hit").hitOn("").whileOn("end2").then(playFrom("banim", 48)),
    };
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
    // The same rules serve both moments, so a bench item whose product is already taken also goes
    // when a game is started again.
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"click", "itemcollect", "cupboard", "slide", "knife", "door", "hammer", "boat"};
    s.furniture = furniture();
    s.presentation = presentation();
    s.layout = viewLayout();
    s.addressed = addressed();
    // Clip registration waits until this function is called with a symbol library. Each string
    // that registerClips returns is traced with the game's prefix, and the loop goes on to the
    // next one.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 15: " + e);
    };
    return s;
}

}  // namespace game15
