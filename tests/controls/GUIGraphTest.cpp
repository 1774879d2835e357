/*
 * Tests a graph control that plots functions over a grid on a 200 x 100 area. It checks how
 * offset, axis style and label spacing place grid lines and labels, how many decimals labels get,
 * and how curve segments sample the attached functions. It also covers dragging and double
 * clicking the origin, and reading and writing the stream record, including the line colour counts
 * that must be refused. RecordingFunction is plotted and logs every argument. GridLines and the
 * fixture's LinesDrawn and Calls split the recorded drawing by kind.
 */
#include "Include/Core/Control/GUIGraph.h"

#include "tests/support/CurveRecords.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// Records every argument and answers with the next of its results in turn (0,
// 1, 2, ... unless given), or by the formula when one is given.
class RecordingFunction : public CGUIGraphFunction
{
public:
    explicit RecordingFunction(float (*pfnFormula)(float) = nullptr) : m_pfnFormula(pfnFormula) {}
    float Calculate(const float& fX) override
    {
        m_kArguments.push_back(fX);
        if (m_pfnFormula)
            return m_pfnFormula(fX);
        // Without a formula, the n-th call (counting from 0) returns n. This lets a test know
        // which call produced each segment end.
        return static_cast<float>(m_kArguments.size() - 1);
    }
    float (*m_pfnFormula)(float);
    std::vector<float> m_kArguments;
};

// A 200 x 100 graph at (0, 0) with the defaults: origin (100, 50); texts are 10 px
// a character and 12 px high.
class GUIGraphs : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        m_pkGraph = new CGUIGraph;
        m_pkRoot->AddObject(m_pkGraph);
        m_pkGraph->SetWidth(200);
        m_pkGraph->SetHeight(100);
        Redraw();
    }

    // The vertical (x1 == x2) or horizontal lines of the grid's width, by position.
    std::vector<float> GridLines(bool bVertical) const
    {
        std::vector<float> kPositions;
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
            if (kCall.kWhat == "Line" && kCall.fLineWidth == 1.0f)
            {
                const CGUIRect& kRect = kCall.kRect;
                if (bVertical && kRect.GetX1() == kRect.GetX2())
                    kPositions.push_back(kRect.GetX1());
                else if (!bVertical && kRect.GetY1() == kRect.GetY2())
                    kPositions.push_back(kRect.GetY1());
            }
        return kPositions;
    }

    // A record with every field differing from the defaults; the line colour count
    // as given, with as many colours (or iWritten).
    static void AddRecord(MemoryStreamReader& kReader, int iLineColors, unsigned int uiSpacing = 10,
                          int iWritten = -1)
    {
        // The tag order here is the order the test later expects WriteToStream to repeat. The
        // spacings derived from uiSpacing give value spacing 5 and Y label spacing 30 for the
        // default of 10.
        kReader.Add("ClassVersion", 1);
        AddControlObjectRecord(kReader, CGUIRect(0, 0, 200, 100));
        kReader.AddTag("GUIGraph").AddTag("X-Axis").Add("AxisStyle", 1).Add("Scaling", 0.1);
        kReader.Add("Label-Spacing", uiSpacing).Add("LogBase", 2).Add("Value-Spacing", uiSpacing / 2);
        kReader.AddTag("/X-Axis").AddTag("Y-Axis").Add("AxisStyle", 0).Add("Scaling", 0.5);
        kReader.Add("Label-Spacing", uiSpacing * 3).Add("LogBase", 3).AddTag("/Y-Axis");
        kReader.Add("OffsetX", 12.0).Add("OffsetY", -8.0).Add("Font", 4).Add("AxisColor", "0xFF010203");
        kReader.Add("AxisLineWidth", 3.0).AddTag("HelperLines").Add("AxisAlignment", 1);
        kReader.Add("HelperColor", "-13").Add("HelperLineWidth", 0.5).AddTag("/HelperLines");
        AddCurveRecordEnd(kReader, iLineColors, iWritten, 4.0, "/GUIGraph");
    }

    TestClock m_kClock;
    CGUIGraph* m_pkGraph = nullptr;
};
}  // namespace

TEST_F(GUIGraphs, DefaultGridLabelsAndAxesWithoutFunctions)
{
    Redraw();
    std::vector<float> kColumns;
    // With the default spacing of 20 px, the columns lie at 0, 20, ..., 200 (11 of them). Rows
    // pass the origin row 50 every 20 px, starting at -10.
    for (int iColumn = 0; iColumn <= 200; iColumn += 20)
        kColumns.push_back(static_cast<float>(iColumn));
    EXPECT_EQ(kColumns, GridLines(true));
    EXPECT_EQ((std::vector<float>{-10, 10, 30, 50, 70, 90}), GridLines(false));
    // Axes and ticks in the axis width of 2: ticks reach 4 px to each side.
    const Strings kAxisLines = LinesDrawn(*m_pkGfx, 2.0f);
    // Two axes, one tick per column (11) and one per row (6).
    ASSERT_EQ(2u + 11u + 6u, kAxisLines.size());
    EXPECT_EQ("0,50,200,50", kAxisLines[0]);
    EXPECT_EQ("100,0,100,100", kAxisLines[1]);
    EXPECT_EQ("0,46,0,54", kAxisLines[2]);
    EXPECT_EQ("96,-10,104,-10", kAxisLines[13]);
    // Column labels centred 6 px under the horizontal axis, row labels right of the
    // axis; -5 and 5 at the side edges and 3 above the top would be cut: left out.
    const Strings kTexts = Calls("Text");
    ASSERT_EQ(14u, kTexts.size());
    EXPECT_EQ("Text 10,56 -4", kTexts[0]);
    EXPECT_EQ("Text 95,56 0", kTexts[4]);
    EXPECT_EQ("Text 175,56 4", kTexts[8]);
    EXPECT_EQ("Text 84,4 2", kTexts[9]);
    EXPECT_EQ("Text 84,44 0", kTexts[11]);
    EXPECT_EQ("Text 74,84 -2", kTexts[13]);
    // The grid in its colour, the rest in the axis colour.
    EXPECT_NE(m_pkGfx->m_kColors.end(),
              std::find(m_pkGfx->m_kColors.begin(), m_pkGfx->m_kColors.end(), 0xFFCCCCCCu));
}

// The label of the column 20 px right of the origin is 20 * 0.05 = 1 on a linear axis. A spacing
// of 5 gives labels in 0.25 steps, hence two decimals "1.00". A logarithmic axis prints 10^1 with
// six decimals. An unknown style prints an empty label, centred on the column itself.
TEST_F(GUIGraphs, GridAndLabelsFollowOffsetStyleAndSpacing)
{
    const struct
    {
        const char* pcName;
        float fOffsetX;
        unsigned char ubStyle;
        unsigned int uiSpacing;
        float fFirstColumn;
        size_t uiColumns;
        std::string kLabelOfColumn;  // the label of the column 20 px right of the origin
    } ckCases[] = {
        {"defaults", 0.0f, CGUIGraph::AXIS_LINEAR, 20, 0.0f, 11, "1"},
        // The grid moves by the remainder, so a column still passes the origin.
        {"offset 30", 30.0f, CGUIGraph::AXIS_LINEAR, 20, -10.0f, 12, "1"},
        {"offset -30", -30.0f, CGUIGraph::AXIS_LINEAR, 20, -10.0f, 11, "1"},
        {"logarithmic", 0.0f, CGUIGraph::AXIS_LOGARITHMIC, 20, 0.0f, 11, "10.000000"},
        {"spacing 5", 0.0f, CGUIGraph::AXIS_LINEAR, 5, 0.0f, 41, "1.00"},
        // A spacing of 0 counts as 1.
        {"spacing 0", 0.0f, CGUIGraph::AXIS_LINEAR, 0, 0.0f, 201, "1.00"},
        {"other style", 0.0f, 2, 20, 0.0f, 11, ""},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        m_pkGraph->XAxis().ubStyle = kCase.ubStyle;
        m_pkGraph->XAxis().uiLabelSpacing = kCase.uiSpacing;
        // Decimals depend on style and spacing, so they are recomputed before the redraw.
        m_pkGraph->CalcDecimals();
        // With offset 30 the origin is at column 130. The grid is shifted by 130 mod 20 = 10 and
        // starts one spacing early at -10, giving 12 columns up to 210. With offset -30 the origin
        // is at 70, which gives -10 to 190 and 11 columns.
        m_pkGraph->SetOffset(kCase.fOffsetX, 0.0f);
        Redraw();
        const std::vector<float> kColumns = GridLines(true);
        ASSERT_EQ(kCase.uiColumns, kColumns.size());
        EXPECT_EQ(kCase.fFirstColumn, kColumns.front());
        const float fColumn = 100.0f + kCase.fOffsetX + 20.0f;
        const std::string kLabel = kCase.kLabelOfColumn;
        const float fLabelX = fColumn - 5.0f * static_cast<float>(kLabel.size());
        char acExpected[64];
        std::snprintf(acExpected, sizeof(acExpected), "Text %g,56 %s", fLabelX, kLabel.c_str());
        const Strings kTexts = Calls("Text");
        EXPECT_NE(kTexts.end(), std::find(kTexts.begin(), kTexts.end(), std::string(acExpected)));
    }
}

// A label is drawn whole or not at all: at each edge the label that just fits, and
// the same label a pixel further out, which the clip would cut.
TEST_F(GUIGraphs, LabelsAtTheEdgesAreDrawnWholeOrNotAtAll)
{
    // Left edge, offset 10: "-5" at column 10 is 20 px wide and starts at x 0. Bottom edge, offset
    // 4: "-2" at row 94 starts at y 88 and ends at 100, the height of the graph.
    const struct
    {
        float fOffsetX;
        float fOffsetY;
        const char* pcLabel;  // the label's text call where it stands
        bool bDrawn;
    } ckCases[] = {
        {10, 0, "Text 0,56 -5", true},   {9, 0, "Text -1,56 -5", false},   // left edge
        {-5, 0, "Text 190,56 5", true},  {-4, 0, "Text 191,56 5", false},  // right edge
        {0, 16, "Text 84,0 3", true},    {0, 15, "Text 84,-1 3", false},   // top edge
        {0, 4, "Text 74,88 -2", true},   {0, 5, "Text 74,89 -2", false},   // bottom edge
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcLabel);
        m_pkGraph->SetOffset(kCase.fOffsetX, kCase.fOffsetY);
        Redraw();
        const Strings kTexts = Calls("Text");
        EXPECT_EQ(kCase.bDrawn, std::find(kTexts.begin(), kTexts.end(), kCase.pcLabel) != kTexts.end());
    }
}

// Decimals follow the step between labels, spacing times scaling. 20 * 0.05 = 1 needs none, 5 *
// 0.05 = 0.25 needs 2, 10 * 0.25 = 2.5 needs 1, and 4 * 0.25 = 1 needs none. A tiny step stops at
// 7, spacing 0 gets none, and a logarithmic axis always gets 7.
TEST_F(GUIGraphs, LabelDecimalsFromSpacingAndScaling)
{
    const struct
    {
        unsigned char ubStyle;
        unsigned int uiSpacing;
        float fScaling;
        bool bDecimals;
        unsigned char ubDecimals;
    } ckCases[] = {
        {CGUIGraph::AXIS_LINEAR, 20, 0.05f, false, 0},   {CGUIGraph::AXIS_LINEAR, 5, 0.05f, true, 2},
        {CGUIGraph::AXIS_LINEAR, 10, 0.25f, true, 1},    {CGUIGraph::AXIS_LINEAR, 4, 0.25f, false, 0},
        {CGUIGraph::AXIS_LINEAR, 1, 1e-9f, true, 7},     {CGUIGraph::AXIS_LINEAR, 0, 1.0f, false, 0},
        {CGUIGraph::AXIS_LOGARITHMIC, 20, 0.05f, true, 7},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.uiSpacing) + " x " + std::to_string(kCase.fScaling));
        m_pkGraph->YAxis().ubStyle = kCase.ubStyle;
        m_pkGraph->YAxis().uiLabelSpacing = kCase.uiSpacing;
        m_pkGraph->YAxis().fScaling = kCase.fScaling;
        m_pkGraph->CalcDecimals();
        EXPECT_EQ(kCase.bDecimals, m_pkGraph->YAxis().bDecimals);
        EXPECT_EQ(kCase.ubDecimals, m_pkGraph->YAxis().ubDecimals);
    }
}

// Sampling starts at the centre column 100, not at the origin column 110. It runs out in 5 px
// segments, and each segment evaluates both of its ends, so there are two calls per segment. An
// argument is (x - 110) * 0.05, and a result n is drawn at row 50 - 20n.
TEST_F(GUIGraphs, EachSegmentJoinsTwoResultsFromTheCentreColumnOutwards)
{
    RecordingFunction kFunction;
    m_pkGraph->SetFunction(3, &kFunction);
    m_pkGraph->AddColorProperty(CGUIGraph::INDEX_LINECOLOR + 3, false, 0xFF123456u, 0);
    m_pkGraph->SetOffset(10.0f, 0.0f);
    Redraw();
    const Strings kCurve = LinesDrawn(*m_pkGfx, 1.0f);
    const std::vector<float> kGrid = GridLines(true);
    // Rightwards 100, 105, ..., 200, leftwards 100, 95, ..., -5: 21 + 22 segments.
    const size_t uiSegments = 21 + 22;
    ASSERT_EQ(2 * uiSegments, kFunction.m_kArguments.size());
    // The curve segments are the last width 1 lines drawn, after the grid.
    const Strings kSegments(kCurve.end() - static_cast<long>(uiSegments), kCurve.end());
    for (size_t uiIndex = 0; uiIndex < uiSegments; ++uiIndex)
    {
        // Leftward segments, starting at the 21st, run from fFrom to fFrom + 5 too, so the first
        // of them covers 100 to 105 again.
        const float fFrom = uiIndex < 21 ? 100.0f + 5.0f * uiIndex : 100.0f - 5.0f * (uiIndex - 21);
        // Arguments from the origin at column 110; results n at row 50 - n / 0.05.
        EXPECT_FLOAT_EQ((fFrom - 110.0f) * 0.05f, kFunction.m_kArguments[2 * uiIndex]);
        EXPECT_FLOAT_EQ((fFrom + 5.0f - 110.0f) * 0.05f, kFunction.m_kArguments[2 * uiIndex + 1]);
        char acExpected[96];
        std::snprintf(acExpected, sizeof(acExpected), "%g,%g,%g,%g", fFrom, 50.0f - (2 * uiIndex) / 0.05f,
                      fFrom + 5.0f, 50.0f - (2 * uiIndex + 1) / 0.05f);
        EXPECT_EQ(acExpected, kSegments[uiIndex]) << uiIndex;
    }
    EXPECT_EQ(0xFF123456u, m_pkGfx->m_kColors.back());
}

// Segments with an infinite end are left out. A result of 0 or below is placed on the origin row
// 50. The result 10 lies one scaled unit, 20 px, above, at row 30.
TEST_F(GUIGraphs, ResultsThatAreNoNumberOrNotPositiveOnALogarithmicAxis)
{
    // Not finite for x > 0; on a logarithmic y axis of base 10, 0 and below sit on
    // the origin's row, 10 one scaled unit above it.
    RecordingFunction kFunction([](float fX) {
        return fX > 0.01f ? std::numeric_limits<float>::infinity() : (fX < -0.01f ? -1.0f : 10.0f);
    });
    m_pkGraph->SetFunction(0, &kFunction);
    m_pkGraph->XAxis().uiValueSpacing = 100;
    m_pkGraph->YAxis().ubStyle = CGUIGraph::AXIS_LOGARITHMIC;
    Redraw();
    // Segments 100-200 (twice) and 200-300 end in infinity; 0-100 goes from -1 to
    // 10, -100-0 stays at -1.
    const Strings kLines = LinesDrawn(*m_pkGfx, 1.0f);
    EXPECT_EQ((Strings{"0,50,100,30", "-100,50,0,50"}), Strings(kLines.end() - 2, kLines.end()));
    // Five segments of 100 px (100-200, 200-300, 100-200, 0-100 and -100-0) each make two calls,
    // 10 in all.
    EXPECT_EQ(10u, kFunction.m_kArguments.size());
}

TEST_F(GUIGraphs, DragMovesTheOriginAndDoubleClickPutsItBack)
{
    Pointer(EVENT_LEFT_BUTTON_DOWN, 50, 50);
    Pointer(EVENT_POINTER_MOVE, 60, 45);
    Pointer(EVENT_POINTER_MOVE, 65, 43);
    Pointer(EVENT_LEFT_BUTTON_UP, 65, 43);
    // The offset is the sum of the moves from the press at (50, 50): 15 right and 7 up.
    EXPECT_EQ(15.0f, m_pkGraph->GetOffsetX());
    EXPECT_EQ(-7.0f, m_pkGraph->GetOffsetY());
    Redraw();
    // The axes move with the offset: the horizontal one to row 50 - 7 = 43 and the vertical one to
    // column 100 + 15 = 115.
    EXPECT_EQ("0,43,200,43", LinesDrawn(*m_pkGfx, 2.0f)[0]);
    EXPECT_EQ("115,0,115,100", LinesDrawn(*m_pkGfx, 2.0f)[1]);
    // Two taps at one point make a double click, which puts the offset back to 0.
    Tap(30, 30);
    Tap(30, 30);
    EXPECT_EQ(0.0f, m_pkGraph->GetOffsetX());
    EXPECT_EQ(0.0f, m_pkGraph->GetOffsetY());

    m_pkGraph->SetInteractive(false);
    // When not interactive, both handlers report false and leave an offset set directly untouched.
    EXPECT_FALSE(m_pkGraph->DoDrag(15, -7, 0, 0));
    m_pkGraph->SetOffset(3, 4);
    EXPECT_FALSE(m_pkGraph->DoDoubleClick(0, 0));
    EXPECT_EQ(3.0f, m_pkGraph->GetOffsetX());
    EXPECT_EQ(4.0f, m_pkGraph->GetOffsetY());
}

TEST_F(GUIGraphs, RecordIsReadAndWrittenInItsOrder)
{
    MemoryStreamReader kReader;
    AddRecord(kReader, 2);
    m_pkGraph->ReadFromStream();
    EXPECT_EQ(0u, kReader.GetRemaining());
    const CGUIGraph::Axis_t& kX = m_pkGraph->XAxis();
    EXPECT_EQ(CGUIGraph::AXIS_LOGARITHMIC, kX.ubStyle);
    EXPECT_FLOAT_EQ(0.1f, kX.fScaling);
    EXPECT_EQ(10u, kX.uiLabelSpacing);
    EXPECT_EQ(2u, kX.uiLogBase);
    EXPECT_EQ(5u, kX.uiValueSpacing);
    // The logarithmic X axis always gets 7 decimals. For Y, 30 * 0.5 = 15 needs none.
    EXPECT_TRUE(kX.bDecimals);
    EXPECT_EQ(7u, kX.ubDecimals);
    const CGUIGraph::Axis_t& kY = m_pkGraph->YAxis();
    EXPECT_FLOAT_EQ(0.5f, kY.fScaling);
    EXPECT_EQ(30u, kY.uiLabelSpacing);
    EXPECT_EQ(3u, kY.uiLogBase);
    EXPECT_FALSE(kY.bDecimals);
    EXPECT_EQ(12.0f, m_pkGraph->GetOffsetX());
    EXPECT_EQ(-8.0f, m_pkGraph->GetOffsetY());
    EXPECT_EQ(4, m_pkGraph->GetFont());
    EXPECT_FALSE(m_pkGraph->IsInteractive());
    EXPECT_EQ(2u, m_pkGraph->GetLineColorCount());
    EXPECT_EQ(0xFF010203u, m_pkGraph->GetColorValue(CGUIGraph::INDEX_AXISCOLOR));
    EXPECT_EQ(0xFF000013u, m_pkGraph->GetColorValue(CGUIGraph::INDEX_HELPERCOLOR));
    EXPECT_EQ(0xFF000010u, m_pkGraph->GetColorValue(CGUIGraph::INDEX_LINECOLOR));
    EXPECT_EQ(0xFF000011u, m_pkGraph->GetColorValue(CGUIGraph::INDEX_LINECOLOR + 1));
    // Slots past the two colours read stay at 0.
    EXPECT_EQ(0u, m_pkGraph->GetColorValue(CGUIGraph::INDEX_LINECOLOR + 2));

    MemoryStreamWriter kWriter;
    m_pkGraph->WriteToStream(false);
    Strings kWritten;
    for (const MemoryStreamEntry& kEntry : kWriter.GetEntries())
        kWritten.push_back(kEntry.kTag);
    // Writing must emit the same tags, in the same order, as the record that was read.
    EXPECT_EQ(kReader.GetReadTags(), kWritten);
}

TEST_F(GUIGraphs, LineColorCountsOutsideTheSlotsOrTheRecordAreRefused)
{
    const struct
    {
        int iCount;
        int iWritten;
        const char* pcError;
    } ckCases[] = {
        {11, 11, "ERROR: CGUIGraph::ReadFromStream: Invalid LineColors 11."},
        {-1, 0, "ERROR: CGUIGraph::ReadFromStream: Invalid LineColors -1."},
        // More colours than the record holds.
        {10, 0, "ERROR: CGUIGraph::ReadFromStream: Count 10 does not fit"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iCount);
        MemoryStreamReader kReader;
        AddRecord(kReader, kCase.iCount, 10, kCase.iWritten);
        const std::string kLog =
            LogOf([&] { EXPECT_THROW(m_pkGraph->ReadFromStream(), CGUIStreamingException); });
        EXPECT_NE(std::string::npos, kLog.find(kCase.pcError)) << kLog;
    }
    // After the refused records, a full count of 10 still reads and fills the last slot.
    MemoryStreamReader kReader;
    AddRecord(kReader, 10);
    m_pkGraph->ReadFromStream();
    EXPECT_EQ(0xFF000019u, m_pkGraph->GetColorValue(CGUIGraph::INDEX_LINECOLOR + 9));
}

// A record with spacing 0 and a size of 1e30 must not make the grid, label and curve loops run
// without bound.
TEST_F(GUIGraphs, SpacingsOfZeroAndAHugeWidthEndInFewSteps)
{
    RecordingFunction kFunction([](float fX) { return fX; });
    m_pkGraph->SetFunction(9, &kFunction);
    MemoryStreamReader kReader;
    AddRecord(kReader, 1, 0);
    m_pkGraph->ReadFromStream();
    m_pkGraph->SetWidth(1e30f);
    m_pkGraph->SetHeight(1e30f);
    Redraw();
    // Only the 800 x 480 screen is walked, with a margin for the labels.
    EXPECT_LT(LinesDrawn(*m_pkGfx).size(), 6000u);
    EXPECT_GT(kFunction.m_kArguments.size(), 0u);
    EXPECT_LT(kFunction.m_kArguments.size(), 4000u);
}
