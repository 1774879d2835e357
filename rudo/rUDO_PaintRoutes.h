#ifndef RUDO_PAINTROUTES_H
#define RUDO_PAINTROUTES_H

#include "rudo/raster/rUDO_RotBlit.h"
#include "rudo/raster/rUDO_SamplePaint.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_StretchRoutes.h"

#include <cstddef>

// The rotation entry points (RotBlit, RotBlitAlpha, RotBlitColor, RotBlit2Color) and the
// mask stretches (StretchBlitColor, StretchBlit2Color) of the pixel-format classes as
// ordered tables of cases: a row names the source types, the alpha bitmaps
// (rUDO_ALPHA_ bits of rUDO_StretchRoutes.h) and the conditions (rUDO_IF_KEY,
// rUDO_IF_NOKEY, rUDO_IF_LOOPS of rUDO_Cases.h) it takes, and what paints the call; the
// first row that applies paints it, a row without an operation refuses it, and a call
// no row takes draws nothing. Run-length images are never painted here.
//
// Nothing is drawn when the clip rectangle is empty, the source rectangle is empty or
// leaves the source bitmap, or (with an alpha bitmap) leaves the alpha bitmap; an alpha
// bitmap or source of a type without plain pixels (a run-length image) is never read.

// The one-byte two-colour mask, which has no bitmap class of its own: type ID 8.
const unsigned int rUDO_BITMAP_A5_2 = 8;
const unsigned int rUDO_SRC_A5_2 = rUDO_SourceBit(rUDO_BITMAP_A5_2);

// One call as the entry point received it; a rotation fills the centre, angle, scale
// and pivot, a stretch the destination rectangle.
struct rUDO_PaintCall
{
    rUDO_Bitmap* m_pkDst;
    rUDO_Bitmap* m_pkSrc;
    rUDO_Bitmap* m_pkAlpha;
    unsigned int m_uiSrcWidth;
    unsigned int m_uiSrcHeight;
    unsigned int m_uiSrcX;
    unsigned int m_uiSrcY;
    unsigned int m_uiDstWidth;
    unsigned int m_uiDstHeight;
    int m_iDstX;
    int m_iDstY;
    float m_fCenterX;
    float m_fCenterY;
    float m_fAngle;
    float m_fScaleX;
    float m_fScaleY;
    float m_fPivotU;
    float m_fPivotV;
    unsigned int m_uiFlags;
    unsigned char m_ubAlpha;
    unsigned int m_uiColorKey;
    unsigned int m_uiColor;  // in the destination's format, or 0xAARRGGBB where a row converts it
    unsigned int m_uiColor2; // a two-colour mask's second colour
};

rUDO_PaintCall rUDO_RotCall(rUDO_Bitmap* pkDst, rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                            unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX,
                            float fCenterY, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY,
                            float fPivotU, float fPivotV, unsigned char ubAlpha, unsigned int uiColorKey = 0,
                            unsigned int uiColor = 0, unsigned int uiColor2 = 0);

rUDO_PaintCall rUDO_StretchMaskCall(rUDO_Bitmap* pkDst, rUDO_Bitmap* pkMask, unsigned int uiSrcWidth,
                                    unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                    unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                                    unsigned int uiColor, unsigned int uiColor2, unsigned int uiFlags,
                                    unsigned char ubAlpha);

struct rUDO_PaintCase
{
    unsigned int m_uiSources;
    unsigned int m_uiAlpha;
    unsigned int m_uiConditions;
    void (*m_pfnPaint)(const rUDO_PaintCall& rkCall); // null: the call is refused
};

void rUDO_RunPaint(const rUDO_PaintCase* pkRows, size_t uiRows, const rUDO_PaintCall& rkCall);

template <size_t N>
void rUDO_RunPaint(const rUDO_PaintCase (&akRows)[N], const rUDO_PaintCall& rkCall)
{
    rUDO_RunPaint(akRows, N, rkCall);
}

// The routes, each on a template instance (Blit) or a pair of front ends.
template <class Blit>
void rUDO_RotInt(const rUDO_PaintCall& k)
{
    Blit::RotBlit_Int(k.m_pkSrc, k.m_pkDst, k.m_uiSrcWidth, k.m_uiSrcHeight, k.m_uiSrcX, k.m_uiSrcY, k.m_fCenterX,
                      k.m_fCenterY, k.m_fAngle, k.m_uiFlags, k.m_fScaleX, k.m_fScaleY, k.m_fPivotU, k.m_fPivotV,
                      k.m_ubAlpha);
}

template <class Blit>
void rUDO_RotIntCK(const rUDO_PaintCall& k)
{
    Blit::RotBlit_Int_CK(k.m_pkSrc, k.m_pkDst, k.m_uiSrcWidth, k.m_uiSrcHeight, k.m_uiSrcX, k.m_uiSrcY, k.m_fCenterX,
                         k.m_fCenterY, k.m_fAngle, k.m_uiFlags, k.m_fScaleX, k.m_fScaleY, k.m_fPivotU, k.m_fPivotV,
                         k.m_ubAlpha, k.m_uiColorKey);
}

template <class Blit>
void rUDO_RotRGB(const rUDO_PaintCall& k)
{
    Blit::RotBlit_RGB(k.m_pkSrc, k.m_pkDst, k.m_uiSrcWidth, k.m_uiSrcHeight, k.m_uiSrcX, k.m_uiSrcY, k.m_fCenterX,
                      k.m_fCenterY, k.m_fAngle, k.m_uiFlags, k.m_fScaleX, k.m_fScaleY, k.m_fPivotU, k.m_fPivotV,
                      k.m_ubAlpha);
}

// A missing alpha bitmap stands for the source's own alpha channel.
template <class Blit>
void rUDO_RotIntAlpha(const rUDO_PaintCall& k)
{
    Blit::RotBlit_IntAlpha(k.m_pkSrc, k.m_pkAlpha != nullptr ? k.m_pkAlpha : k.m_pkSrc, k.m_pkDst, k.m_uiSrcWidth,
                           k.m_uiSrcHeight, k.m_uiSrcX, k.m_uiSrcY, k.m_fCenterX, k.m_fCenterY, k.m_fAngle, k.m_uiFlags,
                           k.m_fScaleX, k.m_fScaleY, k.m_fPivotU, k.m_fPivotV, k.m_ubAlpha);
}

template <class Blit>
void rUDO_RotRGBAlpha(const rUDO_PaintCall& k)
{
    Blit::RotBlit_RGBAlpha(k.m_pkSrc, k.m_pkAlpha != nullptr ? k.m_pkAlpha : k.m_pkSrc, k.m_pkDst, k.m_uiSrcWidth,
                           k.m_uiSrcHeight, k.m_uiSrcX, k.m_uiSrcY, k.m_fCenterX, k.m_fCenterY, k.m_fAngle, k.m_uiFlags,
                           k.m_fScaleX, k.m_fScaleY, k.m_fPivotU, k.m_fPivotV, k.m_ubAlpha);
}

template <class Blit>
void rUDO_RotIntCol(const rUDO_PaintCall& k)
{
    Blit::RotBlit_IntCol(k.m_pkSrc, k.m_pkDst, k.m_uiSrcWidth, k.m_uiSrcHeight, k.m_uiSrcX, k.m_uiSrcY, k.m_fCenterX,
                         k.m_fCenterY, k.m_uiColor, k.m_fAngle, k.m_uiFlags, k.m_fScaleX, k.m_fScaleY, k.m_fPivotU,
                         k.m_fPivotV, k.m_ubAlpha);
}

template <class Blit>
void rUDO_RotInt2Col(const rUDO_PaintCall& k)
{
    Blit::RotBlit_Int2Col(k.m_pkSrc, k.m_pkDst, k.m_uiSrcWidth, k.m_uiSrcHeight, k.m_uiSrcX, k.m_uiSrcY, k.m_fCenterX,
                          k.m_fCenterY, k.m_uiColor, k.m_uiColor2, k.m_fAngle, k.m_uiFlags, k.m_fScaleX, k.m_fScaleY,
                          k.m_fPivotU, k.m_fPivotV, k.m_ubAlpha);
}

// Positions beyond the int range turn negative and are refused by the stretch set-up.
template <class Blit>
void rUDO_StretchIntCol(const rUDO_PaintCall& k)
{
    Blit::StretchBlit_IntCol(k.m_pkSrc, k.m_pkDst, k.m_uiSrcWidth, k.m_uiSrcHeight, int(k.m_uiSrcX), int(k.m_uiSrcY),
                             k.m_uiDstWidth, k.m_uiDstHeight, k.m_iDstX, k.m_iDstY, k.m_uiColor, k.m_uiFlags,
                             k.m_ubAlpha);
}

template <class Blit>
void rUDO_StretchInt2Col(const rUDO_PaintCall& k)
{
    Blit::StretchBlit_Int2Col(k.m_pkSrc, k.m_pkDst, k.m_uiSrcWidth, k.m_uiSrcHeight, int(k.m_uiSrcX), int(k.m_uiSrcY),
                              k.m_uiDstWidth, k.m_uiDstHeight, k.m_iDstX, k.m_iDstY, k.m_uiColor, k.m_uiColor2,
                              k.m_uiFlags, k.m_ubAlpha);
}

// The colour-mask loops through their clipping front ends.
void rUDO_StretchColorByLoops(const rUDO_PaintCall& rkCall, rUDO_FrontEndD_t pfnNearest, rUDO_FrontEndD_t pfnBilinear);

template <rUDO_FrontEndD_t pfnNearest, rUDO_FrontEndD_t pfnBilinear>
void rUDO_StretchColorLoopsOf(const rUDO_PaintCall& k)
{
    rUDO_StretchColorByLoops(k, pfnNearest, pfnBilinear);
}

// The one-byte two-colour mask as a format of the templates.
typedef rUDO_StretchFormat<unsigned char, rUDO_PixelA5_2_Access, rUDO_BITMAP_A5_2> rUDO_StretchA5_2;

// The rotation templates of a source and a destination format, and with an alpha bitmap's.
template <class Src, class Dst>
using rUDO_RotOf = rUDO_RotBlit<typename Src::Value_t, typename Src::Value_t*, typename Src::Access_t,
                                typename Dst::Value_t, typename Dst::Value_t*, typename Dst::Access_t>;
template <class Src, class Dst, class Alpha>
using rUDO_RotAlphaOf = rUDO_RotBlitAlpha<typename Src::Value_t, typename Src::Value_t*, typename Src::Access_t,
                                          typename Dst::Value_t, typename Dst::Value_t*, typename Dst::Access_t,
                                          typename Alpha::Value_t, typename Alpha::Value_t*, typename Alpha::Access_t>;

#endif
