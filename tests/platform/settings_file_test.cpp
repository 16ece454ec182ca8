/*
 * Feeds Settings::loadFile a table of files it must refuse, then a missing file and a well-formed
 * one it must accept. Each case creates its own path in a fresh temporary directory, and one loop
 * checks the result, the error text and an untouched setting.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/settings.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(SettingsFile, BadFilesAreRefusedUnreadWithAMessage) {
    // mkdtemp replaces the X's in place, so dir can be taken from tmpl only after the call.
    std::string tmpl = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    const fs::path dir = tmpl;
    auto write = [](const fs::path& p, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, flushing the bytes before
        // loadFile opens the path.
        std::ofstream(p, std::ios::binary) << bytes;
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* mentions;
    };
    // Reading /dev/zero never ends, and a blocking open of a FIFO waits for a writer, so trying
    // either could hang the test. The size case is 1048577 bytes, one past 1 MiB. C0 AF is an
    // overlong slash, and ED A0 80 encodes surrogate U+D800.
    const Case cases[] = {
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "is a directory"},
        {"over 1 MiB", [&](const fs::path& p) { write(p, std::string((1 << 20) + 1, '#')); }, "too large"},
        {"invalid UTF-8 in an address",
         [&](const fs::path& p) { write(p, "feedback_url = https://a.test/\xc3\x28\n"); }, "UTF-8"},
        {"an overlong form in an address",
         [&](const fs::path& p) { write(p, "module_server = https://a.test/\xc0\xaf\n"); }, "UTF-8"},
        {"a surrogate in an address",
         [&](const fs::path& p) { write(p, "social_url = https://a.test/\xed\xa0\x80\n"); }, "UTF-8"},
        {"control bytes in a bad key", [&](const fs::path& p) { write(p, "bad\x1b[2Jkey = 1\n"); },
         "bad\\x1b[2Jkey"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir / ("settings" + std::to_string(++n) + ".conf");
        c.make(p);
        Settings s;
        std::string err;
        EXPECT_FALSE(s.loadFile(p.string(), err));
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        EXPECT_NE(err.find(p.string()), std::string::npos) << err;
        // With signed char, UTF-8 bytes from 0x80 up would be negative and count as below 0x20.
        for (unsigned char ch : err) EXPECT_FALSE(ch < 0x20 || ch == 0x7f) << "raw control byte in " << err;
        EXPECT_EQ(s.get("feedback_url"), Settings().get("feedback_url"));
    }
    // What stays accepted: a missing file, and addresses with well-formed UTF-8.
    Settings s;
    std::string err;
    EXPECT_TRUE(s.loadFile((dir / "missing.conf").string(), err)) << err;
    write(dir / "good.conf", "feedback_url = https://a.test/\xc3\xbc\xf0\x9f\x99\x82\n");
    EXPECT_TRUE(s.loadFile((dir / "good.conf").string(), err)) << err;
    EXPECT_EQ(s.get("feedback_url"), "https://a.test/\xc3\xbc\xf0\x9f\x99\x82");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
