// The wide-line rasters in the five destination formats with the six span renderers,
// held pixel for pixel to a reference that walks the same records row by row with the
// same accumulated distance step, written plainly in 64-bit arithmetic; the clip
// properties; the worked numbers of the rules.

#include "tests/support/LineImage.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_Linedraw.h"
#include "rudo/raster/rUDO_WideRaster.h"
#include "rudo/rUDO_Pattern.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/rUDO_Tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace
{

using LineImage::Image;
using LineImage::auiTypes;

enum Kind
{
    SHORT,
    LONG,
    SHORT_CLIP,
    PATTERN_V,
    PATTERN_CLIP
};
enum Quality
{
    PLAIN,
    AA,
    HQ
};
const char* const apcKinds[] = {"short", "long", "short clip", "pattern", "pattern clip"};

unsigned int QualityFlags(Quality eQuality)
{
    return eQuality == PLAIN ? 0u : eQuality == AA ? rUDO_LINE_AA : rUDO_LINE_HQAA;
}

// ---- Reference ----

using LineImage::FloorDiv64;
int64_t Prod(int64_t a, int64_t b)
{
    return FloorDiv64(a * b, 65536);
}
int64_t Whole(int64_t v)
{
    return FloorDiv64(v, 65536);
}
int64_t Frac(int64_t v)
{
    return v - Whole(v) * 65536;
}
int Frac8(int64_t v)
{
    return int(Frac(v) / 256);
}
int Min(int a, int b)
{
    return a < b ? a : b;
}

// Everything the reference draws one line with.
struct RefLine
{
    Image* pkImage;
    bool bVertical;
    Quality eQuality;
    uint32_t uiColor;
    const unsigned int* puiColors = nullptr; // a patterned line's half of the table
    int64_t fxPos = 0, fxStep = 0, fxPosStep = 0;
    bool bOutside = false; // a pixel outside the image was asked for

    // The colour of pixel k of a span whose first pixel has cap distance d0.
    uint32_t ColorAt(int64_t d0, int64_t k) const
    {
        if (puiColors == nullptr)
            return uiColor;
        const int64_t fxPosition = fxPos + Prod(d0, fxStep) + k * fxPosStep;
        return puiColors[FloorDiv64(fxPosition, 256) & 255];
    }
    // w < 0 stores.
    void Put(int64_t iRow, int64_t iIndex, uint32_t uiPixelColor, int w)
    {
        const int64_t x = bVertical ? iRow : iIndex;
        const int64_t y = bVertical ? iIndex : iRow;
        if (x < 0 || y < 0 || x >= pkImage->iWidth || y >= pkImage->iHeight)
        {
            bOutside = true;
            return;
        }
        uint32_t& v = pkImage->At(int(x), int(y));
        const uint32_t c = LineImage::Narrowed(pkImage->uiType, uiPixelColor);
        v = w < 0 ? c : LineImage::BlendRef(pkImage->uiType, v, c, w);
    }
};

int CapOne(int64_t d)
{
    return d < 65536 ? int(d / 256) : 255;
}
int CapTwo(int64_t d1, int64_t d2)
{
    return d1 < 65536 ? int(d1 / 256) : d2 < 65536 ? int(d2 / 256) : 255;
}

// Two caps: the plain form stores x0..x1 at 0 < d <= extent; the weighted form skips a
// span inside one pixel, weights the sides and the caps and writes only positions in
// [lo, hi).
void RefTwoEdge(RefLine& rk, bool bWeighted, int64_t row, int64_t s, int64_t e, int64_t d0, int64_t step,
                int64_t extent, int64_t lo, int64_t hi)
{
    const int64_t x0 = Whole(s), x1 = Whole(e);
    for (int64_t k = 0; k <= x1 - x0; ++k)
    {
        const int64_t d = d0 + k * step;
        if (!bWeighted)
        {
            if (d > 0 && d <= extent)
                rk.Put(Whole(row), x0 + k, rk.ColorAt(d0, k), -1);
            continue;
        }
        if (x1 <= x0)
            return;
        const int64_t p = s + k * 65536;
        if (p < lo || p >= hi || d <= 0 || extent - d < 0)
            continue;
        int w = CapTwo(d, extent - d);
        if (k == 0)
            w = Min(w, 255 - Frac8(s));
        if (k == x1 - x0)
        {
            if (Frac8(e) == 0)
                continue;
            w = Min(w, Frac8(e));
        }
        rk.Put(Whole(row), x0 + k, rk.ColorAt(d0, k), w);
    }
}

// One cap at d > 0, by quality.
void RefOneEdge(RefLine& rk, int64_t row, int64_t s, int64_t e, int64_t d0, int64_t step)
{
    const int64_t x0 = Whole(s), x1 = Whole(e), n = x1 - x0;
    const int64_t r = Whole(row);
    if (rk.eQuality == PLAIN)
    {
        for (int64_t k = 0; k <= n; ++k)
            if (d0 + k * step > 0)
                rk.Put(r, x0 + k, rk.uiColor, -1);
        return;
    }
    if (rk.eQuality == AA)
    {
        if (n < 1)
            return;
        for (int64_t k = 0; k <= n; ++k)
        {
            const int64_t d = d0 + k * step;
            if (d <= 0)
                continue;
            int w = CapOne(d);
            if (k == 0)
                w = Min(w, 255 - Frac8(s));
            if (k == n)
                w = Min(w, Frac8(e));
            rk.Put(r, x0 + k, rk.uiColor, w);
        }
        return;
    }
    if (n < 0)
        return;
    const unsigned char* F = g_rUDO_ubFilter;
    const int f = int(Frac(s) / 2048), g = (255 - Frac8(e)) / 8;
    std::vector<std::pair<int64_t, int>> vWeights = {{0, F[f + 32]}, {1, F[f]}};
    for (int64_t k = 2; n > 2 && k < n; ++k)
        vWeights.push_back({k, 255});
    if (n >= 2)
    {
        vWeights.push_back({n, F[g]});
        vWeights.push_back({n + 1, F[g + 32]});
    }
    for (const auto& rkWeight : vWeights)
    {
        const int64_t d = d0 + rkWeight.first * step;
        if (d > 0)
            rk.Put(r, x0 + rkWeight.first, rk.uiColor, Min(rkWeight.second, CapOne(d)));
    }
}

// No cap, by quality.
void RefSpan(RefLine& rk, int64_t row, int64_t s, int64_t e)
{
    const int64_t x0 = Whole(s), x1 = Whole(e), n = x1 - x0;
    const int64_t r = Whole(row);
    const uint32_t c = rk.uiColor;
    if (rk.eQuality == PLAIN)
    {
        for (int64_t x = x0; x <= x1; ++x)
            rk.Put(r, x, c, -1);
    }
    else if (rk.eQuality == AA)
    {
        if (n < 1)
            return;
        rk.Put(r, x0, c, 255 - Frac8(s));
        for (int64_t x = x0 + 1; x < x1; ++x)
            rk.Put(r, x, c, -1);
        rk.Put(r, x1, c, Frac8(e));
    }
    else
    {
        if (n < 0)
            return;
        const unsigned char* F = g_rUDO_ubFilter;
        const int f = int(Frac(s) / 2048), g = (255 - Frac8(e)) / 8;
        rk.Put(r, x0, c, F[f + 32]);
        if (n >= 1)
            rk.Put(r, x0 + 1, c, F[f]);
        if (n >= 2)
        {
            for (int64_t x = x0 + 2; x < x1; ++x)
                rk.Put(r, x, c, -1);
            rk.Put(r, x1, c, F[g]);
            rk.Put(r, x1 + 1, c, F[g + 32]);
        }
    }
}

// The pattern's working values as the rules define them, into the reference line.
void RefPattern(RefLine& rk, const rUDO_Line_patternStyle& rkStyle, const octantData& O,
                int64_t rowStep)
{
    rk.puiColors = rkStyle.m_puiColors + (rkStyle.m_bReverse ? 256 : 0);
    rk.fxStep = rkStyle.m_fxStep;
    rk.fxPosStep = Prod(rkStyle.m_fxStep, O.m_fxDirMinor);
    const int64_t fxRowAdvance = Prod(rkStyle.m_fxStep, rowStep);
    const float fMajor = rk.bVertical ? rkStyle.m_pkStart->x : rkStyle.m_pkStart->y;
    const int64_t P = int64_t(std::trunc(double(fMajor) * 65536.0));
    const int64_t K = Whole(O.m_fxStartMajor - P) * 65536;
    const int64_t fxPhase = rkStyle.m_bReverse ? 0x1000000 - rkStyle.m_fxPhase : rkStyle.m_fxPhase;
    rk.fxPos = fxPhase + Prod(K, fxRowAdvance);
}

// The whole raster, row by row; the distance at row n is D0 + n × rowStep.
void RefRaster(RefLine& rk, Kind eKind, const rasterData& R, const octantData& O, unsigned int uiFlags,
               const rUDO_Line_patternStyle* pkStyle)
{
    const int64_t extent = int64_t(O.m_fxLength) + 65536;
    const int64_t sStep = int64_t(R.m_fxCentreStep) - R.m_fxHalfWidthStep;
    const int64_t eStep = int64_t(R.m_fxCentreStep) + R.m_fxHalfWidthStep;
    const int64_t rowStep = O.m_fxDirMajor + Prod(sStep, O.m_fxDirMinor);
    const int64_t s0 = int64_t(R.m_fxCentre) - R.m_fxHalfWidth, e0 = int64_t(R.m_fxCentre) + R.m_fxHalfWidth;
    const int64_t D0 = Prod(Whole(R.m_fxFirstRow) * 65536 - O.m_fxStartMajor, O.m_fxDirMajor) +
                       Prod(s0 - O.m_fxStartMinor, O.m_fxDirMinor);
    auto row = [&](int64_t n) { return int64_t(R.m_fxFirstRow) + n * 65536; };
    auto S = [&](int64_t n) { return s0 + n * sStep; };
    auto E = [&](int64_t n) { return e0 + n * eStep; };
    auto D = [&](int64_t n) { return D0 + n * rowStep; };
    const int64_t dm = O.m_fxDirMinor;
    const int64_t iAll = int64_t(1) << 40;
    if (eKind == PATTERN_V || eKind == PATTERN_CLIP)
        RefPattern(rk, *pkStyle, O, rowStep);

    int64_t n = 0;
    switch (eKind)
    {
    case SHORT:
    case PATTERN_V:
        for (; row(n) <= R.m_fxLastRow; ++n)
            RefTwoEdge(rk, rk.eQuality != PLAIN, row(n), S(n), E(n), D(n) - Prod(Frac(S(n)), dm), dm, extent, -iAll,
                       iAll);
        return;
    case LONG:
    {
        for (; row(n) <= R.m_fxStartTriEnd; ++n)
            RefOneEdge(rk, row(n), S(n), E(n), D(n) - Prod(Frac(S(n)), dm), dm);
        for (; row(n) < R.m_fxMiddleEnd; ++n)
            RefSpan(rk, row(n), S(n), E(n));
        const int64_t m = n;
        const int64_t endMajor = int64_t(O.m_fxStartMajor) + O.m_fxDeltaMajor;
        const int64_t endMinor = int64_t(O.m_fxStartMinor) + O.m_fxDeltaMinor;
        const int64_t Em =
            Prod(Whole(row(m)) * 65536 - endMajor, -int64_t(O.m_fxDirMajor)) + Prod(S(m) - endMinor, -dm);
        for (; row(n) < R.m_fxLastRow; ++n)
        {
            const int64_t En = Em - (n - m) * rowStep;
            RefOneEdge(rk, row(n), S(n), E(n), En - Prod(Frac(S(n)), -dm), -dm);
        }
        return;
    }
    case SHORT_CLIP:
    case PATTERN_CLIP:
    {
        const int64_t rowEnd = std::min<int64_t>(R.m_fxLastRow, O.m_fxClipMajorMax);
        const int64_t lo = O.m_fxClipMinorMin, hi = O.m_fxClipMinorMax;
        for (; row(n) <= rowEnd; ++n)
        {
            if (row(n) < O.m_fxClipMajorMin)
                continue;
            const int64_t s = S(n), e = E(n);
            if ((uiFlags & (rUDO_LINE_AA | rUDO_LINE_HQAA)) != 0)
            {
                RefTwoEdge(rk, true, row(n), s, e, D(n) - Prod(Frac(s), dm), dm, extent, lo, hi);
                continue;
            }
            if (lo > e || s > hi + 65536)
                continue;
            const int64_t o = std::min<int64_t>(s - lo, 0);
            int64_t s1 = s - o, e1 = std::min(e, hi);
            if (s1 > e1)
                s1 = e1 = lo > e1 ? lo : e1;
            RefTwoEdge(rk, false, row(n), s1, e1, D(n) - Prod(Frac(s1) + o, dm), dm, extent, -iAll, iAll);
        }
        return;
    }
    }
}

// ---- The rasters under test ----

template <class Pixels, class Renderer>
void CallRaster(Kind eKind, rUDO_Bitmap* pk, uint32_t uiColor, rUDO_Line_patternStyle* pkStyle, const rasterData& R,
                const octantData& O, unsigned int uiFlags)
{
    typedef rUDO_WideRaster<typename Pixels::Pixel, Renderer> Solid;
    typedef rUDO_WideRaster<rUDO_Line_patternStyle*, Renderer> Pattern;
    const typename Pixels::Pixel kColor = Pixels::FromWord(uiColor);
    switch (eKind)
    {
    case SHORT:
        return Solid::rasterShort(pk, kColor, R, O, uiFlags);
    case LONG:
        return Solid::rasterLongV(pk, kColor, R, O, uiFlags);
    case SHORT_CLIP:
        return Solid::rasterShortClip(pk, kColor, R, O, uiFlags);
    case PATTERN_V:
        return Pattern::rasterPatternV(pk, pkStyle, R, O, uiFlags);
    case PATTERN_CLIP:
        return Pattern::rasterPatternClip(pk, pkStyle, R, O, uiFlags);
    }
}

template <class Pixels>
void CallFormat(Kind eKind, bool bVertical, Quality eQuality, rUDO_Bitmap* pk, uint32_t uiColor,
                rUDO_Line_patternStyle* pkStyle, const rasterData& R, const octantData& O, unsigned int uiFlags)
{
    if (bVertical)
    {
        if (eQuality == PLAIN)
            CallRaster<Pixels, rUDO_VSpanRender<Pixels> >(eKind, pk, uiColor, pkStyle, R, O, uiFlags);
        else if (eQuality == AA)
            CallRaster<Pixels, rUDO_VSpanRender_AA<Pixels> >(eKind, pk, uiColor, pkStyle, R, O, uiFlags);
        else
            CallRaster<Pixels, rUDO_VSpanRender_HQAA<Pixels> >(eKind, pk, uiColor, pkStyle, R, O, uiFlags);
    }
    else if (eQuality == PLAIN)
        CallRaster<Pixels, rUDO_HSpanRender<Pixels> >(eKind, pk, uiColor, pkStyle, R, O, uiFlags);
    else if (eQuality == AA)
        CallRaster<Pixels, rUDO_HSpanRender_AA<Pixels> >(eKind, pk, uiColor, pkStyle, R, O, uiFlags);
    else
        CallRaster<Pixels, rUDO_HSpanRender_HQAA<Pixels> >(eKind, pk, uiColor, pkStyle, R, O, uiFlags);
}

// Calls fn with a value of the pixel policy of the bitmap's format.
template <class Fn>
void WithPixels(const rUDO_Bitmap* pk, Fn fn)
{
    switch (pk->GetType())
    {
    case rUDO_BITMAP_A8:
        return fn(rUDO_LinePixelA8());
    case rUDO_BITMAP_ARGB32:
        return fn(rUDO_LinePixelARGB32());
    case rUDO_BITMAP_ARGB4444:
        return fn(rUDO_LinePixelARGB4444());
    case rUDO_BITMAP_RGB565:
        return fn(rUDO_LinePixelRGB565());
    default:
        return fn(rUDO_LinePixelRGB32());
    }
}

void Draw(Kind eKind, bool bVertical, Quality eQuality, rUDO_Bitmap* pk, uint32_t uiColor,
          rUDO_Line_patternStyle* pkStyle, const rasterData& R, const octantData& O, unsigned int uiFlags)
{
    WithPixels(pk, [&](auto kPixels) {
        CallFormat<decltype(kPixels)>(eKind, bVertical, eQuality, pk, uiColor, pkStyle, R, O, uiFlags);
    });
}

// ---- Records ----

int32_t Fx(double v)
{
    return int32_t(std::trunc(v * 65536.0));
}

// A band in octant axes: start (major, minor), slope minor/major in [-1, 1], length,
// start width and relative taper. The records are laid out as the octant driver lays
// them (rows of the start and end parts around the corners, the centre at the first
// row with the half-pixel bias), close enough for the rasters, which take any records.
struct Band
{
    double major, minor, slope, length, width, taper;
};

struct Records
{
    rasterData R;
    octantData O;
};

Records MakeRecords(const Band& b)
{
    const double c = 1.0 / std::sqrt(1.0 + b.slope * b.slope), sn = b.slope * c;
    const double half = b.width / 2, ey = std::fabs(half * sn), eyEnd = ey * (1.0 + b.taper);
    const double endMajor = b.major + b.length * c;
    Records k = {};
    k.O.m_fxStartMajor = Fx(b.major);
    k.O.m_fxStartMinor = Fx(b.minor);
    k.O.m_fxDeltaMajor = Fx(b.length * c);
    k.O.m_fxDeltaMinor = Fx(b.length * sn);
    k.O.m_fxDirMajor = Fx(c);
    k.O.m_fxDirMinor = Fx(sn);
    k.O.m_fxLength = Fx(b.length);
    k.R.m_fxFirstRow = int32_t((int64_t(Fx(b.major - ey)) + 0x7FFF) & ~int64_t(0xFFFF));
    k.R.m_fxStartTriEnd = int32_t(std::floor(b.major + ey) + 1) * 65536;
    k.R.m_fxMiddleEnd = int32_t(std::floor(endMajor - eyEnd)) * 65536;
    k.R.m_fxLastRow = Fx(endMajor + eyEnd);
    k.R.m_fxCentreStep = Fx(b.slope);
    k.R.m_fxCentre = Fx(b.minor + b.slope * (k.R.m_fxFirstRow / 65536.0 - b.major) + 0.5);
    k.R.m_fxHalfWidth = Fx(half / c);
    k.R.m_fxHalfWidthStep = b.taper != 0 ? Fx(half / c * b.taper / (b.length * c)) : 0;
    return k;
}

// The clip fields of a rectangle (inclusive), as the on-edge set-up stores them.
void SetClip(octantData& O, bool bVertical, unsigned int uiFlags, int x1, int y1, int x2, int y2)
{
    O.m_fxClipMajorMin = (bVertical ? x1 : y1) * 65536;
    O.m_fxClipMajorMax = (bVertical ? x2 : y2) * 65536;
    O.m_fxClipMinorMin = (bVertical ? y1 : x1) * 65536;
    O.m_fxClipMinorMax = (bVertical ? y2 : x2) * 65536 + ((uiFlags & (rUDO_LINE_AA | rUDO_LINE_HQAA)) != 0 ? 65536 : 0);
}

// A colour table of random words, its second half the first mirrored.
std::vector<unsigned int> PatternTable(unsigned int uiSeed)
{
    std::mt19937 kRandom(uiSeed);
    std::vector<unsigned int> v(512);
    for (int i = 0; i < 256; ++i)
        v[i] = v[511 - i] = kRandom();
    return v;
}

class WideRasterTest : public ScreenBitmapsFixture<rUDO_BITMAP_RGB565, 64, 64>
{
};

const Quality aeQualities[] = {PLAIN, AA, HQ};
const Kind aeKinds[] = {SHORT, LONG, SHORT_CLIP, PATTERN_V, PATTERN_CLIP};

// Bands in every octant of both axes, rising and falling, short and long, tapered
// both ways, on fractional and whole positions; all inside a 40 × 40 bitmap with the
// high-quality fringe.
std::vector<Band> Bands()
{
    std::vector<Band> v = {
        {8, 20, 0, 20, 4, 0},        {8.5, 20.5, 0, 20, 4, 0},     {8.25, 19.7, 0.3, 22, 5.5, 0},
        {8.6, 22.1, -0.45, 20, 3, 0}, {9, 12, 1, 18, 3, 0},         {9, 30, -1, 18, 3, 0},
        {15, 18, 0.2, 4, 9, 0},      {15.3, 20.2, -0.7, 3, 7.5, 0}, {10, 20, 0.1, 20, 2, 1.5},
        {10, 20, -0.2, 20, 8, -0.8}, {12.4, 18.9, 0.6, 14, 6, -0.5}, {16, 20, 0, 0.5, 6, 0},
    };
    std::mt19937 kRandom(40);
    std::uniform_real_distribution<double> kPos(12, 16), kSlope(-1, 1), kLength(0.3, 16), kWidth(1, 10),
        kTaper(-0.9, 1.0);
    for (int i = 0; i < 12; ++i)
        v.push_back({kPos(kRandom), kPos(kRandom) + 4, kSlope(kRandom), kLength(kRandom), kWidth(kRandom),
                     i % 3 == 0 ? 0.0 : kTaper(kRandom)});
    return v;
}

// ---- Rasters against the reference ----

// Every format, renderer and raster on noise, each band set up for both axes; the
// clipped rasters against a rectangle that cuts most bands, the patterned ones forwards
// and reversed.
TEST_F(WideRasterTest, RastersMatchTheReference)
{
    const std::vector<Band> vBands = Bands();
    const std::vector<unsigned int> vTable = PatternTable(7);
    const rUDO_Vector2 kStart = {9.3f, 10.6f};
    for (unsigned int uiType : auiTypes)
    {
        rUDO_Bitmap* pk = Make(uiType, 40, 40);
        ASSERT_NE(nullptr, pk);
        unsigned int uiSeed = 0;
        for (size_t i = 0; i < vBands.size(); ++i)
            for (bool bVertical : {false, true})
                for (Quality eQuality : aeQualities)
                    for (Kind eKind : aeKinds)
                    {
                        const unsigned int uiFlags = QualityFlags(eQuality);
                        Records k = MakeRecords(vBands[i]);
                        SetClip(k.O, bVertical, uiFlags, 11, 13, 27, 25);
                        rUDO_Line_patternStyle kStyle = {};
                        kStyle.m_puiColors = vTable.data();
                        kStyle.m_fxStep = 0x1000 + int32_t(i) * 0x300;
                        kStyle.m_fxPhase = int32_t(i * 0x1357) & 0xFFFF;
                        kStyle.m_bReverse = (i & 1) != 0;
                        kStyle.m_pkStart = &kStart;
                        const uint32_t uiColor = 0xC8F05A3Cu ^ uint32_t(i * 0x01010101u);

                        LineImage::Noise(pk, ++uiSeed);
                        Image kExpected = LineImage::Read(pk);
                        RefLine kRef{&kExpected, bVertical, eQuality, uiColor};
                        RefRaster(kRef, eKind, k.R, k.O, uiFlags, &kStyle);
                        ASSERT_FALSE(kRef.bOutside) << "band " << i;
                        Draw(eKind, bVertical, eQuality, pk, uiColor, &kStyle, k.R, k.O, uiFlags);
                        ASSERT_EQ(kExpected.vPixels, LineImage::Read(pk).vPixels)
                            << "type " << uiType << " band " << i << (bVertical ? " V " : " H ") << "quality "
                            << eQuality << " " << apcKinds[eKind];
                    }
    }
}

// ---- Properties ----

// Draws one raster on a fresh copy of the noise and returns the pixels.
std::vector<uint32_t> Drawn(rUDO_Bitmap* pk, const Image& kNoise, Kind eKind, bool bVertical, Quality eQuality,
                            uint32_t uiColor, rUDO_Line_patternStyle* pkStyle, const Records& k, unsigned int uiFlags)
{
    LineImage::Write(pk, kNoise);
    Draw(eKind, bVertical, eQuality, pk, uiColor, pkStyle, k.R, k.O, uiFlags);
    return LineImage::Read(pk).vPixels;
}

// A band wholly inside the rectangle draws through the clipped raster exactly what the
// unclipped one draws; a rectangle that cuts it leaves the pixels inside as the
// unclipped raster draws them (for the weighted renderers, whose clip is per pixel,
// the pattern included) and those outside untouched; high quality draws as
// anti-aliased on these rasters.
TEST_F(WideRasterTest, ClippedRastersAgreeWithTheUnclippedOnes)
{
    const std::vector<Band> vBands = Bands();
    const std::vector<unsigned int> vTable = PatternTable(11);
    const rUDO_Vector2 kStart = {7.7f, 8.2f};
    for (unsigned int uiType : auiTypes)
    {
        rUDO_Bitmap* pk = Make(uiType, 40, 40);
        ASSERT_NE(nullptr, pk);
        LineImage::Noise(pk, uiType);
        const Image kNoise = LineImage::Read(pk);
        for (size_t i = 0; i < vBands.size(); ++i)
            for (bool bVertical : {false, true})
                for (Quality eQuality : aeQualities)
                    for (bool bPattern : {false, true})
                    {
                        const unsigned int uiFlags = QualityFlags(eQuality);
                        const Kind eWhole = bPattern ? PATTERN_V : SHORT;
                        const Kind eClip = bPattern ? PATTERN_CLIP : SHORT_CLIP;
                        rUDO_Line_patternStyle kStyle = {};
                        kStyle.m_puiColors = vTable.data();
                        kStyle.m_fxStep = 0x2345;
                        kStyle.m_fxPhase = 0x9876;
                        kStyle.m_bReverse = (i & 1) != 0;
                        kStyle.m_pkStart = &kStart;
                        const uint32_t uiColor = 0x80F05A3Cu + uint32_t(i);
                        Records k = MakeRecords(vBands[i]);
                        SetClip(k.O, bVertical, uiFlags, 0, 0, 39, 39);
                        const std::vector<uint32_t> vWhole =
                            Drawn(pk, kNoise, eWhole, bVertical, eQuality, uiColor, &kStyle, k, uiFlags);
                        // A span turned inside out by a steep taper draws nothing unclipped,
                        // while the clamped span keeps its end pixel.
                        const int64_t iRows = (int64_t(k.R.m_fxLastRow) - k.R.m_fxFirstRow) / 65536;
                        const bool bInsideOut = int64_t(k.R.m_fxHalfWidth) + iRows * k.R.m_fxHalfWidthStep < 0;
                        if (eQuality != PLAIN || !bInsideOut)
                        {
                            EXPECT_EQ(vWhole,
                                      Drawn(pk, kNoise, eClip, bVertical, eQuality, uiColor, &kStyle, k, uiFlags))
                                << "type " << uiType << " band " << i << " quality " << eQuality;
                        }
                        if (eQuality == HQ)
                        {
                            for (Kind eKind : {eWhole, eClip})
                                EXPECT_EQ(Drawn(pk, kNoise, eKind, bVertical, AA, uiColor, &kStyle, k, uiFlags),
                                          Drawn(pk, kNoise, eKind, bVertical, HQ, uiColor, &kStyle, k, uiFlags))
                                    << "type " << uiType << " band " << i << " " << apcKinds[eKind];
                        }
                        if (eQuality == PLAIN)
                            continue;
                        const int x1 = 13, y1 = 14, x2 = 24, y2 = 23;
                        SetClip(k.O, bVertical, uiFlags, x1, y1, x2, y2);
                        const std::vector<uint32_t> vCut =
                            Drawn(pk, kNoise, eClip, bVertical, eQuality, uiColor, &kStyle, k, uiFlags);
                        for (int y = 0; y < 40; ++y)
                            for (int x = 0; x < 40; ++x)
                            {
                                const size_t n = size_t(y) * 40 + x;
                                const bool bInside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                                ASSERT_EQ(bInside ? vWhole[n] : kNoise.vPixels[n], vCut[n])
                                    << "type " << uiType << " band " << i << " at " << x << "," << y;
                            }
                    }
    }
}

// Random records, tapered down past a negative end width, wider than the bitmap and far
// off it, against random rectangles: the clipped rasters never write outside the
// rectangle.
TEST_F(WideRasterTest, ClippedRastersStayInsideTheRectangle)
{
    const std::vector<unsigned int> vTable = PatternTable(3);
    const rUDO_Vector2 kStart = {-40.0f, 90.0f};
    std::mt19937 kRandom(4040);
    std::uniform_real_distribution<double> kPos(-30, 60), kSlope(-1, 1), kLength(0.2, 80), kWidth(1, 60),
        kTaper(-3.0, 2.0);
    std::uniform_int_distribution<int> kEdge(0, 23), kWild(INT32_MIN, INT32_MAX);
    for (unsigned int uiType : auiTypes)
    {
        rUDO_Bitmap* pk = Make(uiType, 24, 24);
        ASSERT_NE(nullptr, pk);
        for (int i = 0; i < 120; ++i)
        {
            const bool bVertical = (i & 1) != 0;
            const Quality eQuality = aeQualities[i % 3];
            const unsigned int uiFlags = QualityFlags(eQuality);
            Records k = MakeRecords({kPos(kRandom), kPos(kRandom), kSlope(kRandom), kLength(kRandom),
                                     kWidth(kRandom), kTaper(kRandom)});
            if (i % 10 == 9)
            {
                // Any values at all: the spans and distances wrap, the rows stay bounded.
                int32_t* piFields = &k.R.m_fxFirstRow;
                for (size_t n = 0; n < sizeof(k.R) / sizeof(int32_t); ++n)
                    piFields[n] = kWild(kRandom);
                k.R.m_fxLastRow = k.R.m_fxFirstRow / 2 + 0x400000;
                k.O.m_fxStartMajor = kWild(kRandom);
                k.O.m_fxStartMinor = kWild(kRandom);
                k.O.m_fxDirMinor = kWild(kRandom);
                k.O.m_fxLength = kWild(kRandom);
            }
            int x1 = kEdge(kRandom), x2 = kEdge(kRandom), y1 = kEdge(kRandom), y2 = kEdge(kRandom);
            if (x1 > x2)
                std::swap(x1, x2);
            if (y1 > y2)
                std::swap(y1, y2);
            SetClip(k.O, bVertical, uiFlags, x1, y1, x2, y2);
            rUDO_Line_patternStyle kStyle = {};
            kStyle.m_puiColors = vTable.data();
            kStyle.m_fxStep = 0x3000;
            kStyle.m_pkStart = &kStart;
            for (Kind eKind : {SHORT_CLIP, PATTERN_CLIP})
            {
                LineImage::Noise(pk, unsigned(i));
                const Image kBefore = LineImage::Read(pk);
                Draw(eKind, bVertical, eQuality, pk, 0xFFFFFFFFu, &kStyle, k.R, k.O, uiFlags);
                const Image kAfter = LineImage::Read(pk);
                for (int y = 0; y < 24; ++y)
                    for (int x = 0; x < 24; ++x)
                        if (x < x1 || x > x2 || y < y1 || y > y2)
                        {
                            ASSERT_EQ(kBefore.vPixels[size_t(y) * 24 + x], kAfter.vPixels[size_t(y) * 24 + x])
                                << "type " << uiType << " case " << i << " at " << x << "," << y;
                        }
            }
        }
    }
}

// ---- Through the octant driver ----

// The records the driver hands its raster, caught by a raster of the same signature.
Records g_kCaught;
void CatchRecords(rUDO_Bitmap*, const unsigned char&, const rasterData& R, const octantData& O, const unsigned int&)
{
    g_kCaught = {R, O};
}

// A wide line through the entry of the bitmap's format: the clipped one or the one on
// the edge of the clip rectangle.
void DrawWideIn(bool bOnEdge, rUDO_Bitmap* pk, rUDO_Vector2 a, rUDO_Vector2 b, uint32_t uiColor, float fW1,
                float fW2, unsigned int uiFlags, rUDO_Line_patternStyle* pkStyle)
{
    WithPixels(pk, [&](auto kPixels) {
        typedef rUDO_Linedraw<decltype(kPixels)> Lines;
        if (bOnEdge)
            Lines::WideLineOnEdge(pk, a, b, uiColor, fW1, fW2, uiFlags, pkStyle);
        else
            Lines::WideLineClipped(pk, a, b, uiColor, fW1, fW2, uiFlags, pkStyle);
    });
}

// Wide lines in all eight directions, each drawn from either end, plain and tapered,
// unclipped and on the edge of a clip rectangle, solid and patterned: the entries'
// pixels are those of the reference over the records the driver made for the line.
TEST_F(WideRasterTest, DriverLinesMatchTheReference)
{
    struct Line
    {
        float x1, y1, x2, y2, w1, w2;
    };
    std::vector<Line> vLines = {
        {10, 20, 34, 24.5f, 4, 4},        {10.3f, 20.6f, 33.2f, 14.1f, 5.5f, 5.5f}, {20, 10, 24.5f, 34, 3, 6},
        {20.4f, 10.2f, 15.7f, 33.9f, 6, 2}, {12, 12, 30, 30, 3.5f, 3.5f},         {12, 30, 30, 12, 2.5f, 4},
        {21, 21, 23.5f, 22, 8, 8},          {22.2f, 20.8f, 21.1f, 23.3f, 7, 3},   {12, 22, 34, 22, 1.2f, 1.2f},
        {22, 12, 22, 34, 3, 0.6f},
    };
    std::mt19937 kRandom(4040);
    std::uniform_real_distribution<float> kCoord(12, 36), kWidth(1, 9);
    for (int i = 0; i < 8; ++i)
        vLines.push_back({kCoord(kRandom), kCoord(kRandom), kCoord(kRandom), kCoord(kRandom), kWidth(kRandom),
                          i % 2 == 0 ? kWidth(kRandom) : 0.0f});
    const std::vector<unsigned int> vTable = PatternTable(5);
    for (unsigned int uiType : auiTypes)
    {
        rUDO_Bitmap* pk = Make(uiType, 48, 48);
        ASSERT_NE(nullptr, pk);
        unsigned int uiSeed = 0;
        for (size_t i = 0; i < vLines.size(); ++i)
            for (bool bBackwards : {false, true})
                for (Quality eQuality : aeQualities)
                    for (bool bOnEdge : {false, true})
                        for (bool bPattern : {false, true})
                        {
                            const Line& rk = vLines[i];
                            const float fW2 = rk.w2 == 0 ? rk.w1 : rk.w2;
                            rUDO_Vector2 a = {rk.x1, rk.y1}, b = {rk.x2, rk.y2};
                            float fWa = rk.w1, fWb = fW2;
                            if (bBackwards)
                            {
                                std::swap(a, b);
                                std::swap(fWa, fWb);
                            }
                            unsigned int uiFlags = QualityFlags(eQuality) | (bPattern ? rUDO_LINE_PATTERN : 0u);
                            if (bOnEdge)
                                uiFlags |= rUDO_LINE_NARROW | rUDO_LINE_HALFEXTEND | rUDO_LINE_ONEDGE;
                            pk->SetCliprect(bOnEdge ? 14 : 0, bOnEdge ? 15 : 0, bOnEdge ? 31 : 47, bOnEdge ? 29 : 47);
                            rUDO_Line_patternStyle kStyle = {};
                            kStyle.m_puiColors = vTable.data();
                            kStyle.m_fxStep = 0x1800 + int32_t(i) * 0x100;
                            kStyle.m_fxPhase = int32_t(i * 0x2468) & 0xFFFF;
                            kStyle.m_pkStart = &a;

                            rUDO_WideLineSetUp_t kSetUp;
                            rUDO_Line_patternStyle kScratch = kStyle;
                            ASSERT_TRUE(rUDO_Linedraw<rUDO_LinePixelA8>::SetUpWideLine(pk, a, b, fWa, fWb, uiFlags,
                                                                                        &kScratch, bOnEdge, kSetUp));
                            rUDO_Linedraw_Octant<unsigned char, rUDO_HSpanRender<rUDO_LinePixelA8> >::WideLineInner(
                                pk, kSetUp.m_kLine, kSetUp.m_fxSlope, 0, kSetUp.m_fxWidth, kSetUp.m_fxTaper, uiFlags,
                                &CatchRecords);
                            const Kind eKind = bPattern ? (bOnEdge ? PATTERN_CLIP : PATTERN_V)
                                                        : bOnEdge ? SHORT_CLIP
                                                        : kSetUp.m_eRaster == rUDO_WIDERASTER_SHORT ? SHORT : LONG;

                            const uint32_t uiColor = 0xB0F05A3Cu ^ uint32_t(i * 0x01030507u);
                            LineImage::Noise(pk, ++uiSeed);
                            Image kExpected = LineImage::Read(pk);
                            RefLine kRef{&kExpected, kSetUp.m_bXMajor, eQuality, uiColor};
                            RefRaster(kRef, eKind, g_kCaught.R, g_kCaught.O, uiFlags, &kScratch);
                            ASSERT_FALSE(kRef.bOutside) << "line " << i;
                            DrawWideIn(bOnEdge, pk, a, b, uiColor, fWa, fWb, uiFlags, &kStyle);
                            ASSERT_EQ(kExpected.vPixels, LineImage::Read(pk).vPixels)
                                << "type " << uiType << " line " << i << (bBackwards ? " backwards" : "")
                                << " quality " << eQuality << " " << apcKinds[eKind];
                        }
    }
}

// ---- The rules' own numbers ----

// A band along the major axis (direction 1, 0) whose spans all run from s to e.
Records Straight(double fStartMajor, double fLength, double s, double e, int iFirstRow, int iStartPartEnd,
                 int iMiddlePartEnd, double fLastRow)
{
    Records k = {};
    k.O.m_fxStartMajor = Fx(fStartMajor);
    k.O.m_fxStartMinor = Fx((s + e) / 2);
    k.O.m_fxDeltaMajor = Fx(fLength);
    k.O.m_fxDirMajor = 0x10000;
    k.O.m_fxLength = Fx(fLength);
    k.R.m_fxFirstRow = iFirstRow * 65536;
    k.R.m_fxStartTriEnd = iStartPartEnd * 65536;
    k.R.m_fxMiddleEnd = iMiddlePartEnd * 65536;
    k.R.m_fxLastRow = Fx(fLastRow);
    k.R.m_fxCentre = Fx((s + e) / 2);
    k.R.m_fxHalfWidth = Fx((e - s) / 2);
    return k;
}

// One A8 column (V renderers) or row (H renderers) of a fresh black bitmap.
std::vector<int> Pixels8(rUDO_Bitmap* pk, bool bColumn, int iAt, int iFrom, int iTo)
{
    std::vector<int> v;
    for (int i = iFrom; i <= iTo; ++i)
        v.push_back(*pk->PixelAt(bColumn ? iAt : i, bColumn ? i : iAt));
    return v;
}

// Across a long line's middle: the high-quality edge fades over two pixels at each side
// (93 and 255 of the filter, one pixel past the span's end), the anti-aliased edge over
// one; 255 from the colour 255 into black gives 254 in A8.
TEST_F(WideRasterTest, HighQualityEdgeOfALongLine)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_A8, 24, 24);
    ASSERT_NE(nullptr, pk);
    const Records k = Straight(4.5, 8, 10.0, 13.0 + 255.0 / 256, 4, 5, 12, 13.5);
    struct Case
    {
        Quality eQuality;
        std::vector<int> vColumn; // rows 9 to 15 of column 8
    };
    const Case akCases[] = {
        {HQ, {0, 92, 254, 255, 254, 92, 0}},
        {AA, {0, 254, 255, 255, 254, 0, 0}},
        {PLAIN, {0, 255, 255, 255, 255, 0, 0}},
    };
    for (const Case& rkCase : akCases)
    {
        std::fill_n(static_cast<unsigned char*>(pk->GetPixels()), 24 * 24, 0);
        Draw(LONG, true, rkCase.eQuality, pk, 255, nullptr, k.R, k.O, QualityFlags(rkCase.eQuality));
        EXPECT_EQ(rkCase.vColumn, Pixels8(pk, true, 8, 9, 15)) << rkCase.eQuality;
    }
}

// The short raster reaches length + 1.0 past the start cap and draws a last row on a
// whole number; the long one ends at the end point and stops before its last row.
TEST_F(WideRasterTest, FarCapAndLastRow)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_A8, 24, 24);
    ASSERT_NE(nullptr, pk);
    struct Case
    {
        Kind eKind;
        Records k;
        std::vector<int> vRow; // columns 3 to 12 of row 10
    };
    const Records kShort = Straight(5, 3, 10.25, 10.75, 3, 5, 8, 12);
    const Records kLong = Straight(2, 20, 10.25, 10.75, 3, 3, 8, 10);
    const Case akCases[] = {
        {SHORT, kShort, {0, 0, 0, 9, 9, 9, 9, 0, 0, 0}},
        {LONG, kShort, {0, 0, 0, 9, 9, 0, 0, 0, 0, 0}},
        {SHORT, kLong, {9, 9, 9, 9, 9, 9, 9, 9, 0, 0}},
        {LONG, kLong, {9, 9, 9, 9, 9, 9, 9, 0, 0, 0}},
    };
    for (const Case& rkCase : akCases)
    {
        std::fill_n(static_cast<unsigned char*>(pk->GetPixels()), 24 * 24, 0);
        Draw(rkCase.eKind, true, PLAIN, pk, 9, nullptr, rkCase.k.R, rkCase.k.O, 0);
        EXPECT_EQ(rkCase.vRow, Pixels8(pk, false, 10, 3, 12)) << apcKinds[rkCase.eKind];
    }
}

// A plain clipped row is clamped to the clip columns 5 to 15 once: a start up to one
// pixel past the last column still draws that column, judged by the distance at the
// span's start; an end on the first column draws that column; a start before the
// rectangle keeps its distances. Here the distance grows by 1.0 per pixel from 0 at
// the given point.
TEST_F(WideRasterTest, PlainClippedSpans)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_A8, 24, 8);
    ASSERT_NE(nullptr, pk);
    struct Case
    {
        double s, e, fZero;
        std::vector<int> vColumns;
    };
    const Case akCases[] = {
        {15.5, 20, 0, {15}}, {15.5, 20, 15, {15}}, {15.5, 20, 15.5, {}},    {16, 20, 0, {15}},
        {16 + 1.0 / 65536, 20, 0, {}}, {16.5, 20, 0, {}}, {2, 5, 0, {5}}, {2.5, 9.5, 6, {7, 8, 9}},
        {2, 4.9, 0, {}},
    };
    for (const Case& rkCase : akCases)
    {
        Records k = {};
        k.R.m_fxFirstRow = k.R.m_fxLastRow = 3 * 65536;
        k.R.m_fxCentre = Fx((rkCase.s + rkCase.e) / 2);
        k.R.m_fxHalfWidth = Fx((rkCase.e - rkCase.s) / 2);
        k.O.m_fxStartMajor = 3 * 65536;
        k.O.m_fxStartMinor = Fx(rkCase.fZero);
        k.O.m_fxDirMinor = 0x10000;
        k.O.m_fxLength = 100 * 65536;
        SetClip(k.O, false, 0, 5, 0, 15, 7);
        std::fill_n(static_cast<unsigned char*>(pk->GetPixels()), 24 * 8, 0);
        Draw(SHORT_CLIP, false, PLAIN, pk, 255, nullptr, k.R, k.O, 0);
        std::vector<int> vDrawn;
        for (int x = 0; x < 24; ++x)
            if (*pk->PixelAt(x, 3) != 0)
                vDrawn.push_back(x);
        EXPECT_EQ(rkCase.vColumns, vDrawn) << rkCase.s << " " << rkCase.e << " " << rkCase.fZero;
    }
}

// The pattern along a straight band one pixel wide, 1/16 period per pixel: it starts at
// the caller's first point, counted in whole rows back from the band's start; a step of
// 0 keeps the phase's entry; a reversed line reads only the mirrored half, the phase
// mirrored too.
TEST_F(WideRasterTest, PatternOriginAndReversal)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_A8, 24, 24);
    ASSERT_NE(nullptr, pk);
    std::vector<unsigned int> vMirrored(512), vHalves(512);
    for (int i = 0; i < 256; ++i)
    {
        vMirrored[i] = vMirrored[511 - i] = unsigned(i);
        vHalves[i] = 0x11;
        vHalves[256 + i] = 0x22;
    }
    const Records k = Straight(5, 30, 10.25, 10.75, 6, 6, 6, 20);
    struct Case
    {
        float fStart;
        int32_t fxStep, fxPhase;
        bool bReverse;
        const std::vector<unsigned int>* pvTable;
        std::function<int(int)> fnColumn; // the value of column c
    };
    const Case akCases[] = {
        {5.0f, 0x1000, 0, false, &vMirrored, [](int c) { return ((c - 5) * 16) & 255; }},
        {2.0f, 0x1000, 0, false, &vMirrored, [](int c) { return ((c - 2) * 16) & 255; }},
        {2.5f, 0x1000, 0, false, &vMirrored, [](int c) { return ((c - 3) * 16) & 255; }},
        {5.0f, 0x1000, 0x8000, false, &vMirrored, [](int c) { return ((c - 5) * 16 + 128) & 255; }},
        {5.0f, 0, 0x1234, false, &vMirrored, [](int) { return 0x12; }},
        {5.0f, 0, 0x1234, true, &vMirrored, [](int) { return 0x12; }},
        {5.0f, 0x1000, 0x1234, false, &vHalves, [](int) { return 0x11; }},
        {5.0f, 0x1000, 0x1234, true, &vHalves, [](int) { return 0x22; }},
    };
    for (const Case& rkCase : akCases)
    {
        const rUDO_Vector2 kStart = {rkCase.fStart, 0};
        rUDO_Line_patternStyle kStyle = {};
        kStyle.m_puiColors = rkCase.pvTable->data();
        kStyle.m_fxStep = rkCase.fxStep;
        kStyle.m_fxPhase = rkCase.fxPhase;
        kStyle.m_bReverse = rkCase.bReverse;
        kStyle.m_pkStart = &kStart;
        std::fill_n(static_cast<unsigned char*>(pk->GetPixels()), 24 * 24, 0);
        Draw(PATTERN_V, true, PLAIN, pk, 0, &kStyle, k.R, k.O, 0);
        for (int c = 6; c <= 20; ++c)
            EXPECT_EQ(rkCase.fnColumn(c), *pk->PixelAt(c, 10)) << "start " << rkCase.fStart << " column " << c;
    }
}

// Random wide lines through DrawLine, crossing every edge of the clip rectangle, plain
// and tapered down to a negative end width, solid and patterned, in every quality:
// nothing outside the rectangle changes.
TEST_F(WideRasterTest, WideLinesNeverWriteOutsideTheClipRectangle)
{
    unsigned int auiStops[] = {0xFF102030u, 0xFFF0E0D0u, 0x80FF0000u};
    rUDO_Pattern* pkPattern = m_pkScreen->CreatePattern(auiStops, 3, nullptr);
    ASSERT_NE(nullptr, pkPattern);
    rUDO_RenderState& rkStates = m_pkScreen->GetRenderState();
    rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERN, static_cast<void*>(pkPattern));

    std::mt19937 kRandom(4041);
    std::uniform_real_distribution<float> kCoord(-14.0f, 46.0f), kNear(4.0f, 28.0f), kWidth(0.2f, 14.0f);
    const unsigned int auiFlags[] = {0, rUDO_LINE_AA, rUDO_LINE_HQAA, rUDO_LINE_AA | rUDO_LINE_HQAA};
    for (unsigned int uiType : auiTypes)
    {
        rUDO_Bitmap* pk = Make(uiType, 32, 32);
        ASSERT_NE(nullptr, pk);
        pk->SetCliprect(3, 4, 28, 27);
        for (int i = 0; i < 300; ++i)
        {
            LineImage::Noise(pk, unsigned(i));
            const Image kBefore = LineImage::Read(pk);
            const bool bNear = i % 2 == 0;
            const rUDO_Vector2 a(bNear ? kNear(kRandom) : kCoord(kRandom), bNear ? kNear(kRandom) : kCoord(kRandom));
            const rUDO_Vector2 b(kCoord(kRandom), kCoord(kRandom));
            const float fW1 = kWidth(kRandom);
            const float fW2 = i % 3 == 0 ? fW1 : i % 3 == 1 ? kWidth(kRandom) : 0.2f;
            const unsigned int uiFlags = auiFlags[i % 4] | ((i / 4) % 2 == 0 ? 0u : rUDO_LINE_PATTERN);
            pk->DrawLine(a, b, 0xFF80FF40u, uiFlags, fW1, fW2);
            const Image kAfter = LineImage::Read(pk);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    if (x < 3 || x > 28 || y < 4 || y > 27)
                    {
                        ASSERT_EQ(kBefore.vPixels[y * 32 + x], kAfter.vPixels[y * 32 + x])
                            << "type " << uiType << " line " << i << " pixel " << x << "," << y;
                    }
        }
    }
    rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERN, static_cast<void*>(nullptr));
    delete pkPattern;
}

} // namespace
