#ifndef EDBG_STATISTIC_H
#define EDBG_STATISTIC_H

class eDBG_PerfCounterH;
class eDBG_StatCounter;

// The graphics library's statistics: the frame-time counter "FPS" and two lists of
// further counters, all owned. The library creates it at its first start as
// g_pkStatistic and deletes it at its last stop.
class eDBG_Statistic
{
public:
    enum { LIST_COUNT = 2 };

    eDBG_Statistic();
    ~eDBG_Statistic();

    // Takes the counter into list 0 or 1; false (the caller keeps it) for another
    // list, a null counter, after Shutdown or when the heap is exhausted.
    bool AddCounter(unsigned int uiList, eDBG_StatCounter* pkCounter);
    unsigned int GetCounterCount(unsigned int uiList) const;
    eDBG_PerfCounterH* GetFrameCounter() const { return m_pkFrameCounter; }
    // Deletes every counter and both lists, then the frame counter.
    void Shutdown();

    eDBG_Statistic(const eDBG_Statistic&) = delete;
    eDBG_Statistic& operator=(const eDBG_Statistic&) = delete;

private:
    // A singly linked list that owns its counters.
    struct Node_t
    {
        eDBG_StatCounter* pkCounter;
        Node_t* pkNext;
    };
    struct CounterList_t
    {
        Node_t* pkHead;
        Node_t* pkTail;
        Node_t* pkCursor;
    };

    bool m_bEnabled;
    CounterList_t* m_apkLists[LIST_COUNT];
    eDBG_PerfCounterH* m_pkFrameCounter;
    unsigned int m_uiWord1;
    unsigned int m_uiWord2;
};

extern eDBG_Statistic* g_pkStatistic;

#endif
