// A resource list (images, fonts, sounds or general resources, in the XML or the
// binary form) or a language file of any bytes, read from a resource image as
// start-up reads it, then every registered ID requested and released. The first
// byte chooses: bits 0-1 the list kind, bit 2 the binary form, bit 3 a language
// file instead of a list; the rest is the file, packed as "L" (a list) or "L.lng"
// (a language file, loaded by the name "L").
#include "fuzz/FuzzSupport.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/RecordingFntWrap.h"
#include "tests/support/RecordingGfxWrap.h"
#include "tests/support/RecordingSndWrap.h"

#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    FuzzInput kInput(pubData, uiSize);
    const uint8_t ubChoice = kInput.Byte();
    const std::string kFile = kInput.Rest();
    // The list is named as the lists are configured; the language file carries
    // the suffix the handler gives a name without one.
    const bool bLanguage = (ubChoice & 8) != 0;
    std::vector<unsigned char> kImage;
    if (!FuzzInstallFile(bLanguage ? "L.lng" : "L", kFile, kImage))
        return 0;
    CGUIResourceFileHandler& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();

    if (bLanguage)
    {
        CGUILocalisationHandler& kTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
        kTexts.LoadLocalisationFile("L");
        // A file with bytes is opened and read (a file of none cannot be opened in
        // place) and, when small, fits the heap: a seed that never reached the
        // reader would test nothing.
        if (!kFile.empty() && kFile.size() <= 65536 && kTexts.GetCurrentLanguage() != eC_String("L"))
            __builtin_trap();
        for (TextResource_t eID = -1; eID < 64; ++eID)
            kTexts.GetText(eID);
        CGUILocalisationHandler::DeleteInstance();
        kHandler.DeInit();
        return 0;
    }

    RecordingGfxWrap* pkGfx = new RecordingGfxWrap();
    new RecordingFntWrap();
    new RecordingSndWrap();
    {
        std::unique_ptr<CGUIStreamReader> pkReader;
        if (ubChoice & 4)
            pkReader.reset(new CGUIStreamReaderBinary());
        else
            pkReader.reset(new CGUIStreamReaderXML());
        CGUIResourceManager& kManager = CGUIComponentManager::GetInstance().GetResourceManager();
        Refusable([&]() {
            switch (ubChoice & 3)
            {
            case 0: kManager.RegisterImageResourcesFromFile("L"); break;
            case 1: kManager.RegisterFontResourcesFromFile("L"); break;
            case 2: kManager.RegisterSoundResourcesFromFile("L"); break;
            default: kManager.RegisterGeneralResourcesFromFile("L"); break;
            }
        });
        // Bounded by the slots a small file can make.
        for (unsigned int i = 0; i < pkGfx->GetNOFImages() && i < 4096; ++i)
        {
            kManager.RequestImageResource(static_cast<ImageResource_t>(i) - 77);
            kManager.FreeImageResource(static_cast<ImageResource_t>(i) - 77);
        }
        for (unsigned int i = 0; i < pkGfx->GetNOFFonts() && i < 4096; ++i)
            kManager.RequestFontResource(static_cast<FontResource_t>(i) - 2);
        for (unsigned int i = 0; i < CGUIComponentManager::GetInstance().GetSndWrap().GetNOFSounds() && i < 4096; ++i)
            kManager.RequestSoundResource(static_cast<SoundResource_t>(i));
        for (unsigned int i = 0; i < CGUIComponentManager::GetInstance().GetGeneralResourceManager().GetNOFResources() &&
                                 i < 4096;
             ++i)
            kManager.RequestGeneralResource(static_cast<GeneralResource_t>(i) - 4);
        CGUIResourceManager::DeleteInstance();
    }
    CSndWrap::DeleteInstance();
    CFntWrap::DeleteInstance();
    CGfxWrap::DeleteInstance();
    kHandler.DeInit();
    return 0;
}
