#ifndef TEST_CLOCK_H
#define TEST_CLOCK_H

#include "platform/host/HostKernel.h"

// Switches the kernel to the manual test clock for one scope, starting at a given tick.
class TestClock
{
public:
    explicit TestClock(TickType_t start = 1000)
    {
        HostClock_SetManual(true);
        HostClock_Set(start);
    }
    ~TestClock()
    {
        HostClock_SetIdleDriven(false);
        HostClock_SetManual(false);
    }

    TickType_t Now() const { return xTaskGetTickCount(); }
    void Advance(TickType_t ticks) { HostClock_Advance(ticks); }
    // From now on tasks wait for the clock, and AdvanceWhenIdle moves it.
    void DriveByIdle() { HostClock_SetIdleDriven(true); }
    // The bound is real time and only stops a hung test.
    bool AdvanceWhenIdle(uint32_t guardMs = 30000) { return HostClock_AdvanceWhenIdle(guardMs); }
    bool WaitForIdle(uint32_t guardMs = 30000) { return HostClock_WaitForIdle(guardMs); }

    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;
};

#endif
