// Game 9's logic tables: flags, items, inner windows, removals, views and drop rules.
#include "framework/game.hpp"
#include "framework/vocab.hpp"
#include "games/game09/game09.hpp"
#include "platform/runtime.hpp"

namespace game09 {

using namespace framework;

// Taken flags by item id (index 0 unused).
// clang-format off
const std::vector<std::string>& takenFlags() {
    // The position in this list is the item id used by items(): "card1_taken" is at 1 and
    // "key_taken" at 18. Inserting or reordering entries would tie items to other items' flags.
    // The list is static so that the returned reference, and iterators from separate calls, stay
    // valid and belong to one vector.
    static const std::vector<std::string> taken = {
        "",                "card1_taken",    "card2_taken",   "pen1_taken",   "pen2_taken",
        "pen3_taken",      "mobile_taken",   "bag_taken",     "book_taken",   "chain_taken",
        "cluepaper_taken", "earaiser_taken", "shape1_taken",  "shape2_taken", "shape3_taken",
        "shape4_taken",    "flask_taken",    "ironbox_taken", "key_taken",
    };
    return taken;
}
// clang-format on

std::string takenFlag(int item) {
    // The signed test comes first, so a negative id never reaches the cast to size_t, where it
    // would turn into a huge number. Id 18 gives "key_taken"; 0, 19 and above give an empty
    // string.
    const auto& taken = takenFlags();
    return item >= 1 && static_cast<size_t>(item) < taken.size() ? taken[static_cast<size_t>(item)] : "";
}

// clang-format off
std::vector<std::string> flags() {
    // Holds the flags that drops() sets and withClueFlags() names in views(), such as "i3_Hit" and
    // "Bhit2", so a rename has to be made in both places.
    std::vector<std::string> f = {
        "puzzlesolved1", "puzzlesolved2", "puzzlesolved3", "puzzlesolved5", "puzzlesolved6",
        "puzzlesolved7", "puzzlesolved10",
        "i3_Hit", "i4_Hit", "i5_Hit", "i11_Hit", "i12_Hit", "i13_Hit", "i14_Hit", "i15_Hit",
        "i17_Hit", "i18_Hit",
        "Ahit1", "Ahit2", "Ahit3", "Ahit4", "Ahit5", "Ahit6", "Ahit7", "Ahit8", "Ahit9", "Ahit10",
        "Ahit11", "Ahit12", "Ahit13", "Bhit2", "Bhit5", "Chit1", "Dhit1", "Dhit2",
    };
    // Starts at index 1 to leave out the empty placeholder, which adds 18 names. Both iterators
    // come from the same static vector; if takenFlags() returned a copy, they would belong to two
    // different vectors.
    f.insert(f.end(), takenFlags().begin() + 1, takenFlags().end());
    return f;
}

std::vector<ItemDef> items() {
    return {
        {1, "card 1"},      {2, "card 2"},   {3, "pen 1"},    {4, "pen 2"},     {5, "pen 3"},
        {6, "mobile"},      {7, "bag"},      {8, "book"},     {9, "chain"},     {10, "clue paper"},
        {11, "eraser"},     {12, "shape 1"}, {13, "shape 2"}, {14, "shape 3"},  {15, "shape 4"},
        {16, "flask"},      {17, "iron box"}, {18, "key"},
    };
}

std::vector<InnerWindowDef> windows() {
    // Rows run by window number, not by item id: item 6, the mobile, opens iner3, while item 7,
    // the bag, opens iner8.
    return {
        {{"i1"}, "iner1"},  {{"i2"}, "iner2"},  {{"i6"}, "iner3"},  {{"i8"}, "iner4"},
        {{"i9"}, "iner5"},  {{"i10"}, "iner6"}, {{"i16"}, "iner7"}, {{"i7"}, "iner8"},
    };
}
// clang-format on

// A container leaves once its window's content is taken: at the start of play and on closing.
std::vector<RemovalRule> removals() {
    // The number is the container's item id, the flag that of its content: card 1 goes after card
    // 2 is taken, the chain after shape 4, the bag after the book.
    return {
        {1, {{"card2_taken"}}},
        {9, {{"shape4_taken"}}},
        {7, {{"book_taken"}}},
    };
}

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({.label = "main1", .frame = 23, .funClips = {"door"}});
    v.push_back({.label = "main2", .frame = 24});
    v.push_back({.label = "main3", .frame = 25, .funClips = {"door"}});

    // Zoom K lies on frame 27 + K.
    const std::vector<std::string> back = {
        "main1", "main1", "main1", "main3",  "main2", "main2", "main1", "main2", "main2", "main2",  // 1-10
        "main3", "main2", "main1", "main3",  "main3", "main3", "main2", "main2", "main2", "main3",  // 11-20
        "main3", "main1", "main2", "zoom23", "main3", "main1", "main3", "main3"};                   // 21-28
    // The back list is read by position and needs one entry per zoom, 28 in all. Zoom1 lies on
    // frame 28 and zoom28 on frame 55. Zoom24 is the one that returns to another zoom, zoom23.
    append(v, numberedViews("zoom", 28, 27, Records::Default, back));
    // This and the next line change rows already in v, so they have to come after the zooms are
    // appended.
    withClueFlags(v, {{"zoom12", "Bhit2"}, {"zoom24", "Chit1"}});
    for (const char* z : {"zoom16", "zoom21", "zoom22"}) viewRow(v, z).funClips = {"A"};
    // Frame 56: a recording view that sets no back target; its layout offers a way out.
    v.push_back({"zoom29", 56, Records::LabelAndSaved});
    // Iner K lies on frame 56 + K, so iner1 takes 57, right after zoom29, and iner8 takes 64.
    return append(v, numberedViews("iner", 8, 56, Records::No));
}

std::vector<DropRule> drops() {
    const std::vector<std::string> pens = {"i3_Hit", "i4_Hit", "i5_Hit"};
    const std::vector<std::string> shapes = {"i12_Hit", "i13_Hit", "i14_Hit", "i15_Hit"};
    const std::vector<std::string> penTags = {"i3", "i4", "i5"};
    const std::vector<std::string> shapeTags = {"i12", "i13", "i14", "i15"};

    // With all three pen flags set, the holder shows frame 2 after 300 ms and the player is taken
    // to zoom10, the drawer.
    Completion penSet;
    penSet.allFlags = pens;
    penSet.delayMs = 300;
    penSet.steps = {showFrame("A", 2)};
    penSet.view = "zoom10";

    Completion shapeSet;
    shapeSet.allFlags = shapes;
    shapeSet.delayMs = 300;
    shapeSet.steps = {playFrom("A")};

    // Each position of a filling-order set on the board `A` needs the positions before it.
    struct Set {
        // The references point to locals of drops(), which outlive the loop that uses them.
        const char* view;
        const std::vector<std::string>& items;
        const std::vector<std::string>& positions;
        const Completion& done;
    };
    std::vector<DropRule> d;
    // Any item of the set fits the next free place, so a flag records a filled place, not which
    // item filled it: "i4_Hit" means two pens are in, whichever they were. For k = 0 nothing is
    // needed and A.a1 plays; for k = 2 "i3_Hit" and "i4_Hit" are needed and A.a3 plays.
    for (const Set& set : {Set{"zoom9", penTags, pens, penSet}, Set{"zoom27", shapeTags, shapes, shapeSet}})
        for (size_t k = 0; k < set.positions.size(); ++k)
            d.push_back(useUp(set.view, "", "A", set.positions[k])
                            .anyOf(set.items)
                            .needs({set.positions.begin(), set.positions.begin() + static_cast<long>(k)})
                            .hitOn("A")
                            .then(playFrom("A.a" + std::to_string(k + 1)))
                            .completes(set.done));
    // The key counts only on the child A1, the keyhole, while the iron box below may be dropped
    // anywhere on the stand's clip.
    d.push_back(useUp("zoom28", "i18", "A", "i18_Hit").hitOn("A.A1"));
    d.push_back(useUp("zoom23", "i17", "A", "i17_Hit").hitOn("A"));
    // The eraser works on the opened clue paper and plays it on from frame 11.
    d.push_back(useUp("iner6", "i11", "A", "i11_Hit").hitOn("A").whileOn("end").then(playFrom("A", 11)));
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = 9;
    s.family = Family::A;
    s.storeName = "abcd";
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"click", "slide", "draw", "cboard", "door", "itemcollect"};
    s.layout = viewLayout();
    s.addressed = addressed();
    s.presentation = presentation();
    // Runs when the framework calls it with a library, not while the tables are built. It captures
    // nothing, so it does not depend on the local s. Messages returned by registerClips() are only
    // traced and do not stop the game here.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 9: " + e);
    };
    return s;
}

}  // namespace game09
