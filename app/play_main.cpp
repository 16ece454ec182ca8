// vandrel-play: runs a game module (or the launcher) headless and executes a walkthrough script.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/player.hpp"
#include "app/quitting.hpp"

namespace {
int usage() {
    std::cerr << "usage: vandrel-play (--module FILE | --launcher [--modules DIR] [--settings FILE]) "
                 "[--data-dir DIR]\n"
                 "                    [SCRIPT]\n"
                 "Reads SCRIPT, or standard input, one command a line.\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    app::PlayerOptions opts;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the following argument as the option's value; false when there is none. A value
        // that starts with a dash is taken as it is.
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        if (a == "--module") {
            if (!value(opts.moduleFile)) return usage();
        } else if (a == "--data-dir") {
            if (!value(opts.dataDir)) return usage();
        } else if (a == "--launcher") {
            opts.launcher = true;
        } else if (a == "--modules") {
            if (!value(opts.modulesDir)) return usage();
        } else if (a == "--settings") {
            if (!value(opts.settingsFile)) return usage();
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            // A lone dash ends up here too, so standard input is chosen by leaving the script out.
            std::cerr << "vandrel-play: unknown option " << a << '\n';
            return usage();
        } else if (script.empty()) {
            // The first bare word is the script; a second one is refused rather than silently
            // replacing it.
            script = a;
        } else {
            return usage();
        }
    }
    if (!opts.settingsFile.empty() && !opts.launcher) {
        std::cerr << "vandrel-play: --settings needs --launcher\n";
        return usage();
    }
    app::Player player(opts);
    std::string err;
    if (!player.start(err)) {
        std::cerr << "vandrel-play: " << err << '\n';
        // Status 2 means that the run never began, while a failed command makes run() return 1.
        return 2;
    }
    int status;
    if (script.empty()) {
        // Standard input counts as interactive even when it is piped: a bad line is reported and
        // the run goes on.
        status = player.run(std::cin, std::cout, true);
    } else {
        std::error_code ec;
        // On Linux a directory can be opened as an input stream that yields no lines, which would
        // pass as an empty, successful script.
        if (!std::filesystem::is_regular_file(script, ec)) {
            std::cerr << "vandrel-play: script " << script << " is not a regular file\n";
            return 2;
        }
        std::ifstream in(script);
        if (!in) {
            std::cerr << "vandrel-play: cannot read script " << script << '\n';
            return 2;
        }
        status = player.run(in, std::cout, false);
    }
    // Changes that could not be saved outweigh how the script went.
    if (const std::string lost = player.finish(); !lost.empty()) {
        std::cerr << "vandrel-play: " << lost << '\n';
        return app::kUnsavedStatus;
    }
    return status;
}
