/*
 * Keeps a bar's integer value in m_kRange and reports each change once. SetValue, Increase,
 * Decrease and the animation change the range, then CheckForValueChange compares its value with
 * the last reported one, calls OnValueChange, notifies a data pool connector if there is one and
 * redraws. The animation steps the value toward m_iTargetValue on timer calls and removes itself
 * when it arrives or stops moving. Reading a record sets the reported value without making a
 * report.
 */
#include "Include/Core/Control/GUIAbstractBar.h"

#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

#include <cstdint>
#include <limits>

CGUIAbstractBar::CGUIAbstractBar()
{
    Init();
}

CGUIAbstractBar::CGUIAbstractBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& uiID)
    : CGUIObject(pkParent, kRect, uiID)
{
    Init();
}

void CGUIAbstractBar::Init()
{
    SetXMLTag("GUIAbstractBar");
    m_iReportedValue = 0;
    m_uiAnimationSpeed = 1;
    m_uiAnimationInterval = 30;
    m_iTargetValue = 0;
}

bool CGUIAbstractBar::SetValue(const CGUIValue& kValue)
{
    // What the range keeps, not kValue itself, decides whether a change is reported.
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    return true;
}

void CGUIAbstractBar::CheckForValueChange()
{
    const int iValue = m_kRange.GetValue();
    if (iValue == m_iReportedValue)
        return;
    // m_iReportedValue still holds the old value while OnValueChange and the observers run; it is
    // updated only at the end.
    const bool bDrawn = OnValueChange();
    // Only an object bound to the pool or observed through it has a connector;
    // asking for it here would create one for every bar.
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(CGUIValue(iValue), this, 0, 0);
    // A false result from OnValueChange makes this method invalidate the area.
    if (!bDrawn)
        InvalidateArea();
    m_iReportedValue = iValue;
}

// Pressed outranks highlight or focus, which outrank grayed out: a knob that is both pressed and
// grayed out gets ePressed.
ImageResource_t CGUIAbstractBar::KnobImageOfState(ImageResource_t eNormal, ImageResource_t eHighlighted,
                                                  ImageResource_t ePressed, ImageResource_t eGrayedOut) const
{
    if (IsPressed())
        return ePressed;
    if (IsHighlighted() || IsFocussed())
        return eHighlighted;
    if (IsGrayedOut())
        return eGrayedOut;
    return eNormal;
}

bool CGUIAbstractBar::Increase()
{
    // Only a step the range accepted is reported; the result is false either way.
    if (m_kRange.Increase())
        CheckForValueChange();
    return false;
}

bool CGUIAbstractBar::Decrease()
{
    if (m_kRange.Decrease())
        CheckForValueChange();
    return false;
}

void CGUIAbstractBar::DoAnimate(const float&)
{
    // The step is the larger of the animation speed and the range's step size. Example: reported
    // 10, target 25, speed 4, step size 5 gives steps to 15, 20 and 25. The call after that finds
    // distance 0, which is below 5, sets 25 again with no report and removes the callback.
    const uint32_t uiSpeed = m_uiAnimationSpeed > m_kRange.GetStepSize() ? m_uiAnimationSpeed : m_kRange.GetStepSize();
    const int64_t iDelta = static_cast<int64_t>(m_iTargetValue) - m_iReportedValue;
    const int64_t iDistance = iDelta < 0 ? -iDelta : iDelta;
    CGUITimer& kTimer = CGUIComponentManager::GetInstance().GetTimer();
    if (iDistance < static_cast<int64_t>(uiSpeed))
    {
        SetValue(CGUIValue(m_iTargetValue));
        kTimer.RemoveAnimationCallback(this);
        InvalidateArea();
        return;
    }

    // Taken in 64 bits and kept inside 32: the range clamps the step anyway.
    int64_t iNext = iDelta < 0 ? static_cast<int64_t>(m_iReportedValue) - uiSpeed
                               : static_cast<int64_t>(m_iReportedValue) + uiSpeed;
    if (iNext < std::numeric_limits<int32_t>::min())
        iNext = std::numeric_limits<int32_t>::min();
    else if (iNext > std::numeric_limits<int32_t>::max())
        iNext = std::numeric_limits<int32_t>::max();
    const int32_t iBefore = m_iReportedValue;
    SetValue(CGUIValue(static_cast<unsigned int>(static_cast<int32_t>(iNext))));
    // A target beyond a range end is never reached: the clamped step stops moving,
    // and the animation ends instead of calling in for ever.
    if (m_iReportedValue == iBefore)
        kTimer.RemoveAnimationCallback(this);
    InvalidateArea();
}

void CGUIAbstractBar::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(ABSTRACTBAR_CLASS_VERSION, ABSTRACTBAR_OLDEST_CLASS_VERSION);
    // Versions 1 and 2 keep the object data after the bar's fields, 3 and later before them; the
    // opening comment tag is read from 4 on, the closing one only for 4.
    if (uiVersion >= 3)
    {
        CGUIObject::ReadFromStream();
        if (uiVersion >= 4)
            kReader.DeleteCommentTag("GUIAbstractBar");
    }
    m_kRange.ReadFromStream();
    if (uiVersion >= 2)
    {
        m_uiAnimationSpeed = static_cast<uint32_t>(kReader.ReadInt("AnimationSpeed"));
        m_uiAnimationInterval = static_cast<uint32_t>(kReader.ReadInt("AnimationInterval"));
    }
    if (uiVersion == 4)
        kReader.DeleteCommentTag("/GUIAbstractBar");
    if (uiVersion <= 2)
        CGUIObject::ReadFromStream();
    // The streamed value is the starting point, not a change.
    m_iReportedValue = m_kRange.GetValue();
}

void CGUIAbstractBar::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // Always writes the version 4 layout ReadFromStream reads: object data first, then the bar's
    // fields between comment tags.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, 0, ABSTRACTBAR_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUIAbstractBar");
    m_kRange.WriteToStream(false);
    kWriter.WriteInt(static_cast<int>(m_uiAnimationSpeed), "AnimationSpeed");
    kWriter.WriteInt(static_cast<int>(m_uiAnimationInterval), "AnimationInterval");
    kWriter.WriteCommentTag("/GUIAbstractBar");
    WriteStreamingFooter(bWriteClassID);
}
