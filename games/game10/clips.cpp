// Game 10's scene clips: one pattern row per clip, registered with its layout, and the game's
// own fire place and overlay.
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game10/game10.hpp"

namespace game10 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::clue;
using framework::defineOwn;
using framework::frames;
using framework::pickup;
using framework::Stop;
using platform::Rect;
using platform::Role;

namespace {

// Children inside a scene clip (a 500 x 300 stage).
const Rect kHit{20, 20, 180, 120};    // the drop hit child
const Rect kHit2{20, 190, 180, 100};  // a second hit child, clear of the first by a slot's size
const Rect kItem{420, 110, 70, 70};   // an offered item
const Rect kMc{260, 20, 100, 80};     // a clicked child
const Rect kMc1{380, 20, 100, 80};    // a second clicked child
const Rect kPart{10, 26, 80, 50};     // the clickable part of a small pickup clip, below its caption
const Rect kHotspot{260, 110, 110, 70};
const Rect kClue{220, 130, 190, 30};  // a clue picture, clear of the children above
const Rect kDial{220, 200, 55, 70};   // the first of a lock's four dials
constexpr int kDialFrames = 9;
constexpr int kSmokeDials = 51;  // the smoke-bomb lock's dials, uncovered by the plate

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g10");
    defineAs(lib, "g10.button", platform::Kind::PuzzleButton);
    defineAs(lib, "g10.dial", platform::Kind::Dial, kDialFrames);
    defineAs(lib, "g10.pages", Role::Text, 3);
    // The clue pictures; their texts come from the puzzles' answers (presentation.cpp).
    for (const char* c : {kClueMain4, kClueZoom22, kClueZoom26, kClueSmoke})
        framework::defineText(lib, c, "");
}

// A clip of `frames` frames with the given children on every frame and an item on the last.
Layout clip(const std::string& symbol, int frames, std::vector<std::pair<const char*, Rect>> hits = {},
            const char* item = "") {
    Layout l{symbol, frames};
    for (const auto& [name, r] : hits) l.place(name, "g10.hit", r);
    if (*item) l.place(item, "g10.item", kItem, frames);
    return l;
}

// A display twin that stands in a room view's grid cell (100 x 76): its item fits the cell.
Layout twin(const std::string& symbol, int frames, const char* item = "") {
    Layout l{symbol, frames};
    if (*item) l.place(item, "g10.item", {10, 5, 80, 66}, frames);
    return l;
}

// ---------------------------------------------------------------- the game's own clips

// The fire place in the sticks' window: idle at frame 1, the rope burning at frame 2, the stick
// being lit at frame 3; "end" (frame 4) returns to idle after a second.
class FirePlaceMc : public PatternClip {
public:
    void frameScript(int frame) override {
        stop();
        if (frame == 1) {
            if (flag("rope_hit1") && !flag("rope_taken2")) gotoAndStop(2);
            if (discarded()) return;
            if (flag("stickcloth_hit1") && !flag("firetorch_taken1")) gotoAndStop(3);
        } else if (frame == frameOf(Target::label("end"))) {
            later(1000, [this] { gotoAndStop(1); });
        }
    }
};

}  // namespace

// The six dial puzzles; every one has four dials turned with "change" and opens 300 ms after the
// solve.
std::vector<DialPuzzle> dialPuzzles() {
    std::vector<DialPuzzle> out = {
        {"box",
         "Wooden_Box_01copy",
         "iner3",
         "Wooden_Box_01copy",
         13,
         "",
         {.answer = {1, 3, 2, 4},
          .needs = "Clue20_saw",
          .solvedFlag = "puzzlesolved1",
          .removes = {7},
          .timeline = frames().lockFrom(2),
          .reward = pickup(10, takenFlags()[10], "pt1")}},
        {"main4",
         "g10.main4Lock",
         "zoom16",
         "lock",
         9,
         "mc",
         {.answer = {2, 3, 1, 4},
          .needs = "Clue12_saw",
          .solvedFlag = "puzzlesolved2",
          .timeline = frames().lockFrom(2).sound(2, "slide")}},
        {"zoom22",
         "g10.zoom22Lock",
         "zoom21",
         "lock",
         1,
         "",
         {.answer = {4, 2, 3, 1},
          .needs = "Clue13_saw",
          .solvedFlag = "puzzlesolved3",
          .removes = {26},
          .solveView = "zoom22",
          .restoreTo = Target::view("zoom22")}},
        {"bottle",
         "g10.bottleLock",
         "zoom23",
         "lock",
         9,
         "",
         {.answer = {4, 6, 5, 7},
          .needs = "Clue14_saw",
          .solvedFlag = "puzzlesolved5",
          .removes = {19},
          .timeline = frames().lockFrom(2).sound(2, "slide"),
          .reward = pickup(20, takenFlags()[20], "pt1")}},
        {"zoom26",
         "g10.zoom26Lock",
         "zoom27",
         "lock",
         1,
         "",
         {.answer = {3, 2, 4, 5},
          .needs = "Clue15_saw",
          .solvedFlag = "puzzlesolved6",
          .solveView = "zoom26",
          .restoreTo = Target::view("zoom26")}},
        // The plate uncovers the dials ("a"); the solve plays the opening from "a1".
        {"smoke",
         "g10.smokeLock",
         "zoom29",
         "PAnim",
         83,
         "",
         {.answer = {1, 2, 3, 4},
          .needs = "Clue11_saw",
          .solvedFlag = "puzzlesolved11",
          .waitFrame = kSmokeDials,
          .waitIf = "i27_Hit",
          .opens = Goto::playFrom("a1"),
          .timeline = frames()
                          .lock(2, kSmokeDials - 1)
                          .lock(kSmokeDials + 1, 82)
                          .sound(2, "scratch")
                          .sound(kSmokeDials + 1, "slide"),
          .reward = pickup(28, takenFlags()[28])}},
    };
    for (auto& d : out) {
        d.row.dials = 4;
        d.row.clickSound = "change";
    }
    return out;
}

namespace {

// Pickups: a small clip whose child is clicked; item 11 has a second clip on item 12's flag,
// and while both lie in zoom17 either gives its own item.
struct PickDef {
    const char* symbol;
    int item;
    const char* part;
    const char* taken;    // empty: the item's own flag
    bool shared = false;  // the flag is another pickup's too
};
const PickDef kPicks[] = {
    {"g10.pick1", 1, "pt1", ""},         {"g10.pick2", 2, "pt1", ""},
    {"g10.pick5", 5, "pt1", ""},         {"g10.pick8", 8, "pt1", ""},
    {"g10.pick11", 11, "pt1", ""},       {"g10.pick11b", 11, "pt1", "stone3_taken1", true},
    {"g10.pick12", 12, "pt1", "", true}, {"g10.pick13", 13, "pt1", ""},
    {"g10.pick14", 14, "pt1", ""},       {"g10.pick15", 15, "pt1", ""},
    {"g10.pick16", 16, "pt1", ""},       {"g10.pick17", 17, "pt1", ""},
    {"g10.pick18", 18, "pt1", ""},       {"g10.pick21", 21, "pt1", ""},
    {"g10.pick27", 27, "oc", ""},        {"g10.pick30", 30, "oc", ""},
    {"g10.pick31", 31, "oc", ""},        {"g10.pick32", 32, "oc", ""},
    {"g10.pick33", 33, "oc", ""},
};

ClipRows<PickupRow> pickups() {
    ClipRows<PickupRow> out;
    for (const auto& p : kPicks) {
        Layout l{p.symbol, 1};
        l.place(p.part, "g10.item", kPart);
        out.push_back({.layout = l,
                       .row = {.pickup = {.part = p.part,
                                          .item = p.item,
                                          .taken = *p.taken ? p.taken : takenFlags()[p.item],
                                          .flagShared = p.shared}}});
    }
    return out;
}

ClipRows<ItemPropRow> itemProps() {
    ClipRows<ItemPropRow> out;
    for (int id : {1, 2, 5, 8, 12, 13, 14, 15, 16, 17, 18, 21, 27})
        out.push_back({.layout = {"g10.prop" + std::to_string(id), 1}, .row = {.hideIf = takenFlags()[id]}});
    // The burner's fire, until the coal is taken.
    out.push_back({.layout = {"g10.burnerFire", 1}, .row = {.hideIf = "black_taken1"}});
    return out;
}

// Reveal clips a drop plays to their reward, and their display twins.
struct RevealDef {
    const char* symbol;
    const char* trigger;
    int frames;
    int item;  // 0: a clue
    const char* clueFlag;
    std::map<int, std::string> sounds;
    bool twin;
    const char* picture = "";  // the clue picture of the rest frame
};

ClipRows<RevealRow> reveals() {
    const RevealDef defs[] = {
        {"g10.dor1", "stone1_hit1", 24, 3, "", {}, false},
        {"g10.dor2", "scorpion_hit1", 65, 4, "", {}, false},
        {"g10.dor2Twin", "scorpion_hit1", 107, 4, "", {}, true},
        {"g10.dor3", "cup1_hit1", 23, 6, "", {}, false},
        {"g10.dor3Twin", "cup1_hit1", 37, 6, "", {}, true},
        {"g10.dor5", "coconut_hit1", 44, 9, "", {}, false},
        {"g10.dor5Twin", "coconut_hit1", 60, 9, "", {}, true},
        {"g10.dor6", "paper1_hit1", 11, 0, "Clue12_saw", {}, false, kClueMain4},
        {"g10.dor11", "ironbox_hit2", 43, 26, "", {{12, "ironboxinwater"}}, false},
        {"g10.dor11Twin", "ironbox_hit2", 52, 26, "", {}, true},
    };
    ClipRows<RevealRow> out;
    for (const auto& s : defs) {
        const char* item = s.item ? "pt1" : "";
        Layout l = s.twin ? twin(s.symbol, s.frames, item) : clip(s.symbol, s.frames, {{"ss", kHit}}, item);
        if (*s.picture) l.place("clue", s.picture, kClue, s.frames);
        out.push_back(
            {.layout = l,
             .row = {.restoreIf = s.trigger,
                     .timeline = frames().lockFrom(2).sounds(s.sounds),
                     .reward = s.item ? pickup(s.item, takenFlags()[s.item], "pt1") : clue(s.clueFlag),
                     .twin = s.twin}});
    }
    // The open bottle lock as another view shows it: the bottles until they are taken.
    Layout bottleLock = clip("g10.bottleLockTwin", 9, {}, "pt1");
    out.push_back(
        {.layout = framework::placeRow(bottleLock, "N", "g10.dial", kDial, 60, 4),
         .row = {.restoreIf = "puzzlesolved5", .reward = pickup(20, takenFlags()[20], "pt1"), .twin = true}});
    return out;
}

// State clips: the bottles breaking on the stone, the ladder, the smoke bomb, their twins and the
// fire place's strike.
ClipRows<StateRow> states() {
    Layout bottles = clip("g10.bottleBreak", 19, {{"f", kHit}});
    for (int k = 1; k <= 4; ++k)
        bottles.place("b" + std::to_string(k), "g10.pick" + std::to_string(29 + k),
                      {200.0 + (k - 1) * 105, 200, 100, 80}, 19);
    Layout ladder = clip("g10.ladder", 15, {{"f", kHit}});
    ladder.place("bmain3", "g10.hotspot", kHotspot, 15);
    Layout smokeTwin{"g10.smokeTwin", 19};
    // Once the smoke has cleared, the way out takes the whole of the stone face's place.
    smokeTwin.place("f", "g10.hit", {0, 0, 100, 36}, 1, 18);
    smokeTwin.place("zoom32", "g10.hotspot", {0, 0, 86, 76}, 19);
    return {
        {.layout = bottles,
         .row = {.restoreIf = "i20_Hit", .timeline = frames().lockFrom(2).sound(15, "bottlebreak")}},
        {.layout = ladder, .row = {.restoreIf = "i29_Hit", .timeline = frames().lockFrom(2)}},
        {.layout = twin("g10.ladderTwin", 15),
         .row = {.restoreIf = "i29_Hit", .timeline = frames().lockFrom(2)}},
        {.layout = clip("g10.smokeBomb", 80, {{"f", kHit}}),
         .row = {.restoreIf = "i28_Hit", .timeline = frames().lockFrom(2).sound(15, "smokebomb")}},
        {.layout = smokeTwin, .row = {.restoreIf = "i28_Hit"}},
        {.layout = twin("g10.main4LockTwin", 9), .row = {.restoreIf = "puzzlesolved2"}},
        {.layout = clip("g10.strike", 49, {{"ss", kHit}}),
         .row = {.restoreIf = "stone3_hit1", .timeline = frames().lockFrom(2)}},
    };
}

// The bottle board: four slots, one per broken bottle; complete, it records its clue.
ClipRows<SlotRow> bottleSlots() {
    ClipRows<SlotRow> out;
    for (const auto& [k, length] : {std::pair{1, 46}, std::pair{2, 38}, std::pair{3, 47}, std::pair{4, 29}})
        out.push_back(
            {.layout = {"g10.bottleSlot" + std::to_string(k), length},
             .row = {.positionFlag = "dinkhit" + std::to_string(k), .timeline = frames().neverUnlocks()}});
    return out;
}

ClipRows<SlotBoardRow> boards() {
    Layout l = clip("g10.bottleBoard", 2, {{"f", kHit2}});
    for (int k = 1; k <= 4; ++k)
        l.place("i" + std::to_string(k), "g10.bottleSlot" + std::to_string(k),
                {20.0 + (k - 1) * 110, 20, 100, 100});
    l.place("clue", kClueZoom26, kClue, 2);
    return {{.layout = l,
             .row = {.slots = {"i1", "i2", "i3", "i4"},
                     .positionFlags = numberedFlags("dinkhit", 4),
                     .groupFlag = "dinksolved1",
                     .timeline = frames().neverUnlocks(),
                     .reward = clue("Clue15_saw")}}};
}

ClipRows<ClickClipRow> clicks() {
    // The mouth opens on one click and shows the way into zoom31.
    Layout mouth{"g10.mouth", 20};
    mouth.place("mc", "g10.button", {20, 20, 100, 80}, 1, 1);
    mouth.place("zoom31", "g10.hotspot", {20, 110, 110, 70}, 20);
    return {
        {.layout = mouth, .row = {.openedFlag = "mouth_opend", .timeline = frames().lockFrom(2)}},
        // The open main4 lock's link into "main4".
        {.layout = {"g10.main4Link", 1},
         .row = {.clickable = "self",
                 .openedFlag = "puzzlesolved2",
                 .opens = Goto::stopHere(),
                 .also = {Effect::view("main4")},
                 .restore = false}},
    };
}

// First-view clips: they play on their first showing; their twins show the end only. The two
// burns of the fire place give their item and send the fire place back to its end.
struct FirstDef {
    const char* symbol;
    const char* opened;
    int frames;
    Reward reward;
    bool twin;
    const char* picture = "";   // the clue picture of the rest frame
    const char* dropFlag = "";  // a burn: the drop that starts it
};

ClipRows<FirstViewRow> firstViews() {
    const auto burn = [](int item, const char* part, const char* done) {
        Reward r = pickup(item, takenFlags()[item], part);
        r.afterPickup = {Effect::flag(done), Effect::start("parent", Goto::show("end"))};
        return r;
    };
    const FirstDef defs[] = {
        {"g10.fruitReveal", "puzzlesolved4", 15, pickup(19, takenFlags()[19], "pt1"), false},
        {"g10.fruitRevealTwin", "puzzlesolved3", 15, pickup(19, takenFlags()[19], "pt1"), true},
        {"g10.clueReveal", "puzzlesolved7", 12, clue("Clue11_saw"), false, kClueSmoke},
        {"g10.clueRevealTwin", "puzzlesolved7", 12, {}, true},
        {"g10.ropeBurn", "fired_done1", 25, burn(22, "pt1", "fired_done1"), false, "", "rope_hit1"},
        {"g10.torchBurn", "fired_done2", 14, burn(23, "oc", "fired_done2"), false, "", "stickcloth_hit1"},
    };
    ClipRows<FirstViewRow> out;
    for (const auto& s : defs) {
        const char* item = s.reward.pickups.empty() ? "" : s.reward.pickups[0].part.c_str();
        Layout l = s.twin ? twin(s.symbol, s.frames, item) : clip(s.symbol, s.frames, {}, item);
        if (*s.picture) l.place("clue", s.picture, kClue, s.frames);
        out.push_back({.layout = l,
                       .row = {.condition = *s.dropFlag ? s.dropFlag
                                            : s.twin    ? s.opened
                                                        : "",
                               .openedFlag = s.opened,
                               .flagAtStart = true,
                               .timeline = frames().lockFrom(2),
                               .reward = s.reward,
                               .twin = s.twin}});
    }
    return out;
}

ClipRows<StagedTargetRow> stagedTargets() {
    ClipRows<StagedTargetRow> out;
    // The two-step target of the water and the shell, in a short and a long copy.
    for (const auto& [symbol, length, a, inRoom] :
         {std::tuple{"g10.dor4", 55, 35, false}, std::tuple{"g10.dor4Long", 130, 87, true}}) {
        Layout l =
            inRoom ? twin(symbol, length, "pt1") : clip(symbol, length, {{"ss", kHit}, {"f", kHit2}}, "pt1");
        l.label(a, "a").label(a + 1, "a1");
        out.push_back(
            {.layout = l,
             .row = {.stops = {Stop::byDrop(Target::frameNo(1), "water_hit1"),
                               Stop::byDrop(Target::label("a"), "i4_Hit").from(Goto::playFrom("a1")),
                               Stop::rest(Target::frameNo(length))},
                     .reward = pickup(7, takenFlags()[7], "pt1")}});
    }
    // The burner: opened by a click, it burns a lent firestick to coal and hands it back.
    Layout burner = clip("g10.burner", 33, {{"ss", kHit}}, "pt1");
    burner.place("mc", "g10.button", kMc, 1, 1);
    burner.place("fc", "g10.burnerFire", {250, 180, 120, 100}, 33);
    Reward coal = pickup(24, takenFlags()[24], "pt1");
    coal.afterPickup = {Effect::lock(), Effect::hide("fc"), Effect::show(23, 500)};
    out.push_back(
        {.layout = burner,
         .row = {.stops = {Stop::byClick(Target::frameNo(1), "open1", "mc", Goto::show(2)).locking(false),
                           Stop::byDrop(Target::frameNo(2), "fire_hit1").from(Goto::playFrom(3)),
                           Stop::rest(Target::frameNo(33))},
                 .reward = coal}});
    // The iron box: a click, coal, the firestick, a click on the inner lid.
    Layout ironBox = clip("g10.ironBox", 58, {{"ss", kHit}, {"ss1", kHit2}}, "pt1");
    ironBox.label(8, "a2").label(9, "a3").label(57, "end");
    ironBox.place("mc", "g10.button", kMc, 1, 1);
    ironBox.place("mc1", "g10.button", kMc1, 57, 57);
    out.push_back(
        {.layout = ironBox,
         .row = {.stops = {Stop::byClick(Target::frameNo(1), "open2", "mc", Goto::show(2)).locking(false),
                           Stop::byDrop(Target::frameNo(2), "black_hit1").from(Goto::playFrom(3)),
                           Stop::byDrop(Target::label("a2"), "fire_hit2").from(Goto::playFrom("a3")),
                           Stop::byClick(Target::label("end"), "open3", "mc1", Goto::show(58)).locking(false),
                           Stop::rest(Target::frameNo(58))},
                 .reward = pickup(25, takenFlags()[25], "pt1")}});
    // The cooled iron box opens in two clicks on the clue of the zoom22 lock.
    Layout lid{"g10.ironBoxLid", 22};
    lid.place("clue", kClueZoom22, kClue, 22);
    lid.place("mc", "g10.button", kMc, 1, 1);
    lid.place("mc1", "g10.button", kMc1, 2, 2);
    out.push_back(
        {.layout = lid,
         .row = {.stops = {Stop::byClick(Target::frameNo(1), "open4", "mc", Goto::show(2)).locking(false),
                           Stop::byClick(Target::frameNo(2), "open5", "mc1", Goto::playFrom(3)),
                           Stop::rest(Target::frameNo(22))},
                 .reward = clue("Clue13_saw")}});
    // The ladder: sticks, then the burnt rope.
    Layout ladder = clip("g10.ladderMaking", 11, {{"f", kHit}}, "oc");
    ladder.label(2, "a").label(3, "a1");
    out.push_back({.layout = ladder,
                   .row = {.stops = {Stop::byDrop(Target::frameNo(1), "i14_Hit").locking(false),
                                     Stop::byDrop(Target::label("a"), "i22_Hit").from(Goto::playFrom("a1")),
                                     Stop::rest(Target::frameNo(11))},
                           .reward = pickup(29, takenFlags()[29], "oc")}});
    return out;
}

ClipRows<DialPuzzleRow> dialLocks() {
    ClipRows<DialPuzzleRow> out;
    for (const auto& d : dialPuzzles()) {
        const DialPuzzleRow& r = d.row;
        Layout l{d.symbol, d.frames};
        const int dialFrame = r.waitFrame ? r.waitFrame : 1;
        if (r.waitFrame) {
            l.label(r.waitFrame, "a").label(r.waitFrame + 1, "a1");
            l.place("f", "g10.hit", kHit);
        }
        framework::placeRow(l, "N", "g10.dial", kDial, 60, 4, dialFrame, dialFrame);
        for (const auto& p : r.reward.pickups) l.place(p.part, "g10.item", kItem, d.frames);
        if (!d.link.empty()) l.place(d.link, "g10.main4Link", kMc, d.frames);
        out.push_back({.layout = l, .row = r});
    }
    return out;
}

// The final scene plays by itself and ends the game.
ClipRows<ExitDoorRow> exits() {
    return {{.layout = {"g10.finalScene", 47},
             .row = {.start = ExitDoorRow::Start::Shown,
                     .timeline = frames().lockFrom(1).neverUnlocks(),
                     .delayMs = 500}}};
}

void defineOwnClips(platform::SymbolLibrary& lib) {
    Layout fire{"g10.firePlace", 4};
    fire.label(4, "end");
    fire.place("f", "g10.hit", kHit2);
    fire.place("s1", "g10.strike", {250, 150, 220, 140});
    fire.place("burn", "g10.ropeBurn", {20, 20, 480, 120}, 2, 2);
    fire.place("burn", "g10.torchBurn", {20, 20, 480, 120}, 3, 3);
    defineOwn<FirePlaceMc>(lib, fire);
    Layout overlay{"g10.overlay", 6};
    overlay.stopAtStart = false;
    framework::defineOverlay(lib, overlay);
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    definePlainSymbols(lib);
    defineOwnClips(lib);
    return framework::registerRows(lib, pickups(), itemProps(), reveals(), states(), bottleSlots(), boards(),
                                   clicks(), firstViews(), stagedTargets(), dialLocks(), exits());
}

}  // namespace game10
