#include "Include/Core/Control/GUICalendar.h"

#include "resources/DataPoolConnector.h"
#include "tests/support/ImageControlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// A 280 x 240 calendar at (0, 0): cells of 40 x 30 under a headline band and a
// weekday band of 30 each; texts are 10 px a character and 12 px high.
class GUICalendars : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        m_pkCalendar = new CGUICalendar;
        m_pkRoot->AddObject(m_pkCalendar);
        m_pkCalendar->SetWidth(280);
        m_pkCalendar->SetHeight(240);
        m_pkCalendar->GetDataPoolConnector()->AddObserver(&m_kObserver);
        // The positions count from the first redraw on.
        Redraw();
    }

    // The texts drawn, "Text x,y text", and the colours set.
    Strings Texts()
    {
        Redraw();
        return Calls("Text");
    }

    // A press, a move beyond the drag threshold and the release at the end.
    static void Swipe(int iX, int iY, int iDeltaX, int iDeltaY)
    {
        Pointer(EVENT_LEFT_BUTTON_DOWN, iX, iY);
        Pointer(EVENT_POINTER_MOVE, iX + iDeltaX, iY + iDeltaY);
        Pointer(EVENT_LEFT_BUTTON_UP, iX + iDeltaX, iY + iDeltaY);
    }

    // A record of the version with the date, fonts 3, 4 and 3, images 1 and 2, and,
    // from version 4, January and Monday as text IDs 1 and 2, the rest plain.
    static void AddRecord(MemoryStreamReader& kReader, int iVersion, int iDay, int iMonth, unsigned int uiYear)
    {
        kReader.Add("ClassVersion", iVersion);
        AddControlObjectRecord(kReader, CGUIRect(0, 0, 280, 240));
        kReader.AddTag("GUICalendar").Add("Day", iDay).Add("Month", iMonth).Add("Year", uiYear);
        kReader.Add("DayWidth", 0.0).Add("DayHeight", 0.0).Add("ShowHeadLine", true).Add("HeadlineHeight", 30.0);
        const char* pcColor = iVersion >= 2 ? "-13" : "0xFF000013";
        kReader.Add("HeadLineFont", 3).Add("HeadLineColor", pcColor).Add("BackgroundImage", 1);
        kReader.AddTag("NinePatchBorders").Add("Top", 1).Add("Bottom", 2).Add("Left", 3).Add("Right", 4);
        kReader.AddTag("/NinePatchBorders").Add("MarkerImage", 2);
        kReader.AddTag("NinePatchBorders").Add("Top", 5).Add("Bottom", 5).Add("Left", 5).Add("Right", 5);
        kReader.AddTag("/NinePatchBorders");
        kReader.Add("Font", 4).Add("FontColor", "0xFF112233").Add("InactiveFont", 3).Add("InactiveColor", pcColor);
        if (iVersion >= 3)
            kReader.Add("ShowWeekDays", true);
        kReader.Add("FirstDayOfWeek", 8).Add("FillEmptySpaces", true).Add("TouchControl", true);
        if (iVersion >= 4)
        {
            kReader.AddTag("MonthTexts").Add("TextID", 1);
            for (int iMonth = 2; iMonth <= 12; ++iMonth)
                kReader.Add("TextID", -1).Add("Text", ("M" + std::to_string(iMonth)).c_str());
            kReader.AddTag("/MonthTexts").AddTag("DayTexts");
            for (int iDay = 0; iDay < 7; ++iDay)
            {
                kReader.Add("TextID", iDay == 1 ? 2 : -1);
                if (iDay != 1)
                    kReader.Add("Text", ("D" + std::to_string(iDay)).c_str());
            }
            kReader.AddTag("/DayTexts");
        }
        kReader.AddTag("/GUICalendar");
    }

    CGUICalendar* m_pkCalendar = nullptr;
    ValueRecorder m_kObserver;
};
}  // namespace

TEST_F(GUICalendars, WeekdayAndLengthOfMonths)
{
    const struct
    {
        unsigned int uiYear;
        unsigned char ubMonth;
        unsigned char ubWeekday;
        unsigned char ubDays;
    } ckCases[] = {
        {2019, 1, 2, 31}, {2000, 2, 2, 29}, {1900, 2, 4, 28}, {2100, 2, 1, 28}, {2015, 2, 0, 28},
        {2024, 2, 4, 29}, {2019, 12, 0, 31}, {1, 1, 1, 31},   {3000, 4, 2, 30}, {2023, 3, 3, 31},
        {1800, 2, 6, 28},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.uiYear) + "-" + std::to_string(kCase.ubMonth));
        EXPECT_EQ(kCase.ubWeekday, CGUICalendar::WeekdayOfFirst(kCase.uiYear, kCase.ubMonth));
        EXPECT_EQ(kCase.ubDays, CGUICalendar::DaysInMonth(kCase.uiYear, kCase.ubMonth));
    }
}

TEST_F(GUICalendars, MonthGridWithNeighbouringDays)
{
    // January 2019, Monday first: the 31st of December in column 0, the 1st in column 1.
    m_pkCalendar->SetDate(2019, 1, 1);
    EXPECT_EQ(1, m_pkCalendar->GetFirstColumn());
    Strings kTexts = Texts();
    ASSERT_EQ(1u + 7u + 1u + 31u + 3u, kTexts.size());
    EXPECT_EQ("Text 80,9 January 2019", kTexts[0]);
    EXPECT_EQ("Text 15,39 M", kTexts[1]);
    EXPECT_EQ("Text 255,39 S", kTexts[7]);
    EXPECT_EQ("Text 10,69 31", kTexts[8]);
    EXPECT_EQ("Text 55,69 1", kTexts[9]);
    EXPECT_EQ("Text 255,69 6", kTexts[14]);
    EXPECT_EQ("Text 15,99 7", kTexts[15]);
    EXPECT_EQ("Text 130,189 31", kTexts[39]);
    EXPECT_EQ("Text 175,189 1", kTexts[40]);
    EXPECT_EQ("Text 255,189 3", kTexts[42]);
    // Headline and weekdays, the grey December, the blue January, grey February.
    EXPECT_EQ((std::vector<unsigned int>{0xFF000000u, 0xFF000000u, 0xFF888888u, 0xFF0088AAu, 0xFF888888u}),
              m_pkGfx->m_kColors);

    // February 2015, Sunday first: exactly four rows, then a whole grey row 1 to 7.
    m_pkCalendar->SetFirstDayOfWeek(0);
    m_pkCalendar->SetDate(2015, 2, 1);
    kTexts = Texts();
    ASSERT_EQ(1u + 7u + 28u + 7u, kTexts.size());
    EXPECT_EQ("Text 15,69 1", kTexts[8]);
    EXPECT_EQ("Text 250,159 28", kTexts[35]);
    EXPECT_EQ("Text 15,189 1", kTexts[36]);
    EXPECT_EQ("Text 255,189 7", kTexts[42]);
}

TEST_F(GUICalendars, TapSelectsADayOfTheShownMonthOnly)
{
    m_pkCalendar->SetDate(2019, 1, 1);
    m_kObserver.m_vTexts.clear();
    // The 15th: row 2, column 1.
    Tap(60, 135);
    EXPECT_EQ(15, m_pkCalendar->GetDay());
    // The last day: row 4, column 3.
    Tap(140, 195);
    EXPECT_EQ(31, m_pkCalendar->GetDay());
    // The 31st of December, the headline band and the first trailing day change nothing.
    Tap(10, 75);
    Tap(100, 10);
    Tap(175, 195);
    EXPECT_EQ(31, m_pkCalendar->GetDay());
    // The tap does not look at the touch control.
    m_pkCalendar->SetTouchControl(false);
    Tap(260, 75);
    EXPECT_EQ(6, m_pkCalendar->GetDay());
    EXPECT_EQ((Strings{"2019-01-15", "2019-01-31", "2019-01-06"}), m_kObserver.m_vTexts);
}

TEST_F(GUICalendars, SwipesChangeYearOrMonth)
{
    const struct
    {
        unsigned int uiYear;
        unsigned char ubMonth, ubDay;
        int iDeltaX, iDeltaY;
        const char* pcDate;
    } ckCases[] = {
        {2019, 1, 1, -50, 30, "2020-01-01"},   // left: next year
        {2019, 1, 1, 50, -30, "2018-01-01"},   // right: previous year
        {2019, 3, 5, -30, 50, "2019-02-05"},   // down: previous month
        {2019, 3, 31, 30, -50, "2019-04-30"},  // up: next month, the day clamped
        {2019, 12, 9, 0, -50, "2020-01-09"},
        {2019, 1, 9, 0, 50, "2018-12-09"},
        {2019, 3, 5, 30, 30, "2019-03-05"},  // below the threshold: nothing
        {2019, 3, 5, 40, 40, "2018-03-05"},  // at it, equal: the year
        {2019, 3, 5, -39, 39, "2019-03-05"},
        // Year 1 is the first: neither the year nor the month goes back before it.
        {1, 5, 5, 50, 0, "1-05-05"},
        {1, 1, 5, 0, 50, "1-01-05"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcDate);
        m_pkCalendar->SetDate(kCase.uiYear, kCase.ubMonth, kCase.ubDay);
        m_kObserver.m_vTexts.clear();
        // The press and the release as the event handler passes them on.
        m_pkCalendar->DoButtonDown(140, 150);
        EXPECT_TRUE(m_pkCalendar->DoDragEnd(140.0f + kCase.iDeltaX, 150.0f + kCase.iDeltaY));
        const std::string kShown = std::to_string(m_pkCalendar->GetYear()) + "-" +
                                   (m_pkCalendar->GetMonth() < 10 ? "0" : "") +
                                   std::to_string(m_pkCalendar->GetMonth()) + "-" +
                                   (m_pkCalendar->GetDay() < 10 ? "0" : "") + std::to_string(m_pkCalendar->GetDay());
        EXPECT_EQ(kCase.pcDate, kShown);
        EXPECT_EQ(kShown, m_kObserver.m_vTexts.empty() ? kShown : m_kObserver.m_vTexts.back());
    }
    // Through the event handler; without touch control presses and drags are not taken.
    m_pkCalendar->SetDate(2019, 3, 5);
    Swipe(140, 150, -50, 0);
    EXPECT_EQ(2020u, m_pkCalendar->GetYear());
    m_pkCalendar->SetTouchControl(false);
    EXPECT_FALSE(m_pkCalendar->DoButtonDown(140, 150));
    EXPECT_FALSE(m_pkCalendar->DoDragEnd(90, 150));
    EXPECT_EQ(2020u, m_pkCalendar->GetYear());
}

TEST_F(GUICalendars, RecordsOfEveryVersionCorrectTheDate)
{
    const struct
    {
        int iDay, iMonth;
        unsigned int uiYear;
        const char* pcDate;
    } ckDates[] = {
        {40, 13, 5000, "3000-01-01"}, {31, 2, 2000, "2000-02-29"}, {0, 0, 0, "1-01-00"}, {31, 0, 1, "1-01-31"},
        {7, 3, 2019, "2019-03-07"},
    };
    for (int iVersion = 1; iVersion <= 4; ++iVersion)
    {
        for (const auto& kDate : ckDates)
        {
            SCOPED_TRACE(std::to_string(iVersion) + " " + kDate.pcDate);
            m_kObserver.m_vTexts.clear();
            MemoryStreamReader kReader;
            AddRecord(kReader, iVersion, kDate.iDay, kDate.iMonth, kDate.uiYear);
            m_pkCalendar->ReadFromStream();
            EXPECT_EQ(0u, kReader.GetRemaining());
            EXPECT_EQ(kDate.pcDate, m_kObserver.m_vTexts.empty() ? "" : m_kObserver.m_vTexts.back());
            EXPECT_EQ(1, m_pkCalendar->GetFirstDayOfWeek());
            EXPECT_EQ(0xFF112233u, m_pkCalendar->GetColorValue(CGUICalendar::INDEX_ACTIVECOLOR));
            EXPECT_EQ(0xFF000013u, m_pkCalendar->GetColorValue(CGUICalendar::INDEX_INACTIVECOLOR));
            EXPECT_EQ(iVersion >= 2, m_pkCalendar->GetColorProperty(CGUICalendar::INDEX_HEADLINECOLOR).ubKind == 1);
            EXPECT_EQ(iVersion >= 4 ? "Hello" : "January", ToStd(m_pkCalendar->GetMonthName(1)));
            EXPECT_EQ(iVersion >= 4 ? "M12" : "December", ToStd(m_pkCalendar->GetMonthName(12)));
            EXPECT_EQ(iVersion >= 4 ? "World" : "M", ToStd(m_pkCalendar->GetWeekdayName(1)));
        }
    }
}

TEST_F(GUICalendars, LanguageChangeRenamesTextIDsOnly)
{
    MemoryStreamReader kReader;
    AddRecord(kReader, 4, 1, 1, 2019);
    m_pkCalendar->ReadFromStream();
    CGUILocalisationHandler& kLanguage = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    kLanguage.GetTable().SetText(1, "Januar");
    kLanguage.GetTable().SetText(2, "Mo");
    kLanguage.NotifyObservers();
    EXPECT_EQ("Januar", ToStd(m_pkCalendar->GetMonthName(1)));
    EXPECT_EQ("M2", ToStd(m_pkCalendar->GetMonthName(2)));
    EXPECT_EQ("Mo", ToStd(m_pkCalendar->GetWeekdayName(1)));
    EXPECT_EQ("D0", ToStd(m_pkCalendar->GetWeekdayName(0)));
    const Strings kTexts = Texts();
    EXPECT_EQ("Text 85,9 Januar 2019", kTexts[0]);
}

TEST_F(GUICalendars, FailingRecordLeavesOneRequestPerResource)
{
    {
        MemoryStreamReader kReader;
        AddRecord(kReader, 4, 1, 1, 2019);
        m_pkCalendar->ReadFromStream();
    }
    {
        // Breaks after the first font: what was held is released, nothing new held.
        MemoryStreamReader kShort;
        kShort.Add("ClassVersion", 4);
        AddControlObjectRecord(kShort, CGUIRect(0, 0, 280, 240));
        kShort.AddTag("GUICalendar").Add("Day", 1).Add("Month", 1).Add("Year", 2019);
        kShort.Add("DayWidth", 0.0).Add("DayHeight", 0.0).Add("ShowHeadLine", true).Add("HeadlineHeight", 30.0);
        kShort.Add("HeadLineFont", 4).Add("HeadLineColor", "-13").Add("BackgroundImage", 5);
        EXPECT_THROW(m_pkCalendar->ReadFromStream(), CGUIStreamingException);
    }
    EXPECT_EQ(CountOf("LoadFont 3"), CountOf("UnloadFont 3"));
    EXPECT_EQ(CountOf("LoadFont 4"), CountOf("UnloadFont 4"));
    EXPECT_EQ(0u, Loads(5));
    EXPECT_EQ(1u, Unloads(1));
    EXPECT_EQ(0, m_pkCalendar->GetFont());
    m_pkGfx->m_kLoads.clear();
    MemoryStreamReader kReader;
    AddRecord(kReader, 4, 1, 1, 2019);
    m_pkCalendar->ReadFromStream();
    EXPECT_EQ(1u, TakeRequests(1));
    EXPECT_EQ(1u, TakeRequests(2));
}
