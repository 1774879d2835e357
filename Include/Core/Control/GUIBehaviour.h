#ifndef GUIBEHAVIOUR_H
#define GUIBEHAVIOUR_H

#include "core/GUIKeyIdentifier.h"
#include "resources/GUIStreamableObject.h"

class CGUIEvent;
class CGUIObject;

// The interface of everything that reacts to input: one handler per kind of event,
// each neutral by default. Every object is its own handler, and a behaviour
// decorator attached to an object is offered each event before the object.
//
// Handlers return true when they consumed the event. Coordinates are absolute
// pixels; clicks that come from the keyboard carry (-1, -1).
class CGUIBehaviour : public CGUIStreamableObject
{
public:
    static const char XMLTAG_BEHAVIOURCLASSID[];

    CGUIBehaviour() {}
    virtual ~CGUIBehaviour() {}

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
    // The steps of the Tab order: the child after (before) which to go on, or null.
    virtual bool FocusPrevious(CGUIObject* pkRefObj, const bool& bSubCall);
    virtual bool FocusNext(CGUIObject* pkRefObj, const bool& bSubCall);
    virtual void GetFocus() {}
    virtual void LoseFocus() {}
    virtual bool Decrease() { return false; }
    virtual bool Increase() { return false; }
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers);
    virtual bool DoKeyUp(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers);
    virtual bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKeyID,
                        const unsigned int& uiModifiers);
    virtual bool DoScrollUp(const float& fX, const float& fY);
    virtual bool DoScrollDown(const float& fX, const float& fY);
    virtual bool DoScrollLeft(const float& fX, const float& fY);
    virtual bool DoScrollRight(const float& fX, const float& fY);
    virtual bool DoUserEvent(CGUIEvent* pkEvent);

    // Life-cycle notifications sent to an object's behaviour: after the object was
    // read from a stream, when it is destroyed, and when its visibility changes.
    virtual void OnCreate() {}
    virtual void OnDelete() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
};

#endif
