// The graphics library builds on the foundation library and the board's interface.
#include "comps/eC/code/eC_String.h"
#include "platform/board/BoardKernel.h"
#include "rudo/raster/neonloops.h"
#include "rudo/rUDO_Bitmap.h"
