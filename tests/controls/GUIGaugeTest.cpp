/*
 * Tests a needle gauge control through a fixture that records drawing calls, pending rectangles
 * and image blits. Each test builds a 200 x 200 gauge under the fixture's root, then sets a value,
 * range base, needle size or images. It checks the needle angle, the needle's bounding area, what
 * the next redraw draws, or what a stream record restores. The simulation test drives the
 * component manager's timer through a test clock, so every simulating gauge follows one curve from
 * the same start.
 */
#include "Include/Core/Control/GUIGauge.h"

#include "core/GUITimer.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Expected names, pending rectangles and blits are compared as whole lists of text.
typedef std::vector<std::string> Strings;

// A 200 x 200 gauge at (100, 100), centre (200, 200).
class GUIGauges : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        // Runs first because it creates the root and the recording graphics that the gauge is
        // added to.
        ImageControlFixture::SetUp();
        m_pkGauge = MakeGauge();
        // The simulation is static and shared by all gauges, so it is restarted for each test
        // before its first redraw.
        CGUIGauge::RestartSimulation();
        // The positions count from the first redraw on.
        Redraw();
    }

    // Each call adds another gauge to the root at the same place and size. A test that wants one
    // gone removes it from the root and deletes it itself.
    CGUIGauge* MakeGauge()
    {
        CGUIGauge* pkGauge = new CGUIGauge;
        m_pkRoot->AddObject(pkGauge);
        pkGauge->SetRelXPos(100);
        pkGauge->SetRelYPos(100);
        pkGauge->SetWidth(200);
        pkGauge->SetHeight(200);
        return pkGauge;
    }

    // The pending rectangles after the value, from a redrawn screen.
    Strings PendingAfter(int iValue)
    {
        // Redrawing first leaves only the rectangles that the value change marks, for example
        // "147,197,256,206" for 0 to 100.
        Redraw();
        m_pkGauge->SetValue(CGUIValue(iValue));
        return m_pkGfx->Pending();
    }

    // Each corner is compared within 0.01 because needle areas come from float sine and cosine.
    static void ExpectRect(const CGUIRect& kExpected, const CGUIRect& kRect)
    {
        EXPECT_NEAR(kExpected.GetX1(), kRect.GetX1(), 0.01f);
        EXPECT_NEAR(kExpected.GetY1(), kRect.GetY1(), 0.01f);
        EXPECT_NEAR(kExpected.GetX2(), kRect.GetX2(), 0.01f);
        EXPECT_NEAR(kExpected.GetY2(), kRect.GetY2(), 0.01f);
    }

    void Tick(unsigned int uiMs)
    {
        // The clock must move before the timer is processed, or the simulation step would still
        // see the old time.
        m_kClock.Advance(uiMs);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }

    TestClock m_kClock;
    CGUIGauge* m_pkGauge = nullptr;
};
}  // namespace

// The range 0 to 100 maps onto 0 to 180 degrees around the centre (200, 200) with a needle of
// length 50. For 25 that gives 45 degrees and a tip at x = y = 200 - 50 cos 45 = 164.6447. With
// BASE_AT_MAXIMUM the scale is mirrored, so 25 gives 135 degrees and a tip at x = 235.3553.
TEST_F(GUIGauges, NeedleAngleFromTheValue)
{
    const struct
    {
        CGUIRange::Base_t eBase;
        int iValue;
        float fAngle, fTipX, fTipY;
    } ckCases[] = {
        {CGUIRange::BASE_AT_MINIMUM, 50, 90.0f, 200.0f, 150.0f},
        {CGUIRange::BASE_AT_MINIMUM, 0, 0.0f, 150.0f, 200.0f},
        {CGUIRange::BASE_AT_MINIMUM, 100, 180.0f, 250.0f, 200.0f},
        {CGUIRange::BASE_AT_MINIMUM, 25, 45.0f, 164.6447f, 164.6447f},
        {CGUIRange::BASE_AT_MAXIMUM, 25, 135.0f, 235.3553f, 164.6447f},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.fAngle);
        m_pkGauge->GetRange().SetBase(kCase.eBase);
        m_pkGauge->SetValue(CGUIValue(kCase.iValue));
        // The angle is read only after an explicit UpdateNeedleAngle.
        m_pkGauge->UpdateNeedleAngle();
        EXPECT_FLOAT_EQ(kCase.fAngle, m_pkGauge->GetNeedleAngle());
        Redraw();
        // The needle is drawn in three calls: the shadow line, the hub ellipse and the needle
        // line. Index 2 is therefore the needle and index 0 its shadow.
        ASSERT_EQ((Strings{"Line", "Ellipse", "Line"}), m_pkGfx->Names());
        const CGUIRect& kNeedle = m_pkGfx->m_kCalls[2].kRect;
        EXPECT_NEAR(kCase.fTipX, kNeedle.GetX2(), 0.001f);
        EXPECT_NEAR(kCase.fTipY, kNeedle.GetY2(), 0.001f);
        // The shadow one needle width lower, the hub 5 px about the centre.
        EXPECT_NEAR(kCase.fTipY + 3.0f, m_pkGfx->m_kCalls[0].kRect.GetY2(), 0.001f);
        EXPECT_EQ("195,195,205,205", RectText(m_pkGfx->m_kCalls[1].kRect));
        // The colours are listed in the order they were set, one before each of the three calls.
        EXPECT_EQ((std::vector<unsigned int>{0x88222222u, 0xFEEEEEEEu, 0xFFFF0000u}), m_pkGfx->m_kColors);
        // Puts the default base back so that the gauge leaves the loop as it entered it.
        m_pkGauge->GetRange().SetBase(CGUIRange::BASE_AT_MINIMUM);
    }
}

TEST_F(GUIGauges, ValueChangeRedrawsTheOldAndNewNeedleOnly)
{
    m_pkGauge->SetValue(CGUIValue(0));
    // The needle at 0 runs from (200, 200) to (150, 200). Its area reaches 3 px past it to the
    // left and top and 6 px past it to the right and bottom.
    ExpectRect(CGUIRect(147, 197, 206, 206), m_pkGauge->NeedleArea());
    // 0 to 100: the old and the new needle's area, merged as they overlap.
    EXPECT_EQ(Strings{"147,197,256,206"}, PendingAfter(100));
    ExpectRect(CGUIRect(197, 197, 256, 206), m_pkGauge->NeedleArea());
    // The same value redraws nothing.
    EXPECT_EQ(Strings{}, PendingAfter(100));
    // Straight up: the areas of both needles, cut to the gauge.
    m_pkGauge->SetNeedle(150, 3);
    // The old needle's area already uses the new length of 150. At 100 it would reach x 350 and
    // upright it reaches y 50, and both are cut to the gauge's 100 to 300 bounds.
    EXPECT_EQ(Strings{"197,100,300,206"}, PendingAfter(50));
    // Before the cut it reaches above the gauge.
    ExpectRect(CGUIRect(197, 47, 206, 206), m_pkGauge->NeedleArea());
}

// With an image needle, the area is the bounding box of the turned image plus 1 px. The half width
// is (100 |cos a| + 10 |sin a|) / 2 + 1, so 0 gives 51 by 6 and 90 gives 6 by 51. The value 150
// matches 30 because the absolute values hide the sign.
TEST_F(GUIGauges, TurnedImageNeedleAreaCoversTheImage)
{
    MakeImage(1, 100, 10);
    // One degree per step.
    m_pkGauge->Init(0, 180, 0.0f, 180.0f, 0);
    m_pkGauge->SetImages(0, 1);
    const struct
    {
        int iValue;
        float fHalfWidth, fHalfHeight;
    } ckCases[] = {
        {0, 51.0f, 6.0f},
        {90, 6.0f, 51.0f},
        {150, 46.8013f, 30.3301f},
        // (100 cos 30 + 10 sin 30) / 2 + 1 and (10 cos 30 + 100 sin 30) / 2 + 1.
        {30, 46.8013f, 30.3301f},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iValue);
        m_pkGauge->SetValue(CGUIValue(kCase.iValue));
        ExpectRect(CGUIRect(200.0f - kCase.fHalfWidth, 200.0f - kCase.fHalfHeight, 200.0f + kCase.fHalfWidth,
                            200.0f + kCase.fHalfHeight),
                   m_pkGauge->NeedleArea());
    }
    Redraw();
    // The last value set is 30, so the 100 x 10 image is blitted centred on (200, 200) and turned
    // 30 degrees about its own centre.
    EXPECT_EQ(Strings{"1 src 0,0 100x10 dst 150,195 100x10 alpha 255 angle 30 centre 0.5,0.5"}, m_pkGfx->m_kBlits);
}

TEST_F(GUIGauges, SimulationSharesOneCurve)
{
    m_pkGauge->SetSimulate(true);
    CGUIGauge* pkSecond = MakeGauge();
    Tick(20);
    // cos(0): 101, clamped to the maximum.
    EXPECT_EQ(100, m_pkGauge->GetRange().GetValue());
    pkSecond->SetSimulate(true);
    Tick(1980);
    // 1980 ms after the first step for both: |101 cos(0.396)| = 93.2.
    EXPECT_EQ(93, m_pkGauge->GetRange().GetValue());
    // The second gauge starts simulating late but shows the same value, because the curve is timed
    // from the shared start and not from each gauge's own start.
    EXPECT_EQ(93, pkSecond->GetRange().GetValue());
    for (int i = 0; i < 292; ++i)
        Tick(20);
    // 7820 ms: the curve has passed 0.
    EXPECT_EQ(0, m_pkGauge->GetRange().GetValue());
    m_pkGauge->SetSimulate(false);
    Tick(1000);
    EXPECT_EQ(0, m_pkGauge->GetRange().GetValue());
    // Switching the first gauge off freezes its value. The second keeps following the curve, which
    // 1000 ms later has left 0.
    EXPECT_NE(0, pkSecond->GetRange().GetValue());
}

// Versions 0 and 1 put the untagged gauge fields before the bar record. Later versions put them
// after it, inside GUIGauge tags. Only versions 3 and up carry ShadowColor and NeedleWidth, so
// older records keep the shadow colour set before reading and the width of 3. The needle angle is
// 10 + (110 - 10) * 5 / 10 = 60.
TEST_F(GUIGauges, RecordsOfEveryVersion)
{
    for (int iVersion = 0; iVersion <= 4; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        CGUIGauge* pkGauge = MakeGauge();
        pkGauge->SetColorProperty(CGUIGauge::INDEX_COLOR_SHADOW, 0xFF999999u);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        const auto AddBar = [&]() {
            kReader.Add("ClassVersion", 4);
            AddControlObjectRecord(kReader, CGUIRect(0, 0, 100, 100));
            kReader.AddTag("GUIAbstractBar");
            kReader.Add("ClassVersion", 1).Add("Base", 0).Add("ExtremeLevelsAreAlwaysValid", false);
            kReader.Add("MinValue", 0).Add("MaxValue", 10).Add("StepSize", 1).Add("Value", 5);
            kReader.Add("AnimationSpeed", 1).Add("AnimationInterval", 30).AddTag("/GUIAbstractBar");
        };
        // Version 4 gives the needle colour as "-13", the others in hex. Both forms must read back
        // as 0xFF000013.
        const char* pcColor = iVersion == 4 ? "-13" : "0xFF000013";
        if (iVersion <= 1)
        {
            kReader.Add("MinAngle", 10.0).Add("MaxAngle", 110.0).Add("GaugeImageID", 1).Add("NeedleImageID", 2);
            kReader.Add("NeedleColor", pcColor).Add("NeedleLength", 40.0).Add("Simulate", true);
            AddBar();
        }
        else
        {
            AddBar();
            kReader.AddTag("GUIGauge").Add("MinAngle", 10.0).Add("MaxAngle", 110.0);
            kReader.Add("GaugeImageID", 1).Add("NeedleImageID", 2).Add("NeedleColor", pcColor);
            if (iVersion >= 3)
                kReader.Add("ShadowColor", "0xFF445566");
            kReader.Add("NeedleLength", 40.0);
            if (iVersion >= 3)
                kReader.Add("NeedleWidth", 7.0);
            kReader.Add("Simulate", true).AddTag("/GUIGauge");
        }
        pkGauge->ReadFromStream();
        // Zero remaining entries shows that the read consumed every field the record holds, no
        // more and no fewer.
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_FLOAT_EQ(60.0f, pkGauge->GetNeedleAngle());
        EXPECT_EQ(40.0f, pkGauge->GetNeedleLength());
        EXPECT_EQ(iVersion >= 3 ? 7.0f : 3.0f, pkGauge->GetNeedleWidth());
        EXPECT_EQ(iVersion >= 3 ? 0xFF445566u : 0xFF999999u, pkGauge->GetColorValue(CGUIGauge::INDEX_COLOR_SHADOW));
        EXPECT_EQ(0xFF000013u, pkGauge->GetColorValue(CGUIGauge::INDEX_COLOR_NEEDLE));
        EXPECT_TRUE(pkGauge->IsAnimating());
        EXPECT_EQ(2, pkGauge->GetNeedleImage());
        // A fresh gauge for each version keeps values from one record out of the next.
        m_pkRoot->RemoveObject(pkGauge);
        delete pkGauge;
    }
    // Every load of image 1 made while reading must be matched by an unload once the gauges are
    // deleted.
    EXPECT_EQ(Loads(1), Unloads(1));
}

// The record breaks off after NeedleImageID, so reading throws before any image is taken over.
TEST_F(GUIGauges, FailingRecordKeepsTheHeldImages)
{
    m_pkGauge->SetImages(1, 2);
    MemoryStreamReader kReader;
    kReader.Add("ClassVersion", 1).Add("MinAngle", 10.0).Add("MaxAngle", 110.0).Add("GaugeImageID", 3);
    kReader.Add("NeedleImageID", 4);
    EXPECT_THROW(m_pkGauge->ReadFromStream(), CGUIStreamingException);
    // Neither of the new images 3 and 4 was loaded. Images 1 and 2 each count only the one request
    // that SetImages made.
    EXPECT_EQ(0u, Loads(3) + Loads(4));
    EXPECT_EQ(1u, TakeRequests(1));
    EXPECT_EQ(1u, TakeRequests(2));
}
