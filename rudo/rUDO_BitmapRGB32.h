#ifndef RUDO_BITMAPRGB32_H
#define RUDO_BITMAPRGB32_H

#include "rudo/rUDO_FormatBitmap.h"

// A bitmap of 0x00RRGGBB pixels. The top byte carries no colour; what writes it is
// stated by each operation, and some blends read it back as a destination alpha.
class rUDO_BitmapRGB32 : public rUDO_FormatBitmap<rUDO_BitmapRGB32, rUDO_BITMAP_RGB32>
{
public:
    // Without pixel memory the library allocates width × height × 4 bytes (creation
    // flags 0 only). The pitch is width × 4, also over given memory.
    rUDO_BitmapRGB32(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                     void* pPixels);

    // Every pixel to the whole 32-bit word, rows a pitch apart.
    void Clear(unsigned int uiColor) override;

    // Top byte 0; the alpha of ColorFromARGB is dropped.
    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

    unsigned int DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                               unsigned int uiColor) override;

private:
    friend Entries_t;
    static constexpr const char* ms_pcName = "rUDO_BitmapRGB32";

    // The operations as case tables (rUDO_Cases.h), rows in order.
    // FillRect paints the rectangle in a 0xAARRGGBB colour: stored whole at alpha 255,
    // else each pixel's colour moved toward it by alpha / 256; the top byte becomes 0xFF
    // either way. The optimised loops take it where render state 29 is 1 and flag 0x1 is
    // clear; their value is the colour word whole.
    static unsigned int FillValue(unsigned int uiColor) { return uiColor; }
    static const rUDO_Case ms_akFillCases[];
    // Blit copies a rectangle of an RGB32, ARGB32, ARGB4444, RGB565, A8 or run-length
    // source; a colour key leaves matching pixels out and a global alpha below 255 blends.
    // What the top byte becomes depends on the source and the route. Any other source
    // draws nothing.
    static const rUDO_Case ms_akBlitCases[];
    // BlitAlpha copies a rectangle of a source weighted per pixel by an alpha bitmap read
    // at the source's positions (an ARGB32 or ARGB4444 source's own without one), and by
    // the global alpha; see the case table for the sources and alpha bitmaps each takes.
    // Any other pairing draws nothing.
    static const unsigned int ms_uiOwnAlphaSources;
    static const rUDO_Case ms_akBlitAlphaCases[];
    // BlitColor paints a coverage mask in a 0xAARRGGBB colour: an A8, ARGB4444 (its alpha
    // nibbles) or ARGB32 (its alpha bytes) mask; any other draws nothing. alpha is the
    // global alpha; the own loops store the colour word whole only where the coverage is
    // 255 at global alpha 255. Under A8 and ARGB32 masks the pixel counts as opaque (top
    // byte 0xFF after the blend, also at coverage 0); under an ARGB4444 mask the top byte
    // is its alpha, and the coverage is laid over it. Flags other than rUDO_NOCLIP change
    // nothing.
    static const rUDO_Case ms_akBlitColorCases[];

    // The scaled blits as case tables (rUDO_StretchRoutes.h), rows in order.
    static const rUDO_StretchCase ms_akStretchCases[];
    static const rUDO_StretchCase ms_akStretchAlphaCases[];

    // Mask stretches and rotations as case tables (rUDO_PaintRoutes.h).
    static const rUDO_PaintCase ms_akStretchBlitColorCases[];
    static const rUDO_PaintCase ms_akRotBlitCases[];
    static const rUDO_PaintCase ms_akRotBlitAlphaCases[];
    static const rUDO_PaintCase ms_akRotBlitColorCases[];
};

// The entries are instantiated with the tables (rUDO_BitmapRGB32.cpp).
extern template class rUDO_FormatBitmap<rUDO_BitmapRGB32, rUDO_BITMAP_RGB32>;

#endif
