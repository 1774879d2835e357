#ifndef RUDO_BITMAPA8_H
#define RUDO_BITMAPA8_H

#include "rudo/rUDO_FormatBitmap.h"

// A bitmap of one byte a pixel: a coverage or alpha value when it serves as a mask or
// alpha source, a grey level when it is drawn into. Its colour word is the grey byte.
// Blit takes A8 sources (copied or mixed) and RGB32 sources (converted to grey). The
// alpha, colour-mask and two-colour blits draw grey levels: a pixel counts as the grey
// colour (d, d, d), colours move it channel by channel and the grey of the result is
// stored; they read masks and alpha bitmaps byte by byte whatever their type (a
// run-length image, a code stream, draws nothing), and of the flags only rUDO_NOCLIP.
class rUDO_BitmapA8 : public rUDO_FormatBitmap<rUDO_BitmapA8, rUDO_BITMAP_A8>
{
public:
    // Without pixel memory the library allocates width × height bytes (creation flags 0 only).
    rUDO_BitmapA8(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                  void* pPixels);

    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

private:
    friend Entries_t;
    static constexpr const char* ms_pcName = "rUDO_BitmapA8";
    static constexpr unsigned int ms_uiMaskFlags = rUDO_NOCLIP;
    static constexpr bool ms_bTwoColorMasks = true;
    // Masks and glyph caches: neither Clear nor the debug glyphs are timed.
    static constexpr bool ms_bTimed = false;
    // The stretched mask's colour is the grey byte of the colour word.
    static unsigned int StretchColor(const rUDO_Bitmap&, unsigned int uiColor) { return uiColor & 0xFFu; }
};

#endif
