#ifndef GUISUBJECT_H
#define GUISUBJECT_H

#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class eC_String;
class CGUIObject;
class CGUIObserver;
class CGUIValue;

// The sending side of the notification mechanism: a list of observers, in order of
// attachment, each at most once. Observers may attach and detach observers (also
// themselves) while they are being notified: the notification walks the list with
// a safe iterator, so a removed observer that was not notified yet is skipped and
// one attached meanwhile is notified in the same pass.
class CGUISubject
{
public:
    CGUISubject();
    // A copy has no observers.
    CGUISubject(const CGUISubject& kOther);
    virtual ~CGUISubject();

    // Keeps this subject's observers.
    CGUISubject& operator=(const CGUISubject& kOther);

    void AddObserver(CGUIObserver* pkObserver);
    // Calls the observer's RemoveSubject also when it was not attached.
    void RemoveObserver(CGUIObserver* pkObserver);
    // Drops the observer's entry without calling back; for the observer's destructor.
    void NotifyOfObserverDestruction(CGUIObserver* pkObserver);
    void ClearObservers();

    void NotifyObservers();
    void NotifyObservers(const eC_String& kMessage);
    void NotifyObservers(const CGUIObject* pkUpdatedObject);
    // Every caller of the system passes 0 for both numbers.
    void NotifyObservers(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject,
                         unsigned int uiX, unsigned int uiY);

    bool HasObserver(const CGUIObserver* pkObserver) const;
    unsigned int GetObserverCount() const { return m_kObservers.GetQuantity(); }
    const eC_TListDoubleLinked<CGUIObserver*>& GetObservers() const { return m_kObservers; }

protected:
    // For subclasses that notify through a call of their own; walk it with a safe
    // iterator, since observers may come and go meanwhile.
    eC_TListDoubleLinked<CGUIObserver*>& GetObserverList() { return m_kObservers; }

private:
    template <typename Call_t>
    void Notify(const Call_t& kCall);

    eC_TListDoubleLinked<CGUIObserver*> m_kObservers;
};

#endif
