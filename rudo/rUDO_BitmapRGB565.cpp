#include "rudo/rUDO_BitmapRGB565.h"

#include "rudo/raster/neonloops.h"
#include "rudo/rUDO_AlphaBlit.h"
#include "rudo/rUDO_Blit.h"
#include "rudo/rUDO_BitmapPixels.h"
#include "rudo/rUDO_BitmapRLE.h"
#include "rudo/rUDO_PixelA5_2_Access.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelARGB4444_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"
#include "rudo/raster/rUDO_RLEBlit.h"

#include "comps/eC/code/GUITrace.h"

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

bool IsRunLength(unsigned int uiType)
{
    return uiType == rUDO_BITMAP_RGB32RLE8 || uiType == rUDO_BITMAP_RGB32RLE16;
}

// The kind of bitmap a colour format takes its per-pixel alpha from; 0 for a format
// that cannot be alpha-blitted.
unsigned int AlphaTypeFor(unsigned int uiColorType)
{
    switch (uiColorType)
    {
    case rUDO_BITMAP_RGB32:
    case rUDO_BITMAP_A8:
    case rUDO_BITMAP_RGB565:
        return rUDO_BITMAP_A8;
    case rUDO_BITMAP_ARGB32:
        return rUDO_BITMAP_ARGB32;
    case rUDO_BITMAP_ARGB4444:
        return rUDO_BITMAP_ARGB4444;
    default:
        return 0;
    }
}

unsigned char* PixelOf(const rUDO_Bitmap* pkBitmap, unsigned int uiBytes, unsigned int uiX, unsigned int uiY)
{
    return static_cast<unsigned char*>(pkBitmap->GetPixels()) + size_t(uiY) * pkBitmap->GetPitch() +
           size_t(uiX) * uiBytes;
}

// Runs the plain loop or, with a global alpha (or a source that may hold alpha), the
// blending one. False when the table lacks the entry.
bool RunBlitLoop(neonloops_blit_t pfnPlain, neonloops_blit_ag_t pfnBlend, bool bPlain, void* pDst,
                 const void* pSrc, unsigned int uiDstPitch, unsigned int uiSrcPitch, unsigned int uiWidth,
                 unsigned int uiHeight, unsigned char ubAlpha)
{
    if (bPlain && pfnPlain != nullptr)
        pfnPlain(pDst, pSrc, uiDstPitch, uiSrcPitch, uiWidth, uiHeight);
    else if (!bPlain && pfnBlend != nullptr)
        pfnBlend(pDst, pSrc, uiDstPitch, uiSrcPitch, uiWidth, uiHeight, ubAlpha);
    else
        return false;
    return true;
}

const char* const kBlitWithoutDecoder =
    "rUDO_BitmapRGB565::Blit: no run-length blit is installed; the image is not drawn.\n";
const char* const kBlitAlphaWithoutDecoder =
    "rUDO_BitmapRGB565::BlitAlpha: no run-length blit is installed; the image is not drawn.\n";
}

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

void rUDO_BitmapRGB565::FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                                 unsigned int uiFlags)
{
    if ((uiFlags & rUDO_NOCLIP) == 0 && !ClipFillrect(uiWidth, uiHeight, iX, iY))
        return;
    if (m_pPixels == nullptr || !BoundFillrect(uiWidth, uiHeight, iX, iY))
        return;
    const unsigned int uiX = static_cast<unsigned int>(iX);
    const unsigned int uiY = static_cast<unsigned int>(iY);
    const unsigned int uiAlpha = uiColor >> 24;

    if ((uiFlags & 0x1) == 0 && UseOptimizedLoops())
    {
        const unsigned int uiWord = rUDO_PixelRGB565_Access::FromColor(uiColor);
        if (uiAlpha == 255 && neonloops_fill_rgb565 != nullptr)
        {
            neonloops_fill_rgb565(PixelAt(uiX, uiY), m_uiPitch, uiWord, uiWidth, uiHeight);
            return;
        }
        if (uiAlpha != 255 && neonloops_fill_rgb565_ag != nullptr)
        {
            neonloops_fill_rgb565_ag(PixelAt(uiX, uiY), m_uiPitch, uiWord, uiWidth, uiHeight, uiAlpha);
            return;
        }
    }
    Own565_t::Fill_Color(this, uiWidth, uiHeight, uiX, uiY, uiColor);
}

bool rUDO_BitmapRGB565::ClipSourceRect(rUDO_Bitmap* pkSource, unsigned int& uiWidth, unsigned int& uiHeight,
                                       unsigned int& uiSrcX, unsigned int& uiSrcY, int& iDstX, int& iDstY,
                                       unsigned int uiFlags)
{
    if ((uiFlags & rUDO_NOCLIP) == 0 &&
        !ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
        return false;
    // The clip may leave an empty rectangle at the clip rectangle's edge.
    return pkSource != nullptr && m_pPixels != nullptr && uiWidth != 0 && uiHeight != 0;
}

void rUDO_BitmapRGB565::Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight,
                             unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                             unsigned char ubAlpha, unsigned int uiColorKey)
{
    if (!ClipSourceRect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags))
        return;
    const unsigned int uiType = pkSource->GetType();
    if (IsRunLength(uiType))
    {
        // A palette image has no colour key; its blit clips and bounds for itself.
        BlitRunLength(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                      ubAlpha == 255 ? 0 : rUDO_RLEBLIT_GLOBALALPHA, ubAlpha, kBlitWithoutDecoder);
        return;
    }
    if (pkSource->GetPixels() == nullptr || !BoundBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
        return;

    const unsigned int uiDstX = static_cast<unsigned int>(iDstX);
    const unsigned int uiDstY = static_cast<unsigned int>(iDstY);
    const bool bColorKey = (uiFlags & rUDO_BLIT_COLORKEY) != 0;
    const bool bLoops = !bColorKey && UseOptimizedLoops();
    // A source that may hold alpha takes the blending loop even at alpha 255.
    const bool bPlain = ubAlpha == 255 && !pkSource->HasAlpha();
    unsigned char* pubDst = PixelAt(uiDstX, uiDstY);
    const unsigned int uiSrcPitch = pkSource->GetPitch();

    switch (uiType)
    {
    case rUDO_BITMAP_RGB32:
    case rUDO_BITMAP_ARGB32:
        if (bLoops && RunBlitLoop(neonloops_blit_rgb565_argb32, neonloops_blit_rgb565_argb32_ag, bPlain, pubDst,
                                  PixelOf(pkSource, 4, uiSrcX, uiSrcY), m_uiPitch, uiSrcPitch, uiWidth, uiHeight,
                                  ubAlpha))
            return;
        if (uiType == rUDO_BITMAP_RGB32)
            BlitTo565<unsigned int, rUDO_PixelRGB32_Access>::Blit_Convert(
                pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, uiDstX, uiDstY, bColorKey, uiColorKey, ubAlpha);
        else
            BlitTo565<unsigned int, rUDO_PixelARGB32_Access>::Blit_Convert(
                pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, uiDstX, uiDstY, bColorKey, uiColorKey, ubAlpha);
        return;
    case rUDO_BITMAP_RGB565:
        if (bLoops && RunBlitLoop(neonloops_blit_rgb565_rgb565, neonloops_blit_rgb565_rgb565_ag, bPlain, pubDst,
                                  PixelOf(pkSource, 2, uiSrcX, uiSrcY), m_uiPitch, uiSrcPitch, uiWidth, uiHeight,
                                  ubAlpha))
            return;
        if (!bColorKey && ubAlpha == 255)
        {
            // Rows are moved: a blit within this bitmap may overlap itself.
            rUDO_MoveRows(pubDst, m_uiPitch, PixelOf(pkSource, 2, uiSrcX, uiSrcY), uiSrcPitch, size_t(uiWidth) * 2,
                          uiHeight);
            return;
        }
        Own565_t::Blit_Convert(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, uiDstX, uiDstY, bColorKey,
                               uiColorKey, ubAlpha);
        return;
    case rUDO_BITMAP_A8:
        BlitTo565<unsigned char, rUDO_PixelA8_Access>::Blit_Convert(
            pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, uiDstX, uiDstY, bColorKey, uiColorKey, ubAlpha);
        return;
    case rUDO_BITMAP_ARGB4444:
        BlitTo565<unsigned short, rUDO_PixelARGB4444_Access>::Blit_Convert(
            pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, uiDstX, uiDstY, bColorKey, uiColorKey, ubAlpha);
        return;
    default:
        return;
    }
}

void rUDO_BitmapRGB565::BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth,
                                  unsigned int uiHeight, unsigned int uiSrcX, unsigned int uiSrcY, int iDstX,
                                  int iDstY, unsigned int uiFlags, unsigned char ubAlpha)
{
    if (!ClipSourceRect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags))
        return;
    const unsigned int uiType = pkSource->GetType();
    if (IsRunLength(uiType))
    {
        // The palette carries the alpha; the alpha bitmap is not used.
        BlitRunLength(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                      rUDO_RLEBLIT_ALPHABLIT | (ubAlpha == 255 ? 0 : rUDO_RLEBLIT_GLOBALALPHA), ubAlpha,
                      kBlitAlphaWithoutDecoder);
        return;
    }
    const unsigned int uiAlphaType = AlphaTypeFor(uiType);
    if (uiAlphaType == 0)
        return;
    if (pkAlpha == nullptr && (uiType == rUDO_BITMAP_ARGB32 || uiType == rUDO_BITMAP_ARGB4444))
        pkAlpha = pkSource;
    // The alpha bitmap is read at the source's positions, so it must be of the kind the
    // colour format expects and cover the whole source area.
    if (pkAlpha == nullptr || pkAlpha->GetType() != uiAlphaType || pkAlpha->GetPixels() == nullptr)
        return;
    if (pkSource->GetPixels() == nullptr || !BoundBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
        return;
    if (uint64_t(uiSrcX) + uiWidth > pkAlpha->GetWidth() || uint64_t(uiSrcY) + uiHeight > pkAlpha->GetHeight())
        return;

    const unsigned int uiDstX = static_cast<unsigned int>(iDstX);
    const unsigned int uiDstY = static_cast<unsigned int>(iDstY);
    const bool bLoops = (uiFlags & 0x1) == 0 && UseOptimizedLoops();
    const bool bPlain = ubAlpha == 255 && !pkSource->HasAlpha();
    unsigned char* pubDst = PixelAt(uiDstX, uiDstY);
    const unsigned int uiSrcPitch = pkSource->GetPitch();

    switch (uiType)
    {
    case rUDO_BITMAP_RGB565:
        if (bLoops)
        {
            const unsigned char* pubSrc = PixelOf(pkSource, 2, uiSrcX, uiSrcY);
            const unsigned char* pubAlpha = PixelOf(pkAlpha, 1, uiSrcX, uiSrcY);
            if (bPlain && neonloops_blit_rgb565_rgb565a8_as != nullptr)
            {
                neonloops_blit_rgb565_rgb565a8_as(pubDst, pubSrc, pubAlpha, m_uiPitch, uiSrcPitch, pkAlpha->GetPitch(),
                                                  uiWidth, uiHeight);
                return;
            }
            if (!bPlain && neonloops_blit_rgb565_rgb565a8_as_ag != nullptr)
            {
                neonloops_blit_rgb565_rgb565a8_as_ag(pubDst, pubSrc, pubAlpha, m_uiPitch, uiSrcPitch,
                                                     pkAlpha->GetPitch(), uiWidth, uiHeight, ubAlpha);
                return;
            }
        }
        AlphaBlitTo565<unsigned short, rUDO_PixelRGB565_Access, unsigned char, rUDO_PixelA8_Access>::Blit_RGB(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, uiDstX, uiDstY, uiFlags, ubAlpha);
        return;
    case rUDO_BITMAP_ARGB32:
        // The loops blend by the colour bitmap's own alpha bytes.
        if (bLoops && RunBlitLoop(neonloops_blit_rgb565_argb32_as, neonloops_blit_rgb565_argb32_as_ag, bPlain,
                                  pubDst, PixelOf(pkSource, 4, uiSrcX, uiSrcY), m_uiPitch, uiSrcPitch, uiWidth,
                                  uiHeight, ubAlpha))
            return;
        AlphaBlitTo565<unsigned int, rUDO_PixelARGB32_Access, unsigned int, rUDO_PixelARGB32_Access>::Blit_RGB(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, uiDstX, uiDstY, uiFlags, ubAlpha);
        return;
    case rUDO_BITMAP_RGB32:
        AlphaBlitTo565<unsigned int, rUDO_PixelRGB32_Access, unsigned char, rUDO_PixelA8_Access>::Blit_RGB(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, uiDstX, uiDstY, uiFlags, ubAlpha);
        return;
    case rUDO_BITMAP_A8:
        AlphaBlitTo565<unsigned char, rUDO_PixelA8_Access, unsigned char, rUDO_PixelA8_Access>::Blit_RGB(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, uiDstX, uiDstY, uiFlags, ubAlpha);
        return;
    case rUDO_BITMAP_ARGB4444:
        AlphaBlitTo565<unsigned short, rUDO_PixelARGB4444_Access, unsigned short, rUDO_PixelARGB4444_Access>::Blit_RGB(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, uiDstX, uiDstY, uiFlags, ubAlpha);
        return;
    default:
        return;
    }
}

void rUDO_BitmapRGB565::Blit2Color(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight,
                                   unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY,
                                   unsigned int uiColor1, unsigned int uiColor2, unsigned int uiFlags,
                                   unsigned char ubAlpha)
{
    if ((uiFlags & rUDO_NOCLIP) == 0 && !ClipBlitrect(pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
        return;
    // A run-length image's memory is a code stream, not rows of bytes: it is no mask.
    if (pkMask == nullptr || IsRunLength(pkMask->GetType()) || m_pPixels == nullptr ||
        pkMask->GetPixels() == nullptr || !BoundBlitrect(pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
        return;
    TwoColorMask_t::Blit_2ColorInt(pkMask, this, m_pPixels, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                   static_cast<unsigned int>(iDstX), static_cast<unsigned int>(iDstY), uiColor1,
                                   uiColor2, ubAlpha);
}

void rUDO_BitmapRGB565::BlitRunLength(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight,
                                      unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY,
                                      unsigned int uiMode, unsigned char ubAlpha, const char* pcMissingMessage)
{
    if (rUDO_RLEBlit_RGB565 == nullptr)
    {
        CGUITrace::LogError(pcMissingMessage);
        return;
    }
    void* pBlock = pkSource->Lock();
    // The block's size comes with the image's bitmap; any other bitmap of these type IDs
    // offers no bytes to decode.
    const rUDO_BitmapRLE* pkImage = dynamic_cast<const rUDO_BitmapRLE*>(pkSource);
    if (pBlock != nullptr)
        rUDO_RLEBlit_RGB565(pBlock, pkImage != nullptr ? pkImage->GetBlockSize() : 0,
                            pkSource->GetType() == rUDO_BITMAP_RGB32RLE16 ? 16 : 8, uiMode, this, uiWidth, uiHeight,
                            uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 1, 1);
    pkSource->Unlock(0, 0, 0, 0);
}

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
