// Outward services: browser, native share, app-store rating, push, the application object.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Opens only http and https addresses.
class Browser {
public:
    virtual ~Browser() = default;
    // Returns false (and traces) for a refused address or a failed start.
    virtual bool open(const std::string& url) = 0;
    static bool acceptable(const std::string& url);
};

// Spawns xdg-open with an argument vector, never through a shell.
class DesktopBrowser : public Browser {
public:
    bool open(const std::string& url) override;
};

// Records the addresses (headless runs and tests).
class RecordingBrowser : public Browser {
public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened;
};

class ShareService {
public:
    virtual ~ShareService() = default;
    virtual bool available() const { return false; }
};

class RatingService {
public:
    virtual ~RatingService() = default;
    virtual bool supported() const { return false; }
    virtual void configure(const std::string& /*title*/, const std::string& /*message*/,
                           bool /*autoPrompt*/) {}
    virtual void prompt() {}
    virtual void openRatingPage() {}
    virtual bool ratedThisVersion() const { return false; }
};

class PushService {
public:
    virtual ~PushService() = default;
    virtual bool supported() const { return false; }
    virtual bool notificationsAvailable() const { return false; }
    virtual void registerApp(const std::string& /*appId*/, const std::string& /*sender*/) {}
};

// Idle threshold, idle and background events, exit.
class Application {
public:
    void setIdleThreshold(double seconds) { idleThreshold_ = seconds; }
    double idleThreshold() const { return idleThreshold_; }
    void onIdle(std::function<void()> f) { idle_ = std::move(f); }
    void onBackground(std::function<void()> f) { background_ = std::move(f); }
    void onExit(std::function<void()> f) { exit_ = std::move(f); }
    // Backends report input and focus; the idle event fires once per idle period.
    void inputSeen(double nowSeconds);
    // True when the idle event fired.
    bool tick(double nowSeconds);
    void wentToBackground();
    void exit();
    bool exitRequested() const { return exitRequested_; }

private:
    double idleThreshold_ = 0;  // 0: no idle event
    double lastInput_ = 0;
    bool idleFired_ = false;
    bool exitRequested_ = false;
    std::function<void()> idle_, background_, exit_;
};

struct Services {
    Browser* browser = nullptr;
    ShareService* share = nullptr;
    RatingService* rating = nullptr;
    PushService* push = nullptr;
    Application* app = nullptr;
};

}  // namespace platform
