/*
 * Tests eC_TArray's resizing, copying, adoption of a given buffer and refused allocations. Tracked
 * owns a heap int and counts constructions, destructions and assignments in static counters, so
 * the counts show exactly how a resize moves class elements. MakeNumbered builds arrays whose
 * element i holds i*10, so carried-over elements can be told from new ones holding -1.
 */
#include "Include/Core/Utils/eC_TArray.h"

#include "tests/support/HeapBudgetGuard.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// Owns a heap block, so that a byte copy followed by the old array's delete[]
// would leave the new array with freed memory (and free it twice).
class Tracked
{
public:
    static int ms_iConstructed;
    static int ms_iDestroyed;
    static int ms_iAssigned;
    static void ResetCounts() { ms_iConstructed = ms_iDestroyed = ms_iAssigned = 0; }

    // A new element holds -1, which the cases below use to mark default-constructed slots.
    Tracked() : m_piValue(new int(-1)) { ++ms_iConstructed; }
    Tracked(const Tracked& other) : m_piValue(new int(*other.m_piValue)) { ++ms_iConstructed; }
    ~Tracked()
    {
        delete m_piValue;
        ++ms_iDestroyed;
    }
    Tracked& operator=(const Tracked& other)
    {
        *m_piValue = *other.m_piValue;
        ++ms_iAssigned;
        return *this;
    }

    int Get() const { return *m_piValue; }
    void Set(int value) { *m_piValue = value; }

private:
    int* m_piValue;
};
int Tracked::ms_iConstructed = 0;
int Tracked::ms_iDestroyed = 0;
int Tracked::ms_iAssigned = 0;

// Element i holds i*10; the caller owns and deletes the returned array.
eC_TArray<Tracked>* MakeNumbered(unsigned int quantity)
{
    eC_TArray<Tracked>* array = new eC_TArray<Tracked>(quantity);
    for (unsigned int i = 0; i < quantity; ++i)
        (*array)[i].Set(static_cast<int>(i) * 10);
    return array;
}
}  // namespace

TEST(eC_TArray, SetQuantityCarriesClassElementsOverByAssignment)
{
    // Expected counts for one resize, measured from after the array is built.
    struct Case
    {
        unsigned int from;
        unsigned int to;
        bool keep;
        int constructed, destroyed, assigned;
        int expected[5];  // -1: a new, default-constructed element
    };
    // Row 3 -> 5 keep: five new elements are built, three old ones destroyed and three values
    // assigned over, giving 0,10,20 and two -1s. Without keep nothing is assigned and all five are
    // -1; 3 -> 0 destroys three and leaves no data.
    const Case cases[] = {
        {3, 5, true, 5, 3, 3, {0, 10, 20, -1, -1}},
        {3, 2, true, 2, 3, 2, {0, 10}},
        {3, 5, false, 5, 3, 0, {-1, -1, -1, -1, -1}},
        {4, 4, false, 0, 0, 0, {0, 10, 20, 30}},  // same length: nothing happens
        {4, 4, true, 0, 0, 0, {0, 10, 20, 30}},
        {3, 0, true, 0, 3, 0, {}},
        {0, 2, true, 2, 0, 0, {-1, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << (c.keep ? " keep" : ""));
        eC_TArray<Tracked>* array = MakeNumbered(c.from);
        Tracked::ResetCounts();

        EXPECT_TRUE(array->SetQuantity(c.to, c.keep));

        EXPECT_EQ(c.constructed, Tracked::ms_iConstructed);
        EXPECT_EQ(c.destroyed, Tracked::ms_iDestroyed);
        EXPECT_EQ(c.assigned, Tracked::ms_iAssigned);
        ASSERT_EQ(c.to, array->GetQuantity());
        // Only a zero quantity leaves the data pointer null.
        EXPECT_EQ(c.to == 0, array->GetArray() == nullptr);
        for (unsigned int i = 0; i < c.to; ++i)
            EXPECT_EQ(c.expected[i], (*array)[i].Get()) << "element " << i;
        delete array;
    }
}

TEST(eC_TArray, PlainElementsAreKept)
{
    eC_TArray<int> array(3);
    for (unsigned int i = 0; i < 3; ++i)
        array[i] = 7 + static_cast<int>(i);
    ASSERT_TRUE(array.SetQuantity(6, true));
    EXPECT_EQ(7, array[0]);
    EXPECT_EQ(8, array[1]);
    EXPECT_EQ(9, array[2]);
    ASSERT_TRUE(array.SetQuantity(1, true));
    EXPECT_EQ(7, array[0]);
}

TEST(eC_TArray, EmptyArrayHasNoDataAndAGivenBufferIsAdopted)
{
    eC_TArray<int> empty;
    EXPECT_EQ(0u, empty.GetQuantity());
    EXPECT_EQ(nullptr, empty.GetArray());
    EXPECT_TRUE(empty.SetQuantity(0, false));
    EXPECT_EQ(nullptr, empty.GetArray());

    // The array frees the buffer; the sanitizer reports it if not.
    Tracked* buffer = new Tracked[2];
    Tracked::ResetCounts();
    {
        // The array takes the two-element buffer as is and destroys both elements when it goes.
        eC_TArray<Tracked> adopted(2, buffer);
        EXPECT_EQ(buffer, adopted.GetArray());
        EXPECT_EQ(2u, adopted.GetQuantity());
    }
    EXPECT_EQ(2, Tracked::ms_iDestroyed);
}

TEST(eC_TArray, CopiesAreIndependent)
{
    eC_TArray<Tracked>* original = MakeNumbered(3);
    eC_TArray<Tracked> copy(*original);
    eC_TArray<Tracked> assigned(5);
    assigned = *original;
    // Both copies stay readable after the original is deleted, so each holds its own elements.
    delete original;
    for (const eC_TArray<Tracked>* array : {&copy, &assigned})
    {
        ASSERT_EQ(3u, array->GetQuantity());
        for (unsigned int i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<int>(i) * 10, (*array)[i].Get());
    }
}

TEST(eC_TArray, RefusedAllocationLeavesTheArrayAsItWas)
{
    eC_TArray<int> array(2);
    array[0] = 4;
    array[1] = 5;
    int* data = array.GetArray();

    HeapBudgetGuard budget;
    // With the heap exhausted, both the resize and the 100-element constructor below are refused.
    budget.Exhaust();
    bool grown = array.SetQuantity(100, true);
    eC_TArray<int> none(100);
    budget.Restore();
    // A byte size beyond the address range is refused like an exhausted heap
    // (new[] itself would throw). A quarter of the address range per element, so
    // that the product wraps for 4- and 8-byte size_t alike.
    struct Huge
    {
        char bytes[SIZE_MAX / 4 + 1];
    };
    eC_TArray<Huge> huge;
    bool hugeGrown = huge.SetQuantity(0xFFFFFFFFu, false);

    EXPECT_FALSE(grown);
    EXPECT_FALSE(hugeGrown);
    EXPECT_EQ(0u, huge.GetQuantity());
    EXPECT_EQ(2u, array.GetQuantity());
    // A refused resize keeps the old buffer and its values.
    EXPECT_EQ(data, array.GetArray());
    EXPECT_EQ(5, array[1]);
    EXPECT_EQ(0u, none.GetQuantity());
    // The refused constructor leaves an empty array with no data.
    EXPECT_EQ(nullptr, none.GetArray());
}
