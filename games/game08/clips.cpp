// Game 8's scene clips: one pattern row per clip, registered with its layout.
#include <map>
#include <tuple>

#include "framework/dial_locks.hpp"
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game08/game08.hpp"
#include "games/game08/layout.hpp"

namespace game08 {

using namespace framework::patterns;
using framework::ClipRow;
using framework::ClipRows;
using framework::Frames;
using framework::frames;
using framework::pickup;

namespace {

// Describes game 8's scene clips as data and registers them. Each builder pairs a layout from art,
// which fixes frames and child names, with a pattern row that says which flags drive the clip,
// what it plays and which item it offers. registerClips defines the plain symbols first and then
// hands all the builders' lists to the framework. Clips affect one another only through flag
// names, so a lock, its door and a board slot work together because their rows repeat the same
// string. The dial puzzles come from one table that feeds both the clips and the list returned by
// dialPuzzles().
struct DialDef {
    const char* handle;
    const char* clue;  // the text symbol of its clue; empty: another copy's
    // Each answer value is a dial frame and must stay within art::kDialFrames, which is 10; the
    // largest here is the 9 in P4. P5a and P5b share answer, solved flag and reward, so solving
    // either one counts for both, but only P5b needs "i11_Hit".
    framework::DialLock lock;
};

// The dial puzzles P1 to P6; the ball puzzle P5 stands in two copies.
const DialDef kDials[] = {
    {.handle = "P1",
     .clue = "g8.text.P1",
     .lock = {.symbol = "g8.puzzleP1",
              .end = 12,
              .row = {.answer = {4, 5, 6, 2},
                      .needs = "Bhit1",
                      .solvedFlag = "puzzlesolved1",
                      .timeline = frames().sound(2, "cboard"),
                      .reward = pickup(1, takenFlags(), "mc")}}},
    {.handle = "P2",
     .clue = "g8.text.P2",
     .lock = {.symbol = "g8.puzzleP2",
              .end = 14,
              .row = {.answer = {5, 4, 3, 2, 1},
                      .needs = "Ahit5",
                      .solvedFlag = "puzzlesolved2",
                      .removes = {19},
                      .timeline = frames().sound(2, "slide"),
                      .reward = pickup(3, takenFlags(), "mc")}}},
    {.handle = "P3",
     .clue = "g8.text.P3",
     .lock = {.symbol = "g8.puzzleP3",
              .end = 13,
              .row = {.answer = {4, 1, 2, 1},
                      .needs = "Bhit2",
                      .solvedFlag = "puzzlesolved3",
                      .timeline = frames().sound(2, "cboard"),
                      .reward = pickup(9, takenFlags(), "mc")}}},
    {.handle = "P4",
     .clue = "g8.text.P4",
     .lock = {.symbol = "g8.puzzleP4",
              .end = 12,
              .row = {.answer = {6, 3, 9, 5},
                      .needs = "Ahit6",
                      .solvedFlag = "puzzlesolved4",
                      .removes = {10},
                      .timeline = frames().sound(2, "cboard"),
                      .reward = pickup(6, takenFlags(), "mc")}}},
    {.handle = "P5a",
     .clue = "g8.text.P5",
     .lock = {.symbol = "g8.puzzleP5a",
              .end = 25,
              .row = {.answer = {6, 5, 4, 3},
                      .solvedFlag = "puzzlesolved5",
                      .reward = pickup(12, takenFlags(), "mc")}}},
    {.handle = "P5b",
     .clue = "",
     .lock = {.symbol = "g8.puzzleP5b",
              .end = 25,
              .row = {.answer = {6, 5, 4, 3},
                      .needs = "i11_Hit",
                      .solvedFlag = "puzzlesolved5",
                      .reward = pickup(12, takenFlags(), "mc")}}},
    {.handle = "P6",
     .clue = "g8.text.P6",
     .lock = {.symbol = "g8.puzzleP6",
              .end = 22,
              .row = {.answer = {4, 3, 2, 1},
                      .needs = "Bhit3",
                      .solvedFlag = "puzzlesolved6",
                      .timeline = frames().sound(2, "cboard"),
                      .reward = pickup(13, takenFlags(), "mc")}}},
};

}  // namespace

// Gives code outside this file the puzzles' answers and clue symbols from the same table the clips
// are built from, so a shown clue cannot drift from the answer that opens the lock.
std::vector<DialPuzzle> dialPuzzles() {
    std::vector<DialPuzzle> out;
    // The loop must go by reference: c_str() points into the string held by kDials, which lasts as
    // long as the program, whereas a copied element would leave the pointer dangling.
    for (const auto& d : kDials)
        out.push_back(
            {d.handle, d.lock.symbol.c_str(), d.clue, d.lock.end, framework::dialPuzzleRow(d.lock)});
    return out;
}

namespace {

// Free-standing pickups, and key 5 inside the mug's window.
ClipRows<PickupRow> pickups() {
    const std::pair<const char*, int> defs[] = {{"g8.key2Pickup", 2},    {"g8.toy3Pickup", 8},
                                                {"g8.bookPickup", 10},   {"g8.statue3Pickup", 15},
                                                {"g8.symbolPickup", 16}, {"g8.boxPickup", 19}};
    ClipRows<PickupRow> out;
    // The item id picks the taken flag as well, so the two cannot disagree: "g8.key2Pickup" offers
    // item 2 under takenFlags()[2]. The part is "self" because these one-frame layouts have no
    // child to click.
    for (const auto& [symbol, item] : defs)
        out.push_back({.layout = art::single(symbol),
                       .row = {.pickup = {.part = "self", .item = item, .taken = takenFlags()[item]}}});
    // Here the clickable part is the child "mc" that art::offersChild places, so the name must
    // match that layout.
    out.push_back({.layout = art::offersChild("g8.mugInside"),
                   .row = {.pickup = {.part = "mc", .item = 5, .taken = takenFlags()[5]}}});
    return out;
}

// The clues inside the box's and the book's windows.
ClipRows<ClickClipRow> clicks() {
    // The flags tie each clue to its puzzle: "Ahit5" is what P2 needs in kDials and "Ahit6" is
    // what P4 needs, and each row shows the text of that same puzzle.
    const std::tuple<const char*, const char*, const char*> defs[] = {{"g8.boxClue", "Ahit5", "g8.text.P2"},
                                                                      {"g8.bookClue", "Ahit6", "g8.text.P4"}};
    ClipRows<ClickClipRow> out;
    // 14 is the clip's last frame, where art::clue places the text and sets the label "end".
    for (const auto& [symbol, flag, text] : defs)
        out.push_back({.layout = art::clue(symbol, 14, text), .row = {.openedFlag = flag}});
    return out;
}

ClipRows<DialPuzzleRow> dialLocks() {
    ClipRows<DialPuzzleRow> out;
    // All the locks share one art description, while symbol, length and answer come from the
    // entry. P5a and P5b become two separate clips here.
    for (const auto& d : kDials) out.push_back(framework::dialLockClip(d.lock, art::dialLock()));
    return out;
}

// Slot boards: the drop rules fill the slots in order and open the board.
ClipRows<SlotRow> slots() {
    // Symbol, the flag that marks the slot as filled, and the length of the slot's own clip.
    struct SlotDef {
        const char* symbol;
        const char* flag;
        int frames;
    };
    // The names must end in 1 to 3, because art::board builds them from a prefix: "g8.toySlot"
    // gives "g8.toySlot1" to "g8.toySlot3". The flags are the same ones that boards() lists as
    // positions.
    const SlotDef defs[] = {
        {"g8.statueSlot1", "i13_Hit", 14}, {"g8.statueSlot2", "i14_Hit", 17},
        {"g8.statueSlot3", "i15_Hit", 26}, {"g8.toySlot1", "i6_Hit", 18},
        {"g8.toySlot2", "i7_Hit", 18},     {"g8.toySlot3", "i8_Hit", 18},
    };
    ClipRows<SlotRow> out;
    for (const auto& s : defs)
        out.push_back({.layout = art::boardSlot(s.symbol, s.frames), .row = {.positionFlag = s.flag}});
    return out;
}

ClipRows<SlotBoardRow> boards() {
    // slotSymbol is only the prefix of the slot names, and positions holds one flag per slot in
    // slot order.
    struct BoardDef {
        const char* symbol;
        const char* slotSymbol;
        std::vector<std::string> positions;
        const char* sound;
        int frames;
        int reward;
    };
    // The toy board and its twin list the same flags and the same reward, item 11, so both copies
    // follow one state and the item is offered under one taken flag.
    const BoardDef defs[] = {
        {"Squrriel_Leaver_Puzzle", "g8.statueSlot", {"i13_Hit", "i14_Hit", "i15_Hit"}, "slide", 18, 4},
        {"g8.toyBoard", "g8.toySlot", {"i6_Hit", "i7_Hit", "i8_Hit"}, "cboard", 21, 11},
        {"g8.toyBoardTwin", "g8.toySlot", {"i6_Hit", "i7_Hit", "i8_Hit"}, "", 21, 11},
    };
    ClipRows<SlotBoardRow> out;
    // Slots and positions pair up by index: on the statue board "a1" goes with "i13_Hit", "a2"
    // with "i14_Hit" and "a3" with "i15_Hit". The child names "a1" to "a3" and "mc" are those
    // art::board places.
    for (const auto& b : defs)
        out.push_back({.layout = art::board(b.symbol, b.frames, b.slotSymbol),
                       .row = {.slots = {"a1", "a2", "a3"},
                               .positionFlags = b.positions,
                               .timeline = frames().sound(2, b.sound),
                               .reward = pickup(b.reward, takenFlags(), "mc")}});
    return out;
}

// Reveal clips: a drop plays them on to a reward.
ClipRows<RevealRow> reveals() {
    // Holds a finished Layout rather than a symbol, because the entries are built by two different
    // layout functions.
    struct RevealDef {
        Layout layout;
        const char* trigger;
        Timeline timeline;
        int reward;
    };
    // Both key2 targets use "i2_Hit" and reward item 18, so they are two views of one event. Sound
    // frames must lie within the clip's length: "g8.catTarget" has 27 frames and sounds on 12.
    const RevealDef defs[] = {
        {art::reveal("g8.catTarget", 27), "i9_Hit", frames().sound(12, "slide"), 7},
        {art::reveal("g8.symbolTarget", 24), "i16_Hit", frames().sound(2, "slide"), 14},
        {art::reveal("g8.key4Target", 68), "i4_Hit", frames().lockFrom(2).sound(19, "cboard"), 17},
        {art::reveal("g8.key2TargetTwin", 34), "i2_Hit", frames(), 18},
        {art::reveal("g8.key2Target", 34), "i2_Hit", frames().sound(20, "slide"), 18},
        {art::roomReveal("g8.foodTarget", 65), "i18_Hit", frames(), 19},
    };
    ClipRows<RevealRow> out;
    // The trigger is stored as the restore condition, so a clip's state follows from its flag. The
    // reward part "mc" exists only on the last frame of these layouts, for example frame 24 of
    // "g8.symbolTarget".
    for (const auto& s : defs)
        out.push_back({.layout = s.layout,
                       .row = {.restoreIf = s.trigger,
                               .timeline = s.timeline,
                               .reward = pickup(s.reward, takenFlags(), "mc")}});
    return out;
}

// State clips: a placed item without a reward.
ClipRows<StateRow> states() {
    // The ball target uncovers the hotspot "zoom22" on its last frame, 40, and that view holds the
    // clue to P6. Both circle targets show the P5 clue on frame 60, but only the first has the hit
    // child "A1". The two food targets here share "i18_Hit" with "g8.foodTarget", which alone
    // carries the reward.
    return {
        {.layout = art::state("g8.ballTarget", 40, false, "zoom22", "g8.hotspot"),
         .row = {.restoreIf = "i12_Hit", .timeline = frames().lockFrom(2)}},
        {.layout = art::state("g8.circleTarget", 60, true, "clue", "g8.text.P5"),
         .row = {.restoreIf = "i11_Hit", .timeline = frames().lockFrom(2)}},
        {.layout = art::state("g8.circleTargetTwin", 60, false, "clue", "g8.text.P5"),
         .row = {.restoreIf = "i11_Hit", .timeline = frames().lockFrom(2)}},
        {.layout = art::state("g8.foodTargetShort", 61, false), .row = {.restoreIf = "i18_Hit"}},
        {.layout = art::state("g8.foodTargetLong", 72, false), .row = {.restoreIf = "i18_Hit"}},
    };
}

// Lock clips: their last frame sends the player back to the room of the door.
ClipRows<LockClipRow> lockClips() {
    // Keeps the three rows alike: they differ only in symbol, trigger, length and the room to
    // return to.
    const auto lock = [](const char* symbol, const char* trigger, int length, const char* view) {
        return ClipRow<LockClipRow>{
            .layout = art::lock(symbol, length),
            .row = {.restoreIf = trigger, .timeline = frames().neverUnlocks(), .view = view}};
    };
    // Each trigger is also the flag its door waits for. With "i1_Hit" set, the first lock leads
    // back to "main1", where "g8.door1" has that flag as its condition; "i5_Hit" likewise links
    // the exit lock to the exit door in "main3".
    return {
        lock("g8.door1Lock", "i1_Hit", 18, "main1"),
        lock("g8.door2Lock", "i3_Hit", 23, "main2"),
        lock("g8.exitLock", "i5_Hit", 19, "main3"),
    };
}

// Doors: the room view's hook opens them once their key is in.
ClipRows<FirstViewRow> doors() {
    // key is the flag that allows opening and opened the flag that records it; the last two fields
    // name the hotspots for the closed and the open door.
    struct DoorDef {
        const char* symbol;
        const char* key;
        const char* opened;
        int soundFrame;
        int frames;
        const char* lockHotspot;
        const char* passage;
    };
    // For "g8.door1" the hotspot "zoom4" exists only on frame 1 and the way to "main2" only on
    // frame 22, the last, so the player can never use both at once. A changed frame count moves
    // the passage with it.
    const DoorDef defs[] = {
        {"g8.door1", "i1_Hit", "Ahit1", 10, 22, "zoom4", "main2"},
        {"g8.door2", "i3_Hit", "Ahit2", 2, 21, "zoom9", "main3"},
        // Second copies, seen from the far side; nothing opens them, so they rest closed.
        {"g8.door1b", "i1_Hit", "Ahit1", 10, 22, "", ""},
        {"g8.door2b", "i3_Hit", "Ahit2", 2, 21, "", "main3"},
    };
    ClipRows<FirstViewRow> out;
    for (const auto& d : defs)
        out.push_back({.layout = art::door(d.symbol, d.frames, d.lockHotspot, d.passage),
                       .row = {.start = FirstViewRow::Start::ViewHook,
                               .condition = d.key,
                               .openedFlag = d.opened,
                               .timeline = frames().neverUnlocks().sound(d.soundFrame, "door")}});
    return out;
}

// The dog shows from key 4 placed to key 5 turned; its own frames keep playing.
ClipRows<FlagShowRow> flagShows() {
    // The dog is hidden while "i4_Hit" is unset, shown once it is set, and hidden again when
    // "i5_Hit" is set, the same flag that triggers the exit door.
    return {{.layout = art::dog(), .row = {.shownIf = "i4_Hit & !i5_Hit", .byFun = true, .stops = false}}};
}

// The exit door ends the game; its lock is renewed all through the animation.
ClipRows<ExitDoorRow> exits() {
    // A named variable is needed because the loop below keeps adding locks to this one timeline.
    Frames t = frames().neverUnlocks().sound(2, "door");
    // The 16 frames are at most 7 apart, from 45 to 52, and the last is 73 of the clip's 79. If
    // the animation changes length, this list has to be adapted.
    for (int on : {2, 4, 7, 11, 14, 19, 24, 30, 35, 40, 45, 52, 58, 63, 69, 73}) t.lockFrom(on);
    return {{.layout = art::exitDoor(),
             .row = {.start = ExitDoorRow::Start::ViewHook, .trigger = "i5_Hit", .timeline = t}}};
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    // Comes first so that the symbols the layouts place by name, such as "g8.item" and
    // "g8.hotspot", are already in the library when the rows are registered.
    art::definePlainSymbols(lib);
    // Each builder returns its own row type, so a new kind of clip takes effect only when its list
    // is added to this call. The result holds one line per rejected row and is left to the caller
    // to report.
    return framework::registerRows(lib, pickups(), clicks(), dialLocks(), slots(), boards(), reveals(),
                                   states(), lockClips(), doors(), flagShows(), exits());
}

}  // namespace game08
