// The placeholder drawing of real views, at the window sizes players use: layout facts, not pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "app/player.hpp"
#include "framework/module.hpp"
#include "framework/screen.hpp"
#include "platform/sdl/window.hpp"
#include "platform/store.hpp"
#include "tests/framework/walkthroughs.hpp"

namespace {

using platform::Rect;

struct Shot {
    const char* name;
    bool launcher;
    std::vector<std::string> lines;  // from the start to the view
    const char* view;                // the game's view there; null: the launcher
    size_t texts = 3;                // at least this many texts are drawn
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
     nullptr,
     2},  // the reason and the retry: no progress under them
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

// The layout faults of the window's last drawing: a text outside its box, a box drawn later over
// a caption. A panel meant to cover dims the whole view: what was drawn before it lies under it.
// `names` describes each drawn box, in drawing order, for the messages.
std::vector<std::string> layoutFaults(const platform::sdl::Window& win,
                                      const std::vector<std::string>& names) {
    std::vector<std::string> out;
    const auto& texts = win.drawnTexts();
    const auto& boxes = win.drawnBoxes();
    auto name = [&](int order) {
        return boxes.size() == names.size() && order >= 1 && size_t(order) <= names.size()
                   ? names[size_t(order - 1)]
                   : "box " + std::to_string(order);
    };
    for (const auto& t : texts)
        if (!inside(t.ink, t.box)) out.push_back("\"" + t.text + "\" does not fit " + name(t.order));
    int dimmed = 0;
    for (const auto& b : boxes)
        if (b.covers) dimmed = std::max(dimmed, b.order);
    for (const auto& t : texts)
        for (const auto& b : boxes)
            if (t.order > dimmed && b.order > t.order && !b.covers && overlaps(b.rect, t.ink))
                out.push_back("\"" + t.text + "\" of " + name(t.order) + " is covered by " + name(b.order));
    return out;
}

// The clips that take a click but show the arrow, as "where: path".
std::vector<std::string> clicksWithoutTheHand(app::Player& p, const std::string& where) {
    std::vector<std::string> out;
    for (const auto& path : p.clickables()) {
        platform::Clip* c = p.resolve(path);
        if (!c) {
            out.push_back(where + ": " + path + " does not resolve");
            continue;
        }
        if (!c->hasListener(platform::EventType::Click) && !c->hasListener(platform::EventType::Press))
            continue;  // a release alone ends a drag, it takes no click
        if (c->mouseChildren && !c->children().empty()) continue;  // routes its children's clicks
        if (!platform::shown(*c).hand) out.push_back(where + ": " + path);
    }
    return out;
}

// "kind caption (instance)" of a line of `screen debug`.
std::string describe(const std::string& line) {
    std::vector<std::string> f{""};
    for (char c : line) {
        if (c == '\t')
            f.emplace_back();
        else
            f.back() += c;
    }
    if (f.size() < 5) return line;
    return f[0] + " \"" + f[1] + "\" (" + f[4] + ")";
}

// What a view's layout depends on: the view and every drawn clip's kind, caption and name, not
// the values it shows.
std::string layoutKey(const std::string& view, const std::vector<std::string>& debugLines) {
    std::string key = view;
    for (const auto& l : debugLines) {
        std::string kept;
        int field = 0;
        for (char c : l) {
            if (c == '\t') ++field;
            if (field != 2 && field != 3) kept += c;
        }
        // The frame part of the debug label changes with the values too.
        key += "\n" + kept.substr(0, kept.find(" #"));
    }
    return key;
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
        std::vector<std::string> names;
        for (const auto& l : platform::screenLines(p.runtime().root(), true)) names.push_back(describe(l));
        platform::sdl::WindowOptions wo;
        wo.hidden = true;
        platform::sdl::Window win(p.runtime(), p.application(), wo);
        if (!win.open(err)) GTEST_SKIP() << "no display: " << err;
        for (Size s : kSizes) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
            win.resize(s.w, s.h);
            int w = 0, h = 0;
            ASSERT_FALSE(win.readPixels(w, h).empty());
            EXPECT_GE(win.drawnTexts().size(), shot.texts);
            for (const auto& f : layoutFaults(win, names)) ADD_FAILURE() << f;
            if (std::string(shot.name) == "room" && s.w == 800)
                win.saveScreenshot(testing::TempDir() + "room.png");
        }
    }
}

// Every view every game's walkthrough reaches, drawn once per window size (800x480 and the
// tightest, 640x400): every text lies inside its box and no box drawn later covers a caption.
TEST(Screens, EveryViewAlongEveryWalkthroughReadsCleanly) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    const Size sizes[] = {{800, 480}, {640, 400}};
    app::Player* playing = nullptr;
    std::vector<std::unique_ptr<platform::sdl::Window>> windows;
    std::set<std::string> checked;
    std::string noDisplay;
    int views = 0;
    const int games = walkthroughs::alongEveryWalkthrough(
        [&](app::Player& p, std::vector<std::string>& found) {
            if (&p != playing) {
                playing = &p;
                for (Size s : sizes) {
                    platform::sdl::WindowOptions wo;
                    wo.hidden = true;
                    wo.width = s.w;
                    wo.height = s.h;
                    windows.push_back(
                        std::make_unique<platform::sdl::Window>(p.runtime(), p.application(), wo));
                    if (!windows.back()->open(noDisplay)) return false;
                }
            }
            if (p.runtime().runningTweens() > 0) return true;  // in motion: checked once it settles
            const std::string view = p.module()->viewLabel();
            const auto lines = platform::screenLines(p.runtime().root(), true);
            if (!checked.insert(layoutKey(view, lines)).second) return true;
            ++views;
            std::vector<std::string> names;
            for (const auto& l : lines) names.push_back(describe(l));
            for (auto& win : windows) {
                int w = 0, h = 0;
                if (win->readPixels(w, h).empty()) {
                    found.push_back("view " + view + ": nothing drawn");
                    continue;
                }
                const std::string where =
                    "view " + view + " at " + std::to_string(w) + "x" + std::to_string(h) + ": ";
                for (const auto& f : layoutFaults(*win, names))
                    if (std::find(found.begin(), found.end(), where + f) == found.end())
                        found.push_back(where + f);
            }
            return found.size() < 2000;
        },
        [&](std::vector<std::string>&) {
            windows.clear();
            checked.clear();
            playing = nullptr;
        });
    if (!noDisplay.empty()) GTEST_SKIP() << "no display: " << noDisplay;
    EXPECT_EQ(games, int(walkthroughs::gamesBuilt().size()));
    EXPECT_GE(views, games * 10);
}

// The colours a box shows where its kind's look lies bare: its top-left corner (the rim) and just
// inside it (the fill). Null where a box drawn later lies over either point, or where a dimming
// window dims it.
std::optional<std::pair<uint32_t, uint32_t>> signature(const platform::sdl::DrawnBox& b,
                                                       const std::vector<platform::sdl::DrawnBox>& boxes,
                                                       int dimmed, const std::vector<uint32_t>& px, int w,
                                                       int h) {
    if (!b.plain || b.order < dimmed || b.rect.w < 8 || b.rect.h < 8) return std::nullopt;
    const int x = int(std::lround(b.rect.x)), y = int(std::lround(b.rect.y));
    if (x < 0 || y < 0 || x + 2 >= w || y + 2 >= h) return std::nullopt;
    for (const auto& o : boxes)
        if (o.order > b.order && (o.rect.contains(x + 0.5, y + 0.5) || o.rect.contains(x + 2.5, y + 2.5)))
            return std::nullopt;
    return std::pair{px[size_t(y) * size_t(w) + size_t(x)], px[size_t(y + 2) * size_t(w) + size_t(x + 2)]};
}

// Every view along every walkthrough, at 800x480: no two kinds of clip are drawn alike, so that a
// pickup never passes for decoration, nor a held item for a place.
TEST(Screens, EveryKindAlongEveryWalkthroughIsDrawnInALookOfItsOwn) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    app::Player* playing = nullptr;
    std::unique_ptr<platform::sdl::Window> window;
    std::string noDisplay;
    std::set<std::string> checked;
    // Rim and fill colour -> the kinds drawn so, each with the first view it was seen in.
    std::map<std::pair<uint32_t, uint32_t>, std::map<platform::Kind, std::string>> looks;
    std::set<platform::Kind> seen;
    const int games = walkthroughs::alongEveryWalkthrough(
        [&](app::Player& p, std::vector<std::string>&) {
            if (&p != playing) {
                playing = &p;
                platform::sdl::WindowOptions wo;
                wo.hidden = true;
                window = std::make_unique<platform::sdl::Window>(p.runtime(), p.application(), wo);
                if (!window->open(noDisplay)) return false;
            }
            if (p.runtime().runningTweens() > 0) return true;
            const std::string view = p.module()->viewLabel();
            if (!checked.insert(layoutKey(view, platform::screenLines(p.runtime().root(), true))).second)
                return true;
            int w = 0, h = 0;
            const std::vector<uint32_t> px = window->readPixels(w, h);
            const auto& boxes = window->drawnBoxes();
            int dimmed = 0;
            for (const auto& b : boxes)
                if (b.covers) dimmed = std::max(dimmed, b.order);
            for (const auto& b : boxes)
                if (auto sig = signature(b, boxes, dimmed, px, w, h)) {
                    looks[*sig].emplace(b.kind, view);
                    seen.insert(b.kind);
                }
            return true;
        },
        [&](std::vector<std::string>&) {
            window.reset();
            checked.clear();
            playing = nullptr;
        });
    if (!noDisplay.empty()) GTEST_SKIP() << "no display: " << noDisplay;
    EXPECT_EQ(games, 18);
    for (const auto& [sig, kinds] : looks) {
        if (kinds.size() < 2) continue;
        std::string alike;
        for (const auto& [k, view] : kinds)
            alike += std::string(" ") + platform::kindName(k) + " (" + view + ")";
        ADD_FAILURE() << "drawn alike:" << alike;
    }
    using platform::Kind;
    for (Kind k : {Kind::Scene, Kind::RoomLink, Kind::BackLink, Kind::Hotspot, Kind::Pickup, Kind::HeldItem,
                   Kind::Place, Kind::Dial, Kind::Door, Kind::Furniture, Kind::Text, Kind::ViewBar})
        EXPECT_TRUE(seen.count(k)) << platform::kindName(k) << " never seen bare";
}

// Along every walkthrough, in every view it reaches, whatever takes a click shows the hand.
TEST(Screens, EveryClipThatTakesAClickAlongEveryWalkthroughGivesTheHand) {
    std::set<std::string> seen;
    const int games = walkthroughs::alongEveryWalkthrough(
        [&](app::Player& p, std::vector<std::string>& found) {
            for (const auto& f : clicksWithoutTheHand(p, "view " + p.module()->viewLabel()))
                if (seen.insert(f).second) found.push_back(f);
            return found.size() < 200;
        },
        [&](std::vector<std::string>&) { seen.clear(); });
    EXPECT_EQ(games, int(walkthroughs::gamesBuilt().size()));
}

// Everything that answers a press or a click gives the hand cursor: the launcher's icons, arrows
// and buttons, and in every game the title's links and buttons, the room's hotspots, links and
// furniture, and the panels the furniture opens.
TEST(Screens, EveryClipThatTakesAClickGivesTheHand) {
    const std::string modules = MODULE_DIR;
    if (!std::filesystem::exists(modules + "/1.so")) GTEST_SKIP() << "no game 1 module";
    auto check = [](app::Player& p, const std::string& where) {
        for (const auto& f : clicksWithoutTheHand(p, where)) ADD_FAILURE() << f;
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
    for (int game : walkthroughs::gamesBuilt()) {
        SCOPED_TRACE("game " + std::to_string(game));
        app::Player p(app::PlayerOptions{walkthroughs::moduleFile(game), false, {}, {}});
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

// Every game module built, started on its first room (after the instructions), in turn: `visit`
// gets its player.
void inEveryGamesFirstRoom(const std::function<void(app::Player&)>& visit) {
    const std::string modules = MODULE_DIR;
    for (int game = 1; game <= 18; ++game) {
        const std::string file = modules + "/" + std::to_string(game) + ".so";
        if (!std::filesystem::exists(file)) continue;
        SCOPED_TRACE("game " + std::to_string(game));
        app::Player p(app::PlayerOptions{file, false, {}, {}});
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        std::ostringstream out;
        for (const char* l : {"click gameMc.playbtn", "click gameMc.backbtn", "wait 1000"})
            ASSERT_TRUE(p.runLine(l, 1, out)) << out.str();
        visit(p);
    }
}

// In every game with a hint panel, its buttons, closed and open, lie clear of the view's name
// beside them, and of the other buttons of the top row.
TEST(Screens, TheHintPanelsButtonsLieClearOfTheViewsName) {
    int panels = 0;
    inEveryGamesFirstRoom([&](app::Player& p) {
        std::ostringstream out;
        platform::Clip* hint = p.resolve("gameMc.hintMc");
        platform::Clip* name = p.resolve("gameMc.fw_viewName");
        if (!hint || !name) return;
        ++panels;
        for (const char* open : {"", "click gameMc.hintMc.mcc"}) {
            SCOPED_TRACE(*open ? "open" : "closed");
            if (*open) {
                ASSERT_TRUE(p.runLine(open, 2, out)) << out.str();
            }
            for (const auto& b : hint->children()) {
                if (!b->visible || b->w <= 0) continue;
                EXPECT_FALSE(overlaps(b->bounds(), name->bounds())) << b->name() << " covers the view's name";
                for (const char* other : {"gameMc.rateBtn", "gameMc.menuMc.MainMeneumc", "gameMc.btnMute"})
                    if (platform::Clip* o = p.resolve(other); o && o->visible) {
                        EXPECT_FALSE(overlaps(b->bounds(), o->bounds())) << b->name() << " covers " << other;
                    }
            }
        }
    });
    EXPECT_GT(panels, 0);
}

// The open hint panel's choices and its text cover nothing that takes a click: not an inner
// window's title bar or close button, the play area, the column or the back button.
TEST(Screens, TheOpenHintPanelCoversNothingThatTakesAClick) {
    int panels = 0;
    const Rect titleBar{framework::screen::kWindow.x, framework::screen::kWindow.y,
                        framework::screen::kWindow.w, 26};
    inEveryGamesFirstRoom([&](app::Player& p) {
        std::ostringstream out;
        platform::Clip* hint = p.resolve("gameMc.hintMc");
        if (!hint) return;
        ++panels;
        for (const char* open : {"click gameMc.hintMc.mcc", "click gameMc.hintMc.txtBtn"}) {
            SCOPED_TRACE(open);
            ASSERT_TRUE(p.runLine(open, 2, out)) << out.str();
            for (const auto& b : hint->children()) {
                if (!b->visible || b->w <= 0) continue;
                const Rect r = b->bounds();
                for (const Rect& taken : {titleBar, framework::screen::kClose, framework::screen::kPlay,
                                          framework::screen::kBack, Rect{700, 40, 100, 440}})
                    EXPECT_FALSE(overlaps(r, taken)) << b->name() << " covers " << taken.x << "," << taken.y
                                                     << " " << taken.w << "x" << taken.h;
                EXPECT_LE(r.y + r.h, platform::kStageHeight) << b->name() << " leaves the drawing area";
            }
        }
    });
    EXPECT_GT(panels, 0);
}

// While progress cannot be saved, the notice saying why is drawn whole, clear of the top row's
// buttons, the open hint panel's choices, the view's name and the column, at every window size.
TEST(Screens, TheSaveNoticeLiesClearOfTheTopRowAndTheViewsName) {
    const std::string modules = MODULE_DIR;
    if (!std::filesystem::exists(modules + "/1.so")) GTEST_SKIP() << "no game 1 module";
    setenv("SDL_RENDER_DRIVER", "software", 1);
    app::Player p(app::PlayerOptions{modules + "/1.so", false, {}, {}});
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    std::ostringstream out;
    for (const char* l :
         {"click gameMc.playbtn", "click gameMc.backbtn", "wait 1000", "click gameMc.hintMc.mcc"})
        ASSERT_TRUE(p.runLine(l, 1, out)) << out.str();
    auto& stores = p.runtime().stores();
    stores.injectCommitFault(platform::StoreFault::DiskFull);
    stores.open("test", "notice").set("k", std::string("v"));
    p.runtime().endTurn();
    const std::string notice = stores.notice();
    ASSERT_FALSE(notice.empty());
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
        auto t = std::find_if(texts.begin(), texts.end(), [&](const auto& d) { return d.text == notice; });
        ASSERT_NE(t, texts.end());
        EXPECT_TRUE(inside(t->ink, t->box)) << "the notice is cut";
        for (const char* clip :
             {"gameMc.timeText", "gameMc.pausebut", "gameMc.btnMute", "gameMc.menuMc.MainMeneumc",
              "gameMc.hintMc.buttonMc", "gameMc.hintMc.txtBtn", "gameMc.hintMc.videobtn", "gameMc.rateBtn",
              "gameMc.fw_viewName", "gameMc.mcContent", "gameMc.mcScrollbar"}) {
            platform::Clip* c = p.resolve(clip);
            ASSERT_NE(c, nullptr) << clip;
            EXPECT_FALSE(overlaps(t->box, c->bounds())) << "the notice covers " << clip;
        }
    }
    stores.injectCommitFault(platform::StoreFault::None);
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
