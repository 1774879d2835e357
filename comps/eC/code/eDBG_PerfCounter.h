#ifndef EDBG_PERFCOUNTER_H
#define EDBG_PERFCOUNTER_H

#include "comps/eC/code/eDBG_StatCounter.h"

#include <cstdint>

// A stopwatch: Set starts a timed operation, Add ends it and adds its time.
class eDBG_PerfCounter : public eDBG_StatCounter
{
public:
    eDBG_PerfCounter(const char* pcName, unsigned int uiCategory);

    // Both ignore their argument.
    void Add(float fValue) override;
    void Set(float fValue) override;
    // Prints nothing on this platform.
    void Show(unsigned int uiDivisor) override;
    // GetMS(divisor) with four decimals; null while no time was taken.
    char* Get(char* pcBuffer, unsigned int uiDivisor) override;
    // The accumulated time in milliseconds divided by the divisor.
    virtual float GetMS(unsigned int uiDivisor) const;

    unsigned int GetSamples() const { return m_uiSamples; }

protected:
    // Times are microseconds of the kernel clock.
    uint64_t m_uiStart;
    uint64_t m_uiAccumulated;
    unsigned int m_uiSamples;

    static uint64_t Now();
    static float Milliseconds(uint64_t uiMicroseconds);
    // Something to report: the time Get formats.
    virtual bool HasFigure() const;
};

// Times its scope on a counter: Set when it starts, Add when it ends. A null counter
// times nothing.
class eDBG_PerfScope
{
public:
    explicit eDBG_PerfScope(eDBG_PerfCounter* pkCounter) : m_pkCounter(pkCounter)
    {
        if (m_pkCounter != nullptr)
            m_pkCounter->Set(0.0f);
    }
    ~eDBG_PerfScope()
    {
        if (m_pkCounter != nullptr)
            m_pkCounter->Add(1.0f);
    }

    eDBG_PerfScope(const eDBG_PerfScope&) = delete;
    eDBG_PerfScope& operator=(const eDBG_PerfScope&) = delete;

private:
    eDBG_PerfCounter* m_pkCounter;
};

// The graphics library's measured operations, one counter each. Null (the default)
// means the counter is not in use: the operation then times nothing.
extern eDBG_PerfCounter* g_kPerf_BitmapClear;
extern eDBG_PerfCounter* g_kPerf_Blit_FILLRECT;
extern eDBG_PerfCounter* g_kPerf_DebugText;
extern eDBG_PerfCounter* g_kPerf_Blit_CPY;
extern eDBG_PerfCounter* g_kPerf_Blit_INT;
extern eDBG_PerfCounter* g_kPerf_Blit_RGB;
extern eDBG_PerfCounter* g_kPerf_Blit_ALPHAINT;
extern eDBG_PerfCounter* g_kPerf_Blit_ALPHARGB;
extern eDBG_PerfCounter* g_kPerf_Blit_COLORINT;

#endif
