// Game 18's scene clips: one pattern row per clip, registered with its layout.
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game18/game18.hpp"
#include "games/game18/lights.hpp"

namespace game18 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::frames;
using framework::Stop;

namespace {

// Turns a table's gift into the reward a row expects. The flag name is a temporary string, so the
// pointer handed over is valid until this full expression ends and no longer.
Reward rewardOf(const Gift& g) { return framework::pickupOrClue(g.item, takenFlag(g.item).c_str(), g.clue); }

}  // namespace

// Ids that have a clip of their own, `g18.pickup` followed by the id. The list is built on the
// first call and shared by later ones, as are the other tables here that return a reference.
const std::vector<int>& pickupItems() {
    static const std::vector<int> ids = {3, 4, 6, 8, 10, 12, 13, 17, 18, 19, 27, 33};
    return ids;
}

// Each id here is also in `pickupItems()`: the prop shows the item elsewhere and goes when the
// pickup sets the taken flag.
const std::vector<int>& propItems() {
    static const std::vector<int> ids = {33, 13, 3, 4, 19};
    return ids;
}

// The true or false before the gift decides which builder uses the row: true goes to
// `revealRows()`, false to `stateRows()`. The latter does not read the gift, so a gift on a false
// row would have no effect.
const std::vector<Reveal>& reveals() {
    static const std::vector<Reveal> table = {
        {"g18.knifeDrawer", "i1_Hit", 54, {{15, "Drawopen"}}, false, {}},
        {"g18.handleTarget", "i7_Hit", 38, {{21, "slide"}}, false, {}},
        {"g18.cupboard", "i6_Hit", 43, {{24, "cupboard"}}, true, {.item = 7}},
        {"g18.deer", "i15_Hit", 45, {}, true, {.item = 2}},
        {"g18.cigar", "i16_Hit", 26, {}, true, {.clue = "Clue_saw2"}},
        {"g18.anchor", "i27_Hit", 34, {}, true, {.item = 34}},
    };
    return table;
}

// The number after the symbol makes the opened flag, so `g18.letterBox` uses `puzzle_solvd8`. The
// drawer and its copy share 5 on purpose of state: both read `puzzle_solvd5`, and the gift stands
// on the drawer's row. Numbers 7 and 14 are used by the glass and the finale in `stagedRows()`, so
// a new click must avoid them.
const std::vector<Click>& clicks() {
    static const std::vector<Click> table = {
        {"g18.letterBox", 8, 27, true, true, "", {.clue = "Clue_saw5"}},
        {"g18.hat", 2, 23, true, true, "", {.item = 5}},
        {"g18.featherBox", 1, 52, true, true, "", {.item = 1}},
        {"g18.diamondBox", 4, 12, true, true, "", {.item = 22}},
        {"g18.cardsBox", 6, 31, true, true, "", {.item = 25}},
        {"g18.clueBox", 3, 22, true, true, "", {.clue = "Clue_saw1"}},
        {"g18.drawer", 5, 19, true, true, "Drawopen", {.item = 23}},
        {"g18.drawerCopy", 5, 10, true, false, "", {}},
        {"g18.card1", 9, 2, false, false, "", {.item = 29}},
        {"g18.card2", 10, 2, false, false, "", {.item = 30}},
        {"g18.card3", 11, 2, false, false, "", {.item = 31}},
        {"g18.card4", 12, 2, false, false, "", {.item = 32}},
        {"g18.passage", 13, 2, false, false, "", {}, "main2"},
    };
    return table;
}

// The length of the frame list sets how many slots a collection has: four feathers, three
// diamonds, four cards. `slotRows()` and `boardRows()` both count by it, so one changed list
// alters the slot clips and the board together.
const std::vector<Board>& boards() {
    static const std::vector<Board> table = {
        {"g18.feathers",
         "pinkAnim",
         "zoom12",
         1,
         "dinkhit",
         {16, 16, 18, 18},
         "dinksolved1",
         12,
         {{2, "slide"}},
         {.item = 16}},
        {"g18.diamonds",
         "pinkAnim1",
         "zoom21",
         21,
         "pinkhit",
         {16, 17, 16},
         "pinksolved1",
         13,
         {{2, "cupboard"}},
         {.item = 24}},
        {"g18.cards",
         "pinkAnim2",
         "zoom24",
         29,
         "cinkhit",
         {15, 19, 15, 17},
         "cinksolved1",
         21,
         {{9, "slide"}},
         {.item = 11}},
    };
    return table;
}

// The number of dials follows from the answer's length, so row 4 has eight. The clue names must
// match those given out elsewhere: row 1 needs `Clue_saw1`, the gift of `g18.clueBox`, and row 2
// needs `Clue_saw2`, the gift of `g18.cigar`.
const std::vector<Dial>& dials() {
    static const std::vector<Dial> table = {
        {1, "zoom14", {1, 2, 3, 4}, "Clue_saw1", 0, 2, "slide", 28, {.item = 14}, "long case"},
        {2, "zoom16", {7, 4, 6, 9}, "Clue_saw2", 33, 3, "Drawopen", 12, {}, "cigar case"},
        {3, "zoom18", {2, 1, 4, 3}, "Clue_saw3", 19, 2, "slide", 13, {.item = 9}, ""},
        {4, "zoom19", {2, 2, 2, 2, 1, 1, 1, 1}, "Clue_saw4", 17, 2, "cupboard", 15, {.item = 20}, ""},
        {5, "zoom26", {2, 3, 1, 4}, "Clue_saw5", 24, 3, "Drawopen", 12, {}, "envelope case"},
    };
    return table;
}

// The first entry is a placeholder that lets positions count from 1: 1 reads `down` and 2 reads
// `up`.
const std::vector<std::string>& switchPositions() {
    static const std::vector<std::string> words = {"", "down", "up"};
    return words;
}

// Entry k is the starting frame of tile `Nk`, so `N1` starts on 3 and `N5` on 6. The length also
// sets how many tiles `rotationRow()` names.
const std::vector<int>& rotationStart() {
    static const std::vector<int> frames = {3, 2, 5, 4, 6};
    return frames;
}

// Must hold the same frames as `rotationStart()` in another order, since the wheels move tiles
// about: here both hold 2 to 6.
const std::vector<int>& rotationAnswer() {
    static const std::vector<int> frames = {2, 3, 4, 5, 6};
    return frames;
}

// The two frames of each row are five apart. Rows 1 and 2 are equal, as are rows 4 and 5, but each
// stays listed because its position gives the symbol number.
const std::vector<RotationStep>& rotationSteps() {
    static const std::vector<RotationStep> table = {{13, 18}, {13, 18}, {14, 19},
                                                    {16, 21}, {16, 21}, {17, 22}};
    return table;
}

// Derives a full puzzle row from the short table entry. For dial 1 this gives four dials, the flag
// `num1_Corrected` and a lock over frames 2 to 27, so that the open frame 28 takes input again for
// the reward.
DialPuzzleRow dialRow(const Dial& d) {
    const std::string k = std::to_string(d.number);
    return {.dials = static_cast<int>(d.answer.size()),
            .answer = d.answer,
            .needs = d.clue,
            .clickSound = "change",
            .solvedFlag = "num" + k + "_Corrected",
            .removes = d.removes ? std::vector<int>{d.removes} : std::vector<int>{},
            .delayMs = 500,
            .timeline = frames().lock(2, d.openFrame - 1).sound(d.soundFrame, d.sound),
            .reward = rewardOf(d.gift)};
}

// Wheels `N1` and `N4` list the same four tiles in opposite order, and so do `N2` and `N5`; tile 3
// is in all four lists but has no wheel of its own. A change to one list of a pair needs the
// reverse change in the other.
RotationPuzzleRow rotationRow() {
    RotationPuzzleRow r{
        .form = RotationPuzzleRow::Form::StepTiles,
        .startFrames = rotationStart(),
        .wheels = {{"N1", {4, 3, 2, 1}}, {"N2", {5, 4, 3, 2}}, {"N4", {1, 2, 3, 4}}, {"N5", {2, 3, 4, 5}}},
        .fixed = {3},
        .clickSound = "change",
        .target = rotationAnswer(),
        .needs = "murlo_saw1",
        .solvedFlag = "murlo_solved1",
        .delayMs = 200,
        .opens = Goto::playFrom(2),
        .timeline = frames().lock(2, kRotationFrames - 1).sound(2, "slide"),
        .reward = framework::pickup(21, takenFlag(21))};
    // Names are made from the length of the start list, so tiles and start frames cannot differ in
    // number: five frames give `N1` to `N5`.
    for (int k = 1; k <= static_cast<int>(rotationStart().size()); ++k)
        r.tiles.push_back("N" + std::to_string(k));
    return r;
}

namespace {

// The id makes both the symbol and the taken flag, so an id added to `pickupItems()` also needs a
// layout under `g18.pickup` and that id.
ClipRows<PickupRow> pickupRows() {
    ClipRows<PickupRow> out;
    for (int item : pickupItems())
        out.push_back({.layout = clipLayout("g18.pickup" + std::to_string(item)),
                       .row = {.pickup = {.part = "oc", .item = item, .taken = takenFlag(item)}}});
    return out;
}

// Hides on the same taken flag that `pickupRows()` passes on, so taking item 33 also removes
// `g18.prop33`.
ClipRows<ItemPropRow> propRows() {
    ClipRows<ItemPropRow> out;
    for (int item : propItems())
        out.push_back({.layout = clipLayout("g18.prop" + std::to_string(item)),
                       .row = {.part = "self", .hideIf = takenFlag(item)}});
    return out;
}

// Single drop animations: the reveals give their reward, the state clips nothing.
ClipRows<StateRow> stateRows() {
    // Takes the reveals that `revealRows()` skips. The lock stops one frame short of the end:
    // `g18.knifeDrawer` has last frame 54 and locks 2 to 53.
    ClipRows<StateRow> out;
    for (const Reveal& v : reveals())
        if (!v.rewards)
            out.push_back({.layout = clipLayout(v.symbol),
                           .row = {.restoreIf = v.trigger,
                                   .timeline = frames().lock(2, v.lastFrame - 1).sounds(v.sounds)}});
    return out;
}

// The counterpart of `stateRows()`: the two tests are opposites, so a reveal lands in exactly one
// of the lists. Input has to be back on the last frame for the reward to be clicked, so
// `g18.cigar` locks 2 to 25 and offers its clue on 26.
ClipRows<RevealRow> revealRows() {
    ClipRows<RevealRow> out;
    for (const Reveal& v : reveals())
        if (v.rewards)
            out.push_back({.layout = clipLayout(v.symbol),
                           .row = {.restoreIf = v.trigger,
                                   .timeline = frames().lock(2, v.lastFrame - 1).sounds(v.sounds),
                                   .reward = rewardOf(v.gift)}});
    return out;
}

// `KAnim` of "zoom3": stands on its frame 1 and holds `K`.
ClipRows<FlagShowRow> flagShowRows() { return {{.layout = clipLayout("g18.cupboardHolder"), .row = {}}}; }

// Staged targets: the glass, the dart board, the gun and the finale.
ClipRows<StagedTargetRow> stagedRows() {
    // Stops are listed in playing order, which fixes the order of the drops: the dart board waits
    // for `i14_Hit` on frame 1, `i12_Hit` at `a` and `i13_Hit` at `b`. After a labelled stop, play
    // goes on from the label with a 1 added, such as `a1`. The closing `rest` stop is the frame
    // count from the layout, so a clip that changes length needs its constant changed.
    return {
        // The bottle pours at once (frame 2 is "a"); a click on `mc` then plays on to the clue.
        {.layout = clipLayout("g18.glass"),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "i18_Hit").locking(false),
                           Stop::byClick(Target::label("a"), "puzzle_solvd7", "mc", Goto::playFrom("a1")),
                           Stop::rest(Target::frameNo(kGlassFrames))},
                 .timeline = frames().neverUnlocks(),
                 .reward = framework::clue(kGlassClue)}},
        {.layout = clipLayout("g18.darts"),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "i14_Hit"),
                           Stop::byDrop(Target::label("a"), "i12_Hit").from(Goto::playFrom("a1")),
                           Stop::byDrop(Target::label("b"), "i13_Hit").from(Goto::playFrom("b1")),
                           Stop::rest(Target::frameNo(kDartsFrames))},
                 .timeline = frames().neverUnlocks().sounds({{16, "dart"}, {28, "dart"}, {42, "finaldart"}}),
                 .reward = framework::pickup(15, takenFlag(15))}},
        {.layout = clipLayout("g18.gun"),
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "i8_Hit"),
                           Stop::byDrop(Target::label("a"), "i9_Hit").from(Goto::playFrom("a1")),
                           Stop::byDrop(Target::label("b"), "i10_Hit").from(Goto::playFrom("b1")),
                           Stop::byDrop(Target::label("c"), "i11_Hit").from(Goto::playFrom("c1")),
                           Stop::rest(Target::frameNo(kGunFrames))},
                 .timeline = frames().neverUnlocks(),
                 .reward = framework::pickup(28, takenFlag(28))}},
        // The closing animation keeps input locked until end step B releases it.
        {
            .layout = clipLayout("g18.finale"),
            .row = {.stops = {Stop::byClick(Target::frameNo(1), "puzzle_solvd14"),
                              Stop::byDrop(Target::label("a"), "i28_Hit").from(Goto::playFrom("a1")),
                              Stop::byDrop(Target::label("b"), "i34_Hit")
                                  .from(Goto::playFrom("b1"))
                                  .locking(false),
                              Stop::rest(Target::frameNo(kFinaleFrames))},
                    .timeline = frames().lockFrom(115).neverUnlocks().sounds(
                        {{29, "Gunshot"}, {51, "Gunshot"}, {66, "Gunshot"}, {81, "Gunshot"}}),
                    .reward = {.effects = {Effect::endGame(EndStep::ClearThenWait, 500)}}}},
    };
}

// Collections: feathers, diamonds, cards.
ClipRows<SlotRow> slotRows() {
    // One clip for each slot of each board, eleven in all. Slots count from 1, so the first
    // feather slot is `g18.feathersSlot1` with the flag `dinkhit1`.
    ClipRows<SlotRow> out;
    for (const Board& b : boards())
        for (size_t k = 1; k <= b.slotFrames.size(); ++k)
            out.push_back(
                {.layout = clipLayout(std::string(b.symbol) + "Slot" + std::to_string(k)),
                 .row = {.positionFlag = b.prefix + std::to_string(k), .timeline = frames().neverUnlocks()}});
    return out;
}

// Builds the boards around the slots of `slotRows()`. Both spell the position flags as prefix and
// number, which is how a board knows that its slots are filled.
ClipRows<SlotBoardRow> boardRows() {
    ClipRows<SlotBoardRow> out;
    for (const Board& b : boards()) {
        // The open frame itself is left out of the lock: the feathers open on 12, so 2 to 11 are
        // locked and the gift can be taken on 12.
        SlotBoardRow board{.groupFlag = b.group,
                           .timeline = frames().lock(2, b.openFrame - 1).sounds(b.sounds),
                           .reward = rewardOf(b.gift)};
        // Both lists grow by one in each pass and are matched by position: the third feather slot
        // is `i3` with `dinkhit3`.
        for (size_t k = 1; k <= b.slotFrames.size(); ++k) {
            board.slots.push_back("i" + std::to_string(k));
            board.positionFlags.push_back(b.prefix + std::to_string(k));
        }
        out.push_back({.layout = clipLayout(b.symbol), .row = board});
    }
    return out;
}

// A click either plays the clip from frame 2 or just shows frame 2, as the row says. Only rows
// that ask for it lock input, up to one frame before the last: 2 to 26 for `g18.letterBox`. The
// cards end on frame 2, where such a range would run from 2 to 1.
ClipRows<ClickClipRow> clickRows() {
    ClipRows<ClickClipRow> out;
    for (const Click& c : clicks())
        out.push_back(
            {.layout = clipLayout(c.symbol),
             .row = {.openedFlag = "puzzle_solvd" + std::to_string(c.number),
                     .opens = c.plays ? Goto::playFrom(2) : Goto::show(2),
                     .timeline = (c.locks ? frames().lock(2, c.lastFrame - 1) : frames().neverUnlocks())
                                     .sound(2, c.sound),
                     .reward = rewardOf(c.gift)}});
    return out;
}

// The symbol uses the row's own number and not its place in the table, so the rows can be
// reordered without changing a clip's name or its solved flag.
ClipRows<DialPuzzleRow> dialRows() {
    ClipRows<DialPuzzleRow> out;
    for (const Dial& d : dials())
        out.push_back({.layout = clipLayout("g18.dial" + std::to_string(d.number)), .row = dialRow(d)});
    return out;
}

// Here the place in the table does name the clip: index 5 becomes `g18.step6`. Reordering
// `rotationSteps()` would give the clips each other's frames.
ClipRows<RotationStepRow> rotationStepRows() {
    ClipRows<RotationStepRow> out;
    for (size_t v = 0; v < rotationSteps().size(); ++v)
        out.push_back(
            {.layout = clipLayout("g18.step" + std::to_string(v + 1)),
             .row = {.callFrame = rotationSteps()[v].callFrame, .stopFrame = rotationSteps()[v].restFrame}});
    return out;
}

// A single row, wrapped in a list so that it can be registered with the others.
ClipRows<RotationPuzzleRow> rotationRows() {
    return {{.layout = clipLayout("g18.rotation"), .row = rotationRow()}};
}

}  // namespace

// Defines the plain symbols, then registers the clip rows and last the lights puzzle. A rejected
// row does not end the work: its error joins the list, so the caller gets the errors together and
// an empty list when there were none.
std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    definePlainSymbols(lib);
    std::vector<std::string> errors = framework::registerRows(
        lib, pickupRows(), propRows(), stateRows(), revealRows(), flagShowRows(), stagedRows(), slotRows(),
        boardRows(), clickRows(), dialRows(), rotationStepRows(), rotationRows());
    // The lights puzzle has its own registration, which returns one check instead of a list, so
    // its error is added by hand.
    if (const RowCheck lights = registerLightsPuzzle(lib, clipLayout("g18.lights")); !lights)
        errors.push_back(lights.error);
    return errors;
}

}  // namespace game18
