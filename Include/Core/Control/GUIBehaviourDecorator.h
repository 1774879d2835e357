#ifndef GUIBEHAVIOURDECORATOR_H
#define GUIBEHAVIOURDECORATOR_H

#include "Include/Core/Control/GUIBehaviour.h"

class CGUICompositeBehaviour;

// A behaviour attached to an object to add or replace reactions without a
// subclass of the control. The streamed behaviours all derive from it.
//
// A decorator is held either by one object or by one composite behaviour, never
// by both, and deletes itself when it is held by neither. It therefore lives on
// the heap: an object's decorator dies with the object or when the object gets
// another one; a decorator in a composite behaviour lives as long as the
// composite keeps it.
class CGUIBehaviourDecorator : public CGUIBehaviour
{
public:
    // Unattached when the object is null; otherwise attached to it as by SetObject,
    // which releases the object's previous decorator.
    explicit CGUIBehaviourDecorator(CGUIObject* pkObject = nullptr);
    virtual ~CGUIBehaviourDecorator();

    // A new, unattached decorator; subclasses return a copy of themselves.
    virtual CGUIBehaviourDecorator* Clone() const;
    virtual bool IsCompositeBehaviour() const { return false; }
    // Called before the associated object changes; the new one may be null.
    virtual void AssociatedObjectChanges(CGUIObject* pkNewObject) { (void)pkNewObject; }

    // Attaches the decorator directly to an object (taking it out of its composite
    // behaviour), or with null detaches it. A decorator left with neither an object
    // nor a composite behaviour deletes itself: the caller must not touch it then.
    void SetObject(CGUIObject* pkObject);
    // Puts the decorator into a composite behaviour (taking it off its object), or
    // with null takes it out; the same self-deletion rule applies.
    void SetParentBehaviour(CGUICompositeBehaviour* pkParent);

    // The object the decorator works on: that of the topmost composite behaviour
    // above it, or its own when it is attached directly.
    CGUIObject* GetAssociatedObject() const;
    CGUICompositeBehaviour* GetParentBehaviour() const { return m_pkParentBehaviour; }

private:
    CGUIBehaviourDecorator(const CGUIBehaviourDecorator&);
    CGUIBehaviourDecorator& operator=(const CGUIBehaviourDecorator&);

    CGUIObject* m_pkAssociatedObject;
    CGUICompositeBehaviour* m_pkParentBehaviour;
};

#endif
