#ifndef RUDO_BITMAPARGB32_H
#define RUDO_BITMAPARGB32_H

#include "rudo/rUDO_FormatBitmap.h"

// A bitmap of 0xAARRGGBB pixels with straight alpha, 255 opaque. It remembers whether
// it may hold a pixel that is not opaque, so that blits of it can take the plain copy
// when it holds none.
class rUDO_BitmapARGB32 : public rUDO_FormatBitmap<rUDO_BitmapARGB32, rUDO_BITMAP_ARGB32>
{
public:
    // Without pixel memory the library allocates width × height × 4 bytes (creation
    // flags 0 only). The pitch is width × 4, also over given memory.
    rUDO_BitmapARGB32(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                      void* pPixels);

    // Looks again over the whole bitmap (the rectangle is not used) whether some pixel
    // is not opaque; HasAlpha answers that until the next Unlock.
    void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override;
    // True from construction until the first Unlock, then what that Unlock found: no
    // drawing operation updates it.
    bool HasAlpha() const override;

    // Every pixel, rows a pitch apart; the has-alpha flag stays as it is.
    void Clear(unsigned int uiColor) override;

    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    unsigned int ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                               unsigned char ubB) const override;
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

    unsigned int DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                               unsigned int uiColor) override;

private:
    friend Entries_t;
    static constexpr const char* ms_pcName = "rUDO_BitmapARGB32";

    // The operations as case tables (rUDO_Cases.h), rows in order.
    // FillRect paints the rectangle in a 0xAARRGGBB colour: stored whole at alpha 255,
    // else each pixel's colour moved toward it by alpha / 256 and the alpha laid over the
    // pixel's. The optimised loops take it where render state 29 is 1 and flag 0x1 is
    // clear.
    static const rUDO_Case ms_akFillCases[];
    // Blit copies a rectangle of an RGB32, ARGB32, RGB565, A8 or run-length source,
    // converted to 0xAARRGGBB; a colour key leaves matching pixels out and a global alpha
    // below 255 blends. Any other source draws nothing.
    static const rUDO_Case ms_akBlitCases[];
    // BlitAlpha copies a rectangle of a source weighted per pixel by an alpha bitmap read
    // at the source's positions, and by the global alpha; see the case table for the
    // sources and alpha bitmaps each takes. Any other pairing draws nothing.
    static const unsigned int ms_uiOwnAlphaSources;
    static const rUDO_Case ms_akBlitAlphaCases[];
    // BlitColor paints a coverage mask in a 0xAARRGGBB colour: an ARGB32 mask (its alpha
    // bytes) or an A8 mask; any other draws nothing. alpha is the global alpha; the own
    // loops store the colour word whole only where the coverage is 255 at global alpha
    // 255. A8 masks take the optimised loops where render state 29 of the screen is 1 and
    // flag 0x1 is clear; those move the pixel's alpha toward the colour's, the own loops
    // lay the coverage over it.
    static const rUDO_Case ms_akBlitColorCases[];

    // The scaled blits as case tables (rUDO_StretchRoutes.h), rows in order.
    static const rUDO_StretchCase ms_akStretchCases[];
    static const rUDO_StretchCase ms_akStretchAlphaCases[];

    // Mask stretches and rotations as case tables (rUDO_PaintRoutes.h).
    static const rUDO_PaintCase ms_akStretchBlitColorCases[];
    static const rUDO_PaintCase ms_akRotBlitCases[];
    static const rUDO_PaintCase ms_akRotBlitAlphaCases[];
    static const rUDO_PaintCase ms_akRotBlitColorCases[];

    bool m_bHasAlpha;
};

// The entries are instantiated with the tables (rUDO_BitmapARGB32.cpp).
extern template class rUDO_FormatBitmap<rUDO_BitmapARGB32, rUDO_BITMAP_ARGB32>;

#endif
