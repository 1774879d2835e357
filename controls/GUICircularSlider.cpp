/*
 * A circular slider control that maps a range value onto an angle between a start and an end
 * angle, and places a knob on a circle of the given radius around the control's centre. Setting a
 * value goes through UpdateAngle, which derives m_fAngle from the range. Touch input runs the
 * other way: SetFromTouch turns a point into an angle, and UpdateValue turns that angle into a
 * clamped value. CalculateKnobRect turns the angle into a knob rectangle relative to the control,
 * and DoDraw moves it to absolute coordinates. Image requests are paired through m_bHeld:
 * RequestImages sets it, and DeInit frees the images only while it is set.
 */
#include "Include/Core/Control/GUICircularSlider.h"

#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "core/GUIValue.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

namespace
{
// Pi in double precision, used to convert between degrees and radians in CalculateKnobRect and
// SetFromTouch.
const double cdPi = 3.14159265358979323846;
// True when controls built by code take the framework's default look.
const GlobalProperty_t ceDefaultImagesProperty = -1;
// The default knob size of the vector sliders.
const GlobalProperty_t ceKnobSizeProperty = -3;
}  // namespace

CGUICircularSlider::CGUICircularSlider()
    : m_eBackground(0),
      m_eKnobNormal(0),
      m_eKnobHighlighted(0),
      m_eKnobPressed(0),
      m_eKnobGrayedOut(0),
      m_fKnobSize(10.0f),
      m_fMinKnobSize(10.0f),
      m_bSmoothControl(false),
      m_fRadius(80.0f),
      m_fStartAngle(0.0f),
      m_fEndAngle(360.0f),
      m_fAngle(0.0f),
      m_bHeld(false)
{
    // Init sets the geometry and knob size again and sets up a range of 0 to 10 with step 1 and
    // value 0.
    Init(80.0f, 0.0f, 360.0f, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM);
}

CGUICircularSlider::~CGUICircularSlider()
{
    DeInit();
}

void CGUICircularSlider::Init(const float& fRadius, const float& fStartAngle, const float& fEndAngle,
                              const int& iValue, const int& iMinimum, const int& iMaximum,
                              const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase)
{
    SetXMLTag("GUICircularSlider");
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    // Only when this global property is set does the control take the framework's image set;
    // otherwise the images stay as they were.
    if (kProperties.GetGlobalBoolProperty(ceDefaultImagesProperty))
        SetImages(-24, -23, -22, -21, 0);
    m_fKnobSize = 10.0f;
    m_fMinKnobSize = 10.0f;
    m_bSmoothControl = false;
    m_fRadius = fRadius;
    m_fStartAngle = fStartAngle;
    m_fEndAngle = fEndAngle;
    UpdateAngle();
    const float fPropertySize = static_cast<float>(kProperties.GetGlobalIntegerProperty(ceKnobSizeProperty));
    // The knob is never smaller than m_fMinKnobSize: a global size of 6 gives 10, and one of 16
    // gives 16.
    m_fKnobSize = fPropertySize > m_fMinKnobSize ? fPropertySize : m_fMinKnobSize;
    CGUIRange& kRange = GetRange();
    // Each range change is followed by CheckForValueChange, so the effect of each step is noticed
    // in order: range, base, step size, then the value.
    kRange.SetRange(iMinimum, iMaximum);
    CheckForValueChange();
    kRange.SetBase(eBase);
    CheckForValueChange();
    kRange.SetStepSize(uiStepSize);
    CheckForValueChange();
    kRange.SetValue(iValue);
    CheckForValueChange();
}

void CGUICircularSlider::RequestImages()
{
    NImageRequests::RequestEach({m_eBackground, m_eKnobNormal, m_eKnobHighlighted, m_eKnobPressed, m_eKnobGrayedOut});
    // Marks the images as held so that the next DeInit frees them once.
    m_bHeld = true;
}

void CGUICircularSlider::DeInit()
{
    // A second DeInit, or one before any request, does nothing, so the destructor never frees a
    // set twice.
    if (!m_bHeld)
        return;
    m_bHeld = false;
    NImageRequests::FreeEach({m_eBackground, m_eKnobNormal, m_eKnobHighlighted, m_eKnobPressed, m_eKnobGrayedOut});
}

void CGUICircularSlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                                   const ImageResource_t& eKnobGrayedOut)
{
    // The old set is freed before the new IDs are stored and requested, so an ID present in both
    // sets is released and then requested again.
    DeInit();
    m_eBackground = eBackground;
    m_eKnobNormal = eKnobNormal;
    m_eKnobHighlighted = eKnobHighlighted;
    m_eKnobPressed = eKnobPressed;
    m_eKnobGrayedOut = eKnobGrayedOut;
    RequestImages();
    // After images are set, the knob size follows the normal knob's height, with m_fMinKnobSize as
    // the floor.
    const float fHeight = static_cast<float>(CGUIComponentManager::GetInstance().GetGfxWrap().GetImgHeight(eKnobNormal));
    m_fKnobSize = fHeight > m_fMinKnobSize ? fHeight : m_fMinKnobSize;
}

// Clamps the angle into the sweep: with start 0 and end 270, an angle of 300 gives 270 and an
// angle of -20 gives 0.
float CGUICircularSlider::ClampedAngle(float fAngle) const
{
    if (fAngle < m_fStartAngle)
        return m_fStartAngle;
    return fAngle > m_fEndAngle ? m_fEndAngle : fAngle;
}

void CGUICircularSlider::UpdateAngle()
{
    const CGUIRange& kRange = GetRange();
    // The span is taken in double so that maximum minus minimum cannot overflow int.
    const double dSpan = static_cast<double>(kRange.GetMaxValue()) - kRange.GetMinValue();
    double dAngle = 0.0;
    // An empty range leaves dAngle at 0, which ClampedAngle then moves into the sweep.
    if (dSpan != 0.0)
    {
        const double dPerValue = (static_cast<double>(m_fEndAngle) - m_fStartAngle) / dSpan;
        const double dOffset = (static_cast<double>(kRange.GetValue()) - kRange.GetMinValue()) * dPerValue;
        // With range 0 to 10, start 0 and end 360, dPerValue is 36, and value 2 gives 72 at
        // BASE_AT_MINIMUM or 360 - 72 = 288 at BASE_AT_MAXIMUM.
        dAngle = kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? m_fEndAngle - dOffset : m_fStartAngle + dOffset;
    }
    m_fAngle = ClampedAngle(static_cast<float>(dAngle));
    InvalidateArea();
}

void CGUICircularSlider::UpdateValue()
{
    // A touch angle below the sweep is pulled to the start angle, and one above it to the end
    // angle.
    m_fAngle = ClampedAngle(m_fAngle);
    CGUIRange& kRange = GetRange();
    const int64_t iMinimum = kRange.GetMinValue();
    const int64_t iMaximum = kRange.GetMaxValue();
    const double dSweep = static_cast<double>(m_fEndAngle) - m_fStartAngle;
    int64_t iValue = 0;
    if (iMaximum != iMinimum)
    {
        // Equal angles leave no sweep to divide by: the value is the minimum.
        iValue = iMinimum;
        if (dSweep != 0.0)
        {
            // The fraction of the sweep is scaled to the range width: range 0 to 100 with start 0,
            // end 360 and angle 90 gives 0.25 * 100 = 25.
            iValue += eC_SaturateToInt((m_fAngle - m_fStartAngle) / dSweep * static_cast<double>(iMaximum - iMinimum));
            // At BASE_AT_MAXIMUM the value is mirrored within the range, so 25 in 0 to 100 becomes
            // 75.
            if (kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM)
                iValue = iMinimum + iMaximum - iValue;
        }
    }
    kRange.SetValue(static_cast<int>(iValue < iMinimum ? iMinimum : (iValue > iMaximum ? iMaximum : iValue)));
    CheckForValueChange();
    // Unless smooth control is on, CalculateKnobRect recomputes the angle from the stored value,
    // so the knob snaps to the angle of the value just set.
    CalculateKnobRect(kRange.GetValue());
    InvalidateArea();
}

void CGUICircularSlider::CalculateKnobRect(const int&)
{
    if (!m_bSmoothControl)
        UpdateAngle();
    // Angles are measured from the top: 90 degrees are subtracted, so angle 0 gives cos 0 and sin
    // -1, which puts the knob centre one radius above the control's centre.
    const double dTheta = (static_cast<double>(m_fAngle) - 90.0) * cdPi / 180.0;
    // The top-left corner relative to the control is the point on the circle minus half the knob
    // size.
    const float fX = static_cast<float>(m_fRadius * std::cos(dTheta) + GetWidth() / 2.0 - m_fKnobSize / 2.0);
    const float fY = static_cast<float>(m_fRadius * std::sin(dTheta) + GetHeight() / 2.0 - m_fKnobSize / 2.0);
    m_kKnobRect = CGUIRect(CGUIPoint(fX, fY), m_fKnobSize, m_fKnobSize);
    InvalidateArea();
}

bool CGUICircularSlider::SetValue(const CGUIValue& kValue)
{
    // The base class stores the value, and the angle and knob then follow it; true is returned
    // whatever the base class returns.
    CGUIAbstractBar::SetValue(kValue);
    UpdateAngle();
    CalculateKnobRect(GetRange().GetValue());
    return true;
}

bool CGUICircularSlider::SetFromTouch(const float& fX, const float& fY)
{
    const double dX = fX - (GetCurrentAbsXPos() + GetWidth() / 2.0);
    const double dY = fY - (GetCurrentAbsYPos() + GetHeight() / 2.0);
    // atan2 gives degrees from the positive x axis, and adding 90 measures from the top, the
    // inverse of CalculateKnobRect: a touch right of centre gives 90, and one below gives 180.
    double dAngle = std::atan2(dY, dX) * 180.0 / cdPi + 90.0;
    // Results from 180 up are moved into the range -180 to 180, so a touch left of centre (270)
    // becomes -90 and can match a start angle that ReadFromStream shifted by -360.
    if (dAngle >= 180.0)
        dAngle -= 360.0;
    m_fAngle = static_cast<float>(dAngle);
    UpdateValue();
    return true;
}

// Press, click, drag and drag end all set the value from the touched point the same way.
bool CGUICircularSlider::DoButtonDown(const float& fX, const float& fY)
{
    return SetFromTouch(fX, fY);
}

bool CGUICircularSlider::DoClick(const float& fX, const float& fY)
{
    return SetFromTouch(fX, fY);
}

bool CGUICircularSlider::DoDragEnd(const float& fX, const float& fY)
{
    return SetFromTouch(fX, fY);
}

bool CGUICircularSlider::DoDrag(const float&, const float&, const float& fX, const float& fY)
{
    return SetFromTouch(fX, fY);
}

ImageResource_t CGUICircularSlider::GetCurrentKnobImage() const
{
    return KnobImageOfState(m_eKnobNormal, m_eKnobHighlighted, m_eKnobPressed, m_eKnobGrayedOut);
}

bool CGUICircularSlider::DoDraw()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kAbs = GetAbsRect();
    kGfx.BlitImgExt(m_eBackground, kAbs, true, 255);
    CGUIRect kKnob = m_kKnobRect;
    // The knob rectangle is kept relative to the control and is moved by the control's absolute
    // corner only for drawing.
    kKnob.Move(kAbs.GetX1(), kAbs.GetY1());
    kGfx.BlitImgExt(GetCurrentKnobImage(), kKnob, false, 255);
    return true;
}

void CGUICircularSlider::ReadFromStream()
{
    // The held images are freed first, because the record replaces every ID.
    DeInit();
    try
    {
        CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
        ReadStreamingHeader(CIRCULARSLIDER_CLASS_VERSION, CIRCULARSLIDER_OLDEST_CLASS_VERSION);
        CGUIAbstractBar::ReadFromStream();
        kReader.DeleteCommentTag("GUICircularSlider");
        m_bSmoothControl = kReader.ReadBool("SmoothControl");
        m_eBackground = kReader.ReadImageID("ImageIDBackground");
        m_eKnobNormal = kReader.ReadImageID("ImageIDKnobNormal");
        m_eKnobHighlighted = kReader.ReadImageID("ImageIDKnobHighlighted");
        m_eKnobPressed = kReader.ReadImageID("ImageIDKnobPressed");
        m_eKnobGrayedOut = kReader.ReadImageID("ImageIDKnobGrayedOut");
        m_fRadius = kReader.ReadFloat("CircleRadius");
        m_fStartAngle = kReader.ReadFloat("StartAngle");
        m_fEndAngle = kReader.ReadFloat("EndAngle");
        // A sweep whose start lies past its end, such as 270 to 90, becomes -90 to 90, so
        // interpolation in UpdateAngle and UpdateValue runs forward.
        if (m_fStartAngle > m_fEndAngle)
            m_fStartAngle -= 360.0f;
        kReader.DeleteCommentTag("/GUICircularSlider");
    }
    catch (...)
    {
        // On failure, the IDs read so far are requested anyway so that m_bHeld is set again and
        // DeInit stays balanced; the exception then propagates.
        RequestImages();
        throw;
    }
    RequestImages();
    // The knob follows the normal knob's width here, without the minimum.
    m_fKnobSize = static_cast<float>(CGUIComponentManager::GetInstance().GetGfxWrap().GetImgWidth(m_eKnobNormal));
    // The angle and knob are derived only after the range, images and knob size are in place.
    UpdateAngle();
    CalculateKnobRect(GetRange().GetValue());
}

void CGUICircularSlider::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // Fields are written in the order ReadFromStream reads them, so a change on one side needs the
    // same change on the other.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CIRCULARSLIDER_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    kWriter.WriteCommentTag("GUICircularSlider");
    kWriter.WriteBool(m_bSmoothControl, "SmoothControl");
    kWriter.WriteImageID(m_eBackground, "ImageIDBackground");
    kWriter.WriteImageID(m_eKnobNormal, "ImageIDKnobNormal");
    kWriter.WriteImageID(m_eKnobHighlighted, "ImageIDKnobHighlighted");
    kWriter.WriteImageID(m_eKnobPressed, "ImageIDKnobPressed");
    kWriter.WriteImageID(m_eKnobGrayedOut, "ImageIDKnobGrayedOut");
    kWriter.WriteFloat(m_fRadius, "CircleRadius");
    kWriter.WriteFloat(m_fStartAngle, "StartAngle");
    kWriter.WriteFloat(m_fEndAngle, "EndAngle");
    kWriter.WriteCommentTag("/GUICircularSlider");
    WriteStreamingFooter(bWriteClassID);
}
