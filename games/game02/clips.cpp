// Game 2's scene clips: one pattern row per clip, registered with its layout.
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game02/game02.hpp"
#include "games/game02/pen_counter.hpp"

namespace game02 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::frames;
using framework::pickup;

namespace {

// The flag lid K's clue sets where it is seen; none for no lid.
std::string clueFlag(int lid) { return lid ? "Clue_saw" + std::to_string(lid) : ""; }

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid.
// lidRows() turns each entry into a dial puzzle; the second number list holds the items that go
// once the lid is solved, as item 3 does for lid 2.
const std::vector<Lid>& lids() {
    static const std::vector<Lid> table = {
        {1, "zoom1", {1, 2, 3, 4}, {}, 18, true, 1, "gittarkey_taken1"},
        {2, "zoom5", {1, 2, 3, 4, 5, 6}, {3}, 24, true, 4, "remote_taken1"},
        {3, "zoom7", {8, 3, 6, 8}, {}, 21, true, 5, "gkey_taken1"},
        {4, "zoom9", {16, 13, 26, 21}, {6}, 21, true, 7, "stick_taken1"},
        {5, "zoom11", {1, 2, 3}, {}, 13, true, 8, "pouch_taken1"},
        {6, "zoom16", {1, 2, 3, 4, 5}, {17}, 15, false, 9, "wkey_taken1"},
        {7, "zoom15", {2, 3, 4}, {}, 27, true, 10, "trophy_taken1"},
        {8, "zoom12", {2, 3, 4, 5}, {8}, 18, true, 16, "trumpet_taken1"},
    };
    return table;
}

// A gift holds an item with its taken flag, or the number of the lid whose clue is shown, or
// nothing, as for click 4. Together with dropTargets() this table shows the clues of lids 3 to 8,
// each once.
const std::vector<Click>& clicks() {
    static const std::vector<Click> table = {
        {1, 20, {.item = 2, .taken = "achu_taken1"}},
        {2, 26, {.clueOf = 4}},
        {3, 18, {.clueOf = 8}},
        {4, 17, {}},
        {5, 13, {.clueOf = 6}},
    };
    return table;
}

// The bool sends an entry to revealRows() or, for "g2.state3", to stateRows(). The second number
// is the frame of the slide sound, with 0 for no sound.
const std::vector<Drop>& dropTargets() {
    static const std::vector<Drop> table = {
        {"g2.state3", false, "i1_Hit", 236, 0, {}},
        {"g2.reveal4", true, "i2_Hit", 35, 10, {.item = 3, .taken = "circle_taken1"}},
        {"g2.reveal6", true, "i4_Hit", 43, 0, {.clueOf = 3}},
        {"g2.reveal8", true, "i5_Hit", 39, 0, {.item = 6, .taken = "ipod_taken1"}},
        {"g2.reveal10", true, "i7_Hit", 38, 14, {.clueOf = 5}},
        {"g2.reveal14", true, "i9_Hit", 47, 22, {.clueOf = 7}},
    };
    return table;
}

namespace {

// numberedLock() fills the row first, then the timeline and reward are set on top of it; the other
// order would lose them. The lock stops one frame short of the end: lid 1 has 18 frames and gives
// lock(2, 17). Lid 6 is the one without the slide sound.
ClipRows<DialPuzzleRow> lidRows() {
    ClipRows<DialPuzzleRow> out;
    for (const Lid& l : lids()) {
        DialPuzzleRow r = framework::numberedLock(l.number, l.answer, l.removes);
        r.timeline = frames().lock(2, l.lastFrame - 1).sound(2, l.slideSound ? "slide" : "");
        r.reward = pickup(l.reward, l.taken);
        out.push_back({.layout = clipLayout("g2.lid" + std::to_string(l.number)), .row = r});
    }
    return out;
}

// The number of a click names its layout and its opened flag, but not the lid it helps with: click
// 2 opens "puzzle_solvd2" and shows the clue of lid 4, "Clue_saw4". The odd spelling of the flag
// is part of its name.
ClipRows<ClickClipRow> clickRows() {
    ClipRows<ClickClipRow> out;
    for (const Click& c : clicks()) {
        const std::string k = std::to_string(c.number);
        out.push_back({.layout = clipLayout("g2.click" + k),
                       .row = {.openedFlag = "puzzle_solvd" + k,
                               .timeline = frames().lock(2, c.lastFrame - 1),
                               .reward = framework::pickupOrClue(c.gift.item, c.gift.taken,
                                                                 clueFlag(c.gift.clueOf).c_str())}});
    }
    return out;
}

// Shared by both kinds of drop target so that their timing follows one rule: "g2.reveal4" has 35
// frames and a slide frame of 10, giving lock(2, 34) and the sound at 10.
Timeline dropTimeline(const Drop& t) {
    return frames().lock(2, t.lastFrame - 1).sound(t.slideFrame, t.slideFrame ? "slide" : "");
}

// Drop targets: the reveals give their reward, the state clips nothing.
ClipRows<StateRow> stateRows() {
    // Takes the entries that revealRows() leaves out. The two tests are opposites, so every drop
    // target is registered exactly once.
    ClipRows<StateRow> out;
    for (const Drop& t : dropTargets())
        if (!t.reveal)
            out.push_back({.layout = clipLayout(t.symbol),
                           .row = {.restoreIf = t.trigger, .timeline = dropTimeline(t)}});
    return out;
}

// The trigger flag is the one that restores the clip, so a target already used comes back in its
// opened state.
ClipRows<RevealRow> revealRows() {
    ClipRows<RevealRow> out;
    for (const Drop& t : dropTargets())
        if (t.reveal)
            out.push_back({.layout = clipLayout(t.symbol),
                           .row = {.restoreIf = t.trigger,
                                   .timeline = dropTimeline(t),
                                   .reward = framework::pickupOrClue(t.gift.item, t.gift.taken,
                                                                     clueFlag(t.gift.clueOf).c_str())}});
    return out;
}

// Trophies 2 to 5 (items 11 to 14) with their props in the rooms, and the clue paper.
ClipRows<PickupRow> pickupRows() {
    // Item numbers run 9 ahead of trophy numbers: trophy 2 is item 11 with the flag
    // "trophy_taken2". The first trophy, item 10, is missing here because lid 7 gives it as its
    // reward.
    ClipRows<PickupRow> out;
    for (int k = 2; k <= 5; ++k)
        out.push_back(
            {.layout = clipLayout("g2.trophy" + std::to_string(k)),
             .row = {
                 .pickup = {.part = "self", .item = 9 + k, .taken = "trophy_taken" + std::to_string(k)}}});
    out.push_back({.layout = clipLayout("g2.paper"),
                   .row = {.pickup = {.part = "self", .item = 17, .taken = "paper_taken1"}}});
    return out;
}

ClipRows<ItemPropRow> propRows() {
    // Props are named by item, pickups by trophy, so "g2.prop11" belongs to "g2.trophy2". Both use
    // the same taken flag, which hides the prop when the trophy is picked up.
    ClipRows<ItemPropRow> out;
    for (int k = 2; k <= 5; ++k)
        out.push_back({.layout = clipLayout("g2.prop" + std::to_string(9 + k)),
                       .row = {.part = "self", .hideIf = "trophy_taken" + std::to_string(k)}});
    return out;
}

// The trophy shelf: its drop rules test it through checkvariables and open it.
SlotBoardRow shelf() {
    // Built afresh on every call: boardRows() registers the row, and registerClips() passes an
    // equal one to boardSlots() for the five slots. A change made here reaches both.
    SlotBoardRow shelf = framework::checkedBoard(5);
    shelf.timeline = frames().lock(2, 41).sound(25, "slide");
    shelf.reward = pickup(15, "cupkey_taken1");
    return shelf;
}

ClipRows<SlotBoardRow> boardRows() { return {{.layout = clipLayout("g2.shelf"), .row = shelf()}}; }

// The exit lock: sends the player on at frame 25; its restore rests on "a".
ClipRows<LockClipRow> lockRows() {
    // The lock taken at frame 2 has no release of its own; the clip ends by sending the player on
    // instead. The send frame therefore has to lie within the clip's length.
    return {{.layout = clipLayout("g2.exitLock"),
             .row = {.restoreIf = "i15_Hit",
                     .restoreTo = Target::label("a"),
                     .timeline = frames().lockFrom(2).neverUnlocks(),
                     .view = "zoom22",
                     .sendAt = 25}}};
}

// A second drawing of the exit lock that nothing starts.
ClipRows<TriggeredAnimRow> animRows() {
    return {{.layout = clipLayout("g2.lockAnim"), .row = {.lockOn = {2}, .lockOff = std::vector<int>{61}}}};
}

// The exit door plays as soon as its view is shown.
ClipRows<ExitDoorRow> exitRows() {
    // Started by the view being shown, not by a click, after a delay of 500 ms. Lock and door
    // sound both begin at frame 2.
    return {{.layout = clipLayout("g2.door"),
             .row = {.start = ExitDoorRow::Start::Shown,
                     .timeline = frames().lockFrom(2).sound(2, "dooropen"),
                     .delayMs = 500}}};
}

}  // namespace

// Plain symbols come first because the scene clips place them as children. Errors are gathered
// from all the rows, so one rejected row does not hide the next, and an empty list means that
// every row was accepted.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    definePlainSymbols(lib);
    std::vector<std::string> errors =
        framework::registerRows(lib, lidRows(), clickRows(), stateRows(), revealRows(), pickupRows(),
                                propRows(), framework::boardSlots(clipLayout, "g2.shelfSlot", shelf()),
                                boardRows(), lockRows(), animRows(), exitRows());
    // The pen counter is registered by its own function, which returns a single check instead of a
    // list; a failed check adds its text to the same errors.
    if (const RowCheck pens = registerPenCounter(lib, clipLayout("g2.pens")); !pens)
        errors.push_back(pens.error);
    return errors;
}

}  // namespace game02
