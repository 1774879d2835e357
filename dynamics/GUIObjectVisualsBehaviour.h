#ifndef GUIOBJECTVISUALSBEHAVIOUR_H
#define GUIOBJECTVISUALSBEHAVIOUR_H

#include "core/GUIIDTypes.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"

// A click on the behaviour's object moves, resizes and fades another object at
// once, each part when it is active. The target is looked up from the GUI root at
// each click; an unknown one ends the click silently.
class CGUIObjectVisualsBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -9;
    static constexpr unsigned int OBJECTVISUALSBEHAVIOUR_CLASS_VERSION = 1;

    CGUIObjectVisualsBehaviour();

    virtual CGUIBehaviourDecorator* Clone() const;

    // "TargetObjectID", then the groups "Position" ("Active", "TargetX",
    // "TargetY"), "Size" ("Active", "TargetWidth", "TargetHeight") and "Alpha"
    // ("Active", "TargetAlpha"). A target that is not finite is 0.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    virtual bool DoClick(const float& fX, const float& fY);

private:
    ObjectHandle_t m_uiTarget;
    bool m_bPositionActive;
    float m_fTargetX;
    float m_fTargetY;
    bool m_bSizeActive;
    float m_fTargetWidth;
    float m_fTargetHeight;
    bool m_bAlphaActive;
    unsigned char m_ubTargetAlpha;
};

#endif
