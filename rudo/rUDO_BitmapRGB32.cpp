#include "rudo/rUDO_BitmapRGB32.h"

#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_BitmapPixels.h"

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

void rUDO_BitmapRGB32::DrawLine(const rUDO_Vector2&, const rUDO_Vector2&, unsigned int, unsigned int, float, float)
{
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
