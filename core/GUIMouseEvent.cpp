/*
 * Defines the mouse event's destructor out of line.
 */
#include "core/GUIMouseEvent.h"

CGUIMouseEvent::~CGUIMouseEvent() {}
