#include "comps/eC/code/eC_Memory.h"

#include "platform/board/BoardKernel.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// The counters are approximate when several tasks allocate at once (the board's
// are unlocked); atomics only keep them free of data races on the host.
std::atomic<int> heap_manager{0};
std::atomic<size_t> tAvailableBytes{0};
std::atomic<size_t> tUsedMemory{0};
std::atomic<size_t> tUsedMemoryMax{0};
std::atomic<long> tNumAllocs{0};

void BookUsed(size_t drop)
{
    size_t used = tUsedMemory.fetch_add(drop) + drop;
    size_t max = tUsedMemoryMax.load();
    while (used > max && !tUsedMemoryMax.compare_exchange_weak(max, used))
    {
    }
}
}

void* eC_Malloc(size_t size)
{
    ++tNumAllocs;
    if (size == 0)
        return nullptr;

    size_t freeBefore = xPortGetFreeHeapSize();
    if (heap_manager.load() == 0 && freeBefore > 0)
    {
        int expected = 0;
        if (heap_manager.compare_exchange_strong(expected, 1))
            tAvailableBytes.store(freeBefore);
    }
    if (heap_manager.load() == 1 && freeBefore > 0)
    {
        void* block = pvPortMalloc(size);
        if (block)
        {
            size_t freeAfter = xPortGetFreeHeapSize();
            BookUsed(freeBefore > freeAfter ? freeBefore - freeAfter : 0);
        }
        return block;
    }
    return std::malloc(size);
}

void eC_Free(void* block)
{
    --tNumAllocs;
    if (!block)
        return;
    // The kernel's free knows which allocator a block came from; a block of the C
    // library frees no kernel memory, so the rise below is then 0.
    size_t freeBefore = xPortGetFreeHeapSize();
    vPortFree(block);
    size_t freeAfter = xPortGetFreeHeapSize();
    size_t rise = freeAfter > freeBefore ? freeAfter - freeBefore : 0;
    size_t used = tUsedMemory.load();
    while (rise > 0 && !tUsedMemory.compare_exchange_weak(used, used > rise ? used - rise : 0))
    {
    }
}

size_t eC_GetFreeMemory()
{
    const size_t freeBytes = xPortGetFreeHeapSize();
    return freeBytes > 0 ? freeBytes : SIZE_MAX;
}

unsigned long long eC_GetBlockCost(unsigned long long size)
{
    return ((size + (EC_HEAP_ALIGNMENT - 1u)) & ~static_cast<unsigned long long>(EC_HEAP_ALIGNMENT - 1u)) +
           EC_HEAP_BLOCK_OVERHEAD;
}

eC_HeapProbe::eC_HeapProbe() : m_freeBefore(xPortGetFreeHeapSize()), m_allocsBefore(tNumAllocs.load()) {}

unsigned long long eC_HeapProbe::Weight() const
{
    const size_t freeNow = xPortGetFreeHeapSize();
    const long allocsNow = tNumAllocs.load();
    if (m_freeBefore == 0)
        return 0;
    const unsigned long long drop = m_freeBefore > freeNow ? m_freeBefore - freeNow : 0;
    const unsigned long long blocks =
        allocsNow > m_allocsBefore ? static_cast<unsigned long long>(allocsNow - m_allocsBefore) : 0;
    return drop + blocks * EC_HEAP_BLOCK_SLACK;
}

bool eC_FitsFreeMemory(unsigned long long count, unsigned long long costEach, unsigned long long reserved)
{
    const unsigned long long freeBytes = eC_GetFreeMemory();
    if (reserved > freeBytes)
        return false;
    return costEach == 0 || count <= (freeBytes - reserved) / costEach;
}

void* eC_Memcpy(void* destination, const void* source, size_t size)
{
    return std::memcpy(destination, source, size);
}

void* eC_Memmove(void* destination, const void* source, size_t size)
{
    return std::memmove(destination, source, size);
}

void* eC_Memset(void* destination, int value, size_t size)
{
    return std::memset(destination, value, size);
}

size_t eC_GetAvailableMemory()
{
    return tAvailableBytes.load();
}

size_t eC_GetUsedMemory()
{
    return tUsedMemory.load();
}

size_t eC_GetUsedMemoryMax()
{
    return tUsedMemoryMax.load();
}

long eC_GetNumAllocs()
{
    return tNumAllocs.load();
}

size_t eC_GetUsedMemoryLargestBlock()
{
    return 0;
}

void eC_SetAvailableMemory(size_t bytes)
{
    (void)bytes;
}

// Global allocation goes through the port. An exhausted heap yields null rather
// than an exception; the code is compiled to check the result of new.
namespace
{
// C++ wants a unique, non-null block also for 0 bytes (new T[0]), and the port's
// heap has none of 0 bytes, so new asks for one; null stays "out of memory".
void* AllocateObject(size_t size)
{
    return eC_Malloc(size != 0 ? size : 1);
}
}  // namespace

void* operator new(size_t size)
{
    return AllocateObject(size);
}

void* operator new[](size_t size)
{
    return AllocateObject(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return AllocateObject(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return AllocateObject(size);
}

void operator delete(void* block) noexcept
{
    eC_Free(block);
}

void operator delete[](void* block) noexcept
{
    eC_Free(block);
}

void operator delete(void* block, size_t) noexcept
{
    eC_Free(block);
}

void operator delete[](void* block, size_t) noexcept
{
    eC_Free(block);
}
