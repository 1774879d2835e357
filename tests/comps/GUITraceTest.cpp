#include "core/GUIComponentManager.h"
#include "core/GUIObserver.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Semaphore.h"
#include "comps/eC/code/eC_String.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
// A target of its own: records every line as UTF-8 and may run an action on it.
class RecordingTarget : public CGUIObserver
{
public:
    RecordingTarget() { CGUIComponentManager::GetInstance().GetTrace().AddObserver(this); }

    virtual void OnNotification(const eC_String& kLine)
    {
        unsigned char* pubText = kLine.ToUTF8_Alloc();
        m_vLines.push_back(pubText ? reinterpret_cast<const char*>(pubText) : "");
        delete[] pubText;
        if (m_pfnAction)
            m_pfnAction(kLine, m_pvContext);
    }
    using CGUIObserver::OnNotification;

    std::vector<std::string> m_vLines;
    void (*m_pfnAction)(const eC_String&, void*) = nullptr;
    void* m_pvContext = nullptr;
};

CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}
}  // namespace

TEST(CGUITrace, LineIsTypeAndMessageWithThePositionOnlyWhenBothPartsAreGiven)
{
    struct Case
    {
        const char* pcType;
        const char* pcMessage;
        const char* pcFile;
        const char* pcLine;
        const char* pcExpected;
    };
    const Case akCases[] = {
        {"INFO: ", "CGUIA::B: text\n", "", "", "INFO: CGUIA::B: text\n"},
        {"ERROR: ", "CGUIA::B: text\n", "GUIA.cpp", "42", "GUIA.cpp(42): ERROR: CGUIA::B: text\n"},
        {"ERROR: ", "no line end", "GUIA.cpp", "", "ERROR: no line end"},
        {"ERROR: ", "CGUIA::B: text\n", "", "42", "ERROR: CGUIA::B: text\n"},
    };
    RecordingTarget kTarget;
    for (const Case& kCase : akCases)
        Trace().Log(kCase.pcType, kCase.pcMessage, kCase.pcFile, kCase.pcLine);
    ASSERT_EQ(4u, kTarget.m_vLines.size());
    for (size_t i = 0; i < kTarget.m_vLines.size(); ++i)
        EXPECT_EQ(akCases[i].pcExpected, kTarget.m_vLines[i]);
}

TEST(CGUITrace, StandardOutputGetsTheLineAsItStandsInUTF8)
{
    Trace().CreateStdOutTrace();
    eC_String kMessage("CGUIA::B: 100% of %s and %d \xFC\n");
    testing::internal::CaptureStdout();
    CGUITrace::LogError(kMessage);
    CGUITrace::LogInfo("CGUIA::B: done\n");
    Trace().Log("INFO: ", "x", "f.cpp", "7");
    EXPECT_EQ("ERROR: CGUIA::B: 100% of %s and %d \xC3\xBC\nINFO: CGUIA::B: done\nf.cpp(7): INFO: x",
              testing::internal::GetCapturedStdout());
}

TEST(CGUITrace, LineLoggedWhileAnotherTaskWritesIsDropped)
{
    // The other task's line stops inside the lock until this task has logged.
    struct Gate
    {
        eC_Semaphore kInside;
        eC_Semaphore kRelease;
    } kGate;
    ASSERT_TRUE(kGate.kInside.Create("inside"));
    ASSERT_TRUE(kGate.kRelease.Create("release"));
    ASSERT_TRUE(kGate.kInside.Enter(0));
    ASSERT_TRUE(kGate.kRelease.Enter(0));

    RecordingTarget kTarget;
    kTarget.m_pvContext = &kGate;
    kTarget.m_pfnAction = [](const eC_String& kLine, void* pvGate) {
        if (kLine == eC_String("INFO: other task\n"))
        {
            Gate* pkGate = static_cast<Gate*>(pvGate);
            pkGate->kInside.Leave();
            pkGate->kRelease.Enter();
        }
    };
    std::thread kOther([]() { CGUITrace::LogInfo("other task\n"); });
    kGate.kInside.Enter();
    CGUITrace::LogInfo("this task\n");
    kGate.kRelease.Leave();
    kOther.join();

    CGUITrace::LogInfo("after\n");
    const std::vector<std::string> vExpected = {"INFO: other task\n", "INFO: after\n"};
    EXPECT_EQ(vExpected, kTarget.m_vLines);
}

TEST(CGUITrace, LineLoggedByATargetIsDroppedInsteadOfDeadlocking)
{
    RecordingTarget kTarget;
    kTarget.m_pfnAction = [](const eC_String& kLine, void*) {
        if (kLine == eC_String("INFO: outer\n"))
            CGUITrace::LogError("inner\n");
    };
    CGUITrace::LogInfo("outer\n");
    const std::vector<std::string> vExpected = {"INFO: outer\n"};
    EXPECT_EQ(vExpected, kTarget.m_vLines);
}

TEST(CGUITrace, EachTargetIsCreatedOnce)
{
    CGUITrace& kTrace = Trace();
    kTrace.CreateStdOutTrace();
    const unsigned int uiTargets = kTrace.GetObserverCount();
    kTrace.CreateFileTrace("VezevoDadezar.log");
    kTrace.CreateDebuggerTrace();
    EXPECT_EQ(uiTargets + 2, kTrace.GetObserverCount());
    kTrace.CreateStdOutTrace();
    kTrace.CreateFileTrace("Other.log");
    kTrace.CreateDebuggerTrace();
    EXPECT_EQ(uiTargets + 2, kTrace.GetObserverCount());

    // The platform opens no files, so the file target takes the line and drops it.
    testing::internal::CaptureStdout();
    CGUITrace::LogInfo("CGUIA::B: to every target\n");
    EXPECT_EQ("INFO: CGUIA::B: to every target\n", testing::internal::GetCapturedStdout());
}

// Deleted as any object, or at the system's stop (where a second stop finds none).
TEST(CGUITrace, SecondInstanceIsRefusedAndADeletedLogIsCreatedAgain)
{
    struct Case_t
    {
        const char* pcName;
        void (*pfnDelete)(CGUITrace* pkTrace);
    };
    const Case_t akCases[] = {
        {"delete", [](CGUITrace* pkTrace) { delete pkTrace; }},
        {"stop", [](CGUITrace*) {
             CGUITrace::DeleteInstance();
             CGUITrace::DeleteInstance();
         }},
    };
    for (const Case_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CGUITrace* pkFirst = &Trace();
        CGUITrace::CreateInstance();
        EXPECT_EQ(pkFirst, &Trace());

        {
            RecordingTarget kAttached;
            kCase.pfnDelete(pkFirst);
            // The target was detached by the log's destruction.
            EXPECT_EQ(0u, kAttached.GetSubjectCount());
        }
        RecordingTarget kTarget;
        CGUITrace::LogInfo("CGUIA::B: new log\n");
        const std::vector<std::string> vExpected = {"INFO: CGUIA::B: new log\n"};
        EXPECT_EQ(vExpected, kTarget.m_vLines);
    }
}
