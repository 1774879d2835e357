#ifndef GUIAUTOREPEATBEHAVIOUR_H
#define GUIAUTOREPEATBEHAVIOUR_H

#include "core/GUIAnimatable.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Utils/eC_TArray.h"

// Repeats the click of its object while the finger stays down: after the initial
// delay (or, with the long-click option, from the long click on) the framework
// timer clicks the object every interval; timed phases may switch to other
// intervals, each phase's start time counting from the start of the phase before.
// The click the release would add after repeating is swallowed; a release during
// the initial delay lets the ordinary click through.
class CGUIAutoRepeatBehaviour : public CGUIBehaviourDecorator, public CGUIAnimatable
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -7;
    static constexpr unsigned int AUTOREPEATBEHAVIOUR_CLASS_VERSION = 2;

    enum State_t : unsigned char
    {
        STATE_IDLE = 0,
        STATE_WAITING = 1,
        STATE_REPEATING = 2
    };

    // Initial delay 1000 ms, interval 100 ms, no phases, repetition from the press.
    CGUIAutoRepeatBehaviour();

    // The same configuration, idle.
    virtual CGUIBehaviourDecorator* Clone() const;

    // "UseLongClick", "InitialDelay", "Interval", "RepeatPhases" n, then n pairs of
    // "StartTime" and "Interval". A negative n, or one the bytes left cannot hold,
    // is refused. Reading makes the behaviour idle.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoLongClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoButtonUp(const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual void DoAnimate(const float& fStepFactor);

    // Replaces the phases by one list of start times and intervals (ms), each phase's
    // start counting from the start of the phase before; null arrays give zeros.
    // False when memory runs out; there are no phases then.
    bool SetRepeatPhases(const unsigned int* puiStartTimes, const unsigned int* puiIntervals, unsigned int uiCount);
    void SetTiming(unsigned int uiInitialDelay, unsigned int uiInterval)
    {
        m_uiInitialDelay = uiInitialDelay;
        m_uiInterval = uiInterval;
    }
    void SetUseLongClick(bool bUseLongClick) { m_bUseLongClick = bUseLongClick; }

    bool GetUseLongClick() const { return m_bUseLongClick; }
    unsigned int GetInitialDelay() const { return m_uiInitialDelay; }
    unsigned int GetInterval() const { return m_uiInterval; }
    unsigned int GetNumberOfRepeatPhases() const { return m_uiNumberOfPhases; }
    State_t GetState() const { return m_eState; }

private:
    // Registers with the timer at the interval, replacing a registration.
    void Register(unsigned int uiInterval);
    void Unregister();
    // Repeating begins (or a phase does): the timer calls at the interval from now.
    void StartRepeating(unsigned int uiInterval);
    // Release or drag end.
    void Stop();

    bool m_bUseLongClick;
    unsigned int m_uiInitialDelay;
    unsigned int m_uiInterval;
    State_t m_eState;
    unsigned int m_uiNumberOfPhases;
    unsigned int m_uiCurrentPhase;
    unsigned int m_uiPhaseStartTime;
    eC_TArray<unsigned int> m_kPhaseStartTimes;
    eC_TArray<unsigned int> m_kPhaseIntervals;
    bool m_bSwallowNextClick;
};

#endif
