// Host stand-in for the real-time kernel: heap, tick count, delays and semaphores.
// The calls carry the kernel's names and argument conventions so that the
// framework's port layer is the same on the host as on the board.
#ifndef HOST_KERNEL_H
#define HOST_KERNEL_H

#include <cstddef>
#include <cstdint>

typedef uint32_t TickType_t;
typedef long BaseType_t;
typedef unsigned long UBaseType_t;
typedef void* QueueHandle_t;
typedef QueueHandle_t SemaphoreHandle_t;

#define pdFALSE ((BaseType_t)0)
#define pdTRUE ((BaseType_t)1)
#define pdPASS pdTRUE
#define pdFAIL pdFALSE
#define errQUEUE_FULL ((BaseType_t)0)
#define portMAX_DELAY ((TickType_t)0xFFFFFFFFu)

#define queueSEND_TO_BACK ((BaseType_t)0)
#define queueQUEUE_TYPE_BASE ((uint8_t)0)
#define queueQUEUE_TYPE_BINARY_SEMAPHORE ((uint8_t)3)

// Heap. Every block is a block of the C library's allocator, so sanitizers and
// valgrind see it; the kernel heap is a budget on top: an allocation that would
// take the used size past the budget fails with null, as the board's heap does.
void* pvPortMalloc(size_t size);
void vPortFree(void* block);
size_t xPortGetFreeHeapSize(void);

// Time: one tick per millisecond.
TickType_t xTaskGetTickCount(void);
void vTaskDelay(TickType_t ticks);

// Queues of item size 0 only: binary and counting semaphores.
QueueHandle_t xQueueGenericCreate(UBaseType_t length, UBaseType_t itemSize, uint8_t queueType);
BaseType_t xQueueGenericSend(QueueHandle_t queue, const void* item, TickType_t ticksToWait,
                             BaseType_t copyPosition);
BaseType_t xQueueSemaphoreTake(QueueHandle_t queue, TickType_t ticksToWait);
void vQueueDelete(QueueHandle_t queue);

// ---- Host settings (no counterpart on the board) ----

// Gives the kernel heap its regions, as the board support does at start-up. Until
// then the heap reports no free byte, so the port layer uses the C library's heap.
void HostHeap_Start(size_t budgetBytes);
// The default budget: the board's first heap region and the ones added after it.
enum { HOST_HEAP_DEFAULT_BUDGET = 32u * 1024u * 1024u };
// Changes the budget of a started heap (tests use small budgets to run out of memory).
void HostHeap_SetBudget(size_t budgetBytes);
size_t HostHeap_GetBudget(void);
// True when the block came from pvPortMalloc and has not been freed.
bool HostHeap_Owns(const void* block);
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

#endif
