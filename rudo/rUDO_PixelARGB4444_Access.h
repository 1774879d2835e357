#ifndef RUDO_PIXELARGB4444_ACCESS_H
#define RUDO_PIXELARGB4444_ACCESS_H

#include "rudo/rUDO_BitmapMix.h"

// Pixel policy of 16-bit pixels with A in bits 15-12, R 11-8, G 7-4 and B 3-0, straight
// alpha (15 opaque). Templates take it after the pixel type unsigned short and the
// pointer type unsigned short*. Its mixes are those of ARGB32 on the channels widened to
// 8 bits (n × 17), narrowed back by truncation.
class rUDO_PixelARGB4444_Access
{
public:
    // The colour nibbles widened to 0x00RRGGBB; the alpha is dropped.
    static uint32_t ToRGB(uint32_t uiPixel) { return Widen(static_cast<unsigned short>(uiPixel)) & 0x00FFFFFFu; }
    // The alpha nibble widened to 0..255.
    static uint32_t Alpha(uint32_t uiPixel) { return rUDO_Widen4((uiPixel >> 12) & 0xFu); }
    static uint32_t ToARGB(uint32_t uiPixel) { return Widen(static_cast<unsigned short>(uiPixel)); }
    // The whole key against the colour nibbles: a key above 0xFFF never matches.
    static bool MatchesKey(uint32_t uiPixel, uint32_t uiKey) { return (uiPixel & 0x0FFFu) == uiKey; }
    // The stretch's nearest copy compares the whole key, its other paths the key cut to
    // 16 bits.
    static bool MatchesWholeKey(uint32_t uiPixel, uint32_t uiKey) { return MatchesKey(uiPixel, uiKey); }
    static bool MatchesCutKey(uint32_t uiPixel, uint32_t uiKey) { return MatchesKey(uiPixel, uiKey & 0xFFFFu); }
    // A stretched sample laid over the destination by its own alpha and the global alpha.
    static unsigned short BlendSample(unsigned short usDst, unsigned short usSample, unsigned char ubA)
    {
        return MixLinearSrcAlpha(usDst, usSample, ubA);
    }
    // A converted sample blended by the global alpha alone, its own alpha not read.
    static unsigned short BlendPlain(unsigned short usDst, unsigned short usSample, unsigned char ubA)
    {
        return MixLinear(usDst, usSample, ubA);
    }

    // The pixel widened to 0xAARRGGBB.
    static unsigned int Widen(unsigned short usPixel)
    {
        return rUDO_PackARGB(rUDO_Widen4(usPixel >> 12), rUDO_Widen4((usPixel >> 8) & 0xFu),
                             rUDO_Widen4((usPixel >> 4) & 0xFu), rUDO_Widen4(usPixel & 0xFu));
    }

    // 8-bit channels narrowed to their high nibbles.
    static unsigned short Narrow(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
    {
        return static_cast<unsigned short>((rUDO_Narrow4(a) << 12) | (rUDO_Narrow4(r) << 8) | (g & 0xF0u) |
                                           rUDO_Narrow4(b));
    }

    // As a destination of 0xAARRGGBB blends that treat it as opaque: the colour nibbles
    // widened under alpha 255 (the alpha nibble is not read), and a word narrowed with its
    // alpha.
    static uint32_t ReadBack(uint32_t uiPixel)
    {
        return 0xFF000000u | (Widen(static_cast<unsigned short>(uiPixel)) & 0x00FFFFFFu);
    }
    static unsigned short FromColor(uint32_t uiColor)
    {
        return Narrow(rUDO_Alpha(uiColor), rUDO_Red(uiColor), rUDO_Green(uiColor), rUDO_Blue(uiColor));
    }

    // As rUDO_PixelARGB32_Access::MixLinear on the widened pixels.
    static unsigned short MixLinear(unsigned short usDst, unsigned short usSrc, unsigned char ubA)
    {
        uint32_t uiDst = Widen(usDst);
        uint32_t uiSrc = Widen(usSrc);
        return Narrow(rUDO_OverAlpha(ubA, rUDO_Alpha(uiDst)), rUDO_Mix7(rUDO_Red(uiDst), rUDO_Red(uiSrc), ubA),
                      rUDO_Mix7(rUDO_Green(uiDst), rUDO_Green(uiSrc), ubA),
                      rUDO_Mix7(rUDO_Blue(uiDst), rUDO_Blue(uiSrc), ubA));
    }

    // As rUDO_PixelARGB32_Access::AddSaturate on the widened pixels: opaque.
    static unsigned short AddSaturate(unsigned short usDst, unsigned short usSrc)
    {
        const uint32_t uiSum = rUDO_AddSatRGB(Widen(usDst), Widen(usSrc));
        return Narrow(255, rUDO_Red(uiSum), rUDO_Green(uiSum), rUDO_Blue(uiSum));
    }

    // As rUDO_PixelARGB32_Access::MixLinearSrcAlpha on the widened pixels.
    static unsigned short MixLinearSrcAlpha(unsigned short usDst, unsigned short usSrc, unsigned char ubA)
    {
        uint32_t uiDst = Widen(usDst);
        uint32_t uiSrc = Widen(usSrc);
        uint32_t uiEffective = rUDO_Div255(uint32_t(ubA) * rUDO_Alpha(uiSrc));
        uint32_t uiAlpha = rUDO_OverAlpha(uiEffective, rUDO_Alpha(uiDst));
        uint32_t uiWeight = uiAlpha == 255 ? uiEffective : ubA;
        return Narrow(uiAlpha, rUDO_Mix7(rUDO_Red(uiDst), rUDO_Red(uiSrc), uiWeight),
                      rUDO_Mix7(rUDO_Green(uiDst), rUDO_Green(uiSrc), uiWeight),
                      rUDO_Mix7(rUDO_Blue(uiDst), rUDO_Blue(uiSrc), uiWeight));
    }

    // 7-bit mixes of the widened channels in x, then in y. Between the passes R and B
    // (not A and G) are cut to their nibble and widened again.
    static unsigned short MixBilinear(unsigned short usP00, unsigned short usP10, unsigned short usP01,
                                      unsigned short usP11, unsigned char ubFX, unsigned char ubFY)
    {
        uint32_t uiP00 = Widen(usP00), uiP10 = Widen(usP10), uiP01 = Widen(usP01), uiP11 = Widen(usP11);
        uint32_t uiChannels[4];
        for (unsigned int uiShift = 0, i = 0; i < 4; ++i, uiShift += 8)
        {
            uint32_t uiTop = rUDO_Mix7((uiP00 >> uiShift) & 0xFFu, (uiP10 >> uiShift) & 0xFFu, ubFX);
            uint32_t uiBottom = rUDO_Mix7((uiP01 >> uiShift) & 0xFFu, (uiP11 >> uiShift) & 0xFFu, ubFX);
            // Channels 0 and 2 are B and R.
            if (i == 0 || i == 2)
            {
                uiTop = rUDO_Widen4(rUDO_Narrow4(uiTop));
                uiBottom = rUDO_Widen4(rUDO_Narrow4(uiBottom));
            }
            uiChannels[i] = rUDO_Mix7(uiTop, uiBottom, ubFY);
        }
        return Narrow(uiChannels[3], uiChannels[2], uiChannels[1], uiChannels[0]);
    }
};

#endif
