#include "Include/Core/Control/GUI.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "core/GUIInputMedia.h"
#include "core/GUITimer.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef NSmartPtr::SharedPtr<CGUICommand> CommandPtr;

// Logs its name and the time of each run; an optional action runs inside Do.
class Step : public CGUICommand
{
public:
    Step(const std::string& kName, std::vector<std::string>* pkLog, unsigned int uiPriority = 0,
         unsigned int uiDelay = 0)
        : CGUICommand(uiPriority, uiDelay, true), m_kName(kName), m_pkLog(pkLog)
    {
    }

    virtual void Do()
    {
        m_vRunTimes.push_back(CGUIComponentManager::GetInstance().GetTimer().GetTime());
        if (m_pkLog)
            m_pkLog->push_back(m_kName);
        if (m_fnAction)
            m_fnAction(*this);
    }

    std::string m_kName;
    std::vector<std::string>* m_pkLog;
    std::vector<unsigned int> m_vRunTimes;
    std::function<void(Step&)> m_fnAction;
};

// Counts the wake-ups the handler sends to the main loop.
class RecordingInputMedia : public CGUIInputMedia
{
public:
    RecordingInputMedia() : m_iStopIdleCalls(0) {}
    virtual CGUIEvent* GetEvent(unsigned int) { return nullptr; }
    virtual void StopIdle()
    {
        ++m_iStopIdleCalls;
        CGUIInputMedia::StopIdle();
    }
    bool IsIdleStopped() const { return m_bStopIdle; }

    std::atomic<int> m_iStopIdleCalls;
};

// Keeps the task that wakes it inside StopIdle until the gate opens.
class GatedInputMedia : public RecordingInputMedia
{
public:
    explicit GatedInputMedia(std::atomic<bool>& bDestroyed)
        : m_bInside(false), m_bOpen(false), m_rbDestroyed(bDestroyed)
    {
    }
    ~GatedInputMedia() { m_rbDestroyed = true; }
    virtual void StopIdle()
    {
        m_bInside = true;
        while (!m_bOpen)
            std::this_thread::yield();
        RecordingInputMedia::StopIdle();
    }

    std::atomic<bool> m_bInside;
    std::atomic<bool> m_bOpen;

private:
    std::atomic<bool>& m_rbDestroyed;
};

class GUICommandHandlerTest : public ::testing::Test
{
protected:
    // The tests stand in for a running main loop, which a queued command wakes.
    GUICommandHandlerTest() : m_kHandler(CGUIComponentManager::GetInstance().GetCommandHandler())
    {
        CGUI::ms_bRunning = true;
    }
    ~GUICommandHandlerTest()
    {
        CGUI::ms_bRunning = false;
        CGUICommandHandler::DeleteInstance();
        CGUITimer::DeleteInstance();
        CGUIInputMedia::DeleteInstance();
    }

    // The returned pointer keeps the command alive after the handler has dropped it.
    NSmartPtr::SharedPtr<Step> Queue(const char* pcName, unsigned int uiPriority = 0,
                                     unsigned int uiDelay = 0)
    {
        NSmartPtr::SharedPtr<Step> pkStep(new Step(pcName, &m_vLog, uiPriority, uiDelay));
        EXPECT_TRUE(m_kHandler.Execute(pkStep));
        return pkStep;
    }

    // A main-loop pass the given time after the previous one.
    void PassAfter(unsigned int uiMilliseconds)
    {
        m_kClock.Advance(uiMilliseconds);
        m_kHandler.Process();
    }

    std::string Log() const
    {
        std::string kText;
        for (const std::string& kName : m_vLog)
            kText += kName + " ";
        return kText;
    }

    TestClock m_kClock;
    CGUICommandHandler& m_kHandler;
    std::vector<std::string> m_vLog;
};
}  // namespace

TEST_F(GUICommandHandlerTest, RunsByPriorityThenInQueueOrder)
{
    const struct
    {
        std::vector<std::pair<const char*, unsigned int>> vQueued;
        const char* pcOrder;
    } cases[] = {
        {{{"five", 5}, {"one", 1}}, "one five "},
        {{{"a", 2}, {"b", 2}}, "a b "},
        {{{"3a", 3}, {"1", 1}, {"3b", 3}, {"0", 0}, {"3c", 3}, {"max", 0xFFFFFFFFu}}, "0 1 3a 3b 3c max "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcOrder);
        m_vLog.clear();
        for (const auto& kQueued : c.vQueued)
            Queue(kQueued.first, kQueued.second);
        PassAfter(10);
        EXPECT_EQ(c.pcOrder, Log());
    }
}

// An unfinished command stays in the execution queue; commands queued after it
// with a lower priority value are sorted in front of it in the next pass.
TEST_F(GUICommandHandlerTest, NewCommandsAreSortedInBeforeRepeatingOnes)
{
    NSmartPtr::SharedPtr<Step> pkRepeating = Queue("r", 5);
    pkRepeating->m_fnAction = [](Step& kStep) { kStep.SetFinished(kStep.m_vRunTimes.size() == 3); };
    PassAfter(10);
    Queue("q", 1);
    PassAfter(10);
    EXPECT_EQ("r q r ", Log());
    PassAfter(10);
    PassAfter(10);
    EXPECT_EQ("r q r r ", Log());
    EXPECT_EQ(1000u, m_kHandler.GetIdleTime());
}

TEST_F(GUICommandHandlerTest, DelaysCountDownPassByPass)
{
    NSmartPtr::SharedPtr<Step> pkDelayed = Queue("d", 0, 300);
    EXPECT_EQ(300u, m_kHandler.GetIdleTime());
    // Each pass counts down by the time since the previous one; at 0 the command
    // moves to the execution queue in the following pass and runs there.
    const unsigned int auiIdleAfterPass[] = {200, 100, 0};
    for (unsigned int uiIdle : auiIdleAfterPass)
    {
        PassAfter(100);
        EXPECT_EQ(uiIdle, m_kHandler.GetIdleTime());
        EXPECT_EQ("", Log());
    }
    PassAfter(100);
    EXPECT_EQ("d ", Log());
    EXPECT_EQ(std::vector<unsigned int>{m_kClock.Now()}, pkDelayed->m_vRunTimes);
    EXPECT_EQ(1000u, m_kHandler.GetIdleTime());

    Queue("e", 0, 40);
    EXPECT_EQ(40u, m_kHandler.GetIdleTime());
    PassAfter(1000);
    PassAfter(1);
    EXPECT_EQ("d e ", Log());
}

// A command that sets its own delay inside Do and stays unfinished runs
// periodically: the delay, then one pass to move it back into the execution queue.
TEST_F(GUICommandHandlerTest, ACommandThatReArmsItselfRunsPeriodically)
{
    const unsigned int uiStart = m_kClock.Now();
    NSmartPtr::SharedPtr<Step> pkPeriodic = Queue("p");
    pkPeriodic->m_fnAction = [](Step& kStep)
    {
        kStep.SetTimeUntilNextExecution(50);
        kStep.SetFinished(kStep.m_vRunTimes.size() == 3);
    };
    for (int i = 0; i < 20; ++i)
        PassAfter(10);
    EXPECT_EQ(std::vector<unsigned int>({uiStart + 10, uiStart + 70, uiStart + 130}),
              pkPeriodic->m_vRunTimes);
}

TEST_F(GUICommandHandlerTest, AtMostAHundredCommandsRunPerPass)
{
    for (int i = 0; i < 150; ++i)
        Queue("c");
    PassAfter(10);
    EXPECT_EQ(100u, m_vLog.size());
    EXPECT_EQ(0u, m_kHandler.GetIdleTime()) << "the rest is due";
    PassAfter(10);
    EXPECT_EQ(150u, m_vLog.size());
}

TEST_F(GUICommandHandlerTest, ACommandThatThrowsIsDroppedWithoutItsAdditionalCommands)
{
    const struct
    {
        const char* pcName;
        std::function<void()> fnThrow;
    } cases[] = {
        {"framework exception", [] { throw CGUIException(); }},
        {"anything else", [] { throw 42; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        m_vLog.clear();
        NSmartPtr::SharedPtr<Step> pkFailing = Queue("fail");
        pkFailing->AddAdditionalCmd(CommandPtr(new Step("additional", &m_vLog)), false);
        pkFailing->m_fnAction = [&c](Step& kStep)
        {
            // It would repeat, had it not thrown.
            kStep.SetFinished(false);
            c.fnThrow();
        };
        Queue("next");
        testing::internal::CaptureStdout();
        EXPECT_NO_THROW(PassAfter(10));
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        PassAfter(10);
        EXPECT_EQ("fail next ", Log());
    }
}

TEST_F(GUICommandHandlerTest, CommandsQueuedInsideDoRunInTheNextPass)
{
    NSmartPtr::SharedPtr<Step> pkFirst = Queue("first");
    pkFirst->m_fnAction = [this](Step&) { Queue("queued-inside"); };
    PassAfter(10);
    EXPECT_EQ("first ", Log());
    PassAfter(10);
    EXPECT_EQ("first queued-inside ", Log());
}

TEST_F(GUICommandHandlerTest, DeInitDropsEverythingEvenFromInsideDo)
{
    NSmartPtr::SharedPtr<Step> pkFirst = Queue("first");
    Queue("second");
    Queue("later", 0, 50);
    pkFirst->m_fnAction = [this](Step& kStep)
    {
        m_kHandler.DeInit();
        // Still alive although no queue holds it any more: the handler keeps the
        // running command until its Do has returned.
        kStep.m_kName = "still-alive";
    };
    pkFirst = NSmartPtr::SharedPtr<Step>();
    PassAfter(10);
    PassAfter(100);
    EXPECT_EQ("first ", Log());
    EXPECT_EQ(1000u, m_kHandler.GetIdleTime());
}

TEST_F(GUICommandHandlerTest, NullIsRefused)
{
    EXPECT_FALSE(m_kHandler.Execute(CommandPtr()));
    EXPECT_EQ(1000u, m_kHandler.GetIdleTime());
}

TEST_F(GUICommandHandlerTest, ExecuteWakesTheMainLoop)
{
    // Without an installed input media there is nothing to wake.
    Queue("early");

    RecordingInputMedia* pkInput = new RecordingInputMedia;
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    Queue("late");
    EXPECT_EQ(1, pkInput->m_iStopIdleCalls);
    EXPECT_TRUE(pkInput->IsIdleStopped());
    EXPECT_FALSE(m_kHandler.Execute(CommandPtr()));
    EXPECT_EQ(1, pkInput->m_iStopIdleCalls);

    // Outside the main loop nothing waits: the first pass takes the command.
    CGUI::ms_bRunning = false;
    Queue("stopped");
    EXPECT_EQ(1, pkInput->m_iStopIdleCalls);
}

// Another task queues while the GUI task runs its passes: every command runs
// once, in the order it was queued, and each one woke the main loop.
TEST_F(GUICommandHandlerTest, ExecuteFromAnotherTask)
{
    RecordingInputMedia* pkInput = new RecordingInputMedia;
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);

    const int iCount = 500;
    std::vector<unsigned int> vRunOrder;
    std::atomic<bool> bDone(false);
    std::thread kProducer(
        [&]
        {
            for (int i = 0; i < iCount; ++i)
            {
                NSmartPtr::SharedPtr<Step> pkStep = new Step("", nullptr);
                pkStep->m_fnAction = [&vRunOrder, i](Step&) { vRunOrder.push_back(i); };
                EXPECT_TRUE(m_kHandler.Execute(CommandPtr(pkStep)));
            }
            bDone = true;
        });
    while (!bDone)
        m_kHandler.Process();
    kProducer.join();
    // What is left is due: at most a hundred per pass.
    while (m_kHandler.GetIdleTime() == 0)
        m_kHandler.Process();

    ASSERT_EQ(static_cast<size_t>(iCount), vRunOrder.size());
    for (int i = 0; i < iCount; ++i)
        EXPECT_EQ(static_cast<unsigned int>(i), vRunOrder[i]);
    EXPECT_EQ(iCount, pkInput->m_iStopIdleCalls);
}

// A task may queue before the start-up has installed the input media: nothing is
// lost, and once the input media is there every command wakes the main loop.
TEST_F(GUICommandHandlerTest, ExecuteFromAnotherTaskWhileTheStartUpInstallsTheInputMedia)
{
    const int iBeforeInstallation = 100;
    const int iAfterInstallation = 100;
    std::atomic<bool> bInstalled(false);
    std::atomic<int> iQueued(0);
    std::thread kProducer(
        [&]
        {
            CGUIComponentManager::CommandHandlerHold kHandler;
            ASSERT_NE(nullptr, kHandler.Get());
            for (int iAfter = 0; iAfter < iAfterInstallation;)
            {
                const bool bSeenInstalled = bInstalled;
                EXPECT_TRUE(kHandler.Get()->Execute(CommandPtr(new Step("", &m_vLog))));
                ++iQueued;
                if (bSeenInstalled)
                    ++iAfter;
            }
        });
    while (iQueued < iBeforeInstallation)
        std::this_thread::yield();
    RecordingInputMedia* pkInput = new RecordingInputMedia;
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    bInstalled = true;
    kProducer.join();

    // At least a hundred came before the installation and woke nothing.
    EXPECT_GE(pkInput->m_iStopIdleCalls, iAfterInstallation);
    EXPECT_LE(pkInput->m_iStopIdleCalls, iQueued - iBeforeInstallation);
    do
        m_kHandler.Process();
    while (m_kHandler.GetIdleTime() == 0);
    EXPECT_EQ(static_cast<size_t>(iQueued), m_vLog.size());
}

// The GUI task deletes the input media while another task is inside it, waking the
// main loop: the entry is cleared at once, the object goes once the task has left.
TEST_F(GUICommandHandlerTest, TheInputMediaOutlivesAWakeUpFromAnotherTask)
{
    std::atomic<bool> bDestroyed(false);
    GatedInputMedia* pkInput = new GatedInputMedia(bDestroyed);
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    std::thread kProducer(
        []
        {
            CGUIComponentManager::CommandHandlerHold kHandler;
            EXPECT_TRUE(kHandler.Get()->Execute(CommandPtr(new Step("", nullptr))));
        });
    while (!pkInput->m_bInside)
        std::this_thread::yield();
    std::thread kDeleter(CGUIInputMedia::DeleteInstance);
    while (CGUIComponentManager::GetInstance().HasInputMedia())
        std::this_thread::yield();
    EXPECT_FALSE(bDestroyed);
    pkInput->m_bOpen = true;
    kProducer.join();
    kDeleter.join();
    EXPECT_TRUE(bDestroyed);
}
