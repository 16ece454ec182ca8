// Asset file names built from symbol and sound names.
#pragma once

#include <cctype>
#include <string>

namespace platform::sdl {

// A name usable as one path component: letters, digits, '_', '-', '.', not starting with '.'.
inline bool safeAssetName(const std::string& n) {
    if (n.empty() || n.size() > 128 || n[0] == '.') return false;
    for (unsigned char c : n)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

}  // namespace platform::sdl
