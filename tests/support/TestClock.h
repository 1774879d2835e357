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
    ~TestClock() { HostClock_SetManual(false); }

    TickType_t Now() const { return xTaskGetTickCount(); }
    void Advance(TickType_t ticks) { HostClock_Advance(ticks); }

    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;
};

#endif
