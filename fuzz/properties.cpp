// Properties files in both forms (first byte), read by name from a resource image
// as the start-up reads them, into a fresh table each time.
#include "fuzz/FuzzSupport.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tools/ResourceImageBuilder.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    FuzzInput kInput(pubData, uiSize);
    const bool bBinary = (kInput.Byte() & 1) != 0;
    const char* pcName = bBinary ? "props.bin" : "props.xml";

    CResourceImageBuilder kBuilder;
    std::vector<unsigned char> kImage;
    if (!kBuilder.AddFile(pcName, kInput.Rest()) || !kBuilder.Build(kImage))
        return 0;
    CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Refusable([&]() { kFiles.SetResourceData(kImage.data(), static_cast<unsigned int>(kImage.size())); });

    std::unique_ptr<CGUIStreamReader> pkReader;
    if (bBinary)
        pkReader.reset(new CGUIStreamReaderBinary);
    else
        pkReader.reset(new CGUIStreamReaderXML);
    Refusable([&]() { CGUIComponentManager::GetInstance().GetProperties().ReadGlobalPropertiesFromFile(pcName); });
    // Neither the reader nor the handler may keep the file.
    if (pkReader->GetStreamingFile() || kFiles.GetNumberOfOpenFiles() != 0)
        __builtin_trap();
    pkReader.reset();
    CGUIProperties::DeleteInstance();
    kFiles.DeInit();
    return 0;
}
