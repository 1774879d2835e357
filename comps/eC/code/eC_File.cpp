#include "comps/eC/code/eC_File.h"

eC_File::eC_File() : m_uiMode(0), m_bSwap(false), m_ubLastError(FS_NO_ERROR) {}

eC_File::~eC_File() {}

bool eC_File::Reset()
{
    if (!CheckOpen())
        return false;
    return Seek(0, FS_SEEK_SET);
}

unsigned int eC_File::GetRemainingBytes()
{
    if (!CheckOpen())
        return 0;
    const unsigned int uiSize = GetFilesize();
    const unsigned int uiPosition = GetPosition();
    return uiPosition < uiSize ? uiSize - uiPosition : 0;
}

const void* eC_File::GetConstantData()
{
    return nullptr;
}

// A line ends at a NUL, a CR or an LF, or with the file. A CR or LF may be followed
// by one more CR or LF that belongs to the same line break, so CR LF, LF CR, LF LF
// and CR CR are all one break (an empty line between two LFs is therefore not
// returned). A line longer than the buffer loses the one byte that did not fit:
// it is read, not stored, and ends the line.
unsigned int eC_File::ReadString(char* pcBuffer, unsigned int uiMaxLength)
{
    if (!pcBuffer || uiMaxLength == 0)
        return 0;
    unsigned int uiStored = 0;
    unsigned int uiTaken = 0;
    bool bLineBreak = false;
    unsigned char ubByte = 0;
    while (Read8(&ubByte, 1) == 1)
    {
        ++uiTaken;
        if (ubByte == 0)
            break;
        if (ubByte == '\r' || ubByte == '\n')
        {
            bLineBreak = true;
            break;
        }
        if (uiStored == uiMaxLength - 1)
            break;
        pcBuffer[uiStored++] = static_cast<char>(ubByte);
    }
    pcBuffer[uiStored] = 0;

    if (bLineBreak && Read8(&ubByte, 1) == 1 && ubByte != '\r' && ubByte != '\n')
        Seek(GetPosition() - 1, FS_SEEK_SET);
    return uiTaken;
}

void eC_File::SetEndian(unsigned int uiOrder)
{
    if (!IsOpen())
        return;
    if (uiOrder == FS_BIGENDIAN)
    {
        m_uiMode = (m_uiMode & ~static_cast<unsigned int>(FS_LITTLEENDIAN)) | FS_BIGENDIAN;
        m_bSwap = true;
    }
    else if (uiOrder == FS_LITTLEENDIAN)
    {
        m_uiMode = (m_uiMode & ~static_cast<unsigned int>(FS_BIGENDIAN)) | FS_LITTLEENDIAN;
        m_bSwap = false;
    }
}

void eC_File::SetOpenMode(unsigned int uiMode)
{
    m_uiMode = uiMode;
    m_bSwap = (uiMode & FS_BIGENDIAN) != 0;
}

bool eC_File::CheckOpen()
{
    if (m_uiMode != 0)
        return true;
    m_ubLastError = FS_ERROR_NOT_OPEN;
    return false;
}

unsigned int eC_File::Read16(unsigned short* pusDestination, unsigned int uiCount)
{
    const unsigned int uiRead =
        Read8(reinterpret_cast<unsigned char*>(pusDestination), BytesOfUnits(uiCount, 2));
    if (m_bSwap)
        SwapUnits(pusDestination, uiRead / 2);
    return uiRead;
}

unsigned int eC_File::Read32(unsigned int* puiDestination, unsigned int uiCount)
{
    const unsigned int uiRead =
        Read8(reinterpret_cast<unsigned char*>(puiDestination), BytesOfUnits(uiCount, 4));
    if (m_bSwap)
        SwapUnits(puiDestination, uiRead / 4);
    return uiRead;
}

unsigned int eC_File::BytesOfUnits(unsigned int uiCount, unsigned int uiUnitSize)
{
    const unsigned int uiMaxUnits = 0xFFFFFFFFu / uiUnitSize;
    return (uiCount < uiMaxUnits ? uiCount : uiMaxUnits) * uiUnitSize;
}

void eC_File::SwapUnits(unsigned short* pusUnits, unsigned int uiCount)
{
    for (unsigned int i = 0; i < uiCount; ++i)
        pusUnits[i] = static_cast<unsigned short>((pusUnits[i] >> 8) | (pusUnits[i] << 8));
}

void eC_File::SwapUnits(unsigned int* puiUnits, unsigned int uiCount)
{
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const unsigned int uiUnit = puiUnits[i];
        puiUnits[i] = (uiUnit >> 24) | ((uiUnit >> 8) & 0xFF00u) | ((uiUnit << 8) & 0xFF0000u) |
                      (uiUnit << 24);
    }
}
