#include "platform/host/HostBoard.h"
#include "platform/HostClockInternal.h"
#include "platform/host/HostKernel.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <atomic>
#include <thread>

namespace
{
// Restores the test program's heap budget after a test that shrinks it.
class BudgetGuard
{
public:
    BudgetGuard() : m_uiSaved(HostHeap_GetBudget()) {}
    ~BudgetGuard() { HostHeap_SetBudget(m_uiSaved); }

private:
    size_t m_uiSaved;
};
}

TEST(HostHeap, FreeSizeCountsBlocksWithOverheadAndBudgetRefusesExcess)
{
    BudgetGuard guard;
    size_t free = xPortGetFreeHeapSize();
    // A budget with room for exactly one 100-byte block (and its bookkeeping) more.
    HostHeap_SetBudget(HostHeap_GetBudget() - free + 100 + HOST_HEAP_BLOCK_OVERHEAD);
    ASSERT_EQ(100u + HOST_HEAP_BLOCK_OVERHEAD, xPortGetFreeHeapSize());

    void* block = pvPortMalloc(100);
    ASSERT_NE(nullptr, block);
    EXPECT_TRUE(HostHeap_Owns(block));
    EXPECT_EQ(0u, xPortGetFreeHeapSize());
    EXPECT_EQ(nullptr, pvPortMalloc(1));

    vPortFree(block);
    EXPECT_FALSE(HostHeap_Owns(block));
    EXPECT_EQ(100u + HOST_HEAP_BLOCK_OVERHEAD, xPortGetFreeHeapSize());
    EXPECT_EQ(nullptr, pvPortMalloc(101));
}

TEST(HostHeap, FreeHandsABlockOfTheCLibraryBackToIt)
{
    // The leak checker proves the block was freed; the heap's count stays put.
    const size_t free = xPortGetFreeHeapSize();
    void* block = std::malloc(64);
    ASSERT_NE(nullptr, block);
    EXPECT_FALSE(HostHeap_Owns(block));
    vPortFree(block);
    EXPECT_EQ(free, xPortGetFreeHeapSize());
}

TEST(HostSemaphore, BinaryGiveTakeAndTimeOutOnTheTestClock)
{
    TestClock clock(5000);
    QueueHandle_t semaphore = xQueueGenericCreate(1, 0, queueQUEUE_TYPE_BINARY_SEMAPHORE);
    ASSERT_NE(nullptr, semaphore);

    // Created taken; a give frees it, and a second give on a free semaphore fails.
    EXPECT_EQ(pdFALSE, xQueueSemaphoreTake(semaphore, 0));
    EXPECT_EQ(pdPASS, xQueueGenericSend(semaphore, nullptr, 0, queueSEND_TO_BACK));
    EXPECT_EQ(errQUEUE_FULL, xQueueGenericSend(semaphore, nullptr, 0, queueSEND_TO_BACK));

    EXPECT_EQ(pdTRUE, xQueueSemaphoreTake(semaphore, 0));
    EXPECT_EQ(5000u, clock.Now());

    // A taken semaphore times out at the deadline of the test clock.
    EXPECT_EQ(pdFALSE, xQueueSemaphoreTake(semaphore, 250));
    EXPECT_EQ(5250u, clock.Now());

    vQueueDelete(semaphore);
}

TEST(HostSemaphore, UnlimitedTakeWaitsForAGiveFromAnotherTask)
{
    QueueHandle_t semaphore = xQueueGenericCreate(1, 0, queueQUEUE_TYPE_BINARY_SEMAPHORE);
    ASSERT_NE(nullptr, semaphore);
    std::atomic<bool> given{false};
    std::thread giver([&] {
        given = true;
        xQueueGenericSend(semaphore, nullptr, 0, queueSEND_TO_BACK);
    });
    EXPECT_EQ(pdTRUE, xQueueSemaphoreTake(semaphore, portMAX_DELAY));
    EXPECT_TRUE(given.load());
    giver.join();
    vQueueDelete(semaphore);
}

TEST(HostSemaphore, CreationFailsWhenTheHeapIsExhausted)
{
    BudgetGuard guard;
    HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize());
    EXPECT_EQ(nullptr, xQueueGenericCreate(1, 0, queueQUEUE_TYPE_BINARY_SEMAPHORE));
}

TEST(HostClock, DelaysAdvanceTheTestClockInsteadOfWaiting)
{
    TestClock clock(0xFFFFFFF0u);
    vTaskDelay(10);
    EXPECT_EQ(0xFFFFFFFAu, xTaskGetTickCount());
    R_OS_TaskSleep(10000);
    // The tick count wraps at 32 bits.
    EXPECT_EQ(10000u - 6u, xTaskGetTickCount());
}

namespace
{
std::atomic<int> s_iTaskRuns{0};
std::atomic<int32_t> s_iTasksSeenByTask{0};

void CountingTask(void*)
{
    s_iTasksSeenByTask = R_OS_GetNumberOfTasks();
    ++s_iTaskRuns;
}

int SystemMainStartingOneTask()
{
    if (!R_OS_CreateTask("Korvel", CountingTask, nullptr, 0x8000, 1))
        return 1;
    return 0;
}
}

TEST(HostBoard, RunReturnsWhenTheSystemsTasksHaveEnded)
{
    s_iTaskRuns = 0;
    EXPECT_EQ(0, HostBoard_Run(SystemMainStartingOneTask, HostHeap_GetBudget()));
    EXPECT_EQ(1, s_iTaskRuns.load());
    // The task saw itself and, possibly, the board's "Main" task.
    EXPECT_GE(s_iTasksSeenByTask.load(), 1);
}

namespace
{
// A device that gives a semaphore when the test clock moves, as a driver's interrupt would.
std::atomic<QueueHandle_t> s_pGivenOnClockMove{nullptr};

void GiveOnClockMove()
{
    QueueHandle_t semaphore = s_pGivenOnClockMove.exchange(nullptr);
    if (semaphore)
        xQueueGenericSend(semaphore, nullptr, 0, queueSEND_TO_BACK);
}
}

TEST(HostSemaphore, TimedTakeOnTheTestClockSeesAGiveDeliveredWhileTheClockMoves)
{
    TestClock clock(100);
    QueueHandle_t semaphore = xQueueGenericCreate(1, 0, queueQUEUE_TYPE_BINARY_SEMAPHORE);
    ASSERT_NE(nullptr, semaphore);
    HostClock_AddSettleHook(GiveOnClockMove);
    s_pGivenOnClockMove = semaphore;
    EXPECT_EQ(pdTRUE, xQueueSemaphoreTake(semaphore, 50));
    EXPECT_EQ(150u, clock.Now());
    vQueueDelete(semaphore);
}
