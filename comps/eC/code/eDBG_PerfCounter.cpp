/*
 * Times operations on the kernel tick clock. Set stores the current time, and Add adds the time
 * since then to a 64-bit microsecond sum and counts one sample. GetMS and Get turn that sum into
 * milliseconds. Each Add needs a Set before it: without one, Add measures from the last start, or
 * from time 0 right after construction.
 */
#include "comps/eC/code/eDBG_PerfCounter.h"

#include "comps/eC/code/eC_Time.h"

#include <cstdio>

// Each pointer starts null, and eDBG_PerfScope then times nothing for that operation.
eDBG_PerfCounter* g_kPerf_BitmapClear = nullptr;
eDBG_PerfCounter* g_kPerf_Blit_FILLRECT = nullptr;
eDBG_PerfCounter* g_kPerf_DebugText = nullptr;
eDBG_PerfCounter* g_kPerf_Blit_CPY = nullptr;
eDBG_PerfCounter* g_kPerf_Blit_INT = nullptr;
eDBG_PerfCounter* g_kPerf_Blit_RGB = nullptr;
eDBG_PerfCounter* g_kPerf_Blit_ALPHAINT = nullptr;
eDBG_PerfCounter* g_kPerf_Blit_ALPHARGB = nullptr;
eDBG_PerfCounter* g_kPerf_Blit_COLORINT = nullptr;

namespace
{
const char* const eDBG_FormatString = "%.4f";
}

eDBG_PerfCounter::eDBG_PerfCounter(const char* pcName, unsigned int uiCategory)
    : eDBG_StatCounter(pcName, uiCategory), m_uiStart(0), m_uiAccumulated(0), m_uiSamples(0)
{
}

uint64_t eDBG_PerfCounter::Now()
{
    eC_Time64 kNow = eC_GetTicks64();
    return (uint64_t(kNow.uiHigh) << 32) | kNow.uiLow;
}

// eC_GetMS truncates to whole milliseconds. Now always returns a multiple of 1000, since it scales
// whole kernel ticks, so sums built from Now lose nothing: 7000 µs gives 7.0.
float eDBG_PerfCounter::Milliseconds(uint64_t uiMicroseconds)
{
    eC_Time64 kTime;
    kTime.uiHigh = static_cast<unsigned int>(uiMicroseconds >> 32);
    kTime.uiLow = static_cast<unsigned int>(uiMicroseconds);
    return static_cast<float>(eC_GetMS(kTime));
}

void eDBG_PerfCounter::Set(float)
{
    m_uiStart = Now();
}

void eDBG_PerfCounter::Add(float)
{
    m_uiAccumulated += Now() - m_uiStart;
    ++m_uiSamples;
}

void eDBG_PerfCounter::Show(unsigned int uiDivisor)
{
    if (m_uiSamples != 0)
        static_cast<void>(GetMS(uiDivisor));
}

// Float division: with a divisor of 0 the figure becomes infinite, or NaN when the sum is also 0.
float eDBG_PerfCounter::GetMS(unsigned int uiDivisor) const
{
    return Milliseconds(m_uiAccumulated) / static_cast<float>(uiDivisor);
}

bool eDBG_PerfCounter::HasFigure() const
{
    return m_uiAccumulated != 0;
}

char* eDBG_PerfCounter::Get(char* pcBuffer, unsigned int uiDivisor)
{
    if (!HasFigure() || pcBuffer == nullptr)
        return nullptr;
    // snprintf cuts the text to eDBG_COUNTER_TEXT_SIZE bytes including the terminator. With a
    // divisor of 1 and 7000 µs it writes "7.0000".
    std::snprintf(pcBuffer, eDBG_COUNTER_TEXT_SIZE, eDBG_FormatString, static_cast<double>(GetMS(uiDivisor)));
    return pcBuffer;
}
