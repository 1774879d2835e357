/*
 * Tests the analogue clock. It checks how seconds of the day become text for the data pool and
 * angles for the three hands, how line and image hands are drawn, how text values are read, and
 * how stream records set the time, colours, needles and the one-second tick. The fixture owns one
 * 300 x 300 clock under the root, and m_kObserver on its data pool connector collects each text
 * the clock publishes; Tick advances the test clock and then runs the timer.
 */
#include "Include/Core/Control/GUIClock.h"

#include "comps/eC/code/GUITextIntake.h"
#include "core/GUITimer.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/DryHeapLines.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// A 300 x 300 clock at (0, 0), centre (150, 150); images 1 to 4 are 20 x 200,
// 10 x 60, 8 x 100 and 4 x 120.
class GUIClocks : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        m_pkClock = new CGUIClock;
        m_pkRoot->AddObject(m_pkClock);
        m_pkClock->SetWidth(300);
        m_pkClock->SetHeight(300);
        m_pkClock->GetDataPoolConnector()->AddObserver(&m_kObserver);
    }

    // The lines of a redraw as "x1,y1,x2,y2 width W colour AARRGGBB".
    Strings Lines()
    {
        Redraw();
        Strings kResult;
        // Colours are paired with lines by position; a line with no recorded colour shows as
        // 00000000.
        size_t uiColor = 0;
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
        {
            if (kCall.kWhat != "Line")
                continue;
            char acColor[16];
            std::snprintf(acColor, sizeof(acColor), "%08X",
                          uiColor < m_pkGfx->m_kColors.size() ? m_pkGfx->m_kColors[uiColor] : 0u);
            ++uiColor;
            kResult.push_back(RectText(kCall.kRect) + " width " + std::to_string(int(kCall.fLineWidth)) + " colour " +
                              acColor);
        }
        return kResult;
    }

    // A record of the version, at the start time, with the images and the flags.
    static void AddRecord(MemoryStreamReader& kReader, int iVersion, int iHours, const ImageResource_t (&aeImages)[4],
                          bool bShadows, bool bAutoStart)
    {
        kReader.Add("ClassVersion", iVersion);
        AddControlObjectRecord(kReader, CGUIRect(0, 0, 300, 300));
        // The 68 minutes are more than an hour, so the record tests can check the wrap.
        kReader.AddTag("GUIClock").Add("StartHours", iHours).Add("StartMinutes", 68).Add("StartSeconds", 30);
        // Version 2 and later name the hour colour as property -13, while version 1 gives it
        // literally.
        const char* pcColor = iVersion >= 2 ? "-13" : "0xFF00FF00";
        kReader.Add("ImageIDBackground", aeImages[0]).Add("ImageIDHourHandle", aeImages[1]);
        kReader.Add("HourNeedleColor", pcColor).Add("HourNeedleLength", 40.0).Add("HourNeedleWidth", 5.0);
        kReader.Add("ImageIDMinuteHandle", aeImages[2]).Add("MinuteNeedleColor", "0xFF010203");
        kReader.Add("MinuteNeedleLength", 90.0).Add("MinuteNeedleWidth", 4.0);
        kReader.Add("ImageIDSecondHandle", aeImages[3]).Add("SecondNeedleColor", "0xFF040506");
        kReader.Add("SecondNeedleLength", 100.0).Add("SecondNeedleWidth", 2.0);
        kReader.Add("ShowSecondHandle", true).Add("Shadows", bShadows).Add("ShadowColor", "0x80000000");
        kReader.Add("AutoStart", bAutoStart).AddTag("/GUIClock");
    }

    void Tick(unsigned int uiMs)
    {
        m_kClock.Advance(uiMs);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }

    TestClock m_kClock;
    CGUIClock* m_pkClock = nullptr;
    ValueRecorder m_kObserver;
};
}  // namespace

// The hour angle is hours * 30 + minutes / 2 with no wrap at 360: 12:34:56 gives 360 + 17 = 377.
// The minute angle is minutes * 6 + seconds / 10, here 204 + 5.6 = 209.6, and the second angle is
// seconds * 6 = 336. Values past a day wrap, so 86405 becomes 00:00:05.
TEST_F(GUIClocks, SecondsOfTheDayGiveTimeAnglesAndText)
{
    const struct
    {
        unsigned int uiSeconds;
        const char* pcText;
        float fHour, fMinute, fSecond;
    } ckCases[] = {
        {45296, "12:34:56", 377.0f, 209.6f, 336.0f},
        {86405, "00:00:05", 0.0f, 0.5f, 30.0f},
        {86399, "23:59:59", 719.5f, 359.9f, 354.0f},
        {29410, "08:10:10", 245.0f, 61.0f, 60.0f},
        {33549, "09:19:09", 279.5f, 114.9f, 54.0f},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcText);
        m_kObserver.m_vTexts.clear();
        EXPECT_TRUE(m_pkClock->SetValue(CGUIValue(kCase.uiSeconds)));
        EXPECT_EQ(Strings{kCase.pcText}, m_kObserver.m_vTexts);
        Redraw();
        EXPECT_FLOAT_EQ(kCase.fHour, m_pkClock->GetHourAngle());
        EXPECT_FLOAT_EQ(kCase.fMinute, m_pkClock->GetMinuteAngle());
        EXPECT_FLOAT_EQ(kCase.fSecond, m_pkClock->GetSecondAngle());
    }
    // A bound entry hands the text back: the clock keeps its time.
    m_kObserver.m_vTexts.clear();
    // A text is read back as a time, and a plain number as seconds, so "7" becomes 00:00:07.
    m_pkClock->SetValue(CGUIValue(eC_String("10:08:30"), CGUIValue::VALUE_STRING));
    m_pkClock->SetValue(CGUIValue(eC_String("7"), CGUIValue::VALUE_STRING));
    EXPECT_EQ((Strings{"10:08:30", "00:00:07"}), m_kObserver.m_vTexts);
}

// A time text whose 8-bit copy finds no room is no time: the clock keeps its own,
// says so and hands nothing on, while the same text is read where the copy is
// had. (It was read as the number its first digits make: 00:00:12.)
TEST_F(GUIClocks, ATimeTextThatCannotBeReadLeavesTheTime)
{
    // The text is 8 characters of time followed by 2992 spaces, 3000 in all.
    const CGUIValue kTime(eC_String((std::string("12:30:00") + std::string(2992, ' ')).c_str()),
                          CGUIValue::VALUE_STRING);
    const struct
    {
        const char* pcName;
        size_t uiFree;
        const char* pcShown;
        DryHeapLines::Lines_t kLines;
    } ckCases[] = {
        // Room for the text, not for its 8-bit copy beside it.
        {"no room for the 8-bit copy", static_cast<size_t>(CGUITextIntake::StringCost(3000)) + 1000, "10:20:30",
         {"ERROR: CGUIClock::SetValue: A text of 3000 characters does not fit into the free memory; it is "
          "refused.\n"}},
        {"room for both", 1 << 20, "12:30:00", {}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        // Each case starts from 10:20:30, so a refused text visibly leaves the time alone.
        m_pkClock->SetTimeInSeconds(10 * 3600 + 20 * 60 + 30);
        m_kObserver.m_vTexts.clear();
        m_kObserver.m_vTexts.reserve(4);
        const DryHeapLines::Lines_t kLines =
            DryHeapLines::LinesOf(DryHeapLines::OutputWithFree(c.uiFree, [&]() { m_pkClock->SetValue(kTime); }));
        char acShown[16];
        std::snprintf(acShown, sizeof(acShown), "%02u:%02u:%02u", m_pkClock->GetHours(), m_pkClock->GetMinutes(),
                      m_pkClock->GetSeconds());
        EXPECT_EQ(c.pcShown, std::string(acShown));
        EXPECT_EQ(c.kLines, kLines);
        // Only an accepted text is published.
        EXPECT_EQ(c.kLines.empty() ? Strings{c.pcShown} : Strings(), m_kObserver.m_vTexts);
    }
}

TEST_F(GUIClocks, LineHandsWithAndWithoutShadow)
{
    // 03:00:15: hour hand right, minute hand at 1.5 degrees, second hand at 90.
    m_pkClock->SetValue(CGUIValue(3u * 3600u + 15u));
    EXPECT_EQ((Strings{"150,150,200,150 invalid width 6 colour FFFF0000",
                       "150,150,153.665,10.048 invalid width 3 colour FFFF0000",
                       "150,150,290,150 width 1 colour FFFF0000"}),
              Lines());
    // Each shadow is drawn before its hand, lower by the hand's width: 6 for the hour hand, 3 for
    // the minute hand.
    m_pkClock->SetShadows(true);
    m_pkClock->SetSecondHandShown(false);
    EXPECT_EQ((Strings{"150,156,200,156 invalid width 6 colour FF000000",
                       "150,150,200,150 invalid width 6 colour FFFF0000",
                       "150,153,153.665,13.048 invalid width 3 colour FF000000",
                       "150,150,153.665,10.048 invalid width 3 colour FFFF0000"}),
              Lines());
}

// Each hand image is centred on the clock centre, so the 10 x 60 hour image goes to 145,120, and
// it is turned by its hand angle plus 90 (377 + 90 = 467). The background is scaled to the whole
// 300 x 300 clock.
TEST_F(GUIClocks, ImageHandsTurnAboutTheirCentre)
{
    MakeImage(1, 20, 200);
    MakeImage(2, 10, 60);
    MakeImage(3, 8, 100);
    MakeImage(4, 4, 120);
    m_pkClock->SetImages(1, 2, 3, 4);
    m_pkClock->SetValue(CGUIValue(45296u));
    Redraw();
    // Image hands draw no lines.
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ((Strings{"1 src 0,0 20x200 dst 0,0 300x300 alpha 255 angle 0 centre 0.5,0.5",
                       "2 src 0,0 10x60 dst 145,120 10x60 alpha 255 angle 467 centre 0.5,0.5",
                       "3 src 0,0 8x100 dst 146,100 8x100 alpha 255 angle 299.6 centre 0.5,0.5",
                       "4 src 0,0 4x120 dst 148,90 4x120 alpha 255 angle 426 centre 0.5,0.5"}),
              m_pkGfx->m_kBlits);
}

TEST_F(GUIClocks, RecordsOfBothVersionsAndTheTick)
{
    // Property -13 holds the colour that the version 2 record names, so both versions give the
    // same hour colour.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(-13, 0xFF00FF00u);
    const ImageResource_t aeNone[4] = {0, 0, 0, 0};
    for (int iVersion : {1, 2})
    {
        for (bool bAutoStart : {false, true})
        {
            SCOPED_TRACE(std::to_string(iVersion) + (bAutoStart ? " auto" : ""));
            MemoryStreamReader kReader;
            AddRecord(kReader, iVersion, 25, aeNone, true, bAutoStart);
            m_pkClock->ReadFromStream();
            EXPECT_EQ(0u, kReader.GetRemaining());
            // Hours modulo 24, minutes modulo 60.
            EXPECT_EQ(1, m_pkClock->GetHours());
            // The 68 minutes do not carry into the hours: 25 hours becomes 1, and 68 minutes
            // becomes 8.
            EXPECT_EQ(8, m_pkClock->GetMinutes());
            EXPECT_EQ(30, m_pkClock->GetSeconds());
            EXPECT_EQ(3600.0f + 480.0f + 30.0f, m_pkClock->GetTime());
            EXPECT_EQ(0xFF00FF00u, m_pkClock->GetColorValue(CGUIClock::INDEX_COLOR_HOUR));
            // Only the version 2 record, which names -13, leaves the hour colour's kind at 1.
            EXPECT_EQ(iVersion == 2, m_pkClock->GetColorProperty(CGUIClock::INDEX_COLOR_HOUR).ubKind == 1);
            EXPECT_EQ(0x80000000u, m_pkClock->GetColorValue(CGUIClock::INDEX_COLOR_SHADOW));
            EXPECT_EQ(40.0f, m_pkClock->GetNeedleLength(0));
            EXPECT_EQ(2.0f, m_pkClock->GetNeedleWidth(2));
            EXPECT_TRUE(m_pkClock->HasShadows());
            EXPECT_EQ(bAutoStart, m_pkClock->IsAnimating());
            m_kObserver.m_vTexts.clear();
            // 999 ms is short of a second, so nothing ticks; one more millisecond makes 1000 and
            // publishes 01:08:31 when auto-start is on.
            Tick(999);
            EXPECT_TRUE(m_kObserver.m_vTexts.empty());
            Tick(1);
            // A late call (1.5 s) still advances one second only.
            Tick(1500);
            EXPECT_EQ(bAutoStart ? (Strings{"01:08:31", "01:08:32"}) : Strings{}, m_kObserver.m_vTexts);
        }
    }
}

TEST_F(GUIClocks, FailingRecordLeavesOneRequestPerImage)
{
    const ImageResource_t aeImages[4] = {1, 2, 3, 4};
    const auto ReadGood = [&]() {
        MemoryStreamReader kReader;
        // The good record holds images 1 to 4 and starts the tick.
        AddRecord(kReader, 2, 10, aeImages, false, true);
        m_pkClock->ReadFromStream();
    };
    ReadGood();
    {
        // Breaks after two image IDs: the images held before are released, the
        // ones read are never requested, and the tick stops.
        MemoryStreamReader kShort;
        kShort.Add("ClassVersion", 2);
        AddControlObjectRecord(kShort, CGUIRect(0, 0, 300, 300));
        kShort.AddTag("GUIClock").Add("StartHours", 1).Add("StartMinutes", 2).Add("StartSeconds", 3);
        kShort.Add("ImageIDBackground", 5).Add("ImageIDHourHandle", 6);
        EXPECT_THROW(m_pkClock->ReadFromStream(), CGUIStreamingException);
    }
    // The failed read stops the tick.
    EXPECT_FALSE(m_pkClock->IsAnimating());
    for (ImageResource_t eImage = 1; eImage <= 4; ++eImage)
        EXPECT_EQ(1u, Unloads(eImage)) << eImage;
    // IDs 5 and 6, read before the break, are never loaded.
    EXPECT_EQ(0u, Loads(5) + Loads(6));
    m_pkGfx->m_kLoads.clear();
    // A second good read leaves each image with exactly one request.
    ReadGood();
    for (ImageResource_t eImage = 1; eImage <= 4; ++eImage)
        EXPECT_EQ(1u, TakeRequests(eImage)) << eImage;
}
