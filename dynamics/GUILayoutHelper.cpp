/*
 * Implements the child arrangements of composite objects: a grid, a wrapping list flow, a stack
 * along one side, and fitting a composite to its children. Axis_t bundles the getters and the
 * finite-only setters of one axis, so rows and columns, and top, bottom, left and right, share one
 * body of code. Each arrangement first settles the layouts a batch of adds still owes, then moves
 * children only through the CGUILayoutHelper setters. AdjustListArrangement keeps a
 * CGUIListFlowMemo on the composite, so that after an append-only change FlowChildren resumes from
 * the last child placed instead of placing every child again.
 */
#include "dynamics/GUILayoutHelper.h"

#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIStreamReader.h"

#include <cmath>
#include <limits>
#include <new>

namespace
{
typedef ListNode<CGUIObject*> ChildNode_t;

// One axis of an object's geometry: its position and size and their setters.
struct Axis_t
{
    float (CGUIObject::*pfnPos)() const;
    float (CGUIObject::*pfnSize)() const;
    // Getters are object members; setters are the helper's, so a value that is not finite is
    // dropped on either axis.
    void (*pfnSetPos)(CGUIObject&, float);
    void (*pfnSetSize)(CGUIObject&, float);

    float Pos(const CGUIObject& kObject) const { return (kObject.*pfnPos)(); }
    float Size(const CGUIObject& kObject) const { return (kObject.*pfnSize)(); }
    // Far edge along the axis: for example, a position of 10 and a size of 30 give 40.
    float End(const CGUIObject& kObject) const { return Pos(kObject) + Size(kObject); }
};

// A row flow runs along the horizontal axis and across the vertical one; a column flow does the
// reverse.
const Axis_t ckHorizontal = {&CGUIObject::GetRelXPos, &CGUIObject::GetWidth, &CGUILayoutHelper::SetRelXPos,
                             &CGUILayoutHelper::SetWidth};
const Axis_t ckVertical = {&CGUIObject::GetRelYPos, &CGUIObject::GetHeight, &CGUILayoutHelper::SetRelYPos,
                           &CGUILayoutHelper::SetHeight};

ChildNode_t* FirstChild(const CGUICompositeObject* pkComposite)
{
    // A null composite yields no first child, so every caller returns before touching it.
    return pkComposite ? pkComposite->GetChildren().GetFirstNode() : nullptr;
}

// The list arrangement along one axis: children flow along kAlong from fStart and
// wrap at fLimit into the next line across, which begins at fLineStart.
struct Flow_t
{
    const Axis_t& kAlong;
    const Axis_t& kAcross;
    float fStart;
    float fLineStart;
    // A child whose end along the flow passes fLimit wraps; an end equal to fLimit still fits.
    float fLimit;
    bool bSameSize;
    // The line pitch used with bSameSize; AdjustListArrangement fills it in before the flow.
    float fMaxAcross;
};

// Places the children from pkFrom on. From the first child the flow starts
// afresh; from a later one it goes on where kState left it after the child
// before. kState is left where the flow stands after the last child, with the
// ends of the children that fitted and wrapped.
void FlowChildren(ChildNode_t* pkFirst, ChildNode_t* pkFrom, const Flow_t& kFlow, CGUIListFlowMemo& kState)
{
    const Axis_t& kAlong = kFlow.kAlong;
    const Axis_t& kAcross = kFlow.kAcross;
    // A fresh flow puts the first child at the area's corner and resets the memo's running values.
    if (pkFrom == pkFirst)
    {
        kAlong.pfnSetPos(*pkFirst->value, kFlow.fStart);
        kAcross.pfnSetPos(*pkFirst->value, kFlow.fLineStart);
        kState.fPreviousAcross = 0.0f;
        kState.fPreviousEnd = 0.0f;
        // The child that the next one in a later line lines up with.
        kState.pkReference = pkFirst;
        kState.bFirstLineDone = false;
        // The infinities let the first child that fits, or the first that wraps, set these ends.
        kState.fMaxFit = -std::numeric_limits<float>::infinity();
        kState.fMinWrap = std::numeric_limits<float>::infinity();
        pkFrom = pkFirst->pNext;
    }
    for (ChildNode_t* pkNode = pkFrom; pkNode; pkNode = pkNode->pNext)
    {
        // pkFrom is never the first node here, so pPrev always exists.
        const CGUIObject& kPlaced = *pkNode->pPrev->value;
        // An invisible predecessor leaves the last visible child's values in kState, so no gap
        // opens for it.
        if (!kPlaced.IsInvisible())
        {
            kState.fPreviousAcross = kAcross.Pos(kPlaced);
            kState.fPreviousEnd = kAlong.End(kPlaced);
        }
        CGUIObject& kChild = *pkNode->value;
        if (kChild.IsInvisible())
        {
            kAlong.pfnSetPos(kChild, kFlow.fStart);
            kAcross.pfnSetPos(kChild, kFlow.fLineStart);
            continue;
        }
        float fAcross = kState.fPreviousAcross;
        // For example, a previous end of 80 and a width of 30 give 110; with fLimit 100 the child
        // wraps to fStart.
        const float fEnd = kState.fPreviousEnd + kAlong.Size(kChild);
        if (fEnd > kFlow.fLimit)
        {
            if (fEnd < kState.fMinWrap)
                kState.fMinWrap = fEnd;
            kAlong.pfnSetPos(kChild, kFlow.fStart);
            // With bSameSize the new line lies one pitch below the previous one (across 0, pitch
            // 20 gives 20); otherwise it lies at the far edge of the reference child.
            fAcross = kFlow.bSameSize ? kState.fPreviousAcross + kFlow.fMaxAcross
                                      : kAcross.End(*kState.pkReference->value);
            // At the first wrap the reference starts from the first child, so the new line's first
            // child lines up with it.
            if (!kState.bFirstLineDone)
                kState.pkReference = pkFirst;
            kState.bFirstLineDone = true;
        }
        else
        {
            if (fEnd > kState.fMaxFit)
                kState.fMaxFit = fEnd;
            kAlong.pfnSetPos(kChild, kState.fPreviousEnd);
            // Within the first line, children share the line's across position, and the reference
            // stays on the first child.
            if (!kState.bFirstLineDone)
            {
                kAcross.pfnSetPos(kChild, kState.fPreviousAcross);
                continue;
            }
            // In later lines with bSameSize, fAcross stays the previous child's across; otherwise
            // the child sits past its reference, one first-line length earlier.
            if (!kFlow.bSameSize)
                fAcross = kAcross.End(*kState.pkReference->value);
        }
        kAcross.pfnSetPos(kChild, fAcross);
        // The reference trails the child by the first line's length, so it never
        // runs off the list; the test only guards a list changed by a setter.
        if (kState.pkReference->pNext)
            kState.pkReference = kState.pkReference->pNext;
    }
}

// The stack of RepositionChildren along one axis.
void StackChildren(CGUICompositeObject& kComposite, const Axis_t& kAxis, float fBorder, float fGap, bool bFromEnd,
                   bool bResize, bool bBorderAtBothEnds)
{
    ChildNode_t* pkFirst = FirstChild(&kComposite);
    // For example, a size of 100, a border of 5 and a child of 20 put the child at 75, and the
    // next one ends at 75 minus the gap.
    if (bFromEnd && !bResize)
    {
        // From the far side, keeping the composite's size.
        float fPosition = kAxis.Size(kComposite) - fBorder;
        for (ChildNode_t* pkNode = pkFirst; pkNode; pkNode = pkNode->pNext)
        {
            CGUIObject& kChild = *pkNode->value;
            if (kChild.IsInvisible())
                continue;
            fPosition -= kAxis.Size(kChild);
            kAxis.pfnSetPos(kChild, fPosition);
            fPosition -= fGap;
        }
        return;
    }

    float fPosition = fBorder;
    // For example, with a border of 5 at both ends, children of 20 and 30 and a gap of 4, fTotal =
    // 10 + 20 + 30 + 4 = 64.
    float fTotal = bBorderAtBothEnds ? 2.0f * fBorder : fBorder;
    bool bFirstPlaced = true;
    // From the far side with a resize, the walk runs last to first from the near border, so the
    // first child still ends nearest the far side.
    ChildNode_t* pkNode = bFromEnd ? kComposite.GetChildren().GetLastNode() : pkFirst;
    for (; pkNode; pkNode = bFromEnd ? pkNode->pPrev : pkNode->pNext)
    {
        CGUIObject& kChild = *pkNode->value;
        if (kChild.IsInvisible())
            continue;
        kAxis.pfnSetPos(kChild, fPosition);
        fPosition += fGap + kAxis.Size(kChild);
        fTotal += kAxis.Size(kChild) + (bFirstPlaced ? 0.0f : fGap);
        bFirstPlaced = false;
    }
    if (!bResize)
        return;
    // Stacked from the far side, the composite keeps its far edge.
    if (bFromEnd)
        kAxis.pfnSetPos(kComposite, kAxis.Size(kComposite) + kAxis.Pos(kComposite) - fTotal);
    // The position above reads the old size, so it must come before this resize: a position of 10,
    // a size of 100 and a total of 64 give 46, keeping the far edge at 110.
    kAxis.pfnSetSize(kComposite, fTotal);
}
}  // namespace

void CGUILayoutHelper::SettleOwedLayouts(const CGUICompositeObject* pkComposite)
{
    if (pkComposite)
        pkComposite->SettleOwedLayouts();
}

bool CGUILayoutHelper::HasLayoutedChildren(const CGUICompositeObject& kComposite)
{
    // The list of children that have layouters is rebuilt only when marked stale.
    if (kComposite.m_bLayoutedChildrenStale)
        kComposite.RebuildLayoutedChildren();
    // Out of memory for the list, any child may have a layouter.
    return kComposite.m_bLayoutedChildrenStale || kComposite.m_kLayoutedChildren.GetQuantity() > 0;
}

float CGUILayoutHelper::GetCurrentAbsXPos(const CGUIObject* pkObject)
{
    return pkObject ? pkObject->GetCurrentAbsXPos() : 0.0f;
}

float CGUILayoutHelper::GetCurrentAbsYPos(const CGUIObject* pkObject)
{
    return pkObject ? pkObject->GetCurrentAbsYPos() : 0.0f;
}

CGUIRect CGUILayoutHelper::GetCurrentAbsRect(const CGUIObject* pkObject)
{
    if (!pkObject)
        return CGUIRect();
    const float fX = GetCurrentAbsXPos(pkObject);
    const float fY = GetCurrentAbsYPos(pkObject);
    // The right and bottom edges are the absolute top-left corner plus the object's current size.
    return CGUIRect(fX, fY, fX + pkObject->GetWidth(), fY + pkObject->GetHeight());
}

void CGUILayoutHelper::AlignToGrid(const CGUICompositeObject* pkComposite, unsigned int uiRows,
                                   unsigned int uiColumns, bool bMakeSameSize)
{
    // Owed layouts run first, so they cannot move the children after the grid has placed them.
    SettleOwedLayouts(pkComposite);
    ChildNode_t* pkNode = FirstChild(pkComposite);
    if (!pkNode)
        return;
    // Zero columns or rows count as one, which keeps the divisions finite.
    const unsigned int uiCellsPerRow = uiColumns > 0 ? uiColumns : 1;
    // For example, a width of 300 and 3 columns give cells 100 wide.
    const float fCellWidth = pkComposite->GetWidth() / static_cast<float>(uiCellsPerRow);
    const float fCellHeight = pkComposite->GetHeight() / static_cast<float>(uiRows > 0 ? uiRows : 1);
    float fCellX = 0.0f;
    float fCellY = 0.0f;
    unsigned int uiInRow = 0;
    for (; pkNode; pkNode = pkNode->pNext)
    {
        CGUIObject& kChild = *pkNode->value;
        ++uiInRow;
        if (bMakeSameSize)
        {
            SetWidth(kChild, fCellWidth);
            SetHeight(kChild, fCellHeight);
        }
        // A child 60 wide in a 100-wide cell gets an offset of 20.
        SetRelXPos(kChild, fCellX + (fCellWidth - kChild.GetWidth()) * 0.5f);
        SetRelYPos(kChild, fCellY + (fCellHeight - kChild.GetHeight()) * 0.5f);
        // After the last column the next cell starts a new row; rows past uiRows continue further
        // down.
        if (uiInRow == uiCellsPerRow)
        {
            uiInRow = 0;
            fCellX = 0.0f;
            fCellY += fCellHeight;
        }
        else
        {
            fCellX += fCellWidth;
        }
    }
}

void CGUILayoutHelper::AdjustListArrangement(CGUICompositeObject* pkComposite, const CGUIRect& kArea,
                                             const bool& bSameSize, const ListAlignment_t& eAlignment)
{
    SettleOwedLayouts(pkComposite);
    ChildNode_t* pkFirst = FirstChild(pkComposite);
    if (!pkFirst)
        return;
    // Any alignment other than rows or columns flows nothing; it only sizes the children and
    // records the memo.
    const bool bRows = eAlignment == LIST_ROWS;
    const bool bFlows = bRows || eAlignment == LIST_COLUMNS;
    const Flow_t kFlow = {bRows ? ckHorizontal : ckVertical,
                          bRows ? ckVertical : ckHorizontal,
                          bRows ? kArea.GetX1() : kArea.GetY1(),
                          bRows ? kArea.GetY1() : kArea.GetX1(),
                          bRows ? kArea.GetX2() : kArea.GetY2(),
                          bSameSize,
                          0.0f};

    // If the allocation fails, the value-initialised scratch memo has bValid false, so each pass
    // places every child and nothing is kept.
    if (!pkComposite->m_pkListFlow)
        pkComposite->m_pkListFlow = new (std::nothrow) CGUIListFlowMemo();
    CGUIListFlowMemo* pkMemo = pkComposite->m_pkListFlow;
    CGUIListFlowMemo kScratch = CGUIListFlowMemo();
    CGUIListFlowMemo& kState = pkMemo ? *pkMemo : kScratch;

    // After children were appended to an arrangement that nothing else changed
    // since, the earlier children would be placed where they are: only the new
    // ones are.
    ChildNode_t* pkFrom = pkFirst;
    // A changed area end keeps the same wraps when every fitting end is at most the new limit and
    // every wrapping end is above it. For example, a fit ending at 90 and a wrap at 110 both hold
    // for a limit of 100. With no child appended, pkFrom becomes null and nothing is placed.
    if (kState.bValid && kState.uiChanges == pkComposite->GetChildChanges() && kState.fStart == kFlow.fStart &&
        kState.fLineStart == kFlow.fLineStart && kState.bSameSize == bSameSize && kState.eAlignment == eAlignment &&
        (!bFlows || (!(kState.fMaxFit > kFlow.fLimit) && kState.fMinWrap > kFlow.fLimit)) && !kState.bLayouted &&
        !HasLayoutedChildren(*pkComposite))
        pkFrom = kState.pkLast->pNext;

    // When resuming, the maxima start from the memo, so only the new children are scanned.
    float fMaxWidth = pkFrom == pkFirst ? 0.0f : kState.fMaxWidth;
    float fMaxHeight = pkFrom == pkFirst ? 0.0f : kState.fMaxHeight;
    for (ChildNode_t* pkNode = pkFrom; pkNode; pkNode = pkNode->pNext)
    {
        fMaxWidth = pkNode->value->GetWidth() > fMaxWidth ? pkNode->value->GetWidth() : fMaxWidth;
        fMaxHeight = pkNode->value->GetHeight() > fMaxHeight ? pkNode->value->GetHeight() : fMaxHeight;
    }
    // A new child larger than the others gives every child its size.
    if (pkFrom != pkFirst && bSameSize && (fMaxWidth != kState.fMaxWidth || fMaxHeight != kState.fMaxHeight))
    {
        // A new maximum changes every child's size, so the whole list is sized and flowed again
        // from the first child.
        pkFrom = pkFirst;
        fMaxWidth = 0.0f;
        fMaxHeight = 0.0f;
        for (ChildNode_t* pkNode = pkFirst; pkNode; pkNode = pkNode->pNext)
        {
            fMaxWidth = pkNode->value->GetWidth() > fMaxWidth ? pkNode->value->GetWidth() : fMaxWidth;
            fMaxHeight = pkNode->value->GetHeight() > fMaxHeight ? pkNode->value->GetHeight() : fMaxHeight;
        }
    }
    if (bSameSize)
    {
        // Children before pkFrom already have these sizes from the earlier pass.
        for (ChildNode_t* pkNode = pkFrom; pkNode; pkNode = pkNode->pNext)
        {
            SetWidth(*pkNode->value, fMaxWidth);
            SetHeight(*pkNode->value, fMaxHeight);
        }
    }
    // A null pkFrom means there is nothing new to flow.
    if (bFlows && pkFrom)
    {
        Flow_t kSized = kFlow;
        kSized.fMaxAcross = bRows ? fMaxHeight : fMaxWidth;
        FlowChildren(pkFirst, pkFrom, kSized, kState);
    }

    // The children placed now are relied on until they change.
    for (ChildNode_t* pkNode = pkFrom; pkNode; pkNode = pkNode->pNext)
        CGUICompositeObject::Note(pkNode->value);
    kState.bValid = true;
    kState.uiChanges = pkComposite->GetChildChanges();
    kState.fStart = kFlow.fStart;
    kState.fLineStart = kFlow.fLineStart;
    kState.bSameSize = bSameSize;
    kState.eAlignment = eAlignment;
    // This is read after the pass, so the next pass can see whether a layouter was present during
    // this one.
    kState.bLayouted = HasLayoutedChildren(*pkComposite);
    kState.fMaxWidth = fMaxWidth;
    kState.fMaxHeight = fMaxHeight;
    // The next pass resumes after this node.
    kState.pkLast = pkComposite->GetChildren().GetLastNode();
    // Placement that does not flow does not depend on the limit, so the widest range lets any
    // later limit pass the fit test.
    if (!bFlows)
    {
        kState.fMaxFit = -std::numeric_limits<float>::infinity();
        kState.fMinWrap = std::numeric_limits<float>::infinity();
    }
}

void CGUILayoutHelper::RepositionChildren(CGUICompositeObject* pkComposite, const float& fBorder, const float& fGap,
                                          const RepositionAlignment_t& eAlignment, const bool& bResize,
                                          const bool& bBorderAtBothEnds)
{
    SettleOwedLayouts(pkComposite);
    if (!FirstChild(pkComposite))
        return;
    // The area is marked before anything moves; REPOSITION_NONE and unknown values still reach
    // this call and then change nothing.
    pkComposite->InvalidateArea();
    switch (eAlignment)
    {
    case REPOSITION_TOP:
    case REPOSITION_BOTTOM:
        StackChildren(*pkComposite, ckVertical, fBorder, fGap, eAlignment == REPOSITION_BOTTOM, bResize,
                      bBorderAtBothEnds);
        break;
    case REPOSITION_LEFT:
    case REPOSITION_RIGHT:
        StackChildren(*pkComposite, ckHorizontal, fBorder, fGap, eAlignment == REPOSITION_RIGHT, bResize,
                      bBorderAtBothEnds);
        break;
    default:
        break;
    }
}

void CGUILayoutHelper::UseBoundingRectangleOfChildren(CGUICompositeObject* pkComposite)
{
    SettleOwedLayouts(pkComposite);
    if (!pkComposite)
        return;
    // Each child's rectangle is relative to the composite, so the bounds' top-left corner is the
    // offset the composite moves by.
    CGUIRect kBounds;
    for (ChildNode_t* pkNode = FirstChild(pkComposite); pkNode; pkNode = pkNode->pNext)
    {
        const CGUIObject& kChild = *pkNode->value;
        kBounds.Union(CGUIRect(kChild.GetRelXPos(), kChild.GetRelYPos(), kChild.GetRelXPos() + kChild.GetWidth(),
                               kChild.GetRelYPos() + kChild.GetHeight()));
    }
    // For example, a single child at (10, 20) moves the composite by (10, 20), and the loop below
    // moves the child back to (0, 0).
    SetRelXPos(*pkComposite, pkComposite->GetRelXPos() + kBounds.GetX1());
    SetRelYPos(*pkComposite, pkComposite->GetRelYPos() + kBounds.GetY1());
    SetWidth(*pkComposite, kBounds.GetWidth());
    SetHeight(*pkComposite, kBounds.GetHeight());
    for (ChildNode_t* pkNode = FirstChild(pkComposite); pkNode; pkNode = pkNode->pNext)
    {
        CGUIObject& kChild = *pkNode->value;
        const float fWidth = kChild.GetWidth();
        const float fHeight = kChild.GetHeight();
        SetRelXPos(kChild, kChild.GetRelXPos() - kBounds.GetX1());
        SetRelYPos(kChild, kChild.GetRelYPos() - kBounds.GetY1());
        // The size read before the moves is set again, so the child leaves with the size it had.
        SetWidth(kChild, fWidth);
        SetHeight(kChild, fHeight);
    }
}

void CGUILayoutHelper::SetRelXPos(CGUIObject& kObject, float fX)
{
    if (std::isfinite(fX))
        kObject.SetRelXPos(fX);
}

void CGUILayoutHelper::SetRelYPos(CGUIObject& kObject, float fY)
{
    if (std::isfinite(fY))
        kObject.SetRelYPos(fY);
}

void CGUILayoutHelper::SetWidth(CGUIObject& kObject, float fWidth)
{
    if (std::isfinite(fWidth))
        kObject.SetWidth(fWidth);
}

void CGUILayoutHelper::SetHeight(CGUIObject& kObject, float fHeight)
{
    if (std::isfinite(fHeight))
        kObject.SetHeight(fHeight);
}

float CGUILayoutHelper::ReadFiniteFloat(const char* pcTag, float fDefault)
{
    const float fValue = CGUIStreamReader::GetInstance().ReadFloat(pcTag);
    // Both NaN and the infinities count as not finite and give fDefault.
    return std::isfinite(fValue) ? fValue : fDefault;
}
