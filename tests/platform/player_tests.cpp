/*
 * Drives the headless player with short scripts against a small fixture module and checks the
 * printed text, the status and the state as JSON. In most tests the player lives in this process:
 * it has to be started first, then takes a script from a string stream and stops at the first line
 * that fails. Further tests hand it module files that cannot be used, or start the real program
 * through a shell pipe. Each player is made inside its test or case, so no view or stored value
 * passes from one to the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/player.hpp"

namespace {

// The script is read from memory and the output collected in a string; status is written only when
// the caller passes a pointer.
std::string run(app::Player& p, const std::string& script, int* status = nullptr) {
    std::istringstream in(script);
    std::ostringstream out;
    int s = p.run(in, out, false);
    if (status) *status = s;
    return out.str();
}

TEST(Player, WalksThroughTheRealPointerPathAndResumesOverTheSameStores) {
    app::Player p(app::PlayerOptions{.moduleFile = FIXTURE_MODULE});
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    // Starts at -1, so a run that never set it could not pass for a success.
    int status = -1;
    std::string out = run(p,
                          "# a comment\n"
                          "expect view start\n"
                          "click gameMc.playbtn\n"
                          "expect view main1\n"
                          "click gameMc.zoom1\n"
                          "expect view zoom1\n"
                          "expect flag zoom_seen true\n"
                          "expect sound button\n"
                          "expect store labelname \"zoom1\"\n"
                          "expect slot 1 4\n"
                          "reload\n"
                          "expect view start\n"
                          "expect store labelname \"zoom1\"\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
}

TEST(Player, FailedExpectStopsAndBadLinesNameTheirLine) {
    struct Case {
        const char* script;
        const char* want;
    } cases[] = {
        {"expect view main1\nexpect view start\n", "FAIL line 1: expected view main1, view is start"},
        {"click gameMc.nowhere\n", "error line 1: unknown path gameMc.nowhere"},
        {"\nfly away\n", "error line 2: unknown command fly"},
        {"wait soon\n", "error line 1: wait needs MS >= 0"},
        {"expect text gameMc \"open\n", "error line 1: unclosed quote"},
        {"expect flag nope true\n", "FAIL line 1: no flag nope"},
    };
    for (auto& c : cases) {
        app::Player p(app::PlayerOptions{.moduleFile = FIXTURE_MODULE});
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        int status = 0;
        std::string out = run(p, c.script, &status);
        EXPECT_EQ(status, 1) << c.script;
        EXPECT_NE(out.find(c.want), std::string::npos) << out;
        EXPECT_EQ(out.find("ok expect view start"), std::string::npos) << "ran past the failure: " << out;
    }
}

TEST(Player, InputLockIsHonouredAndStateListsClickables) {
    app::Player p(app::PlayerOptions{.moduleFile = FIXTURE_MODULE});
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    // Moves on to main1, where zoom1 is the only button on show and hence the only entry in the
    // clickables list.
    run(p, "click gameMc.playbtn\n");
    std::string json = p.stateJson();
    EXPECT_NE(json.find("\"view\":\"main1\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"clickables\":[\"gameMc.zoom1\"]"), std::string::npos) << json;
    // Both switches are needed: with mouseChildren alone off, the parent would take the events of
    // its children instead.
    p.module()->gameClip()->mouseEnabled = false;
    p.module()->gameClip()->mouseChildren = false;
    // The click's own result is not looked at; what counts is that the view stays where it was.
    run(p, "click gameMc.zoom1\n");
    EXPECT_EQ(p.module()->viewLabel(), "main1");
    EXPECT_TRUE(p.clickables().empty());
}

TEST(Player, MissingOrBrokenModuleIsAClearError) {
    namespace fs = std::filesystem;
    // This file exists but is no shared library, so it gets past the search for the file and fails
    // on loading, which has a message of its own.
    fs::path junk = fs::temp_directory_path() / "vandrel-junk-module.so";
    std::ofstream(junk) << "not an elf file";
    struct Case {
        std::string file;
        const char* want;
    } cases[] = {{"/nonexistent/7.so", "module file not found"}, {junk.string(), "cannot be loaded"}};
    for (auto& c : cases) {
        app::Player p(app::PlayerOptions{.moduleFile = c.file});
        std::string err;
        EXPECT_FALSE(p.start(err));
        EXPECT_NE(err.find(c.want), std::string::npos) << err;
    }
    fs::remove(junk);
}

TEST(Player, ProgramAnswersStandardInputLineByLine) {
    // The doubled backslashes leave \n for the shell's printf, which turns each into a line end.
    std::string cmd = std::string("printf 'expect view start\\nclick gameMc.playbtn\\nstate\\nquit\\n' | ") +
                      VANDREL_PLAY + " --module " + FIXTURE_MODULE;
    FILE* f = popen(cmd.c_str(), "r");
    ASSERT_TRUE(f);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, f)) out += buf;
    // Zero from pclose means both a normal exit and exit code 0.
    int rc = pclose(f);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("ok click gameMc.playbtn"), std::string::npos) << out;
    EXPECT_NE(out.find("\"view\":\"main1\""), std::string::npos) << out;
}

}  // namespace
