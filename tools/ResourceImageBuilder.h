#ifndef RESOURCEIMAGEBUILDER_H
#define RESOURCEIMAGEBUILDER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes resource images, the read-only packed file system that the framework's
// resource file handler reads: a big-endian header, a directory of names with
// size and offset, then the files' bytes.
//
//   0  format version (1 or 2)        4  total size of the image
//   8  number of files                12 0 (a word without meaning)
//   16 version 2: name alignment A, then 12 reserved zero bytes
//   directory at 16 (version 1, A = 4) or 32 (version 2): per file the UTF-8 name,
//   a NUL, zero filler so that name and NUL fill whole A-byte units (none for
//   A <= 1), the size and the offset of the file's first byte.
//
// Files are written in the order they were added, each starting at a multiple of
// the data alignment. Names are at most 254 bytes of UTF-8 without NUL, CR or LF,
// use "/" between path components and are unique.
class CResourceImageBuilder
{
public:
    CResourceImageBuilder();

    // 1 or 2 (the default).
    bool SetVersion(uint32_t uiVersion);
    // Version 2 only: the unit that names are padded to (default 4).
    void SetNameAlignment(uint32_t uiAlignment);
    // The multiple at which each file's bytes start (default 4, at least 1).
    void SetDataAlignment(uint32_t uiAlignment);

    // False, with the reason in GetError, for a name the format cannot hold or
    // that was added already.
    bool AddFile(const std::string& kName, const std::vector<unsigned char>& kData);
    bool AddFile(const std::string& kName, const std::string& kData);
    // Adds every regular file below the folder, in name order, under its path
    // relative to the folder. Entries whose name begins with '.' are left out.
    bool AddFolder(const std::string& kFolder);

    // The image; false, with GetError, when it would not fit 32-bit sizes.
    bool Build(std::vector<unsigned char>& kImage) const;
    bool WriteToFile(const std::string& kPath) const;

    const std::string& GetError() const { return m_kError; }
    size_t GetFileCount() const { return m_kFiles.size(); }

private:
    struct File_t
    {
        std::string kName;
        std::vector<unsigned char> kData;
    };

    bool Fail(const std::string& kError) const;

    uint32_t m_uiVersion;
    uint32_t m_uiNameAlignment;
    uint32_t m_uiDataAlignment;
    std::vector<File_t> m_kFiles;
    mutable std::string m_kError;
};

#endif
