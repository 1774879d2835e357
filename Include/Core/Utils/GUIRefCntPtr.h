#ifndef GUIREFCNTPTR_H
#define GUIREFCNTPTR_H

#include "Include/Core/Utils/RefCounted.h"

namespace NSmartPtr
{
// A shared pointer to an object of any class: the count lives in a holder that the
// first pointer creates and that deletes the object with itself.
template <typename T>
class CGUIRefCntPtr
{
public:
    class Holder : public RefCounted
    {
    public:
        explicit Holder(T* object) : m_pkObject(object) {}
        virtual ~Holder() { delete m_pkObject; }

        T* m_pkObject;

    private:
        Holder(const Holder&);
        Holder& operator=(const Holder&);
    };

    CGUIRefCntPtr() : m_pkHolder(nullptr) {}

    // Takes ownership of the object. If no holder can be allocated the object is
    // deleted at once (nobody else would), and the pointer is null.
    explicit CGUIRefCntPtr(T* object) : m_pkHolder(nullptr)
    {
        if (!object)
            return;
        m_pkHolder = new Holder(object);
        if (!m_pkHolder)
        {
            delete object;
            return;
        }
        m_pkHolder->AddReference();
    }

    CGUIRefCntPtr(const CGUIRefCntPtr& other) : m_pkHolder(other.m_pkHolder)
    {
        if (m_pkHolder)
            m_pkHolder->AddReference();
    }

    ~CGUIRefCntPtr()
    {
        if (m_pkHolder)
            m_pkHolder->Release();
    }

    CGUIRefCntPtr& operator=(const CGUIRefCntPtr& other)
    {
        if (other.m_pkHolder)
            other.m_pkHolder->AddReference();
        Holder* old = m_pkHolder;
        m_pkHolder = other.m_pkHolder;
        if (old)
            old->Release();
        return *this;
    }

    T* get() const { return m_pkHolder ? m_pkHolder->m_pkObject : nullptr; }
    T& operator*() const { return *get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const CGUIRefCntPtr& other) const { return get() == other.get(); }
    bool operator!=(const CGUIRefCntPtr& other) const { return get() != other.get(); }

private:
    Holder* m_pkHolder;
};
}  // namespace NSmartPtr

#endif
