/*
 * Ties each pattern's row type to the function that registers it, and builds or reads back the
 * data around that step. The generic loop in the header calls registerRow for each table entry;
 * overload resolution on the row's static type picks the pattern, and the RowCheck comes back
 * unchanged so the loop can keep a refusal or copy its reaches. boardSlots runs before that loop,
 * turning a board into slot rows, while offeredBy runs after it, reading the offers the loop
 * stored in a symbol's factory.
 */
#include "framework/registry.hpp"

#include "framework/vocab.hpp"

namespace framework {

using namespace patterns;
using platform::SymbolLibrary;

ClipRows<SlotRow> boardSlots(const std::function<const Layout&(const std::string&)>& layoutOf,
                             const std::string& slotPrefix, const SlotBoardRow& board) {
    ClipRows<SlotRow> out;
    // Flags count from 0 but clip names from 1: with prefix "slot", flag 0 goes to "slot1" and
    // flag 2 to "slot3". Reordering positionFlags therefore moves flags between clips. A board
    // without flags gives an empty table.
    for (size_t k = 0; k < board.positionFlags.size(); ++k)
        out.push_back({.layout = layoutOf(slotPrefix + std::to_string(k + 1)),
                       .row = {.positionFlag = board.positionFlags[k], .timeline = frames().neverUnlocks()}});
    return out;
}

const std::vector<PickupPart>& offeredBy(const platform::Symbol& s) {
    static const std::vector<PickupPart> none;
    // target matches only when the factory holds an Offering itself, so wrapping the factory in
    // another callable afterwards hides its pickups. The reference returned points into that
    // factory and lasts only until it is replaced.
    const auto* o = s.factory.target<Offering>();
    return o ? o->pickups : none;
}

RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const PickupRow& r) {
    return registerPickup(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const ItemPropRow& r) {
    return registerItemProp(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const FlagShowRow& r) {
    return registerFlagShow(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const RevealRow& r) {
    return registerReveal(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const StateRow& r) {
    return registerState(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const ClickClipRow& r) {
    return registerClickClip(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const FirstViewRow& r) {
    return registerFirstView(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const TriggeredAnimRow& r) {
    return registerTriggeredAnim(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const HandBackRow& r) {
    return registerHandBack(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const LockClipRow& r) {
    return registerLockClip(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const StagedTargetRow& r) {
    return registerStagedTarget(lib, l, r);
}
// Entries built by boardSlots arrive here, one for each position flag.
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const SlotRow& r) {
    return registerSlot(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const SlotBoardRow& r) {
    return registerSlotBoard(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const ExitDoorRow& r) {
    return registerExitDoor(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const DialPuzzleRow& r) {
    return registerDialPuzzle(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const SequenceLockRow& r) {
    return registerSequenceLock(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const SwapPuzzleRow& r) {
    return registerSwapPuzzle(lib, l, r);
}
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const RotationPuzzleRow& r) {
    return registerRotationPuzzle(lib, l, r);
}
// A further pattern row type needs its overload declared in the header ahead of registerEach,
// since argument-dependent lookup does not search framework for types of the nested patterns
// namespace.
RowCheck registerRow(SymbolLibrary& lib, const Layout& l, const RotationStepRow& r) {
    return registerRotationStep(lib, l, r);
}

}  // namespace framework
