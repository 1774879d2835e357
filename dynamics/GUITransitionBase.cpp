/*
 * Drives timed transitions between a source and a destination object. Two static lists are shared
 * by all instances: the objects now in a transition, which block a second start on them, and the
 * running transitions, linked newest first. StartTransition registers both, turns input off, calls
 * InitTransition and adds a timer callback. DoAnimate moves the progress on until the end, then
 * ends, releases, deletes or hides the source, and may delete the transition. Release unlinks it
 * and turns input back on when no transition is left.
 */
#include "dynamics/GUITransitionBase.h"

#include "Include/Core/Control/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"

// Holds the exact pointers passed to StartTransition; they are taken out again in Release.
eC_TListDoubleLinked<const CGUIObject*> CGUITransitionBase::ms_kUsedTransObjList;
// Head of the running list. Each entry links on through m_pkNextRunning.
CGUITransitionBase* CGUITransitionBase::ms_pkFirstRunning = nullptr;

namespace
{
const unsigned int cuiDefaultFrameRate = 60;
const unsigned int cuiMaxFrameRate = 1000;
}  // namespace

CGUITransitionBase::CGUITransitionBase(unsigned int uiDuration, bool bDeleteAfterFinish)
    : m_pkListedSource(nullptr), m_pkListedDestination(nullptr), m_uiFrameRate(cuiDefaultFrameRate),
      m_fElapsed(0.0f), m_uiDuration(uiDuration), m_bDeleteSource(false), m_bDeleteAfterFinish(bDeleteAfterFinish),
      m_bRunning(false), m_pkNextRunning(nullptr)
{
}

// Releasing here keeps a deleted running transition out of both static lists.
CGUITransitionBase::~CGUITransitionBase()
{
    if (m_bRunning)
        Release();
}

bool CGUITransitionBase::IsInTransition(const CGUIObject* pkObject)
{
    return pkObject && ms_kUsedTransObjList.Contains(pkObject);
}

void CGUITransitionBase::DeleteRunningSelfOwned()
{
    // A deletion takes only its own transition off the list.
    CGUITransitionBase* pkTransition = ms_pkFirstRunning;
    while (pkTransition)
    {
        CGUITransitionBase* pkNext = pkTransition->m_pkNextRunning;
        // pkNext is saved first: the delete unlinks this entry through Release, but not the next
        // one.
        if (pkTransition->m_bDeleteAfterFinish)
            delete pkTransition;
        pkTransition = pkNext;
    }
}

void CGUITransitionBase::SetFrameRate(unsigned int uiFrameRate)
{
    // Clamped to 1 to 1000: 0 becomes 1 and 5000 becomes 1000.
    m_uiFrameRate = uiFrameRate < 1 ? 1 : (uiFrameRate > cuiMaxFrameRate ? cuiMaxFrameRate : uiFrameRate);
}

CGUIRect CGUITransitionBase::RelativeRect(const CGUIObject& kObject)
{
    return CGUIRect(kObject.GetRelXPos(), kObject.GetRelYPos(), kObject.GetRelXPos() + kObject.GetWidth(),
                    kObject.GetRelYPos() + kObject.GetHeight());
}

unsigned char CGUITransitionBase::AlphaFromFloat(float fAlpha)
{
    // The saturated int keeps only its low 8 bits, so 200.0 gives 200.
    return static_cast<unsigned char>(static_cast<uint32_t>(eC_SaturateToInt(fAlpha)) & 0xFFu);
}

float CGUITransitionBase::Ease(CGUIEasing::EasingType_t eEasing, float fProgress, float fB, float fC) const
{
    const float fDuration = static_cast<float>(m_uiDuration);
    // Progress from 0 to 1 is scaled to time within the duration: with a duration of 500, 0.5
    // passes 250 of 500.
    return CGUIEasing()(eEasing, fProgress * fDuration, fB, fC, fDuration);
}

void CGUITransitionBase::GetMovedSize(float& fWidth, float& fHeight) const
{
    const CGUIObject* pkMeasured = GetSource();
    // Without a source the GUI root is measured; with neither, both sizes are 0.
    if (!pkMeasured)
        pkMeasured = CGUI::ms_pkInstance;
    fWidth = pkMeasured ? pkMeasured->GetWidth() : 0.0f;
    fHeight = pkMeasured ? pkMeasured->GetHeight() : 0.0f;
}

void CGUITransitionBase::StartTransition(CGUIObject* pkSource, CGUIObject* pkDestination, bool bDeleteSource)
{
    // Both checks come before Release, so a rejected start leaves a running transition untouched.
    if (IsInTransition(pkSource))
    {
        CGUITrace::LogError(" Transition source is already part of a transition. Transition is aborted \n");
        return;
    }
    if (IsInTransition(pkDestination))
    {
        CGUITrace::LogError(" Transition destination is already part of a transition. Transition is aborted \n");
        return;
    }
    // A restart first gives up the previous objects and list link.
    if (m_bRunning)
        Release();
    if (pkSource)
        ms_kUsedTransObjList.AddAtEnd(pkSource);
    if (pkDestination)
        ms_kUsedTransObjList.AddAtEnd(pkDestination);
    m_pkListedSource = pkSource;
    m_pkListedDestination = pkDestination;

    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CGUITimer& kTimer = kRegistry.GetTimer();
    // Removed before it is added again below, so a restart is never registered twice.
    kTimer.RemoveAnimationCallback(this);
    m_kSource = pkSource;
    m_kDestination = pkDestination;
    m_bDeleteSource = bDeleteSource;
    m_fElapsed = 0.0f;
    m_bRunning = true;
    m_pkNextRunning = ms_pkFirstRunning;
    ms_pkFirstRunning = this;
    // One left running at the end of the GUI is ended there.
    CGUI::SetEndHook(&DeleteRunningSelfOwned);
    // Input stays off until the last running transition is released.
    kRegistry.GetEventHandler().SetDisableEventHandling(true);
    // InitTransition runs before the timer callback is added, so the first frame finds it done.
    InitTransition();
    kTimer.AddAnimationCallback(GetFrameInterval(), this);
}

void CGUITransitionBase::DoAnimate(const float& fIntervals)
{
    if (!m_bRunning)
        return;
    // fIntervals counts frame intervals passed: with an interval of 16, 2 intervals and 100
    // elapsed, the total is 132, which is progress 0.264 of 500.
    const float fElapsed = m_fElapsed + static_cast<float>(GetFrameInterval()) * fIntervals;
    const float fDuration = static_cast<float>(m_uiDuration);
    if (fElapsed < fDuration)
    {
        m_fElapsed = fElapsed;
        UpdateTransition(fElapsed / fDuration);
        return;
    }

    m_fElapsed = fDuration;
    // The callback is removed before the final steps, so no further frame reaches this transition.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    // A duration of 0 ends at its first frame, at its target.
    UpdateTransition(1.0f);
    EndTransition();
    Release();
    CGUIObject* pkSource = m_kSource.Get();
    if (pkSource)
    {
        if (m_bDeleteSource)
        {
            // m_kSource is cleared before the delete, so it no longer refers to the object.
            m_kSource = nullptr;
            delete pkSource;
        }
        else
        {
            pkSource->SetInvisible(true);
        }
    }
    // Release has already cleared m_bRunning, so the destructor does not release a second time.
    if (m_bDeleteAfterFinish)
    {
        // Nothing of this transition may be touched afterwards.
        delete this;
    }
}

unsigned int CGUITransitionBase::GetRunningCount()
{
    // Walks the running list from its head.
    unsigned int uiCount = 0;
    for (const CGUITransitionBase* pkTransition = ms_pkFirstRunning; pkTransition;
         pkTransition = pkTransition->m_pkNextRunning)
        ++uiCount;
    return uiCount;
}

void CGUITransitionBase::Release()
{
    m_bRunning = false;
    // Walking the link pointers unlinks the head and inner entries alike. An entry not in the list
    // leaves the list unchanged.
    CGUITransitionBase** ppkLink = &ms_pkFirstRunning;
    while (*ppkLink && *ppkLink != this)
        ppkLink = &(*ppkLink)->m_pkNextRunning;
    if (*ppkLink)
        *ppkLink = m_pkNextRunning;
    m_pkNextRunning = nullptr;
    // Input is off for as long as any transition runs: a screen that another one
    // still moves takes no press, and resuming again at that one's end would let
    // go of a press begun in between.
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (!ms_pkFirstRunning && kRegistry.HasEventHandler())
        kRegistry.GetEventHandler().SetDisableEventHandling(false);
    // The pointers removed are the ones added in StartTransition, kept apart from m_kSource, which
    // may have been cleared.
    if (m_pkListedSource)
        ms_kUsedTransObjList.Remove(m_pkListedSource);
    if (m_pkListedDestination)
        ms_kUsedTransObjList.Remove(m_pkListedDestination);
    m_pkListedSource = nullptr;
    m_pkListedDestination = nullptr;
}
