#include "rUDO_BitmapRGB565.h"

#include "rUDO_BitmapPixels.h"
#include "rUDO_PixelRGB565_Access.h"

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

void rUDO_BitmapRGB565::DrawLine(const rUDO_Vector2&, const rUDO_Vector2&, unsigned int, unsigned int, float,
                                 float)
{
}

void rUDO_BitmapRGB565::DrawPolygon(const rUDO_Coord2D*, unsigned int, unsigned int, unsigned int) {}

void rUDO_BitmapRGB565::FillRect(unsigned int, unsigned int, int, int, unsigned int, unsigned int) {}

void rUDO_BitmapRGB565::Clear(unsigned int uiColor)
{
    if (g_kPerf_BitmapClear != nullptr)
        g_kPerf_BitmapClear->Set(0.0f);
    rUDO_FillPixelRows<uint16_t>(m_pPixels, m_uiPitch, m_uiWidth, m_uiHeight, static_cast<uint16_t>(uiColor));
    if (g_kPerf_BitmapClear != nullptr)
        g_kPerf_BitmapClear->Add(1.0f);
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
