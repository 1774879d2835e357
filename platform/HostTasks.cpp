// The board's operating-system layer on the host: one thread per task.
#include "platform/host/HostBoard.h"
#include "platform/host/HostKernel.h"
#include "platform/HostClockInternal.h"
#include "platform/HostNeverDestroyed.h"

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

// The tasks' bookkeeping, never destroyed (HostNeverDestroyed): the board's "Main"
// task may still be reporting its end while the process exits after HostBoard_Run
// returned.
struct Tasks
{
    std::mutex kLock;
    std::condition_variable kTaskEnded;
    int32_t iLive = 0;
    int32_t iLiveSystem = 0;
    int32_t iSystemCreated = 0;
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

os_task_t* CreateTask(os_task_code_t code, void* parameters, bool systemTask)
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
        std::thread(RunTask, record).detach();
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
    static_cast<BoardMain*>(parameters)->pSystemMain();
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
    vTaskDelay(milliseconds);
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
    }
    if (!CreateTask(BoardMainTask, &s_kMain, false))
        return 1;
    // The system's main never returns; the run is over when the tasks it started
    // (the GUI task) have ended, or when its main returned without starting any.
    std::unique_lock<std::mutex> lock(tasks.kLock);
    tasks.kTaskEnded.wait(lock, [&tasks, createdBefore] {
        bool started = tasks.iSystemCreated > createdBefore;
        bool mainEnded = tasks.iLive == tasks.iLiveSystem;
        return (started && tasks.iLiveSystem == 0) || (!started && mainEnded);
    });
    return 0;
}
