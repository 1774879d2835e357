/*
 * Checks the static clipping functions of rUDO_Clipper against rectangles set with InitRegionV and
 * depth ranges set with InitRangeV. The region, range and overflow margin are state kept between
 * calls, so each test or fixture sets them before clipping. The line tables read 0 as a rejected
 * line left untouched, 1 as one kept whole and 3 as one whose ends moved, with 8 added near an
 * edge when widening is asked for. Polygon clipping answers with a pointer and a count; depth
 * clipping also reports how much of each end was cut.
 */
#include "tests/support/TestBitmap.h"

#include "rudo/rUDO_Clipper.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The line drawing's region for an 800 × 480 clip rectangle.
class LineClip : public ::testing::Test
{
protected:
    // With 0.0001 as last argument, the tables put ends cut at the right and bottom edges at
    // 799.9999 and 479.9999.
    void SetUp() override
    {
        rUDO_Clipper::InitRegionV(0.0f, 0.0f, 799.0f, 479.0f, 0.0001f);
        // Points within 2 of an edge get the near-edge mark 8 when widening is on.
        rUDO_Clipper::SetOverFlowMargin(2.0f);
    }
};
}

TEST_F(LineClip, ClipLineResultsAndMovedEnds)
{
    struct Case
    {
        float fAX, fAY, fBX, fBY;
        unsigned int uiResult;
        float fOutAX, fOutAY, fOutBX, fOutBY;
    };
    const float fRight = 799.9999f;
    // The line from -10, 20 to 20, -10 lies on x + y = 10 and is cut at 0, 10 and 10, 0; the one
    // on x + y = -10 never enters the region and is rejected, though its ends lie beyond different
    // edges.
    const Case akCases[] = {
        {-10, 100, 10, 100, 3, 0, 100, 10, 100},
        {100, 100, 200, 200, 1, 100, 100, 200, 200},
        {-10, -10, -5, 500, 0, -10, -10, -5, 500},     // both left: untouched
        {700, 10, 900, 10, 3, 700, 10, fRight, 10},
        {900, 10, 700, 10, 3, fRight, 10, 700, 10},
        {-100, 240, 900, 240, 3, 0, 240, fRight, 240},
        {400, -100, 400, 600, 3, 400, 0, 400, 479.9999f},
        {-10, 20, 20, -10, 3, 0, 10, 10, 0},           // cuts the top-left corner
        {-20, 10, 10, -20, 0, -20, 10, 10, -20},       // passes the corner outside
        {810, 490, 900, 900, 0, 810, 490, 900, 900},
    };
    for (const Case& c : akCases)
    {
        rUDO_Vector2 kA(c.fAX, c.fAY), kB(c.fBX, c.fBY);
        // The last five arguments ask for no widening.
        EXPECT_EQ(c.uiResult, rUDO_Clipper::ClipLine(kA, kB, false, 0, 0, 0, 0)) << c.fAX << "," << c.fAY;
        EXPECT_NEAR(c.fOutAX, kA.x, 1e-4f) << c.fAX << "," << c.fAY;
        EXPECT_NEAR(c.fOutAY, kA.y, 1e-4f) << c.fAX << "," << c.fAY;
        EXPECT_NEAR(c.fOutBX, kB.x, 1e-4f) << c.fAX << "," << c.fAY;
        EXPECT_NEAR(c.fOutBY, kB.y, 1e-4f) << c.fAX << "," << c.fAY;
    }
}

// The offsets -5, -5, 5, 5 move the left edge to -5 for that one call.
TEST_F(LineClip, WideningMovesTheRegionForOneCallAndReportsNearEdges)
{
    // Within the overflow margin of the left edge: inside, but per-pixel clipping needed.
    rUDO_Vector2 kA(1.0f, 100.0f), kB(100.0f, 100.0f);
    // x 1 is within the margin of 2 from the left edge, so 8 is added to the result 1.
    EXPECT_EQ(1u | 8u, rUDO_Clipper::ClipLine(kA, kB, true, -5, -5, 5, 5));
    // Outside the region but inside the widened one: kept whole.
    kA = rUDO_Vector2(-3.0f, 100.0f);
    EXPECT_EQ(1u | 8u, rUDO_Clipper::ClipLine(kA, kB, true, -5, -5, 5, 5));
    EXPECT_FLOAT_EQ(-3.0f, kA.x);
    // Beyond the widened region: clipped on its edge.
    kA = rUDO_Vector2(-20.0f, 100.0f);
    EXPECT_EQ(3u | 8u, rUDO_Clipper::ClipLine(kA, kB, true, -5, -5, 5, 5));
    EXPECT_FLOAT_EQ(-5.0f, kA.x);
    // Well inside: no near-edge mark.
    kA = rUDO_Vector2(10.0f, 100.0f);
    EXPECT_EQ(1u, rUDO_Clipper::ClipLine(kA, kB, true, -5, -5, 5, 5));
    // The region itself is back as it was.
    kA = rUDO_Vector2(-3.0f, 100.0f);
    EXPECT_EQ(3u, rUDO_Clipper::ClipLine(kA, kB, false, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(0.0f, kA.x);
}

// fT0 and fT1 bound the kept part as fractions of the original segment. From x -100 to 300 the
// left edge is 100 of 400 along, so fT0 is 0.25; B is inside, so fT1 is 1 and only A moves.
TEST_F(LineClip, ClipLineParaReportsTheKeptInterval)
{
    rUDO_Vector2 kA(100.0f, 100.0f), kB(200.0f, 200.0f);
    float fT0 = -1.0f, fT1 = -1.0f;
    EXPECT_EQ(1u, rUDO_Clipper::ClipLinePara(kA, kB, fT0, fT1));
    EXPECT_EQ(0.0f, fT0);
    EXPECT_EQ(1.0f, fT1);

    kA = rUDO_Vector2(-100.0f, 10.0f);
    kB = rUDO_Vector2(300.0f, 10.0f);
    EXPECT_EQ(3u, rUDO_Clipper::ClipLinePara(kA, kB, fT0, fT1));
    EXPECT_FLOAT_EQ(0.25f, fT0);
    EXPECT_FLOAT_EQ(1.0f, fT1);
    EXPECT_FLOAT_EQ(0.0f, kA.x);
}

namespace
{
// uiCount starts at 99 so a refused polygon must set it to 0 along with the null pointer.
std::vector<rUDO_Coord2D> Clip(const std::vector<rUDO_Coord2D>& vPolygon, bool& rbNull)
{
    unsigned int uiCount = 99;
    rUDO_Coord2D* pkOut = rUDO_Clipper::ClipPolygon(vPolygon.data(), static_cast<unsigned int>(vPolygon.size()),
                                                    sizeof(rUDO_Coord2D), uiCount);
    rbNull = pkOut == nullptr;
    if (pkOut == nullptr)
    {
        EXPECT_EQ(0u, uiCount);
        return {};
    }
    return std::vector<rUDO_Coord2D>(pkOut, pkOut + uiCount);
}
}

TEST(rUDO_Clipper, ClipPolygonAgainstTheRectangle)
{
    RudoLibraryGuard kLibrary; // the clip buffers live with the library
    // A 10 × 10 region, replacing any an earlier test set.
    rUDO_Clipper::InitRegionV(0.0f, 0.0f, 10.0f, 10.0f, 0.0001f);
    struct Case
    {
        const char* pcName;
        std::vector<rUDO_Coord2D> vIn;
        bool bNull;
        std::vector<rUDO_Coord2D> vOut;
    };
    // Null comes back for a polygon wholly outside and for fewer than three vertices; the triangle
    // crossing all four edges yields seven vertices, one of them the region's corner 10, 10.
    const Case akCases[] = {
        {"inside", {{1, 1}, {9, 1}, {5, 8}}, false, {{1, 1}, {9, 1}, {5, 8}}},
        {"above", {{1, -5}, {9, -5}, {5, -1}}, true, {}},
        {"two vertices", {{1, 1}, {9, 1}}, true, {}},
        {"left edge", {{-2, 2}, {4, 2}, {4, 6}, {-2, 6}}, false, {{0, 2}, {4, 2}, {4, 6}, {0, 6}}},
        // A triangle cut by all four edges keeps seven vertices.
        {"seven",
         {{-3, 4}, {6, -4}, {14, 14}},
         false,
         {{10, 10}, {7.2f, 10}, {0, 5.7647059f}, {0, 1.3333333f}, {1.5f, 0}, {7.7777778f, 0}, {10, 5}}},
    };
    for (const Case& c : akCases)
    {
        bool bNull = false;
        std::vector<rUDO_Coord2D> vOut = Clip(c.vIn, bNull);
        EXPECT_EQ(c.bNull, bNull) << c.pcName;
        ASSERT_EQ(c.vOut.size(), vOut.size()) << c.pcName;
        for (size_t i = 0; i < vOut.size(); ++i)
        {
            EXPECT_NEAR(c.vOut[i].x, vOut[i].x, 1e-4f) << c.pcName << " " << i;
            EXPECT_NEAR(c.vOut[i].y, vOut[i].y, 1e-4f) << c.pcName << " " << i;
        }
    }

    // Vertices with more fields than x and y are read at their stride; many vertices
    // grow the buffers.
    std::vector<float> vRecords;
    // x steps by 0.01 and y alternates between -5 and 15, so each edge crosses both y limits and
    // more vertices come out than go in; the third float is padding the 12-byte stride must skip.
    const unsigned int uiCount = 1000;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // A zig-zag crossing the top and bottom edges at every step.
        vRecords.push_back(static_cast<float>(i) * 0.01f);
        vRecords.push_back(i % 2 == 0 ? -5.0f : 15.0f);
        vRecords.push_back(123.0f);
    }
    unsigned int uiOut = 0;
    rUDO_Coord2D* pkOut = rUDO_Clipper::ClipPolygon(vRecords.data(), uiCount, 3 * sizeof(float), uiOut);
    ASSERT_NE(nullptr, pkOut);
    EXPECT_GT(uiOut, uiCount);
    for (unsigned int i = 0; i < uiOut; ++i)
    {
        EXPECT_GE(pkOut[i].y, 0.0f);
        EXPECT_LE(pkOut[i].y, 10.0f);
    }
}

TEST(rUDO_Clipper, DepthClippingOfLines)
{
    // Near 2 and far 10. fT0 and fT1 are the fractions cut from the A and B ends: from z 0 to 12
    // the line reaches z 2 at 1/6 and z 10 at 5/6, so 1/6 goes from each end; from z 6 to 14 the
    // far limit is halfway, so fT1 is 0.5 and B moves to 2, 4, 10.
    rUDO_Clipper::InitRangeV(2.0f, 10.0f, 0.0f);
    struct Case
    {
        rUDO_Vector3 kA, kB;
        unsigned int uiResult;
        rUDO_Vector3 kOutA, kOutB;
        float fT0, fT1;
    };
    const Case akCases[] = {
        {{0, 0, 1}, {0, 0, 3}, 3, {0, 0, 2}, {0, 0, 3}, 0.5f, 0.0f},
        {{0, 0, 3}, {0, 0, 5}, 1, {0, 0, 3}, {0, 0, 5}, 0.0f, 0.0f},
        {{0, 0, 11}, {0, 0, 12}, 0, {0, 0, 11}, {0, 0, 12}, 0.0f, 0.0f},
        {{0, 0, 0}, {0, 0, 1}, 0, {0, 0, 0}, {0, 0, 1}, 0.0f, 0.0f},
        {{0, 0, 0}, {8, 4, 12}, 3, {1.3333333f, 0.6666667f, 2}, {6.6666667f, 3.3333333f, 10}, 1.0f / 6, 1.0f / 6},
        {{4, 0, 6}, {0, 8, 14}, 3, {4, 0, 6}, {2, 4, 10}, 0.0f, 0.5f},
    };
    for (const Case& c : akCases)
    {
        rUDO_Vector3 kA = c.kA, kB = c.kB;
        // Preset to -1 so the table shows both written as 0 even for rejected or untouched lines.
        float fT0 = -1, fT1 = -1;
        EXPECT_EQ(c.uiResult, rUDO_Clipper::ZClipLinePara(kA, kB, fT0, fT1)) << c.kA.z << "-" << c.kB.z;
        EXPECT_NEAR(c.fT0, fT0, 1e-5f) << c.kA.z << "-" << c.kB.z;
        EXPECT_NEAR(c.fT1, fT1, 1e-5f) << c.kA.z << "-" << c.kB.z;
        for (const auto& kPair : {std::make_pair(c.kOutA, kA), std::make_pair(c.kOutB, kB)})
        {
            EXPECT_NEAR(kPair.first.x, kPair.second.x, 1e-4f) << c.kA.z << "-" << c.kB.z;
            EXPECT_NEAR(kPair.first.y, kPair.second.y, 1e-4f) << c.kA.z << "-" << c.kB.z;
            EXPECT_NEAR(kPair.first.z, kPair.second.z, 1e-4f) << c.kA.z << "-" << c.kB.z;
        }
        // ZClipLine must give the same result code as ZClipLinePara.
        rUDO_Vector3 kA2 = c.kA, kB2 = c.kB;
        EXPECT_EQ(c.uiResult, rUDO_Clipper::ZClipLine(kA2, kB2));
    }
}

TEST(rUDO_Clipper, DepthClippingOfPolylines)
{
    rUDO_Clipper::InitRangeV(2.0f, 10.0f, 0.0f);
    struct Case
    {
        const char* pcName;
        std::vector<rUDO_Vector3> vIn;
        bool bClosed;
        unsigned int uiResult;
        std::vector<rUDO_Vector3> vOut;
    };
    // A closed polyline also clips its last-to-first edge. In the closed triangle the edge to z 12
    // meets z 10 three quarters along, at 6, 0, 10, and the edge back to z 4 a quarter along, at
    // 6, 2, 10; the closing edge is inside, leaving four vertices.
    const Case akCases[] = {
        {"inside open", {{0, 0, 3}, {1, 0, 4}, {2, 0, 5}}, false, 1, {{0, 0, 3}, {1, 0, 4}, {2, 0, 5}}},
        {"one inside", {{5, 5, 5}}, false, 1, {{5, 5, 5}}},
        {"one outside", {{5, 5, 1}}, false, 0, {}},
        {"empty closed", {}, true, 0, {}},
        // z at the near limit counts as outside.
        {"on near limit", {{0, 0, 2}, {4, 0, 6}}, false, 3, {{0, 0, 2}, {4, 0, 6}}},
        {"through both limits", {{0, 0, 0}, {12, 0, 12}}, false, 3, {{2, 0, 2}, {10, 0, 10}}},
        {"closed triangle",
         {{0, 0, 4}, {8, 0, 12}, {0, 8, 4}},
         true,
         3,
         {{0, 0, 4}, {6, 0, 10}, {6, 2, 10}, {0, 8, 4}}},
    };
    for (const Case& c : akCases)
    {
        // Room for two vertices per input plus one.
        std::vector<rUDO_Vector3> vOut(2 * c.vIn.size() + 1);
        unsigned int uiCount = static_cast<unsigned int>(c.vIn.size());
        EXPECT_EQ(c.uiResult, rUDO_Clipper::ZClipPolyline(c.vIn.data(), vOut.data(), uiCount, c.bClosed,
                                                          static_cast<unsigned int>(vOut.size())))
            << c.pcName;
        // uiCount is rewritten to the number of vertices written.
        ASSERT_EQ(c.vOut.size(), uiCount) << c.pcName;
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            EXPECT_NEAR(c.vOut[i].x, vOut[i].x, 1e-4f) << c.pcName << " " << i;
            EXPECT_NEAR(c.vOut[i].y, vOut[i].y, 1e-4f) << c.pcName << " " << i;
            EXPECT_NEAR(c.vOut[i].z, vOut[i].z, 1e-4f) << c.pcName << " " << i;
        }
    }

    // An output buffer too small gives nothing instead of writing past it.
    const rUDO_Vector3 akIn[2] = {{0, 0, 0}, {12, 0, 12}};
    // Room for one vertex, where the line through both limits needs two.
    rUDO_Vector3 kOut;
    unsigned int uiCount = 2;
    EXPECT_EQ(0u, rUDO_Clipper::ZClipPolyline(akIn, &kOut, uiCount, false, 1));
    EXPECT_EQ(0u, uiCount);
}
