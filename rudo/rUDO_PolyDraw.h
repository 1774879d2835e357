#ifndef RUDO_POLYDRAW_H
#define RUDO_POLYDRAW_H

#include "rudo/rUDO_Coord2D.h"

// Work buffers of polygon drawing, alive from the first library start to the last stop.

void rUDO_InitPolyDraw();
void rUDO_ExitPolyDraw();

// The two clip buffers of the polygon clipper, grown to hold at least n vertices
// (never shrunk; the content is not kept when a buffer grows). Null when the heap
// cannot hold n vertices.
rUDO_Coord2D* rUDO_PolyGetClippedBuffer1(unsigned int uiCount);
rUDO_Coord2D* rUDO_PolyGetClippedBuffer2(unsigned int uiCount);

#endif
