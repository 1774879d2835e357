#include "core/GUIAddBatch.h"

#include "Include/Core/Control/GUICompositeObject.h"
#include "Include/Core/Utils/eC_TSafeIterator.h"
#include "dynamics/GUILayouterAlignToParent.h"
#include "dynamics/GUILayouterAnchor.h"
#include "dynamics/GUILayouterPercentage.h"

#include <typeinfo>

CGUIAddBatch::CGUIAddBatch(CGUICompositeObject& kComposite)
    : m_kComposite(kComposite), m_uiDepth(0), m_uiOld(0), m_uiAdds(0), m_bSettling(false), m_bBlocked(false)
{
}

bool CGUIAddBatch::IsAdmitted(CGUILayouter* pkLayouter)
{
    if (!pkLayouter)
        return true;
    const std::type_info& kType = typeid(*pkLayouter);
    return kType == typeid(CGUILayouterAnchor) || kType == typeid(CGUILayouterAlignToParent) ||
           kType == typeid(CGUILayouterPercentage);
}

bool CGUIAddBatch::AdmitsEveryChild() const
{
    for (const ListNode<CGUIObject*>* pkNode = m_kComposite.m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value && !IsAdmitted(pkNode->value->GetLayouter()))
            return false;
    }
    return true;
}

void CGUIAddBatch::Open()
{
    if (m_uiDepth++ > 0)
        return;
    m_bBlocked = !AdmitsEveryChild();
}

void CGUIAddBatch::Close()
{
    if (m_uiDepth == 0 || --m_uiDepth > 0)
        return;
    Settle();
    m_bBlocked = false;
}

bool CGUIAddBatch::Admits(const CGUIObject* pkNewChild)
{
    if (m_uiDepth == 0)
        return false;
    // The child before the new one owes runs from now on.
    const ListNode<CGUIObject*>* pkPrevious = m_kComposite.m_kChildren.GetLastNode()->pPrev;
    if (!m_bBlocked && !m_bSettling && IsAdmitted(m_kComposite.GetSelfLayouter()) &&
        IsAdmitted(pkNewChild->GetLayouter()) && (!pkPrevious || IsAdmitted(pkPrevious->value->GetLayouter())))
        return true;
    m_bBlocked = true;
    return false;
}

void CGUIAddBatch::Owe()
{
    ListNode<CGUIObject*>* pkNewest = m_kComposite.m_kChildren.GetLastNode();
    if (m_uiAdds == 0)
    {
        // Each earlier child owes a run from now on; a change to one of them, which
        // may have gone unnoted since the last runs, runs what is owed first.
        m_uiOld = m_kComposite.m_kChildren.GetQuantity() - 1;
        for (ListNode<CGUIObject*>* pkNode = m_kComposite.m_kChildren.GetFirstNode(); pkNode != pkNewest;
             pkNode = pkNode->pNext)
        {
            if (pkNode->value->GetLayouter())
                CGUICompositeObject::Note(pkNode->value);
        }
    }
    else if (pkNewest->pPrev)
    {
        // The child before the new one owes its first run from now on.
        CGUICompositeObject::Note(pkNewest->pPrev->value);
    }
    ++m_uiAdds;
}

bool CGUIAddBatch::Owes(const CGUIObject* pkChild) const
{
    // The newest child has been laid out at its add.
    const ListNode<CGUIObject*>* pkNewest = m_kComposite.m_kChildren.GetLastNode();
    return m_uiAdds > 0 && !(pkNewest && pkNewest->value == pkChild);
}

void CGUIAddBatch::SettleFor(const CGUIObject* pkChild)
{
    if (Owes(pkChild))
        Settle();
}

void CGUIAddBatch::ChildLayouterChanging(const CGUIObject* pkChild)
{
    if (!Owes(pkChild))
        return;
    Settle();
    m_bBlocked = true;
}

void CGUIAddBatch::Settle()
{
    if (m_uiAdds == 0)
        return;
    const unsigned int uiAdds = m_uiAdds;
    const unsigned int uiOld = m_uiOld;
    m_uiAdds = 0;
    m_bSettling = true;
    // A child that was there before the adds owes one run per add, the k-th
    // child added one per add after it. Admitted layouters settle: a run that
    // changed nothing would change nothing again.
    unsigned int uiPosition = 0;
    for (eC_TSafeIterator<CGUIObject*> kIter = m_kComposite.m_kChildren.GetBeginSafe(); kIter.IsInsideList();
         ++kIter, ++uiPosition)
    {
        ListNode<CGUIObject*>* pkNode = kIter.GetNode();
        CGUIObject* pkChild = pkNode ? pkNode->value : nullptr;
        CGUILayouter* pkLayouter = pkChild ? pkChild->GetLayouter() : nullptr;
        if (!pkLayouter)
            continue;
        const unsigned int uiNew = uiPosition < uiOld ? 0 : uiPosition - uiOld + 1;
        const unsigned int uiOwed = uiNew == 0 ? uiAdds : (uiNew < uiAdds ? uiAdds - uiNew : 0);
        for (unsigned int uiRun = 0; uiRun < uiOwed && pkChild->GetLayouter() == pkLayouter; ++uiRun)
        {
            const float fX = pkChild->GetRelXPos();
            const float fY = pkChild->GetRelYPos();
            const float fWidth = pkChild->GetWidth();
            const float fHeight = pkChild->GetHeight();
            pkLayouter->DoLayout(CGUILayouter::EDGE_ALL);
            if (fX == pkChild->GetRelXPos() && fY == pkChild->GetRelYPos() && fWidth == pkChild->GetWidth() &&
                fHeight == pkChild->GetHeight())
                break;
        }
    }
    m_bSettling = false;
}
