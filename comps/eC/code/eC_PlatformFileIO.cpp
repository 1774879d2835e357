/*
 * Platform file functions for a target without a file system: opening always yields null, and
 * every read, write, seek, tell or close reports nothing done.
 */
#include "comps/eC/code/eC_PlatformFileIO.h"

void* eC_PlatformFOpen(const char*, const char*)
{
    return nullptr;
}

void eC_PlatformFClose(void*) {}

unsigned int eC_PlatformFRead(void*, void*, unsigned int)
{
    return 0;
}

unsigned int eC_PlatformFWrite(void*, const void*, unsigned int)
{
    return 0;
}

bool eC_PlatformFSeek(void*, unsigned int, unsigned int)
{
    return false;
}

unsigned int eC_PlatformFTell(void*)
{
    return 0;
}

unsigned int eC_PlatformFindClose(void*)
{
    return 0;
}
