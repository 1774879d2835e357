#ifndef GUITABSWITCHBEHAVIOUR_H
#define GUITABSWITCHBEHAVIOUR_H

#include "core/GUIIDTypes.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"

// A tab bar made of plain buttons: a click shows the one child of a container
// whose ID is the target and hides every other child. The container is looked up
// from the GUI root at each click; an unknown one, or one that is no composite,
// ends the click silently.
class CGUITabSwitchBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -8;
    static constexpr unsigned int TABSWITCHBEHAVIOUR_CLASS_VERSION = 2;

    CGUITabSwitchBehaviour();

    virtual CGUIBehaviourDecorator* Clone() const;

    // "Container", "TargetObject".
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    virtual bool DoClick(const float& fX, const float& fY);

private:
    ObjectHandle_t m_uiContainer;
    ObjectHandle_t m_uiTarget;
};

#endif
