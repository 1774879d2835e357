#ifndef EC_ROMFILE_H
#define EC_ROMFILE_H

#include "comps/eC/code/eC_MemoryFile.h"

// A read-only file over bytes that stay where they are for the whole run, such as
// a file inside the resource image. Readers may use those bytes in place through
// GetConstantData instead of reading them.
class eC_ROMFile : public eC_MemoryFile
{
public:
    // Opens for reading, little-endian, when there is at least one byte.
    eC_ROMFile(const void* pvData, unsigned int uiSize);
    virtual ~eC_ROMFile();

    // The address of the first byte; null when the file is not open.
    virtual const void* GetConstantData();
};

#endif
