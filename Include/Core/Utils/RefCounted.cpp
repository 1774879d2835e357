#include "Include/Core/Utils/RefCounted.h"

#include "Include/Core/Utils/eC_Atomic_sem.h"

namespace NSmartPtr
{
void RefCounted::AddReference()
{
    eC_Atomic_sem::increment(&m_iReferenceCount);
}

void RefCounted::Release()
{
    // The semaphore is left before the deletion: a destructor may release others.
    if (eC_Atomic_sem::decrement(&m_iReferenceCount) == 0)
        delete this;
}

int RefCounted::GetReferenceCount() const
{
    eC_Semaphore& semaphore = eC_Atomic_sem::getInstance();
    semaphore.Enter(eC_Semaphore::WAIT_FOREVER);
    int count = m_iReferenceCount;
    semaphore.Leave();
    return count;
}
}  // namespace NSmartPtr
