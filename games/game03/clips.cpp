// Game 3's scene clips and puzzles as pattern rows, and its two one-off clips: the lock holder
// of the book lock and the fan sockets.
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game03/game03.hpp"
#include "games/game03/layout.hpp"
#include "platform/runtime.hpp"

namespace game03 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::clue;
using framework::frames;
using framework::Stop;
using platform::Clip;
using platform::EventType;
using platform::SymbolLibrary;

namespace {

// ---------------------------------------------------------------- one-off clips

// `bookCover`: the book lock on frame 1; the opened cover on frame 2 ("end"), with a button
// `oc` that plays the cover's state clip `A`.
class LockHolderMc : public PatternClip {
public:
    void frameScript(int frame) override {
        if (frame == 1) {
            stop();
            if (flag("puzzlesolved5")) gotoAndStop("end");
            return;
        }
        if (frame != 2) return;
        stop();
        if (flag("Bhit6")) {
            gotoAndStop("end");
            return;
        }
        Clip* oc = child("oc");
        if (!oc) return;
        oc->buttonMode = true;
        std::weak_ptr<Clip> self = weak_from_this();
        oc->on(EventType::Click, "cover", [this, self, oc](platform::Event&) {
            auto keep = self.lock();
            if (!keep || discarded()) return;
            sound("click");
            setFlag("Bhit6");
            oc->off(EventType::Click, "cover");
            oc->buttonMode = false;
            if (Clip* a = child("A")) a->gotoAndPlay(2);
        });
    }
};

// One socket of the fan holder: empty, filled ("s1"), clicked ("end"). The socket whose
// click animation ends with all four clicked sends the game on to the exit.
struct SocketRow {
    std::string fillFlag;
    std::string clickFlag;
};

const char* const kClickFlags[] = {"Chit2", "Chit3", "Chit4", "Chit5"};

class FanSocketMc : public PatternClip {
public:
    explicit FanSocketMc(std::shared_ptr<const SocketRow> r) : row_(std::move(r)) {}
    void frameScript(int frame) override {
        const int filled = frameOf(Target::label("s1")), end = frameOf(Target::label("end"));
        if (frame == 1) {
            stop();
            if (flag(row_->fillFlag)) gotoAndStop("s1");
            return;
        }
        if (frame == filled) {
            stop();
            unlock();
            if (flag(row_->clickFlag)) {
                gotoAndStop("end");
                return;
            }
            buttonMode = true;
            std::weak_ptr<Clip> self = weak_from_this();
            on(EventType::Click, "ll", [this, self, filled](platform::Event&) {
                auto keep = self.lock();
                if (!keep || discarded()) return;
                sound("click");
                setFlag(row_->clickFlag);
                off(EventType::Click, "ll");
                buttonMode = false;
                gotoAndPlay(filled + 1);
            });
            return;
        }
        if (frame == end) {
            stop();
            for (const char* f : kClickFlags)
                if (!flag(f)) return;
            if (Host* h = host()) h->showView("zoom23");
        }
    }

private:
    std::shared_ptr<const SocketRow> row_;
};

// ---------------------------------------------------------------- rows

// Every reward of the game is offered on the part "mc".
Reward pickup(int item, const std::string& taken) { return framework::pickup(item, taken, "mc"); }

// A fan socket registered with its layout, which registerRows finds for its rows. What the
// socket holds: nothing, a fan (filling, then filled), the fan clicked on.
RowCheck registerRow(SymbolLibrary& lib, const Layout& layout, const SocketRow& row) {
    platform::Symbol& s = defineLayout(lib, layout);
    attachFactory<FanSocketMc>(s, row);
    s.states.assign(static_cast<size_t>(s.frames), "fan");
    s.states.front() = "empty";
    s.states.back() = "on";
    return {};
}

// The four switches, each opening the reveal `A` beside it.
struct SwitchRow {
    const char* name;
    const char* flag;
};
const SwitchRow kSwitches[] = {
    {"starSwitch", "Ahit10"}, {"clockSwitch", "Ahit8"}, {"moonSwitch", "Ahit9"}, {"arrowSwitch", "Ahit11"}};

std::string switchSymbol(const SwitchRow& s) { return std::string("g3.") + s.name; }

// Click clips: the switches, and the clips that each open once, from frame 2 to "end".
ClipRows<ClickClipRow> clicks() {
    ClipRows<ClickClipRow> out;
    for (const SwitchRow& s : kSwitches)
        out.push_back({.layout = clipLayout(switchSymbol(s)),
                       .row = {.openedFlag = s.flag,
                               .also = {Effect::start("parent.A", Goto::playFrom(2))},
                               .timeline = frames().neverUnlocks()}});
    struct ClickRow {
        std::string name;
        std::string clickable;
        std::string flag;
        framework::Frames timeline;
        Reward reward;
    };
    std::vector<ClickRow> defs = {
        {"bookDrawer", "self", "Ahit13", frames().unlockAt(2).sound(2, "draw"), offers().at("g3.bookDrawer")},
        {"standClue", "oc", "Ahit1", frames().neverUnlocks().sound(2, "slide"), clue("Ahit1")},
        {"sprayClue", "oc", "Ahit12", frames().neverUnlocks().sound(2, "slide"), clue("Ahit12")},
        {"paperClue", "self", "Chit1", frames().unlockAt(2), clue("Chit1")},
        {"showSwitch1", "oc", "Ahit2", frames().neverUnlocks(), {}},
        {"showSwitch2", "self", "Bhit5", frames().unlockAt(2), {}},
    };
    for (int k = 1; k <= 4; ++k) {
        std::string n = std::to_string(k), bhit = "Bhit" + n, ahit = "Ahit" + std::to_string(2 + k);
        defs.push_back({"fan1Clue" + n, "self", bhit, frames().unlockAt(6), clue(bhit)});
        defs.push_back({"fan4Clue" + n, "self", ahit, frames().neverUnlocks(), clue(ahit)});
    }
    for (const ClickRow& c : defs)
        out.push_back({.layout = clipLayout("g3." + c.name),
                       .row = {.clickable = c.clickable,
                               .openedFlag = c.flag,
                               .timeline = c.timeline,
                               .reward = c.reward}});
    return out;
}

ClipRows<RevealRow> reveals() {
    ClipRows<RevealRow> out;
    for (const SwitchRow& s : kSwitches)
        out.push_back({.layout = clipLayout(switchSymbol(s) + ".reveal"),
                       .row = {.restoreIf = s.flag,
                               .restoreTo = Target::label("end"),
                               .f1Unlock = true,
                               .timeline = frames().unlockAt(20).sound(2, "slide"),
                               .reward = offers().at(switchSymbol(s) + ".reveal")}});
    // Never started: it only stops at frame 1.
    out.push_back({.layout = clipLayout("g3.cluePaperReveal"),
                   .row = {.restoreTo = Target::frameNo(2),
                           .timeline = frames().unlockAt(2),
                           .reward = offers().at("g3.cluePaperReveal")}});
    return out;
}

// The board of four slots that gives the third fan; the drop rules fill it and open it.
const std::vector<std::string> kBoardPositions = {"i6_Hit", "i7_Hit", "i8_Hit", "i9_Hit"};

ClipRows<SlotBoardRow> boards() {
    return {{.layout = clipLayout("g3.board"),
             .row = {.slots = {"a1", "a2", "a3", "a4"},
                     .positionFlags = kBoardPositions,
                     .timeline = frames().unlockAt(10).sound(2, "slide"),
                     .reward = offers().at("g3.board")}}};
}

ClipRows<SlotRow> slots() {
    ClipRows<SlotRow> out;
    for (int k = 1; k <= 4; ++k)
        out.push_back({.layout = clipLayout("g3.boardSlot" + std::to_string(k)),
                       .row = {.positionFlag = kBoardPositions[static_cast<size_t>(k - 1)],
                               .timeline = frames().neverUnlocks()}});
    return out;
}

// The book in its inner window: a click brings it to "s1", the spray plays it on.
ClipRows<StagedTargetRow> stagedTargets() {
    return {
        {.layout = clipLayout("g3.book"),
         .row = {
             .stops = {Stop::byClick(Target::frameNo(1), "Bhit7", "self").sound("click").locking(false),
                       Stop::byDrop(Target::label("s1"), "i10_Hit").from(Goto::playFrom(3)).locking(false),
                       Stop::rest(Target::frameNo(40))},
             .timeline = frames().neverUnlocks()}}};
}

// State clips: the paper target and the book cover's inside.
ClipRows<StateRow> states() {
    return {
        {.layout = clipLayout("g3.paperTarget"),
         .row = {.restoreIf = "i14_Hit", .timeline = frames().neverUnlocks()}},
        {.layout = clipLayout("g3.coverState"),
         .row = {.restoreIf = "Bhit6", .timeline = frames().neverUnlocks().sound(2, "slide")}},
    };
}

// The fan holder's sockets, filled in the order a1 .. a4.
ClipRows<SocketRow> sockets() {
    const char* fills[] = {"i2_Hit", "i3_Hit", "i4_Hit", "i5_Hit"};
    const char* clicksOf[] = {"Chit5", "Chit2", "Chit3", "Chit4"};
    ClipRows<SocketRow> out;
    for (int k = 0; k < 4; ++k)
        out.push_back({.layout = clipLayout("g3.fanSocket" + std::to_string(k + 1)),
                       .row = {.fillFlag = fills[k], .clickFlag = clicksOf[k]}});
    return out;
}

// The exit door plays as soon as "zoom23" is shown.
ClipRows<ExitDoorRow> exits() {
    return {{.layout = clipLayout("g3.exitDoor"),
             .row = {.start = ExitDoorRow::Start::Shown, .timeline = {.lockOn = {1}}}}};
}

// The lock holder, and the fan holder, a plain container.
void defineOwnClips(SymbolLibrary& lib) {
    framework::defineOwn<LockHolderMc>(lib, clipLayout("g3.bookCover"));
    defineLayout(lib, clipLayout("g3.fanHolder"));
}

}  // namespace

// The sixteen-button lock: the answer is the button names "n1" .. "n16" in order.
SequenceLockRow paperLockRow() {
    SequenceLockRow r;
    r.buttons = 16;
    r.token = SequenceLockRow::Token::Name;
    for (int k = 1; k <= 16; ++k) r.answer += "n" + std::to_string(k);
    r.needs = "Chit1";
    r.pressSound = "arrowsnd";
    r.feedback = SequenceLockRow::Feedback::PlayEveryPress;
    r.onWrong = SequenceLockRow::OnWrong::Reset;
    r.solvedFlag = "puzzlesolved8";
    r.removes = {13};
    r.timeline = frames().unlockAt(10).sound(2, "slide");
    r.reward = pickup(14, "paper_taken");
    return r;
}

std::vector<DialLock> dialLocks() {
    // What varies from lock to lock; the rest is the same for all seven.
    struct Dial {
        const char* name;
        std::vector<int> answer;
        Cond needs;
        const char* solved;
        std::vector<int> removes;
        int rest;
        const char* solveSound;  // with the delayed play; else "slide" at frame 2
        Reward reward;
        bool cluePerDial = false;
        std::vector<FrameEffect> effects = {};
    };
    const Dial dials[] = {
        {"standLock", {3, 4, 1, 2}, "Ahit1", "puzzlesolved1", {}, 2, "cboard", pickup(1, "stand_taken")},
        {"fan1Lock",
         {3, 4, 2, 1},
         "Bhit1 & Bhit2 & Bhit3 & Bhit4",
         "puzzlesolved2",
         {1},
         10,
         "",
         pickup(2, "fan1_taken"),
         true},
        {"fan4Lock",
         {3, 4, 2, 1},
         "Ahit3 & Ahit4 & Ahit5 & Ahit6",
         "puzzlesolved3",
         {},
         2,
         "cboard",
         pickup(5, "fan4_taken"),
         true},
        {"sprayLock", {4, 5, 3, 2}, "Ahit12", "puzzlesolved4", {}, 15, "", pickup(10, "sparay_taken")},
        // The holder shows the opened cover at frame 9.
        {"bookLock",
         {2, 4, 1, 3},
         "i10_Hit",
         "puzzlesolved5",
         {11},
         10,
         "",
         {},
         false,
         {{9, Effect::start("parent", Goto::show(2))}}},
        {"cluePaperLock", {5, 7, 4}, "Bhit6", "puzzlesolved6", {}, 10, "", pickup(13, "cluepaper2_taken")},
        {"fan2Lock", {10, 6, 6, 7}, "i14_Hit", "puzzlesolved9", {}, 10, "", pickup(3, "fan2_taken")},
    };
    std::vector<DialLock> locks;
    for (const Dial& d : dials) {
        Timeline t = frames().unlockAt(d.rest).sound(2, *d.solveSound ? "" : "slide");
        t.effects = d.effects;
        locks.push_back({d.name,
                         {.dials = static_cast<int>(d.answer.size()),
                          .answer = d.answer,
                          .needs = d.needs,
                          .solvedFlag = d.solved,
                          .removes = d.removes,
                          .solveSound = d.solveSound,
                          .timeline = t,
                          .reward = d.reward},
                         d.cluePerDial});
    }
    return locks;
}

namespace {

ClipRows<DialPuzzleRow> dialRows() {
    ClipRows<DialPuzzleRow> out;
    for (const DialLock& d : dialLocks())
        out.push_back({.layout = clipLayout(std::string("g3.") + d.name), .row = d.row});
    return out;
}

ClipRows<SequenceLockRow> sequenceRows() {
    return {{.layout = clipLayout("g3.paperLock"), .row = paperLockRow()}};
}

}  // namespace

std::vector<std::string> registerClips(SymbolLibrary& lib) {
    definePartSymbols(lib);
    defineOwnClips(lib);
    return framework::registerRows(lib, clicks(), reveals(), boards(), slots(), stagedTargets(), states(),
                                   sockets(), exits(), dialRows(), sequenceRows());
}

const std::map<std::string, Reward>& offers() {
    static const std::map<std::string, Reward> table = {
        {"g3.starSwitch.reveal", pickup(6, "star_taken")},
        {"g3.clockSwitch.reveal", pickup(7, "clock_taken")},
        {"g3.moonSwitch.reveal", pickup(8, "moon_taken")},
        {"g3.arrowSwitch.reveal", pickup(9, "arrow_taken")},
        {"g3.cluePaperReveal", pickup(13, "cluepaper2_taken")},
        {"g3.bookDrawer", pickup(11, "book_taken")},
        {"g3.board", pickup(4, "fan3_taken")},
    };
    return table;
}

}  // namespace game03
