#include "core/GUISubject.h"

#include "core/GUIObserver.h"
#include "comps/eC/code/GUITrace.h"
#include "Include/Core/Utils/eC_TSafeIterator.h"

CGUISubject::CGUISubject() {}

CGUISubject::CGUISubject(const CGUISubject&) {}

CGUISubject::~CGUISubject()
{
    ClearObservers();
}

CGUISubject& CGUISubject::operator=(const CGUISubject&)
{
    return *this;
}

void CGUISubject::AddObserver(CGUIObserver* pkObserver)
{
    if (!pkObserver)
    {
        CGUITrace::LogError("CGUISubject::AddObserver: Trying to add NULL pointer.\n");
        return;
    }
    if (!m_kObservers.Contains(pkObserver) && !m_kObservers.AddAtEnd(pkObserver))
    {
        CGUITrace::LogError("CGUISubject::AddObserver: Out of memory.\n");
        return;
    }
    pkObserver->AddSubject(this);
    // An observer that could not list this subject would leave a dangling entry
    // here when it goes first, so the two lists must agree.
    if (!pkObserver->HasSubject(this))
    {
        m_kObservers.Remove(pkObserver);
        CGUITrace::LogError("CGUISubject::AddObserver: Out of memory.\n");
    }
}

void CGUISubject::RemoveObserver(CGUIObserver* pkObserver)
{
    if (!pkObserver)
    {
        CGUITrace::LogError("CGUISubject::RemoveObserver: Trying to remove NULL pointer.\n");
        return;
    }
    m_kObservers.Remove(pkObserver);
    pkObserver->RemoveSubject(this);
}

void CGUISubject::NotifyOfObserverDestruction(CGUIObserver* pkObserver)
{
    m_kObservers.Remove(pkObserver);
}

void CGUISubject::ClearObservers()
{
    // An observer's RemoveSubject may delete it or detach others.
    for (eC_TSafeIterator<CGUIObserver*> kIter = m_kObservers.GetBeginSafe(); kIter.GetNode(); ++kIter)
        kIter.GetNode()->value->RemoveSubject(this);
    m_kObservers.RemoveAll();
}

template <typename Call_t>
void CGUISubject::Notify(const Call_t& kCall)
{
    // The iterator is registered with the list, which corrects it on every
    // insertion and removal; it unregisters itself also when an observer throws.
    for (eC_TSafeIterator<CGUIObserver*> kIter = m_kObservers.GetBeginSafe(); kIter.GetNode(); ++kIter)
        kCall(kIter.GetNode()->value);
}

void CGUISubject::NotifyObservers()
{
    Notify([](CGUIObserver* pkObserver) { pkObserver->OnNotification(); });
}

void CGUISubject::NotifyObservers(const eC_String& kMessage)
{
    Notify([&kMessage](CGUIObserver* pkObserver) { pkObserver->OnNotification(kMessage); });
}

void CGUISubject::NotifyObservers(const CGUIObject* pkUpdatedObject)
{
    Notify([pkUpdatedObject](CGUIObserver* pkObserver) { pkObserver->OnNotification(pkUpdatedObject); });
}

void CGUISubject::NotifyObservers(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject,
                                  unsigned int uiX, unsigned int uiY)
{
    Notify([&](CGUIObserver* pkObserver) {
        pkObserver->OnNotification(kObservedValue, pkUpdatedObject, uiX, uiY);
    });
}

bool CGUISubject::HasObserver(const CGUIObserver* pkObserver) const
{
    return m_kObservers.Contains(const_cast<CGUIObserver*>(pkObserver));
}
