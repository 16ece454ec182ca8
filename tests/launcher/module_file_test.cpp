// Local module files that are damaged or built for another interface never reach the dynamic
// loader: each takes the load-error path without running any of the module's code.
#include <elf.h>
#include <sys/wait.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <sstream>

#include "harness.hpp"
#include "launcher/loader.hpp"
#include "platform/modules.hpp"

namespace {

// Reads the file byte for byte. A path that cannot be opened gives an empty string rather than an
// error, so tests that need real bytes check the length or emptiness themselves.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Replaces the whole content of the file. The stream is a temporary, so it is flushed and closed
// at the end of the statement and the next line can already open the file.
void spit(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// Every cut of the file in steps, with the page and segment boundaries that once crashed.
std::vector<size_t> cuts(size_t size) {
    std::vector<size_t> out;
    // About 300 cuts whatever the size: 90000 bytes give a step of 300 and the cuts 1, 301, 601
    // and so on. Below 600 bytes the step is 1. The empty file is not among them.
    for (size_t n = 1; n < size; n += std::max<size_t>(1, size / 300)) out.push_back(n);
    // 63 and 64 lie on either side of a complete 64-byte ELF header, and size - 1 lacks just the
    // last byte. A cut listed twice does no harm.
    for (size_t n : {size_t(63), size_t(64), size_t(4096), size_t(65536), size - 1})
        if (n < size) out.push_back(n);
    return out;
}

}  // namespace

TEST(ModuleFiles, EveryTruncatedFileTakesTheLoadErrorPath) {
    const std::string whole = slurp(FIXTURE_MODULE);
    // Keeps the fixed cuts at 4096 and 65536 real truncations; in a smaller fixture cuts() would
    // drop them silently.
    ASSERT_GT(whole.size(), 65536u);
    TempDir dir;
    const std::string path = dir.str("5.so");
    Harness h;
    std::vector<std::string> errors;
    int completes = 0;
    launcher::ModuleLoader loader(
        *h.rt, {}, {[&] { ++completes; }, {}, [&](const std::string& e) { errors.push_back(e); }});
    // Reset once before the loop, so the check after it covers every cut, from the file and from
    // memory.
    resetFixtureMark();
    for (size_t cut : cuts(whole.size())) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        // The same path is rewritten for each cut and finally gets the whole file, so an outcome
        // remembered by path alone would make the last load fail.
        spit(path, std::string_view(whole).substr(0, cut));
        errors.clear();
        loader.load(5, path, false);
        loader.poll();
        // A local load must have reported by the first poll, and exactly once: zero errors would
        // be a swallowed failure, two a repeated one.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot be loaded: " + path), std::string::npos) << errors[0];
        // The same bytes from memory (a remote module) are refused alike.
        std::string err;
        EXPECT_EQ(platform::ModuleFile::openImage(std::string_view(whole).substr(0, cut), "5.so",
                                                  launcher::ModuleLoader::gameEntry(), err),
                  nullptr);
        EXPECT_NE(err.find("cannot be loaded"), std::string::npos) << err;
    }
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(fixtureRan()) << "code of a damaged module ran";
    // The whole file still loads.
    spit(path, whole);
    // Uses the loader that has just failed hundreds of times, which shows that a failed load
    // leaves nothing behind that blocks a later one.
    loader.load(5, path, false);
    loader.poll();
    EXPECT_EQ(completes, 1);
    ASSERT_NE(loader.content(), nullptr);
    EXPECT_EQ(loader.content()->catalogueNumber(), 5);
}

TEST(ModuleFiles, ForeignFilesAreRefusedBeforeAnyCodeRuns) {
    const std::string good = slurp(FIXTURE_MODULE);
    Elf64_Ehdr eh;
    // Copied out instead of cast, because the string's buffer need not be aligned for the struct.
    // The edits below read e_phoff from this copy.
    std::memcpy(&eh, good.data(), sizeof eh);
    // Each edit gets its own copy of the good module, so a case carries one defect and not those
    // of the cases before it.
    auto patched = [&](auto edit) {
        std::string b = good;
        edit(b);
        return b;
    };
    // The error is a fragment that must appear both for the file and for the memory image. The two
    // text cases differ in length: 18 bytes cannot fill a 64-byte ELF header, while 200 can but
    // lack its magic bytes.
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"another interface version", slurp(FIXTURE_OLD_ABI_MODULE), "version 4, expected 3"},
        {"no interface note", slurp(fs::path(MODULE_DIR).parent_path() / "lib" / "libvandrel_framework.so"),
         "no interface version note"},
        {"a program, not a module", slurp(VANDREL_PROGRAM), "no interface version note"},
        {"another machine", patched([](std::string& b) { b[offsetof(Elf64_Ehdr, e_machine)] ^= 0x7f; }),
         "for this machine"},
        {"a segment past the end", patched([&](std::string& b) {
             Elf64_Phdr ph;
             std::memcpy(&ph, b.data() + eh.e_phoff, sizeof ph);
             // Moves the first segment to 8 bytes before the end, so its data runs over as soon as
             // it holds more than 8 bytes.
             ph.p_offset = b.size() - 8;
             std::memcpy(b.data() + eh.e_phoff, &ph, sizeof ph);
         }),
         "reaches past its end"},
        {"program headers past the end", patched([&](std::string& b) {
             Elf64_Ehdr e = eh;
             // Leaves 16 bytes where a single Elf64_Phdr takes 56, so not even the first entry
             // fits.
             e.e_phoff = b.size() - 16;
             std::memcpy(b.data(), &e, sizeof e);
         }),
         "program headers"},
        {"section headers past the end", patched([&](std::string& b) {
             Elf64_Ehdr e = eh;
             // 65535 entries of 64 bytes need about 4 MB, so the fixture has to be smaller than
             // that for this case to hold.
             e.e_shnum = 0xffff;
             std::memcpy(b.data(), &e, sizeof e);
         }),
         "section headers"},
        {"plain text", "#!/bin/sh\necho hi\n", "not a module file"},
        {"text of a header's length", std::string(200, '#'), "no ELF header"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixture that could not be read arrives here as an empty string and would otherwise be
        // refused for the wrong reason.
        ASSERT_FALSE(c.bytes.empty());
        const std::string path = dir.str("7.so");
        spit(path, c.bytes);
        resetFixtureMark();
        std::string err;
        EXPECT_EQ(platform::ModuleFile::open(path, launcher::ModuleLoader::gameEntry(), err), nullptr);
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_NE(err.find(path), std::string::npos) << err;
        err.clear();
        EXPECT_EQ(platform::ModuleFile::openImage(c.bytes, "7.so", launcher::ModuleLoader::gameEntry(), err),
                  nullptr);
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_FALSE(fixtureRan()) << "module code ran";
    }
}

// A game opened again reuses its loaded file; a file replaced since is a new one.
TEST(ModuleFiles, AFileOpenedAgainStaysLoadedUntilItIsReplaced) {
    TempDir dir;
    const std::string path = dir.str("7.so");
    copyFile(FIXTURE_MODULE, path);
    const auto entry = launcher::ModuleLoader::gameEntry();
    std::string err;
    resetFixtureMark();
    auto first = platform::ModuleFile::open(path, entry, err);
    ASSERT_TRUE(first) << err;
    EXPECT_TRUE(fixtureRan());
    void* create = first->create();
    // Gives up the handle before opening again, so the reuse below cannot come from a handle still
    // held here.
    first.reset();
    resetFixtureMark();
    auto again = platform::ModuleFile::open(path, entry, err);
    ASSERT_TRUE(again) << err;
    EXPECT_FALSE(fixtureRan()) << "the loaded file is reused: none of its code runs again";
    EXPECT_EQ(again->create(), create);

    // Same path and same bytes, yet it must count as a new file, so neither of the two is enough
    // to recognise a loaded one. The old handle stays open, which is why the two create addresses
    // must differ.
    copyFile(FIXTURE_MODULE, path);
    resetFixtureMark();
    auto replaced = platform::ModuleFile::open(path, entry, err);
    ASSERT_TRUE(replaced) << err;
    EXPECT_TRUE(fixtureRan());
    EXPECT_NE(replaced->create(), create);

    Harness h;
    // Both images have to work side by side: the older one still makes a module after its file on
    // disk was overwritten.
    for (auto* f : {again.get(), replaced.get()}) {
        auto make = reinterpret_cast<VandrelModuleCreateFn>(f->create());
        std::shared_ptr<framework::ModuleRoot> root(make(h.rt.get()));
        ASSERT_TRUE(root);
        // No number is passed in, yet the fixture that answered 5 as 5.so answers 7 here as 7.so.
        EXPECT_EQ(root->catalogueNumber(), 7);
    }

    // Opened to be unloaded: each open loads the file afresh.
    const std::string once = dir.str("8.so");
    copyFile(FIXTURE_MODULE, once);
    for (int round = 0; round < 2; ++round) {
        resetFixtureMark();
        // The handle ends with each round. With Residence::Unload the second open must run the
        // load-time code again, unlike the default above.
        auto f = platform::ModuleFile::open(once, entry, err, platform::Residence::Unload);
        ASSERT_TRUE(f) << err;
        EXPECT_TRUE(fixtureRan()) << "round " << round;
    }
}

TEST(ModuleFiles, HeadlessPlayerRefusesATruncatedModule) {
    const std::string whole = slurp(FIXTURE_MODULE);
    TempDir dir;
    for (size_t cut : {size_t(4096), size_t(65536)}) {
        SCOPED_TRACE(cut);
        const std::string path = dir.str("cut.so");
        spit(path, std::string_view(whole).substr(0, cut));
        const std::string play = (fs::path(VANDREL_PROGRAM).parent_path() / "vandrel-play").string();
        const std::string cmd = "'" + play + "' --module '" + path + "' </dev/null >/dev/null 2>&1";
        int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << "vandrel-play died of a signal";
        // The exact status tells an orderly refusal from a program the shell could not find, which
        // would give 127.
        EXPECT_EQ(WEXITSTATUS(rc), 2);
    }
}

// Nothing but a regular file is opened: a FIFO would never answer, a device might act.
TEST(ModuleFiles, AnythingButARegularFileIsRefusedAtOnce) {
    const std::string play = (fs::path(VANDREL_PROGRAM).parent_path() / "vandrel-play").string();
    for (const NotAFile& n : notFiles()) {
        SCOPED_TRACE(n.kind);
        TempDir dir;
        const std::string path = dir.str("5.so");
        // Some kinds cannot be made everywhere: those marked mayLack are skipped, the others count
        // as a failure.
        if (!n.make(path)) {
            if (!n.mayLack) ADD_FAILURE() << "cannot make " << n.kind;
            continue;
        }
        std::string err;
        EXPECT_EQ(platform::ModuleFile::open(path, launcher::ModuleLoader::gameEntry(), err), nullptr);
        EXPECT_NE(err.find(path + " is " + n.kind + ", not a regular file"), std::string::npos) << err;
        // The headless player gives up with its load-failure status.
        const std::string out = dir.str("out.txt");
        // The output is kept in a file because the message must name the kind. Input comes from
        // /dev/null, so the player cannot wait for a terminal.
        const std::string cmd = "'" + play + "' --module '" + path + "' </dev/null >'" + out + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << "vandrel-play died of a signal";
        EXPECT_EQ(WEXITSTATUS(rc), 2);
        EXPECT_NE(slurp(out).find(n.kind), std::string::npos) << slurp(out);
    }
}
