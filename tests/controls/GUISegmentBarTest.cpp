/*
 * Tests a segment bar control through a fixture that records the nine-patches drawn and the image
 * loads. MakeBar builds a stretched horizontal bar of ten segments. Segments redraws the bar and
 * turns each drawn nine-patch into its image ID and rectangle. AddRecord fills a stream reader
 * with a whole bar record in field order. The tests check the segments' geometry, which segments
 * the value lights, how taps and drags set the value, divisions with no segment or a negative
 * pitch, and record reading with its image requests and segment limit.
 */
#include "Include/Core/Control/GUISegmentBar.h"

#include "comps/eC/code/GUIException.h"
#include "core/GUIValue.h"
#include "tests/support/BarFixture.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each drawn segment string starts with its image ID, so a lit segment reads "2 ..." and an unlit
// one "1 ...".
enum : ImageResource_t
{
    INACTIVE = 1,
    ACTIVE = 2
};

// A horizontal segment bar of 228 x 30 at (100, 50), margins 5, gap 2, range 0..10.
class GUISegmentBars : public BarFixture
{
protected:
    CGUISegmentBar& MakeBar(int iMinimum = 0, int iMaximum = 10)
    {
        CGUISegmentBar& kBar = Make<CGUISegmentBar>(100, 50, 228, 30);
        kBar.SetImages(INACTIVE, ACTIVE);
        kBar.GetRange().SetRange(iMinimum, iMaximum);
        kBar.CheckForValueChange();
        // Horizontal, stretched, margins 5 and gap 2: the 218 x 20 inside holds ten segments and
        // nine gaps. Each segment is therefore (218 - 18) / 10 = 20 wide, and the segments step by
        // 22 from x 105.
        kBar.SetLayout(0, true, 5.0f, 5.0f, 2.0f, 16.0f, 16.0f);
        return kBar;
    }

    // The segments drawn, as "ID x1,y1,x2,y2".
    std::vector<std::string> Segments()
    {
        Redraw();
        std::vector<std::string> kResult;
        // Each nine-patch record reads "ID x1,y1,x2,y2 borders ...", and only the part before "
        // borders" is kept.
        for (const std::string& kPatch : m_pkGfx->m_kNinePatches)
            kResult.push_back(kPatch.substr(0, kPatch.find(" borders")));
        return kResult;
    }

    static void AddRecord(MemoryStreamReader& kReader, int iMinimum, int iMaximum, int iInactive, int iActive)
    {
        kReader.Add("ClassVersion", 1);
        // The rectangle 100,50,328,80 is MakeBar's 228 x 30 box at (100, 50), and the last
        // argument repeats the minimum.
        AddBarRecord(kReader, CGUIRect(100, 50, 328, 80), iMinimum, iMaximum, iMinimum);
        kReader.AddTag("GUISegmentBar").Add("InactiveImage", iInactive).Add("ActiveImage", iActive);
        kReader.AddTag("NinePatchBorders").Add("Top", 0u).Add("Bottom", 0u).Add("Left", 0u).Add("Right", 0u);
        kReader.AddTag("/NinePatchBorders").Add("Orientation", 0u).Add("MarginX", 5.0).Add("MarginY", 5.0);
        kReader.Add("Gap", 2.0).Add("SegmentWidth", 16.0).Add("SegmentHeight", 16.0).Add("AutoStretch", true);
        kReader.AddTag("/GUISegmentBar");
    }
};
}  // namespace

TEST_F(GUISegmentBars, StretchedSegmentsFillTheBarAndTheValueLightsThem)
{
    CGUISegmentBar& kBar = MakeBar();
    kBar.SetValue(CGUIValue(3));
    const std::vector<std::string> kSegments = Segments();
    ASSERT_EQ(10u, kSegments.size());
    EXPECT_EQ("2 105,55,125,75", kSegments[0]);
    EXPECT_EQ("2 127,55,147,75", kSegments[1]);
    EXPECT_EQ("2 149,55,169,75", kSegments[2]);
    EXPECT_EQ("1 171,55,191,75", kSegments[3]);
    EXPECT_EQ("1 303,55,323,75", kSegments[9]);

    // Vertical and fixed-size layouts step by their own size and the gap.
    kBar.SetLayout(1, true, 5.0f, 5.0f, 2.0f, 16.0f, 16.0f);
    EXPECT_EQ(218.0f, kBar.GetDrawnWidth());
    // Vertically, the 20 px inner height less nine gaps of 2 leaves 2 px, so each segment is 0.2
    // high and steps by 2.2. The width takes the whole inner 218.
    EXPECT_FLOAT_EQ(0.2f, kBar.GetDrawnHeight());
    EXPECT_FLOAT_EQ(2.2f, kBar.GetStepY());
    kBar.SetLayout(0, false, 5.0f, 5.0f, 2.0f, 16.0f, 12.0f);
    // Fixed 16 x 12 segments step by 16 + 2 = 18, so segment 9 starts at 105 + 9 * 18 = 267.
    EXPECT_EQ("1 267,55,283,67", Segments()[9]);
}

TEST_F(GUISegmentBars, TheValueCountsSegmentsFromZeroWhateverTheMinimum)
{
    const struct
    {
        int iValue;
        unsigned int uiLit;
    } ckCases[] = {{2, 2}, {7, 7}, {8, 8}, {10, 8}};
    CGUISegmentBar& kBar = MakeBar(2, 10);
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iValue);
        kBar.SetValue(CGUIValue(kCase.iValue));
        const std::vector<std::string> kSegments = Segments();
        ASSERT_EQ(8u, kSegments.size());
        unsigned int uiLit = 0;
        for (const std::string& kSegment : kSegments)
            uiLit += kSegment[0] == '2' ? 1 : 0;
        EXPECT_EQ(kCase.uiLit, uiLit);
    }
}

TEST_F(GUISegmentBars, ATouchSetsTheCountUpToTheTouchedSegment)
{
    CGUISegmentBar& kBar = MakeBar();
    ValueRecorder& kObserved = Observe(kBar);
    const struct
    {
        int iAt;
        int iValue;
    } ckTaps[] = {{30, 2}, {3, 0}, {5, 1}, {26, 1}, {27, 2}, {227, 10}};
    for (const auto& kTap : ckTaps)
    {
        SCOPED_TRACE(kTap.iAt);
        Tap(100 + kTap.iAt, 60);
        EXPECT_EQ(kTap.iValue, kBar.GetRange().GetValue());
    }
    // Reported once per change: the tap's second call changes nothing.
    EXPECT_EQ((std::vector<int>{2, 0, 1, 2, 10}), kObserved.m_vValues);
    // A drag along the bar follows the finger.
    Pointer(EVENT_LEFT_BUTTON_DOWN, 110, 60);
    // x 200 lies in the fifth segment, which spans 193..213, so the drag sets 5.
    Pointer(EVENT_POINTER_MOVE, 200, 60);
    EXPECT_EQ(5, kBar.GetRange().GetValue());
    Pointer(EVENT_LEFT_BUTTON_UP, 200, 60);
}

TEST_F(GUISegmentBars, DivisionsWithoutSegmentsOrPitchStayInTheRange)
{
    const struct
    {
        const char* pcCase;
        int iMinimum, iMaximum;
        float fGap;
        int iValue;
    } ckCases[] = {
        // No segment: nothing drawn, a touch gives 0, which the range keeps at 4.
        {"no segment", 4, 4, 2.0f, 4},
        // Segments pushed to a negative pitch by the gaps: never a wrapped count.
        {"negative pitch", 0, 10, -300.0f, 0},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcCase);
        CGUISegmentBar& kBar = MakeBar(kCase.iMinimum, kCase.iMaximum);
        kBar.SetLayout(0, true, 5.0f, 5.0f, kCase.fGap, 16.0f, 16.0f);
        if (kCase.iMinimum == kCase.iMaximum)
        {
            EXPECT_EQ(std::vector<std::string>(), Segments());
        }
        Tap(100 + 150, 60);
        EXPECT_EQ(kCase.iValue, kBar.GetRange().GetValue());
        // Each case removes and deletes its own bar and clears the fixture's list of made objects,
        // so the next case works on a new bar.
        m_pkRoot->RemoveObject(&kBar);
        delete &kBar;
        m_kMade.clear();
    }
}

TEST_F(GUISegmentBars, RecordsHoldOneRequestPerImageAndRefuseTooManySegments)
{
    CGUISegmentBar& kBar = Make<CGUISegmentBar>(100, 50, 228, 30);
    for (int iRead = 0; iRead < 2; ++iRead)
    {
        MemoryStreamReader kReader;
        AddRecord(kReader, 0, 10, 3, 4);
        kBar.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
    }
    EXPECT_EQ(10u, kBar.GetSegmentCount());
    EXPECT_EQ(20.0f, kBar.GetDrawnWidth());

    m_pkGfx->m_kLoads.clear();
    const struct
    {
        int iMinimum, iMaximum;
        bool bRefused;
    } ckCases[] = {{-512, 512, false}, {-512, 513, true}, {0, 2147483647, true}};
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iMaximum);
        MemoryStreamReader kReader;
        AddRecord(kReader, kCase.iMinimum, kCase.iMaximum, 5, 6);
        LogLines kLog;
        if (kCase.bRefused)
        {
            EXPECT_THROW(kBar.ReadFromStream(), CGUIStreamingException);
            ASSERT_EQ(1u, kLog.m_vLines.size());
            EXPECT_EQ(0u, kLog.m_vLines[0].find("ERROR: CGUISegmentBar::ReadFromStream: ")) << kLog.m_vLines[0];
            // A refused record leaves the bar with one segment, which the final redraw shows as a
            // single nine-patch.
            EXPECT_EQ(1u, kBar.GetSegmentCount());
        }
        else
        {
            kBar.ReadFromStream();
            EXPECT_EQ(1024u, kBar.GetSegmentCount());
        }
    }
    // The first re-read gave the images before back, each unloading at once.
    EXPECT_EQ(1u, Unloads(3));
    EXPECT_EQ(1u, Unloads(4));
    Redraw();
    EXPECT_EQ(1u, m_pkGfx->m_kNinePatches.size());
}
