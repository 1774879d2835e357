#include "Include/Core/Control/GUI.h"

#include "comps/eC/code/GUIException.h"
#include "core/GUIAnimatable.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIInputMedia.h"
#include "core/GUIProfiler.h"
#include "core/GUITimer.h"
#include "platform/host/HostKernel.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStandardFactory.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/LogLines.h"
#include "tests/support/RecordingGfxWrap.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/StringText.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Records the idle time of every wait and returns no event.
class WaitRecorder : public CGUIInputMedia
{
public:
    virtual CGUIEvent* GetEvent(unsigned int uiIdleTime)
    {
        m_vWaits.push_back(uiIdleTime);
        return nullptr;
    }
    std::vector<unsigned int> m_vWaits;
};

// A timer callback that runs an action each interval.
class Ticker : public CGUIAnimatable
{
public:
    explicit Ticker(std::function<void()> fnAction) : m_fnAction(fnAction) {}
    ~Ticker() { CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this); }
    virtual void DoAnimate(const float&) { m_fnAction(); }
    std::function<void()> m_fnAction;
};

class Action : public CGUICommand
{
public:
    explicit Action(std::function<void()> fnAction) : CGUICommand(0, 0, true), m_fnAction(fnAction) {}
    virtual void Do() { m_fnAction(); }
    std::function<void()> m_fnAction;
};

class GUITest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pkInput = new WaitRecorder;
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkInput);
        m_pkGfx = new RecordingGfxWrap();
        m_pkRoot = new CGUI(0, 0, 800, 480);
    }
    void TearDown() override
    {
        delete m_pkRoot;
        CGfxWrap::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteInputMedia();
    }

    TestClock m_kClock;
    WaitRecorder* m_pkInput = nullptr;
    RecordingGfxWrap* m_pkGfx = nullptr;
    CGUI* m_pkRoot = nullptr;
};
}  // namespace

TEST_F(GUITest, ASecondRootIsRefusedAndTheFirstStays)
{
    m_pkRoot->AddObject(new CGUIObject(m_pkRoot, 0, 0, 10, 10, 7));
    testing::internal::CaptureStdout();
    EXPECT_THROW(CGUI(0, 0, 10, 10), CGUIException);
    EXPECT_EQ("ERROR: Trying to create a second instance of CGUI!\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(m_pkRoot, CGUI::ms_pkInstance);
    EXPECT_NE(nullptr, m_pkRoot->GetObjectByID(7, false));
}

// The next wait is the earliest deadline, at most 1000 ms, less the time the pass
// itself took; pending work makes it 0.
TEST_F(GUITest, TheNextWaitIsTheEarliestDeadlineLessThePass)
{
    CGUITimer& kTimer = CGUIComponentManager::GetInstance().GetTimer();
    m_pkRoot->RunOnce();
    EXPECT_EQ(1000u, CGUI::GetNextIdleTime());

    // A pass of 40 ms (the callback takes them) with nothing else due.
    Ticker kSlow([this] { m_kClock.Advance(40); });
    kTimer.AddAnimationCallback(5000, &kSlow);
    m_kClock.Advance(5000);
    m_pkRoot->RunOnce();
    EXPECT_EQ(1000u - 40u, CGUI::GetNextIdleTime());
    kTimer.RemoveAnimationCallback(&kSlow);

    Ticker kTick([] {});
    kTimer.AddAnimationCallback(300, &kTick);
    m_pkRoot->RunOnce();
    EXPECT_EQ(300u, CGUI::GetNextIdleTime());
    kTimer.RemoveAnimationCallback(&kTick);

    // A command due later is a deadline as well; one due now makes the wait 0.
    class Delayed : public CGUICommand
    {
    public:
        explicit Delayed(unsigned int uiDelay) : CGUICommand(0, uiDelay, true) {}
        virtual void Do() {}
    };
    CGUICommandHandler& kCommands = CGUIComponentManager::GetInstance().GetCommandHandler();
    kCommands.Execute(NSmartPtr::SharedPtr<CGUICommand>(new Delayed(250)));
    m_pkRoot->RunOnce();
    EXPECT_EQ(250u, CGUI::GetNextIdleTime());
    Ticker kRequeue([&kCommands] { kCommands.Execute(NSmartPtr::SharedPtr<CGUICommand>(new Delayed(0))); });
    kTimer.AddAnimationCallback(1, &kRequeue);
    m_kClock.Advance(1);
    m_pkRoot->RunOnce();
    EXPECT_EQ(0u, CGUI::GetNextIdleTime());
    kTimer.RemoveAnimationCallback(&kRequeue);
    // Each wait used the idle time the pass before computed.
    ASSERT_EQ(5u, m_pkInput->m_vWaits.size());
    EXPECT_EQ(0u, m_pkInput->m_vWaits[0]);
    EXPECT_EQ(1000u, m_pkInput->m_vWaits[1]);
    EXPECT_EQ(960u, m_pkInput->m_vWaits[2]);
    EXPECT_EQ(300u, m_pkInput->m_vWaits[3]);
}

// A quit from a command ends the run after its pass: the timers and the redraw
// of that pass still run.
TEST_F(GUITest, AQueuedQuitEndsTheRunAfterItsPass)
{
    int iTicks = 0;
    Ticker kTick([&iTicks] { ++iTicks; });
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(1, &kTick);
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
        NSmartPtr::SharedPtr<CGUICommand>(new Action([this] {
            m_kClock.Advance(1);
            m_pkRoot->InvalidateArea();
            CGUI::Quit();
        })));
    EXPECT_FALSE(m_pkRoot->Run());
    EXPECT_FALSE(CGUI::ms_bRunning);
    EXPECT_EQ(1u, m_pkInput->m_vWaits.size());
    EXPECT_EQ(1, iTicks);
    EXPECT_TRUE(m_pkGfx->Pending().empty());
}

TEST_F(GUITest, AThrowingTimerCallbackIsLoggedAndThePassGoesOn)
{
    Ticker kThrower([this] {
        m_pkRoot->InvalidateArea();
        throw CGUIException();
    });
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(10, &kThrower);
    m_kClock.Advance(10);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_pkRoot->RunOnce());
    EXPECT_EQ("ERROR: CGUI::RunOnce: Caught an exception during timer processing.\n",
              testing::internal::GetCapturedStdout());
    // The redraw after the timers took the area invalidated before the throw.
    EXPECT_TRUE(m_pkGfx->Pending().empty());
}

TEST_F(GUITest, VersionAndPlatform)
{
    EXPECT_EQ("2.5.XXXX", ToStd(CGUI::GetVersionString()));
    EXPECT_EQ(&CGUI::GetVersionString(), &CGUI::GetVersionString());
    EXPECT_EQ("RZ/A1H, FreeRTOS, GCC", ToStd(CGUI::GetPlatformString()));
}

// The temporary reader follows the factory manager's streaming mode; a file
// that is missing leaves one line and null.
TEST_F(GUITest, LoadDialogReadsByStreamingMode)
{
    CGUIFactoryManager::CreateInstance();
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    kFactories.AddUserFactory(new CGUIStandardFactory, true);
    struct Case_t
    {
        FileType_t eMode;
        const char* pcName;
    };
    const Case_t kCases[] = {{FILE_TYPE_XML, "dlg.xml"}, {FILE_TYPE_BINARY, "dlg.bin"}};
    for (const Case_t& kCase : kCases)
    {
        SCOPED_TRACE(kCase.pcName);
        InstalledResourceImage kImage({{kCase.pcName, kCase.eMode == FILE_TYPE_BINARY ? NestedDialogBinary(2, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE) : NestedDialogXML(2)}});
        kFactories.SetFileType(kCase.eMode);
        bool bFlag = true;
        uint32_t uiValue = 9;
        CGUICompositeObject* pkDialog = m_pkRoot->LoadDialog("dlg", bFlag, uiValue);
        ASSERT_NE(nullptr, pkDialog);
        EXPECT_EQ(1u, pkDialog->GetID());
        EXPECT_NE(nullptr, pkDialog->GetObjectByID(2, false));
        EXPECT_FALSE(bFlag);
        EXPECT_EQ(9u, uiValue);
        EXPECT_EQ(nullptr, pkDialog->GetParent());
        delete pkDialog;
    }
    testing::internal::CaptureStdout();
    bool bFlag = true;
    uint32_t uiValue = 0;
    EXPECT_EQ(nullptr, m_pkRoot->LoadDialog("none", bFlag, uiValue));
    const std::string kLog = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, kLog.find("ERROR: could not load dialog 'none'.\n")) << kLog;

    // A file whose root is a plain object holds no dialog: the object goes, one line
    // says so, and the result is null. The second load finds every cache of the first
    // in place: the kernel heap then holds as much after it as before.
    InstalledResourceImage kImage({{"plain.xml", NestedDialogXML(1)}});
    kFactories.SetFileType(FILE_TYPE_XML);
    for (int iLoad = 0; iLoad < 2; ++iLoad)
    {
        const size_t uiFreeBefore = xPortGetFreeHeapSize();
        {
            LogLines kLines;
            EXPECT_EQ(nullptr, m_pkRoot->LoadDialog("plain", bFlag, uiValue));
            EXPECT_EQ(std::vector<std::string>{"ERROR: could not load dialog 'plain'.\n"}, kLines.m_vLines);
        }
        if (iLoad == 1)
        {
            EXPECT_EQ(uiFreeBefore, xPortGetFreeHeapSize());
        }
    }
}

// The pass tells a profiler when it begins, when its work begins and when it ends.
TEST_F(GUITest, APassDrivesTheProfiler)
{
    CGUIProfiler::CreateInstance();
    CGUIProfiler& kProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    kProfiler.SetActive(true);
    kProfiler.SetCPUProfilingActive(true);
    Ticker kWork([this] { m_kClock.Advance(10); });
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(0, &kWork);
    m_pkRoot->RunOnce();
    EXPECT_EQ("CPU: 100%", ToStd(kProfiler.GetCPUText()));
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(&kWork);
    delete &kProfiler;
}
