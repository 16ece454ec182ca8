/*
 * Runs four kinds of click puzzle (dials, a button sequence, tile swaps, tile rotations) from
 * table rows, and checks those rows before the clips are defined. Once its controls are armed, a
 * clip either restores the solved look, if its flag is set, or wires its children under a click
 * key. The state of a dial or tile puzzle is the current frame of its children, while the sequence
 * lock keeps what was pressed in a string. A click changes that state and compares it with the
 * row; a match sets the flag, removes items and schedules the opening with a delay.
 */
#include "framework/patterns/puzzles.hpp"

#include <algorithm>

#include "framework/patterns/rowcheck.hpp"
#include "platform/runtime.hpp"

namespace framework::patterns {

using platform::Clip;
using platform::EventType;

namespace {

// The first child of that name wins, and null means there is none. The pointer leads into the
// layout's own children, so it holds only while that layout lives and its child list stays
// unchanged.
const platform::Placement* placed(const Layout& l, const std::string& name) {
    for (const auto& p : l.children)
        if (p.name == name) return &p;
    return nullptr;
}

// Every named child placed in the layout, with at least minFrames frames where its symbol is known.
void requireChild(Checker& c, const platform::SymbolLibrary& lib, const Layout& l, const std::string& name,
                  int minFrames = 1) {
    const platform::Placement* p = placed(l, name);
    c.require(p != nullptr, "no child \"" + name + "\" in the layout");
    // The missing child has just been reported; the frame check below reads through p, so it has
    // to be skipped.
    if (!p) return;
    if (const platform::Symbol* s = lib.find(p->symbol))
        c.require(s->frames >= minFrames, "child \"" + name + "\" has " + std::to_string(s->frames) +
                                              " frames, its answer needs " + std::to_string(minFrames));
}

// Every tile of a swap or rotation puzzle placed, with the frames its start and target need.
template <class Row>
void requireTiles(Checker& c, const platform::SymbolLibrary& lib, const Layout& l, const Row& row) {
    // The larger of the two frames counts: a tile that starts on frame 2 and must end on frame 4
    // needs 4 frames. Both lists may be shorter than the tiles, hence the bounds tests, and a
    // target of 0 still leaves the need at 1.
    for (size_t k = 0; k < row.tiles.size(); ++k) {
        int need = 1;
        if (k < row.startFrames.size()) need = std::max(need, row.startFrames[k]);
        if (k < row.target.size()) need = std::max(need, row.target[k]);
        requireChild(c, lib, l, row.tiles[k], need);
    }
}

// Last step of the registrations below: the layout is defined and the factory attached only when
// the collected checks passed, so a bad row leaves nothing half registered. Mc is the clip class
// the factory is attached for.
template <class Mc, class Row>
RowCheck finish(platform::SymbolLibrary& lib, const Layout& layout, const Row& row, Checker& c) {
    RowCheck r = c.done();
    if (!r) return r;
    attachFactory<Mc>(defineLayout(lib, layout), row);
    return r;
}

// The buttons `prefix` + 1 .. `prefix` + count of a layout read as their number, the way the
// puzzle's clue names them, unless the layout gives them a caption of their own.
Layout numberedButtons(Layout layout, const std::string& prefix, int count) {
    // With prefix "n" and count 5, "n3" gets the caption "3", while "n03", "n12" and "nx" stay as
    // they are. The layout came in by value, so the caller's copy keeps its captions.
    for (auto& p : layout.children) {
        if (p.name.size() <= prefix.size() || p.name.compare(0, prefix.size(), prefix) != 0 ||
            !p.look.caption.empty())
            continue;
        const std::string number = p.name.substr(prefix.size());
        // The size test above leaves at least one character here, so number[0] exists. At most two
        // digits pass, which keeps stoi below within range.
        if (number.size() > 2 || number[0] == '0' ||
            number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (std::stoi(number) <= count) p.look.caption = number;
    }
    return layout;
}

// The tiles of a layout read as their number in the row, unless the layout captions them.
Layout numberedTiles(Layout layout, const std::vector<std::string>& tiles) {
    // Numbers count from 1 in the order of the list, not of the layout: the second name in tiles
    // reads "2" wherever it is placed. Names outside the list are left alone.
    for (auto& p : layout.children) {
        auto it = std::find(tiles.begin(), tiles.end(), p.name);
        if (it != tiles.end() && p.look.caption.empty())
            p.look.caption = std::to_string(it - tiles.begin() + 1);
    }
    return layout;
}

// Takes null, so callers can pass a lookup straight in. The key has to be the one the click was
// wired with ("dial", "press", "swap" or "rotate"), or the handler stays on.
void unwireClick(Clip* c, const char* key) {
    if (!c) return;
    c->off(EventType::Click, key);
    c->buttonMode = false;
}

}  // namespace

// ---------------------------------------------------------------- DialPuzzleMc

std::string DialPuzzleMc::letter() { return row_->letter.empty() ? style().dialLetter : row_->letter; }

Clip* DialPuzzleMc::clickable(int k) { return child(letter() + std::to_string(k)); }

// In a stepper, button k turns a separate display k; otherwise the dial that is clicked is also
// the one that shows the value. Frames are read and set on this clip, clicks are wired on
// clickable(k).
Clip* DialPuzzleMc::shown(int k) {
    return row_->stepper ? child(row_->displayLetter + std::to_string(k)) : clickable(k);
}

// With a waiting frame above 1 the dials are not armed here but in atFrame, once the clip gets
// there. When waitIf holds, the clip is sent to that frame directly instead of playing up to it.
void DialPuzzleMc::atFirstFrame() {
    const DialPuzzleRow& r = *row_;
    if (r.waitFrame <= 1) return armDials();
    if (holds(r.waitIf)) restoreTo(Target::frameNo(r.waitFrame));
}

// True means the frame was handled here. A waiting frame of 1 or less is turned away because
// atFirstFrame has armed the dials already, and a second arming would set them back to frame 1.
bool DialPuzzleMc::atFrame(int frame) {
    if (row_->waitFrame <= 1 || frame != row_->waitFrame) return false;
    stop();
    armDials();
    return true;
}

// Either shows the solved puzzle and leaves the dials unwired, or puts them on their first frame
// and wires them. Called once the clip is at rest: at the first frame, or at the waiting frame
// after stop().
void DialPuzzleMc::armDials() {
    const DialPuzzleRow& r = *row_;
    solved_ = false;
    if (flag(r.solvedFlag)) {
        solved_ = true;
        // Dials whose answer is 0 are not tested, so there is no frame to show for them and they
        // keep the one they have.
        if (r.restoreShowsAnswer)
            for (int k = 1; k <= r.dials; ++k)
                if (Clip* d = shown(k); d && r.answer[k - 1] > 0) d->gotoAndStop(r.answer[k - 1]);
        // A restore that would change the view is dropped while restoreViewUnless holds: the
        // player stays here, with solved_ set and the dials dead. An empty condition means there
        // is no such exception.
        if (r.restoreTo.kind == Target::Kind::View && !r.restoreViewUnless.empty() &&
            holds(r.restoreViewUnless))
            return;
        restoreTo(r.restoreTo);
        return;
    }
    if (!r.pressedText.empty())
        if (Clip* t = child(r.pressedText)) t->text.clear();
    for (int k = 1; k <= r.dials; ++k) {
        Clip* b = clickable(k);
        Clip* d = shown(k);
        // A dial missing either of its two clips is reported and left unwired; the others still
        // work. The puzzle can't be solved in that state if the shown clip is the missing one,
        // since check() gives up on it.
        if (!b || !d) {
            platform::trace("dial puzzle \"" + name() + "\": no dial " + std::to_string(k));
            continue;
        }
        d->gotoAndStop(1);
        b->buttonMode = r.handCursor;
        b->on(EventType::Click, "dial", [this, k](platform::Event&) { click(k); });
    }
}

void DialPuzzleMc::click(int k) {
    // The opening comes only after a delay, so a click can still arrive between solving and
    // opening; solved_ keeps it from running the check again.
    if (solved_ || discarded()) return;
    sound(row_->clickSound);
    if (!row_->pressedText.empty())
        if (Clip* t = child(row_->pressedText)) t->text = std::to_string(k);
    if (Clip* d = shown(k)) d->nextFrame();  // stays on its last frame: no wrap
    check();
}

// An answer of 0 accepts whatever the dial shows: {3, 0, 2} is met by frames 3, 5, 2 as well as 3,
// 1, 2. The frames are compared before the further condition; if only that one fails, the dials
// stay wired and the next click tests again.
void DialPuzzleMc::check() {
    const DialPuzzleRow& r = *row_;
    for (int k = 1; k <= r.dials; ++k) {
        Clip* d = shown(k);
        if (!d || (r.answer[k - 1] > 0 && d->currentFrame() != r.answer[k - 1])) return;
    }
    if (!holds(r.needs)) return;
    solve();
}

// Order matters here: solved_ and the unwiring stop further input, the flag is set next, then
// items go, and the opening is scheduled last.
void DialPuzzleMc::solve() {
    const DialPuzzleRow& r = *row_;
    solved_ = true;
    for (int k = 1; k <= r.dials; ++k) unwireClick(clickable(k), "dial");
    if (r.solveSoundAtOnce) sound(r.solveSound);
    // Set ahead of the removals, so that the solution is kept even if one of them discards this
    // clip and the method ends early.
    setFlag(r.solvedFlag);
    for (int id : r.removes) {
        if (Host* h = host()) h->visiblefalse(id);
        // Removing an item can leave this clip discarded; nothing may be scheduled on it after
        // that.
        if (discarded()) return;
    }
    // The row's own delay wins, even when it is 0; the style's delay is used only if the row gives
    // none.
    int ms = r.delayMs.value_or(style().solveDelayMs);
    // A view to show takes the place of the row's opens, which are then not applied. In both
    // branches the solve sound waits for the delay unless it was played at once above.
    if (!r.solveView.empty()) {
        std::string v = r.solveView;
        later(ms, [this, v] {
            if (!row_->solveSoundAtOnce) sound(row_->solveSound);
            if (Host* h = host()) h->showView(v);
        });
        return;
    }
    later(ms, [this] {
        if (!row_->solveSoundAtOnce) sound(row_->solveSound);
        apply(*this, row_->opens);
    });
}

// ---------------------------------------------------------------- SequenceLockMc

Clip* SequenceLockMc::button(int k) { return child(row_->letter + std::to_string(k)); }

// What one press adds to the typed string. By name, button 3 of letter "b" adds "b3". Otherwise it
// is the bare number below letterFrom and "a" from there on: with letterFrom 10, button 9 adds "9"
// and button 10 adds "a".
std::string SequenceLockMc::token(int k) const {
    if (row_->token == SequenceLockRow::Token::Name) return row_->letter + std::to_string(k);
    return k < row_->letterFrom ? std::to_string(k) : std::string("a");
}

// Starts an attempt afresh: strs_ holds the answer, st_ what has been pressed so far. While the
// flag is unset and wiredIf fails, the buttons stay dead until this runs again, as the condition
// is not looked at later.
void SequenceLockMc::atFirstFrame() {
    const SequenceLockRow& r = *row_;
    strs_ = r.answer;
    st_.clear();
    if (flag(r.solvedFlag)) {
        restoreTo(r.restoreTo);
        return;
    }
    if (!holds(r.wiredIf)) return;
    for (int k = 1; k <= r.buttons; ++k) {
        Clip* b = button(k);
        if (!b) {
            platform::trace("sequence lock \"" + name() + "\": no button " + std::to_string(k));
            continue;
        }
        b->buttonMode = r.handCursor;
        b->on(EventType::Click, "press", [this, k](platform::Event&) { press(k); });
    }
}

void SequenceLockMc::unwire() {
    for (int k = 1; k <= row_->buttons; ++k) unwireClick(button(k), "press");
}

// Adds the button's token to st_ and compares as it goes, so a wrong press is answered at once and
// not at the end of the sequence.
void SequenceLockMc::press(int k) {
    const SequenceLockRow& r = *row_;
    if (discarded() || !holds(r.pressGuard)) return;
    Clip* b = button(k);
    sound(r.pressSound);
    // These two feedbacks come before the comparison, so they show on wrong presses too. A Reset
    // further down then puts the button back on frame 1, which it could not do if the order were
    // turned round.
    if (b && r.feedback == SequenceLockRow::Feedback::PlayEveryPress) b->gotoAndPlay(2);
    if (b && r.feedback == SequenceLockRow::Feedback::ShowEveryPress) b->gotoAndStop(2);
    st_ += token(k);
    // Only the last character of the token is compared, where it lands in the answer.
    const size_t pos = st_.size() - 1;
    // With answer "314", pressing 3 then 4 gives "34": at position 1 a '4' meets a '1' and the
    // attempt fails. The size test makes a press beyond a full answer wrong, which happens when
    // the sequence was right but needs did not hold.
    const bool same = pos < strs_.size() && st_[pos] == strs_[pos];
    if (!same) {
        // The wrong press is thrown away with the rest and does not open the next attempt: for
        // "314", after 3, 3 the player has to press 3 again.
        st_.clear();
        switch (r.onWrong) {
            case SequenceLockRow::OnWrong::Reset:
                for (int i = 1; i <= r.buttons; ++i)
                    if (Clip* c = button(i)) c->gotoAndStop(1);
                for (const auto& l : r.lamps)
                    if (Clip* c = resolve(l.clip)) c->gotoAndStop(1);
                break;
            // Leaves the buttons without their handlers until atFirstFrame wires them again, so
            // there is one wrong try per wiring.
            case SequenceLockRow::OnWrong::Disable:
                unwire();
                break;
            // The typed string is gone, but buttons and lamps keep the frames they are on.
            case SequenceLockRow::OnWrong::ClearOnly:
                break;
        }
        return;
    }
    if (b && r.feedback == SequenceLockRow::Feedback::ShowOnRight) b->gotoAndStop(2);
    if (b && r.feedback == SequenceLockRow::Feedback::NextOnRight) b->nextFrame();
    // A lamp starts when the whole string so far equals its prefix, not merely begins with it:
    // prefix "31" starts on the second press of "314" and is not started again by the third.
    // Several lamps may share a prefix.
    for (const auto& l : r.lamps)
        if (l.prefix == st_)
            if (Clip* c = resolve(l.clip)) c->gotoAndPlay(2);
    if (discarded()) return;
    // The loop above compares characters one at a time as they land; this test of the whole string
    // is what decides. If needs fails, st_ stays full and the next press clears it as wrong.
    if (st_ == strs_ && holds(r.needs)) solve();
}

// Buttons are unwired before the delay starts, so no press can reach the lock while it waits. The
// flag precedes the removals, as one of them may discard the clip.
void SequenceLockMc::solve() {
    const SequenceLockRow& r = *row_;
    unwire();
    setFlag(r.solvedFlag);
    for (int id : r.removes) {
        if (Host* h = host()) h->visiblefalse(id);
        if (discarded()) return;
    }
    // A view to show replaces solveGo. Either way the sound is played after the delay, right
    // before the move.
    if (!r.solveView.empty()) {
        std::string v = r.solveView;
        later(r.solveDelayMs, [this, v] {
            sound(row_->solveSound);
            if (Host* h = host()) h->showView(v);
        });
        return;
    }
    later(r.solveDelayMs, [this] {
        sound(row_->solveSound);
        apply(*this, row_->solveGo);
    });
}

// ---------------------------------------------------------------- SwapPuzzleMc

Clip* SwapPuzzleMc::tile(int k) {
    // Tile numbers start at 1 and index the row's lists at k - 1. A selection of 0 means no tile,
    // and it comes out as null here like other numbers out of range.
    if (k < 1 || k > static_cast<int>(row_->tiles.size())) return nullptr;
    return child(row_->tiles[k - 1]);
}

void SwapPuzzleMc::atFirstFrame() {
    const SwapPuzzleRow& r = *row_;
    selected_ = second_ = 0;
    busy_ = solved_ = false;
    if (flag(r.solvedFlag)) {
        solved_ = true;
        restoreTo(r.restoreTo);
        return;
    }
    // One slot more than there are tiles, so that home_ can be indexed by the tile number itself;
    // slot 0 is unused.
    home_.assign(r.tiles.size() + 1, {});
    for (int k = 1; k <= static_cast<int>(r.tiles.size()); ++k) {
        Clip* t = tile(k);
        if (!t) {
            platform::trace("swap puzzle \"" + name() + "\": no tile \"" + r.tiles[k - 1] + "\"");
            continue;
        }
        // Taken before a tile has been moved. The tween form sends tiles to these places and sets
        // them back on them, so recording later could store a place halfway through a move.
        home_[k] = {t->x, t->y};
        if (k <= static_cast<int>(r.startFrames.size())) t->gotoAndStop(r.startFrames[k - 1]);
        t->buttonMode = true;
        t->on(EventType::Click, "swap", [this, k](platform::Event&) { click(k); });
    }
}

void SwapPuzzleMc::click(int k) {
    // A click whose tile is not there ends here, which is why the three forms below use tile(k)
    // without testing it.
    if (solved_ || discarded() || !tile(k)) return;
    switch (row_->form) {
        case SwapPuzzleRow::Form::Neighbour:
            neighbourClick(k);
            break;
        case SwapPuzzleRow::Form::Tween:
            tweenClick(k);
            break;
        case SwapPuzzleRow::Form::Glow:
            glowClick(k);
            break;
    }
}

// The first click picks a tile up and the second swaps the two if they are neighbours. Either way
// the second click drops the selection, so a refused swap has to be started again from its first
// tile.
void SwapPuzzleMc::neighbourClick(int k) {
    sound(row_->clickSound.value_or("click"));
    if (selected_ == 0) {
        selected_ = k;
        heldFrame_ = tile(k)->currentFrame();
        return;
    }
    int held = selected_;
    selected_ = 0;
    // The list looked up belongs to the second tile and must hold the first. With only {2: [1]} in
    // the table, clicking 1 then 2 swaps, but 2 then 1 does not; a swap that works both ways needs
    // both entries.
    auto it = row_->adjacency.find(k);
    if (it != row_->adjacency.end() &&
        std::find(it->second.begin(), it->second.end(), held) != it->second.end()) {
        Clip* h = tile(held);
        Clip* c = tile(k);
        if (h && c) {
            // The held tile's frame is overwritten here, so the other one has to take the
            // remembered heldFrame_ on the next line.
            h->gotoAndStop(c->currentFrame());
            c->gotoAndStop(heldFrame_);
        }
    }
    check();
}

// First click lifts a tile, second click puts it down or trades it with another. Only the look of
// a trade is animated: at the end both tiles are back on their own places with their frames
// exchanged.
void SwapPuzzleMc::tweenClick(int k) {
    if (busy_ || !holds(row_->guard)) return;
    auto& rt = runtime();
    sound(row_->clickSound.value_or("change"));
    Clip* t = tile(k);
    if (selected_ == 0) {
        selected_ = k;
        bringToFront(t);
        rt.tween(*t, platform::TweenProp::ScaleX, 1.1, 500);
        rt.tween(*t, platform::TweenProp::ScaleY, 1.1, 500);
        return;
    }
    // Blocks input for the whole animation; selected_ and home_ are relied on until it ends, and a
    // click in between would start a second trade on moving tiles.
    busy_ = true;
    mouseChildren = false;
    // The lifted tile was clicked again: it shrinks back and the selection is dropped, with no
    // check because no frame changed.
    if (k == selected_) {
        rt.tween(*t, platform::TweenProp::ScaleX, 1, 500);
        rt.tween(*t, platform::TweenProp::ScaleY, 1, 500);
        delay(100, [this] {
            selected_ = 0;
            busy_ = false;
            mouseChildren = true;
        });
        return;
    }
    // Copied into locals that the callbacks below capture by value, so the two numbers hold
    // through both stages of the animation.
    int a = selected_, b = k;
    Clip* ta = tile(a);
    Clip* tb = tile(b);
    // The second tile rises too, in front of the first, while they trade places.
    bringToFront(tb);
    rt.tween(*tb, platform::TweenProp::ScaleX, 1.1, 500);
    rt.tween(*tb, platform::TweenProp::ScaleY, 1.1, 500);
    rt.tween(*ta, platform::TweenProp::X, home_[b].x, 500);
    rt.tween(*ta, platform::TweenProp::Y, home_[b].y, 500);
    rt.tween(*tb, platform::TweenProp::X, home_[a].x, 500);
    // The four moves start together and last 500 ms, so the callback on the last one stands for
    // the end of them all. The second stage, shrinking, hangs on its last tween in the same way.
    rt.tween(*tb, platform::TweenProp::Y, home_[a].y, 500, platform::Ease::Default, [this, a, b] {
        auto& r2 = runtime();
        Clip* pa = tile(a);
        Clip* pb = tile(b);
        if (!pa || !pb) return;
        r2.tween(*pa, platform::TweenProp::ScaleX, 1, 500);
        r2.tween(*pa, platform::TweenProp::ScaleY, 1, 500);
        r2.tween(*pb, platform::TweenProp::ScaleX, 1, 500);
        r2.tween(*pb, platform::TweenProp::ScaleY, 1, 500, platform::Ease::Default, [this, a, b] {
            Clip* qa = tile(a);
            Clip* qb = tile(b);
            if (!qa || !qb) return;
            // Places go back and frames are exchanged in one go, so the picture stays the same. If
            // tile 1 had frame 3 and tile 2 frame 5, tile 1 now rests on its own place with 5 and
            // tile 2 with 3; check() can then read the frames by tile number.
            qa->x = home_[a].x;
            qa->y = home_[a].y;
            qb->x = home_[b].x;
            qb->y = home_[b].y;
            int fa = qa->currentFrame();
            qa->gotoAndStop(qb->currentFrame());
            qb->gotoAndStop(fa);
            mouseChildren = true;
            // The children take the mouse again at once, but busy_ still turns clicks away for
            // these 100 ms, until the selection is cleared and the result checked.
            delay(100, [this] {
                selected_ = 0;
                busy_ = false;
                check();
            });
        });
    });
}

// Both tiles light up, and the swap follows 200 ms after the second click so that the pair can be
// seen lit. The selection lives in fields, which busy_ keeps unchanged during the wait.
void SwapPuzzleMc::glowClick(int k) {
    if (busy_) {
        if (row_->glowDuringWait) tile(k)->glow = true;  // lit, but not swapped
        return;
    }
    if (row_->clickSound) sound(*row_->clickSound);
    tile(k)->glow = true;
    if (selected_ == 0) {
        selected_ = k;
        heldFrame_ = tile(k)->currentFrame();
        return;
    }
    second_ = k;
    busy_ = true;  // clicks during the wait are ignored
    delay(200, [this] {
        Clip* a = tile(selected_);
        Clip* b = tile(second_);
        if (a && b) {
            // Clicking one tile twice makes a and b the same clip: it gets its own frame back, the
            // glow goes out and the selection is dropped.
            a->glow = b->glow = false;
            int fb = b->currentFrame();
            b->gotoAndStop(heldFrame_);
            a->gotoAndStop(fb);
        }
        selected_ = second_ = 0;
        busy_ = false;
        check();
    });
}

// A tile whose target is 0, or that lies beyond the end of a shorter target list, may show
// anything: {2, 0, 1} tests tiles 1 and 3 only.
void SwapPuzzleMc::check() {
    const SwapPuzzleRow& r = *row_;
    if (solved_) return;
    for (int k = 1; k <= static_cast<int>(r.target.size()); ++k) {
        if (r.target[k - 1] == 0) continue;
        Clip* t = tile(k);
        if (!t || t->currentFrame() != r.target[k - 1]) return;
    }
    if (!holds(r.needs)) return;
    solved_ = true;
    // All tiles are unwired, not just those with a target. The tween form also hides them, ahead
    // of the opening.
    for (int k = 1; k <= static_cast<int>(r.tiles.size()); ++k) {
        Clip* t = tile(k);
        unwireClick(t, "swap");
        if (t && r.form == SwapPuzzleRow::Form::Tween) t->visible = false;
    }
    setFlag(r.solvedFlag);
    for (int id : r.removes) {
        if (Host* h = host()) h->visiblefalse(id);
        if (discarded()) return;
    }
    // Without a delay in the row, the tween form opens after 10 ms, the other two after 300 ms.
    int ms = r.delayMs.value_or(r.form == SwapPuzzleRow::Form::Tween ? 10 : 300);
    later(ms, [this] { apply(*this, row_->opens); });
}

// ---------------------------------------------------------------- RotationPuzzleMc

Clip* RotationPuzzleMc::tile(int k) {
    if (k < 1 || k > static_cast<int>(row_->tiles.size())) return nullptr;
    return child(row_->tiles[k - 1]);
}

// Lets the turn be asked for by its name as a string; other names go on to the base class, whose
// answer is returned.
bool RotationPuzzleMc::invoke(const std::string& op) {
    if (op == "che_fun1") {
        che_fun1();
        return true;
    }
    return PatternClip::invoke(op);
}

// Moves the frames one place along the wheel, the last going to the first: tiles {1, 2, 3} on
// frames 4, 7, 9 end up on 9, 4, 7. The clips themselves stay where they are.
void RotationPuzzleMc::rotate(const Wheel& w) {
    const size_t n = w.tiles.size();
    // Also keeps n - 1 from wrapping round on an empty wheel, since n is unsigned.
    if (n < 2) return;
    std::vector<Clip*> t;
    // All clips are looked up before a frame is changed, so a wheel with a missing tile is left as
    // it was instead of half turned.
    for (int k : w.tiles) {
        t.push_back(tile(k));
        if (!t.back()) return;
    }
    int last = t[n - 1]->currentFrame();
    // Runs from the end down so that each tile reads its predecessor's frame before that one is
    // overwritten; going up would spread the first frame over the whole wheel.
    for (size_t i = n - 1; i >= 1; --i) t[i]->gotoAndStop(t[i - 1]->currentFrame());
    t[0]->gotoAndStop(last);
}

void RotationPuzzleMc::atFirstFrame() {
    const RotationPuzzleRow& r = *row_;
    pressed_ = 0;
    solved_ = false;
    if (flag(r.solvedFlag)) {
        solved_ = true;
        restoreTo(r.restoreTo);
        return;
    }
    for (int k = 1; k <= static_cast<int>(r.tiles.size()); ++k)
        if (Clip* t = tile(k); t && k <= static_cast<int>(r.startFrames.size()))
            t->gotoAndStop(r.startFrames[k - 1]);
    // In this form separate buttons turn the wheels; in the other the tiles are clicked
    // themselves, and a wheel is found by the name of its tile.
    if (r.form == RotationPuzzleRow::Form::WheelButtons) {
        for (size_t i = 0; i < r.wheels.size(); ++i) {
            Clip* b = find(r.wheels[i].by);
            if (!b) {
                platform::trace("rotation puzzle \"" + name() + "\": no button \"" + r.wheels[i].by + "\"");
                continue;
            }
            b->buttonMode = true;
            // Points into the row's own list of wheels, so that list must not be changed while the
            // handlers are wired.
            const Wheel* w = &r.wheels[i];
            b->on(EventType::Click, "rotate", [this, w](platform::Event&) { press(w, 0); });
        }
    } else {
        for (int k = 1; k <= static_cast<int>(r.tiles.size()); ++k) {
            // A fixed tile takes no click of its own, but a wheel that lists it still changes its
            // frame.
            if (std::find(r.fixed.begin(), r.fixed.end(), k) != r.fixed.end()) continue;
            Clip* t = tile(k);
            if (!t) continue;
            t->buttonMode = true;
            t->on(EventType::Click, "rotate", [this, k](platform::Event&) { press(nullptr, k); });
        }
    }
}

// Wheel buttons pass w and turn at once. Tiles pass k and null: here only the tile's step clip is
// started, and the turn comes when that clip reaches its call frame and calls che_fun1.
void RotationPuzzleMc::press(const Wheel* w, int k) {
    const RotationPuzzleRow& r = *row_;
    if (solved_ || discarded()) return;
    if (r.form == RotationPuzzleRow::Form::WheelButtons) {
        sound(r.clickSound.value_or("click"));
        if (r.buttonAnimates)
            if (Clip* b = find(w->by)) b->gotoAndPlay(2);
        rotate(*w);
        check();
        return;
    }
    sound(r.clickSound.value_or("change"));
    // che_fun1 takes no argument, so this is how it learns which tile was pressed.
    pressed_ = k;
    Clip* t = tile(k);
    Clip* m = t ? t->child(r.stepChild) : nullptr;
    if (m)
        m->gotoAndPlay(2);
    else
        platform::trace("rotation puzzle \"" + name() + "\": tile " + std::to_string(k) +
                        " has no step clip");
}

// Turns the wheels that belong to the pressed tile, in row order; a tile may own several, and they
// are all turned before the single check. Does nothing while no tile has been pressed or once the
// puzzle is solved.
void RotationPuzzleMc::che_fun1() {
    if (solved_ || pressed_ < 1 || pressed_ > static_cast<int>(row_->tiles.size())) return;
    const std::string& by = row_->tiles[pressed_ - 1];
    for (const auto& w : row_->wheels)
        if (w.by == by) rotate(w);
    check();
}

// Unlike in the swap puzzle, a target of 0 is no wildcard: all entries are compared, and
// registration asks for as many targets as tiles.
void RotationPuzzleMc::check() {
    const RotationPuzzleRow& r = *row_;
    if (solved_) return;
    for (int k = 1; k <= static_cast<int>(r.target.size()); ++k) {
        Clip* t = tile(k);
        if (!t || t->currentFrame() != r.target[k - 1]) return;
    }
    if (!holds(r.needs)) return;
    solved_ = true;
    // Takes the handlers off the clips that atFirstFrame wired for the same form, under the same
    // key.
    if (r.form == RotationPuzzleRow::Form::WheelButtons)
        for (const auto& w : r.wheels) unwireClick(find(w.by), "rotate");
    else
        for (int k = 1; k <= static_cast<int>(r.tiles.size()); ++k) unwireClick(tile(k), "rotate");
    setFlag(r.solvedFlag);
    for (int id : r.removes) {
        if (Host* h = host()) h->visiblefalse(id);
        if (discarded()) return;
    }
    later(r.delayMs.value_or(200), [this] { apply(*this, row_->opens); });
}

// ---------------------------------------------------------------- RotationStepMc

void RotationStepMc::frameScript(int frame) {
    // The step clip rests on frame 1 until a press plays it from frame 2. On the way it triggers
    // the turn at the call frame, then stops at the end of its movement.
    const RotationStepRow& r = *row_;
    // Without a stop frame the clip runs five frames past the call: call frame 6 gives 11. The
    // min() at the end covers shorter clips, so one of 9 frames stops on 9.
    int stopAt = r.stopFrame > 0 ? r.stopFrame : r.callFrame + 5;
    if (frame == 1) stop();
    if (frame == r.callFrame) {
        // Goes up through the parents and stops at the nearest rotation puzzle, so the step clip
        // may sit at whatever depth inside a tile. With none above it, the clip just plays on.
        for (Clip* c = parent(); c; c = c->parent())
            if (auto* p = dynamic_cast<RotationPuzzleMc*>(c)) {
                p->che_fun1();
                break;
            }
        // The turn may have solved the puzzle, and the removals that follow can discard this clip
        // along with it.
        if (discarded()) return;
    }
    if (frame == std::min(stopAt, totalFrames())) stop();
}

// ---------------------------------------------------------------- registration

namespace {
// Checks on the fields the four puzzle rows share. The solved flag is required because it is what
// the clips look at to restore themselves instead of starting over.
void puzzleCommon(Checker& c, const std::string& solvedFlag, const Target& restoreTo, const Timeline& tl,
                  const Reward& reward, const Cond& needs) {
    c.require(!solvedFlag.empty(), "no solved flag");
    c.target(restoreTo, "restore target");
    c.cond(needs, "needs");
    c.timeline(tl);
    c.reward(reward);
}
}  // namespace

RowCheck registerDialPuzzle(platform::SymbolLibrary& lib, const Layout& layout, const DialPuzzleRow& row) {
    Checker c(layout, "DialPuzzleMc");
    c.require(row.dials >= 2 && row.dials <= 25,
              "a dial puzzle has 2 to 25 dials, not " + std::to_string(row.dials));
    c.require(
        static_cast<int>(row.answer.size()) == row.dials,
        std::to_string(row.answer.size()) + " answer frames for " + std::to_string(row.dials) + " dials");
    for (int a : row.answer) c.require(a >= 0, "answer frame " + std::to_string(a));
    // With answers of 0 only, check() would have nothing to compare and the first click could
    // solve the puzzle.
    c.require(std::any_of(row.answer.begin(), row.answer.end(), [](int a) { return a > 0; }),
              "no dial is tested");
    puzzleCommon(c, row.solvedFlag, row.restoreTo, row.timeline, row.reward, row.needs);
    c.cond(row.restoreViewUnless, "restore condition");
    for (int id : row.removes) c.require(id > 0, "removes item id " + std::to_string(id));
    if (row.restoreTo.kind != Target::Kind::View && row.solveView.empty()) c.go(row.opens, "opening");
    c.cond(row.waitIf, "waiting condition");
    if (row.waitFrame > 0) c.frame(row.waitFrame, "waiting frame");
    if (!row.pressedText.empty()) requireChild(c, lib, layout, row.pressedText);
    // The checks above record a fault without leaving the function, so the sizes are tested again
    // before answer is indexed.
    if (static_cast<int>(row.answer.size()) == row.dials && row.dials <= 25) {
        for (int k = 1; k <= row.dials; ++k) {
            std::string num = std::to_string(k);
            // If the row names no letter, the layout decides between "n" and "N", and the name
            // with "N" is the one reported when neither is placed.
            std::string button;
            if (!row.letter.empty())
                button = row.letter + num;
            else
                button = placed(layout, "n" + num) ? "n" + num : "N" + num;
            if (row.stepper) {
                requireChild(c, lib, layout, button);
                // In a stepper the frames of the answer are needed on the display, so the button
                // itself may have a single frame.
                requireChild(c, lib, layout, row.displayLetter + num, row.answer[k - 1]);
            } else {
                requireChild(c, lib, layout, button, row.answer[k - 1]);
            }
        }
    }
    // A stepper's buttons are told apart by the number of the display each one turns.
    if (row.stepper) {
        const std::string letter = !row.letter.empty() ? row.letter : placed(layout, "n1") ? "n" : "N";
        return finish<DialPuzzleMc>(lib, numberedButtons(layout, letter, row.dials), row, c);
    }
    return finish<DialPuzzleMc>(lib, layout, row, c);
}

RowCheck registerSequenceLock(platform::SymbolLibrary& lib, const Layout& layout,
                              const SequenceLockRow& row) {
    Checker c(layout, "SequenceLockMc");
    c.require(row.buttons >= 2 && row.buttons <= 16,
              "a sequence lock has 2 to 16 buttons, not " + std::to_string(row.buttons));
    c.require(!row.answer.empty(), "an empty answer");
    c.require(row.letterFrom >= 1, "the id letter starts at button " + std::to_string(row.letterFrom));
    puzzleCommon(c, row.solvedFlag, row.restoreTo, row.timeline, row.reward, row.needs);
    c.cond(row.pressGuard, "press guard");
    c.cond(row.wiredIf, "wiring condition");
    c.require(row.solveDelayMs >= 0, "a negative solve delay");
    if (row.solveView.empty()) c.go(row.solveGo, "solve move");
    // The bound keeps a row with an absurd number of buttons, already reported above, from adding
    // a message for each of them.
    for (int k = 1; k <= std::min(row.buttons, 16); ++k)
        requireChild(c, lib, layout, row.letter + std::to_string(k));
    for (const auto& l : row.lamps) {
        c.require(!l.prefix.empty(), "a lamp without a prefix");
        // A lamp may be a dotted path into a child; only its first part can be looked up here. For
        // "panel.lamp2" that is "panel", and a name without a dot is taken whole.
        c.require(l.clip.empty() || placed(layout, l.clip.substr(0, l.clip.find('.'))) != nullptr,
                  "no lamp \"" + l.clip + "\" in the layout");
    }
    return finish<SequenceLockMc>(lib, numberedButtons(layout, row.letter, std::min(row.buttons, 16)), row,
                                  c);
}

RowCheck registerSwapPuzzle(platform::SymbolLibrary& lib, const Layout& layout, const SwapPuzzleRow& row) {
    Checker c(layout, "SwapPuzzleMc");
    const int n = static_cast<int>(row.tiles.size());
    c.require(n >= 2, "a swap puzzle needs two tiles or more");
    c.require(row.startFrames.empty() || static_cast<int>(row.startFrames.size()) == n,
              "start frames and tiles differ in number");
    // Fewer targets than tiles are allowed, as the tiles left over are not tested.
    c.require(static_cast<int>(row.target.size()) <= n, "more target frames than tiles");
    c.require(row.form != SwapPuzzleRow::Form::Neighbour || !row.adjacency.empty(),
              "the neighbour form needs its adjacency table");
    // Keys and neighbours are tile numbers from 1 to n, the same numbers the click handlers pass.
    for (const auto& [k, list] : row.adjacency) {
        c.require(k >= 1 && k <= n, "adjacency of tile " + std::to_string(k));
        for (int j : list)
            c.require(j >= 1 && j <= n,
                      "tile " + std::to_string(k) + " neighbours tile " + std::to_string(j));
    }
    puzzleCommon(c, row.solvedFlag, row.restoreTo, row.timeline, row.reward, row.needs);
    c.cond(row.guard, "guard");
    c.go(row.opens, "opening");
    requireTiles(c, lib, layout, row);
    return finish<SwapPuzzleMc>(lib, numberedTiles(layout, row.tiles), row, c);
}

RowCheck registerRotationPuzzle(platform::SymbolLibrary& lib, const Layout& layout,
                                const RotationPuzzleRow& row) {
    Checker c(layout, "RotationPuzzleMc");
    const int n = static_cast<int>(row.tiles.size());
    c.require(n >= 2, "a rotation puzzle needs two tiles or more");
    c.require(row.startFrames.empty() || static_cast<int>(row.startFrames.size()) == n,
              "start frames and tiles differ in number");
    c.require(static_cast<int>(row.target.size()) == n, "target frames and tiles differ in number");
    c.require(!row.wheels.empty(), "no wheels");
    for (const auto& w : row.wheels) {
        c.require(w.tiles.size() >= 2, "wheel \"" + w.by + "\" turns fewer than two tiles");
        for (int k : w.tiles)
            c.require(k >= 1 && k <= n, "wheel \"" + w.by + "\" names tile " + std::to_string(k));
        // A button may be a dotted path, of which the first part must be placed. In the other form
        // the name has to match a tile exactly, because che_fun1 compares it with the pressed
        // tile's name.
        if (row.form == RotationPuzzleRow::Form::WheelButtons)
            c.require(placed(layout, w.by.substr(0, w.by.find('.'))) != nullptr,
                      "no button \"" + w.by + "\"");
        else
            c.require(std::find(row.tiles.begin(), row.tiles.end(), w.by) != row.tiles.end(),
                      "wheel of \"" + w.by + "\", which is no tile");
    }
    puzzleCommon(c, row.solvedFlag, row.restoreTo, row.timeline, row.reward, row.needs);
    c.go(row.opens, "opening");
    requireTiles(c, lib, layout, row);
    // Wheel buttons read as the number of their wheel.
    std::vector<std::string> buttons;
    // Stays empty in the tile form, so the second numbering below changes nothing there. Captions
    // from the first pass are kept by the second.
    if (row.form == RotationPuzzleRow::Form::WheelButtons)
        for (const auto& w : row.wheels) buttons.push_back(w.by);
    return finish<RotationPuzzleMc>(lib, numberedTiles(numberedTiles(layout, row.tiles), buttons), row, c);
}

RowCheck registerRotationStep(platform::SymbolLibrary& lib, const Layout& layout,
                              const RotationStepRow& row) {
    Checker c(layout, "RotationStepMc");
    c.frame(row.callFrame, "call frame");
    // Frame 1 is where the step clip rests and a press plays from frame 2, so a call on frame 1
    // would not be tied to a press.
    c.require(row.callFrame >= 2, "the call frame comes after frame 1");
    if (row.stopFrame > 0) c.frame(row.stopFrame, "stop frame");
    return finish<RotationStepMc>(lib, layout, row, c);
}

}  // namespace framework::patterns
