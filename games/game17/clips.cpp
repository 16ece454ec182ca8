// Game 17's scene clips: one pattern row per clip with its artwork, and the game's own
// sliding puzzle.
#include "framework/game.hpp"
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game17/game17.hpp"
#include "platform/runtime.hpp"

namespace game17 {

using namespace framework::patterns;
using platform::EventType;
using platform::Rect;
using platform::Role;

namespace {

const Rect kItem{0, 0, 90, 64};
constexpr int kCells = 10;

// The sliding puzzle: a click on a cell next to the blank moves its picture into the blank.
class SlidingPuzzleMc : public PatternClip {
public:
    explicit SlidingPuzzleMc(std::shared_ptr<const SlidingRow> r) : row_(std::move(r)) {}

    void frameScript(int frame) override {
        if (frame == 1) {
            stop();
            solved_ = false;
            if (flag(row_->solvedFlag)) {
                restoreTo(Target::last());
                return;
            }
            for (int k = 1; k <= kCells; ++k) {
                platform::Clip* c = cell(k);
                if (!c) continue;
                c->buttonMode = true;
                c->on(EventType::Click, "slide", [this, k](platform::Event&) { fun(k); });
            }
            getpos();
        } else if (frame == 2) {
            if (!restoring()) lock();
        } else if (frame == totalFrames()) {
            stop();
            unlock();
            wirePickup({"mc1", row_->reward, takenFlag(row_->reward), {}}, false);
        }
    }

private:
    platform::Clip* cell(int k) { return child("i" + std::to_string(k)); }

    void getpos() {
        for (int k = 1; k <= kCells; ++k)
            if (platform::Clip* c = cell(k)) c->gotoAndStop(row_->start[k - 1]);
    }

    std::vector<int> frames() {
        std::vector<int> f;
        for (int k = 1; k <= kCells; ++k) f.push_back(cell(k) ? cell(k)->currentFrame() : 0);
        return f;
    }

    void fun(int k) {
        if (solved_ || discarded()) return;
        if (int e = blankNeighbour(*row_, frames(), k); e > 0) {
            cell(e)->gotoAndStop(cell(k)->currentFrame());
            cell(k)->gotoAndStop(1);
        }
        checkfun();
    }

    void checkfun() {
        if (frames() != row_->answer) return;
        solved_ = true;
        for (int k = 1; k <= kCells; ++k)
            if (platform::Clip* c = cell(k)) {
                c->off(EventType::Click, "slide");
                c->buttonMode = false;
            }
        setFlag(row_->solvedFlag);
        later(row_->delayMs, [this] { gotoAndPlay(2); });
    }

    std::shared_ptr<const SlidingRow> row_;
    bool solved_ = false;
};

const char* const kHacksawUses = "hacksaw_hit1 & hacksaw_hit2";
const char* const kFirestickUses = "firestick_hit1 & firestick_hit2";

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    defineAs(lib, "g17.hotspot", Role::Hotspot);
    defineAs(lib, "g17.link", Role::Button);
    defineAs(lib, "g17.item", Role::Item);
    defineAs(lib, "g17.hit", Role::Scene);
    defineAs(lib, "g17.dial", Role::Button, 5);
    defineAs(lib, "g17.button", Role::Button);
    defineAs(lib, "g17.counter", Role::Scene, 10);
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
const CellTile kCellTiles[kCells] = {
    {2, 0, 9, 1}, {0, 0.5, 2, 4}, {4, 1, 6, 2},   {8, 1, 10, 4}, {2, 2, 5, 3},
    {5, 2, 8, 3}, {2.5, 3, 5, 4}, {5, 3, 7.5, 4}, {0, 4, 5, 5},  {5, 4, 10, 5},
};

void registerSliding(platform::SymbolLibrary& lib) {
    platform::Symbol& s = lib.define("g17.sliding", 3);
    s.label(3, "end");
    constexpr double unitX = 48, unitY = 56, inset = 3;
    for (int k = 1; k <= kCells; ++k) {
        const CellTile& t = kCellTiles[k - 1];
        s.place("i" + std::to_string(k), "g17.cell",
                {10 + t.left * unitX + inset, 15 + t.top * unitY + inset,
                 (t.right - t.left) * unitX - 2 * inset, (t.bottom - t.top) * unitY - 2 * inset},
                1, 1);
    }
    s.place("mc1", "g17.item", {200, 120, kItem.w, kItem.h}, 3, 3);
    auto row = std::make_shared<const SlidingRow>(slidingPuzzle());
    s.factory = [row] { return std::make_shared<SlidingPuzzleMc>(row); };
}

// The art of the rows of dialPuzzles(), in the same order.
struct DialArt {
    const char* symbol;
    int frames;
};
const DialArt kDialArt[] = {{"g17.counterLock", 1}, {"g17.elevenDials", 9}, {"g17.fourDials", 2}};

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
            l.place("n" + num, "g17.dial", {5.0 + (i % 6) * 80, 20.0 + (i / 6) * 90, 70, 70}, 1, 1);
        }
    }
    if (!row.pressedText.empty()) l.place(row.pressedText, "g17.field", {200, 260, 80, 30}, 1, 1);
    for (const auto& p : row.reward.pickups)
        l.place(p.part, "g17.item", {200, 120, kItem.w, kItem.h}, a.frames, a.frames);
    return l;
}

}  // namespace

int blankNeighbour(const SlidingRow& row, const std::vector<int>& frames, int cell) {
    if (cell < 1 || cell > static_cast<int>(row.adj.size())) return 0;
    for (int e : row.adj[cell - 1])
        if (e >= 1 && e <= static_cast<int>(frames.size()) && frames[e - 1] == 1) return e;
    return 0;
}

std::string cellsClue(int row) { return "g17.text.cells" + std::to_string(row); }

SlidingRow slidingPuzzle() {
    SlidingRow r;
    r.start = {1, 2, 3, 4, 6, 5, 7, 8, 9, 10};
    r.answer = {2, 7, 4, 3, 5, 6, 9, 8, 1, 10};
    r.adj = {{2, 3, 4},    {1, 9, 5}, {1, 5, 6},  {1, 6, 10}, {2, 3, 7, 6},
             {3, 4, 8, 5}, {5, 9, 8}, {6, 7, 10}, {2, 7, 10}, {9, 8, 4}};
    r.solvedFlag = "puzzlesolved16";
    r.reward = 13;
    return r;
}

std::vector<DialPuzzleRow> dialPuzzles() {
    DialPuzzleRow lock;
    lock.dials = 2;
    lock.letter = "n";
    lock.stepper = true;
    lock.displayLetter = "a";
    lock.pressedText = "str";
    lock.answer = {8, 9};
    lock.needs = "puzzlesolved15";
    lock.clickSound = "";
    lock.solvedFlag = "puzzlesolved6";
    lock.delayMs = 300;
    lock.solveView = "zoom12";
    lock.restoreTo = Target::view("zoom12");
    lock.restoreViewUnless = "puzzlesolved17";
    lock.restoreShowsAnswer = true;
    lock.f1Unlock = true;
    lock.timeline = framework::frames().neverUnlocks();

    auto dials = [](std::vector<int> answer, const char* needs, const char* solved, int remove, int end,
                    int reward) {
        DialPuzzleRow r;
        r.dials = static_cast<int>(answer.size());
        r.letter = "n";
        r.answer = std::move(answer);
        r.needs = needs;
        r.clickSound = "";
        r.solvedFlag = solved;
        r.removes = {remove};
        r.delayMs = 300;
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = framework::frames().lockFrom(2).unlockAt(end);
        r.reward = framework::pickup(reward, takenFlag(reward), "mc");
        return r;
    };
    return {
        lock,
        dials({5, 2, 3, 4, 1, 5, 2, 1, 3, 3, 4}, "magnifier_hit", "puzzlesolved7", 11, 9, 12),
        dials({5, 5, 5, 5}, "puzzlesolved12", "puzzlesolved8", 12, 2, 14),
    };
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    definePlainSymbols(lib);
    registerSliding(lib);
    {  // "zoom35": the cells' clue beside the puzzle, once the first clue paper has been found.
        FlagShowRow r;
        r.shownIf = takenFlag(7);
        Layout l{"g17.cellsCopy", 1};
        const int rows = static_cast<int>(slidingPuzzle().answer.size()) / kCellsRow;
        for (int k = 1; k <= rows; ++k)
            l.place(k == 1 ? "clue" : "clue" + std::to_string(k), cellsClue(k), {0, 45.0 * (k - 1), 70, 40});
        keep(registerFlagShow(lib, l, r));
    }

    // ---- pickups
    const std::pair<const char*, int> pickups[] = {
        {"g17.hacksaw", 1}, {"g17.bucket", 8}, {"g17.magnifier", 9}};
    for (const auto& [symbol, item] : pickups) {
        PickupRow r;
        r.pickup = {"mc", item, takenFlag(item), {}};
        r.f1Unlock = true;
        Layout l{symbol, 1};
        l.place("mc", "g17.item", kItem);
        keep(registerPickup(lib, l, r));
    }

    // ---- click clips and boxes
    struct Click {
        const char* symbol;
        const char* flag;
        int end;
        int reward;  // 0: none
    };
    const Click clicks[] = {
        {"g17.cutClick", "puzzlesolved9", 2, 0},   {"g17.lampClick", "puzzlesolved12", 2, 0},
        {"g17.orangeBox", "puzzlesolved3", 2, 2},  {"g17.redBox", "puzzlesolved4", 5, 4},
        {"g17.violetBox", "puzzlesolved5", 15, 5}, {"g17.gauzeBox", "puzzlesolved13", 2, 10},
    };
    for (const auto& c : clicks) {
        ClickClipRow r;
        r.clickable = "self";
        r.openedFlag = c.flag;
        r.clickSound = "";
        r.opens = Goto::playFrom(2);
        r.openDelayMs = 0;
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.handCursor = true;
        r.timeline =
            c.end > 2 ? framework::frames().lockFrom(2).unlockAt(c.end) : framework::frames().unlockAt(2);
        if (c.reward) r.reward = framework::pickup(c.reward, takenFlag(c.reward), "mc");
        keep(registerClickClip(
            lib, framework::endClip(c.symbol, c.end, c.end, c.reward > 0 ? "g17.item" : ""), r));
    }

    // ---- the yellow-key box and the two-step match box
    {
        RevealRow r;
        r.restoreIf = "yellowkey_hit";
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = framework::frames().lockFrom(2).unlockAt(11);
        r.reward = framework::pickup(17, takenFlag(17), "mc");
        keep(registerReveal(lib, framework::endClip("g17.keyBox", 11, 11, "g17.item"), r));
    }
    keep(registerStagedTarget(
        lib, framework::stagedClip("g17.matchBox", {{1, ""}, {2, ""}, {16, "end"}}, "g17.item"),
        StagedTargetRow{.stops = {framework::Stop::byClick(Target::frameNo(1), "puzzlesolved10", "self",
                                                           Goto::playFrom(2))
                                      .locking(false),
                                  framework::Stop::byClick(Target::frameNo(2), "puzzlesolved11", "self",
                                                           Goto::playFrom(3))
                                      .locking(false),
                                  framework::Stop::rest(Target::label("end")).locking(false)},
                        .f1Unlock = true,
                        .timeline = framework::frames().lockFrom(3).neverUnlocks(),
                        .reward = framework::pickup(15, takenFlag(15), "mc")}));

    // ---- the saw cuts and the display twin of the first
    {
        Layout l = framework::stagedClip("g17.firstCut", {{1, ""}, {31, "end"}, {37, "end1"}}, "g17.item");
        l.place("hit", "g17.hit", {180, 100, 140, 110}, 1, 1);
        StagedTargetRow r = StagedTargetRow{
            .stops = {framework::Stop::byDrop(Target::frameNo(1), "hacksaw_hit1").locking(false),
                      framework::Stop::byClick(Target::label("end"), "puzzlesolved14", "self",
                                               Goto::playFrom(32))
                          .locking(false),
                      framework::Stop::rest(Target::label("end1")).locking(false)},
            .f1Unlock = true,
            .timeline = framework::frames().lockFrom(2).lockFrom(32).neverUnlocks(),
            .reward = framework::pickup(3, takenFlag(3), "mc")};
        r.timeline.handBacks = {framework::handBack(1, 30, kHacksawUses, 31, "end")};
        keep(registerStagedTarget(lib, l, r));
    }
    {
        StateRow r;
        r.restoreIf = "hacksaw_hit1";
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = framework::frames().neverUnlocks();
        keep(registerState(lib, framework::endClip("g17.cutTwin", 2, 2), r));
    }
    {
        Layout l = framework::stagedClip("g17.secondCut", {{1, ""}, {29, "end"}, {31, "end1"}, {65, "end2"}},
                                         "g17.item");
        l.place("t1", "g17.hit", {180, 100, 140, 110}, 31, 31);
        StagedTargetRow r = StagedTargetRow{
            .stops = {framework::Stop::byDrop(Target::frameNo(1), "hacksaw_hit2").locking(false),
                      framework::Stop::byDrop(Target::label("end"), "tub_hit").locking(false),
                      framework::Stop::byClick(Target::label("end1"), "puzzlesolved2", "t1",
                                               Goto::playFrom(32))
                          .locking(false),
                      framework::Stop::rest(Target::label("end2")).locking(false)},
            .f1Unlock = true,
            .timeline = framework::frames().lockFrom(2).lockFrom(30).lockFrom(32).neverUnlocks(),
            .reward = framework::pickup(9, takenFlag(9), "mc")};
        r.timeline.effects = {{2, Effect::remove(7)}};
        r.timeline.handBacks = {framework::handBack(1, 28, kHacksawUses, 29, "end")};
        keep(registerStagedTarget(lib, l, r));
    }

    // ---- the gauze, the lamp and the magnifier
    {
        StagedTargetRow r = StagedTargetRow{
            .stops = {framework::Stop::byDrop(Target::frameNo(1), "net_hit").locking(false),
                      framework::Stop::byDrop(Target::label("end"), "firestick_hit1").locking(false),
                      framework::Stop::rest(Target::label("end1")).locking(false)},
            .f1Unlock = true,
            .timeline = framework::frames().lockFrom(2).lockFrom(8).neverUnlocks(),
            .reward = framework::pickup(11, takenFlag(11), "mc")};
        r.timeline.handBacks = {framework::handBack(15, 20, kFirestickUses, 88, "end1")};
        keep(registerStagedTarget(
            lib, framework::stagedClip("g17.netHeat", {{1, ""}, {7, "end"}, {88, "end1"}}, "g17.item"), r));
    }
    {
        RevealRow r;
        r.restoreIf = "firestick_hit2";
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = framework::frames().lockFrom(2).unlockAt(16);
        r.timeline.handBacks = {framework::handBack(15, 15, kFirestickUses, 16, "end")};
        r.reward = framework::pickup(16, takenFlag(16), "mc");
        keep(registerReveal(lib, framework::endClip("g17.lampLight", 16, 16, "g17.item"), r));
    }
    {
        RevealRow r;
        r.restoreIf = "magnifier_hit";
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = framework::frames().lockFrom(2).unlockAt(20);
        Layout l = framework::endClip("g17.magnifierGauze", 20, 20);
        l.place("clue", "g17.text.dials", {60, 140, 360, 40}, 20, 20);
        keep(registerReveal(lib, l, r));
    }

    // ---- the diamond frame
    for (int k = 1; k <= 4; ++k) {
        SlotRow r;
        r.positionFlag = "diamond_hit" + std::to_string(k);
        r.restoreTo = Target::label("end");
        r.timeline = framework::frames().lockFrom(2).unlockAt(1).unlockAt(5);
        const std::string symbol = "g17.diamondSlot" + std::to_string(k);
        keep(registerSlot(lib, framework::endClip(symbol, 5, 5), r));
    }
    {
        Layout l = framework::endClip("g17.diamondFrame", 3, 3, "g17.item");
        for (int k = 1; k <= 4; ++k)
            l.place("d" + std::to_string(k), "g17.diamondSlot" + std::to_string(k),
                    {20.0 + (k - 1) * 120, 150, 100, 80}, 1, 3);
        SlotBoardRow r;
        r.slots = {"d1", "d2", "d3", "d4"};
        r.positionFlags = numberedFlags("diamond_hit", 4);
        r.groupFlag = "puzzlesolved1";
        r.completion = BoardCompletion::Rule;
        r.restoreTo = Target::label("end");
        r.timeline = framework::frames().lockFrom(2).unlockAt(1).unlockAt(3);
        r.reward = framework::pickup(6, takenFlag(6), "mc");
        keep(registerSlotBoard(lib, l, r));
    }

    // ---- the two-counter lock, its hotspot and the first clue paper; the dial puzzles
    const auto dials = dialPuzzles();
    for (size_t i = 0; i < dials.size(); ++i)
        keep(registerDialPuzzle(lib, dialArt(kDialArt[i], dials[i]), dials[i]));
    {
        FlagShowRow r;
        r.shownIf = "puzzlesolved6";
        r.handCursor = true;
        r.stops = false;
        keep(registerFlagShow(lib, Layout{"g17.lockWay", 1}, r));
    }
    {
        RevealRow r;
        r.restoreIf = "puzzlesolved6";
        r.restoreTo = Target::frameNo(2);
        r.f1Unlock = false;
        r.timeline = framework::frames().unlockAt(2);
        r.reward = framework::pickup(7, takenFlag(7), "mc");
        keep(registerReveal(
            lib, framework::endClip("g17.cluePaper", 2, 0).place("mc", "g17.item", kItem, 2, 2), r));
    }

    // ---- the apparatus and the end
    {
        StagedTargetRow r = StagedTargetRow{
            .stops = {framework::Stop::byDrop(Target::frameNo(1), "firelamp_hit").locking(false),
                      framework::Stop::byDrop(Target::label("end"), "hammer_hit").locking(false),
                      framework::Stop::rest(Target::label("end1")).locking(false)},
            .f1Unlock = true,
            .timeline = framework::frames().lockFrom(2).lockFrom(45).neverUnlocks()};
        r.timeline.effects = {{87, Effect::start("parent", Goto::show(2))}};
        keep(registerStagedTarget(
            lib, framework::stagedClip("g17.apparatus", {{1, ""}, {44, "end"}, {88, "end1"}}), r));
    }
    {
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::Shown;
        r.timeline = framework::frames().lockFrom(2).lockFrom(3).lockFrom(4).neverUnlocks();
        r.endFrame = 28;
        Layout l{"g17.exit", 30};
        l.stopAtStart = false;
        keep(registerExitDoor(lib, l, r));
    }
    {
        StateRow r;
        r.restoreIf = "hammer_hit";
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = framework::frames().unlockAt(2);
        Layout l = framework::endClip("g17.apparatusHolder", 2, 2);
        l.place("l1", "g17.apparatus", {100, 60, 300, 200}, 1, 1);
        l.place("exit", "g17.exit", {0, 0, 500, 310}, 2, 2);
        keep(registerState(lib, l, r));
    }
    return keep.list;
}

}  // namespace game17
