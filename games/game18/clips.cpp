// Game 18's scene clips: one pattern row per clip, registered with its layout.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "games/game18/game18.hpp"
#include "games/game18/lights.hpp"

namespace game18 {

using namespace framework::patterns;

namespace {

// Lock on at frame 2, off at `off`; no lock at all when off is 0.
Timeline locked(int off, std::map<int, std::string> sounds = {}) {
    Timeline t;
    if (off > 0) {
        t.lockOn = {2};
        t.lockOff = std::vector<int>{off};
    } else {
        t.lockOff = std::vector<int>{};
    }
    t.sounds = std::move(sounds);
    return t;
}

Reward pickupOn(int item, const char* taken) {
    Reward r;
    if (item) r.pickups.push_back({"oc", item, taken, {}});
    return r;
}

Reward clue(const char* flag) {
    Reward r;
    r.effects.push_back(Effect::flag(flag));
    return r;
}

struct Pickup {
    int item;
    const char* taken;
};

// A click clip: one click on `mc` stores its flag and opens it.
struct Click {
    const char* symbol;
    int number;         // K of `puzzle_solvdK`
    bool plays;         // false: shows frame 2 at once
    int lockOff;        // 0: no lock
    const char* sound;  // at frame 2 (null: none)
    Reward reward;
};

// A stop of a staged target: where it rests, what passes it and the segment that follows.
struct Stop {
    const char* at;  // rest label; empty: frame 1
    StagedStop::By by;
    const char* flag;
    bool segmentLock;
};

StagedTargetRow staged(const std::vector<Stop>& stops, int lastFrame, Reward reward) {
    StagedTargetRow r;
    for (const Stop& s : stops) {
        StagedStop st{*s.at ? Target::label(s.at) : Target::frameNo(1), s.by, s.flag};
        st.segment = *s.at ? Goto::playFrom(std::string(s.at) + "1") : Goto::playFrom(2);
        st.segmentLock = s.segmentLock;
        if (s.by == StagedStop::By::Click) st.part = "mc";
        r.stops.push_back(st);
    }
    r.stops.push_back(StagedStop{Target::frameNo(lastFrame), StagedStop::By::None});
    r.f1Unlock = false;
    r.timeline.lockOff = std::vector<int>{};
    r.reward = std::move(reward);
    return r;
}

}  // namespace

const std::vector<Dial>& dials() {
    static const std::vector<Dial> table = {
        {1, "zoom14", {1, 2, 3, 4}, "Clue_saw1", 0, 2, "slide", 28, 14, "arrow_taken3"},
        {2, "zoom16", {7, 4, 6, 9}, "Clue_saw2", 33, 3, "Drawopen", 12, 0, nullptr},
        {3, "zoom18", {2, 1, 4, 3}, "Clue_saw3", 19, 2, "slide", 13, 9, "bullet_taken2"},
        {4, "zoom19", {2, 2, 2, 2, 1, 1, 1, 1}, "Clue_saw4", 17, 2, "cupboard", 15, 20, "gun_taken1"},
        {5, "zoom26", {2, 3, 1, 4}, "Clue_saw5", 24, 3, "Drawopen", 12, 0, nullptr},
    };
    return table;
}

const std::vector<int>& rotationStart() {
    static const std::vector<int> frames = {3, 2, 5, 4, 6};
    return frames;
}

const std::vector<int>& rotationAnswer() {
    static const std::vector<int> frames = {2, 3, 4, 5, 6};
    return frames;
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    definePlainSymbols(lib);

    // ---- pickups and props
    const Pickup pickups[] = {{3, "feather_taken3"}, {4, "feather_taken4"}, {6, "key_taken1"},
                              {8, "bullet_taken1"},  {10, "bullet_taken3"}, {12, "arrow_taken1"},
                              {13, "arrow_taken2"},  {17, "scroll_taken1"}, {18, "bottle_taken1"},
                              {19, "glas_taken1"},   {27, "rop_taken2"},    {33, "cigarette_taken1"}};
    for (const Pickup& p : pickups) {
        PickupRow r;
        r.pickup = {"oc", p.item, p.taken, {}};
        r.f1Unlock = false;
        keep(registerPickup(lib, clipLayout("g18.pickup" + std::to_string(p.item)), r));
    }
    for (const Pickup& p :
         {Pickup{33, "cigarette_taken1"}, Pickup{13, "arrow_taken2"}, Pickup{3, "feather_taken3"},
          Pickup{4, "feather_taken4"}, Pickup{19, "glas_taken1"}}) {
        ItemPropRow r;
        r.part = "self";
        r.hideIf = p.taken;
        keep(registerItemProp(lib, clipLayout("g18.prop" + std::to_string(p.item)), r));
    }

    // ---- single drop animations
    {
        StateRow knife;  // `KAnim` of "zoom2"
        knife.restoreIf = "i1_Hit";
        knife.f1Unlock = false;
        knife.timeline = locked(53, {{15, "Drawopen"}});
        keep(registerState(lib, clipLayout("g18.knifeDrawer"), knife));
        StateRow handle;  // `HAnim` of "zoom4"
        handle.restoreIf = "i7_Hit";
        handle.f1Unlock = false;
        handle.timeline = locked(37, {{21, "slide"}});
        keep(registerState(lib, clipLayout("g18.handleTarget"), handle));
        FlagShowRow holder;  // `KAnim` of "zoom3": stands on its frame 1 and holds `K`
        keep(registerFlagShow(lib, clipLayout("g18.cupboardHolder"), holder));
    }
    struct Reveal {
        const char* symbol;
        const char* trigger;
        int lockOff;
        std::map<int, std::string> sounds;
        Reward reward;
    };
    const Reveal reveals[] = {
        {"g18.cupboard", "i6_Hit", 42, {{24, "cupboard"}}, pickupOn(7, "hammer_taken1")},
        {"g18.deer", "i15_Hit", 44, {}, pickupOn(2, "feather_taken2")},
        {"g18.cigar", "i16_Hit", 25, {}, clue("Clue_saw2")},
        {"g18.anchor", "i27_Hit", 33, {}, pickupOn(34, "anchorrope_taken1")},
    };
    for (const Reveal& v : reveals) {
        RevealRow r;
        r.restoreIf = v.trigger;
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.timeline = locked(v.lockOff, v.sounds);
        r.reward = v.reward;
        keep(registerReveal(lib, clipLayout(v.symbol), r));
    }

    // ---- staged targets: the glass, the dart board, the gun and the finale
    using By = StagedStop::By;
    {
        // The bottle pours at once (frame 2 is "a"); a click on `mc` then plays on to the clue.
        StagedTargetRow glass =
            staged({{"", By::Drop, "i18_Hit", false}, {"a", By::Click, "puzzle_solvd7", true}}, 91,
                   clue("Clue_saw3"));
        keep(registerStagedTarget(lib, clipLayout("g18.glass"), glass));

        StagedTargetRow darts = staged({{"", By::Drop, "i14_Hit", true},
                                        {"a", By::Drop, "i12_Hit", true},
                                        {"b", By::Drop, "i13_Hit", true}},
                                       52, pickupOn(15, "rope_taken1"));
        darts.timeline.sounds = {{16, "dart"}, {28, "dart"}, {42, "finaldart"}};
        keep(registerStagedTarget(lib, clipLayout("g18.darts"), darts));

        StagedTargetRow gun = staged({{"", By::Drop, "i8_Hit", true},
                                      {"a", By::Drop, "i9_Hit", true},
                                      {"b", By::Drop, "i10_Hit", true},
                                      {"c", By::Drop, "i11_Hit", true}},
                                     45, pickupOn(28, "gung_taken2"));
        keep(registerStagedTarget(lib, clipLayout("g18.gun"), gun));

        // The closing animation keeps input locked until end step B releases it.
        Reward end;
        end.effects = {Effect::endGame(EndStep::B, 500)};
        StagedTargetRow finale = staged({{"", By::Click, "puzzle_solvd14", true},
                                         {"a", By::Drop, "i28_Hit", true},
                                         {"b", By::Drop, "i34_Hit", false}},
                                        255, end);
        finale.timeline.lockOn = {115};
        finale.timeline.sounds = {{29, "Gunshot"}, {51, "Gunshot"}, {66, "Gunshot"}, {81, "Gunshot"}};
        keep(registerStagedTarget(lib, clipLayout("g18.finale"), finale));
    }

    // ---- collections: feathers, diamonds, cards
    struct Board {
        const char* symbol;
        const char* prefix;
        std::vector<int> slotFrames;
        const char* group;
        int openFrame;
        std::map<int, std::string> sounds;
        int reward;
        const char* taken;
    };
    const Board boards[] = {
        {"g18.feathers",
         "dinkhit",
         {16, 16, 18, 18},
         "dinksolved1",
         12,
         {{2, "slide"}},
         16,
         "magnifier_taken1"},
        {"g18.diamonds", "pinkhit", {16, 17, 16}, "pinksolved1", 13, {{2, "cupboard"}}, 24, "letter_taken1"},
        {"g18.cards", "cinkhit", {15, 19, 15, 17}, "cinksolved1", 21, {{9, "slide"}}, 11, "bullet_taken4"},
    };
    for (const Board& b : boards) {
        SlotBoardRow board;
        for (size_t k = 1; k <= b.slotFrames.size(); ++k) {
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
        board.timeline = locked(b.openFrame - 1, b.sounds);
        board.reward = pickupOn(b.reward, b.taken);
        keep(registerSlotBoard(lib, clipLayout(b.symbol), board));
    }

    // ---- click clips
    const Click clicks[] = {
        {"g18.letterBox", 8, true, 26, nullptr, clue("Clue_saw5")},
        {"g18.hat", 2, true, 22, nullptr, pickupOn(5, "knife_taken1")},
        {"g18.featherBox", 1, true, 51, nullptr, pickupOn(1, "feather_taken1")},
        {"g18.diamondBox", 4, true, 11, nullptr, pickupOn(22, "dia_taken2")},
        {"g18.cardsBox", 6, true, 30, nullptr, pickupOn(25, "cards_taken1")},
        {"g18.clueBox", 3, true, 21, nullptr, clue("Clue_saw1")},
        {"g18.drawer", 5, true, 18, "Drawopen", pickupOn(23, "dia_taken3")},
        {"g18.drawerCopy", 5, true, 0, nullptr, {}},
        {"g18.card1", 9, false, 0, nullptr, pickupOn(29, "rummy_taken1")},
        {"g18.card2", 10, false, 0, nullptr, pickupOn(30, "rummy_taken2")},
        {"g18.card3", 11, false, 0, nullptr, pickupOn(31, "rummy_taken3")},
        {"g18.card4", 12, false, 0, nullptr, pickupOn(32, "rummy_taken4")},
        {"g18.passage", 13, false, 0, nullptr, {}},  // its hotspot `main2` stands on frame 2
    };
    for (const Click& c : clicks) {
        ClickClipRow r;
        r.clickable = "mc";
        r.openedFlag = "puzzle_solvd" + std::to_string(c.number);
        r.clickSound = "";
        r.opens = c.plays ? Goto::playFrom(2) : Goto::show(2);
        r.openDelayMs = 0;
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.handCursor = true;
        r.timeline = locked(c.lockOff);
        if (c.sound) r.timeline.sounds = {{2, c.sound}};
        r.reward = c.reward;
        keep(registerClickClip(lib, clipLayout(c.symbol), r));
    }

    // ---- dial locks
    for (const Dial& d : dials()) {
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
        r.timeline = locked(d.openFrame - 1, {{d.soundFrame, d.sound}});
        r.reward = pickupOn(d.reward, d.taken);
        keep(registerDialPuzzle(lib, clipLayout("g18.dial" + k), r));
    }

    // ---- lights and rotation puzzles
    keep(registerLightsPuzzle(lib, clipLayout("g18.lights")));
    {
        // Step animations: the frame that turns the tiles and the rest frame.
        const std::pair<int, int> steps[] = {{13, 18}, {13, 18}, {14, 19}, {16, 21}, {16, 21}, {17, 22}};
        for (size_t v = 0; v < std::size(steps); ++v) {
            RotationStepRow s;
            s.callFrame = steps[v].first;
            s.stopFrame = steps[v].second;
            keep(registerRotationStep(lib, clipLayout("g18.step" + std::to_string(v + 1)), s));
        }
        RotationPuzzleRow r;
        r.form = RotationPuzzleRow::Form::StepTiles;
        for (int k = 1; k <= 5; ++k) r.tiles.push_back("N" + std::to_string(k));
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
        r.timeline = locked(9, {{2, "slide"}});
        r.reward = pickupOn(21, "dia_taken1");
        keep(registerRotationPuzzle(lib, clipLayout("g18.rotation"), r));
    }
    return keep.list;
}

}  // namespace game18
