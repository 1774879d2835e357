#include "Include/Core/Utils/SafeGUIObjectPtr.h"

// Constant-initialised (the list's constructor is constexpr), so safe pointers in
// other static objects find it ready, and it outlives all of them.
eC_TListDoubleLinked<CSafeGUIObjectPtr*> CSafeGUIObjectPtr::ms_kSafeGUIObjectPointerList;

CSafeGUIObjectPtr::CSafeGUIObjectPtr(CGUIObject* object) : m_pkObject(object), m_bListed(false)
{
    Enlist();
}

CSafeGUIObjectPtr::CSafeGUIObjectPtr(const CSafeGUIObjectPtr& other)
    : m_pkObject(other.m_pkObject), m_bListed(false)
{
    Enlist();
}

CSafeGUIObjectPtr::~CSafeGUIObjectPtr()
{
    m_pkObject = nullptr;
    if (m_bListed)
        ms_kSafeGUIObjectPointerList.Remove(this);
}

CSafeGUIObjectPtr& CSafeGUIObjectPtr::operator=(const CSafeGUIObjectPtr& other)
{
    return *this = other.m_pkObject;
}

CSafeGUIObjectPtr& CSafeGUIObjectPtr::operator=(CGUIObject* object)
{
    m_pkObject = object;
    Enlist();
    return *this;
}

void CSafeGUIObjectPtr::NotifyOfDestruction(const CGUIObject* object)
{
    for (ListNode<CSafeGUIObjectPtr*>* node = ms_kSafeGUIObjectPointerList.GetFirstNode(); node;
         node = node->pNext)
    {
        if (node->value->m_pkObject == object)
            node->value->m_pkObject = nullptr;
    }
}

void CSafeGUIObjectPtr::Enlist()
{
    if (!m_bListed)
        m_bListed = ms_kSafeGUIObjectPointerList.AddAtEnd(this);
    // Unlisted, nobody would clear it when the object goes.
    if (!m_bListed)
        m_pkObject = nullptr;
}
