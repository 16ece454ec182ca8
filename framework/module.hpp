// The game module boundary: what the launcher and the headless player see of a module.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clip.hpp"

namespace platform {
class Runtime;
class StoreManager;
}  // namespace platform

namespace framework {

// Bumped whenever this header or a type it names changes layout.
constexpr uint32_t kModuleAbi = 3;

// The settings record handed to every game.
struct Settings {
    bool ycon = true;
    // Link-button addresses by setting key (other applications, the social page).
    std::map<std::string, std::string> addresses;
};

// The launcher root's services to a game.
class LauncherBridge {
public:
    virtual ~LauncherBridge() = default;
    virtual void responseFun() = 0;
    virtual void rFun() = 0;
    virtual void checkRFun() = 0;
    virtual void shared_object(int catalogueNumber) = 0;
    virtual void walkthroughFun(int catalogueNumber) = 0;
    virtual void MainMenu() = 0;
};

// A read-only view of a game's state, for the headless player and tests.
struct SlotState {
    int slot = 0;
    int item = 0;
    bool visible = false;
};

// The module root clip. A module's library, Data record and clips live inside it.
class ModuleRoot : public platform::Clip {
public:
    virtual void getAccess(LauncherBridge* container, const Settings& obj) = 0;
    virtual int catalogueNumber() const = 0;
    // The game clip `gameMc`.
    virtual platform::Clip* gameClip() = 0;
    // Launcher to game: pause the play timer; resume.
    virtual void setPausevar(bool on) = 0;
    virtual void soundreset() = 0;
    // Introspection.
    virtual std::string viewLabel() = 0;
    virtual bool locked() = 0;
    virtual int seconds() = 0;
    virtual std::vector<SlotState> slots() = 0;
    // The game's save store name; the store's owner is the catalogue number as text.
    virtual std::string saveStoreName() const = 0;
    // Every member of the flag record by name, as text ("true", "false", "12", "main1").
    virtual std::vector<std::pair<std::string, std::string>> flags() = 0;
};

}  // namespace framework

// Entry points every module exports (C linkage, looked up with dlsym).
extern "C" {
typedef uint32_t (*VandrelModuleAbiFn)();
// Creates the module root on the runtime; the module root owns everything of the module.
typedef framework::ModuleRoot* (*VandrelModuleCreateFn)(platform::Runtime* rt);
}
#define VANDREL_MODULE_ABI_SYMBOL "vandrel_module_abi"
#define VANDREL_MODULE_CREATE_SYMBOL "vandrel_module_create"
