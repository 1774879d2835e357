#ifndef GUICOMPOSITEBEHAVIOUR_H
#define GUICOMPOSITEBEHAVIOUR_H

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

// A behaviour decorator that holds an ordered list of child decorators, so that
// one object can carry several behaviours. It owns its children: a child that
// leaves the list without being attached to an object deletes itself.
//
// This class holds the children; offering the events to them, streaming and
// cloning come with the streamed behaviours.
class CGUICompositeBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUICompositeBehaviour();
    // Takes each child out (deleting those not attached to an object).
    virtual ~CGUICompositeBehaviour();

    virtual bool IsCompositeBehaviour() const { return true; }

    // Ignores null and a child that is listed already; otherwise inserts it at the
    // head or the tail and becomes its parent.
    void AddBehaviour(CGUIBehaviourDecorator* pkChild, bool bAtFront);
    // Unlinks a listed child and, if this composite is still its parent, clears
    // that (a child without object then deletes itself). Others are left alone.
    void RemoveBehaviour(CGUIBehaviourDecorator* pkChild);

    const eC_TListDoubleLinked<CGUIBehaviourDecorator*>& GetBehaviours() const { return m_kChildren; }

private:
    eC_TListDoubleLinked<CGUIBehaviourDecorator*> m_kChildren;
};

#endif
