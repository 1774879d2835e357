#ifndef RUDO_PIXELA8_ACCESS_H
#define RUDO_PIXELA8_ACCESS_H

#include <cstdint>

// Pixel policy of one-byte pixels (coverage, alpha or grey). Templates take it after the
// pixel type unsigned char and the pointer type unsigned char*. It has no mixes of its
// own: each drawing operation states how it treats an A8 pixel.
class rUDO_PixelA8_Access
{
public:
    // Drawn as a colour, the byte is a grey.
    static uint32_t ToRGB(uint32_t uiPixel) { return uiPixel * 0x010101u; }
    // Read as an alpha plane, the byte is the alpha.
    static uint32_t Alpha(uint32_t uiPixel) { return uiPixel; }
    // The whole key is compared: a key above 255 never matches.
    static bool MatchesKey(uint32_t uiPixel, uint32_t uiKey) { return uiPixel == uiKey; }
};

#endif
