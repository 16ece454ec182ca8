#include "launcher/loader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/runtime.hpp"
#include "platform/store.hpp"

namespace launcher {

namespace fs = std::filesystem;
namespace sig = platform::signature;
using platform::net::Fetch;

const platform::ModuleEntry& ModuleLoader::gameEntry() {
    static const platform::ModuleEntry e{VANDREL_MODULE_ABI_SYMBOL, VANDREL_MODULE_CREATE_SYMBOL,
                                         framework::kModuleAbi};
    return e;
}

ModuleLoader::ModuleLoader(platform::Runtime& rt, LoaderConfig cfg, Handlers h)
    : rt_(rt), cfg_(std::move(cfg)), h_(std::move(h)) {}

ModuleLoader::~ModuleLoader() {
    fetch_.reset();
    root_.reset();
    file_.reset();
}

void ModuleLoader::load(int number, const std::string& address, bool remote) {
    fetch_.reset();
    number_ = number;
    address_ = address;
    signatureText_.clear();
    refusal_.clear();
    lastLoaded_ = lastTotal_ = ~0ull;
    if (!remote) {
        state_ = State::Local;
        return;
    }
    if (!cfg_.trustedKey) {
        // Nothing could be verified: no byte is fetched.
        state_ = State::Refused;
        refusal_ = cfg_.noKeyReason.empty()
                       ? "no trusted module key is configured (setting module_public_key)"
                       : cfg_.noKeyReason;
        return;
    }
    state_ = State::FetchSignature;
    platform::net::FetchOptions o = cfg_.fetch;
    o.maxBytes = std::min<uint64_t>(o.maxBytes, sig::kMaxSignatureBytes);
    o.timeoutS = std::min<long>(o.timeoutS, 60);
    fetch_ = std::make_unique<Fetch>(address_ + ".minisig", o);
}

void ModuleLoader::fail(const std::string& why) {
    state_ = State::Idle;
    fetch_.reset();
    platform::trace("module " + std::to_string(number_) + ": " + why);
    if (h_.error) h_.error(why);
}

bool ModuleLoader::start(std::unique_ptr<platform::ModuleFile> file, const std::string& shown) {
    auto create = reinterpret_cast<VandrelModuleCreateFn>(file->create());
    framework::ModuleRoot* raw = create(&rt_);
    if (!raw) {
        fail("the module made no root clip: " + shown);
        return false;
    }
    // A root from an earlier load of this loader goes before its library does.
    root_.reset();
    file_ = std::move(file);
    root_ = std::shared_ptr<framework::ModuleRoot>(raw);
    return true;
}

void ModuleLoader::open(const std::string& path) {
    std::string err;
    auto file = platform::ModuleFile::open(path, gameEntry(), err);
    if (!file) {
        fail(err);
        return;
    }
    if (!start(std::move(file), path)) return;
    state_ = State::Idle;
    if (h_.complete) h_.complete();
}

void ModuleLoader::poll() {
    switch (state_) {
        case State::Idle:
            return;
        case State::Local:
            open(address_);
            return;
        case State::Refused:
            fail(refusal_);
            return;
        case State::FetchSignature:
        case State::FetchModule:
            break;
    }
    Fetch::State s = fetch_->poll();
    if (state_ == State::FetchModule && h_.progress &&
        (fetch_->loaded() != lastLoaded_ || fetch_->total() != lastTotal_)) {
        lastLoaded_ = fetch_->loaded();
        lastTotal_ = fetch_->total();
        h_.progress(lastLoaded_, lastTotal_);
        if (state_ != State::FetchModule) return;  // the handler started something else
    }
    if (s == Fetch::State::Running) return;
    if (s == Fetch::State::Failed) {
        fail(state_ == State::FetchSignature ? "no signature: " + fetch_->error() : fetch_->error());
        return;
    }
    if (state_ == State::FetchSignature) {
        signatureText_ = fetch_->body();
        state_ = State::FetchModule;
        fetch_ = std::make_unique<Fetch>(address_, cfg_.fetch);
        return;
    }
    finishRemote();
}

std::string acceptedKey(int number) { return "accepted." + std::to_string(number); }

void ModuleLoader::finishRemote() {
    const std::string body = fetch_->body();
    fetch_.reset();
    std::string err;
    auto s = sig::parseSignature(signatureText_, err);
    if (!s) {
        fail(err);
        return;
    }
    if (!sig::verify(*cfg_.trustedKey, *s, body, err)) {
        fail(err);
        return;
    }
    if (!sig::commentNamesModule(s->trustedComment, number_)) {
        fail("signature: signed for another module (\"" + s->trustedComment + "\")");
        return;
    }
    const std::optional<long long> stamp = sig::commentTimestamp(s->trustedComment);
    if (!stamp) {
        fail("signature: the trusted comment carries no timestamp (\"" + s->trustedComment + "\")");
        return;
    }
    platform::Store accepted = rt_.stores().open(kAcceptedStoreOwner, kAcceptedStoreName);
    std::optional<long long> newest;
    if (auto t = accepted.getText(acceptedKey(number_))) {
        if (auto v = sig::commentTimestamp("timestamp:" + *t)) newest = v;
    }
    if (newest && *stamp < *newest) {
        fail("module " + std::to_string(number_) + " from the server is older than the one accepted before " +
             "(signed at " + std::to_string(*stamp) + ", newest accepted " + std::to_string(*newest) +
             "): refused, the newer one is kept");
        return;
    }
    const std::string dir = privateCacheDir(cfg_.cacheDir, err);
    if (dir.empty()) {
        fail(err);
        return;
    }
    // The file name comes from the validated catalogue number only.
    const std::string name = std::to_string(number_) + ".so";
    // Loaded from the verified bytes themselves, never from a path.
    auto file = platform::ModuleFile::openImage(body, name, gameEntry(), err);
    if (!file) {
        fail(err);
        return;
    }
    if (!start(std::move(file), name)) return;
    if (!newest || *stamp > *newest) accepted.set(acceptedKey(number_), std::to_string(*stamp));
    // The copy for the next start; the running module does not depend on it.
    if (!writePrivateFile(dir, name, body, err) ||
        !writePrivateFile(dir, name + ".minisig", signatureText_, err))
        platform::trace("module " + std::to_string(number_) + ": " + err);
    state_ = State::Idle;
    if (h_.complete) h_.complete();
}

void ModuleLoader::wait(int ms) {
    if (fetch_) fetch_->wait(ms);
}

namespace {

// A directory (not a link) owned by this user that nobody else may write to; with strict, one
// that nobody else may enter either.
bool ownPrivateDir(const std::string& dir, bool strict) {
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
    return (st.st_mode & (strict ? 077 : 022)) == 0;
}

}  // namespace

std::string privateCacheDir(const std::string& dir, std::string& error) {
    if (dir.empty() || dir[0] != '/') {
        error = "cache directory is not an absolute path: " + dir;
        return {};
    }
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0) {
        std::error_code ec;
        fs::create_directories(fs::path(dir).parent_path(), ec);
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make the cache directory " + dir + ": " + std::strerror(errno);
            return {};
        }
    }
    if (ownPrivateDir(dir, false)) return dir;
    // Shared or someone else's: a private folder of ours inside it.
    const std::string own = (fs::path(dir) / ("vandrel-" + std::to_string(getuid()))).string();
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cache directory " + dir + " is not this user's private directory, and " + own +
                " cannot be made: " + std::strerror(errno);
        return {};
    }
    if (ownPrivateDir(own, true)) return own;
    error = "cache directory " + dir + " is not this user's private directory, and " + own +
            " is not either: set cache_dir to a directory of your own";
    return {};
}

bool writePrivateFile(const std::string& dir, const std::string& name, const std::string& data,
                      std::string& error) {
    if (dir.empty() || dir[0] != '/' || !ownPrivateDir(dir, false)) {
        error = "cache directory is not a private directory of this user: " + dir;
        return false;
    }
    std::string tmpl = (fs::path(dir) / ("." + name + ".XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    int fd = mkstemp(buf.data());  // mode 0600, created exclusively
    if (fd < 0) {
        error = "cannot write to the cache directory " + dir + ": " + std::strerror(errno);
        return false;
    }
    size_t off = 0;
    bool ok = true;
    while (off < data.size()) {
        ssize_t w = ::write(fd, data.data() + off, data.size() - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            ok = false;
            break;
        }
        off += static_cast<size_t>(w);
    }
    ok = ok && fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    const std::string target = (fs::path(dir) / name).string();
    if (!ok || std::rename(buf.data(), target.c_str()) != 0) {
        ::unlink(buf.data());
        error = "cannot write " + target;
        return false;
    }
    return true;
}

}  // namespace launcher
