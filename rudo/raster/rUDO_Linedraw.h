#ifndef RUDO_LINEDRAW_H
#define RUDO_LINEDRAW_H

#include "rudo/raster/rUDO_LinePixels.h"
#include "rudo/raster/rUDO_SpanRender.h"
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

// 16.16 of a float: truncation toward zero, saturating.
inline int32_t rUDO_LineFix(float fValue)
{
    return eC_SaturateToInt(static_cast<double>(fValue) * 65536.0);
}

// The anti-aliased (and plain) thin-line loop of one span renderer: one group of
// pixels per whole major step. All coordinates are 16.16; majorStart is the end with
// the smaller major coordinate, slope the minor change per major pixel (|slope| <= 1).
// Without clip bits nothing is tested, so the caller keeps every group inside the
// bounds; with any of them each pixel is tested against the bounds.
template <class Style, class Renderer>
struct rUDO_Linedraw_Octant
{
    typedef typename Renderer::Pixels Pixels;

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

    // Wide and tapered lines, patterned lines and round dots come with the wide-line
    // rasteriser; until then each of these entries says so in the log and draws nothing.
    static void WideLineClipped(rUDO_Bitmap*, const rUDO_Vector2&, const rUDO_Vector2&, unsigned int, float, float,
                                unsigned int, void*)
    {
        CGUITrace::LogError("rUDO_Linedraw::WideLineClipped: wide and patterned lines are not drawn yet; nothing "
                            "is drawn.\n");
    }
    static void WideLineOnEdge(rUDO_Bitmap*, const rUDO_Vector2&, const rUDO_Vector2&, unsigned int, float, float,
                               unsigned int, void*)
    {
        CGUITrace::LogError("rUDO_Linedraw::WideLineOnEdge: wide and patterned lines are not drawn yet; nothing "
                            "is drawn.\n");
    }
    static void DrawDot(rUDO_Bitmap*, float, float, float, unsigned int, unsigned int)
    {
        CGUITrace::LogError("rUDO_Linedraw::DrawDot: dots and round caps are not drawn yet; nothing is drawn.\n");
    }

private:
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
