/*
 * Packs the arguments of a rotation or a mask stretch into one rUDO_PaintCall record.
 * rUDO_RunPaint first rejects a call whose bitmaps or rectangles cannot be read. It then walks a
 * case table and hands the call to the first row that matches the source type, alpha bits and
 * conditions. rUDO_StretchColorByLoops repacks a call for the colour-mask stretch loops.
 */
#include "rudo/rUDO_PaintRoutes.h"

namespace
{
// Bytes a pixel of a bitmap that may be read as plain pixels; 0 for the others.
unsigned int PlainBytes(const rUDO_Bitmap* pkBitmap)
{
    // Type 8 counts as one byte per pixel, whatever rUDO_BytesPerPixel reports for it.
    return pkBitmap->GetType() == rUDO_BITMAP_A5_2 ? 1 : rUDO_BytesPerPixel(pkBitmap->GetType());
}

// KEY needs the colour-key flag, NOKEY needs it absent, and LOOPS needs the destination to accept
// optimised loops. A row with none of these bits always holds.
bool ConditionsHold(unsigned int uiConditions, const rUDO_PaintCall& rkCall)
{
    const bool bKey = (rkCall.m_uiFlags & rUDO_BLIT_COLORKEY) != 0;
    if (((uiConditions & rUDO_IF_KEY) != 0 && !bKey) || ((uiConditions & rUDO_IF_NOKEY) != 0 && bKey))
        return false;
    return (uiConditions & rUDO_IF_LOOPS) == 0 || rkCall.m_pkDst->UseOptimizedLoops();
}
} // namespace

rUDO_PaintCall rUDO_RotCall(rUDO_Bitmap* pkDst, rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                            unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX,
                            float fCenterY, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY,
                            float fPivotU, float fPivotV, unsigned char ubAlpha, unsigned int uiColorKey,
                            unsigned int uiColor, unsigned int uiColor2)
{
    // Zero-initialised, so a rotation leaves the destination rectangle at 0.
    rUDO_PaintCall k = {};
    k.m_pkDst = pkDst;
    k.m_pkSrc = pkSrc;
    k.m_pkAlpha = pkAlpha;
    k.m_uiSrcWidth = uiSrcWidth;
    k.m_uiSrcHeight = uiSrcHeight;
    k.m_uiSrcX = uiSrcX;
    k.m_uiSrcY = uiSrcY;
    k.m_fCenterX = fCenterX;
    k.m_fCenterY = fCenterY;
    k.m_fAngle = fAngle;
    k.m_uiFlags = uiFlags;
    k.m_fScaleX = fScaleX;
    k.m_fScaleY = fScaleY;
    k.m_fPivotU = fPivotU;
    k.m_fPivotV = fPivotV;
    k.m_ubAlpha = ubAlpha;
    k.m_uiColorKey = uiColorKey;
    k.m_uiColor = uiColor;
    k.m_uiColor2 = uiColor2;
    return k;
}

rUDO_PaintCall rUDO_StretchMaskCall(rUDO_Bitmap* pkDst, rUDO_Bitmap* pkMask, unsigned int uiSrcWidth,
                                    unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                    unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                                    unsigned int uiColor, unsigned int uiColor2, unsigned int uiFlags,
                                    unsigned char ubAlpha)
{
    // The mask goes in m_pkSrc so that rUDO_RunPaint checks it as the source. m_pkAlpha stays
    // null.
    rUDO_PaintCall k = {};
    k.m_pkDst = pkDst;
    k.m_pkSrc = pkMask;
    k.m_uiSrcWidth = uiSrcWidth;
    k.m_uiSrcHeight = uiSrcHeight;
    k.m_uiSrcX = uiSrcX;
    k.m_uiSrcY = uiSrcY;
    k.m_uiDstWidth = uiDstWidth;
    k.m_uiDstHeight = uiDstHeight;
    k.m_iDstX = iDstX;
    k.m_iDstY = iDstY;
    k.m_uiColor = uiColor;
    k.m_uiColor2 = uiColor2;
    k.m_uiFlags = uiFlags;
    k.m_ubAlpha = ubAlpha;
    return k;
}

void rUDO_RunPaint(const rUDO_PaintCase* pkRows, size_t uiRows, const rUDO_PaintCall& rkCall)
{
    const rUDO_Bitmap* pkDst = rkCall.m_pkDst;
    const rUDO_Bitmap* pkSrc = rkCall.m_pkSrc;
    // Stops on a null source, a destination without pixels, an empty clip, a source without plain
    // pixels, or a source rectangle the source does not cover.
    if (pkSrc == nullptr || pkDst->GetPixels() == nullptr || pkDst->IsClipEmpty() || PlainBytes(pkSrc) == 0 ||
        !rUDO_RotWalk<unsigned char, unsigned char>::Covers(pkSrc, rkCall.m_uiSrcWidth, rkCall.m_uiSrcHeight,
                                                            rkCall.m_uiSrcX, rkCall.m_uiSrcY))
        return;
    const rUDO_Bitmap* pkAlpha = rkCall.m_pkAlpha;
    // An alpha bitmap must cover the same source rectangle as the source.
    if (pkAlpha != nullptr && (PlainBytes(pkAlpha) == 0 || !rUDO_RotWalk<unsigned char, unsigned char>::Covers(
                                                               pkAlpha, rkCall.m_uiSrcWidth, rkCall.m_uiSrcHeight,
                                                               rkCall.m_uiSrcX, rkCall.m_uiSrcY)))
        return;
    // Computed once and matched against each row's masks with bitwise AND.
    const unsigned int uiSource = rUDO_SourceBit(pkSrc->GetType());
    const unsigned int uiAlpha = rUDO_AlphaBits(pkSrc, pkAlpha);
    for (size_t i = 0; i < uiRows; ++i)
    {
        const rUDO_PaintCase& rkRow = pkRows[i];
        if ((rkRow.m_uiSources & uiSource) == 0 || (rkRow.m_uiAlpha & uiAlpha) == 0 ||
            !ConditionsHold(rkRow.m_uiConditions, rkCall))
            continue;
        // The first matching row ends the walk even when its operation is null, so later rows
        // never see the call.
        if (rkRow.m_pfnPaint != nullptr)
            rkRow.m_pfnPaint(rkCall);
        return;
    }
}

// Copies the stretch fields and passes m_uiColor separately. m_uiColor2 and m_pkAlpha are not
// forwarded.
void rUDO_StretchColorByLoops(const rUDO_PaintCall& rkCall, rUDO_FrontEndD_t pfnNearest, rUDO_FrontEndD_t pfnBilinear)
{
    rUDO_StretchCall kCall = {};
    kCall.m_pkDst = rkCall.m_pkDst;
    kCall.m_pkSrc = rkCall.m_pkSrc;
    kCall.m_uiSrcWidth = rkCall.m_uiSrcWidth;
    kCall.m_uiSrcHeight = rkCall.m_uiSrcHeight;
    kCall.m_uiSrcX = rkCall.m_uiSrcX;
    kCall.m_uiSrcY = rkCall.m_uiSrcY;
    kCall.m_uiDstWidth = rkCall.m_uiDstWidth;
    kCall.m_uiDstHeight = rkCall.m_uiDstHeight;
    kCall.m_iDstX = rkCall.m_iDstX;
    kCall.m_iDstY = rkCall.m_iDstY;
    kCall.m_uiFlags = rkCall.m_uiFlags;
    kCall.m_ubAlpha = rkCall.m_ubAlpha;
    rUDO_StretchColorLoops(kCall, pfnNearest, pfnBilinear, rkCall.m_uiColor);
}
