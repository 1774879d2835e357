#ifndef SHAREDPTR_H
#define SHAREDPTR_H

#include "Include/Core/Utils/RefCounted.h"

namespace NSmartPtr
{
// A shared pointer to an object of a class derived from RefCounted. The count is
// in the object, so pointers made independently from the same raw pointer share
// it correctly.
template <typename T>
class SharedPtr
{
public:
    SharedPtr() : m_pkObject(nullptr) {}
    SharedPtr(T* object) : m_pkObject(object) { Acquire(); }
    SharedPtr(const SharedPtr& other) : m_pkObject(other.m_pkObject) { Acquire(); }
    // From a pointer to a derived class.
    template <typename U>
    SharedPtr(const SharedPtr<U>& other) : m_pkObject(other.get())
    {
        Acquire();
    }

    ~SharedPtr() { Drop(m_pkObject); }

    // The new object is taken before the old one is released, so assigning a
    // pointer to itself (or to the object it already holds) keeps the object alive.
    SharedPtr& operator=(const SharedPtr& other) { return Assign(other.m_pkObject); }
    template <typename U>
    SharedPtr& operator=(const SharedPtr<U>& other)
    {
        return Assign(other.get());
    }
    SharedPtr& operator=(T* object) { return Assign(object); }

    T* get() const { return m_pkObject; }
    T& operator*() const { return *m_pkObject; }
    T* operator->() const { return m_pkObject; }
    explicit operator bool() const { return m_pkObject != nullptr; }

    bool operator==(const SharedPtr& other) const { return m_pkObject == other.m_pkObject; }
    bool operator!=(const SharedPtr& other) const { return m_pkObject != other.m_pkObject; }

private:
    void Acquire()
    {
        if (m_pkObject)
            static_cast<RefCounted*>(m_pkObject)->AddReference();
    }

    static void Drop(T* object)
    {
        if (object)
            static_cast<RefCounted*>(object)->Release();
    }

    SharedPtr& Assign(T* object)
    {
        if (object)
            static_cast<RefCounted*>(object)->AddReference();
        T* old = m_pkObject;
        m_pkObject = object;
        Drop(old);
        return *this;
    }

    T* m_pkObject;
};
}  // namespace NSmartPtr

#endif
