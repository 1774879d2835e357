#ifndef GUIOBSERVER_H
#define GUIOBSERVER_H

#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class eC_String;
class CGUIObject;
class CGUISubject;
class CGUIValue;

// The receiving side of the notification mechanism. An observer keeps the list
// of subjects it is attached to, so that either side may go away first: the
// observer's destructor takes it out of its subjects, and a subject's destructor
// detaches its observers. Attach and detach through the subject (AddObserver,
// RemoveObserver), which keeps both lists in step; AddSubject and RemoveSubject
// are its call-backs.
class CGUIObserver
{
public:
    // An auto-delete observer deletes itself once its last subject is removed.
    explicit CGUIObserver(bool bAutoDelete = false);
    // A copy is attached to no subject.
    CGUIObserver(const CGUIObserver& kOther);
    virtual ~CGUIObserver();

    // Keeps this observer's subjects; only the auto-delete setting is copied.
    CGUIObserver& operator=(const CGUIObserver& kOther);

    // The notification forms; each does nothing here.
    virtual void OnNotification();
    virtual void OnNotification(const eC_String& kMessage);
    virtual void OnNotification(const CGUIObject* pkUpdatedObject);
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject,
                                unsigned int uiX, unsigned int uiY);

    // Removes the subject if it is listed. An auto-delete observer that is left
    // without subjects then deletes itself: the caller must not touch it afterwards.
    virtual void RemoveSubject(CGUISubject* pkSubject);
    // Lists the subject at the front unless it is listed already.
    virtual void AddSubject(CGUISubject* pkSubject);

    bool HasSubject(const CGUISubject* pkSubject) const;
    unsigned int GetSubjectCount() const { return m_kSubjects.GetQuantity(); }
    const eC_TListDoubleLinked<CGUISubject*>& GetSubjects() const { return m_kSubjects; }

private:
    eC_TListDoubleLinked<CGUISubject*> m_kSubjects;
    bool m_bAutoDelete;
};

#endif
