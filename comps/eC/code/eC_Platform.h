#ifndef EC_PLATFORM_H
#define EC_PLATFORM_H

#include <cstddef>

// Writes the text as it stands to the standard output.
void eC_PlatformStringOut(const char* text);
void eC_PlatformCharOut(char c);

// Makes what the processor wrote over the range visible to the display controller.
int ClearDataCache(void* address, size_t size);

void eC_MathInitTable();

#endif
