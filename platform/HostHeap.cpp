// The kernel heap on the host: C library blocks under a budget.
#include "platform/host/HostKernel.h"
#include "platform/HostBlockSet.h"
#include "platform/HostNeverDestroyed.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <mutex>

namespace
{
struct Heap
{
    std::mutex kLock;
    HostBlockSet kBlocks;
    // Changed under the lock, read without it: the free size is asked for around every
    // allocation and free, and a reader racing a change sees the size before or after
    // it, as on the board.
    std::atomic<bool> bStarted{false};
    std::atomic<size_t> uiBudget{0};
    std::atomic<size_t> uiUsed{0};
    size_t uiAllocations = 0;
    size_t uiPeak = 0;
};

// Set on the host program's own threads, which are no tasks of the board.
thread_local bool t_bOffBudget = false;

// Never destroyed: blocks may be freed by static destructors after main returns.
Heap& TheHeap()
{
    return HostNeverDestroyed<Heap>();
}
}

void* pvPortMalloc(size_t size)
{
    // Not in the set of kernel blocks, so its free goes back to the C library too.
    if (t_bOffBudget)
        return std::malloc(size);
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.kLock);
    if (!heap.bStarted)
        return nullptr;
    const size_t budget = heap.uiBudget.load();
    const size_t used = heap.uiUsed.load();
    size_t free = budget > used ? budget - used : 0;
    if (size > free || size + HOST_HEAP_BLOCK_OVERHEAD > free)
        return nullptr;
    // The overhead is the board heap's bookkeeping, charged on every machine alike;
    // the C library keeps its own.
    void* block = std::malloc(size);
    if (!block)
        return nullptr;
    if (!heap.kBlocks.Insert(reinterpret_cast<uintptr_t>(block), size))
    {
        std::free(block);
        return nullptr;
    }
    heap.uiUsed += size + HOST_HEAP_BLOCK_OVERHEAD;
    if (heap.uiUsed > heap.uiPeak)
        heap.uiPeak = heap.uiUsed;
    ++heap.uiAllocations;
    return block;
}

void vPortFree(void* block)
{
    if (!block)
        return;
    Heap& heap = TheHeap();
    {
        std::lock_guard<std::mutex> guard(heap.kLock);
        size_t size = 0;
        // A block that is not the kernel's is one the C library gave; either goes
        // back there.
        if (heap.kBlocks.Remove(reinterpret_cast<uintptr_t>(block), size))
            heap.uiUsed -= size + HOST_HEAP_BLOCK_OVERHEAD;
    }
    std::free(block);
}

size_t xPortGetFreeHeapSize(void)
{
    Heap& heap = TheHeap();
    const size_t budget = heap.uiBudget.load();
    const size_t used = heap.uiUsed.load();
    if (!heap.bStarted.load() || budget <= used)
        return 0;
    return budget - used;
}

void HostHeap_Start(size_t budgetBytes)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.kLock);
    heap.uiBudget = budgetBytes;
    heap.bStarted = true;
}

void HostHeap_KeepThreadOffBudget(void)
{
    t_bOffBudget = true;
}

void HostHeap_SetBudget(size_t budgetBytes)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.kLock);
    heap.uiBudget = budgetBytes;
}

size_t HostHeap_GetPeakUsed(void)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.kLock);
    return heap.uiPeak;
}

void HostHeap_ResetPeak(void)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.kLock);
    heap.uiPeak = heap.uiUsed;
}

size_t HostHeap_GetBudget(void)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.kLock);
    return heap.uiBudget;
}

bool HostHeap_Owns(const void* block)
{
    if (!block)
        return false;
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.kLock);
    return heap.kBlocks.Contains(reinterpret_cast<uintptr_t>(block));
}

size_t HostHeap_GetAllocationCount(void)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.kLock);
    return heap.uiAllocations;
}
