// Game 1's scene clips: one pattern row per clip, registered with its layout.
#include "framework/dial_locks.hpp"
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game01/game01.hpp"
#include "games/game01/layout.hpp"

namespace game01 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::frames;
using framework::pickup;

namespace {

// One row of kPickups. pickups() copies the three fields into one clip row, so another
// free-standing pickup needs only another entry in the table.
struct Pickup {
    const char* symbol;
    int item;
    const char* taken;
};

// Together with the rewards further down, these rows cover item ids 1 to 23, each offered exactly
// once; a new item must not reuse one of those ids. The flags "shoe1_taken" and "shoe2_taken" are
// also read as shownIf in states(), so a rename has to reach both places.
const Pickup kPickups[] = {
    {"g1.pouchPickup", 1, "pouch_taken"},      {"g1.stickPickup", 6, "stick_taken"},
    {"g1.shoe1Pickup", 7, "shoe1_taken"},      {"g1.shoe2Pickup", 8, "shoe2_taken"},
    {"g1.balancePickup", 13, "balance_taken"}, {"g1.rectanglePickup", 14, "rectangle_taken"},
    {"g1.savolPickup", 15, "savol_taken"},     {"g1.scale1Pickup", 16, "scale1_taken"},
    {"g1.scale2Pickup", 17, "scale2_taken"},
};

struct Slot {
    const char* symbol;
    // Must be spelled exactly as in the positionFlags of boards(), since that string is what ties
    // a slot to its board.
    const char* flag;
    int frames;  // its last frame is its rest frame
};

const Slot kSlots[] = {
    {"g1.rectSlot1", "i20_Hit", 19},   {"g1.rectSlot2", "i21_Hit", 21},   {"g1.rectSlot3", "i22_Hit", 21},
    {"g1.rectSlot4", "i23_Hit", 22},   {"g1.scaleSlot1", "i16_Hit", 21},  {"g1.scaleSlot2", "i17_Hit", 21},
    {"g1.chiselSlot1", "i9_Hit", 25},  {"g1.chiselSlot2", "i10_Hit", 25}, {"g1.chiselSlot3", "i11_Hit", 26},
    {"g1.chiselSlot4", "i12_Hit", 26},
};

// The five dial puzzles, in the order of their solved flags: what each needs, gives and takes.
std::vector<framework::DialLock> dialTable() {
    const Timeline slides = frames().sound(2, "slide");
    // The puzzles hang together through flags and items: the first needs "Ahit2", which the cover
    // in clicks() sets, and removes item 19, which the pouch there offers. It gives item 2, which
    // the second removes. The last two need one Bhit flag per answer entry, three and then four,
    // and remove nothing.
    return {
        {.symbol = "g1.dialPuzzle1",
         .end = 24,
         .row = {.answer = {3, 5, 4, 2},
                 .needs = "Ahit2",
                 .solvedFlag = "puzzlesolved1",
                 .removes = {19},
                 .timeline = slides,
                 .reward = pickup(2, "rope_taken", "mc")}},
        {.symbol = "g1.dialPuzzle2",
         .end = 25,
         .row = {.answer = {5, 7, 9, 10},
                 .needs = "i2_Hit",
                 .solvedFlag = "puzzlesolved2",
                 .removes = {2},
                 .timeline = slides,
                 .reward = pickup(3, "wood_taken", "mc")}},
        {.symbol = "g1.dialPuzzle3",
         .end = 22,
         .row = {.answer = {2, 1, 3, 4},
                 .needs = "i5_Hit",
                 .solvedFlag = "puzzlesolved3",
                 .removes = {7, 8},
                 .timeline = slides,
                 .reward = pickup(9, "chisel1_taken", "mc")}},
        {.symbol = "g1.dialPuzzle4",
         .end = 22,
         .row = {.answer = {9, 10, 3},
                 .needs = "Bhit1 & Bhit2 & Bhit3",
                 .solvedFlag = "puzzlesolved4",
                 .timeline = slides,
                 .reward = pickup(10, "chisel2_taken", "mc")}},
        {.symbol = "g1.dialPuzzle5",
         .end = 24,
         .row = {.answer = {9, 10, 4, 6},
                 .needs = "Bhit4 & Bhit5 & Bhit6 & Bhit7",
                 .solvedFlag = "puzzlesolved5",
                 .timeline = slides,
                 .reward = pickup(11, "chisel3_taken", "mc")}},
    };
}

// Frames on which the exit door locks input, copied into its timeline by exits(). They are kept as
// a list because Frames::lock() pairs each lock with an unlock frame, and this door has none.
const int kDoorLockOn[] = {2, 3, 7, 12, 17, 21, 25, 28, 33, 38, 43, 47, 51, 56, 62, 67, 72, 77, 81, 84};

}  // namespace

// Built from the same dialTable() as the clips of dialLocks(), so answers, conditions and solved
// flags can't drift apart. Each call builds the rows anew. It stands outside the unnamed
// namespaces to be callable from other files.
std::vector<DialPuzzleRow> dialPuzzles() { return framework::dialPuzzleRows(dialTable()); }

namespace {

ClipRows<PickupRow> pickups() {
    ClipRows<PickupRow> out;
    for (const auto& p : kPickups)
        out.push_back({.layout = art::pickup(p.symbol),
                       .row = {.pickup = {.part = "self", .item = p.item, .taken = p.taken}}});
    return out;
}

// The first two rows offer one item each through pickup(). The third fills Reward by hand because
// it offers four items, 20 to 23, each on its own child and with its own taken flag, so they can
// be collected separately.
ClipRows<RevealRow> reveals() {
    return {
        // "zoom5" A: reveals the hammer head.
        {.layout = art::hammerHeadReveal(),
         .row = {.restoreIf = "i3_Hit",
                 .timeline = frames().unlockAt(23).sound(2, "slide"),
                 .reward = pickup(4, "hammerhead_taken", "mc")}},
        // "iner3" A: reveals the hammer.
        {.layout = art::hammerReveal(),
         .row = {.restoreIf = "i4_Hit",
                 .timeline = frames().lock(2, 20),
                 .reward = pickup(5, "hammer_taken", "mc")}},
        // "iner5" A: reveals rectangles 1 to 4.
        {.layout = art::rectanglesReveal(),
         .row = {.restoreIf = "i15_Hit",
                 .timeline = frames().lock(2, 96),
                 .reward = {.pickups = {{"mc", 20, "rectangle1_taken", {}},
                                        {"mc2", 21, "rectangle2_taken", {}},
                                        {"mc3", 22, "rectangle3_taken", {}},
                                        {"mc4", 23, "rectangle4_taken", {}}}}}},
    };
}

// The shoes work as a pair: shoe 1, on reaching its frame 68, starts its sibling at "parent.B"
// from frame 2, so shoe 2 has to stay placed under the name B. Both restore on "i5_Hit", the flag
// the third dial puzzle needs as well.
ClipRows<StateRow> states() {
    return {
        // "zoom11" A: the balance target, opening on the clue hotspots.
        {.layout = art::balanceTarget(), .row = {.restoreIf = "i13_Hit", .timeline = frames().unlockAt(28)}},
        // "iner4" A: shoe 1, which starts shoe 2 at its frame 68.
        {.layout = art::shoe1(),
         .row = {.restoreIf = "i5_Hit",
                 .f1Unlock = true,
                 .timeline = frames().lock(2, 76).at(68, Effect::start("parent.B", Goto::playFrom(2))),
                 .shownIf = "shoe1_taken"}},
        // "iner4" B: shoe 2.
        {.layout = art::shoe2(),
         .row = {.restoreIf = "i5_Hit", .timeline = frames().lock(2, 70), .shownIf = "shoe2_taken"}},
    };
}

ClipRows<ClickClipRow> clicks() {
    return {
        // "iner1": the pouch opens on the clue paper.
        {.layout = art::pouchClick(),
         .row = {.openedFlag = "Ahit1",
                 .timeline = frames().unlockAt(31),
                 .reward = pickup(19, "cluepaper_taken", "mc")}},
        // The cover whose opening the first dial puzzle needs.
        {.layout = art::coverClick(), .row = {.openedFlag = "Ahit2", .timeline = frames().unlockAt(30)}},
    };
}

ClipRows<SlotRow> slots() {
    ClipRows<SlotRow> out;
    // The frame count serves twice, as the layout's length and as the unlock frame:
    // "g1.chiselSlot3" is 26 frames long and unlocks at 26. Changing it in the table moves both.
    for (const auto& s : kSlots)
        out.push_back({.layout = art::boardSlot(s.symbol, s.frames),
                       .row = {.positionFlag = s.flag, .timeline = frames().unlockAt(s.frames)}});
    return out;
}

// In each row, slots and positionFlags are parallel lists: "a1" of the rectangle board goes with
// "i20_Hit", "a4" with "i23_Hit". Keep them equally long and in the same order.
ClipRows<SlotBoardRow> boards() {
    return {
        // "zoom15" A: the rectangle board.
        {.layout = art::rectangleBoard(),
         .row = {.slots = {"a1", "a2", "a3", "a4"},
                 .positionFlags = {"i20_Hit", "i21_Hit", "i22_Hit", "i23_Hit"},
                 .timeline = frames().unlockAt(21).sound(2, "slide"),
                 .reward = pickup(12, "chisel4_taken", "mc")}},
        // "zoom18" A: the scale board, opening on the clue hotspots.
        {.layout = art::scaleBoard(),
         .row = {.slots = {"a1", "a2"},
                 .positionFlags = {"i16_Hit", "i17_Hit"},
                 .timeline = frames().unlockAt(22)}},
        // "zoom20" A: the chisel board.
        {.layout = art::chiselBoard(),
         .row = {.slots = {"a1", "a2", "a3", "a4"},
                 .positionFlags = {"i9_Hit", "i10_Hit", "i11_Hit", "i12_Hit"},
                 .timeline = frames().unlockAt(4),
                 .reward = pickup(18, "key_taken", "mc")}},
    };
}

// All five locks share the one art::dialLock() value; what sets them apart is the symbol, end
// frame and row in dialTable().
ClipRows<DialPuzzleRow> dialLocks() { return framework::dialLockClips(dialTable(), art::dialLock()); }

// "zoom3" A: the rope is lent and handed back.
ClipRows<HandBackRow> handBacks() {
    // The return at frame 135 falls inside the locked span 2 to 137, so input comes back only
    // after the rope does. The unlock frame equals .end; move them together.
    return {{.layout = art::ropeHandBack(),
             .row = {.handBack = {.item = 2, .frame = 135, .end = 137, .backTo = Target::frameNo(1)},
                     .timeline = frames().lock(2, 137)}}};
}

// "zoom21" A: the door lock.
ClipRows<LockClipRow> lockClips() {
    // "i18_Hit" is also the trigger of the exit door in exits(), so the lock's restored state and
    // the door's opening depend on the same flag.
    return {{.layout = art::doorLock(),
             .row = {.restoreIf = "i18_Hit", .timeline = frames().neverUnlocks(), .view = "main2"}}};
}

// "main2" door: the exit.
ClipRows<ExitDoorRow> exits() {
    // Made as a named local rather than inside the returned list, because its lock frames are
    // filled in afterwards.
    ExitDoorRow r{
        .start = ExitDoorRow::Start::ViewHook, .trigger = "i18_Hit", .timeline = frames().neverUnlocks()};
    // Replaces the whole lockOn list; the bounds come from the array itself, so frames can be
    // added to kDoorLockOn without touching this line.
    r.timeline.lockOn.assign(std::begin(kDoorLockOn), std::end(kDoorLockOn));
    return {{.layout = art::exitDoor(), .row = r}};
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    art::definePlainSymbols(lib);
    // A list built above takes effect only once it is passed here. C++ leaves the order in which
    // these arguments are evaluated open, so no builder may rely on another having run; they read
    // only constant tables and fresh values.
    return framework::registerRows(lib, pickups(), reveals(), states(), clicks(), slots(), boards(),
                                   dialLocks(), handBacks(), lockClips(), exits());
}

}  // namespace game01
