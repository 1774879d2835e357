#ifndef POOL_ON_SHORT_HEAP_H
#define POOL_ON_SHORT_HEAP_H

#include "core/GUIComponentManager.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/DataPoolFile.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/ResourceImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A text value of uiLength characters.
inline DataPoolFileValue LongText(unsigned int uiLength)
{
    return {CGUIValue::VALUE_STRING, std::string(uiLength, 'w')};
}

// A text value.
inline DataPoolFileValue TextValue(const std::string& kText)
{
    return {CGUIValue::VALUE_STRING, kText};
}

// The heap that refuses a text of 50,000 characters and more in a data-pool file
// (its reader cannot make it, or the pool cannot keep it beside the reserve),
// and takes short ones: the same refusal as a text of megabytes on the board.
const size_t cuiPoolShortHeap = 40000;

// Reads a data-pool file of the version in the XML form, holding the entries from
// iFirst on, with uiFree bytes of the heap free while it is read, and returns what
// was logged. The file goes into a resource image of its own, which replaces any
// other while it is read.
inline std::string ReadDataPoolOnHeap(unsigned int uiVersion, int iFirst,
                                      const std::vector<DataPoolFileEntry>& kEntries, size_t uiFree = cuiPoolShortHeap)
{
    StreamFileWriter kWriter("DataPool", uiVersion);
    const std::string kFile = DataPoolFile(kWriter, uiVersion, iFirst, kEntries);
    CGUIStreamReaderXML kReader;
    const bool bSuffix = CGUIComponentManager::GetInstance().GetResourceManager().GetPredictResourceFileExtension();
    InstalledResourceImage kImage({{bSuffix ? "pool.xml" : "pool", kFile}});
    testing::internal::CaptureStdout();
    {
        HeapBudgetGuard kGuard;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
        CGUIDataPool::ReadDataPoolFromFile("pool");
    }
    return testing::internal::GetCapturedStdout();
}

#endif
