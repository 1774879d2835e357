#ifndef EC_TCHECKEDALLOCATOR_H
#define EC_TCHECKEDALLOCATOR_H

#include "Include/Core/Utils/GUIOutOfMemoryException.h"

#include <cstddef>
#include <new>
#include <vector>

// The allocator of the standard containers whose size outside input decides (a
// text, a file's count). The system's operator new returns null when the heap is
// dry, where a standard container expects an exception and goes on to write its
// elements through the null. This allocator takes its memory with no-throw new
// and throws CGUIOutOfMemoryException instead: the container is left as it was
// (a vector grows all at once or not at all), and the exception goes up to the
// owner that can refuse what needed the memory.
template <typename T>
class eC_TCheckedAllocator
{
public:
    typedef T value_type;

    eC_TCheckedAllocator() noexcept {}
    template <typename U>
    eC_TCheckedAllocator(const eC_TCheckedAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "new gives no stricter alignment");
        // A count whose byte size does not fit the address range is refused like a
        // dry heap.
        if (count > static_cast<size_t>(-1) / sizeof(T))
            throw CGUIOutOfMemoryException();
        void* block = ::operator new(count * sizeof(T), std::nothrow);
        if (!block)
            throw CGUIOutOfMemoryException();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, size_t) noexcept { ::operator delete(block); }

    template <typename U>
    bool operator==(const eC_TCheckedAllocator<U>&) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const eC_TCheckedAllocator<U>&) const noexcept
    {
        return false;
    }
};

template <typename T>
using eC_TCheckedVector = std::vector<T, eC_TCheckedAllocator<T>>;

// The system's own containers report a failed allocation by their result (a
// list's insertion, an array's SetQuantity); where the owner refuses at one place
// whatever ran out of memory, this turns a failed one into the same exception.
inline void eC_CheckAllocation(bool bAllocated)
{
    if (!bAllocated)
        throw CGUIOutOfMemoryException();
}

#endif
