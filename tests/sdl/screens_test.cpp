// The placeholder drawing of real views, at the window sizes players use: layout facts, not pixels.
#include <SDL.h>
#include <gtest/gtest.h>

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

// A room, a close-up with a dial puzzle, an inner window and the catalogue at 800x480, 1280x800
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
            for (const auto& t : texts)
                for (const auto& b : boxes)
                    if (b.order > t.order && !b.covers && overlaps(b.rect, t.ink))
                        ADD_FAILURE() << "a box covers \"" << t.text << "\"";
            if (std::string(shot.name) == "room" && s.w == 800)
                win.saveScreenshot(testing::TempDir() + "room.png");
        }
    }
}
