/*
 * Implements a rotary knob control that maps an integer range value onto an angle between a start
 * and an end angle, where 0 degrees points straight up and angles grow clockwise on screen. An
 * external value goes through ApplyValue and AnglesFromLevel to the current and drawn angles. A
 * drag goes the other way: DoDrag and DoDragEnd set m_fCurrentAngle, and UpdateValue turns it back
 * into a value. AdjustDrawAngle then picks the drawn angle, either the finger's own or the value's
 * step position, and ComputeOffsets turns it into the indicator line's end points for DoDraw.
 * Images are held as requests that each replacement or destruction releases, and the stream
 * methods read and write one field order.
 */
#include "Include/Core/Control/GUIKnob.h"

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
// True when controls built by code take the framework's default look.
const GlobalProperty_t ciDefaultImagesProperty = -1;
const ImageResource_t ceDefaultBackground = -75;
const ImageResource_t ceDefaultKnob = -74;
// pi / 180, the factor ComputeOffsets uses to go from degrees to radians.
const float cfDegreesToRadians = 0.017453292f;

// The value's place in the range, 0 for an empty range; taken from the value, as
// the range's stored level lags behind a change of base.
float Level(const CGUIRange& kRange)
{
    // The difference is taken in 64 bits, so a span between extreme int bounds does not overflow;
    // for range 0..10 with value 2 the level is 0.2.
    const int64_t iSpan = static_cast<int64_t>(kRange.GetMaxValue()) - kRange.GetMinValue();
    if (iSpan == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(static_cast<int64_t>(kRange.GetValue()) - kRange.GetMinValue()) /
                              static_cast<double>(iSpan));
}

// Brings a start below -180 back into the circle by one turn, e.g. -270 becomes 90; other values
// are kept.
float NormalisedStart(float fAngle)
{
    return fAngle < -180.0f ? fAngle + 360.0f : fAngle;
}

// Brings an end above 180 back by one turn, e.g. 270 becomes -90; other values are kept.
float NormalisedEnd(float fAngle)
{
    return fAngle > 180.0f ? fAngle - 360.0f : fAngle;
}
}  // namespace

CGUIKnob::CGUIKnob()
    : m_ubOrientation(0),
      m_bAxisControl(false),
      m_bSmoothControl(false),
      m_eBackground(0),
      m_eKnob(0),
      m_uiKnobColor(0),
      m_fKnobRadius(0.0f),
      m_uiLineColor(0),
      m_fLineWidth(0.0f),
      m_fLineLength(0.0f),
      m_fStartAngle(0.0f),
      m_fEndAngle(0.0f),
      m_fDrawnAngle(0.0f),
      m_fCurrentAngle(0.0f),
      m_fOuterX(0.0f),
      m_fInnerX(0.0f),
      m_fOuterY(0.0f),
      m_fInnerY(0.0f),
      m_uiKnobWidth(0),
      m_uiKnobHeight(0)
{
    Init(0.0f, 360.0f, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM);
}

CGUIKnob::~CGUIKnob()
{
    NImageRequests::Release(m_eBackground);
    NImageRequests::Release(m_eKnob);
}

void CGUIKnob::Init(const float& fStartAngle, const float& fEndAngle, const int& iValue, const int& iMinimum,
                    const int& iMaximum, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase)
{
    SetXMLTag("GUIKnob");
    CGUIRange& kRange = GetRange();
    // Range, base and step are applied in this order, each followed by CheckForValueChange, while
    // the angles are not yet set; the value itself is set only further down.
    kRange.SetRange(iMinimum, iMaximum);
    CheckForValueChange();
    kRange.SetBase(eBase);
    CheckForValueChange();
    kRange.SetStepSize(uiStepSize);
    CheckForValueChange();
    m_ubOrientation = 0;
    m_bAxisControl = false;
    m_bSmoothControl = false;
    // Images from an earlier Init or SetImages are released before the optional default images are
    // requested.
    NImageRequests::Release(m_eBackground);
    NImageRequests::Release(m_eKnob);
    m_uiKnobWidth = 0;
    m_uiKnobHeight = 0;
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(ciDefaultImagesProperty))
        SetImages(ceDefaultBackground, ceDefaultKnob);
    // The angles are normalised before ApplyValue, which reads them through AnglesFromLevel.
    m_fStartAngle = NormalisedStart(fStartAngle);
    m_fEndAngle = NormalisedEnd(fEndAngle);
    m_uiKnobColor = 0xFF888888u;
    m_fKnobRadius = 50.0f;
    m_uiLineColor = 0xFFFF0000u;
    m_fLineWidth = 3.0f;
    m_fLineLength = 15.0f;
    m_fDrawnAngle = 0.0f;
    m_fCurrentAngle = 0.0f;
    // The value is set after the angles so that ApplyValue can place both angles on it at once.
    GetRange().SetValue(iValue);
    ApplyValue();
    AddColorProperty(INDEX_KNOBCOLOR, false, m_uiKnobColor, 0);
    AddColorProperty(INDEX_LINECOLOR, false, m_uiLineColor, 0);
}

void CGUIKnob::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnob)
{
    // Old requests are released before the IDs are replaced, so each stored ID holds one request;
    // the knob image's size is taken for DoDraw's source rectangle.
    NImageRequests::Release(m_eBackground);
    NImageRequests::Release(m_eKnob);
    m_eBackground = eBackground;
    m_eKnob = eKnob;
    NImageRequests::Request(m_eBackground);
    NImageRequests::Request(m_eKnob);
    const CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    m_uiKnobWidth = kGfx.GetImgWidth(m_eKnob);
    m_uiKnobHeight = kGfx.GetImgHeight(m_eKnob);
}

void CGUIKnob::SetAxisControl(bool bAxis, unsigned char ubOrientation)
{
    // Only stores the mode for the next drag; in axis mode an orientation other than horizontal or
    // vertical leaves the angle where it is.
    m_bAxisControl = bAxis;
    m_ubOrientation = ubOrientation;
}

void CGUIKnob::SetSmoothControl(bool bSmooth)
{
    m_bSmoothControl = bSmooth;
    // The drawn angle is recomputed at once, so switching modes shows without waiting for a drag.
    AdjustDrawAngle();
}

void CGUIKnob::ComputeOffsets()
{
    // The +90 matches AngleAt's 0-up convention: DoDraw subtracts these offsets from the centre,
    // so drawn angle 0 gives cos 0 and sin 1 and a line from the top edge inward, and 90 gives cos
    // -1 and a line on the right.
    const float fRadians = (m_fDrawnAngle + 90.0f) * cfDegreesToRadians;
    const float fCos = std::cos(fRadians);
    const float fSin = std::sin(fRadians);
    m_fOuterX = m_fKnobRadius * fCos;
    // The inner point sits m_fLineLength closer to the centre along the same ray.
    m_fInnerX = (m_fKnobRadius - m_fLineLength) * fCos;
    m_fOuterY = m_fKnobRadius * fSin;
    m_fInnerY = (m_fKnobRadius - m_fLineLength) * fSin;
}

void CGUIKnob::AnglesFromLevel()
{
    // A max-based range has its maximum at the start angle, as the finger's
    // mapping and the snapped indicator have it; the angle of the level from the
    // start would turn the value around at the next drag or record.
    const CGUIRange& kRange = GetRange();
    // Example: start -135, end 135, range 0..10, value 2: level 0.2 and sweep 54, so the current
    // angle is -81 for a min-based range and 81 for a max-based one.
    const float fSweep = (m_fEndAngle - m_fStartAngle) * Level(kRange);
    m_fCurrentAngle = kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? m_fEndAngle - fSweep : m_fStartAngle + fSweep;
    // Both angles take the value's angle, so a value change discards a smooth indicator's finger
    // position.
    m_fDrawnAngle = m_fCurrentAngle;
    ComputeOffsets();
}

bool CGUIKnob::SetValue(const CGUIValue& kValue)
{
    // A bound data-pool entry hands every change back: the value it already has
    // leaves the angles, or a drag in axis mode or a smooth indicator would fall
    // back to the value's angle at each step.
    const int iBefore = GetRange().GetValue();
    GetRange().SetValue(kValue.ToInt());
    if (GetRange().GetValue() != iBefore)
        ApplyValue();
    return true;
}

void CGUIKnob::ApplyValue()
{
    // Used after each value change from outside: the change is reported first, then the angles
    // move to the value.
    CheckForValueChange();
    AnglesFromLevel();
}

void CGUIKnob::SetRange(const int& iMinimum, const int& iMaximum)
{
    // The angles are recomputed because the same value sits at a different level in the new range.
    GetRange().SetRange(iMinimum, iMaximum);
    CheckForValueChange();
    AnglesFromLevel();
}

float CGUIKnob::AngleAt(float fX, float fY) const
{
    const float fCenterX = GetAbsXPos() + GetWidth() * 0.5f;
    const float fCenterY = GetAbsYPos() + GetHeight() * 0.5f;
    // Angles are measured about the control's centre on a y-down screen: a point right of the
    // centre gives atan2 0 plus 90, i.e. 90, and one above gives -90 plus 90, i.e. 0. The sum
    // spans -90 to 270, and the fold brings it into -180 to 180, so a point straight below gives
    // -180.
    float fAngle = std::atan2(fY - fCenterY, fX - fCenterX) * 180.0f / 3.1415927f + 90.0f;
    if (fAngle >= 180.0f)
        fAngle -= 360.0f;
    return fAngle;
}

float CGUIKnob::Clamped(float fAngle) const
{
    // Keeps the angle within start and end; the start bound is tested first.
    if (fAngle < m_fStartAngle)
        return m_fStartAngle;
    if (fAngle > m_fEndAngle)
        return m_fEndAngle;
    return fAngle;
}

bool CGUIKnob::DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY)
{
    if (m_bAxisControl)
    {
        // Axis mode turns the knob by the drag distance at one degree per pixel; a drag to the
        // right or upward raises the angle, hence the minus for screen y, which grows downward.
        if (m_ubOrientation == ORIENTATION_HORIZONTAL)
            m_fCurrentAngle += fDeltaX;
        else if (m_ubOrientation == ORIENTATION_VERTICAL)
            m_fCurrentAngle -= fDeltaY;
    }
    else
        m_fCurrentAngle = AngleAt(fX, fY);
    // UpdateValue clamps the angle and writes the value back.
    UpdateValue();
    return true;
}

bool CGUIKnob::DoDragEnd(const float& fX, const float& fY)
{
    // In axis mode the last DoDrag has already moved the angle, so only the value is recomputed.
    if (!m_bAxisControl)
        m_fCurrentAngle = AngleAt(fX, fY);
    UpdateValue();
    return true;
}

void CGUIKnob::UpdateValue()
{
    // Clamping first keeps the fraction within 0 to 1, so the value stays inside the range.
    m_fCurrentAngle = Clamped(m_fCurrentAngle);
    CGUIRange& kRange = GetRange();
    const int64_t iSpan = static_cast<int64_t>(kRange.GetMaxValue()) - kRange.GetMinValue();
    // An empty range yields value 0.
    int32_t iValue = 0;
    if (iSpan != 0)
    {
        // Equal start and end angles leave no sweep to divide by: the start's end.
        const float fSweep = m_fEndAngle - m_fStartAngle;
        // Example: start -135, end 135, range 0..10, angle -81: fraction 54 / 270 = 0.2, step 2,
        // value 2; a max-based range mirrors it to 0 + 10 - 2 = 8, the value that AnglesFromLevel
        // places at -81.
        const double dFraction = fSweep != 0.0f ? (m_fCurrentAngle - m_fStartAngle) / fSweep : 0.0;
        const int64_t iStep = eC_SaturateToInt(dFraction * static_cast<double>(iSpan));
        int64_t iNew = kRange.GetMinValue() + iStep;
        if (kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM)
            iNew = static_cast<int64_t>(kRange.GetMinValue()) + kRange.GetMaxValue() - iNew;
        iValue = eC_SaturateToInt(static_cast<double>(iNew));
    }
    kRange.SetValue(iValue);
    CheckForValueChange();
    // The value is reported before the drawn angle follows it, and the area is redrawn in either
    // case.
    AdjustDrawAngle();
    InvalidateArea();
}

void CGUIKnob::AdjustDrawAngle()
{
    // Smooth mode shows the finger's angle; otherwise the indicator sits on the value's own
    // position, with the same per-unit step that AnglesFromLevel uses.
    if (m_bSmoothControl)
        m_fDrawnAngle = m_fCurrentAngle;
    else
    {
        const CGUIRange& kRange = GetRange();
        const int64_t iSpan = static_cast<int64_t>(kRange.GetMaxValue()) - kRange.GetMinValue();
        // With an empty range the indicator points straight up.
        if (iSpan == 0)
            m_fDrawnAngle = 0.0f;
        else
        {
            // Example: start -135, end 135, range 0..10 gives 27 degrees per unit, so value 2 is
            // drawn at -81, or at 81 when max-based.
            const float fStep = (m_fEndAngle - m_fStartAngle) / static_cast<float>(iSpan);
            const float fSteps = static_cast<float>(static_cast<int64_t>(kRange.GetValue()) - kRange.GetMinValue());
            m_fDrawnAngle = kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? m_fEndAngle - fSteps * fStep
                                                                            : m_fStartAngle + fSteps * fStep;
        }
    }
    // Clamping keeps a smooth angle, and the 0 of an empty range, inside the sweep.
    m_fDrawnAngle = Clamped(m_fDrawnAngle);
    ComputeOffsets();
    InvalidateArea();
}

bool CGUIKnob::DoDraw()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    const float fWidth = GetWidth();
    const float fHeight = GetHeight();
    // The background is stretched over the whole control.
    kGfx.BlitImgExt(m_eBackground, fX, fY, fWidth, fHeight, true, 255);
    // A knob image replaces the drawn circle and line: it is blitted from its full source size
    // into the control, with the drawn angle passed along.
    if (m_eKnob != 0)
    {
        kGfx.BlitImgExt(m_eKnob, 0, 0, m_uiKnobWidth, m_uiKnobHeight, fX, fY, fWidth, fHeight, 255, m_fDrawnAngle,
                        0.5f, 0.5f);
        return true;
    }
    // Without a knob image the knob is a filled circle of m_fKnobRadius about the centre, and the
    // indicator is a line between the offsets from ComputeOffsets.
    const float fCenterX = fX + fWidth * 0.5f;
    const float fCenterY = fY + fHeight * 0.5f;
    kGfx.SetForegroundColor(m_uiKnobColor);
    kGfx.Ellipse(CGUIRect(fCenterX - m_fKnobRadius, fCenterY - m_fKnobRadius, fCenterX + m_fKnobRadius,
                          fCenterY + m_fKnobRadius),
                 true);
    kGfx.SetLineWidth(m_fLineWidth);
    kGfx.SetForegroundColor(m_uiLineColor);
    kGfx.Line(CGUIRect(fCenterX - m_fOuterX, fCenterY - m_fOuterY, fCenterX - m_fInnerX, fCenterY - m_fInnerY));
    return true;
}

void CGUIKnob::ReadFromStream()
{
    // The first version's record has no knob image: the knob keeps its own.
    ImageResource_t eKnob = m_eKnob;
    NImageRequests::Release(m_eBackground);
    NImageRequests::Release(m_eKnob);
    // The stored version decides the layout of the knob's own fields, which follow the bar's
    // fields.
    const unsigned int uiVersion = ReadStreamingHeader(KNOB_CLASS_VERSION, KNOB_OLDEST_CLASS_VERSION);
    CGUIAbstractBar::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIKnob");
    m_bAxisControl = kReader.ReadBool("AxisControl");
    m_ubOrientation = static_cast<unsigned char>(kReader.ReadInt("Orientation"));
    m_bSmoothControl = kReader.ReadBool("SmoothControl");
    // Kept and requested once the record has been read, so that a failing record
    // leaves no request behind.
    const ImageResource_t eBackground = kReader.ReadImageID("ImageIDBackground");
    if (uiVersion >= 2)
    {
        eKnob = kReader.ReadImageID("ImageIDKnob");
        m_uiKnobColor = kReader.ReadHex("KnobColor");
        m_fKnobRadius = kReader.ReadFloat("KnobRadius");
        m_uiLineColor = kReader.ReadHex("LineColor");
        m_fLineWidth = kReader.ReadFloat("LineWidth");
        m_fLineLength = kReader.ReadFloat("LineLength");
    }
    else
    {
        // The state images of the first version are read past and not kept.
        kReader.ReadImageID("ImageIDKnobNormal");
        kReader.ReadImageID("ImageIDKnobHighlighted");
        kReader.ReadImageID("ImageIDKnobPressed");
        kReader.ReadImageID("ImageIDKnobGrayedOut");
    }
    // The angles are normalised as Init does, so a stored angle beyond half a turn is brought into
    // range.
    m_fStartAngle = NormalisedStart(kReader.ReadFloat("StartAngle"));
    m_fEndAngle = NormalisedEnd(kReader.ReadFloat("EndAngle"));
    kReader.DeleteCommentTag("/GUIKnob");
    // After reading, the images come first, then the angles from the read value, then the value
    // recomputed from that angle clamped to the sweep, then the drawn angle for the read smooth
    // mode.
    SetImages(eBackground, eKnob);
    ApplyValue();
    UpdateValue();
    AdjustDrawAngle();
}

void CGUIKnob::WriteToStream(const bool bWriteClassID)
{
    // Always writes the current class version, so the fields follow the reader's version-2 branch
    // in the same order; the bar's fields go without a class ID of their own.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, KNOB_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIKnob");
    kWriter.WriteBool(m_bAxisControl, "AxisControl");
    kWriter.WriteInt(m_ubOrientation, "Orientation");
    kWriter.WriteBool(m_bSmoothControl, "SmoothControl");
    kWriter.WriteImageID(m_eBackground, "ImageIDBackground");
    kWriter.WriteImageID(m_eKnob, "ImageIDKnob");
    kWriter.WriteHex(m_uiKnobColor, "KnobColor");
    kWriter.WriteFloat(m_fKnobRadius, "KnobRadius");
    kWriter.WriteHex(m_uiLineColor, "LineColor");
    kWriter.WriteFloat(m_fLineWidth, "LineWidth");
    kWriter.WriteFloat(m_fLineLength, "LineLength");
    kWriter.WriteFloat(m_fStartAngle, "StartAngle");
    kWriter.WriteFloat(m_fEndAngle, "EndAngle");
    kWriter.WriteCommentTag("/GUIKnob");
    WriteStreamingFooter(bWriteClassID);
}
