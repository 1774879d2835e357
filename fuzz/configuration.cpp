// The stream runtime's configuration file, packed into a resource image and read
// by name as the start-up reads it, into a fresh configurator each time.
#include "fuzz/FuzzSupport.h"

#include "Include/Core/Utils/eC_TArrayStack.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIStreamReader.h"
#include "runtime/Configurator.h"
#include "tools/ResourceImageBuilder.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    const char* pcName = "VezevoDadezarConfig.xml";
    CResourceImageBuilder kBuilder;
    std::vector<unsigned char> kImage;
    if (!kBuilder.AddFile(pcName, std::string(reinterpret_cast<const char*>(pubData), uiSize)) ||
        !kBuilder.Build(kImage))
        return 0;
    CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Refusable([&]() { kFiles.SetResourceData(kImage.data(), static_cast<unsigned int>(kImage.size())); });

    NVezevoDadezar::Configurator kConfig;
    Refusable([&]() { kConfig.LoadConfiguration(pcName); });
    // The file is closed and the temporary reader gone, however the read ended.
    const eC_TArrayStack<CGUIStreamReader*>* pkReaders = CGUIComponentManager::GetInstance().GetStreamReaderStack();
    if (kFiles.GetNumberOfOpenFiles() != 0 || (pkReaders && !pkReaders->IsEmpty()))
        __builtin_trap();
    kFiles.DeInit();
    return 0;
}
