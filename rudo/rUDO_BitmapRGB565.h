#ifndef RUDO_BITMAPRGB565_H
#define RUDO_BITMAPRGB565_H

#include "rudo/rUDO_FormatBitmap.h"

// A bitmap of the display's 16-bit pixels: R in bits 15-11, G 10-5, B 4-0, no alpha.
// The panel's frame buffers are bitmaps of this class. Blit takes any source format,
// converted, with a colour key in the source's format. BlitAlpha blends by a per-pixel
// alpha from the alpha bitmap: an A8 bitmap for RGB32, A8 and RGB565 colour, an ARGB32
// or ARGB4444 bitmap (null: the colour bitmap itself) for those formats; an alpha bitmap
// of another kind, or one smaller than the source area, draws nothing. BlitColor paints
// an A8, ARGB4444 (alpha nibble) or ARGB32 (alpha byte) mask in a 0xAARRGGBB colour
// whose alpha reaches no pixel. Blit2Color paints a two-colour mask (bytes coded A5_2,
// whatever the mask's format) and reads only rUDO_NOCLIP.
class rUDO_BitmapRGB565 : public rUDO_FormatBitmap<rUDO_BitmapRGB565, rUDO_BITMAP_RGB565>
{
public:
    // Without pixel memory the library allocates width × height × 2 bytes (creation
    // flags 0 only). The pitch is width × 2, also over given memory.
    rUDO_BitmapRGB565(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                      void* pPixels);

    // Channels narrowed by truncation; the alpha of ColorFromARGB is dropped.
    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    // Channels widened by repeating their high bits: 0xFFFF gives 255, 255, 255.
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

private:
    friend Entries_t;
    static constexpr const char* ms_pcName = "rUDO_BitmapRGB565";
    static constexpr bool ms_bTwoColorMasks = true;
    // BlitAlpha's alpha bitmap, as the class comment says; null where none fits.
    static rUDO_Bitmap* AlphaPlaneFor(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha);
    // The stretched mask's colour is the colour word ColorFromARGB makes.
    static unsigned int StretchColor(const rUDO_Bitmap& rkDst, unsigned int uiColor);
};

#endif
