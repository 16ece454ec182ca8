#include "launcher/loader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/runtime.hpp"
#include "platform/store.hpp"

namespace launcher {

namespace fs = std::filesystem;
namespace sig = platform::signature;
using platform::net::Fetch;

namespace {

// A directory (not a link) owned by this user that nobody else may write to; with strict, one
// that nobody else may enter either.
bool ownPrivateDir(const std::string& dir, bool strict) {
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
    return (st.st_mode & (strict ? 077 : 022)) == 0;
}

// Makes directory `name` (mode before the umask) inside the directory that `parent` resolves to,
// and only when that directory belongs to this user or to root: nothing is made in someone
// else's. The check and the make act on one open directory. An existing name is no error.
bool makeIn(const std::string& parent, const std::string& name, mode_t mode, std::string& error) {
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the directory " + parent + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    if (!ok) {
        error = "cannot read the directory " + parent + ": " + std::strerror(errno);
    } else if (st.st_uid != geteuid() && st.st_uid != 0) {
        ok = false;
        error = "the directory " + parent + " belongs to another user (uid " + std::to_string(st.st_uid) +
                "): nothing is made in it";
    } else if (mkdirat(fd, name.c_str(), mode) != 0 && errno != EEXIST) {
        ok = false;
        error = "cannot make " + (fs::path(parent) / name).string() + ": " + std::strerror(errno);
    }
    ::close(fd);
    return ok;
}

// Makes every missing directory of the absolute path dir, each through makeIn; the last 0700.
bool makeDirs(const std::string& dir, std::string& error) {
    fs::path made = "/";
    const fs::path target = fs::path(dir).lexically_normal();
    for (auto it = std::next(target.begin()); it != target.end(); ++it) {
        if (it->empty()) continue;  // a trailing separator
        const fs::path next = made / *it;
        struct stat st {};
        if (lstat(next.c_str(), &st) != 0 &&
            !makeIn(made.string(), it->string(), next == target ? 0700 : 0777, error))
            return false;
        made = next;
    }
    return true;
}

// Reads dir/name whole when it is a regular file of this user of at most limit bytes, without
// following a link or waiting on a FIFO.
std::optional<std::string> readPrivateFile(const std::string& dir, const std::string& name, uint64_t limit) {
    const std::string path = (fs::path(dir) / name).string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> out;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
        static_cast<uint64_t>(st.st_size) <= limit) {
        std::string data(static_cast<size_t>(st.st_size), '\0');
        size_t got = 0;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got == data.size()) out = std::move(data);
    }
    ::close(fd);
    return out;
}

// A signature timestamp as a date a person reads ("2026-12-28 12:28:31 UTC").
std::string stampDate(long long stamp) {
    const time_t t = static_cast<time_t>(stamp);
    struct tm tm {};
    char text[64];
    if (static_cast<long long>(t) != stamp || !gmtime_r(&t, &tm) ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm) == 0)
        return "at " + std::to_string(stamp) + " s";
    return text;
}

}  // namespace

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

std::optional<long long> ModuleLoader::cachedStamp(const std::string& dir, const std::string& name) const {
    const auto text = readPrivateFile(dir, name + ".minisig", sig::kMaxSignatureBytes);
    const auto body = text ? readPrivateFile(dir, name, cfg_.fetch.maxBytes) : std::nullopt;
    if (!body) return std::nullopt;
    std::string err;
    auto s = sig::parseSignature(*text, err);
    if (s && sig::verify(*cfg_.trustedKey, *s, *body, err) &&
        sig::commentNamesModule(s->trustedComment, number_))
        return sig::commentTimestamp(s->trustedComment);
    platform::trace("module " + std::to_string(number_) +
                    ": the cached copy does not verify and is not counted" +
                    (err.empty() ? std::string() : ": " + err));
    return std::nullopt;
}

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
    const std::string dir = privateCacheDir(cfg_.cacheDir, err);
    if (dir.empty()) {
        fail(err);
        return;
    }
    // The file name comes from the validated catalogue number only.
    const std::string name = std::to_string(number_) + ".so";
    // The newest build accepted before: the one remembered in the store, or the cache copy when
    // that is newer and still verifies (the store may be new while the cache is not).
    platform::Store accepted = rt_.stores().open(kAcceptedStoreOwner, kAcceptedStoreName);
    std::optional<long long> remembered;
    if (auto t = accepted.getText(acceptedKey(number_)))
        remembered = sig::commentTimestamp("timestamp:" + *t);
    std::optional<long long> newest = remembered;
    if (auto cached = cachedStamp(dir, name); cached && (!newest || *cached > *newest)) newest = cached;
    if (newest && *stamp < *newest) {
        fail("module " + std::to_string(number_) + " from the server is older than the one accepted before " +
             "(signed " + stampDate(*stamp) + ", newest accepted signed " + stampDate(*newest) +
             "): refused, the newer one is kept");
        return;
    }
    // Loaded from the verified bytes themselves, never from a path.
    auto file = platform::ModuleFile::openImage(body, name, gameEntry(), err);
    if (!file) {
        fail(err);
        return;
    }
    if (!start(std::move(file), name)) return;
    if (!remembered || *stamp > *remembered) accepted.set(acceptedKey(number_), std::to_string(*stamp));
    // The newest verified build and its signature: it keeps the downgrade check when the store
    // is lost or new. It is never loaded; the running module does not depend on it.
    if (!writePrivateFile(dir, name, body, err) ||
        !writePrivateFile(dir, name + ".minisig", signatureText_, err))
        platform::trace("module " + std::to_string(number_) + ": " + err);
    state_ = State::Idle;
    if (h_.complete) h_.complete();
}

void ModuleLoader::wait(int ms) {
    if (fetch_) fetch_->wait(ms);
}

std::string privateCacheDir(const std::string& dir, std::string& error) {
    if (dir.empty() || dir[0] != '/') {
        error = "cache directory is not an absolute path: " + dir;
        return {};
    }
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 && !makeDirs(dir, error)) {
        error = "cannot make the cache directory " + dir + ": " + error;
        return {};
    }
    if (ownPrivateDir(dir, false)) return dir;
    // Shared or someone else's: a private folder of ours inside it.
    const std::string name = "vandrel-" + std::to_string(geteuid());
    const std::string own = (fs::path(dir) / name).string();
    if (!makeIn(dir, name, 0700, error)) {
        error = "cache directory " + dir + " is not this user's private directory, and " + own +
                " cannot be made (" + error + "): set cache_dir to a directory of your own";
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
