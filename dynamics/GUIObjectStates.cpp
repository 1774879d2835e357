/*
 * Works out the four new states of one object, either as the given flags or as the inversion of
 * the current ones. It then applies them through the composite setters or the plain ones.
 */
#include "dynamics/GUIObjectStates.h"

#include "Include/Core/Control/GUICompositeObject.h"

void NGUIObjectStates::Apply(CGUIObject& kTarget, bool bToggle, bool bFocussable, bool bInvisible, bool bGrayedOut,
                             bool bDisabled)
{
    // Every new value is taken before any setter runs, so each inversion reads the state as it was
    // at the start of the call.
    const bool bNewFocussable = bToggle ? !kTarget.IsFocussable() : bFocussable;
    const bool bNewInvisible = bToggle ? !kTarget.IsInvisible() : bInvisible;
    const bool bNewGrayedOut = bToggle ? !kTarget.IsGrayedOut() : bGrayedOut;
    const bool bNewDisabled = bToggle ? !kTarget.IsDisabled() : bDisabled;
    // In toggle mode only the flags given change.
    const bool bSetFocussable = !bToggle || bFocussable;
    const bool bSetInvisible = !bToggle || bInvisible;
    const bool bSetGrayedOut = !bToggle || bGrayedOut;
    const bool bSetDisabled = !bToggle || bDisabled;

    if (kTarget.IsCompositeObject())
    {
        CGUICompositeObject& kComposite = static_cast<CGUICompositeObject&>(kTarget);
        if (bSetFocussable)
            kComposite.SetFocussable(bNewFocussable, bNewFocussable);
        if (bSetInvisible)
            kComposite.SetInvisible(bNewInvisible, bNewInvisible);
        if (bSetGrayedOut)
            kComposite.SetGrayedOut(bNewGrayedOut, bNewGrayedOut);
        if (bSetDisabled)
            kComposite.SetDisabled(bNewDisabled, bNewDisabled);
    }
    else
    {
        if (bSetFocussable)
            kTarget.SetFocussable(bNewFocussable);
        if (bSetInvisible)
            kTarget.SetInvisible(bNewInvisible);
        if (bSetGrayedOut)
            kTarget.SetGrayedOut(bNewGrayedOut);
        if (bSetDisabled)
            kTarget.SetDisabled(bNewDisabled);
    }
}
