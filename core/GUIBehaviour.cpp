/*
 * Gives every event and focus handler of the behaviour base a default that returns false without
 * reading any of its arguments. A derived behaviour overrides only the handlers it needs, and
 * every other event gets false from here. No state is kept, so these defaults can be called in any
 * order and any number of times.
 */
#include "Include/Core/Control/GUIBehaviour.h"

// The tag text under which a behaviour's class ID is read and written.
const char CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID[] = "BehaviourClassID";

bool CGUIBehaviour::DoClick(const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoLongClick(const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoDoubleClick(const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoButtonDown(const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoButtonUp(const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoDrag(const float&, const float&, const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoDragEnd(const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoMouseEnter(const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoMouseLeave(const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoMouseMove(const float&, const float&)
{
    return false;
}

// Both focus defaults ignore the object and the flag they are given, so a null object is harmless
// here.
bool CGUIBehaviour::FocusPrevious(CGUIObject*, const bool&)
{
    return false;
}

bool CGUIBehaviour::FocusNext(CGUIObject*, const bool&)
{
    return false;
}

bool CGUIBehaviour::DoKeyDown(const GUIKeyIdentifier_t&, const unsigned int&)
{
    return false;
}

bool CGUIBehaviour::DoKeyUp(const GUIKeyIdentifier_t&, const unsigned int&)
{
    return false;
}

bool CGUIBehaviour::DoChar(const unsigned int&, const GUIKeyIdentifier_t&, const unsigned int&)
{
    return false;
}

bool CGUIBehaviour::DoScrollUp(const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoScrollDown(const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoScrollLeft(const float&, const float&)
{
    return false;
}

bool CGUIBehaviour::DoScrollRight(const float&, const float&)
{
    return false;
}

// The user-event default never dereferences the event pointer, so it accepts null and leaves the
// event untouched.
bool CGUIBehaviour::DoUserEvent(CGUIEvent*)
{
    return false;
}
