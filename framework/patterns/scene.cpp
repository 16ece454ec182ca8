/*
 * Plays the scene clips that are described by rows: pickups, things that open, slots and their
 * boards, staged targets and exit doors. On frame 1 a clip typically reads stored flags and
 * conditions, then either jumps to its finished state or waits for a click, a drop or the view
 * hook fun(); clips with a reward give it on reaching their rest frame. Flags carry progress from
 * one showing to the next, which is why many are stored before a delay or animation starts. The
 * register functions at the end check a row first and define its symbol only if the row passes.
 */
#include "framework/patterns/scene.hpp"

#include <algorithm>
#include <cctype>

#include "framework/patterns/rowcheck.hpp"
#include "platform/runtime.hpp"

namespace framework::patterns {

using platform::Clip;
using platform::EventType;

namespace {

bool contains(const std::vector<int>& v, int f) { return std::find(v.begin(), v.end(), f) != v.end(); }

// A restore target that is a frame of the clip, not a view; `what` names the clip in the error.
void frameRestore(Checker& c, const Target& t, const std::string& what) {
    // Both tests run, but the checker keeps the first failure, so a bad label is reported ahead of
    // a wrong target kind.
    c.target(t, "restore target");
    c.require(t.kind != Target::Kind::View, what + " restores to a frame, not a view");
}

// A row that fails its checks defines no symbol and attaches no factory. The layout passed in may
// be an adjusted copy of the one the checker saw, as in registerFlagShow.
template <class Mc, class Row>
RowCheck finish(platform::SymbolLibrary& lib, const Layout& layout, const Row& row, Checker& c) {
    RowCheck r = c.done();
    if (!r) return r;
    attachFactory<Mc>(defineLayout(lib, layout), row);
    return r;
}

}  // namespace

// ---------------------------------------------------------------- PickupMc

void PickupMc::frameScript(int frame) {
    if (frame != 1) return;
    stop();
    // The row's own setting wins, and the style's default counts only where the row leaves it
    // open.
    if (row_->f1Unlock.value_or(style().f1Unlock)) unlock();
    wirePickup(row_->pickup, false, row_->after);
}

// ---------------------------------------------------------------- ItemPropMc

void ItemPropMc::frameScript(int frame) {
    if (frame != 1) return;
    stop();
    mouseEnabled = false;
    mouseChildren = false;
    // The empty condition is tested on its own, so a row without one hides nothing, whatever
    // holds() answers for it.
    if (row_->hideIf.empty() || !holds(row_->hideIf)) return;
    if (Clip* p = resolve(row_->part)) p->visible = false;
}

// ---------------------------------------------------------------- FlagShowMc

void FlagShowMc::frameScript(int frame) {
    if (frame != 1) return;
    if (row_->stops) stop();
    buttonMode = row_->handCursor;
    // With byFun set, visibility stays as it is until the view hook calls fun().
    if (!row_->byFun) visible = holds(row_->shownIf);
}

// Tests the condition afresh whether or not byFun is set, so a call also refreshes a clip that
// already set its visibility on frame 1.
void FlagShowMc::fun() { visible = holds(row_->shownIf); }

// ---------------------------------------------------------------- RevealMc

void RevealMc::atFirstFrame() { restoreWhen(row_->restoreIf, row_->restoreTo); }

void RevealMc::atRest() { giveReward(row_->reward, row_->twin); }

// ---------------------------------------------------------------- StateMc

void StateMc::atFirstFrame() {
    // The two conditions are independent: a clip can be restored while it is hidden.
    visible = holds(row_->shownIf);
    restoreWhen(row_->restoreIf, row_->restoreTo);
}

// ---------------------------------------------------------------- ClickClipMc

void ClickClipMc::atFirstFrame() {
    const ClickClipRow& r = *row_;
    // An opened clip goes straight to its open state and returns before the wiring, so it takes no
    // second click.
    if (r.restore && flag(r.openedFlag)) {
        restoreTo(r.restoreTo);
        return;
    }
    // The wiring condition is read once, on frame 1, while the guard is read again at each click.
    // A condition that may come true while the clip is standing there belongs in the guard.
    if (r.twin || !holds(r.wiredIf)) return;
    part_ = resolve(r.clickable.empty() ? style().clickPart : r.clickable);
    if (!part_) return;
    part_->buttonMode = r.handCursor.value_or(style().clickHandCursor);
    // A tap opens it: it is a thing to tap, not the item it will offer.
    for (Clip* c : {static_cast<Clip*>(this), part_})
        if (platform::shown(*c).kind == platform::Kind::Pickup) c->look.kind = platform::Kind::Scene;
    // The listener holds a weak reference, because a strong one could keep the clip alive through
    // its own listener. Locking it keeps the clip alive while clicked() runs, and discarded()
    // turns away clicks on a clip that still exists but is no longer in use.
    std::weak_ptr<Clip> self = weak_from_this();
    part_->on(EventType::Click, "open", [this, self](platform::Event&) {
        if (auto keep = self.lock(); keep && !discarded()) clicked();
    });
}

void ClickClipMc::atRest() { giveReward(row_->reward, row_->twin); }

// Gives an opened clip a caption such as "Open drawer" once it stands at rest. The name comes from
// the clip's own caption or, if that is empty, from the placement of its click part.
void ClickClipMc::showState() {
    PatternClip::showState();
    const ClickClipRow& r = *row_;
    if (r.twin || !r.restore || isPlaying() || currentFrame() != restFrame() || !flag(r.openedFlag)) return;
    // A filled opened_ means the caption has already been made.
    if (!opened_.empty()) return;
    std::string name = look.caption;
    const std::string part = r.clickable.empty() ? style().clickPart : r.clickable;
    if (const platform::Symbol* s = symbol(); s && name.empty() && part != "self")
        for (size_t i = 0; i < s->placements.size(); ++i)
            if (s->placements[i].name == part) name = s->lookOf(i).caption;
    if (name.empty()) return;
    // The cast matters, since std::tolower is undefined for negative char values. "Drawer" becomes
    // "drawer" and then "Open drawer", while "Pull the lever" is left alone because of its spaces.
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    // A thing's name, one word; a caption that says what to do keeps its words.
    if (name.find(' ') != std::string::npos || name.rfind("open", 0) == 0) return;
    opened_ = look.caption = "Open " + name;
}

void ClickClipMc::clicked() {
    const ClickClipRow& r = *row_;
    if (!holds(r.guard)) return;  // stays wired
    sound(r.clickSound.value_or(style().clickSound));
    // Stored before the opening delay, so a player who leaves during the wait finds the clip open
    // on the next showing.
    setFlag(r.openedFlag);
    if (part_) {
        // The listener goes before the delay starts, so a second click cannot queue another
        // opening.
        part_->off(EventType::Click, "open");
        part_->buttonMode = false;
    }
    Goto g = r.opens.value_or(style().clickOpens);
    // The row's delay wins. Without one, a row with its own opening starts with no delay, and a
    // row that uses the style's opening also uses the style's delay.
    later(r.openDelayMs.value_or(r.opens ? 0 : style().clickDelayMs), [this, g] { apply(*this, g); });
    // These steps do not wait for the opening delay. The test is needed because the clip may have
    // been discarded by the calls above.
    if (!discarded()) run(r.also);
}

// ---------------------------------------------------------------- FirstViewMc

void FirstViewMc::atFirstFrame() {
    const FirstViewRow& r = *row_;
    // With a waiting frame, frame 1 starts nothing itself: it moves on if waitIf holds, and the
    // start test is left to atFrame or fun().
    if (r.waitFrame > 1) {
        if (holds(r.waitIf)) gotoAndStop(r.waitFrame);
        return;
    }
    if (r.start != FirstViewRow::Start::ViewHook) startTest();
}

// Handles the waiting frame alone and returns true for it; for other frames it returns false.
bool FirstViewMc::atFrame(int frame) {
    const FirstViewRow& r = *row_;
    if (r.waitFrame <= 1 || frame != r.waitFrame) return false;
    stop();
    if (r.start != FirstViewRow::Start::ViewHook) startTest();
    return true;
}

void FirstViewMc::atRest() {
    const FirstViewRow& r = *row_;
    // Without flagAtStart the flag is stored on arrival at rest, so an animation that is cut short
    // plays again on the next showing.
    if (!r.flagAtStart && !r.twin) setFlag(r.openedFlag);
    giveReward(r.reward, r.twin);
}

// The view hook counts for each start mode except Frame1, which is started by the frame script
// alone.
void FirstViewMc::fun() {
    if (row_->start != FirstViewRow::Start::Frame1) startTest();
}

// Can be reached from both the frame script and the view hook, so it must bear being called twice
// in one showing.
void FirstViewMc::startTest() {
    const FirstViewRow& r = *row_;
    // The animation begins one frame after the standing frame: with waitFrame 5 it plays from 6,
    // and with no waiting frame it plays from 2.
    int from = r.waitFrame > 1 ? r.waitFrame : 1;
    if (currentFrame() != from || isPlaying()) return;  // already started on this showing
    if (!holds(r.condition)) return;
    // The condition comes first, so a clip whose flag is set still stays on its standing frame
    // while the condition is false.
    if (flag(r.openedFlag)) {
        restoreTo(r.restoreTo);
        return;
    }
    // A twin can be restored like its partner, but it neither stores the flag nor starts the
    // animation.
    if (r.twin) return;
    if (r.flagAtStart) setFlag(r.openedFlag);
    gotoAndPlay(from + 1);
}

// ---------------------------------------------------------------- TriggeredAnimMc

void TriggeredAnimMc::frameScript(int frame) {
    const TriggeredAnimRow& r = *row_;
    if (contains(r.lockOn, frame)) lock();
    // Without a lock-off list the lock is released one frame before the end, at frame 19 of 20.
    // The test for frames above 1 keeps a two-frame clip from unlocking on its first frame. A list
    // that is given but empty releases nothing here.
    if (r.lockOff ? contains(*r.lockOff, frame) : (frame > 1 && frame == totalFrames() - 1)) unlock();
    if (auto it = r.sounds.find(frame); it != r.sounds.end()) sound(it->second);
    if (frame == 1 || frame == totalFrames()) stop();
}

// ---------------------------------------------------------------- HandBackMc

void HandBackMc::frameScript(int frame) {
    const HandBackRow& r = *row_;
    int end = r.handBack.end > 0 ? r.handBack.end : totalFrames();
    // The row's timeline is copied on each frame, because adding the hand-back to the row itself
    // would make its list grow with every call.
    Timeline tl = r.timeline;
    // A row without lock-on frames locks at frame 2, where the animation leaves its resting frame.
    if (tl.lockOn.empty()) tl.lockOn = {2};
    tl.handBacks.push_back(r.handBack);
    if (frame == 1) stop();
    runTimeline(frame, tl, end);
}

// ---------------------------------------------------------------- LockClipMc

void LockClipMc::atFirstFrame() { restoreWhen(row_->restoreIf, row_->restoreTo); }

bool LockClipMc::atFrame(int frame) {
    // A sendAt on the last frame is left to atRest, so that frame does not send the player twice.
    // A sendAt of 0 matches no frame.
    if (frame == row_->sendAt && frame != totalFrames()) sendOn();
    return false;
}

void LockClipMc::atRest() { sendOn(); }

void LockClipMc::sendOn() {
    // A twin plays along but leaves sending the player to its partner.
    if (row_->twin) return;
    if (Host* h = host()) h->showView(row_->view);
}

// ---------------------------------------------------------------- StagedTargetMc

int StagedTargetMc::stopFrame(size_t i) { return frameOf(row_->stops[i].at); }

// Gives the index of the stop the clip stands on, or -1 between stops. If two stops share a frame,
// the lower index is returned.
int StagedTargetMc::stopIndex() {
    for (size_t i = 0; i < row_->stops.size(); ++i)
        if (stopFrame(i) == currentFrame()) return static_cast<int>(i);
    return -1;
}

// Handles locks first, then the timeline, then the stop itself. The last stop is the rest; an
// earlier one passes on, plays again or waits, depending on its stage flag.
void StagedTargetMc::frameScript(int frame) {
    const StagedTargetRow& r = *row_;
    const size_t n = r.stops.size();
    // Segment locks: on at a segment's first frame, off at the frame before the next stop.
    for (size_t i = 0; i + 1 < n; ++i) {
        const StagedStop& s = r.stops[i];
        if (!s.segmentLock) continue;
        // Finds where the segment begins: the frame after the stop for PlayOn, else the named
        // label or frame. With stops at 1 and 10 and PlayOn, the clip locks at 2 and unlocks at 9.
        int first = s.segment.kind == Goto::Kind::PlayOn ? stopFrame(i) + 1
                    : s.segment.label.empty()            ? s.segment.frame
                                                         : frameOf(Target::label(s.segment.label));
        int next = stopFrame(i + 1);
        // A restore that runs this frame takes no lock, since it plays no segment that would
        // release it.
        if (frame == first && !restoring()) lock();
        if (next - 1 >= first && frame == next - 1) unlock();
    }
    runTimeline(frame, r.timeline, 0);
    // A timeline step may have discarded the clip, and then nothing below may act on it.
    if (discarded()) return;
    int i = -1;
    for (size_t k = 0; k < n; ++k)
        if (stopFrame(k) == frame) {
            i = static_cast<int>(k);
            break;
        }
    if (i < 0) return;
    const StagedStop& s = r.stops[i];
    stop();
    bool clicks = std::any_of(r.stops.begin(), r.stops.end(),
                              [](const StagedStop& x) { return x.by == StagedStop::By::Click; });
    // This applies at each stop, not just frame 1. The style's default counts only if the row has
    // a click stage, while a setting in the row counts either way.
    if (r.f1Unlock.value_or(clicks && style().f1Unlock)) unlock();
    if (static_cast<size_t>(i) + 1 == n) {
        giveReward(r.reward, false);
        return;
    }
    // A stage already passed moves on to the next stop, whose own script makes the same test. With
    // the flags of stops 0 and 1 set, the clip ends at stop 2. A replaying stage plays its segment
    // again until replayUnless holds.
    if (!s.flag.empty() && s.flagPassesOn && flag(s.flag)) {
        if (s.replays && !holds(s.replayUnless))
            apply(*this, s.segment);
        else
            restoreTo(r.stops[i + 1].at);
        return;
    }
    for (const auto& p : s.pickups) {
        wirePickup(p, false, s.afterPickup);
        if (discarded()) return;
    }
    // Stages of the other kinds stay stopped here and are moved on from outside this script.
    if (s.by != StagedStop::By::Click) return;
    Clip* part = resolve(s.part);
    if (!part) return;
    part->buttonMode = true;
    // Both clips are held weakly, because the clicked part can be a different clip and either may
    // be gone when the click arrives.
    std::weak_ptr<Clip> self = weak_from_this(), wpart = part->weak_from_this();
    // The handler and its delayed step run after this call has returned, so they work from their
    // own copy of the stop.
    StagedStop st = s;
    part->on(EventType::Click, "stage", [this, self, wpart, st](platform::Event&) {
        auto keep = self.lock();
        auto p = wpart.lock();
        if (!keep || !p || discarded()) return;
        sound(st.clickSound);
        // Stored before the segment delay, so leaving during the wait does not lose the stage.
        setFlag(st.flag);
        p->off(EventType::Click, "stage");
        p->buttonMode = false;
        later(st.segmentDelayMs, [this, st] { apply(*this, st.segment); });
    });
}

// ---------------------------------------------------------------- SlotMc and SlotBoardMc

SlotBoardMc* SlotMc::board() {
    // Walks up the parents, so a slot may sit several levels below its board; the nearest board is
    // taken.
    for (Clip* c = parent(); c; c = c->parent())
        if (auto* b = dynamic_cast<SlotBoardMc*>(c)) return b;
    return nullptr;
}

void SlotMc::frameScript(int frame) {
    // A filled slot shows what it holds.
    if (frame == 1)
        look.holds.clear();
    else if (look.holds.empty() && host())
        look.holds = host()->placedName(row_->positionFlag);
    // Runs after the look is set, because the base script can move a filled slot off frame 1.
    // Clearing the look afterwards could wipe the name found for the new frame.
    RestingClip::frameScript(frame);
}

void SlotMc::atFirstFrame() {
    if (flag(row_->positionFlag)) restoreTo(row_->restoreTo);
}

void SlotMc::atRest() {
    const SlotRow& r = *row_;
    if (!r.asksBoard) return;
    // The slot's own flag is stored before the board is asked, so conditions the board tests can
    // already count on it.
    if (!r.ownFlag.empty()) setFlag(r.ownFlag);
    SlotBoardMc* b = board();
    if (!b) {
        platform::trace("slot \"" + name() + "\" asks a board but stands in none");
        return;
    }
    // A board that is already done is not asked again, so slots coming to rest after a restore do
    // not open it a second time.
    if (!b->groupDone()) b->check();
}

BoardCompletion SlotBoardMc::completion() { return row_->completion.value_or(style().board); }

bool SlotBoardMc::filled() {
    return std::all_of(row_->positionFlags.begin(), row_->positionFlags.end(),
                       [this](const std::string& f) { return flag(f); });
}

// Without a group flag, a board counts as done as soon as all its positions are filled.
bool SlotBoardMc::groupDone() { return row_->groupFlag.empty() ? filled() : flag(row_->groupFlag); }

// Opens the board when all positions are filled and no slot is still on its way to rest. It can be
// called repeatedly: an incomplete board ignores it, and one that is opening does not start again.
void SlotBoardMc::check() {
    if (!filled()) return;
    // A slot still playing on to its rest asks again there. Opening now would take it off the
    // stage before it releases the input lock it holds.
    for (const auto& c : children())
        if (auto* slot = dynamic_cast<const SlotMc*>(c.get()); slot && slot->willAsk()) return;
    // Stored before the frame test, so a board that cannot open at this moment still counts as
    // solved on its next showing.
    setFlag(row_->groupFlag);
    if (opening_ || currentFrame() != 1 || isPlaying()) return;
    opening_ = true;
    apply(*this, row_->opens);
}

bool SlotBoardMc::invoke(const std::string& op) {
    // The empty check name is ruled out first, so that an empty operation does not match a row
    // without one.
    if (op == "check" || (!row_->checkName.empty() && op == row_->checkName)) {
        check();
        return true;
    }
    return PatternClip::invoke(op);
}

void SlotBoardMc::atFirstFrame() {
    const SlotBoardRow& r = *row_;
    // Cleared on frame 1, so a board shown afresh can open again; until then opening_ blocks a
    // second opening.
    opening_ = false;
    // A restore condition in the row replaces the group test entirely instead of adding to it.
    bool done = !r.restoreIf.empty() ? holds(r.restoreIf) : groupDone();
    if (done) {
        restoreTo(r.restoreTo);
        return;
    }
    // Catches a board whose positions are all filled while its group flag is still unset, for
    // example because the player left before the check.
    if (completion() == BoardCompletion::SelfCheck) check();
}

void SlotBoardMc::atRest() { giveReward(row_->reward, false); }

// ---------------------------------------------------------------- ExitDoorMc

int ExitDoorMc::endFrame() {
    // The row's end frame is capped at the clip's length: 30 in a clip of 24 frames gives 24. With
    // 0 the last frame is used.
    return row_->endFrame > 0 ? std::min(row_->endFrame, totalFrames()) : totalFrames();
}

void ExitDoorMc::frameScript(int frame) {
    const ExitDoorRow& r = *row_;
    runTimeline(frame, r.timeline, 0);
    if (discarded()) return;
    const int end = endFrame();
    // Stored one frame ahead of the end, at 23 when the end is 24, so the flag is in place before
    // the game ends.
    if (!r.flagFirst.empty() && frame == end - 1) setFlag(r.flagFirst);
    if (frame == end) {
        if (r.endsGame)
            endGame(r.end.value_or(style().exit), r.delayMs.value_or(-1));
        else
            stop();
        return;
    }
    // A listed stop on frame 1 replaces the start mode, since the loop returns before the switch.
    // Its condition is read once on arrival; if it is false, the door stays stopped there.
    for (const auto& g : r.stops) {
        if (g.frame != frame) continue;
        stop();
        if (g.unlock) unlock();
        if (holds(g.when)) apply(*this, g.go);
        return;
    }
    if (frame != 1) return;
    switch (r.start) {
        case ExitDoorRow::Start::ViewHook:
            stop();
            break;
        case ExitDoorRow::Start::Drop:
            stop();
            // A drop start may come without a trigger, so the empty one is ruled out first. If the
            // trigger already holds, the door goes straight to its end frame.
            if (!r.trigger.empty() && holds(r.trigger)) restoreTo(Target::frameNo(end));
            break;
        case ExitDoorRow::Start::Shown:
            break;
        case ExitDoorRow::Start::Flag:
            stop();
            // The trigger is read once here, so a flag set later takes effect when frame 1 next
            // runs.
            if (holds(r.trigger)) play();
            break;
    }
}

void ExitDoorMc::fun() {
    if (row_->start != ExitDoorRow::Start::ViewHook) return;
    // Works only from a standing frame 1, so repeated hook calls cannot restart a door in motion.
    if (currentFrame() != 1 || isPlaying()) return;
    if (holds(row_->trigger)) gotoAndPlay(2);
}

// ---------------------------------------------------------------- registration

RowCheck registerPickup(platform::SymbolLibrary& lib, const Layout& layout, const PickupRow& row) {
    Checker c(layout, "PickupMc");
    c.pickup(row.pickup);
    c.steps(row.after);
    return finish<PickupMc>(lib, layout, row, c);
}

RowCheck registerItemProp(platform::SymbolLibrary& lib, const Layout& layout, const ItemPropRow& row) {
    Checker c(layout, "ItemPropMc");
    c.part(row.part, "hidden part");
    c.cond(row.hideIf, "hide condition");
    return finish<ItemPropMc>(lib, layout, row, c);
}

RowCheck registerFlagShow(platform::SymbolLibrary& lib, const Layout& layout, const FlagShowRow& row) {
    Checker c(layout, "FlagShowMc");
    c.cond(row.shownIf, "shown condition");
    // The caller's layout is const, so the change goes into a copy that the symbol is then defined
    // from.
    Layout l = layout;
    if (!row.stops) l.stopAtStart = false;  // its own frames keep playing
    return finish<FlagShowMc>(lib, l, row, c);
}

RowCheck registerReveal(platform::SymbolLibrary& lib, const Layout& layout, const RevealRow& row) {
    Checker c(layout, "RevealMc");
    c.cond(row.restoreIf, "restore condition");
    c.target(row.restoreTo, "restore target");
    c.timeline(row.timeline);
    c.reward(row.reward);
    return finish<RevealMc>(lib, layout, row, c);
}

RowCheck registerState(platform::SymbolLibrary& lib, const Layout& layout, const StateRow& row) {
    Checker c(layout, "StateMc");
    c.cond(row.restoreIf, "restore condition");
    c.cond(row.shownIf, "shown condition");
    c.target(row.restoreTo, "restore target");
    c.timeline(row.timeline);
    return finish<StateMc>(lib, layout, row, c);
}

RowCheck registerClickClip(platform::SymbolLibrary& lib, const Layout& layout, const ClickClipRow& row) {
    Checker c(layout, "ClickClipMc");
    c.part(row.clickable, "click part");
    // The restore on frame 1 reads the opened flag, so a row may leave it out only if it does not
    // restore.
    c.require(!row.openedFlag.empty() || !row.restore, "a click clip with a restore needs its opened flag");
    c.cond(row.guard, "guard");
    c.cond(row.wiredIf, "wiring condition");
    c.target(row.restoreTo, "restore target");
    if (row.opens) c.go(*row.opens, "opening");
    c.steps(row.also);
    c.timeline(row.timeline);
    c.reward(row.reward);
    return finish<ClickClipMc>(lib, layout, row, c);
}

RowCheck registerFirstView(platform::SymbolLibrary& lib, const Layout& layout, const FirstViewRow& row) {
    Checker c(layout, "FirstViewMc");
    c.require(!row.openedFlag.empty(), "no opened flag");
    c.cond(row.condition, "condition");
    c.cond(row.waitIf, "waiting condition");
    if (row.waitFrame > 0) c.frame(row.waitFrame, "waiting frame");
    frameRestore(c, row.restoreTo, "a first-view clip");
    c.timeline(row.timeline);
    c.reward(row.reward);
    return finish<FirstViewMc>(lib, layout, row, c);
}

RowCheck registerTriggeredAnim(platform::SymbolLibrary& lib, const Layout& layout,
                               const TriggeredAnimRow& row) {
    Checker c(layout, "TriggeredAnimMc");
    for (int f : row.lockOn) c.frame(f, "lock-on frame");
    if (row.lockOff)
        for (int f : *row.lockOff) c.frame(f, "lock-off frame");
    // This row has no Timeline, so its frames are checked by hand. For sounds the frame is checked
    // but not the name.
    for (const auto& [f, s] : row.sounds) c.frame(f, "sound frame");
    return finish<TriggeredAnimMc>(lib, layout, row, c);
}

RowCheck registerHandBack(platform::SymbolLibrary& lib, const Layout& layout, const HandBackRow& row) {
    Checker c(layout, "HandBackMc");
    // The hand-back is merged into a copy, as frameScript does, so the timeline checks cover its
    // item, frames and return target too.
    Timeline tl = row.timeline;
    tl.handBacks.push_back(row.handBack);
    c.timeline(tl);
    return finish<HandBackMc>(lib, layout, row, c);
}

RowCheck registerLockClip(platform::SymbolLibrary& lib, const Layout& layout, const LockClipRow& row) {
    Checker c(layout, "LockClipMc");
    // A twin sends nobody, so it alone may leave the view empty.
    c.require(row.twin || !row.view.empty(), "no view to send the player to");
    c.cond(row.restoreIf, "restore condition");
    frameRestore(c, row.restoreTo, "a lock clip");
    if (row.sendAt > 0) c.frame(row.sendAt, "sending frame");
    c.timeline(row.timeline);
    return finish<LockClipMc>(lib, layout, row, c);
}

RowCheck registerStagedTarget(platform::SymbolLibrary& lib, const Layout& layout,
                              const StagedTargetRow& row) {
    Checker c(layout, "StagedTargetMc");
    // The last stop only gives the reward, so at least one stage has to come before it.
    c.require(row.stops.size() >= 2, "a staged target needs two stops or more");
    for (size_t i = 0; i < row.stops.size(); ++i) {
        const StagedStop& s = row.stops[i];
        c.target(s.at, "stop frame");
        for (const auto& p : s.pickups) c.pickup(p);
        c.steps(s.afterPickup);
        c.require(s.at.kind == Target::Kind::Frame || s.at.kind == Target::Kind::Label,
                  "a stop is a frame number or a label");
        // The last stop leads nowhere, so its flag, segment and click part are not checked. Its
        // frame and pickups already were, above.
        if (i + 1 == row.stops.size()) break;
        // A click stage may store nothing (a stage the clip passes again on every visit).
        c.require(s.by != StagedStop::By::Flag || !s.flag.empty(), "a flag stage needs its stage flag");
        c.cond(s.replayUnless, "replay condition");
        if (s.by == StagedStop::By::Click) {
            c.go(s.segment, "segment start");
            c.part(s.part, "stage click part");
        }
    }
    c.timeline(row.timeline);
    c.reward(row.reward);
    return finish<StagedTargetMc>(lib, layout, row, c);
}

RowCheck registerSlot(platform::SymbolLibrary& lib, const Layout& layout, const SlotRow& row) {
    Checker c(layout, "SlotMc");
    c.require(!row.positionFlag.empty(), "no position flag");
    frameRestore(c, row.restoreTo, "a slot");
    c.timeline(row.timeline);
    return finish<SlotMc>(lib, layout, row, c);
}

RowCheck registerSlotBoard(platform::SymbolLibrary& lib, const Layout& layout, const SlotBoardRow& row) {
    Checker c(layout, "SlotBoardMc");
    c.require(!row.positionFlags.empty(), "no position flags");
    // The slot list may be left out, but if given it must match the position flags in number.
    c.require(row.slots.empty() || row.slots.size() == row.positionFlags.size(),
              "slots and position flags differ in number");
    // Without a group flag a full board already counts as done, so frame 1 would restore it and
    // never reach the self-check.
    if (row.completion == BoardCompletion::SelfCheck)
        c.require(!row.groupFlag.empty(), "a self-checking board needs its group flag");
    c.cond(row.restoreIf, "restore condition");
    frameRestore(c, row.restoreTo, "a board");
    c.go(row.opens, "opening");
    c.timeline(row.timeline);
    c.reward(row.reward);
    return finish<SlotBoardMc>(lib, layout, row, c);
}

RowCheck registerExitDoor(platform::SymbolLibrary& lib, const Layout& layout, const ExitDoorRow& row) {
    Checker c(layout, "ExitDoorMc");
    c.cond(row.trigger, "trigger");
    // A Shown start does not read the trigger, and for a Drop start it is optional. The other two
    // wait on it, unless the row's stops bring conditions of their own.
    c.require(row.start == ExitDoorRow::Start::Shown || row.start == ExitDoorRow::Start::Drop ||
                  !row.trigger.empty() || !row.stops.empty(),
              "a view-hook or flag start needs its trigger");
    if (row.endFrame > 0) c.frame(row.endFrame, "end frame");
    for (const auto& g : row.stops) {
        c.frame(g.frame, "stop frame");
        c.cond(g.when, "stop condition");
        c.go(g.go, "stop move");
    }
    c.timeline(row.timeline);
    RowCheck r = c.done();
    if (!r) return r;
    Layout l = layout;
    // Only a door that starts on being shown runs on from frame 1; the others must stand there
    // until something starts them.
    l.stopAtStart = row.start != ExitDoorRow::Start::Shown;
    attachFactory<ExitDoorMc>(defineLayout(lib, l), row);
    return r;
}

bool callFun(Clip& from, const std::string& path) {
    Clip* c = from.find(path);
    // A cast from null gives null, so a path that finds nothing and a clip that is not a SceneClip
    // end in the same trace and return false.
    auto* p = dynamic_cast<SceneClip*>(c);
    if (!p) {
        platform::trace("no scene clip \"" + path + "\" below \"" + from.name() + "\" for its view hook");
        return false;
    }
    p->fun();
    return true;
}

}  // namespace framework::patterns
