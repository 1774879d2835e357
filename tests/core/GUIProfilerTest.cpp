/*
 * Tests the profiler that the component manager hands out, with time moved only by a TestClock so
 * every measured span is exact. SetUp creates and fetches the registered profiler, and TearDown
 * deletes it along with the timer singleton, so each test starts fresh. Some tests write a
 * frame-rate counter's fields and call Recalculate directly. Others wrap clock advances in the
 * begin and end hooks for redraws, refreshes and main-loop passes, then compare the texts, the
 * console line, the line count or the timer registration.
 */
#include "core/GUIProfiler.h"

#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "tests/support/StringText.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class GUIProfilerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The pointer is read back from the component manager, so the tests hold the very object
        // that CreateInstance registered.
        CGUIProfiler::CreateInstance();
        m_pkProfiler = &CGUIComponentManager::GetInstance().GetProfiler();
    }
    void TearDown() override
    {
        // TimerRegistration deletes the profiler itself and nulls this pointer, which makes this
        // delete a no-op there.
        delete m_pkProfiler;
        // The timer singleton goes too, so the next test's registration checks start from a fresh
        // timer.
        CGUITimer::DeleteInstance();
    }

    // True while the profiler is registered with the timer as an animated object.
    bool OnTimer() const { return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkProfiler); }

    TestClock m_kClock;
    CGUIProfiler* m_pkProfiler = nullptr;
};
}  // namespace

TEST_F(GUIProfilerTest, OneProfilerRegistered)
{
    // A second CreateInstance must leave the first registration in place; the new profiler is
    // inactive and shows no lines.
    CGUIProfiler::CreateInstance();
    EXPECT_EQ(m_pkProfiler, &CGUIComponentManager::GetInstance().GetProfiler());
    EXPECT_FALSE(m_pkProfiler->IsActive());
    EXPECT_EQ(0u, m_pkProfiler->GetLineCount());
}

// Frames per accumulated second, capped at 9999; below a millisecond the last rate
// stays and the frames and time wait for the next evaluation.
TEST_F(GUIProfilerTest, FrameRateTexts)
{
    CGUIProfiler::CGUIFramerateCounter kCounter("FPS:");
    struct Case_t
    {
        uint32_t uiFrames;
        uint64_t ullMicroseconds;
        const char* pcText;
        bool bKept;
    };
    // 30 frames in 1.5 s give 20; 100000 frames in 1 ms would be 100000000 per second and are
    // capped at 9999; 0 µs and 999 µs leave the last text and keep the counts; 7 frames in 1 s
    // give 7.
    const Case_t kCases[] = {
        {30, 1500000, "FPS:20", false}, {100000, 1000, "FPS:9999", false}, {5, 0, "FPS:9999", true},
        {1, 999, "FPS:9999", true},     {7, 1000000, "FPS:7", false},
    };
    for (const Case_t& kCase : kCases)
    {
        // The counter's fields are set directly, so Recalculate sees exactly these frames and
        // microseconds.
        kCounter.m_uiFrames = kCase.uiFrames;
        kCounter.m_ullAccumulated = kCase.ullMicroseconds;
        kCounter.Recalculate();
        EXPECT_EQ(kCase.pcText, ToStd(kCounter.m_kText));
        // An evaluated case resets both the frame count and the time to zero, while a kept case
        // leaves them untouched.
        EXPECT_EQ(kCase.bKept ? kCase.uiFrames : 0u, kCounter.m_uiFrames);
        EXPECT_EQ(kCase.bKept ? kCase.ullMicroseconds : 0u, kCounter.m_ullAccumulated);
    }
}

// Redraws that all fit inside one tick add no time; "FPS:" gets its number as soon
// as one of them spans a tick, counting the frames before it too.
TEST_F(GUIProfilerTest, FastRedrawsGetARateOnceTimeGathers)
{
    m_pkProfiler->SetActive(true);
    m_pkProfiler->SetFPSActive(true);
    for (int i = 0; i < 3; ++i)
    {
        // Start and end fall on the same tick, so each of these three frames adds no time and
        // "FPS:" stays without a number.
        m_kClock.Advance(250);
        m_pkProfiler->StartMeasurementFPS();
        m_pkProfiler->EndMeasurementFPS();
        EXPECT_EQ("FPS:", ToStd(m_pkProfiler->GetCounterText(0)));
    }
    m_kClock.Advance(250);
    m_pkProfiler->StartMeasurementFPS();
    // The fourth frame spans 1 ms; 4 frames in 0.001 s give 4000.
    m_kClock.Advance(1);
    m_pkProfiler->EndMeasurementFPS();
    // Four frames in 1 ms of redrawing.
    EXPECT_EQ("FPS:4000", ToStd(m_pkProfiler->GetCounterText(0)));
}

// "FPS:" counts the time inside the redraws, "AbsFPS:" the time between their ends.
TEST_F(GUIProfilerTest, FrameRatesFromTheRedrawHooks)
{
    m_pkProfiler->SetActive(true);
    m_pkProfiler->SetFPSActive(true);
    for (int i = 0; i < 10; ++i)
    {
        // Each pass waits 15 ms and redraws for 5 ms: 10 frames in 50 ms of redrawing give 200,
        // and 10 frames over 200 ms give 50.
        m_kClock.Advance(15);
        m_pkProfiler->StartMeasurementFPS();
        m_kClock.Advance(5);
        m_pkProfiler->EndMeasurementFPS();
    }
    // 10 redraws of 5 ms in 200 ms.
    EXPECT_EQ("FPS:200", ToStd(m_pkProfiler->GetCounterText(0)));
    // Index 0 is the "FPS:" counter and index 1 the "AbsFPS:" counter.
    EXPECT_EQ("AbsFPS:50", ToStd(m_pkProfiler->GetCounterText(1)));
}

TEST_F(GUIProfilerTest, CPULoadOfAPass)
{
    m_pkProfiler->SetActive(true);
    m_pkProfiler->SetCPUProfilingActive(true);
    struct Case_t
    {
        unsigned int uiWait;
        unsigned int uiWork;
        const char* pcText;
    };
    // The load is rounded up; a pass without work is 0.
    const Case_t kCases[] = {{30, 10, "CPU: 25%"}, {2, 1, "CPU: 34%"}, {0, 5, "CPU: 100%"}, {8, 0, "CPU: 0%"}};
    for (const Case_t& kCase : kCases)
    {
        // The wait runs from BeginLoop to BeginProcess and the work from BeginProcess to EndLoop.
        m_pkProfiler->BeginLoop();
        m_kClock.Advance(kCase.uiWait);
        m_pkProfiler->BeginProcess();
        m_kClock.Advance(kCase.uiWork);
        m_pkProfiler->EndLoop();
        EXPECT_EQ(kCase.pcText, ToStd(m_pkProfiler->GetCPUText()));
    }
}

TEST_F(GUIProfilerTest, RunningTimeAndConsoleLine)
{
    m_pkProfiler->SetRunningTimeActive(true);
    m_pkProfiler->SetCPUProfilingActive(true);
    m_pkProfiler->SetFPSActive(true);
    m_pkProfiler->SetActive(true);
    m_pkProfiler->SetDisplayActive(true);
    m_pkProfiler->BeginLoop();
    m_kClock.Advance(30);
    m_pkProfiler->BeginProcess();
    m_kClock.Advance(10);
    m_pkProfiler->EndLoop();
    // After the 40 ms pass the total reaches 3725000 ms, which is 3725 s, or 1 h 2 min 5 s.
    m_kClock.Advance(3725000 - 40);

    testing::internal::CaptureStdout();
    // Without console output DoAnimate prints nothing yet still refreshes the running-time text.
    m_pkProfiler->DoAnimate(1.0f);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ("Time: 1:02:05", ToStd(m_pkProfiler->GetRunningTimeText()));

    m_pkProfiler->SetConsoleOutputActive(true);
    testing::internal::CaptureStdout();
    m_pkProfiler->DoAnimate(1.0f);
    // The CPU load of the single pass appears, and the frame-rate texts are still empty because no
    // redraw was measured.
    EXPECT_EQ("INFO: GUIProfiler: CPU: 25% | FPS: | AbsFPS: | \n", testing::internal::GetCapturedStdout());
}

TEST_F(GUIProfilerTest, SwitchesChangeTheLineCountOnce)
{
    struct Step_t
    {
        void (CGUIProfiler::*pfnSwitch)(const bool&);
        bool bOn;
        uint32_t uiLines;
    };
    // FPS adds 2 lines and a repeated switch-on adds none; CPU adds 1 and memory 4 (3 to 7);
    // switching off removes the same counts: 7 to 5, to 1, to 0.
    const Step_t kSteps[] = {
        {&CGUIProfiler::SetFPSActive, true, 2},          {&CGUIProfiler::SetFPSActive, true, 2},
        {&CGUIProfiler::SetCPUProfilingActive, true, 3}, {&CGUIProfiler::SetMemoryProfilingActive, true, 7},
        {&CGUIProfiler::SetFPSActive, false, 5},         {&CGUIProfiler::SetMemoryProfilingActive, false, 1},
        {&CGUIProfiler::SetCPUProfilingActive, false, 0},
    };
    CGUIProfiler& kProfiler = *m_pkProfiler;
    for (const Step_t& kStep : kSteps)
    {
        (kProfiler.*kStep.pfnSwitch)(kStep.bOn);
        EXPECT_EQ(kStep.uiLines, kProfiler.GetLineCount());
    }
}

// On the timer only while active and shown or logging.
TEST_F(GUIProfilerTest, TimerRegistration)
{
    m_pkProfiler->SetActive(true);
    // Being active alone does not register the profiler with the timer.
    EXPECT_FALSE(OnTimer());
    m_pkProfiler->SetDisplayActive(true);
    EXPECT_TRUE(OnTimer());
    m_pkProfiler->SetDisplayActive(false);
    EXPECT_FALSE(OnTimer());
    m_pkProfiler->SetConsoleOutputActive(true);
    EXPECT_TRUE(OnTimer());
    m_pkProfiler->SetActive(false);
    EXPECT_FALSE(OnTimer());
    m_pkProfiler->SetActive(true);
    delete m_pkProfiler;
    m_pkProfiler = nullptr;
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasProfiler());
    // Deleting a registered profiler unregisters it from the manager, and the timer's idle time is
    // back at 1000.
    EXPECT_EQ(1000u, CGUIComponentManager::GetInstance().GetTimer().GetIdleTime());
}

TEST_F(GUIProfilerTest, RedrawAndRefreshTimesInTheConsoleLine)
{
    m_pkProfiler->SetActive(true);
    m_pkProfiler->SetRedrawTimesActive(true);
    m_pkProfiler->SetConsoleOutputActive(true);
    m_pkProfiler->StartRedraw();
    m_kClock.Advance(7);
    m_pkProfiler->EndRedraw();
    m_pkProfiler->StartRefresh();
    m_kClock.Advance(3);
    m_pkProfiler->EndRefresh();
    // 7 ms between StartRedraw and EndRedraw and 3 ms between StartRefresh and EndRefresh.
    EXPECT_EQ("DRW: 7ms RFR: 3ms | ", ToStd(m_pkProfiler->ConsoleLine()));
}

// The memory group of the console line warns by the thresholds.
TEST_F(GUIProfilerTest, MemoryTextsAndTheirWarnings)
{
    m_pkProfiler->SetActive(true);
    m_pkProfiler->SetMemoryProfilingActive(true);
    struct Case_t
    {
        unsigned int uiWarning;
        unsigned int uiAlert;
        const char* pcPrefix;
    };
    // A warning of 0xFFFFFFF0 with the maximum alert gives no prefix; a warning of 0 gives
    // "WARNING"; both at 0 give "ALERT".
    const Case_t kCases[] = {{0xFFFFFFF0u, 0xFFFFFFFFu, "Used: "}, {0, 0xFFFFFFFFu, "WARNING Used: "}, {0, 0, "ALERT Used: "}};
    for (const Case_t& kCase : kCases)
    {
        m_pkProfiler->SetMemoryThresholds(kCase.uiWarning, kCase.uiAlert);
        const std::string kLine = ToStd(m_pkProfiler->ConsoleLine());
        // A find result of 0 means the line starts with the expected prefix.
        EXPECT_EQ(0u, kLine.find(kCase.pcPrefix)) << kLine;
        EXPECT_NE(std::string::npos, kLine.find(" Max: ")) << kLine;
        EXPECT_NE(std::string::npos, kLine.find(" LBlk: ")) << kLine;
        EXPECT_NE(std::string::npos, kLine.find(" Num: ")) << kLine;
    }
}
