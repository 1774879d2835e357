/*
 * Lays out its children as a row, or as a ring when cyclic, that slides along one axis, with one
 * child at a time standing at the snapping position as the current one. A single scalar position
 * maps to a child index, a turn count and an offset inside that child through
 * GetPositionForNodeIndex and GetNodeIndexForPosition. Dragging moves that position, and
 * AdjustNodesPosition places every child starting from the current one and its offset. When a drag
 * ends or a value arrives, start and target states are stored and the motion timer calls
 * DoAnimate, which eases between their positions. The current index goes to data-pool observers,
 * but while a motion runs they hear of it only once the motion stops.
 */
#include "Include/Core/Control/GUIWheelContainer.h"

#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIImageRequests.h"
#include "controls/containers/GUIWheelMotion.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

namespace
{
// Interval handed to the motion timer for each DoAnimate callback.
const unsigned int cuiAnimationInterval = 10;
const char cacOutOfRange[] = "CGUIWheelContainer::AdjustNodesRelativePositions Iter OutOfRange!\n";
}  // namespace

CGUIWheelContainer::CGUIWheelContainer()
{
    Init();
}

CGUIWheelContainer::CGUIWheelContainer(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID)
{
    Init();
}

// Defaults shared by both constructors. When GetChild(0) gives no child, IterTo leaves the current
// iterator at no node until AddObject fills it.
void CGUIWheelContainer::Init()
{
    m_uiCurrentIndex = 0;
    m_uiReportedIndex = 0;
    m_fScrollOffsetX = 0.0f;
    m_fScrollOffsetY = 0.0f;
    m_kStart = State_t{0, 0, 0.0f};
    m_kTarget = State_t{0, 0, 0.0f};
    m_bCyclic = true;
    m_uiLastMoveTime = 0;
    m_fAccumulatedDrag = 0.0f;
    m_eBackgroundImage = 0;
    m_ubOrientation = 1;
    m_eEasingType = CGUIEasing::EASE_OUT_EXPO;
    m_fEasingDuration = 1500.0f;
    m_fSnappingPosition = 0.0f;
    m_fMinimumDragDistance = 10.0f;
    m_fSwipeDistance = 20.0f;
    m_fPosition = 0.0f;
    m_bCenterChildren = true;
    m_kNinePatch = CGUINinePatch(0, 0, 0, 0);
    SetXMLTag("GUIWheelContainer");
    m_kCurrent = IterTo(GetChild(0));
}

// Points the current iterator back at the first child and gives up the background image request.
// ReadFromStream calls it first, so the old request is released before a new one is taken.
void CGUIWheelContainer::DeInit()
{
    m_kCurrent = IterTo(GetChild(0));
    NImageRequests::Release(m_eBackgroundImage);
}

CGUIWheelContainer::~CGUIWheelContainer()
{
    // The motion callback is removed before the rest of the teardown, so the timer holds no
    // registration for this object once it is gone.
    StopScrollingAnimation();
    DeInit();
}

unsigned int CGUIWheelContainer::Now()
{
    return NWheelMotion::Now();
}

CGUIWheelContainer::ChildSafeIter_t CGUIWheelContainer::IterTo(CGUIObject* pkChild) const
{
    // The safe iterator registers itself with the child list, which changes only
    // the list's register of iterators, never its children.
    auto* pkList = const_cast<eC_TListDoubleLinked<CGUIObject*>*>(&GetChildren());
    eC_TListDoubleLinked<CGUIObject*>::Node* pkNode = pkList->GetFirstNode();
    // A null child ends the walk at once, and a child not in the list runs past the last node;
    // both give an iterator at no node.
    while (pkNode && (pkChild == nullptr || pkNode->value != pkChild))
        pkNode = pkChild ? pkNode->pNext : nullptr;
    return ChildSafeIter_t(pkList, pkNode);
}

void CGUIWheelContainer::SetBackgroundImage(const ImageResource_t& eImage)
{
    NImageRequests::Replace(m_eBackgroundImage, eImage);
    InvalidateArea();
}

// ---- Sizes and mapping ----

float CGUIWheelContainer::SizeAlong(const CGUIObject* pkChild) const
{
    // Size on the scrolling axis; a missing child counts as zero.
    if (!pkChild)
        return 0.0f;
    return IsVertical() ? pkChild->GetHeight() : pkChild->GetWidth();
}

// Length of one full turn, the sum of all children's sizes along the axis; 0 with no children.
float CGUIWheelContainer::TotalSize() const
{
    float fTotal = 0.0f;
    for (auto* pkNode = GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        fTotal += SizeAlong(pkNode->value);
    return fTotal;
}

// Inverse of GetNodeIndexForPosition: a child's start lies at the position minus the sizes before
// it, one total size further for each turn. With sizes 100, 100, 50 (total 250), index 2, cycle 0,
// offset 10 gives 10 - 200 = -190, and cycle -1 gives 60.
float CGUIWheelContainer::GetPositionForNodeIndex(const int& iIndex, const int& iCycle, const float& fOffset) const
{
    const int iCount = int(GetNumberOfChildren());
    int iChild = iIndex;
    // An index one count outside the range is folded back once; anything further out returns just
    // the offset.
    if (iChild < 0)
        iChild += iCount;
    else if (iChild >= iCount)
        iChild -= iCount;
    if (iChild < 0 || iChild >= iCount)
        return fOffset;
    float fBefore = 0.0f;
    int iAt = 0;
    for (auto* pkNode = GetChildren().GetFirstNode(); pkNode && iAt < iChild; pkNode = pkNode->pNext, ++iAt)
        fBefore += SizeAlong(pkNode->value);
    // One formula for every cycle, so that the mapping below comes back to the
    // position it was given also for the band just above minus one turn.
    return fOffset - fBefore - float(iCycle) * TotalSize();
}

// Splits a position into child index, turn and offset. Positive positions walk back from the last
// child, and each whole child passed lowers the index and, on wrapping, the cycle. Negative
// positions walk forward from the first child until the offset is no longer negative. With sizes
// 100, 100, 50, position 60 gives index 2, cycle -1, offset 10, and position -190 gives index 2,
// cycle 0, offset 10.
void CGUIWheelContainer::GetNodeIndexForPosition(const float& fPosition, int& iIndex, int& iCycle, float& fOffset) const
{
    const int iCount = int(GetNumberOfChildren());
    const float fTotal = TotalSize();
    float fPos = fPosition;
    iCycle = 0;
    iIndex = 0;
    // The position is first folded by one turn toward zero.
    if (fPos < -fTotal)
        fPos += fTotal;
    if (fPos > fTotal)
        fPos -= fTotal;
    // With no children only the folded position comes back, as the offset, with index and cycle 0.
    if (iCount == 0)
    {
        fOffset = fPos;
        return;
    }
    if (fPos >= 0.0f)
    {
        for (int k = iCount - 1; k >= 0; --k)
        {
            const float fSize = SizeAlong(GetChild(unsigned(k)));
            if (fPos - fSize < 0.0f)
                break;
            fPos -= fSize;
            if (--iIndex < 0)
            {
                iIndex = iCount - 1;
                --iCycle;
            }
        }
    }
    else
    {
        for (int k = 0; k < iCount; ++k)
        {
            if (++iIndex == iCount)
            {
                iIndex = 0;
                ++iCycle;
            }
            fPos += SizeAlong(GetChild(unsigned(k)));
            if (fPos >= 0.0f)
                break;
        }
    }
    fOffset = fPos;
}

// Only the offset on the scrolling axis is read or written here; the other axis keeps its value.
float CGUIWheelContainer::GetCurrentScrollPosForCurrentDirection() const
{
    return IsVertical() ? m_fScrollOffsetY : m_fScrollOffsetX;
}

void CGUIWheelContainer::SetCurrentScrollPosForCurrentDirection(float fOffset)
{
    (IsVertical() ? m_fScrollOffsetY : m_fScrollOffsetX) = fOffset;
}

// DoAnimate calls this for each eased position. The current child changes only in cyclic mode or
// within the first turn, while the offset is applied in every case.
void CGUIWheelContainer::SetScrollPosition(const float& fPosition)
{
    m_fPosition = fPosition;
    int iIndex = 0;
    int iCycle = 0;
    float fOffset = 0.0f;
    GetNodeIndexForPosition(fPosition, iIndex, iCycle, fOffset);
    if (m_bCyclic || iCycle == 0)
        SetCurrentNode(unsigned(iIndex));
    SetCurrentScrollPosForCurrentDirection(fOffset);
    AdjustNodesPosition();
}

// After a drag, derives the current child and its offset again from m_fPosition, then places all
// children anew.
void CGUIWheelContainer::AdjustCurrentScrollPosAndNode()
{
    int iIndex = 0;
    int iCycle = 0;
    float fOffset = 0.0f;
    GetNodeIndexForPosition(m_fPosition, iIndex, iCycle, fOffset);
    if (m_bCyclic || (iIndex >= 0 && iIndex < int(GetNumberOfChildren())))
    {
        SetCurrentNode(unsigned(iIndex));
        SetCurrentScrollPosForCurrentDirection(fOffset);
    }
    AdjustNodesPosition();
}

// ---- Current child ----

unsigned int CGUIWheelContainer::GetNodeIndexFromIter(const ChildIter_t& kIter) const
{
    unsigned int uiIndex = 0;
    for (auto* pkNode = GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiIndex)
        if (pkNode == kIter.GetNode())
            return uiIndex;
    return 0;
}

// Steps forward; past the last child it returns the first and sets bWrapped, which
// AdjustNodesPosition uses to tell where the row wraps. An iterator at no node comes back
// unchanged.
CGUIWheelContainer::ChildIter_t CGUIWheelContainer::GetNextNodeCyclic(ChildIter_t kIter, bool& bWrapped) const
{
    bWrapped = false;
    if (!kIter.GetNode())
        return kIter;
    ++kIter;
    if (kIter.GetNode())
        return kIter;
    bWrapped = true;
    return GetChildren().GetBegin();
}

// Steps back; from the first child it returns the list's end iterator instead of one at no node.
CGUIWheelContainer::ChildIter_t CGUIWheelContainer::GetPreviousNodeCyclic(ChildIter_t kIter) const
{
    if (!kIter.GetNode())
        return kIter;
    --kIter;
    return kIter.GetNode() ? kIter : GetChildren().GetEnd();
}

// Nothing happens when the index is already current; otherwise the child at that index becomes
// current through SetCurrentNodeSafeIter.
void CGUIWheelContainer::SetCurrentNode(unsigned int uiIndex)
{
    if (m_kCurrent.GetNode() && uiIndex == m_uiCurrentIndex)
        return;
    SetCurrentNodeSafeIter(IterTo(GetChild(uiIndex)));
}

// Accepts only an iterator at a node of this child list; one naming a node no longer in it resets
// the current child to the first. An unchanged node and index do nothing, and while a motion runs
// the new index is not reported, so observers see only where a motion ends.
void CGUIWheelContainer::SetCurrentNodeSafeIter(const ChildSafeIter_t& kIter)
{
    if (!kIter.GetNode())
        return;
    bool bFound = false;
    unsigned int uiIndex = 0;
    for (auto* pkNode = GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiIndex)
        if (pkNode == kIter.GetNode())
        {
            bFound = true;
            break;
        }
    if (!bFound)
    {
        m_uiCurrentIndex = 0;
        m_kCurrent = IterTo(GetChild(0));
        return;
    }
    if (uiIndex == m_uiCurrentIndex && kIter.GetNode() == m_kCurrent.GetNode())
        return;
    m_uiCurrentIndex = uiIndex;
    m_kCurrent = kIter;
    if (!IsAnimating())
        ReportIndex();
}

// Observers are told only when a data-pool connector is found; m_uiReportedIndex then records what
// they last heard, which DoAnimate compares against when a motion ends.
void CGUIWheelContainer::ReportIndex()
{
    CDataPoolConnector* pkConnector = FindDataPoolConnector();
    if (!pkConnector)
        return;
    m_uiReportedIndex = m_uiCurrentIndex;
    pkConnector->NotifyObservers(CGUIValue(m_uiCurrentIndex), this, 0, 0);
}

// ---- Placing ----

void CGUIWheelContainer::AdjustNodesPosition()
{
    // Places every child from the current one onward, one after another along the axis, starting
    // at the scroll offset.
    const unsigned int uiCount = GetNumberOfChildren();
    if (uiCount == 0)
        return;
    ChildIter_t kIter(m_kCurrent.GetNode());
    if (!kIter.GetNode())
    {
        CGUITrace::LogError(cacOutOfRange);
        return;
    }
    const float fTotal = TotalSize();
    float fPlace = 0.0f;
    // A positive offset leaves a gap before the current child, so its predecessor is placed first,
    // ending right at the current child's start; in non-cyclic mode the first child has no
    // predecessor.
    if ((m_bCyclic || m_uiCurrentIndex != 0) && (m_fScrollOffsetX > 0.0f || m_fScrollOffsetY > 0.0f))
    {
        kIter = GetPreviousNodeCyclic(kIter);
        fPlace = -SizeAlong(*kIter);
    }
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        CGUIObject* pkChild = *kIter;
        pkChild->SetRelXPos(m_fScrollOffsetX + (IsVertical() ? 0.0f : fPlace));
        pkChild->SetRelYPos(m_fScrollOffsetY + (IsVertical() ? fPlace : 0.0f));
        // Centring overrides the cross-axis position just set, putting the child in the middle of
        // the container.
        if (m_bCenterChildren)
        {
            if (IsVertical())
                pkChild->SetRelXPos((GetWidth() - pkChild->GetWidth()) * 0.5f);
            else
                pkChild->SetRelYPos((GetHeight() - pkChild->GetHeight()) * 0.5f);
        }
        fPlace += SizeAlong(pkChild);
        bool bWrapped = false;
        kIter = GetNextNodeCyclic(kIter, bWrapped);
        // In non-cyclic mode the children after the wrap go back by one turn, so those before the
        // current child stay in front of it instead of following the last. With three sizes of
        // 100, offset 0 and index 1 current: child 1 is at 0, child 2 at 100, and child 0 at 200 -
        // 300 = -100.
        if (!m_bCyclic && bWrapped)
            fPlace -= fTotal;
        if (!kIter.GetNode())
        {
            CGUITrace::LogError(cacOutOfRange);
            break;
        }
    }
    InvalidateArea();
}

// ---- Set-up and children ----

void CGUIWheelContainer::AdaptWheel()
{
    // Resets the wheel so that the current child stands at the snapping position, clearing both
    // offsets and making m_fPosition match that state. Runs after a size change and after a record
    // is read.
    const unsigned int uiCount = GetNumberOfChildren();
    // An index from a record may name any turn of the ring.
    m_uiCurrentIndex = uiCount == 0 ? 0 : m_uiCurrentIndex % uiCount;
    m_fScrollOffsetX = 0.0f;
    m_fScrollOffsetY = 0.0f;
    m_fPosition = GetPositionForNodeIndex(int(m_uiCurrentIndex), 0, m_fSnappingPosition);
    // The current child is the one the index names, standing at the snapping
    // position, so that a drag goes on from what is shown.
    m_kCurrent = IterTo(GetChild(m_uiCurrentIndex));
    SetCurrentScrollPosForCurrentDirection(m_fSnappingPosition);
    AdjustNodesPosition();
}

bool CGUIWheelContainer::AddObject(CGUIObject* pkObject)
{
    // After adding, the current child is checked again; when there was none, the first child
    // becomes current.
    const bool bAdded = CGUICompositeObject::AddObject(pkObject);
    SetCurrentNodeSafeIter(m_kCurrent.GetNode() ? ChildSafeIter_t(m_kCurrent) : IterTo(GetChild(0)));
    AdjustNodesPosition();
    return bAdded;
}

void CGUIWheelContainer::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    // With no children left there is nothing to place.
    if (GetNumberOfChildren() == 0)
        return;
    // A current node no longer in the list makes SetCurrentNodeSafeIter fall back to the first
    // child.
    if (m_kCurrent.GetNode())
        SetCurrentNodeSafeIter(ChildSafeIter_t(m_kCurrent));
    else
        SetCurrentNodeSafeIter(IterTo(GetChild(0)));
    AdjustNodesPosition();
}

void CGUIWheelContainer::SetWidth(const float& fWidth)
{
    // A new size snaps the current child again through AdaptWheel, dropping any scroll offset.
    CGUIObject::SetWidth(fWidth);
    AdaptWheel();
}

void CGUIWheelContainer::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    AdaptWheel();
}

bool CGUIWheelContainer::DoDraw()
{
    // Draws the background as a nine-patch over the absolute rectangle, at the control's alpha.
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(m_eBackgroundImage, GetAbsRect(), m_kNinePatch,
                                                                      GetAlpha());
    return false;
}

// ---- Touch ----

bool CGUIWheelContainer::DoButtonDown(const float& fX, const float& fY)
{
    if (GetNumberOfChildren() == 0)
        return false;
    // A press during a motion ends it at once at its target child, so the drag starts from a
    // snapped state.
    if (IsAnimating())
    {
        StopScrollingAnimation();
        SetCurrentNode(unsigned(m_kTarget.iIndex));
        SetCurrentScrollPosForCurrentDirection(m_fSnappingPosition);
        AdjustNodesPosition();
    }
    m_kPressPoint = CGUIPoint(fX, fY);
    m_fAccumulatedDrag = 0.0f;
    // m_fPosition restarts from the current child at the snapping position, and drag deltas add to
    // it.
    m_fPosition = GetPositionForNodeIndex(int(m_uiCurrentIndex), 0, m_fSnappingPosition);
    return true;
}

bool CGUIWheelContainer::DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY)
{
    if (GetNumberOfChildren() == 0)
        return false;
    // A drag is taken only once the finger has moved at least the minimum distance from the press
    // point on the axis m_ubOrientation picks (0 compares x, 1 compares y); any other value
    // refuses dragging.
    if (m_ubOrientation == 0)
    {
        if (std::fabs(m_kPressPoint.m_fX - fX) < m_fMinimumDragDistance)
            return false;
    }
    else if (m_ubOrientation == 1)
    {
        if (std::fabs(m_kPressPoint.m_fY - fY) < m_fMinimumDragDistance)
            return false;
    }
    else
    {
        return false;
    }
    m_uiLastMoveTime = Now();
    const float fDelta = IsVertical() ? fDeltaY : fDeltaX;
    m_fPosition += fDelta;
    m_fAccumulatedDrag += fDelta;
    const float fTotal = TotalSize();
    // A ring folds the position by one turn so it stays within one turn either side of zero.
    if (m_bCyclic)
    {
        if (m_fPosition < -fTotal)
            m_fPosition += fTotal;
        if (m_fPosition > fTotal)
            m_fPosition -= fTotal;
    }
    else
    {
        // Without a ring the position is clamped: the highest value puts the first child at the
        // snapping position, the lowest puts the last child there. Sizes 100, 100, 50 with
        // snapping 0 give a range from -200 to 0, where -200 equals GetPositionForNodeIndex(2, 0,
        // 0).
        const float fLowest = m_fSnappingPosition - (fTotal - SizeAlong(GetChild(GetNumberOfChildren() - 1)));
        if (m_fPosition < fLowest)
            m_fPosition = fLowest;
        if (m_fPosition > m_fSnappingPosition)
            m_fPosition = m_fSnappingPosition;
    }
    AdjustCurrentScrollPosAndNode();
    return true;
}

bool CGUIWheelContainer::DoDragEnd(const float&, const float&)
{
    const unsigned int uiCount = GetNumberOfChildren();
    if (uiCount == 0)
        return true;
    // The start is the present state at turn 0; sending it through the position mapping and back
    // gives the target in the mapping's normal form.
    m_kStart = State_t{int(m_uiCurrentIndex), 0, GetCurrentScrollPosForCurrentDirection()};
    GetNodeIndexForPosition(GetPositionForNodeIndex(m_kStart.iIndex, m_kStart.iCycle, m_kStart.fOffset),
                            m_kTarget.iIndex, m_kTarget.iCycle, m_kTarget.fOffset);
    // fPast is how far the target offset lies beyond the snapping position.
    const float fPast = m_kTarget.fOffset - m_fSnappingPosition;
    // Against the row's order the child before the current one has left the
    // snapping position by its own size less fPast; children differ in size, so
    // it is that child's size which tells how far the finger went.
    const float fLeft = SizeAlong(GetChild(m_uiCurrentIndex == 0 ? uiCount - 1 : m_uiCurrentIndex - 1));
    m_kTarget.fOffset = m_fSnappingPosition;
    // The previous child becomes the target when a forward drag has carried the row past the swipe
    // distance, or, on any other drag, when the previous child is within the swipe distance of the
    // snapping position. With sizes of 100 and a swipe distance of 20, a forward drag with fPast
    // 30 goes back one child; a backward drag with fPast 90 gives 100 - 90 = 10 and also goes
    // back, while one with fPast 50 stays.
    if ((m_fAccumulatedDrag > 0.0f && fPast > m_fSwipeDistance) ||
        (m_fAccumulatedDrag <= 0.0f && fLeft - fPast <= m_fSwipeDistance))
    {
        if (m_kTarget.iIndex > 0)
        {
            --m_kTarget.iIndex;
        }
        else
        {
            // Stepping before the first child wraps to the last child one turn lower.
            m_kTarget.iIndex = int(uiCount) - 1;
            --m_kTarget.iCycle;
        }
    }
    // Without a ring no turn counts, so the motion never runs round.
    if (!m_bCyclic)
        m_kTarget.iCycle = 0;
    StartScrollingAnimation();
    return true;
}

bool CGUIWheelContainer::SetValue(const CGUIValue& kValue)
{
    // The user's finger wins over a value from outside, also when it holds a child.
    const CGUIObject* pkDragged = CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject();
    if (pkDragged && (pkDragged == this || pkDragged->IsDescendantOf(this)))
        return true;
    // A negative value becomes a large unsigned index, which ScrollToAnimated rejects as out of
    // range.
    ScrollToAnimated(static_cast<unsigned int>(kValue.ToInt()));
    return true;
}

// ---- Scrolling ----

void CGUIWheelContainer::ScrollTo(unsigned int uiIndex)
{
    // A child that is already current is left as it is, even if a motion is running; otherwise the
    // chosen child jumps to the snapping position without motion.
    if (m_kCurrent.GetNode() && uiIndex == m_uiCurrentIndex)
        return;
    StopScrollingAnimation();
    if (uiIndex > GetNumberOfChildren())
        return;
    SetCurrentNode(uiIndex);
    SetCurrentScrollPosForCurrentDirection(m_fSnappingPosition);
    AdjustNodesPosition();
}

void CGUIWheelContainer::ScrollToAnimated(unsigned int uiIndex)
{
    const unsigned int uiCount = GetNumberOfChildren();
    if (uiCount == 0 || uiIndex >= uiCount)
        return;
    StopScrollingAnimation();
    if (uiIndex == m_uiCurrentIndex)
        return;
    // In cyclic mode the motion takes the shorter way round. With four children of 100 (half 200)
    // and index 0 current at snapping 0, target 3 gives a distance of -300; that is more than
    // half, so adding 400 makes it 100, and the mapping gives index 3, cycle -1, offset 0, one
    // child backwards.
    const float fHalf = TotalSize() * 0.5f;
    m_kStart = State_t{int(m_uiCurrentIndex), 0, GetCurrentScrollPosForCurrentDirection()};
    float fStart = GetPositionForNodeIndex(m_kStart.iIndex, 0, m_kStart.fOffset);
    if (fStart < -fHalf)
    {
        // One turn higher: the cycle before.
        fStart += 2.0f * fHalf;
        m_kStart.iCycle = -1;
    }
    float fDistance = GetPositionForNodeIndex(int(uiIndex), 0, m_fSnappingPosition) - fStart;
    if (m_bCyclic && std::fabs(fDistance) > fHalf)
        fDistance += fDistance > 0.0f ? -2.0f * fHalf : 2.0f * fHalf;
    GetNodeIndexForPosition(fStart + fDistance, m_kTarget.iIndex, m_kTarget.iCycle, m_kTarget.fOffset);
    if (!m_bCyclic)
    {
        m_kStart.iCycle = 0;
        m_kTarget.iCycle = 0;
    }
    StartScrollingAnimation();
}

bool CGUIWheelContainer::IsAnimating() const
{
    return NWheelMotion::IsRunning(this);
}

void CGUIWheelContainer::StartScrollingAnimation()
{
    // The start time is taken here, so DoAnimate's elapsed time counts from the moment the target
    // was set; starting again while a motion runs restarts its curve.
    m_uiLastMoveTime = Now();
    NWheelMotion::Start(this, cuiAnimationInterval);
}

void CGUIWheelContainer::StopScrollingAnimation()
{
    NWheelMotion::Stop(this);
}

void CGUIWheelContainer::DoAnimate(const float&)
{
    // The easing function gets the elapsed time, start, change and duration, and SetScrollPosition
    // applies the eased position, which also updates the current child and the offsets.
    const uint32_t uiElapsed = Now() - m_uiLastMoveTime;
    const float fFrom = GetPositionForNodeIndex(m_kStart.iIndex, m_kStart.iCycle, m_kStart.fOffset);
    const float fTo = GetPositionForNodeIndex(m_kTarget.iIndex, m_kTarget.iCycle, m_kTarget.fOffset);
    CGUIEasing kEasing;
    SetScrollPosition(kEasing(m_eEasingType, float(uiElapsed), fFrom, fTo - fFrom, m_fEasingDuration));
    // The motion stops on the first tick after the duration has passed, with the float duration
    // saturated to an unsigned count.
    if (eC_SaturateToUInt(m_fEasingDuration) < uiElapsed)
    {
        StopScrollingAnimation();
        // At rest the observers learn where the motion ended, so that the value
        // they hold is the child shown.
        if (m_uiCurrentIndex != m_uiReportedIndex)
            ReportIndex();
    }
}

// ---- Streaming ----

void CGUIWheelContainer::ReadFromStream()
{
    DeInit();
    const unsigned int uiVersion =
        ReadStreamingHeader(WHEELCONTAINER_CLASS_VERSION, WHEELCONTAINER_OLDEST_CLASS_VERSION);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIWheelContainer");
    m_ubOrientation = static_cast<unsigned char>(kReader.ReadUInt("Orientation"));
    m_bCyclic = kReader.ReadBool("Cyclic");
    // Non-finite floats in a record fall back to the defaults.
    m_fSnappingPosition = NWheelMotion::FiniteOr(kReader.ReadFloat("SnappingPosition"), 0.0f);
    // Records older than version 2 lack the two distances, so those keep these defaults.
    m_fMinimumDragDistance = 10.0f;
    m_fSwipeDistance = 20.0f;
    if (uiVersion >= 2)
    {
        m_fMinimumDragDistance = NWheelMotion::FiniteOr(kReader.ReadFloat("MinimumDragDistance"), 10.0f);
        m_fSwipeDistance = NWheelMotion::FiniteOr(kReader.ReadFloat("SwipeDistance"), 20.0f);
    }
    m_uiCurrentIndex = kReader.ReadUInt("CurrentIndex");
    m_bCenterChildren = kReader.ReadBool("CenterChildren");
    const ImageResource_t eImage = kReader.ReadImageID("BackgroundImageID");
    m_kNinePatch.ReadFromStream();
    // Only the low byte of the stored easing type is used.
    m_eEasingType = static_cast<CGUIEasing::EasingType_t>(kReader.ReadInt("EasingType") & 0xFF);
    m_fEasingDuration = float(kReader.ReadInt("EasingDuration"));
    kReader.DeleteCommentTag("/GUIWheelContainer");
    m_eBackgroundImage = eImage;
    // The image is requested only after every field has been read; AdaptWheel then applies the
    // read index, folded into the child count.
    NImageRequests::Request(m_eBackgroundImage);
    AdaptWheel();
}

void CGUIWheelContainer::WriteToStream(const bool bWriteClassID)
{
    // Always writes the current version's layout, including both distances, in the order
    // ReadFromStream reads it; the easing duration is saturated to an int.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, WHEELCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIWheelContainer");
    kWriter.WriteUInt(m_ubOrientation, "Orientation");
    kWriter.WriteBool(m_bCyclic, "Cyclic");
    kWriter.WriteFloat(m_fSnappingPosition, "SnappingPosition");
    kWriter.WriteFloat(m_fMinimumDragDistance, "MinimumDragDistance");
    kWriter.WriteFloat(m_fSwipeDistance, "SwipeDistance");
    kWriter.WriteUInt(m_uiCurrentIndex, "CurrentIndex");
    kWriter.WriteBool(m_bCenterChildren, "CenterChildren");
    kWriter.WriteImageID(m_eBackgroundImage, "BackgroundImageID");
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteInt(m_eEasingType, "EasingType");
    kWriter.WriteInt(eC_SaturateToInt(m_fEasingDuration), "EasingDuration");
    kWriter.WriteCommentTag("/GUIWheelContainer");
    WriteStreamingFooter(bWriteClassID);
}
