#include "tests/support/TestPng.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>

std::vector<uint8_t> ReadPngRGB(const std::string& path, unsigned& width, unsigned& height)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> pixels;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return pixels;
    image.format = PNG_FORMAT_RGB;
    width = image.width;
    height = image.height;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        pixels.clear();
    return pixels;
}

std::string TempPath(const char* name)
{
    return ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
}
