// The game clip shell, the flag record and the module root that every game runs on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/module.hpp"
#include "framework/tables.hpp"
#include "platform/clip.hpp"
#include "platform/runtime.hpp"
#include "platform/store.hpp"

namespace framework {

class GameMc;
class GameRootMc;
class SoundPanelMc;

constexpr int kSlots = 66;
// The longest play time a stored count may hold, in seconds.
constexpr int32_t kMaxPlaySeconds = 7 * 24 * 3600;

// The flag record of one loaded module: generic members, progress flags, added members.
class Data {
public:
    explicit Data(const GameTables& tables);

    // Generic members.
    platform::Clip* stageIns = nullptr;
    int32_t langvar = 1;
    double volumse = 1;
    bool bgsoundon = false;
    bool effctsound = false;
    int32_t timeCount = 0;
    std::string currentlabel = "main1";

    // Input lock on the game clip: one state, the last call wins.
    void enablefalse();
    void enabletrue();
    bool locked() const;
    void resets();

    // Progress flags by name. An undeclared name reads false and is never created.
    bool flag(const std::string& name) const;
    bool setFlag(const std::string& name, bool value);  // false (and a trace) for an undeclared name
    bool isFlag(const std::string& name) const;
    const std::vector<std::string>& flagNames() const { return flagNames_; }

    // Any member by name (generic, flag or added member); nullopt for an unknown name.
    std::optional<platform::Value> value(const std::string& name) const;
    // Sets a member by name; the value must have the member's type. False otherwise.
    bool setValue(const std::string& name, const platform::Value& v);
    bool has(const std::string& name) const;

    // Every member by name as text, in a fixed order (generic first, then flags, then added).
    std::vector<std::pair<std::string, std::string>> describe() const;

    // Progress restore from a store (`sharedfun` minus the shell's fields).
    void restoreFrom(const platform::Store& store);

private:
    const GameTables* tables_;
    std::vector<std::string> flagNames_;
    std::map<std::string, size_t> flagIndex_;
    std::vector<char> flags_;
    std::vector<std::string> resetFlags_, restoreFlags_;
    std::map<std::string, platform::Value> members_;
};

// Base of scene clips: reaches the game clip and offers the view hook `fun()`.
class SceneClip : public platform::Clip {
public:
    virtual void fun() {}
    GameMc* game() const;
};

// One inventory slot ("i1" ... "i66").
class ContainerMc : public platform::Clip {
public:
    std::string strName;
    std::string strpos;
    std::string NAME;
    int number() const;  // the k of "i" + k, 0 if the name is not a slot name
};

// The game clip: title, instructions, set-up, play views, end view.
class GameMc : public platform::Clip {
public:
    GameMc(GameRootMc& root);
    ~GameMc() override;

    // The game clip that holds a clip (walking up the parents); null outside a game.
    static GameMc* of(const platform::Clip& c);

    GameRootMc& root() const { return *root_; }
    Data& data() const;
    const GameTables& tables() const;
    const FamilyConfig& config() const { return config_; }

    // ---- shell fields
    std::optional<platform::Store> sharedobj;
    bool sount = false;
    bool pausevar = false;
    int32_t Dummy = 1;
    uint64_t id = 0;
    std::string min, sec;
    GameMc* mcCustom = nullptr;
    LauncherBridge* Mc_root = nullptr;
    std::string backFrame, lastFrame, lastobj, prevsFrame, lastobj1;
    int32_t inventaryitemcount = 0;
    std::vector<std::string> strInventoryObject;
    double nums = 0;
    std::vector<double> posXarray, posYarray;  // index 0 unused
    bool clicked = false;
    ContainerMc* globalMc = nullptr;
    int mySoundChanel = -1;

    // Close-ups last seen with nothing left to do: their hotspots lose the look-closer mark. The
    // set is stored (kDoneViewsKey) so that a continued game shows them so before they are seen.
    std::set<std::string> doneViews;
    void setViewDone(const std::string& view, bool done);
    static constexpr const char* kDoneViewsKey = "doneViews";

    bool placed(int k) const;
    void setPlaced(int k, bool v);

    // ---- title, instructions, set-up, play, end
    void btnsound();
    void fun();
    void lang() {}
    void playfn();
    void playfn1();
    void continuefun();
    void sharedfun();
    void soundreset();
    void pauseFun() { pausevar = true; }
    void resumeFun() { soundreset(); }
    void backfn();
    void startgame();
    void interaction();
    void timerfun();
    void timerFun(int /*minutes*/, int /*seconds*/) {}
    void pauseGame();
    void removel();
    void playagnfn();
    void ff();
    // Score text for the seconds played (0 counts as 1).
    static int score(int32_t seconds);
    static std::string timeText(int32_t seconds);

    // ---- launcher forwarders
    void rFun();
    void checkRFun();
    void shared_object();

    // ---- inventory
    void ScrollbarContentExampleView();
    void update(double fraction);
    void clickFunction(int itemId, const std::string& flagName);
    int checkEmpyplace() const;
    void OncompleteFunction(int place, int itemId, platform::Clip* flyer, const std::string& flagName);
    void OncompleteFunction1();
    void visiblefalse(int itemId);
    void visibletrue(int itemId);
    void rearrange();
    void restore();
    void hideinventary();
    void mouseOver(platform::Event& e);
    void mouseOut(platform::Event& e);
    ContainerMc* slot(int k) const;

    // ---- navigation, drag and drop, inner windows
    void zoomFun(platform::Event& e);
    // Whether a click on a clip of that name makes the router act (show a view, close a window).
    bool routes(const std::string& name) const;
    // Gives every clip the router acts on the hand cursor.
    void markRouted();
    void downFun(platform::Event& e);
    void upFun(platform::Event& e);
    // Ends the drag of the pressed slot: the drop rules are tested when asked, and the slot goes
    // home.
    void endDrag(bool testDrops);
    // Lights the target whose drop rule would take the dragged slot where it is now, and only
    // that one; a drag's end puts the light out.
    void updateDropGlow();
    void inerwindowfun();
    void innerWindowFunc() { inerwindowfun(); }
    bool checkvariables(int n, const std::string& prefix) const;

    // ---- sound
    void playsound(const std::string& name);
    void soundActions();
    SoundPanelMc* soundPanel() const;

    // ---- operations for scene clips and game hooks
    bool flag(const std::string& name) const;
    // Sets the flag in Data and stores true under its name, in that order.
    void setFlag(const std::string& name);
    // The same with either value: a switch moved back stores its flag false.
    void setFlag(const std::string& name, bool value);
    void storeSet(const std::string& key, const platform::Value& v);
    // The current view label (nearest label at or before the current frame).
    std::string view() const { return currentLabel(); }
    // Shows a view (stops at its label); unknown labels change nothing.
    void showView(const std::string& label);
    // Runs a target step of a drop rule or completion.
    void runStep(const TargetStep& s, const std::string& defaultClip);
    // Counts view showings; a delayed step bound to a visit does nothing once the view was left.
    uint64_t visit() const { return visit_; }
    void delayInView(double ms, std::function<void()> fn);
    // The end of the game after a wait; when the module is removed during the wait (the
    // application quits), the end runs at once so the completion is recorded.
    void deferEnd(double ms, std::function<void()> end);
    void finishPendingEnd();
    // Records the current view as a recording view does (label, "saved" when asked).
    void recordView(bool writeSaved);
    bool inPlay() const { return sount; }

    void frameScript(int frame) override;

private:
    void titleFrame();
    void instFrame();
    void setupFrame();
    void congFrame();
    void viewFrame(const ViewDef& v);
    void toGameAfter(double ms, bool sound);
    void route(platform::Event& e);
    void closeWindow(bool showOpener, bool runRemovals);
    void applyDrop(const DropRule& r, ContainerMc* s, int k);
    bool dropMatches(const DropRule& r, ContainerMc* s, const std::string& tag, const std::string& label);
    void runCompletion(const Completion& c, const std::string& target);
    void setCaption(ContainerMc* s, bool in);
    void captionUnderPointer();  // once the column stands still after a scroll
    bool recordsLabel(const ViewDef& v, bool& saved) const;
    const ViewDef* viewDef(const std::string& label) const;
    void unhookSlots();
    void unhookPlay();
    std::string stageReleaseKey() const;
    std::optional<platform::List> slotRecord(int k) const;
    bool hasSaved() const;

    GameRootMc* root_;
    FamilyConfig config_;
    bool placed_[kSlots + 1] = {};
    // Slots that a pickup in flight will fill: no other pickup or hand-back takes them meanwhile.
    bool flying_[kSlots + 1] = {};
    uint64_t visit_ = 0;
    bool goingToGame_ = false;  // Continue / instructions: first press only
    bool tornDown_ = false;     // `removel` ran: the view scripts of this play write nothing more
    std::function<void()> pendingEnd_;
    std::map<std::string, const ViewDef*> viewsByLabel_;
    std::map<std::string, std::string> windowByTag_;
    mutable std::vector<std::weak_ptr<platform::Clip>> slotCache_;
    std::weak_ptr<platform::Clip> dropGlow_;  // the target lit under the dragged slot
    bool dropGlowWas_ = false;                // its own glow before it was lit
    void setDropGlow(platform::Clip* c);
};

// The module root: holds the game clip, the flag record and the library of the module.
class GameRootMc : public ModuleRoot {
public:
    // The tables are shared by every root a loaded module makes; nothing changes them.
    GameRootMc(platform::Runtime& rt, std::shared_ptr<const GameTables> tables);
    ~GameRootMc() override;

    GameMc* gameMc = nullptr;
    LauncherBridge* parentContainer = nullptr;
    Settings obj;
    bool ycon = true;
    int32_t WalkThrough_url_no = 0;

    Data& data() { return *data_; }
    const GameTables& tables() const { return *tables_; }
    platform::SymbolLibrary& library() { return *lib_; }

    // ModuleRoot
    void getAccess(LauncherBridge* container, const Settings& settings) override;
    int catalogueNumber() const override { return WalkThrough_url_no; }
    platform::Clip* gameClip() override { return gameMc; }
    void setPausevar(bool on) override;
    void soundreset() override;
    std::string viewLabel() override;
    bool locked() override;
    int seconds() override;
    std::vector<SlotState> slots() override;
    std::string saveStoreName() const override { return tables_->storeName; }
    std::vector<std::pair<std::string, std::string>> flags() override;

private:
    std::shared_ptr<const GameTables> tables_;
    std::unique_ptr<Data> data_;
    std::shared_ptr<const FrameworkSymbols> framework_;
    std::unique_ptr<platform::SymbolLibrary> lib_;
};

// Builds a game module root from its tables; null (with a trace) without a runtime or with
// tables that cannot make a game.
ModuleRoot* createGameModule(platform::Runtime* rt, std::shared_ptr<const GameTables> tables);
ModuleRoot* createGameModule(platform::Runtime* rt, GameTables tables);
// Tables to share between roots. Made here, not in the module, so that what may outlive the
// module's code (the count of the shared pointer) belongs to code that stays loaded.
std::shared_ptr<const GameTables> shareTables(GameTables tables);

}  // namespace framework

// The entry points of a game module whose tables `tablesFunction()` returns.
// Game modules are built with hidden symbols; only these two are exported. The tables are made
// once per loaded module file, on its first root, and shared by every root it makes after.
#define VANDREL_GAME_MODULE(tablesFunction)                                                         \
    extern "C" __attribute__((visibility("default"))) uint32_t vandrel_module_abi() {               \
        return framework::kModuleAbi;                                                               \
    }                                                                                               \
    extern "C" __attribute__((visibility("default"))) framework::ModuleRoot* vandrel_module_create( \
        platform::Runtime* rt) {                                                                    \
        static const auto tables = framework::shareTables(tablesFunction());                        \
        return framework::createGameModule(rt, tables);                                             \
    }
