#ifndef GUIANIMATIONATTRIBUTE_H
#define GUIANIMATIONATTRIBUTE_H

#include "dynamics/GUIAnimation.h"

// Animates one attribute of an object (attribute entry 0). The object is left
// visible when the animation stops or finishes.
class CGUIAnimationAttribute : public CGUIAnimation
{
public:
    enum
    {
        ANIMATION_ATTRIBUTE_CLASS_VERSION = 1
    };

    CGUIAnimationAttribute();
    // Steps every 10 ms.
    CGUIAnimationAttribute(CGUIObject* pkObject, const unsigned int& uiDuration,
                           const CGUIAnimatedAttribute::AnimatedAttribute_t& eAttribute,
                           const CGUIEasing::EasingType_t& eEasing, const float& fStartValue,
                           const float& fTargetValue);

    virtual void ApplyAnimation(unsigned int uiElapsed);
    virtual void OnStatusChanged(AnimationStatus_t eStatus);
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
};

#endif
