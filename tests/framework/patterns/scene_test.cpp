/*
 * Builds small scenes from table rows, runs them against a fake game, and checks the frames,
 * parts, flags, sounds, input lock and call log that result. A typical test makes a fresh World,
 * registers clip symbols from a Layout and a row, names views that place them, starts the game,
 * sets flags and shows a view. The order matters: a clip is restored from the flags when its view
 * is shown, so flags for a restore go in between start and show. Time then moves by hand, either
 * in whole frames or in milliseconds, which lets a test stop just before and just after a change.
 */
#include "world.hpp"

namespace pt {
namespace {

using platform::EventType;

// Reads the current frame of several clips in the order of the paths, so that a board's slots can
// be compared with one expected list.
std::vector<int> frames(World& w, const std::vector<std::string>& paths) {
    std::vector<int> out;
    for (const auto& p : paths) out.push_back(w.frame(p));
    return out;
}

// ---------------------------------------------------------------- restores

struct RestoreCase {
    const char* what;
    Family family;
    // Only 16 changes the setup, by renaming the end label to "a2"; for other values the family
    // alone picks the restore target.
    int game;
    bool taken;          // the reward's item already taken
    int frame;           // where the restore leaves the clip
    bool pickupOffered;  // the reward's part visible and clickable
};

// Reveal and click clips restored from their flags: end state at once, no sound, the lock
// untouched, the reward part hidden once taken and offered otherwise.
TEST(SceneRestore, ShowsTheEndStateQuietlyWithItsRewardWired) {
    const RestoreCase cases[] = {
        {"family A, item on offer", Family::A, 1, false, 20, true},
        {"family A, item taken", Family::A, 1, true, 20, false},
        {"family B, item on offer", Family::B, 2, false, 24, true},
        {"games 13 and 16 restore to a2", Family::CPrime, 16, false, 20, true},
    };
    for (const auto& c : cases) {
        // Both lock states are run, since a restore must neither take a lock that was off nor,
        // outside family A, release one that was on.
        for (bool locked : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (locked ? ", entered locked" : ""));
            World w;
            plain(w.lib, "part", 1);
            // The reward part exists from frame 20 on, so finding it below also depends on the
            // restore having gone that far.
            Layout reveal{"reveal", 24, {{20, "end"}}, {}};
            reveal.place("mc", "part", {0, 0, 30, 30}, 20);
            RevealRow rr;
            rr.restoreIf = "i3_Hit & i4_Hit";
            // These targets give the expected frames: "a2" and "end" both sit on 20, while family
            // B goes to the last frame of the 24-frame clip.
            rr.restoreTo = c.game == 16            ? Target::label("a2")
                           : c.family == Family::B ? Target::last()
                                                   : Target::label("end");
            // The label has to be in the layout before registration, because a row whose restore
            // label is missing is refused.
            if (c.game == 16) reveal.labels = {{20, "a2"}};
            rr.timeline.lockOn = {2};
            // Sounds sit on 20 and 24, the very frames a restore lands on, so a restore that ran
            // the frame's cues would leave an entry in g.sounds.
            rr.timeline.sounds = {{2, "slide"}, {20, "dooropen"}, {24, "dooropen"}};
            rr.reward.pickups = {{"mc", 4, "hammerhead_taken", {}}};
            ASSERT_TRUE(registerReveal(w.lib, reveal, rr));

            // The copy keeps the label and the reward part. The click row names no restore target,
            // yet it must land on the same frame as the reveal clip: 24 for family B, 20 for the
            // others.
            Layout click = reveal;
            click.symbol = "drawer";
            // The lid is on frame 1 alone, so it is gone once the drawer stands in its end state.
            click.place("lid", "part", {40, 0, 30, 30}, 1, 1);
            ClickClipRow cr;
            cr.clickable = "lid";
            cr.openedFlag = "Ahit1";
            cr.timeline.sounds = {{20, "Drawopen"}};
            cr.reward.pickups = {{"mc", 5, "hammer_taken", {}}};
            ASSERT_TRUE(registerClickClip(w.lib, click, cr));

            w.view("zoom5", {at("A", "reveal", 100, 100, 0, 0), at("B", "drawer", 300, 100, 0, 0)});
            FakeGame& g = w.start(c.family);
            // These flags put both clips in their end state on showing. The taken flags added next
            // decide only whether the reward is still offered.
            g.flags = {"i3_Hit", "i4_Hit", "Ahit1"};
            if (c.taken) g.flags.insert({"hammerhead_taken", "hammer_taken"});
            if (locked) g.lock();
            w.show("zoom5");
            for (const char* clip : {"A", "B"}) {
                SCOPED_TRACE(clip);
                EXPECT_EQ(w.frame(clip), c.frame);
                Clip* part = w.at(std::string(clip) + ".mc");
                ASSERT_NE(part, nullptr);
                EXPECT_EQ(part->visible, c.pickupOffered);
                EXPECT_EQ(part->hasListener(EventType::Click), c.pickupOffered);
            }
            EXPECT_TRUE(g.sounds.empty());
            // Families A and A' release the lock in the rest frame; B and C pass over it.
            EXPECT_EQ(g.locked(), locked && c.family != Family::A);
        }
    }
}

// A restore walks the stops in order and halts at the first whose flag is not set. With stage1 and
// stage2 set it passes frame 1 and "a" and rests at "b"; with stage2 alone it is held at frame 1,
// because stage1 is missing.
TEST(StagedTarget, RestoresThroughTheStagesDoneToTheFirstOpenOne) {
    struct Case {
        std::set<std::string> flags;
        std::string label;
    };
    const Case cases[] = {
        {{}, ""},
        {{"stage1"}, "a"},
        {{"stage1", "stage2"}, "b"},
        {{"stage1", "stage2", "stage3"}, "c"},
        {{"stage2"}, ""},  // a later stage's flag alone passes nothing
    };
    for (const auto& c : cases) {
        World w;
        plain(w.lib, "part", 1);
        Layout l{"staged", 30, {{10, "a"}, {11, "a1"}, {20, "b"}, {21, "b1"}, {30, "c"}}, {}};
        // The knob exists on frame 10 alone, the stop at "a" where it is to be clicked.
        l.place("knob", "part", {0, 0, 30, 30}, 10, 10);
        StagedTargetRow r;
        // A stop pairs the frame to wait at with what moves it on, the flag that marks it done and
        // where play resumes. The labels come in pairs: "a" on 10 is the rest, "a1" on 11 is where
        // the next segment begins, so resuming does not land on the rest again.
        r.stops = {
            {Target::frameNo(1), StagedStop::By::Drop, "stage1", "", Goto::playFrom(2), "", true},
            {Target::label("a"), StagedStop::By::Click, "stage2", "knob", Goto::playFrom("a1"), "click",
             true},
            {Target::label("b"), StagedStop::By::Flag, "stage3", "", Goto::playFrom("b1"), "", true},
            {Target::label("c"), StagedStop::By::None, "", "", Goto::playOn(), "", false},
        };
        // The reward belongs to the final stop, so Clue3 may be stored only in the case that
        // restores as far as "c".
        r.reward.effects = {Effect::flag("Clue3")};
        ASSERT_TRUE(registerStagedTarget(w.lib, l, r));
        w.view("zoom9", {at("T", "staged", 0, 0, 0, 0)});
        FakeGame& g = w.start();
        g.flags = c.flags;
        w.show("zoom9");
        // No label has been reached on frame 1, so it is compared as empty text instead of relying
        // on what currentLabel gives there.
        EXPECT_EQ(w.frame("T") == 1 ? std::string() : w.at("T")->currentLabel(), c.label);
        EXPECT_EQ(w.stored("Clue3"), c.label == "c");
        EXPECT_TRUE(g.sounds.empty());
        EXPECT_FALSE(g.locked());
    }
}

TEST(StagedTarget, ClickStagePlaysItsSegmentUnderTheLock) {
    World w;
    plain(w.lib, "part", 1);
    Layout l{"staged", 30, {{10, "a"}, {11, "a1"}, {20, "b"}}, {}};
    l.place("knob", "part", {0, 0, 30, 30}, 10, 10);
    StagedTargetRow r;
    r.stops = {
        {Target::label("a"), StagedStop::By::Click, "stage2", "knob", Goto::playFrom("a1"), "click", true},
        {Target::label("b"), StagedStop::By::None, "", "", Goto::playOn(), "", false},
    };
    ASSERT_TRUE(registerStagedTarget(w.lib, l, r));
    w.view("zoom9", {at("T", "staged", 0, 0, 0, 0)});
    FakeGame& g = w.start();
    w.show("zoom9");
    // Puts the clip on the stage directly, since only the click step is under test and no earlier
    // stop is in the row.
    w.at("T")->gotoAndStop("a");
    w.click("T.knob");
    // The flag is stored at the click and not at the end of the segment, so leaving halfway would
    // still count the stage as done.
    EXPECT_TRUE(w.stored("stage2"));
    EXPECT_TRUE(g.locked());
    EXPECT_EQ(g.sounds, (std::vector<std::string>{"click"}));
    // The click goes to "a1" on 11, and 11 + 8 = 19. The lock is off there, one frame ahead of the
    // rest at 20, so input is free when the clip stops.
    w.rt.advanceFrames(8);  // frame 19: the segment's last frame before the stop
    EXPECT_FALSE(g.locked());
    // One frame reaches "b" on 20; the two spare ones prove that the clip stays there.
    w.rt.advanceFrames(3);
    EXPECT_EQ(w.at("T")->currentLabel(), "b");
    EXPECT_FALSE(w.at("T")->isPlaying());
}

TEST(StagedTarget, FinalStopCanEndTheGameAlsoFromARestore) {
    World w;
    Layout l{"hanim", 58, {{13, "a"}}, {}};
    StagedTargetRow r;
    r.stops = {
        {Target::frameNo(1), StagedStop::By::Drop, "i13_Hit", "", Goto::playFrom(2), "", true},
        {Target::label("a"), StagedStop::By::Drop, "i15_Hit", "", Goto::playFrom(14), "", true},
        {Target::frameNo(58), StagedStop::By::None, "", "", Goto::playOn(), "", false},
    };
    // The end step is given as a reward effect, so reaching the last stop through a restore has to
    // run it as well, without a frame being played.
    r.reward.effects = {Effect::endGame(EndStep::ClearThenWait)};
    ASSERT_TRUE(registerStagedTarget(w.lib, l, r));
    w.view("zoom21", {at("HAnim", "hanim", 0, 0)});
    FakeGame& g = w.start(Family::B);
    // Both drop flags are set, so the restore passes frames 1 and 13 and comes to rest on 58,
    // which ends the game during the showing itself.
    g.flags = {"i13_Hit", "i15_Hit"};
    w.show("zoom21");
    EXPECT_EQ(w.frame("HAnim"), 58);
    EXPECT_TRUE(g.locked());
    // The store is cleared before the wait begins, while the input is still locked. The view
    // changes and the lock goes off after 500 ms.
    EXPECT_EQ(g.log, (std::vector<std::string>{"removel", "clearStore"}));
    w.rt.advance(500);
    EXPECT_EQ(w.viewLabel(), "cong");
    EXPECT_FALSE(g.locked());
}

// Three clips without a click of their own: a prop hidden once its item is taken, a clip shown by
// a condition, and an animation started from outside.
TEST(PassiveClips, PropsFlagShowsAndTriggeredAnimations) {
    World w;
    plain(w.lib, "part", 1);
    Layout prop{"prop", 1, {}, {}};
    prop.place("oc", "part", {0, 0, 20, 20});
    ASSERT_TRUE(registerItemProp(w.lib, prop, ItemPropRow{"oc", "rope_taken"}));
    ASSERT_TRUE(registerFlagShow(w.lib, Layout{"dog", 4, {}, {}},
                                 FlagShowRow{"i4_Hit & !i5_Hit", false, true, false}));
    ASSERT_TRUE(registerTriggeredAnim(w.lib, Layout{"arrow", 10, {}, {}}, TriggeredAnimRow{}));
    w.view("main3", {at("prop", "prop", 0, 0, 0, 0), at("dog", "dog", 100, 0), at("arrow", "arrow", 200, 0)});
    w.view("main1", {});
    FakeGame& g = w.start();
    g.flags = {"rope_taken", "i4_Hit"};
    w.show("main3");
    EXPECT_FALSE(w.at("prop.oc")->visible);
    // Neither the prop nor its children take the mouse, so it cannot catch a click meant for
    // something else.
    EXPECT_FALSE(w.at("prop")->mouseEnabled || w.at("prop")->mouseChildren);
    EXPECT_TRUE(w.at("dog")->isPlaying());  // its own frames keep playing; fun() decides
    // The condition is read again at each of the two calls. With i4_Hit alone it holds; adding
    // i5_Hit makes "!i5_Hit" false and the second call hides the clip.
    ASSERT_TRUE(callFun(*w.game, "dog"));
    EXPECT_TRUE(w.at("dog")->visible);
    g.flags.insert("i5_Hit");
    ASSERT_TRUE(callFun(*w.game, "dog"));
    EXPECT_FALSE(w.at("dog")->visible);
    // Starting at frame 2 takes the lock. Then 2 + 7 = 9 releases it, and the next frame, 10, is
    // the last, where the clip stays.
    w.at("arrow")->gotoAndPlay(2);
    EXPECT_TRUE(g.locked());
    w.rt.advanceFrames(7);  // frame 9: the frame before the last
    EXPECT_FALSE(g.locked());
    w.rt.advanceFrames(3);
    EXPECT_EQ(w.frame("arrow"), 10);
    // No flag records that this animation ran, so leaving the view and coming back puts it at
    // frame 1 again.
    w.show("main1");
    w.show("main3");
    EXPECT_EQ(w.frame("arrow"), 1);
}

// ---------------------------------------------------------------- pickups

TEST(Pickup, TakesItsItemOnceAndTwoSourcesNeverGiveItTwice) {
    World w;
    PickupRow row;
    // "self" makes the whole clip the thing to click. Both plates come from this one row and share
    // its taken flag, which is what keeps item 27 from being given twice.
    row.pickup = {"self", 27, "plate_taken1", {}};
    ASSERT_TRUE(registerPickup(w.lib, Layout{"plate", 1, {}, {}}, row));
    w.view("zoom1", {at("p1", "plate", 0, 0), at("p2", "plate", 100, 0)});
    FakeGame& g = w.start();
    w.show("zoom1");
    w.click("p1");
    w.click("p1");  // hidden, handler gone, input locked by the flight
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "clickFunction 27"), 1);
    EXPECT_FALSE(w.at("p1")->visible);
    // Lets the item's flight finish before the stored flag is read.
    w.rt.advance(700);
    EXPECT_TRUE(w.stored("plate_taken1"));
    w.click("p2");  // still wired from frame 1; the flag decides at the click
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "clickFunction 27"), 1);
    EXPECT_FALSE(w.at("p2")->visible);
    EXPECT_EQ(g.inventory, (std::vector<int>{27}));
    EXPECT_EQ(std::count(g.sounds.begin(), g.sounds.end(), "itemcollect"), 1);
}

TEST(Pickup, GuardAndAfterSteps) {
    World w;
    PickupRow row;
    row.pickup = {"self", 9, "key_taken", "lamp_on"};
    // The flag is set with the click, while the removal of item 4 is put off by 300 ms.
    row.after = {Effect::flag("Dhit1"), Effect::remove(4, 300)};
    ASSERT_TRUE(registerPickup(w.lib, Layout{"key", 1, {}, {}}, row));
    w.view("zoom1", {at("k", "key", 0, 0)});
    FakeGame& g = w.start();
    w.show("zoom1");
    // With the guard's flag missing the clip does not look clickable, and the click below leaves
    // the log empty.
    EXPECT_FALSE(w.at("k")->buttonMode);
    w.click("k");
    EXPECT_TRUE(g.log.empty());
    // The view is not shown again after the flag is set, so the second click passes only if the
    // guard is read at the click itself.
    g.flags.insert("lamp_on");
    w.click("k");
    EXPECT_EQ(g.log, (std::vector<std::string>{"clickFunction 9"}));
    EXPECT_TRUE(w.stored("Dhit1"));
    w.rt.advance(300);
    EXPECT_EQ(g.log.back(), "visiblefalse 4");
}

// ---------------------------------------------------------------- hand-back and lock clips

TEST(HandBack, LendsAndGivesBackOrUsesUp) {
    for (bool usedUp : {false, true}) {
        SCOPED_TRACE(usedUp ? "used up" : "given back");
        World w;
        HandBackRow row;
        // Item 2 is handed back at frame 135, unless the used-up flag is set by then, in which
        // case it is hidden for good.
        row.handBack.item = 2;
        row.handBack.frame = 135;
        row.handBack.usedUp = "rope_done";
        ASSERT_TRUE(registerHandBack(w.lib, Layout{"hb", 137, {}, {}}, row));
        w.view("zoom3", {at("A", "hb", 0, 0)});
        FakeGame& g = w.start();
        if (usedUp) g.flags.insert("rope_done");
        w.show("zoom3");
        // Lending twice shows that the clip returns to a state from which it can be lent again;
        // the log must then hold the same step two times.
        for (int lend = 0; lend < 2; ++lend) {
            w.at("A")->gotoAndPlay(2);  // the drop rule
            EXPECT_TRUE(g.locked());
            // From frame 2, 135 advances cover both the hand-back frame and the last frame, 137.
            // By then the clip has to be back at rest on frame 1.
            w.rt.advanceFrames(135);
            EXPECT_EQ(w.frame("A"), 1);
            EXPECT_FALSE(g.locked());
            EXPECT_FALSE(w.at("A")->isPlaying());
        }
        std::string step = usedUp ? "visiblefalse 2" : "visibletrue 2";
        EXPECT_EQ(g.log, (std::vector<std::string>{step, step}));
    }
}

TEST(HandBack, SegmentInsideAnOpenedClipReturnsToItsRestFrame) {
    World w;
    plain(w.lib, "part", 1);
    Layout l{"drawer", 18, {{12, "end"}}, {}};
    // The card's part is on frame 12 alone, so it leaves the stage while the segment from 13 to 18
    // plays.
    l.place("mc", "part", {0, 0, 30, 30}, 12, 12);
    ClickClipRow r;
    r.clickable = "self";
    r.openedFlag = "Ahit3";
    r.timeline.lockOn = {13};
    // Item 5 comes back at frame 15, and at 18 the clip returns to "end". Without that return it
    // would stay on its last frame, where the card is absent.
    r.timeline.handBacks = {{5, 15, "", 18, Target::label("end"), ""}};
    r.reward.pickups = {{"mc", 8, "card_taken", {}}};
    ASSERT_TRUE(registerClickClip(w.lib, l, r));
    w.view("zoom6", {at("D", "drawer", 0, 0, 40, 40)});
    FakeGame& g = w.start();
    g.flags = {"Ahit3"};
    w.show("zoom6");
    ASSERT_EQ(w.frame("D"), 12);
    w.at("D")->gotoAndPlay(13);  // the lend rule plays the segment
    EXPECT_TRUE(g.locked());
    // 13 + 5 = 18, the end of the segment, so the clip is already back on 12 when it is checked.
    w.rt.advanceFrames(5);
    EXPECT_EQ(g.log, (std::vector<std::string>{"visibletrue 5"}));
    EXPECT_EQ(w.frame("D"), 12);
    EXPECT_FALSE(w.at("D")->isPlaying());
    EXPECT_FALSE(g.locked());
    // The part was off the stage during the segment, so its click handler has to be attached again
    // on the return.
    EXPECT_TRUE(w.at("D.mc")->hasListener(EventType::Click));
}

TEST(LockClip, RestoredLockPassesStraightOn) {
    World w;
    LockClipRow row;
    row.restoreIf = "i18_Hit";
    row.view = "main2";
    ASSERT_TRUE(registerLockClip(w.lib, Layout{"lockclip", 13, {}, {}}, row));
    w.view("zoom21", {at("A", "lockclip", 0, 0)});
    w.view("main2", {});
    FakeGame& g = w.start();
    w.show("zoom21");
    EXPECT_EQ(w.viewLabel(), "zoom21");
    w.at("A")->gotoAndPlay(2);
    // 2 + 11 = 13, the last frame, which moves the game on to main2.
    w.rt.advanceFrames(11);
    EXPECT_EQ(w.viewLabel(), "main2");
    // No frame is advanced after this showing, so the move to main2 has to come from the restore
    // and not from playing the clip.
    g.flags.insert("i18_Hit");
    w.show("zoom21");
    EXPECT_EQ(w.viewLabel(), "main2");
}

// ---------------------------------------------------------------- exit doors

TEST(ExitDoor, EndStepsReachCongUnlockedWithTheStoreEmpty) {
    struct Case {
        const char* what;
        Family family;
        FamilyTweaks tweaks;
        ExitDoorRow::Start start;
        bool restored;  // trigger set before the view is shown (drop start restores)
        int waitMs;     // the end step's wait
    };
    // Families A and B differ in their end step: one shows the final view at once, the other
    // clears the store and waits. A tweak can shorten the wait, and a drop start reaches the same
    // end by restoring.
    const Case cases[] = {
        {"end step A from the view hook", Family::A, {}, ExitDoorRow::Start::ViewHook, false, 0},
        {"end step B after 500 ms", Family::B, {}, ExitDoorRow::Start::ViewHook, false, 500},
        {"end step B, shortened: 200 ms",
         Family::B,
         {.exitDelayMs = 200},
         ExitDoorRow::Start::ViewHook,
         false,
         200},
        {"end step B from a restore", Family::C, {}, ExitDoorRow::Start::Drop, true, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        ExitDoorRow row;
        row.start = c.start;
        row.trigger = "i18_Hit";
        // Locking at 2, 7 and 12 lets the door take the lock back if another clip releases it in
        // between.
        row.timeline.lockOn = {2, 7, 12};
        row.timeline.sounds = {{2, "dooropen"}};
        ASSERT_TRUE(registerExitDoor(w.lib, Layout{"door", 20, {}, {}}, row));
        w.view("main2", {at("door", "door", 0, 0)});
        FakeGame& g = w.start(c.family, c.tweaks);
        // Gives the store some content, so that finding it empty later proves that the end step
        // cleared it.
        w.store.set("saved", std::string("saved"));
        // The trigger is set before the showing in all cases. A view-hook door still rests on
        // frame 1 until fun is called, while a drop door restores straight to its end.
        g.flags.insert("i18_Hit");
        w.show("main2");
        if (!c.restored) {
            EXPECT_EQ(w.frame("door"), 1);
            ASSERT_TRUE(callFun(*w.game, "door"));
            EXPECT_TRUE(g.locked());
            EXPECT_EQ(g.sounds, (std::vector<std::string>{"dooropen"}));
            g.unlock();  // something else unlocks meanwhile; the door locks again
            // 2 + 5 = 7, the door's next locking frame; the 13 frames after that make 20, the last
            // one.
            w.rt.advanceFrames(5);
            EXPECT_TRUE(g.locked());
            w.rt.advanceFrames(13);  // frame 20
        }
        if (c.waitMs > 0) {
            EXPECT_EQ(w.viewLabel(), "main2");
            EXPECT_TRUE(g.locked());
            EXPECT_TRUE(w.store.empty());
            // Stops one millisecond short of the wait, then adds it, which pins the delay to the
            // exact value.
            w.rt.advance(c.waitMs - 1);
            EXPECT_TRUE(g.locked());
            w.rt.advance(1);
        }
        EXPECT_EQ(w.viewLabel(), "cong");
        EXPECT_FALSE(g.locked());
        EXPECT_NE(std::find(g.log.begin(), g.log.end(), "removel"), g.log.end());
        // The step that waits is the one that logs clearStore; the step without a wait has to
        // reach the final view with no such entry.
        EXPECT_EQ(c.waitMs > 0, std::find(g.log.begin(), g.log.end(), "clearStore") != g.log.end());
    }
}

// A door with two gates: frame 1 waits for tyre_hit and frame 2 for blackkey_hit. Passing the
// second starts the drive from frame 3.
TEST(ExitDoor, GatedStopsWaitForTheirFlags) {
    World w;
    ExitDoorRow row;
    row.start = ExitDoorRow::Start::Shown;
    row.stops = {{1, "tyre_hit", Goto::show(2), true}, {2, "blackkey_hit", Goto::playFrom(3), true}};
    // Locks on each frame from 3 to 52, so nothing can free the input for longer than a frame
    // during the drive.
    for (int f = 3; f <= 52; ++f) row.timeline.lockOn.push_back(f);
    row.end = EndStep::ShowAtOnce;
    ASSERT_TRUE(registerExitDoor(w.lib, Layout{"vehicle", 54, {}, {}}, row));
    w.view("main3", {at("car", "vehicle", 0, 0)});
    w.view("zoom1", {});
    FakeGame& g = w.start(Family::APrime);
    g.flags.insert("tyre_hit");
    w.show("main3");
    EXPECT_EQ(w.frame("car"), 2);
    // Time alone must not open the second gate.
    w.rt.advance(1000);
    EXPECT_EQ(w.frame("car"), 2);
    g.flags.insert("blackkey_hit");
    // The door starts on being shown, so the view is left and entered again for the new flag to be
    // read. Both gates are then open and play starts at once.
    w.show("zoom1");
    w.show("main3");
    EXPECT_TRUE(g.locked());
    // 3 + 51 = 54, the last frame, where this end step shows the final view without a wait.
    w.rt.advanceFrames(51);
    EXPECT_EQ(w.viewLabel(), "cong");
    EXPECT_FALSE(g.locked());
}

// ---------------------------------------------------------------- first-view clips

TEST(FirstView, PlaysOnceWhenItsConditionHoldsAndRestoresAfter) {
    struct Case {
        const char* what;
        FirstViewRow::Start start;
        bool flagAtStart;
        // Zero means that the clip has no waiting stage.
        int waitFrame;
        std::set<std::string> flags;
        bool callFun;
        int frame;          // right after the showing (and the hook)
        bool openedStored;  // right after the showing
    };
    using S = FirstViewRow::Start;
    // The opened flag wins over the condition and goes to the last frame. Otherwise a clear
    // condition leaves the clip at rest and a set one plays it from frame 2, or from 6 when it was
    // waiting at 5.
    const Case cases[] = {
        {"condition clear: rests", S::Frame1, false, 0, {}, false, 1, false},
        {"plays at frame 1, flag at the end", S::Frame1, false, 0, {"puzzlesolved6"}, false, 2, false},
        {"plays at frame 1, flag at start", S::Frame1, true, 0, {"puzzlesolved6"}, false, 2, true},
        {"opened: last frame at once", S::Frame1, false, 0, {"puzzlesolved6", "Ahit1"}, false, 16, true},
        {"view hook: frame 1 waits", S::ViewHook, false, 0, {"puzzlesolved6"}, false, 1, false},
        {"view hook: fun plays", S::ViewHook, false, 0, {"puzzlesolved6"}, true, 2, false},
        {"waiting stage reached, condition clear", S::Frame1, false, 5, {"firetorch_hit"}, false, 5, false},
        {"waiting stage, condition set",
         S::Frame1,
         false,
         5,
         {"firetorch_hit", "puzzlesolved6"},
         false,
         6,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        plain(w.lib, "part", 1);
        Layout l{"cabinet", 16, {{16, "end"}}, {}};
        l.place("mc", "part", {0, 0, 30, 30}, 16);
        FirstViewRow r;
        r.start = c.start;
        r.condition = "puzzlesolved6";
        r.openedFlag = "Ahit1";
        r.flagAtStart = c.flagAtStart;
        r.waitFrame = c.waitFrame;
        r.waitIf = "firetorch_hit";
        // The first locking frame is 2 without a waiting stage and 7 with the stage at 5.
        r.timeline.lockOn = {c.waitFrame + 2};
        r.timeline.sounds = {{c.waitFrame + 2, "cboard"}};
        r.reward.pickups = {{"mc", 17, "ironbox_taken", {}}};
        ASSERT_TRUE(registerFirstView(w.lib, l, r));
        w.view("zoom16", {at("A", "cabinet", 0, 0, 0, 0)});
        w.view("zoom2", {});
        FakeGame& g = w.start();
        g.flags = c.flags;
        w.show("zoom16");
        if (c.callFun) {
            ASSERT_TRUE(callFun(*w.game, "A"));
            ASSERT_TRUE(callFun(*w.game, "A"));  // twice: no restart
        }
        EXPECT_EQ(w.frame("A"), c.frame);
        EXPECT_EQ(w.stored("Ahit1"), c.openedStored);
        // True once the frame with the lock and the sound has been reached. A clip leaving its
        // wait is at 6 right after the showing, one frame before its cues at 7, so both are still
        // expected to be absent.
        const bool plays = c.frame == c.waitFrame + 2 || (c.waitFrame == 0 && c.frame == 2);
        EXPECT_EQ(g.locked(), plays);
        EXPECT_EQ(g.sounds.size(), plays ? 1u : 0u);
        if (!plays) continue;
        // Twenty frames are more than the 14 from 2 to 16, so this also shows that the clip stops
        // at its end.
        w.rt.advanceFrames(20);
        EXPECT_EQ(w.frame("A"), 16);
        EXPECT_FALSE(g.locked());
        EXPECT_TRUE(w.stored("Ahit1"));
        EXPECT_TRUE(w.at("A.mc")->hasListener(EventType::Click));
        // Empties the list so that a sound from the second showing cannot hide behind the first
        // one's.
        g.sounds.clear();
        w.show("zoom2");
        w.show("zoom16");
        // After a restore, the view hook must not start the opening again.
        if (c.callFun) {
            ASSERT_TRUE(callFun(*w.game, "A"));
        }
        EXPECT_EQ(w.frame("A"), 16);
        EXPECT_TRUE(g.sounds.empty());
    }
}

TEST(StateClip, ShownIfAndStartsASiblingAtItsFrame) {
    World w;
    StateRow shoe1;
    shoe1.restoreIf = "i5_Hit";
    shoe1.shownIf = "shoe1_taken";
    shoe1.f1Unlock = true;
    shoe1.timeline.lockOn = {2};
    // The path goes up from this clip to its parent and down to the sibling B, so the second shoe
    // sets off when the first reaches frame 68.
    shoe1.timeline.effects = {{68, Effect::start("parent.B", Goto::playFrom(2))}};
    ASSERT_TRUE(registerState(w.lib, Layout{"shoe1", 76, {}, {}}, shoe1));
    StateRow shoe2;
    shoe2.restoreIf = "i5_Hit";
    shoe2.shownIf = "shoe2_taken";
    shoe2.timeline.lockOn = {2};
    ASSERT_TRUE(registerState(w.lib, Layout{"shoe2", 70, {}, {}}, shoe2));
    w.view("iner4", {at("A", "shoe1", 0, 0), at("B", "shoe2", 100, 0)});
    w.view("zoom1", {});
    FakeGame& g = w.start();
    g.flags = {"shoe2_taken"};
    w.show("iner4");
    EXPECT_FALSE(w.at("A")->visible);
    EXPECT_TRUE(w.at("B")->visible);
    g.flags.insert("shoe1_taken");
    // Shows the view afresh so that the first shoe becomes visible under its new flag.
    w.show("zoom1");
    w.show("iner4");
    w.at("A")->gotoAndPlay(2);  // the drop rule
    w.rt.advanceFrames(65);     // frame 67
    EXPECT_EQ(w.frame("B"), 1);
    w.rt.advanceFrames(1);
    EXPECT_EQ(w.frame("B"), 2);
    // 68 + 8 = 76 ends the first clip while the second has got from 2 to 10. The lock is shared,
    // so the first clip's release frees the input although the second is still moving.
    w.rt.advanceFrames(8);  // shoe 1 at 76: stops and unlocks; shoe 2 plays on
    EXPECT_EQ(w.frame("A"), 76);
    EXPECT_FALSE(g.locked());
    EXPECT_TRUE(w.at("B")->isPlaying());
    // The second needs 60 more frames to reach 70; the rest show that it stops there.
    w.rt.advanceFrames(70);
    EXPECT_EQ(w.frame("B"), 70);
}

// ---------------------------------------------------------------- click clips and delays

TEST(ClickClip, FamilyFormsOpenOnceAndAPendingStepDiesWithTheView) {
    struct Case {
        const char* what;
        Family family;
        int game;
        std::string part;   // the clicked part
        std::string sound;  // the click's sound
        int delayMs;
    };
    // The row below gives just the opened flag, so the clickable part, the sound and the delay in
    // these cases are defaults that follow from the family and, for the last case, its "a2" label.
    const Case cases[] = {
        {"family A: the clip itself, click", Family::A, 1, "B", "click", 0},
        {"family A': no sound", Family::APrime, 15, "B", "", 0},
        {"family B: child mc", Family::B, 2, "B.mc", "", 0},
        {"games 13 and 16: play on after 200 ms", Family::CPrime, 13, "B.mc", "click", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        plain(w.lib, "part", 1);
        Layout l{"drawer", 12, {{12, "end"}}, {}};
        l.place("mc", "part", {0, 0, 30, 30});
        if (c.game == 13) l.labels = {{12, "a2"}};
        ClickClipRow r;
        r.openedFlag = "Ahit2";
        ASSERT_TRUE(registerClickClip(w.lib, l, r));
        w.view("zoom2", {at("B", "drawer", 100, 100, 40, 40)});
        w.view("zoom3", {});
        FakeGame& g = w.start(c.family);
        w.show("zoom2");
        EXPECT_EQ(w.at(c.part)->buttonMode, c.game != 13);
        w.click(c.part);
        // The second click must be ignored: a repeat would add another sound or move the clip past
        // frame 2.
        w.click(c.part);
        EXPECT_TRUE(w.stored("Ahit2"));
        EXPECT_EQ(g.sounds, c.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sound});
        // With a delay the clip is still on frame 1 after the click; without one it has already
        // gone to 2.
        EXPECT_EQ(w.frame("B"), c.delayMs ? 1 : 2);
        if (c.delayMs) {
            // The pending step belongs to the view that is being left. Waiting 300 ms, past its
            // 200, shows that it has no effect on the new view.
            w.show("zoom3");  // leave before the delayed step
            w.rt.advance(c.delayMs + 100);
            EXPECT_EQ(w.viewLabel(), "zoom3");
        }
        w.rt.advanceFrames(12);
        w.show("zoom3");
        w.show("zoom2");
        // The flag is stored at the click, so even the case whose delayed step never ran comes
        // back opened.
        EXPECT_EQ(w.frame("B"), 12);
        EXPECT_FALSE(w.at("B")->hasListener(EventType::Click));
    }
}

// ---------------------------------------------------------------- slot boards

// Three slots on a board in "zoom4"; the board gives a clue flag at its last frame.
void buildBoard(World& w, bool self, std::string group) {
    // An ASSERT that fails here returns from this helper alone, so the calling test would go on
    // with an unfinished board.
    for (int k = 1; k <= 3; ++k) {
        SlotRow s;
        s.positionFlag = "pos" + std::to_string(k);
        // Decides who looks for completion: with true a slot asks the board when it comes to rest,
        // with false the board is left to its rule and its flags.
        s.asksBoard = self;
        ASSERT_TRUE(registerSlot(w.lib, Layout{"slot" + std::to_string(k), 8, {}, {}}, s));
    }
    SlotBoardRow b;
    b.slots = {"i1", "i2", "i3"};
    b.positionFlags = numberedFlags("pos", 3);
    // When this is empty, the board's opened state is read from the three position flags together.
    b.groupFlag = std::move(group);
    b.checkName = "checkobjfun";
    b.reward.effects = {Effect::flag("Clue15_saw")};
    Layout l{"board", 10, {}, {}};
    for (int k = 1; k <= 3; ++k)
        l.place("i" + std::to_string(k), "slot" + std::to_string(k), {50.0 * k, 0, 40, 40});
    ASSERT_TRUE(registerSlotBoard(w.lib, l, b));
    w.view("zoom4", {at("box", "board", 0, 0, 0, 0)});
    w.view("zoom5", {});
}

// An 8-frame slot for position flag "pos<k>" that asks its board at its rest.
RowCheck askingSlot(World& w, const std::string& symbol, int k, Timeline timeline = {}) {
    // Returns the registration result instead of asserting, so that the caller can check it and
    // see the reason for a refusal.
    SlotRow s;
    s.positionFlag = "pos" + std::to_string(k);
    s.asksBoard = true;
    s.timeline = std::move(timeline);
    return registerSlot(w.lib, Layout{symbol, 8, {}, {}}, s);
}

TEST(SlotBoard, SelfCheckingBoardOpensWhenItsLastSlotEnds) {
    World w;
    buildBoard(w, true, "boxdone");
    FakeGame& g = w.start(Family::CPrime);
    w.show("zoom4");
    for (int k = 1; k <= 3; ++k) {
        // The flag goes in before the slot moves, because the board reads the position flags when
        // the slot asks at its last frame.
        g.setFlag("pos" + std::to_string(k));  // the filling drop
        w.at("box.i" + std::to_string(k))->gotoAndPlay(2);
        // 2 + 5 = 7, one frame before the slot's end, so the board must not have opened yet. In
        // the second and third rounds this also proves that the earlier slots asked without
        // opening it.
        w.rt.advanceFrames(5);
        EXPECT_EQ(w.frame("box"), 1);
        EXPECT_FALSE(w.stored("boxdone"));
        w.rt.advanceFrames(1);  // the slot's last frame asks the board
    }
    EXPECT_TRUE(w.stored("boxdone"));
    EXPECT_GT(w.frame("box"), 1);
    w.rt.advanceFrames(10);
    EXPECT_EQ(w.frame("box"), 10);
    EXPECT_TRUE(w.stored("Clue15_saw"));
    // The named check of a complete board changes nothing more.
    auto* board = w.as<SlotBoardMc>("box");
    ASSERT_TRUE(board && board->invoke("checkobjfun"));
    EXPECT_EQ(w.frame("box"), 10);
}

// Two slots filled one soon after the other: the first to rest finds every position flag set,
// yet the board waits for the second, which holds the input lock until it is in; opening at once
// would take it off the stage with the lock still on.
TEST(SlotBoard, OpensOnlyOnceEverySlotHasComeToRest) {
    World w;
    Timeline locking;
    locking.lockOn = {2};
    locking.lockOff = std::vector<int>{6};
    for (int k = 1; k <= 2; ++k) ASSERT_TRUE(askingSlot(w, "slot" + std::to_string(k), k, locking));
    SlotBoardRow b;
    b.positionFlags = numberedFlags("pos", 2);
    b.groupFlag = "done";
    Layout l{"board", 10, {}, {}};
    // The slots are on the board's frame 1 alone, so opening the board removes them even if one is
    // still playing.
    l.place("i1", "slot1", {0, 0, 40, 40}, 1, 1).place("i2", "slot2", {50, 0, 40, 40}, 1, 1);
    ASSERT_TRUE(registerSlotBoard(w.lib, l, b));
    w.view("zoom4", {at("box", "board", 0, 0, 0, 0)});
    FakeGame& g = w.start(Family::CPrime);
    w.show("zoom4");
    g.setFlag("pos1");
    w.at("box.i1")->gotoAndPlay(2);
    // The first slot gets to 6 and releases the lock; the second then starts at 2 and takes it
    // again.
    w.rt.advanceFrames(4);
    g.setFlag("pos2");
    w.at("box.i2")->gotoAndPlay(2);
    // The first slot needs two of these frames to reach 8. The second is at 5, one short of its
    // release at 6, so the lock is still on.
    w.rt.advanceFrames(3);  // the first slot rests and asks
    EXPECT_EQ(w.frame("box.i1"), 8);
    EXPECT_EQ(w.frame("box"), 1);
    EXPECT_FALSE(w.stored("done"));
    EXPECT_TRUE(g.locked());
    // Brings the second slot past its release at 6 and to its rest at 8, and its question then
    // finds all slots at rest.
    w.rt.advanceFrames(4);  // the second rests and asks
    EXPECT_TRUE(w.stored("done"));
    EXPECT_GT(w.frame("box"), 1);
    EXPECT_FALSE(g.locked());
}

TEST(SlotBoard, RestoresFromItsGroupFlagOrAllPositionFlags) {
    struct Case {
        const char* what;
        std::string group;
        std::set<std::string> flags;
        int board;
        std::vector<int> slots;
    };
    // Slots follow their own position flags, so pos1 and pos3 give 8, 1, 8. The board follows its
    // group flag where it has one: all three positions without "boxdone" leave it closed, while a
    // board with no group flag opens from them.
    const Case cases[] = {
        {"open by its group flag", "boxdone", {"boxdone", "pos1", "pos2", "pos3"}, 10, {8, 8, 8}},
        {"no group flag: all position flags", "", {"pos1", "pos2", "pos3"}, 10, {8, 8, 8}},
        {"filled slots only", "boxdone", {"pos1", "pos3"}, 1, {8, 1, 8}},
        {"rule board: its group flag decides", "boxdone", {"pos1", "pos2", "pos3"}, 1, {8, 8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        buildBoard(w, false, c.group);
        FakeGame& g = w.start(Family::B);
        g.flags = c.flags;
        w.show("zoom4");
        EXPECT_EQ(w.frame("box"), c.board);
        EXPECT_EQ(frames(w, {"box.i1", "box.i2", "box.i3"}), c.slots);
        // A restored board has to grant its clue as a played one does, but only when it stands on
        // its last frame.
        EXPECT_EQ(w.stored("Clue15_saw"), c.board == 10);
        EXPECT_TRUE(g.sounds.empty());
    }
}

TEST(SlotBoard, SelfCheckingBoardOpensFromItsFrameOneCheck) {
    World w;
    for (int k = 1; k <= 2; ++k) ASSERT_TRUE(askingSlot(w, "slot", k));
    SlotBoardRow b;
    b.positionFlags = numberedFlags("pos", 2);
    b.groupFlag = "done";
    // Lets the board check for itself on frame 1, unlike a rule board, which stays closed while
    // its group flag is missing even with all positions filled.
    b.completion = BoardCompletion::SelfCheck;
    Layout l{"board", 10, {}, {}};
    l.place("i1", "slot", {0, 0, 40, 40}).place("i2", "slot", {50, 0, 40, 40});
    ASSERT_TRUE(registerSlotBoard(w.lib, l, b));
    w.view("zoom4", {at("box", "board", 0, 0, 0, 0)});
    FakeGame& g = w.start(Family::CPrime);
    g.flags = {"pos1", "pos2"};  // the last slot's animation never ended
    w.show("zoom4");
    EXPECT_TRUE(w.stored("done"));
    // This is a real opening and not a restore: the board plays from 2 and needs 8 more frames to
    // reach 10.
    EXPECT_EQ(w.frame("box"), 2);  // opening
    w.rt.advanceFrames(8);
    EXPECT_EQ(w.frame("box"), 10);
    EXPECT_FALSE(w.at("box")->isPlaying());
}

// Each row breaks one registration in a different way against the same 10-frame layout, and a
// refusal must leave the library without the symbol.
TEST(Rows, BadRowsAreRefusedWithAReason) {
    World w;
    Layout l{"x", 10, {{10, "end"}}, {}};
    RevealRow badCond;
    badCond.restoreIf = "a & (b";
    RowCheck r = registerReveal(w.lib, l, badCond);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("missing ')'"), std::string::npos) << r.error;
    RevealRow badLabel;
    badLabel.restoreTo = Target::label("a2");
    EXPECT_FALSE(registerReveal(w.lib, l, badLabel));
    RevealRow badFrame;
    // The layout ends at frame 10, so a lock on 11 could never be reached.
    badFrame.timeline.lockOn = {11};
    EXPECT_FALSE(registerReveal(w.lib, l, badFrame));
    RevealRow badPickup;
    // Item number 0 is paired with a child that the layout lacks; the refusal is checked here, not
    // its reason.
    badPickup.reward.pickups = {{"mc", 0, "x_taken", {}}};
    EXPECT_FALSE(registerReveal(w.lib, l, badPickup));
    RevealRow badStep;
    badStep.reward.effects = {Effect::start("mc", Goto::playFrom(2))};
    r = registerReveal(w.lib, l, badStep);
    EXPECT_NE(r.error.find("step clip: no child \"mc\""), std::string::npos) << r.error;
    // Checked once after all the attempts, so none of the refused rows may have left a
    // half-registered symbol behind.
    EXPECT_FALSE(w.lib.has("x"));
}

TEST(Cond, EvaluatesAndOrNot) {
    std::set<std::string> on = {"a", "c"};
    auto f = [&](const std::string& n) { return on.count(n) > 0; };
    struct Case {
        const char* text;
        bool valid, value;
    };
    // With a and c on, "a & !c | b" is false because c is on and b is off. An empty text is valid
    // and true, so a row without a condition is not held back.
    const Case cases[] = {
        {"", true, true},       {"a", true, true},         {"b", true, false},
        {"a & c", true, true},  {"a & b", true, false},    {"b | c", true, true},
        {"!b & a", true, true}, {"!(a | b)", true, false}, {"a & !c | b", true, false},
        {"a &", false, false},  {"(a", false, false},      {"a b", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Cond k(c.text);
        EXPECT_EQ(k.valid(), c.valid) << k.error();
        // Malformed texts are evaluated too and must give false, so a broken condition does not
        // count as met.
        EXPECT_EQ(k.eval(f), c.value);
    }
}

}  // namespace
}  // namespace pt
