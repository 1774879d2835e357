/*
 * Implements the ARGB4444 bitmap mostly by filling in the case tables declared by its
 * rUDO_FormatBitmap base. Each row pairs source types and flags with a performance counter and a
 * pixel loop. The loops are templates over pixel-access policies, with rUDO_PixelARGB4444_Access
 * or rUDO_StretchARGB4444 as the destination side. Run-length sources go through
 * rUDO_RLEBlit_ARGB4444, with a message for when no run-length blit is installed. Beyond the
 * tables, only the constructor and Unlock touch m_bHasAlpha; the colour conversions are stateless
 * narrowings and widenings of nibbles. The explicit instantiation at the end builds the base's
 * code for this class.
 */
#include "rudo/rUDO_BitmapARGB4444.h"

#include "rudo/rUDO_FormatBitmapEntries.h"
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
#include "rudo/rUDO_PixelRGB565_Access.h"
#include "rudo/rUDO_RunLengthDraw.h"

namespace
{
// The base fixed to this class and type ID; every table below is one of its static members,
// specialised here for ARGB4444.
typedef rUDO_FormatBitmap<rUDO_BitmapARGB4444, rUDO_BITMAP_ARGB4444> Entries_t;

// rUDO_ColorBlit writing into unsigned short ARGB4444 pixels; the BlitColor table instantiates it
// for ARGB32 and A8 masks.
template <class MaskPixel, class MaskAccess>
using MaskToARGB4444 = rUDO_ColorBlit<MaskPixel, MaskAccess, unsigned short, rUDO_PixelARGB4444_Access>;

// A 1:1 blit from Pixel rows read through Access into unsigned short ARGB4444 rows, both sides
// reached by plain pointers.
template <class Pixel, class Access>
using ToARGB4444 = rUDO_Blit<Pixel, Pixel*, Access, unsigned short, unsigned short*, rUDO_PixelARGB4444_Access>;
// The four non-run-length source formats of the Blit table; RGB32 sources share FromARGB32_t,
// since their words convert the same way.
typedef ToARGB4444<unsigned short, rUDO_PixelARGB4444_Access> FromARGB4444_t;
typedef ToARGB4444<unsigned int, rUDO_PixelARGB32_Access> FromARGB32_t;
typedef ToARGB4444<unsigned short, rUDO_PixelRGB565_Access> FromRGB565_t;
typedef ToARGB4444<unsigned char, rUDO_PixelA8_Access> FromA8_t;

// The blend that every Blend row of the Blit table uses, whatever the source format.
typedef rUDO_MixLinearSrcAlphaOf<rUDO_PixelARGB4444_Access> MixSrcAlpha_t;
typedef rUDO_KeyOf<rUDO_PixelARGB32_Access> Key32_t;
// An RGB565 pixel against the whole key, unlike the display's own blit.
typedef rUDO_KeyExact Key565_t;
typedef rUDO_KeyOf<rUDO_PixelA8_Access> KeyA8_t;

// An ARGB4444 source onto its own format compares its colour nibbles with the key's low
// 16 bits: the alpha nibble takes no part, and a key with bits 12 to 15 never matches.
struct Key4444_t
{
    // E.g. a pixel of 0xF123 against key 0x0123 matches, since 0x123 equals 0x0123; against key
    // 0xF123 it does not, since the key keeps its top nibble.
    static bool Matches(uint32_t uiPixel, uint32_t uiKey) { return (uiPixel & 0x0FFFu) == (uiKey & 0xFFFFu); }
};

// An array object, so that its address can be a template argument of rUDO_BlitRunLength.
const char kBlitWithoutDecoder[] =
    "rUDO_BitmapARGB4444::Blit: no run-length blit is installed; the image is not drawn.\n";
// One case operation per mode value: the Blit table passes 0 for its opaque row and
// rUDO_RLEBLIT_GLOBALALPHA for its blended one.
template <unsigned int uiMode>
constexpr rUDO_CaseOperation_t RunLength = &rUDO_BlitRunLength<&rUDO_RLEBlit_ARGB4444, kBlitWithoutDecoder, uiMode>;

// An alpha blit of a Pixel source, weighed by an alpha bitmap of AlphaPixel read through
// AlphaAccess, into ARGB4444. The three aliases below fix the source format and leave the alpha
// bitmap's open for the BlitAlpha table.
template <class Pixel, class Access, class AlphaPixel, class AlphaAccess>
using AlphaToARGB4444 = rUDO_AlphaBlit<Pixel, Pixel*, Access, unsigned int, AlphaPixel*, AlphaAccess, unsigned short,
                                       unsigned short*, rUDO_PixelARGB4444_Access>;
template <class AlphaPixel, class AlphaAccess>
using Alpha32ToARGB4444 = AlphaToARGB4444<unsigned int, rUDO_PixelARGB32_Access, AlphaPixel, AlphaAccess>;
template <class AlphaPixel, class AlphaAccess>
using AlphaA8ToARGB4444 = AlphaToARGB4444<unsigned char, rUDO_PixelA8_Access, AlphaPixel, AlphaAccess>;
template <class AlphaPixel, class AlphaAccess>
using Alpha565ToARGB4444 = AlphaToARGB4444<unsigned short, rUDO_PixelRGB565_Access, AlphaPixel, AlphaAccess>;
// The rules that BlitAlpha rows combine with a weight source. Weighted_t and Thresholded_t wrap
// the same linear ARGB4444 mix; OpaqueMix_t is the 8-bit rule the table's comment calls opaque.
typedef rUDO_MixLinearOf<rUDO_PixelARGB4444_Access> MixLinear_t;
typedef rUDO_RuleMix<MixLinear_t> Weighted_t;
typedef rUDO_RuleMixAboveZero<MixLinear_t> Thresholded_t;
typedef rUDO_RuleMix8<rUDO_PixelARGB4444_Access> OpaqueMix_t;

const char kBlitAlphaWithoutDecoder[] =
    "rUDO_BitmapARGB4444::BlitAlpha: no run-length blit is installed; the image is not drawn.\n";
// ORs rUDO_RLEBLIT_ALPHABLIT into every mode, so the BlitAlpha rows pass only 0 or
// rUDO_RLEBLIT_GLOBALALPHA, exactly as the Blit rows do.
template <unsigned int uiMode>
constexpr rUDO_CaseOperation_t RunLengthAlpha =
    &rUDO_BlitRunLength<&rUDO_RLEBlit_ARGB4444, kBlitAlphaWithoutDecoder, uiMode | rUDO_RLEBLIT_ALPHABLIT>;

// Short names for the alpha-bitmap flags that select BlitAlpha rows.
const unsigned int kAlphaA8 = rUDO_IF_ALPHA_A8;
const unsigned int kAlpha32 = rUDO_IF_ALPHA_ARGB32;
const unsigned int kAlpha4444 = rUDO_IF_ALPHA_ARGB4444;
}

// Pixels handed to the constructor have not been scanned yet, so HasAlpha answers true until an
// Unlock has looked at them.
rUDO_BitmapARGB4444::rUDO_BitmapARGB4444(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                                         unsigned char ubFlags, void* pPixels)
    : Entries_t(pkScreen, uiWidth, uiHeight, ubFlags, pPixels), m_bHasAlpha(true)
{
}

void rUDO_BitmapARGB4444::Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2)
{
    Entries_t::Unlock(uiX1, uiY1, uiX2, uiY2);
    // The alpha nibble is bits 15-12; any pixel where it is below 0xF sets the flag. E.g. a single
    // 0xEFFF pixel among 0xFxxx ones gives true. The scan walks m_uiHeight rows of m_uiWidth
    // pixels, m_uiPitch bytes apart.
    m_bHasAlpha = rUDO_AnyPixelWithout<uint16_t>(m_pPixels, m_uiPitch, m_uiWidth, m_uiHeight, 0xF000u);
}

unsigned int rUDO_BitmapARGB4444::ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const
{
    // Alpha 0xFF narrows to nibble 0xF, opaque. E.g. (0x12, 0x34, 0x56) gives 0xF135.
    return rUDO_PixelARGB4444_Access::Narrow(0xFF, ubR, ubG, ubB);
}

unsigned int rUDO_BitmapARGB4444::ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                                                unsigned char ubB) const
{
    // E.g. (0x80, 0xFF, 0x00, 0x7F) gives 0x8F07; any alpha below 0xF0 yields a pixel that Unlock
    // would count as not opaque.
    return rUDO_PixelARGB4444_Access::Narrow(ubA, ubR, ubG, ubB);
}

bool rUDO_BitmapARGB4444::ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                                     unsigned char& rubB) const
{
    // Only the low 16 bits of uiColor count. Widen turns them into a 0xAARRGGBB word, whose colour
    // bytes are read and whose alpha is dropped. E.g. 0xF135 gives R 0x11, G 0x33 and B 0x55.
    uint32_t uiWide = rUDO_PixelARGB4444_Access::Widen(static_cast<unsigned short>(uiColor));
    rubR = static_cast<unsigned char>(rUDO_Red(uiWide));
    rubG = static_cast<unsigned char>(rUDO_Green(uiWide));
    rubB = static_cast<unsigned char>(rUDO_Blue(uiWide));
    // Every 16-bit value converts, so the answer is always true.
    return true;
}

bool rUDO_BitmapARGB4444::HasAlpha() const
{
    return m_bHasAlpha;
}

// ---- Fills and 1:1 blits ----

// The pixels count as opaque: the blend reads back their colour only.
template <>
const rUDO_Case Entries_t::ms_akFillCases[] = {
    {rUDO_SRC_NONE, 0, &g_kPerf_Blit_FILLRECT,
     rUDO_Pixels(&rUDO_Blit<unsigned short, unsigned short*, rUDO_PixelARGB4444_Access, unsigned short,
                            unsigned short*, rUDO_PixelARGB4444_Access>::Fill)},
};

// No row takes the optimised loops. Only an ARGB4444 source keeps its own alpha at alpha
// 255; the others arrive opaque, and below 255 each blends by its alpha (an RGB32 source
// by its top byte, an A8 source by the byte itself).
template <>
const rUDO_Case Entries_t::ms_akBlitCases[] = {
    // Rows are moved: a blit within this bitmap may overlap itself.
    {rUDO_SRC_ARGB4444, rUDO_IF_NOFLAGS | rUDO_IF_OPAQUE, &g_kPerf_Blit_CPY, rUDO_Pixels(&rUDO_MoveRect)},
    {rUDO_SRC_ARGB4444, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_INT,
     rUDO_Pixels(&FromARGB4444_t::Copy<rUDO_TopKept, Key4444_t>)},
    {rUDO_SRC_ARGB4444, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_INT,
     rUDO_Pixels(&FromARGB4444_t::Blend<MixSrcAlpha_t, Key4444_t>)},
    {rUDO_SRC_ARGB4444, rUDO_IF_OPAQUE, &g_kPerf_Blit_INT, rUDO_Pixels(&FromARGB4444_t::Copy<rUDO_TopKept>)},
    {rUDO_SRC_ARGB4444, rUDO_IF_BLEND, &g_kPerf_Blit_INT, rUDO_Pixels(&FromARGB4444_t::Blend<MixSrcAlpha_t>)},
    // An RGB32 word converts exactly as an ARGB32 one, its top byte as the alpha.
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromARGB32_t::Copy<rUDO_TopOpaque, Key32_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromARGB32_t::Blend<MixSrcAlpha_t, Key32_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromARGB32_t::Copy<rUDO_TopOpaque>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromARGB32_t::Blend<MixSrcAlpha_t>)},
    {rUDO_SRC_RGB565, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromRGB565_t::Copy<rUDO_TopOpaque, Key565_t>)},
    {rUDO_SRC_RGB565, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromRGB565_t::Blend<MixSrcAlpha_t, Key565_t>)},
    {rUDO_SRC_RGB565, rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromRGB565_t::Copy<rUDO_TopOpaque>)},
    {rUDO_SRC_RGB565, rUDO_IF_BLEND, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromRGB565_t::Blend<MixSrcAlpha_t>)},
    {rUDO_SRC_A8, rUDO_IF_KEY | rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromA8_t::Copy<rUDO_TopOpaque, KeyA8_t>)},
    {rUDO_SRC_A8, rUDO_IF_KEY | rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&FromA8_t::Blend<MixSrcAlpha_t, KeyA8_t>)},
    {rUDO_SRC_A8, rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromA8_t::Copy<rUDO_TopOpaque>)},
    {rUDO_SRC_A8, rUDO_IF_BLEND, &g_kPerf_Blit_RGB, rUDO_Pixels(&FromA8_t::Blend<MixSrcAlpha_t>)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_OPAQUE, nullptr, rUDO_Stream(RunLength<0>)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_BLEND, nullptr, rUDO_Stream(RunLength<rUDO_RLEBLIT_GLOBALALPHA>)},
};

// Two mask types only, each painting the colour into ARGB4444 pixels. A run-length or RGB565 mask
// has no row here.
template <>
const rUDO_Case Entries_t::ms_akBlitColorCases[] = {
    {rUDO_SRC_ARGB32, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToARGB4444<unsigned int, rUDO_PixelARGB32_Access>::Paint)},
    {rUDO_SRC_A8, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToARGB4444<unsigned char, rUDO_PixelA8_Access>::Paint)},
};

// Only ARGB32 weighs by its own alpha. An RGB32 source shares the BlitAlpha rows with it but is
// not listed. ARGB4444 has alpha bits yet appears in no BlitAlpha row as a source.
const unsigned int rUDO_BitmapARGB4444::ms_uiOwnAlphaSources = rUDO_SRC_ARGB32;

// No row takes the optimised loops. RGB32, ARGB32 and RGB565 colour is weighed by the 7-bit
// mix, A8 colour (and RGB565 colour through an ARGB32 alpha bitmap) by the opaque 8-bit mix
// at global alpha 255 and above a threshold below it. Copy mode stores RGB565 colour with
// the A8 alpha.
template <>
const rUDO_Case Entries_t::ms_akBlitAlphaCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_IF_OPAQUE, nullptr, rUDO_Stream(RunLengthAlpha<0>)},
    {rUDO_SRC_RUNLENGTH, rUDO_IF_BLEND, nullptr, rUDO_Stream(RunLengthAlpha<rUDO_RLEBLIT_GLOBALALPHA>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, kAlphaA8 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToARGB4444<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightSample, Weighted_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, kAlphaA8 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToARGB4444<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightScaled, Weighted_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, kAlpha32 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToARGB4444<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightSample, Weighted_t>)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, kAlpha32 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha32ToARGB4444<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightScaled, Weighted_t>)},
    {rUDO_SRC_A8, kAlphaA8 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(&AlphaA8ToARGB4444<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightSample, OpaqueMix_t>)},
    {rUDO_SRC_A8, kAlphaA8 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(
         &AlphaA8ToARGB4444<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightShifted, Thresholded_t>)},
    {rUDO_SRC_A8, kAlpha32 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(&AlphaA8ToARGB4444<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightSample, OpaqueMix_t>)},
    {rUDO_SRC_A8, kAlpha32 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(
         &AlphaA8ToARGB4444<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightShifted, Thresholded_t>)},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_COPYALPHA | rUDO_IF_OPAQUE, &g_kPerf_Blit_RGB,
     rUDO_Pixels(&Alpha565ToARGB4444<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightSample, rUDO_RuleCopy>)},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_COPYALPHA | rUDO_IF_BLEND, &g_kPerf_Blit_RGB,
     rUDO_Pixels(
         &Alpha565ToARGB4444<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightShifted, rUDO_RuleCopy>)},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha565ToARGB4444<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightSample, Weighted_t>)},
    {rUDO_SRC_RGB565, kAlphaA8 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(&Alpha565ToARGB4444<unsigned char, rUDO_PixelA8_Access>::Weighted<rUDO_WeightScaled, Weighted_t>)},
    {rUDO_SRC_RGB565, kAlpha4444 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(
         &Alpha565ToARGB4444<unsigned short, rUDO_PixelARGB4444_Access>::Weighted<rUDO_WeightSample, Weighted_t>)},
    {rUDO_SRC_RGB565, kAlpha4444 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHAINT,
     rUDO_Pixels(
         &Alpha565ToARGB4444<unsigned short, rUDO_PixelARGB4444_Access>::Weighted<rUDO_WeightScaled, Weighted_t>)},
    {rUDO_SRC_RGB565, kAlpha32 | rUDO_IF_OPAQUE, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(
         &Alpha565ToARGB4444<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightSample, OpaqueMix_t>)},
    {rUDO_SRC_RGB565, kAlpha32 | rUDO_IF_BLEND, &g_kPerf_Blit_ALPHARGB,
     rUDO_Pixels(
         &Alpha565ToARGB4444<unsigned int, rUDO_PixelARGB32_Access>::Weighted<rUDO_WeightShifted, Thresholded_t>)},
};

// ---- Scaled and rotated blits ----

unsigned int rUDO_BitmapARGB4444::StretchColor(const rUDO_Bitmap&, unsigned int uiColor)
{
    // FromColor keeps the high nibble of each byte of the 0xAARRGGBB colour; e.g. 0x80FF007F gives
    // 0x8F07. The bitmap argument is not used.
    return rUDO_PixelARGB4444_Access::FromColor(uiColor);
}

unsigned int rUDO_BitmapARGB4444::RotColor(unsigned int uiColor)
{
    // The same conversion as StretchColor, for the rotation templates, which pass no bitmap.
    return rUDO_PixelARGB4444_Access::FromColor(uiColor);
}

// The same two mask types as the 1:1 BlitColor table, at any alpha. Each pairs the mask's stretch
// policy with the ARGB4444 one under rUDO_StretchIntCol.
template <>
const rUDO_PaintCase Entries_t::ms_akStretchBlitColorCases[] = {
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_StretchIntCol<rUDO_StretchOf<rUDO_StretchA8, rUDO_StretchARGB4444>>},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0, &rUDO_StretchIntCol<rUDO_StretchOf<rUDO_StretchARGB32, rUDO_StretchARGB4444>>},
};

// Only RGB32 splits by key: rUDO_RotIntCK for keyed blits, rUDO_RotInt otherwise. ARGB32 and A8
// take rUDO_RotRGB whatever the flags. RGB565, ARGB4444 and run-length sources have no row.
template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitCases[] = {
    {rUDO_SRC_RGB32, rUDO_ALPHA_ANY, rUDO_IF_NOKEY, &rUDO_RotInt<rUDO_RotOf<rUDO_StretchRGB32, rUDO_StretchARGB4444>>},
    {rUDO_SRC_RGB32, rUDO_ALPHA_ANY, rUDO_IF_KEY, &rUDO_RotIntCK<rUDO_RotOf<rUDO_StretchRGB32, rUDO_StretchARGB4444>>},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0, &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchARGB32, rUDO_StretchARGB4444>>},
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_RotRGB<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchARGB4444>>},
};

// Sources RGB32/ARGB32, A8 and RGB565, each with an A8 or ARGB32 alpha bitmap, all through
// rUDO_RotIntAlpha. Unlike the 1:1 table, no row takes an ARGB4444 alpha bitmap or a run-length
// source.
template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitAlphaCases[] = {
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_ALPHA_A8, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB32, rUDO_StretchARGB4444, rUDO_StretchA8>>},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32, rUDO_ALPHA_ARGB32, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB32, rUDO_StretchARGB4444, rUDO_StretchARGB32>>},
    {rUDO_SRC_A8, rUDO_ALPHA_A8, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchA8, rUDO_StretchARGB4444, rUDO_StretchA8>>},
    {rUDO_SRC_A8, rUDO_ALPHA_ARGB32, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchA8, rUDO_StretchARGB4444, rUDO_StretchARGB32>>},
    {rUDO_SRC_RGB565, rUDO_ALPHA_A8, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB565, rUDO_StretchARGB4444, rUDO_StretchA8>>},
    {rUDO_SRC_RGB565, rUDO_ALPHA_ARGB32, 0,
     &rUDO_RotIntAlpha<rUDO_RotAlphaOf<rUDO_StretchRGB565, rUDO_StretchARGB4444, rUDO_StretchARGB32>>},
};

// The rotated counterpart of the stretch colour table: ARGB32 and A8 masks at any alpha.
template <>
const rUDO_PaintCase Entries_t::ms_akRotBlitColorCases[] = {
    {rUDO_SRC_ARGB32, rUDO_ALPHA_ANY, 0, &rUDO_RotIntCol<rUDO_RotOf<rUDO_StretchARGB32, rUDO_StretchARGB4444>>},
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, &rUDO_RotIntCol<rUDO_RotOf<rUDO_StretchA8, rUDO_StretchARGB4444>>},
};

namespace
{
// The stretch templates onto ARGB4444, as onto ARGB32: every source converted, an alpha
// bitmap of type A8 read as bytes, the source's own alpha or another ARGB32 bitmap's as
// the top bytes.
struct StretchToARGB4444
    : rUDO_StretchOnto<rUDO_StretchARGB4444,
                       rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565 | rUDO_SRC_ARGB4444,
                       rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8>
{
    static constexpr unsigned int Planes(unsigned int) { return rUDO_SRC_ARGB32; }
};
// Supplies Blit and BlitAlpha to the two stretch tables below. The struct's first source list
// equals the five types of the Stretch row, and its second the three types the StretchAlpha rows
// name.
typedef rUDO_StretchByType<StretchToARGB4444> Templates_t;
}

// No loops write ARGB4444.
template <>
const rUDO_StretchCase Entries_t::ms_akStretchCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_ARGB4444)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565 | rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0,
     rUDO_StretchTemplate(&Templates_t::Blit)},
};

// An ARGB32 source's own alpha or an ARGB32 or A8 alpha bitmap; RGB565 and ARGB4444
// sources are not drawn.
template <>
const rUDO_StretchCase Entries_t::ms_akStretchAlphaCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_ARGB4444)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_OWN | rUDO_ALPHA_ARGB32 | rUDO_ALPHA_A8, 0,
     rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
    {rUDO_SRC_RGB32 | rUDO_SRC_A8, rUDO_ALPHA_ARGB32 | rUDO_ALPHA_A8, 0,
     rUDO_StretchTemplate(&Templates_t::BlitAlpha)},
};

// Defines the base's members for this class here, where the table specialisations above are
// visible.
template class rUDO_FormatBitmap<rUDO_BitmapARGB4444, rUDO_BITMAP_ARGB4444>;
