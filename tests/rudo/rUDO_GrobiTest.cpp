// The ellipse and ring builder: the vertex lists of outlines, arcs, pies, chords and
// rings, reused primitives, and refused segment counts.

#include "tests/support/LogLines.h"
#include "tests/support/TestBitmap.h"

#include "rudo/rUDO_Grobi.h"
#include "rudo/rUDO_Primitive.h"
#include "rudo/rUDO_Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

// Runs each test on a 64 by 64 RGB565 screen from ScreenFixture and holds the primitives a test
// keeps so that teardown can release them.
class GrobiTest : public ScreenFixture<rUDO_BITMAP_RGB565, 64, 64>
{
protected:
    void TearDown() override
    {
        for (rUDO_Primitive* pk : m_vPrimitives)
            pk->Release();
        ScreenFixture::TearDown();
    }
    // Null results and a pointer equal to the last one kept are skipped, so a builder that hands
    // back a primitive just kept does not get it released twice. A repeat further back would be
    // added again. The argument is returned, so a call can be wrapped in place.
    rUDO_Primitive* Keep(rUDO_Primitive* pk)
    {
        if (pk != nullptr && (m_vPrimitives.empty() || m_vPrimitives.back() != pk))
            m_vPrimitives.push_back(pk);
        return pk;
    }
    // Copies the first two floats of each vertex in buffer 0, x then y, stepping by the element
    // size. An n-vertex primitive gives 2n values, and memcpy assumes no float alignment of the
    // bytes.
    static std::vector<float> Positions(rUDO_Primitive* pk)
    {
        std::vector<float> v(pk->GetVertexCount() * 2);
        const unsigned char* pub = static_cast<const unsigned char*>(pk->GetBuffer(0, 0));
        for (unsigned int i = 0; i < pk->GetVertexCount(); ++i)
            std::memcpy(&v[i * 2], pub + i * pk->GetElementSize(0), 2 * sizeof(float));
        return v;
    }
    std::vector<rUDO_Primitive*> m_vPrimitives;
};

// ASSERT_EQ leaves before the loop when the sizes differ. After that, each coordinate may be off
// by 0.01, which is enough for two-decimal figures such as 85.36. Value index 5 is reported as
// vertex 2 y.
void ExpectPoints(const std::vector<float>& vExpected, const std::vector<float>& vActual)
{
    ASSERT_EQ(vExpected.size(), vActual.size());
    for (size_t i = 0; i < vExpected.size(); ++i)
        EXPECT_NEAR(vExpected[i], vActual[i], 0.01f) << "vertex " << i / 2 << (i % 2 ? " y" : " x");
}

TEST_F(GrobiTest, EllipseOutlinesArcsPiesAndChords)
{
    const rUDO_GROBI_RECT kRect = {0, 0, 100, 50};
    const rUDO_GROBI_RECT kSwapped = {100, 50, 0, 0};
    struct Case
    {
        const rUDO_GROBI_RECT* pkRect;
        unsigned int uiType;
        unsigned short usSegments;
        float fStart, fEnd, fRotation;
        std::vector<float> vPoints;
    };
    // For the 100 by 50 rect the centre is (50, 25) with radii 50 and 25, and y falls as the angle
    // grows. At 45° this gives 50 + 50·cos45 = 85.36 and 25 − 25·sin45 = 7.32. Type 0 is the arc
    // alone with segments + 1 points, type 1 adds the centre before and after it, and type 2
    // repeats the first point. A swapped rect or reversed angles give the same list.
    const Case akCases[] = {
        // A whole turn is the plain outline whatever the type.
        {&kRect, 0, 4, 0, 360, 0, {100, 25, 50, 0, 0, 25, 50, 50, 100, 25}},
        {&kRect, 1, 4, 0, 360, 0, {100, 25, 50, 0, 0, 25, 50, 50, 100, 25}},
        {&kSwapped, 2, 4, 360, 0, 0, {100, 25, 50, 0, 0, 25, 50, 50, 100, 25}},
        {&kRect, 1, 2, 0, 90, 0, {50, 25, 100, 25, 85.36f, 7.32f, 50, 0, 50, 25}},
        {&kRect, 1, 2, 90, 0, 0, {50, 25, 100, 25, 85.36f, 7.32f, 50, 0, 50, 25}},
        {&kRect, 2, 2, 0, 90, 0, {100, 25, 85.36f, 7.32f, 50, 0, 100, 25}},
        {&kRect, 0, 2, 0, 90, 0, {100, 25, 85.36f, 7.32f, 50, 0}},
        // Start = end: all vertices coincide.
        {&kRect, 1, 2, 30, 30, 0, {93.30f, 12.5f, 93.30f, 12.5f, 93.30f, 12.5f}},
        // Turned by 90°: the wide axis stands upright.
        {&kRect, 0, 2, 0, 180, 90, {50, 75, 75, 25, 50, -25}},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(testing::Message() << "type " << rk.uiType << " " << rk.fStart << " to " << rk.fEnd);
        rUDO_Primitive* pk = Keep(rUDO_Grobi::CreateEllipse(m_pkScreen, *rk.pkRect, rk.uiType, rk.usSegments,
                                                            rk.fStart, rk.fEnd, rk.fRotation, nullptr));
        ASSERT_NE(nullptr, pk);
        EXPECT_EQ(rUDO_PRIM_POS2D, pk->GetFormat());
        EXPECT_EQ(1u, pk->GetState()); // written and unlocked
        EXPECT_EQ(0u, pk->GetLockCount());
        // In the last case the 50 radius is turned onto y, so angle 0 lands at (50, 25 + 50) =
        // (50, 75) and 180 at (50, −25).
        ExpectPoints(rk.vPoints, Positions(pk));
    }
}

TEST_F(GrobiTest, RingAndReusedPrimitives)
{
    const rUDO_GROBI_RECT kRect = {0, 0, 100, 100};
    // The outer radius is 50 and the inner one 50 − 10 = 40. The outer points run from 0° to 180°,
    // the inner ones back from 180° to 0°, and then the first point closes the ring, so 2 segments
    // give 3 + 3 + 1 = 7 vertices.
    rUDO_Primitive* pk = Keep(rUDO_Grobi::CreateRing(m_pkScreen, kRect, 7, 2, 10, 0, 180, 0, nullptr));
    ASSERT_NE(nullptr, pk);
    ExpectPoints({100, 50, 50, 0, 0, 50, 10, 50, 50, 10, 90, 50, 100, 50}, Positions(pk));

    // A primitive with room for fewer vertices grows; the builder returns it.
    rUDO_Primitive* pkSmall = Keep(m_pkScreen->CreatePrimitive(rUDO_PRIM_POS2D, 2, 0));
    ASSERT_NE(nullptr, pkSmall);
    // A full turn in 4 segments needs 5 outer, 5 inner and 1 closing vertex, 11 in all.
    EXPECT_EQ(pkSmall, rUDO_Grobi::CreateRing(m_pkScreen, kRect, 0, 4, 10, 0, 360, 0, pkSmall));
    EXPECT_EQ(11u, pkSmall->GetVertexCount());
    // A smaller shape leaves the count at 5: the centre, three arc points with the 45° one at (50
    // + 35.36, 50 − 35.36), and the centre again.
    EXPECT_EQ(pkSmall, rUDO_Grobi::CreateEllipse(m_pkScreen, kRect, 1, 2, 0, 90, 0, pkSmall));
    ExpectPoints({50, 50, 100, 50, 85.36f, 14.64f, 50, 0, 50, 50}, Positions(pkSmall));
}

// 0 segments and vertex counts beyond 16 bits are refused with a log line.
TEST_F(GrobiTest, RefusedSegmentCounts)
{
    const rUDO_GROBI_RECT kRect = {0, 0, 10, 10};
    rUDO_Primitive* pkGiven = Keep(m_pkScreen->CreatePrimitive(rUDO_PRIM_POS2D, 3, 0));
    ASSERT_NE(nullptr, pkGiven);
    LogLines kLog;
    EXPECT_EQ(nullptr, rUDO_Grobi::CreateEllipse(m_pkScreen, kRect, 1, 0, 0, 90, 0, pkGiven));
    EXPECT_EQ(nullptr, rUDO_Grobi::CreateRing(m_pkScreen, kRect, 0, 0, 2, 0, 90, 0, nullptr));
    // A pie of n segments has n + 3 vertices. 65532 gives 65535, the most 16 bits hold, and 65533
    // is one too many.
    EXPECT_EQ(nullptr, rUDO_Grobi::CreateEllipse(m_pkScreen, kRect, 1, 65533, 0, 90, 0, nullptr));
    // A ring has 2n + 3 vertices: 32766 gives 65535 and 32767 gives 65537.
    EXPECT_EQ(nullptr, rUDO_Grobi::CreateRing(m_pkScreen, kRect, 0, 32767, 2, 0, 90, 0, nullptr));
    EXPECT_EQ(3u, pkGiven->GetVertexCount());
    ASSERT_EQ(4u, kLog.m_vLines.size());
    EXPECT_EQ("ERROR: rUDO_Grobi::CreateEllipse: no segments; no shape is built.\n", kLog.m_vLines[0]);
    EXPECT_EQ("ERROR: rUDO_Grobi::CreateRing: more vertices than a primitive holds; no shape is built.\n",
              kLog.m_vLines[3]);
    // The largest counts that fit are built.
    EXPECT_NE(nullptr, Keep(rUDO_Grobi::CreateEllipse(m_pkScreen, kRect, 1, 65532, 0, 90, 0, nullptr)));
    EXPECT_NE(nullptr, Keep(rUDO_Grobi::CreateRing(m_pkScreen, kRect, 0, 32766, 2, 0, 90, 0, nullptr)));
    // Without a screen nothing can be made.
    EXPECT_EQ(nullptr, rUDO_Grobi::CreateEllipse(nullptr, kRect, 1, 4, 0, 90, 0, nullptr));
}

} // namespace
