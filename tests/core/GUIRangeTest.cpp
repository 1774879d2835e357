/*
 * Tests CGUIRange, an integer value kept inside bounds on a step grid that starts at the minimum,
 * with a level and a base. The table test prepares each range through the setters with Prepare,
 * applies one operation and checks the result, value, level and bounds. The stream tests fill a
 * MemoryStreamReader with named entries before ReadFromStream, check that every entry is used, and
 * round-trip a range through a MemoryStreamWriter. Several rows use the full int range, whose span
 * of 4294967295 does not fit in 32 bits.
 */
#include "core/GUIRange.h"

#include "comps/eC/code/GUIException.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/MemoryStreamWriter.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// Selects which call the table row applies after preparation.
enum Operation_t
{
    SET_VALUE,
    SET_LEVEL,
    SET_RANGE,
    SET_STEP,
    SET_BASE,
    INCREASE,
    DECREASE
};

struct RangeSetup
{
    int iMinimum;
    int iMaximum;
    unsigned int uiStep;
    bool bExtremesValid;
    CGUIRange::Base_t eBase;
    int iValue;
};

// The setup goes through the setters, so the start value is already on the grid.
void Prepare(CGUIRange& kRange, const RangeSetup& kSetup)
{
    // Bounds go first so the step grid starts at the final minimum, and the value goes last so
    // every earlier setting clamps and snaps it.
    kRange.SetRange(kSetup.iMinimum, kSetup.iMaximum);
    kRange.SetStepSize(kSetup.uiStep);
    kRange.SetExtremeLevelsAlwaysValid(kSetup.bExtremesValid);
    kRange.SetBase(kSetup.eBase);
    kRange.SetValue(kSetup.iValue);
}
}

TEST(GUIRange, StartsAsZeroToOne)
{
    // A fresh range is 0 to 1 with step 1, value 0, base at the minimum, and extremes not forced
    // valid.
    CGUIRange kRange;
    EXPECT_EQ(0, kRange.GetMinValue());
    EXPECT_EQ(1, kRange.GetMaxValue());
    EXPECT_EQ(1u, kRange.GetStepSize());
    EXPECT_EQ(0, kRange.GetValue());
    EXPECT_EQ(0.0f, kRange.GetLevel());
    EXPECT_EQ(CGUIRange::BASE_AT_MINIMUM, kRange.GetBase());
    EXPECT_FALSE(kRange.GetExtremeLevelsAlwaysValid());
}

TEST(GUIRange, SettersClampSnapAndKeepTheLevel)
{
    const CGUIRange::Base_t MIN = CGUIRange::BASE_AT_MINIMUM;
    const CGUIRange::Base_t MAX = CGUIRange::BASE_AT_MAXIMUM;
    const struct
    {
        const char* pcName;
        RangeSetup kSetup;
        Operation_t eOperation;
        // dArgument carries the value, level, step or base and is cast by the operation;
        // dArgument2 is used only as SET_RANGE's second bound.
        double dArgument;
        double dArgument2;
        // Setters leave it at true, so only Increase and Decrease can make a row fail here.
        bool bResult;  // of Increase and Decrease
        int iValue;
        // After SetValue or SetLevel the level is measured from the minimum: "level from maximum"
        // puts 0.25 at 150 of 200 and then reads 0.75. SetBase mirrors the value but keeps the old
        // level: 3 becomes 7 with level 0.3.
        float fLevel;
        int iMinimum;
        int iMaximum;
    } cases[] = {
        {"value snaps down", {0, 10, 3, false, MIN, 0}, SET_VALUE, 10, 0, true, 9, 0.9f, 0, 10},
        {"extreme kept", {0, 10, 3, true, MIN, 0}, SET_VALUE, 10, 0, true, 10, 1.0f, 0, 10},
        {"value clamped", {0, 10, 3, false, MIN, 6}, SET_VALUE, -5, 0, true, 0, 0.0f, 0, 10},
        {"grid from minimum", {-7, 10, 5, false, MIN, 0}, SET_VALUE, 9, 0, true, 8, 15.0f / 17.0f, -7, 10},
        {"increase refused", {0, 10, 3, false, MIN, 9}, INCREASE, 0, 0, false, 9, 0.9f, 0, 10},
        {"increase", {0, 10, 3, false, MIN, 3}, INCREASE, 0, 0, true, 6, 0.6f, 0, 10},
        {"no step onto the extreme", {0, 10, 3, true, MIN, 9}, INCREASE, 0, 0, false, 9, 0.9f, 0, 10},
        {"decrease refused", {0, 10, 3, false, MIN, 0}, DECREASE, 0, 0, false, 0, 0.0f, 0, 10},
        {"decrease", {0, 10, 3, false, MIN, 9}, DECREASE, 0, 0, true, 6, 0.6f, 0, 10},
        {"step 0 increase", {0, 10, 0, false, MIN, 4}, INCREASE, 0, 0, true, 4, 0.4f, 0, 10},
        {"level cut to percent", {0, 200, 1, false, MIN, 0}, SET_LEVEL, 0.567, 0, true, 112, 0.56f, 0, 200},
        {"level above 1", {0, 200, 1, false, MIN, 0}, SET_LEVEL, 1.5, 0, true, 200, 1.0f, 0, 200},
        {"level below 0", {0, 200, 1, false, MIN, 50}, SET_LEVEL, -0.5, 0, true, 0, 0.0f, 0, 200},
        {"level from maximum", {0, 200, 1, false, MAX, 0}, SET_LEVEL, 0.25, 0, true, 150, 0.75f, 0, 200},
        {"level snapped", {0, 10, 4, false, MIN, 0}, SET_LEVEL, 0.79, 0, true, 4, 0.4f, 0, 10},
        {"range reversed", {0, 5, 1, false, MIN, 5}, SET_RANGE, 10, 0, true, 5, 0.5f, 0, 10},
        {"range clamps, not snaps", {0, 100, 7, false, MIN, 98}, SET_RANGE, 50, 10, true, 50, 1.0f, 10, 50},
        {"equal bounds", {0, 10, 1, false, MIN, 10}, SET_RANGE, 4, 4, true, 4, 0.0f, 4, 4},
        {"step snaps", {0, 10, 1, false, MIN, 7}, SET_STEP, 4, 0, true, 4, 0.4f, 0, 10},
        {"step keeps extreme", {0, 10, 1, true, MIN, 10}, SET_STEP, 4, 0, true, 10, 1.0f, 0, 10},
        {"base mirrors value", {0, 10, 1, false, MIN, 3}, SET_BASE, MAX, 0, true, 7, 0.3f, 0, 10},
        // Bounds of the whole 32-bit range: spans and steps need 64 bits.
        {"full range middle", {INT_MIN, INT_MAX, 1, false, MIN, 0}, SET_VALUE, 1, 0, true, 1,
         2147483649.0f / 4294967295.0f, INT_MIN, INT_MAX},
        {"full range level 1", {INT_MIN, INT_MAX, 1, false, MIN, 0}, SET_LEVEL, 1.0, 0, true, INT_MAX, 1.0f,
         INT_MIN, INT_MAX},
        {"full range level half", {INT_MIN, INT_MAX, 1, false, MIN, 5}, SET_LEVEL, 0.5, 0, true, 0, 0.5f,
         INT_MIN, INT_MAX},
        {"full range big steps", {INT_MIN, INT_MAX, 1000000000u, false, MIN, INT_MIN}, SET_VALUE, INT_MAX, 0, true,
         1852516352, 4e9f / 4294967295.0f, INT_MIN, INT_MAX},
        {"increase at top", {INT_MIN, INT_MAX, 1, false, MIN, INT_MAX}, INCREASE, 0, 0, false, INT_MAX, 1.0f,
         INT_MIN, INT_MAX},
        {"decrease at bottom", {INT_MIN, INT_MAX, 2, false, MIN, INT_MIN}, DECREASE, 0, 0, false, INT_MIN, 0.0f,
         INT_MIN, INT_MAX},
        {"full range mirrored", {INT_MIN, INT_MAX, 1, false, MIN, INT_MIN}, SET_BASE, MAX, 0, true, INT_MAX, 0.0f,
         INT_MIN, INT_MAX},
    };
    // Examples: with 0..10 step 3 the grid is 0,3,6,9, so 10 snaps to 9 and Increase from 9 fails.
    // With -7..10 step 5 the grid is -7,-2,3,8, so 9 snaps to 8 and the level is 15/17. A level of
    // 0.79 of 10 is 7.9, which snaps to 4. In the full range, INT_MIN plus 4 steps of 1000000000
    // is 1852516352.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        // A fresh range per row keeps earlier rows from leaking state.
        CGUIRange kRange;
        Prepare(kRange, c.kSetup);
        bool bResult = true;
        switch (c.eOperation)
        {
        case SET_VALUE: kRange.SetValue(static_cast<int>(c.dArgument)); break;
        case SET_LEVEL: kRange.SetLevel(static_cast<float>(c.dArgument)); break;
        case SET_RANGE: kRange.SetRange(static_cast<int>(c.dArgument), static_cast<int>(c.dArgument2)); break;
        case SET_STEP: kRange.SetStepSize(static_cast<unsigned int>(c.dArgument)); break;
        case SET_BASE: kRange.SetBase(static_cast<CGUIRange::Base_t>(c.dArgument)); break;
        case INCREASE: bResult = kRange.Increase(); break;
        case DECREASE: bResult = kRange.Decrease(); break;
        }
        EXPECT_EQ(c.bResult, bResult);
        EXPECT_EQ(c.iValue, kRange.GetValue());
        // EXPECT_FLOAT_EQ allows a few ULPs, which the full-range levels need.
        EXPECT_FLOAT_EQ(c.fLevel, kRange.GetLevel());
        EXPECT_EQ(c.iMinimum, kRange.GetMinValue());
        EXPECT_EQ(c.iMaximum, kRange.GetMaxValue());
    }
}

// A level that gives the present value again changes nothing, not even a stale level.
TEST(GUIRange, LevelOfThePresentValueLeavesTheLevel)
{
    CGUIRange kRange;
    Prepare(kRange, {0, 10, 1, false, CGUIRange::BASE_AT_MINIMUM, 3});
    // Mirroring turns 3 into 7 but leaves the level at 0.3; SetLevel(0.3) from the maximum gives 7
    // again, so nothing changes.
    kRange.SetBase(CGUIRange::BASE_AT_MAXIMUM);
    ASSERT_EQ(7, kRange.GetValue());
    kRange.SetLevel(0.3f);
    EXPECT_EQ(7, kRange.GetValue());
    EXPECT_FLOAT_EQ(0.3f, kRange.GetLevel());
    kRange.SetValue(8);
    // A new value recomputes the level from the minimum: 8 of 10 gives 0.8.
    EXPECT_FLOAT_EQ(0.8f, kRange.GetLevel());
}

// The fields apply through the setters in file order: base, flag, bounds, step, value.
TEST(GUIRange, ReadsItsRecordThroughTheSetters)
{
    MemoryStreamReader kReader;
    // Bounds arrive reversed as 10 and 0 and are swapped to 0..10; the value 10 is off the step-3
    // grid and extremes are not valid, so it snaps to 9.
    kReader.Add("ClassVersion", 1)
        .Add("Base", 0x101)
        .Add("ExtremeLevelsAreAlwaysValid", false)
        .Add("MinValue", 10)
        .Add("MaxValue", 0)
        .Add("StepSize", 3)
        .Add("Value", 10);
    CGUIRange kRange;
    kRange.ReadFromStream();
    // Zero remaining entries show that ReadFromStream used all seven fields.
    EXPECT_EQ(0u, kReader.GetRemaining());
    EXPECT_EQ(CGUIRange::BASE_AT_MAXIMUM, kRange.GetBase());
    EXPECT_EQ(0, kRange.GetMinValue());
    EXPECT_EQ(10, kRange.GetMaxValue());
    EXPECT_EQ(3u, kRange.GetStepSize());
    EXPECT_EQ(9, kRange.GetValue());
    EXPECT_FLOAT_EQ(0.9f, kRange.GetLevel());
}

TEST(GUIRange, ReportsBadRecords)
{
    {
        MemoryStreamReader kReader;
        // An unknown base is reported and skipped; the rest of the record still applies, so the
        // value is 2.
        kReader.Add("ClassVersion", 1).Add("Base", 7).Add("ExtremeLevelsAreAlwaysValid", true);
        kReader.Add("MinValue", 0).Add("MaxValue", 4).Add("StepSize", 1).Add("Value", 2);
        CGUIRange kRange;
        testing::internal::CaptureStdout();
        kRange.ReadFromStream();
        EXPECT_EQ("ERROR: CGUIRange::ReadFromStream: Unknown base 7, the base is kept.\n",
                  testing::internal::GetCapturedStdout());
        EXPECT_EQ(CGUIRange::BASE_AT_MINIMUM, kRange.GetBase());
        EXPECT_EQ(2, kRange.GetValue());
    }
    {
        MemoryStreamReader kReader;
        // A newer class version is logged and then thrown as a streaming exception before any
        // field is read.
        kReader.Add("ClassVersion", 2);
        CGUIRange kRange;
        testing::internal::CaptureStdout();
        EXPECT_THROW(kRange.ReadFromStream(), CGUIStreamingException);
        EXPECT_EQ("ERROR: GUIRange::ReadFromStream: Incompatible class version! Current version is 1, read "
                  "version is 2.\n",
                  testing::internal::GetCapturedStdout());
    }
}

TEST(GUIRange, WritesWhatItReadsBack)
{
    CGUIRange kOriginal;
    // Starting at -50 with step 6, twenty steps reach exactly 70, so the maximum lies on the grid
    // and reads back with level 1.0.
    Prepare(kOriginal, {-50, 70, 6, true, CGUIRange::BASE_AT_MAXIMUM, 70});
    MemoryStreamWriter kWriter;
    kOriginal.WriteToStream(false);
    MemoryStreamReader kReader(kWriter.GetEntries());
    CGUIRange kRead;
    kRead.ReadFromStream();
    EXPECT_EQ(0u, kReader.GetRemaining());
    EXPECT_EQ(kOriginal.GetBase(), kRead.GetBase());
    EXPECT_TRUE(kRead.GetExtremeLevelsAlwaysValid());
    EXPECT_EQ(-50, kRead.GetMinValue());
    EXPECT_EQ(70, kRead.GetMaxValue());
    EXPECT_EQ(6u, kRead.GetStepSize());
    EXPECT_EQ(70, kRead.GetValue());
    EXPECT_FLOAT_EQ(1.0f, kRead.GetLevel());
}
