// The test programs start like the board: a block is taken from the C library's
// heap before the kernel heap has its regions, then the kernel heap is started.
#include "TestMain.h"

#include "HostKernel.h"
#include "eC_Memory.h"

#include <gtest/gtest.h>

void* g_pEarlyBlock = nullptr;

int main(int argc, char** argv)
{
    g_pEarlyBlock = eC_Malloc(64);
    HostHeap_Start(512u * 1024u * 1024u);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
