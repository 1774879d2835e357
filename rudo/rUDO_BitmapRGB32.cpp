#include "rudo/rUDO_BitmapRGB32.h"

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
}

const rUDO_Case rUDO_BitmapRGB32::ms_akBlitColorCases[] = {
    {rUDO_SRC_A8, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToRGB32<unsigned char, rUDO_PixelA8_Access, OpaqueRGB32_t>::Paint)},
    {rUDO_SRC_ARGB4444, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToRGB32<unsigned short, rUDO_PixelARGB4444_Access, rUDO_PixelARGB32_Access>::Paint)},
    {rUDO_SRC_ARGB32, 0, &g_kPerf_Blit_COLORINT,
     rUDO_Pixels(&MaskToRGB32<unsigned int, rUDO_PixelARGB32_Access, OpaqueRGB32_t>::Paint)},
};

rUDO_BitmapRGB32::rUDO_BitmapRGB32(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                                   unsigned char ubFlags, void* pPixels)
    : rUDO_Bitmap(uiWidth, uiHeight, ubFlags)
{
    m_uiType = rUDO_BITMAP_RGB32;
    m_pkScreen = pkScreen;
    m_pPixels = AcquirePixelMemory(rUDO_BITMAP_RGB32, pPixels);
    m_uiPitch = uiWidth * 4;
}

rUDO_BitmapRGB32::~rUDO_BitmapRGB32()
{
    ReleasePixelMemory();
}

void* rUDO_BitmapRGB32::Lock()
{
    m_ubLocked = 1;
    return m_pPixels;
}

void rUDO_BitmapRGB32::Unlock(unsigned int, unsigned int, unsigned int, unsigned int)
{
    m_ubLocked = 0;
}

void rUDO_BitmapRGB32::DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor,
                              unsigned int uiFlags, float fStartWidth, float fEndWidth)
{
    // A second width of exactly 0 means the line is as wide at its end as at its start.
    rUDO_Linedraw<rUDO_LinePixelRGB32>::DrawLine(this, kStart, kEnd, uiColor, uiFlags, fStartWidth,
                                            fEndWidth == 0.0f ? fStartWidth : fEndWidth);
}

void rUDO_BitmapRGB32::DrawPolygon(const rUDO_Coord2D*, unsigned int, unsigned int, unsigned int) {}

void rUDO_BitmapRGB32::FillRect(unsigned int, unsigned int, int, int, unsigned int, unsigned int) {}

void rUDO_BitmapRGB32::Clear(unsigned int uiColor)
{
    eDBG_PerfScope kTime(g_kPerf_BitmapClear);
    rUDO_FillPixelRows<uint32_t>(m_pPixels, m_uiPitch, m_uiWidth, m_uiHeight, uiColor);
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

unsigned int rUDO_BitmapRGB32::DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                                             unsigned int uiColor)
{
    return rUDO_DrawDebugGlyph<uint32_t>(*this, ubCharacter, uiX, uiY, uiColor, g_kPerf_DebugText);
}

void rUDO_BitmapRGB32::BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                                 unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                                 unsigned char ubAlpha)
{
    rUDO_Draw kDraw =
        rUDO_ColorDraw(this, pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiColor, uiFlags, ubAlpha);
    rUDO_RunBlit(ms_akBlitColorCases, kDraw);
}

// ---- Scaled blits ----

// RGB565 sources take the ARGB32 destination's loop: the top byte moves as an alpha would.
const rUDO_StretchCase rUDO_BitmapRGB32::ms_akStretchCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_RGB32)},
    {rUDO_SRC_RGB565, rUDO_ALPHA_ANY, rUDO_IF_LOOPS,
     rUDO_StretchLoops(&neonloops_stretchblit_nearest_argb32_rgb565_ag_clip,
                       &neonloops_stretchblit_bilinear_argb32_rgb565_ag_clip)},
    {rUDO_SRC_RGB32 | rUDO_SRC_ARGB32 | rUDO_SRC_A8 | rUDO_SRC_RGB565 | rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0,
     rUDO_StretchTemplate(&StretchBlitByTemplate)},
};

// Alpha bitmaps of ARGB32 or A8, an ARGB4444 source's own or any other (read as A8).
const rUDO_StretchCase rUDO_BitmapRGB32::ms_akStretchAlphaCases[] = {
    {rUDO_SRC_RUNLENGTH, rUDO_ALPHA_ANY, 0, rUDO_StretchRunLength(&rUDO_RLEBlit_RGB32)},
    {rUDO_SRC_RGB32, rUDO_ALPHA_ARGB32 | rUDO_ALPHA_A8, 0, rUDO_StretchTemplate(&StretchBlitAlphaByTemplate)},
    {rUDO_SRC_ARGB32, rUDO_ALPHA_OWN | rUDO_ALPHA_ARGB32 | rUDO_ALPHA_A8, 0,
     rUDO_StretchTemplate(&StretchBlitAlphaByTemplate)},
    {rUDO_SRC_A8, rUDO_ALPHA_GIVEN, 0, rUDO_StretchTemplate(&StretchBlitAlphaByTemplate)},
    {rUDO_SRC_RGB565, rUDO_ALPHA_A8, 0, rUDO_StretchTemplate(&StretchBlitAlphaByTemplate)},
    {rUDO_SRC_ARGB4444, rUDO_ALPHA_ANY, 0, rUDO_StretchTemplate(&StretchBlitAlphaByTemplate)},
};

void rUDO_BitmapRGB32::StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                   unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                                   unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiFlags,
                                   unsigned char ubAlpha, unsigned int uiColorKey)
{
    rUDO_RunStretch(ms_akStretchCases,
                    {this, pkSource, nullptr, false, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                     iDstX, iDstY, uiFlags, ubAlpha, uiColorKey},
                    "rUDO_BitmapRGB32::StretchBlit");
}

void rUDO_BitmapRGB32::StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                                        unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                        unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                                        unsigned int uiFlags, unsigned char ubAlpha)
{
    rUDO_RunStretch(ms_akStretchAlphaCases,
                    {this, pkSource, pkAlpha, true, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                     iDstX, iDstY, uiFlags, ubAlpha, 0},
                    "rUDO_BitmapRGB32::StretchBlitAlpha");
}

void rUDO_BitmapRGB32::StretchBlitByTemplate(const rUDO_StretchCall&)
{
    rUDO_StretchTemplateMissing("rUDO_BitmapRGB32::StretchBlit");
}

void rUDO_BitmapRGB32::StretchBlitAlphaByTemplate(const rUDO_StretchCall&)
{
    rUDO_StretchTemplateMissing("rUDO_BitmapRGB32::StretchBlitAlpha");
}
