// Game 18's layout. The drawing area is 800 x 480; the inventory column takes x >= 700, the play
// furniture the band above y = 40 and the back button and caption the band below y = 436, so
// every view's clips lie in x 20..690, y 50..430 (inner windows keep clear of "closeBtn" at
// the top right). Rooms hold their hotspots in a grid and their pictures in a strip below it.
#include <map>

#include "games/game18/game18.hpp"
#include "platform/runtime.hpp"

namespace game18 {

using framework::AddressedPath;
using framework::LayoutClip;
using framework::patterns::Layout;
using platform::Rect;
using platform::Role;

namespace {

constexpr int kDialFrames = 9;  // the largest answer frame of the four-dial locks
constexpr int kTiles = 5;

// The clue texts, as the pictures show them.
const std::map<std::string, std::string> kClues = {
    {"g18.clue.darts", "1 2 3 4"},
    {"g18.clue.envelope", "2 3 1 4"},
    {"g18.clue.cigar", "7 4 6 9"},
    {"g18.clue.glass", "2 1 4 3"},
    {"g18.clue.switches", "up up up up down down down down"},
    {"g18.clue.lights", "all dark"},
    {"g18.clue.tiles", "1 2 3 4 5"},
};

// Hit part `f` on every frame, clear of the click part and the reward.
Layout withHit(const std::string& symbol, int frames) {
    Layout s{symbol, frames};
    s.place("f", "g18.hit", {20, 20, 200, 140});
    return s;
}

Layout withReward(Layout s) {
    s.place("oc", "g18.item", {260, 180, 80, 70}, s.frames);
    return s;
}

Layout withClue(Layout s, const char* clue) {
    s.place("clue", clue, {20, 180, 220, 30}, s.frames);
    return s;
}

Layout clickClip(const char* symbol, int frames) {
    Layout s{symbol, frames};
    s.place("mc", "g18.mc", {20, 20, 160, 100}, 1, 1);
    return s;
}

Layout dial(const Dial& d) {
    const bool switches = d.answer.size() > 4;
    Layout s{"g18.dial" + std::to_string(d.number), d.openFrame};
    for (size_t k = 1; k <= d.answer.size(); ++k)
        s.place("N" + std::to_string(k), switches ? "g18.switch" : "g18.dialFace",
                {20.0 + (k - 1) * (switches ? 48 : 70), 20, switches ? 40.0 : 60.0, 60}, 1, 1);
    return d.reward ? withReward(s) : s;
}

// The gaps between slots are wider than an inventory slot, so a dropped item overlaps one slot.
Layout board(const char* symbol, int frames, int slots) {
    Layout s{symbol, frames};
    for (int k = 1; k <= slots; ++k)
        s.place("i" + std::to_string(k), std::string(symbol) + "Slot" + std::to_string(k),
                {20.0 + (k - 1) * 115, 20, 50, 80});
    return withReward(s);
}

std::map<std::string, Layout> buildLayouts() {
    std::vector<Layout> all;
    for (int id : {3, 4, 6, 8, 10, 12, 13, 17, 18, 19, 27, 33}) {
        Layout p{"g18.pickup" + std::to_string(id), 1};
        p.place("oc", "g18.item", {0, 0, 70, 60});
        all.push_back(p);
    }
    for (int id : {33, 13, 3, 4, 19}) all.push_back(Layout{"g18.prop" + std::to_string(id), 1});

    // Single drop animations.
    all.push_back(withHit("g18.knifeDrawer", 54));
    all.push_back(withHit("g18.handleTarget", 38));
    all.push_back(withReward(withHit("g18.cupboard", 43)));
    Layout holder{"g18.cupboardHolder", 1};
    holder.place("K", "g18.cupboard", {0, 0, 420, 280});
    all.push_back(holder);
    all.push_back(withReward(withHit("g18.deer", 45)));
    all.push_back(withClue(withHit("g18.cigar", 26), "g18.clue.cigar"));
    all.push_back(withReward(withHit("g18.anchor", 34)));

    // Staged targets.
    Layout glass = withClue(withHit("g18.glass", 91), "g18.clue.glass");
    glass.label(2, "a").label(3, "a1");
    glass.place("mc", "g18.mc", {260, 20, 140, 100}, 2, 2);
    all.push_back(glass);
    Layout darts = withReward(withHit("g18.darts", 52));
    darts.label(17, "a").label(18, "a1").label(29, "b").label(30, "b1").label(52, "d");
    all.push_back(darts);
    Layout gun = withReward(withHit("g18.gun", 45));
    gun.label(11, "a").label(12, "a1").label(18, "b").label(19, "b1").label(26, "c").label(27, "c1").label(
        45, "d");
    all.push_back(gun);
    Layout finale = withHit("g18.finale", 255);
    finale.label(9, "a").label(10, "a1").label(114, "b").label(115, "b1");
    finale.place("mc", "g18.mc", {260, 20, 140, 100}, 1, 1);
    all.push_back(finale);

    // Collections and their slots.
    all.push_back(board("g18.feathers", 12, 4));
    all.push_back(board("g18.diamonds", 13, 3));
    all.push_back(board("g18.cards", 21, 4));
    const std::pair<const char*, std::vector<int>> slotFrames[] = {
        {"g18.feathers", {16, 16, 18, 18}}, {"g18.diamonds", {16, 17, 16}}, {"g18.cards", {15, 19, 15, 17}}};
    for (const auto& [b, frames] : slotFrames)
        for (size_t k = 1; k <= frames.size(); ++k)
            all.push_back(Layout{std::string(b) + "Slot" + std::to_string(k), frames[k - 1]});

    // Click clips.
    all.push_back(withClue(clickClip("g18.letterBox", 27), "g18.clue.envelope"));
    all.push_back(withReward(clickClip("g18.hat", 23)));
    all.push_back(withReward(clickClip("g18.featherBox", 52)));
    all.push_back(withReward(clickClip("g18.diamondBox", 12)));
    all.push_back(withReward(clickClip("g18.cardsBox", 31)));
    all.push_back(withClue(clickClip("g18.clueBox", 22), "g18.clue.darts"));
    all.push_back(withReward(clickClip("g18.drawer", 19)));
    all.push_back(clickClip("g18.drawerCopy", 10));
    for (int k = 1; k <= 4; ++k)
        all.push_back(withReward(clickClip(("g18.card" + std::to_string(k)).c_str(), 2)));
    Layout passage = clickClip("g18.passage", 2);
    passage.place("main2", "g18.hotspot", {20, 20, 160, 100}, 2);
    all.push_back(passage);

    // Locks and puzzles.
    for (const Dial& d : dials()) all.push_back(dial(d));
    Layout lights{"g18.lights", 12};
    for (int k = 0; k < 8; ++k)
        lights.place("N" + std::to_string(k + 1), "g18.bulb",
                     {20.0 + (k % 4) * 80, 20.0 + (k / 4) * 80, 60, 60}, 1, 1);
    all.push_back(withReward(lights));
    Layout rotation{"g18.rotation", 10};
    for (int k = 1; k <= kTiles; ++k)
        rotation.place("N" + std::to_string(k), "g18.tile" + std::to_string(k),
                       {20.0 + (k - 1) * 80, 40, 70, 70}, 1, 1);
    all.push_back(withReward(rotation));
    const int stepRest[] = {18, 18, 19, 21, 21, 22};
    for (int v = 1; v <= 6; ++v) all.push_back(Layout{"g18.step" + std::to_string(v), stepRest[v - 1]});

    std::map<std::string, Layout> byName;
    for (auto& l : all) byName.emplace(l.symbol, std::move(l));
    return byName;
}

const std::map<std::string, Layout>& layouts() {
    static const std::map<std::string, Layout> byName = buildLayouts();
    return byName;
}

// Cell c (0..5), row r (0..2) of a room's hotspot grid.
Rect cell(int c, int r) { return {30.0 + c * 110, 55.0 + r * 95, 100, 80}; }
// Place p (0..5) of a room's strip below the grid.
Rect strip(int p) { return {30.0 + p * 110, 350, 100, 70}; }

}  // namespace

const Layout& clipLayout(const std::string& symbol) {
    static const Layout none{"g18.missing", 1};
    auto it = layouts().find(symbol);
    if (it != layouts().end()) return it->second;
    platform::trace("game 18: no layout for \"" + symbol + "\"");
    return none;
}

void definePlainSymbols(platform::SymbolLibrary& lib) {
    lib.define("g18.hotspot").role = Role::Hotspot;
    lib.define("g18.hit").role = Role::Scene;
    lib.define("g18.item").role = Role::Item;
    lib.define("g18.mc").role = Role::Button;
    lib.define("g18.dialFace", kDialFrames).role = Role::Button;
    lib.define("g18.switch", 2).role = Role::Button;
    lib.define("g18.bulb", 4).role = Role::Button;
    lib.define("g18.picture").role = Role::Scene;
    // Tiles show their pictures on frames 2 to 6 and hold their step animation `m`.
    const int stepOf[kTiles] = {1, 2, 3, 4, 6};
    for (int k = 1; k <= kTiles; ++k) {
        platform::Symbol& t = lib.define("g18.tile" + std::to_string(k), 6);
        t.role = Role::Button;
        t.place("m", "g18.step" + std::to_string(stepOf[k - 1]), {0, 0, 10, 10}, 1, 6);
    }
    for (const auto& [name, text] : kClues) {
        platform::Symbol& s = lib.define(name);
        s.role = Role::Text;
        s.isText = true;
        s.text = text;
    }
}

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> v;
    auto put = [&](const std::string& name, const std::string& symbol, Rect r, const std::string& view) {
        v.push_back({name, symbol, r, {view}});
    };
    auto grid = [&](const std::string& room, const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i)
            put(names[i], "g18.hotspot", cell(static_cast<int>(i % 6), static_cast<int>(i / 6)), room);
    };

    // Rooms.
    grid("main1", {"zoom1", "zoom2", "zoom13", "zoom20", "zoom29", "zoom30", "main3", "main4"});
    put("passage", "g18.passage", {250, 245, 200, 120}, "main1");
    put("prop4", "g18.prop4", strip(4), "main1");
    put("prop33", "g18.prop33", strip(5), "main1");
    grid("main2", {"zoom3", "zoom5", "zoom7", "zoom10", "zoom12", "zoom17", "zoom18", "zoom19", "zoom21",
                   "zoom22", "zoom27", "zoom31", "main1"});
    put("prop19", "g18.prop19", strip(5), "main2");
    grid("main3", {"zoom4", "zoom6", "zoom8", "zoom9", "zoom11", "zoom14", "zoom15", "zoom16", "zoom23",
                   "zoom24", "zoom25", "zoom26", "zoom28", "zoom32", "zoom33", "main1"});
    put("prop13", "g18.prop13", strip(4), "main3");
    put("prop3", "g18.prop3", strip(5), "main3");
    grid("main4", {"main1"});
    put("bottle", "g18.pickup18", {200, 250, 70, 60}, "main4");
    put("cigar", "g18.pickup33", {400, 250, 70, 60}, "main4");

    const Rect scene{140, 80, 420, 280};
    const Rect box{250, 100, 420, 280};
    // Close-ups of the first room.
    put("hat", "g18.hat", box, "zoom1");
    put("KAnim", "g18.knifeDrawer", scene, "zoom2");
    put("clueBox", "g18.clueBox", box, "zoom13");
    put("tilesClue", "g18.clue.tiles", {250, 200, 200, 30}, "zoom20");
    put("lightsClue", "g18.clue.lights", {250, 200, 200, 30}, "zoom29");
    put("feather4", "g18.pickup4", {300, 200, 70, 60}, "zoom30");

    // Close-ups of the second room.
    put("KAnim", "g18.cupboardHolder", scene, "zoom3");
    put("key", "g18.pickup6", {300, 200, 70, 60}, "zoom5");
    put("letterBox", "g18.letterBox", box, "zoom7");
    put("featherBox", "g18.featherBox", box, "zoom10");
    put("pinkAnim", "g18.feathers", scene, "zoom12");
    put("glass", "g18.pickup19", {200, 200, 70, 60}, "zoom17");
    put("paper", "g18.pickup17", {400, 200, 70, 60}, "zoom17");
    put("pinkAnim1", "g18.diamonds", scene, "zoom21");
    put("diamondBox", "g18.diamondBox", box, "zoom22");
    put("GAnim", "g18.finale", scene, "zoom27");
    put("drawerCopy", "g18.drawerCopy", box, "zoom31");

    // Close-ups of the third room.
    put("HAnim", "g18.handleTarget", scene, "zoom4");
    put("bullet1", "g18.pickup8", {300, 200, 70, 60}, "zoom6");
    put("AAnim", "g18.darts", scene, "zoom8");
    put("RAnim", "g18.deer", scene, "zoom9");
    put("dart1", "g18.pickup12", {200, 200, 70, 60}, "zoom11");
    put("dart2", "g18.pickup13", {400, 200, 70, 60}, "zoom11");
    put("lights", "g18.lights", scene, "zoom15");
    put("drawer", "g18.drawer", box, "zoom23");
    put("pinkAnim2", "g18.cards", scene, "zoom24");
    put("cardsBox", "g18.cardsBox", box, "zoom25");
    put("rope", "g18.pickup27", {200, 200, 70, 60}, "zoom28");
    put("bullet3", "g18.pickup10", {400, 200, 70, 60}, "zoom28");
    put("feather3", "g18.pickup3", {300, 200, 70, 60}, "zoom32");
    put("rotation", "g18.rotation", scene, "zoom33");
    for (const Dial& d : dials())
        put("dial" + std::to_string(d.number), "g18.dial" + std::to_string(d.number), {140, 80, 420, 280},
            d.view);

    // Inner windows.
    put("LAnim", "g18.cigar", scene, "iner1");
    put("CAnim", "g18.glass", scene, "iner2");
    put("paperClue", "g18.clue.switches", {200, 200, 300, 30}, "iner3");
    put("envelope", "g18.picture", {200, 150, 200, 120}, "iner4");
    for (int k = 1; k <= 4; ++k)
        put("card" + std::to_string(k), "g18.card" + std::to_string(k), {40.0 + (k - 1) * 160, 100, 150, 260},
            "iner5");
    put("BAnim", "g18.gun", scene, "iner6");
    put("RAnim", "g18.anchor", scene, "iner7");
    return v;
}

std::vector<AddressedPath> addressedPaths() {
    std::vector<AddressedPath> a;
    for (const Dial& d : dials()) {
        const std::string name = "dial" + std::to_string(d.number);
        for (size_t k = 1; k <= d.answer.size(); ++k) a.push_back({d.view, name + ".N" + std::to_string(k)});
        if (d.reward) a.push_back({d.view, name + ".oc"});
    }
    for (int k = 1; k <= 8; ++k) a.push_back({"zoom15", "lights.N" + std::to_string(k)});
    for (int k = 1; k <= kTiles; ++k) {
        a.push_back({"zoom33", "rotation.N" + std::to_string(k)});
        a.push_back({"zoom33", "rotation.N" + std::to_string(k) + ".m"});
    }
    for (int k = 1; k <= 4; ++k) {
        a.push_back({"iner5", "card" + std::to_string(k) + ".mc"});
        a.push_back({"iner5", "card" + std::to_string(k) + ".oc"});
    }
    for (const auto& [view, path] : std::vector<std::pair<const char*, const char*>>{
             {"zoom15", "lights.oc"},     {"zoom33", "rotation.oc"},   {"main1", "passage.mc"},
             {"main1", "passage.main2"},  {"zoom1", "hat.mc"},         {"zoom1", "hat.oc"},
             {"zoom13", "clueBox.mc"},    {"zoom7", "letterBox.mc"},   {"zoom10", "featherBox.mc"},
             {"zoom10", "featherBox.oc"}, {"zoom22", "diamondBox.mc"}, {"zoom22", "diamondBox.oc"},
             {"zoom25", "cardsBox.mc"},   {"zoom25", "cardsBox.oc"},   {"zoom23", "drawer.mc"},
             {"zoom23", "drawer.oc"},     {"zoom31", "drawerCopy.mc"}, {"zoom3", "KAnim.K.oc"},
             {"zoom9", "RAnim.oc"},       {"iner7", "RAnim.oc"},       {"zoom8", "AAnim.oc"},
             {"iner6", "BAnim.oc"},       {"iner2", "CAnim.mc"},       {"zoom27", "GAnim.mc"},
             {"zoom12", "pinkAnim.oc"},   {"zoom21", "pinkAnim1.oc"},  {"zoom24", "pinkAnim2.oc"},
             {"main4", "bottle.oc"},      {"main4", "cigar.oc"},       {"zoom30", "feather4.oc"},
             {"zoom5", "key.oc"},         {"zoom17", "glass.oc"},      {"zoom17", "paper.oc"},
             {"zoom6", "bullet1.oc"},     {"zoom11", "dart1.oc"},      {"zoom11", "dart2.oc"},
             {"zoom28", "rope.oc"},       {"zoom28", "bullet3.oc"},    {"zoom32", "feather3.oc"}})
        a.push_back({view, path});
    return a;
}

}  // namespace game18
