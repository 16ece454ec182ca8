// Game 15's scene clips: one pattern row per clip with its artwork, and the game's two own
// classes (the crossing hotspot and the decoration clip).
#include "framework/game.hpp"
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game15/game15.hpp"
#include "platform/runtime.hpp"

namespace game15 {

using namespace framework::patterns;
using framework::ClipRow;
using framework::ClipRows;
using framework::endClip;
using framework::frames;
using framework::pickup;
using framework::stagedClip;
using framework::Stop;
using platform::EventType;
using platform::Rect;
using platform::Role;

namespace {

// The crossing hotspot: the water leads to the boat launch until the crossing is made, then
// straight to the far bank. Its name is one the router does not know.
class CrossingHotspotMc : public framework::SceneClip {
public:
    // All setup happens on frame 1. The flag is read at click time, not at setup, so one listener
    // serves both states: with "puzzlesolved2" unset the click shows "zoom26", where the launch
    // clip lies, and once it is set the click shows "main3". If game() gives no game, the click
    // does nothing.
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
    // The currentFrame() test makes a click during the run do nothing, so the animation cannot be
    // restarted halfway. Frame 1 is tested first, so a clip whose only frame is 1 would just stop
    // and never reach the jump back.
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

// The box of a lone pickup at its clip's origin. dialArt() takes its width and height for the
// rewards too, so a new size changes both.
const Rect kItem{0, 0, 90, 64};

// An item that lies in the open in a clip of its own. `gate` becomes the guard of the pickup row;
// where it is "ladder_hit", that is the same flag that brings "g15.ladderTarget" to its end.
struct Pickup {
    const char* symbol;
    // Item id. pickups() derives the taken flag from it through takenFlag(), so the id alone ties
    // the clip to its item and to its saved state.
    int item;
    const char* gate;
};

// The ids skipped here come from other clips: 18 and 19 from the nails box, 22 from the tyre clip,
// 5 from the milking, and so on. Before giving an item a row here, check that no reward list in
// this file already hands it out.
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
    // Frame on which the rewards lie and which carries the label "end". It repeats the `end` of
    // the matching row in dialPuzzles(), where input unlocks, so the two numbers must be changed
    // together.
    int end;
};
// dialLocks() pairs these rows with the puzzles by index and without a bounds check. A puzzle
// added to dialPuzzles() needs a row here at the same position, or it reads past the end of this
// array.
const DialArt kDialArt[] = {
    {"g15.nailsBox", "g15.dial", 11},
    {"g15.ropeBox", "g15.dial", 11},
    {"g15.paddleBox", "g15.dial", 10},
    {"g15.grid", "g15.cell", 9},
};

// Symbols that no pattern row defines. Some are parts that the clips below are built from, such as
// "g15.dial" and "g15.cell" in dialArt(); others, such as "g15.link" and "g15.crossing", are
// placed straight into views by layout.cpp.
void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g15");
    defineAs(lib, "g15.link", platform::Kind::RoomLink);
    defineAs(lib, "g15.dial", platform::Kind::Dial, 10);
    defineAs(lib, "g15.cell", Role::Button, 4);
    // The clue texts; presentation.cpp writes them from the answers.
    for (const ClueText& c : clueTexts()) framework::defineText(lib, c.symbol, "");
    platform::Symbol& cross = lib.define("g15.crossing");
    cross.role = Role::Hotspot;
    // The lambda captures nothing, so the library can call it long after this function has
    // returned, and a call makes a new clip with its own state.
    cross.factory = [] { return std::make_shared<CrossingHotspotMc>(); };
    platform::Symbol& vd = lib.define("g15.vd", 12);
    vd.factory = [] { return std::make_shared<VdMc>(); };
}

// Builds the picture of a dial puzzle: the dials n1, n2 and so on stand on frame 1 alone, and the
// rewards on the end frame alone, so the two sets are never on show together.
Layout dialArt(const DialArt& a, int dials, int rewards) {
    Layout l{a.symbol, a.end};
    l.label(a.end, "end");
    // Up to five dials stand in one row, and a larger number switches to a grid five columns wide.
    // The present puzzles have 3, 4, 4 and 25 dials, so only the last is drawn as a grid.
    const bool grid = dials > 5;
    for (int k = 1; k <= dials; ++k) {
        const int i = k - 1;
        // In the grid, i % 5 gives the column and i / 5 the row. For n7, i is 6, so column 1 and
        // row 1 put it at x = 72, y = 60. In a single row n3 stands at x = 210.
        Rect r =
            grid ? Rect{10.0 + (i % 5) * 62, 4.0 + (i / 5) * 56, 54, 50} : Rect{10.0 + i * 100, 20, 80, 80};
        l.place("n" + std::to_string(k), a.dial, r, 1, 1);
    }
    // The part names must equal those that dialPuzzles() gives its pickups. The first reward is
    // "mc" at x = 40 and the second "mc1" at x = 190; a third would get the name "mc1" again, so
    // two is the limit.
    for (int k = 0; k < rewards; ++k)
        l.place(k == 0 ? "mc" : "mc1", "g15.item", {40.0 + k * 150, 150, kItem.w, kItem.h}, a.end, a.end);
    return l;
}

}  // namespace

// The order of the rows is a contract: kDialArt, the puzzle indexes in clueTexts() and the box
// list in presentation.cpp all refer to them by position. The answers are kept here alone, and the
// clues are read from them, so a changed answer changes its clue as well.
std::vector<DialPuzzleRow> dialPuzzles() {
    // What differs between the four puzzles; the rewards lie on `mc`, then `mc1`.
    struct Def {
        // Its length also sets the number of dials, so there is no separate count to keep in step.
        std::vector<int> answer;
        const char* needs;
        const char* solved;
        const char* sound;
        int end;
        std::vector<int> rewards;
    };
    // The grid tests cells 1 to 15; cells 16 to 25 only take clicks.
    std::vector<int> grid = {4, 2, 4, 2, 2, 2, 2, 2, 2, 4, 4, 2, 3, 4, 4};
    // Pads the 15 tested cells with ten zeros. Without this the answer's size, and with it the
    // dial count, would be 15, and dialArt() would leave out the last two rows of the board.
    grid.resize(25, 0);
    const Def defs[] = {
        {{3, 2, 4}, "puzzlesolved13", "puzzlesolved7", "cupboard", 11, {18, 19}},
        {{2, 6, 7, 9}, "puzzlesolved14", "puzzlesolved8", "cupboard", 11, {20}},
        {{4, 2, 1, 3}, "puzzlesolved11", "puzzlesolved6", "cupboard", 10, {16}},
        {grid, "", "puzzlesolved9", "slide", 9, {26}},
    };
    std::vector<DialPuzzleRow> rows;
    for (const Def& d : defs) {
        // For the nails box this gives three dials, a lock from frame 2 and an unlock at frame 11,
        // the frame on which dialArt() lays out the rewards.
        DialPuzzleRow r{.dials = static_cast<int>(d.answer.size()),
                        .answer = d.answer,
                        .needs = d.needs,
                        .solvedFlag = d.solved,
                        .solveSound = d.sound,
                        .solveSoundAtOnce = true,
                        .timeline = framework::frames().lockFrom(2).unlockAt(d.end)};
        // The nails box gives item 18 on "mc" and item 19 on "mc1", each with the taken flag of
        // its own id.
        for (size_t k = 0; k < d.rewards.size(); ++k)
            r.reward.pickups.push_back({k == 0 ? "mc" : "mc1", d.rewards[k], takenFlag(d.rewards[k]), {}});
        rows.push_back(r);
    }
    return rows;
}

std::vector<ClueText> clueTexts() {
    // The numbers are positions in dialPuzzles(). These three leave `count` at 0 and so show the
    // whole answer.
    std::vector<ClueText> v = {{"g15.text.nails", 0}, {"g15.text.rope", 1}, {"g15.text.paddle", 2}};
    // Cuts the tested cells into rows of five. With k = 1 the symbol is "g15.text.grid2" and the
    // range starts at index 5, which is cells 6 to 10. layout.cpp builds the same symbol names
    // from k + 1.
    for (size_t k = 0; k < kGridRowsTested; ++k)
        v.push_back({"g15.text.grid" + std::to_string(k + 1), 3, k * kGridRow, kGridRow});
    return v;
}

namespace {

// Makes one-frame clips whose part "mc" is both the picture and the target of the pickup row, so
// the name in the layout and in the row must stay the same.
ClipRows<PickupRow> pickups() {
    ClipRows<PickupRow> out;
    for (const auto& p : kPickups) {
        Layout l{p.symbol, 1};
        l.place("mc", "g15.item", kItem);
        out.push_back(
            {.layout = l,
             .row = {.pickup = {.part = "mc", .item = p.item, .taken = takenFlag(p.item), .guard = p.gate}}});
    }
    return out;
}

ClipRows<DialPuzzleRow> dialLocks() {
    ClipRows<DialPuzzleRow> out;
    const auto dials = dialPuzzles();
    // The same index picks the puzzle and its artwork. The number of rewards to draw is taken from
    // the finished row, so picture and pickups cannot differ in count.
    for (size_t i = 0; i < dials.size(); ++i)
        out.push_back(
            {.layout = dialArt(kDialArt[i], dials[i].dials, static_cast<int>(dials[i].reward.pickups.size())),
             .row = dials[i]});
    return out;
}

// The grass gives the knife, the knife cuts the woods.
ClipRows<RevealRow> reveals() {
    // The cut plays in "zoom3". On frame 112, one frame before the end, it switches to "zoom4",
    // where the twin stands. Both clips restore to "end" on "knife_hit", so the player finds the
    // thicket cut there too, with the reward on show.
    const RevealRow cut{
        .restoreIf = "knife_hit",
        .restoreTo = Target::label("end"),
        .f1Unlock = true,
        .timeline = frames().lockFrom(2).unlockAt(113).sound(15, "knife").at(112, Effect::view("zoom4")),
        .reward = pickup(3, takenFlag(3), "mc")};
    // Copied from `cut` so that flag, rest frame and reward stay equal. Both clips name item 3
    // with the same taken flag, which makes them two views of one item. Only the timeline differs,
    // without the sound and the change of view.
    RevealRow woodsTwin = cut;
    woodsTwin.timeline = frames().unlockAt(113);  // nothing plays it
    return {
        {.layout = endClip("g15.grass", 51, 51, "g15.item"),
         .row = {.restoreIf = "grasscutter_hit",
                 .restoreTo = Target::label("end"),
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(2).unlockAt(51),
                 .reward = pickup(2, takenFlag(2), "mc")}},
        {.layout = endClip("g15.knifeCut", 113, 113, "g15.item"), .row = cut},
        {.layout = endClip("g15.woodsTwin", 113, 113, "g15.item"), .row = woodsTwin},
    };
}

// The way that opens once the knife has cut; its name routes it.
ClipRows<FlagShowRow> flagShows() {
    return {{.layout = {"g15.cutWay", 1}, .row = {.shownIf = "knife_hit", .handCursor = true}}};
}

// A state clip played by a drop, resting on "end", or a display twin.
ClipRow<StateRow> endState(Layout l, const char* flag, bool f1Unlock, Timeline t) {
    // The row always restores to the label "end", so the layout passed in must carry it.
    return {.layout = std::move(l),
            .row = {.restoreIf = flag,
                    .restoreTo = Target::label("end"),
                    .f1Unlock = f1Unlock,
                    .timeline = std::move(t)}};
}

ClipRows<StateRow> states() {
    // The door keeps its way through, the hotspot "main2", on frame 29 alone. Until the door
    // stands open there is nothing to click that leads on.
    Layout door = endClip("g15.door", 29, 29);
    door.place("hit", "g15.hit", {120, 60, 120, 120});
    door.place("main2", "g15.hotspot", {20, 200, 120, 70}, 29, 29);
    // On frame 42 the torch sends the clip "hole", which layout.cpp puts beside it in "main2", to
    // frame 2. The hole thus opens one frame before the torch unlocks; on later visits its own row
    // restores it from the same flag.
    Layout torch = endClip("g15.torch", 43, 43);
    torch.place("hit", "g15.hit", {10, 8, 120, 60});  // within the clip, clear of the hotspots under it
    // Several rows share a flag because one event shows in several views: "firetorch_hit" drives
    // the torch, the hole and three twins. A twin keeps its own length, and its end frame is the
    // state to show.
    return {
        endState(door, "yellowkey_hit", true, frames().lockFrom(2).unlockAt(29).sound(20, "door")),
        endState(endClip("g15.ladderTarget", 2, 2), "ladder_hit", true, frames().unlockAt(2)),
        endState(torch, "firetorch_hit", true,
                 frames().lockFrom(2).unlockAt(43).at(42, Effect::start("game.hole", Goto::show(2)))),
        endState(endClip("g15.hole", 2, 2), "firetorch_hit", false, frames().neverUnlocks()),
        endState(endClip("g15.torchTwin1", 47, 47), "firetorch_hit", true, frames().neverUnlocks()),
        endState(endClip("g15.torchTwin2", 22, 22), "firetorch_hit", false, frames().neverUnlocks()),
        endState(endClip("g15.torchTwin3", 2, 2), "firetorch_hit", true, frames().neverUnlocks()),
        endState(endClip("g15.jumpTwin", 24, 24), "puzzlesolved10", false, frames().neverUnlocks()),
        endState(endClip("g15.tyreTwin", 3, 3), "tyre_hit", false, frames().unlockAt(3)),
        endState(endClip("g15.ignitionTwin", 21, 21), "blackkey_hit", true,
                 frames().lockFrom(2).unlockAt(21)),
    };
}

// The jump, which starts the clue animation, and the tyre of the far bank.
ClipRows<ClickClipRow> clicks() {
    // "puzzlesolved10" links the jump to the clue animation, which has it as its condition. The
    // jump switches to "zoom16", where that clip stands, on frame 5, one frame before its own
    // unlock.
    return {
        {.layout = endClip("g15.jump", 6, 6),
         .row = {.openedFlag = "puzzlesolved10",
                 .timeline = frames().lockFrom(2).unlockAt(6).at(5, Effect::view("zoom16"))}},
        {.layout = endClip("g15.tyreClip", 2, 2, "g15.item"),
         .row = {.openedFlag = "puzzlesolved12",
                 .timeline = frames().unlockAt(2),
                 .reward = pickup(22, takenFlag(22), "mc")}},
    };
}

// The clue animation after the jump, and the arrival on the far bank.
ClipRows<FirstViewRow> firstViews() {
    // The clue clip has two resting states before it plays: frame 1 while it is dark, and frame 2
    // once "firetorch_hit" is set but the jump is not yet made. The lock therefore starts at frame
    // 3. Its opened flag, "puzzlesolved11", is the one the paddle box needs.
    Layout clue = endClip("g15.clue", 24, 24);
    clue.place("clue", "g15.text.paddle", {40, 120, 200, 40}, 1, 24);  // shown once it is read out
    // The arrival's opened flag, "puzzlesolved2", is what the crossing hotspot tests, so after the
    // first landing the water leads straight to "main3".
    return {
        {.layout = clue,
         .row = {.start = FirstViewRow::Start::Frame1,
                 .condition = "puzzlesolved10",
                 .openedFlag = "puzzlesolved11",
                 .restoreTo = Target::label("end"),
                 .f1Unlock = true,
                 .waitFrame = 2,
                 .waitIf = "firetorch_hit",
                 .timeline = frames().lockFrom(3).unlockAt(24)}},
        {.layout = endClip("g15.arrival", 57, 57),
         .row = {.start = FirstViewRow::Start::Frame1,
                 .condition = "boat_hit",
                 .openedFlag = "puzzlesolved2",
                 .restoreTo = Target::label("end"),
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(2).unlockAt(57)}},
    };
}

// The boat bench's two wood slots.
ClipRows<SlotRow> slots() {
    ClipRows<SlotRow> out;
    // The numbers are the last frames of the two clips, not item ids, although items 16 and 17
    // exist as well.
    const std::pair<const char*, int> woods[] = {{"wood_hit1", 16}, {"wood_hit2", 17}};
    // With k = 0 this makes "g15.woodSlot1", with 16 frames and the flag "wood_hit1". The unlock
    // at frame 1 is there beside the one at the end because an empty slot rests on frame 1.
    for (int k = 0; k < 2; ++k)
        out.push_back(
            {.layout = endClip("g15.woodSlot" + std::to_string(k + 1), woods[k].second, woods[k].second),
             .row = {.positionFlag = woods[k].first,
                     .restoreTo = Target::label("end"),
                     .timeline = frames().lockFrom(2).unlockAt(1).unlockAt(woods[k].second)}});
    return out;
}

// Two-step targets of the near bank, the benches and the vehicle chain of the far bank.
ClipRows<StagedTargetRow> stagedTargets() {
    // The labels are the frames where the bench waits: 2 for the first rope, 25 for the second, 47
    // for the paddle and 48 with the finished boat.
    Layout boat = stagedClip("g15.boatBench", {{1, ""}, {2, "end"}, {25, "end1"}, {47, "end2"}, {48, "end3"}},
                             "g15.item");
    // The slots exist on frame 1 alone, where the bench waits for "puzzlesolved5". From frame 2
    // on, the pictures woodLeft and woodRight stand within the same places, so the wood seems to
    // stay.
    boat.place("w1", "g15.woodSlot1", {20, 150, 150, 100}, 1, 1);
    boat.place("w2", "g15.woodSlot2", {300, 150, 150, 100}, 1, 1);
    Layout wheel = stagedClip("g15.wheel", {{1, ""}, {3, "end"}, {119, "end1"}});
    wheel.place("hit", "g15.hit", {100, 60, 140, 140});
    // The stops follow the order of the labels, and the last is a rest. A lock starts on the frame
    // after a stop when a longer run follows: the milking stops at 1, 18 and 55, so it locks from
    // 2 and 19. A step to the very next frame gets no lock: the powder bench stops at 1, 2 and 63
    // and locks from 3 alone. Move a label and its lock frame, and any playFrom() after it, must
    // move too.
    return {
        {.layout = stagedClip("g15.milking", {{1, ""}, {18, "end"}, {55, "end1"}}, "g15.item"),
         .row = {.stops = {Stop::byClick(Target::frameNo(1), "puzzlesolved1", "self", Goto::playFrom(2))
                               .locking(false),
                           Stop::byDrop(Target::label("end"), "jug_hit").locking(false),
                           Stop::rest(Target::label("end1")).locking(false)},
                 .timeline = frames().lockFrom(2).lockFrom(19).neverUnlocks(),
                 .reward = pickup(5, takenFlag(5), "mc")}},
        {.layout = stagedClip("g15.bowlTarget", {{1, ""}, {3, "end"}, {64, "end1"}}, "g15.item"),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "bowl_hit").locking(false),
                           Stop::byDrop(Target::label("end"), "milk_hit").locking(false),
                           Stop::rest(Target::label("end1")).locking(false)},
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(2).lockFrom(4).neverUnlocks(),
                 .reward = pickup(7, takenFlag(7), "mc")}},
        {.layout = stagedClip("g15.powderBench", {{1, ""}, {2, "end"}, {63, "end1"}}, "g15.item"),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "machine_hit").locking(false),
                           Stop::byDrop(Target::label("end"), "woodbowl_hit").locking(false),
                           Stop::rest(Target::label("end1")).locking(false)},
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(3).neverUnlocks(),
                 .reward = pickup(27, takenFlag(27), "mc")}},
        {.layout = stagedClip("g15.torchBench", {{1, ""}, {50, "end"}, {89, "end1"}}, "g15.item"),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "woodpowder_hit").locking(false),
                           Stop::byDrop(Target::label("end"), "pipe_hit").locking(false),
                           Stop::rest(Target::label("end1")).locking(false)},
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(2).lockFrom(51).neverUnlocks(),
                 .reward = pickup(28, takenFlag(28), "mc")}},
        {.layout =
             stagedClip("g15.paddleBench", {{1, ""}, {2, "end"}, {3, "end1"}, {76, "end2"}}, "g15.item"),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "paddlewood_hit").locking(false),
                           Stop::byDrop(Target::label("end"), "nails_hit1").locking(false),
                           Stop::byDrop(Target::label("end1"), "hammer_hit").locking(false),
                           Stop::rest(Target::label("end2")).locking(false)},
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(4).neverUnlocks().sound(12, "hammer"),
                 .reward = pickup(29, takenFlag(29), "mc")}},
        {.layout = boat,
         .row = {.stops = {Stop::byFlag(Target::frameNo(1), "puzzlesolved5").locking(false),
                           Stop::byDrop(Target::label("end"), "rope_hit1").locking(false),
                           Stop::byDrop(Target::label("end1"), "rope_hit2").locking(false),
                           Stop::byDrop(Target::label("end2"), "paddle_hit").locking(false),
                           Stop::rest(Target::label("end3")).locking(false)},
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(3).lockFrom(26).neverUnlocks(),
                 .reward = pickup(30, takenFlag(30), "mc")}},
        {.layout = wheel,
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "tyre_hit").locking(false),
                           Stop::byDrop(Target::label("end"), "spanner_hit").locking(false),
                           Stop::rest(Target::label("end1")).locking(false)},
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(2).lockFrom(4).neverUnlocks()}},
        {.layout = stagedClip("g15.bottleTarget", {{1, ""}, {13, "end"}, {61, "end1"}}, "g15.item"),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "bottle_hit").locking(false),
                           Stop::byClick(Target::label("end"), "puzzlesolved3", "self", Goto::playFrom(14))
                               .locking(false),
                           Stop::rest(Target::label("end1")).locking(false)},
                 .timeline = frames().lockFrom(2).lockFrom(14).neverUnlocks(),
                 .reward = pickup(25, takenFlag(25), "mc")}},
        {.layout = stagedClip("g15.fuelCap", {{1, ""}, {2, "end"}, {62, "end1"}}),
         .row = {.stops = {Stop::byClick(Target::frameNo(1), "puzzlesolved4", "self", Goto::playFrom(2))
                               .locking(false),
                           Stop::byDrop(Target::label("end"), "fuel_hit").locking(false),
                           Stop::rest(Target::label("end1")).locking(false)},
                 .timeline = frames().lockFrom(3).neverUnlocks()}},
    };
}

// The boat launch, which sends the player across, and the ignition.
ClipRows<LockClipRow> lockClips() {
    // The launch shows "main3" on frame 84, one before its end, and there the arrival clip takes
    // over on the same flag, "boat_hit". Both rows also unlock at frame 1, where the clip waits
    // for its drop.
    return {
        {.layout = endClip("g15.launch", 85, 85),
         .row = {.restoreIf = "boat_hit",
                 .restoreTo = Target::label("end"),
                 .timeline = frames().lockFrom(2).unlockAt(1).unlockAt(85).sound(2, "boat"),
                 .view = "main3",
                 .sendAt = 84}},
        {.layout = endClip("g15.ignition", 21, 21),
         .row = {.restoreIf = "blackkey_hit",
                 .restoreTo = Target::label("end"),
                 .timeline = frames().lockFrom(2).unlockAt(1).unlockAt(21),
                 .view = "main3"}},
    };
}

// The vehicle: the tyre, then the key; input stays off while it drives away.
ClipRows<ExitDoorRow> exits() {
    // Frame 1 waits for the tyre and steps to frame 2; frame 2 waits for the key and plays on from
    // 3. The two stops are in that order, so the key has its effect only after the tyre.
    ExitDoorRow r{
        .start = ExitDoorRow::Start::ViewHook,
        .timeline = frames().neverUnlocks(),
        .stops = {{1, "tyre_hit", Goto::show(2), true}, {2, "blackkey_hit", Goto::playFrom(3), true}},
        .endFrame = 54};
    // Lists frames 3 to 52 one by one, which is the drive without its last two frames. The
    // timeline has no unlock frame, so nothing in it frees input on 53 and 54 either.
    for (int f = 3; f <= 52; ++f) r.timeline.lockOn.push_back(f);
    return {{.layout = {"g15.vehicle", 54}, .row = r}};
}

// Parts of a clip's picture that show what it is now, on the frames that show it (captions in
// presentation.cpp).
struct Picture {
    const char* symbol;
    // presentation.cpp finds its caption by this name together with the symbol, so a rename must
    // be made in both files.
    const char* name;
    Rect rect;
    // Both ends are included: 18, 18 means frame 18 alone.
    int first, last;
};
// The ranges follow the stops of the clips. On the boat bench the left rope shows from 25 to 47
// and the right one on 47 alone; on 48 all four pictures are gone, because the finished boat lies
// there.
const Picture kPictures[] = {
    {"g15.clue", "dark", {40, 240, 420, 40}, 1, 1},  // before the torch
    {"g15.clue", "high", {40, 240, 420, 40}, 2, 2},  // lit, not yet seen from the ledge
    {"g15.milking", "still", {40, 240, 420, 40}, 18, 18},
    {"g15.bowlTarget", "empty", {40, 240, 420, 40}, 64, 64},
    {"g15.bottleTarget", "under", {40, 240, 420, 40}, 13, 13},
    {"g15.fuelCap", "off", {40, 240, 420, 40}, 2, 62},
    {"g15.boatBench", "woodLeft", {20, 190, 150, 60}, 2, 47},
    {"g15.boatBench", "woodRight", {300, 190, 150, 60}, 2, 47},
    {"g15.boatBench", "ropeLeft", {20, 260, 150, 50}, 25, 47},
    {"g15.boatBench", "ropeRight", {300, 260, 150, 50}, 47, 47},
    {"g15.tyreTwin", "bare", {100, 100, 300, 60}, 1, 2},
    {"g15.tyreTwin", "fitted", {100, 100, 300, 60}, 3, 3},
};

// Works on any row type, since it touches the layout alone. A clip may collect several pictures,
// as the boat bench gets four. A picture whose symbol is in none of the row sets passed through
// here is dropped without a message.
template <class Row>
ClipRows<Row> pictured(ClipRows<Row> rows) {
    for (auto& r : rows)
        for (const Picture& p : kPictures)
            if (r.layout.symbol == p.symbol) r.layout.place(p.name, "g15.picture", p.rect, p.first, p.last);
    return rows;
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    definePlainSymbols(lib);
    framework::defineAs(lib, "g15.picture", platform::Kind::Decor);
    // Only the three row sets that own a symbol in kPictures go through pictured(). A picture for
    // a clip of another set, say a dial box, needs that set wrapped as well.
    return framework::registerRows(lib, pickups(), dialLocks(), reveals(), flagShows(), pictured(states()),
                                   clicks(), pictured(firstViews()), slots(), pictured(stagedTargets()),
                                   lockClips(), exits());
}

}  // namespace game15
