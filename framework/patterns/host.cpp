// The game clip as the host of its scene clips.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "framework/game.hpp"
#include "framework/patterns/common.hpp"

namespace framework::patterns {

namespace {

// Splits on the space character only and lower-cases each word, so names compare without regard to
// case. The space appended to the input flushes the last word, and runs of spaces give no empty
// words.
std::vector<std::string> wordsOf(const std::string& s) {
    std::vector<std::string> words;
    std::string w;
    for (char ch : s + ' ') {
        if (ch != ' ') {
            w += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        } else if (!w.empty()) {
            words.push_back(std::move(w));
            // A moved-from string has an unspecified value, so it is emptied before the next word
            // is collected.
            w.clear();
        }
    }
    return words;
}

}  // namespace

std::string sharedName(const std::vector<std::string>& names) {
    if (names.empty()) return {};
    const auto first = wordsOf(names.front());
    std::string shared;
    // The result keeps the first name's word order: "Red key" and "Key of red wax" give "red key",
    // capitalised below to "Red key".
    for (const std::string& w : first) {
        const bool everywhere = std::all_of(names.begin() + 1, names.end(), [&w](const std::string& n) {
            const auto ws = wordsOf(n);
            return std::find(ws.begin(), ws.end(), w) != ws.end();
        });
        if (everywhere && w != "a" && w != "an" && w != "the") shared += (shared.empty() ? "" : " ") + w;
    }
    // Identical names replace the word-by-word result, which keeps their articles and inner
    // capitals: "The Key" twice stays "The Key", not "Key". A single name also ends up here.
    if (std::all_of(names.begin(), names.end(), [&](const std::string& n) { return n == names.front(); }))
        shared = names.front();
    // Must come before the capitalising, which writes to the first character. Names with no word
    // in common, or all blank, end here.
    if (shared.empty()) return "Filled";
    shared[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shared[0])));
    return shared;
}

namespace {

class GameHost : public Host {
public:
    // The style is worked out once, here; later changes to the tables' family or tweaks do not
    // reach it.
    explicit GameHost(GameMc& g) : g_(g), style_(patterns::clipStyle(g.tables().family, g.tables().tweaks)) {}
    platform::Clip& gameClip() override { return g_; }
    const ClipStyle& clipStyle() override { return style_; }
    bool flag(const std::string& name) override { return g_.flag(name); }
    void setFlag(const std::string& name) override { g_.setFlag(name); }
    void lock() override { g_.data().enablefalse(); }
    void unlock() override { g_.data().enabletrue(); }
    bool locked() override { return g_.data().locked(); }
    void playsound(const std::string& name) override { g_.playsound(name); }
    bool clickFunction(int item, const std::string& takenFlag) override {
        // A full column refuses the pickup (the game clip releases the lock itself).
        bool room = g_.checkEmpyplace() != 0;
        // The room is read before this call because the pickup may itself take the last free slot;
        // read afterwards, that success would look like a refusal.
        g_.clickFunction(item, takenFlag);
        return room;
    }
    void visiblefalse(int item) override { g_.visiblefalse(item); }
    void visibletrue(int item) override { g_.visibletrue(item); }
    void showView(const std::string& label) override { g_.showView(label); }
    void removel() override { g_.removel(); }
    void clearStore() override {
        if (g_.sharedobj) g_.sharedobj->clear();
    }
    bool checkvariables(int count, const std::string& prefix) override {
        return g_.checkvariables(count, prefix);
    }
    std::string itemName(int item) override { return framework::itemName(g_.tables(), item); }
    std::string placedName(const std::string& flag) override {
        std::vector<std::string> names;
        // Rules of every view count. Tags that give no positive item id are skipped, and if no
        // name is collected sharedName returns an empty string.
        for (const DropRule& r : g_.tables().drops) {
            if (std::find(r.flagsSet.begin(), r.flagsSet.end(), flag) == r.flagsSet.end()) continue;
            for (const std::string& tag : r.items)
                if (const int id = framework::itemOfTag(tag); id > 0)
                    names.push_back(framework::itemName(g_.tables(), id));
        }
        return sharedName(names);
    }
    void endAfter(double ms, std::function<void()> end) override { g_.deferEnd(ms, std::move(end)); }

private:
    GameMc& g_;
    ClipStyle style_;
};

}  // namespace

// The host keeps a plain reference to the clip, so it must not be used after the clip is gone.
std::unique_ptr<Host> adaptHost(platform::Clip& c) {
    if (auto* g = dynamic_cast<GameMc*>(&c)) return std::make_unique<GameHost>(*g);
    return nullptr;
}

}  // namespace framework::patterns
