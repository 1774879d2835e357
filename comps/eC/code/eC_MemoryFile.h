#ifndef EC_MEMORYFILE_H
#define EC_MEMORYFILE_H

#include "comps/eC/code/eC_File.h"

// A file over a memory block that stays the caller's: the block must outlive the
// file. The resource image is read through memory files.
class eC_MemoryFile : public eC_File
{
public:
    // Opens over the block when the mode allows reading or writing and there is a
    // block of at least one byte; without a byte order the file is little-endian.
    eC_MemoryFile(void* pvData, unsigned int uiSize, unsigned int uiMode);
    virtual ~eC_MemoryFile();

    virtual unsigned int Read8(unsigned char* pubDestination, unsigned int uiCount);
    // Writes all or nothing: a write that would run past the end writes nothing.
    virtual unsigned int Write8(const unsigned char* pubSource, unsigned int uiCount);
    virtual unsigned int Write16(const unsigned short* pusSource, unsigned int uiCount);
    virtual unsigned int Write32(const unsigned int* puiSource, unsigned int uiCount);
    virtual bool Seek(unsigned int uiOffset, unsigned int uiOrigin);
    virtual unsigned int GetFilesize();
    virtual unsigned int GetPosition();

protected:
    unsigned int m_uiSize;
    unsigned char* m_pubData;
    unsigned int m_uiPosition;

private:
    // Writes count units of the size through Write8, then byte-reverses them in the
    // block when the file's order differs.
    unsigned int WriteUnits(const void* pvSource, unsigned int uiCount, unsigned int uiUnitSize);
};

#endif
