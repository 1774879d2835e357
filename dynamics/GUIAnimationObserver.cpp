#include "dynamics/GUIAnimationObserver.h"

#include "core/GUIComponentManager.h"
#include "dynamics/GUIAnimationHandler.h"

CGUIAnimationObserver::~CGUIAnimationObserver()
{
    // Without a handler no animation exists that could hold the observer.
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasAnimationHandler())
        kRegistry.GetAnimationHandler().NotifyOfDestruction(this);
}
