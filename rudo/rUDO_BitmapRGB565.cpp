#include "rudo/rUDO_BitmapRGB565.h"

#include "rudo/rUDO_FormatBitmapEntries.h"
#include "rudo/raster/neonloops.h"

#include "rudo/rUDO_AlphaBlit.h"
#include "rudo/rUDO_Blit.h"
#include "rudo/rUDO_BitmapPixels.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_ColorBlit.h"
#include "rudo/rUDO_PixelA5_2_Access.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelARGB4444_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"
#include "rudo/rUDO_RunLengthDraw.h"
#include "rudo/raster/rUDO_RLEBlit.h"

#include <cstdint>

namespace
{
typedef rUDO_FormatBitmap<rUDO_BitmapRGB565, rUDO_BITMAP_RGB565> Entries_t;

// The class's own loops, per source format.
template <class Pixel, class Access>
using BlitTo565 = rUDO_Blit<Pixel, Pixel*, Access, unsigned short, unsigned short*, rUDO_PixelRGB565_Access>;

template <class Pixel, class Access, class AlphaPixel, class AlphaAccess>
using AlphaBlitTo565 = rUDO_AlphaBlit<Pixel, Pixel*, Access, unsigned int, AlphaPixel*, AlphaAccess, unsigned short,
                                      unsigned short*, rUDO_PixelRGB565_Access>;

typedef BlitTo565<unsigned short, rUDO_PixelRGB565_Access> Own565_t;
typedef BlitTo565<unsigned char, rUDO_PixelA5_2_Access> TwoColorMask_t;

template <class MaskPixel, class MaskAccess>
using MaskTo565 = rUDO_ColorBlit<MaskPixel, MaskAccess, unsigned short, rUDO_PixelRGB565_Access>;

const char* const kBlitWithoutDecoder =
    "rUDO_BitmapRGB565::Blit: no run-length blit is installed; the image is not drawn.\n";
const char* const kBlitAlphaWithoutDecoder =
    "rUDO_BitmapRGB565::BlitAlpha: no run-length blit is installed; the image is not drawn.\n";

// Hands a run-length image to its decoding blit with the mode bits; logs instead when no
// decoder is installed.
template <unsigned int uiMode>
void BlitRunLength(const rUDO_Draw& rkDraw)
{
    rUDO_DrawRunLength(rUDO_RLEBlit_RGB565, uiMode, rkDraw,
                       (uiMode & rUDO_RLEBLIT_ALPHABLIT) != 0 ? kBlitAlphaWithoutDecoder : kBlitWithoutDecoder);
}

}

rUDO_BitmapRGB565::rUDO_BitmapRGB565(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                                     unsigned char ubFlags, void* pPixels)
    : Entries_t(pkScreen, uiWidth, uiHeight, ubFlags, pPixels)
{
}

// The bitmap an alpha blit takes its per-pixel alpha from: an A8 bitmap for RGB32, A8
// and RGB565 colour, an ARGB32 or ARGB4444 bitmap (null: the colour bitmap itself) for
// those formats. Null when the given one is not of that kind.
rUDO_Bitmap* rUDO_BitmapRGB565::AlphaPlaneFor(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha)
{
    if (pkSource == nullptr)
        return nullptr;
    unsigned int uiAlphaType = 0;
    switch (pkSource->GetType())
    {
    case rUDO_BITMAP_RGB32:
    case rUDO_BITMAP_A8:
    case rUDO_BITMAP_RGB565:
        uiAlphaType = rUDO_BITMAP_A8;
        break;
    case rUDO_BITMAP_ARGB32:
    case rUDO_BITMAP_ARGB4444:
        uiAlphaType = pkSource->GetType();
        if (pkAlpha == nullptr)
            pkAlpha = pkSource;
        break;
    default:
        return nullptr;
    }
    return pkAlpha != nullptr && pkAlpha->GetType() == uiAlphaType ? pkAlpha : nullptr;
}

unsigned int rUDO_BitmapRGB565::ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const
{
    return rUDO_PixelRGB565_Access::FromRGB(ubR, ubG, ubB);
}

bool rUDO_BitmapRGB565::ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                                   unsigned char& rubB) const
{
    rubR = static_cast<unsigned char>(rUDO_PixelRGB565_Access::Red(uiColor & 0xFFFFu));
    rubG = static_cast<unsigned char>(rUDO_PixelRGB565_Access::Green(uiColor & 0xFFFFu));
    rubB = static_cast<unsigned char>(rUDO_PixelRGB565_Access::Blue(uiColor & 0xFFFFu));
    return true;
}

// ---- Fills and 1:1 blits ----

// Where render state 29 allows them, the optimised loops; the class's own loop otherwise.
template <>
const rUDO_Case Entries_t::ms_akFillCases[] = {
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE, nullptr, rUDO_LOOP_fill_rgb565},
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_fill_rgb565_ag},
    {rUDO_SRC_NONE, 0, nullptr, rUDO_Pixels(&Own565_t::Fill)},
};

// Without a colour key, RGB32, ARGB32 and RGB565 sources take the optimised loops where
// render state 29 allows them: the plain loop at alpha 255, the _ag loop below it and,
// at alpha 255, for a source that may hold alpha. Blit ignores the source's alpha on
// both routes. Run-length images ignore the key.
template <>
const rUDO_Case Entries_t::ms_akBlitCases[] = {
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_NOSRCALPHA, nullptr,
     rUDO_LOOP_blit_rgb565_argb32},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr,
     rUDO_LOOP_blit_rgb565_argb32_ag},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_SRCALPHA, nullptr,
     rUDO_LOOP_blit_rgb565_argb32_ag},
    {rUDO_SRC_RGB32, 0, nullptr, rUDO_Pixels(&BlitTo565<unsigned int, rUDO_PixelRGB32_Access>::Convert)},
    {rUDO_SRC_ARGB32, 0, nullptr, rUDO_Pixels(&BlitTo565<unsigned int, rUDO_PixelARGB32_Access>::Convert)},
    {rUDO_SRC_A8, 0, nullptr, rUDO_Pixels(&BlitTo565<unsigned char, rUDO_PixelA8_Access>::Convert)},
    {rUDO_SRC_RGB565, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_NOSRCALPHA, nullptr,
     rUDO_LOOP_blit_rgb565_rgb565},
    {rUDO_SRC_RGB565, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_blit_rgb565_rgb565_ag},
    {rUDO_SRC_RGB565, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_SRCALPHA, nullptr, rUDO_LOOP_blit_rgb565_rgb565_ag},
    // Rows are moved: a blit within this bitmap may overlap itself.
    {rUDO_SRC_RGB565, rUDO_IF_NOKEY | rUDO_IF_OPAQUE, nullptr, rUDO_Pixels(&rUDO_MoveRect)},
    {rUDO_SRC_RGB565, 0, nullptr, rUDO_Pixels(&Own565_t::Convert)},
    {rUDO_SRC_ARGB4444, 0, nullptr, rUDO_Pixels(&BlitTo565<unsigned short, rUDO_PixelARGB4444_Access>::Convert)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_OPAQUE, nullptr, rUDO_Stream(&BlitRunLength<0>)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_BLEND, nullptr, rUDO_Stream(&BlitRunLength<rUDO_RLEBLIT_GLOBALALPHA>)},
};

// RGB565 and ARGB32 colour take the optimised loops as Blit does unless flag 0x1 is set;
// the ARGB32 loops blend by the colour bitmap's own alpha bytes. Run-length images carry
// the alpha in their palette.
template <>
const rUDO_Case Entries_t::ms_akBlitAlphaCases[] = {
    {rUDO_SRC_RGB565, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_NOSRCALPHA, nullptr,
     rUDO_LOOP_blit_rgb565_rgb565a8_as},
    {rUDO_SRC_RGB565, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_blit_rgb565_rgb565a8_as_ag},
    {rUDO_SRC_RGB565, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_SRCALPHA, nullptr,
     rUDO_LOOP_blit_rgb565_rgb565a8_as_ag},
    {rUDO_SRC_RGB565, 0, nullptr,
     rUDO_Pixels(&AlphaBlitTo565<unsigned short, rUDO_PixelRGB565_Access, unsigned char, rUDO_PixelA8_Access>::Blend)},
    {rUDO_SRC_ARGB32, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_NOSRCALPHA, nullptr,
     rUDO_LOOP_blit_rgb565_argb32_as},
    {rUDO_SRC_ARGB32, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_blit_rgb565_argb32_as_ag},
    {rUDO_SRC_ARGB32, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_SRCALPHA, nullptr, rUDO_LOOP_blit_rgb565_argb32_as_ag},
    {rUDO_SRC_ARGB32, 0, nullptr,
     rUDO_Pixels(&AlphaBlitTo565<unsigned int, rUDO_PixelARGB32_Access, unsigned int, rUDO_PixelARGB32_Access>::Blend)},
    {rUDO_SRC_RGB32, 0, nullptr,
     rUDO_Pixels(&AlphaBlitTo565<unsigned int, rUDO_PixelRGB32_Access, unsigned char, rUDO_PixelA8_Access>::Blend)},
    {rUDO_SRC_A8, 0, nullptr,
     rUDO_Pixels(&AlphaBlitTo565<unsigned char, rUDO_PixelA8_Access, unsigned char, rUDO_PixelA8_Access>::Blend)},
    {rUDO_SRC_ARGB4444, 0, nullptr,
     rUDO_Pixels(
         &AlphaBlitTo565<unsigned short, rUDO_PixelARGB4444_Access, unsigned short, rUDO_PixelARGB4444_Access>::Blend)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_OPAQUE, nullptr, rUDO_Stream(&BlitRunLength<rUDO_RLEBLIT_ALPHABLIT>)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_BLEND, nullptr,
     rUDO_Stream(&BlitRunLength<rUDO_RLEBLIT_ALPHABLIT | rUDO_RLEBLIT_GLOBALALPHA>)},
};

// A8 masks take the optimised loops as Blit does unless flag 0x1 is set; the loops
// blend the packed fields by 6-bit weights, the own loops the read-back channels by
// 8-bit ones, and store the colour at full coverage only at global alpha 255. Only the
// own loops are timed.
template <>
const rUDO_Case Entries_t::ms_akBlitColorCases[] = {
    {rUDO_SRC_A8, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_NOSRCALPHA, nullptr,
     rUDO_LOOP_blitcolor_rgb565_a8},
    {rUDO_SRC_A8, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_blitcolor_rgb565_a8_ag},
    {rUDO_SRC_A8, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_SRCALPHA, nullptr, rUDO_LOOP_blitcolor_rgb565_a8_ag},
    {rUDO_SRC_A8, 0, &g_kPerf_Blit_COLORINT, rUDO_Pixels(&MaskTo565<unsigned char, rUDO_PixelA8_Access>::Paint)},
    {rUDO_SRC_ARGB4444, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskTo565<unsigned short, rUDO_PixelARGB4444_Access>::Paint)},
    {rUDO_SRC_ARGB32, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskTo565<unsigned int, rUDO_PixelARGB32_Access>::Paint)},
};

// A run-length image's memory is a code stream, not rows of bytes: it is no mask.
template <>
const rUDO_Case Entries_t::ms_akBlit2ColorCases[] = {
    {rUDO_SRC_ANY & ~rUDO_SRC_RUNLENGTH, 0, nullptr, rUDO_Pixels(&TwoColorMask_t::TwoColor)},
};

// ---- Scaled and rotated blits ----

unsigned int rUDO_BitmapRGB565::StretchColor(const rUDO_Bitmap& rkDst, unsigned int uiColor)
{
    return rUDO_ColorWord(&rkDst, uiColor);
}

template <>
const rUDO_PaintCase Entries_t::ms_akStretchBlitColorCases[] = {
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, rUDO_IF_LOOPS,
     &rUDO_StretchColorLoopsOf<&neonloops_stretchblitcolor_nearest_rgb565_a8_ag_clip,
                               &neonloops_stretchblitcolor_bilinear_rgb565_a8_ag_clip>},
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_StretchIntCol<rUDO_StretchOf<rUDO_StretchA8, rUDO_StretchRGB565>>},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0, &rUDO_StretchIntCol<rUDO_StretchOf<rUDO_StretchARGB32, rUDO_StretchRGB565>>},
    {rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0,
     &rUDO_StretchIntCol<rUDO_StretchOf<rUDO_StretchARGB4444, rUDO_StretchRGB565>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akStretchBlit2ColorCases[] = {
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_StretchInt2Col<rUDO_StretchOf<rUDO_StretchA8, rUDO_StretchRGB565>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitCases[] = {
    {rUDO_SRC_RGB565, rUDO_ALPHA_ANY, rUDO_IF_NOKEY, &rUDO_RotInt<rUDO_RotOf<rUDO_StretchRGB565, rUDO_StretchRGB565>>},
    {rUDO_SRC_RGB565, rUDO_ALPHA_ANY, rUDO_IF_KEY, &rUDO_RotIntCK<rUDO_RotOf<rUDO_StretchRGB565, rUDO_StretchRGB565>>},
    {rUDO_SRC_RGB32, rUDO_ALPHA_ANY, rUDO_IF_NOKEY, &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchRGB32, rUDO_StretchRGB565>>},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, rUDO_IF_NOKEY, &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchARGB32, rUDO_StretchRGB565>>},
    {rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, rUDO_IF_NOKEY,
     &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchARGB4444, rUDO_StretchRGB565>>},
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchRGB565>>},
    {rUDO_SRC_A5_2, rUDO_ALPHA_ANY, 0, &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchA5_2, rUDO_StretchRGB565>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitAlphaCases[] = {
    {rUDO_SRC_RGB32, rUDO_ALPHA_GIVEN, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB32, rUDO_StretchRGB565, rUDO_StretchA8>>},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchARGB32, rUDO_StretchRGB565, rUDO_StretchARGB32>>},
    {rUDO_SRC_A8, rUDO_ALPHA_GIVEN, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchA8, rUDO_StretchRGB565, rUDO_StretchA8>>},
    {rUDO_SRC_RGB565, rUDO_ALPHA_GIVEN, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB565, rUDO_StretchRGB565, rUDO_StretchA8>>},
    {rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchARGB4444, rUDO_StretchRGB565, rUDO_StretchARGB4444>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitColorCases[] = {
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_RotIntCol<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchRGB565>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akRotBlit2ColorCases[] = {
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_RotInt2Col<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchRGB565>>},
};

namespace
{
const unsigned int kEverySource = rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565 | rUDO_SRC_ARGB4444;

// The stretch templates onto RGB565: every source; ARGB32 and ARGB4444 sources take their
// own alpha or another bitmap of their format and read any other alpha bitmap as bytes,
// the other sources always read it as bytes.
struct StretchToRGB565 : rUDO_StretchOnto<rUDO_StretchRGB565, kEverySource, kEverySource>
{
    static constexpr unsigned int Planes(unsigned int uiSource)
    {
        return uiSource & (rUDO_SRC_ARGB32 | rUDO_SRC_ARGB4444);
    }
};
typedef rUDO_StretchByType<StretchToRGB565> Templates_t;
}

// The display's pairs on the loops. ARGB32 is copied opaque there: neither its alpha
// nor the global alpha is applied.
template <>
const rUDO_StretchCase Entries_t::ms_akStretchCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_RGB565)},
    {rUDO_SRC_RGB565, rUDO_ALPHA_ANY, 0, rUDO_StretchFill(&neonloops_fill_rgb565, &neonloops_fill_rgb565_ag)},
    {rUDO_SRC_RGB565, rUDO_ALPHA_ANY, rUDO_IF_LOOPS | rUDO_IF_OPAQUE,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_rgb565_rgb565_clip,
                       &neonloops_stretchblit_bilinear_rgb565_rgb565_clip)},
    {rUDO_SRC_RGB565, rUDO_ALPHA_ANY, rUDO_IF_LOOPS | rUDO_IF_BLEND,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_rgb565_rgb565_ag_clip,
                       &neonloops_stretchblit_bilinear_rgb565_rgb565_ag_clip)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, rUDO_IF_LOOPS,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_rgb565_argb32_clip,
                       &neonloops_stretchblit_bilinear_rgb565_argb32_clip)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565 | rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0,
     rUDO_StretchTemplate(&Templates_t::Blit)},
};

// An ARGB32 source's own alpha on the loops; an RGB565 source with any alpha bitmap,
// whose bytes the loops read as the A8 plane.
template <>
const rUDO_StretchCase Entries_t::ms_akStretchAlphaCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_RGB565)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_OWN, rUDO_IF_LOOPS,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_rgb565_argb32_as_ag_clip,
                       &neonloops_stretchblit_bilinear_rgb565_argb32_as_ag_clip)},
    {rUDO_SRC_RGB565, rUDO_ALPHA_GIVEN, rUDO_IF_LOOPS,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_rgb565_rgb565a8_as_ag_clip,
                       &neonloops_stretchblit_bilinear_rgb565_rgb565a8_as_ag_clip)},
    {rUDO_SRC_ARGB32 | rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0, rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
    {rUDO_SRC_RGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565, rUDO_ALPHA_GIVEN, 0,
     rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
};

template class rUDO_FormatBitmap<rUDO_BitmapRGB565, rUDO_BITMAP_RGB565>;
