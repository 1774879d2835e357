/*
 * Turns each input and lifecycle handler into one BehaviourType_t code and passes it to the
 * subclass's ExecuteCommand. Most handlers go through Send, which drops ExecuteCommand's answer so
 * the event keeps going. DoLongClick alone returns that answer. Queue and ReadCommand are helpers
 * that let subclasses hand a command to the command handler and load one from a record.
 */
#include "dynamics/GUICmdBehaviour.h"

#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIFactoryManager.h"

bool CGUICmdBehaviour::Send(BehaviourType_t eType)
{
    // ExecuteCommand's result is dropped so every handler that uses Send reports the event as
    // unhandled.
    ExecuteCommand(eType);
    return false;
}

bool CGUICmdBehaviour::Queue(const NSmartPtr::SharedPtr<CGUICommand>& pkCommand)
{
    // A null command queues nothing and gives false.
    if (!pkCommand)
        return false;
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCommand);
    return true;
}

void CGUICmdBehaviour::ReadCommand(NSmartPtr::SharedPtr<CGUICommand>& pkCommand)
{
    NSmartPtr::SharedPtr<CGUICommand> pkNew = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    pkCommand = pkNew;
}

bool CGUICmdBehaviour::DoClick(const float&, const float&)
{
    return Send(BEHAVIOUR_CLICK);
}

bool CGUICmdBehaviour::DoLongClick(const float&, const float&)
{
    // This is the only handler that returns ExecuteCommand's result, so a long click that queued a
    // command counts as handled.
    return ExecuteCommand(BEHAVIOUR_LONG_CLICK);
}

bool CGUICmdBehaviour::DoDoubleClick(const float&, const float&)
{
    return Send(BEHAVIOUR_DOUBLE_CLICK);
}

bool CGUICmdBehaviour::DoButtonDown(const float&, const float&)
{
    return Send(BEHAVIOUR_BUTTON_DOWN);
}

bool CGUICmdBehaviour::DoButtonUp(const float&, const float&)
{
    return Send(BEHAVIOUR_BUTTON_UP);
}

bool CGUICmdBehaviour::DoDrag(const float&, const float&, const float&, const float&)
{
    return Send(BEHAVIOUR_DRAG);
}

bool CGUICmdBehaviour::DoDragEnd(const float&, const float&)
{
    return Send(BEHAVIOUR_DRAG_END);
}

bool CGUICmdBehaviour::DoMouseEnter(const float&, const float&)
{
    return Send(BEHAVIOUR_MOUSE_ENTER);
}

bool CGUICmdBehaviour::DoMouseLeave(const float&, const float&)
{
    return Send(BEHAVIOUR_MOUSE_LEAVE);
}

bool CGUICmdBehaviour::FocusPrevious(CGUIObject*, const bool&)
{
    // Returning false lets the focus move on as it would without this behaviour.
    return Send(BEHAVIOUR_FOCUS_PREVIOUS);
}

bool CGUICmdBehaviour::FocusNext(CGUIObject*, const bool&)
{
    return Send(BEHAVIOUR_FOCUS_NEXT);
}

void CGUICmdBehaviour::GetFocus()
{
    // The handlers without a result only send their code.
    Send(BEHAVIOUR_GET_FOCUS);
}

void CGUICmdBehaviour::LoseFocus()
{
    Send(BEHAVIOUR_LOSE_FOCUS);
}

bool CGUICmdBehaviour::Decrease()
{
    return Send(BEHAVIOUR_DECREASE);
}

bool CGUICmdBehaviour::Increase()
{
    return Send(BEHAVIOUR_INCREASE);
}

bool CGUICmdBehaviour::DoKeyDown(const GUIKeyIdentifier_t&, const unsigned int&)
{
    return Send(BEHAVIOUR_KEY_DOWN);
}

bool CGUICmdBehaviour::DoKeyUp(const GUIKeyIdentifier_t&, const unsigned int&)
{
    return Send(BEHAVIOUR_KEY_UP);
}

bool CGUICmdBehaviour::DoChar(const unsigned int&, const GUIKeyIdentifier_t&, const unsigned int&)
{
    return Send(BEHAVIOUR_CHAR);
}

bool CGUICmdBehaviour::DoScrollUp(const float&, const float&)
{
    return Send(BEHAVIOUR_SCROLL_UP);
}

bool CGUICmdBehaviour::DoScrollDown(const float&, const float&)
{
    return Send(BEHAVIOUR_SCROLL_DOWN);
}

// Horizontal scrolling shares the codes of vertical scrolling.
bool CGUICmdBehaviour::DoScrollLeft(const float&, const float&)
{
    // Sends the scroll-up code, as noted above.
    return Send(BEHAVIOUR_SCROLL_UP);
}

bool CGUICmdBehaviour::DoScrollRight(const float&, const float&)
{
    return Send(BEHAVIOUR_SCROLL_DOWN);
}

void CGUICmdBehaviour::OnCreate()
{
    // Lifecycle handlers send their code like input handlers; the command is queued, not run
    // during creation.
    Send(BEHAVIOUR_ON_CREATE);
}

void CGUICmdBehaviour::OnDelete()
{
    Send(BEHAVIOUR_ON_DELETE);
}

void CGUICmdBehaviour::OnShow()
{
    Send(BEHAVIOUR_ON_SHOW);
}

void CGUICmdBehaviour::OnHide()
{
    Send(BEHAVIOUR_ON_HIDE);
}
