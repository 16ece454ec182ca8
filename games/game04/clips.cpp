// Game 4's scene clips: one pattern row per clip, registered with its layout.
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
#include "framework/vocab.hpp"
#include "games/game04/game04.hpp"
#include "games/game04/layout.hpp"

namespace game04 {

using namespace framework::patterns;
using framework::frames;
using framework::pickup;

namespace {

const int kDoorLockOn[] = {2, 4, 8, 14, 20, 26, 33, 38, 43, 48, 55, 63, 68, 74, 78, 82, 85};

}  // namespace

std::vector<DialPuzzle> dialPuzzles() {
    struct Item {
        int id;
        const char* taken;
    };
    auto row = [](std::vector<int> answer, const char* needs, int n, Item reward) {
        DialPuzzleRow r;
        r.dials = static_cast<int>(answer.size());
        r.answer = std::move(answer);
        r.needs = needs;
        r.clickSound = "click";
        r.solvedFlag = "puzzlesolved" + std::to_string(n);
        r.delayMs = 300;
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        if (reward.id) r.reward = pickup(reward.id, reward.taken, "mc");
        return r;
    };
    // The circle lock sends the player to the cabinet at once; its "end" only shows it solved.
    DialPuzzleRow circle = row({7, 6, 10, 9}, "Chit6", 6, {0, nullptr});
    circle.removes = {11};
    circle.delayMs = 0;
    circle.solveView = "zoom16";
    circle.timeline = frames().neverUnlocks();
    DialPuzzleRow last = row({4, 1, 3, 2}, "Dhit1", 8, {10, "key2_taken"});
    last.removes = {1, 2, 3, 4, 5};
    return {
        {"zoom2", "A", 22, row({4, 1, 2, 3}, "Chit1", 1, {6, "box_taken"})},
        {"zoom4", "A", 22, row({3, 4, 2}, "Chit2", 2, {7, "lever_taken"})},
        {"zoom7", "A", 21, row({2, 1, 3}, "Chit2", 3, {9, "key1_taken"})},
        {"zoom10", "A", 21, row({8, 9}, "i9_Hit", 4, {1, "cluepaper1_taken"})},
        {"zoom14", "A", 20, row({3, 3, 2}, "Bhit1 & Bhit2 & Bhit3", 5, {11, "circle_taken"})},
        {"zoom15", "A", 2, circle},
        {"zoom17", "A", 23, row({6, 5, 6}, "Chit5", 7, {3, "cluepaper3_taken"})},
        {"zoom19", "A", 20, last},
    };
}

std::vector<std::string> registerClips(platform::SymbolLibrary& lib) {
    RowErrors keep;
    art::definePlainSymbols(lib);

    const auto dials = dialPuzzles();
    for (size_t i = 0; i < dials.size(); ++i) {
        const auto& d = dials[i];
        const std::string symbol = "g4.dialPuzzle" + std::to_string(i + 1);
        keep(registerDialPuzzle(
            lib, art::dialPuzzle(symbol.c_str(), d.row.dials, d.endFrame, !d.row.reward.empty()), d.row));
    }

    {  // "zoom16" A: opens by itself once the circle lock is solved.
        FirstViewRow r;
        r.start = FirstViewRow::Start::Both;
        r.condition = "puzzlesolved6";
        r.openedFlag = "Ahit1";
        r.flagAtStart = false;
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.reward = pickup(2, "cluepaper2_taken", "mc");
        keep(registerFirstView(lib, art::cabinet(), r));
    }

    // The box lid and the kittar compartment share their opened flag.
    auto opener = [](std::string part, int item, const char* taken) {
        ClickClipRow r;
        r.clickable = std::move(part);
        r.openedFlag = "Ahit3";
        r.clickSound = "click";
        r.opens = Goto::playFrom(2);
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.reward = pickup(item, taken, "mc");
        return r;
    };
    keep(registerClickClip(lib, art::boxLid(), opener("self", 4, "cluepaper4_taken")));
    keep(registerClickClip(lib, art::compartment(), opener("oc", 5, "cluepaper5_taken")));

    for (int k = 1; k <= 5; ++k) {
        FlagShowRow r;
        r.shownIf = Cond("cluepaper" + std::to_string(k) + "_taken");
        keep(registerFlagShow(lib, art::paperPiece(k), r));
    }
    {  // "iner4": the five pieces assembled, once all five are taken.
        ClickClipRow r;
        r.clickable = "self";
        r.openedFlag = "Dhit1";
        r.wiredIf =
            "cluepaper1_taken & cluepaper2_taken & cluepaper3_taken & cluepaper4_taken & cluepaper5_taken";
        r.clickSound = "click";
        r.opens = Goto::playFrom(2);
        r.restoreTo = Target::label("end");
        r.f1Unlock = true;
        r.timeline = frames().neverUnlocks();
        keep(registerClickClip(lib, art::assembly(), r));
    }

    {  // "zoom6" A: the lever opens it on the kittar.
        RevealRow r;
        r.restoreIf = "i7_Hit";
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        r.reward = pickup(8, "kittar_taken", "mc");
        keep(registerReveal(lib, art::leverTarget(), r));
    }
    {  // "zoom8" A: key 1 opens the door; its twin shows it open at "s1".
        StateRow r;
        r.restoreIf = "i9_Hit";
        r.restoreTo = Target::last();
        r.f1Unlock = false;
        keep(registerState(lib, art::keyDoor(), r));
        r.restoreTo = Target::label("s1");
        keep(registerState(lib, art::keyDoorTwin(), r));
    }
    {  // "zoom24" A: key 2 opens the exit lock, which leads to "main2".
        LockClipRow r;
        r.restoreIf = "i10_Hit";
        r.timeline = frames().neverUnlocks();
        r.view = "main2";
        keep(registerLockClip(lib, art::exitLock(), r));
    }
    {  // "main2" door: the exit.
        ExitDoorRow r;
        r.start = ExitDoorRow::Start::ViewHook;
        r.trigger = "i10_Hit";
        r.timeline = frames().neverUnlocks();
        r.timeline.lockOn.assign(std::begin(kDoorLockOn), std::end(kDoorLockOn));
        r.end = EndStep::A;
        keep(registerExitDoor(lib, art::exitDoor(), r));
    }
    return keep.list;
}

}  // namespace game04
