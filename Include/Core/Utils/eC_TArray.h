#ifndef EC_TARRAY_H
#define EC_TARRAY_H

#include "comps/eC/code/eC_Memory.h"

#include <cstddef>
#include <new>
#include <type_traits>

// An array whose length changes only on request, and then to exactly the length
// asked for: it keeps no spare capacity. Elements come from new[], so class
// elements are default-constructed and plain ones are left uninitialised.
// Indices are the caller's to keep in range.
template <typename T>
class eC_TArray
{
public:
    // A given buffer (from new[], at least quantity elements) is adopted and freed
    // by the array; with quantity 0 it is not taken over. Without a buffer the
    // elements are allocated; when that fails the array is empty.
    explicit eC_TArray(unsigned int quantity = 0, T* buffer = nullptr)
        : m_uiQuantity(0), m_pData(nullptr)
    {
        if (quantity == 0)
            return;
        m_pData = buffer ? buffer : Allocate(quantity);
        if (m_pData)
            m_uiQuantity = quantity;
    }

    eC_TArray(const eC_TArray& other) : m_uiQuantity(0), m_pData(nullptr) { CopyFrom(other); }

    eC_TArray& operator=(const eC_TArray& other)
    {
        if (this != &other)
        {
            SetQuantity(0, false);
            CopyFrom(other);
        }
        return *this;
    }

    ~eC_TArray() { delete[] m_pData; }

    // Changes the length to exactly quantity elements. With keep, the first
    // elements (as many as both lengths have) are carried over; elements beyond
    // them are new. The same length changes nothing, not even with keep false.
    // Returns false when the new elements could not be allocated; the array is
    // then unchanged.
    bool SetQuantity(unsigned int quantity, bool keep)
    {
        if (quantity == m_uiQuantity)
            return true;
        if (quantity == 0)
        {
            delete[] m_pData;
            m_pData = nullptr;
            m_uiQuantity = 0;
            return true;
        }
        T* data = Allocate(quantity);
        if (!data)
            return false;
        if (keep && m_pData)
        {
            try
            {
                Transfer(data, m_pData, quantity < m_uiQuantity ? quantity : m_uiQuantity);
            }
            catch (...)
            {
                delete[] data;
                throw;
            }
        }
        delete[] m_pData;
        m_pData = data;
        m_uiQuantity = quantity;
        return true;
    }

    unsigned int GetQuantity() const { return m_uiQuantity; }

    T& operator[](unsigned int index) { return m_pData[index]; }
    const T& operator[](unsigned int index) const { return m_pData[index]; }

    // The elements themselves (null when the quantity is 0).
    T* GetArray() { return m_pData; }
    const T* GetArray() const { return m_pData; }

private:
    // A count whose byte size does not fit the address range is refused like an
    // exhausted heap (new[] would throw instead of returning null). No-throw new:
    // class elements are not constructed where the heap had no room, whatever
    // the compiler assumes of a plain new.
    static T* Allocate(unsigned int quantity)
    {
        if (static_cast<size_t>(quantity) > (static_cast<size_t>(-1) / 2) / sizeof(T))
            return nullptr;
        return new (std::nothrow) T[quantity];
    }

    // Plain elements are copied as bytes. Class elements are assigned: a copy of
    // their bytes would leave the old array's delete[] destroying what the new
    // array still refers to.
    static void Transfer(T* destination, const T* source, unsigned int count)
    {
        if constexpr (std::is_trivially_copyable<T>::value)
        {
            eC_Memcpy(destination, source, static_cast<size_t>(count) * sizeof(T));
        }
        else
        {
            for (unsigned int i = 0; i < count; ++i)
                destination[i] = source[i];
        }
    }

    void CopyFrom(const eC_TArray& other)
    {
        if (other.m_uiQuantity == 0)
            return;
        T* data = Allocate(other.m_uiQuantity);
        if (!data)
            return;
        try
        {
            Transfer(data, other.m_pData, other.m_uiQuantity);
        }
        catch (...)
        {
            delete[] data;
            throw;
        }
        m_pData = data;
        m_uiQuantity = other.m_uiQuantity;
    }

    unsigned int m_uiQuantity;
    T* m_pData;
};

#endif
