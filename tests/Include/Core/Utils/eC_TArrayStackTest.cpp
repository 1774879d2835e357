/*
 * Tests eC_TArrayStack: capacity growth by a fixed step, last-in-first-out Push, Top and Pop,
 * underflow exceptions, and Remove.
 */
#include "Include/Core/Utils/eC_TArrayStack.h"

#include <gtest/gtest.h>

TEST(eC_TArrayStack, GrowsByItsStepKeepingTheEntries)
{
    // Step 5, with nothing allocated before the first push.
    eC_TArrayStack<int> kStack(5);
    EXPECT_EQ(0u, kStack.GetCapacity());
    for (int i = 1; i <= 6; ++i)
    {
        ASSERT_TRUE(kStack.Push(i));
        // Five entries fit; the sixth grows the capacity by one step to 10.
        EXPECT_EQ(i <= 5 ? 5u : 10u, kStack.GetCapacity());
    }
    EXPECT_EQ(6u, kStack.GetCount());
    for (int i = 6; i >= 1; --i)
    {
        EXPECT_EQ(i, kStack.Top());
        EXPECT_EQ(i, kStack.Pop());
    }
    EXPECT_TRUE(kStack.IsEmpty());
    // Popping does not shrink the capacity.
    EXPECT_EQ(10u, kStack.GetCapacity());
    EXPECT_THROW(kStack.Pop(), CGUIStackUnderflowException);
    EXPECT_THROW(kStack.Top(), CGUIStackUnderflowException);
}

TEST(eC_TArrayStack, RemoveTakesOutTheTopmostMatchKeepingTheOrder)
{
    eC_TArrayStack<int> kStack;
    for (int i : {1, 2, 3, 2, 4})
        kStack.Push(i);
    // From 1,2,3,2,4 the topmost 2 goes, leaving 1,2,3,4.
    EXPECT_TRUE(kStack.Remove(2));
    EXPECT_FALSE(kStack.Remove(7));
    const int aiExpected[] = {1, 2, 3, 4};
    ASSERT_EQ(4u, kStack.GetCount());
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_EQ(aiExpected[i], kStack[i]);
    EXPECT_TRUE(kStack.Remove(4));
    EXPECT_EQ(3, kStack.Top());
}
