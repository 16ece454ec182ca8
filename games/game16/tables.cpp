// Game 16's logic tables: flags, items, inner windows, removals, views, routes and drop rules.
#include <map>

#include "framework/game.hpp"
#include "framework/vocab.hpp"
#include "games/game16/game16.hpp"
#include "platform/runtime.hpp"

namespace game16 {

using namespace framework;

// clang-format off
const std::vector<std::string>& takenFlags() {
    static const std::vector<std::string> taken = {
        "",
        "scroll_taken1",  "button_taken1",  "button_taken2",    "button_taken3", "button_taken4",
        "locker_taken",   "keystand_taken", "roomkey_taken",    "scroll_taken2", "firstaidbox_taken",
        "light_taken",    "sheet_taken",    "microscope_taken", "nurse_taken",   "bag_taken",
        "key_taken1",     "symbol_taken1",  "symbol_taken2",    "symbol_taken3", "syringe_taken",
        "torch_taken",    "medicine_taken", "cotton_taken",     "readysyringe_taken",
    };
    return taken;
}
// clang-format on

std::vector<std::string> flags() {
    std::vector<std::string> f = {"clue_seen1", "clue_seen3", "clue_seen5"};
    appendNumbered(f, "puzzlesolved", 1, 7);
    for (const char* n : {"allbuttons_hitted", "allsymbols_hitted", "allobjects_hitted", "anim_over1",
                          "scrl1_click", "scrl2_click", "swi1_click", "swi2_click", "pillow_click",
                          "pillow1_click", "dr1_click", "dr2_click", "sheet_click"})
        f.push_back(n);
    appendNumbered(f, "button_hitted", 1, 4);
    f.push_back("roomkey_hitted");
    f.push_back("sheet_hitted");
    appendNumbered(f, "object_hitted", 1, 5);
    f.push_back("key_hitted1");
    appendNumbered(f, "symbol_hitted", 1, 3);
    for (const char* n : {"torch_hitted", "syringe_hitted", "cotton_hitted", "readysyringe_hitted"})
        f.push_back(n);
    f.insert(f.end(), takenFlags().begin() + 1, takenFlags().end());
    return f;
}

// clang-format off
std::vector<ItemDef> items() {
    return {
        {1, "Scroll"},  {2, "Symbol"},      {3, "Symbol"},      {4, "Symbol"},        {5, "Symbol"},
        {6, "Locker"},  {7, "Key Stand"},   {8, "Key"},         {9, "Scroll"},        {10, "First Aid Box"},
        {11, "Light"},  {12, "Clue Paper"}, {13, "Microscope"}, {14, "Nurse Symbol"}, {15, "First Aid Bag"},
        {16, "Key"},    {17, "Symbol"},     {18, "Symbol"},     {19, "Symbol"},       {20, "Syringe"},
        {21, "Torch"},  {22, "Medicine"},   {23, "Cotton"},     {24, "Syringe"},
    };
}
// clang-format on

std::vector<InnerWindowDef> windows() {
    return {{{"i1"}, "iner1"}, {{"i6"}, "iner2"}, {{"i7"}, "iner3"}, {{"i9"}, "iner5"}, {{"i22"}, "iner6"}};
}

std::vector<RemovalRule> closeRemovals() {
    return {
        {6, {{"keystand_taken"}}}, {7, {{"roomkey_taken"}}},       {1, {{"roomkey_taken"}}},
        {9, {{"puzzlesolved4"}}},  {22, {{"readysyringe_taken"}}},
    };
}

std::vector<RemovalRule> startRemovals() {
    std::vector<RemovalRule> r = {{21, {{"puzzlesolved7"}}}};
    for (const auto& c : closeRemovals()) r.push_back(c);
    return r;
}

namespace {

// Frames of the game clip: room K at kRoomFrames + K, zoom view K at kZoomFrames + K, inner
// window K at kWindowFrames + K.
constexpr int kRooms = 4, kRoomFrames = 21;
constexpr int kZooms = 30, kZoomFrames = 34;
constexpr int kWindowFrames = 65;

}  // namespace

std::vector<ViewDef> views() {
    std::vector<ViewDef> v = numberedViews("main", kRooms, kRoomFrames);
    // The back target of zoom K is the room that holds its hotspot.
    const std::vector<std::string> back = {
        "main1", "main1", "main1", "main1", "main1", "main1", "main1", "main1", "main2", "main2",  // 1-10
        "main2", "main1", "main1", "main2", "main2", "main2", "main2", "main2", "main2", "main2",  // 11-20
        "main3", "main3", "main3", "main3", "main2", "main3", "main3", "main3", "main3", "main3",  // 21-30
    };
    // The game-clip pickups "pt" + id by zoom (items 15 and 17 lie under the two pillows).
    const std::map<int, GamePickup> picks = {
        {3, {2, takenFlags()[2], ""}},
        {4, {3, takenFlags()[3], ""}},
        {5, {4, takenFlags()[4], ""}},
        {6, {5, takenFlags()[5], ""}},
        {13, {11, takenFlags()[11], ""}},
        {14, {12, takenFlags()[12], ""}},
        {17, {14, takenFlags()[14], ""}},
        {18, {15, takenFlags()[15], "pillow_click"}},
        {21, {17, takenFlags()[17], "pillow1_click"}},
        {22, {18, takenFlags()[18], ""}},
        {23, {19, takenFlags()[19], ""}},
        {25, {21, takenFlags()[21], ""}},
        {28, {23, takenFlags()[23], ""}},
    };
    append(v, numberedViews("zoom", kZooms, kZoomFrames, Records::Default, back));
    withClueFlags(v, {{"zoom1", "clue_seen1"}, {"zoom9", "clue_seen3"}});
    for (const auto& [k, pick] : picks) viewRow(v, "zoom" + std::to_string(k)).pickups = {pick};
    for (int k : {1, 2, 3, 5, 6}) v.push_back({"iner" + std::to_string(k), kWindowFrames + k, Records::No});
    return v;
}

// Once a door is open its zoom hotspot leads straight into the next room.
std::vector<RouteDef> doorRoutes() {
    return {
        {"zoom20", "main3", [](GameMc& g) { return g.flag("key_hitted1"); }, "zoom20"},
        {"zoom8", "main2", [](GameMc& g) { return g.flag("roomkey_hitted"); }, "zoom8"},
    };
}

std::vector<DropRule> drops() {
    auto item = [](int id) { return "i" + std::to_string(id); };
    std::vector<DropRule> d;
    // Self-checking boards: a drop on the board's hit child fills one slot.
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        d.push_back(useUp("zoom7", item(1 + k), "dmc", "button_hitted" + n)
                        .hitOn("dmc.bhit")
                        .then(playFrom("dmc.b" + n)));
    }
    d.push_back(useUp("zoom8", "i8", "dmc", "roomkey_hitted").hitOn("dmc.khit"));
    d.push_back(useUp("zoom15", "i12", "bmc", "sheet_hitted").hitOn("bmc.shit").then(showFrame("bmc", 2)));
    const int objects[] = {10, 11, 13, 14, 15};
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        d.push_back(useUp("zoom19", item(objects[k - 1]), "bmc", "object_hitted" + n)
                        .hitOn("bmc.bhit")
                        .then(playFrom("bmc.b" + n)));
    }
    d.push_back(useUp("zoom20", "i16", "kmc", "key_hitted1").hitOn("kmc.khit"));
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        d.push_back(useUp("zoom24", item(16 + k), "smc", "symbol_hitted" + n)
                        .hitOn("smc.shit")
                        .then(playFrom("smc.s" + n)));
    }
    // The torch is lent: its slot is hidden but stays filled; the drawer gives it back. It may be
    // dropped in again on every visit (no flag guards it).
    DropRule torch = useUp("zoom26", "i21", "dmc", "torch_hitted")
                         .whileOn("a2")
                         .hitOn("dmc.thit")
                         // Straight into the light animation's first frame, whose input lock
                         // then holds at once: no Back can leave the torch lent and hidden.
                         .then(playFrom("dmc", 17))
                         .lend()
                         .repeats();
    d.push_back(torch);
    d.push_back(useUp("iner6", "i20", "mmc", "syringe_hitted").hitOn("mmc.shit"));
    // The treatment's steps: each item while the inner clip rests on its label.
    const std::pair<int, const char*> treatment[] = {{24, "readysyringe_hitted"}, {23, "cotton_hitted"}};
    const char* stepLabel[] = {"a3", "a2"};
    for (int k = 0; k < 2; ++k) {
        DropRule r = useUp("zoom29", item(treatment[k].first), "gmc", treatment[k].second)
                         .hitOn("gmc.gmc1.shit")
                         .then(playOn("gmc.gmc1"))
                         .whileOn("gmc.gmc1", stepLabel[k]);
        d.push_back(r);
    }
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = 16;
    s.family = Family::CPrime;
    s.storeName = "silent";
    s.shell = {1, 11, 21, 80};
    s.routes = roomRoutes(4);
    s.tweaks.routesFirst = doorRoutes();
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = startRemovals();
    s.closeRemovals = closeRemovals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"click", "dopen", "slide", "copen", "door_open", "itemcollect"};
    s.layout = viewLayout();
    s.addressed = addressed();
    s.presentation = presentation();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 16: " + e);
    };
    return s;
}

}  // namespace game16
