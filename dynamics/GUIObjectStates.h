#ifndef GUIOBJECTSTATES_H
#define GUIOBJECTSTATES_H

class CGUIObject;

// What the object-state command and behaviour do to their object.
namespace NGUIObjectStates
{
// Sets the focussable, invisible, grayed-out and disabled states, in this order;
// with bToggle instead inverts each of them whose flag is given (focussable as
// IsFocussable tells it, the others as the object's own flags). A composite passes
// every state to all its descendants. Repaints nothing beyond what the setters do.
void Apply(CGUIObject& kTarget, bool bToggle, bool bFocussable, bool bInvisible, bool bGrayedOut, bool bDisabled);
}  // namespace NGUIObjectStates

#endif
