#ifndef RUDO_POLYDRAW_H
#define RUDO_POLYDRAW_H

#include "rudo/rUDO_Coord2D.h"

#include <cstdint>

class rUDO_Vector3;

// Work buffers of polygon drawing, alive from the library's start to its stop. All
// bitmaps and formats share them; a buffer's contents last until the next request for
// it. A getter returns a block of at least n records: the same block while n fits,
// otherwise a new block of exactly n records (the old contents are gone). A block that
// cannot be allocated leaves the buffer empty and the getter returns null.

// An edge of the flat scan conversion, in the coordinates of the sampling rule
// (x + 0.1, y + 0.5): a pixel row r is sampled at y' = r + 1.
struct rUDO_PolyEdge
{
    float topX;
    float topY;
    float bottomX;
    float bottomY;
    float dx;
    float dy;      // bottomY - topY, above 0.01
    float x;       // crossing x' on the next row to be drawn
    float firstY;  // y' of the first sampled row
    float slope;   // dx / dy
    float spanX;   // crossing x' on the row being drawn, clamped to the lower end
    uint8_t up;    // 1 when the outline runs upward along this edge
};

// A local top of the outline: an upward edge followed by a downward one.
struct rUDO_EdgeBucket
{
    rUDO_EdgeBucket* next;
    int32_t row;
    rUDO_PolyEdge* upEdge;
    rUDO_PolyEdge* downEdge;
};

// An entry of the active edge list: follows one monotone chain of edges downwards.
struct rUDO_ActiveEdge
{
    rUDO_ActiveEdge* next;
    rUDO_PolyEdge* edge;
    int32_t lastRow; // the first row the edge no longer serves
};

// Mode bits of an anti-aliased edge in its current row.
const uint32_t rUDO_AAEDGE_FIRSTROW = 1;
const uint32_t rUDO_AAEDGE_LASTROW = 2;
const uint32_t rUDO_AAEDGE_SHARED = 4;

// An edge of the anti-aliased fill, hung on the row where it begins.
struct rUDO_AAEdgeBucket
{
    int32_t lastRow;       // the last pixel row the edge touches
    float bottomX;
    uint32_t classOffset;  // slope class x 32: the edge's first entry in the mask and area tables
    int32_t edgeValue;     // distance + 1 in 6.26 at the centre of the next pixel visited
    int32_t stepX;         // change of edgeValue one pixel to the right
    int32_t stepY;         // change of edgeValue one row down
    float dxPerRow;
    float xRowEnd;         // x where the edge leaves the current row
    int32_t spanLeft;      // the pixels the edge crosses in the current row
    int32_t spanRight;
    rUDO_AAEdgeBucket* nextInRow;
    rUDO_AAEdgeBucket* nextActive;
    uint32_t startMask;    // the samples at or below the upper end
    uint32_t endMask;      // the samples above the lower end
    uint32_t mode;
};

void rUDO_InitPolyDraw();
void rUDO_ExitPolyDraw();

rUDO_PolyEdge* rUDO_PolyGetEdgeBuffer(unsigned int uiCount);
rUDO_EdgeBucket* rUDO_PolyGetBucketBuffer(unsigned int uiCount);
rUDO_ActiveEdge* rUDO_PolyGetAETBuffer(unsigned int uiCount);
rUDO_AAEdgeBucket* rUDO_PolyGetAABucketBuffer(unsigned int uiCount);
// The row table of the anti-aliased fill: every entry is null between fills; a grown
// table comes back all null.
rUDO_AAEdgeBucket** rUDO_PolyGetScanBuffer(unsigned int uiCount);
// The two clip buffers of the polygon clipper.
rUDO_Coord2D* rUDO_PolyGetClippedBuffer1(unsigned int uiCount);
rUDO_Coord2D* rUDO_PolyGetClippedBuffer2(unsigned int uiCount);
// The copy an outline is extruded in, so that the caller's vertices stay as they are.
rUDO_Coord2D* rUDO_PolyGetExtrudeBuffer(unsigned int uiCount);

// Capacity in records of each buffer, in the order of the getters above.
enum rUDO_PolyBuffer_t
{
    rUDO_POLYBUF_EDGES,
    rUDO_POLYBUF_BUCKETS,
    rUDO_POLYBUF_AES,
    rUDO_POLYBUF_AABUCKETS,
    rUDO_POLYBUF_SCANS,
    rUDO_POLYBUF_CLIPPED1,
    rUDO_POLYBUF_CLIPPED2,
    rUDO_POLYBUF_EXTRUDE,
    rUDO_POLYBUF_COUNT
};
unsigned int rUDO_PolyBufferCapacity(rUDO_PolyBuffer_t eBuffer);

// Sample count (0..30) of an anti-aliased pixel to its 8-bit coverage.
extern unsigned char g_aucPoplookup[33];

// 1 when the outline of the first uiCount vertices, truncated to whole pixels, runs
// counter-clockwise on the y-down screen (negative shoelace sum), else 0; 0 below three
// vertices. The sum wraps in 32 bits like the target's integer arithmetic.
unsigned int rUDO_Orientation2D_Polygon(unsigned int uiCount, rUDO_Vector3 const* pkVertices);

// Extrusion modes: the polygon flags masked with 0x300.
const unsigned int rUDO_POLY_EXTRUDE_RIGHT = 0x100;
const unsigned int rUDO_POLY_EXTRUDE_LEFT = 0x200;

// Moves every vertex one unit along the bisector of its edges' normals, in place: to
// the right of the direction of travel (mode RIGHT, also with LEFT), to the left (LEFT
// alone), or outwards (mode 0). x and y are the first two floats of each record.
void rUDO_Extrude_Polygon(unsigned char* pubVertices, unsigned int uiStride, unsigned int uiCount,
                          unsigned int uiMode);

#endif
