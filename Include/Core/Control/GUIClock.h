#ifndef GUICLOCK_H
#define GUICLOCK_H

#include "comps/eC/code/eC_String.h"
#include "core/GUIColorPropertyObserver.h"
#include "core/GUIIDTypes.h"
#include "Include/Core/Control/GUIObject.h"

// An analog clock face: an optional background stretched over the object and an
// hour, a minute and an optional second hand, each a turned image or a coloured
// line with an optional drop shadow. It keeps the time of day in whole seconds,
// ticks once a second when its record asks, and reports the time to its value
// observers as "HH:MM:SS". It takes no input and no highlight.
//
// Angles are degrees clockwise from twelve o'clock.
class CGUIClock : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -59;
    static constexpr unsigned int CLOCK_CLASS_VERSION = 2;
    static constexpr unsigned int CLOCK_OLDEST_CLASS_VERSION = 1;
    static constexpr unsigned int INDEX_COLOR_HOUR = 0;
    static constexpr unsigned int INDEX_COLOR_MINUTE = 1;
    static constexpr unsigned int INDEX_COLOR_SECOND = 2;
    static constexpr unsigned int INDEX_COLOR_SHADOW = 3;
    // The tick's interval in milliseconds.
    static constexpr unsigned int TICK_INTERVAL = 1000;

    CGUIClock();
    virtual ~CGUIClock();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    // The value's whole seconds (modulo a day) become the time; the observers get
    // the time as text, not the value passed in.
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIObject::SetValue;
    // Advances the time by the step factor in seconds; the fraction of a second is
    // dropped, so a late tick loses it.
    virtual void DoAnimate(const float& fStepFactor);

    // Each changed ID is requested before the old one is released. No redraw.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHour, const ImageResource_t& eMinute,
                   const ImageResource_t& eSecond);
    // The seconds modulo a day, in whole seconds; the object is invalidated.
    void SetTimeInSeconds(const unsigned int& uiSeconds);
    // Releases the images and stops the tick.
    void DeInit();

    unsigned char GetHours() const { return m_ubHours; }
    unsigned char GetMinutes() const { return m_ubMinutes; }
    unsigned char GetSeconds() const { return m_ubSeconds; }
    float GetTime() const { return m_fTime; }
    // The angles of the last redraw.
    float GetHourAngle() const { return m_fHourAngle; }
    float GetMinuteAngle() const { return m_fMinuteAngle; }
    float GetSecondAngle() const { return m_fSecondAngle; }
    bool HasShadows() const { return m_bShadows; }
    void SetShadows(bool bShadows) { m_bShadows = bShadows; }
    bool IsSecondHandShown() const { return m_bShowSecondHand; }
    void SetSecondHandShown(bool bShow) { m_bShowSecondHand = bShow; }
    bool IsAutoStart() const { return m_bAutoStart; }
    ImageResource_t GetBackgroundImage() const { return m_eBackground; }
    ImageResource_t GetHourImage() const { return m_eHourImage; }
    ImageResource_t GetMinuteImage() const { return m_eMinuteImage; }
    ImageResource_t GetSecondImage() const { return m_eSecondImage; }
    // Lengths and widths of the line hands: 0 hour, 1 minute, 2 second.
    float GetNeedleLength(unsigned int uiHand) const { return m_afLength[uiHand % 3]; }
    float GetNeedleWidth(unsigned int uiHand) const { return m_afWidth[uiHand % 3]; }
    void SetNeedle(unsigned int uiHand, float fLength, float fWidth);

private:
    void DrawNeedle(float fAngle, float fWidth, float fLength, unsigned int uiColor, unsigned int uiShadowColor,
                    ImageResource_t eImage);
    // The seconds of the day a value stands for, into uiTime: a time text "H:M:S"
    // as such, anything else as a number of seconds. False, said, for a text that
    // could not be had.
    static bool SecondsOf(const CGUIValue& kValue, unsigned int& uiTime);
    // The observers' text of the time shown.
    eC_String TimeText() const;

    ImageResource_t m_eBackground;
    ImageResource_t m_eHourImage;
    ImageResource_t m_eMinuteImage;
    ImageResource_t m_eSecondImage;
    unsigned char m_ubHours;
    unsigned char m_ubMinutes;
    unsigned char m_ubSeconds;
    unsigned char m_ubStartHours;
    unsigned char m_ubStartMinutes;
    unsigned char m_ubStartSeconds;
    float m_fHourAngle;
    float m_fMinuteAngle;
    float m_fSecondAngle;
    float m_fTime;
    float m_fNeedleEndX;
    float m_fNeedleEndY;
    bool m_bShadows;
    float m_afLength[3];
    float m_afWidth[3];
    bool m_bShowSecondHand;
    bool m_bAutoStart;
};

#endif
