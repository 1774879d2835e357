#include "rudo/raster/rUDO_RLEBlit.h"

rUDO_RLEBlit_t rUDO_RLEBlit_RGB565 = nullptr;
rUDO_RLEBlit_t rUDO_RLEBlit_ARGB32 = nullptr;
rUDO_RLEBlit_t rUDO_RLEBlit_ARGB4444 = nullptr;
rUDO_RLEBlit_t rUDO_RLEBlit_RGB32 = nullptr;
