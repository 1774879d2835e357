#ifndef PIXEL_REFERENCE_H
#define PIXEL_REFERENCE_H

#include <cstdint>

// The library's pixel arithmetic written out plainly, one channel at a time, with true
// floor division: the reference the library's pixel code is held to, bit for bit. Slow
// on purpose; nothing here is paired, shifted or shared with the library. One section per
// arithmetic family: the bitmap classes' (PixelRef) and the optimised loops'
// (PixelRef::Loops); their low bits differ on purpose.
namespace PixelRef
{
// Division rounded toward minus infinity, for a positive divisor.
inline int FloorDiv(int iNumerator, int iDivisor)
{
    int iQuotient = iNumerator / iDivisor;
    if (iNumerator % iDivisor != 0 && iNumerator < 0)
        --iQuotient;
    return iQuotient;
}

// t / 255 the library's way: (t + t / 256 + 1) / 256, for 0 <= t <= 65025.
inline int Div255(int t)
{
    return (t + t / 256 + 1) / 256;
}

// c1 moved toward c2 by weight / 2^bits.
inline int MixBy(int c1, int c2, int iWeight, int iBits)
{
    return c1 + FloorDiv((c2 - c1) * iWeight, 1 << iBits);
}

inline int Mix7(int c1, int c2, int a)
{
    return MixBy(c1, c2, a / 2, 7);
}

inline int Mix8(int c1, int c2, int a)
{
    return MixBy(c1, c2, a, 8);
}

// The weight is a + 1 rounded down to even: 0, 2, ..., 256.
inline int Mix9(int c1, int c2, int a)
{
    return MixBy(c1, c2, (a + 1) / 2 * 2, 8);
}

inline int OverAlpha(int a, int d)
{
    return a + Div255((255 - a) * d);
}

// Bit replication of a narrow channel of the given width.
inline int Widen(int v, int iBits)
{
    int iWide = v << (8 - iBits);
    for (int iShift = 8 - 2 * iBits; iShift > -iBits; iShift -= iBits)
        iWide |= iShift >= 0 ? v << iShift : v >> -iShift;
    return iWide & 0xFF;
}

inline int Narrow(int v, int iBits)
{
    return v >> (8 - iBits);
}

struct ARGB
{
    int a, r, g, b;
};

inline ARGB Split(uint32_t c)
{
    return {int(c >> 24), int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
}

inline uint32_t Pack(const ARGB& k)
{
    return (uint32_t(k.a) << 24) | (uint32_t(k.r) << 16) | (uint32_t(k.g) << 8) | uint32_t(k.b);
}

// ---- ARGB32 and RGB32 ----

inline uint32_t ARGB32MixLinear(uint32_t uiDst, uint32_t uiSrc, int a)
{
    ARGB d = Split(uiDst), s = Split(uiSrc);
    return Pack({OverAlpha(a, d.a), Mix7(d.r, s.r, a), Mix7(d.g, s.g, a), Mix7(d.b, s.b, a)});
}

inline uint32_t ARGB32MixLinearSrcAlpha(uint32_t uiDst, uint32_t uiSrc, int a)
{
    ARGB d = Split(uiDst), s = Split(uiSrc);
    int e = Div255(a * s.a);
    int iAlpha = e + Div255((255 - e) * d.a);
    int w = iAlpha == 255 ? e : a;
    return Pack({iAlpha, Mix7(d.r, s.r, w), Mix7(d.g, s.g, w), Mix7(d.b, s.b, w)});
}

inline int Bilinear7(int p00, int p10, int p01, int p11, int fx, int fy)
{
    return Mix7(Mix7(p00, p10, fx), Mix7(p01, p11, fx), fy);
}

inline uint32_t ARGB32MixBilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, int fx, int fy)
{
    ARGB a = Split(p00), b = Split(p10), c = Split(p01), d = Split(p11);
    return Pack({Bilinear7(a.a, b.a, c.a, d.a, fx, fy), Bilinear7(a.r, b.r, c.r, d.r, fx, fy),
                 Bilinear7(a.g, b.g, c.g, d.g, fx, fy), Bilinear7(a.b, b.b, c.b, d.b, fx, fy)});
}

inline uint32_t RGB32MixBilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, int fx, int fy)
{
    return ARGB32MixBilinear(p00, p10, p01, p11, fx, fy) & 0x00FFFFFFu;
}

inline uint32_t RGB32BlendPixel(uint32_t uiPixel, uint32_t uiColor, int a)
{
    ARGB d = Split(uiPixel), s = Split(uiColor);
    return Pack({0, Mix7(d.r, s.r, a), Mix7(d.g, s.g, a), Mix7(d.b, s.b, a)});
}

// The RGB565 bitmap's 8-bit mix of 32-bit colours.
inline uint32_t BlitMixLinear(uint32_t uiDst, uint32_t uiSrc, int a)
{
    if (a == 255)
        return uiSrc;
    ARGB d = Split(uiDst), s = Split(uiSrc);
    return Pack({OverAlpha(a, d.a), Mix8(d.r, s.r, a), Mix8(d.g, s.g, a), Mix8(d.b, s.b, a)});
}

// ---- ARGB4444 ----

inline ARGB Split4444(uint32_t p)
{
    return {Widen((p >> 12) & 0xF, 4), Widen((p >> 8) & 0xF, 4), Widen((p >> 4) & 0xF, 4), Widen(p & 0xF, 4)};
}

inline uint32_t Pack4444(const ARGB& k)
{
    return (uint32_t(Narrow(k.a, 4)) << 12) | (uint32_t(Narrow(k.r, 4)) << 8) | (uint32_t(Narrow(k.g, 4)) << 4) |
           uint32_t(Narrow(k.b, 4));
}

inline uint32_t ARGB4444MixLinear(uint32_t uiDst, uint32_t uiSrc, int a)
{
    ARGB d = Split4444(uiDst), s = Split4444(uiSrc);
    return Pack4444({OverAlpha(a, d.a), Mix7(d.r, s.r, a), Mix7(d.g, s.g, a), Mix7(d.b, s.b, a)});
}

inline uint32_t ARGB4444MixLinearSrcAlpha(uint32_t uiDst, uint32_t uiSrc, int a)
{
    ARGB d = Split4444(uiDst), s = Split4444(uiSrc);
    int e = Div255(a * s.a);
    int iAlpha = e + Div255((255 - e) * d.a);
    int w = iAlpha == 255 ? e : a;
    return Pack4444({iAlpha, Mix7(d.r, s.r, w), Mix7(d.g, s.g, w), Mix7(d.b, s.b, w)});
}

inline int Channel(const ARGB& k, int c)
{
    return c == 0 ? k.a : c == 1 ? k.r : c == 2 ? k.g : k.b;
}

inline uint32_t ARGB4444MixBilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, int fx, int fy)
{
    ARGB k00 = Split4444(p00), k10 = Split4444(p10), k01 = Split4444(p01), k11 = Split4444(p11);
    int aiResult[4];
    for (int c = 0; c < 4; ++c)
    {
        int iTop = Mix7(Channel(k00, c), Channel(k10, c), fx);
        int iBottom = Mix7(Channel(k01, c), Channel(k11, c), fx);
        if (c == 1 || c == 3) // R and B lose their low nibble between the passes
        {
            iTop = Widen(Narrow(iTop, 4), 4);
            iBottom = Widen(Narrow(iBottom, 4), 4);
        }
        aiResult[c] = Mix7(iTop, iBottom, fy);
    }
    return Pack4444({aiResult[0], aiResult[1], aiResult[2], aiResult[3]});
}

// ---- RGB565 ----

inline ARGB Split565(uint32_t p)
{
    return {255, Widen((p >> 11) & 0x1F, 5), Widen((p >> 5) & 0x3F, 6), Widen(p & 0x1F, 5)};
}

inline uint32_t Pack565(int r, int g, int b)
{
    return (uint32_t(Narrow(r, 5)) << 11) | (uint32_t(Narrow(g, 6)) << 5) | uint32_t(Narrow(b, 5));
}

// Widening, then a grey whose R5 equals B5 and G6 >> 1 takes the widened G in R and B.
inline uint32_t ReadBack565(uint32_t p)
{
    int r5 = (p >> 11) & 0x1F, g6 = (p >> 5) & 0x3F, b5 = p & 0x1F;
    ARGB k = Split565(p);
    if (r5 == b5 && r5 == g6 >> 1)
        k.r = k.b = k.g;
    return Pack(k);
}

// The pixel read back and moved toward a 0x??RRGGBB colour by a / 256 on 8-bit
// channels, narrowed: the RGB565 class's fill blend.
inline uint32_t RGB565BlendColor(uint32_t d, uint32_t c, int a)
{
    ARGB k1 = Split(ReadBack565(d)), k2 = Split(c);
    return Pack565(Mix8(k1.r, k2.r, a), Mix8(k1.g, k2.g, a), Mix8(k1.b, k2.b, a));
}

inline uint32_t RGB565MixLinear(uint32_t c1, uint32_t c2, int a)
{
    ARGB d = Split565(c1), s = Split565(c2);
    return Pack565(Mix9(d.r, s.r, a), Mix9(d.g, s.g, a), Mix9(d.b, s.b, a));
}

inline int Bilinear9(int p00, int p10, int p01, int p11, int fx, int fy)
{
    return Mix9(Mix9(p00, p10, fx), Mix9(p01, p11, fx), fy);
}

inline uint32_t RGB565MixBilinear(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, int fx, int fy)
{
    ARGB a = Split565(c1), b = Split565(c2), c = Split565(c3), d = Split565(c4);
    return Pack565(Bilinear9(a.r, b.r, c.r, d.r, fx, fy), Bilinear9(a.g, b.g, c.g, d.g, fx, fy),
                   Bilinear9(a.b, b.b, c.b, d.b, fx, fy));
}

// ---- A5_2 two-colour mask bytes ----

inline int A5_2Level(int iByte)
{
    int iValue = iByte >> 3;
    return (iValue << 3) | (iByte & 7) | (iValue >> 2);
}

inline int A5_2MixValue(int iByte)
{
    switch (iByte & 6)
    {
    case 2:
        return A5_2Level(iByte);
    case 6:
        return 255;
    default:
        return 0;
    }
}

inline int A5_2Blend4(int v00, int v10, int v01, int v11, int fx, int fy)
{
    int iTop = MixBy(A5_2MixValue(v00), A5_2MixValue(v10), fx, 8);
    int iBottom = MixBy(A5_2MixValue(v01), A5_2MixValue(v11), fx, 8);
    return MixBy(iTop, iBottom, fy, 8) & 0xFF;
}

// ---- A8: grey levels ----

// Green counts twice.
inline int Grey(int r, int g, int b)
{
    return (r + 2 * g + b) / 4;
}

inline int GreyOf(uint32_t c)
{
    ARGB k = Split(c);
    return Grey(k.r, k.g, k.b);
}

// A grey pixel blended toward a colour: each channel of the grey moves by a / 256, then
// the grey of the result is taken.
inline int A8Blend(int d, uint32_t uiColor, int a)
{
    ARGB k = Split(uiColor);
    return Grey(Mix8(d, k.r, a), Mix8(d, k.g, a), Mix8(d, k.b, a));
}

// ---- Conversions: every format read as 8-bit channels with its own alpha, and written back ----

// An A8 value is its grey in every colour and its own alpha.
inline ARGB ReadA8(uint32_t v)
{
    return {int(v & 0xFF), int(v & 0xFF), int(v & 0xFF), int(v & 0xFF)};
}

inline uint32_t WriteA8(const ARGB& k)
{
    return uint32_t(Grey(k.r, k.g, k.b));
}

// The top byte of an RGB32 pixel is not read: opaque.
inline ARGB ReadRGB32(uint32_t p)
{
    ARGB k = Split(p);
    k.a = 255;
    return k;
}

inline uint32_t WriteRGB32(const ARGB& k)
{
    return Pack({0, k.r, k.g, k.b});
}

inline uint32_t Write565(const ARGB& k)
{
    return Pack565(k.r, k.g, k.b);
}

// ---- Colour masks ----

// The weight of a coverage under a global alpha: the coverage itself at 255, else their
// product over 255 rounded down.
inline int MaskWeight(int m, int iAlpha)
{
    return iAlpha == 255 ? m : m * iAlpha / 255;
}

// The coverage of a mask pixel: an A8 byte, the alpha byte of ARGB32, the alpha nibble of
// ARGB4444 widened.
inline int MaskCoverage(uint32_t p, unsigned int uiBytes)
{
    switch (uiBytes)
    {
    case 1:
        return int(p & 0xFF);
    case 2:
        return Widen(int(p >> 12) & 0xF, 4);
    default:
        return int(p >> 24);
    }
}

// The A8 bitmap's alpha blit of an A8 source s by the alpha byte a under global alpha G.
inline int A8AlphaFromA8(int d, int s, int a, int G)
{
    return Mix8(d, s, G == 255 ? a : a * G / 255);
}

// The same of an RGB32 source pixel p: laid over at G = 255, its grey mixed in below.
inline int A8AlphaFromRGB32(int d, uint32_t p, int a, int G)
{
    if (G == 255)
        return a == 0 ? d : a == 255 ? GreyOf(p) : A8Blend(d, p, a);
    const int e = a * G / 256;
    return e == 0 ? d : Mix8(d, GreyOf(p), e);
}

// The A8 bitmap's two-colour mask byte over d.
inline int A8TwoColor(int d, int iByte, uint32_t c1, uint32_t c2, int G)
{
    const int v = A5_2Level(iByte);
    switch (iByte & 6)
    {
    case 6:
        return G == 255 ? GreyOf(c2) : A8Blend(d, c2, G * 255 / 256);
    case 4:
        if (G == 255)
            return v == 255 ? GreyOf(c1) : A8Blend(d, c1, v);
        return A8Blend(d, c1, v * G / 256);
    case 2:
    {
        if (v == 255)
            return GreyOf(c2);
        const ARGB k1 = Split(c1), k2 = Split(c2);
        return Grey(Mix8(k1.r, k2.r, v), Mix8(k1.g, k2.g, v), Mix8(k1.b, k2.b, v));
    }
    default:
        return d;
    }
}

// ---- The optimised loops ----
namespace Loops
{
// d + floor(w * (s - d) / n)
inline int Mix(int d, int s, int w, int n)
{
    return d + FloorDiv(w * (s - d), n);
}

inline int Weight9(int x)
{
    return (x + 1) & ~1;
}

inline int Weight6(int x)
{
    return (x + 1) >> 2;
}

inline int Weight6Even(int x)
{
    return ((x >> 2) + 1) & ~1;
}

inline int Combined(int g, int x)
{
    return (Weight9(g) * x) >> 8;
}

inline int Min255(int v)
{
    return v < 255 ? v : 255;
}

// RGB565 fields (a = 255) or ARGB32 channels, unwidened.
inline ARGB Fields565(uint32_t p)
{
    return {255, int(p >> 11) & 31, int(p >> 5) & 63, int(p) & 31};
}

inline uint32_t Word565(int r5, int g6, int b5)
{
    return uint32_t(r5 << 11 | g6 << 5 | b5);
}

// The low bits of a channel repeat its own low bits: 0x8410 becomes 0xFF808080.
inline uint32_t Expand(uint32_t p)
{
    const ARGB f = Fields565(p);
    return Pack({255, f.r * 8 + (f.r & 7), f.g * 4 + (f.g & 3), f.b * 8 + (f.b & 7)});
}

inline uint32_t Pack565(uint32_t p)
{
    const ARGB f = Split(p);
    return Word565(f.r >> 3, f.g >> 2, f.b >> 3);
}

inline uint32_t Grey565(uint32_t p)
{
    const ARGB f = Fields565(p);
    return uint32_t(Min255(2 * f.r + 3 * f.g + (f.b >> 1)));
}

inline uint32_t GreyArgb32(uint32_t p)
{
    const ARGB f = Split(p);
    return uint32_t(Min255((f.b >> 4) + (f.r >> 2) + ((3 * f.g) >> 2)));
}

// Field by field in the RGB565 word, weight over 64.
inline uint32_t Mix565(uint32_t d, uint32_t s, int w)
{
    const ARGB x = Fields565(d), y = Fields565(s);
    return Word565(Mix(x.r, y.r, w, 64), Mix(x.g, y.g, w, 64), Mix(x.b, y.b, w, 64));
}

// The destination widened with zero low bits, each 8-bit channel moved toward the
// colour's by w / 256, the result truncated; the colour's top byte takes no part.
inline uint32_t Mix565Argb32(uint32_t d, uint32_t s, int w)
{
    const ARGB x = Fields565(d), y = Split(s);
    return Word565(Mix(x.r * 8, y.r, w, 256) >> 3, Mix(x.g * 4, y.g, w, 256) >> 2, Mix(x.b * 8, y.b, w, 256) >> 3);
}

// Colour toward the source, alpha toward 255.
inline uint32_t MixArgb32(uint32_t d, uint32_t s, int w)
{
    const ARGB x = Split(d), y = Split(s);
    return Pack({Mix(x.a, 255, w, 256), Mix(x.r, y.r, w, 256), Mix(x.g, y.g, w, 256), Mix(x.b, y.b, w, 256)});
}

// All four channels toward the colour.
inline uint32_t MixArgb32All(uint32_t d, uint32_t c, int w)
{
    const ARGB x = Split(d), y = Split(c);
    return Pack({Mix(x.a, y.a, w, 256), Mix(x.r, y.r, w, 256), Mix(x.g, y.g, w, 256), Mix(x.b, y.b, w, 256)});
}
}
}

#endif
