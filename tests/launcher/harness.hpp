// The launcher on a virtual clock with fake outward services.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher.hpp"
#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/settings.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

namespace fs = std::filesystem;

// Starts switched off, like the other fakes here, so a test must turn on the services it wants
// before start().
struct FakeShare : platform::ShareService {
    bool on = false;
    bool available() const override { return on; }
};

struct FakeRating : platform::RatingService {
    bool on = false;
    bool rated = false;
    // Kept in call order, so one comparison checks which calls were made, their arguments and
    // their sequence.
    std::vector<std::string> calls;  // "configure:title|message|auto", "prompt", "page"
    bool supported() const override { return on; }
    void configure(const std::string& t, const std::string& m, bool a) override {
        calls.push_back("configure:" + t + "|" + m + "|" + (a ? "auto" : "manual"));
    }
    void prompt() override { calls.push_back("prompt"); }
    void openRatingPage() override { calls.push_back("page"); }
    bool ratedThisVersion() const override { return rated; }
};

// Support and notifications are separate switches, because start-up registers the app only when
// both are on.
struct FakePush : platform::PushService {
    bool on = false, notifications = false;
    std::vector<std::string> registered;
    bool supported() const override { return on; }
    bool notificationsAvailable() const override { return notifications; }
    void registerApp(const std::string& id, const std::string& sender) override {
        registered.push_back(id + "|" + sender);
    }
};

// A fresh private directory, removed at the end.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "vandrel-launcher-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable, terminated buffer and not the
        // string's constant text.
        std::vector<char> b(t.begin(), t.end());
        b.push_back('\0');
        path = mkdtemp(b.data());
    }
    ~TempDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string str(const std::string& sub = {}) const {
        return sub.empty() ? path.string() : (path / sub).string();
    }
};

// Members are declared so that what the runtime refers to (clock, sound, stores, services) exists
// before it. Constructing a Harness does not start the launcher: fakes, settings and options are
// adjusted first, then start() or toCatalogue() builds it.
struct Harness {
    platform::VirtualClock clock;
    platform::Sound sound;
    std::unique_ptr<platform::StoreManager> stores;
    platform::RecordingBrowser browser;
    FakeShare share;
    FakeRating rating;
    FakePush push;
    platform::Application app;
    platform::Services services;
    std::unique_ptr<platform::Runtime> rt;
    platform::Settings settings;
    launcher::Options options;
    std::unique_ptr<launcher::Launcher> launcher;

    // dbPath: the stores' database (empty: in memory).
    explicit Harness(const std::string& dbPath = {}) {
        stores = std::make_unique<platform::StoreManager>(dbPath);
        services.browser = &browser;
        services.share = &share;
        services.rating = &rating;
        services.push = &push;
        services.app = &app;
        rt = std::make_unique<platform::Runtime>(clock, sound, *stores, services);
        options.regionModule = REGION_MODULE;
        // A +05:30 date by default, so region mode stays on unless a test replaces this function.
        options.regionDate = [] { return std::string("Sun Dec 27 14:10:41 GMT+0530 2026"); };
        sound.registerName("tune");
    }
    ~Harness() {
        // The launcher runs on the runtime, so it goes first, and both go while the stores and
        // services are still alive.
        launcher.reset();
        rt.reset();
    }
    void set(const std::string& k, const std::string& v) {
        std::string err;
        // A failed ASSERT returns from this helper alone; the calling test is marked failed but
        // carries on.
        ASSERT_TRUE(settings.set(k, v, err)) << err;
    }
    launcher::LauncherMc& start() {
        launcher = std::make_unique<launcher::Launcher>(*rt, settings, options);
        return L();
    }
    // Valid only after start(), since it dereferences the launcher.
    launcher::LauncherMc& L() { return launcher->root(); }
    platform::Clip* at(const std::string& path) { return L().find(path); }
    // Start-up, then the intro to its frame 113 and the region module's report.
    launcher::LauncherMc& toCatalogue() {
        start();
        // The intro begins on frame 1, so 112 ticks bring it to 113. The extra advance lets the
        // region report, due after the catalogue is placed, come in.
        rt->advanceFrames(112);
        rt->advance(1);
        return L();
    }
    // A press and release at a point of the clip that reaches it.
    bool click(platform::Clip* c) {
        if (!c) return false;
        platform::Rect r = c->bounds();
        // The centre is tried first, then other points of a 5 by 5 grid, in case something covers
        // the middle. For a box at x 100 and 120 wide the columns are 160, 136, 184, 112 and 208.
        static const double f[] = {0.5, 0.3, 0.7, 0.1, 0.9};
        for (double fx : f)
            for (double fy : f) {
                double x = r.x + r.w * fx, y = r.y + r.h * fy;
                // Climbing from the clip that was hit lets a hit on a child count for the clip
                // asked for. If no point reaches it, nothing is pressed and the result is false.
                for (platform::Clip* t = rt->hitTarget(x, y); t; t = t->parent())
                    if (t == c) {
                        rt->pointerDown(x, y);
                        rt->pointerUp(x, y);
                        return true;
                    }
            }
        return false;
    }
    // A press and release at the middle of the clip's box, whatever takes it.
    void clickMiddle(platform::Clip* c) {
        platform::Rect r = c->bounds();
        rt->pointerDown(r.x + r.w / 2, r.y + r.h / 2);
        rt->pointerUp(r.x + r.w / 2, r.y + r.h / 2);
    }
    // Leaves the pointer down, for buttons that act on the press; the caller releases it when
    // needed.
    void press(platform::Clip* c) {
        platform::Rect r = c->bounds();
        rt->pointerDown(r.x + r.w / 2, r.y + r.h / 2);
    }
    // Frame ticks until the loader rests (bounded); remote loads wait on the network between.
    bool settle(int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            // Fetched again on each round, because the loader can be replaced or gone after a
            // frame. No loader counts as rest; false means it was still busy after maxFrames.
            auto* l = L().loader();
            if (!l || !l->busy()) return true;
            L().waitForNetwork(20);
            rt->advanceFrames(1);
        }
        return false;
    }
    std::string flag(const std::string& name) {
        auto* g = L().hostedGame();
        // The two bracketed answers differ from real flag values, so a failed comparison shows
        // whether the game or just the flag was absent.
        if (!g) return "<no game>";
        for (auto& [k, v] : g->flags())
            if (k == name) return v;
        return "<none>";
    }
    bool visible(const std::string& path) {
        platform::Clip* c = at(path);
        // An absent clip reads as not visible, so an expectation of false does not prove that the
        // clip exists.
        return c && c->visible;
    }
};

inline void copyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::remove(to, ec);  // a new file, never one a loaded library maps
    fs::copy_file(from, to, ec);
    ASSERT_FALSE(ec) << from << " -> " << to << ": " << ec.message();
}

// The variable belongs to the whole process and outlives the module, so call resetFixtureMark()
// before the step being checked.
inline bool fixtureRan() { return std::getenv("VANDREL_FIXTURE_LOADED") != nullptr; }
inline void resetFixtureMark() { unsetenv("VANDREL_FIXTURE_LOADED"); }

// Things that can stand where a module file is expected and are no regular file. make() puts one
// at a path; false when it cannot.
struct NotAFile {
    const char* kind;  // as the load error names it
    std::function<bool(const std::string& path)> make;
    bool mayLack = false;  // a machine may have none of this kind
};

inline const std::vector<NotAFile>& notFiles() {
    // Static, so pointers to its entries stay valid for the whole run; the load error cases keep
    // such pointers.
    static const std::vector<NotAFile> all = {
        {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }},
        {"a directory", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }},
        {"a socket",
         [](const std::string& p) {
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             // sun_path is a small fixed array that must also hold the terminator, so a longer
             // path is refused and not cut short.
             if (p.size() >= sizeof a.sun_path) return false;
             std::memcpy(a.sun_path, p.c_str(), p.size() + 1);
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             const bool ok = s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
             // Closing the descriptor leaves the socket's file in place, which is what the loader
             // is meant to find.
             if (s >= 0) close(s);
             return ok;
         }},
        {"a character device", [](const std::string& p) { return symlink("/dev/null", p.c_str()) == 0; }},
        {"a block device",
         [](const std::string& p) {
             struct stat st {};
             // Checked before linking, because a dangling link would be reported as an absent file
             // and not as a block device.
             return stat("/dev/loop0", &st) == 0 && S_ISBLK(st.st_mode) &&
                    symlink("/dev/loop0", p.c_str()) == 0;
         },
         true},
    };
    return all;
}
