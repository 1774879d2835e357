#include "GUIEventHandler.h"

#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"

void CGUIEventHandler::CreateInstance()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasEventHandler())
        return;
    CGUIEventHandler* pkHandler = new CGUIEventHandler;
    if (pkHandler)
        kRegistry.SetEventHandler(pkHandler);
}

void CGUIEventHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteEventHandler();
}

CGUIEventHandler::CGUIEventHandler()
    : m_pkObjectUnderPointer(nullptr), m_pkFocussedObject(nullptr), m_pkHighlightedObject(nullptr),
      m_pkPressedObject(nullptr), m_pkPressCandidate(nullptr), m_pkDraggedObject(nullptr),
      m_pkHitObject(nullptr), m_bEventHandlingDisabled(false), m_pkDispatchObject(nullptr),
      m_pkLastClickedObject(nullptr)
{
}

CGUIEventHandler::~CGUIEventHandler()
{
    m_kFocusRequests.RemoveAll();
    m_kModalDialogs.RemoveAll();
}

void CGUIEventHandler::NotifyOfDestruction(CGUIObject* pkObject)
{
    if (!pkObject)
        return;
    if (m_pkHighlightedObject == pkObject)
    {
        pkObject->InvalidateArea();
        m_pkHighlightedObject = nullptr;
    }
    // Silently: the dying object is told nothing more.
    if (m_pkFocussedObject == pkObject)
        m_pkFocussedObject = nullptr;
    // A request for the dying object that waits behind a running focus change
    // would otherwise hand the focus to freed memory. The first request is the
    // running one, which reads the (now cleared) focus again.
    if (ListNode<CGUIObject*>* pkFirst = m_kFocusRequests.GetFirstNode())
    {
        ListNode<CGUIObject*>* pkNode = pkFirst->pNext;
        while (pkNode)
        {
            ListNode<CGUIObject*>* pkNext = pkNode->pNext;
            if (pkNode->value == pkObject)
                m_kFocusRequests.Remove(pkNode);
            pkNode = pkNext;
        }
    }
    if (m_pkObjectUnderPointer == pkObject)
        m_pkObjectUnderPointer = nullptr;
    if (m_pkPressedObject == pkObject)
    {
        pkObject->InvalidateArea();
        m_pkPressedObject = nullptr;
        m_pkPressCandidate = nullptr;
    }
    if (m_pkHitObject == pkObject)
        m_pkHitObject = nullptr;
    for (ListNode<CGUICompositeObject*>* pkNode = m_kModalDialogs.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (static_cast<CGUIObject*>(pkNode->value) == pkObject)
        {
            ReleaseModalDialog(pkNode->value);
            break;
        }
    }
    if (m_pkDispatchObject == pkObject)
        m_pkDispatchObject = nullptr;
    if (m_pkDraggedObject == pkObject)
    {
        pkObject->InvalidateArea();
        m_pkDraggedObject = nullptr;
    }
    if (m_pkPressCandidate == pkObject)
        m_pkPressCandidate = nullptr;
    if (m_pkLastClickedObject == pkObject)
        m_pkLastClickedObject = nullptr;
}

void CGUIEventHandler::SetHighlightedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkHighlightedObject)
        return;
    if (m_pkHighlightedObject)
        m_pkHighlightedObject->InvalidateArea();
    if (pkObject && pkObject->IsHighlightable() && IsWithinModalDialogIfAny(pkObject))
    {
        m_pkHighlightedObject = pkObject;
        pkObject->InvalidateArea();
    }
    else
    {
        m_pkHighlightedObject = nullptr;
    }
}

void CGUIEventHandler::SetDisableEventHandling(bool bDisable)
{
    if (!bDisable && m_pkPressedObject)
    {
        m_pkPressedObject->InvalidateArea();
        m_pkPressedObject = nullptr;
    }
    m_bEventHandlingDisabled = bDisable;
}

void CGUIEventHandler::SetFocussedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkFocussedObject)
        return;

    if (!m_kFocusRequests.AddAtEnd(pkObject))
        return;
    // A change is being announced further up the call stack; it takes this
    // request when it is done.
    if (m_kFocusRequests.GetQuantity() > 1)
        return;

    while (ListNode<CGUIObject*>* pkRequest = m_kFocusRequests.GetFirstNode())
    {
        if (m_pkFocussedObject)
            m_pkFocussedObject->InvalidateArea();

        // The pointer changes before anyone is told, so IsFocussed already
        // answers for the new object inside every notification.
        CGUIObject* pkOld = m_pkFocussedObject;
        m_pkFocussedObject = pkRequest->value;

        for (CGUIObject* pkObj = pkOld; pkObj; pkObj = pkObj->GetParent())
        {
            if (CGUIBehaviourDecorator* pkBehaviour = pkObj->GetBehaviour())
                pkBehaviour->LoseFocus();
            pkObj->LoseFocus();
        }

        // Read again: a notification may have destroyed the new object.
        if (m_pkFocussedObject)
        {
            m_pkFocussedObject->InvalidateArea();
            for (CGUIObject* pkObj = m_pkFocussedObject; pkObj; pkObj = pkObj->GetParent())
            {
                if (CGUIBehaviourDecorator* pkBehaviour = pkObj->GetBehaviour())
                    pkBehaviour->GetFocus();
                pkObj->GetFocus();
            }
        }

        m_kFocusRequests.Remove(m_kFocusRequests.GetFirstNode());
    }
}

bool CGUIEventHandler::IsInside(const CGUIObject* pkObject, const CGUICompositeObject* pkDialog)
{
    return pkObject == pkDialog || pkObject->IsDescendantOf(pkDialog);
}

void CGUIEventHandler::SetModalDialog(CGUICompositeObject* pkDialog)
{
    if (!pkDialog)
        return;
    m_kModalDialogs.Remove(pkDialog);
    if (!m_kModalDialogs.AddAtEnd(pkDialog))
        return;

    if (m_pkPressedObject && !IsInside(m_pkPressedObject, pkDialog))
    {
        m_pkPressedObject->InvalidateArea();
        m_pkPressedObject = nullptr;
    }
    if (m_pkFocussedObject && !IsInside(m_pkFocussedObject, pkDialog))
    {
        if (!pkDialog->FocusAny())
            SetFocussedObject(nullptr);
    }
}

void CGUIEventHandler::ReleaseModalDialog(CGUICompositeObject* pkDialog)
{
    if (!m_kModalDialogs.Remove(pkDialog) || m_kModalDialogs.IsEmpty())
        return;
    CGUICompositeObject* pkActive = m_kModalDialogs.GetLastNode()->value;
    if (!pkActive)
        return;
    SetModalDialog(pkActive);
    if (m_pkFocussedObject && !IsInside(m_pkFocussedObject, pkActive))
    {
        if (!pkActive->FocusAny())
            SetFocussedObject(nullptr);
    }
}

bool CGUIEventHandler::IsWithinModalDialogIfAny(const CGUIObject* pkObject) const
{
    if (!pkObject)
        return false;
    const CGUICompositeObject* pkActive = GetModalDialog();
    return !pkActive || IsInside(pkObject, pkActive);
}

CGUICompositeObject* CGUIEventHandler::GetModalDialog() const
{
    ListNode<CGUICompositeObject*>* pkLast = m_kModalDialogs.GetLastNode();
    return pkLast ? pkLast->value : nullptr;
}

void CGUIComponentManager::SetEventHandler(CGUIEventHandler* pkEventHandler)
{
    Store(ENTRY_EVENTHANDLER, pkEventHandler, &DeleteAs<CGUIEventHandler>);
}

CGUIEventHandler& CGUIComponentManager::GetEventHandler()
{
    if (!HasEventHandler())
        CGUIEventHandler::CreateInstance();
    return *static_cast<CGUIEventHandler*>(
        Require(ENTRY_EVENTHANDLER, "CGUIComponentManager::GetEventHandler: Could not create the event handler.\n"));
}
