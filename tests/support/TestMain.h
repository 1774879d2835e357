#ifndef TEST_MAIN_H
#define TEST_MAIN_H

// A block that the test main allocated before the kernel heap was started.
extern void* g_pEarlyBlock;

#endif
