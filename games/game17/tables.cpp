// Game 17's logic tables: flags, items, inner windows, removals, views and drop rules.
#include "framework/game.hpp"
#include "framework/vocab.hpp"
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

// Runs parallel to `kTaken`: the place in both lists is the item id, so an entry added or removed
// in one must be matched in the other. Items that share a caption here are told apart in
// `presentation()`.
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

}  // namespace

// Ids count from 1, so 1 gives `hacksaw` and 17 gives `matchbox`; 0 is no item of this game.
std::string takenFlag(int item) { return numbered(kTaken, item); }

// Collects the names that the rules, removals and views of this file refer to: the numbered puzzle
// flags, the taken flags, then the drop flags. They are tied together by spelling alone, so a new
// drop rule needs its flag in `kDropFlags` too.
std::vector<std::string> flags() {
    std::vector<std::string> f;
    appendNumbered(f, "puzzlesolved", 1, 17);
    appendAll(f, kTaken);
    appendAll(f, kDropFlags);
    return f;
}

std::vector<ItemDef> items() { return numberedItems(kCaptions); }

// The windows belong to items 7, 17, 11, 12 and 14, in that order; the `iner` number is not the
// item id.
std::vector<InnerWindowDef> windows() {
    return {
        {{"i7"}, "iner1"}, {{"i17"}, "iner2"}, {{"i11"}, "iner3"}, {{"i12"}, "iner4"}, {{"i14"}, "iner5"}};
}

// The match box and the unlit lamp leave once what they gave is taken; a lent tool leaves
// once both of its uses are done.
std::vector<RemovalRule> closeRemovals() { return {{17, {{"firestick"}}}, {14, {{"firelamp"}}}}; }

// Starts from the close rules, so an item added there is covered here as well. The two tools are
// added here and not to `closeRemovals()`. Each lists both hit flags, since the hacksaw is needed
// at `zoom4` and `zoom14`, and the firestick at `zoom17` and `iner5`.
std::vector<RemovalRule> startRemovals() {
    auto r = closeRemovals();
    r.push_back({1, {{"hacksaw_hit1", "hacksaw_hit2"}}});
    r.push_back({15, {{"firestick_hit1", "firestick_hit2"}}});
    return r;
}

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({"main1", 13});
    // Continues the numbering of `main1`: k = 2 gives 14 and k = 7 gives 19, so `main8` follows
    // with 20.
    for (int k = 2; k <= 7; ++k) v.push_back({"main" + std::to_string(k), 12 + k});
    v.push_back({"main8", 20, Records::No});
    // Forty-seven views counted from 22 end at 68, which is why the `iner` views begin at 69. A
    // zoom view added here moves that start and needs its own entry in `kBack`.
    append(v, numberedViews("zoom", 47, 22, Records::Default, {std::begin(kBack), std::end(kBack)}));
    // Ties three views to the puzzle flags that record their clues; the flags come from the
    // numbered run in `flags()`.
    withClueFlags(v,
                  {{"zoom10", "puzzlesolved15"}, {"zoom12", "puzzlesolved17"}, {"zoom23", "puzzlesolved14"}});
    return append(v, numberedViews("iner", 5, 69));
}

namespace {

// A diamond on the frame: it fills its own slot; the fourth opens the frame at once.
DropRule diamond(const char* tag, int slot) {
    // The slot number makes both the flag and the clip path: slot 3 gives `diamond_hit3` and
    // `danim.d3`.
    const std::string flag = "diamond_hit" + std::to_string(slot);
    DropRule r = useUp("zoom8", tag, "danim", flag).hitOn("").then(playFrom("danim", 2));
    r.steps = {playFrom("danim.d" + std::to_string(slot))};
    // Each of the four rules carries the same completion, so the diamonds can go in in any order:
    // the drop that brings the `diamond_hit` flags to four also sets `puzzlesolved1` and plays the
    // frame.
    Completion c;
    c.count = 4;
    c.prefix = "diamond_hit";
    c.groupFlag = "puzzlesolved1";
    c.steps = {playFrom("danim")};
    r.completion = c;
    return r;
}

}  // namespace

// The rules stand in the order of `kDropFlags`. Where one clip takes two items, `whileOn` sets
// their order: `zoom17` takes the gauze on frame 1 and the firestick at `end`, and `zoom20` takes
// the lit lamp before the hammer. Rules with `lend()` leave the tool with the player for its other
// use; `startRemovals()` clears it after both.
std::vector<DropRule> drops() {
    std::vector<DropRule> d = {
        useUp("zoom4", "i1", "hanim", "hacksaw_hit1")
            .hitOn("hanim.hit")
            .whileOn(1)
            .then(playFrom("hanim", 2))
            .lend(),
        useUp("zoom14", "i1", "hanim", "hacksaw_hit2")
            .hitOn("")
            .whileOn(1)
            .needs({"puzzlesolved9"})  // the second cut waits for its click clip
            .then(playFrom("hanim", 2))
            .lend(),
        diamond("i5", 1),
        diamond("i4", 2),
        diamond("i2", 3),
        diamond("i3", 4),
        useUp("zoom9", "i6", "kanim", "yellowkey_hit").hitOn("").whileOn(1).then(playFrom("kanim", 2)),
        useUp("zoom14", "i8", "hanim", "tub_hit").hitOn("").whileOn("end").then(playFrom("hanim", 30)),
        useUp("zoom17", "i10", "nanim", "net_hit").hitOn("").whileOn(1).then(playFrom("nanim", 2)),
        useUp("zoom17", "i15", "nanim", "firestick_hit1")
            .hitOn("")
            .whileOn("end")
            .then(playFrom("nanim", 8))
            .lend(),
        useUp("iner5", "i15", "fanim", "firestick_hit2")
            .hitOn("")
            .whileOn(1)
            .then(playFrom("fanim", 2))
            .lend(),
        useUp("zoom20", "i16", "lanim.l1", "firelamp_hit").hitOn("").whileOn(1).then(playFrom("lanim.l1", 2)),
        useUp("zoom20", "i13", "lanim.l1", "hammer_hit")
            .hitOn("")
            .whileOn("end")
            .then(playFrom("lanim.l1", 45)),
        useUp("iner3", "i9", "manim", "magnifier_hit").hitOn("").whileOn(1).then(playFrom("manim", 2)),
    };
    return d;
}

// Gathers what the other functions build into one value for the framework. The parts refer to each
// other by view, item and flag names, so a rename has to be carried through all of them.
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
    // Captures nothing, so it can be called long after this function has returned. A rejected clip
    // row is written to the trace with the game's number, and the loop goes on to the next one.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 17: " + e);
    };
    return s;
}

}  // namespace game17
