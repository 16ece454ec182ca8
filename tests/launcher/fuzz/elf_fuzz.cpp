// libFuzzer target: the module file header reader never crashes or reads outside the bytes it
// is given, and whatever it accepts has every segment and section inside the file. Inputs are
// tried as they are and as changes to a small valid module image, so the fuzzer gets past the
// first checks quickly.
#include <elf.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/modules.hpp"

namespace {

std::string validImage() {
    std::string img(64 + 2 * sizeof(Elf64_Phdr) + sizeof(platform::AbiNote) + 2 * sizeof(Elf64_Shdr), '\0');
    const size_t phoff = 64, noteOff = phoff + 2 * sizeof(Elf64_Phdr),
                 shoff = noteOff + sizeof(platform::AbiNote);
    Elf64_Ehdr eh{};
    std::memcpy(eh.e_ident, ELFMAG, SELFMAG);
    eh.e_ident[EI_CLASS] = ELFCLASS64;
    eh.e_ident[EI_DATA] = ELFDATA2LSB;
    eh.e_type = ET_DYN;
    eh.e_machine = EM_X86_64;
#if defined(__aarch64__)
    eh.e_machine = EM_AARCH64;
#endif
    eh.e_phoff = phoff;
    eh.e_phentsize = sizeof(Elf64_Phdr);
    eh.e_phnum = 2;
    eh.e_shoff = shoff;
    eh.e_shentsize = sizeof(Elf64_Shdr);
    eh.e_shnum = 2;
    std::memcpy(img.data(), &eh, sizeof eh);
    Elf64_Phdr load{PT_LOAD, PF_R, 0, 0, 0, img.size(), img.size(), 0x1000};
    Elf64_Phdr note{
        PT_NOTE, PF_R, noteOff, noteOff, noteOff, sizeof(platform::AbiNote), sizeof(platform::AbiNote), 4};
    std::memcpy(img.data() + phoff, &load, sizeof load);
    std::memcpy(img.data() + phoff + sizeof load, &note, sizeof note);
    platform::AbiNote n{8, 4, platform::kAbiNoteType, {'V', 'a', 'n', 'd', 'r', 'e', 'l', 0}, 2};
    std::memcpy(img.data() + noteOff, &n, sizeof n);
    Elf64_Shdr sh[2]{};
    sh[1].sh_type = SHT_NOTE;
    sh[1].sh_offset = noteOff;
    sh[1].sh_size = sizeof n;
    std::memcpy(img.data() + shoff, sh, sizeof sh);
    return img;
}

void check(std::string_view bytes) {
    platform::ElfInfo info;
    std::string err;
    if (!platform::checkElfImage(bytes, info, err)) return;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t size = bytes.size();
    Elf64_Ehdr eh;
    std::memcpy(&eh, data, sizeof eh);
    for (size_t i = 0; i < eh.e_phnum; ++i) {
        Elf64_Phdr ph;
        std::memcpy(&ph, data + eh.e_phoff + i * sizeof ph, sizeof ph);
        if (ph.p_offset > size || ph.p_filesz > size - ph.p_offset) __builtin_trap();
    }
    for (size_t i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, data + eh.e_shoff + i * sizeof sh, sizeof sh);
        if (sh.sh_type != SHT_NOBITS && sh.sh_type != SHT_NULL &&
            (sh.sh_offset > size || sh.sh_size > size - sh.sh_offset))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string base = [] {
        std::string b = validImage();
        platform::ElfInfo info;
        std::string err;
        if (!platform::checkElfImage(b, info, err) || !info.hasAbi || info.abi != 2) __builtin_trap();
        return b;
    }();
    check(std::string_view(reinterpret_cast<const char*>(data), size));
    // The input as edits of the valid image: its bytes flip image bytes; its length cuts or grows it.
    std::string img = base;
    if (size > 0) img.resize(data[0] % 2 ? base.size() - data[0] % base.size() : base.size() + data[0]);
    for (size_t i = 1; i < size; ++i) img[i % img.size()] ^= static_cast<char>(data[i]);
    check(img);
    return 0;
}
