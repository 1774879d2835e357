#include "Include/Core/Control/GUIObject.h"
#include "platform/host/HostBoard.h"
#include "platform/HostClockInternal.h"
#include "platform/host/HostKernel.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KORVEL_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEL_LEAK_CHECKER 1
#endif
#endif
#ifdef KORVEL_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

// The values are read under the small budget and checked once it is restored: the
// message of a failing check needs the heap.
TEST(HostHeap, FreeSizeCountsBlocksWithOverheadAndBudgetRefusesExcess)
{
    HeapBudgetGuard kBudget;
    // A budget with room for exactly one 100-byte block (and its bookkeeping) more.
    HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 100 + HOST_HEAP_BLOCK_OVERHEAD);
    const size_t uiFreeBefore = xPortGetFreeHeapSize();
    void* pvBlock = pvPortMalloc(100);
    const bool bMade = pvBlock != nullptr;
    const bool bOwned = HostHeap_Owns(pvBlock);
    const size_t uiFreeHeld = xPortGetFreeHeapSize();
    void* pvOneMore = pvPortMalloc(1);
    const bool bOneMoreMade = pvOneMore != nullptr;
    vPortFree(pvOneMore);
    vPortFree(pvBlock);
    const bool bOwnedFreed = HostHeap_Owns(pvBlock);
    const size_t uiFreeAfter = xPortGetFreeHeapSize();
    void* pvLarger = pvPortMalloc(101);
    const bool bLargerMade = pvLarger != nullptr;
    vPortFree(pvLarger);
    kBudget.Restore();

    EXPECT_EQ(100u + HOST_HEAP_BLOCK_OVERHEAD, uiFreeBefore);
    EXPECT_TRUE(bMade);
    EXPECT_TRUE(bOwned);
    EXPECT_EQ(0u, uiFreeHeld);
    EXPECT_FALSE(bOneMoreMade);
    EXPECT_FALSE(bOwnedFreed);
    EXPECT_EQ(100u + HOST_HEAP_BLOCK_OVERHEAD, uiFreeAfter);
    EXPECT_FALSE(bLargerMade);
}

TEST(HostHeap, PeakKeepsTheMostHeldAtOnceUntilReset)
{
    HostHeap_ResetPeak();
    const size_t held = HostHeap_GetBudget() - xPortGetFreeHeapSize();
    EXPECT_EQ(held, HostHeap_GetPeakUsed());
    void* first = pvPortMalloc(300);
    void* second = pvPortMalloc(200);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    vPortFree(first);
    void* third = pvPortMalloc(100);
    ASSERT_NE(nullptr, third);
    const size_t peak = held + 500 + 2 * HOST_HEAP_BLOCK_OVERHEAD;
    EXPECT_EQ(peak, HostHeap_GetPeakUsed());
    vPortFree(second);
    vPortFree(third);
    EXPECT_EQ(peak, HostHeap_GetPeakUsed());
    HostHeap_ResetPeak();
    EXPECT_EQ(held, HostHeap_GetPeakUsed());
}

// The table of live blocks keeps each block's size through its growth and through
// its clearing of removed slots: over a random run of allocations and frees that
// makes it grow (more blocks than the program held before) and churn, the free size
// after every step is the plain sum's.
TEST(HostHeap, FreeSizeFollowsEveryStepWhileTheTableOfBlocksGrowsAndIsCleared)
{
    const size_t uiBlocks = 1500;
    std::vector<std::pair<void*, size_t>> vLive;
    vLive.reserve(uiBlocks);
    std::mt19937 kRandom(95);
    const size_t uiStart = xPortGetFreeHeapSize();
    size_t uiHeld = 0;
    for (size_t uiStep = 0; uiStep < 4 * uiBlocks; ++uiStep)
    {
        // Three in four steps allocate up to the limit, then one in four.
        const unsigned int uiAllocateIn4 = uiStep < 2 * uiBlocks ? 3 : 1;
        if (vLive.empty() || (vLive.size() < uiBlocks && kRandom() % 4 < uiAllocateIn4))
        {
            const size_t uiSize = 1 + kRandom() % 300;
            void* pvBlock = pvPortMalloc(uiSize);
            ASSERT_NE(nullptr, pvBlock);
            vLive.emplace_back(pvBlock, uiSize);
            uiHeld += uiSize + HOST_HEAP_BLOCK_OVERHEAD;
        }
        else
        {
            const size_t uiIndex = kRandom() % vLive.size();
            vPortFree(vLive[uiIndex].first);
            uiHeld -= vLive[uiIndex].second + HOST_HEAP_BLOCK_OVERHEAD;
            vLive[uiIndex] = vLive.back();
            vLive.pop_back();
        }
        ASSERT_EQ(uiStart - uiHeld, xPortGetFreeHeapSize()) << "step " << uiStep;
    }
    for (const auto& kBlock : vLive)
        vPortFree(kBlock.first);
    EXPECT_EQ(uiStart, xPortGetFreeHeapSize());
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

// The host program's own threads (its control loop, its window) are no tasks of the
// board: a block made there (its frame copy) takes nothing from the board's heap,
// whenever the thread runs, and goes back to the C library wherever it is freed (the
// quit command it queues is deleted by the GUI task). The mark is the thread's own:
// the same block made on this thread afterwards is charged.
TEST(HostHeap, AThreadKeptOffTheBudgetTakesNothingFromTheBoardsHeap)
{
    const size_t uiFrame = 4000;
    const struct
    {
        const char* pcName;
        bool bOffBudget;
        size_t uiDrop;
    } akCases[] = {
        {"kept off the budget", true, 0},
        {"this thread, after the kept one", false, uiFrame + HOST_HEAP_BLOCK_OVERHEAD},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        unsigned char* pubFrame = nullptr;
        size_t uiDrop = 0;
        bool bOwned = false;
        const auto kMake = [&] {
            const size_t uiBefore = xPortGetFreeHeapSize();
            pubFrame = new unsigned char[uiFrame];
            uiDrop = uiBefore - xPortGetFreeHeapSize();
            bOwned = HostHeap_Owns(pubFrame);
        };
        if (kCase.bOffBudget)
            std::thread([&] {
                HostHeap_KeepThreadOffBudget();
                kMake();
            }).join();
        else
            kMake();
        ASSERT_NE(nullptr, pubFrame);
        EXPECT_EQ(kCase.uiDrop, uiDrop);
        EXPECT_EQ(!kCase.bOffBudget, bOwned);
        const size_t uiFree = xPortGetFreeHeapSize();
        delete[] pubFrame;
        EXPECT_EQ(uiFree + kCase.uiDrop, xPortGetFreeHeapSize());
    }
}

#ifdef KORVEL_LEAK_CHECKER
namespace
{
// An address kept where the leak checker does not see it, so that the block it names
// counts as lost until it is freed through it.
class LostBlock
{
public:
    void Keep(void* pvBlock) { m_uiHidden = reinterpret_cast<uintptr_t>(pvBlock) ^ HIDDEN; }
    void* Get() const { return reinterpret_cast<void*>(m_uiHidden ^ HIDDEN); }

private:
    static constexpr uintptr_t HIDDEN = uintptr_t(0x5AC3E1F0B4D2966Cull);
    uintptr_t m_uiHidden = HIDDEN;
};

// Made in a frame of their own, which is gone when the leak check scans the stack.
__attribute__((noinline)) void LoseCLibraryBlock(LostBlock& kLost)
{
    kLost.Keep(std::malloc(48));
}

__attribute__((noinline)) void LoseFrameworkObject(LostBlock& kLost)
{
    kLost.Keep(new CGUIObject(nullptr, 1.0f, 2.0f, 30.0f, 40.0f, 7));
}
}  // namespace
#endif

// Nearly every framework object lives on the kernel heap, whose table of live blocks
// must not keep them reachable for the leak checker: one lost is reported, as a lost
// block of the C library is. Skipped where the checker is not built in or is off (the
// emulator's runs).
TEST(HostHeap, ALostFrameworkObjectIsReportedByTheLeakChecker)
{
#ifndef KORVEL_LEAK_CHECKER
    GTEST_SKIP() << "built without the leak checker";
#else
    const int iBefore = __lsan_do_recoverable_leak_check();
    LostBlock kCLibrary;
    LoseCLibraryBlock(kCLibrary);
    const int iCLibrary = __lsan_do_recoverable_leak_check();
    std::free(kCLibrary.Get());
    if (iCLibrary == 0)
        GTEST_SKIP() << "the leak checker is off";
    // Nothing was lost before, or what follows proves nothing.
    ASSERT_EQ(0, iBefore);
    ASSERT_EQ(0, __lsan_do_recoverable_leak_check());

    LostBlock kObject;
    LoseFrameworkObject(kObject);
    ASSERT_TRUE(HostHeap_Owns(kObject.Get()));
    EXPECT_NE(0, __lsan_do_recoverable_leak_check());
    delete static_cast<CGUIObject*>(kObject.Get());
    EXPECT_EQ(0, __lsan_do_recoverable_leak_check());
#endif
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
    HeapBudgetGuard kBudget;
    HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize());
    QueueHandle_t semaphore = xQueueGenericCreate(1, 0, queueQUEUE_TYPE_BINARY_SEMAPHORE);
    kBudget.Restore();
    EXPECT_EQ(nullptr, semaphore);
    if (semaphore)
        vQueueDelete(semaphore);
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

// As the system's main does on the board: it never returns.
int SystemMainSleepingForEver()
{
    if (!R_OS_CreateTask("Korvel", CountingTask, nullptr, 0x8000, 1))
        return 1;
    for (;;)
        R_OS_TaskSleep(0xFFFFFFFFu);
}

struct BoardRunCase_t
{
    const char* pcName;
    int (*pfnSystemMain)();
};

const BoardRunCase_t ckBoardRunCases[] = {
    {"main returns", SystemMainStartingOneTask},
    {"main sleeps for ever", SystemMainSleepingForEver},
};
}

// The run returns when the system's tasks have ended, and takes the board's "Main"
// task with it: a task thread left sleeping would keep its storage past the run.
TEST(HostBoard, RunReturnsWhenTheSystemsTasksHaveEndedWithNoTaskLeft)
{
    for (const BoardRunCase_t& kCase : ckBoardRunCases)
    {
        SCOPED_TRACE(kCase.pcName);
        s_iTaskRuns = 0;
        const int32_t iTasksBefore = R_OS_GetNumberOfTasks();
        EXPECT_EQ(0, HostBoard_Run(kCase.pfnSystemMain, HostHeap_GetBudget()));
        EXPECT_EQ(1, s_iTaskRuns.load());
        // The task saw itself and, possibly, the board's "Main" task.
        EXPECT_GE(s_iTasksSeenByTask.load(), 1);
        EXPECT_EQ(iTasksBefore, R_OS_GetNumberOfTasks());
    }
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

namespace
{
// Runs a function as a kernel task; the task count tells when it has ended.
void RunFunction(void* parameters)
{
    (*static_cast<std::function<void()>*>(parameters))();
}

// What tasks saw on the idle-driven clock, one "what@tick" a word.
class IdleDrivenRun
{
public:
    explicit IdleDrivenRun(TickType_t start) : m_kClock(start), m_iTasksBefore(R_OS_GetNumberOfTasks())
    {
        m_kClock.DriveByIdle();
    }
    ~IdleDrivenRun()
    {
        while (R_OS_GetNumberOfTasks() > m_iTasksBefore)
            std::this_thread::yield();
    }

    void Start(std::function<void()> kCode)
    {
        m_akCode.push_back(std::move(kCode));
        ASSERT_NE(nullptr, R_OS_CreateTask("Test", RunFunction, &m_akCode.back(), 0x4000, 1));
    }
    void Note(const std::string& kWhat)
    {
        std::lock_guard<std::mutex> guard(m_kLock);
        m_kNotes += kWhat + "@" + std::to_string(xTaskGetTickCount()) + " ";
    }
    std::string Notes()
    {
        std::lock_guard<std::mutex> guard(m_kLock);
        return m_kNotes;
    }
    // Moves the clock until no task waits for it; the ticks it stopped at.
    std::string AdvanceToEnd()
    {
        std::string kTicks;
        while (HostClock_AdvanceWhenIdle(10000))
            kTicks += std::to_string(m_kClock.Now()) + " ";
        return kTicks;
    }
    TestClock& Clock() { return m_kClock; }

private:
    TestClock m_kClock;
    int32_t m_iTasksBefore;
    std::deque<std::function<void()>> m_akCode;
    std::mutex m_kLock;
    std::string m_kNotes;
};
}  // namespace

TEST(HostClock, TheIdleDrivenClockMovesToTheNearestDeadlineOnlyWhileEveryTaskIsBlocked)
{
    IdleDrivenRun run(1000);
    std::atomic<bool> release{false};
    run.Start([&] {
        vTaskDelay(10);
        run.Note("A");
    });
    run.Start([&] {
        // Runnable, not blocked: the clock must not move however long this takes.
        while (!release.load())
            std::this_thread::yield();
        vTaskDelay(3);
        run.Note("B");
        R_OS_TaskSleep(4);
        run.Note("B");
    });
    EXPECT_FALSE(run.Clock().WaitForIdle(50));
    EXPECT_FALSE(HostClock_AdvanceWhenIdle(50));
    EXPECT_EQ(1000u, run.Clock().Now());
    release = true;
    EXPECT_EQ("1003 1007 1010 ", run.AdvanceToEnd());
    EXPECT_EQ("B@1003 B@1007 A@1010 ", run.Notes());
}

TEST(HostClock, OnTheIdleDrivenClockATimedTakeEndsAtAGiveOrAtItsDeadline)
{
    QueueHandle_t semaphore = xQueueGenericCreate(1, 0, queueQUEUE_TYPE_BINARY_SEMAPHORE);
    ASSERT_NE(nullptr, semaphore);
    {
        IdleDrivenRun run(1000);
        run.Start([&] {
            run.Note("take" + std::to_string(xQueueSemaphoreTake(semaphore, 50)));
            run.Note("take" + std::to_string(xQueueSemaphoreTake(semaphore, 20)));
            run.Note("take" + std::to_string(xQueueSemaphoreTake(semaphore, portMAX_DELAY)));
        });
        run.Start([&] {
            vTaskDelay(5);
            xQueueGenericSend(semaphore, nullptr, 0, queueSEND_TO_BACK);
            vTaskDelay(100);
            xQueueGenericSend(semaphore, nullptr, 0, queueSEND_TO_BACK);
        });
        EXPECT_EQ("1005 1025 1105 ", run.AdvanceToEnd());
        EXPECT_EQ("take1@1005 take0@1025 take1@1105 ", run.Notes());
    }
    vQueueDelete(semaphore);
}

TEST(HostClock, ATaskPollingTheIdleDrivenClockSeesItMoveATickAtATime)
{
    IdleDrivenRun run(1000);
    run.Start([&] {
        TickType_t seen = xTaskGetTickCount();
        std::string ticks;
        while (seen < 1003)
        {
            TickType_t now = xTaskGetTickCount();
            if (now != seen)
                ticks += std::to_string(now) + " ";
            seen = now;
        }
        run.Note(ticks + "end");
    });
    EXPECT_EQ("1001 1002 1003 ", run.AdvanceToEnd());
    EXPECT_EQ("1001 1002 1003 end@1003 ", run.Notes());
}
