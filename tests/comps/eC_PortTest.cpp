#include "tests/support/TestClock.h"
#include "tests/support/TestMain.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Saturate.h"
#include "comps/eC/code/eC_Semaphore.h"
#include "comps/eC/code/eC_Time.h"

#include "platform/host/HostKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

TEST(eC_Memory, ZeroSizeAndNullAreCountedAsAllocationsAndFrees)
{
    long before = eC_GetNumAllocs();
    EXPECT_EQ(nullptr, eC_Malloc(0));
    EXPECT_EQ(before + 1, eC_GetNumAllocs());
    eC_Free(nullptr);
    EXPECT_EQ(before, eC_GetNumAllocs());
}

TEST(eC_Memory, KernelBlocksAreBookedWithTheirOverhead)
{
    EXPECT_GT(eC_GetAvailableMemory(), 0u);
    size_t used = eC_GetUsedMemory();
    void* block = eC_Malloc(1000);
    ASSERT_NE(nullptr, block);
    EXPECT_TRUE(HostHeap_Owns(block));
    EXPECT_EQ(used + 1000 + HOST_HEAP_BLOCK_OVERHEAD, eC_GetUsedMemory());
    EXPECT_GE(eC_GetUsedMemoryMax(), eC_GetUsedMemory());
    eC_Free(block);
    EXPECT_EQ(used, eC_GetUsedMemory());
}

TEST(eC_Memory, BlockFromBeforeTheKernelHeapGoesBackToTheCLibrary)
{
    // The test main took its block before the kernel heap had its regions.
    ASSERT_NE(nullptr, g_pEarlyBlock);
    EXPECT_FALSE(HostHeap_Owns(g_pEarlyBlock));
    // Such a block is one of the C library's, and eC_Free hands every such block
    // back there. The early block stays for the next run of this test; a block of
    // the C library made here goes back instead (the sanitizer sees a wrong free).
    void* pvBlock = std::malloc(64);
    ASSERT_NE(nullptr, pvBlock);
    size_t used = eC_GetUsedMemory();
    eC_Free(pvBlock);
    EXPECT_EQ(used, eC_GetUsedMemory());
}

TEST(eC_Memory, ExhaustedKernelHeapGivesNullAndNewDoesNotThrow)
{
    size_t budget = HostHeap_GetBudget();
    HostHeap_SetBudget(budget - xPortGetFreeHeapSize() + 64);
    void* block = eC_Malloc(1024);
    int* array = new int[1024];
    HostHeap_SetBudget(budget);
    EXPECT_EQ(nullptr, block);
    EXPECT_EQ(nullptr, array);
}

TEST(eC_Memory, NewOfZeroBytesGivesUniqueBlocks)
{
    // volatile: the compiler must not fold the size into the new-expression.
    volatile size_t zero = 0;
    char* first = new char[zero];
    char* second = new char[zero];
    void* single = ::operator new(zero);
    EXPECT_NE(nullptr, first);
    EXPECT_NE(nullptr, second);
    EXPECT_NE(nullptr, single);
    EXPECT_NE(first, second);
    EXPECT_NE(static_cast<void*>(first), single);
    ::operator delete(single);
    delete[] second;
    delete[] first;
}

TEST(eC_Time, MillisecondsOfMicrosecondTimes)
{
    struct Case
    {
        unsigned int uiHigh, uiLow, uiMS;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 999, 0},
        {0, 1000, 1},
        {0, 4294967000u, 4294967},
        {1, 704, 4294968},           // one millisecond after the carry into the high word
        {511, 0xFFFFFFFFu, 2199023255u},
        {512, 0, 2199023255u},       // 2^41 microseconds: no fall back to small values
        {1000, 0, 0},                // 2^32 ms, cut to 32 bits
    };
    for (const Case& c : cases)
    {
        eC_Time64 time{c.uiHigh, c.uiLow};
        EXPECT_EQ(c.uiMS, eC_GetMS(time)) << c.uiHigh << ":" << c.uiLow;
    }
}

TEST(eC_Time, TicksAreKernelMillisecondsInMicroseconds)
{
    TestClock clock(4294967295u);
    eC_Time64 time = eC_GetTicks64();
    EXPECT_EQ(999u, time.uiHigh);
    EXPECT_EQ(static_cast<unsigned int>(4294967295ull * 1000u), time.uiLow);
    EXPECT_EQ(4294967295u, eC_GetMS());
    EXPECT_TRUE(eC_Wait(20));
    EXPECT_EQ(19u, eC_GetMS());
}

TEST(eC_Semaphore, StartsFreeIsBinaryAndTimesOut)
{
    TestClock clock(100);
    eC_Semaphore never;
    EXPECT_FALSE(never.Enter(0));
    EXPECT_FALSE(never.Leave());

    eC_Semaphore semaphore;
    ASSERT_TRUE(semaphore.Create("TEST"));
    EXPECT_TRUE(semaphore.Enter(0));
    EXPECT_FALSE(semaphore.Enter(0));
    EXPECT_EQ(100u, clock.Now());
    EXPECT_FALSE(semaphore.Enter(40));
    EXPECT_EQ(140u, clock.Now());
    EXPECT_TRUE(semaphore.Leave());
    EXPECT_FALSE(semaphore.Leave());
    EXPECT_TRUE(semaphore.Enter());
}

TEST(eC_Saturate, TruncatesTowardZeroAndSaturatesLikeTheTarget)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double fValue;
        int32_t iSigned;
        uint32_t uiUnsigned;
    };
    const Case cases[] = {
        {1.9, 1, 1},
        {-1.9, -1, 0},
        {3e9, 2147483647, 3000000000u},
        {-3e9, -2147483647 - 1, 0},
        {5e9, 2147483647, 4294967295u},
        {inf, 2147483647, 4294967295u},
        {-inf, -2147483647 - 1, 0},
        {nan, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.iSigned, eC_SaturateToInt(c.fValue)) << c.fValue;
        EXPECT_EQ(c.uiUnsigned, eC_SaturateToUInt(c.fValue)) << c.fValue;
    }
    // Narrow types take the 32-bit result and cut it, as the target's code does.
    EXPECT_EQ(uint8_t(255), eC_Saturate<uint8_t>(255.7));
    EXPECT_EQ(int16_t(-1), eC_Saturate<int16_t>(65535.0));
}
