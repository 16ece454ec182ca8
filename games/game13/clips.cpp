// Game 13's scene clips: one pattern row per clip, registered with its layout, and the game's own
// boat, man, piece board, chain links and arrow clue.
#include <algorithm>

#include "framework/furniture.hpp"
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game13/game13.hpp"

namespace game13 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::clue;
using framework::defineOwn;
using framework::frames;
using framework::GameMc;
using framework::pickup;
using framework::Stop;
using platform::Clip;
using platform::EventType;
using platform::Rect;
using platform::Role;

namespace {

// Children inside a scene clip (a 500 x 300 stage).
const Rect kHit{20, 20, 180, 120};   // the drop hit child
const Rect kItem{420, 110, 70, 70};  // an offered item
const Rect kButton{260, 20, 100, 80};
const Rect kHotspot{260, 110, 110, 70};
const Rect kClue{150, 240, 240, 30};  // a clue picture, under the children above
// Children of a clip standing in a room's cell (86 x 76), under the band of its caption: the
// button, and in its place on the open frame the hotspot.
const Rect kRoomButton{0, 28, 86, 48};
const Rect kRoomHotspot = kRoomButton;
constexpr int kDialFaces = 10;

void definePlainSymbols(platform::SymbolLibrary& lib) {
    using framework::defineAs;
    framework::defineCommonSymbols(lib, "g13");
    defineAs(lib, "g13.button", platform::Kind::PuzzleButton);
    defineAs(lib, "g13.dial", platform::Kind::Dial, kDialFaces);
    defineAs(lib, "g13.key", Role::Button, 2);  // sequence-lock button: up, pressed
    defineAs(lib, "g13.paddle", Role::Scene, 4);
    defineAs(lib, "g13.picture", Role::Scene);
    // The clue pictures; their texts come from the locks' answers (presentation.cpp).
    for (const char* c : {kClueBracelet, kClueClicker, kClueFrame}) framework::defineText(lib, c, "");
}

// ---------------------------------------------------------------- the shore boat

// The seven positions of the shore boat, with its paddles.
class BoatPositionMc : public PatternClip {
public:
    void frameScript(int frame) override {
        stop();
        GameMc* g = game();
        if (!g) return;
        if (frame == 1) {
            const auto stored = g->data().value("framelab");
            const std::string* label = stored ? std::get_if<std::string>(&*stored) : nullptr;
            if (flag("boat_click") && label && frameOf(*label)) gotoAndStop(*label);
            return;
        }
        const std::string label = frameLabel();
        g->data().setValue("framelab", label);
        g->storeSet("framelab", label);
        g->storeSet("saved", std::string("saved"));
        if (discarded()) return;
        if (Clip* r = g->child("rbut1")) {
            if (frame == 6) r->visible = true;
            if (frame == 7) r->visible = false;
        }
        if (frame == 4 || frame == 7) checkfun(*g);
    }
};

// The boat at the shore (frame 1) or departing with the end animation (frame 2).
class ShoreBoatMc : public PatternClip {
public:
    void frameScript(int frame) override {
        stop();
        if (frame == 1 && flag("anim_over1")) {
            gotoAndStop(2);
            return;
        }
        if (frame == 2)
            if (GameMc* g = game())
                if (Clip* boy = g->child("boy")) boy->visible = false;
    }
    bool invoke(const std::string& op) override {
        if (op != "depart") return PatternClip::invoke(op);
        if (!flag("anim_over1")) {
            setFlag("anim_over1");
            if (!discarded()) gotoAndStop(2);
        }
        return true;
    }
};

void setMove(GameMc& g, bool forward) {
    g.setFlag("back_move", !forward);
    g.setFlag("front_move", forward);
}

// ---------------------------------------------------------------- the man

// The man counts the coins given ("a1" to "a10") and rests at "a11" once the key is taken.
class ManMc : public PatternClip {
public:
    void frameScript(int frame) override {
        stop();
        // What he shows: the coins counted, out of the ten he asks for.
        if (frame == 1)
            text = "Asks for 10 coins";
        else if (frame <= 11)
            text = std::to_string(frame - 1) + " of 10 coins given";
        else
            text = "Paid: key given";
        const std::string label = frameLabel();
        if (frame == 1) {
            if (flag("key_taken1")) return gotoAndStop("a11");
            if (flag("coin_hitted1")) gotoAndStop("a1");
            return;
        }
        if (label == "a10") {
            if (flag("key_taken1")) gotoAndStop("a11");
            return;
        }
        if (label.size() > 1 && label[0] == 'a' && label != "a11") {
            const int k = std::atoi(label.c_str() + 1);
            if (flag("coin_hitted" + std::to_string(k + 1))) gotoAndStop("a" + std::to_string(k + 1));
        }
    }
};

// ---------------------------------------------------------------- piece board and chain

// The frame of a piece slot's way in at which it asks the board; its input lock is off by then.
constexpr int kPieceAsks = 5;

// The board: four pieces placed by drops (frame 1), then four chain links run by buttons (frame 2).
class PieceBoardMc : public PatternClip {
public:
    void frameScript(int frame) override {
        stop();
        if (frame == 1) {
            if (flag("allpieces_hitted"))
                gotoAndStop(2);
            else
                checkpiecefun();
            return;
        }
        if (flag("allchain")) return chaincheckfun();
        for (int k = 1; k <= 4; ++k) {
            Clip* b = child("N" + std::to_string(k));
            if (!b) continue;
            b->buttonMode = true;
            b->on(EventType::Click, "chainfun", [this, k](platform::Event&) { chainfun(k); });
        }
    }
    bool invoke(const std::string& op) override {
        if (op == "checkpiecefun") return checkpiecefun(), true;
        if (op == "chaincheckfun") return chaincheckfun(), true;
        return PatternClip::invoke(op);
    }

private:
    void checkpiecefun() {
        for (const auto& f : numberedFlags("piece_hitted", 4))
            if (!flag(f)) return;
        // A piece still on its way in asks again when it gets there: the board's frame 2 would
        // take it off the stage with the input lock it holds.
        for (int k = 1; k <= 4; ++k)
            if (Clip* p = child("p" + std::to_string(k));
                p && p->isPlaying() && p->currentFrame() < kPieceAsks)
                return;
        setFlag("allpieces_hitted");
        if (!discarded() && currentFrame() == 1) gotoAndStop(2);
    }
    void chaincheckfun() {
        for (const auto& f : numberedFlags("chain", 4))
            if (!flag(f)) return;
        setFlag("allchain");
    }
    void chainfun(int k) {
        if (discarded()) return;
        sound("click");
        if (Clip* c = child("c" + std::to_string(k))) c->nextFrame();
    }
};

// One chain link: one frame per press of its button; frame 10 is the finished link.
class ChainLinkMc : public PatternClip {
public:
    void frameScript(int frame) override {
        stop();
        const std::string own = "chain" + name().substr(1);
        if (frame == 1) {
            if (flag(own)) gotoAndStop("a2");
            return;
        }
        if (frame != totalFrames()) return;
        setFlag(own);
        if (!flag("allchain"))
            if (auto* b = dynamic_cast<PatternClip*>(parent())) b->invoke("chaincheckfun");
    }
};

// The arrow clue: each press plays the next of the four arrows and records the clue.
class ArrowClueMc : public PatternClip {
public:
    void frameScript(int frame) override {
        stop();
        if (frame != 1) return;
        acount_ = 0;
        if (Clip* b = child("but1")) {
            b->buttonMode = true;
            b->on(EventType::Click, "checkarrfun", [this](platform::Event&) { checkarrfun(); });
        }
    }

private:
    void checkarrfun() {
        if (discarded()) return;
        sound("click");
        setFlag("clue_seen7");
        acount_ = acount_ % 4 + 1;
        if (Clip* a = child("arr" + std::to_string(acount_))) a->gotoAndPlay(2);
    }
    int acount_ = 0;
};

}  // namespace

// ---------------------------------------------------------------- boat operations

void checkfun(GameMc& g) {
    if (g.view() != "main3") return;
    Clip* boat = g.child("boat1");
    if (!boat || boat->currentFrame() != 1) return;
    Clip* pos = boat->child("bmc");
    if (!pos) return;
    const bool moored = pos->currentFrame() == 4 || pos->currentFrame() == 7;
    for (const char* p : {"p1", "p2"})
        if (Clip* paddle = pos->child(p)) {
            if (moored)
                paddle->gotoAndStop(1);
            else
                paddle->play();
        }
}

void leftfun(GameMc& g) {
    g.playsound("click");
    Clip* boat = g.child("boat");
    if (!boat) return;
    boat->gotoAndStop(std::max(1, boat->currentFrame() - 1));
    setMove(g, false);
    if (boat->currentFrame() == 1) g.showView("main1");
}

void rightfun(GameMc& g) {
    g.playsound("click");
    Clip* boat = g.child("boat");
    if (!boat) return;
    boat->gotoAndStop(std::min(boat->totalFrames(), boat->currentFrame() + 1));
    setMove(g, true);
    if (boat->currentFrame() >= 6) g.showView("main3");
}

void leftfun1(GameMc& g) {
    g.playsound("click");
    Clip* pos = g.find("boat1.bmc");
    if (!pos) return;
    // Back at "a1" the boat leaves for the water: main3 gives way to main4. Position 1 records
    // nothing, and its frame script puts the boat back at the stored position for the next showing.
    const int to = std::max(1, pos->currentFrame() - 1);
    setMove(g, false);
    pos->gotoAndStop(to);
    if (to == 1) g.showView("main4");
    checkfun(g);
}

void rightfun1(GameMc& g) {
    g.playsound("click");
    setMove(g, true);
    g.setFlag("boat_click");
    Clip* pos = g.find("boat1.bmc");
    if (!pos) return;
    if (pos->currentFrame() < pos->totalFrames()) pos->gotoAndStop(pos->currentFrame() + 1);
    checkfun(g);
}

// ---------------------------------------------------------------- the locks

const std::vector<Lock>& locks() {
    static const std::vector<Lock> l = {
        {1, false, 4, {4, 3, 1, 2}, "", "allchain", 0, false, true, 12, "zoom21"},
        {2, false, 5, {4, 6, 2, 5, 10}, "", "clue2 & clue1", 12, true, false, 17, "zoom23"},
        {3, false, 4, {3, 4, 3, 3}, "", "needle_click", 0, false, true, 18, "zoom25"},
        {4,
         true,
         16,
         {},
         "S1S2S3S4S5S6S7S8S9S10S11S12S13S14S15S16",
         "clue_seen4",
         18,
         true,
         false,
         19,
         "zoom27"},
        {5, false, 4, {6, 4, 5, 7}, "", "clue_seen5", 19, false, true, 20, "zoom29"},
        {6, false, 4, {7, 5, 4, 3}, "", "clue_seen6", 20, true, false, 21, "zoom28"},
        {7, true, 4, {}, "S1S1S1S1S2S2S2S3S3S4S4S4S4S4", "clue_seen7", 21, false, true, 22, "zoom31"},
        {8, false, 6, {1, 6, 10, 4, 10, 7}, "", "clue8 & clue_seen8", 22, false, true, 23, "zoom32"},
        {9, false, 12, {1, 2, 3, 1, 4, 2, 1, 2, 3, 2, 1, 2}, "", "clue_seen9", 23, false, true, 24, "zoom33"},
        {10, true, 3, {}, "S1S1S2S2S2S2S3S3", "clue_seen10", 24, false, false, 25, "zoom35"},
        {11, false, 4, {1, 3, 4, 2}, "", "clue_seen11", 0, false, true, 26, "zoom36"},
    };
    return l;
}

const Lock& lock(int step) { return locks().at(static_cast<size_t>(step - 1)); }

namespace {

Layout lockLayout(const Lock& k) {
    const int frames = k.plays ? 6 : 2;
    Layout l{"g13.lock" + std::to_string(k.step), frames};
    const int perRow = 6;
    for (int i = 0; i < k.controls; ++i) {
        Rect r{20.0 + (i % perRow) * 78, 20.0 + (i / perRow) * 90, 70, 80};
        l.place((k.sequence ? "S" : "N") + std::to_string(i + 1), k.sequence ? "g13.key" : "g13.dial", r, 1,
                1);
    }
    l.place("pt" + std::to_string(k.item), "g13.item", kItem, frames);
    return l;
}

ClipRows<ItemPropRow> props() {
    ClipRows<ItemPropRow> out;
    for (int id : {2, 3, 4, 6, 7, 8, 10, 13, 15})
        out.push_back({.layout = {"g13.prop" + std::to_string(id), 1}, .row = {.hideIf = takenFlags()[id]}});
    return out;
}

// ---------------------------------------------------------------- locks

std::vector<int> removesOf(const Lock& k) {
    return k.removes ? std::vector<int>{k.removes} : std::vector<int>{};
}
Timeline openingOf(const Lock& k) {
    return k.plays ? Timeline(frames().lock(2, 5).sound(2, "slide")) : Timeline{};
}

ClipRows<SequenceLockRow> sequenceLocks() {
    ClipRows<SequenceLockRow> out;
    for (const auto& k : locks())
        if (k.sequence)
            out.push_back({.layout = lockLayout(k),
                           .row = {.buttons = k.controls,
                                   .letter = "S",
                                   .answer = k.entry,
                                   .needs = k.needs,
                                   .feedback = SequenceLockRow::Feedback::ShowOnRight,
                                   .solvedFlag = "puzzlesolved" + std::to_string(k.step),
                                   .removes = removesOf(k),
                                   .solveDelayMs = 200,
                                   .solveGo = k.plays ? Goto::playFrom(2) : Goto::show(2),
                                   .solveSound = k.openSound ? "copen" : "",
                                   .restoreTo = Target::last(),
                                   .timeline = openingOf(k),
                                   .reward = pickup(k.item, takenFlags(), "pt" + std::to_string(k.item))}});
    return out;
}

ClipRows<DialPuzzleRow> dialLocks() {
    ClipRows<DialPuzzleRow> out;
    for (const auto& k : locks())
        if (!k.sequence)
            out.push_back({.layout = lockLayout(k),
                           .row = {.dials = k.controls,
                                   .answer = k.answer,
                                   .needs = k.needs,
                                   .solvedFlag = "puzzlesolved" + std::to_string(k.step),
                                   .removes = removesOf(k),
                                   .solveSound = k.openSound ? "copen" : "",
                                   .restoreTo = Target::last(),
                                   .opens = k.plays ? Goto::playFrom(2) : Goto::show(2),
                                   .timeline = openingOf(k),
                                   .reward = pickup(k.item, takenFlags(), "pt" + std::to_string(k.item))}});
    return out;
}

// ---------------------------------------------------------------- click clips and doors

struct ClickDef {
    const char* symbol;
    const char* button;
    const char* flag;
    int open;           // the open frame "a2"
    bool animated;      // plays on from frame 1; else shows "a2"
    const char* sound;  // at the lock-on frame (animated) or at the opening
    int reward;         // item offered; 0: none
    const char* clueFlag;
    const char* clickSound;
    const char* hotspot;       // a door's hotspot child on the open frame
    const char* picture = "";  // the clue picture of the open frame
    bool inRoom = false;       // stands in a room's cell, not on a close-up's stage
};

const ClickDef kClicks[] = {
    {"g13.wood", "wood", "wood_click", 5, true, "slide", 1, "", "click", ""},
    {"g13.shell", "shell", "shell_click", 5, true, "slide", 5, "", "click", ""},
    {"g13.cap", "cap", "cap_click", 5, true, "slide", 9, "", "click", ""},
    {"g13.drawer1", "dr1", "dr1_click", 6, true, "slide", 14, "", "click", ""},
    {"g13.bracelet", "brace", "brace_click", 6, true, "", 0, "clue_seen5", "click", "", kClueBracelet},
    {"g13.drawer2", "dr2", "dr2_click", 2, false, "copen", 16, "", "click", ""},
    {"g13.drum", "drum", "drum_click", 2, false, "copen", 27, "", "click", ""},
    {"g13.door1a", "door1", "door1_click", 2, false, "", 0, "", "", "main5"},
    {"g13.door1b", "door1", "door1_click", 2, false, "", 0, "", "door_open", "main5"},
    {"g13.door2", "door2", "door2_click", 2, false, "", 0, "", "door_open", "main6", "", true},
};

ClipRows<ClickClipRow> clicks() {
    ClipRows<ClickClipRow> out;
    for (const auto& c : kClicks) {
        Layout l{c.symbol, c.open};
        l.label(c.open, "a2");
        l.place(c.button, "g13.button", c.inRoom ? kRoomButton : kButton, 1, 1);
        if (c.reward) l.place("pt" + std::to_string(c.reward), "g13.item", kItem, c.open);
        if (*c.hotspot) l.place(c.hotspot, "g13.hotspot", c.inRoom ? kRoomHotspot : kHotspot, c.open);
        if (*c.picture) l.place("clue", c.picture, kClue, c.open);
        out.push_back({.layout = l,
                       .row = {.clickable = c.button,
                               .openedFlag = c.flag,
                               .clickSound = c.clickSound,
                               .opens = c.animated ? Goto::playOn() : Goto::show("a2"),
                               .openDelayMs = 200,
                               .restoreTo = Target::label("a2"),
                               .timeline = c.animated ? frames().lockFrom(2).sound(2, c.sound)
                                                      : frames().sound(c.open, c.sound),
                               .reward = *c.clueFlag ? clue(c.clueFlag)
                                         : c.reward  ? pickup(c.reward, takenFlags()[c.reward],
                                                              "pt" + std::to_string(c.reward))
                                                     : Reward{}}});
    }
    return out;
}

// The staged clips: the three-step clicker, the chained boat and the battery holder.
ClipRows<StagedTargetRow> stagedTargets() {
    // The three-step clicker in the dice's window.
    Layout clicker{"g13.clicker", 26};
    clicker.place("mc1", "g13.button", kButton);
    clicker.place("clue", kClueClicker, kClue, 26);
    StagedTargetRow clicks{.reward = clue("clue_seen6")};
    for (int at : {1, 8, 17})
        clicks.stops.push_back(
            Stop::byClick(Target::frameNo(at), "", "mc1", Goto::playOn()).sound("click").after(200));
    clicks.stops.push_back({Target::frameNo(26)});
    // The chained boat: freed by the key, launched to the water by a click.
    Layout boat{"g13.chainedBoat", 52};
    boat.label(11, "a2");
    boat.place("khit", "g13.hit", kHit, 1, 1);
    boat.place("boat", "g13.button", kButton, 11, 11);
    // The battery holder: the needle's reading replays on every visit.
    Layout holder{"g13.batteryHolder", 69};
    holder.label(19, "a2");
    holder.place("bhit", "g13.hit", kHit, 1, 1);
    holder.place("needle", "g13.button", kButton, 19, 19);
    StagedStop reading = Stop::byClick(Target::label("a2"), "needle_click", "needle", Goto::playOn())
                             .sound("click")
                             .after(200);
    reading.flagPassesOn = false;
    return {
        {.layout = clicker, .row = clicks},
        {.layout = boat,
         .row = {.stops = {{Target::frameNo(1), StagedStop::By::Drop, "key_hitted1"},
                           Stop::byClick(Target::label("a2"), "", "boat", Goto::playOn())
                               .sound("click")
                               .after(200),
                           {Target::frameNo(52)}},
                 .reward = {.effects = {Effect::view("main4")}}}},
        {.layout = holder,
         .row = {.stops = {{Target::frameNo(1), StagedStop::By::Drop, "battery_hitted"},
                           reading,
                           {Target::frameNo(69)}}}},
    };
}

// ---------------------------------------------------------------- drop targets and the ending

// The key the man hands over at ten coins.
ClipRows<PickupRow> pickups() {
    Layout key{"g13.keyClip", 1};
    key.place("pt11", "g13.item", {0, 0, 70, 70});
    return {{.layout = key,
             .row = {.pickup = {.part = "pt11", .item = 11, .taken = "key_taken1"},
                     .after = {Effect::start("parent", Goto::show("a11"))}}}};
}

ClipRows<RevealRow> reveals() {
    // The frame holder shows the clue of the last lock.
    Layout frame{"g13.frameHolder", 10};
    frame.label(10, "a2");
    frame.place("fhit", "g13.hit", kHit, 1, 1);
    frame.place("clue", kClueFrame, kClue, 10);
    // The gun, loaded with the needle, gives the loaded gun.
    Layout gun{"g13.gun", 7};
    gun.label(7, "a2");
    gun.place("nhit", "g13.hit", kHit, 1, 1);
    gun.place("pt28", "g13.item", kItem, 7);
    // The fish, shown once the loaded gun is taken; shot, it sends the boat off.
    Layout shot{"g13.shotFish", 72};
    shot.label(72, "a2");
    shot.place("ghit", "g13.hit", {0, 0, 120, 80});
    return {
        {.layout = frame,
         .row = {.restoreIf = "frame_hitted",
                 .restoreTo = Target::label("a2"),
                 .timeline = frames().lockFrom(2),
                 .reward = clue("clue_seen11")}},
        {.layout = gun,
         .row = {.restoreIf = "needle_hitted",
                 .restoreTo = Target::label("a2"),
                 .timeline = frames().lockFrom(2),
                 .reward = pickup(28, takenFlags()[28], "pt28")}},
        {.layout = shot,
         .row = {.restoreIf = "gun_shot",
                 .restoreTo = Target::label("a2"),
                 .timeline = frames().lockFrom(2).neverUnlocks(),
                 .reward = {.effects = {Effect::call("game.boat1", "depart")}}}},
    };
}

ClipRows<StateRow> states() {
    // Door 2 as the other side shows it: open only once the door-2 clip was opened.
    Layout door{"g13.door2Back", 2};
    door.label(2, "a2");
    door.place("door2", "g13.button", kButton, 1, 1);
    door.place("main5", "g13.hotspot", kHotspot, 2);
    Layout fish{"g13.fish", 2};
    fish.place("fish1", "g13.shotFish", {0, 0, 120, 80}, 2, 2);
    return {
        {.layout = door, .row = {.restoreIf = "door2_click", .restoreTo = Target::label("a2")}},
        {.layout = fish, .row = {.restoreIf = "readygun_taken", .restoreTo = Target::frameNo(2)}},
    };
}

// The end animation on the departing boat.
ClipRows<ExitDoorRow> exits() {
    return {
        {.layout = {"g13.departure", 97},
         .row = {
             .start = ExitDoorRow::Start::Flag, .trigger = "anim_over1", .timeline = frames().lock(2, 97)}}};
}

// The boats' direction pictures; two frames, so that the loop passes frame 1 again and the
// picture follows each move.
ClipRows<FlagShowRow> facings() {
    return {
        {.layout = {"g13.facingBack", 2}, .row = {.shownIf = "back_move", .stops = false}},
        {.layout = {"g13.facingFront", 2}, .row = {.shownIf = "front_move | !back_move", .stops = false}},
    };
}

// The piece board's four slots, which ask the board once filled.
ClipRows<SlotRow> pieceSlots() {
    ClipRows<SlotRow> out;
    for (int k = 1; k <= 4; ++k) {
        Layout l{"g13.pieceSlot" + std::to_string(k), 6};
        l.label(6, "a2");
        out.push_back({.layout = l,
                       .row = {.positionFlag = "piece_hitted" + std::to_string(k),
                               .restoreTo = Target::label("a2"),
                               .timeline = frames().lock(2, 4).at(kPieceAsks,
                                                                  Effect::call("parent", "checkpiecefun"))}});
    }
    return out;
}

// The arrows of the arrow clue.
constexpr int kArrowLengths[] = {27, 46, 61, 74};

ClipRows<TriggeredAnimRow> arrows() {
    ClipRows<TriggeredAnimRow> out;
    for (int k = 1; k <= 4; ++k)
        out.push_back({.layout = {"g13.arrow" + std::to_string(k), kArrowLengths[k - 1]}, .row = {}});
    return out;
}

// The game's own clips: the man, the boats, the piece board, the arrow clue and the overlay.
void defineOwnClips(platform::SymbolLibrary& lib) {
    Layout man{"g13.man", 12};
    for (int k = 1; k <= 11; ++k) man.label(k + 1, "a" + std::to_string(k));
    man.place("chit", "g13.hit", kHit);
    man.place("key", "g13.keyClip", kItem, 11, 11);
    defineOwn<ManMc>(lib, man);

    auto withFacing = [](Layout l, platform::Rect r) {
        l.place("fwd", "g13.facingFront", r);
        l.place("bwd", "g13.facingBack", r);
        return l;
    };
    // The travel boat shows how far across it is in its middle, its heading along its foot.
    defineLayout(lib, withFacing(Layout{"g13.travelBoat", 6}, {4, 52, 78, 20}));
    // The shore boat shows its position on its left, its heading and paddles on its right.
    Layout pos = withFacing(Layout{"g13.boatPosition", 7}, {126, 4, 50, 32});
    for (int k = 1; k <= 7; ++k) pos.label(k, "a" + std::to_string(k));
    pos.place("p1", "g13.paddle", {126, 40, 50, 16});
    pos.place("p2", "g13.paddle", {126, 58, 50, 16});
    defineOwn<BoatPositionMc>(lib, pos);
    Layout shore{"g13.shoreBoat", 2};
    shore.place("bmc", "g13.boatPosition", {0, 0, 180, 76}, 1, 1);
    shore.place("departure", "g13.departure", {0, 0, 180, 76}, 2, 2);
    defineOwn<ShoreBoatMc>(lib, shore);

    // The piece board: four slots, then four links.
    Layout link{"g13.chainLink", 10};
    link.label(10, "a2");
    defineOwn<ChainLinkMc>(lib, link);
    Layout board{"g13.pieceBoard", 2};
    board.place("chit", "g13.hit", {20, 200, 460, 90}, 1, 1);
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        const double x = 20.0 + (k - 1) * 120;
        board.place("p" + n, "g13.pieceSlot" + n, {x, 20, 100, 100}, 1, 1);
        board.place("c" + n, "g13.chainLink", {x, 20, 100, 100}, 2, 2);
        board.place("N" + n, "g13.button", {x, 140, 100, 60}, 2, 2);
    }
    defineOwn<PieceBoardMc>(lib, board);

    // The arrow clue in the box's window.
    Layout clue{"g13.arrowClue", 1};
    clue.place("but1", "g13.button", kButton);
    for (int k = 1; k <= 4; ++k)
        clue.place("arr" + std::to_string(k), "g13.arrow" + std::to_string(k),
                   {20.0 + (k - 1) * 120, 120, 100, 100});
    defineOwn<ArrowClueMc>(lib, clue);

    framework::defineOverlay(lib, Layout{"g13.overlay", 8});
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    definePlainSymbols(lib);
    defineOwnClips(lib);
    return framework::registerRows(lib, props(), sequenceLocks(), dialLocks(), clicks(), stagedTargets(),
                                   pickups(), reveals(), states(), exits(), facings(), pieceSlots(),
                                   arrows());
}

}  // namespace game13
