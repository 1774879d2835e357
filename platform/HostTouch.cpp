// The touch-panel driver on the host: a queue of injected reports and a replay
// schedule, delivered by the driver's own "Touch" thread.
#include "platform/host/HostTouch.h"
#include "platform/HostClockInternal.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace
{
// Both guards are real milliseconds on the steady clock, whatever the kernel clock is doing.
enum
{
    // Only a hung callback makes a clock move wait this long.
    SETTLE_GUARD_MS = 2000,
    // The thread re-checks its state this often even when nothing wakes it.
    IDLE_GUARD_MS = 1000,
    // Longest replay line read whole; a longer one is malformed.
    REPLAY_LINE_LENGTH = 256
};

// One registered listener: a report reaches pCallback only when its type shares a bit with uiMask
// and its point lies in the half-open region [iX, iX+iWidth) by [iY, iY+iHeight).
struct Entry
{
    bool bUsed;
    uint32_t uiMask;
    int32_t iX, iY, iWidth, iHeight;
    TP_EventCallback_t pCallback;
};

// uiTime is compared with the ticks elapsed since uiReplayStart, not with absolute ticks.
struct ReplayReport
{
    uint32_t uiTime;
    TP_TouchEvent_st kReport;
};

// Every field is guarded by kLock and shared between the API callers and the "Touch" thread. The
// injected queue is a ring: the tail is (uiQueueHead + uiQueueCount) % TOUCH_QUEUE_LENGTH.
struct Touch
{
    std::mutex kLock;
    std::condition_variable kProgress;  // a report was delivered or the panel closed
    std::thread kThread;
    std::thread::id kThreadId;
    bool bInitialised = false;
    bool bOpen = false;
    bool bStop = false;
    // Set while Deliver runs callbacks without the lock, so WaitIdle does not report idle in the
    // middle of a delivery.
    bool bInCallback = false;
    bool bOpenRefused = false;

    Entry akEntries[TOUCH_MAX_ENTRIES] = {};

    TP_TouchEvent_st akQueue[TOUCH_QUEUE_LENGTH] = {};
    uint32_t uiQueueHead = 0;
    uint32_t uiQueueCount = 0;

    // The replay: reports with their times, counted from a start tick on one
    // timeline of the kernel clock.
    ReplayReport* pkReplay = nullptr;
    uint32_t uiReplayCount = 0;
    // Reports go out in file order; a line whose time is earlier than the one before it is due as
    // soon as it is reached.
    uint32_t uiReplayNext = 0;
    bool bReplayStarted = false;
    uint32_t uiReplayTimeline = 0;
    TickType_t uiReplayStart = 0;
    uint32_t uiReplayReached = 0;  // the latest time delivered
};

Touch s_kTouch;

bool Running(const Touch& touch)
{
    return touch.bOpen && !touch.bStop;
}

bool HasEntry(const Touch& touch)
{
    for (const Entry& entry : touch.akEntries)
    {
        if (entry.bUsed)
            return true;
    }
    return false;
}

// Time zero of the replay becomes the current tick on the current timeline.
void StartReplay(Touch& touch)
{
    HostClockReading_t now = HostClock_Read();
    touch.bReplayStarted = true;
    touch.uiReplayTimeline = now.uiTimeline;
    touch.uiReplayStart = now.uiTick;
    touch.uiReplayReached = 0;
}

// Only the replay is cleared; queued reports and entries stay.
void DropReplay(Touch& touch)
{
    std::free(touch.pkReplay);
    touch.pkReplay = nullptr;
    touch.uiReplayCount = 0;
    touch.uiReplayNext = 0;
    touch.bReplayStarted = false;
}

// Ticks until the next replayed report is due: 0 when due now, -1 when there is none.
int64_t ReplayWait(Touch& touch, const HostClockReading_t& now)
{
    if (!touch.bReplayStarted || touch.uiReplayNext >= touch.uiReplayCount)
        return -1;
    if (now.uiTimeline != touch.uiReplayTimeline)
    {
        // The clock jumped: the replay goes on from where it was.
        touch.uiReplayTimeline = now.uiTimeline;
        // Example: 500 ms already delivered and a jump to tick 10000 gives a start of 9500, so the
        // next report at 700 is 200 ticks away rather than due at once.
        touch.uiReplayStart = now.uiTick - touch.uiReplayReached;
    }
    // Unsigned subtraction survives a tick wrap: a start of 0xFFFFFFF0 and a tick of 0x10 give
    // 0x20 elapsed.
    uint32_t elapsed = now.uiTick - touch.uiReplayStart;
    uint32_t time = touch.pkReplay[touch.uiReplayNext].uiTime;
    // Example: a report at 1200 with 1000 elapsed waits 200 ticks; at 1200 or more elapsed it is
    // due (0).
    return elapsed >= time ? 0 : int64_t(time - elapsed);
}

bool ReplayDue(Touch& touch)
{
    HostClockReading_t now = HostClock_Read();
    // After a jump of the clock the thread first takes the new timeline.
    if (now.uiTimeline != touch.uiReplayTimeline)
        return false;
    return ReplayWait(touch, now) == 0;
}

bool InRegion(const Entry& entry, const TP_TouchEvent_st& report)
{
    // Widening to 64 bits keeps iX + iWidth from overflowing when iX is close to INT32_MAX.
    int64_t x = report.x;
    int64_t y = report.y;
    return x >= entry.iX && x < int64_t(entry.iX) + entry.iWidth && y >= entry.iY &&
           y < int64_t(entry.iY) + entry.iHeight;
}

// Calls the callbacks that take the report, outside the lock.
void Deliver(Touch& touch, std::unique_lock<std::mutex>& lock, const TP_TouchEvent_st& report)
{
    // The matching callbacks are gathered under the lock and then called without it, so a callback
    // may register entries or inject reports without deadlocking; a change made meanwhile affects
    // only later reports. Each callback gets its own copy, so changes one makes to the report do
    // not reach the next.
    TP_EventCallback_t callbacks[TOUCH_MAX_ENTRIES];
    int count = 0;
    for (const Entry& entry : touch.akEntries)
    {
        if (entry.bUsed && (entry.uiMask & report.type) != 0 && InRegion(entry, report))
            callbacks[count++] = entry.pCallback;
    }
    touch.bInCallback = true;
    lock.unlock();
    for (int i = 0; i < count; ++i)
    {
        TP_TouchEvent_st copy = report;
        callbacks[i](0, &copy);
    }
    lock.lock();
    touch.bInCallback = false;
    // Wakes WaitIdle callers so they recheck the queue, the callback flag and the replay.
    touch.kProgress.notify_all();
}

void TouchThread()
{
    pthread_setname_np(pthread_self(), "Touch");
    Touch& touch = s_kTouch;
    std::unique_lock<std::mutex> lock(touch.kLock);
    while (!touch.bStop)
    {
        // Read before the queue and replay are examined, so the wait at the end of the loop is
        // tied to the state those checks saw.
        uint32_t sequence = HostClock_GetChangeSequence();
        // Injected reports go out before replayed ones; the loop comes back here until the queue
        // is empty.
        if (touch.uiQueueCount > 0)
        {
            TP_TouchEvent_st report = touch.akQueue[touch.uiQueueHead];
            touch.uiQueueHead = (touch.uiQueueHead + 1) % TOUCH_QUEUE_LENGTH;
            --touch.uiQueueCount;
            Deliver(touch, lock, report);
            continue;
        }
        HostClockReading_t now = HostClock_Read();
        int64_t wait = ReplayWait(touch, now);
        if (wait == 0)
        {
            // The index advances and the report is copied before Deliver drops the lock, because a
            // load or close during the callbacks may free the array, and the report must not be
            // delivered twice.
            const ReplayReport& next = touch.pkReplay[touch.uiReplayNext++];
            if (next.uiTime > touch.uiReplayReached)
                touch.uiReplayReached = next.uiTime;
            TP_TouchEvent_st report = next.kReport;
            Deliver(touch, lock, report);
            continue;
        }
        // The test clock wakes this thread when it moves; the real one must be waited for.
        uint32_t timeout = IDLE_GUARD_MS;
        // Example: a report 300 ticks away on the real clock gives a 300 ms wait; on the test
        // clock, or with no replay (-1), the wait is IDLE_GUARD_MS and a clock change ends it
        // sooner.
        if (wait > 0 && !now.bManual && wait < IDLE_GUARD_MS)
            timeout = static_cast<uint32_t>(wait);
        lock.unlock();
        HostClock_WaitForChange(sequence, timeout);
        lock.lock();
    }
}

// Returns true at once when the panel is not running or when called on the touch thread, which
// cannot wait for itself. Otherwise it waits until the queue is empty, no callback runs and no
// replayed report is due, returning false when the real-time deadline passes first.
bool WaitIdle(std::unique_lock<std::mutex>& lock, uint32_t realTimeoutMs)
{
    Touch& touch = s_kTouch;
    if (!Running(touch) || std::this_thread::get_id() == touch.kThreadId)
        return true;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
    while (Running(touch) && (touch.uiQueueCount > 0 || touch.bInCallback || ReplayDue(touch)))
    {
        if (touch.kProgress.wait_until(lock, deadline) == std::cv_status::timeout)
            return false;
    }
    return true;
}

void SettleTouch()
{
    std::unique_lock<std::mutex> lock(s_kTouch.kLock);
    // Registered as a settle hook of the clock, so a clock move waits for reports that fell due to
    // be delivered.
    if (!WaitIdle(lock, SETTLE_GUARD_MS))
        std::printf("ERROR: HostTouch: touch reports not delivered within %d ms\n",
                    int(SETTLE_GUARD_MS));
}

void CloseAtExit()
{
    TouchPanel_Close();
}

// Joins a thread that a close from inside a callback had to leave running.
void JoinStaleThread(Touch& touch, std::unique_lock<std::mutex>& lock)
{
    // Nothing to join if there is no thread, and the touch thread cannot join itself. Moving the
    // thread out under the lock leaves a concurrent caller with nothing to join.
    if (!touch.kThread.joinable() || std::this_thread::get_id() == touch.kThreadId)
        return;
    std::thread thread = std::move(touch.kThread);
    lock.unlock();
    // The lock is released so the thread can see bStop, and the clock's waiters are woken so its
    // wait ends without running to IDLE_GUARD_MS.
    HostClock_WakeWaiters();
    thread.join();
    lock.lock();
}

// Reads one decimal number of at most max; advances text past it.
bool ReadNumber(const char*& text, uint32_t max, uint32_t& value)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text < '0' || *text > '9')
        return false;
    uint64_t number = 0;
    while (*text >= '0' && *text <= '9')
    {
        // number is at most max, which is at most 0xFFFFFFFF, before each multiplication, so the
        // 64-bit value cannot overflow; "70000" against 0xFFFF fails at its fifth digit.
        number = number * 10 + uint64_t(*text - '0');
        if (number > max)
            return false;
        ++text;
    }
    value = static_cast<uint32_t>(number);
    return true;
}

// 1: a report was read; 0: a line to ignore; -1: a malformed line.
int ParseLine(const char* text, ReplayReport& out)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    // Blank lines and lines starting with '#' are skipped without an error.
    if (*p == '\0' || *p == '\n' || *p == '\r' || *p == '#')
        return 0;
    uint32_t time, type, x, y;
    if (!ReadNumber(p, 0xFFFFFFFFu, time) || !ReadNumber(p, 0xFFFFu, type) ||
        !ReadNumber(p, 0xFFFFu, x) || !ReadNumber(p, 0xFFFFu, y))
        return -1;
    // Only trailing blanks and line ends may follow the four numbers; "100 1 10 20 x" is
    // malformed.
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    if (*p != '\0')
        return -1;
    if (type != TP_EVENT_RELEASE && type != TP_EVENT_FIRST_CONTACT && type != TP_EVENT_MOVE)
        return -1;
    out.uiTime = time;
    out.kReport.type = static_cast<uint16_t>(type);
    out.kReport.x = static_cast<uint16_t>(x);
    out.kReport.y = static_cast<uint16_t>(y);
    return 1;
}
}

int TouchPanel_Init(void)
{
    std::lock_guard<std::mutex> guard(s_kTouch.kLock);
    // Init only marks the driver ready and is refused while the panel is open.
    if (s_kTouch.bOpen)
        return -1;
    s_kTouch.bInitialised = true;
    return 0;
}

int TouchPanel_Open(uint16_t width, uint16_t height, uint32_t pollIntervalMs,
                    uint32_t taskPriority, uint32_t contacts)
{
    (void)pollIntervalMs;
    (void)taskPriority;
    (void)contacts;
    Touch& touch = s_kTouch;
    std::unique_lock<std::mutex> lock(touch.kLock);
    if (touch.bOpenRefused || !touch.bInitialised || touch.bOpen || width == 0 || height == 0)
        return -1;
    // A close from inside a callback leaves its thread finishing; it is joined before a new one
    // starts. bOpen is checked again because the lock was released during the join.
    JoinStaleThread(touch, lock);
    if (touch.bOpen)
        return -1;
    try
    {
        // bStop must be cleared before the thread starts, or it would leave its loop at once; if
        // the thread cannot be created, bOpen stays false.
        touch.bStop = false;
        touch.kThread = std::thread(TouchThread);
    }
    catch (...)
    {
        return -1;
    }
    touch.kThreadId = touch.kThread.get_id();
    touch.bOpen = true;
    // Read and set under kLock, so the hooks are registered once per process, however often the
    // panel reopens.
    static bool s_bHooked = false;
    if (!s_bHooked)
    {
        s_bHooked = true;
        HostClock_AddSettleHook(SettleTouch);
        // Registered after the thread object was constructed, so it runs before
        // that object is destroyed at exit.
        std::atexit(CloseAtExit);
    }
    return 0;
}

int TouchPanel_EventEntry(uint32_t eventMask, int32_t x, int32_t y, int32_t width,
                          int32_t height, TP_EventCallback_t callback)
{
    Touch& touch = s_kTouch;
    std::lock_guard<std::mutex> guard(touch.kLock);
    // Entries can only be registered on an open panel.
    if (!Running(touch) || eventMask == 0 || !callback || width <= 0 || height <= 0)
        return -1;
    for (int i = 0; i < TOUCH_MAX_ENTRIES; ++i)
    {
        Entry& entry = touch.akEntries[i];
        if (!entry.bUsed)
        {
            entry = Entry{true, eventMask, x, y, width, height, callback};
            // A replay waits for someone to listen, or its first reports would be lost.
            if (touch.pkReplay && !touch.bReplayStarted)
                StartReplay(touch);
            // The slot index is returned to the caller.
            return i;
        }
    }
    return -1;
}

int TouchPanel_Close(void)
{
    Touch& touch = s_kTouch;
    std::unique_lock<std::mutex> lock(touch.kLock);
    bool wasOpen = touch.bOpen;
    // On the touch thread the join is impossible, so the state is cleared and bStop set; the
    // thread leaves its loop after the callback returns, and its std::thread stays joinable for
    // the next Open or Close.
    if (std::this_thread::get_id() == touch.kThreadId)
    {
        std::printf("ERROR: TouchPanel_Close: called from a touch callback; "
                    "the panel closes when the callback returns\n");
        touch.bStop = true;
        touch.bOpen = false;
        for (Entry& entry : touch.akEntries)
            entry = Entry{};
        touch.uiQueueCount = 0;
        DropReplay(touch);
        touch.kProgress.notify_all();
        return -1;
    }
    // The thread is stopped and joined even when the panel is closed, since a close from a
    // callback may have left one running.
    touch.bStop = true;
    JoinStaleThread(touch, lock);
    touch.bStop = false;
    // Cleared so that a later call from a new thread with a reused id is not taken for the touch
    // thread.
    touch.kThreadId = std::thread::id();
    // A replay loaded for a panel not opened yet stays for the open.
    if (!wasOpen)
        return -1;
    touch.bOpen = false;
    for (Entry& entry : touch.akEntries)
        entry = Entry{};
    touch.uiQueueHead = 0;
    touch.uiQueueCount = 0;
    DropReplay(touch);
    touch.kProgress.notify_all();
    return 0;
}

bool HostTouch_Inject(uint16_t type, uint16_t x, uint16_t y)
{
    Touch& touch = s_kTouch;
    {
        std::lock_guard<std::mutex> guard(touch.kLock);
        // Never blocks: fails when the panel is not running or TOUCH_QUEUE_LENGTH reports are
        // already pending.
        if (!Running(touch) || touch.uiQueueCount >= TOUCH_QUEUE_LENGTH)
            return false;
        // Example: head 6 and count 3 in a ring of 8 put the new report at slot 1.
        uint32_t tail = (touch.uiQueueHead + touch.uiQueueCount) % TOUCH_QUEUE_LENGTH;
        touch.akQueue[tail] = TP_TouchEvent_st{type, x, y};
        ++touch.uiQueueCount;
    }
    // Woken after the lock is released, so the touch thread can take the report at once.
    HostClock_WakeWaiters();
    return true;
}

int32_t HostTouch_LoadReplay(const char* path)
{
    std::FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file)
    {
        std::printf("ERROR: HostTouch::LoadReplay: cannot open \"%s\"\n", path ? path : "(null)");
        return -1;
    }
    ReplayReport* reports = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;
    uint32_t lineNumber = 0;
    char line[REPLAY_LINE_LENGTH];
    while (std::fgets(line, sizeof(line), file))
    {
        ++lineNumber;
        size_t length = std::strlen(line);
        // A line is whole when it ends in a newline or is the file's last line; a longer line
        // comes back without one and is reported as malformed once.
        bool whole = (length > 0 && line[length - 1] == '\n') || std::feof(file);
        if (!whole)
        {
            // Too long for any report: skip the rest of it.
            int c;
            while ((c = std::fgetc(file)) != EOF && c != '\n')
            {
            }
        }
        ReplayReport report;
        int parsed = whole ? ParseLine(line, report) : -1;
        if (parsed < 0)
        {
            std::printf("ERROR: HostTouch::LoadReplay: \"%s\" line %u: expected "
                        "\"<ms> <type 1|2|4> <x> <y>\", line skipped\n",
                        path, unsigned(lineNumber));
            continue;
        }
        if (parsed == 0)
            continue;
        if (count == capacity)
        {
            // Capacity grows 64, 128, 256, and so on; if doubling wraps to a smaller value, the
            // growth is treated as out of memory and the reports read so far are kept.
            uint32_t grown = capacity ? capacity * 2 : 64;
            void* memory = grown > capacity ? std::realloc(reports, size_t(grown) * sizeof(ReplayReport))
                                            : nullptr;
            if (!memory)
            {
                std::printf("ERROR: HostTouch::LoadReplay: \"%s\": out of memory after %u reports\n",
                            path, unsigned(count));
                break;
            }
            reports = static_cast<ReplayReport*>(memory);
            capacity = grown;
        }
        reports[count++] = report;
    }
    if (std::ferror(file))
        std::printf("ERROR: HostTouch::LoadReplay: \"%s\": read error after line %u\n", path,
                    unsigned(lineNumber));
    std::fclose(file);

    Touch& touch = s_kTouch;
    {
        std::lock_guard<std::mutex> guard(touch.kLock);
        // Loading replaces any previous replay. It starts now only if the panel is open and
        // someone listens; otherwise the first TouchPanel_EventEntry starts it. An empty file
        // leaves a null array with a count of 0.
        DropReplay(touch);
        touch.pkReplay = reports;
        touch.uiReplayCount = count;
        if (Running(touch) && HasEntry(touch))
            StartReplay(touch);
    }
    HostClock_WakeWaiters();
    return int32_t(count);
}

uint32_t HostTouch_GetReplayRemaining(void)
{
    std::lock_guard<std::mutex> guard(s_kTouch.kLock);
    // Zero after a drop, since DropReplay clears both counts.
    return s_kTouch.uiReplayCount - s_kTouch.uiReplayNext;
}

bool HostTouch_WaitIdle(uint32_t realTimeoutMs)
{
    std::unique_lock<std::mutex> lock(s_kTouch.kLock);
    return WaitIdle(lock, realTimeoutMs);
}

void HostTouch_SetOpenRefused(bool refused)
{
    std::lock_guard<std::mutex> guard(s_kTouch.kLock);
    // Affects only later TouchPanel_Open calls; an open panel stays open.
    s_kTouch.bOpenRefused = refused;
}
