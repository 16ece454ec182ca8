// Game 4's scene clips: one pattern row per clip, registered with its layout.
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "games/game04/game04.hpp"
#include "games/game04/layout.hpp"

namespace game04 {

using namespace framework::patterns;
using framework::ClipRows;
using framework::frames;
using framework::pickup;

namespace {

const int kDoorLockOn[] = {2, 4, 8, 14, 20, 26, 33, 38, 43, 48, 55, 63, 68, 74, 78, 82, 85};

}  // namespace

const std::map<std::string, Reward>& openerRewards() {
    static const std::map<std::string, Reward> table = {
        {"g4.cabinet", pickup(2, "cluepaper2_taken", "mc")},
        {"g4.boxLid", pickup(4, "cluepaper4_taken", "mc")},
        {"g4.compartment", pickup(5, "cluepaper5_taken", "mc")},
        {"g4.leverTarget", pickup(8, "kittar_taken", "mc")},
    };
    return table;
}

std::vector<DialPuzzle> dialPuzzles() {
    // What varies from puzzle to puzzle; the rest is the same for all eight.
    struct Dials {
        const char* view;
        int endFrame;
        std::vector<int> answer;
        const char* needs;
        int item;  // 0: offers nothing
        const char* taken;
    };
    const Dials dials[] = {
        {"zoom2", 22, {4, 1, 2, 3}, "Chit1", 6, "box_taken"},
        {"zoom4", 22, {3, 4, 2}, "Chit2", 7, "lever_taken"},
        {"zoom7", 21, {2, 1, 3}, "Chit2", 9, "key1_taken"},
        {"zoom10", 21, {8, 9}, "i9_Hit", 1, "cluepaper1_taken"},
        {"zoom14", 20, {3, 3, 2}, "Bhit1 & Bhit2 & Bhit3", 11, "circle_taken"},
        {"zoom15", 2, {7, 6, 10, 9}, "Chit6", 0, ""},
        {"zoom17", 23, {6, 5, 6}, "Chit5", 3, "cluepaper3_taken"},
        {"zoom19", 20, {4, 1, 3, 2}, "Dhit1", 10, "key2_taken"},
    };
    std::vector<DialPuzzle> out;
    for (const Dials& d : dials)
        out.push_back({d.view,
                       "A",
                       d.endFrame,
                       {.dials = static_cast<int>(d.answer.size()),
                        .answer = d.answer,
                        .needs = d.needs,
                        .solvedFlag = "puzzlesolved" + std::to_string(out.size() + 1),
                        .reward = pickup(d.item, d.taken, "mc")}});
    // The circle lock sends the player to the cabinet at once; its "end" only shows it solved.
    DialPuzzleRow& circle = out[kCircleLock - 1].row;
    circle.removes = {11};
    circle.delayMs = 0;
    circle.solveView = "zoom16";
    circle.timeline = frames().neverUnlocks();
    // The last takes the five clue papers.
    out[kPaperLock - 1].row.removes = {1, 2, 3, 4, 5};
    return out;
}

namespace {

// The reward `openerRewards()` gives the layout's symbol.
Reward rewardOf(const Layout& l) { return openerRewards().at(l.symbol); }

ClipRows<DialPuzzleRow> dialLocks() {
    ClipRows<DialPuzzleRow> out;
    const auto dials = dialPuzzles();
    for (size_t i = 0; i < dials.size(); ++i) {
        const auto& d = dials[i];
        const std::string symbol = "g4.dialPuzzle" + std::to_string(i + 1);
        out.push_back(
            {.layout = art::dialPuzzle(symbol.c_str(), d.row.dials, d.endFrame, !d.row.reward.empty()),
             .row = d.row});
    }
    return out;
}

// "zoom16" A: opens by itself once the circle lock is solved.
ClipRows<FirstViewRow> firstViews() {
    const Layout cabinet = art::cabinet();
    return {{.layout = cabinet,
             .row = {.start = FirstViewRow::Start::Both,
                     .condition = "puzzlesolved6",
                     .openedFlag = "Ahit1",
                     .flagAtStart = false,
                     .restoreTo = Target::label("end"),
                     .f1Unlock = true,
                     .reward = rewardOf(cabinet)}}};
}

ClipRows<ClickClipRow> clicks() {
    ClipRows<ClickClipRow> out;
    // The box lid and the kittar compartment share their opened flag.
    for (const auto& [layout, part] : {std::pair{art::boxLid(), "self"}, std::pair{art::compartment(), "oc"}})
        out.push_back({.layout = layout,
                       .row = {.clickable = part, .openedFlag = "Ahit3", .reward = rewardOf(layout)}});
    // "iner4": the five pieces assembled, once all five are taken.
    out.push_back({.layout = art::assembly(),
                   .row = {.openedFlag = "Dhit1",
                           .wiredIf = "cluepaper1_taken & cluepaper2_taken & cluepaper3_taken & "
                                      "cluepaper4_taken & cluepaper5_taken",
                           .timeline = frames().neverUnlocks()}});
    return out;
}

ClipRows<FlagShowRow> paperPieces() {
    ClipRows<FlagShowRow> out;
    for (int k = 1; k <= 5; ++k)
        out.push_back({.layout = art::paperPiece(k),
                       .row = {.shownIf = Cond("cluepaper" + std::to_string(k) + "_taken")}});
    return out;
}

// "zoom6" A: the lever opens it on the kittar.
ClipRows<RevealRow> reveals() {
    const Layout lever = art::leverTarget();
    return {{.layout = lever, .row = {.restoreIf = "i7_Hit", .reward = rewardOf(lever)}}};
}

// "zoom8" A: key 1 opens the door; its twin shows it open at "s1".
ClipRows<StateRow> states() {
    return {
        {.layout = art::keyDoor(), .row = {.restoreIf = "i9_Hit"}},
        {.layout = art::keyDoorTwin(), .row = {.restoreIf = "i9_Hit", .restoreTo = Target::label("s1")}},
    };
}

// "zoom24" A: key 2 opens the exit lock, which leads to "main2".
ClipRows<LockClipRow> lockClips() {
    return {{.layout = art::exitLock(),
             .row = {.restoreIf = "i10_Hit", .timeline = frames().neverUnlocks(), .view = "main2"}}};
}

// "main2" door: the exit.
ClipRows<ExitDoorRow> exits() {
    ExitDoorRow r{
        .start = ExitDoorRow::Start::ViewHook, .trigger = "i10_Hit", .timeline = frames().neverUnlocks()};
    r.timeline.lockOn.assign(std::begin(kDoorLockOn), std::end(kDoorLockOn));
    return {{.layout = art::exitDoor(), .row = r}};
}

}  // namespace

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    art::definePlainSymbols(lib);
    return framework::registerRows(lib, dialLocks(), firstViews(), clicks(), paperPieces(), reveals(),
                                   states(), lockClips(), exits());
}

}  // namespace game04
