// Dots in the five formats: the worked dots with their weights written out, and dots of
// every quality and size around a clip rectangle against a reference that evaluates the
// disc's difference terms pixel by pixel, with no interior runs.

#include "tests/support/LineImage.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_Linedraw.h"
#include "rudo/rUDO_Tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>

namespace
{

using namespace LineImage;

typedef std::pair<int, int> Point;
const int COVER = -1; // a pixel fully covered

struct Clip
{
    int x1, y1, x2, y2;
};

int32_t Wrap(int64_t v)
{
    return int32_t(uint32_t(uint64_t(v)));
}

int64_t Mod(int64_t v, int64_t m)
{
    return v - FloorDiv64(v, m) * m;
}

// The disc with effective radius fR, as the rules evaluate it: terms at the box's first
// column and row, moved on to the clipped box's start, halved for a soft rim, then
// summed in closed form for each pixel. Pixel -> weight or COVER (plain: set).
std::map<Point, int> DiscRef(float x, float y, float fR, bool bAA, bool bSoft, const Clip& c)
{
    std::map<Point, int> kOut;
    const int64_t n = 2 * int64_t(std::ceil(fR)) + 1;
    const float x0 = x - fR, y0 = y - fR;
    const int64_t X0 = int64_t(std::trunc(x0)), Y0 = int64_t(std::trunc(y0));
    const int64_t iLeft = std::max<int64_t>(X0, c.x1), iTop = std::max<int64_t>(Y0, c.y1);
    const int64_t iRight = std::min<int64_t>(X0 + n - 1, c.x2), iBottom = std::min<int64_t>(Y0 + n - 1, c.y2);
    const float k = 1.0f / (2.0f * fR);
    int64_t d2 = 2 * int64_t(std::trunc(-65536.0f * k));
    // Term and first difference at box index s along one axis.
    auto terms = [&](float f0, int64_t iHalfRadius, int64_t s, int64_t& rTerm, int64_t& rDiff) {
        const float f = (f0 - std::trunc(f0)) / 2.0f;
        const int64_t iDiff = Fix(1.0f - k * (1.0f - 4.0f * f));
        const int64_t iTerm = 2 * Fix((-2.0f * k) * (f * f) - f) - iHalfRadius;
        rTerm = Wrap(iTerm + s * iDiff + d2 * (s * (s - 1) / 2));
        rDiff = Wrap(iDiff + s * d2);
    };
    int64_t cx, dx, cy, dy;
    terms(x0, Fix(fR) / 2, iLeft - X0, cx, dx);
    terms(y0, 0, iTop - Y0, cy, dy);
    if (bSoft)
    {
        cx = FloorDiv64(cx, 2), dx = FloorDiv64(dx, 2), cy = FloorDiv64(cy, 2), dy = FloorDiv64(dy, 2);
        d2 = FloorDiv64(d2, 2);
    }
    for (int64_t Y = iTop; Y <= iBottom; ++Y)
        for (int64_t X = iLeft; X <= iRight; ++X)
        {
            const int64_t i = X - iLeft, j = Y - iTop;
            const int32_t v =
                Wrap(int64_t(Wrap(cx + i * dx + d2 * (i * (i - 1) / 2))) + Wrap(cy + j * dy + d2 * (j * (j - 1) / 2)));
            const Point p{int(X), int(Y)};
            if (!bAA)
            {
                if (v > 0x8000)
                    kOut[p] = COVER;
            }
            else if (v >= 0x10000)
                kOut[p] = COVER;
            else if (v > 0)
                kOut[p] = v / 256;
        }
    return kOut;
}

// A dot of radius 1 or less: one pixel, or the splat through the gamma ramp.
std::map<Point, int> SmallRef(float x, float y, bool bAA, const Clip& c)
{
    std::map<Point, int> kOut;
    const int X = int(std::trunc(x)), Y = int(std::trunc(y));
    if (X < c.x1 || Y < c.y1 || X > c.x2 || Y > c.y2)
        return kOut;
    const int fx = int(Mod(FloorDiv64(Fix(x), 256), 256)), fy = int(Mod(FloorDiv64(Fix(y), 256), 256));
    const unsigned char* G = g_rUDO_ubGammaRamp;
    const bool bRight = X + 1 <= c.x2, bDown = Y + 1 <= c.y2;
    if (!bAA || (fx == 0 && fy == 0))
        kOut[Point(X, Y)] = COVER;
    else if (fy == 0)
    {
        kOut[Point(X, Y)] = G[255 - fx];
        if (bRight)
            kOut[Point(X + 1, Y)] = G[fx];
    }
    else if (fx == 0)
    {
        kOut[Point(X, Y)] = G[255 - fy];
        if (bDown)
            kOut[Point(X, Y + 1)] = G[fy];
    }
    else
    {
        kOut[Point(X, Y)] = G[(255 - fx) * (255 - fy) / 256];
        if (bRight)
            kOut[Point(X + 1, Y)] = G[fx * (255 - fy) / 256];
        if (bRight && bDown)
            kOut[Point(X + 1, Y + 1)] = G[fx * fy / 256];
        if (bDown)
            kOut[Point(X, Y + 1)] = G[fy * (255 - fx) / 256];
    }
    return kOut;
}

// The image after a dot of the given weights; a plain dot's pixels are set.
Image Apply(Image k, const std::map<Point, int>& rkWeights, uint32_t uiColor, bool bAA)
{
    for (const auto& rkPixel : rkWeights)
    {
        uint32_t& p = k.At(rkPixel.first.first, rkPixel.first.second);
        if (rkPixel.second != COVER)
            p = BlendRef(k.uiType, p, uiColor, rkPixel.second);
        else
            p = bAA ? CoverRef(k.uiType, p, uiColor) : Narrowed(k.uiType, uiColor);
    }
    return k;
}

const int SIZE = 32;
const uint32_t COLOR = 0xC0E06030u; // alpha below opaque: a covered pixel still shows through

class DotTest : public ::testing::Test
{
protected:
    // Draws the dot on noise in every format and holds the result to the given weights.
    void Check(float x, float y, float fRadius, unsigned int uiFlags, const std::map<Point, int>& rkWeights,
               const Clip& c, const char* pcWhat)
    {
        for (unsigned int uiType : auiTypes)
        {
            TestBitmap kBitmap(uiType, SIZE, SIZE, rUDO_BytesPerPixel(uiType));
            kBitmap.SetCliprect(c.x1, c.y1, c.x2, c.y2);
            const Image& rkBefore = NoiseImage(&kBitmap);
            const Image kExpected = Apply(rkBefore, rkWeights, COLOR, (uiFlags & rUDO_LINE_AA) != 0);
            Draw(&kBitmap, x, y, fRadius, uiFlags);
            const Image kAfter = Read(&kBitmap);
            EXPECT_TRUE(kExpected.vPixels == kAfter.vPixels)
                << pcWhat << ": type " << uiType << " at " << x << "," << y << " radius " << fRadius << " flags "
                << std::hex << uiFlags;
            EXPECT_TRUE(SameOutside(rkBefore, kAfter, c.x1, c.y1, c.x2, c.y2)) << "written outside the clip rectangle";
        }
    }
    // Puts the same noise of its format into the bitmap each time and returns it.
    const Image& NoiseImage(rUDO_Bitmap* pk)
    {
        auto kFound = m_kNoise.find(pk->GetType());
        if (kFound == m_kNoise.end())
        {
            Noise(pk, 11);
            kFound = m_kNoise.emplace(pk->GetType(), Read(pk)).first;
        }
        Write(pk, kFound->second);
        return kFound->second;
    }
    std::map<unsigned int, Image> m_kNoise;
    static void Draw(rUDO_Bitmap* pk, float x, float y, float fRadius, unsigned int uiFlags)
    {
        switch (pk->GetType())
        {
        case rUDO_BITMAP_A8:
            return rUDO_Linedraw<rUDO_LinePixelA8>::DrawDot(pk, x, y, fRadius, COLOR, uiFlags);
        case rUDO_BITMAP_ARGB32:
            return rUDO_Linedraw<rUDO_LinePixelARGB32>::DrawDot(pk, x, y, fRadius, COLOR, uiFlags);
        case rUDO_BITMAP_ARGB4444:
            return rUDO_Linedraw<rUDO_LinePixelARGB4444>::DrawDot(pk, x, y, fRadius, COLOR, uiFlags);
        case rUDO_BITMAP_RGB565:
            return rUDO_Linedraw<rUDO_LinePixelRGB565>::DrawDot(pk, x, y, fRadius, COLOR, uiFlags);
        default:
            return rUDO_Linedraw<rUDO_LinePixelRGB32>::DrawDot(pk, x, y, fRadius, COLOR, uiFlags);
        }
    }
    RudoLibraryGuard m_kLibrary; // fills the gamma ramp
};

const Clip FULL = {0, 0, SIZE - 1, SIZE - 1};

// The worked dots, their weights written out.
TEST_F(DotTest, WorkedDots)
{
    const unsigned char* G = g_rUDO_ubGammaRamp;
    std::map<Point, int> kRadius2;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            const int d2 = dx * dx + dy * dy;
            const int w = d2 == 0 ? COVER : d2 == 1 ? 231 : d2 == 2 ? 174 : d2 == 4 ? 60 : d2 == 5 ? 3 : -2;
            if (w != -2)
                kRadius2[Point(10 + dx, 10 + dy)] = w;
        }
    ASSERT_EQ(21u, kRadius2.size());
    std::map<Point, int> kPlain2;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            kPlain2[Point(10 + dx, 10 + dy)] = COVER;

    struct Case
    {
        const char* pcWhat;
        float x, y, fRadius;
        unsigned int uiFlags;
        Clip kClip;
        std::map<Point, int> kWeights;
    };
    const Case akCases[] = {
        {"smooth disc of radius 2", 10, 10, 2, rUDO_LINE_AA, FULL, kRadius2},
        {"plain disc of radius 2", 10, 10, 2, 0, FULL, kPlain2},
        {"small dot on a pixel centre", 10, 20, 1, rUDO_LINE_AA, FULL, {{{10, 20}, COVER}}},
        {"small dot half way along x", 10.5f, 20, 1, rUDO_LINE_AA, FULL, {{{10, 20}, G[127]}, {{11, 20}, G[128]}}},
        {"small dot half way along y", 10, 20.5f, 0.5f, rUDO_LINE_AA, FULL, {{{10, 20}, G[127]}, {{10, 21}, G[128]}}},
        {"small dot half way along both",
         10.5f, 10.5f, 0, rUDO_LINE_AA, FULL,
         {{{10, 10}, G[63]}, {{11, 10}, G[63]}, {{11, 11}, G[64]}, {{10, 11}, G[63]}}},
        {"small dot left of column 0 truncates to it", -0.25f, 5, 1, rUDO_LINE_AA, FULL,
         {{{0, 5}, G[63]}, {{1, 5}, G[192]}}},
        {"small dot on the last clip column and row", 11.5f, 7.5f, 1, rUDO_LINE_AA, {2, 2, 11, 7},
         {{{11, 7}, G[63]}}},
        {"small dot on the last clip column", 11.5f, 6.5f, -3, rUDO_LINE_AA, {2, 2, 11, 7},
         {{{11, 6}, G[63]}, {{11, 7}, G[63]}}},
        {"small plain dot", 10.75f, 20.75f, 1, rUDO_LINE_HQAA, FULL, {{{10, 20}, COVER}}},
        {"small dot outside the clip rectangle", 1.5f, 1.5f, 1, rUDO_LINE_AA, {2, 2, 11, 7}, {}},
        {"disc wholly left of the clip rectangle", 3, 10, 2.5f, rUDO_LINE_AA, {9, 0, 31, 31}, {}},
    };
    for (const Case& rk : akCases)
        Check(rk.x, rk.y, rk.fRadius, rk.uiFlags, rk.kWeights, rk.kClip, rk.pcWhat);
}

// The radius bias and the edge by quality, against the reference with the effective
// radius and edge written out.
TEST_F(DotTest, RadiusBiasAndEdgeByQuality)
{
    struct Case
    {
        float fRadius;
        unsigned int uiFlags;
        float fEffective;
        bool bAA, bSoft;
    };
    const unsigned int AA = rUDO_LINE_AA, HQ = rUDO_LINE_HQAA;
    const Case akCases[] = {
        {3, 0, 3.5f, false, false},        {3, AA, 3.25f, true, false},       {3, HQ, 3.25f, false, false},
        {8, HQ, 8.5f, false, false},       {5.9f, AA | HQ, 6.15f, true, false}, {6, AA | HQ, 6.5f, true, true},
        {6, AA, 6.25f, true, false},       {9.5f, AA | HQ, 10, true, true},   {1.01f, AA, 1.26f, true, false},
    };
    for (const Case& rk : akCases)
    {
        const float x = 15.3f, y = 16.6f;
        std::map<Point, int> kWeights = DiscRef(x, y, rk.fEffective, rk.bAA, rk.bSoft, FULL);
        Check(x, y, rk.fRadius, rk.uiFlags, kWeights, FULL, "bias");
    }
    // Both qualities from radius 6 on: the rim's value is halved, so its ramp spreads
    // over two pixels. Radius 9.5 gives r' = 10; on its row a pixel k columns from the
    // centre is (100 - k^2) / 20 inside the rim, and the A8 result is 255 times half that.
    TestBitmap kA8(rUDO_BITMAP_A8, SIZE, SIZE, 1);
    rUDO_Linedraw<rUDO_LinePixelA8>::DrawDot(&kA8, 15, 15, 9.5f, 255, rUDO_LINE_AA | rUDO_LINE_HQAA);
    EXPECT_EQ(255, *kA8.PixelAt(22, 15));          // 2.55 inside, halved 1.275: covered
    EXPECT_NEAR(229.5, *kA8.PixelAt(23, 15), 2.0); // 1.8 inside, halved 0.9
    EXPECT_NEAR(121.1, *kA8.PixelAt(24, 15), 2.0); // 0.95 inside, halved 0.475
    EXPECT_EQ(0, *kA8.PixelAt(25, 15));            // on the rim
}

// Dots of every size and quality with centres around the clip rectangle's edges and
// corners, inside and out, never writing outside it.
TEST_F(DotTest, DotsAroundTheClipRectangleMatchTheReference)
{
    const Clip kClip = {8, 8, 23, 23};
    const float afRadii[] = {0.5f, 1, 1.01f, 2, 3.3f, 6, 9.5f};
    const unsigned int auiFlags[] = {0, rUDO_LINE_AA, rUDO_LINE_HQAA, rUDO_LINE_AA | rUDO_LINE_HQAA};
    for (float fRadius : afRadii)
    {
        const float afAt[] = {8 - fRadius - 1.2f, 8 - fRadius + 0.3f, 8.5f, 15.25f, 23 - 0.6f, 23 + fRadius - 0.5f,
                              23 + fRadius + 1.4f};
        for (unsigned int uiFlags : auiFlags)
            for (float x : afAt)
                for (float y : afAt)
                {
                    const bool bAA = (uiFlags & rUDO_LINE_AA) != 0, bHQ = (uiFlags & rUDO_LINE_HQAA) != 0;
                    const float fBias = (bHQ && fRadius >= 6) || (!bAA && !bHQ) ? 0.5f : 0.25f;
                    const std::map<Point, int> kWeights =
                        fRadius <= 1 ? SmallRef(x, y, bAA, kClip)
                                     : DiscRef(x, y, fRadius + fBias, bAA, bAA && bHQ && fRadius >= 6, kClip);
                    Check(x, y, fRadius, uiFlags, kWeights, kClip, "around the clip rectangle");
                    if (HasFailure())
                        return;
                }
    }
}
// The bitmaps' DrawDot reaches the dot of their format, clipped to their clip rectangle.
TEST_F(DotTest, BitmapsDrawTheirDots)
{
    rUDO_Screen* pkScreen = m_kLibrary.Get()->CreateScreen(rUDO_BITMAP_RGB565, SIZE, SIZE, 1, nullptr, 0);
    ASSERT_NE(nullptr, pkScreen);
    const Clip kClip = {4, 4, 20, 20};
    for (unsigned int uiType : auiTypes)
    {
        rUDO_Bitmap* pk = pkScreen->CreateBitmap(uiType, SIZE, SIZE, 0, nullptr);
        ASSERT_NE(nullptr, pk);
        pk->SetCliprect(kClip.x1, kClip.y1, kClip.x2, kClip.y2);
        Noise(pk, 3);
        const Image kExpected = Apply(Read(pk), DiscRef(19.5f, 8.25f, 4.25f, true, false, kClip), COLOR, true);
        pk->DrawDot(19.5f, 8.25f, 4, COLOR, rUDO_LINE_AA | rUDO_NOCLIP);
        EXPECT_TRUE(kExpected.vPixels == Read(pk).vPixels) << "type " << uiType;
        pk->Release();
    }
    pkScreen->Release();
}

// Centres and radii far outside any bitmap, infinite or not numbers draw at most inside
// the clip rectangle, and quickly.
TEST_F(DotTest, HostileValuesStayInsideTheClipRectangle)
{
    const float fInf = std::numeric_limits<float>::infinity(), fNaN = std::nanf("");
    const struct
    {
        float x, y, fRadius;
    } akCases[] = {
        {fNaN, 10, 3},   {10, fNaN, 0.5f},  {10, 10, fNaN},   {fInf, -fInf, 2},  {10, 10, fInf},
        {10, 10, -fInf}, {10, 10, 1e30f},   {-1e30f, 10, 1e30f}, {3e9f, -3e9f, 5}, {-2e9f, 12, 2.1e9f},
    };
    const Clip kClip = {4, 5, 20, 21};
    for (unsigned int uiType : auiTypes)
        for (const auto& rk : akCases)
            for (unsigned int uiFlags : {0u, rUDO_LINE_AA, rUDO_LINE_AA | rUDO_LINE_HQAA})
            {
                TestBitmap kBitmap(uiType, SIZE, SIZE, rUDO_BytesPerPixel(uiType));
                kBitmap.SetCliprect(kClip.x1, kClip.y1, kClip.x2, kClip.y2);
                const Image& rkBefore = NoiseImage(&kBitmap);
                Draw(&kBitmap, rk.x, rk.y, rk.fRadius, uiFlags);
                EXPECT_TRUE(SameOutside(rkBefore, Read(&kBitmap), kClip.x1, kClip.y1, kClip.x2, kClip.y2))
                    << rk.x << "," << rk.y << " radius " << rk.fRadius;
            }
}

} // namespace
