#ifndef EC_PLATFORMFILEIO_H
#define EC_PLATFORMFILEIO_H

// Access to the platform's own file system. The panel has none: every file stays
// closed, and the system reads its files from the resource image instead.
void* eC_PlatformFOpen(const char* name, const char* access);
void eC_PlatformFClose(void* handle);
unsigned int eC_PlatformFRead(void* handle, void* buffer, unsigned int bytes);
unsigned int eC_PlatformFWrite(void* handle, const void* buffer, unsigned int bytes);
unsigned int eC_PlatformFSeek(void* handle, unsigned int position);
unsigned int eC_PlatformFTell(void* handle);
unsigned int eC_PlatformFindClose(void* handle);

#endif
