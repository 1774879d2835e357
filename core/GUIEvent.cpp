#include "GUIEvent.h"

CGUIEvent::~CGUIEvent() {}
