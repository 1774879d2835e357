#ifndef RUDO_PIXELRGB565_ACCESS_H
#define RUDO_PIXELRGB565_ACCESS_H

#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_BitmapMix.h"

#include <cstring>

// Pixel policy of the display's 16-bit pixels: R in bits 15-11, G 10-5, B 4-0, no alpha.
// Templates take it after the pixel type unsigned short and the pointer type unsigned
// short*. Its mixes are 9-bit on the channels widened to 8 bits, so a weight of 255
// reaches the source exactly; they run on the packed fields only in the optimised loops,
// which have arithmetic of their own.
class rUDO_PixelRGB565_Access
{
public:
    static uint32_t Red(unsigned int uiPixel) { return rUDO_Widen5((uiPixel >> 11) & 0x1Fu); }
    static uint32_t Green(unsigned int uiPixel) { return rUDO_Widen6((uiPixel >> 5) & 0x3Fu); }
    static uint32_t Blue(unsigned int uiPixel) { return rUDO_Widen5(uiPixel & 0x1Fu); }

    // 8-bit channels narrowed by truncation; widening and narrowing again gives the
    // pixel back.
    static unsigned short FromRGB(uint32_t r, uint32_t g, uint32_t b)
    {
        return static_cast<unsigned short>((rUDO_Narrow5(r) << 11) | (rUDO_Narrow6(g) << 5) | rUDO_Narrow5(b));
    }

    // A 0x??RRGGBB word (RGB32 or ARGB32); the top byte is dropped.
    static unsigned short FromColor(uint32_t uiColor)
    {
        return static_cast<unsigned short>(((uiColor >> 8) & 0xF800u) | ((uiColor >> 5) & 0x07E0u) |
                                           ((uiColor >> 3) & 0x001Fu));
    }

    // An A8 value taken as a grey.
    static unsigned short FromGrey(uint32_t uiGrey)
    {
        return static_cast<unsigned short>(((uiGrey & 0xF8u) << 8) | ((uiGrey & 0xFCu) << 3) | (uiGrey >> 3));
    }

    // An ARGB4444 pixel: its colour nibbles widened, then narrowed; the alpha is dropped.
    static unsigned short FromARGB4444(unsigned int uiPixel)
    {
        return FromRGB(rUDO_Widen4((uiPixel >> 8) & 0xFu), rUDO_Widen4((uiPixel >> 4) & 0xFu),
                       rUDO_Widen4(uiPixel & 0xFu));
    }

    // The pixel widened to 0x00RRGGBB.
    static unsigned int Widen(unsigned int uiPixel)
    {
        return rUDO_PackARGB(0, Red(uiPixel), Green(uiPixel), Blue(uiPixel));
    }

    // As a source of other formats' drawing: the widened colour.
    static uint32_t ToRGB(uint32_t uiPixel) { return Widen(uiPixel); }
    static uint32_t ToARGB(uint32_t uiPixel) { return 0xFF000000u | Widen(uiPixel); }
    // Only the key's low 16 bits are compared.
    static bool MatchesKey(uint32_t uiPixel, uint32_t uiKey) { return uiPixel == (uiKey & 0xFFFFu); }
    // The stretch's nearest copy compares the whole key: one above 16 bits never matches;
    // its other paths cut the key to the pixel's width.
    static bool MatchesWholeKey(uint32_t uiPixel, uint32_t uiKey) { return uiPixel == uiKey; }
    static bool MatchesCutKey(uint32_t uiPixel, uint32_t uiKey) { return MatchesKey(uiPixel, uiKey); }

    // The pixel as 0xFFRRGGBB for a blend that works on 32-bit colours. A grey whose R
    // and B equal the top five bits of its G widens to the finer 6-bit grey level in all
    // three channels, so greys stay grey: 0x8410 reads back as 130, 130, 130 where plain
    // widening gives 132, 130, 132. Narrowing the result gives the pixel back.
    static unsigned int ReadBack(unsigned int uiPixel)
    {
        uint32_t r = Red(uiPixel), g = Green(uiPixel), b = Blue(uiPixel);
        if (r == b && ((r ^ g) & 0xF8u) == 0)
        {
            r = g;
            b = g;
        }
        return rUDO_PackARGB(0xFF, r, g, b);
    }

    // The 9-bit mix of each widened channel of c1 toward c2 with a, narrowed back:
    // a = 0 gives c1, a = 255 gives c2, and a = 1 the same as a = 2.
    static unsigned short MixLinear(unsigned short usC1, unsigned short usC2, unsigned char ubA)
    {
        return FromRGB(rUDO_Mix9(Red(usC1), Red(usC2), ubA), rUDO_Mix9(Green(usC1), Green(usC2), ubA),
                       rUDO_Mix9(Blue(usC1), Blue(usC2), ubA));
    }

    // The widened channels added, each at most 255, narrowed back.
    static unsigned short AddSaturate(unsigned short usC1, unsigned short usC2)
    {
        return FromRGB(rUDO_AddSat(Red(usC1), Red(usC2)), rUDO_AddSat(Green(usC1), Green(usC2)),
                       rUDO_AddSat(Blue(usC1), Blue(usC2)));
    }

    // A stretched sample laid over the destination below full global alpha.
    static unsigned short BlendSample(unsigned short usDst, unsigned short usSample, unsigned char ubA)
    {
        return MixLinear(usDst, usSample, ubA);
    }
    static unsigned short BlendPlain(unsigned short usDst, unsigned short usSample, unsigned char ubA)
    {
        return MixLinear(usDst, usSample, ubA);
    }

    // c1, c2 the first pair, c3, c4 the second: 9-bit mixes within each pair by fx, then
    // between the two results by fy.
    static unsigned short MixBilinear(unsigned short usC1, unsigned short usC2, unsigned short usC3,
                                      unsigned short usC4, unsigned char ubFX, unsigned char ubFY)
    {
        return FromRGB(Bilinear(Red(usC1), Red(usC2), Red(usC3), Red(usC4), ubFX, ubFY),
                       Bilinear(Green(usC1), Green(usC2), Green(usC3), Green(usC4), ubFX, ubFY),
                       Bilinear(Blue(usC1), Blue(usC2), Blue(usC3), Blue(usC4), ubFX, ubFY));
    }

    // The bilinear sample of the 2×2 pixels at p, the row below lying the bitmap's pitch
    // further on: what MixBilinear gives for those four pixels.
    static unsigned short Blend4(rUDO_Bitmap* pkBitmap, unsigned short* pusPixel, unsigned char ubFX,
                                 unsigned char ubFY)
    {
        const unsigned char* pubTop = reinterpret_cast<const unsigned char*>(pusPixel);
        const unsigned char* pubBottom = pubTop + pkBitmap->GetPitch();
        unsigned short ausPixels[4];
        std::memcpy(&ausPixels[0], pubTop, 4);
        std::memcpy(&ausPixels[2], pubBottom, 4);
        return MixBilinear(ausPixels[0], ausPixels[1], ausPixels[2], ausPixels[3], ubFX, ubFY);
    }

private:
    static uint32_t Bilinear(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, unsigned char ubFX,
                             unsigned char ubFY)
    {
        return rUDO_Mix9(rUDO_Mix9(c1, c2, ubFX), rUDO_Mix9(c3, c4, ubFX), ubFY);
    }
};

// The RGB565 bitmap's blend of two 0xAARRGGBB colours on their way to a pixel: a = 255
// gives src; otherwise each colour channel is the 8-bit mix toward src (R and B paired)
// and the alpha is a laid over dst's alpha.
inline unsigned int rUDOBlit_MixLinear(unsigned int uiDst, unsigned int uiSrc, unsigned char ubA)
{
    if (ubA == 255)
        return uiSrc;
    uint32_t uiRB = rUDO_MixPaired(uiDst & 0x00FF00FFu, uiSrc & 0x00FF00FFu, ubA, 8);
    uint32_t uiG = rUDO_Mix(rUDO_Green(uiDst), rUDO_Green(uiSrc), ubA);
    return (rUDO_OverAlpha(ubA, rUDO_Alpha(uiDst)) << 24) | uiRB | (uiG << 8);
}

#endif
