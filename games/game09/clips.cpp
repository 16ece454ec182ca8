// Game 9's scene clips: one pattern row per clip, registered with its layout, and the
// five-click book clue.
#include <algorithm>
#include <map>
#include <tuple>

#include "framework/dial_locks.hpp"
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game09/game09.hpp"
#include "games/game09/layout.hpp"
#include "platform/runtime.hpp"

namespace game09 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::Frames;
using framework::frames;
using framework::pickup;
using framework::Stop;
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

// The click run's registration, which registerRows finds for its rows.
RowCheck registerRow(platform::SymbolLibrary& lib, const Layout& layout, const ClickRunRow& row) {
    for (int f : row.rests)
        if (f < 1 || f >= layout.frames) return {"ClickRunMc " + layout.symbol + ": rest frame out of range"};
    if (row.rests.empty() || row.lastClickFlag.empty())
        return {"ClickRunMc " + layout.symbol + ": incomplete row"};
    attachFactory<ClickRunMc>(defineLayout(lib, layout), row);
    return {};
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
    int reward;        // item offered on "end"; 0: none
    bool button;       // the trigger is the button `oc`
    const char* clue;  // the text symbol on "end"; null: none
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

// The cabinet lock's answer: every clip of it shares one solved flag and passes the player on.
const std::vector<int> kCabinetAnswer = {3, 4, 5, 1};

struct DialDef {
    bool inRoom;       // a small lock in a room view, beside the hotspots it holds
    const char* clue;  // the text symbol showing its whole answer; empty: none
    framework::DialLock lock;
    bool cluePerDial = false;
};

const DialDef kDials[] = {
    {.inRoom = false,
     .clue = "g9.text.card2",
     .lock = {.symbol = "g9.dialPuzzle1",
              .end = 22,
              .row = {.answer = {2, 10, 10, 8},
                      .needs = "Ahit8",
                      .solvedFlag = "puzzlesolved1",
                      .removes = {2},
                      .timeline = frames().sound(2, "slide"),
                      .reward = pickup(3, takenFlags(), "mc")}}},
    {.inRoom = false,
     .clue = "g9.text.mobile",
     .lock = {.symbol = "g9.dialPuzzle2",
              .end = 22,
              .row = {.answer = {2, 13, 2},
                      .needs = "Ahit9",
                      .solvedFlag = "puzzlesolved2",
                      .removes = {6},
                      .timeline = frames().sound(2, "cboard"),
                      .reward = pickup(7, takenFlags(), "mc")}}},
    {.inRoom = false,
     .clue = "g9.text.book",
     .lock = {.symbol = "g9.cbdoor",
              .end = 22,
              .row = {.answer = {2, 3, 7, 11, 12},
                      .needs = "Bhit5",
                      .solvedFlag = "puzzlesolved3",
                      .removes = {8},
                      .timeline = frames().sound(2, "draw"),
                      .reward = pickup(9, takenFlags(), "mc")}}},
    {.inRoom = false,
     .clue = "",
     .lock = {.symbol = "g9.dialPuzzle5",
              .end = 22,
              .row = {.answer = {1, 3, 4, 5},
                      .needs = "Ahit6 & Dhit2",
                      .solvedFlag = "puzzlesolved5",
                      .timeline = frames().sound(2, "slide"),
                      .reward = pickup(16, takenFlags(), "mc")}},
     .cluePerDial = true},
    {.inRoom = false,
     .clue = "g9.text.box",
     .lock = {.symbol = "g9.dialPuzzle7",
              .end = 15,
              .row = {.answer = {1, 2, 3, 4},
                      .needs = "Chit1",
                      .solvedFlag = "puzzlesolved7",
                      .timeline = frames().sound(2, "slide"),
                      .reward = pickup(13, takenFlags(), "mc")}}},
    {.inRoom = false,
     .clue = "g9.text.paper",
     .lock = {.symbol = "g9.dialPuzzle10",
              .end = 15,
              .row = {.answer = {4, 5, 8},
                      .needs = "i11_Hit",
                      .solvedFlag = "puzzlesolved10",
                      .removes = {10},
                      .timeline = frames().sound(2, "cboard"),
                      .reward = pickup(12, takenFlags(), "mc")}}},
    // The cabinet lock: its close-up passes the player on at once, its twins after the solve delay.
    {.inRoom = false,
     .clue = "g9.text.flask",
     .lock = {.symbol = "g9.lockCloseUp",
              .end = 2,
              .row = {.answer = kCabinetAnswer,
                      .needs = "Ahit12",
                      .solvedFlag = "puzzlesolved6",
                      .removes = {16},
                      .delayMs = 0,
                      .solveView = "zoom21"}}},
    {.inRoom = true,
     .clue = "",
     .lock = {.symbol = "g9.lockTwin1",
              .end = 22,
              .row = {.answer = kCabinetAnswer,
                      .solvedFlag = "puzzlesolved6",
                      .solveView = "zoom22",
                      .reward = pickup(17, takenFlags(), "mc")}}},
    {.inRoom = false,
     .clue = "",
     .lock = {.symbol = "g9.lockTwin2",
              .end = 22,
              .row = {.answer = kCabinetAnswer,
                      .solvedFlag = "puzzlesolved6",
                      .solveView = "zoom22",
                      .reward = pickup(17, takenFlags(), "mc")}}},
};

}  // namespace

std::vector<DialPuzzle> dialPuzzles() {
    std::vector<DialPuzzle> out;
    for (const DialDef& d : kDials)
        out.push_back({d.lock.symbol.c_str(), d.lock.end, d.inRoom, d.clue, d.cluePerDial,
                       framework::dialPuzzleRow(d.lock)});
    return out;
}

namespace {

ClipRows<PickupRow> pickups() {
    ClipRows<PickupRow> out;
    for (const auto& p : kPickups)
        out.push_back({.layout = art::pickup(p.symbol),
                       .row = {.pickup = {.part = "self", .item = p.item, .taken = takenFlags()[p.item]}}});
    return out;
}

ClipRows<StagedTargetRow> stagedTargets() {
    return {
        // "zoom7": the door handle, turned by two clicks; the second sends the player to "main1".
        {.layout = art::doorHandle(),
         .row = {.stops = {Stop::byClick(Target::frameNo(1), "Ahit4", "self").sound("click").locking(false),
                           Stop::byClick(Target::label("end"), "Ahit5", "oc", Goto::playFrom(15))
                               .sound("click")
                               .locking(false),
                           Stop::rest(Target::label("end1"))},
                 .timeline = frames().neverUnlocks().sound(2, "slide").at(18, Effect::view("main1"))}},
        // "iner6" A: the clue paper, opened by a click, then erased by the eraser drop.
        {.layout = art::cluePaper(),
         .row = {.stops = {Stop::byClick(Target::frameNo(1), "Ahit11", "self").sound("click").locking(false),
                           Stop::byDrop(Target::label("end"), "i11_Hit").locking(false),
                           Stop::rest(Target::frameNo(55))},
                 .timeline = frames().neverUnlocks()}},
        // "zoom23" A: the iron box target: the box dropped in, then opened on `oc`.
        {.layout = art::ironBoxTarget(),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "i17_Hit").locking(false),
                           Stop::byClick(Target::label("s1"), "Ahit3", "oc", Goto::playFrom(20))
                               .sound("click")
                               .locking(false),
                           Stop::rest(Target::label("end"))},
                 .timeline = frames().neverUnlocks()}},
    };
}

ClipRows<FirstViewRow> firstViews() {
    return {
        // "main1" door: opens once the handle is turned twice.
        {.layout = art::door1(),
         .row = {.start = FirstViewRow::Start::ViewHook,
                 .condition = "Ahit5",
                 .openedFlag = "Dhit1",
                 .timeline = frames().neverUnlocks().sound(2, "slide")}},
        // "zoom10": the drawer opens once the three pens are in.
        {.layout = art::drawer(),
         .row = {.condition = "i3_Hit & i4_Hit & i5_Hit",
                 .openedFlag = "Ahit2",
                 .timeline = frames().unlockAt(17).sound(3, "draw"),
                 .reward = pickup(6, takenFlags(), "mc")}},
        // The cabinet of "zoom16", "zoom21" and "zoom22": opens once the cabinet lock is solved.
        {.layout = art::cabinet(),
         .row = {.start = FirstViewRow::Start::Both,
                 .condition = "puzzlesolved6",
                 .openedFlag = "Ahit1",
                 .f1Unlock = true,
                 .timeline = frames().unlockAt(22).sound(3, "cboard"),
                 .reward = pickup(17, takenFlags(), "mc")}},
    };
}

// "zoom28" A: the exit lock sends the player to "main3" once the key is in.
ClipRows<LockClipRow> lockClips() {
    return {{.layout = art::exitLock(),
             .row = {.restoreIf = "i18_Hit", .timeline = frames().neverUnlocks(), .view = "main3"}}};
}

// "main3" door: the exit.
ClipRows<ExitDoorRow> exits() {
    Frames t = frames().neverUnlocks().sound(3, "door");
    for (int on : kExitLockOn) t.lockFrom(on);
    return {{.layout = art::exitDoor(),
             .row = {.start = ExitDoorRow::Start::ViewHook, .trigger = "i18_Hit", .timeline = t}}};
}

ClipRows<SlotRow> slots() {
    ClipRows<SlotRow> out;
    for (const auto& s : kSlots)
        out.push_back({.layout = art::boardSlot(s.symbol, s.frames),
                       .row = {.positionFlag = s.flag, .timeline = frames().neverUnlocks()}});
    return out;
}

ClipRows<SlotBoardRow> boards() {
    return {
        // "zoom9" A: the pen holder; the drop rules complete it.
        {.layout = art::penHolder(),
         .row = {.slots = {"a1", "a2", "a3"},
                 .positionFlags = {"i3_Hit", "i4_Hit", "i5_Hit"},
                 .timeline = frames().neverUnlocks()}},
        // "zoom27" A: the shape board, opening on the key.
        {.layout = art::shapeBoard(),
         .row = {.slots = {"a1", "a2", "a3", "a4"},
                 .positionFlags = {"i12_Hit", "i13_Hit", "i14_Hit", "i15_Hit"},
                 .timeline = frames().unlockAt(18).sound(2, "slide"),
                 .reward = pickup(18, takenFlags(), "mc")}},
    };
}

// The clue animations of dial puzzle 5: each click replays them and stores the flag again; they
// rest on frame 1 only. The first shows dials 1 and 2 of the puzzle's answer, the second dials 3
// and 4; once played, what they showed stays readable on their rest frame.
struct RepeatClue {
    const char* symbol;
    const char* seen;
    const char* flag;
    int firstDial;
};
const RepeatClue kRepeatClues[] = {{"g9.dial5Clue1", "g9.dial5Seen1", "Ahit6", 1},
                                   {"g9.dial5Clue2", "g9.dial5Seen2", "Dhit2", 3}};

std::vector<std::string> textsOf(const RepeatClue& c) {
    return {art::dial5Clue(c.firstDial), art::dial5Clue(c.firstDial + 1)};
}

ClipRows<ClickClipRow> clicks() {
    ClipRows<ClickClipRow> out;
    for (const auto& w : kWindowClips)
        out.push_back({.layout = art::clickClip(w.symbol, w.endFrame, w.reward != 0, w.button, w.clue),
                       .row = {.clickable = w.button ? "oc" : "self",
                               .openedFlag = w.flag,
                               .handCursor = !w.button,
                               .timeline = frames().unlockAt(w.endFrame),
                               .reward = w.reward ? pickup(w.reward, takenFlags(), "mc") : Reward{}}});
    for (const auto& c : kRepeatClues)
        out.push_back({.layout = art::repeatClue(c.symbol, 48, c.seen, textsOf(c)),
                       .row = {.openedFlag = c.flag,
                               .restoreTo = Target::frameNo(1),
                               .restore = false,
                               .timeline = frames().unlockAt(1)}});
    return out;
}

ClipRows<FlagShowRow> flagShows() {
    ClipRows<FlagShowRow> out;
    for (const auto& c : kRepeatClues)
        out.push_back({.layout = art::clueTexts(c.seen, textsOf(c)), .row = {.shownIf = c.flag}});
    // "iner4" A: what the book showed stays readable once its five clicks were made.
    out.push_back({.layout = art::clueTexts("g9.bookSeen", {"g9.text.book"}), .row = {.shownIf = "Bhit5"}});
    return out;
}

// "iner4" A: the book clue, five clicks within one showing.
ClipRows<ClickRunRow> clickRuns() {
    return {{.layout = art::bookClue(),
             .row = {.rests = {1, 2, 8, 14, 20}, .unlockAt = {1, 2}, .lastClickFlag = "Bhit5"}}};
}

ClipRows<DialPuzzleRow> dialLocks() {
    ClipRows<DialPuzzleRow> out;
    for (const auto& d : kDials) out.push_back(framework::dialLockClip(d.lock, art::dialLock(d.inRoom)));
    return out;
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    art::definePlainSymbols(lib);
    return framework::registerRows(lib, pickups(), stagedTargets(), firstViews(), lockClips(), exits(),
                                   slots(), boards(), clicks(), flagShows(), clickRuns(), dialLocks());
}

}  // namespace game09
