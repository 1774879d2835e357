#ifndef RUDO_CLIPPER_H
#define RUDO_CLIPPER_H

#include "rudo/rUDO_Coord2D.h"
#include "rudo/rUDO_Vector2.h"
#include "rudo/rUDO_Vector3.h"

// Floating-point clipping of lines and polygons before they are rasterised: 2D lines
// against a region, 2D polygons against the clip rectangle, and 3D lines and
// polylines against a depth range. The caller sets the region or range, then clips
// any number of items. There is one region and one range for the whole library.
class rUDO_Clipper
{
public:
    // Results of the line clippers.
    enum
    {
        CLIP_OUTSIDE = 0,  // nothing to draw
        CLIP_INSIDE = 1,   // unchanged
        CLIP_CLIPPED = 3,  // one or both end points moved
        CLIP_NEAREDGE = 8  // added by ClipLine with widening: per-pixel clipping is still needed
    };

    // The rectangle (inclusive pixel bounds) of the polygon clipper, and the line
    // region from (x1, y1) to (x2 + 1 - margin, y2 + 1 - margin).
    static void InitRegionV(float fX1, float fY1, float fX2, float fY2, float fMargin);
    // The depth range [near + margin, far - margin].
    static void InitRangeV(float fNear, float fFar, float fMargin);
    static void SetOverFlowMargin(float fMargin);

    // Clips a-b in place. With bWiden the region's edges move outward by the four
    // offsets for this call, and CLIP_NEAREDGE is added when an end point lies within
    // the overflow margin of the unwidened region or outside it.
    static unsigned int ClipLine(rUDO_Vector2& rkA, rUDO_Vector2& rkB, bool bWiden, float fLeft, float fTop,
                                 float fRight, float fBottom);
    // As ClipLine without widening; t0 and t1 receive the kept part's parameters
    // along the segment as given (0 at a, 1 at b).
    static unsigned int ClipLinePara(rUDO_Vector2& rkA, rUDO_Vector2& rkB, float& rfT0, float& rfT1);

    // Clips a polygon, read as (x, y) floats at uiStride bytes apart, to the rectangle.
    // Returns the second clip buffer with ruiOutCount vertices (at least three), or null
    // with ruiOutCount 0 when fewer than three vertices come in or remain.
    static rUDO_Coord2D* ClipPolygon(const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                                     unsigned int& ruiOutCount);

    // Clip a 3D segment to the depth range in place; t0 and t1 receive the fractions
    // of the segment cut from a's and from b's side.
    static unsigned int ZClipLine(rUDO_Vector3& rkA, rUDO_Vector3& rkB);
    static unsigned int ZClipLinePara(rUDO_Vector3& rkA, rUDO_Vector3& rkB, float& rfT0, float& rfT1);
    // Clips a polyline (or with bClosed a polygon) of ruiCount vertices to the depth
    // range into pkOut, which holds uiOutCapacity vertices; 2 × count always suffice.
    // ruiCount receives the number of output vertices. An output that would not fit
    // gives nothing (result 0, count 0).
    static unsigned int ZClipPolyline(const rUDO_Vector3* pkIn, rUDO_Vector3* pkOut, unsigned int& ruiCount,
                                      bool bClosed, unsigned int uiOutCapacity);

    // Four corners as (x, y) pairs: (xmin, ymax'), (xmax', ymax'), (xmin, ymin), (xmax', ymin).
    static float m_akRegion[8];
    static float m_vXMin;
    static float m_vYMin;
    static float m_vXMax;
    static float m_vYMax;
    static float m_vRangeMin;
    static float m_vRangeMax;
    static float m_overFlowProtectionMargin;

private:
    static unsigned int OutCode(const rUDO_Vector2& rkPoint);
    static unsigned int ClipSegment(rUDO_Vector2& rkA, rUDO_Vector2& rkB, float& rfT0, float& rfT1);
};

#endif
