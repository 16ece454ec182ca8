/*
 * Checks a shared library's ELF headers and interface note as plain bytes, then lets the dynamic
 * loader open it through a descriptor and wraps the result in a ModuleFile. ModuleFile::open
 * starts from a path on disk and openImage from bytes in memory; both go through checkElf and end
 * in load, which takes over the descriptor. Resident libraries are kept in one process-wide table
 * keyed by file identity, and open holds its mutex from the lookup to the insertion. Failures come
 * back as false or null with a message in the caller's string.
 */
#include "platform/modules.hpp"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

#if defined(__x86_64__)
constexpr uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kMachine = EM_AARCH64;
#else
#error "unknown machine for module files"
#endif

// Bounds the table allocations in checkElf: at most 4096 * 56 bytes of program headers and 4096 *
// 64 of section headers.
constexpr uint64_t kMaxHeaders = 4096;       // program or section headers
constexpr uint64_t kMaxNoteBytes = 1 << 16;  // one note segment read whole

// off + n <= size without overflow.
bool inside(uint64_t off, uint64_t n, uint64_t size) { return off <= size && n <= size - off; }

// Copies instead of casting, since p points into a byte buffer and need not be aligned for a
// 32-bit load.
uint32_t readU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Scans one note area for the interface note.
void scanNotes(const std::vector<uint8_t>& buf, uint64_t align, ElfInfo& info) {
    // Only an alignment of 8 pads to 8; any other value, 0 and 1 included, counts as 4.
    const uint64_t a = align == 8 ? 8 : 4;
    // Rounds up to a multiple of a: with a = 4, 8 stays 8 and 9 becomes 12.
    auto up = [a](uint64_t v) { return (v + a - 1) / a * a; };
    uint64_t off = 0;
    // 12 bytes are the three words that start each note; a shorter rest ends the scan.
    while (inside(off, 12, buf.size())) {
        const uint32_t namesz = readU32(buf.data() + off), descsz = readU32(buf.data() + off + 4),
                       type = readU32(buf.data() + off + 8);
        // Sums are 64-bit, so two 32-bit lengths cannot wrap them. For a first note with namesz 8
        // and descsz 4, padded to 4, the name is at 12, the value at 20 and the next note at 24.
        const uint64_t name = off + 12, desc = name + up(namesz);
        if (!inside(name, namesz, buf.size()) || !inside(desc, descsz, buf.size())) return;
        // sizeof counts the closing NUL, so the name is 8 bytes long and the NUL is compared too.
        if (type == kAbiNoteType && namesz == sizeof kAbiNoteName && descsz == 4 &&
            std::memcmp(buf.data() + name, kAbiNoteName, sizeof kAbiNoteName) == 0) {
            info.hasAbi = true;
            info.abi = readU32(buf.data() + desc);
            return;
        }
        // Moves on by at least 12 bytes, so the loop ends; padding may carry off past the buffer,
        // which inside then turns down.
        off = desc + up(descsz);
    }
}

}  // namespace

// Reads only through the callback, so disk files and memory images get the same checks. Each table
// is bounds-checked before it is allocated and read. A missing interface note is no failure here:
// info.hasAbi stays false and checkAbi decides.
bool checkElf(uint64_t size, const ReadAt& read, ElfInfo& info, std::string& error) {
    info = {};
    Elf64_Ehdr eh{};
    if (size < sizeof eh || !read(0, sizeof eh, &eh)) {
        error = "not a module file (too short for an ELF header)";
        return false;
    }
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) {
        error = "not a module file (no ELF header)";
        return false;
    }
    if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_type != ET_DYN ||
        eh.e_machine != kMachine) {
        error = "not a module file for this machine (wrong ELF class, byte order, type or machine)";
        return false;
    }
    // The entry size must match exactly, because the table is read straight into an array of
    // Elf64_Phdr.
    if (eh.e_phentsize != sizeof(Elf64_Phdr) || eh.e_phnum == 0 || eh.e_phnum > kMaxHeaders ||
        !inside(eh.e_phoff, uint64_t(eh.e_phnum) * sizeof(Elf64_Phdr), size)) {
        error = "damaged module file: its program headers lie outside the file";
        return false;
    }
    std::vector<Elf64_Phdr> ph(eh.e_phnum);
    if (!read(eh.e_phoff, ph.size() * sizeof(Elf64_Phdr), ph.data())) {
        error = "damaged module file: its program headers cannot be read";
        return false;
    }
    bool loadable = false;
    for (const Elf64_Phdr& p : ph) {
        // Holds for every segment type, not just loadable ones; the note reads further down rely
        // on it.
        if (!inside(p.p_offset, p.p_filesz, size)) {
            error = "damaged module file: a segment reaches past its end (file of " + std::to_string(size) +
                    " bytes, segment ends at " + std::to_string(p.p_offset + p.p_filesz) + ")";
            return false;
        }
        if (p.p_type == PT_LOAD) {
            loadable = true;
            // Memory may exceed the file part, as the loader fills the rest with zeros; the
            // reverse has no meaning.
            if (p.p_filesz > p.p_memsz) {
                error = "damaged module file: a loadable segment is larger in the file than in memory";
                return false;
            }
        }
    }
    if (!loadable) {
        error = "not a module file (no loadable segment)";
        return false;
    }
    // Section headers are optional for loading: with both fields zero the check is skipped, but a
    // table given only in part is refused.
    if (eh.e_shoff != 0 || eh.e_shnum != 0) {
        if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum == 0 || eh.e_shnum > kMaxHeaders ||
            !inside(eh.e_shoff, uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr), size)) {
            error = "damaged module file: its section headers lie outside the file";
            return false;
        }
        std::vector<Elf64_Shdr> sh(eh.e_shnum);
        if (!read(eh.e_shoff, sh.size() * sizeof(Elf64_Shdr), sh.data())) {
            error = "damaged module file: its section headers cannot be read";
            return false;
        }
        // NOBITS sections such as .bss take no bytes in the file, so their size may well exceed
        // it.
        for (const Elf64_Shdr& s : sh)
            if (s.sh_type != SHT_NOBITS && s.sh_type != SHT_NULL && !inside(s.sh_offset, s.sh_size, size)) {
                error = "damaged module file: a section reaches past its end";
                return false;
            }
    }
    for (const Elf64_Phdr& p : ph) {
        // An empty or oversized note segment is passed over without an error; an interface note
        // inside one therefore counts as absent.
        if (p.p_type != PT_NOTE || p.p_filesz == 0 || p.p_filesz > kMaxNoteBytes) continue;
        std::vector<uint8_t> buf(p.p_filesz);
        if (!read(p.p_offset, buf.size(), buf.data())) {
            error = "damaged module file: a note cannot be read";
            return false;
        }
        scanNotes(buf, p.p_align, info);
        if (info.hasAbi) break;
    }
    return true;
}

// The callback captures the view, not the bytes, which is enough because checkElf calls it only
// before returning.
bool checkElfImage(std::string_view bytes, ElfInfo& info, std::string& error) {
    return checkElf(
        bytes.size(),
        [bytes](uint64_t off, size_t n, void* out) {
            if (!inside(off, n, bytes.size())) return false;
            std::memcpy(out, bytes.data() + off, n);
            return true;
        },
        info, error);
}

namespace {

// Versions must be equal, with no range of compatible ones: a note of 3 against an expected 4 is
// refused. load calls this before dlopen, so a mismatched library runs none of its initialisers.
bool checkAbi(const ElfInfo& info, const std::string& shown, const ModuleEntry& entry, std::string& error) {
    if (!info.hasAbi) {
        error = "not a module (no interface version note): " + shown;
        return false;
    }
    if (info.abi != entry.version) {
        error = "incompatible module " + shown + ": version " + std::to_string(info.abi) + ", expected " +
                std::to_string(entry.version);
        return false;
    }
    return true;
}

// Symbolic links need no case here: callers pass the result of stat or fstat, which describe the
// target.
std::string notRegular(const struct stat& st, const std::string& path) {
    const mode_t m = st.st_mode;
    const char* kind = S_ISDIR(m)    ? "a directory"
                       : S_ISFIFO(m) ? "a FIFO"
                       : S_ISSOCK(m) ? "a socket"
                       : S_ISCHR(m)  ? "a character device"
                       : S_ISBLK(m)  ? "a block device"
                                     : "a file of another kind";
    return "module file cannot be loaded: " + path + " is " + kind + ", not a regular file";
}

// Linux resolves this name to the open file itself, even if its path was renamed or never existed,
// as with a memory file. It holds only while fd is open.
std::string fdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Closes a library opened through fd. A library that stays resident (one the dynamic loader
// marked not to be unloaded) keeps its name "/proc/self/fd/<fd>", and the loader would hand it
// out again for that name: its descriptor then stays open, so the number is never reused.
void release(void* handle, int fd) {
    if (handle) dlclose(handle);
    // RTLD_NOLOAD loads nothing and yields a handle only if the library is still there; that
    // handle counts as a reference, so it is given back at once.
    if (void* still = dlopen(fdPath(fd).c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
        dlclose(still);
        return;
    }
    ::close(fd);
}

// A file on disk as it is now: a replaced or rewritten file differs in one of these.
using FileId = std::tuple<dev_t, ino_t, off_t, time_t, long, time_t, long>;

// The change time catches a rewrite whose modification time was set back afterwards.
FileId fileId(const struct stat& st) {
    return {st.st_dev,          st.st_ino,         st.st_size,        st.st_mtim.tv_sec,
            st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

// Module files loaded for the rest of the run, with the version their host checked.
struct Loaded {
    void* handle;
    void* create;
    int fd;
    uint32_t version;
};

// lock guards files. Entries are never removed, so their handles and descriptors stay valid for
// every ModuleFile that shares them.
struct Residents {
    std::mutex lock;
    std::map<FileId, Loaded> files;
};

Residents& residents() {
    static Residents* r = new Residents;  // outlives every static that may still open a module
    return *r;
}

}  // namespace

std::unique_ptr<ModuleFile> ModuleFile::open(const std::string& path, const ModuleEntry& entry,
                                             std::string& error, Residence residence) {
    fs::path p(path);
    if (!p.is_absolute()) {
        error = "module file path is not absolute: " + path;
        return nullptr;
    }
    // Only a regular file is opened: a FIFO would hold the open (and the caller) for good, and a
    // device may act on being opened. The open itself cannot block, and the open descriptor is
    // checked again, so a file put in place meanwhile is refused alike.
    auto cannot = [&](const char* what) {
        // Reads errno, so it must be called right after the failing system call.
        error = "module file " + std::string(what) + " (" + std::strerror(errno) + "): " + path;
        return nullptr;
    };
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) {
        if (errno != ENOENT) return cannot("cannot be read");
        error = "module file not found: " + path;
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        error = notRegular(st, path);
        return nullptr;
    }
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return cannot("cannot be opened");
    // Refills st from the descriptor, so the size and identity used below belong to the opened
    // file, whatever the path names by now.
    const bool statted = fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        // The message is built before the close, which could change errno.
        if (!statted)
            cannot("cannot be read");
        else
            error = notRegular(st, path);
        ::close(fd);
        return nullptr;
    }
    const FileId id = fileId(st);
    Residents& rs = residents();
    std::unique_lock<std::mutex> hold(rs.lock, std::defer_lock);
    if (residence == Residence::Resident) {
        // Held until return, so two threads opening the same file load it once. Code run by the
        // load must not open a resident module on this thread, as the mutex is not recursive.
        hold.lock();
        auto it = rs.files.find(id);
        // When another version is asked for, the entry is not reused; the file goes through the
        // full check against that version.
        if (it != rs.files.end() && it->second.version == entry.version) {
            ::close(fd);
            auto m = std::unique_ptr<ModuleFile>(new ModuleFile());
            m->handle_ = it->second.handle;
            m->create_ = it->second.create;
            m->fd_ = it->second.fd;
            m->path_ = path;
            // Handle and descriptor belong to the table, so the destructor must leave them alone.
            m->resident_ = true;
            return m;
        }
    }
    ElfInfo info;
    // pread may return fewer bytes than asked, so it repeats until n are read; end of file before
    // that is a failure.
    auto readAt = [fd](uint64_t off, size_t n, void* out) {
        auto* o = static_cast<char*>(out);
        while (n > 0) {
            ssize_t r = ::pread(fd, o, n, static_cast<off_t>(off));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            o += r;
            off += static_cast<uint64_t>(r);
            n -= static_cast<size_t>(r);
        }
        return true;
    };
    std::string why;
    if (!checkElf(static_cast<uint64_t>(st.st_size), readAt, info, why)) {
        ::close(fd);
        error = "module file cannot be loaded: " + path + ": " + why;
        return nullptr;
    }
    // load owns fd from here and closes it on failure, so there is no close after it.
    auto m = load(fd, path, entry, info, error);
    if (m && residence == Residence::Resident) {
        m->resident_ = true;
        // Only a successful load is recorded, so a failed one is tried afresh next time.
        rs.files[id] = {m->handle_, m->create_, m->fd_, entry.version};
    }
    return m;
}

std::unique_ptr<ModuleFile> ModuleFile::openImage(std::string_view bytes, const std::string& name,
                                                  const ModuleEntry& entry, std::string& error) {
    ElfInfo info;
    std::string why;
    if (!checkElfImage(bytes, info, why)) {
        error = "module file cannot be loaded: " + name + ": " + why;
        return nullptr;
    }
    // Checked before the memory file is made, so a wrong version costs no copy.
    if (!checkAbi(info, name, entry, error)) return nullptr;
    // Without MFD_ALLOW_SEALING the seals below would be refused. The name is only a label and
    // creates no path.
    int fd = memfd_create(name.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) {
        error = "cannot make a memory file for " + name + ": " + std::strerror(errno);
        return nullptr;
    }
    size_t off = 0;
    while (off < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (w < 0 && errno == EINTR) continue;
        // An error or a zero write leaves off short of the size, which the test below reports.
        if (w <= 0) break;
        off += static_cast<size_t>(w);
    }
    // Sealed: nobody who reaches the descriptor can change the bytes any more.
    if (off != bytes.size() ||
        fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        ::close(fd);
        error = "cannot fill a memory file for " + name;
        return nullptr;
    }
    return load(fd, name, entry, info, error);
}

// Takes ownership of fd: every failure closes it or hands it to release, and on success it belongs
// to the returned object.
std::unique_ptr<ModuleFile> ModuleFile::load(int fd, const std::string& shown, const ModuleEntry& entry,
                                             const ElfInfo& info, std::string& error) {
    if (!checkAbi(info, shown, entry, error)) {
        ::close(fd);
        return nullptr;
    }
    const std::string byFd = fdPath(fd);
    // Clears any older loader error, so the text read below belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the module's symbols from serving other libraries. The library's initialisers run
    // inside this call.
    void* h = dlopen(byFd.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        error = "module file cannot be loaded: " + shown + (e ? std::string(": ") + e : std::string());
        ::close(fd);
        return nullptr;
    }
    using VersionFn = uint32_t (*)();
    auto version = reinterpret_cast<VersionFn>(dlsym(h, entry.versionSymbol));
    void* create = dlsym(h, entry.createSymbol);
    if (!version || !create) {
        release(h, fd);
        error = "not a module (entry points missing): " + shown;
        return nullptr;
    }
    // The note said what the file claims; this asks the code itself. A note of 3 with a function
    // returning 4 is refused when 3 is expected.
    uint32_t v = version();
    if (v != entry.version) {
        release(h, fd);
        error = "incompatible module " + shown + ": version " + std::to_string(v) + ", expected " +
                std::to_string(entry.version);
        return nullptr;
    }
    // The constructor is private, so make_unique could not reach it.
    auto m = std::unique_ptr<ModuleFile>(new ModuleFile());
    m->handle_ = h;
    m->create_ = create;
    m->fd_ = fd;
    m->path_ = shown;
    return m;
}

ModuleFile::~ModuleFile() {
    if (fd_ >= 0 && !resident_) release(handle_, fd_);
}

// If the running file was deleted, Linux adds " (deleted)" to the link's last part, which
// parent_path drops: "/opt/x/app (deleted)" still gives "/opt/x".
std::string programDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

}  // namespace platform
