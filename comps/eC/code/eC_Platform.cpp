#include "comps/eC/code/eC_Platform.h"

#include "platform/board/BoardOS.h"
#include "comps/eC/code/eC_Printf.h"

#include <cstdio>

void eC_PlatformStringOut(const char* text)
{
    eC_printf("%s", text);
    // One whole text at a time, so lines of different tasks stay apart in the output.
    std::fflush(stdout);
}

void eC_PlatformCharOut(char c)
{
    std::putchar(c);
}

int ClearDataCache(void* address, size_t size)
{
    v7_flush_kern_dcache_area(address, size);
    return 0;
}

void eC_MathInitTable() {}
