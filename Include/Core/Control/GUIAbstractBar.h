#ifndef GUIABSTRACTBAR_H
#define GUIABSTRACTBAR_H

#include "Include/Core/Control/GUIObject.h"
#include "core/GUIRange.h"

#include <cstdint>

class CGUIValue;

// The base of every control whose state is one integer in a stepped range: the
// sliders, the progress, segment and radial bars, the knob and the gauge.
//
// Every change of the range's value is reported through CheckForValueChange,
// exactly once: the subclass's hook, then the bound data-pool entries, then one
// invalidation. Code that changes the range directly calls it afterwards. The
// bar can also step its value toward a target under the framework timer; a
// subclass that animates sets the target and registers itself.
class CGUIAbstractBar : public CGUIObject
{
public:
    static constexpr unsigned int ABSTRACTBAR_CLASS_VERSION = 4;
    static constexpr unsigned int ABSTRACTBAR_OLDEST_CLASS_VERSION = 1;

    CGUIAbstractBar();
    CGUIAbstractBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIAbstractBar() {}

    // The record shared by all bars; subclasses read it where their version says.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    // One step down or up on the range's grid, reported when it moved. Both return
    // false so that the key also reaches the parents.
    virtual bool Decrease();
    virtual bool Increase();

    // The value as an integer into the range (clamped and snapped), then reported.
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIObject::SetValue;

    // The hook of a real change, called while GetReportedValue still holds the old
    // value. True when the subclass invalidated what it needs; the bar then does not.
    virtual bool OnValueChange() { return false; }

    // One step toward the target value (the step factor is not used). The last
    // step, and a step that cannot move the value any more, ends the animation.
    virtual void DoAnimate(const float& fStepFactor);

    // Reports the range's value when it differs from the last one reported.
    void CheckForValueChange();

    CGUIRange& GetRange() { return m_kRange; }
    const CGUIRange& GetRange() const { return m_kRange; }
    int GetReportedValue() const { return m_iReportedValue; }

    unsigned int GetAnimationSpeed() const { return m_uiAnimationSpeed; }
    void SetAnimationSpeed(unsigned int uiSpeed) { m_uiAnimationSpeed = uiSpeed; }
    unsigned int GetAnimationInterval() const { return m_uiAnimationInterval; }
    void SetAnimationInterval(unsigned int uiInterval) { m_uiAnimationInterval = uiInterval; }
    int GetTargetValue() const { return m_iTargetValue; }
    void SetTargetValue(int iTarget) { m_iTargetValue = iTarget; }

protected:
    // The knob image of the bar's present state: pressed, then highlighted or
    // focused, then grayed out, then normal.
    ImageResource_t KnobImageOfState(ImageResource_t eNormal, ImageResource_t eHighlighted, ImageResource_t ePressed,
                                     ImageResource_t eGrayedOut) const;

private:
    void Init();

    CGUIRange m_kRange;
    int32_t m_iReportedValue;
    uint32_t m_uiAnimationSpeed;
    uint32_t m_uiAnimationInterval;
    int32_t m_iTargetValue;
};

#endif
