#include "dynamics/GUILayoutHelper.h"

#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIStreamReader.h"

#include <cmath>

namespace
{
typedef ListNode<CGUIObject*> ChildNode_t;

// One axis of an object's geometry: its position and size and their setters.
struct Axis_t
{
    float (CGUIObject::*pfnPos)() const;
    float (CGUIObject::*pfnSize)() const;
    void (*pfnSetPos)(CGUIObject&, float);
    void (*pfnSetSize)(CGUIObject&, float);

    float Pos(const CGUIObject& kObject) const { return (kObject.*pfnPos)(); }
    float Size(const CGUIObject& kObject) const { return (kObject.*pfnSize)(); }
    float End(const CGUIObject& kObject) const { return Pos(kObject) + Size(kObject); }
};

const Axis_t ckHorizontal = {&CGUIObject::GetRelXPos, &CGUIObject::GetWidth, &CGUILayoutHelper::SetRelXPos,
                             &CGUILayoutHelper::SetWidth};
const Axis_t ckVertical = {&CGUIObject::GetRelYPos, &CGUIObject::GetHeight, &CGUILayoutHelper::SetRelYPos,
                           &CGUILayoutHelper::SetHeight};

ChildNode_t* FirstChild(const CGUICompositeObject* pkComposite)
{
    return pkComposite ? pkComposite->GetChildren().GetFirstNode() : nullptr;
}

// The list arrangement along one axis: children flow along kAlong from fStart and
// wrap at fLimit into the next line across, which begins at fLineStart.
void FlowChildren(ChildNode_t* pkFirst, const Axis_t& kAlong, const Axis_t& kAcross, float fStart, float fLineStart,
                  float fLimit, bool bSameSize, float fMaxAcross)
{
    kAlong.pfnSetPos(*pkFirst->value, fStart);
    kAcross.pfnSetPos(*pkFirst->value, fLineStart);

    float fPreviousAcross = 0.0f;
    float fPreviousEnd = 0.0f;
    // The child that the next one in a later line lines up with.
    ChildNode_t* pkReference = pkFirst;
    bool bFirstLineDone = false;
    for (ChildNode_t* pkNode = pkFirst->pNext; pkNode; pkNode = pkNode->pNext)
    {
        const CGUIObject& kPlaced = *pkNode->pPrev->value;
        if (!kPlaced.IsInvisible())
        {
            fPreviousAcross = kAcross.Pos(kPlaced);
            fPreviousEnd = kAlong.End(kPlaced);
        }
        CGUIObject& kChild = *pkNode->value;
        if (kChild.IsInvisible())
        {
            kAlong.pfnSetPos(kChild, fStart);
            kAcross.pfnSetPos(kChild, fLineStart);
            continue;
        }
        float fAcross = fPreviousAcross;
        if (fPreviousEnd + kAlong.Size(kChild) > fLimit)
        {
            kAlong.pfnSetPos(kChild, fStart);
            fAcross = bSameSize ? fPreviousAcross + fMaxAcross : kAcross.End(*pkReference->value);
            if (!bFirstLineDone)
                pkReference = pkFirst;
            bFirstLineDone = true;
        }
        else
        {
            kAlong.pfnSetPos(kChild, fPreviousEnd);
            if (!bFirstLineDone)
            {
                kAcross.pfnSetPos(kChild, fPreviousAcross);
                continue;
            }
            if (!bSameSize)
                fAcross = kAcross.End(*pkReference->value);
        }
        kAcross.pfnSetPos(kChild, fAcross);
        // The reference trails the child by the first line's length, so it never
        // runs off the list; the test only guards a list changed by a setter.
        if (pkReference->pNext)
            pkReference = pkReference->pNext;
    }
}

// The stack of RepositionChildren along one axis.
void StackChildren(CGUICompositeObject& kComposite, const Axis_t& kAxis, float fBorder, float fGap, bool bFromEnd,
                   bool bResize, bool bBorderAtBothEnds)
{
    ChildNode_t* pkFirst = FirstChild(&kComposite);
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
    float fTotal = bBorderAtBothEnds ? 2.0f * fBorder : fBorder;
    bool bFirstPlaced = true;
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
    kAxis.pfnSetSize(kComposite, fTotal);
}
}  // namespace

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
    return CGUIRect(fX, fY, fX + pkObject->GetWidth(), fY + pkObject->GetHeight());
}

void CGUILayoutHelper::AlignToGrid(const CGUICompositeObject* pkComposite, unsigned int uiRows,
                                   unsigned int uiColumns, bool bMakeSameSize)
{
    ChildNode_t* pkNode = FirstChild(pkComposite);
    if (!pkNode)
        return;
    const unsigned int uiCellsPerRow = uiColumns > 0 ? uiColumns : 1;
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
        SetRelXPos(kChild, fCellX + (fCellWidth - kChild.GetWidth()) * 0.5f);
        SetRelYPos(kChild, fCellY + (fCellHeight - kChild.GetHeight()) * 0.5f);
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
    ChildNode_t* pkFirst = FirstChild(pkComposite);
    if (!pkFirst)
        return;
    float fMaxWidth = 0.0f;
    float fMaxHeight = 0.0f;
    for (ChildNode_t* pkNode = pkFirst; pkNode; pkNode = pkNode->pNext)
    {
        fMaxWidth = pkNode->value->GetWidth() > fMaxWidth ? pkNode->value->GetWidth() : fMaxWidth;
        fMaxHeight = pkNode->value->GetHeight() > fMaxHeight ? pkNode->value->GetHeight() : fMaxHeight;
    }
    if (bSameSize)
    {
        for (ChildNode_t* pkNode = pkFirst; pkNode; pkNode = pkNode->pNext)
        {
            SetWidth(*pkNode->value, fMaxWidth);
            SetHeight(*pkNode->value, fMaxHeight);
        }
    }
    if (eAlignment == LIST_ROWS)
        FlowChildren(pkFirst, ckHorizontal, ckVertical, kArea.GetX1(), kArea.GetY1(), kArea.GetX2(), bSameSize,
                     fMaxHeight);
    else if (eAlignment == LIST_COLUMNS)
        FlowChildren(pkFirst, ckVertical, ckHorizontal, kArea.GetY1(), kArea.GetX1(), kArea.GetY2(), bSameSize,
                     fMaxWidth);
}

void CGUILayoutHelper::RepositionChildren(CGUICompositeObject* pkComposite, const float& fBorder, const float& fGap,
                                          const RepositionAlignment_t& eAlignment, const bool& bResize,
                                          const bool& bBorderAtBothEnds)
{
    if (!FirstChild(pkComposite))
        return;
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
    if (!pkComposite)
        return;
    CGUIRect kBounds;
    for (ChildNode_t* pkNode = FirstChild(pkComposite); pkNode; pkNode = pkNode->pNext)
    {
        const CGUIObject& kChild = *pkNode->value;
        kBounds.Union(CGUIRect(kChild.GetRelXPos(), kChild.GetRelYPos(), kChild.GetRelXPos() + kChild.GetWidth(),
                               kChild.GetRelYPos() + kChild.GetHeight()));
    }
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
    return std::isfinite(fValue) ? fValue : fDefault;
}
