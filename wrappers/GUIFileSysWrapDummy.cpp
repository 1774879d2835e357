/*
 * A file-system wrapper that touches no storage. Path queries give an empty string or the shared
 * ms_kEmptyPath, the separator is ms_DirSepPOSIX, and paths map to themselves. Every existence,
 * copy and remove call returns false, and both directory allocators return null.
 */
#include "wrappers/GUIFileSysWrapDummy.h"

CGUIFileSysWrapDummy::CGUIFileSysWrapDummy() {}

CGUIFileSysWrapDummy::~CGUIFileSysWrapDummy() {}

eC_String CGUIFileSysWrapDummy::GetExecutablePath() const
{
    return eC_String("");
}

// Returns the inherited m_kDirInfos by reference; nothing in this class adds to it.
const eC_TListDoubleLinked<CGUIDirInfo*>& CGUIFileSysWrapDummy::GetDrives()
{
    return m_kDirInfos;
}

eC_String CGUIFileSysWrapDummy::GetHomePath() const
{
    return eC_String("");
}

const eC_String& CGUIFileSysWrapDummy::GetRootPath() const
{
    return ms_kEmptyPath;
}

const eC_String& CGUIFileSysWrapDummy::GetDirSeparator() const
{
    return ms_DirSepPOSIX;
}

bool CGUIFileSysWrapDummy::SetCurrentPath(const eC_String&)
{
    return true;
}

// Returns null for any path and pattern, so callers must handle a missing directory.
CGUIDirectory* CGUIFileSysWrapDummy::DirAlloc(const eC_String&, const eC_String&) const
{
    return nullptr;
}

CGUIDirectory* CGUIFileSysWrapDummy::DirAlloc(const eC_String&,
                                              const eC_TListDoubleLinked<eC_String>&,
                                              unsigned int, CGUIDirectory::SortFlag_t,
                                              bool) const
{
    return nullptr;
}

// Identity mapping: for example "a/b" comes back as "a/b".
eC_String CGUIFileSysWrapDummy::MakePlatformPath(const eC_String& kPath) const
{
    return kPath;
}

// No path counts as absolute, not even one that starts with the separator.
bool CGUIFileSysWrapDummy::IsStrAbsolute(const eC_String&) const
{
    return false;
}

bool CGUIFileSysWrapDummy::IsDrive(const eC_String&) const
{
    return false;
}

// Copies nothing and fails whatever the overwrite and keep-date flags say.
bool CGUIFileSysWrapDummy::CpFile(eC_String, eC_String, bool, bool)
{
    return false;
}

bool CGUIFileSysWrapDummy::RemoveFile(const eC_String&) const
{
    return false;
}

bool CGUIFileSysWrapDummy::CheckIfFileExists(const eC_String&) const
{
    return false;
}

bool CGUIFileSysWrapDummy::CheckIfDirectoryExists(const eC_String&) const
{
    return false;
}

bool CGUIFileSysWrapDummy::CheckIfFileOrDirectoryExists(const eC_String&) const
{
    return false;
}
