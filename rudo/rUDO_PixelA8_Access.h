#ifndef RUDO_PIXELA8_ACCESS_H
#define RUDO_PIXELA8_ACCESS_H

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
    // The whole key is compared: a key above 255 never matches.
    static bool MatchesKey(uint32_t uiPixel, uint32_t uiKey) { return uiPixel == uiKey; }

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
};

#endif
