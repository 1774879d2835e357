/*
 * Radial bar that the user sets by touch, with a knob image drawn where the fill ends. Button
 * down, click, drag and drag end all go through SetFromTouch, which turns the point into an angle
 * and then into a range level. While m_bUpdating is set, the value and size overrides skip their
 * own repaint, and SetFromTouch repaints once at its end. The knob image is requested while it is
 * held, and released in the destructor and before a stream read.
 */
#include "Include/Core/Control/GUIRadialBar.h"

#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "core/GUIValue.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

namespace
{
const double cdPi = 3.14159265358979323846;
}

CGUIRadialSlider::CGUIRadialSlider() : m_eKnob(0), m_fKnobWidth(0.0f), m_fKnobHeight(0.0f), m_bUpdating(false)
{
    SetFocussable(false);
    GetRange().SetRange(0, 100);
    CheckForValueChange();
    GetRange().SetValue(0);
    CheckForValueChange();
    SetXMLTag("GUIRadialSlider");
}

CGUIRadialSlider::~CGUIRadialSlider()
{
    NImageRequests::Release(m_eKnob);
}

void CGUIRadialSlider::SetKnobImage(const ImageResource_t& eKnob)
{
    NImageRequests::Replace(m_eKnob, eKnob);
    CalculateImageSizes();
}

void CGUIRadialSlider::CalculateImageSizes()
{
    const CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    m_fKnobWidth = static_cast<float>(kGfx.GetImgWidth(m_eKnob));
    m_fKnobHeight = static_cast<float>(kGfx.GetImgHeight(m_eKnob));
    InvalidateArea();
}

bool CGUIRadialSlider::SetValue(const CGUIValue& kValue)
{
    CGUIRadialBar::SetValue(kValue);
    if (!m_bUpdating)
        InvalidateArea();
    return true;
}

void CGUIRadialSlider::SetWidth(const float& fWidth)
{
    CGUIRadialBar::SetWidth(fWidth);
    if (!m_bUpdating)
        InvalidateArea();
}

void CGUIRadialSlider::SetHeight(const float& fHeight)
{
    CGUIRadialBar::SetHeight(fHeight);
    if (!m_bUpdating)
        InvalidateArea();
}

void CGUIRadialSlider::DrawFilled()
{
    DrawFilledPart();
    const double dAngle = ValueAngle() * cdPi / 180.0;
    const CGUIRect kRect = GetAbsRect();
    // The radius runs to the middle of the ring band, and sin is subtracted because screen y grows
    // downward. Example: a rect 200 wide with bar width 10 gives radius 95, and angle 90 puts the
    // knob centre horizontally centred, 5 below the top edge.
    const double dRadius = kRect.GetWidth() / 2.0 - GetBarWidth() / 2.0;
    const double dCentreX = kRect.GetX1() + kRect.GetWidth() / 2.0 + dRadius * std::cos(dAngle);
    const double dCentreY = kRect.GetY1() + kRect.GetHeight() / 2.0 - dRadius * std::sin(dAngle);
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImg(m_eKnob, static_cast<float>(dCentreX - m_fKnobWidth / 2.0),
                                                            static_cast<float>(dCentreY - m_fKnobHeight / 2.0));
}

bool CGUIRadialSlider::SetFromTouch(const float& fX, const float& fY)
{
    const double dX = fX - (GetCurrentAbsXPos() + GetWidth() / 2.0);
    const double dY = (GetCurrentAbsYPos() + GetHeight() / 2.0) - fY;
    const double dExtent = GetExtent();
    // Angles count counterclockwise from the +x axis; here they are measured from the end angle
    // and wrapped into 0 to 360. With the defaults (end -45, extent 270), a touch straight up
    // gives 90 + 45 = 135, a fraction of 0.5.
    double dRelative = std::atan2(dY, dX) * 180.0 / cdPi - GetEndAngle();
    if (dRelative < 0.0)
        dRelative += 360.0;
    // A touch in the gap of the ring goes to the nearer end.
    if (dRelative > dExtent)
        dRelative = dRelative > dExtent + (360.0 - dExtent) / 2.0 ? 0.0 : dExtent;
    const bool bMaxBased = GetRange().GetBase() == CGUIRange::BASE_AT_MAXIMUM;
    // Without extent every touch gives the minimum.
    float fLevel = bMaxBased ? 1.0f : 0.0f;
    if (dExtent != 0.0)
    {
        const double dFraction = dRelative / dExtent;
        // Fraction 0 is the end angle, which for a minimum-based range is level 1; this matches
        // ValueAngle, which fills downward from the start.
        fLevel = static_cast<float>(bMaxBased ? dFraction : 1.0 - dFraction);
    }
    // Set around the level change so that overrides reached during it skip their repaint; a single
    // InvalidateArea follows.
    m_bUpdating = true;
    GetRange().SetLevel(fLevel);
    CheckForValueChange();
    m_bUpdating = false;
    InvalidateArea();
    return true;
}

bool CGUIRadialSlider::DoButtonDown(const float& fX, const float& fY)
{
    return SetFromTouch(fX, fY);
}

bool CGUIRadialSlider::DoClick(const float& fX, const float& fY)
{
    return SetFromTouch(fX, fY);
}

bool CGUIRadialSlider::DoDrag(const float&, const float&, const float& fX, const float& fY)
{
    return SetFromTouch(fX, fY);
}

bool CGUIRadialSlider::DoDragEnd(const float& fX, const float& fY)
{
    return SetFromTouch(fX, fY);
}

void CGUIRadialSlider::ReadFromStream()
{
    // The old knob's request is given back before reading. Whatever m_eKnob holds, whether newly
    // read or not, is requested again, even when reading throws.
    NImageRequests::Release(m_eKnob);
    try
    {
        CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
        ReadStreamingHeader(RADIALSLIDER_CLASS_VERSION, RADIALSLIDER_OLDEST_CLASS_VERSION);
        CGUIRadialBar::ReadFromStream();
        kReader.DeleteCommentTag("GUIRadialSlider");
        m_eKnob = kReader.ReadImageID("ImageKnob");
        kReader.DeleteCommentTag("/GUIRadialSlider");
    }
    catch (...)
    {
        NImageRequests::Request(m_eKnob);
        throw;
    }
    NImageRequests::Request(m_eKnob);
    CalculateImageSizes();
    if (!m_bUpdating)
        InvalidateArea();
}

void CGUIRadialSlider::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, RADIALSLIDER_CLASS_VERSION);
    CGUIRadialBar::WriteToStream(false);
    kWriter.WriteCommentTag("GUIRadialSlider");
    kWriter.WriteImageID(m_eKnob, "ImageKnob");
    kWriter.WriteCommentTag("/GUIRadialSlider");
    WriteStreamingFooter(bWriteClassID);
}
