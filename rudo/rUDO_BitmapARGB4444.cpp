#include "rudo/rUDO_BitmapARGB4444.h"

#include "rudo/rUDO_AlphaBlit.h"
#include "rudo/rUDO_StretchRoutes.h"
#include "rudo/raster/neonloops.h"
#include "rudo/raster/rUDO_Linedraw.h"
#include "rudo/raster/rUDO_PolyEntry.h"
#include "rudo/raster/rUDO_RLEBlit.h"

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
template <class MaskPixel, class MaskAccess>
using MaskToARGB4444 = rUDO_ColorBlit<MaskPixel, MaskAccess, unsigned short, rUDO_PixelARGB4444_Access>;

template <class Pixel, class Access>
using ToARGB4444 = rUDO_Blit<Pixel, Pixel*, Access, unsigned short, unsigned short*, rUDO_PixelARGB4444_Access>;
typedef ToARGB4444<unsigned short, rUDO_PixelARGB4444_Access> FromARGB4444_t;
typedef ToARGB4444<unsigned int, rUDO_PixelARGB32_Access> FromARGB32_t;
typedef ToARGB4444<unsigned short, rUDO_PixelRGB565_Access> FromRGB565_t;
typedef ToARGB4444<unsigned char, rUDO_PixelA8_Access> FromA8_t;

typedef rUDO_MixLinearSrcAlphaOf<rUDO_PixelARGB4444_Access> MixSrcAlpha_t;
typedef rUDO_KeyOf<rUDO_PixelARGB32_Access> Key32_t;
// An RGB565 pixel against the whole key, unlike the display's own blit.
typedef rUDO_KeyExact Key565_t;
typedef rUDO_KeyOf<rUDO_PixelA8_Access> KeyA8_t;

// An ARGB4444 source onto its own format compares its colour nibbles with the key's low
// 16 bits: the alpha nibble takes no part, and a key with bits 12 to 15 never matches.
struct Key4444_t
{
    static bool Matches(uint32_t uiPixel, uint32_t uiKey) { return (uiPixel & 0x0FFFu) == (uiKey & 0xFFFFu); }
};

const char kBlitWithoutDecoder[] =
    "rUDO_BitmapARGB4444::Blit: no run-length blit is installed; the image is not drawn.\n";
template <unsigned int uiMode>
constexpr rUDO_CaseOperation_t RunLength = &rUDO_BlitRunLength<&rUDO_RLEBlit_ARGB4444, kBlitWithoutDecoder, uiMode>;

template <class Pixel, class Access, class AlphaPixel, class AlphaAccess>
using AlphaToARGB4444 = rUDO_AlphaBlit<Pixel, Pixel*, Access, unsigned int, AlphaPixel*, AlphaAccess, unsigned short,
                                       unsigned short*, rUDO_PixelARGB4444_Access>;
template <class AlphaPixel, class AlphaAccess>
using Alpha32ToARGB4444 = AlphaToARGB4444<unsigned int, rUDO_PixelARGB32_Access, AlphaPixel, AlphaAccess>;
template <class AlphaPixel, class AlphaAccess>
using AlphaA8ToARGB4444 = AlphaToARGB4444<unsigned char, rUDO_PixelA8_Access, AlphaPixel, AlphaAccess>;
template <class AlphaPixel, class AlphaAccess>
using Alpha565ToARGB4444 = AlphaToARGB4444<unsigned short, rUDO_PixelRGB565_Access, AlphaPixel, AlphaAccess>;
typedef rUDO_MixLinearOf<rUDO_PixelARGB4444_Access> MixLinear_t;
typedef rUDO_RuleMix<MixLinear_t> Weighted_t;
typedef rUDO_RuleMixAboveZero<MixLinear_t> Thresholded_t;
typedef rUDO_RuleMix8<rUDO_PixelARGB4444_Access> OpaqueMix_t;

const char kBlitAlphaWithoutDecoder[] =
    "rUDO_BitmapARGB4444::BlitAlpha: no run-length blit is installed; the image is not drawn.\n";
template <unsigned int uiMode>
constexpr rUDO_CaseOperation_t RunLengthAlpha =
    &rUDO_BlitRunLength<&rUDO_RLEBlit_ARGB4444, kBlitAlphaWithoutDecoder, uiMode | rUDO_RLEBLIT_ALPHABLIT>;

const unsigned int kAlphaA8 = rUDO_IF_ALPHA_A8;
const unsigned int kAlpha32 = rUDO_IF_ALPHA_ARGB32;
const unsigned int kAlpha4444 = rUDO_IF_ALPHA_ARGB4444;
}

// The pixels count as opaque: the blend reads back their colour only.
const rUDO_Case rUDO_BitmapARGB4444::ms_akFillCases[] = {
    {rUDO_SRC_NONE, 0, &g_kPerf_Blit_FILLRECT,
     rUDO_Pixels(&rUDO_Blit<unsigned short, unsigned short*, rUDO_PixelARGB4444_Access, unsigned short,
                            unsigned short*, rUDO_PixelARGB4444_Access>::Fill)},
};

// No row takes the optimised loops. Only an ARGB4444 source keeps its own alpha at alpha
// 255; the others arrive opaque, and below 255 each blends by its alpha (an RGB32 source
// by its top byte, an A8 source by the byte itself).
const rUDO_Case rUDO_BitmapARGB4444::ms_akBlitCases[] = {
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
#include "rudo/rUDO_PixelARGB4444_Access.h"

const rUDO_Case rUDO_BitmapARGB4444::ms_akBlitColorCases[] = {
    {rUDO_SRC_ARGB32, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToARGB4444<unsigned int, rUDO_PixelARGB32_Access>::Paint)},
    {rUDO_SRC_A8, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToARGB4444<unsigned char, rUDO_PixelA8_Access>::Paint)},
};

// No row takes the optimised loops. RGB32, ARGB32 and RGB565 colour is weighed by the 7-bit
// mix, A8 colour (and RGB565 colour through an ARGB32 alpha bitmap) by the opaque 8-bit mix
// at global alpha 255 and above a threshold below it. Copy mode stores RGB565 colour with
// the A8 alpha.
const rUDO_Case rUDO_BitmapARGB4444::ms_akBlitAlphaCases[] = {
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

rUDO_BitmapARGB4444::rUDO_BitmapARGB4444(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                                         unsigned char ubFlags, void* pPixels)
    : rUDO_Bitmap(uiWidth, uiHeight, ubFlags), m_bHasAlpha(true)
{
    m_uiType = rUDO_BITMAP_ARGB4444;
    m_pkScreen = pkScreen;
    m_pPixels = AcquirePixelMemory(rUDO_BITMAP_ARGB4444, pPixels);
    m_uiPitch = uiWidth * 2;
}

rUDO_BitmapARGB4444::~rUDO_BitmapARGB4444()
{
    ReleasePixelMemory();
}

void* rUDO_BitmapARGB4444::Lock()
{
    m_ubLocked = 1;
    return m_pPixels;
}

void rUDO_BitmapARGB4444::Unlock(unsigned int, unsigned int, unsigned int, unsigned int)
{
    m_ubLocked = 0;
    m_bHasAlpha = rUDO_AnyPixelWithout<uint16_t>(m_pPixels, m_uiPitch, m_uiWidth, m_uiHeight, 0xF000u);
}

void rUDO_BitmapARGB4444::DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor,
                              unsigned int uiFlags, float fStartWidth, float fEndWidth)
{
    // A second width of exactly 0 means the line is as wide at its end as at its start.
    rUDO_Linedraw<rUDO_LinePixelARGB4444>::DrawLine(this, kStart, kEnd, uiColor, uiFlags, fStartWidth,
                                            fEndWidth == 0.0f ? fStartWidth : fEndWidth);
}

void rUDO_BitmapARGB4444::DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                              unsigned int uiFlags)
{
    rUDO_PolyEntry<rUDO_LinePixelARGB4444>::Draw(this, pkPoints, uiCount, sizeof(rUDO_Coord2D), uiFlags, uiColor);
}

void rUDO_BitmapARGB4444::RenderPrimitivePoly(const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                                      unsigned int uiFlags, unsigned int uiColor)
{
    rUDO_PolyEntry<rUDO_LinePixelARGB4444>::Draw(this, pVertices, uiCount, uiStride, uiFlags, uiColor);
}

void rUDO_BitmapARGB4444::FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY,
                                   unsigned int uiColor, unsigned int uiFlags)
{
    rUDO_Draw kDraw = rUDO_FillDraw(this, uiWidth, uiHeight, iX, iY, uiColor,
                                    rUDO_PixelARGB4444_Access::FromColor(uiColor), uiFlags);
    rUDO_RunFill(ms_akFillCases, kDraw);
}

void rUDO_BitmapARGB4444::Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight,
                               unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                               unsigned char ubAlpha, unsigned int uiColorKey)
{
    rUDO_Draw kDraw = rUDO_BlitDraw(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags, ubAlpha);
    kDraw.m_uiColorKey = uiColorKey;
    rUDO_RunBlit(ms_akBlitCases, kDraw);
}

void rUDO_BitmapARGB4444::Clear(unsigned int uiColor)
{
    eDBG_PerfScope kTime(g_kPerf_BitmapClear);
    rUDO_FillPixelRows<uint16_t>(m_pPixels, m_uiPitch, m_uiWidth, m_uiHeight, static_cast<uint16_t>(uiColor));
}

unsigned int rUDO_BitmapARGB4444::ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const
{
    return rUDO_PixelARGB4444_Access::Narrow(0xFF, ubR, ubG, ubB);
}

unsigned int rUDO_BitmapARGB4444::ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                                                unsigned char ubB) const
{
    return rUDO_PixelARGB4444_Access::Narrow(ubA, ubR, ubG, ubB);
}

bool rUDO_BitmapARGB4444::ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                                     unsigned char& rubB) const
{
    uint32_t uiWide = rUDO_PixelARGB4444_Access::Widen(static_cast<unsigned short>(uiColor));
    rubR = static_cast<unsigned char>(rUDO_Red(uiWide));
    rubG = static_cast<unsigned char>(rUDO_Green(uiWide));
    rubB = static_cast<unsigned char>(rUDO_Blue(uiWide));
    return true;
}

bool rUDO_BitmapARGB4444::HasAlpha() const
{
    return m_bHasAlpha;
}

unsigned int rUDO_BitmapARGB4444::DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                                                unsigned int uiColor)
{
    return rUDO_DrawDebugGlyph<uint16_t>(*this, ubCharacter, uiX, uiY, static_cast<uint16_t>(uiColor),
                                         g_kPerf_DebugText);
}

void rUDO_BitmapARGB4444::BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth,
                                    unsigned int uiHeight, unsigned int uiSrcX, unsigned int uiSrcY, int iDstX,
                                    int iDstY, unsigned int uiFlags, unsigned char ubAlpha)
{
    rUDO_Draw kDraw = rUDO_AlphaDraw(this, pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                     uiFlags, ubAlpha, rUDO_SRC_ARGB32);
    rUDO_RunBlit(ms_akBlitAlphaCases, kDraw);
}

void rUDO_BitmapARGB4444::BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                                    unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                                    unsigned char ubAlpha)
{
    rUDO_Draw kDraw =
        rUDO_ColorDraw(this, pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiColor, uiFlags, ubAlpha);
    rUDO_RunBlit(ms_akBlitColorCases, kDraw);
}

// ---- Scaled blits ----

// No loops write ARGB4444.
const rUDO_StretchCase rUDO_BitmapARGB4444::ms_akStretchCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_ARGB4444)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565 | rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0,
     rUDO_StretchTemplate(&StretchBlitByTemplate)},
};

// An ARGB32 source's own alpha or an ARGB32 or A8 alpha bitmap; RGB565 and ARGB4444
// sources are not drawn.
const rUDO_StretchCase rUDO_BitmapARGB4444::ms_akStretchAlphaCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_ARGB4444)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_OWN | rUDO_ALPHA_ARGB32 | rUDO_ALPHA_A8, 0,
     rUDO_StretchTemplate(&StretchBlitAlphaByTemplate)},
    {rUDO_SRC_RGB32 | rUDO_SRC_A8, rUDO_ALPHA_ARGB32 | rUDO_ALPHA_A8, 0,
     rUDO_StretchTemplate(&StretchBlitAlphaByTemplate)},
};

void rUDO_BitmapARGB4444::StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                      unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                                      unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiFlags,
                                      unsigned char ubAlpha, unsigned int uiColorKey)
{
    rUDO_RunStretch(ms_akStretchCases,
                    {this, pkSource, nullptr, false, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                     iDstX, iDstY, uiFlags, ubAlpha, uiColorKey},
                    "rUDO_BitmapARGB4444::StretchBlit");
}

void rUDO_BitmapARGB4444::StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                                           unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                           unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                                           unsigned int uiFlags, unsigned char ubAlpha)
{
    rUDO_RunStretch(ms_akStretchAlphaCases,
                    {this, pkSource, pkAlpha, true, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                     iDstX, iDstY, uiFlags, ubAlpha, 0},
                    "rUDO_BitmapARGB4444::StretchBlitAlpha");
}

void rUDO_BitmapARGB4444::StretchBlitByTemplate(const rUDO_StretchCall& rkCall)
{
    if (rkCall.m_pkSrc->GetType() == rUDO_BITMAP_ARGB4444)
        rUDO_StretchInt<rUDO_StretchBlit<unsigned short, unsigned short*, rUDO_PixelARGB4444_Access, unsigned short, unsigned short*, rUDO_PixelARGB4444_Access>>(rkCall);
    else
        rUDO_StretchTemplateMissing("rUDO_BitmapARGB4444::StretchBlit");
}

void rUDO_BitmapARGB4444::StretchBlitAlphaByTemplate(const rUDO_StretchCall&)
{
    rUDO_StretchTemplateMissing("rUDO_BitmapARGB4444::StretchBlitAlpha");
}
