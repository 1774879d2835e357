// Kernel time on the host: a 1 ms tick from the monotonic clock, or the test clock.
#include "HostKernel.h"
#include "HostClockInternal.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
std::atomic<bool> s_bManual{false};
std::atomic<TickType_t> s_uiManualTick{0};

TickType_t RealTick()
{
    static const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - kStart;
    // The tick counter wraps at 32 bits, as the kernel's does.
    return static_cast<TickType_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
}

TickType_t xTaskGetTickCount(void)
{
    return s_bManual.load() ? s_uiManualTick.load() : RealTick();
}

void vTaskDelay(TickType_t ticks)
{
    if (s_bManual.load())
    {
        s_uiManualTick.fetch_add(ticks);
        // Other tasks still get to run, as they would while this one is blocked.
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ticks));
}

void HostClock_SetManual(bool manual)
{
    if (manual && !s_bManual.load())
        s_uiManualTick.store(RealTick());
    s_bManual.store(manual);
}

bool HostClock_IsManual(void)
{
    return s_bManual.load();
}

void HostClock_Advance(TickType_t ticks)
{
    s_uiManualTick.fetch_add(ticks);
}

void HostClock_Set(TickType_t tick)
{
    s_uiManualTick.store(tick);
}

void HostClock_AdvanceTo(TickType_t deadline)
{
    TickType_t now = s_uiManualTick.load();
    // Compare as a wrapping difference so a deadline across the 32-bit wrap works.
    while (static_cast<int32_t>(deadline - now) > 0 &&
           !s_uiManualTick.compare_exchange_weak(now, deadline))
    {
    }
}
