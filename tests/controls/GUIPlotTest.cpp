#include "Include/Core/Control/GUIPlot.h"

#include "core/GUITimer.h"
#include "resources/DataPoolEntry.h"
#include "tests/support/CurveRecords.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// A plot at (0, 0), 100 px high (zero line at row 50), its vertical axis at column
// 50; a scale of 1 value per pixel and 10 px per sample unless a case says otherwise.
class GUIPlots : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        m_pkPlot = new CGUIPlot;
        m_pkRoot->AddObject(m_pkPlot);
        m_pkPlot->SetWidth(400);
        m_pkPlot->SetHeight(100);
        Redraw();
    }

    // Stores the values one by one, a refresh step after each.
    void Feed(std::initializer_list<float> kValues, unsigned int uiSource = 0)
    {
        for (float fValue : kValues)
        {
            m_pkPlot->SetSourceValue(uiSource, fValue);
            m_pkPlot->DoAnimate(1.0f);
        }
    }

    void Tick(unsigned int uiMs)
    {
        m_kClock.Advance(uiMs);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }

    // A record of a plot of 200 x 100 at (0, 0) with the sources, the buffer size and
    // line colour count given (and as many colours, or iWritten), the other fields
    // differing from the defaults.
    static void AddRecord(MemoryStreamReader& kReader, unsigned int uiSources, unsigned int uiBufferSize,
                          int iLineColors, unsigned int uiLabelSpacing = 10, int iWritten = -1)
    {
        kReader.Add("ClassVersion", 1);
        AddControlObjectRecord(kReader, CGUIRect(0, 0, 200, 100));
        kReader.AddTag("GUIPlot").Add("NumberOfDataSources", uiSources).Add("BufferSize", uiBufferSize);
        kReader.Add("AutomaticRefresh", true).Add("RefreshInterval", 40u).Add("RetainValues", false);
        kReader.Add("Label-Spacing", uiLabelSpacing).Add("ScalingX", 0.5).Add("ScalingY", 0.0125);
        kReader.Add("Offset", 6.0).Add("PaddingX", 30.0).Add("PaddingY", 4.0).Add("Font", 4);
        kReader.Add("AxisColor", "0xFF010203").Add("AxisLineWidth", 3.0);
        AddCurveRecordEnd(kReader, iLineColors, iWritten, 2.0, "/GUIPlot");
    }

    TestClock m_kClock;
    CGUIPlot* m_pkPlot = nullptr;
};
}  // namespace

TEST_F(GUIPlots, ANewPlotRefreshesEvery100Milliseconds)
{
    EXPECT_TRUE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkPlot));
    EXPECT_EQ(100u, m_pkPlot->GetRefreshInterval());
    EXPECT_EQ(300u, m_pkPlot->GetBufferSize());
    EXPECT_EQ(35u, m_pkPlot->GetVisibleCount());
    EXPECT_EQ(1u, m_pkPlot->GetNextPosition());
    Tick(99);
    EXPECT_EQ(0u, m_pkPlot->GetWritePosition());
    Tick(1);
    EXPECT_EQ(1u, m_pkPlot->GetWritePosition());
    EXPECT_EQ(1u, m_pkPlot->GetNextPosition());
    Tick(100);
    EXPECT_EQ(2u, m_pkPlot->GetWritePosition());
    EXPECT_EQ(2u, m_pkPlot->GetNextPosition());
}

TEST_F(GUIPlots, TheRingIsWalkedFromTheOldestVisibleSampleToTheOneBeforeTheWritePosition)
{
    m_pkPlot->SetBufferSize(5);
    m_pkPlot->SetScaling(10.0f, 1.0f);
    m_pkPlot->SetWidth(80);
    ASSERT_EQ(3u, m_pkPlot->GetVisibleCount());
    m_pkPlot->SetColorProperty(CGUIPlot::INDEX_LINECOLOR, 0xFF00AA00u);
    m_pkPlot->SetPadding(50.0f, 5.0f);
    // Ring 0..4 gets 5, 1, 2, 3, 4 and the write position ends at 1 (holding 5 again).
    Feed({0, 1, 2, 3, 4, 5});
    ASSERT_EQ(1u, m_pkPlot->GetWritePosition());
    Redraw();
    const Strings kCurves = LinesDrawn(*m_pkGfx, 1.0f);
    // Ring indices 2, 3, 4 and 0, drawn last.
    const Strings kExpected{"50,48,60,47", "60,47,70,46", "70,46,80,45"};
    ASSERT_LE(3u, kCurves.size());
    EXPECT_EQ(kExpected, Strings(kCurves.end() - 3, kCurves.end()));
    EXPECT_EQ(0xFF00AA00u, m_pkGfx->m_kColors.back());
}

TEST_F(GUIPlots, ANewSampleRetainsThePreviousValueOrStartsAtZero)
{
    for (bool bRetain : {true, false})
    {
        SCOPED_TRACE(bRetain);
        m_pkPlot->SetBufferSize(4);
        m_pkPlot->SetBufferSize(8);
        m_pkPlot->SetRetainValues(bRetain);
        Feed({7});
        m_pkPlot->DoAnimate(1.0f);
        m_pkPlot->DoAnimate(1.0f);
        const float fLater = bRetain ? 7.0f : 0.0f;
        EXPECT_EQ(7.0f, m_pkPlot->GetSample(0, 0));
        EXPECT_EQ(fLater, m_pkPlot->GetSample(0, 1));
        EXPECT_EQ(fLater, m_pkPlot->GetSample(0, 2));
        EXPECT_EQ(fLater, m_pkPlot->GetSample(0, 3));
    }
}

TEST_F(GUIPlots, VisibleCountAndSegmentsForTheWidth)
{
    const struct
    {
        float fWidth;
        unsigned int uiBufferSize;
        unsigned int uiVisible;
        size_t uiSegments;
    } ckCases[] = {
        {400, 300, 35, 35}, {400, 36, 35, 35}, {400, 35, 35, 34}, {400, 34, 34, 33},
        // Narrower than the padding: the whole ring, drawn right of the control
        // (outside its clip), so nothing shows.
        {40, 6, 6, 0},      {50, 6, 0, 0},     {70, 1, 1, 0},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.fWidth) + " " + std::to_string(kCase.uiBufferSize));
        m_pkPlot->SetWidth(kCase.fWidth);
        m_pkPlot->SetBufferSize(kCase.uiBufferSize);
        m_pkPlot->SetScaling(10.0f, 1.0f);
        EXPECT_EQ(kCase.uiVisible, m_pkPlot->GetVisibleCount());
        m_pkPlot->SetWidth(kCase.fWidth);
        Redraw();
        size_t uiSegments = 0;
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
            uiSegments += kCall.kWhat == "Line" && kCall.fLineWidth == 1.0f && kCall.kRect.GetX2() - kCall.kRect.GetX1() == 10.0f;
        EXPECT_EQ(kCase.uiSegments, uiSegments);
    }
}

TEST_F(GUIPlots, LabelsFollowTheVerticalScaleAndSpacing)
{
    const struct
    {
        float fScalingY;
        unsigned int uiSpacing;
        unsigned char ubDecimals;
        const char* pcFirstLabel;
        const char* pcLastLabel;
    } ckCases[] = {
        // The first row is the first at or above the padding: -10, whose label
        // would stand above the plot. Labels are drawn whole or not at all: the
        // first is that of row 10.
        {0.05f, 20, 0, "Text 35,4 2", "Text 25,84 -2"},
        // Below the zero line the labels grow a minus and would begin left of the
        // plot: the last drawn is the zero line's.
        {0.0125f, 20, 2, "Text 5,4 0.50", "Text 5,44 0.00"},
        // A spacing of 0 counts as 1: a row every pixel from 5 to 95. The label of
        // row 5 would begin a pixel above the plot, that of row 95 end a pixel below
        // it; those of rows 6 and 94 touch its edges.
        {1.0f, 0, 0, "Text 25,0 44", "Text 15,88 -44"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.fScalingY);
        m_pkPlot->SetScaling(10.0f, kCase.fScalingY);
        m_pkPlot->SetLabelSpacing(kCase.uiSpacing);
        EXPECT_EQ(kCase.ubDecimals, m_pkPlot->GetDecimals());
        EXPECT_EQ(kCase.ubDecimals != 0, m_pkPlot->HasDecimals());
        Redraw();
        const Strings kTexts = Calls("Text");
        ASSERT_FALSE(kTexts.empty());
        EXPECT_EQ(kCase.pcFirstLabel, kTexts.front());
        EXPECT_EQ(kCase.pcLastLabel, kTexts.back());
    }
}

TEST_F(GUIPlots, DraggingMovesOnlyTheZeroLineAndTheLabels)
{
    m_pkPlot->SetScaling(10.0f, 1.0f);
    Feed({4, 8, 12});
    Redraw();
    const Strings kCurveBefore = LinesDrawn(*m_pkGfx, 1.0f);
    const Strings kTextsBefore = Calls("Text");
    ASSERT_TRUE(m_pkPlot->DoDrag(25.0f, 40.0f, 0.0f, 0.0f));
    EXPECT_EQ(40.0f, m_pkPlot->GetOffset());
    Redraw();
    const Strings kCurveAfter = LinesDrawn(*m_pkGfx, 1.0f);
    ASSERT_EQ(kCurveBefore.size(), kCurveAfter.size());
    EXPECT_EQ("50,90,400,90", kCurveAfter[0]);
    // Every curve segment keeps its columns and moves 40 px down.
    const size_t uiSegments = 35;
    for (size_t uiIndex = kCurveAfter.size() - uiSegments; uiIndex < kCurveAfter.size(); ++uiIndex)
    {
        float fX1, fY1, fX2, fY2, fX1b, fY1b, fX2b, fY2b;
        ASSERT_EQ(4, std::sscanf(kCurveBefore[uiIndex].c_str(), "%f,%f,%f,%f", &fX1, &fY1, &fX2, &fY2));
        ASSERT_EQ(4, std::sscanf(kCurveAfter[uiIndex].c_str(), "%f,%f,%f,%f", &fX1b, &fY1b, &fX2b, &fY2b));
        EXPECT_EQ(fX1, fX1b);
        EXPECT_EQ(fX2, fX2b);
        EXPECT_EQ(fY1 + 40.0f, fY1b);
    }
    // The labels keep their rows (40 is a whole number of spacings) and show values 40 higher.
    const Strings kTextsAfter = Calls("Text");
    ASSERT_EQ(kTextsBefore.size(), kTextsAfter.size());
    EXPECT_EQ("Text 25,4 40", kTextsBefore.front());
    EXPECT_EQ("Text 25,4 80", kTextsAfter.front());
    EXPECT_TRUE(m_pkPlot->DoDoubleClick(0.0f, 0.0f));
    EXPECT_EQ(0.0f, m_pkPlot->GetOffset());
    m_pkPlot->SetInteractive(false);
    EXPECT_FALSE(m_pkPlot->DoDrag(0.0f, 40.0f, 0.0f, 0.0f));
    EXPECT_EQ(0.0f, m_pkPlot->GetOffset());
}

TEST_F(GUIPlots, ABoundEntryFeedsOneSourcePerColumn)
{
    m_pkPlot->SetNumberOfDataSources(2);
    CDataPoolEntry kEntry;
    kEntry.SetQuantity(3, 1, false);
    kEntry.Set(CGUIValue(12), 0, 0);
    kEntry.Set(CGUIValue(-7), 1, 0);
    kEntry.Set(CGUIValue(99), 2, 0);
    m_pkPlot->DoAnimate(1.0f);
    m_pkPlot->SetValue(kEntry);
    EXPECT_EQ(12.0f, m_pkPlot->GetSample(0, 1));
    EXPECT_EQ(-7.0f, m_pkPlot->GetSample(1, 1));
    EXPECT_EQ(0.0f, m_pkPlot->GetSample(0, 0));
    // Eleven sources keep the two.
    m_pkPlot->SetNumberOfDataSources(11);
    EXPECT_EQ(2u, m_pkPlot->GetNumberOfDataSources());
}

TEST_F(GUIPlots, ShrinkingTheRingBelowTheWritePositionStartsItAtZero)
{
    Feed({1, 2, 3, 4});
    ASSERT_EQ(4u, m_pkPlot->GetWritePosition());
    ASSERT_TRUE(m_pkPlot->SetBufferSize(2));
    EXPECT_EQ(0u, m_pkPlot->GetWritePosition());
    EXPECT_EQ(1u, m_pkPlot->GetNextPosition());
    m_pkPlot->SetSourceValue(0, 9.0f);
    m_pkPlot->DoAnimate(1.0f);
    EXPECT_EQ(1u, m_pkPlot->GetWritePosition());
    EXPECT_EQ(9.0f, m_pkPlot->GetSample(0, 1));
    Redraw();
    EXPECT_EQ(1u, LinesDrawn(*m_pkGfx, 1.0f).size() - 2u - 36u - 6u);
}

TEST_F(GUIPlots, RecordIsReadAndWrittenInItsOrder)
{
    MemoryStreamReader kReader;
    AddRecord(kReader, 3, 50, 2);
    m_pkPlot->ReadFromStream();
    EXPECT_EQ(0u, kReader.GetRemaining());
    EXPECT_EQ(3u, m_pkPlot->GetNumberOfDataSources());
    EXPECT_EQ(50u, m_pkPlot->GetBufferSize());
    EXPECT_EQ(40u, m_pkPlot->GetRefreshInterval());
    EXPECT_TRUE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkPlot));
    // A scaling below 1 is 1: (200 - 30) / 1 samples, more than the ring holds.
    EXPECT_EQ(1.0f, m_pkPlot->GetScalingX());
    EXPECT_EQ(50u, m_pkPlot->GetVisibleCount());
    // 10 px of 0.0125: 0.125 a label.
    EXPECT_EQ(3u, m_pkPlot->GetDecimals());
    EXPECT_EQ(6.0f, m_pkPlot->GetOffset());
    EXPECT_EQ(2u, m_pkPlot->GetLineColorCount());
    EXPECT_EQ(0xFF000011u, m_pkPlot->GetColorValue(CGUIPlot::INDEX_LINECOLOR + 1));
    EXPECT_EQ(0u, m_pkPlot->GetColorValue(CGUIPlot::INDEX_LINECOLOR + 2));
    MemoryStreamWriter kWriter;
    m_pkPlot->WriteToStream(false);
    Strings kWritten;
    for (const MemoryStreamEntry& kEntry : kWriter.GetEntries())
        kWritten.push_back(kEntry.kTag);
    EXPECT_EQ(kReader.GetReadTags(), kWritten);
    m_pkPlot->SetScaling(std::nanf(""), 1.0f);
    EXPECT_EQ(1.0f, m_pkPlot->GetScalingX());
}

TEST_F(GUIPlots, RecordsWithTooLargeRingsOrColourCountsAreRefused)
{
    const struct
    {
        const char* pcName;
        unsigned int uiBufferSize;
        int iLineColors;
        const char* pcError;
    } ckCases[] = {
        {"ring of 2^32 - 1", 4294967295u, 1, "ERROR: CGUIPlot::ReadFromStream: BufferSize 4294967295 is above 16384."},
        {"ring of 16385", 16385u, 1, "ERROR: CGUIPlot::ReadFromStream: BufferSize 16385 is above 16384."},
        {"eleven colours", 10u, 11, "ERROR: CGUIPlot::ReadFromStream: Invalid LineColors 11."},
        {"colours beyond the record", 10u, 10, "ERROR: CGUIPlot::ReadFromStream: Count 10 does not fit"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        MemoryStreamReader kReader;
        AddRecord(kReader, 2, kCase.uiBufferSize, kCase.iLineColors, 10, kCase.iLineColors == 10 ? 0 : -1);
        const std::string kLog =
            LogOf([&] { EXPECT_THROW(m_pkPlot->ReadFromStream(), CGUIStreamingException); });
        EXPECT_NE(std::string::npos, kLog.find(kCase.pcError)) << kLog;
    }
    MemoryStreamReader kReader;
    AddRecord(kReader, 11, 16384u, 10, 0);
    m_pkPlot->ReadFromStream();
    EXPECT_EQ(16384u, m_pkPlot->GetBufferSize());
    EXPECT_EQ(1u, m_pkPlot->GetNumberOfDataSources());
    Redraw();
}
