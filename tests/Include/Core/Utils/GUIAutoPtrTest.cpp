/*
 * Tests ownership by CGUIAutoPtr: deletion in the single or array form chosen at construction,
 * DestroyPointer, move, Reset and Detach. Counted's destructor counts into s_iDestroyed, which the
 * fixture zeroes before each test.
 */
#include "Include/Core/Utils/GUIAutoPtr.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
int s_iDestroyed = 0;

struct Counted
{
    ~Counted() { ++s_iDestroyed; }
    int m_iValue = 0;
};

class GUIAutoPtr : public ::testing::Test
{
protected:
    void SetUp() override { s_iDestroyed = 0; }
};
}  // namespace

TEST_F(GUIAutoPtr, DeletesWhatItOwnsWithTheMatchingForm)
{
    {
        CGUIAutoPtr<Counted> single(new Counted);
        // The sanitizer reports a delete that does not match new[].
        CGUIAutoPtr<Counted> array(new Counted[3], true);
        array[2].m_iValue = 5;
        EXPECT_TRUE(array.IsArray());
    }
    // One single object and three array elements: 4.
    EXPECT_EQ(4, s_iDestroyed);

    CGUIAutoPtr<Counted> owner(new Counted[2], true);
    owner.DestroyPointer();
    // Two more elements: 6.
    EXPECT_EQ(6, s_iDestroyed);
    EXPECT_EQ(nullptr, owner.Get());
    owner.DestroyPointer();  // holds null: nothing but clearing
    EXPECT_EQ(6, s_iDestroyed);
}

TEST_F(GUIAutoPtr, OwnershipMovesAndCanBeGivenUp)
{
    Counted* object = new Counted;
    CGUIAutoPtr<Counted> first(object);
    CGUIAutoPtr<Counted> second(std::move(first));
    EXPECT_EQ(nullptr, first.Get());
    EXPECT_EQ(object, second.Get());

    CGUIAutoPtr<Counted> third(new Counted[2], true);
    third = std::move(second);  // the array goes, the object moves on
    // Assigning deletes third's two-element array and takes second's object with its single form.
    EXPECT_EQ(2, s_iDestroyed);
    EXPECT_FALSE(third.IsArray());

    third.Reset(object);  // the same pointer: kept
    EXPECT_EQ(2, s_iDestroyed);

    // Detach hands the pointer back without deleting it, so the test deletes it.
    Counted* given = third.Detach();
    EXPECT_EQ(object, given);
    EXPECT_FALSE(third);
    EXPECT_EQ(2, s_iDestroyed);
    delete given;
}
