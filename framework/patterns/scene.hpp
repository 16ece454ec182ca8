// Scene-clip patterns. Each is one clip class parameterised by a row; a game registers a
// row with its layout and places instances of the symbol in its views.
//
// Every pattern rebuilds its state from the flags at frame 1 (its view shows it afresh each
// time), writes every flag it sets to the flag record and the save store before any delay,
// plays sounds on the frames that name them, and switches the input lock on the frames its
// row gives. Optional row fields take the family's value (ClipStyle) when left empty.
#pragma once

#include "framework/patterns/common.hpp"

namespace framework::patterns {

// ---------------------------------------------------------------- rows

struct PickupRow {
    PickupPart pickup;             // guard: the extra guard
    std::optional<bool> f1Unlock;  // family
    std::vector<Effect> after;     // steps that follow the pickup in the same click
};

struct ItemPropRow {
    std::string part = "self";  // or "oc"
    Cond hideIf;                // usually the taken flag
};

struct FlagShowRow {
    Cond shownIf;
    bool handCursor = false;
    bool byFun = false;  // the view hook decides, not frame 1
    bool stops = true;   // false: frame 1 leaves the clip playing
};

struct RevealRow {
    Cond restoreIf;
    Target restoreTo = Target::last();
    std::optional<bool> f1Unlock;  // default no: a reveal takes no clicks
    Timeline timeline;
    Reward reward;
    bool twin = false;  // display twin: hides the taken item, wires nothing
};

struct StateRow {
    Cond restoreIf;
    Target restoreTo = Target::last();
    std::optional<bool> f1Unlock;
    Timeline timeline;  // its steps start other clips at given frames
    Cond shownIf;       // visibility at frame 1; empty: always shown
};

struct ClickClipRow {
    std::string clickable;  // empty: the family's click part ("self" or "mc")
    std::string openedFlag;
    Cond guard;
    Cond wiredIf;  // frame 1 wires the click part only while this holds; empty: always
    std::optional<std::string> clickSound;
    std::optional<Goto> opens;  // play from 2 / show frame 2 / play on / show "a2"
    std::optional<int> openDelayMs;
    std::vector<Effect> also;  // at the same moment: another clip started, a parent's fun()
    Target restoreTo = Target::family();
    bool restore = true;  // false: opens again on every visit
    std::optional<bool> f1Unlock;
    std::optional<bool> handCursor;
    Timeline timeline;
    Reward reward;
    bool twin = false;
};

struct FirstViewRow {
    enum class Start { Frame1, ViewHook, Both };
    Start start = Start::Frame1;
    Cond condition;
    std::string openedFlag;
    bool flagAtStart = false;  // false: set at the last frame
    Target restoreTo = Target::last();
    std::optional<bool> f1Unlock;
    // A waiting stage: frame 1 shows waitFrame once waitIf holds; the start test runs there and
    // the animation plays from the frame after it. 0: none.
    int waitFrame = 0;
    Cond waitIf;
    Timeline timeline;
    Reward reward;
    bool twin = false;
};

struct TriggeredAnimRow {
    std::vector<int> lockOn = {2};
    std::optional<std::vector<int>> lockOff;  // nullopt: the frame before the last
    std::map<int, std::string> sounds;
};

struct HandBackRow {
    HandBack handBack;  // item, hand-back frame, used-up condition, end
    Timeline timeline;  // default lock on at 2; lock off per family next to the end frame
};

struct LockClipRow {
    Cond restoreIf;
    // Where the restore rests. The last frame sends the player on; another frame stays there.
    Target restoreTo = Target::last();
    Timeline timeline;
    std::string view;
    int sendAt = 0;  // 0: the last frame; else a frame inside the animation
    bool twin = false;
};

struct StagedStop {
    enum class By { Drop, Click, Flag, None };
    Target at = Target::frameNo(1);
    By by = By::Drop;
    std::string flag;                  // the stage flag that leaves this stop
    std::string part;                  // Click: the child clicked ("self" or a path)
    Goto segment = Goto::playFrom(2);  // Click: where the clip plays on
    std::string clickSound;
    bool segmentLock = true;          // lock at the segment's first frame, unlock before the next stop
    std::vector<PickupPart> pickups;  // offered while the clip waits at this stop
    std::vector<Effect> afterPickup;  // steps that follow a pickup of this stop in the same click
    int segmentDelayMs = 0;           // Click: the wait between the click and the segment
    bool flagPassesOn = true;         // false: a set stage flag does not pass the stop at a restore
    // A set stage flag plays the segment again (its locks included) instead of passing the stop,
    // unless this condition holds; empty: it passes the stop.
    Cond replayUnless;
    bool replays = false;
};

struct StagedTargetRow {
    std::vector<StagedStop> stops;  // the last one is the final rest frame
    std::optional<bool> f1Unlock;
    Timeline timeline;  // extra lock frames, sounds, steps, hand-back segments
    Reward reward;      // at the final stop (may end the game: Effect::endGame)
};

struct SlotRow {
    std::string positionFlag;
    Target restoreTo = Target::last();
    Timeline timeline;
    bool asksBoard = false;
    std::string ownFlag;  // set and stored before asking the board
};

struct SlotBoardRow {
    std::vector<std::string> slots;
    std::vector<std::string> positionFlags;
    std::string groupFlag;                      // may be empty (family A boards)
    std::optional<BoardCompletion> completion;  // the family's
    // The rule forms' wait. The board does not use it: the filling drop rule's completion waits.
    std::optional<int> delayMs;
    std::string checkName;  // the board's check operation (self-checking boards)
    Cond restoreIf;         // empty: the group flag, else all position flags
    Target restoreTo = Target::last();
    Goto opens = Goto::playFrom(2);
    Timeline timeline;
    Reward reward;
};

struct GatedStop {
    int frame = 1;
    Cond when;
    Goto go = Goto::playOn();
    bool unlock = false;
};

struct ExitDoorRow {
    enum class Start { ViewHook, Drop, Shown, Flag };
    Start start = Start::ViewHook;
    Cond trigger;
    Timeline timeline;  // lock-on frames (2 and the renewals), sounds
    std::optional<EndStep> end;
    std::optional<int> delayMs;
    std::string flagFirst;  // set and stored in the frame before the last
    std::vector<GatedStop> stops;
    int endFrame = 0;      // 0: the last frame
    bool endsGame = true;  // false: the door stops on its end frame; another clip ends the game
};

// ---------------------------------------------------------------- classes

class PickupMc : public RowClip<PickupRow> {
public:
    using RowClip::RowClip;
    void frameScript(int frame) override;
};

class ItemPropMc : public RowClip<ItemPropRow> {
public:
    using RowClip::RowClip;
    void frameScript(int frame) override;
};

class FlagShowMc : public RowClip<FlagShowRow> {
public:
    using RowClip::RowClip;
    void frameScript(int frame) override;
    void fun() override;
};

class RevealMc : public RestingRowClip<RevealRow> {
public:
    using RestingRowClip::RestingRowClip;
    bool controlsLive() override { return false; }

private:
    void atFirstFrame() override;
    void atRest() override;
};

class StateMc : public RestingRowClip<StateRow> {
public:
    using RestingRowClip::RestingRowClip;
    bool controlsLive() override { return false; }

private:
    void atFirstFrame() override;
};

class ClickClipMc : public RestingRowClip<ClickClipRow, FirstUnlock::Family> {
public:
    using RestingRowClip::RestingRowClip;
    bool controlsLive() override { return !row_->twin; }
    // Opened and at rest, a thing of a one-word name says so ("Open cover"), named as its clickable
    // part is where it has no caption.
    void showState() override;

private:
    void atFirstFrame() override;
    void atRest() override;
    void clicked();
    platform::Clip* part_ = nullptr;
    std::string opened_;  // the caption it took once open
};

class FirstViewMc : public RestingRowClip<FirstViewRow> {
public:
    using RestingRowClip::RestingRowClip;
    bool controlsLive() override { return false; }
    void fun() override;

private:
    void atFirstFrame() override;
    bool atFrame(int frame) override;  // the waiting frame
    void atRest() override;
    void startTest();
};

class TriggeredAnimMc : public RowClip<TriggeredAnimRow> {
public:
    using RowClip::RowClip;
    void frameScript(int frame) override;
};

class HandBackMc : public RowClip<HandBackRow> {
public:
    using RowClip::RowClip;
    void frameScript(int frame) override;
};

class LockClipMc : public RestingClip {
public:
    explicit LockClipMc(std::shared_ptr<const LockClipRow> r)
        : RestingClip({.timeline = &r->timeline}), row_(std::move(r)) {}
    bool controlsLive() override { return false; }

private:
    void atFirstFrame() override;
    bool atFrame(int frame) override;  // the sending frame
    void atRest() override;
    void sendOn();
    std::shared_ptr<const LockClipRow> row_;
};

class StagedTargetMc : public RowClip<StagedTargetRow> {
public:
    using RowClip::RowClip;
    void frameScript(int frame) override;
    // Index of the stop the clip stands on, or -1 between stops.
    int stopIndex();

private:
    int stopFrame(size_t i);
};

class SlotBoardMc;

class SlotMc : public RestingRowClip<SlotRow> {
public:
    using RestingRowClip::RestingRowClip;
    void frameScript(int frame) override;
    // Filled and still playing on to its rest, where it asks its board.
    bool willAsk() const { return row_->asksBoard && isPlaying(); }

private:
    void atFirstFrame() override;
    void atRest() override;
    SlotBoardMc* board();
};

class SlotBoardMc : public RestingRowClip<SlotBoardRow> {
public:
    using RestingRowClip::RestingRowClip;
    bool invoke(const std::string& op) override;
    // All position flags set.
    bool filled();
    // The board's check (self-checking boards): every position flag set -> group flag set and
    // stored, the board opens at once.
    void check();
    bool groupDone();
    BoardCompletion completion();

private:
    void atFirstFrame() override;
    void atRest() override;
    bool opening_ = false;
};

class ExitDoorMc : public RowClip<ExitDoorRow> {
public:
    using RowClip::RowClip;
    void frameScript(int frame) override;
    void fun() override;

private:
    int endFrame();
};

// ---------------------------------------------------------------- registration

RowCheck registerPickup(platform::SymbolLibrary& lib, const Layout& layout, const PickupRow& row);
RowCheck registerItemProp(platform::SymbolLibrary& lib, const Layout& layout, const ItemPropRow& row);
RowCheck registerFlagShow(platform::SymbolLibrary& lib, const Layout& layout, const FlagShowRow& row);
RowCheck registerReveal(platform::SymbolLibrary& lib, const Layout& layout, const RevealRow& row);
RowCheck registerState(platform::SymbolLibrary& lib, const Layout& layout, const StateRow& row);
RowCheck registerClickClip(platform::SymbolLibrary& lib, const Layout& layout, const ClickClipRow& row);
RowCheck registerFirstView(platform::SymbolLibrary& lib, const Layout& layout, const FirstViewRow& row);
RowCheck registerTriggeredAnim(platform::SymbolLibrary& lib, const Layout& layout,
                               const TriggeredAnimRow& row);
RowCheck registerHandBack(platform::SymbolLibrary& lib, const Layout& layout, const HandBackRow& row);
RowCheck registerLockClip(platform::SymbolLibrary& lib, const Layout& layout, const LockClipRow& row);
RowCheck registerStagedTarget(platform::SymbolLibrary& lib, const Layout& layout, const StagedTargetRow& row);
RowCheck registerSlot(platform::SymbolLibrary& lib, const Layout& layout, const SlotRow& row);
RowCheck registerSlotBoard(platform::SymbolLibrary& lib, const Layout& layout, const SlotBoardRow& row);
RowCheck registerExitDoor(platform::SymbolLibrary& lib, const Layout& layout, const ExitDoorRow& row);

// Calls the view hook of the pattern clip at a path below a clip (a view's script calls
// door.fun()); false with a trace when there is none.
bool callFun(platform::Clip& from, const std::string& path);

}  // namespace framework::patterns
