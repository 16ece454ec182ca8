/*
 * Loads short configuration texts into a fresh settings object and checks what get() returns
 * afterwards. A good text replaces the built-in values it names, while a text with one bad line is
 * refused and its error names the culprit. Each case builds its own object, so no case depends on
 * what an earlier one loaded.
 */
#include "platform/settings.hpp"

#include <gtest/gtest.h>

#include "platform/signature.hpp"

TEST(Settings, DefaultsAndFileOverrides) {
    platform::Settings s;
    EXPECT_EQ(s.get("app_id"), "com.Tarvo.Vandrel");
    EXPECT_EQ(s.get("push_sender_number").size(), 12u);
    EXPECT_EQ(s.get("push_app_id").size(), 36u);
    for (int n = 1; n <= 34; ++n) EXPECT_FALSE(s.get("walkthrough." + std::to_string(n)).empty());
    std::string key = platform::signature::formatPublicKey(platform::signature::generateKey().publicKey());
    // Cutting through the first newline and dropping the final character leaves only the key line.
    // It then fits on one settings line and can be compared with what get() returns.
    key = key.substr(key.find('\n') + 1);
    key.pop_back();
    std::string err;
    ASSERT_TRUE(s.loadText("# comment\n\nmodule_server = https://mods.test/base\nmodule_public_key = " + key +
                               "\nwalkthrough.3=https://w.test/3\n",
                           err))
        << err;
    EXPECT_EQ(s.get("module_server"), "https://mods.test/base");
    EXPECT_EQ(s.get("walkthrough.3"), "https://w.test/3");
    EXPECT_EQ(s.get("module_public_key"), key);
}

TEST(Settings, BadFileNamesTheKeyAndKeepsTheDefaults) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"module_server = http://plain.test/", "module_server"},
        {"module_server = https://a.test/?x=1", "module_server"},
        {"push_sender_number = 12345", "push_sender_number"},
        {"push_app_id = not-a-uuid", "push_app_id"},
        {"module_public_key = abc", "module_public_key"},
        {"ca_bundle = relative/ca.pem", "ca_bundle"},
        {"feedback_url = javascript:alert(1)", "feedback_url"},
        {"walkthrough.35 = https://w.test/35", "walkthrough.35"},
        {"store_package_prefix = a b", "store_package_prefix"},
        {"module_size_limit = 0", "module_size_limit"},
        {"colour = blue", "colour"},
        {"social_url = https://s.test/\nsocial_url = https://t.test/", "social_url"},
        {"just words", "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::Settings s;
        std::string err;
        EXPECT_FALSE(s.loadText(std::string("feedback_url = https://f.test/\n") + c.text, err));
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        EXPECT_EQ(s.get("feedback_url"), "https://tarvo.example/feedback");  // the whole file is refused
        EXPECT_EQ(s.get("module_server"), "https://modules.tarvo.example/");
    }
    platform::Settings s;
    std::string err;
    EXPECT_TRUE(s.loadFile("/nonexistent/settings.conf", err)) << "a missing file is no error";
}

// Values up to a path's length are taken; longer ones, and long or unprintable keys, are refused
// with a message that quotes only their start, escaped.
TEST(Settings, LongValuesAreRefusedQuotingOnlyTheirStart) {
    // One slash plus kMaxSettingBytes - 1 letters is exactly the limit of 4096 bytes, so the first
    // case is the longest value taken and one more letter gives 4097.
    const std::string path4k = "/" + std::string(platform::kMaxSettingBytes - 1, 'a');
    struct Case {
        std::string line;
        bool taken;
        const char* mentions;
    } cases[] = {
        {"module_dir = " + path4k, true, ""},
        {"module_dir = " + path4k + "a", false, "module_dir\": too long (4097 bytes; at most 4096)"},
        {"cache_dir = /" + std::string(100000, 'c'), false, "cache_dir\": too long (100001 bytes"},
        {"module_public_key = " + std::string(1 << 20, 'R'), false, "module_public_key\": too long"},
        {std::string(100000, 'k') + " = 1", false, "unknown setting \"kkkk"},
        {"\x1b]0;title\x07 = 1", false, "unknown setting \"\\x1b]0;title\\x07\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        platform::Settings s;
        std::string err;
        EXPECT_EQ(s.loadText(c.line, err), c.taken) << err.substr(0, 300);
        // A line that is taken has an empty mention, and finding an empty string gives 0, so this
        // check passes for it.
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err.substr(0, 300);
        EXPECT_LT(err.size(), 600u);
        // With a signed plain char, bytes from 0x80 up would be negative and count as below 0x20.
        for (unsigned char ch : err) EXPECT_FALSE(ch < 0x20 || ch == 0x7f) << "raw control byte in " << err;
    }
}
