#include "app/player.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "platform/modules.hpp"

#ifdef VANDREL_HAVE_LAUNCHER
#include "launcher/launcher.hpp"
#include "platform/settings.hpp"
#endif

namespace app {

namespace fs = std::filesystem;
using platform::Clip;
using platform::Point;

// ---------------------------------------------------------------- module file

std::unique_ptr<LoadedModule> LoadedModule::open(const std::string& path, std::string& error) {
    static const platform::ModuleEntry entry{VANDREL_MODULE_ABI_SYMBOL, VANDREL_MODULE_CREATE_SYMBOL,
                                             framework::kModuleAbi};
    std::error_code ec;
    auto file = platform::ModuleFile::open(fs::absolute(path, ec).string(), entry, error);
    if (!file) return nullptr;
    auto m = std::unique_ptr<LoadedModule>(new LoadedModule());
    m->file_ = std::move(file);
    return m;
}

LoadedModule::~LoadedModule() = default;

std::shared_ptr<framework::ModuleRoot> LoadedModule::create(platform::Runtime& rt) {
    auto fn = reinterpret_cast<VandrelModuleCreateFn>(file_->create());
    return std::shared_ptr<framework::ModuleRoot>(fn ? fn(&rt) : nullptr);
}

// ---------------------------------------------------------------- words

bool splitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        if (line[i] == '#') break;
        if (line[i] == '"') {
            std::string w;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    w += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                w += line[i++];
            }
            if (!closed) return false;
            words.push_back(w);
        } else {
            size_t s = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            words.push_back(line.substr(s, i - s));
        }
    }
    return true;
}

namespace {
std::string jsonEscape(const std::string& s) {
    std::string o;
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                o += "\\\"";
                break;
            case '\\':
                o += "\\\\";
                break;
            case '\n':
                o += "\\n";
                break;
            default:
                if (c < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", c);
                    o += b;
                } else {
                    o += static_cast<char>(c);
                }
        }
    }
    return o;
}

bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

// Script amounts: finite, and no more than a day of game time or a million frames.
constexpr double kMaxWaitMs = 24.0 * 3600 * 1000;
constexpr long kMaxFrames = 1000000;

bool parseInt(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}

bool within(const Clip* t, const Clip* c) {
    for (const Clip* a = t; a; a = a->parent())
        if (a == c) return true;
    return false;
}
}  // namespace

// ---------------------------------------------------------------- player

Player::Player(PlayerOptions opts) : opts_(std::move(opts)) {
    dataDir_ = opts_.dataDir;
    if (dataDir_.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "vandrel-play-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) {
            dataDir_ = buf.data();
            ownDataDir_ = true;
        }
    }
    std::error_code ec;
    if (!dataDir_.empty()) fs::create_directories(dataDir_, ec);
    // Without a directory to write to the stores live in memory for this run.
    if (dataDir_.empty())
        platform::trace("no temporary directory: the stores of this run are kept in memory");
    stores_ = std::make_unique<platform::StoreManager>(
        dataDir_.empty() ? std::string() : (fs::path(dataDir_) / "vandrel.db").string());
    services_.browser = &browser_;
    services_.share = &share_;
    services_.rating = &rating_;
    services_.push = &push_;
    services_.app = &app_;
    rt_ = std::make_unique<platform::Runtime>(clock_, sound_, *stores_, services_);
}

Player::~Player() {
    if (!opts_.launcher) leave();
#ifdef VANDREL_HAVE_LAUNCHER
    if (auto* l = dynamic_cast<launcher::LauncherMc*>(launcherRoot_.get())) {
        root_.reset();
        l->shutdown();
        rt_->root().removeChild(l);
        rt_->purgeDead();
    }
#endif
    launcherRoot_.reset();
    rt_.reset();
    lib_.reset();
    stores_.reset();
    if (ownDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

framework::ModuleRoot* Player::module() const {
#ifdef VANDREL_HAVE_LAUNCHER
    // In launcher mode the module is whatever the launcher hosts now.
    if (auto* l = dynamic_cast<launcher::LauncherMc*>(launcherRoot_.get())) return l->hostedGame();
#endif
    return root_.get();
}

Clip* Player::base() {
    if (opts_.launcher) return launcherRoot_.get();
    if (root_) return root_.get();
    return launcherRoot_.get();
}

bool Player::networkBusy() {
#ifdef VANDREL_HAVE_LAUNCHER
    if (auto* l = dynamic_cast<launcher::LauncherMc*>(launcherRoot_.get());
        l && l->loader() && l->loader()->busy()) {
        l->waitForNetwork(20);
        return true;
    }
#endif
    return false;
}

bool Player::start(std::string& error) {
    if (stores_->refused()) {
        error = stores_->recoveryMessage();
        return false;
    }
    if (opts_.launcher) {
#ifdef VANDREL_HAVE_LAUNCHER
        platform::Settings settings;
        if (!opts_.settingsFile.empty()) {
            if (!fs::is_regular_file(opts_.settingsFile)) {
                error = "cannot read settings file " + opts_.settingsFile;
                return false;
            }
            if (!settings.loadFile(opts_.settingsFile, error)) return false;
        }
        if (!opts_.modulesDir.empty() &&
            !settings.set("module_dir", fs::absolute(opts_.modulesDir).string(), error))
            return false;
        launcher::Options lo;
        lo.settingsFile = opts_.settingsFile;
        auto l = std::make_shared<launcher::LauncherMc>(*rt_, settings, lo);
        launcherRoot_ = l;
        rt_->root().addChild(l);
        l->arriveAtStart();
        rt_->endTurn();
        return true;
#else
        error = "launcher mode is not available in this build";
        return false;
#endif
    }
    if (opts_.moduleFile.empty()) {
        error = "no module given (use --module FILE)";
        return false;
    }
    return load(error);
}

bool Player::load(std::string& error) {
    if (!lib_) {
        lib_ = LoadedModule::open(opts_.moduleFile, error);
        if (!lib_) return false;
    }
    root_ = lib_->create(*rt_);
    if (!root_) {
        error = "the module made no root clip";
        return false;
    }
    root_->setName("module");
    rt_->root().addChild(root_);
    rt_->endTurn();
    return true;
}

bool Player::reloadHosted(std::string& error) {
#ifdef VANDREL_HAVE_LAUNCHER
    auto* l = dynamic_cast<launcher::LauncherMc*>(launcherRoot_.get());
    framework::ModuleRoot* m = module();
    if (!l || !m) {
        error = "no game is hosted";
        return false;
    }
    const int n = m->catalogueNumber();
    leave();
    // Picked again from the catalogue, as its icon does.
    Clip* icon = l->find("TotalLevel.L" + std::to_string(n));
    if (!icon) {
        error = "no catalogue icon for game " + std::to_string(n);
        return false;
    }
    platform::Event e{platform::EventType::Click, icon, icon};
    l->fun(e);
    rt_->endTurn();
    // The loading view takes its frames; a game that never arrives is a failure.
    for (int f = 0; f < 24 * 60 && !l->hostedGame() && l->lastLoadError().empty(); ++f) rt_->advanceFrames(1);
    if (!l->hostedGame()) {
        error =
            l->lastLoadError().empty() ? "game " + std::to_string(n) + " did not load" : l->lastLoadError();
        return false;
    }
    return true;
#else
    error = "launcher mode is not available in this build";
    return false;
#endif
}

void Player::leave() {
#ifdef VANDREL_HAVE_LAUNCHER
    // The launcher owns its game: leaving goes back to the catalogue.
    if (auto* l = dynamic_cast<launcher::LauncherMc*>(launcherRoot_.get())) {
        if (l->hostedGame()) l->MainMenu();
        rt_->endTurn();
        return;
    }
#endif
    if (!root_) return;
    sound_.stopAll();
    rt_->root().removeChild(root_.get());
    root_.reset();
    rt_->purgeDead();
    rt_->endTurn();
}

Clip* Player::resolve(const std::string& path) {
    Clip* b = base();
    if (!b || path.empty()) return nullptr;
    if (Clip* c = b->find(path)) return c;
    // Launcher mode: a path the launcher lacks names a clip of the hosted game.
    if (opts_.launcher)
        if (framework::ModuleRoot* m = module()) return m->find(path);
    return nullptr;
}

std::optional<Point> Player::clickPoint(Clip& c) {
    platform::Rect r = c.bounds();
    double x0 = std::max(0.0, r.x), y0 = std::max(0.0, r.y);
    double x1 = std::min(platform::kStageWidth, r.x + r.w), y1 = std::min(platform::kStageHeight, r.y + r.h);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    auto reaches = [&](double x, double y) {
        Clip* t = rt_->hitTarget(x, y);
        if (!t) return false;
        // The click reaches c when the target is c or inside it, or an ancestor that takes its children's
        // input.
        if (within(t, &c)) return true;
        return within(&c, t) && !t->mouseChildren;
    };
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    if (reaches(cx, cy)) return Point{cx, cy};
    const int n = 7;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double x = x0 + (x1 - x0) * (i + 0.5) / n, y = y0 + (y1 - y0) * (j + 0.5) / n;
            if (reaches(x, y)) return Point{x, y};
        }
    return std::nullopt;
}

std::vector<std::string> Player::clickables() {
    std::vector<std::string> out;
    Clip* b = base();
    if (!b) return out;
    std::vector<Clip*> stack{b};
    while (!stack.empty()) {
        Clip* c = stack.back();
        stack.pop_back();
        if (!c->visible) continue;
        // A clip with the hand cursor takes a click even without a listener of its own (the
        // game's router acts on its hotspots and room links).
        bool takes = c->buttonMode || c->hasListener(platform::EventType::Click) ||
                     c->hasListener(platform::EventType::Press) ||
                     c->hasListener(platform::EventType::Release);
        if (c != b && takes && clickPoint(*c)) {
            std::string p = c->path();
            std::string prefix = b->path() + ".";
            if (p.rfind(prefix, 0) == 0) p = p.substr(prefix.size());
            out.push_back(p);
        }
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

std::string Player::stateJson() {
    std::ostringstream o;
    o << '{';
    framework::ModuleRoot* m = module();
    if (m) {
        o << "\"view\":\"" << jsonEscape(m->viewLabel()) << "\"";
        o << ",\"locked\":" << (m->locked() ? "true" : "false");
        o << ",\"seconds\":" << m->seconds();
    } else {
        o << "\"view\":null,\"locked\":false,\"seconds\":0";
    }
    o << ",\"clickables\":[";
    bool first = true;
    for (auto& c : clickables()) {
        o << (first ? "" : ",") << '"' << jsonEscape(c) << '"';
        first = false;
    }
    o << "],\"slots\":[";
    if (m) {
        first = true;
        for (auto& s : m->slots()) {
            o << (first ? "" : ",") << "{\"slot\":" << s.slot << ",\"item\":" << s.item
              << ",\"visible\":" << (s.visible ? "true" : "false") << '}';
            first = false;
        }
    }
    o << "],\"flags\":{";
    if (m) {
        first = true;
        for (auto& [k, v] : m->flags()) {
            o << (first ? "" : ",") << '"' << jsonEscape(k) << "\":";
            double num;
            if (v == "true" || v == "false" || parseNumber(v, num))
                o << v;
            else
                o << '"' << jsonEscape(v) << '"';
            first = false;
        }
    }
    o << "}";
    // Why progress cannot be saved, while it cannot.
    const std::string& notice = stores_->notice();
    o << ",\"notice\":" << (notice.empty() ? "null" : '"' + jsonEscape(notice) + '"') << '}';
    return o.str();
}

bool Player::runLine(const std::string& line, int lineNo, std::ostream& out) {
    std::vector<std::string> w;
    auto bad = [&](const std::string& msg) {
        out << "error line " << lineNo << ": " << msg << std::endl;
        return false;
    };
    auto fail = [&](const std::string& msg) {
        expectFailed_ = true;
        out << "FAIL line " << lineNo << ": " << msg << std::endl;
        return false;
    };
    auto ok = [&](const std::string& msg) {
        out << "ok " << msg << std::endl;
        return true;
    };
    if (!splitWords(line, w)) return bad("unclosed quote");
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    auto need = [&](size_t n) { return w.size() == n; };
    auto clipAt = [&](const std::string& path) -> Clip* { return resolve(path); };

    if (cmd == "click" || cmd == "press" || cmd == "release") {
        if (!need(2)) return bad(cmd + " needs one PATH");
        Clip* c = clipAt(w[1]);
        if (!c) return bad("unknown path " + w[1]);
        auto p = clickPoint(*c);
        Point at = p ? *p : Point{c->bounds().x + c->bounds().w / 2, c->bounds().y + c->bounds().h / 2};
        if (cmd != "release") rt_->pointerMove(at.x, at.y);
        if (cmd == "click" || cmd == "press") rt_->pointerDown(at.x, at.y);
        if (cmd == "click" || cmd == "release") rt_->pointerUp(at.x, at.y);
        app_.inputSeen(static_cast<double>(rt_->nowUs()) / 1e6);
        return ok(cmd + " " + w[1] + (p ? "" : " (not reachable: covered or input off)"));
    }
    if (cmd == "drag") {
        if (!need(3)) return bad("drag needs two PATHs");
        Clip* a = clipAt(w[1]);
        Clip* b = clipAt(w[2]);
        if (!a) return bad("unknown path " + w[1]);
        if (!b) return bad("unknown path " + w[2]);
        auto p = clickPoint(*a);
        Point from = p ? *p : Point{a->bounds().x + a->bounds().w / 2, a->bounds().y + a->bounds().h / 2};
        platform::Rect tb = b->bounds();
        Point to{tb.x + tb.w / 2, tb.y + tb.h / 2};
        // The press may change the view (an inner window opens): hold both clips and stop
        // testing once either is gone.
        platform::ClipPtr ap = a->weak_from_this().lock(), bp = b->weak_from_this().lock();
        rt_->pointerMove(from.x, from.y);
        rt_->pointerDown(from.x, from.y);
        Point cur = from;
        const int steps = 40;
        for (int i = 1; i <= steps; ++i) {
            cur = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
            rt_->pointerMove(cur.x, cur.y);
            if (!ap || !bp || ap->discarded() || bp->discarded()) continue;
            if (ap->hitTestObject(*bp)) break;
        }
        rt_->pointerUp(cur.x, cur.y);
        app_.inputSeen(static_cast<double>(rt_->nowUs()) / 1e6);
        return ok("drag " + w[1] + " " + w[2]);
    }
    if (cmd == "wheel") {
        double n;
        if (!need(2) || !parseNumber(w[1], n) || !std::isfinite(n))
            return bad("wheel needs N (notches, up > 0)");
        const Point at = rt_->pointer();
        rt_->pointerWheel(at.x, at.y, n);
        app_.inputSeen(static_cast<double>(rt_->nowUs()) / 1e6);
        return ok("wheel " + w[1]);
    }
    if (cmd == "move") {
        double x, y;
        if (!need(3) || !parseNumber(w[1], x) || !parseNumber(w[2], y)) return bad("move needs X Y");
        rt_->pointerMove(x, y);
        return ok("move");
    }
    if (cmd == "wait") {
        double ms;
        if (!need(2) || !parseNumber(w[1], ms) || ms < 0) return bad("wait needs MS >= 0");
        if (!std::isfinite(ms) || ms > kMaxWaitMs) return bad("wait is at most 86400000 MS (a day)");
        // A remote load in progress gets real time for its network, frame by frame.
        while (ms > 0 && networkBusy()) {
            double step = std::min(ms, 1000.0 / 24);
            rt_->advance(step);
            ms -= step;
        }
        rt_->advance(ms);
        return ok("wait " + w[1]);
    }
    if (cmd == "frames") {
        long n;
        if (!need(2) || !parseInt(w[1], n) || n < 0) return bad("frames needs N >= 0");
        if (n > kMaxFrames || errno == ERANGE) return bad("frames is at most 1000000");
        for (; n > 0 && networkBusy(); --n) rt_->advanceFrames(1);
        rt_->advanceFrames(static_cast<int>(n));
        return ok("frames " + w[1]);
    }
    if (cmd == "expect") {
        if (w.size() < 2) return bad("expect needs a kind");
        const std::string& kind = w[1];
        if (kind == "view") {
            if (!need(3)) return bad("expect view LABEL");
            if (!module()) return fail("no module loaded");
            std::string v = module()->viewLabel();
            return v == w[2] ? ok("view " + v) : fail("expected view " + w[2] + ", view is " + v);
        }
        if (kind == "frame") {
            if (!need(4)) return bad("expect frame PATH N|LABEL");
            Clip* c = clipAt(w[2]);
            if (!c) return fail("unknown path " + w[2]);
            long n;
            bool match = parseInt(w[3], n) ? c->currentFrame() == n : c->currentLabel() == w[3];
            std::string is = std::to_string(c->currentFrame()) + " (" + c->currentLabel() + ")";
            return match ? ok("frame " + w[2] + " " + is)
                         : fail("expected frame " + w[3] + " of " + w[2] + ", is " + is);
        }
        if (kind == "visible") {
            if (!need(4) || (w[3] != "true" && w[3] != "false")) return bad("expect visible PATH true|false");
            Clip* c = clipAt(w[2]);
            bool want = w[3] == "true";
            bool is = false;
            if (c) {
                is = true;
                for (Clip* a = c; a && a != base()->parent(); a = a->parent())
                    if (!a->visible) is = false;
            }
            if (!c && want) return fail("unknown path " + w[2]);
            return is == want ? ok("visible " + w[2] + " " + w[3])
                              : fail(w[2] + " is " + (is ? "visible" : "hidden"));
        }
        if (kind == "text") {
            if (!need(4)) return bad("expect text PATH \"TEXT\"");
            Clip* c = clipAt(w[2]);
            if (!c) return fail("unknown path " + w[2]);
            return c->text == w[3] ? ok("text " + w[2]) : fail("text of " + w[2] + " is \"" + c->text + "\"");
        }
        if (kind == "store") {
            if (!need(4)) return bad("expect store KEY VALUE");
            if (!module()) return fail("no module loaded");
            auto st = stores_->open(std::to_string(module()->catalogueNumber()), module()->saveStoreName());
            auto v = st.get(w[2]);
            std::string is = v ? platform::describeValue(*v) : "absent";
            // A quoted word arrives unquoted: it matches a text value of that content.
            bool textMatch =
                v && std::holds_alternative<std::string>(*v) && std::get<std::string>(*v) == w[3];
            return is == w[3] || textMatch ? ok("store " + w[2] + " " + is)
                                           : fail("store " + w[2] + " is " + is);
        }
        if (kind == "flag") {
            if (!need(4) || (w[3] != "true" && w[3] != "false")) return bad("expect flag NAME true|false");
            if (!module()) return fail("no module loaded");
            for (auto& [k, v] : module()->flags())
                if (k == w[2]) return v == w[3] ? ok("flag " + k + " " + v) : fail("flag " + k + " is " + v);
            return fail("no flag " + w[2]);
        }
        if (kind == "slot") {
            long k, item;
            if (!need(4) || !parseInt(w[2], k) || !parseInt(w[3], item)) return bad("expect slot K ITEM");
            if (!module()) return fail("no module loaded");
            int is = 0;
            for (auto& s : module()->slots())
                if (s.slot == k) is = s.item;
            return is == item ? ok("slot " + w[2] + " " + w[3])
                              : fail("slot " + w[2] + " holds " + std::to_string(is));
        }
        if (kind == "sound") {
            if (!need(3)) return bad("expect sound NAME");
            return sound_.wasPlayed(w[2]) ? ok("sound " + w[2]) : fail("sound " + w[2] + " was not played");
        }
        return bad("unknown expect kind " + kind);
    }
    if (cmd == "state") {
        if (w.size() == 2 && w[1] == "clickables") {
            for (auto& c : clickables()) out << c << '\n';
            out << std::endl;
            return true;
        }
        if (!need(1)) return bad("state takes nothing, or clickables");
        out << stateJson() << std::endl;
        return true;
    }
    if (cmd == "screen") {
        // What a player sees, in drawing order; "screen debug" adds the debug overlay's labels.
        if (w.size() > 2 || (w.size() == 2 && w[1] != "debug")) return bad("screen takes nothing, or debug");
        for (auto& l : platform::screenLines(rt_->root(), w.size() == 2)) out << l << '\n';
        out << std::endl;
        return true;
    }
    if (cmd == "clickables") {
        for (auto& c : clickables()) out << c << '\n';
        out << std::endl;
        return true;
    }
    if (cmd == "leave") {
        if (!need(1)) return bad("leave takes nothing");
        leave();
        return ok("leave");
    }
    if (cmd == "reload") {
        if (!need(1)) return bad("reload takes nothing");
        std::string err;
        if (opts_.launcher) {
            if (!reloadHosted(err)) return fail("reload: " + err);
            return ok("reload");
        }
        leave();
        if (!load(err)) return fail("reload: " + err);
        return ok("reload");
    }
    if (cmd == "idle") {
        if (!need(1)) return bad("idle takes nothing");
        const double threshold = app_.idleThreshold();
        if (threshold <= 0) return fail("idle: the application has no idle event");
        // The pointer was last used one idle period ago.
        const double now = static_cast<double>(rt_->nowUs()) / 1e6;
        app_.inputSeen(now - threshold);
        app_.tick(now);
        rt_->endTurn();
        return ok("idle");
    }
    if (cmd == "background") {
        if (!need(1)) return bad("background takes nothing");
        app_.wentToBackground();
        rt_->endTurn();
        return ok("background");
    }
    if (cmd == "continue") {
        if (!need(1)) return bad("continue takes nothing");
        return runLine("click gameMc.continuebtn", lineNo, out);
    }
    if (cmd == "quit") {
        quit_ = true;
        return ok("quit");
    }
    return bad("unknown command " + cmd);
}

int Player::run(std::istream& in, std::ostream& out, bool interactive) {
    std::string line;
    int n = 0;
    int status = 0;
    while (std::getline(in, line)) {
        ++n;
        expectFailed_ = false;
        bool good = runLine(line, n, out);
        if (!good) {
            status = 1;
            // A failed expect always ends the run; a bad line ends only a script.
            if (expectFailed_ || !interactive) break;
        }
        if (quit_ || app_.exitRequested()) break;
    }
    return status;
}

}  // namespace app
