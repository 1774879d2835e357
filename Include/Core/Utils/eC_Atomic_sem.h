#ifndef EC_ATOMIC_SEM_H
#define EC_ATOMIC_SEM_H

#include "comps/eC/code/eC_Semaphore.h"

// Read-modify-write of reference counts from any task. All counts of the system
// share one binary semaphore, held only for the change of one count; it is created
// on first use and lives until the system stops. If it could not be created the
// counts are changed without protection.
class eC_Atomic_sem
{
public:
    static eC_Semaphore& getInstance();
    // Frees the semaphore where the system stops (the host's run ends), when no
    // other task runs any more: counts changed afterwards are changed without
    // protection, as when it could not be created.
    static void DeleteInstance();

    static void increment(int volatile* value);
    // Returns the value written, so that exactly one caller sees 0.
    static int decrement(int volatile* value);

private:
    eC_Atomic_sem();
};

#endif
