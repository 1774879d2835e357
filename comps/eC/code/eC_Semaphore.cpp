/*
 * Wraps a kernel binary semaphore: Create makes the queue once and gives it, so it starts free.
 * Enter takes it within the timeout, Leave gives it back, and both return false before a
 * successful Create.
 */
#include "comps/eC/code/eC_Semaphore.h"

#include "platform/board/BoardKernel.h"

eC_Semaphore::eC_Semaphore() : m_pHandle(nullptr) {}

eC_Semaphore::~eC_Semaphore()
{
    if (m_pHandle)
        vQueueDelete(m_pHandle);
}

bool eC_Semaphore::Create(const char*)
{
    if (m_pHandle)
        return true;
    m_pHandle = xQueueGenericCreate(1, 0, queueQUEUE_TYPE_BINARY_SEMAPHORE);
    if (!m_pHandle)
        return false;
    xQueueGenericSend(m_pHandle, nullptr, 0, queueSEND_TO_BACK);
    return true;
}

bool eC_Semaphore::Enter(unsigned int timeout)
{
    if (!m_pHandle)
        return false;
    return xQueueSemaphoreTake(m_pHandle, timeout) == pdTRUE;
}

bool eC_Semaphore::Leave()
{
    if (!m_pHandle)
        return false;
    return xQueueGenericSend(m_pHandle, nullptr, 0, queueSEND_TO_BACK) == pdPASS;
}
