#include "dynamics/GUICompositeBehaviour.h"

CGUICompositeBehaviour::CGUICompositeBehaviour() {}

CGUICompositeBehaviour::~CGUICompositeBehaviour()
{
    while (ListNode<CGUIBehaviourDecorator*>* pkNode = m_kChildren.GetFirstNode())
    {
        CGUIBehaviourDecorator* pkChild = pkNode->value;
        m_kChildren.Remove(pkNode);
        if (pkChild->GetParentBehaviour() == this)
            pkChild->SetParentBehaviour(nullptr);
    }
}

void CGUICompositeBehaviour::AddBehaviour(CGUIBehaviourDecorator* pkChild, bool bAtFront)
{
    if (!pkChild || m_kChildren.Contains(pkChild))
        return;
    const bool bAdded = bAtFront ? m_kChildren.Add(pkChild) : m_kChildren.AddAtEnd(pkChild);
    if (bAdded)
        pkChild->SetParentBehaviour(this);
}

void CGUICompositeBehaviour::RemoveBehaviour(CGUIBehaviourDecorator* pkChild)
{
    if (!pkChild || !m_kChildren.Remove(pkChild))
        return;
    if (pkChild->GetParentBehaviour() == this)
        pkChild->SetParentBehaviour(nullptr);
}
