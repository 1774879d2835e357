#ifndef RUDO_WIDERASTER_H
#define RUDO_WIDERASTER_H

#include "rudo/raster/rUDO_SpanRender.h"
#include "rudo/raster/rUDO_WideLine.h"
#include "rudo/rUDO_ArithShift.h"
#include "rudo/rUDO_Bitmap.h"

#include <cstdint>

// The rasters of a wide line: they walk the rows of the band that the octant driver
// described, keep each row's span and the distance of its start from the start cap up
// to date by additions, and hand the pixels to the span renderer. The distance moves by
// one step computed once, so its rounding accumulates over the rows, drawn or not; the
// pixels follow from that on purpose.
//
// Style is the destination's pixel word for a solid line, or a pointer to the pattern
// record (rUDO_Line_patternStyle) for a patterned one. Running values are kept in
// unsigned 32-bit words, which wrap as the target's registers do; row bounds are compared
// in 64 bits, so that no row loop can pass the end of the 32-bit range.
template <class Style, class Renderer>
struct rUDO_WideRaster
{
    typedef typename Renderer::Pixels Pixels;
    typedef typename Pixels::Pixel Pixel;
    typedef typename Renderer::Axis Axis;

    // ---- Solid lines ----

    // A line wider than long, unclipped: every row is tested against both caps, the far
    // one length + 1.0 from the start; a last row on a whole number is drawn.
    static void rasterShort(rUDO_Bitmap* pkBitmap, const Style& rkColor, const rasterData& rkRaster,
                            const octantData& rkOctant, const unsigned int&)
    {
        ShortRows(pkBitmap, rkRaster, rkOctant, SolidSource(rkColor));
    }

    // A line at least as long as wide, unclipped: rows cut by the start cap, whole middle
    // rows without any test, and rows cut by the end cap, whose distance is taken afresh
    // from the end point. The row at m_fxLastRow itself is not drawn.
    static void rasterLongV(rUDO_Bitmap* pkBitmap, const Style& rkColor, const rasterData& rkRaster,
                            const octantData& rkOctant, const unsigned int&)
    {
        const Pixel kColor = rkColor;
        Walk kWalk(rkRaster, rkOctant);
        for (; kWalk.m_fxRow <= rkRaster.m_fxStartTriEnd; kWalk.Advance())
            Renderer::RenderSpan1Edge(pkBitmap, kWalk.Row(), kWalk.Start(), kWalk.End(), kWalk.Distance(),
                                      rkOctant.m_fxDirMinor, kColor);
        for (; kWalk.m_fxRow < rkRaster.m_fxMiddleEnd; kWalk.Advance())
            Renderer::RenderSpan(pkBitmap, kWalk.Row(), kWalk.Start(), kWalk.End(), kColor);
        if (kWalk.m_fxRow >= rkRaster.m_fxLastRow)
            return;

        // The end cap's distance, with the direction turned round.
        const int32_t fxBackMajor = rUDO_FixSub(0, rkOctant.m_fxDirMajor);
        const int32_t fxBackMinor = rUDO_FixSub(0, rkOctant.m_fxDirMinor);
        const int32_t fxEndMajor = rUDO_FixAdd(rkOctant.m_fxStartMajor, rkOctant.m_fxDeltaMajor);
        const int32_t fxEndMinor = rUDO_FixAdd(rkOctant.m_fxStartMinor, rkOctant.m_fxDeltaMinor);
        uint32_t uiEnd = uint32_t(rUDO_FixMul(rUDO_FixSub(WholeRow(kWalk.Row()), fxEndMajor), fxBackMajor)) +
                         uint32_t(rUDO_FixMul(rUDO_FixSub(kWalk.Start(), fxEndMinor), fxBackMinor));
        for (; kWalk.m_fxRow < rkRaster.m_fxLastRow; kWalk.Advance(), uiEnd -= kWalk.m_uiRowStep)
            Renderer::RenderSpan1Edge(pkBitmap, kWalk.Row(), kWalk.Start(), kWalk.End(), int32_t(uiEnd), fxBackMinor,
                                      kColor);
    }

    // Any solid line that may reach past the clip rectangle, long or short.
    static void rasterShortClip(rUDO_Bitmap* pkBitmap, const Style& rkColor, const rasterData& rkRaster,
                                const octantData& rkOctant, const unsigned int& ruiFlags)
    {
        ClipRows(pkBitmap, rkRaster, rkOctant, ruiFlags, SolidSource(rkColor));
    }

    // ---- Patterned lines ----

    // rasterShort with a colour per pixel, for every unclipped patterned line.
    static void rasterPatternV(rUDO_Bitmap* pkBitmap, const Style& rkStyle, const rasterData& rkRaster,
                               const octantData& rkOctant, const unsigned int&)
    {
        SetUpPattern(rkStyle, rkRaster, rkOctant);
        ShortRows(pkBitmap, rkRaster, rkOctant, PatternSource(rkStyle));
    }

    // rasterShortClip with a colour per pixel.
    static void rasterPatternClip(rUDO_Bitmap* pkBitmap, const Style& rkStyle, const rasterData& rkRaster,
                                  const octantData& rkOctant, const unsigned int& ruiFlags)
    {
        SetUpPattern(rkStyle, rkRaster, rkOctant);
        ClipRows(pkBitmap, rkRaster, rkOctant, ruiFlags, PatternSource(rkStyle));
    }

    // The renderer's RenderSpan2Edge with a colour per pixel from the pattern (the
    // high-quality renderers weight as the anti-aliased ones): the first pixel's position
    // follows from its distance, and the position moves on at every pixel, written or not.
    static void RenderSpanPattern2Edge(rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t fxSpanStart, int32_t fxSpanEnd,
                                       int32_t fxDistance, int32_t fxStep, int32_t fxExtent, int32_t fxStartOffset,
                                       Style pkStyle)
    {
        const int32_t fxFirst = Axis::FirstDistance(fxSpanStart, fxDistance, fxStep, fxStartOffset);
        const int64_t iAll = int64_t(1) << 40;
        // The plain renderers are those that write one pixel per thin-line group.
        TwoEdgeSpan(Renderer::TAPS != 1, pkBitmap, fxRow, fxSpanStart, fxSpanEnd, fxFirst, fxStep, fxExtent, -iAll,
                    iAll, PatternSource(pkStyle));
    }

private:
    static int32_t WholeRow(int32_t fxRow) { return int32_t(uint32_t(fxRow) & 0xFFFF0000u); }

    // The running values of the row walk.
    struct Walk
    {
        Walk(const rasterData& rkRaster, const octantData& rkOctant)
            : m_fxRow(rkRaster.m_fxFirstRow), m_uiCentre(uint32_t(rkRaster.m_fxCentre)),
              m_uiHalf(uint32_t(rkRaster.m_fxHalfWidth)), m_uiCentreStep(uint32_t(rkRaster.m_fxCentreStep)),
              m_uiHalfStep(uint32_t(rkRaster.m_fxHalfWidthStep)), m_uiRowStep(RowStep(rkRaster, rkOctant))
        {
            m_uiDistance =
                uint32_t(rUDO_FixMul(rUDO_FixSub(WholeRow(Row()), rkOctant.m_fxStartMajor), rkOctant.m_fxDirMajor)) +
                uint32_t(rUDO_FixMul(rUDO_FixSub(Start(), rkOctant.m_fxStartMinor), rkOctant.m_fxDirMinor));
        }
        int32_t Row() const { return int32_t(m_fxRow); }
        int32_t Start() const { return int32_t(m_uiCentre - m_uiHalf); }
        int32_t End() const { return int32_t(m_uiCentre + m_uiHalf); }
        int32_t Distance() const { return int32_t(m_uiDistance); }
        void Advance()
        {
            m_fxRow += 0x10000;
            m_uiCentre += m_uiCentreStep;
            m_uiHalf += m_uiHalfStep;
            m_uiDistance += m_uiRowStep;
        }

        int64_t m_fxRow;
        uint32_t m_uiCentre, m_uiHalf, m_uiCentreStep, m_uiHalfStep;
        uint32_t m_uiRowStep;
        uint32_t m_uiDistance; // at the exact point (whole row, span start)
    };

    // How far the start cap's distance moves from one row to the next.
    static uint32_t RowStep(const rasterData& rkRaster, const octantData& rkOctant)
    {
        return uint32_t(rkOctant.m_fxDirMajor) +
               uint32_t(rUDO_FixMul(rUDO_FixSub(rkRaster.m_fxCentreStep, rkRaster.m_fxHalfWidthStep),
                                    rkOctant.m_fxDirMinor));
    }

    // Where a span's pixels take their colour from: one word, or the pattern position.
    struct SolidSource
    {
        explicit SolidSource(Pixel kColor) : m_kColor(kColor) {}
        uint32_t Position(int32_t) const { return 0; }
        uint32_t Step() const { return 0; }
        Pixel At(uint32_t) const { return m_kColor; }
        void WholeSpan(rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t s, int32_t e, int32_t fxDistance,
                       int32_t fxStep, int32_t fxExtent, int32_t fxStartOffset) const
        {
            Renderer::RenderSpan2Edge(pkBitmap, fxRow, s, e, fxDistance, fxStep, fxExtent, fxStartOffset, m_kColor);
        }
        Pixel m_kColor;
    };
    struct PatternSource
    {
        explicit PatternSource(Style pkStyle) : m_pkStyle(pkStyle) {}
        // The position of a pixel at cap distance d.
        uint32_t Position(int32_t fxD) const
        {
            return uint32_t(m_pkStyle->m_fxPos) + uint32_t(rUDO_FixMul(fxD, m_pkStyle->m_fxStep));
        }
        uint32_t Step() const { return uint32_t(m_pkStyle->m_fxPosStep); }
        // Only the fraction of a position counts.
        Pixel At(uint32_t uiPosition) const
        {
            return Pixels::FromWord(m_pkStyle->m_puiActiveColors[(uiPosition >> 8) & 255u]);
        }
        void WholeSpan(rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t s, int32_t e, int32_t fxDistance,
                       int32_t fxStep, int32_t fxExtent, int32_t fxStartOffset) const
        {
            RenderSpanPattern2Edge(pkBitmap, fxRow, s, e, fxDistance, fxStep, fxExtent, fxStartOffset, m_pkStyle);
        }
        Style m_pkStyle;
    };

    // The working fields of the pattern record: the half of the table in use (the
    // mirrored one for a line set up from its far end), the position at the octant's
    // start point (the phase, mirrored likewise, moved on over the whole rows from the
    // caller's start point to the octant's) and its step along a span.
    static void SetUpPattern(Style pkStyle, const rasterData& rkRaster, const octantData& rkOctant)
    {
        pkStyle->m_puiActiveColors = pkStyle->m_puiColors + (pkStyle->m_bReverse ? 256 : 0);
        pkStyle->m_fxPosStep = rUDO_FixMul(pkStyle->m_fxStep, rkOctant.m_fxDirMinor);
        const int32_t fxRowAdvance = rUDO_FixMul(pkStyle->m_fxStep, int32_t(RowStep(rkRaster, rkOctant)));
        const bool bColumns = IsVertical(static_cast<const Renderer*>(nullptr));
        const int32_t fxStart = rUDO_LineFix(bColumns ? pkStyle->m_pkStart->x : pkStyle->m_pkStart->y);
        const int32_t fxRows = WholeRow(rUDO_FixSub(rkOctant.m_fxStartMajor, fxStart));
        const int32_t fxPhase =
            pkStyle->m_bReverse ? rUDO_FixSub(0x1000000, pkStyle->m_fxPhase) : pkStyle->m_fxPhase;
        pkStyle->m_fxPos = rUDO_FixAdd(fxPhase, rUDO_FixMul(fxRows, fxRowAdvance));
    }
    template <class P, bool VERTICAL>
    static constexpr bool IsVertical(const rUDO_SpanAxis<P, VERTICAL>*)
    {
        return VERTICAL;
    }

    // Every row from m_fxFirstRow up to m_fxLastRow, the last included, as a two-cap span.
    template <class Source>
    static void ShortRows(rUDO_Bitmap* pkBitmap, const rasterData& rkRaster, const octantData& rkOctant,
                          const Source& rkSource)
    {
        const int32_t fxExtent = rUDO_FixAdd(rkOctant.m_fxLength, 0x10000);
        for (Walk kWalk(rkRaster, rkOctant); kWalk.m_fxRow <= rkRaster.m_fxLastRow; kWalk.Advance())
            rkSource.WholeSpan(pkBitmap, kWalk.Row(), kWalk.Start(), kWalk.End(), kWalk.Distance(),
                               rkOctant.m_fxDirMinor, fxExtent, 0);
    }

    // The rows up to the clip rectangle's last one; rows before its first are walked and
    // skipped. Without anti-aliasing a span is clamped to the rectangle once; with it the
    // whole span is weighted and only its pixels inside the rectangle are written.
    template <class Source>
    static void ClipRows(rUDO_Bitmap* pkBitmap, const rasterData& rkRaster, const octantData& rkOctant,
                         unsigned int uiFlags, const Source& rkSource)
    {
        const int32_t fxExtent = rUDO_FixAdd(rkOctant.m_fxLength, 0x10000);
        const int64_t fxRowEnd = rkRaster.m_fxLastRow < rkOctant.m_fxClipMajorMax ? rkRaster.m_fxLastRow
                                                                                   : rkOctant.m_fxClipMajorMax;
        const int64_t fxMinorMin = rkOctant.m_fxClipMinorMin;
        const int64_t fxMinorMax = rkOctant.m_fxClipMinorMax;
        const bool bWeighted = (uiFlags & (rUDO_LINE_AA | rUDO_LINE_HQAA)) != 0;
        for (Walk kWalk(rkRaster, rkOctant); kWalk.m_fxRow <= fxRowEnd; kWalk.Advance())
        {
            if (kWalk.m_fxRow < rkOctant.m_fxClipMajorMin)
                continue;
            const int32_t s = kWalk.Start();
            const int32_t e = kWalk.End();
            if (bWeighted)
            {
                const int32_t fxFirst = Axis::FirstDistance(s, kWalk.Distance(), rkOctant.m_fxDirMinor, 0);
                TwoEdgeSpan(true, pkBitmap, kWalk.Row(), s, e, fxFirst, rkOctant.m_fxDirMinor, fxExtent, fxMinorMin,
                            fxMinorMax, rkSource);
                continue;
            }
            // A start exactly on the far edge of the last pixel still counts.
            if (fxMinorMin > e || s > fxMinorMax + 0x10000)
                continue;
            // In 64 bits, so that a start far before the rectangle cannot wrap past it.
            const int64_t iOffset = s < fxMinorMin ? int64_t(s) - fxMinorMin : 0;
            int64_t sClamped = s - iOffset;
            int64_t eClamped = e < fxMinorMax ? e : fxMinorMax;
            // A span that starts past the rectangle's last position, or ends before it
            // starts, shrinks to one point inside the rectangle.
            if (sClamped > eClamped)
                sClamped = eClamped = (fxMinorMin > eClamped ? fxMinorMin : eClamped);
            rkSource.WholeSpan(pkBitmap, kWalk.Row(), int32_t(sClamped), int32_t(eClamped), kWalk.Distance(),
                               rkOctant.m_fxDirMinor, fxExtent, int32_t(iOffset));
        }
    }

    // v / 65536 rounded up.
    static int64_t CeilDiv(int64_t v) { return v > 0 ? (v + 0xFFFF) / 0x10000 : -((-v) / 0x10000); }

    // The two-cap span from s to e. Plain: the pixels s >> 16 .. e >> 16 at
    // 0 < d <= extent are stored. Weighted: nothing unless the span leaves its first
    // pixel; the side weights of the first and last pixel, the cap ramps within a pixel
    // of each cap, a pixel written only at d > 0 and extent - d >= 0, and a last pixel the
    // span does not reach into left alone. fxFirst is d at the first pixel. Only pixels
    // whose positions s + k lie in [fxLow, fxHigh) are touched (the clip test of every
    // pixel, solved once for the span); the others still count for distance and colour.
    template <class Source>
    static void TwoEdgeSpan(bool bWeighted, rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t s, int32_t e,
                            int32_t fxFirst, int32_t fxStep, int32_t fxExtent, int64_t fxLow, int64_t fxHigh,
                            const Source& rkSource)
    {
        const int32_t i0 = rUDO_ASR(s, 16);
        const int64_t n = int64_t(rUDO_ASR(e, 16)) - i0;
        if (n < (bWeighted ? 1 : 0))
            return;
        const int iFirstShare = 255 - Axis::Frac8(s);
        const int iLastShare = Axis::Frac8(e);
        int64_t kFirst = CeilDiv(fxLow - s);
        int64_t kLast = CeilDiv(fxHigh - s) - 1;
        if (kFirst < 0)
            kFirst = 0;
        const int64_t kEnd = bWeighted && iLastShare == 0 ? n - 1 : n;
        if (kLast > kEnd)
            kLast = kEnd;
        if (kFirst > kLast)
            return;
        const typename Axis::Cursor kCursor(pkBitmap, fxRow, int32_t(i0 + kFirst));
        uint32_t uiPosition = rkSource.Position(fxFirst) + uint32_t(kFirst) * rkSource.Step();
        for (int64_t k = kFirst; k <= kLast; ++k, uiPosition += rkSource.Step())
        {
            const int32_t fxD1 = Axis::DistanceAt(fxFirst, fxStep, k);
            int iWeight = rUDO_CapWeight2(fxD1, rUDO_FixSub(fxExtent, fxD1));
            if (iWeight < 0)
                continue;
            Pixel* p = kCursor.At(k - kFirst);
            if (!bWeighted)
            {
                Pixels::Store(p, rkSource.At(uiPosition));
                continue;
            }
            if (k == 0)
                iWeight = rUDO_MinWeight(iWeight, iFirstShare);
            if (k == n)
                iWeight = rUDO_MinWeight(iWeight, iLastShare);
            Pixels::Blend(p, rkSource.At(uiPosition), unsigned(iWeight));
        }
    }
};

#endif
