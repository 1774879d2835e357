// Between the host kernel's own files and the host's device stand-ins.
#ifndef HOST_CLOCK_INTERNAL_H
#define HOST_CLOCK_INTERNAL_H

#include "platform/host/HostKernel.h"

#include <cstdint>

// Moves the test clock forward to deadline unless it is already there or beyond.
void HostClock_AdvanceTo(TickType_t deadline);

// The tick count together with its timeline. The timeline changes whenever the
// count jumps instead of running on (a switch between the real and the test
// clock, or HostClock_Set), so a device that counts ticks from an epoch knows when
// to take a new one.
struct HostClockReading_t
{
    TickType_t uiTick;
    uint32_t uiTimeline;
    bool bManual;
};
HostClockReading_t HostClock_Read(void);

// A number that changes with every move of the test clock and every
// HostClock_WakeWaiters. A device thread reads it before it looks at its own
// state, and then waits for it to change: no move between the two is missed.
uint32_t HostClock_GetChangeSequence(void);
// Returns once the change sequence differs from seen, or after the real-time bound.
void HostClock_WaitForChange(uint32_t seen, uint32_t realTimeoutMs);
// Wakes every thread in HostClock_WaitForChange (a device that has new work or must stop).
void HostClock_WakeWaiters(void);

// On the board an interrupt or a driver task runs as soon as its time has come,
// before the interrupted task sees the later tick. On the test clock a device
// thread may lag, so every forward move of the test clock calls the devices'
// settle hooks, which return once all that fell due has been delivered. A hook
// must return at once when it is called from its own device's thread.
typedef void (*HostClockSettleHook_t)(void);
void HostClock_AddSettleHook(HostClockSettleHook_t hook);

// Bookkeeping of the idle-driven clock (see HostClock_SetIdleDriven). The kernel
// counts its tasks as runnable from creation to end, except while they block.
void HostClock_TaskStarted(void);
void HostClock_TaskEnded(void);
// Called first thing on the thread that runs a task.
void HostClock_MarkTaskThread(void);
bool HostClock_IsIdleDriven(void);
// True on a task's thread while the clock is idle-driven.
bool HostClock_IsIdleDrivenTask(void);
// Blocks the calling task until the clock reaches deadline (when timed), or, with
// onChange, until the change sequence differs from seen; returns at once when the
// clock is not idle-driven. True when the deadline was reached.
bool HostClock_BlockTask(uint32_t seen, bool timed, TickType_t deadline, bool onChange);

#endif
