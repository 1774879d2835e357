#include "dynamics/GUIAnimationChain.h"

#include "core/GUIComponentManager.h"
#include "dynamics/GUIAnimationHandler.h"

CGUIAnimationChain::CGUIAnimationChain() : m_uiAnimationChainID(0)
{
    CGUIComponentManager::GetInstance().GetAnimationHandler().AddAnimationChain(this);
    SetXMLTag("GUIAnimationChain");
}

CGUIAnimationChain::~CGUIAnimationChain()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasAnimationHandler())
        kRegistry.GetAnimationHandler().NotifyOfDestruction(this);
}

void CGUIAnimationChain::OnStatusChanged(CGUIAnimation::AnimationStatus_t, CGUIAnimation*) {}
