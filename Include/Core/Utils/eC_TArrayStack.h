#ifndef EC_TARRAYSTACK_H
#define EC_TARRAYSTACK_H

#include "Include/Core/Utils/GUIStackUnderflowException.h"
#include "Include/Core/Utils/eC_TArray.h"

// A stack on an exactly sized array: the array grows by a fixed step whenever a
// push finds it full, keeping its entries, and never shrinks.
template <typename T>
class eC_TArrayStack
{
public:
    explicit eC_TArrayStack(unsigned int uiGrowthStep = 5)
        : m_uiCount(0), m_uiGrowthStep(uiGrowthStep ? uiGrowthStep : 1)
    {
    }

    // Returns false, leaving the stack unchanged, when the array could not grow.
    bool Push(const T& kElement)
    {
        if (m_uiCount == m_kArray.GetQuantity())
        {
            const unsigned int uiQuantity = m_kArray.GetQuantity();
            if (uiQuantity > 0xFFFFFFFFu - m_uiGrowthStep)
                return false;
            if (!m_kArray.SetQuantity(uiQuantity + m_uiGrowthStep, true))
                return false;
        }
        m_kArray[m_uiCount++] = kElement;
        return true;
    }

    // Removes and returns the top entry.
    T Pop()
    {
        if (m_uiCount == 0)
            throw CGUIStackUnderflowException();
        --m_uiCount;
        return m_kArray[m_uiCount];
    }

    T& Top()
    {
        if (m_uiCount == 0)
            throw CGUIStackUnderflowException();
        return m_kArray[m_uiCount - 1];
    }

    // Removes the topmost entry equal to kElement; the entries above it move down
    // one place and keep their order. Returns false when there is none.
    bool Remove(const T& kElement)
    {
        unsigned int uiIndex = m_uiCount;
        while (uiIndex > 0 && !(m_kArray[uiIndex - 1] == kElement))
            --uiIndex;
        if (uiIndex == 0)
            return false;
        for (; uiIndex < m_uiCount; ++uiIndex)
            m_kArray[uiIndex - 1] = m_kArray[uiIndex];
        --m_uiCount;
        return true;
    }

    bool IsEmpty() const { return m_uiCount == 0; }
    unsigned int GetCount() const { return m_uiCount; }
    unsigned int GetCapacity() const { return m_kArray.GetQuantity(); }

    // Entry i counted from the bottom; the caller keeps i below GetCount().
    const T& operator[](unsigned int uiIndex) const { return m_kArray[uiIndex]; }

private:
    eC_TArray<T> m_kArray;
    unsigned int m_uiCount;
    unsigned int m_uiGrowthStep;
};

#endif
