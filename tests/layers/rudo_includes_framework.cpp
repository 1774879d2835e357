// Must not compile: the graphics library knows nothing of the framework.
#include "core/GUIRect.h"
