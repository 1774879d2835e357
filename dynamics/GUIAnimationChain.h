#ifndef GUIANIMATIONCHAIN_H
#define GUIANIMATIONCHAIN_H

#include "core/GUIAnimatable.h"
#include "core/GUIIDTypes.h"
#include "dynamics/GUIAnimationObserver.h"
#include "resources/GUIStreamableObject.h"

// A sequence of animations started and stopped as a whole by its ID. Like an
// animation, a chain registers with the animation handler at construction, which
// owns it from then on and gives it its ID.
//
// This is the chain's registration and identity; its members, their scheduling
// and its record are not built yet, so a chain starts and stops nothing.
class CGUIAnimationChain : public CGUIAnimatable, public CGUIAnimationObserver, public CGUIStreamableObject
{
public:
    CGUIAnimationChain();
    // Leaves the handler's list.
    virtual ~CGUIAnimationChain();

    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation);

    AnimationHandle_t GetAnimationChainID() const { return m_uiAnimationChainID; }
    void SetAnimationChainID(AnimationHandle_t uiID) { m_uiAnimationChainID = uiID; }

private:
    CGUIAnimationChain(const CGUIAnimationChain&);
    CGUIAnimationChain& operator=(const CGUIAnimationChain&);

    AnimationHandle_t m_uiAnimationChainID;
};

#endif
