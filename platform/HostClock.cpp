// Kernel time on the host: a 1 ms tick from the monotonic clock, or the test clock.
#include "platform/host/HostKernel.h"
#include "platform/HostClockInternal.h"
#include "platform/HostNeverDestroyed.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
std::atomic<bool> s_bManual{false};
std::atomic<TickType_t> s_uiManualTick{0};
std::atomic<uint32_t> s_uiTimeline{0};
// Idle-driven mode: tasks wait for the clock instead of moving it.
std::atomic<bool> s_bIdleDriven{false};
// Set on the threads that run kernel tasks.
thread_local bool t_bTask = false;
// A task's reads of one tick value since it last blocked or saw the tick move.
thread_local TickType_t t_uiSeenTick = 0;
thread_local uint32_t t_uiSameReads = 0;
enum { SPIN_READS = 32 };

// A task blocked in a wait of the idle-driven clock. Whoever ends the wait marks
// it runnable under the lock, so the task counts as runnable from that moment on.
struct Waiter
{
    bool bTimed;
    TickType_t uiDeadline;
    bool bOnChange;  // also ends at any other change (a semaphore given)
    bool bWoken;
};

// Never destroyed (HostNeverDestroyed): a task that sleeps on the test clock while
// the process exits still reports the move of the clock through it.
struct Changes
{
    std::mutex kLock;
    std::condition_variable kChanged;
    uint32_t uiSequence = 0;  // guarded by kLock
    // Guarded by kLock: tasks that are not blocked, and the blocked ones.
    int32_t iRunnable = 0;
    std::vector<Waiter*> kWaiters;
    std::condition_variable kIdle;  // a task blocked, or a task ended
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

// Marks blocked tasks runnable: all of them (something they wait for may have
// happened), or those whose deadline the clock reached. Called with kLock held.
void WakeTasks(Changes& changes, bool all)
{
    TickType_t now = s_uiManualTick.load();
    for (Waiter* waiter : changes.kWaiters)
    {
        if (waiter->bWoken)
            continue;
        bool due = waiter->bTimed && static_cast<int32_t>(waiter->uiDeadline - now) <= 0;
        if ((all && waiter->bOnChange) || due)
        {
            waiter->bWoken = true;
            ++changes.iRunnable;
        }
    }
}

void WakeAllTasks()
{
    Changes& changes = HostNeverDestroyed<Changes>();
    {
        std::lock_guard<std::mutex> guard(changes.kLock);
        WakeTasks(changes, true);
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
    if (!s_bManual.load())
        return RealTick();
    TickType_t now = s_uiManualTick.load();
    if (!t_bTask || !s_bIdleDriven.load())
        return now;
    // A task that keeps reading one tick without blocking polls the clock, as the
    // main loop does for a deadline closer than its sleep step. On the board the
    // tick moves on meanwhile; here the poller blocks until the next tick, after a
    // number of reads that depends only on the code it runs.
    if (now != t_uiSeenTick)
    {
        t_uiSeenTick = now;
        t_uiSameReads = 0;
    }
    else if (++t_uiSameReads >= SPIN_READS)
    {
        HostClock_BlockTask(0, true, now + 1, false);
        now = s_uiManualTick.load();
        t_uiSeenTick = now;
    }
    return now;
}

void vTaskDelay(TickType_t ticks)
{
    if (ticks > 0 && s_bIdleDriven.load() && t_bTask)
    {
        HostClock_BlockTask(0, true, s_uiManualTick.load() + ticks, false);
        return;
    }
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
    if (s_bIdleDriven.load())
        WakeAllTasks();
    NotifyChange();
}

void HostClock_TaskStarted(void)
{
    Changes& changes = HostNeverDestroyed<Changes>();
    std::lock_guard<std::mutex> guard(changes.kLock);
    ++changes.iRunnable;
}

void HostClock_TaskEnded(void)
{
    Changes& changes = HostNeverDestroyed<Changes>();
    {
        std::lock_guard<std::mutex> guard(changes.kLock);
        --changes.iRunnable;
    }
    changes.kIdle.notify_all();
}

void HostClock_MarkTaskThread(void)
{
    t_bTask = true;
}

bool HostClock_IsIdleDriven(void)
{
    return s_bIdleDriven.load();
}

bool HostClock_IsIdleDrivenTask(void)
{
    return t_bTask && s_bIdleDriven.load();
}

bool HostClock_BlockTask(uint32_t seen, bool timed, TickType_t deadline, bool onChange)
{
    Changes& changes = HostNeverDestroyed<Changes>();
    std::unique_lock<std::mutex> lock(changes.kLock);
    const auto reached = [&] {
        return timed && static_cast<int32_t>(deadline - s_uiManualTick.load()) <= 0;
    };
    if (!s_bIdleDriven.load() || reached() || (onChange && changes.uiSequence != seen))
        return reached();
    t_uiSameReads = 0;
    Waiter waiter{timed, deadline, onChange, false};
    changes.kWaiters.push_back(&waiter);
    --changes.iRunnable;
    changes.kIdle.notify_all();
    changes.kChanged.wait(lock, [&waiter] { return waiter.bWoken; });
    for (size_t i = 0; i < changes.kWaiters.size(); ++i)
    {
        if (changes.kWaiters[i] == &waiter)
        {
            changes.kWaiters.erase(changes.kWaiters.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return reached();
}

void HostClock_SetIdleDriven(bool idleDriven)
{
    s_bIdleDriven.store(idleDriven);
    if (!idleDriven)
    {
        // Tasks still blocked go on as on the manual clock.
        Changes& changes = HostNeverDestroyed<Changes>();
        {
            std::lock_guard<std::mutex> guard(changes.kLock);
            for (Waiter* waiter : changes.kWaiters)
            {
                if (!waiter->bWoken)
                {
                    waiter->bWoken = true;
                    ++changes.iRunnable;
                }
            }
        }
        changes.kChanged.notify_all();
    }
}

bool HostClock_WaitForIdle(uint32_t realTimeoutMs)
{
    Changes& changes = HostNeverDestroyed<Changes>();
    std::unique_lock<std::mutex> lock(changes.kLock);
    return changes.kIdle.wait_for(lock, std::chrono::milliseconds(realTimeoutMs),
                                  [&changes] { return changes.iRunnable <= 0; });
}

bool HostClock_AdvanceWhenIdle(uint32_t realTimeoutMs)
{
    Changes& changes = HostNeverDestroyed<Changes>();
    TickType_t next;
    {
        std::unique_lock<std::mutex> lock(changes.kLock);
        if (!changes.kIdle.wait_for(lock, std::chrono::milliseconds(realTimeoutMs),
                                    [&changes] { return changes.iRunnable <= 0; }))
            return false;
        TickType_t now = s_uiManualTick.load();
        bool found = false;
        next = now;
        for (const Waiter* waiter : changes.kWaiters)
        {
            if (waiter->bWoken || !waiter->bTimed)
                continue;
            if (!found || static_cast<int32_t>(waiter->uiDeadline - next) < 0)
                next = waiter->uiDeadline;
            found = true;
        }
        if (!found)
            return false;
    }
    // The devices deliver what fell due before any task sees the new time.
    HostClock_AdvanceTo(next);
    {
        std::lock_guard<std::mutex> guard(changes.kLock);
        WakeTasks(changes, false);
    }
    changes.kChanged.notify_all();
    return true;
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
