#ifndef EC_TLISTDOUBLELINKED_H
#define EC_TLISTDOUBLELINKED_H

#include <cassert>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

template <typename T>
class eC_TIterator;
template <typename T>
class eC_TSafeIterator;

// One element of an eC_TListDoubleLinked, allocated on its own. The list never
// deletes what a pointer element points to.
template <typename T>
struct ListNode
{
    ListNode() : pNext(nullptr), pPrev(nullptr), value() {}

    ListNode* pNext;
    ListNode* pPrev;
    T value;
};

namespace NListSort
{
// The orders a sort uses when it is given no comparison function. Element types
// that lack the operators can still be sorted with a comparison function; without
// one they keep their order.
template <typename T, typename = void>
struct HasLess : std::false_type
{
};
template <typename T>
struct HasLess<T, decltype(void(std::declval<const T&>() < std::declval<const T&>()))>
    : std::true_type
{
};
template <typename T, typename = void>
struct HasGreaterAndEqual : std::false_type
{
};
template <typename T>
struct HasGreaterAndEqual<T, decltype(void(std::declval<const T&>() > std::declval<const T&>()),
                                      void(std::declval<const T&>() == std::declval<const T&>()))>
    : std::true_type
{
};

template <typename T>
bool Less(const T& a, const T& b)
{
    if constexpr (HasLess<T>::value)
        return a < b;
    else
        return false;
}
template <typename T>
bool Greater(const T& a, const T& b)
{
    if constexpr (HasGreaterAndEqual<T>::value)
        return a > b;
    else
        return false;
}
// "b belongs before a" for the merge: neither greater than nor equal to a.
template <typename T>
bool StrictlyBefore(const T& b, const T& a)
{
    if constexpr (HasGreaterAndEqual<T>::value)
        return !(b > a) && !(b == a);
    else
        return false;
}
}  // namespace NListSort

// The double-linked list of the system. Every eC_TSafeIterator that is positioned
// on it is registered here, and each insertion, removal, sort and the destruction
// of the list corrects them, so code may remove the element it stands on (or any
// other) while it iterates. A list belongs to one task.
template <typename T>
class eC_TListDoubleLinked
{
public:
    typedef ListNode<T> Node;
    typedef eC_TIterator<T> Iterator;
    typedef eC_TSafeIterator<T> SafeIterator;
    typedef typename eC_TSafeIterator<T>::Update_t Update_t;
    typedef bool (*Compare_t)(T, T);

    // constexpr so that a list with static storage is ready before any constructor
    // of another static object runs (and is destroyed after all of them).
    constexpr eC_TListDoubleLinked()
        : m_pFirst(nullptr), m_pLast(nullptr), m_uiCount(0), m_ppIterRegister(nullptr),
          m_uiIterCount(0), m_uiIterCapacity(0)
    {
    }

    // Copies the elements, not the iterators.
    eC_TListDoubleLinked(const eC_TListDoubleLinked& other) : eC_TListDoubleLinked()
    {
        AppendAll(other);
    }

    eC_TListDoubleLinked& operator=(const eC_TListDoubleLinked& other)
    {
        if (this != &other)
        {
            RemoveAll();
            AppendAll(other);
        }
        return *this;
    }

    ~eC_TListDoubleLinked()
    {
        RemoveAll();
        // The iterators outlive the list: they must not reach back into it.
        for (unsigned int i = 0; i < m_uiIterCount; ++i)
            m_ppIterRegister[i]->m_pList = nullptr;
        delete[] m_ppIterRegister;
        m_ppIterRegister = nullptr;
        m_uiIterCount = 0;
        m_uiIterCapacity = 0;
    }

    unsigned int GetQuantity() const { return m_uiCount; }
    bool IsEmpty() const { return m_uiCount == 0; }
    Node* GetFirstNode() const { return m_pFirst; }
    Node* GetLastNode() const { return m_pLast; }

    Iterator GetBegin() const { return Iterator(m_pFirst); }
    Iterator GetEnd() const { return Iterator(m_pLast); }
    SafeIterator GetBeginSafe() { return SafeIterator(this, m_pFirst); }
    SafeIterator GetEndSafe() { return SafeIterator(this, m_pLast); }

    // Insertions return false when no node could be allocated; the list is then
    // unchanged.

    // Inserts at the front.
    bool Add(const T& value)
    {
        Node* node = MakeNode(value);
        if (!node)
            return false;
        node->pNext = m_pFirst;
        if (m_pFirst)
            m_pFirst->pPrev = node;
        else
            m_pLast = node;
        m_pFirst = node;
        Linked(node);
        return true;
    }

    bool AddAtEnd(const T& value)
    {
        Node* node = MakeNode(value);
        if (!node)
            return false;
        node->pPrev = m_pLast;
        if (m_pLast)
            m_pLast->pNext = node;
        else
            m_pFirst = node;
        m_pLast = node;
        Linked(node);
        return true;
    }

    // Inserts after the iterator's node; without a node, at the end.
    bool AddAfter(const T& value, Iterator& position)
    {
        Node* at = position.GetNode();
        if (!at)
            return AddAtEnd(value);
        Node* node = MakeNode(value);
        if (!node)
            return false;
        node->pPrev = at;
        node->pNext = at->pNext;
        if (at->pNext)
            at->pNext->pPrev = node;
        else
            m_pLast = node;
        at->pNext = node;
        Linked(node);
        return true;
    }

    // Inserts before the iterator's node; without a node, at the front.
    bool AddBefore(const T& value, Iterator& position)
    {
        Node* at = position.GetNode();
        if (!at)
            return Add(value);
        Node* node = MakeNode(value);
        if (!node)
            return false;
        node->pNext = at;
        node->pPrev = at->pPrev;
        if (at->pPrev)
            at->pPrev->pNext = node;
        else
            m_pFirst = node;
        at->pPrev = node;
        Linked(node);
        return true;
    }

    // Unlinks and frees a node of this list.
    bool Remove(Node* node)
    {
        if (!node || !m_pFirst)
            return false;
        if (node == m_pFirst)
        {
            m_pFirst = node->pNext;
            if (m_pFirst)
                m_pFirst->pPrev = nullptr;
            else
                m_pLast = nullptr;
        }
        else if (node == m_pLast)
        {
            m_pLast = node->pPrev;
            if (m_pLast)
                m_pLast->pNext = nullptr;
            else
                m_pFirst = nullptr;
        }
        else
        {
            node->pPrev->pNext = node->pNext;
            node->pNext->pPrev = node->pPrev;
        }
        --m_uiCount;
        // The iterators still see the node's old links. The value goes last: its
        // destructor may release a shared object that touches this list again.
        UpdateIterators(node, SafeIterator::NODE_REMOVED);
        delete node;
        return true;
    }

    // Removes the first element (from the front) equal to the value.
    bool Remove(const T& value)
    {
        for (Node* node = m_pFirst; node; node = node->pNext)
        {
            if (node->value == value)
                return Remove(node);
        }
        return false;
    }

    bool Contains(const T& value) const
    {
        for (Node* node = m_pFirst; node; node = node->pNext)
        {
            if (node->value == value)
                return true;
        }
        return false;
    }

    void RemoveAll()
    {
        // The chain is cut off first, so that destructors of the values find a
        // consistent (empty) list.
        Node* node = m_pFirst;
        m_pFirst = nullptr;
        m_pLast = nullptr;
        m_uiCount = 0;
        UpdateIterators(nullptr, SafeIterator::LIST_INVALIDATED);
        while (node)
        {
            Node* next = node->pNext;
            delete node;
            node = next;
        }
    }

    // Sorts by relinking the nodes; afterwards no iterator has a position. A
    // comparison function returns true when its first argument belongs before the
    // second; without one, the element type's operators decide. The merge sort is
    // stable, the quicksort is not. Returns false when the list could not be
    // sorted (out of memory); it is then unchanged.
    bool Sort(bool bQuickSort, Compare_t cmp = nullptr)
    {
        if (m_uiCount < 2)
            return true;
        Node** nodes = new (std::nothrow) Node*[m_uiCount];
        if (!nodes)
            return false;
        unsigned int filled = 0;
        for (Node* node = m_pFirst; node && filled < m_uiCount; node = node->pNext)
            nodes[filled++] = node;
        bool sorted = filled == m_uiCount;
        if (sorted)
        {
            if (bQuickSort)
                SortArraysUsingQuickSort(nodes, 0, static_cast<int>(m_uiCount) - 1, cmp);
            else
                sorted = SortArraysUsingMergeSort(nodes, m_uiCount, cmp);
        }
        if (sorted)
        {
            for (unsigned int i = 0; i < m_uiCount; ++i)
            {
                nodes[i]->pPrev = i > 0 ? nodes[i - 1] : nullptr;
                nodes[i]->pNext = i + 1 < m_uiCount ? nodes[i + 1] : nullptr;
            }
            m_pFirst = nodes[0];
            m_pLast = nodes[m_uiCount - 1];
            UpdateIterators(nullptr, SafeIterator::LIST_INVALIDATED);
        }
        delete[] nodes;
        return sorted;
    }

    // Hoare partition around the middle element's value.
    static void SortArraysUsingQuickSort(Node** nodes, int lo, int hi, Compare_t cmp)
    {
        if (lo >= hi)
            return;
        T pivot = nodes[lo + (hi - lo) / 2]->value;
        int i = lo;
        int j = hi;
        while (i <= j)
        {
            // The bounds only matter for a comparison that is not a strict order,
            // which could otherwise run the scans off the array.
            while (i < hi && Before(nodes[i]->value, pivot, cmp))
                ++i;
            while (j > lo && After(nodes[j]->value, pivot, cmp))
                --j;
            if (i <= j)
            {
                Node* swap = nodes[i];
                nodes[i] = nodes[j];
                nodes[j] = swap;
                ++i;
                --j;
            }
        }
        if (lo < j)
            SortArraysUsingQuickSort(nodes, lo, j, cmp);
        if (i < hi)
            SortArraysUsingQuickSort(nodes, i, hi, cmp);
    }

    // Top-down merge sort; an element of the second half goes first only when it
    // strictly belongs before the first half's, so equal elements keep their
    // order. Returns false (array unchanged) when no scratch space was available.
    static bool SortArraysUsingMergeSort(Node** nodes, unsigned int count, Compare_t cmp)
    {
        if (count < 2)
            return true;
        Node** scratch = new (std::nothrow) Node*[count];
        if (!scratch)
            return false;
        MergeSort(nodes, scratch, count, cmp);
        delete[] scratch;
        return true;
    }

    // An iterator appears at most once; registering with this list takes it out
    // of the register of any other list. An iterator that cannot be registered
    // (out of memory) is left detached.
    void RegisterIterator(SafeIterator* iterator)
    {
        if (!iterator || iterator->m_pList == this)
            return;
        if (iterator->m_pList)
            iterator->m_pList->UnregisterIterator(iterator);
        if (m_uiIterCount == m_uiIterCapacity)
        {
            SafeIterator** grown = new (std::nothrow) SafeIterator*[m_uiIterCapacity + ITER_REGISTER_STEP];
            if (!grown)
            {
                iterator->Invalidate();
                return;
            }
            for (unsigned int i = 0; i < m_uiIterCount; ++i)
                grown[i] = m_ppIterRegister[i];
            delete[] m_ppIterRegister;
            m_ppIterRegister = grown;
            m_uiIterCapacity += ITER_REGISTER_STEP;
        }
        m_ppIterRegister[m_uiIterCount++] = iterator;
        iterator->m_pList = this;
    }

    void UnregisterIterator(SafeIterator* iterator)
    {
        for (unsigned int i = 0; i < m_uiIterCount; ++i)
        {
            if (m_ppIterRegister[i] != iterator)
                continue;
            iterator->m_pList = nullptr;
            for (unsigned int k = i + 1; k < m_uiIterCount; ++k)
                m_ppIterRegister[k - 1] = m_ppIterRegister[k];
            --m_uiIterCount;
            m_ppIterRegister[m_uiIterCount] = nullptr;
            return;
        }
    }

    void UpdateIterators(Node* node, Update_t update) const
    {
        for (unsigned int i = 0; i < m_uiIterCount; ++i)
        {
            assert(m_ppIterRegister[i] != nullptr);
            m_ppIterRegister[i]->Validate(node, update);
        }
    }

    unsigned int GetIteratorCount() const { return m_uiIterCount; }
    unsigned int GetIteratorCapacity() const { return m_uiIterCapacity; }

private:
    enum
    {
        ITER_REGISTER_STEP = 5
    };

    // The value is assigned before the node is linked; if that throws, the node
    // goes and the list stays as it was.
    static Node* MakeNode(const T& value)
    {
        // No-throw: a node of a class value is not constructed where the heap had
        // none, whatever the compiler assumes of a plain new.
        Node* node = new (std::nothrow) Node;
        if (!node)
            return nullptr;
        try
        {
            node->value = value;
        }
        catch (...)
        {
            delete node;
            throw;
        }
        return node;
    }

    void Linked(Node* node)
    {
        ++m_uiCount;
        UpdateIterators(node, SafeIterator::NODE_INSERTED);
    }

    void AppendAll(const eC_TListDoubleLinked& other)
    {
        for (Node* node = other.m_pFirst; node; node = node->pNext)
            AddAtEnd(node->value);
    }

    static bool Before(const T& a, const T& b, Compare_t cmp)
    {
        return cmp ? cmp(a, b) : NListSort::Less(a, b);
    }
    static bool After(const T& a, const T& b, Compare_t cmp)
    {
        return cmp ? cmp(b, a) : NListSort::Greater(a, b);
    }

    static void MergeSort(Node** nodes, Node** scratch, unsigned int count, Compare_t cmp)
    {
        if (count < 2)
            return;
        unsigned int half = count / 2;
        MergeSort(nodes, scratch, half, cmp);
        MergeSort(nodes + half, scratch, count - half, cmp);
        for (unsigned int i = 0; i < count; ++i)
            scratch[i] = nodes[i];
        Node** first = scratch;
        Node** firstEnd = scratch + half;
        Node** second = firstEnd;
        Node** secondEnd = scratch + count;
        unsigned int out = 0;
        while (first < firstEnd && second < secondEnd)
        {
            bool takeSecond = cmp ? cmp((*second)->value, (*first)->value)
                                  : NListSort::StrictlyBefore((*second)->value, (*first)->value);
            nodes[out++] = takeSecond ? *second++ : *first++;
        }
        while (first < firstEnd)
            nodes[out++] = *first++;
        while (second < secondEnd)
            nodes[out++] = *second++;
    }

    Node* m_pFirst;
    Node* m_pLast;
    unsigned int m_uiCount;
    SafeIterator** m_ppIterRegister;
    unsigned int m_uiIterCount;
    unsigned int m_uiIterCapacity;
};

#include "Include/Core/Utils/eC_TIterator.h"
#include "Include/Core/Utils/eC_TSafeIterator.h"

#endif
