/*
 * Shows one month as a grid of day cells below an optional month-and-year headline and weekday
 * row, and lets the user pick a day by clicking or step through months and years by swiping. Every
 * change of date, first weekday, header flag or size goes through UpdateValues. It normalises the
 * date and derives the month's first weekday, its length, the grid column of day 1 and the cell
 * sizes, which DoDraw and DoClick read, and it publishes the date to a connected data pool. Month
 * and weekday names are either literal strings or text IDs resolved through the localisation
 * handler, and the control observes language changes only while at least one ID is set.
 * ReadFromStream and WriteToStream use the same field order, and older stream versions skip the
 * fields that came later.
 */
#include "Include/Core/Control/GUICalendar.h"

#include "comps/eC/code/StringOperations.h"
#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

namespace
{
// English defaults for the names, replaced by streamed literals or localised texts. Weekday index
// 0 is Sunday, matching the numbering WeekdayOfFirst returns.
const char* const capcMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
const char* const capcWeekdayNames[7] = {"S", "M", "T", "W", "T", "F", "S"};
// February holds 28 here; DaysInMonth adds the leap day.
const unsigned char caubDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace

CGUICalendar::CGUICalendar()
    : m_ubDay(0),
      m_ubMonth(0),
      m_uiYear(0),
      m_fDayWidth(0.0f),
      m_fDayHeight(0.0f),
      m_bShowHeadline(false),
      m_fHeadlineHeight(0.0f),
      m_eHeadlineFont(0),
      m_eBackground(0),
      m_eMarker(0),
      m_eFont(0),
      m_eInactiveFont(0),
      m_bShowWeekdays(false),
      m_ubFirstDayOfWeek(0),
      m_bFillEmptySpaces(false),
      m_bTouchControl(false),
      m_aeMonthTextIDs(),
      m_aeWeekdayTextIDs(),
      m_ubFirstWeekday(0),
      m_ubDaysInMonth(0),
      m_fCellWidth(0.0f),
      m_fCellHeight(0.0f),
      m_fPressX(0.0f),
      m_fPressY(0.0f),
      m_fHeaderHeight(0.0f),
      m_ubFirstColumn(0)
{
    Init();
}

// DeInit releases the font and image requests, and the control then unregisters from the
// localisation handler so the handler keeps no pointer to it.
CGUICalendar::~CGUICalendar()
{
    DeInit();
    ObserveLanguage(false);
}

// Defaults are 1 January 2019, the headline and weekday row shown at 30 each, weeks starting on
// day 1 (Monday in the Sunday-based numbering), leading and trailing days filled, and swiping on.
// The three colour slots get fixed ARGB defaults, every name falls back to the English table with
// no text ID, and UpdateValues derives the grid for this date.
void CGUICalendar::Init()
{
    SetXMLTag("GUICalendar");
    m_ubDay = 1;
    m_ubMonth = 1;
    m_uiYear = 2019;
    m_fDayWidth = 0.0f;
    m_fDayHeight = 0.0f;
    m_bShowHeadline = true;
    m_fHeadlineHeight = 30.0f;
    m_kBackgroundBorders = CGUINinePatch();
    m_kMarkerBorders = CGUINinePatch(5, 5, 5, 5);
    m_bShowWeekdays = true;
    m_ubFirstDayOfWeek = 1;
    m_bFillEmptySpaces = true;
    m_bTouchControl = true;
    AddColorProperty(INDEX_HEADLINECOLOR, false, 0xFF000000u, 0);
    AddColorProperty(INDEX_ACTIVECOLOR, false, 0xFF0088AAu, 0);
    AddColorProperty(INDEX_INACTIVECOLOR, false, 0xFF888888u, 0);
    for (unsigned int uiMonth = 0; uiMonth < 12; ++uiMonth)
    {
        m_aeMonthTextIDs[uiMonth] = NO_TEXT_ID;
        m_akMonthNames[uiMonth] = capcMonthNames[uiMonth];
    }
    for (unsigned int uiDay = 0; uiDay < 7; ++uiDay)
    {
        m_aeWeekdayTextIDs[uiDay] = NO_TEXT_ID;
        m_akWeekdayNames[uiDay] = capcWeekdayNames[uiDay];
    }
    UpdateValues();
}

void CGUICalendar::DeInit()
{
    NImageRequests::Release(m_eBackground);
    NImageRequests::Release(m_eMarker);
    NFontRequests::Release(m_eHeadlineFont);
    NFontRequests::Release(m_eFont);
    NFontRequests::Release(m_eInactiveFont);
}

// Maps months 1 to 12 onto table indices 0 to 11 through (month + 11) % 12, so a month of 0 reads
// as December. Gregorian leap rule: a year divisible by 400, or by 4 but not by 100, so 2000 gives
// February 29 days and 1900 gives 28. Only index 1, February, gets the extra day.
unsigned char CGUICalendar::DaysInMonth(unsigned int uiYear, unsigned char ubMonth)
{
    const unsigned int uiIndex = (ubMonth + 11u) % 12u;
    const bool bLeap = uiYear % 400 == 0 || (uiYear % 4 == 0 && uiYear % 100 != 0);
    return static_cast<unsigned char>(caubDaysInMonth[uiIndex] + (uiIndex == 1 && bLeap ? 1 : 0));
}

// Returns the weekday of the month's 1st, 0 for Sunday through 6 for Saturday, as a running day
// count modulo 7. January and February become shifted months 10 and 11 of the previous year. (306
// * shifted + 5) / 10 is the count of days from March 1 to the month's first day, for example 31
// for April. Worked example for January 2019: shifted 10, years 2018, count 737368, and 737368 % 7
// = 2, a Tuesday.
unsigned char CGUICalendar::WeekdayOfFirst(unsigned int uiYear, unsigned char ubMonth)
{
    // Counted from March, so that the leap day ends the year.
    const uint32_t uiShifted = (ubMonth + 9u) % 12u;
    const uint32_t uiYears = uiYear - uiShifted / 10u;
    const uint32_t uiDays =
        365u * uiYears + uiYears / 4u - uiYears / 100u + uiYears / 400u + (306u * uiShifted + 5u) / 10u + 3u;
    return static_cast<unsigned char>(uiDays % 7u);
}

// Must run after any change to the date, the first day of the week, the header flags or the size,
// because DoDraw and DoClick read only the members derived here. The day is only capped to the
// month's length, so day 31 in a switch to February 2019 becomes 28.
void CGUICalendar::UpdateValues()
{
    m_ubFirstDayOfWeek %= 7;
    // A month left open reads as January; below year 1 the weekday formula wraps.
    if (m_ubMonth == 0 || m_ubMonth > 12)
        m_ubMonth = 1;
    if (m_uiYear < 1)
        m_uiYear = 1;
    m_ubFirstWeekday = WeekdayOfFirst(m_uiYear, m_ubMonth);
    m_ubDaysInMonth = DaysInMonth(m_uiYear, m_ubMonth);
    if (m_ubDay > m_ubDaysInMonth)
        m_ubDay = m_ubDaysInMonth;
    // The weekday row reuses the headline height, so with both rows shown the default header is 60
    // high.
    m_fHeaderHeight = (m_bShowHeadline ? m_fHeadlineHeight : 0.0f) + (m_bShowWeekdays ? m_fHeadlineHeight : 0.0f);
    // A day width or height of 0 means the cells share the control: 7 columns across, and 6 rows
    // below the header, which is enough for any month.
    m_fCellWidth = m_fDayWidth != 0.0f ? m_fDayWidth : GetWidth() / 7.0f;
    m_fCellHeight = m_fDayHeight != 0.0f ? m_fDayHeight : (GetHeight() - m_fHeaderHeight) / 6.0f;
    // Grid column of day 1 is the weekday of the 1st counted from the first day of the week. For
    // January 2019 (weekday 2) with weeks starting on 1 this gives column 1. The + 7 keeps the
    // unsigned difference from wrapping.
    m_ubFirstColumn = static_cast<unsigned char>((m_ubFirstWeekday + 7u - m_ubFirstDayOfWeek) % 7u);
    // The date is published on every call, even when only the size changed, as a string value of
    // year, month and day joined by hyphens.
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
    {
        const eC_String kDate = eC_String(m_uiYear) + "-" + StringOperations::TwoDigits(m_ubMonth) + "-" +
                                StringOperations::TwoDigits(m_ubDay);
        pkConnector->NotifyObservers(CGUIValue(kDate, CGUIValue::VALUE_STRING), this, 0, 0);
    }
}

// Only the year is capped here. UpdateValues turns a month outside 1 to 12 into January and caps
// the day to the month's length.
void CGUICalendar::SetDate(unsigned int uiYear, unsigned char ubMonth, unsigned char ubDay)
{
    m_uiYear = uiYear > MAX_YEAR ? MAX_YEAR : uiYear;
    m_ubMonth = ubMonth;
    m_ubDay = ubDay;
    UpdateValues();
    InvalidateArea();
}

// Any value is accepted because UpdateValues reduces it modulo 7, so 8 acts as 1.
void CGUICalendar::SetFirstDayOfWeek(unsigned char ubDay)
{
    m_ubFirstDayOfWeek = ubDay;
    UpdateValues();
    InvalidateArea();
}

// The automatic cell sizes depend on the control's size, so width and height changes rerun
// UpdateValues.
void CGUICalendar::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    UpdateValues();
}

void CGUICalendar::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    UpdateValues();
}

// Keeps the press point for DoDragEnd, which measures the swipe from it. The result is
// m_bTouchControl, so the control takes part in the gesture only when touch control is on.
bool CGUICalendar::DoButtonDown(const float& fX, const float& fY)
{
    m_fPressX = fX;
    m_fPressY = fY;
    return m_bTouchControl;
}

bool CGUICalendar::DoDrag(const float&, const float&, const float&, const float&)
{
    return m_bTouchControl;
}

// Turns a swipe into one step. Below the event handler's drag threshold on both axes nothing
// changes. Otherwise the longer axis wins, and ties go horizontal. Left gives the next year, right
// the previous year (not below 1), up the next month and down the previous month, crossing year
// ends. Example: a press at (100, 50) and a release at (40, 60) give deltas 60 and 10, so the year
// goes up by one.
bool CGUICalendar::DoDragEnd(const float& fX, const float& fY)
{
    if (!m_bTouchControl)
        return false;
    const float fDeltaX = std::fabs(fX - m_fPressX);
    const float fDeltaY = std::fabs(fY - m_fPressY);
    const float fThreshold =
        static_cast<float>(CGUIComponentManager::GetInstance().GetEventHandler().GetDragThreshold());
    if (fDeltaX < fThreshold && fDeltaY < fThreshold)
        return true;
    if (fDeltaX >= fDeltaY)
    {
        if (fX < m_fPressX)
            ++m_uiYear;
        else if (m_uiYear > 1)
            --m_uiYear;
    }
    else if (fY < m_fPressY)
    {
        // December steps into January of the following year.
        if (m_ubMonth >= 12)
        {
            m_ubMonth = 1;
            ++m_uiYear;
        }
        else
            ++m_ubMonth;
    }
    else if (m_ubMonth <= 1)
    {
        // Before January of year 1 there is nothing: the year stays 1.
        m_ubMonth = m_uiYear > 1 ? 12 : 1;
        if (m_uiYear > 1)
            --m_uiYear;
    }
    else
        --m_ubMonth;
    UpdateValues();
    InvalidateArea();
    return true;
}

// Maps the click to a cell counted row by row from the top-left cell below the header, then to a
// day by removing the leading empty columns. Example: with the 1st in column 1, row 0 column 3 is
// cell 3, number 4, day 3. Cells before the 1st or after the last day return false and leave the
// date alone.
bool CGUICalendar::DoClick(const float& fX, const float& fY)
{
    // An empty cell size divides to infinity: the conversions saturate.
    const int32_t iColumn = eC_SaturateToInt((fX - GetAbsXPos()) / m_fCellWidth);
    const int32_t iRow = eC_SaturateToInt((fY - GetAbsYPos() - m_fHeaderHeight) / m_fCellHeight);
    const unsigned char ubCell =
        static_cast<unsigned char>(static_cast<uint32_t>(iRow) * 7u + static_cast<uint32_t>(iColumn));
    const unsigned char ubNumber = static_cast<unsigned char>(ubCell + 1u);
    if (ubNumber <= m_ubFirstColumn || ubNumber > m_ubDaysInMonth + m_ubFirstColumn)
        return false;
    m_ubDay = static_cast<unsigned char>(ubNumber - m_ubFirstColumn);
    UpdateValues();
    InvalidateArea();
    return true;
}

void CGUICalendar::SetDrawingColor(unsigned int uiIndex) const
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(GetColorValue(uiIndex));
}

// Centres the text in the box using its size measured with the font set last, so callers set the
// font before calling.
void CGUICalendar::DrawCentred(const eC_String& kText, float fX, float fY, float fWidth, float fHeight) const
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    float fTextWidth = 0.0f;
    float fTextHeight = 0.0f;
    kGfx.RequiredSpace(&kText, fTextWidth, fTextHeight);
    kGfx.Text(fX + (fWidth - fTextWidth) * 0.5f, fY + (fHeight - fTextHeight) * 0.5f, &kText);
}

// Draws top to bottom with a moving cursor (fX, fY): the background over the whole control, the
// headline, the weekday row, then the grid rows. The grid uses m_ubFirstColumn and the cell sizes
// from UpdateValues.
bool CGUICalendar::DoDraw()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fLeft = GetAbsXPos();
    const float fTop = GetAbsYPos();
    const float fWidth = GetWidth();
    float fX = fLeft;
    float fY = fTop;
    kGfx.BlitImgNinePatch(m_eBackground, CGUIRect(fLeft, fTop, fLeft + fWidth, fTop + GetHeight()),
                          m_kBackgroundBorders, 255);
    if (m_bShowHeadline)
    {
        kGfx.SetFont(m_eHeadlineFont);
        SetDrawingColor(INDEX_HEADLINECOLOR);
        DrawCentred(GetMonthName(m_ubMonth) + " " + eC_String(m_uiYear), fX, fY, fWidth, m_fHeadlineHeight);
        fY += m_fHeadlineHeight;
    }
    if (m_bShowWeekdays)
    {
        kGfx.SetFont(m_eHeadlineFont);
        SetDrawingColor(INDEX_HEADLINECOLOR);
        // Names start at the first day of the week so the weekday row lines up with the grid
        // columns.
        for (unsigned int uiColumn = 0; uiColumn < 7; ++uiColumn)
            DrawCentred(GetWeekdayName(m_ubFirstDayOfWeek + uiColumn), fX + uiColumn * m_fCellWidth, fY,
                        m_fCellWidth, m_fHeadlineHeight);
        fY += m_fHeadlineHeight;
    }
    // Leading cells exist only when the 1st is not in column 0. They show the last m_ubFirstColumn
    // days of the previous month, and January borrows December's 31. Example: 3 leading cells
    // after a 30-day month show days 28, 29 and 30.
    if (m_bFillEmptySpaces && m_ubFirstWeekday != m_ubFirstDayOfWeek)
    {
        const unsigned char ubPrevious =
            m_ubMonth > 1 ? DaysInMonth(m_uiYear, static_cast<unsigned char>(m_ubMonth - 1)) : 31;
        kGfx.SetFont(m_eInactiveFont);
        SetDrawingColor(INDEX_INACTIVECOLOR);
        for (unsigned int uiDay = ubPrevious + 1u - m_ubFirstColumn; uiDay <= ubPrevious; ++uiDay)
        {
            DrawCentred(eC_String(uiDay), fX, fY, m_fCellWidth, m_fCellHeight);
            fX += m_fCellWidth;
        }
    }
    // The cursor is set to the 1st's column explicitly because it stays at the left edge when the
    // leading fill is skipped.
    fX = fLeft + m_ubFirstColumn * m_fCellWidth;
    // After the day that ends a week the cursor goes to the next row's start.
    const auto Advance = [&](unsigned int uiCount) {
        // uiCount is the day just drawn, and the row ends when the next day falls on the first day
        // of the week. For January 2019 with weeks from Monday, after day 6 the test gives (2 + 6)
        // % 7 = 1, so day 7 starts the second row.
        if ((m_ubFirstWeekday + uiCount) % 7u == m_ubFirstDayOfWeek)
        {
            fX = fLeft;
            fY += m_fCellHeight;
        }
        else
            fX += m_fCellWidth;
    };
    kGfx.SetFont(m_eFont);
    SetDrawingColor(INDEX_ACTIVECOLOR);
    for (unsigned int uiDay = 1; uiDay <= m_ubDaysInMonth; ++uiDay)
    {
        // The marker is blitted before the number so the number is drawn on top of it.
        if (uiDay == m_ubDay)
            kGfx.BlitImgNinePatch(m_eMarker, CGUIRect(fX, fY, fX + m_fCellWidth, fY + m_fCellHeight),
                                  m_kMarkerBorders, 255);
        DrawCentred(eC_String(uiDay), fX, fY, m_fCellWidth, m_fCellHeight);
        Advance(uiDay);
    }
    if (m_bFillEmptySpaces)
    {
        // Cells left in the last row are 7 - (first column + days) % 7. For January 2019 from
        // Monday, (1 + 31) % 7 = 4, so days 1 to 3 of the next month follow. A month that ends a
        // row leaves a remainder of 0 and gets a full row of 7. Advance keeps counting past the
        // month's end so the row breaks stay in step.
        const unsigned int uiTrailing =
            7u - (m_ubFirstWeekday + m_ubDaysInMonth + 7u - m_ubFirstDayOfWeek) % 7u;
        kGfx.SetFont(m_eInactiveFont);
        SetDrawingColor(INDEX_INACTIVECOLOR);
        for (unsigned int uiDay = 1; uiDay <= uiTrailing; ++uiDay)
        {
            DrawCentred(eC_String(uiDay), fX, fY, m_fCellWidth, m_fCellHeight);
            Advance(m_ubDaysInMonth + uiDay);
        }
    }
    return true;
}

// Registers or unregisters the control with the localisation handler. Unregistering first checks
// that the manager still has a handler.
void CGUICalendar::ObserveLanguage(bool bObserve)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (bObserve)
        kRegistry.GetLocalisationHandler().AddObserver(this);
    else if (kRegistry.HasLocalisationHandler())
        kRegistry.GetLocalisationHandler().RemoveObserver(this);
}

// True as soon as any month or weekday name has a text ID. This decides whether the control needs
// language notifications.
bool CGUICalendar::HasTextIDs() const
{
    for (TextResource_t eID : m_aeMonthTextIDs)
        if (eID != NO_TEXT_ID)
            return true;
    for (TextResource_t eID : m_aeWeekdayTextIDs)
        if (eID != NO_TEXT_ID)
            return true;
    return false;
}

// Re-reads every name that has a text ID in the current language, and leaves literal names alone.
// Unregistering first and registering again only when an ID is set ties the registration to
// HasTextIDs.
void CGUICalendar::RefreshTexts()
{
    ObserveLanguage(false);
    CGUILocalisationHandler& kLanguage = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    const auto Reload = [&](const TextResource_t* peIDs, eC_String* pkNames, unsigned int uiCount) {
        for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
            if (peIDs[uiIndex] != NO_TEXT_ID)
            {
                pkNames[uiIndex] = kLanguage.GetText(peIDs[uiIndex]);
                InvalidateArea();
            }
    };
    Reload(m_aeMonthTextIDs, m_akMonthNames, 12);
    Reload(m_aeWeekdayTextIDs, m_akWeekdayNames, 7);
    if (HasTextIDs())
        ObserveLanguage(true);
}

// Serves both colour property changes, which the base observer handles, and language changes,
// which reload the names.
void CGUICalendar::OnNotification()
{
    CGUIColorPropertyObserver::OnNotification();
    RefreshTexts();
}

// Reads uiCount entries inside a group tag, each a text ID followed by a literal only when the ID
// is NO_TEXT_ID, the same rule WriteNames follows. IDs are resolved at once so the names are valid
// before any language notification.
void CGUICalendar::ReadNames(const char* pcGroup, TextResource_t* peIDs, eC_String* pkNames, unsigned int uiCount)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag(pcGroup);
    for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
    {
        const TextResource_t eID = kReader.ReadTextID("TextID");
        peIDs[uiIndex] = eID;
        if (eID != NO_TEXT_ID)
            pkNames[uiIndex] = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(eID);
        else
        {
            // Taken over from the reader, which says it when the text finds no room.
            eC_String kName = kReader.ReadString("Text");
            pkNames[uiIndex].Swap(kName);
        }
    }
    kReader.DeleteCommentTag(eC_String("/") + pcGroup);
}

// Streamed names may replace every ID with a literal, and then the control stops observing, as
// RefreshTexts does.
void CGUICalendar::ReadTexts()
{
    ObserveLanguage(false);
    ReadNames("MonthTexts", m_aeMonthTextIDs, m_akMonthNames, 12);
    ReadNames("DayTexts", m_aeWeekdayTextIDs, m_akWeekdayNames, 7);
    if (HasTextIDs())
        ObserveLanguage(true);
}

// DeInit first releases the old font and image requests, since the streamed IDs replace them. The
// date is clamped so UpdateValues finds a valid one: a day above 31 becomes 1, a month outside 1
// to 12 becomes 1, and the year goes into 1 to MAX_YEAR. The day is then capped to the month, so
// day 30 in February 2020 becomes 29.
void CGUICalendar::ReadFromStream()
{
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CALENDAR_CLASS_VERSION, CALENDAR_OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUICalendar");
    unsigned char ubDay = kReader.ReadUByte("Day");
    unsigned char ubMonth = kReader.ReadUByte("Month");
    uint32_t uiYear = kReader.ReadUInt("Year");
    if (ubDay > 31)
        ubDay = 1;
    if (ubMonth > 12 || ubMonth == 0)
        ubMonth = 1;
    if (uiYear > MAX_YEAR)
        uiYear = MAX_YEAR;
    if (uiYear < 1)
        uiYear = 1;
    const unsigned char ubLength = DaysInMonth(uiYear, ubMonth);
    m_ubDay = ubDay > ubLength ? ubLength : ubDay;
    m_ubMonth = ubMonth;
    m_uiYear = uiYear;
    // Version 1 streams hold colours as hex values and later versions as colour entries. Either
    // way the value lands in the same slot.
    const auto ReadColor = [&](unsigned int uiIndex, const char* pcTag) {
        if (uiVersion >= 2)
            SetColorProperty(uiIndex, kReader.ReadColor(pcTag));
        else
        {
            SetColorProperty(uiIndex, kReader.ReadHex(pcTag));
            InvalidateArea();
        }
    };
    m_fDayWidth = kReader.ReadFloat("DayWidth");
    m_fDayHeight = kReader.ReadFloat("DayHeight");
    m_bShowHeadline = kReader.ReadBool("ShowHeadLine");
    m_fHeadlineHeight = kReader.ReadFloat("HeadlineHeight");
    // Fonts and images are kept and requested once the record has been read, so
    // that a failing record leaves no request behind.
    const FontResource_t eHeadlineFont = kReader.ReadFontID("HeadLineFont");
    ReadColor(INDEX_HEADLINECOLOR, "HeadLineColor");
    const ImageResource_t eBackground = kReader.ReadImageID("BackgroundImage");
    m_kBackgroundBorders.ReadFromStream();
    const ImageResource_t eMarker = kReader.ReadImageID("MarkerImage");
    m_kMarkerBorders.ReadFromStream();
    const FontResource_t eFont = kReader.ReadFontID("Font");
    ReadColor(INDEX_ACTIVECOLOR, "FontColor");
    const FontResource_t eInactiveFont = kReader.ReadFontID("InactiveFont");
    ReadColor(INDEX_INACTIVECOLOR, "InactiveColor");
    // Streams older than version 3 lack this flag, which then keeps its current value. Names
    // arrive only from version 4 on.
    if (uiVersion >= 3)
        m_bShowWeekdays = kReader.ReadBool("ShowWeekDays");
    // Reduced modulo 7 as UpdateValues does, so any byte is accepted.
    m_ubFirstDayOfWeek = static_cast<unsigned char>(kReader.ReadUByte("FirstDayOfWeek") % 7);
    m_bFillEmptySpaces = kReader.ReadBool("FillEmptySpaces");
    m_bTouchControl = kReader.ReadBool("TouchControl");
    if (uiVersion >= 4)
        ReadTexts();
    kReader.DeleteCommentTag("/GUICalendar");

    // Only now are the IDs taken over and requested, which balances the releases in DeInit.
    m_eHeadlineFont = eHeadlineFont;
    m_eFont = eFont;
    m_eInactiveFont = eInactiveFont;
    m_eBackground = eBackground;
    m_eMarker = eMarker;
    NFontRequests::Request(m_eHeadlineFont);
    NFontRequests::Request(m_eFont);
    NFontRequests::Request(m_eInactiveFont);
    NImageRequests::Request(m_eBackground);
    NImageRequests::Request(m_eMarker);
    // Recomputes the grid and cell sizes for the streamed date, flags and size.
    UpdateValues();
    InvalidateArea();
}

// A literal follows the ID only when no ID is set, the rule ReadNames uses to decide whether to
// read one.
void CGUICalendar::WriteNames(const char* pcGroup, const TextResource_t* peIDs, const eC_String* pkNames,
                              unsigned int uiCount) const
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag(pcGroup);
    for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
    {
        kWriter.WriteTextID(peIDs[uiIndex], "TextID");
        if (peIDs[uiIndex] == NO_TEXT_ID)
            kWriter.WriteString(pkNames[uiIndex], "Text");
    }
    kWriter.WriteCommentTag(eC_String("/") + pcGroup);
}

// Always writes the current version's full field list in the order ReadFromStream reads it, so a
// new field must go into both at the same place.
void CGUICalendar::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CALENDAR_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUICalendar");
    kWriter.WriteUByte(m_ubDay, "Day");
    kWriter.WriteUByte(m_ubMonth, "Month");
    kWriter.WriteUInt(m_uiYear, "Year");
    kWriter.WriteFloat(m_fDayWidth, "DayWidth");
    kWriter.WriteFloat(m_fDayHeight, "DayHeight");
    kWriter.WriteBool(m_bShowHeadline, "ShowHeadLine");
    kWriter.WriteFloat(m_fHeadlineHeight, "HeadlineHeight");
    kWriter.WriteFontID(m_eHeadlineFont, "HeadLineFont");
    kWriter.WriteColor(GetColorProperty(INDEX_HEADLINECOLOR), "HeadLineColor");
    kWriter.WriteImageID(m_eBackground, "BackgroundImage");
    m_kBackgroundBorders.WriteToStream(false);
    kWriter.WriteImageID(m_eMarker, "MarkerImage");
    m_kMarkerBorders.WriteToStream(false);
    kWriter.WriteFontID(m_eFont, "Font");
    kWriter.WriteColor(GetColorProperty(INDEX_ACTIVECOLOR), "FontColor");
    kWriter.WriteFontID(m_eInactiveFont, "InactiveFont");
    kWriter.WriteColor(GetColorProperty(INDEX_INACTIVECOLOR), "InactiveColor");
    kWriter.WriteBool(m_bShowWeekdays, "ShowWeekDays");
    kWriter.WriteUByte(m_ubFirstDayOfWeek, "FirstDayOfWeek");
    kWriter.WriteBool(m_bFillEmptySpaces, "FillEmptySpaces");
    kWriter.WriteBool(m_bTouchControl, "TouchControl");
    WriteNames("MonthTexts", m_aeMonthTextIDs, m_akMonthNames, 12);
    WriteNames("DayTexts", m_aeWeekdayTextIDs, m_akWeekdayNames, 7);
    kWriter.WriteCommentTag("/GUICalendar");
    WriteStreamingFooter(bWriteClassID);
}
