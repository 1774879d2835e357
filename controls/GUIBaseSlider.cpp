/*
 * Implements a linear slider on a CGUIAbstractBar range. The knob's travel along the axis, from
 * m_fMinPos to m_fMaxPos relative to the slider, is recomputed whenever the axis size, knob size
 * or track distance changes. ValueAt maps a pointer position to a range value through that travel.
 * CalculateKnobRect places the knob from the range level, or from the last pointer position while
 * a drag is moving it. DoDraw stores the knob's inner ellipse, which DoButtonDown later uses as
 * the hit area. The scroll mode decides whether a click jumps to the point or pages by
 * m_iScrollDistance, and whether a drag moves the knob.
 */
#include "Include/Core/Control/GUIBaseSlider.h"

#include "comps/eC/code/eC_Saturate.h"
#include "core/GUIComponentManager.h"
#include "core/GUIValue.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// The framework's global properties the slider reads.
const GlobalProperty_t ciKnobSizeProperty = -3;
const GlobalProperty_t ciHighlightedColorProperty = -11;
const GlobalProperty_t ciPressedColorProperty = -12;
const GlobalProperty_t ciStandardColorProperty = -13;

// A 64-bit intermediate value kept inside the 32-bit range.
int32_t ClampToInt32(int64_t iValue)
{
    if (iValue < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (iValue > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(iValue);
}

// Only these two orientations get a travel end, a value from the pointer, a knob position or a
// drawing; any other orientation gives none of them.
bool IsLinear(CGUICommonEnums::Orientation_t eOrientation)
{
    return eOrientation == CGUICommonEnums::OR_HORIZONTAL || eOrientation == CGUICommonEnums::OR_VERTICAL;
}
}  // namespace

// Horizontal, with value, bounds and step all zero.
CGUIBaseSlider::CGUIBaseSlider() : m_eOrientation(CGUICommonEnums::OR_HORIZONTAL)
{
    Init(0, 0, 0, 0, CGUIRange::BASE_AT_MINIMUM);
}

CGUIBaseSlider::CGUIBaseSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue,
                               const int& iMinimum, const int& iMaximum, const unsigned int& uiStepSize,
                               const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eOrientation,
                               const ObjectHandle_t& uiID)
    : CGUIAbstractBar(pkParent, kRect, uiID), m_eOrientation(eOrientation)
{
    Init(iValue, iMinimum, iMaximum, uiStepSize, eBase);
}

void CGUIBaseSlider::Init(const int& iValue, const int& iMinimum, const int& iMaximum,
                          const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase)
{
    SetXMLTag("GUIBaseSlider");
    m_fMaxPos = 0.0f;
    m_fMinPos = 0.0f;
    m_fKnobSizeHorizontal = 0.0f;
    m_fKnobSizeVertical = 0.0f;
    m_fTrackDistance = 0.0f;
    m_fGrabOffset = 0.0f;
    // The minimum is set before the knob-size setters below, which clamp to it: a global knob size
    // of 6 gives an axis knob of 10.
    m_fMinKnobSize = 10.0f;

    const float fKnobSize = static_cast<float>(
        CGUIComponentManager::GetInstance().GetProperties().GetGlobalIntegerProperty(ciKnobSizeProperty));
    SetKnobSizeHorizontal(fKnobSize);
    SetKnobSizeVertical(fKnobSize);

    m_bDragging = false;
    m_bKnobGrabbed = false;
    m_bKnobFollowsFinger = false;
    m_iScrollDistance = 40;
    m_ubScrollMode = SCROLL_MODE_JUMP;

    // Base, bounds and step are set one at a time, and the value is set last, once all of them are
    // in place.
    GetRange().SetBase(eBase);
    CheckForValueChange();
    GetRange().SetRange(iMinimum, iMaximum);
    CheckForValueChange();
    GetRange().SetStepSize(uiStepSize);
    CheckForValueChange();
    SetValue(CGUIValue(iValue));
}

float CGUIBaseSlider::AxisLength() const
{
    return m_eOrientation == CGUICommonEnums::OR_VERTICAL ? GetHeight() : GetWidth();
}

float CGUIBaseSlider::AxisKnobSize() const
{
    return m_eOrientation == CGUICommonEnums::OR_VERTICAL ? m_fKnobSizeVertical : m_fKnobSizeHorizontal;
}

// With width 200, knob 20 and track distance 5, travel runs from 5 to 175.
void CGUIBaseSlider::CalculateKnobTravel()
{
    const float fOldMin = m_fMinPos;
    const float fOldMax = m_fMaxPos;
    m_fMinPos = m_fTrackDistance;
    if (IsLinear(m_eOrientation))
        m_fMaxPos = AxisLength() - AxisKnobSize() - m_fTrackDistance;
    // A knob longer than the axis gives a negative end: width 20, knob 20 and distance 5 give -5
    // and 5, swapped into order.
    if (m_fMaxPos < m_fMinPos)
    {
        const float fSwap = m_fMinPos;
        m_fMinPos = m_fMaxPos;
        m_fMaxPos = fSwap;
    }
    if (m_fMinPos != fOldMin || m_fMaxPos != fOldMax)
        InvalidateArea();
}

void CGUIBaseSlider::SetSliderTrackDistance(float fDistance)
{
    // CalculateKnobTravel invalidates only when the ends move; a changed distance that leaves them
    // equal is invalidated here.
    const bool bChanged = fDistance != m_fTrackDistance;
    m_fTrackDistance = fDistance;
    const float fOldMin = m_fMinPos;
    const float fOldMax = m_fMaxPos;
    CalculateKnobTravel();
    // The travel's own change has invalidated already.
    if (bChanged && m_fMinPos == fOldMin && m_fMaxPos == fOldMax)
        InvalidateArea();
}

void CGUIBaseSlider::SetKnobSizeHorizontal(const float& fSize)
{
    m_fKnobSizeHorizontal = fSize;
    // The minimum applies only to the size along the axis; the size across it may be smaller.
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL && m_fKnobSizeHorizontal < m_fMinKnobSize)
        m_fKnobSizeHorizontal = m_fMinKnobSize;
    CalculateKnobTravel();
}

void CGUIBaseSlider::SetKnobSizeVertical(const float& fSize)
{
    m_fKnobSizeVertical = fSize;
    if (m_eOrientation == CGUICommonEnums::OR_VERTICAL && m_fKnobSizeVertical < m_fMinKnobSize)
        m_fKnobSizeVertical = m_fMinKnobSize;
    CalculateKnobTravel();
}

void CGUIBaseSlider::SetWidth(const float& fWidth)
{
    CGUIAbstractBar::SetWidth(fWidth);
    // Only the length along the axis changes the travel.
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
        CalculateKnobTravel();
}

void CGUIBaseSlider::SetHeight(const float& fHeight)
{
    CGUIAbstractBar::SetHeight(fHeight);
    if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
        CalculateKnobTravel();
}

int CGUIBaseSlider::ValueAt(const float& fX, const float& fY) const
{
    const CGUIRange& kRange = GetRange();
    const int64_t iMin = kRange.GetMinValue();
    const int64_t iMax = kRange.GetMaxValue();
    // 64-bit, so the span of a full int range cannot overflow.
    const int64_t iSpan = iMax - iMin;
    int64_t iValue = 0;
    if (iSpan != 0)
    {
        const double dTravel = std::fabs(static_cast<double>(m_fMaxPos) - m_fMinPos);
        double dSteps = 0.0;
        // A knob that fills the track leaves no travel to measure: every point
        // counts as the start of the range.
        if (IsLinear(m_eOrientation) && dTravel > 0.0)
        {
            const bool bVertical = m_eOrientation == CGUICommonEnums::OR_VERTICAL;
            const float fPointer = bVertical ? fY : fX;
            const float fOrigin = bVertical ? GetCurrentAbsYPos() : GetCurrentAbsXPos();
            // The offset is measured from the knob centre at the minimum end. With the slider at x
            // 0, travel 5 to 175 and knob 20, a pointer at 100 gives 100 - 5 - 10 = 85.
            const float fOffset = fPointer - fOrigin - m_fMinPos - AxisKnobSize() / 2.0f;
            // Offset times span over travel, not offset over a rounded pixels-per-unit:
            // the centre of a value's knob must give that value, not one less, where
            // floor and ceil would turn the quotient's last bit into a whole step.
            dSteps = static_cast<double>(fOffset) * static_cast<double>(iSpan) / dTravel;
        }
        // Continuing the example with range 0 to 100: 85 * 100 / 170 = 50 steps, so the value is 0
        // + floor(50) = 50; with the base at the maximum it is 100 - ceil(50) = 50. The result is
        // then clamped into the range.
        if (kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM)
            iValue = iMax - eC_SaturateToInt(std::ceil(dSteps));
        else
            iValue = iMin + eC_SaturateToInt(std::floor(dSteps));
    }
    if (iValue < iMin)
        iValue = iMin;
    if (iValue > iMax)
        iValue = iMax;
    return static_cast<int>(iValue);
}

void CGUIBaseSlider::SetSliderPos(const float& fX, const float& fY)
{
    SetValue(CGUIValue(ValueAt(fX, fY)));
    // Stored relative to the slider; CalculateKnobRect reads it while the knob follows the finger.
    m_kSliderPos = CGUIPoint(fX - GetCurrentAbsXPos(), fY - GetCurrentAbsYPos());
    InvalidateArea();
}

// Returns the knob rect relative to the slider, with its position and size rounded to whole
// pixels.
CGUIRect CGUIBaseSlider::CalculateKnobRect()
{
    const bool bVertical = m_eOrientation == CGUICommonEnums::OR_VERTICAL;
    const float fAxisKnob = AxisKnobSize();
    float fEdge;
    if (m_bKnobFollowsFinger)
    {
        // The knob is centred on the last pointer position, kept within the travel.
        fEdge = (bVertical ? m_kSliderPos.m_fY : m_kSliderPos.m_fX) - fAxisKnob / 2.0f;
        if (fEdge < m_fMinPos)
            fEdge = m_fMinPos;
        if (fEdge > m_fMaxPos)
            fEdge = m_fMaxPos;
    }
    else
    {
        const float fTravel = std::fabs(m_fMaxPos - m_fMinPos);
        const float fLevel = GetRange().GetLevel();
        // With level 0.5 and travel 5 to 175, the edge is at 90; with the base at the maximum, the
        // level is inverted.
        fEdge = m_fMinPos + fTravel * (GetRange().GetBase() == CGUIRange::BASE_AT_MAXIMUM ? 1.0f - fLevel : fLevel);
    }
    const float fThickness = bVertical ? GetWidth() : GetHeight();
    const float fAcrossKnob = bVertical ? m_fKnobSizeHorizontal : m_fKnobSizeVertical;
    // Centres the knob across the bar: height 30 and a cross size of 20 give 5.
    const float fCentre = fThickness / 2.0f - fAcrossKnob / 2.0f;

    float fLeft = 0.0f;
    float fTop = 0.0f;
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        fLeft = static_cast<float>(eC_SaturateToInt(fEdge + 0.5f));
        fTop = static_cast<float>(eC_SaturateToInt(fCentre + 0.5f));
    }
    else if (bVertical)
    {
        fLeft = static_cast<float>(eC_SaturateToInt(fCentre + 0.5f));
        fTop = static_cast<float>(eC_SaturateToInt(fEdge + 0.5f));
    }
    const float fWidth = static_cast<float>(eC_SaturateToInt(m_fKnobSizeHorizontal + 0.5f));
    const float fHeight = static_cast<float>(eC_SaturateToInt(m_fKnobSizeVertical + 0.5f));
    return CGUIRect(fLeft, fTop, fLeft + fWidth, fTop + fHeight);
}

bool CGUIBaseSlider::IsInKnob(const float& fX, const float& fY) const
{
    // Absolute coordinates, half-open, taken from the rect stored by the last DoDraw.
    return m_kKnobRect.IsValid() && fX >= m_kKnobRect.GetX1() && fX < m_kKnobRect.GetX2() &&
           fY >= m_kKnobRect.GetY1() && fY < m_kKnobRect.GetY2();
}

bool CGUIBaseSlider::DoButtonDown(const float& fX, const float& fY)
{
    if (!IsInKnob(fX, fY))
        return false;
    m_bKnobGrabbed = true;
    // Records the distance from the knob centre so a drag keeps that point under the finger: a
    // knob at X1 80 with size 20, pressed at 95, gives offset 5, and a drag to 120 places the
    // centre at 115.
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
        m_fGrabOffset = fX - (m_kKnobRect.GetX1() + m_fKnobSizeHorizontal / 2.0f);
    else if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
        m_fGrabOffset = fY - (m_kKnobRect.GetY1() + m_fKnobSizeVertical / 2.0f);
    else
        return false;
    return true;
}

bool CGUIBaseSlider::DoDrag(const float&, const float&, const float& fX, const float& fY)
{
    m_bDragging = true;
    // Drags move the knob in jump mode always, and in page mode only after the knob was grabbed;
    // other modes ignore drags.
    if (m_ubScrollMode != SCROLL_MODE_JUMP && !(m_ubScrollMode == SCROLL_MODE_PAGE && m_bKnobGrabbed))
        return false;
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
        SetSliderPos(fX - m_fGrabOffset, fY);
    else if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
        SetSliderPos(fX, fY - m_fGrabOffset);
    else
        return false;
    // From here on, CalculateKnobRect follows the pointer instead of the value until DoDragEnd.
    m_bKnobFollowsFinger = true;
    return true;
}

bool CGUIBaseSlider::DoDragEnd(const float&, const float&)
{
    // Clears the drag flags, so the knob snaps back to the position its value gives.
    if (!m_bDragging)
        return false;
    m_bDragging = false;
    m_bKnobGrabbed = false;
    m_bKnobFollowsFinger = false;
    InvalidateArea();
    return true;
}

bool CGUIBaseSlider::DoClick(const float& fX, const float& fY)
{
    m_bKnobGrabbed = false;
    // Any click clears the grab; only jump and page modes react, and not while a drag is marked.
    if ((m_ubScrollMode != SCROLL_MODE_JUMP && m_ubScrollMode != SCROLL_MODE_PAGE) || m_bDragging)
        return false;
    const int iValue = ValueAt(fX, fY);
    if (m_ubScrollMode == SCROLL_MODE_JUMP)
    {
        SetValue(CGUIValue(iValue));
        return true;
    }
    // Page mode: a click on the knob changes nothing; elsewhere the value moves one page towards
    // the click. Value 50 with distance 40 and a click below it gives 10; a click at or above it
    // gives 90.
    if (IsInKnob(fX, fY))
        return true;
    const int64_t iCurrent = GetRange().GetValue();
    const int64_t iPaged = iValue < iCurrent ? iCurrent - m_iScrollDistance : iCurrent + m_iScrollDistance;
    // Paged in 64 bits and clamped to 32, so a page beyond the int limits stops at them.
    SetValue(CGUIValue(ClampToInt32(iPaged)));
    return true;
}

bool CGUIBaseSlider::DoDraw()
{
    if (!IsLinear(m_eOrientation))
        return false;
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kAbs = GetAbsRect();
    const float fX = kAbs.GetX1();
    const float fY = kAbs.GetY1();

    // The track runs between the knob centres at both ends of the travel, with 10-pixel ticks
    // across each end.
    kGfx.SetForegroundColor(0x2F, 0x2F, 0x2F, 255);
    // The width is the wrapper's, left by whatever drew before (a check mark).
    kGfx.SetLineWidth(1.0f);
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        const float fA = fX + m_fMinPos + m_fKnobSizeHorizontal / 2.0f;
        const float fB = fX + m_fMaxPos + m_fKnobSizeHorizontal / 2.0f;
        const float fC = fY + kAbs.GetHeight() / 2.0f;
        kGfx.Line(CGUIRect(fA, fC, fB, fC));
        kGfx.Line(CGUIRect(fA, fC - 5.0f, fA, fC + 5.0f));
        kGfx.Line(CGUIRect(fB, fC - 5.0f, fB, fC + 5.0f));
    }
    else
    {
        const float fA = fY + m_fMinPos + m_fKnobSizeVertical / 2.0f;
        const float fB = fY + m_fMaxPos + m_fKnobSizeVertical / 2.0f;
        const float fC = fX + kAbs.GetWidth() / 2.0f;
        kGfx.Line(CGUIRect(fC, fA, fC, fB));
        kGfx.Line(CGUIRect(fC - 5.0f, fA, fC + 5.0f, fA));
        kGfx.Line(CGUIRect(fC - 5.0f, fB, fC + 5.0f, fB));
    }

    // The rect is moved to absolute coordinates; the outer ellipse is drawn in the track colour as
    // the knob's rim.
    CGUIRect kKnob = CalculateKnobRect();
    kKnob.Move(fX, fY);
    kGfx.Ellipse(kKnob, true);

    GlobalProperty_t iColor = ciStandardColorProperty;
    if (IsPressed())
        iColor = ciPressedColorProperty;
    else if (IsHighlighted() || IsFocussed())
        iColor = ciHighlightedColorProperty;
    kGfx.SetForegroundColor(CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(iColor));

    // The inner ellipse is the knob's hit area; a knob too small for it has none.
    m_kKnobRect.Assign(kKnob.GetX1() + 2.0f, kKnob.GetY1() + 2.0f, kKnob.GetX2() - 2.0f, kKnob.GetY2() - 2.0f);
    if (m_kKnobRect.IsValid())
        kGfx.Ellipse(m_kKnobRect, true);
    return true;
}

void CGUIBaseSlider::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Layout by version: from 2 on, the bar comes first and, from 3 on, comment tags wrap the
    // slider's fields; versions 1 and below read the bar last.
    const unsigned int uiVersion = ReadStreamingHeader(BASESLIDER_CLASS_VERSION, BASESLIDER_OLDEST_CLASS_VERSION);
    if (uiVersion >= 2)
    {
        CGUIAbstractBar::ReadFromStream();
        if (uiVersion >= 3)
            kReader.DeleteCommentTag("GUIBaseSlider");
    }
    if (uiVersion >= 4)
        m_eOrientation = static_cast<CGUICommonEnums::Orientation_t>(kReader.ReadUInt("Orientation") & 0xFFu);
    else
        m_eOrientation = static_cast<CGUICommonEnums::Orientation_t>(kReader.ReadInt("SliderOrientation") & 0xFF);
    m_fMinPos = kReader.ReadFloat("MinPos");
    m_fMaxPos = kReader.ReadFloat("MaxPos");
    m_fTrackDistance = kReader.ReadFloat("TrackDistance");
    // Only version 5 holds the scroll mode and distance; other versions leave the values from
    // construction.
    if (uiVersion == 5)
    {
        m_ubScrollMode = static_cast<unsigned char>(kReader.ReadUInt("ScrollMode"));
        m_iScrollDistance = kReader.ReadInt("ScrollDistance");
    }
    if (uiVersion >= 3)
        kReader.DeleteCommentTag("/GUIBaseSlider");
    if (uiVersion <= 1)
        CGUIAbstractBar::ReadFromStream();
}

void CGUIBaseSlider::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // Writes the current layout: bar first, then the slider's fields in tags, so the reader takes
    // the newest branches.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, BASESLIDER_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    kWriter.WriteCommentTag("GUIBaseSlider");
    kWriter.WriteUInt(m_eOrientation, "Orientation");
    kWriter.WriteFloat(m_fMinPos, "MinPos");
    kWriter.WriteFloat(m_fMaxPos, "MaxPos");
    kWriter.WriteFloat(m_fTrackDistance, "TrackDistance");
    kWriter.WriteUInt(m_ubScrollMode, "ScrollMode");
    kWriter.WriteInt(m_iScrollDistance, "ScrollDistance");
    kWriter.WriteCommentTag("/GUIBaseSlider");
    WriteStreamingFooter(bWriteClassID);
}
