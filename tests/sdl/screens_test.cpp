// The placeholder drawing of real views, at the window sizes players use: layout facts, not pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/player.hpp"
#include "framework/module.hpp"
#include "platform/sdl/window.hpp"

namespace {

using platform::Rect;

struct Shot {
    const char* name;
    bool launcher;
    std::vector<std::string> lines;  // from the start to the view
    const char* view;                // the game's view there; null: the launcher
};

const Shot kShots[] = {
    {"room", false, {"click gameMc.playbtn", "click gameMc.backbtn", "wait 600"}, "main1"},
    {"close-up with dials",
     false,
     {"click gameMc.playbtn", "click gameMc.backbtn", "wait 600", "click gameMc.zoom6", "wait 100"},
     "zoom6"},
    {"inner window",
     false,
     {"click gameMc.playbtn", "click gameMc.backbtn", "wait 600", "click gameMc.main3", "click gameMc.zoom1",
      "click gameMc.pouch", "wait 1500", "click gameMc.mcContent.mcContainer.i1", "wait 100"},
     "iner1"},
    {"catalogue", true, {"frames 120"}, nullptr},
    {"loading error with its reason",
     true,
     {"frames 120", "click nextBtn", "frames 2", "click nextBtn", "frames 2", "click TotalLevel.L19",
      "frames 30"},
     nullptr},
    {"held item",
     false,
     {"click gameMc.playbtn", "click gameMc.backbtn", "wait 600", "click gameMc.main3", "click gameMc.zoom1",
      "click gameMc.pouch", "wait 1500"},
     "zoom1"},
    {"menu confirmation",
     false,
     {"click gameMc.playbtn", "click gameMc.backbtn", "wait 600", "click gameMc.menuMc.MainMeneumc",
      "wait 100"},
     "main1"},
    {"sound panel",
     false,
     {"click gameMc.playbtn", "click gameMc.backbtn", "wait 600", "click gameMc.btnMute", "wait 100"},
     "main1"},
};

struct Size {
    int w, h;
};
const Size kSizes[] = {{800, 480}, {1280, 800}, {640, 400}};

bool inside(const Rect& in, const Rect& box) {
    const double e = 1.01;  // a pixel of rounding at the window scale
    return in.x >= box.x - e && in.y >= box.y - e && in.x + in.w <= box.x + box.w + e &&
           in.y + in.h <= box.y + box.h + e;
}

bool overlaps(const Rect& a, const Rect& b) {
    const double e = 1.01;
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

}  // namespace

// A room, a close-up with a dial puzzle, an inner window, the menu question, the sound panel and
// the catalogue at 800x480, 1280x800
// and 640x400: every text lies whole inside its box, and no box drawn later covers a caption.
TEST(Screens, TextsFitTheirBoxesAndNoBoxCoversAnotherCaption) {
    const std::string modules = MODULE_DIR;
    if (!std::filesystem::exists(modules + "/1.so")) GTEST_SKIP() << "no game 1 module";
    setenv("SDL_RENDER_DRIVER", "software", 1);
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        app::PlayerOptions o;
        if (shot.launcher) {
            o.launcher = true;
            o.modulesDir = modules;
        } else {
            o.moduleFile = modules + "/1.so";
        }
        app::Player p(o);
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        std::ostringstream out;
        for (size_t i = 0; i < shot.lines.size(); ++i)
            ASSERT_TRUE(p.runLine(shot.lines[i], int(i + 1), out)) << out.str();
        if (shot.view) {
            ASSERT_NE(p.module(), nullptr);
            ASSERT_EQ(p.module()->viewLabel(), shot.view) << out.str();
        }
        platform::sdl::WindowOptions wo;
        wo.hidden = true;
        platform::sdl::Window win(p.runtime(), p.application(), wo);
        if (!win.open(err)) GTEST_SKIP() << "no display: " << err;
        for (Size s : kSizes) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
            win.resize(s.w, s.h);
            int w = 0, h = 0;
            ASSERT_FALSE(win.readPixels(w, h).empty());
            const auto& texts = win.drawnTexts();
            const auto& boxes = win.drawnBoxes();
            EXPECT_GE(texts.size(), 3u);
            for (const auto& t : texts) EXPECT_TRUE(inside(t.ink, t.box)) << "clipped: \"" << t.text << "\"";
            // A panel meant to cover dims the whole view: what was drawn before it lies under it.
            int dimmed = 0;
            for (const auto& b : boxes)
                if (b.covers) dimmed = std::max(dimmed, b.order);
            for (const auto& t : texts)
                for (const auto& b : boxes)
                    if (t.order > dimmed && b.order > t.order && !b.covers && overlaps(b.rect, t.ink))
                        ADD_FAILURE() << "a box covers \"" << t.text << "\"";
            if (std::string(shot.name) == "room" && s.w == 800)
                win.saveScreenshot(testing::TempDir() + "room.png");
        }
    }
}

// Everything that answers a press or a click gives the hand cursor: the launcher's icons, arrows
// and buttons, and in every game the title's links and buttons, the room's hotspots, links and
// furniture, and the panels the furniture opens.
TEST(Screens, EveryClipThatTakesAClickGivesTheHand) {
    const std::string modules = MODULE_DIR;
    if (!std::filesystem::exists(modules + "/1.so")) GTEST_SKIP() << "no game 1 module";
    auto check = [](app::Player& p, const std::string& where) {
        for (const auto& path : p.clickables()) {
            platform::Clip* c = p.resolve(path);
            ASSERT_NE(c, nullptr) << path;
            if (!c->hasListener(platform::EventType::Click) && !c->hasListener(platform::EventType::Press))
                continue;  // a release alone ends a drag, it takes no click
            if (c->mouseChildren && !c->children().empty()) continue;  // routes its children's clicks
            bool hand = false;
            for (platform::Clip* a = c; a && !hand; a = a->parent()) hand = a->buttonMode;
            EXPECT_TRUE(hand) << where << ": " << path;
        }
    };
    auto run = [](app::Player& p, const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out;
        std::string l;
        int n = 0;
        while (std::getline(in, l)) ASSERT_TRUE(p.runLine(l, ++n, out)) << out.str();
    };
    {
        app::PlayerOptions o;
        o.launcher = true;
        o.modulesDir = modules;
        app::Player p(o);
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        run(p, "frames 120");
        check(p, "catalogue");
        // The page routes its icons' clicks; each icon still shows the hand.
        for (int n = 1; n <= 8; ++n) {
            platform::Clip* icon = p.resolve("TotalLevel.L" + std::to_string(n));
            ASSERT_NE(icon, nullptr) << n;
            EXPECT_TRUE(icon->buttonMode) << "icon " << n;
        }
        run(p, "click nextBtn\nframes 2");
        check(p, "catalogue page 2");
        run(p, "idle\nframes 2");
        check(p, "idle popup");
    }
    for (int game = 1; game <= 18; ++game) {
        const std::string file = modules + "/" + std::to_string(game) + ".so";
        if (!std::filesystem::exists(file)) continue;
        SCOPED_TRACE("game " + std::to_string(game));
        app::Player p(app::PlayerOptions{file, false, {}, {}});
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        check(p, "title");
        run(p, "click gameMc.playbtn");
        check(p, "instructions");
        run(p, "click gameMc.backbtn\nwait 1000");
        check(p, "room");
        run(p, "click gameMc.menuMc.MainMeneumc\nwait 100");
        check(p, "menu confirmation");
        run(p, "click gameMc.menuMc.noBtn\nclick gameMc.btnMute\nwait 100");
        check(p, "sound panel");
    }
}

// The intro names the product for as long as it plays, not only on its first frame.
TEST(Screens, IntroShowsTheProductNameWhileItPlays) {
    const std::string modules = MODULE_DIR;
    app::PlayerOptions o;
    o.launcher = true;
    o.modulesDir = modules;
    app::Player p(o);
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    int at = 0;
    for (int frame : {1, 2, 60, 110}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        std::ostringstream out;
        ASSERT_TRUE(p.runLine("frames " + std::to_string(frame - at), 1, out)) << out.str();
        at = frame;
        std::ostringstream screen;
        ASSERT_TRUE(p.runLine("screen", 2, screen));
        EXPECT_NE(screen.str().find("\tVandrel\t"), std::string::npos) << screen.str();
    }
}
