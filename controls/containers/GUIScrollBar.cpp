/*
 * A scroll bar built from a slider and two step buttons, which moves a separate scrolled object by
 * the change in the slider's value. The slider's data pool connector calls OnNotification, which
 * shifts the object's relative position against the value change and keeps the value in
 * m_iOldValue. A click on a button steps the slider once by its animation speed, and while a
 * button is held a timer callback repeats the step every m_iScrollInterval.
 * RecalculateScrollingRange sets the slider range from the object's size against the visible size,
 * then fits the track between the buttons and sizes the knob. Loading finds the children by index:
 * 0 is the slider, 1 and 2 are the buttons.
 */
#include "Include/Core/Control/GUIScrollBar.h"

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUISlider.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "dynamics/GUILayouterAnchor.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

#include <cstdint>
#include <limits>

namespace
{
CGUIEventHandler& Events()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

void Place(CGUIObject* pkObject, float fX, float fY, float fWidth, float fHeight)
{
    // Position and size are set together, in parent-relative units.
    pkObject->SetRelXPos(fX);
    pkObject->SetRelYPos(fY);
    pkObject->SetWidth(fWidth);
    pkObject->SetHeight(fHeight);
}

// The anchor layouter the constructor gave the child.
void Anchor(CGUIObject* pkObject, bool bTop, bool bBottom, bool bLeft, bool bRight)
{
    // A child without an anchor layouter is left as it is.
    if (CGUILayouterAnchor* pkAnchor = dynamic_cast<CGUILayouterAnchor*>(pkObject->GetLayouter()))
        pkAnchor->SetAnchors(bTop, bBottom, bLeft, bRight);
}

void ShowImage(CGUIButton* pkButton, ImageResource_t eImage)
{
    // The same image stands for all five button states, with 5-unit nine-patch borders.
    pkButton->SetNinePatch(CGUINinePatch(5, 5, 5, 5));
    pkButton->SetImages(eImage, eImage, eImage, eImage, eImage);
}
}  // namespace

CGUIScrollBar::CGUIScrollBar(CGUICompositeObject* pkParent, CGUIObject* pkScrolledObject,
                             const unsigned int& uiSize, const CGUIRange::Base_t& eBase,
                             const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, 0.0f, 0.0f, cvButtonSize, cvButtonSize, uiID)
{
    Init();
    CreateChildObjects(uiSize, eBase, eOrientation);
    SetScrolledObject(pkScrolledObject);
    if (m_pkSlider)
    {
        CGUIRange& kRange = m_pkSlider->GetRange();
        // The range is reset to start at 0 and keeps its maximum, with both ends always valid
        // values.
        kRange.SetExtremeLevelsAlwaysValid(true);
        kRange.SetRange(0, kRange.GetMaxValue());
        m_pkSlider->CheckForValueChange();
        m_pkSlider->SetSliderTrackDistance(0.0f);
    }
}

CGUIScrollBar::CGUIScrollBar()
{
    Init();
}

CGUIScrollBar::~CGUIScrollBar()
{
    // Only the pointers are cleared here; this destructor deletes nothing itself.
    m_pkSlider = nullptr;
    m_pkUpLeftButton = nullptr;
    m_pkDownRightButton = nullptr;
    m_pkScrolledObject = nullptr;
}

void CGUIScrollBar::Init()
{
    // The scroll interval becomes the timer interval of the repeating step while a button is held.
    m_iScrollInterval = 40;
    m_bRepeatDown = false;
    m_bStretchImages = true;
    m_iOldValue = 0;
    m_pkScrolledObject = nullptr;
    m_pkSlider = nullptr;
    m_pkUpLeftButton = nullptr;
    m_pkDownRightButton = nullptr;
    m_uiScrolledObject = 0;
    SetXMLTag("GUIScrollBar");
}

void CGUIScrollBar::ObserveSlider()
{
    CDataPoolConnector* pkConnector = m_pkSlider->GetDataPoolConnector();
    // Without a connector the bar is never notified, and the scrolled object does not move.
    if (pkConnector)
        pkConnector->AddObserver(this);
}

void CGUIScrollBar::CreateChildObjects(const unsigned int& uiSize, const CGUIRange::Base_t& eBase,
                                       const CGUICommonEnums::Orientation_t& eOrientation)
{
    const CGUIRect kSquare(0.0f, 0.0f, cvButtonSize, cvButtonSize);
    const int iSize = static_cast<int>(uiSize);
    // The slider is made first and the two buttons after it, the order in which ReadFromStream
    // looks them up by child index.
    m_pkSlider = new CGUISlider(this, kSquare, 0, 0, iSize, uiSize, eBase, eOrientation, 0);
    m_pkSlider->SetStretchImages(true);
    ObserveSlider();
    m_pkUpLeftButton = new CGUIButton(this, kSquare, "", NSmartPtr::SharedPtr<CGUICommand>(), 0);
    m_pkDownRightButton = new CGUIButton(this, kSquare, "", NSmartPtr::SharedPtr<CGUICommand>(), 0);
    m_iOldValue = m_pkSlider->GetRange().GetValue();
    SetFocussable(false, false);

    // Each child gets an anchor layouter, which the Anchor calls below then set up.
    new CGUILayouterAnchor(m_pkSlider);
    new CGUILayouterAnchor(m_pkUpLeftButton);
    new CGUILayouterAnchor(m_pkDownRightButton);
    Anchor(m_pkSlider, true, true, true, true);
    const CGUICommonEnums::Orientation_t eRead = m_pkSlider->GetOrientation();
    // With any other orientation the error is logged, and the buttons and slider stay as unplaced
    // squares.
    if (eRead != CGUICommonEnums::OR_HORIZONTAL && eRead != CGUICommonEnums::OR_VERTICAL)
    {
        CGUITrace::LogError("CGUIScrollBar:  Illegal orientation value supplied. Ignored. \n");
        return;
    }
    CGUICompositeObject* pkParent = GetParent();
    // Vertical: the buttons are squares as wide as the bar, at the top and the bottom. For
    // example, width 20 and height 300 put the down button at y 280. The slider spans the full 300
    // until AdaptSliderSize fits it between the buttons.
    if (eRead == CGUICommonEnums::OR_VERTICAL)
    {
        Anchor(m_pkUpLeftButton, true, false, true, true);
        Anchor(m_pkDownRightButton, false, true, true, true);
        if (pkParent)
            SetHeight(pkParent->GetHeight());
        const float fWidth = GetWidth();
        const float fHeight = GetHeight();
        m_pkSlider->SetNinePatch(CGUINinePatch(0, 0, 2, 2));
        Place(m_pkUpLeftButton, 0.0f, 0.0f, fWidth, fWidth);
        Place(m_pkDownRightButton, 0.0f, fHeight - fWidth, fWidth, fWidth);
        Place(m_pkSlider, m_pkSlider->GetRelXPos(), m_pkSlider->GetRelYPos(), fWidth, fHeight);
        m_pkSlider->SetImages(IMG_TRACK_VERTICAL, IMG_KNOB_VERTICAL, IMG_KNOB_VERTICAL, IMG_KNOB_VERTICAL, 0);
        ShowImage(m_pkUpLeftButton, IMG_UP);
        ShowImage(m_pkDownRightButton, IMG_DOWN);
    }
    else
    {
        // Horizontal: the buttons are squares as high as the bar, at the left and right ends, and
        // the bar takes the parent's width.
        Anchor(m_pkUpLeftButton, true, true, true, false);
        Anchor(m_pkDownRightButton, true, true, false, true);
        if (pkParent)
            SetWidth(pkParent->GetWidth());
        const float fWidth = GetWidth();
        const float fHeight = GetHeight();
        m_pkSlider->SetNinePatch(CGUINinePatch(2, 2, 0, 0));
        Place(m_pkUpLeftButton, 0.0f, 0.0f, fHeight, fHeight);
        Place(m_pkDownRightButton, fWidth - fHeight, 0.0f, fHeight, fHeight);
        Place(m_pkSlider, m_pkSlider->GetRelXPos(), m_pkSlider->GetRelYPos(), fWidth, fHeight);
        m_pkSlider->SetImages(IMG_TRACK_HORIZONTAL, IMG_KNOB_HORIZONTAL, IMG_KNOB_HORIZONTAL, IMG_KNOB_HORIZONTAL,
                              0);
        ShowImage(m_pkUpLeftButton, IMG_LEFT);
        ShowImage(m_pkDownRightButton, IMG_RIGHT);
    }
}

void CGUIScrollBar::SetScrolledObject(CGUIObject* pkObject)
{
    // The ID is kept so that OnNotification can find the object again when the pointer is empty,
    // for example after loading.
    m_pkScrolledObject = pkObject;
    if (pkObject)
        m_uiScrolledObject = pkObject->GetID();
}

CGUIRange& CGUIScrollBar::GetRange() const
{
    // Callers get an exception rather than a reference when the slider is gone, whether it was
    // removed or was missing from a record.
    if (!m_pkSlider)
    {
        CGUITrace::LogError("CGUIScrollBar::GetRange: Slider pointer is null!\n");
        throw CGUIException();
    }
    return m_pkSlider->GetRange();
}

bool CGUIScrollBar::IsHorizontal() const
{
    return m_pkSlider && m_pkSlider->GetOrientation() == CGUICommonEnums::OR_HORIZONTAL;
}

bool CGUIScrollBar::IsVertical() const
{
    return m_pkSlider && m_pkSlider->GetOrientation() == CGUICommonEnums::OR_VERTICAL;
}

bool CGUIScrollBar::SetValue(const CGUIValue& kValue)
{
    // The value reaches the slider as an int, and its notification then moves the scrolled object.
    // Without a slider, observers are notified directly.
    if (m_pkSlider)
        m_pkSlider->SetValue(CGUIValue(kValue.ToInt()));
    else if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(kValue, this, 0, 0);
    return true;
}

void CGUIScrollBar::OnNotification(const CGUIValue& kValue, const CGUIObject*, unsigned int, unsigned int)
{
    const int iValue = kValue.ToInt();
    // The object is looked up by its stored ID only while the pointer is empty and an ID is known.
    if (!m_pkScrolledObject && m_uiScrolledObject != 0 && CGUI::ms_pkInstance)
        m_pkScrolledObject = CGUI::ms_pkInstance->GetObjectByID(m_uiScrolledObject, false);
    // Formed in 64 bits: a jump across the whole 32-bit range stays exact.
    const int64_t iDelta = static_cast<int64_t>(iValue) - m_iOldValue;
    CGUIObject* pkObject = m_pkScrolledObject.Get();
    // The object moves against the value. For example, a vertical value going from 0 to 30 lifts
    // the object by 30.
    if (iDelta != 0 && pkObject)
    {
        if (IsHorizontal())
            pkObject->SetRelXPos(pkObject->GetRelXPos() - static_cast<float>(iDelta));
        else if (IsVertical())
            pkObject->SetRelYPos(pkObject->GetRelYPos() - static_cast<float>(iDelta));
        pkObject->InvalidateArea();
    }
    // The value is kept even when no object moved, so the next change is measured from it.
    m_iOldValue = iValue;
}

int CGUIScrollBar::SteppedValue(bool bIncrease) const
{
    // The step is a signed record value; a sum beyond the 32-bit range stops at
    // its limit, where the slider's own clamp takes over.
    const int64_t iStep = static_cast<int32_t>(m_pkSlider->GetAnimationSpeed());
    // For example, with an old value of 2147483640 and a step of 20, the sum 2147483660 is over
    // the limit and 2147483647 is returned.
    const int64_t iSum = static_cast<int64_t>(m_iOldValue) + (bIncrease ? iStep : -iStep);
    if (iSum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (iSum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int>(iSum);
}

void CGUIScrollBar::StepSlider(bool bIncrease)
{
    m_pkSlider->SetValue(CGUIValue(SteppedValue(bIncrease)));
}

bool CGUIScrollBar::IsButton(const CGUIObject* pkObject) const
{
    return pkObject && (pkObject == m_pkUpLeftButton || pkObject == m_pkDownRightButton);
}

bool CGUIScrollBar::DoButtonDown(const float&, const float&)
{
    // Presses anywhere but on the two buttons are left to others.
    CGUIObject* pkPressed = Events().GetPressedObject();
    if (!IsButton(pkPressed))
        return false;
    // Holding a button starts a repeating step, and holding the down/right button makes it an
    // increasing one.
    Timer().AddAnimationCallback(static_cast<unsigned int>(m_iScrollInterval), this);
    m_bRepeatDown = pkPressed == m_pkDownRightButton;
    return true;
}

void CGUIScrollBar::DoAnimate(const float&)
{
    // Each timer tick steps the slider in the held direction.
    if (m_pkSlider)
        StepSlider(m_bRepeatDown);
    InvalidateArea();
}

bool CGUIScrollBar::DoClick(const float&, const float&)
{
    CGUIObject* pkPressed = Events().GetPressedObject();
    if (!m_pkSlider || !m_pkUpLeftButton || !m_pkDownRightButton || !IsButton(pkPressed))
        return false;
    // A click steps once and ends any repeat that the press started.
    StepSlider(pkPressed == m_pkDownRightButton);
    Timer().RemoveAnimationCallback(this);
    return true;
}

bool CGUIScrollBar::DoDragEnd(const float&, const float&)
{
    // A drag that ends on a button also stops the repeat, so the step does not run on after
    // release.
    if (IsButton(Events().GetDraggedObject()))
        Timer().RemoveAnimationCallback(this);
    return false;
}

void CGUIScrollBar::RemoveObject(CGUIObject* pkObject)
{
    // Clearing the matching pointer lets later calls see that the child is gone.
    if (pkObject && pkObject == m_pkSlider)
        m_pkSlider = nullptr;
    else if (pkObject && pkObject == m_pkUpLeftButton)
        m_pkUpLeftButton = nullptr;
    else if (pkObject && pkObject == m_pkDownRightButton)
        m_pkDownRightButton = nullptr;
    CGUICompositeObject::RemoveObject(pkObject);
}

void CGUIScrollBar::RecalculateScrollingRange(float fVisibleSize)
{
    CGUIObject* pkObject = m_pkScrolledObject.Get();
    if (!pkObject || !m_pkSlider)
        return;
    const int iValue = m_pkSlider->GetRange().GetValue();
    // Setting the value to 0 returns the object to its unscrolled place, through the notification,
    // so the measured extent does not depend on the current scroll. The old value is restored
    // afterwards.
    SetValue(CGUIValue(0));
    float fExtent = 0.0f;
    // The extent is the part beyond the visible size. For example, a vertical object 500 high at y
    // 0 with 200 visible gives a range of 0 to 300.
    if (IsHorizontal())
        fExtent = pkObject->GetWidth() - fVisibleSize + pkObject->GetRelXPos();
    else if (IsVertical())
        fExtent = pkObject->GetHeight() - fVisibleSize + pkObject->GetRelYPos();
    SetValue(CGUIValue(iValue));
    // An object that fits into the visible size gets a range of 0 to 0.
    m_pkSlider->GetRange().SetRange(0, fExtent > 0.0f ? eC_SaturateToInt(fExtent) : 0);
    m_pkSlider->CheckForValueChange();
    AdaptSliderSize();
    AdaptKnobSize();
}

void CGUIScrollBar::AdaptSliderSize()
{
    if (!m_pkSlider || !m_pkUpLeftButton || !m_pkDownRightButton)
        return;
    const bool bHorizontal = IsHorizontal();
    const bool bVertical = IsVertical();
    // When either button is hidden, the slider takes the bar's whole length.
    if (m_pkUpLeftButton->IsInvisible() || m_pkDownRightButton->IsInvisible())
    {
        if (bHorizontal)
        {
            m_pkSlider->SetRelXPos(0.0f);
            m_pkSlider->SetWidth(GetWidth());
        }
        else if (bVertical)
        {
            m_pkSlider->SetRelYPos(0.0f);
            m_pkSlider->SetHeight(GetHeight());
        }
        return;
    }
    if (bHorizontal)
    {
        // For example, a horizontal bar 200 wide with 20-wide buttons puts the slider at x 20 and
        // 160 wide, and the down button at x 180.
        const float fLength = GetWidth() - m_pkUpLeftButton->GetWidth() - m_pkDownRightButton->GetWidth();
        m_pkSlider->SetRelXPos(m_pkUpLeftButton->GetRelXPos() + m_pkUpLeftButton->GetWidth());
        m_pkSlider->SetWidth(fLength > 0.0f ? fLength : 0.0f);
        m_pkDownRightButton->SetRelXPos(m_pkSlider->GetRelXPos() + m_pkSlider->GetWidth());
    }
    else if (bVertical)
    {
        const float fLength = GetHeight() - m_pkUpLeftButton->GetHeight() - m_pkDownRightButton->GetHeight();
        m_pkSlider->SetRelYPos(m_pkUpLeftButton->GetRelYPos() + m_pkUpLeftButton->GetHeight());
        m_pkSlider->SetHeight(fLength > 0.0f ? fLength : 0.0f);
        m_pkDownRightButton->SetRelYPos(m_pkSlider->GetRelYPos() + m_pkSlider->GetHeight());
    }
}

void CGUIScrollBar::AdaptKnobSize()
{
    if (!m_pkSlider)
        return;
    const CGUIRange& kRange = m_pkSlider->GetRange();
    // The span is formed in 64 bits, so a range across all of int does not overflow.
    const float fSpan = static_cast<float>(static_cast<int64_t>(kRange.GetMaxValue()) - kRange.GetMinValue());
    const bool bHorizontal = IsHorizontal();
    if (!bHorizontal && !IsVertical())
        return;
    const float fLength = bHorizontal ? m_pkSlider->GetWidth() : m_pkSlider->GetHeight();
    const float fWhole = fLength + fSpan;
    // The knob is length squared over (length + span). For example, length 160 and span 240 give
    // 160 / 400 * 160 = 64. A span of 0 gives the whole length.
    const float fKnob = fWhole == 0.0f ? 0.0f : fLength / fWhole * fLength;
    if (bHorizontal)
        m_pkSlider->SetKnobSizeHorizontal(fKnob);
    else
        m_pkSlider->SetKnobSizeVertical(fKnob);
}

void CGUIScrollBar::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(SCROLLBAR_CLASS_VERSION, SCROLLBAR_OLDEST_CLASS_VERSION);
    // The old pointers and value are cleared before the children are rebuilt from the record.
    m_pkSlider = nullptr;
    m_pkUpLeftButton = nullptr;
    m_pkDownRightButton = nullptr;
    m_pkScrolledObject = nullptr;
    m_uiScrolledObject = 0;
    m_iOldValue = 0;
    // From version 3 on the composite data comes first and the bar's fields follow in their own
    // tags; version 4 adds the scrolled object's ID.
    if (uiVersion >= 3)
    {
        CGUICompositeObject::ReadFromStream();
        kReader.DeleteCommentTag("GUIScrollBar");
        m_iScrollInterval = kReader.ReadInt("ScrollInterval");
        if (uiVersion >= 4)
            m_uiScrolledObject = kReader.ReadObjectID("ScrolledObject");
        kReader.DeleteCommentTag("/GUIScrollBar");
    }
    else if (uiVersion == 2)
    {
        m_iScrollInterval = kReader.ReadInt("ScrollInterval");
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        m_iScrollInterval = kReader.ReadInt("AnimationScrollSpeed");
        // Version 1 holds an old value, which is read and thrown away; m_iOldValue stays 0.
        kReader.ReadUInt("OldValue");
        CGUICompositeObject::ReadFromStream();
    }
    // A child of the wrong type at an index leaves that pointer null.
    m_pkSlider = dynamic_cast<CGUISlider*>(GetChild(0));
    m_pkUpLeftButton = dynamic_cast<CGUIButton*>(GetChild(1));
    m_pkDownRightButton = dynamic_cast<CGUIButton*>(GetChild(2));
    // When either button was saved hidden, both are hidden, so AdaptSliderSize gives the slider
    // the whole bar.
    if (m_pkUpLeftButton && m_pkDownRightButton &&
        (m_pkUpLeftButton->IsInvisible() || m_pkDownRightButton->IsInvisible()))
    {
        m_pkDownRightButton->SetInvisible(true);
        m_pkUpLeftButton->SetInvisible(true);
    }
    if (m_pkSlider)
    {
        ObserveSlider();
        // The stretch flag is not in the record, so the value Init set applies.
        m_pkSlider->SetStretchImages(m_bStretchImages);
        AdaptSliderSize();
    }
}

void CGUIScrollBar::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, SCROLLBAR_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUIScrollBar");
    kWriter.WriteInt(m_iScrollInterval, "ScrollInterval");
    // The ID is refreshed from the live object when there is one, so the saved ID matches what
    // OnNotification would look up.
    if (CGUIObject* pkObject = m_pkScrolledObject.Get())
        m_uiScrolledObject = pkObject->GetID();
    kWriter.WriteObjectID(m_uiScrolledObject, "ScrolledObject");
    kWriter.WriteCommentTag("/GUIScrollBar");
    WriteStreamingFooter(bWriteClassID);
}
