/*
 * Declares the storage-free wrapper as a CGUIFileSysWrap subclass that overrides the base's path,
 * directory and file operations with fixed answers. Code holding one must expect null from both
 * DirAlloc overloads and false from every check, copy and remove. SetCurrentPath alone reports
 * success.
 */
#ifndef GUIFILESYSWRAPDUMMY_H
#define GUIFILESYSWRAPDUMMY_H

#include "wrappers/GUIFileSysWrap.h"

// The file system of a panel that has none: the separator is "/", paths are
// their own platform form, and every query answers negatively.
class CGUIFileSysWrapDummy : public CGUIFileSysWrap
{
public:
    CGUIFileSysWrapDummy();
    virtual ~CGUIFileSysWrapDummy();

    virtual eC_String GetExecutablePath() const;
    virtual const eC_TListDoubleLinked<CGUIDirInfo*>& GetDrives();
    virtual eC_String GetHomePath() const;
    virtual const eC_String& GetRootPath() const;
    virtual const eC_String& GetDirSeparator() const;
    // Accepted, but nothing is stored.
    virtual bool SetCurrentPath(const eC_String& kPath);
    // Both overloads return null; the pattern-list form also ignores depth, sort order and the
    // directories flag.
    virtual CGUIDirectory* DirAlloc(const eC_String& kPath, const eC_String& kPattern) const;
    virtual CGUIDirectory* DirAlloc(const eC_String& kPath,
                                    const eC_TListDoubleLinked<eC_String>& kPatterns,
                                    unsigned int uiDepth, CGUIDirectory::SortFlag_t eSort,
                                    bool bDirectories) const;
    virtual eC_String MakePlatformPath(const eC_String& kPath) const;
    virtual bool IsStrAbsolute(const eC_String& kPath) const;
    virtual bool IsDrive(const eC_String& kPath) const;
    // Fails without copying, so callers cannot rely on the destination existing afterwards.
    virtual bool CpFile(eC_String kSource, eC_String kDestination, bool bOverwrite,
                        bool bKeepDate);
    virtual bool RemoveFile(const eC_String& kPath) const;
    // Each of the three existence checks answers false, so a caller that branches on them always
    // takes the not-found path.
    virtual bool CheckIfFileExists(const eC_String& kPath) const;
    virtual bool CheckIfDirectoryExists(const eC_String& kPath) const;
    virtual bool CheckIfFileOrDirectoryExists(const eC_String& kPath) const;
};

#endif
