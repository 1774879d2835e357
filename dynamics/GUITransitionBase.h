#ifndef GUITRANSITIONBASE_H
#define GUITRANSITIONBASE_H

#include "Include/Core/Control/GUIObject.h"
#include "core/GUIRect.h"
#include "dynamics/GUIEasing.h"
#include "Include/Core/Utils/SafeGUIObjectPtr.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

// The base of the dialog transitions: a timed visual change from a source object
// (the dialog on screen) to a destination object (typically one just loaded).
// It keeps the list of objects in a running transition, so that none takes part
// in two at once; suspends input while any transition runs; turns elapsed time
// into a linear progress from 0 to 1 for the type's UpdateTransition, one frame
// per timer interval; and at the end has the type restore what it changed, then
// hides or deletes the source and, if asked, deletes itself (or the end of the GUI
// deletes it, when it is still running then).
//
// A transition is never part of the object tree: it is an animatable with a life
// of its own. Source and destination are held as safe pointers: an object deleted
// elsewhere while the transition runs is not touched again. GUI task only.
class CGUITransitionBase : public CGUIObject
{
public:
    CGUITransitionBase(unsigned int uiDuration, bool bDeleteAfterFinish);
    // A running transition leaves the list first, and resumes input when it was the
    // last one running.
    virtual ~CGUITransitionBase();

    // Starts the transition, or refuses it with an "ERROR: " line when source or
    // destination is in a running transition already; a refused transition is not
    // started and not deleted. Either object may be null.
    void StartTransition(CGUIObject* pkSource, CGUIObject* pkDestination, bool bDeleteSource);

    // One frame; the timer reports how many intervals passed, late frames count.
    virtual void DoAnimate(const float& fIntervals);

    bool IsRunning() const { return m_bRunning; }
    unsigned int GetFrameRate() const { return m_uiFrameRate; }
    // The interval between frames in ms: 1000 / frame rate.
    unsigned int GetFrameInterval() const { return 1000u / m_uiFrameRate; }
    unsigned int GetDuration() const { return m_uiDuration; }

    // Whether the object is source or destination of a running transition.
    static bool IsInTransition(const CGUIObject* pkObject);
    // Deletes the running transitions that would delete themselves at their end, with
    // nothing restored; those have no other owner. A start installs it as the GUI
    // root's end hook, so that the end of the GUI calls it while the timer is still
    // there.
    static void DeleteRunningSelfOwned();
    // Transitions running now.
    static unsigned int GetRunningCount();

protected:
    // Once before the first frame.
    virtual void InitTransition() = 0;
    // Once per frame; progress below 1.0 while running, exactly 1.0 at the last frame.
    virtual void UpdateTransition(float fProgress) = 0;
    // Once after the last frame, before the source is hidden or deleted.
    virtual void EndTransition() = 0;

    // Kept between 1 and 1000 frames per second, so that the interval is never 0
    // (a callback in every pass, which would never end a transition) and never a
    // division by zero.
    void SetFrameRate(unsigned int uiFrameRate);

    CGUIObject* GetSource() const { return m_kSource.Get(); }
    CGUIObject* GetDestination() const { return m_kDestination.Get(); }

    // The curve from b at progress 0 to b + c at progress 1 over the duration.
    float Ease(CGUIEasing::EasingType_t eEasing, float fProgress, float fB, float fC) const;
    // The size of the source, or of the GUI root without a source.
    void GetMovedSize(float& fWidth, float& fHeight) const;

    // x, y, x + width, y + height in the parent's coordinates.
    static CGUIRect RelativeRect(const CGUIObject& kObject);

    // A float alpha as the target turns it into 8 bits: truncated toward zero, low
    // 8 bits kept.
    static unsigned char AlphaFromFloat(float fAlpha);

private:
    CGUITransitionBase(const CGUITransitionBase&);
    CGUITransitionBase& operator=(const CGUITransitionBase&);

    // Leaves the running ones, resumes input when no other one runs and takes the
    // objects off the list.
    void Release();

    CSafeGUIObjectPtr m_kSource;
    CSafeGUIObjectPtr m_kDestination;
    // The objects as listed; only compared, never dereferenced, since they may be
    // gone by the time they leave the list.
    const CGUIObject* m_pkListedSource;
    const CGUIObject* m_pkListedDestination;
    unsigned int m_uiFrameRate;
    float m_fElapsed;
    unsigned int m_uiDuration;
    bool m_bDeleteSource;
    bool m_bDeleteAfterFinish;
    bool m_bRunning;
    // The next in the list of running transitions.
    CGUITransitionBase* m_pkNextRunning;

    static eC_TListDoubleLinked<const CGUIObject*> ms_kUsedTransObjList;
    // The running transitions, newest first; linked through the transitions
    // themselves, so that starting one cannot fail for want of memory.
    static CGUITransitionBase* ms_pkFirstRunning;
};

#endif
