#ifndef FORMAT_REFERENCE_H
#define FORMAT_REFERENCE_H

#include "tests/support/PixelReference.h"

#include "rudo/rUDO_Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

// The pixel formats as the reference for the scaled and rotated paints reads them: a
// sample in a format's own coding, widened to 8-bit channels and narrowed again, the
// blends, the coverage of a mask pixel and the two-colour mask's bytes, written out
// plainly with the arithmetic of PixelReference.h.
namespace FormatRef
{
using PixelRef::ARGB;

enum FmtId
{
    F_A8,
    F_RGB565,
    F_RGB32,
    F_ARGB32,
    F_ARGB4444,
    F_A5_2
};

inline int Filter8(int p0, int p1, int p2, int p3, int fu, int fv)
{
    return PixelRef::MixBy(PixelRef::MixBy(p0, p1, fu, 8), PixelRef::MixBy(p2, p3, fu, 8), fv, 8) & 0xFF;
}

inline int Bytes(FmtId f)
{
    switch (f)
    {
    case F_RGB32:
    case F_ARGB32:
        return 4;
    case F_RGB565:
    case F_ARGB4444:
        return 2;
    default:
        return 1;
    }
}

inline unsigned TypeOf(FmtId f)
{
    const unsigned a[] = {rUDO_BITMAP_A8,     rUDO_BITMAP_RGB565,   rUDO_BITMAP_RGB32,
                          rUDO_BITMAP_ARGB32, rUDO_BITMAP_ARGB4444, 8};
    return a[f];
}

// A sample in the format's own coding (an A5_2 mask gives an A8 level).
inline uint32_t Sample(FmtId f, const uint32_t* p, bool bBilinear, int fu, int fv)
{
    if (!bBilinear)
        return f == F_A5_2 ? uint32_t(PixelRef::A5_2MixValue(int(p[0]))) : p[0];
    switch (f)
    {
    case F_A8:
        return uint32_t(Filter8(int(p[0]), int(p[1]), int(p[2]), int(p[3]), fu, fv));
    case F_A5_2:
        return uint32_t(PixelRef::A5_2Blend4(int(p[0]), int(p[1]), int(p[2]), int(p[3]), fu, fv));
    case F_RGB565:
        return PixelRef::RGB565MixBilinear(p[0], p[1], p[2], p[3], fu, fv);
    case F_RGB32:
        return PixelRef::RGB32MixBilinear(p[0], p[1], p[2], p[3], fu, fv);
    case F_ARGB32:
        return PixelRef::ARGB32MixBilinear(p[0], p[1], p[2], p[3], fu, fv);
    default:
        return PixelRef::ARGB4444MixBilinear(p[0], p[1], p[2], p[3], fu, fv);
    }
}

// A sample widened to 8-bit channels with its alpha.
inline ARGB Wide(FmtId f, uint32_t s)
{
    switch (f)
    {
    case F_A8:
    case F_A5_2:
        return {int(s), int(s), int(s), int(s)};
    case F_RGB565:
        return PixelRef::Split565(s);
    case F_RGB32:
    {
        ARGB k = PixelRef::Split(s);
        k.a = 255;
        return k;
    }
    case F_ARGB32:
        return PixelRef::Split(s);
    default:
        return PixelRef::Split4444(s);
    }
}

inline uint32_t Narrow(FmtId f, const ARGB& k)
{
    switch (f)
    {
    case F_A8:
        return uint32_t(PixelRef::Grey(k.r, k.g, k.b));
    case F_RGB565:
        return PixelRef::Pack565(k.r, k.g, k.b);
    case F_RGB32:
        return PixelRef::Pack({0, k.r, k.g, k.b});
    case F_ARGB32:
        return PixelRef::Pack(k);
    default:
        return PixelRef::Pack4444(k);
    }
}

// Blend of a converted sample by the global alpha, laid over by its own alpha where the
// format has one.
inline uint32_t BlendSample(FmtId f, uint32_t d, uint32_t s, int a)
{
    switch (f)
    {
    case F_A8:
        return uint32_t(PixelRef::Mix8(int(d), int(s), a));
    case F_RGB565:
        return PixelRef::RGB565MixLinear(d, s, a);
    case F_RGB32:
        return PixelRef::RGB32BlendPixel(d, s, a);
    case F_ARGB32:
        return PixelRef::ARGB32MixLinearSrcAlpha(d, s, a);
    default:
        return PixelRef::ARGB4444MixLinearSrcAlpha(d, s, a);
    }
}

// Blend by a weight alone.
inline uint32_t BlendPlain(FmtId f, uint32_t d, uint32_t s, int a)
{
    switch (f)
    {
    case F_ARGB32:
        return PixelRef::ARGB32MixLinear(d, s, a);
    case F_ARGB4444:
        return PixelRef::ARGB4444MixLinear(d, s, a);
    default:
        return BlendSample(f, d, s, a);
    }
}

inline int Coverage(FmtId f, uint32_t s)
{
    return PixelRef::MaskCoverage(s, unsigned(Bytes(f)));
}

// The colour a mask route paints with, in the destination's coding.
inline uint32_t PaintColor(FmtId f, uint32_t c)
{
    switch (f)
    {
    case F_A8:
        return c & 0xFF;
    case F_RGB565:
        return c & 0xFFFF;
    case F_ARGB4444:
        return PixelRef::Pack4444(PixelRef::Split(c));
    default:
        return c;
    }
}

// One two-colour byte: its coverage and colour; false when transparent.
inline bool TwoColorByte(FmtId f, int b, uint32_t c1, uint32_t c2, int& a, uint32_t& c)
{
    const int q = PixelRef::A5_2Level(b) & 0xFF;
    switch (b & 6)
    {
    case 4:
        a = q, c = c1;
        return true;
    case 6:
        a = 255, c = c2;
        return true;
    case 2:
        a = 255;
        c = f == F_A8 ? uint32_t(PixelRef::Mix8(int(c1), int(c2), q) & 0xFF) : PixelRef::RGB565MixLinear(c1, c2, q);
        return true;
    default:
        a = 0, c = 0;
        return false;
    }
}

inline uint32_t TwoColorMix(FmtId f, uint32_t d, uint32_t c, int w)
{
    return f == F_A8 ? uint32_t(PixelRef::Mix8(int(d), int(c), w)) : PixelRef::RGB565MixLinear(d, c, w);
}

// A two-colour mask's 2×2 block (right, below, below right; only the first byte when
// nearest) painted over d; false when the pixel is left alone.
inline bool TwoColorPaint(FmtId D, uint32_t d, const uint32_t* p, bool bBil, int fu, int fv, int G, uint32_t c1,
                          uint32_t c2, uint32_t& rOut)
{
    int iCov;
    uint32_t uiColor;
    if (!bBil)
    {
        if (p[0] <= 1 || !TwoColorByte(D, int(p[0]), c1, c2, iCov, uiColor))
            return false;
    }
    else
    {
        if ((p[0] | p[1] | p[2] | p[3]) <= 1)
            return false;
        int ai[4];
        uint32_t ac[4];
        for (int i = 0; i < 4; ++i)
            TwoColorByte(D, int(p[i]), c1, c2, ai[i], ac[i]);
        iCov = Filter8(ai[0], ai[1], ai[2], ai[3], fu, fv);
        uiColor = D == F_A8 ? uint32_t(Filter8(int(ac[0]), int(ac[1]), int(ac[2]), int(ac[3]), fu, fv))
                            : PixelRef::RGB565MixBilinear(ac[0], ac[1], ac[2], ac[3], fu, fv);
    }
    rOut = TwoColorMix(D, d, uiColor, G == 255 ? iCov : iCov * G / 256);
    return true;
}

// A pixel of iBytes bytes at (x, y).
inline uint32_t GetPixel(rUDO_Bitmap* pk, int x, int y, int iBytes)
{
    uint32_t v = 0;
    std::memcpy(&v, pk->PixelAt(unsigned(x), unsigned(y), unsigned(iBytes)), size_t(iBytes));
    return v;
}

inline void PutPixel(rUDO_Bitmap* pk, int x, int y, int iBytes, uint32_t v)
{
    std::memcpy(pk->PixelAt(unsigned(x), unsigned(y), unsigned(iBytes)), &v, size_t(iBytes));
}

// The bitmap's first rows (as wide as iWidth) against the expected pixels; the first
// few that differ are named with what they held before.
inline ::testing::AssertionResult SamePixels(rUDO_Bitmap* pk, int iBytes, int iWidth,
                                             const std::vector<uint32_t>& vExpected,
                                             const std::vector<uint32_t>& vBefore)
{
    ::testing::AssertionResult kResult = ::testing::AssertionSuccess();
    int iWrong = 0;
    for (size_t i = 0; i < vExpected.size() && iWrong < 5; ++i)
    {
        const int x = int(i % size_t(iWidth)), y = int(i / size_t(iWidth));
        const uint32_t uiGot = GetPixel(pk, x, y, iBytes);
        if (uiGot == vExpected[i])
            continue;
        if (iWrong++ == 0)
            kResult = ::testing::AssertionFailure();
        kResult << "pixel " << x << ", " << y << ": " << std::hex << uiGot << " expected " << vExpected[i] << " before "
                << vBefore[i] << std::dec << "\n";
    }
    return kResult;
}

} // namespace FormatRef

#endif
