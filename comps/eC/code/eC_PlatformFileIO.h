#ifndef EC_PLATFORMFILEIO_H
#define EC_PLATFORMFILEIO_H

// Access to the platform's own file system. The panel has none: every file stays
// closed, and the system reads its files from the resource image instead.

// access is one of "rb", "wb" and "r+b"; null when the file cannot be opened.
void* eC_PlatformFOpen(const char* name, const char* access);
void eC_PlatformFClose(void* handle);
// Both return the number of bytes transferred.
unsigned int eC_PlatformFRead(void* handle, void* buffer, unsigned int bytes);
unsigned int eC_PlatformFWrite(void* handle, const void* buffer, unsigned int bytes);
// origin 0 from the start, 1 from the current position, 2 from the end (the offset
// of origin 1 is a two's-complement distance); true on success.
bool eC_PlatformFSeek(void* handle, unsigned int offset, unsigned int origin);
unsigned int eC_PlatformFTell(void* handle);
unsigned int eC_PlatformFindClose(void* handle);

#endif
