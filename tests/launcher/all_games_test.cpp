// Every local game that is built opens from its catalogue icon on its title and goes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/player.hpp"
#include "harness.hpp"

// Drives one player through scripted launcher commands, opening each built game from its icon and
// leaving it again. The same player serves every round, so a game left loaded would spoil the
// next.
TEST(AllLocalGames, EachOpensFromTheCatalogueAndGoesBack) {
    TempDir data;
    app::PlayerOptions o;
    o.launcher = true;
    o.modulesDir = MODULE_DIR;
    o.dataDir = data.str();
    app::Player p(o);
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    std::ostringstream out;
    ASSERT_TRUE(p.runLine("frames 120", 1, out)) << out.str();
    int page = 1, opened = 0;
    for (int n = 1; n <= 18; ++n) {
        if (!std::filesystem::exists(std::string(MODULE_DIR) + "/" + std::to_string(n) + ".so")) continue;
        // Eight icons to a page: game 8 gives page 1, game 9 gives page 2.
        const int want = (n - 1) / 8 + 1;
        // Paging only goes forward, so page must keep matching the catalogue after each leave.
        for (; page < want; ++page) ASSERT_TRUE(p.runLine("click nextBtn", n, out)) << out.str();
        ASSERT_TRUE(p.runLine("click TotalLevel.L" + std::to_string(n), n, out)) << out.str();
        ASSERT_TRUE(p.runLine("frames 205", n, out)) << out.str();
        ASSERT_NE(p.module(), nullptr) << "game " << n << " did not load:\n" << out.str();
        EXPECT_EQ(p.module()->catalogueNumber(), n);
        EXPECT_EQ(p.module()->viewLabel(), "start") << "game " << n;
        ASSERT_TRUE(p.runLine("leave", n, out)) << out.str();
        ASSERT_TRUE(p.runLine("frames 2", n, out)) << out.str();
        EXPECT_EQ(p.module(), nullptr) << "game " << n << " was not taken back";
        ++opened;
    }
    // Missing modules are skipped above, so this stops an almost empty build from passing.
    EXPECT_GE(opened, 3);
}
