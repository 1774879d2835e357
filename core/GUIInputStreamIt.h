#ifndef GUIINPUTSTREAMIT_H
#define GUIINPUTSTREAMIT_H

#include "core/GUIInputMedia.h"
#include "platform/board/BoardTouch.h"

#include <atomic>
#include <cstdint>

// The touch panel as input media. The panel's driver calls the touch callback on
// its own "Touch" task; the callback drops jitter, queues the report and wakes
// the GUI task, which turns one queued report per call of GetEvent into a
// pointer event: first contact into a left button down, move into a pointer move
// with the button held, release into a left button up.
//
// The queue keeps the reports in order, so a tap whose press and release both
// arrive while the GUI task is busy still presses and releases; only a move that
// follows a queued move replaces it, since the newer position makes the older
// one worthless.
class CGUIInputStreamIt : public CGUIInputMedia
{
public:
    // Reports the queue holds; with moves merged that is several taps.
    static constexpr unsigned int TOUCH_QUEUE_LENGTH = 16;

    // Installs a touch input media for the region unless an input media is
    // installed. iJitter is the distance in pixels within which a report of the
    // same type as the last one is dropped.
    static void CreateInstance(const int& iX, const int& iY, const int& iWidth, const int& iHeight,
                               const int& iJitter);

    // Opens the panel and registers the touch callback. A panel that cannot be
    // opened leaves an input media that never reports.
    CGUIInputStreamIt(const int& iX, const int& iY, const int& iWidth, const int& iHeight, const int& iJitter);
    // Closes the panel; no report reaches the object afterwards.
    virtual ~CGUIInputStreamIt();

    // Sleeps in 5 ms steps, at most uiIdleTime rounded down to a multiple of 5,
    // until the stop-idle flag is set or a report is queued; an idle time below 5
    // does not wait. Then returns the event of the oldest queued report, or null.
    virtual CGUIEvent* GetEvent(unsigned int uiIdleTime);
    // The reports queued now. A move that the touch task merges into the newest of
    // them later stays counted with it.
    virtual unsigned int GetQueuedEventCount() const;

private:
    enum
    {
        WAIT_STEP_MS = 5,
        // The driver's set-up values: poll interval in ms, task priority, contacts.
        TOUCH_POLL_INTERVAL = 30,
        TOUCH_TASK_PRIORITY = 7,
        TOUCH_CONTACTS = 2
    };

    // Called by the driver on its task.
    static void touchevent_callback(int iChannel, const TP_TouchEvent_st* pkReport);

    // Touch task: the jitter filter, then the queue and the wake-up.
    void OnReport(const TP_TouchEvent_st& kReport);
    // Touch task: queues the report, or merges a move into a queued move.
    void Enqueue(const TP_TouchEvent_st& kReport);
    // GUI task.
    bool HasPendingReport() const;
    CGUIEvent* TakeEvent();

    CGUIInputStreamIt(const CGUIInputStreamIt&);
    CGUIInputStreamIt& operator=(const CGUIInputStreamIt&);

    // The queue, written by the touch task and read by the GUI task without a
    // lock. Each slot holds one packed report (or none): the touch task fills
    // slots at the tail and may swap a queued move for a newer one only with a
    // compare-and-swap, which fails once the GUI task has emptied the slot, so
    // neither task ever sees half a report or loses one to the other.
    std::atomic<uint64_t> m_akQueue[TOUCH_QUEUE_LENGTH];
    std::atomic<uint32_t> m_uiQueueHead;  // advanced by the GUI task
    std::atomic<uint32_t> m_uiQueueTail;  // advanced by the touch task
    // Reports the full queue refused; the GUI task logs them.
    std::atomic<uint32_t> m_uiDropped;

    int m_iRegionX;
    int m_iRegionY;
    int m_iRegionWidth;
    int m_iRegionHeight;
    int m_iJitter;

    // The last report the filter let pass; touch task only.
    uint16_t m_uiLastType;
    int m_iLastX;
    int m_iLastY;

    // The one touch input media, which the callback reaches. Cleared before the
    // panel is closed, so that a report still on its way finds nothing.
    static std::atomic<CGUIInputStreamIt*> s_pkInputDevice;
};

#endif
