// The launcher root LauncherMc: start-up and intro, the catalogue with its completion store,
// module loading and hosting with the services to games, the idle popup, region mode and the
// outward links.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/module.hpp"
#include "launcher/loader.hpp"
#include "launcher/region.hpp"
#include "platform/clip.hpp"
#include "platform/settings.hpp"
#include "platform/store.hpp"

namespace platform {
class Runtime;
class RatingService;
}  // namespace platform

namespace launcher {

constexpr int kGames = 34;
constexpr int kLocalGames = 18;
constexpr int kPages = 4;
constexpr int kCatalogueFrame = 2;
constexpr int kLoadingFrame = 3;
constexpr double kIdleSeconds = 40;

struct Options {
    // The device's date text for the region module at each catalogue entry; unset: the module
    // reads the local clock.
    std::function<std::string()> regionDate;
    // The region module file; empty: region.so in the module directory.
    std::string regionModule;
    // The settings file the settings came from, named in messages; empty: none was read.
    std::string settingsFile = platform::Settings::defaultFile();
};

// The catalogue icons of a page (1 to 4): first and last catalogue number.
std::pair<int, int> pageIcons(int page);
// "L7" -> 7; 0 for anything that is not "L" followed by 1 ... 34 without a leading zero.
int pickNumber(const std::string& instanceName);
// floor(loaded / total * 100), a total of 0 taken as 1, clamped to the bar's frames 1 ... 100.
int progressFrame(uint64_t loaded, uint64_t total);

class LauncherMc : public platform::Clip, public framework::LauncherBridge {
public:
    LauncherMc(platform::Runtime& rt, const platform::Settings& settings, Options opts);
    ~LauncherMc() override;

    // The services to games.
    void responseFun() override;
    void rFun() override;
    void checkRFun() override;
    void shared_object(int catalogueNumber) override;
    void walkthroughFun(int catalogueNumber) override;
    void MainMenu() override;

    // Idle and background popup.
    void userIdele();
    void deActivate();
    void continueFun();
    void quitFun();
    // Rating and push set-up.
    void Ratingfun1();
    void initPush();
    void registerPush();
    // Catalogue.
    void nextFun();
    void prevFun();
    void checkfun();
    void fun(platform::Event& e);
    // Region module.
    void fun_com(RegionRoot& region);
    void died(platform::Event& e);
    // Loading.
    void lod();
    void fuv();
    void progressListener(uint64_t loaded, uint64_t total);
    void ErrorOnLoading(const std::string& why);
    void refFun();
    void loadComple();

    // The hosted game's module root, or null.
    framework::ModuleRoot* hostedGame() const;
    ModuleLoader* loader() const { return loader_.get(); }
    // Network wait for a remote load in progress (tests).
    void waitForNetwork(int ms);
    // Module addresses.
    std::string moduleAddress(int n) const;
    const std::string& moduleDir() const { return moduleDir_; }
    const std::string& lastLoadError() const { return lastError_; }
    // Ends hosting and empties the launcher; run before the runtime goes.
    void shutdown();

    // Fields of the root.
    int Fframe = 1;
    std::vector<std::string> walk_url_Array;
    bool ycon = true;
    std::string _appId;
    std::string _urlStr;
    framework::Settings obj;
    bool objHasYcon = false;
    std::optional<platform::Store> sharedobj;
    std::string str, urlstr, strUrl;
    std::string PUSH_APP_ID, PUSH_SENDER_NUMBER;

protected:
    void frameScript(int frame) override;

private:
    void defineSymbols();
    void startUp();
    void catalogueEntry();
    void loadingEntry();
    void pageSetup(platform::Clip& page);
    void showPage(int page);
    void loadRegion();
    void retireLoader();
    void releaseRetired();
    void openLink(const std::string& url);
    std::unique_ptr<ModuleLoader> newLoader();
    platform::Clip* part(const std::string& name) const { return child(name); }

    platform::Runtime& rt_;
    platform::Settings settings_;
    Options opts_;
    std::unique_ptr<platform::SymbolLibrary> lib_;
    platform::RatingService* rating_ = nullptr;
    LoaderConfig loaderConfig_;
    std::string moduleDir_;
    std::string lastError_;
    int picked_ = 0;
    std::unique_ptr<platform::ModuleFile> regionFile_;
    // Members below are released before the libraries above.
    std::unique_ptr<ModuleLoader> loader_;
    std::vector<std::unique_ptr<ModuleLoader>> retired_;
    bool releaseScheduled_ = false;
};

// Owns the launcher root on a runtime: makes it, puts it on stage and runs its first frame;
// the destructor takes it down again (before the runtime goes).
class Launcher {
public:
    Launcher(platform::Runtime& rt, const platform::Settings& settings, Options opts = {});
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;
    LauncherMc& root() { return *mc_; }

private:
    platform::Runtime& rt_;
    std::shared_ptr<LauncherMc> mc_;
};

}  // namespace launcher
