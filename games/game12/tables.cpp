// Game 12's flags, items, inner windows, removal rules, views and drop rules.
#include <map>

#include "framework/vocab.hpp"
#include "games/game12/game12.hpp"
#include "platform/runtime.hpp"

namespace game12 {

using namespace framework;

std::vector<std::string> flags() {
    std::vector<std::string> f = {"wheel_taken1", "wheel_taken2"};
    appendNumbered(f, "urod_taken", 1, 4);
    for (const char* n : {"firstaidbox_taken1", "scroll_taken1", "coin_taken1", "coin_taken2", "coin_taken3",
                          "book_taken1", "breefcase_taken1", "key_taken1"})
        f.push_back(n);
    appendNumbered(f, "food_taken", 1, 3);
    f.push_back("sanscroll_taken1");
    f.push_back("scissor_taken1");
    appendNumbered(f, "medecine_taken", 1, 4);
    f.push_back("rope_taken4");
    appendNumbered(f, "dollar_taken", 1, 4);
    appendNumbered(f, "puzzle_solvd", 1, 6);
    appendNumbered(f, "num", 1, 6, "_Corrected");
    appendNumbered(f, "Clue_saw", 1, 6);
    for (int item : {1, 2, 29, 14, 15, 16, 17, 21, 20, 19}) f.push_back("i" + std::to_string(item) + "_Hit");
    appendNumbered(f, "dinkhit", 1, 4);
    f.push_back("dinksolved1");
    appendNumbered(f, "cinkhit", 1, 4);
    f.push_back("cinksolved1");
    appendNumbered(f, "ginkhit", 1, 3);
    f.push_back("ginksolved1");
    f.push_back("order_saw1");
    f.push_back("order_solved1");
    return f;
}

std::vector<ItemDef> items() {
    const char* const captions[] = {
        "Wheel",         "Handle",   "Horse Shoe",   "Horse Shoe",   "Horse Shoe",   "Horse Shoe",
        "First Aid Box", "Scroll",   "Coin",         "Coin",         "Coin",         "Book",
        "Box",           "Key",      "Straw Bundle", "Straw Bundle", "Straw Bundle", "Scroll",
        "Scissor",       "Band Aid", "Ointment",     "Cotton",       "det",          "Medal",
        "Medal",         "Medal",    "Medal",        "Rope",         "Rope",
    };
    std::vector<ItemDef> v;
    for (int id = 1; id <= 29; ++id) v.push_back({id, captions[id - 1]});
    return v;
}

std::vector<InnerWindowDef> windows() {
    return {{{"i7"}, "iner1"}, {{"i8"}, "iner2"}, {{"i12"}, "iner3"}, {{"i13"}, "iner4"}, {{"i18"}, "iner5"}};
}

// The first-aid box goes once both medicines are taken, the box once its four medals are.
std::vector<RemovalRule> removals() {
    return {{7, {{"medecine_taken1", "medecine_taken2"}}},
            {13, {{"dollar_taken1", "dollar_taken2", "dollar_taken3", "dollar_taken4"}}}};
}

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({"main1", 22});
    // Back target of "zoom1" ... "zoom33".
    const std::vector<std::string> back = {
        "main1", "main1", "main1", "main1", "main1", "main2", "main2", "main2", "main2", "main2", "main2",
        "main2", "main2", "main2", "main2", "main2", "main2", "main2", "main2", "main2", "main2", "main2",
        "main2", "main1", "main1", "main2", "main3", "main3", "main3", "main3", "zoom9", "main3", "main3",
    };
    append(v, numberedViews("zoom", 33, 22, Records::Default, back));
    // The close-ups whose showing records a dial puzzle's clue.
    withClueFlags(v, {{"zoom3", "Clue_saw1"}, {"zoom6", "Clue_saw2"}, {"zoom8", "Clue_saw3"}});
    for (int k = 2; k <= 4; ++k) v.push_back({"main" + std::to_string(k), 54 + k});
    return append(v, numberedViews("iner", 5, 58));
}

std::vector<DropRule> drops() {
    const std::vector<std::string> straw = {"i15", "i16", "i17"}, coins = {"i9", "i10", "i11"};
    std::vector<DropRule> d = {
        useUp("zoom2", "i1", "SAnim", "i1_Hit"),
        useUp("zoom2", "i2", "SAnim", "i2_Hit").whileOn("a").then(playFrom("SAnim", "a1")),
        useUp("zoom10", "i28", "RAnim", "i29_Hit"),
        useUp("zoom20", "i14", "KAnim", "i14_Hit"),
        useUp("zoom24", "i15", "FAnim", "i15_Hit").anyOf(straw),
        useUp("zoom24", "i16", "FAnim", "i16_Hit").anyOf(straw).whileOn("a").then(playFrom("FAnim", "a1")),
        useUp("zoom24", "i17", "FAnim", "i17_Hit").anyOf(straw).whileOn("b").then(playFrom("FAnim", "b1")),
    };
    // The boards: each filled slot plays from 2, the set is tested through checkvariables, and
    // the board opens 500 ms after the last one; the board must still stand on frame 1.
    struct Board {
        const char* view;
        const char* board;
        const char* prefix;
        const char* group;
        std::vector<std::string> items;  // one slot each
        bool ownSlot;                    // each item fits only its own slot, else the lowest free one
        bool anywhere;                   // the item may meet the board anywhere, not only the slot
    };
    const Board boards[] = {
        // Horse shoes (items 3 to 6) each fit their own slot and must overlap it.
        {"zoom11", "pinkAnim", "dinkhit", "dinksolved1", {"i3", "i4", "i5", "i6"}, true, false},
        // Medals (items 24 to 27) fill their own slot wherever they meet the board.
        {"zoom18", "pinkAnim1", "cinkhit", "cinksolved1", {"i24", "i25", "i26", "i27"}, true, true},
        // Coins fill the lowest free slot they overlap.
        {"zoom19", "pinkAnim2", "ginkhit", "ginksolved1", coins, false, false},
    };
    for (const Board& b : boards) {
        Completion c;
        c.count = static_cast<int>(b.items.size());
        c.prefix = b.prefix;
        c.groupFlag = b.group;
        c.delayMs = 500;
        c.steps = {playFrom(b.board)};
        for (size_t k = 1; k <= b.items.size(); ++k) {
            const std::string n = std::to_string(k), path = std::string(b.board) + ".i" + n;
            const std::string& own = b.items[k - 1];
            d.push_back(useUp(b.view, own, path, b.prefix + n)
                            .anyOf(b.ownSlot ? std::vector<std::string>{own} : b.items)
                            .whileOn(0)
                            .whileOn(b.board, 1)
                            .hitOn(b.anywhere ? b.board : path)
                            .then(playFrom(path))
                            .completes(c));
        }
    }
    // The treatment: ointment, band aid, scissor, while `MAnim` stands on its frame 1.
    const std::pair<const char*, const char*> treatment[] = {{"i21", ""}, {"i20", "a"}, {"i19", "b"}};
    for (const auto& [tag, label] : treatment) {
        UseUp r = useUp("zoom27", tag, "MAnim.M", std::string(tag) + "_Hit");
        if (*label) r.whileOn(label).then(playFrom("MAnim.M", std::string(label) + "1"));
        d.push_back(r.whileOn("MAnim", 1));
    }
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = kCatalogue;
    s.family = Family::B;
    s.storeName = "detective";
    s.shell = {1, 11, 21, 67};
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"itemcollect", "change", "slide", "Drawopen", "cupboard"};
    s.furniture = furniture();
    s.layout = viewLayout();
    s.addressed = addressedPaths();
    s.presentation = presentation();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 12: " + e);
    };
    return s;
}

}  // namespace game12
