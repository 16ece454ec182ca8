// Game 12's flags, items, inner windows, removal rules, views and drop rules.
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
    static const char* const back[] = {
        "main1", "main1", "main1", "main1", "main1", "main2", "main2", "main2", "main2", "main2", "main2",
        "main2", "main2", "main2", "main2", "main2", "main2", "main2", "main2", "main2", "main2", "main2",
        "main2", "main1", "main1", "main2", "main3", "main3", "main3", "main3", "zoom9", "main3", "main3",
    };
    for (int k = 1; k <= 33; ++k) {
        ViewDef z;
        z.label = "zoom" + std::to_string(k);
        z.frame = 22 + k;
        z.back = back[k - 1];
        if (k == 3) z.clueFlags = {"Clue_saw1"};
        if (k == 6) z.clueFlags = {"Clue_saw2"};
        if (k == 8) z.clueFlags = {"Clue_saw3"};
        v.push_back(z);
    }
    for (int k = 2; k <= 4; ++k) v.push_back({"main" + std::to_string(k), 54 + k});
    for (int k = 1; k <= 5; ++k) v.push_back({"iner" + std::to_string(k), 58 + k});
    return v;
}

namespace {

// One item plays one target standing on `frame` (or resting on `label`); its hit area is `f`.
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

// A slot of a board: the board must still stand on frame 1; the slot plays from 2 and the set
// is tested through checkvariables, the board opening 500 ms after the last one.
DropRule slot(const std::string& view, std::vector<std::string> tags, const std::string& board, int k,
              const std::string& prefix, int count, const std::string& group, const std::string& hit) {
    const std::string n = std::to_string(k), path = board + ".i" + n;
    DropRule r;
    r.view = view;
    r.items = std::move(tags);
    r.flagsFalse = {prefix + n};
    r.state = {{board, 1, {}}};
    r.target = path;
    r.hit = hit.empty() ? path : hit;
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
    const std::vector<std::string> straw = {"i15", "i16", "i17"}, coins = {"i9", "i10", "i11"};
    std::vector<DropRule> d = {
        step("zoom2", {"i1"}, "i1_Hit", "SAnim"),       step("zoom2", {"i2"}, "i2_Hit", "SAnim", "a"),
        step("zoom10", {"i28"}, "i29_Hit", "RAnim"),    step("zoom20", {"i14"}, "i14_Hit", "KAnim"),
        step("zoom24", straw, "i15_Hit", "FAnim"),      step("zoom24", straw, "i16_Hit", "FAnim", "a"),
        step("zoom24", straw, "i17_Hit", "FAnim", "b"),
    };
    // Horse shoes (items 3 to 6) each fit their own slot and must overlap it.
    for (int k = 1; k <= 4; ++k)
        d.push_back(
            slot("zoom11", {"i" + std::to_string(2 + k)}, "pinkAnim", k, "dinkhit", 4, "dinksolved1", ""));
    // Medals (items 24 to 27) fill their own slot wherever they meet the board.
    for (int k = 1; k <= 4; ++k)
        d.push_back(slot("zoom18", {"i" + std::to_string(23 + k)}, "pinkAnim1", k, "cinkhit", 4,
                         "cinksolved1", "pinkAnim1"));
    // Coins fill the lowest free slot they overlap.
    for (int k = 1; k <= 3; ++k)
        d.push_back(slot("zoom19", coins, "pinkAnim2", k, "ginkhit", 3, "ginksolved1", ""));
    // The treatment: ointment, band aid, scissor, while `MAnim` stands on its frame 1.
    const std::pair<const char*, const char*> treatment[] = {{"i21", ""}, {"i20", "a"}, {"i19", "b"}};
    for (const auto& [tag, label] : treatment) {
        DropRule r = step("zoom27", {tag}, std::string(tag) + "_Hit", "MAnim.M", label);
        r.state.insert(r.state.begin(), StateGuard{"MAnim", 1, {}});
        d.push_back(r);
    }
    return d;
}

FurnitureDef furniture() {
    FurnitureDef f;
    // Twelve store links and the social page, on the title.
    for (int k = 1; k <= 12; ++k)
        f.links.push_back({"moreGames" + std::to_string(k),
                           false,
                           "more_games." + std::to_string(k),
                           {20.0 + ((k - 1) % 6) * 125, 380.0 + ((k - 1) / 6) * 45, 115, 36},
                           {"start"}});
    f.links.push_back({"socialBtn", true, "social_url", {660, 20, 120, 36}, {"start"}});
    // The slot layout holds an item picture `oc`, and the sound panel traces its knob.
    f.slotChildren = {{"oc", "g12.slotPart", {48, 48, 12, 12}, 1, 0}};
    f.traceSoundKnob = true;
    return f;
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
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 12: " + e);
    };
    return s;
}

}  // namespace game12
