/*
 * Tests the circular slider. It checks how a tap's angle around the centre becomes a stepped value
 * and a knob angle, where the knob is drawn, what a zero sweep or a one-value range gives, and how
 * stream records set the angles and hold or release images. MakeSlider builds the standard slider
 * through the fixture's Make, and AddRecord writes a complete record for ReadFromStream to
 * consume.
 */
#include "Include/Core/Control/GUICircularSlider.h"

#include "comps/eC/code/GUIException.h"
#include "core/GUIValue.h"
#include "tests/support/BarFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Circular sliders of 200 x 200 at (100, 100), centred on (200, 200), radius 80,
// -135 to 135 degrees on 0..10, with a 20 x 20 knob.
class GUICircularSliders : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
        kProperties.SetGlobalProperty(-1, CGUIValue(false));
        kProperties.SetGlobalProperty(-3, CGUIValue(12));
        MakeImage(5, 20, 20);
    }

    CGUICircularSlider& MakeSlider(bool bSmooth, CGUIRange::Base_t eBase = CGUIRange::BASE_AT_MINIMUM)
    {
        CGUICircularSlider& kSlider = Make<CGUICircularSlider>(100, 100, 200, 200);
        kSlider.Init(80.0f, -135.0f, 135.0f, 5, 0, 10, 1, eBase);
        kSlider.SetImages(0, 5, 5, 5, 5);
        kSlider.SetSmoothControl(bSmooth);
        return kSlider;
    }

    static void AddRecord(MemoryStreamReader& kReader, double dStart, double dEnd, int iKnob)
    {
        kReader.Add("ClassVersion", 1);
        AddBarRecord(kReader, CGUIRect(100, 100, 300, 300), 0, 10, 5);
        kReader.AddTag("GUICircularSlider").Add("SmoothControl", false).Add("ImageIDBackground", 0);
        kReader.Add("ImageIDKnobNormal", iKnob).Add("ImageIDKnobHighlighted", 0).Add("ImageIDKnobPressed", 0);
        kReader.Add("ImageIDKnobGrayedOut", 0).Add("CircleRadius", 80.0).Add("StartAngle", dStart);
        kReader.Add("EndAngle", dEnd).AddTag("/GUICircularSlider");
    }
};
}  // namespace

// Angles run clockwise from straight up, and the 270-degree sweep over 10 steps gives 27 degrees
// per step. A tap at (260, 200) is at 90 degrees: (90 + 135) / 27 = 8.3 truncates to 8, and the
// knob snaps to -135 + 8 * 27 = 81, while a smooth slider keeps the knob at 90. Straight down lies
// outside the sweep and gives the minimum.
TEST_F(GUICircularSliders, ATouchTurnsTheKnobAndTheValueFollowsItsAngle)
{
    const struct
    {
        const char* pcCase;
        bool bSmooth;
        CGUIRange::Base_t eBase;
        int iX, iY;
        int iValue;
        float fAngle;
    } ckCases[] = {
        {"right", false, CGUIRange::BASE_AT_MINIMUM, 260, 200, 8, 81.0f},
        {"right, smooth", true, CGUIRange::BASE_AT_MINIMUM, 260, 200, 8, 90.0f},
        {"below", false, CGUIRange::BASE_AT_MINIMUM, 200, 260, 0, -135.0f},
        {"up", false, CGUIRange::BASE_AT_MINIMUM, 200, 140, 5, 0.0f},
        {"left, max-based", false, CGUIRange::BASE_AT_MAXIMUM, 140, 200, 9, -108.0f},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcCase);
        CGUICircularSlider& kSlider = MakeSlider(kCase.bSmooth, kCase.eBase);
        // Starting at 2 makes every tap a change.
        kSlider.SetValue(CGUIValue(2));
        Tap(kCase.iX, kCase.iY);
        // With the base at the maximum, steps count down from 10: -90 degrees is (-90 + 135) / 27
        // = 1.67 steps, truncated to 1, giving value 9 at angle -108.
        EXPECT_EQ(kCase.iValue, kSlider.GetRange().GetValue());
        EXPECT_FLOAT_EQ(kCase.fAngle, kSlider.GetAngle());
        m_pkRoot->RemoveObject(&kSlider);
        delete &kSlider;
        m_kMade.clear();
    }
}

// The knob's centre lies 80 from the slider's centre (100, 100) at its angle. Value 5 is 0
// degrees, with the centre at (100, 20), so the 20 x 20 knob spans 90,10,110,30; value 10 is 135
// degrees, with the centre at 100 + 80 sin 135 = 156.569.
TEST_F(GUICircularSliders, TheKnobSitsOnTheCircleAtItsAngle)
{
    CGUICircularSlider& kSlider = MakeSlider(false);
    const struct
    {
        int iValue;
        const char* pcKnob;
    } ckCases[] = {{5, "90,10,110,30"}, {10, "146.569,146.569,166.569,166.569"}, {0, "33.4315,146.569,53.4315,166.569"}};
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iValue);
        kSlider.SetValue(CGUIValue(kCase.iValue));
        EXPECT_EQ(kCase.pcKnob, RectText(kSlider.GetKnobRect()));
    }
    kSlider.SetValue(CGUIValue(5));
    Redraw();
    ASSERT_EQ(1u, m_pkGfx->m_kBlits.size());
    // The blit is in screen coordinates: the knob rectangle shifted by the slider's (100, 100).
    EXPECT_NE(std::string::npos, m_pkGfx->m_kBlits[0].find("dst 190,110 20x20")) << m_pkGfx->m_kBlits[0];
}

TEST_F(GUICircularSliders, DegenerateRangesAndAnglesGiveTheMinimum)
{
    CGUICircularSlider& kSlider = MakeSlider(false);
    // Equal angles: no sweep to divide by.
    kSlider.Init(80.0f, 30.0f, 30.0f, 5, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM);
    Tap(260, 200);
    EXPECT_EQ(0, kSlider.GetRange().GetValue());
    EXPECT_EQ(30.0f, kSlider.GetAngle());
    // A range of one value: the knob at 0 degrees clamped into the angles.
    kSlider.Init(80.0f, -135.0f, 135.0f, 4, 4, 4, 1, CGUIRange::BASE_AT_MINIMUM);
    Tap(140, 200);
    EXPECT_EQ(4, kSlider.GetRange().GetValue());
    EXPECT_EQ(0.0f, kSlider.GetAngle());
}

// A start of 270 past the end 90 is turned back to -90, while 500 to 600 is kept as it is.
TEST_F(GUICircularSliders, RecordsTurnAStartPastTheEndBackATurnAndHoldEachImageOnce)
{
    CGUICircularSlider& kSlider = MakeSlider(false);
    const struct
    {
        double dStart, dEnd;
        float fStart, fEnd;
    } ckCases[] = {{270.0, 90.0, -90.0f, 90.0f}, {-135.0, 135.0, -135.0f, 135.0f}, {500.0, 600.0, 500.0f, 600.0f}};
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.dStart);
        MemoryStreamReader kReader;
        AddRecord(kReader, kCase.dStart, kCase.dEnd, 6);
        kSlider.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(kCase.fStart, kSlider.GetStartAngle());
        EXPECT_EQ(kCase.fEnd, kSlider.GetEndAngle());
    }
    // The knob size is the normal knob's width after a record: image 6 is 1 x 1.
    EXPECT_EQ(1.0f, kSlider.GetKnobSize());
    m_pkGfx->m_kLoads.clear();
    MemoryStreamReader kBroken;
    kBroken.Add("ClassVersion", 1);
    AddBarRecord(kBroken, CGUIRect(100, 100, 300, 300), 0, 10, 5);
    kBroken.AddTag("GUICircularSlider").Add("SmoothControl", false).Add("ImageIDBackground", 7);
    // The broken record stops after the background ID and throws; the knob image 6 from the last
    // good record is unloaded once, and image 7 counts one request.
    EXPECT_THROW(kSlider.ReadFromStream(), CGUIStreamingException);
    EXPECT_EQ(1u, Unloads(6));
    EXPECT_EQ(1u, TakeRequests(7));
}
