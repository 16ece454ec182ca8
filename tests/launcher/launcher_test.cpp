/*
 * Drives the whole launcher through the Harness on virtual time, from start-up and intro through
 * the catalogue, the popup, region mode and outward links to loading, hosting and returning from a
 * game. Most tests set fakes, settings or files first, then start the launcher, send clicks or
 * advance frames, and read back clips, stores and recorded calls. Many are tables of cases, each
 * with a new Harness so that no state passes between them. Real module files are loaded: copies of
 * the fixture, which take their catalogue number from the name they are copied under.
 */
#include <fstream>

#include "harness.hpp"

using launcher::LauncherMc;
using platform::Clip;

namespace {

// This and kUtc name the same instant, 14:10:41 plus 5:30 being 19:40:41, so the region cases
// differ in the offset and not in the moment.
const char* const kIndia = "Sun Dec 27 19:40:41 GMT+0530 2026";
const char* const kUtc = "Sun Dec 27 14:10:41 GMT+0000 2026";

// A module directory holding the fixture under the given catalogue numbers.
struct Modules {
    // Each copy is a file of its own, so two numbers load as two separate libraries even though
    // their contents are equal.
    TempDir dir;
    explicit Modules(std::initializer_list<int> numbers) {
        for (int n : numbers) copyFile(FIXTURE_MODULE, dir.str(std::to_string(n) + ".so"));
    }
    // Also replaces whatever stands at that name, since copyFile removes it first.
    void put(int n, const std::string& from) { copyFile(from, dir.str(std::to_string(n) + ".so")); }
};

// Frame 1 is an unfinished game and frame 2 a completed one. The result is -1 when the icon is not
// on the page being shown, so go to its page first.
int markFrame(Harness& h, int n) {
    Clip* m = h.at("TotalLevel.L" + std::to_string(n) + ".Mc");
    return m ? m->currentFrame() : -1;
}

// Walks with the real buttons and rereads Fframe after each click. A click that fails ends the
// helper through ASSERT, which keeps the loops from spinning forever.
void goToPage(Harness& h, int page) {
    while (h.L().Fframe < page) ASSERT_TRUE(h.click(h.at("nextBtn")));
    while (h.L().Fframe > page) ASSERT_TRUE(h.click(h.at("prevBtn")));
}

}  // namespace

// The table shows two gates at start-up. Rating is configured only when the share service is
// available too, so rating without share records nothing. Push registration needs a client and
// notifications, and does not depend on share or rating.
TEST(LauncherStart, StartUpOrderWithAndWithoutNativeServices) {
    struct Case {
        const char* name;
        bool share, rating, push, notifications;
        bool expectRating, expectPush;
    } cases[] = {
        {"no share service", false, true, true, true, false, false},
        {"share without rating", true, false, true, true, false, true},
        {"share, rating and push", true, true, true, true, true, true},
        {"push without notifications", true, true, true, false, true, false},
        {"no push client", true, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.share.on = c.share;
        h.rating.on = c.rating;
        h.push.on = c.push;
        h.push.notifications = c.notifications;
        LauncherMc& L = h.start();
        // The same 40 is what the popup tests pass to tick() to raise the idle event.
        EXPECT_EQ(h.app.idleThreshold(), 40);
        EXPECT_EQ(L.currentFrame(), 1);
        EXPECT_FALSE(L.isPlaying());
        EXPECT_FALSE(h.visible("popupMc"));
        EXPECT_EQ(L.Fframe, 1);
        EXPECT_TRUE(L.ycon);
        EXPECT_EQ(L._appId, "com.Tarvo.Vandrel");
        EXPECT_EQ(L._urlStr, "https://store.tarvo.example/apps/details?id=app.com.Tarvo.Vandrel");
        // One entry more than there are games: index 0 is left blank so that a catalogue number
        // indexes the array directly.
        ASSERT_EQ(L.walk_url_Array.size(), 35u);
        EXPECT_EQ(L.walk_url_Array[0], "");
        for (int n = 1; n <= 34; ++n) EXPECT_EQ(L.walk_url_Array[n].rfind("https://", 0), 0u) << n;
        std::vector<std::string> rating;
        if (c.expectRating)
            rating.push_back("configure:Rate This App|If you like this app, Please rate it 5 stars!|manual");
        // Compared as whole lists, so an extra call, such as a prompt during start-up, fails as
        // well.
        EXPECT_EQ(h.rating.calls, rating);
        std::vector<std::string> push;
        if (c.expectPush) push.push_back(L.PUSH_APP_ID + "|" + L.PUSH_SENDER_NUMBER);
        EXPECT_EQ(h.push.registered, push);
    }
}

TEST(LauncherStart, IntroFrame113LeadsToCatalogueAndPopupStaysOver) {
    Harness h;
    // The counts add up to the exact frame. From frame 1, 50 and 61 ticks give 112, where the
    // intro must still be on screen; one more tick reaches 113, and that same tick must switch to
    // the catalogue. The popup is raised part way, to show that changing the screen neither hides
    // it nor is held up by it.
    LauncherMc& L = h.start();
    h.rt->advanceFrames(50);
    h.app.wentToBackground();  // during the intro
    EXPECT_TRUE(h.visible("popupMc"));
    h.rt->advanceFrames(61);
    EXPECT_EQ(L.currentFrame(), 1);
    ASSERT_NE(h.at("intro"), nullptr);
    EXPECT_EQ(h.at("intro")->currentFrame(), 112);
    h.rt->advanceFrames(1);
    EXPECT_EQ(L.currentFrame(), 2);
    EXPECT_EQ(L.currentLabel(), "gameselection");
    EXPECT_EQ(h.at("intro"), nullptr);
    EXPECT_TRUE(h.visible("popupMc"));
    EXPECT_EQ(h.at("TotalLevel")->currentFrame(), 1);
}

// Two launchers run one after the other on the same database file. The first sits in its own
// block, so it is destroyed before the second opens the file and what the second sees must have
// come from storage.
TEST(LauncherCatalogue, FirstRunWritesFalseKeysAndCompletionSurvivesRestart) {
    TempDir d;
    {
        Harness h(d.str("vandrel.db"));
        h.toCatalogue();
        platform::Store s = h.stores->open("launcher", "Tarvoquill");
        // Exactly 34 keys, all false, are there once the catalogue has been reached, before any
        // game is completed.
        EXPECT_EQ(s.keys().size(), 34u);
        for (int n = 1; n <= 34; ++n) EXPECT_EQ(s.getBool("Game" + std::to_string(n)), false) << n;
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(markFrame(h, n), 1) << n;
        // 5 is a real game, while 0 and 35 lie just outside the range 1 to 34. The second run
        // finds 34 keys again with just Game5 true, so the two bad numbers neither added a key nor
        // changed one.
        h.L().shared_object(5);
        h.L().shared_object(0);   // ignored
        h.L().shared_object(35);  // ignored
        h.rt->endTurn();
    }
    Harness h(d.str("vandrel.db"));
    h.toCatalogue();
    platform::Store s = h.stores->open("launcher", "Tarvoquill");
    EXPECT_EQ(s.keys().size(), 34u);
    for (int n = 1; n <= 34; ++n) EXPECT_EQ(s.getBool("Game" + std::to_string(n)), n == 5) << n;
    EXPECT_EQ(markFrame(h, 5), 2);
    EXPECT_EQ(markFrame(h, 4), 1);
    const platform::Shown mark = platform::shown(*h.at("TotalLevel.L5.Mc"));
    EXPECT_EQ(mark.kind, platform::Kind::Text);  // a label, not a thing to pick up
    EXPECT_EQ(mark.text, "Completed");
    EXPECT_EQ(h.L().Fframe, 1);  // every run starts on page 1
}

TEST(LauncherCatalogue, PagingShowsIconsButtonsAndMarks) {
    Harness h;
    // Seeded before the launcher is started, so these values are what it finds when it reads its
    // store.
    platform::Store s = h.stores->open("launcher", "Tarvoquill");
    s.set("Game12", true);
    s.set("Game30", true);
    s.set("Game3", std::string("garbage"));  // malformed: not completed, rewritten as false
    h.toCatalogue();
    // Read through the handle opened before start-up, which sees what the launcher wrote since.
    EXPECT_EQ(s.getBool("Game3"), false);
    struct Step {
        const char* click;  // "" for the start
        int page;
        bool prev, next;
        int first, last;
        std::vector<int> marked;
    } steps[] = {
        {"", 1, false, true, 1, 8, {}},         {"nextBtn", 2, true, true, 9, 16, {12}},
        {"nextBtn", 3, true, true, 17, 24, {}}, {"nextBtn", 4, true, false, 25, 34, {30}},
        {"prevBtn", 3, true, true, 17, 24, {}}, {"prevBtn", 2, true, true, 9, 16, {12}},
        {"prevBtn", 1, false, true, 1, 8, {}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string("after ") + st.click + " page " + std::to_string(st.page));
        if (*st.click) {
            ASSERT_TRUE(h.click(h.at(st.click)));
        }
        Clip* pages = h.at("TotalLevel");
        EXPECT_EQ(pages->currentFrame(), st.page);
        EXPECT_EQ(h.L().Fframe, st.page);
        EXPECT_EQ(h.visible("prevBtn"), st.prev);
        EXPECT_EQ(h.visible("nextBtn"), st.next);
        int icons = 0;
        // Counts the children whose names are icon names, so other clips on the page do not matter
        // and leftovers from the page before would show as too many.
        for (auto& c : pages->children()) icons += launcher::pickNumber(c->name()) != 0;
        EXPECT_EQ(icons, st.last - st.first + 1);
        for (int n = st.first; n <= st.last; ++n) {
            Clip* icon = h.at("TotalLevel.L" + std::to_string(n));
            ASSERT_NE(icon, nullptr) << n;
            EXPECT_EQ(icon->currentFrame(), n);
            // With this off, a press on the completion mark inside an icon goes to the icon
            // itself; the L3.Mc case of the pick test relies on it.
            EXPECT_FALSE(icon->mouseChildren);
            bool marked = std::find(st.marked.begin(), st.marked.end(), n) != st.marked.end();
            EXPECT_EQ(markFrame(h, n), marked ? 2 : 1) << n;
        }
    }
}

TEST(LauncherCatalogue, PickAcceptsOnlyIconNames) {
    // The name must be a capital L and a plain number from 1 to 34. Near misses give 0: a leading
    // zero (L07), a sign (L+7), trailing text (L7a), and the numbers just outside the range (L0,
    // L35).
    struct Name {
        const char* name;
        int number;
    } names[] = {{"L1", 1},  {"L7", 7},   {"L18", 18}, {"L19", 19}, {"L34", 34}, {"L0", 0},
                 {"L35", 0}, {"L07", 0},  {"l7", 0},   {"L", 0},    {"L7a", 0},  {"L-1", 0},
                 {"Mc", 0},  {"L100", 0}, {"", 0},     {"L+7", 0}};
    for (const Name& n : names) EXPECT_EQ(launcher::pickNumber(n.name), n.number) << n.name;

    // 18 and 19 stand on either side of a boundary: the first is read from the module directory,
    // the second is fetched from a URL.
    struct Pick {
        int page;
        const char* clip;  // below TotalLevel
        int number;        // 0: ignored
        bool remote;
    } picks[] = {
        {1, "L7", 7, false},    {3, "L18", 18, false}, {3, "L19", 19, true},
        {1, "L3.Mc", 3, false}, {2, "", 0, false},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(std::string("click ") + p.clip);
        Harness h;
        LauncherMc& L = h.toCatalogue();
        goToPage(h, p.page);
        Clip* target = *p.clip ? h.at(std::string("TotalLevel.") + p.clip) : h.at("TotalLevel");
        ASSERT_NE(target, nullptr);
        if (!*p.clip) {
            // The page background between the icons.
            h.rt->pointerDown(400, 30);
            h.rt->pointerUp(400, 30);
        } else {
            h.clickMiddle(target);
        }
        if (p.number == 0) {
            // An ignored press must leave the launcher on the catalogue frame with no address
            // chosen.
            EXPECT_EQ(L.currentFrame(), 2);
            EXPECT_EQ(L.urlstr, "");
            continue;
        }
        EXPECT_EQ(L.currentFrame(), 3);
        EXPECT_EQ(L.str, std::to_string(p.number));
        EXPECT_TRUE(h.visible("mmc"));
        EXPECT_TRUE(h.visible("loadTxt"));
        EXPECT_FALSE(h.visible("txtInfo1"));
        EXPECT_FALSE(h.visible("refresBtn"));
        if (p.remote) {
            EXPECT_EQ(L.urlstr, "https://modules.tarvo.example/android/Vandrel/19.so");
            // A remote load starts at once and shows LoaderBar. A local one first plays the
            // LoaderBar1 animation, and its loader stays idle until that ends.
            EXPECT_FALSE(h.visible("LoaderBar1"));
            EXPECT_TRUE(h.visible("LoaderBar"));
            EXPECT_TRUE(L.loader()->busy());
        } else {
            EXPECT_EQ(L.urlstr, L.moduleDir() + "/" + std::to_string(p.number) + ".so");
            EXPECT_TRUE(h.visible("LoaderBar1"));
            EXPECT_TRUE(h.at("LoaderBar1")->isPlaying());
            EXPECT_FALSE(h.visible("LoaderBar"));
            EXPECT_FALSE(L.loader()->busy());  // nothing loads before the animation ends
        }
        EXPECT_EQ(L.strUrl, L.urlstr);
    }
}

// The same popup is raised over four screens. Each case reaches its screen, raises the event,
// checks what the popup stops and what it lets go on, then resumes with Continue.
TEST(LauncherPopup, IdleAndBackgroundOverEveryScreen) {
    enum Screen { Intro, Catalogue, Loading, Game };
    struct Case {
        const char* name;
        Screen screen;
        bool idle;  // else background
    } cases[] = {
        {"idle on the intro", Intro, true},
        {"background on the catalogue", Catalogue, false},
        {"idle on the catalogue", Catalogue, true},
        {"idle on the loading screen", Loading, true},
        {"idle in a game", Game, true},
        {"background in a game", Game, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Modules mods{7};
        Harness h;
        h.set("module_dir", mods.dir.str());
        LauncherMc& L = h.start();
        if (c.screen != Intro) {
            h.rt->advanceFrames(112);
            h.rt->advance(1);
        }
        if (c.screen == Loading || c.screen == Game) {
            ASSERT_TRUE(h.click(h.at("TotalLevel.L7")));
        }
        if (c.screen == Game) {
            h.rt->advanceFrames(198);
            ASSERT_NE(L.hostedGame(), nullptr);
        }
        int tune = h.sound.play("tune", true);
        // Silence is checked with a looping tune started just before the event, so its stopping
        // can be put down to the popup.
        if (c.idle)
            h.app.tick(40.0);
        else
            h.app.wentToBackground();
        EXPECT_FALSE(h.sound.playing(tune));
        ASSERT_TRUE(h.visible("popupMc"));
        // Modal and in front: the middle of the screen reaches the popup.
        Clip* hit = h.rt->hitTarget(400, 120);
        bool onPopup = false;
        // The hit clip may be a part inside the popup, so its ancestors are searched as well.
        for (Clip* t = hit; t; t = t->parent()) onPopup = onPopup || t == h.at("popupMc");
        EXPECT_TRUE(onPopup);
        if (c.screen == Game) {
            EXPECT_EQ(h.flag("pausevar"), "true");
            int before = h.L().hostedGame()->seconds();
            // Five virtual seconds would add 5 to the fixture's play timer if it were not paused.
            h.rt->advance(5000);
            EXPECT_EQ(h.L().hostedGame()->seconds(), before);
        }
        if (c.screen == Catalogue) {
            // A point inside the first icon's box, where a press would start game 1 if it got
            // through to the catalogue.
            h.rt->pointerDown(h.at("TotalLevel.L1")->bounds().x + 5, h.at("TotalLevel.L1")->bounds().y + 60);
            h.rt->pointerUp(h.at("TotalLevel.L1")->bounds().x + 5, h.at("TotalLevel.L1")->bounds().y + 60);
            EXPECT_EQ(L.currentFrame(), 2);  // nothing picked beneath the popup
        }
        if (c.screen == Loading) {
            h.rt->advanceFrames(198);  // loading goes on; the game shows behind the popup, unpaused
            // The pause was sent before this game existed, so the fixture arrives with its pause
            // flag still false although the popup is showing.
            ASSERT_NE(L.hostedGame(), nullptr);
            EXPECT_EQ(h.flag("pausevar"), "false");
            EXPECT_TRUE(h.visible("popupMc"));
        }
        if (c.screen == Intro) {
            h.rt->advanceFrames(112);
            EXPECT_EQ(L.currentFrame(), 2);
            EXPECT_TRUE(h.visible("popupMc"));
        }
        // Continue acts on the press.
        h.press(h.at("popupMc.continu"));
        // Checked before the pointer is released, so acting on the release would fail here.
        EXPECT_FALSE(h.visible("popupMc"));
        h.rt->pointerUp(0, 0);
        if (L.hostedGame()) {
            // Exactly one reset reaches the hosted game, including the one that was loaded while
            // the popup was up.
            EXPECT_EQ(h.flag("soundresets"), "1");
            EXPECT_EQ(h.flag("pausevar"), "false");
        }
        EXPECT_FALSE(h.app.exitRequested());
    }
}

TEST(LauncherPopup, QuitEndsTheApplicationOnPress) {
    Harness h;
    h.toCatalogue();
    h.app.tick(40.0);
    // No release follows: the exit request has to come from the press alone.
    h.press(h.at("popupMc.quit"));
    EXPECT_TRUE(h.app.exitRequested());
}

// The feedback button is decided when the catalogue is placed, and the region report arrives one
// step later, so the button trails the mode by one entry. With two UTC dates the first entry
// places it hidden and then turns the mode off; the second entry shows it. A later +05:30 date
// does not turn the mode back on, and a region module that cannot be found leaves it on.
TEST(LauncherRegion, RegionModeGoesOffOnceAndFeedbackFollowsAtPlacement) {
    struct Case {
        const char* name;
        std::vector<const char*> dates;  // per catalogue entry
        bool missingModule;
        std::vector<bool> yconAfter;        // after each entry's region report
        std::vector<bool> feedbackAtEntry;  // feedback button shown when placed
    } cases[] = {
        {"+05:30 stays on", {kIndia, kIndia}, false, {true, true}, {false, false}},
        {"UTC goes off after the first entry", {kUtc, kUtc}, false, {false, false}, {false, true}},
        {"a later +05:30 keeps it off", {kUtc, kIndia}, false, {false, false}, {false, true}},
        {"missing region module keeps it on", {kUtc, kUtc}, true, {true, true}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        size_t entry = 0;
        // Captures the loop counter by reference, so the date asked for follows the current entry;
        // min keeps the index on the last date. The counter is declared outside the loop for this
        // reason.
        h.options.regionDate = [&] { return std::string(c.dates[std::min(entry, c.dates.size() - 1)]); };
        if (c.missingModule) h.options.regionModule = "/nonexistent/region.so";
        h.start();
        h.rt->advanceFrames(112);
        for (entry = 0; entry < c.dates.size(); ++entry) {
            SCOPED_TRACE("entry " + std::to_string(entry + 1));
            if (entry > 0) {
                // Back to the catalogue from the loading screen of a game that is not there.
                ASSERT_TRUE(h.click(h.at("TotalLevel.L1")));
                // Returning places the catalogue afresh, which sets off another region report. No
                // game has been loaded at this point.
                h.L().MainMenu();
            }
            ASSERT_EQ(h.L().currentFrame(), 2);
            EXPECT_EQ(h.visible("feedbackBtn"), c.feedbackAtEntry[entry]);
            h.rt->advance(1);
            EXPECT_EQ(h.L().ycon, c.yconAfter[entry]);
            // The same expectation as before the report: a change of mode must not touch a button
            // already placed.
            EXPECT_EQ(h.visible("feedbackBtn"), c.feedbackAtEntry[entry]);  // does not follow a change
        }
    }
}

TEST(LauncherRegion, DateTextTest) {
    EXPECT_FALSE(launcher::lacksIndiaOffset(kIndia));
    EXPECT_TRUE(launcher::lacksIndiaOffset(kUtc));
    // A nearby offset, +05:45, does not pass for +05:30, and an empty text counts as lacking it.
    EXPECT_TRUE(launcher::lacksIndiaOffset("Sun Dec 27 19:40:41 GMT+0545 2026"));
    EXPECT_TRUE(launcher::lacksIndiaOffset(""));
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    // POSIX writes the offset with its sign reversed: IST-5:30 is east of Greenwich and prints as
    // +0530. tzset makes the C library take up the new value.
    setenv("TZ", "IST-5:30", 1);
    tzset();
    EXPECT_NE(launcher::localDateText(0).find("GMT+0530"), std::string::npos) << launcher::localDateText(0);
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_NE(launcher::localDateText(0).find("GMT+0000"), std::string::npos) << launcher::localDateText(0);
    // The zone is process-wide, so it is put back for later tests; a variable that was unset is
    // removed again and not left empty.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// With region mode on, rFun opens the store page and checkRFun does nothing. With it off, both go
// through the rating service: rFun opens the rating page, and checkRFun configures and prompts
// unless this version is already rated. Without a rating service neither does anything, and the
// browser is not used instead.
TEST(LauncherServices, RatingFollowsRegionModeAndTheRatingService) {
    struct Case {
        const char* name;
        const char* date;
        bool rating, rated;
        std::vector<std::string> browser;  // after rFun
        std::vector<std::string> calls;    // rating calls after start-up: rFun, then checkRFun
    } cases[] = {
        {"region on", kIndia, true, false, {"store"}, {}},
        {"region off with rating",
         kUtc,
         true,
         false,
         {},
         {"page", "configure:Rate This App|Please rate this if you like it!|manual", "prompt"}},
        {"region off, already rated", kUtc, true, true, {}, {"page"}},
        {"region off without rating", kUtc, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.share.on = true;
        h.rating.on = c.rating;
        h.rating.rated = c.rated;
        h.options.regionDate = [&] { return std::string(c.date); };
        LauncherMc& L = h.toCatalogue();
        // Drops the configure call that start-up itself makes when share and rating are on.
        h.rating.calls.clear();
        L.rFun();
        L.checkRFun();
        std::vector<std::string> opened;
        // "store" in the table stands for the launcher's own store address, which is known only
        // once it has started.
        for (auto& b : c.browser) opened.push_back(b == std::string("store") ? L._urlStr : b);
        EXPECT_EQ(h.browser.opened, opened);
        EXPECT_EQ(h.rating.calls, c.calls);
    }
}

TEST(LauncherServices, LinksAndWalkthroughPages) {
    Harness h;
    // Game 7 has an address of its own in the settings and game 34 does not, so the calls below
    // cover both the override and the built-in page. 0, 35 and -1 must open nothing.
    h.set("walkthrough.7", "https://pages.test/seven");
    h.set("feedback_url", "https://pages.test/feedback");
    h.set("social_url", "https://pages.test/social");
    // Needed for the last part: with a UTC date the first region report turns the mode off, so the
    // feedback button appears when the catalogue is placed again.
    h.options.regionDate = [] { return std::string(kUtc); };
    LauncherMc& L = h.toCatalogue();
    struct Call {
        int n;
        const char* opens;  // "" when ignored
    } calls[] = {{7, "https://pages.test/seven"},
                 {34, "https://tarvo.example/walkthrough/game34.html"},
                 {0, ""},
                 {35, ""},
                 {-1, ""}};
    for (const Call& c : calls) {
        h.browser.opened.clear();
        L.walkthroughFun(c.n);
        EXPECT_EQ(h.browser.opened, *c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{})
            << c.n;
    }
    h.browser.opened.clear();
    ASSERT_TRUE(h.click(h.at("storeBtn")));
    ASSERT_TRUE(h.click(h.at("socialBtn")));
    EXPECT_TRUE(h.at("socialBtn")->buttonMode);
    EXPECT_EQ(h.browser.opened, (std::vector<std::string>{L._urlStr, "https://pages.test/social"}));
    // The feedback button placed after region mode went off shows and opens the form.
    ASSERT_TRUE(h.click(h.at("TotalLevel.L1")));
    L.MainMenu();
    h.browser.opened.clear();
    ASSERT_TRUE(h.click(h.at("feedbackBtn")));
    EXPECT_EQ(h.browser.opened, std::vector<std::string>{"https://pages.test/feedback"});
}

TEST(LauncherHosting, PickLoadPlayFinishAndReturn) {
    Modules mods{1, 18};
    Harness h;
    h.set("module_dir", mods.dir.str());
    LauncherMc& L = h.toCatalogue();
    goToPage(h, 3);
    // Taken while the catalogue is at rest, as the count to return to; a timer left behind by the
    // game would raise it.
    const size_t baseTimers = h.rt->pendingTimers();
    resetFixtureMark();
    ASSERT_TRUE(h.click(h.at("TotalLevel.L18")));
    h.rt->advanceFrames(197);
    EXPECT_EQ(L.hostedGame(), nullptr);
    // No code of the library has run during the animation, so merely picking a game does not load
    // its file.
    EXPECT_FALSE(fixtureRan());
    h.rt->advanceFrames(1);  // the animation's frame 200 starts the load
    framework::ModuleRoot* game = L.hostedGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->catalogueNumber(), 18);
    EXPECT_EQ(h.flag("accesses"), "1");
    EXPECT_EQ(h.flag("ycon"), "true");
    EXPECT_TRUE(L.objHasYcon);
    EXPECT_FALSE(h.visible("mmc"));
    EXPECT_FALSE(h.visible("LoaderBar1"));
    EXPECT_EQ(game->parent(), h.at("MC"));

    ASSERT_TRUE(h.click(h.at("MC.module.gameMc.walk")));
    // Follows the number from the file name 18.so through the fixture and its bridge to the
    // launcher's array.
    EXPECT_EQ(h.browser.opened.back(), L.walk_url_Array[18]);

    ASSERT_TRUE(h.click(h.at("MC.module.gameMc.finish")));  // checkRFun, shared_object(18), MainMenu
    EXPECT_EQ(L.currentFrame(), 2);
    EXPECT_EQ(L.hostedGame(), nullptr);
    // The catalogue comes back on page 3, where the game was picked, and its mark already shows
    // the completion.
    EXPECT_EQ(h.at("TotalLevel")->currentFrame(), 3);
    EXPECT_EQ(markFrame(h, 18), 2);
    EXPECT_EQ(h.stores->open("launcher", "Tarvoquill").getBool("Game18"), true);
    h.rt->advance(1);  // the module's library is released on the next turn
    EXPECT_EQ(h.rt->pendingTimers(), baseTimers);
    EXPECT_EQ(h.rt->runningTweens(), 0u);
    EXPECT_EQ(L.loader(), nullptr);

    // A second game: a new loader, ycon true again.
    goToPage(h, 1);
    ASSERT_TRUE(h.click(h.at("TotalLevel.L1")));
    h.rt->advanceFrames(198);
    ASSERT_NE(L.hostedGame(), nullptr);
    EXPECT_EQ(L.hostedGame()->catalogueNumber(), 1);
    EXPECT_EQ(h.flag("ycon"), "true");
    // A count of 1 and not 2 shows that this is a new module root that was given access once, not
    // the earlier one reused.
    EXPECT_EQ(h.flag("accesses"), "1");
}

TEST(LauncherHosting, MainMenuWithAnEmptyContainer) {
    Modules mods{};
    Harness h;
    h.set("module_dir", mods.dir.str());
    LauncherMc& L = h.toCatalogue();
    ASSERT_TRUE(h.click(h.at("TotalLevel.L2")));
    int tune = h.sound.play("tune", true);
    // Called while the loading animation is still running, so no game is in the container. Leaving
    // must still stop the sound and go back to the page that was open.
    L.MainMenu();
    EXPECT_FALSE(h.sound.playing(tune));
    EXPECT_EQ(L.currentFrame(), 2);
    EXPECT_EQ(h.at("TotalLevel")->currentFrame(), 1);
    // Runs whatever the return put off to the next turn, with no module there to release.
    h.rt->advance(1);
}

TEST(LauncherLoading, LocalLoadErrorsRetryWithoutLimit) {
    TempDir other;
    {
        std::ofstream f(other.str("garbage.so"));
        f << "not a shared library";
    }
    struct Case {
        std::string name;
        std::string file;  // copied as 5.so; empty: absent
        std::string error;
        // Points into the static list from notFiles(), so it stays valid while the cases run; null
        // for the cases made from a file or from none.
        const NotAFile* special = nullptr;  // stands as 5.so instead
    };
    std::vector<Case> cases = {
        {"missing file", "", "not found"},
        {"wrong interface version", FIXTURE_OLD_ABI_MODULE, "incompatible"},
        {"not a module", other.str("garbage.so"), "cannot be loaded"},
    };
    for (const NotAFile& n : notFiles())
        cases.push_back({n.kind, "", std::string(n.kind) + ", not a regular", &n});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Modules mods{};
        if (!c.file.empty()) mods.put(5, c.file);
        if (c.special && !c.special->make(mods.dir.str("5.so"))) {
            // Fails only for kinds that any machine should be able to make; a machine with no
            // block device just skips that case.
            if (!c.special->mayLack) ADD_FAILURE() << "cannot make " << c.name;
            continue;
        }
        Harness h;
        h.set("module_dir", mods.dir.str());
        LauncherMc& L = h.toCatalogue();
        ASSERT_TRUE(h.click(h.at("TotalLevel.L5")));
        h.rt->advanceFrames(198);
        // Three rounds of the same failure show that a retry brings back the same state and is not
        // used up.
        for (int attempt = 0; attempt < 3; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            EXPECT_EQ(L.hostedGame(), nullptr);
            EXPECT_TRUE(h.visible("txtInfo1"));
            EXPECT_TRUE(h.visible("refresBtn"));
            EXPECT_FALSE(h.visible("loadTxt"));
            EXPECT_NE(L.lastLoadError().find(c.error), std::string::npos) << L.lastLoadError();
            ASSERT_TRUE(h.click(h.at("refresBtn")));
            EXPECT_FALSE(h.visible("txtInfo1"));
            EXPECT_FALSE(h.visible("refresBtn"));
            EXPECT_TRUE(h.visible("loadTxt"));
            // The listener is taken off while the retry is under way, so a second press cannot
            // start another load; it is back once the load has failed.
            EXPECT_FALSE(h.at("refresBtn")->hasListener(platform::EventType::Click));
            EXPECT_FALSE(h.visible("LoaderBar1"));  // no second animation
            // A retry skips the animation, so one frame is enough for it to fail or succeed.
            h.rt->advanceFrames(1);
        }
        // Once the file is right, a retry loads it.
        mods.put(5, FIXTURE_MODULE);
        ASSERT_TRUE(h.click(h.at("refresBtn")));
        h.rt->advanceFrames(1);
        ASSERT_NE(L.hostedGame(), nullptr);
        EXPECT_EQ(L.hostedGame()->catalogueNumber(), 5);
        EXPECT_FALSE(h.visible("mmc"));
    }
}

TEST(LauncherHosting, GameOneIsHostedAndTakenBack) {
    // The built game modules are looked for beside the region module; without 1.so the test is
    // skipped and does not fail.
    const std::string dir = fs::path(REGION_MODULE).parent_path().string();
    if (!fs::exists(dir + "/1.so")) GTEST_SKIP() << "game 1 is not built";
    Harness h;
    h.set("module_dir", dir);
    LauncherMc& L = h.toCatalogue();
    const size_t baseTimers = h.rt->pendingTimers();
    ASSERT_TRUE(h.click(h.at("TotalLevel.L1")));
    h.rt->advanceFrames(198);
    framework::ModuleRoot* game = L.hostedGame();
    ASSERT_NE(game, nullptr) << L.lastLoadError();
    EXPECT_EQ(game->catalogueNumber(), 1);
    EXPECT_EQ(game->viewLabel(), "start");
    ASSERT_NE(game->gameClip(), nullptr);
    // Lets the game's own timers run for three virtual seconds, so leaving has something to clean
    // up.
    h.rt->advance(3000);
    L.MainMenu();
    EXPECT_EQ(L.currentFrame(), 2);
    h.rt->advance(1);
    // The count is compared one turn after leaving, when the library is released; a real game must
    // leave no timer behind, like the fixture.
    EXPECT_EQ(h.rt->pendingTimers(), baseTimers);
    EXPECT_EQ(L.loader(), nullptr);
}
