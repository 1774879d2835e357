// Kernel time on the host: a 1 ms tick from the monotonic clock, or the test clock.
#include "platform/host/HostKernel.h"
#include "platform/HostClockInternal.h"
#include "platform/HostNeverDestroyed.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
std::atomic<bool> s_bManual{false};
std::atomic<TickType_t> s_uiManualTick{0};
std::atomic<uint32_t> s_uiTimeline{0};

// Never destroyed (HostNeverDestroyed): a task that sleeps on the test clock while
// the process exits still reports the move of the clock through it.
struct Changes
{
    std::mutex kLock;
    std::condition_variable kChanged;
    uint32_t uiSequence = 0;  // guarded by kLock
};

// Few devices exist, so a fixed table read without a lock suffices.
enum { MAX_SETTLE_HOOKS = 8 };
std::atomic<HostClockSettleHook_t> s_apSettleHooks[MAX_SETTLE_HOOKS];
std::mutex s_kHookLock;

TickType_t RealTick()
{
    static const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - kStart;
    // The tick counter wraps at 32 bits, as the kernel's does.
    return static_cast<TickType_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void NotifyChange()
{
    Changes& changes = HostNeverDestroyed<Changes>();
    {
        std::lock_guard<std::mutex> guard(changes.kLock);
        ++changes.uiSequence;
    }
    changes.kChanged.notify_all();
}

// After a forward move of the test clock: wake the device threads, then let each
// device deliver what fell due before the mover sees the new time.
void ClockMovedForward()
{
    NotifyChange();
    for (auto& hook : s_apSettleHooks)
    {
        HostClockSettleHook_t settle = hook.load();
        if (settle)
            settle();
    }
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
        ClockMovedForward();
        // Other tasks still get to run, as they would while this one is blocked.
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ticks));
}

void HostClock_SetManual(bool manual)
{
    if (manual == s_bManual.load())
        return;
    if (manual)
        s_uiManualTick.store(RealTick());
    s_bManual.store(manual);
    s_uiTimeline.fetch_add(1);
    NotifyChange();
}

bool HostClock_IsManual(void)
{
    return s_bManual.load();
}

void HostClock_Advance(TickType_t ticks)
{
    s_uiManualTick.fetch_add(ticks);
    ClockMovedForward();
}

void HostClock_Set(TickType_t tick)
{
    s_uiManualTick.store(tick);
    s_uiTimeline.fetch_add(1);
    NotifyChange();
}

void HostClock_AdvanceTo(TickType_t deadline)
{
    TickType_t now = s_uiManualTick.load();
    // Compare as a wrapping difference so a deadline across the 32-bit wrap works.
    bool moved = false;
    while (static_cast<int32_t>(deadline - now) > 0)
    {
        if (s_uiManualTick.compare_exchange_weak(now, deadline))
        {
            moved = true;
            break;
        }
    }
    if (moved)
        ClockMovedForward();
}

HostClockReading_t HostClock_Read(void)
{
    // The timeline is read before and after, so tick and timeline belong together.
    for (;;)
    {
        uint32_t timeline = s_uiTimeline.load();
        bool manual = s_bManual.load();
        TickType_t tick = manual ? s_uiManualTick.load() : RealTick();
        if (s_uiTimeline.load() == timeline)
            return HostClockReading_t{tick, timeline, manual};
    }
}

uint32_t HostClock_GetChangeSequence(void)
{
    Changes& changes = HostNeverDestroyed<Changes>();
    std::lock_guard<std::mutex> guard(changes.kLock);
    return changes.uiSequence;
}

void HostClock_WaitForChange(uint32_t seen, uint32_t realTimeoutMs)
{
    Changes& changes = HostNeverDestroyed<Changes>();
    std::unique_lock<std::mutex> lock(changes.kLock);
    changes.kChanged.wait_for(lock, std::chrono::milliseconds(realTimeoutMs),
                              [&changes, seen] { return changes.uiSequence != seen; });
}

void HostClock_WakeWaiters(void)
{
    NotifyChange();
}

void HostClock_AddSettleHook(HostClockSettleHook_t hook)
{
    std::lock_guard<std::mutex> guard(s_kHookLock);
    for (auto& slot : s_apSettleHooks)
    {
        HostClockSettleHook_t present = slot.load();
        if (present == hook)
            return;
        if (!present)
        {
            slot.store(hook);
            return;
        }
    }
}
