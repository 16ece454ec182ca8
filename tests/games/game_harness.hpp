// Machinery shared by the game suites: a game module driven line by line in the headless
// player, a launcher host that records its calls, the walkthrough replayed with leave and close
// marks, and the layout checks against a game's tables. GAME_MODULE and GAME_SCRIPTS come from
// the suite's build.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/player.hpp"
#include "framework/game.hpp"
#include "framework/patterns/common.hpp"
#include "framework/patterns/looks.hpp"

namespace gametest {

inline const std::string kSlots = "gameMc.mcContent.mcContainer.";

inline std::vector<std::string> scriptLines(const std::string& name) {
    std::ifstream in(std::string(GAME_SCRIPTS) + "/" + name);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// A launcher that writes down every call the module makes on it.
struct RecordingHost : framework::LauncherBridge {
    std::vector<std::string> seen;
    void responseFun() override { seen.push_back("responseFun"); }
    void rFun() override { seen.push_back("rFun"); }
    void checkRFun() override { seen.push_back("checkRFun"); }
    void shared_object(int n) override { seen.push_back("shared_object(" + std::to_string(n) + ")"); }
    void walkthroughFun(int n) override { seen.push_back("walkthroughFun(" + std::to_string(n) + ")"); }
    void MainMenu() override { seen.push_back("MainMenu"); }
};

// What differs from game to game.
struct Config {
    std::string storeName;  // the game's store and its key
    std::string storeKey;
    std::vector<std::string> flagNames;         // progress flags compared by flags()
    std::function<std::string(int)> takenFlag;  // when set, save() sets it for every item held
    int recordSlots = 66;                       // inventory records compared by records()
    int resumeWait = 250;                       // ms resume() waits after Continue
    bool resumeChecksView = true;               // resume() asserts the view it lands on
    std::string hotspotSymbol;                  // the game's plain hotspot, for addHotspot()
};

// The module in the headless player, driven line by line.
class Game {
public:
    explicit Game(Config config)
        : config_(std::move(config)), player_(app::PlayerOptions{GAME_MODULE, false, {}, {}}) {
        std::string err;
        EXPECT_TRUE(player_.start(err)) << err;
    }
    // Runs one line or several separated by newlines, up to the first that fails.
    bool run(const std::string& lines) {
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            std::ostringstream out;
            bool ok = player_.runLine(line, ++n_, out);
            log_ += out.str();
            if (!ok) return false;
        }
        return true;
    }
    void must(const std::string& lines) { ASSERT_TRUE(run(lines)) << lines << "\n" << tail(); }
    // Stops at the first failing line.
    void mustAll(const std::vector<std::string>& lines) {
        for (const auto& l : lines) {
            must(l);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    std::string tail() const { return log_.size() > 3000 ? log_.substr(log_.size() - 3000) : log_; }
    framework::ModuleRoot& root() { return *player_.module(); }
    platform::Store store() { return player_.runtime().stores().open(config_.storeName, config_.storeKey); }
    std::string view() { return root().viewLabel(); }
    int seconds() { return root().seconds(); }
    platform::Clip* at(const std::string& path) { return player_.resolve(path); }
    int frame(const std::string& path) {
        platform::Clip* c = at(path);
        return c ? c->currentFrame() : -1;
    }
    bool flag(const std::string& name) {
        for (const auto& [k, v] : root().flags())
            if (k == name) return v == "true";
        ADD_FAILURE() << "no member " << name;
        return false;
    }
    int slot(int k) {
        for (const auto& s : root().slots())
            if (s.slot == k) return s.item;
        return 0;
    }
    // Items held, slot by slot.
    std::vector<int> held() {
        std::vector<int> v;
        for (const auto& s : root().slots())
            if (s.item) v.push_back(s.item);
        return v;
    }
    // (slot, item) of every filled slot.
    std::vector<std::pair<int, int>> slotted() {
        std::vector<std::pair<int, int>> v;
        for (const auto& s : root().slots())
            if (s.item) v.emplace_back(s.slot, s.item);
        return v;
    }
    app::Player& player() { return player_; }
    platform::Runtime& runtime() { return player_.runtime(); }
    platform::Sound& sound() { return player_.sound(); }
    bool locked() { return root().locked(); }

    // A hotspot of that name on the game clip, above the view.
    void addHotspot(const std::string& name) {
        platform::Clip* game = at("gameMc");
        ASSERT_NE(game, nullptr);
        platform::ClipPtr hot = game->library()->create(config_.hotspotSymbol, name);
        hot->x = 300;
        hot->y = 380;
        hot->w = 80;
        hot->h = 40;
        game->addChild(hot);
    }

    // Plays the walkthrough from the title to its last line, under `host` when given.
    void playWalkthrough(framework::LauncherBridge* host = nullptr) {
        if (host) root().getAccess(host, framework::Settings{});
        mustAll(scriptLines("walkthrough.play"));
    }

    // Writes a saved game: the flags set, the items held in slots 1, 2, ..., at `label`.
    void save(const std::string& label, const std::vector<int>& items,
              const std::vector<std::string>& flags) {
        auto s = store();
        s.clear();
        s.set("saved", std::string("saved"));
        s.set("labelname", label);
        s.set("timeCount", int32_t(10));
        for (size_t k = 0; k < items.size(); ++k) {
            s.set("inven" + std::to_string(k + 1),
                  platform::List{true, true, int32_t(items[k]), std::string("i") + std::to_string(items[k])});
            if (config_.takenFlag) s.set(config_.takenFlag(items[k]), true);
        }
        for (const auto& f : flags) s.set(f, true);
        player_.runtime().stores().commit();
    }

    // A saved game continued at `label`; play lands on `lands` (default: `label`). With a host,
    // the module is handed over to it before Continue.
    void resume(const std::string& label, const std::vector<int>& items,
                const std::vector<std::string>& flags, framework::LauncherBridge* host = nullptr,
                const std::string& lands = "") {
        save(label, items, flags);
        must("reload");
        if (::testing::Test::HasFatalFailure()) return;
        if (host) root().getAccess(host, framework::Settings{});
        must("continue");
        must("wait " + std::to_string(config_.resumeWait));
        if (config_.resumeChecksView) {
            ASSERT_EQ(view(), lands.empty() ? label : lands) << tail();
        }
    }

    // The same without stopping the test: the view shown once continued (a view that forwards
    // at once shows its target).
    std::string continueAt(const std::string& label, const std::vector<int>& items,
                           const std::vector<std::string>& flags, framework::LauncherBridge* host = nullptr) {
        save(label, items, flags);
        EXPECT_TRUE(run("reload")) << tail();
        if (host) root().getAccess(host, framework::Settings{});
        EXPECT_TRUE(run("continue\nwait " + std::to_string(config_.resumeWait))) << tail();
        return view();
    }

    // The progress flags and the resume view.
    std::map<std::string, std::string> flags() {
        const auto& names = config_.flagNames;
        std::map<std::string, std::string> m;
        for (auto& [k, v] : root().flags())
            if (k == "currentlabel" || std::find(names.begin(), names.end(), k) != names.end()) m[k] = v;
        return m;
    }
    std::vector<std::string> records() {
        std::vector<std::string> r;
        auto s = store();
        for (int k = 1; k <= config_.recordSlots; ++k) {
            auto v = s.get("inven" + std::to_string(k));
            r.push_back(v ? platform::describeValue(*v) : "absent");
        }
        return r;
    }

protected:
    Config config_;

private:
    app::Player player_;
    int n_ = 0;
    std::string log_;
};

// A case played on a continued game: resumed at `view` with `held` in slots 1, 2, ... and
// `flags` set, then `lines` played, each of which must pass. Afterwards every flag of `nowTrue`
// is set and stored, none of `stillFalse` is set, and the column holds `after` where given.
// An inner window's view is opened from `CaseStart::windowsFrom` by pressing the last held item
// whose window it is (that item is held first when the case holds none).
struct Case {
    const char* name;
    const char* view;
    std::vector<int> held;
    std::vector<std::string> flags;
    std::vector<std::string> lines;
    std::vector<std::string> nowTrue = {};
    std::vector<std::string> stillFalse = {};
    std::optional<std::vector<int>> after = {};  // items held afterwards, slot by slot
    const char* shownAt = nullptr;               // the view play resumes in, when it passes on from `view`
};

// Where a game's cases start.
struct CaseStart {
    std::string windowsFrom = "main1";  // the view an inner window is opened from
    int settleMs = 0;                   // waited after the lines, before the checks
};

// Resumes `g` where case `c` starts; false when it could not (the failure is reported).
inline bool startCase(Game& g, const Case& c, const CaseStart& start) {
    const std::string view = c.view;
    const framework::InnerWindowDef* window = nullptr;
    if (auto* root = dynamic_cast<framework::GameRootMc*>(&g.root()))
        for (const auto& w : root->tables().windows)
            if (w.label == view) window = &w;
    if (!window) {
        g.resume(view, c.held, c.flags, nullptr, c.shownAt ? c.shownAt : "");
        return !::testing::Test::HasFatalFailure();
    }
    auto opens = [&](int item) {
        const std::string tag = "i" + std::to_string(item);
        return std::find(window->tags.begin(), window->tags.end(), tag) != window->tags.end();
    };
    std::vector<int> held = c.held;
    auto opener = std::find_if(held.rbegin(), held.rend(), opens);
    int item = opener == held.rend() ? 0 : *opener;
    if (!item && !window->tags.empty()) {
        item = framework::itemOfTag(window->tags.front());
        held.insert(held.begin(), item);
    }
    g.resume(start.windowsFrom, held, c.flags);
    if (::testing::Test::HasFatalFailure()) return false;
    const size_t slot = static_cast<size_t>(std::find(held.begin(), held.end(), item) - held.begin()) + 1;
    g.must("click " + kSlots + "i" + std::to_string(slot));
    if (::testing::Test::HasFatalFailure()) return false;
    EXPECT_EQ(g.view(), view) << g.tail();
    return g.view() == view;
}

// Plays every case on a fresh game G.
template <class G>
void playCases(const std::vector<Case>& cases, const CaseStart& start = {}) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G g;
        if (!startCase(g, c, start)) continue;
        g.mustAll(c.lines);
        if (::testing::Test::HasFatalFailure()) return;
        if (start.settleMs > 0) g.must("wait " + std::to_string(start.settleMs));
        for (const auto& f : c.nowTrue) {
            EXPECT_TRUE(g.flag(f)) << f;
            EXPECT_EQ(g.store().getBool(f), std::optional<bool>(true)) << f << " is not stored";
        }
        for (const auto& f : c.stillFalse) EXPECT_FALSE(g.flag(f)) << f;
        if (c.after) {
            EXPECT_EQ(g.held(), *c.after);
        }
    }
}

// `first` was called on the host, and `then` after it.
inline void expectCalledInOrder(const RecordingHost& host, const std::string& first,
                                const std::string& then) {
    auto a = std::find(host.seen.begin(), host.seen.end(), first);
    auto b = std::find(host.seen.begin(), host.seen.end(), then);
    ASSERT_NE(a, host.seen.end()) << first;
    ASSERT_NE(b, host.seen.end()) << then;
    EXPECT_LT(a - host.seen.begin(), b - host.seen.begin());
}

// How a game comes back from Continue.
struct Replay {
    int marks = 0;                    // leave and close marks in the walkthrough
    std::string endView = "start";    // the view after the last line
    std::string setupView = "start";  // shown right after Continue (empty: not checked)
    int setupWait = 199;              // ms after Continue the set-up view still shows
    int settleWait = 6;               // ms after that until the resumed view
    bool checkRecords = true;         // the inventory records come back
    bool checkSlotsVisible = true;    // every filled slot shows
    bool checkClock = true;           // the clock runs on from the stored seconds
    bool checkTimeText = true;        // and the time text shows them
    bool checkCurrentLabel = true;    // currentlabel is the view resumed at
    bool checkUnlocked = false;       // input is free once resumed
};

// Plays the walkthrough and, at each mark, leaves the game and continues it: "# leave" by the
// menu confirm, "# close" by dropping the module mid-step (the application closed). A mark may
// name the view play resumes at (view=) and what to press again afterwards (reopen=, paths
// separated by commas). View, flags, records, slots and seconds must come back.
inline void replayLeavingAndContinuing(Game& g, const Replay& r) {
    int marks = 0;
    for (const auto& l : scriptLines("walkthrough.play")) {
        if (::testing::Test::HasFatalFailure()) return;
        const bool leave = l.rfind("# leave", 0) == 0, close = l.rfind("# close", 0) == 0;
        if (!leave && !close) {
            g.must(l);
            continue;
        }
        SCOPED_TRACE(l);
        ++marks;
        std::string resumeAt = g.store().getText("labelname").value_or("?"), reopen;
        std::istringstream words(l.substr(7));
        for (std::string w; words >> w;) {
            if (w.rfind("view=", 0) == 0) resumeAt = w.substr(5);
            if (w.rfind("reopen=", 0) == 0) reopen = w.substr(7);
        }
        auto flags = g.flags();
        if (r.checkCurrentLabel) flags["currentlabel"] = resumeAt;
        const auto records = g.records();
        const int seconds = g.seconds();
        const auto held = g.slotted();
        if (leave) g.mustAll({"click gameMc.menuMc.MainMeneumc", "click gameMc.menuMc.yesBtn"});
        g.mustAll({"reload", "expect visible gameMc.continuebtn true", "continue"});
        if (r.setupWait > 0) g.must("wait " + std::to_string(r.setupWait));
        if (!r.setupView.empty()) {
            EXPECT_EQ(g.view(), r.setupView);
        }
        g.must("wait " + std::to_string(r.settleWait));
        EXPECT_EQ(g.view(), resumeAt);
        EXPECT_EQ(g.flags(), flags);
        if (r.checkRecords) {
            EXPECT_EQ(g.records(), records);
        }
        EXPECT_EQ(g.seconds(), seconds);
        EXPECT_EQ(g.slotted(), held);
        if (r.checkUnlocked) {
            EXPECT_FALSE(g.root().locked());
        }
        if (r.checkSlotsVisible) {
            for (const auto& s : g.root().slots()) {
                if (s.item) {
                    EXPECT_TRUE(s.visible) << "slot " << s.slot;
                }
            }
        }
        if (r.checkClock) {
            g.must("wait 1000");
            EXPECT_EQ(g.seconds(), seconds + 1);
            if (r.checkTimeText) {
                EXPECT_EQ(g.at("gameMc.timeText")->text, framework::GameMc::timeText(seconds + 1));
            }
        }
        std::istringstream paths(reopen);
        for (std::string p; std::getline(paths, p, ',');) g.must("click " + p);
    }
    EXPECT_EQ(marks, r.marks);
    EXPECT_EQ(g.view(), r.endView);
}

// How far the navigation check explores.
struct Explore {
    int depth = 14;       // clicks on one path at most
    size_t views = 160;   // views reached at most
    int settleMs = 1500;  // after each click: arrival scenes run and release the lock
    // Furniture and the inventory column (with what they hold): not ways between views.
    std::set<std::string> skip = {"gameMc.pausebut", "gameMc.pauseMc",     "gameMc.btnMute",
                                  "gameMc.soundmc",  "gameMc.menuMc",      "gameMc.hintMc",
                                  "gameMc.rateBtn",  "gameMc.mcScrollbar", "gameMc.mcContent"};
};

// The views clicks alone reach from a new game, with the clicks that reach each first and every
// move between two views seen on the way.
struct Reach {
    std::map<std::string, std::vector<std::string>> paths;  // view -> clicks from the first view
    std::set<std::pair<std::string, std::string>> moves;    // (from, to)
    std::string first;                                      // the view a new game opens on
};

// From a new game, with no item used and no puzzle solved, every click that changes the view is
// followed breadth first; each path is replayed from a fresh start.
inline Reach exploreByClicks(Game& g, const Explore& e = {}) {
    Reach r;
    auto fresh = [&](const std::vector<std::string>& path) {
        if (!g.run("reload\nclick gameMc.playbtn\nwait 1000\nclick gameMc.backbtn\nwait " +
                   std::to_string(e.settleMs)))
            return false;
        for (const auto& c : path)
            if (!g.run("click " + c + "\nwait " + std::to_string(e.settleMs))) return false;
        return true;
    };
    auto candidates = [&] {
        std::vector<std::string> out;
        for (const auto& c : g.player().clickables()) {
            bool skipped = c == "gameMc";  // the game clip itself
            for (const auto& s : e.skip)
                if (c == s || c.rfind(s + ".", 0) == 0) skipped = true;
            if (!skipped) out.push_back(c);
        }
        return out;
    };
    if (!fresh({})) {
        ADD_FAILURE() << "no new game\n" << g.tail();
        return r;
    }
    r.first = g.view();
    r.paths[r.first] = {};
    std::vector<std::string> queue{r.first};
    for (size_t q = 0; q < queue.size() && r.paths.size() < e.views; ++q) {
        const std::string from = queue[q];
        const std::vector<std::string> path = r.paths[from];
        if (static_cast<int>(path.size()) >= e.depth) continue;
        if (!fresh(path) || g.view() != from) continue;
        for (const auto& c : candidates()) {
            if (!fresh(path)) break;
            if (!g.run("click " + c + "\nwait " + std::to_string(e.settleMs))) continue;
            const std::string to = g.view();
            if (to == from) continue;
            r.moves.insert({from, to});
            if (r.paths.count(to)) continue;
            auto next = path;
            next.push_back(c);
            r.paths[to] = next;
            queue.push_back(to);
        }
    }
    return r;
}

inline std::string describePath(const std::vector<std::string>& path) {
    std::string s = "new game";
    for (const auto& c : path) s += ", click " + c;
    return s;
}

// Every lock really locks: none of `locked` (views behind a lock, a used item or a solved
// puzzle) is reached by clicks alone, and every view reached has a way back to a view it is
// reached from.
inline void expectLocksHold(Game& g, const std::vector<std::string>& locked, const Explore& e = {}) {
    const Reach r = exploreByClicks(g, e);
    ASSERT_FALSE(r.first.empty());
    for (const auto& v : locked) {
        auto it = r.paths.find(v);
        EXPECT_TRUE(it == r.paths.end()) << "locked view " << v << " reached: " << describePath(it->second);
    }
    for (const auto& [v, path] : r.paths) {
        if (v == r.first) continue;
        bool back = false;
        for (const auto& [from, to] : r.moves)
            if (to == v && r.moves.count({v, from})) back = true;
        EXPECT_TRUE(back) << "no way back from " << v << " (" << describePath(path) << ")";
    }
}

// ---------------------------------------------------------------- what a player sees

// Every clip drawn under `c` as the player sees it, in drawing order, with the clip it shows
// (the clips of platform::screenLines, kept with their clip for the leak check).
inline void collectShown(const platform::Clip& c, double alpha,
                         std::vector<std::pair<const platform::Clip*, platform::Shown>>& out) {
    if (!c.visible || c.discarded()) return;
    alpha *= c.alpha;
    if (alpha <= 0) return;
    if (c.w > 0 && c.h > 0) out.emplace_back(&c, platform::shown(c));
    for (const auto& ch : c.children()) collectShown(*ch, alpha, out);
}

// What the player sees now under `root` (the runtime's root: every layer).
inline std::vector<std::pair<const platform::Clip*, platform::Shown>> onScreen(const platform::Clip& root) {
    std::vector<std::pair<const platform::Clip*, platform::Shown>> out;
    collectShown(root, 1.0, out);
    return out;
}
inline std::vector<std::pair<const platform::Clip*, platform::Shown>> onScreen(Game& g) {
    return onScreen(g.runtime().root());
}

// A clip as the player sees it in a view that Continue reaches with the given flags set.
struct ShownClip {
    const char* view;
    std::vector<std::string> flags;
    const char* clip;
    platform::Kind kind;
    const char* caption;
};

// Resumes a fresh game G at each case's view (`rootOf` gives what the player sees of it) and
// checks the named clip's kind and caption.
template <class G, class RootOf>
void expectShownClips(const std::vector<ShownClip>& cases, RootOf rootOf) {
    for (const ShownClip& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.clip);
        G g;
        g.resume(c.view, {}, c.flags);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(g.view(), c.view) << g.tail();
        const auto shown = onScreen(rootOf(g));
        const auto it = std::find_if(shown.begin(), shown.end(),
                                     [&](const auto& s) { return s.first->name() == c.clip; });
        ASSERT_NE(it, shown.end());
        EXPECT_EQ(it->second.kind, c.kind);
        EXPECT_EQ(it->second.caption, c.caption);
    }
}
template <class G>
void expectShownClips(const std::vector<ShownClip>& cases) {
    expectShownClips<G>(cases, [](G& g) -> const platform::Clip& { return g.runtime().root(); });
}

// The texts of the clues on the screen now, in drawing order.
inline std::vector<std::string> cluesOnScreen(const platform::Clip& root) {
    std::vector<std::string> v;
    for (const auto& [clip, s] : onScreen(root))
        if (s.kind == platform::Kind::Clue) v.push_back(s.text);
    return v;
}
inline std::vector<std::string> cluesOnScreen(Game& g) { return cluesOnScreen(g.runtime().root()); }

// A clue shown as `text` by a clip of kind Clue, alone or after the mark it shares with its puzzle
// ("Red star: 5 7 9 10", "Red star, first: 9", the mark over a clue of lines).
inline bool clueOnScreen(const platform::Clip& root, const std::string& text) {
    const auto texts = cluesOnScreen(root);
    return std::any_of(texts.begin(), texts.end(), [&text](const std::string& t) {
        if (t == text) return true;
        if (t.size() <= text.size() || t.compare(t.size() - text.size(), text.size(), text) != 0)
            return false;
        const std::string before = t.substr(0, t.size() - text.size());
        for (const char* sep : {": ", ", ", "\n"})
            if (before.size() > std::strlen(sep) &&
                before.compare(before.size() - std::strlen(sep), std::string::npos, sep) == 0 &&
                before.find_first_of(":\n") >= before.size() - std::strlen(sep))
                return true;
        return false;
    });
}
inline bool clueOnScreen(Game& g, const std::string& text) { return clueOnScreen(g.runtime().root(), text); }

// Captions and texts on the screen that give away an instance name, a view label or a frame
// number: the clip's own name or the view's label, a frame mark ("#13"), or a word mixing
// letters and digits ("zoom5", "i1"). A pickup or held item captioned by its item's name may
// share it with its instance when that is a plain lowercase word ("lever").
inline std::vector<std::string> leaksOnScreen(const platform::Clip& root, const std::string& view) {
    // A word as an item's name reads: letters, lower case after a first capital ("Duster").
    auto plainWord = [](const std::string& w) {
        return w.size() > 2 && std::isalpha(static_cast<unsigned char>(w[0])) &&
               std::all_of(w.begin() + 1, w.end(), [](unsigned char c) { return std::islower(c); });
    };
    auto leaks = [&](const std::string& t, const std::string& name, platform::Kind kind) {
        if (t.empty()) return false;
        const bool item = kind == platform::Kind::Pickup || kind == platform::Kind::HeldItem;
        if ((t == name && !(item && plainWord(t))) || t == view) return true;
        for (size_t h = t.find('#'); h != std::string::npos; h = t.find('#', h + 1))
            if (h + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[h + 1]))) return true;
        std::istringstream words(t);
        for (std::string w; words >> w;) {
            const bool letters =
                std::any_of(w.begin(), w.end(), [](unsigned char c) { return std::isalpha(c); });
            const bool digits =
                std::any_of(w.begin(), w.end(), [](unsigned char c) { return std::isdigit(c); });
            if (letters && digits) return true;
        }
        return false;
    };
    std::vector<std::string> bad;
    for (const auto& [clip, s] : onScreen(root))
        for (const std::string* t : {&s.caption, &s.text})
            if (leaks(*t, clip->name(), s.kind)) bad.push_back(clip->path() + ": \"" + *t + "\"");
    return bad;
}
inline std::vector<std::string> leaksOnScreen(Game& g) { return leaksOnScreen(g.runtime().root(), g.view()); }

inline void expectNoLeaksOnScreen(Game& g) {
    EXPECT_EQ(leaksOnScreen(g), std::vector<std::string>{}) << "in " << g.view();
}

// The path of the inventory slot that holds `item` (empty: none does).
inline std::string slotHolding(Game& g, int item) {
    for (const auto& [slot, held] : g.slotted())
        if (held == item) return kSlots + "i" + std::to_string(slot);
    return {};
}

// A game continued at `from` with `items` and `flags`, where `enter` shows the clue's view and
// `leave` closes it again.
struct Reopen {
    std::string from;
    std::vector<int> items;
    std::vector<std::string> flags;
    std::string enter;
    std::string leave;
};

// A clued puzzle: its clue's text in the view that shows it, and what makes
// the puzzle needed in the walkthrough: its solved flag set, or the first line starting with
// `touch` played in `touchView`, whichever comes first. `reach` shows the clue's view at that
// moment where the walkthrough never does before; `reopen`, when it has `enter` lines, shows the
// view in a continued game, closes it and shows it again. Once seen, a clue shows on every later
// line its view does, unless it is `passing`.
struct CluedPuzzle {
    std::string puzzle;
    std::string view;
    std::string text;
    std::string solved;
    std::function<void(Game&)> reach = {};
    std::string touch = {};
    std::string touchView = {};
    Reopen reopen = {};
    bool passing = false;  // shown only while the play shows it (a lit drawer): not on every later line
};

// Lines of a reopening: a close-up continued into (`inView`), left by Back and entered again
// from its room (`backAndIn`); an inner window opened from the first slot.
inline std::string inView(const std::string& view) { return "expect view " + view; }
inline std::string backAndIn(const std::string& view) { return "click gameMc.downbtn\nclick gameMc." + view; }
inline std::string firstSlotWindow(const std::string& view) {
    return "click " + kSlots + "i1\nexpect view " + view;
}

inline bool clueInView(Game& g, const CluedPuzzle& c) {
    return g.view() == c.view && clueOnScreen(g, c.text);
}

// Plays the walkthrough line by line; after every line nothing on the screen leaks a name.
// Each clue is seen in its view before its puzzle is needed (where `reach` is given: in a second
// play up to that moment, by `reach`), and once seen it shows whenever its view does for the
// rest of the play, whatever was used up or closed in between. Each `reopen` shows the clue on
// entering, and again after its view was closed and entered anew, the puzzle still unsolved.
inline void expectCluesAlongWalkthrough(const std::function<std::unique_ptr<Game>()>& newGame,
                                        const std::vector<CluedPuzzle>& clues) {
    std::vector<std::string> lines;
    for (const auto& l : scriptLines("walkthrough.play"))
        if (!l.empty() && l[0] != '#') lines.push_back(l);
    for (const auto& c : clues) EXPECT_FALSE(c.text.empty()) << c.puzzle << ": no clue text";
    std::vector<bool> seen(clues.size(), false);
    std::vector<size_t> neededAt(clues.size(), lines.size());
    {
        std::unique_ptr<Game> g = newGame();
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            for (size_t k = 0; k < clues.size(); ++k) {
                const CluedPuzzle& c = clues[k];
                if (neededAt[k] == lines.size() && !c.touch.empty() && g->view() == c.touchView &&
                    line.rfind(c.touch, 0) == 0)
                    neededAt[k] = n;
            }
            g->must(line);
            if (::testing::Test::HasFatalFailure()) return;
            for (const auto& leak : leaksOnScreen(*g)) ADD_FAILURE() << "after \"" << line << "\": " << leak;
            for (size_t k = 0; k < clues.size(); ++k) {
                const CluedPuzzle& c = clues[k];
                const bool needed = neededAt[k] < lines.size();
                if (!needed && !c.solved.empty() && g->flag(c.solved)) {
                    neededAt[k] = n;
                    continue;
                }
                if (g->view() != c.view) continue;
                const bool shows = clueOnScreen(*g, c.text);
                if (!c.passing) {
                    EXPECT_TRUE(shows || !seen[k])
                        << c.puzzle << ": clue gone from " << c.view << " after \"" << line << "\"";
                }
                if (!needed) seen[k] = seen[k] || shows;
            }
        }
    }
    for (size_t k = 0; k < clues.size(); ++k) {
        const CluedPuzzle& c = clues[k];
        SCOPED_TRACE(c.puzzle);
        EXPECT_LT(neededAt[k], lines.size()) << "the walkthrough never needs it";
        if (neededAt[k] == lines.size()) continue;
        if (!c.reach) {
            EXPECT_TRUE(seen[k]) << "needed at \"" << lines[neededAt[k]] << "\" before its clue \"" << c.text
                                 << "\" showed in " << c.view;
        } else {
            std::unique_ptr<Game> g = newGame();
            for (size_t n = 0; n < neededAt[k]; ++n) g->must(lines[n]);
            c.reach(*g);
            if (::testing::Test::HasFatalFailure()) return;
            EXPECT_TRUE(clueInView(*g, c))
                << "no clue \"" << c.text << "\" in " << c.view << " (in " << g->view() << ")";
            expectNoLeaksOnScreen(*g);
        }
        if (c.reopen.enter.empty()) continue;
        std::unique_ptr<Game> g = newGame();
        ASSERT_EQ(g->continueAt(c.reopen.from, c.reopen.items, c.reopen.flags), c.reopen.from);
        for (int showing = 1; showing <= 2; ++showing) {
            if (showing == 2) g->must(c.reopen.leave);
            g->must(c.reopen.enter);
            if (::testing::Test::HasFatalFailure()) return;
            EXPECT_TRUE(clueInView(*g, c)) << "showing " << showing << " in " << g->view();
            expectNoLeaksOnScreen(*g);
            if (!c.solved.empty()) {
                EXPECT_FALSE(g->flag(c.solved));
            }
        }
    }
}

// Plays the walkthrough and fails where, while a view is being shown, a clip releases the input
// lock that another clip of that view took on its arrival and the holder never takes it again
// (its cut-scene then plays unlocked). A holder that takes the lock on every frame keeps it.
inline void expectNoArrivalLockReleasedByAnother(Game& g) {
    struct Event {
        std::string by;
        bool on;
    };
    std::vector<Event> events;
    framework::patterns::watchLocks([&](const platform::Clip& c, bool on) {
        events.push_back({c.path(), on});
    });
    for (const auto& line : scriptLines("walkthrough.play")) {
        events.clear();
        const std::string before = g.view();
        const bool ok = g.run(line);
        EXPECT_TRUE(ok) << line << "\n" << g.tail();
        if (!ok) break;
        if (g.view() == before) continue;
        std::set<std::string> holders;
        std::map<std::string, std::string> robbed;  // holder -> the clip that released its lock
        for (const auto& e : events) {
            if (e.on) {
                robbed.erase(e.by);
                holders.insert(e.by);
                continue;
            }
            if (holders.erase(e.by)) continue;
            for (const auto& h : holders) robbed.emplace(h, e.by);
            holders.clear();
        }
        for (const auto& [holder, by] : robbed)
            ADD_FAILURE() << "view " << g.view() << ": " << by << " releases the lock " << holder
                          << " took on arrival, at: " << line;
    }
    framework::patterns::watchLocks({});
}

// What a new player reads along the walkthrough: the caption of every drop place drawn, by
// "view path", and every clip drawn in a look that asks to be used (a place, a button, a
// hotspot, a link, a door, a pickup) with no caption to say what it is.
struct SeenAlong {
    std::map<std::string, std::string> places;
    std::set<std::string> uncaptioned;
};
inline SeenAlong seenAlongWalkthrough(Game& g) {
    using platform::Kind;
    static const std::set<Kind> used = {Kind::Place,    Kind::PuzzleButton, Kind::Hotspot, Kind::RoomLink,
                                        Kind::BackLink, Kind::Door,         Kind::Pickup};
    SeenAlong seen;
    for (const auto& line : scriptLines("walkthrough.play")) {
        if (line.empty() || line[0] == '#') continue;
        g.must(line);
        if (::testing::Test::HasFatalFailure()) break;
        for (const auto& [clip, s] : onScreen(g)) {
            std::string path = clip->path();  // from the game clip, as the scripts name it
            if (const size_t at = path.find("gameMc."); at != std::string::npos) path.erase(0, at);
            const std::string where = g.view() + " " + path;
            if (s.kind == Kind::Place) seen.places[where] = s.caption;
            if (used.count(s.kind) && s.caption.empty()) seen.uncaptioned.insert(where);
        }
    }
    return seen;
}

// The text a clue shows, as the presentation derives it from the puzzle's answer.
inline std::string clueTextOf(const framework::GameTables& tables, const std::string& symbol) {
    for (const auto& c : tables.presentation.clues)
        if (c.symbol == symbol) return framework::formatClue(c);
    ADD_FAILURE() << "no clue row for " << symbol;
    return "";
}

}  // namespace gametest
