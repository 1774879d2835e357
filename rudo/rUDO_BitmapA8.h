#ifndef RUDO_BITMAPA8_H
#define RUDO_BITMAPA8_H

#include "rudo/rUDO_FormatBitmap.h"

// A bitmap of one byte a pixel: a coverage or alpha value when it serves as a mask or
// alpha source, a grey level when it is drawn into. Its colour word is the grey byte.
class rUDO_BitmapA8 : public rUDO_FormatBitmap<rUDO_BitmapA8, rUDO_BITMAP_A8>
{
public:
    // Without pixel memory the library allocates width × height bytes (creation flags 0 only).
    rUDO_BitmapA8(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                  void* pPixels);

    void Clear(unsigned int uiColor) override;

    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

    unsigned int DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                               unsigned int uiColor) override;

private:
    friend Entries_t;
    static constexpr const char* ms_pcName = "rUDO_BitmapA8";

    // The operations as case tables (rUDO_Cases.h), rows in order.
    static const rUDO_Case ms_akFillCases[];
    // Accepts A8 sources (copied or mixed) and RGB32 sources (converted to grey); every
    // other source type draws nothing.
    static const rUDO_Case ms_akBlitCases[];

    // The blits below draw grey levels: a pixel counts as the grey colour (d, d, d),
    // colours move it channel by channel and the grey of the result is stored. They read
    // masks and alpha bitmaps byte by byte whatever their type (a run-length image, a
    // code stream, draws nothing), and of the flags only rUDO_NOCLIP.
    static constexpr unsigned int ms_uiMaskFlags = rUDO_NOCLIP;
    static constexpr bool ms_bTwoColorMasks = true;
    // An A8 source mixed in by the alpha byte, or an RGB32 source laid over by it; every
    // other source draws nothing, as does an alpha bitmap smaller than the source area.
    static const rUDO_Case ms_akBlitAlphaCases[];
    // A coverage mask painted in a 0xAARRGGBB colour whose alpha is ignored.
    static const rUDO_Case ms_akBlitColorCases[];
    // A two-colour mask, bytes coded A5_2.
    static const rUDO_Case ms_akBlit2ColorCases[];

    // The scaled blits as case tables (rUDO_StretchRoutes.h), rows in order.
    static const rUDO_StretchCase ms_akStretchCases[];
    static const rUDO_StretchCase ms_akStretchAlphaCases[];

    // Mask stretches and rotations as case tables (rUDO_PaintRoutes.h); the stretched
    // mask's colour is the grey byte of the colour word.
    static unsigned int StretchColor(const rUDO_Bitmap&, unsigned int uiColor) { return uiColor & 0xFFu; }
    static const rUDO_PaintCase ms_akStretchBlitColorCases[];
    static const rUDO_PaintCase ms_akStretchBlit2ColorCases[];
    static const rUDO_PaintCase ms_akRotBlitCases[];
    static const rUDO_PaintCase ms_akRotBlitAlphaCases[];
    static const rUDO_PaintCase ms_akRotBlitColorCases[];
    static const rUDO_PaintCase ms_akRotBlit2ColorCases[];
};

// The entries are instantiated with the tables (rUDO_BitmapA8.cpp).
extern template class rUDO_FormatBitmap<rUDO_BitmapA8, rUDO_BITMAP_A8>;

#endif
