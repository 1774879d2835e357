#ifndef RUDO_PRIMITIVE_H
#define RUDO_PRIMITIVE_H

#include "rudo/rUDO_Matrix2.h"
#include "rudo/rUDO_Matrix3.h"
#include "rudo/rUDO_Vector2.h"
#include "rudo/rUDO_Vector3.h"

#include <cstdint>

class rUDO_Screen;

// Format bits of a primitive.
const unsigned int rUDO_PRIM_POS2D = 0x1;   // format & 3 = 1: positions (x, y)
const unsigned int rUDO_PRIM_3D = 0x2;      // format & 3 = 3: positions (x, y, z)
const unsigned int rUDO_PRIM_COLOR = 0x04;  // per-vertex colour word in stream 1
const unsigned int rUDO_PRIM_UV = 0x10;     // two floats in stream 1
const unsigned int rUDO_PRIM_EXTRA = 0x20;  // a further attribute in stream 1
const unsigned int rUDO_PRIM_FACTOR = 0x40; // per-vertex pattern factor (one float) in stream 1

// Flags of DrawPrimitive.
const unsigned int rUDO_PRIMITIVE_DOTS = 0x1;
const unsigned int rUDO_PRIMITIVE_LINES = 0x2;
const unsigned int rUDO_PRIMITIVE_POLYGON = 0x4; // takes precedence over lines and dots
const unsigned int rUDO_PRIMITIVE_CLOSED = 0x8;
const unsigned int rUDO_PRIMITIVE_JOINTCAPS = 0x10;
const unsigned int rUDO_PRIMITIVE_FIRSTCAP = 0x800;
const unsigned int rUDO_PRIMITIVE_LASTCAP = 0x1000;
const unsigned int rUDO_PRIMITIVE_DEPTHSCALE = 0x800000; // 3D: widths and radii shrink with depth

// A vertex buffer created by a screen and filled by its owner: positions (stream 0),
// interleaved per-vertex attributes (stream 1) and a 12-byte stream (2), each as the
// format asks. Its owner writes positions between Lock(0, 0) and Unlock(0); any bitmap
// draws it with DrawPrimitive as dots, a polyline or one filled polygon.
//
// A buffer the heap could not hold stays absent with count 0: such a primitive has no
// position data and draws nothing.
class rUDO_Primitive
{
public:
    enum { STREAMS = 7 };

    // Counts beyond the 16-bit vertex count are refused like a failed allocation.
    rUDO_Primitive(rUDO_Screen* pkScreen, unsigned int uiFormat, unsigned int uiCount);
    virtual ~rUDO_Primitive();
    // Stream 0 and its element size (the transformed stream 3 once state & 12 is set).
    virtual void* GetCoord(unsigned int& ruiStride);

    void Release() { delete this; }

    // The stream's buffer, null when absent or for an index beyond the streams.
    void* Lock(unsigned int uiStream, unsigned int uiMode);
    void Unlock(unsigned int uiStream);

    // Room for n positions, contents lost when the buffer has to grow. False, with no
    // positions left, when the heap cannot hold them or n exceeds the 16-bit count.
    bool ResizeCoordBuffer(unsigned int uiCount);

    bool CheckBuffer(unsigned int uiStream, unsigned int uiCount, unsigned int uiAttribute) const;
    unsigned int GetCount(unsigned int uiStream) const;
    unsigned int GetElementSize(unsigned int uiStream) const;
    // For stream 1 and a non-zero attribute: that attribute inside the first element,
    // null when the format lacks it.
    void* GetBuffer(unsigned int uiStream, unsigned int uiAttribute) const;

    // Write one 12-byte record per vertex into pOut. Mode bit 0x2: offset only; 0x4:
    // the matrix's diagonal as a scale; else the whole matrix. With 2D positions,
    // Transform3d's mode bits 0x2 | 0x8 write only z.
    void Transform2d(const rUDO_Matrix2& rkMatrix, const rUDO_Vector2& rkOffset, void* pOut,
                     unsigned int uiMode) const;
    void Transform3d(const rUDO_Matrix3& rkMatrix, const rUDO_Vector3& rkOffset, void* pOut,
                     unsigned int uiMode) const;
    // Projects uiCount 12-byte records (in and out may be the same); a record outside
    // [near, far] only gets z = 0. A null pOut projects into the library-wide buffer.
    void Project3d(float fNear, float fFar, const rUDO_Matrix3& rkProjection, const rUDO_Vector2& rkCenter,
                   const void* pIn, void* pOut, unsigned int uiCount, unsigned int uiUnused);

    unsigned int GetFormat() const { return m_uiFormat; }
    unsigned int GetState() const { return m_uiState; }
    unsigned int GetVertexCount() const { return m_usVertexCount; }
    unsigned int GetLockCount() const { return m_uiLockCount; }
    rUDO_Screen* GetScreen() const { return m_pkScreen; }
    bool IsThreeD() const;

    // The library-wide buffers of 12-byte elements: grown on demand, never shrunk.
    // Resizing to more than they hold loses the contents; false (and the buffer
    // absent) when the heap cannot hold n elements.
    static void* GetSharedCoords(unsigned int& ruiStride);
    static void* GetSharedProjected(unsigned int& ruiStride);
    static unsigned int GetSharedCoordCount() { return gs_uiSharedCoordCount; }
    static unsigned int GetSharedProjectedCount() { return gs_uiSharedProjectedCount; }
    static bool ResizeGlobalCoordBuffer(unsigned int uiCount);
    static bool ResizeGlobalProjectedBuffer(unsigned int uiCount);
    static void InitGlobals();
    static void RemoveGlobalBuffer();

    rUDO_Primitive(const rUDO_Primitive&) = delete;
    rUDO_Primitive& operator=(const rUDO_Primitive&) = delete;

private:
    // Positions to transform: stream 0's records, no more than it holds.
    unsigned int PositionCount() const;

    unsigned int m_uiFormat;
    rUDO_Screen* m_pkScreen;
    unsigned int m_uiState;
    unsigned int m_uiLockMode;
    unsigned int m_uiLockCount;
    void* m_apStreams[STREAMS];
    uint8_t m_aubElementSize[STREAMS];
    uint16_t m_ausCount[STREAMS];
    uint8_t m_aubNotOwned[STREAMS];
    uint16_t m_usVertexCount;
    uint16_t m_usCapacity;
    // Sharing of buffers between primitives: nothing creates it.
    rUDO_Primitive* m_pkSharedNext;
    rUDO_Primitive* m_pkSharedPrev;

    static rUDO_Vector3* gs_pkSharedCoord3d;
    static unsigned int gs_uiSharedCoordCount;
    static rUDO_Vector3* gs_pkSharedProjected3d;
    static unsigned int gs_uiSharedProjectedCount;
};

#endif
