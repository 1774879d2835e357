#include "core/GUIAnimatable.h"

#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"

CGUIAnimatable::~CGUIAnimatable()
{
    // Only an existing timer can hold an entry; asking the registry for one here
    // would create a timer again while the system shuts down.
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasTimer())
        kRegistry.GetTimer().RemoveAnimationCallback(this);
}

void CGUIAnimatable::DoAnimate(const float&) {}

void CGUIAnimatable::StartAnimation() {}

void CGUIAnimatable::StopAnimation() {}

bool CGUIAnimatable::IsAnimating() const
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    return kRegistry.HasTimer() && kRegistry.GetTimer().IsAnimating(this);
}
