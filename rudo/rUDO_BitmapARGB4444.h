#ifndef RUDO_BITMAPARGB4444_H
#define RUDO_BITMAPARGB4444_H

#include "rudo/rUDO_FormatBitmap.h"

// A bitmap of 16-bit pixels with A in bits 15-12, R 11-8, G 7-4 and B 3-0, straight
// alpha, 15 opaque. Like ARGB32 it remembers whether it may hold a pixel that is not
// opaque. FillRect stores the colour's high nibbles at alpha 255, else moves each
// pixel's colour toward it by alpha / 256 on 8-bit channels; the pixels leave opaque
// either way, and the optimised loops never take it. Blit takes ARGB4444, RGB32, ARGB32,
// RGB565, A8 and run-length sources, narrowed to ARGB4444. BlitAlpha weighs a source by
// an alpha bitmap read at the source's positions (an ARGB32 source is its own without
// one). BlitColor paints an ARGB32 mask (its alpha bytes) or an A8 mask; the destination
// counts as opaque, and flags other than rUDO_NOCLIP change nothing.
class rUDO_BitmapARGB4444 : public rUDO_FormatBitmap<rUDO_BitmapARGB4444, rUDO_BITMAP_ARGB4444>
{
public:
    // Without pixel memory the library allocates width × height × 2 bytes (creation
    // flags 0 only). The pitch is width × 2, also over given memory.
    rUDO_BitmapARGB4444(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                        void* pPixels);

    // Looks again over the whole bitmap (the rectangle is not used) whether some pixel
    // is not opaque; HasAlpha answers that until the next Unlock, and true before the
    // first. No drawing operation (Clear neither) updates it.
    void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override;
    bool HasAlpha() const override;

    // Each channel keeps its high nibble.
    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    unsigned int ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                               unsigned char ubB) const override;
    // Each nibble widened to 8 bits (n × 17).
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

private:
    friend Entries_t;
    static constexpr const char* ms_pcName = "rUDO_BitmapARGB4444";
    static const unsigned int ms_uiOwnAlphaSources;
    // The masks' colour for the stretch and rotation templates: the colour's high nibbles.
    static unsigned int StretchColor(const rUDO_Bitmap&, unsigned int uiColor);
    static unsigned int RotColor(unsigned int uiColor);

    bool m_bHasAlpha;
};

#endif
