// The headless player: runs a game module (or the launcher) on a virtual clock and executes
// walkthrough commands through the real pointer dispatch.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "framework/module.hpp"
#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

namespace platform {
class ModuleFile;
}

namespace app {

struct PlayerOptions {
    std::string moduleFile;    // a module to run alone
    bool launcher = false;     // run the whole launcher instead
    std::string modulesDir;    // launcher mode: where <n>.so live
    std::string settingsFile;  // launcher mode: settings file to read; empty: none
    std::string dataDir;       // stores; empty: a fresh temporary directory
};

// One loaded module file.
class LoadedModule {
public:
    static std::unique_ptr<LoadedModule> open(const std::string& path, std::string& error);
    ~LoadedModule();
    std::shared_ptr<framework::ModuleRoot> create(platform::Runtime& rt);

private:
    LoadedModule() = default;
    std::unique_ptr<platform::ModuleFile> file_;
};

class Player {
public:
    explicit Player(PlayerOptions opts);
    ~Player();
    // Loads the module (or starts the launcher). False with a message on failure.
    bool start(std::string& error);
    // Runs one command line; returns false on a failed expect or a bad line. Output goes to out.
    bool runLine(const std::string& line, int lineNo, std::ostream& out);
    // Runs lines until the end, quit or the first failure (interactive: a bad line is reported and
    // the run goes on; a failed expect always ends it). Returns the exit status.
    int run(std::istream& in, std::ostream& out, bool interactive);
    bool quitRequested() const { return quit_; }
    // The last try to save before the program ends (see saveOnQuitting): empty when everything is
    // saved, else what was not.
    std::string finish();

    platform::Runtime& runtime() { return *rt_; }
    framework::ModuleRoot* module() const;
    platform::Sound& sound() { return sound_; }
    platform::Application& application() { return app_; }  // for a window over the player
    platform::RecordingBrowser& browser() { return browser_; }
    const std::string& dataDir() const { return dataDir_; }
    std::string stateJson();
    std::vector<std::string> clickables();
    // The clip a path names: relative to the module root (or the launcher root in launcher mode).
    platform::Clip* resolve(const std::string& path);

private:
    // The handlers of the script commands, one for each Op.
    struct Commands;
    friend struct Commands;

    bool load(std::string& error);
    void leave();
    bool reloadHosted(std::string& error);
    std::optional<platform::Point> clickPoint(platform::Clip& c);
    platform::Clip* base();

    PlayerOptions opts_;
    std::string dataDir_;
    bool ownDataDir_ = false;
    platform::VirtualClock clock_;
    platform::Sound sound_;
    std::unique_ptr<platform::StoreManager> stores_;
    platform::RecordingBrowser browser_;
    platform::ShareService share_;
    platform::RatingService rating_;
    platform::PushService push_;
    platform::Application app_;
    platform::Services services_;
    std::unique_ptr<platform::Runtime> rt_;
    std::unique_ptr<LoadedModule> lib_;
    std::shared_ptr<framework::ModuleRoot> root_;
    std::shared_ptr<platform::Clip> launcherRoot_;
    // Launcher mode: true while a module load is running, after waiting briefly for its network.
    bool networkBusy();
    bool quit_ = false;
    bool expectFailed_ = false;
};

}  // namespace app
