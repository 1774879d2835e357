#include "comps/eC/code/eC_ROMFile.h"

// The memory file is opened without write access, so the constant bytes are never written.
eC_ROMFile::eC_ROMFile(const void* pvData, unsigned int uiSize)
    : eC_MemoryFile(const_cast<void*>(pvData), uiSize, FS_READACCESS)
{
}

eC_ROMFile::~eC_ROMFile() {}

const void* eC_ROMFile::GetConstantData()
{
    return IsOpen() ? m_pubData : nullptr;
}
