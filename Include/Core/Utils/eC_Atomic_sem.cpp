#include "Include/Core/Utils/eC_Atomic_sem.h"

#include <new>

namespace
{
eC_Semaphore* CreateSemaphore(void* storage)
{
    eC_Semaphore* semaphore = new (storage) eC_Semaphore();
    semaphore->Create("atomic_operations");
    return semaphore;
}
}

eC_Semaphore& eC_Atomic_sem::getInstance()
{
    // Placed in static storage and never destroyed: counts may still change in
    // destructors of other static objects while the program ends.
    alignas(eC_Semaphore) static unsigned char s_kStorage[sizeof(eC_Semaphore)];
    static eC_Semaphore* const s_pkSemaphore = CreateSemaphore(s_kStorage);
    return *s_pkSemaphore;
}

void eC_Atomic_sem::DeleteInstance()
{
    // The storage stays, with a semaphore that holds no kernel semaphore: a count
    // changed in a static destructor after this must still find one.
    eC_Semaphore& semaphore = getInstance();
    semaphore.~eC_Semaphore();
    new (&semaphore) eC_Semaphore();
}

void eC_Atomic_sem::increment(int volatile* value)
{
    eC_Semaphore& semaphore = getInstance();
    semaphore.Enter(eC_Semaphore::WAIT_FOREVER);
    *value = *value + 1;
    semaphore.Leave();
}

int eC_Atomic_sem::decrement(int volatile* value)
{
    eC_Semaphore& semaphore = getInstance();
    semaphore.Enter(eC_Semaphore::WAIT_FOREVER);
    int result = *value - 1;
    *value = result;
    semaphore.Leave();
    return result;
}
