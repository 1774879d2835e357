#ifndef GUIWHEELCONTAINER_H
#define GUIWHEELCONTAINER_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"
#include "core/GUIPoint.h"
#include "dynamics/GUIEasing.h"
#include "wrappers/GUINinePatch.h"

#include <cstdint>

// A wheel whose entries are its children, each of its own size, in a row
// (horizontal) or a column (vertical). The user drags the row; on release it comes
// to rest with the current child's leading edge at SnappingPosition, moving on by
// one child when the drag went further than SwipeDistance. The current child's
// index is the container's value, reported while no animation runs and once more
// where an animation comes to rest.
//
// The position is the place of child 0's leading edge along the axis. A triple
// (index, cycle, offset) names child index with its leading edge at offset; each
// cycle above 0 stands one turn (the children's summed size T) lower, each cycle
// below 0 one turn higher, so that position = offset - (sizes before the child)
// - cycle * T in every cycle the mapping returns.
class CGUIWheelContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -62;
    static constexpr unsigned int WHEELCONTAINER_CLASS_VERSION = 2;
    static constexpr unsigned int WHEELCONTAINER_OLDEST_CLASS_VERSION = 0;

    typedef eC_TIterator<CGUIObject*> ChildIter_t;
    typedef eC_TSafeIterator<CGUIObject*> ChildSafeIter_t;

    struct State_t
    {
        int iIndex;
        int iCycle;
        float fOffset;
    };

    CGUIWheelContainer();
    CGUIWheelContainer(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIWheelContainer();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIObject::SetValue;
    virtual bool AddObject(CGUIObject* pkObject);
    virtual void RemoveObject(CGUIObject* pkObject);

    virtual void AdaptWheel();
    virtual void ScrollTo(unsigned int uiIndex);
    virtual void ScrollToAnimated(unsigned int uiIndex);
    virtual unsigned int GetCurrentIndex() const { return m_uiCurrentIndex; }
    virtual void DoAnimate(const float& fStepFactor);
    virtual void AdjustNodesPosition();
    virtual void AdjustCurrentScrollPosAndNode();
    virtual void SetCurrentNode(unsigned int uiIndex);
    virtual unsigned int GetCurrentNode() const { return m_uiCurrentIndex; }
    virtual ChildSafeIter_t GetCurrentNodeSafeIter() const { return m_kCurrent; }
    virtual unsigned int GetNodeIndexFromIter(const ChildIter_t& kIter) const;
    virtual void SetCurrentNodeSafeIter(const ChildSafeIter_t& kIter);
    virtual ChildIter_t GetNextNodeCyclic(ChildIter_t kIter, bool& bWrapped) const;
    virtual ChildIter_t GetPreviousNodeCyclic(ChildIter_t kIter) const;
    virtual float GetCurrentScrollPosForCurrentDirection() const;
    virtual void SetCurrentScrollPosForCurrentDirection(float fOffset);
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();

    float GetPositionForNodeIndex(const int& iIndex, const int& iCycle, const float& fOffset) const;
    void GetNodeIndexForPosition(const float& fPosition, int& iIndex, int& iCycle, float& fOffset) const;
    void SetScrollPosition(const float& fPosition);

    void SetOrientation(unsigned char ubOrientation) { m_ubOrientation = ubOrientation; }
    void SetCyclic(bool bCyclic) { m_bCyclic = bCyclic; }
    void SetCenterChildren(bool bCenter) { m_bCenterChildren = bCenter; }
    void SetSnapping(float fSnap, float fMinimumDrag, float fSwipe)
    {
        m_fSnappingPosition = fSnap;
        m_fMinimumDragDistance = fMinimumDrag;
        m_fSwipeDistance = fSwipe;
    }
    void SetEasing(CGUIEasing::EasingType_t eType, float fDuration)
    {
        m_eEasingType = eType;
        m_fEasingDuration = fDuration;
    }
    void SetBackgroundImage(const ImageResource_t& eImage);
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    float GetPosition() const { return m_fPosition; }
    const State_t& GetTargetState() const { return m_kTarget; }
    bool IsAnimating() const;

private:
    void Init();
    void DeInit();
    // The child's size along the axis and across it.
    float SizeAlong(const CGUIObject* pkChild) const;
    float TotalSize() const;
    bool IsVertical() const { return m_ubOrientation != 0; }
    ChildSafeIter_t IterTo(CGUIObject* pkChild) const;
    // Passes the current index to the data-pool observers.
    void ReportIndex();
    static unsigned int Now();

    ChildSafeIter_t m_kCurrent;
    unsigned int m_uiCurrentIndex;
    // The index last passed to the observers.
    unsigned int m_uiReportedIndex;
    float m_fScrollOffsetX;
    float m_fScrollOffsetY;
    State_t m_kStart;
    State_t m_kTarget;
    bool m_bCyclic;
    uint32_t m_uiLastMoveTime;
    CGUIPoint m_kPressPoint;
    float m_fAccumulatedDrag;
    ImageResource_t m_eBackgroundImage;
    unsigned char m_ubOrientation;
    CGUIEasing::EasingType_t m_eEasingType;
    float m_fEasingDuration;
    CGUINinePatch m_kNinePatch;
    float m_fSnappingPosition;
    float m_fMinimumDragDistance;
    float m_fSwipeDistance;
    float m_fPosition;
    bool m_bCenterChildren;
};

#endif
