// Game 12's scene clips: one pattern row per clip, registered with its layout.
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game12/game12.hpp"

namespace game12 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::frames;
using framework::pickup;

namespace {

// Shared by the pickup and prop tables. The item id also completes the symbol name, so id 12
// stands for "g12.pickup12" or "g12.prop12", and layout.cpp must build the same ids.
struct Pickup {
    int item;
    const char* taken;
};

// A click clip: one click on `mc` stores its flag and opens it.
struct Click {
    int number;        // K of `puzzle_solvdK`
    bool plays;        // false: shows frame 2 at once
    Timeline opening;  // its lock and sound frames
    const char* clue;  // clue flag of the open frame (null: none)
    bool restoresToA;  // the restore rests on label "a", not the last frame
};

// Stops of a staged target whose steps are passed by drops (targets) or read from the flags
// (the display copies, which nothing plays).
std::vector<StagedStop> stages(const std::vector<std::pair<const char*, const char*>>& steps, int openFrame,
                               bool copy) {
    // Each step becomes one stop with the segment that leads on from it. Straw with open frame 28
    // gives stops at frame 1, "a", "b" and frame 28, with segments that start at frame 2, "a1" and
    // "b1".
    std::vector<StagedStop> s;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& [at, flag] = steps[i];
        // The first step rests on frame 1, so the label given with it is ignored.
        StagedStop st{i == 0 ? Target::frameNo(1) : Target::label(at),
                      copy ? StagedStop::By::Flag : StagedStop::By::Drop, flag};
        // Later segments start at the rest label with "1" added, so the layout must define both,
        // such as "a" and "a1".
        st.segment = i == 0 ? Goto::playFrom(2) : Goto::playFrom(std::string(at) + "1");
        st.segmentLock = !copy;
        s.push_back(st);
    }
    // The closing stop has neither flag nor segment: it is where the last step's segment ends.
    s.push_back(StagedStop{Target::frameNo(openFrame), StagedStop::By::None});
    return s;
}

}  // namespace

// Row order matters, because presentation.cpp pairs clues with dials by index. Where a row has a
// lock range, its second number is one below openFrame: lock(2, 7) goes with frame 8.
const std::vector<Dial>& dials() {
    static const std::vector<Dial> table = {
        {1, "zoom4", {1, 4, 2, 3}, {}, frames().neverUnlocks().sound(2, "Drawopen"), 3, 0, ""},
        {2, "zoom7", {1, 4, 3, 2}, {}, frames().lock(2, 7).sound(2, "slide"), 8, 3, "urod_taken1"},
        {3, "zoom12", {1, 4, 2, 3}, {}, frames().neverUnlocks().sound(2, "Drawopen"), 3, 4, "urod_taken2"},
        {4, "zoom14", {1, 2, 3, 4}, {}, frames().lock(2, 5).sound(2, "slide"), 6, 5, "urod_taken3"},
        {5, "zoom23", {2, 1, 3}, {12}, frames().lock(2, 8).sound(2, "slide"), 9, 10, "coin_taken2"},
        {6,
         "zoom26",
         {1, 2, 3, 4},
         {18},
         frames().neverUnlocks().sound(2, "cupboard"),
         3,
         19,
         "scissor_taken1"},
    };
    return table;
}

// No tile's answer equals its start frame in swapRow(), so the puzzle does not begin solved.
const std::vector<int>& swapAnswer() {
    static const std::vector<int> frames = {2, 3, 1};
    return frames;
}

// Both the registered clip and the clue in presentation.cpp are built from this row, so a changed
// answer reaches both.
DialPuzzleRow dialRow(const Dial& d) {
    const std::string k = std::to_string(d.number);
    DialPuzzleRow r;
    // The count follows the answer: dial 5 has three dials, the others four.
    r.dials = static_cast<int>(d.answer.size());
    r.answer = d.answer;
    // For dial 4 this is "Clue_saw4", the clue flag of click clip 1, and the solved flag below is
    // "num4_Corrected".
    r.needs = "Clue_saw" + k;
    r.clickSound = "change";
    r.solvedFlag = "num" + k + "_Corrected";
    r.removes = d.removes;
    r.delayMs = 500;
    r.timeline = d.opening;
    r.reward = pickup(d.reward, d.taken);
    return r;
}

SwapPuzzleRow swapRow() {
    SwapPuzzleRow r;
    r.form = SwapPuzzleRow::Form::Tween;
    r.tiles = {"M1", "M2", "M3"};
    r.startFrames = {1, 2, 3};
    // The clue flag of click clip 3, which ties this puzzle to the unrolled scroll.
    r.guard = "order_saw1";
    r.target = swapAnswer();
    r.clickSound = "change";
    r.solvedFlag = "order_solved1";
    r.removes = {8};
    r.delayMs = 10;
    r.timeline = frames().neverUnlocks().sound(2, "Drawopen");
    r.reward = pickup(9, "coin_taken1");
    return r;
}

namespace {

// Ids 24 to 27 must stay consecutive, since viewLayout() computes the four medal pickups as 24 +
// k.
const Pickup kPickups[] = {{1, "wheel_taken1"},     {2, "wheel_taken2"},      {8, "scroll_taken1"},
                           {12, "book_taken1"},     {13, "breefcase_taken1"}, {15, "food_taken1"},
                           {16, "food_taken2"},     {17, "food_taken3"},      {20, "medecine_taken1"},
                           {21, "medecine_taken2"}, {24, "dollar_taken1"},    {25, "dollar_taken2"},
                           {26, "dollar_taken3"},   {27, "dollar_taken4"},    {28, "rope_taken4"}};
// Each prop repeats the flag of the pickup with the same id, so taking the item also hides its
// picture elsewhere. Change both tables together.
const Pickup kProps[] = {{28, "rope_taken4"},      {8, "scroll_taken1"}, {12, "book_taken1"},
                         {13, "breefcase_taken1"}, {15, "food_taken1"},  {16, "food_taken2"},
                         {17, "food_taken3"}};

ClipRows<PickupRow> pickups() {
    ClipRows<PickupRow> out;
    for (const Pickup& p : kPickups)
        out.push_back({.layout = clipLayout("g12.pickup" + std::to_string(p.item)),
                       .row = {.pickup = {.part = "oc", .item = p.item, .taken = p.taken}}});
    return out;
}

ClipRows<ItemPropRow> itemProps() {
    ClipRows<ItemPropRow> out;
    for (const Pickup& p : kProps)
        out.push_back({.layout = clipLayout("g12.prop" + std::to_string(p.item)),
                       .row = {.part = "self", .hideIf = p.taken}});
    return out;
}

// Display twins of the mended cart and the opened key door, and the key door.
ClipRows<StateRow> states() {
    // The door twin and the key door share i14_Hit, so main3 and zoom20 agree. The cart twin waits
    // for i2_Hit, the cart's second and last step.
    return {
        {.layout = clipLayout("g12.cartTwin"),
         .row = {.restoreIf = "i2_Hit", .timeline = frames().neverUnlocks()}},
        {.layout = clipLayout("g12.doorTwin"),
         .row = {.restoreIf = "i14_Hit", .timeline = frames().neverUnlocks()}},
        {.layout = clipLayout("g12.keyDoor"),
         .row = {.restoreIf = "i14_Hit", .timeline = frames().lock(2, 8)}},
    };
}

// Drop targets and their display copies.
ClipRows<StagedTargetRow> stagedTargets() {
    using Steps = std::vector<std::pair<const char*, const char*>>;  // rest label, step flag
    // List order, not flag number, sets the order of play: the treatment runs i21_Hit, i20_Hit,
    // i19_Hit. A target and its copy share one list, so the copy can follow the target's progress.
    const Steps cart = {{"", "i1_Hit"}, {"a", "i2_Hit"}},
                straw = {{"", "i15_Hit"}, {"a", "i16_Hit"}, {"b", "i17_Hit"}},
                treatment = {{"", "i21_Hit"}, {"a", "i20_Hit"}, {"b", "i19_Hit"}};
    struct Staged {
        const char* symbol;
        // Refers to one of the lists above, which must outlive the staged table.
        const Steps& steps;
        int openFrame;
        bool copy;
        Reward reward;
    };
    // Finishing the straw target opens zoom25, where viewLayout() puts strawCopy; with all three
    // flags set, the copy offers item 18. The treatment likewise leads to zoom28, where the end
    // clip starts.
    const Staged staged[] = {
        {"g12.cart", cart, 36, false, {}},
        {"g12.cartCopy", cart, 36, true, {}},
        {"g12.straw", straw, 28, false, {.effects = {Effect::view("zoom25")}}},
        {"g12.strawCopy", straw, 28, true, pickup(18, "sanscroll_taken1")},
        {"g12.treat", treatment, 56, false, {.effects = {Effect::view("zoom28")}}},
    };
    ClipRows<StagedTargetRow> out;
    for (const Staged& t : staged)
        out.push_back({.layout = clipLayout(t.symbol),
                       .row = {.stops = stages(t.steps, t.openFrame, t.copy),
                               .timeline = frames().neverUnlocks(),
                               .reward = t.reward}});
    return out;
}

// `MAnim`: stands on its frame 1 and holds `M`.
ClipRows<FlagShowRow> flagShows() { return {{.layout = clipLayout("g12.treatHolder"), .row = {}}}; }

// The layout has 18 frames: the lock range ends at 17 and item 6 waits on frame 18.
ClipRows<RevealRow> reveals() {
    return {
        {.layout = clipLayout("g12.rope"),
         .row = {
             .restoreIf = "i29_Hit", .timeline = frames().lock(2, 17), .reward = pickup(6, "urod_taken4")}}};
}

// Slot boards: horse shoes, medals, coins.
struct Board {
    const char* symbol;
    const char* prefix;
    int slots;
    const char* group;
    Timeline opening;
    int reward;
    const char* taken;
};

// Read by both slots() and boards(), so a slot and its board build the same position flag. Slot
// counts must match the board() calls in layout.cpp.
const std::vector<Board>& boardDefs() {
    static const std::vector<Board> table = {
        {"g12.shoes", "dinkhit", 4, "dinksolved1", frames().lock(2, 8).sound(2, "slide"), 7,
         "firstaidbox_taken1"},
        {"g12.medals", "cinkhit", 4, "cinksolved1", frames().neverUnlocks().sound(2, "Drawopen"), 11,
         "coin_taken3"},
        {"g12.coins", "ginkhit", 3, "ginksolved1", frames().lock(2, 9).sound(2, "slide"), 14, "key_taken1"},
    };
    return table;
}

ClipRows<SlotRow> slots() {
    ClipRows<SlotRow> out;
    for (const Board& b : boardDefs())
        for (int k = 1; k <= b.slots; ++k)
            out.push_back(
                {.layout = clipLayout(std::string(b.symbol) + "Slot" + std::to_string(k)),
                 .row = {.positionFlag = b.prefix + std::to_string(k), .timeline = frames().neverUnlocks()}});
    return out;
}

ClipRows<SlotBoardRow> boards() {
    ClipRows<SlotBoardRow> out;
    for (const Board& b : boardDefs()) {
        SlotBoardRow board{.groupFlag = b.group, .timeline = b.opening, .reward = pickup(b.reward, b.taken)};
        // The two lists grow together, so index 0 pairs child "i1" with the first flag. The child
        // names must be those board() places in the layout.
        for (int k = 1; k <= b.slots; ++k) {
            board.slots.push_back("i" + std::to_string(k));
            board.positionFlags.push_back(b.prefix + std::to_string(k));
        }
        out.push_back({.layout = clipLayout(b.symbol), .row = board});
    }
    return out;
}

// Clips 1, 4 and 6 carry the clue flags of dials 4, 5 and 6, so a clip's number need not be its
// dial's. Clip 3 serves the swap puzzle, and clips 2 and 5 have no clue.
ClipRows<ClickClipRow> clicks() {
    const Click defs[] = {
        {1, true, frames().lock(2, 13).sound(2, "slide"), "Clue_saw4", false},
        {2, false, frames().neverUnlocks(), nullptr, false},
        {3, true, frames().lock(2, 9), "order_saw1", false},
        {4, true, frames().neverUnlocks(), "Clue_saw5", true},
        {5, false, frames().neverUnlocks(), nullptr, false},
        {6, true, frames().lock(2, 9), "Clue_saw6", false},
    };
    ClipRows<ClickClipRow> out;
    for (const Click& c : defs) {
        const std::string k = std::to_string(c.number);
        out.push_back({.layout = clipLayout("g12.click" + k),
                       .row = {.openedFlag = "puzzle_solvd" + k,
                               .opens = c.plays ? Goto::playFrom(2) : Goto::show(2),
                               .restoreTo = c.restoresToA ? Target::label("a") : Target::last(),
                               .timeline = c.opening,
                               .reward = c.clue ? framework::clue(c.clue) : Reward{}}});
    }
    return out;
}

ClipRows<DialPuzzleRow> dialLocks() {
    ClipRows<DialPuzzleRow> out;
    for (const Dial& d : dials())
        out.push_back({.layout = clipLayout("g12.dial" + std::to_string(d.number)), .row = dialRow(d)});
    return out;
}

ClipRows<SwapPuzzleRow> swapPuzzles() { return {{.layout = clipLayout("g12.swap"), .row = swapRow()}}; }

// The end animation plays as soon as its view is shown.
ClipRows<ExitDoorRow> exits() {
    // Locks from frame 1 rather than 2, because this clip does not wait on its first frame: the
    // layout clears stopAtStart.
    return {{.layout = clipLayout("g12.end"),
             .row = {.start = ExitDoorRow::Start::Shown,
                     .timeline = frames().lockFrom(1).neverUnlocks(),
                     .delayMs = 500}}};
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    // Plain symbols are defined ahead of the rows, whose layouts place them by name. A new table
    // of rows must be added to the call below, or its clips are not registered.
    definePlainSymbols(lib);
    return framework::registerRows(lib, pickups(), itemProps(), states(), stagedTargets(), flagShows(),
                                   reveals(), slots(), boards(), clicks(), dialLocks(), swapPuzzles(),
                                   exits());
}

}  // namespace game12
