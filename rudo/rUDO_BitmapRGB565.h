#ifndef RUDO_BITMAPRGB565_H
#define RUDO_BITMAPRGB565_H

#include "rudo/rUDO_FormatBitmap.h"

struct rUDO_Draw;

// A bitmap of the display's 16-bit pixels: R in bits 15-11, G 10-5, B 4-0, no alpha.
// The panel's frame buffers are bitmaps of this class.
class rUDO_BitmapRGB565 : public rUDO_FormatBitmap<rUDO_BitmapRGB565, rUDO_BITMAP_RGB565>
{
public:
    // Without pixel memory the library allocates width × height × 2 bytes (creation
    // flags 0 only). The pitch is width × 2, also over given memory.
    rUDO_BitmapRGB565(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                      void* pPixels);

    // Every pixel to the low 16 bits of the colour, rows a pitch apart.
    void Clear(unsigned int uiColor) override;

    // Channels narrowed by truncation; the alpha of ColorFromARGB is dropped.
    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    // Channels widened by repeating their high bits: 0xFFFF gives 255, 255, 255.
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

    unsigned int DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                               unsigned int uiColor) override;

private:
    friend Entries_t;
    static constexpr const char* ms_pcName = "rUDO_BitmapRGB565";

    // The operations as case tables (rUDO_Cases.h), rows in order.
    static const rUDO_Case ms_akFillCases[];
    // Any source format, converted; a colour key in the source's format; the global
    // alpha mixes. Run-length images go to their decoding blit.
    static const rUDO_Case ms_akBlitCases[];
    // Blends by a per-pixel alpha from the alpha bitmap: an A8 bitmap for RGB32, A8 and
    // RGB565 colour, an ARGB32 or ARGB4444 bitmap (null: the colour bitmap itself) for
    // those formats. An alpha bitmap of another kind, or one smaller than the source
    // area, draws nothing.
    static rUDO_Bitmap* AlphaPlaneFor(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha);
    static const rUDO_Case ms_akBlitAlphaCases[];
    // Paints a coverage mask in a 0xAARRGGBB colour: an A8, ARGB4444 (alpha nibble) or
    // ARGB32 (alpha byte) mask; any other draws nothing. The colour's alpha reaches no
    // pixel; alpha is the global alpha. A8 masks take the optimised loops as the others
    // do; the own loops' full-coverage store happens only at global alpha 255.
    static const rUDO_Case ms_akBlitColorCases[];
    // Paints a two-colour mask (bytes coded A5_2, whatever the mask's format); only
    // rUDO_NOCLIP is read.
    static constexpr bool ms_bTwoColorMasks = true;
    static const rUDO_Case ms_akBlit2ColorCases[];

    // Hands a run-length image to its decoding blit with the mode bits; logs instead
    // when no decoder is installed.
    template <unsigned int uiMode>
    static void BlitRunLength(const rUDO_Draw& rkDraw);

    // The scaled blits as case tables (rUDO_StretchRoutes.h), rows in order.
    static const rUDO_StretchCase ms_akStretchCases[];
    static const rUDO_StretchCase ms_akStretchAlphaCases[];

    // Mask stretches and rotations as case tables (rUDO_PaintRoutes.h); the stretched
    // mask's colour is the colour word ColorFromARGB makes.
    static unsigned int StretchColor(const rUDO_Bitmap& rkDst, unsigned int uiColor);
    static const rUDO_PaintCase ms_akStretchBlitColorCases[];
    static const rUDO_PaintCase ms_akStretchBlit2ColorCases[];
    static const rUDO_PaintCase ms_akRotBlitCases[];
    static const rUDO_PaintCase ms_akRotBlitAlphaCases[];
    static const rUDO_PaintCase ms_akRotBlitColorCases[];
    static const rUDO_PaintCase ms_akRotBlit2ColorCases[];
};

// The entries are instantiated with the tables (rUDO_BitmapRGB565.cpp).
extern template class rUDO_FormatBitmap<rUDO_BitmapRGB565, rUDO_BITMAP_RGB565>;

#endif
