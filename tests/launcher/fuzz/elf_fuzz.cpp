// libFuzzer target: the module file header reader never crashes or reads outside the bytes it
// is given, and whatever it accepts has every segment inside the file.
#include <elf.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/modules.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::ElfInfo info;
    std::string err;
    if (!platform::checkElfImage(bytes, info, err)) return 0;
    Elf64_Ehdr eh;
    std::memcpy(&eh, data, sizeof eh);
    for (size_t i = 0; i < eh.e_phnum; ++i) {
        Elf64_Phdr ph;
        std::memcpy(&ph, data + eh.e_phoff + i * sizeof ph, sizeof ph);
        if (ph.p_offset > size || ph.p_filesz > size - ph.p_offset) __builtin_trap();
    }
    return 0;
}
