#ifndef GUIANIMATIONMOVE_H
#define GUIANIMATIONMOVE_H

#include "dynamics/GUIAnimation.h"

// Moves an object along eased x and y curves (attribute entries 0 and 1). A
// coordinate whose easing is EASE_NONE is left alone, at the start too.
class CGUIAnimationMove : public CGUIAnimation
{
public:
    enum
    {
        MOVE_ANIMATION_CLASS_VERSION = 3,
        MOVE_ANIMATION_CLASS_MIN_VERSION = 2
    };

    CGUIAnimationMove();
    // With bUseCurrentPosition the start is the object's position now (the object
    // must be given then).
    CGUIAnimationMove(CGUIObject* pkObject, CGUIEasing::EasingType_t eEasingX, CGUIEasing::EasingType_t eEasingY,
                      float fStartX, float fStartY, float fTargetX, float fTargetY, unsigned int uiDuration,
                      bool bUseCurrentPosition, unsigned int uiStepTime);

    virtual void ApplyAnimation(unsigned int uiElapsed);
    // Puts the object at the start position.
    virtual void InitAttributes();
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
};

#endif
