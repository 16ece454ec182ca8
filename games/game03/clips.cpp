// Game 3's scene clips and puzzles as pattern rows, and its two one-off clips: the lock holder
// of the book lock and the fan sockets.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game03/game03.hpp"
#include "games/game03/layout.hpp"
#include "platform/runtime.hpp"

namespace game03 {

using namespace framework::patterns;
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

// Collects the problems of rows that could not be registered.
using Problems = std::vector<std::string>;

struct Checked {
    Problems& out;
    void operator()(const RowCheck& r) const {
        if (!r) out.push_back(r.error);
    }
};

void sceneClips(SymbolLibrary& lib, const Checked& check) {
    // The four switches, each opening the reveal `A` beside it.
    struct SwitchRow {
        const char* name;
        const char* flag;
    };
    for (const SwitchRow& s : {SwitchRow{"starSwitch", "Ahit10"}, SwitchRow{"clockSwitch", "Ahit8"},
                               SwitchRow{"moonSwitch", "Ahit9"}, SwitchRow{"arrowSwitch", "Ahit11"}}) {
        std::string sym = std::string("g3.") + s.name;
        ClickClipRow sw;
        sw.clickable = "self";
        sw.openedFlag = s.flag;
        sw.also = {Effect::start("parent.A", Goto::playFrom(2))};
        sw.restoreTo = Target::label("end");
        sw.timeline = frames().neverUnlocks();
        check(registerClickClip(lib, clipLayout(sym), sw));
        RevealRow rv;
        rv.restoreIf = s.flag;
        rv.restoreTo = Target::label("end");
        rv.f1Unlock = true;
        rv.timeline = frames().unlockAt(20).sound(2, "slide");
        rv.reward = offers().at(sym + ".reveal");
        check(registerReveal(lib, clipLayout(sym + ".reveal"), rv));
    }
    RevealRow cluePaper;  // never started: it only stops at frame 1
    cluePaper.restoreTo = Target::frameNo(2);
    cluePaper.f1Unlock = false;
    cluePaper.timeline = frames().unlockAt(2);
    cluePaper.reward = offers().at("g3.cluePaperReveal");
    check(registerReveal(lib, clipLayout("g3.cluePaperReveal"), cluePaper));

    // Click clips: each opens once, from frame 2 to "end".
    struct ClickRow {
        std::string name;
        std::string clickable;
        std::string flag;
        framework::Frames timeline;
        Reward reward;
    };
    std::vector<ClickRow> clicks = {
        {"bookDrawer", "self", "Ahit13", frames().unlockAt(2).sound(2, "draw"), offers().at("g3.bookDrawer")},
        {"standClue", "oc", "Ahit1", frames().neverUnlocks().sound(2, "slide"), clue("Ahit1")},
        {"sprayClue", "oc", "Ahit12", frames().neverUnlocks().sound(2, "slide"), clue("Ahit12")},
        {"paperClue", "self", "Chit1", frames().unlockAt(2), clue("Chit1")},
        {"showSwitch1", "oc", "Ahit2", frames().neverUnlocks(), {}},
        {"showSwitch2", "self", "Bhit5", frames().unlockAt(2), {}},
    };
    for (int k = 1; k <= 4; ++k) {
        std::string n = std::to_string(k), bhit = "Bhit" + n, ahit = "Ahit" + std::to_string(2 + k);
        clicks.push_back({"fan1Clue" + n, "self", bhit, frames().unlockAt(6), clue(bhit)});
        clicks.push_back({"fan4Clue" + n, "self", ahit, frames().neverUnlocks(), clue(ahit)});
    }
    for (const ClickRow& c : clicks) {
        ClickClipRow row;
        row.clickable = c.clickable;
        row.openedFlag = c.flag;
        row.restoreTo = Target::label("end");
        row.timeline = c.timeline;
        row.reward = c.reward;
        check(registerClickClip(lib, clipLayout("g3." + c.name), row));
    }

    // The board of four slots that gives the third fan; the drop rules fill it and open it.
    SlotBoardRow board;
    board.slots = {"a1", "a2", "a3", "a4"};
    board.positionFlags = {"i6_Hit", "i7_Hit", "i8_Hit", "i9_Hit"};
    board.completion = BoardCompletion::Rule;
    board.delayMs = 300;
    board.restoreTo = Target::last();
    board.timeline = frames().unlockAt(10).sound(2, "slide");
    board.reward = offers().at("g3.board");
    check(registerSlotBoard(lib, clipLayout("g3.board"), board));
    for (int k = 1; k <= 4; ++k) {
        SlotRow slot;
        slot.positionFlag = board.positionFlags[k - 1];
        slot.timeline = frames().neverUnlocks();
        check(registerSlot(lib, clipLayout("g3.boardSlot" + std::to_string(k)), slot));
    }

    // The book in its inner window: a click brings it to "s1", the spray plays it on.
    StagedTargetRow book;
    book.stops = {Stop::byClick(Target::frameNo(1), "Bhit7", "self").sound("click").locking(false),
                  Stop::byDrop(Target::label("s1"), "i10_Hit").from(Goto::playFrom(3)).locking(false),
                  Stop::rest(Target::frameNo(40))};
    book.f1Unlock = true;
    book.timeline = frames().neverUnlocks();
    check(registerStagedTarget(lib, clipLayout("g3.book"), book));

    // State clips: the paper target and the book cover's inside.
    StateRow paperTarget;
    paperTarget.restoreIf = "i14_Hit";
    paperTarget.restoreTo = Target::last();
    paperTarget.f1Unlock = false;
    paperTarget.timeline = frames().neverUnlocks();
    check(registerState(lib, clipLayout("g3.paperTarget"), paperTarget));
    StateRow cover;
    cover.restoreIf = "Bhit6";
    cover.restoreTo = Target::last();
    cover.f1Unlock = false;
    cover.timeline = frames().neverUnlocks().sound(2, "slide");
    check(registerState(lib, clipLayout("g3.coverState"), cover));

    // The lock holder.
    platform::Symbol& holder = defineLayout(lib, clipLayout("g3.bookCover"));
    holder.factory = [] { return std::make_shared<LockHolderMc>(); };

    // The fan holder is a plain container; its sockets fill in the order a1 .. a4.
    defineLayout(lib, clipLayout("g3.fanHolder"));
    const char* fills[] = {"i2_Hit", "i3_Hit", "i4_Hit", "i5_Hit"};
    const char* clicksOf[] = {"Chit5", "Chit2", "Chit3", "Chit4"};
    for (int k = 0; k < 4; ++k) {
        platform::Symbol& s = defineLayout(lib, clipLayout("g3.fanSocket" + std::to_string(k + 1)));
        attachFactory<FanSocketMc>(s, SocketRow{fills[k], clicksOf[k]});
        // What the socket holds: nothing, a fan (filling, then filled), the fan clicked on.
        s.states.assign(static_cast<size_t>(s.frames), "fan");
        s.states.front() = "empty";
        s.states.back() = "on";
    }

    // The exit door plays as soon as "zoom23" is shown.
    ExitDoorRow door;
    door.start = ExitDoorRow::Start::Shown;
    door.timeline.lockOn = {1};
    check(registerExitDoor(lib, clipLayout("g3.exitDoor"), door));
}

}  // namespace

// The sixteen-button lock: the answer is the button names "n1" .. "n16" in order.
SequenceLockRow paperLockRow() {
    SequenceLockRow r;
    r.buttons = 16;
    r.letter = "n";
    r.token = SequenceLockRow::Token::Name;
    for (int k = 1; k <= 16; ++k) r.answer += "n" + std::to_string(k);
    r.handCursor = true;
    r.needs = "Chit1";
    r.pressSound = "arrowsnd";
    r.feedback = SequenceLockRow::Feedback::PlayEveryPress;
    r.onWrong = SequenceLockRow::OnWrong::Reset;
    r.solvedFlag = "puzzlesolved8";
    r.removes = {13};
    r.solveGo = Goto::playFrom(2);
    r.restoreTo = Target::label("end");
    r.f1Unlock = true;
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
                          .letter = "n",
                          .answer = d.answer,
                          .needs = d.needs,
                          .clickSound = "click",
                          .solvedFlag = d.solved,
                          .removes = d.removes,
                          .delayMs = 300,
                          .solveSound = d.solveSound,
                          .restoreTo = Target::label("end"),
                          .f1Unlock = true,
                          .timeline = t,
                          .reward = d.reward},
                         d.cluePerDial});
    }
    return locks;
}

namespace {

void puzzles(SymbolLibrary& lib, const Checked& check) {
    for (const DialLock& d : dialLocks())
        check(registerDialPuzzle(lib, clipLayout(std::string("g3.") + d.name), d.row));
    check(registerSequenceLock(lib, clipLayout("g3.paperLock"), paperLockRow()));
}

}  // namespace

std::vector<std::string> registerClips(SymbolLibrary& lib) {
    Problems problems;
    Checked check{problems};
    definePartSymbols(lib);
    sceneClips(lib, check);
    puzzles(lib, check);
    return problems;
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
