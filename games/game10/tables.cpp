// Game 10's logic tables: flags, items, inner windows, removals, views and drop rules.
#include <map>

#include "framework/game.hpp"
#include "framework/vocab.hpp"
#include "games/game10/game10.hpp"
#include "platform/runtime.hpp"

namespace game10 {

using namespace framework;

// clang-format off
const std::vector<std::string>& takenFlags() {
    // Built on the first call and shared by reference afterwards. The position is the item id, so
    // the order must follow items(): entry 10 is "rope_taken1" for the rope from the box, entry 22
    // "rope_taken2" for the burnt one. The empty entry 0 is what lets ids start at 1.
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
    // Skips entry 0, which would otherwise become a flag without a name. Both iterators belong to
    // one vector only because takenFlags() returns a reference to its static table; returned by
    // value, they would come from two different copies.
    std::vector<std::string> f(takenFlags().begin() + 1, takenFlags().end());
    // One hit flag for each of the twenty single drop rules in drops(). A rule added there with a
    // new flag needs its name here too.
    for (const char* n : {"stone1_hit1",  "scorpion_hit1", "cup1_hit1",   "water_hit1",   "i4_Hit",
                          "coconut_hit1", "paper1_hit1",   "stone3_hit1", "rope_hit1",    "stickcloth_hit1",
                          "fire_hit1",    "black_hit1",    "fire_hit2",   "ironbox_hit2", "i29_Hit",
                          "i27_Hit",      "i28_Hit",       "i14_Hit",     "i22_Hit",      "i20_Hit"})
        f.push_back(n);
    // The four slots of the bottle board, followed by the flag for the full board; the Completion
    // in drops() uses the same prefix and group flag.
    appendNumbered(f, "dinkhit", 1, 4);
    f.push_back("dinksolved1");
    appendNumbered(f, "puzzlesolved", 1, 7);
    f.push_back("puzzlesolved11");
    // Clue14_saw and Clue20_saw are the two that views() ties to iner8 and iner2.
    for (int k : {11, 12, 13, 14, 15, 20}) f.push_back("Clue" + std::to_string(k) + "_saw");
    appendNumbered(f, "open", 1, 5);
    for (const char* n : {"mouth_opend", "fired_done1", "fired_done2"}) f.push_back(n);
    return f;
}

// clang-format off
std::vector<ItemDef> items() {
    // Names repeat, so only the id tells items apart: 11 and 12 are both "Stones", but drops()
    // accepts just "i12" at the fire place. The ids run from 1 to 33 in step with takenFlags().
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
    // The window numbers follow the views, not the item ids: item 26 opens iner7 while item 19
    // opens iner8.
    return {{{"i1"}, "iner1"},  {{"i7"}, "iner2"},  {{"i9"}, "iner3"},
            {{"i13"}, "iner4"}, {{"i15"}, "iner5"}, {{"i18"}, "iner6"},
            {{"i26"}, "iner7"}, {{"i19"}, "iner8"}, {{"i21"}, "iner9"}};
}

// A container leaves the column once everything it held has been taken out.
std::vector<RemovalRule> removals() {
    // The flags are the taken flags of what the container yields, and all of a row's flags are
    // needed: item 13 stays after the burning firestick is taken and goes once the burnt rope is
    // out too. Items 7, 19 and 26 also open windows but have no row, so no rule here removes them.
    return {
        {1, {{"scorpion1_taken1"}}},
        {9, {{"rope_taken1"}}},
        {13, {{"firetorch_taken1", "rope_taken2"}}},
        {15, {{"ladder_taken1"}}},
        {18, {{"ironbox_taken2"}}},
        {21, {{"broken_taken1", "broken_taken2", "broken_taken3", "broken_taken4"}}},
    };
}

// Numbered views lie on base + K, so main1 to main3 take frames 20 to 22. main4 is added by hand
// on the next frame, 23, because it needs a back target, main3.
std::vector<ViewDef> views() {
    std::vector<ViewDef> v = numberedViews("main", 3, 19);
    v.push_back({"main4", 23, Records::Default, "main3"});
    // Zoom K lies on frame 24 + K; its back target is the view that holds its hotspot.
    // clang-format off
    const std::vector<std::string> back = {
        "main1", "main1", "main1", "main1", "main1", "main1", "main2", "main2", "main2", "main2",   // 1-10
        "main2", "main1", "main1", "main3", "main3", "main3", "main1", "main4", "main4", "main4",   // 11-20
        "main4", "main4", "main4", "main2", "main4", "main4", "main4", "main4", "main4", "main2",   // 21-30
        "zoom30", "main2"};                                                                        // 31-32
    // clang-format on
    append(v, numberedViews("zoom", 32, 24, Records::Default, back));
    // The same counting from base 58 puts iner1 on frame 59 and iner9 on 67, clear of zoom32 on
    // frame 56.
    append(v, numberedViews("iner", 9, 58, Records::No));
    // The inner windows whose showing records a clue (item 7's and item 19's).
    return withClueFlags(v, {{"iner2", "Clue20_saw"}, {"iner8", "Clue14_saw"}});
}

// Each rule names a view, an item, a clip instance in that view and the flag the drop sets. Where
// one clip takes several items in turn, whileOn() ties a rule to a frame or label: in iner6 the
// coal counts on frame 2 and the firestick on "a2". The firestick i23 has two rules, so the
// burner's must lend it; used up there, it could not heat the iron box.
std::vector<DropRule> drops() {
    std::vector<DropRule> d = {
        useUp("iner1", "i2", "dor1", "stone1_hit1").hitOn("dor1.ss"),
        useUp("zoom3", "i3", "dor2", "scorpion_hit1").hitOn("dor2.ss"),
        useUp("zoom5", "i5", "dor3", "cup1_hit1").hitOn("dor3.ss"),
        useUp("zoom6", "i6", "dor4", "water_hit1").hitOn("dor4.ss"),
        useUp("zoom6", "i4", "dor4", "i4_Hit").whileOn("a").then(playFrom("dor4", "a1")),
        useUp("zoom8", "i8", "dor5", "coconut_hit1").hitOn("dor5.ss"),
        useUp("zoom15", "i16", "dor6", "paper1_hit1").hitOn("dor6.ss"),
        useUp("iner4", "i12", "dor7", "stone3_hit1").hitOn("dor7.s1.ss").then(playFrom("dor7.s1")),
        useUp("iner4", "i10", "dor7", "rope_hit1").then(showFrame("dor7", 2)),
        useUp("iner4", "i17", "dor7", "stickcloth_hit1").then(showFrame("dor7", 3)),
        // The firestick is lent to the burner.
        useUp("zoom18", "i23", "dor8", "fire_hit1")
            .whileOn(2)
            .hitOn("dor8.ss")
            .then(playFrom("dor8", 3))
            .lend(),
        useUp("iner6", "i23", "dor10", "fire_hit2")
            .whileOn("a2")
            .hitOn("dor10.ss1")
            .then(playFrom("dor10", "a3")),
        useUp("iner6", "i24", "dor10", "black_hit1").whileOn(2).hitOn("dor10.ss").then(playFrom("dor10", 3)),
        useUp("zoom20", "i25", "dor11", "ironbox_hit2").hitOn("dor11.ss"),
        useUp("zoom13", "i29", "LAnim", "i29_Hit"),
        useUp("zoom29", "i27", "PAnim", "i27_Hit"),
        useUp("zoom30", "i28", "BAnim", "i28_Hit"),
        useUp("iner5", "i14", "LAnim", "i14_Hit"),
        useUp("iner5", "i22", "LAnim", "i22_Hit").whileOn("a").then(playFrom("LAnim", "a1")),
        useUp("iner9", "i20", "BAnim", "i20_Hit"),
    };
    // The bottle board: each broken bottle fills its own slot; the fourth, in any order, completes
    // the board, which plays 500 ms later.
    Completion done;
    // The count covers dinkhit1 to dinkhit4, the flags set by the four rules below, so count,
    // prefix and loop bounds have to change together.
    done.count = 4;
    done.prefix = "dinkhit";
    done.groupFlag = "dinksolved1";
    // The fourth drop also starts its own slot's clip; the delay gives that clip half a second
    // before the whole board plays.
    done.delayMs = 500;
    done.steps = {playFrom("pinkAnim")};
    // Bottle k is item 29 + k: k = 1 pairs i30 with dinkhit1 and the slot pinkAnim.i1, k = 4 pairs
    // i33 with dinkhit4 and pinkAnim.i4. All four rules get the same Completion, so whichever
    // comes last can finish the board.
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        d.push_back(useUp("zoom25", "i" + std::to_string(29 + k), "pinkAnim", "dinkhit" + n)
                        .then(playFrom("pinkAnim.i" + n))
                        .completes(done));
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
    // Both lists come from one function, so a change to removals() applies to both moments.
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"change", "slide", "itemcollect", "scratch", "bottlebreak", "ironboxinwater", "smokebomb"};
    s.layout = viewLayout();
    s.addressed = addressed();
    s.presentation = presentation();
    // Clips are registered when the framework calls this with its library, not while the tables
    // are built. A rejected row is only traced; nothing here stops the game from loading.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 10: " + e);
    };
    return s;
}

}  // namespace game10
