/*
 * Serves eC_File's interface from a block the caller owns, with m_uiPosition as the index of the
 * next byte. Reads copy out of the block and are cut short at its end, while writes copy in all or
 * nothing. 16- and 32-bit writes go through Write8 and are then byte-reversed in place when the
 * file is big-endian; 16- and 32-bit reads use the base class's swapping over Read8. Seek keeps
 * the position between 0 and the size, both ends included, and a successful Seek alone clears the
 * last error.
 */
#include "comps/eC/code/eC_MemoryFile.h"

#include <algorithm>
#include <cstring>

eC_MemoryFile::eC_MemoryFile(void* pvData, unsigned int uiSize, unsigned int uiMode)
    : m_uiSize(0), m_pubData(nullptr), m_uiPosition(0)
{
    // Without an access bit, a block or a byte, the mode stays 0, so every later call fails
    // through CheckOpen with FS_ERROR_NOT_OPEN.
    if ((uiMode & (FS_READACCESS | FS_WRITEACCESS)) == 0 || uiSize == 0 || !pvData)
    {
        m_ubLastError = FS_ERROR_NOT_OPEN;
        return;
    }
    // With no byte order given, little-endian is added, so SetOpenMode leaves m_bSwap false.
    if ((uiMode & (FS_BIGENDIAN | FS_LITTLEENDIAN)) == 0)
        uiMode |= FS_LITTLEENDIAN;
    SetOpenMode(uiMode);
    m_uiSize = uiSize;
    m_pubData = static_cast<unsigned char*>(pvData);
}

eC_MemoryFile::~eC_MemoryFile() {}

unsigned int eC_MemoryFile::Read8(unsigned char* pubDestination, unsigned int uiCount)
{
    if (!CheckOpen())
        return 0;
    if ((m_uiMode & FS_READACCESS) == 0)
    {
        m_ubLastError = FS_ERROR_NOT_READABLE;
        return 0;
    }
    if (m_uiPosition >= m_uiSize)
    {
        m_ubLastError = FS_ERROR_EOF;
        return 0;
    }
    const unsigned int uiLeft = m_uiSize - m_uiPosition;
    const unsigned int uiRead = uiCount < uiLeft ? uiCount : uiLeft;
    if (uiRead != 0)
        std::memcpy(pubDestination, m_pubData + m_uiPosition, uiRead);
    m_uiPosition += uiRead;
    // Reaching the end sets FS_ERROR_EOF even though bytes were delivered: size 10, position 6,
    // count 4 returns 4 with EOF set.
    if (m_uiPosition == m_uiSize)
        m_ubLastError = FS_ERROR_EOF;
    return uiRead;
}

unsigned int eC_MemoryFile::Write8(const unsigned char* pubSource, unsigned int uiCount)
{
    if (!CheckOpen())
        return 0;
    if ((m_uiMode & FS_WRITEACCESS) == 0)
    {
        m_ubLastError = FS_ERROR_NOT_WRITABLE;
        return 0;
    }
    if (m_uiPosition >= m_uiSize)
    {
        m_ubLastError = FS_ERROR_EOF;
        return 0;
    }
    // The check is all or nothing: size 10, position 8, count 3 writes no byte and sets
    // FS_ERROR_OUT_OF_RANGE.
    if (uiCount > m_uiSize - m_uiPosition)
    {
        m_ubLastError = FS_ERROR_OUT_OF_RANGE;
        return 0;
    }
    if (uiCount != 0)
        std::memcpy(m_pubData + m_uiPosition, pubSource, uiCount);
    m_uiPosition += uiCount;
    if (m_uiPosition == m_uiSize)
        m_ubLastError = FS_ERROR_EOF;
    return uiCount;
}

unsigned int eC_MemoryFile::Write16(const unsigned short* pusSource, unsigned int uiCount)
{
    return WriteUnits(pusSource, uiCount, 2);
}

unsigned int eC_MemoryFile::Write32(const unsigned int* puiSource, unsigned int uiCount)
{
    return WriteUnits(puiSource, uiCount, 4);
}

unsigned int eC_MemoryFile::WriteUnits(const void* pvSource, unsigned int uiCount, unsigned int uiUnitSize)
{
    // The start is taken before Write8 moves the position, so the reversal works on exactly the
    // bytes just written; when Write8 refuses, uiWritten is 0 and nothing is touched.
    const unsigned int uiStart = m_uiPosition;
    const unsigned int uiWritten =
        Write8(static_cast<const unsigned char*>(pvSource), BytesOfUnits(uiCount, uiUnitSize));
    // The block need not be aligned for 16- or 32-bit access, so units are reversed bytewise.
    if (m_bSwap)
    {
        for (unsigned int i = 0; i + uiUnitSize <= uiWritten; i += uiUnitSize)
            std::reverse(m_pubData + uiStart + i, m_pubData + uiStart + i + uiUnitSize);
    }
    return uiWritten;
}

bool eC_MemoryFile::Seek(unsigned int uiOffset, unsigned int uiOrigin)
{
    if (!CheckOpen())
        return false;
    unsigned int uiTarget = 0;
    switch (uiOrigin)
    {
    case FS_SEEK_SET:
        uiTarget = uiOffset;
        break;
    case FS_SEEK_CUR:
        // The sum wraps modulo 2^32: position 5 with offset 0xFFFFFFFE gives 3.
        uiTarget = m_uiPosition + uiOffset;
        break;
    case FS_SEEK_END:
        if (uiOffset != 0)
        {
            m_ubLastError = FS_ERROR_OUT_OF_RANGE;
            return false;
        }
        uiTarget = m_uiSize;
        break;
    default:
        m_ubLastError = FS_ERROR_BAD_ORIGIN;
        return false;
    }
    // A target equal to the size is allowed and leaves the file at its end.
    if (uiTarget > m_uiSize)
    {
        m_ubLastError = FS_ERROR_OUT_OF_RANGE;
        return false;
    }
    m_uiPosition = uiTarget;
    m_ubLastError = FS_NO_ERROR;
    return true;
}

unsigned int eC_MemoryFile::GetFilesize()
{
    if (!CheckOpen())
        return 0;
    return m_uiSize;
}

unsigned int eC_MemoryFile::GetPosition()
{
    if (!CheckOpen())
        return 0;
    return m_uiPosition;
}
