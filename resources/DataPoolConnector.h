#ifndef DATAPOOLCONNECTOR_H
#define DATAPOOLCONNECTOR_H

#include "core/GUIObserver.h"
#include "core/GUISubject.h"

class CDataPoolEntry;
class CGUIObject;

// An object's link to the data-pool entries it is bound to. It observes those
// entries (their changes reach the object) and they observe it (the object's own
// changes reach them). Each object owns at most one, created on first demand.
class CDataPoolConnector : public CGUIObserver, public CGUISubject
{
public:
    explicit CDataPoolConnector(CGUIObject* pkObject = nullptr) : m_pkObject(pkObject) {}
    virtual ~CDataPoolConnector() {}

    // The plain notification forms carry nothing for an object.
    virtual void OnNotification() {}
    virtual void OnNotification(const eC_String&) {}
    virtual void OnNotification(const CGUIObject*) {}
    virtual void OnNotification(const CGUIValue&, const CGUIObject*, unsigned int, unsigned int) {}

    // Hands the entry to the object's SetValue(CDataPoolEntry&).
    virtual void OnNotification(CDataPoolEntry& kEntry);

    CGUIObject* GetObject() const { return m_pkObject; }
    void SetObject(CGUIObject* pkObject) { m_pkObject = pkObject; }

private:
    CDataPoolConnector(const CDataPoolConnector&);
    CDataPoolConnector& operator=(const CDataPoolConnector&);

    CGUIObject* m_pkObject;
};

#endif
