/*
 * Tests the host touch panel, whose state runs Init, Open, EventEntry registrations, and Close.
 * HostTouch_Inject queues reports that a thread named "Touch" delivers, in order, to each entry
 * whose mask and region match. HostTouch_WaitIdle waits until the queue has drained, and a loaded
 * replay sends reports as the test clock reaches their times. Callbacks record into one vector
 * shared with the test thread under a mutex. The fixture opens the panel before each test and
 * closes it afterwards.
 */
#include "platform/host/HostTouch.h"
#include "platform/host/HostKernel.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// One delivery as recorded: which callback received it, and the report's type and coordinates. The
// equality and print operators let gtest compare and show whole vectors.
struct Seen
{
    int iEntry;
    uint16_t uiType, uiX, uiY;
    bool operator==(const Seen& other) const
    {
        return iEntry == other.iEntry && uiType == other.uiType && uiX == other.uiX &&
               uiY == other.uiY;
    }
};

std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << "{" << s.iEntry << ": " << s.uiType << " " << s.uiX << "," << s.uiY << "}";
}

std::mutex s_kSeenLock;
std::vector<Seen> s_vSeen;
// Counts deliveries that ran on the thread named "Touch". The first test compares this with the
// number of deliveries.
std::atomic<int> s_iOnTouchThread{0};

void Record(int entry, const TP_TouchEvent_st* report)
{
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    if (std::string(name) == "Touch")
        ++s_iOnTouchThread;
    std::lock_guard<std::mutex> guard(s_kSeenLock);
    s_vSeen.push_back(Seen{entry, report->type, report->x, report->y});
}

// The channel argument is ignored. The fixed index shows which registration received the report,
// whatever channel is passed.
void CallbackA(int, const TP_TouchEvent_st* report)
{
    Record(0, report);
}

void CallbackB(int, const TP_TouchEvent_st* report)
{
    Record(1, report);
}

// Swapping under the lock empties the shared vector and returns its contents in one step, so no
// delivery can fall between reading and clearing.
std::vector<Seen> TakeSeen()
{
    std::lock_guard<std::mutex> guard(s_kSeenLock);
    std::vector<Seen> seen;
    seen.swap(s_vSeen);
    return seen;
}

size_t SeenCount()
{
    std::lock_guard<std::mutex> guard(s_kSeenLock);
    return s_vSeen.size();
}

class HostTouchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops records left by an earlier test.
        TakeSeen();
        s_iOnTouchThread = 0;
        ASSERT_EQ(0, TouchPanel_Init());
        ASSERT_EQ(0, TouchPanel_Open(800, 480, 30, 7, 2));
    }
    void TearDown() override { TouchPanel_Close(); }

    TestClock m_kClock;
};
}

TEST_F(HostTouchTest, InjectedReportsArriveInOrderOnTheTouchThreadByMaskAndRegion)
{
    // Entries get indices in registration order, starting at 0.
    ASSERT_EQ(0, TouchPanel_EventEntry(TP_EVENT_ALL, 0, 0, 800, 480, CallbackA));
    // The third and fourth arguments act as a width and a height: 100 from x 100 ends before x
    // 200, so the release at 200,150 reaches entry 0 only.
    ASSERT_EQ(1, TouchPanel_EventEntry(TP_EVENT_RELEASE, 100, 100, 100, 100, CallbackB));

    const TP_TouchEvent_st reports[] = {
        {2, 150, 150}, {4, 151, 150}, {4, 300, 10}, {1, 300, 10},
        {1, 150, 150}, {1, 200, 150}, {3, 5, 5},    {8, 5, 5},
    };
    for (const TP_TouchEvent_st& r : reports)
        ASSERT_TRUE(HostTouch_Inject(r.type, r.x, r.y));
    // Once the queue has drained, every injected report has been delivered, so the comparison
    // below sees them all.
    ASSERT_TRUE(HostTouch_WaitIdle(10000));

    // Entry 1 takes releases inside 100 ≤ x < 200 only; type 8 has no bit in either mask.
    const std::vector<Seen> expected = {
        {0, 2, 150, 150}, {0, 4, 151, 150}, {0, 4, 300, 10}, {0, 1, 300, 10},
        {0, 1, 150, 150}, {1, 1, 150, 150}, {0, 1, 200, 150}, {0, 3, 5, 5},
    };
    // For a report that matches both entries, entry 0 is called before entry 1.
    EXPECT_EQ(expected, TakeSeen());
    EXPECT_EQ(int(expected.size()), s_iOnTouchThread.load());
}

TEST_F(HostTouchTest, OpenEntryAndInjectRefuseWhatTheStateDoesNotAllow)
{
    EXPECT_EQ(-1, TouchPanel_Open(800, 480, 30, 7, 2));  // already open
    EXPECT_EQ(-1, TouchPanel_Init());                    // while open
    // A mask of 0, a zero width and a null callback are each refused without taking a slot, so the
    // loop below still gets indices from 0.
    EXPECT_EQ(-1, TouchPanel_EventEntry(0, 0, 0, 800, 480, CallbackA));
    EXPECT_EQ(-1, TouchPanel_EventEntry(TP_EVENT_ALL, 0, 0, 0, 480, CallbackA));
    EXPECT_EQ(-1, TouchPanel_EventEntry(TP_EVENT_ALL, 0, 0, 800, 480, nullptr));
    for (int i = 0; i < TOUCH_MAX_ENTRIES; ++i)
        EXPECT_EQ(i, TouchPanel_EventEntry(TP_EVENT_ALL, 0, 0, 800, 480, CallbackA));
    // The table is full after TOUCH_MAX_ENTRIES registrations.
    EXPECT_EQ(-1, TouchPanel_EventEntry(TP_EVENT_ALL, 0, 0, 800, 480, CallbackA));

    EXPECT_EQ(0, TouchPanel_Close());
    EXPECT_EQ(-1, TouchPanel_Close());
    // Reports are refused while the panel is closed.
    EXPECT_FALSE(HostTouch_Inject(TP_EVENT_FIRST_CONTACT, 1, 1));

    // Makes the next Open fail. Clearing it lets Open succeed again, and TearDown closes the
    // panel.
    HostTouch_SetOpenRefused(true);
    EXPECT_EQ(-1, TouchPanel_Open(800, 480, 30, 7, 2));
    HostTouch_SetOpenRefused(false);
    EXPECT_EQ(0, TouchPanel_Open(800, 480, 30, 7, 2));
}

namespace
{
std::mutex s_kGateLock;
std::condition_variable s_kGate;
bool s_bInside = false;
bool s_bRelease = false;
std::atomic<bool> s_bClosing{false};
std::atomic<bool> s_bClosed{false};
std::atomic<bool> s_bClosedWhileInside{false};

// Signals that it is inside, then blocks until the test releases it. It then watches for up to 100
// ms whether Close has returned, and records it if so.
void BlockingCallback(int, const TP_TouchEvent_st*)
{
    std::unique_lock<std::mutex> lock(s_kGateLock);
    s_bInside = true;
    s_kGate.notify_all();
    s_kGate.wait(lock, [] { return s_bRelease; });
    lock.unlock();
    // Give a Close that does not wait every chance to return while this callback
    // still runs; a correct one cannot, however long this takes.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (!s_bClosed.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    if (s_bClosed.load())
        s_bClosedWhileInside = true;
}
}

TEST_F(HostTouchTest, CloseReturnsOnlyWhenNoCallbackCanRun)
{
    // These globals outlive each test, so they are reset here.
    s_bInside = s_bRelease = false;
    s_bClosing = s_bClosed = s_bClosedWhileInside = false;
    ASSERT_EQ(0, TouchPanel_EventEntry(TP_EVENT_ALL, 0, 0, 800, 480, BlockingCallback));
    ASSERT_EQ(1, TouchPanel_EventEntry(TP_EVENT_ALL, 0, 0, 800, 480, CallbackA));
    ASSERT_TRUE(HostTouch_Inject(TP_EVENT_FIRST_CONTACT, 10, 10));
    ASSERT_TRUE(HostTouch_Inject(TP_EVENT_RELEASE, 10, 10));
    {
        std::unique_lock<std::mutex> lock(s_kGateLock);
        // Close must start only after a callback is running, or the test would prove nothing.
        ASSERT_TRUE(s_kGate.wait_for(lock, std::chrono::seconds(10), [] { return s_bInside; }));
    }
    // Close runs on its own thread because it must block until the callback returns, and only this
    // thread releases the callback.
    std::thread closer([] {
        s_bClosing = true;
        EXPECT_EQ(0, TouchPanel_Close());
        s_bClosed = true;
    });
    // The release comes only after the closer thread has set its flag, so Close is already under
    // way when the callback resumes.
    while (!s_bClosing.load())
        std::this_thread::yield();
    {
        std::lock_guard<std::mutex> guard(s_kGateLock);
        s_bRelease = true;
    }
    s_kGate.notify_all();
    closer.join();

    EXPECT_FALSE(s_bClosedWhileInside.load());
    // Nothing arrives after the close.
    size_t seen = SeenCount();
    // The count taken before a refused inject must not change: no delivery comes after Close has
    // returned.
    EXPECT_FALSE(HostTouch_Inject(TP_EVENT_FIRST_CONTACT, 10, 10));
    EXPECT_EQ(seen, SeenCount());
}

namespace
{
// Closes the panel from the touch thread itself, right after recording its report.
void ClosingCallback(int channel, const TP_TouchEvent_st* report)
{
    Record(channel, report);
    TouchPanel_Close();
}
}

TEST_F(HostTouchTest, CloseFromInsideACallbackEndsDeliveriesAndSaysSo)
{
    ASSERT_EQ(0, TouchPanel_EventEntry(TP_EVENT_ALL, 0, 0, 800, 480, ClosingCallback));
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(HostTouch_Inject(TP_EVENT_FIRST_CONTACT, 1, 2));
    ASSERT_TRUE(HostTouch_WaitIdle(10000));
    // The close inside the callback has taken effect, so later reports are refused.
    EXPECT_FALSE(HostTouch_Inject(TP_EVENT_RELEASE, 1, 2));
    // The panel is closed already; this close only waits for the thread to end.
    EXPECT_EQ(-1, TouchPanel_Close());
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, output.find("ERROR: TouchPanel_Close: called from a touch callback"))
        << output;
    // Only the first report was delivered; it arrived with channel 0.
    EXPECT_EQ((std::vector<Seen>{{0, 2, 1, 2}}), TakeSeen());
    // After a close from a callback, the panel can be opened again.
    EXPECT_EQ(0, TouchPanel_Open(800, 480, 30, 7, 2));
}

TEST_F(HostTouchTest, ReplayDeliversEachReportAtItsTimeAndSkipsMalformedLines)
{
    // The process ID in the name keeps concurrent runs from sharing the file.
    const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "_host_touch_replay.txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, file);
    std::fputs("# ms type x y\n"   // 1
               "0 2 100 200\n"     // 2
               "40 4 104 201\n"    // 3
               "\n"                // 4
               "  120\t1 104 201\n"  // 5
               "abc 2 1 1\n"       // 6: not a number
               "10 3 1 1\n"        // 7: no such type
               "10 2 70000 1\n"    // 8: x out of range
               "10 2 1\n"          // 9: a field missing
               "10 2 1 1 9\n"      // 10: a field too many
               "130 2 5 6\r\n"     // 11
               "4294967296 2 1 1\n",  // 12: time out of range
               file);
    std::fclose(file);

    // Loaded before anyone listens, the replay waits for the first entry.
    ::testing::internal::CaptureStdout();
    // The return value is the number of reports kept.
    EXPECT_EQ(4, HostTouch_LoadReplay(path.c_str()));
    std::string output = ::testing::internal::GetCapturedStdout();
    std::remove(path.c_str());
    for (int line : {6, 7, 8, 9, 10, 12})
    {
        std::string expected = "ERROR: HostTouch::LoadReplay: \"" + path + "\" line " +
                               std::to_string(line) + ": ";
        EXPECT_NE(std::string::npos, output.find(expected)) << output;
    }
    // One output line for each of the six malformed lines, and nothing else.
    EXPECT_EQ(6u, std::count(output.begin(), output.end(), '\n'));

    // With no entry registered, clock time passes without using up the replay.
    m_kClock.Advance(500);
    EXPECT_EQ(4u, HostTouch_GetReplayRemaining());
    // Registering the first entry starts the replay's times. The report at time 0 is due at once,
    // and the wait lets its delivery finish.
    ASSERT_EQ(0, TouchPanel_EventEntry(TP_EVENT_ALL, 0, 0, 800, 480, CallbackA));
    ASSERT_TRUE(HostTouch_WaitIdle(10000));

    // A forward move of the test clock returns after the reports it made due.
    struct Step
    {
        TickType_t uiAdvance;
        size_t uiSeen;
    };
    // Times count from the registration: +39 reaches 39, before the report at 40; +1 reaches 40;
    // +79 reaches 119; +1 reaches 120; +10 reaches 130, the last report. The final +1000 finds
    // nothing left.
    const Step steps[] = {{0, 1}, {39, 1}, {1, 2}, {79, 2}, {1, 3}, {10, 4}, {1000, 4}};
    for (const Step& step : steps)
    {
        m_kClock.Advance(step.uiAdvance);
        EXPECT_EQ(step.uiSeen, SeenCount()) << "at +" << step.uiAdvance;
    }
    const std::vector<Seen> expected = {
        {0, 2, 100, 200}, {0, 4, 104, 201}, {0, 1, 104, 201}, {0, 2, 5, 6}};
    EXPECT_EQ(expected, TakeSeen());
    EXPECT_EQ(0u, HostTouch_GetReplayRemaining());

    ::testing::internal::CaptureStdout();
    // A file that cannot be opened gives -1 and one cannot-open line.
    EXPECT_EQ(-1, HostTouch_LoadReplay("/nonexistent-dir/replay.txt"));
    output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, output.find("ERROR: HostTouch::LoadReplay: cannot open")) << output;
}
