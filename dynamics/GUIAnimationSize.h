#ifndef GUIANIMATIONSIZE_H
#define GUIANIMATIONSIZE_H

#include "dynamics/GUIAnimation.h"

// Resizes an object along eased width and height curves (attribute entries 0 and
// 1), optionally about its centre. A dimension whose easing is EASE_NONE is left
// alone.
class CGUIAnimationSize : public CGUIAnimation
{
public:
    enum
    {
        SIZE_ANIMATION_CLASS_VERSION = 4,
        SIZE_ANIMATION_CLASS_MIN_VERSION = 2
    };

    CGUIAnimationSize();
    CGUIAnimationSize(CGUIObject* pkObject, CGUIEasing::EasingType_t eEasingWidth,
                      CGUIEasing::EasingType_t eEasingHeight, float fStartWidth, float fStartHeight,
                      float fTargetWidth, float fTargetHeight, bool bKeepCenter, unsigned int uiDuration,
                      unsigned int uiStepTime);

    // With keep-centre, each step moves the object by half its change of size.
    virtual void ApplyAnimation(unsigned int uiElapsed);
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    void SetAttributes(CGUIEasing::EasingType_t eEasingWidth, CGUIEasing::EasingType_t eEasingHeight,
                       float fStartWidth, float fStartHeight, float fTargetWidth, float fTargetHeight);

    bool m_bKeepCenter;
};

#endif
