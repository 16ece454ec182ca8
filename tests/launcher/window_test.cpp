// The launcher in a real window (an Xvfb server is started when no display is set).
#include "platform/sdl/window.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

#include "harness.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

extern char** environ;

namespace {

// An X server for this test process, when none is set.
class Display {
public:
    Display() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string fdArg = std::to_string(fds[1]);
        std::vector<std::string> args{"Xvfb", "-displayfd",  fdArg,       "-screen",
                                      "0",    "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&pid_, "Xvfb", &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        std::string number;
        char c;
        while (rc == 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (rc != 0) pid_ = 0;
        if (!number.empty()) setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~Display() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = 0;
};

}  // namespace

// The display libraries (D-Bus, the GL driver) keep allocations past exit; they are not ours.
struct IgnoreSystemLeaks {
#if defined(__SANITIZE_ADDRESS__)
    IgnoreSystemLeaks() { __lsan_disable(); }
    ~IgnoreSystemLeaks() { __lsan_enable(); }
#endif
};

TEST(LauncherWindow, CatalogueShowsPageOneWithItsEightIcons) {
    Display display;
    Harness h;
    h.toCatalogue();
    [[maybe_unused]] IgnoreSystemLeaks ignore;
    platform::sdl::WindowOptions o;
    o.hidden = true;
    platform::sdl::Window w(*h.rt, h.app, o);
    std::string err;
    if (!w.open(err)) GTEST_SKIP() << "no display: " << err;
    ASSERT_EQ(h.L().currentFrame(), 2);
    int width = 0, height = 0;
    std::vector<uint32_t> px = w.readPixels(width, height);
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 480);
    auto at = [&](double x, double y) { return px[size_t(y) * size_t(width) + size_t(x)]; };
    // Every icon of page 1 is drawn in the icon colour; the page shows between them.
    platform::Rect first = h.at("TotalLevel.L1")->bounds();
    const uint32_t icon = at(first.x + first.w / 2, first.y + first.h - 10);
    const uint32_t page = at(first.x - 8, first.y + first.h / 2);
    EXPECT_NE(icon, page);
    int drawn = 0;
    for (int n = 1; n <= 8; ++n) {
        platform::Rect r = h.at("TotalLevel.L" + std::to_string(n))->bounds();
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 800 && r.y + r.h <= 400) << n;
        drawn += at(r.x + r.w / 2, r.y + r.h - 10) == icon;
    }
    EXPECT_EQ(drawn, 8);
    EXPECT_EQ(h.at("TotalLevel.L9"), nullptr);
}

TEST(LauncherWindow, ProgramStartsAndDrawsItsFirstFrame) {
    Display display;
    TempDir d;
    std::string shot = d.str("first.png");
    std::string cmd = "VANDREL_DATA_DIR='" + d.str("data") + "' XDG_CONFIG_HOME='" + d.str("config") +
                      "' XDG_CACHE_HOME='" + d.str("cache") + "' SDL_AUDIODRIVER=dummy '" VANDREL_PROGRAM +
                      "' --hidden --screenshot '" + shot + "' --frames 2 >/dev/null 2>&1";
    // A sanitizer build of the program reports the system libraries' leftovers; not checked here.
    cmd = "ASAN_OPTIONS=detect_leaks=0 " + cmd;
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(fs::exists(shot));
}

// A second instance on the same data directory is refused; where no display exists the message
// box cannot show, and the refusal still ends at once with its status and message.
TEST(LauncherWindow, SecondInstanceIsRefusedWithoutADisplay) {
    TempDir d;
    fs::create_directories(d.str("data"));
    platform::StoreManager first(d.str("data/vandrel.db"));
    ASSERT_FALSE(first.refused());
    const std::string out = d.str("out.txt");
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 VANDREL_DATA_DIR='" + d.str("data") +
        "' XDG_CONFIG_HOME='" + d.str("config") + "' XDG_CACHE_HOME='" + d.str("cache") +
        "' SDL_AUDIODRIVER=dummy '" VANDREL_PROGRAM "' </dev/null >'" + out + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    std::ifstream f(out);
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("in use by another running instance"), std::string::npos) << text;
}
