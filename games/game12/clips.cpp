// Game 12's scene clips: one pattern row per clip, registered with its layout.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game12/game12.hpp"

namespace game12 {

using namespace framework::patterns;
using framework::frames;
using framework::pickup;

namespace {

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
    std::vector<StagedStop> s;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& [at, flag] = steps[i];
        StagedStop st{i == 0 ? Target::frameNo(1) : Target::label(at),
                      copy ? StagedStop::By::Flag : StagedStop::By::Drop, flag};
        st.segment = i == 0 ? Goto::playFrom(2) : Goto::playFrom(std::string(at) + "1");
        st.segmentLock = !copy;
        s.push_back(st);
    }
    s.push_back(StagedStop{Target::frameNo(openFrame), StagedStop::By::None});
    return s;
}

}  // namespace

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

const std::vector<int>& swapAnswer() {
    static const std::vector<int> frames = {2, 3, 1};
    return frames;
}

DialPuzzleRow dialRow(const Dial& d) {
    const std::string k = std::to_string(d.number);
    DialPuzzleRow r;
    r.dials = static_cast<int>(d.answer.size());
    r.letter = "N";
    r.answer = d.answer;
    r.needs = "Clue_saw" + k;
    r.clickSound = "change";
    r.solvedFlag = "num" + k + "_Corrected";
    r.removes = d.removes;
    r.delayMs = 500;
    r.restoreTo = Target::last();
    r.f1Unlock = false;
    r.timeline = d.opening;
    r.reward = pickup(d.reward, d.taken);
    return r;
}

SwapPuzzleRow swapRow() {
    SwapPuzzleRow r;
    r.form = SwapPuzzleRow::Form::Tween;
    r.tiles = {"M1", "M2", "M3"};
    r.startFrames = {1, 2, 3};
    r.guard = "order_saw1";
    r.target = swapAnswer();
    r.clickSound = "change";
    r.solvedFlag = "order_solved1";
    r.removes = {8};
    r.delayMs = 10;
    r.restoreTo = Target::last();
    r.f1Unlock = false;
    r.timeline = frames().neverUnlocks().sound(2, "Drawopen");
    r.reward = pickup(9, "coin_taken1");
    return r;
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    definePlainSymbols(lib);

    // ---- pickups and props
    const Pickup pickups[] = {{1, "wheel_taken1"},     {2, "wheel_taken2"},      {8, "scroll_taken1"},
                              {12, "book_taken1"},     {13, "breefcase_taken1"}, {15, "food_taken1"},
                              {16, "food_taken2"},     {17, "food_taken3"},      {20, "medecine_taken1"},
                              {21, "medecine_taken2"}, {24, "dollar_taken1"},    {25, "dollar_taken2"},
                              {26, "dollar_taken3"},   {27, "dollar_taken4"},    {28, "rope_taken4"}};
    for (const Pickup& p : pickups) {
        PickupRow r;
        r.pickup = {"oc", p.item, p.taken, {}};
        r.f1Unlock = false;
        keep(registerPickup(lib, clipLayout("g12.pickup" + std::to_string(p.item)), r));
    }
    for (const Pickup& p : {Pickup{28, "rope_taken4"}, Pickup{8, "scroll_taken1"}, Pickup{12, "book_taken1"},
                            Pickup{13, "breefcase_taken1"}, Pickup{15, "food_taken1"},
                            Pickup{16, "food_taken2"}, Pickup{17, "food_taken3"}}) {
        ItemPropRow r;
        r.part = "self";
        r.hideIf = p.taken;
        keep(registerItemProp(lib, clipLayout("g12.prop" + std::to_string(p.item)), r));
    }
    // Display twins of the mended cart and the opened key door.
    for (const auto& [symbol, flag] :
         {std::pair{"g12.cartTwin", "i2_Hit"}, std::pair{"g12.doorTwin", "i14_Hit"}}) {
        StateRow r;
        r.restoreIf = flag;
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.timeline.lockOff = std::vector<int>{};
        keep(registerState(lib, clipLayout(symbol), r));
    }

    // ---- drop targets and their display copies
    using Steps = std::vector<std::pair<const char*, const char*>>;  // rest label, step flag
    const Steps cart = {{"", "i1_Hit"}, {"a", "i2_Hit"}},
                straw = {{"", "i15_Hit"}, {"a", "i16_Hit"}, {"b", "i17_Hit"}},
                treatment = {{"", "i21_Hit"}, {"a", "i20_Hit"}, {"b", "i19_Hit"}};
    struct Staged {
        const char* symbol;
        const Steps& steps;
        int openFrame;
        bool copy;
        Reward reward;
    };
    Reward toStrawCopy, toEnd;
    toStrawCopy.effects = {Effect::view("zoom25")};
    toEnd.effects = {Effect::view("zoom28")};
    const Staged staged[] = {
        {"g12.cart", cart, 36, false, {}},
        {"g12.cartCopy", cart, 36, true, {}},
        {"g12.straw", straw, 28, false, toStrawCopy},
        {"g12.strawCopy", straw, 28, true, pickup(18, "sanscroll_taken1")},
        {"g12.treat", treatment, 56, false, toEnd},
    };
    for (const Staged& t : staged) {
        StagedTargetRow r;
        r.stops = stages(t.steps, t.openFrame, t.copy);
        r.f1Unlock = false;
        r.timeline.lockOff = std::vector<int>{};
        r.reward = t.reward;
        keep(registerStagedTarget(lib, clipLayout(t.symbol), r));
    }
    {
        FlagShowRow holder;  // `MAnim`: stands on its frame 1 and holds `M`
        keep(registerFlagShow(lib, clipLayout("g12.treatHolder"), holder));
    }
    {
        RevealRow r;
        r.restoreIf = "i29_Hit";
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.timeline = frames().lock(2, 17);
        r.reward = pickup(6, "urod_taken4");
        keep(registerReveal(lib, clipLayout("g12.rope"), r));
    }
    {
        StateRow r;
        r.restoreIf = "i14_Hit";
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.timeline = frames().lock(2, 8);
        keep(registerState(lib, clipLayout("g12.keyDoor"), r));
    }

    // ---- slot boards: horse shoes, medals, coins
    struct Board {
        const char* symbol;
        const char* prefix;
        int slots;
        std::vector<int> slotFrames;
        const char* group;
        int openFrame;
        Timeline opening;
        int reward;
        const char* taken;
    };
    const Board boards[] = {
        {"g12.shoes",
         "dinkhit",
         4,
         {6, 6, 6, 6},
         "dinksolved1",
         9,
         frames().lock(2, 8).sound(2, "slide"),
         7,
         "firstaidbox_taken1"},
        {"g12.medals",
         "cinkhit",
         4,
         {8, 9, 9, 9},
         "cinksolved1",
         3,
         frames().neverUnlocks().sound(2, "Drawopen"),
         11,
         "coin_taken3"},
        {"g12.coins",
         "ginkhit",
         3,
         {9, 9, 9},
         "ginksolved1",
         10,
         frames().lock(2, 9).sound(2, "slide"),
         14,
         "key_taken1"},
    };
    for (const Board& b : boards) {
        SlotBoardRow board;
        for (int k = 1; k <= b.slots; ++k) {
            const std::string n = std::to_string(k), flag = b.prefix + n;
            board.slots.push_back("i" + n);
            board.positionFlags.push_back(flag);
            SlotRow s;
            s.positionFlag = flag;
            s.restoreTo = Target::last();
            s.timeline.lockOff = std::vector<int>{};
            keep(registerSlot(lib, clipLayout(std::string(b.symbol) + "Slot" + n), s));
        }
        board.groupFlag = b.group;
        board.completion = BoardCompletion::RuleCheckvariables;
        board.restoreTo = Target::last();
        board.timeline = b.opening;
        board.reward = pickup(b.reward, b.taken);
        keep(registerSlotBoard(lib, clipLayout(b.symbol), board));
    }

    // ---- click clips
    const Click clicks[] = {
        {1, true, frames().lock(2, 13).sound(2, "slide"), "Clue_saw4", false},
        {2, false, frames().neverUnlocks(), nullptr, false},
        {3, true, frames().lock(2, 9), "order_saw1", false},
        {4, true, frames().neverUnlocks(), "Clue_saw5", true},
        {5, false, frames().neverUnlocks(), nullptr, false},
        {6, true, frames().lock(2, 9), "Clue_saw6", false},
    };
    for (const Click& c : clicks) {
        const std::string k = std::to_string(c.number);
        ClickClipRow r;
        r.clickable = "mc";
        r.openedFlag = "puzzle_solvd" + k;
        r.clickSound = "";
        r.opens = c.plays ? Goto::playFrom(2) : Goto::show(2);
        r.openDelayMs = 0;
        r.restoreTo = c.restoresToA ? Target::label("a") : Target::last();
        r.f1Unlock = false;
        r.handCursor = true;
        r.timeline = c.opening;
        if (c.clue) r.reward = framework::clue(c.clue);
        keep(registerClickClip(lib, clipLayout("g12.click" + k), r));
    }

    // ---- dial puzzles and the swap puzzle
    for (const Dial& d : dials())
        keep(registerDialPuzzle(lib, clipLayout("g12.dial" + std::to_string(d.number)), dialRow(d)));
    keep(registerSwapPuzzle(lib, clipLayout("g12.swap"), swapRow()));

    {  // The end animation plays as soon as its view is shown.
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::Shown;
        r.timeline.lockOn = {1};
        r.timeline.lockOff = std::vector<int>{};
        r.end = EndStep::B;
        r.delayMs = 500;
        keep(registerExitDoor(lib, clipLayout("g12.end"), r));
    }
    return keep.list;
}

}  // namespace game12
