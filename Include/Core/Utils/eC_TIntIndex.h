#ifndef EC_TINTINDEX_H
#define EC_TINTINDEX_H

#include "comps/eC/code/eC_Memory.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// A hash index from integer keys (IDs, or addresses as uintptr_t) to plain values,
// for the loaders that look records up by key while a file of many records is
// read: a look-up costs the same however many keys there are. Open addressing,
// grown by doubling from the C heap of the system (eC_Malloc): no constructor
// runs, and a failed allocation leaves the index as it was, Insert reporting
// false.
template <typename Value_t>
class eC_TIntIndex
{
    static_assert(std::is_trivially_copyable<Value_t>::value, "the index copies its values as bytes");

public:
    eC_TIntIndex() : m_pSlots(nullptr), m_uiCapacity(0), m_uiUsed(0), m_uiCount(0) {}
    ~eC_TIntIndex() { eC_Free(m_pSlots); }

    // Stores the value under the key, replacing the one stored before.
    bool Insert(uintptr_t uiKey, const Value_t& kValue)
    {
        if (Value_t* pValue = Find(uiKey))
        {
            *pValue = kValue;
            return true;
        }
        // Full: twice the size, or the same size without the removed slots when
        // they are most of the table.
        if ((m_uiUsed + 1) * 4 > m_uiCapacity * 3 &&
            !Rehash(m_uiCount * 4 >= m_uiCapacity ? m_uiCapacity * 2 : m_uiCapacity))
            return false;
        size_t i = Home(uiKey);
        while (m_pSlots[i].ubState == SLOT_USED)
            i = (i + 1) & (m_uiCapacity - 1);
        if (m_pSlots[i].ubState == SLOT_EMPTY)
            ++m_uiUsed;
        m_pSlots[i].uiKey = uiKey;
        m_pSlots[i].kValue = kValue;
        m_pSlots[i].ubState = SLOT_USED;
        ++m_uiCount;
        return true;
    }

    // The value stored under the key, or null.
    Value_t* Find(uintptr_t uiKey) const
    {
        if (m_uiCount == 0)
            return nullptr;
        for (size_t i = Home(uiKey); m_pSlots[i].ubState != SLOT_EMPTY; i = (i + 1) & (m_uiCapacity - 1))
        {
            if (m_pSlots[i].ubState == SLOT_USED && m_pSlots[i].uiKey == uiKey)
                return &m_pSlots[i].kValue;
        }
        return nullptr;
    }

    bool Remove(uintptr_t uiKey)
    {
        Value_t* pValue = Find(uiKey);
        if (!pValue)
            return false;
        Slot_t* pSlot = reinterpret_cast<Slot_t*>(reinterpret_cast<unsigned char*>(pValue) - offsetof(Slot_t, kValue));
        pSlot->ubState = SLOT_REMOVED;
        --m_uiCount;
        return true;
    }

    void RemoveAll()
    {
        eC_Free(m_pSlots);
        m_pSlots = nullptr;
        m_uiCapacity = 0;
        m_uiUsed = 0;
        m_uiCount = 0;
    }

    unsigned int GetQuantity() const { return static_cast<unsigned int>(m_uiCount); }

    eC_TIntIndex(const eC_TIntIndex&) = delete;
    eC_TIntIndex& operator=(const eC_TIntIndex&) = delete;

private:
    enum : unsigned char
    {
        SLOT_EMPTY = 0,
        SLOT_USED = 1,
        SLOT_REMOVED = 2
    };
    struct Slot_t
    {
        uintptr_t uiKey;
        Value_t kValue;
        unsigned char ubState;
    };
    static const size_t MIN_CAPACITY = 16;

    size_t Home(uintptr_t uiKey) const
    {
        const uint64_t ullHash = static_cast<uint64_t>(uiKey) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(ullHash >> 32) & (m_uiCapacity - 1);
    }

    // Moves every key into a table of the capacity (a power of two), which drops
    // the removed slots.
    bool Rehash(size_t uiCapacity)
    {
        if (uiCapacity < MIN_CAPACITY)
            uiCapacity = MIN_CAPACITY;
        if (uiCapacity > (static_cast<size_t>(-1) / 2) / sizeof(Slot_t))
            return false;
        Slot_t* pSlots = static_cast<Slot_t*>(eC_Malloc(uiCapacity * sizeof(Slot_t)));
        if (!pSlots)
            return false;
        eC_Memset(pSlots, 0, uiCapacity * sizeof(Slot_t));
        Slot_t* pOld = m_pSlots;
        const size_t uiOldCapacity = m_uiCapacity;
        m_pSlots = pSlots;
        m_uiCapacity = uiCapacity;
        m_uiUsed = 0;
        for (size_t j = 0; j < uiOldCapacity; ++j)
        {
            if (pOld[j].ubState != SLOT_USED)
                continue;
            size_t i = Home(pOld[j].uiKey);
            while (m_pSlots[i].ubState == SLOT_USED)
                i = (i + 1) & (m_uiCapacity - 1);
            m_pSlots[i] = pOld[j];
            ++m_uiUsed;
        }
        eC_Free(pOld);
        return true;
    }

    Slot_t* m_pSlots;
    size_t m_uiCapacity;
    size_t m_uiUsed;  // used and removed slots
    size_t m_uiCount;  // used slots
};

#endif
