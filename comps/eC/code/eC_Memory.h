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

// What a block of the given size takes from the kernel heap, its bookkeeping and
// alignment included: at most the size rounded up to 8 bytes and 16 bytes more,
// on the board's heap as on the host's. A loader adds up the blocks a size read
// from a file will allocate and compares the sum with eC_GetFreeMemory.
unsigned long long eC_GetBlockCost(unsigned long long size);

// True when count blocks of the given cost each fit into the free heap, beside
// what is already set aside (reserved); the products are formed without overflow.
bool eC_FitsFreeMemory(unsigned long long count, unsigned long long costEach,
                       unsigned long long reserved = 0);

#endif
