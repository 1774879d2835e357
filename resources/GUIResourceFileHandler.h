#ifndef GUIRESOURCEFILEHANDLER_H
#define GUIRESOURCEFILEHANDLER_H

#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class eC_File;

// Opens every file the system reads, by name. The main source is the resource
// image: a read-only, big-endian packed file system that the board holds at a
// fixed address. Beside it are the platform's file system (under a path prefix)
// and a list of named memory buffers; the search order decides which is asked
// first.
//
// Resource image (big-endian words, offsets from the image's start):
//   0  format version, 1 or 2 (0 counts as 1)
//   4  total size of the image in bytes
//   8  number of files N
//   12 a word without meaning
//   16 version 2: name alignment A (version 1: A is 4); 20..31 reserved
//   then, at 16 (version 1) or 32 (version 2), N directory entries: the name
//   (UTF-8, "/" between path components, at most 254 bytes, no line breaks), its
//   NUL, filler so that name and NUL fill whole A-byte units (none for A <= 1),
//   the file's size and the offset of its first byte.
// An image is refused whole, before any of it is registered, when its header or
// directory does not fit into the bytes it was given to the handler with.
//
// A file of the image opens in place (an eC_ROMFile over the image's bytes) or as
// a copy on the heap. Opening a file that is open already hands out the same file
// object again; each Open needs its own Close, and the file lives until the last.
class CGUIResourceFileHandler
{
public:
    enum BufferingStrategy_t
    {
        BUFFERING_IN_PLACE = 0,
        BUFFERING_COPY = 1,
        // Disk files are copied, image files opened in place (the defaults below).
        BUFFERING_SOURCE_DEFAULT = 2
    };

    enum SearchOrder_t
    {
        SEARCH_IMAGE_DISK_MEMORY = 0,
        SEARCH_DISK_IMAGE_MEMORY = 1
        // Any other value: memory buffers only.
    };

    // The highest image format version the handler reads.
    static constexpr unsigned int cuiResourceFileHandlerVersion = 2;
    // The image index of handles whose file is not from an image.
    static constexpr unsigned char cubNoImage = 255;

    struct ResourceFileHeader_t
    {
        unsigned int uiVersion;
        unsigned int uiTotalSize;
        unsigned int uiFileCount;
        unsigned int uiUnused;
        unsigned int uiNameAlignment;
        unsigned int auiReserved[3];
    };

    // One file of a registered image.
    struct FileSearchEntry
    {
        eC_String kName;
        unsigned int uiSize;
        unsigned int uiOffset;
        unsigned char ubImageIndex;
    };

    // One registered image.
    struct ResourceFileInfo_t
    {
        ResourceFileHeader_t kHeader;
        // A memory file over the whole image, big-endian; owned.
        eC_File* pkFile;
        // Null for images given by address; owned.
        eC_String* pkName;
        const unsigned char* pubAddress;
        unsigned char ubIndex;
        // The image's directory, in directory order; owned. The search table points
        // into it, so an entry never moves while the image is registered.
        FileSearchEntry* pkEntries;
    };

    // One successful Open.
    struct FileHandleEntry_t
    {
        eC_File* pkFile;
        // The heap copy the file reads from; null when the file is no copy. Owned.
        unsigned char* pubCopyBuffer;
        // The file's place in the search table at opening; -1 when not from an image.
        int iSearchPosition;
        unsigned char ubImageIndex;
        // The directory entry of the file; null when not from an image. Handles are
        // matched by it: a later image re-sorts the table, the entries stay.
        const FileSearchEntry* pkEntry;
    };

    struct MemoryFileInfo_t
    {
        // Owned.
        eC_String* pkName;
        unsigned int uiSize;
        const unsigned char* pubAddress;
    };

    struct SearchResult_t
    {
        // The position in the search table, -1 when the name is not there.
        int iPosition;
        unsigned char ubImageIndex;
    };

    // Creates and registers the handler unless one is registered.
    static void CreateInstance();

    ~CGUIResourceFileHandler();

    // Registers the image of uiSize bytes at pubAddress. False without an address,
    // when the bytes cannot be read at all, or when memory runs out. An image whose
    // version is too new, or whose header or directory is broken or does not fit
    // into uiSize bytes, is logged and thrown as CGUIException; nothing of it is
    // registered.
    bool SetResourceData(const unsigned char* pubAddress, unsigned int uiSize);

    // The prefix of disk paths, in the platform's form, with a separator appended
    // unless it is empty.
    void SetResourcePathPrefix(const eC_String& kPrefix);
    const eC_String& GetResourcePathPrefix() const { return m_kPathPrefix; }

    // Whether strategy 2 copies files of the images (off at creation: they open in place).
    void SetCopyImageFiles(bool bCopy) { m_bCopyImageFiles = bCopy; }

    // Opens the file from the sources in the search order; null when none has it.
    // The file is read-only and little-endian until a reader sets its byte order.
    eC_File* Open(const eC_String& kName, BufferingStrategy_t eStrategy);
    // Ends one Open of the file; false when the file is not open.
    bool Close(eC_File* pkFile);

    // Closes every open file and unregisters all images.
    void UnloadResourceFile();
    // UnloadResourceFile, then forgets the memory buffers.
    void DeInit();

    // Orders entries by name, as eC_String orders strings.
    static int FileSearchEntryComparator(const void* pvFirst, const void* pvSecond);
    // The entry of the name, whose path components may be separated by the
    // platform's separator; exact and case-sensitive.
    SearchResult_t SearchForFile(const eC_String& kName) const;

    unsigned int GetNumberOfFiles() const { return m_uiSearchTableSize; }
    // The name at a position of the search table (in name order), or the empty text.
    const eC_String& GetFileName(unsigned int uiPosition) const
    {
        return uiPosition < m_uiSearchTableSize ? m_ppkSearchTable[uiPosition]->kName : eC_String::ms_ckEmptyString;
    }
    unsigned int GetNumberOfImages() const { return m_kResourceFiles.GetQuantity(); }
    unsigned int GetNumberOfOpenFiles() const { return m_kOpenHandles.GetQuantity(); }

private:
    CGUIResourceFileHandler();
    CGUIResourceFileHandler(const CGUIResourceFileHandler&);
    CGUIResourceFileHandler& operator=(const CGUIResourceFileHandler&);

    // Reads and checks the header from a file over the image's first bytes; the
    // image has uiSize bytes. Throws when the header is unusable.
    void ReadResourceHeader(eC_File& kFile, unsigned int uiSize, ResourceFileHeader_t& kHeader) const;
    // Reads the checked image's directory into a new array (null for no files);
    // throws, freeing it, when an entry does not fit into the image.
    FileSearchEntry* ReadDirectory(const unsigned char* pubAddress, const ResourceFileHeader_t& kHeader,
                                   unsigned char ubImageIndex) const;
    // Adds the image's entries to the search table and sorts it; false when
    // memory runs out (the table is then unchanged).
    bool SetupSearchTable(FileSearchEntry* pkEntries, unsigned int uiCount);

    eC_File* OpenFileFromDisk(const eC_String& kName, BufferingStrategy_t eStrategy,
                              unsigned char*& pubCopyBuffer);
    eC_File* OpenFileFromResourceFile(const eC_String& kName, BufferingStrategy_t eStrategy,
                                      FileHandleEntry_t& kHandle, bool& bShared);
    eC_File* GetMemoryResource(const eC_String& kName);

    unsigned char m_ubSearchOrder;
    eC_TArray<ResourceFileInfo_t> m_kResourceFiles;
    eC_TListDoubleLinked<MemoryFileInfo_t> m_kMemoryFiles;
    // Sorted by name; the entries belong to the images.
    FileSearchEntry** m_ppkSearchTable;
    unsigned int m_uiSearchTableSize;
    eC_String m_kPathPrefix;
    // Newest first.
    eC_TListDoubleLinked<FileHandleEntry_t> m_kOpenHandles;
    unsigned char m_ubNextImageIndex;
    bool m_bCopyDiskFiles;
    bool m_bCopyImageFiles;
};

#endif
