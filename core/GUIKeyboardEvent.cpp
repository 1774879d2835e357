#include "GUIKeyboardEvent.h"

CGUIKeyboardEvent::~CGUIKeyboardEvent() {}
