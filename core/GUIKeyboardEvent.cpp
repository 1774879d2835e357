/*
 * Defines the keyboard event's destructor out of line.
 */
#include "core/GUIKeyboardEvent.h"

CGUIKeyboardEvent::~CGUIKeyboardEvent() {}
