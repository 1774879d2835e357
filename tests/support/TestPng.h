#ifndef TEST_PNG_H
#define TEST_PNG_H

#include <cstdint>
#include <string>
#include <vector>

// The pixels of a PNG file as 8-bit RGB, row by row; empty when it cannot be read.
std::vector<uint8_t> ReadPngRGB(const std::string& path, unsigned& width, unsigned& height);
// Writes 8-bit RGB pixels, row by row, as a PNG file; false when it cannot.
bool WritePngRGB(const std::string& path, const std::vector<uint8_t>& pixels, unsigned width, unsigned height);

// A path in the test's temporary directory, unique per process, so parallel runs
// do not share a file.
std::string TempPath(const char* name);

// Saves the picture the host display shows and counts its pixels that differ from
// the expected RGB565 frame of width x height, row by row; the first few are
// reported as test failures with their positions. -1 (also reported) when the
// picture cannot be saved or read at that size.
long CountShownFrameDifferences(const std::vector<uint16_t>& expected, unsigned width, unsigned height);

// An RGB565 pixel as the host display shows it: each channel's top bits repeated
// below, so that full intensity stays full.
inline void WidenRGB565(uint16_t pixel, uint8_t* rgb)
{
    const unsigned r = pixel >> 11, g = (pixel >> 5) & 0x3Fu, b = pixel & 0x1Fu;
    rgb[0] = static_cast<uint8_t>(r << 3 | r >> 2);
    rgb[1] = static_cast<uint8_t>(g << 2 | g >> 4);
    rgb[2] = static_cast<uint8_t>(b << 3 | b >> 2);
}

#endif
