// Kernel semaphores on the host: a count under a mutex and a condition variable.
#include "platform/host/HostKernel.h"
#include "platform/HostClockInternal.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

namespace
{
struct Semaphore
{
    std::mutex kLock;
    std::condition_variable kGiven;
    UBaseType_t uiCount = 0;
    UBaseType_t uiMax = 1;
    // Tasks blocked on the idle-driven clock until this semaphore is given.
    uint32_t uiBlockedTasks = 0;
};
}

QueueHandle_t xQueueGenericCreate(UBaseType_t length, UBaseType_t itemSize, uint8_t queueType)
{
    (void)queueType;
    // The system uses queues only as semaphores; queues that carry items are not provided.
    if (itemSize != 0 || length == 0)
        return nullptr;
    // The control block comes from the kernel heap, so creation fails when it is exhausted.
    void* memory = pvPortMalloc(sizeof(Semaphore));
    if (!memory)
        return nullptr;
    Semaphore* semaphore = new (memory) Semaphore();
    semaphore->uiMax = length;
    return semaphore;
}

BaseType_t xQueueGenericSend(QueueHandle_t queue, const void* item, TickType_t ticksToWait,
                             BaseType_t copyPosition)
{
    (void)item;
    (void)ticksToWait;
    (void)copyPosition;
    if (!queue)
        return errQUEUE_FULL;
    Semaphore* semaphore = static_cast<Semaphore*>(queue);
    bool blockedTasks = false;
    {
        std::lock_guard<std::mutex> guard(semaphore->kLock);
        // A give on a free binary semaphore fails; it is not counted twice.
        if (semaphore->uiCount >= semaphore->uiMax)
            return errQUEUE_FULL;
        ++semaphore->uiCount;
        blockedTasks = semaphore->uiBlockedTasks > 0;
    }
    semaphore->kGiven.notify_one();
    // A task blocked on the idle-driven clock waits for changes, not on kGiven. Only a
    // give that such a task waits for wakes the clock's waiters: the lock of every
    // reference count is a semaphore, and waking every device thread at each of its
    // gives made a drawing pass pay for the host's thread switches.
    if (blockedTasks && HostClock_IsIdleDriven())
        HostClock_WakeWaiters();
    return pdPASS;
}

BaseType_t xQueueSemaphoreTake(QueueHandle_t queue, TickType_t ticksToWait)
{
    if (!queue)
        return pdFALSE;
    Semaphore* semaphore = static_cast<Semaphore*>(queue);
    std::unique_lock<std::mutex> lock(semaphore->kLock);
    if (semaphore->uiCount == 0 && ticksToWait != 0 && HostClock_IsIdleDrivenTask())
    {
        // On the idle-driven clock the task counts as blocked while it waits; the
        // clock reaches the deadline only once every task is blocked.
        const bool forever = ticksToWait == portMAX_DELAY;
        // Read past the poll detection of xTaskGetTickCount: this task must not
        // block on the clock while it holds the semaphore's lock.
        const TickType_t deadline = HostClock_Read().uiTick + ticksToWait;
        for (;;)
        {
            uint32_t seen = HostClock_GetChangeSequence();
            if (semaphore->uiCount > 0)
                break;
            ++semaphore->uiBlockedTasks;
            lock.unlock();
            bool reached = HostClock_BlockTask(seen, !forever, deadline, true);
            lock.lock();
            --semaphore->uiBlockedTasks;
            if (reached && semaphore->uiCount == 0)
                return pdFALSE;
            if (!HostClock_IsIdleDrivenTask())
                break;
        }
    }
    if (semaphore->uiCount == 0 && ticksToWait != 0)
    {
        if (ticksToWait == portMAX_DELAY)
        {
            semaphore->kGiven.wait(lock, [semaphore] { return semaphore->uiCount > 0; });
        }
        else if (HostClock_IsManual())
        {
            // The test clock does not run by itself: the wait ends at once at its deadline.
            // Moving the clock lets the device threads deliver what fell due, and one of
            // them may give this semaphore, so the lock is not held meanwhile.
            TickType_t deadline = xTaskGetTickCount() + ticksToWait;
            lock.unlock();
            HostClock_AdvanceTo(deadline);
            lock.lock();
        }
        else
        {
            semaphore->kGiven.wait_for(lock, std::chrono::milliseconds(ticksToWait),
                                       [semaphore] { return semaphore->uiCount > 0; });
        }
    }
    if (semaphore->uiCount == 0)
        return pdFALSE;
    --semaphore->uiCount;
    return pdTRUE;
}

void vQueueDelete(QueueHandle_t queue)
{
    if (!queue)
        return;
    Semaphore* semaphore = static_cast<Semaphore*>(queue);
    semaphore->~Semaphore();
    vPortFree(semaphore);
}
