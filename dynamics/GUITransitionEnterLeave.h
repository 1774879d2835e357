#ifndef GUITRANSITIONENTERLEAVE_H
#define GUITRANSITIONENTERLEAVE_H

#include "dynamics/GUITransitionBase.h"

// One object slides while the other stays: in the enter modes the destination
// slides in over the still source and arrives where the source is; in the leave
// modes the source slides away from the destination, which is in place
// underneath from the start.
class CGUITransitionEnterLeave : public CGUITransitionBase
{
public:
    enum EnterLeaveMode_t : unsigned char
    {
        ENTER_FROM_LEFT = 0,
        ENTER_FROM_RIGHT = 1,
        ENTER_FROM_TOP = 2,
        ENTER_FROM_BOTTOM = 3,
        LEAVE_TO_LEFT = 4,
        LEAVE_TO_RIGHT = 5,
        LEAVE_TO_TOP = 6,
        LEAVE_TO_BOTTOM = 7
    };

    CGUITransitionEnterLeave(const unsigned int& uiDuration, const EnterLeaveMode_t& eMode,
                             const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteAfterFinish);

protected:
    virtual void InitTransition();
    virtual void UpdateTransition(float fProgress);
    // A leaving source stays where the last frame put it.
    virtual void EndTransition() {}

private:
    bool IsEnter() const { return m_eMode <= ENTER_FROM_BOTTOM; }

    EnterLeaveMode_t m_eMode;
    float m_fX0;
    float m_fY0;
    CGUIEasing::EasingType_t m_eEasing;
};

#endif
