// Game 18's layout, within the play regions of framework/screen.hpp.
#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game18/game18.hpp"
#include "games/game18/lights.hpp"
#include "platform/runtime.hpp"

namespace game18 {

using framework::AddressedPath;
using framework::LayoutClip;
using framework::patterns::Layout;
using namespace framework::screen;
using platform::Kind;
using platform::Rect;
using platform::Role;

namespace {

constexpr int kDialFrames = 9;  // the largest answer frame of the four-dial locks
constexpr int kTileFrames = 6;  // the tiles' pictures stand on frames 2 to 6

// Parts of the clips: the hit part, the clickable part, the reward and the clue on the rest frame.
constexpr Rect kHit{20, 20, 200, 140};
constexpr Rect kClickPart{20, 20, 160, 100};
constexpr Rect kSecondClickPart{260, 20, 140, 100};  // beside the hit part of a staged target
constexpr Rect kReward{260, 180, 80, 70};
constexpr Rect kClueOnClip{20, 180, 220, 30};
// An item lying in a close-up: left, middle or right of its middle.
constexpr Rect kItemLeft{200, 200, 70, 60};
constexpr Rect kItemMid{300, 200, 70, 60};
constexpr Rect kItemRight{400, 200, 70, 60};
// The children of the puzzles and collections, side by side.
constexpr Grid kDials{{20, 20, 60, 60}, 70, 0, 4};
constexpr Grid kSwitches{{20, 20, 90, 60}, 100, 70, 4};  // two rows of four, wide enough to read
constexpr Grid kBulbs{{20, 20, 60, 60}, 80, 80, 4};
constexpr Grid kTiles{{20, 40, 70, 70}, 80, 0, 5};
// The gaps between slots are wider than an inventory slot, so a dropped item overlaps one slot.
constexpr Grid kSlots{{20, 20, 50, 80}, 115, 0, 4};
// The cards in their window, side by side; a card's parts lie one above the other inside it.
constexpr Grid kCards{{40, 100, 150, 260}, 160, 0, 4};
constexpr Rect kCardClickPart{15, 20, 120, 100};
constexpr Rect kCardReward{35, 150, 80, 70};
constexpr int kCardCount = 4;
std::string cardSymbol(int k) { return "g18.card" + std::to_string(k); }
bool isCard(const std::string& symbol) {
    for (int k = 1; k <= kCardCount; ++k)
        if (symbol == cardSymbol(k)) return true;
    return false;
}
// The props in the third room, under its full grid.
constexpr Grid kPropRow{{70, 392, 100, 36}, 114, 0, 2};

Layout withHit(const std::string& symbol, int frames) {
    Layout s{symbol, frames};
    s.place("f", "g18.hit", kHit);
    return s;
}

// The rest frame offers an item on `oc`.
Layout withReward(Layout s, const Rect& at = kReward) {
    s.place("oc", "g18.item", at, s.frames);
    return s;
}

// The rest frame offers the gift's item or shows its clue.
Layout withGift(Layout s, const Gift& g, const Rect& reward = kReward) {
    if (g.item) s = withReward(s, reward);
    if (*g.clue) s.place("clue", clueSymbol(g.clue), kClueOnClip, s.frames);
    return s;
}

Layout dial(const Dial& d) {
    const bool switches = d.answer.size() > 4;
    Layout s{"g18.dial" + std::to_string(d.number), d.openFrame};
    for (size_t k = 1; k <= d.answer.size(); ++k)
        s.place("N" + std::to_string(k), switches ? "g18.switch" : "g18.dialFace",
                (switches ? kSwitches : kDials).cell(static_cast<int>(k - 1)), 1, 1);
    return withGift(s, d.gift);
}

std::vector<Layout> buildLayouts() {
    std::vector<Layout> all;
    for (int id : pickupItems()) {
        Layout p{"g18.pickup" + std::to_string(id), 1};
        p.place("oc", "g18.item", {0, 0, kItemMid.w, kItemMid.h});
        all.push_back(p);
    }
    for (int id : propItems()) all.push_back(Layout{"g18.prop" + std::to_string(id), 1});

    for (const Reveal& v : reveals()) all.push_back(withGift(withHit(v.symbol, v.lastFrame), v.gift));
    Layout holder{"g18.cupboardHolder", 1};
    holder.place("K", "g18.cupboard", {0, 0, kScene.w, kScene.h});
    all.push_back(holder);

    // Staged targets.
    Layout glass = withGift(withHit("g18.glass", kGlassFrames), {.clue = kGlassClue});
    glass.label(2, "a").label(3, "a1");
    glass.place("mc", "g18.mc", kSecondClickPart, 2, 2);
    all.push_back(glass);
    Layout darts = withHit("g18.darts", kDartsFrames);
    darts.label(17, "a").label(18, "a1").label(29, "b").label(30, "b1").label(kDartsFrames, "d");
    all.push_back(withReward(darts));
    Layout gun = withHit("g18.gun", kGunFrames);
    gun.label(11, "a").label(12, "a1").label(18, "b").label(19, "b1").label(26, "c").label(27, "c1");
    gun.label(kGunFrames, "d");
    all.push_back(withReward(gun));
    Layout finale = withHit("g18.finale", kFinaleFrames);
    finale.label(9, "a").label(10, "a1").label(114, "b").label(115, "b1");
    finale.place("mc", "g18.mc", kSecondClickPart, 1, 1);
    all.push_back(finale);

    // Collections and their slots.
    for (const Board& b : boards()) {
        Layout s{b.symbol, b.openFrame};
        for (size_t k = 1; k <= b.slotFrames.size(); ++k) {
            const std::string slot = std::string(b.symbol) + "Slot" + std::to_string(k);
            s.place("i" + std::to_string(k), slot, kSlots.cell(static_cast<int>(k - 1)));
            all.push_back(Layout{slot, b.slotFrames[k - 1]});
        }
        all.push_back(withGift(s, b.gift));
    }

    for (const Click& c : clicks()) {
        Layout s{c.symbol, c.lastFrame};
        const bool card = isCard(c.symbol);
        const Rect part = card ? kCardClickPart : kClickPart;
        s.place("mc", "g18.mc", part, 1, 1);
        if (*c.leadsTo) s.place(c.leadsTo, "g18.hotspot", part, c.lastFrame);
        all.push_back(withGift(s, c.gift, card ? kCardReward : kReward));
    }

    // Locks and puzzles.
    for (const Dial& d : dials()) all.push_back(dial(d));
    Layout lights{"g18.lights", LightsPuzzleMc::kOpenFrame};
    for (int k = 0; k < LightsPuzzleMc::kBulbs; ++k)
        lights.place("N" + std::to_string(k + 1), "g18.bulb", kBulbs.cell(k), 1, 1);
    all.push_back(withReward(lights));
    Layout rotation{"g18.rotation", kRotationFrames};
    for (size_t k = 1; k <= rotationStart().size(); ++k)
        rotation.place("N" + std::to_string(k), "g18.tile" + std::to_string(k),
                       kTiles.cell(static_cast<int>(k - 1)), 1, 1);
    all.push_back(withReward(rotation));
    for (size_t v = 1; v <= rotationSteps().size(); ++v)
        all.push_back(Layout{"g18.step" + std::to_string(v), rotationSteps()[v - 1].restFrame});
    return all;
}

}  // namespace

std::string clueSymbol(const std::string& clueFlag) { return "g18.clue." + clueFlag; }

const framework::LayoutBook clipLayout(buildLayouts, "game 18", "g18.missing");

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g18");
    defineAs(lib, "g18.mc", Kind::PuzzleButton);
    defineAs(lib, "g18.dialFace", Kind::Dial, kDialFrames);
    platform::Symbol& sw = lib.define("g18.switch", static_cast<int>(switchPositions().size()) - 1);
    sw.role = Role::Button;
    sw.states = {switchPositions().begin() + 1, switchPositions().end()};
    defineAs(lib, "g18.bulb", Kind::Dial, LightsPuzzleMc::kStates);
    defineAs(lib, "g18.picture", Kind::Decor);
    // Tiles show their pictures and hold their step animation `m`, in a strip under the tile.
    const int stepOf[] = {1, 2, 3, 4, 6};
    for (size_t k = 1; k <= rotationStart().size(); ++k) {
        platform::Symbol& t = lib.define("g18.tile" + std::to_string(k), kTileFrames);
        t.role = Role::Button;
        t.place("m", "g18.step" + std::to_string(stepOf[k - 1]), {0, kTiles.first.h + 4, kTiles.first.w, 20},
                1, kTileFrames);
    }
    // The clue pictures; their texts come from the puzzles' answers (presentation.cpp).
    for (const Dial& d : dials()) framework::defineText(lib, clueSymbol(d.clue), "");
    for (const char* flag : {"murlo_saw1", "bulbb_saw1"}) framework::defineText(lib, clueSymbol(flag), "");
}

std::vector<LayoutClip> viewLayout() {
    std::vector<LayoutClip> v;
    Placer place(v, "g18.hotspot", "g18.hotspot");

    // Rooms: close-up hotspots in a grid, the other rooms at the edges. The first room leads to
    // the third at its left and the fourth at its right; the second opens through the passage.
    place.grid("main1", {"zoom1", "zoom2", "zoom13", "zoom20", "zoom29", "zoom30"}, kRoomGrid);
    place.link("main3", kLinkLeft, "main1").link("main4", kLinkRight, "main1");
    // The passage spans the last two cells of the second row.
    place.at("passage", "g18.passage", {kRoomGrid.cell(6).x, kRoomGrid.cell(6).y, 252, 110}, {"main1"});
    place.at("prop4", "g18.prop4", kRoomGrid.cell(8), {"main1"});
    place.at("prop33", "g18.prop33", kRoomGrid.cell(9), {"main1"});
    place.grid("main2",
               {"zoom3", "zoom5", "zoom7", "zoom10", "zoom12", "zoom17", "zoom18", "zoom19", "zoom21",
                "zoom22", "zoom27", "zoom31"},
               kWideRoomGrid);
    place.link("main1", kLinkLeft, "main2");
    place.at("prop19", "g18.prop19", kWideRoomGrid.cell(13), {"main2"});
    place.grid("main3",
               {"zoom4", "zoom6", "zoom8", "zoom9", "zoom11", "zoom14", "zoom15", "zoom16", "zoom23",
                "zoom24", "zoom25", "zoom26", "zoom28", "zoom32", "zoom33"},
               kWideRoomGrid);
    place.link("main1", kLinkRight, "main3");
    place.at("prop13", "g18.prop13", kPropRow.cell(0), {"main3"});
    place.at("prop3", "g18.prop3", kPropRow.cell(1), {"main3"});
    place.link("main1", kLinkLeft, "main4");
    place.at("bottle", "g18.pickup18", kItemLeft, {"main4"});
    place.at("cigar", "g18.pickup33", kItemRight, {"main4"});

    // Close-ups of the first room.
    place.at("hat", "g18.hat", kStage, {"zoom1"});
    place.at("KAnim", "g18.knifeDrawer", kScene, {"zoom2"});
    place.at("clueBox", "g18.clueBox", kStage, {"zoom13"});
    place.at("tilesClue", clueSymbol("murlo_saw1"), kClueLine, {"zoom20"});
    place.at("lightsClue", clueSymbol("bulbb_saw1"), kClueLine, {"zoom29"});
    place.at("feather4", "g18.pickup4", kItemMid, {"zoom30"});

    // Close-ups of the second room.
    place.at("KAnim", "g18.cupboardHolder", kScene, {"zoom3"});
    place.at("key", "g18.pickup6", kItemMid, {"zoom5"});
    place.at("letterBox", "g18.letterBox", kStage, {"zoom7"});
    place.at("featherBox", "g18.featherBox", kStage, {"zoom10"});
    place.at("glass", "g18.pickup19", kItemLeft, {"zoom17"});
    place.at("paper", "g18.pickup17", kItemRight, {"zoom17"});
    place.at("diamondBox", "g18.diamondBox", kStage, {"zoom22"});
    place.at("GAnim", "g18.finale", kScene, {"zoom27"});
    place.at("drawerCopy", "g18.drawerCopy", kStage, {"zoom31"});

    // Close-ups of the third room.
    place.at("HAnim", "g18.handleTarget", kScene, {"zoom4"});
    place.at("bullet1", "g18.pickup8", kItemMid, {"zoom6"});
    place.at("AAnim", "g18.darts", kScene, {"zoom8"});
    place.at("RAnim", "g18.deer", kScene, {"zoom9"});
    place.at("dart1", "g18.pickup12", kItemLeft, {"zoom11"});
    place.at("dart2", "g18.pickup13", kItemRight, {"zoom11"});
    place.at("lights", "g18.lights", kScene, {"zoom15"});
    place.at("drawer", "g18.drawer", kStage, {"zoom23"});
    place.at("cardsBox", "g18.cardsBox", kStage, {"zoom25"});
    place.at("rope", "g18.pickup27", kItemLeft, {"zoom28"});
    place.at("bullet3", "g18.pickup10", kItemRight, {"zoom28"});
    place.at("feather3", "g18.pickup3", kItemMid, {"zoom32"});
    place.at("rotation", "g18.rotation", kScene, {"zoom33"});
    for (const Board& b : boards()) place.at(b.instance, b.symbol, kScene, {b.view});
    for (const Dial& d : dials())
        place.at("dial" + std::to_string(d.number), "g18.dial" + std::to_string(d.number), kScene, {d.view});

    // Inner windows.
    place.at("LAnim", "g18.cigar", kScene, {"iner1"});
    place.at("CAnim", "g18.glass", kScene, {"iner2"});
    place.at("paperClue", clueSymbol("Clue_saw4"), kClueBox, {"iner3"});
    place.at("envelope", "g18.picture", {200, 150, 200, 120}, {"iner4"});
    for (int k = 1; k <= kCardCount; ++k)
        place.at("card" + std::to_string(k), cardSymbol(k), kCards.cell(k - 1), {"iner5"});
    place.at("BAnim", "g18.gun", kScene, {"iner6"});
    place.at("RAnim", "g18.anchor", kScene, {"iner7"});
    return v;
}

std::vector<AddressedPath> addressedPaths() {
    return {
        {"zoom33", "rotation.N1.m"}, {"zoom33", "rotation.N2.m"}, {"zoom33", "rotation.N3.m"},
        {"zoom33", "rotation.N4.m"}, {"zoom33", "rotation.N5.m"}, {"zoom15", "lights.oc"},
    };
}

}  // namespace game18
