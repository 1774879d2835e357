// The test programs start like the board: a block is taken from the C library's
// heap before the kernel heap has its regions, then the kernel heap is started.
// As at the system's start, log lines go to the standard output from then on.
#include "tests/support/TestMain.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUITrace.h"
#include "platform/host/HostKernel.h"
#include "comps/eC/code/eC_Memory.h"

#include <gtest/gtest.h>

void* g_pEarlyBlock = nullptr;

int main(int argc, char** argv)
{
    g_pEarlyBlock = eC_Malloc(64);
    HostHeap_Start(512u * 1024u * 1024u);
    CGUIComponentManager::GetInstance().GetTrace().CreateStdOutTrace();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
