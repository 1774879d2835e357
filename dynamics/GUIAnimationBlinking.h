#ifndef GUIANIMATIONBLINKING_H
#define GUIANIMATIONBLINKING_H

#include "dynamics/GUIAnimation.h"

// Shows and hides an object in a cycle: visible for the on-time (its last
// millisecond included), hidden for the off-time. The object is left visible
// when the animation stops or finishes.
class CGUIAnimationBlinking : public CGUIAnimation
{
public:
    enum
    {
        BLINKING_ANIMATION_CLASS_VERSION = 2
    };

    CGUIAnimationBlinking();

    virtual void ApplyAnimation(unsigned int uiElapsed);
    virtual void OnStatusChanged(AnimationStatus_t eStatus);
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    unsigned int GetOnTime() const { return m_uiOnTime; }
    unsigned int GetOffTime() const { return m_uiOffTime; }

private:
    unsigned int m_uiOnTime;
    unsigned int m_uiOffTime;
};

#endif
