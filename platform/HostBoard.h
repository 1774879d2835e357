// Host stand-in for the board support: the operating-system layer's tasks, the
// cache routine, and the board's start of the system.
#ifndef HOST_BOARD_H
#define HOST_BOARD_H

#include <cstddef>
#include <cstdint>

typedef void (*os_task_code_t)(void* parameters);
typedef void* os_task_t;

// Starts a task on its own thread. Returns null when it could not be created.
os_task_t* R_OS_CreateTask(const char* name, os_task_code_t code, void* parameters,
                           size_t stackSize, int32_t priority);
// Sleeps the calling task (a delay of the kernel).
void R_OS_TaskSleep(uint32_t milliseconds);
// Number of tasks that exist, the board's "Main" task included.
int32_t R_OS_GetNumberOfTasks(void);

// Cleans and invalidates the data cache over a range. The host has no cache to
// keep coherent with a display controller, so this does nothing.
void v7_flush_kern_dcache_area(void* address, size_t size);

// The board's start: gives the kernel its heap, runs a "Main" task that calls
// systemMain, and returns once every task that the system created has ended
// (systemMain itself never returns on the board; when it does, its task ends).
// Returns 0, or 1 when the "Main" task could not be created.
int HostBoard_Run(int (*systemMain)(void), size_t heapBudgetBytes);

#endif
