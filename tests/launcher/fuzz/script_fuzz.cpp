// libFuzzer target: the headless player's script parser never crashes, and a line it takes has
// its numbers finite and within their command's limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::string err;
    const auto c = app::parseCommand(line, err);
    if (c && !err.empty()) __builtin_trap();
    if (!c) return 0;
    if (c->op == app::Op::Count) __builtin_trap();
    for (double x : c->numbers)
        if (!std::isfinite(x)) __builtin_trap();
    if (c->op == app::Op::Wait && !(c->numbers.at(0) >= 0 && c->numbers[0] <= app::kMaxWaitMs))
        __builtin_trap();
    if (c->op == app::Op::Frames && !(c->numbers.at(0) >= 0 && c->numbers[0] <= app::kMaxFrames))
        __builtin_trap();
    return 0;
}
