#ifndef IDLERESETBEHAVIOR_H
#define IDLERESETBEHAVIOR_H

#include "Include/Core/Control/GUIBehaviourDecorator.h"

// The GUI root's behaviour: a click, drag or pointer move that reaches the root,
// unhandled by any object below, restarts the idle count that sends the panel to
// sleep. Built by the application, never streamed.
class IdleResetBehavior : public CGUIBehaviourDecorator
{
public:
    // The idle time is not owned and must outlive the behaviour.
    explicit IdleResetBehavior(float* pfIdleTime) : m_pfIdleTime(pfIdleTime) {}

    virtual CGUIBehaviourDecorator* Clone() const { return new IdleResetBehavior(m_pfIdleTime); }

    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoMouseMove(const float& fX, const float& fY);

private:
    bool ResetIdleTime();

    float* m_pfIdleTime;
};

#endif
