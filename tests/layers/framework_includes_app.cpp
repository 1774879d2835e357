// Must not compile: the framework knows nothing of the application built on it.
#include "app/MyGUI.h"
