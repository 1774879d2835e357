// Must not compile: the foundation library knows nothing of the object tree.
#include "Include/Core/Control/GUIObject.h"
