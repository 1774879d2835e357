#include "Include/Core/Utils/SafeGUIObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
// The object tree's class is not needed: the pointers are only compared.
struct Objects
{
    alignas(8) char m_kStorage[3] = {};
    CGUIObject* Get(int i) { return reinterpret_cast<CGUIObject*>(&m_kStorage[i]); }
};
}  // namespace

TEST(CSafeGUIObjectPtr, DestructionClearsEveryPointerToTheObjectOnly)
{
    Objects objects;
    CGUIObject* doomed = objects.Get(0);
    CGUIObject* other = objects.Get(1);

    CSafeGUIObjectPtr first(doomed);
    CSafeGUIObjectPtr copy(first);
    CSafeGUIObjectPtr assigned;
    assigned = first;
    CSafeGUIObjectPtr third(other);
    CSafeGUIObjectPtr retargeted(other);
    retargeted = doomed;

    CSafeGUIObjectPtr::NotifyOfDestruction(doomed);

    for (const CSafeGUIObjectPtr* pointer : {&first, &copy, &assigned, &retargeted})
        EXPECT_EQ(nullptr, pointer->Get());
    EXPECT_EQ(other, third.Get());
}

TEST(CSafeGUIObjectPtr, DestroyedPointerLeavesTheList)
{
    Objects objects;
    CGUIObject* object = objects.Get(2);
    CSafeGUIObjectPtr* gone = new CSafeGUIObjectPtr(object);
    CSafeGUIObjectPtr stays(object);
    delete gone;
    // Touching the deleted pointer here would be reported by the sanitizer.
    CSafeGUIObjectPtr::NotifyOfDestruction(object);
    EXPECT_FALSE(stays);
}
