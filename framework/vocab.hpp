// The words games write their rows in: drop rules, timelines, rewards, staged stops and text
// symbols. Each builder returns a plain row value; chained setters change one field each.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/patterns/common.hpp"
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace framework {

// ---------------------------------------------------------------- drop rules

// `item` ("i4") used on `target` standing on frame 1 in `view`: used up, `flag` set and stored,
// the target plays from frame 2. The slot is tested against the target's child "f".
class UseUp {
public:
    UseUp(std::string view, std::string item, std::string target, std::string flag);
    UseUp& anyOf(std::vector<std::string> items) &;  // accepts any of these items instead
    UseUp& hitOn(std::string path) &;                // the clip the item must meet ("" : the target)
    UseUp& whileOn(int frame) &;                     // the target must rest on this frame (0: any)
    UseUp& whileOn(std::string label) &;             // the target must rest on this label
    UseUp& whileOn(std::string clip, int frame) &;   // another clip's state besides
    UseUp& then(TargetStep step) &;                  // replaces the target's play from 2 (repeatable)
    UseUp& lend() &;                                 // the item goes back to its slot
    UseUp& repeats() &;                              // matches again once its flag is set
    UseUp& needs(std::vector<std::string> flags) &;  // only once these flags are set
    UseUp& completes(Completion c) &;
    // Another clip resting on a label besides.
    UseUp& whileOn(std::string clip, std::string label) &;
    // The same on a row being written: it stays a temporary, so it moves into its list.
    UseUp&& anyOf(std::vector<std::string> items) && { return std::move(anyOf(std::move(items))); }
    UseUp&& hitOn(std::string path) && { return std::move(hitOn(std::move(path))); }
    UseUp&& whileOn(int frame) && { return std::move(whileOn(frame)); }
    UseUp&& whileOn(std::string label) && { return std::move(whileOn(std::move(label))); }
    UseUp&& whileOn(std::string clip, int frame) && { return std::move(whileOn(std::move(clip), frame)); }
    UseUp&& whileOn(std::string clip, std::string label) && {
        return std::move(whileOn(std::move(clip), std::move(label)));
    }
    UseUp&& then(TargetStep step) && { return std::move(then(std::move(step))); }
    UseUp&& lend() && { return std::move(lend()); }
    UseUp&& repeats() && { return std::move(repeats()); }
    UseUp&& needs(std::vector<std::string> flags) && { return std::move(needs(std::move(flags))); }
    UseUp&& completes(Completion c) && { return std::move(completes(std::move(c))); }
    operator DropRule() const& { return rule_; }         // NOLINT: rows are lists of DropRule
    operator DropRule() && { return std::move(rule_); }  // NOLINT: a row being built moves in
    const DropRule& rule() const { return rule_; }

private:
    DropRule rule_;
    bool ownSteps_ = false;
};

inline UseUp useUp(std::string view, std::string item, std::string target, std::string flag) {
    return UseUp(std::move(view), std::move(item), std::move(target), std::move(flag));
}

// A step of a drop rule's targets: `clip` (path from the game clip; empty: the rule's target).
TargetStep playFrom(std::string clip, int frame = 2);

// ---------------------------------------------------------------- timelines

// A clip's lock frames, sounds, frame steps and hand-backs. `lock(2, 17)`: locked at frame 2, unlocked at 17.
class Frames {
public:
    Frames& lock(int on, int off);
    Frames& lockFrom(int on);                    // unlocked where the family puts it
    Frames& unlockAt(int off);                   // unlocked at `off` (no lock frame of its own)
    Frames& neverUnlocks();                      // the view or another clip unlocks
    Frames& sound(int frame, std::string name);  // an empty name adds nothing
    Frames& sounds(const std::map<int, std::string>& byFrame);
    Frames& at(int frame, patterns::Effect e);          // a step the frame runs
    Frames& handsBack(patterns::HandBack h);            // a hand-back segment (`handBack(...)`)
    operator patterns::Timeline() const { return t_; }  // NOLINT: rows hold a Timeline

private:
    patterns::Timeline t_;
};

inline Frames frames() { return {}; }

// ---------------------------------------------------------------- rewards

// The rest frame offers `item`, taken by clicking `part`; `taken` is set and stored. Item 0: none.
patterns::Reward pickup(int item, std::string taken, std::string part = "oc");
// The rest frame sets and stores a clue flag.
patterns::Reward clue(std::string flag);

// ---------------------------------------------------------------- staged targets

// The stops of a staged target. `segmentLock` is on for every builder, `locking(false)` turns it off.
struct Stop {
    patterns::StagedStop stop;
    static Stop byDrop(patterns::Target at, std::string flag);
    static Stop byClick(patterns::Target at, std::string flag, std::string part = "mc",
                        patterns::Goto segment = patterns::Goto::playFrom(2));
    static Stop rest(patterns::Target at);                      // the final rest frame
    static Stop byFlag(patterns::Target at, std::string flag);  // left once `flag` is set elsewhere
    Stop& from(patterns::Goto segment);                         // where the clip plays on after the stop
    Stop& sound(std::string clickSound);
    Stop& locking(bool segmentLock);
    Stop& after(int ms);  // Click: the wait between the click and the segment
    // A set stage flag plays the segment again instead of passing the stop, unless `unless` holds.
    Stop& replays(patterns::Cond unless = {});
    operator patterns::StagedStop() const { return stop; }  // NOLINT
};

// ---------------------------------------------------------------- layouts and symbols

// A game's clip layouts by symbol, made by `build` at the first lookup, so a book may stand at
// namespace scope (`const LayoutBook clipLayout(buildLayouts, "game 2", "g2.missing");`) and
// serve every lookup itself. A symbol without one gets an empty layout and a trace line naming
// `owner`. Copies share the one book.
class LayoutBook {
public:
    LayoutBook(std::function<std::vector<patterns::Layout>()> build, std::string owner,
               std::string missingSymbol);
    const patterns::Layout& operator()(const std::string& symbol) const;

private:
    struct Book;
    std::shared_ptr<Book> book_;
};

// A text symbol showing `text`.
void defineText(platform::SymbolLibrary& lib, const std::string& name, const std::string& text);
// A plain symbol of the given role.
void defineAs(platform::SymbolLibrary& lib, const std::string& name, platform::Role role, int frames = 1);
// A plain symbol of the given kind, with the role that kind is drawn from where a clip has none.
platform::Symbol& defineAs(platform::SymbolLibrary& lib, const std::string& name, platform::Kind kind,
                           int frames = 1);
// The plain symbols every game places: `<prefix>.hotspot` (a look-closer hotspot), `<prefix>.hit`
// (where an item is dropped) and `<prefix>.item` (an item lying in a view).
void defineCommonSymbols(platform::SymbolLibrary& lib, const std::string& prefix);

// ---------------------------------------------------------------- captions

// A count as a caption writes it: 4 -> "four" (beyond twelve: the digits).
std::string countWord(int n);

// Items that share a name and each fit only their own slot of a board, told apart by that slot:
// the item of slot k reads "<name> k" in the column (and where it is placed), and slot k, the
// child "i" + k of the board symbol, reads as what it shows: "Slot k", or "<slotCaption> k".
// `bySlot` lists the item ids in slot order.
void numberBySlot(PresentationTable& p, const std::string& name, const std::string& boardSymbol,
                  const std::vector<int>& bySlot, const std::string& slotCaption = "");

// The buttons of a sequence lock's answer in the order they are pressed ("n2n3n5n8" -> 2 3 5 8);
// in the id form a letter stands for button `letterFrom`.
std::vector<int> pressOrder(const patterns::SequenceLockRow& lock);

// The same for an answer of the name form alone: "S1S1S12" with letter "S" -> {1, 1, 12}.
std::vector<int> pressOrder(const std::string& answer, const std::string& letter, int buttons = 16);

// A clue row answering `puzzle`: its answer (where the row gives none), the condition under which
// the puzzle takes it, its solved flag and the view it stands in (`lock`, where it has one).
template <class PuzzleRow>
ClueRow clueOf(const PuzzleRow& puzzle, ClueRow c, std::string lock = "") {
    if (c.answer.empty()) {
        if constexpr (requires { puzzle.stepper; })  // a dial puzzle
            c.answer = puzzle.answer;
        else if constexpr (requires { puzzle.letterFrom; })  // a sequence lock: the press order
            c.answer = pressOrder(puzzle);
        else if constexpr (requires { puzzle.target; })  // swap and rotation puzzles
            c.answer = puzzle.target;
    }
    c.needs = puzzle.needs.text();
    // A sequence lock counts presses, a swap puzzle takes clicks, only while their guards hold too.
    auto also = [&c](const patterns::Cond& more) {
        if (!more.empty())
            c.needs = c.needs.empty() ? more.text() : "(" + c.needs + ") & (" + more.text() + ")";
    };
    if constexpr (requires {
                      puzzle.pressGuard;
                      puzzle.wiredIf;
                  }) {
        also(puzzle.pressGuard);
        also(puzzle.wiredIf);
    }
    if constexpr (requires { puzzle.guard; }) also(puzzle.guard);
    c.solved = puzzle.solvedFlag;
    if (!lock.empty()) c.lock = std::move(lock);
    if constexpr (requires { puzzle.stepper; })
        c.shape = "dials " + std::to_string(puzzle.dials);
    else if constexpr (requires { puzzle.letterFrom; })
        c.shape = "buttons " + std::to_string(puzzle.buttons);
    else if constexpr (requires { puzzle.wheels; })
        c.shape = "turning tiles " + std::to_string(puzzle.tiles.size());
    else if constexpr (requires { puzzle.tiles; })
        c.shape = "tiles " + std::to_string(puzzle.tiles.size());
    return c;
}

// A clip symbol laid out by `layout` whose clips are the game's own class `Mc`.
template <class Mc>
platform::Symbol& defineOwn(platform::SymbolLibrary& lib, const patterns::Layout& layout) {
    platform::Symbol& s = patterns::defineLayout(lib, layout);
    s.factory = [] { return std::make_shared<Mc>(); };
    return s;
}

// A backdrop symbol holding one `hotspot` clip per close-up of `zooms`, named after it, side by
// side: the first in `first`, each next one `step` further right.
platform::Symbol& defineHotspotStrip(platform::SymbolLibrary& lib, const std::string& symbol,
                                     const std::string& hotspot, const std::vector<std::string>& zooms,
                                     platform::Rect first, double step);

// A clip over a view, laid out by `layout`, that plays on and lets every press through to what
// lies beneath (`MouseOffMc` that keeps playing).
platform::Symbol& defineOverlay(platform::SymbolLibrary& lib, const patterns::Layout& layout);

// More steps of a drop rule's targets: play from a label, show a frame, show a label, play on
// from where the clip stands.
TargetStep playFrom(std::string clip, std::string label);
TargetStep showFrame(std::string clip, int frame);
TargetStep showLabel(std::string clip, std::string label);
TargetStep playOn(std::string clip);

// ---------------------------------------------------------------- clip layouts

// Where an end frame offers its item: the child "mc" in a clip's drawing.
inline constexpr platform::Rect kEndItem{40, 40, 90, 64};

// A clip `frames` long with "end" on `endFrame` (0: no label); with an item symbol, the child
// "mc" of that symbol stands in `at` on the end frame alone (without a label: on the last frame).
patterns::Layout endClip(std::string symbol, int frames, int endFrame, const std::string& item = "",
                         platform::Rect at = kEndItem);
// A staged clip as long as its last stop, each stop frame carrying its label ("": none); with an
// item symbol, "mc" stands in kEndItem on the last stop alone.
patterns::Layout stagedClip(std::string symbol, const std::vector<std::pair<int, std::string>>& stops,
                            const std::string& item = "");

// The hand-back of lent `item` at `frame`, used up once `usedUp` holds; the segment plays on to
// the stop frame `next`, labelled `label`.
patterns::HandBack handBack(int item, int frame, std::string usedUp, int next, std::string label);

// An opening that ends on `openFrame`: `sound` at frame 2 and, when `locks`, input off from
// frame 2 to the frame before; else no lock frame at all.
Frames opening(int openFrame, const std::string& sound, bool locks = true);
// A rest frame's reward: the clue flag when one is given (not null or empty), else the item's
// pickup.
patterns::Reward pickupOrClue(int item, const char* taken, const char* clueFlag);

// Children `prefix`1 ... `prefix`count of `symbol` in a row: the first in `first`, each next one
// `step` further right; shown on frames `from` to `to` (0: the last).
patterns::Layout& placeRow(patterns::Layout& l, const std::string& prefix, const std::string& symbol,
                           platform::Rect first, double step, int count, int from = 1, int to = 0);
// A click clip of `frames` frames opened by its child "mc" of `button`, in `at` on frame 1 alone.
patterns::Layout clickLayout(std::string symbol, int frames, const std::string& button, platform::Rect at);

// The tags of items `from` ... `to`, for `anyOf`: itemTags(13, 16) -> "i13" ... "i16".
std::vector<std::string> itemTags(int from, int to);

// ---------------------------------------------------------------- numbered tables

// Entry `k` of a table numbered from 1, "" outside it: numbered(kTaken, item).
template <size_t N>
std::string numbered(const char* const (&table)[N], int k) {
    return k >= 1 && static_cast<size_t>(k) <= N ? table[k - 1] : "";
}
// Items 1 ... N, item k captioned by entry k of `captions`.
template <size_t N>
std::vector<ItemDef> numberedItems(const char* const (&captions)[N]) {
    std::vector<ItemDef> v;
    for (size_t k = 1; k <= N; ++k) v.push_back({static_cast<int>(k), captions[k - 1]});
    return v;
}
// Appends every entry of a table.
template <size_t N>
void appendAll(std::vector<std::string>& out, const char* const (&table)[N]) {
    out.insert(out.end(), table, table + N);
}

// The rest frame offers `item`, its taken flag read from the game's table by item id
// (`takenByItem[item]`). An item outside the table offers nothing.
patterns::Reward pickup(int item, const std::vector<std::string>& takenByItem, std::string part = "oc");

// A board of `n` slots `i1`..`iN` its drop rules test through checkvariables: slot k rests on
// position flag `dinkhit<k>`, the board's group flag is `dinksolved1`. The game adds the
// board's timeline and reward.
patterns::SlotBoardRow checkedBoard(int n);

// Numbered dial lock `number`: needs its clue flag `Clue_saw<number>`, sets `num<number>_Corrected`,
// clicks "change", solves 500 ms after the solving click and does not unlock at frame 1.
struct NumberedLock {
    patterns::DialPuzzleRow row;
    NumberedLock& needs(std::string clueFlag);                // another clue flag than its own
    operator patterns::DialPuzzleRow() const { return row; }  // NOLINT: tables hold rows
};
NumberedLock numberedLock(int number, std::vector<int> answer, std::vector<int> removes);

// ---------------------------------------------------------------- numbered views

// Views `prefix`1 ... `prefix`count on frames frameBefore + 1 ... frameBefore + count, each
// recording by `records`; view k goes back to backs[k - 1] (no entry: no back target).
std::vector<ViewDef> numberedViews(const std::string& prefix, int count, int frameBefore,
                                   Records records = Records::Default,
                                   const std::vector<std::string>& backs = {});
// Back targets given as room numbers: {1, 3} -> "main1", "main3".
std::vector<std::string> roomBacks(const std::vector<int>& rooms);
// Appends `rows` to `views` and returns `views`.
std::vector<ViewDef>& append(std::vector<ViewDef>& views, std::vector<ViewDef> rows);
// The row labelled `label`; a label not in the list throws std::out_of_range naming it.
ViewDef& viewRow(std::vector<ViewDef>& views, const std::string& label);
// Sets the clue flags of the row labelled `label`.
std::vector<ViewDef>& withClueFlags(std::vector<ViewDef>& views, const std::string& label,
                                    std::vector<std::string> flags);
// The same for several rows, one flag each: {{"zoom4", "Chit1"}, {"iner3", "Chit6"}}.
std::vector<ViewDef>& withClueFlags(std::vector<ViewDef>& views,
                                    const std::vector<std::pair<std::string, std::string>>& flagByLabel);

}  // namespace framework
