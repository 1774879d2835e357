// The flat polygon fill in the five destination formats, held pixel for pixel to a
// reference written plainly from its sampling rule, and the polygon entry points of the
// bitmap classes: render states, colour, extrusion, clipping and the choice of fill.

#include "tests/support/LineImage.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_PolyFill.h"
#include "rudo/raster/rUDO_PolyFillAA.h"
#include "rudo/rUDO_PolyDraw.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/rUDO_Vector3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>


using namespace LineImage;
namespace
{

typedef std::vector<rUDO_Coord2D> Outline;

// ---- Reference ----

// Each row sampled at its centre y = r + 0.5; an edge crosses it when the centre lies in
// (upper y, lower y]; the sorted crossings pair up (even-odd), and a pair (L, R) fills
// columns floor(L + 0.1) to floor(R - 0.4) when they lie more than half a pixel apart.
void FlatRef(Image& rkImage, const Outline& vPolygon, uint32_t uiColor, int iAlpha)
{
    const uint32_t c = Narrowed(rkImage.uiType, uiColor);
    const size_t n = vPolygon.size();
    for (int r = 0; r < rkImage.iHeight; ++r)
    {
        const double yc = r + 0.5;
        std::vector<double> vX;
        for (size_t i = 0; i < n; ++i)
        {
            const rUDO_Coord2D& p = vPolygon[(i + n - 1) % n];
            const rUDO_Coord2D& q = vPolygon[i];
            if (std::min(p.y, q.y) < yc && yc <= std::max(p.y, q.y))
                vX.push_back(p.x + (yc - p.y) * (double(q.x) - p.x) / (double(q.y) - p.y));
        }
        std::sort(vX.begin(), vX.end());
        for (size_t k = 0; k + 1 < vX.size(); k += 2)
        {
            if (!(vX[k + 1] - vX[k] > 0.5))
                continue;
            for (int x = int(std::floor(vX[k] + 0.1)); x <= int(std::floor(vX[k + 1] - 0.4)); ++x)
            {
                uint32_t& p = rkImage.At(x, r);
                p = iAlpha == 255 ? c : BlendRef(rkImage.uiType, p, c, iAlpha);
            }
        }
    }
}

// ---- Drawing ----

template <class Pixels>
using FlatFillOf = rUDO_Polydraw_NoAA<Pixels>;

// One of the fills in the bitmap's own format.
template <template <class> class FillT>
void FillIn(rUDO_Bitmap* pk, const Outline& v, uint32_t uiColor, unsigned char ubAlpha)
{
    const unsigned int n = static_cast<unsigned int>(v.size());
    switch (pk->GetType())
    {
    case rUDO_BITMAP_A8:
        return FillT<rUDO_LinePixelA8>::Polygon(pk, v.data(), n, 8, rUDO_LinePixelA8::FromWord(uiColor), ubAlpha);
    case rUDO_BITMAP_ARGB32:
        return FillT<rUDO_LinePixelARGB32>::Polygon(pk, v.data(), n, 8, rUDO_LinePixelARGB32::FromWord(uiColor),
                                                    ubAlpha);
    case rUDO_BITMAP_ARGB4444:
        return FillT<rUDO_LinePixelARGB4444>::Polygon(pk, v.data(), n, 8, rUDO_LinePixelARGB4444::FromWord(uiColor),
                                                      ubAlpha);
    case rUDO_BITMAP_RGB565:
        return FillT<rUDO_LinePixelRGB565>::Polygon(pk, v.data(), n, 8, rUDO_LinePixelRGB565::FromWord(uiColor),
                                                    ubAlpha);
    default:
        return FillT<rUDO_LinePixelRGB32>::Polygon(pk, v.data(), n, 8, rUDO_LinePixelRGB32::FromWord(uiColor), ubAlpha);
    }
}

void FlatFill(rUDO_Bitmap* pk, const Outline& v, uint32_t uiColor, unsigned char ubAlpha)
{
    FillIn<FlatFillOf>(pk, v, uiColor, ubAlpha);
}

void AAFill(rUDO_Bitmap* pk, const Outline& v, uint32_t uiColor, unsigned char ubAlpha)
{
    FillIn<rUDO_Polydraw_AA>(pk, v, uiColor, ubAlpha);
}

Outline Star(float cx, float cy, float r, int iPoints, int iStep)
{
    Outline v;
    for (int i = 0; i < iPoints; ++i)
    {
        const double a = 2.0 * 3.14159265358979 * (i * iStep % iPoints) / iPoints + 0.3;
        v.push_back({float(cx + r * std::cos(a)), float(cy + r * std::sin(a))});
    }
    return v;
}

class PolygonTest : public ScreenBitmapsFixture<rUDO_BITMAP_RGB565, 64, 64>
{
protected:
    rUDO_RenderState& States() { return m_pkScreen->GetRenderState(); }
};

// Rectangles, triangles, stars, self-crossing outlines, two tops and slivers, in every
// format at alpha 255 (stored, the alpha of the colour included), 254 and 0 (blended).
TEST_F(PolygonTest, FlatFillMatchesTheSamplingRuleInEveryFormat)
{
    const std::vector<Outline> vShapes = {
        {{10, 10}, {20, 10}, {20, 20}, {10, 20}},
        {{10, 20}, {20, 20}, {20, 10}, {10, 10}},
        {{10.5f, 10.5f}, {20.5f, 10.5f}, {20.5f, 20.5f}, {10.5f, 20.5f}},
        {{2.3f, 1.7f}, {21.6f, 6.2f}, {7.1f, 22.4f}},
        {{12, 1}, {12.3f, 22}, {11.9f, 22}},                                   // narrower than half a pixel
        Star(12, 12, 10.3f, 5, 2),                                              // crosses itself: empty centre
        Star(11.7f, 12.2f, 9.6f, 7, 3),
        {{2, 2.3f}, {20.4f, 20}, {20, 2.6f}, {2.2f, 20.5f}},                    // bow tie
        {{2, 2}, {8, 2}, {8, 14}, {15, 14}, {15, 2}, {21, 2}, {21, 21}, {2, 21}}, // U: two tops
        {{3, 20}, {6.2f, 3.4f}, {9, 14}, {12.6f, 2.2f}, {15, 13}, {19.5f, 4.1f}, {22, 21}},
        {{4, 5}, {18, 5.004f}, {18.3f, 15}, {4.2f, 15}},                        // a nearly flat edge
        {{4, 5.2f}, {9, 5.7f}, {18, 5.3f}, {18, 12}, {4, 12}},                  // edges inside one row band
    };
    const uint32_t uiColor = 0x80F05A3Cu;
    for (unsigned int uiType : auiTypes)
    {
        rUDO_Bitmap* pk = Make(uiType, 24, 24);
        ASSERT_NE(nullptr, pk);
        for (size_t i = 0; i < vShapes.size(); ++i)
            for (int iAlpha : {255, 254, 0})
            {
                Noise(pk, unsigned(i * 3 + iAlpha));
                Image kExpected = Read(pk);
                FlatRef(kExpected, vShapes[i], uiColor, iAlpha);
                FlatFill(pk, vShapes[i], uiColor, static_cast<unsigned char>(iAlpha));
                ASSERT_EQ(kExpected.vPixels, Read(pk).vPixels) << "type " << uiType << " shape " << i << " alpha "
                                                               << iAlpha;
            }
    }
}

// The rule's own numbers, on A8.
TEST_F(PolygonTest, FlatFillEdgeCases)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_A8, 24, 24);
    ASSERT_NE(nullptr, pk);
    auto Filled = [&]() {
        int iMinX = 99, iMinY = 99, iMaxX = -1, iMaxY = -1, iCount = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (*pk->PixelAt(x, y) != 0)
                {
                    iMinX = std::min(iMinX, x), iMaxX = std::max(iMaxX, x);
                    iMinY = std::min(iMinY, y), iMaxY = std::max(iMaxY, y);
                    ++iCount;
                }
        return std::vector<int>{iMinX, iMinY, iMaxX, iMaxY, iCount};
    };
    struct Case
    {
        const char* pcName;
        Outline v;
        std::vector<int> vFilled; // left, top, right, bottom, pixels
    };
    const Case akCases[] = {
        {"whole corners", {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, {10, 10, 19, 19, 100}},
        {"half corners", {{10.5f, 10.5f}, {20.5f, 10.5f}, {20.5f, 20.5f}, {10.5f, 20.5f}}, {10, 11, 20, 20, 110}},
        {"two vertices", {{10, 10}, {20, 20}}, {99, 99, -1, -1, 0}},
        {"all equal", {{5, 5}, {5, 5}, {5, 5}}, {99, 99, -1, -1, 0}},
        {"flat", {{2, 5}, {20, 5}, {12, 5.005f}}, {99, 99, -1, -1, 0}},
    };
    for (const Case& rk : akCases)
    {
        std::memset(pk->GetPixels(), 0, 24 * 24);
        FlatFill(pk, rk.v, 200, 255);
        EXPECT_EQ(rk.vFilled, Filled()) << rk.pcName;
    }
    // A star's centre stays empty.
    std::memset(pk->GetPixels(), 0, 24 * 24);
    FlatFill(pk, Star(12, 12, 10.3f, 5, 2), 200, 255);
    EXPECT_EQ(0, *pk->PixelAt(12, 12));
    EXPECT_EQ(200, *pk->PixelAt(19, 14)); // inside a point
}

// ---- Anti-aliased fill ----

// The tables' entries the rules single out.
TEST_F(PolygonTest, AATablesHoldTheirListedEntries)
{
    EXPECT_EQ(0x3FFFFFFFu, g_auiClipmasks[0]);
    EXPECT_EQ(0x3FFFFFDEu, g_auiClipmasks[1]);
    EXPECT_EQ(0x21000000u, g_auiClipmasks[15]);
    // Entry 4 leaves out the sample at exactly a quarter (column 1, row 1: bit 6);
    // entry 12 keeps the one at exactly three quarters (column 4, row 3: bit 23).
    EXPECT_EQ(0u, g_auiClipmasks[4] & (1u << 6));
    EXPECT_NE(0u, g_auiClipmasks[12] & (1u << 23));

    for (unsigned int d = 0; d <= 6; ++d)
        EXPECT_EQ(0x3FFFFFFFu, g_auiEdgemasks[d]) << d;
    EXPECT_EQ(0x3FFFFFFEu, g_auiEdgemasks[7]);
    for (unsigned int d = 26; d < 32; ++d)
        EXPECT_EQ(0u, g_auiEdgemasks[d]) << d;
    // A sample on the line is in the mask (class 0 at 13: column 4, row 1), except in
    // the listed entries (class 0 at 9: column 4, row 0).
    EXPECT_NE(0u, g_auiEdgemasks[13] & (1u << 21));
    EXPECT_EQ(0u, g_auiEdgemasks[9] & (1u << 20));

    const unsigned char aucClass0[] = {255, 255, 255, 255, 255, 255, 239, 239, 223, 207, 191, 175, 175, 159, 143, 127,
                                       111, 111, 95,  79,  63,  47,  47,  31,  15,  0,   0,   0,   0,   0,   0,   0};
    for (unsigned int d = 0; d < 32; ++d)
        EXPECT_EQ(aucClass0[d], g_aucEdgeArea[d]) << d;
    // The square's left edge (class 48, bin 6) and the mirrored bin of its right edge.
    EXPECT_EQ(239, g_aucEdgeArea[48 * 32 + 6]);
    EXPECT_EQ(0, g_aucEdgeArea[48 * 32 + 26]);
}

// The square (10, 10) - (20, 20) pixel for pixel in every format at alpha 255, 254 and
// 0: spans at their coverage (times the alpha), runs stored at 255 where the format has
// no alpha and blended otherwise.
TEST_F(PolygonTest, AASquareIsExactInEveryFormat)
{
    const Outline kSquare = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    const uint32_t uiColor = 0x80F05A3Cu;
    for (unsigned int uiType : auiTypes)
    {
        rUDO_Bitmap* pk = Make(uiType, 24, 24);
        ASSERT_NE(nullptr, pk);
        const uint32_t c = Narrowed(uiType, uiColor);
        const bool bHasAlpha = uiType == rUDO_BITMAP_ARGB32 || uiType == rUDO_BITMAP_ARGB4444;
        for (int iAlpha : {255, 254, 0})
        {
            Noise(pk, unsigned(uiType * 7 + iAlpha));
            Image kExpected = Read(pk);
            auto Span = [&](int x, int y, int iCoverage) {
                const int w = iAlpha < 255 ? iCoverage * iAlpha >> 8 : iCoverage;
                kExpected.At(x, y) = BlendRef(uiType, kExpected.At(x, y), c, w);
            };
            Span(10, 10, 238);
            for (int x = 11; x <= 19; ++x)
                Span(x, 10, 255);
            Span(20, 10, 17);
            for (int y = 11; y <= 19; ++y)
            {
                Span(10, y, 239);
                for (int x = 11; x <= 19; ++x)
                {
                    uint32_t& p = kExpected.At(x, y);
                    p = iAlpha == 255 && !bHasAlpha ? c : BlendRef(uiType, p, c, iAlpha);
                }
                Span(20, y, 0);
            }
            for (int x = 10; x <= 20; ++x)
                Span(x, 20, 0);
            AAFill(pk, kSquare, uiColor, static_cast<unsigned char>(iAlpha));
            ASSERT_EQ(kExpected.vPixels, Read(pk).vPixels) << "type " << uiType << " alpha " << iAlpha;
        }
    }
}

// The samples of pixel (px, py) inside the outline by the even-odd rule, counted
// straight from their positions.
int SampleCount(const Outline& v, int px, int py)
{
    int iCount = 0;
    for (int g = 0; g < 6; ++g)
        for (int k = 0; k < 5; ++k)
        {
            const double sx = px + (10 * g - 2 * k + 5) / 60.0;
            const double sy = py + (12 * k + 2 * g + 1) / 60.0;
            bool bInside = false;
            for (size_t i = 0; i < v.size(); ++i)
            {
                const rUDO_Coord2D& p = v[(i + v.size() - 1) % v.size()];
                const rUDO_Coord2D& q = v[i];
                if ((p.y > sy) != (q.y > sy) && p.x + (sy - p.y) * (double(q.x) - p.x) / (double(q.y) - p.y) < sx)
                    bInside = !bInside;
            }
            iCount += bInside ? 1 : 0;
        }
    return iCount;
}

Outline Ellipse(float cx, float cy, float rx, float ry, int iSegments)
{
    Outline v;
    for (int i = 0; i < iSegments; ++i)
    {
        const double a = 2.0 * 3.14159265358979 * i / iSegments;
        v.push_back({float(cx + rx * std::cos(a)), float(cy + ry * std::sin(a))});
    }
    return v;
}

bool RowTableIsNull()
{
    rUDO_AAEdgeBucket** ppkRows = rUDO_PolyGetScanBuffer(0);
    for (unsigned int i = 0; i < rUDO_PolyBufferCapacity(rUDO_POLYBUF_SCANS); ++i)
        if (ppkRows[i] != nullptr)
            return false;
    return true;
}

// Every pixel's coverage within six samples of a count of its 30 samples, the holes of
// self-crossing outlines included; the row table is empty after each fill. A pixel
// crossed by one edge takes the area table's value for the line at the low end of its
// distance bin, measured on a grid a 32nd of a pixel off centre: up to four samples
// from the count on steep diagonals, where the samples themselves are two off the true
// area. A side taken wrongly or a run left out is off by far more.
TEST_F(PolygonTest, AACoverageFollowsTheSamples)
{
    std::vector<Outline> vShapes = {
        {{2.3f, 1.7f}, {29.6f, 6.2f}, {7.1f, 30.4f}},
        Ellipse(16, 16, 13.3f, 9.7f, 64),
        Star(16, 16, 14.2f, 5, 2),
        Star(15.7f, 16.2f, 13.6f, 7, 3),
        {{3, 29}, {6.2f, 3.4f}, {9, 22}, {12.6f, 2.2f}, {15, 21}, {19.5f, 4.1f}, {29, 29}},
        {{4, 5}, {28, 5.3f}, {28.3f, 6.1f}, {4.2f, 5.9f}}, // a sliver a pixel high
        {{2, 2}, {28, 2}, {28, 28}, {2, 28}, {2, 2}, {8, 8}, {8, 22}, {22, 22}, {22, 8}, {8, 8}}, // a hole
    };
    std::mt19937 kRandom(41);
    std::uniform_real_distribution<float> kCoord(1.0f, 30.0f);
    for (int i = 0; i < 12; ++i)
    {
        Outline v;
        for (int k = 0; k < 3 + i % 6; ++k)
            v.push_back({kCoord(kRandom), kCoord(kRandom)});
        vShapes.push_back(v);
    }
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_A8, 32, 32);
    ASSERT_NE(nullptr, pk);
    for (size_t i = 0; i < vShapes.size(); ++i)
    {
        std::memset(pk->GetPixels(), 0, 32 * 32);
        AAFill(pk, vShapes[i], 255, 255);
        EXPECT_TRUE(RowTableIsNull()) << "shape " << i;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                // A span pixel holds its coverage less one (the 8-bit mix), a run 255.
                const int iGot = *pk->PixelAt(x, y);
                const int iWant = SampleCount(vShapes[i], x, y) * 255 / 30;
                ASSERT_LE(std::abs(iGot - iWant), 6 * 255 / 30) << "shape " << i << " pixel " << x << "," << y;
            }
    }
    // The hole's middle and the star's centre stay empty.
    std::memset(pk->GetPixels(), 0, 32 * 32);
    AAFill(pk, vShapes[6], 255, 255);
    EXPECT_EQ(0, *pk->PixelAt(15, 15));
    EXPECT_EQ(255, *pk->PixelAt(4, 15));
    std::memset(pk->GetPixels(), 0, 32 * 32);
    AAFill(pk, vShapes[2], 255, 255);
    EXPECT_EQ(0, *pk->PixelAt(16, 16));
}

// Refused polygons draw nothing and leave the row table empty, also those whose edges
// were already hung on it; a vertex on the right border counts as just inside it.
TEST_F(PolygonTest, AARejectionsDrawNothingAndLeaveTheRowTableEmpty)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_RGB565, 24, 16);
    ASSERT_NE(nullptr, pk);
    pk->SetCliprect(0, 0, 19, 11);
    const float fNaN = std::nanf("");
    struct Case
    {
        const char* pcName;
        Outline v;
    };
    const Case akCases[] = {
        {"left of the bitmap", {{-0.001f, 2}, {10, 2}, {10, 8}}},
        {"beyond the right border", {{2, 2}, {20.01f, 2}, {10, 8}}},
        {"below the bottom border", {{2, 2}, {10, 2}, {10, 12.01f}}},
        {"last vertex out, after the others were hung", {{2, 2}, {10, 2}, {10, 8}, {2, 8}, {2, -1}}},
        {"not a number", {{2, 2}, {10, 2}, {fNaN, 8}}},
        {"all equal", {{5, 5}, {5, 5}, {5, 5}}},
        {"two vertices", {{2, 2}, {10, 8}}},
        {"starting below the last row", {{2, 12}, {10, 12}, {6, 12}}},
    };
    for (const Case& rk : akCases)
    {
        Noise(pk, 5);
        const Image kBefore = Read(pk);
        AAFill(pk, rk.v, 0xFFFF, 255);
        EXPECT_EQ(kBefore.vPixels, Read(pk).vPixels) << rk.pcName;
        EXPECT_TRUE(RowTableIsNull()) << rk.pcName;
    }

    // Accepted: on the right and bottom borders, with edges hung on the row below the last.
    Noise(pk, 6);
    AAFill(pk, {{3, 3}, {19.99f, 3}, {19.99f, 12}, {3, 12}}, 0xFFFF, 255);
    const Image kInside = Read(pk);
    EXPECT_TRUE(RowTableIsNull());
    Noise(pk, 6);
    AAFill(pk, {{3, 3}, {20, 3}, {20, 12}, {3, 12}}, 0xFFFF, 255);
    EXPECT_EQ(kInside.vPixels, Read(pk).vPixels);
    EXPECT_EQ(0xFFFFu, Read(pk).At(10, 11));
    EXPECT_TRUE(RowTableIsNull());
}

// ---- Entry points ----

// The bitmap's render states, flags and colour word decide the alpha and the fill; the
// result is compared with the fills called directly.
TEST_F(PolygonTest, EntriesChooseTheFillAndItsAlpha)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_RGB565, 24, 24);
    ASSERT_NE(nullptr, pk);
    const Outline kTriangle = {{2.3f, 1.7f}, {21.6f, 6.2f}, {7.1f, 22.4f}};
    rUDO_RenderState& rkStates = States();
    rkStates.Set(rUDO_RenderState::rUDO_RS_ALPHA, 100u);
    struct Case
    {
        const char* pcName;
        bool bBlending, bTexturing;
        unsigned int uiFlags;
        bool bAA;
        int iAlpha; // -1: nothing drawn
    };
    const Case akCases[] = {
        {"plain", false, false, 0, false, 255},
        {"render states, blending off", false, false, rUDO_POLY_RENDERSTATE, false, 255},
        {"render states, blending on", true, false, rUDO_POLY_RENDERSTATE, false, 100},
        {"blending on without render states", true, true, 0, false, 255},
        {"anti-aliased", true, false, rUDO_POLY_RENDERSTATE | rUDO_LINE_AA, true, 100},
        {"high quality alone is flat", false, false, rUDO_LINE_HQAA, false, 255},
        {"textured, no texture", false, true, rUDO_POLY_RENDERSTATE, false, -1},
        {"textured wins over anti-aliased", true, true, rUDO_POLY_RENDERSTATE | rUDO_LINE_AA, false, -1},
    };
    for (const Case& rk : akCases)
    {
        rkStates.Set(rUDO_RenderState::rUDO_RS_BLENDING, rk.bBlending);
        rkStates.Set(rUDO_RenderState::rUDO_RS_TEXTURING, rk.bTexturing);
        Noise(pk, 9);
        if (rk.iAlpha >= 0)
            (rk.bAA ? AAFill : FlatFill)(pk, kTriangle, 0x1234, static_cast<unsigned char>(rk.iAlpha));
        const Image kExpected = Read(pk);
        Noise(pk, 9);
        LogLines kLog;
        // Only the low 16 bits of the word reach an RGB565 fill: narrowed, not converted.
        pk->DrawPolygon(kTriangle.data(), 3, 0xABCD1234u, rk.uiFlags);
        EXPECT_EQ(kExpected.vPixels, Read(pk).vPixels) << rk.pcName;
        // The textured fill, without a texture in the render states, draws nothing and says nothing.
        EXPECT_EQ(0u, kLog.m_vLines.size()) << rk.pcName;
    }
    rkStates.Set(rUDO_RenderState::rUDO_RS_BLENDING, false);
    rkStates.Set(rUDO_RenderState::rUDO_RS_TEXTURING, false);
}

// Pixel (x, y) and its eight neighbours hold the value.
bool Deep(Image& rkImage, int x, int y, uint32_t uiValue)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (rkImage.At(x + dx, y + dy) != uiValue)
                return false;
    return true;
}

// Clipping to x1..x2 + 1 and y1..y2 + 1: outlines crossing every side of the clip
// rectangle fill exactly its part inside and nothing outside, flat and anti-aliased;
// a vertex on the bitmap's far corner is inside.
TEST_F(PolygonTest, EntriesClipToTheClipRectangle)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_A8, 24, 20);
    ASSERT_NE(nullptr, pk);
    const Outline kOctagon = {{-4, 6}, {6, -3}, {17, -5}, {29, 7}, {27, 15}, {15, 26}, {5, 24}, {-2, 17}};
    struct Clip
    {
        unsigned int x1, y1, x2, y2;
    };
    for (const Clip& rkClip : {Clip{3, 2, 19, 15}, Clip{0, 0, 23, 19}})
        for (unsigned int uiFlags : {0u, rUDO_LINE_AA})
        {
            pk->SetCliprect(rkClip.x1, rkClip.y1, rkClip.x2, rkClip.y2);
            Noise(pk, 3);
            const Image kBefore = Read(pk);
            pk->DrawPolygon(kOctagon.data(), 8, 200, uiFlags);
            const Image kGot = Read(pk);
            Image kFlat = kBefore;
            FlatRef(kFlat, kOctagon, 200, 255);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 24; ++x)
                {
                    const bool bInside = x >= int(rkClip.x1) && x <= int(rkClip.x2) && y >= int(rkClip.y1) &&
                                         y <= int(rkClip.y2);
                    // Inside, the flat fill follows its rule; the anti-aliased one is the
                    // colour away from the outline and from the clip's own sides.
                    const bool bDeep = bInside && x > int(rkClip.x1) && x < int(rkClip.x2) && y > int(rkClip.y1) &&
                                       y < int(rkClip.y2) && Deep(kFlat, x, y, 200);
                    if (uiFlags != 0 && bInside && !bDeep)
                        continue;
                    const uint32_t uiWant = !bInside ? kBefore.vPixels[size_t(y) * 24 + x]
                                                     : (uiFlags == 0 ? kFlat.vPixels[size_t(y) * 24 + x] : 200u);
                    ASSERT_EQ(uiWant, kGot.vPixels[size_t(y) * 24 + x]) << x << "," << y << " flags " << uiFlags;
                }
        }

    // On the last pixels' far sides (24, 20) the vertices stay; beyond, they are cut there.
    pk->SetCliprect(0, 0, 23, 19);
    for (const Outline& v : {Outline{{0, 0}, {24, 0}, {24, 20}, {0, 20}}, Outline{{0, 0}, {25, 0}, {25, 21}, {0, 21}}})
    {
        std::memset(pk->GetPixels(), 0, 24 * 20);
        pk->DrawPolygon(v.data(), 4, 200, 0);
        EXPECT_EQ(std::vector<uint32_t>(24 * 20, 200), Read(pk).vPixels);
    }
}

// Degenerate counts, an empty clip and a polygon outside draw nothing; under NOCLIP the
// caller's records go to the fill with their own stride.
TEST_F(PolygonTest, EntriesDrawNothingForNothingAndKeepTheCallersStride)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_RGB32, 24, 24);
    ASSERT_NE(nullptr, pk);
    const Outline kSquare = {{4, 4}, {14, 4}, {14, 14}, {4, 14}};
    Noise(pk, 1);
    const Image kBefore = Read(pk);
    for (unsigned int uiCount : {0u, 1u, 2u})
        for (unsigned int uiFlags : {0u, rUDO_NOCLIP, rUDO_LINE_AA, rUDO_LINE_AA | rUDO_NOCLIP, rUDO_POLY_EXTRUDE})
        {
            pk->DrawPolygon(kSquare.data(), uiCount, 0xFF, uiFlags);
            ASSERT_EQ(kBefore.vPixels, Read(pk).vPixels) << uiCount << " " << uiFlags;
        }
    const Outline kOutside = {{30, 4}, {40, 4}, {40, 14}};
    pk->DrawPolygon(kOutside.data(), 3, 0xFF, 0);
    pk->SetEmptyCliprect();
    pk->DrawPolygon(kSquare.data(), 4, 0xFF, 0);
    pk->DrawPolygon(kSquare.data(), 4, 0xFF, rUDO_NOCLIP);
    EXPECT_EQ(kBefore.vPixels, Read(pk).vPixels);
    pk->SetCliprect(0, 0, 23, 23);

    // Stride 12 under NOCLIP and clipped: the same pixels as the 8-byte list.
    const std::vector<rUDO_Vector3> vRecords = {{4.3f, 4.1f, 9}, {14.6f, 5.2f, 9}, {10.1f, 14.7f, 9}};
    const Outline kSame = {{4.3f, 4.1f}, {14.6f, 5.2f}, {10.1f, 14.7f}};
    for (unsigned int uiFlags : {0u, rUDO_NOCLIP, rUDO_LINE_AA, rUDO_LINE_AA | rUDO_NOCLIP})
    {
        Noise(pk, 2);
        pk->DrawPolygon(kSame.data(), 3, 0x123456, uiFlags & ~rUDO_NOCLIP);
        const Image kExpected = Read(pk);
        Noise(pk, 2);
        pk->RenderPrimitivePoly(vRecords.data(), 3, 12, uiFlags, 0x123456);
        EXPECT_EQ(kExpected.vPixels, Read(pk).vPixels) << uiFlags;
    }
}

// Extrusion works on a copy: the caller's list stays as it was, so a redraw draws the
// same pixels; the pixels are those of the extruded outline.
TEST_F(PolygonTest, ExtrusionLeavesTheCallersVerticesAlone)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_ARGB32, 24, 24);
    ASSERT_NE(nullptr, pk);
    const Outline kOriginal = {{5.2f, 5.1f}, {17.4f, 6.3f}, {11.6f, 17.8f}};
    for (unsigned int uiMode : {0u, 0x100u, 0x200u})
    {
        Outline kExtruded = kOriginal;
        rUDO_Extrude_Polygon(reinterpret_cast<unsigned char*>(kExtruded.data()), 8, 3, uiMode);
        Noise(pk, 4);
        Image kExpected = Read(pk);
        FlatRef(kExpected, kExtruded, 0xFF804020u, 255);
        Outline kList = kOriginal;
        for (int iDraw = 0; iDraw < 2; ++iDraw)
        {
            Noise(pk, 4);
            pk->DrawPolygon(kList.data(), 3, 0xFF804020u, rUDO_POLY_EXTRUDE | uiMode);
            EXPECT_EQ(kExpected.vPixels, Read(pk).vPixels) << "mode " << uiMode << " draw " << iDraw;
        }
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(kOriginal[i].x, kList[i].x);
            EXPECT_EQ(kOriginal[i].y, kList[i].y);
        }
    }
}

// Without work buffers (the heap cannot give them) the fills draw nothing and the row
// table, once it exists again, is all null.
TEST_F(PolygonTest, FillsWithoutWorkBuffersDrawNothing)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_RGB565, 24, 24);
    ASSERT_NE(nullptr, pk);
    const Outline kTriangle = {{2.3f, 1.7f}, {21.6f, 6.2f}, {7.1f, 22.4f}};
    Noise(pk, 8);
    const Image kBefore = Read(pk);
    rUDO_ExitPolyDraw();
    {
        HeapBudgetGuard kBudget;
        kBudget.Exhaust();
        FlatFill(pk, kTriangle, 0xFFFF, 255);
        AAFill(pk, kTriangle, 0xFFFF, 255);
        pk->DrawPolygon(kTriangle.data(), 3, 0xFFFF, 0);
        pk->DrawPolygon(kTriangle.data(), 3, 0xFFFF, rUDO_LINE_AA | rUDO_POLY_EXTRUDE);
    }
    EXPECT_EQ(kBefore.vPixels, Read(pk).vPixels);
    rUDO_InitPolyDraw();
    AAFill(pk, kTriangle, 0xFFFF, 255);
    EXPECT_NE(kBefore.vPixels, Read(pk).vPixels);
    EXPECT_TRUE(RowTableIsNull());
}

} // namespace
