// Between the host kernel's own files.
#ifndef HOST_CLOCK_INTERNAL_H
#define HOST_CLOCK_INTERNAL_H

#include "HostKernel.h"

// Moves the test clock forward to deadline unless it is already there or beyond.
void HostClock_AdvanceTo(TickType_t deadline);

#endif
