#include "Include/Core/Control/GUIRadialBar.h"

#include "comps/eC/code/GUIException.h"
#include "core/GUIValue.h"
#include "tests/support/BarFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Radial bars of 200 x 200 at (100, 100), centred on (200, 200), a ring 20 wide
// from 225 to -45 degrees, range 0..100.
class GUIRadialBars : public BarFixture
{
protected:
    template <class Bar_t>
    Bar_t& MakeRadial(float fStart = 225.0f, float fEnd = -45.0f)
    {
        Bar_t& kBar = Make<Bar_t>(100, 100, 200, 200);
        kBar.SetBarWidth(20.0f);
        kBar.SetAngles(fStart, fEnd);
        return kBar;
    }

    // The touch at the angle (degrees, counter-clockwise from the right), 50 pixels
    // from the centre.
    static void TapAt(double dDegrees)
    {
        const double dRadians = dDegrees * 3.14159265358979323846 / 180.0;
        Tap(static_cast<int>(std::lround(200 + 50 * std::cos(dRadians))),
            static_cast<int>(std::lround(200 - 50 * std::sin(dRadians))));
    }

    // The radial record with its own "ClassVersion" before the radial bar's.
    static void AddRecord(MemoryStreamReader& kReader, bool bArcs, double dStart, double dEnd)
    {
        kReader.Add("ClassVersion", 1).Add("ClassVersion", 1);
        AddBarRecord(kReader, CGUIRect(100, 100, 300, 300), 0, 100, 40);
        kReader.AddTag("GUIRadialBar").Add("UnfilledColor", "0xFF102030").Add("FilledColor", "0xFF405060");
        kReader.Add("UseArcs", bArcs).Add("BarWidth", 16.0).Add("StartAngle", dStart).Add("EndAngle", dEnd);
        kReader.AddTag("/GUIRadialBar");
    }
};

std::vector<float> Angles(const RecordingGfxWrap::Call& kCall)
{
    return {kCall.fAngle1, kCall.fAngle2};
}
}  // namespace

TEST_F(GUIRadialBars, TheFilledPartRunsClockwiseFromTheStartOrBackFromTheEnd)
{
    const struct
    {
        CGUIRange::Base_t eBase;
        int iValue;
        float fFirst, fSecond;
    } ckCases[] = {
        {CGUIRange::BASE_AT_MINIMUM, 50, 225.0f, 90.0f},
        {CGUIRange::BASE_AT_MAXIMUM, 50, -45.0f, 90.0f},
        {CGUIRange::BASE_AT_MINIMUM, 100, 225.0f, -45.0f},
        {CGUIRange::BASE_AT_MINIMUM, 10, 225.0f, 198.0f},
    };
    CGUIRadialProgressBar& kBar = MakeRadial<CGUIRadialProgressBar>();
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iValue);
        kBar.GetRange().SetBase(kCase.eBase);
        kBar.SetValue(CGUIValue(kCase.iValue));
        const auto kRings = Drawn("Ring");
        ASSERT_EQ(2u, kRings.size());
        EXPECT_EQ((std::vector<float>{225.0f, -45.0f}), Angles(kRings[0]));
        EXPECT_EQ((std::vector<float>{kCase.fFirst, kCase.fSecond}), Angles(kRings[1]));
        EXPECT_EQ(20.0f, kRings[1].fRingWidth);
        EXPECT_EQ("100,100,300,300", RectText(kRings[1].kRect));
        // Unfilled, then filled.
        EXPECT_EQ((std::vector<unsigned int>{0xFF888888u, 0xFFFF0000u}), m_pkGfx->m_kColors);
    }
    // The keys step by the step size, clamp at the ends and are consumed.
    kBar.GetRange().SetBase(CGUIRange::BASE_AT_MINIMUM);
    kBar.SetValue(CGUIValue(99));
    EXPECT_TRUE(kBar.Increase());
    EXPECT_TRUE(kBar.Increase());
    EXPECT_EQ(100, kBar.GetRange().GetValue());
    EXPECT_TRUE(kBar.Decrease());
    EXPECT_EQ(99, kBar.GetRange().GetValue());
}

TEST_F(GUIRadialBars, ATouchSetsTheValueFromItsAngle)
{
    CGUIRadialSlider& kSlider = MakeRadial<CGUIRadialSlider>();
    ValueRecorder& kObserved = Observe(kSlider);
    const struct
    {
        double dAngle;
        CGUIRange::Base_t eBase;
        int iValue;
    } ckTouches[] = {
        {90.0, CGUIRange::BASE_AT_MINIMUM, 50},   // straight up: the middle of the arc
        {-90.0, CGUIRange::BASE_AT_MINIMUM, 0},   // in the gap, at its middle: the start
        {-80.0, CGUIRange::BASE_AT_MINIMUM, 100}, // in the gap, nearer the end
        // Left: 225 of the 270 degrees from the end, the level cut to whole hundredths.
        {180.0, CGUIRange::BASE_AT_MINIMUM, 16},
        {180.0, CGUIRange::BASE_AT_MAXIMUM, 17},
        {90.0, CGUIRange::BASE_AT_MAXIMUM, 50},
        {-80.0, CGUIRange::BASE_AT_MAXIMUM, 100},
    };
    for (const auto& kTouch : ckTouches)
    {
        SCOPED_TRACE(kTouch.dAngle);
        kSlider.GetRange().SetBase(kTouch.eBase);
        TapAt(kTouch.dAngle);
        EXPECT_EQ(kTouch.iValue, kSlider.GetRange().GetValue());
    }
    EXPECT_EQ(kObserved.m_vValues.back(), 100);

    // Without extent every touch gives the minimum, from either base.
    kSlider.SetAngles(90.0f, 90.0f);
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_AT_MINIMUM, CGUIRange::BASE_AT_MAXIMUM})
    {
        kSlider.GetRange().SetBase(eBase);
        kSlider.SetValue(CGUIValue(60));
        TapAt(10.0);
        EXPECT_EQ(0, kSlider.GetRange().GetValue());
    }
}

TEST_F(GUIRadialBars, TheKnobSitsOnTheMiddleOfTheRingAtTheValue)
{
    MakeImage(5, 10, 12);
    CGUIRadialSlider& kSlider = MakeRadial<CGUIRadialSlider>();
    kSlider.SetKnobImage(5);
    kSlider.SetValue(CGUIValue(50));
    Redraw();
    ASSERT_EQ(1u, m_pkGfx->m_kBlits.size());
    // 90 pixels above the centre, the image centred there.
    EXPECT_NE(std::string::npos, m_pkGfx->m_kBlits[0].find("dst 195,104 10x12")) << m_pkGfx->m_kBlits[0];
}

TEST_F(GUIRadialBars, RecordsOfBothControls)
{
    const struct
    {
        bool bSlider;
        bool bArcs;
        double dStart, dEnd;
        float fExtent;
    } ckCases[] = {{false, true, 180.0, 0.0, 180.0f}, {true, false, -400.0, 30.0, 430.0f}};
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.bSlider);
        CGUIRadialBar& kBar = kCase.bSlider ? static_cast<CGUIRadialBar&>(MakeRadial<CGUIRadialSlider>())
                                            : MakeRadial<CGUIRadialProgressBar>();
        MemoryStreamReader kReader;
        AddRecord(kReader, kCase.bArcs, kCase.dStart, kCase.dEnd);
        if (kCase.bSlider)
            kReader.AddTag("GUIRadialSlider").Add("ImageKnob", 6).AddTag("/GUIRadialSlider");
        kBar.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(kCase.bArcs, kBar.GetUseArcs());
        EXPECT_EQ(16.0f, kBar.GetBarWidth());
        // Angles beyond a turn are used as they are.
        EXPECT_EQ(kCase.fExtent, kBar.GetExtent());
        EXPECT_EQ(0xFF405060u, kBar.GetFilledColor());
        const auto kShapes = Drawn(kCase.bArcs ? "Arc" : "Ring");
        ASSERT_EQ(2u, kShapes.size());
        EXPECT_EQ((std::vector<unsigned int>{0xFF102030u, 0xFF405060u}),
                  std::vector<unsigned int>(m_pkGfx->m_kColors.begin(), m_pkGfx->m_kColors.begin() + 2));
        if (!kCase.bSlider)
        {
            m_pkRoot->RemoveObject(&kBar);
            delete &kBar;
            m_kMade.pop_back();
        }
    }

    // The knob is given back before a record is read, also one that fails.
    CGUIRadialSlider& kSlider = static_cast<CGUIRadialSlider&>(*m_kMade.back());
    MemoryStreamReader kBroken;
    AddRecord(kBroken, false, 0.0, 90.0);
    kBroken.AddTag("GUIRadialSlider").Add("ImageKnob", 7);
    m_pkGfx->m_kLoads.clear();
    EXPECT_THROW(kSlider.ReadFromStream(), CGUIStreamingException);
    EXPECT_EQ(1u, Unloads(6));
    EXPECT_EQ(1u, TakeRequests(7));
}
