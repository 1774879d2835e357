/*
 * Tests three parts of the polygon code. The orientation test runs on coordinates truncated toward
 * zero, with a sum that wraps in 32 bits. The scratch buffers are grow-only, and HeapBudgetGuard
 * forces their allocations to fail. The last checks are the sample-count-to-coverage table and the
 * extrusion of outlines along corner bisectors, for several modes and record strides. The
 * PolyBuffers fixture brackets each buffer test with rUDO_InitPolyDraw and rUDO_ExitPolyDraw, and
 * the akGetters table lets one loop drive all seven buffers through the same checks.
 */
#include "tests/support/HeapBudgetGuard.h"

#include "rudo/rUDO_PolyDraw.h"
#include "rudo/rUDO_Vector3.h"

#include <gtest/gtest.h>

#include <vector>

// The expected value is 0 for a clockwise outline on screen and 1 for a counter-clockwise one. It
// is 0 with fewer than three vertices or zero area after truncation.
TEST(PolygonOrientation, CountsTheTruncatedOutlinesTurn)
{
    struct Case
    {
        const char* pcName;
        std::vector<rUDO_Vector3> kVertices;
        unsigned int uiExpected;
    };
    // In the truncation case all six coordinates lie below 1, so each truncates to 0. The negative
    // case keeps −0.9 as 0, giving the outline (0,0), (0,5), (5,0).
    const Case akCases[] = {
        {"clockwise on screen", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0},
        {"counter-clockwise on screen", {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}}, 1},
        {"two vertices", {{0, 0, 0}, {10, 10, 0}}, 0},
        // Truncation toward zero flattens this outline to a line: area 0.
        {"area lost to truncation", {{0.9f, 0.9f, 0}, {0.2f, 0.5f, 0}, {0.7f, 0.1f, 0}}, 0},
        {"negative coordinates truncate toward zero", {{-0.9f, 0, 0}, {0, 5, 0}, {5, 0, 0}}, 1},
        // A clockwise outline whose sum, 2.5e9, wraps negative in 32 bits as on the target.
        {"sum wraps in 32 bits", {{0, 0, 0}, {50000, 0, 0}, {50000, 50000, 0}}, 1},
    };
    for (const Case& rkCase : akCases)
        EXPECT_EQ(rkCase.uiExpected,
                  rUDO_Orientation2D_Polygon(static_cast<unsigned int>(rkCase.kVertices.size()), rkCase.kVertices.data()))
            << rkCase.pcName;
}

namespace
{
// The buffers as a fresh library start leaves them, released again at the end.
class PolyBuffers : public ::testing::Test
{
protected:
    // Each test starts from the capacities a fresh start gives, whatever the test before it grew
    // or emptied.
    void SetUp() override { rUDO_InitPolyDraw(); }
    void TearDown() override { rUDO_ExitPolyDraw(); }
};

// One row per buffer: its name for messages, its id for the capacity query, the capacity expected
// after init, and a getter that takes an element count.
struct Getter
{
    const char* pcName;
    rUDO_PolyBuffer_t eBuffer;
    unsigned int uiInitial;
    // The getters return different pointer types; the lambdas have no captures, so they convert to
    // this common function-pointer type returning void*.
    void* (*pfGet)(unsigned int);
};

// Sixteen elements for each buffer after init, except the scan row table, which starts at 256.
const Getter akGetters[] = {
    {"edges", rUDO_POLYBUF_EDGES, 16, [](unsigned int n) -> void* { return rUDO_PolyGetEdgeBuffer(n); }},
    {"buckets", rUDO_POLYBUF_BUCKETS, 16, [](unsigned int n) -> void* { return rUDO_PolyGetBucketBuffer(n); }},
    {"active edges", rUDO_POLYBUF_AES, 16, [](unsigned int n) -> void* { return rUDO_PolyGetAETBuffer(n); }},
    {"AA buckets", rUDO_POLYBUF_AABUCKETS, 16, [](unsigned int n) -> void* { return rUDO_PolyGetAABucketBuffer(n); }},
    {"scans", rUDO_POLYBUF_SCANS, 256, [](unsigned int n) -> void* { return rUDO_PolyGetScanBuffer(n); }},
    {"clipped 1", rUDO_POLYBUF_CLIPPED1, 16, [](unsigned int n) -> void* { return rUDO_PolyGetClippedBuffer1(n); }},
    {"clipped 2", rUDO_POLYBUF_CLIPPED2, 16, [](unsigned int n) -> void* { return rUDO_PolyGetClippedBuffer2(n); }},
};
}

// Grow-only to exactly the size asked, the same block while a request fits, and after
// the stop every request allocates again.
TEST_F(PolyBuffers, GrowToExactlyTheRequestAndOnlyWhenItDoesNotFit)
{
    // A request of 0, of 1, or of the full initial capacity returns the same block and leaves the
    // capacity alone. One more element grows the buffer to exactly that count, e.g. 17 edges or
    // 257 rows.
    for (const Getter& rk : akGetters)
    {
        EXPECT_EQ(rk.uiInitial, rUDO_PolyBufferCapacity(rk.eBuffer)) << rk.pcName;
        void* pInitial = rk.pfGet(0);
        ASSERT_NE(nullptr, pInitial) << rk.pcName;
        EXPECT_EQ(pInitial, rk.pfGet(rk.uiInitial)) << rk.pcName;
        EXPECT_EQ(pInitial, rk.pfGet(1)) << rk.pcName;
        EXPECT_EQ(rk.uiInitial, rUDO_PolyBufferCapacity(rk.eBuffer)) << rk.pcName;
        EXPECT_NE(nullptr, rk.pfGet(rk.uiInitial + 1)) << rk.pcName;
        EXPECT_EQ(rk.uiInitial + 1, rUDO_PolyBufferCapacity(rk.eBuffer)) << rk.pcName;
    }
    // Called inside the test to empty every buffer; TearDown calls it again afterwards.
    rUDO_ExitPolyDraw();
    for (const Getter& rk : akGetters)
    {
        // After the stop the capacity is 0 and a request of 0 gives null. A request of 1 allocates
        // again, to exactly 1.
        EXPECT_EQ(0u, rUDO_PolyBufferCapacity(rk.eBuffer)) << rk.pcName;
        EXPECT_EQ(nullptr, rk.pfGet(0)) << rk.pcName;
        EXPECT_NE(nullptr, rk.pfGet(1)) << rk.pcName;
        EXPECT_EQ(1u, rUDO_PolyBufferCapacity(rk.eBuffer)) << rk.pcName;
    }
}

// Only the row table comes back cleared when it grows; the others keep nothing.
TEST_F(PolyBuffers, AGrownScanBufferIsAllNull)
{
    // A stored row pointer must not survive growth: after growing from 256 to 1000 rows every
    // slot, 255 included, reads null.
    rUDO_AAEdgeBucket** ppkRows = rUDO_PolyGetScanBuffer(256);
    ASSERT_NE(nullptr, ppkRows);
    // Used only as a non-null address to plant in the table.
    rUDO_AAEdgeBucket kRecord = {};
    ppkRows[255] = &kRecord;
    ppkRows = rUDO_PolyGetScanBuffer(1000);
    ASSERT_NE(nullptr, ppkRows);
    for (unsigned int i = 0; i < 1000; ++i)
        ASSERT_EQ(nullptr, ppkRows[i]) << i;
}

// A block the heap cannot give leaves the buffer empty: null, count 0, and the next
// request that the heap can serve allocates again.
TEST_F(PolyBuffers, AFailedGrowthLeavesTheBufferEmpty)
{
    // Exhaust runs before each request so that the growth cannot be served.
    HeapBudgetGuard kBudget;
    kBudget.Exhaust();
    // 17 is one past the initial 16, so this request must grow the edge buffer.
    rUDO_PolyEdge* pkEdges = rUDO_PolyGetEdgeBuffer(17);
    // The freed edge block would make room for the next request.
    kBudget.Exhaust();
    // 257 is one past the initial row count, forcing a growth of the scan buffer.
    rUDO_AAEdgeBucket** ppkRows = rUDO_PolyGetScanBuffer(257);
    // The heap is given back before the checks so that the final request can succeed.
    kBudget.Restore();
    EXPECT_EQ(nullptr, pkEdges);
    EXPECT_EQ(nullptr, ppkRows);
    EXPECT_EQ(0u, rUDO_PolyBufferCapacity(rUDO_POLYBUF_EDGES));
    EXPECT_EQ(0u, rUDO_PolyBufferCapacity(rUDO_POLYBUF_SCANS));
    // An emptied buffer has no block even for a request of 0.
    EXPECT_EQ(nullptr, rUDO_PolyGetEdgeBuffer(0));
    EXPECT_NE(nullptr, rUDO_PolyGetEdgeBuffer(3));
}

TEST_F(PolyBuffers, PopLookupTurnsSampleCountsIntoCoverage)
{
    // Entries 0 to 30 follow i × 255 / 30 in integer division, e.g. 15 gives 3825 / 30 = 127.
    for (unsigned int i = 0; i <= 30; ++i)
        EXPECT_EQ(i * 255 / 30, g_aucPoplookup[i]) << i;
    EXPECT_EQ(0, g_aucPoplookup[0]);
    // 1 × 255 / 30 = 8.5, which truncates to 8.
    EXPECT_EQ(8, g_aucPoplookup[1]);
    EXPECT_EQ(127, g_aucPoplookup[15]);
    EXPECT_EQ(255, g_aucPoplookup[30]);
}

TEST(PolygonExtrusion, MovesEachVertexOneUnitAlongTheBisector)
{
    // At a square's corner a step of one unit along the diagonal bisector moves x and y each by h,
    // which is about 1/√2.
    const float h = 0.70710677f;
    struct Case
    {
        const char* pcName;
        unsigned int uiMode;
        std::vector<rUDO_Coord2D> vIn;
        std::vector<rUDO_Coord2D> vOut;
    };
    const std::vector<rUDO_Coord2D> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<rUDO_Coord2D> kGrown = {{-h, -h}, {10 + h, -h}, {10 + h, 10 + h}, {-h, 10 + h}};
    const std::vector<rUDO_Coord2D> kShrunk = {{h, h}, {10 - h, h}, {10 - h, 10 - h}, {h, 10 - h}};
    // Mode 0 grows the square whichever way it winds. 0x100 shrinks the clockwise square, 0x200
    // grows it, and 0x300 acts as 0x100. A single vertex moves one unit toward lower y.
    const Case akCases[] = {
        {"outwards, clockwise", 0, kSquare, kGrown},
        {"outwards, counter-clockwise", 0, {{0, 10}, {10, 10}, {10, 0}, {0, 0}},
         {{-h, 10 + h}, {10 + h, 10 + h}, {10 + h, -h}, {-h, -h}}},
        {"right", 0x100, kSquare, kShrunk},
        {"right wins over left", 0x300, kSquare, kShrunk},
        {"left", 0x200, kSquare, kGrown},
        {"one vertex", 0, {{3, 4}}, {{3, 3}}},
        {"turning straight back", 0x200, {{0, 0}, {10, 0}, {5, 0}}, {{1, 0}, {11, 0}, {5, 1}}},
    };
    for (const Case& rk : akCases)
    {
        // Extrusion works in place, so it gets a copy and the case's input stays intact.
        std::vector<rUDO_Coord2D> v = rk.vIn;
        // The vertices are passed as bytes with a stride, so the same call serves 8-byte and
        // 12-byte records.
        rUDO_Extrude_Polygon(reinterpret_cast<unsigned char*>(v.data()), sizeof(rUDO_Coord2D),
                             static_cast<unsigned int>(v.size()), rk.uiMode);
        for (size_t i = 0; i < v.size(); ++i)
        {
            // A tolerance of 1e-5 allows for float rounding in the bisector step.
            EXPECT_NEAR(rk.vOut[i].x, v[i].x, 1e-5f) << rk.pcName << " vertex " << i;
            EXPECT_NEAR(rk.vOut[i].y, v[i].y, 1e-5f) << rk.pcName << " vertex " << i;
        }
    }
}

// Stride 12 records: only x and y move, the third float stays, and the outline's turn
// is read from the 12-byte records.
TEST(PolygonExtrusion, Stride12KeepsTheThirdFloatAndZeroVerticesTouchNothing)
{
    // The same counter-clockwise square as the second case, with z set to 7 in every record.
    std::vector<rUDO_Vector3> v = {{0, 10, 7}, {10, 10, 7}, {10, 0, 7}, {0, 0, 7}};
    rUDO_Extrude_Polygon(reinterpret_cast<unsigned char*>(v.data()), 12, 4, 0);
    // The first vertex (0, 10) moves to (−h, 10 + h), just as in the 8-byte counter-clockwise
    // case.
    EXPECT_NEAR(-0.7071068f, v[0].x, 1e-5f);
    EXPECT_NEAR(10.707107f, v[0].y, 1e-5f);
    for (const rUDO_Vector3& rk : v)
        EXPECT_EQ(7.0f, rk.z);
    rUDO_Coord2D kUntouched = {1, 2};
    // With a count of 0 the record must be left exactly as it was.
    rUDO_Extrude_Polygon(reinterpret_cast<unsigned char*>(&kUntouched), 8, 0, 0);
    EXPECT_EQ(1.0f, kUntouched.x);
    EXPECT_EQ(2.0f, kUntouched.y);
}
