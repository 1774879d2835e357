#ifndef EC_TITERATOR_H
#define EC_TITERATOR_H

#include "Include/Core/Utils/eC_TListDoubleLinked.h"

// A plain position in an eC_TListDoubleLinked: only a node, unknown to the list.
// It is cheap, but it dangles when its node is removed; code that changes the list
// while it walks it uses eC_TSafeIterator instead.
template <typename T>
class eC_TIterator
{
public:
    typedef ListNode<T> Node;

    eC_TIterator() : m_pNode(nullptr) {}
    explicit eC_TIterator(Node* node) : m_pNode(node) {}
    // Never registered with a list, so there is nothing to undo.
    virtual ~eC_TIterator() {}

    virtual bool IsInsideList() const { return m_pNode != nullptr; }

    eC_TIterator& operator++()
    {
        if (m_pNode)
            m_pNode = m_pNode->pNext;
        return *this;
    }
    eC_TIterator& operator--()
    {
        if (m_pNode)
            m_pNode = m_pNode->pPrev;
        return *this;
    }

    // There is no value without a node; the caller learns that by the thrown 0.
    T& operator*() const
    {
        if (!m_pNode)
            throw 0;
        return m_pNode->value;
    }
    T* operator->() const { return &operator*(); }

    Node* GetNode() const { return m_pNode; }

protected:
    Node* m_pNode;
};

#endif
