#include "rudo/rUDO_BitmapARGB4444.h"

#include "rudo/rUDO_StretchRoutes.h"
#include "rudo/raster/neonloops.h"
#include "rudo/raster/rUDO_Linedraw.h"
#include "rudo/raster/rUDO_RLEBlit.h"

#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_BitmapPixels.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_ColorBlit.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelARGB4444_Access.h"

namespace
{
template <class MaskPixel, class MaskAccess>
using MaskToARGB4444 = rUDO_ColorBlit<MaskPixel, MaskAccess, unsigned short, rUDO_PixelARGB4444_Access>;
}
#include "rudo/rUDO_PixelARGB4444_Access.h"

const rUDO_Case rUDO_BitmapARGB4444::ms_akBlitColorCases[] = {
    {rUDO_SRC_ARGB32, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToARGB4444<unsigned int, rUDO_PixelARGB32_Access>::Paint)},
    {rUDO_SRC_A8, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToARGB4444<unsigned char, rUDO_PixelA8_Access>::Paint)},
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

void rUDO_BitmapARGB4444::DrawPolygon(const rUDO_Coord2D*, unsigned int, unsigned int, unsigned int) {}

void rUDO_BitmapARGB4444::FillRect(unsigned int, unsigned int, int, int, unsigned int, unsigned int) {}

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

void rUDO_BitmapARGB4444::StretchBlitByTemplate(const rUDO_StretchCall&)
{
    rUDO_StretchTemplateMissing("rUDO_BitmapARGB4444::StretchBlit");
}

void rUDO_BitmapARGB4444::StretchBlitAlphaByTemplate(const rUDO_StretchCall&)
{
    rUDO_StretchTemplateMissing("rUDO_BitmapARGB4444::StretchBlitAlpha");
}
