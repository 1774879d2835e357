#ifndef EC_TSAFEITERATOR_H
#define EC_TSAFEITERATOR_H

#include "Include/Core/Utils/eC_TIterator.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

// A position in an eC_TListDoubleLinked that survives changes of the list. The
// iterator registers with its list, which reports every insertion, removal, sort
// and its own destruction through Validate. Besides its node it remembers the
// node's neighbours, so that after its node was removed it still knows where to
// go on: the element it stood on may be removed in the middle of a loop.
template <typename T>
class eC_TSafeIterator : public eC_TIterator<T>
{
public:
    typedef ListNode<T> Node;
    typedef eC_TListDoubleLinked<T> List;

    // The change a list reports to its iterators.
    enum Update_t
    {
        NODE_REMOVED = 0,
        NODE_INSERTED = 1,
        LIST_INVALIDATED = 2
    };

    eC_TSafeIterator() : m_pList(nullptr), m_pSaveNextNode(nullptr), m_pSavePrevNode(nullptr) {}

    // Positions the iterator on a node of the list (null: no node) and registers it.
    eC_TSafeIterator(List* list, Node* node)
        : m_pList(nullptr), m_pSaveNextNode(nullptr), m_pSavePrevNode(nullptr)
    {
        SetList(list);
        SetPosition(node);
    }

    eC_TSafeIterator(const eC_TSafeIterator& other)
        : eC_TIterator<T>(), m_pList(nullptr), m_pSaveNextNode(nullptr), m_pSavePrevNode(nullptr)
    {
        CopyFrom(other);
    }

    eC_TSafeIterator& operator=(const eC_TSafeIterator& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    virtual ~eC_TSafeIterator()
    {
        if (m_pList)
            m_pList->UnregisterIterator(this);
        m_pList = nullptr;
    }

    // Without a node the iterator still counts as inside when its node was the
    // first one and got removed: the next step then lands on the new first node.
    virtual bool IsInsideList() const
    {
        if (this->m_pNode)
            return true;
        return m_pSaveNextNode != nullptr && m_pSavePrevNode == nullptr;
    }

    // Steps on to the node that followed the current position, even if the node
    // it stood on was removed meanwhile.
    eC_TSafeIterator& operator++()
    {
        m_pSavePrevNode = this->m_pNode;
        this->m_pNode = m_pSaveNextNode;
        if (this->m_pNode)
            m_pSaveNextNode = this->m_pNode->pNext;
        return *this;
    }

    // The mirror of operator++.
    eC_TSafeIterator& operator--()
    {
        m_pSaveNextNode = this->m_pNode;
        this->m_pNode = m_pSavePrevNode;
        if (this->m_pNode)
            m_pSavePrevNode = this->m_pNode->pPrev;
        return *this;
    }

    // Moves the iterator's registration to another list (null: detaches it).
    // A position in the old list means nothing in the new one, so it is dropped.
    void SetList(List* list)
    {
        if (list == m_pList)
            return;
        if (m_pList)
            m_pList->UnregisterIterator(this);
        Invalidate();
        if (list)
            list->RegisterIterator(this);
    }

    List* GetList() const { return m_pList; }
    Node* GetSaveNextNode() const { return m_pSaveNextNode; }
    Node* GetSavePrevNode() const { return m_pSavePrevNode; }

    // Applies one change of the list to this iterator. Only the first matching
    // rule applies; for a removal the node still holds its old links.
    void Validate(Node* node, Update_t update)
    {
        switch (update)
        {
        case NODE_REMOVED:
            if (this->m_pNode == node)
                this->m_pNode = nullptr;
            else if (m_pSaveNextNode == node)
                m_pSaveNextNode = node->pNext;
            else if (m_pSavePrevNode == node)
                m_pSavePrevNode = node->pPrev;
            break;
        case NODE_INSERTED:
            if (this->m_pNode && this->m_pNode == node->pNext)
                m_pSavePrevNode = node;
            else if (this->m_pNode && this->m_pNode == node->pPrev)
                m_pSaveNextNode = node;
            else if (!this->m_pNode && node->pPrev == m_pSavePrevNode &&
                     node->pNext == m_pSaveNextNode)
                // Inserted exactly into the gap the iterator's lost node left
                // (or the first node of a list the iterator began empty on).
                this->m_pNode = node;
            break;
        case LIST_INVALIDATED:
            Invalidate();
            break;
        }
    }

private:
    friend class eC_TListDoubleLinked<T>;

    void SetPosition(Node* node)
    {
        // An iterator that the list could not register would not hear of the
        // removal of its node, so it must not hold one.
        if (!m_pList || !node)
        {
            Invalidate();
            return;
        }
        this->m_pNode = node;
        m_pSaveNextNode = node->pNext;
        m_pSavePrevNode = node->pPrev;
    }

    void CopyFrom(const eC_TSafeIterator& other)
    {
        SetList(other.m_pList);
        if (!m_pList)
        {
            Invalidate();
            return;
        }
        this->m_pNode = other.m_pNode;
        m_pSaveNextNode = other.m_pSaveNextNode;
        m_pSavePrevNode = other.m_pSavePrevNode;
    }

    void Invalidate()
    {
        this->m_pNode = nullptr;
        m_pSaveNextNode = nullptr;
        m_pSavePrevNode = nullptr;
    }

    List* m_pList;
    Node* m_pSaveNextNode;
    Node* m_pSavePrevNode;
};

#endif
