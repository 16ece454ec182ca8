// Game 16's scene clips: one pattern row per clip, registered with its layout, and the game's
// own two-way switch.
#include "framework/dial_locks.hpp"
#include "framework/game.hpp"
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game16/game16.hpp"

namespace game16 {

using namespace framework::patterns;
using framework::ClipRow;
using framework::ClipRows;
using framework::ownClass;
using framework::Stop;
using platform::Rect;
using platform::Role;

namespace {

// Children inside a scene clip (a 500 x 300 stage).
const Rect kHit{20, 20, 180, 120};     // the drop hit child
const Rect kItem{400, 200, 80, 80};    // an offered item
const Rect kButton{260, 20, 120, 90};  // a clicked child
const Rect kHotspot{260, 150, 120, 80};
const Rect kClue{120, 230, 260, 40};  // a clue text below the clicked child
constexpr int kDialFrames = 20;
constexpr int kBoxFrames = 12;  // the five-object box: the board, the swap puzzle, the key

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g16");
    defineAs(lib, "g16.link", platform::Kind::RoomLink);
    defineAs(lib, "g16.button", platform::Kind::PuzzleButton);
    defineAs(lib, "g16.dial", platform::Kind::Dial, kDialFrames);
    defineAs(lib, "g16.tile5", Role::Button, 5);
    defineAs(lib, "g16.tile9", Role::Button, 9);
    // The clue texts; presentation.cpp writes them from the answers.
    for (const auto& c : presentation().clues) framework::defineText(lib, c.symbol, "");
}

// A clip of `frames` frames whose item "pt" + id lies on its last frame.
Layout withItem(const std::string& symbol, int frames, int item) {
    Layout l{symbol, frames};
    l.place("pt" + std::to_string(item), "g16.item", kItem, frames, frames);
    return l;
}

// ---------------------------------------------------------------- the game's own clips

// The two-way switch: `swi1` on frame 1 ("a1") moves it to "a2", `swi2` on frame 2 moves it
// back; the second position shows the clue and records it. Exactly one of the two click flags
// is true once the switch has been moved.
class TwoWaySwitchMc : public PatternClip {
public:
    void frameScript(int frame) override {
        if (frame != 1 && frame != 2) return;
        stop();
        const bool second = frame == 2;
        if (second) setFlag("clue_seen5");
        if (flag(second ? "swi2_click" : "swi1_click")) {
            gotoAndStop(second ? "a1" : "a2");
            return;
        }
        platform::Clip* b = child(second ? "swi2" : "swi1");
        if (!b) return;
        b->buttonMode = style().clickHandCursor;
        std::weak_ptr<platform::Clip> self = weak_from_this();
        b->on(platform::EventType::Click, "switch", [this, self, second](platform::Event&) {
            if (auto keep = self.lock(); keep && !discarded()) moved(second);
        });
    }

private:
    void moved(bool back) {
        sound("click");
        if (framework::GameMc* g = game()) {
            g->setFlag(back ? "swi1_click" : "swi2_click", false);
            g->setFlag(back ? "swi2_click" : "swi1_click");
        }
        if (platform::Clip* b = child(back ? "swi2" : "swi1")) {
            b->off(platform::EventType::Click, "switch");
            b->buttonMode = false;
        }
        later(200, [this, back] { gotoAndStop(back ? "a1" : "a2"); });
    }
};

// The five-object box: a slot board on frame 1 that its filled slots ask, and from frame 2 on
// the swap puzzle of the same clip (its set-up on frame 2, its opening on 3 to 11, the key on 12).
class ObjectSwapBoxMc : public SwapPuzzleMc {
public:
    static constexpr const char* kGroup = "allobjects_hitted";
    static constexpr int kObjects = 5;

    using SwapPuzzleMc::SwapPuzzleMc;
    void frameScript(int frame) override {
        if (frame == 1) {
            stop();
            if (flag(kGroup))
                restoreTo(Target::frameNo(2));
            else
                checkobjfun();
            return;
        }
        SwapPuzzleMc::frameScript(frame == 2 ? 1 : frame);
    }
    bool invoke(const std::string& op) override {
        if (op != "checkobjfun") return SwapPuzzleMc::invoke(op);
        checkobjfun();
        return true;
    }

private:
    // Every object in: the group flag is stored and the swap puzzle shown at once.
    void checkobjfun() {
        if (currentFrame() != 1 || isPlaying()) return;
        for (const auto& f : numberedFlags("object_hitted", kObjects))
            if (!flag(f)) return;
        setFlag(kGroup);
        gotoAndStop(2);
    }
};

// A slot of the five-object box: filled, it asks the box at its rest frame while the box is
// not yet complete.
class ObjectSlotMc : public SlotMc {
public:
    using SlotMc::SlotMc;
    void frameScript(int frame) override {
        SlotMc::frameScript(frame);
        if (discarded() || frame != frameOf(Target::label("a2")) || flag(ObjectSwapBoxMc::kGroup)) return;
        if (auto* box = dynamic_cast<ObjectSwapBoxMc*>(parent())) box->invoke("checkobjfun");
    }
};

// ---------------------------------------------------------------- dial puzzles

struct DialDef {
    const char* view;
    const char* instance;
    const char* clue;  // the symbol of its clue text (null: none)
    framework::DialLock lock;
};

// The reward `item` on its part "pt" + id.
Reward offer(int item) {
    return framework::pickup(item, takenFlags()[static_cast<size_t>(item)], "pt" + std::to_string(item));
}

// An opening animation with "dopen": input off from frame 2 until the family unlocks it, on the
// frame before the last.
const Timeline kOpening = framework::frames().lockFrom(2).sound(2, "dopen");

const DialDef kDials[] = {
    {.view = "zoom2",
     .instance = "lock1",
     .clue = kClueView1,
     .lock = {.symbol = "g16.lock1",
              .end = 10,
              // Its solving click sounds twice.
              .row = {.answer = {7, 5, 6, 4},
                      .needs = "clue_seen1",
                      .solvedFlag = "puzzlesolved1",
                      .solveSound = "click",
                      .solveSoundAtOnce = true,
                      .timeline = kOpening,
                      .reward = offer(1)}}},
    {.view = "zoom16",
     .instance = "lock5",
     .clue = kClueSwitch,
     .lock = {.symbol = "g16.lock5",
              .end = 11,
              .row = {.answer = {1, 3, 2, 4},
                      .needs = "clue_seen5",
                      .solvedFlag = "puzzlesolved5",
                      .timeline = kOpening,
                      .reward = offer(10)}}},
    {.view = "zoom10",
     .instance = "lock3",
     .clue = kClueView3,
     .lock = {.symbol = "g16.lock3",
              .end = 11,
              .row = {.answer = {1, 5, 1, 12},
                      .needs = "clue_seen3",
                      .solvedFlag = "puzzlesolved3",
                      .timeline = kOpening,
                      .reward = offer(9)}}},
    // The lock in the locker's window has no opening: its item lies on its second frame.
    {.view = "iner2",
     .instance = "lock2",
     .clue = nullptr,
     .lock = {.symbol = "g16.lock2",
              .end = 2,
              .row = {.answer = {9, 8, 18}, .solvedFlag = "puzzlesolved2", .reward = offer(7)}}},
};

}  // namespace

std::vector<DialPuzzle> dialPuzzles() {
    std::vector<DialPuzzle> out;
    for (const auto& d : kDials)
        out.push_back({d.lock.symbol.c_str(), d.view, d.instance, d.lock.end,
                       framework::dialPuzzleRow(d.lock), d.clue});
    return out;
}

const std::vector<int>& pressCounts() {
    static const std::vector<int> counts = {4, 7, 3};
    return counts;
}

std::string clueSheetRow(int k) { return "g16.clue.sheet" + std::to_string(k); }

SequenceLockRow pressCountLock() {
    SequenceLockRow r;
    r.buttons = static_cast<int>(pressCounts().size());
    r.letter = "S";
    for (int b = 1; b <= r.buttons; ++b)
        for (int k = 0; k < pressCounts()[static_cast<size_t>(b - 1)]; ++k)
            r.answer += "S" + std::to_string(b);
    r.needs = "torch_hitted";
    r.solvedFlag = "puzzlesolved7";
    r.removes = {21};
    r.solveDelayMs = 200;
    r.restoreTo = Target::last();
    r.timeline = framework::frames().lockFrom(2).unlockAt(8).sound(2, "slide");
    r.reward = framework::pickup(22, takenFlags()[22], "pt22");
    return r;
}

RotationPuzzleRow rotationGrid() {
    RotationPuzzleRow r;
    for (int k = 1; k <= 9; ++k) r.tiles.push_back("i" + std::to_string(k));
    r.startFrames = {9, 2, 7, 5, 6, 3, 8, 4, 1};
    r.target = {5, 9, 7, 6, 1, 4, 8, 3, 2};
    r.wheels = {{"n1", {1, 2, 5, 4}}, {"n2", {2, 3, 6, 5}}, {"n3", {4, 5, 8, 7}}, {"n4", {5, 6, 9, 8}}};
    r.needs = "sheet_hitted";
    r.solvedFlag = "puzzlesolved6";
    r.buttonAnimates = false;
    r.restoreTo = Target::last();
    r.timeline = framework::frames().lockFrom(2).unlockAt(8).sound(3, "copen");
    r.reward = framework::pickup(13, takenFlags()[13], "pt13");
    return r;
}

SwapPuzzleRow swapPuzzle() {
    SwapPuzzleRow r;
    r.form = SwapPuzzleRow::Form::Glow;
    for (int k = 1; k <= 5; ++k) r.tiles.push_back("i" + std::to_string(k));
    r.startFrames = {4, 2, 5, 3, 1};
    r.target = {1, 5, 2, 3, 4};
    r.needs = "scrl2_click";
    r.solvedFlag = "puzzlesolved4";
    r.removes = {9};
    r.glowDuringWait = true;
    r.opens = Goto::playOn();
    r.restoreTo = Target::last();
    // The box's frames: the opening from 3, input back on 11, the key on 12.
    r.timeline = framework::frames().lockFrom(3).unlockAt(kBoxFrames - 1).sound(3, "copen");
    r.reward = framework::pickup(16, takenFlags()[16], "pt16");
    return r;
}

const std::vector<int>& pictureItems() {
    static const std::vector<int> ids = {2, 3, 4, 5, 11, 12, 14, 15, 17, 18, 19, 21, 23};
    return ids;
}

std::string pictureSymbol(int item) { return "g16.pic" + std::to_string(item); }

namespace {

// Room pictures of items: pictures only, hidden once their item is taken.
ClipRows<ItemPropRow> itemProps() {
    ClipRows<ItemPropRow> out;
    for (int id : pictureItems())
        out.push_back({.layout = {pictureSymbol(id), 1}, .row = {.hideIf = takenFlags()[id]}});
    return out;
}

// The room key on the key stand, offered once the first scroll is read; once it is in its slot
// the scroll is used up.
ClipRows<PickupRow> pickups() {
    Layout l{"g16.keystand", 1};
    l.place("pt8", "g16.item", kItem);
    return {{.layout = l,
             .row = {.pickup = {.part = "pt8", .item = 8, .taken = "roomkey_taken", .guard = "scrl1_click"},
                     .after = {Effect::remove(1, 700)}}}};
}

// The dials stand until the lock is open, its item lies on the last frame alone.
ClipRows<DialPuzzleRow> dialLocks() {
    const framework::DialLockArt art{.endLabel = "",
                                     .dial = "g16.dial",
                                     .letter = "N",
                                     .firstDial = {30, 40, 80, 100},
                                     .dialStep = 90,
                                     .dialsOnEnd = false,
                                     .item = "g16.item",
                                     .firstItem = kItem};
    ClipRows<DialPuzzleRow> out;
    for (const auto& d : kDials) out.push_back(framework::dialLockClip(d.lock, art));
    return out;
}

ClipRows<SequenceLockRow> sequenceLocks() {
    Layout l = withItem("g16.pressLock", 9, 22);
    for (int k = 1; k <= 3; ++k)
        l.place("S" + std::to_string(k), "g16.button", {30.0 + (k - 1) * 110, 40, 100, 100}, 1, 8);
    return {{.layout = l, .row = pressCountLock()}};
}

// Click clips: a named button opens the clip, which rests at "a2".
struct ClickDef {
    const char* symbol;
    const char* button;
    const char* flag;
    int rest;
    const char* clue;  // the clue text the open clip shows (null: none)
};
const ClickDef kClicks[] = {
    {"g16.scroll1", "scrl1", "scrl1_click", 11, nullptr},
    {"g16.scroll2", "scrl2", "scrl2_click", 15, kClueScroll},
    {"g16.pillow", "pillow", "pillow_click", 12, nullptr},
    {"g16.pillow1", "pillow1", "pillow1_click", 12, nullptr},
};

ClipRows<ClickClipRow> clicks() {
    ClipRows<ClickClipRow> out;
    for (const auto& c : kClicks) {
        Layout l{c.symbol, c.rest};
        l.label(c.rest, "a2");
        l.place(c.button, "g16.button", {20, 20, 200, 150}, 1, c.rest - 1);
        if (c.clue) l.place("clue", c.clue, kClue, c.rest, c.rest);
        out.push_back({.layout = l,
                       .row = {.clickable = c.button,
                               .openedFlag = c.flag,
                               .timeline = framework::frames().lockFrom(2).unlockAt(c.rest - 1)}});
    }
    // The torch drawer: opened by `dr1`, it lights when the lent torch is dropped in and gives
    // the torch back at the end of the light.
    constexpr int kOpenFrame = 16, kLightFrom = 17, kLightEnd = 72;
    Layout l{"g16.drawer", kLightEnd};
    l.label(kOpenFrame, "a2");
    l.place("dr1", "g16.button", kButton, 1, kOpenFrame - 1);
    l.place("thit", "g16.hit", kHit, kOpenFrame, kLightEnd);
    l.place("clue", kClueLight, kClue, kLightFrom, kLightEnd);
    ClickClipRow r{.clickable = "dr1",
                   .openedFlag = "dr1_click",
                   .timeline = framework::frames()
                                   .lockFrom(2)
                                   .lockFrom(kLightFrom)
                                   .unlockAt(kOpenFrame - 1)
                                   .unlockAt(kLightEnd - 1)
                                   .sound(2, "dopen")};
    r.timeline.handBacks.push_back({21, kLightEnd - 1, {}, kLightEnd, Target::label("a2"), ""});
    out.push_back({.layout = l, .row = r});
    return out;
}

// Doors: a key dropped on `khit` opens them onto the next room.
struct DoorDef {
    const char* symbol;
    const char* flag;
    int open;
    const char* hotspot;
    std::map<int, std::string> sounds;
};

ClipRows<StateRow> states() {
    const DoorDef doors[] = {
        {"g16.door1", "roomkey_hitted", 23, "main2", {}},
        {"g16.door2", "key_hitted1", 27, "main3", {{21, "door_open"}}},
    };
    ClipRows<StateRow> out;
    for (const auto& d : doors) {
        Layout l{d.symbol, d.open};
        l.label(d.open, "a2");
        l.place("khit", "g16.hit", kHit, 1, d.open - 1);
        l.place(d.hotspot, "g16.hotspot", kHotspot, d.open, d.open);
        out.push_back(
            {.layout = l,
             .row = {.restoreIf = d.flag,
                     .restoreTo = Target::label("a2"),
                     .timeline = framework::frames().lockFrom(2).unlockAt(d.open - 1).sounds(d.sounds)}});
    }
    // The clue sheet board: frame 2 holds the placed clue paper.
    Layout sheet{"g16.sheetBoard", 2};
    sheet.place("shit", "g16.hit", kHit);
    for (int k = 1; k <= kGridRow; ++k)
        sheet.place(k == 1 ? "clue" : "clue" + std::to_string(k), clueSheetRow(k),
                    {kClue.x, 150.0 + 50 * (k - 1), kClue.w, kClue.h}, 2, 2);
    out.push_back({.layout = sheet, .row = {.restoreIf = "sheet_hitted", .restoreTo = Target::frameNo(2)}});
    return out;
}

// Self-checking slot boards: each filled slot asks its board at its stop frame.
struct SlotDef {
    const char* name;
    const char* flag;
    int rest;
};
struct BoardDef {
    const char* symbol;
    const char* hit;
    const char* group;
    const char* check;
    std::vector<SlotDef> slots;
};
const BoardDef kBoards[] = {
    {"g16.symbols4",
     "bhit",
     "allbuttons_hitted",
     "checkbuttonfun",
     {{"b1", "button_hitted1", 12},
      {"b2", "button_hitted2", 12},
      {"b3", "button_hitted3", 12},
      {"b4", "button_hitted4", 12}}},
    {"g16.symbols3",
     "shit",
     "allsymbols_hitted",
     "symbolcheckfun",
     {{"s1", "symbol_hitted1", 11}, {"s2", "symbol_hitted2", 12}, {"s3", "symbol_hitted3", 11}}},
};
// The five-object box: its slots on every frame, the swap puzzle's tiles on frames 2 to 11, the
// key on the last frame.
const BoardDef kBox = {"g16.objectBox",
                       "bhit",
                       ObjectSwapBoxMc::kGroup,
                       "checkobjfun",
                       {{"b1", "object_hitted1", 13},
                        {"b2", "object_hitted2", 12},
                        {"b3", "object_hitted3", 12},
                        {"b4", "object_hitted4", 12},
                        {"b5", "object_hitted5", 11}}};

std::string slotSymbol(const BoardDef& b, const SlotDef& s) { return std::string(b.symbol) + "." + s.name; }

// A board's slots side by side at its top.
void placeSlots(Layout& l, const BoardDef& b) {
    for (size_t i = 0; i < b.slots.size(); ++i)
        l.place(b.slots[i].name, slotSymbol(b, b.slots[i]), {20.0 + i * 92, 20, 84, 70});
}

// A symbol board's slots ask their board; the box's ask the box, which is a board only on its
// frame 1.
ClipRows<SlotRow> slots() {
    ClipRows<SlotRow> out;
    const auto add = [&](const BoardDef& b, bool box) {
        for (const SlotDef& s : b.slots) {
            Layout l{slotSymbol(b, s), s.rest};
            l.label(s.rest, "a2");
            ClipRow<SlotRow> slot{.layout = l,
                                  .row = {.positionFlag = s.flag,
                                          .restoreTo = Target::label("a2"),
                                          .timeline = framework::frames().lockFrom(2).unlockAt(s.rest - 1),
                                          .asksBoard = !box}};
            if (box) slot.as = ownClass<ObjectSlotMc>;
            out.push_back(slot);
        }
    };
    for (const auto& b : kBoards) add(b, false);
    add(kBox, true);
    return out;
}

ClipRows<SlotBoardRow> boards() {
    ClipRows<SlotBoardRow> out;
    for (const auto& b : kBoards) {
        const bool four = b.slots.size() == 4;
        const int frames = four ? 10 : 8;
        const int item = four ? 6 : 20;
        Layout l{b.symbol, frames};
        placeSlots(l, b);
        l.place(b.hit, "g16.hit", {20, 110, 300, 170}, 1, 1);
        l.label(frames, "a2");
        l.place("pt" + std::to_string(item), "g16.item", kItem, frames, frames);
        SlotBoardRow r{
            .groupFlag = b.group,
            .completion = BoardCompletion::SelfCheck,
            .checkName = b.check,
            .restoreTo = Target::label("a2"),
            .opens = Goto::playOn(),
            // A restored four-symbol board releases any input lock at once.
            .timeline = four ? framework::frames().lockFrom(2).unlockAt(1).unlockAt(9).sound(2, "dopen")
                             : framework::frames().lockFrom(2).unlockAt(7).sound(2, "slide"),
            .reward = framework::pickup(item, takenFlags()[item], "pt" + std::to_string(item))};
        for (const auto& s : b.slots) {
            r.slots.push_back(s.name);
            r.positionFlags.push_back(s.flag);
        }
        out.push_back({.layout = l, .row = r});
    }
    return out;
}

ClipRows<SwapPuzzleRow> swapPuzzles() {
    Layout l{kBox.symbol, kBoxFrames};
    placeSlots(l, kBox);
    l.place(kBox.hit, "g16.hit", {20, 110, 300, 170}, 1, 1);
    for (int k = 1; k <= ObjectSwapBoxMc::kObjects; ++k)
        l.place("i" + std::to_string(k), "g16.tile5", {30.0 + (k - 1) * 88, 110, 80, 80}, 2, kBoxFrames - 1);
    l.place("pt16", "g16.item", kItem, kBoxFrames, kBoxFrames);
    return {{.layout = l, .row = swapPuzzle(), .as = ownClass<ObjectSwapBoxMc>}};
}

ClipRows<RotationPuzzleRow> rotationPuzzles() {
    Layout l = withItem("g16.grid", 9, 13);
    for (int k = 0; k < 9; ++k)
        l.place("i" + std::to_string(k + 1), "g16.tile9", {20.0 + (k % 3) * 72, 20.0 + (k / 3) * 72, 66, 66},
                1, 8);
    for (int k = 0; k < 4; ++k)
        l.place("n" + std::to_string(k + 1), "g16.button",
                {270.0 + (k % 2) * 90, 20.0 + (k / 2) * 90, 80, 80}, 1, 8);
    return {{.layout = l, .row = rotationGrid()}};
}

ClipRows<StagedTargetRow> stagedTargets() {
    // The medicine: the empty syringe goes in, `dr2` fills it, the filled syringe is offered.
    Layout medicine{"g16.medicine", 51};
    medicine.label(17, "a2").label(51, "a3");
    medicine.place("shit", "g16.hit", kHit, 1, 16);
    medicine.place("dr2", "g16.button", kButton, 17, 50);
    medicine.place("pt24", "g16.item", kItem, 51, 51);
    // The treatment: the sheet pulled back, the cotton, the filled syringe; then the ending.
    Layout treatment{"g16.treatment", 68};
    treatment.label(8, "a2").label(25, "a3").label(68, "a4");
    treatment.place("shit", "g16.hit", kHit);
    treatment.place("sheet", "g16.button", kButton, 1, 7);
    return {
        {.layout = medicine,
         .row = {.stops = {Stop::byDrop(Target::frameNo(1), "syringe_hitted"),
                           Stop::byClick(Target::label("a2"), "dr2_click", "dr2", Goto::playOn())
                               .sound("click")
                               .after(200),
                           Stop::rest(Target::label("a3"))},
                 .reward = framework::pickup(24, takenFlags()[24], "pt24")}},
        {.layout = treatment,
         .row = {.stops = {Stop::byClick(Target::frameNo(1), "sheet_click", "sheet", Goto::playOn())
                               .sound("click")
                               .after(200),
                           Stop::byDrop(Target::label("a2"), "cotton_hitted").from(Goto::playOn()),
                           // Continued after the syringe but before the end, the last step plays again.
                           Stop::byDrop(Target::label("a3"), "readysyringe_hitted")
                               .from(Goto::playOn())
                               .replays("anim_over1"),
                           Stop::rest(Target::label("a4"))},
                 .reward = {.effects = {Effect::flag("anim_over1"),
                                        Effect::start("parent", Goto::playFrom(2))}}}},
    };
}

ClipRows<ExitDoorRow> exits() {
    Layout exit{"g16.exit", 35};
    exit.place("gmc1", "g16.treatment", {0, 0, 500, 300});
    return {
        {.layout = exit,
         .row = {.start = ExitDoorRow::Start::Flag, .trigger = "anim_over1", .timeline = {.lockOn = {2}}}}};
}

// The two-way switch.
void defineSwitch(platform::SymbolLibrary& lib) {
    Layout l{"g16.switch", 2};
    l.label(1, "a1").label(2, "a2");
    l.place("swi1", "g16.button", kButton, 1, 1);
    l.place("swi2", "g16.button", kButton, 2, 2);
    l.place("clue", kClueSwitch, kClue, 2, 2);
    framework::defineOwn<TwoWaySwitchMc>(lib, l);
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    definePlainSymbols(lib);
    defineSwitch(lib);
    return framework::registerRows(lib, itemProps(), pickups(), dialLocks(), sequenceLocks(), clicks(),
                                   states(), slots(), boards(), swapPuzzles(), rotationPuzzles(),
                                   stagedTargets(), exits());
}

}  // namespace game16
