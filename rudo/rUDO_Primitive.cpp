/*
 * Holds a primitive's vertex data in separately allocated streams and tracks in m_uiState which
 * data is current. Bit 0x1 marks fresh positions and 0x2 is set after stream 0 is locked in a mode
 * other than 1. Bits 0x4 and 0x8 are set once stream 3 holds transformed coordinates, with
 * IsThreeD reading 0x8 as 3D, and 0x10 is set after projection. The constructor sizes stream 0
 * (positions), stream 1 (attributes) and stream 2 from the format bits. Unlocking streams 0 or 3
 * in a mode other than 1, or calling ResizeCoordBuffer, rewrites the low state bits, and
 * CheckBuffer and GetCoord consult them. Two library-wide buffers of 12-byte records, one for
 * coordinates and one for projections, are shared by all primitives and grow through ResizeShared.
 */
#include "rudo/rUDO_Primitive.h"

#include "comps/eC/code/eC_Memory.h"

#include <cstring>

rUDO_Vector3* rUDO_Primitive::gs_pkSharedCoord3d = nullptr;
unsigned int rUDO_Primitive::gs_uiSharedCoordCount = 0;
rUDO_Vector3* rUDO_Primitive::gs_pkSharedProjected3d = nullptr;
unsigned int rUDO_Primitive::gs_uiSharedProjectedCount = 0;

namespace
{
// Counts are stored in 16 bits, so no stream may hold more than 65535 elements.
const unsigned int kMaxVertices = 0xFFFF;

// Element size of the attribute stream by the format's attribute bits; 0: no stream.
unsigned int AttributeSize(unsigned int uiFormat)
{
    // Only bits 0x04, 0x10, 0x20 and 0x40 count; an unlisted combination such as 0x20 alone or
    // 0x24 gives no attribute stream. Example: format 0x1C selects 0x14 and a 12-byte record.
    switch (uiFormat & 0x74u)
    {
    case 0x04:
        return 4;
    case 0x10:
        return 8;
    case 0x14:
        return 12;
    case 0x30:
    case 0x34:
        return 20;
    case 0x40:
        return 4;
    case 0x44:
        return 8;
    default:
        return 0;
    }
}

// n elements of the given size, or null when the heap cannot hold them.
void* AllocateElements(unsigned int uiCount, unsigned int uiSize)
{
    // A zero count or a zero size yields null without calling the allocator; the byte size is
    // taken in size_t.
    if (uiCount == 0 || uiSize == 0)
        return nullptr;
    return eC_Malloc(size_t(uiCount) * uiSize);
}

float ReadFloat(const unsigned char* pubRecord, unsigned int uiIndex)
{
    float f;
    std::memcpy(&f, pubRecord + uiIndex * sizeof(float), sizeof f);
    return f;
}

void WriteFloat(unsigned char* pubRecord, unsigned int uiIndex, float f)
{
    std::memcpy(pubRecord + uiIndex * sizeof(float), &f, sizeof f);
}

// Grows one library-wide buffer to n elements of 12 bytes.
bool ResizeShared(rUDO_Vector3*& rpkBuffer, unsigned int& ruiCount, unsigned int uiCount)
{
    // A request that fits returns true and keeps the block and its contents; a count of zero
    // always fits.
    if (uiCount <= ruiCount)
        return rpkBuffer != nullptr || uiCount == 0;
    // Growing frees first and keeps nothing; on failure the buffer is null and its count is 0.
    eC_Free(rpkBuffer);
    rpkBuffer = static_cast<rUDO_Vector3*>(AllocateElements(uiCount, sizeof(rUDO_Vector3)));
    ruiCount = rpkBuffer != nullptr ? uiCount : 0;
    return rpkBuffer != nullptr;
}
} // namespace

rUDO_Primitive::rUDO_Primitive(rUDO_Screen* pkScreen, unsigned int uiFormat, unsigned int uiCount)
    : m_uiFormat(uiFormat), m_pkScreen(pkScreen), m_uiState(0), m_uiLockMode(0), m_uiLockCount(0), m_apStreams{},
      m_aubElementSize{0, 0, 12, 12, 2, 4, 12}, m_ausCount{}, m_aubNotOwned{}, m_usVertexCount(0), m_usCapacity(0),
      m_pkSharedNext(nullptr), m_pkSharedPrev(nullptr)
{
    // With format bits 0-1 equal to 1 positions take 8 bytes, with 3 they take 12; 0 and 2 leave
    // size 0, so no position stream is allocated.
    if ((uiFormat & 3u) == 1u)
        m_aubElementSize[0] = 8;
    else if ((uiFormat & 3u) == 3u)
        m_aubElementSize[0] = 12;
    m_aubElementSize[1] = static_cast<uint8_t>(AttributeSize(uiFormat));
    // Stream 2 exists only with format bit 0x08; the remaining default sizes are not allocated
    // here.
    if ((uiFormat & 0x08u) == 0)
        m_aubElementSize[2] = 0;
    // An oversized count leaves every stream null and every count 0.
    if (uiCount > kMaxVertices)
        return;

    for (unsigned int uiStream = 0; uiStream < 3; ++uiStream)
    {
        // Each stream is allocated on its own: one that fails, or whose element size is 0, stays
        // null with count 0, while the others get uiCount.
        m_apStreams[uiStream] = AllocateElements(uiCount, m_aubElementSize[uiStream]);
        if (m_apStreams[uiStream] != nullptr)
            m_ausCount[uiStream] = static_cast<uint16_t>(uiCount);
    }
    // The vertex count is kept even when stream 0 failed; the capacity is then 0 and PositionCount
    // returns 0.
    m_usVertexCount = static_cast<uint16_t>(uiCount);
    m_usCapacity = m_apStreams[0] != nullptr ? static_cast<uint16_t>(uiCount) : 0;
}

rUDO_Primitive::~rUDO_Primitive()
{
    for (unsigned int uiStream = 0; uiStream < STREAMS; ++uiStream)
    {
        // Streams marked in m_aubNotOwned are not freed here.
        if (m_aubNotOwned[uiStream] == 0)
            eC_Free(m_apStreams[uiStream]);
    }
}

void* rUDO_Primitive::GetCoord(unsigned int& ruiStride)
{
    // Once either transform bit is set, the transformed stream 3 is served with its element size;
    // otherwise the raw positions with theirs.
    const unsigned int uiStream = (m_uiState & 12u) != 0 ? 3 : 0;
    ruiStride = m_aubElementSize[uiStream];
    return m_apStreams[uiStream];
}

void* rUDO_Primitive::Lock(unsigned int uiStream, unsigned int uiMode)
{
    if (uiStream >= STREAMS)
        return nullptr;
    // One lock mode is kept for the whole primitive, so the mode of the most recent Lock decides
    // what the next Unlock does.
    ++m_uiLockCount;
    m_uiLockMode = uiMode;
    if (uiStream == 0 && uiMode != 1)
        m_uiState |= 0x2u;
    return m_apStreams[uiStream];
}

void rUDO_Primitive::Unlock(unsigned int uiStream)
{
    if (uiStream >= STREAMS)
        return;
    if (m_uiLockMode != 1)
    {
        // Unlocking stream 0 marks positions fresh and clears the other low state bits; unlocking
        // stream 3 sets both transform bits, so IsThreeD then reports 3D.
        if (uiStream == 0)
            m_uiState = (m_uiState & ~0x1Fu) | 1u;
        else if (uiStream == 3)
            m_uiState = (m_uiState & ~0x1Fu) | 12u;
    }
    // The counter does not go below 0 on an extra Unlock.
    if (m_uiLockCount != 0)
        --m_uiLockCount;
}

bool rUDO_Primitive::ResizeCoordBuffer(unsigned int uiCount)
{
    // Reallocates when the count is invalid, there is no block, or the capacity is too small; a
    // fitting request keeps the block and its capacity, and old contents are never copied.
    bool bDone = uiCount <= kMaxVertices && m_aubElementSize[0] != 0;
    if (!bDone || m_apStreams[0] == nullptr || m_usCapacity < uiCount)
    {
        // A block marked not owned is only dropped, not freed, and the replacement is owned.
        if (m_aubNotOwned[0] == 0)
            eC_Free(m_apStreams[0]);
        m_apStreams[0] = bDone ? AllocateElements(uiCount, m_aubElementSize[0]) : nullptr;
        m_aubNotOwned[0] = 0;
        bDone = m_apStreams[0] != nullptr;
        m_usCapacity = bDone ? static_cast<uint16_t>(uiCount) : 0;
    }
    const uint16_t usCount = bDone ? static_cast<uint16_t>(uiCount) : 0;
    m_ausCount[0] = usCount;
    m_usVertexCount = usCount;
    // Every call, whether it succeeds or not, marks transformed and projected data as stale.
    m_uiState = (m_uiState & ~0x1Fu) | 1u;
    return bDone;
}

bool rUDO_Primitive::CheckBuffer(unsigned int uiStream, unsigned int uiCount, unsigned int uiAttribute) const
{
    // Requires an existing stream with at least uiCount elements. Attribute bits are tested
    // against the format for stream 1 and against the state for other streams, while stream 3
    // counts only after a transform. Example: CheckBuffer(0, n, 0x10) is true only after Project3d
    // has set the projection bit.
    if (uiStream >= STREAMS || m_apStreams[uiStream] == nullptr || m_ausCount[uiStream] == 0)
        return false;
    if (m_ausCount[uiStream] < uiCount)
        return false;
    if (uiStream == 1 && uiAttribute != 0)
        return (uiAttribute & m_uiFormat) != 0;
    if (uiStream == 3)
        return (m_uiState & 12u) != 0;
    if (uiAttribute != 0)
        return (uiAttribute & m_uiState) != 0;
    return true;
}

unsigned int rUDO_Primitive::GetCount(unsigned int uiStream) const
{
    return uiStream < STREAMS ? m_ausCount[uiStream] : 0;
}

unsigned int rUDO_Primitive::GetElementSize(unsigned int uiStream) const
{
    return uiStream < STREAMS ? m_aubElementSize[uiStream] : 0;
}

void* rUDO_Primitive::GetBuffer(unsigned int uiStream, unsigned int uiAttribute) const
{
    if (uiStream >= STREAMS)
        return nullptr;
    void* pBuffer = m_apStreams[uiStream];
    if (uiStream != 1 || uiAttribute == 0)
        return pBuffer;
    if (pBuffer == nullptr || (uiAttribute & m_uiFormat) == 0)
        return nullptr;
    // Within an attribute record the colour comes first when present and shifts the later fields
    // by 4 bytes: the extra field sits at 12 with colour and at 8 without.
    const bool bColor = (m_uiFormat & rUDO_PRIM_COLOR) != 0;
    unsigned int uiOffset;
    // Any value other than the four listed attributes gives null.
    switch (uiAttribute)
    {
    case rUDO_PRIM_COLOR:
        uiOffset = 0;
        break;
    case rUDO_PRIM_UV:
    case rUDO_PRIM_FACTOR:
        uiOffset = bColor ? 4 : 0;
        break;
    case rUDO_PRIM_EXTRA:
        uiOffset = bColor ? 12 : 8;
        break;
    default:
        return nullptr;
    }
    return static_cast<unsigned char*>(pBuffer) + uiOffset;
}

bool rUDO_Primitive::IsThreeD() const
{
    // Transformed data decides once it exists; otherwise the format's 3D bit does.
    if ((m_uiState & 12u) != 0)
        return (m_uiState & 0x8u) != 0;
    return (m_uiFormat & rUDO_PRIM_3D) != 0;
}

unsigned int rUDO_Primitive::PositionCount() const
{
    if (m_apStreams[0] == nullptr)
        return 0;
    // The smaller of the vertex count and stream 0's count, so a short stream is never read past
    // its end.
    return m_usVertexCount < m_ausCount[0] ? m_usVertexCount : m_ausCount[0];
}

void rUDO_Primitive::Transform2d(const rUDO_Matrix2& rkMatrix, const rUDO_Vector2& rkOffset, void* pOut,
                                 unsigned int uiMode) const
{
    // pOut needs PositionCount() records of 12 bytes; only the first two floats of each are
    // written, and the third is left as it was.
    if (pOut == nullptr)
        return;
    const unsigned char* pubIn = static_cast<const unsigned char*>(m_apStreams[0]);
    const unsigned int uiStride = m_aubElementSize[0];
    const unsigned int uiCount = PositionCount();
    unsigned char* pubOut = static_cast<unsigned char*>(pOut);
    for (unsigned int i = 0; i < uiCount; ++i, pubIn += uiStride, pubOut += 12)
    {
        const float fX = ReadFloat(pubIn, 0);
        const float fY = ReadFloat(pubIn, 1);
        // Bit 0x2 (offset only) wins over 0x4 (diagonal scale plus offset); without either, the
        // full matrix is applied.
        if ((uiMode & 0x2u) != 0)
        {
            WriteFloat(pubOut, 0, fX + rkOffset.x);
            WriteFloat(pubOut, 1, fY + rkOffset.y);
        }
        else if ((uiMode & 0x4u) != 0)
        {
            WriteFloat(pubOut, 0, rkOffset.x + fX * rkMatrix(0, 0));
            WriteFloat(pubOut, 1, rkOffset.y + fY * rkMatrix(1, 1));
        }
        else
        {
            WriteFloat(pubOut, 0, rkMatrix(0, 0) * fX + rkMatrix(0, 1) * fY + rkOffset.x);
            WriteFloat(pubOut, 1, rkMatrix(1, 0) * fX + rkMatrix(1, 1) * fY + rkOffset.y);
        }
    }
}

void rUDO_Primitive::Transform3d(const rUDO_Matrix3& rkMatrix, const rUDO_Vector3& rkOffset, void* pOut,
                                 unsigned int uiMode) const
{
    if (pOut == nullptr)
        return;
    unsigned char* pubOut = static_cast<unsigned char*>(pOut);
    const unsigned char* pubIn = static_cast<const unsigned char*>(m_apStreams[0]);
    const unsigned int uiCount = PositionCount(), uiStride = m_aubElementSize[0];
    const bool b3D = (m_uiFormat & rUDO_PRIM_3D) != 0;
    float m[9];
    // The matrix is copied once, row-major: m[3·row + column].
    for (unsigned int uiEntry = 0; uiEntry < 9; ++uiEntry)
        m[uiEntry] = rkMatrix(uiEntry / 3, uiEntry % 3);
    for (unsigned int i = 0; i < uiCount; ++i, pubIn += uiStride, pubOut += 12)
    {
        // 2D positions lie in the plane z = 0.
        const float fX = ReadFloat(pubIn, 0);
        const float fY = ReadFloat(pubIn, 1);
        const float fZ = b3D ? ReadFloat(pubIn, 2) : 0.0f;
        if ((uiMode & 0x2u) != 0)
        {
            // Offset only; 2D positions with mode bit 0x8 take just the offset's depth.
            if (b3D || (uiMode & 0x8u) == 0)
            {
                WriteFloat(pubOut, 0, fX + rkOffset.x);
                WriteFloat(pubOut, 1, fY + rkOffset.y);
            }
            WriteFloat(pubOut, 2, fZ + rkOffset.z);
        }
        else if ((uiMode & 0x4u) != 0)
        {
            WriteFloat(pubOut, 0, rkOffset.x + fX * m[0]);
            WriteFloat(pubOut, 1, rkOffset.y + fY * m[4]);
            // With diagonal scaling a 2D position gets just the offset's depth.
            WriteFloat(pubOut, 2, b3D ? rkOffset.z + fZ * m[8] : rkOffset.z);
        }
        else
        {
            WriteFloat(pubOut, 0, m[0] * fX + m[1] * fY + m[2] * fZ + rkOffset.x);
            WriteFloat(pubOut, 1, m[3] * fX + m[4] * fY + m[5] * fZ + rkOffset.y);
            WriteFloat(pubOut, 2, m[6] * fX + m[7] * fY + m[8] * fZ + rkOffset.z);
        }
    }
}

void rUDO_Primitive::Project3d(float fNear, float fFar, const rUDO_Matrix3& rkProjection,
                               const rUDO_Vector2& rkCenter, const void* pIn, void* pOut, unsigned int uiCount,
                               unsigned int)
{
    if (pOut == nullptr)
    {
        // Without an output buffer, the shared projected buffer is grown to uiCount; if that fails
        // nothing is written and the projection bit stays as it was.
        if (!ResizeGlobalProjectedBuffer(uiCount))
            return;
        pOut = gs_pkSharedProjected3d;
    }
    const unsigned char* pubIn = static_cast<const unsigned char*>(pIn);
    unsigned char* pubOut = static_cast<unsigned char*>(pOut);
    if (pubIn != nullptr)
    {
        // Input and output are both read as 12-byte records of three floats.
        for (unsigned int i = 0; i < uiCount; ++i, pubIn += 12, pubOut += 12)
        {
            const float fX = ReadFloat(pubIn, 0);
            const float fY = ReadFloat(pubIn, 1);
            const float fZ = ReadFloat(pubIn, 2);
            // Outside [fNear, fFar] only the third float is set, to 0; x and y keep whatever the
            // output already held.
            if (fZ < fNear || fZ > fFar)
            {
                WriteFloat(pubOut, 2, 0.0f);
                continue;
            }
            // Example: z = 2 with projection(2,2) = 1, x = 1, projection(0,0) = 100 and centre x
            // 160 gives w = 2, a screen x of 160 + 0.5·100 = 210 and a stored 1/w of 0.5.
            const float fW = fZ * rkProjection(2, 2);
            WriteFloat(pubOut, 0, rkCenter.x + (fX / fW) * rkProjection(0, 0));
            WriteFloat(pubOut, 1, rkCenter.y + (fY / fW) * rkProjection(1, 1));
            WriteFloat(pubOut, 2, 1.0f / fW);
        }
    }
    // The bit is set even when pIn is null and nothing was projected.
    m_uiState |= 0x10u;
}

void* rUDO_Primitive::GetSharedCoords(unsigned int& ruiStride)
{
    // The stride is fixed at 12; the pointer stays null until the matching resize succeeds.
    ruiStride = 12;
    return gs_pkSharedCoord3d;
}

void* rUDO_Primitive::GetSharedProjected(unsigned int& ruiStride)
{
    ruiStride = 12;
    return gs_pkSharedProjected3d;
}

bool rUDO_Primitive::ResizeGlobalCoordBuffer(unsigned int uiCount)
{
    return ResizeShared(gs_pkSharedCoord3d, gs_uiSharedCoordCount, uiCount);
}

bool rUDO_Primitive::ResizeGlobalProjectedBuffer(unsigned int uiCount)
{
    return ResizeShared(gs_pkSharedProjected3d, gs_uiSharedProjectedCount, uiCount);
}

void rUDO_Primitive::InitGlobals()
{
    // This only forgets the pointers without freeing them, so it belongs before the first resize
    // or after the blocks are freed, as RemoveGlobalBuffer does.
    gs_pkSharedCoord3d = nullptr;
    gs_uiSharedCoordCount = 0;
    gs_pkSharedProjected3d = nullptr;
    gs_uiSharedProjectedCount = 0;
}

void rUDO_Primitive::RemoveGlobalBuffer()
{
    eC_Free(gs_pkSharedCoord3d);
    eC_Free(gs_pkSharedProjected3d);
    InitGlobals();
}
