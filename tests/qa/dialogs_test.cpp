// What a click reaches: the game's dialogs (the main-menu question, the sound panel) dim what lies
// behind them and keep every click and drop off it; what the player lists as clickable is on the
// drawing area.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/player.hpp"
#include "platform/runtime.hpp"

namespace {

struct Dialog {
    const char* name;
    const char* open;
    const char* inside;  // the path prefix of what belongs to it
};

const Dialog kDialogs[] = {
    {"main-menu question", "click gameMc.menuMc.MainMeneumc", "gameMc.menuMc."},
    {"sound panel", "click gameMc.btnMute", "gameMc.soundmc."},
};

bool run(app::Player& p, const std::string& lines, std::ostream& out) {
    std::istringstream in(lines);
    return p.run(in, out, false) == 0;
}

// A point of `box` on the drawing area and outside `panel`, if there is one.
std::optional<platform::Point> beside(const platform::Rect& box, const platform::Rect& panel) {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            const double x = box.x + box.w * (i + 0.5) / 5, y = box.y + box.h * (j + 0.5) / 5;
            if (x >= 0 && y >= 0 && x < platform::kStageWidth && y < platform::kStageHeight &&
                !panel.contains(x, y))
                return platform::Point{x, y};
        }
    return std::nullopt;
}

// The state a click or a drop behind a dialog must leave as it was; the clock aside.
std::string stateWithoutTime(app::Player& p) {
    std::string s = p.stateJson();
    const size_t at = s.find("\"seconds\":");
    if (at != std::string::npos) s.erase(at, s.find(',', at) - at);
    return s;
}

// In every game, each dialog leaves only its own buttons within reach,
// and a click on each clip that took one before, or a drag from the column onto it, changes nothing.
TEST(Dialogs, NoClickOrDropReachesWhatLiesBehindADialog) {
    int games = 0;
    std::stringstream built(GAMES);
    for (std::string n; std::getline(built, n, ',');) {
        const int game = std::stoi(n);
        const std::string module = std::string(QA_MODULE_DIR) + "/" + std::to_string(game) + ".so";
        if (!std::filesystem::exists(module)) continue;
        ++games;
        for (const Dialog& d : kDialogs) {
            SCOPED_TRACE("game " + std::to_string(game) + ", " + d.name);
            app::Player p(app::PlayerOptions{module, false, {}, {}});
            std::string err;
            ASSERT_TRUE(p.start(err)) << err;
            std::ostringstream out;
            ASSERT_TRUE(run(p, "click gameMc.playbtn\nclick gameMc.backbtn\nwait 1000", out)) << out.str();
            // What takes a click in the room, before the dialog opens.
            std::vector<std::string> behind = p.clickables();
            ASSERT_FALSE(behind.empty());
            ASSERT_TRUE(run(p, std::string(d.open) + "\nwait 100", out)) << out.str();
            // The game clip hears every release (it ends drags); the dialog's own panel takes the
            // presses that land beside its buttons.
            const std::string own = std::string(d.inside).substr(0, std::string(d.inside).size() - 1);
            for (const auto& c : p.clickables()) {
                if (c == "gameMc" || c == own) continue;
                EXPECT_EQ(c.rfind(d.inside, 0), 0u) << c << " is within reach behind the dialog";
            }
            const std::string before = stateWithoutTime(p);
            const platform::Rect panel = p.resolve(own)->bounds();
            auto& rt = p.runtime();
            platform::Clip* slot = p.resolve("gameMc.mcContent.mcContainer.i1");
            for (const auto& c : behind) {
                platform::Clip* clip = p.resolve(c);
                if (c.rfind(d.inside, 0) == 0 || c == d.open + 6 || !clip) continue;
                // A point of the clip beside the dialog: the dialog's own controls may lie over
                // the rest of it.
                const auto at = beside(clip->bounds(), panel);
                if (!at) continue;
                rt.pointerMove(at->x, at->y);
                rt.pointerDown(at->x, at->y);
                rt.pointerUp(at->x, at->y);
                if (slot) {
                    const platform::Rect from = slot->bounds();
                    rt.pointerMove(from.x + from.w / 2, from.y + from.h / 2);
                    rt.pointerDown(from.x + from.w / 2, from.y + from.h / 2);
                    rt.pointerMove(at->x, at->y);
                    rt.pointerUp(at->x, at->y);
                }
                EXPECT_EQ(stateWithoutTime(p), before) << "a click or a drop reached " << c;
            }
        }
    }
    EXPECT_GT(games, 0);
}

// The hut door of game 13 stands in a room's cell: its button lies inside the cell, on the drawing
// area, so a click reaches it and it is listed.
TEST(Clickables, TheHutDoorStandsWhereAClickReachesIt) {
    const std::string module = std::string(QA_MODULE_DIR) + "/13.so";
    if (!std::filesystem::exists(module)) GTEST_SKIP() << "no game 13";
    std::ifstream in(std::string(QA_SCRIPTS_DIR) + "/game13/walkthrough.play");
    app::Player p(app::PlayerOptions{module, false, {}, {}});
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    std::ostringstream out;
    int n = 0;
    const std::string door = "gameMc.door2mc.door2";
    for (std::string l; std::getline(in, l) && l != "click " + door;)
        ASSERT_TRUE(p.runLine(l, ++n, out)) << out.str();
    const auto list = p.clickables();
    EXPECT_NE(std::find(list.begin(), list.end(), door), list.end());
    ASSERT_TRUE(p.runLine("click " + door, ++n, out));
    EXPECT_EQ(out.str().find("not reachable"), std::string::npos) << out.str();
    ASSERT_TRUE(p.runLine("wait 600", ++n, out));
    const auto opened = p.clickables();
    EXPECT_NE(std::find(opened.begin(), opened.end(), "gameMc.door2mc.main6"), opened.end());
}

}  // namespace
