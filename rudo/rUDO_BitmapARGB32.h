#ifndef RUDO_BITMAPARGB32_H
#define RUDO_BITMAPARGB32_H

#include "rudo/rUDO_FormatBitmap.h"

// A bitmap of 0xAARRGGBB pixels with straight alpha, 255 opaque. It remembers whether
// it may hold a pixel that is not opaque, so that blits of it can take the plain copy
// when it holds none. FillRect stores the colour whole at alpha 255, else moves each
// pixel's colour toward it by alpha / 256 and lays the alpha over the pixel's. Blit
// takes RGB32, ARGB32, RGB565, A8 and run-length sources, converted to 0xAARRGGBB.
// BlitAlpha weighs a source by an alpha bitmap read at the source's positions (an ARGB32
// source is its own without one). BlitColor paints an ARGB32 mask (its alpha bytes) or
// an A8 mask; the own loops lay the coverage over the pixel's alpha, the optimised ones
// move it toward the colour's.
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
    // drawing operation (Clear neither) updates it.
    bool HasAlpha() const override;

    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    unsigned int ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                               unsigned char ubB) const override;
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

private:
    friend Entries_t;
    static constexpr const char* ms_pcName = "rUDO_BitmapARGB32";
    static const unsigned int ms_uiOwnAlphaSources;

    bool m_bHasAlpha;
};

#endif
