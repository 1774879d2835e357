#ifndef GUICMDBEHAVIOUR_H
#define GUICMDBEHAVIOUR_H

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Utils/SharedPtr.h"

class CGUICommand;

// The event code of command behaviours: which handler an event came through.
enum BehaviourType_t : unsigned char
{
    BEHAVIOUR_CLICK = 0,
    BEHAVIOUR_LONG_CLICK = 1,
    BEHAVIOUR_DOUBLE_CLICK = 2,
    BEHAVIOUR_BUTTON_DOWN = 3,
    BEHAVIOUR_BUTTON_UP = 4,
    BEHAVIOUR_FOCUS_PREVIOUS = 5,
    BEHAVIOUR_FOCUS_NEXT = 6,
    BEHAVIOUR_DECREASE = 7,
    BEHAVIOUR_INCREASE = 8,
    BEHAVIOUR_DRAG = 9,
    BEHAVIOUR_MOUSE_ENTER = 10,
    BEHAVIOUR_MOUSE_LEAVE = 11,
    // 12 and 15 are never sent.
    BEHAVIOUR_SCROLL_UP = 13,    // also scroll left
    BEHAVIOUR_SCROLL_DOWN = 14,  // also scroll right
    BEHAVIOUR_KEY_DOWN = 16,
    BEHAVIOUR_KEY_UP = 17,
    BEHAVIOUR_CHAR = 18,
    BEHAVIOUR_GET_FOCUS = 19,
    BEHAVIOUR_LOSE_FOCUS = 20,
    BEHAVIOUR_DRAG_END = 21,
    BEHAVIOUR_ON_CREATE = 22,
    BEHAVIOUR_ON_DELETE = 23,
    BEHAVIOUR_ON_SHOW = 24,
    BEHAVIOUR_ON_HIDE = 25,
    BEHAVIOUR_NONE = 26
};

// The link between an input event and a command: every handler turns its event
// into one event code and hands it to ExecuteCommand, which decides which command,
// if any, goes to the command handler. The command is queued, never run here, and
// every handler returns false, so the event still reaches the object and its
// parents as if no behaviour were attached; except a long click that queued a
// command: that one is handled, so the release of the same press is no click that
// would queue the click's command as well.
class CGUICmdBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUICmdBehaviour() : CGUIBehaviourDecorator(nullptr) {}

    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoLongClick(const float& fX, const float& fY);
    virtual bool DoDoubleClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoButtonUp(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual bool DoMouseEnter(const float& fX, const float& fY);
    virtual bool DoMouseLeave(const float& fX, const float& fY);
    virtual bool FocusPrevious(CGUIObject* pkRefObj, const bool& bSubCall);
    virtual bool FocusNext(CGUIObject* pkRefObj, const bool& bSubCall);
    virtual void GetFocus();
    virtual void LoseFocus();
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
    virtual void OnCreate();
    virtual void OnDelete();
    virtual void OnShow();
    virtual void OnHide();

    // True when it queued a command for the code.
    virtual bool ExecuteCommand(const BehaviourType_t& eType) = 0;

protected:
    // Hands a new reference to the command to the command handler; null: nothing.
    // True when a command was handed over.
    static bool Queue(const NSmartPtr::SharedPtr<CGUICommand>& pkCommand);
    // Reads one command record; the old command is let go only after the new one
    // is held.
    static void ReadCommand(NSmartPtr::SharedPtr<CGUICommand>& pkCommand);

private:
    // Sends the code and returns false.
    bool Send(BehaviourType_t eType);
};

#endif
