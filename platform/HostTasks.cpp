// The board's operating-system layer on the host: one thread per task.
#include "platform/host/HostBoard.h"
#include "platform/host/HostKernel.h"
#include "platform/HostClockInternal.h"
#include "platform/HostNeverDestroyed.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>

namespace
{
struct TaskRecord
{
    os_task_code_t pCode;
    void* pParameters;
    bool bSystemTask;  // created by the system, not the board's own "Main" task
};

// The tasks' bookkeeping, never destroyed (HostNeverDestroyed): a detached task may
// still be reporting its end while the process exits.
struct Tasks
{
    std::mutex kLock;
    std::condition_variable kTaskEnded;
    int32_t iLive = 0;
    int32_t iLiveSystem = 0;
    int32_t iSystemCreated = 0;
    // Set when a board run is over: the board's "Main" task ends at its sleep.
    bool bStopping = false;
    std::condition_variable kStop;
};

// On the thread of the board's "Main" task.
thread_local bool t_bBoardMain = false;

// Ends the board's "Main" task from within its sleep: on the board it sleeps for
// ever, but a thread still sleeping when the host's run ends keeps its storage.
struct BoardStopped
{
};

void RunTask(TaskRecord* record)
{
    HostClock_MarkTaskThread();
    record->pCode(record->pParameters);
    bool systemTask = record->bSystemTask;
    record->~TaskRecord();
    std::free(record);
    Tasks& tasks = HostNeverDestroyed<Tasks>();
    std::lock_guard<std::mutex> guard(tasks.kLock);
    --tasks.iLive;
    if (systemTask)
        --tasks.iLiveSystem;
    tasks.kTaskEnded.notify_all();
    HostClock_TaskEnded();
}

// A task's thread is detached, unless the caller takes it to join it (joinable).
os_task_t* CreateTask(os_task_code_t code, void* parameters, bool systemTask, std::thread* joinable = nullptr)
{
    if (!code)
        return nullptr;
    void* memory = std::malloc(sizeof(TaskRecord));
    if (!memory)
        return nullptr;
    TaskRecord* record = new (memory) TaskRecord{code, parameters, systemTask};
    Tasks& tasks = HostNeverDestroyed<Tasks>();
    HostClock_TaskStarted();
    {
        std::lock_guard<std::mutex> guard(tasks.kLock);
        ++tasks.iLive;
        if (systemTask)
        {
            ++tasks.iLiveSystem;
            ++tasks.iSystemCreated;
        }
    }
    try
    {
        std::thread thread(RunTask, record);
        if (joinable)
            *joinable = std::move(thread);
        else
            thread.detach();
    }
    catch (...)
    {
        HostClock_TaskEnded();
        std::lock_guard<std::mutex> guard(tasks.kLock);
        --tasks.iLive;
        if (systemTask)
        {
            --tasks.iLiveSystem;
            --tasks.iSystemCreated;
        }
        record->~TaskRecord();
        std::free(record);
        return nullptr;
    }
    // The handle only tells the caller that the task exists; nothing dereferences it.
    return reinterpret_cast<os_task_t*>(record);
}

struct BoardMain
{
    int (*pSystemMain)(void);
};

void BoardMainTask(void* parameters)
{
    t_bBoardMain = true;
    try
    {
        static_cast<BoardMain*>(parameters)->pSystemMain();
    }
    catch (const BoardStopped&)
    {
    }
}
}

os_task_t* R_OS_CreateTask(const char* name, os_task_code_t code, void* parameters,
                           size_t stackSize, int32_t priority)
{
    // Host threads get the host's stack size, and all tasks run at one priority.
    (void)name;
    (void)stackSize;
    (void)priority;
    return CreateTask(code, parameters, true);
}

void R_OS_TaskSleep(uint32_t milliseconds)
{
    if (!t_bBoardMain)
    {
        vTaskDelay(milliseconds);
        return;
    }
    Tasks& tasks = HostNeverDestroyed<Tasks>();
    if (HostClock_IsManual())
        vTaskDelay(milliseconds);
    else
    {
        // The real clock's delay, cut short by the end of the run.
        std::unique_lock<std::mutex> lock(tasks.kLock);
        tasks.kStop.wait_for(lock, std::chrono::milliseconds(milliseconds), [&tasks] { return tasks.bStopping; });
    }
    std::lock_guard<std::mutex> guard(tasks.kLock);
    if (tasks.bStopping)
        throw BoardStopped();
}

int32_t R_OS_GetNumberOfTasks(void)
{
    Tasks& tasks = HostNeverDestroyed<Tasks>();
    std::lock_guard<std::mutex> guard(tasks.kLock);
    return tasks.iLive;
}

void v7_flush_kern_dcache_area(void* address, size_t size)
{
    (void)address;
    (void)size;
}

int HostBoard_Run(int (*systemMain)(void), size_t heapBudgetBytes)
{
    HostHeap_Start(heapBudgetBytes);
    static BoardMain s_kMain;
    s_kMain.pSystemMain = systemMain;
    Tasks& tasks = HostNeverDestroyed<Tasks>();
    int32_t createdBefore;
    {
        std::lock_guard<std::mutex> guard(tasks.kLock);
        createdBefore = tasks.iSystemCreated;
        tasks.bStopping = false;
    }
    std::thread mainThread;
    if (!CreateTask(BoardMainTask, &s_kMain, false, &mainThread))
        return 1;
    // The system's main never returns; the run is over when the tasks it started
    // (the GUI task) have ended, or when its main returned without starting any.
    // Then its sleep ends the "Main" task, and its thread is joined, so that no
    // task of the run outlives it.
    {
        std::unique_lock<std::mutex> lock(tasks.kLock);
        tasks.kTaskEnded.wait(lock, [&tasks, createdBefore] {
            bool started = tasks.iSystemCreated > createdBefore;
            bool mainEnded = tasks.iLive == tasks.iLiveSystem;
            return (started && tasks.iLiveSystem == 0) || (!started && mainEnded);
        });
        tasks.bStopping = true;
    }
    tasks.kStop.notify_all();
    mainThread.join();
    return 0;
}
