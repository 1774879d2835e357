#ifndef GUITIMER_H
#define GUITIMER_H

#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class CGUIAnimatable;

// The framework's one clock and its one source of periodic work. It tells the
// time in milliseconds and calls each registered animatable once its interval
// has passed. It drives no thread and no interrupt: the main loop calls Process
// once per pass and sleeps at most GetIdleTime until the next one. GUI task only.
//
// A service of the component manager, created at its first use.
class CGUITimer
{
public:
    // Creates and registers the timer unless one is registered.
    static void CreateInstance();
    // Deletes the registered timer.
    static void DeleteInstance();

    // Milliseconds of the platform clock. Times wrap around at 2^32: users
    // subtract them as unsigned 32-bit values.
    virtual unsigned int GetTime() const;

    // Clears the registry's entry if it holds this timer. The animatables are not
    // told.
    virtual ~CGUITimer();

    // Registers the animatable to be called every uiInterval milliseconds, the
    // first time one interval from now. An animatable registered already is
    // re-armed with the new interval: there is never more than one entry for it.
    void AddAnimationCallback(unsigned int uiInterval, CGUIAnimatable* pkAnimatable);
    // Removes the animatable's entry, if any. Safe from inside DoAnimate, also for
    // the entry that is being called.
    void RemoveAnimationCallback(const CGUIAnimatable* pkAnimatable);
    bool IsAnimating(const CGUIAnimatable* pkAnimatable) const;

    // The time until the earliest entry is due, at most 1000 ms.
    unsigned int GetIdleTime() const;

    // Counts every entry down by the time since its last update and calls the
    // ones that are due. An entry stays registered after its call; the lateness of
    // a call reaches the animatable only through the step factor, the next call is
    // one full interval later. Entries added during the walk are not visited in
    // it; removed ones are skipped.
    void Process();

protected:
    CGUITimer();

private:
    // The bound of GetIdleTime: an idle system still wakes once a second.
    enum
    {
        MAX_IDLE_TIME = 1000
    };

    struct CTimerCallback
    {
        unsigned int uiTimeLeft;
        unsigned int uiInterval;
        CGUIAnimatable* pkAnimatable;  // not owned
        unsigned int uiLastUpdate;
    };
    typedef eC_TListDoubleLinked<CTimerCallback> CallbackList_t;

    CallbackList_t::Node* FindEntry(const CGUIAnimatable* pkAnimatable) const;

    CGUITimer(const CGUITimer&);
    CGUITimer& operator=(const CGUITimer&);

    CallbackList_t m_kCallbacks;
};

#endif
