/*
 * Tests CGUIKnob, a 200 x 200 knob under the fixture's root, by driving it with taps, drags and
 * streamed records and then reading back its value, its angles and the drawing calls the fixture
 * records. On a -135..135 sweep, one unit of a 0..100 range is 2.7 degrees. The base decides
 * whether the value counts up or down from the start angle. AddRecord builds records in the order
 * ReadFromStream reads them.
 */
#include "Include/Core/Control/GUIKnob.h"

#include "tests/support/BarRecords.h"
#include "tests/support/ImageControlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// A 200 x 200 knob at (0, 0), centre (100, 100).
class GUIKnobs : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        // The fixture's setup must run first, because it provides m_pkRoot and the m_pkGfx
        // recorder that Redraw fills.
        ImageControlFixture::SetUp();
        m_pkKnob = new CGUIKnob;
        m_pkRoot->AddObject(m_pkKnob);
        m_pkKnob->SetWidth(200);
        m_pkKnob->SetHeight(200);
    }

    // The knob's record of the version with the images, angles and a range 0..100 at
    // 40 of the base.
    static void AddRecord(MemoryStreamReader& kReader, int iVersion, ImageResource_t eBackground,
                          ImageResource_t eKnob, double dStart, double dEnd, int iBase = 0)
    {
        kReader.Add("ClassVersion", iVersion).Add("ClassVersion", 4);
        AddControlObjectRecord(kReader, CGUIRect(0, 0, 200, 200));
        kReader.AddTag("GUIAbstractBar");
        kReader.Add("ClassVersion", 1).Add("Base", iBase).Add("ExtremeLevelsAreAlwaysValid", false);
        kReader.Add("MinValue", 0).Add("MaxValue", 100).Add("StepSize", 1).Add("Value", 40);
        kReader.Add("AnimationSpeed", 1).Add("AnimationInterval", 30).AddTag("/GUIAbstractBar");
        kReader.AddTag("GUIKnob").Add("AxisControl", true).Add("Orientation", 1).Add("SmoothControl", false);
        kReader.Add("ImageIDBackground", eBackground);
        // Version 2 carries a single knob image plus colours, radius and indicator line; version 1
        // instead names four state images, all set to eKnob here.
        if (iVersion >= 2)
        {
            kReader.Add("ImageIDKnob", eKnob).Add("KnobColor", "0xFF123456").Add("KnobRadius", 40.0);
            kReader.Add("LineColor", "0xFF654321").Add("LineWidth", 4.0).Add("LineLength", 10.0);
        }
        else
        {
            kReader.Add("ImageIDKnobNormal", eKnob).Add("ImageIDKnobHighlighted", eKnob);
            kReader.Add("ImageIDKnobPressed", eKnob).Add("ImageIDKnobGrayedOut", eKnob);
        }
        kReader.Add("StartAngle", dStart).Add("EndAngle", dEnd).AddTag("/GUIKnob");
    }

    CGUIKnob* m_pkKnob = nullptr;
};
}  // namespace

TEST_F(GUIKnobs, FingerDirectionGivesTheValue)
{
    // Example: 3 o'clock is 90 degrees, so (90 + 135) / 270 * 100 = 83.3, truncated to 83. That
    // value is drawn at 83 * 2.7 - 135 = 89.1. Under the maximum base the same point reads 100 -
    // 83 = 17. 6 o'clock lies outside the sweep and lands on the start.
    const struct
    {
        CGUIRange::Base_t eBase;
        int iX, iY;
        int iValue;
        float fDrawn;
    } ckCases[] = {
        {CGUIRange::BASE_AT_MINIMUM, 100, 10, 50, 0.0f},     // 12 o'clock
        {CGUIRange::BASE_AT_MINIMUM, 190, 100, 83, 89.1f},   // 3 o'clock, 83.3 truncated
        {CGUIRange::BASE_AT_MINIMUM, 100, 190, 0, -135.0f},  // 6 o'clock: below the start
        {CGUIRange::BASE_AT_MINIMUM, 10, 100, 16, -91.8f},   // 9 o'clock
        {CGUIRange::BASE_AT_MINIMUM, 30, 30, 33, -45.9f},
        {CGUIRange::BASE_AT_MAXIMUM, 100, 10, 50, 0.0f},
        {CGUIRange::BASE_AT_MAXIMUM, 190, 100, 17, 89.1f},
        {CGUIRange::BASE_AT_MAXIMUM, 100, 190, 100, -135.0f},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.iX) + "," + std::to_string(kCase.iY) + " base " +
                     std::to_string(kCase.eBase));
        // Init runs again for each case, so the previous tap does not carry over.
        m_pkKnob->Init(-135, 135, 0, 0, 100, 1, kCase.eBase);
        // A tap sets the angle of the tapped point; a drag follows the finger.
        EXPECT_TRUE(m_pkKnob->DoDragEnd(kCase.iX, kCase.iY));
        EXPECT_EQ(kCase.iValue, m_pkKnob->GetRange().GetValue());
        EXPECT_NEAR(kCase.fDrawn, m_pkKnob->GetDrawnAngle(), 0.01f);
        // A drag to 12 o'clock gives 50 under either base, whatever the tap left.
        m_pkKnob->DoDrag(0, 0, 100, 10);
        EXPECT_EQ(50, m_pkKnob->GetRange().GetValue());
    }
}

TEST_F(GUIKnobs, EqualStartAndEndTakeTheStartEnd)
{
    // The default knob: start and end 0, range 0..10.
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_AT_MINIMUM, CGUIRange::BASE_AT_MAXIMUM})
    {
        // An end of 360 reads back as 0, equal to the start, so there is no sweep. A tap then
        // gives the range end the base counts from, and the indicator stays at 0.
        m_pkKnob->Init(0, 360, 5, 0, 10, 1, eBase);
        EXPECT_EQ(0.0f, m_pkKnob->GetEndAngle());
        m_pkKnob->DoDragEnd(190, 100);
        EXPECT_EQ(eBase == CGUIRange::BASE_AT_MINIMUM ? 0 : 10, m_pkKnob->GetRange().GetValue());
        EXPECT_EQ(0.0f, m_pkKnob->GetDrawnAngle());
    }
    CGUIKnob kDefault;
    kDefault.DoDragEnd(50, 50);
    EXPECT_EQ(0, kDefault.GetRange().GetValue());
}

TEST_F(GUIKnobs, IndicatorSnapsToTheValueOrFollowsTheFinger)
{
    // With step 10 the value snaps: 83 becomes 80, drawn at 80 * 2.7 - 135 = 81, and 16 becomes
    // 10, drawn at -108. In smooth mode the drawn angle is GetCurrentAngle instead.
    const struct
    {
        int iX, iY;
        float fSnapped;
    } ckCases[] = {
        {100, 10, 0.0f},     // 50: 12 o'clock
        {190, 100, 81.0f},   // 83 snapped to 80
        {10, 100, -108.0f},  // 16 snapped to 10
        {190, 190, 135.0f},  // beyond the end: 100
    };
    for (bool bSmooth : {false, true})
    {
        for (const auto& kCase : ckCases)
        {
            SCOPED_TRACE(std::to_string(kCase.iX) + "," + std::to_string(kCase.iY) + (bSmooth ? " smooth" : ""));
            m_pkKnob->Init(-135, 135, 0, 0, 100, 10, CGUIRange::BASE_AT_MINIMUM);
            m_pkKnob->SetSmoothControl(bSmooth);
            m_pkKnob->DoDrag(0, 0, kCase.iX, kCase.iY);
            const float fExpected = bSmooth ? m_pkKnob->GetCurrentAngle() : kCase.fSnapped;
            EXPECT_NEAR(fExpected, m_pkKnob->GetDrawnAngle(), 0.001f);
        }
    }
}

TEST_F(GUIKnobs, AxisDragsTurnOneDegreePerPixel)
{
    // From value 50 at 0 degrees, orientation 1 turns by the vertical delta with up as positive,
    // and orientation 0 by the horizontal delta. A -200 pixel drag stops at -135.
    const struct
    {
        unsigned char ubOrientation;
        float fDeltaX, fDeltaY;
        float fAngle;
    } ckCases[] = {
        {1, 0, -30, 30.0f}, {1, 0, -7, 7.0f},       {1, 25, 30, -30.0f},
        {0, 20, -50, 20.0f}, {0, -200, 0, -135.0f}, {2, 20, 20, 0.0f},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.ubOrientation) + " " + std::to_string(kCase.fAngle));
        m_pkKnob->Init(-135, 135, 50, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM);
        m_pkKnob->SetAxisControl(true, kCase.ubOrientation);
        m_pkKnob->DoDrag(kCase.fDeltaX, kCase.fDeltaY, 500, 500);
        // The release in axis mode keeps the angle, and so does a bound entry that
        // hands the value back.
        m_pkKnob->DoDragEnd(500, 500);
        // Seven degrees is not a whole number of 2.7-degree units, so the angle stays exactly 7
        // only if neither the release nor setting the unchanged value recomputes it from the
        // value.
        m_pkKnob->SetValue(CGUIValue(m_pkKnob->GetRange().GetValue()));
        EXPECT_NEAR(kCase.fAngle, m_pkKnob->GetCurrentAngle(), 0.001f);
    }
}

TEST_F(GUIKnobs, DrawnAsCircleAndLineOrAsTurnedImage)
{
    m_pkKnob->Init(-135, 135, 50, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM);
    Redraw();
    EXPECT_EQ((Strings{"Ellipse", "Line"}), m_pkGfx->Names());
    EXPECT_EQ("50,50,150,150", RectText(m_pkGfx->m_kCalls[0].kRect));
    EXPECT_EQ("100,50,100,65 invalid", RectText(m_pkGfx->m_kCalls[1].kRect));
    EXPECT_EQ(3.0f, m_pkGfx->m_kCalls[1].fLineWidth);
    EXPECT_EQ((std::vector<unsigned int>{0xFF888888u, 0xFFFF0000u}), m_pkGfx->m_kColors);

    MakeImage(1, 40, 40);
    MakeImage(2, 60, 80);
    // The background is stretched unrotated over the control. The knob image is turned about its
    // centre to the drawn angle, 89.1 after the 3 o'clock tap.
    m_pkKnob->SetImages(1, 2);
    m_pkKnob->DoDragEnd(190, 100);
    Redraw();
    EXPECT_EQ((Strings{"1 src 0,0 40x40 dst 0,0 200x200 alpha 255 angle 0 centre 0.5,0.5",
                       "2 src 0,0 60x80 dst 0,0 200x200 alpha 255 angle 89.1 centre 0.5,0.5"}),
              m_pkGfx->m_kBlits);
}

TEST_F(GUIKnobs, RecordsKeepTheValueAndOneRequestPerImage)
{
    for (int iVersion : {1, 2})
    {
        SCOPED_TRACE(iVersion);
        MemoryStreamReader kReader;
        // Angles beyond half a turn are brought back by 360, so -200 reads as 160. Version 1 has
        // no single knob image, so that image stays 0 and the radius keeps 50.
        AddRecord(kReader, iVersion, 1, 2, -200.0, 200.0);
        m_pkKnob->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(160.0f, m_pkKnob->GetStartAngle());
        EXPECT_EQ(-160.0f, m_pkKnob->GetEndAngle());
        EXPECT_EQ(iVersion == 2 ? 2 : 0, m_pkKnob->GetKnobImage());
        EXPECT_EQ(iVersion == 2 ? 40.0f : 50.0f, m_pkKnob->GetKnobRadius());
    }
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_AT_MINIMUM, CGUIRange::BASE_AT_MAXIMUM})
    {
        // The streamed value stays, also max-based.
        MemoryStreamReader kReader;
        AddRecord(kReader, 2, 0, 0, -135.0, 135.0, eBase);
        m_pkKnob->ReadFromStream();
        EXPECT_EQ(40, m_pkKnob->GetRange().GetValue());
        EXPECT_TRUE(m_pkKnob->IsAxisControl());
        EXPECT_EQ(0xFF123456u, m_pkKnob->GetKnobColor());
    }
    {
        // A record ending right after ImageIDKnob throws, and neither of its images is loaded.
        MemoryStreamReader kShort;
        kShort.Add("ClassVersion", 2).Add("ClassVersion", 4);
        AddControlObjectRecord(kShort, CGUIRect(0, 0, 200, 200));
        kShort.AddTag("GUIAbstractBar");
        AddRangeRecord(kShort, 100, 40);
        kShort.Add("AnimationSpeed", 1).Add("AnimationInterval", 30).AddTag("/GUIAbstractBar");
        kShort.AddTag("GUIKnob").Add("AxisControl", true).Add("Orientation", 1).Add("SmoothControl", false);
        kShort.Add("ImageIDBackground", 3).Add("ImageIDKnob", 4);
        EXPECT_THROW(m_pkKnob->ReadFromStream(), CGUIStreamingException);
    }
    EXPECT_EQ(0u, Loads(3) + Loads(4));
    // Loads are cleared so the complete record can be shown to request each image exactly once.
    m_pkGfx->m_kLoads.clear();
    MemoryStreamReader kReader;
    AddRecord(kReader, 2, 1, 2, -135.0, 135.0);
    m_pkKnob->ReadFromStream();
    EXPECT_EQ(1u, TakeRequests(1));
    EXPECT_EQ(1u, TakeRequests(2));
}
