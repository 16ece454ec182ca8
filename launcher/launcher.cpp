/*
 * Runs the launcher as one root clip whose timeline goes from the intro to the catalogue and then
 * to a loading frame that also hosts the game. A click on an icon stores the game's number and
 * module address, and the loading frame makes a loader from them; local games start loading when
 * an animation ends, the others at once. The loaded game's root is put in the "MC" container and
 * is given the launcher and a settings record. Going back to the menu removes the game and returns
 * to the catalogue. Clips made by a module run code from its library, so they have to be gone
 * before that library is closed.
 */
#include "launcher/launcher.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/sound.hpp"

namespace launcher {

namespace fs = std::filesystem;
using platform::Clip;
using platform::Event;
using platform::EventType;
using platform::Rect;
using platform::Role;
using platform::Symbol;

namespace {

constexpr int kIntroFrames = 113;
constexpr int kLoadAnimFrames = 200;
constexpr int kProgressFrames = 100;
// Names the store that keeps the completed games. catalogueEntry and shared_object open it with
// the same owner, so marks written by a game are the ones the catalogue reads.
constexpr char kCompletionStore[] = "Tarvoquill";
constexpr char kStoreOwner[] = "launcher";
constexpr char kRemotePath[] = "android/Vandrel/";

// The key of a game in the completion store, for example "Game7".
std::string gameKey(int n) { return "Game" + std::to_string(n); }

// Tries XDG_CACHE_HOME, then HOME, then the system's temporary directory. A relative
// XDG_CACHE_HOME is passed over, as the XDG rules ask, since it would depend on the working
// directory.
std::string defaultCacheDir() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/')
        return std::string(x) + "/vandrel/modules";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/vandrel/modules";
    return (fs::temp_directory_path() / "vandrel-modules").string();
}

// Icon rectangle inside the pages clip: two rows, four icons a row (five on page 4).
Rect iconRect(int indexOnPage, int iconsOnPage) {
    // Both layouts are centred in 800 units. With eight icons the row is 4 * 160 + 3 * 32 = 736
    // wide and starts at 32, so index 5 is row 1, column 1, at x = 224 and y = 220. With more than
    // eight, five narrower icons make 746 and start at 27.
    const int perRow = iconsOnPage > 8 ? 5 : 4;
    const double w = perRow == 5 ? 130 : 160, gap = perRow == 5 ? 24 : 32;
    const double left = (800 - (perRow * w + (perRow - 1) * gap)) / 2;
    const int row = indexOnPage / perRow, col = indexOnPage % perRow;
    return {left + col * (w + gap), 50.0 + row * 170, w, 150};
}

}  // namespace

// Gives the first and last game on a page, after forcing the page into range. Page 2 gives 9 to
// 16. The last page starts at a fixed 25, which is 8 * 3 + 1 and so assumes three full pages
// before it.
std::pair<int, int> pageIcons(int page) {
    page = std::clamp(page, 1, kPages);
    if (page < kPages) return {8 * (page - 1) + 1, 8 * page};
    return {25, kGames};
}

// Turns an icon's instance name back into its game number; 0 means the name is not a game's. "L12"
// gives 12, while "L", "L07", "L123" and "prevBtn" give 0. The length limit leaves at most two
// digits, so the sum cannot overflow.
int pickNumber(const std::string& name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'L' || name[1] == '0') return 0;
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n >= 1 && n <= kGames ? n : 0;
}

// Maps bytes to a frame of the progress bar, from 1 to 100, since frames start at 1. 50 of 200
// bytes gives 25, and 0 bytes gives 1. An unknown total of 0 counts as 1, which avoids dividing by
// zero and shows a full bar as soon as one byte has arrived.
int progressFrame(uint64_t loaded, uint64_t total) {
    if (total == 0) total = 1;
    const long double f = static_cast<long double>(loaded) / static_cast<long double>(total) * 100.0L;
    // Tested before the cast, so a loaded count far above the total cannot overflow the int.
    if (f >= kProgressFrames) return kProgressFrames;
    return std::max(1, static_cast<int>(f));
}

// ---------------------------------------------------------------- construction

LauncherMc::LauncherMc(platform::Runtime& rt, const platform::Settings& settings, Options opts)
    : rt_(rt),
      settings_(settings),
      opts_(std::move(opts)),
      lib_(std::make_unique<platform::SymbolLibrary>(rt)) {
    // Must come before bind, which looks up the "LauncherMc" symbol that this call defines.
    defineSymbols();
    bind(lib_.get(), lib_->find("LauncherMc"), &rt);
    setName("launcher");

    moduleDir_ = settings_.get("module_dir");
    if (moduleDir_.empty()) {
        // Without a module_dir setting the modules are sought beside the program's own directory,
        // or under the working directory when the program's place is not known.
        std::string exe = platform::programDir();
        moduleDir_ =
            exe.empty() ? fs::absolute("modules").string() : (fs::path(exe) / ".." / "modules").string();
    }
    // Folds ".." by text alone, so "/opt/app/bin/../modules/" becomes "/opt/app/modules/". The
    // slash at the end is then dropped because moduleAddress adds its own.
    moduleDir_ = fs::path(moduleDir_).lexically_normal().string();
    if (!moduleDir_.empty() && moduleDir_.back() == '/') moduleDir_.pop_back();

    loaderConfig_.cacheDir =
        settings_.get("cache_dir").empty() ? defaultCacheDir() : settings_.get("cache_dir");
    loaderConfig_.fetch.caBundle = settings_.get("ca_bundle");
    // An empty or non-numeric setting is read as 0.
    loaderConfig_.fetch.maxBytes = std::strtoull(settings_.get("module_size_limit").c_str(), nullptr, 10);
    const std::string file = opts_.settingsFile.empty()
                                 ? std::string()
                                 : "the settings file " + platform::printable(opts_.settingsFile);
    // A missing or malformed key does not stop the launcher: trustedKey stays empty and
    // noKeyReason records which setting to correct and in which file. Only the malformed key is
    // also traced.
    if (const std::string& k = settings_.get("module_public_key"); !k.empty()) {
        std::string err;
        loaderConfig_.trustedKey = platform::signature::parsePublicKey(k, err);
        if (!loaderConfig_.trustedKey) {
            platform::trace("module_public_key: " + err);
            loaderConfig_.noKeyReason = "no trusted module key: the setting module_public_key" +
                                        (file.empty() ? "" : " in " + file) + " is not a valid key (" + err +
                                        ")";
        }
    } else {
        loaderConfig_.noKeyReason =
            "no trusted module key: module_public_key is not set; add the publisher's key line as "
            "module_public_key = ... to " +
            (file.empty() ? "a settings file (none was read)" : file);
    }
}

// When Launcher owns the clip, shutdown has already run by now; the second run finds no children
// and nothing left to release.
LauncherMc::~LauncherMc() { shutdown(); }

// Defines every symbol the root clip is built from. Scripts that capture this run when a clip
// reaches the frame, not here, so they see the launcher's state at that moment.
void LauncherMc::defineSymbols() {
    platform::SymbolLibrary& L = *lib_;
    // A button gives the hand cursor; a button with a frame-1 script of its own sets it there.
    auto button = [&](const std::string& name, const std::string& text) {
        Symbol& s = L.define(name);
        s.role = Role::Button;
        s.text = text;
        s.script(1, [](Clip& c) { c.buttonMode = true; });
        return &s;
    };
    auto textField = [&](const std::string& name, const std::string& text) {
        Symbol& s = L.define(name);
        s.role = Role::Text;
        s.isText = true;
        s.text = text;
    };

    // Intro: plays by itself; its frame 113 sends the root to the catalogue.
    Symbol& intro = L.define("IntroMc", kIntroFrames);
    intro.stopAtStart = false;
    intro.role = Role::Panel;
    intro.look = {platform::Kind::Panel, ""};
    textField("IntroName", "Vandrel");
    L.define("IntroName").look = {platform::Kind::Text, ""};
    intro.place("name", "IntroName", {200, 190, 400, 100}, 1, kIntroFrames);
    intro.script(kIntroFrames, [](Clip& c) {
        c.stop();
        if (Clip* root = c.parent()) root->gotoAndStop("gameselection");
    });

    // Idle popup.
    button("PopupQuit", "Quit");
    button("PopupContinue", "Continue");
    textField("PopupText", "Paused");
    Symbol& popup = L.define("PopupMc");
    popup.role = Role::Panel;
    popup.place("title", "PopupText", {300, 170, 200, 40});
    popup.place("continu", "PopupContinue", {230, 260, 160, 60});
    popup.place("quit", "PopupQuit", {410, 260, 160, 60});

    // Catalogue.
    Symbol& mark = L.define("CompletedMc", 2);
    mark.role = Role::Text;  // a label on the icon: the click goes to the icon
    // One frame per game: pageSetup sends the icon to frame n. The completion mark is therefore
    // placed across all the frames.
    Symbol& icon = L.define("CatalogueIconMc", kGames);
    icon.role = Role::Button;
    icon.script(1, [](Clip& c) { c.buttonMode = true; });
    icon.place("Mc", "CompletedMc", {4, 108, 90, 36}, 1, kGames);
    Symbol& pages = L.define("CatalogueMc", kPages);
    pages.role = Role::Panel;
    for (int p = 1; p <= kPages; ++p) {
        // Each icon exists only on its own page's frame. Its name, "L" and the game number, is
        // what pickNumber reads after a click.
        auto [first, last] = pageIcons(p);
        for (int n = first; n <= last; ++n)
            pages.place("L" + std::to_string(n), "CatalogueIconMc", iconRect(n - first, last - first + 1), p,
                        p);
        // Runs on each arrival at the page, because the icons placed there are set up per page.
        // The first run can come before catalogueEntry has opened the store, which pageSetup
        // allows for.
        pages.script(p, [this, p](Clip& c) {
            if (p == 1) c.stop();
            pageSetup(c);
        });
    }
    button("PrevBtn", "<");
    button("NextBtn", ">");
    L.define("RegionHolderMc");
    button("FeedbackBtn", "Feedback")->script(1, [this](Clip& c) {
        // Read when the button appears. The region module loads after the catalogue is built, so a
        // change it makes to ycon counts from the next visit.
        c.visible = !ycon;
        c.buttonMode = true;
        c.on(EventType::Click, "faceFun", [this](Event&) { openLink(settings_.get("feedback_url")); });
    });
    button("StoreBtn", "Store")->script(1, [this](Clip& c) {
        c.buttonMode = true;
        c.on(EventType::Click, "faceFun", [this](Event&) { openLink(_urlStr); });
    });
    button("SocialBtn", "Social")->script(1, [this](Clip& c) {
        c.buttonMode = true;
        c.on(EventType::Click, "linkClick", [this](Event&) { openLink(settings_.get("social_url")); });
    });

    // Loading screen.
    Symbol& screen = L.define("LoadingScreenMc");
    screen.role = Role::Panel;
    Symbol& anim = L.define("LoadAnimMc", kLoadAnimFrames);
    anim.role = Role::Scene;
    anim.script(1, [](Clip& c) { c.stop(); });
    // Only local games play this animation, and its last frame is what starts their load through
    // lod().
    anim.script(kLoadAnimFrames, [this](Clip& c) {
        c.stop();
        c.visible = false;
        lod();
    });
    // One frame per percent, driven by progressListener. The last frame hides the bar, and refFun
    // checks for that frame so that a finished bar stays hidden.
    Symbol& bar = L.define("ProgressBarMc", kProgressFrames);
    bar.role = Role::Scene;
    bar.look = {platform::Kind::Progress, "Loading"};
    anim.look = {platform::Kind::Progress, "Loading"};
    bar.script(1, [](Clip& c) { c.stop(); });
    bar.script(kProgressFrames, [](Clip& c) {
        c.stop();
        c.visible = false;
    });
    textField("LoadText", "Loading...");
    textField("ErrorText", "The game could not be loaded.");
    button("RetryBtn", "Retry");
    L.define("ContainerMc");

    // The root: start, catalogue "gameselection", loading and game. Later placements lie in front.
    Symbol& root = L.define("LauncherMc", 3);
    // The intro's last frame jumps to this label by its text, so the two strings have to match.
    root.label(kCatalogueFrame, "gameselection");
    root.place("intro", "IntroMc", {0, 0, 800, 480}, 1, 1);
    root.place("TotalLevel", "CatalogueMc", {0, 0, 800, 400}, 2, 2);
    root.place("prevBtn", "PrevBtn", {20, 410, 110, 60}, 2, 2);
    root.place("nextBtn", "NextBtn", {670, 410, 110, 60}, 2, 2);
    root.place("feedbackBtn", "FeedbackBtn", {190, 415, 130, 50}, 2, 2);
    root.place("storeBtn", "StoreBtn", {335, 415, 130, 50}, 2, 2);
    root.place("socialBtn", "SocialBtn", {480, 415, 130, 50}, 2, 2);
    root.place("adfMc", "RegionHolderMc", {0, 0, 0, 0}, 2, 2);
    root.place("mmc", "LoadingScreenMc", {0, 0, 800, 480}, 3, 3);
    root.place("LoaderBar1", "LoadAnimMc", {250, 300, 300, 30}, 3, 3);
    root.place("LoaderBar", "ProgressBarMc", {250, 300, 300, 30}, 3, 3);
    root.place("loadTxt", "LoadText", {300, 200, 200, 40}, 3, 3);
    root.place("txtInfo1", "ErrorText", {120, 104, 560, 136}, 3, 3);  // room for the reason
    root.place("refresBtn", "RetryBtn", {340, 248, 120, 44}, 3, 3);   // between the reason and the bar
    root.place("MC", "ContainerMc", {0, 0, 0, 0}, 3, 3);
    // Placed last and on all three frames, so it lies in front of whichever screen is up, a hosted
    // game included. startUp attaches its handlers on frame 1 only, so the clip has to last
    // through the later frames.
    root.place("popupMc", "PopupMc", {0, 0, 800, 480}, 1, 3);
}

void LauncherMc::frameScript(int frame) {
    if (frame == 1)
        startUp();
    else if (frame == kCatalogueFrame)
        catalogueEntry();
    else if (frame == kLoadingFrame)
        loadingEntry();
}

// ---------------------------------------------------------------- start-up

void LauncherMc::startUp() {
    platform::Services& sv = rt_.services();
    // Idle threshold and handler.
    if (sv.app) {
        sv.app->setIdleThreshold(kIdleSeconds);
        // This callback and the background one capture this; shutdown clears both before the
        // launcher goes away.
        sv.app->onIdle([this] { userIdele(); });
    }
    // (The backend always stretches the drawing area to the window in both directions.)
    // Background handler.
    if (sv.app) sv.app->onBackground([this] { deActivate(); });
    // Popup hidden; its buttons act on the press.
    if (Clip* popup = part("popupMc")) {
        popup->visible = false;
        if (Clip* q = popup->child("quit")) q->on(EventType::Press, "quitFun", [this](Event&) { quitFun(); });
        if (Clip* c = popup->child("continu"))
            c->on(EventType::Press, "continueFun", [this](Event&) { continueFun(); });
    }
    // Root fields, outward addresses and the settings record handed to games.
    Fframe = 1;
    // Entry 0 stays empty so that a game's number is its index, hence one more entry than there
    // are games.
    walk_url_Array.assign(kGames + 1, std::string());
    for (int n = 1; n <= kGames; ++n) walk_url_Array[n] = settings_.get("walkthrough." + std::to_string(n));
    // While this is true, rFun opens the store page in the browser and checkRFun does not prompt.
    // fun_com clears it when the region module asks for that.
    ycon = true;
    // Holds the root on the first frame until the intro sends it to the catalogue.
    stop();
    _appId = settings_.get("app_id");
    _urlStr = settings_.get("store_details_url") + "?id=" + settings_.get("store_package_prefix") + _appId;
    obj = framework::Settings{};
    // The games' link buttons read their addresses from the settings record.
    obj.addresses["social_url"] = settings_.get("social_url");
    for (int n = 1; n <= 12; ++n) {
        const std::string key = "more_games." + std::to_string(n);
        obj.addresses[key] = settings_.get(key);
    }
    // Makes the first game loaded after this set obj.ycon; see loadComple.
    objHasYcon = false;
    PUSH_APP_ID = settings_.get("push_app_id");
    PUSH_SENDER_NUMBER = settings_.get("push_sender_number");
    // Without the native share service: no rating service and no push registration.
    if (!sv.share || !sv.share->available()) return;
    // The rating service, its automatic prompt off: it prompts only from checkRFun.
    if (sv.rating && sv.rating->supported()) {
        // Stays null when sharing or rating is not available, and every use of it tests for that.
        rating_ = sv.rating;
        rating_->configure("Rate This App", "If you like this app, Please rate it 5 stars!", false);
    }
    initPush();
}

// Registers for push messages only when the service exists, is supported and has notifications
// available. startUp gets here only with a working share service.
void LauncherMc::initPush() {
    platform::PushService* push = rt_.services().push;
    if (!push || !push->supported()) return;
    if (!push->notificationsAvailable()) return;
    registerPush();
}

// Uses the push service without a null test, so it may be called only after the checks in
// initPush.
void LauncherMc::registerPush() {
    // The client's events (token registered or failed, alerts, notifications) need no handling.
    rt_.services().push->registerApp(PUSH_APP_ID, PUSH_SENDER_NUMBER);
}

// ---------------------------------------------------------------- catalogue

void LauncherMc::catalogueEntry() {
    urlstr.clear();
    // Opened before showPage, because pageSetup reads the completion marks from it.
    sharedobj = rt_.stores().open(kStoreOwner, kCompletionStore);
    for (int n = 1; n <= kGames; ++n) {
        // A game without an entry gets false; an existing value is left alone, so completed games
        // stay completed.
        auto v = sharedobj->getBool(gameKey(n));
        if (!v) sharedobj->set(gameKey(n), false);
    }
    if (Clip* b = part("prevBtn")) b->on(EventType::Click, "prevFun", [this](Event&) { prevFun(); });
    if (Clip* b = part("nextBtn")) b->on(EventType::Click, "nextFun", [this](Event&) { nextFun(); });
    // The pages clip starts afresh on each visit, so this brings back the page the player left.
    // For a game picked on page 3, Fframe is still 3.
    showPage(Fframe);
    checkfun();
    if (Clip* t = part("TotalLevel")) t->on(EventType::Click, "fun", [this](Event& e) { fun(e); });
    loadRegion();
}

// Both branches end in pageSetup: directly when the page is already showing, otherwise through the
// page's own frame script.
void LauncherMc::showPage(int page) {
    Clip* t = part("TotalLevel");
    if (!t) return;
    if (t->currentFrame() == page)
        pageSetup(*t);  // already there: set up afresh, now that the store is open
    else
        t->gotoAndStop(page);
}

void LauncherMc::pageSetup(Clip& page) {
    auto [first, last] = pageIcons(page.currentFrame());
    for (int n = first; n <= last; ++n) {
        Clip* icon = page.child("L" + std::to_string(n));
        if (!icon) continue;
        // Makes a click on the completion mark report the icon as its target; fun() accepts only
        // direct children of the pages clip.
        icon->mouseChildren = false;
        icon->gotoAndStop(n);
        icon->text = "Game " + std::to_string(n) + (n > kLocalGames ? " (download)" : "");
        Clip* m = icon->child("Mc");
        if (!m) continue;
        // Without an open store, or without an entry for the game, the icon counts as not
        // completed.
        const bool done = sharedobj && sharedobj->getBool(gameKey(n)).value_or(false);
        // The mark's first frame is empty: only a completed game shows it.
        m->visible = done;
        if (done) {
            m->gotoAndStop(2);
            m->text = "Completed";
        }
    }
}

void LauncherMc::nextFun() {
    Clip* t = part("TotalLevel");
    if (!t) return;
    t->nextFrame();
    // Read back from the clip instead of being counted, so a press on the last page cannot push
    // Fframe past the pages that exist.
    Fframe = t->currentFrame();
    checkfun();
}

void LauncherMc::prevFun() {
    Clip* t = part("TotalLevel");
    if (!t) return;
    t->prevFrame();
    Fframe = t->currentFrame();
    checkfun();
}

// Shows each arrow only where there is a page to go to: no "prev" on page 1 and no "next" on page
// kPages. Called after each page change.
void LauncherMc::checkfun() {
    Clip* t = part("TotalLevel");
    if (!t) return;
    if (Clip* p = part("prevBtn")) p->visible = t->currentFrame() > 1;
    if (Clip* n = part("nextBtn")) n->visible = t->currentFrame() < kPages;
}

// One listener on the pages clip serves all the icons. Clicks on the clip itself, on deeper
// children or on names pickNumber rejects are ignored.
void LauncherMc::fun(Event& e) {
    Clip* t = part("TotalLevel");
    if (!e.target || !t || e.target->parent() != t) return;
    const int n = pickNumber(e.target->name());
    if (n == 0) return;
    // The number and the address must be set before nextFrame, since entering the loading frame
    // reads them at once.
    picked_ = n;
    str = std::to_string(n);
    urlstr = moduleAddress(n);
    nextFrame();
}

// Games up to kLocalGames come from the module directory, for example moduleDir_ + "/3.so" for a
// local game 3. The others come from the server address, with a slash added only if it lacks one;
// an empty server setting leaves a relative path.
std::string LauncherMc::moduleAddress(int n) const {
    const std::string file = std::to_string(n) + ".so";
    if (n <= kLocalGames) return moduleDir_ + "/" + file;
    std::string base = settings_.get("module_server");
    if (!base.empty() && base.back() != '/') base += '/';
    return base + kRemotePath + file;
}

// ---------------------------------------------------------------- region mode

void LauncherMc::loadRegion() {
    Clip* holder = part("adfMc");
    if (!holder) return;
    // Leaving the catalogue removes the holder, and died then takes the region's clips out of it.
    holder->on(EventType::Removed, "died", [this](Event& e) { died(e); });
    // The module loads after the catalogue has built its screen; a holder gone first cancels it.
    holder->delay(0, [this, holder] {
        // The library is opened once and kept for later visits, while a new region root is created
        // each time. After a failed open the file is still empty, so the next visit tries again.
        if (!regionFile_) {
            static const platform::ModuleEntry entry{VANDREL_REGION_ABI_SYMBOL, VANDREL_REGION_CREATE_SYMBOL,
                                                     kRegionAbi};
            std::string path = opts_.regionModule.empty() ? moduleDir_ + "/region.so" : opts_.regionModule;
            std::string err;
            regionFile_ = platform::ModuleFile::open(path, entry, err);
            if (!regionFile_) {
                platform::trace("region module: " + err);
                return;
            }
        }
        auto create = reinterpret_cast<VandrelRegionCreateFn>(regionFile_->create());
        std::string date = opts_.regionDate ? opts_.regionDate() : std::string();
        // The date is kept in a local string so that its text outlives the call. Null is passed
        // when no date function was given, which differs from an empty date.
        RegionRoot* raw = create(&rt_, opts_.regionDate ? date.c_str() : nullptr);
        if (!raw) return;
        // From here the shared pointer owns the root the module created. Its code lives in
        // regionFile_, so that library must outlast it.
        std::shared_ptr<RegionRoot> region(raw);
        region->setName("region");
        holder->addChild(region);
        fun_com(*region);
    });
}

void LauncherMc::fun_com(RegionRoot& region) {
    if (region.calls()) ycon = false;
}

void LauncherMc::died(Event& e) {
    // The holder, since the listener was put on it. The loop takes the first child until none is
    // left, so it never walks a list that is changing.
    Clip* holder = e.currentTarget;
    while (holder && !holder->children().empty()) holder->removeChild(holder->children().front().get());
}

void LauncherMc::openLink(const std::string& url) {
    platform::Browser* b = rt_.services().browser;
    if (!b) {
        platform::trace("no browser to open " + url);
        return;
    }
    b->open(url);
}

// ---------------------------------------------------------------- loading and hosting

std::unique_ptr<ModuleLoader> LauncherMc::newLoader() {
    ModuleLoader::Handlers h;
    h.complete = [this] { loadComple(); };
    h.progress = [this](uint64_t l, uint64_t t) { progressListener(l, t); };
    h.error = [this](const std::string& why) { ErrorOnLoading(why); };
    return std::make_unique<ModuleLoader>(rt_, loaderConfig_, std::move(h));
}

// Sets up the loading screen for the picked game. Any earlier loader is retired before a new one
// is made, and the retry button and error text are hidden from the start.
void LauncherMc::loadingEntry() {
    lastError_.clear();
    if (Clip* m = part("mmc")) m->visible = true;
    retireLoader();
    // The loader is moved on by the frame tick.
    on(EventType::EnterFrame, "loader", [this](Event&) {
        if (loader_) loader_->poll();
    });
    Clip* anim = part("LoaderBar1");
    Clip* bar = part("LoaderBar");
    // A local game's loader is made here but not started: the animation plays from frame 2, as
    // frame 1 would stop it, and its end calls lod(). A game from the server skips the animation
    // and starts loading in fuv.
    if (picked_ <= kLocalGames) {
        if (anim) {
            anim->visible = true;
            anim->gotoAndPlay(2);
        }
        if (bar) bar->visible = false;
        strUrl = urlstr;
        loader_ = newLoader();
    } else {
        if (anim) anim->visible = false;
        fuv();
    }
    if (Clip* r = part("refresBtn")) r->visible = false;
    if (Clip* l = part("loadTxt")) l->visible = true;
    if (Clip* i = part("txtInfo1")) i->visible = false;
}

void LauncherMc::fuv() {
    if (Clip* bar = part("LoaderBar")) bar->visible = true;
    strUrl = urlstr;
    loader_ = newLoader();
    // The last argument is true for games from the server; lod and refFun work it out from the
    // game number.
    loader_->load(picked_, strUrl, true);
}

void LauncherMc::lod() {
    if (loader_) loader_->load(picked_, strUrl, picked_ > kLocalGames);
}

void LauncherMc::progressListener(uint64_t loaded, uint64_t total) {
    if (Clip* bar = part("LoaderBar")) bar->gotoAndStop(progressFrame(loaded, total));
}

// Swaps the loading text for the reason and offers a retry. The loader is kept, because refFun
// uses it again with the same address.
void LauncherMc::ErrorOnLoading(const std::string& why) {
    lastError_ = why;
    if (Clip* i = part("txtInfo1")) {
        i->visible = true;
        i->text = why.empty() ? "The game could not be loaded." : "The game could not be loaded: " + why;
    }
    if (Clip* l = part("loadTxt")) l->visible = false;
    // No progress shows under the retry; a retry shows the bar again where it stood.
    if (Clip* bar = part("LoaderBar")) bar->visible = false;
    if (Clip* r = part("refresBtn")) {
        r->visible = true;
        // Attached at each failure under a fixed name, which lets refFun take it off again so that
        // handlers do not pile up over several retries.
        r->on(EventType::Click, "refFun", [this](Event&) { refFun(); });
    }
}

void LauncherMc::refFun() {
    lastError_.clear();
    if (loader_) loader_->load(picked_, strUrl, picked_ > kLocalGames);
    // A bar that reached its last frame stays hidden for the rest of this visit.
    if (Clip* bar = part("LoaderBar"); bar && picked_ > kLocalGames && bar->currentFrame() < kProgressFrames)
        bar->visible = true;
    if (Clip* i = part("txtInfo1")) i->visible = false;
    if (Clip* l = part("loadTxt")) l->visible = true;
    if (Clip* r = part("refresBtn")) {
        r->visible = false;
        r->off(EventType::Click, "refFun");
    }
}

void LauncherMc::loadComple() {
    if (Clip* m = part("mmc")) m->visible = false;
    Clip* container = part("MC");
    // Nothing is shown unless the loader really holds a game root and the container is there.
    if (!loader_ || !loader_->content() || !container) return;
    std::shared_ptr<framework::ModuleRoot> root = loader_->content();
    root->setName("module");
    container->addChild(root);
    // Done only for the first game after start-up; later games receive the record as it then
    // stands.
    if (!objHasYcon) {
        obj.ycon = true;
        objHasYcon = true;
    }
    root->getAccess(this, obj);
}

// Returns the game in the container, or null when it is empty or its first child is not a module
// root. The pause code uses this to tell whether a game is running.
framework::ModuleRoot* LauncherMc::hostedGame() const {
    Clip* container = part("MC");
    if (!container || container->children().empty()) return nullptr;
    return dynamic_cast<framework::ModuleRoot*>(container->children().front().get());
}

void LauncherMc::waitForNetwork(int ms) {
    if (loader_) loader_->wait(ms);
}

// ---------------------------------------------------------------- services to games

void LauncherMc::responseFun() {}

void LauncherMc::Ratingfun1() {
    if (rating_) rating_->openRatingPage();
}

void LauncherMc::rFun() {
    if (ycon)
        openLink(_urlStr);
    else
        Ratingfun1();
}

// Prompts only when ycon is off, a rating service exists and this version has not been rated yet.
// The text is configured again first, since startUp set a different one.
void LauncherMc::checkRFun() {
    if (ycon || !rating_ || rating_->ratedThisVersion()) return;
    rating_->configure("Rate This App", "Please rate this if you like it!", false);
    rating_->prompt();
}

// Marks a game as completed. Numbers outside the catalogue are traced and dropped, as they would
// write keys no icon reads. The mark shows when pageSetup next runs.
void LauncherMc::shared_object(int n) {
    if (n < 1 || n > kGames) {
        platform::trace("shared_object: no catalogue game " + std::to_string(n));
        return;
    }
    // Opens the store here if the catalogue has not done so yet.
    if (!sharedobj) sharedobj = rt_.stores().open(kStoreOwner, kCompletionStore);
    sharedobj->set(gameKey(n), true);
}

void LauncherMc::walkthroughFun(int n) {
    // The size test also covers a call before startUp, when the address list has not been filled.
    if (n < 1 || n > kGames || static_cast<size_t>(n) >= walk_url_Array.size()) {
        platform::trace("walkthroughFun: no catalogue game " + std::to_string(n));
        return;
    }
    openLink(walk_url_Array[n]);
}

// Takes the game off the stage before its loader is retired, and only then returns to the
// catalogue. The call may come from the game's own code, so its library must not be closed here.
void LauncherMc::MainMenu() {
    rt_.sound().stopAll();
    if (Clip* container = part("MC"); container && !container->children().empty())
        container->removeChild(container->children().front().get());
    retireLoader();
    gotoAndStop(kCatalogueFrame);
}

void LauncherMc::retireLoader() {
    // The module's code may be running below this call: its library is closed on a later turn,
    // after every callback, tween and listener of its clips has been dropped.
    if (loader_) retired_.push_back(std::move(loader_));
    // One release is scheduled however many loaders are waiting; the flag is cleared when that
    // release runs.
    if (!retired_.empty() && !releaseScheduled_) {
        releaseScheduled_ = true;
        delay(0, [this] { releaseRetired(); });
    }
}

void LauncherMc::releaseRetired() {
    releaseScheduled_ = false;
    // Must come before the clear: what is left of the removed clips still needs the library's code
    // when it is destroyed.
    rt_.purgeDead();
    retired_.clear();
}

// ---------------------------------------------------------------- idle popup

void LauncherMc::userIdele() {
    rt_.sound().stopAll();
    if (Clip* p = part("popupMc")) p->visible = true;
    if (framework::ModuleRoot* g = hostedGame()) g->setPausevar(true);
}

void LauncherMc::deActivate() { userIdele(); }

// Undoes userIdele: hides the popup and has the game restore its sound, which stopAll had cut off.
void LauncherMc::continueFun() {
    if (Clip* p = part("popupMc")) p->visible = false;
    if (framework::ModuleRoot* g = hostedGame()) g->soundreset();
}

void LauncherMc::quitFun() {
    rt_.endTurn();
    if (platform::Application* app = rt_.services().app) app->exit();
}

// ---------------------------------------------------------------- teardown

void LauncherMc::shutdown() {
    // The callbacks go first, so that no idle or background event reaches a launcher that is being
    // taken apart.
    if (platform::Application* app = rt_.services().app) {
        app->onIdle(nullptr);
        app->onBackground(nullptr);
    }
    // The hosted game is taken off first, so an end under way completes and is recorded.
    if (Clip* container = part("MC"); container && !container->children().empty())
        container->removeChild(container->children().front().get());
    // Every clip made by module code goes before its library.
    while (!children().empty()) removeChild(children().front().get());
    // Destroys the removed clips while the game and region libraries are still open. The loaders
    // and the region file follow, as closing them earlier would leave clips without their code.
    rt_.purgeDead();
    loader_.reset();
    retired_.clear();
    regionFile_.reset();
}

Launcher::Launcher(platform::Runtime& rt, const platform::Settings& settings, Options opts) : rt_(rt) {
    mc_ = std::make_shared<LauncherMc>(rt, settings, std::move(opts));
    // The clip joins the stage before arriveAtStart runs its first frame, and the turn is ended so
    // that start-up is complete when the constructor returns.
    rt.root().addChild(mc_);
    mc_->arriveAtStart();
    rt.endTurn();
}

Launcher::~Launcher() {
    // Called while the runtime and the clip tree still exist. The clip is then detached and purged
    // before the last reference held here is dropped.
    mc_->shutdown();
    rt_.root().removeChild(mc_.get());
    rt_.purgeDead();
    mc_.reset();
}

}  // namespace launcher
