// Thin lines in the five destination formats, held pixel for pixel to a reference
// written plainly from the stepping rules; the line entry's width rules, clipping and
// pattern phase.

#include "tests/support/BitmapImage.h"
#include "tests/support/LogLines.h"
#include "tests/support/PixelReference.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_Linedraw.h"
#include "rudo/rUDO_Pattern.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/rUDO_Tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{

// ---- Reference ----

int64_t FloorDiv64(int64_t n, int64_t d)
{
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

int64_t Fix(float f)
{
    double v = std::trunc(double(f) * 65536.0);
    if (v > 2147483647.0)
        return 2147483647;
    if (v < -2147483648.0)
        return -2147483647 - 1;
    return int64_t(v);
}

// The thin line a-b as the rules describe it: the major axis, the rounded first and
// last steps, the group of each step and its weights, the per-pixel tests with clip bits.
void ThinLineRef(Image& rkImage, rUDO_Vector2 a, rUDO_Vector2 b, uint32_t uiColor, unsigned int uiFlags,
                 float fXMax, float fYMax, float fXMin, float fYMin, unsigned int uiClip)
{
    float dx = b.x - a.x, dy = b.y - a.y;
    const bool bX = std::fabs(dy) < std::fabs(dx);
    if ((bX && dx < 0) || (!bX && dy < 0))
    {
        std::swap(a, b);
        dx = -dx;
        dy = -dy;
    }
    const float fMajorDelta = bX ? dx : dy;
    const int64_t slope = fMajorDelta > 0.001f ? Fix((bX ? dy : dx) / fMajorDelta) : 0;
    const int64_t s = Fix(bX ? a.x : a.y);
    const int64_t majorMax = Fix(bX ? fXMax : fYMax), majorMin = Fix(bX ? fXMin : fYMin);
    const int64_t minorMax = Fix(bX ? fYMax : fXMax), minorMin = Fix(bX ? fYMin : fXMin);
    const int64_t first = FloorDiv64(s + 0x7FFF, 65536) * 65536;
    int64_t minor = Fix(bX ? a.y : a.x) + FloorDiv64(slope, 256) * FloorDiv64(first - s, 256);
    const bool bAA = (uiFlags & rUDO_LINE_AA) != 0, bHQ = (uiFlags & rUDO_LINE_HQAA) != 0;
    if (!bAA)
        minor += 32768;
    bool bTested = (uiClip & 0xE) != 0;
    if (bHQ)
    {
        minor -= 95027;
        if (minor < minorMin)
            bTested = true;
    }
    const int64_t last = std::min(s + Fix(fMajorDelta) + (bTested ? 32768 : 0), majorMax);
    const uint32_t c = Narrowed(rkImage.uiType, uiColor);
    for (int64_t j = 0; first + j * 65536 <= last; ++j)
    {
        const int64_t major = FloorDiv64(first + j * 65536, 65536);
        const int64_t mv = minor + j * slope;
        const int64_t m = FloorDiv64(mv, 65536);
        const int64_t frac = mv - m * 65536;
        int aiW[4];
        int iTaps;
        if (bHQ)
        {
            const int f = int(frac / 2048);
            aiW[0] = g_rUDO_ubFilter[f + 32];
            aiW[1] = g_rUDO_ubFilter[f];
            aiW[2] = g_rUDO_ubFilter[32 - f];
            aiW[3] = g_rUDO_ubFilter[64 - f];
            iTaps = 4;
        }
        else if (bAA)
        {
            aiW[0] = 255 - int(frac / 256);
            aiW[1] = int(frac / 256);
            iTaps = 2;
        }
        else
            iTaps = 1;
        if (bTested && (major < FloorDiv64(majorMin, 65536) || major > FloorDiv64(majorMax, 65536)))
            continue;
        for (int k = 0; k < iTaps; ++k)
        {
            const int64_t at = m + k;
            if (bTested && (at < FloorDiv64(minorMin, 65536) || at > FloorDiv64(minorMax, 65536)))
                continue;
            uint32_t& p = bX ? rkImage.At(int(major), int(at)) : rkImage.At(int(at), int(major));
            p = (bAA || bHQ) ? BlendRef(rkImage.uiType, p, c, aiW[k]) : c;
        }
    }
}

// ---- Bitmaps ----

class LinedrawTest : public ScreenFixture<rUDO_BITMAP_RGB565, 64, 64>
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
    std::vector<rUDO_Bitmap*> m_vOwned;
};

void ThinLine(rUDO_Bitmap* pk, rUDO_Vector2 a, rUDO_Vector2 b, unsigned int uiColor, unsigned int uiFlags,
              float fXMax, float fYMax, float fXMin, float fYMin, unsigned int uiClip)
{
    switch (pk->GetType())
    {
    case rUDO_BITMAP_A8:
        return rUDO_Linedraw<rUDO_LinePixelA8>::ThinLineClipped(pk, a, b, uiColor, uiFlags, nullptr, fXMax, fYMax,
                                                                fXMin, fYMin, uiClip);
    case rUDO_BITMAP_ARGB32:
        return rUDO_Linedraw<rUDO_LinePixelARGB32>::ThinLineClipped(pk, a, b, uiColor, uiFlags, nullptr, fXMax,
                                                                    fYMax, fXMin, fYMin, uiClip);
    case rUDO_BITMAP_ARGB4444:
        return rUDO_Linedraw<rUDO_LinePixelARGB4444>::ThinLineClipped(pk, a, b, uiColor, uiFlags, nullptr, fXMax,
                                                                      fYMax, fXMin, fYMin, uiClip);
    case rUDO_BITMAP_RGB565:
        return rUDO_Linedraw<rUDO_LinePixelRGB565>::ThinLineClipped(pk, a, b, uiColor, uiFlags, nullptr, fXMax,
                                                                    fYMax, fXMin, fYMin, uiClip);
    default:
        return rUDO_Linedraw<rUDO_LinePixelRGB32>::ThinLineClipped(pk, a, b, uiColor, uiFlags, nullptr, fXMax,
                                                                   fYMax, fXMin, fYMin, uiClip);
    }
}

const unsigned int auiQualities[] = {0, rUDO_LINE_AA, rUDO_LINE_HQAA, rUDO_LINE_AA | rUDO_LINE_HQAA};

// ---- Thin loops against the reference ----

// Every octant in both directions, fractional and whole end points, diagonals and
// points, every quality, fast and tested; each on noise so that every blend shows.
TEST_F(LinedrawTest, ThinLinesMatchTheReferenceInEveryFormat)
{
    struct Line
    {
        float x1, y1, x2, y2;
    };
    std::vector<Line> vLines = {
        {6, 6, 20, 9},       {6, 6, 9, 20},        {20, 6, 6, 9},          {9, 6, 6, 20},
        {6, 20, 20, 17},     {6, 20, 9, 6},        {20, 20, 6, 17},        {9, 20, 6, 6},
        {6, 6, 18, 18},      {18, 6, 6, 18},       {10.5f, 10.5f, 10.5f, 10.5f}, {10.3f, 12.7f, 10.3f, 12.7f},
        {5.5f, 9, 17.5f, 9}, {6.51f, 8.25f, 19.49f, 14.75f}, {12, 6.5f, 12, 19.5f}, {7.2f, 7.9f, 7.9f, 7.2f},
        {6, 10, 20, 10.001f}, {10, 6, 10.0005f, 20},
    };
    std::mt19937 kRandom(38);
    std::uniform_real_distribution<float> kCoord(5.0f, 21.0f);
    for (int i = 0; i < 40; ++i)
        vLines.push_back({kCoord(kRandom), kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)});

    for (unsigned int uiType : auiTypes)
    {
        rUDO_Bitmap* pk = Make(uiType, 27, 27);
        ASSERT_NE(nullptr, pk);
        const unsigned int uiColor = 0xC8F05A3Cu;
        for (size_t i = 0; i < vLines.size(); ++i)
            for (unsigned int uiQuality : auiQualities)
                for (unsigned int uiClip : {0u, 1u, 2u, 8u})
                {
                    const Line& rk = vLines[i];
                    Noise(pk, unsigned(i * 7 + uiQuality + uiClip));
                    Image kExpected = Read(pk);
                    // Bounds two pixels in from the edges: the tested runs cut there, the
                    // fast ones reach no further than the bitmap.
                    ThinLineRef(kExpected, {rk.x1, rk.y1}, {rk.x2, rk.y2}, uiColor, uiQuality, 24, 24, 2, 2, uiClip);
                    ThinLine(pk, {rk.x1, rk.y1}, {rk.x2, rk.y2}, uiColor, uiQuality, 24, 24, 2, 2, uiClip);
                    ASSERT_EQ(kExpected.vPixels, Read(pk).vPixels)
                        << "type " << uiType << " line " << i << " quality " << uiQuality << " clip " << uiClip;
                }
    }
}

// The rules' own numbers, on A8 (weights show directly) and RGB565 (the GUI's format).
TEST_F(LinedrawTest, ThinLineEdgeCases)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_A8, 24, 16);
    ASSERT_NE(nullptr, pk);
    auto Row = [&](int y) {
        std::vector<int> v;
        for (int x = 0; x < 24; ++x)
            v.push_back(*pk->PixelAt(x, y));
        return v;
    };
    auto Columns = [&](int y) {
        std::vector<int> v;
        for (int x = 0; x < 24; ++x)
            if (*pk->PixelAt(x, y) != 0)
                v.push_back(x);
        return v;
    };
    struct Case
    {
        float x1, y1, x2, y2;
        unsigned int uiClip;
        int iRow;
        std::vector<int> vColumns;
    };
    const Case akCases[] = {
        {0, 0, 10, 0, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {2, 3.5f, 6, 3.5f, 0, 4, {2, 3, 4, 5, 6}},       // y = 3.5 lands on row 4
        {2, 3.49f, 6, 3.49f, 0, 3, {2, 3, 4, 5, 6}},     // 3.49 on row 3
        {0.5f, 5, 4, 5, 0, 5, {0, 1, 2, 3, 4}},          // a half goes to the lower column
        {0.51f, 5, 4, 5, 0, 5, {1, 2, 3}},               // (start and length truncate: the end falls short of 4)
        {2, 5, 9.6f, 5, 0, 5, {2, 3, 4, 5, 6, 7, 8, 9}}, // the end rounds down fast,
        {2, 5, 9.6f, 5, 2, 5, {2, 3, 4, 5, 6, 7, 8, 9, 10}}, // to nearest tested
        {10.3f, 4, 10.3f, 4, 0, 4, {10}},
        {10.3f, 5.5f, 10.3f, 5.5f, 0, 5, {10}},
        {10.3f, 5.6f, 10.3f, 5.6f, 0, 6, {}},           // zero length beyond the half: nothing fast,
        {10.3f, 5.6f, 10.3f, 5.6f, 8, 6, {10}},         // one pixel tested
    };
    for (const Case& rk : akCases)
    {
        std::memset(pk->GetPixels(), 0, 24 * 16);
        ThinLine(pk, {rk.x1, rk.y1}, {rk.x2, rk.y2}, 200, 0, 23, 15, 0, 0, rk.uiClip);
        EXPECT_EQ(rk.vColumns, Columns(rk.iRow)) << rk.x1 << "," << rk.y1 << " " << rk.x2 << "," << rk.y2;
    }

    // (0, 0) to (4, 1): rows 0, 0, 1, 1, 1.
    std::memset(pk->GetPixels(), 0, 24 * 16);
    ThinLine(pk, {0, 0}, {4, 1}, 200, 0, 23, 15, 0, 0, 0);
    EXPECT_EQ((std::vector<int>{0, 1}), Columns(0));
    EXPECT_EQ((std::vector<int>{2, 3, 4}), Columns(1));

    // HQAA alone on row 5: rows 4 to 7 take the filter's 88, 254, 99, 5 of 255.
    std::memset(pk->GetPixels(), 0, 24 * 16);
    ThinLine(pk, {2, 5}, {12, 5}, 255, rUDO_LINE_HQAA, 23, 15, 0, 0, 0);
    const int aiHQ[] = {88, 254, 99, 5};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(PixelRef::Mix8(0, 255, aiHQ[k]), Row(4 + k)[6]) << k;
    // With AA too the footprint sits half a pixel up: rows 3 to 6.
    std::memset(pk->GetPixels(), 0, 24 * 16);
    ThinLine(pk, {2, 5}, {12, 5}, 255, rUDO_LINE_AA | rUDO_LINE_HQAA, 23, 15, 0, 0, 0);
    EXPECT_NE(0, Row(3)[6]);
    EXPECT_EQ(0, Row(7)[6]);

    // RGB565 AA: on row 10 the colour exactly, row 11 rewritten unchanged; at 10.5 both
    // rows take 127 and 128.
    rUDO_Bitmap* pk565 = Make(rUDO_BITMAP_RGB565, 16, 16);
    ASSERT_NE(nullptr, pk565);
    Noise(pk565, 5);
    Image kBefore = Read(pk565);
    ThinLine(pk565, {2, 10}, {12, 10}, 0xF81F, rUDO_LINE_AA, 15, 15, 0, 0, 0);
    Image kAfter = Read(pk565);
    EXPECT_EQ(0xF81Fu, kAfter.At(5, 10));
    EXPECT_EQ(kBefore.At(5, 11), kAfter.At(5, 11));
    ThinLine(pk565, {2, 10.5f}, {12, 10.5f}, 0x07E0, rUDO_LINE_AA, 15, 15, 0, 0, 0);
    Image kHalf = Read(pk565);
    EXPECT_EQ(PixelRef::RGB565MixLinear(kAfter.At(5, 10), 0x07E0, 127), kHalf.At(5, 10));
    EXPECT_EQ(PixelRef::RGB565MixLinear(kAfter.At(5, 11), 0x07E0, 128), kHalf.At(5, 11));
}

// ---- The line entry ----

// Random lines, equal and tapered, from inside to far outside, through the bitmap's
// line slot: nothing outside the clip rectangle changes, at any edge.
TEST_F(LinedrawTest, LinesNeverWriteOutsideTheClipRectangle)
{
    std::mt19937 kRandom(3838);
    std::uniform_real_distribution<float> kCoord(-12.0f, 44.0f);
    std::uniform_real_distribution<float> kNear(3.0f, 29.0f);
    const float afEndWidths[] = {0.0f, 1.0f, 0.5f, 0.2f};
    for (unsigned int uiType : auiTypes)
    {
        rUDO_Bitmap* pk = Make(uiType, 32, 32);
        ASSERT_NE(nullptr, pk);
        pk->SetCliprect(3, 4, 28, 27);
        for (int i = 0; i < 400; ++i)
        {
            Noise(pk, unsigned(i));
            const Image kBefore = Read(pk);
            const bool bNear = i % 2 == 0;
            const rUDO_Vector2 a(bNear ? kNear(kRandom) : kCoord(kRandom), bNear ? kNear(kRandom) : kCoord(kRandom));
            const rUDO_Vector2 b(kCoord(kRandom), kCoord(kRandom));
            const unsigned int uiQuality = auiQualities[i % 4];
            pk->DrawLine(a, b, 0xFF80FF40u, uiQuality, 1.0f, afEndWidths[(i / 4) % 4]);
            const Image kAfter = Read(pk);
            for (int y = 0; y < 32; ++y)
            {
                for (int x = 0; x < 32; ++x)
                {
                    if (x < 3 || x > 28 || y < 4 || y > 27)
                    {
                        ASSERT_EQ(kBefore.vPixels[y * 32 + x], kAfter.vPixels[y * 32 + x])
                            << "type " << uiType << " line " << i << " pixel " << x << "," << y;
                    }
                }
            }
        }
    }
}

// A line well inside runs fast; one near an edge is tested by the bounds of the clip
// rectangle; one outside draws nothing; with rUDO_NOCLIP only the major end is bounded.
TEST_F(LinedrawTest, EntryPicksTheModeOfTheReference)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_RGB565, 40, 40);
    ASSERT_NE(nullptr, pk);
    pk->SetCliprect(4, 4, 35, 35);
    struct Case
    {
        rUDO_Vector2 a, b;
        unsigned int uiFlags;
        float fW2;
        unsigned int uiClip; // what the reference runs with, bounds the clip rectangle
    };
    const Case akCases[] = {
        {{10.3f, 12.6f}, {30.2f, 17.9f}, rUDO_LINE_AA, 0.0f, 0},
        {{10.3f, 12.6f}, {30.2f, 17.9f}, rUDO_LINE_HQAA, 0.0f, 0},
        {{10.3f, 12.6f}, {30.2f, 17.9f}, 0, 0.0f, 0},
        {{10.3f, 5.2f}, {30.2f, 9.9f}, rUDO_LINE_AA, 0.0f, 8},            // near the top edge
        {{10.3f, 5.2f}, {30.2f, 9.9f}, rUDO_LINE_AA, 0.5f, 8},            // tapered near it
        {{10.3f, 12.6f}, {30.2f, 17.9f}, rUDO_LINE_AA, 0.5f, 1},          // tapered inside
        {{10.3f, 12.6f}, {30.2f, 17.9f}, rUDO_LINE_AA, 1.0f, 0},          // the GUI's line
        {{10.3f, 12.6f}, {30.2f, 17.9f}, rUDO_LINE_AA | rUDO_LINE_ENDCAP, 0.8f, 1},
    };
    for (const Case& rk : akCases)
    {
        Noise(pk, 9);
        Image kExpected = Read(pk);
        ThinLineRef(kExpected, rk.a, rk.b, 0x1234, rk.uiFlags, 35, 35, 4, 4, rk.uiClip);
        pk->DrawLine(rk.a, rk.b, 0x1234, rk.uiFlags, 1.0f, rk.fW2);
        EXPECT_EQ(kExpected.vPixels, Read(pk).vPixels) << rk.a.x << "," << rk.a.y << " flags " << rk.uiFlags;
    }

    // Wholly outside, and with an empty clip rectangle: nothing.
    Noise(pk, 10);
    const Image kBefore = Read(pk);
    pk->DrawLine({-20, -20}, {-5, 60}, 0x1234, rUDO_LINE_AA, 1.0f, 0.0f);
    pk->SetEmptyCliprect();
    pk->DrawLine({10, 10}, {30, 20}, 0x1234, rUDO_LINE_AA, 1.0f, 0.0f);
    pk->DrawLine({10, 10}, {30, 20}, 0x1234, rUDO_LINE_AA | rUDO_NOCLIP, 1.0f, 0.0f);
    // Non-finite points or widths are refused.
    pk->SetCliprect(0, 0, 39, 39);
    pk->DrawLine({NAN, 10}, {30, 20}, 0x1234, rUDO_LINE_AA, 1.0f, 0.0f);
    pk->DrawLine({10, 10}, {30, INFINITY}, 0x1234, 0, 1.0f, 0.0f);
    pk->DrawLine({10, 10}, {30, 20}, 0x1234, 0, NAN, 0.0f);
    EXPECT_EQ(kBefore.vPixels, Read(pk).vPixels);

    // rUDO_NOCLIP: the thin loop is bounded at 2048 along its major axis only.
    rUDO_Bitmap* pkWide = Make(rUDO_BITMAP_A8, 2100, 3);
    ASSERT_NE(nullptr, pkWide);
    std::memset(pkWide->GetPixels(), 0, 2100 * 3);
    pkWide->SetCliprect(0, 0, 10, 2);
    pkWide->DrawLine({0, 1}, {3000, 1}, 255, rUDO_NOCLIP, 1.0f, 0.0f);
    EXPECT_EQ(255, *pkWide->PixelAt(2048, 1));
    EXPECT_EQ(0, *pkWide->PixelAt(2049, 1));
    EXPECT_EQ(255, *pkWide->PixelAt(0, 1));
}

// Widths decide thin or wide; wide, patterned lines and caps log until they are drawn.
TEST_F(LinedrawTest, WidthRulesAndTheWidePathPlaceholder)
{
    rUDO_Bitmap* pk = Make(rUDO_BITMAP_A8, 32, 32);
    ASSERT_NE(nullptr, pk);
    struct Case
    {
        unsigned int uiFlags;
        float fW1, fW2;
        size_t uiLogLines; // 0: thin and drawn
    };
    const Case akCases[] = {
        {0, 1.0f, 1.0f, 0},          {0, 1.5f, 1.5f, 0},          {0, 1.6f, 1.6f, 1},
        {rUDO_LINE_AA, 1.0f, 1.0f, 0}, {rUDO_LINE_AA, 1.01f, 1.01f, 1}, {rUDO_LINE_AA, 0.3f, 0.5f, 0},
        {rUDO_LINE_AA | rUDO_LINE_STARTCAP | rUDO_LINE_ENDCAP, 0.8f, 0.2f, 0},
        {rUDO_LINE_STARTCAP | rUDO_LINE_ENDCAP, 3.0f, 3.0f, 1}, // 2.5 wide: the caps go
        {rUDO_LINE_STARTCAP | rUDO_LINE_ENDCAP, 3.6f, 3.6f, 3}, // 3.5 wide: both caps stay
        {rUDO_LINE_PATTERN, 1.0f, 1.0f, 0},                     // no screen pattern: refused
    };
    for (const Case& rk : akCases)
    {
        std::memset(pk->GetPixels(), 0, 32 * 32);
        LogLines kLog;
        pk->DrawLine({5, 5}, {25, 12}, 200, rk.uiFlags, rk.fW1, rk.fW2);
        EXPECT_EQ(rk.uiLogLines, kLog.m_vLines.size()) << rk.uiFlags << " " << rk.fW1;
        const bool bDrawn = Read(pk).vPixels != std::vector<uint32_t>(32 * 32, 0);
        EXPECT_EQ(rk.uiLogLines == 0 && (rk.uiFlags & rUDO_LINE_PATTERN) == 0, bDrawn) << rk.uiFlags;
        for (const std::string& rkLine : kLog.m_vLines)
            EXPECT_EQ(0u, rkLine.find("ERROR: rUDO_Linedraw::")) << rkLine;
    }
}

// The pattern phase moves on for continued lines, also for a line the clipper rejects;
// a fitted line leaves it; a zero-length line changes nothing.
TEST_F(LinedrawTest, PatternPhaseOfContinuedLines)
{
    unsigned int auiStops[] = {0xFF000000u, 0xFFFFFFFFu};
    rUDO_Pattern* pkPattern = m_pkScreen->CreatePattern(auiStops, 2, nullptr);
    ASSERT_NE(nullptr, pkPattern);
    rUDO_RenderState& rkStates = m_pkScreen->GetRenderState();
    rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERN, static_cast<void*>(pkPattern));
    const float fStep = 0.05f;
    rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERNSTEP, fStep);
    const float fZero = 0.0f;
    rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERNPHASE, fZero);

    const unsigned int uiContinue = rUDO_LINE_PATTERN | rUDO_LINE_PATTERN_CONTINUE;
    LogLines kLog;
    m_pkScreen->DrawLine({2, 2}, {12, 2}, 0, uiContinue, 1.0f, 1.0f);
    m_pkScreen->DrawLine({12, 2}, {12, 22}, 0, uiContinue, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(1.5f, rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPHASE));
    m_pkScreen->DrawLine({-200, -50}, {-190, -50}, 0, uiContinue, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(2.0f, rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPHASE));
    m_pkScreen->DrawLine({5, 5}, {5, 5}, 0, uiContinue, 1.0f, 1.0f);
    m_pkScreen->DrawLine({5, 5}, {25, 5}, 0, uiContinue | rUDO_LINE_PATTERN_FIT, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(2.0f, rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPHASE)); // period 0
    // The patterned lines take the wide path, which logs; the rejected one does not.
    EXPECT_EQ(4u, kLog.m_vLines.size());

    rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERN, static_cast<void*>(nullptr));
    m_pkScreen->DrawLine({2, 2}, {12, 2}, 0, uiContinue, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(2.0f, rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPHASE));
    delete pkPattern;
}

} // namespace
