/*
 * Runs a game module or the launcher without a window and drives it by text commands. The
 * constructor builds the stores, services and runtime, start() hangs a root clip in the runtime's
 * tree, and run() passes lines through parseCommand to the handlers in Commands. Handlers resolve
 * dotted paths to clips, feed pointer events or time to the runtime and answer through Reply. In
 * launcher mode module() asks the launcher for its hosted game; otherwise root_ holds a clip made
 * by lib_. Call finish() after the last command, so that pending changes get their last save.
 */
#include "app/player.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/quitting.hpp"
#include "platform/modules.hpp"
#include "platform/settings.hpp"

#ifdef VANDREL_HAVE_LAUNCHER
#include "launcher/launcher.hpp"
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
    // The path is made absolute first, so a bare file name is taken from the current directory. On
    // failure the message in error comes from ModuleFile::open.
    auto file = platform::ModuleFile::open(fs::absolute(path, ec).string(), entry, error);
    if (!file) return nullptr;
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    auto m = std::unique_ptr<LoadedModule>(new LoadedModule());
    m->file_ = std::move(file);
    return m;
}

// Defaulted here and not in the header, which only forward-declares ModuleFile: the unique_ptr
// needs the complete type to delete it.
LoadedModule::~LoadedModule() = default;

// Null when there is no create function or it returns null; load() tests for that. The returned
// clip does not keep the module file open, so it must be released before this object, as ~Player
// does.
std::shared_ptr<framework::ModuleRoot> LoadedModule::create(platform::Runtime& rt) {
    auto fn = reinterpret_cast<VandrelModuleCreateFn>(file_->create());
    return std::shared_ptr<framework::ModuleRoot>(fn ? fn(&rt) : nullptr);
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

// True when t is c itself or lies somewhere below it; walks up the parents from t.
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
        // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer with
        // a terminating zero.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) {
            dataDir_ = buf.data();
            // Only a directory made here is marked for removal in the destructor; one named in the
            // options is left in place.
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

// The order matters: the clips go while the runtime is alive, then the runtime, then lib_, which
// holds the code that the module's clips run, then the stores. The temporary directory goes last
// because the database lies in it.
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

// The clip that script paths are relative to. Null before start() has succeeded and, without the
// launcher, after leave().
Clip* Player::base() {
    if (opts_.launcher) return launcherRoot_.get();
    if (root_) return root_.get();
    return launcherRoot_.get();
}

// More than a query: while the loader is busy, a call also waits for the network. Callers use it
// as the condition of a loop that advances the clock in small steps, so virtual time does not run
// ahead of a real transfer.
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
    // The constructor has no way to return an error, so a refused store is reported here, before a
    // module or launcher is created on it.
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
        // Called once the launcher is in the tree; the turn is then closed before the first
        // command runs.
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
    // leave() keeps lib_, so a reload makes a new root from the module file that is already open
    // instead of opening it again.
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
    // Read before leave(), after which m no longer names a live game.
    const int n = m->catalogueNumber();
    leave();
    // Picked again from the catalogue, as its icon does.
    Clip* icon = l->find("TotalLevel.L" + std::to_string(n));
    if (!icon) {
        error = "no catalogue icon for game " + std::to_string(n);
        return false;
    }
    // Given straight to the launcher and not sent through the pointer, so the icon need not be
    // reachable on the stage.
    platform::Event e{platform::EventType::Click, icon, icon};
    l->fun(e);
    rt_->endTurn();
    // The loading view takes its frames; a game that never arrives is a failure.
    for (int f = 0; f < 24 * 60 && !l->hostedGame() && l->lastLoadError().empty(); ++f) rt_->advanceFrames(1);
    // The wait ends with a hosted game, a load error or after 24 * 60 = 1440 frames. Only the
    // first is success; on a timeout the launcher has no message, so one is made from the game's
    // number.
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

// Takes the running game away but keeps the launcher, or lib_, so that another can be started.
void Player::leave() {
#ifdef VANDREL_HAVE_LAUNCHER
    // The launcher owns its game: leaving goes back to the catalogue.
    if (auto* l = dynamic_cast<launcher::LauncherMc*>(launcherRoot_.get())) {
        if (l->hostedGame()) l->MainMenu();
        rt_->endTurn();
        return;
    }
#endif
    // With nothing loaded there is nothing to undo, so a second leave has no effect.
    if (!root_) return;
    sound_.stopAll();
    rt_->root().removeChild(root_.get());
    // The player's own reference is dropped before purgeDead(), as it would otherwise keep the
    // removed clip alive.
    root_.reset();
    rt_->purgeDead();
    rt_->endTurn();
}

Clip* Player::resolve(const std::string& path) {
    Clip* b = base();
    if (!b || path.empty()) return nullptr;
    // The base is searched first, so in launcher mode a launcher clip wins over one with the same
    // path in the hosted game.
    if (Clip* c = b->find(path)) return c;
    // Launcher mode: a path the launcher lacks names a clip of the hosted game.
    if (opts_.launcher)
        if (framework::ModuleRoot* m = module()) return m->find(path);
    return nullptr;
}

// Finds a stage point where a real click would reach c, by asking the runtime's hit test. It tries
// the centre of the part on the stage, then a grid of 7 by 7 points. With no result the clip is
// off the stage or covered at the tested points; a gap narrower than the grid can be missed.
std::optional<Point> Player::clickPoint(Clip& c) {
    platform::Rect r = c.bounds();
    double x0 = std::max(0.0, r.x), y0 = std::max(0.0, r.y);
    double x1 = std::min(platform::kStageWidth, r.x + r.w), y1 = std::min(platform::kStageHeight, r.y + r.h);
    // Also true for bounds of zero width or height.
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
            // Points are the middles of the grid cells, never on the edge: for x from 0 to 70 they
            // are 5, 15 and so on up to 65.
            double x = x0 + (x1 - x0) * (i + 0.5) / n, y = y0 + (y1 - y0) * (j + 0.5) / n;
            if (reaches(x, y)) return Point{x, y};
        }
    return std::nullopt;
}

std::vector<std::string> Player::clickables() {
    std::vector<std::string> out;
    Clip* b = base();
    if (!b) return out;
    // A stack in place of recursion walks the tree depth first, parents before their children.
    std::vector<Clip*> stack{b};
    while (!stack.empty()) {
        Clip* c = stack.back();
        stack.pop_back();
        // Skips the whole subtree, since children are pushed only further down.
        if (!c->visible) continue;
        // A clip with the hand cursor takes a click even without a listener of its own (the
        // game's router acts on its hotspots and room links).
        bool takes = c->buttonMode || c->hasListener(platform::EventType::Click) ||
                     c->hasListener(platform::EventType::Press) ||
                     c->hasListener(platform::EventType::Release);
        // The base itself is left out because its path relative to itself would be empty. The
        // costly point search comes last, only for clips that take input.
        if (c != b && takes && clickPoint(*c)) {
            std::string p = c->path();
            std::string prefix = b->path() + ".";
            // Makes the path relative, so it can be given back to resolve(): under a base a.b, the
            // clip a.b.c.d is listed as c.d.
            if (p.rfind(prefix, 0) == 0) p = p.substr(prefix.size());
            out.push_back(p);
        }
        const auto& kids = c->children();
        // Pushed in reverse, so the first child is popped first and the list follows child order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

// Builds one line of JSON. Without a module the same keys appear with null, zero or empty values,
// so a reader can rely on them.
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
            // Flag values are text. Those that read as true, false or a number go out bare, such
            // as 3; others are quoted, such as "red".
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

// ---------------------------------------------------------------- commands

namespace {
// How a command's line ends. Messages go out printable: control bytes escaped, long ones cut.
struct Reply {
    int lineNo;
    std::ostream& out;
    // Refers to the player's expectFailed_, through which run() tells a failed expectation from a
    // bad line.
    bool& expectFailed;
    bool ok(const std::string& msg) const {
        // std::endl flushes, so a program that drives the player through a pipe gets the answer at
        // once.
        out << "ok " << platform::printable(msg) << std::endl;
        return true;
    }
    // Leaves expectFailed alone, so an interactive run goes on after this.
    bool bad(const std::string& msg) const {
        out << "error line " << lineNo << ": " << platform::printable(msg) << std::endl;
        return false;
    }
    // Sets the flag that ends even an interactive run.
    bool fail(const std::string& msg) const {
        expectFailed = true;
        out << "FAIL line " << lineNo << ": " << platform::printable(msg) << std::endl;
        return false;
    }
};

// Unlike clickPoint(), not limited to the stage, so the point may lie outside it.
Point centre(const platform::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
}  // namespace

struct Player::Commands {
    using Handler = bool (*)(Player&, const Command&, const Reply&);

    // The pointer was used now, for the application's idle event.
    static void touched(Player& p) { p.app_.inputSeen(static_cast<double>(p.rt_->nowUs()) / 1e6); }

    // Serves click, press and release: the operation decides which halves are sent. After a press
    // the button stays down until a later command lets it go.
    static bool pointer(Player& p, const Command& c, const Reply& r) {
        Clip* clip = p.resolve(c.args[0]);
        if (!clip) return r.bad("unknown path " + c.args[0]);
        // An unreachable clip still gets the events at its centre, and the command still succeeds
        // with a note in its reply. A script that depends on the effect needs an expect command
        // after it.
        const auto reach = p.clickPoint(*clip);
        const Point at = reach ? *reach : centre(clip->bounds());
        if (c.op != Op::Release) {
            p.rt_->pointerMove(at.x, at.y);
            p.rt_->pointerDown(at.x, at.y);
        }
        if (c.op != Op::Press) p.rt_->pointerUp(at.x, at.y);
        touched(p);
        return r.ok(c.name + " " + c.args[0] + (reach ? "" : " (not reachable: covered or input off)"));
    }

    static bool drag(Player& p, const Command& c, const Reply& r) {
        Clip* a = p.resolve(c.args[0]);
        Clip* b = p.resolve(c.args[1]);
        if (!a) return r.bad("unknown path " + c.args[0]);
        if (!b) return r.bad("unknown path " + c.args[1]);
        const auto reach = p.clickPoint(*a);
        const Point from = reach ? *reach : centre(a->bounds());
        // Both ends are worked out before the press, so a target that moves afterwards is not
        // followed.
        const Point to = centre(b->bounds());
        // The press may change the view (an inner window opens): hold both clips and stop
        // testing once either is gone.
        platform::ClipPtr ap = a->weak_from_this().lock(), bp = b->weak_from_this().lock();
        p.rt_->pointerMove(from.x, from.y);
        p.rt_->pointerDown(from.x, from.y);
        Point cur = from;
        const int steps = 40;
        for (int i = 1; i <= steps; ++i) {
            // Straight line in 40 equal steps: from x 100 to 300 the pointer moves 5 at a time.
            cur = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
            p.rt_->pointerMove(cur.x, cur.y);
            // Once a clip is gone the remaining moves are still sent, so the drag ends at the
            // target's old centre.
            if (!ap || !bp || ap->discarded() || bp->discarded()) continue;
            // Stops at the first overlap, so the release happens there and not at the target's
            // centre.
            if (ap->hitTestObject(*bp)) break;
        }
        p.rt_->pointerUp(cur.x, cur.y);
        touched(p);
        return r.ok("drag " + c.args[0] + " " + c.args[1]);
    }

    static bool wheel(Player& p, const Command& c, const Reply& r) {
        // The wheel command carries no position; it turns where the pointer was last.
        const Point at = p.rt_->pointer();
        p.rt_->pointerWheel(at.x, at.y, c.numbers[0]);
        touched(p);
        return r.ok("wheel " + c.args[0]);
    }

    static bool move(Player& p, const Command& c, const Reply& r) {
        // Does not call touched(), unlike click, drag and wheel.
        p.rt_->pointerMove(c.numbers[0], c.numbers[1]);
        return r.ok("move");
    }

    static bool wait(Player& p, const Command& c, const Reply& r) {
        double ms = c.numbers[0];
        // A remote load in progress gets real time for its network, frame by frame.
        while (ms > 0 && p.networkBusy()) {
            // One frame at 24 a second, about 41.7 ms. During a load, wait 100 advances by 41.7,
            // 41.7 and 16.7; when the load ends early, the call after the loop takes the rest in
            // one go.
            const double step = std::min(ms, 1000.0 / 24);
            p.rt_->advance(step);
            ms -= step;
        }
        p.rt_->advance(ms);
        return r.ok("wait " + c.args[0]);
    }

    static bool frames(Player& p, const Command& c, const Reply& r) {
        auto n = static_cast<long>(c.numbers[0]);
        // Frames spent here are counted off n, so the total stays what the command asked for.
        for (; n > 0 && p.networkBusy(); --n) p.rt_->advanceFrames(1);
        p.rt_->advanceFrames(static_cast<int>(n));
        return r.ok("frames " + c.args[0]);
    }

    static bool expectView(Player& p, const Command& c, const Reply& r) {
        if (!p.module()) return r.fail("no module loaded");
        const std::string v = p.module()->viewLabel();
        return v == c.args[0] ? r.ok("view " + v) : r.fail("expected view " + c.args[0] + ", view is " + v);
    }

    static bool expectFrame(Player& p, const Command& c, const Reply& r) {
        Clip* clip = p.resolve(c.args[0]);
        if (!clip) return r.fail("unknown path " + c.args[0]);
        long n;
        // A whole number is compared with the frame number, anything else with the label, so a
        // label made only of digits cannot be tested by name.
        const bool match =
            parseInt(c.args[1], n) ? clip->currentFrame() == n : clip->currentLabel() == c.args[1];
        const std::string is = std::to_string(clip->currentFrame()) + " (" + clip->currentLabel() + ")";
        return match ? r.ok("frame " + c.args[0] + " " + is)
                     : r.fail("expected frame " + c.args[1] + " of " + c.args[0] + ", is " + is);
    }

    static bool expectVisible(Player& p, const Command& c, const Reply& r) {
        Clip* clip = p.resolve(c.args[0]);
        const bool want = c.args[1] == "true";
        // A clip counts as visible only if it and its ancestors up to the base are. An unknown
        // path counts as hidden, so expecting false passes for it, while expecting true fails with
        // a message of its own.
        bool is = clip != nullptr;
        for (Clip* a = clip; a && a != p.base()->parent(); a = a->parent())
            if (!a->visible) is = false;
        if (!clip && want) return r.fail("unknown path " + c.args[0]);
        return is == want ? r.ok("visible " + c.args[0] + " " + c.args[1])
                          : r.fail(c.args[0] + " is " + (is ? "visible" : "hidden"));
    }

    static bool expectText(Player& p, const Command& c, const Reply& r) {
        Clip* clip = p.resolve(c.args[0]);
        if (!clip) return r.fail("unknown path " + c.args[0]);
        return clip->text == c.args[1] ? r.ok("text " + c.args[0])
                                       : r.fail("text of " + c.args[0] + " is \"" + clip->text + "\"");
    }

    static bool expectStore(Player& p, const Command& c, const Reply& r) {
        framework::ModuleRoot* m = p.module();
        if (!m) return r.fail("no module loaded");
        // Opens the game's store by its catalogue number and store name. A missing key reads as
        // "absent", so a script can expect that word to check that nothing was saved.
        const auto v =
            p.stores_->open(std::to_string(m->catalogueNumber()), m->saveStoreName()).get(c.args[0]);
        const std::string is = v ? platform::describeValue(*v) : "absent";
        // A quoted word arrives unquoted: it matches a text value of that content.
        const bool textMatch =
            v && std::holds_alternative<std::string>(*v) && std::get<std::string>(*v) == c.args[1];
        return is == c.args[1] || textMatch ? r.ok("store " + c.args[0] + " " + is)
                                            : r.fail("store " + c.args[0] + " is " + is);
    }

    static bool expectFlag(Player& p, const Command& c, const Reply& r) {
        if (!p.module()) return r.fail("no module loaded");
        for (auto& [k, v] : p.module()->flags())
            if (k == c.args[0])
                return v == c.args[1] ? r.ok("flag " + k + " " + v) : r.fail("flag " + k + " is " + v);
        return r.fail("no flag " + c.args[0]);
    }

    static bool expectSlot(Player& p, const Command& c, const Reply& r) {
        if (!p.module()) return r.fail("no module loaded");
        // A slot the module does not list counts as holding item 0, so expecting 0 passes for it.
        int is = 0;
        for (auto& s : p.module()->slots())
            if (s.slot == c.numbers[0]) is = s.item;
        return is == c.numbers[1] ? r.ok("slot " + c.args[0] + " " + c.args[1])
                                  : r.fail("slot " + c.args[0] + " holds " + std::to_string(is));
    }

    static bool expectSound(Player& p, const Command& c, const Reply& r) {
        return p.sound_.wasPlayed(c.args[0]) ? r.ok("sound " + c.args[0])
                                             : r.fail("sound " + c.args[0] + " was not played");
    }

    static bool state(Player& p, const Command&, const Reply& r) {
        // Written directly and not through ok(), which cuts long messages and would break the
        // JSON.
        r.out << p.stateJson() << std::endl;
        return true;
    }

    static bool clickables(Player& p, const Command&, const Reply& r) {
        for (auto& c : p.clickables()) r.out << c << '\n';
        // The empty line marks the end of the list for a reader, also when the list itself is
        // empty.
        r.out << std::endl;
        return true;
    }

    // What a player sees, in drawing order; "screen debug" adds the debug overlay's labels.
    static bool screen(Player& p, const Command& c, const Reply& r) {
        for (auto& l : platform::screenLines(p.rt_->root(), c.op == Op::ScreenDebug)) r.out << l << '\n';
        r.out << std::endl;
        return true;
    }

    static bool leave(Player& p, const Command&, const Reply& r) {
        p.leave();
        return r.ok("leave");
    }

    static bool reload(Player& p, const Command&, const Reply& r) {
        std::string err;
        // The launcher has to load the game again through its catalogue, while a module run alone
        // is made anew from lib_.
        if (p.opts_.launcher) {
            if (!p.reloadHosted(err)) return r.fail("reload: " + err);
            return r.ok("reload");
        }
        p.leave();
        if (!p.load(err)) return r.fail("reload: " + err);
        return r.ok("reload");
    }

    static bool continueGame(Player& p, const Command&, const Reply& r) {
        // Goes through the click handler, so the button is resolved and tested like any other and
        // the reply reads as a click on that path.
        return pointer(p, Command{Op::Click, "click", {"gameMc.continuebtn"}, {}}, r);
    }

    static bool idle(Player& p, const Command&, const Reply& r) {
        const double threshold = p.app_.idleThreshold();
        if (threshold <= 0) return r.fail("idle: the application has no idle event");
        // The pointer was last used one idle period ago.
        const double now = static_cast<double>(p.rt_->nowUs()) / 1e6;
        // Moving the last input back, and not the clock forward, lets tick() see a full idle
        // period without the game's own time passing.
        p.app_.inputSeen(now - threshold);
        p.app_.tick(now);
        p.rt_->endTurn();
        return r.ok("idle");
    }

    static bool background(Player& p, const Command&, const Reply& r) {
        p.app_.wentToBackground();
        p.rt_->endTurn();
        return r.ok("background");
    }

    static bool quit(Player& p, const Command&, const Reply& r) {
        // Only sets the flag; run() sees it after this line and stops without a failure.
        p.quit_ = true;
        return r.ok("quit");
    }

    // The handler of each Op, in the order of Op.
    static Handler handler(Op op) {
        static constexpr struct {
            Op op;
            Handler run;
        } table[] = {
            {Op::Click, pointer},
            {Op::Press, pointer},
            {Op::Release, pointer},
            {Op::Drag, drag},
            {Op::Wheel, wheel},
            {Op::Move, move},
            {Op::Wait, wait},
            {Op::Frames, frames},
            {Op::ExpectView, expectView},
            {Op::ExpectFrame, expectFrame},
            {Op::ExpectVisible, expectVisible},
            {Op::ExpectText, expectText},
            {Op::ExpectStore, expectStore},
            {Op::ExpectFlag, expectFlag},
            {Op::ExpectSlot, expectSlot},
            {Op::ExpectSound, expectSound},
            {Op::State, state},
            {Op::StateClickables, clickables},
            {Op::Screen, screen},
            {Op::ScreenDebug, screen},
            {Op::Clickables, clickables},
            {Op::Leave, leave},
            {Op::Reload, reload},
            {Op::Continue, continueGame},
            {Op::Idle, idle},
            {Op::Background, background},
            {Op::Quit, quit},
        };
        // The lookup below uses op as the index, so the table must hold an entry for each Op at
        // its own position. Adding or moving an Op without changing the table fails to compile.
        // Op::Count itself is not a valid argument.
        static_assert(std::size(table) == static_cast<size_t>(Op::Count));
        static_assert([] {
            for (size_t i = 0; i < std::size(table); ++i)
                if (table[i].op != static_cast<Op>(i)) return false;
            return true;
        }());
        return table[static_cast<size_t>(op)].run;
    }
};

bool Player::runLine(const std::string& line, int lineNo, std::ostream& out) {
    const Reply r{lineNo, out, expectFailed_};
    std::string error;
    const std::optional<Command> c = parseCommand(line, error);
    // No command and no error means a line with nothing to run, which counts as good; with an
    // error the line is reported as bad.
    if (!c) return error.empty() || r.bad(error);
    return Commands::handler(c->op)(*this, *c, r);
}

std::string Player::finish() {
    // Closes the turn first, so that what the last command left to do is done before the stores
    // are saved.
    rt_->endTurn();
    return saveOnQuitting(*stores_);
}

int Player::run(std::istream& in, std::ostream& out, bool interactive) {
    std::string line;
    int n = 0;
    int status = 0;
    while (std::getline(in, line)) {
        ++n;
        // Cleared for each line, so a bad line is not taken for a failed expect.
        expectFailed_ = false;
        bool good = runLine(line, n, out);
        if (!good) {
            // Kept to the end: an interactive run that goes on after a bad line still returns 1.
            status = 1;
            // A failed expect always ends the run; a bad line ends only a script.
            if (expectFailed_ || !interactive) break;
        }
        // Checked after the line has run, so the command that asked for the exit has already given
        // its reply.
        if (quit_ || app_.exitRequested()) break;
    }
    return status;
}

}  // namespace app
