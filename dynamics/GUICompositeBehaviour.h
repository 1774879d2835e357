#ifndef GUICOMPOSITEBEHAVIOUR_H
#define GUICOMPOSITEBEHAVIOUR_H

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"
#include "dynamics/GUIDeleteNotification.h"

// A behaviour decorator that holds an ordered list of child decorators, so that
// one object can carry several behaviours. It owns its children: a child that
// leaves the list without being attached to an object deletes itself.
//
// Every input event is offered to the children in list order until one of them
// handles it (Decrease goes to all of them); the life-cycle notifications
// (OnCreate, OnDelete, OnShow, OnHide) are not passed on. A child whose handler
// destroys the composite (with its object) ends the offer at once.
class CGUICompositeBehaviour : public CGUIBehaviourDecorator, public CGUIDeleteNotification
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -4;
    static constexpr unsigned int COMPOSITEBEHAVIOUR_CLASS_VERSION = 2;
    static const char XMLTAG_NUMBER_OF_BEHAVIOURS[];

    CGUICompositeBehaviour();
    // Takes each child out (deleting those not attached to an object).
    virtual ~CGUICompositeBehaviour();

    virtual bool IsCompositeBehaviour() const { return true; }
    // A new composite holding a clone of each child, in the same order.
    virtual CGUIBehaviourDecorator* Clone() const;

    // Ignores null and a child that is listed already; otherwise inserts it at the
    // head or the tail and becomes its parent.
    void AddBehaviour(CGUIBehaviourDecorator* pkChild, bool bAtFront);
    // Unlinks a listed child and, if this composite is still its parent, clears
    // that (a child without object then deletes itself). Others are left alone.
    void RemoveBehaviour(CGUIBehaviourDecorator* pkChild);

    const eC_TListDoubleLinked<CGUIBehaviourDecorator*>& GetBehaviours() const { return m_kChildren; }

    // "NumberOfBehaviours", then that many behaviour records. Reading drops the
    // children held before; empty records and unknown classes count but add none.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoLongClick(const float& fX, const float& fY);
    virtual bool DoDoubleClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoButtonUp(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual bool DoMouseEnter(const float& fX, const float& fY);
    virtual bool DoMouseLeave(const float& fX, const float& fY);
    virtual bool DoMouseMove(const float& fX, const float& fY);
    virtual bool FocusPrevious(CGUIObject* pkRefObj, const bool& bSubCall);
    virtual bool FocusNext(CGUIObject* pkRefObj, const bool& bSubCall);
    // Every child is told.
    virtual void GetFocus();
    virtual void LoseFocus();
    // Every child is called; the result is the last one's.
    virtual bool Decrease();
    virtual bool Increase();
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers);
    virtual bool DoKeyUp(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers);
    virtual bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKeyID,
                        const unsigned int& uiModifiers);
    virtual bool DoScrollUp(const float& fX, const float& fY);
    virtual bool DoScrollDown(const float& fX, const float& fY);
    virtual bool DoScrollLeft(const float& fX, const float& fY);
    virtual bool DoScrollRight(const float& fX, const float& fY);
    virtual bool DoUserEvent(CGUIEvent* pkEvent);

private:
    // Offers the event to the children from the head: stops after the first that
    // returns true unless bToAll, and at once when a child destroyed this
    // composite. Returns the result of the last child called, false for none.
    template <typename Handler_t>
    bool Forward(Handler_t fnHandler, bool bToAll);
    // Takes every child out, from the head.
    void RemoveAllBehaviours();

    eC_TListDoubleLinked<CGUIBehaviourDecorator*> m_kChildren;
};

#endif
