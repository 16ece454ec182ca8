// The headless player driving a game the launcher hosts: the game's own paths, leaving and
// loading it again, the idle and background popup, and quitting during the end of a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/player.hpp"
#include "harness.hpp"

namespace {

bool built(int n) {
    return std::filesystem::exists(std::string(MODULE_DIR) + "/" + std::to_string(n) + ".so");
}

// The launcher in the player, game n opened from its catalogue icon (page 1).
struct Hosted {
    TempDir data;
    std::unique_ptr<app::Player> p;
    std::string log;
    int n = 0;
    explicit Hosted(int game) {
        app::PlayerOptions o;
        o.launcher = true;
        o.modulesDir = MODULE_DIR;
        o.dataDir = data.str();
        p = std::make_unique<app::Player>(o);
        std::string err;
        EXPECT_TRUE(p->start(err)) << err;
        EXPECT_TRUE(run("frames 120\nclick TotalLevel.L" + std::to_string(game) + "\nframes 205"));
    }
    bool run(const std::string& lines) {
        std::istringstream in(lines);
        for (std::string l; std::getline(in, l);) {
            std::ostringstream out;
            bool ok = p->runLine(l, ++n, out);
            log += out.str();
            if (!ok) return false;
        }
        return true;
    }
};

TEST(PlayerLauncherMode, ContinueReloadIdleAndBackgroundReachTheHostedGame) {
    if (!built(1)) GTEST_SKIP() << "game 1 is not built";
    Hosted h(1);
    ASSERT_NE(h.p->module(), nullptr) << h.log;
    ASSERT_TRUE(
        h.run("expect view start\nclick gameMc.playbtn\nclick gameMc.backbtn\nwait 600\n"
              "expect view main1\nclick gameMc.main2\nexpect view main2"))
        << h.log;
    // Left and loaded again from the catalogue: the title offers Continue, which resumes.
    ASSERT_TRUE(
        h.run("reload\nexpect view start\nexpect visible gameMc.continuebtn true\ncontinue\nwait 600"))
        << h.log;
    EXPECT_EQ(h.p->module()->viewLabel(), "main2");
    EXPECT_EQ(h.p->module()->catalogueNumber(), 1);
    // Idle and background raise the popup and pause the game; its Continue resumes.
    for (const char* event : {"idle", "background"}) {
        SCOPED_TRACE(event);
        ASSERT_TRUE(h.run(std::string(event) + "\nexpect visible popupMc true")) << h.log;
        const int s = h.p->module()->seconds();
        ASSERT_TRUE(h.run("wait 3000")) << h.log;
        EXPECT_EQ(h.p->module()->seconds(), s);
        ASSERT_TRUE(h.run("click popupMc.continu\nexpect visible popupMc false\nwait 1000")) << h.log;
        EXPECT_EQ(h.p->module()->seconds(), s + 1);
    }
}

// Game 2 ends with end step B: the store is cleared, then after a wait the end view shows and
// the launcher records the completion. Quitting during that wait still records it.
TEST(LauncherQuit, DuringTheEndWaitTheCompletionIsRecorded) {
    if (!built(2)) GTEST_SKIP() << "game 2 is not built";
    std::string dataDir;
    auto data = std::make_unique<TempDir>();
    {
        app::PlayerOptions o;
        o.launcher = true;
        o.modulesDir = MODULE_DIR;
        o.dataDir = data->str();
        app::Player p(o);
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        std::ostringstream out;
        int n = 0;
        auto run = [&](const std::string& l) { return p.runLine(l, ++n, out); };
        ASSERT_TRUE(run("frames 120") && run("click TotalLevel.L2") && run("frames 205")) << out.str();
        const auto script = std::filesystem::path(GAME_SCRIPTS_DIR) / "game02/walkthrough.play";
        std::ifstream in(script);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        // Up to the end's wait: the door has run, the store is empty, "cong" is still to come.
        size_t k = 0;
        for (; k + 1 < lines.size(); ++k) {
            if (lines[k] == "wait 500" && lines[k + 1] == "expect view cong") break;
            ASSERT_TRUE(run(lines[k])) << out.str();
        }
        ASSERT_LT(k + 1, lines.size()) << "no end wait in the walkthrough";
        ASSERT_TRUE(run("wait 200") && run("expect store saved absent")) << out.str();
        ASSERT_NE(p.module()->viewLabel(), "cong");
        ASSERT_TRUE(run("idle") && run("click popupMc.quit")) << out.str();
        EXPECT_TRUE(p.quitRequested() || out.str().find("ok click popupMc.quit") != std::string::npos);
    }
    platform::StoreManager stores(data->str("vandrel.db"));
    EXPECT_EQ(stores.open("launcher", "Tarvoquill").getBool("Game2"), true);
}

}  // namespace
