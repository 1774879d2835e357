// Must not compile: the foundation library sits below the graphics library.
#include "rudo/rUDO_Bitmap.h"
