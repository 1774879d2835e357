#ifndef GUIEXPANDINGCOMPOSITE_H
#define GUIEXPANDINGCOMPOSITE_H

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "dynamics/GUIEasing.h"

class CGUICheckBox;
class CGUIRepositionCompositeObject;

// A collapsible section: a headline check box (child 0, selected while the
// section is expanded) over a content container (child 1). A click on the
// headline collapses the section to the headline's height or expands it again, at
// once or linearly over a duration in 25 ms steps; while its height changes the
// parent's layouter re-arranges the parent's children as for a moved bottom edge.
// The content keeps its size: the section's area clips it away.
class CGUIExpandingComposite : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -26;
    static constexpr unsigned int EXPANDINGCOMPOSITE_CLASS_VERSION = 2;
    static constexpr unsigned int EXPANDINGCOMPOSITE_OLDEST_CLASS_VERSION = 1;
    static constexpr unsigned int ANIMATION_INTERVAL = 25;
    // The headline button is never lower than this.
    static constexpr float MIN_BUTTON_HEIGHT = 16.0f;

    // Expanded, with a new headline button and content container.
    CGUIExpandingComposite();
    virtual ~CGUIExpandingComposite();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    // With the button and the content container in place, objects go into the
    // content container.
    virtual bool AddObject(CGUIObject* pkObject);
    // Forgets the headline button or the content container when it leaves.
    virtual void RemoveObject(CGUIObject* pkObject);
    virtual void DoAnimate(const float& fStepFactor);

    // Toggles between expanded and collapsed, at once or animated.
    void Expand();
    // Places the button and the content container.
    void UpdateElements();

    void SetAnimated(bool bAnimated) { m_bAnimated = bAnimated; }
    void SetDurations(unsigned int uiCollapse, unsigned int uiExpand)
    {
        m_uiDurationCollapse = uiCollapse;
        m_uiDurationExpand = uiExpand;
    }
    bool IsExpanded() const { return m_bExpanded; }
    CGUICheckBox* GetHeadlineButton() const { return m_pkButton; }
    CGUIRepositionCompositeObject* GetContentContainer() const { return m_pkContainer; }

private:
    void Init();
    float ButtonHeight() const;
    // The parent's layouter re-arranges for a moved bottom edge.
    void RelayoutParent();
    // The expanded state, shown by the button.
    void SetExpandedState(bool bExpanded);

    eC_String m_kHeadline;
    FontResource_t m_eFontID;
    ImageResource_t m_eImageCollapsed;
    ImageResource_t m_eImageExpanded;
    bool m_bAnimated;
    unsigned int m_uiDurationCollapse;
    unsigned int m_uiDurationExpand;
    CGUICheckBox* m_pkButton;
    CGUIRepositionCompositeObject* m_pkContainer;
    bool m_bExpanded;
    CGUIEasing m_kEasing;
    float m_fElapsed;
    float m_fDuration;
    float m_fStartHeight;
    float m_fTargetHeight;
    float m_fHeadlineHeight;
};

// Attached to the headline button: a click toggles the section that is the
// button's parent, and the check box's own toggling does not run.
class CGUIExpandingCompositeBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUIExpandingCompositeBehaviour() {}
    virtual ~CGUIExpandingCompositeBehaviour() {}
    virtual bool DoClick(const float& fX, const float& fY);
};

#endif
