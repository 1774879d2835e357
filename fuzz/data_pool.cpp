// Data-pool files of any bytes in both forms (the first byte chooses), read by name
// from a resource image as the start-up reads them, under a root that holds
// objects with the IDs 1 and 2, with the whole heap or 64 KB of it free (bit 2 of
// the first byte: so that small files reach the texts and matrices that the heap
// cannot hold); an object with the ID 3 is created afterwards, as a streamed dialog
// would be, and the changes are delivered and written back. The root's
// destruction deinitialises the pool.
#include "fuzz/FuzzSupport.h"

#include "platform/host/HostKernel.h"

#include "Include/Core/Control/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIValue.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    uint8_t ubMode = 0;
    std::vector<unsigned char> kImage;
    if (!FuzzModeAndFile(pubData, uiSize, "Pool", ubMode, kImage))
        return 0;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceFileHandler& kFiles = kRegistry.GetResourceFileHandler();
    kRegistry.GetResourceManager().SetPredictResourceFileExtension(false);

    CGUI* pkRoot = new CGUI(0, 0, 64, 48);
    new CGUIObject(pkRoot, 0, 0, 10, 10, 1);
    new CGUIObject(pkRoot, 10, 0, 10, 10, 2);
    {
        std::unique_ptr<CGUIStreamReader> pkReader;
        if (ubMode & 1)
            pkReader.reset(new CGUIStreamReaderBinary);
        else
            pkReader.reset(new CGUIStreamReaderXML);
        // The small heap ends with the input (below).
        if (ubMode & 4)
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 64 * 1024);
        Refusable([&]() { CGUIDataPool::ReadDataPoolFromFile("Pool"); });
        // Neither the reader nor the handler may keep the file.
        if (pkReader->GetStreamingFile() || kFiles.GetNumberOfOpenFiles() != 0)
            __builtin_trap();
    }
    kFiles.DeInit();

    Refusable([&]() {
        CGUIObject* pkLate = new CGUIObject(pkRoot, 20, 0, 10, 10, 3);
        CGUIDataPool::ProcessNotifications();
        pkLate->SetValue(CGUIValue(static_cast<int>(ubMode)));
        const unsigned int uiCount = CGUIDataPool::GetNOFDataPoolResources();
        if (uiCount > 0)
            CGUIDataPool::Set(static_cast<DataPoolResource_t>(ubMode % uiCount), CGUIValue(1.5), ubMode >> 4, 1);
        CGUIDataPool::ProcessNotifications();
    });
    delete pkRoot;
    // libFuzzer's own copies between inputs (of the corpus it reads again, tens of
    // kilobytes each) go through the kernel heap too: with 64 KB free they found no
    // room and libFuzzer wrote through the null.
    FuzzStart();
    return 0;
}
