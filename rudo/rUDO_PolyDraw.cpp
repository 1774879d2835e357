/*
 * Keeps eight growable work buffers for polygon drawing in one static table and hands them out
 * through typed getters. It also holds two helpers that read outlines: a wrapping integer
 * orientation test and an in-place one-unit extrusion. Init clears the table, pre-sizes seven
 * buffers and fills the coverage lookup before the anti-aliasing tables are set up; Exit frees
 * every block. Each getter goes through Grow, so a buffer keeps its block until a larger count is
 * asked for. The orientation test and the extrusion share OrientationSum, which reads x and y as
 * the first two floats of each record at a given stride.
 */
#include "rudo/rUDO_PolyDraw.h"

#include "rudo/raster/rUDO_PolyFillAA.h"

#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Saturate.h"
#include "rudo/rUDO_Vector2.h"
#include "rudo/rUDO_Vector3.h"

#include <cstdint>
#include <cstring>

// Only entries 0..30 are filled by rUDO_InitPolyDraw; entries 31 and 32 keep the zero of static
// initialisation.
unsigned char g_aucPoplookup[33];

namespace
{
// One buffer's block and its capacity in records; uiCount is 0 whenever pBlock is null.
struct WorkBuffer_t
{
    void* pBlock;
    unsigned int uiCount;
};

WorkBuffer_t gs_akBuffers[rUDO_POLYBUF_COUNT];

// The buffers only grow, to exactly what is asked: no copy, no spare room.
void* Grow(rUDO_PolyBuffer_t eBuffer, unsigned int uiCount, size_t uiRecordSize, bool bZeroFill)
{
    WorkBuffer_t& rkBuffer = gs_akBuffers[eBuffer];
    if (uiCount <= rkBuffer.uiCount)
        return rkBuffer.pBlock;
    // The old block is freed before the new allocation is tried, so a failed growth leaves the
    // buffer empty and the next request starts from zero; the contents never carry over.
    eC_Free(rkBuffer.pBlock);
    rkBuffer.pBlock = nullptr;
    rkBuffer.uiCount = 0;
    // On a 32-bit target the byte size of an absurd count would wrap.
    if (uiCount > SIZE_MAX / uiRecordSize)
        return nullptr;
    void* pBlock = eC_Malloc(uiRecordSize * uiCount);
    if (pBlock == nullptr)
        return nullptr;
    // Only a freshly grown block is zeroed; a block returned by the early exit keeps whatever its
    // last user left in it.
    if (bZeroFill)
        eC_Memset(pBlock, 0, uiRecordSize * uiCount);
    rkBuffer.pBlock = pBlock;
    rkBuffer.uiCount = uiCount;
    return pBlock;
}

// The shoelace sum of the truncated outline; wraps in 32 bits like the target's.
uint32_t OrientationSum(const unsigned char* pubVertices, unsigned int uiStride, unsigned int uiCount)
{
    // Each coordinate is saturated to int and then taken as uint32_t, so the products and sums
    // below wrap modulo 2^32 instead of overflowing signed ints.
    const auto kX = [&](unsigned int i) {
        float fValue;
        std::memcpy(&fValue, pubVertices + size_t(i) * uiStride, sizeof(float));
        return static_cast<uint32_t>(eC_SaturateToInt(fValue));
    };
    const auto kY = [&](unsigned int i) {
        float fValue;
        std::memcpy(&fValue, pubVertices + size_t(i) * uiStride + sizeof(float), sizeof(float));
        return static_cast<uint32_t>(eC_SaturateToInt(fValue));
    };
    uint32_t uiSum = 0;
    for (unsigned int i = 0; i < uiCount; ++i)
        uiSum += kX(i) * (kY((i + 1) % uiCount) - kY((i + uiCount - 1) % uiCount));
    return uiSum;
}

// Reads x and y from the start of record i with memcpy, so the records need no float alignment.
rUDO_Vector2 ReadPoint(const unsigned char* pubVertices, unsigned int uiStride, unsigned int i)
{
    float afValue[2];
    std::memcpy(afValue, pubVertices + size_t(i) * uiStride, sizeof(afValue));
    return rUDO_Vector2(afValue[0], afValue[1]);
}
}

void rUDO_InitPolyDraw()
{
    // The table is cleared before the getters run, because Grow frees whatever pointer it finds in
    // a slot.
    for (WorkBuffer_t& rkBuffer : gs_akBuffers)
        rkBuffer = {nullptr, 0};
    // The return values are dropped: a failed pre-allocation only leaves that buffer empty, and
    // the first real request tries again. The extrude buffer is not pre-sized.
    rUDO_PolyGetEdgeBuffer(16);
    rUDO_PolyGetBucketBuffer(16);
    rUDO_PolyGetAETBuffer(16);
    rUDO_PolyGetAABucketBuffer(16);
    rUDO_PolyGetScanBuffer(256);
    rUDO_PolyGetClippedBuffer1(16);
    rUDO_PolyGetClippedBuffer2(16);
    // Linear scale, truncated: 15 samples give 15·255/30 = 127, and 30 samples give 255.
    for (unsigned int i = 0; i <= 30; ++i)
        g_aucPoplookup[i] = static_cast<unsigned char>(i * 255 / 30);
    rUDO_InitAATables();
}

void rUDO_ExitPolyDraw()
{
    for (WorkBuffer_t& rkBuffer : gs_akBuffers)
    {
        // Each block is freed and its slot reset, so a later rUDO_InitPolyDraw starts from an
        // empty table.
        eC_Free(rkBuffer.pBlock);
        rkBuffer = {nullptr, 0};
    }
}

rUDO_PolyEdge* rUDO_PolyGetEdgeBuffer(unsigned int uiCount)
{
    return static_cast<rUDO_PolyEdge*>(Grow(rUDO_POLYBUF_EDGES, uiCount, sizeof(rUDO_PolyEdge), false));
}

rUDO_EdgeBucket* rUDO_PolyGetBucketBuffer(unsigned int uiCount)
{
    return static_cast<rUDO_EdgeBucket*>(Grow(rUDO_POLYBUF_BUCKETS, uiCount, sizeof(rUDO_EdgeBucket), false));
}

rUDO_ActiveEdge* rUDO_PolyGetAETBuffer(unsigned int uiCount)
{
    return static_cast<rUDO_ActiveEdge*>(Grow(rUDO_POLYBUF_AES, uiCount, sizeof(rUDO_ActiveEdge), false));
}

rUDO_AAEdgeBucket* rUDO_PolyGetAABucketBuffer(unsigned int uiCount)
{
    return static_cast<rUDO_AAEdgeBucket*>(Grow(rUDO_POLYBUF_AABUCKETS, uiCount, sizeof(rUDO_AAEdgeBucket), false));
}

rUDO_AAEdgeBucket** rUDO_PolyGetScanBuffer(unsigned int uiCount)
{
    // The only getter that zero-fills, so a grown row table comes back with every entry null.
    return static_cast<rUDO_AAEdgeBucket**>(Grow(rUDO_POLYBUF_SCANS, uiCount, sizeof(rUDO_AAEdgeBucket*), true));
}

rUDO_Coord2D* rUDO_PolyGetClippedBuffer1(unsigned int uiCount)
{
    return static_cast<rUDO_Coord2D*>(Grow(rUDO_POLYBUF_CLIPPED1, uiCount, sizeof(rUDO_Coord2D), false));
}

rUDO_Coord2D* rUDO_PolyGetClippedBuffer2(unsigned int uiCount)
{
    return static_cast<rUDO_Coord2D*>(Grow(rUDO_POLYBUF_CLIPPED2, uiCount, sizeof(rUDO_Coord2D), false));
}

rUDO_Coord2D* rUDO_PolyGetExtrudeBuffer(unsigned int uiCount)
{
    return static_cast<rUDO_Coord2D*>(Grow(rUDO_POLYBUF_EXTRUDE, uiCount, sizeof(rUDO_Coord2D), false));
}

unsigned int rUDO_PolyBufferCapacity(rUDO_PolyBuffer_t eBuffer)
{
    // An index at or past the count gives 0 instead of reading outside the table.
    return eBuffer < rUDO_POLYBUF_COUNT ? gs_akBuffers[eBuffer].uiCount : 0;
}

unsigned int rUDO_Orientation2D_Polygon(unsigned int uiCount, rUDO_Vector3 const* pkVertices)
{
    if (uiCount < 3 || pkVertices == nullptr)
        return 0;
    const uint32_t uiSum = OrientationSum(reinterpret_cast<const unsigned char*>(pkVertices), sizeof(rUDO_Vector3), uiCount);
    // A set top bit is a negative sum; the square example in OrientationSum gives 2, hence 0.
    return (uiSum & 0x80000000u) != 0 ? 1 : 0;
}

void rUDO_Extrude_Polygon(unsigned char* pubVertices, unsigned int uiStride, unsigned int uiCount, unsigned int uiMode)
{
    if (uiCount == 0 || pubVertices == nullptr)
        return;
    float fSide;
    // RIGHT is tested first, so with both bits set the vertices move right. An outline of one or
    // two vertices is not tested for orientation and moves with side 1.
    if ((uiMode & rUDO_POLY_EXTRUDE_RIGHT) != 0)
        fSide = -1.0f;
    else if ((uiMode & rUDO_POLY_EXTRUDE_LEFT) != 0)
        fSide = 1.0f;
    else if (uiCount <= 2)
        fSide = 1.0f;
    else
        fSide = (OrientationSum(pubVertices, uiStride == 12 ? 12 : 8, uiCount) & 0x80000000u) != 0 ? -1.0f : 1.0f;

    const float fTolerance = 0.000001f;
    // Every direction is taken from the outline before any vertex moves.
    const rUDO_Vector2 kFirst = ReadPoint(pubVertices, uiStride, 0);
    rUDO_Vector2 kPrevious = ReadPoint(pubVertices, uiStride, uiCount - 1);
    rUDO_Vector2 kCurrent = kFirst;
    for (unsigned int k = 0; k < uiCount; ++k)
    {
        // The last vertex pairs with kFirst, the copy of vertex 0 taken before vertex 0 was
        // overwritten; kPrevious and kCurrent likewise still hold unmoved points.
        const rUDO_Vector2 kNext = k + 1 < uiCount ? ReadPoint(pubVertices, uiStride, k + 1) : kFirst;
        const rUDO_Vector2 kIn = (kCurrent - kPrevious).Unitize(fTolerance);
        const rUDO_Vector2 kOut = (kNext - kCurrent).Unitize(fTolerance);
        // The sum of the two unit directions, turned by (x, y) → (y, −x), points to the left of
        // travel on a y-down screen. Example at (1,0) of the square above: in is (1,0), out is
        // (0,1), their sum is (1,1), turned it is (1,−1), unit (0.707,−0.707). Side 1 moves the
        // vertex to (1.707,−0.707), outside the square.
        const rUDO_Vector2 kBisector = rUDO_Vector2(kIn.y + kOut.y, -(kIn.x + kOut.x)).Unitize(fTolerance);
        const float afMoved[2] = {kCurrent.x + fSide * kBisector.x, kCurrent.y + fSide * kBisector.y};
        // Only the first two floats are written; any further fields of the record stay as they
        // were.
        std::memcpy(pubVertices + size_t(k) * uiStride, afMoved, sizeof(afMoved));
        kPrevious = kCurrent;
        kCurrent = kNext;
    }
}
