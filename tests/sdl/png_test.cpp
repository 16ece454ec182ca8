/*
 * Writes generated pixels to a temporary PNG for several sizes, reads the file back as bytes and
 * takes it apart without the writer's help. The chunk walk collects type names and image data, and
 * only then is that data inflated and compared with the pixels, row by row.
 */
#include "platform/sdl/png.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads a big-endian number, as PNG stores lengths, sizes and CRCs; the caller must ensure that at
// + 3 is within d.
uint32_t be32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

}  // namespace

// Every chunk's CRC checks, and the image data inflates (its Adler sum checked by zlib) to the
// pixels' scanlines; sizes include one that fills a stored block exactly and one a byte past it.
TEST(Png, WrittenFileChecksAndInflatesToThePixels) {
    struct Size {
        // A row takes 3 * w + 1 bytes: at width 1456 that is 4369, so 15 rows make 65535, a stored
        // block's limit, and 16 rows need a second block.
        int w, h;
    } sizes[] = {{1, 1}, {3, 2}, {1456, 15}, {1456, 16}, {300, 300}};
    const std::string file = testing::TempDir() + "vandrel_png_test.png";
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        std::vector<uint32_t> pixels(size_t(s.w) * size_t(s.h));
        // The mask keeps the top byte zero, since the file holds just three bytes per pixel to
        // compare.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i * 2654435761u) & 0xffffff;
        ASSERT_TRUE(platform::sdl::writePng(file, s.w, s.h, pixels));
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> d{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GT(d.size(), 8u);
        EXPECT_EQ(std::string(d.begin() + 1, d.begin() + 4), "PNG");
        std::vector<std::string> types;
        std::vector<uint8_t> idat;
        // A chunk is its data plus 12 bytes: length, type and CRC, four each. The walk starts
        // after the 8-byte signature.
        for (size_t p = 8; p + 12 <= d.size();) {
            const uint32_t n = be32(d, p);
            // Must come before the reads below, which trust n to stay inside d.
            ASSERT_LE(p + 12 + n, d.size());
            types.emplace_back(d.begin() + long(p + 4), d.begin() + long(p + 8));
            // The CRC covers type and data but not the length, hence 4 + n bytes from p + 4.
            EXPECT_EQ(be32(d, p + 8 + n), uint32_t(crc32(0, d.data() + p + 4, 4 + n))) << types.back();
            if (types.back() == "IHDR") {
                EXPECT_EQ(be32(d, p + 8), uint32_t(s.w));
                EXPECT_EQ(be32(d, p + 12), uint32_t(s.h));
            }
            if (types.back() == "IDAT") idat.assign(d.begin() + long(p + 8), d.begin() + long(p + 8 + n));
            p += 12 + n;
        }
        EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        // The spare last byte lets a stream one byte too long inflate and be caught by its length:
        // 1x1 gives 5 bytes of room for 4 expected.
        std::vector<uint8_t> raw(size_t(s.h) * (size_t(s.w) * 3 + 1) + 1);
        uLongf len = raw.size();
        ASSERT_EQ(uncompress(raw.data(), &len, idat.data(), uLong(idat.size())), Z_OK);
        ASSERT_EQ(len, raw.size() - 1);
        size_t at = 0;
        for (int y = 0; y < s.h; ++y) {
            // Filter 0 leaves a row's bytes unchanged, so they can be compared directly.
            ASSERT_EQ(raw[at++], 0) << "filter of row " << y;
            for (int x = 0; x < s.w; ++x, at += 3) {
                const uint32_t v = pixels[size_t(y) * size_t(s.w) + size_t(x)];
                ASSERT_EQ(uint32_t(raw[at]) << 16 | uint32_t(raw[at + 1]) << 8 | raw[at + 2], v)
                    << "pixel " << x << "," << y;
            }
        }
    }
    std::filesystem::remove(file);
}
