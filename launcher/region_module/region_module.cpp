// The region module: reports whether the device's local date text lacks "GMT+0530".
#include <ctime>

#include "launcher/region.hpp"
#include "platform/modules.hpp"

namespace {

class RegionRootMc : public launcher::RegionRoot {
public:
    RegionRootMc(platform::Runtime& rt, const char* dateText) {
        bind(nullptr, nullptr, &rt);
        // Frame 1.
        str = "GMT+0530";
        date = std::time(nullptr);
        // A non-null dateText replaces the clock's own text, even when it is empty; an empty one
        // makes calls() return true.
        datastr = dateText ? std::string(dateText) : launcher::localDateText(date);
    }
    bool calls() override { return datastr.find(str) == std::string::npos; }

    std::string str;
    std::time_t date = 0;
    std::string datastr;
};

}  // namespace

VANDREL_MODULE_ABI_NOTE(launcher::kRegionAbi)
extern "C" uint32_t vandrel_region_abi() { return launcher::kRegionAbi; }
extern "C" launcher::RegionRoot* vandrel_region_create(platform::Runtime* rt, const char* dateText) {
    // Nothing here keeps the new object, so ownership passes to the caller. A null runtime stops
    // here because the constructor takes a reference.
    return rt ? new RegionRootMc(*rt, dateText) : nullptr;
}
