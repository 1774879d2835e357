#ifndef GUIOUTOFMEMORYEXCEPTION_H
#define GUIOUTOFMEMORYEXCEPTION_H

#include "comps/eC/code/GUIException.h"

// The heap had no room for an allocation that a container of the system checks
// (eC_TCheckedAllocator, eC_CheckAllocation). Its thrower knows nothing of what
// the memory was for, so it logs nothing: whoever catches it refuses what would
// have needed the memory and says so.
class CGUIOutOfMemoryException : public CGUIException
{
};

#endif
