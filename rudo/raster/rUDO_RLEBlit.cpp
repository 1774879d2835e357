#include "rudo/raster/rUDO_RLEBlit.h"

rUDO_RLEBlit_t rUDO_RLEBlit_RGB565 = nullptr;
