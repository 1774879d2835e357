#include "tests/support/EventRecorder.h"
#include "core/GUIEventHandler.h"
#include "core/GUIInputStreamIt.h"
#include "core/GUIMouseEvent.h"
#include "platform/host/HostTouch.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

CGUIEventHandler& Handler()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

CGUIInputMedia& Media()
{
    return CGUIComponentManager::GetInstance().GetInputMedia();
}

// "down 100,100", "move ...", "up ..." or "none".
std::string Describe(const CGUIEvent* pkEvent)
{
    const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    if (!pkMouse)
        return pkEvent ? "?" : "none";
    std::string kType = "type " + std::to_string(pkMouse->GetType());
    if (pkMouse->GetType() == EVENT_LEFT_BUTTON_DOWN && pkMouse->IsLeftButtonPressed())
        kType = "down";
    else if (pkMouse->GetType() == EVENT_POINTER_MOVE && pkMouse->IsLeftButtonPressed())
        kType = "move";
    else if (pkMouse->GetType() == EVENT_LEFT_BUTTON_UP && !pkMouse->IsLeftButtonPressed())
        kType = "up";
    return kType + " " + std::to_string(pkMouse->GetX()) + "," + std::to_string(pkMouse->GetY());
}

// The board's start-up values: the whole 800 x 480 panel, jitter 2 pixels.
class TouchRoadTest : public TreeTest
{
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        CGUIInputStreamIt::CreateInstance(0, 0, 800, 480, 2);
    }

    void TearDown() override
    {
        CGUIInputMedia::DeleteInstance();
        TreeTest::TearDown();
    }

    void Touch(uint16_t uiType, uint16_t uiX, uint16_t uiY) { ASSERT_TRUE(HostTouch_Inject(uiType, uiX, uiY)); }

    // Lets the "Touch" thread deliver everything injected so far.
    void Settle() { ASSERT_TRUE(HostTouch_WaitIdle(5000)); }

    std::string Take(unsigned int uiIdleTime = 0)
    {
        CGUIEvent* pkEvent = Media().GetEvent(uiIdleTime);
        const std::string kText = Describe(pkEvent);
        delete pkEvent;
        return kText;
    }

    // The log without the focused object's look at every event and hovering.
    static Strings Calls(EventLog& kLog)
    {
        Strings kCalls;
        for (const std::string& kLine : kLog.Take())
        {
            if (kLine.find("UserEvent") == std::string::npos && kLine.find("Mouse") == std::string::npos)
                kCalls.push_back(kLine);
        }
        return kCalls;
    }

    // One pass of the main loop as far as input goes: wait at most until the next
    // deadline, route the event (or the timed-out wait), delete the event.
    void Pass()
    {
        CGUIEvent* pkEvent = Media().GetEvent(Handler().GetIdleTime());
        Handler().HandleEvent(pkEvent);
        delete pkEvent;
    }

    TestClock m_kClock;
};
}  // namespace

TEST_F(TouchRoadTest, TheJitterFilterDropsSmallMovesOfTheSameKind)
{
    struct Step
    {
        uint16_t uiType, uiX, uiY;
        const char* pcEvent;
    } akSteps[] = {
        {TP_EVENT_FIRST_CONTACT, 100, 100, "down 100,100"},
        {TP_EVENT_MOVE, 101, 100, "move 101,100"},  // another kind than the contact
        {TP_EVENT_MOVE, 102, 101, "none"},          // within 2 pixels of the last move
        {TP_EVENT_MOVE, 104, 100, "move 104,100"},
        {TP_EVENT_RELEASE, 104, 100, "up 104,100"},
        {TP_EVENT_RELEASE, 104, 100, "up 104,100"},  // a release forgets its position
        {TP_EVENT_FIRST_CONTACT, 104, 100, "down 104,100"},
        {TP_EVENT_FIRST_CONTACT, 106, 102, "none"},
    };
    for (const Step& kStep : akSteps)
    {
        SCOPED_TRACE(kStep.pcEvent);
        Touch(kStep.uiType, kStep.uiX, kStep.uiY);
        Settle();
        EXPECT_EQ(kStep.pcEvent, Take());
    }
}

TEST_F(TouchRoadTest, ReportsWaitInOrderAndOnlyMovesMerge)
{
    // A drag and a quick tap, all delivered before the GUI task looks.
    Touch(TP_EVENT_FIRST_CONTACT, 100, 100);
    Touch(TP_EVENT_MOVE, 110, 100);
    Touch(TP_EVENT_MOVE, 120, 100);
    Touch(TP_EVENT_MOVE, 130, 100);
    Touch(TP_EVENT_RELEASE, 130, 100);
    Touch(TP_EVENT_FIRST_CONTACT, 300, 300);
    Touch(TP_EVENT_RELEASE, 300, 300);
    Settle();
    // The count of queued events goes down with each one taken.
    Strings kEvents;
    for (int i = 0; i < 6; ++i)
    {
        const std::string kQueued = std::to_string(Media().GetQueuedEventCount());
        kEvents.push_back(kQueued + " " + Take());
    }
    EXPECT_EQ((Strings{"5 down 100,100", "4 move 130,100", "3 up 130,100", "2 down 300,300", "1 up 300,300", "0 none"}),
              kEvents);

    // A full queue refuses further reports and says so.
    const unsigned int uiTaps = CGUIInputStreamIt::TOUCH_QUEUE_LENGTH / 2 + 2;
    for (unsigned int i = 0; i < uiTaps; ++i)
    {
        Touch(TP_EVENT_FIRST_CONTACT, uint16_t(10 * i), 10);
        Touch(TP_EVENT_RELEASE, uint16_t(10 * i), 10);
    }
    Settle();
    EXPECT_EQ(CGUIInputStreamIt::TOUCH_QUEUE_LENGTH, Media().GetQueuedEventCount());
    testing::internal::CaptureStdout();
    EXPECT_EQ("down 0,10", Take());
    EXPECT_EQ("ERROR: CGUIInputStreamIt::GetEvent: touch queue full, 4 reports dropped.\n",
              testing::internal::GetCapturedStdout());
    for (unsigned int i = 1; i < CGUIInputStreamIt::TOUCH_QUEUE_LENGTH; ++i)
        EXPECT_NE("none", Take());
    EXPECT_EQ("none", Take());
}

TEST_F(TouchRoadTest, TheWaitEndsAtTheFirstStepAfterAWakeUp)
{
    enum Setup_t
    {
        NOTHING,
        REPORT,
        STOP_IDLE
    };
    struct Case
    {
        const char* pcName;
        Setup_t eSetup;
        unsigned int uiIdleTime;
        const char* pcEvent;
        unsigned int uiWaited;
    } akCases[] = {
        {"short idle time, nothing", NOTHING, 3, "none", 0},
        {"short idle time, a report", REPORT, 4, "down 50,60", 0},
        {"nothing for 12 ms", NOTHING, 12, "none", 10},
        {"a report waiting", REPORT, 1000, "down 50,60", 5},
        {"a wake-up", STOP_IDLE, 1000, "none", 5},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        if (kCase.eSetup == REPORT)
        {
            Touch(TP_EVENT_FIRST_CONTACT, 50, 60);
            Settle();
        }
        else if (kCase.eSetup == STOP_IDLE)
        {
            Media().StopIdle();
        }
        const TickType_t uiStart = m_kClock.Now();
        EXPECT_EQ(kCase.pcEvent, Take(kCase.uiIdleTime));
        EXPECT_EQ(kCase.uiWaited, m_kClock.Now() - uiStart);
        if (kCase.eSetup == REPORT)
        {
            Touch(TP_EVENT_RELEASE, 50, 60);
            Settle();
            EXPECT_EQ("up 50,60", Take());
        }
    }
}

TEST_F(TouchRoadTest, TapsDragsAndLongClicksReachTheObjects)
{
    EventLog kLog;
    RecordingComposite* pkPanel = new RecordingComposite(kLog, "P", m_pkRoot, 100, 100, 400, 200);
    RecordingObject* pkButton = new RecordingObject(kLog, "B", pkPanel, 0, 0, 100, 50);
    new RecordingBehaviour(kLog, "b", pkButton);
    Redraw();
    Pass();
    kLog.Take();

    // A quick tap: press and release both arrive before the next pass.
    Touch(TP_EVENT_FIRST_CONTACT, 120, 120);
    Touch(TP_EVENT_RELEASE, 120, 120);
    Settle();
    Pass();
    EXPECT_TRUE(pkButton->IsPressed());
    Pass();
    EXPECT_FALSE(pkButton->IsPressed());
    EXPECT_EQ((Strings{"b ButtonDown 120,120", "B ButtonDown 120,120", "P ButtonDown 120,120", "b ButtonUp 120,120",
                       "B ButtonUp 120,120", "P ButtonUp 120,120", "b Click 120,120", "B Click 120,120",
                       "P Click 120,120", "b DragEnd 120,120", "B DragEnd 120,120", "P DragEnd 120,120"}),
              Calls(kLog));

    // A second tap soon after is a double click.
    m_kClock.Advance(200);
    Touch(TP_EVENT_FIRST_CONTACT, 121, 121);
    Touch(TP_EVENT_RELEASE, 121, 121);
    Settle();
    Pass();
    Pass();
    Strings kLines = Calls(kLog);
    EXPECT_NE(kLines.end(), std::find(kLines.begin(), kLines.end(), "B DoubleClick 121,121"));

    // Holding still: the main loop's timed-out waits bring the long click at
    // 1000 ms, and the release still clicks.
    m_kClock.Advance(1000);
    Touch(TP_EVENT_FIRST_CONTACT, 150, 130);
    Settle();
    Pass();
    const TickType_t uiPressed = m_kClock.Now();
    TickType_t uiLongClick = 0;
    pkButton->m_kActions["LongClick"] = [&]() { uiLongClick = m_kClock.Now(); };
    Pass();
    EXPECT_EQ(uiPressed + 1000, uiLongClick);
    Touch(TP_EVENT_RELEASE, 150, 130);
    Settle();
    Pass();
    EXPECT_EQ((Strings{"b ButtonDown 150,130", "B ButtonDown 150,130", "P ButtonDown 150,130", "b LongClick 150,130",
                       "B LongClick 150,130", "P LongClick 150,130", "b ButtonUp 150,130", "B ButtonUp 150,130",
                       "P ButtonUp 150,130", "b Click 150,130", "B Click 150,130", "P Click 150,130",
                       "b DragEnd 150,130", "B DragEnd 150,130", "P DragEnd 150,130"}),
              Calls(kLog));

    // A drag: every move reaches the dragged object, the release clicks nothing.
    m_kClock.Advance(1000);
    Touch(TP_EVENT_FIRST_CONTACT, 120, 120);
    Settle();
    Pass();
    Touch(TP_EVENT_MOVE, 140, 120);
    Settle();
    Pass();
    Touch(TP_EVENT_MOVE, 170, 125);
    Settle();
    Pass();
    Touch(TP_EVENT_RELEASE, 170, 125);
    Settle();
    Pass();
    EXPECT_EQ((Strings{"b ButtonDown 120,120", "B ButtonDown 120,120", "P ButtonDown 120,120", "b Drag 20,0 140,120",
                       "B Drag 20,0 140,120", "P Drag 20,0 140,120", "b Drag 30,5 170,125", "B Drag 30,5 170,125",
                       "P Drag 30,5 170,125", "b ButtonUp 170,125", "B ButtonUp 170,125", "P ButtonUp 170,125",
                       "b DragEnd 170,125", "B DragEnd 170,125", "P DragEnd 170,125"}),
              Calls(kLog));
}

TEST_F(TouchRoadTest, NoReportReachesAClosedInputMedia)
{
    // Reports still on their way when the input media goes are dropped; a use of
    // the destroyed object would show under the sanitizers.
    for (int iRound = 0; iRound < 10; ++iRound)
    {
        for (uint16_t i = 0; i < 20; ++i)
            Touch(i % 2 ? TP_EVENT_RELEASE : TP_EVENT_FIRST_CONTACT, uint16_t(20 * i), 100);
        CGUIInputMedia::DeleteInstance();
        CGUIInputStreamIt::CreateInstance(0, 0, 800, 480, 2);
        Settle();
        EXPECT_EQ("none", Take());
    }

    // A panel that does not open leaves an input media that reports nothing.
    CGUIInputMedia::DeleteInstance();
    HostTouch_SetOpenRefused(true);
    CGUIInputStreamIt::CreateInstance(0, 0, 800, 480, 2);
    HostTouch_SetOpenRefused(false);
    EXPECT_FALSE(HostTouch_Inject(TP_EVENT_FIRST_CONTACT, 10, 10));
    EXPECT_EQ("none", Take(12));
}
