#ifndef RUDO_POLYDRAW_H
#define RUDO_POLYDRAW_H

#include "rudo/rUDO_Coord2D.h"

class rUDO_Vector3;

// Work buffers of polygon drawing, alive from the first library start to the last stop.

void rUDO_InitPolyDraw();
void rUDO_ExitPolyDraw();

// The two clip buffers of the polygon clipper, grown to hold at least n vertices
// (never shrunk; the content is not kept when a buffer grows). Null when the heap
// cannot hold n vertices.
rUDO_Coord2D* rUDO_PolyGetClippedBuffer1(unsigned int uiCount);
rUDO_Coord2D* rUDO_PolyGetClippedBuffer2(unsigned int uiCount);

// 1 when the outline of the first uiCount vertices, truncated to whole pixels, runs
// counter-clockwise on the y-down screen (negative shoelace sum), else 0; 0 below three
// vertices. The sum wraps in 32 bits like the target's integer arithmetic.
unsigned int rUDO_Orientation2D_Polygon(unsigned int uiCount, rUDO_Vector3 const* pkVertices);

#endif
