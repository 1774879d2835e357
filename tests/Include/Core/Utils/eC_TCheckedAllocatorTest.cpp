#include "Include/Core/Utils/eC_TCheckedAllocator.h"

#include "Include/Core/Utils/eC_TListDoubleLinked.h"
#include "tests/support/HeapBudgetGuard.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// Runs the step with the heap dry; whether it threw the out-of-memory exception.
template <typename Step_t>
bool ThrowsWhenDry(Step_t Step)
{
    HeapBudgetGuard kBudget;
    kBudget.Exhaust();
    try
    {
        Step();
    }
    catch (const CGUIOutOfMemoryException&)
    {
        return true;
    }
    return false;
}
}  // namespace

// A vector that cannot grow throws and keeps its elements where they were; with
// room again it grows as any vector.
TEST(eC_TCheckedAllocator, AVectorThatCannotGrowThrowsAndStaysAsItWas)
{
    eC_TCheckedVector<uint32_t> kVector;
    kVector.reserve(3);
    kVector.push_back(11);
    kVector.push_back(22);
    kVector.push_back(33);
    const uint32_t* puiData = kVector.data();
    const struct
    {
        const char* pcStep;
        void (*pfnStep)(eC_TCheckedVector<uint32_t>&);
    } ckSteps[] = {
        {"push_back past the capacity", [](eC_TCheckedVector<uint32_t>& k) { k.push_back(44); }},
        {"resize", [](eC_TCheckedVector<uint32_t>& k) { k.resize(100000); }},
        {"reserve", [](eC_TCheckedVector<uint32_t>& k) { k.reserve(4); }},
        {"insert in front", [](eC_TCheckedVector<uint32_t>& k) { k.insert(k.begin(), 2u, 7u); }},
    };
    for (const auto& c : ckSteps)
    {
        SCOPED_TRACE(c.pcStep);
        EXPECT_TRUE(ThrowsWhenDry([&]() { c.pfnStep(kVector); }));
        ASSERT_EQ(3u, kVector.size());
        EXPECT_EQ(3u, kVector.capacity());
        EXPECT_EQ(puiData, kVector.data());
        EXPECT_EQ(11u, kVector[0]);
        EXPECT_EQ(22u, kVector[1]);
        EXPECT_EQ(33u, kVector[2]);
    }
    // What needs no new memory still works on a dry heap.
    EXPECT_FALSE(ThrowsWhenDry([&]() {
        kVector.pop_back();
        kVector.push_back(34);
    }));
    EXPECT_EQ(34u, kVector[2]);
    kVector.push_back(44);
    ASSERT_EQ(4u, kVector.size());
    EXPECT_EQ(44u, kVector[3]);
    EXPECT_EQ(11u, kVector[0]);
}

// A count whose byte size passes the address range is refused like a dry heap,
// not wrapped around into a small block.
TEST(eC_TCheckedAllocator, ACountBeyondTheAddressRangeIsRefused)
{
    eC_TCheckedAllocator<uint64_t> kAllocator;
    for (size_t uiCount : {SIZE_MAX / sizeof(uint64_t) + 1, SIZE_MAX / 2, SIZE_MAX})
    {
        SCOPED_TRACE(uiCount);
        EXPECT_THROW(kAllocator.allocate(uiCount), CGUIOutOfMemoryException);
    }
    uint64_t* pullBlock = kAllocator.allocate(2);
    ASSERT_NE(nullptr, pullBlock);
    pullBlock[1] = 5;
    kAllocator.deallocate(pullBlock, 2);
}

// A container of the system's own that reports its failure by its result: the
// failed insertion becomes the same exception, a successful one none.
TEST(eC_TCheckedAllocator, AFailedInsertionOfAListBecomesTheException)
{
    eC_TListDoubleLinked<float> kList;
    EXPECT_TRUE(ThrowsWhenDry([&]() { eC_CheckAllocation(kList.AddAtEnd(1.0f)); }));
    EXPECT_TRUE(kList.IsEmpty());
    EXPECT_NO_THROW(eC_CheckAllocation(kList.AddAtEnd(2.0f)));
    EXPECT_EQ(1u, kList.GetQuantity());
}
