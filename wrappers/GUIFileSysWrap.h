#ifndef GUIFILESYSWRAP_H
#define GUIFILESYSWRAP_H

#include "wrappers/GUIDirectory.h"
#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

#include <cstdint>

class CGUIDirInfo;
class eC_File;

// The framework's interface to a file system: path conventions, path arithmetic,
// directory listings and the opening of platform files. The path arithmetic is
// done here once, on two answers of the platform: its separator and the platform
// form of a path. Nothing throws; a path operation that fails returns false and
// leaves its output alone.
class CGUIFileSysWrap
{
public:
    static const eC_String ms_DirSepWin;
    static const eC_String ms_DirSepPOSIX;

    // The one wrapper of the platform, built on the first call (also when two tasks
    // call first at once) and destroyed at program exit.
    static CGUIFileSysWrap& GetInstance();

    virtual ~CGUIFileSysWrap();

    virtual eC_String GetExecutablePath() const = 0;
    virtual const eC_TListDoubleLinked<CGUIDirInfo*>& GetDrives() = 0;
    virtual eC_String GetHomePath() const = 0;
    virtual const eC_String& GetRootPath() const = 0;
    virtual const eC_String& GetDirSeparator() const = 0;
    virtual bool SetCurrentPath(const eC_String& kPath) = 0;
    // Listings of a directory; the caller owns the result, null when none is made.
    virtual CGUIDirectory* DirAlloc(const eC_String& kPath, const eC_String& kPattern) const = 0;
    virtual CGUIDirectory* DirAlloc(const eC_String& kPath,
                                    const eC_TListDoubleLinked<eC_String>& kPatterns,
                                    unsigned int uiDepth, CGUIDirectory::SortFlag_t eSort,
                                    bool bDirectories) const = 0;
    virtual eC_String MakePlatformPath(const eC_String& kPath) const = 0;

    // Removes "./" at the start, "." components and each ".." together with the
    // component before it; ".." components at the start stay. False when the
    // separator is not a single 7-bit character.
    virtual bool MakeNormalizedPlatformPath(const eC_String& kPath, eC_String& kOut) const;
    // The path that leads from the directory kBase to kTarget: "." followed by the
    // rest when kTarget lies inside kBase, else as many ".." as needed up to the
    // common directory and the rest of kTarget. False when the two have no common
    // directory.
    virtual bool CreateRelativePath(const eC_String& kBase, const eC_String& kTarget,
                                    eC_String& kOut) const;
    // The path with the separator at its end; the empty path stays empty.
    virtual eC_String MakeDirectoryPath(const eC_String& kPath) const;
    virtual bool IsStrAbsolute(const eC_String& kPath) const = 0;
    virtual bool IsDrive(const eC_String& kPath) const = 0;
    virtual bool CpFile(eC_String kSource, eC_String kDestination, bool bOverwrite,
                        bool bKeepDate) = 0;
    // A new platform file, owned by the caller; it reports its own errors when it
    // could not be opened. Null only when memory ran out.
    virtual eC_File* OpenPlatformFile(const eC_String& kPath, unsigned int uiMode) const;
    virtual bool RemoveFile(const eC_String& kPath) const = 0;
    virtual bool CheckIfFileExists(const eC_String& kPath) const = 0;
    virtual bool CheckIfDirectoryExists(const eC_String& kPath) const = 0;
    // All bits set: unknown.
    virtual uint64_t GetFileDateTime(const eC_String& kPath) const;
    // 4294967295: unknown.
    virtual uint32_t GetFileSize(const eC_String& kPath) const;
    virtual bool CheckIfFileOrDirectoryExists(const eC_String& kPath) const = 0;

    // Deletes the entries of the directory listings made so far.
    void DeInit();
    // The part of the path behind its last separator; the path as given when that
    // part is empty.
    eC_String GetFileName(const eC_String& kPath) const;
    // The part of the file name behind its last "."; empty when there is none.
    eC_String GetFileSuffix(const eC_String& kPath) const;
    // From the front: kFirst is the text before the first occurrence of kSeparator
    // and kSecond the text behind that occurrence's first character. From the back:
    // the text is cut at the last occurrence of kSeparator's first character.
    // Without an occurrence kFirst is the whole text and kSecond empty.
    void SeparateString(const eC_String& kText, eC_String& kFirst, eC_String& kSecond,
                        const eC_String& kSeparator, bool bFromFront) const;
    // Occurrences of the separator in the 8-bit text; 0 for null text, -1 when the
    // separator is not a single 7-bit character.
    int CountNumberOfSeparators(const char* pcText) const;

protected:
    CGUIFileSysWrap();

    // The root of a file system that has none.
    static const eC_String ms_kEmptyPath;

    eC_String m_kCurrentPath;
    // Owns the entries that directory listings made.
    eC_TListDoubleLinked<CGUIDirInfo*> m_kDirInfos;

private:
    // The separator as one 7-bit character; false when it is not one.
    bool GetSeparatorChar(char& cSeparator) const;

    CGUIFileSysWrap(const CGUIFileSysWrap&);
    CGUIFileSysWrap& operator=(const CGUIFileSysWrap&);
};

#endif
