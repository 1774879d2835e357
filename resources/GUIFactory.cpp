#include "resources/GUIFactory.h"

CGUIObject* CGUIFactory::CreateControl(const ControlClassID_t&)
{
    return nullptr;
}

CGUILayouter* CGUIFactory::CreateLayouter(const LayouterClassID_t&)
{
    return nullptr;
}

CGUIBehaviourDecorator* CGUIFactory::CreateBehaviour(const BehaviourClassID_t&)
{
    return nullptr;
}

CGUICommand* CGUIFactory::CreateCommand(const CommandClassID_t&)
{
    return nullptr;
}

CGUIAnimation* CGUIFactory::CreateAnimation(const AnimationType_t&)
{
    return nullptr;
}
