#ifndef GUIAUTOPTR_H
#define GUIAUTOPTR_H

// The single owner of an object (from new) or an array (from new[]); deletes it
// with the matching form when it goes. Ownership moves, it is never shared.
template <typename T>
class CGUIAutoPtr
{
public:
    explicit CGUIAutoPtr(T* pointer = nullptr, bool bArray = false)
        : m_pkPointer(pointer), m_bArray(bArray)
    {
    }

    CGUIAutoPtr(CGUIAutoPtr&& other) : m_pkPointer(other.m_pkPointer), m_bArray(other.m_bArray)
    {
        other.m_pkPointer = nullptr;
    }

    CGUIAutoPtr& operator=(CGUIAutoPtr&& other)
    {
        if (this != &other)
        {
            bool bArray = other.m_bArray;
            Reset(other.Detach(), bArray);
        }
        return *this;
    }

    ~CGUIAutoPtr() { DestroyPointer(); }

    // Deletes what is owned (delete[] for an array) and holds null afterwards.
    void DestroyPointer()
    {
        T* pointer = m_pkPointer;
        m_pkPointer = nullptr;
        if (m_bArray)
            delete[] pointer;
        else
            delete pointer;
    }

    // Takes ownership of another pointer; the one owned so far is deleted, unless
    // it is the same.
    void Reset(T* pointer = nullptr, bool bArray = false)
    {
        if (pointer != m_pkPointer)
            DestroyPointer();
        m_pkPointer = pointer;
        m_bArray = bArray;
    }

    // Gives up ownership without deleting.
    T* Detach()
    {
        T* pointer = m_pkPointer;
        m_pkPointer = nullptr;
        return pointer;
    }

    T* Get() const { return m_pkPointer; }
    bool IsArray() const { return m_bArray; }
    T& operator*() const { return *m_pkPointer; }
    T* operator->() const { return m_pkPointer; }
    T& operator[](unsigned int index) const { return m_pkPointer[index]; }
    explicit operator bool() const { return m_pkPointer != nullptr; }

private:
    CGUIAutoPtr(const CGUIAutoPtr&) = delete;
    CGUIAutoPtr& operator=(const CGUIAutoPtr&) = delete;

    T* m_pkPointer;
    bool m_bArray;
};

#endif
