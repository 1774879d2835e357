#include "rudo/rUDO_BitmapA8.h"

#include "rudo/rUDO_FormatBitmapEntries.h"
#include "rudo/raster/neonloops.h"

#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_BitmapPixels.h"
#include "rudo/rUDO_Blit.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_ColorBlit.h"
#include "rudo/rUDO_PixelA5_2_Access.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"

namespace
{
typedef rUDO_FormatBitmap<rUDO_BitmapA8, rUDO_BITMAP_A8> Entries_t;

// The class's own loops, per source format.
template <class Pixel, class Access>
using BlitToA8 = rUDO_Blit<Pixel, Pixel*, Access, unsigned char, unsigned char*, rUDO_PixelA8_Access>;

typedef BlitToA8<unsigned char, rUDO_PixelA8_Access> OwnA8_t;

typedef rUDO_ColorBlit<unsigned char, rUDO_PixelA8_Access, unsigned char, rUDO_PixelA8_Access> ColorMaskA8_t;

// The grey pixel moved toward a 0x??RRGGBB colour channel by channel by weight / 256 (at
// most 254), and the grey of the result taken.
unsigned char Over(unsigned char ubPixel, uint32_t uiColor, uint32_t uiWeight)
{
    return rUDO_PixelA8_Access::FromColor(rUDOBlit_MixLinear(rUDO_PixelA8_Access::ReadBack(ubPixel), uiColor,
                                                             static_cast<unsigned char>(uiWeight)));
}

// Alpha blits: the source and the alpha bitmap read at the same position, the alpha as
// a byte whatever its type.
template <class SrcPixel, class Op>
void WalkAlpha(const rUDO_Draw& rkDraw, Op op)
{
    rUDO_WalkPixels(rkDraw.m_uiWidth, rkDraw.m_uiHeight,
                    rUDO_PlaneAt(rkDraw.m_pkDst, 1, rkDraw.DstX(), rkDraw.DstY()),
                    rUDO_PlaneAt(rkDraw.m_pkSrc, sizeof(SrcPixel), rkDraw.m_uiSrcX, rkDraw.m_uiSrcY),
                    rUDO_PlaneAt(rkDraw.m_pkAlpha, 1, rkDraw.m_uiSrcX, rkDraw.m_uiSrcY),
                    [&](unsigned char* pubDst, unsigned char* pubSrc, unsigned char* pubAlpha) {
                        op(*pubDst, rUDO_LoadPixel<SrcPixel>(pubSrc), uint32_t(*pubAlpha));
                    });
}

// A8 source: the 8-bit mix toward the source by the alpha, below global alpha 255 by the
// alpha scaled over 255.
void AlphaFromA8(const rUDO_Draw& rkDraw)
{
    const uint32_t uiGlobal = rkDraw.m_ubAlpha;
    WalkAlpha<unsigned char>(rkDraw, [&](unsigned char& rubDst, unsigned char ubSrc, uint32_t a) {
        rubDst = rUDO_Mix(rubDst, ubSrc, uiGlobal == 255 ? a : rUDO_Div255(a * uiGlobal));
    });
}

// RGB32 source: at global alpha 255 the colour laid over the grey (its grey stored where
// the alpha is 255); below it the grey of the colour mixed in by alpha × global / 256.
// A weight of 0 leaves the pixel.
void AlphaFromRGB32(const rUDO_Draw& rkDraw)
{
    const uint32_t uiGlobal = rkDraw.m_ubAlpha;
    WalkAlpha<uint32_t>(rkDraw, [&](unsigned char& rubDst, uint32_t uiSrc, uint32_t a) {
        if (uiGlobal == 255)
        {
            if (a == 255)
                rubDst = rUDO_GreyOfRGB(uiSrc);
            else if (a != 0)
                rubDst = Over(rubDst, uiSrc, a);
            return;
        }
        const uint32_t e = (a * uiGlobal) >> 8;
        if (e != 0)
            rubDst = rUDO_Mix(rubDst, rUDO_GreyOfRGB(uiSrc), e);
    });
}

// An A8 destination compares only the key's low byte with an A8 source pixel.
void BlitA8KeyedByByte(const rUDO_Draw& rkDraw)
{
    rUDO_Draw kDraw = rkDraw;
    kDraw.m_uiColorKey &= 0xFFu;
    OwnA8_t::Convert(kDraw);
}
}

rUDO_BitmapA8::rUDO_BitmapA8(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                             unsigned char ubFlags, void* pPixels)
    : Entries_t(pkScreen, uiWidth, uiHeight, ubFlags, pPixels)
{
}

unsigned int rUDO_BitmapA8::ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const
{
    return rUDO_Grey(ubR, ubG, ubB);
}

bool rUDO_BitmapA8::ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                               unsigned char& rubB) const
{
    unsigned char ubGrey = static_cast<unsigned char>(uiColor & 0xFF);
    rubR = ubGrey;
    rubG = ubGrey;
    rubB = ubGrey;
    return true;
}

// ---- Fills and 1:1 blits ----

// Where render state 29 allows them, the optimised loops; the class's own loop otherwise.
template <>
const rUDO_Case Entries_t::ms_akFillCases[] = {
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE, nullptr, rUDO_LOOP_fill_a8},
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_fill_a8_ag},
    {rUDO_SRC_NONE, 0, nullptr, rUDO_Pixels(&OwnA8_t::Fill)},
};

// Any flag, even rUDO_NOCLIP alone, leaves the plain copy of an A8 source; the result is
// the same. Rows are moved: a blit within this bitmap may overlap itself.
template <>
const rUDO_Case Entries_t::ms_akBlitCases[] = {
    {rUDO_SRC_A8, rUDO_IF_NOFLAGS | rUDO_IF_OPAQUE | rUDO_IF_LOOPS | rUDO_IF_NOSRCALPHA, nullptr,
     rUDO_LOOP_blit_a8_a8},
    {rUDO_SRC_A8, rUDO_IF_NOFLAGS | rUDO_IF_OPAQUE, nullptr, rUDO_Pixels(&rUDO_MoveRect)},
    {rUDO_SRC_A8, 0, nullptr, rUDO_Pixels(&BlitA8KeyedByByte)},
    {rUDO_SRC_RGB32, 0, nullptr, rUDO_Pixels(&BlitToA8<unsigned int, rUDO_PixelRGB32_Access>::Convert)},
};

template <>
const rUDO_Case Entries_t::ms_akBlitAlphaCases[] = {
    {rUDO_SRC_A8, 0, nullptr, rUDO_Pixels(&AlphaFromA8)},
    {rUDO_SRC_RGB32, 0, nullptr, rUDO_Pixels(&AlphaFromRGB32)},
};

// A run-length image's memory is a code stream, not rows of bytes: it is no mask.
template <>
const rUDO_Case Entries_t::ms_akBlitColorCases[] = {
    {rUDO_SRC_ANY & ~rUDO_SRC_RUNLENGTH, 0, nullptr, rUDO_Pixels(&ColorMaskA8_t::Paint)},
};

template <>
const rUDO_Case Entries_t::ms_akBlit2ColorCases[] = {
    {rUDO_SRC_ANY & ~rUDO_SRC_RUNLENGTH, 0, nullptr,
     rUDO_Pixels(&BlitToA8<unsigned char, rUDO_PixelA5_2_Access>::TwoColor)},
};

// ---- Scaled and rotated blits ----

template <>
const rUDO_PaintCase Entries_t::ms_akStretchBlitColorCases[] = {
    {rUDO_SRC_ANY, rUDO_ALPHA_ANY, 0, &rUDO_StretchIntCol<rUDO_StretchOf<rUDO_StretchA8, rUDO_StretchA8>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akStretchBlit2ColorCases[] = {
    {rUDO_SRC_ANY, rUDO_ALPHA_ANY, 0, &rUDO_StretchInt2Col<rUDO_StretchOf<rUDO_StretchA8, rUDO_StretchA8>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitCases[] = {
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_RotInt<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchA8>>},
    {rUDO_SRC_RGB32, rUDO_ALPHA_ANY, rUDO_IF_NOKEY, &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchRGB32, rUDO_StretchA8>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitAlphaCases[] = {
    {rUDO_SRC_RGB32, rUDO_ALPHA_GIVEN, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB32, rUDO_StretchA8, rUDO_StretchA8>>},
    {rUDO_SRC_A8, rUDO_ALPHA_GIVEN, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchA8, rUDO_StretchA8, rUDO_StretchA8>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitColorCases[] = {
    {rUDO_SRC_ANY, rUDO_ALPHA_ANY, 0, &rUDO_RotIntCol<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchA8>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akRotBlit2ColorCases[] = {
    {rUDO_SRC_ANY, rUDO_ALPHA_ANY, 0, &rUDO_RotInt2Col<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchA8>>},
};

namespace
{
// The stretch templates onto A8: RGB32 and A8 sources, every alpha bitmap read as bytes.
typedef rUDO_StretchByType<rUDO_StretchOnto<rUDO_StretchA8, rUDO_SRC_RGB32 | rUDO_SRC_A8, rUDO_SRC_RGB32 | rUDO_SRC_A8>>
    Templates_t;
}

// A one-pixel A8 source is filled where the loops are on; A8 and RGB32 sources go to the
// templates; nothing else is drawn onto A8.
template <>
const rUDO_StretchCase Entries_t::ms_akStretchCases[] = {
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, rUDO_StretchFill(&neonloops_fill_a8, &neonloops_fill_a8_ag)},
    {rUDO_SRC_RGB32 | rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, rUDO_StretchTemplate(&Templates_t::Blit)},
};

// The alpha bitmap is read as A8 whatever its type; the sources have no alpha of their own.
template <>
const rUDO_StretchCase Entries_t::ms_akStretchAlphaCases[] = {
    {rUDO_SRC_RGB32 | rUDO_SRC_A8, rUDO_ALPHA_GIVEN, 0, rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
};

template class rUDO_FormatBitmap<rUDO_BitmapA8, rUDO_BITMAP_A8>;
