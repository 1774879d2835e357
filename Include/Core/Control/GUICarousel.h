#ifndef GUICAROUSEL_H
#define GUICAROUSEL_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "Include/Core/Utils/eC_TCheckedAllocator.h"
#include "core/GUIRect.h"

// A ring of children seen at an angle. Child i stands at rotation + i x step
// degrees; its angle gives it a place on an ellipse around the centre, a size
// scaled by its depth and a place in the drawing order (the front child on top).
// The front child is the selected one: it alone may take the focus and its index
// is the carousel's value. The ring turns by drag, cursor keys, Decrease and
// Increase, animated on the timer (40 ms for a turn, 20 ms for the coast after a
// drag, which ends in a snap to the front child). In flow mode the ring has
// NumberOfEntries slots, hides the children far from the selection and stops at
// the first and last child.
class CGUICarousel : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -42;
    static constexpr unsigned int CAROUSEL_CLASS_VERSION = 4;
    static constexpr unsigned int CAROUSEL_OLDEST_CLASS_VERSION = 2;
    static constexpr unsigned int TURN_INTERVAL_MS = 40;
    static constexpr unsigned int COAST_INTERVAL_MS = 20;

    // A child and its depth (the cosine of its angle), during one arrangement.
    struct ZOrderEntry
    {
        CGUIObject* pkObject;
        float fDepth;
    };

    CGUICarousel();
    CGUICarousel(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                 const float& fHeight, const ObjectHandle_t& uiID = 0);
    virtual ~CGUICarousel();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual bool Decrease();
    virtual bool Increase();
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool IsHighlightable() const { return false; }
    using CGUIObject::SetValue;
    virtual bool SetValue(const CGUIValue& kValue);
    virtual bool AddObject(CGUIObject* pkObject);
    virtual void RemoveObject(CGUIObject* pkObject);
    virtual void DoAnimate(const float& fStepFactor);
    virtual void ArrangeChildren();

    void RotateToObject(CGUIObject* pkObject);
    void SetSelectedObject(CGUIObject* pkObject);
    void EnforceFocusBehaviour();

    // Degrees between neighbouring children; 0 without slots.
    float GetAngleStep() const;
    float GetRotation() const { return m_fRotation; }
    float GetTargetRotation() const { return m_fTargetRotation; }
    void SetRotation(float fDegrees) { m_fRotation = fDegrees; }
    // The tilt in radians, set in degrees clamped to 0 .. 180.
    float GetTilt() const { return m_fTilt; }
    void SetTiltDegrees(float fDegrees);
    int GetSelectedItemIndex() const { return m_iSelectedItemIndex; }
    void SetRotateByCursorKeys(bool bOn) { m_bRotateByCursorKeys = bOn; }
    float GetRadius() const { return m_fRadius; }
    void SetRadius(float fRadius) { m_fRadius = fRadius; }
    float GetPerspectiveFactor() const { return m_fPerspectiveFactor; }
    void SetPerspectiveFactor(float fFactor) { m_fPerspectiveFactor = fFactor; }
    bool IsFlowMode() const { return m_bFlowMode; }
    void SetFlowMode(bool bOn, unsigned int uiNumberOfEntries)
    {
        m_bFlowMode = bOn;
        m_uiNumberOfEntries = uiNumberOfEntries;
    }
    unsigned int GetNumberOfEntries() const { return m_uiNumberOfEntries; }
    bool IsVertical() const { return m_bVertical; }
    void SetVertical(bool bOn) { m_bVertical = bOn; }
    bool IsSnapPending() const { return m_bSnapPending; }
    bool IsDragging() const { return m_bDragging; }
    float GetDragSpeed() const { return m_fDragSpeed; }
    // The size a child had when it was added; false for an object without one.
    bool GetStoredRect(const CGUIObject* pkObject, CGUIRect& kRect) const;

    // Swaps the meaning of the two cursor keys for every carousel.
    static bool ms_bInvertInput;

private:
    struct sSizeStorage
    {
        CGUIObject* pkObject;
        CGUIRect kRect;
    };

    void Init();
    void SelectFrontChild();
    void RestoreStoredSizes();
    static unsigned int IndexOf(const CGUICompositeObject* pkComposite, const CGUIObject* pkObject);

    eC_TCheckedVector<sSizeStorage> m_vSizeStorage;
    float m_fRotation;
    float m_fTargetRotation;
    float m_fTilt;
    int m_iSelectedItemIndex;
    bool m_bRotateByCursorKeys;
    float m_fRadius;
    bool m_bDragging;
    float m_fPerspectiveFactor;
    bool m_bFlowMode;
    unsigned int m_uiNumberOfEntries;
    bool m_bSnapPending;
    float m_fDragSpeed;
    bool m_bVertical;
};

#endif
