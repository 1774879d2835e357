/*
 * Carries touch reports from the panel driver's task to the GUI task through a lock-free ring of
 * packed slots. The static callback finds the object through an atomic pointer. OnReport filters
 * jitter, Enqueue fills or merges a slot and advances the tail, and StopIdle wakes the GUI task.
 * GetEvent sleeps until it is woken or a report is pending, and TakeEvent turns the oldest slot
 * into a mouse event, empties the slot with a compare-and-swap and advances the head. Only the
 * touch task moves the tail, and only the GUI task moves the head.
 */
#include "core/GUIInputStreamIt.h"

#include "core/GUIComponentManager.h"
#include "core/GUIMouseEvent.h"
#include "comps/eC/code/GUITrace.h"
#include "platform/board/BoardOS.h"

std::atomic<CGUIInputStreamIt*> CGUIInputStreamIt::s_pkInputDevice{nullptr};

namespace
{
// A queue slot: the report's type, x and y, and a bit that tells a report from an
// empty slot.
constexpr uint64_t SLOT_EMPTY = 0;
// Bit 48 sets a full slot apart from an empty one, even for a report of type 0 at (0, 0). The type
// sits in bits 32 to 47, x in bits 16 to 31 and y in bits 0 to 15.
constexpr uint64_t SLOT_FULL = uint64_t(1) << 48;

uint64_t Pack(const TP_TouchEvent_st& kReport)
{
    return SLOT_FULL | (uint64_t(kReport.type) << 32) | (uint64_t(kReport.x) << 16) | uint64_t(kReport.y);
}

TP_TouchEvent_st Unpack(uint64_t uiSlot)
{
    TP_TouchEvent_st kReport;
    kReport.type = static_cast<uint16_t>(uiSlot >> 32);
    kReport.x = static_cast<uint16_t>(uiSlot >> 16);
    kReport.y = static_cast<uint16_t>(uiSlot);
    return kReport;
}

bool IsMove(uint64_t uiSlot)
{
    // An emptied slot reads 0, so it never counts as a move.
    return (uiSlot & SLOT_FULL) != 0 && Unpack(uiSlot).type == TP_EVENT_MOVE;
}

int Distance(int iA, int iB)
{
    return iA > iB ? iA - iB : iB - iA;
}

// The driver counts the panel's size in 16 bits.
uint16_t PanelSize(int iSize)
{
    // Clamps to 0..65535: -5 becomes 0 and 70000 becomes 65535.
    return static_cast<uint16_t>(iSize < 0 ? 0 : (iSize > 0xFFFF ? 0xFFFF : iSize));
}
}  // namespace

void CGUIInputStreamIt::CreateInstance(const int& iX, const int& iY, const int& iWidth, const int& iHeight,
                                       const int& iJitter)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // An input media of any kind that is already installed wins, and the call then does nothing.
    if (kRegistry.HasInputMedia())
        return;
    CGUIInputStreamIt* pkInputMedia = new CGUIInputStreamIt(iX, iY, iWidth, iHeight, iJitter);
    if (pkInputMedia)
        kRegistry.SetInputMedia(pkInputMedia);
}

CGUIInputStreamIt::CGUIInputStreamIt(const int& iX, const int& iY, const int& iWidth, const int& iHeight,
                                     const int& iJitter)
    : m_uiQueueHead(0), m_uiQueueTail(0), m_uiDropped(0), m_iRegionX(iX), m_iRegionY(iY),
      m_iRegionWidth(iWidth), m_iRegionHeight(iHeight), m_iJitter(iJitter), m_uiLastType(0), m_iLastX(-1),
      m_iLastY(-1)
{
    for (std::atomic<uint64_t>& kSlot : m_akQueue)
        kSlot.store(SLOT_EMPTY);

    TouchPanel_Init();
    const int iOpened = TouchPanel_Open(PanelSize(iWidth), PanelSize(iHeight),
                                        TOUCH_POLL_INTERVAL, TOUCH_TASK_PRIORITY, TOUCH_CONTACTS);
    // Reachable before the callback is registered, so that the first reports
    // are not lost.
    s_pkInputDevice.store(this);
    if (iOpened >= 0)
        TouchPanel_EventEntry(TP_EVENT_ALL, iX, iY, iWidth, iHeight, &CGUIInputStreamIt::touchevent_callback);
}

CGUIInputStreamIt::~CGUIInputStreamIt()
{
    // The callback may be running now; the close waits for it, and any report
    // after this store finds no object.
    CGUIInputStreamIt* pkThis = this;
    // Clears the pointer only if it still names this object, so another instance's registration is
    // left as it is.
    s_pkInputDevice.compare_exchange_strong(pkThis, nullptr);
    TouchPanel_Close();
}

void CGUIInputStreamIt::touchevent_callback(int iChannel, const TP_TouchEvent_st* pkReport)
{
    (void)iChannel;
    CGUIInputStreamIt* pkDevice = s_pkInputDevice.load();
    if (!pkDevice || !pkReport)
        return;
    pkDevice->OnReport(*pkReport);
}

void CGUIInputStreamIt::OnReport(const TP_TouchEvent_st& kReport)
{
    const int iX = kReport.x;
    const int iY = kReport.y;
    // Drops a report of the last passed type when it lies within m_iJitter pixels on both axes.
    // With jitter 3 and a last move at (100, 50), a move at (102, 49) is dropped and one at (104,
    // 50) passes.
    if (kReport.type == m_uiLastType && Distance(m_iLastX, iX) <= m_iJitter && Distance(m_iLastY, iY) <= m_iJitter)
        return;

    if (kReport.type == TP_EVENT_FIRST_CONTACT || kReport.type == TP_EVENT_MOVE)
    {
        m_iLastX = iX;
        m_iLastY = iY;
    }
    else if (kReport.type == TP_EVENT_RELEASE)
    {
        // Two releases in a row both pass.
        m_iLastX = -1;
        m_iLastY = -1;
    }
    m_uiLastType = kReport.type;

    // The report is queued before the wake-up, so the GUI task that StopIdle wakes finds it.
    Enqueue(kReport);
    StopIdle();
}

void CGUIInputStreamIt::Enqueue(const TP_TouchEvent_st& kReport)
{
    const uint64_t uiNew = Pack(kReport);
    const uint32_t uiTail = m_uiQueueTail.load();
    const uint32_t uiHead = m_uiQueueHead.load();
    // Only the newest report, at tail minus 1, can take a merge. A move behind a contact or a
    // release is queued on its own.
    if (uiHead != uiTail && kReport.type == TP_EVENT_MOVE)
    {
        std::atomic<uint64_t>& kNewest = m_akQueue[(uiTail - 1) % TOUCH_QUEUE_LENGTH];
        uint64_t uiQueued = kNewest.load();
        // Fails when the GUI task has taken the move meanwhile: then the new one
        // is queued behind it.
        if (IsMove(uiQueued) && kNewest.compare_exchange_strong(uiQueued, uiNew))
            return;
    }
    // The unsigned difference stays correct when the indexes wrap. Head 3 and tail 19 make 16, a
    // full queue, so the report is counted as dropped.
    if (uiTail - uiHead >= TOUCH_QUEUE_LENGTH)
    {
        m_uiDropped.fetch_add(1);
        return;
    }
    // The slot is written before the tail moves past it, so the GUI task never reads a slot that
    // is not yet filled.
    m_akQueue[uiTail % TOUCH_QUEUE_LENGTH].store(uiNew);
    m_uiQueueTail.store(uiTail + 1);
}

bool CGUIInputStreamIt::HasPendingReport() const
{
    return m_uiQueueHead.load() != m_uiQueueTail.load();
}

unsigned int CGUIInputStreamIt::GetQueuedEventCount() const
{
    const uint32_t uiHead = m_uiQueueHead.load();
    return m_uiQueueTail.load() - uiHead;
}

CGUIEvent* CGUIInputStreamIt::GetEvent(unsigned int uiIdleTime)
{
    if (uiIdleTime < WAIT_STEP_MS)
    {
        m_bStopIdle.store(false);
    }
    else
    {
        bool bWoken = false;
        // Rounds are whole steps: an idle time of 23 ms gives 4 rounds, at most 20 ms. Each round
        // sleeps first, so even a report that is already queued waits one step.
        for (unsigned int uiRound = uiIdleTime / WAIT_STEP_MS; uiRound > 0 && !bWoken; --uiRound)
        {
            R_OS_TaskSleep(WAIT_STEP_MS);
            // The exchange clears the flag as it reads it, so one StopIdle ends one wait.
            if (m_bStopIdle.exchange(false))
            {
                bWoken = true;
            }
            else if (HasPendingReport())
            {
                m_bStopIdle.store(false);
                bWoken = true;
            }
        }
        if (!bWoken)
        {
            m_bStopIdle.store(false);
            return nullptr;
        }
    }
    return TakeEvent();
}

CGUIEvent* CGUIInputStreamIt::TakeEvent()
{
    const uint32_t uiDropped = m_uiDropped.exchange(0);
    if (uiDropped != 0)
        CGUITrace::LogError("CGUIInputStreamIt::GetEvent: touch queue full, " + eC_String(uiDropped) +
                            " reports dropped.\n");

    const uint32_t uiHead = m_uiQueueHead.load();
    if (uiHead == m_uiQueueTail.load())
        return nullptr;
    std::atomic<uint64_t>& kSlot = m_akQueue[uiHead % TOUCH_QUEUE_LENGTH];
    uint64_t uiSlot = kSlot.load();
    // When compare_exchange_strong fails it writes the slot's current value into uiSlot, so the
    // next round unpacks the merged move.
    for (;;)
    {
        const TP_TouchEvent_st kReport = Unpack(uiSlot);
        CGUIEvent* pkEvent = nullptr;
        bool bKnown = true;
        switch (kReport.type)
        {
        case TP_EVENT_FIRST_CONTACT:
            pkEvent = new CGUIMouseEvent(EVENT_LEFT_BUTTON_DOWN, kReport.x, kReport.y, true, false, 0, 0.0f);
            break;
        case TP_EVENT_MOVE:
            pkEvent = new CGUIMouseEvent(EVENT_POINTER_MOVE, kReport.x, kReport.y, true, false, 0, 0.0f);
            break;
        case TP_EVENT_RELEASE:
            pkEvent = new CGUIMouseEvent(EVENT_LEFT_BUTTON_UP, kReport.x, kReport.y, false, false, 0, 0.0f);
            break;
        default:
            // An unknown type makes no event. Its slot is still emptied below, and null is
            // returned.
            bKnown = false;
            break;
        }
        if (bKnown && !pkEvent)
        {
            // The report stays queued for the next try.
            CGUITrace::LogError("something went wrong while acquiring event.\n");
            return nullptr;
        }
        // The touch task may have merged a newer move into this slot meanwhile;
        // then the event is made again from that one.
        if (kSlot.compare_exchange_strong(uiSlot, SLOT_EMPTY))
        {
            // The head moves only after the slot is empty, so the touch task's full check never
            // frees a slot that is still being read.
            m_uiQueueHead.store(uiHead + 1);
            return pkEvent;
        }
        delete pkEvent;
    }
}
