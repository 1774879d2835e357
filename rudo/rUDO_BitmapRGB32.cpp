#include "rudo/rUDO_BitmapRGB32.h"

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
#include "rudo/rUDO_PixelARGB4444_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"
#include "rudo/rUDO_RunLengthDraw.h"

#include <type_traits>

namespace
{
typedef rUDO_FormatBitmap<rUDO_BitmapRGB32, rUDO_BITMAP_RGB32> Entries_t;

// The pixel as a destination that counts as opaque: read back with top byte 0xFF, so
// that a blend leaves 0xFF there; the colour word is stored whole.
class OpaqueRGB32_t
{
public:
    static uint32_t ReadBack(uint32_t uiPixel) { return uiPixel | 0xFF000000u; }
    static uint32_t FromColor(uint32_t uiColor) { return uiColor; }
};

// Under an ARGB4444 mask the top byte is the pixel's alpha: the ARGB32 blend.
template <class MaskPixel, class MaskAccess, class DstAccess>
using MaskToRGB32 = rUDO_ColorBlit<MaskPixel, MaskAccess, unsigned int, DstAccess>;

template <class Pixel, class Access>
using ToRGB32 = rUDO_Blit<Pixel, Pixel*, Access, unsigned int, unsigned int*, rUDO_PixelRGB32_Access>;
typedef ToRGB32<unsigned int, rUDO_PixelRGB32_Access> FromRGB32_t;
typedef ToRGB32<unsigned short, rUDO_PixelARGB4444_Access> FromARGB4444_t;
typedef ToRGB32<unsigned short, rUDO_PixelRGB565_Access> FromRGB565_t;
typedef ToRGB32<unsigned char, rUDO_PixelA8_Access> FromA8_t;

// The blends of RGB32 and A8 sources leave the top byte 0; those of ARGB4444 and RGB565
// sources read it as the pixel's alpha and store the result alpha there.
typedef rUDO_BlendPixelOf<rUDO_PixelRGB32_Access> BlendPixel_t;
typedef rUDO_MixLinearOf<rUDO_PixelARGB32_Access> MixLinear_t;
typedef rUDO_MixLinearSrcAlphaOf<rUDO_PixelARGB32_Access> MixSrcAlpha_t;
typedef rUDO_KeyOf<rUDO_PixelRGB32_Access> Key32_t;
typedef rUDO_KeyOf<rUDO_PixelARGB4444_Access> Key4444_t;
// An RGB565 pixel against the whole key, unlike the display's own blit.
typedef rUDO_KeyExact Key565_t;
typedef rUDO_KeyOf<rUDO_PixelA8_Access> KeyA8_t;

const char kBlitWithoutDecoder[] =
    "rUDO_BitmapRGB32::Blit: no run-length blit is installed; the image is not drawn.\n";
template <unsigned int uiMode>
constexpr rUDO_CaseOperation_t RunLength = &rUDO_BlitRunLength<&rUDO_RLEBlit_RGB32, kBlitWithoutDecoder, uiMode>;

template <class Pixel, class Access, class AlphaPixel, class AlphaAccess>
using AlphaToRGB32 = rUDO_AlphaBlit<Pixel, Pixel*, Access, unsigned int, AlphaPixel*, AlphaAccess, unsigned int,
                                    unsigned int*, rUDO_PixelRGB32_Access>;
template <class AlphaPixel, class AlphaAccess>
using Alpha32ToRGB32 = AlphaToRGB32<unsigned int, rUDO_PixelRGB32_Access, AlphaPixel, AlphaAccess>;
typedef AlphaToRGB32<unsigned char, rUDO_PixelA8_Access, unsigned char, rUDO_PixelA8_Access> AlphaA8_t;
typedef AlphaToRGB32<unsigned short, rUDO_PixelRGB565_Access, unsigned char, rUDO_PixelA8_Access> Alpha565_t;
typedef AlphaToRGB32<unsigned short, rUDO_PixelARGB4444_Access, unsigned short, rUDO_PixelARGB4444_Access>
    Alpha4444_t;
typedef rUDO_RuleMix<BlendPixel_t> Weighted_t;
typedef rUDO_RuleMixAboveZero<BlendPixel_t> Thresholded_t;
typedef rUDO_RuleMix8<OpaqueRGB32_t> Mix8_t;

const char kBlitAlphaWithoutDecoder[] =
    "rUDO_BitmapRGB32::BlitAlpha: no run-length blit is installed; the image is not drawn.\n";
template <unsigned int uiMode>
constexpr rUDO_CaseOperation_t RunLengthAlpha =
    &rUDO_BlitRunLength<&rUDO_RLEBlit_RGB32, kBlitAlphaWithoutDecoder, uiMode | rUDO_RLEBLIT_ALPHABLIT>;
}

rUDO_BitmapRGB32::rUDO_BitmapRGB32(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                                   unsigned char ubFlags, void* pPixels)
    : Entries_t(pkScreen, uiWidth, uiHeight, ubFlags, pPixels)
{
}

unsigned int rUDO_BitmapRGB32::ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const
{
    return rUDO_PackARGB(0, ubR, ubG, ubB);
}

bool rUDO_BitmapRGB32::ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                                  unsigned char& rubB) const
{
    rubR = static_cast<unsigned char>(rUDO_Red(uiColor));
    rubG = static_cast<unsigned char>(rUDO_Green(uiColor));
    rubB = static_cast<unsigned char>(rUDO_Blue(uiColor));
    return true;
}

// ---- Fills and 1:1 blits ----

// The fill takes the pixels as opaque and leaves the top byte 0xFF; the optimised loops
// treat them as ARGB32 words. Flag 0x1 keeps those out.
template <>
const rUDO_Case Entries_t::ms_akFillCases[] = {
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE, nullptr, rUDO_LOOP_fill_argb32},
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_fill_argb32_ag},
    {rUDO_SRC_NONE, 0, &g_kPerf_Blit_FILLRECT,
     rUDO_Pixels(&rUDO_Blit<unsigned int, unsigned int*, rUDO_PixelRGB32_Access, unsigned int, unsigned int*,
                            OpaqueRGB32_t>::Fill)},
};

// Only RGB565 and A8 sources without a colour key take the optimised loops; an A8 source
// there is the coverage of the key's colour, not a grey. RGB32 and ARGB32 words are copied
// whole at alpha 255.
template <>
const rUDO_Case Entries_t::ms_akBlitCases[] = {
    // Rows are moved: a blit within this bitmap may overlap itself.
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_NOFLAGS | rUDO_IF_OPAQUE, &g_kPerf_Blit_CPY,
     rUDO_Pixels(&rUDO_MoveRect)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_INT,
     rUDO_Pixels(&FromRGB32_t::Copy<rUDO_TopKept, Key32_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_INT,
     rUDO_Pixels(&FromRGB32_t::Blend<BlendPixel_t, Key32_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_OPAQUE, &g_kPerf_Blit_INT, rUDO_Pixels(&FromRGB32_t::Copy<rUDO_TopKept>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_BLEND, &g_kPerf_Blit_INT, rUDO_Pixels(&FromRGB32_t::Blend<BlendPixel_t>)},
    {rUDO_SRC_ARGB4444, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromARGB4444_t::Copy<rUDO_TopOpaque, Key4444_t>)},
    {rUDO_SRC_ARGB4444, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromARGB4444_t::Blend<MixSrcAlpha_t, Key4444_t>)},
    {rUDO_SRC_ARGB4444, rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromARGB4444_t::Copy<rUDO_TopOpaque>)},
    {rUDO_SRC_ARGB4444, rUDO_IF_BLEND, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromARGB4444_t::Blend<MixSrcAlpha_t>)},
    {rUDO_SRC_RGB565, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromRGB565_t::Copy<rUDO_TopOpaque, Key565_t>)},
    {rUDO_SRC_RGB565, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromRGB565_t::Blend<MixLinear_t, Key565_t>)},
    {rUDO_SRC_RGB565, rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_NOSRCALPHA, nullptr, rUDO_LOOP_blit_argb32_rgb565},
    {rUDO_SRC_RGB565, rUDO_IF_LOOPS, nullptr, rUDO_LOOP_blit_argb32_rgb565_ag},
    {rUDO_SRC_RGB565, rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromRGB565_t::Copy<rUDO_TopOpaque>)},
    {rUDO_SRC_RGB565, rUDO_IF_BLEND, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromRGB565_t::Blend<MixLinear_t>)},
    {rUDO_SRC_A8, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromA8_t::Copy<rUDO_TopClear, KeyA8_t>)},
    {rUDO_SRC_A8, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromA8_t::Blend<BlendPixel_t, KeyA8_t>)},
    {rUDO_SRC_A8, rUDO_IF_LOOPS | rUDO_IF_OPAQUE | rUDO_IF_NOSRCALPHA, nullptr, rUDO_LOOP_blitcolor_argb32_a8},
    {rUDO_SRC_A8, rUDO_IF_LOOPS, nullptr, rUDO_LOOP_blitcolor_argb32_a8_ag},
    {rUDO_SRC_A8, rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromA8_t::Copy<rUDO_TopClear>)},
    {rUDO_SRC_A8, rUDO_IF_BLEND, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromA8_t::Blend<BlendPixel_t>)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_OPAQUE, nullptr, rUDO_Stream(RunLength<0>)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_BLEND, nullptr, rUDO_Stream(RunLength<rUDO_RLEBLIT_GLOBALALPHA>)},
};

template <>
const rUDO_Case Entries_t::ms_akBlitColorCases[] = {
    {rUDO_SRC_A8, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToRGB32<unsigned char, rUDO_PixelA8_Access, OpaqueRGB32_t>::Paint)},
    {rUDO_SRC_ARGB4444, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToRGB32<unsigned short, rUDO_PixelARGB4444_Access, rUDO_PixelARGB32_Access>::Paint)},
    {rUDO_SRC_ARGB32, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToRGB32<unsigned int, rUDO_PixelARGB32_Access, OpaqueRGB32_t>::Paint)},
};

const unsigned int rUDO_BitmapRGB32::ms_uiOwnAlphaSources = rUDO_SRC_ARGB32 | rUDO_SRC_ARGB4444;

// No row takes the optimised loops. RGB32 and ARGB32 colour is weighed by the 7-bit mix on
// every pixel; A8, RGB565 and ARGB4444 colour by the 8-bit blend at global alpha 255 and
// above a threshold below it, leaving hidden pixels. An A8 colour reads an A8 alpha
// bitmap, an RGB565 colour an A8 one, an ARGB4444 colour its own kind or itself.
template <>
const rUDO_Case Entries_t::ms_akBlitAlphaCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_IF_OPAQUE, nullptr, rUDO_Stream(RunLengthAlpha<0>)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_BLEND, nullptr, rUDO_Stream(RunLengthAlpha<rUDO_RLEBLIT_GLOBALALPHA>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_ALPHA_A8 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToRGB32<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightSample, Weighted_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_ALPHA_A8 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToRGB32<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightScaled, Weighted_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_ALPHA_ARGB32 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToRGB32<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightSample, Weighted_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_ALPHA_ARGB32 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToRGB32<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightScaled, Weighted_t>)},
    {rUDO_SRC_A8, rUDO_IF_ALPHA_A8 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(&AlphaA8_t::Weighted<rUDO_WeightSample, Mix8_t>)},
    {rUDO_SRC_A8, rUDO_IF_ALPHA_A8 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(&AlphaA8_t::Weighted<rUDO_WeightShifted, Thresholded_t>)},
    // At global alpha 255 a stored grey stays an exact grey.
    {rUDO_SRC_RGB565, rUDO_IF_ALPHA_A8 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(&Alpha565_t::Weighted<rUDO_WeightSample, Mix8_t, rUDO_WidenGrey565>)},
    {rUDO_SRC_RGB565, rUDO_IF_ALPHA_A8 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(&Alpha565_t::Weighted<rUDO_WeightShifted, Thresholded_t>)},
    {rUDO_SRC_ARGB4444, rUDO_IF_ALPHA_ARGB4444 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(&Alpha4444_t::Weighted<rUDO_WeightSample, Mix8_t>)},
    {rUDO_SRC_ARGB4444, rUDO_IF_ALPHA_ARGB4444 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(&Alpha4444_t::Weighted<rUDO_WeightShifted, Thresholded_t>)},
};

// ---- Scaled and rotated blits ----

template <>
const rUDO_PaintCase Entries_t::ms_akStretchBlitColorCases[] = {
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_StretchIntCol<rUDO_StretchOf<rUDO_StretchA8, rUDO_StretchRGB32>>},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0, &rUDO_StretchIntCol<rUDO_StretchOf<rUDO_StretchARGB32, rUDO_StretchRGB32>>},
    {rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0,
     &rUDO_StretchIntCol<rUDO_StretchOf<rUDO_StretchARGB4444, rUDO_StretchARGB32>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitCases[] = {
    {rUDO_SRC_RGB32, rUDO_ALPHA_ANY, rUDO_IF_NOKEY, &rUDO_RotInt<rUDO_RotOf<rUDO_StretchRGB32, rUDO_StretchRGB32>>},
    {rUDO_SRC_RGB32, rUDO_ALPHA_ANY, rUDO_IF_KEY, &rUDO_RotIntCK<rUDO_RotOf<rUDO_StretchRGB32, rUDO_StretchRGB32>>},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0, &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchARGB32, rUDO_StretchRGB32>>},
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchRGB32>>},
    {rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, rUDO_IF_NOKEY,
     &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchARGB4444, rUDO_StretchARGB32>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitAlphaCases[] = {
    {rUDO_SRC_RGB32, rUDO_ALPHA_A8, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB32, rUDO_StretchRGB32, rUDO_StretchA8>>},
    {rUDO_SRC_RGB32, rUDO_ALPHA_ARGB32, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB32, rUDO_StretchRGB32, rUDO_StretchARGB32>>},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_A8, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchARGB32, rUDO_StretchRGB32, rUDO_StretchA8>>},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_NULL | rUDO_ALPHA_ARGB32, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchARGB32, rUDO_StretchRGB32, rUDO_StretchARGB32>>},
    {rUDO_SRC_A8, rUDO_ALPHA_GIVEN, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchA8, rUDO_StretchRGB32, rUDO_StretchA8>>},
    {rUDO_SRC_RGB565, rUDO_ALPHA_A8, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB565, rUDO_StretchRGB32, rUDO_StretchA8>>},
    {rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0,
     &rUDO_RotRGBAlpha<rUDO_RotAlphaOf<rUDO_StretchARGB4444, rUDO_StretchARGB32, rUDO_StretchARGB4444>>},
};

template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitColorCases[] = {
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0, &rUDO_RotIntCol<rUDO_RotOf<rUDO_StretchARGB32, rUDO_StretchRGB32>>},
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_RotIntCol<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchRGB32>>},
};

namespace
{
const unsigned int kEverySource = rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565 | rUDO_SRC_ARGB4444;

// The stretch templates onto RGB32. Without an alpha bitmap RGB565 and ARGB4444 sources
// are drawn as onto ARGB32: the top byte takes the alpha an ARGB32 destination would,
// and is read as the destination's alpha. An ARGB4444 source takes its own alpha or
// another ARGB4444 bitmap's and reads any other alpha bitmap as bytes; RGB32 and ARGB32
// sources read an A8 bitmap as bytes and the rest as the top bytes of ARGB32; A8 and
// RGB565 sources read every alpha bitmap as bytes.
struct StretchToRGB32 : rUDO_StretchOnto<rUDO_StretchRGB32, kEverySource, kEverySource>
{
    template <class Src>
    using Target_t = typename std::conditional<Src::TYPE == rUDO_BITMAP_RGB565 || Src::TYPE == rUDO_BITMAP_ARGB4444,
                                               rUDO_StretchARGB32, rUDO_StretchRGB32>::type;
    static constexpr unsigned int Planes(unsigned int uiSource)
    {
        if (uiSource == rUDO_SRC_ARGB4444)
            return rUDO_SRC_ARGB4444;
        return (uiSource & (rUDO_SRC_RGB32 | rUDO_SRC_ARGB32)) != 0 ? rUDO_SRC_ARGB32 : 0;
    }
};
typedef rUDO_StretchByType<StretchToRGB32> Templates_t;
}

// RGB565 sources take the ARGB32 destination's loop: the top byte moves as an alpha would.
template <>
const rUDO_StretchCase Entries_t::ms_akStretchCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_RGB32)},
    {rUDO_SRC_RGB565, rUDO_ALPHA_ANY, rUDO_IF_LOOPS,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_argb32_rgb565_ag_clip,
                       &neonloops_stretchblit_bilinear_argb32_rgb565_ag_clip)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565 | rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0,
     rUDO_StretchTemplate(&Templates_t::Blit)},
};

// Alpha bitmaps of ARGB32 or A8, an ARGB4444 source's own or any other (read as A8).
template <>
const rUDO_StretchCase Entries_t::ms_akStretchAlphaCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_RGB32)},
    {rUDO_SRC_RGB32, rUDO_ALPHA_ARGB32 | rUDO_ALPHA_A8, 0, rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_OWN | rUDO_ALPHA_ARGB32 | rUDO_ALPHA_A8, 0,
     rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
    {rUDO_SRC_A8, rUDO_ALPHA_GIVEN, 0, rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
    {rUDO_SRC_RGB565, rUDO_ALPHA_A8, 0, rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
    {rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0, rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
};

template class rUDO_FormatBitmap<rUDO_BitmapRGB32, rUDO_BITMAP_RGB32>;
