// A minimal PNG writer (8-bit RGB, uncompressed deflate blocks) for window screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

// pixels: width * height values of 0xRRGGBB, row by row. False when the file can't be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace platform::sdl
