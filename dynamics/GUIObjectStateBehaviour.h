#ifndef GUIOBJECTSTATEBEHAVIOUR_H
#define GUIOBJECTSTATEBEHAVIOUR_H

#include "core/GUIIDTypes.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"

// A click on the behaviour's object sets the focussable, invisible, grayed-out and
// disabled states of another object, or inverts those of them that are set in the
// behaviour; a composite passes them to all its descendants. The object is looked
// up from the GUI root at each click; an unknown one ends the click silently.
class CGUIObjectStateBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -5;
    static constexpr unsigned int OBJECTSTATEBEHAVIOUR_CLASS_VERSION = 2;

    CGUIObjectStateBehaviour();

    virtual CGUIBehaviourDecorator* Clone() const;

    // "ObjectID", "Toggle", "Focussable", "Invisible", "GrayedOut", "Disabled";
    // before version 2 without "Toggle" and with "Foccusable".
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    virtual bool DoClick(const float& fX, const float& fY);

private:
    ObjectHandle_t m_uiObjectID;
    bool m_bToggle;
    bool m_bFocussable;
    bool m_bInvisible;
    bool m_bGrayedOut;
    bool m_bDisabled;
};

#endif
