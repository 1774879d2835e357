#ifndef HEAP_BUDGET_GUARD_H
#define HEAP_BUDGET_GUARD_H

#include "platform/host/HostKernel.h"

// Restores the kernel heap's budget at the end of a scope. Exhaust leaves one
// byte free: every allocation then fails (each block needs bookkeeping), while a
// heap with no free byte at all would send allocations to the C library instead.
// Nothing in between may allocate on purpose, test assertions included.
class HeapBudgetGuard
{
public:
    HeapBudgetGuard() : m_uiSaved(HostHeap_GetBudget()) {}
    ~HeapBudgetGuard() { Restore(); }

    void Exhaust() { HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 1); }
    void Restore() { HostHeap_SetBudget(m_uiSaved); }

    HeapBudgetGuard(const HeapBudgetGuard&) = delete;
    HeapBudgetGuard& operator=(const HeapBudgetGuard&) = delete;

private:
    size_t m_uiSaved;
};

#endif
