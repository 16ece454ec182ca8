// libFuzzer target: the store's value decoder and body reader never crash; what they read
// writes back to bytes that read the same; and one damaged byte in a written body costs at most
// the entry it falls in, while every entry still read is as it was written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/store.hpp"

namespace platform {
// The store's messages go nowhere here.
void trace(const std::string&) {}
}  // namespace platform

using platform::BodyEntries;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);

    if (auto v = platform::decodeValue(in)) {
        const std::string once = platform::encodeValue(*v);
        auto again = platform::decodeValue(once);
        if (!again || platform::encodeValue(*again) != once) __builtin_trap();
    }

    BodyEntries entries;
    platform::decodeBody(in, entries);
    std::string body;
    platform::encodeBody(entries, body);
    BodyEntries again;
    const platform::BodyRead r = platform::decodeBody(body, again);
    if (!r.intact || r.read != entries.size() || again != entries) __builtin_trap();

    if (size < 3) return 0;
    std::string damaged = body;
    const size_t at =
        (data[0] | static_cast<size_t>(data[1]) << 8 | static_cast<size_t>(data[2]) << 16) % damaged.size();
    damaged[at] = static_cast<char>(damaged[at] ^ (data[size - 1] | 1));
    BodyEntries read;
    platform::decodeBody(damaged, read);
    for (const auto& [k, v] : read) {
        auto it = entries.find(k);
        if (it == entries.end() || it->second != v) __builtin_trap();
    }
    if (read.size() + 1 < entries.size()) __builtin_trap();
    return 0;
}
