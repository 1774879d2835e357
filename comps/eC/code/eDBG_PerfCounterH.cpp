/*
 * Keeps a ring of the last HISTORY frame times. Nextframe moves the time taken in a frame into the
 * slot at m_uiRingIndex, and GetMS averages the ring.
 */
#include "comps/eC/code/eDBG_PerfCounterH.h"

eDBG_PerfCounterH::eDBG_PerfCounterH(const char* pcName, unsigned int uiCategory)
    : eDBG_PerfCounter(pcName, uiCategory), m_auiHistory{}, m_uiHistorySum(0), m_uiTotal(0), m_uiRingIndex(0),
      m_bRingFull(false)
{
}

void eDBG_PerfCounterH::Nextframe()
{
    // Adding the new time and subtracting the slot's old one keeps m_uiHistorySum equal to the sum
    // of all slots. Unused slots start at 0.
    m_uiHistorySum += m_uiAccumulated;
    m_uiHistorySum -= m_auiHistory[m_uiRingIndex];
    m_auiHistory[m_uiRingIndex] = m_uiAccumulated;
    if (++m_uiRingIndex >= HISTORY)
    {
        m_uiRingIndex = 0;
        m_bRingFull = true;
    }
    m_uiTotal += m_uiAccumulated;
    m_uiAccumulated = 0;
}

float eDBG_PerfCounterH::GetMS(unsigned int) const
{
    // Before the ring is full the mean covers only the frames so far. After 3 frames it divides by
    // 3, and before any frame by 1 (the sum is then 0).
    unsigned int uiFrames = m_bRingFull ? unsigned(HISTORY) : (m_uiRingIndex != 0 ? m_uiRingIndex : 1u);
    return Milliseconds(m_uiHistorySum) / static_cast<float>(uiFrames);
}

bool eDBG_PerfCounterH::HasFigure() const
{
    return m_uiHistorySum != 0;
}
