#ifndef GUICENTERFOCUSCONTAINER_H
#define GUICENTERFOCUSCONTAINER_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "Include/Core/Utils/SafeGUIObjectPtr.h"

// Keeps its focused descendant at the point (CenterX, CenterY) of its parent:
// whenever the focus moves inside, the container glides within its parent, a
// share (1 / Inertia) of the rest per 30 ms step, until the focused object's
// centre stands on the point. A drag does not move the container: each full
// sensitivity step of the finger moves the focus one neighbour the other way.
class CGUICenterFocusContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -30;
    static constexpr unsigned int CENTERFOCUSCONTAINER_CLASS_VERSION = 3;
    static constexpr unsigned int CENTERFOCUSCONTAINER_OLDEST_CLASS_VERSION = 2;
    static constexpr unsigned int ANIMATION_INTERVAL = 30;
    // A glide ends with a snap once a step would be no more than this.
    static constexpr float SNAP_DISTANCE = 0.025f;

    CGUICenterFocusContainer();
    virtual ~CGUICenterFocusContainer();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // True unless both sensitivities are 0.
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    // True when a drag was in progress.
    virtual bool DoDragEnd(const float& fX, const float& fY);
    // The focus moved to the container or into it.
    virtual void GetFocus();
    virtual void DoAnimate(const float& fStepFactor);

    void SetCenter(float fX, float fY)
    {
        m_fCenterX = fX;
        m_fCenterY = fY;
    }
    void SetInertia(float fX, float fY)
    {
        m_fInertiaX = fX;
        m_fInertiaY = fY;
    }
    void SetDragSensitivity(unsigned int uiHorizontal, unsigned int uiVertical)
    {
        m_uiHorizontalDragSensitivity = uiHorizontal;
        m_uiVerticalDragSensitivity = uiVertical;
    }
    void SetCenterOnChildrenOnly(bool bChildrenOnly) { m_bCenterOnChildrenOnly = bChildrenOnly; }
    CGUIObject* GetFocusTarget() const { return m_kFocusTarget.Get(); }
    float GetDragSumX() const { return m_fDragSumX; }
    float GetDragSumY() const { return m_fDragSumY; }

private:
    void ReadFields();

    CSafeGUIObjectPtr m_kFocusTarget;
    bool m_bCenterOnChildrenOnly;
    float m_fInertiaX;
    float m_fInertiaY;
    float m_fCenterX;
    float m_fCenterY;
    float m_fDragSumX;
    float m_fDragSumY;
    unsigned int m_uiVerticalDragSensitivity;
    unsigned int m_uiHorizontalDragSensitivity;
    bool m_bSavedFocusContainer;
    bool m_bDragging;
};

#endif
