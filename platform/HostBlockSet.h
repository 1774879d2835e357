// Between the host kernel's own files: the set of the heap's live blocks.
#ifndef HOST_BLOCK_SET_H
#define HOST_BLOCK_SET_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The set of live blocks with their sizes, so that a free can tell a kernel block
// from one of the C library and knows what it gives back. It must not allocate
// through operator new (which lands in the heap it serves), so it is a small
// open-addressing table on the C library's heap.
//
// Each address is kept XOR a constant: a table of every block's address would make
// every block reachable to a leak checker, which then never reports a lost one.
// The sizes are kept here rather than in a header before each block, so that the
// program points at the start of its C library blocks: a leak checker takes a block
// reached only past its start for possibly lost.
//
// Every operation reads a few slots on average, however the blocks lie and however long
// they come and go: the whole address is hashed, and live and removed slots together
// never fill more than three quarters of the table (when they would, it doubles if a
// quarter or more of it is live, and is otherwise cleared of its removed slots).
class HostBlockSet
{
public:
    HostBlockSet() = default;
    ~HostBlockSet() { std::free(m_pkEntries); }
    HostBlockSet(const HostBlockSet&) = delete;
    HostBlockSet& operator=(const HostBlockSet&) = delete;

    // False when the table could not grow; the block is then not in the set.
    bool Insert(uintptr_t key, size_t size)
    {
        if ((m_uiUsed + 1) * 4 >= m_uiCapacity * 3 && !Grow())
            return false;
        size_t i = Slot(key, m_uiCapacity);
        while (m_pkEntries[i].uiKey != EMPTY && m_pkEntries[i].uiKey != REMOVED)
            i = (i + 1) & (m_uiCapacity - 1);
        if (m_pkEntries[i].uiKey == EMPTY)
            ++m_uiUsed;
        m_pkEntries[i] = Entry{Hide(key), size};
        ++m_uiLive;
        return true;
    }

    bool Contains(uintptr_t key) const { return Find(key) != NONE; }

    // False when the block is none of the set's; otherwise its size is given back.
    bool Remove(uintptr_t key, size_t& size)
    {
        size_t i = Find(key);
        if (i == NONE)
            return false;
        size = m_pkEntries[i].uiSize;
        m_pkEntries[i].uiKey = REMOVED;
        --m_uiLive;
        return true;
    }

    // The slots a look-up of the key reads, the last one included (0 in an empty
    // table): the measure by which the tests weigh the hash.
    size_t Probes(uintptr_t key) const
    {
        if (m_uiCapacity == 0)
            return 0;
        size_t uiProbes = 1;
        for (size_t i = Slot(key, m_uiCapacity); m_pkEntries[i].uiKey != EMPTY && m_pkEntries[i].uiKey != Hide(key);
             i = (i + 1) & (m_uiCapacity - 1))
            ++uiProbes;
        return uiProbes;
    }

    // Slots of the table, 0 before the first block.
    size_t Capacity() const { return m_uiCapacity; }

private:
    struct Entry
    {
        uintptr_t uiKey;
        size_t uiSize;
    };

    static constexpr uintptr_t EMPTY = 0;
    static constexpr uintptr_t REMOVED = 1;
    static constexpr size_t NONE = ~size_t(0);
    // Blocks are at least 8-byte aligned, so a stored key ends in the bits 110 and is
    // never EMPTY or REMOVED; the high bits make it point nowhere near the heap.
    static constexpr uintptr_t HIDDEN = uintptr_t(0xA5C3E1F0B4D29686ull);

    static uintptr_t Hide(uintptr_t key) { return key ^ HIDDEN; }

    // The block's 16-byte step times the golden ratio's fraction of 2^64, the top bits
    // of the product. Every bit of the address moves the slot: blocks of one size lie
    // a fixed number of steps apart, and such a series spreads evenly over the table,
    // wherever it lies and however far it reaches. A slot that follows the address
    // (neighbours in neighbouring slots, for the caches' sake) lays many blocks of one
    // size into runs of thousands of occupied slots, which a look-up of a block not in
    // the set walks to the end.
    static size_t Slot(uintptr_t key, size_t capacity)
    {
        const unsigned int uiBits = static_cast<unsigned int>(__builtin_ctzll(capacity));
        return size_t(((uint64_t(key) >> 4) * 0x9E3779B97F4A7C15ull) >> (64 - uiBits));
    }

    size_t Find(uintptr_t key) const
    {
        if (m_uiCapacity == 0)
            return NONE;
        size_t i = Slot(key, m_uiCapacity);
        while (m_pkEntries[i].uiKey != EMPTY)
        {
            if (m_pkEntries[i].uiKey == Hide(key))
                return i;
            i = (i + 1) & (m_uiCapacity - 1);
        }
        return NONE;
    }

    // Doubles the table, or only clears it of removed slots when they are most of
    // it: a heap that allocates and frees without end keeps a table of its size.
    bool Grow()
    {
        size_t capacity = m_uiCapacity == 0 ? 1024 : m_uiLive * 4 >= m_uiCapacity ? m_uiCapacity * 2 : m_uiCapacity;
        // Zero bytes are EMPTY keys.
        Entry* entries = static_cast<Entry*>(std::calloc(capacity, sizeof(Entry)));
        if (!entries)
            return false;
        size_t used = 0;
        for (size_t j = 0; j < m_uiCapacity; ++j)
        {
            const Entry& entry = m_pkEntries[j];
            if (entry.uiKey == EMPTY || entry.uiKey == REMOVED)
                continue;
            size_t i = Slot(Hide(entry.uiKey), capacity);
            while (entries[i].uiKey != EMPTY)
                i = (i + 1) & (capacity - 1);
            entries[i] = entry;
            ++used;
        }
        std::free(m_pkEntries);
        m_pkEntries = entries;
        m_uiCapacity = capacity;
        m_uiUsed = used;
        return true;
    }

    Entry* m_pkEntries = nullptr;
    size_t m_uiCapacity = 0;
    size_t m_uiUsed = 0;  // live and removed slots
    size_t m_uiLive = 0;
};

#endif
