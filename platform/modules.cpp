#include "platform/modules.hpp"

#include <dlfcn.h>

#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

std::unique_ptr<ModuleFile> ModuleFile::open(const std::string& path, const ModuleEntry& entry,
                                             std::string& error) {
    std::error_code ec;
    fs::path p(path);
    if (!p.is_absolute()) {
        error = "module file path is not absolute: " + path;
        return nullptr;
    }
    if (!fs::is_regular_file(p, ec)) {
        error = "module file not found: " + path;
        return nullptr;
    }
    dlerror();
    void* h = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        error = "module file cannot be loaded: " + path + (e ? std::string(": ") + e : std::string());
        return nullptr;
    }
    using VersionFn = uint32_t (*)();
    auto version = reinterpret_cast<VersionFn>(dlsym(h, entry.versionSymbol));
    void* create = dlsym(h, entry.createSymbol);
    if (!version || !create) {
        dlclose(h);
        error = "not a module (entry points missing): " + path;
        return nullptr;
    }
    uint32_t v = version();
    if (v != entry.version) {
        dlclose(h);
        error = "incompatible module " + path + ": version " + std::to_string(v) + ", expected " +
                std::to_string(entry.version);
        return nullptr;
    }
    auto m = std::unique_ptr<ModuleFile>(new ModuleFile());
    m->handle_ = h;
    m->create_ = create;
    m->path_ = path;
    return m;
}

ModuleFile::~ModuleFile() {
    if (handle_) dlclose(handle_);
}

std::string programDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

}  // namespace platform
