// Game 14's scene clips: one pattern row per clip, registered with its layout.
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game14/game14.hpp"

namespace game14 {

using namespace framework::patterns;
using framework::ClipRows;

namespace {

// Each list stands for all three slots of its box, so its items may go in any order. boxes()
// copies the lists on its first call, which therefore has to come after this file's globals are
// initialised.
const std::vector<std::string> kBobbins = {"i8", "i9", "i10"};
const std::vector<std::string> kPens = {"i2", "i3", "i4"};

}  // namespace

// clang-format off
const std::vector<Dial>& dials() {
    // A row either gives an item with its taken flag or, with item 0, a clue flag; dialRow()
    // relies on one of the two being filled. Puzzle 5 is the clue case: it gives Clue_saw6, which
    // puzzle 6 needs. The two rows numbered 3 share answer, item and taken flag, so they are two
    // clips of one puzzle, and a change to one of these values belongs in both.
    static const std::vector<Dial> table = {
        {"g14.dial1",  1, "zoom2",  {2, 1, 4, 3},       "Clue_saw1", {1},      "slide",    true,  10, 2,  "pen_taken1",     nullptr},
        {"g14.dial2",  2, "zoom7",  {2, 1, 3, 1, 4, 1}, "Clue_saw2", {6},      "slide",    true,  10, 3,  "pen_taken2",     nullptr},
        {"g14.dial3",  3, "zoom10", {3, 4, 1, 2},       "Clue_saw3", {7},      "Drawopen", false, 7,  8,  "silver_taken1",  nullptr},
        {"g14.dial3b", 3, "zoom11", {3, 4, 1, 2},       "Clue_saw2", {},       "",         false, 2,  8,  "silver_taken1",  nullptr},
        {"g14.dial4",  4, "zoom29", {5, 4, 8, 7},       "Clue_saw4", {12, 21}, "slide",    true,  10, 13, "scissor_taken1", nullptr},
        {"g14.dial5",  5, "zoom15", {4, 3, 1, 2},       "Clue_saw5", {},       "cupboard", false, 3,  0,  nullptr,          "Clue_saw6"},
        {"g14.dial6",  6, "zoom16", {4, 5, 3},          "Clue_saw6", {},       "cupboard", false, 3,  17, "symbol_taken1",  nullptr},
        {"g14.dial7",  7, "zoom20", {3, 4, 1, 2},       "Clue_saw7", {18},     "Drawopen", false, 6,  19, "arrwkey_taken1", nullptr},
        {"g14.dial8",  8, "zoom26", {8, 5},             "",          {},       "slide",    true,  10, 20, "finkey_taken1",  nullptr},
    };
    return table;
}
// clang-format on

const std::vector<int>& lampLockOrder() {
    // lock12Row() joins these numbers into its answer, "12345". Its lamp entries spell the
    // beginnings of that answer as literals, so a new order has to be repeated there.
    static const std::vector<int> order = {1, 2, 3, 4, 5};
    return order;
}

const std::vector<Click>& clicks() {
    // The number names both the clip and its flag: click 3 is g14.click3 and sets puzzle_solvd3.
    // Clicks 3 and 4 give the clue flags that dial puzzles 1 and 3 need; click 5 gives item 21,
    // the tape that handBackRows() returns.
    static const std::vector<Click> table = {
        {1, "zoom8", "Drawopen", false, 6, 7, "cloth_taken1", nullptr},
        {2, "zoom9", "", false, 2, 9, "silver_taken2", nullptr},
        {3, "iner1", "", false, 2, 0, nullptr, "Clue_saw1"},
        {4, "iner3", "", true, 10, 0, nullptr, "Clue_saw3"},
        {5, "iner4", "", true, 10, 21, "scrtape_taken1", nullptr},
    };
    return table;
}

// Each entry makes two clips that share one taken flag: the item to take in pickupRows() and its
// prop in propRows(), which hides once the flag is set.
const std::vector<Pickup>& pickups() {
    static const std::vector<Pickup> table = {
        {1, "paper_taken1", "zoom1", "main1"},           {6, "scale_taken1", "zoom3", "main1"},
        {12, "trianglecloth_taken1", "zoom13", "main2"}, {14, "scissor_taken2", "zoom31", "main2"},
        {15, "scissor_taken3", "zoom14", "main3"},
    };
    return table;
}

// clang-format off
const std::vector<Box>& boxes() {
    // There is one list of accepted tags for each slot. The scissor box is strict, with i15 in
    // slot 1, i13 in slot 2 and i14 in slot 3, while the other two boxes take their three items in
    // any order.
    static const std::vector<Box> table = {
        {"g14.bobbinBox",  "zoom12", "dinkhit", "dinksolved1", {kBobbins, kBobbins, kBobbins},
         12, "slide",    true,  10, 11, "yellowtape_taken1"},
        {"g14.scissorBox", "zoom17", "sinkhit", "sinksolved1", {{"i15"}, {"i13"}, {"i14"}},
         11, "slide",    true,  10, 16, "scissorkey_taken1"},
        {"g14.penBox",     "zoom23", "pinkhit", "pinksolved1", {kPens, kPens, kPens},
         10, "cupboard", false, 3,  18, "cluecloth_taken1"},
    };
    return table;
}
// clang-format on

DialPuzzleRow dialRow(const Dial& d) {
    // The number, answer and items to remove make the basic lock, and needs() adds the clue flag
    // it depends on. Timeline and reward are then filled from the same table row: dial 6 gives
    // item 17, dial 5 has no item and gives its clue.
    DialPuzzleRow r = framework::numberedLock(d.number, d.answer, d.removes).needs(d.needs);
    r.timeline = framework::opening(d.openFrame, d.sound, d.locks);
    r.reward = framework::pickupOrClue(d.item, d.taken, d.clue);
    return r;
}

// The twelve-button lock: buttons 1 to 9 enter their digit, 10 to 12 enter "a"; lamps light as the
// entry grows. Its buttons take presses only once its clue has been seen.
SequenceLockRow lock12Row() {
    std::string twelve;
    // Buttons 1 to 9 add one character each, so five right presses make the five characters of the
    // answer. Buttons 10 to 12 enter a letter because "10" would read like button 1 followed by a
    // zero.
    for (int k : lampLockOrder()) twelve += std::to_string(k);
    // The first right press lights no lamp: L1 comes with "12", and L4 with the complete "12345".
    // A wrong press resets the entry. After solving, the clip waits 500 ms, then holds input from
    // frame 2 until frame 9 and gives item 5, whose number the door's flag i5_Hit carries.
    return {.buttons = kTwelveButtons,
            .letter = "S",
            .token = SequenceLockRow::Token::Id,
            .letterFrom = 10,
            .answer = twelve,
            .pressGuard = "order_saw2",
            .pressSound = "change",
            .feedback = SequenceLockRow::Feedback::ShowOnRight,
            .onWrong = SequenceLockRow::OnWrong::Reset,
            .lamps = {{"12", "L1"}, {"123", "L2"}, {"1234", "L3"}, {"12345", "L4"}},
            .solvedFlag = "order_clikd2",
            .solveDelayMs = 500,
            .timeline = framework::frames().lock(2, 9).sound(2, "slide"),
            .reward = framework::pickup(5, "key_taken1")};
}

// The eight-button lock: its buttons in order, each pressed once.
SequenceLockRow lock8Row() {
    // This lock enters button names, not digits, so the answer is the names run together: S1S2S3
    // and so on up to the last button. Changing the token kind means changing this string as well.
    std::string eight;
    for (int k = 1; k <= kEightButtons; ++k) eight += "S" + std::to_string(k);
    return {.buttons = kEightButtons,
            .letter = "S",
            .token = SequenceLockRow::Token::Name,
            .answer = eight,
            .pressSound = "change",
            .feedback = SequenceLockRow::Feedback::NextOnRight,
            .onWrong = SequenceLockRow::OnWrong::Reset,
            .solvedFlag = "order_clikd1",
            .solveDelayMs = 200,
            .timeline = framework::frames().lock(2, 9).sound(2, "slide"),
            .reward = framework::pickup(10, "silver_taken3")};
}

namespace {

ClipRows<DialPuzzleRow> dialRows() {
    ClipRows<DialPuzzleRow> out;
    // The table's symbol picks the layout and dialRow() supplies the behaviour, so a new dial
    // puzzle needs a table row and a layout under the same symbol.
    for (const Dial& d : dials()) out.push_back({.layout = clipLayout(d.symbol), .row = dialRow(d)});
    return out;
}

ClipRows<SequenceLockRow> sequenceRows() {
    return {{.layout = clipLayout("g14.lock12"), .row = lock12Row()},
            {.layout = clipLayout("g14.lock8"), .row = lock8Row()}};
}

ClipRows<ClickClipRow> clickRows() {
    ClipRows<ClickClipRow> out;
    // No answer or clue is asked for here; the clip opens on a click and remembers it in its own
    // puzzle_solvd flag.
    for (const Click& c : clicks())
        out.push_back({.layout = clipLayout("g14.click" + std::to_string(c.number)),
                       .row = {.openedFlag = "puzzle_solvd" + std::to_string(c.number),
                               .timeline = framework::opening(c.openFrame, c.sound, c.locks),
                               .reward = framework::pickupOrClue(c.item, c.taken, c.clue)}});
    return out;
}

ClipRows<PickupRow> pickupRows() {
    ClipRows<PickupRow> out;
    for (const Pickup& p : pickups())
        out.push_back({.layout = clipLayout("g14.pickup" + std::to_string(p.item)),
                       .row = {.pickup = {.part = "oc", .item = p.item, .taken = p.taken}}});
    return out;
}

ClipRows<ItemPropRow> propRows() {
    ClipRows<ItemPropRow> out;
    for (const Pickup& p : pickups())
        out.push_back({.layout = clipLayout("g14.prop" + std::to_string(p.item)),
                       .row = {.part = "self", .hideIf = p.taken}});
    return out;
}

// The compartment behind the symbol lock opens on its first showing after the lock.
ClipRows<FirstViewRow> firstViewRows() {
    // Two flags are needed: i17_Hit, shared with g14.symbolLock, says that the lock is open, and
    // door_opend says that this opening has already been shown. With the first alone, a later
    // showing could not be told from the first.
    return {{.layout = clipLayout("g14.compartment"),
             .row = {.condition = "i17_Hit",
                     .openedFlag = "door_opend",
                     .timeline = framework::frames().lock(2, 9).sound(2, "slide"),
                     .reward = framework::pickup(4, "pen_taken3")}}};
}

ClipRows<SlotRow> slotRows() {
    ClipRows<SlotRow> out;
    // Makes three clips for each box, for example g14.penBox.slot2 with the flag pinkhit2.
    // boardRows() builds the same flag names from the same prefix, and the board sees a filled
    // slot only while the two agree.
    for (const Box& b : boxes())
        for (int k = 1; k <= 3; ++k)
            out.push_back({.layout = clipLayout(std::string(b.symbol) + ".slot" + std::to_string(k)),
                           .row = {.positionFlag = b.prefix + std::to_string(k),
                                   .timeline = framework::frames().neverUnlocks()}});
    return out;
}

ClipRows<SlotBoardRow> boardRows() {
    ClipRows<SlotBoardRow> out;
    for (const Box& b : boxes()) {
        SlotBoardRow board{.groupFlag = b.group,
                           .timeline = framework::opening(b.openFrame, b.sound, b.locks),
                           .reward = framework::pickup(b.item, b.taken)};
        // Slots and position flags are matched by index, so they are pushed in pairs. For the
        // bobbin box, slot i2 goes with dinkhit2. The names i1 to i3 are slots inside the box, not
        // the item tags of the same form.
        for (int k = 1; k <= 3; ++k) {
            board.slots.push_back("i" + std::to_string(k));
            board.positionFlags.push_back(b.prefix + std::to_string(k));
        }
        out.push_back({.layout = clipLayout(b.symbol), .row = board});
    }
    return out;
}

// The door to the second room and its twin in the first room.
ClipRows<StateRow> stateRows() {
    // Both doors restore from i5_Hit, so they agree on being open whichever room is shown. They
    // hold input over the same frames, 2 to 25, but only the first plays the door sound, at frame
    // 22.
    return {
        {.layout = clipLayout("g14.door"),
         .row = {.restoreIf = "i5_Hit", .timeline = framework::frames().lock(2, 25).sound(22, "dooropen")}},
        {.layout = clipLayout("g14.doorTwin"),
         .row = {.restoreIf = "i5_Hit", .timeline = framework::frames().lock(2, 25)}},
    };
}

// The cupboard that the scissors key opens shows the clue of dial puzzle 5.
ClipRows<RevealRow> revealRows() {
    // Clue_saw5 is the flag that dial puzzle 5 needs, so the cupboard has to open before that
    // puzzle can be worked. The sound falls on frame 9, inside the locked stretch from 2 to 15.
    return {{.layout = clipLayout("g14.cupboard"),
             .row = {.restoreIf = "i16_Hit",
                     .timeline = framework::frames().lock(2, 15).sound(9, "cupboard"),
                     .reward = framework::clue("Clue_saw5")}}};
}

// The two locks that pass the player on to the view behind them, and their twins.
ClipRows<LockClipRow> lockRows() {
    struct Pass {
        const char* symbol;
        const char* flag;
        int release;
        const char* sound;  // with the release
        const char* view;
    };
    // The flags carry the numbers of items won earlier: dial puzzle 6 gives item 17, and dial
    // puzzle 7 gives item 19. The second lock leads to zoom26, where dial puzzle 8 stands.
    const Pass passes[] = {{"g14.symbolLock", "i17_Hit", 11, "", "zoom22"},
                           {"g14.cupLock", "i19_Hit", 10, "cupboard", "zoom26"}};
    ClipRows<LockClipRow> out;
    // The release frame serves twice, giving input back and starting the sound. g14.cupLock holds
    // input from frame 2, plays "cupboard" at 10 and leads to zoom26. Its twin keeps the flag,
    // frames and view but has no sound, so a changed release reaches both.
    for (const Pass& p : passes) {
        out.push_back({.layout = clipLayout(p.symbol),
                       .row = {.restoreIf = p.flag,
                               .timeline = framework::frames().lock(2, p.release).sound(p.release, p.sound),
                               .view = p.view}});
        out.push_back({.layout = clipLayout(std::string(p.symbol) + "Twin"),
                       .row = {.restoreIf = p.flag,
                               .timeline = framework::frames().lock(2, p.release),
                               .view = p.view,
                               .twin = true}});
    }
    return out;
}

// The tape lent to the cloth: handed back at 136, the clue of dial puzzle 4 at 137.
ClipRows<HandBackRow> handBackRows() {
    // Item 21 comes from click 5. Input returns on frame 136 together with the tape, and Clue_saw4
    // follows one frame later, so dial puzzle 4 becomes workable only with the tape back in hand.
    // Solving that puzzle then removes items 12 and 21.
    return {{.layout = clipLayout("g14.tape"),
             .row = {.handBack = {.item = 21, .frame = 136, .end = 137, .clueFlag = "Clue_saw4"},
                     .timeline = framework::frames().lock(2, 136)}}};
}

// The exit door: input off from frame 2 to the end view; a stored drop ends at once.
ClipRows<ExitDoorRow> exitRows() {
    // The flag carries the number of item 20, which dial puzzle 8 gives. lockFrom() names no
    // release frame, unlike the other doors, because the end view follows.
    return {{.layout = clipLayout("g14.exit"),
             .row = {.start = ExitDoorRow::Start::Drop,
                     .trigger = "i20_Hit",
                     .timeline = framework::frames().lockFrom(2).sound(18, "dooropen"),
                     .delayMs = 500}}};
}

}  // namespace

// The plain symbols are defined first, then all rows go in with one call, whose result is passed
// back unchanged. A new row builder has no effect until it is added to this call.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    definePlainSymbols(lib);
    return framework::registerRows(lib, dialRows(), sequenceRows(), clickRows(), pickupRows(), propRows(),
                                   firstViewRows(), slotRows(), boardRows(), stateRows(), revealRows(),
                                   lockRows(), handBackRows(), exitRows());
}

}  // namespace game14
