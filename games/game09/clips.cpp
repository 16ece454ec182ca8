// Game 9's scene clips: one pattern row per clip, registered with its layout, and the
// five-click book clue.
#include <algorithm>
#include <map>
#include <tuple>

#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "games/game09/game09.hpp"
#include "games/game09/layout.hpp"
#include "platform/runtime.hpp"

namespace game09 {

using namespace framework::patterns;
using platform::Clip;
using platform::EventType;

namespace {

// A clip that rests on several frames, each passed by one click on the clip: the click plays on
// from the next frame. The last click also sets a flag; after it the clip plays through its last
// frame and comes round to frame 1, where it listens again. It keeps no state between showings.
struct ClickRunRow {
    std::vector<int> rests;
    std::vector<int> unlockAt;  // rest frames that release the input lock
    std::string lastClickFlag;
};

class ClickRunMc : public PatternClip {
public:
    explicit ClickRunMc(std::shared_ptr<const ClickRunRow> r) : row_(std::move(r)) {}

    void frameScript(int frame) override {
        const auto& rests = row_->rests;
        auto at = std::find(rests.begin(), rests.end(), frame);
        if (at == rests.end()) return;
        stop();
        if (std::find(row_->unlockAt.begin(), row_->unlockAt.end(), frame) != row_->unlockAt.end()) unlock();
        const bool last = at + 1 == rests.end();
        buttonMode = true;
        std::weak_ptr<Clip> self = weak_from_this();
        on(EventType::Click, "run", [this, self, frame, last](platform::Event&) {
            auto keep = self.lock();
            if (!keep || discarded()) return;
            sound("click");
            off(EventType::Click, "run");
            if (last) setFlag(row_->lastClickFlag);
            gotoAndPlay(frame + 1);
        });
    }

private:
    std::shared_ptr<const ClickRunRow> row_;
};

RowCheck registerClickRun(platform::SymbolLibrary& lib, const Layout& layout, const ClickRunRow& row) {
    for (int f : row.rests)
        if (f < 1 || f >= layout.frames) return {"ClickRunMc " + layout.symbol + ": rest frame out of range"};
    if (row.rests.empty() || row.lastClickFlag.empty())
        return {"ClickRunMc " + layout.symbol + ": incomplete row"};
    attachFactory<ClickRunMc>(defineLayout(lib, layout), row);
    return {};
}

Timeline unlockAt(int frame, std::vector<int> lockOn = {}, std::map<int, std::string> sounds = {}) {
    Timeline t;
    t.lockOn = std::move(lockOn);
    t.lockOff = std::vector<int>{frame};
    t.sounds = std::move(sounds);
    return t;
}

Timeline noLock(std::map<int, std::string> sounds = {}) {
    Timeline t;
    t.lockOff = std::vector<int>{};
    t.sounds = std::move(sounds);
    return t;
}

Reward pickupOn(int item) {
    Reward r;
    r.pickups.push_back({"mc", item, takenFlag(item), {}});
    return r;
}

struct Pickup {
    const char* symbol;
    int item;
};

const Pickup kPickups[] = {
    {"g9.card1Pickup", 1},      {"g9.pen2Pickup", 4},    {"g9.pen3Pickup", 5},
    {"g9.cluepaperPickup", 10}, {"g9.eraserPickup", 11}, {"g9.shape3Pickup", 14},
};

struct Slot {
    const char* symbol;
    const char* flag;
    int frames;  // its last frame shows the piece in place
};

const Slot kSlots[] = {
    {"g9.penSlot1", "i3_Hit", 19},    {"g9.penSlot2", "i4_Hit", 19},    {"g9.penSlot3", "i5_Hit", 18},
    {"g9.shapeSlot1", "i12_Hit", 18}, {"g9.shapeSlot2", "i13_Hit", 18}, {"g9.shapeSlot3", "i14_Hit", 18},
    {"g9.shapeSlot4", "i15_Hit", 18},
};

// Click clips of the inner windows: the flag is stored on the click, the end frame is "end".
struct WindowClip {
    const char* symbol;
    const char* flag;
    int endFrame;
    int reward;   // item offered on "end"; 0: none
    bool button;  // the trigger is the button `oc`
    const char* clue;
};

const WindowClip kWindowClips[] = {
    {"g9.card1Window", "Ahit7", 32, 2, false, nullptr},
    {"g9.card2Clue", "Ahit8", 12, 0, false, "g9.text.card2"},
    {"g9.mobileClue", "Ahit9", 29, 0, true, "g9.text.mobile"},
    {"g9.chainWindow", "Ahit10", 25, 15, false, nullptr},
    {"g9.flaskClue", "Ahit12", 23, 0, false, "g9.text.flask"},
    {"g9.bagWindow", "Ahit13", 15, 8, false, nullptr},
};

const int kExitLockOn[] = {2, 5, 9, 15, 23, 28, 37, 47, 54, 62, 70, 79, 87};

}  // namespace

std::vector<DialPuzzle> dialPuzzles() {
    auto plain = [](const char* symbol, std::vector<int> answer, const char* needs, const char* solved,
                    std::vector<int> removes, const char* opening, int endFrame, int reward) {
        DialPuzzleRow r;
        r.dials = static_cast<int>(answer.size());
        r.answer = std::move(answer);
        r.needs = needs;
        r.solvedFlag = solved;
        r.removes = std::move(removes);
        r.delayMs = 300;
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = unlockAt(endFrame, {}, {{2, opening}});
        if (reward) r.reward = pickupOn(reward);
        return DialPuzzle{symbol, endFrame, r};
    };
    // The cabinet lock: every clip of it shares one solved flag and passes the player on.
    auto cabinetLock = [](const char* symbol, const char* needs, std::vector<int> removes, const char* view,
                          int delayMs, int endFrame, int reward) {
        DialPuzzleRow r;
        r.dials = 4;
        r.answer = {3, 4, 5, 1};
        r.needs = needs;
        r.solvedFlag = "puzzlesolved6";
        r.removes = std::move(removes);
        r.delayMs = delayMs;
        r.solveView = view;
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = unlockAt(endFrame);
        if (reward) r.reward = pickupOn(reward);
        return DialPuzzle{symbol, endFrame, r};
    };
    return {
        plain("g9.dialPuzzle1", {2, 10, 10, 8}, "Ahit8", "puzzlesolved1", {2}, "slide", 22, 3),
        plain("g9.dialPuzzle2", {2, 13, 2}, "Ahit9", "puzzlesolved2", {6}, "cboard", 22, 7),
        plain("g9.cbdoor", {2, 3, 7, 11, 12}, "Bhit5", "puzzlesolved3", {8}, "draw", 22, 9),
        plain("g9.dialPuzzle5", {1, 3, 4, 5}, "Dhit2 & Ahit6", "puzzlesolved5", {}, "slide", 22, 16),
        plain("g9.dialPuzzle7", {1, 2, 3, 4}, "Chit1", "puzzlesolved7", {}, "slide", 15, 13),
        plain("g9.dialPuzzle10", {4, 5, 8}, "i11_Hit", "puzzlesolved10", {10}, "cboard", 15, 12),
        cabinetLock("g9.lockCloseUp", "Ahit12", {16}, "zoom21", 0, 2, 0),
        cabinetLock("g9.lockTwin1", "", {}, "zoom22", 300, 22, 17),
        cabinetLock("g9.lockTwin2", "", {}, "zoom22", 300, 22, 17),
    };
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    art::definePlainSymbols(lib);

    for (const auto& p : kPickups) {
        PickupRow r;
        r.pickup = {"self", p.item, takenFlag(p.item), {}};
        r.f1Unlock = true;
        keep(registerPickup(lib, art::pickup(p.symbol), r));
    }

    {  // "zoom7": the door handle, turned by two clicks; the second sends the player to "main1".
        StagedTargetRow r;
        StagedStop first;
        first.at = Target::frameNo(1);
        first.by = StagedStop::By::Click;
        first.flag = "Ahit4";
        first.part = "self";
        first.segment = Goto::playFrom(2);
        first.clickSound = "click";
        first.segmentLock = false;
        StagedStop second = first;
        second.at = Target::label("end");
        second.flag = "Ahit5";
        second.part = "oc";
        second.segment = Goto::playFrom(15);
        StagedStop turned;
        turned.at = Target::label("end1");
        turned.by = StagedStop::By::None;
        r.stops = {first, second, turned};
        r.f1Unlock = true;
        r.timeline = noLock({{2, "slide"}});
        r.timeline.effects = {{18, Effect::view("main1")}};
        keep(registerStagedTarget(lib, art::doorHandle(), r));
    }
    {  // "main1" door: opens once the handle is turned twice.
        FirstViewRow r;
        r.start = FirstViewRow::Start::ViewHook;
        r.condition = "Ahit5";
        r.openedFlag = "Dhit1";
        r.f1Unlock = false;
        r.timeline = noLock({{2, "slide"}});
        keep(registerFirstView(lib, art::door1(), r));
    }
    {  // "zoom28" A: the exit lock sends the player to "main3" once the key is in.
        LockClipRow r;
        r.restoreIf = "i18_Hit";
        r.timeline = noLock();
        r.view = "main3";
        keep(registerLockClip(lib, art::exitLock(), r));
    }
    {  // "main3" door: the exit.
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::ViewHook;
        r.trigger = "i18_Hit";
        r.timeline = noLock({{3, "door"}});
        r.timeline.lockOn.assign(std::begin(kExitLockOn), std::end(kExitLockOn));
        r.end = EndStep::A;
        keep(registerExitDoor(lib, art::exitDoor(), r));
    }

    for (const auto& s : kSlots) {
        SlotRow r;
        r.positionFlag = s.flag;
        r.timeline = noLock();
        keep(registerSlot(lib, art::boardSlot(s.symbol, s.frames), r));
    }
    {  // "zoom9" A: the pen holder; the drop rules complete it.
        SlotBoardRow r;
        r.slots = {"a1", "a2", "a3"};
        r.positionFlags = {"i3_Hit", "i4_Hit", "i5_Hit"};
        r.completion = BoardCompletion::Rule;
        r.timeline = noLock();
        keep(registerSlotBoard(lib, art::penHolder(), r));
    }
    {  // "zoom27" A: the shape board, opening on the key.
        SlotBoardRow r;
        r.slots = {"a1", "a2", "a3", "a4"};
        r.positionFlags = {"i12_Hit", "i13_Hit", "i14_Hit", "i15_Hit"};
        r.completion = BoardCompletion::Rule;
        r.timeline = unlockAt(18, {}, {{2, "slide"}});
        r.reward = pickupOn(18);
        keep(registerSlotBoard(lib, art::shapeBoard(), r));
    }
    {  // "zoom10": the drawer opens once the three pens are in.
        FirstViewRow r;
        r.condition = "i3_Hit & i4_Hit & i5_Hit";
        r.openedFlag = "Ahit2";
        r.f1Unlock = false;
        r.timeline = unlockAt(17, {}, {{3, "draw"}});
        r.reward = pickupOn(6);
        keep(registerFirstView(lib, art::drawer(), r));
    }
    {  // The cabinet of "zoom16", "zoom21" and "zoom22": opens once the cabinet lock is solved.
        FirstViewRow r;
        r.start = FirstViewRow::Start::Both;
        r.condition = "puzzlesolved6";
        r.openedFlag = "Ahit1";
        r.f1Unlock = true;
        r.timeline = unlockAt(22, {}, {{3, "cboard"}});
        r.reward = pickupOn(17);
        keep(registerFirstView(lib, art::cabinet(), r));
    }

    for (const auto& w : kWindowClips) {
        ClickClipRow r;
        r.clickable = w.button ? "oc" : "self";
        r.openedFlag = w.flag;
        r.clickSound = "click";
        r.opens = Goto::playFrom(2);
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.handCursor = !w.button;
        r.timeline = unlockAt(w.endFrame);
        if (w.reward) r.reward = pickupOn(w.reward);
        keep(
            registerClickClip(lib, art::clickClip(w.symbol, w.endFrame, w.reward != 0, w.button, w.clue), r));
    }
    // The clue animations of dial puzzle 5: each click replays them and stores the flag again; they rest
    // on frame 1 only.
    for (const auto& [symbol, flag, clue] : {std::tuple{"g9.dial5Clue1", "Ahit6", "g9.text.dial5first"},
                                             std::tuple{"g9.dial5Clue2", "Dhit2", "g9.text.dial5second"}}) {
        ClickClipRow r;
        r.clickable = "self";
        r.openedFlag = flag;
        r.clickSound = "click";
        r.opens = Goto::playFrom(2);
        r.restore = false;
        r.restoreTo = Target::frameNo(1);
        r.f1Unlock = true;
        r.timeline = unlockAt(1);
        keep(registerClickClip(lib, art::repeatClue(symbol, 48, clue), r));
    }
    {  // "iner6" A: the clue paper, opened by a click, then erased by the eraser drop.
        StagedTargetRow r;
        StagedStop closed;
        closed.at = Target::frameNo(1);
        closed.by = StagedStop::By::Click;
        closed.flag = "Ahit11";
        closed.part = "self";
        closed.segment = Goto::playFrom(2);
        closed.clickSound = "click";
        closed.segmentLock = false;
        StagedStop opened;
        opened.at = Target::label("end");
        opened.by = StagedStop::By::Drop;
        opened.flag = "i11_Hit";
        opened.segmentLock = false;
        StagedStop erased;
        erased.at = Target::frameNo(55);
        erased.by = StagedStop::By::None;
        r.stops = {closed, opened, erased};
        r.f1Unlock = true;
        r.timeline = noLock();
        keep(registerStagedTarget(lib, art::cluePaper(), r));
    }
    {  // "zoom23" A: the iron box target: the box dropped in, then opened on `oc`.
        StagedTargetRow r;
        StagedStop empty;
        empty.at = Target::frameNo(1);
        empty.by = StagedStop::By::Drop;
        empty.flag = "i17_Hit";
        empty.segmentLock = false;
        StagedStop placed;
        placed.at = Target::label("s1");
        placed.by = StagedStop::By::Click;
        placed.flag = "Ahit3";
        placed.part = "oc";
        placed.segment = Goto::playFrom(20);
        placed.clickSound = "click";
        placed.segmentLock = false;
        StagedStop opened;
        opened.at = Target::label("end");
        opened.by = StagedStop::By::None;
        r.stops = {empty, placed, opened};
        r.f1Unlock = true;
        r.timeline = noLock();
        keep(registerStagedTarget(lib, art::ironBoxTarget(), r));
    }
    {  // "iner4" A: the book clue, five clicks within one showing.
        ClickRunRow r;
        r.rests = {1, 2, 8, 14, 20};
        r.unlockAt = {1, 2};
        r.lastClickFlag = "Bhit5";
        keep(registerClickRun(lib, art::bookClue(), r));
    }

    for (const auto& d : dialPuzzles()) {
        const bool twin1 = std::string(d.symbol) == "g9.lockTwin1";
        keep(registerDialPuzzle(
            lib, art::dialPuzzle(d.symbol, d.row.dials, d.endFrame, !d.row.reward.empty(), twin1), d.row));
    }
    return keep.list;
}

}  // namespace game09
