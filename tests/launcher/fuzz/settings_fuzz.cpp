// libFuzzer target: the settings parser never crashes, takes a text whole or not at all, and
// says why in one short line without raw control bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/settings.hpp"

namespace {
bool printableLine(const std::string& s) {
    if (s.size() > 1024) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const platform::Settings defaults;
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::Settings s;
    std::string err;
    const bool taken = s.loadText(text, err);
    if (taken != err.empty()) __builtin_trap();
    for (const std::string& key : defaults.keys()) {
        if (!taken && s.get(key) != defaults.get(key)) __builtin_trap();  // a refused text changes nothing
        if (s.get(key).size() > platform::kMaxSettingBytes) __builtin_trap();
    }
    if (!taken && !printableLine(err)) __builtin_trap();
    if (!printableLine(platform::printable(text))) __builtin_trap();
    return 0;
}
