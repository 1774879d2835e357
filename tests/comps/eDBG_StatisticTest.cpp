/*
 * Tests the debug performance counters and the statistic that holds them, with time driven by the
 * TestClock. Set starts a timed span and Add ends it and adds it to the total, while GetMS divides
 * the total by its argument. The history variant closes each frame with Nextframe and reports over
 * the most recent frames. eDBG_Statistic owns a frame counter and lists of added counters, and
 * deletes them all on Shutdown.
 */
#include "tests/support/TestClock.h"

#include "comps/eC/code/eDBG_PerfCounter.h"
#include "comps/eC/code/eDBG_PerfCounterH.h"
#include "comps/eC/code/eDBG_Statistic.h"

#include <gtest/gtest.h>

#include <string>

TEST(eDBG_PerfCounter, AccumulatesTimedOperations)
{
    TestClock kClock;
    eDBG_PerfCounter kCounter("Blit", 3);
    EXPECT_STREQ("Blit", kCounter.GetName());
    char acText[eDBG_COUNTER_TEXT_SIZE] = "untouched";
    // With no samples yet, Get returns nullptr and leaves the buffer untouched.
    EXPECT_EQ(nullptr, kCounter.Get(acText, 1));
    EXPECT_STREQ("untouched", acText);

    kCounter.Set(0.0f);
    kClock.Advance(5);
    kCounter.Add(0.0f);
    // The time between Add and the next Set is not added.
    kClock.Advance(100); // not timed
    kCounter.Set(0.0f);
    kClock.Advance(7);
    kCounter.Add(0.0f);
    EXPECT_EQ(2u, kCounter.GetSamples());
    // The two spans give 5 + 7 = 12 ms; GetMS(2) divides that by 2 to give 6.
    EXPECT_FLOAT_EQ(12.0f, kCounter.GetMS(1));
    EXPECT_FLOAT_EQ(6.0f, kCounter.GetMS(2));
    EXPECT_EQ(acText, kCounter.Get(acText, 2));
    // Get writes the value with four decimals and returns the buffer it was given.
    EXPECT_STREQ("6.0000", acText);
    kCounter.Show(2);
}

TEST(eDBG_PerfCounterH, AveragesTheLastTenFrames)
{
    TestClock kClock;
    eDBG_PerfCounterH kCounter("Frame", 0);
    char acText[eDBG_COUNTER_TEXT_SIZE];
    for (unsigned int uiFrame = 1; uiFrame <= 12; ++uiFrame)
    {
        kCounter.Set(0.0f);
        kClock.Advance(10 * uiFrame);
        kCounter.Add(0.0f);
        // Before the first frame is closed the history has nothing to report.
        if (uiFrame == 1)
        {
            EXPECT_EQ(nullptr, kCounter.Get(acText, 1));
        }
        // After twelve frames GetMS averages frames 3 to 12: (30 + 40 + ... + 120) / 10 = 750 / 10
        // = 75.
        kCounter.Nextframe();
        if (uiFrame == 3)
        {
            EXPECT_FLOAT_EQ(20.0f, kCounter.GetMS(7)); // (10 + 20 + 30) / 3, the divisor is not used
            EXPECT_STREQ("20.0000", kCounter.Get(acText, 1));
        }
    }
    // Frames 3 to 12: 30 ms to 120 ms.
    EXPECT_FLOAT_EQ(75.0f, kCounter.GetMS(1));
    EXPECT_EQ(780000u, kCounter.GetTotal()); // microseconds of all twelve frames
    EXPECT_EQ(12u, kCounter.GetSamples());
}

TEST(eDBG_StatCounter, LongNamesStayTerminated)
{
    std::string sLong(100, 'n');
    eDBG_PerfCounter kCounter(sLong.c_str(), 0);
    // Names are cut to 63 characters so the terminator still fits.
    EXPECT_EQ(std::string(63, 'n'), kCounter.GetName());
}

TEST(eDBG_Statistic, OwnsItsFrameCounterAndLists)
{
    eDBG_Statistic kStatistic;
    ASSERT_NE(nullptr, kStatistic.GetFrameCounter());
    EXPECT_STREQ("FPS", kStatistic.GetFrameCounter()->GetName());
    EXPECT_TRUE(kStatistic.AddCounter(0, new eDBG_PerfCounter("a", 0)));
    EXPECT_TRUE(kStatistic.AddCounter(0, new eDBG_PerfCounterH("b", 0)));
    EXPECT_TRUE(kStatistic.AddCounter(1, new eDBG_PerfCounter("c", 0)));
    EXPECT_EQ(2u, kStatistic.GetCounterCount(0));
    EXPECT_EQ(1u, kStatistic.GetCounterCount(1));
    eDBG_PerfCounter kKept("kept", 0);
    // List 2 refuses the counter, so kKept stays with the test and is never deleted.
    EXPECT_FALSE(kStatistic.AddCounter(2, &kKept));

    // Shutdown deletes everything (the leak checker watches); a second one is harmless.
    kStatistic.Shutdown();
    // After Shutdown the frame counter is gone and later adds are refused.
    EXPECT_EQ(nullptr, kStatistic.GetFrameCounter());
    EXPECT_EQ(0u, kStatistic.GetCounterCount(0));
    EXPECT_FALSE(kStatistic.AddCounter(0, &kKept));
    kStatistic.Shutdown();
}
