#ifndef SAFEGUIOBJECTPTR_H
#define SAFEGUIOBJECTPTR_H

#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class CGUIObject;

// A pointer to a GUI object that becomes null when the object is destroyed: every
// live instance is listed, and the object's destructor calls NotifyOfDestruction.
// Used by the GUI task only.
class CSafeGUIObjectPtr
{
public:
    CSafeGUIObjectPtr(CGUIObject* object = nullptr);
    CSafeGUIObjectPtr(const CSafeGUIObjectPtr& other);
    ~CSafeGUIObjectPtr();

    CSafeGUIObjectPtr& operator=(const CSafeGUIObjectPtr& other);
    CSafeGUIObjectPtr& operator=(CGUIObject* object);

    CGUIObject* Get() const { return m_pkObject; }
    CGUIObject* operator->() const { return m_pkObject; }
    CGUIObject& operator*() const { return *m_pkObject; }
    explicit operator bool() const { return m_pkObject != nullptr; }
    bool operator==(const CGUIObject* object) const { return m_pkObject == object; }
    bool operator!=(const CGUIObject* object) const { return m_pkObject != object; }

    // Clears every safe pointer to the object, which is being destroyed.
    static void NotifyOfDestruction(const CGUIObject* object);

private:
    void Enlist();

    CGUIObject* m_pkObject;
    // Whether this pointer got into the list; one that did not (out of memory)
    // would not be cleared, so it never holds an object.
    bool m_bListed;

    static eC_TListDoubleLinked<CSafeGUIObjectPtr*> ms_kSafeGUIObjectPointerList;
};

#endif
