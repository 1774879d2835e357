#ifndef RUDO_LINEPIXELS_H
#define RUDO_LINEPIXELS_H

#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelARGB4444_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"

// How the line, dot and polygon rasterisers write one pixel of each destination format:
// the pixel-width part of a colour word, a store, a blend at a coverage weight (0..255,
// 0 leaves the colour of the pixel as it was) and the write of a fully covered pixel.
// The formats with alpha never store a covered pixel: the colour's own alpha takes part,
// so full cover is a blend at 255 there. The blends are the formats' own mixes, whose
// low bits differ on purpose (A8 8-bit, RGB565 9-bit, the 32-bit formats and ARGB4444
// 7-bit).

struct rUDO_LinePixelA8
{
    typedef unsigned char Pixel;
    typedef rUDO_PixelA8_Access Access;
    enum { HAS_ALPHA = 0 };
    enum { BYTES = 1 };
    static Pixel FromWord(unsigned int uiColor) { return static_cast<Pixel>(uiColor); }
    static void Store(Pixel* p, Pixel c) { *p = c; }
    // 255 into 0 gives 254: the 8-bit mix never quite reaches the colour.
    static void Blend(Pixel* p, Pixel c, unsigned int uiWeight) { *p = rUDO_Mix(*p, c, uiWeight); }
    static void Cover(Pixel* p, Pixel c) { *p = c; }
};

// The formats with alpha: the coverage meets the colour's own alpha in the format's
// source-alpha mix.
template <class AccessT, class PixelT>
struct rUDO_LinePixelSrcAlpha
{
    typedef PixelT Pixel;
    typedef AccessT Access;
    enum { HAS_ALPHA = 1 };
    enum { BYTES = sizeof(PixelT) };
    static Pixel FromWord(unsigned int uiColor) { return static_cast<Pixel>(uiColor); }
    static void Store(Pixel* p, Pixel c) { *p = c; }
    static void Blend(Pixel* p, Pixel c, unsigned int uiWeight)
    {
        *p = Access::MixLinearSrcAlpha(*p, c, static_cast<unsigned char>(uiWeight));
    }
    static void Cover(Pixel* p, Pixel c) { Blend(p, c, 255); }
};

typedef rUDO_LinePixelSrcAlpha<rUDO_PixelARGB32_Access, unsigned int> rUDO_LinePixelARGB32;
typedef rUDO_LinePixelSrcAlpha<rUDO_PixelARGB4444_Access, unsigned short> rUDO_LinePixelARGB4444;

struct rUDO_LinePixelRGB565
{
    typedef unsigned short Pixel;
    typedef rUDO_PixelRGB565_Access Access;
    enum { HAS_ALPHA = 0 };
    enum { BYTES = 2 };
    static Pixel FromWord(unsigned int uiColor) { return static_cast<Pixel>(uiColor); }
    static void Store(Pixel* p, Pixel c) { *p = c; }
    // 255 gives the colour exactly.
    static void Blend(Pixel* p, Pixel c, unsigned int uiWeight)
    {
        *p = rUDO_PixelRGB565_Access::MixLinear(*p, c, static_cast<unsigned char>(uiWeight));
    }
    static void Cover(Pixel* p, Pixel c) { *p = c; }
};

struct rUDO_LinePixelRGB32
{
    typedef unsigned int Pixel;
    typedef rUDO_PixelRGB32_Access Access;
    enum { HAS_ALPHA = 0 };
    enum { BYTES = 4 };
    static Pixel FromWord(unsigned int uiColor) { return uiColor; }
    static void Store(Pixel* p, Pixel c) { *p = c; }
    // Also at weight 0 the pixel is rewritten, and its top byte becomes 0.
    static void Blend(Pixel* p, Pixel c, unsigned int uiWeight)
    {
        rUDO_PixelRGB32_Access::BlendPixel(p, c, static_cast<unsigned char>(uiWeight));
    }
    static void Cover(Pixel* p, Pixel c) { *p = c; }
};

#endif
