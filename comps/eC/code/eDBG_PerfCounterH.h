#ifndef EDBG_PERFCOUNTERH_H
#define EDBG_PERFCOUNTERH_H

#include "comps/eC/code/eDBG_PerfCounter.h"

// A stopwatch that keeps the time of each of the last ten frames.
class eDBG_PerfCounterH : public eDBG_PerfCounter
{
public:
    enum { HISTORY = 10 };

    eDBG_PerfCounterH(const char* pcName, unsigned int uiCategory);

    // Moves the time taken since the last frame into the history.
    void Nextframe() override;
    // The mean frame time over the last ten frames, or over the frames so far; the
    // divisor is not used.
    float GetMS(unsigned int uiDivisor) const override;

    uint64_t GetTotal() const { return m_uiTotal; }

protected:
    bool HasFigure() const override;

private:
    uint64_t m_auiHistory[HISTORY];
    uint64_t m_uiHistorySum;
    uint64_t m_uiTotal;
    unsigned int m_uiRingIndex;
    bool m_bRingFull;
};

#endif
