/*
 * Defines each entry of rUDO_FormatBitmap once for all formats, reaching the rasterisers' pixel
 * policy of the type ID through rUDO_LinePixelOf. Fills and 1:1 blits pack a rUDO_Draw record and
 * hand it with the format's table to rUDO_RunFill or rUDO_RunBlit. Scaled blits pass a stretch
 * call to rUDO_RunStretch, and stretched mask paints and rotations pass a paint call to
 * rUDO_RunPaint. Lines, dots and polygons go straight to rUDO_Linedraw or rUDO_PolyEntry over the
 * pixel policy. Each hook is read through Format::, so a format class's own member wins over the
 * default declared in rUDO_FormatBitmap.
 */
#ifndef RUDO_FORMATBITMAPENTRIES_H
#define RUDO_FORMATBITMAPENTRIES_H

// The entries of rUDO_FormatBitmap, for the format classes' source files only: each
// defines its tables, as specializations of the members, and then instantiates the
// entries over them:
//   typedef rUDO_FormatBitmap<rUDO_BitmapA8, rUDO_BITMAP_A8> Entries_t;
//   template <> const rUDO_Case Entries_t::ms_akFillCases[] = {...};
//   ...
//   template class rUDO_FormatBitmap<rUDO_BitmapA8, rUDO_BITMAP_A8>;
// Other files see only the declarations and call the instantiated entries; the headers
// hold no explicit instantiation declaration, since none may come before the tables.

#include "rudo/rUDO_FormatBitmap.h"

#include "comps/eC/code/eDBG_PerfCounter.h"
#include "rudo/rUDO_BitmapPixels.h"
#include "rudo/raster/rUDO_LinePixels.h"
#include "rudo/raster/rUDO_Linedraw.h"
#include "rudo/raster/rUDO_PolyEntry.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_PaintRoutes.h"
#include "rudo/rUDO_StretchRoutes.h"

// The rasterisers' pixel policy of each format.
template <unsigned int uiType>
struct rUDO_LinePixelOf;
// Only these five type IDs have a pixel policy; instantiating the entries with any other uiType
// fails to compile wherever rUDO_LinePixelOf<uiType>::Type is named.
template <>
struct rUDO_LinePixelOf<rUDO_BITMAP_A8>
{
    typedef rUDO_LinePixelA8 Type;
};
template <>
struct rUDO_LinePixelOf<rUDO_BITMAP_RGB565>
{
    typedef rUDO_LinePixelRGB565 Type;
};
template <>
struct rUDO_LinePixelOf<rUDO_BITMAP_ARGB32>
{
    typedef rUDO_LinePixelARGB32 Type;
};
template <>
struct rUDO_LinePixelOf<rUDO_BITMAP_ARGB4444>
{
    typedef rUDO_LinePixelARGB4444 Type;
};
template <>
struct rUDO_LinePixelOf<rUDO_BITMAP_RGB32>
{
    typedef rUDO_LinePixelRGB32 Type;
};

template <class Format, unsigned int uiType>
rUDO_FormatBitmap<Format, uiType>::rUDO_FormatBitmap(rUDO_Screen* pkScreen, unsigned int uiWidth,
                                                     unsigned int uiHeight, unsigned char ubFlags, void* pPixels)
    : rUDO_Bitmap(uiWidth, uiHeight, ubFlags)
{
    // The type and screen are set before the pixel memory is acquired, and uiType is also passed
    // to AcquirePixelMemory.
    m_uiType = uiType;
    m_pkScreen = pkScreen;
    m_pPixels = AcquirePixelMemory(uiType, pPixels);
    // The pitch is always the packed row size, width × bytes per pixel, so given pixel memory must
    // have no row padding. For example, 100 pixels of a 2-byte format give a pitch of 200.
    m_uiPitch = uiWidth * rUDO_BytesPerPixel(uiType);
}

template <class Format, unsigned int uiType>
rUDO_FormatBitmap<Format, uiType>::~rUDO_FormatBitmap()
{
    ReleasePixelMemory();
}

template <class Format, unsigned int uiType>
void* rUDO_FormatBitmap<Format, uiType>::Lock()
{
    // Locking only sets the flag and returns the pixel pointer; nothing is copied or mapped.
    m_ubLocked = 1;
    return m_pPixels;
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::Unlock(unsigned int, unsigned int, unsigned int, unsigned int)
{
    // The rectangle is ignored; unlocking only clears the flag.
    m_ubLocked = 0;
}

template <class Format, unsigned int uiType>
rUDO_Bitmap* rUDO_FormatBitmap<Format, uiType>::AlphaPlaneFor(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha)
{
    // A given alpha bitmap always wins. The source stands in only when none is given and its
    // type's source bit is in the format's list. With the default list 0 this returns pkAlpha
    // unchanged, null included.
    if (pkAlpha == nullptr && pkSource != nullptr &&
        (rUDO_SourceBit(pkSource->GetType()) & Format::ms_uiOwnAlphaSources) != 0)
        return pkSource;
    return pkAlpha;
}

template <class Format, unsigned int uiType>
unsigned int rUDO_FormatBitmap<Format, uiType>::FillValue(unsigned int uiColor)
{
    // The colour goes through the pixel policy's FromColor, so the optimised loops get the same
    // pixel value the rasterisers would write.
    return rUDO_LinePixelOf<uiType>::Type::Access::FromColor(uiColor);
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::Clear(unsigned int uiColor)
{
    typedef typename rUDO_LinePixelOf<uiType>::Type::Pixel Pixel_t;
    // A format with ms_bTimed false passes a null counter to the scope.
    eDBG_PerfScope kTime(Format::ms_bTimed ? g_kPerf_BitmapClear : nullptr);
    // The colour word is cut to the pixel type, not converted from 0xAARRGGBB. For example,
    // 0x12345678 becomes 0x5678 in a 16-bit pixel and 0x78 in an 8-bit one.
    rUDO_FillPixelRows<Pixel_t>(m_pPixels, m_uiPitch, m_uiWidth, m_uiHeight, static_cast<Pixel_t>(uiColor));
}

template <class Format, unsigned int uiType>
unsigned int rUDO_FormatBitmap<Format, uiType>::DebugFontChar(unsigned char ubCharacter, unsigned int uiX,
                                                              unsigned int uiY, unsigned int uiColor)
{
    typedef typename rUDO_LinePixelOf<uiType>::Type::Pixel Pixel_t;
    // The colour is cut to the pixel width in the same way as in Clear. The return value is
    // rUDO_DrawDebugGlyph's, passed through unchanged.
    return rUDO_DrawDebugGlyph<Pixel_t>(*this, ubCharacter, uiX, uiY, static_cast<Pixel_t>(uiColor),
                                        Format::ms_bTimed ? g_kPerf_DebugText : nullptr);
}

// ---- Fills and 1:1 blits ----

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY,
                                                 unsigned int uiColor, unsigned int uiFlags)
{
    // The record carries both the raw colour and the format's pixel value of it, so either kind of
    // loop can read the one it needs.
    rUDO_Draw kDraw = rUDO_FillDraw(this, uiWidth, uiHeight, iX, iY, uiColor, Format::FillValue(uiColor), uiFlags);
    rUDO_RunFill(ms_akFillCases, kDraw);
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight,
                                             unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY,
                                             unsigned int uiFlags, unsigned char ubAlpha, unsigned int uiColorKey)
{
    rUDO_Draw kDraw = rUDO_BlitDraw(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags, ubAlpha);
    // The colour key is stored for every source, whether or not the chosen row uses it.
    kDraw.m_uiColorKey = uiColorKey;
    // A loop-table row that takes an A8 source paints it as the coverage of the key's colour.
    if (pkSource != nullptr && pkSource->GetType() == rUDO_BITMAP_A8)
        kDraw.m_uiValue = rUDO_ColorWord(this, uiColorKey);
    // The record is only filled in here; clipping and the choice of row happen inside
    // rUDO_RunBlit.
    rUDO_RunBlit(ms_akBlitCases, kDraw);
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth,
                                                  unsigned int uiHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                                  int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha)
{
    // The flags are masked by the format's ms_uiMaskFlags; the default ~0u passes all of them
    // through.
    rUDO_Draw kDraw = rUDO_BlitDraw(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                    uiFlags & Format::ms_uiMaskFlags, ubAlpha);
    // The alpha-plane mark is set even when AlphaPlaneFor yields null, so the table sees an alpha
    // blit with no plane.
    kDraw.m_bAlphaPlane = true;
    kDraw.m_pkAlpha = Format::AlphaPlaneFor(pkSource, pkAlpha);
    rUDO_RunBlit(ms_akBlitAlphaCases, kDraw);
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight,
                                                  unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY,
                                                  unsigned int uiColor, unsigned int uiFlags, unsigned char ubAlpha)
{
    // Unlike Blit2Color, the colour goes into the record through rUDO_ColorDraw rather than being
    // set afterwards.
    rUDO_Draw kDraw = rUDO_ColorDraw(this, pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiColor,
                                     uiFlags & Format::ms_uiMaskFlags, ubAlpha);
    rUDO_RunBlit(ms_akBlitColorCases, kDraw);
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::Blit2Color(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight,
                                                   unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY,
                                                   unsigned int uiColor1, unsigned int uiColor2, unsigned int uiFlags,
                                                   unsigned char ubAlpha)
{
    // The condition depends on Format, so for formats without two-colour masks the discarded
    // branch is never instantiated, and ms_akBlit2ColorCases need not be defined for them.
    if constexpr (Format::ms_bTwoColorMasks)
    {
        // The plain blit record is built first, and then its two colour fields are overwritten
        // with the mask's colours.
        rUDO_Draw kDraw = rUDO_BlitDraw(this, pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                        uiFlags & Format::ms_uiMaskFlags, ubAlpha);
        kDraw.m_uiColor = uiColor1;
        kDraw.m_uiColor2 = uiColor2;
        rUDO_RunBlit(ms_akBlit2ColorCases, kDraw);
    }
    else
    {
        // The base class's Blit2Color runs instead.
        rUDO_Bitmap::Blit2Color(pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiColor1, uiColor2, uiFlags,
                                ubAlpha);
    }
}

// ---- Scaled blits ----

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth,
                                                    unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                                    unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX,
                                                    int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
                                                    unsigned int uiColorKey)
{
    // The brace list fills the stretch call in order: the destination, the source, no alpha
    // bitmap, the alpha-blit mark false, the extents and positions, the flags, the alpha and the
    // colour key. The format's name and the entry name go along for the log.
    rUDO_RunStretch(ms_akStretchCases,
                    {this, pkSource, nullptr, false, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                     iDstX, iDstY, uiFlags, ubAlpha, uiColorKey},
                    Format::ms_pcName, "StretchBlit");
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha,
                                                         unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                                         unsigned int uiSrcX, unsigned int uiSrcY,
                                                         unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX,
                                                         int iDstY, unsigned int uiFlags, unsigned char ubAlpha)
{
    // Here the alpha bitmap is passed as given, the mark is true and the colour key is 0. No
    // own-alpha lookup is done, unlike BlitAlpha.
    rUDO_RunStretch(ms_akStretchAlphaCases,
                    {this, pkSource, pkAlpha, true, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                     iDstX, iDstY, uiFlags, ubAlpha, 0},
                    Format::ms_pcName, "StretchBlitAlpha");
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::StretchBlitColor(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth,
                                                         unsigned int uiSrcHeight, unsigned int uiSrcX,
                                                         unsigned int uiSrcY, unsigned int uiDstWidth,
                                                         unsigned int uiDstHeight, int iDstX, int iDstY,
                                                         unsigned int uiColor, unsigned int uiFlags,
                                                         unsigned char ubAlpha)
{
    // The colour passes through the format's StretchColor, which sees this bitmap; the default
    // returns it unchanged. The second colour is 0.
    rUDO_RunPaint(ms_akStretchBlitColorCases,
                  rUDO_StretchMaskCall(this, pkMask, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                                       iDstX, iDstY, Format::StretchColor(*this, uiColor), 0, uiFlags, ubAlpha));
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::StretchBlit2Color(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth,
                                                          unsigned int uiSrcHeight, unsigned int uiSrcX,
                                                          unsigned int uiSrcY, unsigned int uiDstWidth,
                                                          unsigned int uiDstHeight, int iDstX, int iDstY,
                                                          unsigned int uiColor1, unsigned int uiColor2,
                                                          unsigned int uiFlags, unsigned char ubAlpha)
{
    // As in Blit2Color, the branch that is not taken is never instantiated, so formats without the
    // table compile without defining it.
    if constexpr (Format::ms_bTwoColorMasks)
        rUDO_RunPaint(ms_akStretchBlit2ColorCases,
                      rUDO_StretchMaskCall(this, pkMask, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                                           uiDstHeight, iDstX, iDstY, uiColor1, uiColor2, uiFlags, ubAlpha));
    else
        rUDO_Bitmap::StretchBlit2Color(pkMask, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                                       iDstX, iDstY, uiColor1, uiColor2, uiFlags, ubAlpha);
}

// ---- Rotations ----

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::RotBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth,
                                                unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                                float fCenterX, float fCenterY, float fAngle, unsigned int uiFlags,
                                                float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                                                unsigned char ubAlpha, unsigned int uiColorKey)
{
    // Only RotBlit passes a colour key; the other rotations pass 0 or leave it out.
    rUDO_RunPaint(ms_akRotBlitCases,
                  rUDO_RotCall(this, pkSource, nullptr, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY,
                               fAngle, uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, ubAlpha, uiColorKey));
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::RotBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha,
                                                     unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                                     unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX,
                                                     float fCenterY, float fAngle, unsigned int uiFlags, float fScaleX,
                                                     float fScaleY, float fPivotU, float fPivotV, unsigned char ubAlpha)
{
    // The alpha bitmap is passed as given, with no own-alpha lookup; the trailing key and colours
    // are left to rUDO_RotCall.
    rUDO_RunPaint(ms_akRotBlitAlphaCases,
                  rUDO_RotCall(this, pkSource, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY,
                               fAngle, uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, ubAlpha));
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::RotBlitColor(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth,
                                                     unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                                     float fCenterX, float fCenterY, unsigned int uiColor, float fAngle,
                                                     unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU,
                                                     float fPivotV, unsigned char ubAlpha)
{
    // The key is 0 and the colour passes through the format's RotColor, which by default returns
    // it unchanged.
    rUDO_RunPaint(ms_akRotBlitColorCases,
                  rUDO_RotCall(this, pkMask, nullptr, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY,
                               fAngle, uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, ubAlpha, 0,
                               Format::RotColor(uiColor)));
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::RotBlit2Color(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth,
                                                      unsigned int uiSrcHeight, unsigned int uiSrcX,
                                                      unsigned int uiSrcY, float fCenterX, float fCenterY,
                                                      unsigned int uiColor1, unsigned int uiColor2, float fAngle,
                                                      unsigned int uiFlags, float fScaleX, float fScaleY,
                                                      float fPivotU, float fPivotV, unsigned char ubAlpha)
{
    // As with the other two-colour entries, without the table the base class's RotBlit2Color runs
    // instead.
    if constexpr (Format::ms_bTwoColorMasks)
        rUDO_RunPaint(ms_akRotBlit2ColorCases,
                      rUDO_RotCall(this, pkMask, nullptr, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY,
                                   fAngle, uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, ubAlpha, 0, uiColor1,
                                   uiColor2));
    else
        rUDO_Bitmap::RotBlit2Color(pkMask, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY, uiColor1,
                                   uiColor2, fAngle, uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, ubAlpha);
}

// ---- Lines, dots and polygons ----

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd,
                                                 unsigned int uiColor, unsigned int uiFlags, float fStartWidth,
                                                 float fEndWidth)
{
    // Only an end width equal to 0.0f is replaced, and -0.0f compares equal to it too. For
    // example, widths 3 and 0 draw a 3-to-3 line, while 3 and 0.5 taper as given.
    rUDO_Linedraw<typename rUDO_LinePixelOf<uiType>::Type>::DrawLine(
        this, kStart, kEnd, uiColor, uiFlags, fStartWidth, fEndWidth == 0.0f ? fStartWidth : fEndWidth);
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::DrawDot(float fX, float fY, float fRadius, unsigned int uiColor,
                                                unsigned int uiFlags)
{
    // Dots use the same rasteriser class and pixel policy as lines.
    rUDO_Linedraw<typename rUDO_LinePixelOf<uiType>::Type>::DrawDot(this, fX, fY, fRadius, uiColor, uiFlags);
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount,
                                                    unsigned int uiColor, unsigned int uiFlags)
{
    // Points are passed with a stride of sizeof(rUDO_Coord2D), 8 bytes, so DrawPolygon and
    // RenderPrimitivePoly share one polygon path.
    rUDO_PolyEntry<typename rUDO_LinePixelOf<uiType>::Type>::Draw(this, pkPoints, uiCount, sizeof(rUDO_Coord2D),
                                                                  uiFlags, uiColor);
}

template <class Format, unsigned int uiType>
void rUDO_FormatBitmap<Format, uiType>::RenderPrimitivePoly(const void* pVertices, unsigned int uiCount,
                                                            unsigned int uiStride, unsigned int uiFlags,
                                                            unsigned int uiColor)
{
    // The caller's stride is passed on unchanged, so consecutive vertices may be larger records
    // with extra fields.
    rUDO_PolyEntry<typename rUDO_LinePixelOf<uiType>::Type>::Draw(this, pVertices, uiCount, uiStride, uiFlags,
                                                                  uiColor);
}

#endif
