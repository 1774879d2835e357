#ifndef RUDO_PIXELA8_ACCESS_H
#define RUDO_PIXELA8_ACCESS_H

#include "rudo/rUDO_ArithShift.h"
#include "rudo/rUDO_BitmapMix.h"

#include <cstdint>

// Pixel policy of one-byte pixels (coverage, alpha or grey). Templates take it after the
// pixel type unsigned char and the pointer type unsigned char*. Drawn into, the byte is
// a grey level: a colour is narrowed to its grey, and a blend moves the grey by the 8-bit
// mix.
class rUDO_PixelA8_Access
{
public:
    // Drawn as a colour, the byte is a grey.
    static uint32_t ToRGB(uint32_t uiPixel) { return uiPixel * 0x010101u; }
    // Read as an alpha plane, the byte is the alpha.
    static uint32_t Alpha(uint32_t uiPixel) { return uiPixel; }
    // A filtered sample converted to a format with alpha: the value is the grey and the
    // alpha at once.
    static uint32_t ToARGB(uint32_t uiPixel) { return (uiPixel << 24) | ToRGB(uiPixel); }
    // The whole key is compared: a key above 255 never matches.
    static bool MatchesKey(uint32_t uiPixel, uint32_t uiKey) { return uiPixel == uiKey; }
    // The stretch's nearest copy compares the whole key, its other paths the key cut to
    // 8 bits.
    static bool MatchesWholeKey(uint32_t uiPixel, uint32_t uiKey) { return MatchesKey(uiPixel, uiKey); }
    static bool MatchesCutKey(uint32_t uiPixel, uint32_t uiKey) { return MatchesKey(uiPixel, uiKey & 0xFFu); }

    // The stretch's blend of a sample: d + floor(a * (s - d) / 256), so 255 stops short of s.
    static unsigned char BlendSample(unsigned char ubDst, unsigned char ubSample, unsigned char ubA)
    {
        return static_cast<unsigned char>(ubDst + rUDO_ASR((int32_t(ubSample) - ubDst) * ubA, 8));
    }
    // A grey has no alpha to lay over: the plain blend is the same.
    static unsigned char BlendPlain(unsigned char ubDst, unsigned char ubSample, unsigned char ubA)
    {
        return BlendSample(ubDst, ubSample, ubA);
    }

    // The stretch's filter: p00, p01 to its right, p10 below, p11 below right, mixed by the
    // unrounded 8-bit fractions, each step rounded toward minus infinity.
    static unsigned char MixBilinear(unsigned char ubP00, unsigned char ubP01, unsigned char ubP10,
                                     unsigned char ubP11, unsigned char ubFU, unsigned char ubFV)
    {
        const int32_t iTop = ubP00 + rUDO_ASR((int32_t(ubP01) - ubP00) * ubFU, 8);
        const int32_t iBottom = ubP10 + rUDO_ASR((int32_t(ubP11) - ubP10) * ubFU, 8);
        return static_cast<unsigned char>(iTop + rUDO_ASR((iBottom - iTop) * ubFV, 8));
    }

    // As a destination: a 0x??RRGGBB colour becomes its grey level.
    static unsigned char FromColor(uint32_t uiColor) { return rUDO_GreyOfRGB(uiColor); }
    // The grey as an opaque colour for a blend on 8-bit channels: each channel of the
    // pixel moves toward the colour's, then the grey of the result is taken, which is not
    // the same as mixing the two greys.
    static uint32_t ReadBack(uint32_t uiPixel) { return 0xFF000000u | ToRGB(uiPixel); }
    // The 8-bit mix of two greys: a = 0 gives c1, a = 255 stops short of c2.
    static unsigned char MixLinear(unsigned char ubC1, unsigned char ubC2, unsigned char ubA)
    {
        return rUDO_Mix(ubC1, ubC2, ubA);
    }
    // The sum of two greys, at most 255.
    static unsigned char AddSaturate(unsigned char ubC1, unsigned char ubC2)
    {
        return static_cast<unsigned char>(rUDO_AddSat(ubC1, ubC2));
    }
};

#endif
