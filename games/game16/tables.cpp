// Game 16's logic tables: flags, items, inner windows, removals, views, routes and drop rules.
#include "framework/game.hpp"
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

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    for (int k = 1; k <= 4; ++k) v.push_back({"main" + std::to_string(k), 21 + k});
    // Zoom K lies on frame 34 + K; its back target is the room that holds its hotspot.
    const char* back[] = {
        "main1", "main1", "main1", "main1", "main1", "main1", "main1", "main1", "main2", "main2",  // 1-10
        "main2", "main1", "main1", "main2", "main2", "main2", "main2", "main2", "main2", "main2",  // 11-20
        "main3", "main3", "main3", "main3", "main2", "main3", "main3", "main3", "main3", "main3",  // 21-30
    };
    for (int k = 1; k <= 30; ++k) {
        ViewDef z{"zoom" + std::to_string(k), 34 + k, Records::Default, back[k - 1]};
        v.push_back(z);
    }
    auto zoom = [&](int k) -> ViewDef& { return v[3 + k]; };
    zoom(1).clueFlags = {"clue_seen1"};
    zoom(9).clueFlags = {"clue_seen3"};
    // Game-clip pickups "pt" + id; items 15 and 17 lie under the two pillows.
    const std::pair<int, int> picks[] = {{3, 2},   {4, 3},   {5, 4},   {6, 5},   {13, 11}, {14, 12}, {17, 14},
                                         {18, 15}, {21, 17}, {22, 18}, {23, 19}, {25, 21}, {28, 23}};
    for (const auto& [z, id] : picks) zoom(z).pickups = {{id, takenFlags()[id], ""}};
    zoom(18).pickups[0].needs = "pillow_click";
    zoom(21).pickups[0].needs = "pillow1_click";
    for (int k : {1, 2, 3, 5, 6}) v.push_back({"iner" + std::to_string(k), 65 + k, Records::No});
    return v;
}

// Once a door is open its zoom hotspot leads straight into the next room.
std::vector<RouteDef> doorRoutes() {
    return {
        {"zoom20", "main3", [](GameMc& g) { return g.flag("key_hitted1"); }, "zoom20"},
        {"zoom8", "main2", [](GameMc& g) { return g.flag("roomkey_hitted"); }, "zoom8"},
    };
}

namespace {

// The clips rest as `state` says and the slot meets `hit`: the rule's flag is set and the steps
// run.
DropRule rule(const std::string& view, int item, const std::string& flag, const std::string& target,
              std::vector<StateGuard> state, const std::string& hit, std::vector<TargetStep> steps) {
    DropRule r;
    r.view = view;
    r.items = {"i" + std::to_string(item)};
    r.flagsFalse = {flag};
    r.state = std::move(state);
    r.target = target;
    r.hit = hit;
    r.flagsSet = {flag};
    r.steps = std::move(steps);
    return r;
}

StateGuard at1(const std::string& clip) { return {clip, 1, {}}; }
TargetStep play2(const std::string& clip) { return {clip, Step::PlayFrom, 2, {}}; }
TargetStep playOn(const std::string& clip) { return {clip, Step::PlayOn, 0, {}}; }

// One slot of a self-checking board: a drop on the board's hit child fills `slot`.
DropRule slotRule(const char* view, int item, const std::string& flag, const std::string& board,
                  const std::string& slot) {
    const std::string hit = board + (board == "smc" ? ".shit" : ".bhit");
    return rule(view, item, flag, board, {at1(board)}, hit, {play2(board + "." + slot)});
}

}  // namespace

std::vector<DropRule> drops() {
    std::vector<DropRule> d;
    for (int k = 1; k <= 4; ++k)
        d.push_back(
            slotRule("zoom7", 1 + k, "button_hitted" + std::to_string(k), "dmc", "b" + std::to_string(k)));
    d.push_back(rule("zoom8", 8, "roomkey_hitted", "dmc", {at1("dmc")}, "dmc.khit", {play2("dmc")}));
    d.push_back(rule("zoom15", 12, "sheet_hitted", "bmc", {at1("bmc")}, "bmc.shit",
                     {{"bmc", Step::ShowFrame, 2, {}}}));
    const int objects[] = {10, 11, 13, 14, 15};
    for (int k = 1; k <= 5; ++k)
        d.push_back(slotRule("zoom19", objects[k - 1], "object_hitted" + std::to_string(k), "bmc",
                             "b" + std::to_string(k)));
    d.push_back(rule("zoom20", 16, "key_hitted1", "kmc", {at1("kmc")}, "kmc.khit", {play2("kmc")}));
    for (int k = 1; k <= 3; ++k)
        d.push_back(
            slotRule("zoom24", 16 + k, "symbol_hitted" + std::to_string(k), "smc", "s" + std::to_string(k)));
    // The torch is lent: its slot is hidden but stays filled; the drawer gives it back.
    DropRule torch =
        rule("zoom26", 21, "torch_hitted", "dmc", {{"dmc", 0, "a2"}}, "dmc.thit", {playOn("dmc")});
    torch.flagsFalse.clear();
    torch.slot = SlotUse::Keep;
    d.push_back(torch);
    d.push_back(rule("iner6", 20, "syringe_hitted", "mmc", {at1("mmc")}, "mmc.shit", {play2("mmc")}));
    d.push_back(rule("zoom29", 24, "readysyringe_hitted", "gmc", {at1("gmc"), {"gmc.gmc1", 0, "a3"}},
                     "gmc.gmc1.shit", {playOn("gmc.gmc1")}));
    d.push_back(rule("zoom29", 23, "cotton_hitted", "gmc", {at1("gmc"), {"gmc.gmc1", 0, "a2"}},
                     "gmc.gmc1.shit", {playOn("gmc.gmc1")}));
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
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 16: " + e);
    };
    return s;
}

}  // namespace game16
