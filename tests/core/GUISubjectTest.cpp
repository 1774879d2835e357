/*
 * Tests the two-sided link between CGUISubject and CGUIObserver: each attachment is recorded on
 * both sides, and the counts and HasObserver/HasSubject must agree after every change.
 * RecordingObserver appends its name to a shared vector on each notification and then runs an
 * optional action. That action lets a test change the subject's list, throw, or delete the
 * observer in the middle of a pass. Other tests cover destruction in either order, auto-deleting
 * observers, null pointers and an attachment refused for lack of heap.
 */
#include "core/GUIComponentManager.h"
#include "core/GUIObserver.h"
#include "core/GUISubject.h"
#include "comps/eC/code/GUITrace.h"
#include "tests/support/HeapBudgetGuard.h"
#include "comps/eC/code/eC_String.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// An observer that writes its name into a shared record when notified and then
// runs an optional action.
class RecordingObserver : public CGUIObserver
{
public:
    // bAutoDelete goes to the base class; pbDestroyed, when given, must outlive the observer
    // because the destructor writes through it.
    RecordingObserver(const std::string& kName, std::vector<std::string>& vRecord,
                      bool bAutoDelete = false, bool* pbDestroyed = nullptr)
        : CGUIObserver(bAutoDelete), m_kName(kName), m_vRecord(vRecord), m_pbDestroyed(pbDestroyed)
    {
    }
    // Setting the flag is how a test learns that a heap observer it no longer owns was deleted.
    ~RecordingObserver()
    {
        if (m_pbDestroyed)
            *m_pbDestroyed = true;
    }

    virtual void OnNotification()
    {
        m_vRecord.push_back(m_kName);
        // The action may delete this observer: it runs from a copy and is the last step.
        std::function<void()> kAction = m_kAction;
        if (kAction)
            kAction();
    }
    // The buffer from ToASCII_Alloc is freed with delete[] after its text is copied; a null result
    // is recorded as an empty message, such as "B:".
    virtual void OnNotification(const eC_String& kMessage)
    {
        char* pcText = kMessage.ToASCII_Alloc();
        m_vRecord.push_back(m_kName + ":" + (pcText ? pcText : ""));
        delete[] pcText;
    }
    virtual void OnNotification(const CGUIObject* pkObject)
    {
        m_vRecord.push_back(m_kName + (pkObject ? ":object" : ":null"));
    }

    // Public so a test can set the action after the observer is attached.
    std::function<void()> m_kAction;

private:
    std::string m_kName;
    // The vector must outlive every observer that writes into it.
    std::vector<std::string>& m_vRecord;
    bool* m_pbDestroyed;
};

}  // namespace

TEST(CGUISubject, ObserversAreNotifiedInOrderOfAttachmentInEveryForm)
{
    std::vector<std::string> vRecord;
    RecordingObserver kA("A", vRecord);
    RecordingObserver kB("B", vRecord);
    CGUISubject kSubject;
    // B is attached before A, so every form of notification below reaches B first.
    kSubject.AddObserver(&kB);
    kSubject.AddObserver(&kA);
    // A second attachment changes nothing, on either side.
    kSubject.AddObserver(&kB);
    // The second AddObserver of B leaves two entries on the subject and one on B.
    EXPECT_EQ(2u, kSubject.GetObserverCount());
    EXPECT_EQ(1u, kB.GetSubjectCount());

    kSubject.NotifyObservers();
    kSubject.NotifyObservers(eC_String("text"));
    kSubject.NotifyObservers(static_cast<const CGUIObject*>(nullptr));
    const std::vector<std::string> vExpected = {"B", "A", "B:text", "A:text", "B:null", "A:null"};
    EXPECT_EQ(vExpected, vRecord);
}

TEST(CGUISubject, NotificationSurvivesChangesMadeByObservers)
{
    enum Action_t
    {
        REMOVE,
        ADD_NEW
    };
    struct Case
    {
        const char* pcName;
        int iActor;  // index into A, B, C
        Action_t eAction;
        int iTarget;  // index into A, B, C; 3 is the new observer D
        std::vector<std::string> vNotified;
        std::vector<int> vAttachedAfter;
    };
    // In "A removes the next one", B is detached before its turn, so only A and C are recorded. In
    // "C removes one already notified", all three are recorded and B and C stay. A D attached by B
    // or by the last observer is still reached at the end of the same pass.
    const Case akCases[] = {
        {"B removes itself", 1, REMOVE, 1, {"A", "B", "C"}, {0, 2}},
        {"A removes the next one", 0, REMOVE, 1, {"A", "C"}, {0, 2}},
        {"C removes one already notified", 2, REMOVE, 0, {"A", "B", "C"}, {1, 2}},
        {"the last one removes itself", 2, REMOVE, 2, {"A", "B", "C"}, {0, 1}},
        {"B attaches D", 1, ADD_NEW, 3, {"A", "B", "C", "D"}, {0, 1, 2, 3}},
        {"the last one attaches D", 2, ADD_NEW, 3, {"A", "B", "C", "D"}, {0, 1, 2, 3}},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        std::vector<std::string> vRecord;
        RecordingObserver kA("A", vRecord);
        RecordingObserver kB("B", vRecord);
        RecordingObserver kC("C", vRecord);
        RecordingObserver kD("D", vRecord);
        RecordingObserver* apkObservers[] = {&kA, &kB, &kC, &kD};
        CGUISubject kSubject;
        for (int i = 0; i < 3; ++i)
            kSubject.AddObserver(apkObservers[i]);

        RecordingObserver* pkTarget = apkObservers[kCase.iTarget];
        // Lets the action run at most once.
        bool bDone = false;
        // Captures by reference; every captured variable lives until the end of this iteration,
        // past the single NotifyObservers call.
        apkObservers[kCase.iActor]->m_kAction = [&]() {
            if (bDone)
                return;
            bDone = true;
            if (kCase.eAction == REMOVE)
                kSubject.RemoveObserver(pkTarget);
            else
                kSubject.AddObserver(pkTarget);
        };
        kSubject.NotifyObservers();
        EXPECT_EQ(kCase.vNotified, vRecord);

        std::vector<int> vAttached;
        for (int i = 0; i < 4; ++i)
        {
            // Both sides must agree for all four observers, including D in the rows that never
            // attach it.
            EXPECT_EQ(kSubject.HasObserver(apkObservers[i]), apkObservers[i]->HasSubject(&kSubject));
            if (kSubject.HasObserver(apkObservers[i]))
                vAttached.push_back(i);
        }
        EXPECT_EQ(kCase.vAttachedAfter, vAttached);
    }
}

TEST(CGUISubject, ObserverDeletedWhileNotifiedIsSkippedSafely)
{
    std::vector<std::string> vRecord;
    RecordingObserver kA("A", vRecord);
    RecordingObserver* pkB = new RecordingObserver("B", vRecord);
    RecordingObserver kC("C", vRecord);
    CGUISubject kSubject;
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(pkB);
    kSubject.AddObserver(&kC);
    // B goes away in the middle of its own notification.
    pkB->m_kAction = [&]() { delete pkB; };
    // C is still notified after B deletes itself, and the deletion also takes B off the subject,
    // which leaves two observers.
    kSubject.NotifyObservers();
    const std::vector<std::string> vExpected = {"A", "B", "C"};
    EXPECT_EQ(vExpected, vRecord);
    EXPECT_EQ(2u, kSubject.GetObserverCount());
}

TEST(CGUISubject, ExceptionOfAnObserverLeavesTheSubjectUsable)
{
    std::vector<std::string> vRecord;
    RecordingObserver kA("A", vRecord);
    RecordingObserver kB("B", vRecord);
    CGUISubject kSubject;
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(&kB);
    kA.m_kAction = []() { throw 7; };
    // The int thrown by A's action leaves NotifyObservers before B is reached, so this pass
    // records only one "A".
    EXPECT_THROW(kSubject.NotifyObservers(), int);
    // The iterator of the aborted pass is gone: changing the list must not reach it.
    kSubject.RemoveObserver(&kB);
    kA.m_kAction = nullptr;
    // This second pass, with B removed and no action set, adds the second "A".
    kSubject.NotifyObservers();
    const std::vector<std::string> vExpected = {"A", "A"};
    EXPECT_EQ(vExpected, vRecord);
}

TEST(CGUISubject, EitherSideMayGoFirst)
{
    std::vector<std::string> vRecord;
    {
        CGUISubject kSubject;
        {
            RecordingObserver kObserver("A", vRecord);
            kSubject.AddObserver(&kObserver);
            EXPECT_EQ(1u, kSubject.GetObserverCount());
        }
        // An observer destroyed while attached leaves the subject's list, so notifying afterwards
        // reaches no one.
        EXPECT_EQ(0u, kSubject.GetObserverCount());
        kSubject.NotifyObservers();
    }
    RecordingObserver kObserver("A", vRecord);
    {
        CGUISubject kFirst;
        CGUISubject kSecond;
        kFirst.AddObserver(&kObserver);
        kSecond.AddObserver(&kObserver);
        EXPECT_EQ(2u, kObserver.GetSubjectCount());
    }
    // Destroying both subjects detaches the observer from each of them.
    EXPECT_EQ(0u, kObserver.GetSubjectCount());
    EXPECT_TRUE(vRecord.empty());
}

TEST(CGUIObserver, AutoDeleteObserverGoesWithItsLastSubject)
{
    std::vector<std::string> vRecord;
    bool bDestroyed = false;
    RecordingObserver* pkObserver = new RecordingObserver("A", vRecord, true, &bDestroyed);
    CGUISubject* pkFirst = new CGUISubject;
    {
        CGUISubject kSecond;
        pkFirst->AddObserver(pkObserver);
        kSecond.AddObserver(pkObserver);
        // After the first subject goes, the observer is still alive and attached to the second;
        // auto-delete waits for the count to reach zero.
        delete pkFirst;
        EXPECT_FALSE(bDestroyed);
        EXPECT_EQ(1u, pkObserver->GetSubjectCount());
    }
    // Leaving the scope destroys kSecond, the last subject, and that deletes the observer.
    EXPECT_TRUE(bDestroyed);

    // Detaching one that was never attached does not end it.
    bool bOtherDestroyed = false;
    RecordingObserver* pkOther = new RecordingObserver("B", vRecord, true, &bOtherDestroyed);
    CGUISubject kSubject;
    kSubject.RemoveObserver(pkOther);
    EXPECT_FALSE(bOtherDestroyed);
    kSubject.AddObserver(pkOther);
    kSubject.RemoveObserver(pkOther);
    // Detaching from the last subject deletes pkOther, so it must not be used afterwards.
    EXPECT_TRUE(bOtherDestroyed);
}

TEST(CGUISubject, NullObserversAreLoggedAndIgnored)
{
    // Sets up the trace so the two error lines reach standard output, where the capture reads
    // them.
    CGUIComponentManager::GetInstance().GetTrace().CreateStdOutTrace();
    CGUISubject kSubject;
    testing::internal::CaptureStdout();
    kSubject.AddObserver(nullptr);
    kSubject.RemoveObserver(nullptr);
    EXPECT_EQ("ERROR: CGUISubject::AddObserver: Trying to add NULL pointer.\n"
              "ERROR: CGUISubject::RemoveObserver: Trying to remove NULL pointer.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(0u, kSubject.GetObserverCount());
}

TEST(CGUISubject, RefusedAttachmentLeavesBothSidesDetached)
{
    // The subject's entry fits, the observer's does not: the two lists must still
    // agree, or the subject would keep the observer after the observer is gone.
    CGUIComponentManager::GetInstance().GetTrace();
    std::vector<std::string> vRecord;
    // With 1 byte free, neither list entry fits. The second size holds one ListNode with its heap
    // block overhead plus one byte, so only the subject's entry fits.
    const size_t auiFreeBytes[] = {1, sizeof(ListNode<CGUIObserver*>) + HOST_HEAP_BLOCK_OVERHEAD + 1};
    for (size_t uiFree : auiFreeBytes)
    {
        CGUISubject kSubject;
        RecordingObserver* pkObserver = new RecordingObserver("A", vRecord);
        // The observer is allocated before the budget shrinks.
        ASSERT_NE(nullptr, pkObserver);
        testing::internal::CaptureStdout();
        {
            // The guard restores the heap budget at the end of this scope, before the checks
            // below.
            HeapBudgetGuard kBudget;
            // Leaves exactly uiFree bytes free: with a budget of 1000 and 300 bytes free, the new
            // budget is 700 + uiFree.
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
            kSubject.AddObserver(pkObserver);
        }
        // Any log from the refused attachment is discarded.
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(0u, kSubject.GetObserverCount());
        EXPECT_EQ(0u, pkObserver->GetSubjectCount());
        // Deleting the observer and then notifying shows that the subject kept no entry for it.
        delete pkObserver;
        kSubject.NotifyObservers();
    }
    EXPECT_TRUE(vRecord.empty());
}
