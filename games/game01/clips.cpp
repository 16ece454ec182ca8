// Game 1's scene clips: one pattern row per clip, registered with its layout.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game01/game01.hpp"
#include "games/game01/layout.hpp"

namespace game01 {

using namespace framework::patterns;
using framework::frames;
using framework::pickup;

namespace {

struct Pickup {
    const char* symbol;
    int item;
    const char* taken;
};

const Pickup kPickups[] = {
    {"g1.pouchPickup", 1, "pouch_taken"},      {"g1.stickPickup", 6, "stick_taken"},
    {"g1.shoe1Pickup", 7, "shoe1_taken"},      {"g1.shoe2Pickup", 8, "shoe2_taken"},
    {"g1.balancePickup", 13, "balance_taken"}, {"g1.rectanglePickup", 14, "rectangle_taken"},
    {"g1.savolPickup", 15, "savol_taken"},     {"g1.scale1Pickup", 16, "scale1_taken"},
    {"g1.scale2Pickup", 17, "scale2_taken"},
};

struct Slot {
    const char* symbol;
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
struct Dials {
    std::vector<int> answer;
    const char* needs;
    const char* solved;
    std::vector<int> removes;
    int item;
    const char* taken;
    int end;  // the "end" frame, the last
};

const Dials kDials[] = {
    {{3, 5, 4, 2}, "Ahit2", "puzzlesolved1", {19}, 2, "rope_taken", 24},
    {{5, 7, 9, 10}, "i2_Hit", "puzzlesolved2", {2}, 3, "wood_taken", 25},
    {{2, 1, 3, 4}, "i5_Hit", "puzzlesolved3", {7, 8}, 9, "chisel1_taken", 22},
    {{9, 10, 3}, "Bhit1 & Bhit2 & Bhit3", "puzzlesolved4", {}, 10, "chisel2_taken", 22},
    {{9, 10, 4, 6}, "Bhit4 & Bhit5 & Bhit6 & Bhit7", "puzzlesolved5", {}, 11, "chisel3_taken", 24},
};

const int kDoorLockOn[] = {2, 3, 7, 12, 17, 21, 25, 28, 33, 38, 43, 47, 51, 56, 62, 67, 72, 77, 81, 84};

}  // namespace

std::vector<DialPuzzleRow> dialPuzzles() {
    std::vector<DialPuzzleRow> rows;
    for (const Dials& d : kDials)
        rows.push_back({.dials = static_cast<int>(d.answer.size()),
                        .answer = d.answer,
                        .needs = d.needs,
                        .clickSound = "click",
                        .solvedFlag = d.solved,
                        .removes = d.removes,
                        .delayMs = 300,
                        .restoreTo = Target::label("end"),
                        .f1Unlock = true,
                        .timeline = frames().unlockAt(d.end).sound(2, "slide"),
                        .reward = pickup(d.item, d.taken, "mc")});
    return rows;
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    art::definePlainSymbols(lib);

    for (const auto& p : kPickups) {
        PickupRow r;
        r.pickup = {"self", p.item, p.taken, {}};
        r.f1Unlock = true;
        keep(registerPickup(lib, art::pickup(p.symbol), r));
    }

    {  // "zoom5" A: reveals the hammer head.
        RevealRow r;
        r.restoreIf = "i3_Hit";
        r.timeline = frames().unlockAt(23).sound(2, "slide");
        r.reward = pickup(4, "hammerhead_taken", "mc");
        keep(registerReveal(lib, art::hammerHeadReveal(), r));
    }
    {  // "iner3" A: reveals the hammer.
        RevealRow r;
        r.restoreIf = "i4_Hit";
        r.timeline = frames().lock(2, 20);
        r.reward = pickup(5, "hammer_taken", "mc");
        keep(registerReveal(lib, art::hammerReveal(), r));
    }
    {  // "iner5" A: reveals rectangles 1 to 4.
        RevealRow r;
        r.restoreIf = "i15_Hit";
        r.timeline = frames().lock(2, 96);
        r.reward.pickups = {{"mc", 20, "rectangle1_taken", {}},
                            {"mc2", 21, "rectangle2_taken", {}},
                            {"mc3", 22, "rectangle3_taken", {}},
                            {"mc4", 23, "rectangle4_taken", {}}};
        keep(registerReveal(lib, art::rectanglesReveal(), r));
    }

    {  // "zoom11" A: the balance target, opening on the clue hotspots.
        StateRow r;
        r.restoreIf = "i13_Hit";
        r.f1Unlock = false;
        r.timeline = frames().unlockAt(28);
        keep(registerState(lib, art::balanceTarget(), r));
    }
    {  // "iner4" A: shoe 1, which starts shoe 2 at its frame 68.
        StateRow r;
        r.restoreIf = "i5_Hit";
        r.f1Unlock = true;
        r.timeline = frames().lock(2, 76);
        r.timeline.effects = {{68, Effect::start("parent.B", Goto::playFrom(2))}};
        r.shownIf = "shoe1_taken";
        keep(registerState(lib, art::shoe1(), r));
    }
    {  // "iner4" B: shoe 2.
        StateRow r;
        r.restoreIf = "i5_Hit";
        r.f1Unlock = false;
        r.timeline = frames().lock(2, 70);
        r.shownIf = "shoe2_taken";
        keep(registerState(lib, art::shoe2(), r));
    }

    {  // "iner1": the pouch opens on the clue paper.
        ClickClipRow r;
        r.openedFlag = "Ahit1";
        r.clickSound = "click";
        r.opens = Goto::playFrom(2);
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = frames().unlockAt(31);
        r.reward = pickup(19, "cluepaper_taken", "mc");
        keep(registerClickClip(lib, art::pouchClick(), r));
    }
    {  // The cover whose opening the first dial puzzle needs.
        ClickClipRow r;
        r.openedFlag = "Ahit2";
        r.clickSound = "click";
        r.opens = Goto::playFrom(2);
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = frames().unlockAt(30);
        keep(registerClickClip(lib, art::coverClick(), r));
    }

    for (const auto& s : kSlots) {
        SlotRow r;
        r.positionFlag = s.flag;
        r.timeline = frames().unlockAt(s.frames);
        keep(registerSlot(lib, art::boardSlot(s.symbol, s.frames), r));
    }
    {  // "zoom15" A: the rectangle board.
        SlotBoardRow r;
        r.slots = {"a1", "a2", "a3", "a4"};
        r.positionFlags = {"i20_Hit", "i21_Hit", "i22_Hit", "i23_Hit"};
        r.completion = BoardCompletion::Rule;
        r.timeline = frames().unlockAt(21).sound(2, "slide");
        r.reward = pickup(12, "chisel4_taken", "mc");
        keep(registerSlotBoard(lib, art::rectangleBoard(), r));
    }
    {  // "zoom18" A: the scale board, opening on the clue hotspots.
        SlotBoardRow r;
        r.slots = {"a1", "a2"};
        r.positionFlags = {"i16_Hit", "i17_Hit"};
        r.completion = BoardCompletion::Rule;
        r.timeline = frames().unlockAt(22);
        keep(registerSlotBoard(lib, art::scaleBoard(), r));
    }
    {  // "zoom20" A: the chisel board.
        SlotBoardRow r;
        r.slots = {"a1", "a2", "a3", "a4"};
        r.positionFlags = {"i9_Hit", "i10_Hit", "i11_Hit", "i12_Hit"};
        r.completion = BoardCompletion::Rule;
        r.timeline = frames().unlockAt(4);
        r.reward = pickup(18, "key_taken", "mc");
        keep(registerSlotBoard(lib, art::chiselBoard(), r));
    }

    const auto dials = dialPuzzles();
    for (size_t i = 0; i < dials.size(); ++i) {
        const std::string symbol = "g1.dialPuzzle" + std::to_string(i + 1);
        keep(registerDialPuzzle(lib, art::dialPuzzle(symbol.c_str(), dials[i].dials, kDials[i].end),
                                dials[i]));
    }

    {  // "zoom3" A: the rope is lent and handed back.
        HandBackRow r;
        r.handBack.item = 2;
        r.handBack.frame = 135;
        r.handBack.end = 137;
        r.handBack.backTo = Target::frameNo(1);
        r.timeline = frames().lock(2, 137);
        keep(registerHandBack(lib, art::ropeHandBack(), r));
    }
    {  // "zoom21" A: the door lock.
        LockClipRow r;
        r.restoreIf = "i18_Hit";
        r.timeline = frames().neverUnlocks();
        r.view = "main2";
        keep(registerLockClip(lib, art::doorLock(), r));
    }
    {  // "main2" door: the exit.
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::ViewHook;
        r.trigger = "i18_Hit";
        r.timeline = frames().neverUnlocks();
        r.timeline.lockOn.assign(std::begin(kDoorLockOn), std::end(kDoorLockOn));
        keep(registerExitDoor(lib, art::exitDoor(), r));
    }
    return keep.list;
}

}  // namespace game01
