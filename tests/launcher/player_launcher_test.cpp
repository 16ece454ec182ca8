/*
 * Plays a script through the player in launcher mode: it opens module 1 from a local directory,
 * finishes the game and returns to the catalogue, where the level is marked. Afterwards the player
 * must no longer hold a module.
 */
#include <sstream>

#include "app/player.hpp"
#include "harness.hpp"

TEST(PlayerLauncherMode, ScriptPlaysThroughTheLauncher) {
    TempDir mods, data;
    copyFile(FIXTURE_MODULE, mods.str("1.so"));
    app::PlayerOptions o;
    o.launcher = true;
    o.modulesDir = mods.str();
    o.dataDir = data.str();
    app::Player p(o);
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    std::istringstream script(
        "frames 112\n"
        "expect frame TotalLevel 1\n"
        "click TotalLevel.L1\n"
        "frames 198\n"
        "expect flag pausevar false\n"
        "click MC.module.gameMc.finish\n"
        "wait 10\n"
        "expect frame TotalLevel 1\n"
        "expect frame TotalLevel.L1.Mc 2\n");
    std::ostringstream out;
    EXPECT_EQ(p.run(script, out, false), 0) << out.str();
    EXPECT_EQ(p.module(), nullptr);
}
