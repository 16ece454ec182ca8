/*
 * Screens web addresses before they reach the desktop's opener or a recording list, and turns
 * input times into idle, background and exit events. Both open() methods call acceptable() first,
 * so a refused address leaves only a trace. inputSeen() rearms the idle event and tick() fires it,
 * at most once until the next input.
 */
#include "platform/services.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform/runtime.hpp"

extern char** environ;

namespace platform {

bool Browser::acceptable(const std::string& url) {
    if (url.size() > 2048) return false;
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    size_t rest;
    if (lower.rfind("https://", 0) == 0)
        rest = 8;
    else if (lower.rfind("http://", 0) == 0)
        rest = 7;
    else
        return false;
    if (url.size() <= rest) return false;
    // No whitespace or control characters: the address goes to another program as one argument.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool DesktopBrowser::open(const std::string& url) {
    if (!acceptable(url)) {
        trace("browser: refused address \"" + url + "\" (only http and https)");
        return false;
    }
    // Reap earlier openers without blocking.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    // The argument vector takes non-const pointers, so both strings are local copies that outlive
    // the spawn call.
    std::string prog = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        trace("browser: could not start xdg-open for " + url);
        return false;
    }
    // True means the opener was started; its exit status is not waited for.
    return true;
}

bool RecordingBrowser::open(const std::string& url) {
    if (!acceptable(url)) {
        trace("browser: refused address \"" + url + "\" (only http and https)");
        return false;
    }
    opened.push_back(url);
    return true;
}

void Application::inputSeen(double nowSeconds) {
    lastInput_ = nowSeconds;
    idleFired_ = false;
}

bool Application::tick(double nowSeconds) {
    if (idleThreshold_ <= 0 || idleFired_) return false;
    if (nowSeconds - lastInput_ < idleThreshold_) return false;
    // Set before the callback, so a tick() made from inside it cannot fire again.
    idleFired_ = true;
    if (idle_) idle_();
    return true;
}

void Application::wentToBackground() {
    if (background_) background_();
}

void Application::exit() {
    // Set first, so the callback already sees exitRequested() as true.
    exitRequested_ = true;
    if (exit_) exit_();
}

}  // namespace platform
