#ifndef GUIDIRINFO_H
#define GUIDIRINFO_H

#include "comps/eC/code/eC_String.h"

// One entry of a directory listing or of the list of drives: its name and whether
// it is a directory. A file system without directories never makes one.
class CGUIDirInfo
{
public:
    CGUIDirInfo(const eC_String& kName, bool bDirectory) : m_kName(kName), m_bDirectory(bDirectory)
    {
    }
    virtual ~CGUIDirInfo() {}

    const eC_String& GetName() const { return m_kName; }
    bool IsDirectory() const { return m_bDirectory; }

private:
    eC_String m_kName;
    bool m_bDirectory;
};

#endif
