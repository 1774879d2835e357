// The row steps of loops_bitmap.h: a vector step for whole registers, the same
// arithmetic pixel by pixel for the rest of a row.
#include "rudo/raster/loops_bitmap.h"

#include "rudo/raster/loops_vec.h"
#include "rudo/raster/loops_walk.h"

using namespace NLoops;
using namespace NLoops::NVec;

namespace
{

// ---- 7-bit mixes of four-byte pixels ----

// One byte moved toward another: a + floor((b - a) * w / 128), w 0 to 127.
inline uint32_t Mix7Byte(uint32_t a, uint32_t b, uint32_t w)
{
    const int32_t delta = (int32_t(b) - int32_t(a)) * int32_t(w);
    return uint32_t(int32_t(a) + (delta >= 0 ? delta >> 7 : ~(~delta >> 7))) & 0xFFu;
}

inline uint32_t Mix7Pixel(uint32_t a, uint32_t b, uint32_t w)
{
    uint32_t c = 0;
    for (unsigned shift = 0; shift < 32; shift += 8)
        c |= Mix7Byte((a >> shift) & 0xFFu, (b >> shift) & 0xFFu, w) << shift;
    return c;
}

// U16 lanes of bytes moved by U16 weights of 0 to 127: the product of a difference of at
// most 255 and a weight fits a signed lane, and the shift keeps its sign.
inline Vec128 Mix7Lanes(Vec128 a, Vec128 b, Vec128 w)
{
    return AddU16(a, ShrS16<7>(MulLoU16(SubU16(b, a), w)));
}

// Four pixels, the weights of lanes 0-3 of w one per pixel.
inline Vec128 Mix7Block(Vec128 a, Vec128 b, Vec128 w)
{
    const Vec128 pairs = ZipLoU16(w, w);
    const Vec128 lo = Mix7Lanes(WidenLoU8(a), WidenLoU8(b), ZipLoU32(pairs, pairs));
    const Vec128 hi = Mix7Lanes(WidenHiU8(a), WidenHiU8(b), ZipHiU32(pairs, pairs));
    return NarrowSatU8(lo, hi);
}

// ---- 9-bit mixes of RGB565 pixels on 8-bit channels ----

inline uint32_t Widen5(uint32_t v)
{
    return (v << 3) | (v >> 2);
}

inline uint32_t Widen6(uint32_t v)
{
    return (v << 2) | (v >> 4);
}

// c + floor((s - c) * k / 128), k = (alpha + 1) >> 1: the 9-bit mix's even weight halved.
inline uint32_t Mix9Channel(uint32_t c, uint32_t s, uint32_t k)
{
    const int32_t delta = (int32_t(s) - int32_t(c)) * int32_t(k);
    return uint32_t(int32_t(c) + (delta >= 0 ? delta >> 7 : ~(~delta >> 7)));
}

inline uint32_t Mix565Pixel(uint32_t d, uint32_t s, uint32_t alpha)
{
    const uint32_t k = (alpha + 1u) >> 1;
    const uint32_t r = Mix9Channel(Widen5(d >> 11), Widen5(s >> 11), k);
    const uint32_t g = Mix9Channel(Widen6((d >> 5) & 63u), Widen6((s >> 5) & 63u), k);
    const uint32_t b = Mix9Channel(Widen5(d & 31u), Widen5(s & 31u), k);
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
}

// Eight RGB565 pixels in U16 lanes split into their channels widened to 8 bits.
struct Wide565
{
    Vec128 r, g, b;

    explicit Wide565(Vec128 p)
    {
        const Vec128 r5 = ShrU16<11>(p);
        const Vec128 g6 = And(ShrU16<5>(p), SplatU16(63));
        const Vec128 b5 = And(p, SplatU16(31));
        r = Or(ShlU16<3>(r5), ShrU16<2>(r5));
        g = Or(ShlU16<2>(g6), ShrU16<4>(g6));
        b = Or(ShlU16<3>(b5), ShrU16<2>(b5));
    }
};

// Eight pixels of d mixed toward the channels of s by the halved weights k (U16 lanes, 0
// to 128): the product of a difference and k stays within a signed lane. s comes by
// value, not by reference: GCC 12 at -O1 and above, when this step is not inlined (as
// on the scalar vocabulary), takes a reference whose members only travel on by value
// into calls that read no memory as never read, and drops the building of the caller's
// Wide565 as a dead store.
inline Vec128 Mix565Block(Vec128 d, Wide565 s, Vec128 k)
{
    const Wide565 c(d);
    const Vec128 r = Mix7Lanes(c.r, s.r, k);
    const Vec128 g = Mix7Lanes(c.g, s.g, k);
    const Vec128 b = Mix7Lanes(c.b, s.b, k);
    return Or(Or(ShlU16<8>(And(r, SplatU16(0xF8))), ShlU16<3>(And(g, SplatU16(0xFC)))), ShrU16<3>(b));
}

inline Vec128 HalvedWeights(const unsigned char* alphas)
{
    return ShrU16<1>(AddU16(LoadWidenU8(alphas), SplatU16(1)));
}

// ---- ARGB4444 pixels on 8-bit channels ----

// The pixel arithmetic one channel at a time, for the ends of rows.
inline uint32_t Widen4(uint32_t v)
{
    return v * 17u;
}

inline uint32_t Div255(uint32_t p)
{
    return ((p + (p >> 8) + 1u) >> 8) & 0xFFu;
}

inline uint32_t OverAlpha(uint32_t a, uint32_t d)
{
    return a + Div255((255u - a) * d);
}

inline uint32_t Nibbles4444(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return ((a >> 4) << 12) | ((r >> 4) << 8) | (g & 0xF0u) | (b >> 4);
}

// c + floor((s - c) * w / 256) of bytes, for w below 256.
inline uint32_t Mix8Channel(uint32_t c, uint32_t s, uint32_t w)
{
    const int32_t delta = (int32_t(s) - int32_t(c)) * int32_t(w);
    return uint32_t(int32_t(c) + (delta >= 0 ? delta >> 8 : ~(~delta >> 8)));
}

inline uint32_t Fill4444Pixel(uint32_t d, uint32_t color)
{
    const uint32_t a = color >> 24;
    return Nibbles4444(255u, Mix8Channel(Widen4((d >> 8) & 15u), (color >> 16) & 255u, a),
                       Mix8Channel(Widen4((d >> 4) & 15u), (color >> 8) & 255u, a),
                       Mix8Channel(Widen4(d & 15u), color & 255u, a));
}

inline uint32_t Blend4444Pixel(uint32_t d, uint32_t s, uint32_t alpha)
{
    const uint32_t effective = Div255(alpha * Widen4(s >> 12));
    const uint32_t out = OverAlpha(effective, Widen4(d >> 12));
    const uint32_t k = (out == 255u ? effective : alpha) >> 1;
    return Nibbles4444(out, Mix7Byte(Widen4((d >> 8) & 15u), Widen4((s >> 8) & 15u), k),
                       Mix7Byte(Widen4((d >> 4) & 15u), Widen4((s >> 4) & 15u), k),
                       Mix7Byte(Widen4(d & 15u), Widen4(s & 15u), k));
}

inline uint32_t MixColor4444Pixel(uint32_t d, uint32_t s, uint32_t w)
{
    const uint32_t k = w >> 1;
    return Nibbles4444(OverAlpha(w, Widen4(d >> 12)), Mix7Byte(Widen4((d >> 8) & 15u), Widen4(((s >> 16) & 255u) >> 4), k),
                       Mix7Byte(Widen4((d >> 4) & 15u), Widen4(((s >> 8) & 255u) >> 4), k),
                       Mix7Byte(Widen4(d & 15u), Widen4((s & 255u) >> 4), k));
}

// Eight ARGB4444 pixels in U16 lanes split into their nibbles widened to 8 bits.
struct Wide4444
{
    Vec128 a, r, g, b;

    explicit Wide4444(Vec128 p)
    {
        const Vec128 nibble = SplatU16(15);
        a = Widen(ShrU16<12>(p));
        r = Widen(And(ShrU16<8>(p), nibble));
        g = Widen(And(ShrU16<4>(p), nibble));
        b = Widen(And(p, nibble));
    }

    static Vec128 Widen(Vec128 n) { return Or(ShlU16<4>(n), n); }
};

// Div255 of U16 lanes holding products of two bytes: the sums stay below 65536.
inline Vec128 Div255Lanes(Vec128 p)
{
    return ShrU16<8>(AddU16(AddU16(p, ShrU16<8>(p)), SplatU16(1)));
}

inline Vec128 OverAlphaLanes(Vec128 a, Vec128 d)
{
    return AddU16(a, Div255Lanes(MulLoU16(SubU16(SplatU16(255), a), d)));
}

// 8-bit channels of U16 lanes back to ARGB4444 pixels by their high nibbles.
inline Vec128 Narrow4444(Vec128 a, Vec128 r, Vec128 g, Vec128 b)
{
    const Vec128 high = SplatU16(0xF0);
    return Or(Or(ShlU16<8>(And(a, high)), ShlU16<4>(And(r, high))), Or(And(g, high), ShrU16<4>(b)));
}

// c + floor((s - c) * w / 256) of U16 lanes of bytes, for weights below 256: only bits 8
// to 15 of the product reach the byte, and the wrapped 16-bit product keeps them.
inline Vec128 Mix8Lanes(Vec128 c, Vec128 s, Vec128 w)
{
    return And(AddU16(c, ShrU16<8>(MulLoU16(SubU16(s, c), w))), SplatU16(0xFF));
}

// Bytes 0 to 7 of n four-byte words split into U16 lanes of one channel each.
inline Wide4444 Colors(const unsigned char* s)
{
    const NVec::Channels_t c = Split(Load(s), Load(s + 16));
    Wide4444 w(Zero());
    const Vec128 high = SplatU16(0xF0);
    // narrowed to the format and widened again
    w.r = Or(And(c.r, high), ShrU16<4>(c.r));
    w.g = Or(And(c.g, high), ShrU16<4>(c.g));
    w.b = Or(And(c.b, high), ShrU16<4>(c.b));
    return w;
}

} // namespace

void NLoops::BitmapMix7Rows(unsigned char* out, const unsigned char* a, const unsigned char* b,
                            const unsigned char* weights, uint32_t n)
{
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const size_t at = size_t(i) * 4;
        const Vec128 w = LoadWidenU8(weights + i);
        Store(out + at, Mix7Block(Load(a + at), Load(b + at), w));
        Store(out + at + 16, Mix7Block(Load(a + at + 16), Load(b + at + 16), HiHalf(w)));
    }
    for (; i < n; ++i)
        Store32(out + size_t(i) * 4, Mix7Pixel(Load32(a + size_t(i) * 4), Load32(b + size_t(i) * 4), weights[i]));
}

void NLoops::BitmapMix7Row(unsigned char* out, const unsigned char* a, const unsigned char* b, uint32_t weight,
                           uint32_t keep, uint32_t n)
{
    const Vec128 w = SplatU16(weight);
    const Vec128 k = SplatU32(keep);
    uint32_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const size_t at = size_t(i) * 4;
        const Vec128 pa = Load(a + at), pb = Load(b + at);
        const Vec128 lo = Mix7Lanes(WidenLoU8(pa), WidenLoU8(pb), w);
        const Vec128 hi = Mix7Lanes(WidenHiU8(pa), WidenHiU8(pb), w);
        Store(out + at, And(NarrowSatU8(lo, hi), k));
    }
    for (; i < n; ++i)
        Store32(out + size_t(i) * 4, Mix7Pixel(Load32(a + size_t(i) * 4), Load32(b + size_t(i) * 4), weight) & keep);
}

void NLoops::BitmapMix565(unsigned char* d, const unsigned char* s, const unsigned char* alphas, uint32_t n)
{
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const size_t at = size_t(i) * 2;
        Store(d + at, Mix565Block(Load(d + at), Wide565(Load(s + at)), HalvedWeights(alphas + i)));
    }
    for (; i < n; ++i)
        Store16(d + size_t(i) * 2, Mix565Pixel(Load16(d + size_t(i) * 2), Load16(s + size_t(i) * 2), alphas[i]));
}

void NLoops::BitmapMix565Color(unsigned char* d, uint32_t color, const unsigned char* alphas, uint32_t n)
{
    const Wide565 s(SplatU16(color));
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const size_t at = size_t(i) * 2;
        Store(d + at, Mix565Block(Load(d + at), s, HalvedWeights(alphas + i)));
    }
    for (; i < n; ++i)
        Store16(d + size_t(i) * 2, Mix565Pixel(Load16(d + size_t(i) * 2), color & 0xFFFFu, alphas[i]));
}

void NLoops::BitmapMix565Fill(unsigned char* d, uint32_t color, uint32_t alpha, uint32_t n)
{
    const Wide565 s(SplatU16(color));
    const Vec128 k = SplatU16((alpha + 1u) >> 1);
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const size_t at = size_t(i) * 2;
        Store(d + at, Mix565Block(Load(d + at), s, k));
    }
    for (; i < n; ++i)
        Store16(d + size_t(i) * 2, Mix565Pixel(Load16(d + size_t(i) * 2), color & 0xFFFFu, alpha));
}

void NLoops::BitmapFill4444(unsigned char* d, uint32_t color, uint32_t n)
{
    const Vec128 a = SplatU16(color >> 24);
    const Vec128 r = SplatU16((color >> 16) & 255u), g = SplatU16((color >> 8) & 255u), b = SplatU16(color & 255u);
    const Vec128 opaque = SplatU16(255);
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const size_t at = size_t(i) * 2;
        const Wide4444 c(Load(d + at));
        Store(d + at, Narrow4444(opaque, Mix8Lanes(c.r, r, a), Mix8Lanes(c.g, g, a), Mix8Lanes(c.b, b, a)));
    }
    for (; i < n; ++i)
        Store16(d + size_t(i) * 2, Fill4444Pixel(Load16(d + size_t(i) * 2), color));
}

void NLoops::BitmapBlend4444(unsigned char* d, const unsigned char* s, uint32_t alpha, uint32_t n)
{
    const Vec128 global = SplatU16(alpha);
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const size_t at = size_t(i) * 2;
        const Wide4444 c(Load(d + at)), t(Load(s + at));
        const Vec128 effective = Div255Lanes(MulLoU16(global, t.a));
        const Vec128 out = OverAlphaLanes(effective, c.a);
        // the effective weight where the result is opaque (out + 1 reaches 256), else the
        // global alpha
        const Vec128 opaque = ShrU16<8>(AddU16(out, SplatU16(1)));
        const Vec128 k = ShrU16<1>(AddU16(global, MulLoU16(opaque, SubU16(effective, global))));
        Store(d + at, Narrow4444(out, Mix7Lanes(c.r, t.r, k), Mix7Lanes(c.g, t.g, k), Mix7Lanes(c.b, t.b, k)));
    }
    for (; i < n; ++i)
        Store16(d + size_t(i) * 2, Blend4444Pixel(Load16(d + size_t(i) * 2), Load16(s + size_t(i) * 2), alpha));
}

void NLoops::BitmapMixColors4444(unsigned char* d, const unsigned char* s, const unsigned char* weights, uint32_t n)
{
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const size_t at = size_t(i) * 2;
        const Wide4444 c(Load(d + at));
        const Wide4444 t = Colors(s + size_t(i) * 4);
        const Vec128 w = LoadWidenU8(weights + i);
        const Vec128 k = ShrU16<1>(w);
        Store(d + at, Narrow4444(OverAlphaLanes(w, c.a), Mix7Lanes(c.r, t.r, k), Mix7Lanes(c.g, t.g, k),
                                 Mix7Lanes(c.b, t.b, k)));
    }
    for (; i < n; ++i)
        Store16(d + size_t(i) * 2, MixColor4444Pixel(Load16(d + size_t(i) * 2), Load32(s + size_t(i) * 4), weights[i]));
}
