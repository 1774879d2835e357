#ifndef LOOPS_STRETCH_H
#define LOOPS_STRETCH_H

// The scaled loops: one nearest walk and one bilinear walk over a source rectangle in
// 16.16 positions, each handing the sampled pixels to an operation type of the unscaled
// loops (loops_blit.h, loops_fill.h, and the mask weights below), which computes and
// writes the destination pixel. The samples of a row are gathered into a small buffer and
// the operation runs over it as over an unscaled row, vector steps included; a plain copy
// writes its samples straight into the destination. Included by loops.cpp only.
//
// Positions: u (column) and v (row) are unsigned 16.16, wrapping in 32 bits; the sample of
// pixel i of row j is at fxU0 + i * fxStepU, fxV0 + j * fxStepV. limitU and limitV are the
// first source column and row beyond the source rectangle.
//
// A loop is described by a type of the list (neonloops_list.h):
//   Nearest<Op>                      the pixel at the sample's whole column and row
//   Bilinear<Op, ColourLerp>         the 2x2 block at it, interpolated with the fraction
//                                    width of ColourLerp for the colour plane and of
//                                    LerpA8 (8 bits) for an A8 plane or mask

#include "comps/eC/code/eC_Saturate.h"
#include "rudo/raster/loops_arith.h"
#include "rudo/raster/loops_blit.h"
#include "rudo/raster/loops_fill.h"
#include "rudo/raster/loops_vec.h"
#include "rudo/raster/loops_walk.h"

#include <cstdint>
#include <type_traits>

namespace NLoops
{

// Samples gathered per run of the operation, and the bytes they take at most.
const uint32_t kStretchChunk = 64;
const size_t kStretchChunkBytes = kStretchChunk * 4;

// A value moved toward another by the fraction of a 16.16 position, channel by channel
// with the floor of each division: d + floor(f * (s - d) / 2^k). The mixes of
// loops_arith.h compute exactly that for weights below their full weight.

// RGB565 fields with a fraction of k = 5 or 6 bits (over 32 or 64).
template <unsigned kBits>
struct Lerp565
{
    static_assert(kBits == 5 || kBits == 6, "RGB565 fields interpolate with 5 or 6 bits");
    static constexpr unsigned kBytes = 2;
    static uint32_t Load(const unsigned char* p) { return Load16(p); }
    static void Store(unsigned char* p, uint32_t v) { Store16(p, v); }
    // as a weight over 64
    static uint32_t Fraction(uint32_t u)
    {
        if constexpr (kBits == 5)
            return ((u >> 11) & 31u) * 2u;
        else
            return (u & 0xFFFFu) >> 10;
    }
    static uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) { return mix_rgb565(a, b, f); }
    // Eight pixels at once, each with its own weight (U16 lanes).
    static constexpr uint32_t kLanes = 8;
    static NVec::Vec128 Mix(NVec::Vec128 a, NVec::Vec128 b, const uint16_t* f)
    {
        return NVec::Mix565(a, b, NVec::Load(reinterpret_cast<const unsigned char*>(f)));
    }
    static NVec::Vec128 Mix(NVec::Vec128 a, NVec::Vec128 b, NVec::Vec128 f) { return NVec::Mix565(a, b, f); }
};

// The four bytes of an ARGB32 pixel, 8-bit fraction.
struct LerpArgb32
{
    static constexpr unsigned kBytes = 4;
    static uint32_t Load(const unsigned char* p) { return Load32(p); }
    static void Store(unsigned char* p, uint32_t v) { Store32(p, v); }
    static uint32_t Fraction(uint32_t u) { return (u >> 8) & 255u; }
    static uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) { return mix_argb32_all(a, b, f); }
    // Four pixels at once, each with its own weight.
    static constexpr uint32_t kLanes = 4;
    static NVec::Vec128 Mix(NVec::Vec128 a, NVec::Vec128 b, const uint16_t* f)
    {
        return NVec::MixPixels(a, b, NVec::Load(reinterpret_cast<const unsigned char*>(f)));
    }
    static NVec::Vec128 Mix(NVec::Vec128 a, NVec::Vec128 b, NVec::Vec128 f) { return NVec::MixPixels(a, b, f); }
};

// One byte (an A8 plane or a mask), 8-bit fraction.
struct LerpA8
{
    static constexpr unsigned kBytes = 1;
    static uint32_t Load(const unsigned char* p) { return Load8(p); }
    static void Store(unsigned char* p, uint32_t v) { Store8(p, v); }
    static uint32_t Fraction(uint32_t u) { return (u >> 8) & 255u; }
    static uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) { return mix_a8(a, b, f); }
    // Sixteen values at once, each with its own weight.
    static constexpr uint32_t kLanes = 16;
    static NVec::Vec128 Mix(NVec::Vec128 a, NVec::Vec128 b, const uint16_t* f)
    {
        return NVec::MixBytes(a, b, NVec::Load(reinterpret_cast<const unsigned char*>(f)),
                              NVec::Load(reinterpret_cast<const unsigned char*>(f + 8)));
    }
    static NVec::Vec128 Mix(NVec::Vec128 a, NVec::Vec128 b, NVec::Vec128 f) { return NVec::MixBytes(a, b, f, f); }
};

// The interior samples of a run, gathered: the 2x2 block of each and its column weight.
// The interpolation then runs in vector steps; a step's lanes give what Mix gives one by
// one, so the result is that of the plain per-pixel order.
template <class Lerp>
struct Blocks
{
    unsigned char topLeft[kStretchChunkBytes], topRight[kStretchChunkBytes];
    unsigned char bottomLeft[kStretchChunkBytes], bottomRight[kStretchChunkBytes];
    uint16_t weight[kStretchChunk + 8]; // room for a whole register past the last weight

    void Gather(uint32_t i, const unsigned char* top, const unsigned char* bottom, size_t x, uint32_t u)
    {
        constexpr unsigned kB = Lerp::kBytes;
        Lerp::Store(topLeft + i * kB, Lerp::Load(top + x * kB));
        Lerp::Store(topRight + i * kB, Lerp::Load(top + (x + 1) * kB));
        Lerp::Store(bottomLeft + i * kB, Lerp::Load(bottom + x * kB));
        Lerp::Store(bottomRight + i * kB, Lerp::Load(bottom + (x + 1) * kB));
        weight[i] = static_cast<uint16_t>(Lerp::Fraction(u));
    }

    // The first count gathered samples interpolated with the row fraction fy into out.
    void Interpolate(unsigned char* out, uint32_t count, uint32_t fy) const
    {
        constexpr unsigned kB = Lerp::kBytes;
        uint32_t i = 0;
        const NVec::Vec128 rowWeight = NVec::SplatU16(fy);
        for (; i + Lerp::kLanes <= count; i += Lerp::kLanes)
        {
            const size_t at = size_t(i) * kB;
            const NVec::Vec128 t = Lerp::Mix(NVec::Load(topLeft + at), NVec::Load(topRight + at), weight + i);
            const NVec::Vec128 b = Lerp::Mix(NVec::Load(bottomLeft + at), NVec::Load(bottomRight + at), weight + i);
            NVec::Store(out + at, Lerp::Mix(t, b, rowWeight));
        }
        for (; i < count; ++i)
        {
            const size_t at = size_t(i) * kB;
            const uint32_t t = Lerp::Mix(Lerp::Load(topLeft + at), Lerp::Load(topRight + at), weight[i]);
            const uint32_t b = Lerp::Mix(Lerp::Load(bottomLeft + at), Lerp::Load(bottomRight + at), weight[i]);
            Lerp::Store(out + at, Lerp::Mix(t, b, fy));
        }
    }
};

// How a mask value m becomes the weight of the colour on RGB565 (over 64).
enum MaskWeight_t
{
    MASK_EVEN,        // weight6even(m)
    MASK_GLOBAL_RAW,  // weight6((g * m) >> 8), with the global alpha g itself
    MASK_PLAIN,       // weight6(m)
    MASK_GLOBAL       // weight6(combined_alpha(weight9(g), m))
};

// A mask painted in one RGB565 colour, by one of the weights above.
template <MaskWeight_t kRule>
struct MaskRgb565
{
    static constexpr unsigned kDstBytes = 2, kSrcBytes = 1, kAlphaBytes = 0, kBlock = 8;
    uint32_t m_uiColor, m_uiGlobal;
    NVec::Vec128 m_kColor, m_kGlobal;
    MaskRgb565(uint32_t color, uint32_t globalAlpha)
        : m_uiColor(color & 0xFFFFu),
          m_uiGlobal(kRule == MASK_GLOBAL_RAW ? (globalAlpha & 0xFFu) : weight9(globalAlpha)),
          m_kColor(NVec::SplatU16(m_uiColor)), m_kGlobal(NVec::SplatU16(m_uiGlobal))
    {
    }
    void Pixel(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        const uint32_t m = Load8(s);
        uint32_t w;
        if constexpr (kRule == MASK_EVEN)
            w = weight6even(m);
        else if constexpr (kRule == MASK_PLAIN)
            w = weight6(m);
        else
            w = weight6((m_uiGlobal * m) >> 8);
        Store16(d, mix_rgb565(Load16(d), m_uiColor, w));
    }
    void Block(unsigned char* d, const unsigned char* s, const unsigned char*) const
    {
        const NVec::Vec128 m = NVec::LoadWidenU8(s);
        NVec::Vec128 w;
        if constexpr (kRule == MASK_EVEN)
            w = NVec::Weight6Even(m);
        else if constexpr (kRule == MASK_PLAIN)
            w = NVec::Weight6(m);
        else // both products stay below 65536
            w = NVec::Weight6(NVec::ShrU16<8>(NVec::MulLoU16(m, m_kGlobal)));
        NVec::Store(d, NVec::Mix565(NVec::Load(d), m_kColor, w));
    }
};

template <class Op>
struct IsCopy : std::false_type
{
};

template <unsigned kBytes>
struct IsCopy<Copy<kBytes>> : std::true_type
{
};

// The source row of a sample row. With the front ends' positions the row lies inside the
// source rectangle; the single-precision start may round a fraction of a pixel past its
// last row, which is then read instead of the row below the rectangle.
inline uint32_t SourceRow(uint32_t v, uint32_t limitV)
{
    const uint32_t r = v >> 16;
    return limitV != 0 && r >= limitV ? limitV - 1 : r;
}


template <class OpType>
struct Nearest
{
    typedef OpType Op;
    static constexpr bool kBilinear = false;
    typedef void ColourLerp;
};

template <class OpType, class ColourLerpType>
struct Bilinear
{
    typedef OpType Op;
    static constexpr bool kBilinear = true;
    typedef ColourLerpType ColourLerp;
};

// The planes of one call.
struct StretchPlanes
{
    unsigned char* pDst;
    const unsigned char* pSrc;
    const unsigned char* pAlpha;
    uint32_t dstPitch, srcPitch, alphaPitch;
};

// The position arguments of one call.
struct StretchSpan
{
    uint32_t width, height, fxU0, fxV0, fxStepU, fxStepV, limitU, limitV;
};

template <unsigned kBytes>
inline uint32_t LoadPixel(const unsigned char* p)
{
    if constexpr (kBytes == 1)
        return Load8(p);
    else if constexpr (kBytes == 2)
        return Load16(p);
    else
        return Load32(p);
}

template <unsigned kBytes>
inline void StorePixel(unsigned char* p, uint32_t v)
{
    if constexpr (kBytes == 1)
        Store8(p, v);
    else if constexpr (kBytes == 2)
        Store16(p, v);
    else
        Store32(p, v);
}

template <class Op>
void StretchNearest(const StretchPlanes& k, const StretchSpan& s, const Op& op)
{
    constexpr unsigned kS = Op::kSrcBytes, kA = Op::kAlphaBytes, kD = Op::kDstBytes;
    if constexpr (IsCopy<Op>::value)
    {
        // In strips of columns (one strip across a screen): the columns of a strip's
        // samples are the same on every row, so they are worked out once, and each row
        // is a gather through them, four samples a round.
        const uint32_t kStrip = 1024;
        uint16_t column[kStrip];
        for (uint32_t i0 = 0; i0 < s.width; i0 += kStrip)
        {
            const uint32_t n = s.width - i0 < kStrip ? s.width - i0 : kStrip;
            uint32_t u = s.fxU0 + i0 * s.fxStepU;
            for (uint32_t i = 0; i < n; ++i, u += s.fxStepU)
                column[i] = static_cast<uint16_t>(u >> 16);
            unsigned char* pRow = k.pDst + size_t(i0) * kD;
            uint32_t v = s.fxV0;
            for (uint32_t j = 0; j < s.height; ++j, v += s.fxStepV, pRow += k.dstPitch)
            {
                const unsigned char* srcRow = k.pSrc + size_t(SourceRow(v, s.limitV)) * k.srcPitch;
                uint32_t i = 0;
                for (; i + 4 <= n; i += 4)
                {
                    const uint32_t p0 = LoadPixel<kS>(srcRow + size_t(column[i]) * kS);
                    const uint32_t p1 = LoadPixel<kS>(srcRow + size_t(column[i + 1]) * kS);
                    const uint32_t p2 = LoadPixel<kS>(srcRow + size_t(column[i + 2]) * kS);
                    const uint32_t p3 = LoadPixel<kS>(srcRow + size_t(column[i + 3]) * kS);
                    unsigned char* d = pRow + size_t(i) * kD;
                    StorePixel<kD>(d, p0);
                    StorePixel<kD>(d + kD, p1);
                    StorePixel<kD>(d + 2 * kD, p2);
                    StorePixel<kD>(d + 3 * kD, p3);
                }
                for (; i < n; ++i)
                    StorePixel<kD>(pRow + size_t(i) * kD, LoadPixel<kS>(srcRow + size_t(column[i]) * kS));
            }
        }
        return;
    }
    unsigned char* pDst = k.pDst;
    unsigned char srcBuf[kStretchChunk * 4];
    unsigned char alphaBuf[kStretchChunk];
    uint32_t v = s.fxV0;
    for (uint32_t j = 0; j < s.height; ++j, v += s.fxStepV, pDst += k.dstPitch)
    {
        const uint32_t r = SourceRow(v, s.limitV);
        const unsigned char* srcRow = k.pSrc + size_t(r) * k.srcPitch;
        const unsigned char* alphaRow = kA ? k.pAlpha + size_t(r) * k.alphaPitch : nullptr;
        uint32_t u = s.fxU0;
        for (uint32_t i0 = 0; i0 < s.width; i0 += kStretchChunk)
        {
            const uint32_t n = s.width - i0 < kStretchChunk ? s.width - i0 : kStretchChunk;
            for (uint32_t i = 0; i < n; ++i, u += s.fxStepU)
            {
                const size_t x = u >> 16;
                StorePixel<kS>(srcBuf + i * kS, LoadPixel<kS>(srcRow + x * kS));
                if constexpr (kA != 0)
                    alphaBuf[i] = alphaRow[x];
            }
            WalkRows(pDst + size_t(i0) * kD, srcBuf, kA ? alphaBuf : nullptr, 0, 0, 0, n, 1, op);
        }
    }
}

// The number of pixels of a row whose sample has its right neighbour inside the source
// rectangle (u < L * 65536): the rest take column L, interpolated down only. One
// single-precision division a call instead of a test a pixel.
inline uint32_t InteriorCount(const StretchSpan& s, uint32_t end)
{
    const int32_t last = int32_t(s.limitU) - 1;
    // A start at or beyond the last column has no interior, whatever the step: a zero
    // step would otherwise read the column right of the rectangle for every pixel.
    if (last <= int32_t(s.fxU0 >> 16))
        return 0;
    if (s.fxStepU == 0 || uint32_t(last) > end)
        return s.width;
    const float room = static_cast<float>(uint32_t(last) * 65536u - s.fxU0);
    const uint32_t n = eC_SaturateToUInt(room / static_cast<float>(s.fxStepU));
    return n < s.width ? n : s.width;
}

template <class Op, class ColourLerp>
void StretchBilinear(const StretchPlanes& k, const StretchSpan& s, uint32_t end, const Op& op)
{
    constexpr unsigned kS = Op::kSrcBytes, kA = Op::kAlphaBytes, kD = Op::kDstBytes;
    typedef ColourLerp C;
    static_assert(C::kBytes == kS, "the interpolation reads the source's pixels");
    const uint32_t n = InteriorCount(s, end);
    const uint32_t last = s.limitU - 1;
    unsigned char* pDst = k.pDst;
    unsigned char srcBuf[kStretchChunkBytes];
    unsigned char alphaBuf[kStretchChunk];
    Blocks<C> colour;
    std::conditional_t<kA != 0, Blocks<LerpA8>, char> alpha; // only with an A8 plane
    uint32_t v = s.fxV0;
    for (uint32_t j = 0; j < s.height; ++j, v += s.fxStepV, pDst += k.dstPitch)
    {
        const uint32_t r = SourceRow(v, s.limitV);
        const uint32_t r1 = r + 1 < s.limitV ? r + 1 : r;
        const uint32_t fy = C::Fraction(v), fyA = LerpA8::Fraction(v);
        const unsigned char* top = k.pSrc + size_t(r) * k.srcPitch;
        const unsigned char* bottom = k.pSrc + size_t(r1) * k.srcPitch;
        const unsigned char* alphaTop = kA ? k.pAlpha + size_t(r) * k.alphaPitch : nullptr;
        const unsigned char* alphaBottom = kA ? k.pAlpha + size_t(r1) * k.alphaPitch : nullptr;
        uint32_t u = s.fxU0;
        for (uint32_t i0 = 0; i0 < s.width; i0 += kStretchChunk)
        {
            const uint32_t count = s.width - i0 < kStretchChunk ? s.width - i0 : kStretchChunk;
            const uint32_t interior = n > i0 ? (n - i0 < count ? n - i0 : count) : 0;
            unsigned char* out = IsCopy<Op>::value ? pDst + size_t(i0) * kD : srcBuf;
            uint32_t i = 0;
            for (; i < interior; ++i, u += s.fxStepU)
            {
                const size_t x = u >> 16;
                colour.Gather(i, top, bottom, x, u);
                if constexpr (kA != 0)
                    alpha.Gather(i, alphaTop, alphaBottom, x, u);
            }
            colour.Interpolate(out, interior, fy);
            if constexpr (kA != 0)
                alpha.Interpolate(alphaBuf, interior, fyA);
            // the edge: column L interpolated down only, the same value for every pixel
            for (; i < count; ++i, u += s.fxStepU)
            {
                const size_t x = last;
                C::Store(out + i * kS, C::Mix(C::Load(top + x * kS), C::Load(bottom + x * kS), fy));
                if constexpr (kA != 0)
                    alphaBuf[i] = static_cast<unsigned char>(mix_a8(alphaTop[x], alphaBottom[x], fyA));
            }
            if constexpr (!IsCopy<Op>::value)
                WalkRows(pDst + size_t(i0) * kD, srcBuf, kA ? alphaBuf : nullptr, 0, 0, 0, count, 1, op);
        }
    }
}

template <class Desc>
void StretchWalk(const StretchPlanes& k, const StretchSpan& s, uint32_t color, uint32_t globalAlpha)
{
    // The source column one step past the row's last pixel: beyond limitU nothing is drawn.
    const uint32_t end = (s.fxU0 + s.width * s.fxStepU) >> 16;
    if (s.limitU < end || s.width == 0 || s.height == 0)
        return;
    const typename Desc::Op op(color, globalAlpha);
    if constexpr (Desc::kBilinear)
        StretchBilinear<typename Desc::Op, typename Desc::ColourLerp>(k, s, end, op);
    else
        StretchNearest(k, s, op);
}

// The loops of the scaled kinds of the loop table (neonloops.h).
template <class Desc>
void RunStretch(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch, unsigned int width,
                unsigned int height, unsigned int fxU0, unsigned int fxV0, unsigned int fxStepU,
                unsigned int fxStepV, unsigned int limitU, unsigned int limitV)
{
    StretchWalk<Desc>({AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0},
                      {width, height, fxU0, fxV0, fxStepU, fxStepV, limitU, limitV}, 0, 255);
}

template <class Desc>
void RunStretchAg(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch, unsigned int width,
                  unsigned int height, unsigned int fxU0, unsigned int fxV0, unsigned int fxStepU,
                  unsigned int fxStepV, unsigned int limitU, unsigned int limitV, unsigned int globalAlpha)
{
    StretchWalk<Desc>({AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0},
                      {width, height, fxU0, fxV0, fxStepU, fxStepV, limitU, limitV}, 0, globalAlpha);
}

template <class Desc>
void RunStretchPlane(void* pDst, const void* pSrc, const void* pAlpha, unsigned int dstPitch,
                     unsigned int srcPitch, unsigned int alphaPitch, unsigned int width, unsigned int height,
                     unsigned int fxU0, unsigned int fxV0, unsigned int fxStepU, unsigned int fxStepV,
                     unsigned int limitU, unsigned int limitV)
{
    StretchWalk<Desc>({AsBytes(pDst), AsBytes(pSrc), AsBytes(pAlpha), dstPitch, srcPitch, alphaPitch},
                      {width, height, fxU0, fxV0, fxStepU, fxStepV, limitU, limitV}, 0, 255);
}

template <class Desc>
void RunStretchPlaneAg(void* pDst, const void* pSrc, const void* pAlpha, unsigned int dstPitch,
                       unsigned int srcPitch, unsigned int alphaPitch, unsigned int width, unsigned int height,
                       unsigned int fxU0, unsigned int fxV0, unsigned int fxStepU, unsigned int fxStepV,
                       unsigned int limitU, unsigned int limitV, unsigned int globalAlpha)
{
    StretchWalk<Desc>({AsBytes(pDst), AsBytes(pSrc), AsBytes(pAlpha), dstPitch, srcPitch, alphaPitch},
                      {width, height, fxU0, fxV0, fxStepU, fxStepV, limitU, limitV}, 0, globalAlpha);
}

template <class Desc>
void RunStretchColor(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
                     unsigned int width, unsigned int height, unsigned int fxU0, unsigned int fxV0,
                     unsigned int fxStepU, unsigned int fxStepV, unsigned int limitU, unsigned int limitV,
                     unsigned int color)
{
    StretchWalk<Desc>({AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0},
                      {width, height, fxU0, fxV0, fxStepU, fxStepV, limitU, limitV}, color, 255);
}

template <class Desc>
void RunStretchColorAg(void* pDst, const void* pSrc, unsigned int dstPitch, unsigned int srcPitch,
                       unsigned int width, unsigned int height, unsigned int fxU0, unsigned int fxV0,
                       unsigned int fxStepU, unsigned int fxStepV, unsigned int limitU, unsigned int limitV,
                       unsigned int color, unsigned int globalAlpha)
{
    StretchWalk<Desc>({AsBytes(pDst), AsBytes(pSrc), nullptr, dstPitch, srcPitch, 0},
                      {width, height, fxU0, fxV0, fxStepU, fxStepV, limitU, limitV}, color, globalAlpha);
}

} // namespace NLoops

#endif
