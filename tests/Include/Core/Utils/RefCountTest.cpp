#include "Include/Core/Utils/GUIRefCntPtr.h"
#include "Include/Core/Utils/SharedPtr.h"
#include "Include/Core/Utils/eC_Atomic_sem.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"
#include "platform/board/BoardKernel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using NSmartPtr::CGUIRefCntPtr;
using NSmartPtr::SharedPtr;

namespace
{
std::atomic<int> s_iDeletions{0};

// Like the command class, the counted base is not the first base: deleting
// through it must still free the whole object.
class Streamable
{
public:
    virtual ~Streamable() {}
    int m_iPayload = 0;
};

class Command : public Streamable, public NSmartPtr::RefCounted
{
public:
    ~Command() override { ++s_iDeletions; }
};

class Plain
{
public:
    ~Plain() { ++s_iDeletions; }
};

class RefCount : public ::testing::Test
{
protected:
    void SetUp() override { s_iDeletions = 0; }
};
}  // namespace

TEST_F(RefCount, CounterReturnsTheValueItWrote)
{
    int volatile count = 0;
    eC_Atomic_sem::increment(&count);
    eC_Atomic_sem::increment(&count);
    EXPECT_EQ(1, eC_Atomic_sem::decrement(&count));
    EXPECT_EQ(0, eC_Atomic_sem::decrement(&count));
    EXPECT_EQ(&eC_Atomic_sem::getInstance(), &eC_Atomic_sem::getInstance());
}

// Where the system stops, its kernel semaphore goes back to the heap, and counts
// changed afterwards (a static destructor's) are still counted.
TEST_F(RefCount, CountsGoOnAfterTheSemaphoreIsFreedAtTheSystemsStop)
{
    eC_Semaphore& kSemaphore = eC_Atomic_sem::getInstance();
    const size_t uiFreeBefore = xPortGetFreeHeapSize();
    eC_Atomic_sem::DeleteInstance();
    EXPECT_GT(xPortGetFreeHeapSize(), uiFreeBefore);
    EXPECT_EQ(&kSemaphore, &eC_Atomic_sem::getInstance());
    EXPECT_FALSE(kSemaphore.Enter(0));
    int volatile count = 0;
    eC_Atomic_sem::increment(&count);
    eC_Atomic_sem::increment(&count);
    EXPECT_EQ(1, eC_Atomic_sem::decrement(&count));
    EXPECT_EQ(0, eC_Atomic_sem::decrement(&count));
    // The program's other tests change counts from several tasks.
    ASSERT_TRUE(kSemaphore.Create("atomic_operations"));
}

TEST_F(RefCount, SharedObjectLivesUntilItsLastPointerGoes)
{
    Command* command = new Command;
    EXPECT_EQ(0, command->GetReferenceCount());
    SharedPtr<Command>* first = new SharedPtr<Command>(command);
    {
        SharedPtr<Command> second(*first);
        SharedPtr<Command> fromRaw = command;  // the count is in the object: shared too
        EXPECT_EQ(3, command->GetReferenceCount());
        SharedPtr<Command> self = command;
        self = self;
        EXPECT_EQ(4, command->GetReferenceCount());
    }
    EXPECT_EQ(1, command->GetReferenceCount());
    EXPECT_EQ(0, s_iDeletions.load());

    // Reassigning the last pointer to the object it holds keeps it alive.
    *first = command;
    *first = *first;
    EXPECT_EQ(0, s_iDeletions.load());
    EXPECT_EQ(1, command->GetReferenceCount());

    delete first;
    EXPECT_EQ(1, s_iDeletions.load());
}

TEST_F(RefCount, AssignmentMovesTheReference)
{
    SharedPtr<Command> a = new Command;
    SharedPtr<Command> b = new Command;
    SharedPtr<Command> empty;
    EXPECT_FALSE(empty);
    a = b;  // a's first object loses its only reference
    EXPECT_EQ(1, s_iDeletions.load());
    EXPECT_TRUE(a == b);
    b = empty;
    a = nullptr;
    EXPECT_EQ(2, s_iDeletions.load());
}

TEST_F(RefCount, ListHoldsOneReferencePerElement)
{
    Command* command = new Command;
    eC_TListDoubleLinked<SharedPtr<Command>> list;
    list.AddAtEnd(command);
    list.AddAtEnd(command);
    EXPECT_EQ(2, command->GetReferenceCount());

    list.Remove(list.GetFirstNode());
    EXPECT_EQ(0, s_iDeletions.load());
    EXPECT_EQ(1, command->GetReferenceCount());
    list.Remove(list.GetFirstNode());
    EXPECT_EQ(1, s_iDeletions.load());
}

TEST_F(RefCount, RefCntPtrDeletesAnyObjectOnceAtTheLastRelease)
{
    CGUIRefCntPtr<Plain>* original = new CGUIRefCntPtr<Plain>(new Plain);
    CGUIRefCntPtr<Plain>* copy = new CGUIRefCntPtr<Plain>(*original);
    CGUIRefCntPtr<Plain>* assigned = new CGUIRefCntPtr<Plain>;
    *assigned = *copy;
    *assigned = *assigned;
    EXPECT_EQ(original->get(), assigned->get());

    delete original;
    delete assigned;
    EXPECT_EQ(0, s_iDeletions.load());
    delete copy;
    EXPECT_EQ(1, s_iDeletions.load());

    CGUIRefCntPtr<Plain> none(nullptr);
    EXPECT_FALSE(none);
}

TEST_F(RefCount, ReferencesFromSeveralTasksDeleteExactlyOnce)
{
    const int threads = 4;
    const int rounds = 20;
    const int copiesPerRound = 200;
    for (int round = 0; round < rounds; ++round)
    {
        std::vector<std::thread> workers;
        {
            SharedPtr<Command> shared = new Command;
            CGUIRefCntPtr<Plain> plain(new Plain);
            for (int t = 0; t < threads; ++t)
            {
                // Each worker owns copies taken here and drops the last of them at
                // its end, so any one of them (or this one) may make the final release.
                workers.emplace_back([shared, plain, copiesPerRound]() {
                    for (int i = 0; i < copiesPerRound; ++i)
                    {
                        SharedPtr<Command> command = shared;
                        CGUIRefCntPtr<Plain> other = plain;
                        SharedPtr<Command> again;
                        again = command;
                    }
                });
            }
        }
        for (std::thread& worker : workers)
            worker.join();
        ASSERT_EQ(2 * (round + 1), s_iDeletions.load());
    }
}
