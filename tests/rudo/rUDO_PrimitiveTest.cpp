// Primitives: their streams and state, transforms and projection, the library-wide
// buffers, and how a bitmap draws them (seen through a recording bitmap).

#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/RecordingBitmap.h"
#include "tests/support/TestBitmap.h"

#include "rudo/rUDO_Primitive.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Each test gets a 64×64 RGB565 screen and a RecordingBitmap that logs each draw call as a string.
// The colour 0x1234, line width 2 and dot radius 3 set here reappear in every expected string as
// "colour 00001234", "widths 2 2" and "radius 3". Primitives made by a test go into m_vPrimitives,
// so the fixture releases them.
class PrimitiveTest : public ScreenFixture<rUDO_BITMAP_RGB565, 64, 64>
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The bitmap is built only after the base SetUp, because it needs m_pkScreen.
        m_pkBitmap = new RecordingBitmap(rUDO_BITMAP_RGB565, 64, 64, m_pkScreen);
        rUDO_RenderState& rk = m_pkScreen->GetRenderState();
        rk.Set(rUDO_RenderState::rUDO_RS_COLOR, 0x1234u);
        // Typed float variables choose the float form of Set; the table stores values of each type
        // differently.
        const float fWidth = 2.0f, fRadius = 3.0f;
        rk.Set(rUDO_RenderState::rUDO_RS_LINEWIDTH, fWidth);
        rk.Set(rUDO_RenderState::rUDO_RS_DOTRADIUS, fRadius);
    }
    void TearDown() override
    {
        // Primitives are released before the bitmap is deleted and the screen they came from is
        // torn down.
        for (rUDO_Primitive* pk : m_vPrimitives)
            pk->Release();
        delete m_pkBitmap;
        ScreenFixture::TearDown();
    }

    // A primitive whose positions are the given floats, two or three per vertex.
    rUDO_Primitive* Make(unsigned int uiFormat, const std::vector<float>& vCoords)
    {
        // Formats whose low two bits are both set hold three floats per vertex: 0x03 and 0x0B give
        // 3, 0x01 gives 2. kSquare's 8 floats in format 0x01 make 4 vertices.
        const unsigned int uiPer = (uiFormat & 3u) == 3u ? 3 : 2;
        rUDO_Primitive* pk = m_pkScreen->CreatePrimitive(uiFormat, unsigned(vCoords.size()) / uiPer, 0);
        EXPECT_NE(nullptr, pk);
        m_vPrimitives.push_back(pk);
        // A write lock of stream 0 followed by Unlock leaves the primitive in state 1, as
        // LockStateResizeAndCheck shows. A null lock skips the copy, so the primitive is still
        // returned and recorded.
        void* pPositions = pk->Lock(0, 0);
        if (pPositions != nullptr)
            std::memcpy(pPositions, vCoords.data(), vCoords.size() * sizeof(float));
        pk->Unlock(0);
        return pk;
    }

    // The log is cleared first, so the result holds only this call's draw calls.
    std::vector<std::string> Draw(rUDO_Primitive* pk, unsigned int uiFlags)
    {
        m_pkBitmap->m_kCalls.clear();
        m_pkBitmap->DrawPrimitive(pk, uiFlags);
        return m_pkBitmap->m_kCalls;
    }

    RecordingBitmap* m_pkBitmap = nullptr;
    std::vector<rUDO_Primitive*> m_vPrimitives;
};

// Four 2D corners in drawing order: (10,10), (20,10), (20,20), (10,20).
const std::vector<float> kSquare = {10, 10, 20, 10, 20, 20, 10, 20};

// ---- Streams and state ----

TEST_F(PrimitiveTest, StreamsFollowTheFormat)
{
    // auiSizes is each stream's element size in bytes, with 0 meaning the stream is absent.
    struct Case
    {
        unsigned int uiFormat;
        unsigned int auiSizes[3];
        int aiOffsets[4]; // of attributes 0x04, 0x10, 0x20, 0x40 in stream 1; -1: none
    };
    // 0x01 gives 2D positions (8 bytes) and 0x03 gives 3D positions (12 bytes). 0x04 and 0x40 take
    // 4 bytes each in stream 1 and 0x10 takes 8. For 0x15 that is 0x04 at 0 and 0x10 at 4, in a
    // 12-byte element. 0x0B adds a 12-byte stream 2. 0x02 without 0x01 makes no stream. 0x61 has
    // no stream 1 even with 0x40 set.
    const Case akCases[] = {
        {0x01, {8, 0, 0}, {-1, -1, -1, -1}},   {0x03, {12, 0, 0}, {-1, -1, -1, -1}},
        {0x05, {8, 4, 0}, {0, -1, -1, -1}},    {0x11, {8, 8, 0}, {-1, 0, -1, -1}},
        {0x15, {8, 12, 0}, {0, 4, -1, -1}},    {0x31, {8, 20, 0}, {-1, 0, 8, -1}},
        {0x35, {8, 20, 0}, {0, 4, 12, -1}},    {0x41, {8, 4, 0}, {-1, -1, -1, 0}},
        {0x45, {8, 8, 0}, {0, -1, -1, 4}},     {0x0B, {12, 0, 12}, {-1, -1, -1, -1}},
        {0x02, {0, 0, 0}, {-1, -1, -1, -1}},   {0x61, {8, 0, 0}, {-1, -1, -1, -1}},
    };
    const unsigned int auiAttributes[] = {0x04, 0x10, 0x20, 0x40};
    for (const Case& rk : akCases)
    {
        rUDO_Primitive* pk = m_pkScreen->CreatePrimitive(rk.uiFormat, 5, 0);
        ASSERT_NE(nullptr, pk);
        m_vPrimitives.push_back(pk);
        for (unsigned int s = 0; s < 3; ++s)
        {
            // Present streams hold the 5 elements asked for; absent streams report a count of 0.
            EXPECT_EQ(rk.auiSizes[s] != 0 ? 5u : 0u, pk->GetCount(s)) << rk.uiFormat << " stream " << s;
            EXPECT_EQ(rk.auiSizes[s] != 0, pk->GetBuffer(s, 0) != nullptr) << rk.uiFormat << " stream " << s;
            if (rk.auiSizes[s] != 0)
            {
                EXPECT_EQ(rk.auiSizes[s], pk->GetElementSize(s)) << rk.uiFormat << " stream " << s;
            }
        }
        for (int a = 0; a < 4; ++a)
        {
            const unsigned char* pub = static_cast<const unsigned char*>(pk->GetBuffer(1, auiAttributes[a]));
            // The offset is the distance from stream 1's base to the attribute; an absent
            // attribute gives a null pointer and is logged as -1.
            const int iOffset = pub == nullptr ? -1 : int(pub - static_cast<const unsigned char*>(pk->GetBuffer(1, 0)));
            EXPECT_EQ(rk.aiOffsets[a], iOffset) << rk.uiFormat << " attribute " << auiAttributes[a];
        }
        // Streams from 3 to STREAMS - 1 never have a buffer for these formats.
        for (unsigned int s = 3; s < rUDO_Primitive::STREAMS; ++s)
            EXPECT_EQ(nullptr, pk->GetBuffer(s, 0));
    }
}

TEST_F(PrimitiveTest, LockStateResizeAndCheck)
{
    rUDO_Primitive* pk = m_pkScreen->CreatePrimitive(0x45, 4, 0);
    ASSERT_NE(nullptr, pk);
    m_vPrimitives.push_back(pk);
    EXPECT_EQ(0u, pk->GetState());
    pk->Lock(0, 1); // read-only: no mark, and its unlock changes nothing
    EXPECT_EQ(0u, pk->GetState());
    pk->Unlock(0);
    EXPECT_EQ(0u, pk->GetState());
    // A write lock sets state 0x2 and raises the lock count; its unlock turns the state into 0x1.
    void* pFirst = pk->Lock(0, 0);
    EXPECT_EQ(0x2u, pk->GetState());
    EXPECT_EQ(1u, pk->GetLockCount());
    pk->Unlock(0);
    EXPECT_EQ(1u, pk->GetState());
    EXPECT_EQ(0u, pk->GetLockCount());

    // Check: the count, then the attribute against the format (stream 1) or the state.
    EXPECT_TRUE(pk->CheckBuffer(0, 4, 0));
    // Asking for 5 vertices from a 4-vertex buffer fails.
    EXPECT_FALSE(pk->CheckBuffer(0, 5, 0));
    // For stream 1 the attribute is checked against the format: 0x40 is in 0x45, 0x10 is not.
    EXPECT_TRUE(pk->CheckBuffer(1, 4, 0x40));
    EXPECT_FALSE(pk->CheckBuffer(1, 4, 0x10));
    // For stream 0 the attribute is checked against the state, which is 1 after the unlock above:
    // 0x1 passes, 0x2 fails.
    EXPECT_TRUE(pk->CheckBuffer(0, 4, 0x1));
    EXPECT_FALSE(pk->CheckBuffer(0, 4, 0x2));
    // Format 0x45 has no stream 2, and stream 3 never has a buffer.
    EXPECT_FALSE(pk->CheckBuffer(2, 1, 0));
    EXPECT_FALSE(pk->CheckBuffer(3, 1, 0));

    // Growing loses the old buffer; shrinking keeps it.
    EXPECT_TRUE(pk->ResizeCoordBuffer(3));
    // Shrinking to 3 keeps pFirst as the buffer and sets the vertex count to 3.
    EXPECT_EQ(pFirst, pk->GetBuffer(0, 0));
    EXPECT_EQ(3u, pk->GetVertexCount());
    EXPECT_TRUE(pk->ResizeCoordBuffer(40));
    EXPECT_EQ(40u, pk->GetCount(0));
    EXPECT_EQ(40u, pk->GetVertexCount());
    EXPECT_TRUE(pk->CheckBuffer(0, 40, 0));

    // Beyond the 16-bit count, and when the heap is out: no positions at all.
    EXPECT_FALSE(pk->ResizeCoordBuffer(70000));
    EXPECT_EQ(0u, pk->GetCount(0));
    EXPECT_EQ(nullptr, pk->GetBuffer(0, 0));
    // With no positions, drawing records nothing.
    EXPECT_TRUE(Draw(pk, rUDO_PRIMITIVE_LINES).empty());
    // The buffer is restored to 40 first, so the failed resize below starts from a valid buffer.
    EXPECT_TRUE(pk->ResizeCoordBuffer(40));
    {
        // Room for the object, not for its 1000 vertices.
        HeapBudgetGuard kHeap;
        // The new budget is the bytes already used plus 400, so 400 bytes stay free.
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 400);
        rUDO_Primitive* pkStarved = m_pkScreen->CreatePrimitive(0x05, 1000, 0);
        // The heap is restored before any EXPECT runs, so the test framework never allocates from
        // an exhausted heap.
        kHeap.Exhaust();
        const bool bResized = pk->ResizeCoordBuffer(100);
        kHeap.Restore();
        EXPECT_FALSE(bResized);
        // A failed resize leaves no vertices behind, not the old 40.
        EXPECT_EQ(0u, pk->GetVertexCount());
        ASSERT_NE(nullptr, pkStarved);
        m_vPrimitives.push_back(pkStarved);
        // The starved primitive still exists, but both of its streams are empty, so it draws
        // nothing.
        EXPECT_EQ(0u, pkStarved->GetCount(0));
        EXPECT_EQ(0u, pkStarved->GetCount(1));
        EXPECT_TRUE(Draw(pkStarved, rUDO_PRIMITIVE_POLYGON).empty());
    }
}

// ---- Transforms and projection ----

TEST_F(PrimitiveTest, TransformsAndProjection)
{
    rUDO_Primitive* pk2 = Make(0x01, {1, 2, -3, 4});
    rUDO_Primitive* pk3 = Make(0x03, {1, 2, 3, -3, 4, 5});
    const rUDO_Matrix2 kM2(2, 3, 5, 7);
    const rUDO_Matrix3 kM3(2, 3, 4, 5, 6, 7, 8, 9, 10);
    struct Case
    {
        rUDO_Primitive* pk;
        int iDims; // 2: Transform2d, 3: Transform3d
        unsigned int uiMode;
        float afOut[6];
    };
    const float X = -99.0f; // left untouched
    // Mode 0x2 only adds the offset and mode 0x4 scales by the diagonal first. Mode 0 applies the
    // whole matrix: for (1, 2), x = 2·1 + 3·2 + 10 = 18 and y = 5·1 + 7·2 + 20 = 39. A 2D source
    // in 3D reads z as 0, so its z becomes 30. Mode 0xA writes z only.
    const Case akCases[] = {
        {pk2, 2, 0x2, {11, 22, X, 7, 24, X}},
        {pk2, 2, 0x4, {12, 34, X, 4, 48, X}},
        {pk2, 2, 0x0, {18, 39, X, 16, 33, X}},
        {pk3, 3, 0x2, {11, 22, 33, 7, 24, 35}},
        {pk3, 3, 0x4, {12, 32, 60, 4, 44, 80}},
        {pk3, 3, 0x0, {30, 58, 86, 36, 64, 92}},
        {pk2, 3, 0x2, {11, 22, 30, 7, 24, 30}},
        {pk2, 3, 0xA, {X, X, 30, X, X, 30}},
        {pk2, 3, 0x4, {12, 32, 30, 4, 44, 30}},
        {pk2, 3, 0x0, {18, 37, 56, 16, 29, 42}},
    };
    for (const Case& rk : akCases)
    {
        float afOut[6] = {X, X, X, X, X, X};
        if (rk.iDims == 2)
            rk.pk->Transform2d(kM2, rUDO_Vector2(10, 20), afOut, rk.uiMode);
        else
            rk.pk->Transform3d(kM3, rUDO_Vector3(10, 20, 30), afOut, rk.uiMode);
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(rk.afOut[i], afOut[i]) << rk.iDims << "d mode " << rk.uiMode << " value " << i;
    }

    // Projection: inside the range x and y scaled by P / (z P22) about the centre and z
    // becomes 1 / (z P22); outside only z is written (0).
    rUDO_Matrix3 kP(4, 0, 0, 0, 6, 0, 0, 0, 0.5f);
    float afRecords[9] = {2, 4, 4, 1, 1, 0.5f, 7, 7, 200};
    // Near 1, far 100, stride 3. Record (2, 4, 4) has z·P22 = 2, giving x = 50 + 4·2/2 = 54, y =
    // 60 + 6·4/2 = 72 and z = 0.5. Record z = 0.5 falls below near and z = 200 above far, so each
    // only gets z = 0.
    pk3->Project3d(1.0f, 100.0f, kP, rUDO_Vector2(50, 60), afRecords, afRecords, 3, 0);
    const float afExpected[9] = {54, 72, 0.5f, 1, 1, 0, 7, 7, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(afExpected[i], afRecords[i]) << i;
    // Projecting sets state bit 0x10.
    EXPECT_NE(0u, pk3->GetState() & 0x10u);
}

TEST_F(PrimitiveTest, LibraryBuffersOnlyGrow)
{
    unsigned int uiStride = 0;
    ASSERT_TRUE(rUDO_Primitive::ResizeGlobalCoordBuffer(20));
    void* pBuffer = rUDO_Primitive::GetSharedCoords(uiStride);
    // Each shared coordinate record is 12 bytes.
    EXPECT_EQ(12u, uiStride);
    ASSERT_TRUE(rUDO_Primitive::ResizeGlobalCoordBuffer(10));
    // Asking for fewer than the 20 records held changes neither the buffer nor the count.
    EXPECT_EQ(pBuffer, rUDO_Primitive::GetSharedCoords(uiStride));
    EXPECT_EQ(20u, rUDO_Primitive::GetSharedCoordCount());
    {
        HeapBudgetGuard kHeap;
        kHeap.Exhaust();
        const bool bGrown = rUDO_Primitive::ResizeGlobalProjectedBuffer(100000);
        kHeap.Restore();
        EXPECT_FALSE(bGrown);
    }
    // After a failed grow the shared projected buffer is gone: a null pointer and a count of 0.
    EXPECT_EQ(nullptr, rUDO_Primitive::GetSharedProjected(uiStride));
    EXPECT_EQ(0u, rUDO_Primitive::GetSharedProjectedCount());
}

// ---- Drawing in 2D ----

TEST_F(PrimitiveTest, PolylineSegmentsCapsAndKinds)
{
    rUDO_Primitive* pk = Make(0x01, kSquare);
    // Builds the string RecordingBitmap logs for a line in the fixture's colour and width, with
    // the flags in hex.
    auto Line = [](const char* pcFrom, const char* pcTo, unsigned int uiFlags) {
        char ac[160];
        std::snprintf(ac, sizeof ac, "DrawLine %s to %s colour 00001234 flags %X widths 2 2", pcFrom, pcTo, uiFlags);
        return std::string(ac);
    };
    struct Case
    {
        unsigned int uiFlags;
        std::vector<std::string> vCalls;
    };
    const unsigned int AA = rUDO_LINE_AA;
    // 0x2 draws an open polyline of 3 segments, and 0x8 closes it by first drawing last-to-first.
    // 0x1 draws dots. 0x7 gives a single polygon call. 0x8 | 0x10 without a kind bit draws
    // nothing. With 0x800, 0x1000 and AA set, the first segment gains 1 and the last gains 2.
    const Case akCases[] = {
        {0x2, {Line("10,10", "20,10", 0), Line("20,10", "20,20", 0), Line("20,20", "10,20", 0)}},
        {0x2 | 0x8,
         {Line("10,20", "10,10", 0), Line("10,10", "20,10", 0), Line("20,10", "20,20", 0), Line("20,20", "10,20", 0)}},
        {0x2 | 0x800 | 0x1000 | AA,
         {Line("10,10", "20,10", AA | 1), Line("20,10", "20,20", AA), Line("20,20", "10,20", AA | 2)}},
        {0x2 | 0x10, {Line("10,10", "20,10", 2), Line("20,10", "20,20", 2), Line("20,20", "10,20", 0)}},
        {0x2 | 0x8 | 0x10 | 0x800,
         {Line("10,20", "10,10", 2), Line("10,10", "20,10", 2), Line("20,10", "20,20", 2), Line("20,20", "10,20", 2)}},
        // Only quality, extrusion and pattern bits pass on; never rUDO_NOCLIP.
        {0x2 | rUDO_NOCLIP | 0x800000 | 0x380 | rUDO_LINE_PATTERN_CONTINUE,
         {Line("10,10", "20,10", 0x10000380), Line("20,10", "20,20", 0x10000380), Line("20,20", "10,20", 0x10000380)}},
        {0x1 | rUDO_NOCLIP | AA,
         {"DrawDot 10,10 radius 3 colour 00001234 flags 10000", "DrawDot 20,10 radius 3 colour 00001234 flags 10000",
          "DrawDot 20,20 radius 3 colour 00001234 flags 10000", "DrawDot 10,20 radius 3 colour 00001234 flags 10000"}},
        {0x7 | 0x20000, {"RenderPrimitivePoly 10,10 20,10 20,20 10,20 stride 8 colour 00001234 flags 20001"}},
        {0x8 | 0x10, {}},
    };
    for (const Case& rk : akCases)
        EXPECT_EQ(rk.vCalls, Draw(pk, rk.uiFlags)) << std::hex << rk.uiFlags;

    // Patterned primitive lines lose their caps and gain the pattern bit.
    const bool bTrue = true;
    // The pattern is switched on here, after the table, so the cases above draw without it.
    m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_LINEPATTERN, bTrue);
    const unsigned int uiPattern = rUDO_LINE_PATTERN;
    EXPECT_EQ((std::vector<std::string>{Line("10,10", "20,10", uiPattern), Line("20,10", "20,20", uiPattern),
                                        Line("20,20", "10,20", uiPattern)}),
              Draw(pk, 0x2 | 0x10 | 0x800 | 0x1000));
}

TEST_F(PrimitiveTest, TwoDimensionalMatrix)
{
    rUDO_Primitive* pk2 = Make(0x01, {1, 2, 3, 4});
    rUDO_Primitive* pk3 = Make(0x03, {1, 2, 3, 3, 4, 5});
    // Each vertex is scaled by (2, 3) and moved by (10, 20): (1, 2) becomes (12, 26) and (3, 4)
    // becomes (16, 32).
    m_pkBitmap->DrawPrimitive(pk2, rUDO_Matrix2(2, 0, 0, 3), rUDO_Vector2(10, 20), 0x2);
    EXPECT_EQ(std::vector<std::string>{"DrawLine 12,26 to 16,32 colour 00001234 flags 0 widths 2 2"},
              m_pkBitmap->m_kCalls);
    m_pkBitmap->m_kCalls.clear();
    m_pkBitmap->DrawPrimitive(pk3, rUDO_Matrix2(2, 0, 0, 3), rUDO_Vector2(10, 20), 0x2);
    // A 3D-format primitive drawn with a 2D matrix records nothing.
    EXPECT_TRUE(m_pkBitmap->m_kCalls.empty());
}

// ---- Drawing in 3D ----

TEST_F(PrimitiveTest, DepthRangeProjectionAndCulling)
{
    const float fNear = m_pkBitmap->GetNear(), fFar = m_pkBitmap->GetFar();
    const rUDO_Matrix3& rkP = m_pkBitmap->GetProjection();
    const rUDO_Vector2& rkC = m_pkBitmap->GetViewCenter();
    // Only the dot at exactly the near distance is drawn; the ones at far + 1 and near - 0.5 are
    // dropped.
    rUDO_Primitive* pkDots = Make(0x03, {4, 6, fNear, 4, 6, fFar + 1, 4, 6, fNear - 0.5f});
    const std::vector<std::string> vDots = Draw(pkDots, 0x1);
    ASSERT_EQ(1u, vDots.size());
    char acDot[120];
    std::snprintf(acDot, sizeof acDot, "DrawDot %g,%g radius 3 colour 00001234 flags 0",
                  rkC.x + rkP(0, 0) * 4 / (fNear * rkP(2, 2)), rkC.y + rkP(1, 1) * 6 / (fNear * rkP(2, 2)));
    EXPECT_EQ(acDot, vDots[0]);

    // Per-vertex colours, and radii that shrink with depth.
    rUDO_Primitive* pkColored = m_pkScreen->CreatePrimitive(0x07, 1, 0);
    ASSERT_NE(nullptr, pkColored);
    m_vPrimitives.push_back(pkColored);
    const float afPoint[3] = {0, 0, 8};
    std::memcpy(pkColored->Lock(0, 0), afPoint, sizeof afPoint);
    pkColored->Unlock(0);
    const unsigned int uiVertexColor = 0xABCD;
    std::memcpy(pkColored->GetBuffer(1, 0x04), &uiVertexColor, 4);
    const float fScale = 1.5f;
    m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_VIEWSCALE, fScale);
    const std::vector<std::string> vColored = Draw(pkColored, 0x1 | 0x800000);
    ASSERT_EQ(1u, vColored.size());
    std::snprintf(acDot, sizeof acDot, "DrawDot %g,%g radius %g colour 0000ABCD flags 0", rkC.x, rkC.y,
                  3 * fScale * rkP(2, 2) * (1 / (8 * rkP(2, 2))));
    EXPECT_EQ(acDot, vColored[0]);

    // A triangle on the screen's y-down grid: the polygon is drawn unless culled.
    rUDO_Primitive* pkTriangle = Make(0x03, {0, 0, 4, 8, 0, 4, 0, 8, 4});
    // Culling 0 draws the triangle whatever its winding.
    m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_CULLING, 0);
    EXPECT_EQ(1u, Draw(pkTriangle, 0x4).size());
    // (0,0) (8,0) (0,8) projects to a positive shoelace sum: kept by culling 2 only.
    m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_CULLING, 1);
    EXPECT_EQ(0u, Draw(pkTriangle, 0x4).size());
    m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_CULLING, 2);
    EXPECT_EQ(1u, Draw(pkTriangle, 0x4).size());
    // Wholly beyond the far distance: nothing.
    rUDO_Primitive* pkFar = Make(0x03, {0, 0, fFar + 5, 8, 0, fFar + 5, 0, 8, fFar + 5});
    // All three vertices lie past the far distance, so no call is made.
    EXPECT_TRUE(Draw(pkFar, 0x4).empty());
}

// A patterned 3D polyline moves the phase over what the depth range cuts away (a kept
// part is the line's own to continue), draws each kept part with its share of the
// period, and gives the period back.
TEST_F(PrimitiveTest, PatternedThreeDimensionalPolyline)
{
    rUDO_RenderState& rkStates = m_pkScreen->GetRenderState();
    const bool bTrue = true;
    rkStates.Set(rUDO_RenderState::rUDO_RS_LINEPATTERN, bTrue);
    const float fScale = 8.0f; // step 1/8, period 8
    rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERNSCALE, fScale);
    const float fPhase = 0.25f;
    rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERNPHASE, fPhase);
    const float fFar = m_pkBitmap->GetFar();
    // Segment 0 inside, segment 1 cut in half by the far distance, segment 2 beyond it.
    rUDO_Primitive* pk = Make(0x03, {0, 0, 10, 1, 0, 10, 1, 0, fFar * 2 - 10, 2, 0, fFar * 3});
    // The period each line is drawn with, seen from inside the drawing.
    class PeriodRecorder : public RecordingBitmap
    {
    public:
        using RecordingBitmap::RecordingBitmap;
        // Each line is logged as usual, then the period the render state holds at that moment is
        // recorded.
        void DrawLine(const rUDO_Vector2& a, const rUDO_Vector2& b, unsigned int c, unsigned int f, float w1,
                      float w2) override
        {
            RecordingBitmap::DrawLine(a, b, c, f, w1, w2);
            m_vPeriods.push_back(GetScreen()->GetRenderState().GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPERIOD));
        }
        std::vector<float> m_vPeriods;
    } kBitmap(rUDO_BITMAP_RGB565, 64, 64, m_pkScreen);
    kBitmap.DrawPrimitive(pk, 0x2);
    // Two calls: segment 0, and the kept half of segment 1.
    ASSERT_EQ(2u, kBitmap.m_kCalls.size());
    EXPECT_NE(std::string::npos, kBitmap.m_kCalls[0].find("flags 28000000")) << kBitmap.m_kCalls[0];
    ASSERT_EQ(2u, kBitmap.m_vPeriods.size());
    EXPECT_FLOAT_EQ(8.0f, kBitmap.m_vPeriods[0]);
    // The kept half of segment 1 is drawn with half the period, 4.
    EXPECT_NEAR(4.0f, kBitmap.m_vPeriods[1], 1e-3f);
    // The period is back at 8 once drawing ends.
    EXPECT_FLOAT_EQ(8.0f, rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPERIOD));
    // 0.25, + 0.5 for the cut half of segment 1, + 1 for the rejected segment 2.
    EXPECT_NEAR(1.75f, rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPHASE), 1e-3f);
}

} // namespace
