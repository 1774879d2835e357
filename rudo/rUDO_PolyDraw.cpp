#include "rudo/rUDO_PolyDraw.h"

#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Saturate.h"
#include "rudo/rUDO_Vector3.h"

#include <cstdint>

namespace
{
struct ClipBuffer_t
{
    rUDO_Coord2D* pkVertices;
    unsigned int uiCapacity;
};

ClipBuffer_t gs_kClipBuffer1 = {nullptr, 0};
ClipBuffer_t gs_kClipBuffer2 = {nullptr, 0};

// Beyond this a polygon cannot be meant: it keeps the byte size far inside 32 bits.
const unsigned int kMaxClipVertices = 1u << 24;

rUDO_Coord2D* Grow(ClipBuffer_t& rkBuffer, unsigned int uiCount)
{
    if (uiCount <= rkBuffer.uiCapacity && rkBuffer.pkVertices != nullptr)
        return rkBuffer.pkVertices;
    if (uiCount > kMaxClipVertices)
        return nullptr;
    unsigned int uiCapacity = uiCount != 0 ? uiCount : 1;
    rUDO_Coord2D* pkVertices = static_cast<rUDO_Coord2D*>(eC_Malloc(sizeof(rUDO_Coord2D) * size_t(uiCapacity)));
    if (pkVertices == nullptr)
        return nullptr;
    eC_Free(rkBuffer.pkVertices);
    rkBuffer.pkVertices = pkVertices;
    rkBuffer.uiCapacity = uiCapacity;
    return pkVertices;
}

void Free(ClipBuffer_t& rkBuffer)
{
    eC_Free(rkBuffer.pkVertices);
    rkBuffer.pkVertices = nullptr;
    rkBuffer.uiCapacity = 0;
}
}

void rUDO_InitPolyDraw() {}

void rUDO_ExitPolyDraw()
{
    Free(gs_kClipBuffer1);
    Free(gs_kClipBuffer2);
}

rUDO_Coord2D* rUDO_PolyGetClippedBuffer1(unsigned int uiCount)
{
    return Grow(gs_kClipBuffer1, uiCount);
}

rUDO_Coord2D* rUDO_PolyGetClippedBuffer2(unsigned int uiCount)
{
    return Grow(gs_kClipBuffer2, uiCount);
}

unsigned int rUDO_Orientation2D_Polygon(unsigned int uiCount, rUDO_Vector3 const* pkVertices)
{
    if (uiCount < 3 || pkVertices == nullptr)
        return 0;
    // Unsigned arithmetic wraps where the signed sum of the target would overflow.
    uint32_t uiSum = 0;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const rUDO_Vector3& kNext = pkVertices[(i + 1) % uiCount];
        const rUDO_Vector3& kPrev = pkVertices[(i + uiCount - 1) % uiCount];
        const uint32_t uiX = static_cast<uint32_t>(eC_SaturateToInt(pkVertices[i].x));
        const uint32_t uiDy = static_cast<uint32_t>(eC_SaturateToInt(kNext.y)) -
                              static_cast<uint32_t>(eC_SaturateToInt(kPrev.y));
        uiSum += uiX * uiDy;
    }
    return (uiSum & 0x80000000u) != 0 ? 1 : 0;
}
