#include "fuzz/FuzzSupport.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUITrace.h"

#include "platform/host/HostKernel.h"

void FuzzStart()
{
    static bool bStarted = false;
    if (bStarted)
        return;
    bStarted = true;
    HostHeap_Start(HOST_HEAP_DEFAULT_BUDGET);
    CGUIComponentManager::GetInstance().GetTrace().CreateStdOutTrace();
}
