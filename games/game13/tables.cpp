// Game 13's logic tables: flags, items, inner windows, removals, views, routes and drop rules.
#include "framework/vocab.hpp"
#include "games/game13/game13.hpp"

namespace game13 {

using namespace framework;

// The position in this list is the item id, so the order matters: the ten coins fill 1 to 10 and
// the names below continue from 11. key_taken1 is therefore item 11, piece_taken2 item 13,
// piece_taken1 item 16 and readygun_taken item 28. A name inserted in the middle shifts the ids
// after it away from items(), windows() and removals().
const std::vector<std::string>& takenFlags() {
    static const std::vector<std::string> taken = [] {
        std::vector<std::string> t = {""};
        appendNumbered(t, "coin_taken", 1, 10);
        for (const char* n :
             {"key_taken1", "cluepaper_taken", "piece_taken2", "piece_taken3", "piece_taken4", "piece_taken1",
              "battery_taken", "color_taken", "brace_taken", "dice_taken", "box_taken", "chain_taken",
              "board_taken", "colorclue_taken", "frame_taken", "needle_taken", "gun_taken", "readygun_taken"})
            t.push_back(n);
        return t;
    }();
    return taken;
}

std::vector<std::string> flags() {
    // Skips the empty entry 0, which exists for indexing and is no flag. Both iterators come from
    // the same vector because takenFlags() returns a reference to one static list.
    std::vector<std::string> f(takenFlags().begin() + 1, takenFlags().end());
    for (const char* n : {"wood_click",   "shell_click", "cap_click",    "key_hitted1",   "direct",
                          "door1_click",  "door2_click", "dr1_click",    "dr2_click",     "allpieces_hitted",
                          "allchain",     "clue1",       "clue2",        "clue8",         "battery_hitted",
                          "needle_click", "brace_click", "frame_hitted", "needle_hitted", "drum_click",
                          "anim_over1",   "gun_shot",    "boat_click",   "front_move",    "back_move"})
        f.push_back(n);
    // The ranges follow the play: ten coins, four buttons, four chain links and eleven locks.
    // Other tables build these names from prefix and number, so a changed range has to change
    // there too.
    appendNumbered(f, "coin_hitted", 1, 10);
    appendNumbered(f, "piece_hitted", 1, 4);
    appendNumbered(f, "chain", 1, 4);
    appendNumbered(f, "clue_seen", 4, 11);
    appendNumbered(f, "puzzlesolved", 1, 11);
    return f;
}

std::vector<ItemDef> items() {
    std::vector<ItemDef> it;
    for (int k = 1; k <= 10; ++k) it.push_back({k, "Coin"});
    const char* rest[] = {"Key",        "Clue Paper", "Button",   "Button", "Button", "Button",
                          "Battery",    "Clue Board", "Bracelet", "Dice",   "Box",    "Chain",
                          "Clue Frame", "Clue Paper", "Frame",    "Needle", "Gun",    "Gun"};
    // Ids 11 to 28 read rest[0] to rest[17], so the list needs a name for each of the eighteen
    // ids, in the order of takenFlags().
    for (int k = 11; k <= 28; ++k) it.push_back({k, rest[k - 11]});
    return it;
}

std::vector<InnerWindowDef> windows() {
    // Window numbers do not follow item ids: i18 opens iner8 and i21 opens iner9. The nine items
    // here are the same nine that removals() later takes away.
    return {{{"i12"}, "iner1"}, {{"i18"}, "iner8"}, {{"i19"}, "iner2"},
            {{"i20"}, "iner3"}, {{"i21"}, "iner9"}, {{"i22"}, "iner4"},
            {{"i23"}, "iner5"}, {{"i24"}, "iner6"}, {{"i27"}, "iner7"}};
}

// A window item leaves the column once the lock its clue opens is solved (the empty gun once the
// loaded one is taken).
std::vector<RemovalRule> removals() {
    return {{12, {{"puzzlesolved2"}}}, {18, {{"puzzlesolved4"}}},  {19, {{"puzzlesolved5"}}},
            {20, {{"puzzlesolved6"}}}, {21, {{"puzzlesolved7"}}},  {22, {{"puzzlesolved8"}}},
            {23, {{"puzzlesolved9"}}}, {24, {{"puzzlesolved10"}}}, {27, {{"readygun_taken"}}}};
}

std::vector<ViewDef> views() {
    // The last argument is the frame before the first view, as with the zooms below: main1 to
    // main6 lie on frames 22 to 27.
    std::vector<ViewDef> v = numberedViews("main", 6, 21);
    // The flag "direct" remembers which shore was visited last: main1 clears it, main3 sets it,
    // and main4 reads it to place the boat.
    viewRow(v, "main1").hook = [](GameMc& g) { g.setFlag("direct", false); };
    viewRow(v, "main3").hook = [](GameMc& g) {
        g.setFlag("direct");
        checkfun(g);
        // The handler runs long after this loop has ended, so it copies fn and keeps only a
        // reference to g, which has to outlive the button. These arrows act on Press, those of
        // main4 on Click.
        for (auto [name, fn] : {std::pair{"lbut1", &leftfun1}, std::pair{"rbut1", &rightfun1}})
            if (platform::Clip* b = g.child(name)) {
                b->buttonMode = true;
                b->on(platform::EventType::Press, "row", [&g, fn](platform::Event&) { fn(g); });
            }
    };
    // The boat starts at the side the player comes from: frame 5 when main3 has set "direct",
    // frame 2 after main1 has cleared it.
    viewRow(v, "main4").hook = [](GameMc& g) {
        if (platform::Clip* boat = g.child("boat")) boat->gotoAndStop(g.flag("direct") ? 5 : 2);
        for (auto [name, fn] : {std::pair{"lbut", &leftfun}, std::pair{"rbut", &rightfun}})
            if (platform::Clip* b = g.child(name)) {
                b->buttonMode = true;
                b->on(platform::EventType::Click, "row", [&g, fn](platform::Event&) { fn(g); });
            }
    };
    // Zoom K lies on frame 34 + K; its back target is the view that holds its hotspot.
    const std::vector<std::string> back = {
        "main1", "main1", "main1", "main1", "main1", "main1", "main2", "main2", "main2", "main2",  // 1-10
        "main1", "main1", "main3", "main3", "main5", "main5", "main5", "main5", "main5", "main5",  // 11-20
        "main5", "main5", "main5", "main5", "main5", "main6", "main5", "main6", "main5", "main6",  // 21-30
        "main6", "main5", "main6", "main5", "main6", "main6", "main2", "main2", "main2", "main2",  // 31-40
    };
    append(v, numberedViews("zoom", 40, 34, Records::Default, back));
    // Looks the row up afresh at each call. No reference into v is kept, since the later append
    // may move its rows.
    auto zoom = [&](int k) -> ViewDef& { return viewRow(v, "zoom" + std::to_string(k)); };
    // For these seven coins the zoom number equals the item id, so zoom7 offers item 7 with
    // coin_taken7. Coins 1, 5 and 9 get no pickup here; their close-ups hold the wood, shell and
    // cap clips.
    for (int k : {2, 3, 4, 6, 7, 8, 10}) zoom(k).pickups = {{k, takenFlags()[k]}};
    // The buttons' ids and flag numbers differ: item 13 is piece_taken2 and item 15 is
    // piece_taken4, as in takenFlags().
    zoom(16).pickups = {{13, "piece_taken2"}};
    zoom(18).pickups = {{15, "piece_taken4"}};
    append(v, numberedViews("iner", 9, 83, Records::No));
    return withClueFlags(v, {{"zoom22", "clue2"},
                             {"zoom30", "clue8"},
                             {"iner1", "clue1"},
                             {"iner4", "clue_seen8"},
                             {"iner5", "clue_seen9"},
                             {"iner6", "clue_seen10"},
                             {"iner8", "clue_seen4"}});
}

std::vector<DropRule> drops() {
    std::vector<DropRule> d;
    // Counters: each drop fills the lowest unfilled number, whichever coin or button it is.
    for (int k = 1; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        DropRule r = useUp("zoom11", "i1", "manMc", "coin_hitted" + n)
                         .anyOf(framework::itemTags(1, 10))
                         .whileOn(0)
                         .hitOn("manMc.chit");
        // Requires every lower count first. The third rule, for example, waits for coin_hitted1
        // and coin_hitted2, whichever coin is dropped, and then shows label a3.
        for (int j = 1; j < k; ++j) r.flagsTrue.push_back("coin_hitted" + std::to_string(j));
        r.steps = {showLabel("manMc", "a" + n)};
        d.push_back(r);
    }
    d.push_back(useUp("zoom12", "i11", "wmc", "key_hitted1").hitOn("wmc.khit"));
    d.push_back(useUp("zoom24", "i17", "bmc", "battery_hitted").hitOn("bmc.bhit"));
    d.push_back(useUp("zoom34", "i25", "fmc", "frame_hitted").hitOn("fmc.fhit"));
    d.push_back(useUp("iner7", "i26", "gmc", "needle_hitted").hitOn("gmc.nhit"));
    // The loaded gun hits the fish once it swims by.
    d.push_back(useUp("main3", "i28", "fish.fish1", "gun_shot")
                    .whileOn(0)
                    .whileOn("fish", 2)
                    .hitOn("fish.fish1.ghit"));
    // Counts like the coins: the step depends on how many buttons are in, not on which one is
    // dropped. Item 15 dropped first still plays p1 and fills piece_hitted1.
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        DropRule r = useUp("zoom20", "i13", "cmc", "piece_hitted" + n)
                         .anyOf(framework::itemTags(13, 16))
                         .hitOn("cmc.chit");
        for (int j = 1; j < k; ++j) r.flagsTrue.push_back("piece_hitted" + std::to_string(j));
        r.steps = {playFrom("cmc.p" + n)};
        d.push_back(r);
    }
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = 13;
    s.family = Family::CPrime;
    s.storeName = "silent";
    s.shell = {1, 11, 21, 94};
    s.flags = flags();
    s.members = {{"framelab", std::string("a1"), "framelab", true, true}};
    s.items = items();
    s.windows = windows();
    // Start and close get the same rules, so an item whose lock is solved is treated alike in
    // both.
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    // The mooring close-ups open only while the shore boat lies at their position.
    s.zoomGuard = [](GameMc& g, const std::string& name) {
        // A mooring's number is also the frame of boat1.bmc that shows it, so zoom13 needs frame 4
        // and zoom14 frame 7. Zero marks the other zooms, which pass without a look at the boat.
        // If the position clip is not found, both moorings stay shut.
        int at = name == "zoom13" ? 4 : name == "zoom14" ? 7 : 0;
        if (!at) return true;
        platform::Clip* pos = g.find("boat1.bmc");
        return g.view() == "main3" && pos && pos->currentFrame() == at;
    };
    s.drops = drops();
    s.sounds = {"click", "itemcollect", "slide", "copen", "door_open"};
    s.layout = viewLayout();
    s.addressed = addressed();
    s.presentation = presentation();
    // A rejected row is only traced, and the game goes on with the rows that were accepted.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 13: " + e);
    };
    return s;
}

}  // namespace game13
