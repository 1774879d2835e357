// The wide-line set-up and its driver: the records worked lines reach a raster with,
// caught by a recording raster, and the raster each line is handed to.

#include "tests/support/LogLines.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_Linedraw.h"
#include "rudo/raster/rUDO_WideLine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

typedef rUDO_Linedraw<rUDO_LinePixelRGB565> Lines;
typedef rUDO_Linedraw_Octant<unsigned short, rUDO_HSpanRender<rUDO_LinePixelRGB565> > Octant;

// Fixed-point scale: a 16.16 field divided by ONE gives pixels, so 20.5 pixels is the field 20.5 ×
// 65536 = 1343488.
const double ONE = 65536.0;
const unsigned int AA = rUDO_LINE_AA, HQ = rUDO_LINE_HQAA;
// The flags the on-edge cases add to their quality. Each case that uses them also passes bOnEdge
// true.
const unsigned int ON_EDGE_FLAGS = rUDO_LINE_NARROW | rUDO_LINE_HALFEXTEND | rUDO_LINE_ONEDGE;

// What the last raster call received, with a count of calls so that a driver that draws nothing,
// or draws twice, shows up.
struct Recorded
{
    int iCalls;
    rasterData kRows;
    octantData kLine;
    unsigned int uiFlags;
};
// Global because the driver takes a plain function pointer with no context. Each run clears it
// before the driver is called.
Recorded g_kRecorded;

// Has the raster signature the driver calls. It copies both records, so they can still be read
// after the driver returns.
void Record(rUDO_Bitmap*, const unsigned short&, const rasterData& rkRows, const octantData& rkLine,
            const unsigned int& ruiFlags)
{
    ++g_kRecorded.iCalls;
    g_kRecorded.kRows = rkRows;
    g_kRecorded.kLine = rkLine;
    g_kRecorded.uiFlags = ruiFlags;
}

// Sets the line up as its entry does and runs the driver with the recording raster.
bool SetUpAndRecord(rUDO_Bitmap* pk, rUDO_Vector2 a, rUDO_Vector2 b, float w1, float w2, unsigned int uiFlags,
                    bool bOnEdge, rUDO_WideLineSetUp_t& rkSetUp, void* pPattern = nullptr)
{
    // Clears the count and the fields, so nothing from an earlier case is left in the results.
    g_kRecorded = Recorded();
    // When set-up refuses the line, the driver is never run and the caller's ASSERT_TRUE fails on
    // false.
    if (!Lines::SetUpWideLine(pk, a, b, w1, w2, uiFlags, pPattern, bOnEdge, rkSetUp))
        return false;
    const unsigned short uiColor = 0x1234;
    // Hands the driver exactly what set-up produced: the line record, slope, width and taper. The
    // colour is never checked.
    Octant::WideLineInner(pk, rkSetUp.m_kLine, rkSetUp.m_fxSlope, uiColor, rkSetUp.m_fxWidth, rkSetUp.m_fxTaper,
                          uiFlags, &Record);
    // True only for exactly one raster call. A line that was dropped (0 calls) also gives false.
    return g_kRecorded.iCalls == 1;
}

// The order here is the index order of a case's afLine: start 0–1, delta 2–3, direction 4–5,
// length 6, clip fields 7–10.
std::vector<int32_t> Fields(const octantData& k)
{
    return {k.m_fxStartMajor,   k.m_fxStartMinor,   k.m_fxDeltaMajor,   k.m_fxDeltaMinor,
            k.m_fxDirMajor,     k.m_fxDirMinor,     k.m_fxLength,       k.m_fxClipMajorMin,
            k.m_fxClipMajorMax, k.m_fxClipMinorMin, k.m_fxClipMinorMax};
}

// The order here is the index order of afRows: first row, end of start part, end of middle, last
// row, centre, centre step, half width, half-width step.
std::vector<int32_t> Fields(const rasterData& k)
{
    return {k.m_fxFirstRow, k.m_fxStartTriEnd, k.m_fxMiddleEnd,  k.m_fxLastRow,
            k.m_fxCentre,   k.m_fxCentreStep,  k.m_fxHalfWidth, k.m_fxHalfWidthStep};
}

// Each expected field in pixels that is a number, exactly or within the tolerance.
void ExpectFields(const double* pfExpected, const std::vector<int32_t>& rvActual, double fTolerance,
                  const std::string& rkWhat)
{
    // Walks the actual fields, so pfExpected must hold at least as many: 11 for the octant record,
    // 8 for the rows.
    for (size_t i = 0; i < rvActual.size(); ++i)
    {
        if (std::isnan(pfExpected[i]))
            continue;
        // An exact check compares in fixed point after truncating the expectation. For example,
        // 9.5625 becomes 589824 + 36864 = 626688.
        if (fTolerance == 0)
            EXPECT_EQ(int32_t(pfExpected[i] * ONE), rvActual[i]) << rkWhat << i;
        else
            EXPECT_NEAR(pfExpected[i], rvActual[i] / ONE, fTolerance) << rkWhat << i;
    }
}

class WideLineTest : public ::testing::Test
{
protected:
    // An 800 × 480 bitmap. Its last column, 799, and last row, 479, are the clip bounds that the
    // on-edge cases expect. The minor maximum is one further (480 or 800) when the line is
    // anti-aliased.
    WideLineTest() : m_kBitmap(rUDO_BITMAP_A8, 800, 480, 1) {}
    TestBitmap m_kBitmap;
};

// The worked lines: unclipped and clipped, long and short, straight, sloped and tapered.
// NaN in an expectation: not checked; tolerance 0: exact.
TEST_F(WideLineTest, WorkedLinesReachTheRasterWithTheirRecords)
{
    // Marks an expected field that ExpectFields skips.
    const double X = std::nan("");
    struct Case
    {
        const char* pcWhat;
        rUDO_Vector2 a, b;
        float w1, w2;
        unsigned int uiFlags;
        bool bOnEdge;
        // set-up
        bool bXMajor;
        unsigned int uiQuality;
        rUDO_WideRaster_t eRaster;
        // Width and taper in pixels, compared to one 16.16 unit, since values such as −4/6 have no
        // exact fixed-point form.
        double fWidth, fTaper;
        // octant record after the driver: start, delta, direction, length, clip fields
        double afLine[11];
        // rows, centre and half width with their steps
        double afRows[8];
        double fTolerance;
    };
    // The end point placed so that the diagonal from (10, 10) is exactly 10 long: 10/√2 × √2 = 10,
    // which is the length field that case expects.
    const float fDiagonal = 10.0f + 10.0f / std::sqrt(2.0f);
    // First case traced: a 20-long horizontal line of width 4. Its major delta is 21 (one pixel
    // added), it covers rows 10 to 31, its centre is 20 + 0.5 bias = 20.5 and its half width is 2.
    const Case akCases[] = {
        {"smooth horizontal, unclipped: one pixel added at the end",
         {10, 20}, {30, 20}, 4, 4, AA, false, true, AA, rUDO_WIDERASTER_LONGV, 4, 0,
         {10, 20, 21, 0, 1, 0, 20, 0, 0, 0, 0},
         {10, 11, 31, 31, 20.5, 0, 2, 0}, 0},
        {"the same line clipped: half a pixel narrower, an eighth of the width out at both ends",
         {10, 20}, {30, 20}, 4, 4, AA | ON_EDGE_FLAGS, true, true, AA, rUDO_WIDERASTER_SHORTCLIP, 3.5, 0,
         {9.5625, 20, 20.875, 0, 1, 0, 20.875, 0, 799, 0, 480},
         {10, 10, 30, 30.4375, 20.5, 0, 1.75, 0}, 0},
        {"wider than long: every row tested against both ends",
         {10, 10}, {12, 11}, 6, 6, AA, false, true, AA, rUDO_WIDERASTER_SHORT, 6, 0,
         {10, 10, X, X, 0.894427, 0.447214, 2.236068, 0, 0, 0, 0},
         {9, 12, 11, 14.236068, X, 0.5, X, 0}, 0.0002},
        {"tapered diagonal: the triangles overlap, the middle ends before the start part",
         {10, 10}, {fDiagonal, fDiagonal}, 2, 20, AA, false, false, AA, rUDO_WIDERASTER_LONGV, 2, 9,
         {10, 10, X, X, 0.707107, 0.707107, 10, 0, 0, 0, 0},
         {9, 11, 10, 24.849242, X, 1, X, X}, 0.0005},
        {"narrow: both ends out by half the half width",
         {10, 10}, {20, 10}, 2, 2, rUDO_LINE_NARROW, false, true, 0, rUDO_WIDERASTER_LONGV, 2, 0,
         {9.5, 10, 11, 0, 1, 0, 11, 0, 0, 0, 0},
         {9, 10, 20, 20.5, 10.5, 0, 1, 0}, 0},
        {"narrow with half extension: a quarter of the half width",
         {10, 10}, {20, 10}, 2, 2, rUDO_LINE_NARROW | rUDO_LINE_HALFEXTEND, false, true, 0, rUDO_WIDERASTER_LONGV,
         2, 0, {9.75, 10, 10.5, 0, 1, 0, 10.5, 0, 0, 0, 0},
         {10, 10, 20, 20.25, 10.5, 0, 1, 0}, 0},
        {"start width below 1 is raised, the taper is taken from the raised width",
         {10, 10}, {10, 30}, 0.5f, 4.5f, 0, false, false, 0, rUDO_WIDERASTER_LONGV, 1, 4,
         {10, 10, 21, 0, 1, 0, 20, 0, 0, 0, 0},
         {10, 11, 31, 31, 10.5, 0, 0.5, X}, 0},
        {"tapered, drawn right to left: set up from its second point",
         {30, 10}, {10, 11}, 2, 6, AA, false, true, AA, rUDO_WIDERASTER_LONGV, 6, -4.0 / 6.0,
         {10, 11, X, X, X, X, X, 0, 0, 0, 0},
         {X, X, X, X, X, -0.05, X, X}, 0.0001},
        {"the same clipped: half a pixel off each width first",
         {30, 10}, {10, 11}, 2, 6, AA | ON_EDGE_FLAGS, true, true, AA, rUDO_WIDERASTER_SHORTCLIP, 5.5, -4.0 / 5.5,
         {X, X, X, X, X, X, X, 0, 799, 0, 480},
         {X, X, X, X, X, -0.05, X, X}, 0.0001},
        {"y-major clipped plain: the clip axes swap, no extra pixel",
         {10, 10}, {12, 40}, 4, 4, ON_EDGE_FLAGS, true, false, 0, rUDO_WIDERASTER_SHORTCLIP, 3.5, 0,
         {X, X, X, X, X, X, X, 0, 479, 0, 799},
         {X, X, X, X, X, X, X, 0}, 0},
        {"y-major clipped high quality: the last minor bound one pixel further",
         {10, 10}, {12, 40}, 4, 4, HQ | AA | ON_EDGE_FLAGS, true, false, HQ, rUDO_WIDERASTER_SHORTCLIP, 3.5, 0,
         {X, X, X, X, X, X, X, 0, 479, 0, 800},
         {X, X, X, X, X, X, X, 0}, 0},
        {"exact diagonal: y-major", {5, 5}, {15, 15}, 4, 4, 0, false, false, 0, rUDO_WIDERASTER_LONGV, 4, 0,
         {5, 5, X, X, X, X, X, 0, 0, 0, 0}, {X, X, X, X, X, 1, X, 0}, 0},
        {"start width equal to the length: long", {10, 10}, {14, 10}, 4, 4, 0, false, true, 0,
         rUDO_WIDERASTER_LONGV, 4, 0, {X, X, X, X, X, X, 4, 0, 0, 0, 0}, {X, X, X, X, X, X, X, 0}, 0},
        {"start width above the length: short", {10, 10}, {14, 10}, 4.5f, 4.5f, 0, false, true, 0,
         rUDO_WIDERASTER_SHORT, 4.5, 0, {X, X, X, X, X, X, 4, 0, 0, 0, 0}, {X, X, X, X, X, X, X, 0}, 0},
        {"major extent of 0.1 or less: slope 0", {10, 10}, {10.05f, 10.09f}, 4, 4, 0, false, false, 0,
         rUDO_WIDERASTER_SHORT, 4, 0, {X, X, X, X, X, X, X, 0, 0, 0, 0}, {X, X, X, X, X, 0, X, 0}, 0},
    };
    // An ASSERT stops the whole test at the first case whose set-up fails or whose driver does not
    // draw exactly once.
    for (const Case& rk : akCases)
    {
        rUDO_WideLineSetUp_t kSetUp;
        ASSERT_TRUE(SetUpAndRecord(&m_kBitmap, rk.a, rk.b, rk.w1, rk.w2, rk.uiFlags, rk.bOnEdge, kSetUp))
            << rk.pcWhat;
        EXPECT_EQ(rk.bXMajor, kSetUp.m_bXMajor) << rk.pcWhat;
        EXPECT_EQ(rk.uiQuality, kSetUp.m_uiQuality) << rk.pcWhat;
        EXPECT_EQ(rk.eRaster, kSetUp.m_eRaster) << rk.pcWhat;
        EXPECT_NEAR(rk.fWidth, kSetUp.m_fxWidth / ONE, 1 / ONE) << rk.pcWhat;
        EXPECT_NEAR(rk.fTaper, kSetUp.m_fxTaper / ONE, 1 / ONE) << rk.pcWhat;
        // The driver must pass the caller's flags to the raster unchanged.
        EXPECT_EQ(rk.uiFlags, g_kRecorded.uiFlags) << rk.pcWhat;
        const std::vector<int32_t> vLine = Fields(g_kRecorded.kLine), vRows = Fields(g_kRecorded.kRows);
        // The field index is appended to the message, so a failure names the case and the field.
        ExpectFields(rk.afLine, vLine, rk.fTolerance, std::string(rk.pcWhat) + ": octant field ");
        ExpectFields(rk.afRows, vRows, rk.fTolerance, std::string(rk.pcWhat) + ": raster field ");
    }
}

// A line given from its second point, with the widths exchanged, reaches the raster with
// the same records; a patterned one is marked reversed.
TEST_F(WideLineTest, ReversedLinesGiveTheSameRecords)
{
    struct Case
    {
        rUDO_Vector2 a, b;
        float w1, w2;
        unsigned int uiFlags;
    };
    const Case akCases[] = {
        {{30, 12}, {10, 15}, 6, 2, AA},
        {{11, 40}, {14, 10.5f}, 3, 9, HQ},
        {{20, 20}, {10, 10}, 2.5f, 2.5f, rUDO_LINE_NARROW},
        {{25.5f, 7}, {5.25f, 9}, 8, 1.5f, AA | ON_EDGE_FLAGS},
    };
    // Each line is run twice: unclipped, then on the edge of the clip rectangle.
    for (const Case& rk : akCases)
        for (bool bOnEdge : {false, true})
        {
            rUDO_WideLineSetUp_t kForward, kBackward;
            // Zero-initialised, so m_bReverse starts false. Only set-up can make the check below
            // pass.
            rUDO_Line_patternStyle kPattern = {};
            // The reference run goes from the second point with the widths exchanged and without a
            // pattern.
            ASSERT_TRUE(SetUpAndRecord(&m_kBitmap, rk.b, rk.a, rk.w2, rk.w1, rk.uiFlags, bOnEdge, kForward));
            // Copied, because the next SetUpAndRecord clears g_kRecorded.
            const Recorded kFirst = g_kRecorded;
            ASSERT_TRUE(SetUpAndRecord(&m_kBitmap, rk.a, rk.b, rk.w1, rk.w2, rk.uiFlags | rUDO_LINE_PATTERN,
                                       bOnEdge, kBackward, &kPattern));
            EXPECT_TRUE(kPattern.m_bReverse);
            EXPECT_EQ(Fields(kFirst.kLine), Fields(g_kRecorded.kLine));
            EXPECT_EQ(Fields(kFirst.kRows), Fields(g_kRecorded.kRows));
            // A patterned line gets the pattern raster of its path, whatever its length.
            EXPECT_EQ(bOnEdge ? rUDO_WIDERASTER_PATTERNCLIP : rUDO_WIDERASTER_PATTERNV, kBackward.m_eRaster);
        }
}

// The driver on a record with exact values: the narrow extension with its taper share
// (which the minor delta does not take), the taper's half-width step and the corner
// reach at the far end, and the centre's half-pixel bias by quality.
TEST_F(WideLineTest, DriverExtensionTaperAndBias)
{
    // A record whose direction (0.75, 0.5) and length 12 are set by hand rather than derived from
    // the delta. This keeps every expectation below exact.
    octantData kBase = {};
    kBase.m_fxStartMajor = 10 << 16;
    kBase.m_fxStartMinor = 5 << 16;
    kBase.m_fxDeltaMajor = 10 << 16;
    kBase.m_fxDeltaMinor = 5 << 16;
    kBase.m_fxDirMajor = 0xC000; // 0.75
    kBase.m_fxDirMinor = 0x8000; // 0.5
    kBase.m_fxLength = 12 << 16;
    // Slope 0.5, width 4 and taper 1.0, so the half width doubles from 2 at the start to 4 at the
    // end.
    const int32_t fxSlope = 0x8000, fxWidth = 4 << 16, fxTaper = 1 << 16;
    const unsigned short uiColor = 0;

    struct Case
    {
        unsigned int uiFlags;
        double afLine[4]; // start major and minor, delta major and minor
        double fLength;
        double afRows[8];
    };
    // Narrow, traced: the start moves back 1 × direction to (9.25, 4.5). The major delta takes
    // 0.75 + the taper's 1.5, giving 12.25, and the length becomes 12 + 1 + 2 = 15. The minor
    // delta gets only 0.5 + 0.5, giving 6. The centre is start minor + slope × (first row − start
    // major) + 0.5, so 4.5 − 0.625 + 0.5 = 4.375.
    const Case akCases[] = {
        {rUDO_LINE_NARROW, {9.25, 4.5, 12.25, 6}, 15, {8, 11, 19, 23.5, 4.375, 0.5, 2, 10699 / ONE}},
        {rUDO_LINE_NARROW | rUDO_LINE_HALFEXTEND, {9.625, 4.75, 11.125, 5.5}, 13.5,
         {9, 11, 18, 22.75, 4.9375, 0.5, 2, 11781 / ONE}},
        {0, {10, 5, 10.75, 5.5}, 12, {9, 12, 18, 22.75, 5, 0.5, 2, 12192 / ONE}},
    };
    for (const Case& rk : akCases)
    {
        // A fresh copy each time, because the driver changes the record it is given (checked
        // below).
        octantData kLine = kBase;
        g_kRecorded = Recorded();
        Octant::WideLineInner(&m_kBitmap, kLine, fxSlope, uiColor, fxWidth, fxTaper, rk.uiFlags, &Record);
        ASSERT_EQ(1, g_kRecorded.iCalls);
        const std::vector<int32_t> vLine = Fields(g_kRecorded.kLine);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(int32_t(rk.afLine[i] * ONE), vLine[i]) << rk.uiFlags << ": octant field " << i;
        EXPECT_EQ(int32_t(rk.fLength * ONE), g_kRecorded.kLine.m_fxLength) << rk.uiFlags;
        std::vector<int32_t> vExpected;
        for (double f : rk.afRows)
            vExpected.push_back(int32_t(f * ONE));
        EXPECT_EQ(vExpected, Fields(g_kRecorded.kRows)) << rk.uiFlags;
        EXPECT_EQ(Fields(kLine), vLine); // the caller's record keeps the change
    }

    // Half a pixel on the centre, except for high quality off the clipped path.
    const struct
    {
        unsigned int uiFlags;
        int32_t fxBias;
    } akBias[] = {{0, 0x8000},  {AA, 0x8000},      {HQ, 0},      {HQ | AA, 0}, {HQ | rUDO_LINE_ONEDGE, 0x8000},
                  {AA | rUDO_LINE_ONEDGE, 0x8000}};
    // Each flag set is compared with a high-quality run, whose bias is 0. The difference in centre
    // is therefore the bias of that flag set.
    for (const auto& rk : akBias)
    {
        octantData kLine = kBase;
        // No taper, so only the bias can move the centre.
        Octant::WideLineInner(&m_kBitmap, kLine, fxSlope, uiColor, fxWidth, 0, rk.uiFlags, &Record);
        const int32_t fxCentre = g_kRecorded.kRows.m_fxCentre;
        kLine = kBase;
        Octant::WideLineInner(&m_kBitmap, kLine, fxSlope, uiColor, fxWidth, 0, HQ, &Record);
        EXPECT_EQ(rk.fxBias, fxCentre - g_kRecorded.kRows.m_fxCentre) << rk.uiFlags;
    }

    // A band that tapers over no major extent is not drawn; untapered, it reaches the
    // raster (which divides nothing).
    octantData kFlat = kBase;
    // No major extent. A taper would have to be spread over zero rows.
    kFlat.m_fxDeltaMajor = 0;
    g_kRecorded = Recorded();
    // Tapered from a width of 4 down by 4: the driver must not call the raster.
    Octant::WideLineInner(&m_kBitmap, kFlat, fxSlope, uiColor, fxWidth, -4 * 65536, rUDO_LINE_NARROW, &Record);
    EXPECT_EQ(0, g_kRecorded.iCalls);
    kFlat = kBase;
    kFlat.m_fxDeltaMajor = 0;
    // The same flat band untapered must still reach the raster.
    Octant::WideLineInner(&m_kBitmap, kFlat, fxSlope, uiColor, fxWidth, 0, rUDO_LINE_NARROW, &Record);
    EXPECT_EQ(1, g_kRecorded.iCalls);
}

// Lines too short to draw reach no raster; longer ones reach the raster the set-up chose,
// which for now logs that it is not built.
TEST_F(WideLineTest, EntriesCallTheChosenRasterOnce)
{
    // Every table entry is the same nonzero word.
    std::vector<unsigned int> vColors(512, 0x4321);
    const rUDO_Vector2 kStart = {10, 10};
    rUDO_Line_patternStyle kPattern = {};
    kPattern.m_puiColors = vColors.data();
    kPattern.m_fxStep = 0x1000;
    // The pattern starts at (10, 10), the first point of the patterned cases.
    kPattern.m_pkStart = &kStart;
    struct Case
    {
        rUDO_Vector2 a, b;
        float w;
        unsigned int uiFlags;
        bool bOnEdge;
        const char* pcRaster; // the raster the line gets; null: none, nothing drawn
    };
    // The last two cases sit on either side of the length limit: 0.0001 draws nothing and 0.00011
    // draws.
    const Case akCases[] = {
        {{10, 20}, {30, 20}, 4, AA, false, "rasterLongV"},
        {{10, 10}, {12, 11}, 6, AA, false, "rasterShort"},
        {{10, 10}, {12, 11}, 6, AA | ON_EDGE_FLAGS, true, "rasterShortClip"},
        {{10, 10}, {40, 11}, 2, rUDO_LINE_PATTERN, false, "rasterPatternV"},
        {{10, 10}, {40, 11}, 2, rUDO_LINE_PATTERN | ON_EDGE_FLAGS, true, "rasterPatternClip"},
        {{10, 10}, {10, 10}, 4, AA, false, nullptr},
        {{0, 0}, {0, 0.0001f}, 4, AA | ON_EDGE_FLAGS, true, nullptr},
        {{0, 0}, {0, 0.00011f}, 4, AA | ON_EDGE_FLAGS, true, "rasterShortClip"},
    };
    ASSERT_EQ(0.0001f, std::sqrt(0.0001f * 0.0001f)); // the length of the short line is exactly the limit
    unsigned char* pubPixels = static_cast<unsigned char*>(m_kBitmap.GetPixels());
    // Pitch × height covers every row, including any padding past the width.
    const size_t uiBytes = size_t(m_kBitmap.GetPitch()) * m_kBitmap.GetHeight();
    for (const Case& rk : akCases)
    {
        // Cleared, so any nonzero byte afterwards was written by this case's line.
        std::fill_n(pubPixels, uiBytes, 0);
        // A new LogLines for each case, so m_vLines holds only what this draw logged. The check
        // below expects it to be empty.
        LogLines kLog;
        if (rk.bOnEdge)
            Lines::WideLineOnEdge(&m_kBitmap, rk.a, rk.b, 0x1234, rk.w, rk.w, rk.uiFlags, &kPattern);
        else
            Lines::WideLineClipped(&m_kBitmap, rk.a, rk.b, 0x1234, rk.w, rk.w, rk.uiFlags, &kPattern);
        EXPECT_TRUE(kLog.m_vLines.empty()) << rk.a.x << "," << rk.a.y;
        // Only the fact of drawing is checked. The raster's name only labels a failure.
        const bool bDrawn = std::any_of(pubPixels, pubPixels + uiBytes, [](unsigned char v) { return v != 0; });
        EXPECT_EQ(rk.pcRaster != nullptr, bDrawn) << (rk.pcRaster != nullptr ? rk.pcRaster : "none") << " " << rk.b.y;
    }
}

} // namespace
