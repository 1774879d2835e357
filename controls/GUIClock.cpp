/*
 * An analogue clock control that keeps a time of day as hours, minutes and seconds and draws a
 * background with hour, minute and second hands. Each hand is either an image or a line with its
 * own length, width and colour. Time comes in through SetValue, as seconds or as "HH:MM:SS" text;
 * SetTimeInSeconds splits it, and the text form is reported to a bound data-pool connector. When a
 * record has AutoStart set, the timer drives DoAnimate, which advances a float seconds counter and
 * feeds it back through SetValue. Hand index 0, 1 and 2 means hour, minute and second in
 * m_afLength, m_afWidth and the tag table.
 */
#include "Include/Core/Control/GUIClock.h"

#include "controls/GUIImageRequests.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/StringOperations.h"
#include "comps/eC/code/eC_Printf.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

namespace
{
const unsigned int cuiSecondsPerDay = 86400;
// Pi over 180 in float, converting degrees to radians for line hands.
const float cfDegreesToRadians = 0.017453292f;
// The record's tags of the hour, minute and second hand: image, colour, length, width.
const char* const capcHandTags[3][4] = {
    {"ImageIDHourHandle", "HourNeedleColor", "HourNeedleLength", "HourNeedleWidth"},
    {"ImageIDMinuteHandle", "MinuteNeedleColor", "MinuteNeedleLength", "MinuteNeedleWidth"},
    {"ImageIDSecondHandle", "SecondNeedleColor", "SecondNeedleLength", "SecondNeedleWidth"}};
}  // namespace

CGUIClock::CGUIClock()
    : m_eBackground(0),
      m_eHourImage(0),
      m_eMinuteImage(0),
      m_eSecondImage(0),
      m_ubHours(0),
      m_ubMinutes(0),
      m_ubSeconds(0),
      m_ubStartHours(0),
      m_ubStartMinutes(0),
      m_ubStartSeconds(0),
      m_fHourAngle(0.0f),
      m_fMinuteAngle(0.0f),
      m_fSecondAngle(0.0f),
      m_fTime(0.0f),
      m_fNeedleEndX(0.0f),
      m_fNeedleEndY(0.0f),
      m_bShadows(false),
      m_afLength{50.0f, 140.0f, 140.0f},
      m_afWidth{6.0f, 3.0f, 1.0f},
      m_bShowSecondHand(true),
      m_bAutoStart(false)
{
    SetXMLTag("GUIClock");
    // The four colour properties are registered here with their defaults; ReadFromStream
    // overwrites them by index.
    AddColorProperty(INDEX_COLOR_HOUR, false, 0xFFFF0000u, 0);
    AddColorProperty(INDEX_COLOR_MINUTE, false, 0xFFFF0000u, 0);
    AddColorProperty(INDEX_COLOR_SECOND, false, 0xFFFF0000u, 0);
    AddColorProperty(INDEX_COLOR_SHADOW, false, 0xFF000000u, 0);
}

CGUIClock::~CGUIClock()
{
    DeInit();
}

void CGUIClock::DeInit()
{
    NImageRequests::Release(m_eBackground);
    NImageRequests::Release(m_eHourImage);
    NImageRequests::Release(m_eMinuteImage);
    NImageRequests::Release(m_eSecondImage);
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // The timer is touched only if the component manager has one, so a clock destroyed without a
    // timer does not ask for it.
    if (kRegistry.HasTimer())
        kRegistry.GetTimer().RemoveAnimationCallback(this);
}

namespace
{
// The new ID is requested before the old one goes, so that an image kept by both
// is not unloaded in between.
void Swap(ImageResource_t& eHeld, ImageResource_t eNew)
{
    // An unchanged ID keeps its single request, with no release and no new request.
    if (eHeld == eNew)
        return;
    NImageRequests::Request(eNew);
    NImageRequests::Release(eHeld);
    eHeld = eNew;
}
}  // namespace

void CGUIClock::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHour,
                          const ImageResource_t& eMinute, const ImageResource_t& eSecond)
{
    Swap(m_eBackground, eBackground);
    Swap(m_eHourImage, eHour);
    Swap(m_eMinuteImage, eMinute);
    Swap(m_eSecondImage, eSecond);
}

void CGUIClock::SetNeedle(unsigned int uiHand, float fLength, float fWidth)
{
    // The hand index wraps modulo 3, so 0 is hour, 1 minute, 2 second, and 4 would set the minute
    // hand.
    m_afLength[uiHand % 3] = fLength;
    m_afWidth[uiHand % 3] = fWidth;
    InvalidateArea();
}

void CGUIClock::SetTimeInSeconds(const unsigned int& uiSeconds)
{
    // Any seconds count is folded into one day: 90061 gives 3661, which is 01:01:01.
    const unsigned int uiDay = uiSeconds % cuiSecondsPerDay;
    m_ubHours = static_cast<unsigned char>(uiDay / 3600);
    m_ubMinutes = static_cast<unsigned char>((uiDay / 60) % 60);
    m_ubSeconds = static_cast<unsigned char>(uiDay % 60);
    // m_fTime is reset to the folded seconds, so animation continues from the time shown.
    m_fTime = static_cast<float>(uiDay);
    InvalidateArea();
}

eC_String CGUIClock::TimeText() const
{
    // Builds the time in HH:MM:SS form, the same form that SecondsOf parses back.
    return StringOperations::TwoDigits(m_ubHours) + ":" + StringOperations::TwoDigits(m_ubMinutes) + ":" +
           StringOperations::TwoDigits(m_ubSeconds);
}

bool CGUIClock::SecondsOf(const CGUIValue& kValue, unsigned int& uiTime)
{
    // A bound data-pool entry hands the clock's own "HH:MM:SS" back to it: read as
    // a number it would be the hours alone, and the clock would reset itself.
    if (kValue.GetType() == CGUIValue::VALUE_STRING)
    {
        // A text that could not be had is no time, nor is the number its first
        // digits make.
        eC_String kText;
        // A value with no text to show returns false, and SetValue then leaves the clock
        // unchanged.
        if (!kValue.TextToShow(kText, "CGUIClock::SetValue"))
            return false;
        char* pcText = kText.ToASCII_Alloc();
        // A text that is not empty but gives no ASCII copy is refused rather than read as zero.
        if (!pcText && !kText.IsEmpty())
        {
            CGUITextIntake::Refuse("CGUIClock::SetValue", kText.GetLength(), nullptr, "it is refused.\n");
            return false;
        }
        unsigned int uiHours = 0;
        unsigned int uiMinutes = 0;
        unsigned int uiSeconds = 0;
        // A null copy of an empty text counts as zero fields and falls through to the numeric
        // reading below.
        const int iFields = pcText ? eC_sscanf(pcText, "%u:%u:%u", &uiHours, &uiMinutes, &uiSeconds) : 0;
        delete[] pcText;
        if (iFields == 3)
        {
            // Each field is folded into its range: 25:61:07 gives 1*3600 + 1*60 + 7 = 3667.
            uiTime = (uiHours % 24u) * 3600u + (uiMinutes % 60u) * 60u + uiSeconds % 60u;
            return true;
        }
    }
    // A number, or a text that did not yield three fields, is taken as seconds through ToUInt.
    uiTime = kValue.ToUInt();
    return true;
}

bool CGUIClock::SetValue(const CGUIValue& kValue)
{
    // A value whose text could not be had leaves the clock as it is.
    unsigned int uiTime = 0;
    // True is returned even when nothing was set.
    if (!SecondsOf(kValue, uiTime))
        return true;
    SetTimeInSeconds(uiTime);
    // The connector receives the time as HH:MM:SS text rather than the value passed in, so bound
    // entries see the folded time.
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(CGUIValue(TimeText(), CGUIValue::VALUE_STRING), this, 0, 0);
    return true;
}

void CGUIClock::DoAnimate(const float& fStepFactor)
{
    // The step factor is added to the seconds counter as it is, and SetValue then folds the sum
    // into the day and splits it.
    m_fTime += fStepFactor;
    SetValue(CGUIValue(static_cast<double>(m_fTime)));
    InvalidateArea();
}

bool CGUIClock::DoDraw()
{
    // The hour hand moves 30 degrees per hour plus 0.5 per minute, the minute hand 6 per minute
    // plus 0.1 per second, and the second hand 6 per second: at 03:30:00 the hour hand is at 105
    // and the minute hand at 180.
    m_fHourAngle = static_cast<float>(m_ubHours) * 30.0f + static_cast<float>(m_ubMinutes) * 0.5f;
    m_fMinuteAngle = static_cast<float>(m_ubMinutes) * 6.0f + static_cast<float>(m_ubSeconds) * 0.1f;
    m_fSecondAngle = static_cast<float>(m_ubSeconds) * 6.0f;
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The background is drawn first so that the hands cover it, with the second hand last when it
    // is shown.
    kGfx.BlitImgExt(m_eBackground, GetAbsXPos(), GetAbsYPos(), GetWidth(), GetHeight(), true, 255);
    const unsigned int uiShadow = GetColorValue(INDEX_COLOR_SHADOW);
    DrawNeedle(m_fHourAngle, m_afWidth[0], m_afLength[0], GetColorValue(INDEX_COLOR_HOUR), uiShadow, m_eHourImage);
    DrawNeedle(m_fMinuteAngle, m_afWidth[1], m_afLength[1], GetColorValue(INDEX_COLOR_MINUTE), uiShadow,
               m_eMinuteImage);
    if (m_bShowSecondHand)
        DrawNeedle(m_fSecondAngle, m_afWidth[2], m_afLength[2], GetColorValue(INDEX_COLOR_SECOND), uiShadow,
                   m_eSecondImage);
    return true;
}

void CGUIClock::DrawNeedle(float fAngle, float fWidth, float fLength, unsigned int uiColor,
                           unsigned int uiShadowColor, ImageResource_t eImage)
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    // An image hand is drawn centred in the control and turned by fAngle + 90; its length, width
    // and shadow are not used, since the method returns here.
    if (eImage != 0)
    {
        const unsigned int uiWidth = kGfx.GetImgWidth(eImage);
        const unsigned int uiHeight = kGfx.GetImgHeight(eImage);
        const float fImageWidth = static_cast<float>(uiWidth);
        const float fImageHeight = static_cast<float>(uiHeight);
        kGfx.BlitImgExt(eImage, 0, 0, uiWidth, uiHeight, fX + (GetWidth() - fImageWidth) * 0.5f,
                        fY + (GetHeight() - fImageHeight) * 0.5f, fImageWidth, fImageHeight, 255, fAngle + 90.0f,
                        0.5f, 0.5f);
        return;
    }
    const float fCenterX = fX + GetWidth() * 0.5f;
    const float fCenterY = fY + GetHeight() * 0.5f;
    // The +90 and the later subtraction of the end offset put angle 0 at the top: at 0, cos is 0
    // and sin is 1, so the end lies fLength above the centre; at 90 it lies fLength to the right.
    const float fRadians = (fAngle + 90.0f) * cfDegreesToRadians;
    m_fNeedleEndX = fLength * std::cos(fRadians);
    m_fNeedleEndY = fLength * std::sin(fRadians);
    // The shadow is the same line moved down by the hand's width, drawn first so the hand covers
    // it.
    if (m_bShadows)
    {
        kGfx.SetForegroundColor(uiShadowColor);
        kGfx.SetLineWidth(fWidth);
        kGfx.Line(CGUIRect(fCenterX, fCenterY + fWidth, fCenterX - m_fNeedleEndX, fCenterY - m_fNeedleEndY + fWidth));
    }
    kGfx.SetForegroundColor(uiColor);
    kGfx.SetLineWidth(fWidth);
    kGfx.Line(CGUIRect(fCenterX, fCenterY, fCenterX - m_fNeedleEndX, fCenterY - m_fNeedleEndY));
}

void CGUIClock::ReadFromStream()
{
    DeInit();
    // The record's version decides below how colours are read.
    const unsigned int uiVersion = ReadStreamingHeader(CLOCK_CLASS_VERSION, CLOCK_OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIClock");
    // Start times are folded into their ranges, so a stored 25 hours starts at 1.
    m_ubStartHours = static_cast<unsigned char>(kReader.ReadUByte("StartHours") % 24);
    m_ubStartMinutes = static_cast<unsigned char>(kReader.ReadUByte("StartMinutes") % 60);
    m_ubStartSeconds = static_cast<unsigned char>(kReader.ReadUByte("StartSeconds") % 60);
    // The images are kept and requested once the record has been read, so that a
    // failing record leaves no request behind.
    ImageResource_t aeImages[4] = {0, 0, 0, 0};
    // Records before version 2 hold colours as hex values; later ones hold colours.
    const auto ReadColor = [&](unsigned int uiIndex, const char* pcTag) {
        if (uiVersion >= 2)
            SetColorProperty(uiIndex, kReader.ReadColor(pcTag));
        else
            SetColorProperty(uiIndex, kReader.ReadHex(pcTag));
    };
    aeImages[0] = kReader.ReadImageID("ImageIDBackground");
    // Each hand's image, colour, length and width are read in the tag table's order; the colour
    // index adds the hand number to INDEX_COLOR_HOUR, so the minute and second indices must follow
    // it.
    for (unsigned int uiHand = 0; uiHand < 3; ++uiHand)
    {
        aeImages[uiHand + 1] = kReader.ReadImageID(capcHandTags[uiHand][0]);
        ReadColor(INDEX_COLOR_HOUR + uiHand, capcHandTags[uiHand][1]);
        m_afLength[uiHand] = kReader.ReadFloat(capcHandTags[uiHand][2]);
        m_afWidth[uiHand] = kReader.ReadFloat(capcHandTags[uiHand][3]);
    }
    m_bShowSecondHand = kReader.ReadBool("ShowSecondHandle");
    m_bShadows = kReader.ReadBool("Shadows");
    ReadColor(INDEX_COLOR_SHADOW, "ShadowColor");
    m_bAutoStart = kReader.ReadBool("AutoStart");
    kReader.DeleteCommentTag("/GUIClock");

    SetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3]);
    m_ubHours = m_ubStartHours;
    m_ubMinutes = m_ubStartMinutes;
    m_ubSeconds = m_ubStartSeconds;
    // The running counter starts at the start time in seconds: 01:02:03 gives 3723.
    m_fTime = static_cast<float>(3600u * m_ubHours + 60u * m_ubMinutes + m_ubSeconds);
    // Only AutoStart registers the tick; otherwise the time changes only through SetValue.
    if (m_bAutoStart)
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(TICK_INTERVAL, this);
    InvalidateArea();
}

void CGUIClock::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLOCK_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIClock");
    kWriter.WriteUByte(m_ubStartHours, "StartHours");
    kWriter.WriteUByte(m_ubStartMinutes, "StartMinutes");
    kWriter.WriteUByte(m_ubStartSeconds, "StartSeconds");
    kWriter.WriteImageID(m_eBackground, "ImageIDBackground");
    const ImageResource_t aeHands[3] = {m_eHourImage, m_eMinuteImage, m_eSecondImage};
    // Hands are written in ReadFromStream's order, with colours always as colours, which is the
    // form version 2 and later records read.
    for (unsigned int uiHand = 0; uiHand < 3; ++uiHand)
    {
        kWriter.WriteImageID(aeHands[uiHand], capcHandTags[uiHand][0]);
        kWriter.WriteColor(GetColorProperty(INDEX_COLOR_HOUR + uiHand), capcHandTags[uiHand][1]);
        kWriter.WriteFloat(m_afLength[uiHand], capcHandTags[uiHand][2]);
        kWriter.WriteFloat(m_afWidth[uiHand], capcHandTags[uiHand][3]);
    }
    kWriter.WriteBool(m_bShowSecondHand, "ShowSecondHandle");
    kWriter.WriteBool(m_bShadows, "Shadows");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_SHADOW), "ShadowColor");
    kWriter.WriteBool(m_bAutoStart, "AutoStart");
    kWriter.WriteCommentTag("/GUIClock");
    WriteStreamingFooter(bWriteClassID);
}
