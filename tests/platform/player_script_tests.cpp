// The headless player: script limits, script paths, and what it says about saving.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/player.hpp"
#include "app/quitting.hpp"
#include "platform/store.hpp"

namespace {

namespace fs = std::filesystem;

// The player belongs to the caller, so a second run on it carries on from where the first one
// stopped.
std::string run(app::Player& p, const std::string& script, int* status = nullptr) {
    std::istringstream in(script);
    std::ostringstream out;
    const int s = p.run(in, out, false);
    if (status) *status = s;
    return out.str();
}

// A fresh directory, removed at the end.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& prefix) {
        // mkdtemp replaces the X's in tmpl itself, so path is taken from tmpl only after it
        // succeeds and stays empty otherwise.
        std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        // The overload with an error code reports trouble there instead of throwing, which a
        // destructor must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Output and exit status of a shell command.
std::string shell(const std::string& cmd, int& status) {
    // The redirection binds to the last command of a pipeline, here the player, so messages on its
    // error stream are collected together with its normal output.
    FILE* f = popen((cmd + " 2>&1").c_str(), "r");
    std::string out;
    if (!f) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, f)) out += buf;
    // This is a wait status, not the exit code: on Linux exit code 2 arrives as 512. Callers take
    // it apart with WIFEXITED and WEXITSTATUS, or compare it with 0.
    status = pclose(f);
    return out;
}

// The bad line stands between a good wait and an expect that would succeed, so an "ok view start"
// in the output would prove that the script went on after the error.
TEST(PlayerScript, OutOfRangeNumbersAreErrorsWithTheirLine) {
    // The values sit where number handling tends to slip. 2147483648 is one more than a signed
    // 32-bit int holds, the 23-digit number does not fit 64 bits, and nan compares false with any
    // limit, so it needs a check of its own. The day limit is 24 * 60 * 60 * 1000 = 86400000.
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

// Lines a script must refuse, with a message in one short printable line that names what is wrong.
TEST(PlayerScript, BadLinesAreRefusedWithAShortPrintableMessage) {
    // 10 << 20 is 10485760 characters, far more than the output may hold, so a message that echoes
    // the line in full fails the size check below.
    const std::string huge(10 << 20, 'x');
    // Two of the lines are split into adjacent literals after a \x escape. The letter that
    // follows, 'a' or 'b', is a hex digit and would otherwise be read as part of the escape. In
    // the quoted path the backslash is dropped from the name and the escape byte after it is
    // printed as \x1b.
    struct Case {
        std::string line;
        std::string want;
    } cases[] = {
        {"move nan nan", "error line 2: move needs X Y (finite numbers)"},
        {"move 10 inf", "error line 2: move needs X Y (finite numbers)"},
        {"move -inf 10", "error line 2: move needs X Y (finite numbers)"},
        {"wheel nan", "error line 2: wheel needs N"},
        {"expect slot 1 nan", "error line 2: expect slot K ITEM"},
        {"expect visible gameMc maybe", "error line 2: expect visible PATH true|false"},
        {"expect", "error line 2: expect needs a kind"},
        {"expect colour gameMc", "error line 2: unknown expect kind colour"},
        {"state everything", "error line 2: state takes nothing, or clickables"},
        {"quit now", "error line 2: quit takes nothing"},
        {"fly\x1b[2J\x07\x01"
         "away",
         "error line 2: unknown command fly\\x1b[2J\\x07\\x01away"},
        {"click \"a\\\x1b"
         "b\"",
         "error line 2: unknown path a\\x1bb"},
        {"click " + huge, "error line 2: unknown path xxxx"},
        {huge, "error line 2: unknown command xxxx"},
    };
    for (const auto& c : cases) {
        // Cut to 60 characters, so a failure does not print the ten-megabyte cases in full.
        SCOPED_TRACE(c.line.substr(0, 60));
        app::Player p(app::PlayerOptions{.moduleFile = FIXTURE_MODULE});
        std::string err;
        ASSERT_TRUE(p.start(err)) << err;
        int status = 0;
        const std::string out = run(p, "wait 10\n" + c.line + "\nexpect view start\n", &status);
        EXPECT_EQ(status, 1);
        EXPECT_NE(out.find(c.want), std::string::npos) << out.substr(0, 400);
        EXPECT_EQ(out.find("ok view start"), std::string::npos) << "ran past the bad line";
        EXPECT_LT(out.size(), 600u) << "the line is echoed whole";
        // Read as unsigned char, because a plain char may be signed and bytes from 0x80 up would
        // then be negative and fail the comparison.
        for (unsigned char ch : out) EXPECT_TRUE(ch >= 0x20 || ch == '\n') << "raw control byte in " << out;
    }
}

// Each command as a walkthrough writes it, with what it must read as.
TEST(PlayerScript, CommandLinesReadAsTheirCommand) {
    // args keeps the words as text after quotes, \" escapes and the trailing # comment are taken
    // off; numbers holds the same words parsed, and stays empty for commands that take none. "move
    // 10.5 -3" thus gives both {"10.5", "-3"} and {10.5, -3}.
    struct Case {
        const char* line;
        app::Op op;
        std::vector<std::string> args;
        std::vector<double> numbers;
    } cases[] = {
        {"click gameMc.zoom1", app::Op::Click, {"gameMc.zoom1"}, {}},
        {"  drag a.b \"c d\"  # to the lock", app::Op::Drag, {"a.b", "c d"}, {}},
        {"move 10.5 -3", app::Op::Move, {"10.5", "-3"}, {10.5, -3}},
        {"wait 86400000", app::Op::Wait, {"86400000"}, {86400000}},
        {"frames 1000000", app::Op::Frames, {"1000000"}, {1000000}},
        {"expect frame gameMc.zoom1 open", app::Op::ExpectFrame, {"gameMc.zoom1", "open"}, {}},
        {"expect text a \"say \\\"hi\\\"\"", app::Op::ExpectText, {"a", "say \"hi\""}, {}},
        {"expect slot 2 -1", app::Op::ExpectSlot, {"2", "-1"}, {2, -1}},
        {"state clickables", app::Op::StateClickables, {}, {}},
        {"screen debug", app::Op::ScreenDebug, {}, {}},
        {"screen", app::Op::Screen, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string err;
        // Parsing needs no player or module, so the limits are checked here on the text alone:
        // 86400000 and 1000000 are the largest values accepted.
        const auto cmd = app::parseCommand(c.line, err);
        ASSERT_TRUE(cmd) << err;
        EXPECT_EQ(cmd->op, c.op);
        EXPECT_EQ(cmd->args, c.args);
        EXPECT_EQ(cmd->numbers, c.numbers);
    }
    for (const char* blank : {"", "   ", "# only a comment"}) {
        // Starting from "x" shows that the parser clears the message itself. An empty result with
        // an empty message means there is nothing to do on this line; an empty result with a
        // message means a bad line.
        std::string err = "x";
        EXPECT_FALSE(app::parseCommand(blank, err));
        EXPECT_EQ(err, "") << blank;
    }
}

TEST(PlayerScript, ScriptThatIsNotARegularFileIsAnError) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const fs::path dir = fs::temp_directory_path() / ("vandrel-script-dir-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // /dev/null can be opened and would read as an empty script that succeeds, so it has to be
    // refused for what it is, not for failing to open.
    for (const std::string& script : {dir.string(), std::string("/dev/null"), (dir / "missing").string()}) {
        SCOPED_TRACE(script);
        int status = 0;
        const std::string out =
            shell(std::string(VANDREL_PLAY) + " --module " + FIXTURE_MODULE + " '" + script + "'", status);
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first and a
        // player killed by a signal fails the test.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << out;
        EXPECT_NE(out.find(script), std::string::npos) << out;
    }
    fs::remove_all(dir);
}

// The same command is run twice, once while a StoreManager in this process holds the database and
// once after it is gone, so the refusal can only come from the holder.
TEST(PlayerScript, SecondPlayerOnTheSameDataDirectoryIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("vandrel-play-lock-" + std::to_string(getpid()));
    int status = 0;
    {
        // The holder lives only inside this block. Its destruction at the closing brace is what
        // lets the second run in.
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
    // A null notice means that there is nothing to report about saving.
    EXPECT_NE(out.find("\"notice\":null"), std::string::npos) << out;
    fs::remove_all(dir);
}

// Another program holds the database's write lock while a step is played.
TEST(PlayerScript, StateReportsWhyProgressCannotBeSavedUntilItCan) {
    app::Player p(app::PlayerOptions{.moduleFile = FIXTURE_MODULE});
    std::string err;
    ASSERT_TRUE(p.start(err)) << err;
    sqlite3* other = nullptr;
    // A second connection to the player's own database file, standing in for the other program.
    ASSERT_EQ(sqlite3_open((fs::path(p.dataDir()) / "vandrel.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would wait for the first
    // write and block nobody.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int status = 0;
    // Both clicks lead to a frame that writes labelname, so there are changes waiting that cannot
    // be committed. The script itself still succeeds with status 0; the trouble shows only in the
    // notice.
    std::string out = run(p, "click gameMc.playbtn\nclick gameMc.zoom1\nstate\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(
        out.find("\"notice\":\"Progress cannot be saved: the saved games are locked by another program.\""),
        std::string::npos)
        << out;
    // Rolling back gives up the lock without having changed anything in the file.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The same player goes on: the wait gives it time to save again, after which the notice is
    // gone and the value from the earlier run is still there after a reload.
    out = run(p, "wait 100\nstate\nreload\nexpect store labelname \"zoom1\"\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\"notice\":null"), std::string::npos) << out;
}

// Quitting with changes that cannot be saved names the games they belong to and how many there
// are, not the stores, and tells it apart from success.
TEST(PlayerScript, QuittingWithUnsavedChangesNamesTheGamesAndFails) {
    TempDir dir("vandrel-play-quit");
    platform::StoreManager m((dir.path / "vandrel.db").string());
    // Changes are added up per game, not per store: two in "save" and one in "abcd" make 3 for
    // game 4, while the launcher is named on its own with 1.
    m.open("4", "save").set("a", 1);
    m.open("4", "save").set("b", 2);
    m.open("4", "abcd").set("c", 3);
    m.open("launcher", "settings").set("d", true);
    // The fault stays in force until it is set back to None, so the saving done on quitting meets
    // it too.
    m.injectCommitFault(platform::StoreFault::IoError);
    EXPECT_EQ(app::saveOnQuitting(m),
              "Progress cannot be saved: the disk reported an I/O error. Not saved on quitting: 3 changes to "
              "game 4, 1 change to the launcher.");
    m.injectCommitFault(platform::StoreFault::None);
    // The failed attempt kept the changes. With the fault gone the same call commits them, answers
    // with an empty message and leaves nothing pending.
    EXPECT_EQ(app::saveOnQuitting(m), "");
    EXPECT_FALSE(m.pending());
}

// A message box shows its text as given: long messages arrive in lines that fit, paths broken
// after a '/', nothing lost but the spaces at the breaks.
TEST(PlayerScript, MessagesForAMessageBoxAreBrokenIntoLines) {
    // The width is the longest line allowed, inclusive: "/home/player/.local/" and "vandrel.db is
    // in use" are exactly 20 characters. At width 9 "one two" takes 7, and adding " three" would
    // make 13, so the line breaks there. A word without a space or '/' is cut at the width, as
    // "abcdefghij" at 4.
    struct Case {
        const char* text;
        size_t width;
        const char* lines;
    } cases[] = {
        {"short", 20, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"Store database /home/player/.local/share/vandrel/vandrel.db is in use", 20,
         "Store database\n/home/player/.local/\nshare/vandrel/\nvandrel.db is in use"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"kept\nbreaks", 20, "kept\nbreaks"},
        {"", 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string out = app::brokenIntoLines(c.text, c.width);
        EXPECT_EQ(out, c.lines);
        std::istringstream in(out);
        // Checks the limit apart from the expected text, so a wrongly written expectation cannot
        // hide a line that is too long.
        for (std::string line; std::getline(in, line);) EXPECT_LE(line.size(), c.width);
    }
}

// The program against a database another program keeps locked until after it ends: the last try
// fails, the exit status says so and the message names the game.
TEST(PlayerScript, ProgramExitsWithItsOwnStatusWhenTheLastSaveFails) {
    // Status 3 stands for a failed last save and wins over a failed expect, as the third case
    // shows. The counts follow the writes of the fixture: playbtn, zoom1 and downbtn store one
    // label each, so the first script leaves 3 changes, the second 2 and the third 1.
    struct Case {
        const char* what;
        const char* script;
        bool locked;
        int status;
        const char* says;
    } cases[] = {
        {"locked", "click gameMc.playbtn\nclick gameMc.zoom1\nclick gameMc.downbtn\nquit\n", true, 3,
         "Not saved on quitting: 3 changes to game 99."},
        {"locked, at the end of the script", "click gameMc.playbtn\nclick gameMc.zoom1\nexpect view zoom1\n",
         true, 3, "Not saved on quitting: 2 changes to game 99."},
        {"locked, after a failed expect", "click gameMc.playbtn\nexpect view zoom1\n", true, 3,
         "Not saved on quitting: 1 change to game 99."},
        {"free", "click gameMc.playbtn\nclick gameMc.zoom1\nquit\n", false, 0, "ok quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir("vandrel-play-unsaved");
        const std::string script = (dir.path / "walk.play").string();
        std::ofstream(script) << c.script;
        const std::string play = std::string(VANDREL_PLAY) + " --module " + FIXTURE_MODULE + " --data-dir " +
                                 dir.path.string() + " " + script;
        int status = 0;
        // A first run that quits at once creates the database, so the lock below is taken on a
        // file the program has already set up.
        shell("echo quit | " + std::string(VANDREL_PLAY) + " --module " + FIXTURE_MODULE + " --data-dir " +
                  dir.path.string(),
              status);
        ASSERT_EQ(status, 0);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path / "vandrel.db").c_str(), &other), SQLITE_OK);
        if (c.locked) {
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // The program runs from start to end inside this call, so the lock is held for its whole
        // life and released only afterwards.
        const std::string out = shell(play, status);
        // Without a lock no transaction is open; SQLite then only returns an error, which is
        // ignored.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(out.find("\" of 99"), std::string::npos) << "names a store: " << out;
        // What was saved reads back in the next run.
        if (c.locked) continue;
        // A new process has nothing but the files in the data directory to go by, so finding
        // "zoom1" shows that the label reached the disk.
        const std::string next =
            shell("echo 'expect store labelname \"zoom1\"' | " + std::string(VANDREL_PLAY) + " --module " +
                      FIXTURE_MODULE + " --data-dir " + dir.path.string(),
                  status);
        EXPECT_NE(next.find("ok store labelname"), std::string::npos) << next;
    }
}

}  // namespace
