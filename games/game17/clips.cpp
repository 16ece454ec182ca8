// Game 17's scene clips: one pattern row per clip with its artwork, and the game's own
// sliding puzzle.
#include "framework/game.hpp"
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game17/game17.hpp"
#include "platform/runtime.hpp"

namespace game17 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::endClip;
using framework::frames;
using framework::handBack;
using framework::pickup;
using framework::stagedClip;
using framework::Stop;
using platform::EventType;
using platform::Rect;
using platform::Role;

namespace {

// Most clips take just the width and height from here and give their own position.
const Rect kItem{0, 0, 90, 64};
// The start, answer and neighbour lists of slidingPuzzle() and the tiles in kCellTiles all hold
// this many entries, and getpos() and registerSliding() index them by cell number.
constexpr int kCells = 10;

// The sliding puzzle: a click on a cell next to the blank moves its picture into the blank.
class SlidingPuzzleMc : public PatternClip {
public:
    // The row is shared and constant, so what changes during play is in the cells' current frames
    // and in solved_.
    explicit SlidingPuzzleMc(std::shared_ptr<const SlidingRow> r) : row_(std::move(r)) {}

    // The clip has three stages: frame 1 is the playable puzzle, frame 2 takes the input lock as
    // the solved animation starts, and the last frame releases it and offers the reward.
    // checkfun() is what moves the clip from the first stage to the second.
    void frameScript(int frame) override {
        if (frame == 1) {
            stop();
            solved_ = false;
            // A puzzle solved earlier goes straight to the reward frame. Returning here keeps the
            // cells unwired and skips the start layout.
            if (flag(row_->solvedFlag)) {
                restoreTo(Target::last());
                return;
            }
            for (int k = 1; k <= kCells; ++k) {
                platform::Clip* c = cell(k);
                if (!c) continue;
                c->buttonMode = true;
                // The name "slide" is the handle by which checkfun() removes this listener again.
                c->on(EventType::Click, "slide", [this, k](platform::Event&) { fun(k); });
            }
            // Unfinished moves are not stored anywhere, so an unsolved puzzle begins from the
            // start layout each time this script runs.
            getpos();
        } else if (frame == 2) {
            // A restore plays no solved animation, so it takes no lock.
            if (!restoring()) lock();
        } else if (frame == totalFrames()) {
            stop();
            unlock();
            wirePickup({"mc1", row_->reward, takenFlag(row_->reward), {}}, false);
        }
    }

private:
    // Gives null when the clip has no such child, which is why the callers test the result.
    platform::Clip* cell(int k) { return child("i" + std::to_string(k)); }

    // Sets the start layout rather than reading one. A cell's frame number is the picture it
    // shows, and frame 1 is the blank.
    void getpos() {
        for (int k = 1; k <= kCells; ++k)
            if (platform::Clip* c = cell(k)) c->gotoAndStop(row_->start[k - 1]);
    }

    // Reads the board in cell order, the form that blankNeighbour() and the answer use. A missing
    // cell counts as 0, which is neither the blank nor a picture in the answer. Inside this class
    // the name hides framework::frames.
    std::vector<int> frames() {
        std::vector<int> f;
        for (int k = 1; k <= kCells; ++k) f.push_back(cell(k) ? cell(k)->currentFrame() : 0);
        return f;
    }

    // In the start layout the blank is cell 1. A click on cell 2 finds it among the neighbours 1,
    // 9 and 5, so cell 1 then shows picture 2 and cell 2 becomes the blank. A click on the blank
    // itself, or on a cell away from it, moves nothing.
    void fun(int k) {
        // solved_ stops further moves during the delay between the last move and frame 2.
        if (solved_ || discarded()) return;
        if (int e = blankNeighbour(*row_, frames(), k); e > 0) {
            // The picture must be copied before the clicked cell turns blank, or its number would
            // be lost.
            cell(e)->gotoAndStop(cell(k)->currentFrame());
            cell(k)->gotoAndStop(1);
        }
        checkfun();
    }

    void checkfun() {
        // The whole board has to match, the blank included: the answer has its 1 in cell 9.
        if (frames() != row_->answer) return;
        solved_ = true;
        for (int k = 1; k <= kCells; ++k)
            if (platform::Clip* c = cell(k)) {
                c->off(EventType::Click, "slide");
                c->buttonMode = false;
            }
        // The flag is set before the delay, not after it, so if the player leaves during the wait,
        // frame 1 finds the puzzle solved on the next visit.
        setFlag(row_->solvedFlag);
        later(row_->delayMs, [this] { gotoAndPlay(2); });
    }

    std::shared_ptr<const SlidingRow> row_;
    // Covers the current play only and is cleared on frame 1; the lasting record is the row's
    // solvedFlag.
    bool solved_ = false;
};

// The hacksaw serves both cuts and the firestick both the net and the lamp. Each condition joins
// the flags of the two uses, and both clips of a pair pass the same one to handBack().
const char* const kHacksawUses = "hacksaw_hit1 & hacksaw_hit2";
const char* const kFirestickUses = "firestick_hit1 & firestick_hit2";

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g17");
    defineAs(lib, "g17.link", platform::Kind::RoomLink);
    // The dial answers in dialPuzzles() run from 1 to 5, within these five frames.
    defineAs(lib, "g17.dial", platform::Kind::Dial, 5);
    defineAs(lib, "g17.button", platform::Kind::PuzzleButton);
    defineAs(lib, "g17.counter", Role::Scene, 10);
    // One frame for each of the ten pictures, with frame 1 as the blank.
    defineAs(lib, "g17.cell", Role::Button, 10);
    // The clue texts; presentation.cpp writes them from the answers.
    for (const auto& c : presentation().clues) framework::defineText(lib, c.symbol, "");
    framework::defineText(lib, "g17.field", "");
}

// The cells as tiles of a map, in grid units (left, top, right, bottom): two cells share an
// edge exactly where a picture can slide between them; cells that meet only at a corner do not.
// Read left to right, top to bottom, the cells come in their own order, as the clue lists them.
struct CellTile {
    double left, top, right, bottom;
};
// Must agree with the neighbour lists in slidingPuzzle(). Cell 1, for example, meets cell 2 along
// x 2 from y 0.5 to 1, and cells 3 and 4 along y 1, which gives its list 2, 3, 4. Cells 7 and 10
// touch just at the point (5, 4) and are not neighbours.
const CellTile kCellTiles[kCells] = {
    {2, 0, 9, 1}, {0, 0.5, 2, 4}, {4, 1, 6, 2},   {8, 1, 10, 4}, {2, 2, 5, 3},
    {5, 2, 8, 3}, {2.5, 3, 5, 4}, {5, 3, 7.5, 4}, {0, 4, 5, 5},  {5, 4, 10, 5},
};

void registerSliding(platform::SymbolLibrary& lib) {
    // The three frames are the stages that SlidingPuzzleMc::frameScript() handles; it takes the
    // last one from totalFrames().
    platform::Symbol& s = lib.define("g17.sliding", 3);
    s.label(3, "end");
    constexpr double unitX = 48, unitY = 56, inset = 3;
    for (int k = 1; k <= kCells; ++k) {
        const CellTile& t = kCellTiles[k - 1];
        // Turns grid units into a box that is inset on all sides, leaving a gap of 6 between
        // touching cells. Cell 1 gets left 10 + 2 * 48 + 3 = 109, top 18, width 7 * 48 - 6 = 330
        // and height 50.
        s.place("i" + std::to_string(k), "g17.cell",
                {10 + t.left * unitX + inset, 15 + t.top * unitY + inset,
                 (t.right - t.left) * unitX - 2 * inset, (t.bottom - t.top) * unitY - 2 * inset},
                1, 1);
    }
    // The name and the frame must fit the wirePickup() call that the clip makes on its last frame.
    s.place("mc1", "g17.item", {200, 120, kItem.w, kItem.h}, 3, 3);
    // The factory keeps the row alive and hands the same one to every clip it makes.
    auto row = std::make_shared<const SlidingRow>(slidingPuzzle());
    s.factory = [row] { return std::make_shared<SlidingPuzzleMc>(row); };
}

// The art of the rows of dialPuzzles(), in the same order.
struct DialArt {
    const char* symbol;
    int frames;
};
// dialLocks() pairs these with the rows by index, so a new puzzle needs an entry at the same place
// in both lists. The frame counts 9 and 2 repeat the end frames given in dialPuzzles().
const DialArt kDialArt[] = {{"g17.counterLock", 1}, {"g17.elevenDials", 9}, {"g17.fourDials", 2}};

// Names the parts as the row expects them: a stepper lock gets a button "n" and a counter "a" for
// each dial, the latter matching its displayLetter, while other puzzles get clickable dials "n".
Layout dialArt(const DialArt& a, const DialPuzzleRow& row) {
    Layout l{a.symbol, a.frames};
    if (a.frames > 1) l.label(a.frames, "end");
    for (int k = 1; k <= row.dials; ++k) {
        const int i = k - 1;
        const std::string num = std::to_string(k);
        if (row.stepper) {
            l.place("n" + num, "g17.button", {40.0 + i * 200, 200, 80, 50}, 1, 1);
            l.place("a" + num, "g17.counter", {40.0 + i * 200, 40, 80, 120}, 1, 1);
        } else {
            // Six dials fill a line, then the next starts 90 lower. Of the eleven dials, the
            // seventh stands at x 5, y 110 and the last at x 325, y 110.
            l.place("n" + num, "g17.dial", {5.0 + (i % 6) * 80, 20.0 + (i / 6) * 90, 70, 70}, 1, 1);
        }
    }
    if (!row.pressedText.empty()) l.place(row.pressedText, "g17.field", {200, 260, 80, 30}, 1, 1);
    // The reward is placed on the last frame alone, so it cannot be seen before the puzzle has
    // played to its end.
    for (const auto& p : row.reward.pickups)
        l.place(p.part, "g17.item", {200, 120, kItem.w, kItem.h}, a.frames, a.frames);
    return l;
}

}  // namespace

// Returns the number of the neighbouring cell that shows frame 1, or 0 if there is none or the
// cell number is out of range. Cells count from 1, hence the shifted indexes.
int blankNeighbour(const SlidingRow& row, const std::vector<int>& frames, int cell) {
    if (cell < 1 || cell > static_cast<int>(row.adj.size())) return 0;
    for (int e : row.adj[cell - 1])
        if (e >= 1 && e <= static_cast<int>(frames.size()) && frames[e - 1] == 1) return e;
    return 0;
}

std::string cellsClue(int row) { return "g17.text.cells" + std::to_string(row); }

SlidingRow slidingPuzzle() {
    SlidingRow r;
    // Entry k - 1 is the picture that cell k shows. The blank starts in cell 1 and has to end in
    // cell 9.
    r.start = {1, 2, 3, 4, 6, 5, 7, 8, 9, 10};
    r.answer = {2, 7, 4, 3, 5, 6, 9, 8, 1, 10};
    // Each pair of neighbours is listed from both sides; with one side missing, a picture could
    // slide one way but not back.
    r.adj = {{2, 3, 4},    {1, 9, 5}, {1, 5, 6},  {1, 6, 10}, {2, 3, 7, 6},
             {3, 4, 8, 5}, {5, 9, 8}, {6, 7, 10}, {2, 7, 10}, {9, 8, 4}};
    r.solvedFlag = "puzzlesolved16";
    r.reward = 13;
    return r;
}

std::vector<DialPuzzleRow> dialPuzzles() {
    // Solving this lock leads to another view, zoom12, and gives no item, so its clip has a single
    // frame.
    DialPuzzleRow lock;
    lock.dials = 2;
    lock.stepper = true;
    lock.displayLetter = "a";
    lock.pressedText = "str";
    lock.answer = {8, 9};
    lock.needs = "puzzlesolved15";
    lock.clickSound = "";
    lock.solvedFlag = "puzzlesolved6";
    lock.solveView = "zoom12";
    lock.restoreTo = Target::view("zoom12");
    lock.restoreViewUnless = "puzzlesolved17";
    lock.restoreShowsAnswer = true;
    lock.timeline = framework::frames().neverUnlocks();

    // The arguments after the answer are the condition flag, the solved flag, the item to remove,
    // the last frame and the item given as reward.
    auto dials = [](std::vector<int> answer, const char* needs, const char* solved, int remove, int end,
                    int reward) {
        DialPuzzleRow r;
        // The count must be read before the next line moves the answer away.
        r.dials = static_cast<int>(answer.size());
        r.answer = std::move(answer);
        r.needs = needs;
        r.clickSound = "";
        r.solvedFlag = solved;
        r.removes = {remove};
        r.timeline = framework::frames().lockFrom(2).unlockAt(end);
        r.reward = framework::pickup(reward, takenFlag(reward), "mc");
        return r;
    };
    // The order is that of kDialArt. The last two rows form a chain: the eleven dials give item
    // 12, which the four dials remove when they are solved and replace with item 14.
    return {
        lock,
        dials({5, 2, 3, 4, 1, 5, 2, 1, 3, 3, 4}, "magnifier_hit", "puzzlesolved7", 11, 9, 12),
        dials({5, 5, 5, 5}, "puzzlesolved12", "puzzlesolved8", 12, 2, 14),
    };
}

namespace {

// Each clip is a single frame whose part "mc" is the item; the part name in the row has to match
// the one placed in the layout.
ClipRows<PickupRow> pickups() {
    ClipRows<PickupRow> out;
    for (const auto& [symbol, item] :
         {std::pair{"g17.hacksaw", 1}, std::pair{"g17.bucket", 8}, std::pair{"g17.magnifier", 9}}) {
        Layout l{symbol, 1};
        l.place("mc", "g17.item", kItem);
        out.push_back(
            {.layout = l, .row = {.pickup = {.part = "mc", .item = item, .taken = takenFlag(item)}}});
    }
    return out;
}

// Click clips and boxes.
struct Click {
    const char* symbol;
    const char* flag;
    // The last frame, where the clip rests once opened. Above 2 there is an animation before it.
    int end;
    int reward;  // 0: none
};
const Click kClicks[] = {
    {"g17.cutClick", "puzzlesolved9", 2, 0},   {"g17.lampClick", "puzzlesolved12", 2, 0},
    {"g17.orangeBox", "puzzlesolved3", 2, 2},  {"g17.redBox", "puzzlesolved4", 5, 4},
    {"g17.violetBox", "puzzlesolved5", 15, 5}, {"g17.gauzeBox", "puzzlesolved13", 2, 10},
};

ClipRows<ClickClipRow> clicks() {
    ClipRows<ClickClipRow> out;
    // A clip that ends on frame 2 has no frames to guard and just unlocks there. A longer one
    // locks from frame 2 until its end: the violet box is locked from frame 2 and released at 15.
    for (const auto& c : kClicks)
        out.push_back(
            {.layout = endClip(c.symbol, c.end, c.end, c.reward > 0 ? "g17.item" : ""),
             .row = {.openedFlag = c.flag,
                     .timeline = c.end > 2 ? frames().lockFrom(2).unlockAt(c.end) : frames().unlockAt(2),
                     .reward = c.reward ? pickup(c.reward, takenFlag(c.reward), "mc") : Reward{}}});
    return out;
}

// The yellow-key box, the lamp, the magnifier on the gauze and the first clue paper.
ClipRows<RevealRow> reveals() {
    Layout gauze = endClip("g17.magnifierGauze", 20, 20);
    // The dial clue is placed on frame 20 alone, the frame labelled "end", so a later visit that
    // restores to that label shows it again.
    gauze.place("clue", "g17.text.dials", {60, 140, 360, 40}, 20, 20);
    // Each row goes back to its finished frame when its restoreIf flag is set. For the lamp that
    // flag is the firestick's second use, so its hand-back condition also waits for the first use
    // in the net clip. The clue paper names its resting frame by number, the others by label.
    return {
        {.layout = endClip("g17.keyBox", 11, 11, "g17.item"),
         .row = {.restoreIf = "yellowkey_hit",
                 .restoreTo = Target::label("end"),
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(2).unlockAt(11),
                 .reward = pickup(17, takenFlag(17), "mc")}},
        {.layout = endClip("g17.lampLight", 16, 16, "g17.item"),
         .row = {.restoreIf = "firestick_hit2",
                 .restoreTo = Target::label("end"),
                 .f1Unlock = true,
                 .timeline =
                     frames().lockFrom(2).unlockAt(16).handsBack(handBack(15, 15, kFirestickUses, 16, "end")),
                 .reward = pickup(16, takenFlag(16), "mc")}},
        {.layout = gauze,
         .row = {.restoreIf = "magnifier_hit",
                 .restoreTo = Target::label("end"),
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(2).unlockAt(20)}},
        {.layout = endClip("g17.cluePaper", 2, 0).place("mc", "g17.item", kItem, 2, 2),
         .row = {.restoreIf = "puzzlesolved6",
                 .restoreTo = Target::frameNo(2),
                 .timeline = frames().unlockAt(2),
                 .reward = pickup(7, takenFlag(7), "mc")}},
    };
}

// The two-step match box, the saw cuts, the gauze and the apparatus.
ClipRows<StagedTargetRow> stagedTargets() {
    // The drop on frame 1 plays to 31 and the click there plays on from 32 to 37, where item 3
    // waits. The timeline locks at the first frame of each stretch, so a changed label frame means
    // changing those numbers too.
    Layout firstCut = stagedClip("g17.firstCut", {{1, ""}, {31, "end"}, {37, "end1"}}, "g17.item");
    firstCut.place("hit", "g17.hit", {180, 100, 140, 110}, 1, 1);
    Layout secondCut =
        stagedClip("g17.secondCut", {{1, ""}, {29, "end"}, {31, "end1"}, {65, "end2"}}, "g17.item");
    // Frame 31 is "end1", the stop that waits for a click on this part. Before it come two drops,
    // the saw on frame 1 and the tub on frame 29.
    secondCut.place("t1", "g17.hit", {180, 100, 140, 110}, 31, 31);
    // In each row the stops follow the labels of the layout in order. The last two arguments of
    // handBack() name one resting frame twice, by number and by label, as in 29 and "end" for the
    // second cut, so they have to be changed together with stagedClip()'s list.
    return {
        {.layout = stagedClip("g17.matchBox", {{1, ""}, {2, ""}, {16, "end"}}, "g17.item"),
         .row = {.stops = {Stop::byClick(Target::frameNo(1), "puzzlesolved10", "self", Goto::playFrom(2))
                               .locking(false),
                           Stop::byClick(Target::frameNo(2), "puzzlesolved11", "self", Goto::playFrom(3))
                               .locking(false),
                           Stop::rest(Target::label("end")).locking(false)},
                 .timeline = frames().lockFrom(3).neverUnlocks(),
                 .reward = pickup(15, takenFlag(15), "mc")}},
        {.layout = firstCut,
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "hacksaw_hit1").locking(false),
                           Stop::byClick(Target::label("end"), "puzzlesolved14", "self", Goto::playFrom(32))
                               .locking(false),
                           Stop::rest(Target::label("end1")).locking(false)},
                 .timeline = frames().lockFrom(2).lockFrom(32).neverUnlocks().handsBack(
                     handBack(1, 30, kHacksawUses, 31, "end")),
                 .reward = pickup(3, takenFlag(3), "mc")}},
        {.layout = secondCut,
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "hacksaw_hit2").locking(false),
                           Stop::byDrop(Target::label("end"), "tub_hit").locking(false),
                           Stop::byClick(Target::label("end1"), "puzzlesolved2", "t1", Goto::playFrom(32))
                               .locking(false),
                           Stop::rest(Target::label("end2")).locking(false)},
                 .timeline = frames()
                                 .lockFrom(2)
                                 .lockFrom(30)
                                 .lockFrom(32)
                                 .neverUnlocks()
                                 .at(2, Effect::remove(7))
                                 .handsBack(handBack(1, 28, kHacksawUses, 29, "end")),
                 .reward = pickup(9, takenFlag(9), "mc")}},
        {.layout = stagedClip("g17.netHeat", {{1, ""}, {7, "end"}, {88, "end1"}}, "g17.item"),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "net_hit").locking(false),
                           Stop::byDrop(Target::label("end"), "firestick_hit1").locking(false),
                           Stop::rest(Target::label("end1")).locking(false)},
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(2).lockFrom(8).neverUnlocks().handsBack(
                     handBack(15, 20, kFirestickUses, 88, "end1")),
                 .reward = pickup(11, takenFlag(11), "mc")}},
        {.layout = stagedClip("g17.apparatus", {{1, ""}, {44, "end"}, {88, "end1"}}),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "firelamp_hit").locking(false),
                           Stop::byDrop(Target::label("end"), "hammer_hit").locking(false),
                           Stop::rest(Target::label("end1")).locking(false)},
                 .f1Unlock = true,
                 .timeline = frames().lockFrom(2).lockFrom(45).neverUnlocks().at(
                     87, Effect::start("parent", Goto::show(2)))}},
    };
}

// The display twin of the first cut, and the apparatus holder with the end.
ClipRows<StateRow> states() {
    Layout holder = endClip("g17.apparatusHolder", 2, 2);
    // The apparatus is on frame 1 alone and the exit on frame 2. At its frame 87 the apparatus
    // sends its parent, this holder, to frame 2, which ends the one and brings in the other.
    holder.place("l1", "g17.apparatus", {100, 60, 300, 200}, 1, 1);
    holder.place("exit", "g17.exit", {0, 0, 500, 310}, 2, 2);
    // Neither clip waits for input: both go to "end" from a flag that another clip's drop uses,
    // hacksaw_hit1 from the first cut and hammer_hit from the apparatus.
    return {
        {.layout = endClip("g17.cutTwin", 2, 2),
         .row = {.restoreIf = "hacksaw_hit1",
                 .restoreTo = Target::label("end"),
                 .f1Unlock = true,
                 .timeline = frames().neverUnlocks()}},
        {.layout = holder,
         .row = {.restoreIf = "hammer_hit",
                 .restoreTo = Target::label("end"),
                 .f1Unlock = true,
                 .timeline = frames().unlockAt(2)}},
    };
}

// The diamond frame and its four slots.
ClipRows<SlotRow> diamondSlots() {
    // Slot k keeps its state in diamond_hit k, one of the flags that the frame in boards() also
    // reads to tell when all four are filled.
    ClipRows<SlotRow> out;
    for (int k = 1; k <= 4; ++k)
        out.push_back({.layout = endClip("g17.diamondSlot" + std::to_string(k), 5, 5),
                       .row = {.positionFlag = "diamond_hit" + std::to_string(k),
                               .restoreTo = Target::label("end"),
                               .timeline = frames().lockFrom(2).unlockAt(1).unlockAt(5)}});
    return out;
}

ClipRows<SlotBoardRow> boards() {
    // The slots stay on all three frames, so the diamonds remain in view beside the reward. They
    // stand 120 apart and are 100 wide, the last one ending at x 480.
    Layout l = endClip("g17.diamondFrame", 3, 3, "g17.item");
    for (int k = 1; k <= 4; ++k)
        l.place("d" + std::to_string(k), "g17.diamondSlot" + std::to_string(k),
                {20.0 + (k - 1) * 120, 150, 100, 80}, 1, 3);
    return {{.layout = l,
             .row = {.slots = {"d1", "d2", "d3", "d4"},
                     .positionFlags = numberedFlags("diamond_hit", 4),
                     .groupFlag = "puzzlesolved1",
                     .restoreTo = Target::label("end"),
                     .timeline = frames().lockFrom(2).unlockAt(1).unlockAt(3),
                     .reward = pickup(6, takenFlag(6), "mc")}}};
}

// The two-counter lock and the dial puzzles.
ClipRows<DialPuzzleRow> dialLocks() {
    ClipRows<DialPuzzleRow> out;
    const auto dials = dialPuzzles();
    // Takes the art and the row at the same index, so kDialArt needs at least as many entries as
    // dialPuzzles() returns.
    for (size_t i = 0; i < dials.size(); ++i)
        out.push_back({.layout = dialArt(kDialArt[i], dials[i]), .row = dials[i]});
    return out;
}

// The two-counter lock's hotspot, once it is open.
ClipRows<FlagShowRow> flagShows() {
    // "zoom35": the cells' clue beside the puzzle, once the first clue paper has been found.
    Layout cells{"g17.cellsCopy", 1};
    // The division drops a remainder, so kCellsRow has to divide the ten cells evenly or the last
    // ones get no clue line.
    const int rows = static_cast<int>(slidingPuzzle().answer.size()) / kCellsRow;
    // The first line is named plain "clue" and the later ones "clue2" and so on, each 45 below the
    // one before.
    for (int k = 1; k <= rows; ++k)
        cells.place(k == 1 ? "clue" : "clue" + std::to_string(k), cellsClue(k), {0, 45.0 * (k - 1), 70, 40});
    // The first row shows its clip by puzzlesolved6, the flag that the two-counter lock sets.
    return {{.layout = {"g17.lockWay", 1},
             .row = {.shownIf = "puzzlesolved6", .handCursor = true, .stops = false}},
            {.layout = cells, .row = {.shownIf = takenFlag(7)}}};
}

ClipRows<ExitDoorRow> exits() {
    Layout l{"g17.exit", 30};
    // The holder brings this clip in on its frame 2, and the ending then has to run by itself
    // without waiting for a click.
    l.stopAtStart = false;
    return {{.layout = l,
             .row = {.start = ExitDoorRow::Start::Shown,
                     .timeline = frames().lockFrom(2).lockFrom(3).lockFrom(4).neverUnlocks(),
                     .endFrame = 28}}};
}

}  // namespace

// The sliding puzzle has its own class instead of a pattern row and is registered separately. The
// returned lines come from registerRows() alone; the two calls before it report nothing.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    definePlainSymbols(lib);
    registerSliding(lib);
    return framework::registerRows(lib, pickups(), clicks(), reveals(), stagedTargets(), states(),
                                   diamondSlots(), boards(), dialLocks(), flagShows(), exits());
}

}  // namespace game17
