#include "platform/sdl/window.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime.hpp"
#include "platform/scrollbar.hpp"
#include "platform/services.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

extern char** environ;

using namespace platform;

namespace {

// Starts an Xvfb server for the tests when no display is set.
class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        startServer();
        // One display connection for the whole run; windows come and go on it.
        videoUp_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }

    void startServer() {
        if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string fdArg = std::to_string(fds[1]);
        std::vector<std::string> args{"Xvfb", "-displayfd",   fdArg,       "-screen",
                                      "0",    "1920x1080x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&pid_, "Xvfb", &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        if (rc != 0) {
            pid_ = 0;
            close(fds[0]);
            return;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    void TearDown() override {
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = 0;
    bool videoUp_ = false;
};

struct Hit {
    std::string clip;
    EventType type;
    double x, y;
};

struct World {
    VirtualClock clock;
    Sound sound;
    StoreManager stores{""};
    Application app;
    Services services;
    Runtime rt{clock, sound, stores, services};
    SymbolLibrary lib{rt};
    std::vector<Hit> hits;

    static constexpr Rect kBoxA{100, 80, 200, 120};
    static constexpr Rect kBoxB{480, 260, 160, 100};
    static constexpr Rect kField{100, 300, 300, 60};

    World() {
        services.app = &app;
        lib.define("box").role = Role::Button;
        Symbol& field = lib.define("field");
        field.role = Role::Text;
        field.isText = true;
        field.text = "Hello there";
        lib.define("fixture")
            .place("boxA", "box", kBoxA)
            .place("boxB", "box", kBoxB)
            .place("caption", "field", kField);
        Clip* top = rt.root().addChild(lib.create("fixture", "top"));
        for (const char* n : {"boxA", "boxB"})
            for (EventType t : {EventType::Press, EventType::Click})
                top->child(n)->on(t, "test", [this, n, t](Event& e) {
                    hits.push_back({n, t, e.stageX, e.stageY});
                });
    }
};

void pushMouse(Uint32 type, uint32_t windowId, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = windowId;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushFinger(Uint32 type, uint32_t windowId, double sx, double sy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = windowId;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = float(sx / kStageWidth);  // touch positions are fractions of the window
    e.tfinger.y = float(sy / kStageHeight);
    e.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushWindowEvent(uint32_t windowId, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { openWindow({}); }

    // Skips the test when no window can be opened.
    void openWindow(sdl::WindowOptions o) {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        o.title = "window test";
        o.hidden = true;
        window = std::make_unique<sdl::Window>(world.rt, world.app, o);
        std::string error;
        if (!window->open(error)) GTEST_SKIP() << "no display for the window tests: " << error;
        // Whatever the window system queued at start-up (focus, enter) is not part of a test.
        world.rt.pump();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // A clip of `symbol` on the stage at `box` (drawing-area units).
    Clip* placeAt(const std::string& symbol, const std::string& name, const Rect& box) {
        Clip* c = world.rt.root().addChild(world.lib.create(symbol, name));
        c->x = box.x;
        c->y = box.y;
        c->w = box.w;
        c->h = box.h;
        return c;
    }

    // Draws the window and returns the drawn text that reads `text`, or null.
    const sdl::DrawnText* drawnText(const std::string& text) {
        int w = 0, h = 0;
        if (window->readPixels(w, h).empty()) return nullptr;
        const auto& texts = window->drawnTexts();
        auto t = std::find_if(texts.begin(), texts.end(), [&](const auto& d) { return d.text == text; });
        return t == texts.end() ? nullptr : &*t;
    }

    // Window pixel of a drawing-area point at the current window size.
    SDL_Point toWindow(double sx, double sy) const {
        return {int(sx * window->width() / kStageWidth), int(sy * window->height() / kStageHeight)};
    }

    World world;
    std::unique_ptr<sdl::Window> window;
};

struct Size {
    int w, h;
};
const Size kSizes[] = {{800, 480}, {1600, 480}, {400, 600}};

TEST_F(WindowTest, ClickAtScaledPositionReachesTheClipAtEveryWindowSize) {
    struct Case {
        double sx, sy;     // drawing-area point
        const char* clip;  // expected target, or null for none
    } cases[] = {
        {150, 100, "boxA"}, {295, 195, "boxA"}, {560, 300, "boxB"}, {320, 220, nullptr}, {700, 40, nullptr}};
    for (Size s : kSizes) {
        window->resize(s.w, s.h);
        ASSERT_EQ(window->width(), s.w);
        ASSERT_EQ(window->height(), s.h);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " at " + std::to_string(c.sx) +
                         "," + std::to_string(c.sy));
            world.hits.clear();
            SDL_Point p = toWindow(c.sx, c.sy);
            pushMouse(SDL_MOUSEMOTION, window->windowId(), p.x, p.y);
            pushMouse(SDL_MOUSEBUTTONDOWN, window->windowId(), p.x, p.y);
            pushMouse(SDL_MOUSEBUTTONUP, window->windowId(), p.x, p.y);
            // The same tap by touch.
            pushFinger(SDL_FINGERDOWN, window->windowId(), c.sx, c.sy);
            pushFinger(SDL_FINGERUP, window->windowId(), c.sx, c.sy);
            ASSERT_TRUE(window->step());
            if (!c.clip) {
                EXPECT_TRUE(world.hits.empty());
                continue;
            }
            ASSERT_EQ(world.hits.size(), 4u);
            for (size_t i = 0; i < 4; ++i) {
                const Hit& h = world.hits[i];
                EXPECT_EQ(h.type, i % 2 ? EventType::Click : EventType::Press);
                EXPECT_EQ(h.clip, c.clip);
                // One window pixel is at most 2 drawing-area units at these sizes.
                EXPECT_NEAR(h.x, c.sx, 2.0);
                EXPECT_NEAR(h.y, c.sy, 2.0);
            }
        }
    }
}

TEST_F(WindowTest, PixelsShowTheBoxesWhereTheirRectanglesSayAfterResizing) {
    for (Size s : kSizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        window->resize(s.w, s.h);
        ASSERT_TRUE(window->step());
        int w = 0, h = 0;
        std::vector<uint32_t> px = window->readPixels(w, h);
        ASSERT_EQ(w, s.w);
        ASSERT_EQ(h, s.h);
        auto at = [&](double sx, double sy) {
            SDL_Point p = toWindow(sx, sy);
            return px[size_t(p.y) * size_t(w) + size_t(p.x)];
        };
        const uint32_t background = at(750, 20);
        for (Rect r : {World::kBoxA, World::kBoxB}) {
            // Inside, away from the label in the top-left corner.
            EXPECT_NE(at(r.x + r.w * 0.75, r.y + r.h * 0.75), background);
            EXPECT_NE(at(r.x + 3, r.y + r.h - 3), background);
            // Just outside every edge.
            EXPECT_EQ(at(r.x + r.w + 3, r.y + r.h / 2), background);
            EXPECT_EQ(at(r.x - 3, r.y + r.h / 2), background);
            EXPECT_EQ(at(r.x + r.w / 2, r.y - 3), background);
            EXPECT_EQ(at(r.x + r.w / 2, r.y + r.h + 3), background);
        }
        // The text field shows its text: dark glyph pixels on its light fill.
        Rect f = World::kField;
        int dark = 0;
        for (double y = f.y + 1; y < f.y + f.h - 1; y += 0.5)
            for (double x = f.x + 1; x < f.x + f.w - 1; x += 0.5) {
                uint32_t p = at(x, y);
                if (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 200) ++dark;
            }
        EXPECT_GT(dark, 20);
    }
    // Emptied, the field is not drawn at all: no blank box that reads as one to type in.
    Clip* field = world.rt.root().find("top.caption");
    ASSERT_NE(field, nullptr);
    field->text.clear();
    ASSERT_TRUE(window->step());
    {
        int w = 0, h = 0;
        std::vector<uint32_t> px = window->readPixels(w, h);
        auto at = [&](double sx, double sy) {
            SDL_Point p = toWindow(sx, sy);
            return px[size_t(p.y) * size_t(w) + size_t(p.x)];
        };
        const Rect f = World::kField;
        EXPECT_EQ(at(f.x + f.w / 2, f.y + f.h / 2), at(750, 20));
    }
    field->text = "Hello there";
    const std::string file = testing::TempDir() + "vandrel_window_shot.png";
    ASSERT_TRUE(window->saveScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_TRUE(in);
    EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
    auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    EXPECT_EQ(be32(16), window->width());
    EXPECT_EQ(be32(20), window->height());
    std::filesystem::remove(file);
}

TEST_F(WindowTest, PictureFromTheAssetsReplacesThePlaceholderBox) {
    const std::string dir = testing::TempDir() + "vandrel_window_assets";
    std::filesystem::create_directories(dir + "/pictures/box");
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(pic, nullptr);
    SDL_FillRect(pic, nullptr, SDL_MapRGB(pic->format, 255, 0, 255));
    ASSERT_EQ(SDL_SaveBMP(pic, (dir + "/pictures/box/1.bmp").c_str()), 0);
    SDL_FreeSurface(pic);

    sdl::WindowOptions o;
    o.assetsDir = dir;
    openWindow(o);
    if (IsSkipped()) return;
    window->resize(1600, 480);
    int w = 0, h = 0;
    std::vector<uint32_t> px = window->readPixels(w, h);
    ASSERT_EQ(w, 1600);
    // Both boxes use the symbol "box": the picture fills each stretched rectangle, label included.
    for (Rect r : {World::kBoxA, World::kBoxB})
        for (auto [fx, fy] : {std::pair{0.05, 0.1}, {0.5, 0.5}, {0.95, 0.9}}) {
            SDL_Point p = toWindow(r.x + r.w * fx, r.y + r.h * fy);
            EXPECT_EQ(px[size_t(p.y) * size_t(w) + size_t(p.x)], 0xff00ffu);
        }
    std::filesystem::remove_all(dir);
}

TEST_F(WindowTest, IdleOncePerQuietPeriodBackgroundOnFocusLossQuitEndsTheLoop) {
    int idle = 0, background = 0, exits = 0;
    world.app.setIdleThreshold(40);
    world.app.onIdle([&] { ++idle; });
    world.app.onBackground([&] { ++background; });
    world.app.onExit([&] { ++exits; });
    const uint32_t id = window->windowId();

    world.clock.set(39'000'000);
    ASSERT_TRUE(window->step());
    EXPECT_EQ(idle, 0);
    world.clock.set(40'000'000);
    ASSERT_TRUE(window->step());
    world.clock.set(90'000'000);
    ASSERT_TRUE(window->step());
    EXPECT_EQ(idle, 1);
    // Input re-arms it.
    pushMouse(SDL_MOUSEMOTION, id, 10, 10);
    ASSERT_TRUE(window->step());
    world.clock.set(129'000'000);
    ASSERT_TRUE(window->step());
    EXPECT_EQ(idle, 1);
    world.clock.set(130'000'000);
    ASSERT_TRUE(window->step());
    EXPECT_EQ(idle, 2);

    // While a new window is being mapped, hiding it is no background.
    pushWindowEvent(id, SDL_WINDOWEVENT_HIDDEN);
    pushWindowEvent(id, SDL_WINDOWEVENT_SHOWN);
    ASSERT_TRUE(window->step());
    EXPECT_EQ(background, 0);
    pushWindowEvent(id, SDL_WINDOWEVENT_EXPOSED);
    // Minimising also takes the focus: one background event for both.
    pushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(id, SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(window->step());
    EXPECT_EQ(background, 1);
    pushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(window->step());
    EXPECT_EQ(background, 2);

    // Closing the window is the application's exit; the loop ends with the writes committed.
    world.app.onExit([&] {
        ++exits;
        world.stores.open("launcher", "test").set("k", Value(int32_t(1)));
    });
    const uint64_t commits = world.stores.commits();
    pushWindowEvent(id, SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(window->step());
    EXPECT_EQ(exits, 1);
    EXPECT_GT(world.stores.commits(), commits);
    EXPECT_TRUE(world.app.exitRequested());
    EXPECT_FALSE(window->step());
    EXPECT_EQ(exits, 1);
}

TEST_F(WindowTest, TurnsDrawOnlyWhenSomethingMayHaveChangedThePicture) {
    Clip* boxA = world.rt.root().find("top.boxA");
    Clip* boxB = world.rt.root().find("top.boxB");
    ASSERT_TRUE(boxA && boxB);
    const uint32_t id = window->windowId();
    auto turns = [&](int n) {
        for (int i = 0; i < n; ++i) {
            world.clock.set(world.clock.nowUs() + 1'000'000 / kFrameRate);
            ASSERT_TRUE(window->step());
        }
    };
    turns(2);
    ASSERT_GE(window->framesDrawn(), 1);  // the first turn always draws

    int idle = 0;
    // A handler that runs every tick but changes nothing draws nothing.
    boxA->on(EventType::EnterFrame, "poll", [](Event&) {});
    world.app.setIdleThreshold(1000);
    world.app.onIdle([&] {
        ++idle;
        boxB->visible = false;
    });
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"timer moved a clip", [&] { world.rt.setTimeout(nullptr, 10, [&] { boxA->x += 5; }); }},
        {"tween", [&] { world.rt.tween(*boxA, TweenProp::Alpha, 0.5, 30); }},
        {"mouse motion", [&] { pushMouse(SDL_MOUSEMOTION, id, 3, 3); }},
        {"exposed", [&] { pushWindowEvent(id, SDL_WINDOWEVENT_EXPOSED); }},
        {"resized", [&] { pushWindowEvent(id, SDL_WINDOWEVENT_SIZE_CHANGED); }},
        {"idle handler", [&] { world.clock.set(world.clock.nowUs() + 1001'000'000); }},
        {"enter-frame handler set a field",
         [&] {
             boxA->on(EventType::EnterFrame, "t", [&](Event&) {
                 boxA->y += 1;
                 boxA->off(EventType::EnterFrame, "t");
             });
         }},
        {"set by hand",
         [&] {
             boxA->glow = true;
             world.rt.markChanged();
         }},
        {"save notice appeared",
         [&] {
             world.stores.injectCommitFault(StoreFault::DiskFull);
             world.stores.open("1", "save").set("k", 1);
             world.stores.commit();
             EXPECT_FALSE(world.stores.notice().empty());
         }},
        {"save notice cleared",
         [&] {
             world.stores.injectCommitFault(StoreFault::None);
             world.stores.commit();
             EXPECT_TRUE(world.stores.notice().empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        turns(3);  // whatever an earlier case started is over
        const int drawn = window->framesDrawn();
        turns(5);
        EXPECT_EQ(window->framesDrawn(), drawn) << "an unchanged picture was drawn again";
        c.act();
        turns(1);
        EXPECT_GT(window->framesDrawn(), drawn);
    }
    EXPECT_EQ(idle, 1);
    EXPECT_FALSE(boxB->visible);
}

// A 300 x 120 window at (450, 20) onto a column scrolled up by 50: the top box shows its lower
// half, the middle box its upper part, the text below it nothing.
// The mouse wheel reaches what lies under the pointer, at every window size, either way round.
TEST_F(WindowTest, TheWheelTurnsWhatLiesUnderThePointer) {
    auto bar = platform::ScrollBar::create(world.rt, 20, 200, 50);
    bar->x = 400;
    bar->y = 100;
    bar->setStep(0.25);
    world.rt.root().addChild(bar);
    for (Size s : {Size{800, 480}, Size{1280, 720}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        window->resize(s.w, s.h);
        bar->setPosition(0.5);
        const SDL_Point at = toWindow(410, 200), beside = toWindow(300, 200);
        for (auto [where, y, flipped, expected] :
             {std::tuple{at, -1, false, 0.75}, std::tuple{at, -1, true, 0.5},
              std::tuple{beside, 1, false, 0.5}}) {
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.windowID = window->windowId();
            e.wheel.y = y;
            e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
            e.wheel.mouseX = where.x;
            e.wheel.mouseY = where.y;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            window->step();
            EXPECT_DOUBLE_EQ(bar->position(), expected);
        }
    }
}

TEST_F(WindowTest, MaskedContentIsDrawnAndClickedOnlyInsideItsWindow) {
    world.lib.define("column")
        .place("row1", "box", {0, 0, 300, 100})
        .place("row2", "box", {0, 100, 300, 100})
        .place("row3", "field", {0, 200, 300, 60});
    world.lib.define("holder")
        .place("column", "column", {0, -50, 0, 0})
        .place("win", "box", {0, 0, 300, 120});
    Clip* holder = world.rt.root().addChild(world.lib.create("holder", "holder"));
    holder->x = 450;
    holder->y = 20;
    Clip* win = holder->child("win");
    win->visible = false;
    holder->child("column")->setMask(win);
    int clicks = 0;
    holder->find("column.row2")->on(EventType::Click, "test", [&](Event&) { ++clicks; });
    for (Size s : kSizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        window->resize(s.w, s.h);
        ASSERT_TRUE(window->step());
        int w = 0, h = 0;
        std::vector<uint32_t> px = window->readPixels(w, h);
        ASSERT_EQ(w, s.w);
        auto at = [&](double sx, double sy) {
            SDL_Point p = toWindow(sx, sy);
            return px[size_t(p.y) * size_t(w) + size_t(p.x)];
        };
        const uint32_t background = at(780, 470);
        EXPECT_NE(at(700, 60), background);   // row 1, inside
        EXPECT_NE(at(700, 120), background);  // row 2, inside
        EXPECT_EQ(at(700, 10), background);   // row 1 above the window
        EXPECT_EQ(at(700, 150), background);  // row 2 below it
        EXPECT_EQ(at(700, 190), background);  // the text, wholly below
        // The text scrolled out is not drawn; the same text in view is.
        int hello = 0;
        for (const auto& t : window->drawnTexts()) hello += t.text == "Hello there";
        EXPECT_EQ(hello, 1);
        // What was drawn of the column lies inside the window.
        for (const auto& b : window->drawnBoxes())
            if (b.rect.x >= 449 && b.rect.y < 250) {
                EXPECT_GE(b.rect.y, 19);
                EXPECT_LE(b.rect.y + b.rect.h, 141);
            }
        for (auto [sy, expected] : {std::pair{120.0, 1}, {150.0, 0}}) {
            clicks = 0;
            SDL_Point p = toWindow(700, sy);
            pushMouse(SDL_MOUSEBUTTONDOWN, window->windowId(), p.x, p.y);
            pushMouse(SDL_MOUSEBUTTONUP, window->windowId(), p.x, p.y);
            ASSERT_TRUE(window->step());
            EXPECT_EQ(clicks, expected) << "at y " << sy;
        }
    }
    // Moving the window, though it is not drawn, draws the picture again.
    ASSERT_TRUE(window->step());
    const int drawn = window->framesDrawn();
    ASSERT_TRUE(window->step());
    EXPECT_EQ(window->framesDrawn(), drawn);
    win->y = 60;
    ASSERT_TRUE(window->step());
    EXPECT_GT(window->framesDrawn(), drawn);
}

// A lamp is lit (filled, with a tick) on frame 1 and unlit (a hollow ring) on frame 2.
TEST_F(WindowTest, IndicatorShowsItsFrameAsOnOrOff) {
    world.lib.define("lamp", 2).look.kind = Kind::Indicator;
    Clip* lamp = world.rt.root().addChild(world.lib.create("lamp", "lamp"));
    const Rect r{700, 400, 40, 40};
    lamp->x = r.x;
    lamp->y = r.y;
    lamp->w = r.w;
    lamp->h = r.h;
    window->resize(1600, 960);
    auto look = [&] {
        int w = 0, h = 0;
        std::vector<uint32_t> px = window->readPixels(w, h);
        std::map<uint32_t, int> colours;
        for (double y = r.y + 1; y < r.y + r.h - 1; y += 0.5)
            for (double x = r.x + 1; x < r.x + r.w - 1; x += 0.5) {
                SDL_Point p = toWindow(x, y);
                ++colours[px[size_t(p.y) * size_t(w) + size_t(p.x)]];
            }
        SDL_Point edge = toWindow(r.x + 0.5, r.y + r.h / 2);
        return std::pair{colours, px[size_t(edge.y) * size_t(w) + size_t(edge.x)]};
    };
    const auto [on, onEdge] = look();
    lamp->gotoAndStop(2);
    const auto [off, offEdge] = look();
    SDL_Point bg = toWindow(790, 470);
    int w = 0, h = 0;
    const uint32_t background = window->readPixels(w, h)[size_t(bg.y) * size_t(w) + size_t(bg.x)];
    // Lit: mostly one fill colour, with a light tick on it. Unlit: the inside is the background,
    // framed by a ring that stands out from it.
    auto most = [](const std::map<uint32_t, int>& m) {
        return std::max_element(m.begin(), m.end(), [](auto& a, auto& b) { return a.second < b.second; })
            ->first;
    };
    EXPECT_NE(most(on), background);
    EXPECT_GT(on.size(), 1u);
    EXPECT_EQ(most(off), background);
    EXPECT_NE(offEdge, background);
    EXPECT_NE(most(on), most(off));
    EXPECT_EQ(shown(*lamp).text, "off");
    lamp->gotoAndStop(1);
    EXPECT_EQ(shown(*lamp).text, "on");
}

// A box that holds other clips keeps its caption above them, at every window size; alone, a
// door's caption is centred in it.
TEST_F(WindowTest, CaptionKeepsClearOfTheClipsABoxHolds) {
    struct Case {
        const char* name;
        Kind kind;
        const char* caption;
        Rect box;
        std::optional<Rect> held;  // in the box
    } cases[] = {
        {"door with its lock",
         Kind::Door,
         "Door to the second room",
         {30, 90, 140, 290},
         Rect{30, 110, 80, 70}},
        {"door with a way through",
         Kind::Door,
         "Door to the second room",
         {30, 90, 140, 290},
         Rect{20, 50, 100, 220}},
        {"door alone", Kind::Door, "Door to the second room", {30, 90, 140, 290}, std::nullopt},
        {"pickup with its part", Kind::Pickup, "Tender Coconut", {300, 200, 100, 80}, Rect{10, 26, 80, 50}},
        {"hotspot over a hit part", Kind::Hotspot, "Cabinet", {300, 200, 120, 90}, Rect{10, 40, 100, 45}},
        {"held slot with its picture",
         Kind::HeldItem,
         "First Aid Box",
         {720, 60, 60, 60},
         Rect{44, 44, 14, 14}},
    };
    world.rt.root().child("top")->visible = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Symbol& sym = world.lib.define(std::string("holder ") + c.name);
        sym.look = {c.kind, c.kind == Kind::HeldItem ? "" : c.caption};
        if (c.kind == Kind::HeldItem) sym.states = {c.caption};
        if (c.held) sym.place("part", "box", *c.held);
        Clip* holder = placeAt(sym.name, "holder", c.box);
        for (Size s : {Size{800, 480}, Size{640, 400}, Size{1280, 800}}) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
            window->resize(s.w, s.h);
            const sdl::DrawnText* t = drawnText(c.caption);
            ASSERT_NE(t, nullptr);
            const Rect& ink = t->ink;
            EXPECT_GE(ink.x, c.box.x - 1);
            EXPECT_LE(ink.x + ink.w, c.box.x + c.box.w + 1);
            if (c.held) {
                const Rect part{c.box.x + c.held->x, c.box.y + c.held->y, c.held->w, c.held->h};
                EXPECT_LE(ink.y + ink.h, part.y + 1) << "the caption runs into the clip it holds";
            } else {
                EXPECT_NEAR(ink.y + ink.h / 2, c.box.y + c.box.h / 2, 2) << "a caption alone is centred";
            }
        }
        holder->parent()->removeChild(holder);
    }
}

// A decoration shows its name where it can be read: not where a box drawn after it lies over the
// name, nor where the name does not fit.
TEST_F(WindowTest, DecorationsNameThemselvesWhereNothingCoversTheName) {
    struct Case {
        const char* name;
        Rect box;
        const char* caption;
        std::optional<Rect> over;  // a box drawn after the decoration
        bool named;
    } cases[] = {
        {"alone", {300, 200, 80, 50}, "Trophy", std::nullopt, true},
        {"under a box beside its name", {300, 200, 80, 50}, "Trophy", Rect{300, 235, 80, 15}, true},
        {"under a box over its name", {300, 200, 80, 50}, "Trophy", Rect{290, 195, 60, 20}, false},
        {"too small for its name", {300, 200, 14, 10}, "Picture of the item", std::nullopt, false},
    };
    world.rt.root().child("top")->visible = false;
    Symbol& cover = world.lib.define("decor cover");
    cover.look = {Kind::Scene, ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Symbol& sym = world.lib.define(std::string("decor ") + c.name);
        sym.look = {Kind::Decor, c.caption};
        Clip* decor = placeAt(sym.name, "decor", c.box);
        Clip* over = c.over ? placeAt("decor cover", "cover", *c.over) : nullptr;
        for (Size s : {Size{800, 480}, Size{640, 400}}) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
            window->resize(s.w, s.h);
            const sdl::DrawnText* t = drawnText(c.caption);
            EXPECT_EQ(t != nullptr, c.named);
            if (t) {
                EXPECT_GE(t->ink.x, c.box.x - 1);
                EXPECT_LE(t->ink.y + t->ink.h, c.box.y + c.box.h + 1);
            }
        }
        if (over) over->parent()->removeChild(over);
        decor->parent()->removeChild(decor);
    }
}

// A place shows what fills it, inside its box and below its caption, at every window size.
TEST_F(WindowTest, AFilledPlaceShowsWhatItHoldsBelowItsCaption) {
    world.rt.root().child("top")->visible = false;
    Symbol& sym = world.lib.define("place for the star", 2);
    sym.look = {Kind::Place, "Place for the star"};
    const Rect box{300, 200, 90, 70};
    Clip* place = placeAt(sym.name, "a1", box);
    for (Size s : kSizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        window->resize(s.w, s.h);
        place->text.clear();
        EXPECT_EQ(drawnText("Star"), nullptr);
        ASSERT_NE(drawnText("Place for the star"), nullptr);
        place->text = "Star";
        const sdl::DrawnText* item = drawnText("Star");
        const sdl::DrawnText* caption = drawnText("Place for the star");
        ASSERT_NE(item, nullptr);
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(box.contains(item->ink.x, item->ink.y) &&
                    box.contains(item->ink.x + item->ink.w - 1, item->ink.y + item->ink.h - 1));
        EXPECT_GE(item->ink.y, caption->ink.y + caption->ink.h - 1) << "the item's name covers the caption";
    }
}

// A place is drawn only while it takes an item: once it holds one, its rim stays dashed around
// the card, so that a second item is seen to go there too.
TEST_F(WindowTest, APlaceThatHoldsAnItemKeepsItsDashedRim) {
    world.rt.root().child("top")->visible = false;
    Symbol& sym = world.lib.define("bench", 2);
    sym.look = {Kind::Place, "Workbench"};
    const Rect box{200, 150, 300, 200};
    Clip* place = placeAt(sym.name, "bench", box);
    for (const char* holds : {"", "Pump drill"}) {
        SCOPED_TRACE(holds);
        place->look.holds = holds;
        ASSERT_TRUE(window->step());
        int w = 0, h = 0;
        std::vector<uint32_t> px = window->readPixels(w, h);
        const SDL_Point left = toWindow(box.x, box.y), right = toWindow(box.x + box.w, box.y);
        // Along the top edge the rim breaks off and starts again, dash after dash.
        int breaks = 0;
        for (int x = left.x + 1; x < right.x - 1; ++x)
            if (px[size_t(left.y) * size_t(w) + size_t(x)] != px[size_t(left.y) * size_t(w) + size_t(x + 1)])
                ++breaks;
        EXPECT_GE(breaks, 8);
    }
}

// A long word in a hotspot, or the words of a tall, narrow room link, read at the size of a
// short caption in the same box, not shrunk to fit beside the mark or the arrow.
TEST_F(WindowTest, CaptionsOfNarrowPlacesReadAtTheSizeOfShortOnes) {
    struct Case {
        const char* name;
        Kind kind;
        Rect box;
        const char* shortCaption;
        const char* longCaption;
        int lines;  // of the long caption
    } cases[] = {
        {"hotspot", Kind::Hotspot, {200, 90, 80, 80}, "Bolt", "Cupboard", 1},
        {"tall room link", Kind::RoomLink, {646, 180, 44, 120}, "Far", "First room, far wall", 4},
    };
    world.rt.root().child("top")->visible = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int lineHeight[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const char* caption = k ? c.longCaption : c.shortCaption;
            Symbol& sym = world.lib.define(std::string("narrow ") + c.name + caption);
            sym.look = {c.kind, caption};
            Clip* clip = placeAt(sym.name, "narrow", c.box);
            window->resize(800, 480);
            int w = 0, h = 0;
            ASSERT_FALSE(window->readPixels(w, h).empty());
            const auto& texts = window->drawnTexts();
            auto t =
                std::find_if(texts.begin(), texts.end(), [&](const auto& d) { return d.text == caption; });
            ASSERT_NE(t, texts.end()) << caption;
            EXPECT_TRUE(c.box.contains(t->ink.x + 1, t->ink.y + 1) &&
                        c.box.contains(t->ink.x + t->ink.w - 1, t->ink.y + t->ink.h - 1))
                << caption << " leaves its box";
            lineHeight[k] = int(t->ink.h) / (k ? c.lines : 1);
            clip->parent()->removeChild(clip);
        }
        EXPECT_GE(lineHeight[1], lineHeight[0] - 1)
            << c.longCaption << " is drawn smaller than " << c.shortCaption;
    }
}

// A view's name stays on one line in the header: as large as fits, never under a readable least
// size; a name too long for that is cut and marked as cut, at every window size.
TEST_F(WindowTest, AViewsNameKeepsOneReadableLine) {
    world.rt.root().child("top")->visible = false;
    const Rect box{396, 8, 228, 28};
    const std::string names[] = {"Room 1", "Box with four dials, blue circle",
                                 "The lock with five dials and a yellow square, in the back room"};
    for (const Size s : {Size{800, 480}, Size{1024, 768}}) {
        window->resize(s.w, s.h);
        double lineHeight = 0;
        for (const std::string& name : names) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " " + name);
            Symbol& sym = world.lib.define("bar " + name);
            sym.look = {Kind::ViewBar, name};
            Clip* bar = placeAt(sym.name, "bar", box);
            int w = 0, h = 0;
            ASSERT_FALSE(window->readPixels(w, h).empty());
            const auto& texts = window->drawnTexts();
            auto t = std::find_if(texts.begin(), texts.end(), [&](const auto& d) {
                const std::string cut = "\u2026";
                return d.text == name || (d.text.size() > cut.size() && d.text.ends_with(cut) &&
                                          name.starts_with(d.text.substr(0, d.text.size() - cut.size())));
            });
            ASSERT_NE(t, texts.end());
            EXPECT_TRUE(box.contains(t->ink.x, t->ink.y) &&
                        box.contains(t->ink.x + t->ink.w, t->ink.y + t->ink.h))
                << "leaves its box";
            if (lineHeight == 0) lineHeight = t->ink.h;  // the short name, at the largest size
            EXPECT_LT(t->ink.h, lineHeight * 1.5) << "drawn on two lines";
            EXPECT_GE(t->ink.h, lineHeight * 12 / 16 - 1) << "drawn too small to read";
            EXPECT_EQ(t->text == name, &name != &names[2]) << t->text;
            bar->parent()->removeChild(bar);
        }
    }
}

// A label wraps between its words with no empty line: the rows between its first and last inked
// ones have no gap as tall as a line, at two window sizes.
TEST_F(WindowTest, WrappedLabelsHaveNoEmptyLines) {
    world.rt.root().child("top")->visible = false;
    const Rect box{200, 150, 80, 70};
    for (const Size s : {Size{1024, 768}, Size{800, 480}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        window->resize(s.w, s.h);
        Symbol& sym = world.lib.define("tile " + std::to_string(s.w));
        sym.look = {Kind::Pickup, "Second symbol tile"};
        Clip* tile = placeAt(sym.name, "tile", box);
        int w = 0, h = 0;
        const std::vector<uint32_t> px = window->readPixels(w, h);
        ASSERT_FALSE(px.empty());
        const auto& texts = window->drawnTexts();
        auto t = std::find_if(texts.begin(), texts.end(),
                              [](const auto& d) { return d.text == "Second symbol tile"; });
        ASSERT_NE(t, texts.end());
        const SDL_Point a = toWindow(t->ink.x, t->ink.y),
                        b = toWindow(t->ink.x + t->ink.w, t->ink.y + t->ink.h);
        std::vector<bool> inked;
        for (int y = a.y; y < b.y; ++y) {
            bool any = false;
            for (int x = a.x; x < b.x && !any; ++x) {
                const uint32_t c = px[size_t(y) * size_t(w) + size_t(x)];
                any = (c >> 16 & 0xff) > 160 && (c & 0xff) > 160;  // light ink on the green card
            }
            inked.push_back(any);
        }
        const int lines = 3;
        int gap = 0, widest = 0;
        for (bool i : inked) {
            gap = i ? 0 : gap + 1;
            widest = std::max(widest, gap);
        }
        EXPECT_LT(widest, int(inked.size()) / lines / 2) << "an empty line between the words";
        tile->parent()->removeChild(tile);
    }
}

// An item card that opens a window keeps its look-closer mark in the part that shows when a mask
// cuts off its top, at two window sizes.
TEST_F(WindowTest, ACutCardShowsItsMarkInWhatShowsOfIt) {
    world.rt.root().child("top")->visible = false;
    Symbol& sym = world.lib.define("opener");
    sym.look = {Kind::HeldItem, ""};  // no caption: what is dark in it is the mark
    world.lib.define("cutColumn").place("card", "opener", {0, 0, 60, 60});
    Clip* column = world.rt.root().addChild(world.lib.create("cutColumn", "cutColumn"));
    column->x = 300;
    column->y = 60;
    column->child("card")->look.opens = true;
    column->setMask(Rect{0, 40, 60, 100});  // the card's lower 20 units show
    for (const Size s : {Size{800, 480}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        window->resize(s.w, s.h);
        int w = 0, h = 0;
        const std::vector<uint32_t> px = window->readPixels(w, h);
        ASSERT_FALSE(px.empty());
        const SDL_Point a = toWindow(330, 100), b = toWindow(360, 120);
        int dark = 0;
        for (int y = a.y; y < b.y; ++y)
            for (int x = a.x; x < b.x; ++x) {
                const uint32_t c = px[size_t(y) * size_t(w) + size_t(x)];
                dark += (c >> 16 & 0xff) < 90 && (c >> 8 & 0xff) < 100 && (c & 0xff) < 60;  // the card's ink
            }
        EXPECT_GT(dark, 4) << "no mark where the card shows";
    }
}

// A text far longer than any box holds (a 100 000-byte path, one word or many words) is drawn cut,
// as a texture a renderer can hold, and shows in its box.
TEST_F(WindowTest, TextsLongerThanAnyBoxAreDrawnCut) {
    world.rt.root().child("top")->visible = false;
    std::string words;
    while (words.size() < 100000) words += "word \xc3\xbc ";
    for (const std::string& text : {"/" + std::string(100000, 'a'), words}) {
        Clip* field = placeAt("field", "long", World::kField);
        field->text = text;
        const sdl::DrawnText* t = drawnText(text);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->ink.intersects(World::kField));
        EXPECT_LT(t->ink.h, 10 * World::kField.h) << "more was wrapped than any box shows";
        field->parent()->removeChild(field);
    }
}

// What a clip holds is drawn inside its box as an item card with the item's name, clear of the
// caption, whatever the kind of the box.
TEST_F(WindowTest, WhatAClipHoldsShowsAsACardInsideItsBox) {
    world.rt.root().child("top")->visible = false;
    const Kind kinds[] = {Kind::Place, Kind::Hotspot, Kind::Door, Kind::Scene, Kind::Decor};
    const Rect box{300, 160, 140, 110};
    for (Kind k : kinds) {
        SCOPED_TRACE(kindName(k));
        Symbol& sym = world.lib.define(std::string("holder ") + kindName(k));
        sym.look = {k, "Hand"};
        Clip* holder = placeAt(sym.name, "holder", box);
        for (Size s : kSizes) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
            window->resize(s.w, s.h);
            holder->look.holds.clear();
            EXPECT_EQ(drawnText("Rope"), nullptr);
            holder->look.holds = "Rope";
            const sdl::DrawnText* item = drawnText("Rope");
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(box.contains(item->ink.x, item->ink.y) &&
                        box.contains(item->ink.x + item->ink.w - 1, item->ink.y + item->ink.h - 1));
            if (k == Kind::Decor) continue;  // a decoration's name gives way to what lies on it
            const sdl::DrawnText* caption = drawnText("Hand");
            ASSERT_NE(caption, nullptr);
            EXPECT_FALSE(caption->ink.intersects(item->ink)) << "the item's name covers the caption";
        }
        holder->parent()->removeChild(holder);
    }
}

// A clip playing its timeline shows a mark that moves from frame to frame along its bottom edge;
// resting, it shows none, and stands still.
TEST_F(WindowTest, AClipPlayingItsTimelineShowsMotionAndARestingOneDoesNot) {
    world.rt.root().child("top")->visible = false;
    Symbol& sym = world.lib.define("rolling", 24);
    sym.look = {Kind::Door, "Rock"};
    const Rect box{200, 150, 300, 100};
    Clip* rock = placeAt(sym.name, "rock", box);
    auto bottomEdge = [&] {
        int w = 0, h = 0;
        std::vector<uint32_t> px = window->readPixels(w, h);
        std::vector<uint32_t> row;
        const SDL_Point a = toWindow(box.x, box.y + box.h - 1);
        for (int x = a.x; x < toWindow(box.x + box.w, 0).x; ++x)
            row.push_back(px[size_t(a.y) * size_t(w) + x]);
        return row;
    };
    auto white = [](const std::vector<uint32_t>& row) {
        return std::count(row.begin(), row.end(), 0xffffffu);
    };
    rock->gotoAndStop(3);
    const auto rest = bottomEdge();
    EXPECT_EQ(white(rest), 0);
    rock->gotoAndPlay(3);
    const auto first = bottomEdge();
    rock->nextFrame();
    rock->play();
    const auto second = bottomEdge();
    EXPECT_GT(white(first), 0);
    EXPECT_GT(white(second), 0);
    EXPECT_NE(first, second) << "the mark stands still";
    rock->stop();
    EXPECT_EQ(white(bottomEdge()), 0) << "resting again";
}

// The mark lies only on a box the player sees: a playing backdrop (a scene that takes no click,
// drawn in the view's own colour) shows none, at any window size; one that takes clicks does.
TEST_F(WindowTest, AMotionMarkNeverFloatsOverABoxThatIsNotSeen) {
    world.rt.root().child("top")->visible = false;
    Symbol& sym = world.lib.define("backdrop", 24);
    sym.look = {Kind::Scene, ""};
    const Rect box{140, 80, 420, 280};
    Clip* scene = placeAt(sym.name, "scene", box);
    scene->gotoAndPlay(2);
    auto whiteOnBottomEdge = [&] {
        int w = 0, h = 0;
        std::vector<uint32_t> px = window->readPixels(w, h);
        const SDL_Point a = toWindow(box.x, box.y + box.h - 1);
        int n = 0;
        for (int x = a.x; x < toWindow(box.x + box.w, 0).x; ++x)
            n += px[size_t(a.y) * size_t(w) + x] == 0xffffffu;
        return n;
    };
    for (const Size s : {Size{800, 480}, Size{1024, 768}}) {
        window->resize(s.w, s.h);
        scene->buttonMode = false;
        EXPECT_EQ(whiteOnBottomEdge(), 0) << s.w << "x" << s.h << ": a mark floats where no box is seen";
        scene->buttonMode = true;
        EXPECT_GT(whiteOnBottomEdge(), 0) << s.w << "x" << s.h << ": a scene to act on shows its motion";
    }
}

// The cursor: busy over a container whose input is switched off as a whole while something in
// it takes a press, the hand over what takes a click, the arrow elsewhere.
TEST_F(WindowTest, TheCursorShowsBusyWhileTheInputIsLocked) {
    Clip* top = world.rt.root().child("top");
    struct Case {
        const char* name;
        bool locked;
        Point at;
        sdl::Cursor want;
    };
    const Point onA{World::kBoxA.x + 10, World::kBoxA.y + 10};
    const Point onField{World::kField.x + 10, World::kField.y + 10};
    const Point nowhere{760, 20};
    const Case cases[] = {
        {"a box that takes a click", false, onA, sdl::Cursor::Hand},
        {"a text field", false, onField, sdl::Cursor::Arrow},
        {"nothing", false, nowhere, sdl::Cursor::Arrow},
        {"a box under the lock", true, onA, sdl::Cursor::Busy},
        {"a text field under the lock", true, onField, sdl::Cursor::Busy},
        {"nothing, beside the locked clip", true, nowhere, sdl::Cursor::Arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        top->mouseEnabled = top->mouseChildren = !c.locked;
        EXPECT_EQ(window->cursorAt(c.at.x, c.at.y), c.want);
    }
    // A clip that only shows something switches its input off too: it locks nothing.
    top->mouseEnabled = top->mouseChildren = true;
    for (const char* n : {"boxA", "boxB"}) top->child(n)->off(EventType::Press, "test");
    for (const char* n : {"boxA", "boxB"}) top->child(n)->off(EventType::Click, "test");
    top->mouseEnabled = top->mouseChildren = false;
    EXPECT_EQ(window->cursorAt(onA.x, onA.y), sdl::Cursor::Arrow);
}

// A tap shows on what it landed on while held and a moment after, even where it changes nothing
// else; a press on what takes no click shows nothing.
TEST_F(WindowTest, ATapShowsOnWhatItLandedOn) {
    window->resize(800, 480);
    auto pixel = [&](Point p) {
        int w = 0, h = 0;
        std::vector<uint32_t> px = window->readPixels(w, h);
        const SDL_Point q = toWindow(p.x, p.y);
        return px[size_t(q.y) * size_t(w) + size_t(q.x)];
    };
    struct Case {
        const char* name;
        Point at;
        bool shows;
    };
    const Case cases[] = {
        {"a box that takes a click", {World::kBoxA.x + 20, World::kBoxA.y + 60}, true},
        {"a text field", {World::kField.x + 290, World::kField.y + 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t before = pixel(c.at);
        pushMouse(SDL_MOUSEBUTTONDOWN, window->windowId(), int(c.at.x), int(c.at.y));
        window->step();
        EXPECT_EQ(pixel(c.at) != before, c.shows) << "held";
        pushMouse(SDL_MOUSEBUTTONUP, window->windowId(), int(c.at.x), int(c.at.y));
        window->step();
        EXPECT_EQ(pixel(c.at) != before, c.shows) << "just let go";
        world.clock.set(world.clock.nowUs() + 1000000);
        window->step();
        EXPECT_EQ(pixel(c.at), before) << "a second later";
    }
}

TEST(MixerSound, PlaysLoopsAndStopsTonesOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::MixerSound m(testing::TempDir() + "no-assets");
    if (!m.available()) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
    m.start(1, "soundBg", true, 0.5);
    m.start(2, "itemcollect", false, 1);
    m.start(3, "../../outside", false, 1);  // not a file name: a tone, no file is read
    EXPECT_EQ(Mix_Playing(-1), 3);
    m.setVolume(1, 0.25);
    m.stop(1);
    m.stop(99);  // never started: nothing happens
    EXPECT_EQ(Mix_Playing(-1), 2);
}

}  // namespace

// The system's D-Bus library keeps allocations past exit; they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);
    int status = RUN_ALL_TESTS();
    SDL_Quit();
    return status;
}
