#ifndef EC_FILE_H
#define EC_FILE_H

// The byte stream through which the framework reads everything: the resource
// image, dialog and list files, images and fonts. It reads and writes 8-, 16- and
// 32-bit units in the file's byte order, never throws, and keeps the error of the
// last failing operation until a successful Seek clears it.
//
// A file is open from a successful construction to its destruction; there is no
// separate open or close call. A file that could not be opened has mode 0 and
// answers every operation with error FS_ERROR_NOT_OPEN.
class eC_File
{
public:
    // Bits of the mode word. An open file has exactly one of the byte orders,
    // except a memory file opened with both, which keeps both and is big-endian.
    enum Mode_t : unsigned int
    {
        FS_READACCESS = 1,
        FS_WRITEACCESS = 2,
        FS_BIGENDIAN = 4,
        FS_LITTLEENDIAN = 8,
        // Alone: a directory-search handle rather than a file.
        FS_FINDHANDLE = 16
    };

    enum Error_t : unsigned char
    {
        FS_NO_ERROR = 0,
        FS_ERROR_NOT_OPEN = 1,
        FS_ERROR_NOT_WRITABLE = 2,
        FS_ERROR_NOT_READABLE = 3,
        // Also set by the read or write that ends exactly at the end.
        FS_ERROR_EOF = 4,
        // A seek or write beyond the end, or a short platform write.
        FS_ERROR_OUT_OF_RANGE = 5,
        FS_ERROR_FIND_HANDLE = 6,
        FS_ERROR_BAD_ORIGIN = 7
    };

    enum SeekOrigin_t : unsigned int
    {
        FS_SEEK_SET = 0,
        // The offset is added modulo 2^32, so a two's-complement value moves back.
        FS_SEEK_CUR = 1,
        FS_SEEK_END = 2
    };

    eC_File();
    virtual ~eC_File();

    // Each returns the number of BYTES transferred, also for 16- and 32-bit units.
    // The units are in the file's byte order: a big-endian file delivers and
    // receives them byte-reversed (the caller's buffer of a write stays unchanged).
    virtual unsigned int Read8(unsigned char* pubDestination, unsigned int uiCount) = 0;
    // Read whole through Read8, then byte-reversed when the file's order differs.
    virtual unsigned int Read16(unsigned short* pusDestination, unsigned int uiCount);
    virtual unsigned int Read32(unsigned int* puiDestination, unsigned int uiCount);
    virtual unsigned int Write8(const unsigned char* pubSource, unsigned int uiCount) = 0;
    virtual unsigned int Write16(const unsigned short* pusSource, unsigned int uiCount) = 0;
    virtual unsigned int Write32(const unsigned int* puiSource, unsigned int uiCount) = 0;
    // Only offset 0 is accepted from the end. A failed seek leaves the position.
    virtual bool Seek(unsigned int uiOffset, unsigned int uiOrigin) = 0;
    virtual bool Reset();
    virtual unsigned int GetFilesize() = 0;
    // 0 when the position is at or beyond the end.
    virtual unsigned int GetRemainingBytes();
    virtual unsigned int GetPosition() = 0;
    // The address of the file's bytes when they lie in constant memory and may be
    // used in place; null when they have to be read.
    virtual const void* GetConstantData();

    // Reads one line of 8-bit text into the buffer and always terminates it (see
    // the source for the line-break rules). Returns the number of bytes taken from
    // the file for the line, 0 when nothing was left to read.
    unsigned int ReadString(char* pcBuffer, unsigned int uiMaxLength);

    // FS_BIGENDIAN or FS_LITTLEENDIAN; other values and files that are not open
    // are left alone.
    void SetEndian(unsigned int uiOrder);

    bool IsOpen() const { return m_uiMode != 0; }
    unsigned int GetMode() const { return m_uiMode; }
    unsigned char GetLastError() const { return m_ubLastError; }

protected:
    // Stores the mode of a file that was opened; big-endian sets the swap.
    void SetOpenMode(unsigned int uiMode);
    // For the operations of an implementation: false, with FS_ERROR_NOT_OPEN, when
    // the file is not open.
    bool CheckOpen();

    // The bytes of count units. More units than 32 bits of bytes can hold cannot be
    // in a file anyway; the count is cut so that the byte count does not wrap.
    static unsigned int BytesOfUnits(unsigned int uiCount, unsigned int uiUnitSize);
    static void SwapUnits(unsigned short* pusUnits, unsigned int uiCount);
    static void SwapUnits(unsigned int* puiUnits, unsigned int uiCount);

    unsigned int m_uiMode;
    // 16- and 32-bit units are byte-reversed: the file is big-endian and both the
    // panel and the host are little-endian.
    bool m_bSwap;
    unsigned char m_ubLastError;

private:
    eC_File(const eC_File&);
    eC_File& operator=(const eC_File&);
};

#endif
