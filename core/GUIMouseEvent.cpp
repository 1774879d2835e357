#include "GUIMouseEvent.h"

CGUIMouseEvent::~CGUIMouseEvent() {}
