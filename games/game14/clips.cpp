// Game 14's scene clips: one pattern row per clip, registered with its layout.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game14/game14.hpp"

namespace game14 {

using namespace framework::patterns;

namespace {

const std::vector<std::string> kBobbins = {"i8", "i9", "i10"};
const std::vector<std::string> kPens = {"i2", "i3", "i4"};

}  // namespace

// clang-format off
const std::vector<Dial>& dials() {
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
    static const std::vector<int> order = {1, 2, 3, 4, 5};
    return order;
}

const std::vector<Click>& clicks() {
    static const std::vector<Click> table = {
        {1, "zoom8", "Drawopen", false, 6, 7, "cloth_taken1", nullptr},
        {2, "zoom9", "", false, 2, 9, "silver_taken2", nullptr},
        {3, "iner1", "", false, 2, 0, nullptr, "Clue_saw1"},
        {4, "iner3", "", true, 10, 0, nullptr, "Clue_saw3"},
        {5, "iner4", "", true, 10, 21, "scrtape_taken1", nullptr},
    };
    return table;
}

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
    DialPuzzleRow r;
    r.dials = static_cast<int>(d.answer.size());
    r.answer = d.answer;
    r.needs = d.needs;
    r.clickSound = "change";
    r.solvedFlag = "num" + std::to_string(d.number) + "_Corrected";
    r.removes = d.removes;
    r.delayMs = 500;
    r.restoreTo = Target::last();
    r.f1Unlock = false;
    r.timeline = framework::opening(d.openFrame, d.sound, d.locks);
    r.reward = framework::pickupOrClue(d.item, d.taken, d.clue);
    return r;
}

// The twelve-button lock: buttons 1 to 9 enter their digit, 10 to 12 enter "a"; lamps light as the
// entry grows. Its buttons take presses only once its clue has been seen.
SequenceLockRow lock12Row() {
    SequenceLockRow r;
    r.buttons = kTwelveButtons;
    r.letter = "S";
    r.token = SequenceLockRow::Token::Id;
    r.letterFrom = 10;
    for (int k : lampLockOrder()) r.answer += std::to_string(k);
    r.pressGuard = "order_saw2";
    r.pressSound = "change";
    r.feedback = SequenceLockRow::Feedback::ShowOnRight;
    r.onWrong = SequenceLockRow::OnWrong::Reset;
    r.lamps = {{"12", "L1"}, {"123", "L2"}, {"1234", "L3"}, {"12345", "L4"}};
    r.solvedFlag = "order_clikd2";
    r.solveDelayMs = 500;
    r.restoreTo = Target::last();
    r.f1Unlock = false;
    r.timeline = framework::frames().lock(2, 9).sound(2, "slide");
    r.reward = framework::pickup(5, "key_taken1");
    return r;
}

// The eight-button lock: its buttons in order, each pressed once.
SequenceLockRow lock8Row() {
    SequenceLockRow r;
    r.buttons = kEightButtons;
    r.letter = "S";
    r.token = SequenceLockRow::Token::Name;
    for (int k = 1; k <= kEightButtons; ++k) r.answer += "S" + std::to_string(k);
    r.pressSound = "change";
    r.feedback = SequenceLockRow::Feedback::NextOnRight;
    r.onWrong = SequenceLockRow::OnWrong::Reset;
    r.solvedFlag = "order_clikd1";
    r.solveDelayMs = 200;
    r.restoreTo = Target::last();
    r.f1Unlock = false;
    r.timeline = framework::frames().lock(2, 9).sound(2, "slide");
    r.reward = framework::pickup(10, "silver_taken3");
    return r;
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    definePlainSymbols(lib);

    for (const Dial& d : dials()) keep(registerDialPuzzle(lib, clipLayout(d.symbol), dialRow(d)));

    keep(registerSequenceLock(lib, clipLayout("g14.lock12"), lock12Row()));
    keep(registerSequenceLock(lib, clipLayout("g14.lock8"), lock8Row()));

    for (const Click& c : clicks()) {
        ClickClipRow r;
        r.clickable = "mc";
        r.openedFlag = "puzzle_solvd" + std::to_string(c.number);
        r.clickSound = "";
        r.opens = Goto::playFrom(2);
        r.openDelayMs = 0;
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.handCursor = true;
        r.timeline = framework::opening(c.openFrame, c.sound, c.locks);
        r.reward = framework::pickupOrClue(c.item, c.taken, c.clue);
        keep(registerClickClip(lib, clipLayout("g14.click" + std::to_string(c.number)), r));
    }

    for (const Pickup& p : pickups()) {
        const std::string n = std::to_string(p.item);
        PickupRow r;
        r.pickup = {"oc", p.item, p.taken, {}};
        r.f1Unlock = false;
        keep(registerPickup(lib, clipLayout("g14.pickup" + n), r));
        ItemPropRow prop;
        prop.part = "self";
        prop.hideIf = p.taken;
        keep(registerItemProp(lib, clipLayout("g14.prop" + n), prop));
    }

    {  // The compartment behind the symbol lock opens on its first showing after the lock.
        FirstViewRow r;
        r.condition = "i17_Hit";
        r.openedFlag = "door_opend";
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.timeline = framework::frames().lock(2, 9).sound(2, "slide");
        r.reward = framework::pickup(4, "pen_taken3");
        keep(registerFirstView(lib, clipLayout("g14.compartment"), r));
    }

    for (const Box& b : boxes()) {
        SlotBoardRow board;
        for (int k = 1; k <= 3; ++k) {
            const std::string n = std::to_string(k);
            board.slots.push_back("i" + n);
            board.positionFlags.push_back(b.prefix + n);
            SlotRow s;
            s.positionFlag = b.prefix + n;
            s.restoreTo = Target::last();
            s.timeline = framework::frames().neverUnlocks();
            keep(registerSlot(lib, clipLayout(std::string(b.symbol) + ".slot" + n), s));
        }
        board.groupFlag = b.group;
        board.completion = BoardCompletion::RuleCheckvariables;
        board.restoreTo = Target::last();
        board.timeline = framework::opening(b.openFrame, b.sound, b.locks);
        board.reward = framework::pickup(b.item, b.taken);
        keep(registerSlotBoard(lib, clipLayout(b.symbol), board));
    }

    {  // The door to the second room and its twin in the first room.
        StateRow r;
        r.restoreIf = "i5_Hit";
        r.restoreTo = Target::last();
        r.timeline = framework::frames().lock(2, 25).sound(22, "dooropen");
        keep(registerState(lib, clipLayout("g14.door"), r));
        r.timeline = framework::frames().lock(2, 25);
        keep(registerState(lib, clipLayout("g14.doorTwin"), r));
    }
    {  // The cupboard that the scissors key opens shows the clue of dial puzzle 5.
        RevealRow r;
        r.restoreIf = "i16_Hit";
        r.restoreTo = Target::last();
        r.timeline = framework::frames().lock(2, 15).sound(9, "cupboard");
        r.reward = framework::clue("Clue_saw5");
        keep(registerReveal(lib, clipLayout("g14.cupboard"), r));
    }
    {  // The two locks that pass the player on to the view behind them, and their twins.
        struct Pass {
            const char* symbol;
            const char* flag;
            int release;
            const char* sound;  // with the release
            const char* view;
        };
        const Pass passes[] = {{"g14.symbolLock", "i17_Hit", 11, "", "zoom22"},
                               {"g14.cupLock", "i19_Hit", 10, "cupboard", "zoom26"}};
        for (const Pass& p : passes) {
            LockClipRow r;
            r.restoreIf = p.flag;
            r.restoreTo = Target::last();
            r.timeline = framework::frames().lock(2, p.release).sound(p.release, p.sound);
            r.view = p.view;
            keep(registerLockClip(lib, clipLayout(p.symbol), r));
            r.twin = true;
            r.timeline = framework::frames().lock(2, p.release);
            keep(registerLockClip(lib, clipLayout(std::string(p.symbol) + "Twin"), r));
        }
    }
    {  // The tape lent to the cloth: handed back at 136, the clue of dial puzzle 4 at 137.
        HandBackRow r;
        r.handBack.item = 21;
        r.handBack.frame = 136;
        r.handBack.end = 137;
        r.handBack.clueFlag = "Clue_saw4";
        r.timeline = framework::frames().lock(2, 136);
        keep(registerHandBack(lib, clipLayout("g14.tape"), r));
    }
    {  // The exit door: input off from frame 2 to the end view; a stored drop ends at once.
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::Drop;
        r.trigger = "i20_Hit";
        r.timeline = framework::frames().lockFrom(2).sound(18, "dooropen");
        r.end = EndStep::B;
        r.delayMs = 500;
        keep(registerExitDoor(lib, clipLayout("g14.exit"), r));
    }
    return keep.list;
}

}  // namespace game14
