#include "Include/Core/Control/GUIChart.h"

#include "comps/eC/code/GUIException.h"
#include "resources/DataPoolEntry.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::vector<float>> Rows;
typedef std::vector<std::string> Strings;

// A data-pool entry holding the rows given (all of one length), read through Get
// as the data-pool connector hands it over.
class TableEntry : public CDataPoolEntry
{
public:
    explicit TableEntry(const Rows& kRows)
    {
        for (const auto& kRow : kRows)
            for (float fValue : kRow)
                m_kValues.push_back(CGUIValue(fValue));
        SetQuantity(static_cast<unsigned int>(kRows[0].size()), static_cast<unsigned int>(kRows.size()), false);
        m_uiColumns = static_cast<unsigned int>(kRows[0].size());
    }
    CGUIValue& Get(unsigned int uiX, unsigned int uiY) override { return m_kValues[uiX + m_uiColumns * uiY]; }

private:
    std::vector<CGUIValue> m_kValues;
    unsigned int m_uiColumns = 0;
};

// A chart at (0, 0) on the recording wrappers, where every character is 10 px
// wide and every text 12 px high.
class GUICharts : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        m_pkChart = new CGUIChart;
        m_pkRoot->AddObject(m_pkChart);
    }

    // A new chart in place of the old one, axes as given.
    void Fresh(unsigned char ubAxes = CGUIChart::AXIS_NONE)
    {
        m_pkRoot->RemoveObject(m_pkChart);
        delete m_pkChart;
        m_pkChart = new CGUIChart;
        m_pkRoot->AddObject(m_pkChart);
        m_pkChart->SetAxisRepresentation(ubAxes, ubAxes);
    }

    void SetData(const Rows& kRows)
    {
        TableEntry kEntry(kRows);
        EXPECT_TRUE(m_pkChart->SetValue(kEntry));
    }

    // Sizes the chart so that its chart rectangle is uiWidth x uiHeight, once the
    // data area and the offsets are up to date.
    void Place(float fWidth, float fHeight)
    {
        m_pkChart->UpdateDataArea();
        m_pkChart->SetWidth(m_pkChart->GetLeftOffset() + fWidth + 10.0f);
        m_pkChart->SetHeight(10.0f + fHeight + m_pkChart->GetBottomOffset());
        ASSERT_EQ(fWidth, m_pkChart->GetChartRect().GetWidth());
        ASSERT_EQ(fHeight, m_pkChart->GetChartRect().GetHeight());
    }

    // A redraw pass over the whole screen, which only the chart draws on.
    void Draw()
    {
        m_pkGfx->m_kColors.clear();
        Redraw();
    }

    // The first text call.
    std::string FirstText() const
    {
        for (const std::string& kCall : m_pkFnt->m_kCalls)
            if (kCall.compare(0, 5, "Text ") == 0)
                return kCall;
        return "";
    }

    // The texts drawn, in order.
    Strings Texts() const
    {
        Strings kTexts;
        for (const std::string& kCall : m_pkFnt->m_kCalls)
            if (kCall.compare(0, 5, "Text ") == 0)
                kTexts.push_back(kCall.substr(kCall.find(' ', 5) + 1));
        return kTexts;
    }

    // The lines drawn, as "x1,y1,x2,y2".
    Strings Lines() const
    {
        Strings kLines;
        for (const auto& kCall : m_pkGfx->m_kCalls)
            if (kCall.kWhat == "Line")
                kLines.push_back(RectText(kCall.kRect));
        return kLines;
    }

    // The chart's record: colours counts and range keys of the version given.
    // iBarWritten colours follow the bar colour count (all of them when negative).
    static void AddRecord(MemoryStreamReader& kReader, int iVersion, int iLineColors, int iPointColors,
                          int iBarColors, bool bComplete = true, int iBarWritten = -1)
    {
        kReader.Add("ClassVersion", iVersion);
        AddControlObjectRecord(kReader, CGUIRect(0, 0, 320, 240));
        kReader.AddTag("GUIChart").Add("ImageIDBackground", 2).AddTag("Representation");
        kReader.Add("DataRepresentation", 7).Add("X-Axis-Representation", 2).Add("Y-Axis-Representation", 1);
        kReader.Add("TextFontID", 4).Add("TextColor", "0xFF000001").Add("AxisLineWidth", 3.0);
        kReader.Add("AxisColor", "0xFF000002").Add("PointSize", 8.0).AddTag("/Representation");
        kReader.AddTag("HelperLines").Add("AxisAlignment", 1).Add("HorizontalColor", "0xFF000003");
        kReader.Add("VerticalColor", "0xFF000004").AddTag("/HelperLines").Add("DrawLineWidth", 5.0);
        const auto Colors = [&](const char* pcGroup, const char* pcClose, const char* pcCount, int iCount,
                                unsigned int uiBase, int iWritten = -1) {
            kReader.AddTag(pcGroup).Add(pcCount, iCount);
            const int iLimit = iWritten >= 0 ? iWritten : 12;
            for (int i = 0; i < iCount && i < iLimit; ++i)
                kReader.Add("Color", "0xFF00" + std::to_string(uiBase + i) + "00");
            if (*pcClose)
                kReader.AddTag(pcClose);
        };
        Colors("DrawLineColor", "/DrawLineColor", "LineColors", iLineColors, 20);
        Colors("DrawPointColor", "/DrawPointColor", "PointColors", iPointColors, 10);
        if (iBarWritten >= 0)
        {
            Colors("BarColor", "", "BarColors", iBarColors, 30, iBarWritten);
            return;
        }
        Colors("BarColor", "/BarColor", "BarColors", iBarColors, 30);
        if (!bComplete)
            return;
        if (iVersion >= 2)
            kReader.Add("MinValueX", 40.0).Add("MaxValueX", 4.0).Add("MinValueY", -2.0).Add("MaxValueY", 9.0);
        else
            kReader.Add("MinValue", 10.0).Add("MaxValue", 0.0);
        kReader.Add("RestrictNavigation", false).Add("ScalingXAxis", 6u).Add("ScalingYAxis", 7u);
        kReader.Add("LengthOfScaling", 4.0).Add("ZoomFactorX", 2.0).Add("ZoomFactorY", 3.0).Add("StartValueX", -5);
        kReader.AddTag("Selection").Add("EnableSelection", true).Add("SelectionColor", "0xFF000005");
        kReader.Add("PointSelectionTolerance", 1.5).AddTag("/Selection").AddTag("/GUIChart");
    }

    CGUIChart* m_pkChart = nullptr;
};
}  // namespace

TEST_F(GUICharts, SeriesGrowFromEntriesAndNeverShrink)
{
    SetData({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
    SetData({{-1, -2, -3, -4, -5, -6}, {20, 21, 22, 23, 24, 25}});
    ASSERT_EQ(3u, m_pkChart->GetSeriesCount());
    const struct
    {
        unsigned int uiSeries;
        std::vector<float> kValues;
        std::vector<float> kBases;
    } ckCases[] = {
        {0, {-1, -2, -3, -4, -5, -6}, {0, 0, 0, 0, 0, 0}},
        {1, {20, 21, 22, 23, 24, 25}, {-1, -2, -3, -4, -5, -6}},
        {2, {9, 10, 11, 12}, {19, 19, 19, 19}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.uiSeries);
        const CGUIChart::Series_t& kSeries = m_pkChart->GetSeries(kCase.uiSeries);
        ASSERT_EQ(kCase.kValues.size(), kSeries.GetQuantity());
        for (unsigned int j = 0; j < kSeries.GetQuantity(); ++j)
        {
            EXPECT_EQ(kCase.kValues[j], kSeries[j].fValue);
            EXPECT_EQ(kCase.kBases[j], kSeries[j].fBase);
            EXPECT_EQ(j + 1, kSeries[j].uiPosition);
        }
    }
    // As many rows as series: the series stay, their first entries take the values.
    SetData({{-1, -2}, {20, 21}, {30, 31}});
    EXPECT_EQ(6u, m_pkChart->GetSeries(0).GetQuantity());
    ASSERT_EQ(4u, m_pkChart->GetSeries(2).GetQuantity());
    EXPECT_EQ(31.0f, m_pkChart->GetSeries(2)[1].fValue);
    EXPECT_EQ(12.0f, m_pkChart->GetSeries(2)[3].fValue);
    // More rows than series: everything before is gone.
    SetData({{7, 8}, {1, 1}, {2, 2}, {3, 3}});
    ASSERT_EQ(4u, m_pkChart->GetSeriesCount());
    for (unsigned int s = 0; s < 4; ++s)
        EXPECT_EQ(2u, m_pkChart->GetSeries(s).GetQuantity());
    EXPECT_EQ(8.0f, m_pkChart->GetSeries(0)[1].fValue);
    EXPECT_EQ(11.0f, m_pkChart->GetSeries(3)[1].fBase);
}


TEST_F(GUICharts, DataAreaSpansTheDataWithItsMargin)
{
    const struct
    {
        const char* pcName;
        unsigned char ubRepresentation;
        Rows kRows;
        float fX1, fY1, fX2, fY2;
    } ckCases[] = {
        {"5 and -3", CGUIChart::LINES, {{5, -3}}, 0.0f, -3.85f, 2.0f, 5.5f},
        {"all negative", CGUIChart::POINTS, {{-2, -4, -1}}, 0.0f, -4.4f, 3.0f, 0.0f},
        // Two rows of two, then one of four: the series are four and two long.
        {"longest series", CGUIChart::LINES, {{1, 2, 3, 4}}, 0.0f, -0.66f, 4.0f, 6.6f},
        {"stacked", CGUIChart::STACKED_BARS, {{1, 2}, {3, 4}}, 0.0f, -0.66f, 2.0f, 6.6f},
        {"stacked negative", CGUIChart::STACKED_LINES_AND_POINTS, {{1, -2}, {-3, -4}}, 0.0f, -6.6f, 2.0f, 0.0f},
        {"bars", CGUIChart::BARS, {{2, 1, 1}}, -0.5f, -0.22f, 3.0f, 2.2f},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Fresh();
        m_pkChart->SetDataRepresentation(kCase.ubRepresentation);
        if (kCase.kRows.size() == 1 && kCase.kRows[0].size() == 4)
            SetData({{9, 9}, {6, 1}});
        SetData(kCase.kRows);
        m_pkChart->UpdateDataArea();
        const CGUIRect& kArea = m_pkChart->GetDataArea();
        EXPECT_NEAR(kCase.fX1, kArea.GetX1(), 1e-5f);
        EXPECT_NEAR(kCase.fY1, kArea.GetY1(), 1e-5f);
        EXPECT_NEAR(kCase.fX2, kArea.GetX2(), 1e-5f);
        EXPECT_NEAR(kCase.fY2, kArea.GetY2(), 1e-5f);
    }
    // A bar chart without data: one value's width about 0.
    Fresh();
    m_pkChart->SetDataRepresentation(CGUIChart::BARS);
    m_pkChart->UpdateDataArea();
    EXPECT_EQ("-0.5,0,0.5,0 invalid", RectText(m_pkChart->GetDataArea()));
}

TEST_F(GUICharts, VerticalStepIsAWholeNumberOrAPowerOfTwo)
{
    Fresh(CGUIChart::AXIS_LINE);
    Place(300, 200);
    // 20 pixels a step on 200: d is a tenth of the range, downwards.
    const struct
    {
        float fRange;
        unsigned int uiScaling;
        float fStep;
    } ckCases[] = {
        {3.0f, 10, -0.5f},     // d = -0.3
        {5.0f, 10, -0.5f},     // d = -0.5
        {7.0f, 10, -1.0f},     // d = -0.7
        {10.0f, 10, -1.0f},    // d = -1
        {123.0f, 10, -13.0f},  // d = -12.3
        {200.0f, 10, -20.0f},
        {0.15f, 10, -0.015625f},
        {5.0f, 0, 0.0f},    // no scale asked for
        {5.0f, 201, 0.0f},  // less than one pixel a step
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.fRange) + " / " + std::to_string(kCase.uiScaling));
        m_pkChart->SetScaling(10, kCase.uiScaling);
        m_pkChart->SetRange(0, 100, 0, kCase.fRange);
        EXPECT_EQ(kCase.fStep, m_pkChart->CalculateYLabelStepSizeInData());
    }
}

TEST_F(GUICharts, FormatStringCutsTrailingZeros)
{
    const struct
    {
        const char* pcIn;
        const char* pcOut;
    } ckCases[] = {
        {"12.000000", "12"},         {"-0.500000", "-0.5"},    {"0.125000", "0.125"},
        {"1000.125000", "1000.125"}, {"0.062500", "0.062500"}, {"42", "42"},
        {"-40.000000", "-40"},       {"2.500010", "2.5"},  {"7.100000", "7.1"},
    };
    for (const auto& kCase : ckCases)
    {
        eC_String kText(kCase.pcIn);
        CGUIChart::FormatString(kText);
        EXPECT_EQ(kCase.pcOut, ToStd(kText));
    }
}

TEST_F(GUICharts, AxesTickAndLabelEveryStep)
{
    const Strings kTens = {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"};
    const Strings kTwenties = {"-40", "-20", "0", "20", "40", "60", "80", "100", "120", "140"};
    const struct
    {
        const char* pcName;
        int iStart;
        float fY1, fY2;
        Strings kX;
        Strings kY;
    } ckCases[] = {
        {"default", 0, -50, 150, kTens, kTwenties},
        {"start 1", 1, -50, 150, {"1", "11", "21", "31", "41", "51", "61", "71", "81", "91"}, kTwenties},
        {"halves", 0, 0, 5, kTens, {"0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5"}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Fresh(CGUIChart::AXIS_LABELS);
        m_pkChart->SetStartValueX(kCase.iStart);
        m_pkChart->SetRange(0, 100, kCase.fY1, kCase.fY2);
        m_pkChart->SetAxisAlignment(0);
        // The offsets measured at the chart rectangle's size, whose step the labels
        // take: the left one makes room for every vertical label.
        Place(300, 200);
        Place(300, 200);
        Draw();
        Strings kLabels = kCase.kX;
        kLabels.insert(kLabels.end(), kCase.kY.begin(), kCase.kY.end());
        EXPECT_EQ(kLabels, Texts());
        const CGUIRect& kChart = m_pkChart->GetChartRect();
        const float fX1 = kChart.GetX1();
        const float fY2 = kChart.GetY2();
        // The axis line, then a tick every 30 pixels from the left edge (none at the
        // right edge), then the vertical axis.
        const Strings kLines = Lines();
        ASSERT_LE(12u, kLines.size());
        EXPECT_EQ(RectText(CGUIRect(fX1, fY2, fX1 + 300, fY2)), kLines[0]);
        for (int n = 0; n < 10; ++n)
            EXPECT_EQ(RectText(CGUIRect(fX1 + 30 * n, fY2 + 10, fX1 + 30 * n, fY2)), kLines[1 + n]);
        EXPECT_EQ(RectText(CGUIRect(fX1, kChart.GetY1(), fX1, fY2)), kLines[11]);
        // A label centred under its tick, two pixels below it.
        char acExpected[64];
        std::snprintf(acExpected, sizeof(acExpected), "Text %g,%g ", fX1 - 5.0f * kCase.kX[0].size(), fY2 + 12.0f);
        EXPECT_EQ(acExpected + kCase.kX[0], FirstText());
        // The first y label's right end touches its tick's outer end, centred on it.
        const float fY = fY2 - (kCase.fY1 == 0 ? 0 : 10);
        std::snprintf(acExpected, sizeof(acExpected), "Text %g,%g %s", fX1 - 10 - 10.0f * kCase.kY[0].size(),
                      fY - 6, kCase.kY[0].c_str());
        EXPECT_NE(m_pkFnt->m_kCalls.end(), std::find(m_pkFnt->m_kCalls.begin(), m_pkFnt->m_kCalls.end(), acExpected));
    }
}

TEST_F(GUICharts, OffsetsMakeRoomForTicksAndLabels)
{
    const struct
    {
        unsigned char ubX, ubY;
        float fLeft, fBottom;
    } ckCases[] = {
        // The widest sample label is "150" (the range's top plus a step of 0).
        {CGUIChart::AXIS_LABELS, CGUIChart::AXIS_LABELS, 50.0f, 32.0f},
        {CGUIChart::AXIS_TICKS, CGUIChart::AXIS_TICKS, 20.0f, 20.0f},
        {CGUIChart::AXIS_LINE, CGUIChart::AXIS_NONE, 10.0f, 10.0f},
    };
    for (const auto& kCase : ckCases)
    {
        m_pkChart->SetAxisRepresentation(kCase.ubX, kCase.ubY);
        m_pkChart->RecalculateChartOffsets();
        EXPECT_EQ(kCase.fLeft, m_pkChart->GetLeftOffset());
        EXPECT_EQ(kCase.fBottom, m_pkChart->GetBottomOffset());
    }
}

TEST_F(GUICharts, LinesAndPointsDrawSeriesBySeries)
{
    Fresh();
    m_pkChart->SetAxisAlignment(0);
    m_pkChart->SetRange(0, 2, 0, 10);
    m_pkChart->AddColorProperty(CGUIChart::INDEX_POINTCOLOR + 1, false, 0xFF0000B1u, 0);
    m_pkChart->AddColorProperty(CGUIChart::INDEX_LINECOLOR + 1, false, 0xFF0000A1u, 0);
    SetData({{1, 2, 3}, {4, 5, 6}});
    Place(200, 100);
    Draw();
    EXPECT_EQ(Strings({"Line", "Line", "Ellipse", "Ellipse", "Ellipse", "Line", "Line", "Ellipse", "Ellipse",
                       "Ellipse"}),
              m_pkGfx->Names());
    // Each point routine gives back the colour it found.
    const std::vector<unsigned int> kColors = {0xFF4B6113u, 0xFF5D06E9u, 0xFF5D06E9u, 0xFF5D06E9u, 0xFF4B6113u,
                                               0xFF0000A1u, 0xFF0000B1u, 0xFF0000B1u, 0xFF0000B1u, 0xFF0000A1u};
    EXPECT_EQ(kColors, m_pkGfx->m_kColors);
    // Series 1's first segment and point: 100 pixels a value across, 10 up.
    const CGUIRect& kChart = m_pkChart->GetChartRect();
    EXPECT_EQ(RectText(CGUIRect(kChart.GetX1(), kChart.GetY2() - 40, kChart.GetX1() + 100, kChart.GetY2() - 50)),
              RectText(m_pkGfx->m_kCalls[5].kRect));
    EXPECT_EQ(RectText(CGUIRect(kChart.GetX1() - 3, kChart.GetY2() - 43, kChart.GetX1() + 3, kChart.GetY2() - 37)),
              RectText(m_pkGfx->m_kCalls[7].kRect));
    for (const auto& kCall : m_pkGfx->m_kCalls)
        EXPECT_EQ(RectText(kChart), RectText(kCall.kClip));
}

TEST_F(GUICharts, VisibleWindowAndBarWidths)
{
    const struct
    {
        const char* pcName;
        unsigned char ubRepresentation;
        float fX1, fX2;
        float fWidth;  // of the chart rectangle
        unsigned int uiSeries;
        Strings kNames;
        float fBarWidth;
    } ckCases[] = {
        // 20 entries, range 3.5 to 8.5: positions 2 to 9, segments ending at each.
        {"window", CGUIChart::LINES, 3.5f, 8.5f, 500, 1, Strings(8, "Line"), 0.0f},
        {"left of the data", CGUIChart::LINES_AND_POINTS, -12.0f, -3.0f, 90, 1, {}, 0.0f},
        // Three series, 30 pixels a value: 9-pixel bars, ten positions inside.
        {"bars", CGUIChart::BARS, 0.0f, 10.0f, 300, 3, Strings(3 * 10, "FilledRect"), 9.0f},
        // 3 pixels a value: 0.9-pixel bars become lines.
        {"thin bars", CGUIChart::BARS, 0.0f, 100.0f, 300, 3, Strings(3 * 19, "Line"), 0.9f},
        {"thin stacked", CGUIChart::STACKED_BARS, 0.0f, 300.0f, 300, 1, Strings(19, "Line"), 0.9f},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Fresh();
        m_pkChart->SetAxisAlignment(0);
        m_pkChart->SetDataRepresentation(kCase.ubRepresentation);
        Rows kRows;
        for (unsigned int s = 0; s < kCase.uiSeries; ++s)
            kRows.push_back(std::vector<float>(20, 1.0f + static_cast<float>(s)));
        SetData(kRows);
        m_pkChart->SetRange(kCase.fX1, kCase.fX2, 0, 10);
        Place(kCase.fWidth, 100);
        Draw();
        EXPECT_EQ(kCase.kNames, m_pkGfx->Names());
        EXPECT_FLOAT_EQ(kCase.fBarWidth, m_pkChart->GetBarWidth());
    }
}

TEST_F(GUICharts, BarRectanglesSideBySideAndStacked)
{
    Fresh();
    // 30 pixels a value across, 10 up.
    m_pkChart->SetRange(0, 10, 0, 16);
    SetData({{2, 3}, {4, 5}, {1, 1}});
    Place(300, 160);
    const float fX1 = m_pkChart->GetChartRect().GetX1();
    const float fY2 = m_pkChart->GetChartRect().GetY2();
    m_pkChart->SetDataRepresentation(CGUIChart::BARS);
    Draw();
    CGUIRect kRect;
    m_pkChart->GetBarRect(1, 1, kRect);
    EXPECT_EQ(RectText(CGUIRect(fX1 + 30 + 9, fY2 - 50, fX1 + 30 + 18, fY2)), RectText(kRect));
    m_pkChart->SetDataRepresentation(CGUIChart::STACKED_BARS);
    Draw();
    m_pkChart->GetStackedBarRect(2, 1, kRect);
    EXPECT_EQ(RectText(CGUIRect(fX1 + 30, fY2 - 90, fX1 + 30 + 27, fY2 - 80)), RectText(kRect));
}

TEST_F(GUICharts, TapSelectsWithinTheTolerance)
{
    Fresh();
    m_pkChart->SetRange(0, 10, 0, 10);
    SetData({{5}});
    m_pkChart->SetSelection(true, 2.0f);
    Place(100, 100);
    const float fCentreX = m_pkChart->GetChartRect().GetX1();
    const float fCentreY = m_pkChart->GetChartRect().GetY2() - 50;
    // Radius 3 and tolerance 2 twice: 7 pixels on either side, the far edges out.
    const struct
    {
        float fDX, fDY;
        bool bHit;
    } ckCases[] = {
        {6.5f, 0, true},  {7.5f, 0, false}, {-7.0f, 0, true}, {7.0f, 0, false},
        {0, -7.0f, true}, {0, 6.9f, true},  {0, 7.0f, false}, {-7.5f, 0, false},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.fDX) + "," + std::to_string(kCase.fDY));
        EXPECT_EQ(kCase.bHit, m_pkChart->DoClick(fCentreX + kCase.fDX, fCentreY + kCase.fDY));
        EXPECT_EQ(kCase.bHit, m_pkChart->IsSelectionValid());
    }
    // A negative tolerance shrinks the square: radius 3 less 2 twice leaves nothing.
    m_pkChart->SetSelection(true, -2.0f);
    EXPECT_FALSE(m_pkChart->DoClick(fCentreX, fCentreY));
}

TEST_F(GUICharts, SelectionHighlightsAndLabelsTheEntry)
{
    Fresh();
    m_pkChart->SetRange(0, 10, 0, 10);
    m_pkChart->SetDataRepresentation(CGUIChart::POINTS);
    m_pkChart->SetSelection(true, 0.0f);
    m_pkChart->SetStartValueX(-5);
    m_pkChart->AddColorProperty(CGUIChart::INDEX_SELECTIONCOLOR, false, 0xFF00005Eu, 0);
    SetData({{1, 2, 3.25f}, {4, 5, 6}});
    Place(100, 100);
    const CGUIRect& kChart = m_pkChart->GetChartRect();
    const auto Highlights = [&]() {
        return std::count(m_pkGfx->m_kColors.begin(), m_pkGfx->m_kColors.end(), 0xFF00005Eu);
    };
    // Series 0 at position 2.
    ASSERT_TRUE(m_pkChart->DoClick(kChart.GetX1() + 20, kChart.GetY2() - 32.5f));
    EXPECT_EQ(0u, m_pkChart->GetSelectedSeries());
    EXPECT_EQ(2u, m_pkChart->GetSelectedPosition());
    Draw();
    // The label's 140 pixels do not fit into the control's 120: it is left out
    // whole, while the entry shows highlighted.
    EXPECT_EQ(Strings(), Texts());
    EXPECT_EQ(1, Highlights());
    // 20 pixels wider, the control holds it exactly: centred over the chart
    // rectangle, at the control's top.
    m_pkChart->SetWidth(m_pkChart->GetWidth() + 20);
    Draw();
    EXPECT_EQ(Strings({"(-3, 3.250000)"}), Texts());
    char acExpected[64];
    std::snprintf(acExpected, sizeof(acExpected), "Text %g,0 (-3, 3.250000)",
                  (kChart.GetX1() + kChart.GetX2() - 140.0f) / 2.0f);
    EXPECT_EQ("Text 0,0 (-3, 3.250000)", std::string(acExpected));
    EXPECT_EQ(acExpected, m_pkFnt->m_kCalls.back());
    // One pixel less, and it is left out again.
    m_pkChart->SetWidth(m_pkChart->GetWidth() - 1);
    Draw();
    EXPECT_EQ(Strings(), Texts());
    m_pkChart->SetWidth(m_pkChart->GetWidth() - 19);
    // A miss hides highlight and label; the tap goes on to the parent.
    EXPECT_FALSE(m_pkChart->DoClick(kChart.GetX1() + 50, kChart.GetY1() + 1));
    EXPECT_EQ(2u, m_pkChart->GetSelectedPosition());
    Draw();
    EXPECT_EQ(Strings(), Texts());
    EXPECT_EQ(0, Highlights());
    // Selected again, then new series replace the old: the selection goes with them.
    ASSERT_TRUE(m_pkChart->DoClick(kChart.GetX1() + 20, kChart.GetY2() - 32.5f));
    SetData({{1}, {1}, {1}});
    EXPECT_FALSE(m_pkChart->IsSelectionValid());
    Draw();
    EXPECT_EQ(Strings(), Texts());
    EXPECT_EQ(0, Highlights());
}

TEST_F(GUICharts, PanningFollowsTheFingerWithinTheData)
{
    const struct
    {
        const char* pcName;
        bool bRestrict;
        Rows kRows;
        float fDX, fDY;
        float fX1, fY1, fX2, fY2;  // the range after the drag
    } ckCases[] = {
        {"free", false, {{1}}, 30, 0, -10, -50, 90, 150},
        {"free up", false, {{1}}, 0, -20, 0, -70, 100, 130},
        // Data x 0 to 20, y -11 to 110: the range, larger, ends at the data's left
        // and bottom edges.
        {"held", true, Rows(1, std::vector<float>(20, 100.0f)), 30, 0, 0, -11, 100, 189},
        // Data y -44 to 220.
        {"held up", true, {{200, -20}}, 0, -100, 0, -44, 100, 156},
        {"inside", true, Rows(1, std::vector<float>(300, 500.0f)), -30, 20, 10, -30, 110, 170},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Fresh();
        SetData(kCase.kRows);
        m_pkChart->SetRestrictNavigation(kCase.bRestrict);
        Place(300, 200);
        const CGUIRect& kChart = m_pkChart->GetChartRect();
        ASSERT_TRUE(m_pkChart->DoButtonDown(kChart.GetX1() + 50, kChart.GetY1() + 50));
        EXPECT_TRUE(m_pkChart->DoDrag(kCase.fDX, kCase.fDY, 0, 0));
        const CGUIRect& kRange = m_pkChart->GetVisibleRange();
        EXPECT_FLOAT_EQ(kCase.fX1, kRange.GetX1());
        EXPECT_FLOAT_EQ(kCase.fY1, kRange.GetY1());
        EXPECT_FLOAT_EQ(kCase.fX2, kRange.GetX2());
        EXPECT_FLOAT_EQ(kCase.fY2, kRange.GetY2());
        EXPECT_TRUE(m_pkChart->DoDragEnd(0, 0));
        EXPECT_FALSE(m_pkChart->DoDrag(kCase.fDX, kCase.fDY, 0, 0));
    }
    // A press outside the chart rectangle (on the labels' side) starts no pan.
    const CGUIRect& kChart = m_pkChart->GetChartRect();
    EXPECT_FALSE(m_pkChart->DoButtonDown(kChart.GetX1() - 1, kChart.GetY1() + 50));
    EXPECT_FALSE(m_pkChart->DoButtonDown(kChart.GetX2(), kChart.GetY1() + 50));
    EXPECT_FALSE(m_pkChart->DoDrag(5, 5, 0, 0));
    EXPECT_FALSE(m_pkChart->DoDragEnd(0, 0));
}

TEST_F(GUICharts, PanningStopsWhereFloatsEnd)
{
    const struct
    {
        const char* pcName;
        float fY1, fY2;
        float fDY;
    } ckCases[] = {
        // Past the largest float, up and down.
        {"top", 0.0f, 3.0e38f, 100},
        {"bottom", -3.0e38f, 0.0f, -100},
        // Half a pixel no longer changes the edges.
        {"precision", 1.0e20f, 1.0e20f + 1.0e13f, 1},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Fresh();
        m_pkChart->SetRestrictNavigation(false);
        m_pkChart->SetRange(0, 100, kCase.fY1, kCase.fY2);
        Place(300, 200);
        const CGUIRect kBefore = m_pkChart->GetVisibleRange();
        const CGUIRect& kChart = m_pkChart->GetChartRect();
        ASSERT_TRUE(m_pkChart->DoButtonDown(kChart.GetX1() + 1, kChart.GetY1() + 1));
        EXPECT_TRUE(m_pkChart->DoDrag(0, kCase.fDY, 0, 0));
        EXPECT_EQ(RectText(kBefore), RectText(m_pkChart->GetVisibleRange()));
    }
}

// Ranges and scalings that divided by zero or looped without end.
TEST_F(GUICharts, DegenerateRangesAndScalingsEndTheirTicks)
{
    const struct
    {
        const char* pcName;
        float fX1, fX2, fY1, fY2;
        unsigned int uiScalingX, uiScalingY;
        size_t uiLines;  // axis lines, ticks and helper lines
    } ckCases[] = {
        {"scalings 0", 0, 100, -50, 150, 0, 0, 2},
        // Horizontal steps are at least one value: 3 pixels; no vertical scale.
        {"scaling 4e9", 0, 100, -50, 150, 4000000000u, 4000000000u, 2 + 2 * 100},
        // Steps far below a pixel.
        {"scaling 4e9 over 1e30", 0, 1e30f, -1e30f, 1e30f, 4000000000u, 4000000000u, 2},
        {"range 1e30", 0, 1e30f, -1e30f, 1e30f, 10, 10, 2 + 2 * 10 + 2 * 11},
        // Equal ends: one value wide and high.
        {"equal ends", 5, 5, 7, 7, 10, 10, 2 + 2 * 1 + 2 * 9},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Fresh(CGUIChart::AXIS_TICKS);
        m_pkChart->SetRange(kCase.fX1, kCase.fX2, kCase.fY1, kCase.fY2);
        m_pkChart->SetScaling(kCase.uiScalingX, kCase.uiScalingY);
        Place(300, 200);
        EXPECT_LT(0.0f, m_pkChart->GetVisibleRange().GetWidth());
        EXPECT_LT(0.0f, m_pkChart->GetVisibleRange().GetHeight());
        Draw();
        EXPECT_EQ(kCase.uiLines, Lines().size());
    }
    // Equal ends far out still leave a range of some width.
    Fresh();
    m_pkChart->SetRange(1e30f, 1e30f, -1e30f, -1e30f);
    EXPECT_LT(0.0f, m_pkChart->GetVisibleRange().GetWidth());
    EXPECT_LT(0.0f, m_pkChart->GetVisibleRange().GetHeight());
}

// A chart far larger than the screen walks only the steps near the clip: one-pixel
// steps on axes 200,000 pixels long, the chart reaching 100,000 pixels left of the
// screen and 200,000 below it. Each label keeps the value of its own place.
TEST_F(GUICharts, AxesFarLargerThanTheClipWalkOnlyTheStepsNearIt)
{
    Fresh(CGUIChart::AXIS_LABELS);
    m_pkChart->SetRange(0, 200000, 0, 200000);
    m_pkChart->SetScaling(200000, 200000);
    m_pkChart->SetAxisAlignment(0);
    Place(200000, 200000);
    m_pkChart->SetRelXPos(-100000);
    Draw();
    const Strings kTexts = Texts();
    EXPECT_LT(800u, kTexts.size());
    EXPECT_GT(3000u, kTexts.size());
    // The first label drawn stands at most the reach of a label left of the screen,
    // centred under its tick (ten pixels a character), and names its tick's offset.
    const std::string kFirst = FirstText();
    float fX = 0.0f, fY = 0.0f;
    char acLabel[32] = {};
    ASSERT_EQ(3, std::sscanf(kFirst.c_str(), "Text %f,%f %31s", &fX, &fY, acLabel));
    const float fTick = fX + 5.0f * static_cast<float>(std::strlen(acLabel));
    EXPECT_LE(-256.0f - 10.0f, fTick);
    EXPECT_GT(0.0f, fTick);
    EXPECT_EQ(std::to_string(static_cast<int>(fTick - m_pkChart->GetChartRect().GetX1())), acLabel);
}

TEST_F(GUICharts, RecordSetsColoursRangeAndRequests)
{
    for (int iVersion : {1, 2})
    {
        SCOPED_TRACE(iVersion);
        Fresh();
        MemoryStreamReader kReader;
        AddRecord(kReader, iVersion, 2, 10, 0);
        m_pkChart->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        // Version 1 sets the vertical range only, in either order.
        EXPECT_EQ(iVersion >= 2 ? "4,-2,40,9" : "0,0,100,10", RectText(m_pkChart->GetVisibleRange()));
        const struct
        {
            unsigned int uiSlot;
            unsigned int uiColor;
        } ckSlots[] = {
            {CGUIChart::INDEX_TEXTCOLOR, 0xFF000001u},      {CGUIChart::INDEX_AXISCOLOR, 0xFF000002u},
            {CGUIChart::INDEX_HELPERHORCOLOR, 0xFF000003u}, {CGUIChart::INDEX_HELPERVERCOLOR, 0xFF000004u},
            {CGUIChart::INDEX_SELECTIONCOLOR, 0xFF000005u}, {20, 0xFF002000u},
            {21, 0xFF002100u},                              {22, 0u},
            {10, 0xFF001000u},                              {19, 0xFF001900u},
            {30, 0u},
        };
        for (const auto& kSlot : ckSlots)
            EXPECT_EQ(kSlot.uiColor, m_pkChart->GetColorValue(kSlot.uiSlot)) << kSlot.uiSlot;
        // Ticks at the bottom only.
        EXPECT_EQ(10.0f, m_pkChart->GetLeftOffset());
        EXPECT_EQ(14.0f, m_pkChart->GetBottomOffset());
        EXPECT_EQ(RectText(CGUIRect(10, 10, 310, 226)), RectText(m_pkChart->GetChartRect()));
    }
    // Each record held one request on the image, freed with its chart.
    Fresh();
    EXPECT_EQ(2u, Loads(2));
    EXPECT_EQ(2u, Unloads(2));
}

// An eleventh colour overwrote the next kind's first slot, and a huge count grew
// the table from the file.
TEST_F(GUICharts, ColourCountsOutsideTheSlotsAreRefused)
{
    const std::string kError = "ERROR: CGUIChart::ReadFromStream: ";
    const struct
    {
        int iLine, iPoint, iBar, iBarWritten;
        std::string kLog;
    } ckCases[] = {
        {11, 1, 1, -1, kError + "Invalid LineColors 11, 0 to 10 allowed.\n"},
        {1, -1, 1, -1, kError + "Invalid PointColors -1, 0 to 10 allowed.\n"},
        {1, 1, 2147483647, -1, kError + "Invalid BarColors 2147483647, 0 to 10 allowed.\n"},
        // Ten would fit the slots, not the nine values left.
        {1, 1, 10, 9, kError + "Count 10 does not fit into the 9 bytes left in the file.\n"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.kLog);
        Fresh();
        LogLines kLog;
        MemoryStreamReader kReader;
        AddRecord(kReader, 2, kCase.iLine, kCase.iPoint, kCase.iBar, false, kCase.iBarWritten);
        const unsigned int uiSlots = m_pkChart->GetColorPropertyCount();
        EXPECT_THROW(m_pkChart->ReadFromStream(), CGUIStreamingException);
        EXPECT_EQ(Strings({kCase.kLog}), kLog.m_vLines);
        EXPECT_EQ(uiSlots, m_pkChart->GetColorPropertyCount());
        EXPECT_EQ(0u, m_pkChart->GetColorValue(CGUIChart::INDEX_BARCOLOR));
    }
    // Ten of each fill their slots.
    MemoryStreamReader kReader;
    AddRecord(kReader, 2, 10, 10, 10);
    m_pkChart->ReadFromStream();
    EXPECT_EQ(0xFF002900u, m_pkChart->GetColorValue(29));
    EXPECT_EQ(0xFF003000u, m_pkChart->GetColorValue(30));
    EXPECT_EQ(0xFF003900u, m_pkChart->GetColorValue(39));
}
