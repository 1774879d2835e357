#include "rudo/rUDO_BitmapRGB565.h"

#include "rudo/rUDO_StretchRoutes.h"
#include "rudo/raster/neonloops.h"
#include "rudo/raster/rUDO_Linedraw.h"
#include "rudo/raster/rUDO_PolyEntry.h"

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

// The bitmap an alpha blit takes its per-pixel alpha from: an A8 bitmap for RGB32, A8
// and RGB565 colour, an ARGB32 or ARGB4444 bitmap (null: the colour bitmap itself) for
// those formats. Null when the given one is not of that kind.
rUDO_Bitmap* AlphaPlaneFor(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha)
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

const char* const kBlitWithoutDecoder =
    "rUDO_BitmapRGB565::Blit: no run-length blit is installed; the image is not drawn.\n";
const char* const kBlitAlphaWithoutDecoder =
    "rUDO_BitmapRGB565::BlitAlpha: no run-length blit is installed; the image is not drawn.\n";
}

template <unsigned int uiMode>
void rUDO_BitmapRGB565::BlitRunLength(const rUDO_Draw& rkDraw)
{
    rUDO_DrawRunLength(rUDO_RLEBlit_RGB565, uiMode, rkDraw,
                       (uiMode & rUDO_RLEBLIT_ALPHABLIT) != 0 ? kBlitAlphaWithoutDecoder : kBlitWithoutDecoder);
}

// Where render state 29 allows them, the optimised loops; the class's own loop otherwise.
const rUDO_Case rUDO_BitmapRGB565::ms_akFillCases[] = {
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE, nullptr, rUDO_LOOP_fill_rgb565},
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_fill_rgb565_ag},
    {rUDO_SRC_NONE, 0, nullptr, rUDO_Pixels(&Own565_t::Fill)},
};

// Without a colour key, RGB32, ARGB32 and RGB565 sources take the optimised loops where
// render state 29 allows them: the plain loop at alpha 255, the _ag loop below it and,
// at alpha 255, for a source that may hold alpha. Blit ignores the source's alpha on
// both routes. Run-length images ignore the key.
const rUDO_Case rUDO_BitmapRGB565::ms_akBlitCases[] = {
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
const rUDO_Case rUDO_BitmapRGB565::ms_akBlitAlphaCases[] = {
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
// 8-bit ones. Only the own loops are timed.
const rUDO_Case rUDO_BitmapRGB565::ms_akBlitColorCases[] = {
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
const rUDO_Case rUDO_BitmapRGB565::ms_akBlit2ColorCases[] = {
    {rUDO_SRC_ANY & ~rUDO_SRC_RUNLENGTH, 0, nullptr, rUDO_Pixels(&TwoColorMask_t::TwoColor)},
};

rUDO_BitmapRGB565::rUDO_BitmapRGB565(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                                     unsigned char ubFlags, void* pPixels)
    : rUDO_Bitmap(uiWidth, uiHeight, ubFlags)
{
    m_uiType = rUDO_BITMAP_RGB565;
    m_pkScreen = pkScreen;
    m_pPixels = AcquirePixelMemory(rUDO_BITMAP_RGB565, pPixels);
    m_uiPitch = uiWidth * 2;
}

rUDO_BitmapRGB565::~rUDO_BitmapRGB565()
{
    ReleasePixelMemory();
}

void* rUDO_BitmapRGB565::Lock()
{
    m_ubLocked = 1;
    return m_pPixels;
}

void rUDO_BitmapRGB565::Unlock(unsigned int, unsigned int, unsigned int, unsigned int)
{
    m_ubLocked = 0;
}

void rUDO_BitmapRGB565::DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor,
                              unsigned int uiFlags, float fStartWidth, float fEndWidth)
{
    // A second width of exactly 0 means the line is as wide at its end as at its start.
    rUDO_Linedraw<rUDO_LinePixelRGB565>::DrawLine(this, kStart, kEnd, uiColor, uiFlags, fStartWidth,
                                            fEndWidth == 0.0f ? fStartWidth : fEndWidth);
}

void rUDO_BitmapRGB565::DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                              unsigned int uiFlags)
{
    rUDO_PolyEntry<rUDO_LinePixelRGB565>::Draw(this, pkPoints, uiCount, sizeof(rUDO_Coord2D), uiFlags, uiColor);
}

void rUDO_BitmapRGB565::RenderPrimitivePoly(const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                                      unsigned int uiFlags, unsigned int uiColor)
{
    rUDO_PolyEntry<rUDO_LinePixelRGB565>::Draw(this, pVertices, uiCount, uiStride, uiFlags, uiColor);
}

void rUDO_BitmapRGB565::FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                                 unsigned int uiFlags)
{
    rUDO_Draw kDraw = rUDO_FillDraw(this, uiWidth, uiHeight, iX, iY, uiColor,
                                    rUDO_PixelRGB565_Access::FromColor(uiColor), uiFlags);
    rUDO_RunFill(ms_akFillCases, kDraw);
}

void rUDO_BitmapRGB565::Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight,
                             unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                             unsigned char ubAlpha, unsigned int uiColorKey)
{
    rUDO_Draw kDraw = rUDO_BlitDraw(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags, ubAlpha);
    kDraw.m_uiColorKey = uiColorKey;
    rUDO_RunBlit(ms_akBlitCases, kDraw);
}

void rUDO_BitmapRGB565::BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth,
                                  unsigned int uiHeight, unsigned int uiSrcX, unsigned int uiSrcY, int iDstX,
                                  int iDstY, unsigned int uiFlags, unsigned char ubAlpha)
{
    rUDO_Draw kDraw = rUDO_BlitDraw(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags, ubAlpha);
    kDraw.m_bAlphaPlane = true;
    kDraw.m_pkAlpha = AlphaPlaneFor(pkSource, pkAlpha);
    rUDO_RunBlit(ms_akBlitAlphaCases, kDraw);
}

void rUDO_BitmapRGB565::BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight,
                                  unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor,
                                  unsigned int uiFlags, unsigned char ubAlpha)
{
    rUDO_Draw kDraw =
        rUDO_ColorDraw(this, pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiColor, uiFlags, ubAlpha);
    rUDO_RunBlit(ms_akBlitColorCases, kDraw);
}

void rUDO_BitmapRGB565::Blit2Color(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight,
                                   unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY,
                                   unsigned int uiColor1, unsigned int uiColor2, unsigned int uiFlags,
                                   unsigned char ubAlpha)
{
    rUDO_Draw kDraw = rUDO_BlitDraw(this, pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags, ubAlpha);
    kDraw.m_uiColor = uiColor1;
    kDraw.m_uiColor2 = uiColor2;
    rUDO_RunBlit(ms_akBlit2ColorCases, kDraw);
}

void rUDO_BitmapRGB565::Clear(unsigned int uiColor)
{
    eDBG_PerfScope kTime(g_kPerf_BitmapClear);
    rUDO_FillPixelRows<uint16_t>(m_pPixels, m_uiPitch, m_uiWidth, m_uiHeight, static_cast<uint16_t>(uiColor));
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

unsigned int rUDO_BitmapRGB565::DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                                              unsigned int uiColor)
{
    return rUDO_DrawDebugGlyph<uint16_t>(*this, ubCharacter, uiX, uiY, static_cast<uint16_t>(uiColor),
                                         g_kPerf_DebugText);
}

// ---- Scaled blits ----

// The display's pairs on the loops. ARGB32 is copied opaque there: neither its alpha
// nor the global alpha is applied.
const rUDO_StretchCase rUDO_BitmapRGB565::ms_akStretchCases[] = {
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
     rUDO_StretchTemplate(&StretchBlitByTemplate)},
};

// An ARGB32 source's own alpha on the loops; an RGB565 source with any alpha bitmap,
// whose bytes the loops read as the A8 plane.
const rUDO_StretchCase rUDO_BitmapRGB565::ms_akStretchAlphaCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_RGB565)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_OWN, rUDO_IF_LOOPS,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_rgb565_argb32_as_ag_clip,
                       &neonloops_stretchblit_bilinear_rgb565_argb32_as_ag_clip)},
    {rUDO_SRC_RGB565, rUDO_ALPHA_GIVEN, rUDO_IF_LOOPS,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_rgb565_rgb565a8_as_ag_clip,
                       &neonloops_stretchblit_bilinear_rgb565_rgb565a8_as_ag_clip)},
    {rUDO_SRC_ARGB32 | rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0, rUDO_StretchTemplate(&StretchBlitAlphaByTemplate)},
    {rUDO_SRC_RGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565, rUDO_ALPHA_GIVEN, 0,
     rUDO_StretchTemplate(&StretchBlitAlphaByTemplate)},
};

void rUDO_BitmapRGB565::StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                    unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                                    unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiFlags,
                                    unsigned char ubAlpha, unsigned int uiColorKey)
{
    rUDO_RunStretch(ms_akStretchCases,
                    {this, pkSource, nullptr, false, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                     iDstX, iDstY, uiFlags, ubAlpha, uiColorKey},
                    "rUDO_BitmapRGB565::StretchBlit");
}

void rUDO_BitmapRGB565::StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                                         unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                         unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                                         unsigned int uiFlags, unsigned char ubAlpha)
{
    rUDO_RunStretch(ms_akStretchAlphaCases,
                    {this, pkSource, pkAlpha, true, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                     iDstX, iDstY, uiFlags, ubAlpha, 0},
                    "rUDO_BitmapRGB565::StretchBlitAlpha");
}

void rUDO_BitmapRGB565::StretchBlitByTemplate(const rUDO_StretchCall& rkCall)
{
    if (rkCall.m_pkSrc->GetType() == rUDO_BITMAP_RGB565)
        rUDO_StretchInt<rUDO_StretchBlit<unsigned short, unsigned short*, rUDO_PixelRGB565_Access, unsigned short, unsigned short*, rUDO_PixelRGB565_Access>>(rkCall);
    else
        rUDO_StretchTemplateMissing("rUDO_BitmapRGB565::StretchBlit");
}

void rUDO_BitmapRGB565::StretchBlitAlphaByTemplate(const rUDO_StretchCall&)
{
    rUDO_StretchTemplateMissing("rUDO_BitmapRGB565::StretchBlitAlpha");
}
