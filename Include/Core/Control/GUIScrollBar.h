#ifndef GUISCROLLBAR_H
#define GUISCROLLBAR_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "Include/Core/Utils/SafeGUIObjectPtr.h"
#include "core/GUICommonEnums.h"
#include "core/GUIObserver.h"
#include "core/GUIRange.h"

#include <cstdint>

class CGUIButton;
class CGUISlider;

// A slider between an up/left and a down/right button, which moves another object
// (the scrolled object) against every change of the slider's value: the value is
// the number of pixels scrolled, and the object's position on the bar's axis is
// kept at minus that number. The buttons step the value while held, one step per
// ScrollInterval and one more on release. The orientation is the slider's.
//
// Children: 0 the slider, 1 the up/left button, 2 the down/right button. The
// bar learns of value changes through the slider's data-pool connector, which
// every change of a bar's value reaches.
class CGUIScrollBar : public CGUICompositeObject, public CGUIObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -4;
    static constexpr unsigned int SCROLLBAR_CLASS_VERSION = 4;
    static constexpr unsigned int SCROLLBAR_OLDEST_CLASS_VERSION = 1;
    // The square in which the bar and its children are first built.
    static constexpr float cvButtonSize = 20.0f;

    // The framework images of the bar's look.
    enum FrameworkImage_t : int
    {
        IMG_KNOB_VERTICAL = -52,
        IMG_TRACK_VERTICAL = -53,
        IMG_KNOB_HORIZONTAL = -54,
        IMG_TRACK_HORIZONTAL = -55,
        IMG_DOWN = -56,
        IMG_UP = -57,
        IMG_RIGHT = -58,
        IMG_LEFT = -59
    };

    // Not focussable, itself and its children; the range runs from 0 to uiSize.
    CGUIScrollBar(CGUICompositeObject* pkParent, CGUIObject* pkScrolledObject, const unsigned int& uiSize,
                  const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eOrientation,
                  const ObjectHandle_t& uiID = 0);
    // Empty: the children come from the stream.
    CGUIScrollBar();
    virtual ~CGUIScrollBar();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    // The buttons' auto-repeat: the press starts it, the release over the button
    // steps once more and ends it, a release elsewhere ends it without a step.
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    // Hands the value to the slider, which clamps it and so moves the scrolled
    // object. Always true.
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUICompositeObject::SetValue;
    virtual void RemoveObject(CGUIObject* pkObject);

    // A change of the slider's value: the scrolled object moves by the difference.
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, unsigned int uiX,
                                unsigned int uiY);
    using CGUIObserver::OnNotification;
    // One auto-repeat step.
    virtual void DoAnimate(const float& fStepFactor);

    void CreateChildObjects(const unsigned int& uiSize, const CGUIRange::Base_t& eBase,
                            const CGUICommonEnums::Orientation_t& eOrientation);
    void SetScrolledObject(CGUIObject* pkObject);
    CGUIObject* GetScrolledObject() const { return m_pkScrolledObject.Get(); }
    CGUISlider* GetSlider() const { return m_pkSlider; }
    CGUIButton* GetUpLeftButton() const { return m_pkUpLeftButton; }
    CGUIButton* GetDownRightButton() const { return m_pkDownRightButton; }
    // The slider's range; logs and throws CGUIException without a slider.
    CGUIRange& GetRange() const;
    // The range from the scrolled object's extent beyond the visible size.
    void RecalculateScrollingRange(float fVisibleSize);
    // The slider between the buttons, or over the whole bar when a button is hidden.
    void AdaptSliderSize();
    // The knob's share of the track is the visible share of the content.
    void AdaptKnobSize();

    int GetScrollInterval() const { return m_iScrollInterval; }
    void SetScrollInterval(int iInterval) { m_iScrollInterval = iInterval; }
    int GetOldValue() const { return m_iOldValue; }
    ObjectHandle_t GetScrolledObjectID() const { return m_uiScrolledObject; }

private:
    void Init();
    // The orientation of the slider; none without one.
    bool IsHorizontal() const;
    bool IsVertical() const;
    // OldValue moved by the slider's step towards the button, saturating.
    int SteppedValue(bool bIncrease) const;
    void StepSlider(bool bIncrease);
    void ObserveSlider();
    bool IsButton(const CGUIObject* pkObject) const;

    int32_t m_iScrollInterval;
    bool m_bRepeatDown;
    int32_t m_iOldValue;
    // Cleared by itself when the object dies; the ID finds it again.
    CSafeGUIObjectPtr m_pkScrolledObject;
    CGUISlider* m_pkSlider;
    CGUIButton* m_pkUpLeftButton;
    CGUIButton* m_pkDownRightButton;
    ObjectHandle_t m_uiScrolledObject;
    bool m_bStretchImages;
};

#endif
