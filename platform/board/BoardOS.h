// The board support's operating-system layer (tasks) and its cache routine.
#ifndef BOARD_OS_H
#define BOARD_OS_H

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

#endif
