// The flat polygon fill in the five destination formats, held pixel for pixel to a
// reference written plainly from its sampling rule, and the polygon entry points of the
// bitmap classes: render states, colour, extrusion, clipping and the choice of fill.

#include "tests/support/BitmapImage.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_PolyFill.h"
#include "rudo/rUDO_PolyDraw.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
void Flat(rUDO_Bitmap* pk, const Outline& v, uint32_t uiColor, unsigned char ubAlpha)
{
    rUDO_Polydraw_NoAA<Pixels>::Polygon(pk, v.data(), static_cast<unsigned int>(v.size()), sizeof(rUDO_Coord2D),
                                        Pixels::FromWord(uiColor), ubAlpha);
}

void FlatFill(rUDO_Bitmap* pk, const Outline& v, uint32_t uiColor, unsigned char ubAlpha)
{
    switch (pk->GetType())
    {
    case rUDO_BITMAP_A8:
        return Flat<rUDO_LinePixelA8>(pk, v, uiColor, ubAlpha);
    case rUDO_BITMAP_ARGB32:
        return Flat<rUDO_LinePixelARGB32>(pk, v, uiColor, ubAlpha);
    case rUDO_BITMAP_ARGB4444:
        return Flat<rUDO_LinePixelARGB4444>(pk, v, uiColor, ubAlpha);
    case rUDO_BITMAP_RGB565:
        return Flat<rUDO_LinePixelRGB565>(pk, v, uiColor, ubAlpha);
    default:
        return Flat<rUDO_LinePixelRGB32>(pk, v, uiColor, ubAlpha);
    }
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

class PolygonTest : public ScreenFixture<rUDO_BITMAP_RGB565, 64, 64>
{
protected:
    void TearDown() override
    {
        for (rUDO_Bitmap* pk : m_vOwned)
            pk->Release();
        ScreenFixture::TearDown();
    }
    rUDO_Bitmap* Make(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight)
    {
        rUDO_Bitmap* pk = m_pkScreen->CreateBitmap(uiType, uiWidth, uiHeight, 0, nullptr);
        EXPECT_NE(nullptr, pk);
        if (pk != nullptr)
            m_vOwned.push_back(pk);
        return pk;
    }
    rUDO_RenderState& States() { return m_pkScreen->GetRenderState(); }
    std::vector<rUDO_Bitmap*> m_vOwned;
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

} // namespace
