/*
 * Gives the event base its empty, out-of-line virtual destructor.
 */
#include "core/GUIEvent.h"

CGUIEvent::~CGUIEvent() {}
