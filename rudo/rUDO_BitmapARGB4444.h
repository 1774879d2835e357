#ifndef RUDO_BITMAPARGB4444_H
#define RUDO_BITMAPARGB4444_H

#include "rudo/rUDO_FormatBitmap.h"

// A bitmap of 16-bit pixels with A in bits 15-12, R 11-8, G 7-4 and B 3-0, straight
// alpha, 15 opaque. Like ARGB32 it remembers whether it may hold a pixel that is not
// opaque.
class rUDO_BitmapARGB4444 : public rUDO_FormatBitmap<rUDO_BitmapARGB4444, rUDO_BITMAP_ARGB4444>
{
public:
    // Without pixel memory the library allocates width × height × 2 bytes (creation
    // flags 0 only). The pitch is width × 2, also over given memory.
    rUDO_BitmapARGB4444(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                        void* pPixels);

    // Looks again over the whole bitmap (the rectangle is not used) whether some pixel
    // is not opaque; HasAlpha answers that until the next Unlock, from construction on
    // true. No drawing operation updates it.
    void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override;
    bool HasAlpha() const override;

    // Every pixel to the low 16 bits of the colour, rows a pitch apart; the has-alpha
    // flag stays as it is.
    void Clear(unsigned int uiColor) override;

    // Each channel keeps its high nibble.
    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    unsigned int ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                               unsigned char ubB) const override;
    // Each nibble widened to 8 bits (n × 17).
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

    unsigned int DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                               unsigned int uiColor) override;

private:
    friend Entries_t;
    static constexpr const char* ms_pcName = "rUDO_BitmapARGB4444";

    // The operations as case tables (rUDO_Cases.h), rows in order.
    // FillRect paints the rectangle in a 0xAARRGGBB colour: its high nibbles at alpha 255,
    // else each pixel's colour moved toward it by alpha / 256 on 8-bit channels; the
    // pixels leave opaque either way. The optimised loops never take it.
    static const rUDO_Case ms_akFillCases[];
    // Blit copies a rectangle of an ARGB4444, RGB32, ARGB32, RGB565, A8 or run-length
    // source, narrowed to ARGB4444; a colour key leaves matching pixels out and a global
    // alpha below 255 blends. Any other source draws nothing.
    static const rUDO_Case ms_akBlitCases[];
    // BlitAlpha copies a rectangle of a source weighted per pixel by an alpha bitmap read
    // at the source's positions (an ARGB32 source's own without one), and by the global
    // alpha; see the case table for the sources and alpha bitmaps each takes. Any other
    // pairing draws nothing.
    static const unsigned int ms_uiOwnAlphaSources;
    static const rUDO_Case ms_akBlitAlphaCases[];
    // BlitColor paints a coverage mask in a 0xAARRGGBB colour: an ARGB32 mask (its alpha
    // bytes) or an A8 mask; any other draws nothing. alpha is the global alpha; the own
    // loops store the colour word whole only where the coverage is 255 at global alpha
    // 255. The destination counts as opaque: every pixel painted leaves with alpha 15 but
    // those where the colour is stored whole. Flags other than rUDO_NOCLIP change nothing.
    static const rUDO_Case ms_akBlitColorCases[];

    // The scaled blits as case tables (rUDO_StretchRoutes.h), rows in order.
    static const rUDO_StretchCase ms_akStretchCases[];
    static const rUDO_StretchCase ms_akStretchAlphaCases[];

    // Mask stretches and rotations as case tables (rUDO_PaintRoutes.h); their colour is
    // the colour's high nibbles.
    static unsigned int StretchColor(const rUDO_Bitmap&, unsigned int uiColor);
    static unsigned int RotColor(unsigned int uiColor);
    static const rUDO_PaintCase ms_akStretchBlitColorCases[];
    static const rUDO_PaintCase ms_akRotBlitCases[];
    static const rUDO_PaintCase ms_akRotBlitAlphaCases[];
    static const rUDO_PaintCase ms_akRotBlitColorCases[];

    bool m_bHasAlpha;
};

// The entries are instantiated with the tables (rUDO_BitmapARGB4444.cpp).
extern template class rUDO_FormatBitmap<rUDO_BitmapARGB4444, rUDO_BITMAP_ARGB4444>;

#endif
