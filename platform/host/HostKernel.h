// Host controls of the kernel stand-in: the heap's budget and the test clock. Only
// the host layer, tests, tools, benchmarks and the host program include this.
#ifndef HOST_KERNEL_H
#define HOST_KERNEL_H

#include "platform/board/BoardKernel.h"

// Every block of the host's kernel heap is a block of the C library's allocator,
// so sanitizers and valgrind see it; the heap is a budget on top: an allocation
// that would take the used size past the budget fails with null.
// Gives the kernel heap its regions, as the board support does at start-up. Until
// then the heap reports no free byte, so the port layer uses the C library's heap.
void HostHeap_Start(size_t budgetBytes);
// The default budget: the board's first heap region and the ones added after it.
enum { HOST_HEAP_DEFAULT_BUDGET = 32u * 1024u * 1024u };
// Marks the calling thread as one of the host program's own, no task of the board
// (its control loop, its window): from then on every block it allocates comes from
// the C library and is never charged to the budget, whether the heap has started
// or not, so the board's free heap does not depend on when the thread runs.
void HostHeap_KeepThreadOffBudget(void);
// Changes the budget of a started heap (tests use small budgets to run out of memory).
void HostHeap_SetBudget(size_t budgetBytes);
size_t HostHeap_GetBudget(void);
// The most the heap held at once (overhead included) since the start or the last
// reset; a reset starts again from what is held now.
size_t HostHeap_GetPeakUsed(void);
void HostHeap_ResetPeak(void);
// True when the block came from pvPortMalloc and has not been freed.
bool HostHeap_Owns(const void* block);
// Blocks the heap has handed out since the start, freed ones included: tests count
// the allocations an operation makes.
size_t HostHeap_GetAllocationCount(void);
// Bytes the heap adds to every block (bookkeeping), counted in the used size.
enum { HOST_HEAP_BLOCK_OVERHEAD = 16 };

// The test clock. In manual mode the tick count stands still until a delay, a
// sleep, a semaphore time-out or HostClock_Advance moves it: a delay of n ticks
// returns at once with the clock n ticks later, and a take that cannot succeed
// at once with a finite time-out moves the clock to its deadline and fails.
void HostClock_SetManual(bool manual);
bool HostClock_IsManual(void);
void HostClock_Advance(TickType_t ticks);
void HostClock_Set(TickType_t tick);
// Idle-driven test clock, on top of manual mode: a task's delay and timed or
// endless semaphore wait block the task instead of moving the clock, and the
// clock moves only by HostClock_AdvanceWhenIdle. So the time a task sees depends
// only on what the tasks did, never on how fast the host ran them.
void HostClock_SetIdleDriven(bool idleDriven);
// Waits until every task is blocked, then moves the clock to the nearest deadline
// of a blocked task, lets the devices deliver what fell due and wakes the tasks
// whose deadline came. False when no task blocked with a deadline (all ended, or
// all wait for each other), or when the tasks were still running after the
// real-time bound, which only guards against a hang.
bool HostClock_AdvanceWhenIdle(uint32_t realTimeoutMs);
// Waits until every task is blocked or ended; false when the bound ran out first.
bool HostClock_WaitForIdle(uint32_t realTimeoutMs);

#endif
