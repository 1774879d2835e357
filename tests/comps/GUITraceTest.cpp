#include "core/GUIComponentManager.h"
#include "core/GUIObserver.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Semaphore.h"
#include "comps/eC/code/eC_String.h"
#include "tests/support/HeapBudgetGuard.h"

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

// With the heap dry, a line still reaches the standard output whole, as UTF-8,
// through the log's own buffer: logged with a position, as 8-bit text, or by a
// caller whose text the heap could not hold (the line says so). A line longer
// than the buffer is cut after its last whole character that fits, keeping its
// line end. So is a line that the heap holds joined, but not as UTF-8 or (the
// first line of a log) not with the walk over the log's observers.
TEST(CGUITrace, LinesAreWrittenWhenTheHeapIsDry)
{
    const unsigned int uiBuffer = CGUITrace::LINE_BUFFER_BYTES;
    // "ERROR: " and a message of uiLength - 7 bytes: uiLength bytes in all.
    const auto Message = [](size_t uiLength, const std::string& kEnd) {
        return std::string(uiLength - 7 - kEnd.size(), 'm') + kEnd;
    };
    enum How_t
    {
        LOG_WITH_POSITION,
        LOG_ERROR,
        LOG_ERROR_8BIT,
        LOG_INFO_LOST,
        // Under the caller's name, CGUIA::B.
        LOG_CALLER,
        LOG_CALLER_LOST,
        LOG_CALLER_8BIT
    };
    enum Heap_t
    {
        DRY,
        // It holds the line joined, and no more.
        JOINED,
        WHOLE
    };
    const struct
    {
        const char* pcName;
        How_t eHow;
        std::string kMessage;
        Heap_t eHeap;
        std::string kWritten;
    } ckCases[] = {
        // A new log's first line: its walk over the observers would be the first
        // to register with their list.
        {"joined, not walked", LOG_ERROR, Message(107, "\n"), JOINED, "ERROR: " + Message(107, "\n")},
        {"position", LOG_WITH_POSITION, "x\n", DRY, "f.cpp(7): ERROR: x\n"},
        {"string", LOG_ERROR, "CGUIA::B: text\n", DRY, "ERROR: CGUIA::B: text\n"},
        {"8-bit text", LOG_ERROR_8BIT, "CGUIA::B: Out of memory.\n", DRY, "ERROR: CGUIA::B: Out of memory.\n"},
        {"a text its caller could not make", LOG_INFO_LOST, "", DRY,
         "INFO: CGUITrace::Log: The text of a line did not fit into the free memory.\n"},
        {"a named caller's text", LOG_CALLER, "text\n", DRY, "ERROR: CGUIA::B: text\n"},
        {"a named caller's text, with the heap", LOG_CALLER, "text\n", WHOLE, "ERROR: CGUIA::B: text\n"},
        {"a named caller's 8-bit text", LOG_CALLER_8BIT, "Out of memory.\n", DRY, "ERROR: CGUIA::B: Out of memory.\n"},
        // The part that needs no heap says who could not go on.
        {"a text a named caller could not make", LOG_CALLER_LOST, "", DRY,
         "ERROR: CGUIA::B: The text of a line did not fit into the free memory.\n"},
        {"beyond ASCII", LOG_ERROR, "\xC3\xBC \xE2\x82\xAC\n", DRY, "ERROR: \xC3\xBC \xE2\x82\xAC\n"},
        {"the buffer's length", LOG_ERROR, Message(uiBuffer - 1, "\n"), DRY, "ERROR: " + Message(uiBuffer - 1, "\n")},
        {"a byte more", LOG_ERROR, Message(uiBuffer, "\n"), DRY, "ERROR: " + Message(uiBuffer - 1, "\n")},
        {"no line end", LOG_ERROR, Message(uiBuffer + 40, "e"), DRY, "ERROR: " + Message(uiBuffer - 1, "m")},
        {"a character that fits whole", LOG_ERROR, Message(uiBuffer + 2, "\xE2\x82\xACxyz\n"), DRY,
         "ERROR: " + Message(uiBuffer - 1, "\xE2\x82\xAC\n")},
        // Its last byte would take the place of the line end.
        {"a character that does not", LOG_ERROR, Message(uiBuffer, "\xE2\x82\xAC\n"), DRY,
         "ERROR: " + Message(uiBuffer - 3, "\n")},
        // A line with the heap, whose walk registers for the lines after it.
        {"with the heap", LOG_ERROR, "CGUIA::B: text\n", WHOLE, "ERROR: CGUIA::B: text\n"},
        {"joined, not as UTF-8", LOG_ERROR, Message(107, "\n"), JOINED, "ERROR: " + Message(107, "\n")},
        {"joined, not as UTF-8, cut", LOG_ERROR, Message(uiBuffer + 100, "\n"), JOINED,
         "ERROR: " + Message(uiBuffer - 1, "\n")},
    };
    CGUITrace::DeleteInstance();
    Trace().CreateStdOutTrace();
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        // Everything the line is made of exists before the heap runs dry.
        const eC_String kMessage(c.kMessage.c_str(), 0, eC_String::eUTF8);
        const eC_String kType("ERROR: ");
        const eC_String kFile("f.cpp");
        const eC_String kLine("7");
        // The joined line, two bytes a character, fits beside the type's string it
        // grows from, and nothing more does once that is gone: neither its UTF-8
        // copy nor the register of a walk over the observers.
        const size_t uiFree = 2 * (kType.GetLength() + kMessage.GetLength() + 1) + HOST_HEAP_BLOCK_OVERHEAD +
                              2 * (kType.GetLength() + 1) + HOST_HEAP_BLOCK_OVERHEAD;
        testing::internal::CaptureStdout();
        {
            HeapBudgetGuard kGuard;
            if (c.eHeap == DRY)
                kGuard.Exhaust();
            else if (c.eHeap == JOINED)
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
            switch (c.eHow)
            {
            case LOG_WITH_POSITION:
                Trace().Log(kType, kMessage, kFile, kLine);
                break;
            case LOG_ERROR:
                CGUITrace::LogError(kMessage);
                break;
            case LOG_ERROR_8BIT:
                CGUITrace::LogError(c.kMessage.c_str());
                break;
            case LOG_INFO_LOST:
                CGUITrace::LogInfo(eC_String());
                break;
            case LOG_CALLER:
                CGUITrace::LogError("CGUIA::B", kMessage);
                break;
            case LOG_CALLER_LOST:
                CGUITrace::LogError("CGUIA::B", eC_String());
                break;
            case LOG_CALLER_8BIT:
                CGUITrace::LogError("CGUIA::B", c.kMessage.c_str());
                break;
            }
        }
        EXPECT_EQ(c.kWritten, testing::internal::GetCapturedStdout());
    }
}
