#ifndef EC_MEMORY_H
#define EC_MEMORY_H

#include <cstddef>

// Every allocation of the system, global new and delete included, comes here.
// The kernel's heap serves once it exists; before that (static constructors) and
// whenever it reports no free byte at all, the C library's heap does. An
// exhausted heap gives null; nothing is thrown.
void* eC_Malloc(size_t size);
void eC_Free(void* block);

void* eC_Memcpy(void* destination, const void* source, size_t size);
void* eC_Memmove(void* destination, const void* source, size_t size);
void* eC_Memset(void* destination, int value, size_t size);

// Statistics. Used memory is what the kernel heap's free size dropped by over all
// allocations, block overheads included; the number of allocations counts both heaps.
size_t eC_GetAvailableMemory();
size_t eC_GetUsedMemory();
size_t eC_GetUsedMemoryMax();
long eC_GetNumAllocs();
size_t eC_GetUsedMemoryLargestBlock();
void eC_SetAvailableMemory(size_t bytes);

// What the kernel heap has free now, for a loader that weighs a size read from a
// file before allocating it; SIZE_MAX while the C library's heap serves.
size_t eC_GetFreeMemory();

// The kernel heap's blocks, on the board's heap as on the host's: a block takes
// at most its size rounded up to the alignment and the overhead more; the same
// request may take up to the slack more in one place of the heap than in another
// (a remainder too small to split off stays with the block).
enum
{
    EC_HEAP_ALIGNMENT = 8,
    EC_HEAP_BLOCK_OVERHEAD = 16,
    EC_HEAP_BLOCK_SLACK = 8
};

// What a block of the given size takes from the kernel heap, its bookkeeping and
// alignment included. A loader adds up the blocks a size read from a file will
// allocate and compares the sum with eC_GetFreeMemory.
unsigned long long eC_GetBlockCost(unsigned long long size);

// What the kernel heap gave to whatever was made between the probe's construction
// and Weight(): the drop of its free size, and per block made the slack, so that
// the same things made again elsewhere in the heap take no more. A control that
// makes many items of one kind makes one as a probe, with the longest text, and
// weighs the others by it: each build weighs its own sizes. 0 while the C
// library's heap serves.
class eC_HeapProbe
{
public:
    eC_HeapProbe();
    unsigned long long Weight() const;

private:
    size_t m_freeBefore;
    long m_allocsBefore;
};

// True when count blocks of the given cost each fit into the free heap, beside
// what is already set aside (reserved); the products are formed without overflow.
bool eC_FitsFreeMemory(unsigned long long count, unsigned long long costEach,
                       unsigned long long reserved = 0);

#endif
