#include "core/GUIObserver.h"

#include "core/GUISubject.h"

CGUIObserver::CGUIObserver(bool bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CGUIObserver::CGUIObserver(const CGUIObserver& kOther) : m_bAutoDelete(kOther.m_bAutoDelete) {}

CGUIObserver::~CGUIObserver()
{
    // The subjects only drop their entries and do not call back, so the list
    // stays as it is while it is walked.
    for (ListNode<CGUISubject*>* pkNode = m_kSubjects.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        pkNode->value->NotifyOfObserverDestruction(this);
    m_kSubjects.RemoveAll();
}

CGUIObserver& CGUIObserver::operator=(const CGUIObserver& kOther)
{
    m_bAutoDelete = kOther.m_bAutoDelete;
    return *this;
}

void CGUIObserver::OnNotification() {}

void CGUIObserver::OnNotification(const eC_String&) {}

void CGUIObserver::OnNotification(const CGUIObject*) {}

void CGUIObserver::OnNotification(const CGUIValue&, const CGUIObject*, unsigned int, unsigned int) {}

void CGUIObserver::RemoveSubject(CGUISubject* pkSubject)
{
    // Only the removal of the last subject ends an auto-delete observer; one that
    // was never attached stays.
    if (m_kSubjects.Remove(pkSubject) && m_bAutoDelete && m_kSubjects.IsEmpty())
        delete this;
}

void CGUIObserver::AddSubject(CGUISubject* pkSubject)
{
    if (!m_kSubjects.Contains(pkSubject))
        m_kSubjects.Add(pkSubject);
}

bool CGUIObserver::HasSubject(const CGUISubject* pkSubject) const
{
    return m_kSubjects.Contains(const_cast<CGUISubject*>(pkSubject));
}
