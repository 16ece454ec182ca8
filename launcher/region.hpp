// The region module's boundary: a small local module whose root answers `calls`.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/clip.hpp"

namespace platform {
class Runtime;
}

namespace launcher {

constexpr uint32_t kRegionAbi = 1;

// Root clip of the region module (class RegionRootMc).
class RegionRoot : public platform::Clip {
public:
    // True when the device's date text lacks "GMT+0530".
    virtual bool calls() = 0;
};

// The test itself, shared by the module and tests.
inline bool lacksIndiaOffset(const std::string& datastr) {
    return datastr.find("GMT+0530") == std::string::npos;
}

// Local date-and-time text naming the offset from UTC as in "Sun Dec 27 14:10:41 GMT+0530 2026".
inline std::string localDateText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    size_t n = std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S GMT%z %Y", &tm);
    return std::string(buf, n);
}

}  // namespace launcher

extern "C" {
typedef uint32_t (*VandrelRegionAbiFn)();
// dateText: the device's date text to test; null: the module reads the local clock.
typedef launcher::RegionRoot* (*VandrelRegionCreateFn)(platform::Runtime* rt, const char* dateText);
}
#define VANDREL_REGION_ABI_SYMBOL "vandrel_region_abi"
#define VANDREL_REGION_CREATE_SYMBOL "vandrel_region_create"
