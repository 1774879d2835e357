/*
 * Each click, drag or pointer move passed to the behaviour zeroes the idle time it points at, when
 * that pointer is set, and returns true.
 */
#include "app/IdleResetBehavior.h"

bool IdleResetBehavior::DoClick(const float&, const float&)
{
    return ResetIdleTime();
}

bool IdleResetBehavior::DoDrag(const float&, const float&, const float&, const float&)
{
    return ResetIdleTime();
}

bool IdleResetBehavior::DoMouseMove(const float&, const float&)
{
    return ResetIdleTime();
}

bool IdleResetBehavior::ResetIdleTime()
{
    if (m_pfIdleTime)
        *m_pfIdleTime = 0.0f;
    return true;
}
