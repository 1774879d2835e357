/*
 * Repeats a pressed object's click from timer callbacks. A press, or with the long-click option a
 * long click, registers the behaviour with the framework timer. DoAnimate, called by the timer,
 * turns WAITING into REPEATING and from then on runs the object's click handler at each call. When
 * the current phase's start time has passed, it moves the timer to that phase's interval. Release
 * or drag end unregisters, and after repeating it marks the next click so that DoClick swallows
 * it. SetRepeatPhases keeps the two phase arrays and the phase count in step.
 */
#include "dynamics/GUIAutoRepeatBehaviour.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
const char cacReadFromStream[] = "CGUIAutoRepeatBehaviour::ReadFromStream";
}

CGUIAutoRepeatBehaviour::CGUIAutoRepeatBehaviour()
    : m_bUseLongClick(false), m_uiInitialDelay(1000), m_uiInterval(100), m_eState(STATE_IDLE), m_uiNumberOfPhases(0),
      m_uiCurrentPhase(0), m_uiPhaseStartTime(0), m_bSwallowNextClick(false)
{
    SetXMLTag("GUIAutoRepeatBehaviour");
}

CGUIBehaviourDecorator* CGUIAutoRepeatBehaviour::Clone() const
{
    CGUIAutoRepeatBehaviour* pkClone = new CGUIAutoRepeatBehaviour;
    if (!pkClone)
        return nullptr;
    pkClone->m_bUseLongClick = m_bUseLongClick;
    pkClone->SetTiming(m_uiInitialDelay, m_uiInterval);
    // Phases are copied only when there are some, since indexing element 0 of an empty array would
    // be out of range.
    if (m_uiNumberOfPhases > 0)
        pkClone->SetRepeatPhases(&m_kPhaseStartTimes[0], &m_kPhaseIntervals[0], m_uiNumberOfPhases);
    return pkClone;
}

bool CGUIAutoRepeatBehaviour::SetRepeatPhases(const unsigned int* puiStartTimes, const unsigned int* puiIntervals,
                                              unsigned int uiCount)
{
    // The phase index restarts so DoAnimate never indexes past the end of a shorter new list.
    m_uiCurrentPhase = 0;
    // If either resize fails, both arrays are emptied and the count set to zero, so arrays and
    // count always agree.
    if (!m_kPhaseStartTimes.SetQuantity(uiCount, false) || !m_kPhaseIntervals.SetQuantity(uiCount, false))
    {
        m_kPhaseStartTimes.SetQuantity(0, false);
        m_kPhaseIntervals.SetQuantity(0, false);
        m_uiNumberOfPhases = 0;
        return false;
    }
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        m_kPhaseStartTimes[i] = puiStartTimes ? puiStartTimes[i] : 0;
        m_kPhaseIntervals[i] = puiIntervals ? puiIntervals[i] : 0;
    }
    m_uiNumberOfPhases = uiCount;
    return true;
}

void CGUIAutoRepeatBehaviour::ReadFromStream()
{
    ReadStreamingHeader(AUTOREPEATBEHAVIOUR_CLASS_VERSION, 0);
    // The timer registration is dropped and the run state cleared before the new settings are
    // read, so no callback runs with the old state.
    Unregister();
    m_eState = STATE_IDLE;
    m_uiCurrentPhase = 0;
    m_bSwallowNextClick = false;

    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_bUseLongClick = kReader.ReadBool("UseLongClick");
    m_uiInitialDelay = kReader.ReadUInt("InitialDelay");
    m_uiInterval = kReader.ReadUInt("Interval");
    // Read as signed so that a negative count can be caught here rather than wrapping to a huge
    // unsigned value.
    const int iCount = kReader.ReadInt("RepeatPhases");
    if (iCount < 0)
    {
        CGUITrace::LogError(eC_String(cacReadFromStream) + ": Negative RepeatPhases " + eC_String(iCount) + ".\n");
        // The phases are cleared before throwing, leaving a consistent object with no phases.
        SetRepeatPhases(nullptr, nullptr, 0);
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    // A phase is two values.
    if (!kReader.CheckCount(static_cast<unsigned int>(iCount), 2, cacReadFromStream) ||
        !SetRepeatPhases(nullptr, nullptr, static_cast<unsigned int>(iCount)))
    {
        // Whether the size check or the allocation failed, no phases remain.
        SetRepeatPhases(nullptr, nullptr, 0);
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    // The count is now iCount, set by the SetRepeatPhases call above, which also filled both
    // arrays with zeros.
    for (unsigned int i = 0; i < m_uiNumberOfPhases; ++i)
    {
        m_kPhaseStartTimes[i] = kReader.ReadUInt("StartTime");
        m_kPhaseIntervals[i] = kReader.ReadUInt("Interval");
    }
}

void CGUIAutoRepeatBehaviour::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, AUTOREPEATBEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteBool(m_bUseLongClick, "UseLongClick");
    kWriter.WriteUInt(m_uiInitialDelay, "InitialDelay");
    kWriter.WriteUInt(m_uiInterval, "Interval");
    // Written as int to match the ReadInt in ReadFromStream.
    kWriter.WriteInt(static_cast<int>(m_uiNumberOfPhases), "RepeatPhases");
    for (unsigned int i = 0; i < m_uiNumberOfPhases; ++i)
    {
        kWriter.WriteUInt(m_kPhaseStartTimes[i], "StartTime");
        kWriter.WriteUInt(m_kPhaseIntervals[i], "Interval");
    }
    WriteStreamingFooter(bWriteClassID);
}

void CGUIAutoRepeatBehaviour::Register(unsigned int uiInterval)
{
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(uiInterval, this);
}

void CGUIAutoRepeatBehaviour::Unregister()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // GetTimer is used only when a timer exists, so ReadFromStream and Stop may run without one.
    if (kRegistry.HasTimer())
        kRegistry.GetTimer().RemoveAnimationCallback(this);
}

void CGUIAutoRepeatBehaviour::StartRepeating(unsigned int uiInterval)
{
    Register(uiInterval);
    m_eState = STATE_REPEATING;
    // Each phase switch calls this again, so each phase's start time counts from the previous
    // phase's start. Example: with phases (500, 50) and (1000, 20), the 100 ms interval runs until
    // more than 500 ms have passed, then 50 ms until another 1000 ms have passed, then 20 ms.
    m_uiPhaseStartTime = CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

void CGUIAutoRepeatBehaviour::Stop()
{
    if (m_eState == STATE_IDLE)
        return;
    // Only a release after repeating swallows the next click; a release while waiting lets the
    // ordinary click through.
    if (m_eState == STATE_REPEATING)
        m_bSwallowNextClick = true;
    Unregister();
    m_eState = STATE_IDLE;
    m_uiCurrentPhase = 0;
}

bool CGUIAutoRepeatBehaviour::DoButtonDown(const float&, const float&)
{
    if (m_bUseLongClick)
    {
        // A press too short for a long click gives no click at all.
        m_bSwallowNextClick = true;
        return false;
    }
    // The first timer call after the initial delay only starts repeating (see DoAnimate).
    m_eState = STATE_WAITING;
    Register(m_uiInitialDelay);
    m_bSwallowNextClick = false;
    return false;
}

bool CGUIAutoRepeatBehaviour::DoLongClick(const float&, const float&)
{
    if (!m_bUseLongClick)
        return false;
    // The flag set at the press is cleared; the release sets it again through Stop because the
    // state is now REPEATING.
    m_bSwallowNextClick = false;
    StartRepeating(m_uiInterval);
    return false;
}

bool CGUIAutoRepeatBehaviour::DoButtonUp(const float&, const float&)
{
    // Returns false so the release still reaches the object.
    Stop();
    return false;
}

bool CGUIAutoRepeatBehaviour::DoDragEnd(const float&, const float&)
{
    Stop();
    return false;
}

bool CGUIAutoRepeatBehaviour::DoClick(const float&, const float&)
{
    // True only for the one click marked to be swallowed, which consumes it and clears the mark.
    if (!m_bSwallowNextClick)
        return false;
    m_bSwallowNextClick = false;
    return true;
}

void CGUIAutoRepeatBehaviour::DoAnimate(const float&)
{
    if (m_eState == STATE_WAITING)
    {
        // This call does not click. Example: with delay 1000 and interval 100, the first repeated
        // click comes about 1100 ms after the press.
        StartRepeating(m_uiInterval);
        return;
    }
    if (m_eState != STATE_REPEATING)
        return;
    // Once every phase has started, the last phase's interval stays in force.
    if (m_uiCurrentPhase < m_uiNumberOfPhases)
    {
        // Measured as a difference, the phase survives the clock's wrap-around.
        const unsigned int uiNow = CGUIComponentManager::GetInstance().GetTimer().GetTime();
        // Strictly greater, so a phase starts at the first callback after its time has fully
        // passed. The switch can therefore lag by up to one current interval.
        if (uiNow - m_uiPhaseStartTime > m_kPhaseStartTimes[m_uiCurrentPhase])
        {
            StartRepeating(m_kPhaseIntervals[m_uiCurrentPhase]);
            ++m_uiCurrentPhase;
        }
    }
    // The click may delete the object and with it this behaviour: nothing of it is
    // touched afterwards.
    CGUIComponentManager::GetInstance().GetEventHandler().ExecuteClickHandler(GetAssociatedObject());
}
