#include "comps/eC/code/eC_Time.h"

#include "platform/board/BoardKernel.h"

#include <cstdint>

eC_Time64 eC_GetTicks64()
{
    uint64_t microseconds = uint64_t(xTaskGetTickCount()) * 1000u;
    eC_Time64 time;
    time.uiHigh = static_cast<unsigned int>(microseconds >> 32);
    time.uiLow = static_cast<unsigned int>(microseconds);
    return time;
}

unsigned int eC_GetMS(const eC_Time64& time)
{
    // The full 64-bit quotient, cut to 32 bits: the millisecond count must neither
    // lag at each carry into the high word nor fall back after 2^41 microseconds,
    // or every timer and deadline would jump.
    uint64_t microseconds = (uint64_t(time.uiHigh) << 32) | time.uiLow;
    return static_cast<unsigned int>(microseconds / 1000u);
}

unsigned int eC_GetMS()
{
    return eC_GetMS(eC_GetTicks64());
}

bool eC_Wait(unsigned int milliseconds, bool)
{
    vTaskDelay(milliseconds);
    return true;
}

void CGUIThread::WaitForShutdown()
{
    eC_Wait(100);
}
