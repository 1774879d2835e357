#ifndef GUICALENDAR_H
#define GUICALENDAR_H

#include "comps/eC/code/eC_String.h"
#include "core/GUIColorPropertyObserver.h"
#include "core/GUIIDTypes.h"
#include "Include/Core/Control/GUIObject.h"
#include "wrappers/GUINinePatch.h"

#include <cstdint>

// One month as a grid of day numbers under an optional headline (month name and
// year) and an optional row of weekday names. The selected day sits on a
// nine-patch marker; the days of the neighbouring months fill the first and last
// rows in grey. A tap selects a day, a horizontal swipe changes the year, a
// vertical one the month. The selected date is reported to the value observers as
// "Y-MM-DD". Month and weekday names are plain texts or language texts that follow
// a change of language. It takes no highlight.
class CGUICalendar : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -58;
    static constexpr unsigned int CALENDAR_CLASS_VERSION = 4;
    static constexpr unsigned int CALENDAR_OLDEST_CLASS_VERSION = 1;
    static constexpr unsigned int INDEX_HEADLINECOLOR = 0;
    static constexpr unsigned int INDEX_ACTIVECOLOR = 1;
    static constexpr unsigned int INDEX_INACTIVECOLOR = 2;
    // A name's text ID when the name is a plain text.
    static constexpr TextResource_t NO_TEXT_ID = -1;
    static constexpr unsigned int MAX_YEAR = 3000;

    CGUICalendar();
    virtual ~CGUICalendar();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // Selects the day under the point; false (and nothing changes) off the shown
    // month's days. It takes the tap also without touch control.
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    // The swipe: sideways the year, up or down the month.
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    // A changed colour property or language: the colours, then the names.
    virtual void OnNotification();
    using CGUIObserver::OnNotification;

    // Defaults, default names, colours; then UpdateValues.
    void Init();
    // Releases the images and fonts.
    void DeInit();
    // Recomputes the month's layout from the date and size, and reports the date.
    void UpdateValues();
    // Reloads every name that has a text ID from the current language.
    void RefreshTexts();

    // The date; UpdateValues follows.
    void SetDate(unsigned int uiYear, unsigned char ubMonth, unsigned char ubDay);
    unsigned char GetDay() const { return m_ubDay; }
    unsigned char GetMonth() const { return m_ubMonth; }
    uint32_t GetYear() const { return m_uiYear; }
    unsigned char GetFirstWeekday() const { return m_ubFirstWeekday; }
    unsigned char GetDaysInMonth() const { return m_ubDaysInMonth; }
    unsigned char GetFirstColumn() const { return m_ubFirstColumn; }
    unsigned char GetFirstDayOfWeek() const { return m_ubFirstDayOfWeek; }
    void SetFirstDayOfWeek(unsigned char ubDay);
    float GetCellWidth() const { return m_fCellWidth; }
    float GetCellHeight() const { return m_fCellHeight; }
    float GetHeaderHeight() const { return m_fHeaderHeight; }
    bool GetTouchControl() const { return m_bTouchControl; }
    void SetTouchControl(bool bTouchControl) { m_bTouchControl = bTouchControl; }
    bool GetFillEmptySpaces() const { return m_bFillEmptySpaces; }

    // Month 1 to 12, weekday 0 (Sunday) to 6.
    const eC_String& GetMonthName(unsigned int uiMonth) const { return m_akMonthNames[(uiMonth + 11) % 12]; }
    const eC_String& GetWeekdayName(unsigned int uiDay) const { return m_akWeekdayNames[uiDay % 7]; }
    TextResource_t GetMonthTextID(unsigned int uiMonth) const { return m_aeMonthTextIDs[(uiMonth + 11) % 12]; }

    ImageResource_t GetBackgroundImage() const { return m_eBackground; }
    ImageResource_t GetMarkerImage() const { return m_eMarker; }
    FontResource_t GetHeadlineFont() const { return m_eHeadlineFont; }
    FontResource_t GetFont() const { return m_eFont; }
    FontResource_t GetInactiveFont() const { return m_eInactiveFont; }

    // Days of the month in the year, by the Gregorian leap rule.
    static unsigned char DaysInMonth(unsigned int uiYear, unsigned char ubMonth);
    // Weekday of the month's first day, 0 Sunday.
    static unsigned char WeekdayOfFirst(unsigned int uiYear, unsigned char ubMonth);

private:
    void ReadTexts();
    void ObserveLanguage(bool bObserve);
    bool HasTextIDs() const;
    // Reads a name group ("MonthTexts", "DayTexts") into the IDs and names.
    void ReadNames(const char* pcGroup, TextResource_t* peIDs, eC_String* pkNames, unsigned int uiCount);
    void WriteNames(const char* pcGroup, const TextResource_t* peIDs, const eC_String* pkNames,
                    unsigned int uiCount) const;
    // A text centred in the cell whose top-left corner is the point.
    void DrawCentred(const eC_String& kText, float fX, float fY, float fWidth, float fHeight) const;
    void SetDrawingColor(unsigned int uiIndex) const;

    unsigned char m_ubDay;
    unsigned char m_ubMonth;
    uint32_t m_uiYear;
    float m_fDayWidth;
    float m_fDayHeight;
    bool m_bShowHeadline;
    float m_fHeadlineHeight;
    FontResource_t m_eHeadlineFont;
    ImageResource_t m_eBackground;
    CGUINinePatch m_kBackgroundBorders;
    ImageResource_t m_eMarker;
    CGUINinePatch m_kMarkerBorders;
    FontResource_t m_eFont;
    FontResource_t m_eInactiveFont;
    bool m_bShowWeekdays;
    unsigned char m_ubFirstDayOfWeek;
    bool m_bFillEmptySpaces;
    bool m_bTouchControl;
    TextResource_t m_aeMonthTextIDs[12];
    eC_String m_akMonthNames[12];
    TextResource_t m_aeWeekdayTextIDs[7];
    eC_String m_akWeekdayNames[7];
    unsigned char m_ubFirstWeekday;
    unsigned char m_ubDaysInMonth;
    float m_fCellWidth;
    float m_fCellHeight;
    float m_fPressX;
    float m_fPressY;
    float m_fHeaderHeight;
    unsigned char m_ubFirstColumn;
};

#endif
