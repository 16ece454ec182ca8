// Plays every built game's walkthrough script in the headless player, for checks along the way.
// The including target defines MODULE_DIR (the built modules), GAME_TESTS (tests/games) and
// GAMES (the numbers of the games built, "1,2,...": vandrel_sees_every_game in CMake).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/player.hpp"
#include "framework/module.hpp"

namespace walkthroughs {

// The numbers of the games built, in order.
inline std::vector<int> gamesBuilt() {
    std::vector<int> out;
    std::stringstream s(GAMES);
    for (std::string n; std::getline(s, n, ',');)
        if (!n.empty()) out.push_back(std::stoi(n));
    return out;
}

inline std::string moduleFile(int n) { return std::string(MODULE_DIR) + "/" + std::to_string(n) + ".so"; }

inline std::vector<std::string> walkthrough(int n) {
    char dir[16];
    std::snprintf(dir, sizeof dir, "game%02d", n);
    std::ifstream in(std::string(GAME_TESTS) + "/" + dir + "/walkthrough.play");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Plays every built game's walkthrough in the headless player and calls `after` after each line
// that ran (stopping at a line that fails or ends the game); `after` returns false to stop that
// game early. `problems` collects what to report per game. A game built without a walkthrough
// fails. Returns the number of games played.
inline int alongEveryWalkthrough(
    const std::function<bool(app::Player&, std::vector<std::string>& problems)>& after,
    const std::function<void(std::vector<std::string>& problems)>& atEnd = {}) {
    int games = 0;
    for (int n : gamesBuilt()) {
        SCOPED_TRACE("game " + std::to_string(n));
        const std::string module = moduleFile(n);
        auto lines = walkthrough(n);
        EXPECT_TRUE(std::filesystem::exists(module)) << module;
        EXPECT_FALSE(lines.empty()) << "no walkthrough.play for game " << n;
        if (!std::filesystem::exists(module) || lines.empty()) continue;
        app::PlayerOptions o;
        o.moduleFile = module;
        app::Player p(o);
        std::string err;
        EXPECT_TRUE(p.start(err)) << err;
        if (!err.empty()) continue;
        std::ostringstream out;
        std::vector<std::string> found;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!p.runLine(lines[i], int(i + 1), out) || !p.module()) break;
            if (!after(p, found)) break;
        }
        if (atEnd) atEnd(found);
        EXPECT_TRUE(found.empty()) << [&] {
            std::string s;
            for (auto& e : found) s += e + "\n";
            return s;
        }();
        ++games;
    }
    return games;
}

}  // namespace walkthroughs
