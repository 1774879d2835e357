// The real-time kernel as the board offers it: heap, tick count, delays and
// semaphores, under the kernel's names and argument conventions. Framework code
// reaches the kernel only through this header.
#ifndef BOARD_KERNEL_H
#define BOARD_KERNEL_H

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

// Heap. An allocation beyond what the heap holds fails with null. vPortFree takes
// back a kernel block, and hands any other block (one the C library gave, for
// example before the heap had its regions) back to the C library, so a caller
// never has to know which of the two allocators a block came from.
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

#endif
