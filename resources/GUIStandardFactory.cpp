#include "resources/GUIStandardFactory.h"

#include "dynamics/GUIAnimationAttribute.h"
#include "dynamics/GUIAnimationBlinking.h"
#include "dynamics/GUIAnimationMove.h"
#include "dynamics/GUIAnimationMoveInOut.h"
#include "dynamics/GUIAnimationSize.h"
#include "dynamics/GUIAnimationStdGUIObject.h"
#include "dynamics/GUIAnimationTrigger.h"

namespace
{
template <typename Base_t, typename Class_t>
Base_t* Create()
{
    return new Class_t;
}

// A family's table, indexed by -(class ID) - 1.
template <typename Base_t, unsigned int uiCount>
Base_t* CreateFromTable(Base_t* (*const (&apfnTable)[uiCount])(), int iClassID)
{
    if (iClassID >= 0 || iClassID < -static_cast<int>(uiCount))
        return nullptr;
    return apfnTable[-iClassID - 1]();
}

CGUIAnimation* (*const capfnAnimations[])() = {
    &Create<CGUIAnimation, CGUIAnimationMove>,         &Create<CGUIAnimation, CGUIAnimationSize>,
    &Create<CGUIAnimation, CGUIAnimationMoveInOut>,    &Create<CGUIAnimation, CGUIAnimationBlinking>,
    &Create<CGUIAnimation, CGUIAnimationStdGUIObject>, &Create<CGUIAnimation, CGUIAnimationAttribute>,
    &Create<CGUIAnimation, CGUIAnimationTrigger>,
};
}  // namespace

CGUIAnimation* CGUIStandardFactory::CreateAnimation(const AnimationType_t& eClassID)
{
    return CreateFromTable(capfnAnimations, eClassID);
}
