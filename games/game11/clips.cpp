// Game 11's scene clips: one pattern row per clip, registered with its layout, and the clue
// loop, a looping animation of this game's own.
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game11/game11.hpp"

namespace game11 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::clue;
using framework::frames;
using framework::pickup;
using framework::Stop;

namespace {

// Plays continuously while its view is shown; each pass through its last frame marks the
// first lock's clue as seen.
class ClueLoopMc : public PatternClip {
public:
    // Must equal the frame count of the g11.clueLoop layout, which registerClueLoop() checks
    // before it registers the clip.
    static constexpr int kFrames = 90;
    void frameScript(int frame) override {
        // The loop comes through frame 90 again and again; testing the flag first means it is set
        // on the first pass only. Lock 1 in locks() needs this flag before it can be solved.
        if (frame == kFrames && !flag("Clue_saw1")) setFlag("Clue_saw1");
    }
};

// Refuses a layout the class cannot work with: with 60 frames the script would never meet frame 90
// and Clue_saw1 would stay unset, and a clip stopped at its start would not get there either. The
// error is traced here and also returned, so that registerClips() can list it.
RowCheck registerClueLoop(platform::SymbolLibrary& lib, const Layout& layout) {
    if (layout.frames != ClueLoopMc::kFrames || layout.stopAtStart) {
        RowCheck bad{"clue loop \"" + layout.symbol + "\": needs 90 frames that play from the start"};
        platform::trace(bad.error);
        return bad;
    }
    defineLayout(lib, layout).factory = [] { return std::make_shared<ClueLoopMc>(); };
    return {};
}

// One row of the table in revealRows(): `trigger` is the hit flag that opens the clip, `lockOff`
// the frame that ends the lock begun on frame 2, and `reward` with `taken` the item then offered
// and its taken flag.
struct Reveal {
    const char* symbol;
    const char* trigger;
    int lastFrame;
    int lockOff;
    std::map<int, std::string> sounds;
    int reward;
    const char* taken;
};

struct Click {
    const char* symbol;
    int number;  // K of `puzzle_solvdK`
    int lastFrame;
    bool drawer;  // "Drawopen" at frame 2
    Reward reward;
};

}  // namespace

// Numbers are not unique: the last row repeats number 3 with the same answer and clue, but its own
// instance, so the lock in main2 and the one in zoom3 are one puzzle shown twice. Change the
// answer in both rows. The table is static, so the returned reference stays valid.
const std::vector<Lock>& locks() {
    static const std::vector<Lock> table = {
        {1, "zoom6", "lock1", {3, 1, 4, 2}, "Clue_saw1", {}, 3, {}, 0, "Drawopen", 1, "board_taken1"},
        {2, "zoom10", "lock2", {3, 1, 7, 8, 2, 4}, "Clue_saw2", {}, 3, {}, 0, "cupboard", 0, ""},
        {3, "zoom3", "lock3", {2, 4, 1, 3}, "Clue_saw3", {6}, 14, {2}, 13, "", 0, ""},
        {4, "zoom8", "lock4", {2, 7, 4, 6, 5}, "Clue_saw4", {}, 3, {}, 0, "Drawopen", 7, "scissor_taken1"},
        {5, "zoom15", "lock5", {10, 6, 5, 7, 9}, "Clue_saw5", {10}, 10, {2}, 9, "slide", 11, "bkey_taken2"},
        {6, "zoom18", "lock6", {6, 3, 7, 5}, "Clue_saw6", {12}, 3, {}, 0, "cupboard", 13, "rod_taken1"},
        {7,
         "zoom20",
         "lock7",
         {5, 3, 6, 3, 1, 6, 4, 2, 3},
         "Clue_saw7",
         {14},
         3,
         {},
         0,
         "cupboard",
         15,
         "finkey_taken1"},
        // The room copy of the third: the same lock, it uses up nothing; open, it leads on.
        {3, "main2", "lock3room", {2, 4, 1, 3}, "Clue_saw3", {}, 14, {2}, 13, "", 0, "", true},
    };
    return table;
}

// Number, item and taken flag repeat those of locks 5, 6 and 7, because a twin offers the same
// item as its lock. Both places must name the same taken flag, or an item taken in one would still
// be offered in the other.
const std::vector<Twin>& twins() {
    static const std::vector<Twin> table = {
        {5, "zoom22", 5, 10, 11, "bkey_taken2"},
        {6, "zoom23", 4, 2, 13, "rod_taken1"},
        {7, "zoom24", 9, 2, 15, "finkey_taken1"},
    };
    return table;
}

// Built from the instance and not the number, since number 3 occurs twice: the copies become
// "g11.lock3" and "g11.lock3room".
std::string lockSymbol(const Lock& l) { return std::string("g11.") + l.instance; }

// Turns a table row into the framework's puzzle row: number, answer and used-up items first, then
// the clue flag the lock needs, then its timeline and reward.
DialPuzzleRow lockRow(const Lock& l) {
    DialPuzzleRow r = framework::numberedLock(l.number, l.answer, l.removes).needs(l.clue);
    framework::Frames t = frames().sound(2, l.sound);
    for (int on : l.lockOn) t.lockFrom(on);
    // A lockOff of 0 stands for no unlocking frame. Lock 3 locks on frame 2 and unlocks on 13;
    // lock 1 has neither and takes the other branch.
    if (l.lockOff)
        t.unlockAt(l.lockOff);
    else
        t.neverUnlocks();
    r.timeline = t;
    r.reward = pickup(l.reward, l.taken);
    return r;
}

// The order puzzle: the even buttons upward, once the clue has been seen.
SequenceLockRow orderRow() {
    // Item 1, which solving uses up, is the reward of lock 1, so that lock comes first. The solved
    // flag order_clikd1 is also what uncovers the area in stateRows(); rename it in both places.
    return {.buttons = 10,
            .letter = "S",
            .token = SequenceLockRow::Token::Id,
            .letterFrom = 10,
            .answer = kOrderAnswer,
            .pressGuard = "order_saw1",
            .pressSound = "change",
            .feedback = SequenceLockRow::Feedback::ShowOnRight,
            .onWrong = SequenceLockRow::OnWrong::Reset,
            .solvedFlag = "order_clikd1",
            .removes = {1},
            .solveDelayMs = 200,
            .timeline = frames().neverUnlocks()};
}

namespace {

// Every row of locks() becomes a clip, the room copy included, so seven puzzles give eight clips.
ClipRows<DialPuzzleRow> lockRows() {
    ClipRows<DialPuzzleRow> out;
    for (const Lock& l : locks()) {
        out.push_back({.layout = clipLayout(lockSymbol(l)), .row = lockRow(l)});
    }
    return out;
}

ClipRows<RevealRow> revealRows() {
    ClipRows<RevealRow> out;
    // The twins rest on frame 1 until their puzzle is solved; nothing ever plays them.
    for (const Twin& t : twins())
        out.push_back({.layout = clipLayout("g11.twin" + std::to_string(t.number)),
                       .row = {.restoreIf = "num" + std::to_string(t.number) + "_Corrected",
                               .timeline = frames().neverUnlocks(),
                               .reward = pickup(t.reward, t.taken)}});
    // The rows form a chain: item 7, from lock 4, yields item 8, whose drop yields 9, whose drop
    // yields 10. The last row stands apart and turns item 11, from lock 5, into 12.
    const Reveal reveals[] = {
        {"g11.scissorTarget", "i7_Hit", 61, 60, {}, 8, "star_taken1"},
        {"g11.starTarget", "i8_Hit", 13, 12, {{9, "slide"}}, 9, "key_taken1"},
        {"g11.keyTarget", "i9_Hit", 9, 7, {{7, "cupboard"}}, 10, "wtscroll_taken1"},
        {"g11.secondKeyTarget", "i11_Hit", 12, 11, {}, 12, "pscrl_taken1"},
    };
    // The first row, for example, is locked from frame 2 until frame 60 while it opens.
    for (const Reveal& v : reveals)
        out.push_back({.layout = clipLayout(v.symbol),
                       .row = {.restoreIf = v.trigger,
                               .timeline = frames().lock(2, v.lockOff).sounds(v.sounds),
                               .reward = pickup(v.reward, v.taken)}});
    return out;
}

ClipRows<ClickClipRow> clickRows() {
    // The number only builds the flag, so row 3 sets "puzzle_solvd3". Numbers 7 and 8 belong to
    // the radio and its battery compartment in stagedRows() and must not be used here. The notes
    // run one behind the locks they help: note 4 gives the clue for lock 5.
    const Click clicks[] = {
        {"g11.drawer1", 1, 3, true, pickup(4, "battery_taken3")},
        {"g11.drawer2", 2, 3, true, pickup(5, "battery_taken4")},
        {"g11.drawer3", 3, 3, true, pickup(14, "purse_taken1")},
        {"g11.note4", 4, 2, false, clue("Clue_saw5")},
        {"g11.note5", 5, 2, false, clue("Clue_saw6")},
        {"g11.note6", 6, 2, false, clue("Clue_saw7")},
    };
    ClipRows<ClickClipRow> out;
    for (const Click& c : clicks)
        out.push_back({.layout = clipLayout(c.symbol),
                       .row = {.openedFlag = "puzzle_solvd" + std::to_string(c.number),
                               .timeline = frames().neverUnlocks().sound(2, c.drawer ? "Drawopen" : ""),
                               .reward = c.reward}});
    return out;
}

ClipRows<PickupRow> pickupRows() {
    // Items 2 and 3 are the first two of the four batteries; 4 and 5 lie in drawers 1 and 2 of
    // clickRows().
    const std::pair<const char*, PickupPart> pickups[] = {
        {"g11.phone", {"oc", 6, "phone_taken1", {}}},
        {"g11.battery1", {"oc", 2, "battery_taken1", {}}},
        {"g11.battery2", {"oc", 3, "battery_taken2", {}}},
    };
    ClipRows<PickupRow> out;
    for (const auto& [symbol, part] : pickups)
        out.push_back({.layout = clipLayout(symbol), .row = {.pickup = part}});
    return out;
}

ClipRows<ItemPropRow> propRows() {
    // Hides on the same flag the phone's pickup sets, so the phone disappears from both places at
    // once.
    return {{.layout = clipLayout("g11.phoneProp"), .row = {.part = "oc", .hideIf = "phone_taken1"}}};
}

ClipRows<SequenceLockRow> sequenceRows() { return {{.layout = clipLayout("g11.order"), .row = orderRow()}}; }

// The area cover: its four close-up hotspots show once the order puzzle is solved.
ClipRows<StateRow> stateRows() {
    return {{.layout = clipLayout("g11.cover"),
             .row = {.restoreIf = "order_clikd1", .timeline = frames().neverUnlocks()}}};
}

ClipRows<StagedTargetRow> stagedRows() {
    // The battery compartment: opens on `mc1`, then waits at one place per battery.
    StagedTargetRow compartment{.stops = {Stop::byClick(Target::frameNo(1), "puzzle_solvd8", "mc1")},
                                .reward = {.effects = {Effect::start("parent", Goto::show(3))}}};
    const char* places[] = {"a", "b", "c", "d"};
    // Place k waits for item k + 2: at "a" for i2_Hit, after which the clip plays from "a1", and
    // so on to "d" for i5_Hit. The rest at "e" has to be added after the loop, as the stops are
    // listed in playing order.
    for (int k = 0; k < 4; ++k)
        compartment.stops.push_back(
            Stop::byDrop(Target::label(places[k]), "i" + std::to_string(k + 2) + "_Hit")
                .from(Goto::playFrom(std::string(places[k]) + "1")));
    compartment.stops.push_back(Stop::rest(Target::label("e")));
    // The radio waits on frame 2 for i5_Hit, the flag of the compartment's last place, and rests
    // on frame 3, the frame the compartment's reward also shows on its parent. Clue_saw3 is what
    // lock 3 and its room copy need.
    return {
        // The radio: its cover opens on `mc`; with all four batteries in it works and gives the clue.
        {.layout = clipLayout("g11.radio"),
         .row = {.stops = {Stop::byClick(Target::frameNo(1), "puzzle_solvd7", "mc").locking(false),
                           Stop::byFlag(Target::frameNo(2), "i5_Hit").locking(false),
                           Stop::rest(Target::frameNo(3))},
                 .reward = clue("Clue_saw3")}},
        {.layout = clipLayout("g11.compartment"), .row = compartment},
    };
}

// The last door: the baton brings it to "a", the key plays the ending.
ClipRows<ExitDoorRow> exitRows() {
    // The timeline is locked from frame 2 to 12 and again from 14, which leaves frame 13 open for
    // the second stop. Item 13 comes from lock 6 and item 15 from lock 7, so both locks must be
    // solved before the door can open.
    return {
        {.layout = clipLayout("g11.door"),
         .row = {.start = ExitDoorRow::Start::Drop,
                 .timeline = frames().lock(2, 12).lockFrom(14),
                 .delayMs = 500,
                 .stops = {{1, "i13_Hit", Goto::show("a"), false}, {13, "i15_Hit", Goto::show(58), false}}}}};
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    definePlainSymbols(lib);
    std::vector<std::string> errors =
        framework::registerRows(lib, lockRows(), revealRows(), clickRows(), pickupRows(), propRows(),
                                sequenceRows(), stateRows(), stagedRows(), exitRows());
    // The clue loop has a class of its own instead of a pattern row, so it is registered
    // separately, whatever errors the rows gave. An empty result means that every clip was
    // accepted.
    if (const RowCheck loop = registerClueLoop(lib, clipLayout("g11.clueLoop")); !loop)
        errors.push_back(loop.error);
    return errors;
}

}  // namespace game11
