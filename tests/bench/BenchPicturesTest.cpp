#include "bench/BenchPictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Three pixels of a picture, the second picture equal but for one pixel; the difference
// of a field or byte that lies at the far end, or whose plain numeric difference would
// be another (a carry from blue into green), shows whether each channel is read whole.
struct Case_t
{
    const char* pcName;
    unsigned uiBytes;
    std::vector<unsigned char> vA, vB;
    unsigned uiLargest;
};

const Case_t kCases[] = {
    {"a8 equal", 1, {0, 128, 255}, {0, 128, 255}, 0},
    {"a8 last byte", 1, {0, 128, 255}, {0, 128, 246}, 9},
    {"rgb565 red", 2, {0, 0, 0, 0xF8, 0, 0}, {0, 0, 0, 0xE0, 0, 0}, 3},
    {"rgb565 top of green", 2, {0, 0, 0, 0x04, 0, 0}, {0, 0, 0, 0x00, 0, 0}, 32},
    {"rgb565 blue beside green", 2, {0, 0, 0, 0, 0x1F, 0x00}, {0, 0, 0, 0, 0x20, 0x00}, 31},
    {"rgb565 last blue", 2, {0, 0, 0, 0, 0x05, 0}, {0, 0, 0, 0, 0x04, 0}, 1},
    {"argb32 last alpha", 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 250}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 50}, 200},
    {"argb32 first blue", 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {8, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 7},
};

TEST(BenchPictures, LargestDifferenceReadsEveryChannelOfEveryPixel)
{
    for (const Case_t& c : kCases)
    {
        SCOPED_TRACE(c.pcName);
        const size_t uiPixels = c.vA.size() / c.uiBytes;
        EXPECT_EQ(c.uiLargest, BenchLargestDifference(c.vA.data(), c.vB.data(), uiPixels, c.uiBytes));
        EXPECT_EQ(c.uiLargest, BenchLargestDifference(c.vB.data(), c.vA.data(), uiPixels, c.uiBytes));
    }
}
} // namespace
