// Game 10's scene clips: one pattern row per clip, registered with its layout, and the game's
// own fire place and overlay.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game10/game10.hpp"

namespace game10 {

using namespace framework::patterns;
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
    defineAs(lib, "g10.hotspot", Role::Hotspot);
    defineAs(lib, "g10.button", Role::Button);
    defineAs(lib, "g10.item", Role::Item);
    defineAs(lib, "g10.hit", Role::Scene);
    defineAs(lib, "g10.dial", Role::Button, kDialFrames);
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
        d.row.delayMs = 300;
    }
    return out;
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    definePlainSymbols(lib);

    // Pickups: a small clip whose child is clicked; item 11 has a second clip on item 12's flag,
    // and while both lie in zoom17 either gives its own item.
    struct PickDef {
        const char* symbol;
        int item;
        const char* part;
        const char* taken;    // empty: the item's own flag
        bool shared = false;  // the flag is another pickup's too
    };
    const PickDef picks[] = {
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
    for (const auto& p : picks) {
        Layout l{p.symbol, 1};
        l.place(p.part, "g10.item", kPart);
        PickupRow r;
        r.pickup = {p.part, p.item, *p.taken ? p.taken : takenFlags()[p.item], {}, p.shared};
        keep(registerPickup(lib, l, r));
    }
    for (int id : {1, 2, 5, 8, 12, 13, 14, 15, 16, 17, 18, 21, 27}) {
        ItemPropRow r;
        r.hideIf = takenFlags()[id];
        keep(registerItemProp(lib, Layout{"g10.prop" + std::to_string(id), 1}, r));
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
    const RevealDef reveals[] = {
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
    for (const auto& s : reveals) {
        RevealRow r;
        r.restoreIf = s.trigger;
        r.timeline = frames().lockFrom(2).sounds(s.sounds);
        r.reward = s.item ? pickup(s.item, takenFlags()[s.item], "pt1") : clue(s.clueFlag);
        r.twin = s.twin;
        const char* item = s.item ? "pt1" : "";
        Layout l = s.twin ? twin(s.symbol, s.frames, item) : clip(s.symbol, s.frames, {{"ss", kHit}}, item);
        if (*s.picture) l.place("clue", s.picture, kClue, s.frames);
        keep(registerReveal(lib, l, r));
    }
    // The two-step target of the water and the shell, in a short and a long copy.
    for (const auto& [symbol, frames, a, inRoom] :
         {std::tuple{"g10.dor4", 55, 35, false}, std::tuple{"g10.dor4Long", 130, 87, true}}) {
        Layout l =
            inRoom ? twin(symbol, frames, "pt1") : clip(symbol, frames, {{"ss", kHit}, {"f", kHit2}}, "pt1");
        l.label(a, "a").label(a + 1, "a1");
        StagedTargetRow r;
        r.stops = {Stop::byDrop(Target::frameNo(1), "water_hit1"),
                   Stop::byDrop(Target::label("a"), "i4_Hit").from(Goto::playFrom("a1")),
                   Stop::rest(Target::frameNo(frames))};
        r.reward = pickup(7, takenFlags()[7], "pt1");
        keep(registerStagedTarget(lib, l, r));
    }

    // State clips: the bottles breaking on the stone, the ladder, the smoke bomb and their twins.
    struct StateDef {
        Layout layout;
        const char* trigger;
        Timeline timeline;
    };
    Layout bottles = clip("g10.bottleBreak", 19, {{"f", kHit}});
    for (int k = 1; k <= 4; ++k)
        bottles.place("b" + std::to_string(k), "g10.pick" + std::to_string(29 + k),
                      {200.0 + (k - 1) * 105, 200, 100, 80}, 19);
    Layout ladder = clip("g10.ladder", 15, {{"f", kHit}});
    ladder.place("bmain3", "g10.hotspot", kHotspot, 15);
    Layout smokeTwin{"g10.smokeTwin", 19};
    smokeTwin.place("f", "g10.hit", {0, 0, 100, 36});
    smokeTwin.place("zoom32", "g10.hotspot", {0, 40, 100, 36}, 19);
    const StateDef states[] = {
        {bottles, "i20_Hit", frames().lockFrom(2).sound(15, "bottlebreak")},
        {ladder, "i29_Hit", frames().lockFrom(2)},
        {twin("g10.ladderTwin", 15), "i29_Hit", frames().lockFrom(2)},
        {clip("g10.smokeBomb", 80, {{"f", kHit}}), "i28_Hit", frames().lockFrom(2).sound(15, "smokebomb")},
        {smokeTwin, "i28_Hit", {}},
        {twin("g10.main4LockTwin", 9), "puzzlesolved2", {}},
    };
    for (const auto& s : states) {
        StateRow r;
        r.restoreIf = s.trigger;
        r.timeline = s.timeline;
        keep(registerState(lib, s.layout, r));
    }

    {  // The bottle board: four slots, one per broken bottle; complete, it records its clue.
        for (const auto& [k, length] :
             {std::pair{1, 46}, std::pair{2, 38}, std::pair{3, 47}, std::pair{4, 29}}) {
            SlotRow r;
            r.positionFlag = "dinkhit" + std::to_string(k);
            r.timeline = frames().neverUnlocks();
            keep(registerSlot(lib, Layout{"g10.bottleSlot" + std::to_string(k), length}, r));
        }
        Layout l = clip("g10.bottleBoard", 2, {{"f", kHit2}});
        for (int k = 1; k <= 4; ++k)
            l.place("i" + std::to_string(k), "g10.bottleSlot" + std::to_string(k),
                    {20.0 + (k - 1) * 110, 20, 100, 100});
        SlotBoardRow r;
        r.slots = {"i1", "i2", "i3", "i4"};
        r.positionFlags = numberedFlags("dinkhit", 4);
        r.groupFlag = "dinksolved1";
        r.timeline = frames().neverUnlocks();
        r.reward = clue("Clue15_saw");
        l.place("clue", kClueZoom26, kClue, 2);
        keep(registerSlotBoard(lib, l, r));
    }

    {  // The mouth opens on one click and shows the way into zoom31.
        Layout l{"g10.mouth", 20};
        l.place("mc", "g10.button", {20, 20, 100, 80}, 1, 1);
        l.place("zoom31", "g10.hotspot", {20, 110, 110, 70}, 20);
        ClickClipRow r;
        r.clickable = "mc";
        r.openedFlag = "mouth_opend";
        r.clickSound = "";
        r.opens = Goto::playFrom(2);
        r.openDelayMs = 0;
        r.restoreTo = Target::last();
        r.timeline = frames().lockFrom(2);
        keep(registerClickClip(lib, l, r));
    }

    // First-view clips: they play on their first showing; their twins show the end only.
    struct FirstDef {
        const char* symbol;
        const char* opened;
        int frames;
        Reward reward;
        bool twin;
        const char* picture = "";  // the clue picture of the rest frame
    };
    const FirstDef firsts[] = {
        {"g10.fruitReveal", "puzzlesolved4", 15, pickup(19, takenFlags()[19], "pt1"), false},
        {"g10.fruitRevealTwin", "puzzlesolved3", 15, pickup(19, takenFlags()[19], "pt1"), true},
        {"g10.clueReveal", "puzzlesolved7", 12, clue("Clue11_saw"), false, kClueSmoke},
        {"g10.clueRevealTwin", "puzzlesolved7", 12, {}, true},
    };
    for (const auto& s : firsts) {
        FirstViewRow r;
        r.condition = s.twin ? s.opened : "";
        r.openedFlag = s.opened;
        r.flagAtStart = true;
        r.timeline = frames().lockFrom(2);
        r.reward = s.reward;
        r.twin = s.twin;
        const char* item = s.reward.pickups.empty() ? "" : "pt1";
        Layout l = s.twin ? twin(s.symbol, s.frames, item) : clip(s.symbol, s.frames, {}, item);
        if (*s.picture) l.place("clue", s.picture, kClue, s.frames);
        keep(registerFirstView(lib, l, r));
    }

    // ---- crafting
    {  // The fire place with its strike clip and its two burns.
        StateRow strike;
        strike.restoreIf = "stone3_hit1";
        strike.timeline = frames().lockFrom(2);
        keep(registerState(lib, clip("g10.strike", 49, {{"ss", kHit}}), strike));
        struct Burn {
            const char* symbol;
            const char* dropFlag;
            const char* done;
            int frames;
            const char* part;
            int item;
        };
        for (const auto& b : {Burn{"g10.ropeBurn", "rope_hit1", "fired_done1", 25, "pt1", 22},
                              Burn{"g10.torchBurn", "stickcloth_hit1", "fired_done2", 14, "oc", 23}}) {
            FirstViewRow r;
            r.condition = b.dropFlag;
            r.openedFlag = b.done;
            r.flagAtStart = true;
            r.timeline = frames().lockFrom(2);
            r.reward = pickup(b.item, takenFlags()[b.item], b.part);
            r.reward.afterPickup = {Effect::flag(b.done), Effect::start("parent", Goto::show("end"))};
            keep(registerFirstView(lib, clip(b.symbol, b.frames, {}, b.part), r));
        }
        Layout l{"g10.firePlace", 4};
        l.label(4, "end");
        l.place("f", "g10.hit", kHit2);
        l.place("s1", "g10.strike", {250, 150, 220, 140});
        l.place("burn", "g10.ropeBurn", {20, 20, 480, 120}, 2, 2);
        l.place("burn", "g10.torchBurn", {20, 20, 480, 120}, 3, 3);
        defineOwn<FirePlaceMc>(lib, l);
    }
    {  // The burner: opened by a click, it burns a lent firestick to coal and hands it back.
        ItemPropRow fire;
        fire.hideIf = "black_taken1";
        keep(registerItemProp(lib, Layout{"g10.burnerFire", 1}, fire));
        Layout l = clip("g10.burner", 33, {{"ss", kHit}}, "pt1");
        l.place("mc", "g10.button", kMc, 1, 1);
        l.place("fc", "g10.burnerFire", {250, 180, 120, 100}, 33);
        StagedTargetRow r;
        r.stops = {Stop::byClick(Target::frameNo(1), "open1", "mc", Goto::show(2)).locking(false),
                   Stop::byDrop(Target::frameNo(2), "fire_hit1").from(Goto::playFrom(3)),
                   Stop::rest(Target::frameNo(33))};
        r.reward = pickup(24, takenFlags()[24], "pt1");
        r.reward.afterPickup = {Effect::lock(), Effect::hide("fc"), Effect::show(23, 500)};
        keep(registerStagedTarget(lib, l, r));
    }
    {  // The iron box: a click, coal, the firestick, a click on the inner lid.
        Layout l = clip("g10.ironBox", 58, {{"ss", kHit}, {"ss1", kHit2}}, "pt1");
        l.label(8, "a2").label(9, "a3").label(57, "end");
        l.place("mc", "g10.button", kMc, 1, 1);
        l.place("mc1", "g10.button", kMc1, 57, 57);
        StagedTargetRow r;
        r.stops = {Stop::byClick(Target::frameNo(1), "open2", "mc", Goto::show(2)).locking(false),
                   Stop::byDrop(Target::frameNo(2), "black_hit1").from(Goto::playFrom(3)),
                   Stop::byDrop(Target::label("a2"), "fire_hit2").from(Goto::playFrom("a3")),
                   Stop::byClick(Target::label("end"), "open3", "mc1", Goto::show(58)).locking(false),
                   Stop::rest(Target::frameNo(58))};
        r.reward = pickup(25, takenFlags()[25], "pt1");
        keep(registerStagedTarget(lib, l, r));
    }
    {  // The cooled iron box opens in two clicks on the clue of the zoom22 lock.
        Layout l{"g10.ironBoxLid", 22};
        l.place("clue", kClueZoom22, kClue, 22);
        l.place("mc", "g10.button", kMc, 1, 1);
        l.place("mc1", "g10.button", kMc1, 2, 2);
        StagedTargetRow r;
        r.stops = {Stop::byClick(Target::frameNo(1), "open4", "mc", Goto::show(2)).locking(false),
                   Stop::byClick(Target::frameNo(2), "open5", "mc1", Goto::playFrom(3)),
                   Stop::rest(Target::frameNo(22))};
        r.reward = clue("Clue13_saw");
        keep(registerStagedTarget(lib, l, r));
    }
    {  // The ladder: sticks, then the burnt rope.
        Layout l = clip("g10.ladderMaking", 11, {{"f", kHit}}, "oc");
        l.label(2, "a").label(3, "a1");
        StagedTargetRow r;
        r.stops = {Stop::byDrop(Target::frameNo(1), "i14_Hit").locking(false),
                   Stop::byDrop(Target::label("a"), "i22_Hit").from(Goto::playFrom("a1")),
                   Stop::rest(Target::frameNo(11))};
        r.reward = pickup(29, takenFlags()[29], "oc");
        keep(registerStagedTarget(lib, l, r));
    }

    // ---- dial puzzles
    {  // The open main4 lock's link into "main4".
        ClickClipRow r;
        r.clickable = "self";
        r.openedFlag = "puzzlesolved2";
        r.restore = false;
        r.clickSound = "";
        r.opens = Goto::stopHere();
        r.openDelayMs = 0;
        r.handCursor = true;
        r.also = {Effect::view("main4")};
        Layout link{"g10.main4Link", 1};
        keep(registerClickClip(lib, link, r));
    }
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
        keep(registerDialPuzzle(lib, l, r));
    }
    {  // The open bottle lock as another view shows it: the bottles until they are taken.
        RevealRow r;
        r.restoreIf = "puzzlesolved5";
        r.twin = true;
        r.reward = pickup(20, takenFlags()[20], "pt1");
        Layout twinLock = clip("g10.bottleLockTwin", 9, {}, "pt1");
        keep(registerReveal(lib, framework::placeRow(twinLock, "N", "g10.dial", kDial, 60, 4), r));
    }

    {  // The final scene plays by itself and ends the game.
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::Shown;
        r.timeline = frames().lockFrom(1).neverUnlocks();
        r.delayMs = 500;
        keep(registerExitDoor(lib, Layout{"g10.finalScene", 47}, r));
    }
    {
        Layout l{"g10.overlay", 6};
        l.stopAtStart = false;
        framework::defineOverlay(lib, l);
    }
    return keep.list;
}

}  // namespace game10
