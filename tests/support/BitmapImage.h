#ifndef BITMAP_IMAGE_H
#define BITMAP_IMAGE_H

#include "tests/support/PixelReference.h"

#include "rudo/rUDO_Bitmap.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// A bitmap's pixels copied out as plain values, the reference blend of each format at a
// weight, and noise to draw on, for the rasterisers' pixel-exact tests.

// A bitmap's pixels as plain values, one per pixel, whatever the format.
struct Image
{
    unsigned int uiType;
    int iWidth, iHeight;
    std::vector<uint32_t> vPixels;
    uint32_t& At(int x, int y) { return vPixels[size_t(y) * iWidth + x]; }
};

const unsigned int auiTypes[] = {rUDO_BITMAP_A8, rUDO_BITMAP_ARGB32, rUDO_BITMAP_ARGB4444, rUDO_BITMAP_RGB565,
                                 rUDO_BITMAP_RGB32};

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

inline Image Read(rUDO_Bitmap* pk)
{
    Image k{pk->GetType(), int(pk->GetWidth()), int(pk->GetHeight()), {}};
    const unsigned int uiBytes = rUDO_BytesPerPixel(k.uiType);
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

#endif
