#ifndef RUDO_SPANRENDER_H
#define RUDO_SPANRENDER_H

#include "rudo/raster/rUDO_WideLine.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Tables.h"

#include <cstddef>
#include <cstdint>

// The span renderers: how a line rasteriser lays out and weights the pixels across its
// minor axis. The V forms serve x-major lines (their pixels stack in one column, one
// pitch apart), the H forms y-major lines (side by side in one row). Pixels is a pixel
// policy of rUDO_LinePixels.h. A thin line writes one group per major step: the pixel
// the minor coordinate rounds to (plain), the two pixels around it (AA) or four pixels
// weighted by the line filter (HQAA). A wide line writes one span per row, cut by none,
// one or two of its cap lines (RenderSpan, RenderSpan1Edge, RenderSpan2Edge).

// Weights of the wide-line spans. Along a span d is a pixel's signed 16.16 distance
// from a cap line of the line, positive on the line's side. Both return -1 for a pixel
// that is not written.
// One cap line: a ramp over the first pixel inside it.
inline int rUDO_CapWeight(int32_t fxD)
{
    if (fxD <= 0)
        return -1;
    return fxD < 0x10000 ? int(fxD >> 8) : 255;
}
// Two parallel cap lines extent apart (d1 from the first, d2 = extent - d1 from the
// second); where both ramps apply the first one wins.
inline int rUDO_CapWeight2(int32_t fxD1, int32_t fxD2)
{
    if (fxD1 <= 0 || fxD2 < 0)
        return -1;
    if (fxD1 < 0x10000)
        return int(fxD1 >> 8);
    return fxD2 < 0x10000 ? int(fxD2 >> 8) : 255;
}
inline int rUDO_MinWeight(int a, int b)
{
    return a < b ? a : b;
}

// Axis layout shared by the qualities.
template <class PixelsT, bool VERTICAL>
struct rUDO_SpanAxis
{
    typedef PixelsT Pixels;
    typedef typename PixelsT::Pixel Pixel;

    // The pixel at major index iMajor and minor index iMinor; the caller keeps both
    // inside the bitmap.
    static Pixel* Address(const rUDO_Bitmap* pkBitmap, int32_t iMajor, int32_t iMinor)
    {
        const int64_t iX = VERTICAL ? iMajor : iMinor;
        const int64_t iY = VERTICAL ? iMinor : iMajor;
        unsigned char* pubBase = static_cast<unsigned char*>(pkBitmap->GetPixels());
        return reinterpret_cast<Pixel*>(pubBase + iY * int64_t(pkBitmap->GetPitch()) + iX * PixelsT::BYTES);
    }
    // Bytes from one pixel of a group to the next.
    static ptrdiff_t GroupStep(const rUDO_Bitmap* pkBitmap)
    {
        return VERTICAL ? ptrdiff_t(pkBitmap->GetPitch()) : ptrdiff_t(PixelsT::BYTES);
    }

    // A wide-line span walks its pixels from the first index on, m_iLast of them after
    // the first (negative for an empty span); the address is formed from the row and the
    // index, the caller keeping the written pixels inside. The cut forms also track a cap
    // line's distance, taken at the first pixel from the distance at the span's exact
    // start (moved back by startOffset for a span whose start a clip moved forward).
    // The distance at the span's first pixel from the distance at its exact start, and
    // the distance i pixels further on (wrapping like the target's 32-bit arithmetic).
    static int32_t FirstDistance(int32_t fxSpanStart, int32_t fxDistance, int32_t fxStep, int32_t fxStartOffset)
    {
        const int32_t fxBack = rUDO_FixAdd(int32_t(uint32_t(fxSpanStart) & 0xFFFFu), fxStartOffset);
        return rUDO_FixSub(fxDistance, rUDO_FixMul(fxBack, fxStep));
    }
    static int32_t DistanceAt(int32_t fxFirst, int32_t fxStep, int64_t i)
    {
        return int32_t(uint32_t(fxFirst) + uint32_t(fxStep) * uint32_t(uint64_t(i)));
    }
    struct Cursor
    {
        unsigned char* m_pubPixel;
        ptrdiff_t m_iStep;
        int64_t m_iLast;
        int32_t m_fxFirst, m_fxDistanceStep;
        Cursor(const rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t fxSpanStart, int32_t fxSpanEnd,
               int32_t fxDistance = 0, int32_t fxDistanceStep = 0, int32_t fxStartOffset = 0)
            : m_pubPixel(reinterpret_cast<unsigned char*>(
                  Address(pkBitmap, rUDO_ASR(fxRow, 16), rUDO_ASR(fxSpanStart, 16)))),
              m_iStep(GroupStep(pkBitmap)),
              m_iLast(int64_t(rUDO_ASR(fxSpanEnd, 16)) - rUDO_ASR(fxSpanStart, 16)),
              m_fxFirst(FirstDistance(fxSpanStart, fxDistance, fxDistanceStep, fxStartOffset)),
              m_fxDistanceStep(fxDistanceStep)
        {
        }
        // From pixel index iFirst on, for walks that track their distances themselves.
        Cursor(const rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t iFirst)
            : m_pubPixel(reinterpret_cast<unsigned char*>(Address(pkBitmap, rUDO_ASR(fxRow, 16), iFirst))),
              m_iStep(GroupStep(pkBitmap)), m_iLast(0), m_fxFirst(0), m_fxDistanceStep(0)
        {
        }
        Pixel* At(int64_t i) const { return reinterpret_cast<Pixel*>(m_pubPixel + i * m_iStep); }
        int32_t Distance(int64_t i) const { return DistanceAt(m_fxFirst, m_fxDistanceStep, i); }
    };
    static int Frac8(int32_t fx) { return int((uint32_t(fx) >> 8) & 255u); }
};

// Plain: the colour replaces one pixel.
template <class PixelsT, bool VERTICAL>
struct rUDO_SpanRenderPlain : rUDO_SpanAxis<PixelsT, VERTICAL>
{
    typedef rUDO_SpanAxis<PixelsT, VERTICAL> Axis;
    enum { TAPS = 1 };
    static void Weights(int32_t, unsigned char* pubWeights) { pubWeights[0] = 255; }
    static void Write(typename PixelsT::Pixel* p, typename PixelsT::Pixel c, unsigned int)
    {
        PixelsT::Store(p, c);
    }

    // The wide-line spans. A span covers the pixels spanStart >> 16 to spanEnd >> 16 of
    // row fxRow >> 16 (16.16 values). The one-edge form is cut by one cap line, whose
    // distance is fxDistance at the exact span start and grows by fxStep per pixel; the
    // two-edge form by two cap lines fxExtent apart, with fxStartOffset (<= 0) saying how
    // far a clip moved the span's start past the point where fxDistance was taken.
    static void RenderSpan(const rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t fxSpanStart, int32_t fxSpanEnd,
                           typename PixelsT::Pixel c)
    {
        const typename Axis::Cursor k(pkBitmap, fxRow, fxSpanStart, fxSpanEnd);
        const int64_t n = k.m_iLast;
        if (n < 0)
            return;
        for (int64_t i = 0; i <= n; ++i)
            PixelsT::Store(k.At(i), c);
    }
    static void RenderSpan1Edge(const rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t fxSpanStart, int32_t fxSpanEnd,
                                int32_t fxDistance, int32_t fxStep, typename PixelsT::Pixel c)
    {
        const typename Axis::Cursor k(pkBitmap, fxRow, fxSpanStart, fxSpanEnd, fxDistance, fxStep);
        const int64_t n = k.m_iLast;
        if (n < 0)
            return;
        for (int64_t i = 0; i <= n; ++i)
            if (k.Distance(i) > 0)
                PixelsT::Store(k.At(i), c);
    }
    static void RenderSpan2Edge(const rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t fxSpanStart, int32_t fxSpanEnd,
                                int32_t fxDistance, int32_t fxStep, int32_t fxExtent, int32_t fxStartOffset,
                                typename PixelsT::Pixel c)
    {
        const typename Axis::Cursor k(pkBitmap, fxRow, fxSpanStart, fxSpanEnd, fxDistance, fxStep, fxStartOffset);
        const int64_t n = k.m_iLast;
        if (n < 0)
            return;
        for (int64_t i = 0; i <= n; ++i)
        {
            const int32_t fxD1 = k.Distance(i);
            if (rUDO_CapWeight2(fxD1, rUDO_FixSub(fxExtent, fxD1)) >= 0)
                PixelsT::Store(k.At(i), c);
        }
    }
    // One run of a flat fill along the renderer's minor axis (a row for the H form):
    // minor indices iFirst..iLast at major index iMajor, all inside the bitmap. At
    // global alpha 255 the colour replaces every pixel, also the alpha of the formats
    // that have one; below 255 each pixel is blended at the global alpha.
    static void RenderSpanGlobalAlpha(const rUDO_Bitmap* pkBitmap, int32_t iMajor, int32_t iFirst,
                                      int32_t iLast, typename PixelsT::Pixel c, unsigned int uiAlpha)
    {
        if (iFirst > iLast)
        {
            return;
        }
        unsigned char* pubPixel = reinterpret_cast<unsigned char*>(Axis::Address(pkBitmap, iMajor, iFirst));
        const ptrdiff_t iStep = Axis::GroupStep(pkBitmap);
        for (int32_t i = iFirst; i <= iLast; ++i, pubPixel += iStep)
        {
            typename PixelsT::Pixel* p = reinterpret_cast<typename PixelsT::Pixel*>(pubPixel);
            if (uiAlpha >= 255)
            {
                PixelsT::Store(p, c);
            }
            else
            {
                PixelsT::Blend(p, c, uiAlpha);
            }
        }
    }
};

// Anti-aliased: the minor fraction in 1/256 pixel shares 255 between two pixels.
template <class PixelsT, bool VERTICAL>
struct rUDO_SpanRenderAA : rUDO_SpanAxis<PixelsT, VERTICAL>
{
    typedef rUDO_SpanAxis<PixelsT, VERTICAL> Axis;
    enum { TAPS = 2 };
    static void Weights(int32_t iMinor, unsigned char* pubWeights)
    {
        const unsigned int uiF = (uint32_t(iMinor) >> 8) & 255u;
        pubWeights[0] = static_cast<unsigned char>(255u - uiF);
        pubWeights[1] = static_cast<unsigned char>(uiF);
    }
    // Every pixel of a group is read and rewritten, also at weight 0.
    static void Write(typename PixelsT::Pixel* p, typename PixelsT::Pixel c, unsigned int uiWeight)
    {
        PixelsT::Blend(p, c, uiWeight);
    }

    // The spans of Plain with the edges weighted: the first and last pixel by the share
    // the span covers of them, pixels near a cap line by their distance from it. Every
    // pixel written is blended, only the middle of an uncut span is stored.
    static void RenderSpan(const rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t fxSpanStart, int32_t fxSpanEnd,
                           typename PixelsT::Pixel c)
    {
        const typename Axis::Cursor k(pkBitmap, fxRow, fxSpanStart, fxSpanEnd);
        const int64_t n = k.m_iLast;
        if (n < 1)
            return;
        PixelsT::Blend(k.At(0), c, 255u - unsigned(Axis::Frac8(fxSpanStart)));
        for (int64_t i = 1; i < n; ++i)
            PixelsT::Store(k.At(i), c);
        PixelsT::Blend(k.At(n), c, unsigned(Axis::Frac8(fxSpanEnd)));
    }
    static void RenderSpan1Edge(const rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t fxSpanStart, int32_t fxSpanEnd,
                                int32_t fxDistance, int32_t fxStep, typename PixelsT::Pixel c)
    {
        const typename Axis::Cursor k(pkBitmap, fxRow, fxSpanStart, fxSpanEnd, fxDistance, fxStep);
        const int64_t n = k.m_iLast;
        if (n < 1)
            return;
        for (int64_t i = 0; i <= n; ++i)
        {
            int iWeight = rUDO_CapWeight(k.Distance(i));
            if (iWeight < 0)
                continue;
            if (i == 0)
                iWeight = rUDO_MinWeight(iWeight, 255 - Axis::Frac8(fxSpanStart));
            if (i == n)
                iWeight = rUDO_MinWeight(iWeight, Axis::Frac8(fxSpanEnd));
            PixelsT::Blend(k.At(i), c, unsigned(iWeight));
        }
    }
    // A last pixel the span does not reach into (an end on a pixel boundary) is left
    // alone here, also in the formats whose blend rewrites a pixel at weight 0.
    static void RenderSpan2Edge(const rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t fxSpanStart, int32_t fxSpanEnd,
                                int32_t fxDistance, int32_t fxStep, int32_t fxExtent, int32_t fxStartOffset,
                                typename PixelsT::Pixel c)
    {
        const typename Axis::Cursor k(pkBitmap, fxRow, fxSpanStart, fxSpanEnd, fxDistance, fxStep, fxStartOffset);
        const int64_t n = k.m_iLast;
        if (n < 1)
            return;
        const int iEndShare = Axis::Frac8(fxSpanEnd);
        const int64_t iLast = iEndShare == 0 ? n - 1 : n;
        for (int64_t i = 0; i <= iLast; ++i)
        {
            const int32_t fxD1 = k.Distance(i);
            int iWeight = rUDO_CapWeight2(fxD1, rUDO_FixSub(fxExtent, fxD1));
            if (iWeight < 0)
                continue;
            if (i == 0)
                iWeight = rUDO_MinWeight(iWeight, 255 - Axis::Frac8(fxSpanStart));
            if (i == n)
                iWeight = rUDO_MinWeight(iWeight, iEndShare);
            PixelsT::Blend(k.At(i), c, unsigned(iWeight));
        }
    }
};

// High quality: the line filter at each pixel's distance from the point m + 1 + f/32;
// the weights are a Gaussian splat and add up to more than 255.
template <class PixelsT, bool VERTICAL>
struct rUDO_SpanRenderHQAA : rUDO_SpanRenderAA<PixelsT, VERTICAL>
{
    typedef rUDO_SpanAxis<PixelsT, VERTICAL> Axis;
    enum { TAPS = 4 };
    static void Weights(int32_t iMinor, unsigned char* pubWeights)
    {
        const unsigned int uiF = (uint32_t(iMinor) >> 11) & 31u;
        pubWeights[0] = g_rUDO_ubFilter[uiF + 32];
        pubWeights[1] = g_rUDO_ubFilter[uiF];
        pubWeights[2] = g_rUDO_ubFilter[32 - uiF];
        pubWeights[3] = g_rUDO_ubFilter[64 - uiF];
    }

    // The edges across the line are spread over two pixels each by the line filter, so
    // a span reaches one pixel past its end; the solid core runs from the second pixel
    // (full only when the start lies on a pixel boundary) to the last. The two-edge span
    // is the anti-aliased one.
    static void RenderSpan(const rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t fxSpanStart, int32_t fxSpanEnd,
                           typename PixelsT::Pixel c)
    {
        const typename Axis::Cursor k(pkBitmap, fxRow, fxSpanStart, fxSpanEnd);
        const int64_t n = k.m_iLast;
        if (n < 0)
            return;
        const unsigned int uiF = StartTap(fxSpanStart), uiG = EndTap(fxSpanEnd);
        PixelsT::Blend(k.At(0), c, g_rUDO_ubFilter[uiF + 32]);
        if (n > 0)
            PixelsT::Blend(k.At(1), c, g_rUDO_ubFilter[uiF]);
        if (n < 2)
            return;
        for (int64_t i = 2; i < n; ++i)
            PixelsT::Store(k.At(i), c);
        PixelsT::Blend(k.At(n), c, g_rUDO_ubFilter[uiG]);
        PixelsT::Blend(k.At(n + 1), c, g_rUDO_ubFilter[uiG + 32]);
    }
    // The two start pixels are written also for a span that ends in its first pixel,
    // the end pixels only for one of three pixels or more.
    static void RenderSpan1Edge(const rUDO_Bitmap* pkBitmap, int32_t fxRow, int32_t fxSpanStart, int32_t fxSpanEnd,
                                int32_t fxDistance, int32_t fxStep, typename PixelsT::Pixel c)
    {
        const typename Axis::Cursor k(pkBitmap, fxRow, fxSpanStart, fxSpanEnd, fxDistance, fxStep);
        const int64_t n = k.m_iLast;
        if (n < 0)
            return;
        const unsigned int uiF = StartTap(fxSpanStart), uiG = EndTap(fxSpanEnd);
        const int64_t iLast = n < 2 ? 1 : n + 1;
        for (int64_t i = 0; i <= iLast; ++i)
        {
            int iWeight = rUDO_CapWeight(k.Distance(i));
            if (iWeight < 0)
                continue;
            if (i == 0)
                iWeight = rUDO_MinWeight(iWeight, g_rUDO_ubFilter[uiF + 32]);
            else if (i == 1)
                iWeight = rUDO_MinWeight(iWeight, g_rUDO_ubFilter[uiF]);
            else if (i == n)
                iWeight = rUDO_MinWeight(iWeight, g_rUDO_ubFilter[uiG]);
            else if (i == n + 1)
                iWeight = rUDO_MinWeight(iWeight, g_rUDO_ubFilter[uiG + 32]);
            PixelsT::Blend(k.At(i), c, unsigned(iWeight));
        }
    }

private:
    // The span's start fraction in 1/32 pixel, and the share its end leaves uncovered.
    static unsigned int StartTap(int32_t fxSpanStart) { return (uint32_t(fxSpanStart) >> 11) & 31u; }
    static unsigned int EndTap(int32_t fxSpanEnd) { return (255u - unsigned(Axis::Frac8(fxSpanEnd))) >> 3; }
};

template <class PixelsT>
using rUDO_HSpanRender = rUDO_SpanRenderPlain<PixelsT, false>;
template <class PixelsT>
using rUDO_VSpanRender = rUDO_SpanRenderPlain<PixelsT, true>;
template <class PixelsT>
using rUDO_HSpanRender_AA = rUDO_SpanRenderAA<PixelsT, false>;
template <class PixelsT>
using rUDO_VSpanRender_AA = rUDO_SpanRenderAA<PixelsT, true>;
template <class PixelsT>
using rUDO_HSpanRender_HQAA = rUDO_SpanRenderHQAA<PixelsT, false>;
template <class PixelsT>
using rUDO_VSpanRender_HQAA = rUDO_SpanRenderHQAA<PixelsT, true>;

#endif
