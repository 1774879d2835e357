#ifndef RUDO_PIXELRGB32_ACCESS_H
#define RUDO_PIXELRGB32_ACCESS_H

#include "rudo/rUDO_BitmapMix.h"

// Pixel policy of 0x00RRGGBB words. Templates take it after the pixel type unsigned int
// and the pointer type unsigned int*. The top byte carries no colour: what this policy
// writes has 0 there. Its mixes are 7-bit, as ARGB32's.
class rUDO_PixelRGB32_Access
{
public:
    static uint32_t ToRGB(uint32_t uiPixel) { return uiPixel & 0x00FFFFFFu; }
    // Opaque whatever the top byte holds.
    static uint32_t ToARGB(uint32_t uiPixel) { return 0xFF000000u | ToRGB(uiPixel); }
    // A converted colour keeps red, green and blue; the top byte is 0.
    static unsigned int FromColor(uint32_t uiColor) { return uiColor & 0x00FFFFFFu; }
    // The whole key against the colour bits: a key with a top byte never matches.
    static bool MatchesKey(uint32_t uiPixel, uint32_t uiKey) { return (uiPixel & 0x00FFFFFFu) == uiKey; }
    static bool MatchesWholeKey(uint32_t uiPixel, uint32_t uiKey) { return MatchesKey(uiPixel, uiKey); }
    static bool MatchesCutKey(uint32_t uiPixel, uint32_t uiKey) { return MatchesKey(uiPixel, uiKey); }

    // MixBilinear below is ARGB32's cut to the colour bytes (BILINEAR_BYTES_KEPT there).
    static const uint32_t BILINEAR_BYTES_KEPT = 0x00FFFFFFu;

    // As rUDO_PixelARGB32_Access::MixBilinear for R, G and B; the top byte is 0.
    static unsigned int MixBilinear(unsigned int uiP00, unsigned int uiP10, unsigned int uiP01, unsigned int uiP11,
                                    unsigned char ubFX, unsigned char ubFY)
    {
        uint32_t uiWX = ubFX >> 1;
        uint32_t uiWY = ubFY >> 1;
        uint32_t uiTopRB = rUDO_MixPaired(uiP00 & 0x00FF00FFu, uiP10 & 0x00FF00FFu, uiWX, 7);
        uint32_t uiBottomRB = rUDO_MixPaired(uiP01 & 0x00FF00FFu, uiP11 & 0x00FF00FFu, uiWX, 7);
        uint32_t uiTopG = rUDO_Mix7(rUDO_Green(uiP00), rUDO_Green(uiP10), ubFX);
        uint32_t uiBottomG = rUDO_Mix7(rUDO_Green(uiP01), rUDO_Green(uiP11), ubFX);
        return rUDO_MixPaired(uiTopRB, uiBottomRB, uiWY, 7) | (uint32_t(rUDO_Mix7(uiTopG, uiBottomG, ubFY)) << 8);
    }

    // A stretched sample laid over the destination below full global alpha.
    static unsigned int BlendSample(unsigned int uiDst, unsigned int uiSample, unsigned char ubA)
    {
        return MixLinear(uiDst, uiSample, ubA);
    }

    // BlendPixel's mix as a value.
    static unsigned int MixLinear(unsigned int uiDst, unsigned int uiSrc, unsigned char ubA)
    {
        BlendPixel(&uiDst, uiSrc, ubA);
        return uiDst;
    }
    // No alpha to lay over: the plain blend is the same.
    static unsigned int BlendPlain(unsigned int uiDst, unsigned int uiSample, unsigned char ubA)
    {
        return BlendSample(uiDst, uiSample, ubA);
    }

    // The colour channels added, each at most 255; the top byte becomes 0.
    static unsigned int AddSaturate(unsigned int uiDst, unsigned int uiSrc) { return rUDO_AddSatRGB(uiDst, uiSrc); }

    // Mixes the pixel at p toward the colour with a (7-bit) and stores it with top byte 0.
    static void BlendPixel(unsigned int* puiPixel, unsigned int uiColor, unsigned char ubA)
    {
        uint32_t uiDst = *puiPixel;
        uint32_t uiRB = rUDO_MixPaired(uiDst & 0x00FF00FFu, uiColor & 0x00FF00FFu, ubA >> 1, 7);
        uint32_t uiG = rUDO_Mix7(rUDO_Green(uiDst), rUDO_Green(uiColor), ubA);
        *puiPixel = uiRB | (uiG << 8);
    }
};

#endif
