// Module files: shared libraries opened by absolute path, with their entry points checked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The two C entry points a module file exports and the interface version its host expects.
struct ModuleEntry {
    const char* versionSymbol;  // uint32_t fn(): the module's interface version
    const char* createSymbol;   // the module's factory, cast by the host
    uint32_t version;
};

class ModuleFile {
public:
    // Opens path (must be absolute and a regular file), finds both entry points and compares
    // the version. Null with a message naming the file on any failure; nothing stays open then.
    static std::unique_ptr<ModuleFile> open(const std::string& path, const ModuleEntry& entry,
                                            std::string& error);
    ~ModuleFile();  // closes the library: everything made by its code must be gone before
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;

    void* create() const { return create_; }
    const std::string& path() const { return path_; }

private:
    ModuleFile() = default;
    void* handle_ = nullptr;
    void* create_ = nullptr;
    std::string path_;
};

// Directory of the running program (from /proc/self/exe); empty when unknown.
std::string programDir();

}  // namespace platform
