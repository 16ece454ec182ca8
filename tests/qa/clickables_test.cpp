// What the headless player lists as clickable: every visible clip a click acts on now, the
// hotspots and room links the game's router handles included, each with the hand cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/player.hpp"

namespace {

TEST(PlayerClickables, ListRoutedHotspotsRoomLinksAndBack) {
    struct Case {
        int game;
        std::string reach;  // lines from the title
        std::vector<std::string> listed;
        std::string click;  // one of them, and the view it opens
        std::string opens;
    } cases[] = {
        {1, "", {"gameMc.main2", "gameMc.main3", "gameMc.zoom3", "gameMc.zoom20"}, "gameMc.main3", "main3"},
        {1, "click gameMc.zoom3", {"gameMc.downbtn"}, "gameMc.downbtn", "main1"},
        {12, "", {"gameMc.cart.zoom2", "gameMc.main4"}, "gameMc.cart.zoom2", "zoom2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("game " + std::to_string(c.game) + " " + c.reach);
        const std::string module = std::string(QA_MODULE_DIR) + "/" + std::to_string(c.game) + ".so";
        if (!std::filesystem::exists(module)) continue;
        app::Player p(app::PlayerOptions{module, false, {}, {}});
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        std::ostringstream out;
        std::istringstream script("click gameMc.playbtn\nclick gameMc.backbtn\nwait 1000\n" + c.reach +
                                  "\nwait 600");
        ASSERT_EQ(p.run(script, out, false), 0) << out.str();
        const auto list = p.clickables();
        const std::string state = p.stateJson();
        for (const auto& l : c.listed) {
            EXPECT_NE(std::find(list.begin(), list.end(), l), list.end()) << l;
            EXPECT_NE(state.find("\"" + l + "\""), std::string::npos) << l;
            ASSERT_NE(p.resolve(l), nullptr) << l;
            EXPECT_TRUE(p.resolve(l)->buttonMode) << l;
        }
        std::istringstream go("click " + c.click + "\nexpect view " + c.opens);
        EXPECT_EQ(p.run(go, out, false), 0) << out.str();
    }
}

}  // namespace
