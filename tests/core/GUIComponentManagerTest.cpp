/*
 * Tests the component registry: the clipboard is created when first used, Set and Delete treat the
 * stored object differently, PutString copies its text and blocks for 100 ms on the test clock,
 * DeleteInstances shuts a fixed set of entries down in order, the trace object is created once,
 * and a getter for a missing required component aborts with a log line. RecordingRegistry fills
 * every entry with a token and a deleter that records the token's index. That turns the order of
 * deletions into a list of entry indexes that can be compared with ShutdownOrder.
 */
#include "core/GUIClipboard.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUITrace.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>

#include <string>
#include <vector>

namespace
{
CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

// A registry of its own whose every entry holds a token that records its deletion.
class RecordingRegistry : public CGUIComponentManager
{
public:
    // Each entry gets the token at its own index in ms_aiTokens, with RecordDeletion as its
    // deleter, so each deletion can be traced back to its entry.
    RecordingRegistry()
    {
        // The list is static and shared between registries, so each new registry starts it empty.
        ms_vDeleted.clear();
        for (int i = 0; i < ENTRY_COUNT; ++i)
            Store(static_cast<Entry_t>(i), &ms_aiTokens[i], &RecordDeletion);
    }

    // The entries DeleteInstances is expected to delete, in this order; all other entries keep
    // their tokens.
    static std::vector<int> ShutdownOrder()
    {
        return {ENTRY_ANIMATIONHANDLER, ENTRY_CLIPBOARD,        ENTRY_COMMANDHANDLER,
                ENTRY_EVENTHANDLER,     ENTRY_FACTORYMANAGER,   ENTRY_LOCALISATIONHANDLER,
                ENTRY_PROPERTIES,       ENTRY_RESOURCEMANAGER,  ENTRY_TIMER};
    }
    static int Count() { return ENTRY_COUNT; }
    // Find returns null once DeleteInstances has emptied the entry.
    bool Holds(int iEntry) const { return Find(static_cast<Entry_t>(iEntry)) != nullptr; }

    static std::vector<int> ms_vDeleted;

private:
    static void RecordDeletion(void* pvToken)
    {
        // The token's distance from the array start is the entry index: &ms_aiTokens[3] records 3.
        ms_vDeleted.push_back(static_cast<int>(static_cast<int*>(pvToken) - ms_aiTokens));
    }

    static int ms_aiTokens[ENTRY_COUNT];
};

std::vector<int> RecordingRegistry::ms_vDeleted;
int RecordingRegistry::ms_aiTokens[RecordingRegistry::ENTRY_COUNT];

// A clipboard that reports its destruction.
class RecordingClipboard : public CGUIClipboard
{
public:
    explicit RecordingClipboard(bool& bDestroyed) : m_bDestroyed(bDestroyed) {}
    ~RecordingClipboard() { m_bDestroyed = true; }

private:
    bool& m_bDestroyed;
};

class CGUIComponentManagerTest : public testing::Test
{
protected:
    // The clipboard lives in the process-wide registry, so it is deleted both before and after
    // each test so that every test starts without one.
    void SetUp() override { Registry().DeleteClipboard(); }
    void TearDown() override { Registry().DeleteClipboard(); }

    // PutString sleeps; the test clock lets the sleep pass at once.
    TestClock m_kClock;
};
}  // namespace

TEST_F(CGUIComponentManagerTest, ClipboardIsCreatedAtItsFirstUseAndOnlyOnce)
{
    EXPECT_FALSE(Registry().HasClipboard());
    EXPECT_FALSE(Registry().HasClipboard());
    CGUIClipboard& kClipboard = Registry().GetClipboard();
    EXPECT_TRUE(Registry().HasClipboard());
    EXPECT_EQ(&kClipboard, &Registry().GetClipboard());

    // A second instance is refused: the registered one stays, with its text.
    kClipboard.PutString("kept");
    // Refused while a clipboard is registered: the same object and its text stay.
    CGUIClipboard::CreateInstance();
    EXPECT_EQ(&kClipboard, &Registry().GetClipboard());
    EXPECT_EQ(eC_String("kept"), Registry().GetClipboard().GetString());

    // Deleted, it is created again, empty, by the next getter.
    CGUIClipboard::DeleteInstance();
    EXPECT_FALSE(Registry().HasClipboard());
    // Deleting an empty clipboard entry is accepted and leaves it empty.
    Registry().DeleteClipboard();
    EXPECT_FALSE(Registry().HasClipboard());
    EXPECT_TRUE(Registry().GetClipboard().GetString().IsEmpty());
}

// The replaced clipboard is not deleted by SetClipboard, so the test frees pkFirst itself at the
// end.
TEST_F(CGUIComponentManagerTest, SetReplacesWithoutDeletingAndDeleteDeletesTheStoredOne)
{
    bool bFirstDestroyed = false;
    bool bSecondDestroyed = false;
    RecordingClipboard* pkFirst = new RecordingClipboard(bFirstDestroyed);
    Registry().SetClipboard(pkFirst);
    Registry().SetClipboard(new RecordingClipboard(bSecondDestroyed));
    EXPECT_FALSE(bFirstDestroyed);
    Registry().DeleteClipboard();
    EXPECT_TRUE(bSecondDestroyed);
    EXPECT_FALSE(bFirstDestroyed);
    delete pkFirst;
}

TEST_F(CGUIComponentManagerTest, PutStringStoresACopyAndBlocksTheCallerFor100ms)
{
    CGUIClipboard& kClipboard = Registry().GetClipboard();
    eC_String kText("copied text");
    const TickType_t uiBefore = m_kClock.Now();
    kClipboard.PutString(kText);
    // On the test clock the block shows up as exactly 100 ticks, with no real waiting.
    EXPECT_EQ(uiBefore + 100, m_kClock.Now());
    kText = "changed";
    // Changing the caller's string afterwards does not change the stored text.
    EXPECT_EQ(eC_String("copied text"), kClipboard.GetString());
}

TEST(CGUIComponentManager, DeleteInstancesShutsTheOnDemandServicesDownInOrder)
{
    RecordingRegistry kRegistry;
    kRegistry.DeleteInstances();
    EXPECT_EQ(RecordingRegistry::ShutdownOrder(), RecordingRegistry::ms_vDeleted);

    std::vector<int> vKept;
    std::vector<int> vExpectedKept;
    const std::vector<int> vOrder = RecordingRegistry::ShutdownOrder();
    // Collects the entries still held after the shutdown and, separately, every entry missing from
    // ShutdownOrder; the two lists must be equal.
    for (int i = 0; i < RecordingRegistry::Count(); ++i)
    {
        if (kRegistry.Holds(i))
            vKept.push_back(i);
        bool bShutDown = false;
        for (int iEntry : vOrder)
            bShutDown = bShutDown || iEntry == i;
        if (!bShutDown)
            vExpectedKept.push_back(i);
    }
    EXPECT_EQ(vExpectedKept, vKept);

    // Empty entries are passed over.
    RecordingRegistry::ms_vDeleted.clear();
    // The shut-down entries are now empty and are passed over, so nothing is deleted twice.
    kRegistry.DeleteInstances();
    EXPECT_TRUE(RecordingRegistry::ms_vDeleted.empty());
}

TEST_F(CGUIComponentManagerTest, DeleteInstancesDeletesTheClipboardAndKeepsTheLog)
{
    CGUITrace* pkTrace = &Registry().GetTrace();
    bool bDestroyed = false;
    Registry().SetClipboard(new RecordingClipboard(bDestroyed));
    Registry().DeleteInstances();
    EXPECT_TRUE(bDestroyed);
    EXPECT_FALSE(Registry().HasClipboard());
    // The trace object survives DeleteInstances: the same one is returned afterwards.
    EXPECT_EQ(pkTrace, &Registry().GetTrace());
}

TEST(CGUIComponentManager, TraceIsCreatedOnceAndRegistered)
{
    CGUITrace& kTrace = Registry().GetTrace();
    // A second CreateInstance leaves the registered trace in place.
    CGUITrace::CreateInstance();
    EXPECT_EQ(&kTrace, &Registry().GetTrace());
}

TEST(CGUIComponentManagerDeathTest, MissingRequiredComponentStopsTheProgramWithALogLine)
{
    // The death-test style comes from a macro the build supplies.
    GTEST_FLAG_SET(death_test_style, KORVEL_DEATH_TEST_STYLE);
    struct Case
    {
        void (*pfnGet)();
        const char* pcLine;
    };
    const Case akCases[] = {
        {[]() { Registry().GetGfxWrap(); },
         "ERROR: CGUIComponentManager::GetGfxWrap: No graphics wrapper installed\\."},
        {[]() { Registry().GetFntWrap(); },
         "ERROR: CGUIComponentManager::GetFntWrap: No font wrapper installed\\."},
        {[]() { Registry().GetInputMedia(); },
         "ERROR: CGUIComponentManager::GetInputMedia: No input media installed\\."},
        {[]() { Registry().GetSndWrap(); },
         "ERROR: CGUIComponentManager::GetSndWrap: No sound wrapper installed\\."},
    };
    for (const Case& kCase : akCases)
    {
        // None of the four may be installed in this process, or the getter would return instead of
        // aborting.
        EXPECT_FALSE(Registry().HasGfxWrap() || Registry().HasFntWrap() ||
                     Registry().HasInputMedia() || Registry().HasSndWrap());
        // The log line goes to the standard output, which the check only sees on
        // the error output.
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                Registry().GetTrace().CreateStdOutTrace();
                kCase.pfnGet();
            },
            testing::KilledBySignal(SIGABRT), kCase.pcLine);
    }
}
