#include "platform/sdl/png.hpp"

#include <zlib.h>

#include <algorithm>
#include <fstream>

namespace platform::sdl {

namespace {

uint32_t crc(const uint8_t* data, size_t n) { return uint32_t(crc32(0, data, uInt(n))); }

uint8_t* put32(uint8_t* out, uint32_t v) {
    out[0] = uint8_t(v >> 24);
    out[1] = uint8_t(v >> 16);
    out[2] = uint8_t(v >> 8);
    out[3] = uint8_t(v);
    return out + 4;
}

// Length, type and CRC round a body of `size` bytes already written after the type.
uint8_t* closeChunk(uint8_t* start, uint32_t size) {
    put32(start, size);
    return put32(start + 8 + size, crc(start + 4, 4 + size_t(size)));
}

uint8_t* putType(uint8_t* out, const char* type) {
    std::copy(type, type + 4, out + 4);
    return out + 8;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) return false;
    // Scanlines with filter type 0, in a zlib stream of stored blocks of at most 65535 bytes.
    const size_t rowBytes = size_t(width) * 3 + 1;
    const size_t rawSize = size_t(height) * rowBytes;
    if (rawSize > 0x7fff0000u) return false;  // a chunk's length has 31 bits
    const size_t blocks = std::max<size_t>(1, (rawSize + 65534) / 65535);
    const size_t zSize = 2 + blocks * 5 + rawSize + 4;
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> out(8 + (12 + 13) + (12 + zSize) + 12);
    uint8_t* p = std::copy(kSignature, kSignature + 8, out.data());

    uint8_t* ihdr = p;
    p = putType(p, "IHDR");
    p = put32(p, uint32_t(width));
    p = put32(p, uint32_t(height));
    for (uint8_t v : {8, 2, 0, 0, 0}) *p++ = v;  // 8-bit, RGB, deflate, no filter set, no interlace
    p = closeChunk(ihdr, 13);

    uint8_t* idat = p;
    p = putType(p, "IDAT");
    *p++ = 0x78;
    *p++ = 0x01;
    // The scanlines are written in place, then the block headers are opened between them.
    std::vector<uint8_t> raw(rawSize);
    for (int y = 0; y < height; ++y) {
        uint8_t* r = raw.data() + size_t(y) * rowBytes;
        *r++ = 0;
        const uint32_t* px = pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const uint32_t v = px[x];
            r[0] = uint8_t(v >> 16);
            r[1] = uint8_t(v >> 8);
            r[2] = uint8_t(v);
            r += 3;
        }
    }
    size_t pos = 0;
    do {
        const size_t n = std::min<size_t>(65535, rawSize - pos);
        *p++ = pos + n == rawSize ? 1 : 0;
        *p++ = uint8_t(n);
        *p++ = uint8_t(n >> 8);
        *p++ = uint8_t(~n);
        *p++ = uint8_t(~n >> 8);
        p = std::copy(raw.begin() + long(pos), raw.begin() + long(pos + n), p);
        pos += n;
    } while (pos < rawSize);
    p = put32(p, uint32_t(adler32(1, raw.data(), uInt(rawSize))));
    p = closeChunk(idat, uint32_t(zSize));

    uint8_t* iend = p;
    putType(p, "IEND");
    p = closeChunk(iend, 0);

    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(p - out.data()));
    f.close();
    return bool(f);
}

}  // namespace platform::sdl
