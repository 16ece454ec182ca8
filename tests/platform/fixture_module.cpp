// A tiny module: a title, a room with a hotspot to a close-up and back, one flag, one store key.
#include <memory>

#include "framework/module.hpp"
#include "platform/runtime.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

namespace {

using namespace platform;

// Arriving at frame 2 or 3 writes that frame's label to the store, but a new root still starts on
// frame 1. After a reload the view is therefore "start" while the stored labelname still reads
// "zoom1".
class FixtureRoot : public framework::ModuleRoot {
public:
    explicit FixtureRoot(Runtime& rt) : lib_(rt), store_(rt.stores().open("99", "fixture")) {
        lib_.define("btn").role = Role::Button;
        Symbol& g = lib_.define("FixtureGame", 3);
        g.label(1, "start").label(2, "main1").label(3, "zoom1");
        // The last two numbers are the first and last frame a child lives on, so each button
        // exists in one view only.
        g.place("playbtn", "btn", {350, 200, 100, 40}, 1, 1);
        g.place("zoom1", "btn", {100, 100, 80, 80}, 2, 2);
        g.place("downbtn", "btn", {360, 420, 80, 40}, 3, 3);
        // Handlers are attached in the frame script because the button is made afresh whenever its
        // frame is entered; one attached only once would be lost with the old button.
        g.script(1, [this](Clip& c) {
            c.child("playbtn")->on(EventType::Click, "go", [&c](Event&) { c.gotoAndStop("main1"); });
        });
        // One write per arrival: walking to main1, zoom1 and back to main1 gives three changes,
        // although the key is the same.
        g.script(2, [this](Clip& c) {
            store_.set("labelname", std::string("main1"));
            c.child("zoom1")->on(EventType::Click, "go", [this, &c](Event&) {
                seen_ = true;
                rt_().sound().play("button");
                c.gotoAndStop("zoom1");
            });
        });
        g.script(3, [this](Clip& c) {
            store_.set("labelname", std::string("zoom1"));
            c.child("downbtn")->on(EventType::Click, "back", [&c](Event&) { c.gotoAndStop("main1"); });
        });
        rt.sound().registerName("button");
        bind(&lib_, nullptr, &rt);
        addChild(lib_.create("FixtureGame", "gameMc"));
    }
    ~FixtureRoot() override {
        // The auto makes a copy, so removing children does not disturb the loop. Emptying the root
        // here also lets the clips go before lib_ and store_, which are destroyed ahead of the
        // base class.
        auto kids = children();
        for (auto& k : kids) removeChild(k.get());
    }
    void getAccess(framework::LauncherBridge* c, const framework::Settings&) override {
        if (c) c->responseFun();
    }
    int catalogueNumber() const override { return 99; }
    Clip* gameClip() override { return child("gameMc"); }
    void setPausevar(bool) override {}
    void soundreset() override {}
    std::string viewLabel() override { return gameClip()->currentLabel(); }
    bool locked() override { return !gameClip()->mouseEnabled; }
    int seconds() override { return 0; }
    std::vector<framework::SlotState> slots() override { return {{1, 4, true}}; }
    std::string saveStoreName() const override { return "fixture"; }
    std::vector<std::pair<std::string, std::string>> flags() override {
        return {{"zoom_seen", seen_ ? "true" : "false"}, {"currentlabel", viewLabel()}};
    }

private:
    Runtime& rt_() { return runtime(); }
    SymbolLibrary lib_;
    Store store_;
    bool seen_ = false;
};

}  // namespace

// C linkage keeps the name unmangled, so it can be looked up by name in the built module.
extern "C" uint32_t vandrel_module_abi() { return framework::kModuleAbi; }
extern "C" framework::ModuleRoot* vandrel_module_create(platform::Runtime* rt) {
    return new FixtureRoot(*rt);
}
