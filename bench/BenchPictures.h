#ifndef BENCH_PICTURES_H
#define BENCH_PICTURES_H

// How far apart two pictures of the same pixels are, for the benchmark programs' check
// that both sides of a ratio draw the same picture. Plain C++, so that the tests reach it.
#include <algorithm>
#include <cstddef>

// The largest difference of one channel between two pictures of the same pixels, rows
// without a gap: RGB565 (2 bytes a pixel) field by field in steps of the field, A8 and
// ARGB32 byte by byte.
inline unsigned BenchLargestDifference(const unsigned char* a, const unsigned char* b, size_t pixels,
                                       unsigned bytesPerPixel)
{
    unsigned largest = 0;
    auto Note = [&largest](unsigned x, unsigned y) { largest = std::max(largest, x > y ? x - y : y - x); };
    if (bytesPerPixel != 2)
    {
        for (size_t i = 0; i < pixels * bytesPerPixel; ++i)
            Note(a[i], b[i]);
        return largest;
    }
    for (size_t i = 0; i < pixels; ++i)
    {
        const unsigned x = a[2 * i] | unsigned(a[2 * i + 1]) << 8, y = b[2 * i] | unsigned(b[2 * i + 1]) << 8;
        Note(x >> 11, y >> 11);
        Note((x >> 5) & 63u, (y >> 5) & 63u);
        Note(x & 31u, y & 31u);
    }
    return largest;
}

#endif
