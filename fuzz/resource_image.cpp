// A resource image of any bytes, registered as start-up registers the flashed one;
// then every file of its directory is opened in every buffering mode, read to its
// end and closed, once and twice over (a second Open shares the file object).
#include "fuzz/FuzzSupport.h"

#include "comps/eC/code/eC_File.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"

#include <numeric>
#include <vector>

namespace
{
// Keeps the reads of in-place bytes from being optimised away.
volatile unsigned int g_uiSum = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    // The image is read in place, as the flash is: a block of exactly its size, so
    // that a read past its end is caught.
    std::vector<unsigned char> kImage(pubData, pubData + uiSize);
    CGUIResourceFileHandler& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Refusable([&]() {
        if (!kHandler.SetResourceData(kImage.empty() ? nullptr : kImage.data(),
                                      static_cast<unsigned int>(kImage.size())))
            return;
        const CGUIResourceFileHandler::BufferingStrategy_t aeStrategies[] = {
            CGUIResourceFileHandler::BUFFERING_IN_PLACE, CGUIResourceFileHandler::BUFFERING_COPY,
            CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT};
        for (unsigned int i = 0; i < kHandler.GetNumberOfFiles() && i < 64; ++i)
        {
            const eC_String kName = kHandler.GetFileName(i);
            for (CGUIResourceFileHandler::BufferingStrategy_t eStrategy : aeStrategies)
            {
                eC_File* pkFirst = kHandler.Open(kName, eStrategy);
                eC_File* pkSecond = kHandler.Open(kName, eStrategy);
                if (pkFirst)
                {
                    // Asks for one byte more than the file has.
                    const unsigned int uiFileSize = pkFirst->GetFilesize();
                    std::vector<unsigned char> kBytes(size_t(uiFileSize) + 1);
                    pkFirst->Reset();
                    pkFirst->Read8(kBytes.data(), uiFileSize + 1);
                    // Readers that find the bytes in place use them directly.
                    if (const unsigned char* pubInPlace = static_cast<const unsigned char*>(pkFirst->GetConstantData()))
                        g_uiSum += std::accumulate(pubInPlace, pubInPlace + uiFileSize, 0u);
                }
                kHandler.Close(pkSecond);
                kHandler.Close(pkFirst);
            }
        }
    });
    kHandler.DeInit();
    return 0;
}
