#ifndef GUIANIMATIONOBSERVER_H
#define GUIANIMATIONOBSERVER_H

#include "dynamics/GUIAnimation.h"

// Hears of the status changes of the animations it was added to. Observers are
// held as plain pointers: the destructor takes the observer out of every
// registered animation, so no animation keeps a dangling one.
class CGUIAnimationObserver
{
public:
    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) = 0;
    virtual ~CGUIAnimationObserver();
};

#endif
