#ifndef RUDO_BITMAPRGB32_H
#define RUDO_BITMAPRGB32_H

#include "rudo/rUDO_FormatBitmap.h"

// A bitmap of 0x00RRGGBB pixels. The top byte carries no colour; what writes it is
// stated by each operation, and some blends read it back as a destination alpha.
// Clear stores the whole 32-bit word. FillRect stores the colour whole at alpha 255,
// else moves each pixel's colour toward it by alpha / 256; the top byte becomes 0xFF
// either way. Blit takes RGB32, ARGB32, ARGB4444, RGB565, A8 and run-length sources; what
// the top byte becomes depends on the source and the route. BlitAlpha weighs a source by
// an alpha bitmap read at the source's positions (an ARGB32 or ARGB4444 source is its
// own without one). BlitColor paints an A8, ARGB4444 (its alpha nibbles) or ARGB32 (its
// alpha bytes) mask: under A8 and ARGB32 masks the pixel counts as opaque (top byte 0xFF
// after the blend, also at coverage 0), under an ARGB4444 mask the top byte is its alpha
// and the coverage is laid over it; flags other than rUDO_NOCLIP change nothing.
class rUDO_BitmapRGB32 : public rUDO_FormatBitmap<rUDO_BitmapRGB32, rUDO_BITMAP_RGB32>
{
public:
    // Without pixel memory the library allocates width × height × 4 bytes (creation
    // flags 0 only). The pitch is width × 4, also over given memory.
    rUDO_BitmapRGB32(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                     void* pPixels);

    // Top byte 0; the alpha of ColorFromARGB is dropped.
    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

private:
    friend Entries_t;
    static constexpr const char* ms_pcName = "rUDO_BitmapRGB32";
    static const unsigned int ms_uiOwnAlphaSources;
    // The optimised fill loops treat the pixels as ARGB32 words: their value is the
    // colour word whole.
    static unsigned int FillValue(unsigned int uiColor) { return uiColor; }
};

#endif
