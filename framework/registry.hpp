// A game's scene clips as tables: one table per pattern, each entry a symbol's layout with the
// row its clips follow, all registered by one loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "platform/clip.hpp"

namespace framework {

// One scene clip symbol: its layout and its pattern row.
template <class Row>
struct ClipRow {
    patterns::Layout layout;
    Row row;
    // Makes its clips of the game's own class derived from the pattern's (`ownClass<Mc>`) once
    // the row is registered; empty: the pattern's class.
    std::function<platform::ClipPtr(std::shared_ptr<const Row>)> as;
};

// `as` for a game's own class `Mc`, constructed from the row like the pattern's class.
template <class Mc>
inline constexpr auto ownClass =
    [](auto row) -> platform::ClipPtr { return std::make_shared<Mc>(std::move(row)); };

// A table of clips of one pattern.
template <class Row>
using ClipRows = std::vector<ClipRow<Row>>;

// The slot clips of a board: slot k is clip `<slotPrefix>k` on the board's k-th position flag,
// restoring to its last frame and never unlocking.
ClipRows<patterns::SlotRow> boardSlots(
    const std::function<const patterns::Layout&(const std::string&)>& layoutOf, const std::string& slotPrefix,
    const patterns::SlotBoardRow& board);

// Registers one row with the pattern its type names.
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::PickupRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::ItemPropRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::FlagShowRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::RevealRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::StateRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::ClickClipRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::FirstViewRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::TriggeredAnimRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::HandBackRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::LockClipRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::StagedTargetRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::SlotRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::SlotBoardRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::ExitDoorRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::DialPuzzleRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::SequenceLockRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::SwapPuzzleRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::RotationPuzzleRow& r);
patterns::RowCheck registerRow(platform::SymbolLibrary& lib, const patterns::Layout& l,
                               const patterns::RotationStepRow& r);

// A registered symbol's factory, keeping what its row offers: the presentation names and kinds
// each part that offers an item (`offeredBy`), so no table writes that item again.
struct Offering {
    std::function<platform::ClipPtr()> make;
    std::vector<patterns::PickupPart> pickups;
    platform::ClipPtr operator()() const { return make(); }
};

// The pickups the row a symbol was registered with offers; empty: none.
const std::vector<patterns::PickupPart>& offeredBy(const platform::Symbol& s);

// The pickups a row offers: a pickup row's part, and the children its reward offers (a clip
// offering itself as a reward is something else until it rests there).
template <class Row>
std::vector<patterns::PickupPart> offersOf(const Row& row) {
    std::vector<patterns::PickupPart> out;
    if constexpr (std::is_same_v<Row, patterns::PickupRow>) out.push_back(row.pickup);
    if constexpr (requires { row.reward.pickups; })
        for (const patterns::PickupPart& p : row.reward.pickups)
            if (p.part != "self") out.push_back(p);
    return out;
}

// Registers every row of a table, in order, keeping the refusals. A game's own row type takes
// part through a `registerRow` of its own namespace.
template <class Row>
void registerEach(platform::SymbolLibrary& lib, const ClipRows<Row>& table, patterns::RowErrors& keep) {
    for (const auto& c : table) {
        const patterns::RowCheck check = registerRow(lib, c.layout, c.row);
        keep(check);
        if (!check) continue;
        std::vector<patterns::PickupPart> offers = offersOf(c.row);
        const platform::Symbol* made = lib.find(c.layout.symbol);
        platform::Symbol& s = lib.define(c.layout.symbol, made ? made->frames : c.layout.frames);
        s.reaches = check.reaches;
        if (c.as) s.factory = [as = c.as, row = std::make_shared<const Row>(c.row)] { return as(row); };
        if (!offers.empty()) s.factory = Offering{std::move(s.factory), std::move(offers)};
    }
}

// Registers every row of the tables, table by table; returns the refusals.
template <class... Row>
std::vector<std::string> registerRows(platform::SymbolLibrary& lib, const ClipRows<Row>&... tables) {
    patterns::RowErrors keep;
    (registerEach(lib, tables, keep), ...);
    return keep.list;
}

}  // namespace framework
