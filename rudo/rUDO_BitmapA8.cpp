#include "rudo/rUDO_BitmapA8.h"

#include "rudo/rUDO_BitmapMix.h"
#include "rudo/raster/neonloops.h"
#include "rudo/rUDO_BitmapPixels.h"

#include "comps/eC/code/eC_Memory.h"

#include <cstring>

rUDO_BitmapA8::rUDO_BitmapA8(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                             unsigned char ubFlags, void* pPixels)
    : rUDO_Bitmap(uiWidth, uiHeight, ubFlags)
{
    m_uiType = rUDO_BITMAP_A8;
    m_pkScreen = pkScreen;
    m_pPixels = AcquirePixelMemory(rUDO_BITMAP_A8, pPixels);
    m_uiPitch = uiWidth;
}

rUDO_BitmapA8::~rUDO_BitmapA8()
{
    ReleasePixelMemory();
}

void* rUDO_BitmapA8::Lock()
{
    m_ubLocked = 1;
    return m_pPixels;
}

void rUDO_BitmapA8::Unlock(unsigned int, unsigned int, unsigned int, unsigned int)
{
    m_ubLocked = 0;
}

unsigned int rUDO_BitmapA8::ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const
{
    return rUDO_Grey(ubR, ubG, ubB);
}

bool rUDO_BitmapA8::ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                               unsigned char& rubB) const
{
    unsigned char ubGrey = static_cast<unsigned char>(uiColor & 0xFF);
    rubR = ubGrey;
    rubG = ubGrey;
    rubB = ubGrey;
    return true;
}

void rUDO_BitmapA8::DrawLine(const rUDO_Vector2&, const rUDO_Vector2&, unsigned int, unsigned int, float, float) {}

void rUDO_BitmapA8::DrawPolygon(const rUDO_Coord2D*, unsigned int, unsigned int, unsigned int) {}

void rUDO_BitmapA8::Clear(unsigned int uiColor)
{
    if (m_pPixels == nullptr)
        return;
    for (unsigned int y = 0; y < m_uiHeight; ++y)
        eC_Memset(PixelAt(0, y), static_cast<int>(uiColor & 0xFF), m_uiWidth);
}

void rUDO_BitmapA8::FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                             unsigned int uiFlags)
{
    if ((uiFlags & rUDO_NOCLIP) == 0 && !ClipFillrect(uiWidth, uiHeight, iX, iY))
        return;
    if (m_pPixels == nullptr || !BoundFillrect(uiWidth, uiHeight, iX, iY))
        return;

    unsigned char* pubRow = PixelAt(static_cast<unsigned int>(iX), static_cast<unsigned int>(iY));
    uint32_t uiR = (uiColor >> 16) & 0xFF;
    uint32_t uiG = (uiColor >> 8) & 0xFF;
    uint32_t uiB = uiColor & 0xFF;
    uint32_t uiAlpha = uiColor >> 24;
    unsigned char ubGrey = rUDO_Grey(uiR, uiG, uiB);

    // Flag 0x1 keeps the fill on the class's own loops.
    if ((uiFlags & 0x1) == 0 && UseOptimizedLoops())
    {
        if (uiAlpha == 255 && neonloops_fill_a8 != nullptr)
        {
            neonloops_fill_a8(pubRow, m_uiPitch, ubGrey, uiWidth, uiHeight);
            return;
        }
        if (uiAlpha != 255 && neonloops_fill_a8_ag != nullptr)
        {
            neonloops_fill_a8_ag(pubRow, m_uiPitch, ubGrey, uiWidth, uiHeight, uiAlpha);
            return;
        }
    }

    for (unsigned int y = 0; y < uiHeight; ++y, pubRow += m_uiPitch)
    {
        if (uiAlpha == 255)
        {
            eC_Memset(pubRow, ubGrey, uiWidth);
            continue;
        }
        // Each channel of the grey pixel moves toward the colour's, then the grey of
        // the result is taken: not the same as mixing the two greys.
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            uint32_t uiD = pubRow[x];
            pubRow[x] = rUDO_Grey(rUDO_Mix(uiD, uiR, uiAlpha), rUDO_Mix(uiD, uiG, uiAlpha),
                                  rUDO_Mix(uiD, uiB, uiAlpha));
        }
    }
}

void rUDO_BitmapA8::Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                         unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
                         unsigned int uiColorKey)
{
    if ((uiFlags & rUDO_NOCLIP) == 0 &&
        !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
        return;
    if (pkSource == nullptr)
        return;
    unsigned int uiSourceType = pkSource->GetType();
    if (uiSourceType != rUDO_BITMAP_A8 && uiSourceType != rUDO_BITMAP_RGB32)
        return;
    if (m_pPixels == nullptr || pkSource->GetPixels() == nullptr ||
        !BoundBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
        return;

    unsigned int uiSrcBytes = uiSourceType == rUDO_BITMAP_A8 ? 1 : 4;
    unsigned int uiSrcPitch = pkSource->GetPitch();
    const unsigned char* pubSrc = static_cast<const unsigned char*>(pkSource->GetPixels()) +
                                  size_t(uiSrcY) * uiSrcPitch + size_t(uiSrcX) * uiSrcBytes;
    unsigned char* pubDst = PixelAt(static_cast<unsigned int>(iDstX), static_cast<unsigned int>(iDstY));
    bool bColorKey = (uiFlags & rUDO_BLIT_COLORKEY) != 0;

    if (uiSourceType == rUDO_BITMAP_A8)
    {
        // Any flag, even rUDO_NOCLIP alone, leaves the plain copy; the result is the same.
        if (uiFlags == 0 && ubAlpha == 255)
        {
            if (UseOptimizedLoops() && !pkSource->HasAlpha() && neonloops_blit_a8_a8 != nullptr)
            {
                neonloops_blit_a8_a8(pubDst, pubSrc, m_uiPitch, uiSrcPitch, uiWidth, uiHeight);
                return;
            }
            // Moved rather than copied: a blit within one bitmap may overlap itself in a row.
            for (unsigned int y = 0; y < uiHeight; ++y, pubSrc += uiSrcPitch, pubDst += m_uiPitch)
                eC_Memmove(pubDst, pubSrc, uiWidth);
            return;
        }
        unsigned char ubKey = static_cast<unsigned char>(uiColorKey & 0xFF);
        for (unsigned int y = 0; y < uiHeight; ++y, pubSrc += uiSrcPitch, pubDst += m_uiPitch)
        {
            for (unsigned int x = 0; x < uiWidth; ++x)
            {
                unsigned char ubS = pubSrc[x];
                if (bColorKey && ubS == ubKey)
                    continue;
                pubDst[x] = ubAlpha == 255 ? ubS : rUDO_Mix(pubDst[x], ubS, ubAlpha);
            }
        }
        return;
    }

    for (unsigned int y = 0; y < uiHeight; ++y, pubSrc += uiSrcPitch, pubDst += m_uiPitch)
    {
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            uint32_t uiPixel;
            std::memcpy(&uiPixel, pubSrc + 4 * x, sizeof uiPixel);
            uiPixel &= 0x00FFFFFFu;
            // The whole key is compared: a key with a top byte never matches.
            if (bColorKey && uiPixel == uiColorKey)
                continue;
            unsigned char ubGrey = rUDO_GreyOfRGB(uiPixel);
            pubDst[x] = ubAlpha == 255 ? ubGrey : rUDO_Mix(pubDst[x], ubGrey, ubAlpha);
        }
    }
}

unsigned int rUDO_BitmapA8::DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                                          unsigned int uiColor)
{
    return rUDO_DrawDebugGlyph<unsigned char>(*this, ubCharacter, uiX, uiY, static_cast<unsigned char>(uiColor),
                                              nullptr);
}
