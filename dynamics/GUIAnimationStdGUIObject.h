#ifndef GUIANIMATIONSTDGUIOBJECT_H
#define GUIANIMATIONSTDGUIOBJECT_H

#include "dynamics/GUIAnimation.h"
#include "comps/eC/code/eC_String.h"

// Animates up to five attributes of an object at once, slot n animating
// attribute n (x, y, width, height, alpha), each switched on or off. An enabled
// slot is set at every step, also with EASE_NONE (to its start value).
class CGUIAnimationStdGUIObject : public CGUIAnimation
{
public:
    enum
    {
        STDGUIOBJECT_ANIMATION_CLASS_VERSION = 2,
        SLOT_COUNT = 5
    };

    // The group names of the slots in the record.
    static const eC_String XMLTAG_ATTRIBUTES[SLOT_COUNT];

    CGUIAnimationStdGUIObject();

    virtual void ApplyAnimation(unsigned int uiElapsed);
    // A record of version 0 or 1 lists its first slots; the slots it does not
    // list are disabled, and one that lists more than five slots is refused.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    // Sets attribute n of the object and invalidates it; nothing without an
    // object or for n above 4.
    void SetAnimatedObjectNthAttribute(const unsigned int& uiSlot, const float& fValue);

    bool IsSlotEnabled(unsigned int uiSlot) const { return uiSlot < SLOT_COUNT && m_abEnabled[uiSlot]; }

private:
    void SetSlot(unsigned int uiSlot, bool bEnabled, CGUIEasing::EasingType_t eEasing, float fStart, float fTarget);

    bool m_abEnabled[SLOT_COUNT];
};

#endif
