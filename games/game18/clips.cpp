// Game 18's scene clips: one pattern row per clip, registered with its layout.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game18/game18.hpp"
#include "games/game18/lights.hpp"

namespace game18 {

using namespace framework::patterns;
using framework::frames;
using framework::Stop;

namespace {

Reward rewardOf(const Gift& g) {
    return *g.clue ? framework::clue(g.clue) : framework::pickup(g.item, takenFlag(g.item));
}

}  // namespace

const std::vector<int>& pickupItems() {
    static const std::vector<int> ids = {3, 4, 6, 8, 10, 12, 13, 17, 18, 19, 27, 33};
    return ids;
}

const std::vector<int>& propItems() {
    static const std::vector<int> ids = {33, 13, 3, 4, 19};
    return ids;
}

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

const std::vector<Dial>& dials() {
    static const std::vector<Dial> table = {
        {1, "zoom14", {1, 2, 3, 4}, "Clue_saw1", 0, 2, "slide", 28, {.item = 14}, "dart case"},
        {2, "zoom16", {7, 4, 6, 9}, "Clue_saw2", 33, 3, "Drawopen", 12, {}, "cigar case"},
        {3, "zoom18", {2, 1, 4, 3}, "Clue_saw3", 19, 2, "slide", 13, {.item = 9}, ""},
        {4, "zoom19", {2, 2, 2, 2, 1, 1, 1, 1}, "Clue_saw4", 17, 2, "cupboard", 15, {.item = 20}, ""},
        {5, "zoom26", {2, 3, 1, 4}, "Clue_saw5", 24, 3, "Drawopen", 12, {}, "envelope case"},
    };
    return table;
}

const std::vector<std::string>& switchPositions() {
    static const std::vector<std::string> words = {"", "down", "up"};
    return words;
}

const std::vector<int>& rotationStart() {
    static const std::vector<int> frames = {3, 2, 5, 4, 6};
    return frames;
}

const std::vector<int>& rotationAnswer() {
    static const std::vector<int> frames = {2, 3, 4, 5, 6};
    return frames;
}

const std::vector<RotationStep>& rotationSteps() {
    static const std::vector<RotationStep> table = {{13, 18}, {13, 18}, {14, 19},
                                                    {16, 21}, {16, 21}, {17, 22}};
    return table;
}

DialPuzzleRow dialRow(const Dial& d) {
    const std::string k = std::to_string(d.number);
    DialPuzzleRow r;
    r.dials = static_cast<int>(d.answer.size());
    r.letter = "N";
    r.answer = d.answer;
    r.needs = d.clue;
    r.clickSound = "change";
    r.solvedFlag = "num" + k + "_Corrected";
    if (d.removes) r.removes = {d.removes};
    r.delayMs = 500;
    r.restoreTo = Target::last();
    r.f1Unlock = false;
    r.timeline = frames().lock(2, d.openFrame - 1).sound(d.soundFrame, d.sound);
    r.reward = rewardOf(d.gift);
    return r;
}

RotationPuzzleRow rotationRow() {
    RotationPuzzleRow r;
    r.form = RotationPuzzleRow::Form::StepTiles;
    for (int k = 1; k <= static_cast<int>(rotationStart().size()); ++k)
        r.tiles.push_back("N" + std::to_string(k));
    r.startFrames = rotationStart();
    r.wheels = {{"N1", {4, 3, 2, 1}}, {"N2", {5, 4, 3, 2}}, {"N4", {1, 2, 3, 4}}, {"N5", {2, 3, 4, 5}}};
    r.fixed = {3};
    r.clickSound = "change";
    r.target = rotationAnswer();
    r.needs = "murlo_saw1";
    r.solvedFlag = "murlo_solved1";
    r.delayMs = 200;
    r.opens = Goto::playFrom(2);
    r.restoreTo = Target::last();
    r.f1Unlock = false;
    r.timeline = frames().lock(2, kRotationFrames - 1).sound(2, "slide");
    r.reward = framework::pickup(21, takenFlag(21));
    return r;
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    definePlainSymbols(lib);

    // ---- pickups and props
    for (int item : pickupItems()) {
        PickupRow r;
        r.pickup = {"oc", item, takenFlag(item), {}};
        r.f1Unlock = false;
        keep(registerPickup(lib, clipLayout("g18.pickup" + std::to_string(item)), r));
    }
    for (int item : propItems()) {
        ItemPropRow r;
        r.part = "self";
        r.hideIf = takenFlag(item);
        keep(registerItemProp(lib, clipLayout("g18.prop" + std::to_string(item)), r));
    }

    // ---- single drop animations
    for (const Reveal& v : reveals()) {
        if (!v.rewards) {
            StateRow r;
            r.restoreIf = v.trigger;
            r.f1Unlock = false;
            r.timeline = frames().lock(2, v.lastFrame - 1).sounds(v.sounds);
            keep(registerState(lib, clipLayout(v.symbol), r));
            continue;
        }
        RevealRow r;
        r.restoreIf = v.trigger;
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.timeline = frames().lock(2, v.lastFrame - 1).sounds(v.sounds);
        r.reward = rewardOf(v.gift);
        keep(registerReveal(lib, clipLayout(v.symbol), r));
    }
    {
        FlagShowRow holder;  // `KAnim` of "zoom3": stands on its frame 1 and holds `K`
        keep(registerFlagShow(lib, clipLayout("g18.cupboardHolder"), holder));
    }

    // ---- staged targets: the glass, the dart board, the gun and the finale
    {
        // The bottle pours at once (frame 2 is "a"); a click on `mc` then plays on to the clue.
        StagedTargetRow glass;
        glass.stops = {Stop::byDrop(Target::frameNo(1), "i18_Hit").locking(false),
                       Stop::byClick(Target::label("a"), "puzzle_solvd7", "mc", Goto::playFrom("a1")),
                       Stop::rest(Target::frameNo(kGlassFrames))};
        glass.f1Unlock = false;
        glass.timeline = frames().neverUnlocks();
        glass.reward = framework::clue(kGlassClue);
        keep(registerStagedTarget(lib, clipLayout("g18.glass"), glass));

        StagedTargetRow darts;
        darts.stops = {Stop::byDrop(Target::frameNo(1), "i14_Hit"),
                       Stop::byDrop(Target::label("a"), "i12_Hit").from(Goto::playFrom("a1")),
                       Stop::byDrop(Target::label("b"), "i13_Hit").from(Goto::playFrom("b1")),
                       Stop::rest(Target::frameNo(kDartsFrames))};
        darts.f1Unlock = false;
        darts.timeline = frames().neverUnlocks().sounds({{16, "dart"}, {28, "dart"}, {42, "finaldart"}});
        darts.reward = framework::pickup(15, takenFlag(15));
        keep(registerStagedTarget(lib, clipLayout("g18.darts"), darts));

        StagedTargetRow gun;
        gun.stops = {Stop::byDrop(Target::frameNo(1), "i8_Hit"),
                     Stop::byDrop(Target::label("a"), "i9_Hit").from(Goto::playFrom("a1")),
                     Stop::byDrop(Target::label("b"), "i10_Hit").from(Goto::playFrom("b1")),
                     Stop::byDrop(Target::label("c"), "i11_Hit").from(Goto::playFrom("c1")),
                     Stop::rest(Target::frameNo(kGunFrames))};
        gun.f1Unlock = false;
        gun.timeline = frames().neverUnlocks();
        gun.reward = framework::pickup(28, takenFlag(28));
        keep(registerStagedTarget(lib, clipLayout("g18.gun"), gun));

        // The closing animation keeps input locked until end step B releases it.
        StagedTargetRow finale;
        finale.stops = {Stop::byClick(Target::frameNo(1), "puzzle_solvd14"),
                        Stop::byDrop(Target::label("a"), "i28_Hit").from(Goto::playFrom("a1")),
                        Stop::byDrop(Target::label("b"), "i34_Hit").from(Goto::playFrom("b1")).locking(false),
                        Stop::rest(Target::frameNo(kFinaleFrames))};
        finale.f1Unlock = false;
        finale.timeline = frames().lockFrom(115).neverUnlocks().sounds(
            {{29, "Gunshot"}, {51, "Gunshot"}, {66, "Gunshot"}, {81, "Gunshot"}});
        finale.reward.effects = {Effect::endGame(EndStep::B, 500)};
        keep(registerStagedTarget(lib, clipLayout("g18.finale"), finale));
    }

    // ---- collections: feathers, diamonds, cards
    for (const Board& b : boards()) {
        SlotBoardRow board;
        for (size_t k = 1; k <= b.slotFrames.size(); ++k) {
            const std::string n = std::to_string(k), flag = b.prefix + n;
            board.slots.push_back("i" + n);
            board.positionFlags.push_back(flag);
            SlotRow s;
            s.positionFlag = flag;
            s.restoreTo = Target::last();
            s.timeline = frames().neverUnlocks();
            keep(registerSlot(lib, clipLayout(std::string(b.symbol) + "Slot" + n), s));
        }
        board.groupFlag = b.group;
        board.completion = BoardCompletion::RuleCheckvariables;
        board.restoreTo = Target::last();
        board.timeline = frames().lock(2, b.openFrame - 1).sounds(b.sounds);
        board.reward = rewardOf(b.gift);
        keep(registerSlotBoard(lib, clipLayout(b.symbol), board));
    }

    // ---- click clips
    for (const Click& c : clicks()) {
        ClickClipRow r;
        r.clickable = "mc";
        r.openedFlag = "puzzle_solvd" + std::to_string(c.number);
        r.clickSound = "";
        r.opens = c.plays ? Goto::playFrom(2) : Goto::show(2);
        r.openDelayMs = 0;
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.handCursor = true;
        r.timeline =
            (c.locks ? frames().lock(2, c.lastFrame - 1) : frames().neverUnlocks()).sound(2, c.sound);
        r.reward = rewardOf(c.gift);
        keep(registerClickClip(lib, clipLayout(c.symbol), r));
    }

    // ---- dial locks
    for (const Dial& d : dials())
        keep(registerDialPuzzle(lib, clipLayout("g18.dial" + std::to_string(d.number)), dialRow(d)));

    // ---- lights and rotation puzzles
    keep(registerLightsPuzzle(lib, clipLayout("g18.lights")));
    for (size_t v = 0; v < rotationSteps().size(); ++v) {
        RotationStepRow s;
        s.callFrame = rotationSteps()[v].callFrame;
        s.stopFrame = rotationSteps()[v].restFrame;
        keep(registerRotationStep(lib, clipLayout("g18.step" + std::to_string(v + 1)), s));
    }
    keep(registerRotationPuzzle(lib, clipLayout("g18.rotation"), rotationRow()));
    return keep.list;
}

}  // namespace game18
