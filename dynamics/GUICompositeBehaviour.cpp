/*
 * Holds an ordered list of child behaviours and passes each event on to them. Removing a child
 * never deletes it; it only clears the child's parent link if that link points here. Every handler
 * goes through Forward, which walks the children in list order. It stops at the first child that
 * handles the event unless told to reach all of them, and it returns at once if a child's handler
 * deleted this composite. Streaming writes the child count, then each child's record; reading
 * first drops the old children, then loads that many.
 */
#include "dynamics/GUICompositeBehaviour.h"

#include "core/GUIComponentManager.h"
#include "Include/Core/Utils/eC_TSafeIterator.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "comps/eC/code/GUIException.h"

const char CGUICompositeBehaviour::XMLTAG_NUMBER_OF_BEHAVIOURS[] = "NumberOfBehaviours";

CGUICompositeBehaviour::CGUICompositeBehaviour()
{
    SetXMLTag("GUICompositeBehaviour");
}

CGUICompositeBehaviour::~CGUICompositeBehaviour()
{
    RemoveAllBehaviours();
}

void CGUICompositeBehaviour::RemoveAllBehaviours()
{
    // Always takes the current first node until the list is empty, so no removed node is ever
    // stepped over.
    while (ListNode<CGUIBehaviourDecorator*>* pkNode = m_kChildren.GetFirstNode())
    {
        CGUIBehaviourDecorator* pkChild = pkNode->value;
        m_kChildren.Remove(pkNode);
        // The link is cleared only when it still names this composite, so a child attached
        // elsewhere keeps its new parent.
        if (pkChild->GetParentBehaviour() == this)
            pkChild->SetParentBehaviour(nullptr);
    }
}

void CGUICompositeBehaviour::AddBehaviour(CGUIBehaviourDecorator* pkChild, bool bAtFront)
{
    // Null and already present children are ignored, so each child appears at most once.
    if (!pkChild || m_kChildren.Contains(pkChild))
        return;
    // Add puts the child at the front, AddAtEnd at the back; the parent link is set only when
    // adding succeeded.
    const bool bAdded = bAtFront ? m_kChildren.Add(pkChild) : m_kChildren.AddAtEnd(pkChild);
    if (bAdded)
        pkChild->SetParentBehaviour(this);
}

void CGUICompositeBehaviour::RemoveBehaviour(CGUIBehaviourDecorator* pkChild)
{
    // A child that is not in the list leaves everything unchanged.
    if (!pkChild || !m_kChildren.Remove(pkChild))
        return;
    if (pkChild->GetParentBehaviour() == this)
        pkChild->SetParentBehaviour(nullptr);
}

CGUIBehaviourDecorator* CGUICompositeBehaviour::Clone() const
{
    CGUICompositeBehaviour* pkClone = new CGUICompositeBehaviour;
    if (!pkClone)
        return nullptr;
    for (ListNode<CGUIBehaviourDecorator*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        pkClone->AddBehaviour(pkNode->value->Clone(), false);
    return pkClone;
}

void CGUICompositeBehaviour::ReadFromStream()
{
    static const char cacReadFromStream[] = "CGUICompositeBehaviour::ReadFromStream";
    // The old children are detached before the header is read, so they are gone even if reading
    // throws.
    RemoveAllBehaviours();
    ReadStreamingHeader(COMPOSITEBEHAVIOUR_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const int iCount = kReader.ReadInt(XMLTAG_NUMBER_OF_BEHAVIOURS);
    // Zero or a negative count leaves the list empty without an error.
    if (iCount < 1)
        return;
    // Even an empty record holds its class ID.
    if (!kReader.CheckCount(static_cast<unsigned int>(iCount), 1, cacReadFromStream))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (int i = 0; i < iCount; ++i)
        AddBehaviour(kFactories.LoadBehaviourFromStream(), false);
}

void CGUICompositeBehaviour::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, COMPOSITEBEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // The count written is the list size, followed by that many records in list order, which is
    // what ReadFromStream expects.
    kWriter.WriteInt(static_cast<int>(m_kChildren.GetQuantity()), XMLTAG_NUMBER_OF_BEHAVIOURS);
    for (ListNode<CGUIBehaviourDecorator*>* pkNode = m_kChildren.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        kWriter.WriteBehaviourToFile(pkNode->value);
    WriteStreamingFooter(bWriteClassID);
}

template <typename Handler_t>
bool CGUICompositeBehaviour::Forward(Handler_t fnHandler, bool bToAll)
{
    bool bResult = false;
    // The guard tells the loop whether a child's handler deleted this composite; after that
    // nothing of it, not even the list, may be touched.
    Guard kGuard(*this);
    eC_TSafeIterator<CGUIBehaviourDecorator*> kIter = m_kChildren.GetBeginSafe();
    for (; kIter.IsInsideList(); ++kIter)
    {
        ListNode<CGUIBehaviourDecorator*>* pkNode = kIter.GetNode();
        // A position without a node is skipped.
        if (!pkNode)
            continue;
        bResult = fnHandler(*pkNode->value);
        if (kGuard.IsDeleted())
            return bResult;
        // Without bToAll the first true answer ends the walk. With bToAll every child is called
        // and the last child's answer is returned. Example: answers true, false, false give true
        // without bToAll and false with it.
        if (bResult && !bToAll)
            break;
    }
    // With no children the result is false.
    return bResult;
}

bool CGUICompositeBehaviour::DoClick(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoClick(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoLongClick(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoLongClick(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoDoubleClick(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoDoubleClick(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoButtonDown(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoButtonDown(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoButtonUp(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoButtonUp(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoDrag(fDeltaX, fDeltaY, fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoDragEnd(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoDragEnd(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoMouseEnter(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoMouseEnter(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoMouseLeave(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoMouseLeave(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoMouseMove(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoMouseMove(fX, fY); }, false);
}

bool CGUICompositeBehaviour::FocusPrevious(CGUIObject* pkRefObj, const bool& bSubCall)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.FocusPrevious(pkRefObj, bSubCall); }, false);
}

bool CGUICompositeBehaviour::FocusNext(CGUIObject* pkRefObj, const bool& bSubCall)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.FocusNext(pkRefObj, bSubCall); }, false);
}

void CGUICompositeBehaviour::GetFocus()
{
    // The lambda always answers false, so with bToAll every child gets the focus.
    Forward(
        [](CGUIBehaviour& kChild) {
            kChild.GetFocus();
            return false;
        },
        true);
}

void CGUICompositeBehaviour::LoseFocus()
{
    Forward(
        [](CGUIBehaviour& kChild) {
            kChild.LoseFocus();
            return false;
        },
        true);
}

bool CGUICompositeBehaviour::Decrease()
{
    // Every child gets the decrease, and only the last child's answer is returned.
    return Forward([](CGUIBehaviour& kChild) { return kChild.Decrease(); }, true);
}

bool CGUICompositeBehaviour::Increase()
{
    // The walk stops at the first child that handles the increase.
    return Forward([](CGUIBehaviour& kChild) { return kChild.Increase(); }, false);
}

bool CGUICompositeBehaviour::DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoKeyDown(eKeyID, uiModifiers); }, false);
}

bool CGUICompositeBehaviour::DoKeyUp(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoKeyUp(eKeyID, uiModifiers); }, false);
}

bool CGUICompositeBehaviour::DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKeyID,
                                    const unsigned int& uiModifiers)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoChar(uiCharacter, eKeyID, uiModifiers); }, false);
}

bool CGUICompositeBehaviour::DoScrollUp(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoScrollUp(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoScrollDown(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoScrollDown(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoScrollLeft(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoScrollLeft(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoScrollRight(const float& fX, const float& fY)
{
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoScrollRight(fX, fY); }, false);
}

bool CGUICompositeBehaviour::DoUserEvent(CGUIEvent* pkEvent)
{
    // The event pointer goes to each child in turn until one handles it.
    return Forward([&](CGUIBehaviour& kChild) { return kChild.DoUserEvent(pkEvent); }, false);
}
