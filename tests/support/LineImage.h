#ifndef LINE_IMAGE_H
#define LINE_IMAGE_H

#include "tests/support/PixelReference.h"

#include "rudo/rUDO_Bitmap.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// Helpers of the line, dot and span tests: a bitmap's pixels as plain values, the
// formats' blends from the plain pixel reference, 16.16 the slow way, and noise.
namespace LineImage
{

inline int64_t FloorDiv64(int64_t n, int64_t d)
{
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

inline int64_t Fix(float f)
{
    double v = std::trunc(double(f) * 65536.0);
    if (v > 2147483647.0)
        return 2147483647;
    if (v < -2147483648.0)
        return -2147483647 - 1;
    return int64_t(v);
}

// A bitmap's pixels as plain values, one per pixel, whatever the format.
struct Image
{
    unsigned int uiType;
    int iWidth, iHeight;
    std::vector<uint32_t> vPixels;
    uint32_t& At(int x, int y) { return vPixels[size_t(y) * iWidth + x]; }
};

inline uint32_t BlendRef(unsigned int uiType, uint32_t d, uint32_t c, int w)
{
    switch (uiType)
    {
    case rUDO_BITMAP_A8:
        return uint32_t(PixelRef::Mix8(int(d), int(c & 0xFF), w));
    case rUDO_BITMAP_ARGB32:
        return PixelRef::ARGB32MixLinearSrcAlpha(d, c, w);
    case rUDO_BITMAP_ARGB4444:
        return PixelRef::ARGB4444MixLinearSrcAlpha(d, c & 0xFFFF, w);
    case rUDO_BITMAP_RGB565:
        return PixelRef::RGB565MixLinear(d, c & 0xFFFF, w);
    default:
        return PixelRef::RGB32BlendPixel(d, c, w);
    }
}

inline uint32_t Narrowed(unsigned int uiType, uint32_t c)
{
    return uiType == rUDO_BITMAP_A8 ? (c & 0xFF) : rUDO_BytesPerPixel(uiType) == 2 ? (c & 0xFFFF) : c;
}

// A pixel fully covered: the formats with alpha blend at 255 so the colour's own alpha
// takes part, the others take the colour.
inline uint32_t CoverRef(unsigned int uiType, uint32_t d, uint32_t c)
{
    if (uiType == rUDO_BITMAP_ARGB32 || uiType == rUDO_BITMAP_ARGB4444)
        return BlendRef(uiType, d, c, 255);
    return Narrowed(uiType, c);
}

const unsigned int auiTypes[] = {rUDO_BITMAP_A8, rUDO_BITMAP_ARGB32, rUDO_BITMAP_ARGB4444, rUDO_BITMAP_RGB565,
                                 rUDO_BITMAP_RGB32};

inline Image Read(rUDO_Bitmap* pk)
{
    Image k{pk->GetType(), int(pk->GetWidth()), int(pk->GetHeight()), {}};
    const unsigned int uiBytes = rUDO_BytesPerPixel(k.uiType);
    k.vPixels.reserve(size_t(k.iWidth) * size_t(k.iHeight));
    for (int y = 0; y < k.iHeight; ++y)
        for (int x = 0; x < k.iWidth; ++x)
        {
            uint32_t v = 0;
            std::memcpy(&v, pk->PixelAt(x, y), uiBytes);
            k.vPixels.push_back(v);
        }
    return k;
}

inline void Write(rUDO_Bitmap* pk, const Image& rk)
{
    const unsigned int uiBytes = rUDO_BytesPerPixel(rk.uiType);
    for (int y = 0; y < rk.iHeight; ++y)
        for (int x = 0; x < rk.iWidth; ++x)
            std::memcpy(pk->PixelAt(x, y), &rk.vPixels[size_t(y) * rk.iWidth + x], uiBytes);
}

// Noise of every bit the format keeps (RGB32's top byte too, which a blend clears).
inline void Noise(rUDO_Bitmap* pk, unsigned int uiSeed)
{
    std::mt19937 kRandom(uiSeed);
    Image k = Read(pk);
    const unsigned int uiBytes = rUDO_BytesPerPixel(k.uiType);
    for (uint32_t& v : k.vPixels)
        v = uiBytes == 4 ? uint32_t(kRandom()) : uint32_t(kRandom()) & (uiBytes == 2 ? 0xFFFFu : 0xFFu);
    Write(pk, k);
}

// True when the two images agree on every pixel outside the inclusive rectangle.
inline bool SameOutside(const Image& a, const Image& b, int x1, int y1, int x2, int y2)
{
    for (int y = 0; y < a.iHeight; ++y)
        for (int x = 0; x < a.iWidth; ++x)
            if ((x < x1 || x > x2 || y < y1 || y > y2) && a.vPixels[size_t(y) * a.iWidth + x] != b.vPixels[size_t(y) * a.iWidth + x])
                return false;
    return true;
}

} // namespace LineImage

#endif
