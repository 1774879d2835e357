/*
 * Clips 2D segments and polygons to a screen rectangle, and 3D lines and polylines to a depth
 * range, all against static state shared by every caller. InitRegionV must run before the segment
 * and polygon clippers, and InitRangeV before the depth clippers. SetOverFlowMargin feeds only
 * ClipLine's near-edge test. Segments are accepted or rejected whole by outcodes and otherwise
 * clipped parametrically. Polygons run four Sutherland-Hodgman stages through two alternating
 * buffers from rUDO_PolyDraw, and depth clipping interpolates x and y where a line crosses a
 * limit.
 */
#include "rudo/rUDO_Clipper.h"

#include "rudo/rUDO_PolyDraw.h"

#include <cstdint>
#include <cstring>

// Four (x, y) corners: (x1, bottom), (right, bottom), (x1, y1), (right, y1). Segment clipping
// reads entries 0, 1, 2 and 5, and ClipLine shifts all eight.
float rUDO_Clipper::m_akRegion[8] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
// The rectangle exactly as passed to InitRegionV; ClipPolygon clips and clamps to these four
// values, not to m_akRegion.
float rUDO_Clipper::m_vXMin = 0.0f;
float rUDO_Clipper::m_vYMin = 0.0f;
float rUDO_Clipper::m_vXMax = 0.0f;
float rUDO_Clipper::m_vYMax = 0.0f;
// The depth range already narrowed by InitRangeV's margin at both ends.
float rUDO_Clipper::m_vRangeMin = 0.0f;
float rUDO_Clipper::m_vRangeMax = 0.0f;
// Read only by ClipLine, to flag ends that lie close to the region's edge.
float rUDO_Clipper::m_overFlowProtectionMargin = 0.0f;

namespace
{
// The region's edges within the corner array.
enum { XMIN = 0, YMAX = 1, XMAX = 2, YMIN = 5 };

// Each side has its own bit, so the AND of two codes is nonzero exactly when both ends lie beyond
// the same side.
const unsigned int kLeft = 4;
const unsigned int kRight = 1;
const unsigned int kAbove = 2;
const unsigned int kBelow = 8;

float Clamp(float fValue, float fMin, float fMax)
{
    return fValue < fMin ? fMin : (fValue > fMax ? fMax : fValue);
}

float Clamp01(float fValue)
{
    return Clamp(fValue, 0.0f, 1.0f);
}

// One Sutherland-Hodgman pass against one edge of the rectangle.
enum Edge_t { EDGE_YMIN, EDGE_YMAX, EDGE_XMIN, EDGE_XMAX };

// A point on the bound counts as inside, so a vertex exactly on an edge is kept and adds no
// crossing.
bool Inside(const rUDO_Coord2D& kPoint, Edge_t eEdge, float fBound)
{
    switch (eEdge)
    {
    case EDGE_YMIN:
        return kPoint.y >= fBound;
    case EDGE_YMAX:
        return kPoint.y <= fBound;
    case EDGE_XMIN:
        return kPoint.x >= fBound;
    default:
        return kPoint.x <= fBound;
    }
}

// The edge's crossing with the bound; previous and current lie on different sides,
// so the divisor is not 0.
rUDO_Coord2D Crossing(const rUDO_Coord2D& kPrev, const rUDO_Coord2D& kCur, Edge_t eEdge, float fBound)
{
    // For example, with prev (0, -2), cur (4, 2) and bound y = 0, t is 0.5 and the crossing is (2,
    // 0).
    rUDO_Coord2D kCross;
    if (eEdge == EDGE_YMIN || eEdge == EDGE_YMAX)
    {
        float fT = (fBound - kPrev.y) / (kCur.y - kPrev.y);
        kCross.x = kPrev.x + fT * (kCur.x - kPrev.x);
        kCross.y = fBound;
    }
    else
    {
        float fT = (fBound - kPrev.x) / (kCur.x - kPrev.x);
        kCross.x = fBound;
        kCross.y = kPrev.y + fT * (kCur.y - kPrev.y);
    }
    return kCross;
}

// memcpy reads the coordinate pair at any byte stride without needing alignment, so each caller
// vertex may carry further data after its position.
rUDO_Coord2D ReadVertex(const unsigned char* pubBase, unsigned int uiStride, unsigned int uiIndex)
{
    rUDO_Coord2D kVertex;
    std::memcpy(&kVertex, pubBase + size_t(uiIndex) * uiStride, sizeof kVertex);
    return kVertex;
}

// Each input vertex emits at most two output vertices, which the output must hold.
unsigned int ClipStage(const unsigned char* pubIn, unsigned int uiStride, unsigned int uiCount,
                       rUDO_Coord2D* pkOut, Edge_t eEdge, float fBound)
{
    // Starts with the last vertex as the previous one, so the closing edge from last to first is
    // handled inside the loop; uiCount must be at least 1.
    unsigned int uiOut = 0;
    rUDO_Coord2D kPrev = ReadVertex(pubIn, uiStride, uiCount - 1);
    bool bPrevInside = Inside(kPrev, eEdge, fBound);
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        rUDO_Coord2D kCur = ReadVertex(pubIn, uiStride, i);
        bool bCurInside = Inside(kCur, eEdge, fBound);
        // An edge leaving the bound emits only its crossing; one entering emits the crossing and
        // then the vertex; one staying inside emits the vertex; one staying outside emits nothing.
        if (bPrevInside != bCurInside)
            pkOut[uiOut++] = Crossing(kPrev, kCur, eEdge, fBound);
        if (bCurInside)
            pkOut[uiOut++] = kCur;
        kPrev = kCur;
        bPrevInside = bCurInside;
    }
    return uiOut;
}

// Index 1 picks the first clip buffer and index 2 the second. A need that does not fit in 32 bits
// gives null, which makes ClipPolygon fail.
rUDO_Coord2D* ClipBuffer(unsigned int uiIndex, uint64_t uiNeeded)
{
    if (uiNeeded > 0xFFFFFFFFu)
        return nullptr;
    unsigned int uiCount = static_cast<unsigned int>(uiNeeded);
    return uiIndex == 1 ? rUDO_PolyGetClippedBuffer1(uiCount) : rUDO_PolyGetClippedBuffer2(uiCount);
}

// For example, going from z = 0 to z = 10 with a limit of 4 gives t = 0.4. The caller must ensure
// the two depths differ.
rUDO_Vector3 Interpolate(const rUDO_Vector3& kFrom, const rUDO_Vector3& kTo, float fLimit)
{
    float fT = (fLimit - kFrom.z) / (kTo.z - kFrom.z);
    return rUDO_Vector3(kFrom.x + fT * (kTo.x - kFrom.x), kFrom.y + fT * (kTo.y - kFrom.y), fLimit);
}
}

void rUDO_Clipper::InitRegionV(float fX1, float fY1, float fX2, float fY2, float fMargin)
{
    m_vXMin = fX1;
    m_vYMin = fY1;
    m_vXMax = fX2;
    m_vYMax = fY2;
    float fRight = fX2 + 1.0f - fMargin;
    float fBottom = fY2 + 1.0f - fMargin;
    const float afCorners[8] = {fX1, fBottom, fRight, fBottom, fX1, fY1, fRight, fY1};
    std::memcpy(m_akRegion, afCorners, sizeof m_akRegion);
}

// Near 1, far 100 and margin 0.5 give a range of 1.5 to 99.5.
void rUDO_Clipper::InitRangeV(float fNear, float fFar, float fMargin)
{
    m_vRangeMin = fNear + fMargin;
    m_vRangeMax = fFar - fMargin;
}

void rUDO_Clipper::SetOverFlowMargin(float fMargin)
{
    m_overFlowProtectionMargin = fMargin;
}

// x and y are tested separately, so a point beyond a corner gets two bits and a point on an edge
// gets none.
unsigned int rUDO_Clipper::OutCode(const rUDO_Vector2& rkPoint)
{
    unsigned int uiCode = 0;
    if (rkPoint.x < m_akRegion[XMIN])
        uiCode |= kLeft;
    else if (rkPoint.x > m_akRegion[XMAX])
        uiCode |= kRight;
    if (rkPoint.y < m_akRegion[YMIN])
        uiCode |= kAbove;
    else if (rkPoint.y > m_akRegion[YMAX])
        uiCode |= kBelow;
    return uiCode;
}

// Returns CLIP_OUTSIDE, CLIP_INSIDE with a parameter range of 0 to 1, or CLIP_CLIPPED with the
// ends moved. For example, with x from 0 to 10, A = (-5, 5) and B = (5, 5): fDX is 10, the entry
// at x = 0 is t = 0.5, and the exit at x = 10 is t = 1.5, clamped to 1. So A becomes (0, 5), with
// rfT0 = 0.5 and rfT1 = 1.
unsigned int rUDO_Clipper::ClipSegment(rUDO_Vector2& rkA, rUDO_Vector2& rkB, float& rfT0, float& rfT1)
{
    unsigned int uiCodeA = OutCode(rkA);
    unsigned int uiCodeB = OutCode(rkB);
    if ((uiCodeA & uiCodeB) != 0)
        return CLIP_OUTSIDE;
    if ((uiCodeA | uiCodeB) == 0)
    {
        rfT0 = 0.0f;
        rfT1 = 1.0f;
        return CLIP_INSIDE;
    }

    // Parametric clipping. An axis is only looked at when an end point lies beyond it,
    // and then the two ends differ on that axis, so no divisor is 0.
    float fXMin = m_akRegion[XMIN], fXMax = m_akRegion[XMAX];
    float fYMin = m_akRegion[YMIN], fYMax = m_akRegion[YMAX];
    float fDX = rkB.x - rkA.x;
    float fDY = rkB.y - rkA.y;
    float fStart = 0.0f;
    float fEnd = 1.0f;
    if (((uiCodeA | uiCodeB) & (kLeft | kRight)) != 0)
    {
        float fAtMin = Clamp01((fXMin - rkA.x) / fDX);
        float fAtMax = Clamp01((fXMax - rkA.x) / fDX);
        float fEnter = fDX > 0.0f ? fAtMin : fAtMax;
        float fLeave = fDX > 0.0f ? fAtMax : fAtMin;
        // The start is the latest entry across both axes and the end is the earliest exit.
        fStart = fEnter > fStart ? fEnter : fStart;
        fEnd = fLeave < fEnd ? fLeave : fEnd;
    }
    if (((uiCodeA | uiCodeB) & (kAbove | kBelow)) != 0)
    {
        float fAtMin = Clamp01((fYMin - rkA.y) / fDY);
        float fAtMax = Clamp01((fYMax - rkA.y) / fDY);
        float fEnter = fDY > 0.0f ? fAtMin : fAtMax;
        float fLeave = fDY > 0.0f ? fAtMax : fAtMin;
        fStart = fEnter > fStart ? fEnter : fStart;
        fEnd = fLeave < fEnd ? fLeave : fEnd;
    }
    // A segment passing beside a corner crosses both axis ranges but never both at once, which
    // leaves the start after the end.
    if (fStart > fEnd)
        return CLIP_OUTSIDE;

    // Both new ends are computed from the original A. Clamping keeps float rounding from placing
    // an end just outside the region.
    const rUDO_Vector2 kA = rkA;
    if (fEnd < 1.0f)
        rkB = rUDO_Vector2(Clamp(kA.x + fEnd * fDX, fXMin, fXMax), Clamp(kA.y + fEnd * fDY, fYMin, fYMax));
    if (fStart > 0.0f)
        rkA = rUDO_Vector2(Clamp(kA.x + fStart * fDX, fXMin, fXMax), Clamp(kA.y + fStart * fDY, fYMin, fYMax));
    rfT0 = fStart;
    rfT1 = fEnd;
    return CLIP_CLIPPED;
}

// With bWiden false, clips to the region as it is. With bWiden true, it first sets CLIP_NEAREDGE
// when either end lies within the overflow margin of the edge or beyond it. It then clips against
// the region moved out by the four amounts (negative amounts move it in). A segment that lies
// outside returns 0 rather than CLIP_OUTSIDE.
unsigned int rUDO_Clipper::ClipLine(rUDO_Vector2& rkA, rUDO_Vector2& rkB, bool bWiden, float fLeft, float fTop,
                                    float fRight, float fBottom)
{
    unsigned int uiNearEdge = 0;
    float afSaved[8];
    if (bWiden)
    {
        float fMargin = m_overFlowProtectionMargin;
        float fXMin = m_akRegion[XMIN] + fMargin, fXMax = m_akRegion[XMAX] - fMargin;
        float fYMin = m_akRegion[YMIN] + fMargin, fYMax = m_akRegion[YMAX] - fMargin;
        const rUDO_Vector2* apkEnds[2] = {&rkA, &rkB};
        for (const rUDO_Vector2* pkPoint : apkEnds)
        {
            if (pkPoint->x < fXMin || pkPoint->x > fXMax || pkPoint->y < fYMin || pkPoint->y > fYMax)
                uiNearEdge = CLIP_NEAREDGE;
        }
        // Saved before the shift and restored after clipping, so the shared region is unchanged
        // when the call returns.
        std::memcpy(afSaved, m_akRegion, sizeof afSaved);
        m_akRegion[0] += fLeft;
        m_akRegion[4] += fLeft;
        m_akRegion[5] += fTop;
        m_akRegion[7] += fTop;
        m_akRegion[2] += fRight;
        m_akRegion[6] += fRight;
        m_akRegion[1] += fBottom;
        m_akRegion[3] += fBottom;
    }

    float fT0 = 0.0f;
    float fT1 = 1.0f;
    unsigned int uiResult = ClipSegment(rkA, rkB, fT0, fT1);

    if (bWiden)
        std::memcpy(m_akRegion, afSaved, sizeof m_akRegion);
    return uiResult == CLIP_OUTSIDE ? 0u : (uiResult | uiNearEdge);
}

unsigned int rUDO_Clipper::ClipLinePara(rUDO_Vector2& rkA, rUDO_Vector2& rkB, float& rfT0, float& rfT1)
{
    return ClipSegment(rkA, rkB, rfT0, rfT1);
}

// Returns null with a count of 0 for fewer than three vertices, null input, a buffer failure or a
// polygon clipped away. Stages alternate between buffers 1, 2, 1, 2, so no stage reads the buffer
// it writes, and the result lies in the second buffer.
rUDO_Coord2D* rUDO_Clipper::ClipPolygon(const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                                        unsigned int& ruiOutCount)
{
    ruiOutCount = 0;
    if (uiCount < 3 || pVertices == nullptr)
        return nullptr;

    const Edge_t aeEdges[4] = {EDGE_YMIN, EDGE_YMAX, EDGE_XMIN, EDGE_XMAX};
    const float afBounds[4] = {m_vYMin, m_vYMax, m_vXMin, m_vXMax};
    const unsigned char* pubIn = static_cast<const unsigned char*>(pVertices);
    unsigned int uiInStride = uiStride;
    unsigned int uiN = uiCount;
    rUDO_Coord2D* pkOut = nullptr;
    for (unsigned int uiStage = 0; uiStage < 4; ++uiStage)
    {
        // Every stage may add vertices (a triangle cut by all four edges has seven), so
        // its output buffer is grown to twice its input before the pass.
        uint64_t uiNeeded = 2 * uint64_t(uiN > uiCount ? uiN : uiCount);
        pkOut = ClipBuffer(uiStage % 2 == 0 ? 1 : 2, uiNeeded);
        if (pkOut == nullptr)
            return nullptr;
        uiN = ClipStage(pubIn, uiInStride, uiN, pkOut, aeEdges[uiStage], afBounds[uiStage]);
        if (uiN == 0)
            return nullptr;
        // Stage 0 reads the caller's strided vertices, and each later stage reads the packed
        // output of the stage before.
        pubIn = reinterpret_cast<const unsigned char*>(pkOut);
        uiInStride = sizeof(rUDO_Coord2D);
    }
    if (uiN < 3)
        return nullptr;

    // Crossings computed in float can land slightly outside, so clamping keeps every output vertex
    // inside the rectangle.
    for (unsigned int i = 0; i < uiN; ++i)
    {
        pkOut[i].x = Clamp(pkOut[i].x, m_vXMin, m_vXMax);
        pkOut[i].y = Clamp(pkOut[i].y, m_vYMin, m_vYMax);
    }
    ruiOutCount = uiN;
    return pkOut;
}

// rfT0 returns the fraction cut from A's end and rfT1 the fraction cut from B's end; both are 0
// when nothing is cut. With a range of 1 to 10, A.z = 0 and B.z = 20: fDZ is 20, rfT0 = 1/20 =
// 0.05 and rfT1 = 10/20 = 0.5. Their sum of 0.55 leaves a part inside, so the result is
// CLIP_CLIPPED.
unsigned int rUDO_Clipper::ZClipLinePara(rUDO_Vector3& rkA, rUDO_Vector3& rkB, float& rfT0, float& rfT1)
{
    rfT0 = 0.0f;
    rfT1 = 0.0f;
    float fMin = m_vRangeMin;
    float fMax = m_vRangeMax;
    bool bAInside = rkA.z >= fMin && rkA.z <= fMax;
    bool bBInside = rkB.z >= fMin && rkB.z <= fMax;
    if (bAInside && bBInside)
        return CLIP_INSIDE;
    if ((rkA.z > fMax && rkB.z > fMax) || (rkA.z < fMin && rkB.z < fMin))
        return CLIP_OUTSIDE;

    // The ends lie on different sides of a limit here, so their depths differ.
    const rUDO_Vector3 kA = rkA;
    // The copies keep the original ends, so B's crossing is interpolated from the original A, not
    // from the A already moved.
    const rUDO_Vector3 kB = rkB;
    float fDZ = kB.z - kA.z;
    if (!bAInside)
    {
        float fLimit = kA.z > fMax ? fMax : fMin;
        rfT0 = (fLimit - kA.z) / fDZ;
        rkA = Interpolate(kA, kB, fLimit);
    }
    if (!bBInside)
    {
        float fLimit = kB.z > fMax ? fMax : fMin;
        rfT1 = (kB.z - fLimit) / fDZ;
        rkB = Interpolate(kA, kB, fLimit);
    }
    // The two cuts together remove more than the whole segment, so nothing is left inside.
    if (rfT0 + rfT1 > 1.0f)
        return CLIP_OUTSIDE;
    return CLIP_CLIPPED;
}

unsigned int rUDO_Clipper::ZClipLine(rUDO_Vector3& rkA, rUDO_Vector3& rkB)
{
    float fT0;
    float fT1;
    // Same clip with the cut fractions thrown away.
    return ZClipLinePara(rkA, rkB, fT0, fT1);
}

// ruiCount holds the input count on entry and the output count on return, which is 0 for
// CLIP_OUTSIDE. A closed polyline starts with the edge from the last vertex back to the first,
// while an open one starts at its first vertex. It returns CLIP_INSIDE when no edge crosses a
// limit.
unsigned int rUDO_Clipper::ZClipPolyline(const rUDO_Vector3* pkIn, rUDO_Vector3* pkOut, unsigned int& ruiCount,
                                         bool bClosed, unsigned int uiOutCapacity)
{
    enum Class_t { INSIDE, BELOW, ABOVE };
    float fMin = m_vRangeMin;
    float fMax = m_vRangeMax;
    // Here a depth equal to m_vRangeMin counts as below, and one equal to m_vRangeMax counts as
    // inside.
    auto classOf = [fMin, fMax](const rUDO_Vector3& rkPoint) {
        return rkPoint.z <= fMin ? BELOW : (rkPoint.z > fMax ? ABOVE : INSIDE);
    };

    unsigned int uiCount = ruiCount;
    unsigned int uiOut = 0;
    bool bCrossed = false;
    bool bOverflow = false;
    // Points past the capacity are dropped and recorded, and any overflow makes the whole call
    // return CLIP_OUTSIDE with a count of 0.
    auto emit = [&](const rUDO_Vector3& rkPoint) {
        if (uiOut < uiOutCapacity)
            pkOut[uiOut++] = rkPoint;
        else
            bOverflow = true;
    };
    ruiCount = 0;
    if (uiCount == 0 || pkIn == nullptr)
        return CLIP_OUTSIDE;

    unsigned int uiFirst = 0;
    rUDO_Vector3 kPrev = pkIn[uiCount - 1];
    if (!bClosed)
    {
        kPrev = pkIn[0];
        if (classOf(kPrev) == INSIDE)
            emit(kPrev);
        uiFirst = 1;
    }
    for (unsigned int i = uiFirst; i < uiCount; ++i)
    {
        const rUDO_Vector3& rkCur = pkIn[i];
        Class_t ePrev = classOf(kPrev);
        Class_t eCur = classOf(rkCur);
        // An edge that jumps from below to above, or the other way, emits two crossings in travel
        // order, so the part of the edge inside the range is kept.
        if (ePrev != eCur)
        {
            if (ePrev != INSIDE)
                emit(Interpolate(kPrev, rkCur, ePrev == BELOW ? fMin : fMax));
            if (eCur != INSIDE)
                emit(Interpolate(kPrev, rkCur, eCur == BELOW ? fMin : fMax));
            bCrossed = true;
        }
        if (eCur == INSIDE)
            emit(rkCur);
        kPrev = rkCur;
    }
    // Also covers a polyline that lies wholly outside without crossing, because it emitted
    // nothing.
    if (bOverflow || uiOut == 0)
        return CLIP_OUTSIDE;
    ruiCount = uiOut;
    return bCrossed ? CLIP_CLIPPED : CLIP_INSIDE;
}
