/*
 * Wraps a handle of the platform's file functions in eC_File's interface. The constructor turns
 * the access bits into a C-style open-mode string and stores exactly one byte order. Each read and
 * write first passes CheckAccess, which rejects files that are not open, find handles and missing
 * access. Big-endian 16- and 32-bit writes go unit by unit through WriteSwapped into Write8. Seek
 * checks bounds itself only on files without write access. GetFilesize moves the handle to the end
 * and back, so it costs two platform seeks.
 */
#include "comps/eC/code/eC_PlatformFile.h"

#include "comps/eC/code/eC_PlatformFileIO.h"

#include <cstddef>

eC_PlatformFile::eC_PlatformFile(const char* pcName, unsigned int uiMode) : m_pHandle(nullptr)
{
    // Only the access bits are kept here; FS_FINDHANDLE is dropped, so this constructor never
    // yields a find-handle mode.
    const unsigned int uiAccess = uiMode & (FS_READACCESS | FS_WRITEACCESS);
    if (uiAccess == 0 || !pcName)
    {
        m_ubLastError = FS_ERROR_NOT_OPEN;
        return;
    }
    // In standard C, "wb" creates or truncates the file, and "r+b" needs an existing file.
    const char* pcAccess = "rb";
    if (uiAccess == FS_WRITEACCESS)
        pcAccess = "wb";
    else if (uiAccess == (FS_READACCESS | FS_WRITEACCESS))
        pcAccess = "r+b";
    m_pHandle = eC_PlatformFOpen(pcName, pcAccess);
    if (!m_pHandle)
    {
        m_ubLastError = FS_ERROR_NOT_OPEN;
        return;
    }
    // Big-endian wins when both orders are requested; otherwise the file is little-endian.
    SetOpenMode(uiAccess | ((uiMode & FS_BIGENDIAN) ? FS_BIGENDIAN : FS_LITTLEENDIAN));
}

eC_PlatformFile::~eC_PlatformFile()
{
    if (!m_pHandle)
        return;
    // Only a mode of exactly FS_FINDHANDLE is closed as a directory search.
    if (m_uiMode == FS_FINDHANDLE)
        eC_PlatformFindClose(m_pHandle);
    else
        eC_PlatformFClose(m_pHandle);
}

bool eC_PlatformFile::CheckAccess(unsigned int uiAccess)
{
    if (!CheckOpen())
        return false;
    if (m_uiMode == FS_FINDHANDLE)
    {
        m_ubLastError = FS_ERROR_FIND_HANDLE;
        return false;
    }
    if ((m_uiMode & uiAccess) == 0)
    {
        // The error is chosen by the access that was asked for.
        m_ubLastError =
            uiAccess == FS_READACCESS ? FS_ERROR_NOT_READABLE : FS_ERROR_NOT_WRITABLE;
        return false;
    }
    return true;
}

unsigned int eC_PlatformFile::Read8(unsigned char* pubDestination, unsigned int uiCount)
{
    if (!CheckAccess(FS_READACCESS))
        return 0;
    const unsigned int uiRead = eC_PlatformFRead(m_pHandle, pubDestination, uiCount);
    // Any short read, including 0 bytes at the end, is reported as FS_ERROR_EOF.
    if (uiRead < uiCount)
        m_ubLastError = FS_ERROR_EOF;
    return uiRead;
}

unsigned int eC_PlatformFile::Write8(const unsigned char* pubSource, unsigned int uiCount)
{
    if (!CheckAccess(FS_WRITEACCESS))
        return 0;
    const unsigned int uiWritten = eC_PlatformFWrite(m_pHandle, pubSource, uiCount);
    if (uiWritten < uiCount)
        m_ubLastError = FS_ERROR_OUT_OF_RANGE;
    return uiWritten;
}

// The caller's buffer stays as it is: each unit goes out reversed through a
// small temporary.
unsigned int eC_PlatformFile::WriteSwapped(const unsigned char* pubSource, unsigned int uiCount,
                                           unsigned int uiUnitSize)
{
    if (!CheckAccess(FS_WRITEACCESS))
        return 0;
    unsigned int uiWritten = 0;
    // BytesOfUnits caps the count, so units times the unit size cannot wrap.
    const unsigned int uiUnits = BytesOfUnits(uiCount, uiUnitSize) / uiUnitSize;
    for (unsigned int i = 0; i < uiUnits; ++i)
    {
        const unsigned char* pubUnit = pubSource + static_cast<size_t>(i) * uiUnitSize;
        // Four bytes is the largest unit, the one Write32 passes.
        unsigned char aubUnit[4];
        for (unsigned int k = 0; k < uiUnitSize; ++k)
            aubUnit[k] = pubUnit[uiUnitSize - 1 - k];
        const unsigned int uiUnitWritten = Write8(aubUnit, uiUnitSize);
        uiWritten += uiUnitWritten;
        // The loop stops at the first short unit; the result then still counts that unit's partial
        // bytes.
        if (uiUnitWritten != uiUnitSize)
            break;
    }
    return uiWritten;
}

unsigned int eC_PlatformFile::Write16(const unsigned short* pusSource, unsigned int uiCount)
{
    if (m_bSwap)
        return WriteSwapped(reinterpret_cast<const unsigned char*>(pusSource), uiCount, 2);
    return Write8(reinterpret_cast<const unsigned char*>(pusSource), BytesOfUnits(uiCount, 2));
}

unsigned int eC_PlatformFile::Write32(const unsigned int* puiSource, unsigned int uiCount)
{
    if (m_bSwap)
        return WriteSwapped(reinterpret_cast<const unsigned char*>(puiSource), uiCount, 4);
    return Write8(reinterpret_cast<const unsigned char*>(puiSource), BytesOfUnits(uiCount, 4));
}

bool eC_PlatformFile::Seek(unsigned int uiOffset, unsigned int uiOrigin)
{
    if (!CheckOpen())
        return false;
    if (uiOrigin > FS_SEEK_END)
    {
        m_ubLastError = FS_ERROR_BAD_ORIGIN;
        return false;
    }
    // Only a file without write access is checked against its size: with size 100, position 90 and
    // FS_SEEK_CUR +20, the target 110 fails before the handle moves.
    if ((m_uiMode & FS_WRITEACCESS) == 0)
    {
        const unsigned int uiSize = GetFilesize();
        unsigned int uiTarget = uiOffset;
        if (uiOrigin == FS_SEEK_CUR)
            uiTarget = eC_PlatformFTell(m_pHandle) + uiOffset;
        else if (uiOrigin == FS_SEEK_END)
            uiTarget = uiSize;
        // From the end, only offset 0 is accepted, as in eC_MemoryFile.
        if (uiTarget > uiSize || (uiOrigin == FS_SEEK_END && uiOffset != 0))
        {
            m_ubLastError = FS_ERROR_OUT_OF_RANGE;
            return false;
        }
    }
    // The caller's offset and origin are handed on unchanged, not the computed target.
    if (!eC_PlatformFSeek(m_pHandle, uiOffset, uiOrigin))
    {
        m_ubLastError = FS_ERROR_OUT_OF_RANGE;
        return false;
    }
    m_ubLastError = FS_NO_ERROR;
    return true;
}

unsigned int eC_PlatformFile::GetFilesize()
{
    if (!CheckOpen())
        return 0;
    // The position is saved and restored around the seek to the end, so the caller's read position
    // survives.
    const unsigned int uiPosition = eC_PlatformFTell(m_pHandle);
    eC_PlatformFSeek(m_pHandle, 0, FS_SEEK_END);
    const unsigned int uiSize = eC_PlatformFTell(m_pHandle);
    eC_PlatformFSeek(m_pHandle, uiPosition, FS_SEEK_SET);
    return uiSize;
}

unsigned int eC_PlatformFile::GetPosition()
{
    if (!CheckOpen())
        return 0;
    return eC_PlatformFTell(m_pHandle);
}
