/*
 * Gives game tables a short way to write their rows: drop rules, timelines, staged stops, rewards,
 * layouts, views and locks. The builder methods fill a plain record and return the builder, so
 * calls can be chained; nothing is played or tested here, the record is only data for whoever
 * reads it. Some calls replace a field and others add to it, so their order can matter. The symbol
 * helpers write straight into a library instead, and LayoutBook builds its layouts on the first
 * lookup.
 */
#include "framework/vocab.hpp"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "framework/furniture.hpp"
#include "platform/runtime.hpp"

namespace framework {

using patterns::Goto;
using patterns::Reward;
using patterns::Target;

// Sets up the usual rule: one item, accepted while `flag` is unset and the target stands on frame
// 1, dropped on the target's child "f", and setting `flag`. For target "box" the hit path is
// "box.f". The target's own guard is the first entry of `state`, which the one-argument whileOn
// calls rely on. `target` and `flag` are copied first and moved only at their last use.
UseUp::UseUp(std::string view, std::string item, std::string target, std::string flag) {
    rule_.view = std::move(view);
    rule_.items.push_back(std::move(item));
    rule_.flagsFalse.push_back(flag);
    rule_.state.push_back({target, 1, {}});
    rule_.hit = target + ".f";
    rule_.target = std::move(target);
    rule_.flagsSet.push_back(std::move(flag));
}

// Replaces the item given to the constructor, so that item must be listed again if it should still
// be accepted.
UseUp& UseUp::anyOf(std::vector<std::string> items) & {
    rule_.items = std::move(items);
    return *this;
}

// Overwrites the target's own guard; frame 0 leaves the frame untested, so only the label counts.
// The guard must still be there, so this cannot follow whileOn(0), which removes it.
UseUp& UseUp::whileOn(std::string label) & {
    rule_.state.front() = {rule_.target, 0, std::move(label)};
    return *this;
}

UseUp& UseUp::hitOn(std::string path) & {
    rule_.hit = std::move(path);
    return *this;
}

UseUp& UseUp::whileOn(int frame) & {
    rule_.state.front() = {rule_.target, frame, {}};
    // Zero or less means the target may stand on any frame: its guard is dropped, while guards on
    // other clips stay.
    if (frame <= 0) rule_.state.erase(rule_.state.begin());
    return *this;
}

// Adds a guard on a further clip beside the target's own, so all of them have to hold.
UseUp& UseUp::whileOn(std::string clip, int frame) & {
    rule_.state.push_back({std::move(clip), frame, {}});
    return *this;
}

// An empty step list means the target plays from frame 2. The first step added here ends that
// default, so a target that should still play needs a step of its own.
UseUp& UseUp::then(TargetStep step) & {
    rule_.steps.push_back(std::move(step));
    return *this;
}

UseUp& UseUp::lend() & {
    rule_.slot = SlotUse::Keep;
    return *this;
}

// Without the unset-flag condition the rule still applies after it has set its own flag.
// Conditions from needs() and the state guards stay.
UseUp& UseUp::repeats() & {
    rule_.flagsFalse.clear();
    return *this;
}

UseUp& UseUp::needs(std::vector<std::string> flags) & {
    rule_.flagsTrue = std::move(flags);
    return *this;
}

UseUp& UseUp::completes(Completion c) & {
    rule_.completion = std::move(c);
    return *this;
}

TargetStep playFrom(std::string clip, int frame) { return {std::move(clip), Step::PlayFrom, frame, {}}; }

// Records a pair: lock(2, 9) adds 2 to the locking frames and 9 to the unlocking ones. Use
// lockFrom when no unlocking frame is to be named.
Frames& Frames::lock(int on, int off) {
    t_.lockOn.push_back(on);
    return unlockAt(off);
}

Frames& Frames::lockFrom(int on) {
    t_.lockOn.push_back(on);
    return *this;
}

Frames& Frames::unlockAt(int off) {
    // An absent list and an empty one are different values: absent means nothing was said about
    // unlocking, empty is what neverUnlocks stores. The list is therefore created only when a
    // frame is named.
    if (!t_.lockOff) t_.lockOff.emplace();
    t_.lockOff->push_back(off);
    return *this;
}

// Discards unlocking frames named earlier in the chain; a later unlockAt adds to the empty list
// again.
Frames& Frames::neverUnlocks() {
    t_.lockOff = std::vector<int>{};
    return *this;
}

Frames& Frames::sound(int frame, std::string name) {
    // An empty name is skipped, so callers can pass an optional sound straight through. A second
    // sound for the same frame replaces the first.
    if (!name.empty()) t_.sounds[frame] = std::move(name);
    return *this;
}

Reward pickup(int item, std::string taken, std::string part) {
    Reward r;
    // Item 0 or below gives an empty reward, so a row without an item needs no special case.
    if (item > 0) r.pickups.push_back({std::move(part), item, std::move(taken), {}});
    return r;
}

Frames& Frames::sounds(const std::map<int, std::string>& byFrame) {
    for (const auto& [frame, name] : byFrame) sound(frame, name);
    return *this;
}

// Effects are appended, so one frame can carry several, kept in the order of the calls.
Frames& Frames::at(int frame, patterns::Effect e) {
    t_.effects.push_back({frame, std::move(e)});
    return *this;
}

Frames& Frames::handsBack(patterns::HandBack h) {
    t_.handBacks.push_back(std::move(h));
    return *this;
}

Reward clue(std::string flag) {
    Reward r;
    r.effects.push_back(patterns::Effect::flag(std::move(flag)));
    return r;
}

Stop Stop::byDrop(Target at, std::string flag) {
    Stop s;
    s.stop.at = std::move(at);
    s.stop.by = patterns::StagedStop::By::Drop;
    s.stop.flag = std::move(flag);
    return s;
}

Stop Stop::byClick(Target at, std::string flag, std::string part, Goto segment) {
    Stop s;
    s.stop.at = std::move(at);
    s.stop.by = patterns::StagedStop::By::Click;
    s.stop.flag = std::move(flag);
    s.stop.part = std::move(part);
    s.stop.segment = std::move(segment);
    return s;
}

Stop Stop::rest(Target at) {
    Stop s;
    s.stop.at = std::move(at);
    s.stop.by = patterns::StagedStop::By::None;
    return s;
}

// Fills the same fields as a drop stop, then changes what ends the stop; a field added to byDrop
// reaches this kind as well.
Stop Stop::byFlag(Target at, std::string flag) {
    Stop s = byDrop(std::move(at), std::move(flag));
    s.stop.by = patterns::StagedStop::By::Flag;
    return s;
}

Stop& Stop::from(Goto segment) {
    stop.segment = std::move(segment);
    return *this;
}

Stop& Stop::sound(std::string clickSound) {
    stop.clickSound = std::move(clickSound);
    return *this;
}

Stop& Stop::locking(bool segmentLock) {
    stop.segmentLock = segmentLock;
    return *this;
}

Stop& Stop::after(int ms) {
    stop.segmentDelayMs = ms;
    return *this;
}

Stop& Stop::replays(patterns::Cond unless) {
    stop.replays = true;
    stop.replayUnless = std::move(unless);
    return *this;
}

// Held through a shared pointer, so copies of a LayoutBook use one Book and the builder runs once
// for all of them. The once_flag could not be copied itself.
struct LayoutBook::Book {
    std::function<std::vector<patterns::Layout>()> build;
    std::string owner;
    patterns::Layout none;
    std::once_flag built;
    std::map<std::string, patterns::Layout> bySymbol;
};

LayoutBook::LayoutBook(std::function<std::vector<patterns::Layout>()> build, std::string owner,
                       std::string missingSymbol)
    : book_(std::make_shared<Book>()) {
    book_->build = std::move(build);
    book_->owner = std::move(owner);
    book_->none = {std::move(missingSymbol), 1};
}

const patterns::Layout& LayoutBook::operator()(const std::string& symbol) const {
    Book& b = *book_;
    // Concurrent first lookups wait here until one of them has filled the map. Afterwards the map
    // is not changed, so returned references stay valid as long as the book lives. When two
    // layouts carry the same symbol, emplace keeps the first.
    std::call_once(b.built, [&b] {
        if (!b.build) return;
        for (auto& l : b.build()) b.bySymbol.emplace(l.symbol, std::move(l));
    });
    auto it = b.bySymbol.find(symbol);
    if (it != b.bySymbol.end()) return it->second;
    // A missing symbol is traced and answered with the one-frame placeholder layout, so callers
    // get a usable reference instead of an exception.
    platform::trace(b.owner + ": no layout for \"" + symbol + "\"");
    return b.none;
}

void defineText(platform::SymbolLibrary& lib, const std::string& name, const std::string& text) {
    platform::Symbol& s = lib.define(name);
    s.role = platform::Role::Text;
    s.isText = true;
    s.text = text;
}

// Sets only the role and leaves the look's kind alone; the overload taking a Kind sets both.
void defineAs(platform::SymbolLibrary& lib, const std::string& name, platform::Role role, int frames) {
    lib.define(name, frames).role = role;
}

void defineCommonSymbols(platform::SymbolLibrary& lib, const std::string& prefix) {
    defineAs(lib, prefix + ".hotspot", platform::Kind::Hotspot);
    defineAs(lib, prefix + ".hit", platform::Kind::Place);
    defineAs(lib, prefix + ".item", platform::Kind::Pickup);
}

// Derives the role from the kind, so the two agree. A kind not named in the switch keeps the
// Button role, so a new kind that is not clicked needs a case here.
platform::Symbol& defineAs(platform::SymbolLibrary& lib, const std::string& name, platform::Kind kind,
                           int frames) {
    using platform::Kind;
    using platform::Role;
    Role role = Role::Button;  // the kinds a player clicks
    switch (kind) {
        case Kind::Hotspot:
            role = Role::Hotspot;
            break;
        case Kind::Pickup:
            role = Role::Item;
            break;
        case Kind::HeldItem:
            role = Role::Slot;
            break;
        case Kind::Text:
        case Kind::Clue:
            role = Role::Text;
            break;
        case Kind::Panel:
        case Kind::Window:
            role = Role::Panel;
            break;
        case Kind::Unset:
        case Kind::Scene:
        case Kind::Decor:
        case Kind::Place:
        case Kind::Indicator:
        case Kind::Progress:
        case Kind::ViewBar:
            role = Role::Scene;
            break;
        default:
            break;
    }
    platform::Symbol& s = lib.define(name, frames);
    s.role = role;
    s.look.kind = kind;
    return s;
}

// Words cover 0 to 12; other numbers come out as digits, so 13 gives "13" and -1 gives "-1".
std::string countWord(int n) {
    static const char* const words[] = {"no",    "one",   "two",  "three", "four",   "five",  "six",
                                        "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    return n >= 0 && n <= 12 ? words[n] : std::to_string(n);
}

// Entry k - 1 of `bySlot` is the item that belongs in slot k. With name "Gear" and items 20 and
// 21, item 21 becomes "Gear 2" and clip "i2" on the board is captioned "Slot 2", so the numbers
// match. An item listed twice keeps its later number.
void numberBySlot(PresentationTable& p, const std::string& name, const std::string& boardSymbol,
                  const std::vector<int>& bySlot, const std::string& slotCaption) {
    const std::string slot = slotCaption.empty() ? "Slot" : slotCaption;
    for (size_t k = 1; k <= bySlot.size(); ++k) {
        const std::string n = std::to_string(k);
        p.items[bySlot[k - 1]] = name + " " + n;
        p.clips.push_back({.clip = "i" + n, .in = boardSymbol, .caption = slot + " " + n});
    }
}

// Splits the answer into button numbers by taking the longest token that fits at each position.
// With names "b1" to "b12", the answer "b1b12b3" gives 1, 12, 3; taking the first fit would read
// "b12" as button 1 and then stop at the stray "2".
std::vector<int> pressOrder(const patterns::SequenceLockRow& lock) {
    using Token = patterns::SequenceLockRow::Token;
    auto token = [&lock](int k) {
        if (lock.token == Token::Name) return lock.letter + std::to_string(k);
        return k < lock.letterFrom ? std::to_string(k) : std::string("a");
    };
    std::vector<int> order;
    for (size_t at = 0; at < lock.answer.size();) {
        int best = 0;
        size_t length = 0;
        for (int k = 1; k <= lock.buttons; ++k) {
            const std::string t = token(k);
            // The strict comparison rejects empty tokens, so each round moves forward and the loop
            // ends. Between tokens of equal length the lower button number wins.
            if (t.size() > length && lock.answer.compare(at, t.size(), t) == 0) {
                best = k;
                length = t.size();
            }
        }
        if (!best) break;  // not a token of this lock: the rest names no button
        order.push_back(best);
        at += length;
    }
    return order;
}

// Sets only these three fields, so the token kind and `letterFrom` keep the row's defaults.
std::vector<int> pressOrder(const std::string& answer, const std::string& letter, int buttons) {
    patterns::SequenceLockRow lock;
    lock.answer = answer;
    lock.letter = letter;
    lock.buttons = buttons;
    return pressOrder(lock);
}

// The frame is set to 0 because the label decides where to start; left out, it would default to 2.
TargetStep playFrom(std::string clip, std::string label) {
    return {std::move(clip), Step::PlayFromLabel, 0, std::move(label)};
}
TargetStep showFrame(std::string clip, int frame) { return {std::move(clip), Step::ShowFrame, frame, {}}; }
TargetStep showLabel(std::string clip, std::string label) {
    return {std::move(clip), Step::ShowLabel, 0, std::move(label)};
}

// ---------------------------------------------------------------- other clips of a drop rule

TargetStep playOn(std::string clip) { return {.clip = std::move(clip), .kind = Step::PlayOn, .frame = 0}; }

UseUp& UseUp::whileOn(std::string clip, std::string label) & {
    rule_.state.push_back({.clip = std::move(clip), .frame = 0, .label = std::move(label)});
    return *this;
}

patterns::Layout endClip(std::string symbol, int frames, int endFrame, const std::string& item,
                         platform::Rect at) {
    patterns::Layout l{std::move(symbol), frames};
    if (endFrame > 0) l.label(endFrame, "end");
    // The item stands on the end frame alone, or on the last frame when no end frame is given.
    // With 10 frames and end frame 8 it is on frame 8; with end frame 0 it is on frame 10 and
    // there is no "end" label.
    const int offered = endFrame > 0 ? endFrame : frames;
    if (!item.empty()) l.place("mc", item, at, offered, offered);
    return l;
}

patterns::Layout stagedClip(std::string symbol, const std::vector<std::pair<int, std::string>>& stops,
                            const std::string& item) {
    // The last stop sets the clip's length, so stops must be listed in ascending order. Stops at
    // 1, 5 and 9 make a nine-frame clip with the item on frame 9; no stops make a one-frame clip.
    const int last = stops.empty() ? 1 : stops.back().first;
    patterns::Layout l{std::move(symbol), last};
    for (const auto& [frame, label] : stops)
        if (!label.empty()) l.label(frame, label);
    if (!item.empty()) l.place("mc", item, kEndItem, last, last);
    return l;
}

patterns::HandBack handBack(int item, int frame, std::string usedUp, int next, std::string label) {
    return {item, frame, std::move(usedUp), next, Target::label(std::move(label)), ""};
}

Frames opening(int openFrame, const std::string& sound, bool locks) {
    Frames t = frames().sound(2, sound);
    // Input is released on the frame before the open one: openFrame 10 locks on 2 and unlocks on
    // 9. Without locking, the unlock list is explicitly empty rather than absent.
    return locks ? t.lock(2, openFrame - 1) : t.neverUnlocks();
}

// Each child takes its name from `zooms` and is shifted by `step`: from x 40 with step 60 they
// stand at 40, 100 and 160.
platform::Symbol& defineHotspotStrip(platform::SymbolLibrary& lib, const std::string& symbol,
                                     const std::string& hotspot, const std::vector<std::string>& zooms,
                                     platform::Rect first, double step) {
    platform::Symbol& s = lib.define(symbol);
    s.role = platform::Role::Scene;
    for (size_t k = 0; k < zooms.size(); ++k)
        s.place(zooms[k], hotspot, {first.x + double(k) * step, first.y, first.w, first.h});
    return s;
}

platform::Symbol& defineOverlay(platform::SymbolLibrary& lib, const patterns::Layout& layout) {
    platform::Symbol& s = patterns::defineLayout(lib, layout);
    // Replaces the symbol's factory, so each instance is a new MouseOffMc with keepsPlaying
    // already set when it is handed over.
    s.factory = [] {
        auto c = std::make_shared<MouseOffMc>();
        c->keepsPlaying = true;
        return c;
    };
    return s;
}

Reward pickupOrClue(int item, const char* taken, const char* clueFlag) {
    // A non-empty clue flag wins and the item is then ignored. Both pointers may be null; `taken`
    // is tested because a string cannot be built from a null pointer.
    return clueFlag && *clueFlag ? clue(clueFlag) : pickup(item, taken ? taken : "");
}

patterns::Layout& placeRow(patterns::Layout& l, const std::string& prefix, const std::string& symbol,
                           platform::Rect first, double step, int count, int from, int to) {
    // Names count from 1 but offsets from 0, so the first clip stands exactly at `first`.
    for (int k = 1; k <= count; ++k)
        l.place(prefix + std::to_string(k), symbol, {first.x + (k - 1) * step, first.y, first.w, first.h},
                from, to);
    return l;
}

patterns::Layout clickLayout(std::string symbol, int frames, const std::string& button, platform::Rect at) {
    patterns::Layout l{std::move(symbol), frames};
    // The button exists on frame 1 only, so it is gone once the clip has moved on.
    l.place("mc", button, at, 1, 1);
    return l;
}

std::vector<std::string> itemTags(int from, int to) {
    std::vector<std::string> t;
    appendNumbered(t, "i", from, to);
    return t;
}

using patterns::BoardCompletion;
using patterns::Layout;
using patterns::RowErrors;
using patterns::SlotBoardRow;
using patterns::SlotRow;

Reward pickup(int item, const std::vector<std::string>& takenByItem, std::string part) {
    // The list is indexed by item id itself, so entry 0 is never used and a list of five entries
    // serves items 1 to 4. Ids outside it give an empty reward.
    if (item <= 0 || static_cast<size_t>(item) >= takenByItem.size()) return {};
    return pickup(item, takenByItem[static_cast<size_t>(item)], std::move(part));
}

// For n = 3 the slots are "i1" to "i3" with flags "dinkhit1" to "dinkhit3". The flag names are
// fixed, so two such boards in one game share flags unless the caller renames them.
SlotBoardRow checkedBoard(int n) {
    SlotBoardRow board;
    for (int k = 1; k <= n; ++k) {
        board.slots.push_back("i" + std::to_string(k));
        board.positionFlags.push_back("dinkhit" + std::to_string(k));
    }
    board.groupFlag = "dinksolved1";
    board.completion = BoardCompletion::Rule;
    board.restoreTo = Target::last();
    return board;
}

NumberedLock& NumberedLock::needs(std::string clueFlag) {
    row.needs = std::move(clueFlag);
    return *this;
}

// The flag names follow from the number: lock 2 needs "Clue_saw2" and sets "num2_Corrected". Call
// needs() to put another clue flag in place of the default.
NumberedLock numberedLock(int number, std::vector<int> answer, std::vector<int> removes) {
    const std::string k = std::to_string(number);
    NumberedLock lock;
    patterns::DialPuzzleRow& r = lock.row;
    // Counted before the answer is moved away on the next step; afterwards its size could not be
    // relied on.
    r.dials = static_cast<int>(answer.size());
    r.answer = std::move(answer);
    r.needs = "Clue_saw" + k;
    r.clickSound = "change";
    r.solvedFlag = "num" + k + "_Corrected";
    r.removes = std::move(removes);
    r.delayMs = 500;
    r.f1Unlock = false;
    return lock;
}

// Views count from 1 and take consecutive frames: prefix "zoom" with frameBefore 30 puts "zoom1"
// on frame 31. Views beyond the end of `backs` get no back target.
std::vector<ViewDef> numberedViews(const std::string& prefix, int count, int frameBefore, Records records,
                                   const std::vector<std::string>& backs) {
    std::vector<ViewDef> v;
    // A negative count would turn into a huge size here, so it is raised to 0; the loop then adds
    // nothing.
    v.reserve(static_cast<size_t>(std::max(0, count)));
    for (int k = 1; k <= count; ++k) {
        ViewDef z{prefix + std::to_string(k), frameBefore + k, records};
        if (static_cast<size_t>(k) <= backs.size()) z.back = backs[k - 1];
        v.push_back(std::move(z));
    }
    return v;
}

// Gives one back target per entry, in order, fit for numberedViews: rooms 1, 1, 2 send the first
// two views to "main1" and the third to "main2".
std::vector<std::string> roomBacks(const std::vector<int>& rooms) {
    std::vector<std::string> out;
    for (int r : rooms) out.push_back("main" + std::to_string(r));
    return out;
}

std::vector<ViewDef>& append(std::vector<ViewDef>& views, std::vector<ViewDef> rows) {
    for (auto& r : rows) views.push_back(std::move(r));
    return views;
}

// Returns the first view with this label and throws when there is none, so a mistyped label stops
// the set-up. The reference is valid only until the list grows, for instance through append.
ViewDef& viewRow(std::vector<ViewDef>& views, const std::string& label) {
    for (auto& v : views)
        if (v.label == label) return v;
    throw std::out_of_range("no view labelled \"" + label + "\"");
}

std::vector<ViewDef>& withClueFlags(std::vector<ViewDef>& views, const std::string& label,
                                    std::vector<std::string> flags) {
    viewRow(views, label).clueFlags = std::move(flags);
    return views;
}

// Each named view ends up with exactly this one flag, replacing earlier ones. An unknown label
// throws after the pairs before it have been applied.
std::vector<ViewDef>& withClueFlags(std::vector<ViewDef>& views,
                                    const std::vector<std::pair<std::string, std::string>>& flagByLabel) {
    for (const auto& [label, flag] : flagByLabel) viewRow(views, label).clueFlags = {flag};
    return views;
}

}  // namespace framework
