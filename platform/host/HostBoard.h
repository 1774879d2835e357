// Host control of the board's start of the system.
#ifndef HOST_BOARD_H
#define HOST_BOARD_H

#include "platform/board/BoardOS.h"

// The board's start: gives the kernel its heap, runs a "Main" task that calls
// systemMain, and returns once every task that the system created has ended
// (systemMain itself never returns on the board; when it does, its task ends).
// A "Main" task still sleeping then (R_OS_TaskSleep) is ended in its sleep, and
// its thread is joined before the return.
// Returns 0, or 1 when the "Main" task could not be created.
int HostBoard_Run(int (*systemMain)(void), size_t heapBudgetBytes);

#endif
