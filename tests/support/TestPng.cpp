/*
 * Reads and writes 8-bit RGB PNG files through libpng's simplified png_image API and builds
 * temporary paths that differ between processes. CountShownFrameDifferences saves the host
 * display's frame to such a path and reads it back. It widens each expected RGB565 pixel with
 * WidenRGB565 and compares the two frames byte by byte.
 */
#include "tests/support/TestPng.h"
#include "platform/host/HostDisplay.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

std::vector<uint8_t> ReadPngRGB(const std::string& path, unsigned& width, unsigned& height)
{
    png_image image;
    // The simplified API needs a zeroed png_image with its version set before the first call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> pixels;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return pixels;
    // The format is set after begin_read, so finish_read converts any file to 3 bytes per pixel,
    // and PNG_IMAGE_SIZE sizes the buffer for that format.
    image.format = PNG_FORMAT_RGB;
    width = image.width;
    height = image.height;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        pixels.clear();
    return pixels;
}

bool WritePngRGB(const std::string& path, const std::vector<uint8_t>& pixels, unsigned width, unsigned height)
{
    if (pixels.size() != size_t(width) * height * 3)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 means rows packed at width × 3 bytes.
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

std::string TempPath(const char* name)
{
    return ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
}

long CountShownFrameDifferences(const std::vector<uint16_t>& expected, unsigned width, unsigned height)
{
    const std::string path = TempPath("shown_frame.png");
    if (!HostDisplay_SaveShownFrame(path.c_str()))
    {
        ADD_FAILURE() << "the shown frame could not be saved";
        return -1;
    }
    unsigned shownWidth = 0, shownHeight = 0;
    const std::vector<uint8_t> shown = ReadPngRGB(path, shownWidth, shownHeight);
    // The file is removed before the size check, so a failing test leaves no temporary file.
    std::remove(path.c_str());
    if (shownWidth != width || shownHeight != height || expected.size() != size_t(width) * height)
    {
        ADD_FAILURE() << "the shown frame is " << shownWidth << " x " << shownHeight;
        return -1;
    }
    long wrong = 0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        uint8_t rgb[3];
        WidenRGB565(expected[i], rgb);
        if (shown[3 * i] != rgb[0] || shown[3 * i + 1] != rgb[1] || shown[3 * i + 2] != rgb[2])
        {
            // All mismatches are counted, but only the first five are reported, as x = i % width
            // and y = i / width.
            if (wrong++ < 5)
                ADD_FAILURE() << "pixel " << i % width << "," << i / width;
        }
    }
    return wrong;
}
