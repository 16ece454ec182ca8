// Module files: shared libraries whose ELF headers and interface version are checked before the
// dynamic loader sees them, opened through a descriptor so the checked file is the loaded one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The ELF note every module file carries: name "Vandrel", this type, a 4-byte interface version.
constexpr char kAbiNoteName[] = "Vandrel";
constexpr uint32_t kAbiNoteType = 0x56414249;  // "VABI"

struct AbiNote {
    uint32_t namesz, descsz, type;
    char name[8];
    uint32_t version;
};

// Writes the interface version into the module file as a note section; the host reads it
// without running any of the module's code. One use per module file.
#define VANDREL_MODULE_ABI_NOTE(abiVersion)                                                    \
    namespace {                                                                                \
    [[gnu::used, gnu::section(".note.vandrel.abi"),                                            \
      gnu::aligned(4)]] const ::platform::AbiNote vandrelAbiNote{                              \
        8, 4, ::platform::kAbiNoteType, {'V', 'a', 'n', 'd', 'r', 'e', 'l', 0}, (abiVersion)}; \
    }

// What the headers of a module file say.
struct ElfInfo {
    bool hasAbi = false;
    uint32_t abi = 0;
};

// Reads n bytes at off into out; false when they cannot be read.
using ReadAt = std::function<bool(uint64_t off, size_t n, void* out)>;

// Checks a shared object of `size` bytes for this machine: its header tables, every segment and
// every section lie inside the file; reads the interface note. False with a message.
bool checkElf(uint64_t size, const ReadAt& read, ElfInfo& info, std::string& error);
bool checkElfImage(std::string_view bytes, ElfInfo& info, std::string& error);

// The two C entry points a module file exports and the interface version its host expects.
struct ModuleEntry {
    const char* versionSymbol;  // uint32_t fn(): the module's interface version
    const char* createSymbol;   // the module's factory, cast by the host
    uint32_t version;
};

// Whether a module file opened from disk stays loaded after its last use.
enum class Residence {
    // Loaded once per run: a file opened again (the same file, unchanged) reuses the loaded
    // library and its code, and what the module keeps per loaded image (its tables), so opening
    // a game a second time costs no dynamic loading. Nothing is unloaded before the program ends.
    Resident,
    // Unloaded when the last ModuleFile for it goes: every open loads the file afresh.
    Unload,
};

class ModuleFile {
public:
    // Opens path (must be absolute and a regular file; a FIFO, device, directory or socket is
    // refused at once, never waited on): checks its headers and interface note,
    // then loads that same file through its descriptor, finds both entry points and compares
    // the version. Null with a message naming the file on any failure; nothing stays open then.
    // A resident file already loaded is recognised by its identity on disk (device, inode, size,
    // change times); a file replaced or rewritten since is a new file and loaded as such.
    static std::unique_ptr<ModuleFile> open(const std::string& path, const ModuleEntry& entry,
                                            std::string& error, Residence residence = Residence::Resident);
    // Loads these bytes through a sealed anonymous memory file named `name`; nothing on disk
    // can take their place between the caller's checks and the load.
    static std::unique_ptr<ModuleFile> openImage(std::string_view bytes, const std::string& name,
                                                 const ModuleEntry& entry, std::string& error);
    ~ModuleFile();  // closes the library: everything made by its code must be gone before
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;

    void* create() const { return create_; }
    const std::string& path() const { return path_; }

private:
    ModuleFile() = default;
    static std::unique_ptr<ModuleFile> load(int fd, const std::string& shown, const ModuleEntry& entry,
                                            const ElfInfo& info, std::string& error);
    void* handle_ = nullptr;
    void* create_ = nullptr;
    int fd_ = -1;            // stays open while loaded: the library's name resolves through it
    bool resident_ = false;  // the library and its descriptor stay for the rest of the run
    std::string path_;
};

// Directory of the running program (from /proc/self/exe); empty when unknown.
std::string programDir();

}  // namespace platform
