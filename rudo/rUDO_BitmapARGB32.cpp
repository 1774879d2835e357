/*
 * Implements an ARGB32 bitmap: it converts colour words and keeps a record of whether the pixels
 * hold alpha, and it fills case tables that route each fill, blit, alpha blit, colour-mask,
 * stretch and rotate request to a routine. Each case pairs a source format and condition flags
 * with either an optimised loop, a template loop built from the pixel-access types declared below,
 * or a run-length stream decoder. Own loops carry a timing counter and optimised loops carry none.
 * The m_bHasAlpha flag is the one piece of per-bitmap state. It starts true and is recomputed by
 * scanning the pixels on every Unlock, and HasAlpha returns it.
 */
#include "rudo/rUDO_BitmapARGB32.h"

#include "rudo/rUDO_FormatBitmapEntries.h"
#include "rudo/raster/neonloops.h"
#include "rudo/raster/rUDO_RLEBlit.h"

#include "rudo/rUDO_AlphaBlit.h"
#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_BitmapPixels.h"
#include "rudo/rUDO_Blit.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_ColorBlit.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"
#include "rudo/rUDO_RunLengthDraw.h"

namespace
{
// The format-bitmap base of this class, whose static case tables are specialised below for the
// ARGB32 destination.
typedef rUDO_FormatBitmap<rUDO_BitmapARGB32, rUDO_BITMAP_ARGB32> Entries_t;

// A colour-mask paint onto ARGB32, with the mask read through the given pixel type and access. The
// colour-mask table uses it with ARGB32 and A8 masks.
template <class MaskPixel, class MaskAccess>
using MaskToARGB32 = rUDO_ColorBlit<MaskPixel, MaskAccess, unsigned int, rUDO_PixelARGB32_Access>;

// The 1:1 copy, blend and fill routines from a source of the given pixel type and access into
// ARGB32 pixels.
template <class Pixel, class Access>
using ToARGB32 = rUDO_Blit<Pixel, Pixel*, Access, unsigned int, unsigned int*, rUDO_PixelARGB32_Access>;
// There is one instantiation for each source format that ms_akBlitCases draws through the own
// loops. The pixel type matches the bytes per pixel: 4 for ARGB32 and RGB32, 2 for RGB565, 1 for
// A8.
typedef ToARGB32<unsigned int, rUDO_PixelARGB32_Access> FromARGB32_t;
typedef ToARGB32<unsigned int, rUDO_PixelRGB32_Access> FromRGB32_t;
typedef ToARGB32<unsigned short, rUDO_PixelRGB565_Access> FromRGB565_t;
typedef ToARGB32<unsigned char, rUDO_PixelA8_Access> FromA8_t;

// The linear mix. RGB565 blends in ms_akBlitCases use it directly, and the weighted and
// thresholded alpha rules wrap it.
typedef rUDO_MixLinearOf<rUDO_PixelARGB32_Access> MixLinear_t;
// This mix weighs the source by its own alpha. Blends from ARGB32, RGB32 and A8 sources in
// ms_akBlitCases use it.
typedef rUDO_MixLinearSrcAlphaOf<rUDO_PixelARGB32_Access> MixSrcAlpha_t;
// The colour-key test for sources read through the ARGB32 access. Keyed ARGB32 and RGB32 blits use
// it.
typedef rUDO_KeyOf<rUDO_PixelARGB32_Access> Key32_t;
// An RGB565 pixel against the whole key, unlike the display's own blit.
typedef rUDO_KeyExact Key565_t;
// The colour-key test for A8 sources, read through the A8 access.
typedef rUDO_KeyOf<rUDO_PixelA8_Access> KeyA8_t;

// The message handed to the run-length blit. It is issued when no run-length decoder is installed,
// and then the image is left undrawn.
const char kBlitWithoutDecoder[] =
    "rUDO_BitmapARGB32::Blit: no run-length blit is installed; the image is not drawn.\n";
// The case operation for run-length sources in ms_akBlitCases, bound to the ARGB32 decoder. Mode 0
// serves opaque draws and rUDO_RLEBLIT_GLOBALALPHA serves blended ones.
template <unsigned int uiMode>
constexpr rUDO_CaseOperation_t RunLength = &rUDO_BlitRunLength<&rUDO_RLEBlit_ARGB32, kBlitWithoutDecoder, uiMode>;

// An alpha blit into ARGB32. It reads the source, the alpha bitmap and the destination, each
// through its own pixel type and access.
template <class Pixel, class Access, class AlphaPixel, class AlphaAccess>
using AlphaToARGB32 = rUDO_AlphaBlit<Pixel, Pixel*, Access, unsigned int, AlphaPixel*, AlphaAccess, unsigned int,
                                     unsigned int*, rUDO_PixelARGB32_Access>;
// The source is read through the ARGB32 access. The alpha table uses this for RGB32 sources as
// well as ARGB32 ones.
template <class AlphaPixel, class AlphaAccess>
using Alpha32ToARGB32 = AlphaToARGB32<unsigned int, rUDO_PixelARGB32_Access, AlphaPixel, AlphaAccess>;
// The A8 source variant. Its colour is weighed by the 8-bit rule (Mix8_t or Thresholded_t) rather
// than the linear mix.
template <class AlphaPixel, class AlphaAccess>
using AlphaA8ToARGB32 = AlphaToARGB32<unsigned char, rUDO_PixelA8_Access, AlphaPixel, AlphaAccess>;
// The RGB565 source variant. It serves both the weighted cases and the copy-alpha cases.
template <class AlphaPixel, class AlphaAccess>
using Alpha565ToARGB32 = AlphaToARGB32<unsigned short, rUDO_PixelRGB565_Access, AlphaPixel, AlphaAccess>;
// The weight rule for RGB32, ARGB32 and RGB565 colour in the alpha table, at any global alpha.
typedef rUDO_RuleMix<MixLinear_t> Weighted_t;
// The rule for A8 colour below global alpha 255, paired with rUDO_WeightShifted.
typedef rUDO_RuleMixAboveZero<MixLinear_t> Thresholded_t;
// The rule for A8 colour at global alpha 255, paired with rUDO_WeightSample.
typedef rUDO_RuleMix8<rUDO_PixelARGB32_Access> Mix8_t;

// This is like kBlitWithoutDecoder, but it names BlitAlpha in its message.
const char kBlitAlphaWithoutDecoder[] =
    "rUDO_BitmapARGB32::BlitAlpha: no run-length blit is installed; the image is not drawn.\n";
// The mode always carries rUDO_RLEBLIT_ALPHABLIT, so the decoder knows it is drawing an alpha
// blit. The global-alpha bit is added only for blended cases.
template <unsigned int uiMode>
constexpr rUDO_CaseOperation_t RunLengthAlpha =
    &rUDO_BlitRunLength<&rUDO_RLEBlit_ARGB32, kBlitAlphaWithoutDecoder, uiMode | rUDO_RLEBLIT_ALPHABLIT>;

// These are short names for the alpha-bitmap type conditions. Loop cases for ARGB32 sources list
// both, because those loops take the source's own alpha whatever alpha bitmap is given.
const unsigned int kAlphaA8 = rUDO_IF_ALPHA_A8;
const unsigned int kAlpha32 = rUDO_IF_ALPHA_ARGB32;
}

// m_bHasAlpha starts true, so a new bitmap reports alpha until the first Unlock scans its pixels.
rUDO_BitmapARGB32::rUDO_BitmapARGB32(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                                     unsigned char ubFlags, void* pPixels)
    : Entries_t(pkScreen, uiWidth, uiHeight, ubFlags, pPixels), m_bHasAlpha(true)
{
}

// The base unlock runs first. Then the flag is recomputed over the whole bitmap, not only the
// rectangle passed in, so a write outside that rectangle still counts.
void rUDO_BitmapARGB32::Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2)
{
    Entries_t::Unlock(uiX1, uiY1, uiX2, uiY2);
    // The scan runs over m_uiWidth × m_uiHeight pixels, stepping rows by m_uiPitch and testing
    // against the top-byte mask 0xFF000000u.
    m_bHasAlpha = rUDO_AnyPixelWithout<uint32_t>(m_pPixels, m_uiPitch, m_uiWidth, m_uiHeight, 0xFF000000u);
}

// The alpha is fixed at 0xFF, so a colour built from RGB alone is opaque.
unsigned int rUDO_BitmapARGB32::ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const
{
    return rUDO_PackARGB(0xFF, ubR, ubG, ubB);
}

// This keeps the caller's alpha byte, unlike ColorFromRGB.
unsigned int rUDO_BitmapARGB32::ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                                              unsigned char ubB) const
{
    return rUDO_PackARGB(ubA, ubR, ubG, ubB);
}

// The alpha byte is dropped. The method always returns true, since every colour word has an RGB
// reading.
bool rUDO_BitmapARGB32::ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                                   unsigned char& rubB) const
{
    rubR = static_cast<unsigned char>(rUDO_Red(uiColor));
    rubG = static_cast<unsigned char>(rUDO_Green(uiColor));
    rubB = static_cast<unsigned char>(rUDO_Blue(uiColor));
    return true;
}

// This reports what the last Unlock found, or true if none has run yet.
bool rUDO_BitmapARGB32::HasAlpha() const
{
    return m_bHasAlpha;
}

// ---- Fills and 1:1 blits ----

// Flag 0x1 keeps the optimised loops out; they blend by their own weights.
template <>
const rUDO_Case Entries_t::ms_akFillCases[] = {
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE, nullptr, rUDO_LOOP_fill_argb32},
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_fill_argb32_ag},
    {rUDO_SRC_NONE, 0, &g_kPerf_Blit_FILLRECT,
     rUDO_Pixels(&rUDO_Blit<unsigned int, unsigned int*, rUDO_PixelARGB32_Access, unsigned int, unsigned int*,
                            rUDO_PixelARGB32_Access>::Fill)},
};

// A colour key keeps every source off the optimised loops; RGB32 and A8 sources never
// take them. An ARGB32 source keeps its alpha bytes on the copies and weighs its colour by
// them in the blends; RGB32 sources are opaque at alpha 255 but blend by their top byte.
// ARGB4444 sources are not drawn.
template <>
const rUDO_Case Entries_t::ms_akBlitCases[] = {
    {rUDO_SRC_ARGB32, rUDO_IF_NOFLAGS | rUDO_IF_OPAQUE | rUDO_IF_LOOPS, nullptr, rUDO_LOOP_blit_argb32_argb32},
    // Rows are moved: a blit within this bitmap may overlap itself.
    {rUDO_SRC_ARGB32, rUDO_IF_NOFLAGS | rUDO_IF_OPAQUE, &g_kPerf_Blit_CPY, rUDO_Pixels(&rUDO_MoveRect)},
    {rUDO_SRC_ARGB32, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_INT,
     rUDO_Pixels(&FromARGB32_t::Copy<rUDO_TopKept, Key32_t>)},
    {rUDO_SRC_ARGB32, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_INT,
     rUDO_Pixels(&FromARGB32_t::Blend<MixSrcAlpha_t, Key32_t>)},
    {rUDO_SRC_ARGB32, rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_blit_argb32_argb32_as_ag},
    {rUDO_SRC_ARGB32, rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_SRCALPHA, nullptr, rUDO_LOOP_blit_argb32_argb32_as_ag},
    {rUDO_SRC_ARGB32, rUDO_IF_LOOPS | rUDO_IF_OPAQUE, nullptr, rUDO_LOOP_blit_argb32_argb32},
    {rUDO_SRC_ARGB32, rUDO_IF_OPAQUE, &g_kPerf_Blit_INT, rUDO_Pixels(&FromARGB32_t::Copy<rUDO_TopKept>)},
    {rUDO_SRC_ARGB32, rUDO_IF_BLEND, &g_kPerf_Blit_INT, rUDO_Pixels(&FromARGB32_t::Blend<MixSrcAlpha_t>)},
    {rUDO_SRC_RGB32, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromRGB32_t::Copy<rUDO_TopOpaque, Key32_t>)},
    {rUDO_SRC_RGB32, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromRGB32_t::Blend<MixSrcAlpha_t, Key32_t>)},
    {rUDO_SRC_RGB32, rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromRGB32_t::Copy<rUDO_TopOpaque>)},
    {rUDO_SRC_RGB32, rUDO_IF_BLEND, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromRGB32_t::Blend<MixSrcAlpha_t>)},
    {rUDO_SRC_RGB565, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromRGB565_t::Copy<rUDO_TopOpaque, Key565_t>)},
    {rUDO_SRC_RGB565, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromRGB565_t::Blend<MixLinear_t, Key565_t>)},
    {rUDO_SRC_RGB565, rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_NOSRCALPHA, nullptr, rUDO_LOOP_blit_argb32_rgb565},
    {rUDO_SRC_RGB565, rUDO_IF_LOOPS, nullptr, rUDO_LOOP_blit_argb32_rgb565_ag},
    {rUDO_SRC_RGB565, rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromRGB565_t::Copy<rUDO_TopOpaque>)},
    {rUDO_SRC_RGB565, rUDO_IF_BLEND, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromRGB565_t::Blend<MixLinear_t>)},
    {rUDO_SRC_A8, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromA8_t::Copy<rUDO_TopOpaque, KeyA8_t>)},
    {rUDO_SRC_A8, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromA8_t::Blend<MixSrcAlpha_t, KeyA8_t>)},
    {rUDO_SRC_A8, rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromA8_t::Copy<rUDO_TopOpaque>)},
    {rUDO_SRC_A8, rUDO_IF_BLEND, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromA8_t::Blend<MixSrcAlpha_t>)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_OPAQUE, nullptr, rUDO_Stream(RunLength<0>)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_BLEND, nullptr, rUDO_Stream(RunLength<rUDO_RLEBLIT_GLOBALALPHA>)},
};

// ARGB32 masks always take the own loops; A8 masks take the optimised loops as the
// other blits do unless flag 0x1 is set. Only the own loops are timed.
template <>
const rUDO_Case Entries_t::ms_akBlitColorCases[] = {
    {rUDO_SRC_ARGB32, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToARGB32<unsigned int, rUDO_PixelARGB32_Access>::Paint)},
    {rUDO_SRC_A8, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_NOSRCALPHA, nullptr,
     rUDO_LOOP_blitcolor_argb32_a8},
    {rUDO_SRC_A8, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_blitcolor_argb32_a8_ag},
    {rUDO_SRC_A8, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_SRCALPHA, nullptr, rUDO_LOOP_blitcolor_argb32_a8_ag},
    {rUDO_SRC_A8, 0, &g_kPerf_Blit_COLORINT, rUDO_Pixels(&MaskToARGB32<unsigned char, rUDO_PixelA8_Access>::Paint)},
};

// The source formats whose pixels carry their own alpha. Only ARGB32 is listed, so an RGB32, A8 or
// RGB565 alpha blit needs an alpha bitmap. In the cases shown, an ARGB32 source serves as its own
// alpha when none is given.
const unsigned int rUDO_BitmapARGB32::ms_uiOwnAlphaSources = rUDO_SRC_ARGB32;

// An ARGB32 source is its own alpha bitmap when none is given; on the optimised loops it
// always is, whatever alpha bitmap is given. RGB32, ARGB32 and RGB565 colour is weighed by
// the 7-bit mix, A8 colour by the 8-bit blend at global alpha 255 and above a threshold
// below it. Copy mode stores RGB565 colour with the A8 alpha.
template <>
const rUDO_Case Entries_t::ms_akBlitAlphaCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_IF_OPAQUE, nullptr, rUDO_Stream(RunLengthAlpha<0>)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_BLEND, nullptr, rUDO_Stream(RunLengthAlpha<rUDO_RLEBLIT_GLOBALALPHA>)},
    {rUDO_SRC_ARGB32, kAlphaA8 | kAlpha32 | rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr,
     rUDO_LOOP_blit_argb32_argb32_as_ag},
    {rUDO_SRC_ARGB32, kAlphaA8 | kAlpha32 | rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_SRCALPHA,
     nullptr, rUDO_LOOP_blit_argb32_argb32_as_ag},
    {rUDO_SRC_ARGB32, kAlphaA8 | kAlpha32 | rUDO_IF_NOKEY | rUDO_IF_LOOPS, nullptr, rUDO_LOOP_blit_argb32_argb32_as},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, kAlphaA8 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToARGB32<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightSample, Weighted_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, kAlphaA8 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToARGB32<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightScaled, Weighted_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, kAlpha32 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToARGB32<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightSample, Weighted_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, kAlpha32 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToARGB32<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightScaled, Weighted_t>)},
    {rUDO_SRC_A8, kAlphaA8 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(&AlphaA8ToARGB32<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightSample, Mix8_t>)},
    {rUDO_SRC_A8, kAlphaA8 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(&AlphaA8ToARGB32<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightShifted, Thresholded_t>)},
    {rUDO_SRC_A8, kAlpha32 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(&AlphaA8ToARGB32<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightSample, Mix8_t>)},
    {rUDO_SRC_A8, kAlpha32 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(
         &AlphaA8ToARGB32<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightShifted, Thresholded_t>)},
    {rUDO_SRC_RGB565, kAlpha32 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha565ToARGB32<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightSample, Weighted_t>)},
    {rUDO_SRC_RGB565, kAlpha32 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha565ToARGB32<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightScaled, Weighted_t>)},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_COPYALPHA | rUDO_IF_NOKEY | rUDO_IF_LOOPS, nullptr,
     rUDO_LOOP_blit_argb32_rgb565a8},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_COPYALPHA | rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&Alpha565ToARGB32<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightSample, rUDO_RuleCopy>)},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_COPYALPHA | rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&Alpha565ToARGB32<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightShifted, rUDO_RuleCopy>)},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr,
     rUDO_LOOP_blit_argb32_rgb565a8_as_ag},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_SRCALPHA, nullptr,
     rUDO_LOOP_blit_argb32_rgb565a8_as_ag},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_NOKEY | rUDO_IF_LOOPS, nullptr, rUDO_LOOP_blit_argb32_rgb565a8_as},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha565ToARGB32<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightSample, Weighted_t>)},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha565ToARGB32<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightScaled, Weighted_t>)},
};

// ---- Scaled and rotated blits ----

template <>
const rUDO_PaintCase Entries_t::ms_akStretchBlitColorCases[] = {
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, rUDO_IF_LOOPS,
     &rUDO_StretchColorLoopsOf<&neonloops_stretchblitcolor_nearest_argb32_a8_ag_clip,
                               &neonloops_stretchblitcolor_bilinear_argb32_a8_ag_clip>},
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_StretchIntCol<rUDO_StretchOf<rUDO_StretchA8, rUDO_StretchARGB32>>},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0, &rUDO_StretchIntCol<rUDO_StretchOf<rUDO_StretchARGB32, rUDO_StretchARGB32>>},
};

// RGB32 sources split on the colour key: rUDO_RotInt without one and rUDO_RotIntCK with one.
// ARGB32 and A8 sources take rUDO_RotRGB with or without a key. No case names RGB565 or run-length
// sources.
template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitCases[] = {
    {rUDO_SRC_RGB32, rUDO_ALPHA_ANY, rUDO_IF_NOKEY, &rUDO_RotInt<rUDO_RotOf<rUDO_StretchRGB32, rUDO_StretchARGB32>>},
    {rUDO_SRC_RGB32, rUDO_ALPHA_ANY, rUDO_IF_KEY, &rUDO_RotIntCK<rUDO_RotOf<rUDO_StretchRGB32, rUDO_StretchARGB32>>},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0, &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchARGB32, rUDO_StretchARGB32>>},
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchARGB32>>},
};

// There is one case for each source and alpha-bitmap pair. RGB32 and ARGB32 sources share the
// RGB32 reader. No case lists rUDO_ALPHA_OWN, so a rotated alpha blit reads a given A8 or ARGB32
// alpha bitmap.
template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitAlphaCases[] = {
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_ALPHA_A8, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB32, rUDO_StretchARGB32, rUDO_StretchA8>>},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_ALPHA_ARGB32, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB32, rUDO_StretchARGB32, rUDO_StretchARGB32>>},
    {rUDO_SRC_A8, rUDO_ALPHA_A8, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchA8, rUDO_StretchARGB32, rUDO_StretchA8>>},
    {rUDO_SRC_A8, rUDO_ALPHA_ARGB32, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchA8, rUDO_StretchARGB32, rUDO_StretchARGB32>>},
    {rUDO_SRC_RGB565, rUDO_ALPHA_A8, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB565, rUDO_StretchARGB32, rUDO_StretchA8>>},
    {rUDO_SRC_RGB565, rUDO_ALPHA_ARGB32, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB565, rUDO_StretchARGB32, rUDO_StretchARGB32>>},
};

// Only ARGB32 and A8 masks rotate. In both, the colour lands through the ARGB32 writer.
template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitColorCases[] = {
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0, &rUDO_RotIntCol<rUDO_RotOf<rUDO_StretchARGB32, rUDO_StretchARGB32>>},
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_RotIntCol<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchARGB32>>},
};

namespace
{
// The stretch templates onto ARGB32. An alpha bitmap of type A8 is read as bytes; the
// source's own alpha or another ARGB32 bitmap's as the top bytes.
struct StretchToARGB32
    : rUDO_StretchOnto<rUDO_StretchARGB32, rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565,
                       rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8>
{
    // This answers rUDO_SRC_ARGB32 whatever it is asked. The A8 bitmap's templates use
    // rUDO_StretchOnto without such a member.
    static constexpr unsigned int Planes(unsigned int) { return rUDO_SRC_ARGB32; }
};
// The Blit and BlitAlpha entry points that the final stretch cases fall back to, after the loop
// cases.
typedef rUDO_StretchByType<StretchToARGB32> Templates_t;
}

// ARGB32 sources on the loops: copied at alpha 255, blended by their alpha (scaled by
// the global alpha) below it; RGB565 sources blended by the global alpha, passed also at
// 255. ARGB4444 sources are not drawn.
template <>
const rUDO_StretchCase Entries_t::ms_akStretchCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_ARGB32)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0, rUDO_StretchFill(&neonloops_fill_argb32, &neonloops_fill_argb32_ag)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, rUDO_IF_LOOPS | rUDO_IF_OPAQUE,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_argb32_argb32_clip,
                       &neonloops_stretchblit_bilinear_argb32_argb32_clip)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, rUDO_IF_LOOPS | rUDO_IF_BLEND,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_argb32_argb32_as_ag_clip,
                       &neonloops_stretchblit_bilinear_argb32_argb32_as_ag_clip)},
    {rUDO_SRC_RGB565, rUDO_ALPHA_ANY, rUDO_IF_LOOPS,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_argb32_rgb565_ag_clip,
                       &neonloops_stretchblit_bilinear_argb32_rgb565_ag_clip)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565, rUDO_ALPHA_ANY, 0,
     rUDO_StretchTemplate(&Templates_t::Blit)},
};

// An ARGB32 source's own alpha (no alpha bitmap, or the source itself) on the loops.
template <>
const rUDO_StretchCase Entries_t::ms_akStretchAlphaCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_ARGB32)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_OWN, rUDO_IF_LOOPS,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_argb32_argb32_as_ag_clip,
                       &neonloops_stretchblit_bilinear_argb32_argb32_as_ag_clip)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_OWN | rUDO_ALPHA_ARGB32 | rUDO_ALPHA_A8, 0,
     rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
    {rUDO_SRC_RGB32 | rUDO_SRC_A8, rUDO_ALPHA_ARGB32 | rUDO_ALPHA_A8, 0,
     rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
};

// This emits the base template's members for this class, with the tables above, in this file. It
// follows every table specialisation, because a specialisation declared after the instantiation
// would be ill-formed.
template class rUDO_FormatBitmap<rUDO_BitmapARGB32, rUDO_BITMAP_ARGB32>;
