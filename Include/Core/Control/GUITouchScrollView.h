#ifndef GUITOUCHSCROLLVIEW_H
#define GUITOUCHSCROLLVIEW_H

#include "Include/Core/Control/GUIScrollView.h"
#include "Include/Core/Utils/SafeGUIObjectPtr.h"
#include "dynamics/GUIEasing.h"

#include <cstdint>

// A scroll view that the finger moves directly. A drag scrolls the axes of
// TargetDirection (0 none, 1 horizontal, 2 vertical, 3 both); a quick release
// goes on moving with a velocity that decays along an easing curve, bouncing off
// the range's ends by BounceBackFactor. With TargetPositionCenter above 0 the
// view snaps: a chosen child (the target) approaches the line that distance from
// the view's left or top edge and takes the focus when it arrives. It snaps after
// a slow release, when a kinetic motion has slowed down, after a tap and to the
// focussed descendant. Velocities are pixels per 20 ms in the direction of the
// scroll value.
class CGUITouchScrollView : public CGUIScrollView
{
public:
    static constexpr int CONTROL_CLASS_ID = -48;
    static constexpr unsigned int TOUCHSCROLLVIEW_CLASS_VERSION = 5;
    static constexpr unsigned int TOUCHSCROLLVIEW_OLDEST_CLASS_VERSION = 3;

    enum Axes_t : unsigned char
    {
        AXES_NONE = 0,
        AXES_HORIZONTAL = 1,
        AXES_VERTICAL = 2,
        AXES_BOTH = 3
    };

    // Empty, as the scroll view's factory constructor, with inertia 3.
    CGUITouchScrollView();
    // With its clipper, container and bars built, as the scroll view's.
    CGUITouchScrollView(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                        const float& fHeight, const ObjectHandle_t& uiID = 0);
    virtual ~CGUITouchScrollView();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual void ScrollToFocussedObject();
    virtual void ScrollToObject(CGUIObject* pkObject);
    virtual void DoAnimate(const float& fStepFactor);
    virtual void StopScrollingAnimation();
    virtual void ScrollToObjectAnimated(CGUIObject* pkObject);

    CGUIObject* GetValidScrollTarget(CGUIObject* pkObject);
    CGUIObject* FindClosestObjectToPosition(const CGUICompositeObject* pkComposite, const float& fX,
                                            const float& fY) const;
    float CalcDistanceToObject(const CGUIObject* pkObject, const float& fX, const float& fY) const;

    void SetTargetDirection(unsigned char ubAxes) { m_ubTargetDirection = ubAxes; }
    unsigned char GetTargetDirection() const { return m_ubTargetDirection; }
    void SetTargetPositionCenter(float fCenter) { m_fTargetPositionCenter = fCenter; }
    float GetTargetPositionCenter() const { return m_fTargetPositionCenter; }
    void SetOnlyScrollToDirectChildren(bool bOnly) { m_bOnlyScrollToDirectChildren = bOnly; }
    void SetKineticScrolling(bool bHorizontal, bool bVertical)
    {
        m_bKineticScrollingHorizontal = bHorizontal;
        m_bKineticScrollingVertical = bVertical;
    }
    void SetBounceBackFactor(float fFactor) { m_fBounceBackFactor = fFactor; }
    float GetBounceBackFactor() const { return m_fBounceBackFactor; }
    void SetEasing(CGUIEasing::EasingType_t eType, float fDuration)
    {
        m_eEasingType = eType;
        m_fEasingDuration = fDuration;
    }
    float GetEasingDuration() const { return m_fEasingDuration; }
    CGUIObject* GetTarget() const { return m_kTarget.Get(); }
    float GetVelocityX() const { return m_fVelocityX; }
    float GetVelocityY() const { return m_fVelocityY; }
    unsigned char GetAnimatingAxes() const { return m_ubAnimatingAxes; }
    bool IsDragging() const { return m_bDragging; }

private:
    void InitTouch();
    static bool HasHorizontal(unsigned char ubAxes) { return ubAxes == AXES_HORIZONTAL || ubAxes == AXES_BOTH; }
    static bool HasVertical(unsigned char ubAxes) { return ubAxes == AXES_VERTICAL || ubAxes == AXES_BOTH; }
    bool IsSnapping() const { return m_ubTargetDirection != AXES_NONE && m_fTargetPositionCenter > 0.0f; }
    // The point on which a snapped object's centre comes to rest; -1 on an axis
    // outside TargetDirection.
    void TargetPoint(float& fX, float& fY) const;
    // Runs the target phase of a tick; false when it ended the snap.
    bool TargetPhase(float& fDistanceX, float& fDistanceY);
    // Runs the kinetic phase of a tick; false when it handed over to a snap.
    bool KineticPhase(unsigned int uiElapsed, float fSpeed);
    // The bar moved by the velocity; false when it did not move.
    static bool MoveBar(CGUIScrollBar* pkBar, float fVelocity);
    // The direct child of the scrolled container that holds the object; null when
    // the walk runs out of parents.
    CGUIObject* DirectChildOf(CGUIObject* pkObject) const;
    static unsigned int Now();

    CSafeGUIObjectPtr m_kTarget;
    uint32_t m_uiLastEventTime;
    float m_fVelocityX;
    float m_fVelocityY;
    float m_fBounceBackFactor;
    float m_fTargetPositionCenter;
    unsigned char m_ubTargetDirection;
    bool m_bOnlyScrollToDirectChildren;
    bool m_bKineticScrollingVertical;
    bool m_bKineticScrollingHorizontal;
    unsigned char m_ubAnimatingAxes;
    unsigned char m_ubDragAxes;
    uint32_t m_uiLastDragMoveTime;
    float m_fStartVelocityX;
    float m_fStartVelocityY;
    CGUIEasing::EasingType_t m_eEasingType;
    float m_fEasingDuration;
    bool m_bDragging;
};

#endif
