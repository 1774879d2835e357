#ifndef RUDO_PIXELARGB32_ACCESS_H
#define RUDO_PIXELARGB32_ACCESS_H

#include "rudo/rUDO_BitmapMix.h"

// Pixel policy of 0xAARRGGBB words with straight alpha (255 opaque). Templates take it
// after the pixel type unsigned int and the pointer type unsigned int*. Its colour
// mixes are 7-bit: a weight of 255 leaves the colour 1/128 short of the source.
class rUDO_PixelARGB32_Access
{
public:
    // The colour without its alpha.
    static uint32_t ToRGB(uint32_t uiPixel) { return uiPixel & 0x00FFFFFFu; }
    static uint32_t Alpha(uint32_t uiPixel) { return uiPixel >> 24; }
    static uint32_t ToARGB(uint32_t uiPixel) { return uiPixel; }
    // As RGB32's: the alpha takes no part, and a key with a top byte never matches.
    static bool MatchesKey(uint32_t uiPixel, uint32_t uiKey) { return (uiPixel & 0x00FFFFFFu) == uiKey; }
    static bool MatchesWholeKey(uint32_t uiPixel, uint32_t uiKey) { return MatchesKey(uiPixel, uiKey); }
    static bool MatchesCutKey(uint32_t uiPixel, uint32_t uiKey) { return MatchesKey(uiPixel, uiKey); }

    // As a destination of 0xAARRGGBB blends: the word itself both ways, alpha included.
    static uint32_t ReadBack(uint32_t uiPixel) { return uiPixel; }
    static uint32_t FromColor(uint32_t uiColor) { return uiColor; }

    // Colour mixed toward src with a, src's own alpha ignored; the alpha becomes a laid
    // over dst's alpha.
    static unsigned int MixLinear(unsigned int uiDst, unsigned int uiSrc, unsigned char ubA)
    {
        uint32_t uiRB = rUDO_MixPaired(uiDst & 0x00FF00FFu, uiSrc & 0x00FF00FFu, ubA >> 1, 7);
        uint32_t uiG = rUDO_Mix7(rUDO_Green(uiDst), rUDO_Green(uiSrc), ubA);
        return (rUDO_OverAlpha(ubA, rUDO_Alpha(uiDst)) << 24) | uiRB | (uiG << 8);
    }

    // The colour channels added, each at most 255; the result is opaque whatever the
    // two alphas were.
    static unsigned int AddSaturate(unsigned int uiDst, unsigned int uiSrc)
    {
        return 0xFF000000u | rUDO_AddSatRGB(uiDst, uiSrc);
    }

    // The coverage is a times src's alpha; that is laid over dst's alpha. The colour
    // moves by the effective coverage only where the result comes out opaque, and by a
    // elsewhere: a straight-alpha pixel that stays translucent keeps the colour of what
    // was drawn over it.
    static unsigned int MixLinearSrcAlpha(unsigned int uiDst, unsigned int uiSrc, unsigned char ubA)
    {
        uint32_t uiEffective = rUDO_Div255(uint32_t(ubA) * rUDO_Alpha(uiSrc));
        uint32_t uiAlpha = rUDO_OverAlpha(uiEffective, rUDO_Alpha(uiDst));
        uint32_t uiWeight = uiAlpha == 255 ? uiEffective : ubA;
        uint32_t uiRB = rUDO_MixPaired(uiDst & 0x00FF00FFu, uiSrc & 0x00FF00FFu, uiWeight >> 1, 7);
        uint32_t uiG = rUDO_Mix7(rUDO_Green(uiDst), rUDO_Green(uiSrc), uiWeight);
        return (uiAlpha << 24) | uiRB | (uiG << 8);
    }

    // A stretched sample laid over the destination by its own alpha and the global alpha.
    static unsigned int BlendSample(unsigned int uiDst, unsigned int uiSample, unsigned char ubA)
    {
        return MixLinearSrcAlpha(uiDst, uiSample, ubA);
    }
    // A converted sample blended by the global alpha alone, its own alpha not read.
    static unsigned int BlendPlain(unsigned int uiDst, unsigned int uiSample, unsigned char ubA)
    {
        return MixLinear(uiDst, uiSample, ubA);
    }

    // MixBilinear below is BitmapMix7Rows and BitmapMix7Row (loops_bitmap.h) on each byte
    // with nothing cut, so the stretch may filter whole rows with them.
    static const uint32_t BILINEAR_BYTES_KEPT = 0xFFFFFFFFu;

    // p00, p10 one row (p10 to the right), p01, p11 the row below: 7-bit mixes in x with
    // fx, then in y with fy, on all four channels (A with G, R with B paired).
    static unsigned int MixBilinear(unsigned int uiP00, unsigned int uiP10, unsigned int uiP01, unsigned int uiP11,
                                    unsigned char ubFX, unsigned char ubFY)
    {
        uint32_t uiWX = ubFX >> 1;
        uint32_t uiWY = ubFY >> 1;
        uint32_t uiTopRB = rUDO_MixPaired(uiP00 & 0x00FF00FFu, uiP10 & 0x00FF00FFu, uiWX, 7);
        uint32_t uiBottomRB = rUDO_MixPaired(uiP01 & 0x00FF00FFu, uiP11 & 0x00FF00FFu, uiWX, 7);
        uint32_t uiTopAG = rUDO_MixPaired((uiP00 >> 8) & 0x00FF00FFu, (uiP10 >> 8) & 0x00FF00FFu, uiWX, 7);
        uint32_t uiBottomAG = rUDO_MixPaired((uiP01 >> 8) & 0x00FF00FFu, (uiP11 >> 8) & 0x00FF00FFu, uiWX, 7);
        return rUDO_MixPaired(uiTopRB, uiBottomRB, uiWY, 7) | (rUDO_MixPaired(uiTopAG, uiBottomAG, uiWY, 7) << 8);
    }
};

#endif
