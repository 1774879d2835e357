/*
 * Registers images of files held in memory, merges their directories into one table sorted by
 * name, and opens files by name from disk under a path prefix, from those images, or from
 * registered memory files. SetResourceData checks the header with ReadResourceHeader, parses the
 * directory with ReadDirectory and merges the entries with SetupSearchTable before it records the
 * image. Open tries disk and images in the configured order, then memory files, and records every
 * handle it returns in a list. Close removes one handle and frees the file and its copy buffer
 * only when no other handle still holds the file. UnloadResourceFile closes every handle before it
 * frees the table and the images, because handles point into directory entries.
 */
#include "resources/GUIResourceFileHandler.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/StringOperations.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "comps/eC/code/eC_PlatformFile.h"
#include "comps/eC/code/eC_ROMFile.h"

#include <cstdlib>
#include <new>

namespace
{
// The panel's file system separates path components with a slash, as the image does.
const char cpcDirSeparator[] = "/";

// The version 1 header holds four big-endian words: version, total size, file count and an unused
// word.
const unsigned int cuiHeaderSizeV1 = 16;
// Version 2 reserves 32 bytes for its header, although only a fifth word, the name alignment, is
// read from it.
const unsigned int cuiHeaderSizeV2 = 32;
// A name and its NUL; the directory reader's buffer in the image format.
const unsigned int cuiMaxNameBytes = 255;

// Builds the value most significant byte first, so bytes 00 00 01 02 give 258; it reads through a
// byte pointer and needs no alignment.
unsigned int ReadBigEndian32(const unsigned char* pubBytes)
{
    return (static_cast<unsigned int>(pubBytes[0]) << 24) | (static_cast<unsigned int>(pubBytes[1]) << 16) |
           (static_cast<unsigned int>(pubBytes[2]) << 8) | static_cast<unsigned int>(pubBytes[3]);
}

// Versions 0 and 1 take the short header and any higher version the long one; versions above the
// handler's are rejected before this matters for parsing.
unsigned int HeaderSize(unsigned int uiVersion)
{
    return uiVersion < 2 ? cuiHeaderSizeV1 : cuiHeaderSizeV2;
}

// The search table holds pointers to entries, so qsort hands over pointers to those pointers, and
// each is dereferenced once before the entries are compared.
int CompareEntryPointers(const void* pvFirst, const void* pvSecond)
{
    return CGUIResourceFileHandler::FileSearchEntryComparator(
        *static_cast<CGUIResourceFileHandler::FileSearchEntry* const*>(pvFirst),
        *static_cast<CGUIResourceFileHandler::FileSearchEntry* const*>(pvSecond));
}
}  // namespace

// A second call finds the handler already registered and returns without making another.
void CGUIResourceFileHandler::CreateInstance()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasResourceFileHandler())
        return;
    CGUIResourceFileHandler* pkHandler = new CGUIResourceFileHandler;
    if (pkHandler)
        kRegistry.SetResourceFileHandler(pkHandler);
}

// Makes the handler on first use, so callers need not call CreateInstance first.
CGUIResourceFileHandler& CGUIComponentManager::GetResourceFileHandler()
{
    if (!HasResourceFileHandler())
        CGUIResourceFileHandler::CreateInstance();
    return *static_cast<CGUIResourceFileHandler*>(Require(
        ENTRY_RESOURCEFILEHANDLER,
        "CGUIComponentManager::GetResourceFileHandler: Could not create the resource file handler.\n"));
}

// By default the disk is searched before the images, disk files are copied into memory, and image
// files are read in place.
CGUIResourceFileHandler::CGUIResourceFileHandler()
    : m_ubSearchOrder(SEARCH_DISK_IMAGE_MEMORY),
      m_ppkSearchTable(nullptr),
      m_uiSearchTableSize(0),
      m_ubNextImageIndex(0),
      m_bCopyDiskFiles(true),
      m_bCopyImageFiles(false)
{
}

// DeInit closes every open handle and frees the images, the search table and the memory files'
// names.
CGUIResourceFileHandler::~CGUIResourceFileHandler()
{
    DeInit();
}

// Orders entries by eC_String's comparison of their names; SearchForFile's binary search uses the
// same operators, so the two must agree or lookups miss.
int CGUIResourceFileHandler::FileSearchEntryComparator(const void* pvFirst, const void* pvSecond)
{
    const eC_String& kFirst = static_cast<const FileSearchEntry*>(pvFirst)->kName;
    const eC_String& kSecond = static_cast<const FileSearchEntry*>(pvSecond)->kName;
    if (kFirst < kSecond)
        return -1;
    if (kFirst > kSecond)
        return 1;
    return 0;
}

// Returns false for a null address, for no free image index or when memory runs short; a bad
// header or directory throws CGUIException instead. The address is kept and read again each time a
// file from the image is opened, so the memory must stay valid while the image is registered.
bool CGUIResourceFileHandler::SetResourceData(const unsigned char* pubAddress, unsigned int uiSize)
{
    if (!pubAddress)
        return false;
    // The counter hands each image its own index; once it reaches the value that marks no image,
    // no index is left.
    if (m_ubNextImageIndex == cubNoImage)
    {
        CGUITrace::LogError("CGUIResourceFileHandler::SetResourceData: No more resource images can be registered.\n");
        return false;
    }

    // Only the first bytes, at most 32, are exposed for the header; a shorter buffer is passed as
    // it is and judged by ReadResourceHeader.
    eC_MemoryFile kHeaderFile(const_cast<unsigned char*>(pubAddress),
                              uiSize < cuiHeaderSizeV2 ? uiSize : cuiHeaderSizeV2, eC_File::FS_READACCESS);
    if (!kHeaderFile.IsOpen())
    {
        CGUITrace::LogError("CGUIResourceFileHandler::SetResourceData: Could not open Resource data.\n");
        return false;
    }
    ResourceFileHeader_t kHeader;
    // Throws on a short, newer or inconsistent header, before anything is allocated, so nothing
    // needs undoing.
    ReadResourceHeader(kHeaderFile, uiSize, kHeader);

    const unsigned char ubIndex = m_ubNextImageIndex;
    FileSearchEntry* pkEntries = ReadDirectory(pubAddress, kHeader, ubIndex);
    // A null result is normal for an empty directory; with files listed it can only mean the
    // allocation failed, since malformed entries throw.
    if (kHeader.uiFileCount > 0 && !pkEntries)
        return false;

    // Everything that can fail is allocated before anything is registered.
    eC_MemoryFile* pkImageFile = new (std::nothrow) eC_MemoryFile(
        const_cast<unsigned char*>(pubAddress), kHeader.uiTotalSize, eC_File::FS_READACCESS | eC_File::FS_BIGENDIAN);
    // The array grows before the table is merged, because a successful merge changes the shared
    // table and cannot be taken back; on failure the array shrinks to its old size.
    const unsigned int uiImages = m_kResourceFiles.GetQuantity();
    if (!pkImageFile || !m_kResourceFiles.SetQuantity(uiImages + 1, true) ||
        !SetupSearchTable(pkEntries, kHeader.uiFileCount))
    {
        if (m_kResourceFiles.GetQuantity() != uiImages)
            m_kResourceFiles.SetQuantity(uiImages, true);
        delete pkImageFile;
        delete[] pkEntries;
        CGUITrace::LogError("CGUIResourceFileHandler::SetResourceData: Out of memory.\n");
        return false;
    }

    ResourceFileInfo_t& kInfo = m_kResourceFiles[uiImages];
    kInfo.kHeader = kHeader;
    kInfo.pkFile = pkImageFile;
    // An image given by address has no name; UnloadResourceFile deletes whatever name a slot
    // holds.
    kInfo.pkName = nullptr;
    kInfo.pubAddress = pubAddress;
    kInfo.ubIndex = ubIndex;
    kInfo.pkEntries = pkEntries;
    // The entries carry this index, so a search result leads back to the image whose bytes hold
    // the file.
    ++m_ubNextImageIndex;
    return true;
}

// The file may expose as few as 16 bytes, so reading the version 2 fields can hit its end; that
// end-of-file state is tolerated below.
void CGUIResourceFileHandler::ReadResourceHeader(eC_File& kFile, unsigned int uiSize,
                                                 ResourceFileHeader_t& kHeader) const
{
    // Starts from a default header so that any field not read holds a known value.
    kHeader = ResourceFileHeader_t();
    if (uiSize < cuiHeaderSizeV1)
    {
        CGUITrace::LogError("CGUIResourceFileHandler::ReadResourceHeader: Resource data of " + eC_String(uiSize) +
                            " bytes is too short for a header.\n");
        throw CGUIException();
    }

    // The image's words are big-endian on every platform.
    kFile.SetEndian(eC_File::FS_BIGENDIAN);
    kFile.Read32(&kHeader.uiVersion, 1);
    // Older images are accepted; only a version above the handler's is refused.
    if (kHeader.uiVersion > cuiResourceFileHandlerVersion)
    {
        CGUITrace::LogError("CGUIResourceFileHandler::ReadResourceHeader: HandlerVersion (" +
                            eC_String(cuiResourceFileHandlerVersion) + ") < ResourceFileVersion (" +
                            eC_String(kHeader.uiVersion) + ").\n");
        throw CGUIException();
    }
    // Checked again once the version is known, because the needed size depends on it: a version 2
    // image of 20 bytes passes the first check but fails here.
    if (uiSize < HeaderSize(kHeader.uiVersion))
    {
        CGUITrace::LogError("CGUIResourceFileHandler::ReadResourceHeader: Resource data of " + eC_String(uiSize) +
                            " bytes is too short for a header.\n");
        throw CGUIException();
    }
    kFile.Read32(&kHeader.uiTotalSize, 1);
    kFile.Read32(&kHeader.uiFileCount, 1);
    kFile.Read32(&kHeader.uiUnused, 1);
    // Version 1 images always pad names to 4 bytes.
    if (kHeader.uiVersion >= 2)
        kFile.Read32(&kHeader.uiNameAlignment, 1);
    else
        kHeader.uiNameAlignment = 4;
    const unsigned char ubError = kFile.GetLastError();
    // End of file is accepted because the header file may stop at the 16 bytes handed over.
    if (ubError != eC_File::FS_NO_ERROR && ubError != eC_File::FS_ERROR_EOF)
    {
        CGUITrace::LogError("CGUIResourceFileHandler::ReadResourceHeader: Resource file read error.\n");
        throw CGUIException();
    }
    kFile.Reset();

    // The handler reads the image over the extent its header gives, so that extent
    // must hold the header and lie within the bytes that were handed over.
    if (kHeader.uiTotalSize < HeaderSize(kHeader.uiVersion) || kHeader.uiTotalSize > uiSize)
    {
        CGUITrace::LogError("CGUIResourceFileHandler::ReadResourceHeader: Resource file size " +
                            eC_String(kHeader.uiTotalSize) + " does not fit the " + eC_String(uiSize) +
                            " bytes of resource data.\n");
        throw CGUIException();
    }
}

// Each entry is a NUL-terminated UTF-8 name padded to the alignment, followed by a big-endian size
// and offset. Returns a new array that the caller owns, null for no files or when memory runs
// short, and throws CGUIException on a malformed entry after freeing the array.
CGUIResourceFileHandler::FileSearchEntry* CGUIResourceFileHandler::ReadDirectory(
    const unsigned char* pubAddress, const ResourceFileHeader_t& kHeader, unsigned char ubImageIndex) const
{
    // Positions and lengths are kept in 64 bits so that adding a name length or padding to a
    // position cannot wrap.
    const unsigned long long ullEnd = kHeader.uiTotalSize;
    const unsigned long long ullAlignment = kHeader.uiNameAlignment;
    unsigned long long ullPosition = HeaderSize(kHeader.uiVersion);
    const unsigned int uiCount = kHeader.uiFileCount;

    // The smallest entry: an empty name with its filler, size and offset.
    const unsigned long long ullSmallestEntry = (ullAlignment > 1 ? ullAlignment : 1) + 8;
    // Rejects an impossible count before allocating: with alignment 4 each entry takes at least 12
    // bytes, so 100 files need 1200 bytes after the header. The subtraction cannot underflow
    // because the header check kept the total at least the header size.
    if (static_cast<unsigned long long>(uiCount) * ullSmallestEntry > ullEnd - ullPosition)
    {
        CGUITrace::LogError("CGUIResourceFileHandler::ReadDirectory: " + eC_String(uiCount) +
                            " files do not fit into the resource file of " + eC_String(kHeader.uiTotalSize) +
                            " bytes.\n");
        throw CGUIException();
    }
    if (uiCount == 0)
        return nullptr;

    FileSearchEntry* pkEntries = new (std::nothrow) FileSearchEntry[uiCount];
    if (!pkEntries)
    {
        CGUITrace::LogError("CGUIResourceFileHandler::ReadDirectory: Out of memory.\n");
        return nullptr;
    }

    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const unsigned char* pubName = pubAddress + ullPosition;
        const unsigned long long ullLeft = ullEnd - ullPosition;
        // The scan stops at the image's end and at 255 bytes, so it never reads past the bytes
        // handed over.
        const unsigned long long ullSearch = ullLeft < cuiMaxNameBytes ? ullLeft : cuiMaxNameBytes;
        unsigned long long ullLength = 0;
        bool bLineBreak = false;
        while (ullLength < ullSearch && pubName[ullLength] != 0)
        {
            bLineBreak = bLineBreak || pubName[ullLength] == '\r' || pubName[ullLength] == '\n';
            ++ullLength;
        }
        // Reaching the limit without a NUL means the name is too long or cut off by the image's
        // end: 255 bytes without a NUL fail, 254 followed by a NUL pass.
        if (ullLength == ullSearch || bLineBreak)
        {
            CGUITrace::LogError("CGUIResourceFileHandler::ReadDirectory: The name of directory entry " +
                                eC_String(i) + " is not a name of at most 254 bytes without line breaks.\n");
            delete[] pkEntries;
            throw CGUIException();
        }

        // With alignment 4, the name "ab" advances 3 bytes and then 1 byte of filler, 4 in all; a
        // 4-byte name advances 5 and then 3, 8 in all.
        ullPosition += ullLength + 1;
        // Name and NUL fill whole units of the alignment; the filler counts bytes,
        // so names outside ASCII are laid out like any other.
        if (ullAlignment > 1)
            ullPosition += ullAlignment - (ullLength % ullAlignment) - 1;
        // The size and offset need 8 bytes; testing past the end first keeps the subtraction from
        // wrapping.
        if (ullPosition > ullEnd || ullEnd - ullPosition < 8)
        {
            CGUITrace::LogError("CGUIResourceFileHandler::ReadDirectory: Directory entry " + eC_String(i) +
                                " runs past the end of the resource file.\n");
            delete[] pkEntries;
            throw CGUIException();
        }

        FileSearchEntry& kEntry = pkEntries[i];
        kEntry.kName = eC_String(reinterpret_cast<const char*>(pubName), 0, eC_String::eUTF8);
        kEntry.uiSize = ReadBigEndian32(pubAddress + ullPosition);
        kEntry.uiOffset = ReadBigEndian32(pubAddress + ullPosition + 4);
        kEntry.ubImageIndex = ubImageIndex;
        ullPosition += 8;

        // Compares the size with the room left after the offset rather than adding them, so no sum
        // can wrap: with a total of 1000, offset 900 and size 200 fail.
        if (kEntry.uiOffset > kHeader.uiTotalSize || kEntry.uiSize > kHeader.uiTotalSize - kEntry.uiOffset)
        {
            CGUITrace::LogError("CGUIResourceFileHandler::ReadDirectory: File '" + kEntry.kName + "' (" +
                                eC_String(kEntry.uiSize) + " bytes at " + eC_String(kEntry.uiOffset) +
                                ") lies outside the resource file of " + eC_String(kHeader.uiTotalSize) +
                                " bytes.\n");
            delete[] pkEntries;
            throw CGUIException();
        }
    }
    return pkEntries;
}

// Keeps pointers into the caller's array without taking it over. On failure the old table stays as
// it was and false is returned; the limit keeps every position within int, the type SearchForFile
// reports it in.
bool CGUIResourceFileHandler::SetupSearchTable(FileSearchEntry* pkEntries, unsigned int uiCount)
{
    if (uiCount == 0)
        return true;
    if (uiCount > 0x7FFFFFFFu - m_uiSearchTableSize)
        return false;
    const unsigned int uiNewSize = m_uiSearchTableSize + uiCount;
    FileSearchEntry** ppkTable = new (std::nothrow) FileSearchEntry*[uiNewSize];
    if (!ppkTable)
        return false;
    for (unsigned int i = 0; i < m_uiSearchTableSize; ++i)
        ppkTable[i] = m_ppkSearchTable[i];
    for (unsigned int i = 0; i < uiCount; ++i)
        ppkTable[m_uiSearchTableSize + i] = &pkEntries[i];
    // All images' files in one table, so that one search finds a name in any of them.
    std::qsort(ppkTable, uiNewSize, sizeof(FileSearchEntry*), &CompareEntryPointers);
    // The old table holds only pointers; the entries it pointed to now sit in the new table too.
    delete[] m_ppkSearchTable;
    m_ppkSearchTable = ppkTable;
    m_uiSearchTableSize = uiNewSize;
    return true;
}

// Returns position -1 and index 0 when nothing matches. The separator is turned into a slash so
// names match the image's layout.
CGUIResourceFileHandler::SearchResult_t CGUIResourceFileHandler::SearchForFile(const eC_String& kName) const
{
    SearchResult_t kResult = {-1, 0};
    eC_String kSearched(kName);
    const eC_String kSeparator(cpcDirSeparator);
    if (kSeparator != eC_String("/"))
        StringOperations::ReplaceAll(kSearched, kSeparator, "/");

    unsigned int uiLow = 0;
    unsigned int uiHigh = m_uiSearchTableSize;
    // Binary search over the half-open range from low to high: among a, b, c, d, e, a search for d
    // tests c, then e, then finds d at position 3.
    while (uiLow < uiHigh)
    {
        const unsigned int uiMiddle = uiLow + (uiHigh - uiLow) / 2;
        const FileSearchEntry& kEntry = *m_ppkSearchTable[uiMiddle];
        if (kSearched < kEntry.kName)
        {
            uiHigh = uiMiddle;
        }
        else if (kSearched > kEntry.kName)
        {
            uiLow = uiMiddle + 1;
        }
        else
        {
            kResult.iPosition = static_cast<int>(uiMiddle);
            kResult.ubImageIndex = kEntry.ubImageIndex;
            break;
        }
    }
    return kResult;
}

// An empty prefix clears it, and any other gains the separator, so "res" becomes "res/".
void CGUIResourceFileHandler::SetResourcePathPrefix(const eC_String& kPrefix)
{
    // The platform's form of a path is the path itself on the panel. Made aside:
    // a prefix without its separator, or none, would open other files.
    eC_String kMade = kPrefix.IsEmpty() ? eC_String() : kPrefix + cpcDirSeparator;
    if (!kPrefix.IsEmpty() && kMade.IsNull())
    {
        CGUITextIntake::Refuse("CGUIResourceFileHandler::SetResourcePathPrefix", kPrefix.GetLength() + 1, nullptr,
                               "the prefix stays as it was.\n");
        return;
    }
    m_kPathPrefix.Swap(kMade);
}

// Returns null for an empty name or when no source has the file. Any search order other than the
// two named ones skips disk and images and tries only the memory files. Every successful call adds
// a handle, shared or not, so each Open needs its own Close.
eC_File* CGUIResourceFileHandler::Open(const eC_String& kName, BufferingStrategy_t eStrategy)
{
    if (kName.IsEmpty())
    {
        CGUITrace::LogError("CGUIResourceFileHandler::Open: Could not open file. Uninitialized path.\n");
        return nullptr;
    }

    // The handle starts with no file, no copy buffer, no search position, no image and no entry;
    // the openers fill what applies to the source they used.
    FileHandleEntry_t kHandle = {nullptr, nullptr, -1, cubNoImage, nullptr};
    bool bShared = false;
    if (m_ubSearchOrder == SEARCH_IMAGE_DISK_MEMORY)
    {
        kHandle.pkFile = OpenFileFromResourceFile(kName, eStrategy, kHandle, bShared);
        if (!kHandle.pkFile)
            kHandle.pkFile = OpenFileFromDisk(kName, eStrategy, kHandle.pubCopyBuffer);
    }
    else if (m_ubSearchOrder == SEARCH_DISK_IMAGE_MEMORY)
    {
        kHandle.pkFile = OpenFileFromDisk(kName, eStrategy, kHandle.pubCopyBuffer);
        if (!kHandle.pkFile)
            kHandle.pkFile = OpenFileFromResourceFile(kName, eStrategy, kHandle, bShared);
    }
    if (!kHandle.pkFile)
        kHandle.pkFile = GetMemoryResource(kName);
    if (!kHandle.pkFile)
        return nullptr;

    if (!m_kOpenHandles.Add(kHandle))
    {
        // A shared file belongs to the handle that opened it first, so only a file made for this
        // call is freed here.
        if (!bShared)
        {
            delete kHandle.pkFile;
            delete[] kHandle.pubCopyBuffer;
        }
        CGUITrace::LogError("CGUIResourceFileHandler::Open: Out of memory.\n");
        return nullptr;
    }
    return kHandle.pkFile;
}

// Opens the prefix joined to the name, converted to UTF-8. With copying, the whole file is read
// into a buffer and the disk file is closed; the buffer goes back through pubCopyBuffer so that
// Close can free it.
eC_File* CGUIResourceFileHandler::OpenFileFromDisk(const eC_String& kName, BufferingStrategy_t eStrategy,
                                                   unsigned char*& pubCopyBuffer)
{
    const eC_String kPath = m_kPathPrefix + kName;
    unsigned char* pubPath = kPath.ToUTF8_Alloc();
    if (!pubPath)
        return nullptr;
    eC_PlatformFile* pkDiskFile =
        new (std::nothrow) eC_PlatformFile(reinterpret_cast<const char*>(pubPath), eC_File::FS_READACCESS);
    delete[] pubPath;
    if (!pkDiskFile)
        return nullptr;
    if (pkDiskFile->GetLastError() != eC_File::FS_NO_ERROR)
    {
        delete pkDiskFile;
        return nullptr;
    }

    // BUFFERING_SOURCE_DEFAULT defers to the setting for disk files, while BUFFERING_COPY always
    // copies.
    if (eStrategy == BUFFERING_COPY || (eStrategy == BUFFERING_SOURCE_DEFAULT && m_bCopyDiskFiles))
    {
        const unsigned int uiSize = pkDiskFile->GetFilesize();
        unsigned char* pubBuffer = uiSize > 0 ? new (std::nothrow) unsigned char[uiSize] : nullptr;
        if (pubBuffer)
            pkDiskFile->Read8(pubBuffer, uiSize);
        delete pkDiskFile;
        eC_MemoryFile* pkCopy = new (std::nothrow) eC_MemoryFile(pubBuffer, uiSize, eC_File::FS_READACCESS);
        if (!pkCopy || pkCopy->GetLastError() != eC_File::FS_NO_ERROR)
        {
            const unsigned int uiError =
                pkCopy ? pkCopy->GetLastError() : static_cast<unsigned int>(eC_File::FS_ERROR_NOT_OPEN);
            char acPath[128];
            CGUITextIntake::Say("CGUIResourceFileHandler::Open",
                                "Could not create Memoryfile '%s' from disk. Reason: %u.\n",
                                CGUITextIntake::NameOf(kPath, acPath, sizeof(acPath)), uiError);
            delete pkCopy;
            delete[] pubBuffer;
            return nullptr;
        }
        pubCopyBuffer = pubBuffer;
        return pkCopy;
    }
    return pkDiskFile;
}

eC_File* CGUIResourceFileHandler::OpenFileFromResourceFile(const eC_String& kName, BufferingStrategy_t eStrategy,
                                                           FileHandleEntry_t& kHandle, bool& bShared)
{
    const SearchResult_t kFound = SearchForFile(kName);
    if (kFound.iPosition < 0)
    {
        char acName[128];
        CGUITextIntake::Say("CGUIResourceFileHandler::Open", "Could not find file '%s'.\n",
                            CGUITextIntake::NameOf(kName, acName, sizeof(acName)));
        return nullptr;
    }
    // The position is valid, as the search returned a non-negative one from this table.
    const FileSearchEntry* pkEntry = m_ppkSearchTable[kFound.iPosition];

    // A file that is open already is handed out again, read position and all.
    for (eC_TListDoubleLinked<FileHandleEntry_t>::Node* pkNode = m_kOpenHandles.GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
    {
        if (pkNode->value.pkEntry == pkEntry)
        {
            kHandle.iSearchPosition = kFound.iPosition;
            kHandle.ubImageIndex = kFound.ubImageIndex;
            kHandle.pkEntry = pkEntry;
            bShared = true;
            return pkNode->value.pkFile;
        }
    }

    // ReadDirectory kept offset and size inside the image's total size, so these bytes lie within
    // the registered memory.
    const unsigned char* pubBytes = m_kResourceFiles[pkEntry->ubImageIndex].pubAddress + pkEntry->uiOffset;
    eC_File* pkFile = nullptr;
    if (eStrategy == BUFFERING_COPY || (eStrategy == BUFFERING_SOURCE_DEFAULT && m_bCopyImageFiles))
    {
        // An empty file has nothing to copy, and an allocation of nothing is no buffer.
        unsigned char* pubCopy = pkEntry->uiSize > 0 ? new (std::nothrow) unsigned char[pkEntry->uiSize] : nullptr;
        if (!pubCopy)
        {
            // Said without the heap, which has just come short.
            char acName[128];
            CGUITextIntake::Say(nullptr, "Could not buffer file %s into memory. Memory allocation (%u Byte) failed. \n",
                                CGUITextIntake::NameOf(kName, acName, sizeof(acName)), pkEntry->uiSize);
            CGUITrace::LogError("Aborting load operation. \n");
            return nullptr;
        }
        // The copy keeps the file readable through its own buffer, which Close frees with the
        // file.
        eC_Memcpy(pubCopy, pubBytes, pkEntry->uiSize);
        pkFile = new (std::nothrow) eC_MemoryFile(pubCopy, pkEntry->uiSize, eC_File::FS_READACCESS);
        if (!pkFile)
        {
            delete[] pubCopy;
            CGUITrace::LogError("CGUIResourceFileHandler::Open: Out of memory.\n");
            return nullptr;
        }
        kHandle.pubCopyBuffer = pubCopy;
    }
    else
    {
        // Reads the image's bytes where they are, so no buffer is made and the handle's copy
        // buffer stays null.
        pkFile = new (std::nothrow) eC_ROMFile(pubBytes, pkEntry->uiSize);
        if (!pkFile)
        {
            char acName[128];
            CGUITextIntake::Say("CGUIResourceFileHandler::Open", "Out of memory for file '%s'.\n",
                                CGUITextIntake::NameOf(kName, acName, sizeof(acName)));
            return nullptr;
        }
        // An empty file does not open in place.
        if (pkFile->GetLastError() != eC_File::FS_NO_ERROR)
        {
            delete pkFile;
            return nullptr;
        }
    }
    // The entry is recorded so that a later Open of the same name finds this handle and shares its
    // file.
    kHandle.iSearchPosition = kFound.iPosition;
    kHandle.ubImageIndex = kFound.ubImageIndex;
    kHandle.pkEntry = pkEntry;
    return pkFile;
}

// Scans the memory files in list order and takes the first with a matching name; every call makes
// a new file object, so such files are never shared.
eC_File* CGUIResourceFileHandler::GetMemoryResource(const eC_String& kName)
{
    for (eC_TListDoubleLinked<MemoryFileInfo_t>::Node* pkNode = m_kMemoryFiles.GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
    {
        const MemoryFileInfo_t& kInfo = pkNode->value;
        if (kInfo.pkName && *kInfo.pkName == kName)
            return new (std::nothrow) eC_MemoryFile(const_cast<unsigned char*>(kInfo.pubAddress), kInfo.uiSize,
                                                    eC_File::FS_READACCESS);
    }
    return nullptr;
}

// Returns false for null or for a file with no recorded handle. One handle is removed per call;
// the file and its copy buffer are freed only with its last handle.
bool CGUIResourceFileHandler::Close(eC_File* pkFile)
{
    if (!pkFile)
        return false;
    eC_TListDoubleLinked<FileHandleEntry_t>::Node* pkClosed = m_kOpenHandles.GetFirstNode();
    while (pkClosed && pkClosed->value.pkFile != pkFile)
        pkClosed = pkClosed->pNext;
    if (!pkClosed)
        return false;

    unsigned char* pubCopyBuffer = pkClosed->value.pubCopyBuffer;
    m_kOpenHandles.Remove(pkClosed);
    for (eC_TListDoubleLinked<FileHandleEntry_t>::Node* pkNode = m_kOpenHandles.GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
    {
        if (pkNode->value.pkFile == pkFile)
        {
            // Another Open still reads the file; it keeps the bytes too.
            if (pubCopyBuffer && !pkNode->value.pubCopyBuffer)
                pkNode->value.pubCopyBuffer = pubCopyBuffer;
            return true;
        }
    }
    delete pkFile;
    delete[] pubCopyBuffer;
    return true;
}

// Handles come first, because they point into the entries and into the images' bytes freed below.
// Close removes one node each time, so the loop ends.
void CGUIResourceFileHandler::UnloadResourceFile()
{
    while (!m_kOpenHandles.IsEmpty())
        Close(m_kOpenHandles.GetFirstNode()->value.pkFile);

    delete[] m_ppkSearchTable;
    m_ppkSearchTable = nullptr;
    m_uiSearchTableSize = 0;
    for (unsigned int i = 0; i < m_kResourceFiles.GetQuantity(); ++i)
    {
        ResourceFileInfo_t& kInfo = m_kResourceFiles[i];
        delete kInfo.pkFile;
        delete kInfo.pkName;
        delete[] kInfo.pkEntries;
    }
    m_kResourceFiles.SetQuantity(0, false);
    // Resetting the counter lets the next image registered reuse index 0.
    m_ubNextImageIndex = 0;
}

// The memory files' names are owned by the list and freed before it is emptied.
void CGUIResourceFileHandler::DeInit()
{
    UnloadResourceFile();
    for (eC_TListDoubleLinked<MemoryFileInfo_t>::Node* pkNode = m_kMemoryFiles.GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
        delete pkNode->value.pkName;
    m_kMemoryFiles.RemoveAll();
}
