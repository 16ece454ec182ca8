// Random play: seeded walks through every game module, driven only by player commands
// (click, drag, wait, leave, reload, continue), with the invariants a player relies on
// checked after every step.
//
// Odd seeds start with New game, even seeds at a random point of the game's walkthrough.
// QA_STEPS and QA_SEEDS (environment) make the walks longer or more numerous; QA_SEED_BASE
// moves the seeds; QA_TRACE=1 prints every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/player.hpp"
#include "framework/game.hpp"

namespace {

using platform::Clip;

// Checks switched off per game (0: every game) while the fault they found is open (repro
// scripts in repro/).
//   "stranded": the input stays locked, or nothing takes a click, for 10 s of waiting
//   "exit":     a play view offers no route out
//   "items":    an item left the column with no use, is held in two slots, stays hidden
//               outside an inner window, or was lost by quitting while it flew to the column
//   "records":  a slot record in the save store disagrees with the column
//   "continue": leave, reload and Continue do not resume the view, slots, flags and seconds
//               (a view or flag differs only where staying would have led there too: a view
//               that passes on by itself, a clip that completes its step from stored flags)
//   "newgame":  New game over a saved game starts with flags or items left over
const std::map<int, std::set<std::string>> kChecksOffWhileFaultOpen = {};

// Items a game lets the player hold twice: game 10 offers item 11 from two pickups, each
// with a taken flag of its own.
const std::map<int, std::set<int>> kItemsHeldTwice = {{10, {11}}};

// Items a game keeps lent past the input lock, from the flag of the drop that lent them until the
// flag of the step that gives them back: game 10's burner holds the firestick until its coal is
// taken, in its view or not.
struct Lent {
    int item;
    std::string from, until;
};
const std::map<int, std::vector<Lent>> kItemsLentPastTheLock = {{10, {{23, "fire_hit1", "black_taken1"}}}};

// Controls of a game's own that lead out of a view (beyond the router's names): game 13's
// rowing buttons.
const std::map<int, std::set<std::string>> kOwnNavigation = {{13, {"lbut", "rbut", "lbut1", "rbut1"}}};

constexpr const char* kSlotPath = "gameMc.mcContent.mcContainer.i";
constexpr double kStrandedMs = 10000;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n > 0 ? static_cast<int>(n) : fallback;
}

std::vector<int> gamesBuilt() {
    std::vector<int> out;
    std::stringstream s(GAMES);
    std::string n;
    while (std::getline(s, n, ','))
        if (!n.empty()) out.push_back(std::stoi(n));
    return out;
}

std::string lastName(const std::string& path) {
    auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

bool isShellView(const std::string& v) { return v == "start" || v == "inst" || v == "game" || v == "cong"; }

// What Continue must bring back.
struct Snapshot {
    std::string labelname;  // stored
    bool saved = false;
    int32_t timeCount = 0;  // stored
    std::map<int, int> slots;
    std::map<std::string, std::string> flags;  // restored members only
    std::set<std::string> doneViews;           // close-ups drawn as having nothing left to do
};

class Walk {
public:
    Walk(int game, uint32_t seed)
        : game_(game),
          seed_(seed),
          rng_(seed),
          player_(app::PlayerOptions{.moduleFile =
                                         std::string(QA_MODULE_DIR) + "/" + std::to_string(game) + ".so"}),
          trace_(envInt("QA_TRACE", 0) > 0) {
        for (int key : {0, game}) {
            auto it = kChecksOffWhileFaultOpen.find(key);
            if (it != kChecksOffWhileFaultOpen.end()) off_.insert(it->second.begin(), it->second.end());
        }
    }

    // Plays `steps` random steps; false (with failures added) once an enabled check failed.
    bool run(int steps) {
        std::string err;
        if (!player_.start(err)) {
            ADD_FAILURE() << "game " << game_ << ": " << err;
            return false;
        }
        // Every other walk starts deep in the game: from a random point of its walkthrough.
        if (seed_ % 2 == 0 && !walkthroughPrefix()) cmd("reload");
        if (!inPlayView() && !newGame()) return false;
        std::uniform_real_distribution<double> u(0, 1);
        for (step_ = 1; step_ <= steps && !failed_; ++step_) {
            before();
            double r = u(rng_);
            bool reloaded = false;
            if (r < 0.03 && inPlayView()) {
                reloaded = true;
                leaveAndContinue(u(rng_) < 0.5);
            } else if (r < 0.25 && dragSomething()) {
            } else {
                reloaded = clickSomething();
            }
            if (failed_) break;
            // Quit at once sometimes, in the middle of whatever the step started (more often while
            // the step holds the input lock: a pickup in flight, a door's end wait).
            const double quit = root() && root()->locked() ? 0.25 : 0.03;
            if (!reloaded && u(rng_) < quit && root()) {
                reloaded = true;
                leaveAndContinue(false);
            } else if (u(rng_) < 0.35) {
                cmd("wait " + std::to_string(std::uniform_int_distribution<int>(0, 1500)(rng_)));
            }
            if (failed_) break;
            after(reloaded);
            views_.insert(view());
            maxHeld_ = std::max(maxHeld_, root() ? static_cast<int>(root()->slots().size()) : 0);
            flagsSeen_.merge(trueFlags());
        }
        if (envInt("QA_STATS", 0) > 0)
            std::fprintf(stderr,
                         "game %d seed %u: %zu views, %zu flags set, up to %d items held, %d continues\n",
                         game_, seed_, views_.size(), flagsSeen_.size(), maxHeld_, continues_);
        return !failed_;
    }

private:
    framework::GameRootMc* root() { return dynamic_cast<framework::GameRootMc*>(player_.module()); }
    framework::GameMc* gameMc() { return root() ? root()->gameMc : nullptr; }
    std::string view() { return root() ? root()->viewLabel() : std::string("(no module)"); }
    platform::Store store() {
        return player_.runtime().stores().open(std::to_string(root()->tables().catalogue),
                                               root()->tables().storeName);
    }
    bool inPlayView() {
        auto* g = gameMc();
        return g && g->inPlay() && !isShellView(view());
    }

    void advance(double ms) {
        player_.runtime().advance(ms);
        log_.push_back("wait " + std::to_string(static_cast<int>(ms)));
        targets_.reset();
    }

    bool cmd(const std::string& line) {
        targets_.reset();
        std::ostringstream out;
        bool ok = player_.runLine(line, step_, out);
        log_.push_back(line);
        targets_.reset();
        history_.push_back("#" + std::to_string(step_) + " [" + view() + "] " + line);
        if (history_.size() > 20) history_.pop_front();
        if (trace_) std::fprintf(stderr, "g%d s%u %s\n", game_, seed_, history_.back().c_str());
        return ok;
    }

    // A failure of the named check; ignored while the game's fault is open.
    void fail(const std::string& check, const std::string& what) {
        if (off_.count(check)) {
            if (offSeen_.insert(check).second)
                std::fprintf(stderr, "game %d: open fault, check \"%s\" off: %s\n", game_, check.c_str(),
                             what.c_str());
            return;
        }
        std::ostringstream o;
        o << "game " << game_ << " seed " << seed_ << " step " << step_ << " view " << view() << ": ["
          << check << "] " << what << "\nlast steps:\n";
        for (auto& h : history_) o << "  " << h << "\n";
        ADD_FAILURE() << o.str();
        failed_ = true;
    }

    bool newGame() {
        cmd("click gameMc.playbtn");
        cmd("click gameMc.backbtn");
        if (std::uniform_int_distribution<int>(0, 3)(rng_) == 0)
            cmd("click gameMc.backbtn");  // first press only
        cmd("wait 600");
        if (view() != "main1") {
            fail("stranded", "New game did not reach main1");
            return false;
        }
        noteView();
        // A new game inherits nothing of an abandoned one.
        std::string left;
        for (auto& [k, v] : snapshot().flags)
            if (v == "true") left += " " + k;
        if (!left.empty()) fail("newgame", "flags already true after New game:" + left);
        if (!slotItems().empty()) fail("newgame", "items held after New game");
        return !failed_;
    }

    bool walkthroughPrefix() {
        char dir[16];
        std::snprintf(dir, sizeof dir, "game%02d", game_);
        std::ifstream in(std::string(QA_SCRIPTS_DIR) + "/" + dir + "/walkthrough.play");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);)
            if (l.find_first_not_of(" \t") != std::string::npos && l[l.find_first_not_of(" \t")] != '#')
                lines.push_back(l);
        if (lines.size() < 4) return false;
        const size_t cut = std::uniform_int_distribution<size_t>(4, lines.size() - 1)(rng_);
        for (size_t i = 0; i < cut; ++i)
            if (!cmd(lines[i])) break;  // a walkthrough that no longer passes ends the prefix
        if (!inPlayView()) return false;
        noteView();
        return true;
    }

    // ---------------------------------------------------------------- choosing

    // The clips a tap can reach: the topmost input-taking clip at points of a grid and at the
    // centre of every visible clip, kept when its path names it uniquely.
    std::vector<std::string> targets() {
        if (!targets_) targets_ = findTargets();
        return *targets_;
    }
    std::vector<std::string> findTargets() {
        std::vector<std::string> out;
        Clip* base = player_.module();
        if (!base) return out;
        std::set<Clip*> seen;
        auto& rt = player_.runtime();
        auto take = [&](double x, double y) {
            if (x < 0 || y < 0 || x >= platform::kStageWidth || y >= platform::kStageHeight) return;
            Clip* t = rt.hitTarget(x, y);
            if (!t || !seen.insert(t).second) return;
            std::string p = t->path();
            std::string prefix = base->path() + ".";
            if (p.rfind(prefix, 0) != 0) return;
            p = p.substr(prefix.size());
            if (player_.resolve(p) == t) out.push_back(p);
        };
        for (double x = 25; x < platform::kStageWidth; x += 50)
            for (double y = 24; y < platform::kStageHeight; y += 48) take(x, y);
        std::vector<Clip*> stack{base};
        while (!stack.empty()) {
            Clip* c = stack.back();
            stack.pop_back();
            if (!c->visible) continue;
            platform::Rect b = c->bounds();
            take(b.x + b.w / 2, b.y + b.h / 2);
            for (auto& k : c->children()) stack.push_back(k.get());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng_)];
    }

    // Returns true when the click left the game (menu confirm) and the game was continued.
    bool clickSomething() {
        auto t = targets();
        if (t.empty()) return false;
        // Taps on the screen furniture are fewer, and taps not yet tried in this view more likely.
        std::vector<double> weight;
        for (auto& p : t) {
            bool furniture = p == "gameMc" || p == "gameMc.mcContent.mcContainer";
            for (const char* f :
                 {"menuMc", "soundmc", "hintMc", "pausebut", "btnMute", "rateBtn", "mcScrollbar", "timeText"})
                if (p.find(f) != std::string::npos) furniture = true;
            double w = furniture ? 0.15 : 1.0;
            if (!tried_.count(view() + " " + p)) w *= 4;
            weight.push_back(w);
        }
        const std::string p = t[std::discrete_distribution<size_t>(weight.begin(), weight.end())(rng_)];
        tried_.insert(view() + " " + p);
        cmd("click " + p);
        if (lastName(p) == "yesBtn" && p.find("menuMc") != std::string::npos) {
            leaveAndContinue(false, true);
            return true;
        }
        return false;
    }

    bool dragSomething() {
        auto* r = root();
        if (!r || !inPlayView()) return false;
        auto t = targets();
        // Now and then the column's scrollbar instead of an item.
        const std::string thumb = "gameMc.mcScrollbar.thumb";
        if (std::uniform_int_distribution<int>(0, 9)(rng_) == 0 &&
            std::find(t.begin(), t.end(), thumb) != t.end()) {
            cmd("drag " + thumb + " " + pick(t));
            return true;
        }
        std::vector<std::string> held;
        for (auto& s : r->slots()) {
            std::string p = kSlotPath + std::to_string(s.slot);
            if (s.visible && std::find(t.begin(), t.end(), p) != t.end()) held.push_back(p);
        }
        if (held.empty()) return false;
        std::vector<std::string> onto;
        for (auto& d : r->tables().drops)
            if (d.view == view()) {
                std::string p = "gameMc." + (d.hit.empty() ? d.target : d.hit);
                if (player_.resolve(p)) onto.push_back(p);
            }
        if (onto.empty() || std::uniform_int_distribution<int>(0, 1)(rng_) == 0) onto = t;
        if (onto.empty()) return false;
        cmd("drag " + pick(held) + " " + pick(onto));
        return true;
    }

    // ---------------------------------------------------------------- invariants

    std::map<int, int> slotItems() {
        std::map<int, int> m;
        if (auto* r = root())
            for (auto& s : r->slots()) m[s.slot] = s.item;
        return m;
    }

    std::set<std::string> trueFlags() {
        std::set<std::string> s;
        if (auto* r = root())
            for (auto& [k, v] : r->flags())
                if (v == "true") s.insert(k);
        return s;
    }

    void before() {
        prevView_ = view();
        prevSlots_ = slotItems();
        prevTrue_ = trueFlags();
    }

    // The view records itself (its label becomes the resume point).
    bool records(const std::string& label) {
        auto* g = gameMc();
        if (!g || isShellView(label)) return false;
        for (auto& v : g->tables().views) {
            if (v.label != label) continue;
            using framework::Records;
            if (v.records == Records::No) return false;
            if (v.records != Records::Default) return true;
            if (label.rfind("iner", 0) == 0) return false;
            if (label.rfind("zoom", 0) == 0) return true;
            return g->tables().family != framework::Family::B || label == "main1";
        }
        return false;
    }

    void noteView() {
        if (records(view())) lastRecording_ = view();
    }

    bool hasRoute() {
        auto* g = gameMc();
        // Routes, and the buttons that dismiss an overlay (pause, menu confirm, hint panel).
        std::set<std::string> routes = {"downbtn", "closeBtn", "closeBtn1", "clstn",     "main",
                                        "MC",      "noBtn",    "buttonMc",  "buttonMc1", "_closeBtn"};
        for (auto& r : g->config().routes) routes.insert(r.name);
        if (g->tables().routes)
            for (auto& r : *g->tables().routes) routes.insert(r.name);
        if (auto own = kOwnNavigation.find(game_); own != kOwnNavigation.end())
            routes.insert(own->second.begin(), own->second.end());
        for (auto& p : targets()) {
            if (p.rfind("gameMc.", 0) != 0) continue;
            // The router sees the clicked clip's own name.
            std::string n = lastName(p);
            if (routes.count(n) || n.find("zoom") != std::string::npos) return true;
        }
        return false;
    }

    void after(bool reloaded) {
        if (!root()) {
            fail("stranded", "no module loaded");
            return;
        }
        // Locked or nothing to tap: waiting must free the player.
        auto stuck = [&] { return root()->locked() || targets().empty(); };
        double waited = 0;
        while (stuck() && waited < kStrandedMs) {
            advance(100);
            waited += 100;
        }
        if (stuck()) {
            fail("stranded", std::string(root()->locked() ? "input lock" : "nothing to tap") +
                                 " still on after " + std::to_string(static_cast<int>(kStrandedMs / 1000)) +
                                 " s of waiting");
            return;
        }
        if (waited > 0 && trace_) std::fprintf(stderr, "  (waited %.0f ms)\n", waited);
        noteView();
        if (inPlayView() && !hasRoute()) {
            // A view may wait for its own step (a puzzle jump); give it the same 10 s.
            double w = 0;
            while (w < kStrandedMs && inPlayView() && !hasRoute()) {
                advance(250);
                w += 250;
            }
            if (inPlayView() && !hasRoute()) {
                std::string t;
                for (auto& p : targets()) t += " " + p;
                fail("exit", "no route out of the view; taps reach" + t);
                return;
            }
            noteView();
        }
        checkItems(reloaded);
        // Outside an inner window every held item shows (a lent item comes back with the lock).
        auto lentStill = [&](int item) {
            auto it = kItemsLentPastTheLock.find(game_);
            if (it != kItemsLentPastTheLock.end())
                for (auto& l : it->second)
                    if (l.item == item && gameMc()->flag(l.from) && !gameMc()->flag(l.until)) return true;
            return false;
        };
        if (!failed_ && inPlayView() && view().rfind("iner", 0) != 0)
            for (auto& s : root()->slots())
                if (!s.visible && !failed_ && !lentStill(s.item))
                    fail("items", "item " + std::to_string(s.item) + " is held in slot " +
                                      std::to_string(s.slot) + " but hidden outside an inner window");
        if (!failed_ && gameMc() && gameMc()->inPlay()) checkRecords();
    }

    void checkItems(bool reloaded) {
        auto now = slotItems();
        std::map<int, int> count;
        auto twice = kItemsHeldTwice.find(game_);
        for (auto& [k, item] : now)
            if (++count[item] == (twice != kItemsHeldTwice.end() && twice->second.count(item) ? 3 : 2))
                fail("items", "item " + std::to_string(item) + " is held in " + std::to_string(count[item]) +
                                  " slots");
        if (failed_ || reloaded || isShellView(prevView_) || isShellView(view())) return;
        std::set<int> was, is;
        for (auto& [k, item] : prevSlots_) was.insert(item);
        for (auto& [k, item] : now) is.insert(item);
        auto nowTrue = trueFlags();
        std::vector<std::string> risen;
        for (auto& f : nowTrue)
            if (!prevTrue_.count(f)) risen.push_back(f);
        const bool rose = !risen.empty();
        for (int item : was) {
            if (is.count(item) || rose) continue;
            bool removed = false;
            for (auto* rules : {&root()->tables().startRemovals, &root()->tables().closeRemovals})
                for (auto& r : *rules)
                    if (r.item == item && r.when.holds(*gameMc())) removed = true;
            if (!removed)
                fail("items", "item " + std::to_string(item) + " left the column and no flag marks its use");
        }
    }

    void checkRecords() {
        auto st = store();
        auto now = slotItems();
        for (int k = 1; k <= framework::kSlots; ++k) {
            auto rec = st.getList("inven" + std::to_string(k));
            auto it = now.find(k);
            std::string key = "inven" + std::to_string(k);
            if (it == now.end()) {
                if (rec && rec->size() >= 4)
                    fail("records",
                         key + " holds " + platform::describeValue(*rec) + " but the slot is empty");
            } else {
                const platform::List want{true, true, static_cast<int32_t>(it->second),
                                          "i" + std::to_string(it->second)};
                if (!rec || *rec != want)
                    fail("records", key + " is " + (rec ? platform::describeValue(*rec) : "absent") +
                                        " but the slot holds item " + std::to_string(it->second));
            }
            if (failed_) return;
        }
    }

    // ---------------------------------------------------------------- leave and continue

    // What the game comes to had the player stayed instead of leaving: the walk's commands up to
    // the one that left (`upTo` of them) replayed on a module of its own, then time left to run
    // until the input lock is off and the view has not changed for 2 s (at most 10 s). Where
    // Continue resumes at another view than the one left (a view that records nothing was
    // left), the stayer goes there too, as a player who stayed would.
    class Stayed {
    public:
        std::string leftAt;
        std::vector<std::string> views;  // the views passed through, in order
        std::set<std::string> flags;     // true at any point

        bool passes(const std::string& v) const {
            return std::find(views.begin(), views.end(), v) != views.end();
        }
        bool start(const std::string& module, const std::vector<std::string>& lines) {
            twin_ = std::make_unique<app::Player>(app::PlayerOptions{.moduleFile = module});
            std::string err;
            if (!twin_->start(err)) return false;
            std::ostringstream out;
            for (auto& l : lines) twin_->runLine(l, 0, out);
            if (!root()) return false;
            leftAt = root()->viewLabel();
            views.push_back(leftAt);
            settle();
            return true;
        }
        // Goes to `view` (unless already there) and lets it settle; true when it then passes
        // through `through`.
        bool visit(const std::string& view, const std::string& through = "") {
            if (!root() || !root()->gameMc || views.back() == view) return through == view;
            const size_t from = views.size();
            root()->gameMc->showView(view);
            views.push_back(root()->viewLabel());
            settle();
            return std::find(views.begin() + from, views.end(), through) != views.end();
        }

    private:
        framework::GameRootMc* root() { return dynamic_cast<framework::GameRootMc*>(twin_->module()); }
        void note() {
            for (auto& [k, v] : root()->flags())
                if (v == "true") flags.insert(k);
        }
        void settle() {
            note();
            double still = 0;
            for (double w = 0; w < kStrandedMs && (root()->locked() || still < 2000); w += 100) {
                twin_->runtime().advance(100);
                note();
                still = root()->viewLabel() == views.back() ? still + 100 : 0;
                if (still == 0) views.push_back(root()->viewLabel());
            }
        }
        std::unique_ptr<app::Player> twin_;
    };
    std::unique_ptr<Stayed> stayed(size_t upTo) {
        auto st = std::make_unique<Stayed>();
        const std::vector<std::string> lines(log_.begin(), log_.begin() + std::min(upTo, log_.size()));
        if (!st->start(std::string(QA_MODULE_DIR) + "/" + std::to_string(game_) + ".so", lines))
            return nullptr;
        return st;
    }

    Snapshot snapshot() {
        Snapshot s;
        auto st = store();
        s.labelname = st.getText("labelname").value_or("");
        s.saved = st.getText("saved").has_value();
        s.timeCount = st.getInt("timeCount").value_or(0);
        s.slots = slotItems();
        const auto& tables = root()->tables();
        std::set<std::string> restored;
        for (auto& f : tables.restoreList ? *tables.restoreList : tables.flags) restored.insert(f);
        for (auto& m : tables.members)
            if (m.restore) restored.insert(m.name);
        for (auto& [k, v] : root()->flags())
            if (restored.count(k)) s.flags[k] = v;
        if (framework::GameMc* g = gameMc()) s.doneViews = g->doneViews;
        return s;
    }

    // Leaves the game (by quitting, or by the menu confirm), loads it again and continues.
    void leaveAndContinue(bool byMenu, bool alreadyLeft = false) {
        // The commands before the one that left the game.
        size_t stayUpTo = alreadyLeft ? log_.size() - 1 : log_.size();
        if (byMenu && !alreadyLeft) {
            cmd("click gameMc.menuMc.MainMeneumc");
            auto t = targets();
            if (std::find(t.begin(), t.end(), "gameMc.menuMc.yesBtn") == t.end()) {
                cmd("click gameMc.menuMc.noBtn");
                byMenu = false;
            } else {
                stayUpTo = log_.size();
                cmd("click gameMc.menuMc.yesBtn");
            }
        }
        if (!byMenu) stayUpTo = log_.size();
        const std::string leftAt = view();
        noteView();
        Snapshot s = snapshot();
        // An item on its way to the column when the game is left, and the "taken" flags that
        // rose in this step.
        int inFlight = 0;
        if (Clip* f = player_.resolve("gameMc.tweenMc"); f && f->visible) inFlight = f->currentFrame();
        std::vector<std::string> takenNow;
        for (auto& f : trueFlags())
            if (!prevTrue_.count(f) && f.find("taken") != std::string::npos) takenNow.push_back(f);
        const int shown = root()->seconds();
        const bool midStep = root()->locked();
        const std::string recorded = lastRecording_;
        if (s.saved && s.timeCount != shown)
            fail("continue", "the store holds timeCount " + std::to_string(s.timeCount) + ", the game " +
                                 std::to_string(shown));
        if (!byMenu) cmd("leave");
        cmd("reload");
        if (failed_) return;
        if (view() != "start") {
            fail("continue", "reload did not show the title view");
            return;
        }
        auto t = targets();
        bool offered = std::find(t.begin(), t.end(), "gameMc.continuebtn") != t.end();
        if (!s.saved) {
            if (offered) fail("continue", "Continue offered with no \"saved\" in the store");
            lastRecording_.clear();
            newGame();
            return;
        }
        if (!offered) {
            fail("continue", "no Continue with \"saved\" in the store");
            return;
        }
        std::uniform_int_distribution<int> d(0, 9);
        const int how = d(rng_);
        if (how == 0) {  // New game over the saved one
            lastRecording_.clear();
            newGame();
            return;
        }
        cmd("continue");
        if (how == 1) cmd("continue");  // a second press in the delay counts for nothing
        if (how == 2) {
            cmd("wait " + std::to_string(d(rng_)));  // quit again before play starts
            cmd("reload");
            cmd("continue");
        }
        ++continues_;
        double w = 0;
        while ((view() == "start" || view() == "game") && w < 900) {
            advance(10);
            w += 10;
        }
        // Where the game would have gone by itself: a view that passes on at once when shown with
        // the stored flags, or a clip that completes a step begun before leaving, takes Continue
        // to the same place; anything else is a fault.
        std::unique_ptr<Stayed> stay;
        bool stayTried = false;
        auto staying = [&]() -> Stayed* {
            if (!stayTried) {
                stayTried = true;
                stay = stayed(stayUpTo);
                if (stay && stay->leftAt != leftAt) stay.reset();  // the replay went elsewhere
            }
            return stay.get();
        };
        if (view() != s.labelname) {
            Stayed* st = staying();
            // Continue shows the stored view: the stayer, left elsewhere, goes there as well.
            const bool same =
                st && (leftAt == s.labelname ? st->passes(view()) : st->visit(s.labelname, view()));
            if (!same) {
                std::string path;
                for (auto& v : st ? st->views : std::vector<std::string>{}) path += " " + v;
                fail("continue", "resumed at " + view() + ", stored labelname was " + s.labelname +
                                     (st ? ", staying would have led through" + path : std::string()));
                return;
            }
        }
        if (!recorded.empty() && recorded != s.labelname)
            fail("continue",
                 "stored labelname " + s.labelname + " but the last recording view shown was " + recorded);
        if (root()->seconds() != s.timeCount)
            fail("continue",
                 "seconds " + std::to_string(root()->seconds()) + ", stored " + std::to_string(s.timeCount));
        auto now = snapshot();
        // Containers whose use is complete leave the column at the start of play.
        std::vector<int> want, got;
        for (auto& [k, item] : s.slots) {
            bool removed = false;
            for (auto& r : root()->tables().startRemovals)
                if (r.item == item && r.when.holds(*gameMc())) removed = true;
            if (!removed) want.push_back(item);
        }
        for (auto& [k, item] : now.slots) got.push_back(item);
        auto describe = [](const std::map<int, int>& m) {
            std::string o;
            for (auto& [k, item] : m) o += " " + std::to_string(k) + ":" + std::to_string(item);
            return o.empty() ? std::string(" none") : o;
        };
        if (want.size() == s.slots.size() ? now.slots != s.slots : got != want)
            fail("continue",
                 "slots before leaving" + describe(s.slots) + ", after Continue" + describe(now.slots));
        // It is neither held nor marked taken: the pickup is offered again.
        bool held = false;
        for (auto& [k, item] : now.slots) held = held || item == inFlight;
        if (inFlight > 0 && !held)
            for (auto& f : takenNow)
                if (now.flags[f] == "true" && !failed_)
                    fail("items", "item " + std::to_string(inFlight) +
                                      " was on its way to the column when the game " +
                                      "was left; after Continue it is not held but " + f + " is true");
        for (auto& [k, v] : s.flags) {
            if (failed_) break;
            // A step cut short under the input lock may be completed by the restored scene
            // clip (a click clip restored open gives its clue): a flag may turn true then.
            if (now.flags[k] == v || (midStep && v == "false" && now.flags[k] == "true")) continue;
            if (v == "false" && now.flags[k] == "true")
                if (Stayed* st = staying()) {
                    if (!st->flags.count(k)) st->visit(view());
                    if (st->flags.count(k)) continue;
                }
            fail("continue", "flag " + k + " was " + v + ", after Continue " + now.flags[k]);
        }
        // The close-ups marked as done stay so; the one resumed at is judged anew.
        for (const auto& group :
             {std::pair{&s.doneViews, &now.doneViews}, std::pair{&now.doneViews, &s.doneViews}})
            for (const std::string& v : *group.first)
                if (v != view() && !group.second->count(v) && !failed_)
                    fail("continue", "close-up " + v + (group.first == &s.doneViews ? " was" : " was not") +
                                         " marked done before leaving, and is" +
                                         (group.first == &s.doneViews ? " not" : "") + " after Continue");
        lastRecording_ = view();
    }

    int game_;
    uint32_t seed_;
    std::mt19937 rng_;
    app::Player player_;
    bool trace_;
    std::set<std::string> off_, offSeen_;
    std::deque<std::string> history_;
    std::vector<std::string> log_;  // every command run on the player, for a replay
    int step_ = 0;
    bool failed_ = false;
    std::string prevView_, lastRecording_;
    std::map<int, int> prevSlots_;
    std::set<std::string> prevTrue_;
    std::optional<std::vector<std::string>> targets_;
    std::set<std::string> views_, flagsSeen_, tried_;
    int maxHeld_ = 0, continues_ = 0;
};

class RandomPlay : public ::testing::TestWithParam<int> {};

TEST_P(RandomPlay, NeverStrandsLosesItemsOrResumesWrongly) {
    const int game = GetParam();
    const std::string module = std::string(QA_MODULE_DIR) + "/" + std::to_string(game) + ".so";
    if (!std::filesystem::exists(module)) GTEST_SKIP() << "no module " << module;
    const int seeds = envInt("QA_SEEDS", 3), steps = envInt("QA_STEPS", 120),
              base = envInt("QA_SEED_BASE", 1);
    for (int s = 0; s < seeds; ++s) {
        Walk w(game, static_cast<uint32_t>(base + s));
        w.run(steps);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, RandomPlay, ::testing::ValuesIn(gamesBuilt()),
                         [](const auto& info) { return "game" + std::to_string(info.param); });

}  // namespace
