#ifndef GUITRANSITIONPUSH_H
#define GUITRANSITIONPUSH_H

#include "dynamics/GUITransitionBase.h"

// The destination pushes the source out of view: both move together, the
// destination always adjacent to the source, until it arrives where the source
// was. The mode names the direction in which the source moves.
class CGUITransitionPush : public CGUITransitionBase
{
public:
    enum PushMode_t : unsigned char
    {
        PUSH_RIGHT = 0,
        PUSH_LEFT = 1,
        PUSH_DOWN = 2,
        PUSH_UP = 3
    };

    CGUITransitionPush(const unsigned int& uiDuration, const PushMode_t& eMode,
                       const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteAfterFinish);

protected:
    virtual void InitTransition();
    virtual void UpdateTransition(float fProgress);
    // Moves the source back to where it started.
    virtual void EndTransition();

private:
    PushMode_t m_eMode;
    float m_fX0;
    float m_fY0;
    CGUIEasing::EasingType_t m_eEasing;
};

#endif
