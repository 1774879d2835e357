#ifndef EC_TIME_H
#define EC_TIME_H

// A 64-bit time in microseconds, high word first.
struct eC_Time64
{
    unsigned int uiHigh;
    unsigned int uiLow;
};

// The kernel tick count (1 ms) in microseconds.
eC_Time64 eC_GetTicks64();
// Milliseconds of a 64-bit microsecond time, truncated to 32 bits.
unsigned int eC_GetMS(const eC_Time64& time);
// Milliseconds of the kernel clock: eC_GetMS(eC_GetTicks64()).
unsigned int eC_GetMS();
// Sleeps the calling task; the second argument is not used on this platform.
bool eC_Wait(unsigned int milliseconds, bool unused = false);

class CGUIThread
{
public:
    // This build has no GUI thread of its own: waiting for its end is a 100 ms sleep.
    static void WaitForShutdown();
};

#endif
