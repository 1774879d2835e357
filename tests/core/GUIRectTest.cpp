/*
 * Checks CGUIRect's validity rule, overlap, union, intersection, normalising, moving and
 * streaming, mostly through tables of cases run in loops. Each case gives the expected corners and
 * flag as a Corners value, which ExpectRect compares exactly. The streaming tests feed a
 * MemoryStreamReader or read back what a MemoryStreamWriter collected, so ReadFromStream and
 * WriteToStream must agree on the order of entries.
 */
#include "core/GUIRect.h"

#include "comps/eC/code/GUIException.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/MemoryStreamWriter.h"

#include <gtest/gtest.h>

namespace
{
// Expected corners plus the expected IsValid result; the cases below count a rectangle as valid
// only with positive width and height.
struct Corners
{
    float fX1, fY1, fX2, fY2;
    bool bValid;
};

void ExpectRect(const Corners& kExpected, const CGUIRect& kRect)
{
    EXPECT_EQ(kExpected.fX1, kRect.GetX1());
    EXPECT_EQ(kExpected.fY1, kRect.GetY1());
    EXPECT_EQ(kExpected.fX2, kRect.GetX2());
    EXPECT_EQ(kExpected.fY2, kRect.GetY2());
    EXPECT_EQ(kExpected.bValid, kRect.IsValid());
}

// Checking validity here makes sure a row built with this helper really starts invalid.
CGUIRect Invalid(float fX1, float fY1, float fX2, float fY2)
{
    CGUIRect kRect(fX1, fY1, fX2, fY2);
    EXPECT_FALSE(kRect.IsValid());
    return kRect;
}
}

TEST(GUIRect, IsValidOnlyWithAnArea)
{
    const struct
    {
        CGUIRect kRect;
        Corners kExpected;
    } cases[] = {
        {CGUIRect(), {0, 0, 0, 0, false}},
        {CGUIRect(1, 2, 3, 4), {1, 2, 3, 4, true}},
        {CGUIRect(3, 2, 1, 4), {3, 2, 1, 4, false}},  // kept as given, not reordered
        {CGUIRect(1, 2, 1, 4), {1, 2, 1, 4, false}},
        {CGUIRect(CGUIPoint(10, 10), 0, 5), {10, 10, 10, 15, false}},
        {CGUIRect(CGUIPoint(10, 10), 5, -1), {10, 10, 15, 9, false}},
        {CGUIRect(CGUIPoint(-2, 3), 4, 5), {-2, 3, 2, 8, true}},
    };
    // CGUIRect(CGUIPoint(10, 10), 5, -1) takes its far corner from the size: X2 = 10 + 5 = 15 and
    // Y2 = 10 - 1 = 9, and because Y2 is below Y1 the rectangle is invalid.
    for (const auto& c : cases)
        ExpectRect(c.kExpected, c.kRect);

    CGUIRect kRect(0, 0, 5, 5);
    // Assign recomputes the flag: a width of 0 gives X2 = X1 = 1 and an invalid rectangle, even
    // though it was valid before.
    kRect.Assign(CGUIPoint(1, 1), 0, 1);
    ExpectRect({1, 1, 1, 2, false}, kRect);
    kRect.Assign(4, 3, 6, 5);
    ExpectRect({4, 3, 6, 5, true}, kRect);
}

TEST(GUIRect, OverlapsWithExclusiveEdges)
{
    const struct
    {
        CGUIRect kA;
        CGUIRect kB;
        bool bOverlap;
    } cases[] = {
        {CGUIRect(0, 0, 10, 10), CGUIRect(10, 0, 20, 10), false},
        {CGUIRect(0, 0, 10, 10), CGUIRect(0, 10, 10, 20), false},
        {CGUIRect(0, 0, 10, 10), CGUIRect(9.5f, 9.5f, 20, 20), true},
        {CGUIRect(0, 0, 10, 10), CGUIRect(2, 2, 3, 3), true},
        {CGUIRect(2, 2, 3, 3), CGUIRect(0, 0, 10, 10), true},
        {CGUIRect(0, 0, 10, 10), CGUIRect(-5, 11, 5, 12), false},
        {CGUIRect(0, 0, 10, 10), Invalid(5, 5, 2, 8), false},
        {Invalid(0, 0, 0, 10), CGUIRect(-5, -5, 5, 5), false},
    };
    // Edges are exclusive: (0,0,10,10) and (10,0,20,10) share only X = 10 and do not overlap. An
    // invalid rectangle on either side gives false, even when its corners, such as (5,5,2,8), lie
    // inside the other.
    for (const auto& c : cases)
        EXPECT_EQ(c.bOverlap, c.kA.Overlaps(c.kB));
}

TEST(GUIRect, UnionIntersectAndNormalise)
{
    enum Operation_t
    {
        UNION,
        INTERSECT,
        NORMALISE
    };
    const struct
    {
        const char* pcName;
        CGUIRect kA;
        Operation_t eOperation;
        CGUIRect kB;
        Corners kExpected;
    } cases[] = {
        {"union grows", CGUIRect(0, 0, 5, 5), UNION, CGUIRect(3, -2, 8, 4), {0, -2, 8, 5, true}},
        {"union with invalid", CGUIRect(0, 0, 5, 5), UNION, Invalid(-9, -9, -9, 9), {0, 0, 5, 5, true}},
        {"invalid takes other", Invalid(10, 10, 10, 15), UNION, CGUIRect(0, 0, 5, 5), {0, 0, 5, 5, true}},
        {"intersect", CGUIRect(0, 0, 10, 10), INTERSECT, CGUIRect(5, -5, 15, 5), {5, 0, 10, 5, true}},
        {"intersect touching", CGUIRect(0, 0, 10, 10), INTERSECT, CGUIRect(10, 0, 20, 10), {10, 0, 10, 10, false}},
        {"intersect disjoint", CGUIRect(0, 0, 10, 10), INTERSECT, CGUIRect(20, 30, 40, 50), {20, 30, 10, 10, false}},
        {"intersect with invalid", CGUIRect(0, 0, 10, 10), INTERSECT, Invalid(1, 1, 1, 1), {0, 0, 10, 10, false}},
        {"invalid intersects nothing", Invalid(0, 0, 0, 10), INTERSECT, CGUIRect(-5, -5, 5, 5), {0, 0, 0, 10, false}},
        {"normalise valid", CGUIRect(0, 0, 10, 10), NORMALISE, CGUIRect(), {0, 0, 10, 10, true}},
        {"normalise invalid", Invalid(10, 10, 0, 0), NORMALISE, CGUIRect(), {10, 10, 0, 0, false}},
    };
    // In "intersect disjoint" the corners are kept: max(0,20), max(0,30), min(10,40) and
    // min(10,50) give (20,30,10,10), marked invalid. Union ignores an invalid right side, and an
    // invalid left side takes the right side whole.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        CGUIRect kRect(c.kA);
        if (c.eOperation == UNION)
            kRect.Union(c.kB);
        else if (c.eOperation == INTERSECT)
            kRect.InterSect(c.kB);
        else
            kRect.Normalise();
        ExpectRect(c.kExpected, kRect);
    }
}

// Moving keeps the flag, even when float steps leave no area; Normalise then
// applies the strict rule again.
TEST(GUIRect, MovingKeepsTheFlagAndNormaliseRechecksIt)
{
    CGUIRect kRect(0, 0, 1, 1);
    // At 1e10 one float step is far larger than 1, so 1e10f + 1 rounds back to 1e10f: X2 equals
    // X1, yet Move keeps the flag set.
    kRect.Move(CGUIPoint(1e10f, 0));
    ExpectRect({1e10f, 0, 1e10f, 1, true}, kRect);
    // Normalise derives the flag from the corners again, so the zero width now makes the rectangle
    // invalid.
    kRect.Normalise();
    EXPECT_FALSE(kRect.IsValid());

    CGUIRect kInvalid(5, 5, 5, 8);
    // MoveTo keeps width 0 and height 3: (5,5,5,8) becomes (-1,-2,-1,1), and the flag stays false.
    kInvalid.MoveTo(-1, -2);
    ExpectRect({-1, -2, -1, 1, false}, kInvalid);
    kInvalid.Move(2, 3);
    ExpectRect({1, 1, 1, 4, false}, kInvalid);

    CGUIRect kValid(1, 2, 4, 6);
    kValid.MoveTo(10, 20);
    ExpectRect({10, 20, 13, 24, true}, kValid);
}

TEST(GUIPoint, UnaryMinusNegatesThePointItself)
{
    CGUIPoint kPoint(3, -4);
    // Unary minus negates its operand in place and returns that same point.
    CGUIPoint& kResult = -kPoint;
    EXPECT_EQ(&kPoint, &kResult);
    EXPECT_EQ(-3.0f, kPoint.m_fX);
    EXPECT_EQ(4.0f, kPoint.m_fY);
}

TEST(GUIRect, ReadsPositionAndSize)
{
    const struct
    {
        float fX, fY, fWidth, fHeight;
        Corners kExpected;
    } cases[] = {
        {10, 20, 30, 40, {10, 20, 40, 60, true}},
        {10, 20, 30, -5, {10, 20, 40, 15, false}},
        {-1.5f, 0, 0, 2, {-1.5f, 0, -1.5f, 2, false}},
    };
    for (const auto& c : cases)
    {
        MemoryStreamReader kReader;
        // Entries are added in the order ReadFromStream takes them, and a GetRemaining of 0 checks
        // that all five are used up.
        kReader.Add("ClassVersion", 1).Add("X", c.fX).Add("Y", c.fY).Add("Width", c.fWidth).Add("Height", c.fHeight);
        CGUIRect kRect;
        kRect.ReadFromStream();
        ExpectRect(c.kExpected, kRect);
        EXPECT_EQ(0u, kReader.GetRemaining());
    }
}

TEST(GUIRect, RefusesANewerVersion)
{
    const struct
    {
        const char* pcVersion;
        const char* pcLog;
    } cases[] = {
        {"2", "ERROR: CGUIRect::ReadFromStream: Incompatible class version! Current version is 1, read version is 2.\n"},
        {"-1", "ERROR: CGUIRect::ReadFromStream: Incompatible class version! Current version is 1, read version is "
               "4294967295.\n"},
    };
    // The -1 row is logged as 4294967295, so it is refused like 2.
    for (const auto& c : cases)
    {
        MemoryStreamReader kReader;
        // Before is read off first, so the version entry is the second one, which is the line the
        // exception must report.
        kReader.Add("Before", 0).Add("ClassVersion", c.pcVersion).Add("X", 1);
        kReader.ReadInt("Before");
        CGUIRect kRect(1, 2, 3, 4);
        testing::internal::CaptureStdout();
        try
        {
            kRect.ReadFromStream();
            ADD_FAILURE() << "no exception";
        }
        catch (const CGUIStreamingException& e)
        {
            EXPECT_EQ(2u, e.GetLine());
        }
        EXPECT_EQ(c.pcLog, testing::internal::GetCapturedStdout());
        // A refused read leaves the corners and the flag as they were.
        ExpectRect({1, 2, 3, 4, true}, kRect);
    }
}

// Width and height are written from the corners, whatever the flag says.
TEST(GUIRect, WritesWhatItReadsBack)
{
    // The second rectangle is invalid: its width 2 - 5 = -3 is written, and reading it back gives
    // the same corners and a false flag.
    const CGUIRect kRects[] = {CGUIRect(1.25f, -2, 7, 9.5f), CGUIRect(5, 5, 2, 8)};
    for (const CGUIRect& kOriginal : kRects)
    {
        MemoryStreamWriter kWriter;
        kOriginal.WriteToStream();
        // Five entries, with the version tag first, then X, Y, Width and Height as
        // ReadsPositionAndSize feeds them.
        ASSERT_EQ(5u, kWriter.GetEntries().size());
        EXPECT_EQ("ClassVersion", kWriter.GetEntries()[0].kTag);
        MemoryStreamReader kReader(kWriter.GetEntries());
        CGUIRect kRead;
        kRead.ReadFromStream();
        ExpectRect({kOriginal.GetX1(), kOriginal.GetY1(), kOriginal.GetX2(), kOriginal.GetY2(), kOriginal.IsValid()},
                   kRead);
    }
}
