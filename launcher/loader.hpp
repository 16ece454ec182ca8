// Loads one game module: a local module file, or a remote one fetched over HTTPS, verified in
// memory against the trusted key, refused when older than the newest one accepted before (the
// store's record or the verified cache copy), and loaded from those same bytes; the cache copy is
// written afterwards. Moved on by poll() from the frame tick; every outcome is reported from
// poll(), never from inside load().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/module.hpp"
#include "platform/modules.hpp"
#include "platform/net.hpp"
#include "platform/signature.hpp"

namespace platform {
class Runtime;
}

namespace launcher {

struct LoaderConfig {
    std::string cacheDir;  // verified remote modules are written here (or in a private subfolder)
    platform::net::FetchOptions fetch;  // the module; its signature gets the signature size limit
    std::optional<platform::signature::PublicKey> trustedKey;  // none: every remote load fails
    std::string noKeyReason;                                   // the message when trustedKey is none
};

class ModuleLoader {
public:
    struct Handlers {
        std::function<void()> complete;
        std::function<void(uint64_t loaded, uint64_t total)> progress;
        std::function<void(const std::string& why)> error;
    };

    ModuleLoader(platform::Runtime& rt, LoaderConfig cfg, Handlers h);
    ~ModuleLoader();  // releases the module root first, then closes its library
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // Starts loading game `number`: address is an absolute file path for a local game and an
    // https address for a remote one. A load in progress is dropped.
    void load(int number, const std::string& address, bool remote);
    void poll();
    // Waits up to ms for network activity of a remote load (tests); touches no clip.
    void wait(int ms);
    bool busy() const { return state_ != State::Idle; }

    // The loaded module root, after complete.
    const std::shared_ptr<framework::ModuleRoot>& content() const { return root_; }

    // The module entry points every game module exports.
    static const platform::ModuleEntry& gameEntry();

private:
    enum class State { Idle, Local, Refused, FetchSignature, FetchModule };
    void fail(const std::string& why);
    void finishRemote();
    void open(const std::string& path);
    // The signed timestamp of the cached copy of this game in dir, when it verifies.
    std::optional<long long> cachedStamp(const std::string& dir, const std::string& name) const;
    // Makes the module root; false after reporting the failure.
    bool start(std::unique_ptr<platform::ModuleFile> file, const std::string& shown);

    platform::Runtime& rt_;
    LoaderConfig cfg_;
    Handlers h_;
    State state_ = State::Idle;
    int number_ = 0;
    std::string address_;
    std::string signatureText_;
    std::string refusal_;  // reported by the next poll()
    std::unique_ptr<platform::net::Fetch> fetch_;
    uint64_t lastLoaded_ = ~0ull, lastTotal_ = ~0ull;
    // Declared before root_: the library closes after the root is gone.
    std::unique_ptr<platform::ModuleFile> file_;
    std::shared_ptr<framework::ModuleRoot> root_;
};

// The directory for cached modules under the configured one: the configured directory itself
// when it is this user's and nobody else may write to it (made 0700 when it does not exist yet),
// else a private "vandrel-<uid>" directory inside it. Every directory it makes is made inside
// one that belongs to this (effective) user or to root. Empty with a message when neither serves;
// nothing existing is chmodded.
std::string privateCacheDir(const std::string& dir, std::string& error);

// Writes data as dir/name with mode 0600 through a temporary file; dir must be private already.
bool writePrivateFile(const std::string& dir, const std::string& name, const std::string& data,
                      std::string& error);

// The store and key under which the newest accepted signature timestamp of game n is kept.
constexpr char kAcceptedStoreOwner[] = "launcher";
constexpr char kAcceptedStoreName[] = "remoteModules";
std::string acceptedKey(int number);

}  // namespace launcher
