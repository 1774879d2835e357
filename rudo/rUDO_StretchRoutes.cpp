/*
 * Draws a stretch call by scanning a table of cases and handing it to one of four routes: a
 * run-length blit, a solid fill, a clipping front end, or a typed template. rUDO_RunStretch tests
 * each row in order against the source's type bit, the alpha bitmap's bits and the row's
 * conditions, and the first row that matches ends the scan. The one exception is a fill row that
 * declines the call, which lets the scan go on. Before any front end is given raw pointers,
 * Prepare and Covers check the clip rectangle and the source bounds. rUDO_CallStretch and
 * rUDO_CallStretchAlpha unpack the call into the templates' argument lists.
 */
#include "rudo/rUDO_StretchRoutes.h"

#include "rudo/rUDO_BitmapRLE.h"

#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_String.h"

#include <cstdint>
#include <cstring>

namespace
{
// The source rectangle lies inside the bitmap's rows of pixels.
bool Covers(const rUDO_Bitmap* pkBitmap, const rUDO_StretchCall& rkCall)
{
    // The sums are taken in 64 bits so they cannot wrap past the test. For example, srcX
    // 0xFFFFFFFF with width 2 gives 1 in 32 bits but 0x100000001 here, which is refused. A type of
    // 0 bytes per pixel has no rows to read and is refused as well.
    return pkBitmap != nullptr && pkBitmap->GetPixels() != nullptr &&
           rUDO_BytesPerPixel(pkBitmap->GetType()) != 0 &&
           uint64_t(rkCall.m_uiSrcX) + rkCall.m_uiSrcWidth <= pkBitmap->GetWidth() &&
           uint64_t(rkCall.m_uiSrcY) + rkCall.m_uiSrcHeight <= pkBitmap->GetHeight();
}

// The arguments every front end takes: the destination at the clip rectangle's corner,
// the rectangle relative to it, the source rectangle and the clip rectangle's size.
struct FrontEndArgs
{
    // Points at the destination pixel at the clip rectangle's top-left corner; the front ends
    // index from there.
    void* pDst;
    int dstX, dstY;
    unsigned int clipW, clipH;
};

// False when the loops have nothing to draw or must not read the source.
bool Prepare(const rUDO_StretchCall& rkCall, const rUDO_Bitmap* pkPlane, FrontEndArgs& rkArgs)
{
    const rUDO_Bitmap* pkDst = rkCall.m_pkDst;
    // An inverted clip (X1 > X2) is refused like an empty one, because it would give a width of 0
    // or a wrapped width below.
    if (pkDst->IsClipEmpty() || pkDst->GetClipX1() > pkDst->GetClipX2() || pkDst->GetClipY1() > pkDst->GetClipY2() ||
        pkDst->GetPixels() == nullptr || !Covers(rkCall.m_pkSrc, rkCall) ||
        (pkPlane != nullptr && !Covers(pkPlane, rkCall)))
        return false;
    rkArgs.pDst = pkDst->PixelAt(unsigned(pkDst->GetClipX1()), unsigned(pkDst->GetClipY1()));
    // wrapping like the target's 32-bit subtraction
    rkArgs.dstX = int(unsigned(rkCall.m_iDstX) - unsigned(pkDst->GetClipX1()));
    // The destination position is relative to the clip corner: iDstY 5 with clip Y1 20 gives -15.
    rkArgs.dstY = int(unsigned(rkCall.m_iDstY) - unsigned(pkDst->GetClipY1()));
    // Clip bounds are inclusive: X1 10 and X2 19 give a width of 10.
    rkArgs.clipW = unsigned(pkDst->GetClipX2() - pkDst->GetClipX1() + 1);
    rkArgs.clipH = unsigned(pkDst->GetClipY2() - pkDst->GetClipY1() + 1);
    return true;
}

void RunLength(const rUDO_StretchCall& rkCall, rUDO_RLEBlit_t pfnBlit, const char* pcClass, const char* pcMethod)
{
    // An empty slot still ends the table scan, so the call is logged and draws nothing rather than
    // falling to a later row.
    if (pfnBlit == nullptr)
    {
        CGUITrace::LogError(eC_String(pcClass) + "::" + pcMethod +
                            ": no run-length blit is installed; the image is not drawn.\n");
        return;
    }
    // Whole factors only: the rest of the destination rectangle stays untouched, and a
    // destination smaller than the source gives a factor 0, which draws nothing.
    const unsigned short usScaleX = static_cast<unsigned short>(rkCall.m_uiDstWidth / rkCall.m_uiSrcWidth);
    // The cast keeps the low 16 bits. A ratio of 65536 therefore becomes 0 and draws nothing, and
    // 70000 becomes 4464.
    const unsigned short usScaleY = static_cast<unsigned short>(rkCall.m_uiDstHeight / rkCall.m_uiSrcHeight);
    if (usScaleX == 0 || usScaleY == 0)
        return;
    rUDO_Bitmap* pkSource = rkCall.m_pkSrc;
    // The Unlock below is paired with this Lock on every path past the scale check, even when no
    // block came back.
    const void* pBlock = pkSource->Lock();
    // The block's size comes with the image's bitmap; any other bitmap of these type IDs
    // offers no bytes to decode.
    const rUDO_BitmapRLE* pkImage = dynamic_cast<const rUDO_BitmapRLE*>(pkSource);
    // Mode bits: an alpha call asks the blit for alpha blending, and any global alpha below 255
    // adds the global-alpha bit.
    unsigned int uiMode = rkCall.m_bAlphaCall ? rUDO_RLEBLIT_ALPHABLIT : 0;
    if (rkCall.m_ubAlpha != 255)
        uiMode |= rUDO_RLEBLIT_GLOBALALPHA;
    if (pBlock != nullptr)
        pfnBlit(pBlock, pkImage != nullptr ? pkImage->GetBlockSize() : 0,
                pkSource->GetType() == rUDO_BITMAP_RGB32RLE16 ? 16 : 8, uiMode, rkCall.m_pkDst, rkCall.m_uiSrcWidth,
                rkCall.m_uiSrcHeight, rkCall.m_uiSrcX, rkCall.m_uiSrcY, rkCall.m_iDstX, rkCall.m_iDstY,
                rkCall.m_ubAlpha, usScaleX, usScaleY);
    pkSource->Unlock(0, 0, 0, 0);
}

bool Fill(const rUDO_StretchCall& rkCall, neonloops_fill_t pfnFill, neonloops_fill_ag_t pfnFillAg)
{
    const rUDO_Bitmap* pkSrc = rkCall.m_pkSrc;
    rUDO_Bitmap* pkDst = rkCall.m_pkDst;
    // Returning false hands the call back to the scan, so the next matching row draws it.
    if (pfnFill == nullptr || pfnFillAg == nullptr || !pkDst->UseOptimizedLoops() || rkCall.Bilinear() ||
        (rkCall.m_uiFlags & rUDO_BLIT_COLORKEY) != 0 || rkCall.m_uiSrcWidth != 1 || rkCall.m_uiSrcHeight != 1 ||
        !Covers(pkSrc, rkCall))
        return false;
    const unsigned int uiBytes = rUDO_BytesPerPixel(pkSrc->GetType());
    uint32_t uiPixel = 0; // the source's format is the destination's: the loops take it as it is
    // Copies only the pixel's own bytes into the low-addressed bytes of uiPixel; the bytes beyond
    // them stay 0.
    std::memcpy(&uiPixel, pkSrc->PixelAt(rkCall.m_uiSrcX, rkCall.m_uiSrcY), uiBytes);
    unsigned int uiWidth = rkCall.m_uiDstWidth, uiHeight = rkCall.m_uiDstHeight;
    int iX = rkCall.m_iDstX, iY = rkCall.m_iDstY;
    // Returning true here means the row has taken the call, so a rectangle clipped away to nothing
    // is not drawn by any later row. ClipFillrect narrows the size and position in place.
    if (uiWidth == 0 || uiHeight == 0 || pkDst->GetPixels() == nullptr ||
        !pkDst->ClipFillrect(uiWidth, uiHeight, iX, iY) || uiWidth == 0 || uiHeight == 0)
        return true;
    void* pFirst = pkDst->PixelAt(unsigned(iX), unsigned(iY));
    // Global alpha 255 fills plainly; any lower value goes to the blending fill.
    if (rkCall.m_ubAlpha == 255)
        pfnFill(pFirst, pkDst->GetPitch(), uiPixel, uiWidth, uiHeight);
    else
        pfnFillAg(pFirst, pkDst->GetPitch(), uiPixel, uiWidth, uiHeight, rkCall.m_ubAlpha);
    return true;
}

void Loops(const rUDO_StretchCall& rkCall, rUDO_FrontEndA_t pfnNearest, rUDO_FrontEndA_t pfnBilinear)
{
    FrontEndArgs k;
    // The source corner is passed as its low 16 bits, and only after Covers has checked the full
    // values.
    if (!Prepare(rkCall, nullptr, k))
        return;
    (rkCall.Bilinear() ? pfnBilinear : pfnNearest)(
        k.pDst, rkCall.m_pkSrc->GetPixels(), rkCall.m_pkDst->GetPitch(), rkCall.m_pkSrc->GetPitch(), k.dstX, k.dstY,
        rkCall.m_uiDstWidth, rkCall.m_uiDstHeight, rkCall.m_uiSrcWidth, rkCall.m_uiSrcHeight,
        rkCall.m_uiSrcX & 0xFFFFu, rkCall.m_uiSrcY & 0xFFFFu, k.clipW, k.clipH);
}

void Loops(const rUDO_StretchCall& rkCall, rUDO_FrontEndB_t pfnNearest, rUDO_FrontEndB_t pfnBilinear)
{
    FrontEndArgs k;
    // Same as the A front ends, with the global alpha added as the last argument.
    if (!Prepare(rkCall, nullptr, k))
        return;
    (rkCall.Bilinear() ? pfnBilinear : pfnNearest)(
        k.pDst, rkCall.m_pkSrc->GetPixels(), rkCall.m_pkDst->GetPitch(), rkCall.m_pkSrc->GetPitch(), k.dstX, k.dstY,
        rkCall.m_uiDstWidth, rkCall.m_uiDstHeight, rkCall.m_uiSrcWidth, rkCall.m_uiSrcHeight,
        rkCall.m_uiSrcX & 0xFFFFu, rkCall.m_uiSrcY & 0xFFFFu, k.clipW, k.clipH, rkCall.m_ubAlpha);
}

void Loops(const rUDO_StretchCall& rkCall, rUDO_FrontEndC_t pfnNearest, rUDO_FrontEndC_t pfnBilinear)
{
    FrontEndArgs k;
    // This route needs an alpha bitmap, and that bitmap must cover the source rectangle just as
    // the source does.
    if (rkCall.m_pkAlpha == nullptr || !Prepare(rkCall, rkCall.m_pkAlpha, k))
        return;
    (rkCall.Bilinear() ? pfnBilinear : pfnNearest)(
        k.pDst, rkCall.m_pkSrc->GetPixels(), rkCall.m_pkAlpha->GetPixels(), rkCall.m_pkDst->GetPitch(),
        rkCall.m_pkSrc->GetPitch(), rkCall.m_pkAlpha->GetPitch(), k.dstX, k.dstY, rkCall.m_uiDstWidth,
        rkCall.m_uiDstHeight, rkCall.m_uiSrcWidth, rkCall.m_uiSrcHeight, rkCall.m_uiSrcX & 0xFFFFu,
        rkCall.m_uiSrcY & 0xFFFFu, k.clipW, k.clipH, rkCall.m_ubAlpha);
}

// Every condition bit that is set must hold; a row with no condition bits always passes this test.
bool ConditionsHold(unsigned int uiConditions, const rUDO_StretchCall& rkCall)
{
    if ((uiConditions & rUDO_IF_LOOPS) != 0 && !rkCall.m_pkDst->UseOptimizedLoops())
        return false;
    if ((uiConditions & rUDO_IF_OPAQUE) != 0 && rkCall.m_ubAlpha != 255)
        return false;
    if ((uiConditions & rUDO_IF_BLEND) != 0 && rkCall.m_ubAlpha == 255)
        return false;
    return true;
}
} // namespace

void rUDO_RunStretch(const rUDO_StretchCase* pkRows, size_t uiRows, const rUDO_StretchCall& rkCall,
                     const char* pcClass, const char* pcMethod)
{
    // A missing source or a zero extent returns before any row is tried, so a run-length row never
    // divides by a zero extent.
    if (rkCall.m_pkSrc == nullptr || rkCall.m_uiSrcWidth == 0 || rkCall.m_uiSrcHeight == 0)
        return;
    const unsigned int uiSource = rUDO_SourceBit(rkCall.m_pkSrc->GetType());
    const unsigned int uiAlpha = rUDO_AlphaBits(rkCall.m_pkSrc, rkCall.m_pkAlpha);
    for (size_t i = 0; i < uiRows; ++i)
    {
        const rUDO_StretchCase& rkRow = pkRows[i];
        // A row applies only when it shares a bit with the source type, shares a bit with the
        // alpha bits, and all its conditions hold.
        if ((rkRow.m_uiSources & uiSource) == 0 || (rkRow.m_uiAlpha & uiAlpha) == 0 ||
            !ConditionsHold(rkRow.m_uiConditions, rkCall))
            continue;
        const rUDO_StretchAction& rkAction = rkRow.m_kAction;
        switch (rkAction.m_eKind)
        {
        case rUDO_StretchAction::RUNLENGTH:
            RunLength(rkCall, *rkAction.m_ppfnRunLength, pcClass, pcMethod);
            return;
        case rUDO_StretchAction::FILL:
            // Fill is the only route that may pass the call on to the rows after it.
            if (Fill(rkCall, *rkAction.m_ppfnFill, *rkAction.m_ppfnFillAg))
                return;
            continue;
        case rUDO_StretchAction::LOOPS_A:
            Loops(rkCall, rkAction.m_apfnA[0], rkAction.m_apfnA[1]);
            return;
        case rUDO_StretchAction::LOOPS_B:
            Loops(rkCall, rkAction.m_apfnB[0], rkAction.m_apfnB[1]);
            return;
        case rUDO_StretchAction::LOOPS_C:
            Loops(rkCall, rkAction.m_apfnC[0], rkAction.m_apfnC[1]);
            return;
        case rUDO_StretchAction::TEMPLATE:
            rkAction.m_pfnTemplate(rkCall);
            return;
        }
    }
}

unsigned int rUDO_AlphaBits(const rUDO_Bitmap* pkSrc, const rUDO_Bitmap* pkAlpha)
{
    if (pkAlpha == nullptr)
        return rUDO_ALPHA_NULL;
    // A source passed as its own alpha bitmap carries two bits. An ARGB32 source gives
    // SELF|ARGB32, which is 0xA, so it matches rows for either bit.
    unsigned int uiBits = pkAlpha == pkSrc ? rUDO_ALPHA_SELF : 0;
    switch (pkAlpha->GetType())
    {
    case rUDO_BITMAP_A8:
        return uiBits | rUDO_ALPHA_A8;
    case rUDO_BITMAP_ARGB32:
        return uiBits | rUDO_ALPHA_ARGB32;
    default:
        return uiBits | rUDO_ALPHA_OTHER;
    }
}

void rUDO_StretchColorLoops(const rUDO_StretchCall& rkCall, rUDO_FrontEndD_t pfnNearest, rUDO_FrontEndD_t pfnBilinear,
                            unsigned int uiColor)
{
    FrontEndArgs k;
    // The same checks as the loop route; the colour is passed through unchanged in the
    // destination's format.
    if (!Prepare(rkCall, nullptr, k))
        return;
    (rkCall.Bilinear() ? pfnBilinear : pfnNearest)(
        k.pDst, rkCall.m_pkSrc->GetPixels(), rkCall.m_pkDst->GetPitch(), rkCall.m_pkSrc->GetPitch(), k.dstX, k.dstY,
        rkCall.m_uiDstWidth, rkCall.m_uiDstHeight, rkCall.m_uiSrcWidth, rkCall.m_uiSrcHeight, rkCall.m_uiSrcX & 0xFFFFu,
        rkCall.m_uiSrcY & 0xFFFFu, k.clipW, k.clipH, uiColor, rkCall.m_ubAlpha);
}

void rUDO_CallStretch(rUDO_StretchTemplate_t pfnBlit, const rUDO_StretchCall& rkCall)
{
    // a position beyond the int range turns negative and is refused by the set-up
    pfnBlit(rkCall.m_pkSrc, rkCall.m_pkDst, rkCall.m_uiSrcWidth, rkCall.m_uiSrcHeight, int(rkCall.m_uiSrcX),
            int(rkCall.m_uiSrcY), rkCall.m_uiDstWidth, rkCall.m_uiDstHeight, rkCall.m_iDstX, rkCall.m_iDstY,
            rkCall.m_uiFlags, rkCall.m_ubAlpha, rkCall.m_uiColorKey);
}

void rUDO_CallStretchAlpha(rUDO_StretchAlphaTemplate_t pfnBlit, const rUDO_StretchCall& rkCall)
{
    rUDO_Bitmap* pkAlpha = rkCall.m_pkAlpha != nullptr ? rkCall.m_pkAlpha : rkCall.m_pkSrc;
    // A plane with no bytes per pixel (a run-length image) cannot be read row by row, so nothing
    // is drawn.
    if (rUDO_BytesPerPixel(pkAlpha->GetType()) == 0)
        return;
    pfnBlit(rkCall.m_pkSrc, pkAlpha, rkCall.m_pkDst, rkCall.m_uiSrcWidth, rkCall.m_uiSrcHeight, int(rkCall.m_uiSrcX),
            int(rkCall.m_uiSrcY), rkCall.m_uiDstWidth, rkCall.m_uiDstHeight, rkCall.m_iDstX, rkCall.m_iDstY,
            rkCall.m_uiFlags, rkCall.m_ubAlpha);
}
