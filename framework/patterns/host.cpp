// The game clip as the host of its scene clips.
#include "framework/game.hpp"
#include "framework/patterns/common.hpp"

namespace framework::patterns {

namespace {

class GameHost : public Host {
public:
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
    void endAfter(double ms, std::function<void()> end) override { g_.deferEnd(ms, std::move(end)); }

private:
    GameMc& g_;
    ClipStyle style_;
};

}  // namespace

std::unique_ptr<Host> adaptHost(platform::Clip& c) {
    if (auto* g = dynamic_cast<GameMc*>(&c)) return std::make_unique<GameHost>(*g);
    return nullptr;
}

}  // namespace framework::patterns
