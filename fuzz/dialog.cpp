// Dialog files in both forms, loaded as the dialog loader does: the tag "Dialog",
// the header, then the root control record with its children, through a factory
// that knows the plain and the composite object. The first byte chooses the form;
// the skip option is on for half of the XML inputs. Each load runs on a thread
// with the GUI task's stack, so that nesting the stack cannot hold is a finding.
#include "fuzz/FuzzSupport.h"

#include "Include/Core/Control/GUICompositeObject.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIFactory.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"

#include <pthread.h>

#include <memory>

namespace
{
class TreeFactory : public CGUIFactory
{
public:
    virtual CGUIObject* CreateControl(const ControlClassID_t& eID)
    {
        if (eID == CGUIObject::CONTROL_CLASS_ID)
            return new CGUIObject();
        if (eID == CGUICompositeObject::CONTROL_CLASS_ID)
            return new CGUICompositeObject();
        return nullptr;
    }
};

// The GUI task's stack.
const size_t cuiGUITaskStack = 32 * 1024;

struct Load_t
{
    const uint8_t* pubData;
    size_t uiSize;
};

void* LoadDialog(void* pvLoad)
{
    const Load_t& kLoad = *static_cast<const Load_t*>(pvLoad);
    const uint8_t* pubData = kLoad.pubData;
    const size_t uiSize = kLoad.uiSize;

    FuzzInput kInput(pubData, uiSize);
    const uint8_t ubMode = kInput.Byte();
    std::string kFile = kInput.Rest();

    static TreeFactory s_kFactory;
    CGUIFactoryManager& kManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    kManager.AddUserFactory(&s_kFactory, false);
    kManager.SetSkipUnknownRecords((ubMode & 2) != 0);

    eC_MemoryFile kMemoryFile(kFile.empty() ? nullptr : &kFile[0], static_cast<unsigned int>(kFile.size()),
                              eC_File::FS_READACCESS);
    std::unique_ptr<CGUIStreamReader> pkReader;
    if (ubMode & 1)
        pkReader.reset(new CGUIStreamReaderBinary);
    else
        pkReader.reset(new CGUIStreamReaderXML);
    pkReader->SetStreamingFile(&kMemoryFile);
    Refusable([&]() {
        pkReader->DeleteCommentTag("Dialog");
        if (pkReader->ReadStreamingFileHeader() != 1)
            return;
        try
        {
            delete kManager.LoadDialogFromStream();
        }
        catch (CGUIStreamingControlException& e)
        {
            // The control as far as it was read belongs to whoever catches this.
            delete e.GetObject();
        }
    });
    pkReader->ResetStreamingFile();
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
    return nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    Load_t kLoad = {pubData, uiSize};
    pthread_attr_t kAttributes;
    pthread_attr_init(&kAttributes);
    pthread_attr_setstacksize(&kAttributes, cuiGUITaskStack);
    pthread_t kThread;
    if (pthread_create(&kThread, &kAttributes, LoadDialog, &kLoad) == 0)
        pthread_join(kThread, nullptr);
    pthread_attr_destroy(&kAttributes);
    return 0;
}
