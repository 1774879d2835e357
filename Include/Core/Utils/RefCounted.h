#ifndef REFCOUNTED_H
#define REFCOUNTED_H

namespace NSmartPtr
{
// Base of objects shared by reference count (commands, factories, the holders of
// CGUIRefCntPtr). Counts change only through eC_Atomic_sem, so any task may take
// and drop references; the release that brings the count to 0 deletes the object,
// in the releasing task.
class RefCounted
{
public:
    // A new object has no references; the first shared pointer makes it 1.
    RefCounted() : m_iReferenceCount(0) {}
    // A copy is a new object: it does not share the original's references.
    RefCounted(const RefCounted&) : m_iReferenceCount(0) {}
    RefCounted& operator=(const RefCounted&) { return *this; }
    virtual ~RefCounted() {}

    void AddReference();
    // Drops one reference and deletes the object when none is left.
    void Release();

    // For inspection only: another task may change it right after the read.
    int GetReferenceCount() const;

private:
    int volatile m_iReferenceCount;
};
}  // namespace NSmartPtr

#endif
