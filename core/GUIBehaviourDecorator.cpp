/*
 * Links a behaviour decorator to one object directly or to a composite behaviour, and keeps the
 * pointer on the other side that leads back to the decorator in step with its own.
 * SetParentBehaviour clears the direct object when it gains a composite, and SetObject asks the
 * composite to remove the decorator when it gains an object. When a change leaves the decorator
 * with neither link, it deletes itself, so it must live on the heap and must not be used after
 * that call. GetAssociatedObject prefers the composite's object.
 */
#include "Include/Core/Control/GUIBehaviourDecorator.h"

#include "dynamics/GUICompositeBehaviour.h"
#include "Include/Core/Control/GUIObject.h"

// Only a non-null object is linked, so construction can never reach the self-deletion in
// SetObject.
CGUIBehaviourDecorator::CGUIBehaviourDecorator(CGUIObject* pkObject)
    : m_pkAssociatedObject(nullptr), m_pkParentBehaviour(nullptr)
{
    if (pkObject)
        SetObject(pkObject);
}

CGUIBehaviourDecorator::~CGUIBehaviourDecorator()
{
    // Each side is cleared before the holder is told, so that the holder's call
    // back finds nothing left to release.
    if (m_pkParentBehaviour)
    {
        CGUICompositeBehaviour* pkParent = m_pkParentBehaviour;
        m_pkParentBehaviour = nullptr;
        pkParent->RemoveBehaviour(this);
    }
    if (m_pkAssociatedObject)
    {
        CGUIObject* pkObject = m_pkAssociatedObject;
        m_pkAssociatedObject = nullptr;
        pkObject->SetBehaviour(nullptr);
    }
}

// The clone starts with no object and no composite; the caller has to link it.
CGUIBehaviourDecorator* CGUIBehaviourDecorator::Clone() const
{
    return new CGUIBehaviourDecorator();
}

void CGUIBehaviourDecorator::SetObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkAssociatedObject)
        return;

    // AssociatedObjectChanges runs while the old object is still stored, so it can see both
    // objects.
    AssociatedObjectChanges(pkObject);
    CGUIObject* pkPrevious = m_pkAssociatedObject;
    m_pkAssociatedObject = pkObject;

    // An object that already holds this decorator is not told again.
    if (pkObject && pkObject->GetBehaviour() != this)
        pkObject->SetBehaviour(this);

    // Put on an object directly, the decorator leaves its composite behaviour.
    if (m_pkAssociatedObject && m_pkParentBehaviour)
        m_pkParentBehaviour->RemoveBehaviour(this);

    // The old object lets go only if it still holds this decorator, so an object that has taken
    // another behaviour keeps it.
    if (pkPrevious && pkPrevious->GetBehaviour() == this)
        pkPrevious->SetBehaviour(nullptr);

    // With no link left the decorator deletes itself, and the caller must not touch it afterwards.
    if (!m_pkAssociatedObject && !m_pkParentBehaviour)
        delete this;
}

void CGUIBehaviourDecorator::SetParentBehaviour(CGUICompositeBehaviour* pkParent)
{
    if (pkParent == m_pkParentBehaviour)
        return;

    CGUICompositeBehaviour* pkPrevious = m_pkParentBehaviour;
    // The field is set before the composites are told, so a call back here with the same composite
    // returns at the equality check.
    m_pkParentBehaviour = pkParent;
    if (pkParent)
        pkParent->AddBehaviour(this, false);
    if (pkPrevious)
        pkPrevious->RemoveBehaviour(this);

    // Inside a composite behaviour the decorator works on the composite's object.
    if (m_pkParentBehaviour && m_pkAssociatedObject)
    {
        AssociatedObjectChanges(nullptr);
        CGUIObject* pkObject = m_pkAssociatedObject;
        m_pkAssociatedObject = nullptr;
        if (pkObject->GetBehaviour() == this)
            pkObject->SetBehaviour(nullptr);
    }

    if (!m_pkAssociatedObject && !m_pkParentBehaviour)
        delete this;
}

CGUIObject* CGUIBehaviourDecorator::GetAssociatedObject() const
{
    // Inside a composite the object pointer has been cleared, so the composite's object is
    // reported.
    if (m_pkParentBehaviour)
        return m_pkParentBehaviour->GetAssociatedObject();
    return m_pkAssociatedObject;
}
