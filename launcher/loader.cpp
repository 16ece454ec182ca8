#include "launcher/loader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/runtime.hpp"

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
    lastLoaded_ = lastTotal_ = ~0ull;
    if (!remote) {
        state_ = State::Local;
        return;
    }
    state_ = State::FetchSignature;
    fetch_ = std::make_unique<Fetch>(address_ + ".minisig", cfg_.fetch);
}

void ModuleLoader::fail(const std::string& why) {
    state_ = State::Idle;
    fetch_.reset();
    platform::trace("module " + std::to_string(number_) + ": " + why);
    if (h_.error) h_.error(why);
}

void ModuleLoader::open(const std::string& path) {
    std::string err;
    auto file = platform::ModuleFile::open(path, gameEntry(), err);
    if (!file) {
        fail(err);
        return;
    }
    auto create = reinterpret_cast<VandrelModuleCreateFn>(file->create());
    framework::ModuleRoot* raw = create(&rt_);
    if (!raw) {
        fail("the module made no root clip: " + path);
        return;
    }
    // A root from an earlier load of this loader goes before its library does.
    root_.reset();
    file_ = std::move(file);
    root_ = std::shared_ptr<framework::ModuleRoot>(raw);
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

void ModuleLoader::finishRemote() {
    const std::string body = fetch_->body();
    fetch_.reset();
    if (!cfg_.trustedKey) {
        fail("no trusted module key is configured (setting module_public_key)");
        return;
    }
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
    // The file name comes from the validated catalogue number only.
    const std::string name = std::to_string(number_) + ".so";
    if (!writePrivateFile(cfg_.cacheDir, name, body, err)) {
        fail(err);
        return;
    }
    open((fs::path(cfg_.cacheDir) / name).string());
}

void ModuleLoader::wait(int ms) {
    if (fetch_) fetch_->wait(ms);
}

bool writePrivateFile(const std::string& dir, const std::string& name, const std::string& data,
                      std::string& error) {
    std::error_code ec;
    if (dir.empty() || dir[0] != '/') {
        error = "cache directory is not an absolute path: " + dir;
        return false;
    }
    fs::create_directories(dir, ec);
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
        error = "cache directory is not a directory of this user: " + dir;
        return false;
    }
    if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) {
        error = "cache directory cannot be made private: " + dir;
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
