#ifndef RUDO_LINEDRAW_H
#define RUDO_LINEDRAW_H

#include "rudo/raster/rUDO_DotSetUp.h"
#include "rudo/raster/rUDO_LinePixels.h"
#include "rudo/raster/rUDO_SpanRender.h"
#include "rudo/raster/rUDO_WideLine.h"
#include "rudo/raster/rUDO_WideRaster.h"
#include "rudo/rUDO_ArithShift.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Clipper.h"
#include "rudo/rUDO_Pattern.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/rUDO_Vector2.h"

#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"

#include <cmath>
#include <cstdint>

// Clip result bits as the thin loops receive them. Any of 0x2, 0x4 or 0x8 makes a loop
// test every pixel against its bounds.
const unsigned int rUDO_CLIP_VISIBLE = 0x1;
const unsigned int rUDO_CLIP_MOVED = 0x2;
const unsigned int rUDO_CLIP_STARTMARGIN = 0x4; // added by the high-quality loop itself
const unsigned int rUDO_CLIP_NEAREDGE = 0x8;
const unsigned int rUDO_CLIP_TESTED = rUDO_CLIP_MOVED | rUDO_CLIP_STARTMARGIN | rUDO_CLIP_NEAREDGE;

// The pattern state of one patterned line, on DrawLine's stack for one call. The
// patterned rasterisers fill the working fields (active colours, position, position step).
struct rUDO_Line_patternStyle
{
    const rUDO_Pattern* m_pkPattern;
    const unsigned int* m_puiColors;       // 512 entries: one period, then the same mirrored
    const unsigned int* m_puiActiveColors; // working field
    int32_t m_fxPos;                       // working field
    int32_t m_fxPosStep;                   // working field
    int32_t m_fxStep;                      // 16.16 periods per pixel of line length
    int32_t m_fxPhase;                     // 16.16 position at the start point, fraction only
    bool m_bReverse;                       // the wide set-up swapped the end points
    const rUDO_Vector2* m_pkStart;         // the caller's unclipped start point
};

// The line code of one span renderer and one style (a colour word of the destination,
// or rUDO_Line_patternStyle* for a patterned line): the thin-line loop and the wide-line
// driver with its rasters.
template <class Style, class Renderer>
struct rUDO_Linedraw_Octant : rUDO_WideRaster<Style, Renderer>
{
    typedef typename Renderer::Pixels Pixels;

    // The one signature of the wide-line rasters: bitmap, style (a colour word of the
    // destination or the pattern state), the band's rows and spans, its geometry and
    // the line flags.
    typedef void (*Raster)(rUDO_Bitmap*, const Style&, const rasterData&, const octantData&, const unsigned int&);

    // Finishes a wide line given in octant form: moves its ends out as the flags ask
    // (the record keeps the change), works out the band's sections along the major axis
    // and its span at the first row with their steps, and runs the raster once. slope,
    // width (at the start) and taper ((end width - start width) / start width) are 16.16.
    static void WideLineInner(rUDO_Bitmap* pkBitmap, octantData& rkLine, int32_t fxSlope, const Style& rkStyle,
                              int32_t fxWidth, int32_t fxTaper, unsigned int uiFlags, Raster pfnRaster)
    {
        const int32_t fxHalf = fxWidth / 2;
        // Half the width laid along the line; fxA is how far a corner lies from its end
        // point along the major axis.
        const int32_t fxB = rUDO_FixMul(fxHalf, rkLine.m_fxDirMajor);
        const int32_t fxA = rUDO_FixMul(fxHalf, rkLine.m_fxDirMinor);
        const int32_t fxAbsA = fxA < 0 ? rUDO_FixSub(0, fxA) : fxA;

        if ((uiFlags & rUDO_LINE_NARROW) == 0)
        {
            // The end point moves one pixel on along the line.
            rkLine.m_fxDeltaMajor = rUDO_FixAdd(rkLine.m_fxDeltaMajor, rkLine.m_fxDirMajor);
            rkLine.m_fxDeltaMinor = rUDO_FixAdd(rkLine.m_fxDeltaMinor, rkLine.m_fxDirMinor);
        }
        else
        {
            // Both ends move out by a quarter of the width, an eighth with half extension;
            // the far end also by the same share of the width change, on the major axis
            // and in the length only.
            const unsigned int uiHalf = (uiFlags & rUDO_LINE_HALFEXTEND) != 0 ? 1u : 0u;
            rkLine.m_fxStartMajor = rUDO_FixSub(rkLine.m_fxStartMajor, rUDO_ASR(fxB, 1 + uiHalf));
            rkLine.m_fxStartMinor = rUDO_FixSub(rkLine.m_fxStartMinor, rUDO_ASR(fxA, 1 + uiHalf));
            rkLine.m_fxDeltaMajor = rUDO_FixAdd(rkLine.m_fxDeltaMajor, rUDO_ASR(fxB, uiHalf));
            rkLine.m_fxDeltaMinor = rUDO_FixAdd(rkLine.m_fxDeltaMinor, rUDO_ASR(fxA, uiHalf));
            rkLine.m_fxLength = rUDO_FixAdd(rkLine.m_fxLength, rUDO_ASR(fxWidth, 1 + uiHalf));
            if (fxTaper != 0)
            {
                const uint32_t uiTaper = uint32_t(rUDO_ASR(fxTaper, 8));
                rkLine.m_fxLength =
                    rUDO_FixAdd(rkLine.m_fxLength, int32_t(uiTaper * uint32_t(rUDO_ASR(fxWidth, 10 + uiHalf))));
                rkLine.m_fxDeltaMajor =
                    rUDO_FixAdd(rkLine.m_fxDeltaMajor, int32_t(uiTaper * uint32_t(rUDO_ASR(fxB, 9 + uiHalf))));
            }
        }

        rasterData kRows;
        kRows.m_fxCentreStep = fxSlope;
        kRows.m_fxHalfWidth = rUDO_FixAdd(rUDO_FixMul8(fxSlope, fxA), fxB);
        kRows.m_fxHalfWidthStep = 0;
        int32_t fxAbsAEnd = fxAbsA;
        if (fxTaper != 0)
        {
            // A band that tapers over no length at all has no rows to draw (only negative
            // or non-finite widths get here).
            if (rkLine.m_fxDeltaMajor <= 0)
                return;
            const int64_t iGrowth = int64_t(rUDO_FixMul(fxTaper, kRows.m_fxHalfWidth)) * 65536;
            kRows.m_fxHalfWidthStep = int32_t(uint32_t(uint64_t(iGrowth / rkLine.m_fxDeltaMajor)));
            fxAbsAEnd = rUDO_FixAdd(fxAbsA, rUDO_FixMul(fxTaper, fxAbsA));
        }

        const int32_t fxEnd = rUDO_FixAdd(rkLine.m_fxStartMajor, rkLine.m_fxDeltaMajor);
        const int32_t fxCorner = rUDO_FixSub(rkLine.m_fxStartMajor, fxAbsA);
        kRows.m_fxFirstRow = int32_t((uint32_t(fxCorner) + 0x7FFFu) & 0xFFFF0000u);
        kRows.m_fxStartTriEnd =
            int32_t((uint32_t(rUDO_FixAdd(rkLine.m_fxStartMajor, fxAbsA)) & 0xFFFF0000u) + 0x10000u);
        kRows.m_fxMiddleEnd = int32_t(uint32_t(rUDO_FixSub(fxEnd, fxAbsAEnd)) & 0xFFFF0000u);
        kRows.m_fxLastRow = rUDO_FixAdd(fxEnd, fxAbsAEnd);

        // Back from the start point to the first corner's row, then on to the rounded row.
        int32_t fxCentre = rUDO_FixSub(rkLine.m_fxStartMinor, rUDO_FixMul8(fxSlope, fxAbsA));
        fxCentre = rUDO_FixAdd(fxCentre, rUDO_FixMul(fxSlope, rUDO_FixSub(kRows.m_fxFirstRow, fxCorner)));
        // The high-quality edge filter is centred itself, except on the clipped path.
        if ((uiFlags & rUDO_LINE_HQAA) == 0 || (uiFlags & rUDO_LINE_ONEDGE) != 0)
            fxCentre = rUDO_FixAdd(fxCentre, 0x8000);
        kRows.m_fxCentre = fxCentre;

        pfnRaster(pkBitmap, rkStyle, kRows, rkLine, uiFlags);
    }

    // The rasters WideLineInner runs (rasterShort, rasterLongV, rasterShortClip,
    // rasterPatternV, rasterPatternClip) are those of the base.

    // The anti-aliased (and plain) thin-line loop: one group of pixels per whole major
    // step. All coordinates are 16.16; majorStart is the end with the smaller major
    // coordinate, slope the minor change per major pixel (|slope| <= 1). Without clip
    // bits nothing is tested, so the caller keeps every group inside the bounds; with
    // any of them each pixel is tested against the bounds.
    static void ThinLineInner(rUDO_Bitmap* pkBitmap, int32_t fxMajorStart, int32_t fxMinorStart, int32_t fxSlope,
                              int32_t fxMajorLength, const Style& rkColor, unsigned int uiFlags, int32_t fxMajorMax,
                              int32_t fxMinorMax, int32_t fxMajorMin, int32_t fxMinorMin, unsigned int uiClipFlags)
    {
        // The nearest whole pixel; a half goes to the lower one.
        const int64_t fxFirst = (int64_t(fxMajorStart) + 0x7FFF) & ~int64_t(0xFFFF);
        // Minor coordinate at the rounded start, corrected at 8 fractional bits per factor.
        const int32_t iCorrection = rUDO_ASR(fxSlope, 8) * rUDO_ASR(int32_t(fxFirst - fxMajorStart), 8);
        uint32_t uiMinor = uint32_t(fxMinorStart) + uint32_t(iCorrection);
        if ((uiFlags & rUDO_LINE_AA) == 0)
            uiMinor += 0x8000u;
        if ((uiFlags & rUDO_LINE_HQAA) != 0)
        {
            uiMinor -= 0x17333u;
            if (int32_t(uiMinor) < fxMinorMin)
                uiClipFlags |= rUDO_CLIP_STARTMARGIN;
        }
        const bool bClipped = (uiClipFlags & rUDO_CLIP_TESTED) != 0;
        int64_t fxLast = int64_t(fxMajorStart) + fxMajorLength + (bClipped ? 0x8000 : 0);
        if (fxLast > fxMajorMax)
            fxLast = fxMajorMax;
        if (fxFirst > fxLast)
            return;

        const typename Pixels::Pixel kColor = rkColor;
        const ptrdiff_t iStep = Renderer::GroupStep(pkBitmap);
        unsigned char aubWeights[Renderer::TAPS];
        if (!bClipped)
        {
            for (int64_t fxMajor = fxFirst; fxMajor <= fxLast; fxMajor += 0x10000, uiMinor += uint32_t(fxSlope))
            {
                Renderer::Weights(int32_t(uiMinor), aubWeights);
                const int32_t iMajor = int32_t(fxMajor >> 16);
                const int32_t iMinor = rUDO_ASR(int32_t(uiMinor), 16);
                // Only a broken rUDO_NOCLIP promise gets here with a negative index: the
                // group is kept from reaching before the first pixel.
                unsigned char* pubPixel = reinterpret_cast<unsigned char*>(
                    Renderer::Address(pkBitmap, iMajor < 0 ? 0 : iMajor, iMinor < 0 ? 0 : iMinor));
                for (int k = 0; k < Renderer::TAPS; ++k, pubPixel += iStep)
                    Renderer::Write(reinterpret_cast<typename Pixels::Pixel*>(pubPixel), kColor, aubWeights[k]);
            }
            return;
        }

        const int32_t iMajorLo = rUDO_ASR(fxMajorMin, 16);
        const int32_t iMajorHi = rUDO_ASR(fxMajorMax, 16);
        const int32_t iMinorLo = rUDO_ASR(fxMinorMin, 16);
        const int32_t iMinorHi = rUDO_ASR(fxMinorMax, 16);
        for (int64_t fxMajor = fxFirst; fxMajor <= fxLast; fxMajor += 0x10000, uiMinor += uint32_t(fxSlope))
        {
            // Skipped steps still advance the minor coordinate, so the drawn part lies
            // where the whole line would.
            const int32_t iMajor = int32_t(fxMajor >> 16);
            if (iMajor < iMajorLo || iMajor > iMajorHi)
                continue;
            const int32_t iMinor = rUDO_ASR(int32_t(uiMinor), 16);
            Renderer::Weights(int32_t(uiMinor), aubWeights);
            for (int k = 0; k < Renderer::TAPS; ++k)
            {
                const int64_t iAt = int64_t(iMinor) + k;
                if (iAt >= iMinorLo && iAt <= iMinorHi)
                    Renderer::Write(Renderer::Address(pkBitmap, iMajor, int32_t(iAt)), kColor, aubWeights[k]);
            }
        }
    }
};

// The line entry of one destination format. Pixels is a pixel policy of
// rUDO_LinePixels.h. Not re-entrant: the clipper's region and margin are library-wide.
template <class Pixels>
class rUDO_Linedraw
{
public:
    typedef typename Pixels::Pixel Pixel;

    // Draws p1 to p2, w1 wide at p1 and w2 at p2, in a colour word of the destination's
    // format. Non-finite points or widths, and an empty clip rectangle, draw nothing.
    static void DrawLine(rUDO_Bitmap* pkBitmap, const rUDO_Vector2& kP1, const rUDO_Vector2& kP2,
                         unsigned int uiColor, unsigned int uiFlags, float fW1, float fW2)
    {
        if (pkBitmap == nullptr || !std::isfinite(kP1.x) || !std::isfinite(kP1.y) || !std::isfinite(kP2.x) ||
            !std::isfinite(kP2.y) || !std::isfinite(fW1) || !std::isfinite(fW2))
            return;

        rUDO_Line_patternStyle kStyle = {};
        kStyle.m_pkStart = &kP1;

        // Without anti-aliasing widths snap to a whole number minus one half.
        if ((uiFlags & rUDO_LINE_AA) == 0)
        {
            fW1 = std::ceil(fW1 - 0.5f) - 0.5f;
            fW2 = std::ceil(fW2 - 0.5f) - 0.5f;
        }
        float fMax = fW1 >= fW2 ? fW1 : fW2;
        if (fMax < 1.0f)
        {
            fW1 = 1.0f;
            fW2 = 1.0f;
            fMax = 1.0f;
        }
        if (fMax < 3.0f)
        {
            uiFlags &= ~(rUDO_LINE_STARTCAP | rUDO_LINE_ENDCAP);
            uiFlags |= rUDO_LINE_NARROW;
        }
        // A patterned line always takes the wide path, whatever its width.
        const bool bThin = fMax <= 1.0f && (uiFlags & rUDO_LINE_PATTERN) == 0;

        if ((uiFlags & rUDO_LINE_PATTERN) != 0 && !SetUpPattern(pkBitmap, kP1, kP2, uiFlags, kStyle))
            return;
        if (pkBitmap->IsClipEmpty() || pkBitmap->GetPixels() == nullptr)
            return;

        if ((uiFlags & rUDO_NOCLIP) != 0)
        {
            if (bThin)
            {
                // Only the major coordinate is bounded.
                ThinLineClipped(pkBitmap, kP1, kP2, uiColor, uiFlags, &kStyle, 2048.0f, 2048.0f, 0.0f, 0.0f, 0);
                return;
            }
            WideLineClipped(pkBitmap, kP1, kP2, uiColor, fW1, fW2, uiFlags, &kStyle);
            DrawCaps(pkBitmap, kP1, kP2, uiColor, uiFlags, fW1, fW2);
            return;
        }

        float fX1 = float(pkBitmap->GetClipX1());
        float fY1 = float(pkBitmap->GetClipY1());
        float fX2 = float(pkBitmap->GetClipX2());
        float fY2 = float(pkBitmap->GetClipY2());
        const float fMargin = QualityMargin(uiFlags);
        float fRegionX1 = fX1, fRegionY1 = fY1, fRegionX2 = fX2, fRegionY2 = fY2;
        if (!bThin)
        {
            // The far sides grow by one less, as the region adds one pixel there itself.
            const float fExtra = std::ceil(fMax * 0.708f);
            fRegionX1 -= fExtra;
            fRegionY1 -= fExtra;
            fRegionX2 += fExtra - 1.0f;
            fRegionY2 += fExtra - 1.0f;
        }
        rUDO_Clipper::InitRegionV(fRegionX1, fRegionY1, fRegionX2, fRegionY2, 0.0001f);

        rUDO_Vector2 kA = kP1;
        rUDO_Vector2 kB = kP2;
        unsigned int uiClip;
        if (fW1 != fW2)
        {
            float fT0 = 0.0f, fT1 = 1.0f;
            uiClip = rUDO_Clipper::ClipLinePara(kA, kB, fT0, fT1);
            if ((uiClip & rUDO_CLIP_MOVED) != 0)
            {
                const float fW1Before = fW1;
                const float fDelta = fW2 - fW1;
                if (fT1 < 1.0f)
                    fW2 = fW1Before + fT1 * fDelta;
                if (fT0 > 0.0f)
                    fW1 = fW1Before + fT0 * fDelta;
            }
            // The parametric clip never reports the near-border bit, yet a thin loop's
            // groups reach past the line: near the border they must run tested.
            if (bThin && (NearBorder(kP1, fRegionX1, fRegionY1, fRegionX2, fRegionY2, fMargin) ||
                          NearBorder(kP2, fRegionX1, fRegionY1, fRegionX2, fRegionY2, fMargin)))
                uiClip |= rUDO_CLIP_NEAREDGE;
        }
        else
        {
            // The fringe of a line just outside the rectangle still reaches into it.
            const float fWiden = fMargin > 1.0f ? fMargin - 1.0f : 1.0f;
            rUDO_Clipper::SetOverFlowMargin(fMargin);
            uiClip = rUDO_Clipper::ClipLine(kA, kB, true, -fWiden, -fWiden, fWiden, fWiden);
        }
        if ((uiClip & rUDO_CLIP_VISIBLE) == 0)
            return;

        if (bThin)
        {
            ThinLineClipped(pkBitmap, kA, kB, uiColor, uiFlags, &kStyle, fX2, fY2, fX1, fY1, uiClip);
            return;
        }
        WideLineOnEdge(pkBitmap, kA, kB, uiColor, fW1, fW2,
                       uiFlags | rUDO_LINE_NARROW | rUDO_LINE_HALFEXTEND | rUDO_LINE_ONEDGE, &kStyle);
        DrawCaps(pkBitmap, kP1, kP2, uiColor, uiFlags, fW1, fW2);
    }

    // A line that DrawLine found thin, already clipped: chooses the major axis, runs
    // the line forwards along it and hands it to the loop of its quality. The bounds
    // are the inclusive first and last drawable pixels.
    static void ThinLineClipped(rUDO_Bitmap* pkBitmap, const rUDO_Vector2& kA, const rUDO_Vector2& kB,
                                unsigned int uiColor, unsigned int uiFlags, void*, float fXMax, float fYMax,
                                float fXMin, float fYMin, unsigned int uiClipFlags)
    {
        float fDX = kB.x - kA.x;
        float fDY = kB.y - kA.y;
        // A diagonal and a zero-length line are y-major.
        const bool bXMajor = std::fabs(fDY) < std::fabs(fDX);
        const rUDO_Vector2* pkStart = &kA;
        if ((bXMajor && fDX < 0.0f) || (!bXMajor && fDY < 0.0f))
        {
            pkStart = &kB;
            fDX = -fDX;
            fDY = -fDY;
        }
        const float fMajorDelta = bXMajor ? fDX : fDY;
        const float fMinorDelta = bXMajor ? fDY : fDX;
        const int32_t fxSlope = fMajorDelta > 0.001f ? rUDO_LineFix(fMinorDelta / fMajorDelta) : 0;
        const Pixel kColor = Pixels::FromWord(uiColor);

        const int32_t fxMajorStart = rUDO_LineFix(bXMajor ? pkStart->x : pkStart->y);
        const int32_t fxMinorStart = rUDO_LineFix(bXMajor ? pkStart->y : pkStart->x);
        const int32_t fxLength = rUDO_LineFix(fMajorDelta);
        const int32_t fxMajorMax = rUDO_LineFix(bXMajor ? fXMax : fYMax);
        const int32_t fxMinorMax = rUDO_LineFix(bXMajor ? fYMax : fXMax);
        const int32_t fxMajorMin = rUDO_LineFix(bXMajor ? fXMin : fYMin);
        const int32_t fxMinorMin = rUDO_LineFix(bXMajor ? fYMin : fXMin);

#define RUDO_THIN_LINE(RENDERER)                                                                                    \
    rUDO_Linedraw_Octant<Pixel, RENDERER<Pixels> >::ThinLineInner(pkBitmap, fxMajorStart, fxMinorStart, fxSlope,   \
                                                                  fxLength, kColor, uiFlags, fxMajorMax,           \
                                                                  fxMinorMax, fxMajorMin, fxMinorMin, uiClipFlags)
        if ((uiFlags & rUDO_LINE_HQAA) != 0)
        {
            if (bXMajor)
                RUDO_THIN_LINE(rUDO_VSpanRender_HQAA);
            else
                RUDO_THIN_LINE(rUDO_HSpanRender_HQAA);
        }
        else if ((uiFlags & rUDO_LINE_AA) != 0)
        {
            if (bXMajor)
                RUDO_THIN_LINE(rUDO_VSpanRender_AA);
            else
                RUDO_THIN_LINE(rUDO_HSpanRender_AA);
        }
        else if (bXMajor)
            RUDO_THIN_LINE(rUDO_VSpanRender);
        else
            RUDO_THIN_LINE(rUDO_HSpanRender);
#undef RUDO_THIN_LINE
    }

    // A wide line the caller promises lies inside the bitmap (rUDO_NOCLIP), drawn by
    // rasters without clip tests. The colour word is used for solid lines, the pattern
    // record (DrawLine's) for patterned ones.
    static void WideLineClipped(rUDO_Bitmap* pkBitmap, const rUDO_Vector2& kP1, const rUDO_Vector2& kP2,
                                unsigned int uiColor, float fW1, float fW2, unsigned int uiFlags, void* pPattern)
    {
        rUDO_WideLineSetUp_t kSetUp;
        if (SetUpWideLine(pkBitmap, kP1, kP2, fW1, fW2, uiFlags, pPattern, false, kSetUp))
            DrawWideLine(pkBitmap, kSetUp, uiColor, uiFlags, pPattern);
    }
    // A wide line DrawLine has clipped: 0.5 off both widths, drawn by rasters that test
    // every span against the bitmap's clip rectangle.
    static void WideLineOnEdge(rUDO_Bitmap* pkBitmap, const rUDO_Vector2& kP1, const rUDO_Vector2& kP2,
                               unsigned int uiColor, float fW1, float fW2, unsigned int uiFlags, void* pPattern)
    {
        rUDO_WideLineSetUp_t kSetUp;
        if (SetUpWideLine(pkBitmap, kP1, kP2, fW1, fW2, uiFlags, pPattern, true, kSetUp))
            DrawWideLine(pkBitmap, kSetUp, uiColor, uiFlags, pPattern);
    }

    // The float part of both wide entries: turns the line forwards along its major axis,
    // raises the start width to 1, and fills the octant record (with the clip rectangle
    // for a clipped line) and the choice of renderer and raster. Setting up a reversed
    // patterned line marks the pattern record reversed. False for a line of length
    // 0.0001 or less, which is not drawn.
    static bool SetUpWideLine(const rUDO_Bitmap* pkBitmap, const rUDO_Vector2& kP1, const rUDO_Vector2& kP2,
                              float fW1, float fW2, unsigned int uiFlags, void* pPattern, bool bOnEdge,
                              rUDO_WideLineSetUp_t& rkSetUp)
    {
        float fStartWidth = fW1;
        float fEndWidth = fW2;
        if (bOnEdge)
        {
            fStartWidth -= 0.5f;
            fEndWidth -= 0.5f;
        }
        float fWidthChange = fEndWidth - fStartWidth;
        const float fDX = kP2.x - kP1.x;
        const float fDY = kP2.y - kP1.y;
        const bool bXMajor = std::fabs(fDY) < std::fabs(fDX);
        float fMajor = bXMajor ? fDX : fDY;
        float fMinor = bXMajor ? fDY : fDX;
        const rUDO_Vector2* pkStart = &kP1;
        if (fMajor < 0.0f)
        {
            fMajor = -fMajor;
            fMinor = -fMinor;
            fWidthChange = -fWidthChange;
            pkStart = &kP2;
            fStartWidth = fEndWidth;
            if ((uiFlags & rUDO_LINE_PATTERN) != 0 && pPattern != nullptr)
                static_cast<rUDO_Line_patternStyle*>(pPattern)->m_bReverse = true;
        }
        if (fStartWidth < 1.0f)
            fStartWidth = 1.0f;
        const float fTaper = fWidthChange != 0.0f ? fWidthChange / fStartWidth : 0.0f;
        const float fLength = std::sqrt(fMinor * fMinor + fMajor * fMajor);
        if (fLength <= 0.0001f)
            return false;
        const float fInverse = 1.0f / fLength;
        const float fSlope = fMajor > 0.1f ? fMinor / fMajor : 0.0f;

        octantData& rkLine = rkSetUp.m_kLine;
        rkLine.m_fxStartMajor = rUDO_LineFix(bXMajor ? pkStart->x : pkStart->y);
        rkLine.m_fxStartMinor = rUDO_LineFix(bXMajor ? pkStart->y : pkStart->x);
        rkLine.m_fxDeltaMajor = rUDO_LineFix(fMajor);
        rkLine.m_fxDeltaMinor = rUDO_LineFix(fMinor);
        rkLine.m_fxDirMajor = rUDO_LineFix(fInverse * fMajor);
        rkLine.m_fxDirMinor = rUDO_LineFix(fInverse * fMinor);
        rkLine.m_fxLength = rUDO_LineFix(fLength);
        rkLine.m_fxClipMajorMin = rkLine.m_fxClipMajorMax = rkLine.m_fxClipMinorMin = rkLine.m_fxClipMinorMax = 0;
        const bool bSmooth = (uiFlags & (rUDO_LINE_AA | rUDO_LINE_HQAA)) != 0;
        if (bOnEdge)
        {
            // The clip rectangle lies inside the bitmap, so its coordinates fit 16.16.
            const uint32_t uiX1 = uint32_t(pkBitmap->GetClipX1()) << 16, uiX2 = uint32_t(pkBitmap->GetClipX2()) << 16;
            const uint32_t uiY1 = uint32_t(pkBitmap->GetClipY1()) << 16, uiY2 = uint32_t(pkBitmap->GetClipY2()) << 16;
            rkLine.m_fxClipMajorMin = int32_t(bXMajor ? uiX1 : uiY1);
            rkLine.m_fxClipMajorMax = int32_t(bXMajor ? uiX2 : uiY2);
            rkLine.m_fxClipMinorMin = int32_t(bXMajor ? uiY1 : uiX1);
            // Anti-aliased rasters clip each pixel against an exclusive bound.
            rkLine.m_fxClipMinorMax = int32_t((bXMajor ? uiY2 : uiX2) + (bSmooth ? 0x10000u : 0u));
        }

        rkSetUp.m_fxSlope = rUDO_LineFix(fSlope);
        rkSetUp.m_fxWidth = rUDO_LineFix(fStartWidth);
        rkSetUp.m_fxTaper = rUDO_LineFix(fTaper);
        rkSetUp.m_bXMajor = bXMajor;
        rkSetUp.m_uiQuality = (uiFlags & rUDO_LINE_HQAA) != 0 ? rUDO_LINE_HQAA : (uiFlags & rUDO_LINE_AA);
        if ((uiFlags & rUDO_LINE_PATTERN) != 0)
            rkSetUp.m_eRaster = bOnEdge ? rUDO_WIDERASTER_PATTERNCLIP : rUDO_WIDERASTER_PATTERNV;
        else if (bOnEdge)
            rkSetUp.m_eRaster = rUDO_WIDERASTER_SHORTCLIP;
        else
            // A line wider than long has no middle part to fill untested.
            rkSetUp.m_eRaster = fStartWidth > fLength ? rUDO_WIDERASTER_SHORT : rUDO_WIDERASTER_LONGV;
        return true;
    }

    // A filled round dot, always clipped to the clip rectangle; rUDO_LINE_AA smooths
    // its edge and rUDO_LINE_HQAA widens it (and, with rUDO_LINE_AA from radius 6 on,
    // softens its rim over two pixels). A dot of radius 1 or less is one pixel, or with
    // rUDO_LINE_AA a 2 x 2 splat shared out by its position through the gamma ramp.
    static void DrawDot(rUDO_Bitmap* pkBitmap, float fX, float fY, float fRadius, unsigned int uiColor,
                        unsigned int uiFlags)
    {
        if (pkBitmap == nullptr || pkBitmap->IsClipEmpty() || pkBitmap->GetPixels() == nullptr)
            return;
        const Pixel kColor = Pixels::FromWord(uiColor);
        if (fRadius <= 1.0f)
            SmallDot(pkBitmap, fX, fY, kColor, uiFlags);
        else
            Disc(pkBitmap, fX, fY, fRadius, kColor, uiFlags);
    }

private:
    // Runs the driver of the chosen renderer, style and raster.
    static void DrawWideLine(rUDO_Bitmap* pkBitmap, rUDO_WideLineSetUp_t& rkSetUp, unsigned int uiColor,
                             unsigned int uiFlags, void* pPattern)
    {
        if (rkSetUp.m_uiQuality == rUDO_LINE_HQAA)
        {
            if (rkSetUp.m_bXMajor)
                DrawWideLineWith<rUDO_VSpanRender_HQAA<Pixels> >(pkBitmap, rkSetUp, uiColor, uiFlags, pPattern);
            else
                DrawWideLineWith<rUDO_HSpanRender_HQAA<Pixels> >(pkBitmap, rkSetUp, uiColor, uiFlags, pPattern);
        }
        else if (rkSetUp.m_uiQuality == rUDO_LINE_AA)
        {
            if (rkSetUp.m_bXMajor)
                DrawWideLineWith<rUDO_VSpanRender_AA<Pixels> >(pkBitmap, rkSetUp, uiColor, uiFlags, pPattern);
            else
                DrawWideLineWith<rUDO_HSpanRender_AA<Pixels> >(pkBitmap, rkSetUp, uiColor, uiFlags, pPattern);
        }
        else if (rkSetUp.m_bXMajor)
            DrawWideLineWith<rUDO_VSpanRender<Pixels> >(pkBitmap, rkSetUp, uiColor, uiFlags, pPattern);
        else
            DrawWideLineWith<rUDO_HSpanRender<Pixels> >(pkBitmap, rkSetUp, uiColor, uiFlags, pPattern);
    }
    template <class Renderer>
    static void DrawWideLineWith(rUDO_Bitmap* pkBitmap, rUDO_WideLineSetUp_t& rkSetUp, unsigned int uiColor,
                                 unsigned int uiFlags, void* pPattern)
    {
        if (rkSetUp.m_eRaster == rUDO_WIDERASTER_PATTERNV || rkSetUp.m_eRaster == rUDO_WIDERASTER_PATTERNCLIP)
        {
            typedef rUDO_Linedraw_Octant<rUDO_Line_patternStyle*, Renderer> Octant;
            rUDO_Line_patternStyle* const pkStyle = static_cast<rUDO_Line_patternStyle*>(pPattern);
            Octant::WideLineInner(pkBitmap, rkSetUp.m_kLine, rkSetUp.m_fxSlope, pkStyle, rkSetUp.m_fxWidth,
                                  rkSetUp.m_fxTaper, uiFlags,
                                  rkSetUp.m_eRaster == rUDO_WIDERASTER_PATTERNV ? &Octant::rasterPatternV
                                                                                : &Octant::rasterPatternClip);
            return;
        }
        typedef rUDO_Linedraw_Octant<Pixel, Renderer> Octant;
        const Pixel kColor = Pixels::FromWord(uiColor);
        typename Octant::Raster pfnRaster = &Octant::rasterShortClip;
        if (rkSetUp.m_eRaster == rUDO_WIDERASTER_SHORT)
            pfnRaster = &Octant::rasterShort;
        else if (rkSetUp.m_eRaster == rUDO_WIDERASTER_LONGV)
            pfnRaster = &Octant::rasterLongV;
        Octant::WideLineInner(pkBitmap, rkSetUp.m_kLine, rkSetUp.m_fxSlope, kColor, rkSetUp.m_fxWidth,
                              rkSetUp.m_fxTaper, uiFlags, pfnRaster);
    }

    static void SmallDot(rUDO_Bitmap* pkBitmap, float fX, float fY, Pixel kColor, unsigned int uiFlags)
    {
        const int32_t iX = eC_SaturateToInt(fX);
        const int32_t iY = eC_SaturateToInt(fY);
        if (iX < pkBitmap->GetClipX1() || iY < pkBitmap->GetClipY1() || iX > pkBitmap->GetClipX2() ||
            iY > pkBitmap->GetClipY2())
            return;
        Pixel* pPixel = DotPixel(pkBitmap, iX, iY);
        if ((uiFlags & rUDO_LINE_AA) == 0)
        {
            Pixels::Store(pPixel, kColor);
            return;
        }
        const unsigned int uiFX = (uint32_t(rUDO_LineFix(fX)) >> 8) & 255u;
        const unsigned int uiFY = (uint32_t(rUDO_LineFix(fY)) >> 8) & 255u;
        const unsigned char* const pubG = g_rUDO_ubGammaRamp;
        const bool bRight = iX < pkBitmap->GetClipX2();
        const bool bDown = iY < pkBitmap->GetClipY2();
        if (uiFX == 0 && uiFY == 0)
            Pixels::Cover(pPixel, kColor);
        else if (uiFY == 0)
        {
            Pixels::Blend(pPixel, kColor, pubG[255 - uiFX]);
            if (bRight)
                Pixels::Blend(DotPixel(pkBitmap, iX + 1, iY), kColor, pubG[uiFX]);
        }
        else if (uiFX == 0)
        {
            Pixels::Blend(pPixel, kColor, pubG[255 - uiFY]);
            if (bDown)
                Pixels::Blend(DotPixel(pkBitmap, iX, iY + 1), kColor, pubG[uiFY]);
        }
        else
        {
            Pixels::Blend(pPixel, kColor, pubG[((255 - uiFX) * (255 - uiFY)) >> 8]);
            if (bRight)
                Pixels::Blend(DotPixel(pkBitmap, iX + 1, iY), kColor, pubG[(uiFX * (255 - uiFY)) >> 8]);
            if (bRight && bDown)
                Pixels::Blend(DotPixel(pkBitmap, iX + 1, iY + 1), kColor, pubG[(uiFX * uiFY) >> 8]);
            if (bDown)
                Pixels::Blend(DotPixel(pkBitmap, iX, iY + 1), kColor, pubG[(uiFY * (255 - uiFX)) >> 8]);
        }
    }

    // The disc: v = (r'^2 - (X - x)^2 - (Y - y)^2) / 2r', a pixel's distance inside the
    // rim (exact on it), summed by forward differences in 16.16 over the clipped box.
    static void Disc(rUDO_Bitmap* pkBitmap, float fX, float fY, float fRadius, Pixel kColor, unsigned int uiFlags)
    {
        const bool bAA = (uiFlags & rUDO_LINE_AA) != 0;
        const bool bHQ = (uiFlags & rUDO_LINE_HQAA) != 0;
        const float fR = fRadius + ((bHQ && fRadius >= 6.0f) || (!bHQ && !bAA) ? 0.5f : 0.25f);
        const bool bSoftRim = bAA && bHQ && fRadius >= 6.0f;

        rUDO_DiscTerms_t kTerms;
        if (!rUDO_SetUpDisc(fX, fY, fR, pkBitmap->GetClipX1(), pkBitmap->GetClipY1(), pkBitmap->GetClipX2(),
                            pkBitmap->GetClipY2(), bSoftRim, kTerms))
            return;

        const int32_t fxD2 = kTerms.m_fxD2;
        int32_t fxCY = kTerms.m_fxCY, fxDY = kTerms.m_fxDY;
        for (int64_t j = 0; j < kTerms.m_iHeight; ++j)
        {
            Pixel* const pRow = DotPixel(pkBitmap, kTerms.m_iLeft, int32_t(kTerms.m_iTop + j));
            int32_t fxV = rUDO_FixAdd(kTerms.m_fxCX, fxCY);
            int32_t fxDX = kTerms.m_fxDX;
            bool bRun = false;
            for (int64_t i = 0; i < kTerms.m_iWidth;)
            {
                const bool bSolid = bAA ? fxV >= 0x10000 : fxV > 0x8000;
                if (bSolid)
                {
                    // The pixels up to as far from the centre on the other side are solid
                    // as well, so that run is written without looking.
                    const int64_t iCount = kTerms.m_iWidth - kTerms.m_iSkipX - 3 - 2 * i;
                    if (iCount >= 2)
                    {
                        for (int64_t k = 0; k < iCount; ++k)
                            Solid(pRow + i + k, kColor, bAA);
                        rUDO_DiscAdvance(fxV, fxDX, fxD2, iCount);
                        i += iCount;
                        bRun = true;
                        continue;
                    }
                    Solid(pRow + i, kColor, bAA);
                }
                else if (bAA && fxV > 0)
                    Pixels::Blend(pRow + i, kColor, unsigned(fxV >> 8));
                else if (bAA && bRun)
                    break;
                rUDO_DiscAdvance(fxV, fxDX, fxD2, 1);
                ++i;
            }
            rUDO_DiscAdvance(fxCY, fxDY, fxD2, 1);
        }
    }
    static void Solid(Pixel* p, Pixel kColor, bool bAA)
    {
        if (bAA)
            Pixels::Cover(p, kColor);
        else
            Pixels::Store(p, kColor);
    }
    // The caller keeps (x, y) inside the clip rectangle.
    static Pixel* DotPixel(const rUDO_Bitmap* pkBitmap, int32_t iX, int32_t iY)
    {
        return reinterpret_cast<Pixel*>(pkBitmap->PixelAt(unsigned(iX), unsigned(iY), Pixels::BYTES));
    }

    // The overflow margin of a quality: how far a thin loop's groups reach past the line.
    static float QualityMargin(unsigned int uiFlags)
    {
        if ((uiFlags & rUDO_LINE_HQAA) != 0)
            return 5.0f;
        if ((uiFlags & rUDO_LINE_AA) != 0)
            return 3.0f;
        return 1.0f;
    }

    // The clipper's near-border test of one point against the region of DrawLine.
    static bool NearBorder(const rUDO_Vector2& kPoint, float fX1, float fY1, float fX2, float fY2, float fMargin)
    {
        const float fRight = fX2 + 1.0f - 0.0001f;
        const float fBottom = fY2 + 1.0f - 0.0001f;
        return kPoint.x < fX1 + fMargin || kPoint.x > fRight - fMargin || kPoint.y < fY1 + fMargin ||
               kPoint.y > fBottom - fMargin;
    }

    // Round caps on the caller's unclipped end points, always clipped and in the colour.
    static void DrawCaps(rUDO_Bitmap* pkBitmap, const rUDO_Vector2& kP1, const rUDO_Vector2& kP2,
                         unsigned int uiColor, unsigned int uiFlags, float fW1, float fW2)
    {
        if ((uiFlags & rUDO_LINE_STARTCAP) != 0)
            DrawDot(pkBitmap, kP1.x, kP1.y, fW1 * 0.5f, uiColor, uiFlags & rUDO_LINE_QUALITY);
        if ((uiFlags & rUDO_LINE_ENDCAP) != 0)
            DrawDot(pkBitmap, kP2.x, kP2.y, fW2 * 0.5f, uiColor, uiFlags & rUDO_LINE_QUALITY);
    }

    // Reads the screen's pattern state into the record and, for a fitted or continued
    // line, moves the stored phase on for the next line. False, and nothing changes,
    // without a screen or without a pattern.
    static bool SetUpPattern(rUDO_Bitmap* pkBitmap, const rUDO_Vector2& kP1, const rUDO_Vector2& kP2,
                             unsigned int uiFlags, rUDO_Line_patternStyle& rkStyle)
    {
        rUDO_Screen* pkScreen = pkBitmap->GetScreen();
        if (pkScreen == nullptr)
            return false;
        rUDO_RenderState& rkStates = pkScreen->GetRenderState();
        const rUDO_Pattern* pkPattern = static_cast<const rUDO_Pattern*>(rkStates.GetPointer(rUDO_RenderState::rUDO_RS_PATTERN));
        if (pkPattern == nullptr)
            return false;
        float fStep = rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNSTEP);
        const float fPhase = rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPHASE);
        if ((uiFlags & (rUDO_LINE_PATTERN_FIT | rUDO_LINE_PATTERN_CONTINUE)) != 0)
        {
            const float fDX = kP2.x - kP1.x;
            const float fDY = kP2.y - kP1.y;
            const float fLength = std::sqrt(fDX * fDX + fDY * fDY);
            if (fLength > 0.0f)
            {
                const float fPeriod = rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPERIOD);
                if ((uiFlags & rUDO_LINE_PATTERN_FIT) != 0)
                {
                    if ((uiFlags & rUDO_LINE_PATTERN_CONTINUE) != 0)
                    {
                        const float fNext = fPhase + fStep * fPeriod;
                        rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERNPHASE, fNext);
                    }
                    if (fLength != fPeriod)
                        fStep = fStep * (fPeriod / fLength);
                }
                else
                {
                    const float fNext = fPhase + fLength * fStep;
                    rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERNPHASE, fNext);
                }
            }
        }
        rkStyle.m_pkPattern = pkPattern;
        rkStyle.m_puiColors = pkPattern->GetColors();
        rkStyle.m_fxStep = rUDO_LineFix(fStep);
        rkStyle.m_fxPhase = int32_t(uint32_t(rUDO_LineFix(fPhase)) & 0xFFFFu);
        rkStyle.m_bReverse = false;
        return true;
    }
};

#endif
