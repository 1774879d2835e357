#ifndef GUIWHEELMOTION_H
#define GUIWHEELMOTION_H

#include "core/GUIAnimatable.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"

#include <cmath>

// What the picker wheel and the wheel container share of their motion: the
// framework timer's time, and their animation callback registered once while a
// motion runs.
namespace NWheelMotion
{
inline unsigned int Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

inline bool IsRunning(const CGUIAnimatable* pkAnimatable)
{
    return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkAnimatable);
}

// A running motion keeps its registration; the caller restarts its curve.
inline void Start(CGUIAnimatable* pkAnimatable, unsigned int uiInterval)
{
    CGUITimer& kTimer = CGUIComponentManager::GetInstance().GetTimer();
    if (!kTimer.IsAnimating(pkAnimatable))
        kTimer.AddAnimationCallback(uiInterval, pkAnimatable);
}

// Also at shutdown, when the timer may be gone already.
inline void Stop(CGUIAnimatable* pkAnimatable)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasTimer())
        kRegistry.GetTimer().RemoveAnimationCallback(pkAnimatable);
}

// A float from a record, or the default when it is not finite.
inline float FiniteOr(float fValue, float fDefault)
{
    return std::isfinite(fValue) ? fValue : fDefault;
}
}  // namespace NWheelMotion

#endif
