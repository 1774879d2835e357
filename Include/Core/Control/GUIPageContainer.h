#ifndef GUIPAGECONTAINER_H
#define GUIPAGECONTAINER_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "Include/Core/Utils/eC_TCheckedAllocator.h"
#include "core/GUIPoint.h"
#include "core/GUIRect.h"
#include "dynamics/GUIEasing.h"
#include "wrappers/GUINinePatch.h"

// Pages side by side (horizontal) or one above the other (vertical), each of the
// container's size, so that one fills it at rest. A swipe pulls the pages; past
// SwipeDistance the release eases to the neighbour, otherwise back, and a pull
// past the first or last page by more than Overshoot is clamped and eases back
// with the bounce easing. Indicators, one per page, are drawn over the pages and
// can be tapped. The current page is the value, reported when a motion ends.
class CGUIPageContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -63;
    static constexpr unsigned int PAGECONTAINER_CLASS_VERSION = 2;
    static constexpr unsigned int ANIMATION_INTERVAL_MS = 20;

    enum Orientation_t : unsigned char
    {
        ORIENTATION_HORIZONTAL = 0,
        ORIENTATION_VERTICAL = 1
    };

    struct Easing_t
    {
        CGUIEasing::EasingType_t eType;
        float fDuration;
    };

    CGUIPageContainer();
    CGUIPageContainer(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                      const float& fHeight, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIPageContainer();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    using CGUIObject::SetValue;
    virtual bool SetValue(const CGUIValue& kValue);
    virtual bool AddObject(CGUIObject* pkObject);
    virtual void RemoveObject(CGUIObject* pkObject);
    virtual bool DoPostDraw();
    virtual void ScrollTo(unsigned int uiIndex);
    virtual void ScrollToAnimated(unsigned int uiIndex);
    virtual unsigned int GetCurrentIndex() const { return m_uiCurrentIndex; }
    virtual void DoAnimate(const float& fStepFactor);
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();

    void ArrangeChildren();
    void UpdateChildPositions(const float& fPosition);
    void AdjustPosition(const float& fDelta, const float& fMoved);

    void SetOrientation(unsigned char ubOrientation) { m_ubOrientation = ubOrientation; }
    unsigned char GetOrientation() const { return m_ubOrientation; }
    void SetDragActive(bool bOn) { m_bDragActive = bOn; }
    void SetDragDistance(float fDistance) { m_fDragDistance = fDistance; }
    void SetSwipeDistance(float fDistance) { m_fSwipeDistance = fDistance; }
    void SetOvershoot(float fOvershoot) { m_fOvershoot = fOvershoot; }
    void SetBackgroundImage(ImageResource_t eImage, const CGUINinePatch& kBorders);
    void SetIndicators(unsigned char ubAlignment, ImageResource_t eActive, ImageResource_t eInactive, float fWidth,
                       float fHeight, bool bNavigation);
    void SetNormalEasing(CGUIEasing::EasingType_t eType, float fDuration) { m_kNormalEasing = Easing_t{eType, fDuration}; }
    void SetBounceEasing(CGUIEasing::EasingType_t eType, float fDuration) { m_kBounceEasing = Easing_t{eType, fDuration}; }
    const Easing_t& GetCurrentEasing() const { return m_kCurrentEasing; }
    const Easing_t& GetNormalEasing() const { return m_kNormalEasing; }
    const Easing_t& GetBounceEasing() const { return m_kBounceEasing; }
    float GetPosition() const { return m_fPosition; }
    float GetTargetPosition() const { return m_fTargetPosition; }
    float GetExtent() const { return m_fExtent; }
    CGUIObject* GetCurrentPage() const { return m_pkCurrentPage; }
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    ImageResource_t GetIndicatorActive() const { return m_eIndicatorActive; }
    ImageResource_t GetIndicatorInactive() const { return m_eIndicatorInactive; }
    // The indicator rectangles, absolute, as of the last arrangement.
    const eC_TCheckedVector<CGUIRect>& GetIndicatorRects() const { return m_vIndicatorRects; }
    // The page pitch: the width across, the height down.
    float GetPitch() const;

private:
    void Init();
    // The indicator size and the first indicator's offset and step, relative to
    // the container.
    void IndicatorLayout(float& fW, float& fH, float& fX, float& fY, float& fStepX, float& fStepY) const;
    void ResizeIndicatorRects();
    void JumpTo(unsigned int uiIndex, bool bEased);
    void RequestImages();
    void ReleaseImages();
    float RestingPosition(unsigned int uiIndex) const;
    bool IsLinear() const { return m_ubOrientation == ORIENTATION_HORIZONTAL || m_ubOrientation == ORIENTATION_VERTICAL; }
    static unsigned int Now();

    unsigned char m_ubOrientation;
    bool m_bDragActive;
    float m_fDragDistance;
    float m_fSwipeDistance;
    float m_fOvershoot;
    ImageResource_t m_eBackgroundImage;
    CGUINinePatch m_kNinePatch;
    unsigned char m_ubAlignment;
    ImageResource_t m_eIndicatorInactive;
    ImageResource_t m_eIndicatorActive;
    float m_fIndicatorWidth;
    float m_fIndicatorHeight;
    bool m_bIndicatorNavigation;
    unsigned int m_uiAnimationStart;
    CGUIPoint m_kPressPoint;
    Easing_t m_kCurrentEasing;
    Easing_t m_kNormalEasing;
    Easing_t m_kBounceEasing;
    CGUIObject* m_pkCurrentPage;
    unsigned int m_uiCurrentIndex;
    float m_fExtent;
    float m_fPosition;
    float m_fTargetPosition;
    eC_TCheckedVector<CGUIRect> m_vIndicatorRects;
};

#endif
