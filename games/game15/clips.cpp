// Game 15's scene clips: one pattern row per clip with its artwork, and the game's two own
// classes (the crossing hotspot and the decoration clip).
#include "framework/game.hpp"
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game15/game15.hpp"
#include "platform/runtime.hpp"

namespace game15 {

using namespace framework::patterns;
using platform::EventType;
using platform::Rect;
using platform::Role;

namespace {

// The crossing hotspot: the water leads to the boat launch until the crossing is made, then
// straight to the far bank. Its name is one the router does not know.
class CrossingHotspotMc : public framework::SceneClip {
public:
    void frameScript(int frame) override {
        if (frame != 1) return;
        stop();
        buttonMode = true;
        on(EventType::Click, "cross", [this](platform::Event&) {
            if (framework::GameMc* g = game()) g->showView(g->flag("puzzlesolved2") ? "main3" : "zoom26");
        });
    }
};

// Decoration: a click plays the animation once through, back to frame 1.
class VdMc : public framework::SceneClip {
public:
    void frameScript(int frame) override {
        if (frame == 1) {
            stop();
            buttonMode = true;
            on(EventType::Click, "ll", [this](platform::Event&) {
                if (currentFrame() == 1) gotoAndPlay(2);
            });
        } else if (frame == totalFrames()) {
            gotoAndStop(1);
        }
    }
};

const Rect kItem{0, 0, 90, 64};

struct Pickup {
    const char* symbol;
    int item;
    const char* gate;
};

const Pickup kPickups[] = {
    {"g15.grasscutter", 1, ""}, {"g15.jug", 4, ""},
    {"g15.bowl", 6, ""},        {"g15.firewood", 8, ""},
    {"g15.plate", 9, ""},       {"g15.woodbowl", 10, ""},
    {"g15.ladder", 11, ""},     {"g15.redwood1", 12, "ladder_hit"},
    {"g15.redwood2", 13, ""},   {"g15.machine", 14, "ladder_hit"},
    {"g15.pipe", 15, ""},       {"g15.paddlewood", 17, ""},
    {"g15.rope2", 21, ""},      {"g15.spanner", 23, ""},
    {"g15.bottle", 24, ""},
};

// The art of the rows of dialPuzzles(), in the same order.
struct DialArt {
    const char* symbol;
    const char* dial;
    int end;
};
const DialArt kDialArt[] = {
    {"g15.nailsBox", "g15.dial", 11},
    {"g15.ropeBox", "g15.dial", 11},
    {"g15.paddleBox", "g15.dial", 10},
    {"g15.grid", "g15.cell", 9},
};

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    defineAs(lib, "g15.hotspot", Role::Hotspot);
    defineAs(lib, "g15.link", Role::Button);
    defineAs(lib, "g15.item", Role::Item);
    defineAs(lib, "g15.hit", Role::Scene);
    defineAs(lib, "g15.dial", Role::Button, 10);
    defineAs(lib, "g15.cell", Role::Button, 4);
    // The clue texts; presentation.cpp writes them from the answers.
    for (const ClueText& c : clueTexts()) framework::defineText(lib, c.symbol, "");
    platform::Symbol& cross = lib.define("g15.crossing");
    cross.role = Role::Hotspot;
    cross.factory = [] { return std::make_shared<CrossingHotspotMc>(); };
    platform::Symbol& vd = lib.define("g15.vd", 12);
    vd.factory = [] { return std::make_shared<VdMc>(); };
}

Layout dialArt(const DialArt& a, int dials, int rewards) {
    Layout l{a.symbol, a.end};
    l.label(a.end, "end");
    const bool grid = dials > 5;
    for (int k = 1; k <= dials; ++k) {
        const int i = k - 1;
        Rect r =
            grid ? Rect{10.0 + (i % 5) * 62, 4.0 + (i / 5) * 56, 54, 50} : Rect{10.0 + i * 100, 20, 80, 80};
        l.place("n" + std::to_string(k), a.dial, r, 1, 1);
    }
    for (int k = 0; k < rewards; ++k)
        l.place(k == 0 ? "mc" : "mc1", "g15.item", {40.0 + k * 150, 150, kItem.w, kItem.h}, a.end, a.end);
    return l;
}

}  // namespace

std::vector<DialPuzzleRow> dialPuzzles() {
    // What differs between the four puzzles; the rewards lie on `mc`, then `mc1`.
    struct Def {
        std::vector<int> answer;
        const char* needs;
        const char* solved;
        const char* sound;
        int end;
        std::vector<int> rewards;
    };
    // The grid tests cells 1 to 15; cells 16 to 25 only take clicks.
    std::vector<int> grid = {4, 2, 4, 2, 2, 2, 2, 2, 2, 4, 4, 2, 3, 4, 4};
    grid.resize(25, 0);
    const Def defs[] = {
        {{3, 2, 4}, "puzzlesolved13", "puzzlesolved7", "cupboard", 11, {18, 19}},
        {{2, 6, 7, 9}, "puzzlesolved14", "puzzlesolved8", "cupboard", 11, {20}},
        {{4, 2, 1, 3}, "puzzlesolved11", "puzzlesolved6", "cupboard", 10, {16}},
        {grid, "", "puzzlesolved9", "slide", 9, {26}},
    };
    std::vector<DialPuzzleRow> rows;
    for (const Def& d : defs) {
        DialPuzzleRow r{.dials = static_cast<int>(d.answer.size()),
                        .letter = "n",
                        .answer = d.answer,
                        .needs = d.needs,
                        .clickSound = "click",
                        .solvedFlag = d.solved,
                        .delayMs = 300,
                        .solveSound = d.sound,
                        .solveSoundAtOnce = true,
                        .restoreTo = Target::label("end"),
                        .f1Unlock = true,
                        .timeline = framework::frames().lockFrom(2).unlockAt(d.end)};
        for (size_t k = 0; k < d.rewards.size(); ++k)
            r.reward.pickups.push_back({k == 0 ? "mc" : "mc1", d.rewards[k], takenFlag(d.rewards[k]), {}});
        rows.push_back(r);
    }
    return rows;
}

std::vector<ClueText> clueTexts() {
    std::vector<ClueText> v = {{"g15.text.nails", 0}, {"g15.text.rope", 1}, {"g15.text.paddle", 2}};
    for (size_t k = 0; k < kGridRowsTested; ++k)
        v.push_back({"g15.text.grid" + std::to_string(k + 1), 3, k * kGridRow, kGridRow});
    return v;
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    definePlainSymbols(lib);

    for (const auto& p : kPickups) {
        PickupRow r;
        r.pickup = {"mc", p.item, takenFlag(p.item), p.gate};
        r.f1Unlock = true;
        Layout l{p.symbol, 1};
        l.place("mc", "g15.item", kItem);
        keep(registerPickup(lib, l, r));
    }

    const auto dials = dialPuzzles();
    for (size_t i = 0; i < dials.size(); ++i)
        keep(registerDialPuzzle(
            lib, dialArt(kDialArt[i], dials[i].dials, static_cast<int>(dials[i].reward.pickups.size())),
            dials[i]));

    // ---- reveals: the grass gives the knife, the knife cuts the woods
    {
        RevealRow r;
        r.restoreIf = "grasscutter_hit";
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = framework::frames().lockFrom(2).unlockAt(51);
        r.reward = framework::pickup(2, takenFlag(2), "mc");
        keep(registerReveal(lib, framework::endClip("g15.grass", 51, 51, "g15.item"), r));
    }
    {
        RevealRow r;
        r.restoreIf = "knife_hit";
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = framework::frames().lockFrom(2).unlockAt(113).sound(15, "knife");
        r.timeline.effects = {{112, Effect::view("zoom4")}};
        r.reward = framework::pickup(3, takenFlag(3), "mc");
        keep(registerReveal(lib, framework::endClip("g15.knifeCut", 113, 113, "g15.item"), r));
        r.timeline = framework::frames().unlockAt(113);  // the woods twin: nothing plays it
        keep(registerReveal(lib, framework::endClip("g15.woodsTwin", 113, 113, "g15.item"), r));
    }
    {  // The way that opens once the knife has cut; its name routes it.
        FlagShowRow r;
        r.shownIf = "knife_hit";
        r.handCursor = true;
        keep(registerFlagShow(lib, Layout{"g15.cutWay", 1}, r));
    }

    // ---- two-step targets of the near bank
    keep(registerStagedTarget(
        lib, framework::stagedClip("g15.milking", {{1, ""}, {18, "end"}, {55, "end1"}}, "g15.item"),
        StagedTargetRow{
            .stops = {framework::Stop::byClick(Target::frameNo(1), "puzzlesolved1", "self", Goto::playFrom(2))
                          .locking(false),
                      framework::Stop::byDrop(Target::label("end"), "jug_hit").locking(false),
                      framework::Stop::rest(Target::label("end1")).locking(false)},
            .f1Unlock = true,
            .timeline = framework::frames().lockFrom(2).lockFrom(19).neverUnlocks(),
            .reward = framework::pickup(5, takenFlag(5), "mc")}));
    keep(registerStagedTarget(
        lib, framework::stagedClip("g15.bowlTarget", {{1, ""}, {3, "end"}, {64, "end1"}}, "g15.item"),
        StagedTargetRow{.stops = {framework::Stop::byDrop(Target::frameNo(1), "bowl_hit").locking(false),
                                  framework::Stop::byDrop(Target::label("end"), "milk_hit").locking(false),
                                  framework::Stop::rest(Target::label("end1")).locking(false)},
                        .f1Unlock = true,
                        .timeline = framework::frames().lockFrom(2).lockFrom(4).neverUnlocks(),
                        .reward = framework::pickup(7, takenFlag(7), "mc")}));

    // ---- state clips played by a drop, and the display twins
    auto state = [&](Layout l, const char* flag, bool f1Unlock, Timeline t) {
        StateRow r;
        r.restoreIf = flag;
        r.restoreTo = Target::label("end");
        r.f1Unlock = f1Unlock;
        r.timeline = std::move(t);
        keep(registerState(lib, l, r));
    };
    {
        Layout door = framework::endClip("g15.door", 29, 29);
        door.place("hit", "g15.hit", {120, 60, 120, 120});
        door.place("main2", "g15.hotspot", {20, 200, 120, 70}, 29, 29);
        state(door, "yellowkey_hit", true, framework::frames().lockFrom(2).unlockAt(29).sound(20, "door"));
    }
    state(framework::endClip("g15.ladderTarget", 2, 2), "ladder_hit", true, framework::frames().unlockAt(2));
    {
        Layout torch = framework::endClip("g15.torch", 43, 43);
        torch.place("hit", "g15.hit", {10, 8, 120, 60});  // within the clip, clear of the hotspots under it
        Timeline t = framework::frames().lockFrom(2).unlockAt(43);
        t.effects = {{42, Effect::start("game.hole", Goto::show(2))}};
        state(torch, "firetorch_hit", true, t);
    }
    state(framework::endClip("g15.hole", 2, 2), "firetorch_hit", false, framework::frames().neverUnlocks());
    state(framework::endClip("g15.torchTwin1", 47, 47), "firetorch_hit", true,
          framework::frames().neverUnlocks());
    state(framework::endClip("g15.torchTwin2", 22, 22), "firetorch_hit", false,
          framework::frames().neverUnlocks());
    state(framework::endClip("g15.torchTwin3", 2, 2), "firetorch_hit", true,
          framework::frames().neverUnlocks());
    state(framework::endClip("g15.jumpTwin", 24, 24), "puzzlesolved10", false,
          framework::frames().neverUnlocks());

    // ---- the jump click clip and the clue animation it starts
    {
        ClickClipRow r;
        r.clickable = "self";
        r.openedFlag = "puzzlesolved10";
        r.clickSound = "";
        r.opens = Goto::playFrom(2);
        r.openDelayMs = 0;
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.handCursor = true;
        r.timeline = framework::frames().lockFrom(2).unlockAt(6);
        r.timeline.effects = {{5, Effect::view("zoom16")}};
        keep(registerClickClip(lib, framework::endClip("g15.jump", 6, 6), r));
    }
    {
        FirstViewRow r;
        r.start = FirstViewRow::Start::Frame1;
        r.waitFrame = 2;
        r.waitIf = "firetorch_hit";
        r.condition = "puzzlesolved10";
        r.openedFlag = "puzzlesolved11";
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = framework::frames().lockFrom(3).unlockAt(24);
        Layout l = framework::endClip("g15.clue", 24, 24);
        l.place("clue", "g15.text.paddle", {40, 120, 200, 40}, 24, 24);
        keep(registerFirstView(lib, l, r));
    }

    // ---- the benches
    keep(registerStagedTarget(
        lib, framework::stagedClip("g15.powderBench", {{1, ""}, {2, "end"}, {63, "end1"}}, "g15.item"),
        StagedTargetRow{
            .stops = {framework::Stop::byDrop(Target::frameNo(1), "machine_hit").locking(false),
                      framework::Stop::byDrop(Target::label("end"), "woodbowl_hit").locking(false),
                      framework::Stop::rest(Target::label("end1")).locking(false)},
            .f1Unlock = true,
            .timeline = framework::frames().lockFrom(3).neverUnlocks(),
            .reward = framework::pickup(27, takenFlag(27), "mc")}));
    keep(registerStagedTarget(
        lib, framework::stagedClip("g15.torchBench", {{1, ""}, {50, "end"}, {89, "end1"}}, "g15.item"),
        StagedTargetRow{
            .stops = {framework::Stop::byDrop(Target::frameNo(1), "woodpowder_hit").locking(false),
                      framework::Stop::byDrop(Target::label("end"), "pipe_hit").locking(false),
                      framework::Stop::rest(Target::label("end1")).locking(false)},
            .f1Unlock = true,
            .timeline = framework::frames().lockFrom(2).lockFrom(51).neverUnlocks(),
            .reward = framework::pickup(28, takenFlag(28), "mc")}));
    keep(registerStagedTarget(
        lib,
        framework::stagedClip("g15.paddleBench", {{1, ""}, {2, "end"}, {3, "end1"}, {76, "end2"}},
                              "g15.item"),
        StagedTargetRow{
            .stops = {framework::Stop::byDrop(Target::frameNo(1), "paddlewood_hit").locking(false),
                      framework::Stop::byDrop(Target::label("end"), "nails_hit1").locking(false),
                      framework::Stop::byDrop(Target::label("end1"), "hammer_hit").locking(false),
                      framework::Stop::rest(Target::label("end2")).locking(false)},
            .f1Unlock = true,
            .timeline = framework::frames().lockFrom(4).neverUnlocks().sound(12, "hammer"),
            .reward = framework::pickup(29, takenFlag(29), "mc")}));
    {
        const std::pair<const char*, int> slots[] = {{"wood_hit1", 16}, {"wood_hit2", 17}};
        for (int k = 0; k < 2; ++k) {
            SlotRow r;
            r.positionFlag = slots[k].first;
            r.restoreTo = Target::label("end");
            r.timeline = framework::frames().lockFrom(2).unlockAt(1).unlockAt(slots[k].second);
            const std::string symbol = "g15.woodSlot" + std::to_string(k + 1);
            keep(registerSlot(lib, framework::endClip(symbol, slots[k].second, slots[k].second), r));
        }
        Layout l = framework::stagedClip(
            "g15.boatBench", {{1, ""}, {2, "end"}, {25, "end1"}, {47, "end2"}, {48, "end3"}}, "g15.item");
        l.place("w1", "g15.woodSlot1", {20, 150, 150, 100}, 1, 1);
        l.place("w2", "g15.woodSlot2", {300, 150, 150, 100}, 1, 1);
        keep(registerStagedTarget(
            lib, l,
            StagedTargetRow{
                .stops = {StagedStop{.at = Target::frameNo(1),
                                     .by = StagedStop::By::Flag,
                                     .flag = "puzzlesolved5",
                                     .segmentLock = false},
                          framework::Stop::byDrop(Target::label("end"), "rope_hit1").locking(false),
                          framework::Stop::byDrop(Target::label("end1"), "rope_hit2").locking(false),
                          framework::Stop::byDrop(Target::label("end2"), "paddle_hit").locking(false),
                          framework::Stop::rest(Target::label("end3")).locking(false)},
                .f1Unlock = true,
                .timeline = framework::frames().lockFrom(3).lockFrom(26).neverUnlocks(),
                .reward = framework::pickup(30, takenFlag(30), "mc")}));
    }

    // ---- the crossing
    {
        LockClipRow r;
        r.restoreIf = "boat_hit";
        r.restoreTo = Target::label("end");
        r.timeline = framework::frames().lockFrom(2).unlockAt(1).unlockAt(85).sound(2, "boat");
        r.view = "main3";
        r.sendAt = 84;
        keep(registerLockClip(lib, framework::endClip("g15.launch", 85, 85), r));
    }
    {
        FirstViewRow r;
        r.start = FirstViewRow::Start::Frame1;
        r.condition = "boat_hit";
        r.openedFlag = "puzzlesolved2";
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = framework::frames().lockFrom(2).unlockAt(57);
        keep(registerFirstView(lib, framework::endClip("g15.arrival", 57, 57), r));
    }

    // ---- the vehicle chain of the far bank
    {
        ClickClipRow r;
        r.clickable = "self";
        r.openedFlag = "puzzlesolved12";
        r.clickSound = "";
        r.opens = Goto::playFrom(2);
        r.openDelayMs = 0;
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.handCursor = true;
        r.timeline = framework::frames().unlockAt(2);
        r.reward = framework::pickup(22, takenFlag(22), "mc");
        keep(registerClickClip(lib, framework::endClip("g15.tyreClip", 2, 2, "g15.item"), r));
    }
    {
        Layout wheel = framework::stagedClip("g15.wheel", {{1, ""}, {3, "end"}, {119, "end1"}});
        wheel.place("hit", "g15.hit", {100, 60, 140, 140});
        keep(registerStagedTarget(
            lib, wheel,
            StagedTargetRow{
                .stops = {framework::Stop::byDrop(Target::frameNo(1), "tyre_hit").locking(false),
                          framework::Stop::byDrop(Target::label("end"), "spanner_hit").locking(false),
                          framework::Stop::rest(Target::label("end1")).locking(false)},
                .f1Unlock = true,
                .timeline = framework::frames().lockFrom(2).lockFrom(4).neverUnlocks()}));
    }
    state(framework::endClip("g15.tyreTwin", 3, 3), "tyre_hit", false, framework::frames().unlockAt(3));
    keep(registerStagedTarget(
        lib, framework::stagedClip("g15.bottleTarget", {{1, ""}, {13, "end"}, {61, "end1"}}, "g15.item"),
        StagedTargetRow{.stops = {framework::Stop::byDrop(Target::frameNo(1), "bottle_hit").locking(false),
                                  framework::Stop::byClick(Target::label("end"), "puzzlesolved3", "self",
                                                           Goto::playFrom(14))
                                      .locking(false),
                                  framework::Stop::rest(Target::label("end1")).locking(false)},
                        .f1Unlock = true,
                        .timeline = framework::frames().lockFrom(2).lockFrom(14).neverUnlocks(),
                        .reward = framework::pickup(25, takenFlag(25), "mc")}));
    keep(registerStagedTarget(
        lib, framework::stagedClip("g15.fuelCap", {{1, ""}, {2, "end"}, {62, "end1"}}),
        StagedTargetRow{
            .stops = {framework::Stop::byClick(Target::frameNo(1), "puzzlesolved4", "self", Goto::playFrom(2))
                          .locking(false),
                      framework::Stop::byDrop(Target::label("end"), "fuel_hit").locking(false),
                      framework::Stop::rest(Target::label("end1")).locking(false)},
            .f1Unlock = true,
            .timeline = framework::frames().lockFrom(3).neverUnlocks()}));
    {
        LockClipRow r;
        r.restoreIf = "blackkey_hit";
        r.restoreTo = Target::label("end");
        r.timeline = framework::frames().lockFrom(2).unlockAt(1).unlockAt(21);
        r.view = "main3";
        keep(registerLockClip(lib, framework::endClip("g15.ignition", 21, 21), r));
    }
    state(framework::endClip("g15.ignitionTwin", 21, 21), "blackkey_hit", true,
          framework::frames().lockFrom(2).unlockAt(21));
    {
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::ViewHook;
        r.stops = {{1, "tyre_hit", Goto::show(2), true}, {2, "blackkey_hit", Goto::playFrom(3), true}};
        r.timeline = framework::frames().neverUnlocks();
        for (int f = 3; f <= 52; ++f) r.timeline.lockOn.push_back(f);
        r.endFrame = 54;
        keep(registerExitDoor(lib, Layout{"g15.vehicle", 54}, r));
    }
    return keep.list;
}

}  // namespace game15
