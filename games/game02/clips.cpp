// Game 2's scene clips: one pattern row per clip, registered with its layout.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game02/game02.hpp"
#include "games/game02/pen_counter.hpp"

namespace game02 {

using namespace framework::patterns;
using framework::clue;
using framework::frames;
using framework::pickup;

namespace {

Reward rewardOf(const Gift& g) {
    return g.clueOf ? clue("Clue_saw" + std::to_string(g.clueOf)) : pickup(g.item, g.taken);
}

}  // namespace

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

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    definePlainSymbols(lib);

    for (const Lid& l : lids()) {
        const std::string k = std::to_string(l.number);
        DialPuzzleRow r = framework::numberedLock(l.number, l.answer, l.removes);
        r.restoreTo = Target::last();
        r.timeline = frames().lock(2, l.lastFrame - 1).sound(2, l.slideSound ? "slide" : "");
        r.reward = pickup(l.reward, l.taken);
        keep(registerDialPuzzle(lib, clipLayout("g2.lid" + k), r));
    }

    for (const Click& c : clicks()) {
        const std::string k = std::to_string(c.number);
        ClickClipRow r;
        r.clickable = "mc";
        r.openedFlag = "puzzle_solvd" + k;
        r.clickSound = "";
        r.opens = Goto::playFrom(2);
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.handCursor = true;
        r.timeline = frames().lock(2, c.lastFrame - 1);
        r.reward = rewardOf(c.gift);
        keep(registerClickClip(lib, clipLayout("g2.click" + k), r));
    }

    for (const Drop& t : dropTargets()) {
        const Timeline timeline =
            frames().lock(2, t.lastFrame - 1).sound(t.slideFrame, t.slideFrame ? "slide" : "");
        if (!t.reveal) {
            StateRow r;
            r.restoreIf = t.trigger;
            r.restoreTo = Target::last();
            r.timeline = timeline;
            keep(registerState(lib, clipLayout(t.symbol), r));
            continue;
        }
        RevealRow r;
        r.restoreIf = t.trigger;
        r.restoreTo = Target::last();
        r.timeline = timeline;
        r.reward = rewardOf(t.gift);
        keep(registerReveal(lib, clipLayout(t.symbol), r));
    }

    // Trophies 2 to 5 (items 11 to 14) with their props in the rooms, and the clue paper.
    for (int k = 2; k <= 5; ++k) {
        const std::string taken = "trophy_taken" + std::to_string(k);
        PickupRow p;
        p.pickup = {"self", 9 + k, taken, {}};
        p.f1Unlock = false;
        keep(registerPickup(lib, clipLayout("g2.trophy" + std::to_string(k)), p));
        ItemPropRow prop;
        prop.part = "self";
        prop.hideIf = taken;
        keep(registerItemProp(lib, clipLayout("g2.prop" + std::to_string(9 + k)), prop));
    }
    {
        PickupRow p;
        p.pickup = {"self", 17, "paper_taken1", {}};
        p.f1Unlock = false;
        keep(registerPickup(lib, clipLayout("g2.paper"), p));
    }

    // The trophy shelf: its drop rules test it through checkvariables and open it.
    SlotBoardRow shelf = framework::checkedBoard(5);
    framework::registerBoardSlots(lib, clipLayout, "g2.shelfSlot", shelf, keep);
    shelf.timeline = frames().lock(2, 41).sound(25, "slide");
    shelf.reward = pickup(15, "cupkey_taken1");
    keep(registerSlotBoard(lib, clipLayout("g2.shelf"), shelf));

    keep(registerPenCounter(lib, clipLayout("g2.pens")));

    {  // The exit lock: sends the player on at frame 25; its restore rests on "a".
        LockClipRow r;
        r.restoreIf = "i15_Hit";
        r.restoreTo = Target::label("a");
        r.timeline = frames().lockFrom(2).neverUnlocks();
        r.view = "zoom22";
        r.sendAt = 25;
        keep(registerLockClip(lib, clipLayout("g2.exitLock"), r));
    }
    {  // A second drawing of the exit lock that nothing starts.
        TriggeredAnimRow r;
        r.lockOn = {2};
        r.lockOff = std::vector<int>{61};
        keep(registerTriggeredAnim(lib, clipLayout("g2.lockAnim"), r));
    }
    {  // The exit door plays as soon as its view is shown.
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::Shown;
        r.timeline = frames().lockFrom(2).sound(2, "dooropen");
        r.delayMs = 500;
        keep(registerExitDoor(lib, clipLayout("g2.door"), r));
    }
    return keep.list;
}

}  // namespace game02
