// A tiny game module for the launcher's tests. Its catalogue number is the number in its file
// name (a copy named 7.so, or a memory file named so, is game 7). Loading it sets the variable
// FIXTURE_MARK (VANDREL_FIXTURE_LOADED by default), so a test can tell whether its code ran.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/module.hpp"
#include "platform/modules.hpp"
#include "platform/runtime.hpp"
#include "platform/sound.hpp"

#ifndef FIXTURE_ABI
// A build can define another value here, and both the note and the exported function below then
// carry it, so one source yields a current module and one the launcher refuses as incompatible.
#define FIXTURE_ABI framework::kModuleAbi
#endif
#ifndef FIXTURE_MARK
#define FIXTURE_MARK "VANDREL_FIXTURE_LOADED"
#endif

VANDREL_MODULE_ABI_NOTE(FIXTURE_ABI)

extern "C" uint32_t vandrel_module_abi();

namespace {

// Set by a static initialiser, so it runs while the library is being loaded, before any exported
// function is called. A file turned down before loading leaves the variable unset.
const int kLoadedMark = [] {
    setenv(FIXTURE_MARK, "1", 1);
    return 1;
}();

// Asks the loader which file holds this library's own code and reads the number from its base
// name. "/tmp/m/18.so" becomes "18.so", and atoi stops at the dot, giving 18. A name that does not
// begin with a number gives 0.
int numberFromFileName() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&vandrel_module_abi), &info) || !info.dli_fname) return 0;
    std::string f = info.dli_fname;
    if (f.rfind("/proc/self/fd/", 0) == 0) {  // opened through a descriptor: the file it names
        char target[4096];
        ssize_t n = readlink(f.c_str(), target, sizeof target - 1);
        if (n <= 0) return 0;
        // readlink writes no terminator, so the length it returned bounds the text.
        f.assign(target, static_cast<size_t>(n));
    }
    f = f.substr(f.find_last_of('/') + 1);
    // The link of a memory file reads like "/memfd:7.so (deleted)". The slash is already cut, and
    // atoi ignores what follows the digits.
    if (f.rfind("memfd:", 0) == 0) f = f.substr(6);
    return std::atoi(f.c_str());
}

using namespace platform;

class FixtureRoot : public framework::ModuleRoot {
public:
    explicit FixtureRoot(Runtime& rt) : lib_(rt), number_(numberFromFileName()) {
        lib_.define("btn").role = Role::Button;
        Symbol& g = lib_.define("FixtureGame", 2);
        g.role = Role::Scene;
        g.label(1, "start").label(2, "main1");
        g.place("finish", "btn", {100, 100, 120, 60}, 1, 2);
        g.place("walk", "btn", {300, 100, 120, 60}, 1, 2);
        g.place("rate", "btn", {500, 100, 120, 60}, 1, 2);
        g.script(1, [this](Clip& c) {
            c.child("finish")->on(EventType::Click, "finish", [this](Event&) {
                // The handlers look at the bridge when clicked, because it is still null while the
                // constructor runs and arrives later through getAccess.
                if (!bridge_) return;
                bridge_->checkRFun();
                bridge_->shared_object(number_);
                // Called last, since it makes the launcher take this game out; nothing after it
                // may rely on still being hosted.
                bridge_->MainMenu();
            });
            c.child("walk")->on(EventType::Click, "walk", [this](Event&) {
                if (bridge_) bridge_->walkthroughFun(number_);
            });
            c.child("rate")->on(EventType::Click, "rate", [this](Event&) {
                if (bridge_) bridge_->rFun();
            });
            // The play timer: counts while not paused.
            c.every(1000, [this] {
                if (!pausevar_) ++seconds_;
            });
        });
        rt.sound().registerName("fixtureMusic");
        bind(&lib_, nullptr, &rt);
        auto game = lib_.create("FixtureGame", "gameMc");
        game->w = 800;
        game->h = 480;
        addChild(game);
        rt.sound().play("fixtureMusic", true);
    }
    ~FixtureRoot() override {
        // Iterates over a copy, as removeChild changes the list itself. The clips leave before
        // lib_, whose symbols they were made from, is destroyed.
        auto kids = children();
        for (auto& k : kids) removeChild(k.get());
    }
    void getAccess(framework::LauncherBridge* c, const framework::Settings& obj) override {
        bridge_ = c;
        ycon_ = obj.ycon;
        ++accesses_;
        if (c) c->responseFun();
    }
    int catalogueNumber() const override { return number_; }
    Clip* gameClip() override { return child("gameMc"); }
    void setPausevar(bool on) override { pausevar_ = on; }
    // Counts the calls as well as ending the pause, so a test can tell a resume from a game that
    // was never paused.
    void soundreset() override {
        ++soundresets_;
        pausevar_ = false;
    }
    std::string viewLabel() override { return gameClip() ? gameClip()->currentLabel() : std::string(); }
    bool locked() override { return false; }
    int seconds() override { return seconds_; }
    std::vector<framework::SlotState> slots() override { return {}; }
    std::string saveStoreName() const override { return "fixture"; }
    // Exposes private state as text; Harness::flag looks values up here by name.
    std::vector<std::pair<std::string, std::string>> flags() override {
        return {{"pausevar", pausevar_ ? "true" : "false"},
                {"soundresets", std::to_string(soundresets_)},
                {"accesses", std::to_string(accesses_)},
                {"ycon", ycon_ ? "true" : "false"}};
    }

private:
    SymbolLibrary lib_;
    int number_;
    framework::LauncherBridge* bridge_ = nullptr;
    bool pausevar_ = false;
    bool ycon_ = false;
    int soundresets_ = 0;
    int accesses_ = 0;
    int seconds_ = 0;
};

}  // namespace

extern "C" uint32_t vandrel_module_abi() { return FIXTURE_ABI; }
extern "C" framework::ModuleRoot* vandrel_module_create(platform::Runtime* rt) {
    // The new root is handed over as a raw pointer and no copy of it is kept here; a null runtime
    // gives null.
    return rt ? new FixtureRoot(*rt) : nullptr;
}
