#include "core/GUITimer.h"

#include "core/GUIAnimatable.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/eC_Time.h"

void CGUITimer::CreateInstance()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasTimer())
        return;
    CGUITimer* pkTimer = new CGUITimer;
    if (pkTimer)
        kRegistry.SetTimer(pkTimer);
}

void CGUITimer::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteTimer();
}

CGUITimer::CGUITimer() {}

CGUITimer::~CGUITimer()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasTimer() && &kRegistry.GetTimer() == this)
        kRegistry.SetTimer(nullptr);
}

unsigned int CGUITimer::GetTime() const
{
    return eC_GetMS(eC_GetTicks64());
}

CGUITimer::CallbackList_t::Node* CGUITimer::FindEntry(const CGUIAnimatable* pkAnimatable) const
{
    for (CallbackList_t::Node* pkNode = m_kCallbacks.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value.pkAnimatable == pkAnimatable)
            return pkNode;
    }
    return nullptr;
}

void CGUITimer::AddAnimationCallback(unsigned int uiInterval, CGUIAnimatable* pkAnimatable)
{
    // An entry without an animatable would only shorten the main loop's sleep.
    if (!pkAnimatable)
        return;
    const unsigned int uiNow = GetTime();
    CallbackList_t::Node* pkNode = FindEntry(pkAnimatable);
    if (pkNode)
    {
        pkNode->value.uiInterval = uiInterval;
        pkNode->value.uiTimeLeft = uiInterval;
        pkNode->value.uiLastUpdate = uiNow;
        return;
    }
    CTimerCallback kEntry;
    kEntry.uiTimeLeft = uiInterval;
    kEntry.uiInterval = uiInterval;
    kEntry.pkAnimatable = pkAnimatable;
    kEntry.uiLastUpdate = uiNow;
    // At the front, so that an entry added by a callback is not visited by the
    // walk that is calling it.
    m_kCallbacks.Add(kEntry);
}

void CGUITimer::RemoveAnimationCallback(const CGUIAnimatable* pkAnimatable)
{
    CallbackList_t::Node* pkNode = FindEntry(pkAnimatable);
    if (pkNode)
        m_kCallbacks.Remove(pkNode);
}

bool CGUITimer::IsAnimating(const CGUIAnimatable* pkAnimatable) const
{
    return FindEntry(pkAnimatable) != nullptr;
}

unsigned int CGUITimer::GetIdleTime() const
{
    unsigned int uiIdle = MAX_IDLE_TIME;
    for (CallbackList_t::Node* pkNode = m_kCallbacks.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value.uiTimeLeft < uiIdle)
            uiIdle = pkNode->value.uiTimeLeft;
    }
    return uiIdle;
}

void CGUITimer::Process()
{
    // The safe iterator survives callbacks that remove their own entry or others.
    for (CallbackList_t::SafeIterator kIter = m_kCallbacks.GetBeginSafe(); kIter.IsInsideList();
         ++kIter)
    {
        CTimerCallback& kEntry = *kIter;
        const unsigned int uiNow = GetTime();
        const unsigned int uiElapsed = uiNow - kEntry.uiLastUpdate;
        kEntry.uiLastUpdate = uiNow;

        if (kEntry.uiTimeLeft > uiElapsed)
        {
            kEntry.uiTimeLeft -= uiElapsed;
            continue;
        }

        float fStepFactor = -1.0f;
        if (kEntry.uiInterval > 0)
        {
            // Each term converted on its own: the sum of the unsigned values could
            // wrap after a very long pause.
            fStepFactor = (static_cast<float>(kEntry.uiInterval) -
                           static_cast<float>(kEntry.uiTimeLeft) +
                           static_cast<float>(uiElapsed)) /
                          static_cast<float>(kEntry.uiInterval);
        }
        kEntry.uiTimeLeft = kEntry.uiInterval;
        // The entry may be gone once DoAnimate has run: it is not touched again.
        CGUIAnimatable* pkAnimatable = kEntry.pkAnimatable;
        if (pkAnimatable)
            pkAnimatable->DoAnimate(fStepFactor);
    }
}

void CGUIComponentManager::SetTimer(CGUITimer* pkTimer)
{
    Store(ENTRY_TIMER, pkTimer, &DeleteAs<CGUITimer>);
}

CGUITimer& CGUIComponentManager::GetTimer()
{
    if (!HasTimer())
        CGUITimer::CreateInstance();
    return *static_cast<CGUITimer*>(
        Require(ENTRY_TIMER, "CGUIComponentManager::GetTimer: Could not create the timer.\n"));
}
