// The headless player: script limits, script paths, and what it says about saving.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/player.hpp"
#include "platform/store.hpp"

namespace {

namespace fs = std::filesystem;

std::string run(app::Player& p, const std::string& script, int* status = nullptr) {
    std::istringstream in(script);
    std::ostringstream out;
    const int s = p.run(in, out, false);
    if (status) *status = s;
    return out.str();
}

// Output and exit status of a shell command.
std::string shell(const std::string& cmd, int& status) {
    FILE* f = popen((cmd + " 2>&1").c_str(), "r");
    std::string out;
    if (!f) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, f)) out += buf;
    status = pclose(f);
    return out;
}

TEST(PlayerScript, OutOfRangeNumbersAreErrorsWithTheirLine) {
    struct Case {
        const char* line;
        const char* want;
    } cases[] = {
        {"wait 99999999999", "error line 2: wait is at most 86400000 MS (a day)"},
        {"wait 1e15", "error line 2: wait is at most 86400000 MS (a day)"},
        {"wait inf", "error line 2: wait is at most 86400000 MS (a day)"},
        {"wait nan", "error line 2: wait"},
        {"wait -1", "error line 2: wait needs MS >= 0"},
        {"frames 99999999999", "error line 2: frames is at most 1000000"},
        {"frames 2147483648", "error line 2: frames is at most 1000000"},
        {"frames 1000001", "error line 2: frames is at most 1000000"},
        {"frames 99999999999999999999999", "error line 2: frames is at most 1000000"},
        {"frames -1", "error line 2: frames needs N >= 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        app::Player p(app::PlayerOptions{.moduleFile = FIXTURE_MODULE});
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        int status = 0;
        const std::string out =
            run(p, std::string("wait 1000\n") + c.line + "\nexpect view start\n", &status);
        EXPECT_EQ(status, 1);
        EXPECT_NE(out.find(c.want), std::string::npos) << out;
        EXPECT_EQ(out.find("ok view start"), std::string::npos) << "ran past the bad line: " << out;
    }
}

TEST(PlayerScript, ScriptThatIsNotARegularFileIsAnError) {
    const fs::path dir = fs::temp_directory_path() / ("vandrel-script-dir-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const std::string& script : {dir.string(), std::string("/dev/null"), (dir / "missing").string()}) {
        SCOPED_TRACE(script);
        int status = 0;
        const std::string out =
            shell(std::string(VANDREL_PLAY) + " --module " + FIXTURE_MODULE + " '" + script + "'", status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << out;
        EXPECT_NE(out.find(script), std::string::npos) << out;
    }
    fs::remove_all(dir);
}

TEST(PlayerScript, SecondPlayerOnTheSameDataDirectoryIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("vandrel-play-lock-" + std::to_string(getpid()));
    int status = 0;
    {
        platform::StoreManager holder((dir / "vandrel.db").string());
        ASSERT_FALSE(holder.refused());
        const std::string out = shell("echo state | " + std::string(VANDREL_PLAY) + " --module " +
                                          FIXTURE_MODULE + " --data-dir " + dir.string(),
                                      status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << out;
        EXPECT_NE(out.find("another running instance"), std::string::npos) << out;
    }
    const std::string out = shell("echo state | " + std::string(VANDREL_PLAY) + " --module " +
                                      FIXTURE_MODULE + " --data-dir " + dir.string(),
                                  status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\"notice\":null"), std::string::npos) << out;
    fs::remove_all(dir);
}

// Another program holds the database's write lock while a step is played.
TEST(PlayerScript, StateReportsWhyProgressCannotBeSavedUntilItCan) {
    app::Player p(app::PlayerOptions{.moduleFile = FIXTURE_MODULE});
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((fs::path(p.dataDir()) / "vandrel.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int status = 0;
    std::string out = run(p, "click gameMc.playbtn\nclick gameMc.zoom1\nstate\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(
        out.find("\"notice\":\"Progress cannot be saved: the saved games are locked by another program.\""),
        std::string::npos)
        << out;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    out = run(p, "wait 100\nstate\nreload\nexpect store labelname \"zoom1\"\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\"notice\":null"), std::string::npos) << out;
}

}  // namespace
