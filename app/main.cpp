// vandrel: the application. Opens the window and runs the launcher on the real clock.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/quitting.hpp"
#include "launcher/launcher.hpp"
#include "platform/modules.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl/window.hpp"
#include "platform/services.hpp"
#include "platform/settings.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

namespace {

// Returns 2 so that a bad argument can be answered with one return statement; the help option
// calls it for the text alone and then returns 0.
int usage() {
    std::cerr << "usage: vandrel [--screenshot FILE [--frames N]] [--hidden]\n"
                 "Settings are read from "
              << platform::Settings::defaultFile() << ".\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string settingsFile = platform::Settings::defaultFile();
    platform::sdl::WindowOptions wopts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. It gives false when the option is the last argument.
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--screenshot") {
            if (!value(wopts.screenshotFile)) return usage();
        } else if (a == "--frames") {
            if (!value(v)) return usage();
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // A leftover character refuses input such as 12x, and an empty value is refused
            // because it reads as 0. The range keeps the cast to int below lossless.
            if (!end || *end || n < 1 || n > 100000) return usage();
            wopts.screenshotAfterFrames = static_cast<int>(n);
        } else if (a == "--hidden") {
            wopts.hidden = true;
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else {
            std::cerr << "vandrel: unknown argument " << a << '\n';
            return usage();
        }
    }

    platform::Settings settings;
    std::string err;
    if (!settings.loadFile(settingsFile, err))
        std::cerr << "vandrel: " << err << "; the settings file is ignored and the defaults are used\n";

    std::error_code ec;
    // Installed, the modules are in <prefix>/lib/vandrel/modules; in the build tree beside bin/.
    if (settings.get("module_dir").empty() && !platform::programDir().empty()) {
        // With the program in /usr/bin the prefix is /usr and the installed modules are looked for
        // in /usr/lib/vandrel/modules.
        const std::filesystem::path prefix = std::filesystem::path(platform::programDir()).parent_path();
        const std::filesystem::path installed = prefix / "lib" / "vandrel" / "modules";
        // A modules directory beside bin/ wins, and module_dir then stays unset. The calls that
        // take ec answer false for a missing path instead of throwing.
        if (!std::filesystem::is_directory(prefix / "modules", ec) &&
            std::filesystem::is_directory(installed, ec)) {
            std::string why;
            if (!settings.set("module_dir", installed.string(), why)) std::cerr << "vandrel: " << why << '\n';
        }
    }
    const std::string dataDir = platform::StoreManager::defaultDir();
    // An existing directory is no error. A failure does not throw, and the start goes on to the
    // store manager, whose state is checked next.
    std::filesystem::create_directories(dataDir, ec);
    platform::StoreManager stores((std::filesystem::path(dataDir) / "vandrel.db").string());
    // A refused store ends the start here, before a window or runtime exists; a recovery message
    // without a refusal is only printed and the start goes on.
    if (stores.refused()) {
        const std::string why = "Vandrel cannot start: " + stores.recoveryMessage() + ".";
        std::cerr << "vandrel: " << why << '\n';
        // Also where the player looks; without a display this fails and nothing more happens.
        if (!wopts.hidden)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vandrel", app::brokenIntoLines(why).c_str(),
                                     nullptr);
        return 1;
    }
    if (!stores.recoveryMessage().empty()) std::cerr << "vandrel: " << stores.recoveryMessage() << '\n';

    platform::RealClock clock;
    // The window comes first: the sound device is opened once the first frame is on screen.
    std::unique_ptr<platform::sdl::MixerSound> mixer;
    // Declared after mixer and so destroyed before it, because it is handed the mixer's raw
    // pointer in the callback below.
    platform::Sound sound;
    // The callback captures by reference, so mixer, sound and wopts must stay alive until
    // runWindow returns.
    wopts.afterFirstFrame = [&] {
        mixer = std::make_unique<platform::sdl::MixerSound>(wopts.assetsDir);
        sound.setBackend(mixer.get());
    };
    platform::DesktopBrowser browser;
    platform::ShareService share;    // not available on a desktop
    platform::RatingService rating;  // not available on a desktop
    platform::PushService push;      // not available on a desktop
    platform::Application app;
    // Holds plain pointers to the locals above. They are declared before rt, so they outlive the
    // runtime that uses them.
    platform::Services services;
    services.browser = &browser;
    services.share = &share;
    services.rating = &rating;
    services.push = &push;
    services.app = &app;

    platform::Runtime rt(clock, sound, stores, services);
    int status;
    {
        // The inner block destroys the launcher while the runtime, stores and services still
        // exist, and before the final turn and the last save.
        launcher::Launcher launcher(rt, settings);
        status = platform::sdl::runWindow(rt, app, wopts);
    }
    rt.endTurn();
    // Writes still pending after the last turn get one more, longer try.
    if (const std::string lost = app::saveOnQuitting(stores); !lost.empty()) {
        std::cerr << "vandrel: " << lost << '\n';
        // Lost progress replaces the window's own exit status.
        return app::kUnsavedStatus;
    }
    return status;
}
