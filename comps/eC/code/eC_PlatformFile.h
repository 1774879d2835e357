#ifndef EC_PLATFORMFILE_H
#define EC_PLATFORMFILE_H

#include "comps/eC/code/eC_File.h"

// A file of the platform's file system, through the platform file functions. The
// panel has no file system of its own, so on the panel such a file never opens.
class eC_PlatformFile : public eC_File
{
public:
    // The mode needs FS_READACCESS and/or FS_WRITEACCESS; with FS_BIGENDIAN the
    // file is big-endian, else little-endian.
    eC_PlatformFile(const char* pcName, unsigned int uiMode);
    virtual ~eC_PlatformFile();

    virtual unsigned int Read8(unsigned char* pubDestination, unsigned int uiCount);
    virtual unsigned int Write8(const unsigned char* pubSource, unsigned int uiCount);
    virtual unsigned int Write16(const unsigned short* pusSource, unsigned int uiCount);
    virtual unsigned int Write32(const unsigned int* puiSource, unsigned int uiCount);
    // A read-only file is checked against its size first; the platform checks a
    // writable one, which may grow.
    virtual bool Seek(unsigned int uiOffset, unsigned int uiOrigin);
    virtual unsigned int GetFilesize();
    virtual unsigned int GetPosition();

private:
    // False, with the error set, when the file may not be read (or written).
    bool CheckAccess(unsigned int uiAccess);
    unsigned int WriteSwapped(const unsigned char* pubSource, unsigned int uiCount,
                              unsigned int uiUnitSize);

    void* m_pHandle;
};

#endif
